// LodrixDevice: device-class row, capability rows, tolerance-item views, the
// senders, the default map and the gloss operations the model lacks.
#include "Instrument/Lodrix/LodrixDevice.h"

#include <array>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Protocol version 1 of the Lodrix product.
const DeviceClassRegistration kLodrixRows{
    {"Lodrix", 1, MakeDevice<LodrixDevice>},
};

#define LODRIX_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Custom-index items: 0 to 22, 24 to 30, -1 to -19, -21 to -32 (23 and -20
// have no instrument code).
constexpr ValueRun kCustomIndexRuns[] = {{0, 22}, {24, 30}, {-1, -19}, {-21, -32}};
constexpr auto kCustomIndexCodes = LODRIX_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 61);

// Tolerance items of the capability list (-20 is absent).
constexpr ValueRun kToleranceRuns[] = {{-1, -19}, {-21, -26}, {-30, -30}, {-37, -42}};
constexpr auto kToleranceCodes = LODRIX_VALUES(kToleranceRuns);
static_assert(kToleranceCodes.size() == 32);

// Interface function codes.
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1030, 1030}, {1070, 1074}, {1077, 1079}, {1101, 1106}, {1110, 1110},
    {1201, 1212}, {1301, 1308}, {1400, 1404}, {1406, 1406}, {1420, 1421}, {1430, 1430}, {1500, 1502},
    {1510, 1516}, {1520, 1521}, {1530, 1530}, {1540, 1541}, {1550, 1558},
};
constexpr auto kFunctionCodes = LODRIX_VALUES(kFunctionRuns);
static_assert(kFunctionCodes.size() == 71);
#undef LODRIX_VALUES

constexpr std::int32_t kMeasModes[] = {1, 3};

// The records the constructor fills after NerroDevice's, in this order; an
// empty list marks the record not supported.
constexpr CapabilityRow kRows[] = {
    {CAP_UV_ADJUST_COND, {}},
    {CAP_MEAS_MODE, kMeasModes},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_TOLERANCE_ITEM, kToleranceCodes},
    {CAP_FUNCTION, kFunctionCodes},
};

// The tolerance items of the two condition sets: the 102 items without GU
// (set 1 without MI).
constexpr auto& kToleranceSet0 = kToleranceIdsWithoutGU;
constexpr auto& kToleranceSet1 = kToleranceIdsWithoutGU_2;
static_assert(kToleranceSet0.size() == 32 && kToleranceSet1.size() == 31);

}  // namespace

const std::span<const CapabilityRow> kLodrixCapabilityRows = kRows;
const std::span<const std::int32_t> kLodrixToleranceItemsSet0 = kToleranceSet0;
const std::span<const std::int32_t> kLodrixToleranceItemsSet1 = kToleranceSet1;

LodrixDevice::LodrixDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kLodrixCapabilityRows);
    SupportedToleranceItems = {kLodrixToleranceItemsSet0, kLodrixToleranceItemsSet1};
}

void LodrixDevice::BuildOfflineMap() { BuildOfflineMap_LodrixDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define LODRIX1_DEFINE_SENDER(CODE, TIMEOUT) \
    void LodrixDevice::Perform_##CODE(Lodrix_1_##CODE& command) { Perform(command, TIMEOUT); }
LODRIX1_SENDERS(LODRIX1_DEFINE_SENDER)
#undef LODRIX1_DEFINE_SENDER
