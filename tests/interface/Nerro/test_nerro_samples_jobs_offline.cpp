// A simulated Nerro of protocol version 1 through the exported functions:
// the sample cache with its job link, the saves and loads of samples with
// their refusals, and the stored jobs (headers, steps of both kinds under
// their step keys, images) with the refusals of the application's and of
// stored values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Samples pass through a cache on the host: a header is set first, then the data its conditions
// allow, and a save sends both to the instrument under a number. A load fills the same cache from
// the instrument, and the Get functions read from there.
class NerroSamples : public velto::test::HalvoApiTest {
protected:
    NerroSamples() : HalvoApiTest("Nerro_1") {}

    // A record that passes all checks, so a test can spoil one field and know what was refused.
    // Fields not set here are zero. Mode and geometry are parameters because they decide which
    // data types the sample holds.
    static VeltoSamplePropertyAll Record(int mode = 0, int scie = 2) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = mode;
        r.meas_scie = scie;
        r.relation_target = 7;
        // -1 means no job link. Zero would not do, since it is the number of a real step.
        r.step_num = -1;
        std::strcpy(r.name, "Sample");
        return r;
    }
    // The short form of the same sample, with no measuring mode and no job step to fill in.
    static VeltoSampleProperty Short() {
        VeltoSampleProperty p{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(p.date, date, sizeof date);
        p.meas_scie = 2;
        p.relation_target = 7;
        std::strcpy(p.name, "Sample");
        return p;
    }
    // Caches the record and the data its conditions need (gloss, two spectra).
    void CacheFull(const VeltoSamplePropertyAll& r, bool single = false) {
        // The header has to come first: data set without one is refused, and its type is checked
        // against the header's mode and geometry.
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
        std::vector<double> gloss(39, 0.0);
        // Gloss uses the first of the 39 places; the others stay zero.
        gloss[0] = 88.5;
        std::vector<float> gloss32(gloss.begin(), gloss.end());
        for (int type : {0, 1, 2, 3, 4}) {
            // Each spectrum is flat at ten times its type, 10.0 for type 1 and 20.0 for type 2, so
            // a value read back tells which spectrum it came from.
            std::vector<double> v = type == 0 ? gloss : std::vector<double>(39, 10.0 * type);
            std::vector<float> f(v.begin(), v.end());
            // The double and the single precision data live in separate stores, and this picks the
            // one to fill.
            const int rc = single ? VeltoSDK_SetSampleData32(no, type, f.data()) : VeltoSDK_SetSampleData(no, type, v.data());
            (void)rc;  // types the conditions do not allow are refused
        }
    }
    std::vector<double> data = std::vector<double>(39, 12.5);
};

