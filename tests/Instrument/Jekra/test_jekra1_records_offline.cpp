// JekraDevice samples, targets, tolerances and job steps on its simulated
// instrument, where the codes -9953 and -9992 (both 25 at the interface)
// must be told apart: the checks and their order, the refusals that leave
// the map unchanged and the key forms the round trips leave in the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "support/ExceptionCode.h"

namespace jekra1_records_offline {

using velto::test::CodeOf;

constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;      // -9992
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;  // -9953

// Fixture with valid sample and target headers. The tests change one field at a time, so a refusal
// can be put down to that field.
class OfflineJekraRecords : public velto::test::OfflineDeviceTest<JekraDevice> {
protected:
    static VeltoTargetPropertyAll Target(int mode, int scie) {
        VeltoTargetPropertyAll t{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        // The date is six ints, year first; the copy length is that of the local array.
        std::memcpy(t.date, date, sizeof date);
        t.meas_mode = mode;
        t.meas_scie = scie;
        t.warning_level = 30;
        std::strcpy(t.name, "Target");
        return t;
    }
    static VeltoSamplePropertyAll Sample(int step) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = 1;
        r.meas_scie = 2;
        r.relation_target = 7;
        // -1 stands for no job link; 0 to 19 is a step of the linked job.
        r.step_num = step;
        std::strcpy(r.job_name, "J1");
        std::strcpy(r.name, "Sample");
        return r;
    }
    // The default factors and tolerances as the target's.
    void TargetFromDefaults() {
        // The defaults have to be loaded first, because clearing the target then takes its factors
        // and tolerances from them.
        dev.LoadDefaultInfo();
        dev.ClearTargetInfo();
    }
    // The code of f, and whether the map was left as it was.
    int CodeKeepingMap(const std::function<void()>& f) {
        // The whole map is compared, so a transfer that wrote some keys before being refused would
        // show. The check is not fatal, and the code still reaches the caller.
        const auto before = dev.OfflineMap;
        const int code = CodeOf(f);
        EXPECT_EQ(dev.OfflineMap, before) << "the map changed";
        return code;
    }
    // 39 places as in the interface arrays; the instrument holds the first 31.
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
};

// ------------------------------------------------------------------ samples
TEST_F(OfflineJekraRecords, SampleChecksAndTheirOrder) {
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(1); }), kUnsupported) << "nothing cached";
    // 65537 is 1 in its low 16 bits, so it would pass as sample 1 if the number were narrowed
    // before the range check.
    for (int n : {0, 5101, 65537}) EXPECT_EQ(CodeKeepingMap([&] { dev.LoadSampleInfo(n); }), kBad) << n;

    auto r = Sample(20);
    EXPECT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&r); }), kBad) << "step 20";
    r.step_num = 19;
    // Fills 31 characters, one more than a name may have. Ending it at place 30 leaves 30, which
    // is accepted.
    std::memset(r.name, 'n', 31);
    EXPECT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&r); }), kBad) << "31-character name";
    r.name[30] = 0;
    EXPECT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&r); }), 0);
    // A sample lacking a spectrum its conditions need is refused before the
    // header goes out.
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(3); }), kUnsupported);
}

