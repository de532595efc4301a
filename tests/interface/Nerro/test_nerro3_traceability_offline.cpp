// Calibration and UV-adjustment traceability and job ids of a simulated
// Nerro of protocol version 3 through the exported functions: the dates a
// property accepts, the table ranges, the checks, the UV-adjustment
// condition and its Ganz coefficients, the traceability of the latest
// measurement and the job file ids.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace nerro3_traceability_offline {

// The same value stands for a number out of range and for a null pointer, so a check against it
// shows that a call was refused, not which rule refused it.
constexpr int kRefused = 25;  // -9992 and -9953 at the interface

// GoogleTest builds a new fixture object for each test. The tests set values through the exported
// functions and look at the map texts, or plant a text in the map and see what the getters make of
// it.
class Nerro3TraceabilityApi : public velto::test::HalvoApiTest {
protected:
    Nerro3TraceabilityApi() : HalvoApiTest("Nerro_3") {}

    // Minute and second are fixed at 30 and 45, so a case varies only the year, month, day and
    // hour. The uuid counts from 1 to 16, which makes its last byte 16.
    static VeltoTraceabilityProp Prop(int year, int month, int day, int hour = 12) {
        VeltoTraceabilityProp p{};
        const int32_t date[6] = {year, month, day, hour, 30, 45};
        // Copies 24 bytes, six 32-bit integers in the order year, month, day, hour, minute,
        // second. The date member must keep that order and be at least that large.
        std::memcpy(p.date, date, sizeof date);
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<unsigned char>(i + 1);
        return p;
    }
    // A search with rfind from position 0 can match only at the start of the key, so this is a
    // prefix test; the loop ends at the first hit.
    bool Has(const std::string& prefix) {
        for (const auto& [key, value] : Map())
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(Nerro3TraceabilityApi, PropertyDatesAreCheckedBeforeAnythingIsStored) {
    VeltoTraceabilityProp leap = Prop(2024, 2, 29);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, &leap), VELTO_RET_OK);
    // The map holds the year as its distance from 2000: 2024 is written as 24, and the getter adds
    // the 2000 again.
    EXPECT_EQ(MapValue("CDT_13_Year1"), "24");
    VeltoTraceabilityProp back{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCalProp(no, 1, &back), VELTO_RET_OK);
    EXPECT_EQ(back.date[0], 2024);
    EXPECT_EQ(back.date[2], 29);
    EXPECT_EQ(back.uuid[15], 16);

    // Each row breaks one rule. 2100 is divisible by 100 but not by 400, so it has no 29 February;
    // April ends on the 30th; 1999 and 2256 lie -1 and 256 from 2000, outside what one byte holds;
    // hours end at 23.
    const struct {
        const char* what;
        VeltoTraceabilityProp prop;
    } refused[] = {
        {"29 Feb 2100", Prop(2100, 2, 29)}, {"31 April", Prop(2030, 4, 31)}, {"1999", Prop(1999, 1, 1)},
        {"2256", Prop(2256, 1, 1)},         {"hour 24", Prop(2030, 1, 1, 24)},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 0, &r.prop), kRefused) << r.what;
        EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &r.prop), kRefused) << r.what;
    }
    // The prefix check works for the user tables only, because the accepted white property has
    // already put CDT_13_ keys into the map.
    EXPECT_FALSE(Has("UDT_13_")) << "nothing written by a refused property";
    // This date was accepted for a white table above, so the refusal comes from gloss table number
    // 2.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForGlossCalProp(no, 2, &leap), kRefused);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, nullptr), kRefused);

    // A table with a uuid but no date holds nothing.
    SetMapValue("UDT_13_uuid1", "0@0@0@9@0@0@0@0@0@0@0@0@0@0@0@0");
    VeltoTraceabilityProp zero{};
    // The map has 9 at this index and the caller 7, so a getter that copied the uuid before it
    // noticed the missing date would be caught.
    zero.uuid[3] = 7;
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 1, &zero), VELTO_RET_NO_DATA);
    EXPECT_EQ(zero.uuid[3], 7) << "the caller's record untouched";
}

