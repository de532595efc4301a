// The Dorvo offline unit over a simulated map: the default maps of the
// three versions, the tolerance-table, sample, custom-index and
// display-illuminant handlers with their rules, and the double codec the
// handlers of other families share.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Offline/Dorvo/DorvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

constexpr int kBad = -9992;

OfflineMap BuiltMap(int version, TestMeasurement& sim) {
    OfflineMap map;
    BuildDorvoOfflineDefaults(sim, map, version);
    return map;
}

bool StartsWith(const std::string& key, const char* prefix) { return key.rfind(prefix, 0) == 0; }

TEST(DorvoDefaultMap, KeysTheBuilderWritesBeyondTheSimulatorReset) {
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        TestMeasurement sim;
        const OfflineMap map = BuiltMap(version, sim);
        // The reset and the blocks (from version 2 with the auto-target
        // threshold, the selection, the traceability and the
        // white-calibration records), then per data type the factor lists
        // and the default tolerance of every item word, and nothing else.
        TestMeasurement resetOnly;
        OfflineMap expected;
        resetOnly.Initialize(expected, false, false, true, false);
        expected = velto::test::WithBlocks(expected, {OfflineIdentityDefaults({}), kDorvoStorageDefaults,
                                                      kNerroModeDefaults, kOfflineConditionDefaults,
                                                      kNerroCalibrationIdDefaults, NerroStoredDefaults()});
        if (version >= 2) {
            expected = velto::test::WithBlocks(expected, {kOfflineAutoTargetDefaults, OfflineTraceabilityDefaults("-1")});
            WriteOfflineTraceRecords(expected, kOfflineWhiteCalTraceDefaults);
        }
        for (int dataType : {0, 1}) {
            for (const ParametricDefault& p : kJekraParametricDefaults) WriteParametricDefault(expected, p, dataType);
            for (std::string_view item : kDorvoToleranceItemWords)
                WriteToleranceItemDefaults(expected, item, std::to_string(dataType));
        }
        velto::test::ExpectSameKeys(map, expected);
        const bool v1 = version == 1;
        EXPECT_EQ(map.at("INI_0_ProductName"), "Dorvo");
        EXPECT_EQ(map.at("INI_2_ProductCode"), "AC5J");
        EXPECT_EQ(map.at("INI_3_VariationCode"), "400");
        EXPECT_EQ(map.at("INI_9_IDMapVer"), std::to_string(version));
        const char* const verMinor[] = {"00", "10", "20"};
        EXPECT_EQ(map.at("INI_4_VerMinor"), verMinor[version - 1]);
        EXPECT_EQ(map.at("VAL_1_SavedCountLimit"), "1700");
        EXPECT_EQ(map.at("GEO_1_DataCount"), "31");
        EXPECT_EQ(map.at("MTR_10_Second"), "0");
        EXPECT_EQ(map.at("LMT_101_ParametricDE941"), "1@1@1");
        EXPECT_EQ(map.at("LMT_102_UpperValueBISO_21"), "1");  // kept, never read
        EXPECT_EQ(map.count("OCN_15_AutoTargetThreshold"), v1 ? 0u : 1u);
        EXPECT_EQ(map.count("LMT_106_IndexNo"), v1 ? 0u : 1u);
        EXPECT_EQ(map.count("CDT_13_Montth1"), v1 ? 0u : 1u);
        for (const auto& [key, value] : map) EXPECT_FALSE(StartsWith(key, "OCN_15_") && v1) << key;
        EXPECT_EQ(sim.MeasurementMode, 1);
    }
    TestMeasurement sim;
    const OfflineMap v2 = BuiltMap(2, sim);
    EXPECT_EQ(v2.at("MSC_15_TraceabilityGcalTable"), "-1");
    EXPECT_EQ(v2.at("CDT_13_uuid0"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1");
}

TEST(DorvoDefaultMap, DefaultTablesReadAsUpperOffValueOne) {
    for (int version : {1, 2, 3}) {
        TestMeasurement sim;
        const OfflineMap map = BuiltMap(version, sim);
        for (std::uint16_t type : {0, 1}) {
            Dorvo_1_LMTG_102 c;
            c.DataType->value = type;
            Offline_LMTG_102(sim, map, c, 0);
            for (std::size_t k = 1; k < c.ParamCount(); k += 4) {
                const auto value = [&](std::size_t i) {
                    return i % 2 == 1 ? static_cast<Param_t<std::int8_t>&>(c.ParamAt(i)).value
                                      : static_cast<Param_t<std::int16_t>&>(c.ParamAt(i)).value;
                };
                EXPECT_EQ(value(k), 0) << k;
                EXPECT_EQ(value(k + 1), 1) << k;
                EXPECT_EQ(value(k + 2), 0) << k;
                EXPECT_EQ(value(k + 3), 0) << k;
            }
        }
    }
}

// ------------------------------------------------------- tolerance tables
struct TableRow {
    const char* key;
    const char* text;
    int code;
    std::function<int(const Dorvo_1_LMTG_102&)> field;
    int value;
};

TEST(DorvoToleranceTables, DefaultTableRules) {
    const auto upperL = [](const Dorvo_1_LMTG_102& c) { return int{c.UpperValueL->value}; };
    const auto lowerL = [](const Dorvo_1_LMTG_102& c) { return int{c.LowerValueL->value}; };
    const auto upperE = [](const Dorvo_1_LMTG_102& c) { return int{c.UpperValueE->value}; };
    const auto enableL = [](const Dorvo_1_LMTG_102& c) { return int{c.UpperEnableL->value}; };
    const TableRow rows[] = {
        {"LMT_102_UpperEnableL0", "2", kBad, enableL, 0},
        {"LMT_102_UpperEnableL0", "1", 0, enableL, 1},
        {"LMT_102_UpperEnableL0", "257", 0, enableL, 1},  // the low eight bits
        {"LMT_102_UpperEnableL0", "256", 0, enableL, 0},
        {"LMT_102_UpperValueE0", "-1", kBad, upperE, 0},
        {"LMT_102_UpperValueE0", "2000", 0, upperE, 2000},
        {"LMT_102_UpperValueE0", "-2000", kBad, upperE, 0},
        {"LMT_102_UpperValueL0", "-1", 0, upperL, -1},
        {"LMT_102_UpperValueL0", "2001", kBad, upperL, 0},
        {"LMT_102_UpperValueL0", "70000", kBad, upperL, 0},
        {"LMT_102_UpperValueL0", "abc", kBad, upperL, 0},
        {"LMT_102_LowerValueL0", "-2000", 0, lowerL, -2000},
        // a key of data type 1 is not read for type 0
        {"LMT_102_UpperValueL1", "5", 0, upperL, 0},
        {"LMT_102_UpperValueL_21", "abc", 0, upperL, 0},
    };
    const TestMeasurement sim;
    for (const TableRow& r : rows) {
        OfflineMap map{{r.key, r.text}};
        Dorvo_1_LMTG_102 c;
        EXPECT_EQ(CodeOf([&] { Offline_LMTG_102(sim, map, c, 0); }), r.code) << r.key << "=" << r.text;
        EXPECT_EQ(r.field(c), r.value) << r.key << "=" << r.text;
        EXPECT_EQ(map.size(), 1u);
    }
    // Data type 1 reads only its own keys.
    OfflineMap map{{"LMT_102_UpperValueL_21", "7"}, {"LMT_102_UpperValueL_20", "abc"}};
    Dorvo_1_LMTG_102 c;
    c.DataType->value = 1;
    Offline_LMTG_102(sim, map, c, 0);
    EXPECT_EQ(c.UpperValueL_2->value, 7);
}

TEST(DorvoToleranceTables, TargetTableRulesAndFieldsBeforeAFailure) {
    const TestMeasurement sim;
    const struct {
        const char* key;
        const char* text;
        int code;
    } rows[] = {
        {"STV_102_UpperValueE12-1", "2000", 0},   {"STV_102_UpperValueE12-1", "2001", kBad},
        {"STV_102_UpperValueE12-1", "-1", kBad},  {"STV_102_UpperValueL12-1", "-2000", 0},
        {"STV_102_UpperValueL12-1", "2000", 0},   {"STV_102_UpperValueL12-1", "-2001", kBad},
        {"STV_102_UpperValueL12-1", "abc", kBad}, {"STV_102_UpperValueL12-1", "40000", kBad},
        {"STV_102_LowerEnableOpacity_212-1", "2", kBad},
    };
    for (const auto& r : rows) {
        const OfflineMap map{{r.key, r.text}};
        Dorvo_1_STVG_102 c;
        c.TargetNo->value = 12;
        c.DataType->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_102(sim, map, c, 0); }), r.code) << r.key << "=" << r.text;
    }
    // A refused enable stops the read: the fields before it hold their
    // stored values, the later ones 0.
    const OfflineMap map{{"STV_102_UpperValueL3-0", "-150"}, {"STV_102_UpperEnableA3-0", "2"},
                         {"STV_102_UpperValueB3-0", "9"}};
    Dorvo_1_STVG_102 c;
    c.TargetNo->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_102(sim, map, c, 0); }), kBad);
    EXPECT_EQ(c.UpperValueL->value, -150);
    EXPECT_EQ(c.UpperValueB->value, 0);
}