TEST_F(OfflineJekraRecords, SampleKeysAndJobLink) {
    // A sample goes out in steps: header, then its two spectra, then one save that writes the
    // whole record under the sample number.
    auto r = Sample(-1);
    dev.SetSamplePropertyAll(&r);
    dev.SetSampleData(1, spectrum.data());
    dev.SetSampleData(2, spectrum.data());
    dev.SaveSampleInfo(12);
    EXPECT_EQ(Key("VAL_10_LinkTargetNo12"), "7");
    EXPECT_FALSE(Has("VAL_12_StepNum12")) << "no job link, no VALS_12";
    EXPECT_EQ(Key("VAL_100_Ref212").substr(0, 9), "12.5@12.5");
    // 30 separators mean 31 values; the last 8 of the caller's 39 are not stored.
    EXPECT_EQ(std::count(Key("VAL_100_Ref212").begin(), Key("VAL_100_Ref212").end(), '@'), 30) << "31 values";

    dev.LoadSampleInfo(12);
    VeltoSamplePropertyAll back{};
    dev.GetSamplePropertyAll(&back);
    // The missing link is read back as -1, not as step 0, which would be a valid step.
    EXPECT_EQ(back.step_num, -1) << "a sample without job-link keys";
    std::vector<double> out(39, -1.0);
    dev.GetSampleData(2, out.data());
    EXPECT_EQ(out[30], 12.5);
    // The load replaces the cached spectrum, so places from 31 on turn to 0.0 although 12.5 was
    // given there before the save.
    EXPECT_EQ(out[31], 0.0);
    // Saving what was just loaded must not create job-link keys the sample never had.
    dev.SaveSampleInfo(12);
    EXPECT_FALSE(Has("VAL_12_StepNum12"));

    // The step of a stored job link: 19 loads, 20 is refused.
    Key("VAL_12_StepNum12") = "19";
    Key("VAL_12_JobName12") = "J";
    dev.LoadSampleInfo(12);
    dev.GetSamplePropertyAll(&back);
    EXPECT_EQ(back.step_num, 19);
    Key("VAL_12_StepNum12") = "20";
    EXPECT_EQ(CodeOf([&] { dev.LoadSampleInfo(12); }), kBad);
    // Put back to a valid step so that the next refusal is due to the erased target link alone,
    // which gives the no-data code and not a range error.
    Key("VAL_12_StepNum12") = "19";
    dev.OfflineMap.erase("VAL_10_LinkTargetNo12");
    EXPECT_EQ(CodeOf([&] { dev.LoadSampleInfo(12); }), VELTO_ERROR_NO_DATA);
}

// ------------------------------------------------------------------ targets
TEST_F(OfflineJekraRecords, TargetPropertyAndDataChecks) {
    for (int type = 1; type <= 4; ++type)
        EXPECT_EQ(CodeOf([&] { dev.SetTargetData(type, spectrum.data()); }), kUnsupported) << "no header, type " << type;
    // Shows the order of the checks: an unknown type is reported before the null pointer. In the
    // next line the null pointer in turn is reported before the missing header.
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(5, nullptr); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(1, nullptr); }), kBad);

    auto t = Target(3, 0);
    // Mode 3 is refused with data attribute 1 and accepted with 4.
    t.data_attr = 1;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), kUnsupported) << "mode 3 needs spectral input";
    t.data_attr = 4;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), 0);
    t = Target(1, 2);
    t.warning_level = 101;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), kBad);
    // The level goes back to its highest accepted value, so the next refusal comes from the
    // warning value, where 63 passes and 64 does not.
    t.warning_level = 100;
    t.warning = 64;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), kUnsupported);
    t.warning = 63;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), 0);
    // Header values are judged whole, never by their low byte.
    auto wide = t;
    // The low byte of 257 is 1, a valid month, and that of 256 is 0. Both would pass if narrowed
    // before the check.
    wide.date[1] = 257;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&wide); }), kBad) << "month 257";
    wide = t;
    wide.group_list[0] = 256;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&wide); }), kBad) << "group 256";

    // The first 31 values are checked, the others stored as given.
    std::vector<double> values(39, 10.0);
    // Place 30 is the last one checked: 300.5 is refused and 300.0 is accepted. Place 35 lies
    // outside the check and may hold 1000.0.
    values[30] = 300.5;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(1, values.data()); }), kBad);
    values[30] = 300.0;
    values[35] = 1000.0;
    dev.SetTargetData(1, values.data());
    std::vector<double> out(39);
    dev.GetTargetData(1, out.data());
    // The data come straight from the cache without a trip through the instrument, so all 39
    // places match, the 1000.0 included.
    EXPECT_EQ(out, values);
    // The float setter keeps the same upper limit as the double one.
    std::vector<float> floats(39, 300.5f);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData32(2, floats.data()); }), kBad);
    // Both conversions cut the 39-place array to the 31 values the instrument uses.
    EXPECT_EQ(FloatArrayToVector31(floats.data()).size(), 31u);
    EXPECT_EQ(DoubleArrayToFloatVector31(values.data()), std::vector<float>(values.begin(), values.begin() + 31));
}

