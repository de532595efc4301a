// A simulated Nerro of protocol version 1 through the exported functions:
// its default map, the capability records of the class, the calibration
// and measurement road with the latest gloss, SCI and SCE data, the
// measurement-condition interlocks of the simulated instrument and the
// injected error.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Every test talks to the simulator through the inherited number no, which VeltoSDK_Connect
// writes. Apart from that the tests lean on inherited helpers: Map, MapValue, SetMapValue and
// Snapshot look into the simulator's key and value map past the exported functions, so a test can
// check what a call really stored or plant a value no setter would accept.
class NerroOffline : public velto::test::HalvoApiTest {
protected:
    NerroOffline() : HalvoApiTest("Nerro_1") {}

    // ASSERT_EQ leaves only the function it stands in, so a failure here marks the test as failed
    // but the calling test still runs on. The macro also needs the helper to return void.
    void Calibrate() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    }
    // Lists the integers from one end to the other with both ends included, counting down when to
    // lies below from: Run(-1, -26) gives the 26 values -1, -2, ... -26.
    static std::vector<int> Run(int from, int to) {
        std::vector<int> out;
        // The loop has no condition of its own. The value is stored before it is compared with to,
        // so equal ends give one element, and steps of one towards to are sure to meet it.
        for (int v = from;; v += to >= from ? 1 : -1) {
            out.push_back(v);
            if (v == to) break;
        }
        return out;
    }
    // Keeps the order of the parts. The capability lists are compared as vectors, so the order of
    // the identifiers counts as well as their presence.
    static std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
        std::vector<int> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(NerroOffline, DefaultMapIsTheVersionOneInstrument) {
    const auto map = Map();
    velto::test::ExpectMapEntries(map, {
        {"INI_0_ProductName", "Nerro"},
        {"INI_2_ProductCode", "AC5J"},
        {"INI_4_VerMinor", "00"},
        {"INI_9_IDMapVer", "1"},
        {"STV_1_SavedCountLimit", "1000"},
        {"VAL_1_SavedCountLimit", "5100"},
        {"MCN_3_MeasCondGeometry", "0"},
        {"MCN_4_MeasCondMode", "0"},
        {"MCN_21_SMCThreshold", "0.01"},
        {"MCN_22_MeasCondSMCAve", "3"},
        {"CDT_0_WhiteCalId", "12345678"},
        {"CDT_2_GlossCalId", "12345678"},
        {"MTR_9_Date", "1"},
        {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
        {"CLS_2_Second", "20"},
        {"CLS_3_AnnualCalInterval", "1"},
        {"LMT_101_ParametricCMC0", "1@1"},
        {"LMT_101_ParametricDE940", "1@1@1"},
        {"LMT_101_ParametricDE001", "1@1@1"},
        {"LMT_102_UpperValueL0", "1"},
        {"LMT_102_LowerValueL1", "0"},
        {"LMT_102_UpperValueGreyScale_21", "1"},
        {"LMT_102_LowerEnableGreyScale_21", "0"},
        {"LMT_102_UpperEnableMI_20", "0"},
        {"LMT_102_UpperValueGU_21", "1"},
        {"STS_6_MesCalStatus0_", "1"},
        {"STS_7_MesCalStatus4_", "0"},
        {"CLS_6_UserCalEnable", "0"},
    });
    // Sixteen single-digit zeros and the fifteen separators between them make 31 characters.
    EXPECT_EQ(map.at("MTR_10_Uuid").size(), 31u);

    // Counts the entries of two key families, so that an entry too many or too few shows even when
    // its key is not in the list above.
    int tolerance = 0;
    int parametric = 0;
    for (const auto& [key, value] : map) {
        // rfind with start position 0 can match at the very beginning only, which makes it a
        // prefix test.
        if (key.rfind("LMT_102_", 0) == 0) ++tolerance;
        if (key.rfind("LMT_101_", 0) == 0) ++parametric;
        // These families belong to measured data, stored samples and jobs, and must be empty on a
        // new instrument. "VAL_1" has no closing underscore on purpose of matching: it also
        // catches VAL_10_, VAL_12_ and VAL_100_ keys, and for that reason the one legitimate
        // VAL_1_ entry has to be left out below.
        for (const char* family : {"MTR_4_", "MTR_5_", "MTR_6_", "STV_2_", "VAL_1", "JOB_", "CDP_0_"}) {
            if (key != "VAL_1_SavedCountLimit") {
                EXPECT_NE(key.rfind(family, 0), 0u) << key;
            }
        }
    }
    EXPECT_EQ(tolerance, 528);
    EXPECT_EQ(parametric, 6);
    // These settings have no entry until something writes them. The interlock cases below rely on
    // it when they expect "<absent>" after a refused SMC setting.
    for (const char* absent : {"MCN_20_SMC", "MCN_19_MeasCondUV", "DEV_19_InstrumentMode"})
        EXPECT_EQ(map.count(absent), 0u) << absent;
}

TEST_F(NerroOffline, CapabilitiesOfTheClass) {
    // Starts at a value no query reports. In the checks below kind 0 comes with a list of single
    // identifiers and kind 2 with a pair of lowest and highest value.
    int kind = -1;
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfToleranceItem, &kind), Join({Run(-1, -26), {-30}, Run(-37, -42)}));
    EXPECT_EQ(kind, 0);
    // The custom indexes run from -32 to 29 without a gap, 62 values in all. The result steps of
    // the jobs accept the same span for their index fields.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfCustomIndex, &kind), Join({Run(0, 29), Run(-1, -32)}));
    EXPECT_EQ(kind, 0);
    // A range, not two choices: sample numbers 1 to 5100, the same upper end as
    // VAL_1_SavedCountLimit in the default map. The targets below end at 1000 like
    // STV_1_SavedCountLimit.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSample, &kind), (std::vector<int>{1, 5100}));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfTarget, &kind), (std::vector<int>{1, 1000}));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSmcTimes, &kind), (std::vector<int>{3, 10}));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasMode), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSpecularComponent), (std::vector<int>{0, 1, 2}));
    for (auto query : {VeltoSDK_GetCapabilityOfUv, VeltoSDK_GetCapabilityOfSmcEnable,
                       VeltoSDK_GetCapabilityOfInstrumentMode, VeltoSDK_GetCapabilityOfScreenDirection,
                       VeltoSDK_GetCapabilityOfZeroCalibrationSkip})
        EXPECT_EQ(Capability(query), (std::vector<int>{0, 1}));
    const std::vector<int> functions = Join({{1000, 1010, 1020, 1030}, Run(1070, 1079), Run(1101, 1106), {1110},
                                             Run(1201, 1212), Run(1301, 1308), Run(1400, 1404), {1406, 1420, 1421, 1430},
                                             Run(1500, 1502), Run(1510, 1516), {1520, 1521, 1530, 1540, 1541},
                                             Run(1550, 1558)});
    // Checks the expected list itself before it is used, so a slip in the runs above is not
    // mistaken for a fault of the instrument class.
    ASSERT_EQ(functions.size(), 74u);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfFunction), functions);
    // Inherited from the Halvo classes: the protocol-2 equations.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfEquation), (std::vector<int>{0, 1, 2, 3, 4, 7}));

    // These queries are called directly, because here the return code is the result under test and
    // not the content of the record.
    VeltoCapability cap{};
    for (auto query : {VeltoSDK_GetCapabilityOfUvAdjustCond, VeltoSDK_GetCapabilityOfMeasType,
                       VeltoSDK_GetCapabilityOfMeasAngle, VeltoSDK_GetCapabilityOfTiltDetection,
                       VeltoSDK_GetCapabilityOfUvFilter, VeltoSDK_GetCapabilityOfSmcThreshold,
                       VeltoSDK_GetCapabilityOfDirection, VeltoSDK_GetCapabilityOfAutoTarget,
                       VeltoSDK_GetCapabilityOfAutoTargetThreshold, VeltoSDK_GetCapabilityOfWakeOnCommunication,
                       VeltoSDK_GetCapabilityOfWireless})
        EXPECT_EQ(query(no, &cap), VELTO_RET_NOT_SUPPORTED);
}

