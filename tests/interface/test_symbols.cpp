// The library's dynamic symbol table holds exactly the functions the public
// header declares and the eight logging functions; and the lists of the
// functions that tools/gen_capi.py writes for the tests hold what the header,
// read here on its own, declares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The generated lists: every exported function with its kind, and the rows
// of the instrument functions' table the generic tests walk.
struct Listed {
    std::string name, kind;
};
const std::vector<Listed> kListed = {
#define VELTO_EXPORTED(Name, Kind) {"VeltoSDK_" #Name, #Kind},
#include "interface/exported_functions.inc"
#undef VELTO_EXPORTED
};
const std::vector<std::string> kInstrumentRows = {
#define VELTO_FN(Name) "VeltoSDK_" #Name,
#include "interface/instrument_functions.inc"
#undef VELTO_FN
};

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

std::string HeaderText() {
    const std::string header =
        (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "include" / "VeltoSDK.h").string();
    std::ifstream in(header);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The header's functions in its order whose prototypes match `pattern`
// (the name its first group).
std::vector<std::string> HeaderMatches(const std::regex& pattern) {
    const std::string text = HeaderText();
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

std::set<std::string> HeaderFunctions() {
    const std::vector<std::string> names = HeaderMatches(std::regex(R"(VELTOSDK_API\s+int\s+(VeltoSDK_\w+)\s*\()"));
    return {names.begin(), names.end()};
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
    EXPECT_EQ(declared.size(), kListed.size());  // every function of the interface, each once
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

// The generated lists hold the header's functions, each once, in its order;
// the functions whose first parameter is the instrument number are the
// instrument functions and the connection functions, and the instrument
// functions are the rows of the generic tests' table, in the same order.
TEST(GeneratedFunctionLists, HoldEveryFunctionOfTheHeaderByItsKind) {
    const std::vector<std::string> all = HeaderMatches(std::regex(R"(VELTOSDK_API\s+int\s+(VeltoSDK_\w+)\s*\()"));
    const std::vector<std::string> numbered =
        HeaderMatches(std::regex(R"(VELTOSDK_API\s+int\s+(VeltoSDK_\w+)\s*\(\s*(?:int|int32_t)\s+inInstrumentNo\b)"));
    ASSERT_GT(all.size(), 400u) << "the header was not read";
    std::vector<std::string> listed, instrument, connection;
    for (const Listed& l : kListed) {
        listed.push_back(l.name);
        if (l.kind == "INSTRUMENT") instrument.push_back(l.name);
        if (l.kind == "CONNECTION") connection.push_back(l.name);
        EXPECT_TRUE(l.kind == "INSTRUMENT" || l.kind == "CONNECTION" || l.kind == "LIBRARY") << l.name << " " << l.kind;
    }
    EXPECT_EQ(listed, all) << "run python3 tools/gen_capi.py";
    std::vector<std::string> numberedListed;
    for (const Listed& l : kListed)
        if (l.kind != "LIBRARY") numberedListed.push_back(l.name);
    EXPECT_EQ(numberedListed, numbered);
    EXPECT_EQ(kInstrumentRows, instrument);
    EXPECT_FALSE(connection.empty());
    for (const std::string& name : connection) EXPECT_EQ(std::count(kInstrumentRows.begin(), kInstrumentRows.end(), name), 0) << name;
}

}  // namespace
