// DorvoDevice2: device-class row, capability rows, the function table, the
// senders, the settings, the counters, the white-calibration traceability
// and the default map.
#include "Instrument/Dorvo/DorvoDevice2.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Dorvo/DorvoValueMaps.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/Records/UserEquationName.h"

namespace {

// Protocol version 2 of the Dorvo product.
const DeviceClassRegistration kDorvo2Rows{
    {"Dorvo", 2, MakeDevice<DorvoDevice2>},
};

// Interface function codes: DorvoDevice's and 1216, 1310, 1311, 1504 (1079
// and 1206 are listed, the function table has no row for them).
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1070, 1071}, {1073, 1074}, {1079, 1079}, {1101, 1105}, {1201, 1214},
    {1216, 1216}, {1301, 1308}, {1310, 1311}, {1400, 1404}, {1406, 1406}, {1420, 1421}, {1500, 1502},
    {1504, 1504}, {1510, 1516}, {1520, 1521}, {1530, 1530}, {1540, 1541}, {1550, 1558},
};
constexpr auto kFunctionCodes = ExpandValueRuns<ValueRunCount(kFunctionRuns)>(kFunctionRuns);
static_assert(kFunctionCodes.size() == 70 && kFunctionCodes.back() == 1558);

constexpr std::int32_t kAutoTargetThreshold[] = {1, 999};  // hundredths: minimum, maximum

// The records the constructor fills after DorvoDevice's, in this order.
constexpr CapabilityRow kRows[] = {
    {CAP_AUTO_TARGET, kCapValues<0, 1>},
    {CAP_AUTO_TARGET_THRESHOLD, kAutoTargetThreshold},
    {CAP_FUNCTION, kFunctionCodes},
};

// The functions protocol 2 adds to the Dorvo function table, searched after
// its 64 rows.
using halvo_metrics::FunctionRow;
constexpr FunctionRow kDorvo2AddedFunctions[] = {
    {1310, 71}, {1311, 73}, {1504, 75}, {1216, 76},
};

}  // namespace

const std::span<const CapabilityRow> kDorvo2CapabilityRows = kRows;

DorvoDevice2::DorvoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : DorvoDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kDorvo2CapabilityRows);
}

void DorvoDevice2::BuildOfflineMap() { BuildOfflineMap_DorvoDevice2(Simulator, OfflineMap); }

bool DorvoDevice2::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(DorvoFunctionCodeTable, inCode, outFuncId) ||
           halvo_metrics::ConvertFunctionCodeToFuncNum(kDorvo2AddedFunctions, inCode, outFuncId);
}

// ------------------------------------------------------------------ senders
#define DORVO2_DEFINE_SENDER(CODE, TIMEOUT) \
    void DorvoDevice2::Perform_##CODE(Dorvo_2_##CODE& command) { PerformUntraced(command, TIMEOUT); }
DORVO2_SENDERS(DORVO2_DEFINE_SENDER)
#undef DORVO2_DEFINE_SENDER

// --------------------------------------------------------- user equations
// Both names are checked before the formula and class texts go out
// (UIXS_0), then the names follow (UIXS_1).
void DorvoDevice2::SetUserEquation(int inNum, const VeltoUserEquation* inEquation) {
    user_equation_name::Set(
        *this, inNum, inEquation,
        [this](int num, const VeltoUserEquation* in) { HalvoDevice::SetUserEquation(num, in); },
        &DorvoDevice2::Perform_UIXS_1);
}

void DorvoDevice2::GetUserEquation(int inNum, VeltoUserEquation* outEquation) {
    user_equation_name::Get(
        *this, inNum, outEquation, [this](int num, VeltoUserEquation* out) { HalvoDevice::GetUserEquation(num, out); },
        &DorvoDevice2::Perform_UIXG_1);
}

// ------------------------------------------------------- automatic target
void DorvoDevice2::SetAutoTarget(int32_t inAuto, float inThreshold) {
    SendAutoTarget(*this, &DorvoDevice2::Perform_OCNS_14, &DorvoDevice2::Perform_OCNS_15, inAuto, inThreshold);
}

void DorvoDevice2::GetAutoTarget(int32_t* outAuto, float* outThreshold) {
    ReadAutoTarget(*this, &DorvoDevice2::Perform_OCNG_14, &DorvoDevice2::Perform_OCNG_15, outAuto, outThreshold);
}

// ------------------------------------------------------------------ metrics
// An unknown id is -9953 and a negative value -9992, both before MTRS_7
// goes out.
void DorvoDevice2::SetMetrics(int inId, int inValue) {
    if (DorvoPassedOnMetric(inId)) return JekraDevice2::SetMetrics(inId, inValue);
    halvo_metrics::SetMetrics(
        *this, {}, [this](int code, std::uint16_t* id) { return ConvertFunctionCodeToFuncId(code, id); }, inId,
        inValue);
}

void DorvoDevice2::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (DorvoPassedOnMetric(inId)) return JekraDevice2::GetMetrics(inId, outValue);
    halvo_metrics::GetMetrics(
        *this, {}, [this](int code, std::uint16_t* id) { return ConvertFunctionCodeToFuncId(code, id); }, inId,
        outValue);
}

// ------------------------------------------------------------- traceability
namespace {
// clang-format off
// Table read / write, property read / write, check type 0 / 1.
VELTO_TRACEABILITY_KIND(DorvoDevice2, WhiteCal, Dorvo_2_CDTG_10, Dorvo_2_CDTS_10, Dorvo_2_CDTG_13, Dorvo_2_CDTS_13, Dorvo_2_CDTS_14, Dorvo_2_CDTS_15)
// clang-format on
}  // namespace

// The model has no gloss and no user-calibration tables: a measurement's
// gloss table is not looked at, one of the user calibration names none.
VELTO_TRACEABILITY_BINDING(DorvoDevice2, kDorvoDeviceUnit, static constexpr bool kGlossTables = false;
                           static constexpr bool kUserCalTables = false;)

void DorvoDevice2::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    traceability::GetForMeasurement<Traceability, Dorvo_2_MSCG_15>(*this, outTraceability);
}

VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, DorvoDevice2, WhiteCal)
