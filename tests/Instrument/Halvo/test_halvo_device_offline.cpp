// HalvoDevice against its simulated instrument: default map, capabilities,
// connect, information, calibration, measurement and latest data, the send
// path's offline rules (injected error, warning merge, plain reader ranges).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Offline/OfflineCodec.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;

// The offline Halvo with the calibration, measurement and canned-data steps
// its tests share.
class OfflineHalvo : public velto::test::OfflineHalvoTest {
protected:
    // Starting from -1 makes an output that was never written fail the comparison.
    int Status() {
        int32_t s = -1;
        dev.GetCalibrationStatus(&s);
        return s;
    }
    // The zero calibration has to come first, because performing it sets the calibration status
    // back to 1 and the white and gloss steps would have to be repeated.
    void CalibrateAll() {
        dev.PerformZeroCalibration();
        dev.PerformWhiteCalibration();
        dev.PerformGlossCalibration();
    }
    // CalibrateAll has to run first: without a white calibration the poll throws. Status 0 means
    // that the result can be read.
    void MeasureAndPoll() {
        dev.PerformMeasurement();
        int32_t status = -1;
        dev.PollingMeasurement(&status);
        ASSERT_EQ(status, 0);
    }
    // The expected values come from the simulator's own text and go through the text-to-float
    // conversion, so tests compare against the simulated result without a copied table of numbers.
    std::vector<float> CannedSpectrum() {
        std::string text;
        dev.Simulator.MakeMeasurementData(1, text, false);
        return StringToFloatArray(text);
    }

};

// ------------------------------------------------------------ default map

