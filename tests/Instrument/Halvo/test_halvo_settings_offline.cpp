// HalvoDevice samples, conditions, settings, maintenance and metrics against
// its simulated instrument: values that travel to the map and back, the
// codes they travel as, refusals that leave the map untouched, the sample
// cache, the lamp checks and the per-device screen-direction flags.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"

namespace halvo_settings_offline {

using velto::test::CodeOf;

// Short names for the expected codes, to keep the tables below readable. Null pointers give kBad
// in these tests, unless an earlier check on another argument refuses the call first.
constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
constexpr int kUnexpected = VELTO_ERROR_UNEXPECTED_VALUE;
constexpr int kNoData = VELTO_ERROR_NO_DATA;

// The base class supplies the simulated device dev and Key(), which gives read and write access to
// a map entry by name. Tests use Key() to see what a setter stored and to plant values that no
// setter would accept.
class SettingsOffline : public velto::test::OfflineHalvoTest {
protected:
    // A header that the set operations accept as it stands. Mode 0 admits both gloss and spectrum
    // data; tests that need another case change one field of the copy. Fields not named here are
    // zero.
    VeltoSamplePropertyAll Header() const {
        VeltoSamplePropertyAll p{};
        const int date[6] = {2024, 3, 15, 10, 20, 30};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 0;
        p.meas_area = 1;
        p.warning = 5;
        p.diagnosis = 3;
        p.data_attr = 0;
        p.relation_target = 12;
        // Copies 16 bytes without the terminator, since the identifier fills its 16 bytes
        // completely. It therefore has to be compared with memcmp or a counted string, not as a C
        // string.
        std::memcpy(p.uuid, "0123456789abcdef", 16);
        std::strcpy(p.name, "Sample A");
        return p;
    }

};

// ------------------------------------------------- values to the map and back

struct RoundTrip {
    // One setting with its two representations. stored is what the map must hold after set,
    // readBack what get must return; they differ where the interface and the instrument number a
    // value differently. set and get take the device as an argument because the table exists
    // before any fixture does.
    const char* name;
    std::function<void(HalvoDevice&)> set;
    std::function<int(HalvoDevice&)> get;
    const char* key;
    const char* stored;  // the instrument's code as the map holds it
    int readBack;
};

// Turns a getter that writes through an int pointer into a function returning the value, so the
// table can name getters directly.
template <class Getter>
std::function<int(HalvoDevice&)> Read(Getter getter) {
    // Captures the member pointer by value, because the parameter is gone by the time the returned
    // function runs.
    return [getter](HalvoDevice& d) {
        // No row expects this number, so a getter that leaves its output alone fails the
        // comparison.
        int v = -12345;
        (d.*getter)(&v);
        return v;
    };
}

// Languages 8 and 9 change places on the way to the instrument, and the save mode is inverted, 1
// travelling as 0. The other rows store the number as given. Many rows sit on the upper limit, and
// kRefusals holds the next value: warning level 100 passes and 101 does not, manual average 30
// passes and 31 does not.
const RoundTrip kRoundTrips[] = {
    {"language8_travels_as_9", [](HalvoDevice& d) { d.SetLanguage(8); }, Read(&HalvoDevice::GetLanguage),
     "ETC_1_Language", "9", 8},
    {"language9_travels_as_8", [](HalvoDevice& d) { d.SetLanguage(9); }, Read(&HalvoDevice::GetLanguage),
     "ETC_1_Language", "8", 9},
    {"language10", [](HalvoDevice& d) { d.SetLanguage(10); }, Read(&HalvoDevice::GetLanguage), "ETC_1_Language",
     "10", 10},
    {"warning_level_100", [](HalvoDevice& d) { d.SetWarningLevel(100); }, Read(&HalvoDevice::GetWarningLevel),
     "DAT_6_WarningLevel", "100", 100},
    {"brightness_4", [](HalvoDevice& d) { d.SetBrightness(4); }, Read(&HalvoDevice::GetBrightness),
     "DEV_2_ScreenBrightness", "4", 4},
    {"sound_1", [](HalvoDevice& d) { d.SetSound(1); }, Read(&HalvoDevice::GetSound), "DEV_10_Sound", "1", 1},
    {"user_type_1", [](HalvoDevice& d) { d.SetUserType(1); }, Read(&HalvoDevice::GetUserType), "DEV_12_UserType",
     "1", 1},
    {"auto_print_1", [](HalvoDevice& d) { d.SetAutoPrint(1); }, Read(&HalvoDevice::GetAutoPrint), "DEV_5_AutoPrint",
     "1", 1},
    {"calibration_interval_24", [](HalvoDevice& d) { d.SetCalibrationInterval(24); },
     Read(&HalvoDevice::GetCalibrationInterval), "CLS_5_CalInterval", "24", 24},
    {"annual_calibration_1", [](HalvoDevice& d) { d.SetAnnualCalibration(1); },
     Read(&HalvoDevice::GetAnnualCalibration), "CLS_1_AnnualCal", "1", 1},
    {"annual_interval_36", [](HalvoDevice& d) { d.SetAnnualCalibrationInterval(36); },
     Read(&HalvoDevice::GetAnnualCalibrationInterval), "CLS_3_AnnualCalInterval", "36", 36},
    {"date_format_2", [](HalvoDevice& d) { d.SetDateFormat(2); }, Read(&HalvoDevice::GetDateFormat),
     "DEV_4_DateFormat", "2", 2},
    {"measurement_mode_2", [](HalvoDevice& d) { d.SetMeasurementMode(2); }, Read(&HalvoDevice::GetMeasurementMode),
     "MCN_4_MeasCondMode", "2", 2},
    {"auto_average_10", [](HalvoDevice& d) { d.SetAutoAverageTimes(10); }, Read(&HalvoDevice::GetAutoAverageTimes),
     "MCN_5_MeasCondAutoAve", "10", 10},
    {"manual_average_30", [](HalvoDevice& d) { d.SetManualAverageTimes(30); },
     Read(&HalvoDevice::GetManualAverageTimes), "MCN_6_MeasCondManuAve", "30", 30},
    {"save_mode_1_travels_as_0", [](HalvoDevice& d) { d.SetManualAverageSaveMode(1); },
     Read(&HalvoDevice::GetManualAverageSaveMode), "MCN_15_MeasCondManuAve", "0", 1},
    {"save_mode_0_travels_as_1", [](HalvoDevice& d) { d.SetManualAverageSaveMode(0); },
     Read(&HalvoDevice::GetManualAverageSaveMode), "MCN_15_MeasCondManuAve", "1", 0},
    {"display_type_255", [](HalvoDevice& d) { d.SetDisplayType(255); }, Read(&HalvoDevice::GetDisplayType),
     "OCN_2_DispCondType", "255", 255},
    {"color_space_5", [](HalvoDevice& d) { d.SetColorSpace(5); }, Read(&HalvoDevice::GetColorSpace),
     "OCN_5_DispCondColorSpace", "5", 5},
    {"equation_4", [](HalvoDevice& d) { d.SetEquation(4); }, Read(&HalvoDevice::GetEquation),
     "OCN_6_DispCondEquation", "4", 4},
};

// Adds the parameter to the existing fixture by multiple inheritance, so plain TEST_F tests can go
// on using SettingsOffline without one.
class SettingsRoundTrip : public SettingsOffline, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SettingsRoundTrip, StoresTheInstrumentCodeAndReadsTheInterfaceValue) {
    const RoundTrip& c = GetParam();
    c.set(dev);
    // The map is checked before the value is read back. With the round trip alone, a setter and a
    // getter that shared the same wrong translation would cancel out and pass.
    EXPECT_EQ(Key(c.key), c.stored);
    EXPECT_EQ(c.get(dev), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsRoundTrip, ::testing::ValuesIn(kRoundTrips), velto::test::CaseName{});

// Instrument codes that have no interface value are unexpected and leave the
// output as it was.
TEST_F(SettingsOffline, ReadingAnUnknownInstrumentCodeGivesUnexpectedValue) {
    // Each row pairs a map key with a code just past the known ones and the getter that reads it.
    // For the save mode the known codes are 0 and 1, so 2 is planted.
    const struct {
        const char* key;
        const char* value;
        std::function<void(int*)> get;
    } rows[] = {
        {"MCN_15_MeasCondManuAve", "2", [&](int* v) { dev.GetManualAverageSaveMode(v); }},
        {"DEV_12_UserType", "2", [&](int* v) { dev.GetUserType(v); }},
        {"DEV_4_DateFormat", "3", [&](int* v) { dev.GetDateFormat(v); }},
        {"MTR_10_Repeatability", "3", [&](int* v) { dev.GetDiagnosisInfo(0, v); }},
    };
    for (const auto& r : rows) {
        // Writes straight into the simulated instrument, past the setters, which would refuse such
        // a value.
        Key(r.key) = r.value;
        // A value that no getter here returns, so any write to the output before the refusal is
        // noticed.
        int out = -77;
        const int code = CodeOf([&] { r.get(&out); });
        // A map value outside the field's range is refused by the offline
        // reader already; either way the output stays.
        EXPECT_TRUE(code == kUnexpected || code == kBad) << r.key << " gave " << code;
        EXPECT_EQ(out, -77) << r.key;
    }
}

// --------------------------------------------------------------- refusals

struct Refusal {
    // A call that must fail, with the exact code it must fail with. The code matters as much as
    // the refusal, since the same setting can give different codes on either side of its range.
    const char* name;
    std::function<void(HalvoDevice&)> call;
    int code;
};

// Leaving out the time gives midnight. The result is a temporary, so the rows store it in a local
// before passing its address.
VeltoDateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return {y, mo, d, h, mi, s}; }

