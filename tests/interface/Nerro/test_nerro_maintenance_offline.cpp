// A simulated Nerro of protocol version 1 through the exported functions:
// the calibration references, the instrument settings with the
// administrator password, the usage counters and the lamp-intensity checks,
// as the map of the simulated instrument holds them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/LibraryLog.h"

namespace {

// All tests here work through the version 1 port name. Many take a Snapshot of the map before the
// refused calls and compare it afterwards, which catches a partial write to any key.
class NerroMaintenance : public velto::test::HalvoApiTest {
protected:
    NerroMaintenance() : HalvoApiTest("Nerro_1") {}

    // One calibration record has 39 values. The tests start from a uniform one and change single
    // elements to reach the limits.
    static std::array<double, 39> Values(double v) {
        std::array<double, 39> a{};
        a.fill(v);
        return a;
    }
    // strncpy fills the rest of the array with zero bytes, and the password test relies on them. A
    // text as long as the array would be left without a terminator; the longest one used here has
    // nine characters.
    static VeltoPassword Password(const char* text) {
        VeltoPassword p{};
        std::strncpy(p.password, text, sizeof p.password);
        return p;
    }
};

// ------------------------------------------------------- calibration data

TEST_F(NerroMaintenance, WhiteDataOfAKindRoundTripsUnderItsAreaAndDataType) {
    // The two limits, 50 and 150, stand in the first and the last element, so one accepted call
    // covers both limits and both ends of the array.
    auto data = Values(100.0);
    data[0] = 50.0;
    data[38] = 150.0;
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, 12345, data.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_0_WhiteCalId"), "12345");
    // The two digits at the end are the area and the data type. Kind 2 gives 1-0, and kind 1, in
    // the user data test below, gives 0-1.
    EXPECT_NE(MapValue("CDT_1_WhiteCalData1-0"), "<absent>");
    EXPECT_EQ(MapValue("CDT_1_WhiteCalData0-0"), "<absent>");
    int32_t id = 0;
    std::array<double, 39> back{};
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 12345);
    // Exact comparison works because 50, 100 and 150 lose nothing on the way through decimal text
    // and back.
    EXPECT_EQ(back, data);
    // Kinds outside 0..3 have no area and data type.
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 4, &id, back.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, -1, 1, data.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 1, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroMaintenance, WhiteIdsAndValuesAreCheckedBeforeAnythingIsWritten) {
    const auto data = Values(100.0);
    // An id has at most eight digits: 99999999 is stored, and 100000000 is refused below.
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 99999999, data.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_0_WhiteCalId"), "99999999");
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 100000000, data.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, -1, data.data()), VELTO_RET_BAD_PARAM);
    auto low = Values(100.0);
    // The value out of range is the last of the 39, so a setter that wrote each value as it
    // checked it would have changed the map before it got here. In the second record the first
    // element is the bad one.
    low[38] = 49.9;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 7, low.data()), VELTO_RET_BAD_PARAM);
    auto high = Values(100.0);
    high[0] = 150.1;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 7, high.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(NerroMaintenance, GlossDataIsCheckedAndResetsTheGlossCalibrationOfTheCurrentArea) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    // The status has to be 1 at this point, or the 0 expected at the end would not prove a reset.
    ASSERT_EQ(MapValue("STS_9_MesCalStatus0_"), "1");
    // Both ends of the gloss range, 0 and 200, are accepted; the values 0.1 outside it are refused
    // below.
    for (double ok : {0.0, 200.0}) EXPECT_EQ(VeltoSDK_SetGlossCalibrationData(no, 0, 5, ok), VELTO_RET_OK) << ok;
    const std::string before = Snapshot();
    for (double bad : {-0.1, 200.1}) EXPECT_EQ(VeltoSDK_SetGlossCalibrationData(no, 1, 5, bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetGlossCalibrationData(no, 2, 5, 100.0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetGlossCalibrationData(no, 1, 100000000, 100.0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // Setting gloss data clears the gloss calibration, so it is performed again to give the next
    // call something to reset.
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    // The number 1 selects GlossCalData1, but the status that goes to 0 is the MesCalStatus0_ read
    // as 1 after the first calibration. The number passed with the data does not choose the status
    // to reset.
    ASSERT_EQ(VeltoSDK_SetGlossCalibrationData(no, 1, 77, 150.0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_3_GlossCalData1"), "150.000000");
    EXPECT_EQ(MapValue("CDT_2_GlossCalId"), "77");
    EXPECT_EQ(MapValue("STS_9_MesCalStatus0_"), "0");
    int32_t id = 0;
    double value = 0;
    ASSERT_EQ(VeltoSDK_GetGlossCalibrationData(no, 1, &id, &value), VELTO_RET_OK);
    EXPECT_EQ(id, 77);
    EXPECT_DOUBLE_EQ(value, 150.0);
    EXPECT_EQ(VeltoSDK_GetGlossCalibrationData(no, 1, nullptr, &value), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroMaintenance, UserIdOfEightBytesAndTheDataOfAKind) {
    const auto data = Values(120.5);
    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 1, "ABCDEFGH", data.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UDT_2_UserCalId"), "ABCDEFGH");
    EXPECT_NE(MapValue("UDT_3_UserCalData0-1"), "<absent>");
    // The buffer is longer than the id and filled with a marker. The getter writes eight bytes and
    // no terminator, so the text must be taken with its length; read as a C string it would run on
    // into the marker bytes.
    char id[12];
    std::memset(id, '#', sizeof id);
    std::array<double, 39> back{};
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 1, id, back.data()), VELTO_RET_OK);
    EXPECT_EQ(std::string(id, 8), "ABCDEFGH");
    EXPECT_EQ(id[8], '#') << "the caller's ninth byte is left alone";
    EXPECT_EQ(back, data);

    const std::string before = Snapshot();
    // Nine characters are refused, not cut to eight. The snapshot shows that neither the id nor
    // the values were written.
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 1, "ABCDEFGHI", data.data()), VELTO_RET_BAD_PARAM);
    auto low = Values(100.0);
    low[5] = 49.0;
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "X", low.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 4, "X", data.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // An empty id is eight zero bytes.
    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 3, "", data.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 3, id, back.data()), VELTO_RET_OK);
    // The buffer still held ABCDEFGH from the earlier read, so the zero bytes must come from this
    // call. The expected string is built from a count, because a plain literal would end at its
    // first zero byte.
    EXPECT_EQ(std::string(id, 8), std::string(8, '\0'));
    EXPECT_EQ(id[8], '#');
}

