// A simulated Jekra of protocol version 1 through the exported functions:
// the whole target and the sample round trips with their 31-value spectra,
// the target refusals that leave the map unchanged, tolerances of targets
// 941 and 1, the default save with nothing loaded, and job steps under their
// job "-" step keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Runs a simulated instrument through save and load cycles and checks both the structs that come
// back and the raw text in its map. A target or sample is built up in a cache by Set calls,
// written under a number by a Save call, and fetched again by Load and then Get. `no` is the
// connected device that the calls share. MapValue and SetMapValue read and edit single entries
// beside the exported functions, and two equal Snapshot texts show that refused calls wrote
// nothing.
class Jekra1RecordsOffline : public velto::test::HalvoApiTest {
protected:
    Jekra1RecordsOffline() : HalvoApiTest("Jekra_1") {}

    // The struct starts zeroed, so fields not named here are 0 and the copied name stays
    // terminated. `scie` decides which spectra the record needs: 2 is saved below with data 1 and
    // 2 set, while 0 without any data makes the save fail.
    static VeltoTargetProperty Target(int scie) {
        VeltoTargetProperty p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 1;
        p.meas_scie = scie;
        p.warning_level = 30;
        std::strcpy(p.name, "Target");
        return p;
    }
    // Counts separators and adds one, so "a@b@c" gives 3. An absent key must be caught first, as
    // its placeholder text has no separator and would count as one item; an empty value does count
    // as one.
    static std::size_t Items(const std::string& list) {
        return list == "<absent>" ? 0 : static_cast<std::size_t>(std::count(list.begin(), list.end(), '@')) + 1;
    }
    // The calls take a buffer of 39 values, but this version's record keeps 31 of them, which is
    // why the map checks expect 31 items from this vector.
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
};

TEST_F(Jekra1RecordsOffline, WholeTargetRoundTrip) {
    auto p = Target(2);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_2_DataName5"), "Target") << "read up to its first zero byte";
    EXPECT_EQ(MapValue("STV_8_WarningLevel5"), "30");
    EXPECT_EQ(Items(MapValue("STV_100_Ref15")), 31u);
    EXPECT_EQ(MapValue("STV_102_UpperEnableL5-1"), "0");

    // Emptying the cached target first means that the name, level and spectrum checked below must
    // have come from the map through the load.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_OK);
    VeltoTargetPropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.warning_level, 30);
    EXPECT_STREQ(back.name, "Target");
    // Filled with -1.0 so that untouched elements can be told from written ones: the 0.0 expected
    // at index 31 shows that the read also writes past the 31 stored values.
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 2, out.data()), VELTO_RET_OK);
    EXPECT_EQ(std::vector<double>(out.begin(), out.begin() + 31), std::vector<double>(31, 12.5));
    EXPECT_EQ(out[31], 0.0);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 6), VELTO_RET_NO_DATA);
    SetMapValue("STV_2_Month5", "13");
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_BAD_PARAM);
    // 268 is 256 + 12, so its low byte alone would pass as month 12. The refusal shows that the
    // number is range-checked before it is narrowed.
    SetMapValue("STV_2_Month5", "268");
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_BAD_PARAM) << "no cut to the low byte";
}