TEST_F(NerroSamples, NumbersAndRecordsAreRefusedBeforeAnythingIsSent) {
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5101), VELTO_RET_BAD_PARAM);
    // 5100 passes the number check and reaches the simulator: no such sample.
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5100), VELTO_RET_NO_DATA);
    // A valid number is not enough for a save: with no header in the cache there is nothing to
    // send.
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM);  // nothing held
    EXPECT_EQ(VeltoSDK_DeleteSampleData(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_DeleteSampleData(no, 5101), VELTO_RET_BAD_PARAM);

    const std::string before = Snapshot();
    // Each row changes a valid record in one respect. Rows that return VELTO_RET_OK mark the last
    // accepted value, such as a name of 30 bytes or step 19, next to the first refused one. 65537
    // - 65536 is 1, a valid target, so it must be refused before any narrowing to 16 bits.
    const struct {
        const char* what;
        // The lambdas capture nothing and so convert to plain function pointers. "mode 4" also
        // sets the geometry to 0, which leaves the mode as the sole reason for the refusal.
        void (*change)(VeltoSamplePropertyAll&);
        int code;
    } rows[] = {
        {"name of 30", [](VeltoSamplePropertyAll& r) { std::memset(r.name, 'n', 30); }, VELTO_RET_OK},
        {"name of 31", [](VeltoSamplePropertyAll& r) { std::memset(r.name, 'n', 31); }, VELTO_RET_BAD_PARAM},
        {"relation target 0", [](VeltoSamplePropertyAll& r) { r.relation_target = 0; }, VELTO_RET_BAD_PARAM},
        {"relation target 1001", [](VeltoSamplePropertyAll& r) { r.relation_target = 1001; }, VELTO_RET_BAD_PARAM},
        {"relation target 65537", [](VeltoSamplePropertyAll& r) { r.relation_target = 65537; }, VELTO_RET_BAD_PARAM},
        {"job step 19", [](VeltoSamplePropertyAll& r) { r.step_num = 19; }, VELTO_RET_OK},
        {"job step 20", [](VeltoSamplePropertyAll& r) { r.step_num = 20; }, VELTO_RET_BAD_PARAM},
        {"year 1999", [](VeltoSamplePropertyAll& r) { r.date[0] = 1999; }, VELTO_RET_BAD_PARAM},
        {"data attr 1", [](VeltoSamplePropertyAll& r) { r.data_attr = 1; }, VELTO_RET_BAD_PARAM},
        {"mode 3, scie 2", [](VeltoSamplePropertyAll& r) { r.meas_mode = 3; }, VELTO_RET_BAD_PARAM},
        {"mode 4", [](VeltoSamplePropertyAll& r) { r.meas_mode = 4, r.meas_scie = 0; }, VELTO_RET_BAD_PARAM},
        {"diagnosis 64", [](VeltoSamplePropertyAll& r) { r.diagnosis = 64; }, VELTO_RET_BAD_PARAM},
        {"month 13", [](VeltoSamplePropertyAll& r) { r.date[1] = 13; }, VELTO_RET_BAD_PARAM},
    };
    for (const auto& row : rows) {
        // A new record for each row, so that one row's change cannot leak into the next.
        auto r = Record();
        row.change(r);
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), row.code) << row.what;
    }
    auto shortForm = Short();
    EXPECT_EQ(VeltoSDK_SetSampleProperty(no, &shortForm), VELTO_RET_OK);
    shortForm.relation_target = 0;
    EXPECT_EQ(VeltoSDK_SetSampleProperty(no, &shortForm), VELTO_RET_BAD_PARAM);
    // The accepted records count here too: setting a header fills the cache on the host, and the
    // instrument's map changes with a save.
    EXPECT_EQ(Snapshot(), before);  // nothing reached the simulator
}

TEST_F(NerroSamples, DataIsCheckedByTypeConditionsAndRange) {
    std::vector<double> v(39, 1.0);
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 1, v.data()), VELTO_RET_BAD_PARAM);  // no header held
    // Mode 0 with geometry 0 allows the gloss and spectrum type 1.
    auto r = Record(0, 0);
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 5, v.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 2, v.data()), VELTO_RET_BAD_PARAM);  // geometry 0 holds type 1
    // The gloss limit of 400 is itself accepted, and 400.5 is not. For spectra the limit is 300,
    // tried the same way below.
    v[0] = 400.0;
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, v.data()), VELTO_RET_OK);
    v[0] = 400.5;
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, v.data()), VELTO_RET_BAD_PARAM);
    v.assign(39, 300.0);
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 1, v.data()), VELTO_RET_OK);
    // One value out of range among 39 is enough to refuse the whole array.
    v[20] = 300.1;
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 1, v.data()), VELTO_RET_BAD_PARAM);

    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 0, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 400.0);  // the refused 400.5 was not cached
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 1, out.data()), VELTO_RET_OK);
    // The refused array had 300.1 in this place. Finding 300.0 shows that nothing of it was copied
    // before the refusal.
    EXPECT_EQ(out[20], 300.0);

    // The single-precision store is its own: a float set is not a double.
    std::vector<float> f(39, 5.5f);
    ASSERT_EQ(VeltoSDK_SetSampleData32(no, 0, f.data()), VELTO_RET_OK);
    std::vector<float> f2(39, 0.0f);
    ASSERT_EQ(VeltoSDK_GetSampleData32(no, 0, f2.data()), VELTO_RET_OK);
    EXPECT_EQ(f2, f);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 0, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 400.0);
    // Type 1 is held in double precision, but type 0 alone was set as floats. The single-precision
    // read does not fall back on the other store.
    EXPECT_EQ(VeltoSDK_GetSampleData32(no, 1, f2.data()), VELTO_RET_NO_DATA);
}

