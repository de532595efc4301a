// DorvoDevice: device-class row, capability rows, the senders, the default
// map and the operations the model lacks.
#include "Instrument/Dorvo/DorvoDevice.h"

#include "Instrument/Dorvo/DorvoValueMaps.h"
#include "Instrument/DeviceFactory.h"

namespace {

// Protocol version 1 of the Dorvo product.
const DeviceClassRegistration kDorvoRows{
    {"Dorvo", 1, MakeDevice<DorvoDevice>},
};

#define DORVO_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

constexpr ValueRun kIlluminant0Runs[] = {{1, 13}};
constexpr ValueRun kIlluminant1Runs[] = {{0, 13}};
constexpr auto kIlluminants0 = DORVO_VALUES(kIlluminant0Runs);
constexpr auto kIlluminants1 = DORVO_VALUES(kIlluminant1Runs);

// Interface function codes (1079 and 1206 are listed, the counters have no
// row for them).
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1070, 1071}, {1073, 1074}, {1079, 1079}, {1101, 1105}, {1201, 1214},
    {1301, 1308}, {1400, 1404}, {1406, 1406}, {1420, 1421}, {1500, 1502}, {1510, 1516}, {1520, 1521},
    {1530, 1530}, {1540, 1541}, {1550, 1558},
};
constexpr auto kFunctionCodes = DORVO_VALUES(kFunctionRuns);
static_assert(kFunctionCodes.size() == 66);
#undef DORVO_VALUES

// The tolerance items in ascending order of magnitude.
constexpr std::int32_t kToleranceItems[] = {-1,  -2,  -3,  -4,  -5,  -9,  -10, -11, -12,
                                            -13, -14, -18, -21, -22, -23, -24, -25, -41};
static_assert(std::size(kToleranceItems) == kDorvoToleranceIds.size());

// The records the constructor fills after JekraDevice2's, in this order; an
// empty list marks the record not supported.
const CapabilityRow kRows[] = {
    {CAP_SMC_ENABLE, {}},
    {CAP_SMC_THRESHOLD, {}},
    {CAP_SMC_TIMES, {}},
    {CAP_USER_CALIBRATION, {}},
    {CAP_ILLUMINANT_0, kIlluminants0},
    {CAP_ILLUMINANT_1, kIlluminants1},
    {CAP_COLOR_SPACE, kCapValues<0, 1, 3, 4, 5>},
    {CAP_EQUATION, kCapValues<0, 1, 2, 3>},
    {CAP_CUSTOM_INDEX, dorvo_tables::kCustomIndexValues},
    {CAP_SAMPLE, kCapValues<1, 1700>},
    {CAP_TOLERANCE_ITEM, kToleranceItems},
    {CAP_FUNCTION, kFunctionCodes},
};

}  // namespace

const std::span<const CapabilityRow> kDorvoCapabilityRows = kRows;

DorvoDevice::DorvoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : JekraDevice2(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kDorvoCapabilityRows);
    SupportedToleranceItems = {kDorvoToleranceIds, kDorvoToleranceIds_2};
}

void DorvoDevice::BuildOfflineMap() { BuildOfflineMap_DorvoDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define DORVO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void DorvoDevice::Perform_##CODE(Dorvo_1_##CODE& command) { PerformUntraced(command, TIMEOUT); }
DORVO1_SENDERS(DORVO1_DEFINE_SENDER)
#undef DORVO1_DEFINE_SENDER

// --------------------------------------------------- the operations it lacks
#define DORVO1_DEFINE_NOT_SUPPORTED(NAME, PARAMS) \
    void DorvoDevice::NAME PARAMS { ThrowNotSupported(); }
DORVO1_NOT_SUPPORTED(DORVO1_DEFINE_NOT_SUPPORTED)
#undef DORVO1_DEFINE_NOT_SUPPORTED