// ------------------------------------------------------------- settings

TEST_F(NerroMaintenance, PasswordTravelsAsEightDigitValues) {
    VeltoPassword pass = Password("12");
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &pass), VELTO_RET_OK);
    // Each character is sent as its digit value, and the zero bytes behind the text become the
    // digit 0.
    EXPECT_EQ(MapValue("DEV_18_password"), "1@2@0@0@0@0@0@0");
    VeltoPassword out{};
    std::memset(out.password, '#', sizeof out.password);
    ASSERT_EQ(VeltoSDK_GetAdminPassword(no, &out), VELTO_RET_OK);
    // The length of the password is lost on the way: "12" comes back padded with the character 0
    // to eight places, the same as if "12000000" had been set.
    EXPECT_EQ(std::string(out.password, 8), "12000000");
    EXPECT_EQ(out.password[8], '#') << "nothing after the eighth character";

    const std::string before = Snapshot();
    // The letter is within the first eight characters, which must be digits or the zero bytes that
    // pad a shorter text.
    pass = Password("1a");
    EXPECT_EQ(VeltoSDK_SetAdminPassword(no, &pass), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetAdminPassword(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // The ninth character is neither checked nor sent.
    pass = Password("98765432x");
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &pass), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_18_password"), "9@8@7@6@5@4@3@2");
    // A stored value above 9 is refused by the simulated instrument.
    SetMapValue("DEV_18_password", "1@2@3@4@5@6@7@10");
    EXPECT_EQ(VeltoSDK_GetAdminPassword(no, &out), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroMaintenance, PasswordReachesNoLogLine) {
    // Created before the password calls, so that their log lines are among the collected messages.
    velto::test::LibraryLog log;
    VeltoPassword pass = Password("12");
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &pass), VELTO_RET_OK);
    VeltoPassword out{};
    ASSERT_EQ(VeltoSDK_GetAdminPassword(no, &out), VELTO_RET_OK);
    const auto messages = log.Messages();
    // With no messages the loop below would check nothing and still pass, so an empty log ends the
    // test here.
    ASSERT_FALSE(messages.empty()) << "the entry lines are logged";
    // The password could show up in several forms: as the start of the map text, as the padded
    // text that is read back, or behind a parameter name. Each line is searched for all of them.
    for (const std::string& m : messages)
        for (const char* form : {"1@2", "12000000", "password=1", "inPass=12", "outPass=12"})
            EXPECT_EQ(m.find(form), std::string::npos) << m;
}