TEST_F(NerroOffline, CalibrateMeasureAndReadTheLatestData) {
    std::vector<double> data(39, -1.0);
    // Nothing measured yet.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, data.data()), VELTO_RET_NO_DATA);
    // The Read functions ask the instrument while the Get functions answer from the host copy that
    // VeltoSDK_LoadLatestData fills. Both start empty, so both are tried.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, data.data()), VELTO_RET_NO_DATA);
    Calibrate();
    // Geometry 0 (the default) measures the SCI component only.
    MeasureAndPoll();
    // Type 0 is the gloss, 1 the SCI and 2 the SCE data. After a measurement with geometry 0 there
    // is nothing under type 2, so the geometry is switched and a second measurement taken.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 2, data.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    MeasureAndPoll();

    // Filled with -1.0, a value outside the expected range, so the lower bound checked below also
    // proves that all 39 places were written.
    std::vector<double> sci(39, -1.0);
    std::vector<double> sce(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, sci.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 2, sce.data()), VELTO_RET_OK);
    for (int i = 0; i < 39; ++i) {
        EXPECT_GE(sci[i], 0.0) << i;
        EXPECT_LE(sci[i], 300.0) << i;
        EXPECT_GE(sce[i], 0.0) << i;
    }
    EXPECT_GT(sci[20], 1.0);
    // Shows that the two types lead to different data and not to one spectrum returned twice.
    EXPECT_NE(sci, sce);

    // The gloss read writes one value only.
    std::vector<double> gloss(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, gloss.data()), VELTO_RET_OK);
    EXPECT_GT(gloss[0], 0.0);
    for (int i = 1; i < 39; ++i) EXPECT_EQ(gloss[i], -1.0) << i;
    // The accepted types are 0 to 2; the two calls try the first value beyond either end.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 3, gloss.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, -1, gloss.data()), VELTO_RET_BAD_PARAM);

    // The host copy: the gloss followed by 38 zeros, and both spectra.
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    std::vector<double> host(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, host.data()), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(host[0], gloss[0]);
    for (int i = 1; i < 39; ++i) EXPECT_EQ(host[i], 0.0) << i;
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, host.data()), VELTO_RET_OK);
    EXPECT_EQ(host, sci);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, host.data()), VELTO_RET_OK);
    EXPECT_EQ(host, sce);

    // Colour values of both components, from the instrument and the copy.
    const VeltoColorCond lab{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    for (int type : {1, 2}) {
        std::vector<double> read(39, 0.0);
        std::vector<double> held(39, 0.0);
        ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, type, &lab, read.data()), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, type, &lab, held.data()), VELTO_RET_OK);
        EXPECT_GT(read[0], 0.0);
        EXPECT_LT(read[0], 100.0);
        // A Lab result takes the first three places. Both values come from the same measurement,
        // so the one worked out from the host copy must agree with the instrument's within a tiny
        // rounding difference.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(held[i], read[i], 1e-9) << type;
    }
    std::vector<double> glossColor(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 0, &lab, glossColor.data()), VELTO_RET_OK);
    // For type 0 the colour condition has no bearing on the result: the first value is the plain
    // gloss reading, even with Lab asked for.
    EXPECT_DOUBLE_EQ(glossColor[0], gloss[0]);
    const VeltoColorCond badSpace{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, 5};
    EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, 1, &badSpace, glossColor.data()), VELTO_RET_BAD_PARAM);

    // Colour-only measurement mode: no gloss from the instrument, the host
    // copy keeps what it loaded.
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), VELTO_RET_OK);
    // No measurement and no load lie between the change of mode and these two reads, so the
    // different answers come from the mode alone.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, gloss.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, host.data()), VELTO_RET_OK);
}

