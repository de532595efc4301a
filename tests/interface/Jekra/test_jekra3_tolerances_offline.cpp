// A simulated "Jekra_3" through the exported functions: the default
// tolerances, factors and selection saved and loaded as a whole, whole
// targets with their tolerances, factors and selections, the refused calls
// that leave the map as it was, and the injected error that stops a
// transfer at its first command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Moves tolerances, factors and selections between a cache and the map of a simulated instrument,
// first as instrument-wide defaults and then as part of single targets. Set and Get calls work on
// the cache, while Save and Load calls carry it to and from the map as a whole. A target takes
// over the defaults when it is cleared, so the tests clear it before they fill it. Refused or
// interrupted transfers are bracketed by snapshots, and round trips change the cache before
// loading, so that stale values cannot pass for loaded ones.
class Jekra3TolerancesOffline : public velto::test::HalvoApiTest {
protected:
    Jekra3TolerancesOffline() : HalvoApiTest("Jekra_3") {}

    // Searching backwards from position 0 can match nowhere but at the start of the key, which
    // makes this a prefix test. An empty prefix would count every key.
    std::size_t KeysStartingWith(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& [key, value] : Map()) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Jekra3TolerancesOffline, EmptyDefaultsSendNoTableAndOneItemIsNotEnough) {
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 0u) << "a fresh instrument holds no default tables";
    // With no tolerances cached, the save succeeds and still creates no table entries. It is a
    // partly filled set, as made below, that gets refused.
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 0u);

    const VeltoTolerance one{1, 100, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &one), VELTO_RET_OK);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), 25) << "the other classic items are missing";
    EXPECT_EQ(Snapshot(), before) << "nothing written, the selection neither";

    // Refused Set calls.
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 1, -21, &one), 25);
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, nullptr), 25);
    // The first argument selects separate sets: the item was set for 0, so asking for the same
    // item under 1 finds nothing.
    VeltoTolerance out{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 1, 0, -1, &out), 45) << "never set";
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &out), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&out, &one, sizeof out), 0);
}

TEST_F(Jekra3TolerancesOffline, DefaultsRoundTripWithTheirSelectionAndFactors) {
    // Loading first fills the whole set of defaults, zeros included. Without it the save further
    // down would be refused for missing items, as in the test before.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoTolerance out{1, 1, 1, 1};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -52, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_enable + out.upper_value + out.lower_enable + out.lower_value, 0) << "zero tolerances";

    const VeltoTolerance e{1, 250, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -22, &e), VELTO_RET_OK);
    VeltoSelectedToleranceList selection{};
    // The list has a gap (0) in the middle and -52 twice, to show that the order and repeats given
    // by the caller do not survive the save.
    const std::int32_t ids[] = {-52, -1, 0, -52, -21};
    std::memcpy(selection.id, ids, sizeof ids);
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &selection), VELTO_RET_OK);
    VeltoParametric factors{};
    // The factors are read before one of them is changed, so the others go back with their loaded
    // values.
    ASSERT_EQ(VeltoSDK_GetParametric(no, 0, 0, &factors), VELTO_RET_OK);
    factors.factor[0] = 9.99;
    ASSERT_EQ(VeltoSDK_SetParametric(no, 0, 0, &factors), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_122_UpperValueE1"), "250");
    // Fourteen positions are written. Items -1, -21 and -52 become the codes 0, 18 and 42, and -1
    // marks a free position, so in the map 0 is a real item while in the struct it is an empty
    // place.
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), "0@18@42@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");

    // Back from the instrument: the selection in index order without
    // repeats, the values as saved.
    const VeltoSelectedToleranceList empty{};
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &empty), VELTO_RET_OK);
    const VeltoTolerance zero{0, 0, 0, 0};
    // The cached limit and selection are wiped on purpose, so the 250 and the sorted list found
    // after the load must have come from the map.
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -22, &zero), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 0, -22, &out), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&out, &e, sizeof out), 0);
    VeltoSelectedToleranceList back{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::vector<std::int32_t>(back.id, back.id + 4), (std::vector<std::int32_t>{-1, -21, -52, 0}));
    ASSERT_EQ(VeltoSDK_GetParametric(no, 0, 0, &factors), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(static_cast<float>(factors.factor[0]), 9.99f);
}

