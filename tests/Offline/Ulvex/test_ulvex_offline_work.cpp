// The Ulvex offline work: what the responders accept and refuse of a stored
// value (floats within -256..256, the single traceability values, humidity
// limits 0..100, counters up to 2147483647, all read strictly), the keys
// the recorders write, the measurement responder's two spectra and the
// simulator steps of the conditions, the status and the status clear.
#include <gtest/gtest.h>

#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineState.h"
#include "Offline/Ulvex/Ulvex1OfflineWork.h"
#include "Offline/Ulvex/UlvexOfflineMaps.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace ulvex_offline_work {

constexpr int kRefused = VELTO_ERROR_INVALID_ARGUMENT;

struct Fixture {
    TestMeasurement sim;
    OfflineMap map;
    OfflineContext context{map, sim};
    Fixture() { BuildOfflineMap_UlvexDevice(sim, map); }
    template <class Command> int Run(Command& cmd) {
        return CodeOf([&] { HalvoOffline(context, cmd); });
    }
};

struct TextCase {
    const char* text;
    int code;  // 0: accepted
};

TEST(UlvexOfflineWork, EnvironmentFloatsStayWithin256) {
    const TextCase cases[] = {{"256", 0}, {"-256", 0}, {"256.5", kRefused}, {"-256.1", kRefused}, {"x", kRefused}};
    for (const TextCase& t : cases) {
        SCOPED_TRACE(t.text);
        Fixture f;
        f.map["MSC_12_EnvTemperatureForUser1"] = t.text;
        f.map["STS_15_EnvHumidityForUser0"] = t.text;
        f.map["TLM_0_LowerLimitEnvTemperature"] = t.text;
        Ulvex_1_MSCG_12 latest;
        latest.IsTrigger->value = 1;
        Ulvex_1_STSG_15 white;
        Ulvex_1_TLMG_0 limits;
        EXPECT_EQ(f.Run(latest), t.code);
        EXPECT_EQ(f.Run(white), t.code);
        EXPECT_EQ(f.Run(limits), t.code);
        if (t.code == 0) {
            EXPECT_EQ(latest.EnvTemperatureForUser->value, std::stof(t.text));
            EXPECT_EQ(white.EnvHumidityForUser->value, std::stof(t.text));
            EXPECT_EQ(limits.LowerLimitEnvTemperature->value, std::stof(t.text));
        } else {
            // The fields before the refused one keep what they read.
            EXPECT_EQ(white.EnvTemperatureForUser->value, -200.0f);
            EXPECT_EQ(limits.UpperLimitEnvTemperature->value, 33.0f);
        }
        // The humidity of suffix 1 comes after the temperature.
        EXPECT_EQ(latest.EnvHumidityForUser->value, t.code == 0 ? -200.0f : 0.0f);
    }
}

TEST(UlvexOfflineWork, LatestEnvironmentIsKeyedByTheTriggerFlag) {
    Fixture f;
    Ulvex_1_MSCG_12 latest;
    latest.IsTrigger->value = 0;
    ASSERT_EQ(f.Run(latest), 0);
    EXPECT_EQ(latest.EnvTemperatureForUser->value, -200.0f);
    EXPECT_EQ(latest.EnvHumidityForUser->value, -200.0f);
    EXPECT_EQ(latest.SampleTemp->value, -200.0f);
    EXPECT_EQ(latest.ReferenceTemp->value, 0.0f) << "no key before the first simulated measurement";
    f.map["MSC_12_SampleTemp1"] = "23.5";
    latest.IsTrigger->value = 1;
    ASSERT_EQ(f.Run(latest), 0);
    EXPECT_EQ(latest.SampleTemp->value, 23.5f);
    // The zero-calibration environment under its record number.
    Ulvex_1_STSG_14 zero;
    ASSERT_EQ(f.Run(zero), 0);
    EXPECT_EQ(zero.EnvTemperatureForUser->value, 21.0f);
    EXPECT_EQ(zero.EnvHumidityForUser->value, 54.3f);
}

