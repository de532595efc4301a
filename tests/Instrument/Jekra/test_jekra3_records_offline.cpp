// JekraDevice3 target headers and data, samples, custom indices, job steps
// and job ids on its simulated instrument: the checks and their order (the
// codes -9953 and -9992, both 25 at the interface, told apart), the keys a
// save leaves in the map and what a load reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "support/ExceptionCode.h"

namespace jekra3_records_offline {

using velto::test::CodeOf;

constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;           // -9992
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;  // -9953

class OfflineJekra3Records : public velto::test::OfflineDeviceTest<JekraDevice3> {
protected:
    static VeltoTargetPropertyAll Target(int mode, int scie, int attr = 0) {
        VeltoTargetPropertyAll t{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(t.date, date, sizeof date);
        t.group_list[0] = 3;
        t.meas_mode = mode;
        t.meas_scie = scie;
        t.data_attr = attr;
        t.warning_level = 7;
        t.traceability_cal = 1;
        t.traceability_cal_table = 1;
        t.traceability_gcal_table = 2;   // the instrument keeps none
        t.traceability_uvcal_table = 5;  // nor these two
        t.traceability_diag_table = 1;
        for (int i = 0; i < 16; ++i) t.uuid[i] = static_cast<std::uint8_t>(i + 1);
        std::strcpy(t.name, "Target");
        return t;
    }
    static VeltoSamplePropertyAll Sample(int step) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = 1;
        r.meas_scie = 2;
        r.relation_target = 1100;
        r.traceability_attr = 1;
        r.traceability_cal = 1;
        r.traceability_cal_table = 1;
        r.step_num = step;
        std::strcpy(r.job_name, "J1");
        for (int i = 0; i < 16; ++i) {
            r.job_id[i] = static_cast<char>(i + 40);
            r.uuid[i] = static_cast<std::uint8_t>(i + 100);
        }
        std::strcpy(r.name, "Sample");
        return r;
    }
    // The code of f, and whether the map was left as it was.
    int CodeKeepingMap(const std::function<void()>& f) {
        const auto before = dev.OfflineMap;
        const int code = CodeOf(f);
        EXPECT_EQ(dev.OfflineMap, before) << "the map changed";
        return code;
    }
    void HoldSpectra(int first, int second) {
        dev.SetTargetData(first, spectrum.data());
        dev.SetTargetData(second, spectrum.data());
    }
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
};

// ------------------------------------------------------------------ headers
TEST_F(OfflineJekra3Records, HeaderNumbersAndEmptyCache) {
    for (int n : {0, 1101, 65537}) EXPECT_EQ(CodeKeepingMap([&] { dev.LoadTargetHeader(n); }), kBad) << n;
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), kUnsupported) << "nothing cached";
    EXPECT_EQ(CodeKeepingMap([&] { dev.CheckTargetHeaderSave(12); }), kUnsupported);

    // 1100 reaches the simulator; a target without keys is no data, and the
    // cache keeps what it held.
    auto t = Target(1, 0);
    dev.SetTargetPropertyAll(&t);
    EXPECT_EQ(CodeKeepingMap([&] { dev.LoadTargetHeader(1100); }), VELTO_ERROR_NO_DATA);
    VeltoTargetPropertyAll held{};
    dev.GetTargetPropertyAll(&held);
    EXPECT_STREQ(held.name, "Target");
    EXPECT_TRUE(dev.TargetIdGiven);
}

