// The offline handlers of the 102 tolerance tables without GU on a map of
// their own: both data types on distinct keys, the target key form (item E
// of targets 941-949 included), a lone key filling one field, and the
// responders' checks stopping at the first refused value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Offline/Lodrix/LodrixOfflineTolerances.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Counts the map keys with a given start and end, which shows how many fields were saved for one
// target. The tests fill a command with values derived from field positions, save it, read it back
// into a new command and compare the serialized bytes of each field. Other tests place a single
// text value in a map and check what the responder stores or refuses. The saves must come first
// where a test then overwrites one key to provoke a refusal.
std::size_t CountSuffix(const OfflineMap& map, const std::string& prefix, const std::string& suffix) {
    std::size_t n = 0;
    // The joined condition adds 1 or 0. The length test must precede the subtraction, which would
    // wrap around for a key shorter than the suffix.
    for (const auto& [key, value] : map)
        n += key.rfind(prefix, 0) == 0 && key.size() >= suffix.size() &&
             key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
    return n;
}

// Comparing serialized bytes lets the tests loop over fields of different types through the common
// Param interface.
std::vector<std::uint8_t> BytesOf(const Param& p) {
    std::vector<std::uint8_t> out;
    p.Serialize(out);
    return out;
}
bool IsZero(const Param& p) {
    for (std::uint8_t b : BytesOf(p))
        if (b != 0) return false;
    return true;
}

// Every item field of a command := a value of its position (enables 0 or
// 1, values 0..1999).
template <class Command> void FillDistinct(Command& c, std::size_t leading, int seed) {
    for (std::size_t i = leading; i < c.ParamCount(); ++i) {
        // Enables and values alternate, starting with an enable. With one leading field, every
        // enable becomes 1 for seed 0 and 0 for seed 1, so the two data types differ there; the
        // value at index 2 is 14 or 15.
        const bool enable = (i - leading) % 2 == 0;
        c.SetCheckedScalar(i, enable ? static_cast<double>((i + seed) % 2) : static_cast<double>((i * 7 + seed) % 2000),
                           -2000, 2000);
    }
}

TEST(LodrixToleranceHandlers, BothDataTypesRoundTripOnDistinctKeys) {
    OfflineMap map;
    for (std::uint16_t d : {0, 1}) {
        Lodrix_1_LMTS_102 s;
        s.DataType->value = d;
        FillDistinct(s, 1, d);
        Offline_LMTS_102_Jekra1(map, s);
    }
    // 252 keys for each data type: a key shared by both types would make the total smaller.
    EXPECT_EQ(map.size(), 2u * 252);
    EXPECT_EQ(map.count("LMT_102_UpperValueL0"), 1u);
    EXPECT_EQ(map.count("LMT_102_UpperValueMI_20"), 0u);
    for (std::uint16_t d : {0, 1}) {
        Lodrix_1_LMTS_102 expected;
        FillDistinct(expected, 1, d);
        Lodrix_1_LMTG_102 g;
        g.DataType->value = d;
        Offline_LMTG_102_Jekra1(map, g);
        // Index 0 is the data type, which was set by hand and not read from the map, so the
        // comparison starts at 1.
        for (std::size_t i = 1; i < g.ParamCount(); ++i)
            ASSERT_EQ(BytesOf(g.ParamAt(i)), BytesOf(expected.ParamAt(i))) << d << " " << i;
    }
}

TEST(LodrixToleranceHandlers, TargetKeysAndALoneKey) {
    OfflineMap map;
    Lodrix_1_STVS_102 s;
    s.TargetNo->value = 1000;
    FillDistinct(s, 2, 0);
    Offline_STVS_102_Jekra1(map, s);
    EXPECT_EQ(CountSuffix(map, "STV_102_", "1000-0"), 252u);
    s.TargetNo->value = 941;
    Offline_STVS_102_Jekra1(map, s);
    // Item E gets a dash before target 941. Without it the key would be UpperValueE941-0, just as
    // a field named UpperValueE94 would be spelled for target 1.
    EXPECT_EQ(map.count("STV_102_UpperValueE-941-0"), 1u);
    EXPECT_EQ(map.count("STV_102_UpperValueE_2941-0"), 1u) << "set 1 cannot clash";

    OfflineMap lone{{"STV_102_UpperValueL7-0", "150"}};
    Lodrix_1_STVG_102 g;
    g.TargetNo->value = 7;
    Offline_STVG_102_Jekra1(lone, g);
    EXPECT_EQ(g.UpperValueL->value, 150);
    // Index 3 is UpperValueL, the one field that has a key. The loop starts at 2 because the first
    // two fields select the record.
    for (std::size_t i = 2; i < g.ParamCount(); ++i) EXPECT_EQ(IsZero(g.ParamAt(i)), i != 3) << i;
    EXPECT_EQ(lone.size(), 1u) << "absent keys are not created";
}

TEST(LodrixToleranceHandlers, RespondersStopAtTheFirstRefusedValue) {
    OfflineMap map;
    Lodrix_1_LMTS_102 s;
    FillDistinct(s, 1, 1);
    Offline_LMTS_102_Jekra1(map, s);
    // This overwrites one saved value, so the fields before UpperValueE still have valid text and
    // must be filled.
    map["LMT_102_UpperValueE0"] = "-1";
    Lodrix_1_LMTG_102 g;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_102_Jekra1(map, g); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(BytesOf(g.ParamAt(53)), BytesOf(s.ParamAt(53))) << "the fields before it filled";
    EXPECT_EQ(g.UpperValueE->value, 0);
    EXPECT_EQ(g.LowerValueE->value, 0);

    // Enables are judged by their low byte: 256 becomes 0, 257 becomes 1, while 2 and -1 give
    // neither and are refused.
    const struct {
        const char* value;
        int code;
        int stored;
    } enables[] = {{"256", 0, 0}, {"257", 0, 1}, {"2", -9992, 0}, {"-1", -9992, 0}};
    for (const auto& e : enables) {
        OfflineMap m{{"STV_102_UpperEnableL7-0", e.value}};
        Lodrix_1_STVG_102 t;
        t.TargetNo->value = 7;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Jekra1(m, t); }), e.code) << e.value;
        EXPECT_EQ(t.UpperEnableL->value, e.stored) << e.value;
    }
    // Values are checked whole, unlike the enables: a number followed by letters is refused, as
    // are 2001 and 40000.
    for (const char* value : {"abc", "12abc", "", "2001", "40000"}) {
        OfflineMap m{{"STV_102_UpperValueL7-0", value}};
        Lodrix_1_STVG_102 t;
        t.TargetNo->value = 7;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Jekra1(m, t); }), VELTO_ERROR_INVALID_ARGUMENT) << value;
    }
}

}  // namespace
