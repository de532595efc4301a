// A simulated Pavor through the exported functions, for every protocol
// version: capabilities, latest data by UV setting, the calibration
// references and their checks, conditions, counters, the lamp check, the
// finder centre, and the single-geometry UV adjustment with its
// coefficient sets, fluorescence mode and UV-calibration tables, as the map
// of the simulated instrument holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"
#include "support/ZoneScope.h"

namespace pavor_offline {

// Runs each case below against two simulated ports and checks SDK calls from two sides: the value
// another SDK call reads back, and the raw text the instrument's map holds under a key. Area, UV
// setting and adjustment condition have one number at the interface and often another in the map,
// so many checks pin that translation. Tests put the instrument into a state by SDK calls or by
// writing map keys directly, and later steps depend on what earlier ones left there. Refusals are
// bracketed by a snapshot of the map where the test must show that nothing was written.
constexpr int kRefused = VELTO_RET_BAD_PARAM;  // -9992 and -9953 at the interface
constexpr int kNoData = VELTO_RET_NO_DATA;

// GetParam() is static in GoogleTest, so the constructor may use it for the first base although
// the parameter base is constructed after it. The parameter is the port name.
class PavorOffline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    PavorOffline() : HalvoApiTest(GetParam()) {}

    void SetUp() override {
        HalvoApiTest::SetUp();
        // Without an interval no calibration falls due, so calls can answer VELTO_RET_OK exactly;
        // a due warning would turn that into VELTO_RET_WARNING and fail the equality checks.
        SetMapValue("CLS_5_CalInterval", "0");
    }
    // The UV setting by its instrument code (0 -> 0, 7 -> 3, 9 -> 7, 10 -> 8,
    // 15 -> 5).
    void UvCode(const char* code) { SetMapValue("MCN_19_MeasCondUV", code); }
    // The lists passed to the SDK hold 39 doubles; a constant list makes a single altered entry
    // the sole cause of a refusal.
    static std::vector<double> Values(double v) { return std::vector<double>(39, v); }
    static VeltoUvAdjustCoef Coefficients(const VeltoDateTime& date) {
        VeltoUvAdjustCoef c{};
        // Each index gets its own value, so a shifted or truncated copy shows: coef runs from 1 to
        // 39, corr from 0 down to -76.
        for (int i = 0; i < 39; ++i) c.coef[i] = 1.0 + i, c.corr[i] = -2.0 * i;
        c.date = date;
        return c;
    }
    int Uv() {
        // The start value -1 is no UV setting, so a call that fails to fill it cannot pass for
        // one. EXPECT is used because ASSERT needs a function returning void.
        int32_t uv = -1;
        EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
        return uv;
    }
};

// ----------------------------------------------------------- the device

TEST_P(PavorOffline, CapabilitiesOfTheModel) {
    // Vector equality also compares order, so the lists must arrive in exactly this sequence.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUv), (std::vector<int>{0, 7, 8, 15, 16, 9, 10, 11, 12}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 2}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Capability(VeltoSDK_GetCapabilityOfSpecularComponent, VELTO_RET_NOT_SUPPORTED);
    int32_t trigger = 0;
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_NOT_SUPPORTED);
}

// One measurement serves the whole test. Only the UV setting changes afterwards, which shows that
// the setting at reading time decides which data types are delivered.
TEST_P(PavorOffline, LatestDataByUvSetting) {
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    MeasureAndPoll();
    UvCode("0");
    // The Get calls answer from the copy this load makes; the Read calls further down need no
    // load.
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    const std::vector<double> ten = LatestSpec(10);
    EXPECT_GT(ten[0], 0.0);
    EXPECT_EQ(LatestSpec(1), ten);
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 12, out.data()), kNoData) << "an entry of zeros";
    // The two codes differ in meaning: type 12 exists but is empty under UV 0, while type 2 is no
    // data type of this model.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, out.data()), kRefused);

    UvCode("3");  // UV 7
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), kNoData);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 12, out.data()), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 14, out.data()), kNoData);
    UvCode("7");  // UV 9
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 14, out.data()), VELTO_RET_OK);
    // The copy still dates from UV 0, so it is loaded again before type 14 is compared with type
    // 10.
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_NE(LatestSpec(14), LatestSpec(10));
}