TEST_F(OfflineJekra3Records, HeaderWithIdentifierRoundTrips) {
    auto t = Target(1, 2);
    dev.SetTargetPropertyAll(&t);
    HoldSpectra(1, 2);
    dev.CheckTargetHeaderSave(12);
    dev.SaveTargetHeader(12);
    // The traceability as the instrument keeps it, the header under both
    // key sets, the warning level last.
    EXPECT_EQ(Key("STV_80_TraceabilityCal12"), "1");
    EXPECT_EQ(Key("STV_80_TraceabilityGcalTable12"), "-1");
    EXPECT_EQ(Key("STV_80_TraceabilityUvcalTable12"), "0");
    EXPECT_EQ(Key("STV_80_TraceabilityDiagTable12"), "0");
    EXPECT_EQ(Key("STV_80_Uuid12"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    EXPECT_EQ(Key("STV_2_Uuid12"), Key("STV_80_Uuid12"));
    EXPECT_EQ(Key("STV_2_DataName12"), Key("STV_80_DataName12"));
    EXPECT_EQ(Key("STV_2_DataName12").size(), 30u);
    EXPECT_EQ(Key("STV_8_WarningLevel12"), "7");
    EXPECT_EQ(std::count(Key("STV_100_Ref112").begin(), Key("STV_100_Ref112").end(), '@'), 30) << "31 values";

    dev.ClearTargetInfo();
    dev.LoadTargetHeader(12);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_STREQ(back.name, "Target");
    EXPECT_EQ(back.date[0], 2030);
    EXPECT_EQ(back.group_list[0], 3);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.warning_level, 7);
    EXPECT_EQ(back.traceability_cal_table, 1);
    EXPECT_EQ(back.uuid[15], 16);
    std::vector<double> out(39, -1.0);
    dev.GetTargetData(2, out.data());
    EXPECT_EQ(out[30], 12.5);
    EXPECT_EQ(out[31], 0.0);
}

TEST_F(OfflineJekra3Records, PlainHeaderMirrorsIntoTheTraceabilityKeys) {
    auto t = Target(1, 2);
    dev.SetTargetPropertyAll(&t);
    HoldSpectra(1, 2);
    dev.SaveTargetHeader(12);
    VeltoTargetProperty plain{};
    std::memcpy(plain.date, t.date, sizeof plain.date);
    plain.meas_mode = 1;
    plain.meas_scie = 0;
    plain.warning_level = 9;
    std::strcpy(plain.name, "Plain");
    dev.SetTargetProperty(&plain);
    ASSERT_FALSE(dev.TargetIdGiven);
    dev.SetTargetData(1, spectrum.data());
    dev.SaveTargetHeader(12);
    EXPECT_EQ(Key("STV_80_DataName12").substr(0, 6), std::string("Plain\0", 6));
    EXPECT_EQ(Key("STV_2_DataName12"), Key("STV_80_DataName12"));
    EXPECT_EQ(Key("STV_80_Uuid12"), Key("STV_2_Uuid12")) << "the placeholder in both";
    EXPECT_EQ(Key("STV_80_TraceabilityCal12"), "1") << "kept from the first save";
    EXPECT_EQ(Key("STV_8_WarningLevel12"), "9");
    // A load does not change which form the next save takes.
    dev.LoadTargetHeader(12);
    EXPECT_FALSE(dev.TargetIdGiven);
}

TEST_F(OfflineJekra3Records, RefusedHeadersLeaveTheMap) {
    const struct {
        const char* what;
        std::function<void(VeltoTargetPropertyAll&)> edit;
        int code;
    } rows[] = {
        {"warning level 101", [](VeltoTargetPropertyAll& t) { t.warning_level = 101; }, kBad},
        {"data information 64", [](VeltoTargetPropertyAll& t) { t.warning = 64; }, kUnsupported},
        {"calibration table 2", [](VeltoTargetPropertyAll& t) { t.traceability_cal_table = 2; }, kBad},
    };
    for (const auto& row : rows) {
        auto t = Target(1, 2);
        dev.SetTargetPropertyAll(&t);
        HoldSpectra(1, 2);
        row.edit(dev.TargetProperty);
        EXPECT_EQ(CodeKeepingMap([&] { dev.CheckTargetHeaderSave(12); }), row.code) << row.what;
        EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), row.code) << row.what;
    }
    // A target lacking its data.
    dev.ClearTargetInfo();
    auto t = Target(1, 2);
    dev.SetTargetPropertyAll(&t);
    dev.SetTargetData(1, spectrum.data());
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetHeader(12); }), kUnsupported) << "type 2 missing";
}

