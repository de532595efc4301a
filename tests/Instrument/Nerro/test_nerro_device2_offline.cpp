// NerroDevice2 on a simulated instrument: its tolerance-item views and
// colour-index table, the UV setting in the map, the protocol-2 handlers
// (latest data per UV condition with the variation off, the eleven
// counters, the sample header's UV bound), and the latest data of a
// simulated measurement under each UV setting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Fixture for the device on its simulator. Measure fills the simulator and Simulated computes the
// expected values from the same object, so an exact comparison holds only once RandomVariation is
// off; the tests that compare turn it off after the measurement.
class NerroDevice2Offline : public velto::test::OfflineDeviceTest<NerroDevice2> {
protected:
    // Both calibrations run before the measurement, and one poll must then report status 0. The
    // status starts at -1, so a poll that writes nothing fails too. ASSERT_EQ leaves just this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Measure() {
        dev.PerformWhiteCalibration();
        dev.PerformGlossCalibration();
        dev.PerformMeasurement();
        std::int32_t status = -1;
        dev.PollingMeasurement(&status);
        ASSERT_EQ(status, 0);
    }
    // Gets the expected values by having the simulator write its text for the data type and
    // parsing that into floats.
    std::vector<float> Simulated(int dataType) {
        std::string text;
        dev.Simulator.MakeMeasurementData(dataType, text, false);
        return StringToFloatArray(text);
    }
};

