// The protocol-2 handlers of the group names, the custom index, the
// diagnosis record and the target identity on a device map: the keys they
// write, the values they refuse (-9992, fields stored before the refusal
// kept) and the one CDPS_0 recorder shared by the protocol versions.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::Repeat;

// Google Test builds a new fixture for each test, so a test starts with an empty map and no keys
// carry over from another.
class Halvo2OfflineSettings : public ::testing::Test {
protected:
    OfflineMap map;
    TestMeasurement sim;
    // Declared last because it is initialised from the two members above. Tests write through the
    // context and then inspect map directly, so it has to refer to this same map.
    HalvoOfflineContext context{map, sim};
};

TEST_F(Halvo2OfflineSettings, TargetFilterListHasExactlyItsLength) {
    Halvo_2_STVG_105 fresh;
    // Filling the list with 9 first shows that the responder overwrites what the command held,
    // since it comes back as zeros.
    fresh.IsTarget->values.assign(313, 9);
    Offline_STVG_105(map, fresh);
    EXPECT_EQ(fresh.IsTarget->values, std::vector<std::uint8_t>(313, 0)) << "no key: the stored targets, none";
    // Without a stored list the handler derives it from the targets that have a header key. The
    // text "0" still counts, so presence matters and not the value.
    map["STV_2_InputAttr9"] = "0";
    map["STV_2_InputAttr2500"] = "0";
    Offline_STVG_105(map, fresh);
    // Targets count from 1 and fill each byte from its highest bit. Target 9 is index 8, so byte
    // 1, bit 0x80; target 2500 is index 2499, so byte 312 with remainder 3, and 0x80 >> 3 is 0x10.
    EXPECT_EQ(fresh.IsTarget->values[1], 0x80) << "target 9";
    EXPECT_EQ(fresh.IsTarget->values[312], 0x10) << "target 2500";
    map.erase("STV_2_InputAttr9");
    map.erase("STV_2_InputAttr2500");
    Halvo_2_STVG_105 zero;
    HalvoOffline(context, zero);
    EXPECT_EQ(zero.IsTarget->values, std::vector<std::uint8_t>(313, 0));

    // An explicit list key holds 313 values joined by '@', here 128 followed by 312 zeros.
    map["STV_105_IsTarget"] = "128@" + Repeat("0", 312);
    Halvo_2_STVG_105 one;
    Offline_STVG_105(map, one);
    EXPECT_EQ(one.IsTarget->values[0], 128);
    // One value too few, one too many, the right count with values too large for a byte, and text
    // that is no number.
    for (const std::string& text : {Repeat("0", 312), Repeat("0", 314), Repeat("256", 313), std::string("x")}) {
        map["STV_105_IsTarget"] = text;
        Halvo_2_STVG_105 c;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_105(map, c); }), -9992) << text.size();
        // A refused list leaves the command's own zeros in place; no partly parsed list gets
        // through.
        EXPECT_EQ(c.IsTarget->values, std::vector<std::uint8_t>(313, 0));
    }
}

TEST_F(Halvo2OfflineSettings, DuplicateCheckRecordsTheTargetTheIdentifierAndNoDuplicate) {
    Halvo_2_STVS_104 c;
    c.TargetNo->value = 7;
    // Sixteen distinct bytes from 200 to 215 would expose a swapped or dropped position in the
    // stored list.
    for (std::uint8_t i = 0; i < 16; ++i) c.Uuid->values[i] = static_cast<std::uint8_t>(200 + i);
    HalvoOffline(context, c);
    EXPECT_EQ(map.at("STV_104_TargetNo"), "7");
    EXPECT_EQ(map.at("STV_104_Uuid"), "200@201@202@203@204@205@206@207@208@209@210@211@212@213@214@215");
    EXPECT_EQ(map.at("STV_104_DuplicationNo"), "0");
    EXPECT_EQ(c.DuplicationNo->value, 0) << "the simulated instrument never finds a duplicate";
    // The target number is stored as a value here and is not part of the key names, so there are
    // three fixed keys.
    EXPECT_EQ(map.size(), 3u);
}

TEST_F(Halvo2OfflineSettings, DiagnosisRecordReadsResultsToThreeAndSixteenValues) {
    map["MTR_10_Year"] = "255";
    map["MTR_10_Month"] = "12";
    map["MTR_10_Repeatability"] = "3";
    map["MTR_10_Uuid"] = Repeat("255", 16);
    // Fields without a key, such as LightSource, keep the value the command was built with.
    Halvo_2_MTRG_10 c;
    HalvoOffline(context, c);
    EXPECT_EQ(c.Year->value, 255);
    EXPECT_EQ(c.Month->value, 12);
    EXPECT_EQ(c.Repeatability->value, 3);
    EXPECT_EQ(c.LightSource->value, 0) << "an absent key keeps the field";
    EXPECT_EQ(c.Uuid->values, std::vector<std::uint8_t>(16, 255));

    // The recorder writes every field, the identifier as a list.
    Halvo_2_MTRS_10 w;
    w.Year->value = 20;
    w.Uuid->values.assign(16, 32);
    HalvoOffline(context, w);
    EXPECT_EQ(map.at("MTR_10_Year"), "20");
    // Month was "12" from the reading half; the recorder replaces it with the 0 that w never
    // changed, so unset fields overwrite older keys too.
    EXPECT_EQ(map.at("MTR_10_Month"), "0");
    EXPECT_EQ(map.at("MTR_10_Uuid"), Repeat("32", 16));
}

