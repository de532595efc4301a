// Calibration traceability of a simulated Halvo of protocol version 3
// through the exported functions: the default tables of the version-3 map,
// the user tables an application writes, the table numbers and checks, the
// refusals of stored values, and the traceability of the latest measurement
// before and after a simulated measurement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// The fixture gives its base class the name "Halvo_3", which selects the simulated instrument. The
// handle `no` and the helpers Map, MapValue, SetMapValue and Snapshot are inherited, so a test can
// compare what an exported function reports with what the instrument's map holds.
class Halvo3TraceabilityApi : public velto::test::HalvoApiTest {
protected:
    Halvo3TraceabilityApi() : HalvoApiTest("Halvo_3") {}

    // The parameter is a reference to an array of exactly six values, so a shorter date does not
    // compile. EXPECT lets the loop go on, so one failure lists every wrong part.
    static void ExpectDate(const VeltoTraceabilityProp& p, const int32_t (&date)[6]) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p.date[i], date[i]) << "date[" << i << "]";
    }
    // The order is year, month, day, hour, minute, second, with the full year, although the map
    // keeps a shortened one.
    static constexpr int32_t kDefaultDate[6] = {2000, 10, 10, 10, 10, 10};
};

// Both kinds of default table carry the same date, so only the last uuid byte tells them apart: 2
// for gloss table 0 and 1 for white table 1.
TEST_F(Halvo3TraceabilityApi, TheDefaultMapHoldsWhiteAndGlossTablesButNoUserTables) {
    VeltoTraceabilityProp p{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForGlossCalProp(no, 0, &p), VELTO_RET_OK);
    ExpectDate(p, kDefaultDate);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(p.uuid[i], 0) << i;
    EXPECT_EQ(p.uuid[15], 2);

    // Clearing the record keeps the values of the gloss read from satisfying the white checks
    // below.
    p = VeltoTraceabilityProp{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCalProp(no, 1, &p), VELTO_RET_OK);
    ExpectDate(p, kDefaultDate);
    EXPECT_EQ(p.uuid[15], 1);

    // No user table: no data, and the caller's record stays as it was.
    std::memset(&p, 0x5a, sizeof p);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 0, &p), VELTO_RET_NO_DATA);
    // Looking at raw bytes covers every field at once, and ASSERT stops at the first byte that
    // changed.
    for (std::size_t i = 0; i < sizeof p; ++i) ASSERT_EQ(reinterpret_cast<const unsigned char*>(&p)[i], 0x5a) << i;

    // Tables 0 and 1 exist, so 2 is the first number past the end.
    EXPECT_EQ(VeltoSDK_GetTraceabilityForGlossCalProp(no, 2, &p), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForGlossCalProp(no, 0, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Halvo3TraceabilityApi, AUserTableIsWrittenUnderItsOwnNumberAndReadsBack) {
    // This copy is the baseline for the count of added keys further down.
    const auto before = Map();
    VeltoTraceabilityProp in{{2021, 5, 6, 7, 8, 9}, {}};
    // The bytes run from 200 to 200 + 15 * 3 = 245. They fit a uint8_t, all differ, and all lie
    // above 127, so a swapped order or a signed conversion would show.
    for (int i = 0; i < 16; ++i) in.uuid[i] = static_cast<uint8_t>(200 + i * 3);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 1, &in), VELTO_RET_OK);

    const auto map = Map();
    // "Montth" is how the map spells the key. The lookup below uses at(), which throws for a
    // missing key, so a corrected spelling would break the test.
    const char* stems[] = {"Year", "Montth", "Date", "Hour", "Minute", "Second"};
    const char* values[] = {"21", "5", "6", "7", "8", "9"};
    // The year is stored without its century, 2021 as "21", and the other parts have no leading
    // zeros. The trailing "1" of each key is the table number.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(map.at(std::string("UDT_13_") + stems[i] + "1"), values[i]) << stems[i];
    EXPECT_EQ(map.at("UDT_13_uuid1"), "200@203@206@209@212@215@218@221@224@227@230@233@236@239@242@245");
    for (const char* s : stems) EXPECT_EQ(map.count(std::string("UDT_13_") + s + "0"), 0u) << s;
    EXPECT_EQ(map.count("UDT_13_uuid0"), 0u);
    EXPECT_EQ(map.count("UDT_13_Num1"), 0u) << "the table number is the key's suffix, not a value";
    // Six date keys and one uuid key make seven.
    EXPECT_EQ(map.size(), before.size() + 7) << "the seven keys of table 1 and nothing else";

    VeltoTraceabilityProp out{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 1, &out), VELTO_RET_OK);
    // Comparing whole records also shows that the stored year "21" comes back as 2021.
    EXPECT_EQ(std::memcmp(&out, &in, sizeof in), 0);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForUserCalProp(no, 0, &out), VELTO_RET_NO_DATA);

    // A refused date writes nothing.
    const std::string written = Snapshot();
    // Day 30 and month 2 are each in range on their own, so refusing this date takes a check of
    // the month's real length.
    VeltoTraceabilityProp bad{{2021, 2, 30, 0, 0, 0}, {}};
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), written);
}