TEST_P(PavorOffline, CalibrationReferencesOfBothAreas) {
    const std::vector<double> white = Values(99.5);
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, 1234567, white.data()), VELTO_RET_OK);
    int32_t id = -1;
    std::vector<double> back(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 1234567);
    EXPECT_EQ(back, white);

    // Taken after the accepted write, so the comparison below covers the refused calls alone.
    const std::string before = Snapshot();
    std::vector<double> low = white;
    // One entry out of 39 below the limit is enough to refuse the whole list.
    low[17] = 49.9;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 1, low.data()), kRefused);
    // Eight digits are refused, while the seven of 1234567 were accepted above.
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 10000000, white.data()), kRefused);
    // Area 1 is not among the model's areas, which are 0 and 2.
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 1, white.data()), kRefused);
    // Nine characters are one too many; the same text cut to eight is accepted below.
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "ABCDEFGHI", white.data()), kRefused);
    EXPECT_EQ(Snapshot(), before) << "a refused write sends nothing";

    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "ABCDEFGH", white.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UDT_2_UserCalId"), "ABCDEFGH");
    // Room for eight characters and the terminating zero.
    char userId[9] = {};
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 0, userId, back.data()), VELTO_RET_OK);
    EXPECT_STREQ(userId, "ABCDEFGH");
}

TEST_P(PavorOffline, ConditionsCountersLampAndFinder) {
    EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 1), kRefused);
    EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 10), kRefused) << "no mask detection for the automatic area";
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 2), VELTO_RET_OK);
    // Area 2 is held as code 0, and the read below has to translate it back to 2.
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "0");
    int32_t area = -1;
    ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 2);

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 104, 5), kRefused) << "no counter and no function of that id";
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 123, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForRef_UV420Cut"), "7");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 123, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 7);

    // UV 15 is set beforehand so that the lamp check has a distinctive setting to restore.
    ASSERT_EQ(VeltoSDK_SetUv(no, 15), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "5");
    float r1 = 0, r2 = 0, r3 = 0;
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_EQ(Uv(), 15) << "the UV setting is put back";
    EXPECT_EQ(VeltoSDK_SetUv(no, 1), kRefused);

    EXPECT_EQ(VeltoSDK_SetFinderCenterPosition(no, 16, 0), kRefused);
    // Opposite signs at both extremes would expose swapped axes or a lost sign as well as a wrong
    // limit.
    ASSERT_EQ(VeltoSDK_SetFinderCenterPosition(no, -15, 15), VELTO_RET_OK);
    int32_t x = 0, y = 0;
    ASSERT_EQ(VeltoSDK_GetFinderCenterPosition(no, &x, &y), VELTO_RET_OK);
    EXPECT_EQ(x, -15);
    EXPECT_EQ(y, 15);
}

// ------------------------------------------------------- UV adjustment

TEST_P(PavorOffline, ReferencesAndAdjustmentRefusals) {
    const std::vector<double> profile = Values(95.0);
    EXPECT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, 0, profile.data()), kRefused);
    const std::string before = Snapshot();
    // Condition 5 is a capability of the model, yet this call refuses it; the call that works from
    // stored data accepts it further down and only lacks its input.
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 5), kRefused);
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 1), kNoData) << "no whiteness stored";
    EXPECT_EQ(Snapshot(), before) << "nothing written";
    ASSERT_EQ(VeltoSDK_SetProfileForUvAdjust(no, profile.data()), VELTO_RET_OK);
    UvCode("0");
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), kRefused) << "UV 0 is no adjustment setting";

    UvCode("8");  // UV 10
    VeltoUvAdjustGanz ganz{};
    ganz.count = 3;
    // All five entries are filled although count is 3, because the same record is sent again with
    // count 5.
    for (int i = 0; i < 5; ++i) ganz.whiteness[i] = 100 + i, ganz.tint[i] = 0.5;
    EXPECT_EQ(VeltoSDK_SetGanzForUvAdjust(no, &ganz), kRefused);
    // The refused set was not kept, so the adjustment still finds none.
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 5), kNoData) << "no Ganz set of 4 or 5";
    ganz.count = 5;
    ASSERT_EQ(VeltoSDK_SetGanzForUvAdjust(no, &ganz), VELTO_RET_OK);
    const std::vector<double> full = Values(90.0), cut = Values(80.0);
    // Fills samples 0 to 3. With a Ganz set of 5 now stored, the fifth sample is the only input
    // left to miss.
    for (int n = 0; n < 4; ++n) ASSERT_EQ(VeltoSDK_SetDataForUvAdjust(no, -1, n, full.data(), cut.data()), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 5), kNoData) << "sample 4 never set";
}

