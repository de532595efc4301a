// PavorDevice: device-class rows, code tables, capability rows, the
// senders and the default map.
#include "Instrument/Pavor/PavorDevice.h"

#include <array>
#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Pavor/QorCameraSupportPavor.h"

namespace {

// Protocol version 1 of the Pavor product, inside the camera support.
const DeviceClassRegistration kPavorRows{
    {"Pavor", 1, MakeDevice<QorCameraSupportDevice<PavorDevice>>},
};

using Row = halvo_codes::CodeTable::Row;
constexpr Row kAreaRows[] = {{0, 1}, {2, 0}};
constexpr Row kUvRows[] = {{0, 0}, {7, 3}, {8, 4}, {15, 5}, {16, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}};

constexpr std::int32_t kUvSettings[] = {0, 7, 8, 15, 16, 9, 10, 11, 12};
constexpr std::int32_t kFunctionCodes[] = {1000, 1010, 1030, 1070, 1071, 1072, 1073,
                                           1074, 1077, 1078, 1102, 1106, 1551};

constexpr CapabilityRow kRows[] = {
    {CAP_UV_ADJUST_COND, kCapValues<0, 1, 2, 3, 4, 5>},
    {CAP_MEAS_AREA, kCapValues<0, 2>},
    {CAP_SPECULAR_COMPONENT, {}},
    {CAP_UV, kUvSettings},
    {CAP_FUNCTION, kFunctionCodes},
};

template <std::size_t N>
halvo_codes::CodeTable TableOf(const Row (&rows)[N]) {
    return halvo_codes::CodeTable(std::vector<Row>(std::begin(rows), std::end(rows)));
}

}  // namespace

const std::span<const CapabilityRow> kPavorCapabilityRows = kRows;

const halvo_codes::CodeTable& PavorAreaTable() {
    static const auto& table = KeptForever(TableOf(kAreaRows));
    return table;
}
const halvo_codes::CodeTable& PavorUvTable() {
    static const auto& table = KeptForever(TableOf(kUvRows));
    return table;
}
const ValueMap<std::int32_t, std::uint16_t>& PavorLampCheckAreaCodeMap() {
    static const auto& map = KeptForever(ValueMap<std::int32_t, std::uint16_t>{{0, 1}, {2, 0}});
    return map;
}

PavorDevice::PavorDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : QuibraDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kPavorCapabilityRows);
}

void PavorDevice::BuildOfflineMap() { BuildOfflineMap_PavorDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define PAVOR1_DEFINE_SENDER(CODE, TIMEOUT) \
    void PavorDevice::Perform_##CODE(Pavor_1_##CODE& command) { PerformUntraced(command, TIMEOUT); }
PAVOR1_SENDERS(PAVOR1_DEFINE_SENDER)
#undef PAVOR1_DEFINE_SENDER