// ---------------------------------------------------------- reference data
TEST_F(OfflineJekra3Records, SpectraOfModeThree) {
    std::string ref1, ref2;
    for (int i = 0; i < 31; ++i) {
        ref1 += (i ? "@" : "") + std::to_string(i);
        ref2 += (i ? "@" : "") + std::string("2.5");
    }
    Key("STV_100_Ref15") = ref1;
    Key("STV_100_Ref25") = ref2;
    auto t = Target(3, 0);
    dev.SetTargetPropertyAll(&t);
    dev.LoadTargetSpecDataEx(5, 3);
    std::vector<double> out(39, -1.0);
    dev.GetTargetData(3, out.data());
    EXPECT_EQ(out[30], 30.0);
    dev.GetTargetData(4, out.data());
    EXPECT_EQ(out[0], 2.5);
    EXPECT_EQ(dev.NerroCache.SpectralData[1].values[0], 0.0) << "types 1 and 2 zero, present";
    EXPECT_EQ(dev.NerroCache.SpectralData.count(2), 1u);

    // Without type 4 in the cache Ref2 goes out as zeros.
    dev.NerroCache.SpectralData.erase(4);
    dev.SaveTargetSpecDataEx(6, 3);
    EXPECT_EQ(Key("STV_100_Ref26").substr(0, 4), "0@0@");
    EXPECT_EQ(Key("STV_100_Ref16").substr(0, 4), "0@1@");
}

TEST_F(OfflineJekra3Records, ColourDataThroughTheDisplayConditions) {
    // Target 7, data type 0 (SCI) and 1 (SCE): illuminant-1 code 0 is
    // illuminant 1, illuminant-2 code 0 is illuminant 0.
    for (const char* dt : {"0-", "1-"}) {
        const std::string s = std::string("7") + dt;
        Key("STV_4_DispCondObs1" + s) = "1";
        Key("STV_4_DispCondIll1" + s) = "0";
        Key("STV_4_DispCondObs2" + s) = "0";
        Key("STV_4_DispCondIll2" + s) = "0";
        Key("STV_4_InputData1" + s) = "1@2@3";
        Key("STV_4_InputData2" + s) = "-4@5@300";
    }
    auto t = Target(1, 1, 1);  // SCE only, colour space 0
    dev.SetTargetPropertyAll(&t);
    dev.LoadTargetColorData(7);
    EXPECT_EQ(dev.NerroCache.ColorData[0].count(1), 0u) << "SCI not stored";
    VeltoColorCond cond{};
    std::vector<double> out(39, -1.0);
    dev.GetTargetDataColor(2, 0, &cond, out.data());
    EXPECT_EQ(cond.obs, 1);
    EXPECT_EQ(cond.illl, 1);
    EXPECT_EQ(cond.colorSpace, 0);
    EXPECT_EQ(out[2], 3.0);
    dev.GetTargetDataColor(2, 1, &cond, out.data());
    EXPECT_EQ(cond.illl, 0);
    EXPECT_EQ(out[2], 300.0);

    Key("STV_4_DispCondIll171-") = "14";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(7); }), kBad) << "14 is beyond the first display's codes";
    Key("STV_4_DispCondIll171-") = "13";

    // The float cache under data_attr 5; illuminant 1 goes out as code 0.
    t = Target(1, 2, 5);
    dev.SetTargetPropertyAll(&t);
    const float values[39] = {10.5f, 20.0f, -30.0f};  // the interface's colour array
    for (int type : {1, 2})
        for (int display : {0, 1}) {
            const VeltoColorCond c{0, 1, 0};
            dev.SetTargetDataColor32(type, display, &c, values);
        }
    dev.SaveTargetColorData(8);
    EXPECT_EQ(Key("STV_4_DispCondIll181-"), "0");
    EXPECT_EQ(Key("STV_4_InputData180-"), "10.5@20@-30");
    EXPECT_EQ(Key("STV_4_InputData281-"), "10.5@20@-30");

    // Meas_scie 3 sends nothing.
    dev.TargetProperty.meas_scie = 3;
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveTargetColorData(9); }), 0);
}

