// A simulated Rilko of protocol version 1 through the exported functions:
// its traceability records (one per calibration kind, per UV-calibration
// table and per diagnosis record), the records a measurement names, and the
// clear of one coefficient set and the current UV-adjustment condition.
#include <gtest/gtest.h>

#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace rilko1_traceability_offline {

// Each test sends values through a setter, checks the map key it wrote where the stored code
// differs from the argument, and reads them back through the matching getter. States the setters
// do not produce, such as an empty table number, are put straight into the map with SetMapValue.
// Where refusals matter, a Snapshot taken beforehand shows that the map did not change. Writing a
// record and naming it as current are separate steps, and the measurement test depends on both.
constexpr int kRefused = VELTO_RET_BAD_PARAM;

class Rilko1TraceabilityOffline : public velto::test::HalvoApiTest {
protected:
    Rilko1TraceabilityOffline() : HalvoApiTest("Rilko_1") {}
    void SetUp() override {
        HalvoApiTest::SetUp();
        // With the interval at 0 no calibration warning can take the place of VELTO_RET_OK, which
        // the tests compare exactly.
        SetMapValue("CLS_5_CalInterval", "0");
    }
    // Does not check the date, so impossible ones like 2024-02-30 can be built for the refusal
    // cases. The uuid bytes run from 1 to 16, so a lost or shifted byte shows at the last index.
    static VeltoTraceabilityProp Prop(int y, int mo, int d) {
        VeltoTraceabilityProp p{{y, mo, d, 10, 20, 30}, {}};
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(i + 1);
        return p;
    }
};

TEST_F(Rilko1TraceabilityOffline, CalibrationRecordsOfOneNumber) {
    const std::string before = Snapshot();
    VeltoTraceabilityProp p = Prop(2024, 3, 5);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, &p), kRefused);
    // One year past the top of the range, a day that even a leap February lacks, and the last day
    // before the range starts.
    for (const VeltoTraceabilityProp& bad : {Prop(2256, 1, 1), Prop(2024, 2, 30), Prop(1999, 12, 31)})
        EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 0, &bad), kRefused) << bad.date[0] << "-" << bad.date[2];
    EXPECT_EQ(Snapshot(), before) << "refused records write nothing";

    // The year is stored as an offset from 2000, so 2255 becomes 255, the largest value one byte
    // holds.
    p = Prop(2255, 12, 31);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_13_Year"), "255");
    VeltoTraceabilityProp back{};
    // The white record written just above does not answer for the user calibration: each has its
    // own record.
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 0, &back), VELTO_RET_NO_DATA) << "no record yet";
    p = Prop(2000, 2, 29);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &p), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 0, &back), VELTO_RET_OK);
    EXPECT_EQ(back.date[0], 2000);
    EXPECT_EQ(back.date[2], 29);
    EXPECT_EQ(back.uuid[15], 16);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 1, &back), kRefused);

    ASSERT_EQ(VeltoSDK_GetTraceabilityForGlossCalProp(no, 0, &back), VELTO_RET_OK) << "the default map's record";
}

