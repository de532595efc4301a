// NerroDevice on a simulated instrument: the tolerance-item views and a
// derived class's own tables, the warning test, the default-info sequences
// through the virtual table, the sample data-info converters, the senders'
// injected error and the simulated measurement counter, the geometry
// reaching the simulator.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

class NerroDeviceOffline : public velto::test::OfflineNerroTest {};

// Items -20 and -21 belong to set 0 alone, which agrees with the sizes checked below, 33 against
// 31. Zero, positive identifiers and gaps such as -27 have to be refused in both sets.
TEST_F(NerroDeviceOffline, ToleranceItemsOfEachConditionSet) {
    const struct {
        std::int32_t id;
        bool set0;
        bool set1;
    } cases[] = {
        {-1, true, true},    {-19, true, true},   {-20, true, false}, {-21, true, false}, {-22, true, true},
        {-26, true, true},   {-27, false, false}, {-30, true, true},  {-31, false, false}, {-36, false, false},
        {-37, true, true},   {-42, true, true},   {-43, false, false}, {0, false, false},  {1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dev.IsToleranceItemSupported(c.id, 0), c.set0) << c.id;
        EXPECT_EQ(dev.IsToleranceItemSupported(c.id, 1), c.set1) << c.id;
        // The set indexes in use are 0 and 1. Their neighbours 2 and -1 must give a plain false,
        // even for an item that both sets hold, and must not reach past the array of views.
        EXPECT_FALSE(dev.IsToleranceItemSupported(c.id, 2)) << c.id;
        EXPECT_FALSE(dev.IsToleranceItemSupported(c.id, -1)) << c.id;
    }
    EXPECT_EQ(dev.SupportedToleranceItems[0].size(), 33u);
    EXPECT_EQ(dev.SupportedToleranceItems[1].size(), 31u);
    // The capability query lists set 0 in the view's order.
    const auto& cap = dev.Capabilities[CAP_TOLERANCE_ITEM];
    // A failed size check has to stop the test here, because the comparison after it reads 33
    // entries from both lists. The unary plus hands gtest a value and not a reference to the
    // field.
    ASSERT_EQ(+cap.cap_size, 33);
    EXPECT_TRUE(std::equal(cap.list, cap.list + 33, dev.SupportedToleranceItems[0].begin()));
}

// A derived class of the Nerro line changes data, not code: its own
// tolerance tables and capability rows; and its replaced transfers run
// from the inherited default-info sequences.
class DerivedNerro : public NerroDevice {
public:
    // Static storage keeps these tables alive for as long as a view or a capability row may refer
    // to them.
    static constexpr std::int32_t kSet0[] = {-1, -45};
    static constexpr std::int32_t kSet1[] = {-2};
    static constexpr std::int32_t kTargets[] = {1, 1100};
    static constexpr CapabilityRow kRows[] = {{CAP_TARGET, kTargets}};

    // The base constructor has finished before this body runs, so the assignment replaces the
    // Nerro views as a whole, while the rows are laid over the Nerro capabilities and change
    // CAP_TARGET only.
    DerivedNerro() : NerroDevice(0, ConnectInfo{}, nullptr) {
        SupportedToleranceItems = {kSet0, kSet1};
        ApplyCapabilityRows(kRows);
    }
    void LoadDefaultParametricEx() override { calls.push_back("load parametric"); }
    void LoadDefaultToleranceEx() override { calls.push_back("load tolerance"); }
    void SaveDefaultParametricEx() override {
        // Recorded before the throw, so that a failed attempt still shows up in the call list.
        calls.push_back("save parametric");
        if (failSave) throw VeltoException(VELTO_ERROR_TIMEOUT);
    }
    void SaveDefaultToleranceEx() override { calls.push_back("save tolerance"); }

    std::vector<std::string> calls;
    bool failSave = false;
};

TEST(NerroDeviceDerived, ViewsRowsAndTransfersOfTheDerivedClassServe) {
    DerivedNerro dev;
    EXPECT_TRUE(dev.IsToleranceItemSupported(-45, 0));
    // Item -20 is in the Nerro set 0 but not in kSet0: the derived table replaces the inherited
    // one and is not merged with it.
    EXPECT_FALSE(dev.IsToleranceItemSupported(-20, 0));
    EXPECT_TRUE(dev.IsToleranceItemSupported(-2, 1));
    EXPECT_EQ(+dev.Capabilities[CAP_TARGET].list[1], 1100);
    EXPECT_EQ(+dev.Capabilities[CAP_SAMPLE].list[1], 5100);  // the Nerro row stays

    dev.LoadDefaultInfo();
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"load parametric", "load tolerance"}));
    dev.calls.clear();
    // The parametric save now throws. The time-out has to pass through SaveDefaultInfo unchanged,
    // and the tolerance save must not be reached.
    dev.failSave = true;
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultInfo(); }), VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"save parametric"}));  // the first failure ends it
}