TEST_F(Halvo2OfflineSettings, GroupNamesLiveUnderNameAndBlockWithEveryByte) {
    Halvo_2_DATS_8 w;
    // The block number is appended to the field name. In block 0, GroupName1 is stored under
    // "GroupName10" and GroupName10 under "GroupName100", so a key must be read as name plus
    // block.
    w.GroupList->value = 0;
    w.GroupName1->SetText("one");
    w.GroupName10->SetText(std::string(30, 'T'));
    HalvoOffline(context, w);
    // Names are stored at their full 30 bytes, so "one" is followed by 27 zero bytes that belong
    // to the value.
    EXPECT_EQ(map.at("DAT_8_GroupName10"), "one" + std::string(27, '\0'));
    EXPECT_EQ(map.at("DAT_8_GroupName100"), std::string(30, 'T'));
    EXPECT_EQ(map.at("DAT_8_GroupName20"), std::string(30, '\0'));
    EXPECT_EQ(map.count("DAT_8_GroupList"), 0u) << "the block is the key, not a value";
    // One key for each of the ten names and none for the block number.
    EXPECT_EQ(map.size(), 10u);

    Halvo_2_DATG_8 r;
    r.GroupList->value = 0;
    HalvoOffline(context, r);
    EXPECT_EQ(r.GroupName1->bytes, w.GroupName1->bytes);
    EXPECT_EQ(r.GroupName10->bytes, w.GroupName10->bytes);
    Halvo_2_DATG_8 other;
    other.GroupList->value = 1;
    Offline_DATG_8(map, other);
    EXPECT_EQ(other.GroupName1->bytes, std::vector<std::uint8_t>(30, 0)) << "block 1 has no keys";

    // These are fields 3, 4 and 5 of block 1. The middle one has 31 bytes, one more than a name
    // can hold, and stops the reading there.
    map["DAT_8_GroupName31"] = "short";
    map["DAT_8_GroupName41"] = std::string(31, 'x');
    map["DAT_8_GroupName51"] = "never read";
    Halvo_2_DATG_8 bad;
    bad.GroupList->value = 1;
    EXPECT_EQ(CodeOf([&] { Offline_DATG_8(map, bad); }), -9992);
    EXPECT_EQ(bad.GroupName3->Text(), "short") << "names before the refused one are set";
    EXPECT_EQ(bad.GroupName5->bytes, std::vector<std::uint8_t>(30, 0)) << "names after it are not read";
}

TEST_F(Halvo2OfflineSettings, CustomCodesRunFromMinusTwentySevenToTwentyNine) {
    // The two ends of the accepted range; the twelve codes between them stay 0 and are written as
    // "0".
    Halvo_2_CDPS_0 w;
    w.Custom1->value = -27;
    w.Custom14->value = 29;
    HalvoOffline(context, w);
    EXPECT_EQ(map.at("CDP_0_Custom1"), "-27");
    EXPECT_EQ(map.at("CDP_0_Custom2"), "0");
    EXPECT_EQ(map.at("CDP_0_Custom14"), "29");
    EXPECT_EQ(map.size(), 14u);

    Halvo_2_CDPG_0 r;
    HalvoOffline(context, r);
    EXPECT_EQ(r.Custom1->value, -27);
    EXPECT_EQ(r.Custom14->value, 29);

    // The first values outside each end of the range, then text that is no number.
    for (const char* text : {"-28", "30", "abc"}) {
        map["CDP_0_Custom3"] = text;
        Halvo_2_CDPG_0 c;
        EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Halvo2(map, c); }), -9992) << text;
        EXPECT_EQ(c.Custom1->value, -27) << "items before the refused one are set";
        // The map still holds "29" for this item, so a 0 here proves that reading stopped at
        // Custom3.
        EXPECT_EQ(c.Custom14->value, 0) << "items after it are not read";
    }
}

TEST_F(Halvo2OfflineSettings, OneRecorderServesTheCustomCodesOfEveryVersion) {
    Halvo_1_CDPS_0 one;
    one.Custom5->value = -26;
    // The same function takes the classes of both protocols. The second call below overwrites the
    // first one's keys, which is why the count stays at 14.
    Offline_CDPS_0(map, one);
    EXPECT_EQ(map.at("CDP_0_Custom5"), "-26");
    Halvo_2_CDPS_0 two;
    two.Custom5->value = -27;
    Offline_CDPS_0(map, two);
    EXPECT_EQ(map.at("CDP_0_Custom5"), "-27");
    EXPECT_EQ(map.size(), 14u) << "both versions write the same keys";
}

TEST_F(Halvo2OfflineSettings, ErrorLogCommandsTouchNoKey) {
    // One key put in beforehand lets the final size check notice a key that was removed as well as
    // one that was added.
    map["MTR_10_Year"] = "19";
    Halvo_2_serr_0 clear;
    Halvo_2_gerr_2 current;
    Halvo_2_gerr_3 block;
    block.errorNum->value = 3;
    HalvoOffline(context, clear);
    HalvoOffline(context, current);
    HalvoOffline(context, block);
    EXPECT_EQ(current.errorActive->value, 0);
    // The block number 3 makes no difference offline: the list comes back as 100 zeros.
    EXPECT_EQ(block.errorList->values, std::vector<std::int32_t>(100, 0));
    EXPECT_EQ(map.size(), 1u);
}

}  // namespace
