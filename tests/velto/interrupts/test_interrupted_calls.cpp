// An exception thrown at any C call of velto::simulate() and
// velto::connect(), and of a reading and a hold, leaves nothing that no
// object owns: no connection at any number, no hold of the thread. One sweep: for every k, the k-th C call
// throws as it returns (its work done), through this program's own
// definitions of the library's functions, which call the library's (the
// executable's symbols come first; nothing in velto.hpp changes for it).
// The calls velto.hpp makes only where nothing can throw (its destructors'
// and noexcept members' VeltoSDK_UnlockInstrument,
// VeltoSDK_DisconnectConnection and VeltoSDK_GetConnectionId) are left as
// they are.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <velto/velto.hpp>

#include "support/OwnAddress.h"

namespace {

struct Thrown {};

// 0: no call throws; else the call that throws, counted from the arming.
int g_throwAt = 0;
int g_calls = 0;

void AfterCall() {
    if (g_throwAt != 0 && ++g_calls == g_throwAt) throw Thrown{};
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The library's function of that name, then AfterCall().
#define VELTO_THROWING_CALL(name, params, args)                         \
    extern "C" int name params {                                        \
        static const auto real = Real<decltype(&::name)>(#name);        \
        const int ret = real args;                                      \
        AfterCall();                                                    \
        return ret;                                                     \
    }

VELTO_THROWING_CALL(VeltoSDK_ConnectEx,
                    (const VeltoPortInfo* port, int32_t mode, int* no, int32_t* id), (port, mode, no, id))
VELTO_THROWING_CALL(VeltoSDK_GetConnectRefusal, (int32_t* refusal), (refusal))
VELTO_THROWING_CALL(VeltoSDK_LockInstrument, (int no, int32_t* id), (no, id))
VELTO_THROWING_CALL(VeltoSDK_GetReplacingConnect, (int32_t id, VeltoPortInfo* port), (id, port))
VELTO_THROWING_CALL(VeltoSDK_GetInstrumentInfo, (int no, VeltoInstrumentInfo* info), (no, info))
VELTO_THROWING_CALL(VeltoSDK_GetCapabilityOfMeasAngle, (int32_t no, VeltoCapability* cap), (no, cap))
VELTO_THROWING_CALL(VeltoSDK_BeginOfflineMap, (int no), (no))
VELTO_THROWING_CALL(VeltoSDK_GetOfflineMapEach, (int no, VeltoOfflineMapEntry* entry), (no, entry))
VELTO_THROWING_CALL(VeltoSDK_SetOfflineOutputMode, (int no, unsigned int mode, unsigned int variation),
                    (no, mode, variation))
VELTO_THROWING_CALL(VeltoSDK_PerformMeasurement, (int32_t no), (no))
VELTO_THROWING_CALL(VeltoSDK_PollingMeasurement, (int32_t no, int32_t* status), (no, status))
VELTO_THROWING_CALL(VeltoSDK_LoadLatestData, (int32_t no), (no))
VELTO_THROWING_CALL(VeltoSDK_GetLatestDataSpec, (int32_t no, int32_t type, double* values), (no, type, values))
VELTO_THROWING_CALL(VeltoSDK_GetWarning, (int no, int* warning), (no, warning))
VELTO_THROWING_CALL(VeltoSDK_GetCalibrationStatus, (int32_t no, int32_t* status), (no, status))

namespace {

// The ids at the numbers.
std::vector<std::int32_t> Connected() {
    std::vector<std::int32_t> ids;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n) {
        std::int32_t id = 0;
        if (VeltoSDK_GetConnectionId(n, &id) == VELTO_RET_OK) ids.push_back(id);
    }
    return ids;
}

// What no object owns: a connection that is not `owned`, a hold of this
// thread (its unlock succeeds).
std::vector<std::string> LeftBehind(const std::vector<std::int32_t>& owned) {
    std::vector<std::string> found;
    for (std::int32_t id : Connected())
        if (std::find(owned.begin(), owned.end(), id) == owned.end())
            found.push_back("connection " + std::to_string(id) + ", which no Instrument owns");
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n)
        if (VeltoSDK_UnlockInstrument(n) == VELTO_RET_OK) found.push_back("a hold of number " + std::to_string(n));
    return found;
}

std::int32_t IdOf(const velto::Instrument& instrument) {
    std::int32_t id = 0;
    VeltoSDK_GetConnectionId(instrument.number(), &id);
    return id;
}

using Opened = std::vector<velto::Instrument>;

struct Case {
    const char* name;
    // What the case opens first (its connections are owned), and the call
    // it throws in (an Instrument it makes joins them).
    std::function<Opened()> open;
    std::function<std::optional<velto::Instrument>(Opened&)> call;
};

Opened None() { return {}; }

Opened Calibrated(const char* model) {
    Opened opened;
    opened.push_back(velto::simulate(model));
    opened.back().calibrate();
    return opened;
}

const Case kCases[] = {
    {"simulate", None, [](Opened&) { return velto::simulate("Halvo_1"); }},
    {"simulate with its output mode", None,
     [](Opened&) { return velto::simulate("Nerro_3", {velto::OutputMode::fixed, false}); }},
    {"simulate the multi-angle model", None, [](Opened&) { return velto::simulate("Wexo_3"); }},
    {"simulate replacing another", [] { return Calibrated("Halvo_1"); },
     [](Opened&) { return velto::simulate("Halvo"); }},
    {"connect a port that refuses", None, [](Opened&) { return velto::connect("IP" + velto::test::OwnAddress(186, 1)); }},
    {"measure", [] { return Calibrated("Nerro_3"); },
     [](Opened& opened) {
         (void)opened[0].measure();
         return std::optional<velto::Instrument>();
     }},
    {"hold", [] { return Calibrated("Halvo_1"); },
     [](Opened& opened) {
         const auto held = opened[0].hold();
         (void)opened[0].calibration_status();
         return std::optional<velto::Instrument>();
     }},
};

TEST(InterruptedCalls, AnExceptionAtAnyCallLeavesNothingThatNoObjectOwns) {
    for (const Case& c : kCases) {
        std::vector<std::string> failures;
        int k = 0;
        for (bool thrown = true; thrown;) {
            ++k;
            Opened opened = c.open();
            thrown = false;
            g_calls = 0;
            g_throwAt = k;
            try {
                if (std::optional<velto::Instrument> made = c.call(opened)) opened.push_back(std::move(*made));
            } catch (const Thrown&) {
                thrown = true;
            } catch (const velto::Error&) {
                // (The refused port's error, past its last call.)
            }
            g_throwAt = 0;
            std::vector<std::int32_t> owned;
            for (const velto::Instrument& i : opened)
                if (i.connected()) owned.push_back(IdOf(i));
            for (const std::string& f : LeftBehind(owned))
                failures.push_back("throw at call " + std::to_string(k) + ": " + f);
            opened.clear();
            for (std::int32_t id : Connected()) {
                failures.push_back("throw at call " + std::to_string(k) + ", all ended: connection " +
                                   std::to_string(id) + " is left");
                for (int n = 0; n < VELTO_INSTRUMENTS; ++n) VeltoSDK_DisconnectConnection(n, id);
            }
            if (!thrown) {
                EXPECT_EQ(g_calls, k - 1) << c.name;
            }
        }
        std::printf("%s: %d calls, each thrown at\n", c.name, k - 1);
        EXPECT_GT(k, 2) << c.name << ": its calls";
        std::string all;
        for (const std::string& f : failures) all += "\n  " + f;
        EXPECT_TRUE(failures.empty()) << c.name << ":" << all;
    }
}

}  // namespace