// Rows named "not cut" use numbers whose low bits would be valid: 65536 + 50 becomes 50 and 65537
// becomes 1 in 16 bits, and 257 becomes 1 in 8 bits. They fail if the range is checked after
// narrowing. The user equation rows also fix an order: index 3 with a null pointer reports the
// index, index 0 with null reports the pointer. Calibration interval 0 is unsupported while 25 is
// an invalid argument.
const Refusal kRefusals[] = {
    {"language_11", [](HalvoDevice& d) { d.SetLanguage(11); }, kUnsupported},
    {"language_negative", [](HalvoDevice& d) { d.SetLanguage(-1); }, kUnsupported},
    {"warning_level_101", [](HalvoDevice& d) { d.SetWarningLevel(101); }, kBad},
    {"warning_level_wide_value_not_cut", [](HalvoDevice& d) { d.SetWarningLevel(65536 + 50); }, kBad},
    {"brightness_5", [](HalvoDevice& d) { d.SetBrightness(5); }, kBad},
    {"sound_2", [](HalvoDevice& d) { d.SetSound(2); }, kUnsupported},
    {"user_type_2", [](HalvoDevice& d) { d.SetUserType(2); }, kUnsupported},
    {"auto_print_negative", [](HalvoDevice& d) { d.SetAutoPrint(-1); }, kUnsupported},
    {"calibration_interval_0", [](HalvoDevice& d) { d.SetCalibrationInterval(0); }, kUnsupported},
    {"calibration_interval_25", [](HalvoDevice& d) { d.SetCalibrationInterval(25); }, kBad},
    {"annual_interval_0", [](HalvoDevice& d) { d.SetAnnualCalibrationInterval(0); }, kBad},
    {"annual_interval_37", [](HalvoDevice& d) { d.SetAnnualCalibrationInterval(37); }, kBad},
    {"date_format_3", [](HalvoDevice& d) { d.SetDateFormat(3); }, kUnsupported},
    {"measurement_mode_3", [](HalvoDevice& d) { d.SetMeasurementMode(3); }, kUnsupported},
    {"auto_average_0", [](HalvoDevice& d) { d.SetAutoAverageTimes(0); }, kBad},
    {"auto_average_11", [](HalvoDevice& d) { d.SetAutoAverageTimes(11); }, kBad},
    {"auto_average_65537_not_cut", [](HalvoDevice& d) { d.SetAutoAverageTimes(65537); }, kBad},
    {"manual_average_31", [](HalvoDevice& d) { d.SetManualAverageTimes(31); }, kBad},
    {"save_mode_2", [](HalvoDevice& d) { d.SetManualAverageSaveMode(2); }, kUnsupported},
    {"display_type_0", [](HalvoDevice& d) { d.SetDisplayType(0); }, kBad},
    {"display_type_256", [](HalvoDevice& d) { d.SetDisplayType(256); }, kBad},
    {"display_type_negative", [](HalvoDevice& d) { d.SetDisplayType(-1); }, kBad},
    {"color_space_6", [](HalvoDevice& d) { d.SetColorSpace(6); }, kUnsupported},
    {"equation_5", [](HalvoDevice& d) { d.SetEquation(5); }, kUnsupported},
    {"observer_condition_2", [](HalvoDevice& d) { d.SetObserverAndIlluminant(2, 0, 1); }, kUnsupported},
    {"first_condition_illuminant_0", [](HalvoDevice& d) { d.SetObserverAndIlluminant(0, 0, 0); }, kUnsupported},
    {"second_condition_illuminant_15", [](HalvoDevice& d) { d.SetObserverAndIlluminant(1, 0, 15); }, kUnsupported},
    {"observer_2", [](HalvoDevice& d) { d.SetObserverAndIlluminant(1, 2, 1); }, kUnsupported},
    {"user_equation_3_before_null", [](HalvoDevice& d) { d.SetUserEquation(3, nullptr); }, kUnsupported},
    {"user_equation_null", [](HalvoDevice& d) { d.SetUserEquation(0, nullptr); }, kBad},
    {"user_illuminant_above_10000",
     [](HalvoDevice& d) {
         VeltoUserIlluminant ill{};
         // The last of the 85 values, so a check that stops early would miss it. Exactly 10000.0
         // is still accepted, as the boundary test shows.
         ill.data[84] = 10000.5;
         d.SetUserIlluminant(&ill);
     },
     kBad},
    {"user_illuminant_negative",
     [](HalvoDevice& d) {
         VeltoUserIlluminant ill{};
         // The first value, just below the lower limit; the zeros in the other elements are
         // acceptable.
         ill.data[0] = -0.001;
         d.SetUserIlluminant(&ill);
     },
     kBad},
    {"custom_index_number_14", [](HalvoDevice& d) { d.SetCustomIndex(14, 0); }, kBad},
    {"active_group_duplicate",
     [](HalvoDevice& d) {
         // Group 3 appears twice. The repeated zeros are not the reason for the refusal: 0 marks
         // an unused slot and may occur several times, as in the accepted {1, 2, 0, 0, 50}.
         VeltoGroup g{{3, 0, 3, 0, 0}};
         d.SetActiveGroup(&g);
     },
     kBad},
    {"active_group_51",
     [](HalvoDevice& d) {
         // Groups are numbered 1 to 50, so this is the first number past the end.
         VeltoGroup g{{51, 0, 0, 0, 0}};
         d.SetActiveGroup(&g);
     },
     kBad},
    {"active_group_257_not_cut_to_1",
     [](HalvoDevice& d) {
         // In a single byte 257 would turn into group 1, a valid group, and the wrong one would be
         // activated.
         VeltoGroup g{{257, 0, 0, 0, 0}};
         d.SetActiveGroup(&g);
     },
     kBad},
    {"group_name_31_characters",
     [](HalvoDevice& d) {
         VeltoGroupName n{};
         // One character more than the 30 a name may have. The value-initialised record leaves a
         // zero behind it, so the length is well defined.
         std::memset(n.name, 'x', 31);
         d.SetGroupName(1, &n);
     },
     kBad},
    {"group_0", [](HalvoDevice& d) { VeltoGroupName n{"a"}; d.SetGroupName(0, &n); }, kBad},
    {"group_51", [](HalvoDevice& d) { VeltoGroupName n{"a"}; d.SetGroupName(51, &n); }, kBad},
    {"group_257_not_cut", [](HalvoDevice& d) { VeltoGroupName n{"a"}; d.SetGroupName(257, &n); }, kBad},
    {"clock_1999", [](HalvoDevice& d) { auto t = Date(1999, 1, 1); d.SetDateTime(&t); }, kUnsupported},
    {"clock_2256", [](HalvoDevice& d) { auto t = Date(2256, 1, 1); d.SetDateTime(&t); }, kUnsupported},
    {"clock_hour_24", [](HalvoDevice& d) { auto t = Date(2024, 1, 1, 24); d.SetDateTime(&t); }, kBad},
    {"clock_month_257_not_cut", [](HalvoDevice& d) { auto t = Date(2024, 257, 1); d.SetDateTime(&t); }, kBad},
    {"annual_date_second_60",
     [](HalvoDevice& d) { auto t = Date(2024, 1, 1, 0, 0, 60); d.SetAnnualCalibrationDate(&t); }, kBad},
    {"key_11", [](HalvoDevice& d) { d.PressKey(11); }, kUnsupported},
    {"key_negative", [](HalvoDevice& d) { d.PressKey(-1); }, kUnsupported},
    {"operation_mode_2", [](HalvoDevice& d) { d.SetOperationMode(2); }, kUnsupported},
    {"memo_21", [](HalvoDevice& d) { VeltoSupportMemo m{}; d.SetSupportMemo(21, &m); }, kBad},
    {"memo_0", [](HalvoDevice& d) { VeltoSupportMemo m{}; d.SetSupportMemo(0, &m); }, kBad},
    {"memo_place_3_characters",
     [](HalvoDevice& d) {
         VeltoSupportMemo m{};
         // The place field carries two characters, such as JP in the memo test, so a third one is
         // refused instead of being dropped.
         std::strcpy(m.place, "ABC");
         d.SetSupportMemo(1, &m);
     },
     kUnsupported},
    {"memo_text_51_characters",
     [](HalvoDevice& d) {
         VeltoSupportMemo m{};
         // The instrument's note holds 50 characters; this is one more.
         std::memset(m.memo, 'm', 51);
         d.SetSupportMemo(1, &m);
     },
     kUnsupported},
    {"diagnosis_date_2256", [](HalvoDevice& d) { auto t = Date(2256, 1, 1); d.SetDiagnosisDate(&t); }, kUnsupported},
    {"diagnosis_date_month_13", [](HalvoDevice& d) { auto t = Date(2024, 13, 1); d.SetDiagnosisDate(&t); }, kBad},
    {"diagnosis_item_3", [](HalvoDevice& d) { d.SetDiagnosisInfo(3, 1); }, kUnsupported},
    {"diagnosis_result_4", [](HalvoDevice& d) { d.SetDiagnosisInfo(0, 4); }, kUnsupported},
    {"diagnosis_result_0", [](HalvoDevice& d) { d.SetDiagnosisInfo(0, 0); }, kUnsupported},
    {"metric_id_102", [](HalvoDevice& d) { d.SetMetrics(102, 1); }, kUnsupported},
    {"metric_id_411", [](HalvoDevice& d) { d.SetMetrics(411, 1); }, kUnsupported},
    {"metric_function_negative", [](HalvoDevice& d) { d.SetMetrics(1000, -1); }, kBad},
    {"metric_group_negative", [](HalvoDevice& d) { d.SetMetrics(301, -1); }, kBad},
    {"metric_power_negative", [](HalvoDevice& d) { d.SetMetrics(1, -1); }, kBad},
    {"sample_delete_7501", [](HalvoDevice& d) { d.DeleteSampleData(7501); }, kBad},
    {"sample_delete_65537_not_cut", [](HalvoDevice& d) { d.DeleteSampleData(65537); }, kBad},
    {"sample_load_0", [](HalvoDevice& d) { d.LoadSampleInfo(0); }, kBad},
    {"sample_load_7501", [](HalvoDevice& d) { d.LoadSampleInfo(7501); }, kBad},
    {"null_outputs",
     [](HalvoDevice& d) {
         d.GetLanguage(nullptr);
     },
     kBad},
    {"null_memo", [](HalvoDevice& d) { d.GetSupportMemo(1, nullptr); }, kBad},
    {"null_lamp_ratio", [](HalvoDevice& d) { d.CheckLampIntensityForGloss(nullptr); }, kBad},
    {"null_metric", [](HalvoDevice& d) { d.GetMetrics(1, nullptr); }, kBad},
    {"null_screen", [](HalvoDevice& d) { d.GetScreenImage(nullptr); }, kBad},
    {"null_active_group", [](HalvoDevice& d) { d.SetActiveGroup(nullptr); }, kBad},
    {"null_group_names", [](HalvoDevice& d) { d.SetMultipleGroupName(nullptr); }, kBad},
    {"null_sample_count", [](HalvoDevice& d) { d.GetSavedSampleCount(nullptr); }, kBad},
};

