// A simulated protocol-1 Wexo through the exported functions: stored
// targets listed, saved, loaded, edited, saved again, protected and
// deleted, and the records and map texts that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Takes stored targets of a simulated device through save, list, load, protect and delete, and
// checks which records, spectra and map texts are refused. As with samples, one target is held per
// device: a property record comes first and decides which data types may be set, spectra follow,
// and a save writes the whole under a number. Types 0 to 17 stand for six angles in each of three
// light types, and the light-type mask in the record selects among them. A save needs every
// selected spectrum and otherwise writes nothing.
class WexoTargetsOffline : public velto::test::HalvoApiTest {
protected:
    WexoTargetsOffline() : HalvoApiTest("Wexo_1") {}
    void SetUp() override {
        // The base class goes first, because the next call already uses its device number. The
        // defaults are loaded for every test, and new targets are built on them.
        HalvoApiTest::SetUp();
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    }

    // The default mask 4 selects light type 2 alone, which is types 12 to 17. A mask of 5 adds
    // light type 0, types 0 to 5.
    static VeltoTargetPropertyAll Record(int lightTypes = 4) {
        VeltoTargetPropertyAll r{};
        const int date[6] = {2024, 5, 6, 7, 8, 9};
        std::memcpy(r.date, date, sizeof date);
        const int groups[5] = {1, 2, 3, 4, 5};
        std::memcpy(r.group_list, groups, sizeof groups);
        r.meas_angle = 63;
        r.meas_ldirection = lightTypes;
        r.warning_level = 40;
        for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<uint8_t>(0xA0 + i);
        std::strcpy(r.name, "Silver");
        return r;
    }
    static std::vector<double> Spectrum(double base) {
        std::vector<double> v(39, 0.0);
        for (int i = 0; i < 31; ++i) v[i] = base + i;
        return v;
    }
    // A new target from the defaults, with data for the types given.
    void NewTarget(const VeltoTargetPropertyAll& r, int firstType = 12, int lastType = 17) {
        // Clearing drops what an earlier target left behind, and the record must be in place
        // before the data, since the setter checks each type against it.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r), VELTO_RET_OK);
        for (int t = firstType; t <= lastType; ++t)
            ASSERT_EQ(VeltoSDK_SetTargetData(no, t, Spectrum(10.0 * t).data()), VELTO_RET_OK) << t;
    }
    std::vector<int32_t> Saved() {
        // The list starts zeroed, so a call that fails without filling it gives an empty vector
        // here rather than stray numbers.
        VeltoTargetList list{};
        EXPECT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
        return std::vector<int32_t>(list.data, list.data + list.size);
    }
};

TEST_F(WexoTargetsOffline, NewTargetIsSavedAndLoadsBack) {
    EXPECT_TRUE(Saved().empty());
    NewTarget(Record());
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.count("STV_2_InputAttr7"), 1u);
    EXPECT_EQ(map.count("STV_100_Ref17-4"), 1u);
    EXPECT_EQ(map.count("STV_100_Ref17-0"), 0u);  // light type 0 holds no data
    EXPECT_EQ(map.at("STV_8_WarningLevel7"), "40");
    EXPECT_EQ(map.at("STV_2_GroupNo7"), "1@2@3@4@5");
    // The test set no tolerances or factors, yet the save writes them along with the record.
    EXPECT_EQ(map.count("STV_102_UpperEnableL7-0"), 1u);
    EXPECT_EQ(map.count("STV_101_ParametricCMC7-5"), 1u);
    EXPECT_EQ(Saved(), (std::vector<int32_t>{7}));

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 7), VELTO_RET_OK);
    VeltoTargetPropertyAll r{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &r), VELTO_RET_OK);
    EXPECT_EQ(r.meas_ldirection, 4);
    EXPECT_EQ(r.meas_angle, 63);
    EXPECT_EQ(r.date[0], 2024);
    EXPECT_EQ(r.group_list[4], 5);
    EXPECT_EQ(r.uuid[15], 0xAF);
    // Record() left these at 0, but a loaded target reports -1 for both.
    EXPECT_EQ(r.meas_type, -1);
    EXPECT_EQ(r.meas_uv, -1);
    EXPECT_STREQ(r.name, "Silver");
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 15, out.data()), VELTO_RET_OK);
    // Type 15 was filled from base 150, so its last value is 150 + 30 = 180; the place after it
    // was not part of the spectrum.
    EXPECT_EQ(out[30], 180.0);
    EXPECT_EQ(out[31], 0.0);
    // Type 3 belongs to light type 0, which the mask 4 does not select.
    EXPECT_EQ(VeltoSDK_GetTargetData(no, 3, out.data()), VELTO_RET_NO_DATA);
}