// ------------------------------------------------------------------ samples
TEST_F(OfflineJekra3Records, SampleWithIdentifierRoundTrips) {
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(1); }), kUnsupported) << "nothing cached";
    for (int n : {0, 5101}) EXPECT_EQ(CodeKeepingMap([&] { dev.LoadSampleInfo(n); }), kBad) << n;

    auto r = Sample(4);
    dev.SetSamplePropertyAll(&r);
    dev.SetSampleData(1, spectrum.data());
    dev.SetSampleData(2, spectrum.data());
    dev.SaveSampleInfo(5100);
    EXPECT_EQ(Key("VAL_15_TraceabilityGcalTable5100"), "-1");
    EXPECT_EQ(Key("VAL_15_TraceabilityUvcalTable5100"), "0");
    EXPECT_EQ(Key("VAL_15_JobName5100").size(), 20u);
    EXPECT_EQ(Key("VAL_10_LinkTargetNo5100"), "1100") << "the header copy";
    EXPECT_EQ(Key("VAL_12_StepNum5100"), "4") << "the job copy";

    dev.ClearSampleInfo();
    dev.LoadSampleInfo(5100);
    VeltoSamplePropertyAll back{};
    dev.GetSamplePropertyAll(&back);
    EXPECT_STREQ(back.name, "Sample");
    EXPECT_STREQ(back.job_name, "J1");
    EXPECT_EQ(back.step_num, 4);
    EXPECT_EQ(back.relation_target, 1100);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.date[5], 6);
    EXPECT_EQ(back.traceability_attr, 1);
    EXPECT_EQ(back.traceability_cal, 1);
    EXPECT_EQ(back.traceability_cal_table, 1);
    EXPECT_EQ(std::memcmp(back.job_id, r.job_id, 16), 0);
    EXPECT_EQ(std::memcmp(back.uuid, r.uuid, 16), 0);
    std::vector<double> out(39, -1.0);
    dev.GetSampleData(2, out.data());
    EXPECT_EQ(out[30], 12.5);

    // The traceability values of the whole record: table 2 refused there,
    // a calibration kind of 2 by the header filler.
    r = Sample(4);
    dev.SetSamplePropertyAll(&r);
    dev.SetSampleData(1, spectrum.data());
    dev.SetSampleData(2, spectrum.data());
    dev.SampleProperty.traceability_cal_table = 2;
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(6); }), kBad);
    dev.SampleProperty.traceability_cal_table = 0;
    dev.SampleProperty.traceability_cal = 2;
    EXPECT_EQ(CodeKeepingMap([&] { dev.SaveSampleInfo(6); }), kUnsupported);
}

TEST_F(OfflineJekra3Records, PlainSampleSendsTheJobLinkLast) {
    VeltoSampleProperty plain{};
    const int date[6] = {2031, 2, 3, 4, 5, 6};
    std::memcpy(plain.date, date, sizeof date);
    plain.meas_mode = 1;
    plain.meas_scie = 0;
    std::strcpy(plain.name, "P");
    dev.SetSampleProperty(&plain);
    dev.SetSampleData(1, spectrum.data());
    dev.SampleProperty.traceability_cal_table = 2;  // not looked at here
    dev.SaveSampleInfo(9);
    EXPECT_TRUE(Has("VAL_10_LinkTargetNo9"));
    EXPECT_EQ(Key("VAL_15_LinkTargetNo9"), Key("VAL_10_LinkTargetNo9"));
    EXPECT_FALSE(Has("VAL_12_StepNum9")) << "no job step";
    EXPECT_FALSE(Has("VAL_15_TraceabilityCal9"));
}

