// The Nerro device class of protocol version 2: NerroDevice with a
// three-way UV setting (0, 1, 9) and the latest data per UV condition, over
// the Nerro protocol-2 commands.  The later Nerro versions derive from it;
// what they change is data or one virtual each:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (NerroDevice2.cpp), applied after NerroDevice's;
//   - latest data: the data-type rows and the UV-setting table
//     (LatestDataLayout) and the request of one UV condition's data
//     (RequestLatest); the Read, Load and Get bodies are shared.
// Senders: one line each in NERRO2_SENDERS over HalvoDevice::PerformUntraced
// (no protocol-2 command reaches a trace printer), whose offline work is the
// HalvoOffline(context, Nerro_2_X&) overload of the protocol-2 work table
// (Offline/Nerro/Nerro2OfflineHandlers.h).  A sender named here hides
// NerroDevice's sender of the same code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/Halvo/LatestDataRows.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"
#include "Instrument/Tolerances/Tolerance112Pair.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"
#include "Sensor/Nerro/Nerro2Commands.h"

// The device unit's DEBUG lines name "Instrument/NerroDevice2".
inline constexpr const char* kNerroDevice2Unit = "Instrument/NerroDevice2";
#define NERRO2_LOG(level, function, ...) LogPrint("SDK", (level), kNerroDevice2Unit, __LINE__, (function), __VA_ARGS__)
#define NERRO2_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kNerroDevice2Unit, __LINE__, (function), (title), (double*)(values), (count))

// Named senders, one line each: the command and its time-out (-1: the
// link's default).  The senders of the UV adjustment, records, tolerances
// and jobs are listed in their units' .inc files.
#define NERRO2_SENDERS(X) \
    X(MCNG_4, -1)         \
    X(MCNG_19, -1)        \
    X(MCNS_19, -1)        \
    X(MSCG_100, -1)       \
    X(MTRG_4, -1)         \
    X(MTRS_4, -1)         \
    X(OCNS_13, -1)        \
    /* one line per sender, above this one */
#define NERRO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_2_##CODE& command);
#define NERRO2_DEFINE_SENDER(CODE, TIMEOUT) \
    void NerroDevice2::Perform_##CODE(Nerro_2_##CODE& command) { PerformUntraced(command, TIMEOUT); }

// The operations NerroDevice2 implements anew outside the UV adjustment,
// records, tolerances and jobs (those are declared in their units' .inc
// files, included in the class body).
#define NERRO2_OVERRIDES(X)                                                                       \
    X(ReadLatestDataSpec, (int32_t inDataType, double* outData))                                  \
    X(ReadLatestDataColor, (int32_t inDataType, const VeltoColorCond* inColorCond, double* outData)) \
    X(LoadLatestData, ())                                                                         \
    X(GetLatestDataSpec, (int32_t inDataType, double* outData))                                   \
    X(GetLatestDataColor, (int32_t inDataType, const VeltoColorCond* inColorCond, double* outData)) \
    X(SetUv, (int32_t inUv))                                                                      \
    X(GetUv, (int32_t* outUv))                                                                    \
    X(SetUserIlluminant, (const VeltoUserIlluminant* inIllData))                                \
    X(GetUserIlluminant, (VeltoUserIlluminant* outIllData))                                     \
    X(SetMetrics, (int inId, int inValue))                                                        \
    X(GetMetrics, (int inId, int* outValue))                                                      \
    X(BuildOfflineMap, ())

// ----------------------------------------------------------- latest data
// The data-type rows and the shared bodies: Instrument/Halvo/LatestDataRows.h.

class NerroDevice2 : public NerroDevice {
public:
    NerroDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

#define NERRO2_DECLARE_OVERRIDE(Name, Params) void Name Params override;
    NERRO2_OVERRIDES(NERRO2_DECLARE_OVERRIDE)
#undef NERRO2_DECLARE_OVERRIDE

    // The data-type rows and UV-setting table of the latest data.
    virtual LatestDataLayout GetLatestDataLayout() const;
    // The latest data of UV condition uv with the trigger code, from the
    // instrument or the simulator.
    virtual LatestReply RequestLatest(std::uint16_t uv, std::uint16_t trigger);

    // --------------------------------------------------------------- senders
    NERRO2_SENDERS(NERRO2_DECLARE_SENDER)

    // ----------------------------------------- UV adjustment (NerroDevice2UvAdjust.cpp)
#include "Instrument/Nerro/NerroDevice2UvAdjust.inc"
    // ---------------------------- targets, samples, custom index (NerroDevice2Records.cpp)
#include "Instrument/Nerro/NerroDevice2Records.inc"
    // -------------------------------------------- tolerances (NerroDevice2Tolerances.cpp)
#include "Instrument/Nerro/NerroDevice2Tolerances.inc"
    // ------------------------------------------------------ job steps (NerroDevice2Jobs.cpp)
#include "Instrument/Nerro/NerroDevice2Jobs.inc"

private:
    // The latest-data access of this class: its rows, its request, its
    // gloss check and its log lines (Instrument/Halvo/LatestDataRows.h).
    LatestDataAccess LatestAccess();
};

// The protocol-2 colour-index items: interface code <-> instrument code,
// 0..29, 31, 32 (instrument 30, 31), -1..-34.  Its interface column in row
// order is also the custom-index capability list.
const nerro_tables::CustomMap& Nerro2CustomIndexTable();
// The protocol-2 tables: the constructor's capability rows and the two
// tolerance-item views.
extern const std::span<const CapabilityRow> kNerro2CapabilityRows;
extern const std::span<const std::int32_t> kNerro2ToleranceItemsSet0;
extern const std::span<const std::int32_t> kNerro2ToleranceItemsSet1;
