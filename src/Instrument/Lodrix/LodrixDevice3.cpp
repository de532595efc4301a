// LodrixDevice3: device-class row, capability rows, tolerance-item views,
// the function table, the senders, the UV setting, the auto target, the
// metrics and the default map.
#include "Instrument/Lodrix/LodrixDevice3.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Operations/CodeTables.h"

namespace {

// Protocol version 3 of the Lodrix product.
const DeviceClassRegistration kLodrix3Rows{
    {"Lodrix", 3, MakeDevice<LodrixDevice3>},
};

#define LODRIX3_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Tolerance items of condition set 0 and set 1 (set 1 has no -21), in the
// order the tolerance operations list them.
constexpr ValueRun kToleranceSet0Runs[] = {{-1, -13}, {-22, -26}, {-21, -21}, {-14, -19}, {-30, -30}, {-37, -52}};
constexpr ValueRun kToleranceSet1Runs[] = {{-1, -13}, {-22, -26}, {-14, -19}, {-30, -30}, {-37, -52}};
constexpr auto kToleranceSet0 = LODRIX3_VALUES(kToleranceSet0Runs);
constexpr auto kToleranceSet1 = LODRIX3_VALUES(kToleranceSet1Runs);
static_assert(kToleranceSet0.size() == 42 && kToleranceSet1.size() == 41);

// Tolerance items of the capability list.
constexpr ValueRun kToleranceCapabilityRuns[] = {{-1, -19}, {-21, -26}, {-30, -30}, {-37, -52}};
constexpr auto kToleranceCapability = LODRIX3_VALUES(kToleranceCapabilityRuns);
static_assert(kToleranceCapability.size() == 42);

// Custom-index items: 0 to 22, 24 to 32, -1 to -19, -21 to -42.
constexpr ValueRun kCustomIndexRuns[] = {{0, 22}, {24, 32}, {-1, -19}, {-21, -42}};
constexpr auto kCustomIndexCodes = LODRIX3_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 73);

#undef LODRIX3_VALUES

// The function codes this model does not have: the Nerro protocol-3 codes
// and counter rows (NerroDevice3.h, CodeTables.h) serve without them.
constexpr int kAbsentFunctions[] = {1020, 1075, 1076};
constexpr bool Present(int code) {
    return std::find(std::begin(kAbsentFunctions), std::end(kAbsentFunctions), code) == std::end(kAbsentFunctions);
}
// The entries of `all` whose function code (`codeOf`) is present, in their
// order; N is their count (an absent code missing from `all` overruns it,
// which no constant evaluation allows).
template <std::size_t N, class Entries, class CodeOf>
constexpr auto WithoutAbsentFunctions(const Entries& all, CodeOf codeOf) {
    std::array<std::ranges::range_value_t<const Entries&>, N> present{};
    std::size_t n = 0;
    for (const auto& entry : all)
        if (Present(codeOf(entry))) present[n++] = entry;
    return present;
}

// Interface function codes.
constexpr std::size_t kAbsentCount = std::size(kAbsentFunctions);
constexpr auto kFunctionCodes = WithoutAbsentFunctions<nerro3_capabilities::kFunctionCodes.size() - kAbsentCount>(
    nerro3_capabilities::kFunctionCodes, [](std::int32_t code) { return code; });
static_assert(kFunctionCodes.size() == 77 && kFunctionCodes.back() == 1558);

// The records the constructor fills after LodrixDevice2's.
constexpr auto kRows = nerro3_capabilities::Rows(kCustomIndexCodes, kToleranceCapability, kFunctionCodes);

// Function code -> function id of the counter commands: the Nerro
// protocol-3 rows without the three functions this model does not have.
using halvo_metrics::FunctionRow;
constexpr FunctionRow kNerro3Functions[] = {NERRO3_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
constexpr auto kLodrix3FunctionTable = WithoutAbsentFunctions<std::size(kNerro3Functions) - kAbsentCount>(
    kNerro3Functions, [](const FunctionRow& row) { return row.id; });
static_assert(kLodrix3FunctionTable.size() == 75 && kLodrix3FunctionTable.back().id == 1216 &&
              kLodrix3FunctionTable.back().number == 89);

}  // namespace

