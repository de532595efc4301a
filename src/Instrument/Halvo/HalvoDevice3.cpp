// HalvoDevice3: capabilities, device-class row, senders, function usage
// metrics and the version-3 default map.
#include "Instrument/Halvo/HalvoDevice3.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"

namespace {

// Protocol version 3 of the Halvo product.
const DeviceClassRegistration kHalvo3Rows{
    {"Halvo", 3, MakeDevice<HalvoDevice3>},
};

}  // namespace

HalvoDevice3::HalvoDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : HalvoDevice2(instrumentNo, info, std::move(link)) {
    CapabilityList* cap = Capabilities;
    SetCapabilityList(&cap[CAP_SMC_ENABLE], 0, 1);
    SetCapabilityList(&cap[CAP_SMC_TIMES], 3, 10);
    SetCapabilityList(&cap[CAP_TARGET], 1, 2600);
    SetCapabilityList(&cap[CAP_AUTO_TARGET], 0, 1);
    SetCapabilityList(&cap[CAP_AUTO_TARGET_THRESHOLD], 1, 999);
    SetCapabilityList(&cap[CAP_INSTRUMENT_MODE], 0, 1);
    SetCapabilityList(&cap[CAP_SCREEN_DIRECTION], 0, 1);
    SetCapabilityList(&cap[CAP_ZERO_CALIBRATION_SKIP], 0, 1);
    // The codes of the function table and 1079 and 1206, which it lacks.
    SetCapabilityList(&cap[CAP_FUNCTION],
                      {1000, 1010, 1020, 1030, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078,
                       1079, 1102, 1103, 1104, 1105, 1110, 1201, 1202, 1203, 1204, 1205, 1206, 1207,
                       1208, 1209, 1210, 1211, 1212, 1213, 1214, 1216, 1301, 1302, 1303, 1304, 1305,
                       1306, 1307, 1308, 1310, 1311, 1400, 1401, 1402, 1403, 1404, 1406, 1420, 1421,
                       1430, 1500, 1501, 1502, 1504, 1510, 1511, 1512, 1513, 1514, 1515, 1516, 1520,
                       1521, 1530, 1540, 1541, 1550, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558});
}

void HalvoDevice3::BuildOfflineMap() { BuildOfflineMap_HalvoDevice3(Simulator, OfflineMap); }

// ----------------------------------------------------------------- senders
#define HALVO3_DEFINE_SENDER(CODE, TIMEOUT) \
    void HalvoDevice3::Perform_##CODE(Halvo_3_##CODE& command) { PerformUntraced(command, TIMEOUT); }
HALVO3_SENDERS(HALVO3_DEFINE_SENDER)
#undef HALVO3_DEFINE_SENDER

// ------------------------------------------------------------------ metrics
// The counter ids keep the protocol-2 group senders (and their traces);
// every other id is a function code, translated by the virtual lookup and
// sent with the untraced MTRG_7 / MTRS_7 of this class.
namespace {
auto FunctionLookupOf(HalvoDevice3& device) {
    return [&device](int code, std::uint16_t* number) { return device.ConvertFunctionCodeToFuncId(code, number); };
}
}  // namespace

void HalvoDevice3::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, FunctionLookupOf(*this), inId, inValue);
}

void HalvoDevice3::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, FunctionLookupOf(*this), inId, outValue);
}

bool HalvoDevice3::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(halvo_metrics::kHalvo3MetricFunctions, inCode, outFuncId);
}
