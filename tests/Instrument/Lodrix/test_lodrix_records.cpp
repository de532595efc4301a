// LodrixDevice and LodrixDevice2 records on a simulated instrument: the
// target header with its data and warning level, the identifier a save
// sends, the refusals of the header and data setters, the colour and
// spectral transfers and their key forms, the parametric factors and the
// sample-cache routines shared by the families without gloss.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// What CodeOf gives when the call throws nothing.
constexpr int kOk = 0;

// Each test body runs for both device classes on a simulated instrument whose stored records are
// the strings in OfflineMap. The base class depends on the template parameter, so inherited
// members need this->.
template <class Device> class LodrixRecords : public velto::test::OfflineDeviceTest<Device> {
protected:
    // Lets a shared body expect a different result where the versions differ, as for UV setting 3.
    static constexpr bool kVersion2 = std::is_same_v<Device, LodrixDevice2>;

    // A header that the setters accept as it is. Mode and component decide which data types the
    // save needs: mode 1 with component 2 takes types 1 and 2, mode 1 with component 1 takes type
    // 2 alone, and mode 3 with component 0 takes types 3 and 4.
    static VeltoTargetPropertyAll Target(int mode = 1, int scie = 2) {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = mode;
        p.meas_scie = scie;
        p.warning_level = 55;
        // Sixteen different bytes, 48 to 63 in the decimal form of the stored string, so a shifted
        // or shortened identifier is noticed.
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(0x30 + i);
        std::strcpy(p.name, "Blue");
        return p;
    }
    static VeltoTargetProperty Short(int mode = 1, int scie = 2) {
        VeltoTargetProperty p{};
        const auto all = Target(mode, scie);
        // Relies on both structs having the same layout up to name. The name is copied separately
        // as text.
        std::memcpy(&p, &all, offsetof(VeltoTargetProperty, name));
        std::strcpy(p.name, all.name);
        return p;
    }
    // Looks the key up with find, because operator[] would create the missing entry and upset
    // later checks for absent keys. The marker text tells a missing key from an empty value.
    std::string Value(const std::string& key) {
        const auto it = this->dev.OfflineMap.find(key);
        return it == this->dev.OfflineMap.end() ? "<absent>" : it->second;
    }
    // For checks that nothing of a record was written, whatever target number or type ends the
    // key.
    bool HasKeyStarting(const std::string& prefix) {
        for (const auto& [key, value] : this->dev.OfflineMap)
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<double> data = std::vector<double>(39, 20.0);
};

using LodrixDevices = ::testing::Types<LodrixDevice, LodrixDevice2>;
TYPED_TEST_SUITE(LodrixRecords, LodrixDevices);

// Two targets are saved through the two forms of the header setter and then read back from the
// store, followed by the refusals for missing, out-of-range and protected targets.
TYPED_TEST(LodrixRecords, HeaderRoundTripWithDataLevelAndIdentifier) {
    auto& dev = this->dev;
    // SetTargetProperty: the placeholder identifier.
    const auto shortForm = this->Short();
    dev.SetTargetProperty(&shortForm);
    dev.SetTargetData(1, this->data.data());
    dev.SetTargetData(2, this->data.data());
    dev.SaveTargetHeader(5);
    // The bytes spell "uuid" followed by twelve spaces; the short form has no identifier of its
    // own to send.
    EXPECT_EQ(this->Value("STV_2_Uuid5"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
    EXPECT_EQ(this->Value("STV_8_WarningLevel5"), "55");
    // The stored mode is a code: measurement mode 1 is kept as 0, and mode 3, used for target 6,
    // as 1.
    EXPECT_EQ(this->Value("STV_2_MeasCondMode5"), "0");
    // The key is the field Ref1 followed by target number 5, not a fifteenth reference.
    EXPECT_EQ(this->Value("STV_100_Ref15").substr(0, 3), "20@");

    // SetTargetPropertyAll: the caller's identifier.
    const auto all = this->Target(3, 0);
    dev.SetTargetPropertyAll(&all);
    // Mode 3 reads its pair from types 3 and 4, so data under types 1 and 2 would not serve this
    // save.
    dev.SetTargetData(3, this->data.data());
    dev.SetTargetData(4, this->data.data());
    dev.SaveTargetHeader(6);
    EXPECT_EQ(this->Value("STV_2_Uuid6"), "48@49@50@51@52@53@54@55@56@57@58@59@60@61@62@63");
    EXPECT_EQ(this->Value("STV_2_MeasCondMode6"), "1");

    // Empties the cache, so that what is read back below can only come from the stored record.
    dev.ClearTargetInfo();
    dev.LoadTargetHeader(6);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.meas_mode, 3);
    EXPECT_EQ(back.warning_level, 55);
    EXPECT_EQ(std::memcmp(back.uuid, all.uuid, 16), 0);
    std::vector<double> out(39, -1.0);
    dev.GetTargetData(3, out.data());
    EXPECT_EQ(out, this->data);
    dev.LoadTargetHeader(5);
    dev.GetTargetData(2, out.data());
    EXPECT_EQ(out, this->data);

    // A target never saved: no data, the cache keeps its target.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(8); }), VELTO_ERROR_NO_DATA);
    dev.GetTargetPropertyAll(&back);
    // Mode 1 belongs to target 5, the last one loaded; the failed load of target 8 left it in
    // place.
    EXPECT_EQ(back.meas_mode, 1);

    // Target numbers are checked on their full value (65537 is not target 1).
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(65537); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(65537); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Cut to 16 bits, 65537 would have written target 1.
    EXPECT_EQ(this->Value("STV_2_Year1"), "<absent>");

    // A protected stored target is not overwritten.
    this->Key("DAT_2_DataProtect") = "1";
    // Protection counts only for a target that already exists: 5 is refused, while 9, never saved
    // before, goes through under the same setting.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(5); }), VELTO_ERROR_DATA_PROTECTED);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(9); }), kOk);
}

TYPED_TEST(LodrixRecords, SettersRefuseWhatTheSaveCommandsRefuse) {
    auto& dev = this->dev;
    // Every case edits a fresh, acceptable header, so the code it returns is due to that one edit.
    const auto refusedAll = [&](std::function<void(VeltoTargetPropertyAll&)> edit) {
        auto p = this->Target();
        edit(p);
        return CodeOf([&] { dev.SetTargetPropertyAll(&p); });
    };
    struct Case {
        const char* what;
        std::function<void(VeltoTargetPropertyAll&)> edit;
        int code;
    };
    // The limits are tested on both sides: names of 30 and 31 characters, levels 100 and 101.
    // Level 65636 is 65536 + 100 and would pass as 100 if cut to 16 bits. Mode 3 takes spectra,
    // also in float form (attribute 4), but no colour data.
    const Case cases[] = {
        {"30-character name", [](auto& p) { std::memset(p.name, 'a', 30); }, kOk},
        {"31-character name", [](auto& p) { std::memset(p.name, 'a', 31); }, VELTO_ERROR_INVALID_ARGUMENT},
        {"mode 3 colour", [](auto& p) { p.meas_mode = 3, p.meas_scie = 0, p.data_attr = 1; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"mode 3 float spectra", [](auto& p) { p.meas_mode = 3, p.meas_scie = 0, p.data_attr = 4; }, kOk},
        {"mode 0", [](auto& p) { p.meas_mode = 0; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"level 100", [](auto& p) { p.warning_level = 100; }, kOk},
        {"level 101", [](auto& p) { p.warning_level = 101; }, VELTO_ERROR_INVALID_ARGUMENT},
        {"level -1", [](auto& p) { p.warning_level = -1; }, VELTO_ERROR_INVALID_ARGUMENT},
        {"level 65636", [](auto& p) { p.warning_level = 65636; }, VELTO_ERROR_INVALID_ARGUMENT},
        {"warning bit 6", [](auto& p) { p.warning = 64; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"meas_uv 3", [](auto& p) { p.meas_uv = 3; }, TestFixture::kVersion2 ? kOk : VELTO_ERROR_UNSUPPORTED_VALUE},
        {"meas_uv 2", [](auto& p) { p.meas_uv = 2; }, VELTO_ERROR_UNSUPPORTED_VALUE},
    };
    for (const Case& c : cases) EXPECT_EQ(refusedAll(c.edit), c.code) << c.what;
    auto longName = this->Short();
    std::memset(longName.name, 'a', 31);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetProperty(&longName); }), VELTO_ERROR_INVALID_ARGUMENT);

    // Data: the type before the pointer, the values as the save sends them.
    const auto header = this->Target(1, 2);
    dev.SetTargetPropertyAll(&header);
    std::vector<double> bad(39, 10.0);
    // A single value out of range among 39 is enough to refuse the whole spectrum.
    bad[4] = 300.5;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(1, bad.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    // With a null pointer as well, the code is the one for the type, so the type is checked before
    // the data is touched.
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(5, nullptr); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(0, nullptr); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    std::vector<double> out(39);
    // The refused spectrum left nothing in the cache.
    EXPECT_EQ(CodeOf([&] { dev.GetTargetData(1, out.data()); }), VELTO_ERROR_NO_DATA);

    // Colour data: illuminant 0 only in the second condition, colour space
    // 0, 2, 4 only; the "32" form is read back only in that form.
    VeltoColorCond cond{0, 0, 4};
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &cond, this->data.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 1, &cond, this->data.data()); }), kOk);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    // The colour setter also sets the header's data attribute: colour space 4 gives 3.
    EXPECT_EQ(back.data_attr, 3);
    VeltoColorCond one{0, 1, 1};
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &one, this->data.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    dev.GetTargetPropertyAll(&back);
    // The refused colour space 1 did not change the attribute, so a setter has to check before it
    // stores.
    EXPECT_EQ(back.data_attr, 3);
    const std::vector<float> floats(39, 5.0f);
    VeltoColorCond four{1, 2, 4};
    dev.SetTargetDataColor32(2, 0, &four, floats.data());
    dev.GetTargetPropertyAll(&back);
    // The float form adds 4 to the plain attribute: 3 for colour space 4 becomes 7.
    EXPECT_EQ(back.data_attr, 7);
    VeltoColorCond got{};
    // Type 2 was set in float form only, so the double read finds nothing. Type 3 below is refused
    // as a type instead of being reported as empty.
    EXPECT_EQ(CodeOf([&] { dev.GetTargetDataColor(2, 0, &got, out.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.GetTargetDataColor(3, 0, &got, out.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    std::vector<float> out32(39);
    dev.GetTargetDataColor32(2, 0, &got, out32.data());
    EXPECT_EQ(got.illl, 2);
}

// Mode 1 with component 2 needs types 1 and 2, and only type 1 is set. The save has to check all
// its data before the first write, or a failure would leave half a target in the store.
TYPED_TEST(LodrixRecords, MissingSpectrumFailsTheHeaderSaveBeforeAnyKey) {
    auto& dev = this->dev;
    const auto p = this->Target(1, 2);
    dev.SetTargetPropertyAll(&p);
    dev.SetTargetData(1, this->data.data());
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_FALSE(this->HasKeyStarting("STV_2_"));
    EXPECT_FALSE(this->HasKeyStarting("STV_100_"));
}

TYPED_TEST(LodrixRecords, ColourTargetsUseTheTargetDataTypeKeys) {
    auto& dev = this->dev;
    // SCE only: one record, DataType 1, key target, type, "-".
    const auto sce = this->Target(1, 1);
    dev.SetTargetPropertyAll(&sce);
    std::vector<double> values(39, 0.0);
    values[0] = 50.0, values[1] = -20.0, values[2] = 7.5;
    // Observer 1, illuminant 14, colour space 2. As a first condition the illuminant is stored one
    // lower, as 13; the second condition's 0 is stored as 0.
    VeltoColorCond first{1, 14, 2};
    VeltoColorCond second{0, 0, 2};
    dev.SetTargetDataColor(2, 0, &first, values.data());
    dev.SetTargetDataColor(2, 1, &second, values.data());
    dev.SaveTargetHeader(5);
    // The key is made of the field DispCondObs1, target 5 and data type 1. Type 2 of the setter is
    // DataType 1 in the store.
    EXPECT_EQ(this->Value("STV_4_DispCondObs151-"), "1");
    EXPECT_EQ(this->Value("STV_4_DispCondIll151-"), "13");
    EXPECT_EQ(this->Value("STV_4_DispCondIll251-"), "0");
    // Only the three colour values are stored, not the whole array of 39.
    EXPECT_EQ(this->Value("STV_4_InputData151-"), "50@-20@7.5");
    EXPECT_FALSE(this->HasKeyStarting("STV_4_DispCondObs150-"));
    VeltoTargetList list{};
    dev.GetSavedTargetList(&list);
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 5);

    dev.ClearTargetInfo();
    dev.LoadTargetHeader(5);
    VeltoColorCond got{};
    std::vector<double> out(39, -1.0);
    dev.GetTargetDataColor(2, 0, &got, out.data());
    EXPECT_EQ(got.obs, 1);
    EXPECT_EQ(got.illl, 14);
    EXPECT_EQ(got.colorSpace, 2);
    EXPECT_EQ(out[2], 7.5);
    // The read overwrites the -1 behind the three colour values with 0, so callers get no
    // leftovers from their own buffer.
    EXPECT_EQ(out[3], 0.0);
    std::vector<float> out32(39);
    // After a load the float form can be read as well as the double one, unlike after a setter,
    // which fills only its own form.
    dev.GetTargetDataColor32(2, 1, &got, out32.data());
    EXPECT_EQ(out32[1], -20.0f);
    EXPECT_EQ(CodeOf([&] { dev.GetTargetDataColor(1, 0, &got, out.data()); }), VELTO_ERROR_NO_DATA);

    // Both components: two records, type 0 first; a stored code the table
    // lacks is refused on load.
    const auto both = this->Target(1, 2);
    dev.SetTargetPropertyAll(&both);
    dev.SetTargetDataColor(1, 0, &first, values.data());
    dev.SetTargetDataColor(1, 1, &second, values.data());
    dev.SetTargetDataColor(2, 0, &first, values.data());
    dev.SetTargetDataColor(2, 1, &second, values.data());
    dev.SaveTargetHeader(7);
    EXPECT_EQ(this->Value("STV_4_DispCondObs170-"), "1");
    EXPECT_EQ(this->Value("STV_4_DispCondObs171-"), "1");
    // This version's first illuminant ends at 14, stored as 13, so a stored 14 has no value.
    this->Key("STV_4_DispCondIll170-") = "14";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(7); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TYPED_TEST(LodrixRecords, ParametricFactorsUnderTheTargetTypeKeys) {
    auto& dev = this->dev;
    dev.LoadDefaultParametricEx();
    VeltoParametric f{};
    dev.GetParametric(0, 0, &f);
    EXPECT_EQ(f.factor[0], 1.0);
    EXPECT_EQ(f.factor[1], 1.0);
    dev.GetParametric(1, 1, &f);
    EXPECT_EQ(f.factor[2], 1.0);

    // The defaults loaded above do not matter to the target's factors until they are set or
    // cleared.
    dev.ClearTargetInfo();  // the target's factors start as the defaults
    const VeltoParametric cmc{{1.5, 2.5, 0.0}};
    dev.SetParametricForTarget(0, 0, &cmc);
    dev.SaveTargetParametricEx(5);
    // Item 0 stores two factors; the third one of the struct is not written.
    EXPECT_EQ(this->Value("STV_101_ParametricCMC50-"), "1.5@2.5");
    dev.LoadTargetParametricEx(5);
    dev.GetParametricForTarget(0, 0, &f);
    EXPECT_EQ(f.factor[1], 2.5);

    // DE00 10.0 in type 1: neither type written.
    dev.NerroCache.Parametric[1][2] = ParametricRecord{1, 1, {1.0, 1.0, 10.0}};
    // With the key of the earlier save gone, its absence after the failure shows that type 0,
    // still valid, was not written ahead of the bad type 1.
    this->dev.OfflineMap.erase("STV_101_ParametricCMC50-");
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(5); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(this->HasKeyStarting("STV_101_ParametricCMC50-"));

    // Empty defaults save nothing; only item 0 of type 0 is refused.
    dev.NerroCache.DefaultParametric.clear();
    const std::string before = this->Value("LMT_101_ParametricCMC0");
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultParametricEx(); }), kOk);
    // One item of one type is an incomplete set, unlike no defaults at all, and the stored default
    // has to survive the refusal.
    dev.NerroCache.DefaultParametric[0][0] = ParametricRecord{1, 1, {2.0, 2.0, 0.0}};
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultParametricEx(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(this->Value("LMT_101_ParametricCMC0"), before);
}

// A save fills the command from the record's pair of data types, a load does the reverse. Both
// take the pair from mode and component, as the targets do.
TYPED_TEST(LodrixRecords, SampleCacheRoutinesOverCountAndHighestSample) {
    auto& dev = this->dev;
    VeltoSamplePropertyAll r{};
    r.meas_mode = 1;
    r.meas_scie = 2;
    Lodrix_1_VALS_100 command;
    // No sample data is cached yet, so the pair for mode 1, types 1 and 2, is missing.
    EXPECT_EQ(CodeOf([&] { LodrixSampleCacheToVALS100(dev, command, 1, r); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    dev.SampleData[1] = std::vector<double>(39, 1.0);
    dev.SampleData[2] = std::vector<double>(39, 2.0);
    LodrixSampleCacheToVALS100(dev, command, 5100, r);
    // 5100 is the highest sample number this routine takes; the Dorvo routine already refuses 1701
    // with the same data.
    EXPECT_EQ(command.SampleNo->value, 5100);
    EXPECT_EQ(command.Ref2->values[38], 2.0f);
    EXPECT_EQ(CodeOf([&] { LodrixSampleCacheToVALS100(dev, command, 5101, r); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { DorvoSampleCacheToVALS100(dev, command, 1701, r); }), VELTO_ERROR_INVALID_ARGUMENT);
    // A float-held record reads the float store.
    r.data_attr = 4;
    // The double values of types 1 and 2 are still there, but attribute 4 sends the routine to the
    // float store, which has none.
    EXPECT_EQ(CodeOf([&] { LodrixSampleCacheToVALS100(dev, command, 1, r); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Loading fills the record's pair and clears types 1 to 6.
    Lodrix_1_VALG_100 reply;
    reply.Ref1->values.assign(39, 3.0f);
    reply.Ref2->values.assign(39, 4.0f);
    // A leftover of a type outside the record's pair, which the load has to clear.
    dev.SampleData[5] = std::vector<double>(39, 9.0);
    // Mode 3 moves the pair to types 3 and 4, so Ref1 lands in type 3 and Ref2 in type 4.
    r.meas_mode = 3;
    VALG100ToSampleCache(dev, reply, 8, r);
    EXPECT_EQ(dev.SampleData[1][0], 0.0);
    EXPECT_EQ(dev.SampleData[5][0], 0.0);
    EXPECT_EQ(dev.SampleData[3][0], 3.0);
    // The attribute is still 4, yet type 3 was readable as double and type 4 is as float: the load
    // fills both stores.
    EXPECT_EQ(dev.SampleData32[4][38], 4.0f);
}

}  // namespace
