// The Halvo offline handlers on a default map: stored-record lists and
// counts, deletion and protection, byte texts, byte-list identifiers,
// single-precision factor bounds, sample and target records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"

namespace {

using velto::test::CodeOf;

// Each test starts from a fresh default map, because googletest builds a new fixture object per
// test, so keys changed in one test never reach the next. A test edits the map as text or saves a
// record through a handler, then reads it back through another handler or looks at the raw keys.
// Records are keyed by field name plus record number, and list values are joined with "@". CodeOf
// turns a call's outcome into a number, with 0 for success, so refused input can be compared like
// any other result.
class HalvoHandlers : public ::testing::Test {
protected:
    HalvoHandlers() { BuildOfflineMap_HalvoDevice(sim, map); }
    // This one key is enough for the handlers to treat target n as stored; the count, the bit
    // list, deletion and protection tests all rely on it.
    void StoreTarget(int n) { map["STV_2_InputAttr" + std::to_string(n)] = "0"; }
    // LinkTargetNo is the key that makes a sample exist. Year is added so that the deletion test
    // can see that a record's other keys go too.
    void StoreSample(int n) {
        map["VAL_10_LinkTargetNo" + std::to_string(n)] = "1";
        map["VAL_10_Year" + std::to_string(n)] = "24";
    }
    // Uses count because indexing with [] would insert an empty entry for a missing key, and the
    // check itself would then change what the handlers see.
    bool Has(const std::string& k) const { return map.count(k) != 0; }

    TestMeasurement sim;
    OfflineMap map;
};

// ------------------------------------------------------------ target list

TEST_F(HalvoHandlers, SavedTargetCountAndBitList) {
    // The numbers sit on byte edges: 1 and 8 are the two ends of the first byte, 9 opens the
    // second and 2500 is the highest number under the default limit.
    for (int n : {1, 8, 9, 2500}) StoreTarget(n);
    Halvo_1_STVG_1 count;
    Offline_STVG_1(map, count);
    EXPECT_EQ(count.SavedCount->value, 4);
    EXPECT_EQ(count.SavedCountLimit->value, 2500);
    Halvo_1_STVG_9 list;
    Offline_STVG_9(map, list);
    const auto& bits = list.IsTarget->values;
    // 2500 targets at eight per byte need 313 bytes, the last only half used. The assertion stops
    // the test here on a wrong size, since the lines below index up to 312.
    ASSERT_EQ(bits.size(), 313u);
    // Bits run from the high end: target 1 is 0x80 and target 8 is 0x01, together 0x81. Target 9
    // alone gives 0x80 in the next byte, which is what settles the direction.
    EXPECT_EQ(bits[0], 0x81);
    EXPECT_EQ(bits[1], 0x80);
    // Target 2500 has zero-based index 2499, which is byte 312 with remainder 3, so its bit is
    // 0x80 shifted right by 3, or 0x10.
    EXPECT_EQ(bits[312], 0x10);
    for (std::size_t i = 2; i < 312; ++i) ASSERT_EQ(bits[i], 0) << i;
}

TEST_F(HalvoHandlers, TargetListLimits) {
    struct Row {
        const char* limit;
        int extraTarget;
        int listCode;
        int lastByte;
        int countCode;
    };
    // The list needs a limit that rounds up to exactly 313 bytes. 2496 fills 312 bytes and 2505
    // needs 314, so both fail, while 2501 and 2504 fit. Target 2501 has index 2500, byte 312 with
    // remainder 4, hence 0x08.
    const Row rows[] = {
        {"2501", 2501, 0, 0x08, -9992},  // the count refuses a limit above 2500
        {"2504", 0, 0, 0x00, -9992},
        {"2496", 0, -9992, 0, 0},
        {"2505", 0, -9992, 0, -9992},  // limit above 2500: the count fails on it too
        {"2600", 0, -9992, 0, -9992},
        {"0", 0, -9992, 0, 0},
    };
    for (const Row& r : rows) {
        map["STV_1_SavedCountLimit"] = r.limit;
        if (r.extraTarget) StoreTarget(r.extraTarget);
        Halvo_1_STVG_9 list;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_9(map, list); }), r.listCode) << r.limit;
        if (r.listCode == 0) {
            EXPECT_EQ(list.IsTarget->values[312], r.lastByte) << r.limit;
        }
        Halvo_1_STVG_1 count;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_1(map, count); }), r.countCode) << r.limit;
        // Removes the extra target again, otherwise the 2504 row would find its bit set in the
        // last byte.
        if (r.extraTarget) map.erase("STV_2_InputAttr" + std::to_string(r.extraTarget));
    }
    // With the limit key gone the count still succeeds and reports a limit of 0. The read also
    // leaves the key behind with empty text, so a handler that only reads can still add entries to
    // the map.
    map.erase("STV_1_SavedCountLimit");
    Halvo_1_STVG_1 count;
    Offline_STVG_1(map, count);
    EXPECT_EQ(count.SavedCount->value, 0);
    EXPECT_EQ(count.SavedCountLimit->value, 0);
    EXPECT_EQ(map.at("STV_1_SavedCountLimit"), "");
}

