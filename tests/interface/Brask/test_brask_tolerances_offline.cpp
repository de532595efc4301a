// A simulated "Brask_1" through the exported functions: the tolerance items
// of the Brask table and their checks, the table transfers, the selected
// items and the four factor lists, and whole targets moving with them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/ToleranceApiFixture.h"

namespace {

// The tests work on two sets of values held by the library: the defaults, and the target being
// edited, whose functions end in ForTarget. Save and load calls move them to and from the
// instrument's map, where LMT_ keys hold the defaults and STV_ keys the stored targets. Clearing
// the edited target fills it from the defaults, so a test that stores a target loads the defaults
// first. Refused calls are checked for leaving the earlier values alone, and refused saves are
// checked by comparing Snapshot before and after.
constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNoData = VELTO_RET_NO_DATA;

class BraskTolerancesOffline : public velto::test::ToleranceApiTest {
protected:
    BraskTolerancesOffline() : ToleranceApiTest("Brask_1") {}
    // The target being edited: cleared (from the loaded defaults), a
    // spectral header named after its number and both spectra.
    void StartTarget(int number, bool clear = true) {
        // Without the clear the target keeps whatever tolerances it has, which on a new device is
        // none. An ASSERT_ that fails in here leaves only this helper; the calling test runs on.
        if (clear) {
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        }
        VeltoTargetPropertyAll t{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(t.date, date, sizeof date);
        t.meas_mode = 1;
        t.meas_scie = 2;
        // Keeps the level below 100 for large numbers: target 945 gets 45, target 12 gets 12.
        t.warning_level = number % 100;
        std::snprintf(t.name, sizeof t.name, "B%d", number);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &t), kOk);
        const std::vector<double> spectrum(39, 40.0);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), kOk);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), kOk);
    }
    std::vector<std::int32_t> TargetSelection() {
        VeltoSelectedToleranceList list{};
        EXPECT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &list), kOk);
        // All 14 places are returned, unused ones as 0, so results compare directly with Padded.
        return std::vector<std::int32_t>(list.id, list.id + 14);
    }
};

VeltoSelectedToleranceList Selection(std::initializer_list<std::int32_t> ids) {
    // Places not given stay 0. The copy checks no length, so ids must fit in list.id.
    VeltoSelectedToleranceList list{};
    std::copy(ids.begin(), ids.end(), list.id);
    return list;
}

std::vector<std::int32_t> Padded(std::initializer_list<std::int32_t> ids) {
    std::vector<std::int32_t> out(ids);
    out.resize(14, 0);
    return out;
}

// One Set call on the target maps and its answer.
struct ItemCase {
    const char* what;
    // The data type (0 or 1), the condition (0 or 1) and the negative item id together pick one
    // entry.
    int type, set, id;
    // In the order upper enable, upper value, lower enable, lower value: {1, 100, 1, -100}
    // switches on both limits at +100 and -100.
    VeltoTolerance t;
    int expected;
};

