// The connection and identity functions through the shared library, as an
// application calls them: exact entry and exit lines, free numbers, null
// pointers, the version.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "VeltoSDK.h"

#include "interface/LibraryLog.h"
#include "support/OwnAddress.h"

namespace {

using velto::test::LibraryLog;

std::string Ptr(const void* p) {
    char text[64];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

TEST(ConnectionFunctions, FreeNumbersReturn100WithExactLines) {
    struct Row {
        const char* name;
        std::function<int(int)> call;
        std::string argsAfterNumber;  // entry-line text after the number
        const char* exitBlanks;
    };
    static VeltoInstrumentInfo info;
    static VeltoInstrumentInfoEx ex;
    static int warning;
    const Row rows[] = {
        {"VeltoSDK_GetInstrumentInfo", [](int n) { return VeltoSDK_GetInstrumentInfo(n, &info); },
         ", outInfo=" + Ptr(&info), "   "},
        {"VeltoSDK_GetInstrumentInfoEx", [](int n) { return VeltoSDK_GetInstrumentInfoEx(n, &ex); },
         ", outProperty=" + Ptr(&ex), "   "},
        {"VeltoSDK_GetWarning", [](int n) { return VeltoSDK_GetWarning(n, &warning); }, ", warning=" + Ptr(&warning),
         "     "},
        {"VeltoSDK_Disconnect", [](int n) { return VeltoSDK_Disconnect(n); }, "", "   "},
    };
    for (const Row& r : rows) {
        for (int no : {-1, 8, 3, 0}) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(no));
            LibraryLog log;
            EXPECT_EQ(r.call(no), 100);
            const std::vector<std::string> m = log.Messages();
            const std::string entry = "[" + std::string(r.name) + "] inInstrumentNo=" + std::to_string(no) +
                                      r.argsAfterNumber;
            const std::string exit = "[" + std::string(r.name) + "]" + r.exitBlanks + "ret=100";
            ASSERT_GE(m.size(), 2u);
            EXPECT_EQ(m.front(), entry);
            EXPECT_EQ(m.back(), exit);
        }
    }
}

TEST(ConnectionFunctions, NullPointersAreBadParameters) {
    LibraryLog log;
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "COM1");
    int no = 77;
    EXPECT_EQ(VeltoSDK_Connect(nullptr, &no), 25);
    EXPECT_EQ(no, 77);
    EXPECT_TRUE(log.HasLine("[VeltoSDK_Connect] inPortInfo.port_name=(null), outInstrumentNo=" + Ptr(&no)));
    EXPECT_TRUE(log.HasLine("[VeltoSDK_Connect]   ret=25, outInstrumentNo=77"));
    EXPECT_EQ(VeltoSDK_Connect(&port, nullptr), 25);
    EXPECT_TRUE(log.HasLine("[VeltoSDK_Connect] inPortInfo.port_name=COM1, outInstrumentNo=" + Ptr(nullptr)));
    EXPECT_TRUE(log.HasLine("[VeltoSDK_Connect]   ret=25, outInstrumentNo=-1"));

    VeltoSearchInfo search{};
    EXPECT_EQ(VeltoSDK_SearchInstrument(nullptr, &search), 25);
    EXPECT_EQ(VeltoSDK_SearchInstrument(&port, nullptr), 25);
    EXPECT_EQ(log.Count("[VeltoSDK_SearchInstrument]   ret=25"), 2);

    EXPECT_EQ(VeltoSDK_GetSDKVersion(nullptr), 25);
    EXPECT_TRUE(log.HasLine("[VeltoSDK_GetSDKVersion] version=" + Ptr(nullptr)));
    EXPECT_TRUE(log.HasLine("[VeltoSDK_GetSDKVersion]     ret=25"));
}

TEST(ConnectionFunctions, SdkVersionLines) {
    LibraryLog log;
    VeltoVersion v{};
    EXPECT_EQ(VeltoSDK_GetSDKVersion(&v), 0);
    EXPECT_EQ(v.major, 2);
    EXPECT_EQ(v.minor, 70);
    EXPECT_EQ(v.free, 1);
    const std::vector<std::string> expected = {
        "[VeltoSDK_GetSDKVersion] version=" + Ptr(&v),
        "[VeltoSDK_GetSDKVersion]   version.major=2, version.minor=70, version.free=1",
        "[VeltoSDK_GetSDKVersion]   ret=0",
    };
    EXPECT_EQ(log.Messages(), expected);
}

TEST(ConnectionFunctions, PortsThatDoNotOpen) {
    LibraryLog log;
    const std::string nothingListens = "IP" + velto::test::OwnAddress(54, 250);
    struct Row {
        const char* port;
        int expected;
    } rows[] = {{"XY1", 100}, {nothingListens.c_str(), 100}};
    for (const Row& r : rows) {
        VeltoPortInfo port{};
        std::strcpy(port.port_name, r.port);
        int no = 5;
        EXPECT_EQ(VeltoSDK_Connect(&port, &no), r.expected) << r.port;
        EXPECT_EQ(no, -1);
        EXPECT_TRUE(log.HasLine("[VeltoSDK_Connect] inPortInfo.port_name=" + std::string(r.port) +
                                ", outInstrumentNo=" + Ptr(&no)));
        EXPECT_TRUE(log.HasLine("[VeltoSDK_Connect]   ret=100, outInstrumentNo=-1"));
    }
    // A port record filled to its last byte is read as 32 characters, never beyond.
    VeltoPortInfo full;
    std::memset(full.port_name, 'Z', sizeof full.port_name);
    VeltoSearchInfo info{};
    EXPECT_EQ(VeltoSDK_SearchInstrument(&full, &info), 100);
    EXPECT_TRUE(log.HasLine("[VeltoSDK_SearchInstrument] inPortInfo.port_name=" + std::string(32, 'Z') +
                            ", outInfo=" + Ptr(&info)));
}