TEST_F(Halvo3TraceabilityApi, TableNumbersAndChecksLiveUnderTheirKeys) {
    // Starting at -1 shows that the 0 expected below was written by the call.
    int n = -1;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, &n), VELTO_RET_OK);
    EXPECT_EQ(n, 0) << "an absent key reads 0";
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCal(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForGlossCal(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCal(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_10_WhiteCalTable"), "1");
    EXPECT_EQ(MapValue("CDT_20_GlossCalTable"), "1");
    EXPECT_EQ(MapValue("UDT_10_UserCalTable"), "0");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForGlossCal(no, &n), VELTO_RET_OK);
    EXPECT_EQ(n, 1);

    // The getter checks the stored number as well, and a refusal leaves the caller's variable
    // alone, which is why n is set to 7 first.
    SetMapValue("CDT_10_WhiteCalTable", "2");
    n = 7;
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, &n), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, nullptr), VELTO_RET_BAD_PARAM);

    // Each check type has its own key per kind.
    struct Check {
        int (*check)(int, int, int);
        int type, num;
        const char* key;
    } const checks[] = {
        {VeltoSDK_CheckTraceabilityWhiteCal, 0, 1, "CDT_14_WhiteCalTable"},
        {VeltoSDK_CheckTraceabilityWhiteCal, 1, 0, "CDT_15_WhiteCalTable"},
        {VeltoSDK_CheckTraceabilityGlossCal, 0, 1, "CDT_24_GlossCalTable"},
        {VeltoSDK_CheckTraceabilityGlossCal, 1, 1, "CDT_25_GlossCalTable"},
        {VeltoSDK_CheckTraceabilityUserCal, 0, 0, "UDT_14_UserCalTable"},
        {VeltoSDK_CheckTraceabilityUserCal, 1, 1, "UDT_15_UserCalTable"},
    };
    for (const Check& c : checks) {
        ASSERT_EQ(c.check(no, c.type, c.num), VELTO_RET_OK) << c.key;
        EXPECT_EQ(MapValue(c.key), std::to_string(c.num)) << c.key;
    }
    // The snapshot is taken after the accepted checks, so it covers just the refused calls that
    // follow. Among them, 256 would turn into the valid table 0 if it were cut to one byte before
    // the check.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_CheckTraceabilityUserCal(no, 2, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CheckTraceabilityUserCal(no, 0, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCal(no, 256), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUserCal(no, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Halvo3TraceabilityApi, StoredDatesOutsideTheirRangesAreRefused) {
    // Each text breaks one rule: a part out of range, a text that is no number, a uuid that is one
    // part short, or a uuid part of 256 that no byte can hold.
    struct Case {
        const char* key;
        const char* text;
    } const refused[] = {
        {"CDT_23_Montth0", "13"}, {"CDT_23_Date0", "0"},  {"CDT_23_Minute0", "60"}, {"CDT_23_Year0", "256"},
        {"CDT_23_Hour0", "x"},    {"CDT_23_Second0", "-1"}, {"CDT_23_uuid0", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@2"},
        {"CDT_23_uuid0", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@256"},
    };
    for (const Case& c : refused) {
        // The good text is put back after each case. Otherwise the first bad key would make all
        // later reads fail, whatever their own text was.
        const std::string kept = MapValue(c.key);
        SetMapValue(c.key, c.text);
        VeltoTraceabilityProp p{};
        EXPECT_EQ(VeltoSDK_GetTraceabilityForGlossCalProp(no, 0, &p), VELTO_RET_BAD_PARAM) << c.key << '=' << c.text;
        SetMapValue(c.key, kept);
    }
    // The first table is untouched by the second's bad value.
    SetMapValue("CDT_13_Minute1", "60");
    VeltoTraceabilityProp p{};
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCalProp(no, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCalProp(no, 1, &p), VELTO_RET_BAD_PARAM);
    // 59 is the largest minute, one below the refused 60. The new text takes effect at the next
    // read, and it is seen in date[4], the minute's place.
    SetMapValue("CDT_13_Minute1", "59");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCalProp(no, 1, &p), VELTO_RET_OK);
    EXPECT_EQ(p.date[4], 59);
}