const std::span<const CapabilityRow> kLodrix3CapabilityRows = kRows;
const std::span<const std::int32_t> kLodrix3ToleranceItemsSet0 = kToleranceSet0;
const std::span<const std::int32_t> kLodrix3ToleranceItemsSet1 = kToleranceSet1;

LodrixDevice3::LodrixDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : LodrixDevice2(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kLodrix3CapabilityRows);
    SupportedToleranceItems = {kLodrix3ToleranceItemsSet0, kLodrix3ToleranceItemsSet1};
}

void LodrixDevice3::BuildOfflineMap() { BuildOfflineMap_LodrixDevice3(Simulator, OfflineMap); }

// The protocol-3 classes whose UV settings include 7 share the check.
void LodrixDevice3::CheckJobStepCondition(const VeltoJobStepOperation& step) { CheckFullAndCutJobStep(step); }

bool LodrixDevice3::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(kLodrix3FunctionTable, inCode, outFuncId);
}

// ------------------------------------------------------------------ senders
LODRIX3_SENDERS(LODRIX3_DEFINE_SENDER)

// ------------------------------------------------------- UV setting, auto target
#define LODRIX3_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(LodrixDevice3, Lodrix_3_, __VA_ARGS__)
#define LODRIX3_VALUE_SETTINGS(X) \
    X(Uv, MCNS_19, SetParam0_0To3, MCNG_19, MeasCondUV, &nerro_tables::UvSetting3Codes())
LODRIX3_VALUE_SETTINGS(LODRIX3_DEFINE_VALUE_SETTING)
#undef LODRIX3_VALUE_SETTINGS
#undef LODRIX3_DEFINE_VALUE_SETTING

// The displayed colour-difference equation through the protocol-3 table
// that NerroDevice3 uses too.
void LodrixDevice3::SetEquation(int inEquation) {
    Lodrix_3_OCNS_6 command;
    command.SetCheckedScalar(0, nerro_tables::Equation3Codes().ToInstrument(inEquation), 0, 6);
    Perform_OCNS_6(command);
}

void LodrixDevice3::GetEquation(int* outEquation) {
    GetSetting(&LodrixDevice3::Perform_OCNG_6, &Lodrix_3_OCNG_6::DispCondEquation, outEquation,
               &nerro_tables::Equation3Codes());
}

void LodrixDevice3::SetAutoTarget(int32_t inAuto, float inThreshold) {
    SendAutoTarget(*this, &LodrixDevice3::Perform_OCNS_14, &LodrixDevice3::Perform_OCNS_15, inAuto, inThreshold);
}

void LodrixDevice3::GetAutoTarget(int32_t* outAuto, float* outThreshold) {
    ReadAutoTarget(*this, &LodrixDevice3::Perform_OCNG_14, &LodrixDevice3::Perform_OCNG_15, outAuto, outThreshold);
}

// ------------------------------------------------------------------ metrics
// A function code of this class's table goes through MTRS_7 / MTRG_7; every
// other id (the counters of the earlier versions, and codes without a row,
// which it refuses with -9953) through LodrixDevice2.
void LodrixDevice3::SetMetrics(int inId, int inValue) {
    std::uint16_t funcId = 0;
    if (!ConvertFunctionCodeToFuncId(inId, &funcId)) return LodrixDevice2::SetMetrics(inId, inValue);
    halvo_metrics::SetMetrics(
        *this, {}, [this](int code, std::uint16_t* id) { return ConvertFunctionCodeToFuncId(code, id); }, inId,
        inValue);
}

void LodrixDevice3::GetMetrics(int inId, int* outValue) {
    std::uint16_t funcId = 0;
    if (!ConvertFunctionCodeToFuncId(inId, &funcId)) return LodrixDevice2::GetMetrics(inId, outValue);
    halvo_metrics::GetMetrics(
        *this, {}, [this](int code, std::uint16_t* id) { return ConvertFunctionCodeToFuncId(code, id); }, inId,
        outValue);
}