TEST_F(NerroMaintenance, SwitchSettingsTakeZeroOrOne) {
    // The three settings share their signatures, so function pointers let one loop run the same
    // checks on each.
    struct Row {
        const char* key;
        int (*set)(int, int);
        int (*get)(int, int*);
    };
    const Row rows[] = {
        {"DEV_9_ScreenDirection", VeltoSDK_SetScreenDirection, VeltoSDK_GetScreenDirection},
        {"CLS_7_ZeroCalibrationSkip", VeltoSDK_SetZeroCalibrationSkip, VeltoSDK_GetZeroCalibrationSkip},
        {"DEV_19_InstrumentMode", VeltoSDK_SetInstrumentMode, VeltoSDK_GetInstrumentMode},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_EQ(row.set(no, 1), VELTO_RET_OK);
        EXPECT_EQ(MapValue(row.key), "1");
        int out = -1;
        ASSERT_EQ(row.get(no, &out), VELTO_RET_OK);
        EXPECT_EQ(out, 1);
        ASSERT_EQ(row.set(no, 0), VELTO_RET_OK);
        ASSERT_EQ(row.get(no, &out), VELTO_RET_OK);
        EXPECT_EQ(out, 0);
        // 65536 has 16 zero low bits, so a setter that narrowed it to 16 bits first would take it
        // for 0. The map already holds 0 and could not show that; the return code does.
        for (int bad : {2, -1, 65536}) EXPECT_EQ(row.set(no, bad), VELTO_RET_BAD_PARAM) << bad;
        EXPECT_EQ(MapValue(row.key), "0");
        EXPECT_EQ(row.get(no, nullptr), VELTO_RET_BAD_PARAM);
    }
    // The skip is read from its own key, not from the field's name.
    SetMapValue("CLS_7_ZeroCalSkip", "1");
    int out = -1;
    ASSERT_EQ(VeltoSDK_GetZeroCalibrationSkip(no, &out), VELTO_RET_OK);
    // The loop left 0 under CLS_7_ZeroCalibrationSkip. Reading 1 here would mean that the getter
    // had used the similar key planted above.
    EXPECT_EQ(out, 0);
    // A stored value outside 0..1 is refused by the simulated instrument.
    SetMapValue("CLS_7_ZeroCalibrationSkip", "2");
    // The setter refuses 2 as well, so only a planted text can show that the getter checks what it
    // reads.
    EXPECT_EQ(VeltoSDK_GetZeroCalibrationSkip(no, &out), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroMaintenance, FunctionEnableIsKeptPerFunction) {
    ASSERT_EQ(VeltoSDK_SetFunctionEnable(no, 5, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_13_FuncEnable5"), "1");
    // The function number is the end of the key. 32767 is still accepted and 40000 is refused
    // below, so the upper limit lies between the two.
    ASSERT_EQ(VeltoSDK_SetFunctionEnable(no, 32767, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_13_FuncEnable32767"), "0");
    int out = -1;
    // Function 5 is read after function 32767 was set to 0 and must still be 1, so each number has
    // its own entry.
    ASSERT_EQ(VeltoSDK_GetFunctionEnable(no, 5, &out), VELTO_RET_OK);
    EXPECT_EQ(out, 1);
    ASSERT_EQ(VeltoSDK_GetFunctionEnable(no, 32767, &out), VELTO_RET_OK);
    EXPECT_EQ(out, 0);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, 40000, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, -1, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, 5, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetFunctionEnable(no, 40000, &out), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

// --------------------------------------------------------------- metrics

TEST_F(NerroMaintenance, IdsWithoutACounterOrFunctionAreRefusedByBothOperations) {
    const std::string before = Snapshot();
    // Several of these ids lie between valid ones: 102 follows 101, and 106 stands between 105 and
    // 107. A range check would let them through; each id has to be looked up.
    for (int id : {102, 106, 108, 109, 203, 303, 304, 0, 1111}) {
        int out = 0;
        EXPECT_EQ(VeltoSDK_SetMetrics(no, id, 1), VELTO_RET_BAD_PARAM) << id;
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &out), VELTO_RET_BAD_PARAM) << id;
    }
    // These three ids are valid, as the tests below show, so the refusals come from the negative
    // count.
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 105, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1000, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(NerroMaintenance, AGroupCounterWritesItsWholeGroup) {
    // Id 105 is one field of a group that is read, changed in that field and written as a whole.
    // Counters without a stored value are read as 0, which is why the other fields appear in the
    // map as 0.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 105, 7), VELTO_RET_OK);
    for (const char* field : {"MeasTimes", "MeasTimesForMAV", "MeasTimesForSAV", "MeasTimesForSCI", "MeasTimesForSCE",
                              "MeasTimesForGloss"})
        EXPECT_EQ(MapValue(std::string("MTR_4_") + field), "0") << field;
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "7");

    // Each id reads and writes its own field.
    const struct {
        // The place of a function counter cannot be computed from its id: 1000 uses FuncTimes0,
        // but 1105 uses FuncTimes70 and 1101 uses FuncTimes71. Rows added here need the real pair.
        int id;
        const char* key;
    } rows[] = {
        {1, "MTR_3_PowerOnTimes"},          {101, "MTR_4_MeasTimes"},
        {107, "MTR_4_MeasTimesForGloss"},   {110, "MTR_4_MeasTimesForSCI"},
        {111, "MTR_4_MeasTimesForSCE"},     {204, "MTR_5_TimesForLightTrap"},
        {301, "MTR_6_FlashTimesForColor_Xe1"}, {302, "MTR_6_FlashTimesForColor_Xe2"},
        {305, "MTR_6_FlashTimesForGloss"},  {405, "MTR_8_KeyTimesForUp"},
        {410, "MTR_8_KeyTimesForST"},       {1000, "MTR_7_FuncTimes0"},
        {1105, "MTR_7_FuncTimes70"},        {1101, "MTR_7_FuncTimes71"},
        {1110, "MTR_7_FuncTimes77"},
    };
    // The value rises with every row, so an id that used another row's field would not find the
    // number it expects.
    int value = 40;
    for (const auto& row : rows) {
        ASSERT_EQ(VeltoSDK_SetMetrics(no, row.id, value), VELTO_RET_OK) << row.id;
        EXPECT_EQ(MapValue(row.key), std::to_string(value)) << row.id;
        // The stored number is raised by one behind the setter's back, so the getter has to read
        // the map; a remembered value would be one too low.
        SetMapValue(row.key, std::to_string(value + 1));
        int out = 0;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, row.id, &out), VELTO_RET_OK) << row.id;
        EXPECT_EQ(out, value + 1) << row.id;
        ++value;
    }
    // Setting Xe1 keeps the other flash counters as read.
    SetMapValue("MTR_6_FlashTimesForColor", "9");
    // The flash counters are written as a group too. The 9 planted in a neighbouring field must be
    // read first and sent back, or setting this counter would wipe it.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 301, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor"), "9");
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor_Xe1"), "3");
}

TEST_F(NerroMaintenance, StoredCountersAreReadStrictly) {
    int out = 0;
    SetMapValue("MTR_4_MeasTimes", "2147483647");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 101, &out), VELTO_RET_OK);
    EXPECT_EQ(out, 2147483647);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1, 2147483647), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_3_PowerOnTimes"), "2147483647");
    // One above the largest 32-bit signed integer. It must be refused; wrapped around, it would be
    // returned as a negative count.
    SetMapValue("MTR_4_MeasTimes", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &out), VELTO_RET_BAD_PARAM);
    // The new value is fine, but setting a group counter first reads its group, and MeasTimes in
    // that group is unreadable now. The call stops before it writes.
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 105, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "<absent>") << "nothing written";
    // The whole text has to be a number: "12x" is refused although it begins with digits.
    for (const char* text : {"12x", "", "abc"}) {
        SetMapValue("MTR_5_TimesForArea", text);
        EXPECT_EQ(VeltoSDK_GetMetrics(no, 202, &out), VELTO_RET_BAD_PARAM) << '"' << text << '"';
    }
}

