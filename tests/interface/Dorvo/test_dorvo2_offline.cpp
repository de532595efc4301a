// A simulated Dorvo of protocol version 2 through the exported functions:
// the capabilities and the default map, the selected tolerance items, the
// user-equation names, the automatic target, the function counters and the
// white-calibration traceability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace dorvo2_offline {

constexpr int kRefused = 25;

class Dorvo2Offline : public velto::test::HalvoApiTest {
protected:
    Dorvo2Offline() : HalvoApiTest("Dorvo_2") {}

    int CapabilityKind(int (*query)(int32_t, VeltoCapability*)) {
        VeltoCapability cap{};
        EXPECT_EQ(query(no, &cap), VELTO_RET_OK);
        return cap.cap_type;
    }
    static VeltoSelectedToleranceList List(std::vector<std::int32_t> ids) {
        VeltoSelectedToleranceList list{};
        std::copy(ids.begin(), ids.end(), list.id);
        return list;
    }
    static VeltoTargetPropertyAll Target() {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 1;
        p.warning_level = 30;
        p.traceability_attr = 1;
        p.traceability_cal = 1;
        p.traceability_cal_table = 1;
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(i + 1);
        std::strcpy(p.name, "Target");
        return p;
    }
    static VeltoSamplePropertyAll Sample() {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 12, 31, 23, 59, 58};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = 1;
        r.meas_uv = 3;
        r.relation_target = 12;
        r.traceability_attr = 1;
        r.traceability_cal = 1;
        r.traceability_cal_table = 1;
        r.step_num = 19;  // a Dorvo sample has no job link
        std::memset(r.job_name, 'j', 20);
        std::memset(r.name, 'n', 30);
        for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<std::uint8_t>(200 + i);
        return r;
    }
    // The defaults loaded and copied into the target being edited, so that
    // its factors and tolerance tables are complete.
    void PrepareTarget() {
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    }
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
    static std::vector<std::int32_t> Ids(const VeltoSelectedToleranceList& list) {
        return std::vector<std::int32_t>(list.id, list.id + 14);
    }
};

std::vector<std::int32_t> Padded(std::vector<std::int32_t> ids) {
    ids.resize(14, 0);
    return ids;
}

TEST_F(Dorvo2Offline, CapabilitiesAndDefaultMap) {
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTarget), (std::vector<int>{0, 1}));
    EXPECT_EQ(CapabilityKind(VeltoSDK_GetCapabilityOfAutoTarget), 0);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTargetThreshold), (std::vector<int>{1, 999}));
    EXPECT_EQ(CapabilityKind(VeltoSDK_GetCapabilityOfAutoTargetThreshold), 2);
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    ASSERT_EQ(functions.size(), 70u);
    EXPECT_EQ(functions.back(), 1558);
    for (int code : {1216, 1310, 1311, 1504, 1079, 1206})
        EXPECT_NE(std::find(functions.begin(), functions.end(), code), functions.end()) << code;
    velto::test::ExpectMapEntries(Map(), {
                                             {"INI_4_VerMinor", "10"},
                                             {"INI_9_IDMapVer", "2"},
                                             {"OCN_15_AutoTargetThreshold", "0.01"},
                                             {"LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
                                             {"MSC_15_TraceabilityCal", "0"},
                                             {"MSC_15_TraceabilityGcalTable", "-1"},
                                             {"CDT_13_Year1", "00"},
                                             {"CDT_13_uuid0", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
                                         });
}

// ---------------------------------------------------------- selected items
TEST_F(Dorvo2Offline, SelectedItemsAreCheckedAndReadInTheInstrumentsOrder) {
    auto list = List({-41, 0, -1});
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &list), VELTO_RET_OK);
    VeltoSelectedToleranceList back{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), VELTO_RET_OK);
    EXPECT_EQ(Ids(back), Padded({-1, -41}));
    for (std::int32_t bad : {-6, -15, 5}) {
        auto refused = List({-1, bad});
        EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, &refused), kRefused) << bad;
        EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &refused), kRefused) << bad;
    }
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), VELTO_RET_OK);
    EXPECT_EQ(Ids(back), Padded({-1, -41})) << "the refused list left the kept one";
    EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, nullptr), kRefused);
    EXPECT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, nullptr), kRefused);

    auto target = List({-18, -2});
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &target), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &back), VELTO_RET_OK);
    EXPECT_EQ(Ids(back), Padded({-2, -18}));
}

