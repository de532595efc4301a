// Whole targets of a simulated Halvo of protocol version 3 through the
// exported functions: a target saved with its tolerance table, factors and
// selected items comes back whole, at either end of the number range and
// at the numbers whose item-E keys carry "-"; the saved-target list, the
// deletion, the protection, a failed load; the selections of the target and
// of the defaults with their offline keys; the header record's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Each test builds a target in the SDK's cache, moves it to or from the simulated instrument's key
// map, and checks the result through the getters and the raw keys. Tolerances, factors and
// selections are set separately from the header and spectrum, and a save writes them together
// under the target's number. The selection outlives a clear of the target, so a test that needs a
// particular one has to set it itself. Refusals are checked by comparing a snapshot or the cached
// values before and after the call.
VeltoSelectedToleranceList Selection(std::initializer_list<int32_t> ids) {
    VeltoSelectedToleranceList list{};
    int i = 0;
    // There is no bound check, so callers must not pass more ids than the list holds. Places left
    // over stay 0, which means an empty place.
    for (int32_t id : ids) list.id[i++] = id;
    return list;
}

// Builds the stored form of a selection in which all fourteen places hold the same text: the value
// once, then thirteen more times with "@" in front.
std::string Fourteen(const char* value) {
    std::string out = value;
    for (int i = 1; i < 14; ++i) out += std::string("@") + value;
    return out;
}

class Halvo3WholeTargetApi : public velto::test::HalvoApiTest {
protected:
    Halvo3WholeTargetApi() : HalvoApiTest("Halvo_3") {}

