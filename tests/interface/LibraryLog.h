// The library's log in a fresh directory at INFO (or DEBUG), read back as
// the messages of the SDK tag's lines of that level (uses the exported
// logger functions only, as an application would).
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

// The library's log in a fresh directory at INFO (Level::Debug: at DEBUG);
// the messages of the SDK tag's lines of that level, in order.
class LibraryLog {
public:
    enum class Level { Info, Debug };
    explicit LibraryLog(Level level = Level::Info) : head_(level == Level::Debug ? " [SDK] DEBUG " : " [SDK] INFO ") {
        std::string pattern = (std::filesystem::temp_directory_path() / "velto_iface_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()) != nullptr) dir_ = buf.data();
        LogPathChange(dir_.c_str());
        LogLevelChange(level == Level::Debug ? 0 : 1);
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
                const std::size_t at = line.find(head_);
                if (at != std::string::npos) out.push_back(line.substr(at + head_.size()));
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

    // The directory the log files are written in.
    const std::string& Directory() const { return dir_; }
    // Forgets every line written so far.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) std::filesystem::remove(entry.path(), ec);
    }

private:
    std::string head_;
    std::string dir_;
};

}  // namespace velto::test

