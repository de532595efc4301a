// The Brask 122 bindings: the readers reach the same 356 fields as the item
// accessor tables, and the item and index tables hold the Brask items.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>

#include "Instrument/Brask/BraskToleranceAccessors.h"
#include "Instrument/Brask/BraskToleranceTables.h"

namespace {

// Checks the Brask 122 tables from three sides: reading a reply into tolerance maps, writing maps
// and single items into a command, and translating ids to index numbers. The reading test fills a
// reply with known values and compares the map readers with the item accessors, record by record.
// The writing test separates items that are not held, reported by a false return, from values out
// of bounds, reported by an exception.
TEST(BraskToleranceTables, ReadersAndAccessorsReachTheSameFields) {
    // The table starts at field 2, so k = 1 puts 1 into field 3 and k = 355 puts 355 into field
    // 357. Odd k are the limits, and no two of them share a value.
    Brask_1_STVG_122 reply;
    // A distinct value in every table field (enables 0/1 by position).
    for (std::size_t k = 0; k < 356; ++k)
        reply.SetCheckedScalar(2 + k, k % 2 == 0 ? static_cast<double>(k / 2 % 2) : static_cast<double>(k), -2000,
                               2000);
    ToleranceRecordMap set0, set1;
    BraskSTVG122ToToleranceMaps(set0, set1, reply);
    // Both readers fill the same two maps, and the sizes below hold only after both have run.
    BraskSTVG122ExtraToToleranceMaps(set0, set1, reply);
    EXPECT_EQ(set0.size(), 45u);
    EXPECT_EQ(set1.size(), 44u);
    EXPECT_EQ(set1.count(-21), 0u);
    std::set<std::int32_t> values;
    const ToleranceRecordMap* maps[2] = {&set0, &set1};
    for (int set = 0; set < 2; ++set)
        for (const auto& [id, record] : *maps[set]) {
            const auto* accessors = BraskSTVG122ItemAccessors().Find(set, id);
            ASSERT_NE(accessors, nullptr) << set << " " << id;
            const VeltoTolerance t = accessors->Get(reply);
            EXPECT_EQ(std::memcmp(&t, &record.tolerance, sizeof t), 0) << set << " " << id;
            values.insert(t.upper_value);
            values.insert(t.lower_value);
        }
    // 45 and 44 items make 89 records with two limits each, hence 178 different values. A limit
    // read twice in place of another would lower the count.
    EXPECT_EQ(values.size(), 178u) << "every limit field once";

    // The last item of the second set is table field 353..356.
    const VeltoTolerance last = set1.at(-57).tolerance;
    EXPECT_EQ(last.upper_value, 353);
    EXPECT_EQ(last.lower_value, 355);
}

TEST(BraskToleranceTables, WritersAndItemsCheckTheBraskBounds) {
    Brask_1_STVS_122 command;
    ToleranceRecordMap set0{{-57, ToleranceRecord{1, 1, {1, 2000, 0, 0}}}}, set1;
    ToleranceMapsToBraskSTVS122Extra(command, set0, set1);
    EXPECT_EQ(command.GetField<179>(), 2000) << "E94_special's upper value";
    // This item's range starts at 0, so -1 is refused although other items accept negative limits.
    set0[-57].tolerance.upper_value = -1;
    EXPECT_THROW(ToleranceMapsToBraskSTVS122Extra(command, set0, set1), VeltoSensorCommandArgumentException);
    // Set 1 has no -21: the answer is false, not an exception.
    EXPECT_FALSE(BraskToleranceItemToSTVS122(command, 1, -21, VeltoTolerance{}));
    EXPECT_TRUE(BraskToleranceItemToSTVS122Extra(command, 1, -53, VeltoTolerance{1, -2000, 0, 0}));
    // The lower value 0 is within range; it is the enabled lower limit that this item refuses.
    // Item -49 below takes both.
    EXPECT_THROW(BraskCheckItemOnLMTS122Extra(0, -57, VeltoTolerance{1, 10, 1, 0}),
                 VeltoSensorCommandArgumentException)
        << "upper only";
    EXPECT_TRUE(BraskCheckItemOnLMTS122Extra(0, -49, VeltoTolerance{1, 10, 1, 5}));
}

TEST(BraskToleranceTables, IndexNumbersAreTheNegatedIds) {
    const SelectedItemTable& table = BraskToleranceIndexNoTable();
    std::size_t pairs = 0;
    for (std::int32_t id = 0; id >= -60; --id) {
        std::int16_t index = -1;
        const bool known = table.FindCode(id, &index);
        // The listed ids add up to 1 + 19 + 6 + 1 + 6 + 13 = 46, the count of pairs expected
        // below.
        const bool listed = id == 0 || (id >= -19) || (id <= -21 && id >= -26) || id == -30 ||
                            (id <= -37 && id >= -42) || (id <= -45 && id >= -57);
        EXPECT_EQ(known, listed) << id;
        if (known) {
            EXPECT_EQ(index, -id);
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 46u);
    std::int32_t id = 1;
    // 20 falls into the gap between ids -19 and -21, and 58 lies just past the last id, -57.
    EXPECT_FALSE(table.FindValue(20, &id));
    EXPECT_FALSE(table.FindValue(58, &id));
    ASSERT_TRUE(table.FindValue(57, &id));
    EXPECT_EQ(id, -57);
}

}  // namespace
