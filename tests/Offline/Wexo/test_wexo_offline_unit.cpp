// The Wexo protocol-1 offline unit over a simulated map: the builder's keys
// beside the simulator's reset keys, the work rows of the senders
// (plain readers, writers, record-keyed rows), the measurement handlers and
// the lamp-check handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>

#include "Errors/VeltoException.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineWorkRows.h"
#include "Offline/TestMeasurement.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::KeysBeyond;
using velto::test::ResetOnlyMap;

class WexoOfflineUnit : public ::testing::Test {
protected:
    WexoOfflineUnit() { BuildOfflineMap_WexoDevice(sim, map); }
    // Calibrated and measured: the simulator holds a result.
    void Measure() {
        Wexo_1_CALB_0 white;
        white.CalibrationType->value = 1;
        WexoOffline(context, white);
        Wexo_1_MEAS_0 start;
        start.MeasControl->value = 1;
        WexoOffline(context, start);
        Wexo_1_STSG_1 poll;
        poll.MeasStatus->value = 9;
        WexoOffline(context, poll);
        ASSERT_EQ(poll.MeasStatus->value, 0);
    }
    OfflineMap map;
    TestMeasurement sim;
    OfflineContext context{map, sim};
};

TEST_F(WexoOfflineUnit, BuilderWritesTheFixedKeysAndTheTablesOfEachAngle) {
    // The fixed keys (the reset, the shared blocks of OfflineDefaults.h and
    // Wexo's own), then per angle the three factor lists and the default
    // tolerance of every item and field of both condition sets.
    OfflineMap fixed;
    TestMeasurement fixedSim;
    WriteWexoFixedDefaults(fixedSim, fixed);
    for (const auto& entry : ResetOnlyMap(false, false, false, true)) EXPECT_EQ(fixed.count(entry.first), 1u) << entry.first;
    for (const auto& block : {std::span<const DefaultEntry>(kOfflineConditionDefaults),
                              std::span<const DefaultEntry>(kOfflineStoredDefaults)})
        for (const DefaultEntry& entry : block) EXPECT_EQ(fixed.at(std::string(entry.key)), entry.value) << entry.key;
    EXPECT_EQ(fixed.at("INI_0_ProductName"), "Wexo");
    for (const auto& [key, value] : {std::pair{"STV_1_SavedCountLimit", "200"}, {"VAL_1_SavedCountLimit", "800"},
                                     {"MCN_2_MeasCondArea", "0"}, {"MCN_3_MeasCondGeometry", "63"},
                                     {"MCN_4_MeasCondMode", "1"}})
        EXPECT_EQ(fixed.at(key), value) << key;
    for (const auto& entry : fixed) EXPECT_EQ(map.count(entry.first), 1u) << entry.first;
    EXPECT_EQ(KeysBeyond(map, fixed), 6 * (3 + 2 * kWexoToleranceItems.size() * std::size(kOfflineToleranceDefaults)));
    EXPECT_TRUE(sim.HasMultiAngle);
    EXPECT_FALSE(sim.HasGloss);
    EXPECT_FALSE(sim.HasUserCalibration);
    EXPECT_EQ(sim.MeasurementMode, 1);
}

