// The Halvo protocol-3 setting commands (SMC, user illuminant name, auto
// target, user equation names, instrument mode, administrator password,
// screen direction, zero-calibration skip, function enable) against their
// class index: code, variant, field counts, payload sizes and the secret
// mark; reading and writing pairs field for field; the offline keys; and
// the named setters they are filled through.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace halvo3_settings_catalogue {

using namespace CommandCatalogue;

using IndexRow = CommandCatalogue::Row;

const std::vector<IndexRow>& ClassIndex() {
    static const std::vector<IndexRow> rows = {
        READ(Halvo_3_MCNG_20, 1, 6), WRITE(Halvo_3_MCNS_20, 1, 6),
        READ(Halvo_3_MCNG_21, 1, 8), WRITE(Halvo_3_MCNS_21, 1, 8),
        READ(Halvo_3_MCNG_22, 1, 6), WRITE(Halvo_3_MCNS_22, 1, 6),
        READ(Halvo_3_OCNG_13, 1, 14), WRITE(Halvo_3_OCNS_13, 1, 14),
        READ(Halvo_3_OCNG_14, 1, 6), WRITE(Halvo_3_OCNS_14, 1, 6),
        READ(Halvo_3_OCNG_15, 1, 8), WRITE(Halvo_3_OCNS_15, 1, 8),
        ROW(Halvo_3_UIXG_1, 1, 2, 6, 24), WRITE(Halvo_3_UIXS_1, 3, 26),
        READ(Halvo_3_DEVG_19, 1, 6), WRITE(Halvo_3_DEVS_19, 1, 6),
        SECRET(Halvo_3_DEVG_18, 0, 1, 4, 12), SECRET(Halvo_3_DEVS_18, 1, 0, 12, 4),
        READ(Halvo_3_DEVG_9, 1, 6), WRITE(Halvo_3_DEVS_9, 1, 6),
        READ(Halvo_3_CLSG_7, 1, 6), WRITE(Halvo_3_CLSS_7, 1, 6),
        ROW(Halvo_3_DEVG_13, 1, 1, 6, 5), WRITE(Halvo_3_DEVS_13, 2, 7),
    };
    return rows;
}

TEST(Halvo3SettingsCatalogue, EveryClassMatchesTheClassIndex) {
    ExpectIndexIsTheRegistry(ClassIndex(), {"Sensor/Halvo/Halvo3Settings"});
    // Every number the simulator reads or the operations fill has a range.
    CheckRows(ClassIndex(), "Halvo_", {.codeAt = std::string("Halvo_3_").size(), .field = [](const Param& p, bool) {
        EXPECT_TRUE(p.Kind() == ParamKind::Bytes || p.Range().set) << p.Name();
    }, .row = {}});
}

TEST(Halvo3SettingsCatalogue, ReadingAndWritingPairsAgreeFieldForField) {
    CheckPairsAgree({
        PAIR_OF(Halvo_3_MCNG_20, Halvo_3_MCNS_20), PAIR_OF(Halvo_3_MCNG_21, Halvo_3_MCNS_21),
        PAIR_OF(Halvo_3_MCNG_22, Halvo_3_MCNS_22), PAIR_OF(Halvo_3_OCNG_13, Halvo_3_OCNS_13),
        PAIR_OF(Halvo_3_OCNG_14, Halvo_3_OCNS_14), PAIR_OF(Halvo_3_OCNG_15, Halvo_3_OCNS_15),
        PAIR_OF(Halvo_3_UIXG_1, Halvo_3_UIXS_1),   PAIR_OF(Halvo_3_DEVG_19, Halvo_3_DEVS_19),
        PAIR_OF(Halvo_3_DEVG_18, Halvo_3_DEVS_18), PAIR_OF(Halvo_3_DEVG_9, Halvo_3_DEVS_9),
        PAIR_OF(Halvo_3_CLSG_7, Halvo_3_CLSS_7),   PAIR_OF(Halvo_3_DEVG_13, Halvo_3_DEVS_13),
    });
}

