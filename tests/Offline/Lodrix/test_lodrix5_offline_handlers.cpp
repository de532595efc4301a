// The protocol-5 responder of a target's colour values against the
// version-3 one over the same keys: the illuminant bounds each takes from
// its class (0..22 / 0..23 against 0..13 / 0..14), the three colour values
// of a list, and the keys of the two data types of one target.  Then the
// display illuminants read with the Lodrix protocol-5 class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Offline/OfflineStoredRecords.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Builds a read command for one target and data type, the two numbers that select its keys: target
// 5 with type 0 reads keys ending in "50-". The colour tests hand such commands to the version-5
// and version-3 responders over a small map and compare the result code and the filled fields. A
// refused value shows up as -9992, an accepted one as 0. The display illuminant test needs no such
// numbers, since its keys carry no suffix.
template <class Command> Command Request(std::uint16_t target, std::uint16_t dataType) {
    Command c;
    c.TargetNo->value = target;
    c.DataType->value = dataType;
    return c;
}

TEST(Lodrix5ColourResponder, IlluminantBoundsComeFromTheClass) {
    // In "STV_4_DispCondIll150-" the field name is DispCondIll1, followed by target 5, data type 0
    // and a dash. The values step over each upper bound: 13 passes both versions, 14 and 22 only
    // version 5, and 23 neither. The second illuminant does the same one code higher.
    const struct {
        const char* key;
        const char* value;
        bool version5, version3;
    } cases[] = {
        {"STV_4_DispCondIll150-", "13", true, true},  {"STV_4_DispCondIll150-", "14", true, false},
        {"STV_4_DispCondIll150-", "22", true, false}, {"STV_4_DispCondIll150-", "23", false, false},
        {"STV_4_DispCondIll250-", "14", true, true},  {"STV_4_DispCondIll250-", "15", true, false},
        {"STV_4_DispCondIll250-", "23", true, false}, {"STV_4_DispCondIll250-", "24", false, false},
        {"STV_4_DispCondObs150-", "2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        OfflineMap map;
        map[c.key] = c.value;
        auto v5 = Request<Lodrix_5_STVG_4>(5, 0);
        auto v3 = Request<Lodrix_3_STVG_4>(5, 0);
        EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra5(map, v5); }), c.version5 ? 0 : -9992);
        EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra3(map, v3); }), c.version3 ? 0 : -9992);
    }
    // The loop above looks only at result codes. Here both version-5 maxima are in one map, to
    // show that the values also arrive in the fields.
    OfflineMap map;
    map["STV_4_DispCondIll150-"] = "22";
    map["STV_4_DispCondIll250-"] = "23";
    auto v5 = Request<Lodrix_5_STVG_4>(5, 0);
    Offline_STVG_4_Jekra5(map, v5);
    EXPECT_EQ(v5.DispCondIll1->value, 22);
    EXPECT_EQ(v5.DispCondIll2->value, 23);
}

TEST(Lodrix5ColourResponder, ThreeColourValuesWithinThreeHundred) {
    // Both limits count as inside, so -300 and 300 pass while 300.5 does not. Two or four elements
    // are refused even if each number is in range.
    const struct {
        const char* value;
        int code;
    } cases[] = {{"1.5@-300@300", 0}, {"1.5@-300", -9992}, {"1.5@-300@300.5", -9992},
                 {"1@2@3@4", -9992},  {"", -9992},         {"1@x@3", -9992}};
    for (const auto& c : cases) {
        OfflineMap map;
        map["STV_4_InputData150-"] = c.value;
        auto reply = Request<Lodrix_5_STVG_4>(5, 0);
        EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra5(map, reply); }), c.code) << c.value;
        // In "1@x@3" the 1 is readable before the x fails, yet the field must still hold three
        // zeros: a list is stored whole or not at all.
        const std::vector<float> expected =
            c.code == 0 ? std::vector<float>{1.5f, -300.0f, 300.0f} : std::vector<float>{0, 0, 0};
        EXPECT_EQ(reply.InputData1->values, expected) << "a refused list leaves the field as it was";
    }
}

TEST(Lodrix5ColourResponder, EachDataTypeOfATargetHasItsOwnKeys) {
    OfflineMap map;
    map["STV_4_DispCondIll150-"] = "4";
    map["STV_4_DispCondIll151-"] = "9";
    // The three suffixes are "50-", "51-" and "510-". Target 51 with type 0 therefore does not
    // pick up the 9 stored for target 5 with type 1, although both begin with 51.
    auto first = Request<Lodrix_5_STVG_4>(5, 0);
    auto second = Request<Lodrix_5_STVG_4>(5, 1);
    auto other = Request<Lodrix_5_STVG_4>(51, 0);
    Offline_STVG_4_Jekra5(map, first);
    Offline_STVG_4_Jekra5(map, second);
    Offline_STVG_4_Jekra5(map, other);
    EXPECT_EQ(first.DispCondIll1->value, 4);
    EXPECT_EQ(second.DispCondIll1->value, 9);
    EXPECT_EQ(other.DispCondIll1->value, 0) << "a key missing leaves the field at 0";
    EXPECT_EQ(map.size(), 2u) << "the responder only reads";
}

TEST(Lodrix5DisplayIlluminants, TheClassCarriesTheProtocolFiveBounds) {
    OfflineMap map;
    map["OCN_4_DispCondIll1"] = "22";
    map["OCN_4_DispCondIll2"] = "23";
    Lodrix_5_OCNG_4 read;
    Offline_OCNG_4_Jekra5(map, read);
    EXPECT_EQ(read.DispCondIll1->value, 22);
    EXPECT_EQ(read.DispCondIll2->value, 23);
    // 23 was just accepted for the second illuminant but is one too many for the first.
    map["OCN_4_DispCondIll1"] = "23";
    EXPECT_EQ(CodeOf([&] { Offline_OCNG_4_Jekra5(map, read); }), -9992);
    // The first illuminant goes back to a valid code, so the refusal can only come from the 24 in
    // the second.
    map["OCN_4_DispCondIll1"] = "0";
    map["OCN_4_DispCondIll2"] = "24";
    EXPECT_EQ(CodeOf([&] { Offline_OCNG_4_Jekra5(map, read); }), -9992);
}

}  // namespace