// ----------------------------------------------------------------- samples

TEST_F(HalvoHandlers, SampleCountStopsAtTheFirstGap) {
    Halvo_1_VALG_1 count;
    Offline_VALG_1_Halvo1(map, count);
    EXPECT_EQ(count.SavedCount->value, 0);
    EXPECT_EQ(count.SavedCountLimit->value, 7500);
    // Sample 3 is left out on purpose: counting walks up from 1 and ends there, so sample 4 is
    // stored but not counted.
    for (int n : {1, 2, 4}) StoreSample(n);
    Offline_VALG_1_Halvo1(map, count);
    EXPECT_EQ(count.SavedCount->value, 2);
    // A smaller limit is refused here too, unlike the target count, which accepts 2496 and even 0.
    map["VAL_1_SavedCountLimit"] = "5000";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_1_Halvo1(map, count); }), -9992);
}

TEST_F(HalvoHandlers, SampleRecordRoundTripAndChecks) {
    Halvo_1_VALG_10 missing;
    missing.SampleNo->value = 3;
    map["VAL_10_Year3"] = "24";  // other keys do not make a sample
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Halvo1(map, missing); }), -9992);

    // Fields not set here keep the record's initial values, and the load below must accept those
    // as well.
    Halvo_1_VALS_10 save;
    save.SampleNo->value = 5;
    save.Month->value = 12;
    save.Date->value = 31;
    save.DataName->SetText("sample five");
    save.DataInfo->value = 200;  // any 8-bit warning word is kept
    save.LinkTargetNo->value = 2500;
    Offline_VALS_10_Halvo1(map, save);
    // The 11-character name is stored at the full width of 30, yet Text() gives back only the
    // original characters.
    EXPECT_EQ(map.at("VAL_10_DataName5").size(), 30u);
    Halvo_1_VALG_10 load;
    load.SampleNo->value = 5;
    Offline_VALG_10_Halvo1(map, load);
    EXPECT_EQ(load.DataName->Text(), "sample five");
    EXPECT_EQ(load.DataInfo->value, 200);
    EXPECT_EQ(load.LinkTargetNo->value, 2500);

    struct Row {
        const char* key;
        std::string text;
        int code;
    };
    // Each row spoils one key of the sample just saved. Month 13 and 12 mark the upper bound from
    // both sides, and the name is one character over its 30.
    const Row rows[] = {{"VAL_10_Month5", "13", -9992}, {"VAL_10_Month5", "12", 0},
                        {"VAL_10_MeasCondType5", "1", -9992}, {"VAL_10_DiagnosisInfo5", "64", -9992},
                        {"VAL_10_DataName5", std::string(31, 'x'), -9992}};
    for (const Row& r : rows) {
        // The saved text is put back after each row, so a later failure can only come from that
        // row's own key.
        const std::string old = map[r.key];
        map[r.key] = r.text;
        EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Halvo1(map, load); }), r.code) << r.key << "=" << r.text;
        map[r.key] = old;
    }

    Halvo_1_VALS_11 data;
    data.SampleNo->value = 5;
    data.Ref->values.assign(39, 300.0f);
    data.Gloss->value = 240.0f;
    Offline_VALS_11(map, data);
    Halvo_1_VALG_11 dataBack;
    dataBack.SampleNo->value = 5;
    Offline_VALG_11(map, dataBack);
    EXPECT_EQ(dataBack.Ref->values, std::vector<float>(39, 300.0f));
    // A reflectance list must hold all 39 values; two well-formed numbers are refused rather than
    // filled up.
    map["VAL_11_Ref5"] = "1@2";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_11(map, dataBack); }), -9992);
}

// --------------------------------------------------- deletion and protection