// Item E of targets 941 to 949 takes "-" before the target, so its keys and
// those of E94 of targets 1 to 9 stay apart.
TEST(DorvoToleranceTables, ItemEOfTarget945AndE94OfTarget5StayApart) {
    TestMeasurement sim;
    OfflineMap map;
    const auto save = [&](std::uint16_t target, std::int16_t e, std::int16_t e94) {
        Dorvo_1_STVS_102 s;
        s.TargetNo->value = target;
        s.UpperValueE->value = e;
        s.UpperValueE94->value = e94;
        Offline_STVS_102(sim, map, s, 0);
    };
    // A save writes every field of every item of both condition sets.
    const std::size_t table = (kDorvo102TargetTable.Items(0).size() + kDorvo102TargetTable.Items(1).size()) *
                              std::size(kOfflineToleranceDefaults);
    save(945, 100, 200);
    EXPECT_EQ(map.size(), table);
    save(5, 300, 400);
    EXPECT_EQ(map.size(), 2 * table) << "the two targets' keys stay apart";
    EXPECT_EQ(map.at("STV_102_UpperValueE-945-0"), "100");
    EXPECT_EQ(map.at("STV_102_UpperValueE945-0"), "400");  // E94 of target 5
    EXPECT_EQ(map.at("STV_102_UpperValueE5-0"), "300");
    for (const auto& [target, e, e94] : {std::tuple{945, 100, 200}, std::tuple{5, 300, 400}}) {
        Dorvo_1_STVG_102 g;
        g.TargetNo->value = static_cast<std::uint16_t>(target);
        Offline_STVG_102(sim, map, g, 0);
        EXPECT_EQ(g.UpperValueE->value, e) << target;
        EXPECT_EQ(g.UpperValueE94->value, e94) << target;
    }
}