TEST(UlvexOfflineWork, TraceabilityTakesOnlyItsSingleValues) {
    struct Case {
        const char* key;
        const char* text;
        int code;
        long value;  // the field's value after an accepted read
    };
    const Case cases[] = {
        {"MSC_15_TraceabilityGcalTable", "-1", 0, -1},
        {"MSC_15_TraceabilityGcalTable", "0", kRefused, 0},
        {"MSC_15_TraceabilityGcalTable", "255", 0, -1},  // the byte 0xFF, as "-1"
        {"MSC_15_TraceabilityGcalTable", "256", kRefused, 0},
        {"MSC_15_TraceabilityCal", "1", 0, 1},
        {"MSC_15_TraceabilityCal", "257", kRefused, 0},
        {"MSC_15_TraceabilityDiagTable", "1000", 0, 1000},
        {"MSC_15_TraceabilityDiagTable", "1001", kRefused, 0},
        {"MSC_15_TraceabilityDiagTable", "-1", kRefused, 0},
        {"MSC_15_TraceabilityUvcalTable", "1", kRefused, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.key) + " " + t.text);
        Fixture f;
        f.map[t.key] = t.text;
        Ulvex_1_MSCG_15 trace;
        EXPECT_EQ(f.Run(trace), t.code);
        if (t.code != 0) continue;
        for (std::size_t i = 0; i < trace.ParamCount(); ++i)
            if (trace.KeyOf(trace.ParamAt(i)) == t.key) {
                EXPECT_EQ(FieldValue(trace.ParamAt(i)), t.value);
            }
    }
}

TEST(UlvexOfflineWork, HumidityLimitsAndCountersAreReadWhole) {
    for (const TextCase& t : {TextCase{"100", 0}, TextCase{"101", kRefused}, TextCase{"356", kRefused}}) {
        Fixture f;
        f.map["TLM_2_UpperLimitEnvHumidity"] = t.text;
        Ulvex_1_TLMG_2 limits;
        EXPECT_EQ(f.Run(limits), t.code) << t.text;
        EXPECT_EQ(limits.UpperLimitEnvHumidity->value, t.code == 0 ? 100 : 0) << t.text;
    }
    for (const TextCase& t : {TextCase{"2147483647", 0}, TextCase{"2147483648", kRefused}}) {
        Fixture f;
        f.map["MTR_4_MeasTimesForLMAV"] = t.text;
        f.map["MTR_5_TimesForUVFilterPosition"] = t.text;
        Ulvex_1_MTRG_4 meas;
        Ulvex_1_MTRG_5 parts;
        EXPECT_EQ(f.Run(meas), t.code) << t.text;
        EXPECT_EQ(f.Run(parts), t.code) << t.text;
        EXPECT_EQ(meas.MeasTimesForLMAV->value, t.code == 0 ? 2147483647u : 0u);
    }
}

TEST(UlvexOfflineWork, ACounterRecordIsReadAndWrittenWhole) {
    Fixture f;
    f.map["MTR_4_MeasTimesForSCE"] = "12";
    Ulvex_1_MTRG_4 read;
    ASSERT_EQ(f.Run(read), 0);
    // The device's read-modify-write: every counter copied, one changed.
    Ulvex_1_MTRS_4 write;
    for (std::size_t i = 0; i < read.ParamCount(); ++i)
        static_cast<Param_t<std::uint32_t>&>(write.ParamAt(i)).value =
            static_cast<Param_t<std::uint32_t>&>(read.ParamAt(i)).value;
    write.MeasTimesForTrigger->value = 7;
    ASSERT_EQ(f.Run(write), 0);
    EXPECT_EQ(CountPrefix(f.map, "MTR_4_"), 13u);
    EXPECT_EQ(f.map.at("MTR_4_MeasTimesForTrigger"), "7");
    EXPECT_EQ(f.map.at("MTR_4_MeasTimesForSCE"), "12");
    EXPECT_EQ(f.map.at("MTR_4_MeasTimesForRef_UVAdjust"), "0");
    // A function's count under its number.
    Ulvex_1_MTRS_7 function;
    function.FuncNum->value = 1109;
    function.FuncTimes->value = 5;
    ASSERT_EQ(f.Run(function), 0);
    EXPECT_EQ(f.map.at("MTR_7_FuncTimes1109"), "5");
    EXPECT_EQ(f.map.count("MTR_7_FuncNum"), 0u);
    Ulvex_1_MTRG_7 back;
    back.FuncNum->value = 1109;
    ASSERT_EQ(f.Run(back), 0);
    EXPECT_EQ(back.FuncTimes->value, 5u);
}

std::string Spectrum(int count, const char* first = "50.0") {
    std::string text = first;
    for (int i = 1; i < count; ++i) text += "@50.0";
    return text;
}

