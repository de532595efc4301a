// A library preloaded into velto (LD_PRELOAD) for the fault sweep: it
// stands in front of the library's functions that exchange with an
// instrument, notes each call's name in order, and makes the n-th call
// (from 1) meet a fault: the simulator's injected code
// (VeltoSDK_SetErrorCode), which the next exchange takes.
//
//   VELTO_FAULT_RECORD=FILE  one line a call: its function's name and the
//                            code it returned ("VeltoSDK_GetUv 0")
//   VELTO_FAULT_AT=N         the call before which the code is injected
//   VELTO_FAULT_ON=1         and before every call after it too (an
//                            instrument silent from there on)
//   VELTO_FAULT_CODE=CODE    the library's internal code (-9986: 210, ...)
//
// Each stand-in takes six integer registers and hands them on unchanged:
// every function below takes at most six integers or pointers, none a
// floating-point value, so on x86-64 and AArch64 the registers carry the
// call whole (a test-only shortcut of those ABIs; the sweep runs nowhere
// else).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Function = int (*)(long, long, long, long, long, long);

long Number(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0;
}

long g_calls = 0;

// Injects the code before the n-th call (and every later one with
// VELTO_FAULT_ON), and gives the real function.
Function Before(const char* name, long instrument) {
    const long at = Number("VELTO_FAULT_AT");
    if (++g_calls == at || (at > 0 && g_calls > at && Number("VELTO_FAULT_ON") != 0)) {
        static const auto inject = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "VeltoSDK_SetErrorCode"));
        if (inject != nullptr) inject(static_cast<int>(instrument), static_cast<int>(Number("VELTO_FAULT_CODE")));
    }
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Notes the call and what it returned.
int After(const char* name, int code) {
    if (const char* record = std::getenv("VELTO_FAULT_RECORD"); record != nullptr && *record != '\0') {
        if (std::FILE* out = std::fopen(record, "a")) {
            std::fprintf(out, "%s %d\n", name, code);
            std::fclose(out);
        }
    }
    return code;
}

}  // namespace

// The functions velto calls that exchange with a simulated instrument
// (the capability queries, the host-side caches, the holds, the offline
// map's enumeration and the disconnect take no injected code).
#define VELTO_FAULT_STAND_IN(name)                                                            \
    extern "C" __attribute__((visibility("default"))) int name(long a, long b, long c, long d, \
                                                               long e, long f) {              \
        return After(#name, Before(#name, a)(a, b, c, d, e, f));                              \
    }
VELTO_FAULT_STAND_IN(VeltoSDK_CancelMeasurement)
VELTO_FAULT_STAND_IN(VeltoSDK_ClearTargetInfo)
VELTO_FAULT_STAND_IN(VeltoSDK_ClearTriggerData)
VELTO_FAULT_STAND_IN(VeltoSDK_DeleteTargetData)
VELTO_FAULT_STAND_IN(VeltoSDK_GetCalibrationStatus)
VELTO_FAULT_STAND_IN(VeltoSDK_GetInstrumentInfo)
VELTO_FAULT_STAND_IN(VeltoSDK_GetMeasurementArea)
VELTO_FAULT_STAND_IN(VeltoSDK_GetMeasurementMode)
VELTO_FAULT_STAND_IN(VeltoSDK_GetMeasurementType)
VELTO_FAULT_STAND_IN(VeltoSDK_GetSavedTargetList)
VELTO_FAULT_STAND_IN(VeltoSDK_GetSpecularComponent)
VELTO_FAULT_STAND_IN(VeltoSDK_GetTargetData)
VELTO_FAULT_STAND_IN(VeltoSDK_GetTargetDataColor)
VELTO_FAULT_STAND_IN(VeltoSDK_GetTargetPropertyAll)
VELTO_FAULT_STAND_IN(VeltoSDK_GetUv)
VELTO_FAULT_STAND_IN(VeltoSDK_GetUvFilter)
VELTO_FAULT_STAND_IN(VeltoSDK_GetWarning)
VELTO_FAULT_STAND_IN(VeltoSDK_IsTriggerData)
VELTO_FAULT_STAND_IN(VeltoSDK_LoadLatestData)
VELTO_FAULT_STAND_IN(VeltoSDK_LoadTargetInfo)
VELTO_FAULT_STAND_IN(VeltoSDK_PerformGlossCalibration)
VELTO_FAULT_STAND_IN(VeltoSDK_PerformMeasurement)
VELTO_FAULT_STAND_IN(VeltoSDK_PerformUserCalibration)
VELTO_FAULT_STAND_IN(VeltoSDK_PerformWhiteCalibration)
VELTO_FAULT_STAND_IN(VeltoSDK_PerformZeroCalibration)
VELTO_FAULT_STAND_IN(VeltoSDK_PollingMeasurement)
VELTO_FAULT_STAND_IN(VeltoSDK_SaveTargetInfo)
VELTO_FAULT_STAND_IN(VeltoSDK_SetMeasurementArea)
VELTO_FAULT_STAND_IN(VeltoSDK_SetMeasurementMode)
VELTO_FAULT_STAND_IN(VeltoSDK_SetSpecularComponent)
VELTO_FAULT_STAND_IN(VeltoSDK_SetTargetData)
VELTO_FAULT_STAND_IN(VeltoSDK_SetTargetProperty)
VELTO_FAULT_STAND_IN(VeltoSDK_SetTriggerMode)
VELTO_FAULT_STAND_IN(VeltoSDK_SetUv)
VELTO_FAULT_STAND_IN(VeltoSDK_SetUvFilter)
#undef VELTO_FAULT_STAND_IN