// ----------------------------------------------------------- lamp checks

TEST_F(NerroMaintenance, ColourCheckComparesTheCountsWithTheReferences) {
    // The calibrations have to come before the lamp check. The next test leaves them out, and
    // there the check ends with an error code.
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    // The count changes only after the calibrations. The result is the count divided by its
    // reference, so 0.8 from 8000 corresponds to a reference of 10000.
    SetMapValue("MeasCountVal", "8000");
    // Starting at -1 shows that the 0 expected in the third result was written by the call.
    float r1 = -1, r2 = -1, r3 = -1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(r1, 0.8f);
    EXPECT_FLOAT_EQ(r2, 0.8f);
    EXPECT_EQ(r3, 0.0f);
    // One null pointer among the three results is enough to refuse the call.
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, nullptr, &r3), VELTO_RET_BAD_PARAM);

    // The gloss check: three flashes of 8000 against the simulated gloss
    // reference count of 10000, at the scale 1.0.
    float gloss = -1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(gloss, 0.8f);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroMaintenance, ColourCheckRestoresTheConditionsWhenItFails) {
    // Both conditions are set to 1 first, so that the reads at the end can tell whether the failed
    // check left them as the caller had them.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetUv(no, 1), VELTO_RET_OK);
    float r1 = -1, r2 = -1, r3 = -1;
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), 130);
    EXPECT_EQ(r1, -1.0f) << "nothing written on failure";
    // Both start at -1, a value never set in this test, so a 1 can only come from the getters.
    int32_t specular = -1, uv = -1;
    ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &specular), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(specular, 1);
    EXPECT_EQ(uv, 1);
}

}  // namespace