TEST_F(HalvoHandlers, DeletingSamplesAndTargets) {
    for (int n : {1, 2, 4}) StoreSample(n);
    Offline_DADE_0(map);
    EXPECT_FALSE(Has("VAL_10_LinkTargetNo1"));
    EXPECT_FALSE(Has("VAL_10_Year2"));
    EXPECT_TRUE(Has("VAL_10_LinkTargetNo4"));  // past the first gap

    // Deleting a sample that is not stored is an error, whereas deleting a missing target, checked
    // at the end of this test, succeeds and does nothing.
    Halvo_1_D1DE_0 one;
    one.SampleNo->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_D1DE_0(map, one); }), -9992);
    one.SampleNo->value = 4;
    Offline_D1DE_0(map, one);
    EXPECT_FALSE(Has("VAL_10_LinkTargetNo4"));

    // The same gap at 3 as for the samples, but deleting all targets goes past it and removes
    // number 4 as well.
    for (int n : {1, 2, 4}) StoreTarget(n);
    map["STV_3_Ref2"] = "1";
    Offline_DADE_1(map);
    for (int n : {1, 2, 4}) EXPECT_FALSE(Has("STV_2_InputAttr" + std::to_string(n)));
    EXPECT_TRUE(Has("STV_3_Ref2"));  // spectral keys stay

    Halvo_1_D1DE_2 target;
    target.TargetNo->value = 9;
    EXPECT_EQ(CodeOf([&] { Offline_D1DE_2(map, target); }), 0);  // no such target: nothing happens
}

TEST_F(HalvoHandlers, ProtectionGuardsStoredTargetsOnly) {
    StoreTarget(7);
    StoreSample(1);
    // The flag blocks deleting and overwriting stored targets with code -9961, which differs from
    // the -9992 given for bad values.
    map["DAT_2_DataProtect"] = "1";
    Halvo_1_D1DE_2 del;
    del.TargetNo->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_D1DE_2(map, del); }), -9961);
    EXPECT_EQ(CodeOf([&] { Offline_DADE_1(map); }), -9961);
    EXPECT_TRUE(Has("STV_2_InputAttr7"));
    Halvo_1_STVS_2 header;
    header.TargetNo->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Halvo1(map, header); }), -9961);
    // Only the target number changes from the refused call, so the different outcome depends on
    // whether that target already exists.
    header.TargetNo->value = 8;
    Offline_STVS_2_Halvo1(map, header);  // a new target is written
    EXPECT_TRUE(Has("STV_2_InputAttr8"));
    Offline_DADE_0(map);  // samples are not protected
    EXPECT_FALSE(Has("VAL_10_LinkTargetNo1"));
    // The same delete request that was refused above now goes through, so the flag is looked up at
    // each call.
    map["DAT_2_DataProtect"] = "0";
    Offline_D1DE_2(map, del);
    EXPECT_FALSE(Has("STV_2_InputAttr7"));
}

// ------------------------------------------------------- targets read back

TEST_F(HalvoHandlers, TargetRecordReadBack) {
    Halvo_1_STVS_2 header;
    header.TargetNo->value = 12;
    header.Month->value = 5;
    header.Date->value = 1;
    // A name of exactly 30 characters fills the field with no room for a terminator, so the check
    // below compares the raw bytes.
    header.DataName->SetText(std::string(30, 'T'));
    header.GroupNo->values = {1, 2, 3, 4, 50};
    header.InputAttr->value = 3;
    Offline_STVS_2_Halvo1(map, header);
    EXPECT_EQ(map.at("STV_2_GroupNo12"), "1@2@3@4@50");
    Halvo_1_STVG_2 load;
    load.TargetNo->value = 12;
    Offline_STVG_2(map, load);
    EXPECT_EQ(std::string(load.DataName->bytes.begin(), load.DataName->bytes.end()), std::string(30, 'T'));
    EXPECT_EQ(load.GroupNo->values, (std::vector<std::uint8_t>{1, 2, 3, 4, 50}));
    EXPECT_EQ(load.InputAttr->value, 3);

    struct Row {
        const char* key;
        const char* text;
        int code;
    };
    // The group list needs exactly five entries, none above 50. InputAttr 3 was accepted in the
    // read above, so 4 is the first value past its upper bound.
    const Row rows[] = {
        {"STV_2_MeasCondType12", "1", -9992}, {"STV_2_MeasCondType12", "0", 0},
        {"STV_2_GroupNo12", "1@2@3@4", -9992}, {"STV_2_GroupNo12", "1@2@3@4@51", -9992},
        {"STV_2_InputAttr12", "4", -9992},
    };
    for (const Row& r : rows) {
        const std::string old = map[r.key];
        map[r.key] = r.text;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_2(map, load); }), r.code) << r.key << "=" << r.text;
        map[r.key] = old;
    }

    // The trailing 12 in each key is the target number: DispCondIll112 is DispCondIll1 of target
    // 12. The first illuminant refuses 0 while the second accepts it, and the three input values
    // may reach -100 and 100 but not -100.5.
    const struct {
        const char* key;
        const char* text;
        int code;
    } colour[] = {
        {"STV_4_DispCondIll112", "0", -9992}, {"STV_4_DispCondIll212", "0", 0}, {"STV_4_DispCondIll112", "13", 0},
        {"STV_4_InputData112", "-100@0@100", 0}, {"STV_4_InputData112", "-100.5@0@1", -9992},
    };
    for (const auto& r : colour) {
        map[r.key] = r.text;
        Halvo_1_STVG_4 c;
        c.TargetNo->value = 12;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Halvo1(map, c); }), r.code) << r.key << "=" << r.text;
        map.erase(r.key);
    }
}