TEST_F(Dorvo2Offline, DefaultSelectionTravelsAsIndexNumbers) {
    const auto zeros = List({});
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &zeros), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");

    SetMapValue("LMT_106_IndexNo", "0@17@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoSelectedToleranceList back{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), VELTO_RET_OK);
    EXPECT_EQ(Ids(back), Padded({-1, -41}));

    for (const char* bad : {"0@17@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1", "0@101@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"}) {
        SetMapValue("LMT_106_IndexNo", bad);
        EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), kRefused) << bad;
    }
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), VELTO_RET_OK);
    EXPECT_EQ(Ids(back), Padded({-1, -41})) << "a refused load keeps the list";
}

// ----------------------------------------------------------------- targets
TEST_F(Dorvo2Offline, TargetRecordsAreCheckedBeforeTheyAreKept) {
    struct Case {
        const char* what;
        void (*edit)(VeltoTargetPropertyAll&);
        int code;
    };
    const Case cases[] = {
        {"colour data in mode 3", [](VeltoTargetPropertyAll& t) { t.meas_mode = 3, t.data_attr = 1; }, kRefused},
        {"warning level 101", [](VeltoTargetPropertyAll& t) { t.warning_level = 101; }, kRefused},
        {"calibration table 2", [](VeltoTargetPropertyAll& t) { t.traceability_cal_table = 2; }, kRefused},
        {"calibration table 258", [](VeltoTargetPropertyAll& t) { t.traceability_cal_table = 258; }, kRefused},
        {"31-character name", [](VeltoTargetPropertyAll& t) { std::memset(t.name, 'n', 31); }, kRefused},
        {"spectral data in mode 3", [](VeltoTargetPropertyAll& t) { t.meas_mode = 3, t.data_attr = 4; },
         VELTO_RET_OK},
        {"colour data in mode 1", [](VeltoTargetPropertyAll& t) { t.data_attr = 1; }, VELTO_RET_OK},
    };
    for (const Case& c : cases) {
        auto t = Target();
        c.edit(t);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &t), c.code) << c.what;
        if (c.code == VELTO_RET_OK) continue;
        VeltoTargetPropertyAll kept{};
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &kept), 45) << c.what << ": nothing cached";
    }
}

TEST_F(Dorvo2Offline, WholeTargetsCarryTraceabilityOnlyWithTheirIdentifier) {
    ASSERT_NO_FATAL_FAILURE(PrepareTarget());
    const auto all = Target();
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &all), VELTO_RET_OK);
    const std::string empty = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 5), kRefused) << "no latest data";
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 1001), kRefused);
    EXPECT_EQ(Snapshot(), empty);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    VeltoSelectedToleranceList selection{{-41, -22}};
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &selection), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_80_TraceabilityCal5"), "0") << "the white calibration, whatever the record says";
    EXPECT_EQ(MapValue("STV_80_TraceabilityCalTable5"), "1");
    EXPECT_EQ(MapValue("STV_80_TraceabilityGcalTable5"), "-1");
    EXPECT_EQ(MapValue("STV_80_TraceabilityAttr5"), "1");
    EXPECT_EQ(MapValue("STV_8_WarningLevel5"), "30");
    EXPECT_EQ(MapValue("STV_106_IndexNo5"), "10@17@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_OK);
    VeltoTargetPropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.warning_level, 30);
    EXPECT_EQ(back.traceability_attr, 1);
    EXPECT_EQ(back.traceability_cal, 0);
    EXPECT_EQ(back.traceability_cal_table, 1);
    EXPECT_EQ(back.traceability_gcal_table, -1);
    EXPECT_EQ(std::memcmp(back.uuid, all.uuid, 16), 0);
    VeltoSelectedToleranceList loaded{};
    ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &loaded), VELTO_RET_OK);
    EXPECT_EQ(loaded.id[0], -22);
    EXPECT_EQ(loaded.id[1], -41);

    // Loaded, the header carries no identifier of its own: a save writes
    // the plain header only.
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 6), VELTO_RET_OK);
    EXPECT_NE(MapValue("STV_2_DataName6"), "<absent>");
    EXPECT_EQ(MapValue("STV_80_TraceabilityCal6"), "<absent>");

    // A target never saved: no data, the host-side target emptied and its
    // selection back to the defaults'.
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 9), 45);
    EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), 45);
    auto defaults = List({-3});
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &defaults), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 9), 45);
    ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &loaded), VELTO_RET_OK);
    EXPECT_EQ(Ids(loaded), Padded({-3}));
}