TEST_F(BraskTolerancesOffline, ItemChecksOfTheBraskTable) {
    VeltoTolerance out{};
    EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -1, &out), kNoData) << "a new device holds no item";
    // L and FMC2 take two limits, and with both on the lower must be strictly below the upper: 100
    // with 100 is refused, while 500 passes when the upper is off. E and E94_special take an upper
    // limit only; for E a lower value of 5 is refused even when it is disabled. MI exists in
    // condition 0 alone. Ids missing from the table, such as -20, -27 and -43, are refused like
    // those outside it.
    const ItemCase cases[] = {
        {"L both limits", 0, 0, -1, {1, 100, 1, -100}, kOk},
        {"L lower equal to upper", 0, 0, -1, {1, 100, 1, 100}, kBad},
        {"L upper off, lower above it", 1, 0, -1, {0, 100, 1, 500}, kOk},
        {"E lower enabled", 0, 0, -22, {1, 150, 1, 0}, kBad},
        {"E upper only", 0, 0, -22, {1, 150, 0, 0}, kOk},
        {"E below its range", 0, 0, -22, {1, -1, 0, 0}, kBad},
        {"E lower value", 0, 0, -22, {0, 0, 0, 5}, kBad},
        {"FMC2 lower limit", 0, 0, -49, {1, 300, 1, 100}, kOk},
        {"FMC2 lower not below", 0, 0, -49, {1, 300, 1, 300}, kBad},
        {"MI condition 0", 0, 0, -21, {1, 20, 0, 0}, kOk},
        {"MI condition 1", 0, 1, -21, {1, 20, 0, 0}, kBad},
        {"E94_special upper only", 1, 1, -57, {1, 30, 0, 0}, kOk},
        {"E94_special lower enabled", 1, 1, -57, {1, 30, 1, 0}, kBad},
        {"8GU condition 1", 1, 1, -53, {1, 2000, 1, -2000}, kOk},
        {"GU", 0, 0, -20, {1, 10, 0, 0}, kBad},
        {"-27", 0, 0, -27, {1, 10, 0, 0}, kBad},
        {"WIG", 0, 0, -43, {1, 10, 0, 0}, kBad},
        {"id 0", 0, 0, 0, {1, 10, 0, 0}, kBad},
        {"-58", 0, 0, -58, {1, 10, 0, 0}, kBad},
        {"type 2", 2, 0, -1, {1, 10, 0, 0}, kBad},
        {"condition 2", 0, 2, -1, {1, 10, 0, 0}, kBad},
        {"condition -1", 0, -1, -1, {1, 10, 0, 0}, kBad},
        {"enable 2", 0, 0, -2, {2, 10, 0, 0}, kBad},
    };
    for (const ItemCase& c : cases) {
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), c.expected) << c.what;
        // The defaults follow the same checks as the target, so each case runs on both.
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), c.expected) << c.what << " (defaults)";
        if (c.expected != kOk) continue;
        // The value is read back at once, because later cases write to the same entry again.
        ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, c.type, c.set, c.id, &out), kOk) << c.what;
        EXPECT_TRUE(Same(out, c.t)) << c.what;
        ASSERT_EQ(VeltoSDK_GetTolerance(no, c.type, c.set, c.id, &out), kOk) << c.what;
        EXPECT_TRUE(Same(out, c.t)) << c.what;
    }
    EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, 1, 0, -22, &out), kNoData) << "E was set for type 0 only";
    // 2001 is one above the 2000 that the 8GU case was allowed.
    const VeltoTolerance wide{1, 2001, 0, 0};
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -1, &wide), kBad);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -1, &out), kOk);
    EXPECT_TRUE(Same(out, VeltoTolerance{1, 100, 1, -100})) << "the refused value keeps the old entry";
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -1, nullptr), kBad);
    EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -1, nullptr), kBad);
}

TEST_F(BraskTolerancesOffline, DefaultTablesAfterConnectAndEditedValues) {
    // Saving succeeds when no default is held at all and then sends no table. A partly filled
    // table is a different case and is refused.
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), kOk) << "empty default maps";
    EXPECT_EQ(CountPrefix("LMT_122_"), 0u) << "no table sent";

    SetMapValue("LMT_122_LowerEnableL0", "1");
    SetMapValue("LMT_122_LowerValueL0", "-150");
    // The name is built from field, item, "_2" for condition 1, and data type: UpperValue,
    // E94_special, _2, 1. It is therefore read back with type 1, condition 1, id -57.
    SetMapValue("LMT_122_UpperValueE94_special_21", "77");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    VeltoTolerance out{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &out), kOk);
    // Only the two lower keys of L were planted; the upper half reads as zeros.
    EXPECT_TRUE(Same(out, VeltoTolerance{0, 0, 1, -150}));
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -57, &out), kOk);
    EXPECT_EQ(out.upper_value, 77);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -56, &out), kOk);
    EXPECT_TRUE(Same(out, VeltoTolerance{})) << "an absent key reads zeros";
    // This differs from an absent key: the item does not exist in this condition, so the call is
    // refused even after a load.
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 1, -21, &out), kBad) << "no MI in condition 1";

    // A refused text stops the load and leaves the defaults as they were.
    SetMapValue("LMT_122_UpperValueE0", "2001");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), kBad);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &out), kOk);
    EXPECT_EQ(out.lower_value, -150);
}

