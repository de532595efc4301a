// The Nerro device class of protocol version 3: NerroDevice2 with a fourth
// UV setting (7: one measurement gives the spectra with the full UV
// component and with UV cut), 1100 targets, the protocol-3 tolerance items,
// colour-difference equation 8, auto target, the traceability fields of
// stored records and a table of function numbers for its counters.  What it
// changes is data or one virtual each:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (NerroDevice3.cpp), applied after NerroDevice2's;
//   - latest data: NerroDevice2's row mechanism with the fourth UV code and
//     the data types 5 and 6 (GetLatestDataLayout), over Nerro_3_MSCG_100;
//   - UV setting: its own code table over Nerro_3_MCNS_19 / MCNG_19;
//   - tolerances, target factors and selected items: the transfers of
//     NerroDevice3Tolerances.cpp over the protocol-3 classes.
// Senders: one line each in NERRO3_SENDERS over HalvoDevice::PerformUntraced,
// whose offline work is the HalvoOffline(context, Nerro_3_X&) overload of
// the protocol-3 work table (Offline/Nerro/Nerro3OfflineHandlers.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Instrument/Nerro/Nerro3ToleranceSenders.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Traceability/RecordTraceabilityConverters.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Sensor/Nerro/Nerro3Commands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default); the tolerance senders are the shared protocol-3 list.
#define NERRO3_SENDERS(X)       \
    X(MCNG_19, -1)              \
    X(MCNS_19, -1)              \
    X(MSCG_100, -1)             \
    NERRO3_TOLERANCE_SENDERS(X) \
    /* one line per sender, above this one */
#define NERRO3_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_3_##CODE& command);
#define NERRO3_DEFINE_SENDER(CODE, TIMEOUT) \
    void NerroDevice3::Perform_##CODE(Nerro_3_##CODE& command) { PerformUntraced(command, TIMEOUT); }

// The traceability converters of stored targets and samples: the shared
// two-value converters (Instrument/Traceability/RecordTraceabilityConverters.h).
#define NERRO3_TRACEABILITY_CONVERTERS(X) VELTO_RECORD_TRACEABILITY_CONVERTERS(X)

// The capabilities every protocol-3 class over the Nerro protocol-3 tables
// shares (NerroDevice3, LodrixDevice3): the interface function codes, the
// target and auto-target ranges, and the constructor's rows around the
// class's own custom-index items, tolerance items and function codes.
namespace nerro3_capabilities {

// Interface function codes.
inline constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1020, 1020}, {1030, 1030}, {1070, 1079}, {1101, 1106}, {1110, 1110},
    {1201, 1214}, {1216, 1216}, {1301, 1308}, {1310, 1311}, {1400, 1404}, {1406, 1406}, {1420, 1421},
    {1430, 1430}, {1500, 1502}, {1504, 1504}, {1510, 1516}, {1520, 1521}, {1530, 1530}, {1540, 1541},
    {1550, 1558},
};
inline constexpr auto kFunctionCodes = ExpandValueRuns<ValueRunCount(kFunctionRuns)>(kFunctionRuns);
static_assert(kFunctionCodes.size() == 80);

inline constexpr std::int32_t kTargets[] = {1, 1100};              // minimum, maximum
inline constexpr std::int32_t kAutoTargetThreshold[] = {1, 999};  // minimum, maximum

// The records the constructor fills after the previous version's, in this
// order.
constexpr std::array<CapabilityRow, 9> Rows(std::span<const std::int32_t> customIndex,
                                            std::span<const std::int32_t> toleranceItems,
                                            std::span<const std::int32_t> functions) {
    return {{
        {CAP_UV_ADJUST_COND, kCapValues<0, 1, 3, 4, 5>},
        {CAP_UV, kCapValues<0, 1, 7, 9>},
        {CAP_EQUATION, kCapValues<0, 1, 2, 3, 4, 7, 8>},
        {CAP_CUSTOM_INDEX, customIndex},
        {CAP_TARGET, kTargets},
        {CAP_AUTO_TARGET, kCapValues<0, 1>},
        {CAP_AUTO_TARGET_THRESHOLD, kAutoTargetThreshold},
        {CAP_TOLERANCE_ITEM, toleranceItems},
        {CAP_FUNCTION, functions},
    }};
}

}  // namespace nerro3_capabilities

// A job step under UV setting 7 cannot measure SCI and SCE together
// (meas_scie 2): -9953.  Shared by the protocol-3 classes whose UV
// settings include 7.
void CheckFullAndCutJobStep(const VeltoJobStepOperation& step);

class NerroDevice3 : public NerroDevice2 {
public:
    NerroDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void BuildOfflineMap() override;

    LatestDataLayout GetLatestDataLayout() const override;
    LatestReply RequestLatest(std::uint16_t uv, std::uint16_t trigger) override;

    NERRO3_TRACEABILITY_CONVERTERS(VELTO_DECLARE_RECORD_TRACEABILITY)

