// BraskDevice target records and samples on its simulated instrument: what a
// save leaves in the map and a load reads back, the refusals and their
// codes (-9992 and -9953, both 25 at the interface, told apart), checks
// before the first command, the data protection, the saved count, and the
// shared bodies of the other families left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "support/ExceptionCode.h"

namespace brask_records_offline {

using velto::test::CodeOf;

constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;           // -9992
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;  // -9953
constexpr int kNoData = VELTO_ERROR_NO_DATA;                 // -9991

// Lists are kept in the map as one text with "@" between the values, so {"1", "2", "3"} becomes
// "1@2@3".
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "@") + p;
    return out;
}
// The number of values is the number of separators plus one; an empty text therefore counts as 1,
// not 0.
std::size_t Count(const std::string& list) { return static_cast<std::size_t>(std::count(list.begin(), list.end(), '@')) + 1; }

class OfflineBraskRecords : public velto::test::OfflineDeviceTest<BraskDevice> {
protected:
    // A target that passes the checks, from which tests change one field at a time. mode and scie
    // decide which spectrum types it needs: mode 1 with geometry 0 is saved with type 1 alone,
    // with geometry 2 it needs types 1 and 2.
    static VeltoTargetProperty Plain(int mode, int scie, int attr = 0) {
        VeltoTargetProperty t{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(t.date, date, sizeof date);
        t.group_list[0] = 3;
        t.meas_mode = mode;
        t.meas_scie = scie;
        t.data_attr = attr;
        t.warning_level = 7;
        std::strcpy(t.name, "Target");
        return t;
    }
    static VeltoTargetPropertyAll Whole(int mode, int scie, int attr = 0) {
        VeltoTargetPropertyAll t = NerroDevice::LongTargetForm(Plain(mode, scie, attr));
        t.traceability_attr = 1;
        t.traceability_cal = 1;
        t.traceability_cal_table = 1;
        t.traceability_gcal_table = 4;  // the instrument keeps none: -1 goes out
        // 1000 is the highest table number accepted; 1001 is refused further down.
        t.traceability_diag_table = 1000;
        for (int i = 0; i < 16; ++i) t.uuid[i] = static_cast<std::uint8_t>(i + 1);
        return t;
    }
    static VeltoSampleProperty PlainSample() {
        VeltoSampleProperty r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = 1;
        r.meas_scie = 0;
        // 1100 is the last target number a sample may refer to; 1101 is refused below.
        r.relation_target = 1100;
        std::strcpy(r.name, "Sample");
        return r;
    }
    static VeltoSamplePropertyAll WholeSample(int step) {
        VeltoSamplePropertyAll r{};
        const VeltoSampleProperty p = PlainSample();
        std::memcpy(r.date, p.date, sizeof r.date);
        r.meas_mode = 1;
        r.meas_scie = 0;
        r.relation_target = 1100;
        r.traceability_attr = 1;
        r.traceability_cal = 1;
        r.traceability_diag_table = 12;
        r.step_num = step;
        std::strcpy(r.job_name, "J1");
        // The identifier runs from 100 to 115, apart from the 1 to 16 of the targets.
        for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<std::uint8_t>(i + 100);
        std::strcpy(r.name, "Sample");
        return r;
    }
    // The whole map is copied before the call and compared after it, so any key added, changed or
    // removed by a refused call shows. The comparison does not abort, and the code is returned for
    // the caller to judge.
    int CodeKeepingMap(const std::function<void()>& f) {
        const auto before = dev.OfflineMap;
        const int code = CodeOf(f);
        EXPECT_EQ(dev.OfflineMap, before) << "the map changed";
        return code;
    }
    bool HasKeyOf(const std::string& prefix, const std::string& end) const {
        // rfind with position 0 matches at the start alone. The size is compared before the
        // subtraction, which would wrap around for a key shorter than end.
        return std::any_of(dev.OfflineMap.begin(), dev.OfflineMap.end(), [&](const auto& kv) {
            return kv.first.rfind(prefix, 0) == 0 && kv.first.size() >= end.size() &&
                   kv.first.compare(kv.first.size() - end.size(), end.size(), end) == 0;
        });
    }
    // The order matters: the property fixes mode and geometry, against which the spectrum types
    // are checked, and the save takes what the setters left in the cache.
    void SavePlainSpectralTarget(int n) {
        auto t = Plain(1, 2);
        dev.SetTargetProperty(&t);
        dev.SetTargetData(1, spectrum.data());
        dev.SetTargetData(2, spectrum.data());
        dev.SaveTargetHeader(n);
    }
    // Callers pass 39 values, but a Brask stores the first 31 of them.
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
    std::vector<double> colour = std::vector<double>(39, 5.0);
};

// ------------------------------------------------------------------ targets
TEST_F(OfflineBraskRecords, PlainHeaderRoundTrips) {
    dev.ClearTargetInfo();
    SavePlainSpectralTarget(12);
    EXPECT_EQ(Key("STV_2_InputAttr12"), "0");
    EXPECT_EQ(Key("STV_80_InputAttr12"), "0");
    EXPECT_EQ(Key("STV_2_Uuid12"), Joined({"117", "117", "105", "100", "32", "32", "32", "32", "32", "32", "32", "32",
                                           "32", "32", "32", "32"}))
        << "\"uuid\" and 12 spaces";
    // The key ends in the spectrum type followed by the target number, so Ref112 is type 1 of
    // target 12.
    EXPECT_EQ(Count(Key("STV_100_Ref112")), 31u);
    EXPECT_EQ(Key("STV_8_WarningLevel12"), "7");
    EXPECT_FALSE(Has("STV_2_MeasCondUV12")) << "a Brask header has no UV setting";
    EXPECT_FALSE(Has("STV_80_TraceabilityAttr12"));

    // The cache is emptied so that the values checked below must come from the map and not from
    // the setters.
    dev.ClearTargetInfo();
    dev.LoadTargetHeader(12);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_STREQ(back.name, "Target");
    EXPECT_EQ(back.date[0], 2030);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.warning_level, 7);
    // Conditions that the Brask header does not hold come back as -1, except the direction, which
    // reads 0.
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_angle, -1);
    EXPECT_EQ(back.meas_ldirection, 0);
    EXPECT_EQ(back.meas_uv, -1);
    std::vector<double> out(39, -1.0);
    dev.GetTargetData(2, out.data());
    // Index 30 is the last stored value. Index 31 reads 0.0 and not the -1.0 put there before, so
    // the getter writes the tail too.
    EXPECT_EQ(out[30], 12.5);
    EXPECT_EQ(out[31], 0.0);
    // Types 3 and 4 were never set, yet loading creates entries for them, filled with zero at the
    // start.
    for (int type : {3, 4}) {
        ASSERT_EQ(dev.NerroCache.SpectralData.count(type), 1u) << type;
        EXPECT_EQ(dev.NerroCache.SpectralData[type].values[0], 0.0);
    }
}