TEST_F(Nerro3TraceabilityApi, TableNumbersAndChecks) {
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCal(no, 2), kRefused);
    // 257 is 0x101 with a low byte of 1: narrowed to a byte before the range check, it would pass
    // as table 1.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCal(no, 257), kRefused) << "checked whole, not as table 1";
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCal(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_10_WhiteCalTable"), "1");
    int table = -1;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, &table), VELTO_RET_OK);
    EXPECT_EQ(table, 1);

    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjust(no, 15), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_10_UvCalTable"), "15");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjust(no, &table), VELTO_RET_OK);
    EXPECT_EQ(table, 15);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjust(no, 16), kRefused);
    // The setter refuses 16, so the text is planted to show that the getter applies the range to
    // what it reads as well.
    SetMapValue("FLO_10_UvCalTable", "16");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjust(no, &table), kRefused);

    // The refused call has to come first: the accepted one below writes a CDT_25_ key, after which
    // the absence check could not hold.
    EXPECT_EQ(VeltoSDK_CheckTraceabilityGlossCal(no, 2, 1), kRefused);
    EXPECT_FALSE(Has("CDT_24_") || Has("CDT_25_"));
    ASSERT_EQ(VeltoSDK_CheckTraceabilityGlossCal(no, 1, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_25_GlossCalTable"), "1");
    // The two arguments differ, 0 and 15, so the 15 in the map shows that the last one is the
    // table.
    ASSERT_EQ(VeltoSDK_CheckTraceabilityUvAdjust(no, 0, 15), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_15_UvCalTable"), "15");
    EXPECT_EQ(VeltoSDK_CheckTraceabilityUvAdjust(no, 1, 16), kRefused);
}

TEST_F(Nerro3TraceabilityApi, UvAdjustmentConditionsAndGanzCoefficients) {
    const VeltoTraceabilityProp prop = Prop(2031, 5, 6);
    VeltoUvAdjustTraceability uv{};
    uv.area = 1;
    uv.uvcond = 1;  // WI
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, &uv), VELTO_RET_OK);
    // The stored mode is not the caller's number. uvcond 1 is written as 2 and a stored 1 is read
    // as 2, while 5 is 5 both ways, so setter and getter must use the same table in opposite
    // directions.
    EXPECT_EQ(MapValue("FLO_13_FluCoefMode3"), "2");
    EXPECT_EQ(MapValue("FLO_13_MeasCondArea3"), "1");
    EXPECT_FALSE(Has("FLO_14_"));

    // Read back: uvcond through the table; sci and sce stay as passed.
    VeltoTraceabilityProp p{};
    VeltoUvAdjustTraceability got{};
    got.sci[0] = 7.5;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 3, &p, &got), VELTO_RET_OK);
    EXPECT_EQ(got.uvcond, 1);
    EXPECT_EQ(got.area, 1);
    EXPECT_EQ(got.sci[0], 7.5);
    EXPECT_EQ(p.date[0], 2031);
    SetMapValue("FLO_13_FluCoefMode3", "1");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 3, &p, &got), VELTO_RET_OK);
    EXPECT_EQ(got.uvcond, 2);

    // Ganz: every coefficient checked before the first record is written.
    VeltoUvAdjustTraceability ganz{};
    ganz.uvcond = 5;
    // The sci values run from 0.25 to 6.25 and the sce values from -0.5 to -6.5. No two are equal,
    // so a swapped pair or a mixed-up half shows in the map texts.
    for (int i = 0; i < 7; ++i) {
        ganz.sci[i] = i + 0.25;
        ganz.sce[i] = -(i + 0.5);
    }
    // The magnitude limit lies between 99999999.9, accepted below, and this value. It sits in the
    // second array, so a setter that wrote while checking would already have left keys behind.
    ganz.sce[4] = 1.0e8;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 11, &prop, &ganz), kRefused);
    EXPECT_FALSE(Has("FLO_13_FluCoefMode11"));
    EXPECT_FALSE(Has("FLO_14_"));
    ganz.sce[4] = 99999999.9;
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 11, &prop, &ganz), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_13_FluCoefMode11"), "5");
    // In these keys 11 is the table, and the digit after the dash tells sci (0) from sce (1):
    // P11-0 is sci[0] and DWS11-1 is sce[6]. D11-0 is 0 although no passed coefficient is.
    EXPECT_EQ(MapValue("FLO_14_D11-0"), "0.000000");
    EXPECT_EQ(MapValue("FLO_14_P11-0"), "0.250000");
    EXPECT_EQ(MapValue("FLO_14_DWS11-1"), "-6.500000");
    VeltoUvAdjustTraceability back{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 11, &p, &back), VELTO_RET_OK);
    EXPECT_EQ(back.uvcond, 5);
    EXPECT_DOUBLE_EQ(back.sci[6], 6.25);
    // As text with six decimals this is 99999999.900000, 14 digits, which a double can carry, so
    // the value survives the round trip.
    EXPECT_DOUBLE_EQ(back.sce[4], 99999999.9);

    VeltoUvAdjustTraceability bad = uv;
    bad.uvcond = 6;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 4, &prop, &bad), kRefused);
    bad = uv;
    bad.area = 2;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 4, &prop, &bad), kRefused);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 16, &prop, &uv), kRefused);
    EXPECT_FALSE(Has("FLO_13_FluCoefMode4"));
    // Table 3 was written above with area 1; changing only the area makes the getter refuse the
    // whole record.
    SetMapValue("FLO_13_MeasCondArea3", "2");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 3, &p, &got), kRefused);
}

