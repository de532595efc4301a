// JekraDevice: device-class row, capability rows, the senders, the
// instrument information, the default map and the settings the model lacks.
#include "Instrument/Jekra/JekraDevice.h"

#include "Instrument/Connection/DeviceConnection.h"
#include "Instrument/DeviceFactory.h"

namespace {

// Protocol version 1 of the Jekra product.
const DeviceClassRegistration kJekraRows{
    {"Jekra", 1, MakeDevice<JekraDevice>},
};

#define JEKRA_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)

// Custom-index items: 0 to 22, 24 to 30, -1 to -19, -21 to -32 (23 and -20
// have no instrument code).
constexpr ValueRun kCustomIndexRuns[] = {{0, 22}, {24, 30}, {-1, -19}, {-21, -32}};
constexpr auto kCustomIndexCodes = JEKRA_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 61);

// Interface function codes (1079 and 1206 are listed, the counters have no
// row for them).
constexpr ValueRun kFunctionRuns[] = {
    {1000, 1000}, {1010, 1010}, {1030, 1030}, {1070, 1074}, {1077, 1079}, {1101, 1105}, {1110, 1110},
    {1201, 1212}, {1301, 1308}, {1400, 1404}, {1406, 1406}, {1420, 1421}, {1430, 1430}, {1500, 1502},
    {1510, 1516}, {1520, 1521}, {1530, 1530}, {1540, 1541}, {1550, 1558},
};
constexpr auto kFunctionCodes = JEKRA_VALUES(kFunctionRuns);
static_assert(kFunctionCodes.size() == 70);
#undef JEKRA_VALUES

constexpr std::int32_t kMeasModes[] = {1, 3};

// The records the constructor fills after LodrixDevice's, in this order; an
// empty list marks the record not supported.
constexpr CapabilityRow kRows[] = {
    {CAP_UV_ADJUST_COND, {}},
    {CAP_MEAS_AREA, {}},
    {CAP_MEAS_MODE, kMeasModes},
    {CAP_UV, {}},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_FUNCTION, kFunctionCodes},
};

}  // namespace

const std::span<const CapabilityRow> kJekraCapabilityRows = kRows;

JekraDevice::JekraDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : LodrixDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kJekraCapabilityRows);
}

void JekraDevice::BuildOfflineMap() { BuildOfflineMap_JekraDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define JEKRA1_DEFINE_SENDER(CODE) \
    void JekraDevice::Perform_##CODE(Jekra_1_##CODE& command) { Perform(command); }
JEKRA1_SENDERS(JEKRA1_DEFINE_SENDER)
#undef JEKRA1_DEFINE_SENDER

// ---------------------------------------------------- instrument information
// INIG_0, INIG_4, GEOG_1 in this order; the record is written only after all
// three have been answered.
void JekraDevice::GetInstrumentInfo(VeltoInstrumentInfo* outInfo) {
    ReadInstrumentInfo<Jekra_1_INIG_0, Jekra_1_INIG_4, Jekra_1_GEOG_1>(outInfo, SendEach());
}