TEST_F(OfflineBraskRecords, HeaderWithIdentifierKeepsItsDiagnosisTable) {
    auto t = Whole(1, 0);
    dev.SetTargetPropertyAll(&t);
    dev.SetTargetData(1, spectrum.data());
    dev.SaveTargetHeader(12);
    // The 4 given by the caller is replaced by -1 on the way out, and the load below returns the
    // -1.
    EXPECT_EQ(Key("STV_80_TraceabilityGcalTable12"), "-1");
    EXPECT_EQ(Key("STV_80_TraceabilityUvcalTable12"), "0");
    EXPECT_EQ(Key("STV_80_TraceabilityDiagTable12"), "1000");
    EXPECT_EQ(Key("STV_80_Uuid12"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    // A target with traceability puts its own identifier into the plain header too, in place of
    // the fixed text used without it.
    EXPECT_EQ(Key("STV_2_Uuid12"), Key("STV_80_Uuid12"));
    // The six letters of "Target" are stored filled up to 30 characters.
    EXPECT_EQ(Key("STV_2_DataName12").size(), 30u);

    dev.ClearTargetInfo();
    dev.LoadTargetHeader(12);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.traceability_diag_table, 1000);
    EXPECT_EQ(back.traceability_gcal_table, -1);
    EXPECT_EQ(back.uuid[15], 16);

    // The diagnosis table 0..1000 on the full value.
    t.traceability_diag_table = 1001;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), kBad);
    // The diagnosis table is made valid again so that the calibration table of -1 is the one cause
    // left for the refusal.
    t.traceability_diag_table = 1000;
    t.traceability_cal_table = -1;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&t); }), kBad);
}

