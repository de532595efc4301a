// QuibraDevice: device-class row, area tables, capability rows, the
// senders and the default map.
#include "Instrument/Quibra/QuibraDevice.h"

#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Quibra/QorCameraSupportQuibra.h"

namespace {

// Protocol version 1 of the Quibra product, inside its camera support.
const DeviceClassRegistration kQuibraRows{
    {"Quibra", 1, MakeDevice<QorCameraSupportDevice<QuibraDevice>>},
};

using Row = halvo_codes::CodeTable::Row;
constexpr Row kAreaRows[] = {{0, 1}, {1, 2}, {2, 0}};

constexpr std::int32_t kFunctionCodes[] = {1000, 1010, 1030, 1070, 1071, 1072, 1073,
                                           1074, 1077, 1078, 1100, 1101, 1102, 1551};

constexpr CapabilityRow kRows[] = {
    {CAP_MEAS_AREA, kCapValues<0, 1, 2, 10>},
    {CAP_FUNCTION, kFunctionCodes},
    // not supported
    {CAP_UV_ADJUST_COND, {}},
    {CAP_MEAS_TYPE, {}},
    {CAP_MEAS_MODE, {}},
    {CAP_UV, {}},
};

}  // namespace

const std::span<const CapabilityRow> kQuibraCapabilityRows = kRows;

const halvo_codes::CodeTable& QuibraAreaTable() {
    static const auto& table =
        KeptForever(halvo_codes::CodeTable(std::vector<Row>(std::begin(kAreaRows), std::end(kAreaRows))));
    return table;
}

// Built when the library loads.
namespace {
const ValueMap<std::int32_t, std::uint16_t> kLampCheckAreaCodes{{0, 1}, {1, 2}, {2, 0}};
}  // namespace
const ValueMap<std::int32_t, std::uint16_t>& LampCheckAreaCodeMap() { return kLampCheckAreaCodes; }

QuibraDevice::QuibraDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : RilkoDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kQuibraCapabilityRows);
}

void QuibraDevice::BuildOfflineMap() { BuildOfflineMap_QuibraDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define QUIBRA1_DEFINE_SENDER(CODE, TIMEOUT) \
    void QuibraDevice::Perform_##CODE(Quibra_1_##CODE& command) { PerformUntraced(command, TIMEOUT); }
QUIBRA1_SENDERS(QUIBRA1_DEFINE_SENDER)
#undef QUIBRA1_DEFINE_SENDER