// Factors compare in single precision: the bound 0.01 itself is accepted.
TEST_F(HalvoHandlers, ParametricFactorBounds) {
    Halvo_1_LMTG_1 cmc;
    Offline_LMTG_1(map, cmc);
    EXPECT_EQ(cmc.Parametric->values, (std::vector<float>{1.0f, 1.0f}));
    struct Row {
        const char* text;
        int code;
    };
    // As a float, 0.01 is slightly below the double 0.01, so comparing against a double bound
    // would refuse the first row. The list must hold exactly two numbers, and both handlers below
    // must give the same answer for each row.
    const Row rows[] = {{"0.01@9.99", 0}, {"0.009@1", -9992}, {"1@10", -9992}, {"1@1@1", -9992}, {"x@1", -9992}};
    for (const Row& r : rows) {
        map["STV_101_ParametricCMC3"] = r.text;
        Halvo_1_STVG_101 target;
        target.TargetNo->value = 3;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_101_Halvo1(map, target); }), r.code) << r.text;
        map["LMT_1_Parametric"] = r.text;
        EXPECT_EQ(CodeOf([&] { Offline_LMTG_1(map, cmc); }), r.code) << r.text;
    }
}

// --------------------------------------------------------- other records

TEST_F(HalvoHandlers, DiagnosisIdentifierIsAByteList) {
    Halvo_1_MTRG_10 diag;
    Offline_MTRG_10(map, diag);
    EXPECT_EQ(diag.Month->value, 11);
    EXPECT_EQ(diag.Uuid->bytes, std::vector<std::uint8_t>(16, 0));
    map["MTR_10_Uuid"] = "7@8@9";
    // Filling the buffer with 0xEE first shows that a short list clears the remaining bytes;
    // without it, leftover zeros from the earlier read would pass unnoticed.
    diag.Uuid->bytes.assign(16, 0xEE);
    Offline_MTRG_10(map, diag);
    std::vector<std::uint8_t> expected(16, 0);
    expected[0] = 7;
    expected[1] = 8;
    expected[2] = 9;
    EXPECT_EQ(diag.Uuid->bytes, expected);
    map["MTR_10_Uuid"] = "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16@17";
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_10(map, diag); }), -9992);
    map["MTR_10_LightSource"] = "3";
    // The identifier is made valid again so that the failure below can only come from the light
    // source.
    map["MTR_10_Uuid"] = "1";
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_10(map, diag); }), -9992);

    // Saving writes the whole record: Month, untouched in this object, replaces the default map's
    // 11 with 0.
    Halvo_1_MTRS_10 save;
    save.Uuid->bytes.assign(16, 255);
    Offline_MTRS_10(map, save);
    EXPECT_EQ(map.at("MTR_10_Uuid"), "255@255@255@255@255@255@255@255@255@255@255@255@255@255@255@255");
    EXPECT_EQ(map.at("MTR_10_Month"), "0");
}