TEST_F(OfflineBraskRecords, TargetRefusals) {
    // A saved target gives both the map and the cache contents that the refusals below could
    // damage.
    SavePlainSpectralTarget(12);
    // The numbers just outside 1 to 1100.
    for (int n : {0, 1101}) {
        EXPECT_EQ(CodeKeepingMap([&] { dev.LoadTargetHeader(n); }), kBad) << n;
        EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(n); }), kBad) << n;
    }
    EXPECT_EQ(CodeKeepingMap([&] { dev.LoadTargetHeader(45); }), kNoData) << "never saved";
    VeltoTargetPropertyAll kept{};
    dev.GetTargetPropertyAll(&kept);
    EXPECT_STREQ(kept.name, "Target") << "the cache stays";

    // Each row spoils one field of a valid target. The code depends on the field: a month of 13 is
    // invalid, but a year of 1999 or 2256 is unsupported.
    const struct {
        const char* what;
        std::function<void(VeltoTargetProperty&)> edit;
        int code;
    } rows[] = {
        {"warning level 101", [](VeltoTargetProperty& t) { t.warning_level = 101; }, kBad},
        {"month 13", [](VeltoTargetProperty& t) { t.date[1] = 13; }, kBad},
        {"year 1999", [](VeltoTargetProperty& t) { t.date[0] = 1999; }, kUnsupported},
        {"year 2256", [](VeltoTargetProperty& t) { t.date[0] = 2256; }, kUnsupported},
        {"31 letters", [](VeltoTargetProperty& t) { std::memset(t.name, 'a', 31); }, kBad},
        {"mode 3 with geometry 2", [](VeltoTargetProperty& t) { t.meas_mode = 3; }, kUnsupported},
    };
    for (const auto& row : rows) {
        auto t = Plain(1, 2);
        row.edit(t);
        EXPECT_EQ(CodeOf([&] { dev.SetTargetProperty(&t); }), row.code) << row.what;
    }

    dev.ClearTargetInfo();
    // Target 12 is still in the map, but a save works from the cache, which is now empty.
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), kUnsupported) << "after ClearTargetInfo";

    // Spectra: the Brask range -10..250, types by mode.
    auto t = Plain(1, 2);
    dev.SetTargetProperty(&t);
    std::vector<double> edge(39, 250.0);
    edge[0] = -10.0;
    // Both limits, -10 and 250, are accepted, in double and in 32-bit precision; 250.5 is then
    // refused.
    dev.SetTargetData(1, edge.data());
    std::vector<float> edge32(edge.begin(), edge.end());
    dev.SetTargetData32(2, edge32.data());
    edge[5] = 250.5;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(1, edge.data()); }), kBad);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(3, spectrum.data()); }), kUnsupported) << "type 3 on mode 1";
}

TEST_F(OfflineBraskRecords, ColourValuesTakeTheBraskTables) {
    auto t = Plain(1, 2);
    dev.SetTargetProperty(&t);
    const VeltoColorCond none{0, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &none, colour.data()); }), kUnsupported)
        << "illuminant 0 has no first-condition code";
    // The same illuminant 0 that display condition 0 refuses is accepted for condition 1, as each
    // condition has its own table of codes.
    dev.SetTargetDataColor(1, 1, &none, colour.data());
    // Illuminant 14 is accepted with colour space 4 below, so the refusal here comes from colour
    // space 1.
    const VeltoColorCond space1{0, 14, 1};
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &space1, colour.data()); }), kUnsupported);
    // The earlier accepted call with colour space 0 had set this to 1; a refused call leaves it
    // alone.
    EXPECT_EQ(dev.TargetProperty.data_attr, 1) << "kept from colour space 0";
    const VeltoColorCond c14{1, 14, 4};
    dev.SetTargetDataColor(1, 0, &c14, colour.data());
    EXPECT_EQ(dev.TargetProperty.data_attr, 3);
    // This replaces the values stored above under colour space 0, so that both conditions of type
    // 1 are in colour space 4 when the target is saved.
    dev.SetTargetDataColor(1, 1, &c14, colour.data());
    const VeltoColorCond c25{0, 25, 4};
    std::vector<float> colour32(colour.begin(), colour.end());
    dev.SetTargetDataColor32(2, 0, &c25, colour32.data());
    EXPECT_EQ(dev.TargetProperty.data_attr, 3) << "the 32-bit setter writes 1..3 too";
    dev.SetTargetDataColor(2, 0, &c25, colour.data());
    dev.SetTargetDataColor(2, 1, &c25, colour.data());
    dev.SaveTargetHeader(9);
    // The digits after Ill are the condition, the target number and the type counted from 0.
    // Illuminant 14 is code 22 in the first condition and 23 in the second; illuminant 25 is 24
    // and 25.
    EXPECT_EQ(Key("STV_4_DispCondIll190-"), "22");
    EXPECT_EQ(Key("STV_4_DispCondIll290-"), "23");
    EXPECT_EQ(Key("STV_4_DispCondIll191-"), "24");
    EXPECT_EQ(Key("STV_4_DispCondIll291-"), "25");
    EXPECT_EQ(Key("STV_2_InputAttr9"), "1") << "data_attr 3";
    // A target given as colour values stores no spectrum.
    EXPECT_FALSE(Has("STV_100_Ref19"));

    dev.ClearTargetInfo();
    dev.LoadTargetHeader(9);
    VeltoColorCond back{};
    std::vector<double> out(39, -1.0);
    dev.GetTargetDataColor(1, 0, &back, out.data());
    // Loading turns code 22 back into illuminant 14.
    EXPECT_EQ(back.illl, 14);
    EXPECT_EQ(back.colorSpace, 4);
    EXPECT_EQ(out[2], 5.0);
    dev.GetTargetDataColor(2, 1, &back, out.data());
    EXPECT_EQ(back.illl, 25);
}

