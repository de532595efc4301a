// LodrixDevice2: device-class row, capability rows, tolerance-item views,
// the senders, the UV setting and the default map.
#include "Instrument/Lodrix/LodrixDevice2.h"

#include <array>

#include "Instrument/DeviceFactory.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Protocol version 2 of the Lodrix product.
const DeviceClassRegistration kLodrix2Rows{
    {"Lodrix", 2, MakeDevice<LodrixDevice2>},
};

#define LODRIX2_VALUES(RUNS) ExpandValueRuns<ValueRunCount(RUNS)>(RUNS)
// Custom-index items: 0 to 22, 24 to 32, -1 to -19, -21 to -34.
constexpr ValueRun kCustomIndexRuns[] = {{0, 22}, {24, 32}, {-1, -19}, {-21, -34}};
constexpr auto kCustomIndexCodes = LODRIX2_VALUES(kCustomIndexRuns);
static_assert(kCustomIndexCodes.size() == 65);
// Tolerance items of the capability list: version 1's with -43 and -44.
constexpr ValueRun kToleranceRuns[] = {{-1, -19}, {-21, -26}, {-30, -30}, {-37, -44}};
constexpr auto kToleranceCodes = LODRIX2_VALUES(kToleranceRuns);
static_assert(kToleranceCodes.size() == 34);
#undef LODRIX2_VALUES

// The records the constructor fills after LodrixDevice's, in this order.
constexpr CapabilityRow kRows[] = {
    {CAP_UV_ADJUST_COND, kCapValues<0, 1, 3, 4, 5>},
    {CAP_UV, kCapValues<0, 1, 9>},
    {CAP_CUSTOM_INDEX, kCustomIndexCodes},
    {CAP_TOLERANCE_ITEM, kToleranceCodes},
};

// The tolerance items of the two condition sets: version 1's, then the
// whiteness and tint items.
constexpr auto kToleranceSet0 = [] {
    std::array<std::int32_t, kToleranceIdsWithoutGU.size() + kTolerance112ItemIds.size()> ids{};
    std::size_t i = 0;
    for (std::int32_t id : kToleranceIdsWithoutGU) ids[i++] = id;
    for (std::int32_t id : kTolerance112ItemIds) ids[i++] = id;
    return ids;
}();
constexpr auto kToleranceSet1 = [] {
    std::array<std::int32_t, kToleranceIdsWithoutGU_2.size() + kTolerance112ItemIds.size()> ids{};
    std::size_t i = 0;
    for (std::int32_t id : kToleranceIdsWithoutGU_2) ids[i++] = id;
    for (std::int32_t id : kTolerance112ItemIds) ids[i++] = id;
    return ids;
}();
static_assert(kToleranceSet0.size() == 34 && kToleranceSet1.size() == 33);

}  // namespace

const std::span<const CapabilityRow> kLodrix2CapabilityRows = kRows;
const std::span<const std::int32_t> kLodrix2ToleranceItemsSet0 = kToleranceSet0;
const std::span<const std::int32_t> kLodrix2ToleranceItemsSet1 = kToleranceSet1;

LodrixDevice2::LodrixDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : LodrixDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kLodrix2CapabilityRows);
    SupportedToleranceItems = {kLodrix2ToleranceItemsSet0, kLodrix2ToleranceItemsSet1};
}

void LodrixDevice2::BuildOfflineMap() { BuildOfflineMap_LodrixDevice2(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
LODRIX2_SENDERS(LODRIX2_DEFINE_SENDER)

// --------------------------------------------------------------- UV setting
// 0, 1 and 9 travel as 0, 1 and 2 (-9953 for any other before anything is
// sent, -9952 for a reply code without a setting).
void LodrixDevice2::SetUv(int32_t inUv) {
    Lodrix_2_MCNS_19 uv;
    uv.SetParam0_0To2(UvSettingTable().ToInstrument(inUv));
    Perform_MCNS_19(uv);
}

void LodrixDevice2::GetUv(int32_t* outUv) {
    ThrowInvalidArgumentIf(outUv == nullptr);
    Lodrix_2_MCNG_19 uv;
    Perform_MCNG_19(uv);
    *outUv = UvSettingTable().ToInterface(uv.MeasCondUV->value);
}
