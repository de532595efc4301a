// A simulated Lodrix of protocol version 3 through the exported functions:
// the traceability tables of the white and user calibrations and of the UV
// adjustment, the traceability of the latest measurement, and the names of
// the user equations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Checks how calibration tables, UV-adjustment coefficients, the measurement's summary and user
// equation names travel between the SDK and the simulated instrument's key map. Most tests write
// through a setter, inspect the raw keys and read back through the getter. SetMapValue plants what
// no setter would store, such as invalid codes or the result of a measurement. A measurement holds
// only table numbers, so the tables it names must be written before its traceability is read.
// Refused writes must leave Snapshot() unchanged.
class Lodrix3Traceability : public velto::test::HalvoApiTest {
protected:
    Lodrix3Traceability() : HalvoApiTest("Lodrix_3") {}

    // The date is not checked here, since some tests pass impossible ones on purpose.
    static VeltoTraceabilityProp Prop(int32_t year, int32_t month, int32_t day) {
        VeltoTraceabilityProp p{{year, month, day, 1, 2, 3}, {}};
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(i + 1);
        return p;
    }
    // All fourteen values differ: sci runs from 1.5 up to 7.5 and sce from -2.25 down to -8.25. A
    // swapped set or a shifted index therefore shows, and the values are exact in binary.
    static VeltoUvAdjustTraceability Coefficients(int32_t cond) {
        VeltoUvAdjustTraceability t{1, cond, {}, {}};
        for (int i = 0; i < 7; ++i) {
            t.sci[i] = 1.5 + i;
            t.sce[i] = -2.25 - i;
        }
        return t;
    }
};

TEST_F(Lodrix3Traceability, TableNumbersAreCheckedWholeAndStoredUnderTheKindsKey) {
    // Each kind's range; 256 is no table 0.
    const struct {
        // Function pointers let one loop put all three kinds through the same checks; last is the
        // highest table number the kind accepts.
        int (*set)(int, int);
        int (*get)(int, int*);
        const char* key;
        int last;
    } kinds[] = {
        {VeltoSDK_SetTraceabilityForWhiteCal, VeltoSDK_GetTraceabilityForWhiteCal, "CDT_10_WhiteCalTable", 1},
        {VeltoSDK_SetTraceabilityForUserCal, VeltoSDK_GetTraceabilityForUserCal, "UDT_10_UserCalTable", 1},
        {VeltoSDK_SetTraceabilityForUvAdjust, VeltoSDK_GetTraceabilityForUvAdjust, "FLO_10_UvCalTable", 15},
    };
    for (const auto& k : kinds) {
        // Starts at -1 so that the 0 read from an absent key must come from the getter.
        int n = -1;
        ASSERT_EQ(k.get(no, &n), VELTO_RET_OK) << k.key;
        EXPECT_EQ(n, 0) << "absent key: " << k.key;
        ASSERT_EQ(k.set(no, k.last), VELTO_RET_OK) << k.key;
        EXPECT_EQ(MapValue(k.key), std::to_string(k.last));
        ASSERT_EQ(k.get(no, &n), VELTO_RET_OK);
        EXPECT_EQ(n, k.last);
        const std::string before = Snapshot();
        // For the UV adjustment this tries 16, 256 and -1. Cut to one byte, 256 would pass as 0,
        // hence the check of the whole number.
        for (int bad : {k.last + 1, 256, -1}) EXPECT_EQ(k.set(no, bad), VELTO_RET_BAD_PARAM) << k.key << " " << bad;
        EXPECT_EQ(Snapshot(), before);
        // The setter would refuse these, so they are planted in the map. The getter has to check
        // the range of what it reads as well as whether it is a number.
        for (const std::string& stored : {std::to_string(k.last + 1), std::string("x")}) {
            SetMapValue(k.key, stored);
            EXPECT_EQ(k.get(no, &n), VELTO_RET_BAD_PARAM) << k.key << " " << stored;
        }
        EXPECT_EQ(k.get(no, nullptr), VELTO_RET_BAD_PARAM);
    }
}