TEST(Halvo3SettingsCatalogue, OfflineKeysComeFromTheFieldNames) {
    const Halvo_3_MCNS_21 threshold;
    EXPECT_EQ(threshold.KeyOf(*threshold.SMCThreshold), "MCN_21_SMCThreshold");
    const Halvo_3_MCNS_22 average;
    EXPECT_EQ(average.KeyOf(*average.MeasCondSMCAve), "MCN_22_MeasCondSMCAve");
    const Halvo_3_OCNS_13 name;
    EXPECT_EQ(name.KeyOf(*name.Name), "OCN_13_Name");
    const Halvo_3_OCNS_15 autoThreshold;
    EXPECT_EQ(autoThreshold.KeyOf(*autoThreshold.AutoTargetThreshold), "OCN_15_AutoTargetThreshold");
    const Halvo_3_UIXS_1 names;
    EXPECT_EQ(names.KeyOf(*names.UserClassName), "UIX_1_UserClassName");
    const Halvo_3_DEVS_18 password;
    EXPECT_EQ(password.KeyOf(*password.password), "DEV_18_password");
    const Halvo_3_DEVS_19 mode;
    EXPECT_EQ(mode.KeyOf(*mode.InstrumentMode), "DEV_19_InstrumentMode");
    const Halvo_3_CLSS_7 skip;
    EXPECT_EQ(skip.KeyOf(*skip.ZeroCalibrationSkip), "CLS_7_ZeroCalibrationSkip");
    const Halvo_3_DEVS_13 enable;
    EXPECT_EQ(enable.KeyOf(*enable.FuncEnable), "DEV_13_FuncEnable");
}

TEST(Halvo3SettingsCatalogue, TheNamedSettersCheckBeforeTheyStore) {
    // Thresholds compare in single precision: 0.01f lies below 0.01.
    Halvo_3_MCNS_21 threshold;
    threshold.SetParam0_0p01To9p99(0.01f);
    EXPECT_EQ(threshold.SMCThreshold->value, 0.01f);
    threshold.SetParam0_0p01To9p99(static_cast<float>(9.99));
    EXPECT_EQ(threshold.SMCThreshold->value, 9.99f);
    for (float bad : {0.0099f, 9.991f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(threshold.SetParam0_0p01To9p99(bad), VeltoSensorCommandArgumentException) << bad;
    EXPECT_EQ(threshold.SMCThreshold->value, 9.99f);

    Halvo_3_MCNS_22 average;
    for (std::int64_t bad : {2LL, 11LL, 65539LL}) EXPECT_THROW(average.SetParam0_3To10(bad), VeltoSensorCommandArgumentException);
    average.SetParam0_3To10(10);
    EXPECT_EQ(average.MeasCondSMCAve->value, 10);

    Halvo_3_DEVS_18 password;
    EXPECT_THROW(password.SetParamArray0_0To9(std::vector<double>(7, 1)), VeltoSensorCommandArgumentException);
    EXPECT_THROW(password.SetParamArray0_0To9(std::vector<double>(9, 1)), VeltoSensorCommandArgumentException);
    EXPECT_THROW(password.SetParamArray0_0To9({1, 2, 3, 4, 5, 6, 7, 10}), VeltoSensorCommandArgumentException);
    EXPECT_EQ(password.password->values, std::vector<std::uint8_t>(8, 0));
    password.SetParamArray0_0To9({9, 8, 7, 6, 5, 4, 3, 2});
    EXPECT_EQ(password.MakeSendPayload(), (std::vector<std::uint8_t>{18, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2}));

    Halvo_3_DEVS_13 enable;
    EXPECT_THROW(enable.SetParam0_0To32767(40000), VeltoSensorCommandArgumentException);
    enable.SetParam0_0To32767(1201);
    enable.SetParam1_0To1(1);
    EXPECT_EQ(enable.MakeSendPayload(), (std::vector<std::uint8_t>{13, 0, 0, 0, 0xB1, 0x04, 1}));
}

}  // namespace halvo3_settings_catalogue
