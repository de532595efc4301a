// The offline work of the Brask target, parametric, selection and sample
// commands: each stored text read within the range the Brask class
// declares (a table of texts in and out), and what the recorders write.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Offline/Brask/BraskOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace brask1_record_handlers {

using velto::test::CodeOf;

constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;

std::string Repeat(const std::string& value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "@" : "") + value;
    return out;
}

class BraskRecordHandlers : public ::testing::Test {
public:
    void SetUp() override { BuildOfflineMap_BraskDevice(sim, map); }
    // The code of the read of a command after key = text (0: accepted).
    template <class Command> int Read(const std::string& key, const std::string& text, Command& c) {
        map[key] = text;
        return CodeOf([&] { HalvoOffline(context, c); });
    }
    TestMeasurement sim;
    OfflineMap map;
    HalvoOfflineContext context{map, sim};
};

TEST_F(BraskRecordHandlers, StoredTextsWithinTheBraskRanges) {
    const struct {
        const char* key;
        std::string text;
        int code;
        std::function<int(BraskRecordHandlers&, const char*, const std::string&)> read;
    } rows[] = {
#define READS(CLASS, SETUP)                                                                  \
    [](BraskRecordHandlers& t, const char* key, const std::string& text) {                  \
        CLASS c;                                                                             \
        SETUP;                                                                               \
        return t.Read(key, text, c);                                                         \
    }
        {"LMT_101_ParametricCMC0", "0.01@9.99", 0, READS(Brask_1_LMTG_101, )},
        {"LMT_101_ParametricCMC0", "0.009@1", kBad, READS(Brask_1_LMTG_101, )},
        {"LMT_101_ParametricCMC0", "1@1@1", kBad, READS(Brask_1_LMTG_101, )},
        {"LMT_101_ParametricDE94_special1", "0.01@9.99@1", 0, READS(Brask_1_LMTG_101, c.DataType->value = 1)},
        {"LMT_101_ParametricDE94_special1", "0.009@1@1", kBad, READS(Brask_1_LMTG_101, c.DataType->value = 1)},
        {"STV_101_ParametricDE94_special30-", "1@1", kBad, READS(Brask_1_STVG_101, c.TargetNo->value = 3)},
        {"STV_4_DispCondIll1251-", "24", 0, READS(Brask_1_STVG_4, (c.TargetNo->value = 25, c.DataType->value = 1))},
        {"STV_4_DispCondIll1251-", "25", kBad, READS(Brask_1_STVG_4, (c.TargetNo->value = 25, c.DataType->value = 1))},
        {"STV_4_DispCondIll2251-", "25", 0, READS(Brask_1_STVG_4, (c.TargetNo->value = 25, c.DataType->value = 1))},
        {"STV_4_DispCondIll2251-", "26", kBad, READS(Brask_1_STVG_4, (c.TargetNo->value = 25, c.DataType->value = 1))},
        {"STV_80_TraceabilityGcalTable25", "-1", 0, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_TraceabilityGcalTable25", "0", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_TraceabilityGcalTable25", "255", 0, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},  // 0xFF
        {"STV_80_TraceabilityGcalTable25", "256", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_TraceabilityDiagTable25", "1000", 0, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_TraceabilityDiagTable25", "1001", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_TraceabilityDiagTable25", "-1", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_Month25", "13", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_Year25", "300", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_MeasCondType25", "1", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_GroupNo25", "1@2@3@4", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_GroupNo25", "1@2@3@4@5@6", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_GroupNo25", "1@2@51@4@5", kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_Uuid25", Repeat("200", 16), 0, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_80_Uuid25", Repeat("1", 15), kBad, READS(Brask_1_STVG_80, c.TargetNo->value = 25)},
        {"STV_106_IndexNo25", Repeat("0", 13) + "@-1", kBad, READS(Brask_1_STVG_106, c.TargetNo->value = 25)},
        {"STV_106_IndexNo25", Repeat("0", 14), 0, READS(Brask_1_STVG_106, c.TargetNo->value = 25)},
        {"STV_100_Ref125", "-10@" + Repeat("250", 30), 0, READS(Brask_1_STVG_100, c.TargetNo->value = 25)},
        {"STV_100_Ref125", "250.5@" + Repeat("1", 30), kBad, READS(Brask_1_STVG_100, c.TargetNo->value = 25)},
        {"VAL_15_TraceabilityDiagTable7", "-1", kBad, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        {"VAL_15_TraceabilityGcalTable7", "-1", 0, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        // "255" is the same byte 0xFF as "-1"; "256" is no byte.
        {"VAL_15_TraceabilityGcalTable7", "255", 0, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        {"VAL_15_TraceabilityGcalTable7", "256", kBad, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        {"VAL_15_Month7", "268", kBad, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        {"VAL_15_Month7", "x", kBad, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        {"VAL_15_DataName7", std::string(31, 'a'), kBad, READS(Brask_1_VALG_15, c.SampleNo->value = 7)},
        {"VAL_100_Ref17", "-10@" + Repeat("250", 30), 0,
         READS(Brask_1_VALG_100, (c.SampleNo->value = 7, t.map["VAL_10_LinkTargetNo7"] = "0"))},
        {"VAL_100_Ref17", "250.5@" + Repeat("1", 30), kBad,
         READS(Brask_1_VALG_100, (c.SampleNo->value = 7, t.map["VAL_10_LinkTargetNo7"] = "0"))},
#undef READS
    };
    for (const auto& row : rows) {
        map.clear();
        SetUp();  // each row on a fresh default map
        EXPECT_EQ(row.read(*this, row.key, row.text), row.code) << row.key << " = " << row.text;
    }
}

TEST_F(BraskRecordHandlers, ReadsFillTheirFields) {
    Brask_1_VALG_15 sample;
    sample.SampleNo->value = 7;
    map["VAL_15_DataName7"] = "abcde";
    HalvoOffline(context, sample);
    std::vector<std::uint8_t> name(30, 0);
    std::copy_n("abcde", 5, name.begin());
    EXPECT_EQ(sample.DataName->bytes, name) << "5 characters, then 25 zeros";

    Brask_1_VALG_100 spectra;
    spectra.SampleNo->value = 7;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, spectra); }), VELTO_ERROR_NO_DATA) << "no such sample";

    Brask_1_LMTG_101 factors;
    map["LMT_101_ParametricDE94_special0"] = "1.5@2@3";
    HalvoOffline(context, factors);
    EXPECT_EQ(factors.ParametricDE94_special->values, (std::vector<float>{1.5f, 2.0f, 3.0f}));
}

TEST_F(BraskRecordHandlers, RecordersWriteTheirKeys) {
    const std::string type0 = map["LMT_101_ParametricCMC0"];
    Brask_1_LMTS_101 defaults;
    defaults.DataType->value = 1;
    defaults.ParametricCMC->values = {2.0f, 1.0f};
    defaults.ParametricDE94_special->values = {1.0f, 1.0f, 1.0f};
    HalvoOffline(context, defaults);
    EXPECT_EQ(map["LMT_101_ParametricCMC1"], "2@1");
    EXPECT_EQ(map["LMT_101_ParametricDE94_special1"], "1@1@1");
    EXPECT_EQ(map["LMT_101_ParametricCMC0"], type0) << "data type 0 unchanged";

    Brask_1_STVS_101 target;
    target.TargetNo->value = 3;
    target.ParametricCMC->values = {0.1234567f, 1.25f};
    HalvoOffline(context, target);
    EXPECT_EQ(map["STV_101_ParametricCMC30-"], "0.123457@1.25");
    EXPECT_EQ(map.count("STV_101_ParametricDE94_special30-"), 1u);

    Brask_1_STVS_8 level;
    level.TargetNo->value = 12;
    level.WarningLevel->value = 40;
    HalvoOffline(context, level);
    EXPECT_EQ(map["STV_8_WarningLevel12"], "40");
}

}  // namespace brask1_record_handlers