TEST_F(Rilko1TraceabilityOffline, UvCalibrationRecordsAndDiagnosisRecords) {
    VeltoTraceabilityProp p = Prop(2024, 3, 5);
    VeltoUvAdjustTraceability uv{3, 5, {}, {}};
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 0, &p, &uv), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_13_MeasCondArea0"), "0") << "area, condition and mode go as 0";
    EXPECT_EQ(MapValue("FLO_13_FluCoefMode0"), "0");
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 97, &p, &uv), kRefused);
    // Cut to one byte, 257 would be 1 and name a real table, so the range check has to see the
    // full int.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 257, &p, &uv), kRefused) << "checked whole";
    // The setter stores 0 for these whatever it is given, so other codes are planted here to
    // exercise the getter's decoding.
    SetMapValue("FLO_13_MeasCondArea0", "2");
    SetMapValue("FLO_13_FluCoefMode0", "2");
    VeltoTraceabilityProp back{};
    VeltoUvAdjustTraceability uvBack{};
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 5, &back, &uvBack), VELTO_RET_NO_DATA) << "never written";
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 0, &back, &uvBack), VELTO_RET_OK);
    EXPECT_EQ(uvBack.area, 0) << "code 2 is area 0";
    EXPECT_EQ(uvBack.uvcond, 1) << "mode 2 is condition 1";
    EXPECT_EQ(back.date[0], 2024);
    int table = -1;
    SetMapValue("FLO_10_UvCalTable", "40");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjust(no, &table), VELTO_RET_OK);
    EXPECT_EQ(table, 40);
    SetMapValue("FLO_10_UvCalTable", "");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjust(no, &table), kRefused) << "a table without a number";

    VeltoWaveDiagnosis diag{1, 0.5f, 23.0f, 0, 0, 0.0f};
    // Unlike UV tables, where 0 is a valid index, diagnosis records refuse 0.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 0, &p, &diag), kRefused);
    diag.shift = 10.5f;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 3, &p, &diag), kRefused);
    diag.shift = -0.5f;
    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 3, &p, &diag), VELTO_RET_OK);
    VeltoWaveDiagnosis diagBack{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 3, &back, &diagBack), VELTO_RET_OK);
    EXPECT_EQ(diagBack.correction, 1);
    EXPECT_FLOAT_EQ(diagBack.shift, -0.5f);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosis(no, 3), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosis(no, &table), VELTO_RET_OK);
    EXPECT_EQ(table, 3);
}

TEST_F(Rilko1TraceabilityOffline, AMeasurementNamesOnlyTheRecordsInForce) {
    VeltoTraceabilityProp p = Prop(2024, 3, 5);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &p), VELTO_RET_OK);
    SetMapValue("MSC_15_TraceabilityCal", "1");
    SetMapValue("MSC_15_TraceabilityCalTable", "0");
    SetMapValue("MSC_15_TraceabilityGcalTable", "-1");
    SetMapValue("MSC_15_TraceabilityUvcalTable", "0");
    SetMapValue("MSC_15_TraceabilityDiagTable", "0");
    VeltoTraceability t{};
    // A leftover value that the call must clear; if it stayed, the sum checked below would be 7
    // instead of 0.
    t.enWhiteCal = 7;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.user.date[2], 5);
    EXPECT_EQ(t.enWhiteCal + t.enGlossCal + t.enUvAdjustCal + t.enWaveDiagCal, 0) << "nothing else named";
    // For the gloss table -1 just means no record, but for the diagnosis table it makes the whole
    // call fail.
    SetMapValue("MSC_15_TraceabilityDiagTable", "-1");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), kRefused);
}

TEST_F(Rilko1TraceabilityOffline, ClearOfOneSetAndTheCurrentCondition) {
    ASSERT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 1, 15, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_6_MeasCondArea"), "2");
    EXPECT_EQ(MapValue("FLO_6_DataType"), "1");
    EXPECT_EQ(MapValue("FLO_6_FluMeasCond"), "1");
    EXPECT_EQ(MapValue("FLO_6_MeasCondFluMode"), "2");
    const std::string before = Snapshot();
    // Each refused call differs from the accepted one (0, 1, 15, 1) in a single argument: the UV
    // setting, then the area, then the condition.
    EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 1, 1, 1), kRefused) << "UV 1 is saved, not cleared";
    EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 4, 1, 15, 1), kRefused);
    EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 1, 15, 6), kRefused);
    EXPECT_EQ(Snapshot(), before);

    // Conditions and stored modes are numbered differently: condition 2 is mode 1, while condition
    // 1 was mode 2 above. The getter has to translate back.
    ASSERT_EQ(VeltoSDK_SetCondForUvAdjust(no, 2), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_5_MeasCondFluMode"), "1");
    int cond = -1;
    ASSERT_EQ(VeltoSDK_GetCondForUvAdjust(no, &cond), VELTO_RET_OK);
    EXPECT_EQ(cond, 2);
    EXPECT_EQ(VeltoSDK_SetCondForUvAdjust(no, 6), kRefused);
}

}  // namespace rilko1_traceability_offline
