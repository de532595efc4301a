// A simulated Nerro of protocol version 1 through the exported functions:
// the target header cache and its checks, the data-type rule of the cached
// conditions, colour data under the two display conditions, the custom
// index and the saved-target list of the simulated instrument.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// These tests drive the exported target functions against a simulated Nerro_1 and check return
// codes, the cached values and the keys of the offline map. A target header goes into a cache
// first, and its measuring conditions then decide which spectral or colour data may be stored or
// read. Double and float data are held apart, and storing colour data also updates data_attr in
// the cached header. Refused input must leave the cache or the map as it was, which the tests show
// by reading the header back or comparing snapshots. The later tests write map keys by hand to act
// as the instrument's own stored state.
class NerroTargets : public velto::test::HalvoApiTest {
protected:
    NerroTargets() : HalvoApiTest("Nerro_1") {}

    // Builds a header that is accepted for mode 0 with scie 1 or 2, so a test can spoil one field
    // and know what caused the refusal. The value-initialisation matters: groups, warning,
    // diagnosis and data_attr start at 0, and the bytes behind "Blue" are zero as well.
    static VeltoTargetProperty Property(int mode, int scie) {
        VeltoTargetProperty p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = mode;
        p.meas_scie = scie;
        std::strcpy(p.name, "Blue");
        return p;
    }
    // Every element is 12.5, which doubles hold exactly, so whole vectors can be compared with ==
    // after a round trip.
    std::vector<double> data = std::vector<double>(39, 12.5);
};

TEST_F(NerroTargets, HeaderIsCheckedAgainstTheSaveCommands) {
    VeltoTargetProperty out{};
    // Must come before the first SetTargetProperty: an empty cache answers NO_DATA rather than a
    // zeroed header.
    EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &out), VELTO_RET_NO_DATA);

    auto p = Property(0, 2);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    VeltoTargetPropertyAll all{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &all), VELTO_RET_OK);
    // The 16 bytes are "uuid" and twelve blanks with no terminator among them, so the string is
    // built with an explicit length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(all.uuid), 16), "uuid            ");
    EXPECT_STREQ(all.name, "Blue");

    // The rows sit on both sides of a limit or pick values that would pass if cut to a byte: month
    // 257 would become 1 and group 256 would become 0, so the check has to see the full int. A
    // name of 30 still ends in the zero left by Property, while 31 is one too long. Mode 3 needs
    // scie 0 and data_attr 4 together, and the last row keeps the base header's scie 2.
    const struct {
        const char* what;
        void (*change)(VeltoTargetProperty&);
        int code;
    } rows[] = {
        {"name of 30", [](VeltoTargetProperty& q) { std::memset(q.name, 'n', 30); }, VELTO_RET_OK},
        {"name of 31", [](VeltoTargetProperty& q) { std::memset(q.name, 'n', 31); }, VELTO_RET_BAD_PARAM},
        {"name of 64, no end", [](VeltoTargetProperty& q) { std::memset(q.name, 'n', 64); }, VELTO_RET_BAD_PARAM},
        {"year 2255", [](VeltoTargetProperty& q) { q.date[0] = 2255; }, VELTO_RET_OK},
        {"year 2256", [](VeltoTargetProperty& q) { q.date[0] = 2256; }, VELTO_RET_BAD_PARAM},
        {"year 1999", [](VeltoTargetProperty& q) { q.date[0] = 1999; }, VELTO_RET_BAD_PARAM},
        {"month 13", [](VeltoTargetProperty& q) { q.date[1] = 13; }, VELTO_RET_BAD_PARAM},
        {"month 257", [](VeltoTargetProperty& q) { q.date[1] = 257; }, VELTO_RET_BAD_PARAM},
        {"group 51", [](VeltoTargetProperty& q) { q.group_list[2] = 51; }, VELTO_RET_BAD_PARAM},
        {"group 256", [](VeltoTargetProperty& q) { q.group_list[2] = 256; }, VELTO_RET_BAD_PARAM},
        {"warning level 100", [](VeltoTargetProperty& q) { q.warning_level = 100; }, VELTO_RET_OK},
        {"warning level 101", [](VeltoTargetProperty& q) { q.warning_level = 101; }, VELTO_RET_BAD_PARAM},
        {"warning 64", [](VeltoTargetProperty& q) { q.warning = 64; }, VELTO_RET_BAD_PARAM},
        {"diagnosis 64", [](VeltoTargetProperty& q) { q.diagnosis = 64; }, VELTO_RET_BAD_PARAM},
        {"mode 3, attr 4", [](VeltoTargetProperty& q) { q.meas_mode = 3, q.meas_scie = 0, q.data_attr = 4; }, VELTO_RET_OK},
        {"mode 3, attr 1", [](VeltoTargetProperty& q) { q.meas_mode = 3, q.meas_scie = 0, q.data_attr = 1; }, VELTO_RET_BAD_PARAM},
        {"mode 3, scie 2", [](VeltoTargetProperty& q) { q.meas_mode = 3; }, VELTO_RET_BAD_PARAM},
    };
    // Each row starts from a fresh header, but the cache carries over from row to row. After "year
    // 2256" is refused, for example, it still holds the accepted 2255, so it differs from the
    // refused header.
    for (const auto& row : rows) {
        auto q = Property(0, 2);
        row.change(q);
        EXPECT_EQ(VeltoSDK_SetTargetProperty(no, &q), row.code) << row.what;
        if (row.code != VELTO_RET_OK) {  // a refused header leaves the cached one
            ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &out), VELTO_RET_OK);
            EXPECT_NE(std::memcmp(&out, &q, sizeof q), 0) << row.what;
        }
    }
}

