// The Nerro protocol-5 offline unit: the version texts of the later maps
// over the same version-3 defaults, and the protocol-5 responders of a
// result step and a target's colour data, which take the wide illuminant
// codes the protocol-3 ones refuse.
#include <gtest/gtest.h>

#include <string>

#include "Offline/Nerro/Nerro5OfflineHandlers.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
constexpr int kArg = VELTO_ERROR_INVALID_ARGUMENT;

TEST(Nerro5OfflineUnit, LaterMapsDifferOnlyInTheirVersionTexts) {
    OfflineClock::Fix(1926278430);
    TestMeasurement sim;
    OfflineMap three, four, five;
    BuildOfflineMap_NerroDevice3(sim, three);
    BuildOfflineMap_NerroDevice4(sim, four);
    BuildOfflineMap_NerroDevice5(sim, five);
    EXPECT_EQ(three.at("INI_4_VerMinor"), "20");
    EXPECT_EQ(four.at("INI_4_VerMinor"), "30");
    EXPECT_EQ(five.at("INI_4_VerMinor"), "40");
    EXPECT_EQ(five.at("INI_9_IDMapVer"), "5");
    for (OfflineMap* m : {&four, &five}) {
        m->at("INI_4_VerMinor") = three.at("INI_4_VerMinor");
        m->at("INI_9_IDMapVer") = three.at("INI_9_IDMapVer");
    }
    EXPECT_EQ(four, three);
    EXPECT_EQ(five, three);
    OfflineClock::UseWallClock();
}

TEST(Nerro5OfflineUnit, ResultStepAndColourDataTakeTheWideCodes) {
    const struct {
        const char* key;
        const char* value;
        int v3, v5;
    } rows[] = {
        {"JOB_3_DispCondIll10-0", "22", kArg, 0},
        {"JOB_3_DispCondIll10-0", "23", kArg, kArg},
        {"JOB_3_DispCondIll20-0", "23", kArg, 0},
        {"JOB_3_DispCondIll20-0", "24", kArg, kArg},
        {"JOB_3_Custom10-0", "-42", 0, 0},
        {"JOB_3_Custom10-0", "-43", kArg, kArg},
    };
    for (const auto& r : rows) {
        OfflineMap map{{r.key, r.value}};
        Nerro_3_JOBG_3 v3;
        Nerro_5_JOBG_3 v5;
        EXPECT_EQ(CodeOf([&] { Offline_JOBG_3_Nerro3(map, v3); }), r.v3) << r.key << " " << r.value;
        EXPECT_EQ(CodeOf([&] { Offline_JOBG_3_Nerro5(map, v5); }), r.v5) << r.key << " " << r.value;
    }

    OfflineMap map{{"STV_4_DispCondIll112-1", "22"}, {"STV_4_DispCondIll212-1", "23"}, {"STV_4_Gloss12-1", "400"}};
    Nerro_5_STVG_4 colours;
    colours.TargetNo->value = 12;
    colours.DataType->value = 1;
    Offline_STVG_4_Nerro5(map, colours);
    EXPECT_EQ(colours.DispCondIll1->value, 22);
    EXPECT_EQ(colours.DispCondIll2->value, 23);
    EXPECT_FLOAT_EQ(colours.Gloss->value, 400.0f);
    map["STV_4_Gloss12-1"] = "400.1";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Nerro5(map, colours); }), kArg);
}

}  // namespace