TEST_F(OfflineJekraRecords, TargetTransfersAndTheirRefusals) {
    // 0 and 1001 lie outside the target numbers, and 65537 would be target 1 in its low 16 bits.
    for (int n : {0, 1001, 65537}) EXPECT_EQ(CodeKeepingMap([&] { dev.LoadTargetInfo(n); }), kBad) << n;
    // Gives the target its factors and tolerances, so the refusal that follows is about the
    // missing spectra.
    TargetFromDefaults();

    // Mode 1, SCI only, no data: refused before anything is written.
    auto t = Target(1, 0);
    dev.SetTargetPropertyAll(&t);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetInfo(12); }), kUnsupported);

    // A mode-3 target keeps its spectra under data types 3 and 4.
    t = Target(3, 0);
    dev.SetTargetPropertyAll(&t);
    std::vector<double> third(39, 30.0), fourth(39, 40.0);
    // Types 3 and 4 go to the instrument's two lists: 3 to Ref1 and 4 to Ref2. The target number
    // follows the list name, so Ref112 is list 1 of target 12 and not a number 112.
    dev.SetTargetData(3, third.data());
    dev.SetTargetData(4, fourth.data());
    dev.SaveTargetInfo(12);
    EXPECT_EQ(Key("STV_8_WarningLevel12"), "30");
    EXPECT_EQ(Key("STV_100_Ref112").substr(0, 5), "30@30");
    EXPECT_EQ(Key("STV_100_Ref212").substr(0, 5), "40@40");
    dev.ClearTargetInfo();
    // The cache is cleared and the stored level changed from 30 to 77, so reading 77 back proves
    // that the load took it from the map.
    Key("STV_8_WarningLevel12") = "77";
    dev.LoadTargetInfo(12);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.meas_mode, 3);
    EXPECT_EQ(back.warning_level, 77);
    std::vector<double> out(39);
    dev.GetTargetData(4, out.data());
    EXPECT_EQ(out[30], 40.0);
    EXPECT_EQ(out[31], 0.0);
    // For a mode-3 target the load puts the two lists back under types 3 and 4 and does not fill
    // types 1 and 2 as well.
    EXPECT_EQ(dev.NerroCache.SpectralData.at(1).values[0], 0.0) << "types 1 and 2 stay zero";

    // A colour target reads no spectra.
    Key("STV_2_InputAttr12") = "1";
    Key("STV_100_Ref112") = "x";  // would be refused if read
    // With input attribute 1 the spectrum keys are skipped, so the text "x" causes no refusal.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetPropData(12); }), 0);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetInfo(13); }), VELTO_ERROR_NO_DATA) << "no target under 13";
}

// --------------------------------------------------------------- tolerances
TEST_F(OfflineJekraRecords, ToleranceItemChecksAndTheirOrder) {
    VeltoTolerance out{};
    // Nothing has been loaded or set yet, so the items are known but have no value to return.
    for (int id : {-1, -22, -42})
        EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 0, id, &out); }), VELTO_ERROR_NO_DATA) << id;
    const VeltoTolerance upper{1, 10, 0, 0};
    // Both limits are on and equal at 10, which already counts as crossed: the lower one must be
    // strictly smaller.
    const VeltoTolerance crossed{1, 10, 1, 10};
    const VeltoTolerance lowerOff{1, 10, 0, 10};
    // Some rows break two rules to fix the order of the checks: type 2 with set 5 gives the type's
    // code. A switched-off lower limit of 10 is ignored for item -1 but refused for -22, where the
    // same limit with a lower value of 0 passes.
    const struct {
        int type, set, id;
        const VeltoTolerance* t;
        int code;
    } cases[] = {
        {0, 0, -21, &upper, 0},                 // MI in set 0
        {0, 1, -21, &upper, kUnsupported},      // no MI in set 1
        {0, 0, -20, &upper, kUnsupported},      // no GU
        {2, 5, -1, &upper, kUnsupported},       // the type first
        {0, 2, -1, &upper, kBad},               // then the set
        {0, 0, -1, nullptr, kBad},
        {0, 0, -1, &crossed, kBad},             // lower not below upper
        {0, 0, -1, &lowerOff, 0},
        {1, 1, -22, &lowerOff, kBad},           // E takes an upper limit only
        {1, 1, -22, &upper, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(c.type, c.set, c.id, c.t); }), c.code)
            << c.type << " " << c.set << " " << c.id;
    dev.GetToleranceForTarget(1, 1, -22, &out);
    EXPECT_EQ(out.upper_value, 10);
}