// The header has to be set first, since its conditions select the allowed types: with mode 0 and
// scie 1, types 0 and 2 are taken and type 1 is refused.
TEST_F(NerroTargets, DataTypesFollowTheCachedConditions) {
    auto p = Property(0, 1);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 2, data.data()), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 0, data.data()), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 1, data.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 5, nullptr), VELTO_RET_BAD_PARAM);
    std::vector<double> out(39);
    // Reading type 1 gives NO_DATA although storing it gave BAD_PARAM: for the getter the type is
    // valid but nothing is there.
    EXPECT_EQ(VeltoSDK_GetTargetData(no, 1, out.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 2, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out, data);
    std::vector<double> gloss(39, 0.0);
    // Type 0 took 12.5 above; 400.01 in the first value is enough to have the whole array refused.
    gloss[0] = 400.01;
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 0, gloss.data()), VELTO_RET_BAD_PARAM);

    // float data stays in its own store
    std::vector<float> floats(39, 3.0f), floatsOut(39);
    ASSERT_EQ(VeltoSDK_SetTargetData32(no, 0, floats.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTargetData32(no, 0, floatsOut.data()), VELTO_RET_OK);
    EXPECT_EQ(floatsOut, floats);
    // The double value is still the 12.5 stored at the start, so neither the refused 400.01 nor
    // the float 3.0 has replaced it.
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 0, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 12.5);
    ASSERT_EQ(VeltoSDK_SetTargetData32(no, 2, floats.data()), VELTO_RET_OK);
    p.meas_scie = 0;  // the same store read under other conditions
    // Changing p alone does nothing; the header must be sent again before the new conditions
    // count. The floats stored under scie 1 must then not be handed out as data of scie 0.
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetTargetData32(no, 2, floatsOut.data()), VELTO_RET_NO_DATA);
}