TEST_F(OfflineHalvo, DefaultMapHoldsTheDocumentedValues) {
    const std::pair<const char*, const char*> expected[] = {
        {"INI_0_ProductName", "Halvo"},  {"INI_2_ProductCode", "A9AG"},      {"INI_0_SerialNo", "99999999"},
        {"INI_4_VerMinor", "00"},        {"INI_3_VariationCode", "100"},     {"INI_9_IDMapVer", "1"},
        {"GEO_1_DataCount", "39"},       {"STV_1_SavedCountLimit", "2500"}, {"VAL_1_SavedCountLimit", "7500"},
        {"MCN_21_SMCThreshold", "0.01"}, {"MCN_22_MeasCondSMCAve", "3"},     {"CDT_0_WhiteCalId", "1234567"},
        {"MTR_9_Second", "20"},          {"MTR_10_Month", "11"},             {"CLS_3_AnnualCalInterval", "1"},
        {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
        {"LMT_1_Parametric", "1@1"},     {"LMT_2_Parametric", "1@1@1"},      {"LMT_3_Parametric", "1@1@1"},
        {"LMT_10_UpperValue0", "1"},     {"LMT_37_UpperValue1", "1"},        {"LMT_23_LowerValue1", "0"},
        {"LMT_30_UpperEnable0", "0"},    {"CLS_6_UserCalEnable", "0"},       {"STS_6_MesCalStatus4_", "1"},
        {"STS_7_MesCalStatus0_", "0"},   {"COM_2_TriggerMode", "0"},         {"COM_1_RemoteMode", "1"},
    };
    for (const auto& [key, value] : expected) {
        // Presence is checked first because Key can create the entry it names, as the rebuild test
        // does with CDP_0_Custom1.
        ASSERT_TRUE(Has(key)) << key;
        EXPECT_EQ(Key(key), value) << key;
    }
    for (const char* absent : {"DAT_2_DataProtect", "LMT_28_UpperEnable0", "LMT_29_LowerValue1", "CDP_0_Custom1",
                               "CDT_1_WhiteCalData0", ""})
        EXPECT_FALSE(Has(absent)) << absent;
    // rfind with position 0 matches only at the start of the key, so this counts the LMT_ entries.
    // The Parametric ones, such as LMT_1_Parametric, are left out.
    int toleranceKeys = 0;
    for (const auto& [key, value] : dev.OfflineMap)
        if (key.rfind("LMT_", 0) == 0 && key.find("Parametric") == std::string::npos) ++toleranceKeys;
    EXPECT_EQ(toleranceKeys, 208);
    EXPECT_EQ(dev.Simulator.MeasurementMode, 0);  // colour and gloss
}

TEST_F(OfflineHalvo, RebuildingGivesTheSameDefaults) {
    // One line changes a default and the other adds an entry the default map does not have, so the
    // rebuild has to restore the first and drop the second.
    Key("INI_0_SerialNo") = "5";
    Key("CDP_0_Custom1") = "3";
    const OfflineMap before = dev.OfflineMap;
    dev.OfflineMap.clear();
    dev.BuildOfflineMap();
    // Connecting again brings the map to the state the fixture left it in, because a connect
    // writes entries too, for example the date of the zero calibration.
    dev.Connect();
    EXPECT_EQ(Key("INI_0_SerialNo"), "99999999");
    EXPECT_FALSE(Has("CDP_0_Custom1"));
    // The size differs by one, the added CDP_0_Custom1 that the rebuilt map no longer holds.
    EXPECT_EQ(dev.OfflineMap.size() + 1, before.size());
}

// ----------------------------------------------------------- capabilities

TEST_F(OfflineHalvo, CapabilityQueriesAnswerTheRootFamilysSettings) {
    // The kind tells how to read the values: in the rows below, 2 goes with a lower and an upper
    // bound, 1 with single-bit flags and 0 with a plain list of choices.
    struct Row {
        const char* name;
        std::function<void(VeltoCapability*)> query;
        int kind;
        std::vector<int> values;
    };
    // The custom list has 30 entries from 0 to 29 followed by 26 from -1 down to -26; the
    // tolerance list has just the negative ones. The order counts, because the lists are compared
    // element by element.
    std::vector<int> custom;
    for (int i = 0; i <= 29; ++i) custom.push_back(i);
    for (int i = -1; i >= -26; --i) custom.push_back(i);
    std::vector<int> items;
    for (int i = -1; i >= -26; --i) items.push_back(i);
    // The two illuminant rows differ in one value: index 1 also offers 0, while index 0 starts at
    // 1.
    const Row rows[] = {
        {"Target", [&](VeltoCapability* c) { dev.GetCapabilityOfTarget(c); }, 2, {1, 2500}},
        {"Sample", [&](VeltoCapability* c) { dev.GetCapabilityOfSample(c); }, 2, {1, 7500}},
        {"MeasMode", [&](VeltoCapability* c) { dev.GetCapabilityOfMeasMode(c); }, 0, {0, 1, 2}},
        {"DisplayType", [&](VeltoCapability* c) { dev.GetCapabilityOfDisplayType(c); }, 1, {1, 2, 4, 8, 16, 32, 64, 128}},
        {"Illuminant0", [&](VeltoCapability* c) { dev.GetCapabilityOfIlluminant(0, c); }, 0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"Illuminant1", [&](VeltoCapability* c) { dev.GetCapabilityOfIlluminant(1, c); }, 0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"CustomIndex", [&](VeltoCapability* c) { dev.GetCapabilityOfCustomIndex(c); }, 0, custom},
        {"ToleranceItem", [&](VeltoCapability* c) { dev.GetCapabilityOfToleranceItem(c); }, 0, items},
        {"Language", [&](VeltoCapability* c) { dev.GetCapabilityOfLanguage(c); }, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"CalibrationInterval", [&](VeltoCapability* c) { dev.GetCapabilityOfCalibrationInterval(c); }, 2, {1, 24}},
        {"ColorSpace", [&](VeltoCapability* c) { dev.GetCapabilityOfColorSpace(c); }, 0, {0, 1, 2, 3, 4, 5}},
    };
    for (const Row& row : rows) {
        VeltoCapability cap{};
        row.query(&cap);
        EXPECT_EQ(cap.cap_type, row.kind) << row.name;
        // The size is asserted before the list is read, so a wrong count ends the test instead of
        // setting the range copied from cap.list.
        ASSERT_EQ(cap.cap_size, static_cast<int>(row.values.size())) << row.name;
        EXPECT_EQ(std::vector<int>(cap.list, cap.list + cap.cap_size), row.values) << row.name;
    }
    const std::function<void(VeltoCapability*)> unsupported[] = {
        [&](VeltoCapability* c) { dev.GetCapabilityOfUv(c); },
        [&](VeltoCapability* c) { dev.GetCapabilityOfUvAdjustCond(c); },
        [&](VeltoCapability* c) { dev.GetCapabilityOfMeasAngle(c); },
        [&](VeltoCapability* c) { dev.GetCapabilityOfScreenDirection(c); },
        [&](VeltoCapability* c) { dev.GetCapabilityOfWireless(c); },
    };
    // A query the model does not support throws; it does not answer with an empty list.
    for (const auto& q : unsupported) {
        VeltoCapability cap{};
        EXPECT_EQ(CodeOf([&] { q(&cap); }), VELTO_ERROR_NOT_SUPPORTED);
    }
}

// ------------------------------------------------- connect and information

TEST_F(OfflineHalvo, ConnectTakesTheWavelengthRangeFromTheMapAndLogsIt) {
    velto::test::LogCapture log(LOG_INFO);
    // The three values must agree with the pitch of 10: (700 - 400) / 10 + 1 = 31 points, as the
    // default range gives (740 - 360) / 10 + 1 = 39.
    Key("GEO_1_WavelengthLower") = "400";
    Key("GEO_1_WavelengthUpper") = "700";
    Key("GEO_1_DataCount") = "31";
    dev.Connect();
    EXPECT_EQ(dev.Info.WaveLengthStart, 400);
    EXPECT_EQ(dev.Info.WaveLengthEnd, 700);
    EXPECT_EQ(dev.Info.WaveLengthPitch, 10);
    EXPECT_EQ(dev.Info.DataCount, 31);
    for (const char* line : {"(Connect) WaveLengthStart. 400", "(Connect) WaveLengthEnd. 700",
                             "(Connect) WaveLengthPitch. 10", "(Connect) DataCount. 31"})
        EXPECT_TRUE(log.Has(line)) << line;
    // A pitch the simulated instrument cannot have fails and keeps the range.
    Key("GEO_1_WavelengthPitch") = "5";
    EXPECT_EQ(CodeOf([&] { dev.Connect(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.Info.WaveLengthStart, 400);
    // Disconnecting still works after the failed connect, and it sets the remote mode to 0, which
    // the default-map test finds as 1 on a connected device.
    dev.Disconnect();
    EXPECT_EQ(Key("COM_1_RemoteMode"), "0");
}

// DEBUG lines name the device unit, not the path the library was built from.
TEST_F(OfflineHalvo, DebugLinesNameTheDeviceUnit) {
    // Calibrating before the capture starts keeps those lines out of the log, and without it the
    // poll would throw.
    CalibrateAll();
    velto::test::LogCapture log(LOG_DEBUG);
    dev.Connect();
    MeasureAndPoll();
    std::vector<double> out(39);
    dev.ReadLatestDataSpec(1, out.data());
    dev.Disconnect();
    const char* expected[] = {
        "<HalvoDevice::Connect> connect.",
        "<HalvoDevice::PerformMeasurement> measurement 1.",
        "<HalvoDevice::PollingMeasurement> polling 0.",
        "<HalvoDevice::ReadLatestDataSpec> read type=1.",
        "<HalvoDevice::ReadLatestDataSpec> spec",
        "<HalvoDevice::Disconnect> disconnect.",
    };
    for (const char* message : expected) {
        const std::vector<std::string> lines = log.Lines(message);
        // Exactly one line is required, which catches a message logged twice and also makes
        // lines[0] valid for the checks that follow.
        ASSERT_EQ(lines.size(), 1u) << message;
        EXPECT_NE(lines[0].find(" DEBUG Instrument/HalvoDevice:"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find(".cpp"), std::string::npos) << lines[0];
    }
}

TEST_F(OfflineHalvo, InstrumentInformationComesFromTheMap) {
    VeltoInstrumentInfo info{};
    dev.GetInstrumentInfo(&info);
    EXPECT_EQ(info.DataSize, 39);
    EXPECT_EQ(info.WaveLengthStart, 360);
    EXPECT_EQ(info.WaveLengthEnd, 740);
    EXPECT_EQ(info.WaveLengthPitch, 10);
    EXPECT_EQ(info.SerialNo, 99999999);
    EXPECT_EQ(info.VersionMajor, 1);
    EXPECT_EQ(info.VersionMinor, 0);
    EXPECT_EQ(info.VersionFree, 9999);
    EXPECT_STREQ(info.InstrumentName, "Halvo");

    VeltoInstrumentInfoEx ex;
    // The filler proves that the call writes the padding itself: "A9AG" must be followed by 28
    // zeros and "0" by 31, not by 0x55.
    std::memset(&ex, 0x55, sizeof ex);
    dev.GetInstrumentInfoEx(&ex);
    EXPECT_EQ(ex.VariationCode, 100);
    EXPECT_EQ(ex.SerialNo, 99999999);
    EXPECT_EQ(std::string(ex.ProductCode, 32), std::string("A9AG") + std::string(28, '\0'));
    EXPECT_EQ(std::string(ex.CustomCode, 32), std::string("0") + std::string(31, '\0'));

    EXPECT_EQ(CodeOf([&] { dev.GetInstrumentInfo(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetInstrumentInfoEx(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineHalvo, FullLengthProductNameIsCutOnlyInTheExtendedRecord) {
    // 32 characters fill the name field completely. The basic record returns them all, so it is
    // compared by length and not as a terminated string; the extended record keeps 31 characters
    // and a terminator.
    const std::string name(32, 'N');
    Key("INI_0_ProductName") = name;
    VeltoInstrumentInfo info{};
    dev.GetInstrumentInfo(&info);
    EXPECT_EQ(std::string(info.InstrumentName, 32), name);
    VeltoInstrumentInfoEx ex{};
    dev.GetInstrumentInfoEx(&ex);
    EXPECT_EQ(std::string(ex.InstrumentName), std::string(31, 'N'));
    // A name longer than the field is refused, not cut.
    Key("INI_0_ProductName") = std::string(33, 'N');
    EXPECT_EQ(CodeOf([&] { dev.GetInstrumentInfo(&info); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineHalvo, VariationCodeAndOptionalDates) {
    EXPECT_EQ(CodeOf([&] { dev.SetVariationCode(1000); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetVariationCode(-1); }), VELTO_ERROR_INVALID_ARGUMENT);
    // 999 is the largest code accepted. The call succeeds, yet the map's entry stays at 100, so a
    // caller cannot expect to read the new code back from the simulated instrument.
    dev.SetVariationCode(999);
    EXPECT_EQ(Key("INI_3_VariationCode"), "100");

    struct Row {
        int type;
        VeltoDateTime expected;
    };
    // These dates keep the two-digit year of the instrument, 19, whereas the calibration dates
    // below come back with the century added.
    const Row rows[] = {{0, {19, 10, 1, 13, 14, 20}}, {1, {19, 10, 10, 10, 10, 10}}, {2, {19, 10, 1, 13, 14, 20}}};
    for (const Row& row : rows) {
        VeltoDateTime d{};
        dev.GetOptionalDate(row.type, &d);
        EXPECT_EQ(std::memcmp(&d, &row.expected, sizeof d), 0) << row.type;
    }
    VeltoDateTime d{};
    dev.OfflineErrorCode.Set(-9986);  // proves that nothing is sent
    EXPECT_EQ(CodeOf([&] { dev.GetOptionalDate(3, &d); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetOptionalDate(0, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineErrorCode.Get(), -9986);
}

// ----------------------------------------------------------- calibration

TEST_F(OfflineHalvo, CalibrationStatusFollowsTheCalibrations) {
    struct Step {
        const char* what;
        std::function<void()> action;
        int status;
    };
    // The steps run in this order on one device, so each status depends on all the steps before
    // it. Status 1 lasts until the white calibration is done, 2 until the gloss one and 3 means
    // both are there; 5 appears when the user calibration is switched on but not yet performed.
    // Repeating the zero calibration goes back to 1.
    const Step steps[] = {
        {"connected", [] {}, 1},
        {"zero", [&] { dev.PerformZeroCalibration(); }, 1},
        {"white", [&] { dev.PerformWhiteCalibration(); }, 2},
        {"gloss", [&] { dev.PerformGlossCalibration(); }, 3},
        {"user calibration on", [&] { dev.SetUserCalibrationEnable(1); }, 5},
        {"user", [&] { dev.PerformUserCalibration(); }, 2},  // a user calibration asks for a new gloss one
        {"gloss again", [&] { dev.PerformGlossCalibration(); }, 3},
        {"user calibration off", [&] { dev.SetUserCalibrationEnable(0); }, 3},
        {"zero again", [&] { dev.PerformZeroCalibration(); }, 1},
    };
    for (const Step& s : steps) {
        s.action();
        EXPECT_EQ(Status(), s.status) << s.what;
    }
    EXPECT_EQ(CodeOf([&] { dev.GetCalibrationStatus(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The same 2 gives two different codes: as an argument it is an unsupported value, while read
    // from the map below it is an invalid one.
    EXPECT_EQ(CodeOf([&] { dev.SetUserCalibrationEnable(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // An unreadable user-calibration switch in the map is reported, not guessed.
    Key("CLS_6_UserCalEnable") = "2";
    int32_t enable = 0;
    EXPECT_EQ(CodeOf([&] { dev.GetUserCalibrationEnable(&enable); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineHalvo, BlankUserCalibrationIdBlocksTheSwitch) {
    // Eight zero bytes count as a blank id, and a blank id blocks switching off as well as
    // switching on. A map without the key does not block: the status test above switches the
    // calibration on without storing an id.
    Key("UDT_2_UserCalId") = std::string(8, '\0');
    EXPECT_EQ(CodeOf([&] { dev.SetUserCalibrationEnable(0); }), VELTO_ERROR_USER_CALIBRATION_NOT_SET);
    EXPECT_EQ(Key("CLS_6_UserCalEnable"), "0");
    Key("UDT_2_UserCalId") = "ID";
    dev.SetUserCalibrationEnable(1);
    EXPECT_EQ(Key("CLS_6_UserCalEnable"), "1");
}

TEST_F(OfflineHalvo, CalibrationDatesAppearWithTheirCalibrations) {
    VeltoDateTime d{};
    dev.GetZeroCalibrationDate(0, &d);  // stamped at connect
    EXPECT_GE(d.year, 2000);
    EXPECT_GE(d.month, 1);
    // Each missing calibration has its own error code, so a caller can tell which one to ask the
    // user for.
    const struct {
        const char* what;
        std::function<void(VeltoDateTime*)> read;
        int missing;
    } rows[] = {
        {"white", [&](VeltoDateTime* o) { dev.GetWhiteCalibrationDate(o); }, VELTO_ERROR_NO_WHITE_CALIBRATION},
        {"gloss", [&](VeltoDateTime* o) { dev.GetGlossCalibrationDate(o); }, VELTO_ERROR_NO_GLOSS_CALIBRATION},
        {"user", [&](VeltoDateTime* o) { dev.GetUserCalibrationDate(o); }, VELTO_ERROR_NO_USER_CALIBRATION},
    };
    for (const auto& row : rows) EXPECT_EQ(CodeOf([&] { row.read(&d); }), row.missing) << row.what;
    // The first argument is checked as well: 0 was accepted above and 2 is refused.
    EXPECT_EQ(CodeOf([&] { dev.GetZeroCalibrationDate(2, &d); }), VELTO_ERROR_INVALID_ARGUMENT);

    // Done, with a stored date: returned with the year counted from 0.
    Key("STS_9_MesCalStatus0_") = "1";
    const std::pair<const char*, const char*> date[] = {{"STS_9_Year0_", "24"}, {"STS_9_Month0_", "2"},
                                                        {"STS_9_Date0_", "30"}, {"STS_9_Hour0_", "12"},
                                                        {"STS_9_Minute0_", "0"}, {"STS_9_Second0_", "0"}};
    // The stored year is 24 and the result 2024. The day is not checked against the month, so 30
    // February is returned as it stands.
    for (const auto& [k, v] : date) Key(k) = v;
    dev.GetGlossCalibrationDate(&d);
    const VeltoDateTime expected{2024, 2, 30, 12, 0, 0};
    EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0);
    // A month the sender cannot accept fails after the year was taken.
    Key("STS_9_Month0_") = "13";
    EXPECT_EQ(CodeOf([&] { dev.GetGlossCalibrationDate(&d); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineHalvo, CalibrationDataRoundTripsAndResetsTheCalibration) {
    // Calibrating first gives the white status a value to lose; on a fresh map it is 0 already and
    // the reset below would prove nothing.
    CalibrateAll();
    std::vector<double> data(39);
    // The values run from 50.0 to 50 + 38 * 2.5 = 145.0 in steps that binary floating point holds
    // exactly. That is why the data read back can be compared with == after passing through text.
    for (int i = 0; i < 39; ++i) data[i] = 50.0 + i * 2.5;
    dev.SetWhiteCalibrationData(0, 4321, data.data());
    EXPECT_EQ(Key("CDT_0_WhiteCalId"), "4321");
    EXPECT_EQ(Key("STS_7_MesCalStatus0_"), "0");  // white calibration to be redone
    // Stored in fixed notation with six decimals, joined with "@".
    const std::string& stored = Key("CDT_1_WhiteCalData0");
    EXPECT_EQ(stored.rfind("50.000000@52.500000@55.000000@", 0), 0u) << stored;
    // The text from the last "@" to the end must be as long as "@145.000000", 11 characters, which
    // rules out a separator after the last value.
    EXPECT_EQ(stored.size() - stored.rfind('@'), std::string("@145.000000").size()) << stored;
    int32_t id = 0;
    std::vector<double> back(39, -1.0);
    dev.GetWhiteCalibrationData(0, &id, back.data());
    EXPECT_EQ(id, 4321);
    EXPECT_EQ(back, data);
    // Nothing for area 1: the 39 zeros of the reply.
    dev.GetWhiteCalibrationData(1, &id, back.data());
    EXPECT_EQ(back, std::vector<double>(39, 0.0));

    data[7] = 49.9;
    // The id is removed so that a partial write would be seen. One value below 50 among the 39
    // refuses the whole call, and neither the id nor the data may be stored, so the checks have to
    // come before the first write.
    dev.OfflineMap.erase("CDT_0_WhiteCalId");
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(1, 1, data.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(Has("CDT_0_WhiteCalId"));
    EXPECT_FALSE(Has("CDT_1_WhiteCalData1"));
    // The list holds only zeros here, yet the code reported is the one for the area, so the area
    // is checked before the values.
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(2, 1, back.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(0, 10000000, back.data()); }), VELTO_ERROR_INVALID_ARGUMENT);

    // 200.0 is still accepted and 200.5 below is refused, so the upper limit belongs to the range.
    dev.SetGlossCalibrationData(1, 77, 200.0);
    EXPECT_EQ(Key("CDT_3_GlossCalData1"), "200.000000");
    double gloss = 0;
    dev.GetGlossCalibrationData(1, &id, &gloss);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(gloss, 200.0);
    EXPECT_EQ(CodeOf([&] { dev.SetGlossCalibrationData(0, 1, 200.5); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetGlossCalibrationData(2, 1, 1.0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetGlossCalibrationData(2, nullptr, &gloss); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineHalvo, UserCalibrationDataKeepsItsEightByteId) {
    std::vector<double> data(39, 100.0);
    // Nine characters are refused rather than cut to eight, and the id is not stored.
    EXPECT_EQ(CodeOf([&] { dev.SetUserCalibrationData(0, "NINECHARS", data.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(Has("UDT_2_UserCalId"));
    // The current area is 1 while the data is saved for area 0, so the test can tell which of the
    // two loses its calibration status.
    Key("MCN_2_MeasCondArea") = "1";
    Key("STS_8_MesCalStatus1_") = "1";
    dev.SetUserCalibrationData(0, "EIGHTCHR", data.data());
    EXPECT_EQ(Key("UDT_2_UserCalId"), "EIGHTCHR");
    EXPECT_EQ(Key("STS_8_MesCalStatus1_"), "0");  // the current area's, whichever area was saved
    dev.SetUserCalibrationData(1, "ID", data.data());
    EXPECT_EQ(Key("UDT_2_UserCalId"), std::string("ID") + std::string(6, '\0'));

    char id[16];
    std::memset(id, 'x', sizeof id);
    std::vector<double> back(39);
    dev.GetUserCalibrationData(1, id, back.data());
    // Two characters, six zeros and eight untouched fillers: the getter writes exactly eight bytes
    // and adds no terminator, so a caller must not treat a full-length id as a C string.
    EXPECT_EQ(std::string(id, 16), std::string("ID") + std::string(6, '\0') + std::string(8, 'x'));
    EXPECT_EQ(back, data);
    Key("UDT_3_UserCalData0") = "100@49";
    EXPECT_EQ(CodeOf([&] { dev.GetUserCalibrationData(0, id, back.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------ measurement and latest data

TEST_F(OfflineHalvo, PollingBeforeCalibrationFailsAndNoDataIsThere) {
    // Starting a measurement without calibration succeeds. The error comes with the first poll, so
    // a caller has to poll before trusting that a measurement took place.
    dev.PerformMeasurement();
    int32_t status = -1;
    EXPECT_EQ(CodeOf([&] { dev.PollingMeasurement(&status); }), VELTO_ERROR_NO_WHITE_CALIBRATION);
    EXPECT_FALSE(dev.Simulator.MeasurementReady);
    std::vector<double> out(39);
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.PollingMeasurement(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineHalvo, MeasuredSpectrumGlossAndColour) {
    CalibrateAll();
    MeasureAndPoll();
    const std::vector<float> canned = CannedSpectrum();
    ASSERT_EQ(canned.size(), 39u);

    std::vector<double> spec(39, -1.0);
    dev.ReadLatestDataSpec(1, spec.data());
    for (int i = 0; i < 39; ++i) EXPECT_DOUBLE_EQ(spec[i], canned[i]) << i;

    std::vector<double> gloss(39, -1.0);
    dev.ReadLatestDataSpec(0, gloss.data());
    EXPECT_DOUBLE_EQ(gloss[0], 90.0);
    // The read leaves the other 38 elements alone, so the caller's old values stay behind the
    // gloss value.
    EXPECT_EQ(gloss[1], -1.0);  // only the first element is written

    const VeltoColorCond d65_10{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    std::vector<double> lab(39, 0.0);
    dev.ReadLatestDataColor(1, &d65_10, lab.data());
    double expected[3] = {};
    // The engine is called directly with the same spectrum, widened to double, and the default
    // range of 360 to 740. The device's colour read must give the same three numbers.
    std::vector<double> asDouble(canned.begin(), canned.end());
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 0, 360, 740, asDouble.data(), expected), 1);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(lab[i], expected[i]) << i;
    // These bounds rule out agreement on a result that is all zeros, which the comparison alone
    // would accept.
    EXPECT_GT(lab[0], 0.0);
    EXPECT_LE(lab[0], 100.0);
}

TEST_F(OfflineHalvo, LatestReadsRefuseBadArgumentsBeforeSending) {
    CalibrateAll();
    MeasureAndPoll();
    std::vector<double> out(39);
    const VeltoColorCond ok{0, 1, 0};
    // The host-copy row runs before any data has been loaded and still reports the type, so the
    // type is checked before the missing copy.
    const struct {
        const char* what;
        std::function<void()> call;
        int code;
    } rows[] = {
        {"spec type 2", [&] { dev.ReadLatestDataSpec(2, out.data()); }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"spec type -1", [&] { dev.ReadLatestDataSpec(-1, out.data()); }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"spec no output", [&] { dev.ReadLatestDataSpec(1, nullptr); }, VELTO_ERROR_INVALID_ARGUMENT},
        {"colour no condition", [&] { dev.ReadLatestDataColor(1, nullptr, out.data()); }, VELTO_ERROR_INVALID_ARGUMENT},
        {"colour space 5", [&] {
             // The capability list offers colour spaces 0 to 5, but reading the latest data
             // accepts no 5. The other range checks cannot be derived from that list either.
             const VeltoColorCond c{0, 1, 5};
             dev.ReadLatestDataColor(1, &c, out.data());
         }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"colour no output", [&] { dev.ReadLatestDataColor(1, &ok, nullptr); }, VELTO_ERROR_INVALID_ARGUMENT},
        {"host copy type 3", [&] { dev.GetLatestDataSpec(3, out.data()); }, VELTO_ERROR_UNSUPPORTED_VALUE},
    };
    for (const auto& row : rows) {
        // The pending error works as a tripwire: the first command sent would throw -9986 and set
        // it to 0. Each row must give its own code and leave the error in place.
        dev.OfflineErrorCode.Set(-9986);
        EXPECT_EQ(CodeOf(row.call), row.code) << row.what;
        EXPECT_EQ(dev.OfflineErrorCode.Get(), -9986) << row.what << ": something was sent";
    }
    // Cleared because a pending error would be thrown by a command and hide the codes expected
    // from the engine.
    dev.OfflineErrorCode.Set(0);
    // The engine's own condition checks: observer and illuminant.
    const VeltoColorCond badObserver{2, 1, 0};
    const VeltoColorCond badIlluminant{0, 24, 0};
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataColor(1, &badObserver, out.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataColor(1, &badIlluminant, out.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

TEST_F(OfflineHalvo, ColourOnlyModeHasNoGloss) {
    CalibrateAll();
    MeasureAndPoll();
    std::vector<double> out(39, 0.0);
    dev.ReadLatestDataSpec(0, out.data());
    EXPECT_DOUBLE_EQ(out[0], 90.0);
    // The mode is changed after the measurement. Gloss is refused because of the mode the map
    // holds at the time of reading, although the same result gave 90 a moment ago.
    Key("MCN_4_MeasCondMode") = "1";
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
    const VeltoColorCond cond{0, 1, 0};
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataColor(0, &cond, out.data()); }), VELTO_ERROR_NO_DATA);
    dev.ReadLatestDataSpec(1, out.data());  // the spectrum is still there
}

TEST_F(OfflineHalvo, HostCopyOfTheLatestData) {
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    CalibrateAll();
    MeasureAndPoll();
    // The copy is taken from the instrument here. A finished measurement alone does not fill it,
    // so GetLatestDataSpec depends on this call.
    dev.LoadLatestData();
    const std::vector<float> canned = CannedSpectrum();
    dev.GetLatestDataSpec(1, out.data());
    for (int i = 0; i < 39; ++i) EXPECT_DOUBLE_EQ(out[i], canned[i]);
    dev.GetLatestDataSpec(0, out.data());
    EXPECT_DOUBLE_EQ(out[0], 90.0);
    // The host copy clears the 38 elements behind the gloss value, here overwriting the spectrum
    // from the previous read. ReadLatestDataSpec leaves them unchanged, so the two reads are not
    // interchangeable for a caller who reuses a buffer.
    EXPECT_EQ(std::vector<double>(out.begin() + 1, out.end()), std::vector<double>(38, 0.0));

    const VeltoColorCond cond{0, 2, 4};  // XYZ
    std::vector<double> fromHost(39), fromInstrument(39);
    dev.GetLatestDataColor(1, &cond, fromHost.data());
    dev.ReadLatestDataColor(1, &cond, fromInstrument.data());
    // One result is computed from the host copy and the other from a fresh read, so they are
    // compared with a small tolerance rather than bit for bit.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(fromHost[i], fromInstrument[i], 1e-9);

    // A failed load leaves the copy empty.
    dev.PerformWhiteCalibration();  // the simulated result is gone
    EXPECT_EQ(CodeOf([&] { dev.LoadLatestData(); }), VELTO_ERROR_NO_DATA);
    // A load that fails must drop the earlier copy, otherwise the getter would go on serving the
    // values of a measurement that is no longer there.
    EXPECT_TRUE(dev.LatestDataCache.empty());
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
}

TEST_F(OfflineHalvo, TriggerSwitches) {
    dev.SetTriggerMode(1);
    int32_t v = -1;
    dev.GetTriggerMode(&v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(CodeOf([&] { dev.SetTriggerMode(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // The map entry is set by hand to stand for a measurement triggered at the instrument.
    Key("COM_3_DataStatus") = "1";
    dev.IsTriggerData(&v);
    EXPECT_EQ(v, 1);
    Key("COM_3_DataStatus") = "2";
    EXPECT_EQ(CodeOf([&] { dev.IsTriggerData(&v); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------------- the send path

TEST_F(OfflineHalvo, InjectedErrorIsThrownOnceAndServesNothing) {
    CalibrateAll();
    dev.Simulator.RaiseWarningBits = 0x4;
    // The snapshot and the counter are taken after calibrating, so any difference found below
    // comes from the failing command.
    const OfflineMap before = dev.OfflineMap;
    const std::int32_t counter = dev.Simulator.MeasurementCounter;
    dev.OfflineErrorCode.Set(-9986);
    EXPECT_EQ(CodeOf([&] { dev.PerformMeasurement(); }), -9986);
    // The error is thrown before the simulator does any work: map, counter and warnings stay as
    // they were, and the raised bit waits for the next command.
    EXPECT_EQ(dev.OfflineMap, before);
    EXPECT_EQ(dev.Simulator.MeasurementCounter, counter);
    EXPECT_EQ(dev.WarningWord.load(), 0);
    EXPECT_EQ(dev.Simulator.RaiseWarningBits, 0x4u);
    dev.PerformMeasurement();
    // The same call succeeds now because throwing used up the error. The counter runs from 0 to
    // 49, so the expected value is taken modulo 50.
    EXPECT_EQ(dev.Simulator.MeasurementCounter, (counter + 1) % 50);
    EXPECT_NE(dev.WarningWord.load(), 0);
}

TEST_F(OfflineHalvo, SimulatorWarningsAreMergedAfterACompletedCommand) {
    struct Row {
        std::uint32_t raise, clear;
        std::int32_t before, after;
    };
    // The masks use the instrument's bits, the before and after words those of the interface: 0x4
    // on one side is 0x80000 on the other, while 0x1 is the same in both. Clearing is applied
    // last, so a bit in both masks ends up cleared.
    const Row rows[] = {
        {0x4, 0, 0, 0x80000},               // temperature raised
        {0, 0x4, 0x80000 | 0x1, 0x1},       // temperature cleared, other bits kept
        {0x2, 0x2, 0, 0},                   // both masks: cleared
        {0x1 | 0x8, 0, 0, 0x1},             // 0x8 has no interface bit
    };
    for (const Row& r : rows) {
        dev.WarningWord = r.before;
        dev.Simulator.RaiseWarningBits = r.raise;
        dev.Simulator.ClearWarningBits = r.clear;
        dev.PerformWhiteCalibration();  // nothing of its own touches the warnings
        EXPECT_EQ(dev.WarningWord.load(), r.after) << std::hex << r.raise << " " << r.clear;
        // The OR is zero only if both masks are, so this checks that the command used up the
        // raised and the cleared bits.
        EXPECT_EQ(dev.Simulator.RaiseWarningBits | dev.Simulator.ClearWarningBits, 0u);
    }
    // A calibration the simulated model cannot do changes nothing in the
    // map, and the command still takes the pending warnings.
    for (int type : {2, 3}) {
        dev.Simulator.HasGloss = false;
        dev.Simulator.HasUserCalibration = false;
        const OfflineMap before = dev.OfflineMap;
        dev.WarningWord = 0;
        dev.Simulator.RaiseWarningBits = 0x4;
        // Type 3 stands for the gloss calibration and type 2 for the user calibration.
        type == 3 ? dev.PerformGlossCalibration() : dev.PerformUserCalibration();
        EXPECT_EQ(dev.OfflineMap, before) << type;
        EXPECT_EQ(dev.WarningWord.load(), 0x80000) << type;
        EXPECT_EQ(dev.Simulator.RaiseWarningBits, 0u) << type;
    }
    // A failing command leaves both masks for the next one.
    dev.Simulator.RaiseWarningBits = 0x4;
    // The average may be 1 to 10, so 11 makes the command fail while its reply is read. Warnings
    // are merged after that point, which is why the raised bit is still pending.
    Key("MCN_5_MeasCondAutoAve") = "11";
    Halvo_1_MCNG_5 average;
    EXPECT_EQ(CodeOf([&] { dev.Perform_MCNG_5(average); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.Simulator.RaiseWarningBits, 0x4u);
}

TEST_F(OfflineHalvo, MeasurementCounterWrapsAndACancelStepsItToo) {
    dev.Simulator.MeasurementCounter = 0;
    // 49 measurements bring the counter from 0 to its highest value, so the next step has to wrap.
    for (int i = 0; i < 49; ++i) dev.PerformMeasurement();
    EXPECT_EQ(dev.Simulator.MeasurementCounter, 49);
    const std::uint32_t flashes = StringToUInt(Key("MTR_6_FlashTimesForColor"));
    // Cancelling counts as one more step: the counter goes from 49 to 0 and the flash count for
    // colour rises by one.
    dev.CancelMeasurement();
    EXPECT_EQ(dev.Simulator.MeasurementCounter, 0);
    EXPECT_EQ(Key("MEA_0_MeasControl"), "0");
    EXPECT_EQ(StringToUInt(Key("MTR_6_FlashTimesForColor")), flashes + 1);
}

// The plain reader: the field's own range applies to what the map holds.
TEST_F(OfflineHalvo, PlainReadersCheckTheMapValue) {
    struct Row {
        const char* key;
        const char* text;
        std::function<int()> read;  // the value read
        int code;                   // expected failure, 0 for none
        int value;
    };
    // Builds the read step of a row from a command object, a pointer to one of its fields and a
    // pointer to the device method that sends it. Everything is captured by value because the
    // returned function runs after this call has ended, and it is mutable because the send writes
    // into its captured command.
    auto read = [&](auto command, auto field, auto send) {
        return [this, command, field, send]() mutable {
            (dev.*send)(command);
            return static_cast<int>((command.*field)->value);
        };
    };
    // Most rows sit on either side of a limit: target numbers run from 1 to 2500, so 0 and 2501
    // fail and 2500 passes. 2147483648 is one more than a signed 32-bit number holds. "12ab" is
    // refused as a whole and not read as 12.
    const Row rows[] = {
        {"OCN_1_DispCondTargetNo", "0", read(Halvo_1_OCNG_1{}, &Halvo_1_OCNG_1::DispCondTargetNo, &HalvoDevice::Perform_OCNG_1), -9992, 0},
        {"OCN_1_DispCondTargetNo", "2500", read(Halvo_1_OCNG_1{}, &Halvo_1_OCNG_1::DispCondTargetNo, &HalvoDevice::Perform_OCNG_1), 0, 2500},
        {"OCN_1_DispCondTargetNo", "2501", read(Halvo_1_OCNG_1{}, &Halvo_1_OCNG_1::DispCondTargetNo, &HalvoDevice::Perform_OCNG_1), -9992, 0},
        {"CLS_3_AnnualCalInterval", "12", read(Halvo_1_CLSG_3{}, &Halvo_1_CLSG_3::AnnualCalInterval, &HalvoDevice::Perform_CLSG_3), 0, 12},
        {"CLS_3_AnnualCalInterval", "0", read(Halvo_1_CLSG_3{}, &Halvo_1_CLSG_3::AnnualCalInterval, &HalvoDevice::Perform_CLSG_3), -9992, 0},
        {"MTR_3_PowerOnTimes", "2147483648", read(Halvo_1_MTRG_3{}, &Halvo_1_MTRG_3::PowerOnTimes, &HalvoDevice::Perform_MTRG_3), -9992, 0},
        {"MCN_5_MeasCondAutoAve", "0", read(Halvo_1_MCNG_5{}, &Halvo_1_MCNG_5::MeasCondAutoAve, &HalvoDevice::Perform_MCNG_5), -9992, 0},
        {"MCN_5_MeasCondAutoAve", "10", read(Halvo_1_MCNG_5{}, &Halvo_1_MCNG_5::MeasCondAutoAve, &HalvoDevice::Perform_MCNG_5), 0, 10},
        {"CDT_0_WhiteCalId", "-1", read(Halvo_1_CDTG_0{}, &Halvo_1_CDTG_0::WhiteCalId, &HalvoDevice::Perform_CDTG_0), -9992, 0},
        {"CDT_0_WhiteCalId", "9999999", read(Halvo_1_CDTG_0{}, &Halvo_1_CDTG_0::WhiteCalId, &HalvoDevice::Perform_CDTG_0), 0, 9999999},
        {"CDT_0_WhiteCalId", "12ab", read(Halvo_1_CDTG_0{}, &Halvo_1_CDTG_0::WhiteCalId, &HalvoDevice::Perform_CDTG_0), -9992, 0},
        {"INI_3_VariationCode", "1000", read(Halvo_1_INIG_3{}, &Halvo_1_INIG_3::VariationCode, &HalvoDevice::Perform_INIG_3), -9992, 0},
    };
    for (const Row& row : rows) {
        Key(row.key) = row.text;
        int value = -1;
        const int code = CodeOf([&] { value = row.read(); });
        EXPECT_EQ(code, row.code) << row.key << "=" << row.text;
        // After a failure the value is still -1 and says nothing, so it is compared only where a
        // read should succeed.
        if (row.code == 0) {
            EXPECT_EQ(value, row.value) << row.key;
        }
    }
    // An absent key leaves the field and the map as they were.
    dev.OfflineMap.erase("MCN_5_MeasCondAutoAve");
    Halvo_1_MCNG_5 average;
    // The 7 is put in by the test and is not in the map, so finding it afterwards shows that the
    // reader neither reset the field nor reported an error.
    average.MeasCondAutoAve->value = 7;
    dev.Perform_MCNG_5(average);
    EXPECT_EQ(average.MeasCondAutoAve->value, 7);
    EXPECT_FALSE(Has("MCN_5_MeasCondAutoAve"));
}

TEST_F(OfflineHalvo, PlainWritersUseRecordKeys) {
    Halvo_1_DATS_3 group;
    // The record number is not stored as a value of its own. It becomes the end of the key, so
    // group 4 writes DAT_3_GroupName4 and no DAT_3_GroupNo4 appears.
    group.GroupNo->value = 4;
    group.GroupName->SetText("RED");
    dev.Perform_DATS_3(group);
    EXPECT_EQ(Key("DAT_3_GroupName4"), std::string("RED") + std::string(27, '\0'));
    EXPECT_FALSE(Has("DAT_3_GroupNo4"));
    Halvo_1_DATG_3 readBack;
    // The number has to be set before reading as well, because it selects the key to look up. Text
    // gives the name back without the 27 zeros that pad it to 30 bytes in the map.
    readBack.GroupNo->value = 4;
    dev.Perform_DATG_3(readBack);
    EXPECT_EQ(readBack.GroupName->Text(), "RED");

    Halvo_1_STVS_8 level;
    level.TargetNo->value = 12;
    level.WarningLevel->value = 50;
    dev.Perform_STVS_8(level);
    EXPECT_EQ(Key("STV_8_WarningLevel12"), "50");
    Halvo_1_STVG_8 levelBack;
    levelBack.TargetNo->value = 12;
    dev.Perform_STVG_8(levelBack);
    EXPECT_EQ(levelBack.WarningLevel->value, 50);

    Halvo_1_SUPS_3 memo;
    memo.SupportNoteNo->value = 2;
    memo.SupportNote->SetText("lamp");
    dev.Perform_SUPS_3(memo);
    // Four characters are padded to the full width of the note, 50 bytes.
    EXPECT_EQ(Key("SUP_3_SupportNote2").size(), 50u);
}

}  // namespace

namespace {

// ------------------------------------------------------ array converters

TEST(HalvoArrayConverters, FixedArraysBecomeListsOfTheirLength) {
    double wavelengths[39];
    for (int i = 0; i < 39; ++i) wavelengths[i] = 360.0 + 10.0 * i;
    const std::vector<float> f = DoubleArrayToFloatVector39(wavelengths);
    ASSERT_EQ(f.size(), 39u);
    for (int i = 0; i < 39; ++i) EXPECT_EQ(f[i], static_cast<float>(360 + 10 * i));
    // The remaining 38 elements are zero. Narrowing the double 0.1 must give the float nearest to
    // it, which is the literal 0.1f.
    const double tenth[39] = {0.1};
    EXPECT_EQ(DoubleArrayToFloatVector39(tenth)[0], 0.1f);
    EXPECT_EQ(DoubleArrayToVector39(wavelengths), std::vector<double>(wavelengths, wavelengths + 39));
    // The 99.0 lies behind the third element and must not reach a list of two or three.
    const double three[4] = {1.5, -2.25, 3.0, 99.0};
    EXPECT_EQ(DoubleArrayToFloatVector3(three), (std::vector<float>{1.5f, -2.25f, 3.0f}));
    EXPECT_EQ(DoubleArrayToFloatVector2(three), (std::vector<float>{1.5f, -2.25f}));
    const float floats[39] = {4.0f, 5.0f, 6.0f};
    EXPECT_EQ(FloatArrayToVector3(floats), (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(FloatArrayToVector39(floats).size(), 39u);
}

TEST(HalvoArrayConverters, ShortListsLeaveTheRestOfTheArray) {
    double out[39];
    // The filler marks elements the converter does not write. A list of two sets the first two,
    // and a caller that needs zeros behind them has to clear the array beforehand.
    for (double& v : out) v = -7.0;
    FloatVectorToDoubleArray39({1.0f, 2.0f}, out);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], 2.0);
    EXPECT_EQ(out[2], -7.0);
    double three[3] = {-1.0, -1.0, -1.0};
    FloatVectorToDoubleArray3({5.0f}, three);
    EXPECT_EQ(three[0], 5.0);
    EXPECT_EQ(three[1], -1.0);
    double big[39] = {};
    // The list has 50 entries and the array 39, so the copy must stop at the array's length and
    // not at the list's.
    DoubleVectorToArray39(std::vector<double>(50, 3.0), big);  // never past 39
    EXPECT_EQ(big[38], 3.0);
    float f39[39] = {};
    FloatVectorToArray39(std::vector<float>(39, 2.0f), f39);
    EXPECT_EQ(f39[38], 2.0f);
}

TEST(HalvoArrayConverters, UserCalibrationIdIsEightBytes) {
    // Short ids are filled with zeros and long ones are cut without an error: "ABCDEFGHIJ" loses
    // its last two characters. SetUserCalibrationData refuses such an id, so it has to check the
    // length before converting.
    const struct {
        const char* text;
        std::vector<std::uint8_t> bytes;
    } rows[] = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"AB", {'A', 'B', 0, 0, 0, 0, 0, 0}},
        {"ABCDEFGH", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
        {"ABCDEFGHIJ", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
    };
    for (const auto& r : rows) EXPECT_EQ(CharArrayToVector8_2(r.text), r.bytes) << r.text;
}

TEST_F(OfflineHalvo, MeasurementAreaFromTheMap) {
    int32_t area = -1;
    dev.GetMeasurementArea(&area);
    EXPECT_EQ(area, 0);
    Key("MCN_2_MeasCondArea") = "1";
    dev.GetMeasurementArea(&area);
    EXPECT_EQ(area, 1);
    // The area read from the map is checked like an argument: 0 and 1 are returned and 2 is
    // reported as an error.
    Key("MCN_2_MeasCondArea") = "2";
    EXPECT_EQ(CodeOf([&] { dev.GetMeasurementArea(&area); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetMeasurementArea(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
