// The UV-adjustment coefficient handlers over the Rilko classes, whose sets
// are kept per area, UV condition and data type: the keys a save writes
// (and the UV-calibration table it selects), the presence tests and range
// checks of the reads, and what a clear erases and keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Offline/CameraModels/CameraModelOfflineMaps.h"
#include "Offline/OfflineUvAdjust.h"
#include "Offline/Rilko/Rilko1OfflineWork.h"
#include "Sensor/Rilko/RilkoCommands.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace camera_model_uv_handlers {

constexpr int kRefused = VELTO_ERROR_INVALID_ARGUMENT;

class RilkoUvHandlers : public ::testing::Test {
protected:
    void SetUp() override { BuildOfflineMap_RilkoDevice(sim, map); }
    std::string Value(const std::string& key) const {
        const std::string* v = FindOfflineValue(map, key);
        return v ? *v : "<absent>";
    }
    // A header of area 1, condition 2 and mode 3, dated 2024-03-05 09:07:02.
    void SaveHeader() {
        Rilko_1_FLOS_0 header;
        const double fields[] = {1, 2, 3, 24, 3, 5, 9, 7, 2};
        for (std::size_t i = 0; i < std::size(fields); ++i) header.SetCheckedScalar(i, fields[i], 0, 255);
        Offline_FLOS_0_Pavor1(map, header);
    }
    // The arrays and scalars of one data type of that set.
    void SaveType(std::uint16_t type) {
        Rilko_1_FLOS_1 arrays;
        arrays.MeasCondArea->value = 1;
        arrays.FluMeasCond->value = 2;
        arrays.DataType->value = type;
        arrays.SetFluCoef(std::vector<double>(39, 1.25));
        arrays.SetFluRefCorrVal(std::vector<double>(39, -200.0));
        Offline_FLOS_1(map, arrays);
        Rilko_1_FLOS_2 scalars;
        scalars.MeasCondArea->value = 1;
        scalars.FluMeasCond->value = 2;
        scalars.DataType->value = type;
        scalars.D->value = 1.0;
        scalars.DWS->value = 99999999.9;
        Offline_FLOS_2(map, scalars);
    }
    static Rilko_1_FLOG_1 ArraysOf(std::uint16_t type) {
        Rilko_1_FLOG_1 read;
        read.MeasCondArea->value = 1;
        read.FluMeasCond->value = 2;
        read.DataType->value = type;
        return read;
    }
    TestMeasurement sim;
    OfflineMap map;
};

TEST_F(RilkoUvHandlers, ASaveWritesTheSetAndSelectsItsCalibrationTable) {
    Rilko_1_FLOG_0 header;
    header.MeasCondArea->value = 1;
    header.FluMeasCond->value = 2;
    EXPECT_EQ(CodeOf([&] { Offline_FLOG_0(map, header); }), VELTO_ERROR_NO_DATA) << "nothing saved yet";
    Rilko_1_FLOG_1 arrays = ArraysOf(0);
    EXPECT_EQ(CodeOf([&] { Offline_FLOG_1(map, arrays); }), VELTO_ERROR_NO_DATA);

    SaveHeader();
    EXPECT_EQ(Value("FLO_0_FluCoefMode1-2"), "3");
    EXPECT_EQ(Value("FLO_0_Year1-2"), "24");
    EXPECT_EQ(Value("FLO_10_UvCalTable"), "40");
    const std::vector<std::pair<const char*, const char*>> table40 = {
        {"FLO_13_MeasCondArea40", "1"}, {"FLO_13_FluMeasCond40", "2"}, {"FLO_13_FluCoefMode40", "3"},
        {"FLO_13_Year40", "24"},        {"FLO_13_Month40", "3"},       {"FLO_13_Second40", "2"}};
    for (const auto& [key, value] : table40) EXPECT_EQ(Value(key), value) << key;
    Offline_FLOG_0(map, header);
    EXPECT_EQ(header.FluCoefMode->value, 3);
    EXPECT_EQ(header.Date->value, 5);

    SaveType(0);
    EXPECT_NE(Value("FLO_1_FluCoef1-2-0"), "<absent>");
    EXPECT_EQ(Value("FLO_2_D1-2-0"), "1.000000");
    Offline_FLOG_1(map, arrays);
    EXPECT_EQ(arrays.FluCoef->values, std::vector<double>(39, 1.25));
    EXPECT_EQ(arrays.FluRefCorrVal->values, std::vector<double>(39, -200.0));
    Rilko_1_FLOG_2 scalars;
    scalars.MeasCondArea->value = 1;
    scalars.FluMeasCond->value = 2;
    Offline_FLOG_2(map, scalars);
    EXPECT_DOUBLE_EQ(scalars.DWS->value, 99999999.9);
}