TEST_F(Lodrix3Traceability, ChecksWriteTheTableUnderTheTypesKey) {
    // Type 0 writes to the first key and type 1 to the second. The key numbers are 14 and 15 for
    // the two calibrations but 15 and 16 for the UV adjustment, whose FLO_14 keys hold
    // coefficients.
    const struct {
        int (*check)(int, int, int);
        const char* key0;
        const char* key1;
        int last;
    } kinds[] = {
        {VeltoSDK_CheckTraceabilityWhiteCal, "CDT_14_WhiteCalTable", "CDT_15_WhiteCalTable", 1},
        {VeltoSDK_CheckTraceabilityUserCal, "UDT_14_UserCalTable", "UDT_15_UserCalTable", 1},
        {VeltoSDK_CheckTraceabilityUvAdjust, "FLO_15_UvCalTable", "FLO_16_UvCalTable", 15},
    };
    for (const auto& k : kinds) {
        ASSERT_EQ(k.check(no, 0, k.last), VELTO_RET_OK) << k.key0;
        EXPECT_EQ(MapValue(k.key0), std::to_string(k.last));
        ASSERT_EQ(k.check(no, 1, 0), VELTO_RET_OK) << k.key1;
        EXPECT_EQ(MapValue(k.key1), "0");
        const std::string before = Snapshot();
        EXPECT_EQ(k.check(no, 2, 0), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(k.check(no, 0, k.last + 1), VELTO_RET_BAD_PARAM);
        // Type 1 is valid here, so the table number alone is refused; its low byte is 0, which
        // would pass.
        EXPECT_EQ(k.check(no, 1, 256), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(Lodrix3Traceability, CalibrationDatesAreValidatedAndReadBack) {
    // 2024 is a leap year, so this date exists; 29 February 2023, used below, does not.
    const VeltoTraceabilityProp leap = Prop(2024, 2, 29);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, &leap), VELTO_RET_OK);
    // Years are stored as their distance from 2000, so 2024 becomes 24.
    EXPECT_EQ(MapValue("CDT_13_Year1"), "24");
    VeltoTraceabilityProp out{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCalProp(no, 1, &out), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&out, &leap, sizeof out), 0);

    const std::string before = Snapshot();
    // 1999 would be stored as -1 and 2256 as 256, on either side of what one byte holds. The other
    // two are a day and a month that do not exist.
    for (const auto& bad : {Prop(2023, 2, 29), Prop(1999, 12, 31), Prop(2256, 1, 1), Prop(2024, 13, 1)})
        EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &bad), VELTO_RET_BAD_PARAM) << bad.date[0];
    // A bad date is refused before the table number is looked at.
    const VeltoTraceabilityProp badDate = Prop(2023, 2, 29);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 2, &badDate), VELTO_RET_BAD_PARAM);
    // The date is good here, so the table number alone causes the refusal.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 256, &leap), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // A table whose date is all zero holds nothing, whatever its uuid.
    SetMapValue("UDT_13_uuid0", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    // The sets for this table were all refused, so it has no date keys. The fill pattern shows
    // whether the getter touches the output when it reports no data.
    std::memset(&out, 0x5a, sizeof out);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 0, &out), VELTO_RET_NO_DATA);
    EXPECT_EQ(out.date[0], 0x5a5a5a5a);
}

TEST_F(Lodrix3Traceability, UvAdjustmentConditionFiveCarriesBothCoefficientSets) {
    const VeltoTraceabilityProp prop = Prop(2030, 6, 15);
    const VeltoUvAdjustTraceability in = Coefficients(5);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 12, &prop, &in), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_13_FluCoefMode12"), "5");
    EXPECT_EQ(MapValue("FLO_13_MeasCondArea12"), "1");
    EXPECT_EQ(MapValue("FLO_13_Year12"), "30");
    // The suffix tells the sets apart: P12-0 is sci[0], 1.5, and DWS12-1 is sce[6], -2.25 - 6 =
    // -8.25. D12-0 reads 0.0, a value that none of the fourteen coefficients supplies.
    EXPECT_EQ(std::stod(MapValue("FLO_14_P12-0")), 1.5);
    EXPECT_EQ(std::stod(MapValue("FLO_14_DWS12-1")), -8.25);
    EXPECT_EQ(std::stod(MapValue("FLO_14_D12-0")), 0.0);

    VeltoTraceabilityProp outProp{};
    VeltoUvAdjustTraceability out{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 12, &outProp, &out), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&outProp, &prop, sizeof prop), 0);
    EXPECT_EQ(out.area, 1);
    EXPECT_EQ(out.uvcond, 5);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(out.sci[i], in.sci[i]) << i;
        EXPECT_EQ(out.sce[i], in.sce[i]) << i;
    }

    // Any value out of range refuses the whole record before anything is written.
    const std::string before = Snapshot();
    VeltoUvAdjustTraceability bad = in;
    // This is the last of the fourteen coefficients, so the check has to reach the end before the
    // first key is written.
    bad.sce[6] = 1e8;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, &bad), VELTO_RET_BAD_PARAM);
    // Starts again from the good record, so each refusal has a single cause.
    bad = in;
    bad.area = 2;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, &bad), VELTO_RET_BAD_PARAM);
    bad = in;
    bad.uvcond = 6;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, &bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 16, &prop, &in), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Lodrix3Traceability, UvAdjustmentOtherConditionsTravelWithoutCoefficients) {
    const VeltoTraceabilityProp prop = Prop(2030, 6, 15);
    VeltoUvAdjustTraceability in = Coefficients(1);
    in.sci[0] = 1e12;  // not looked at for conditions other than 5
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 4, &prop, &in), VELTO_RET_OK);
    // Interface value and stored code are not the same for every condition: 1 is stored as 2,
    // while 5 was stored as 5 above.
    EXPECT_EQ(MapValue("FLO_13_FluCoefMode4"), "2") << "WI travels as 2";
    // With start position 0, rfind returns 0 only for keys that begin with the prefix, so this
    // requires that no coefficient key exists.
    for (const auto& [key, value] : Map()) EXPECT_NE(key.rfind("FLO_14_", 0), 0u) << key;

    VeltoTraceabilityProp outProp{};
    // Filled with known coefficients beforehand, because for this condition the getter must set
    // the condition and leave both arrays alone.
    VeltoUvAdjustTraceability out = Coefficients(0);
    const VeltoUvAdjustTraceability untouched = out;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 4, &outProp, &out), VELTO_RET_OK);
    EXPECT_EQ(out.uvcond, 1);
    EXPECT_EQ(std::memcmp(out.sci, untouched.sci, sizeof out.sci), 0);
    EXPECT_EQ(std::memcmp(out.sce, untouched.sce, sizeof out.sce), 0);

    // Stored codes without an interface value.
    SetMapValue("FLO_13_MeasCondArea4", "1");
    SetMapValue("FLO_13_FluCoefMode4", "6");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 4, &outProp, &out), VELTO_RET_BAD_PARAM);
    // Table 5 was never written, so it reports no data, whereas table 4 exists but holds an
    // unusable code.
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 5, &outProp, &out), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 4, nullptr, &out), VELTO_RET_BAD_PARAM);
}

