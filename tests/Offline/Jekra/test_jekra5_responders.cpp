// The result-step responder of the Jekra protocol-5 class against the
// protocol-3 one over the same "JOB_3_" keys: the bounds each takes from
// its class (illuminants 0..22 / 0..23 against 0..13 / 0..14, item codes
// -39..29, geometry 0..2), and the fields a refused value leaves filled.
#include <gtest/gtest.h>

#include <string>

#include "Offline/OfflineStoredRecords.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Job 1, step 2: the keys end in "1-2".
template <class Command> Command Request() {
    Command c;
    c.JobNum->value = 1;
    c.StepNum->value = 2;
    return c;
}

TEST(Jekra5ResultStepResponder, BoundsComeFromTheClass) {
    const struct {
        const char* key;
        const char* value;
        bool version5, version3;
    } cases[] = {
        {"JOB_3_Custom41-2", "-39", true, true},        {"JOB_3_Custom41-2", "29", true, true},
        {"JOB_3_Custom41-2", "-40", false, false},      {"JOB_3_Custom41-2", "30", false, false},
        {"JOB_3_MeasCondGeometry1-2", "2", true, true}, {"JOB_3_MeasCondGeometry1-2", "3", false, false},
        {"JOB_3_DispCondIll11-2", "13", true, true},    {"JOB_3_DispCondIll11-2", "14", true, false},
        {"JOB_3_DispCondIll11-2", "22", true, false},   {"JOB_3_DispCondIll11-2", "23", false, false},
        {"JOB_3_DispCondIll21-2", "14", true, true},    {"JOB_3_DispCondIll21-2", "15", true, false},
        {"JOB_3_DispCondIll21-2", "23", true, false},   {"JOB_3_DispCondIll21-2", "24", false, false},
        {"JOB_3_DispCondObs11-2", "2", false, false},
    };
    TestMeasurement sim;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        OfflineMap map;
        map[c.key] = c.value;
        auto v5 = Request<Jekra_5_JOBG_3>();
        auto v3 = Request<Jekra_3_JOBG_3>();
        EXPECT_EQ(CodeOf([&] { Offline_JOBG_3_Jekra5(map, v5); }), c.version5 ? 0 : -9992);
        EXPECT_EQ(CodeOf([&] { Offline_JOBG_3_Jekra3(sim, map, v3); }), c.version3 ? 0 : -9992);
    }
}

TEST(Jekra5ResultStepResponder, ARefusedIlluminantLeavesTheFieldsBeforeItFilled) {
    OfflineMap map;
    map["JOB_3_MeasCondGeometry1-2"] = "2";
    map["JOB_3_DispCondObs11-2"] = "1";
    map["JOB_3_DispCondObs21-2"] = "1";
    map["JOB_3_DispCondIll11-2"] = "22";
    map["JOB_3_DispCondIll21-2"] = "24";
    map["JOB_3_Custom11-2"] = "-39";
    auto c = Request<Jekra_5_JOBG_3>();
    EXPECT_EQ(CodeOf([&] { Offline_JOBG_3_Jekra5(map, c); }), -9992);
    const int geometry = c.MeasCondGeometry->value, obs1 = c.DispCondObs1->value, obs2 = c.DispCondObs2->value,
              ill1 = c.DispCondIll1->value, custom1 = c.Custom1->value;
    EXPECT_EQ(geometry, 2);
    EXPECT_EQ(obs1, 1);
    EXPECT_EQ(obs2, 1);
    EXPECT_EQ(ill1, 22);
    EXPECT_EQ(custom1, 0) << "nothing after the refused field";

    map["JOB_3_DispCondIll21-2"] = "23";
    auto ok = Request<Jekra_5_JOBG_3>();
    Offline_JOBG_3_Jekra5(map, ok);
    const int ill2 = ok.DispCondIll2->value, item = ok.Custom1->value;
    EXPECT_EQ(ill2, 23);
    EXPECT_EQ(item, -39);
}

}  // namespace
