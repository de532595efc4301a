// NerroDevice: device-class row, capability rows, tolerance-item views, the
// warning test, the default map and the default-info sequences.
#include "Instrument/Nerro/NerroDevice.h"

#include <array>
#include <algorithm>

#include "Instrument/DeviceFactory.h"

namespace {

// Protocol version 1 of the Nerro product.
const DeviceClassRegistration kNerroRows{
    {"Nerro", 1, MakeDevice<NerroDevice>},
};

#define NERRO_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Tolerance items of condition set 0 and set 1 (set 1 has no -20, -21).
constexpr ValueRun kToleranceSet0Runs[] = {{-1, -26}, {-30, -30}, {-37, -42}};
constexpr ValueRun kToleranceSet1Runs[] = {{-1, -19}, {-22, -26}, {-30, -30}, {-37, -42}};
constexpr auto kToleranceSet0 = NERRO_VALUES(kToleranceSet0Runs);
constexpr auto kToleranceSet1 = NERRO_VALUES(kToleranceSet1Runs);
static_assert(kToleranceSet0.size() == 33 && kToleranceSet1.size() == 31);

// Custom-index items: 0 to 29, then -1 to -32.
constexpr ValueRun kCustomIndexRuns[] = {{0, 29}, {-1, -32}};
constexpr auto kCustomIndexCodes = NERRO_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 62);

// Interface function codes.
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1020, 1020}, {1030, 1030}, {1070, 1079}, {1101, 1106}, {1110, 1110},
    {1201, 1212}, {1301, 1308}, {1400, 1404}, {1406, 1406}, {1420, 1421}, {1430, 1430}, {1500, 1502},
    {1510, 1516}, {1520, 1521}, {1530, 1530}, {1540, 1541}, {1550, 1558},
};
constexpr auto kFunctionCodes = NERRO_VALUES(kFunctionRuns);
static_assert(kFunctionCodes.size() == 74);
#undef NERRO_VALUES

constexpr std::int32_t kOffOn[] = {0, 1};
constexpr std::int32_t kMeasModes[] = {0, 1, 2, 3};
constexpr std::int32_t kSpecularComponents[] = {0, 1, 2};
constexpr std::int32_t kSmcTimes[] = {3, 10};    // minimum, maximum
constexpr std::int32_t kSamples[] = {1, 5100};   // minimum, maximum
constexpr std::int32_t kTargets[] = {1, 1000};   // minimum, maximum

// The records the constructor fills, in this order.
constexpr CapabilityRow kRows[] = {
    {CAP_MEAS_MODE, kMeasModes},
    {CAP_SPECULAR_COMPONENT, kSpecularComponents},
    {CAP_UV, kOffOn},
    {CAP_SMC_ENABLE, kOffOn},
    {CAP_SMC_TIMES, kSmcTimes},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_SAMPLE, kSamples},
    {CAP_TARGET, kTargets},
    {CAP_TOLERANCE_ITEM, kToleranceSet0},
    {CAP_INSTRUMENT_MODE, kOffOn},
    {CAP_SCREEN_DIRECTION, kOffOn},
    {CAP_ZERO_CALIBRATION_SKIP, kOffOn},
    {CAP_FUNCTION, kFunctionCodes},
};

}  // namespace

const std::span<const CapabilityRow> kNerroCapabilityRows = kRows;
const std::span<const std::int32_t> kNerroToleranceItemsSet0 = kToleranceSet0;
const std::span<const std::int32_t> kNerroToleranceItemsSet1 = kToleranceSet1;

NerroDevice::NerroDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : HalvoDevice2(instrumentNo, info, std::move(link)),
      SupportedToleranceItems{kNerroToleranceItemsSet0, kNerroToleranceItemsSet1} {
    MarkUnsupported(Capabilities[CAP_UV_ADJUST_COND]);
    ApplyCapabilityRows(kNerroCapabilityRows);
}

bool NerroDevice::IsToleranceItemSupported(std::int32_t id, std::int32_t conditionSet) const {
    if (conditionSet != 0 && conditionSet != 1) return false;
    const std::span<const std::int32_t> view = SupportedToleranceItems[static_cast<std::size_t>(conditionSet)];
    return std::find(view.begin(), view.end(), id) != view.end();
}

// The measurement start and the measurement poll never report a warning.
bool NerroDevice::HasWarning(bool measuring) { return !measuring && VeltoDevice::HasWarning(measuring); }

void NerroDevice::BuildOfflineMap() { BuildOfflineMap_NerroDevice(Simulator, OfflineMap); }

// Both through the virtual table; an exception from the first ends the
// sequence.
void NerroDevice::LoadDefaultInfo() {
    LoadDefaultParametricEx();
    LoadDefaultToleranceEx();
}

void NerroDevice::SaveDefaultInfo() {
    CheckDefaultInfoSave();  // every check before the first command
    SaveDefaultParametricEx();
    SaveDefaultToleranceEx();
}