// ----------------------------------------------------------------- samples
TEST(DorvoSampleHandlers, HeaderRules) {
    const auto header = [](std::initializer_list<std::pair<const char*, const char*>> keys) {
        OfflineMap map{{"VAL_10_LinkTargetNo5", "1"}};
        for (const auto& [k, v] : keys) map[k] = v;
        return map;
    };
    const struct {
        OfflineMap map;
        int code;
    } rows[] = {
        {OfflineMap{{"VAL_10_Month5", "5"}, {"VAL_10_DataName5", "x"}}, VELTO_ERROR_NO_DATA},
        {header({}), 0},
        {header({{"VAL_10_Month5", "268"}}), kBad},
        {header({{"VAL_10_Month5", "13"}}), kBad},
        {header({{"VAL_10_MeasCondType5", "1"}}), kBad},
        {header({{"VAL_10_LinkTargetNo5", "1000"}}), 0},
        {header({{"VAL_10_LinkTargetNo5", "1001"}}), kBad},
        {header({{"VAL_10_LinkTargetNo5", "0"}}), kBad},
        {header({{"VAL_10_MeasCondUV5", "2"}}), 0},
        {header({{"VAL_10_MeasCondUV5", "3"}}), kBad},
    };
    for (const auto& r : rows) {
        Dorvo_1_VALG_10 c;
        c.SampleNo->value = 5;
        EXPECT_EQ(CodeOf([&] { Offline_VALG_10(r.map, c); }), r.code) << r.map.begin()->first;
    }
    const struct {
        const char* text;
        int code;
    } gcal[] = {{"-1", 0}, {"255", 0}, {"0", kBad}, {"256", kBad}, {"-129", kBad}};  // 0xFF in either spelling
    const TestMeasurement sim;
    for (const auto& g : gcal) {
        const OfflineMap map{{"VAL_15_TraceabilityGcalTable9", g.text}};
        Dorvo_2_VALG_15 c;
        c.SampleNo->value = 9;
        EXPECT_EQ(CodeOf([&] { Offline_VALG_15_Dorvo2(sim, map, c, 0); }), g.code) << g.text;
    }
}

