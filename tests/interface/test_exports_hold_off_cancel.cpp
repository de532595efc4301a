// Every exported function holds thread cancellation off for the whole of
// its run, so that a pthread_cancel acts at the thread's next cancellation
// point outside the library, never inside it (a lock held, a half-written
// log line).  This program's own pthread_setcancelstate stands in front of
// the C library's (the shared library's calls bind to it) and sees, for the
// calling thread, every change of its cancel state during one export: the
// first must disable cancellation from the caller's state, none may leave
// it enabled while the call goes on, and the caller's state is back when
// the call returns.  One table sweep calls every function of the generated
// list of exports (the instrument functions on a connected simulated
// instrument and on a free number, the others with calls of their own) and
// every logger export declared in VeltoSDKLog.h, with the caller's
// cancellation enabled and disabled, the library's lines written and not.
// A second test cancels for real: a call made with a cancel pending returns
// whole, and the cancel acts at the caller's own cancellation point
// afterwards.  Under AddressSanitizer the program's definition stands in
// front of the sanitizer's own (weak) one too, which checks the state word
// written and forwards; the concurrency build leaves this single-caller
// test out.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <dlfcn.h>
#include <pthread.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "VeltoSDK.h"
#include "VeltoSDKLog.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "interface/LibraryLog.h"

namespace hold_off_cancel {

// What the calling thread's changes of its cancel state were while a
// watched call ran.
struct Watch {
    bool on = false;
    int changes = 0;
    int firstState = -1;   // the first change's new state
    int firstBefore = -1;  // and the state it replaced
    int state = -1;        // the state after the last change
    int openWindows = 0;   // changes that left cancellation enabled with the call still running
};
thread_local Watch t_watch;

}  // namespace hold_off_cancel

// The library's calls of pthread_setcancelstate bind to this definition of
// the program; it forwards to the C library's and notes each change.
extern "C" int pthread_setcancelstate(int state, int* oldstate) {
    using Real = int (*)(int, int*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "pthread_setcancelstate"));
    int before = 0;
    const int result = real(state, &before);
    if (oldstate != nullptr) *oldstate = before;
    hold_off_cancel::Watch& w = hold_off_cancel::t_watch;
    if (w.on && result == 0) {
        if (w.changes++ == 0) {
            w.firstState = state;
            w.firstBefore = before;
        } else if (w.state == PTHREAD_CANCEL_ENABLE) {
            ++w.openWindows;  // enabled, then changed again within the call
        }
        w.state = state;
    }
    return result;
}

