// DorvoDevice: calibration status, display conditions (observers and
// illuminants, colour space, equation), the custom index and the usage
// counters, over the Dorvo code tables (DorvoValueMaps.h).  Each setting is
// read from the instrument (or the offline map) on every call; nothing is
// cached.
#include <algorithm>
#include <iterator>

#include "Instrument/Dorvo/DorvoDevice.h"
#include "Instrument/Dorvo/DorvoValueMaps.h"

using namespace dorvo_tables;

// -------------------------------------------------------- calibration status
void DorvoDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    ThrowInvalidArgumentIf(outCalStatus == nullptr);
    Dorvo_1_STSG_4 status;
    Perform_STSG_4(status);
    *outCalStatus = CalibrationStatusCodes().ToInterface(status.CalibrationStatus->value);
}

// ------------------------------------------------------- display conditions
// Both conditions are read, the one named replaced, and both written back
// (observers, then illuminants); a value without a code sends nothing.
void DorvoDevice::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    protocol5::SetObserverAndIlluminant<Dorvo_1_OCNS_3, Dorvo_1_OCNS_4>(*this, inNum, inObs, inIll, DisplayCodes());
}

void DorvoDevice::GetDispCondIll(int32_t* out) {
    protocol5::GetDispCondIll(*this, &DorvoDevice::Perform_OCNG_4, out, DisplayCodes());
}

// One line each: the value through its table, then the command's checked
// setter; the getter converts the field back.
#define DORVO1_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(DorvoDevice, Dorvo_1_, __VA_ARGS__)
#define DORVO1_VALUE_SETTINGS(X)                                                                   \
    X(ColorSpace, OCNS_5, SetParam0_0To4, OCNG_5, DispCondColorSpace, &ColorSpaceCodes())          \
    X(Equation,   OCNS_6, SetParam0_0To3, OCNG_6, DispCondEquation,   &EquationCodes())
DORVO1_VALUE_SETTINGS(DORVO1_DEFINE_VALUE_SETTING)
#undef DORVO1_VALUE_SETTINGS
#undef DORVO1_DEFINE_VALUE_SETTING

// ------------------------------------------------------------- custom index
// All fourteen entries are translated before CDPS_0 is built.
void DorvoDevice::SaveCustomIndex(const int32_t* list) {
    Dorvo_1_CDPS_0 command;
    lodrix_custom::FillSlots(command, CustomIndexCodes(), list);
    Perform_CDPS_0(command);
}

void DorvoDevice::LoadCustomIndex(int32_t* out) {
    Dorvo_1_CDPG_0 command;
    Perform_CDPG_0(command);
    lodrix_custom::ReadSlots(command, CustomIndexCodes(), out);
}

// ----------------------------------------------------------------- counters
namespace {
// The counter ids JekraDevice2 serves unchanged.
constexpr int kPassedOnMetrics[] = {1, 101, 103, 105, 110, 111, 112, 202, 204, 302,
                                    401, 402, 403, 404, 405, 406, 407, 408, 409, 410};
bool DorvoFunctionCodeToIndex(int code, std::uint16_t* index) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(DorvoFunctionCodeTable, code, index);
}
}  // namespace

bool DorvoPassedOnMetric(int id) {
    return std::find(std::begin(kPassedOnMetrics), std::end(kPassedOnMetrics), id) != std::end(kPassedOnMetrics);
}

// Any other id is a function: unknown -9953, negative value -9992, both
// before MTRS_7 goes out.
void DorvoDevice::SetMetrics(int inId, int inValue) {
    if (DorvoPassedOnMetric(inId)) return JekraDevice2::SetMetrics(inId, inValue);
    halvo_metrics::SetMetrics(*this, {}, DorvoFunctionCodeToIndex, inId, inValue);
}

void DorvoDevice::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (DorvoPassedOnMetric(inId)) return JekraDevice2::GetMetrics(inId, outValue);
    halvo_metrics::GetMetrics(*this, {}, DorvoFunctionCodeToIndex, inId, outValue);
}
