// The protocol-2 offline work table over a simulated map: each row reads or
// writes the keys of its command, strictly (a value outside the field's
// range or text that is no number is refused with -9992, the fields keep
// what they held), and the counter handlers shared with protocol 1 serve the
// protocol-2 classes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Each test runs on its own empty map. The context comes last because it is built from map and
// sim, and the tests look into that same map after a call.
class Halvo2OfflineWork : public ::testing::Test {
protected:
    OfflineMap map;
    TestMeasurement sim;
    HalvoOfflineContext context{map, sim};
};

TEST_F(Halvo2OfflineWork, SettingRowsWriteAndReadTheirKeys) {
    Halvo_2_OCNS_6 equation;
    // 5 and 60 are the largest values these two fields accept; the refused cases further down
    // begin one above them.
    equation.DispCondEquation->value = 5;
    HalvoOffline(context, equation);
    Halvo_2_BATS_1 power;
    power.AutoPowerOff->value = 60;
    HalvoOffline(context, power);
    EXPECT_EQ(map.at("OCN_6_DispCondEquation"), "5");
    EXPECT_EQ(map.at("BAT_1_AutoPowerOff"), "60");

    Halvo_2_OCNG_6 readEquation;
    HalvoOffline(context, readEquation);
    EXPECT_EQ(readEquation.DispCondEquation->value, 5);
    Halvo_2_BATG_1 readPower;
    HalvoOffline(context, readPower);
    EXPECT_EQ(readPower.AutoPowerOff->value, 60);

    // Beside the values just out of range, "nan" parses as a float in many readers and "30x"
    // starts with a valid number, so both check that the whole text must be an integer.
    struct Case {
        const char* key;
        const char* text;
    } const refused[] = {{"OCN_6_DispCondEquation", "6"}, {"OCN_6_DispCondEquation", "abc"},
                         {"BAT_1_AutoPowerOff", "61"},    {"BAT_1_AutoPowerOff", "-1"},
                         {"BAT_1_AutoPowerOff", "nan"},   {"BAT_1_AutoPowerOff", "30x"}};
    for (const Case& c : refused) {
        map[c.key] = c.text;
        Halvo_2_OCNG_6 e;
        Halvo_2_BATG_1 p;
        // Runs just the command whose key was changed in this round; the other one stays as built.
        const int code = std::string(c.key) == "BAT_1_AutoPowerOff" ? CodeOf([&] { HalvoOffline(context, p); })
                                                                   : CodeOf([&] { HalvoOffline(context, e); });
        EXPECT_EQ(code, -9992) << c.key << " \"" << c.text << '"';
        // Both commands were built in this round, so a 0 shows that the refused text never reached
        // the field.
        EXPECT_EQ(e.DispCondEquation->value, 0);
        EXPECT_EQ(p.AutoPowerOff->value, 0);
    }
}

TEST_F(Halvo2OfflineWork, CounterRowsKeepProtocolOnesKeys) {
    Halvo_2_MTRS_7 times;
    // The function number becomes the end of the key: function 71 is stored under
    // "MTR_7_FuncTimes71", so a reader has to set FuncNum before the call.
    times.FuncNum->value = 71;
    times.FuncTimes->value = 3;
    HalvoOffline(context, times);
    EXPECT_EQ(map.at("MTR_7_FuncTimes71"), "3");
    EXPECT_EQ(map.count("MTR_7_FuncNum"), 0u) << "the function number is the key, not a value";
    Halvo_2_MTRG_7 read;
    read.FuncNum->value = 71;
    HalvoOffline(context, read);
    EXPECT_EQ(read.FuncTimes->value, 3u);

    Halvo_2_MTRS_8 keys;
    keys.KeyTimesForST->value = 9;
    HalvoOffline(context, keys);
    // One key from the function counter above plus fifteen key counters, since the recorder also
    // writes those left at 0.
    EXPECT_EQ(map.size(), 1u + 15u);
    EXPECT_EQ(map.at("MTR_8_KeyTimesForST"), "9");
    Halvo_2_MTRG_8 readKeys;
    HalvoOffline(context, readKeys);
    EXPECT_EQ(readKeys.KeyTimesForST->value, 9u);

    Halvo_2_MTRS_4 meas;
    meas.MeasTimesForTrigger->value = 4;
    HalvoOffline(context, meas);
    EXPECT_EQ(map.at("MTR_4_MeasTimesForTrigger"), "4");

    // Absent keys leave 0; a counter above 2147483647 is refused.
    Halvo_2_MTRG_3 power;
    HalvoOffline(context, power);
    EXPECT_EQ(power.PowerOnTimes->value, 0u);
    map["MTR_3_PowerOnTimes"] = "2147483648";
    // 2147483648 is 2 to the power 31. The field itself is unsigned and could hold it, so the
    // limit comes from the handler's range and not from the type.
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, power); }), -9992);
    map["MTR_6_FlashTimesForGloss"] = "2147483647";
    Halvo_2_MTRG_6 flash;
    HalvoOffline(context, flash);
    // The limit itself is still accepted.
    EXPECT_EQ(flash.FlashTimesForGloss->value, 2147483647u);
}

}  // namespace