TEST_F(Lodrix3Traceability, MeasurementNamesItsCalibrationAndUvAdjustmentTables) {
    const VeltoTraceabilityProp user = Prop(2025, 3, 4);
    const VeltoTraceabilityProp uv = Prop(2026, 7, 8);
    const VeltoUvAdjustTraceability coefficients = Coefficients(0);
    // Both tables are stored first, because the measurement keys below refer to them only by
    // number.
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 1, &user), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &uv, &coefficients), VELTO_RET_OK);
    // Stands in for a measurement. With this value the calibration table is reported as the user
    // calibration, not the white one.
    SetMapValue("MSC_15_TraceabilityCal", "1");
    SetMapValue("MSC_15_TraceabilityCalTable", "1");
    SetMapValue("MSC_15_TraceabilityUvcalTable", "3");

    VeltoTraceability t{};
    // The pattern makes sure that the zeros expected below were written by the getter, not left
    // over.
    std::memset(&t, 0x5a, sizeof t);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enUvAdjustCal, 1);
    EXPECT_EQ(t.enWhiteCal, 0);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(t.enWaveDiagCal, 0);
    EXPECT_EQ(std::memcmp(&t.user, &user, sizeof user), 0);
    EXPECT_EQ(std::memcmp(&t.uvadjust, &uv, sizeof uv), 0);
    EXPECT_EQ(t.white.date[0], 0);

    // UV-adjustment table 0: no UV part.
    SetMapValue("MSC_15_TraceabilityUvcalTable", "0");
    // The structure is not reset between the calls, so the getter itself must clear the UV part
    // filled by the first one.
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enUvAdjustCal, 0);
    EXPECT_EQ(t.uvadjust.date[0], 0);
    // The gloss and diagnosis tables are fixed for this model.
    SetMapValue("MSC_15_TraceabilityDiagTable", "1");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_BAD_PARAM);
}

TEST_F(Lodrix3Traceability, UnofferedTraceabilityKindsAreNotSupported) {
    int n = 0;
    // Table 0 is valid for the other kinds, so the refusal concerns the kind, not the number.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForGlossCal(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosis(no, &n), VELTO_RET_NOT_SUPPORTED);
}

TEST_F(Lodrix3Traceability, UserEquationNamesTravelBesideTheTexts) {
    VeltoUserEquation in{};
    std::strcpy(in.formula, "dL*dL");
    std::strcpy(in.user_class, "cls");
    // Exactly ten characters, the longest name accepted; the eleven of ElevenChars are refused
    // below.
    std::strcpy(in.index_name, "TenLetters");
    std::strcpy(in.class_name, "Cls");
    ASSERT_EQ(VeltoSDK_SetUserEquation(no, 2, &in), VELTO_RET_OK);
    VeltoUserEquation out{};
    // Marks the buffer so that bytes the getter does not write can be recognised.
    std::memset(out.index_name, 'z', sizeof out.index_name);
    ASSERT_EQ(VeltoSDK_GetUserEquation(no, 2, &out), VELTO_RET_OK);
    EXPECT_STREQ(out.formula, "dL*dL");
    // Built with an explicit length because no terminator follows the ten characters: the next
    // byte is still 'z', and a plain string comparison would read on.
    EXPECT_EQ(std::string(out.index_name, 10), "TenLetters");
    EXPECT_EQ(out.index_name[10], 'z') << "bytes beyond the ten the instrument keeps stay";
    EXPECT_STREQ(out.class_name, "Cls");

    // Eleven characters: refused before anything is written.
    const std::string before = Snapshot();
    VeltoUserEquation longName = in;
    std::strcpy(longName.class_name, "ElevenChars");
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 1, &longName), VELTO_RET_BAD_PARAM);
    // The record is the one accepted at index 2, so only the index 3 is at fault.
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 3, &in), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
