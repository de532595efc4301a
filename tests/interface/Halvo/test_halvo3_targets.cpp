// Target headers of simulated Halvo instruments through the exported
// functions: protocol 3's header keys with their protocol-1 mirror, the
// data protection, the refusals of stored headers; protocol 2's colour
// input read back in its own layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// The tests fill the SDK's target cache through the exported setters, save it into the simulated
// instrument's key map, and then check both the raw keys and what a load brings back. Property
// clears the cache before it sets the header record, so measurement data has to be set after it,
// as SpectralTarget does. The derived fixtures differ only in the port name they pass on. Some
// tests also edit stored keys directly, to play the part of an instrument holding other or
// malformed content.
class HalvoTargetApi : public velto::test::HalvoApiTest {
protected:
    explicit HalvoTargetApi(const char* port) : HalvoApiTest(port) {}
    // A cleared cache holding the application's record of mode `mode`.
    void Property(int mode, const char* name) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        // Zero initialisation gives the fields not set below a defined value, and the group list
        // then saves as "0@7@0@0@0" with only its second place used.
        VeltoTargetPropertyAll p{};
        const int date[6] = {2031, 11, 12, 13, 14, 15};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, name);
        p.group_list[1] = 7;
        p.meas_mode = mode;
        p.warning_level = 25;
        p.traceability_attr = 1;
        p.traceability_gcal_table = -1;
        // The identifier is 16 raw bytes without a terminator, so it is copied and compared by
        // length, never as a string.
        std::memcpy(p.uuid, "0123456789abcdef", 16);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &p), VELTO_RET_OK);
    }
    // Kind 1 is the spectrum and kind 0 the gloss. The spectrum rises by one per point, so the
    // last of its 39 values is 5.0 + 38 = 43.0 and a shifted or shortened read shows up there.
    void SpectralTarget(const char* name) {
        Property(0, name);
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 5.0 + i;
        double gloss[39] = {33.5};
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 0, gloss), VELTO_RET_OK);
    }
    // An ASSERT can't be used in a function that returns a value, so a failed read is recorded by
    // EXPECT and the caller goes on with whatever the zeroed record then holds.
    VeltoTargetPropertyAll Loaded() {
        VeltoTargetPropertyAll p{};
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &p), VELTO_RET_OK);
        return p;
    }
};

class Halvo3TargetApi : public HalvoTargetApi {
protected:
    Halvo3TargetApi() : HalvoTargetApi("Halvo_3") {}
};

TEST_F(Halvo3TargetApi, AHeaderIsKeptUnderItsOwnAndTheProtocol1KeysAndLoadsBack) {
    SpectralTarget("Moss");
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);
    const auto map = Map();
    // The year is stored with two digits: 2031 becomes "31", and the load below has to give 2031
    // again.
    EXPECT_EQ(map.at("STV_80_Year1"), "31");
    EXPECT_EQ(map.at("STV_80_Year1"), map.at("STV_2_Year1"));
    EXPECT_EQ(map.at("STV_80_InputAttr1"), map.at("STV_2_InputAttr1"));
    EXPECT_EQ(map.at("STV_80_GroupNo1"), "0@7@0@0@0");
    EXPECT_EQ(map.at("STV_80_TraceabilityAttr1"), "1");
    EXPECT_EQ(map.at("STV_80_TraceabilityGcalTable1"), "-1");
    EXPECT_EQ(map.at("STV_8_WarningLevel1"), "25");
    EXPECT_EQ(map.count("STV_2_TraceabilityAttr1"), 0u) << "the mirror holds the 15 protocol-1 fields only";

    // Without this clear, the checks below could be met by values still cached from before the
    // save.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetData(no, 1), VELTO_RET_OK);
    VeltoTargetPropertyAll p = Loaded();
    EXPECT_STREQ(p.name, "Moss");
    EXPECT_EQ(p.date[0], 2031);
    EXPECT_EQ(p.date[5], 15);
    EXPECT_EQ(p.warning_level, 25);
    EXPECT_EQ(p.traceability_attr, 1);
    EXPECT_EQ(p.traceability_gcal_table, -1);
    EXPECT_EQ(std::memcmp(p.uuid, "0123456789abcdef", 16), 0);
    double back[39] = {};
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 1, back), VELTO_RET_OK);
    EXPECT_EQ(back[38], 43.0);

    // Loaded and saved again without the application's record: the
    // placeholder identifier and zero traceability are written.
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 2), VELTO_RET_OK);
    // Each identifier byte is written as a decimal number, 16 of them joined by "@". Target 1 was
    // saved with traceability 1 and -1, so the zeros below show that loaded values are not carried
    // into the new header.
    EXPECT_EQ(MapValue("STV_80_Uuid2"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
    EXPECT_EQ(MapValue("STV_80_TraceabilityAttr2"), "0");
    EXPECT_EQ(MapValue("STV_80_TraceabilityGcalTable2"), "0");

    // Deleting a target erases its header keys of both forms.
    ASSERT_EQ(VeltoSDK_DeleteTargetData(no, 1), VELTO_RET_OK);
    for (const char* key : {"STV_80_InputAttr1", "STV_2_InputAttr1", "STV_80_TraceabilityDiagTable1", "STV_80_Uuid1"})
        EXPECT_EQ(MapValue(key), "<absent>") << key;
    EXPECT_EQ(MapValue("STV_80_InputAttr2"), "0") << "target 2 stays";
    // A deleted number answers "no data", which is a different result from the "bad parameter"
    // given for a header that exists but is malformed.
    EXPECT_EQ(VeltoSDK_LoadTargetData(no, 1), VELTO_RET_NO_DATA);
}

TEST_F(Halvo3TargetApi, AStoredTargetIsNotOverwrittenWhileProtected) {
    SpectralTarget("Fern");
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 3), VELTO_RET_OK);
    SetMapValue("DAT_2_DataProtect", "1");
    SpectralTarget("Rust");
    // The snapshot is taken after the cache has been refilled, so the refused save is the only
    // call that could make the two snapshots differ.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(Snapshot(), before) << "no key changed";
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 8), VELTO_RET_OK) << "a target not yet stored";
    EXPECT_EQ(MapValue("STV_80_DataName8"), "Rust");
    SetMapValue("DAT_2_DataProtect", "0");
    // With the flag back at "0" the same cache content goes through, so the earlier refusal came
    // from the flag and not from the data.
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_80_DataName3"), "Rust");
}