TEST_F(NerroSamples, SavedAndLoadedWithItsJobLink) {
    auto r = Record();
    // A step number of 0 or more makes the link, and the job's name and identifier go with it.
    r.step_num = 3;
    std::strcpy(r.job_name, "J1");
    // Bytes 1 to 16, all different, so a shifted or shortened identifier would not compare equal.
    // It is compared with memcmp because it has no terminator.
    for (int i = 0; i < 16; ++i) r.job_id[i] = static_cast<char>(i + 1);
    for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<uint8_t>(0xA0 + i);
    CacheFull(r);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 12), VELTO_RET_OK);
    auto map = Map();
    // The sample number is added to the end of each key name, without padding.
    EXPECT_EQ(map.at("VAL_10_LinkTargetNo12"), "7");
    EXPECT_EQ(map.at("VAL_12_StepNum12"), "3");
    EXPECT_EQ(map.at("VAL_12_JobName12"), "J1");
    EXPECT_EQ(map.at("VAL_100_Gloss12"), "88.5");
    // The map holds the year without its century: 2031 goes out as 31 and must come back as 2031,
    // which the comparison of the whole date below covers.
    EXPECT_EQ(map.at("VAL_10_Year12"), "31");
    EXPECT_EQ(map.count("VAL_100_Ref112"), 1u);

    // Empties the cache, so that what is read back can come from the instrument alone and not from
    // the record set before the save.
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 12), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, 3);
    EXPECT_STREQ(back.job_name, "J1");
    EXPECT_EQ(std::memcmp(back.job_id, r.job_id, 16), 0);
    EXPECT_EQ(std::memcmp(back.date, r.date, sizeof r.date), 0);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.relation_target, 7);
    EXPECT_STREQ(back.name, "Sample");
    // The record gave 0 for meas_type and meas_angle, yet the load reports -1 for both: these
    // fields do not make the round trip.
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_angle, -1);
    EXPECT_EQ(back.meas_ldirection, 0);
    // Saved with its own identifier, the sample keeps it.
    EXPECT_EQ(std::memcmp(back.uuid, r.uuid, 16), 0);
    std::vector<double> out(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 0, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 88.5);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 2, out.data()), VELTO_RET_OK);
    // Spectrum 2 was filled with 10.0 * 2.
    EXPECT_EQ(out[5], 20.0);

    // Without a job link: no VAL_12 keys, and the load reports none.
    auto plain = Record();
    CacheFull(plain);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 13), VELTO_RET_OK);
    map = Map();
    // With step number -1 the save leaves the link keys out altogether instead of storing -1.
    EXPECT_EQ(map.count("VAL_12_StepNum13"), 0u);
    EXPECT_EQ(map.count("VAL_12_JobName13"), 0u);
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 13), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, -1);
    EXPECT_EQ(back.job_name[0], 0);
    // A re-save keeps it unlinked.
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 13), VELTO_RET_OK);
    // The -1 reported by the load goes into this save unchanged. Turning it into 0 on the way
    // would tie the sample to step 0.
    EXPECT_EQ(MapValue("VAL_12_StepNum13"), "<absent>");
    // Loaded without an identifier given, it goes back with the placeholder.
    EXPECT_EQ(MapValue("VAL_10_Uuid13"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
}

TEST_F(NerroSamples, CountStopsAtTheFirstGapAndDeleteRemovesTheSample) {
    int32_t count = -1;
    ASSERT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), VELTO_RET_OK);
    EXPECT_EQ(count, 0);
    // One key per sample is planted, and that is enough for the count to see it. With 1, 2 and 4
    // present the count ends at the missing 3 and gives 2.
    for (int n : {1, 2, 4}) SetMapValue("VAL_10_LinkTargetNo" + std::to_string(n), "5");
    ASSERT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), VELTO_RET_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, nullptr), VELTO_RET_BAD_PARAM);

    ASSERT_EQ(VeltoSDK_DeleteSampleData(no, 2), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo2"), "<absent>");
    ASSERT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), VELTO_RET_OK);
    // Samples 1 and 4 are left, and the gap now lies at 2, so the count is 1 although two samples
    // are still stored.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(VeltoSDK_DeleteSampleData(no, 2), VELTO_RET_BAD_PARAM);  // no longer there

    // The count also checks the stored limit: 5000 in place of the default 5100 makes it refuse,
    // although the samples themselves are unchanged.
    SetMapValue("VAL_1_SavedCountLimit", "5000");
    EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroSamples, ModeThreeSpectraAndSinglePrecisionSaves) {
    // Mode 3 goes with geometry 0 here, as the default geometry 2 of Record is refused in this
    // mode. Its data are the spectra of types 3 and 4.
    auto r = Record(3, 0);
    // With this value the save takes its data from the single-precision store: it succeeds below
    // although no double was ever set.
    r.data_attr = 4;
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    // Different constants for the two types, so that a mix-up between them would show.
    std::vector<float> a(39, 31.0f), b(39, 42.0f);
    ASSERT_EQ(VeltoSDK_SetSampleData32(no, 3, a.data()), VELTO_RET_OK);
    // Type 4 still missing in the single-precision store: the save is
    // refused before anything is sent.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 20), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(VeltoSDK_SetSampleData32(no, 4, b.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 20), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 20), VELTO_RET_OK);
    std::vector<double> out(39, 0.0);
    // The double-precision store was never set by this test, so the values read here can come only
    // from the load, even without clearing the cache first.
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 3, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 31.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 4, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[38], 42.0);
    // The conditions of mode 3 do not give a type 1 spectrum, so a load leaves that type empty.
    EXPECT_EQ(VeltoSDK_GetSampleData(no, 1, out.data()), VELTO_RET_NO_DATA);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.data_attr, 0);  // a load holds double and single precision alike
}

