// A simulated Lodrix of protocol version 3 through the exported functions:
// samples with the data types of the two modes and of UV setting 7, the
// headers with traceability, whole targets with their data, factors,
// tolerances and selection, the list of stored targets, deletion and the
// custom index, and the refusals that leave the simulated instrument as it
// was.
#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Takes samples, targets and the custom index through the SDK against a simulated instrument,
// judging them by return code, by the value read back and by the instrument's key map. The round
// trips set a header, then data, save under a number, clear the host side and load that number
// again, so what is read has travelled. The header must come first, because its conditions decide
// which data types are accepted. Refusals are framed by Snapshot(), which must not change. The
// tests share the fixture's device number and two spectra.
class Lodrix3Records : public velto::test::HalvoApiTest {
protected:
    Lodrix3Records() : HalvoApiTest("Lodrix_3") {}

    // The record is zeroed first, so the data attribute and the traceability tables stay 0 unless
    // a test changes them. Mode, component setting and UV setting are left to the caller because
    // they decide which data types the sample accepts.
    static VeltoSamplePropertyAll Sample(int mode, int scie, int uv) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = mode;
        r.meas_scie = scie;
        r.meas_uv = uv;
        r.relation_target = 7;
        r.step_num = -1;
        std::strcpy(r.name, "Sample");
        return r;
    }
    // Values sit inside the limits the refusal test probes: UV table 15 is accepted where 16 is
    // refused, and warning level 30 where 101 is. The identifier counts from 1 to 16, so a shifted
    // or shortened copy would show in a comparison.
    static VeltoTargetPropertyAll Target(int scie, int uv) {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 1;
        p.meas_scie = scie;
        p.meas_uv = uv;
        p.warning_level = 30;
        p.traceability_cal = 1;
        p.traceability_uvcal_table = 15;
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(i + 1);
        std::strcpy(p.name, "Target");
        return p;
    }
    // The defaults loaded and copied into the target being edited, so that
    // its factors and tolerance tables are complete.
    void PrepareTarget() {
        // The order matters: the clear takes its factors and tolerances from the defaults loaded
        // just before. A failed ASSERT leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    }
    // Two different constant curves, so that exchanged data types show up. Both values are exact
    // in binary, which allows comparison with EXPECT_EQ after a round trip.
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
    std::vector<double> other = std::vector<double>(39, 40.25);
};

TEST_F(Lodrix3Records, SampleDataTypesFollowTheConditions) {
    std::vector<double> out(39);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5101), VELTO_RET_BAD_PARAM);

    // Each row holds the conditions, then the types they offer and some they do not. In mode 1,
    // component setting 0 offers type 1 alone and setting 2 offers 1 and 2; mode 3 moves to 3 and
    // 4, and UV setting 7 to 5 and 6.
    const struct {
        int mode, scie, uv;
        std::vector<int> available, refused;
    } cases[] = {
        {1, 0, 0, {1}, {2, 5}},
        {1, 2, 1, {1, 2}, {3, 5}},
        {3, 0, 0, {3, 4}, {1, 5}},
        {1, 1, 7, {5, 6}, {1, 2}},
    };
    int number = 20;
    for (const auto& c : cases) {
        // Packs the conditions into one number for failure messages: mode 1, component 1, UV 7
        // reads as 117.
        SCOPED_TRACE(c.mode * 100 + c.scie * 10 + c.uv);
        const auto r = Sample(c.mode, c.scie, c.uv);
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
        for (int type : c.available) ASSERT_EQ(VeltoSDK_SetSampleData(no, type, spectrum.data()), VELTO_RET_OK);
        for (int type : c.refused) EXPECT_EQ(VeltoSDK_SetSampleData(no, type, spectrum.data()), VELTO_RET_BAD_PARAM);
        // The increment comes first, so the four rows are saved as 21 to 24. The keys read after
        // the loop end in 24 and belong to the UV 7 row.
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, ++number), VELTO_RET_OK);
        // Without the clear, the reads below could be answered from the values just set instead of
        // the loaded ones.
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, number), VELTO_RET_OK);
        for (int type : c.available) {
            ASSERT_EQ(VeltoSDK_GetSampleData(no, type, out.data()), VELTO_RET_OK) << type;
            EXPECT_EQ(out, spectrum) << type;
        }
        // The same types give a different code on reading: the set call reports a bad parameter,
        // the get call reports no data.
        for (int type : c.refused) EXPECT_EQ(VeltoSDK_GetSampleData(no, type, out.data()), VELTO_RET_NO_DATA) << type;
        VeltoSamplePropertyAll back{};
        ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
        EXPECT_EQ(back.meas_uv, c.uv);
        EXPECT_EQ(back.meas_scie, c.scie);
    }
    EXPECT_EQ(MapValue("VAL_15_MeasCondUV24"), "3") << "UV setting 7 is stored as 3";
    // Sample() left the gloss table at 0, yet -1 is what gets stored.
    EXPECT_EQ(MapValue("VAL_15_TraceabilityGcalTable24"), "-1");
}