TEST_F(OfflineJekraRecords, ToleranceTablesRoundTripWithTheirKeys) {
    // Saving defaults with an empty cache succeeds without writing, while saving a target's
    // tolerances in the same state is refused.
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveDefaultToleranceEx(); }), 0) << "nothing loaded: nothing saved";
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetToleranceEx(1); }), kUnsupported);
    TargetFromDefaults();
    // One missing item makes the whole save fail before the first key is written. The defaults are
    // then loaded again to fill the gap.
    dev.NerroCache.Tolerance[1][1].erase(-42);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetToleranceEx(1); }), kUnsupported) << "GreyScale_2 of type 1";
    TargetFromDefaults();

    // Targets 941 and 1 with different E and E94 limits read back intact.
    const VeltoTolerance e941{1, 150, 0, 0}, e94941{1, 250, 0, 0}, e1{1, 100, 0, 0}, e941of1{1, 200, 0, 0};
    dev.SetToleranceForTarget(0, 0, -22, &e941);
    dev.SetToleranceForTarget(0, 0, -24, &e94941);
    dev.SaveTargetToleranceEx(941);
    // The dash before 941 keeps two keys apart: without it, E of target 941 and E94 of target 1
    // would both be UpperValueE941-0, and saving one would overwrite the other.
    EXPECT_EQ(Key("STV_102_UpperValueE-941-0"), "150");
    EXPECT_EQ(Key("STV_102_UpperValueE94941-0"), "250");
    dev.SetToleranceForTarget(0, 0, -22, &e1);
    dev.SetToleranceForTarget(0, 0, -24, &e941of1);
    dev.SaveTargetToleranceEx(1);
    EXPECT_EQ(Key("STV_102_UpperValueE1-0"), "100");
    EXPECT_EQ(Key("STV_102_UpperValueE941-0"), "200") << "E94 of target 1";
    VeltoTolerance got{};
    // Target 941 is read after target 1 was saved, so its limits of 150 and 250 show that the
    // second save did not touch them.
    dev.LoadTargetToleranceEx(941);
    dev.GetToleranceForTarget(0, 0, -22, &got);
    EXPECT_EQ(got.upper_value, 150);
    dev.GetToleranceForTarget(0, 0, -24, &got);
    EXPECT_EQ(got.upper_value, 250);
    dev.LoadTargetToleranceEx(1);
    dev.GetToleranceForTarget(0, 0, -22, &got);
    EXPECT_EQ(got.upper_value, 100);
    dev.GetToleranceForTarget(0, 0, -24, &got);
    EXPECT_EQ(got.upper_value, 200);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetToleranceEx(1001); }), kBad);

    // The defaults go out under the default keys of both data types.
    const VeltoTolerance l{1, -2000, 0, 0};
    // Item -1 in set 1 of type 1 is stored under a key ending in L_21. With the lower limit off, a
    // negative upper limit is accepted.
    dev.SetTolerance(1, 1, -1, &l);
    dev.SaveDefaultToleranceEx();
    EXPECT_EQ(Key("LMT_102_UpperValueL_21"), "-2000");
}