// A whole record of protocol 2 mirrors its header into the "VAL_10_" keys
// and, having no job link, writes no "VAL_12_" key.
TEST(DorvoSampleHandlers, RecordWithTraceabilityMirrorsItsHeader) {
    OfflineMap map;
    Dorvo_2_VALS_15 c;
    c.SampleNo->value = 9;
    c.Month->value = 4;
    c.LinkTargetNo->value = 321;
    c.TraceabilityGcalTable->value = -1;
    Offline_VALS_15_Dorvo2(map, c);
    std::size_t header = 0;
    for (const auto& [key, value] : map) {
        EXPECT_FALSE(StartsWith(key, "VAL_12_")) << key;
        if (StartsWith(key, "VAL_10_")) {
            ++header;
            EXPECT_EQ(map.at("VAL_15_" + key.substr(7)), value) << key;
        }
    }
    EXPECT_EQ(header, 16u);
    EXPECT_EQ(map.at("VAL_10_LinkTargetNo9"), "321");
    EXPECT_EQ(map.at("VAL_15_TraceabilityGcalTable9"), "-1");
    EXPECT_EQ(map.count("VAL_10_TraceabilityGcalTable9"), 0u);

    // The spectra of a sample: 31 values each, 0..300.
    Dorvo_1_VALS_100 s;
    s.SampleNo->value = 9;
    s.Ref1->values.assign(31, 300.0f);
    Offline_VALS_100_Dorvo1(map, s);
    Dorvo_1_VALG_100 g;
    g.SampleNo->value = 9;
    Offline_VALG_100_Dorvo1(map, g);
    EXPECT_EQ(g.Ref1->values, std::vector<float>(31, 300.0f));
    map["VAL_100_Ref19"] = FloatArrayToString(std::vector<float>(31, 300.5f));
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Dorvo1(map, g); }), kBad);
}

// ------------------------------------------- custom index, display, codec
TEST(DorvoResponders, CodesWithinTheClassRanges) {
    const struct {
        const char* key;
        const char* text;
        int code;
    } rows[] = {
        {"OCN_4_DispCondIll1", "12", 0}, {"OCN_4_DispCondIll1", "13", kBad},
        {"OCN_4_DispCondIll2", "13", 0}, {"OCN_4_DispCondIll2", "14", kBad},
        {"CDP_0_Custom7", "-17", 0},     {"CDP_0_Custom7", "21", 0},
        {"CDP_0_Custom7", "-18", kBad},  {"CDP_0_Custom7", "22", kBad},
    };
    for (const auto& r : rows) {
        const OfflineMap map{{r.key, r.text}};
        Dorvo_1_OCNG_4 ill;
        Dorvo_1_CDPG_0 custom;
        const int code = r.key[0] == 'O' ? CodeOf([&] { Offline_OCNG_4_Dorvo1(map, ill); })
                                         : CodeOf([&] { Offline_CDPG_0_Dorvo1(map, custom); });
        EXPECT_EQ(code, r.code) << r.key << "=" << r.text;
    }
    Dorvo_1_OCNG_4 ill;
    Offline_OCNG_4_Dorvo1(OfflineMap{}, ill);
    EXPECT_EQ(ill.DispCondIll1->value, 0);
    EXPECT_EQ(ill.DispCondIll2->value, 0);
}

TEST(DorvoResponders, DoubleTextCodec) {
    EXPECT_EQ(DoubleToString(0.0), "0.000000");
    EXPECT_EQ(DoubleToString(1e-7), "0.000000");
    EXPECT_EQ(DoubleToString(-1e-7), "-0.000000");
    EXPECT_EQ(DoubleToString(123.4567891), "123.456789");
    EXPECT_EQ(DoubleArrayToString2({1.5, 2.0}), "1.500000@2.000000");
    EXPECT_EQ(StringToDoubleArray2(DoubleArrayToString2({1.25, -3.0000004})), (std::vector<double>{1.25, -3.0}));
    // Text that is not wholly a number is refused.
    EXPECT_EQ(CodeOf([] { StringToDouble("2.5abc"); }), kBad);
    EXPECT_EQ(CodeOf([] { StringToDoubleArray2("1@@2"); }), kBad);
}

}  // namespace