TEST_F(Jekra3TolerancesOffline, AnInjectedErrorStopsTheTransferAtItsFirstCommand) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const VeltoTolerance e{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -22, &e), VELTO_RET_OK);
    const std::string before = Snapshot();
    // Setting the error succeeds and touches nothing by itself; the next transfer reports it under
    // its own code. The cached limit of 300 survives the failure, so the repeated save can write
    // it.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_NOT_CALIBRATED);
    EXPECT_EQ(Snapshot(), before) << "no command after the failed one";
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK) << "the error is raised once";
    EXPECT_EQ(MapValue("LMT_122_UpperValueE0"), "300");
}

TEST_F(Jekra3TolerancesOffline, EditedMapNumbersAreReadOrRefused) {
    // The key ends in the item, "_2" for a third argument of 1, and then the first argument, so
    // "E94_21" is read with (1, 1, -24). The low eight bits of 256 are 0, hence the disabled limit
    // below.
    SetMapValue("LMT_122_UpperEnableE94_21", "256");  // an enable keeps its low eight bits
    SetMapValue("LMT_122_UpperValueE94_21", "35");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoTolerance out{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -24, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_enable, 0);
    EXPECT_EQ(out.upper_value, 35);

    // The bad text belongs to another item than the one checked afterwards, so the test shows that
    // one unreadable number fails the load as a whole.
    SetMapValue("LMT_122_UpperValueE0", "abc");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), 25);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -24, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_value, 35) << "a failed load leaves the defaults as they were";
}

// A spectral target with its identifier, named after its number.
VeltoTargetPropertyAll TargetHeader(int number) {
    VeltoTargetPropertyAll t{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(t.date, date, sizeof date);
    t.meas_mode = 1;
    t.meas_scie = 2;
    // The remainder keeps the level between 0 and 99 for large numbers too: target 949 gets 49.
    t.warning_level = number % 100;
    // Each sum is cut to a byte: for target 949 the first one is 949 - 3 * 256 = 181. The later
    // comparison applies the same cast.
    for (int i = 0; i < 16; ++i) t.uuid[i] = static_cast<std::uint8_t>(number + i);
    std::snprintf(t.name, sizeof t.name, "T%d", number);
    return t;
}

TEST_F(Jekra3TolerancesOffline, ATargetStartsFromTheDefaults) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 5), 25) << "nothing loaded, nothing cleared";
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 5), 45) << "never saved";

    // The instrument's defaults hold one item; clearing the target loads
    // them and starts the target from them.
    SetMapValue("LMT_122_UpperEnableL_20", "1");
    SetMapValue("LMT_122_UpperValueL_20", "120");
    SetMapValue("LMT_122_LowerEnableL_20", "1");
    SetMapValue("LMT_122_LowerValueL_20", "-120");
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    const VeltoTolerance l{1, 120, 1, -120};
    VeltoTolerance copied{};
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -1, &copied), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&copied, &l, sizeof l), 0) << "the cleared target carries the defaults";
    // The header and spectra are set after the clear, which leaves the tolerances taken over from
    // the defaults in place for the save.
    const VeltoTargetPropertyAll header = TargetHeader(5);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &header), VELTO_RET_OK);
    const std::vector<double> spectrum(39, 40.0);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), VELTO_RET_OK);
    // "L_25-0" is item L, "_2" for the third argument 1, target 5 and first argument 0. The test
    // never set this tolerance for the target; it arrived through the clear.
    EXPECT_EQ(MapValue("STV_122_UpperValueL_25-0"), "120") << "the defaults, written for the target";
    EXPECT_EQ(MapValue("STV_122_LowerValueL_25-0"), "-120");
    EXPECT_EQ(MapValue("STV_106_IndexNo5"), "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    // The factor entry exists although the test set no factors, so the save writes them for the
    // target as well.
    EXPECT_NE(MapValue("STV_101_ParametricCMC50-"), "<absent>");
}

