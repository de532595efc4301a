// NerroDevice2 target headers on a simulated instrument: the header and
// warning level over the protocol-2 classes (meas_uv 3 as UV code 2), the
// identifier a save sends, a target never saved, and the map text the
// header responder refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Sensor/Nerro/Nerro3Commands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Fixture for target records: Target builds a valid record, CacheTarget puts it into the device
// with its data, and Value looks at what a save wrote to the map.
class NerroDevice2Records : public velto::test::OfflineDeviceTest<NerroDevice2> {
protected:
    // A record that passes the header checks, for tests to change one field at a time. The
    // identifier bytes run from 0x30 to 0x3F, which the map holds as the decimal numbers 48 to 63
    // joined by "@".
    static VeltoTargetPropertyAll Target(int uv) {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_scie = 2;
        p.meas_uv = uv;
        p.warning_level = 55;
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(0x30 + i);
        std::strcpy(p.name, "Blue");
        return p;
    }
    // Caches the target and the gloss and spectra its conditions need.
    void CacheTarget(const VeltoTargetPropertyAll& p) {
        // The properties go in first, then the gloss (type 0) and the two spectra (types 1 and 2),
        // as a save needs both parts.
        dev.SetTargetPropertyAll(&p);
        const std::vector<double> v(39, 20.0);
        for (int type : {0, 1, 2}) dev.SetTargetData(type, v.data());
    }
    // Looks the key up without creating it, unlike operator[], so a check can't change the map. An
    // absent key gives a text that no expected value equals.
    std::string Value(const std::string& key) {
        const auto it = dev.OfflineMap.find(key);
        return it == dev.OfflineMap.end() ? "<absent>" : it->second;
    }
};

TEST_F(NerroDevice2Records, HeaderRoundTripCarriesLevelAndTheThirdUvCode) {
    CacheTarget(Target(3));
    // The target number is the suffix of the keys, and meas_uv 3 is stored as code 2.
    dev.SaveTargetHeader(7);
    EXPECT_EQ(Value("STV_8_WarningLevel7"), "55");
    EXPECT_EQ(Value("STV_2_MeasCondUV7"), "2");
    EXPECT_EQ(Value("STV_2_Uuid7"), "48@49@50@51@52@53@54@55@56@57@58@59@60@61@62@63");

    // The cache is emptied first, so the values read back must come from the map.
    dev.ClearTargetInfo();
    dev.LoadTargetHeader(7);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.meas_uv, 3);
    EXPECT_EQ(back.warning_level, 55);
    EXPECT_STREQ(back.name, "Blue");

    // A target never saved: no data, the cache keeps target 7.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(8); }), VELTO_ERROR_NO_DATA);
    // Still "Blue": the failed load of target 8 replaced nothing in the cache.
    dev.GetTargetPropertyAll(&back);
    EXPECT_STREQ(back.name, "Blue");

    // meas_uv 2 has no record code; a reply code 3 none either.
    const auto two = Target(2);
    // The two directions fail differently: a caller's meas_uv without a code is unsupported, a
    // code without a meas_uv is unexpected.
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&two); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    VeltoTargetPropertyAll r{};
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetMeasCondUVToSdk(3, &r); }), VELTO_ERROR_UNEXPECTED_VALUE);
    VeltoSamplePropertyAll s{};
    dev.ConvertSampleMeasCondUVToSdk(2, &s);
    EXPECT_EQ(s.meas_uv, 3);
}

TEST_F(NerroDevice2Records, ShortHeaderSendsThePlaceholderIdentifier) {
    // The full record with its own identifier is cached first, so the save below would show it if
    // the short form failed to replace it.
    auto all = Target(1);
    CacheTarget(all);
    VeltoTargetProperty shortForm{};
    // Copies the leading part that the two structs share, up to and including data_attr. This
    // works only while both lay out their members the same way up to there.
    std::memcpy(&shortForm, &all, offsetof(VeltoTargetProperty, data_attr) + sizeof(int32_t));
    std::strcpy(shortForm.name, "Short");
    dev.SetTargetProperty(&shortForm);
    dev.SaveTargetHeader(9);
    // Sixteen numbers again, but not the cached record's 49 and onward: the short form carries no
    // identifier of its own.
    EXPECT_EQ(Value("STV_2_Uuid9"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
}

TEST_F(NerroDevice2Records, HeaderChecksRunBeforeTheFirstCommand) {
    // Each row breaks one field. 2256 is 2000 + 256 and 257 is 256 + 1, so if either were cut to a
    // byte it would pass as year 2000 or month 1; the checks must run on the full numbers.
    const struct {
        const char* what;
        void (*change)(VeltoTargetPropertyAll&);
        int code;
    } rows[] = {
        {"year 1999", [](VeltoTargetPropertyAll& q) { q.date[0] = 1999; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"year 2256", [](VeltoTargetPropertyAll& q) { q.date[0] = 2256; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"month 257", [](VeltoTargetPropertyAll& q) { q.date[1] = 257; }, VELTO_ERROR_INVALID_ARGUMENT},
        {"group 51", [](VeltoTargetPropertyAll& q) { q.group_list[0] = 51; }, VELTO_ERROR_INVALID_ARGUMENT},
        {"diagnosis 64", [](VeltoTargetPropertyAll& q) { q.diagnosis = 64; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"uv 7", [](VeltoTargetPropertyAll& q) { q.meas_uv = 7; }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"level 101", [](VeltoTargetPropertyAll& q) { q.warning_level = 101; }, VELTO_ERROR_INVALID_ARGUMENT},
        {"mode 3, attr 1", [](VeltoTargetPropertyAll& q) { q.meas_mode = 3, q.meas_scie = 0, q.data_attr = 1; },
         VELTO_ERROR_UNSUPPORTED_VALUE},
    };
    // A fresh record for each row keeps an earlier change from causing the refusal.
    for (const auto& row : rows) {
        auto q = Target(0);
        row.change(q);
        EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&q); }), row.code) << row.what;
    }
    // Target 1001 is refused with the map unchanged.
    CacheTarget(Target(0));
    // 1001 is one past the last target. The cached record is valid, so the number alone is at
    // fault, and the equal maps show nothing was written before the check.
    const auto before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(1001); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);
}