class SettingsRefusal : public SettingsOffline, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SettingsRefusal, RefusesWithItsCodeAndLeavesTheInstrumentUnchanged) {
    const Refusal& c = GetParam();
    // A copy of the whole map, so a stray write to an unrelated key is caught as well as one to
    // the key under test. Most settings travel in groups, where a refusal halfway could otherwise
    // leave a partial change.
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { c.call(dev); }), c.code);
    EXPECT_EQ(dev.OfflineMap, before);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsRefusal, ::testing::ValuesIn(kRefusals), velto::test::CaseName{});

// Accepted boundaries of the same settings.
TEST_F(SettingsOffline, BoundaryValuesAreAccepted) {
    // Mostly lower limits, the counterpart to the refusals above: averages of 1 pass where 0 does
    // not. The illuminant value 10000.0 is an upper limit and is itself allowed.
    const std::function<void()> calls[] = {
        [&] { dev.SetAutoAverageTimes(1); },    [&] { dev.SetManualAverageTimes(1); },
        [&] { dev.SetWarningLevel(0); },        [&] { dev.SetAnnualCalibrationInterval(1); },
        [&] { dev.SetCalibrationInterval(1); }, [&] { dev.SetBrightness(0); },
        [&] { dev.SetDisplayType(1); },         [&] { dev.SetLanguage(0); },
        [&] {
            VeltoUserIlluminant ill{};
            ill.data[0] = 10000.0;
            dev.SetUserIlluminant(&ill);
        },
    };
    // Code 0 means that nothing was thrown. The number printed on failure counts from 0 in the
    // order of the list.
    for (std::size_t i = 0; i < std::size(calls); ++i) EXPECT_EQ(CodeOf(calls[i]), 0) << "call " << i;
}

// --------------------------------------------------------- display conditions

TEST_F(SettingsOffline, ObserverAndIlluminantChangeOneConditionAndKeepTheOther) {
    // Index 0 is the first condition and index 1 the second. The second is set first so that the
    // following call can show that writing the first keeps it.
    dev.SetObserverAndIlluminant(1, 1, 14);
    dev.SetObserverAndIlluminant(0, 1, 14);
    EXPECT_EQ(Key("OCN_3_DispCondObs1"), "1");
    EXPECT_EQ(Key("OCN_4_DispCondIll1"), "13");  // first condition counts from 0
    // Still 14 after the first condition was written, and stored without the shift: the first
    // condition stores 14 as 13, the second stores 14 as 14.
    EXPECT_EQ(Key("OCN_4_DispCondIll2"), "14");
    dev.SetObserverAndIlluminant(1, 0, 0);  // the second condition accepts 0
    EXPECT_EQ(Key("OCN_4_DispCondIll2"), "0");
    EXPECT_EQ(Key("OCN_3_DispCondObs2"), "0");
    // Reading reverses the shift for the first condition alone, so the stored 13 comes back as 14
    // and the second condition's 0 stays 0.
    int obs = -1, ill = -1;
    dev.GetObserverAndIlluminant(0, &obs, &ill);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 14);
    dev.GetObserverAndIlluminant(1, &obs, &ill);
    EXPECT_EQ(obs, 0);
    EXPECT_EQ(ill, 0);
    EXPECT_EQ(CodeOf([&] { dev.GetObserverAndIlluminant(2, &obs, &ill); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.GetObserverAndIlluminant(0, nullptr, &ill); }), kBad);
}

