// The library's log in a fresh directory at INFO, read back as the
// messages of the SDK tag's INFO lines (uses the exported logger functions
// only, as an application would).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The logger's control functions are exported as C++ symbols.
void LogPathChange(const char* directory);
void LogLevelChange(int level);

namespace velto::test {

// The library's log in a fresh directory at INFO; the messages of the INFO
// lines of the SDK tag, in order.
class LibraryLog {
public:
    LibraryLog() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velto_iface_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()) != nullptr) dir_ = buf.data();
        LogPathChange(dir_.c_str());
        LogLevelChange(1);
    }
    ~LibraryLog() {
        LogPathChange("");
        LogLevelChange(3);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const std::string head = " [SDK] INFO ";
                const std::size_t at = line.find(head);
                if (at != std::string::npos) out.push_back(line.substr(at + head.size()));
            }
        }
        return out;
    }
    bool HasLine(const std::string& message) const {
        for (const std::string& m : Messages())
            if (m == message) return true;
        return false;
    }
    int Count(const std::string& message) const {
        int n = 0;
        for (const std::string& m : Messages()) n += m == message;
        return n;
    }

    // Forgets every line written so far.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) std::filesystem::remove(entry.path(), ec);
    }

private:
    std::string dir_;
};

}  // namespace velto::test