TEST_P(PavorOffline, AdjustmentsWriteTheSetOfTheCurrentAreaAndCondition) {
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    const std::vector<double> profile = Values(95.0);
    ASSERT_EQ(VeltoSDK_SetProfileForUvAdjust(no, profile.data()), VELTO_RET_OK);
    UvCode("8");  // UV 10: fluorescence condition 1; the area is 2 (code 0)
    // The keys checked next end in area code and fluorescence condition: area 2 is code 0 and UV
    // 10 gives condition 1, hence "0-1".
    ASSERT_EQ(VeltoSDK_PerformUvAdjust(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0-1"), "0");
    EXPECT_NE(MapValue("FLO_1_FluCoef0-1"), "<absent>");
    EXPECT_EQ(MapValue("FLO_2_D0-1"), "<absent>") << "no scalars for a profile";

    // The measured spectra are sample 0 of the area: a fit from data uses them.
    const std::string coef = MapValue("FLO_1_FluCoef0-1");
    // Clearing first proves that the equal coefficients come from a new fit and not from the old
    // entry. The profile and the measured sample survive the clearing, or the next call could not
    // succeed.
    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0-1"), "0");
    EXPECT_EQ(MapValue("FLO_1_FluCoef0-1"), coef);
    int cond = -1;
    VeltoUvAdjustCoef back{};
    ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 2, -1, &cond, &back), VELTO_RET_OK);
    EXPECT_EQ(cond, 0);
    EXPECT_LE(*std::max_element(std::begin(back.coef), std::end(back.coef)), 2.0) << "the ceiling of every fit";
}

TEST_P(PavorOffline, CoefficientSetsInUtcByCondition) {
    velto::test::ZoneScope zone("CET-1");
    UvCode("8");  // UV 10, fluorescence condition 1
    // In a POSIX zone string "CET-1" lies one hour ahead of UTC, so local 10:20:30 is stored as
    // 09:20:30 and must read back as 10.
    VeltoUvAdjustCoef set = Coefficients({2024, 3, 5, 10, 20, 30});
    const std::string before = Snapshot();
    VeltoUvAdjustCoef bad = set;
    // A single coefficient out of range refuses the set; the largest accepted here is 39.
    bad.coef[3] = 200.5;
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, -1, 0, &bad), kRefused);
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 1, -1, 0, &set), kRefused);
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 0, &set), kRefused);
    EXPECT_EQ(Snapshot(), before);

    // The area is given explicitly, while the fluorescence condition follows from the current UV
    // setting. Area 0 is code 1, so the keys end in "1-1".
    ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, -1, 1, &set), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_Year1-1"), "24");
    EXPECT_EQ(MapValue("FLO_0_Hour1-1"), "9") << "held in UTC";
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode1-1"), "2") << "WI is the instrument's 2";
    int cond = -1;
    VeltoUvAdjustCoef back{};
    ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, -1, &cond, &back), VELTO_RET_OK);
    EXPECT_EQ(cond, 1);
    EXPECT_EQ(back.date.year, 2024);
    EXPECT_EQ(back.date.hour, 10);
    EXPECT_EQ(back.date.second, 30);
    // Index 38 holds 1 + 38 = 39, the last entry of the set.
    EXPECT_EQ(back.coef[38], 39.0);
    EXPECT_EQ(back.corr[1], -2.0);

    // UV 13 addresses condition 1 directly; UV 15 measures with it.
    VeltoUvAdjustCoef other = Coefficients({2024, 6, 1, 12, 0, 0});
    // Differs from the 1.0 of the first set, so the read below shows which of the two sets was
    // returned.
    other.coef[0] = 7.5;
    ASSERT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 2, -1, 13, 3, &other), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0-1"), "3");
    // UV 10 is valid as a measuring setting but does not address a set in this call.
    EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 2, -1, 10, 3, &other), kRefused);
    UvCode("5");  // UV 15
    ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 2, -1, &cond, &back), VELTO_RET_OK);
    EXPECT_EQ(back.coef[0], 7.5);
    EXPECT_EQ(cond, 3);
    EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 2, -1, 14, &cond, &back), kNoData) << "condition 3 never written";

    // The current area is 2 (the instrument's 0): its set of condition 1 goes.
    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0-1"), "<absent>");
    EXPECT_EQ(MapValue("FLO_1_FluCoef0-1"), "<absent>");
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 2, -1, &cond, &back), kNoData);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode1-1"), "2") << "area 0 keeps its set";
}