TEST_F(WexoTargetsOffline, ListsTargetsInOrder) {
    // Saving out of order shows that the list is sorted by number and, unlike the sample count,
    // runs past the gaps.
    for (int n : {9, 1, 7}) {
        NewTarget(Record());
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, n), VELTO_RET_OK);
    }
    EXPECT_EQ(Saved(), (std::vector<int32_t>{1, 7, 9}));
    // A complete target is still held from the loop, so the number alone causes these refusals.
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 201), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 257), VELTO_RET_BAD_PARAM);  // not target 1
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 3), VELTO_RET_BAD_PARAM);  // nothing stored there
    ASSERT_EQ(VeltoSDK_DeleteTargetData(no, 7), VELTO_RET_OK);
    EXPECT_EQ(Saved(), (std::vector<int32_t>{1, 9}));
    // Kept: the deleted target's spectra, factors, tolerances and warning level stay.
    const auto map = Map();
    EXPECT_EQ(map.count("STV_2_Year7"), 0u);
    EXPECT_EQ(map.count("STV_100_Ref17-4"), 1u);
    EXPECT_EQ(map.count("STV_8_WarningLevel7"), 1u);
    EXPECT_EQ(map.count("STV_102_UpperEnableL7-0"), 1u);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 7), VELTO_RET_NO_DATA);  // an all-zero date
}

TEST_F(WexoTargetsOffline, ProtectionRefusesSavingAndDeletingOne) {
    NewTarget(Record());
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DAT_2_DataProtect"), "1");
    int32_t protect = -1;
    ASSERT_EQ(VeltoSDK_GetTargetProtect(no, &protect), VELTO_RET_OK);
    EXPECT_EQ(protect, 1);
    EXPECT_EQ(VeltoSDK_SetTargetProtect(no, 2), VELTO_RET_BAD_PARAM);
    // The held target is complete and number 8 is free, so protection also stops new targets and
    // not just overwriting.
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 8), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 7), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(Saved(), (std::vector<int32_t>{7}));
    // Firmware minor version 0: deleting all targets does not look at it.
    ASSERT_EQ(VeltoSDK_DeleteAllTargetData(no), VELTO_RET_OK);
    EXPECT_TRUE(Saved().empty());
    SetMapValue("DAT_2_DataProtect", "7");
    EXPECT_EQ(VeltoSDK_GetTargetProtect(no, &protect), VELTO_RET_BAD_PARAM);  // outside the field's range
}

TEST_F(WexoTargetsOffline, RefusedPropertyRecords) {
    struct Case {
        const char* what;
        VeltoTargetPropertyAll r;
    };
    // Builds a valid record with one change applied, so each row fails for the reason in its
    // label.
    auto with = [](auto change) {
        VeltoTargetPropertyAll r = Record();
        change(r);
        return r;
    };
    // Limits are tested just outside their ends: years 2000 to 2255, angles 1 to 63, level up to
    // 100. Month 257 would be 1 as a byte. Light types 3 lacks bit 4, and 8 lies beyond the three
    // bits.
    const Case cases[] = {
        {"17-character name", with([](auto& r) { std::strcpy(r.name, "ABCDEFGHIJKLMNOPQ"); })},
        {"light types 3", with([](auto& r) { r.meas_ldirection = 3; })},
        {"light types 8", with([](auto& r) { r.meas_ldirection = 8; })},
        {"year 1999", with([](auto& r) { r.date[0] = 1999; })},
        {"year 2256", with([](auto& r) { r.date[0] = 2256; })},
        {"month 13", with([](auto& r) { r.date[1] = 13; })},
        {"month 257", with([](auto& r) { r.date[1] = 257; })},
        {"angles 0", with([](auto& r) { r.meas_angle = 0; })},
        {"angles 64", with([](auto& r) { r.meas_angle = 64; })},
        {"warning bit 3", with([](auto& r) { r.warning = 0x08; })},
        {"warning level 101", with([](auto& r) { r.warning_level = 101; })},
        {"data attribute 1", with([](auto& r) { r.data_attr = 1; })},
        {"group 51", with([](auto& r) { r.group_list[2] = 51; })},
    };
    for (const Case& c : cases) EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &c.r), VELTO_RET_BAD_PARAM) << c.what;
    VeltoTargetPropertyAll held{};
    // Not one of the refused records was taken over, not even in part, so there is still nothing
    // to read.
    EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &held), VELTO_RET_NO_DATA);

    // The short form does not carry the groups: accepted, saved as zeros.
    VeltoTargetProperty shortForm{};
    const VeltoTargetPropertyAll r = with([](auto& r) {
        r.group_list[2] = 51;
        r.warning = 0x10;
    });
    // Copies all members in front of the name at once, which holds only while both structures
    // begin with the same layout. The name is set separately.
    std::memcpy(&shortForm, &r, offsetof(VeltoTargetProperty, name));
    std::strcpy(shortForm.name, "ABCDEFGHIJKLMNOP");  // 16 characters fill the field
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &shortForm), VELTO_RET_OK);
    for (int t = 12; t <= 17; ++t) ASSERT_EQ(VeltoSDK_SetTargetData(no, t, Spectrum(5).data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), VELTO_RET_OK);
    // Group 51 would be refused in the full form; here it never travels, and five zeros are stored
    // instead.
    EXPECT_EQ(MapValue("STV_2_GroupNo7"), "0@0@0@0@0");
    // Warning 0x10 is stored as 8 and translated back when the target is loaded, as the check on
    // back.warning shows.
    EXPECT_EQ(MapValue("STV_2_DataInfo7"), "8");
    EXPECT_EQ(MapValue("STV_2_DataName7"), "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 7), VELTO_RET_OK);
    VeltoTargetProperty back{};
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.warning, 0x10);
    EXPECT_EQ(std::string(back.name), "ABCDEFGHIJKLMNOP");
}

