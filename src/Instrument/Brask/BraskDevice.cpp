// BraskDevice: device-class row, capability rows, the senders, the connect-
// time read of the camera image size, the default map, the camera-support
// answers, the wireless and camera-power reads.
#include "Instrument/Brask/BraskDevice.h"

#include <algorithm>
#include <functional>

#include "Instrument/Brask/QorCameraSupportBrask.h"
#include "Instrument/DeviceFactory.h"

namespace {

// The Brask product, whatever its ID-map version.
const DeviceClassRegistration kBraskRows{
    {"Brask", kAnyIdMapVer, MakeDevice<QorCameraSupportBrask<BraskDevice>>, CapabilityChanges::C},
};

#define BRASK_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Display illuminants: the first condition has no 0, the second has.
constexpr ValueRun kFirstIlluminantRuns[] = {{1, 25}};
constexpr ValueRun kSecondIlluminantRuns[] = {{0, 25}};
constexpr auto kFirstIlluminants = BRASK_VALUES(kFirstIlluminantRuns);
constexpr auto kSecondIlluminants = BRASK_VALUES(kSecondIlluminantRuns);

// Custom-index items, the key set of the custom-index codes in this order.
constexpr ValueRun kCustomIndexRuns[] = {{0, 22}, {24, 30}, {33, 35}, {-1, -19}, {-21, -32}, {-35, -47}};
constexpr auto kCustomIndexCodes = BRASK_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 77);

// Interface function codes: JekraDevice4's with 1116 after 1110, 1559 last.
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1030, 1030}, {1070, 1074}, {1077, 1079}, {1101, 1105}, {1110, 1110},
    {1116, 1116}, {1201, 1214}, {1216, 1216}, {1301, 1308}, {1310, 1311}, {1400, 1404}, {1406, 1406},
    {1420, 1421}, {1430, 1430}, {1500, 1502}, {1504, 1504}, {1510, 1516}, {1520, 1521}, {1530, 1530},
    {1540, 1541}, {1550, 1559},
};
constexpr auto kFunctionCodes = BRASK_VALUES(kFunctionRuns);
static_assert(kFunctionCodes.size() == 78);
#undef BRASK_VALUES

constexpr std::int32_t kSampleRange[] = {1, 5000};

// The tolerance items of the 356-field tables, in the order of their ids
// (-1 first), not of the table.
constexpr auto kToleranceItems = [] {
    auto ids = kBrask122ToleranceIds;
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
}();
static_assert(kToleranceItems.size() == 45 && kToleranceItems.back() == -57);

// The records the constructor fills after JekraDevice4's, in this order.
constexpr CapabilityRow kRows[] = {
    {CAP_MEAS_AREA, kCapValues<0, 1>},
    {CAP_ILLUMINANT_0, kFirstIlluminants},
    {CAP_ILLUMINANT_1, kSecondIlluminants},
    {CAP_EQUATION, kCapValues<0, 1, 2, 3, 4, 7, 8, 9>},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_SAMPLE, kSampleRange},
    {CAP_TOLERANCE_ITEM, kToleranceItems},
    {CAP_PARAMETRIC, kCapValues<0, 1, 2, 3>},
    {CAP_FUNCTION, kFunctionCodes},
};

// The camera-support facts of the model.
constexpr int kMaskDetectionMode = 0;   // the fitted mask is learned nowhere
constexpr int kCameraOrientation = 2;   // the frame is turned by half a turn

}  // namespace

const std::span<const CapabilityRow> kBraskCapabilityRows = kRows;
const std::span<const std::int32_t> kBraskFunctionCodes = kFunctionCodes;

BraskDevice::BraskDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : JekraDevice4(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kBraskCapabilityRows);
    SupportedToleranceItems = {kBrask122ToleranceIds, kBrask122ToleranceIds_2};
}

void BraskDevice::BuildOfflineMap() { BuildOfflineMap_BraskDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define BRASK1_DEFINE_SENDER(CODE) \
    void BraskDevice::Perform_##CODE(Brask_1_##CODE& command) { PerformUntraced(command); }
BRASK1_SENDERS(BRASK1_DEFINE_SENDER)
#undef BRASK1_DEFINE_SENDER

// ------------------------------------------------------- connect-time read
// The members change only after the whole reply has been read.
void BraskDevice::PostConnect() {
    Brask_1_CAIG_11 size;
    Perform_CAIG_11(size);
    CameraImageDataCol = size.CameraImageDataCol->value;
    CameraImageDataRow = size.CameraImageDataRow->value;
}

// ------------------------------------------------------ the class's reads
bool BraskDevice::IsWirelessEnabled() {
    std::int32_t mode = 0;
    JekraDevice4::GetWireless(&mode);
    return mode != 0;
}

bool BraskDevice::GetCameraPower() {
    Brask_1_CAIG_3 power;
    Perform_CAIG_3(power);
    return power.CameraPower->value == 1;
}

// ------------------------------------------------- camera-support answers
bool BraskDevice::IsTriggerSupported() { return true; }

void BraskDevice::ResetTriggerRequest() {
    try {
        Brask_1_COMS_4 reset;
        Perform_COMS_4(reset);
    } catch (const VeltoException&) {
        // The request stays pending at worst; the next reset clears it.
    }
}

bool BraskDevice::IsTriggerRequested() {
    Brask_1_COMG_4 request;
    PerformCommand(&request, -1);
    return request.TriggerRequest->value == 1;
}

int BraskDevice::GetMaskDetectionMode() { return kMaskDetectionMode; }
bool BraskDevice::GetDetectMask() { return false; }
void BraskDevice::GetTargetMask(int* outMask) { *outMask = -1; }
void BraskDevice::SetDetectMask(int) {}
void BraskDevice::GetEdgeScanLength(std::uint16_t*) {}
void BraskDevice::GetEdgeRunLimits(std::uint16_t*, std::uint16_t*) {}
void BraskDevice::GetEdgeInsets(std::int16_t*, std::int16_t*) {}
bool BraskDevice::IsAreaMaskSupported() { return true; }

void BraskDevice::FillAreaRadiusTable(RadiusTable& table) {
    table[0] = 60;
    table[1] = 31;
}

bool BraskDevice::IsAreaMarkerSupported() { return true; }

void BraskDevice::FillMarkerRadiusTable(RadiusTable& table) {
    table[0] = 45;
    table[1] = 17;
}

bool BraskDevice::IsCorrectionSupported() { return false; }
void BraskDevice::BeforeDisconnect() {}
bool BraskDevice::IsMotorBusy() { return false; }
int BraskDevice::GetCameraOrientation() { return kCameraOrientation; }

// A 320 x 240 frame; the 240 x 240 finder image is cut from it at 40, 0.
bool BraskDevice::GetImageGeometry(int* outRawWidth, int* outRawHeight, int* outCropX, int* outCropY, int* outWidth,
                                   int* outHeight) {
    *outRawWidth = 320;
    *outRawHeight = 240;
    *outCropX = 40;
    *outCropY = 0;
    *outWidth = 240;
    *outHeight = 240;
    return true;
}

void BraskDevice::GetExposureTimeForAdjustment(int*) {}