TEST_F(NerroSamples, StoredSampleValuesAreChecked) {
    auto r = Record();
    CacheFull(r);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 5), VELTO_RET_OK);
    // The sample was saved without a link, so this key does not exist yet. It is needed before the
    // loop, which notes the old value of each key and writes it back; for a missing key that would
    // be the text "<absent>".
    SetMapValue("VAL_12_StepNum5", "0");  // a step entered through the map
    // Each row plants one value in the stored sample and loads it. The pairs around a limit show
    // where it lies: month 12 and 13, target 1000 and 1001. The identifier row has 15 parts
    // instead of 16, and "x" is no number at all.
    const struct {
        const char* key;
        const char* value;
        int code;
    } rows[] = {
        {"VAL_10_Month5", "0", VELTO_RET_BAD_PARAM},       {"VAL_10_Month5", "13", VELTO_RET_BAD_PARAM},
        {"VAL_10_Month5", "12", VELTO_RET_OK},             {"VAL_10_LinkTargetNo5", "1001", VELTO_RET_BAD_PARAM},
        {"VAL_10_LinkTargetNo5", "1000", VELTO_RET_OK},    {"VAL_10_MeasCondType5", "1", VELTO_RET_BAD_PARAM},
        {"VAL_10_MeasCondUV5", "2", VELTO_RET_BAD_PARAM},  {"VAL_10_MeasCondUV5", "x", VELTO_RET_BAD_PARAM},
        {"VAL_10_Uuid5", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15", VELTO_RET_BAD_PARAM},
        {"VAL_12_StepNum5", "20", VELTO_RET_BAD_PARAM},    {"VAL_12_StepNum5", "0", VELTO_RET_OK},
        {"VAL_100_Gloss5", "400", VELTO_RET_OK},           {"VAL_100_Gloss5", "-0.5", VELTO_RET_BAD_PARAM},
    };
    for (const auto& row : rows) {
        const std::string old = MapValue(row.key);
        SetMapValue(row.key, row.value);
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5), row.code) << row.key << "=" << row.value;
        // Restores the entry, so that each row is judged against an otherwise valid sample.
        SetMapValue(row.key, old);
    }
    // The step entered through the map links the sample to that step.
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 5), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    // Step 0 is a real link and must not be confused with the -1 of an unlinked sample.
    EXPECT_EQ(back.step_num, 0);
}