TEST_F(HalvoHandlers, ByteTextsAndDatesFromTheMap) {
    struct Row {
        // The lambdas capture the records below by reference, so those must be declared before the
        // table and outlive it. Reusing one record across rows is fine because the checks are on
        // the return code.
        std::function<void()> read;
        const char* key;
        std::string text;
        int code;
    };
    Halvo_1_DATG_3 group;
    group.GroupNo->value = 2;
    Halvo_1_SUPG_1 memo;
    memo.SupportNoteNo->value = 1;
    Halvo_1_CLSG_2 annual;
    Halvo_1_MTRG_2 stored;
    Halvo_1_GEOG_1 range;
    Halvo_1_INIG_0 identity;
    Halvo_1_INIG_4 version;
    Halvo_1_CDPG_0 custom;
    Halvo_1_DATG_5 filter;
    Halvo_1_MTRG_4 counters;
    Halvo_1_OCNG_4 illuminants;
    Halvo_1_OCNG_11 user;
    // Joins count copies of one text with "@", so values(3, "1") gives "1@1@1".
    auto values = [](int count, const char* each) {
        std::string text;
        for (int i = 0; i < count; ++i) text += (i == 0 ? "" : "@") + std::string(each);
        return text;
    };
    // Many rows come in pairs on either side of a bound, such as -26 and -27 for Custom14 or
    // 2147483647 and one more for MeasTimes. The Parameter rows split two rules: 84 values are one
    // too few, and 84 plus 10000.5 has the right count but a value above 10000.
    const Row rows[] = {
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_SerialNo", "-1", -9992},
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_SerialNo", "99999999", 0},
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_ProductName", std::string(33, 'n'), -9992},
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_ReceiveBufUpper", "23", -9992},
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_ReceiveBufUpper", "8192", 0},
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_PacketBufUpper", "0", -9992},
        {[&] { Offline_INIG_0(map, identity); }, "INI_0_ResponseTime", "100001", -9992},
        {[&] { Offline_INIG_4(map, version); }, "INI_4_VerMajor", "10", -9992},
        {[&] { Offline_INIG_4(map, version); }, "INI_4_VerMinor", "99", 0},
        {[&] { Offline_INIG_4(map, version); }, "INI_4_VerFree", "10000", -9992},
        {[&] { Offline_CDPG_0_Halvo1(map, custom); }, "CDP_0_Custom1", "30", -9992},
        {[&] { Offline_CDPG_0_Halvo1(map, custom); }, "CDP_0_Custom14", "-26", 0},
        {[&] { Offline_CDPG_0_Halvo1(map, custom); }, "CDP_0_Custom14", "-27", -9992},
        {[&] { Offline_DATG_5(map, filter); }, "DAT_5_FilterAttr", "3", -9992},
        {[&] { Offline_DATG_5(map, filter); }, "DAT_5_GroupNo", "1@2@3@4", -9992},
        {[&] { Offline_DATG_5(map, filter); }, "DAT_5_GroupNo", "1@2@3@4@51", -9992},
        {[&] { Offline_DATG_5(map, filter); }, "DAT_5_GroupNo", "0@2@3@4@50", 0},
        {[&] { Offline_MTRG_4_Halvo1(map, counters); }, "MTR_4_MeasTimes", "2147483647", 0},
        {[&] { Offline_MTRG_4_Halvo1(map, counters); }, "MTR_4_MeasTimes", "2147483648", -9992},
        {[&] { Offline_OCNG_4_Halvo1(map, illuminants); }, "OCN_4_DispCondIll1", "14", -9992},
        {[&] { Offline_OCNG_4_Halvo1(map, illuminants); }, "OCN_4_DispCondIll2", "14", 0},
        {[&] { Offline_OCNG_11_Halvo1(map, user); }, "OCN_11_Parameter", values(84, "1"), -9992},
        {[&] { Offline_OCNG_11_Halvo1(map, user); }, "OCN_11_Parameter", values(85, "10000"), 0},
        {[&] { Offline_OCNG_11_Halvo1(map, user); }, "OCN_11_Parameter", values(84, "1") + "@10000.5", -9992},
        {[&] { Offline_DATG_3(map, group); }, "DAT_3_GroupName2", std::string(31, 'g'), -9992},
        {[&] { Offline_DATG_3(map, group); }, "DAT_3_GroupName2", std::string(30, 'g'), 0},
        {[&] { Offline_SUPG_1(map, memo); }, "SUP_1_SupportNoteDate1", "2401011", -9992},
        {[&] { Offline_SUPG_1(map, memo); }, "SUP_1_SupportNoteDate1", "240101", 0},
        {[&] { Offline_CLSG_2(map, annual); }, "CLS_2_Month", "13", -9992},
        {[&] { Offline_MTRG_2(map, stored); }, "MTR_2_Month", "0", -9992},
        {[&] { Offline_MTRG_2(map, stored); }, "MTR_2_Date", "31", 0},
        {[&] { Offline_MTRG_2(map, stored); }, "MTR_2_Year", "255", 0},
        {[&] { Offline_GEOG_1(map, range); }, "GEO_1_WavelengthPitch", "5", -9992},
        {[&] { Offline_GEOG_1(map, range); }, "GEO_1_DataCount", "40", -9992},
    };
    for (const Row& r : rows) {
        // Looks the key up without inserting it, so a key that was absent can be erased afterwards
        // instead of being left behind as empty text. The old text is copied before the overwrite.
        const auto it = map.find(r.key);
        const bool had = it != map.end();
        const std::string old = had ? it->second : std::string();
        map[r.key] = r.text;
        EXPECT_EQ(CodeOf(r.read), r.code) << r.key << "=" << r.text;
        if (had) map[r.key] = old; else map.erase(r.key);
    }
    // The default map's information as the handlers read it ("00" reads 0).
    Offline_INIG_0(map, identity);
    Offline_INIG_4(map, version);
    EXPECT_EQ(identity.SerialNo->value, 99999999);
    EXPECT_EQ(identity.ProductName->Text(), "Halvo");
    EXPECT_EQ(identity.ReceiveBufUpper->value, 840);
    EXPECT_EQ(identity.PacketBufUpper->value, 1024);
    EXPECT_EQ(identity.ResponseTime->value, 1000);
    EXPECT_EQ(version.VerMajor->value, 1u);
    EXPECT_EQ(version.VerMinor->value, 0u);
    EXPECT_EQ(version.VerFree->value, 9999u);

    // A name shorter than 30 characters is filled up with zero bytes: three letters and 27 zeros.
    map["DAT_3_GroupName2"] = "abc";
    Offline_DATG_3(map, group);
    EXPECT_EQ(group.GroupName->bytes, (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HalvoHandlers, WhiteDataResetsTheCurrentAreasCalibration) {
    map["STS_7_MesCalStatus0_"] = "1";
    map["STS_7_MesCalStatus1_"] = "1";
    // The current area is 1 while the data saved below is for area 0. Only the status of area 1
    // may drop to "0", which shows that the reset follows this key and not the record's own area.
    map["MCN_2_MeasCondArea"] = "1";
    Halvo_1_CDTS_1 save;
    save.MeasCondArea->value = 0;
    save.WhiteCalData->values.assign(39, 100.0);
    Offline_CDTS_1_Halvo1(map, save);
    EXPECT_EQ(map.at("STS_7_MesCalStatus1_"), "0");
    EXPECT_EQ(map.at("STS_7_MesCalStatus0_"), "1");
    Halvo_1_CDTG_1 load;
    load.MeasCondArea->value = 0;
    Offline_CDTG_1_Halvo1(map, load);
    EXPECT_EQ(load.WhiteCalData->values, std::vector<double>(39, 100.0));
}

TEST_F(HalvoHandlers, MeasurementReplyNeedsAResult) {
    Halvo_1_MSCG_10 latest;
    // No measurement has been made yet, and this has its own code, -9991, apart from the -9992 for
    // bad values.
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_10(sim, map, latest); }), -9991);
    sim.MeasurementReady = true;
    Offline_MSCG_10(sim, map, latest);
    EXPECT_FLOAT_EQ(latest.Gloss->value, 90.0f);
    // The ready flag is not set again, so the second read also shows that reading a result does
    // not use it up.
    sim.RandomVariation = true;
    Halvo_1_MSCG_10 varied;
    Offline_MSCG_10(sim, map, varied);
    // One factor for all 39 values, between 0.9501 and 1.05.
    const float factor = varied.Ref->values[0] / latest.Ref->values[0];
    // The limits are slightly wider than the factor's range to leave room for rounding in the
    // float division.
    EXPECT_GE(factor, 0.95f);
    EXPECT_LE(factor, 1.0501f);
    for (int i = 1; i < 39; ++i)
        if (latest.Ref->values[i] != 0.0f) {
            // Every ratio must match the first one, which rules out a separate random factor per
            // value. Zero values are skipped because they would divide by zero.
            EXPECT_NEAR(varied.Ref->values[i] / latest.Ref->values[i], factor, 1e-5) << i;
        }
}

}  // namespace