TEST_F(Lodrix3Records, RefusedSamplesWriteNothing) {
    const std::string before = Snapshot();
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    // The sample was just cleared, so there is nothing complete to save.
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM);
    // Both components, type 2 missing: refused before the header goes out.
    const auto r = Sample(1, 1, 0);
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM);
    // Compared once after both refused saves, so neither may have written a key.
    EXPECT_EQ(Snapshot(), before);

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(VeltoSamplePropertyAll&);
    };
    // Each row spoils a record that is otherwise accepted, so the refusal comes from the named
    // value. The UV 7 row needs two changes, since UV 7 with component setting 1 is accepted in
    // the test above.
    const Case cases[] = {
        {"UV table 16", [](VeltoSamplePropertyAll& s) { s.traceability_uvcal_table = 16; }},
        {"year 2256", [](VeltoSamplePropertyAll& s) { s.date[0] = 2256; }},
        {"colour data", [](VeltoSamplePropertyAll& s) { s.data_attr = 2; }},
        {"UV 7 with both components", [](VeltoSamplePropertyAll& s) { s.meas_uv = 7, s.meas_scie = 2; }},
        {"UV 2", [](VeltoSamplePropertyAll& s) { s.meas_uv = 2; }},
        {"step 20", [](VeltoSamplePropertyAll& s) { s.step_num = 20; }},
        {"mode 0", [](VeltoSamplePropertyAll& s) { s.meas_mode = 0; }},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so one row's edit does not carry over into the next.
        auto s = Sample(1, 0, 0);
        c.edit(s);
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &s), VELTO_RET_BAD_PARAM) << c.what;
    }
    // A gloss table of 5 is not this model's to keep: the save sends -1.
    auto gloss = Sample(1, 0, 0);
    gloss.traceability_gcal_table = 5;
    // Accepted here, unlike UV table 16 above: the gloss number is replaced when saving, not
    // refused when set.
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &gloss), VELTO_RET_OK);
    // A plain property after it keeps the whole-record form, with the
    // placeholder identifier.
    VeltoSampleProperty plain{};
    // Copies the members before the name in one block, which relies on both structures having the
    // same layout up to there. The name is then set separately.
    std::memcpy(&plain, &gloss, offsetof(VeltoSampleProperty, name));
    std::strcpy(plain.name, "Plain");
    ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &plain), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_15_TraceabilityGcalTable9"), "-1");
    EXPECT_EQ(MapValue("VAL_15_Uuid9"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
}

TEST_F(Lodrix3Records, WholeTargetsRoundTripWithTheirTraceability) {
    ASSERT_NO_FATAL_FAILURE(PrepareTarget());
    // Header with traceability, UV setting 7: the pair 5, 6.
    const auto all = Target(1, 7);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &all), VELTO_RET_OK);
    // Type 1 is refused because of UV setting 7, not in general: the plain target further down
    // accepts it with UV setting 0.
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 5, spectrum.data()), VELTO_RET_OK);
    // The second spectrum goes to type 6, so reading type 6 back below would reveal an exchanged
    // pair.
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 6, other.data()), VELTO_RET_OK);
    VeltoSelectedToleranceList selection{{-22, -45}};
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &selection), VELTO_RET_OK);
    // 1100 is the highest target number accepted; 1101 is refused by the save and the delete.
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1100), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_80_MeasCondUV1100"), "3");
    EXPECT_EQ(MapValue("STV_80_TraceabilityUvcalTable1100"), "15");
    EXPECT_EQ(MapValue("STV_80_TraceabilityGcalTable1100"), "-1");
    EXPECT_EQ(MapValue("STV_80_Uuid1100").substr(0, 6), "1@2@3@");
    // The selection is stored as codes, not as the interface's numbers: -22 becomes 13 and -45
    // becomes 35.
    EXPECT_EQ(MapValue("STV_106_IndexNo1100").substr(0, 6), "13@35@");

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 1100), VELTO_RET_OK);
    VeltoTargetPropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_uv, 7);
    EXPECT_EQ(back.warning_level, 30);
    EXPECT_EQ(back.traceability_uvcal_table, 15);
    // Compares all sixteen bytes, where the key check above looked only at the first three.
    EXPECT_EQ(std::memcmp(back.uuid, all.uuid, 16), 0);
    std::vector<double> out(39);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 6, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out, other);
    VeltoSelectedToleranceList loaded{};
    ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &loaded), VELTO_RET_OK);
    EXPECT_EQ(loaded.id[0], -22);
    EXPECT_EQ(loaded.id[1], -45);

    // A plain header goes out as variant 2 with the placeholder identifier.
    ASSERT_NO_FATAL_FAILURE(PrepareTarget());
    VeltoTargetProperty plain{};
    std::memcpy(&plain, &all, offsetof(VeltoTargetProperty, name));
    // The copied header had UV setting 7 and component setting 1. With both set to 0, type 1 alone
    // makes the target complete.
    plain.meas_uv = 0;
    plain.meas_scie = 0;
    std::strcpy(plain.name, "Plain");
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &plain), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_2_Uuid9"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
    // The same host-side target is saved a second time, so a save must leave it in place.
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);

    VeltoTargetList list{};
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    // The targets were saved in the order 1100, 9, 1, but the list comes back ascending.
    EXPECT_EQ(std::vector<int>(list.data, list.data + list.size), (std::vector<int>{1, 9, 1100}));
    // 65537 is 65536 + 1, so cut to 16 bits it would name stored target 1. The list read after the
    // valid deletion shows that target 1 is still there.
    for (int bad : {0, 1101, 65537}) EXPECT_EQ(VeltoSDK_DeleteTargetData(no, bad), VELTO_RET_BAD_PARAM) << bad;
    ASSERT_EQ(VeltoSDK_DeleteTargetData(no, 9), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(list.data, list.data + list.size), (std::vector<int>{1, 1100}));

    // A number without keys: no data, and the host-side target is emptied.
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 9), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_NO_DATA);
}