TEST_F(OfflineJekra3Records, StoredSampleValuesAreReadStrictly) {
    auto r = Sample(4);
    dev.SetSamplePropertyAll(&r);
    dev.SetSampleData(1, spectrum.data());
    dev.SetSampleData(2, spectrum.data());
    dev.SaveSampleInfo(7);
    const struct {
        const char* key;
        const char* text;
        int code;
    } rows[] = {
        {"VAL_15_Month7", "13", kBad},          {"VAL_15_Month7", "0", kBad},
        {"VAL_15_Month7", "268", kBad},         {"VAL_15_Year7", "300", kBad},
        {"VAL_15_MeasCondType7", "1", kBad},    {"VAL_15_TraceabilityGcalTable7", "256", kBad},
        {"VAL_15_TraceabilityGcalTable7", "255", 0},  // the byte 0xFF, as "-1"
        {"VAL_15_TraceabilityGcalTable7", "0", kBad}, {"VAL_15_TraceabilityAttr7", "-1", kBad},
        {"VAL_15_LinkTargetNo7", "1101", kBad}, {"VAL_15_LinkTargetNo7", "x", kBad},
        {"VAL_15_Uuid7", "1@2@3", kBad},        {"VAL_15_DataName7", "ddddddddddddddddddddddddddddddd", kBad},
        {"VAL_15_TraceabilityGcalTable7", "-1", 0}, {"VAL_15_Month7", "12", 0},
        {"VAL_15_DataName7", "abc", 0},
    };
    for (const auto& row : rows) {
        const std::string keep = Key(row.key);
        Key(row.key) = row.text;
        EXPECT_EQ(CodeOf([&] { dev.LoadSampleInfo(7); }), row.code) << row.key << "=" << row.text;
        Key(row.key) = keep;
    }
}

// ------------------------------------------------------------- custom index
TEST_F(OfflineJekra3Records, CustomIndexThroughTheItemTable) {
    EXPECT_EQ(JekraDevice3::JekraIndexItemTable().Rows().size(), 69u);
    dev.SetCustomIndex(0, 30);
    EXPECT_EQ(Key("CDP_0_Custom1"), "23");
    dev.SetCustomIndex(1, -35);
    EXPECT_EQ(Key("CDP_0_Custom2"), "-32");
    dev.SetCustomIndex(2, -21);
    EXPECT_EQ(Key("CDP_0_Custom3"), "-20");
    int value = 0;
    dev.GetCustomIndex(0, &value);
    EXPECT_EQ(value, 30);
    dev.GetCustomIndex(1, &value);
    EXPECT_EQ(value, -35);
    for (int id : {23, -20, -33, -34, 31, -43})
        EXPECT_EQ(CodeKeepingMap([&] { dev.SetCustomIndex(3, id); }), kUnsupported) << id;
    Key("CDP_0_Custom4") = "-40";
    EXPECT_EQ(CodeOf([&] { dev.GetCustomIndex(0, &value); }), kBad) << "beyond the class's codes";
    Key("CDP_0_Custom4") = "-39";
    dev.GetCustomIndex(3, &value);
    EXPECT_EQ(value, -42);
}