TEST(UlvexOfflineWork, SimulatedSpectraNeed39ValuesWithinTheirBounds) {
    TestMeasurement sim;
    const struct {
        std::string ref1, ref2;
        int code;
        bool firstFilled;
    } cases[] = {
        {Spectrum(39, "-10.0"), Spectrum(39, "300.0"), 0, true},
        {Spectrum(38), Spectrum(39), kRefused, false},
        {Spectrum(40), Spectrum(39), kRefused, false},
        {Spectrum(39, "-10.5"), Spectrum(39), kRefused, false},
        {Spectrum(39), Spectrum(39, "300.5"), kRefused, true},
        {Spectrum(39), Spectrum(38), kRefused, true},
    };
    for (const auto& t : cases) {
        Ulvex_1_MSCG_100 latest;
        EXPECT_EQ(CodeOf([&] { ulvex_offline::StoreVariedSpectra(sim, t.ref1, t.ref2, latest); }), t.code)
            << t.ref1.substr(0, 6) << " " << t.ref1.size();
        EXPECT_EQ(latest.Ref1->values[1], t.firstFilled ? 50.0f : 0.0f);
        EXPECT_EQ(latest.Ref2->values[1], t.code == 0 ? 50.0f : 0.0f);
    }
}

TEST(UlvexOfflineWork, TheMeasurementResponderReadsBothSpectraOfTheSimulator) {
    Fixture f;
    Ulvex_1_MSCG_100 latest;
    EXPECT_EQ(f.Run(latest), VELTO_ERROR_NO_DATA) << "no simulated measurement yet";
    EXPECT_EQ(latest.Ref1->values, std::vector<float>(39, 0.0f));
    f.sim.MeasurementReady = true;
    ASSERT_EQ(f.Run(latest), 0);
    std::string sci, sce;
    f.sim.MakeMeasurementData(1, sci, false);
    f.sim.MakeMeasurementData(2, sce, false);
    EXPECT_EQ(latest.Ref1->values, f.sim.StringToVariedFloatArray(sci));
    EXPECT_EQ(latest.Ref2->values, f.sim.StringToVariedFloatArray(sce));
    EXPECT_NE(latest.Ref1->values, latest.Ref2->values);
}

TEST(UlvexOfflineWork, ConditionsStatusAndClearStepTheSimulator) {
    Fixture f;
    Ulvex_1_MCNS_3 geometry;
    geometry.MeasCondGeometry->value = 1;
    ASSERT_EQ(f.Run(geometry), 0);
    EXPECT_EQ(f.sim.Geometry, 1);
    Ulvex_1_MCNS_1 type;
    type.MeasCondType->value = 1;
    ASSERT_EQ(f.Run(type), 0);
    EXPECT_EQ(f.map.at("MCN_1_MeasCondType"), "1");
    EXPECT_EQ(f.map.at("MCN_19_MeasCondUV"), "999");

    Ulvex_1_STSG_4 status;
    ASSERT_EQ(f.Run(status), 0);
    const std::int32_t before = f.sim.GetCalibrationStatus(f.map);
    EXPECT_EQ(status.CalibrationStatus->value, before == OFFLINE_CAL_DONE ? 3 : before == OFFLINE_CAL_WHITE_MISSING ? 1 : 0);
    ASSERT_EQ(f.sim.PerformZeroCalibration(f.map), 0);
    ASSERT_EQ(f.sim.PerformWhiteCalibration(f.map), 0);
    ASSERT_EQ(f.sim.GetCalibrationStatus(f.map), OFFLINE_CAL_DONE);
    ASSERT_EQ(f.Run(status), 0);
    EXPECT_EQ(status.CalibrationStatus->value, 3);
    Ulvex_1_STSS_13 clear;
    ASSERT_EQ(f.Run(clear), 0);
    EXPECT_EQ(f.map.at("STS_13_CalibrationStatusClear"), "0");
    EXPECT_EQ(f.sim.GetCalibrationStatus(f.map), OFFLINE_CAL_WHITE_MISSING);
    Ulvex_1_STSG_4 after;
    ASSERT_EQ(f.Run(after), 0);
    EXPECT_EQ(after.CalibrationStatus->value, 1);

    // The lamp check's reference counts.
    Ulvex_1_cget_9 reference;
    ASSERT_EQ(f.Run(reference), 0);
    EXPECT_EQ(reference.countRef->values, std::vector<std::uint32_t>(38, 10000u));
    Ulvex_1_cmes_0 flash;
    ASSERT_EQ(f.Run(flash), 0);
    EXPECT_GT(flash.countRef->values[30], 0u);
}

}  // namespace ulvex_offline_work
}  // namespace velto::test