TEST_F(NerroDeviceOffline, WarningTestIgnoresTheWarningForTheMeasurementStartAndPoll) {
    dev.WarningWord = 0x10;
    EXPECT_FALSE(dev.HasWarning(true));
    EXPECT_TRUE(dev.HasWarning(false));
    // Bit 31 makes the signed word negative, so a test for "greater than zero" would miss this
    // warning.
    dev.WarningWord = static_cast<std::int32_t>(0x80000000u);
    EXPECT_FALSE(dev.HasWarning(true));
    EXPECT_TRUE(dev.HasWarning(false));
    dev.WarningWord = 0;
    EXPECT_FALSE(dev.HasWarning(false));
    EXPECT_EQ(dev.WarningWord.load(), 0);
}

TEST_F(NerroDeviceOffline, SampleDataInfoConvertersKeepSixBits) {
    VeltoSamplePropertyAll record{};
    // Towards the SDK the upper two bits are dropped: 0xFF becomes 0x3F, and 0x41 becomes 1.
    dev.ConvertSampleDataInfoToSdk(0xFF, &record);
    dev.ConvertSampleDiagnosisInfoToSdk(0x41, &record);
    EXPECT_EQ(record.warning, 0x3F);
    EXPECT_EQ(record.diagnosis, 1);
    // 99 is neither of the values converted below, so a converter that wrote nothing would be
    // noticed.
    std::uint8_t code = 99;
    for (std::int32_t value : {0, 63}) {
        record.warning = value;
        record.diagnosis = value;
        dev.ConvertSampleDataInfoToInstrument(&record, &code);
        EXPECT_EQ(code, value);
        dev.ConvertSampleDiagnosisInfoToInstrument(&record, &code);
        EXPECT_EQ(code, value);
    }
    // Towards the instrument nothing is trimmed. 64 is the first value beyond six bits, -1 lies
    // below the range, and 256 would turn into 0 if it were narrowed to a byte before the check.
    // The caller's byte keeps its 7 each time.
    for (std::int32_t value : {64, -1, 256}) {
        record.warning = value;
        record.diagnosis = value;
        code = 7;
        EXPECT_EQ(CodeOf([&] { dev.ConvertSampleDataInfoToInstrument(&record, &code); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(CodeOf([&] { dev.ConvertSampleDiagnosisInfoToInstrument(&record, &code); }),
                  VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(code, 7);
    }
}

TEST_F(NerroDeviceOffline, InjectedErrorIsThrownOnceByTheNextSender) {
    dev.OfflineErrorCode.Set(-9986);
    // The map already holds a good value, so the 0 left in `first` shows that the failing call
    // took nothing from it. The same value then reaches `second`, since the injected error is used
    // up.
    Key("MCN_22_MeasCondSMCAve") = "10";
    Nerro_1_MCNG_22 first;
    EXPECT_EQ(CodeOf([&] { dev.Perform_MCNG_22(first); }), -9986);
    EXPECT_EQ(first.MeasCondSMCAve->value, 0);
    Nerro_1_MCNG_22 second;
    dev.Perform_MCNG_22(second);
    EXPECT_EQ(second.MeasCondSMCAve->value, 10);
    // A value the field refuses raises an error and leaves the 10 from the earlier read in place.
    Key("MCN_22_MeasCondSMCAve") = "2";
    EXPECT_EQ(CodeOf([&] { dev.Perform_MCNG_22(second); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(second.MeasCondSMCAve->value, 10);
    // A missing key is no error: the field keeps its initial 0.
    dev.OfflineMap.erase("MCN_22_MeasCondSMCAve");
    Nerro_1_MCNG_22 absent;
    dev.Perform_MCNG_22(absent);
    EXPECT_EQ(absent.MeasCondSMCAve->value, 0);
}

TEST_F(NerroDeviceOffline, FiftyMeasurementStartsBringTheCounterBack) {
    const std::int32_t start = dev.Simulator.MeasurementCounter;
    for (int i = 0; i < 50; ++i) {
        Nerro_1_MEAS_0 measure;
        measure.MeasControl->value = 1;
        dev.Perform_MEAS_0(measure);
        EXPECT_LT(dev.Simulator.MeasurementCounter, 50);
        // Without this check a counter that never moves would also satisfy the final comparison
        // with the start value.
        if (i == 0) {
            EXPECT_NE(dev.Simulator.MeasurementCounter, start);
        }
    }
    // Fifty starts make one full round. The counter stays below 50 throughout, so it has to wrap
    // on the way unless it began at 0.
    EXPECT_EQ(dev.Simulator.MeasurementCounter, start);
    EXPECT_EQ(Key("MEA_0_MeasControl"), "1");
}

TEST_F(NerroDeviceOffline, GeometryReachesTheSimulator) {
    EXPECT_EQ(dev.Simulator.Geometry, 0);
    dev.SetSpecularComponent(1);
    EXPECT_EQ(dev.Simulator.Geometry, 1);
    EXPECT_EQ(Key("MCN_3_MeasCondGeometry"), "1");
    dev.SetMeasurementMode(3);
    EXPECT_EQ(Key("MCN_4_MeasCondMode"), "3");
    std::int32_t mode = -1;
    dev.GetMeasurementMode(&mode);
    EXPECT_EQ(mode, 3);
    // Written straight into the map, past the setter, to stand for a bad instrument reply. The
    // getter must refuse it and leave the caller's 3 untouched.
    Key("MCN_4_MeasCondMode") = "4";  // outside the field's range
    EXPECT_EQ(CodeOf([&] { dev.GetMeasurementMode(&mode); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(mode, 3);
}

}  // namespace