TEST_F(Halvo3TraceabilityApi, TheLatestMeasurementRestsOnTheWhiteAndGlossTablesOfAFreshMap) {
    VeltoTraceability t;
    // The 0x77 filling makes sure that the zeros expected below were written by the call and were
    // not there before.
    std::memset(&t, 0x77, sizeof t);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.enGlossCal, 1);
    EXPECT_EQ(t.enUserCal, 0);
    EXPECT_EQ(t.enUvAdjustCal, 0);
    EXPECT_EQ(t.enWaveDiagCal, 0);
    ExpectDate(t.white, kDefaultDate);
    ExpectDate(t.gloss, kDefaultDate);
    EXPECT_EQ(t.white.uuid[15], 1) << "white table 0";
    EXPECT_EQ(t.gloss.uuid[15], 2) << "gloss table 0";
    // Records of calibrations that are not in use come back fully zeroed, so they are compared as
    // a whole with an empty record.
    const VeltoTraceabilityProp zero{};
    EXPECT_EQ(std::memcmp(&t.user, &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&t.uvadjust, &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&t.wave, &zero, sizeof zero), 0);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, nullptr), VELTO_RET_BAD_PARAM);

    // A stored gloss table of -1 means no gloss calibration; one of 2 is refused.
    SetMapValue("MSC_15_TraceabilityGcalTable", "-1");
    SetMapValue("MSC_15_TraceabilityCalTable", "1");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(std::memcmp(&t.gloss, &zero, sizeof zero), 0);
    // This value goes to MSC_15_TraceabilityCal, not to a table key. The same key reads "1" after
    // a measurement with user calibration.
    SetMapValue("MSC_15_TraceabilityCal", "2");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_BAD_PARAM);
}

TEST_F(Halvo3TraceabilityApi, AfterAMeasurementWithUserCalibrationTheUserTableIsRead) {
    // User calibration has to be enabled before the measurement, because the measurement is what
    // marks the traceability keys.
    ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MSC_15_TraceabilityCal"), "1");
    VeltoTraceability t{};
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_NO_DATA) << "no UDT_13 keys";
    EXPECT_EQ(t.enUserCal, 1) << "set before the failing read";
    EXPECT_EQ(t.enWhiteCal, 0);
    EXPECT_EQ(t.enGlossCal, 0);

    // Once the user table exists, it is reported.
    const VeltoTraceabilityProp user{{2024, 2, 29, 23, 59, 59}, {9}};
    // No second measurement is needed: the measurement left a reference to user table 0, and the
    // table's content is looked up when the traceability is asked for.
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &user), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(std::memcmp(&t.user, &user, sizeof user), 0);
}

// The simulator marks a diagnosis table after a measurement with wavelength
// calibration enabled, which the measurement-traceability responder refuses:
// only an application that sets that key on a Halvo map gets there.
TEST_F(Halvo3TraceabilityApi, AMeasurementWithWavelengthCalibrationLeavesADiagnosisTableThatIsRefused) {
    // The key must be set before the measurement, which turns it into the diagnosis mark checked
    // below.
    SetMapValue("WLC_0_WaveCalEnable", "1");
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MSC_15_TraceabilityDiagTable"), "1");
    VeltoTraceability t{};
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_BAD_PARAM);
    // In the user calibration case above, a flag was already set when the call failed. Here the
    // stored mark is turned down earlier.
    EXPECT_EQ(t.enWhiteCal, 0) << "refused before any field is used";
}

}  // namespace
