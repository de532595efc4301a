// JekraDevice3: device-class row, capability rows, tolerance-item views,
// the function table, the senders, the metrics and the default map.
#include "Instrument/Jekra/JekraDevice3.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Nerro/Protocol3Tolerances.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Protocol version 3 of the Jekra product.
const DeviceClassRegistration kJekra3Rows{
    {"Jekra", 3, MakeDevice<JekraDevice3>},
};

#define JEKRA3_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Custom-index items: 0 to 22, 24 to 30, -1 to -19, -21 to -32, -35 to -42.
constexpr ValueRun kCustomIndexRuns[] = {{0, 22}, {24, 30}, {-1, -19}, {-21, -32}, {-35, -42}};
constexpr auto kCustomIndexCodes = JEKRA3_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 69);

// Tolerance items of the capability list.
constexpr ValueRun kToleranceRuns[] = {{-1, -19}, {-21, -26}, {-30, -30}, {-37, -42}, {-45, -52}};
constexpr auto kToleranceCodes = JEKRA3_VALUES(kToleranceRuns);
static_assert(kToleranceCodes.size() == 40);

// Interface function codes (1079 and 1206 are listed, the function table
// has no row for them).
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1030, 1030}, {1070, 1074}, {1077, 1079}, {1101, 1105}, {1110, 1110},
    {1201, 1214}, {1216, 1216}, {1301, 1308}, {1310, 1311}, {1400, 1404}, {1406, 1406}, {1420, 1421},
    {1430, 1430}, {1500, 1502}, {1504, 1504}, {1510, 1516}, {1520, 1521}, {1530, 1530}, {1540, 1541},
    {1550, 1558},
};
constexpr auto kFunctionCodes = JEKRA3_VALUES(kFunctionRuns);
static_assert(kFunctionCodes.size() == 76);
#undef JEKRA3_VALUES

constexpr std::int32_t kTargets[] = {1, 1100};              // first, last
constexpr std::int32_t kAutoTargetThreshold[] = {1, 999};  // hundredths: minimum, maximum

// The records the constructor fills after JekraDevice2's, in this order.
constexpr CapabilityRow kRows[] = {
    {CAP_EQUATION, kCapValues<0, 1, 2, 3, 4, 7, 8>},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_TARGET, kTargets},
    {CAP_AUTO_TARGET, kCapValues<0, 1>},
    {CAP_AUTO_TARGET_THRESHOLD, kAutoTargetThreshold},
    {CAP_TOLERANCE_ITEM, kToleranceCodes},
    {CAP_FUNCTION, kFunctionCodes},
};

// The tolerance items of the two display conditions: the 122 layout
// without GU (the classic items, MI in the first condition only, then the
// eight extra items).
static_assert(k122ToleranceIdsWithoutGU.size() == 40 && k122ToleranceIdsWithoutGU_2.size() == 39);
static_assert(k122ToleranceIdsWithoutGU[13] == -22 && k122ToleranceIdsWithoutGU[18] == -21 &&
              k122ToleranceIdsWithoutGU[32] == -45 && k122ToleranceIdsWithoutGU[39] == -52);

// The function table: the protocol-1 rows (JekraFunctionCodeToIndex) and
// the functions protocol 3 adds.  Every code occurs once.
using halvo_metrics::FunctionRow;
constexpr FunctionRow kJekra3AddedFunctions[] = {
    {1213, 82}, {1214, 83}, {1216, 89}, {1310, 84}, {1311, 86}, {1504, 88},
};

}  // namespace

const std::span<const CapabilityRow> kJekra3CapabilityRows = kRows;
const std::span<const std::int32_t> Jekra3ToleranceItemsObsIll0 = k122ToleranceIdsWithoutGU;
const std::span<const std::int32_t> Jekra3ToleranceItemsObsIll1 = k122ToleranceIdsWithoutGU_2;

JekraDevice3::JekraDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : JekraDevice2(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kJekra3CapabilityRows);
    SupportedToleranceItems = {Jekra3ToleranceItemsObsIll0, Jekra3ToleranceItemsObsIll1};
}

void JekraDevice3::BuildOfflineMap() { BuildOfflineMap_JekraDevice3(Simulator, OfflineMap); }

bool JekraDevice3::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return JekraFunctionCodeToIndex(inCode, outFuncId) ||
           halvo_metrics::ConvertFunctionCodeToFuncNum(kJekra3AddedFunctions, inCode, outFuncId);
}

// ------------------------------------------------------------------ senders
JEKRA3_SENDERS(JEKRA3_DEFINE_SENDER)

// ------------------------------------------------------------------ metrics
// A function code of this class's table goes through MTRS_7 / MTRG_7 (a
// negative count refused before anything is sent); every other id (the
// counters of the earlier versions, and codes without a row, which they
// refuse with -9953) through JekraDevice2.
void JekraDevice3::SetMetrics(int inId, int inValue) {
    std::uint16_t funcId = 0;
    if (!ConvertFunctionCodeToFuncId(inId, &funcId)) return JekraDevice2::SetMetrics(inId, inValue);
    halvo_metrics::SetMetrics(
        *this, {}, [this](int code, std::uint16_t* id) { return ConvertFunctionCodeToFuncId(code, id); }, inId,
        inValue);
}

void JekraDevice3::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    std::uint16_t funcId = 0;
    if (!ConvertFunctionCodeToFuncId(inId, &funcId)) return JekraDevice2::GetMetrics(inId, outValue);
    halvo_metrics::GetMetrics(
        *this, {}, [this](int code, std::uint16_t* id) { return ConvertFunctionCodeToFuncId(code, id); }, inId,
        outValue);
}

// ------------------------------------------------ selected items by index
// The lists travel as index numbers (JekraToleranceIndexNoTable); a save
// translates the whole list before it checks the target number, a load
// checks the number before it sends and replaces the list only when every
// received number has a row.
void JekraDevice3::LoadTargetIndexNo(std::uint16_t targetNo) {
    protocol3::LoadTargetIndexNo<Jekra_3_STVG_106>(JekraToleranceIndexNoTable(), targetNo, NerroCache.SelectedTolerance,
                                                   [this](Jekra_3_STVG_106& c) { Perform_STVG_106(c); });
}

void JekraDevice3::SaveTargetIndexNo(std::uint16_t targetNo) {
    protocol3::SaveTargetIndexNo<Jekra_3_STVS_106>(*this, targetNo);
}

void JekraDevice3::LoadDefaultIndexNo() {
    protocol3::LoadDefaultIndexNo<Jekra_3_LMTG_106>(*this, JekraToleranceIndexNoTable(), NerroCache.DefaultSelectedTolerance);
}

void JekraDevice3::SaveDefaultIndexNo() {
    protocol3::SaveDefaultIndexNo<Jekra_3_LMTS_106>(*this);
}