    // Returns a record that the setter accepts, so a test can change one field and know that this
    // field alone causes a refusal.
    static VeltoTargetPropertyAll Record(const char* name) {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2030, 2, 3, 4, 5, 6};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, name);
        p.meas_mode = 1;
        p.data_attr = 0;
        p.warning_level = 12;
        p.traceability_gcal_table = -1;
        std::memcpy(p.uuid, "fedcba9876543210", 16);
        return p;
    }
    // A cleared cache holding a spectral target named `name`.
    void Target(const char* name) {
        // This drops the cached header and data but not the target's selection, which carries over
        // from whatever was set or loaded before.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        const VeltoTargetPropertyAll p = Record(name);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &p), VELTO_RET_OK);
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 10.0 + i;
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum), VELTO_RET_OK);
    }
    VeltoSelectedToleranceList TargetSelection() {
        VeltoSelectedToleranceList out{};
        // The function returns a value, so only EXPECT is possible here; after a failure the
        // caller compares what the zeroed list then holds.
        EXPECT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &out), VELTO_RET_OK);
        return out;
    }
    VeltoSelectedToleranceList DefaultSelection() {
        VeltoSelectedToleranceList out{};
        EXPECT_EQ(VeltoSDK_GetSelectedTolerance(no, &out), VELTO_RET_OK);
        return out;
    }
    // Compares every place including the empty ones, so both the order of the ids and the number
    // of them have to match.
    static bool Same(const VeltoSelectedToleranceList& a, const VeltoSelectedToleranceList& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(Halvo3WholeTargetApi, ATargetIsListedAndComesBackWholeAtEveryKindOfNumber) {
    // The order matters: target 1 has to be saved before 941, because the check for 941 reads a
    // key that the save of target 1 wrote. 2600 is the highest number accepted.
    for (int number : {1, 2600, 941}) {
        SCOPED_TRACE(number);
        // A failed ASSERT inside Target only leaves Target. This wrapper makes it end the test as
        // well, instead of going on with a half-filled cache.
        ASSERT_NO_FATAL_FAILURE(Target("Loam"));
        // The values are upper enable, upper limit, lower enable and lower limit, so this one has
        // limits 150 and 20. The second is stored for set 1, whose keys carry "_2" after the item
        // name, as in "L_2".
        const VeltoTolerance e{1, 150, 1, 20};
        const VeltoTolerance l2{0, -2000, 1, -300};
        const VeltoParametric de94{{1.5, 2.25, 9.99}};
        const VeltoSelectedToleranceList chosen = Selection({-30, -1});
        ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 1, -1, &l2), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 1, &de94), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &chosen), VELTO_RET_OK);
        // Item E94 of target 1 has the plain form of item E of target 941.
        const std::string e94Of1 = MapValue("STV_200_UpperValueE941");
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, number), VELTO_RET_OK);

        const std::string n = std::to_string(number);
        // Only 941 of the three numbers needs the separating "-" here, giving "E-941"; 1 and 2600
        // keep the plain form.
        const std::string e0 = number == 941 ? "-941" : n;
        EXPECT_EQ(MapValue("STV_200_UpperValueE" + e0), "150");
        EXPECT_EQ(MapValue("STV_200_LowerValueL_2" + n), "-300");
        EXPECT_EQ(MapValue("STV_101_ParametricDE94" + n).substr(0, 4), "1.5@");
        // Selected ids are stored as table indices, in order and not as given: -30 and -1 become
        // 26 and 0, written as "0@26", with -1 filling the twelve unused places.
        EXPECT_EQ(MapValue("STV_106_IndexNo" + n), "0@26@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
        if (number == 941) {
            EXPECT_EQ(MapValue("STV_200_UpperValueE941"), e94Of1) << "item E94 of target 1 is not touched";
            EXPECT_NE(e94Of1, "<absent>");
            EXPECT_NE(MapValue("STV_200_UpperValueE_2941"), "<absent>") << "set 1 carries no -";
            EXPECT_EQ(MapValue("STV_200_UpperValueE_2-941"), "<absent>");
        }

        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        VeltoTargetPropertyAll p{};
        // This shows that the cache is empty before the load, so the header checked below must
        // come from the stored keys.
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &p), VELTO_RET_NO_DATA);
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, number), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &p), VELTO_RET_OK);
        EXPECT_STREQ(p.name, "Loam");
        EXPECT_EQ(p.date[0], 2030);
        EXPECT_EQ(p.meas_mode, 1);
        EXPECT_EQ(p.warning_level, 12);
        double back[39] = {};
        ASSERT_EQ(VeltoSDK_GetTargetData(no, 1, back), VELTO_RET_OK);
        EXPECT_EQ(back[38], 48.0);
        VeltoTolerance t{};
        ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &t), VELTO_RET_OK);
        EXPECT_EQ(std::memcmp(&t, &e, sizeof t), 0);
        ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -1, &t), VELTO_RET_OK);
        EXPECT_EQ(std::memcmp(&t, &l2, sizeof t), 0);
        VeltoParametric f{};
        ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 1, &f), VELTO_RET_OK);
        EXPECT_EQ(f.factor[1], 2.25);
        // 2.25 is exact in binary floating point and can be compared directly; 9.99 is not, so it
        // is compared at float precision.
        EXPECT_FLOAT_EQ(static_cast<float>(f.factor[2]), 9.99f);
        EXPECT_TRUE(Same(TargetSelection(), Selection({-1, -30})));
    }

    VeltoTargetList list{};
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    // The numbers were saved in the order 1, 2600, 941, yet the list gives them ascending.
    ASSERT_EQ(list.size, 3);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 941);
    EXPECT_EQ(list.data[2], 2600);

    // 65537 is 65536 + 1 and would turn into 1 if it were cut to 16 bits before the range check,
    // deleting a target that exists.
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 65537), VELTO_RET_BAD_PARAM) << "never target 1";
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 2601), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_DeleteTargetData(no, 941), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[1], 2600);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 941), VELTO_RET_NO_DATA);
}

TEST_F(Halvo3WholeTargetApi, AFreshTargetSavesEmptyItemsAndAFailedLoadLeavesAClearedCache) {
    ASSERT_NO_FATAL_FAILURE(Target("Clay"));
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);
    VeltoTargetList list{};
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 1);
    // No selection was set in this test, so every place is written as the empty index -1 rather
    // than being left out.
    EXPECT_EQ(MapValue("STV_106_IndexNo1"), Fourteen("-1"));

    // The good load fills the cache first; only then does the "no data" from the getters below
    // show that the failed load of number 5 emptied it.
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_NO_DATA);
    VeltoTargetPropertyAll p{};
    double data[39] = {};
    EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &p), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetTargetData(no, 1, data), VELTO_RET_NO_DATA);

    // A stored target is not overwritten while protected: nothing is written.
    SetMapValue("DAT_2_DataProtect", "1");
    // Protection concerns the stored target, so the cache can still be refilled. The new name and
    // the selection differ from what is stored, and a partial write would show in the snapshot.
    ASSERT_NO_FATAL_FAILURE(Target("Silt"));
    const VeltoSelectedToleranceList chosen = Selection({-5});
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &chosen), VELTO_RET_OK);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(Snapshot(), before);
}