TEST_F(Dorvo2Offline, ProtectedTargetsAreNotOverwritten) {
    ASSERT_NO_FATAL_FAILURE(PrepareTarget());
    const auto all = Target();
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &all), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    SetMapValue("DAT_2_DataProtect", "1");
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 4), VELTO_RET_OK) << "a new target is created";
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 4), 46);
}

// ----------------------------------------------------------------- samples
TEST_F(Dorvo2Offline, SampleRecordsAreCheckedBeforeTheyAreKept) {
    struct Case {
        const char* what;
        void (*edit)(VeltoSamplePropertyAll&);
    };
    const Case cases[] = {
        {"relation 0", [](VeltoSamplePropertyAll& r) { r.relation_target = 0; }},
        {"relation 1001", [](VeltoSamplePropertyAll& r) { r.relation_target = 1001; }},
        {"31-character name", [](VeltoSamplePropertyAll& r) { std::memset(r.name, 'n', 31); }},
        {"colour data", [](VeltoSamplePropertyAll& r) { r.data_attr = 1; }},
        {"mode 3 with geometry 2", [](VeltoSamplePropertyAll& r) { r.meas_mode = 3, r.meas_scie = 2; }},
        {"calibration table 258", [](VeltoSamplePropertyAll& r) { r.traceability_cal_table = 258; }},
        {"date 256", [](VeltoSamplePropertyAll& r) { r.date[2] = 256; }},
    };
    for (const Case& c : cases) {
        auto r = Sample();
        c.edit(r);
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), kRefused) << c.what;
    }
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 7), kRefused) << "nothing cached";
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 0), kRefused);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 1701), kRefused);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 1700), 45) << "never saved";
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Dorvo2Offline, SamplesCarryTraceabilityOnlyWithTheirIdentifier) {
    const auto r = Sample();
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    const std::vector<double> spectrum(39, 33.0);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_15_TraceabilityGcalTable7"), "-1");
    EXPECT_EQ(MapValue("VAL_15_TraceabilityCal7"), "0");
    EXPECT_EQ(MapValue("VAL_15_TraceabilityCalTable7"), "1");
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo7"), "12");
    for (const auto& [key, value] : Map()) EXPECT_NE(key.rfind("VAL_12_", 0), 0u) << key << ": no job link";

    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(back.date, back.date + 6), std::vector<int>(r.date, r.date + 6));
    EXPECT_EQ(std::string(back.name), std::string(30, 'n'));
    EXPECT_EQ(back.relation_target, 12);
    EXPECT_EQ(back.traceability_attr, 1);
    EXPECT_EQ(back.traceability_cal, 0);
    EXPECT_EQ(back.traceability_cal_table, 1);
    EXPECT_EQ(back.step_num, -1);
    EXPECT_EQ(std::memcmp(back.uuid, r.uuid, 16), 0);
    std::vector<double> data(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 1, data.data()), VELTO_RET_OK);
    EXPECT_EQ(data[30], 33.0);

    // Loaded, the record has no identifier of its own: the plain header,
    // the trace keys as they were.
    SetMapValue("VAL_15_TraceabilityCalTable7", "0");
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_15_TraceabilityCalTable7"), "0");
}

// ---------------------------------------------------------- user equations
TEST_F(Dorvo2Offline, UserEquationNamesTravelWithTheFormula) {
    VeltoUserEquation eq{};
    std::strcpy(eq.formula, "L*2");
    std::strcpy(eq.index_name, "ABCDEFGHIJ");  // ten characters
    std::memcpy(eq.class_name, "AB\0xyz", 6);
    ASSERT_EQ(VeltoSDK_SetUserEquation(no, 1, &eq), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UIX_1_UserIndexName1"), "ABCDEFGHIJ");
    VeltoUserEquation back{};
    std::memset(back.class_name, 'q', sizeof back.class_name);
    ASSERT_EQ(VeltoSDK_GetUserEquation(no, 1, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.formula), "L*2");
    EXPECT_EQ(std::string(back.index_name, 10), "ABCDEFGHIJ");
    EXPECT_EQ(std::string(back.class_name, 10), std::string("AB\0\0\0\0\0\0\0\0", 10))
        << "bytes after the terminator go out as zeros";
    EXPECT_EQ(std::string(back.class_name + 10, 6), "qqqqqq") << "bytes 10 to 15 are the caller's";

    const std::string before = MapValue("UIX_0_UserIndex2");
    VeltoUserEquation longName{};
    std::strcpy(longName.formula, "a*b");
    std::strcpy(longName.index_name, "ABCDEFGHIJK");  // eleven
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 2, &longName), kRefused);
    EXPECT_EQ(MapValue("UIX_0_UserIndex2"), before) << "nothing sent";
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 3, &eq), kRefused);
    EXPECT_EQ(MapValue("UIX_1_UserIndexName3"), "<absent>");
}

