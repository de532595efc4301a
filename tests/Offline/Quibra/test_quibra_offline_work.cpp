// The Quibra protocol-1 offline work: the simulator's calibration state as
// the Quibra status code, the latest spectrum of each specular condition
// within -2..300, the reference counts of the lamp checks, the counters'
// keys and bounds, the marking positions of the default map and the
// zero-calibration date under the current area.
#include <gtest/gtest.h>

#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineState.h"
#include "Offline/Quibra/Quibra1OfflineWork.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace quibra_offline_work {

constexpr int kRefused = VELTO_ERROR_INVALID_ARGUMENT;

struct Fixture {
    TestMeasurement sim;
    OfflineMap map;
    OfflineContext context{map, sim};
    Fixture() { BuildOfflineMap_QuibraDevice(sim, map); }
    template <class Command> int Run(Command& cmd) {
        return CodeOf([&] { HalvoOffline(context, cmd); });
    }
    int Status() {
        Quibra_1_STSG_4 status;
        EXPECT_EQ(Run(status), 0);
        return status.CalibrationStatus->value;
    }
};

TEST(QuibraOfflineWork, CalibrationStateAsTheQuibraStatusCode) {
    Fixture f;
    EXPECT_EQ(f.Status(), 1) << "white calibration missing";
    f.sim.PerformWhiteCalibration(f.map);
    EXPECT_EQ(f.Status(), 3);
    f.map["CLS_6_UserCalEnable"] = "1";
    EXPECT_EQ(f.Status(), 1) << "user calibration missing";
    f.sim.PerformUserCalibration(f.map);
    EXPECT_EQ(f.Status(), 3);
    f.sim.MeasurementMode = 2;  // a missing gloss calibration has no Quibra code
    EXPECT_EQ(f.Status(), 0);
}

TEST(QuibraOfflineWork, LatestSpectrumOfEachSpecularCondition) {
    Fixture f;
    Quibra_1_MSCG_100 none;
    EXPECT_EQ(f.Run(none), VELTO_ERROR_NO_DATA) << "nothing measured yet";
    f.sim.PerformWhiteCalibration(f.map);
    f.sim.StartMeasurement(f.map);
    f.sim.MeasurementReady = true;
    for (std::uint16_t dataType : {0, 1}) {
        Quibra_1_MSCG_100 latest;
        latest.DataType->value = dataType;
        ASSERT_EQ(f.Run(latest), 0) << dataType;
        ASSERT_EQ(latest.Ref1->values.size(), 39u);
        for (float v : latest.Ref1->values) {
            EXPECT_GE(v, -2.0f);
            EXPECT_LE(v, 300.0f);
        }
        EXPECT_GT(latest.Ref1->values[20], 0.0f);
    }
    Quibra_1_MSCG_100 unknown;
    unknown.DataType->value = 2;
    EXPECT_EQ(f.Run(unknown), kRefused);
}

TEST(QuibraOfflineWork, LampCheckReferencesAreTenThousand) {
    Fixture f;
    Quibra_1_cget_9 reference;
    ASSERT_EQ(f.Run(reference), 0);
    EXPECT_EQ(reference.countRef->values, std::vector<std::uint32_t>(40, 10000));
    Quibra_1_cmes_0 flash;
    ASSERT_EQ(f.Run(flash), 0);
    EXPECT_GT(flash.countRef->values[20], 0u);
}

TEST(QuibraOfflineWork, CountersUseTheirFieldNamesAndBounds) {
    Fixture f;
    Quibra_1_MTRS_4 measurements;
    measurements.MeasTimesForRef_UV100->value = 7;
    ASSERT_EQ(f.Run(measurements), 0);
    EXPECT_EQ(f.map["MTR_4_MeasTimesForRef_UV100"], "7");
    EXPECT_EQ(f.map["MTR_4_MeasTimesForTrigger"], "0");
    Quibra_1_MTRG_4 readBack;
    ASSERT_EQ(f.Run(readBack), 0);
    EXPECT_EQ(readBack.MeasTimesForRef_UV100->value, 7u);

    f.map["MTR_5_TimesForLightTrap"] = "2147483647";
    Quibra_1_MTRG_5 parts;
    ASSERT_EQ(f.Run(parts), 0);
    EXPECT_EQ(parts.TimesForLightTrap->value, 2147483647u);
    f.map["MTR_6_FlashTimesForNe"] = "2147483648";
    Quibra_1_MTRG_6 flashes;
    EXPECT_EQ(f.Run(flashes), kRefused);
}

TEST(QuibraOfflineWork, MarkingPositionsAndTheZeroDate) {
    Fixture f;
    Quibra_1_CAIG_6 marks;
    ASSERT_EQ(f.Run(marks), 0);
    EXPECT_EQ(marks.MaskMarkingPosX->values, (std::vector<std::uint16_t>{250, 0, 250, 45}));
    EXPECT_EQ(marks.MaskMarkingPosY->values, (std::vector<std::uint16_t>{65, 0, 430, 245}));
    f.map["CAI_6_MaskMarkingPosY"] = "1@2@3";
    EXPECT_EQ(f.Run(marks), kRefused) << "a list of another length";

    Quibra_1_STSS_6 stamp;
    stamp.Year->value = 24;
    stamp.Month->value = 2;
    ASSERT_EQ(f.Run(stamp), 0);
    EXPECT_EQ(f.map["STS_6_Year0_"], "24");
    EXPECT_EQ(f.map["STS_6_Month0_"], "2");
    EXPECT_EQ(f.map.count("STS_6_CalibrationType0_"), 0u);
}

}  // namespace quibra_offline_work
}  // namespace velto::test
