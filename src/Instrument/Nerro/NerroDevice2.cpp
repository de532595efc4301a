// NerroDevice2: device-class row, capability rows, tolerance-item views, the
// colour-index table, the senders, the UV setting and the default map.
#include "Instrument/Nerro/NerroDevice2.h"

#include "Base/KeptForever.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"

namespace {

// Protocol version 2 of the Nerro product.
const DeviceClassRegistration kNerro2Rows{
    {"Nerro", 2, MakeDevice<NerroDevice2>},
};

using CustomRow = nerro_tables::CustomMap::Row;

// 0..29 and -1..-34 as the same code; 31 and 32 as 30 and 31; 30 has none.
constexpr std::size_t kCustomIndexCount = 66;
constexpr auto kCustomIndexRows = [] {
    std::array<CustomRow, kCustomIndexCount> rows{};
    std::size_t i = 0;
    for (std::int32_t v = 0; v <= 29; ++v) rows[i++] = {v, static_cast<std::int16_t>(v)};
    rows[i++] = {31, 30};
    rows[i++] = {32, 31};
    for (std::int32_t v = -1; v >= -34; --v) rows[i++] = {v, static_cast<std::int16_t>(v)};
    return rows;
}();
// The interface column of the table, in row order.
constexpr auto kCustomIndexCodes = [] {
    std::array<std::int32_t, kCustomIndexCount> codes{};
    for (std::size_t i = 0; i < kCustomIndexCount; ++i) codes[i] = kCustomIndexRows[i].value;
    return codes;
}();

// Tolerance items of condition set 0 and set 1 (set 1 has no -20, -21);
// -43 and -44 are the whiteness and tint items.
constexpr std::int32_t kToleranceSet0[] = {-1,  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,  -10, -11, -12,
                                           -13, -14, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24,
                                           -25, -26, -30, -37, -38, -39, -40, -41, -42, -43, -44};
constexpr std::int32_t kToleranceSet1[] = {-1,  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,  -10, -11,
                                           -12, -13, -14, -15, -16, -17, -18, -19, -22, -23, -24,
                                           -25, -26, -30, -37, -38, -39, -40, -41, -42, -43, -44};
static_assert(std::size(kToleranceSet0) == 35 && std::size(kToleranceSet1) == 33);

// The records the constructor fills after NerroDevice's, in this order.
constexpr CapabilityRow kRows[] = {
    {CAP_UV_ADJUST_COND, kCapValues<0, 1, 3, 4, 5>},
    {CAP_UV, kCapValues<0, 1, 9>},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_TOLERANCE_ITEM, kToleranceSet0},
};

}  // namespace

const std::span<const CapabilityRow> kNerro2CapabilityRows = kRows;
const std::span<const std::int32_t> kNerro2ToleranceItemsSet0 = kToleranceSet0;
const std::span<const std::int32_t> kNerro2ToleranceItemsSet1 = kToleranceSet1;

const nerro_tables::CustomMap& Nerro2CustomIndexTable() {
    static const auto& table =
        KeptForever(nerro_tables::CustomMap(std::vector<CustomRow>(kCustomIndexRows.begin(), kCustomIndexRows.end())));
    return table;
}

NerroDevice2::NerroDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kNerro2CapabilityRows);
    SupportedToleranceItems = {kNerro2ToleranceItemsSet0, kNerro2ToleranceItemsSet1};
}

void NerroDevice2::BuildOfflineMap() { BuildOfflineMap_NerroDevice2(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
NERRO2_SENDERS(NERRO2_DEFINE_SENDER)

// --------------------------------------------------------------- UV setting
#define NERRO2_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(NerroDevice2, Nerro_2_, __VA_ARGS__)
#define NERRO2_VALUE_SETTINGS(X) \
    X(Uv, MCNS_19, SetParam0_0To2, MCNG_19, MeasCondUV, &UvSettingTable())
NERRO2_VALUE_SETTINGS(NERRO2_DEFINE_VALUE_SETTING)
#undef NERRO2_VALUE_SETTINGS
#undef NERRO2_DEFINE_VALUE_SETTING