TEST_F(RilkoUvHandlers, StoredValuesOutsideTheirRangesAreRefused) {
    SaveHeader();
    SaveType(0);
    struct Case {
        const char* key;
        std::string text;
        int variant;  // the read that meets it: 0 header, 1 arrays, 2 scalars
    } cases[] = {
        {"FLO_0_Month1-2", "13", 0},
        {"FLO_0_Month1-2", "257", 0},  // the whole value, not its low byte
        {"FLO_0_Hour1-2", "24", 0},
        {"FLO_1_FluCoef1-2-0", DoubleArrayToString2(std::vector<double>(38, 1.0)), 1},
        {"FLO_1_FluCoef1-2-0", DoubleArrayToString2(std::vector<double>(40, 1.0)), 1},
        {"FLO_1_FluCoef1-2-0", DoubleArrayToString2(std::vector<double>(39, -0.5)), 1},
        {"FLO_1_FluCoef1-2-0", DoubleArrayToString2(std::vector<double>(39, 200.5)), 1},
        {"FLO_2_P1-2-0", "100000000", 2},
    };
    for (const Case& c : cases) {
        OfflineMap saved = map;
        SetOfflineValue(map, c.key, c.text);
        int code = 0;
        if (c.variant == 0) {
            Rilko_1_FLOG_0 read;
            read.MeasCondArea->value = 1;
            read.FluMeasCond->value = 2;
            code = CodeOf([&] { Offline_FLOG_0(map, read); });
        } else if (c.variant == 1) {
            Rilko_1_FLOG_1 read = ArraysOf(0);
            code = CodeOf([&] { Offline_FLOG_1(map, read); });
            EXPECT_EQ(read.FluCoef->values, std::vector<double>(39, 0.0)) << "the refused list is not taken";
        } else {
            Rilko_1_FLOG_2 read;
            read.MeasCondArea->value = 1;
            read.FluMeasCond->value = 2;
            code = CodeOf([&] { Offline_FLOG_2(map, read); });
        }
        EXPECT_EQ(code, kRefused) << c.key << " " << c.text.substr(0, 20);
        map = saved;
    }
}

TEST_F(RilkoUvHandlers, AClearErasesTheSetOfEveryDataTypeAndKeepsTheTableRecords) {
    SaveHeader();
    SaveType(0);
    SaveType(1);
    SetOfflineValue(map, "FLO_1_FluCoef1-2", "1@2");  // a set kept without data types
    SetOfflineValue(map, "FLO_1_FluCoef0-2-0", "7");  // another area's set
    Rilko_1_FLOS_3 clear;
    clear.MeasCondArea->value = 1;
    clear.FluMeasCond->value = 2;
    Offline_FLOS_3_Pavor1(map, clear);
    for (const char* key : {"FLO_0_FluCoefMode1-2", "FLO_0_Second1-2", "FLO_1_FluCoef1-2-0", "FLO_1_FluRefCorrVal1-2-1",
                            "FLO_2_D1-2-0", "FLO_2_DWS1-2-1", "FLO_1_FluCoef1-2"})
        EXPECT_EQ(Value(key), "<absent>") << key;
    EXPECT_EQ(Value("FLO_1_FluCoef0-2-0"), "7");
    EXPECT_EQ(Value("FLO_10_UvCalTable"), "40");
    EXPECT_EQ(Value("FLO_13_FluCoefMode40"), "3");
    Rilko_1_FLOG_0 header;
    header.MeasCondArea->value = 1;
    header.FluMeasCond->value = 2;
    EXPECT_EQ(CodeOf([&] { Offline_FLOG_0(map, header); }), VELTO_ERROR_NO_DATA);
}