TEST_F(SettingsOffline, UserIlluminantAndEquationTravelWhole) {
    VeltoUserIlluminant ill{};
    // The largest value is 100 * 84 + 0.5 = 8400.5, which stays under the limit of 10000.
    for (int i = 0; i < 85; ++i) ill.data[i] = 100.0 * i + 0.5;
    dev.SetUserIlluminant(&ill);
    VeltoUserIlluminant back{};
    // A mark in a field the getter has no data for; it must survive the call.
    back.name[0] = 'K';
    dev.GetUserIlluminant(&back);
    for (int i = 0; i < 85; ++i) EXPECT_DOUBLE_EQ(back.data[i], ill.data[i]) << i;
    EXPECT_EQ(back.name[0], 'K');  // only the 85 values are written

    VeltoUserEquation eq{};
    // Both texts are treated as fixed blocks of 200 bytes. The formula has no zero at all, and the
    // class name has one at position 10 with more characters behind it, so a copy that stops at a
    // terminator would fail one of the comparisons below. Group names behave differently and do
    // end at their zero.
    std::memset(eq.formula, 'f', sizeof eq.formula);  // no terminating zero
    std::memset(eq.user_class, 'c', sizeof eq.user_class);
    eq.user_class[10] = 0;
    dev.SetUserEquation(2, &eq);
    VeltoUserEquation out{};
    // The index name is not part of what the getter delivers, so this filling has to remain.
    std::memset(out.index_name, 'i', sizeof out.index_name);
    dev.GetUserEquation(2, &out);
    EXPECT_EQ(std::memcmp(out.formula, eq.formula, 200), 0);
    EXPECT_EQ(std::memcmp(out.user_class, eq.user_class, 200), 0);
    EXPECT_EQ(out.index_name[0], 'i');
}

TEST_F(SettingsOffline, CustomIndexReplacesOneEntry) {
    // Entries 3 and 13 are both set before either is read, so the second write would expose a lost
    // first one. 13 is the highest entry.
    dev.SetCustomIndex(3, 9);
    dev.SetCustomIndex(13, -5);
    int v = 0;
    dev.GetCustomIndex(3, &v);
    EXPECT_EQ(v, 9);
    dev.GetCustomIndex(13, &v);
    EXPECT_EQ(v, -5);
    // The getter reports an entry past the end as unsupported, while the setter reports the same
    // number 14 as an invalid argument.
    EXPECT_EQ(CodeOf([&] { dev.GetCustomIndex(14, &v); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.GetCustomIndex(0, nullptr); }), kBad);
}

// ------------------------------------------------------------------- groups

TEST_F(SettingsOffline, ActiveGroupsAndGroupNames) {
    // Uses the highest group, 50, and two unused slots between used ones. The slots must come back
    // in the same places, not packed together.
    VeltoGroup g{{1, 2, 0, 0, 50}};
    dev.SetActiveGroup(&g);
    // Filled with 9 so that the zeros of the unused slots can be told from slots that were never
    // written.
    VeltoGroup back{{9, 9, 9, 9, 9}};
    dev.GetActiveGroup(&back);
    EXPECT_EQ(std::vector<int>(back.group, back.group + 5), (std::vector<int>{1, 2, 0, 0, 50}));
    // A list with no active group is valid, even though the five entries are equal.
    VeltoGroup none{{0, 0, 0, 0, 0}};
    EXPECT_EQ(CodeOf([&] { dev.SetActiveGroup(&none); }), 0);

    VeltoGroupName name{};
    // The full 30 characters, which leaves no terminator inside the received name.
    std::memset(name.name, 'n', 30);
    dev.SetGroupName(7, &name);
    VeltoGroupName read{};
    std::memset(read.name, '#', sizeof read.name);
    dev.GetGroupName(7, &read);
    EXPECT_EQ(std::string(read.name, 30), std::string(30, 'n'));
    EXPECT_EQ(read.name[30], '#');  // bytes behind the received name stay

    VeltoGroupName all[50];
    std::memset(all, '#', sizeof all);
    // Unlike the single read above, the read of the whole list writes zeros behind the 30 received
    // bytes, so a full-length name comes back terminated. Element 6 is group 7, as the array
    // counts from 0 and the groups from 1.
    dev.GetMultipleGroupName(all);
    EXPECT_EQ(std::string(all[6].name, 30), std::string(30, 'n'));
    EXPECT_EQ(all[6].name[30], 0);
    EXPECT_EQ(all[6].name[31], 0);
}

TEST_F(SettingsOffline, MultipleGroupNamesAreCheckedBeforeTheFirstIsSent) {
    VeltoGroupName names[50] = {};
    for (int g = 0; g < 50; ++g) std::snprintf(names[g].name, sizeof names[g].name, "group %d", g + 1);
    // The bad name is the last of 50. An implementation that checked each name just before sending
    // it would already have stored 49 by the time it got here, and the map comparison would fail.
    std::memset(names[49].name, 'x', 31);
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SetMultipleGroupName(names); }), kBad);
    EXPECT_EQ(dev.OfflineMap, before);
    // Cuts the last name to the 30 characters allowed; the rest of the array is unchanged, so the
    // same call now succeeds.
    names[49].name[30] = 0;
    dev.SetMultipleGroupName(names);
    VeltoGroupName one{};
    // Group 12 is element 11, which the loop filled with "group 12". An offset of one between
    // array and group number would show here.
    dev.GetGroupName(12, &one);
    EXPECT_STREQ(one.name, "group 12");
}

TEST_F(SettingsOffline, MultipleGroupNamesEndAtTheirTerminator) {
    VeltoGroupName names[50] = {};
    // Characters follow the terminator inside the 30 bytes that travel. They must not reach the
    // instrument, so the read gives AB and 28 zeros.
    for (int g = 0; g < 50; ++g) std::memcpy(names[g].name, "AB\0xyz", 6);
    dev.SetMultipleGroupName(names);
    VeltoGroupName one;
    // Any byte that the getter did not write would stay '#', so the zeros found below really were
    // received.
    std::memset(&one, '#', sizeof one);
    dev.GetGroupName(3, &one);
    EXPECT_EQ(std::string(one.name, 30), std::string("AB") + std::string(28, '\0'));
}

// -------------------------------------------------------------------- dates

TEST_F(SettingsOffline, DatesTravelWithTheYearCountedFrom2000) {
    // 2000 is the lowest year accepted and is stored as 0; 1999 is among the refusals. The upper
    // end is 2255, which is stored as 255.
    VeltoDateTime t = Date(2000, 2, 31, 0, 0, 0);  // the day is not checked against the month
    dev.SetDateTime(&t);
    EXPECT_EQ(Key("DEV_3_Year"), "0");
    EXPECT_EQ(Key("DEV_3_Month"), "2");
    EXPECT_EQ(Key("DEV_3_Date"), "31");

    VeltoDateTime cal = Date(2025, 12, 24, 23, 59, 58);
    // 2025 is stored as 25, and reading adds the 2000 again.
    dev.SetAnnualCalibrationDate(&cal);
    EXPECT_EQ(Key("CLS_2_Year"), "25");
    VeltoDateTime back{};
    dev.GetAnnualCalibrationDate(&back);
    EXPECT_EQ(std::vector<int>({back.year, back.month, back.day, back.hour, back.minute, back.second}),
              std::vector<int>({2025, 12, 24, 23, 59, 58}));
}