namespace hold_off_cancel {

using velto::test::InstrumentFunction;
using velto::test::kInstrumentFunctions;

// Runs `call` with the thread's cancellation in `callerState`; what was
// wrong with the cancel state over the call ("" when nothing).
template <class Call>
std::string CancelStateFault(int callerState, Call&& call) {
    int before = 0;
    ::pthread_setcancelstate(callerState, &before);
    t_watch = Watch{};
    t_watch.on = true;
    call();
    const Watch seen = t_watch;
    t_watch.on = false;
    int after = 0;
    ::pthread_setcancelstate(before, &after);
    if (seen.changes == 0) return "cancellation never held off";
    if (seen.firstState != PTHREAD_CANCEL_DISABLE || seen.firstBefore != callerState)
        return "the first change did not disable cancellation from the caller's state";
    if (seen.openWindows != 0)
        return "cancellation enabled " + std::to_string(seen.openWindows) + " time(s) while the call ran";
    if (after != callerState) return "the caller's cancel state not restored";
    return "";
}

// The connections and records the calls of one pass share.
struct Pass {
    int callerState;
    int logLevel;           // the logger's threshold during the pass
    std::string directory;  // the log directory ("" none)
    int no = -1;            // the fixture's connected instrument
    int second = -1;        // connected by VeltoSDK_Connect
    std::int32_t secondId = 0;
    int third = -1;  // connected by VeltoSDK_ConnectEx
    std::int32_t thirdId = 0;
};

VeltoPortInfo Port(const char* name) {
    VeltoPortInfo port{};
    std::strncpy(port.port_name, name, sizeof port.port_name - 1);
    return port;
}

// A call that reads into a zeroed record; one that reads of the fixture's
// port name into one.
template <class T, int (*Read)(T*)>
int IntoRecord(Pass&) {
    T record{};
    return Read(&record);
}
template <class T, int (*Read)(const VeltoPortInfo*, T*)>
int OfConnectedPort(Pass&) {
    const VeltoPortInfo port = Port("Halvo_1");
    T record{};
    return Read(&port, &record);
}

// Any code will do: the call's section is what the sweep looks at.
constexpr int kAnyCode = -1000;

// The exports that take no instrument number or address a connection, in
// the order a pass calls them (it connects two instruments first and ends
// them last); each with the code it must return.
struct LibraryCall {
    const char* name;
    int (*call)(Pass& p);
    int expected;
};
const LibraryCall kLibraryCalls[] = {
    {"VeltoSDK_Connect",
     [](Pass& p) {
         const VeltoPortInfo port = Port("Halvo_2");
         return VeltoSDK_Connect(&port, &p.second);
     },
     VELTO_RET_OK},
    {"VeltoSDK_ConnectEx",
     [](Pass& p) {
         const VeltoPortInfo port = Port("Halvo_3");
         return VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &p.third, &p.thirdId);
     },
     VELTO_RET_OK},
    {"VeltoSDK_GetConnectionId", [](Pass& p) { return VeltoSDK_GetConnectionId(p.second, &p.secondId); },
     VELTO_RET_OK},
    {"VeltoSDK_LockInstrument",
     [](Pass& p) {
         std::int32_t id = 0;
         return VeltoSDK_LockInstrument(p.second, &id);
     },
     VELTO_RET_OK},
    {"VeltoSDK_UnlockInstrument", [](Pass& p) { return VeltoSDK_UnlockInstrument(p.second); }, VELTO_RET_OK},
    {"VeltoSDK_GetReplacingConnect",
     [](Pass& p) {
         VeltoPortInfo port{};
         return VeltoSDK_GetReplacingConnect(p.thirdId, &port);
     },
     kAnyCode},
    {"VeltoSDK_GetConnectRefusal", &IntoRecord<std::int32_t, VeltoSDK_GetConnectRefusal>, kAnyCode},
    {"VeltoSDK_GetOtherInstrument",
     [](Pass& p) {
         VeltoSearchInfo other{};
         return VeltoSDK_GetOtherInstrument(p.thirdId, &other);  // a simulator: no other instrument answered
     },
     VELTO_RET_NO_DATA},
    {"VeltoSDK_GetSDKVersion", &IntoRecord<VeltoVersion, VeltoSDK_GetSDKVersion>, VELTO_RET_OK},
    {"VeltoSDK_SearchInstrument", &OfConnectedPort<VeltoSearchInfo, VeltoSDK_SearchInstrument>, VELTO_RET_OK},
    {"VeltoSDK_SetOfflineMode", [](Pass& p) { return VeltoSDK_SetOfflineMode(p.no, VELTO_OFFLINE); }, VELTO_RET_OK},
    {"VeltoSDK_GetSimulatedModel", &OfConnectedPort<VeltoSimulatedModel, VeltoSDK_GetSimulatedModel>, kAnyCode},
    {"VeltoSDK_CalculateColor", [](Pass&) { return VeltoSDK_CalculateColor(0, 0, 0, 0, 0, nullptr, nullptr); },
     kAnyCode},
    {"VeltoSDK_CalculateEquation",
     [](Pass&) { return VeltoSDK_CalculateEquation(0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr); }, kAnyCode},
    {"VeltoSDK_CalculateColorArray",
     [](Pass&) { return VeltoSDK_CalculateColorArray(0, 0, 0, 0, 0, 0, nullptr, 0, nullptr, nullptr); }, kAnyCode},
    {"VeltoSDK_CalculateEquationArray",
     [](Pass&) {
         return VeltoSDK_CalculateEquationArray(0, 0, 0, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr);
     },
     kAnyCode},
    {"VeltoSDK_SetWLANBroadcast",
     [](Pass&) {
         const VeltoIpAddress loopback{{127, 255, 255, 255}};
         return VeltoSDK_SetWLANBroadcast(&loopback);
     },
     VELTO_RET_OK},
    {"VeltoSDK_GetWLANBroadcast", &IntoRecord<VeltoIpAddress, VeltoSDK_GetWLANBroadcast>, VELTO_RET_OK},
    // (A search waits three seconds for replies: refused at once here.)
    {"VeltoSDK_SearchWLANDevice", [](Pass&) { return VeltoSDK_SearchWLANDevice(nullptr); }, VELTO_RET_BAD_PARAM},
    {"VeltoSDK_GetWLANDevice",
     [](Pass&) {
         VeltoWlanDeviceInfo info{};
         return VeltoSDK_GetWLANDevice(0, &info);
     },
     kAnyCode},
    {"VeltoSDK_DisconnectConnection", [](Pass& p) { return VeltoSDK_DisconnectConnection(p.third, p.thirdId); },
     VELTO_RET_OK},
    {"VeltoSDK_Disconnect", [](Pass& p) { return VeltoSDK_Disconnect(p.second); }, VELTO_RET_OK},
};

