// A simulated protocol-1 Wexo through the exported functions: stored
// samples saved, counted, loaded group by group, edited and deleted, and
// the records and map texts that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Runs a simulated device through save, load, edit, count and delete of stored samples, checking
// return codes and the texts left in the map. Work goes through one held sample per device: a
// property record opens it, spectra fill it, a save writes it under a number and a load replaces
// it. That order matters, since spectra are refused while no record is held. Data types run from 0
// to 17, six angles for each of three groups, so type 17 is group 2, angle 5.
class WexoSamplesOffline : public velto::test::HalvoApiTest {
protected:
    WexoSamplesOffline() : HalvoApiTest("Wexo_1") {}

    // Gives a record that the property setter accepts, so a test can break one field and know
    // which one caused the refusal. The value 7 in meas_ldirection names all three groups (bits 1,
    // 2 and 4) and 63 in meas_angle all six angles.
    static VeltoSamplePropertyAll Record() {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2025, 1, 2, 3, 4, 5};
        std::memcpy(r.date, date, sizeof date);
        r.meas_angle = 63;
        r.meas_ldirection = 7;
        r.relation_target = 3;
        r.warning = 0x10;
        for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<uint8_t>(i + 1);
        std::strcpy(r.name, "Panel");
        return r;
    }
    static std::vector<double> Spectrum(double base) {
        std::vector<double> v(39, 0.0);
        // The buffer has 39 places but a spectrum fills 31; the rest stay 0, which lets a test see
        // what happens to the tail.
        for (int i = 0; i < 31; ++i) v[i] = base + i;
        return v;
    }
    // A full sample (all 18 spectra) saved under n.
    void SaveFull(int n, const VeltoSamplePropertyAll& r = Record()) {
        // ASSERT_EQ returns from the enclosing function, so this helper has to be void, and a
        // failure here ends the helper but not the calling test.
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
        // Each type gets its own base, so a mixed-up type shows in the values: type 3 holds 4 to
        // 34 and type 17 holds 18 to 48.
        for (int t = 0; t < 18; ++t) ASSERT_EQ(VeltoSDK_SetSampleData(no, t, Spectrum(t + 1).data()), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, n), VELTO_RET_OK);
    }
    int32_t Count() {
        // Starting at -1 keeps a call that fails without writing from looking like an empty store.
        // EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value.
        int32_t n = -1;
        EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &n), VELTO_RET_OK);
        return n;
    }
};

TEST_F(WexoSamplesOffline, FullSampleIsSavedAndLoadsBackGroupByGroup) {
    EXPECT_EQ(Count(), 0);
    SaveFull(12);
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo12"), "3");
    // The warning bits are renumbered on the way to the map: 0x10 in the record is stored as 8,
    // and the load below turns it back into 0x10.
    EXPECT_EQ(MapValue("VAL_10_DataInfo12"), "8");
    EXPECT_EQ(MapValue("VAL_10_MeasCondGeometry12"), "63");
    EXPECT_EQ(MapValue("VAL_10_Uuid12"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    EXPECT_EQ(Map().count("VAL_11_Ref12-2-5"), 1u);

    // Clearing first makes sure that what is read afterwards comes from the map and not from the
    // sample still held after the save.
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 12, 4), VELTO_RET_OK);
    VeltoSamplePropertyAll r{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &r), VELTO_RET_OK);
    // The record reports the groups that were loaded (4, group 2), not the 7 the sample was saved
    // with.
    EXPECT_EQ(r.meas_ldirection, 4);
    EXPECT_EQ(r.meas_angle, 63);
    EXPECT_EQ(r.relation_target, 3);
    EXPECT_EQ(r.warning, 0x10);
    EXPECT_EQ(r.date[0], 2025);
    // Record() left these two fields at 0, yet a loaded record reports -1 for them.
    EXPECT_EQ(r.step_num, -1);
    EXPECT_EQ(r.meas_scie, -1);
    EXPECT_EQ(r.uuid[15], 16);
    std::vector<double> out(39, -1.0);
    // Types 0 to 11 belong to groups 0 and 1, which the mask 4 left out.
    for (int t = 0; t < 12; ++t) EXPECT_EQ(VeltoSDK_GetSampleData(no, t, out.data()), VELTO_RET_NO_DATA) << t;
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 17, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 18.0);
    EXPECT_EQ(out[31], 0.0);

    // Loading without a mask brings in all three groups and replaces the partly loaded sample, so
    // type 3 has data again and the mask is back at 7.
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 12), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 3, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[30], 34.0);
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &r), VELTO_RET_OK);
    EXPECT_EQ(r.meas_ldirection, 7);
}