TEST_P(PavorOffline, FluorescenceModeAndTraceabilityTables) {
    ASSERT_EQ(VeltoSDK_SetCondForUvAdjust(no, 1), VELTO_RET_OK);
    // The same translation as for a coefficient set: condition 1 is held as 2.
    EXPECT_EQ(MapValue("FLO_5_MeasCondFluMode"), "2");
    int cond = -1;
    ASSERT_EQ(VeltoSDK_GetCondForUvAdjust(no, &cond), VELTO_RET_OK);
    EXPECT_EQ(cond, 1);
    EXPECT_EQ(VeltoSDK_SetCondForUvAdjust(no, 6), kRefused);

    // 30 February exists in no year, so the date alone causes the refusal; 29 February is valid
    // because 2024 is a leap year.
    VeltoTraceabilityProp prop{{2024, 2, 30, 1, 2, 3}, {}};
    VeltoUvAdjustTraceability uv{};
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 5, &prop, &uv), kRefused);
    prop.date[2] = 29;
    // Sixteen different bytes, 0x10 to 0x1F, so the last one read back proves full length and
    // order.
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<std::uint8_t>(0x10 + i);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 5, &prop, &uv), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_13_Year5"), "24");
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 49, &prop, &uv), kRefused);
    VeltoTraceabilityProp read{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 5, &read, &uv), VELTO_RET_OK);
    EXPECT_EQ(read.date[0], 2024);
    EXPECT_EQ(read.date[2], 29);
    EXPECT_EQ(read.uuid[15], 0x1F);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 6, &read, &uv), kNoData) << "a table without a date";

    // A measurement under UV 0 names no UV-calibration table.
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    UvCode("0");
    MeasureAndPoll();
    VeltoTraceability trace{};
    // A marker that the call must overwrite; the zeroed record alone could not show that the
    // unused part is cleared.
    trace.uvadjust.date[0] = 99;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &trace), VELTO_RET_OK);
    EXPECT_EQ(trace.enWhiteCal, 1);
    EXPECT_EQ(trace.enUvAdjustCal, 0);
    EXPECT_EQ(trace.uvadjust.date[0], 0);
    EXPECT_EQ(trace.enGlossCal, 0);

    // A set saved for the current area and UV setting puts its table in
    // force: a measurement then names it, with the set's date.
    velto::test::ZoneScope zone("UTC0");
    UvCode("8");  // UV 10
    // Under UTC0 local time and UTC agree, so hour 8 comes back unchanged in the traceability
    // record.
    const VeltoUvAdjustCoef set = Coefficients({2024, 7, 1, 8, 9, 10});
    ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 2, -1, 0, &set), VELTO_RET_OK);
    int table = -1;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjust(no, &table), VELTO_RET_OK);
    EXPECT_GT(table, 0);
    // Measures again because the record describes the latest measurement, and the previous one was
    // made under UV 0 before the set existed.
    MeasureAndPoll();
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &trace), VELTO_RET_OK);
    EXPECT_EQ(trace.enUvAdjustCal, 1);
    EXPECT_EQ(trace.uvadjust.date[0], 2024);
    EXPECT_EQ(trace.uvadjust.date[3], 8);
}

// Each test runs once per port name, so an expectation that holds for one protocol version only
// does not belong in the shared bodies.
INSTANTIATE_TEST_SUITE_P(Versions, PavorOffline, ::testing::Values("Pavor_1", "Pavor_2"), velto::test::CaseName{});

}  // namespace pavor_offline