// ------------------------------------------------------------------ jobs

class NerroJobs : public velto::test::HalvoApiTest {
protected:
    // Jobs are written and read with direct calls that name the job and the step. No cached header
    // is needed as there is for samples.
    NerroJobs() : HalvoApiTest("Nerro_1") {}

    // A valid operation step. The values differ from the defaults of a zeroed record where
    // possible, so a field lost on the way shows up in the read back.
    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.image_num = 4;
        op.meas_mode = 1;
        op.meas_area = 1;
        op.meas_scie = 2;
        op.meas_uv = 1;
        op.auto_ave_times = 3;
        op.manu_ave_times = 12;
        op.relation_target = 99;
        op.enable_meas = 1;
        op.enable_prev = 1;
        // These three are given on purpose as values that do not come back: a read returns -1, -1
        // and 0 for them.
        op.meas_type = 5;
        op.meas_angle = 6;
        op.meas_ldirection = 7;
        std::strcpy(op.data_name, "Door");
        std::strcpy(op.comment, "Measure the left door");
        return op;
    }
    // A valid result step that touches the ends of the ranges: 1 is the lowest ill1, 14 the
    // highest ill2, and the index list holds both -32 and 29.
    static VeltoJobStepResult Result() {
        VeltoJobStepResult r{};
        r.meas_scie = 1;
        r.obs1 = 1;
        r.ill1 = 1;
        r.ill2 = 14;
        const int items[7] = {-32, 29, -5, 0, 1, 2, 3};
        std::memcpy(r.index, items, sizeof items);
        r.enable_next = 1;
        return r;
    }
};

TEST_F(NerroJobs, HeaderClearAndRefusals) {
    // Job numbers run from 0 to 4, so 5 is the first one refused, and the missing key below shows
    // that the refused call wrote nothing.
    EXPECT_EQ(VeltoSDK_ClearJobInfo(no, 5), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("JOB_6_JobNum"), "<absent>");
    ASSERT_EQ(VeltoSDK_ClearJobInfo(no, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_6_JobNum"), "4");

    VeltoJobInfo info{4, 1, "ABCDE"};
    ASSERT_EQ(VeltoSDK_SetJobInfo(no, 2, &info), VELTO_RET_OK);
    VeltoJobInfo back{};
    // Filled with a marker to show how far the read writes: the five letters, zeros after them,
    // and nothing from byte 20 on.
    std::memset(back.name, 'z', sizeof back.name);
    ASSERT_EQ(VeltoSDK_GetJobInfo(no, 2, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_count, 4);
    EXPECT_EQ(back.step_loop, 1);
    EXPECT_EQ(std::string(back.name, 5), "ABCDE");
    EXPECT_EQ(back.name[5], 0);
    EXPECT_EQ(back.name[20], 'z');  // beyond the instrument's 20 bytes: as it was

    const std::string before = Snapshot();
    VeltoJobInfo bad = info;
    // One byte more than the 20 the instrument has for a job name.
    std::memset(bad.name, 'n', 21);
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 2, &bad), VELTO_RET_BAD_PARAM);
    // Starts again from the valid header; otherwise the overlong name would still be the reason
    // for the refusals that follow. A step count of 0 or 21 lies just outside 1 to 20.
    bad = info;
    bad.step_count = 0;
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 2, &bad), VELTO_RET_BAD_PARAM);
    bad.step_count = 21;
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 2, &bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 5, &info), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 2, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(NerroJobs, OperationStepKeysCommentAndReadBack) {
    const auto base = Operation();
    const auto baseResult = Result();
    auto op = Operation();
    std::memset(op.comment, 0, sizeof op.comment);
    // Copied by length, because a string copy would stop at the embedded terminator and never
    // bring "xyz" into the field. The read back must then show zeros in their place.
    std::memcpy(op.comment, "AB\0xyz", 6);
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 12, &op), VELTO_RET_OK);
    // Step 1 is stored next to step 12 of the same job to show that the keys "1-1" and "1-12" stay
    // apart, although one begins like the other.
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 1, &base), VELTO_RET_OK);
    auto map = Map();
    // The key ends in the job number, a dash and the step number, without padding.
    EXPECT_EQ(map.at("JOB_2_ImageNum1-12"), "4");
    EXPECT_EQ(map.at("JOB_1_StepType1-12"), "0");
    EXPECT_EQ(map.at("JOB_2_ImageNum1-1"), "4");
    EXPECT_EQ(map.at("JOB_2_MeasCondGeometry1-12"), "2");
    EXPECT_EQ(map.at("JOB_2_MeasCondUV1-12"), "1");
    EXPECT_EQ(map.at("JOB_5_enable_mes1-12"), "1");

    VeltoJobStepOperation back{};
    std::memset(back.comment, 'q', sizeof back.comment);
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 12, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.comment, 2), "AB");
    for (int i = 2; i < 100; ++i) ASSERT_EQ(back.comment[i], 0) << i;  // nothing after the terminator
    // The instrument's comment has 100 bytes, so the read fills places 0 to 99 and leaves the
    // marker in place 100.
    EXPECT_EQ(back.comment[100], 'q');
    EXPECT_STREQ(back.data_name, "Door");
    EXPECT_EQ(back.image_num, 4);
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.meas_area, 1);
    EXPECT_EQ(back.meas_uv, 1);
    EXPECT_EQ(back.auto_ave_times, 3);
    EXPECT_EQ(back.manu_ave_times, 12);
    EXPECT_EQ(back.relation_target, 99);
    // Sent as 5 and 6, and the direction as 7. The stored step does not keep them, so the read
    // gives fixed values.
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_angle, -1);
    EXPECT_EQ(back.meas_ldirection, 0);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_EQ(back.enable_next, 0);

    // A result step of the same numbers changes the type.
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 12, &baseResult), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_1_StepType1-12"), "1");
    int type = -1;
    // Type 0 is an operation step and 1 a result step. Writing the other kind to step 12 changes
    // its type, while step 1 of the same job keeps its own.
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 1, 12, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 1);
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 1, 1, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 0);
}

