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

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Nerro/NerroValueMaps.h"
#include "Instrument/Tolerance112Pair.h"
#include "Instrument/UvCodeTables.h"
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
// Which reply field a data type of the latest data is taken from.
enum class LatestSource : std::uint8_t { Gloss, Ref1, Ref2 };
// A data type the current UV setting does not provide: -9991 before the
// data request, or after the request made with the current UV code.
inline constexpr std::int8_t kLatestRefusedBefore = -1;
inline constexpr std::int8_t kLatestRefusedAfter = -2;

// Any specular component (a row taken under the paired code whatever it is).
inline constexpr std::int8_t kLatestAnySpecular = -1;

// One data type: its reply field, its title in the DEBUG data lines, and,
// by the current UV code, the MeasCondUV to request it with or a refusal.
// Under the layout's paired code (one request returns the spectrum with the
// full UV component in Ref1 and the one with UV cut in Ref2) the row is
// taken from pairedSource, and only under the specular component
// pairedSpecular.  A row with cachedFrom set has no record of its own: its
// data are the record of cachedFrom plus the specular component.
struct LatestDataRow {
    std::int32_t dataType;
    LatestSource source;
    const char* title;
    std::array<std::int8_t, 4> uvFor;
    LatestSource pairedSource = LatestSource::Gloss;
    std::int8_t pairedSpecular = kLatestAnySpecular;
    std::int8_t cachedFrom = -1;
};

// The rows of a device class and its UV-setting table (interface UV value
// <-> the UV code the rows are indexed with), and the paired UV code (-1:
// none).  A layout with a paired code reads the specular component with
// every latest-data read.
struct LatestDataLayout {
    const UvCodeMap* uvSettings;
    std::span<const LatestDataRow> rows;
    std::int8_t pairedCode = -1;
};

// The latest-data request of one UV condition in the MSCG_100 class of any
// family, and its reply as a LatestReply.
template <class Command>
Command LatestRequest(std::uint16_t uv, std::uint16_t trigger) {
    Command latest;
    latest.MeasCondUV->value = uv;
    latest.IsTrigger->value = trigger;
    return latest;
}

// One UV condition's latest data, whatever command class carried it.
struct LatestReply {
    float gloss = 0.0f;
    std::vector<float> ref1;
    std::vector<float> ref2;
};
template <class Command>
LatestReply LatestReplyOf(const Command& latest) {
    return {latest.Gloss->value, latest.Ref1->values, latest.Ref2->values};
}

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
    // The row of a data type (-9953 for one without a row).
    const LatestDataRow& LatestRowOf(std::int32_t dataType) const;
    // Trigger code and UV code of the shared preparation (-9952 for a value
    // outside its table).
    std::pair<std::uint16_t, std::uint16_t> PrepareLatest();
    // The reply of a Read operation after its checks, the field the data
    // type is taken from, and whether it is refused after the exchange.
    struct LatestTaken {
        LatestReply reply;
        LatestSource source;
        bool refused;
    };
    LatestTaken ReadLatestFor(const LatestDataRow& row);
    // The cache key of a row (its own data type, or the record it shares
    // under the paired code: -9991 under any other code or a specular
    // component above 1).
    std::int32_t LatestKeyOf(const LatestDataRow& row);
    // The specular component of the paired code: 0 or 1, else `code`.
    std::int32_t PairedSpecular(std::int32_t code);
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
