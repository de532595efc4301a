// The shared offline handlers of the wavelength diagnosis record, the lamp
// check's stored counts, the part-use and flash counters and a job's result
// step, over the Brask classes, and the second float-list codec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Sensor/Brask/Brask1Commands.h"
#include "Sensor/Halvo/Halvo1Commands.h"

namespace {

// Runs the offline handlers on an in-memory map of texts: a set command stores its fields under
// keys made of a prefix, the field name and the record number, and a get command reads them back
// and checks them against the field's limits. CodeOf turns a thrown VeltoException into its code,
// so a refusal can be compared like a value. It gives 0 when nothing is thrown; an exception of
// another type passes through and fails the test.
int CodeOf(auto&& f) {
    try {
        f();
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

// The set and get commands share the prefix "WLC_2_", so Year of record 7 lies under
// "WLC_2_Year7". The record number is part of the key and gets no entry of its own.
TEST(BraskOfflineChecks, DiagnosisRecordRoundTripAndBounds) {
    OfflineMap map;
    Brask_1_WLCS_2 write;
    write.DiagTableNo->value = 7;
    write.Year->value = 24;
    write.Month->value = 2;
    write.Date->value = 29;
    write.Hour->value = 23;
    write.Minute->value = 59;
    write.Second->value = 1;
    write.WaveShiftVal->value = -10.0f;
    write.WaveCalTemperture->value = 25.123456f;
    write.WaveCalCorrection->value = 1;
    write.WaveCalDiagUuid->values.assign(16, 0xAB);
    Offline_WLCS_2(map, write);
    EXPECT_EQ(map.at("WLC_2_Year7"), "24");
    EXPECT_EQ(map.at("WLC_2_WaveShiftVal7"), "-10");
    EXPECT_EQ(map.count("WLC_2_DiagTableNo7"), 0u);

    Brask_1_WLCG_2 read;
    read.DiagTableNo->value = 7;
    Offline_WLCG_2(map, read);
    EXPECT_EQ(read.Date->value, 29);
    EXPECT_EQ(read.WaveShiftVal->value, -10.0f);
    // Floats are stored as text with six significant digits, so 25.123456 comes back as 25.1235.
    EXPECT_FLOAT_EQ(read.WaveCalTemperture->value, 25.1235f);
    EXPECT_EQ(read.WaveCalDiagUuid->values, std::vector<std::uint8_t>(16, 0xAB));

    // A record never written leaves every field as it was.
    Brask_1_WLCG_2 none;
    none.DiagTableNo->value = 8;
    none.Hour->value = 5;
    EXPECT_EQ(CodeOf([&] { Offline_WLCG_2(map, none); }), 0);
    EXPECT_EQ(none.Hour->value, 5);

    // Texts the fields refuse, one at a time.
    const std::pair<std::string, std::string> cases[] = {
        {"WLC_2_WaveShiftVal", "10.5"}, {"WLC_2_WaveCalTemperture", "256.5"}, {"WLC_2_Minute", "60"},
        {"WLC_2_Month", "0"},           {"WLC_2_Year", "300"},                {"WLC_2_Hour", "x"},
        {"WLC_2_WaveCalCorrection", "2"},
        {"WLC_2_WaveCalDiagUuid", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16@17"},
    };
    // Each map holds a single bad text. Missing keys are no error, so the refusal can only come
    // from the field under test.
    for (const auto& [key, text] : cases) {
        OfflineMap one;
        one[key + "9"] = text;
        Brask_1_WLCG_2 c;
        c.DiagTableNo->value = 9;
        EXPECT_EQ(CodeOf([&] { Offline_WLCG_2(one, c); }), VELTO_ERROR_INVALID_ARGUMENT) << key;
    }
    // The bounds themselves pass.
    OfflineMap edges;
    // Exactly 10 and 256 are accepted, while 10.5 and 256.5 are refused above.
    edges["WLC_2_WaveShiftVal9"] = "10";
    edges["WLC_2_WaveCalTemperture9"] = "256";
    Brask_1_WLCG_2 c;
    c.DiagTableNo->value = 9;
    Offline_WLCG_2(edges, c);
    EXPECT_EQ(c.WaveShiftVal->value, 10.0f);
    EXPECT_EQ(c.WaveCalTemperture->value, 256.0f);
}

// The reference counts are overwritten whatever they held, and the sample counts stay untouched.
// The list keeps its length: 40 entries as assigned for Halvo, and the 32 a new Brask command
// starts with.
TEST(BraskOfflineChecks, StoredReferenceCountsAreAll10000) {
    Halvo_1_cget_9 halvo;
    halvo.countSmp->values.assign(40, 3);
    halvo.countRef->values.assign(40, 1);
    Offline_cget_9(halvo);
    EXPECT_EQ(halvo.countRef->values, std::vector<std::uint32_t>(40, 10000));
    EXPECT_EQ(halvo.countSmp->values, std::vector<std::uint32_t>(40, 3));
    Brask_1_cget_9 brask;
    Offline_cget_9(brask);
    EXPECT_EQ(brask.countRef->values, std::vector<std::uint32_t>(32, 10000));
}

// With no stored text the counter reads 0. The largest accepted count is 2147483647, the signed
// 32-bit maximum, although the field compares as unsigned; one more is refused.
TEST(BraskOfflineChecks, CountersAndResultStep) {
    OfflineMap map;
    Brask_1_MTRG_5 parts;
    Offline_MTRG_5(map, parts);
    EXPECT_EQ(parts.TimesForArea->value, 0u);
    map["MTR_5_TimesForCradle"] = "2147483647";
    Offline_MTRG_5(map, parts);
    EXPECT_EQ(parts.TimesForCradle->value, 2147483647u);
    map["MTR_6_FlashTimesForNe"] = "2147483648";
    Brask_1_MTRG_6 flashes;
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_6(map, flashes); }), VELTO_ERROR_INVALID_ARGUMENT);

    // Keys end in job, hyphen and step, so "DispCondIll11-2" is DispCondIll1 of job 1, step 2, and
    // "DispCondIll21-2" is DispCondIll2 of the same step.
    const std::pair<std::string, std::string> steps[] = {
        {"JOB_3_DispCondIll11-2", "24"}, {"JOB_3_DispCondIll21-2", "25"}, {"JOB_3_Custom11-2", "-44"}};
    for (const auto& [key, text] : steps) map[key] = text;
    Brask_1_JOBG_3 step;
    step.JobNum->value = 1;
    step.StepNum->value = 2;
    Offline_JOBG_3(map, step);
    EXPECT_EQ(step.DispCondIll1->value, 24);
    EXPECT_EQ(step.DispCondIll2->value, 25);
    // The two fields have limits of their own: 25 is refused for DispCondIll1 but was accepted for
    // DispCondIll2 above.
    for (const auto& [key, text] : {std::pair<std::string, std::string>{"JOB_3_DispCondIll11-2", "25"},
                                    {"JOB_3_Custom11-2", "33"}}) {
        OfflineMap one;
        one[key] = text;
        Brask_1_JOBG_3 c;
        c.JobNum->value = 1;
        c.StepNum->value = 2;
        EXPECT_EQ(CodeOf([&] { Offline_JOBG_3(one, c); }), VELTO_ERROR_INVALID_ARGUMENT) << key;
    }
}

// Items are joined by "@" with six significant digits. The empty list does not survive a round
// trip: it is written as "", which the reader refuses, just as it refuses the empty item after the
// "@" in "1@".
TEST(BraskOfflineChecks, SecondFloatListCodec) {
    EXPECT_EQ(FloatArrayToString2({1234567.0f}), "1.23457e+06");
    EXPECT_EQ(FloatArrayToString2({0.5f, 2.0f}), "0.5@2");
    EXPECT_EQ(FloatArrayToString2({}), "");
    EXPECT_EQ(StringToFloatArray2("0.5@2@-1.25"), (std::vector<float>{0.5f, 2.0f, -1.25f}));
    EXPECT_EQ(CodeOf([] { StringToFloatArray2(""); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([] { StringToFloatArray2("1@"); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
