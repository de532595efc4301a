// The library's dynamic symbol table holds exactly the functions the public
// header declares and the eight logging functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> ExportedSymbols() {
    std::set<std::string> names;
    const std::string command = std::string("nm -D --defined-only -C '") + VELTO_LIBRARY_PATH + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // "<address> <type> <name>"; only code symbols.
        const std::size_t first = text.find(' ');
        if (first == std::string::npos || first + 3 > text.size()) continue;
        const char type = text[first + 1];
        if (type != 'T' && type != 'W') continue;
        names.insert(text.substr(first + 3));
    }
    ::pclose(pipe);
    return names;
}

std::set<std::string> HeaderFunctions() {
    std::set<std::string> names;
    const std::string header =
        (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "include" / "VeltoSDK.h").string();
    std::ifstream in(header);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const std::regex prototype(R"(VELTOSDK_API\s+int\s+(VeltoSDK_\w+)\s*\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), prototype); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

const std::set<std::string> kLogging = {
    "LogPrint(char const*, int, char const*, int, char const*, char const*, ...)",
    "LogPrintV(char const*, int, char const*, int, char const*, char const*, __va_list_tag*)",
    "LogPrintData(char const*, int, char const*, int, char const*, char const*, void*, unsigned long)",
    "LogPrintDataD(char const*, int, char const*, int, char const*, char const*, double*, unsigned long)",
    "LogCheckLevel(int)",
    "LogLevelChange(int)",
    "LogPathChange(char const*)",
    "LogDebugWindowChange(bool)",
};

TEST(ExportedSymbols, OnlyTheInterfaceAndTheLoggingFunctions) {
    const std::set<std::string> exported = ExportedSymbols();
    ASSERT_FALSE(exported.empty()) << "nm could not read " << VELTO_LIBRARY_PATH;
    const std::set<std::string> declared = HeaderFunctions();
    EXPECT_EQ(declared.size(), 423u);  // every function of the interface, each once
    for (const std::string& name : exported) {
        const bool known = declared.count(name) != 0 || kLogging.count(name) != 0;
        EXPECT_TRUE(known) << "exported but not part of the interface: " << name;
    }
    for (const std::string& name : kLogging) EXPECT_EQ(exported.count(name), 1u) << name;
}

TEST(ExportedSymbols, EveryDeclaredFunctionIsExported) {
    const std::set<std::string> exported = ExportedSymbols();
    const std::set<std::string> declared = HeaderFunctions();
    int missing = 0;
    for (const std::string& name : declared) {
        if (exported.count(name) == 0) {
            ++missing;
            ADD_FAILURE() << "declared but not exported: " << name;
        }
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