TEST_F(NerroDevice2Records, HeaderMapTextIsReadStrictly) {
    CacheTarget(Target(0));
    // Saving first creates all the keys of target 12, so each row below damages one field of an
    // otherwise good record.
    dev.SaveTargetHeader(12);
    // Refused texts stand beside accepted ones: four group numbers are too few while five ending
    // in 50 pass, UV code 3 fails while 2 passes, and 256 is one more than a byte can hold.
    const struct {
        const char* key;
        const char* value;
        int code;
    } rows[] = {
        {"STV_2_GroupNo12", "1@2@3@4", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_2_GroupNo12", "0@0@0@0@50", 0},
        {"STV_2_MeasCondUV12", "3", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_2_MeasCondUV12", "2", 0},
        {"STV_2_Hour12", "256", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_2_Hour12", "x", VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& row : rows) {
        // The old text is put back after each load, so a row never sees the damage of the one
        // before.
        const std::string old = Value(row.key);
        dev.OfflineMap[row.key] = row.value;
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(12); }), row.code) << row.key << "=" << row.value;
        dev.OfflineMap[row.key] = old;
    }
}

// The fillers take the bounds of the class they fill: 1000 targets on the
// protocol-2 classes, 1100 on the protocol-3 ones.
TEST_F(NerroDevice2Records, FillersTakeTheBoundsOfTheClassTheyFill) {
    const auto target = Target(0);
    // The same record goes into both classes, at the last valid number and one past it, so the
    // class is all that moves the bound.
    const struct {
        const char* what;
        std::function<void()> fill;
        int code;
    } rows[] = {
        {"V2 target 1000", [&] { Nerro_2_STVS_2 c; dev.NerroTargetPropertyAllToSTVS2(c, 1000, target, true); }, 0},
        {"V2 target 1001", [&] { Nerro_2_STVS_2 c; dev.NerroTargetPropertyAllToSTVS2(c, 1001, target, true); },
         VELTO_ERROR_INVALID_ARGUMENT},
        {"V3 target 1100", [&] { Nerro_3_STVS_2 c; dev.NerroTargetPropertyAllToSTVS2(c, 1100, target, true); }, 0},
        {"V3 target 1101", [&] { Nerro_3_STVS_2 c; dev.NerroTargetPropertyAllToSTVS2(c, 1101, target, true); },
         VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& row : rows) EXPECT_EQ(CodeOf(row.fill), row.code) << row.what;

    VeltoSamplePropertyAll sample{};
    const int date[6] = {2031, 2, 3, 4, 5, 6};
    std::memcpy(sample.date, date, sizeof date);
    sample.meas_scie = 2;
    // Link 1100 is in range for the protocol-3 class but past the 1000 of the protocol-2 class, so
    // the same sample fills v3 and is refused for v2.
    sample.relation_target = 1100;
    Nerro_3_VALS_10 v3;
    dev.NerroSamplePropertyAllToVALS10(v3, 5100, sample, false);
    EXPECT_EQ(v3.LinkTargetNo->value, 1100);
    Nerro_2_VALS_10 v2;
    EXPECT_EQ(CodeOf([&] { dev.NerroSamplePropertyAllToVALS10(v2, 5100, sample, false); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    // 65537 is 65536 + 1, so its low 16 bits are 1, a valid target. A range check after narrowing
    // would accept it.
    sample.relation_target = 65537;  // never its low 16 bits
    EXPECT_EQ(CodeOf([&] { dev.NerroSamplePropertyAllToVALS10(v3, 1, sample, false); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