TEST_F(NerroJobs, StepRefusalsSendNothing) {
    const auto base = Operation();
    const std::string before = Snapshot();
    // Each row spoils one field of a valid step. All are written to job 0, step 0, a valid place,
    // so the refusal comes from the field and not from the address.
    const struct {
        const char* what;
        void (*change)(VeltoJobStepOperation&);
        int code;
    } ops[] = {
        {"meas_mode 3", [](VeltoJobStepOperation& o) { o.meas_mode = 3; }, VELTO_RET_BAD_PARAM},
        {"enable_next 2", [](VeltoJobStepOperation& o) { o.enable_next = 2; }, VELTO_RET_BAD_PARAM},
        {"data name 31", [](VeltoJobStepOperation& o) { std::memset(o.data_name, 'd', 31); }, VELTO_RET_BAD_PARAM},
        {"comment 101", [](VeltoJobStepOperation& o) { std::memset(o.comment, 'c', 101); }, VELTO_RET_BAD_PARAM},
        {"image 11", [](VeltoJobStepOperation& o) { o.image_num = 11; }, VELTO_RET_BAD_PARAM},
        {"auto ave 0", [](VeltoJobStepOperation& o) { o.auto_ave_times = 0; }, VELTO_RET_BAD_PARAM},
        {"manu ave 31", [](VeltoJobStepOperation& o) { o.manu_ave_times = 31; }, VELTO_RET_BAD_PARAM},
        {"target 0", [](VeltoJobStepOperation& o) { o.relation_target = 0; }, VELTO_RET_BAD_PARAM},
        {"uv 2", [](VeltoJobStepOperation& o) { o.meas_uv = 2; }, VELTO_RET_BAD_PARAM},
    };
    for (const auto& row : ops) {
        auto op = Operation();
        row.change(op);
        EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &op), row.code) << row.what;
    }
    // The other way round: the step is valid and the address is not. Steps end at 19 and jobs at
    // 4.
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 20, &base), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 5, 0, &base), VELTO_RET_BAD_PARAM);

    // No code column here, since every row must be refused. The index rows try the first value
    // beyond either end, -33 and 30, in different places of the list, so checking the first entry
    // alone would not be enough.
    const struct {
        const char* what;
        void (*change)(VeltoJobStepResult&);
    } results[] = {
        {"ill1 0", [](VeltoJobStepResult& r) { r.ill1 = 0; }},
        {"ill1 15", [](VeltoJobStepResult& r) { r.ill1 = 15; }},
        {"ill2 15", [](VeltoJobStepResult& r) { r.ill2 = 15; }},
        {"index -33", [](VeltoJobStepResult& r) { r.index[3] = -33; }},
        {"index 30", [](VeltoJobStepResult& r) { r.index[6] = 30; }},
        {"obs 2", [](VeltoJobStepResult& r) { r.obs2 = 2; }},
        {"enable_end 2", [](VeltoJobStepResult& r) { r.enable_end = 2; }},
    };
    for (const auto& row : results) {
        auto r = Result();
        row.change(r);
        EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), VELTO_RET_BAD_PARAM) << row.what;
    }
    EXPECT_EQ(Snapshot(), before);

    auto r = Result();
    // Zero is allowed for ill2 but not for ill1, which was refused with it above.
    r.ill2 = 0;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), VELTO_RET_OK);
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 0, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_scie, 1);
    EXPECT_EQ(back.obs1, 1);
    EXPECT_EQ(back.ill1, 1);
    EXPECT_EQ(back.ill2, 0);
    EXPECT_EQ(std::memcmp(back.index, r.index, sizeof r.index), 0);
    EXPECT_EQ(back.enable_next, 1);
    EXPECT_EQ(MapValue("JOB_3_DispCondIll10-0"), "0");  // ill1 1 is code 0
    // The first index of step 0 in job 0. Negative numbers are stored as they are, with no offset.
    EXPECT_EQ(MapValue("JOB_3_Custom10-0"), "-32");
}