// LogPrintV's caller.
void PrintV(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogPrintV("APP", 5, __FILE__, __LINE__, "PrintV", format, args);
    va_end(args);
}

// The logger's exports, each with a call that does its work (the lines at
// level 5 pass the pass's threshold; the settings set what the pass has).
struct LoggerCall {
    const char* name;
    void (*call)(const Pass& p);
};
const LoggerCall kLoggerCalls[] = {
    {"LogPrint", [](const Pass&) { LogPrint("APP", 5, __FILE__, __LINE__, "LogPrint", "a line %d", 1); }},
    {"LogPrintV", [](const Pass&) { PrintV("a line %d", 2); }},
    {"LogPrintData",
     [](const Pass&) {
         unsigned char bytes[20] = {1, 2, 3};
         LogPrintData("APP", 5, __FILE__, __LINE__, "LogPrintData", "bytes", bytes, sizeof bytes);
     }},
    {"LogPrintDataD",
     [](const Pass&) {
         double values[3] = {1.5, 2.5, 3.5};
         LogPrintDataD("APP", 5, __FILE__, __LINE__, "LogPrintDataD", "values", values, 3);
     }},
    {"LogCheckLevel", [](const Pass&) { LogCheckLevel(5); }},
    {"LogLevelChange", [](const Pass& p) { LogLevelChange(p.logLevel); }},
    {"LogPathChange", [](const Pass& p) { LogPathChange(p.directory.c_str()); }},
    {"LogDebugWindowChange", [](const Pass&) { LogDebugWindowChange(false); }},
};