// --------------------------------------------------------------- job steps
TEST_F(OfflineJekra3Records, OperationStepChecksAndReadBack) {
    VeltoJobStepOperation op{};
    op.meas_scie = 2;
    op.image_num = 10;
    op.auto_ave_times = 10;
    op.manu_ave_times = 30;
    op.relation_target = 1100;
    op.enable_meas = op.enable_prev = op.enable_next = op.enable_end = 1;
    std::memset(op.comment, 'c', 100);
    std::strcpy(op.data_name, "Name");
    op.data_name[5] = 'x';  // after the terminator: goes out as zero

    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForOperation(5, 0, &op); }), kBad);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForOperation(0, 20, &op); }), kBad);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForOperation(0, 0, nullptr); }), kBad);
    const struct {
        const char* what;
        std::function<void(VeltoJobStepOperation&)> edit;
        int code;
    } rows[] = {
        {"101-character comment", [](VeltoJobStepOperation& o) { o.comment[100] = 'c'; }, kUnsupported},
        {"31-character name before meas_scie",
         [](VeltoJobStepOperation& o) {
             std::memset(o.data_name, 'n', 31);
             o.meas_scie = 9;
         },
         kBad},
        {"meas_scie 3", [](VeltoJobStepOperation& o) { o.meas_scie = 3; }, kUnsupported},
        {"auto 0", [](VeltoJobStepOperation& o) { o.auto_ave_times = 0; }, kBad},
        {"auto 11", [](VeltoJobStepOperation& o) { o.auto_ave_times = 11; }, kBad},
        {"target 1101", [](VeltoJobStepOperation& o) { o.relation_target = 1101; }, kBad},
        {"enable_prev 2", [](VeltoJobStepOperation& o) { o.enable_prev = 2; }, kUnsupported},
    };
    for (const auto& row : rows) {
        auto bad = op;
        row.edit(bad);
        EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForOperation(1, 2, &bad); }), row.code) << row.what;
    }

    dev.SetJobStepForOperation(1, 2, &op);
    EXPECT_EQ(Key("JOB_2_Comment1-2"), std::string(100, 'c'));
    EXPECT_EQ(Key("JOB_2_DataName1-2"), std::string("Name") + std::string(26, '\0'));
    VeltoJobStepOperation back{};
    back.meas_uv = 3;
    dev.GetJobStepForOperation(1, 2, &back);
    EXPECT_EQ(std::string(back.comment, 100), std::string(100, 'c'));
    EXPECT_STREQ(back.data_name, "Name");
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.manu_ave_times, 30);
    EXPECT_EQ(back.relation_target, 1100);
    EXPECT_EQ(back.enable_end, 1);
    const int fixed[6] = {back.meas_type, back.meas_mode, back.meas_area, back.meas_angle, back.meas_ldirection,
                          back.meas_uv};
    EXPECT_EQ(std::vector<int>(fixed, fixed + 6), (std::vector<int>{-1, 1, -1, -1, 0, -1}));
}

TEST_F(OfflineJekra3Records, ResultStepItemsAndFlags) {
    VeltoJobStepResult res{};
    res.meas_scie = 1;
    res.obs1 = 1;
    res.ill1 = 14;
    res.ill2 = 0;
    const int items[7] = {30, -21, -35, 0, 29, -19, -42};
    std::copy(items, items + 7, res.index);
    res.enable_meas = 1;
    dev.SetJobStepForResult(4, 19, &res);
    EXPECT_EQ(Key("JOB_3_Custom14-19"), "23");
    EXPECT_EQ(Key("JOB_3_Custom24-19"), "-20");
    EXPECT_EQ(Key("JOB_3_Custom34-19"), "-32");
    EXPECT_EQ(Key("JOB_3_Custom74-19"), "-39");
    EXPECT_EQ(Key("JOB_3_DispCondIll14-19"), "13");
    VeltoJobStepResult back{};
    dev.GetJobStepForResult(4, 19, &back);
    EXPECT_EQ(std::vector<int>(back.index, back.index + 7), std::vector<int>(items, items + 7));
    EXPECT_EQ(back.ill1, 14);
    EXPECT_EQ(back.obs1, 1);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_EQ(back.enable_prev, 0);

    for (int id : {23, -20}) {
        auto bad = res;
        bad.index[3] = id;
        EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForResult(0, 0, &bad); }), kUnsupported) << id;
    }
    auto bad = res;
    bad.enable_prev = 2;
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobStepForResult(0, 0, &bad); }), kUnsupported);
    // A stored flag is read within 0..1 (the reply rule is tested online).
    Key("JOB_5_enable_end4-19") = "2";
    EXPECT_EQ(CodeOf([&] { dev.GetJobStepForResult(4, 19, &back); }), kBad);
}

TEST_F(OfflineJekra3Records, JobIdKeyAndReadBack) {
    unsigned char id[16];
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i + 1);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobId(5, id); }), kBad);
    EXPECT_EQ(CodeKeepingMap([&] { dev.SetJobId(2, nullptr); }), kBad);
    dev.SetJobId(2, id);
    EXPECT_EQ(Key("JOB_9_JobFileID2"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    unsigned char back[16] = {};
    dev.GetJobId(2, back);
    EXPECT_EQ(std::memcmp(back, id, 16), 0);
    EXPECT_EQ(CodeOf([&] { dev.GetJobId(2, nullptr); }), kBad);
}

}  // namespace jekra3_records_offline