TEST_F(NerroJobs, StoredStepValuesAreChecked) {
    const auto base = Operation();
    const auto baseResult = Result();
    // An operation step at 3 and a result step at 4 of the same job, so that the rows below can
    // aim at either kind by the end of their key.
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 2, 3, &base), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 2, 4, &baseResult), VELTO_RET_OK);
    // In JOB_3_DispCondIll12-4 the 1 belongs to the name, and 2-4 is job and step. The map holds
    // ill1 1 as 0, so a stored 14 would stand for 15 and is refused, while the same 14 is accepted
    // for ill2.
    const struct {
        const char* key;
        const char* value;
        int code;
    } rows[] = {
        {"JOB_2_MeasCondAutoAve2-3", "0", VELTO_RET_BAD_PARAM},   {"JOB_2_MeasCondAutoAve2-3", "11", VELTO_RET_BAD_PARAM},
        {"JOB_2_MeasCondManuAve2-3", "31", VELTO_RET_BAD_PARAM},  {"JOB_2_DispCondTargetNo2-3", "0", VELTO_RET_BAD_PARAM},
        {"JOB_2_DispCondTargetNo2-3", "1000", VELTO_RET_OK},      {"JOB_2_MeasCondUV2-3", "2", VELTO_RET_BAD_PARAM},
        {"JOB_2_MeasCondArea2-3", "one", VELTO_RET_BAD_PARAM},    {"JOB_2_ImageNum2-3", "x", VELTO_RET_BAD_PARAM},
        {"JOB_3_DispCondIll12-4", "14", VELTO_RET_BAD_PARAM},     {"JOB_3_DispCondIll22-4", "14", VELTO_RET_OK},
        {"JOB_3_Custom12-4", "-33", VELTO_RET_BAD_PARAM},         {"JOB_3_Custom12-4", "30", VELTO_RET_BAD_PARAM},
        {"JOB_3_Custom12-4", "-32", VELTO_RET_OK},                {"JOB_3_Custom12-4", "29", VELTO_RET_OK},
        {"JOB_5_enable_end2-4", "2", VELTO_RET_BAD_PARAM},
    };
    for (const auto& row : rows) {
        const std::string old = MapValue(row.key);
        SetMapValue(row.key, row.value);
        // Chooses the read that covers the key. The JOB_3_ prefix alone is not enough: JOB_5_ keys
        // occur in both kinds of step, so JOB_5_enable_end2-4 is recognised by its ending.
        const bool result = std::string(row.key).rfind("JOB_3_", 0) == 0 || std::string(row.key).find("2-4") != std::string::npos;
        if (result) {
            VeltoJobStepResult back{};
            EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 2, 4, &back), row.code) << row.key << "=" << row.value;
        } else {
            VeltoJobStepOperation back{};
            EXPECT_EQ(VeltoSDK_GetJobStepForOperation(no, 2, 3, &back), row.code) << row.key << "=" << row.value;
        }
        // Puts the valid value back before the next row, which may use the same key or another key
        // of the same step.
        SetMapValue(row.key, old);
    }
}