// The names of the generated list of exports of one kind, or of the others.
std::set<std::string> Listed(bool instrument) {
    std::set<std::string> names;
#define VELTO_EXPORTED(Name, Kind) \
    if ((std::string_view(#Kind) == "INSTRUMENT") == instrument) names.insert("VeltoSDK_" #Name);
#include "interface/exported_functions.inc"
#undef VELTO_EXPORTED
    return names;
}

// The text of VeltoSDKLog.h.
std::string LoggerHeader() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "include" / "VeltoSDKLog.h";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How many of its lines begin a declaration of an export.
std::size_t LoggerDeclarationLines() {
    std::istringstream lines(LoggerHeader());
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("VELTO_LOG_API ", 0) == 0) ++count;
    return count;
}

// The functions VeltoSDKLog.h exports.
std::set<std::string> LoggerExports() {
    const std::string header = LoggerHeader();
    const std::regex declaration(R"(VELTO_LOG_API\s+[\w:]+\s+(\w+)\s*\()");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

class CancelHeldOff : public velto::test::HalvoApiTest {};

TEST_F(CancelHeldOff, EveryExportHoldsCancellationOffForItsWholeRun) {
    // The sweep covers every export: the tables hold exactly the listed names.
    std::set<std::string> instrumentNames, libraryNames, loggerNames;
    for (const InstrumentFunction& f : kInstrumentFunctions) instrumentNames.insert(f.name);
    for (const LibraryCall& c : kLibraryCalls) libraryNames.insert(c.name);
    for (const LoggerCall& c : kLoggerCalls) loggerNames.insert(c.name);
    ASSERT_EQ(instrumentNames, Listed(true));
    ASSERT_EQ(libraryNames, Listed(false));
    ASSERT_EQ(loggerNames.size(), std::size(kLoggerCalls));
    const std::set<std::string> declared = LoggerExports();
    ASSERT_EQ(declared.size(), LoggerDeclarationLines()) << "VeltoSDKLog.h read whole: a declaration the pattern missed";
    ASSERT_EQ(loggerNames, declared);

    constexpr int kFreeNumber = 8;
    unsigned char* const records = velto::test::Records();
    std::vector<std::string> faults;
    int calls = 0;
    const auto note = [&](const std::string& what, const std::string& fault) {
        ++calls;
        if (!fault.empty()) faults.push_back(what + ": " + fault);
    };
    // Each export with the caller's cancellation enabled and disabled, and
    // with the library's lines written to a file and not.  A missing section
    // shows as a window between two inner sections (the logger's of each
    // line, LogCheckLevel's) or as no change at all: without lines a call
    // opens fewer, with them at least its entry and exit lines'.
    struct PassKind {
        int callerState;
        bool logged;
        const char* label;
    };
    for (const PassKind& kind : {PassKind{PTHREAD_CANCEL_ENABLE, false, " (enabled)"},
                                 PassKind{PTHREAD_CANCEL_ENABLE, true, " (enabled, logged)"},
                                 PassKind{PTHREAD_CANCEL_DISABLE, false, " (disabled)"},
                                 PassKind{PTHREAD_CANCEL_DISABLE, true, " (disabled, logged)"}}) {
        const int callerState = kind.callerState;
        velto::test::LibraryLog log;
        Pass pass{callerState, kind.logged ? 1 : 5, kind.logged ? log.Directory() : std::string()};
        LogLevelChange(pass.logLevel);
        LogPathChange(pass.directory.c_str());
        pass.no = no;
        const std::string state = kind.label;
        for (const InstrumentFunction& f : kInstrumentFunctions) {
            for (const int number : {no, kFreeNumber}) {
                std::memset(records, 0, 1 << 16);
                note(f.name + std::string(number == no ? " connected" : " free") + state,
                     CancelStateFault(callerState, [&] { f.call(number); }));
            }
        }
        for (const LibraryCall& c : kLibraryCalls) {
            int code = 0;
            note(c.name + state, CancelStateFault(callerState, [&] { code = c.call(pass); }));
            if (c.expected != kAnyCode) {
                EXPECT_EQ(code, c.expected) << c.name << state;
            }
        }
        for (const LoggerCall& c : kLoggerCalls) note(c.name + state, CancelStateFault(callerState, [&] { c.call(pass); }));
        if (kind.logged) {
            EXPECT_TRUE(log.HasLine("[VeltoSDK_GetSDKVersion]   ret=0")) << "the pass wrote its lines";
        }
    }
    EXPECT_EQ(calls, 4 * static_cast<int>(2 * std::size(kInstrumentFunctions) + std::size(kLibraryCalls) +
                                          std::size(kLoggerCalls)));
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << calls << " calls ran without the section:" << list;
}

// A call made with a cancel of its thread pending: it returns whole, and
// the thread is cancelled at its own cancellation point afterwards.  Each
// call reaches cancellation points of its own (a log file's writes, the
// frame's 50 ms pause); had the cancel acted there, its forced unwind would
// meet the library's catch-all handlers and abort the process.
struct PendingCancelCall {
    const char* what;
    int (*call)(int no);
    const char* line;  // a line the call writes, at its end
};
const PendingCancelCall kPendingCancelCalls[] = {
    {"LogPrint to a file",
     [](int) {
         LogPrint("SDK", 1 /* INFO */, __FILE__, __LINE__, "LogPrint", "with a cancel pending");
         return 0;
     },
     "with a cancel pending"},
    {"VeltoSDK_GetSDKVersion, two lines to a file",
     [](int) {
         VeltoVersion version{};
         return VeltoSDK_GetSDKVersion(&version);
     },
     "[VeltoSDK_GetSDKVersion]   ret=0"},
    {"VeltoSDK_CancelMeasurement, its 50 ms pause", [](int no) { return VeltoSDK_CancelMeasurement(no); },
     "[VeltoSDK_CancelMeasurement]   ret=0"},
};

struct CancelledCaller {
    const PendingCancelCall* call;
    int no;
    bool returned = false;
    int code = -1;
    bool pastTheCancellationPoint = false;
    static void* Run(void* self) {
        auto* me = static_cast<CancelledCaller*>(self);
        ::pthread_cancel(::pthread_self());  // deferred: pending until a cancellation point
        me->code = me->call->call(me->no);
        me->returned = true;
        ::pthread_testcancel();
        me->pastTheCancellationPoint = true;
        return nullptr;
    }
};

TEST_F(CancelHeldOff, ACallWithACancelPendingReturnsWholeAndTheCancelActsAfterwards) {
    velto::test::LibraryLog log;
    for (const PendingCancelCall& c : kPendingCancelCalls) {
        SCOPED_TRACE(c.what);
        log.Clear();
        CancelledCaller caller{&c, no};
        pthread_t thread{};
        ASSERT_EQ(::pthread_create(&thread, nullptr, &CancelledCaller::Run, &caller), 0);
        void* end = nullptr;
        ASSERT_EQ(::pthread_join(thread, &end), 0);
        EXPECT_TRUE(caller.returned);
        EXPECT_EQ(caller.code, VELTO_RET_OK);
        EXPECT_EQ(end, PTHREAD_CANCELED);
        EXPECT_FALSE(caller.pastTheCancellationPoint);
        EXPECT_TRUE(log.HasLine(c.line)) << "the call wrote its lines";
    }
}

}  // namespace hold_off_cancel
#endif