#if !defined(_WIN32)
// VeltoSDK_GetConnectRefusal tells a serial name with leading zeros whose
// own variable names another device than its line's from a port that does
// not open: the first opens nothing and has a value of its own, the log
// naming the variable to set; where both variables name one device, or the
// name has no variable of its own, the connect tries the line's device and
// gets the port's refusal.
TEST(ConnectionFunctions, ARefusedSerialNameTellsItsCause) {
    const std::string line = "/nonexistent-velto-dir/line-148";
    const std::string other = "/nonexistent-velto-dir/other-148";
    struct Row {
        const char* port;
        const char* spelled;  // VeltoSDK_COM0148; null: unset
        std::int32_t refusal;
    } rows[] = {
        {"COM0148", other.c_str(), VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE},
        {"COM0148", line.c_str(), VELTO_CONNECT_REFUSAL_PORT},
        {"COM0148", nullptr, VELTO_CONNECT_REFUSAL_PORT},
        {"COM148", other.c_str(), VELTO_CONNECT_REFUSAL_PORT},
    };
    ::setenv("VeltoSDK_COM148", line.c_str(), 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.port) + " " + (r.spelled != nullptr ? r.spelled : "unset"));
        if (r.spelled != nullptr) ::setenv("VeltoSDK_COM0148", r.spelled, 1);
        else ::unsetenv("VeltoSDK_COM0148");
        LibraryLog log;
        VeltoPortInfo port{};
        std::strcpy(port.port_name, r.port);
        int no = 5;
        std::int32_t refusal = -1;
        EXPECT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(no, -1);
        EXPECT_EQ(VeltoSDK_GetConnectRefusal(&refusal), VELTO_RET_OK);
        EXPECT_EQ(refusal, r.refusal);
        // (Both are ERROR lines: the whole log is read.)
        std::ostringstream read;
        for (const auto& file : std::filesystem::directory_iterator(log.Directory()))
            read << std::ifstream(file.path()).rdbuf();
        const std::string text = read.str();
        const std::string named = "(SerialPort) COM0148 not opened: VeltoSDK_COM0148 names " + other +
                                  ", but COM0148 is the line COM148, which opens " + line + ": set VeltoSDK_COM148=" +
                                  other + " to connect it";
        const bool spelled = r.refusal == VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE;
        EXPECT_EQ(text.find(named) != std::string::npos, spelled) << text;
        EXPECT_EQ(text.find("(SerialPort) Serial port open failure. " + std::string(r.port) + " GetLastError:2") !=
                      std::string::npos,
                  !spelled)
            << text;
    }
    ::unsetenv("VeltoSDK_COM0148");
    ::unsetenv("VeltoSDK_COM148");
}
#endif

// VeltoSDK_ConnectEx writes -1 and id 0 after each failure that made no
// connection, whatever the caller's variables held: a refused mode, a null
// port, a port that does not open, an unknown simulated model, all eight
// numbers in use.
TEST(ConnectionFunctions, ConnectExWritesMinusOneAfterEveryFailure) {
    struct Row {
        const char* why;
        const char* port;  // nullptr: no record
        int mode;
        int expected;
    };
    const std::string nothingListens = "IP" + velto::test::OwnAddress(54, 251);
    const Row rows[] = {
        {"mode 2", "Halvo_1", 2, VELTO_RET_BAD_PARAM},
        {"mode -1", "Halvo_1", -1, VELTO_RET_BAD_PARAM},
        {"mode 99", "Halvo_1", 99, VELTO_RET_BAD_PARAM},
        {"a null port", nullptr, VELTO_OFFLINE, VELTO_RET_BAD_PARAM},
        {"no port name", "XY1", VELTO_ONLINE, VELTO_RET_CONNECTION_ERROR},
        {"no TCP listener", nothingListens.c_str(), VELTO_ONLINE, VELTO_RET_CONNECTION_ERROR},
        {"an unknown model", "Nobody_1", VELTO_OFFLINE, VELTO_RET_NO_DEVICE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        VeltoPortInfo port{};
        if (r.port != nullptr) std::strcpy(port.port_name, r.port);
        int no = 5;
        std::int32_t id = 77;
        EXPECT_EQ(VeltoSDK_ConnectEx(r.port != nullptr ? &port : nullptr, r.mode, &no, &id), r.expected);
        EXPECT_EQ(no, -1);
        EXPECT_EQ(id, 0);
    }
    // All eight numbers in use: the ninth connect.
    const char* const models[VELTO_INSTRUMENTS] = {"Halvo_1", "Halvo_2", "Halvo_3", "Nerro_2",
                                                   "Nerro_3", "Nerro_4", "Nerro_5", "Lodrix_2"};
    int numbers[VELTO_INSTRUMENTS];
    VeltoPortInfo port{};
    for (int i = 0; i < VELTO_INSTRUMENTS; ++i) {
        std::strcpy(port.port_name, models[i]);
        ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &numbers[i], nullptr), VELTO_RET_OK) << models[i];
    }
    std::strcpy(port.port_name, "Halvo_1");
    int no = 5;
    std::int32_t id = 77;
    EXPECT_EQ(VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &no, &id), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(no, -1);
    EXPECT_EQ(id, 0);
    for (int n : numbers) EXPECT_EQ(VeltoSDK_Disconnect(n), VELTO_RET_OK);
}

}  // namespace
