// The Jekra protocol-1 offline unit over a simulated map: the default
// builder (its keys beyond the simulator's reset and the simulator state it
// leaves), the wavelength responder's fixed values, the calibration-data
// handlers and the key-counter handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::ResetOnlyMap;

TEST(JekraOfflineBuilder, KeysBeyondTheResetAndSimulatorState) {
    const OfflineMap reset = ResetOnlyMap(false, true, true, false);
    TestMeasurement sim;
    OfflineMap map;
    BuildOfflineMap_JekraDevice(sim, map);
    // The simulator's reset, the blocks and per data type the parametric and
    // tolerance defaults, and nothing else.
    OfflineMap blocks = velto::test::WithBlocks(
        reset, {JekraIdentityDefaults("00", "1"), kNerroStorageDefaults, kNerroModeDefaults, kOfflineConditionDefaults,
                kNerroCalibrationIdDefaults, NerroStoredDefaults()});
    for (int dataType : {0, 1}) WriteJekraDataTypeDefaults(blocks, dataType);
    velto::test::ExpectSameKeys(map, blocks);
    EXPECT_EQ(sim.MeasurementMode, 1);
    EXPECT_EQ(map.at("MCN_4_MeasCondMode"), "0");
    EXPECT_EQ(map.at("MCN_3_MeasCondGeometry"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperValueMI_21"), "1");
    EXPECT_EQ(map.count("LMT_102_UpperValueGU0"), 0u);
}

TEST(JekraOfflineHandlers, WavelengthGridMustHoldItsValues) {
    OfflineMap map;
    TestMeasurement sim;
    BuildOfflineMap_JekraDevice(sim, map);
    Jekra_1_GEOG_1 grid;
    Offline_GEOG_1_Jekra1(map, grid);
    EXPECT_EQ(grid.WavelengthLower->value, 400);
    EXPECT_EQ(grid.DataCount->value, 31);

    // A wrong value is refused and leaves its field; the fields before it
    // keep their new values.
    Jekra_1_GEOG_1 wrong;
    wrong.WavelengthPitch->value = 77;
    map["GEO_1_WavelengthPitch"] = "20";
    EXPECT_EQ(CodeOf([&] { Offline_GEOG_1_Jekra1(map, wrong); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(wrong.WavelengthUpper->value, 700);
    EXPECT_EQ(wrong.WavelengthPitch->value, 77);
    EXPECT_EQ(wrong.DataCount->value, 0);
    map["GEO_1_WavelengthPitch"] = "ten";
    EXPECT_EQ(CodeOf([&] { Offline_GEOG_1_Jekra1(map, wrong); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST(JekraOfflineHandlers, CalibrationListsTakenWholeOrNotAtAll) {
    OfflineMap map;
    Jekra_1_UDTG_3 user;
    user.DataType->value = 1;
    Offline_UDTG_3(map, user);  // no key: the zeros stay
    EXPECT_EQ(user.UserCalData->values, std::vector<double>(31, 0.0));

    std::string list = "50";
    for (int i = 1; i < 30; ++i) list += "@75";
    map["UDT_3_UserCalData1"] = list + "@150.5";
    EXPECT_EQ(CodeOf([&] { Offline_UDTG_3(map, user); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(user.UserCalData->values, std::vector<double>(31, 0.0));
    map["UDT_3_UserCalData1"] = list + "@150";
    Offline_UDTG_3(map, user);
    EXPECT_EQ(user.UserCalData->values[0], 50.0);
    EXPECT_EQ(user.UserCalData->values[30], 150.0);
    // The other data type's key is not consulted.
    user.DataType->value = 0;
    user.UserCalData->values.assign(31, 1.0);
    Offline_UDTG_3(map, user);
    EXPECT_EQ(user.UserCalData->values, std::vector<double>(31, 1.0));
}

TEST(JekraOfflineHandlers, KeyCountersRoundTrip) {
    OfflineMap map;
    map["MTR_8_KeyTimesForST"] = "9";
    Jekra_1_MTRG_8 only;
    Offline_MTRG_8(map, only);
    EXPECT_EQ(only.KeyTimesForST->value, 9u);
    EXPECT_EQ(only.KeyTimesForPower->value, 0u);

    Jekra_1_MTRS_8 keys;
    for (std::size_t i = 0; i < 15; ++i) keys.SetCheckedScalar(i, i == 3 ? 2147483647.0 : static_cast<double>(i), 0, 2147483647);
    Offline_MTRS_8(map, keys);
    Jekra_1_MTRG_8 back;
    Offline_MTRG_8(map, back);
    EXPECT_EQ(back.KeyTimesForEsc->value, 2147483647u);
    EXPECT_EQ(back.KeyTimesForMeasSurface->value, 13u);
    EXPECT_EQ(map.at("MTR_8_KeyTimesForST"), "14");
}

}  // namespace