TEST_F(SettingsOffline, ResetPutsTheSimulatedSettingsBackAndKeepsTheSampleCache) {
    // Both entries are moved off their defaults first; otherwise a reset that did nothing would
    // pass.
    Key("CLS_6_UserCalEnable") = "1";
    Key("COM_2_TriggerMode") = "1";
    VeltoSamplePropertyAll h = Header();
    dev.SetSamplePropertyAll(&h);
    dev.ResetSettingAndData();
    EXPECT_EQ(Key("CLS_6_UserCalEnable"), "0");
    EXPECT_EQ(Key("COM_2_TriggerMode"), "0");
    VeltoSamplePropertyAll out{};
    // The cached sample belongs to the device object and not to the simulated instrument, so
    // resetting the instrument leaves it readable.
    EXPECT_EQ(CodeOf([&] { dev.GetSamplePropertyAll(&out); }), 0);
    // The same check for the narrower reset, which must restore the setting too. The entry has to
    // be changed again because the first reset put it back.
    Key("CLS_6_UserCalEnable") = "1";
    dev.ResetSetting();
    EXPECT_EQ(Key("CLS_6_UserCalEnable"), "0");
}

// ------------------------------------------------- key press and screen image

TEST_F(SettingsOffline, ScreenImageIs240By320ZeroPixelsAndStaysInsideTheRecord) {
    // The record holds at least 76801 ints, some 300 KB, so it goes on the heap and not on the
    // test's stack.
    auto image = std::make_unique<VeltoScreenImage>();
    // A non-zero filling makes the zero pixels provable, and it leaves a guard value behind the
    // picture.
    std::fill(std::begin(image->data), std::end(image->data), 0x7F7F7F);
    dev.GetScreenImage(image.get());
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 320);
    EXPECT_TRUE(std::all_of(image->data, image->data + 76800, [](int p) { return p == 0; }));
    // The first element after the 240 * 320 = 76800 pixels. It changes if the copy runs one pixel
    // too far.
    EXPECT_EQ(image->data[76800], 0x7F7F7F);
}

TEST_F(SettingsOffline, KeyPressLeavesTheMapUntouched) {
    const OfflineMap before = dev.OfflineMap;
    // Keys 0 to 10 are the complete accepted range; -1 and 11 are refused in the table above.
    for (int key = 0; key <= 10; ++key) EXPECT_EQ(CodeOf([&] { dev.PressKey(key); }), 0) << key;
    EXPECT_EQ(dev.OfflineMap, before);
}

// ------------------------------------------------ operation mode, screen

// A device class that offers a screen direction, as the later classes do.
class DirectedHalvo : public HalvoDevice {
public:
    // Sets up the simulated instrument by hand, as this class does not come from the fixture. Each
    // object builds its own map, so two of them can be compared.
    DirectedHalvo() : HalvoDevice(0, ConnectInfo{}, nullptr) {
        OfflineMode = true;
        BuildOfflineMap();
    }
    void SetScreenDirection(int d) override {
        // Makes the setter alone fail; the getter goes on answering. The device can then still
        // learn the direction but cannot turn it.
        if (failSet) throw VeltoException(VELTO_ERROR_NOT_SUPPORTED);
        direction = d;
    }
    void GetScreenDirection(int* d) override { *d = direction; }
    // Starts at 1, the direction that mode 0 turns to 0. Both members are public so that a test
    // can change the state between calls.
    int direction = 1;
    bool failSet = false;
};

TEST(SettingsOperationMode, ScreenDirectionTurnsAndIsRestoredOnTheSamePathPerDevice) {
    // Two devices, because the note that a screen was turned must belong to one device and not be
    // shared between them.
    DirectedHalvo a, b;
    // Mode 0 finds direction 1, turns it to 0 and remembers that it did so. Mode 1 restores the
    // direction only after such a turn.
    a.SetOperationMode(0);
    EXPECT_EQ(a.direction, 0);
    EXPECT_EQ(a.OfflineMap["COM_1_RemoteMode"], "0");
    // Another device's mode-1 call does not restore this device's screen.
    b.SetOperationMode(1);
    EXPECT_EQ(a.direction, 0);
    EXPECT_EQ(b.direction, 1);
    a.SetOperationMode(1);
    EXPECT_EQ(a.direction, 1);
    EXPECT_EQ(a.OfflineMap["COM_1_RemoteMode"], "1");

    // Already 0 at the mode-0 call: the later mode-1 call leaves it at 0.
    a.direction = 0;
    a.SetOperationMode(0);
    a.SetOperationMode(1);
    EXPECT_EQ(a.direction, 0);

    // The adjustment path is separate.
    a.direction = 1;
    // The argument works the other way round here: 1 turns the screen and 0 restores it, while
    // SetOperationMode turns on 0 and restores on 1. Each path keeps its own note, so the
    // SetOperationMode(1) in between must not undo this turn.
    a.AdjustScreenDirectionForOperationMode(1);
    EXPECT_EQ(a.direction, 0);
    a.SetOperationMode(1);
    EXPECT_EQ(a.direction, 0);
    a.AdjustScreenDirectionForOperationMode(0);
    EXPECT_EQ(a.direction, 1);

    // A failing direction call is dropped; the mode still travels.
    a.failSet = true;
    EXPECT_EQ(CodeOf([&] { a.SetOperationMode(0); }), 0);
    EXPECT_EQ(a.OfflineMap["COM_1_RemoteMode"], "0");
    // The flag is set although the turn itself failed and the direction is still 1.
    EXPECT_TRUE(a.OperationModeScreenFlag);
}

TEST_F(SettingsOffline, OperationModeTravelsWithoutAScreenDirection) {
    dev.SetOperationMode(0);
    EXPECT_EQ(Key("COM_1_RemoteMode"), "0");
    // With a plain HalvoDevice the mode reaches the map but no turn is noted, in contrast to the
    // failing setter above, which leaves the flag set.
    EXPECT_FALSE(dev.OperationModeScreenFlag);
}

// ------------------------------------------------------ support memo, diagnosis

TEST_F(SettingsOffline, SupportMemoTravelsAsDatePlaceAndText) {
    VeltoSupportMemo memo{};
    // Eight digits without a terminator. The century is not stored, so 20240315 becomes 240315 in
    // the map, and reading puts the 20 in front again.
    std::memcpy(memo.date, "20240315", 8);
    std::strcpy(memo.place, "JP");
    std::strcpy(memo.memo, "lamp replaced");
    dev.SetSupportMemo(2, &memo);
    EXPECT_EQ(Key("SUP_1_SupportNoteDate2"), "240315");
    // The text is padded to the instrument's fixed length of 50, although it has just 13
    // characters. The getter gives it back without visible padding.
    EXPECT_EQ(Key("SUP_3_SupportNote2").size(), 50u);

    VeltoSupportMemo out;
    // Filled with a mark so that the checks below can tell how far each field was written: two
    // bytes of place and 50 of memo.
    std::memset(&out, '#', sizeof out);
    dev.GetSupportMemo(2, &out);
    EXPECT_EQ(std::string(out.date, 8), "20240315");
    EXPECT_EQ(std::string(out.place, 2), "JP");
    EXPECT_EQ(out.place[2], '#');  // only the instrument's two bytes are written
    EXPECT_STREQ(out.memo, "lamp replaced");
    EXPECT_EQ(out.memo[50], '#');

    VeltoSupportMemo blank{};
    // After the century is dropped, six blanks remain. They must not come back as "20" followed by
    // blanks.
    std::memcpy(blank.date, "20      ", 8);
    dev.SetSupportMemo(3, &blank);
    dev.GetSupportMemo(3, &out);
    EXPECT_EQ(out.date[0], 0);  // an all-blank date reads as empty text
}