// A target whose header was written by hand, with no factor, table or
// selection keys: the load gives zero factors and limits and fourteen
// index-0 items (L); the save then stops at the factors before its first key.
TEST_F(Halvo3WholeTargetApi, AnUnwrittenTargetLoadsZerosAndItsSaveWritesNothing) {
    SetMapValue("STV_80_InputAttr77", "0");
    SetMapValue("STV_80_Year77", "30");
    SetMapValue("STV_80_Month77", "1");
    SetMapValue("STV_80_Date77", "1");
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 77), VELTO_RET_OK);
    // The sevens here and the nines below are there to be overwritten: zeros afterwards prove that
    // the getters wrote their output.
    VeltoParametric f{{7.0, 7.0, 7.0}};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 2, &f), VELTO_RET_OK);
    EXPECT_EQ(f.factor[0], 0.0);
    VeltoTolerance t{9, 9, 9, 9};
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -30, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_enable + t.upper_value + t.lower_enable + t.lower_value, 0);
    // A missing index list is read as index 0 in every place, not as empty, and index 0 is id -1.
    // The load keeps the repeats, hence fourteen equal ids.
    EXPECT_TRUE(Same(TargetSelection(), Selection({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})));

    const std::string before = Snapshot();
    // Number 78 is not stored yet, so neither protection nor an old target plays a part. The zero
    // factors from the load cause the refusal, and the setter refuses the same zeros below.
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 78), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    const VeltoParametric zero{{0.0, 0.0, 0.0}};
    EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 2, &zero), VELTO_RET_BAD_PARAM);
}

TEST_F(Halvo3WholeTargetApi, SelectionsAreStoredAsGivenReadSortedAndKeptByAClear) {
    // The zeros stand between and after real ids to show that empty places are allowed anywhere;
    // the getter closes the gaps and returns -1, -14, -22.
    const VeltoSelectedToleranceList given = Selection({-22, 0, -1, -14, 0});
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &given), VELTO_RET_OK);
    EXPECT_TRUE(Same(TargetSelection(), Selection({-1, -14, -22})));
    // -27, -28 and -29 lie between accepted ids, so a plain range check from -30 to -1 would not
    // do. The valid -2 in front shows that one bad id refuses the whole list.
    for (int32_t id : {-27, -28, -29, -31, 5}) {
        const VeltoSelectedToleranceList bad = Selection({-2, id});
        EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &bad), VELTO_RET_BAD_PARAM) << id;
        EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, &bad), VELTO_RET_BAD_PARAM) << id;
    }
    EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetSelectedTolerance(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_TRUE(Same(TargetSelection(), Selection({-1, -14, -22}))) << "refusals keep the selection";

    // Clearing the target reads the defaults again but keeps the target's
    // selection; the save records it sorted, each index once.
    ASSERT_NO_FATAL_FAILURE(Target("Peat"));
    EXPECT_TRUE(Same(TargetSelection(), Selection({-1, -14, -22})));
    EXPECT_TRUE(Same(DefaultSelection(), Selection({}))) << "the default map's fourteen empty indices";
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 4), VELTO_RET_OK);
    // Ids and indices don't run in step over the whole table: -1 is 0 and -14 is 13, but -22 is
    // 20.
    EXPECT_EQ(MapValue("STV_106_IndexNo4"), "0@13@20@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");

    // The default selection travels with the defaults.
    const VeltoSelectedToleranceList defaults = Selection({-2, -1, 0});
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &defaults), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), "0@1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    // Emptying the current selection first makes sure that the ids read after the load come from
    // the stored defaults. A list of zeros is a valid argument and means nothing is selected.
    const VeltoSelectedToleranceList none{};
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &none), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultSelection(), Selection({-1, -2})));
}