TEST_F(NerroTargets, ColourDataUnderTheTwoDisplayConditions) {
    auto p = Property(0, 2);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    VeltoColorCond cond{0, 0, 4};
    // The argument before the condition selects the display condition, and only 0 and 1 exist.
    // Condition 1 accepts illuminant 0, as the third call shows, but condition 0 does not.
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, data.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 2, &cond, data.data()), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &cond, data.data()), VELTO_RET_OK);
    VeltoTargetProperty out{};
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &out), VELTO_RET_OK);
    // The header was sent with data_attr 0; storing the colour data set it to 3, so data calls
    // write to the cached header too.
    EXPECT_EQ(out.data_attr, 3);
    cond.colorSpace = 1;
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 2, 1, &cond, data.data()), VELTO_RET_BAD_PARAM);
    std::vector<double> big(data);
    big[1] = 300.5;
    cond.colorSpace = 2;
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 2, 1, &cond, big.data()), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.data_attr, 3);  // refused calls change nothing

    VeltoColorCond back{};
    std::vector<double> values(39);
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 1, &back, values.data()), VELTO_RET_OK);
    // cond has moved on to colour space 2 by now and back started at 0, so the 4 can only come
    // from what was stored with the data.
    EXPECT_EQ(back.colorSpace, 4);
    EXPECT_EQ(values, data);
    // The two display conditions have separate slots: filling 1 leaves 0 empty. A type that does
    // not exist, such as 3, is BAD_PARAM instead, and the float getter does not fall back on the
    // doubles.
    EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &back, values.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 3, 1, &back, values.data()), VELTO_RET_BAD_PARAM);
    std::vector<float> floats(39);
    EXPECT_EQ(VeltoSDK_GetTargetDataColor32(no, 1, 1, &back, floats.data()), VELTO_RET_NO_DATA);

    cond.colorSpace = 2;
    std::vector<float> lab(39, 1.5f);
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &cond, lab.data()), VELTO_RET_BAD_PARAM);  // illuminant 0
    cond.illl = 14;
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &cond, lab.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &out), VELTO_RET_OK);
    // Storing floats under display condition 0 moves data_attr on from 3 to 6.
    EXPECT_EQ(out.data_attr, 6);
}

TEST_F(NerroTargets, CustomIndexThroughItsCodeTable) {
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 3, -32), VELTO_RET_OK);
    int value = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 3, &value), VELTO_RET_OK);
    EXPECT_EQ(value, -32);
    // The index is counted from 0 in the call and from 1 in the map key, so index 3 lands in
    // Custom4 and index 0 below reads Custom1.
    EXPECT_EQ(MapValue("CDP_0_Custom4"), "-32");
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 3, 30), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 3, -33), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    // Written straight into the map, past the setter's check, so the getter has to apply the range
    // itself.
    SetMapValue("CDP_0_Custom1", "30");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_BAD_PARAM);  // outside the field's range
}

TEST_F(NerroTargets, SavedTargetListCountsColourTargetsAndDropsBareHeaders) {
    SetMapValue("STV_2_InputAttr3", "0");  // header only
    SetMapValue("STV_2_DataName3", "bare");
    SetMapValue("STV_2_InputAttr5", "1");  // a colour target
    SetMapValue("STV_4_InputData15-1", "1@2@3");
    SetMapValue("STV_2_InputAttr8", "0");  // a spectral target with only its second spectrum
    // The last digit is the target number and the 2 before it the second spectrum, so this key
    // alone keeps target 8 in the list. Target 3 has the same attribute 0 but no spectrum.
    SetMapValue("STV_100_Ref28", "1");
    VeltoTargetList list{};
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[0], 5);
    EXPECT_EQ(list.data[1], 8);
    // Listing is not a pure read: it removes the attribute key of the bare header, while the name
    // key stays behind.
    EXPECT_EQ(MapValue("STV_2_InputAttr3"), "<absent>");
    EXPECT_EQ(MapValue("STV_2_DataName3"), "bare");

    // The limit is read from the map and checked before use; 1001 is one more than the highest
    // target number accepted by SetActiveTarget.
    SetMapValue("STV_1_SavedCountLimit", "1001");
    EXPECT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetSavedTargetList(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroTargets, ActiveTargetDeleteAndDuplicateCheck) {
    const std::string before = Snapshot();
    // 65537 would turn into the valid number 1 if it were cut to 16 bits before the range check.
    for (int n : {0, 1001, 65537}) {
        EXPECT_EQ(VeltoSDK_SetActiveTarget(no, n), VELTO_RET_BAD_PARAM) << n;
        EXPECT_EQ(VeltoSDK_DeleteTargetData(no, n), VELTO_RET_BAD_PARAM) << n;
    }
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(VeltoSDK_SetActiveTarget(no, 1000), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_1_DispCondTargetNo"), "1000");
    const std::uint8_t uuid[16] = {9, 8, 7};
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 2, uuid), VELTO_RET_OK);
    // The check sends the uuid to the instrument as decimal bytes joined by @; the thirteen
    // elements not given in the initialiser are zero.
    EXPECT_EQ(MapValue("STV_104_Uuid"), "9@8@7@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(MapValue("STV_104_DuplicationNo"), "0");
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 2, nullptr), VELTO_RET_BAD_PARAM);
}

}  // namespace