TEST_F(SettingsOffline, DiagnosisResultsAndDate) {
    // Planted directly so that the other two results have known values. Setting one result writes
    // the three together, and these must go through unchanged.
    Key("MTR_10_Repeatability") = "2";
    Key("MTR_10_LightSource") = "0";
    dev.SetDiagnosisInfo(1, 3);
    EXPECT_EQ(Key("MTR_10_Reproducibility"), "1");
    EXPECT_EQ(Key("MTR_10_Repeatability"), "2");
    EXPECT_EQ(Key("MTR_10_LightSource"), "0");
    // Result codes are translated on reading: stored 2 gives 2, stored 1 gives 3 and stored 0
    // gives 1. This is also why setting result 3 stored "1" above.
    const struct {
        int id, expected;
    } results[] = {{0, 2}, {1, 3}, {2, 1}};
    for (const auto& r : results) {
        int v = 0;
        dev.GetDiagnosisInfo(r.id, &v);
        EXPECT_EQ(v, r.expected) << r.id;
    }

    // Date and results share one group of entries, so setting the date has to carry the existing
    // results along.
    VeltoDateTime when = Date(2030, 6, 7, 8, 9, 10);
    dev.SetDiagnosisDate(&when);
    EXPECT_EQ(Key("MTR_10_Year"), "30");
    EXPECT_EQ(Key("MTR_10_Reproducibility"), "1");  // results kept as read
    VeltoDateTime back{};
    dev.GetDiagnosisDate(&back);
    EXPECT_EQ(back.year, 2030);
    EXPECT_EQ(back.second, 10);
}

// --------------------------------------------------------------- lamp checks

TEST_F(SettingsOffline, LampChecksCompareTheReadingsWithTheReference) {
    // One key feeds all simulated readings. With a zero count of 10000, a reading of 5000 gives
    // 5000 / 10000 = 0.5 for the first lamp; the other two outputs are set to 0.
    Key("MeasCountVal") = "5000";
    float r1 = -1, r2 = -1, r3 = -1;
    dev.CheckLampIntensityForColor(&r1, &r2, &r3);
    EXPECT_FLOAT_EQ(r1, 0.5f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    float gloss = -1;
    dev.CheckLampIntensityForGloss(&gloss);
    EXPECT_FLOAT_EQ(gloss, 0.5f);  // 2 x 5000 x 0.5 / 10000

    // Doubling the reading doubles the ratio: 2 x 10000 x 0.5 / 10000 = 1.0.
    Key("MeasCountVal") = "10000";
    dev.CheckLampIntensityForGloss(&gloss);
    EXPECT_FLOAT_EQ(gloss, 1.0f);

    // Readings of 0 are reported as a lamp error by both checks, not as a ratio of 0.
    Key("MeasCountVal") = "0";
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_LAMP_INTENSITY);
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensityForGloss(&gloss); }), VELTO_ERROR_LAMP_INTENSITY);

    // The count is still 0 here. Getting the argument code and not the lamp error shows that the
    // area is refused before the readings are judged.
    Key("MCN_2_MeasCondArea") = "2";  // an area the instrument does not have
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensityForGloss(&gloss); }), kBad);
}

// One reading as the calculation takes it: 40 counts, equal until a test changes single elements.
std::vector<std::uint32_t> Counts(std::uint32_t all) { return std::vector<std::uint32_t>(40, all); }

// Both checks write their figures at NOTICE: one line per colour channel,
// one line with the gloss count and the three gloss readings.
TEST_F(SettingsOffline, LampChecksLogTheirCountsAtNotice) {
    Key("MeasCountVal") = "5000";
    float r1 = -1, r2 = -1, r3 = -1, gloss = -1;
    {
        // The block ends the WARN capture before the NOTICE capture starts. The same calls must
        // leave no line in the first and their full set in the second.
        velto::test::LogCapture warnOnly(LOG_WARN);
        dev.CheckLampIntensityForColor(&r1, &r2, &r3);
        dev.CheckLampIntensityForGloss(&gloss);
        EXPECT_TRUE(warnOnly.Lines("[CalcLampIntensity").empty());
    }
    velto::test::LogCapture log(LOG_NOTICE);
    dev.CheckLampIntensityForColor(&r1, &r2, &r3);
    dev.CheckLampIntensityForGloss(&gloss);
    const auto color = log.Lines("[CalcLampIntensityForColor]");
    ASSERT_EQ(color.size(), 3u);
    // The log prints positions counted from 0, while the calculation takes channels counted from
    // 1: channels 21, 28 and 35 appear as 20, 27 and 34.
    const char* positions[] = {"ch:20 ", "ch:27 ", "ch:34 "};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(color[i].find("NOTICE"), std::string::npos) << color[i];
        EXPECT_NE(color[i].find(std::string("[CalcLampIntensityForColor] xe:0 ") + positions[i] +
                                "zero count:10000 ref count:5000, 5000, 5000"),
                  std::string::npos)
            << color[i];
    }
    const auto glossLines = log.Lines("[CalcLampIntensityForGloss]");
    // Gloss has a single line for its three readings, unlike the three lines for colour.
    ASSERT_EQ(glossLines.size(), 1u);
    EXPECT_NE(glossLines[0].find("NOTICE"), std::string::npos) << glossLines[0];
    // The simulated gloss reference is 10000 and each flash reads 10000
    // above its dark count.
    EXPECT_NE(glossLines[0].find("[CalcLampIntensityForGloss] gloss count:10000.000000 ref count:10000, 10000, 10000"),
              std::string::npos)
        << glossLines[0];
}


TEST(LampIntensityCalculation, MeanOfTheReadingsAtTheWeakestChannel) {
    velto::test::LogCapture log(LOG_NOTICE);
    std::vector<std::uint32_t> r1 = Counts(12000), r2 = Counts(12000), r3 = Counts(12000);
    // Element 20 is channel 21. Its three readings average (9000 + 9100 + 9200) / 3 = 9100, and
    // 9100 / 10000 gives 0.91. The other channels give 12000 / 10000 = 1.2, so the lowest channel
    // decides the result.
    r1[20] = 9000;
    r2[20] = 9100;
    r3[20] = 9200;
    // One output per lamp, sized by the caller. There is one lamp here, which the log shows as
    // xe:0.
    std::vector<double> ratios(1, -1.0);
    // Zero counts are listed per lamp, and the readings per lamp and then per flash. The channel
    // numbers count from 1.
    HalvoDevice::CalcLampIntensityForColor({Counts(10000)}, {{r1, r2, r3}}, {21, 28, 35}, ratios, 1.0);
    EXPECT_NEAR(ratios[0], 0.91, 1e-12);
    const auto lines = log.Lines("[CalcLampIntensityForColor]");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("xe:0 ch:20 zero count:10000 ref count:9000, 9100, 9200"), std::string::npos);
    EXPECT_NE(lines[1].find("ch:27"), std::string::npos);
    EXPECT_NE(lines[2].find("ch:34"), std::string::npos);
}