TEST_F(NerroDevice2Offline, ToleranceItemsAndColourIndexTable) {
    // Each row gives an identifier and whether it is supported with second argument 0 and 1. The
    // rows sit at the edges of the supported runs: -20 and -21 differ between the two sets, while
    // -27, -36, -45 and 0 belong to neither.
    const struct {
        std::int32_t id;
        bool set0;
        bool set1;
    } items[] = {
        {-1, true, true},   {-19, true, true},  {-20, true, false},  {-21, true, false}, {-22, true, true},
        {-26, true, true},  {-27, false, false}, {-30, true, true},  {-36, false, false}, {-37, true, true},
        {-42, true, true},  {-43, true, true},  {-44, true, true},   {-45, false, false}, {0, false, false},
    };
    for (const auto& c : items) {
        EXPECT_EQ(dev.IsToleranceItemSupported(c.id, 0), c.set0) << c.id;
        EXPECT_EQ(dev.IsToleranceItemSupported(c.id, 1), c.set1) << c.id;
    }
    const auto& table = Nerro2CustomIndexTable();
    // The codes close the gap the interface values leave at 30: 29 stays 29, but 31 becomes 30 and
    // 32 becomes 31. The negative values shown map to themselves. Both directions are checked, so
    // a row must also convert back.
    const struct {
        std::int32_t value;
        std::int16_t code;
    } rows[] = {{0, 0}, {29, 29}, {31, 30}, {32, 31}, {-1, -1}, {-34, -34}};
    for (const auto& r : rows) {
        EXPECT_EQ(table.ToInstrument(r.value), r.code) << r.value;
        EXPECT_EQ(table.ToInterface(r.code), r.value) << r.code;
    }
    // 30 is the gap, and 33 and -35 lie just past the ends. A value from the caller is refused as
    // unsupported, a code from the instrument as unexpected.
    for (std::int64_t value : {30, 33, -35}) EXPECT_EQ(CodeOf([&] { table.ToInstrument(value); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    for (std::int64_t code : {32, -35}) EXPECT_EQ(CodeOf([&] { table.ToInterface(code); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // The custom-index capability is the table's interface column.
    const CapabilityList& cap = dev.Capabilities[CAP_CUSTOM_INDEX];
    // The count fits the range: -34 to 32 is 67 values, less the missing 30, which gives 66.
    ASSERT_EQ(table.Rows().size(), 66u);
    // The unary plus makes a promoted copy, so a narrow integer prints as a number and the macro
    // binds no reference to the field itself.
    EXPECT_EQ(+cap.cap_size, 66);
    for (std::size_t i = 0; i < table.Rows().size(); ++i) EXPECT_EQ(+cap.list[i], table.Rows()[i].value) << i;
}

TEST_F(NerroDevice2Offline, DefaultMapLeavesTheSimulatorInModeAndGeometryZero) {
    EXPECT_EQ(dev.Simulator.Geometry, 0);
    EXPECT_EQ(dev.Simulator.MeasurementMode, 0);
    EXPECT_TRUE(dev.Simulator.HasGloss);
    EXPECT_TRUE(dev.Simulator.HasUserCalibration);
    EXPECT_TRUE(dev.Simulator.HasSpecularComponent);
    EXPECT_FALSE(dev.Simulator.HasMultiAngle);
    EXPECT_EQ(Key("INI_9_IDMapVer"), "2");
    // A second build over the same map gives the same values.
    const auto first = dev.OfflineMap;
    dev.BuildOfflineMap();
    // Keys that begin with STS_ are left out of the comparison. For the others, at() throws if the
    // second build dropped the key.
    for (const auto& [key, value] : first) {
        if (key.rfind("STS_", 0) != 0) {
            EXPECT_EQ(dev.OfflineMap.at(key), value) << key;
        }
    }
}

TEST_F(NerroDevice2Offline, UvSettingLivesInTheMapAsItsCode) {
    // Starting from -1 shows that GetUv writes the 0 itself.
    std::int32_t uv = -1;
    dev.GetUv(&uv);
    EXPECT_EQ(uv, 0) << "the default map holds no UV setting";
    EXPECT_FALSE(Has("MCN_19_MeasCondUV"));
    // Interface value 9 is stored as code 2. The interface value 2 is therefore no valid setting,
    // and refusing it below must leave the stored text alone.
    dev.SetUv(9);
    EXPECT_EQ(Key("MCN_19_MeasCondUV"), "2");
    dev.GetUv(&uv);
    EXPECT_EQ(uv, 9);
    EXPECT_EQ(CodeOf([&] { dev.SetUv(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Key("MCN_19_MeasCondUV"), "2");
    dev.OfflineMap.erase("MCN_19_MeasCondUV");
    dev.GetUv(&uv);
    EXPECT_EQ(uv, 0);
    // "3" is a number past the last code 2, "x" is no number, and "1x" has text after its digit.
    // All three are refused with the caller's variable untouched.
    for (const char* text : {"3", "x", "1x"}) {
        Key("MCN_19_MeasCondUV") = text;
        uv = -1;
        EXPECT_EQ(CodeOf([&] { dev.GetUv(&uv); }), VELTO_ERROR_INVALID_ARGUMENT) << text;
        EXPECT_EQ(uv, -1);
    }
    EXPECT_EQ(CodeOf([&] { dev.GetUv(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The measurement mode read: a stored mode above 3 is refused, a
    // missing key leaves the field.
    Nerro_2_MCNG_4 mode;
    // The field is seeded with 2, so a read that put in a default for the erased key would show.
    mode.MeasCondMode->value = 2;
    dev.OfflineMap.erase("MCN_4_MeasCondMode");
    dev.Perform_MCNG_4(mode);
    EXPECT_EQ(mode.MeasCondMode->value, 2);
    Key("MCN_4_MeasCondMode") = "4";
    EXPECT_EQ(CodeOf([&] { dev.Perform_MCNG_4(mode); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(NerroDevice2Offline, LatestDataHandlerServesTheUvConditionsPair) {
    // With no measurement made yet, the handler must report missing data.
    Nerro_2_MSCG_100 none;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Nerro2(dev.Simulator, dev.OfflineMap, none); }), VELTO_ERROR_NO_DATA);
    dev.SetSpecularComponent(2);
    ASSERT_NO_FATAL_FAILURE(Measure());
    dev.Simulator.RandomVariation = false;
    // Taken after the measurement, so the final comparison covers the handler calls alone.
    const auto before = dev.OfflineMap;
    // Each condition owns two neighbouring data types: 0 reads 10 and 11, 1 reads 12 and 13, 2
    // reads 14 and 15.
    for (std::uint16_t uv : {0, 1, 2}) {
        Nerro_2_MSCG_100 c;
        c.MeasCondUV->value = uv;
        Offline_MSCG_100_Nerro2(dev.Simulator, dev.OfflineMap, c);
        EXPECT_EQ(c.Ref1->values, Simulated(10 + 2 * uv)) << uv;
        EXPECT_EQ(c.Ref2->values, Simulated(11 + 2 * uv)) << uv;
        EXPECT_EQ(c.Gloss->value, Simulated(0).at(0));
        EXPECT_NE(c.Ref1->values, c.Ref2->values);
    }
    // If the conditions gave equal spectra, the loop above would pass even with the wrong one
    // served.
    EXPECT_NE(Simulated(10), Simulated(14));
    Nerro_2_MSCG_100 bad;
    bad.MeasCondUV->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Nerro2(dev.Simulator, dev.OfflineMap, bad); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(bad.Gloss->value, Simulated(0).at(0)) << "the gloss is filled before the refusal";
    // Both spectra have 39 values; the refused request leaves this one at zeros.
    EXPECT_EQ(bad.Ref1->values, std::vector<float>(39, 0.0f));
    EXPECT_EQ(dev.OfflineMap, before) << "the handler leaves the map as it was";
}

TEST_F(NerroDevice2Offline, CountersAndSampleHeaderThroughTheirFieldRanges) {
    Nerro_2_MTRG_4 fresh;
    Offline_MTRG_4_Nerro2(dev.OfflineMap, fresh);
    EXPECT_EQ(fresh.MeasTimes->value, 0u);
    Nerro_2_MTRS_4 set;
    // One counter is set, yet the write stores the whole group: the fields left alone go into the
    // map as "0".
    set.MeasTimesForRef_Flu->value = 5;
    Offline_MTRS_4_Nerro2(dev.OfflineMap, set);
    EXPECT_EQ(Key("MTR_4_MeasTimesForRef_Flu"), "5");
    for (const char* name : {"MeasTimes", "MeasTimesForTrigger", "MeasTimesForSCIE", "MeasTimesForRef_UV100",
                             "MeasTimesForRef_UVCut", "MeasTimesForGloss"})
        EXPECT_EQ(Key(std::string("MTR_4_") + name), "0") << name;
    // 2147483647 is the largest count the read accepts; one more, 2147483648, is refused although
    // the value is still plain digits.
    Key("MTR_4_MeasTimes") = "2147483647";
    Nerro_2_MTRG_4 read;
    Offline_MTRG_4_Nerro2(dev.OfflineMap, read);
    EXPECT_EQ(read.MeasTimes->value, 2147483647u);
    EXPECT_EQ(read.MeasTimesForRef_Flu->value, 5u);
    Key("MTR_4_MeasTimes") = "2147483648";
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_4_Nerro2(dev.OfflineMap, read); }), VELTO_ERROR_INVALID_ARGUMENT);

    Nerro_2_VALG_10 header;
    // The sample number is the suffix of the map keys, so 7 reads VAL_10_MeasCondUV7. Until those
    // keys exist the read has no data, and the two set below are enough for it to succeed.
    header.SampleNo->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Nerro2(dev.OfflineMap, header); }), VELTO_ERROR_NO_DATA);
    Key("VAL_10_LinkTargetNo7") = "3";
    Key("VAL_10_MeasCondUV7") = "2";
    Offline_VALG_10_Nerro2(dev.OfflineMap, header);
    EXPECT_EQ(header.MeasCondUV->value, 2);
    EXPECT_EQ(header.LinkTargetNo->value, 3);
    Key("VAL_10_MeasCondUV7") = "3";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Nerro2(dev.OfflineMap, header); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(NerroDevice2Offline, SimulatedLatestDataUnderEachUvSetting) {
    dev.SetSpecularComponent(2);  // both components measured
    ASSERT_NO_FATAL_FAILURE(Measure());
    dev.Simulator.RandomVariation = false;
    std::vector<double> out(39, -1.0);
    // Widening a float to double is exact, so the vectors can be compared with plain equality.
    auto widened = [](const std::vector<float>& v) { return std::vector<double>(v.begin(), v.end()); };

    // Under setting 0, type 1 gives the same spectrum as type 10. Type 12 belongs to condition 1,
    // so it has no data here.
    dev.SetUv(0);
    dev.ReadLatestDataSpec(1, out.data());
    EXPECT_EQ(out, widened(Simulated(10)));
    dev.ReadLatestDataSpec(11, out.data());
    EXPECT_EQ(out, widened(Simulated(11)));
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(12, out.data()); }), VELTO_ERROR_NO_DATA);

    // Under setting 9 the types 10 to 15 have data, but type 1 does not. LoadLatestData caches all
    // six spectra at once, and GetLatestDataSpec then reads that cache.
    dev.SetUv(9);
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    dev.ReadLatestDataSpec(14, out.data());
    EXPECT_EQ(out, widened(Simulated(14)));
    dev.LoadLatestData();
    for (int type : {10, 11, 12, 13, 14, 15}) {
        dev.GetLatestDataSpec(type, out.data());
        EXPECT_EQ(out, widened(Simulated(type))) << type;
    }
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(2, out.data()); }), VELTO_ERROR_NO_DATA);
    dev.GetLatestDataSpec(0, out.data());
    EXPECT_DOUBLE_EQ(out[0], Simulated(0).at(0));

    // A pending error reaches the first command, once.
    dev.OfflineErrorCode.Set(-9986);
    // The failed load reports the pending code and leaves the cache empty, so even the gloss is
    // gone. The next load succeeds because the error was used up.
    EXPECT_EQ(CodeOf([&] { dev.LoadLatestData(); }), -9986);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
    dev.LoadLatestData();
    dev.GetLatestDataSpec(14, out.data());
    EXPECT_EQ(out, widened(Simulated(14)));
}

}  // namespace
