// NerroDevice3: device-class row, capability rows, tolerance-item views, the
// function table, the UV setting, the latest-data rows, the traceability
// converters and the default map.
#include "Instrument/Nerro/NerroDevice3.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Traceability/RecordTraceabilityConverters.h"

namespace {

// Protocol version 3 of the Nerro product.
const DeviceClassRegistration kNerro3Rows{
    {"Nerro", 3, MakeDevice<NerroDevice3>},
};

#define NERRO3_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Tolerance items of condition set 0 and set 1 (set 1 has no -20, -21).
constexpr ValueRun kToleranceSet0Runs[] = {{-1, -26}, {-30, -30}, {-37, -52}};
constexpr ValueRun kToleranceSet1Runs[] = {{-1, -19}, {-22, -26}, {-30, -30}, {-37, -52}};
constexpr auto kToleranceSet0 = NERRO3_VALUES(kToleranceSet0Runs);
constexpr auto kToleranceSet1 = NERRO3_VALUES(kToleranceSet1Runs);
static_assert(kToleranceSet0.size() == 43 && kToleranceSet1.size() == 41);

// Custom-index items: 0 to 29, 31, 32, then -1 to -42.
constexpr ValueRun kCustomIndexRuns[] = {{0, 29}, {31, 32}, {-1, -42}};
constexpr auto kCustomIndexCodes = NERRO3_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 74);
#undef NERRO3_VALUES

// The records the constructor fills after NerroDevice2's.
constexpr auto kRows =
    nerro3_capabilities::Rows(kCustomIndexCodes, kToleranceSet0, nerro3_capabilities::kFunctionCodes);

// Function code -> FuncID of the counter commands.
constexpr halvo_metrics::FunctionRow kNerro3FunctionTable[] = {NERRO3_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(kNerro3FunctionTable) == 78);

constexpr std::int8_t B = kLatestRefusedBefore;
constexpr std::int8_t A = kLatestRefusedAfter;
constexpr std::int8_t Any = kLatestAnySpecular;
using enum LatestSource;

// Data type, reply field, title, the MeasCondUV by UV code 0, 1, 2, 3
// (settings 0, 1, 9, 7); under code 3 the reply field, the specular
// component the row needs and, for 5 and 6, the records they share.
constexpr LatestDataRow kNerro3LatestRows[] = {
    {0, Gloss, "gloss", {0, 1, 2, 3}, Gloss},
    {1, Ref1, "sci", {0, 1, B, B}},
    {2, Ref2, "sce", {0, 1, B, B}},
    {5, Ref1, "full", {A, A, B, 3}, Ref1, Any, 10},
    {6, Ref2, "cut", {A, A, B, 3}, Ref2, Any, 12},
    {10, Ref1, "sci", {0, A, 0, 3}, Ref1, 0},
    {11, Ref2, "sce", {0, A, 0, 3}, Ref1, 1},
    {12, Ref1, "sci", {A, 1, 1, 3}, Ref2, 0},
    {13, Ref2, "sce", {A, 1, 1, 3}, Ref2, 1},
    {14, Ref1, "sci", {A, A, 2, B}},
    {15, Ref2, "sce", {A, A, 2, B}},
};
constexpr std::int8_t kFullAndCutCode = 3;

}  // namespace

const std::span<const CapabilityRow> kNerro3CapabilityRows = kRows;
const std::span<const std::int32_t> kNerro3ToleranceItemsSet0 = kToleranceSet0;
const std::span<const std::int32_t> kNerro3ToleranceItemsSet1 = kToleranceSet1;

void CheckFullAndCutJobStep(const VeltoJobStepOperation& step) {
    ThrowUnsupportedValueIf(step.meas_uv == 7 && step.meas_scie == 2);
}

NerroDevice3::NerroDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice2(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kNerro3CapabilityRows);
    SupportedToleranceItems = {kNerro3ToleranceItemsSet0, kNerro3ToleranceItemsSet1};
}

void NerroDevice3::BuildOfflineMap() { BuildOfflineMap_NerroDevice3(Simulator, OfflineMap); }

void NerroDevice3::CheckJobStepCondition(const VeltoJobStepOperation& step) { CheckFullAndCutJobStep(step); }

bool NerroDevice3::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(kNerro3FunctionTable, inCode, outFuncId);
}

// ------------------------------------------------------------------ senders
NERRO3_SENDERS(NERRO3_DEFINE_SENDER)

// --------------------------------------------------------------- UV setting
#define NERRO3_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(NerroDevice3, Nerro_3_, __VA_ARGS__)
#define NERRO3_VALUE_SETTINGS(X) \
    X(Uv, MCNS_19, SetParam0_0To3, MCNG_19, MeasCondUV, &nerro_tables::UvSetting3Codes())
NERRO3_VALUE_SETTINGS(NERRO3_DEFINE_VALUE_SETTING)
#undef NERRO3_VALUE_SETTINGS
#undef NERRO3_DEFINE_VALUE_SETTING

// -------------------------------------------------------------- latest data
LatestDataLayout NerroDevice3::GetLatestDataLayout() const {
    return {&nerro_tables::UvSetting3Codes(), kNerro3LatestRows, kFullAndCutCode};
}

LatestReply NerroDevice3::RequestLatest(std::uint16_t uv, std::uint16_t trigger) {
    auto latest = LatestRequest<Nerro_3_MSCG_100>(uv, trigger);
    Perform_MSCG_100(latest);
    return LatestReplyOf(latest);
}

// ------------------------------------------------------ traceability fields
// The record's field goes through the shared converter of its 8-bit code; a
// code outside 0..255 is no value of it (-9953 as any other).
#define NERRO3_DEFINE_TRACEABILITY(KIND, FIELD) VELTO_DEFINE_RECORD_TRACEABILITY(NerroDevice3, KIND, FIELD)
NERRO3_TRACEABILITY_CONVERTERS(NERRO3_DEFINE_TRACEABILITY)
#undef NERRO3_DEFINE_TRACEABILITY