TEST(LampIntensityCalculation, RefusalsComeBeforeAnyLine) {
    velto::test::LogCapture log(LOG_NOTICE);
    auto zeroAt35 = Counts(10000);
    // Channel 35 is the last one requested, yet its row expects no line at all. The zero counts of
    // all channels must therefore be checked before the first line is written.
    zeroAt35[34] = 0;
    auto readingZero = Counts(9000);
    // Channel 28, the second one in its row. A zero reading is found while the channels are being
    // worked through, so the lines for channels 21 and 28 are already written when the refusal
    // comes.
    readingZero[27] = 0;
    // Wrongly shaped input gives kNoData, while a count of 0 at a requested channel gives the lamp
    // error. Channel 0 stands for no channel, so a list of zeros leaves nothing to calculate, and
    // 41 is past the 40 counts.
    const struct {
        const char* name;
        std::vector<std::vector<std::uint32_t>> zero;
        std::vector<std::vector<std::vector<std::uint32_t>>> refs;
        std::vector<std::uint16_t> channels;
        int code;
        int lines;
    } rows[] = {
        {"zero_count_0_at_35", {zeroAt35}, {{Counts(9000), Counts(9000), Counts(9000)}}, {21, 28, 35},
         VELTO_ERROR_LAMP_INTENSITY, 0},
        {"only_zero_channels", {Counts(1)}, {{Counts(1), Counts(1), Counts(1)}}, {0, 0, 0}, kNoData, 0},
        {"lamp_lists_differ", {Counts(1), Counts(1)}, {{Counts(1), Counts(1), Counts(1)}}, {21}, kNoData, 0},
        {"channel_past_the_list", {Counts(1)}, {{Counts(1), Counts(1), Counts(1)}}, {41}, kNoData, 0},
        {"short_reading", {Counts(1)}, {{Counts(1), std::vector<std::uint32_t>(10, 1), Counts(1)}}, {21}, kNoData, 0},
        {"lamp_without_readings", {Counts(1)}, {{}}, {21}, kNoData, 0},
        {"reading_0_after_first_line", {Counts(10000)}, {{readingZero, Counts(9000), Counts(9000)}}, {21, 28},
         VELTO_ERROR_LAMP_INTENSITY, 2},
    };
    // The capture is not emptied between rows, so each row is compared with the running total.
    int linesSoFar = 0;
    for (const auto& r : rows) {
        std::vector<double> ratios(r.zero.size(), -1.0);
        EXPECT_EQ(CodeOf([&] { HalvoDevice::CalcLampIntensityForColor(r.zero, r.refs, r.channels, ratios, 1.0); }),
                  r.code)
            << r.name;
        linesSoFar += r.lines;
        EXPECT_EQ(static_cast<int>(log.Lines("[CalcLampIntensityForColor]").size()), linesSoFar) << r.name;
    }
}

// ------------------------------------------------------------------ metrics

TEST_F(SettingsOffline, GroupedCountersAreWrittenAsAWholeGroup) {
    // Both counters of the group start with different values, so a write that mixed them up or
    // reset one would show.
    Key("MTR_6_FlashTimesForColor") = "11";
    Key("MTR_6_FlashTimesForGloss") = "22";
    // Id 305 is the gloss counter and 301 the colour counter. Setting one reads the group,
    // replaces that value and writes the group back, so the 11 must survive.
    dev.SetMetrics(305, 7);
    int v = 0;
    dev.GetMetrics(305, &v);
    EXPECT_EQ(v, 7);
    dev.GetMetrics(301, &v);
    EXPECT_EQ(v, 11);
    dev.SetMetrics(301, 5);
    EXPECT_EQ(Key("MTR_6_FlashTimesForColor"), "5");
    EXPECT_EQ(Key("MTR_6_FlashTimesForGloss"), "7");

    const char* keys[] = {"Power", "Meas", "Menu", "Esc", "Save", "Info", "Color", "BackLight",
                          "Up", "Down", "Left", "Right", "Enter", "MeasSurface", "ST"};
    // Values 100 to 114 give each key its own number, so a shift by one position is as visible as
    // a lost value.
    for (int i = 0; i < 15; ++i) Key(std::string("MTR_8_KeyTimesFor") + keys[i]) = std::to_string(100 + i);
    // Id 403 belongs to Menu, at index 2. The ids do not follow the positions in this list: 405 is
    // Up, at index 8, and 410 is ST, the last.
    dev.SetMetrics(403, 7);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Key(std::string("MTR_8_KeyTimesFor") + keys[i]), i == 2 ? "7" : std::to_string(100 + i)) << keys[i];

    const struct {
        int id;
        const char* key;
    } ids[] = {{1, "MTR_3_PowerOnTimes"},          {101, "MTR_4_MeasTimes"},     {103, "MTR_4_MeasTimesForMAV"},
               {104, "MTR_4_MeasTimesForSAV"},     {105, "MTR_4_MeasTimesForTrigger"},
               {201, "MTR_5_TimesForArea"},        {202, "MTR_5_TimesForFinder"}, {405, "MTR_8_KeyTimesForUp"},
               {406, "MTR_8_KeyTimesForDown"},     {407, "MTR_8_KeyTimesForLeft"},
               {408, "MTR_8_KeyTimesForRight"},    {409, "MTR_8_KeyTimesForEnter"},
               {410, "MTR_8_KeyTimesForST"}};
    // Each id gets a value of its own, such as 1405 for 405, so writing to a neighbouring counter
    // cannot pass unnoticed.
    for (const auto& row : ids) {
        dev.SetMetrics(row.id, 1000 + row.id);
        EXPECT_EQ(Key(row.key), std::to_string(1000 + row.id)) << row.id;
        dev.GetMetrics(row.id, &v);
        EXPECT_EQ(v, 1000 + row.id) << row.id;
    }
}

TEST_F(SettingsOffline, FunctionCountersUseTheFunctionNumber) {
    // The number in the key is not the id less 1000: 1070 goes to FuncTimes48 and 1105 to
    // FuncTimes70. Both directions must use the same translation.
    dev.SetMetrics(1070, 42);
    EXPECT_EQ(Key("MTR_7_FuncTimes48"), "42");
    int v = 0;
    dev.GetMetrics(1070, &v);
    EXPECT_EQ(v, 42);
    dev.SetMetrics(1105, 3);
    EXPECT_EQ(Key("MTR_7_FuncTimes70"), "3");
    EXPECT_EQ(CodeOf([&] { dev.GetMetrics(303, &v); }), kUnsupported);
}

TEST_F(SettingsOffline, ACounterReadBackOutOfRangeStopsTheGroupWrite) {
    // The bad value sits in the gloss counter while the call sets the colour counter. The group
    // write has to carry both, so the -1 it reads back stops the call before anything is stored.
    Key("MTR_6_FlashTimesForGloss") = "-1";
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(301, 5); }), kBad);
    EXPECT_EQ(dev.OfflineMap, before);
}

// ------------------------------------------------------------------ samples

TEST_F(SettingsOffline, SampleSavedAndLoadedBack) {
    VeltoSamplePropertyAll h = Header();
    dev.SetSamplePropertyAll(&h);
    double spectrum[39];
    for (int i = 0; i < 39; ++i) spectrum[i] = 20.0 + i;
    // Gloss is a single value in the first element; the other elements are zero and are read back
    // as zero.
    double gloss[39] = {88.5};
    dev.SetSampleData(1, spectrum);
    dev.SetSampleData(0, gloss);
    // Saved samples are numbered from 1, so the count plus 1 is the next free number whatever the
    // simulated instrument starts with.
    int before = -1;
    dev.GetSavedSampleCount(&before);
    dev.SaveSampleInfo(1 + before);
    int after = -1;
    dev.GetSavedSampleCount(&after);
    EXPECT_EQ(after, before + 1);

    // Empties the cache, so what is read after the load must have come from the instrument and not
    // from the earlier set calls.
    dev.ClearSampleInfo();
    VeltoSampleProperty p{};
    EXPECT_EQ(CodeOf([&] { dev.GetSampleProperty(&p); }), kNoData);
    double out[39] = {};
    EXPECT_EQ(CodeOf([&] { dev.GetSampleData(1, out); }), kNoData);

    dev.LoadSampleInfo(1 + before);
    VeltoSamplePropertyAll back{};
    // A value other than the expected -1, to show that the getter overwrites the field. Header()
    // set the step number to 0, so the -1 is supplied on the way back and is not the value that
    // was saved.
    back.step_num = 99;
    dev.GetSamplePropertyAll(&back);
    EXPECT_EQ(std::vector<int>(back.date, back.date + 6), std::vector<int>(h.date, h.date + 6));
    EXPECT_EQ(back.meas_mode, 0);
    EXPECT_EQ(back.meas_area, 1);
    EXPECT_EQ(back.warning, 5);
    EXPECT_EQ(back.diagnosis, 3);
    EXPECT_EQ(back.relation_target, 12);
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_angle, -1) << "byte 36";
    EXPECT_EQ(back.meas_ldirection, 0) << "byte 40";
    EXPECT_EQ(back.step_num, -1);
    EXPECT_EQ(std::memcmp(back.uuid, h.uuid, 16), 0);
    EXPECT_STREQ(back.name, "Sample A");

    dev.GetSampleData(1, out);
    for (int i = 0; i < 39; ++i) EXPECT_NEAR(out[i], spectrum[i], 1e-5) << i;
    dev.GetSampleData(0, out);
    EXPECT_NEAR(out[0], 88.5, 1e-5);
    EXPECT_EQ(out[1], 0.0);
    float out32[39] = {};
    dev.GetSampleData32(1, out32);
    EXPECT_FLOAT_EQ(out32[5], 25.0f);

    // Saved again without the long-form set since the clear: the
    // placeholder identifier travels.
    dev.SaveSampleInfo(1 + before);
    dev.LoadSampleInfo(1 + before);
    dev.GetSamplePropertyAll(&back);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.uuid), 16), "uuid            ");
}

