// The Tavik offline unit: the default map (the Brask one under the Tavik's
// identity, without camera) and the calibration references, a plate or
// user id and one data set per data type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Offline/Brask/BraskOfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/Tavik/TavikOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::CountPrefix;
using velto::test::Repeat;

class TavikOfflineUnit : public ::testing::Test {
protected:
    void SetUp() override { BuildOfflineMap_TavikDevice(sim, map); }

    TestMeasurement sim;
    OfflineMap map;
    HalvoOfflineContext context{map, sim};
};

// A stored date is set from the clock: the same in both maps unless a
// second passed between the builds.
bool ClockDateKey(const std::string& key) {
    return key.rfind("STS_6_", 0) == 0 && key.find("MesCalStatus") == std::string::npos;
}

TEST_F(TavikOfflineUnit, DefaultMapIsTheBraskMapWithoutCamera) {
    EXPECT_EQ(map.at("INI_0_ProductName"), "Tavik");
    EXPECT_EQ(map.at("INI_3_VariationCode"), "200");
    EXPECT_EQ(CountPrefix(map, "CAI_"), 0u);
    // The calibration-count date in the form the shared handlers read.
    EXPECT_EQ(map.at("MTR_12_Year00-"), "00");
    EXPECT_EQ(map.count("MTR_12_Year0-0"), 0u);
    EXPECT_EQ(sim.Geometry, 0);
    EXPECT_EQ(sim.MeasurementMode, 1);

    TestMeasurement braskSim;
    OfflineMap brask;
    BuildOfflineMap_BraskDevice(braskSim, brask);
    // The Brask's keys less its camera block, and every value the same but
    // the product name, the variation code and the six clock-set dates.
    OfflineMap withoutCamera = brask;
    for (const DefaultEntry& entry : kBraskCameraDefaults) withoutCamera.erase(std::string(entry.key));
    velto::test::ExpectSameKeys(map, withoutCamera);
    std::size_t compared = 0, dates = 0;
    for (const auto& [key, value] : withoutCamera) {
        if (map.count(key) == 0 || key == "INI_0_ProductName" || key == "INI_3_VariationCode") continue;
        if (ClockDateKey(key)) {
            ++dates;
            continue;
        }
        EXPECT_EQ(map.at(key), value) << key;
        ++compared;
    }
    EXPECT_EQ(dates, 6u);
    EXPECT_EQ(compared, map.size() - 2 - dates);
}

TEST_F(TavikOfflineUnit, RebuildingRestoresTheDefaultsAndKeepsOtherKeys) {
    const std::size_t built = map.size();
    map["STV_100_Ref17"] = "1@2";
    map["LMT_102_UpperValueGreyScale_20"] = "7";
    map["INI_0_ProductName"] = "Other";
    BuildOfflineMap_TavikDevice(sim, map);
    EXPECT_EQ(map.size(), built + 1) << "the built keys and the one added";
    EXPECT_EQ(map.at("STV_100_Ref17"), "1@2");
    EXPECT_EQ(map.at("LMT_102_UpperValueGreyScale_20"), "1");
    EXPECT_EQ(map.at("LMT_102_UpperEnableGreyScale_20"), "0");
    EXPECT_EQ(map.at("INI_0_ProductName"), "Tavik");
}

TEST_F(TavikOfflineUnit, CalibrationIdsUnderTheirKeys) {
    Tavik_1_CDTG_0 plate;
    HalvoOffline(context, plate);
    EXPECT_EQ(plate.WhiteCalId->value, 12345678);
    Tavik_1_CDTS_0 id;
    id.WhiteCalId->value = 99999999;
    HalvoOffline(context, id);
    EXPECT_EQ(map.at("CDT_0_WhiteCalId"), "99999999");
    map["CDT_0_WhiteCalId"] = "100000000";
    Tavik_1_CDTG_0 tooLarge;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, tooLarge); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(tooLarge.WhiteCalId->value, 0);

    Tavik_1_UDTS_2 user;
    user.UserCalId->bytes = {'A', 'B', 0, 0, 0, 0, 0, 0};
    HalvoOffline(context, user);
    EXPECT_EQ(map.at("UDT_2_UserCalId").substr(0, 2), "AB");
}

// A data set written for data type 1 lands under the key and "1" and marks
// the calibration of the current area (0) as not done; it reads back for
// data type 1, while data type 0 finds no key and keeps its zeros.
template <class Set, class Get, class Values>
void ExpectDataSetByDataType(HalvoOfflineContext& context, const std::string& key, const std::string& status,
                             Values values) {
    SCOPED_TRACE(key);
    OfflineMap& map = context.map;
    map[status] = "1";
    Set set;
    set.DataType->value = 1;
    values(set).assign(31, 100.0);
    HalvoOffline(context, set);
    EXPECT_EQ(map.at(key + "1"), Repeat("100.000000", 31));
    EXPECT_EQ(map.count(key + "0"), 0u);
    EXPECT_EQ(map.at(status), "0");

    Get back;
    back.DataType->value = 1;
    HalvoOffline(context, back);
    EXPECT_EQ(values(back), std::vector<double>(31, 100.0));
    Get other;
    HalvoOffline(context, other);
    EXPECT_EQ(values(other), std::vector<double>(31, 0.0));
}

TEST_F(TavikOfflineUnit, DataSetsKeyedByDataTypeOnly) {
    ExpectDataSetByDataType<Tavik_1_CDTS_1, Tavik_1_CDTG_1>(context, "CDT_1_WhiteCalData", "STS_7_MesCalStatus0_",
                                                             [](auto& c) -> auto& { return c.WhiteCalData->values; });
    ExpectDataSetByDataType<Tavik_1_UDTS_3, Tavik_1_UDTG_3>(context, "UDT_3_UserCalData", "STS_8_MesCalStatus0_",
                                                             [](auto& c) -> auto& { return c.UserCalData->values; });
}

TEST_F(TavikOfflineUnit, StoredDataSetMustHoldThirtyOneValuesInRange) {
    for (const std::string& bad : {Repeat("100", 30), Repeat("100", 32), Repeat("100", 30) + "@49.9",
                                   Repeat("100", 30) + "@150.1", Repeat("100", 30) + "@x"}) {
        SCOPED_TRACE(bad);
        map["UDT_3_UserCalData1"] = bad;
        map["CDT_1_WhiteCalData1"] = bad;
        Tavik_1_UDTG_3 user;
        user.DataType->value = 1;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, user); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(user.UserCalData->values, std::vector<double>(31, 0.0));
        Tavik_1_CDTG_1 white;
        white.DataType->value = 1;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, white); }), VELTO_ERROR_INVALID_ARGUMENT);
    }
    map["UDT_3_UserCalData1"] = "50@" + Repeat("120.5", 29) + "@150";
    Tavik_1_UDTG_3 user;
    user.DataType->value = 1;
    HalvoOffline(context, user);
    EXPECT_EQ(user.UserCalData->values.front(), 50.0);
    EXPECT_EQ(user.UserCalData->values[1], 120.5);
    EXPECT_EQ(user.UserCalData->values.back(), 150.0);
}

}  // namespace