TEST_F(NerroOffline, WarningIsNotReportedByTheMeasurementStartAndPoll) {
    Calibrate();
    // Any other function reports the pending warning.
    ASSERT_EQ(VeltoSDK_SetWarning(no, 0x1), VELTO_RET_WARNING);
    // The call that sets the warning already returned VELTO_RET_WARNING, and the code keeps coming
    // back on later calls: it is a standing state, unlike the injected error, which is used up by
    // one call.
    int32_t mode = -1;
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_WARNING);
    EXPECT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t poll = -1;
    EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &poll), VELTO_RET_OK);
    EXPECT_EQ(poll, 0);
    // The warning bits stay as they were.
    int warning = 0;
    // Reading the warning bits answers VELTO_RET_OK too and does not clear them, as the next call
    // still returns the warning.
    ASSERT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
    EXPECT_NE(warning, 0);
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_WARNING);
}

// Each case plants map values, makes one call, then checks its return code and the map. Planting
// them with SetMapValue goes round the setters, which allows states such as UV setting 3 that
// VeltoSDK_SetUv would refuse.
TEST_F(NerroOffline, MeasurementConditionsAndTheirInterlocks) {
    const VeltoSmcCond smcOn{1, 0.5, 5};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before;
        // The lambdas reach no through the fixture object and read it when they are called. They
        // therefore use the number of the connection made in the loop, not the one that was valid
        // when the table was built.
        std::function<int()> call;
        int ret;
        std::vector<std::pair<std::string, std::string>> after;  // "<absent>" for a missing key
    } cases[] = {
        {"mode 3 under instrument mode 1", {{"DEV_19_InstrumentMode", "1"}},
         [&] { return VeltoSDK_SetMeasurementMode(no, 3); }, VELTO_RET_CONDITION_CONFLICT,
         {{"MCN_4_MeasCondMode", "0"}}},
        {"mode 3 under UV setting 3", {{"MCN_19_MeasCondUV", "3"}},
         [&] { return VeltoSDK_SetMeasurementMode(no, 3); }, VELTO_RET_CONDITION_CONFLICT,
         {{"MCN_4_MeasCondMode", "0"}}},
        {"mode 4", {}, [&] { return VeltoSDK_SetMeasurementMode(no, 4); }, VELTO_RET_BAD_PARAM,
         {{"MCN_4_MeasCondMode", "0"}}},
        {"mode -1", {}, [&] { return VeltoSDK_SetMeasurementMode(no, -1); }, VELTO_RET_BAD_PARAM,
         {{"MCN_4_MeasCondMode", "0"}}},
        {"mode 2 switches SMC off", {{"MCN_20_SMC", "1"}}, [&] { return VeltoSDK_SetMeasurementMode(no, 2); },
         VELTO_RET_OK, {{"MCN_4_MeasCondMode", "2"}, {"MCN_20_SMC", "0"}}},
        {"SMC on in mode 2", {{"MCN_4_MeasCondMode", "2"}}, [&] { return VeltoSDK_SetCondSMC(no, &smcOn); },
         VELTO_RET_CONDITION_CONFLICT,
         {{"MCN_20_SMC", "<absent>"}, {"MCN_21_SMCThreshold", "0.01"}, {"MCN_22_MeasCondSMCAve", "3"}}},
        {"SMC on in mode 3", {{"MCN_4_MeasCondMode", "3"}}, [&] { return VeltoSDK_SetCondSMC(no, &smcOn); },
         VELTO_RET_CONDITION_CONFLICT, {{"MCN_20_SMC", "<absent>"}, {"MCN_22_MeasCondSMCAve", "3"}}},
        {"SMC on under instrument mode 1", {{"DEV_19_InstrumentMode", "1"}},
         [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }, VELTO_RET_CONDITION_CONFLICT,
         {{"MCN_20_SMC", "<absent>"}}},
        {"SMC on in mode 0", {}, [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }, VELTO_RET_OK,
         {{"MCN_20_SMC", "1"}, {"MCN_21_SMCThreshold", "0.5"}, {"MCN_22_MeasCondSMCAve", "5"}}},
        {"SMC off in mode 2", {{"MCN_4_MeasCondMode", "2"}},
         [&] {
             // The conflict concerns switching SMC on. Switching it off is accepted in mode 2, and
             // threshold and times are still stored; 9.99 and 10 are large values that pass, while
             // 10.0 and 11 are refused in the next test.
             const VeltoSmcCond off{0, 9.99, 10};
             return VeltoSDK_SetCondSMC(no, &off);
         },
         VELTO_RET_OK, {{"MCN_20_SMC", "0"}, {"MCN_21_SMCThreshold", "9.99"}, {"MCN_22_MeasCondSMCAve", "10"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh simulated instrument for each case.
        ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "Nerro_1");
        // Writes the new connection's number back into the fixture, so the helpers and the case's
        // call all address the same new instrument.
        ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
        for (const auto& [key, value] : c.before) SetMapValue(key, value);
        EXPECT_EQ(c.call(), c.ret);
        for (const auto& [key, value] : c.after) EXPECT_EQ(MapValue(key), value) << key;
    }
}

TEST_F(NerroOffline, SmcConditionValuesAreCheckedBeforeAnythingIsSent) {
    // The whole map is compared before and after, which shows that a refusal left no partial
    // change, whichever key it might have touched.
    const std::string before = Snapshot();
    // One field is wrong per row and the other two are valid, so the refusal can be put down to
    // that field. 65539 - 65536 is 3, a valid count, so the range check has to come before any
    // narrowing to 16 bits.
    const VeltoSmcCond refused[] = {
        {2, 0.5, 5},      // enable
        {-1, 0.5, 5},
        {1, 0.005, 5},    // threshold
        {1, 10.0, 5},
        {1, 1e300, 5},
        {1, 0.5, 2},      // averaging times
        {1, 0.5, 11},
        {1, 0.5, 65539},  // would narrow to 3
    };
    for (const auto& cond : refused)
        EXPECT_EQ(VeltoSDK_SetCondSMC(no, &cond), VELTO_RET_BAD_PARAM) << cond.enable << " " << cond.times;
    EXPECT_EQ(VeltoSDK_SetCondSMC(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // The lowest accepted threshold and count; 0.005 and 2 were refused above.
    const VeltoSmcCond bounds{1, 0.01, 3};
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &bounds), VELTO_RET_OK);
    const VeltoSmcCond tenth{0, 0.1, 7};
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &tenth), VELTO_RET_OK);
    VeltoSmcCond back{};
    ASSERT_EQ(VeltoSDK_GetCondSMC(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.enable, 0);
    // 0.1 has no exact binary form, and passing through a float changes its double value, so
    // comparing with plain 0.1 would fail. The unary plus hands the macro a temporary value
    // instead of a reference to the field.
    EXPECT_EQ(+back.threshold, static_cast<double>(0.1f));  // the float the instrument holds
    EXPECT_EQ(back.times, 7);

    // Values the simulated instrument holds outside the fields' ranges.
    SetMapValue("MCN_22_MeasCondSMCAve", "2");
    EXPECT_EQ(VeltoSDK_GetCondSMC(no, &back), VELTO_RET_BAD_PARAM);
    // Puts the averaging count back in range first, so that the next refusal can come from the
    // threshold alone.
    SetMapValue("MCN_22_MeasCondSMCAve", "10");
    SetMapValue("MCN_21_SMCThreshold", "0.005");
    EXPECT_EQ(VeltoSDK_GetCondSMC(no, &back), VELTO_RET_BAD_PARAM);
    SetMapValue("MCN_21_SMCThreshold", "abc");
    EXPECT_EQ(VeltoSDK_GetCondSMC(no, &back), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(back.times, 7);  // not written by the refused reads
}

TEST_F(NerroOffline, SpecularComponentAndUvSetting) {
    int32_t value = -1;
    ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_3_MeasCondGeometry"), "2");
    ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 2);
    // Geometry 3 is one beyond the values 0 to 2 that the capability query lists.
    EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 3), VELTO_RET_BAD_PARAM);

    // The UV setting is absent at first: it reads as the command's 0.
    ASSERT_EQ(VeltoSDK_GetUv(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(VeltoSDK_SetUv(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "1");
    EXPECT_EQ(VeltoSDK_SetUv(no, 2), VELTO_RET_BAD_PARAM);
    // Written straight into the map, since the setter has just refused the same value. The getter
    // must check what it receives and not rely on the setter.
    SetMapValue("MCN_19_MeasCondUV", "2");
    EXPECT_EQ(VeltoSDK_GetUv(no, &value), VELTO_RET_BAD_PARAM);  // outside the field's range
    EXPECT_EQ(VeltoSDK_GetUv(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(NerroOffline, InjectedErrorIsReturnedOnce) {
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    // A failed read must leave the caller's variable alone, and -1 makes a stray write visible.
    int32_t value = -1;
    EXPECT_EQ(VeltoSDK_GetSpecularComponent(no, &value), VELTO_RET_TIMEOUT);
    EXPECT_EQ(value, -1);
    // The first call used up the injected error, so the same read now succeeds. For the same
    // reason the error is injected again before the set below.
    EXPECT_EQ(VeltoSDK_GetSpecularComponent(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    // A refused set leaves the map as it was.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 2), VELTO_RET_TIMEOUT);
    EXPECT_EQ(MapValue("MCN_4_MeasCondMode"), "0");
}

}  // namespace