TEST_F(SettingsOffline, SampleCacheRules) {
    double values[39] = {};
    // The header decides which data types are allowed, so it must be set before any data. The next
    // two checks fix the order of the tests inside the calls: the type is checked before the
    // pointer on setting, and a null output is an invalid argument on getting.
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(0, values); }), kUnsupported);  // no header cached
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(2, nullptr); }), kUnsupported);  // type before null
    EXPECT_EQ(CodeOf([&] { dev.GetSampleData(0, nullptr); }), kBad);

    VeltoSamplePropertyAll h = Header();
    h.meas_mode = 1;  // colour only
    dev.SetSamplePropertyAll(&h);
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(0, values); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(1, values); }), 0);
    // The refused gloss was not cached, so reading it gives no data, while the spectrum was
    // accepted.
    EXPECT_EQ(CodeOf([&] { dev.GetSampleData(0, values); }), kNoData);

    h.meas_mode = 0;
    dev.SetSamplePropertyAll(&h);
    // Spectrum values end at 300 and one element above that refuses the set. For gloss the limit
    // is lower: 240 passes and 241 does not.
    values[7] = 300.5;
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(1, values); }), kBad);
    values[7] = 0;
    values[0] = 240.0;
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(0, values); }), 0);
    values[0] = 241.0;
    EXPECT_EQ(CodeOf([&] { dev.SetSampleData(0, values); }), kBad);

    struct {
        const char* name;
        // Each row starts from the same valid header and changes one field, so the code can be
        // traced to that field. The last row changes nothing and is the one that is accepted.
        std::function<void(VeltoSampleProperty&)> edit;
        int code;
    } headers[] = {
        {"name_31", [](VeltoSampleProperty& p) { std::memset(p.name, 'n', 31); }, kBad},
        {"relation_target_0", [](VeltoSampleProperty& p) { p.relation_target = 0; }, kBad},
        {"relation_target_2501", [](VeltoSampleProperty& p) { p.relation_target = 2501; }, kBad},
        {"data_attr_1", [](VeltoSampleProperty& p) { p.data_attr = 1; }, kUnsupported},
        {"year_2256", [](VeltoSampleProperty& p) { p.date[0] = 2256; }, kUnsupported},
        {"month_13", [](VeltoSampleProperty& p) { p.date[1] = 13; }, kBad},
        {"warning_64", [](VeltoSampleProperty& p) { p.warning = 64; }, kUnsupported},
        {"area_2", [](VeltoSampleProperty& p) { p.meas_area = 2; }, kUnsupported},
        {"accepted", [](VeltoSampleProperty&) {}, 0},
    };
    for (const auto& row : headers) {
        VeltoSampleProperty p{};
        // The short and the long record are laid out alike up to the name, so that part is copied
        // as bytes. The name is then set separately. Adding a field before the name to just one of
        // the records would break this.
        std::memcpy(&p, &h, offsetof(VeltoSampleProperty, name));
        std::strcpy(p.name, "short");
        row.edit(p);
        EXPECT_EQ(CodeOf([&] { dev.SetSampleProperty(&p); }), row.code) << row.name;
    }
    VeltoSamplePropertyAll all{};
    dev.GetSamplePropertyAll(&all);
    // The accepted short form carries no identifier. It replaces the one cached from the long form
    // with the placeholder, which is "uuid" padded with blanks to 16 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(all.uuid), 16), "uuid            ");
}

TEST_F(SettingsOffline, SaveWritesTheFloatValuesForDataAttribute4) {
    VeltoSamplePropertyAll h = Header();
    h.data_attr = 4;
    dev.SetSamplePropertyAll(&h);
    double doubles[39];
    float floats[39];
    // The two precisions are cached side by side. Making the doubles a constant 1.0 and the floats
    // 50 to 88 shows which of them was saved.
    for (int i = 0; i < 39; ++i) {
        doubles[i] = 1.0;
        floats[i] = 50.0f + i;
    }
    dev.SetSampleData(1, doubles);
    dev.SetSampleData32(1, floats);
    dev.SaveSampleInfo(1);
    dev.LoadSampleInfo(1);
    float out[39] = {};
    dev.GetSampleData32(1, out);
    EXPECT_FLOAT_EQ(out[0], 50.0f);
    EXPECT_FLOAT_EQ(out[38], 88.0f);
}

TEST_F(SettingsOffline, SaveWithoutDataWritesOnlyTheHeader) {
    VeltoSamplePropertyAll h = Header();
    dev.SetSamplePropertyAll(&h);
    dev.SaveSampleInfo(3);
    bool header = false, data = false;
    // A header is stored under keys beginning with VAL_10_ and ending in the sample number, data
    // under VAL_11_. The data check looks for any sample, so it relies on the fresh map holding no
    // data entries.
    for (const auto& [key, value] : dev.OfflineMap) {
        if (key.rfind("VAL_10_", 0) == 0 && key.size() > 1 && key.back() == '3') header = true;
        if (key.rfind("VAL_11_", 0) == 0) data = true;
    }
    EXPECT_TRUE(header);
    EXPECT_FALSE(data);
}

TEST_F(SettingsOffline, RefusedSaveWritesNothing) {
    VeltoSamplePropertyAll h = Header();
    dev.SetSamplePropertyAll(&h);
    double spectrum[39] = {};
    dev.SetSampleData(1, spectrum);
    // A cached value that only the save's data command can refuse (written
    // into the cache directly, past the set operation's own check).
    dev.SampleData[1][3] = 301.0;
    const OfflineMap before = dev.OfflineMap;
    // The header is valid by itself, but it must not be stored when the data is refused. Otherwise
    // the instrument would be left with a sample that has a header and no spectrum.
    EXPECT_EQ(CodeOf([&] { dev.SaveSampleInfo(4); }), kBad);
    EXPECT_EQ(dev.OfflineMap, before);
    // The highest sample number is 7500, so this one is refused for its number, again without
    // touching the map.
    EXPECT_EQ(CodeOf([&] { dev.SaveSampleInfo(7501); }), kBad);
    EXPECT_EQ(dev.OfflineMap, before);
}

TEST_F(SettingsOffline, DeletingSamples) {
    VeltoSamplePropertyAll h = Header();
    dev.SetSamplePropertyAll(&h);
    int count = 0;
    dev.GetSavedSampleCount(&count);
    // Two samples are added, so the count of 0 afterwards cannot come from an instrument that was
    // empty all along.
    dev.SaveSampleInfo(count + 1);
    dev.SaveSampleInfo(count + 2);
    dev.DeleteAllSampleData();
    dev.GetSavedSampleCount(&count);
    EXPECT_EQ(count, 0);
    // The cache survives the deletion.
    VeltoSampleProperty p{};
    EXPECT_EQ(CodeOf([&] { dev.GetSampleProperty(&p); }), 0);
    // Header() leaves these fields at 0, yet angle and the field below the direction read as -1
    // while the direction reads as 0. The values are fixed by the device and not taken from the
    // caller.
    EXPECT_EQ(p.meas_angle, -1);
    EXPECT_EQ(p.meas_ldirection, 0);
    EXPECT_EQ(p.meas_scie, -1);
}

}  // namespace halvo_settings_offline