TEST_F(Halvo3WholeTargetApi, StoredSelectionsOutsideTheTableAreRefused) {
    ASSERT_NO_FATAL_FAILURE(Target("Marl"));
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);
    // This selection serves as a marker: it appears in none of the stored texts, so finding it
    // after a refused load proves that no part of the text was taken over.
    const VeltoSelectedToleranceList kept = Selection({-7});
    const struct {
        const char* text;
        int ret;
    } cases[] = {
        {"0@1@2@3@4@5@6@7@8@9@10@11@12", VELTO_RET_BAD_PARAM},     // 13 values
        {"0@1@2@3@4@5@6@7@8@9@10@11@12@13@14", VELTO_RET_BAD_PARAM},  // 15 values
        {"101@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1", VELTO_RET_BAD_PARAM},
        {"-2@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1", VELTO_RET_BAD_PARAM},
        {"27@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1", VELTO_RET_BAD_PARAM},  // no item
        {"26@26@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@0", VELTO_RET_OK},
    };
    for (const auto& c : cases) {
        SetMapValue("STV_106_IndexNo1", c.text);
        // Set again before every load, since a row that succeeds replaces it.
        ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &kept), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 1), c.ret) << c.text;
        if (c.ret != VELTO_RET_OK) {
            EXPECT_TRUE(Same(TargetSelection(), Selection({-7}))) << c.text << ": the selection is kept";
        }
    }
    // This reads the outcome of the last row, so the accepted row has to stay last. Its indices
    // 26, 26 and 0 become -30, -30 and -1: the load drops the empty places but keeps the repeat,
    // and the getter puts -1 first.
    EXPECT_TRUE(Same(TargetSelection(), Selection({-1, -30, -30}))) << "in load order, sorted by the get";

    SetMapValue("LMT_106_IndexNo", "0@1@2@3@4@5@6@7@8@9@10@11@12");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_BAD_PARAM);
    // Index 17 belongs to id -26, another place where the id is not simply the index plus one with
    // its sign changed.
    SetMapValue("LMT_106_IndexNo", "0@17@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultSelection(), Selection({-1, -26})));
}

TEST_F(Halvo3WholeTargetApi, TheHeaderRecordIsCheckedBeforeItIsCached) {
    const VeltoTargetPropertyAll good = Record("Flint");
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &good), VELTO_RET_OK);
    // Several values are picked to catch narrowing before the check: cut to one byte, 255 could
    // read as the permitted -1, 256 as 0 and 257 as 1. The checks therefore have to see the full
    // integer.
    const struct {
        const char* label;
        void (*edit)(VeltoTargetPropertyAll&);
    } refused[] = {
        {"31-character name", [](VeltoTargetPropertyAll& p) { std::memset(p.name, 'q', 31); }},
        {"trace_gcal_table 2", [](VeltoTargetPropertyAll& p) { p.traceability_gcal_table = 2; }},
        {"trace_gcal_table 255", [](VeltoTargetPropertyAll& p) { p.traceability_gcal_table = 255; }},
        {"trace_cal_table 257", [](VeltoTargetPropertyAll& p) { p.traceability_cal_table = 257; }},
        {"trace_attr 2", [](VeltoTargetPropertyAll& p) { p.traceability_attr = 2; }},
        {"trace_cal 256", [](VeltoTargetPropertyAll& p) { p.traceability_cal = 256; }},
        {"month 13", [](VeltoTargetPropertyAll& p) { p.date[1] = 13; }},
        {"meas_mode 3", [](VeltoTargetPropertyAll& p) { p.meas_mode = 3; }},
    };
    for (const auto& r : refused) {
        // A fresh valid record for each row keeps the edits apart. Its name differs from the
        // cached "Flint", so a refused record that still reached the cache would be noticed.
        VeltoTargetPropertyAll p = Record("Other");
        r.edit(p);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &p), VELTO_RET_BAD_PARAM) << r.label;
        VeltoTargetPropertyAll cached{};
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &cached), VELTO_RET_OK);
        EXPECT_STREQ(cached.name, "Flint") << r.label << ": the cache is unchanged";
    }
    // The counterpart to the refusals: the flags at 1, the table at -1 and a name of exactly 30
    // characters have to be accepted together.
    VeltoTargetPropertyAll p = Record("Slate");
    p.traceability_gcal_table = -1;
    p.traceability_attr = 1;
    p.traceability_cal = 1;
    p.traceability_cal_table = 1;
    std::memset(p.name, 'r', 30);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &p), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, nullptr), VELTO_RET_BAD_PARAM);

    // Only three bytes are given and the other thirteen are zero; the key below still shows all
    // sixteen, so zero bytes don't end the identifier.
    const uint8_t uuid[16] = {1, 2, 3};
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 2600, uuid), VELTO_RET_OK) << "the simulator finds no duplicate";
    EXPECT_EQ(MapValue("STV_104_Uuid"), "1@2@3@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 2601, uuid), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 1, nullptr), VELTO_RET_BAD_PARAM);
}

}  // namespace