TEST_F(RilkoUvHandlers, TableRecordsKeepTheConditionTheirNumberStandsFor) {
    SaveHeader();  // table 40: area 1, condition 2, mode 3
    OfflineContext work{map, sim};
    const auto record = [&](std::uint8_t table) {
        Rilko_1_FLOS_13 c;
        c.UvCalTable->value = table;
        c.Year->value = 25;
        c.Month->value = 6;
        c.Date->value = 7;
        c.uuid->values[0] = 9;
        HalvoOffline(work, c);
    };
    record(40);
    EXPECT_EQ(Value("FLO_13_MeasCondArea40"), "1");
    EXPECT_EQ(Value("FLO_13_FluMeasCond40"), "2");
    EXPECT_EQ(Value("FLO_13_FluCoefMode40"), "3");
    EXPECT_EQ(Value("FLO_13_Year40"), "25");
    EXPECT_EQ(Value("FLO_13_uuid40").substr(0, 2), "9@");
    record(0);
    EXPECT_EQ(Value("FLO_13_MeasCondArea0"), "0") << "no table: the values carried";

    // The Rilko read takes the areas 0..3.
    SetOfflineValue(map, "FLO_13_MeasCondArea40", "2");
    Rilko_1_FLOG_13 read;
    read.UvCalTable->value = 40;
    HalvoOffline(work, read);
    EXPECT_EQ(read.MeasCondArea->value, 2);
    EXPECT_EQ(read.Date->value, 7);
    SetOfflineValue(map, "FLO_13_Month40", "257");
    EXPECT_EQ(CodeOf([&] { HalvoOffline(work, read); }), kRefused) << "checked whole";

    // A clear request is recorded and erases nothing.
    const std::size_t keys = map.size();
    Rilko_1_FLOS_6 clear;
    clear.MeasCondArea->value = 1;
    clear.FluMeasCond->value = 2;
    clear.DataType->value = 1;
    clear.MeasCondFluMode->value = 3;
    HalvoOffline(work, clear);
    EXPECT_EQ(map.size(), keys + 4);
    EXPECT_EQ(Value("FLO_6_MeasCondFluMode"), "3");
    EXPECT_EQ(Value("FLO_0_FluCoefMode1-2"), "3");
}

TEST_F(RilkoUvHandlers, MeasurementTraceabilityOfTheRilkoRanges) {
    OfflineContext work{map, sim};
    Rilko_1_MSCG_15 defaults;
    HalvoOffline(work, defaults);  // the default map's values pass
    const struct {
        const char* key;
        const char* value;
        int code;
    } rows[] = {
        {"MSC_15_TraceabilityGcalTable", "0", 0},    {"MSC_15_TraceabilityGcalTable", "1", kRefused},
        {"MSC_15_TraceabilityUvcalTable", "96", 0},  {"MSC_15_TraceabilityUvcalTable", "97", kRefused},
        {"MSC_15_TraceabilityDiagTable", "1000", 0}, {"MSC_15_TraceabilityDiagTable", "-1", kRefused},
        {"MSC_15_TraceabilityCalTable", "1", kRefused},
    };
    for (const auto& r : rows) {
        OfflineMap saved = map;
        SetOfflineValue(map, r.key, r.value);
        Rilko_1_MSCG_15 read;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(work, read); }), r.code) << r.key << "=" << r.value;
        map = saved;
    }
}

}  // namespace camera_model_uv_handlers
}  // namespace velto::test