TEST_F(OfflineBraskRecords, ChecksComeBeforeTheHeader) {
    // Geometry 2 with only type 1: nothing of target 12 reaches the map.
    auto t = Plain(1, 2);
    dev.SetTargetProperty(&t);
    dev.SetTargetData(1, spectrum.data());
    // Geometry 2 needs types 1 and 2. The check has to come before the first key is written, or
    // half a target would stay behind.
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), kUnsupported);
    // Colour values under one display condition only.
    dev.ClearTargetInfo();
    // ClearTargetInfo also dropped the property, which must be set again before any data is
    // accepted.
    dev.SetTargetProperty(&t);
    const VeltoColorCond c{0, 1, 0};
    // Type 1 gets values for condition 0 alone while type 2 gets both, so the missing fourth set
    // is what refuses the save.
    dev.SetTargetDataColor(1, 0, &c, colour.data());
    dev.SetTargetDataColor(2, 0, &c, colour.data());
    dev.SetTargetDataColor(2, 1, &c, colour.data());
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), kUnsupported);
    // A sample: mode 1, geometry 2, only type 1.
    auto s = PlainSample();
    s.meas_scie = 2;
    dev.SetSampleProperty(&s);
    dev.SetSampleData(1, spectrum.data());
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(7); }), kUnsupported);
}

TEST_F(OfflineBraskRecords, ProtectedTargetsStay) {
    SavePlainSpectralTarget(12);
    Key("DAT_2_DataProtect") = "1";
    // The setters inside the call touch the cache and not the map, so the comparison sees what the
    // save itself does.
    EXPECT_EQ(CodeKeepingMap([&] { SavePlainSpectralTarget(12); }), VELTO_ERROR_DATA_PROTECTED);
    auto w = Whole(1, 0);
    dev.SetTargetPropertyAll(&w);
    dev.SetTargetData(1, spectrum.data());
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), VELTO_ERROR_DATA_PROTECTED);
    SavePlainSpectralTarget(13);  // a new target is no stored one
    // A null pointer stands for a missing key. Neither "0", "2" nor its absence protects the
    // target; "1" does.
    for (const char* value : std::initializer_list<const char*>{"0", "2", nullptr}) {
        if (value)
            Key("DAT_2_DataProtect") = value;
        else
            dev.OfflineMap.erase("DAT_2_DataProtect");
        auto t = Plain(1, 2);
        t.warning_level = 40;
        dev.SetTargetProperty(&t);
        dev.SetTargetData(1, spectrum.data());
        dev.SetTargetData(2, spectrum.data());
        dev.SaveTargetHeader(12);
        EXPECT_EQ(Key("STV_8_WarningLevel12"), "40") << (value ? value : "absent");
        // The old level is put back so that the next pass cannot succeed on the 40 left by this
        // one.
        Key("STV_8_WarningLevel12") = "7";
    }
}