TEST_F(Jekra3TolerancesOffline, TargetsNineAndNineFortyNineComeBackWhole) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const std::vector<double> spectrum(39, 40.0);
    struct Target {
        int number, e, e94;
        double cmc;
        std::vector<std::int32_t> selection;
    };
    // 949 and 9 are chosen because "E" with 949 and "E94" with 9 spell the same text. Target 9 is
    // saved second, so a shared key would replace a limit of 949. The factors 0.01 and 9.99 are
    // both accepted, close to the refused values 0.005 and 10.0 used in the last test.
    const Target targets[] = {{949, 11, 12, 0.01, {-22, -24}}, {9, 21, 22, 9.99, {-52, -21}}};
    for (const Target& t : targets) {
        // Clearing starts each target from the defaults again, so the second one does not carry
        // over limits, factors or selection from the first.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        const VeltoTargetPropertyAll header = TargetHeader(t.number);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &header), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), VELTO_RET_OK);
        for (int type = 0; type < 2; ++type) {
            // Adding the type makes the limits differ between the two types as well: target 949
            // gets 11 and 12 for E, target 9 gets 22 and 23 for E94.
            const VeltoTolerance e{1, t.e + type, 0, 0}, e94{1, t.e94 + type, 0, 0};
            ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, type, 0, -22, &e), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, type, 0, -24, &e94), VELTO_RET_OK);
        }
        VeltoParametric factors{};
        factors.factor[0] = t.cmc;
        factors.factor[1] = 1.0;
        ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 1, 0, &factors), VELTO_RET_OK);
        VeltoSelectedToleranceList selection{};
        std::copy(t.selection.begin(), t.selection.end(), selection.id);
        ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &selection), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, t.number), VELTO_RET_OK) << t.number;
    }
    // A dash keeps the two names apart. "E-949-1" is item E of target 949, type 1, with 11 + 1 =
    // 12; "E949-1" is item E94 of target 9, type 1, with 22 + 1 = 23.
    EXPECT_EQ(MapValue("STV_122_UpperValueE-949-1"), "12");
    EXPECT_EQ(MapValue("STV_122_UpperValueE949-1"), "23") << "E94 of target 9";

    // Loading starts after both targets are saved, so damage done by the second save to the first
    // record would show here.
    for (const Target& t : targets) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, t.number), VELTO_RET_OK) << t.number;
        VeltoTargetPropertyAll back{};
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_OK);
        EXPECT_EQ(std::string(back.name), "T" + std::to_string(t.number));
        EXPECT_EQ(back.warning_level, t.number % 100);
        EXPECT_EQ(back.uuid[0], static_cast<std::uint8_t>(t.number));
        for (int type = 0; type < 2; ++type) {
            VeltoTolerance e{}, e94{};
            ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, type, 0, -22, &e), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, type, 0, -24, &e94), VELTO_RET_OK);
            EXPECT_EQ(e.upper_value, t.e + type) << t.number;
            EXPECT_EQ(e94.upper_value, t.e94 + type) << t.number;
        }
        VeltoParametric factors{};
        ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 1, 0, &factors), VELTO_RET_OK);
        EXPECT_FLOAT_EQ(static_cast<float>(factors.factor[0]), static_cast<float>(t.cmc));
        EXPECT_EQ(factors.factor[2], 0.0);
        VeltoSelectedToleranceList selection{};
        ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &selection), VELTO_RET_OK);
        std::vector<std::int32_t> sorted = t.selection;
        // Sorting through reverse iterators gives descending order, the order in which a loaded
        // selection comes back: {-52, -21} is expected as {-21, -52}. The 0 checked after it shows
        // that no further item follows.
        std::sort(sorted.rbegin(), sorted.rend());
        EXPECT_EQ(std::vector<std::int32_t>(selection.id, selection.id + 2), sorted) << t.number;
        EXPECT_EQ(selection.id[2], 0);
    }
}

TEST_F(Jekra3TolerancesOffline, RefusedTargetSavesWriteNothing) {
    // The target is completed with header and both spectra first, so that the refused saves below
    // can be put down to the numbers 0 and 1101 alone.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    const VeltoTargetPropertyAll header = TargetHeader(3);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &header), VELTO_RET_OK);
    const std::vector<double> spectrum(39, 40.0);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), VELTO_RET_OK);
    const std::string before = Snapshot();
    for (int n : {0, 1101}) EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, n), 25) << n;
    VeltoParametric factors{};
    factors.factor[0] = 1.0;
    factors.factor[1] = 1.0;
    for (double bad : {0.005, 10.0}) {
        // Just the first factor changes while the second stays at 1.0. The values lie on either
        // side of 0.01 and 9.99, which the test above stores without complaint.
        factors.factor[0] = bad;
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 0, &factors), 25) << bad;
    }
    // A refused tolerance value in the cache stops the save before the header.
    const VeltoTolerance wide{1, 2001, 0, 0};
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 1, 1, -22, &wide), 25);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