TEST_F(BraskTolerancesOffline, OneDefaultItemIsNotATable) {
    // A single entry leaves the rest of the table unset, and the save takes the table whole or not
    // at all.
    const VeltoTolerance one{1, 100, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &one), kOk);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), kBad);
    EXPECT_EQ(Snapshot(), before) << "checked before the first command";
}

TEST_F(BraskTolerancesOffline, TargetSavesAndLoadsOutOfRangeOrEmpty) {
    const std::string before = Snapshot();
    // The numbers just outside 1 to 1100.
    for (int n : {0, 1101}) EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, n), kBad) << n;
    StartTarget(12, false);  // nothing loaded, nothing cleared: no tolerances
    // A header and both spectra are present, so the missing tolerances are enough to refuse the
    // save.
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 12), kBad);
    EXPECT_EQ(Snapshot(), before) << "nothing written";
}

TEST_F(BraskTolerancesOffline, ATargetWritesTheWholeTableFromTheDefaults) {
    SetMapValue("LMT_122_UpperEnableE94_special1", "1");
    SetMapValue("LMT_122_UpperValueE94_special1", "321");
    // This load must come before StartTarget, whose clear copies the defaults as they stand at
    // that moment. The 321 planted above reaches target 12 only by this route.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    StartTarget(12);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), kOk);
    // Every key of target 12 ("STV_122_" + field + "12-" + type) holds the
    // default of its field ("LMT_122_" + field + type; absent: 0).
    const auto map = Map();
    std::size_t keys = 0;
    for (const auto& [key, value] : map) {
        if (key.rfind("STV_122_", 0) != 0) continue;
        ++keys;
        // The search runs from the end because the digits before the number belong to the field.
        // STV_122_UpperValueE94_special12-1 splits into UpperValueE94_special and 1, which gives
        // LMT_122_UpperValueE94_special1.
        const std::size_t number = key.rfind("12-");
        ASSERT_NE(number, std::string::npos) << key;
        const auto it = map.find("LMT_122_" + key.substr(8, number - 8) + key.substr(number + 3));
        EXPECT_EQ(value, it == map.end() ? "0" : it->second) << key;
    }
    // The count also keeps the loop from passing on an empty table. The 356 fields are 89 entries
    // of four fields each: 45 items in condition 0 and 44 in condition 1, where MI is missing.
    EXPECT_EQ(keys, 712u) << "356 fields of each data type";
    EXPECT_EQ(MapValue("STV_122_UpperValueE94_special12-1"), "321");
    EXPECT_EQ(MapValue("STV_122_UpperEnableE94_special12-1"), "1");
    EXPECT_EQ(MapValue("STV_122_UpperValueE94_special12-0"), "0");
    // Read the end as _2, then 12-, then 0: condition 1, target 12, data type 0.
    EXPECT_EQ(MapValue("STV_122_LowerValueDCybFMC2_212-0"), "0");

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
    const VeltoTolerance l{1, 50, 1, -50};
    // This edit of L in condition 1 exists only in the library, so the load below must wipe it.
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 1, -1, &l), kOk);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), kOk);
    VeltoTolerance out{};
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 1, 0, -57, &out), kOk);
    EXPECT_TRUE(Same(out, VeltoTolerance{1, 321, 0, 0}));
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -1, &out), kOk);
    EXPECT_TRUE(Same(out, VeltoTolerance{})) << "the stored target replaces the edit";
    VeltoTargetPropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), kOk);
    EXPECT_EQ(std::string(back.name), "B12");
}

