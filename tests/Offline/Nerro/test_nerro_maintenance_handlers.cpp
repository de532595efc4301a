// The offline handlers of the Nerro calibration references, lamp checks and
// counters over a bare map: the user-calibration data keys and their
// checks, the lamp counts of the check commands, the three counter groups
// and their strict reads.  The handlers serve any class of the same fields,
// shown with the Halvo classes and a class of another family.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineSeams.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::Repeat;

// A command of another family with the part-use counters.
class OtherFamily_MTRG_5 : public InstrumentCommand {
public:
    OtherFamily_MTRG_5() : InstrumentCommand("MTRG", 5) {}
    VELTO_ACCESSORY_COUNTERS(Recv)
};
// A lamp-count command of another family with 38 counts.
class OtherFamily_cmes_0 : public InstrumentCommand {
public:
    OtherFamily_cmes_0() : InstrumentCommand("cmes", 0) {}
    P<uint16_t> mesAttribForFlash = Send<uint16_t>("mesAttribForFlash", Sim(0, 0));
    VELTO_LAMP_COUNT_FIELDS(38)
};

class NerroMaintenanceHandlers : public ::testing::Test {
protected:
    OfflineMap map;
};

TEST_F(NerroMaintenanceHandlers, UserCalibrationDataUnderAreaAndDataType) {
    map["MCN_2_MeasCondArea"] = "1";
    map["STS_8_MesCalStatus1_"] = "1";
    Nerro_1_UDTS_3 write;
    write.MeasCondArea->value = 0;
    write.DataType->value = 1;
    write.UserCalData->values.assign(39, 75.5);
    Offline_UDTS_3_Nerro1(map, write);
    ASSERT_EQ(map.count("UDT_3_UserCalData0-1"), 1u);
    EXPECT_EQ(map["STS_8_MesCalStatus1_"], "0") << "the current area's user calibration is to be redone";

    Nerro_1_UDTG_3 read;
    read.MeasCondArea->value = 0;
    read.DataType->value = 1;
    Offline_UDTG_3_Nerro1(map, read);
    EXPECT_EQ(read.UserCalData->values, std::vector<double>(39, 75.5));

    // Absent: the field keeps its values; a wrong count or a value out of
    // 50..150 is refused with the field unchanged.
    read.DataType->value = 0;
    Offline_UDTG_3_Nerro1(map, read);
    EXPECT_EQ(read.UserCalData->values, std::vector<double>(39, 75.5));
    for (const std::string& bad : {Repeat("100", 38), Repeat("100", 38) + "@49.9", Repeat("100", 38) + "@150.1",
                                   Repeat("100", 38) + "@x"}) {
        map["UDT_3_UserCalData0-0"] = bad;
        EXPECT_EQ(CodeOf([&] { Offline_UDTG_3_Nerro1(map, read); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
        EXPECT_EQ(read.UserCalData->values, std::vector<double>(39, 75.5));
    }
    map["UDT_3_UserCalData0-0"] = Repeat("100", 38) + "@150";
    Offline_UDTG_3_Nerro1(map, read);
    EXPECT_EQ(read.UserCalData->values.back(), 150.0);
}

TEST_F(NerroMaintenanceHandlers, UserCalibrationIdOfAnyFamily) {
    Nerro_1_UDTG_2 nerro;
    Halvo_1_UDTG_2 halvo;
    map["UDT_2_UserCalId"] = "AB";
    nerro.UserCalId->bytes.assign(8, 'z');
    Offline_UDTG_2(map, nerro);
    Offline_UDTG_2(map, halvo);
    const std::vector<std::uint8_t> expected = {'A', 'B', 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(nerro.UserCalId->bytes, expected);
    EXPECT_EQ(halvo.UserCalId->bytes, expected);
    map["UDT_2_UserCalId"] = "ABCDEFGHI";
    EXPECT_EQ(CodeOf([&] { Offline_UDTG_2(map, nerro); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(nerro.UserCalId->bytes, expected);
}

TEST_F(NerroMaintenanceHandlers, LampCountsOfTheCheckCommands) {
    Nerro_1_cget_9 reference;
    Offline_cget_9_Nerro1(reference);
    EXPECT_EQ(reference.countRef->values, std::vector<std::uint32_t>(40, 10000));
    EXPECT_EQ(reference.countSmp->values, std::vector<std::uint32_t>(40, 0));
    EXPECT_TRUE(map.empty());

    // Without "MeasCountVal" the counts are drawn from 5000 to 10000.
    OfflineRandomEngine().Seed(45);
    Nerro_1_cmdr_2 after;
    Offline_cmdr_2(map, after);
    for (std::uint32_t c : after.countRef->values) {
        EXPECT_GE(c, 5000u);
        EXPECT_LE(c, 10000u);
    }
    EXPECT_EQ(after.countSmp->values, std::vector<std::uint32_t>(40, 0));

    // A fixed count fills the list of every family's cmes_0, its length kept.
    map["MeasCountVal"] = "8000";
    Nerro_1_cmes_0 nerro;
    Halvo_1_cmes_0 halvo;
    OtherFamily_cmes_0 other;
    Offline_cmes_0(map, nerro);
    Offline_cmes_0(map, halvo);
    Offline_cmes_0(map, other);
    Offline_cmdr_2(map, after);
    EXPECT_EQ(nerro.countRef->values, std::vector<std::uint32_t>(40, 8000));
    EXPECT_EQ(halvo.countRef->values, std::vector<std::uint32_t>(40, 8000));
    EXPECT_EQ(other.countRef->values, std::vector<std::uint32_t>(38, 8000));
    EXPECT_EQ(after.countRef->values, std::vector<std::uint32_t>(40, 8000));
}

TEST_F(NerroMaintenanceHandlers, CounterGroupsReadPresentKeysAndWriteEveryKey) {
    Nerro_1_MTRG_4 fresh;
    Offline_MTRG_4_Nerro1(map, fresh);
    EXPECT_EQ(fresh.MeasTimes->value, 0u);

    Nerro_1_MTRS_6 flashes;
    flashes.FlashTimesForColor->value = 1;
    flashes.FlashTimesForColor_Xe1->value = 2;
    flashes.FlashTimesForColor_Xe2->value = 3;
    flashes.FlashTimesForGloss->value = 4000000000u;  // not tested on the way in
    Offline_MTRS_6_Nerro1(map, flashes);
    EXPECT_EQ(map["MTR_6_FlashTimesForColor"], "1");
    EXPECT_EQ(map["MTR_6_FlashTimesForColor_Xe2"], "3");
    EXPECT_EQ(map["MTR_6_FlashTimesForGloss"], "4000000000");
    Nerro_1_MTRG_6 back;
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_6_Nerro1(map, back); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(back.FlashTimesForColor_Xe2->value, 3u) << "fields before the failing one keep their values";

    // The same keys serve another family's part-use counters.
    map["MTR_5_TimesForFinder"] = "2147483647";
    OtherFamily_MTRG_5 other;
    Offline_MTRG_5_Nerro1(map, other);
    EXPECT_EQ(other.TimesForFinder->value, 2147483647u);
    EXPECT_EQ(other.TimesForArea->value, 0u);
    for (const char* bad : {"2147483648", "-1", "7x", ""}) {
        map["MTR_5_TimesForArea"] = bad;
        EXPECT_EQ(CodeOf([&] { Offline_MTRG_5_Nerro1(map, other); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
    }
    Nerro_1_MTRS_5 parts;
    parts.TimesForLightTrap->value = 9;
    Offline_MTRS_5_Nerro1(map, parts);
    EXPECT_EQ(map["MTR_5_TimesForArea"], "0");
    EXPECT_EQ(map["MTR_5_TimesForLightTrap"], "9");
}

}  // namespace
