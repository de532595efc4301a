// The responders of the protocol-2 default and target tolerance tables
// (LMTG_102, STVG_200) over a bare map: the key suffix of the light type
// and angle, the enable and limit checks, the stop at the first refused
// value, and a table written by the target-table writer read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "VeltoSDK.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

constexpr std::size_t kOrderL = 0, kOrderE = 5, kOrderFF = 12;

// The four limits of item `order` of `set` in a default (2 leading fields)
// or target (3) table, widened as the item's value type says.
VeltoTolerance Limits(const InstrumentCommand& c, std::size_t leading, int set, std::size_t order) {
    const std::size_t first = ToleranceGroupIndex(leading, kWexo2ToleranceItemCount, set, order);
    if (kWexo2ToleranceItems[order].lower < 0) {
        const auto g = ToleranceGroupAt<std::int32_t, std::int16_t>(c, first);
        return {g.upperEnable.value, g.upperValue.value, g.lowerEnable.value, g.lowerValue.value};
    }
    const auto g = ToleranceGroupAt<std::int32_t, std::uint16_t>(c, first);
    return {g.upperEnable.value, g.upperValue.value, g.lowerEnable.value, g.lowerValue.value};
}

bool Same(const VeltoTolerance& a, const VeltoTolerance& b) {
    return a.upper_enable == b.upper_enable && a.upper_value == b.upper_value && a.lower_enable == b.lower_enable &&
           a.lower_value == b.lower_value;
}

Wexo_2_LMTG_102 DefaultTable(std::int32_t light, std::int32_t angle) {
    Wexo_2_LMTG_102 c;
    c.LightTypeFull->value = light;
    c.DataType->value = angle;
    return c;
}

TEST(Wexo2OfflineToleranceTables, DefaultTableReadsOnlyItsOwnPair) {
    OfflineMap map;
    map["LMT_102_UpperValueL1-4"] = "5";
    map["LMT_102_UpperEnableL14"] = "1";
    map["LMT_102_LowerValueL14-"] = "7";
    map["LMT_102_UpperValueL_21-4"] = "-9";
    map["LMT_102_UpperValueE1-5"] = "3";
    const OfflineMap before = map;
    Wexo_2_LMTG_102 c = DefaultTable(1, 4);
    Offline_LMTG_102_Wexo2(map, c);
    EXPECT_TRUE(Same(Limits(c, 2, 0, kOrderL), (VeltoTolerance{0, 5, 0, 0})));
    EXPECT_TRUE(Same(Limits(c, 2, 1, kOrderL), (VeltoTolerance{0, -9, 0, 0})));
    EXPECT_TRUE(Same(Limits(c, 2, 0, kOrderE), (VeltoTolerance{0, 0, 0, 0})));
    EXPECT_EQ(map, before);  // read only, nothing inserted
}

TEST(Wexo2OfflineToleranceTables, ValuesAreCheckedByField) {
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
    };
    const Case cases[] = {
        {"LMT_102_UpperEnableL0-0", "1", true},
        {"LMT_102_UpperEnableL0-0", "2", false},
        {"LMT_102_UpperEnableL0-0", "-1", false},
        {"LMT_102_LowerEnableEPMAX_AUDI_20-0", "0", true},
        {"LMT_102_UpperValueFF_20-0", "-2000", true},
        {"LMT_102_UpperValueFF_20-0", "2000", true},
        {"LMT_102_UpperValueFF_20-0", "-2001", false},
        {"LMT_102_UpperValueE0-0", "-2000", false},
        {"LMT_102_UpperValueE0-0", "2000", true},
        {"LMT_102_UpperValueE0-0", "2001", false},
        {"LMT_102_LowerValueE99o_20-0", "2001", false},
        {"LMT_102_UpperValueL0-0", "", false},
        {"LMT_102_UpperValueL0-0", "abc", false},
    };
    for (const Case& c : cases) {
        OfflineMap map;
        map[c.key] = c.value;
        Wexo_2_LMTG_102 command = DefaultTable(0, 0);
        EXPECT_EQ(CodeOf([&] { Offline_LMTG_102_Wexo2(map, command); }), c.accepted ? 0 : -9992)
            << c.key << " " << c.value;
    }
}

TEST(Wexo2OfflineToleranceTables, TargetTableStopsAtTheFirstRefusedValue) {
    OfflineMap map;
    map["STV_200_UpperValueL7-0-0"] = "-20";
    map["STV_200_UpperEnableFF7-0-0"] = "1";
    map["STV_200_UpperValueFF7-0-0"] = "2001";
    map["STV_200_LowerEnableFF7-0-0"] = "1";
    map["STV_200_UpperValueE_27-0-0"] = "4";
    Wexo_2_STVG_200 c;
    c.TargetNo->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_200_Wexo2(map, c); }), -9992);
    EXPECT_TRUE(Same(Limits(c, 3, 0, kOrderL), (VeltoTolerance{0, -20, 0, 0})));
    EXPECT_TRUE(Same(Limits(c, 3, 0, kOrderFF), (VeltoTolerance{1, 0, 0, 0})));
    EXPECT_TRUE(Same(Limits(c, 3, 1, kOrderE), (VeltoTolerance{0, 0, 0, 0})));
}

TEST(Wexo2OfflineToleranceTables, WrittenTargetTableReadsBack) {
    OfflineMap map;
    Wexo_2_STVS_200 w;
    w.TargetNo->value = 12;
    w.LightTypeFull->value = 1;
    w.DataType->value = 4;
    for (std::size_t order = 0; order < kWexo2ToleranceItemCount; ++order)
        for (int set = 0; set < 2; ++set) {
            const std::size_t first = ToleranceGroupIndex(3, kWexo2ToleranceItemCount, set, order);
            w.SetCheckedScalar(first, 1, 0, 1);
            w.SetCheckedScalar(first + 1, static_cast<double>(10 * order + set), 0, 2000);
            w.SetCheckedScalar(first + 3, static_cast<double>(order), 0, 2000);
        }
    Offline_STVS_200_Wexo2(map, w);
    EXPECT_EQ(map.size(), 160u);
    EXPECT_EQ(map.at("STV_200_UpperEnableL12-1-4"), "1");
    EXPECT_EQ(map.at("STV_200_UpperValueEPMAX_AUDI_212-1-4"), "191");

    Wexo_2_STVG_200 r;
    r.TargetNo->value = 12;
    r.LightTypeFull->value = 1;
    r.DataType->value = 4;
    Offline_STVG_200_Wexo2(map, r);
    for (std::size_t order = 0; order < kWexo2ToleranceItemCount; ++order)
        for (int set = 0; set < 2; ++set)
            EXPECT_TRUE(Same(Limits(r, 3, set, order),
                             (VeltoTolerance{1, static_cast<std::int32_t>(10 * order + set), 0,
                                             static_cast<std::int32_t>(order)})))
                << order << " " << set;

    Wexo_2_STVG_200 other;
    other.TargetNo->value = 12;
    other.LightTypeFull->value = 1;
    other.DataType->value = 5;
    Offline_STVG_200_Wexo2(map, other);
    EXPECT_TRUE(Same(Limits(other, 3, 0, kOrderL), (VeltoTolerance{0, 0, 0, 0})));
}

}  // namespace