TEST_F(NerroJobs, ImagesGoRowByRow) {
    // Kept on the heap because the record holds 240 * 128 ints, 122880 bytes with four-byte ints,
    // and this test needs two of them.
    auto image = std::make_unique<VeltoJobImage>();
    std::memset(image.get(), 0, sizeof *image);
    // One column short of the required 240. The size, the image number and the name are then
    // spoiled in turn, the earlier fault being corrected or left out, so each refusal has one
    // cause.
    image->width = 239;
    image->height = 128;
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetJobImage(no, 1, 2, image.get()), VELTO_RET_BAD_PARAM);
    image->width = 240;
    // Image numbers of a job end at 9.
    EXPECT_EQ(VeltoSDK_SetJobImage(no, 1, 10, image.get()), VELTO_RET_BAD_PARAM);
    std::memset(image->name, 'n', 21);
    EXPECT_EQ(VeltoSDK_SetJobImage(no, 1, 2, image.get()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // Clears the whole field first. Copying "Logo" writes five bytes and would leave the rest of
    // the 21 letters behind it.
    std::memset(image->name, 0, sizeof image->name);
    std::strcpy(image->name, "Logo");
    // Colours that survive the 16-bit form of the instrument unchanged.
    const int palette[5] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    // The first row starts with palette entries 0, 2, 4, 1, 3. As 240 * 7 is a multiple of 5, the
    // i / 240 term is what shifts the pattern from row to row; without it all rows would be alike
    // and two swapped neighbours would go unnoticed.
    for (int i = 0; i < 240 * 128; ++i) image->data[i] = palette[(i * 7 + i / 240) % 5];
    ASSERT_EQ(VeltoSDK_SetJobImage(no, 1, 2, image.get()), VELTO_RET_OK);
    // The colours appear in 5-6-5 form: 0xFF0000 becomes 31 << 11 = 63488, 0x0000FF becomes 31,
    // 0xFFFFFF becomes 65535 and 0x00FF00 becomes 63 << 5 = 2016. The text compared is exactly 22
    // characters long.
    EXPECT_EQ(MapValue("JOB_4_Color12-0-").substr(0, 22), "0@63488@31@65535@2016@");  // one key per row
    // Row 127 is the last of the 128, so finding the name under it shows that the transfer reached
    // the end of the image.
    EXPECT_EQ(MapValue("JOB_4_ImageName12-127-"), "Logo");
    auto back = std::make_unique<VeltoJobImage>();
    std::memset(back.get(), 0, sizeof *back);
    ASSERT_EQ(VeltoSDK_GetJobImage(no, 1, 2, back.get()), VELTO_RET_OK);
    EXPECT_EQ(back->width, 240);
    EXPECT_EQ(back->height, 128);
    EXPECT_STREQ(back->name, "Logo");
    // Compares all 30720 pixels at once. It can ask for exact equality because each palette
    // channel is 0 or 255, which the narrowing to 16 bits and back does not change.
    EXPECT_EQ(std::memcmp(back->data, image->data, sizeof(int) * 240 * 128), 0);
}

}  // namespace