TEST_F(WexoOfflineUnit, ReadersAndWritersUseTheirKeys) {
    Wexo_1_MCNG_3 geometry;
    WexoOffline(context, geometry);
    EXPECT_EQ(geometry.MeasCondGeometry->value, 63);
    map["MCN_3_MeasCondGeometry"] = "0";
    EXPECT_EQ(CodeOf([&] { WexoOffline(context, geometry); }), -9992);
    map["MCN_3_MeasCondGeometry"] = "127";
    WexoOffline(context, geometry);
    EXPECT_EQ(geometry.MeasCondGeometry->value, 127);

    // 8-bit fields are checked on the full value, not cut to 8 bits.
    map["MCN_5_MeasCondAutoAve"] = "266";
    Wexo_1_MCNG_5 average;
    EXPECT_EQ(CodeOf([&] { WexoOffline(context, average); }), -9992);

    // A reader of an absent key keeps the field and creates no key.
    Wexo_1_DEVG_10 sound;
    sound.Sound->value = 1;
    WexoOffline(context, sound);
    EXPECT_EQ(sound.Sound->value, 1);
    EXPECT_EQ(map.count("DEV_10_Sound"), 0u);

    // Byte strings: at most the field's width, zeros after the text.
    Wexo_1_INIG_8 custom;
    map["INI_8_CustomCode"] = "abc";
    WexoOffline(context, custom);
    EXPECT_EQ(custom.CustomCode->bytes, (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    map["INI_8_CustomCode"] = std::string(17, 'x');
    EXPECT_EQ(CodeOf([&] { WexoOffline(context, custom); }), -9992);

    // Record-keyed rows: the record number follows the key and is not stored.
    map["STV_8_WarningLevel7"] = "42";
    map["STV_8_WarningLevel8"] = "99";
    Wexo_1_STVG_8 level;
    level.TargetNo->value = 7;
    WexoOffline(context, level);
    EXPECT_EQ(level.WarningLevel->value, 42);
    Wexo_1_SUPS_3 note;
    note.SupportNoteNo->value = 12;
    note.SupportNote->bytes.assign(50, 0);
    note.SupportNote->bytes[0] = 'm';
    WexoOffline(context, note);
    EXPECT_EQ(map.at("SUP_3_SupportNote12"), std::string("m") + std::string(49, '\0'));
    EXPECT_EQ(map.count("SUP_3_SupportNoteNo"), 0u);
    Wexo_1_LMTS_2 factors;
    factors.DataType->value = 4;
    factors.Parametric->values = {1.5, 2.0, 0.5};
    WexoOffline(context, factors);
    EXPECT_EQ(map.at("LMT_2_Parametric4"), "1.500000@2.000000@0.500000");
    Wexo_1_LMTG_2 back;
    back.DataType->value = 4;
    WexoOffline(context, back);
    EXPECT_EQ(back.Parametric->values, (std::vector<double>{1.5, 2.0, 0.5}));
}

TEST_F(WexoOfflineUnit, CalibrationStatusAndCalibrationTypes) {
    Wexo_1_STSG_4 status;
    status.CalibrationStatus->value = 9;
    WexoOffline(context, status);
    EXPECT_EQ(status.CalibrationStatus->value, 1);
    // Types the simulator does not offer do nothing.
    const OfflineMap before = map;
    for (std::int32_t type : {2, 3, 7, -1}) {
        Wexo_1_CALB_0 other;
        other.CalibrationType->value = type;
        WexoOffline(context, other);
    }
    EXPECT_EQ(map, before);
    Wexo_1_CALB_0 white;
    white.CalibrationType->value = 1;
    WexoOffline(context, white);
    WexoOffline(context, status);
    EXPECT_EQ(status.CalibrationStatus->value, 3);
}

TEST_F(WexoOfflineUnit, MeasurementStepsAndSpectra) {
    Wexo_1_MSCG_10 one;
    EXPECT_EQ(CodeOf([&] { WexoOffline(context, one); }), -9991);  // nothing measured yet

    const std::int32_t counter = sim.MeasurementCounter;
    ASSERT_NO_FATAL_FAILURE(Measure());
    EXPECT_EQ(sim.MeasurementCounter, (counter + 1) % 50);
    EXPECT_EQ(map.at("MEA_0_MeasControl"), "1");

    // Type 7 is light type 1 at angle 1; the group of request 2 is 6..8.
    one.LightType->value = 1;
    one.DataType->value = 1;
    WexoOffline(context, one);
    ASSERT_EQ(one.Ref->values.size(), 31u);
    Wexo_1_MSCG_100 group;
    group.LightTypeEach->value = 2;
    WexoOffline(context, group);
    EXPECT_EQ(group.Ref2->values, one.Ref->values);
    EXPECT_NE(group.Ref1->values, group.Ref2->values);

    // A removed angle gives the zero curve.
    sim.AngleMask &= ~(1u << 1);
    WexoOffline(context, one);
    EXPECT_TRUE(std::all_of(one.Ref->values.begin(), one.Ref->values.end(), [](double v) { return v == 0.0; }));
}

TEST_F(WexoOfflineUnit, PollWithoutWhiteCalibrationIsRefused) {
    Wexo_1_STSG_1 poll;
    EXPECT_EQ(CodeOf([&] { WexoOffline(context, poll); }), -9974);
    EXPECT_FALSE(sim.MeasurementReady);
}

TEST_F(WexoOfflineUnit, LampCheckCounts) {
    Wexo_1_cget_9 reference;
    reference.DataType->value = 1;
    WexoOffline(context, reference);
    EXPECT_EQ(reference.countRef->values, std::vector<std::uint32_t>(40, 10000u));

    Wexo_1_velg_5 jig;
    WexoOffline(context, jig);
    ASSERT_EQ(jig.JigCount->values.size(), 80u);
    EXPECT_TRUE(std::all_of(jig.JigCount->values.begin(), jig.JigCount->values.begin() + 40,
                            [](std::uint32_t v) { return v >= 5000 && v <= 10000; }));
    EXPECT_TRUE(std::all_of(jig.JigCount->values.begin() + 40, jig.JigCount->values.end(),
                            [](std::uint32_t v) { return v == 0; }));
    EXPECT_EQ(map.at("MeasCountVal"), "");
    map["MeasCountVal"] = "1048575";
    WexoOffline(context, jig);
    EXPECT_EQ(jig.JigCount->values[0], 1048575u);
    map["MeasCountVal"] = "1048576";
    EXPECT_EQ(CodeOf([&] { WexoOffline(context, jig); }), -9992);
}

}  // namespace