TEST_F(WexoSamplesOffline, RefusedLoadsAndRecords) {
    SaveFull(1);
    // The mask must name at least one group and has three bits, so 0 and 8 fall just outside 1 to
    // 7. Sample 1 is stored, so the number is not the cause.
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 1, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 1, 8), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 801), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 65537), VELTO_RET_BAD_PARAM);  // not sample 1
    // A number within range that holds nothing gives NO_DATA, unlike the numbers out of range
    // above.
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 2), VELTO_RET_NO_DATA);

    struct Case {
        const char* what;
        int target;
        int groups;
        int angles;
    };
    // Each row spoils one field. Target 256 has the low byte 0 and target 201 is just past the
    // limit; groups 3 is within the three bits but lacks group 2.
    const Case cases[] = {
        {"target 256", 256, 7, 63}, {"target 201", 201, 7, 63}, {"target 0", 0, 7, 63},
        {"groups 3", 3, 3, 63},     {"groups 8", 3, 8, 63},     {"angles 0", 3, 7, 0},
        {"angles 64", 3, 7, 64},
    };
    for (const Case& c : cases) {
        VeltoSamplePropertyAll r = Record();
        r.relation_target = c.target;
        r.meas_ldirection = c.groups;
        r.meas_angle = c.angles;
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_BAD_PARAM) << c.what;
    }
    VeltoSamplePropertyAll r = Record();
    r.date[1] = 257;  // a whole value, not its low byte
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_BAD_PARAM);
    r = Record();
    std::strcpy(r.name, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_BAD_PARAM);
    // Without a held record both saving and setting a spectrum are refused as bad parameters, not
    // as missing data.
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 5), VELTO_RET_BAD_PARAM);  // nothing held
    std::vector<double> v = Spectrum(1);
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, v.data()), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoSamplesOffline, SaveWithAGroupMissingWritesNothing) {
    SaveFull(1);
    // Only group 1 of the sample holds data: a load of it gives the mask 2.
    ASSERT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 1, 2), VELTO_RET_OK);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 9), VELTO_RET_NO_DATA);
    EXPECT_EQ(Snapshot(), before);
    // A spectrum value out of range stops the whole save before the header.
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 1), VELTO_RET_OK);
    std::vector<double> high = Spectrum(1);
    // Index 30 is the last of the 31 values that are checked; 1000.5 is refused there while
    // exactly 1000 is accepted below.
    high[30] = 1000.5;
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 4, high.data()), VELTO_RET_BAD_PARAM);
    high[30] = 1000;
    high[38] = 5000;  // past the 31 values: kept unchecked, never sent
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 4, high.data()), VELTO_RET_OK);
    std::vector<double> kept(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 4, kept.data()), VELTO_RET_OK);
    EXPECT_EQ(kept[38], 5000.0);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 9), VELTO_RET_OK);
    EXPECT_EQ(Map().count("VAL_10_LinkTargetNo9"), 1u);
}

TEST_F(WexoSamplesOffline, CountIsTheRunFromSampleOne) {
    // Sample 3 is left out on purpose: the count stops at that gap and gives 2, although three
    // samples are stored.
    for (int n : {1, 2, 4}) SaveFull(n);
    EXPECT_EQ(Count(), 2);
    ASSERT_EQ(VeltoSDK_DeleteSampleData(no, 2), VELTO_RET_OK);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(VeltoSDK_DeleteSampleData(no, 2), VELTO_RET_BAD_PARAM);  // no longer stored
    EXPECT_EQ(VeltoSDK_DeleteSampleData(no, 801), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Map().count("VAL_11_Ref2-0-0"), 1u);  // kept: spectra of a deleted sample stay
    // Delete-all stops at the first gap: sample 4 stays.
    ASSERT_EQ(VeltoSDK_DeleteAllSampleData(no), VELTO_RET_OK);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Map().count("VAL_10_LinkTargetNo4"), 1u);
}

TEST_F(WexoSamplesOffline, MapTextsTheSimulatedInstrumentRefuses) {
    SaveFull(7);
    // As a byte 257 would be 1, a valid target, so the refusal shows that the whole number is
    // checked.
    SetMapValue("VAL_10_LinkTargetNo7", "257");
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 7), VELTO_RET_BAD_PARAM);
    // The target is put right first, so the refusals that follow can come from the damaged
    // spectrum alone.
    SetMapValue("VAL_10_LinkTargetNo7", "3");
    SetMapValue("VAL_11_Ref7-0-3", "1@2");
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 7, 2), VELTO_RET_OK);  // group 0 not read
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 7, 1), VELTO_RET_BAD_PARAM);
    // A limit of 799 is not taken as a shorter range to count; the call fails.
    SetMapValue("VAL_1_SavedCountLimit", "799");
    int32_t n = 0;
    EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &n), VELTO_RET_BAD_PARAM);
}

}  // namespace