// ---------------------------------------------------------------- job steps
TEST_F(OfflineJekraRecords, JobStepsRoundTripUnderJobDashStep) {
    VeltoJobStepOperation op{};
    op.image_num = 2;
    op.meas_scie = 1;
    op.meas_uv = 7;     // not kept
    op.meas_area = 5;   // not kept
    op.auto_ave_times = 3;
    op.manu_ave_times = 4;
    op.relation_target = 5;
    op.enable_meas = 1;
    op.enable_next = 1;
    std::strcpy(op.data_name, "DN");
    std::strcpy(op.comment, "Step");
    // Job 3, step 7 gives the key ending 3-7. The dash is needed because job 1, step 12 and job
    // 11, step 2 would otherwise both end in 112.
    dev.SetJobStepForOperation(3, 7, &op);
    EXPECT_EQ(Key("JOB_2_ImageNum3-7"), "2");
    // The step type tells the two kinds of step apart: 0 for an operation, 1 for the result step
    // stored further down.
    EXPECT_EQ(Key("JOB_1_StepType3-7"), "0");
    op.image_num = 6;
    dev.SetJobStepForOperation(1, 12, &op);
    op.image_num = 4;
    dev.SetJobStepForOperation(1, 2, &op);
    EXPECT_EQ(Key("JOB_2_ImageNum1-12"), "6");
    EXPECT_EQ(Key("JOB_2_ImageNum1-2"), "4");

    VeltoJobStepOperation back{};
    // A mark that the read must leave alone, since the instrument has no field for it.
    back.meas_uv = 9;
    dev.GetJobStepForOperation(3, 7, &back);
    EXPECT_EQ(back.image_num, 2);
    EXPECT_EQ(back.meas_scie, 1);
    EXPECT_EQ(back.auto_ave_times, 3);
    EXPECT_EQ(back.relation_target, 5);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_EQ(back.enable_prev, 0);
    EXPECT_EQ(back.enable_next, 1);
    EXPECT_STREQ(back.comment, "Step");
    EXPECT_STREQ(back.data_name, "DN");
    // Some fields are filled with fixed values and not from what was set: the mode reads 1
    // although 0 was given, and the area reads -1 although 5 was given.
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.meas_area, -1);
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_uv, 9) << "not written";

    VeltoJobStepResult result{};
    result.meas_scie = 2;
    result.ill1 = 14;
    result.ill2 = 0;
    // Interface index numbers differ from the instrument's codes and pass through a table both
    // ways: 30 is stored as 23 and -32 as -31, then turned back on reading.
    result.index[0] = 30;   // instrument code 23
    result.index[1] = -32;  // instrument code -31
    dev.SetJobStepForResult(4, 19, &result);
    EXPECT_EQ(Key("JOB_1_StepType4-19"), "1");
    // The key is Custom1 followed by 4-19, not a number 14.
    EXPECT_EQ(Key("JOB_3_Custom14-19"), "23");
    EXPECT_EQ(Key("JOB_3_Custom24-19"), "-31");
    VeltoJobStepResult resultBack{};
    dev.GetJobStepForResult(4, 19, &resultBack);
    EXPECT_EQ(resultBack.index[0], 30);
    EXPECT_EQ(resultBack.index[1], -32);
    EXPECT_EQ(resultBack.ill1, 14);

    // Changes one field of a valid operation and checks both the code and that the map stayed the
    // same, so no part of a refused step is written.
    const auto refused = [&](const std::function<void(VeltoJobStepOperation&)>& edit, int job, int step) {
        VeltoJobStepOperation bad = op;
        edit(bad);
        return CodeKeepingMap([&] { dev.SetJobStepForOperation(job, step, &bad); });
    };
    // Job 5 and step 20 are refused; job 4 and step 19 were accepted above.
    EXPECT_EQ(refused([](auto&) {}, 5, 0), kBad);
    EXPECT_EQ(refused([](auto&) {}, 0, 20), kBad);
    // 65536 is 0 in its low 16 bits and would be stored as job 0 if narrowed first.
    EXPECT_EQ(refused([](auto&) {}, 65536, 0), kBad) << "the full job number";
    EXPECT_EQ(refused([](auto& b) { b.auto_ave_times = 0; }, 0, 0), kBad);
    EXPECT_EQ(refused([](auto& b) { b.auto_ave_times = 11; }, 0, 0), kBad);
    // Choice fields with an unknown value give the unsupported code, while numbers outside a range
    // give the invalid-argument code.
    EXPECT_EQ(refused([](auto& b) { b.meas_scie = 3; }, 0, 0), kUnsupported);
    EXPECT_EQ(refused([](auto& b) { b.enable_end = 2; }, 0, 0), kUnsupported);
    // The two texts differ in their code: an overlong comment counts as unsupported, an overlong
    // data name as invalid.
    EXPECT_EQ(refused([](auto& b) { std::memset(b.comment, 'c', 101); }, 0, 0), kUnsupported);
    EXPECT_EQ(refused([](auto& b) { std::memset(b.data_name, 'd', 31); }, 0, 0), kBad);
    EXPECT_EQ(refused([](auto& b) { b.image_num = 11; }, 0, 0), kBad);
    EXPECT_EQ(refused([](auto& b) { b.relation_target = 1001; }, 0, 0), kBad);
    VeltoJobStepResult badResult = result;
    // 23 is valid on the instrument side, where it stands for index 30, but the caller must pass
    // the interface number, so it is refused.
    badResult.index[2] = 23;  // no instrument code
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForResult(0, 0, &badResult); }), kUnsupported);
    badResult = result;
    // The first illuminant must be set, whereas 0 in the second was accepted above.
    badResult.ill1 = 0;
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForResult(0, 0, &badResult); }), kUnsupported);
    // Written straight into the map, so this tests the reading direction of the table alone:
    // stored code -20 becomes index -21.
    Key("JOB_3_Custom14-19") = "-20";
    dev.GetJobStepForResult(4, 19, &resultBack);
    EXPECT_EQ(resultBack.index[0], -21);
    EXPECT_EQ(JekraJobIndexTable().ToInstrument(30), 23);
}

}  // namespace jekra1_records_offline