// ------------------------------------------------------------------ samples
TEST_F(OfflineBraskRecords, PlainSampleGoesOutAsHeaderAndSpectra) {
    VeltoSampleProperty got{};
    EXPECT_EQ(CodeOf([&] { dev.GetSampleProperty(&got); }), kNoData) << "right after connect";
    auto s = PlainSample();
    dev.SetSampleProperty(&s);
    dev.SetSampleData(1, spectrum.data());
    // The numbers just outside 1 to 5000.
    for (int n : {0, 5001}) EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(n); }), kBad) << n;
    dev.SaveSampleInfo(7);
    // The link to the target is written to both sample headers, 10 and 15, and the identifiers of
    // the two must agree as well.
    EXPECT_EQ(Key("VAL_10_LinkTargetNo7"), "1100");
    EXPECT_EQ(Key("VAL_15_LinkTargetNo7"), "1100");
    EXPECT_EQ(Key("VAL_10_Uuid7"), Key("VAL_15_Uuid7"));
    EXPECT_EQ(Count(Key("VAL_100_Ref17")), 31u);
    // Job keys appear when a sample has a step, as in the next test; this one has none.
    EXPECT_FALSE(HasKeyOf("VAL_12_", "7")) << "no job step";
    EXPECT_FALSE(Has("VAL_10_MeasCondUV7"));

    dev.ClearSampleInfo();
    dev.LoadSampleInfo(7);
    dev.GetSampleProperty(&got);
    EXPECT_STREQ(got.name, "Sample");
    EXPECT_EQ(got.meas_type, -1);
    EXPECT_EQ(got.meas_angle, -1);
    EXPECT_EQ(got.meas_ldirection, 0);
    EXPECT_EQ(got.meas_uv, -1);
    EXPECT_EQ(got.data_attr, 0);
    std::vector<double> out(39, -1.0);
    dev.GetSampleData(1, out.data());
    EXPECT_EQ(out[30], 12.5);
    // The instrument keeps 31 values: the caller's other eight read zero.
    std::vector<float> narrow(39, -1.0f);
    // The array starts at -1, so a tail that the getter skipped would show.
    dev.GetSampleData32(1, narrow.data());
    for (std::size_t i = 31; i < 39; ++i) {
        EXPECT_EQ(out[i], 0.0) << i;
        EXPECT_EQ(narrow[i], 0.0f) << i;
    }
}

TEST_F(OfflineBraskRecords, WholeSampleCarriesJobLinkAndTraceability) {
    auto s = WholeSample(5);
    dev.SetSamplePropertyAll(&s);
    dev.SetSampleData(1, spectrum.data());
    dev.SaveSampleInfo(7);
    EXPECT_EQ(Key("VAL_15_StepNum7"), "5");
    EXPECT_EQ(Key("VAL_15_TraceabilityGcalTable7"), "-1");
    EXPECT_EQ(Key("VAL_15_TraceabilityUvcalTable7"), "0");
    EXPECT_EQ(Key("VAL_15_TraceabilityDiagTable7"), "12");
    EXPECT_EQ(Key("VAL_12_StepNum7"), "5");
    // Only the beginning is compared, because stored texts may be filled up to a fixed length.
    EXPECT_EQ(Key("VAL_12_JobName7").substr(0, 2), "J1");
    EXPECT_EQ(Key("VAL_10_Uuid7"), Key("VAL_15_Uuid7"));

    dev.ClearSampleInfo();
    dev.LoadSampleInfo(7);
    VeltoSamplePropertyAll back{};
    dev.GetSamplePropertyAll(&back);
    EXPECT_EQ(back.step_num, 5);
    EXPECT_EQ(back.traceability_diag_table, 12);
    EXPECT_EQ(back.uuid[0], 100);

    const struct {
        const char* what;
        std::function<void(VeltoSamplePropertyAll&)> edit;
        int code;
    } rows[] = {
        {"step 20", [](VeltoSamplePropertyAll& r) { r.step_num = 20; }, kBad},
        {"relation 1101", [](VeltoSamplePropertyAll& r) { r.relation_target = 1101; }, kBad},
        {"data_attr 1", [](VeltoSamplePropertyAll& r) { r.data_attr = 1; }, kUnsupported},
        {"diagnosis table 1001", [](VeltoSamplePropertyAll& r) { r.traceability_diag_table = 1001; }, kBad},
    };
    // Every row starts from a fresh valid sample, so an earlier edit cannot cause a later refusal.
    for (const auto& row : rows) {
        auto r = WholeSample(5);
        row.edit(r);
        EXPECT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&r); }), row.code) << row.what;
    }
    auto p = PlainSample();
    // Samples hold spectra alone here: data_attr 1 is refused in the short form as in the long
    // one, although targets accept colour values.
    p.data_attr = 1;
    EXPECT_EQ(CodeOf([&] { dev.SetSampleProperty(&p); }), kUnsupported);
    // Spectra -10..250 in both precisions.
    std::vector<float> low(39, -5.0f);
    dev.SetSampleData32(1, low.data());
    low[0] = -10.5f;
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData32(1, low.data()); }), kBad);
    // Geometry 0 takes type 1 only, so the values are in range and the type is what is refused.
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(2, spectrum.data()); }), kUnsupported) << "type 2 on geometry 0";
}