TEST_F(BraskTolerancesOffline, ItemEOfTarget945AndE94OfTarget5KeepApart) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    // The two numbers are chosen because their keys could meet: item E with target 945 and item
    // E94 with target 5 would both spell E945-0.
    StartTarget(945);
    const VeltoTolerance e{1, 150, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e), kOk);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 945), kOk);
    // The clear in here also drops the E limit set for target 945, so target 5 is stored with E at
    // 0.
    StartTarget(5);
    const VeltoTolerance e94{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -24, &e94), kOk);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), kOk);
    // Item E has a dash before the target number, E-945-0, which leaves E945-0 to item E94 of
    // target 5.
    EXPECT_EQ(MapValue("STV_122_UpperValueE-945-0"), "150");
    EXPECT_EQ(MapValue("STV_122_UpperValueE945-0"), "300");

    VeltoTolerance out{};
    // Each target is loaded and checked for its own item and for a 0 in the other's, so a value
    // read under the wrong key would show.
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 945), kOk);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &out), kOk);
    EXPECT_EQ(out.upper_value, 150);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -24, &out), kOk);
    EXPECT_EQ(out.upper_value, 0);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 5), kOk);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -24, &out), kOk);
    EXPECT_EQ(out.upper_value, 300);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &out), kOk);
    EXPECT_EQ(out.upper_value, 0);
}

TEST_F(BraskTolerancesOffline, SelectedItemsTravelAsIndexNumbers) {
    EXPECT_EQ(TargetSelection(), Padded({})) << "a new device";
    const VeltoSelectedToleranceList list = Selection({-5, 0, -1, -5});
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &list), kOk);
    // The list is put in order of index with the zeros moved to the end, and the repeated -5 is
    // still kept at this stage.
    EXPECT_EQ(TargetSelection(), Padded({-1, -5, -5}));
    for (std::int32_t bad : {-20, -27, -44, 5}) {
        // The valid -57 in front does not help: one bad id refuses the whole list. A positive 5 is
        // bad too, as ids are negative on this side.
        const VeltoSelectedToleranceList refused = Selection({-57, bad});
        EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &refused), kBad) << bad;
        EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, &refused), kBad) << bad;
    }
    EXPECT_EQ(TargetSelection(), Padded({-1, -5, -5})) << "the list is kept";
    EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, nullptr), kBad);

    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    StartTarget(7);
    const VeltoSelectedToleranceList chosen = Selection({-5, 0, -1, -5, -57});
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &chosen), kOk);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), kOk);
    // The text holds 14 index numbers without the sign, and the save drops the repeated -5: -1,
    // -5, -5, -57 becomes 1@5@57 and zeros.
    EXPECT_EQ(MapValue("STV_106_IndexNo7"), "1@5@57@0@0@0@0@0@0@0@0@0@0@0");
    // Clearing for another target empties the edited list, so what is read after the next load
    // must come from the stored target 7.
    StartTarget(8);
    EXPECT_EQ(TargetSelection(), Padded({})) << "cleared from the default list";
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 7), kOk);
    EXPECT_EQ(TargetSelection(), Padded({-1, -5, -57}));

    // The defaults' list; an index without an item refuses the load.
    const VeltoSelectedToleranceList defaults = Selection({-30, -21});
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &defaults), kOk);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), kOk);
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), "21@30@0@0@0@0@0@0@0@0@0@0@0@0");
    // Index 20 stands for id -20, which the table does not have.
    SetMapValue("LMT_106_IndexNo", "20@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), kBad);
    SetMapValue("LMT_106_IndexNo", "-1@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), kBad) << "-1 is no index of this instrument";
    // After two refused loads a valid index loads normally, and 57 comes back as id -57.
    SetMapValue("LMT_106_IndexNo", "57@0@0@0@0@0@0@0@0@0@0@0@0@0");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    VeltoSelectedToleranceList back{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), kOk);
    EXPECT_EQ(back.id[0], -57);
}

// One factor record of a formula.
VeltoParametric Factors(double a, double b, double c) {
    // The record is zeroed first, so any factors beyond these three are 0.
    VeltoParametric p{};
    p.factor[0] = a;
    p.factor[1] = b;
    p.factor[2] = c;
    return p;
}