    // --------------------------- traceability and job ids (NerroDevice3Traceability.cpp)
    // White, gloss and user calibration tables 0..1, UV adjustment 0..15,
    // each checked on the caller's whole value.
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, NerroDevice3, WhiteCal)
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, NerroDevice3, GlossCal)
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, NerroDevice3, UserCal)
    VELTO_UV_ADJUST_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, NerroDevice3, UvAdjust)
    // Jobs 0..4, sixteen bytes each.
    void SetJobId(int inJobNum, const unsigned char* inId) override;
    void GetJobId(int inJobNum, unsigned char* outId) override;
    // The binding of the shared traceability operations.
    struct Traceability;

    // ---------------------------------------------- the two virtuals this class adds
    // Throws when the step's combination of conditions is not allowed.
    virtual void CheckJobStepCondition(const VeltoJobStepOperation& step);
    // The instrument's function number of a function code: true and the
    // number in *outFuncId for a code of the function table (first row
    // wins), false with *outFuncId untouched for any other.
    virtual bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId);

    // --------------------------------------------------------------- senders
    NERRO3_SENDERS(NERRO3_DECLARE_SENDER)

    // ------------------------------ tolerances, factors, selected items (NerroDevice3Tolerances.cpp)
    // A tolerance table of protocol 3 is the 122 table (classic and extra
    // items, gloss layout) and the 112 pair (WIG, TintG), data type 0 then 1
    // each.  Every check of a save runs before its first command goes out;
    // a load writes the cache only after all its replies.
    // The Set operations: the 122 classic items, then the 112 pair, then
    // the 122 extra items.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                               const VeltoTolerance* inTolerance) override;
    void SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    // Target loads: an instrument answering ER2 0x80000000 to any of the four
    // tolerance reads holds no such target (-9991).  Target numbers 1..1100.
    void LoadTargetToleranceEx(std::uint16_t targetNo) override;
    void SaveTargetToleranceEx(std::uint16_t targetNo) override;
    void LoadDefaultToleranceEx() override;
    // Nothing is sent while the default maps hold nothing to save.
    void SaveDefaultToleranceEx() override;
    void LoadTargetParametricEx(std::uint16_t targetNo) override;
    void SaveTargetParametricEx(std::uint16_t targetNo) override;
    // The checks of SaveTargetInfo (header, factors, selected items,
    // tolerance table) and of SaveDefaultInfo (default factors, selected
    // items, tolerance table), nothing sent.
    void CheckTargetInfoSave(int32_t inNum) override;
    void CheckDefaultInfoSave() override;
    // The whole-record transfers with the selected items: a target's header,
    // factors, tolerance table, then its selected items; a save sends the
    // selected items before the tolerance table; the defaults likewise.
    // Every save's checks run before its first command.
    void LoadTargetInfo(int32_t inNum) override;
    void SaveTargetInfo(int32_t inNum) override;
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;

    // The selected items of a target (TargetNo 1..1100, else -9992) and of
    // the defaults, through SelectedToleranceIndexTable (an id or index
    // without a row: -9953, the cache unchanged).
    void LoadTargetSelectedTolerance(std::uint16_t targetNo);
    // The cached lists: a Set takes 0 (an empty place) and the items of
    // condition set 0 (else -9953, nothing stored); a Get hands the list out
    // through SortSelectedTolerance.
    void SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) override;
    void SetSelectedTolerance(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedTolerance(VeltoSelectedToleranceList* outList) override;
    void SaveTargetSelectedTolerance(std::uint16_t targetNo);
    void LoadDefaultSelectedTolerance();
    void SaveDefaultSelectedTolerance();

    // The whole tolerance table of a save: the 122 pair and the 112 pair.
    template <class Table, class Whiteness> struct ToleranceSave {
        std::array<Table, 2> table;
        Pair112<Whiteness> whiteness;
    };
    using TargetToleranceSave = ToleranceSave<Nerro_3_STVS_122, Nerro_3_STVS_112>;
    using DefaultToleranceSave = ToleranceSave<Nerro_3_LMTS_122, Nerro_3_LMTS_112>;
    // The fill steps of the saves: every check, on commands that are then
    // sent or discarded.  False from the default fill: nothing to save.
    void FillTargetToleranceSave(std::uint16_t targetNo, TargetToleranceSave& save) const;
    bool FillDefaultToleranceSave(DefaultToleranceSave& save);
    void FillTargetSelectedTolerance(std::uint16_t targetNo, Nerro_3_STVS_106& command) const;
    void FillDefaultSelectedTolerance(Nerro_3_LMTS_106& command) const;
    using NerroDevice::FillDefaultToleranceSave;
    using NerroDevice::FillTargetToleranceSave;
    // ------------------------------------------------ targets (NerroDevice3Records.cpp)
#include "Instrument/Nerro/NerroDevice3Records.inc"
    // ------------------------------------------------------ job steps (NerroDevice3Jobs.cpp)
#include "Instrument/Nerro/NerroDevice3Jobs.inc"
};

// Instrument tolerance index <-> item id of the selected items, 44 rows
// (index -1: an empty place, id 0).
const SelectedItemTable& SelectedToleranceIndexTable();

// The protocol-3 tables: the constructor's capability rows and the two
// tolerance-item views.
extern const std::span<const CapabilityRow> kNerro3CapabilityRows;
extern const std::span<const std::int32_t> kNerro3ToleranceItemsSet0;
extern const std::span<const std::int32_t> kNerro3ToleranceItemsSet1;