TEST_F(Lodrix3Records, RefusedTargetsWriteNothing) {
    ASSERT_NO_FATAL_FAILURE(PrepareTarget());
    struct Case {
        const char* what;
        void (*edit)(VeltoTargetPropertyAll&);
    };
    // The colour row also sets component setting 0, which the samples accept together with mode 3,
    // so that the colour data is what remains to refuse.
    const Case cases[] = {
        {"31-character name", [](VeltoTargetPropertyAll& t) { std::memset(t.name, 'n', 31); }},
        {"warning level 101", [](VeltoTargetPropertyAll& t) { t.warning_level = 101; }},
        {"warning 64", [](VeltoTargetPropertyAll& t) { t.warning = 64; }},
        {"UV 9", [](VeltoTargetPropertyAll& t) { t.meas_uv = 9; }},
        {"UV table 16", [](VeltoTargetPropertyAll& t) { t.traceability_uvcal_table = 16; }},
        {"colour data in mode 3", [](VeltoTargetPropertyAll& t) { t.meas_mode = 3, t.meas_scie = 0, t.data_attr = 1; }},
        {"mode 0", [](VeltoTargetPropertyAll& t) { t.meas_mode = 0; }},
        {"calibration 2", [](VeltoTargetPropertyAll& t) { t.traceability_cal = 2; }},
    };
    for (const Case& c : cases) {
        // The unedited Target(2, 0) is accepted further down, which ties each refusal to its edit.
        auto t = Target(2, 0);
        c.edit(t);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &t), VELTO_RET_BAD_PARAM) << c.what;
    }
    // Both components, type 2 missing: refused, no header written.
    const std::string before = Snapshot();
    const auto t = Target(2, 0);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &t), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 1101), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 7, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Lodrix3Records, ColourTargetsRoundTripThroughTheirDisplayConditions) {
    ASSERT_NO_FATAL_FAILURE(PrepareTarget());
    auto header = Target(2, 0);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &header), VELTO_RET_OK);
    // The middle value is the illuminant. Illuminant 0 is accepted in the second condition, whose
    // first value is 0, and refused in ill0, whose first value is 1.
    const VeltoColorCond first{1, 14, 4};
    const VeltoColorCond second{0, 0, 4};
    double lab[39] = {50.0, -20.5, 12.25};
    std::fill(std::begin(lab) + 3, std::end(lab), 1000.0);  // never range-tested or sent
    // Hides the fixture's spectrum of the same name for the rest of this test.
    double other[39] = {60.0, 1.5, -2.0};
    const VeltoColorCond ill0{1, 0, 4};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &ill0, lab), VELTO_RET_BAD_PARAM) << "illuminant 0 at condition 1";
    // A single-precision set alone is no double-precision data.
    float narrow1[39] = {1.0f, 2.0f, 3.0f};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &first, narrow1), VELTO_RET_OK);
    double plain[39] = {};
    VeltoColorCond none{};
    EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &none, plain), VELTO_RET_NO_DATA);
    // Component setting 2 calls for types 1 and 2, and each is filled in both condition slots.
    // Type 1 gets lab and type 2 gets other, so a mix-up of types would show.
    for (int type : {1, 2}) {
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 0, &first, type == 1 ? lab : other), VELTO_RET_OK) << type;
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 1, &second, type == 1 ? lab : other), VELTO_RET_OK) << type;
    }
    float narrow[39] = {1.0f, 2.0f, 3.0f};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 5, 0, &first, narrow), VELTO_RET_BAD_PARAM) << "no UV pair here";
    VeltoColorCond plainCond{};
    double cached[39] = {};
    // Read before the save, the host-side copy still has all 39 values, including the 1000.0
    // filler.
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &plainCond, cached), VELTO_RET_OK);
    EXPECT_EQ(std::vector<double>(cached, cached + 39), std::vector<double>(lab, lab + 39)) << "kept as passed";
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 40), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 40), VELTO_RET_OK);
    VeltoColorCond cond{};
    double out[39] = {};
    // Filled with 7.0 so that the zeros expected from index 3 onwards must have been written by
    // the call.
    std::fill(std::begin(out), std::end(out), 7.0);
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 2, 1, &cond, out), VELTO_RET_OK);
    EXPECT_EQ(std::vector<double>(out + 3, out + 39), std::vector<double>(36, 0.0)) << "only three values travel";
    EXPECT_EQ(cond.obs, 0);
    EXPECT_EQ(cond.illl, 0);
    EXPECT_EQ(cond.colorSpace, 4);
    EXPECT_DOUBLE_EQ(out[0], 60.0);
    EXPECT_DOUBLE_EQ(out[1], 1.5);
    EXPECT_DOUBLE_EQ(out[2], -2.0);
    // The opposite corner of the four sets: type 1 in slot 0, after type 2 in slot 1.
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out), VELTO_RET_OK);
    EXPECT_EQ(cond.illl, 14);
    EXPECT_DOUBLE_EQ(out[1], -20.5);
}

TEST_F(Lodrix3Records, CustomIndexThroughTheProtocolThreeTable) {
    // Value and stored code differ in places: 30 is stored as 23, 31 and 32 one lower, -21 and -42
    // one higher, while 24 and -19 stay as they are.
    const struct {
        int value;
        const char* code;
    } rows[] = {{30, "23"}, {24, "24"}, {31, "30"}, {32, "31"}, {-19, "-19"}, {-21, "-20"}, {-42, "-41"}};
    for (const auto& r : rows) {
        ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 5, r.value), VELTO_RET_OK) << r.value;
        // The index counts from 0 and the key from 1, so index 5 is stored under Custom6.
        EXPECT_EQ(MapValue("CDP_0_Custom6"), r.code);
        int value = 0;
        ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 5, &value), VELTO_RET_OK);
        EXPECT_EQ(value, r.value);
    }
    const std::string before = Snapshot();
    // 23 and -20 occur above as stored codes but are not valid interface values, so a check
    // against the codes would wrongly let them in. 33 and -43 lie just past the outermost rows.
    for (int bad : {23, -20, 33, -43}) EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 5, bad), VELTO_RET_BAD_PARAM) << bad;
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