TEST_F(Halvo3TargetApi, StoredHeadersOutsideTheirRangesAreRefused) {
    SpectralTarget("Sage");
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 6), VELTO_RET_OK);
    const std::string name31(31, 'n');
    // Each row damages or varies one key of target 6. The rows sit on both sides of a limit where
    // they can: a name of 31 characters is refused and one of 30 is taken, a group list needs five
    // entries, and a group of 51 is too high.
    const struct {
        const char* key;
        const char* text;
        int ret;
    } cases[] = {
        {"STV_80_Month6", "0", VELTO_RET_BAD_PARAM},
        {"STV_80_Month6", "13", VELTO_RET_BAD_PARAM},
        {"STV_80_Month6", "abc", VELTO_RET_BAD_PARAM},
        {"STV_80_TraceabilityGcalTable6", "2", VELTO_RET_BAD_PARAM},
        {"STV_80_TraceabilityGcalTable6", "-1", VELTO_RET_OK},
        {"STV_80_TraceabilityUvcalTable6", "1", VELTO_RET_BAD_PARAM},
        {"STV_80_GroupNo6", "1@2@3@4", VELTO_RET_BAD_PARAM},
        {"STV_80_GroupNo6", "1@2@3@4@51", VELTO_RET_BAD_PARAM},
        {"STV_80_DataName6", name31.c_str(), VELTO_RET_BAD_PARAM},
        {"STV_80_DataName6", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", VELTO_RET_OK},
        {"STV_80_Year6", "99", VELTO_RET_OK},
        {"STV_80_InputAttr6", "4", VELTO_RET_BAD_PARAM},
        {"STV_80_DataInfo6", "200", VELTO_RET_OK},
        {"STV_80_TraceabilityAttr6", "2", VELTO_RET_BAD_PARAM},
    };
    // This list has to name every key used in the table above. A row with a key missing here would
    // leave its value behind and change the result of the rows after it.
    const std::string keep[] = {"STV_80_Month6", "STV_80_TraceabilityGcalTable6", "STV_80_TraceabilityUvcalTable6",
                                "STV_80_GroupNo6", "STV_80_DataName6", "STV_80_Year6", "STV_80_InputAttr6",
                                "STV_80_DataInfo6", "STV_80_TraceabilityAttr6"};
    const auto saved = Map();
    for (const auto& c : cases) {
        SetMapValue(c.key, c.text);
        EXPECT_EQ(VeltoSDK_LoadTargetData(no, 6), c.ret) << c.key << "=" << c.text;
        for (const std::string& k : keep) SetMapValue(k, saved.at(k));
    }
    // The loop restored this key after its own row, so it is set again to look at the decoded
    // value. 200 is 128 + 64 + 8, and keeping the low six bits leaves a warning of 8.
    SetMapValue("STV_80_DataInfo6", "200");
    ASSERT_EQ(VeltoSDK_LoadTargetData(no, 6), VELTO_RET_OK);
    EXPECT_EQ(Loaded().warning, 200 & 63);
}

class Halvo2ColourApi : public HalvoTargetApi {
protected:
    Halvo2ColourApi() : HalvoTargetApi("Halvo_2") {}
};

// Protocol 2 saves the first illuminant 1 as code 0 and colour values up to
// 300; reading them back takes the same layout.
TEST_F(Halvo2ColourApi, ColourInputComesBackAsItWasSaved) {
    Property(0, "Plum");
    const VeltoColorCond first{0, 1, 0};
    const VeltoColorCond second{1, 0, 0};
    // 250.0 and -299.5 lie near the ends of the range of 300 on either side of zero; the places
    // not listed are zero.
    double values1[39] = {250.0, -299.5, 12.0};
    double values2[39] = {1.0, 2.0, 3.0};
    double gloss[39] = {150.0};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &first, values1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &second, values2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &first, gloss), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 9), VELTO_RET_OK);
    // The key ends in the illuminant's position 1 followed by target number 9, not in a number 19.
    EXPECT_EQ(MapValue("STV_4_DispCondIll19"), "0");

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 9), VELTO_RET_OK);
    VeltoColorCond got{};
    double back[39] = {};
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &got, back), VELTO_RET_OK);
    EXPECT_EQ(got.obs, 0);
    EXPECT_EQ(got.illl, 1);
    EXPECT_EQ(back[0], 250.0);
    EXPECT_EQ(back[1], -299.5);
    // The same two variables are reused on purpose: they still hold illuminant 1 and a third value
    // of 12.0, so reading 0 and 3.0 proves that the second condition was really fetched.
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 1, &got, back), VELTO_RET_OK);
    EXPECT_EQ(got.illl, 0);
    EXPECT_EQ(back[2], 3.0);
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 0, 0, &got, back), VELTO_RET_OK);
    EXPECT_EQ(back[0], 150.0);
}

}  // namespace