TEST_F(Jekra1RecordsOffline, TargetRefusalsLeaveTheMap) {
    const std::string before = Snapshot();
    // 65537 is 65536 + 1 and would turn into the valid number 1 if it were cut to 16 bits, so the
    // check has to see the full int.
    for (int n : {0, 1001, 65537}) EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, n), VELTO_RET_BAD_PARAM) << n;
    auto p = Target(0);
    p.warning_level = 101;
    EXPECT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_BAD_PARAM);
    p.warning_level = 30;
    // The property is accepted now that the level is back at 30, which leaves the missing spectra
    // as the reason for the refused save below.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 9), VELTO_RET_BAD_PARAM) << "SCI without its data";
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Jekra1RecordsOffline, TolerancesOfTargets941AndOne) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    auto p = Target(2);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), VELTO_RET_OK);
    // The four limits differ so that a mix-up shows which entry was read. Item and number joined
    // without a separator would clash here: "E" with 941 and "E94" with 1 both spell "E941".
    const VeltoTolerance e941{1, 150, 0, 0}, e94941{1, 250, 0, 0}, e1{1, 100, 0, 0}, e94of1{1, 200, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e941), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -24, &e94941), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 941), VELTO_RET_OK);
    // Target 1 is saved from the same cached target with just these two tolerances replaced, after
    // 941 is already in the map. A shared key would therefore overwrite an entry of 941.
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -24, &e94of1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);
    const struct {
        int target, id, upper;
    } expected[] = {{941, -22, 150}, {941, -24, 250}, {1, -22, 100}, {1, -24, 200}};
    for (const auto& e : expected) {
        // Both records are read after both saves. If the keys clashed, item -22 of target 941
        // would come back as 200, the E94 limit of target 1, and not as 150.
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, e.target), VELTO_RET_OK);
        VeltoTolerance t{};
        ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, e.id, &t), VELTO_RET_OK);
        EXPECT_EQ(t.upper_value, e.upper) << e.target << " " << e.id;
    }
    const VeltoTolerance mi{1, 5, 0, 0};
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 1, -21, &mi), VELTO_RET_BAD_PARAM);
}

TEST_F(Jekra1RecordsOffline, SampleRoundTripWithAndWithoutJobLink) {
    VeltoSamplePropertyAll r{};
    const int date[6] = {2031, 2, 3, 4, 5, 6};
    std::memcpy(r.date, date, sizeof date);
    r.meas_mode = 1;
    r.meas_scie = 2;
    r.relation_target = 7;
    // -1 means that the sample has no job link: the save leaves the step key out of the map, and
    // the load turns the missing key back into -1.
    r.step_num = -1;
    std::strcpy(r.name, "Sample");
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 2, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 12), VELTO_RET_OK);
    EXPECT_EQ(Items(MapValue("VAL_100_Ref112")), 31u);
    EXPECT_EQ(MapValue("VAL_12_StepNum12"), "<absent>");
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 12), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, -1);
    EXPECT_EQ(back.relation_target, 7);

    r.step_num = 3;
    std::strcpy(r.job_name, "J1");
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 2, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 13), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_12_StepNum13"), "3");
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 13), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, 3);
    EXPECT_STREQ(back.job_name, "J1");
    // One bad field fails the whole load; the sample is not returned with its link dropped.
    SetMapValue("VAL_12_StepNum13", "20");
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 13), VELTO_RET_BAD_PARAM);
    // A number that was never saved gives a different code from a damaged record, so callers can
    // tell an empty slot from bad content.
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 14), VELTO_RET_NO_DATA);
}

TEST_F(Jekra1RecordsOffline, JobStepsUnderJobDashStep) {
    VeltoJobStepOperation op{};
    op.image_num = 2;
    op.meas_scie = 1;
    op.auto_ave_times = 1;
    op.manu_ave_times = 1;
    op.relation_target = 5;
    op.enable_meas = 1;
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 3, 7, &op), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_ImageNum3-7"), "2");
    EXPECT_EQ(MapValue("JOB_1_StepType3-7"), "0");
    VeltoJobStepOperation back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 3, 7, &back), VELTO_RET_OK);
    EXPECT_EQ(back.image_num, 2);
    EXPECT_EQ(back.enable_meas, 1);
    // The same `op` was accepted for job 3, so the job number 5 is what gets refused here.
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 5, 0, &op), VELTO_RET_BAD_PARAM);
    SetMapValue("JOB_2_ImageNum3-7", "x");
    EXPECT_EQ(VeltoSDK_GetJobStepForOperation(no, 3, 7, &back), VELTO_RET_BAD_PARAM) << "map numbers read strictly";
}

}  // namespace