TEST_F(OfflineBraskRecords, SavedSampleCount) {
    int count = -1;
    dev.GetSavedSampleCount(&count);
    EXPECT_EQ(count, 0);
    // Numbers 1, 2 and 3 follow each other and 4 is missing, so sample 5 is not counted.
    for (int n : {1, 2, 3, 5}) Key("VAL_10_LinkTargetNo" + std::to_string(n)) = "0";
    dev.GetSavedSampleCount(&count);
    EXPECT_EQ(count, 3) << "the count stops at the first gap";
    // The count also depends on this key: 4999 is refused, and so is a missing key, which the
    // getter puts back with an empty value.
    Key("VAL_1_SavedCountLimit") = "4999";
    EXPECT_EQ(CodeOf([&] { dev.GetSavedSampleCount(&count); }), kBad);
    dev.OfflineMap.erase("VAL_1_SavedCountLimit");
    EXPECT_EQ(CodeOf([&] { dev.GetSavedSampleCount(&count); }), kBad);
    EXPECT_EQ(Key("VAL_1_SavedCountLimit"), "") << "back, empty";
    EXPECT_EQ(CodeOf([&] { dev.GetSavedSampleCount(nullptr); }), kBad);
}

// ------------------------------------------- the shared bodies left as they were
class OfflineJekra3Spectra : public velto::test::OfflineDeviceTest<JekraDevice3> {};
TEST_F(OfflineJekra3Spectra, RangeAndUvKeysStay) {
    VeltoTargetProperty t{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(t.date, date, sizeof date);
    t.meas_mode = 1;
    t.meas_scie = 0;
    dev.SetTargetProperty(&t);
    // 300 is above the Brask limit of 250 but accepted here, while -1, which a Brask accepts, is
    // refused. The two families must keep separate ranges.
    std::vector<double> values(39, 300.0);
    dev.SetTargetData(1, values.data());
    values[0] = -1.0;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(1, values.data()); }), kBad);
    // The first value is made valid again before the save, as the array is used a second time.
    values[0] = 300.0;
    dev.SetTargetData(1, values.data());
    dev.SaveTargetHeader(3);
    // Unlike a Brask header, this one does write the UV setting, in both of its headers.
    EXPECT_EQ(Key("STV_2_MeasCondUV3"), "0");
    EXPECT_EQ(Key("STV_80_MeasCondUV3"), "0");
    EXPECT_EQ(Key("STV_80_InputAttr3"), "0");
}

class OfflineLodrix1Samples : public velto::test::OfflineDeviceTest<LodrixDevice> {};
TEST_F(OfflineLodrix1Samples, RangeAndUvKeysStay) {
    VeltoSampleProperty s{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(s.date, date, sizeof date);
    s.meas_mode = 1;
    s.meas_scie = 0;
    s.relation_target = 1;
    dev.SetSampleProperty(&s);
    std::vector<double> values(39, 300.0);
    values[0] = -1.0;
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(1, values.data()); }), kBad);
    values[0] = 300.0;
    dev.SetSampleData(1, values.data());
    dev.SaveSampleInfo(4);
    EXPECT_EQ(Key("VAL_10_MeasCondUV4"), "0");
    // All 39 values are stored for sample 4, where a Brask stores 31.
    EXPECT_EQ(Count(Key("VAL_100_Ref14")), 39u);
}

}  // namespace brask_records_offline