// ------------------------------------------------------------- auto target
TEST_F(Dorvo2Offline, AutoTargetChecksBothValuesFirst) {
    const auto before = Map();
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 2, 0.5f), kRefused);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 0.005f), kRefused);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 10.0f), kRefused);
    EXPECT_EQ(Map(), before);
    ASSERT_EQ(VeltoSDK_SetAutoTarget(no, 1, 0.5f), VELTO_RET_OK);
    std::int32_t on = -1;
    float threshold = 0;
    ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_OK);
    EXPECT_EQ(on, 1);
    EXPECT_FLOAT_EQ(threshold, 0.5f);
    SetMapValue("OCN_14_AutoTarget", "2");
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), kRefused);
}

// ---------------------------------------------------------------- counters
TEST_F(Dorvo2Offline, FunctionCountersByTheirFunctionIds) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1216, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes76"), "5");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1216, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 5);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1504, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes75"), "3");
    const auto before = Map();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1079, 1), kRefused);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1206, 1), kRefused);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1000, -1), kRefused);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1030, 1), kRefused) << "a Jekra function without a Dorvo row";
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1030, &value), kRefused);
    EXPECT_EQ(Map(), before);
}

// ------------------------------------------------------------ traceability
TEST_F(Dorvo2Offline, WhiteCalibrationRecordsTakeRealDatesOnly) {
    VeltoTraceabilityProp prop{{2024, 2, 29, 10, 11, 12}, {}};
    prop.uuid[15] = 7;
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, &prop), VELTO_RET_OK);
    prop.date[0] = 2000;
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 0, &prop), VELTO_RET_OK);
    const auto before = Map();
    for (int year : {2023, 2100}) {
        prop.date[0] = year;
        EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 0, &prop), kRefused) << year;
    }
    prop.date[0] = 2024;
    prop.date[3] = 24;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 0, &prop), kRefused);
    prop.date[3] = 10;
    for (int record : {2, 256}) {
        EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, record, &prop), kRefused) << record;
        EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCal(no, record), kRefused) << record;
    }
    EXPECT_EQ(VeltoSDK_CheckTraceabilityWhiteCal(no, 2, 0), kRefused);
    EXPECT_EQ(Map(), before);

    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCal(no, 1), VELTO_RET_OK);
    int table = -1;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, &table), VELTO_RET_OK);
    EXPECT_EQ(table, 1);
    ASSERT_EQ(VeltoSDK_CheckTraceabilityWhiteCal(no, 1, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_15_WhiteCalTable"), "1");
    SetMapValue("CDT_10_WhiteCalTable", "abc");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, &table), kRefused);
}

TEST_F(Dorvo2Offline, MeasurementTraceabilityNamesTheWhiteRecordOnly) {
    VeltoTraceabilityProp prop{{2024, 2, 29, 10, 11, 12}, {}};
    prop.uuid[0] = 9;
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, &prop), VELTO_RET_OK);
    SetMapValue("MSC_15_TraceabilityCalTable", "1");
    VeltoTraceability t{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.white.date[0], 2024);
    EXPECT_EQ(t.white.date[2], 29);
    EXPECT_EQ(t.white.uuid[0], 9);
    EXPECT_EQ(t.enGlossCal, 0);

    SetMapValue("MSC_15_TraceabilityCal", "1");
    std::memset(&t, 0x5A, sizeof t);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    const VeltoTraceability zero{};
    EXPECT_EQ(std::memcmp(&t, &zero, sizeof t), 0) << "the user calibration names no record";
}

}  // namespace dorvo2_offline