TEST_F(Nerro3TraceabilityApi, LatestMeasurementNamesItsTables) {
    VeltoTraceabilityProp user = Prop(2032, 7, 8);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &user), VELTO_RET_OK);
    SetMapValue("MSC_15_TraceabilityCal", "1");
    SetMapValue("MSC_15_TraceabilityCalTable", "0");
    SetMapValue("MSC_15_TraceabilityGcalTable", "-1");
    SetMapValue("MSC_15_TraceabilityUvcalTable", "0");
    VeltoTraceability t{};
    // The fill makes sure that the zeros expected below were written by the call and were not
    // there before.
    std::memset(&t, 0x5a, sizeof t);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    // Calibration 1 with table 0 is reported as the user's and the white record comes back zeroed.
    // Table -1 means no gloss calibration, but for UV adjustment it is table 0 that means none;
    // gloss table 0 is a real table, as the second half shows.
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enWhiteCal, 0);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(t.enUvAdjustCal, 0);
    EXPECT_EQ(t.user.date[0], 2032);
    EXPECT_EQ(t.white.date[0], 0);

    // A UV table other than 0 is read with its property.
    VeltoUvAdjustTraceability uv{};
    const VeltoTraceabilityProp uvProp = Prop(2033, 1, 2);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 9, &uvProp, &uv), VELTO_RET_OK);
    SetMapValue("MSC_15_TraceabilityUvcalTable", "9");
    SetMapValue("MSC_15_TraceabilityGcalTable", "0");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enUvAdjustCal, 1);
    EXPECT_EQ(t.uvadjust.date[0], 2033);
    EXPECT_EQ(t.enGlossCal, 1);
    EXPECT_EQ(t.gloss.uuid[15], 2) << "the default gloss table 0";
}

TEST_F(Nerro3TraceabilityApi, JobIds) {
    unsigned char id[16];
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i + 1);
    ASSERT_EQ(VeltoSDK_SetJobId(no, 3, id), VELTO_RET_OK);
    // The sixteen bytes travel as decimal numbers joined by @, under a key that ends in the job
    // number.
    EXPECT_EQ(MapValue("JOB_9_JobFileID3"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    unsigned char back[16] = {};
    ASSERT_EQ(VeltoSDK_GetJobId(no, 3, back), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(back, id, 16), 0);
    EXPECT_EQ(VeltoSDK_SetJobId(no, 5, id), kRefused);
    EXPECT_EQ(VeltoSDK_GetJobId(no, 5, back), kRefused);
    EXPECT_EQ(VeltoSDK_SetJobId(no, 0, nullptr), kRefused);
}

}  // namespace nerro3_traceability_offline