TEST_F(BraskTolerancesOffline, FourFactorListsWithTheirChecks) {
    VeltoParametric out{};
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, 0, type, &out), kNoData) << type;
    // Types 0 to 3 are valid but empty on a new device; type 4 and data type 2 are refused as
    // parameters.
    EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 4, &out), kBad);
    EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, 2, 0, &out), kBad);
    EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 0, nullptr), kBad);

    // Only the CMC entry of type 0: the default save is refused whole.
    const VeltoParametric cmc = Factors(1.0, 1.0, 99.0);
    ASSERT_EQ(VeltoSDK_SetParametric(no, 0, 0, &cmc), kOk);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), kBad);
    EXPECT_EQ(Snapshot(), before);

    // The load replaces the CMC entry set above, its third factor 99.0 included, and completes the
    // other lists, so the defaults can then fill a target.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    for (int d = 0; d < 2; ++d) {
        ASSERT_EQ(VeltoSDK_GetParametric(no, d, 0, &out), kOk);
        EXPECT_EQ(std::vector<double>(out.factor, out.factor + 3), (std::vector<double>{1, 1, 0}));
        for (int type = 1; type < 4; ++type) {
            ASSERT_EQ(VeltoSDK_GetParametric(no, d, type, &out), kOk);
            EXPECT_EQ(std::vector<double>(out.factor, out.factor + 3), (std::vector<double>{1, 1, 1})) << type;
        }
    }

    struct FactorCase {
        const char* what;
        int type;
        VeltoParametric p;
        int expected;
    };
    // Factors from 0.01 to 9.99 are accepted, both ends included. 0.009, 0.0095 and 9.991 would
    // all round into that range at two decimals and are still refused, so the value is checked as
    // given. CMC uses two factors, which is why its third may be 99.0.
    const FactorCase cases[] = {
        {"CMC third unused", 0, Factors(1.0, 1.0, 99.0), kOk},
        {"DE94 third 0", 1, Factors(1.0, 1.0, 0.0), kBad},
        {"0.009", 2, Factors(0.009, 1.0, 1.0), kBad},
        {"9.991", 3, Factors(1.0, 9.991, 1.0), kBad},
        {"0.0095 on the field", 3, Factors(1.0, 1.0, 0.0095), kBad},
        {"0.01 and 9.99", 3, Factors(0.01, 9.99, 2.5), kOk},
        {"type 4", 4, Factors(1.0, 1.0, 1.0), kBad},
        {"type 4, factor 0", 4, Factors(0.0, 1.0, 1.0), kBad},
        {"type -1", -1, Factors(1.0, 1.0, 1.0), kBad},
    };
    // The target is cleared before the cases run, since a later clear would put the default
    // factors back over them.
    StartTarget(3);
    for (const FactorCase& c : cases) {
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 1, c.type, &c.p), c.expected) << c.what;
        if (c.expected != kOk) continue;
        ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 1, c.type, &out), kOk);
        // Before a save the record reads back exactly as given, even the unused 99.0 of CMC.
        EXPECT_EQ(std::vector<double>(out.factor, out.factor + 3),
                  std::vector<double>(c.p.factor, c.p.factor + 3)) << c.what;
    }
    EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 2, 0, &cmc), kBad);
    EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 0, nullptr), kBad);

    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 3), kOk);
    // The key ends in target number, data type and dash: 31- is target 3, data type 1. CMC sends
    // two factors, so 99.0 never reaches the instrument.
    EXPECT_EQ(MapValue("STV_101_ParametricCMC31-"), "1@1");
    EXPECT_EQ(MapValue("STV_101_ParametricDE94_special31-"), "0.01@9.99@2.5");
    // Data type 0 was not edited and is stored with the default factors.
    EXPECT_EQ(MapValue("STV_101_ParametricDE94_special30-"), "1@1@1");

    // Clears the edited factors, so the values checked below can come only from the stored target
    // 3.
    StartTarget(4);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 3), kOk);
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 1, 3, &out), kOk);
    // Compared as float, since a factor that went through text need not return as the identical
    // double.
    EXPECT_FLOAT_EQ(static_cast<float>(out.factor[0]), 0.01f);
    EXPECT_FLOAT_EQ(static_cast<float>(out.factor[1]), 9.99f);
    EXPECT_FLOAT_EQ(static_cast<float>(out.factor[2]), 2.5f);
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 1, 0, &out), kOk);
    EXPECT_EQ(out.factor[2], 0.0) << "a loaded CMC entry has no third factor";
}

}  // namespace