TEST_F(WexoTargetsOffline, ResavedLoadedTargetKeepsNeitherGroupsNorIdentifier) {
    NewTarget(Record());
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), VELTO_RET_OK);
    // Clearing before the load means that the second save works from the map contents alone and
    // not from the record just entered.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 7), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 8), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_2_GroupNo8"), "0@0@0@0@0");
    // The full record hands out the groups and the identifier after a load, but a save of that
    // loaded target does not pass them on: the groups become zeros and the identifier these fixed
    // values.
    EXPECT_EQ(MapValue("STV_2_Uuid8"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
    EXPECT_EQ(MapValue("STV_100_Ref38-5"), MapValue("STV_100_Ref37-5"));
}

TEST_F(WexoTargetsOffline, SaveWithMissingSpectraWritesNothing) {
    NewTarget(Record(5));  // light types 0 and 2, data only for light type 2
    const std::string before = Snapshot();
    // Types 0 to 5 are selected by the mask but were never filled, so the save stops before
    // anything is written.
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 7), VELTO_RET_NO_DATA);
    EXPECT_EQ(Snapshot(), before);
    // Data types outside the record's sets are refused.
    VeltoTargetPropertyAll r = Record();
    // The value 62 is 63 without bit 0, so angle 0 is no longer selected, and type 12 (light type
    // 2, angle 0) is refused while type 13 stays open.
    r.meas_angle = 62;
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 12, Spectrum(1).data()), VELTO_RET_BAD_PARAM);
    // A spectrum of zeros throughout is refused even though its type is selected.
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 13, std::vector<double>(39, 0.0).data()), VELTO_RET_BAD_PARAM);
    std::vector<double> high = Spectrum(1);
    high[30] = 1000.5;
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 13, high.data()), VELTO_RET_BAD_PARAM);
    // The value at index 30 is made valid again, so the large one at index 38 is the only unusual
    // value left.
    high[30] = 1;
    high[38] = 5000;  // beyond the 31 values sent: kept unchecked
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 13, high.data()), VELTO_RET_OK);
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 13, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[38], 5000.0);
    // Type 12 was filled by NewTarget, but the new record leaves out its angle, so it reads as
    // having no data.
    EXPECT_EQ(VeltoSDK_GetTargetData(no, 12, out.data()), VELTO_RET_NO_DATA);  // hidden by the angle set
}

TEST_F(WexoTargetsOffline, MapTextsTheSimulatedInstrumentRefuses) {
    NewTarget(Record());
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), VELTO_RET_OK);
    SetMapValue("STV_2_Month7", "13");
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 7), VELTO_RET_BAD_PARAM);
    // The month is repaired first, so the second refusal comes from the spectrum text with two
    // values.
    SetMapValue("STV_2_Month7", "12");
    SetMapValue("STV_100_Ref27-5", "1@2");
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 7), VELTO_RET_BAD_PARAM);
    // A changed limit makes the listing fail as a whole; it does not shorten the range.
    SetMapValue("STV_1_SavedCountLimit", "199");
    VeltoTargetList list{};
    EXPECT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_BAD_PARAM);
}

}  // namespace
