/*
 * Tests the simulator's state, measurement conditions and calibrations. Calls change two things
 * side by side, the fields of the TestMeasurement object and text entries in a string map, and the
 * tests check both, including which entries are created or left alone. The product name in the map
 * selects the rules and the area entry selects the keys, so tests set these before the call they
 * check. The fixture pins the clock, the time zone and the random seed, which are global to the
 * process, so that stamped dates can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineReferenceData.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

// 2031-01-15 21:20:30 UTC; the local zone is fixed at UTC+3, so local time
// is 2031-01-16 00:20:30: day and hour tell UTC and local stamps apart.
constexpr std::time_t kFixedTime = 1926278430;

using velto::test::CodeOf;

// The framework builds a new fixture object for each test, so the map and the simulator start
// fresh. The time zone and the clock outlive the object, which is why TearDown has to put them
// back.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // The text is copied before the setenv call below, which may invalidate the pointer that
        // getenv returned.
        if (tz) savedTz_ = tz;
        // POSIX counts zone offsets westward, so XST-3 means three hours ahead of UTC. The tzset
        // call makes the C library take up the changed variable.
        setenv("TZ", "XST-3", 1);
        tzset();
        OfflineClock::Fix(kFixedTime);
        OfflineRandomEngine().Seed(12345);
    }
    void TearDown() override {
        OfflineClock::UseWallClock();
        // A variable that was not set differs from an empty one, so the flag decides between
        // restoring the text and removing the variable.
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }

    // The first steps of a default-map builder: initialise, then name the product.
    void Build(const char* product, bool gloss, bool user, bool specular, bool multi, int mode) {
        // Initialize has to come first, because it sets the mode and would overwrite a value
        // assigned earlier. Writing the field directly also leaves out the change to the SMC entry
        // that ApplyMeasurementMode can make.
        sim.Initialize(map, gloss, user, specular, multi);
        map["INI_0_ProductName"] = product;
        sim.MeasurementMode = mode;
    }
    void BuildHalvo() { Build("Halvo", true, true, false, false, 0); }

    // The lookup uses find because operator[] would create a missing key and spoil the checks for
    // absence and map size. The returned reference points into the map, so it must not be kept
    // across a clear.
    const std::string& At(const std::string& key) {
        static const std::string absent = "<absent>";
        auto it = map.find(key);
        return it == map.end() ? absent : it->second;
    }

    OfflineMap map;
    TestMeasurement sim;

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

// ------------------------------------------------------------ state

TEST(TestMeasurementObject, ConstructionValues) {
    TestMeasurement sim;
    EXPECT_FALSE(sim.HasGloss || sim.HasUserCalibration || sim.HasSpecularComponent || sim.HasMultiAngle);
    EXPECT_FALSE(sim.MeasurementReady);
    EXPECT_EQ(sim.MeasurementMode, -1);
    EXPECT_EQ(sim.Geometry, -1);
    EXPECT_EQ(sim.AngleMask, 0xFFFFFFFFu);
    EXPECT_EQ(sim.OutputMode, 0u);
    EXPECT_FALSE(sim.RandomVariation);
    EXPECT_EQ(sim.MeasurementCounter, 0);
    EXPECT_EQ(sim.FluorescenceVariant, 0);
    EXPECT_EQ(sim.RaiseWarningBits | sim.ClearWarningBits, 0u);
}

TEST_F(SimulatorTest, InitializeOnEmptyMap) {
    // These two fields are set beforehand to show that Initialize keeps them while it replaces the
    // mode, geometry and angle mask.
    sim.OutputMode = 1;
    sim.RandomVariation = true;
    sim.Initialize(map, true, false, true, false);
    EXPECT_TRUE(sim.HasGloss);
    EXPECT_FALSE(sim.HasUserCalibration);
    EXPECT_TRUE(sim.HasSpecularComponent);
    EXPECT_EQ(sim.MeasurementMode, 1);
    EXPECT_EQ(sim.Geometry, 2);
    EXPECT_EQ(sim.AngleMask, 63u);
    EXPECT_FALSE(sim.MeasurementReady);
    EXPECT_EQ(sim.OutputMode, 1u);  // kept
    EXPECT_TRUE(sim.RandomVariation);
    EXPECT_EQ(At("CLS_6_UserCalEnable"), "0");
    EXPECT_EQ(At("COM_2_TriggerMode"), "0");
    EXPECT_EQ(At("INI_0_ProductName"), "");  // created by the model-code read
    // All five areas get status entries, with zero calibration marked as done and white, user and
    // gloss as not done. The date is stamped for the current area alone, hence the missing Year1_
    // entry below.
    for (int a = 0; a <= 4; ++a) {
        const std::string s = AreaSuffix(a);
        EXPECT_EQ(At("STS_6_MesCalStatus" + s), "1") << a;
        EXPECT_EQ(At("STS_7_MesCalStatus" + s), "0") << a;
        EXPECT_EQ(At("STS_8_MesCalStatus" + s), "0") << a;
        EXPECT_EQ(At("STS_9_MesCalStatus" + s), "0") << a;
    }
    // Local time (model code 0): 2031-01-16 00:20:30.
    EXPECT_EQ(At("STS_6_Year0_"), "31");
    EXPECT_EQ(At("STS_6_Month0_"), "1");
    EXPECT_EQ(At("STS_6_Date0_"), "16");
    EXPECT_EQ(At("STS_6_Hour0_"), "0");
    EXPECT_EQ(At("STS_6_Minute0_"), "20");
    EXPECT_EQ(At("STS_6_Second0_"), "30");
    EXPECT_EQ(At("STS_6_Year1_"), "<absent>");
    EXPECT_EQ(OfflineUvCalIndexTable.Size(), 96u);
}

TEST_F(SimulatorTest, ResetStampsOnlyTheCurrentArea) {
    map["INI_0_ProductName"] = "Halvo";
    // With area 3 current, the date keys end in 3_, while the zero status is still written for
    // areas 0 to 4.
    map["MCN_2_MeasCondArea"] = "3";
    sim.MeasurementCounter = 17;
    sim.FluorescenceVariant = 2;
    sim.MeasurementReady = true;
    sim.RaiseWarningBits = 4;
    sim.ResetSetting(map);
    EXPECT_EQ(sim.MeasurementMode, 0);
    EXPECT_EQ(sim.MeasurementCounter, 0);
    EXPECT_EQ(sim.FluorescenceVariant, 0);
    EXPECT_FALSE(sim.MeasurementReady);
    EXPECT_EQ(sim.RaiseWarningBits, 4u);  // kept
    EXPECT_EQ(At("STS_6_Year3_"), "31");
    EXPECT_EQ(At("STS_6_Year0_"), "<absent>");
    for (int a = 0; a <= 4; ++a) EXPECT_EQ(At("STS_6_MesCalStatus" + AreaSuffix(a)), "1");
}

// At the pinned moment UTC stands at 21:20 on the 15th and local time at 00:20 on the 16th, so day
// and hour both tell which of the two a product's stamp uses. The last column is the mode that a
// reset gives for that product, whatever mode the previous row left behind.
TEST_F(SimulatorTest, AreaDateUsesUtcForSomeModels) {
    struct Case { const char* product; const char* day; const char* hour; int mode; } cases[] = {
        {"Halvo", "16", "0", 0}, {"Nerro", "16", "0", 0}, {"Rilko", "15", "21", 0}, {"Quibra", "15", "21", 1},
        {"Pavor", "15", "21", 1}, {"Ulvex", "15", "21", 1}, {"Vardix", "15", "21", 1}, {"Sultor", "16", "0", 1},
    };
    for (const auto& c : cases) {
        map.clear();
        map["INI_0_ProductName"] = c.product;
        sim.ResetSetting(map);
        EXPECT_EQ(At("STS_6_Date0_"), c.day) << c.product;
        EXPECT_EQ(At("STS_6_Hour0_"), c.hour) << c.product;
        EXPECT_EQ(sim.MeasurementMode, c.mode) << c.product;
    }
}

// A key is built from prefix, field name, area and suffix: MTR_12_, Year, 0 and -0 give
// MTR_12_Year0-0. The year keeps two digits, months count from 1 and no number is padded with
// zeros. The size check shows that nothing else was written.
TEST_F(SimulatorTest, WriteOfflineDateKeys) {
    WriteOfflineDate(map, "MTR_12_", "0", "-0");
    const char* expected[][2] = {{"MTR_12_Year0-0", "31"}, {"MTR_12_Month0-0", "1"}, {"MTR_12_Date0-0", "16"},
                                 {"MTR_12_Hour0-0", "0"}, {"MTR_12_Minute0-0", "20"}, {"MTR_12_Second0-0", "30"}};
    for (const auto& e : expected) EXPECT_EQ(At(e[0]), e[1]) << e[0];
    EXPECT_EQ(map.size(), 6u);
}

// The same setting leads to different internal modes: 3 becomes 0 on Halvo but stays 3 on Nerro,
// and 1 becomes 3 on Lodrix but 0 on Wexo.
TEST_F(SimulatorTest, MeasurementModeSettings) {
    struct Case { const char* product; int setting; int internal; } cases[] = {
        {"Halvo", 3, 0}, {"Halvo", 2, 2}, {"Lodrix", 1, 3}, {"Lodrix", 0, 1}, {"Wexo", 1, 0},
        {"Wexo", 0, 1}, {"Nerro", 3, 3}, {"Sultor", 0, 0}, {"Rilko", 1, 1},
    };
    for (const auto& c : cases) {
        map["INI_0_ProductName"] = c.product;
        sim.SetMeasurementMode(map, static_cast<std::uint16_t>(c.setting));
        EXPECT_EQ(sim.MeasurementMode, c.internal) << c.product << " " << c.setting;
    }
}

// The entry is read as a number, so 01 is switched off like 1. A value of 2 stays, a missing entry
// is not created, and modes 0 and 1 leave the entry alone.
TEST_F(SimulatorTest, GlossOnlyModeSwitchesSmcOff) {
    struct Case { const char* smc; int mode; const char* after; } cases[] = {
        {"1", 2, "0"}, {"2", 2, "2"}, {nullptr, 2, "<absent>"}, {"1", 0, "1"}, {"1", 1, "1"}, {"01", 2, "0"},
    };
    for (const auto& c : cases) {
        map.clear();
        if (c.smc) map["MCN_20_SMC"] = c.smc;
        sim.ApplyMeasurementMode(map, c.mode);
        EXPECT_EQ(sim.MeasurementMode, c.mode);
        EXPECT_EQ(At("MCN_20_SMC"), c.after) << (c.smc ? c.smc : "absent") << " mode " << c.mode;
    }
}

TEST(OfflineHelpers, IntArrayToString2) {
    EXPECT_EQ(IntArrayToString2({3, -1, 12}), "3@-1@12");
    EXPECT_EQ(IntArrayToString2({0}), "0");
}

// ------------------------------------------------- measurement conditions

TEST_F(SimulatorTest, GeometryConflictWithUvSetting) {
    // A refusal needs all conditions together: geometry 2, a UV entry of exactly "3", a product
    // with this rule and a high enough version, where 3 and 5 qualify but 2 and unreadable text do
    // not. The UV entry is compared as text, so 03 and 3.0 pass although they are the same number.
    struct Case { const char* product; const char* version; const char* uv; int geometry; bool refused; } cases[] = {
        {"Nerro", "3", "3", 2, true},  {"Nerro", "3", "3", 0, false}, {"Nerro", "3", "3", 1, false},
        {"Nerro", "2", "3", 2, false}, {"Nerro", "3", "03", 2, false}, {"Nerro", "3", "3.0", 2, false},
        {"Rilko", "3", "3", 2, false}, {"Lodrix", "5", "3", 2, true}, {"Nerro", "x", "3", 2, false},
    };
    for (const auto& c : cases) {
        map.clear();
        map["INI_0_ProductName"] = c.product;
        map["INI_9_IDMapVer"] = c.version;
        map["MCN_19_MeasCondUV"] = c.uv;
        map["MCN_3_MeasCondGeometry"] = "7";
        // The marker 7 stands in both the map and the field, so a refused call that had changed
        // either one before throwing would be noticed.
        sim.Geometry = 7;
        // CodeOf gives the code of a thrown error and 0 when nothing is thrown, so both outcomes
        // can be compared as plain numbers.
        const int code = CodeOf([&] { sim.SetMeasCondGeometry(map, static_cast<std::uint16_t>(c.geometry)); });
        if (c.refused) {
            EXPECT_EQ(code, VELTO_ERROR_CONDITION_CONFLICT) << c.product << c.version << c.uv;
            EXPECT_EQ(At("MCN_3_MeasCondGeometry"), "7");
            EXPECT_EQ(sim.Geometry, 7);
        } else {
            EXPECT_EQ(code, 0) << c.product << c.version << c.uv;
            EXPECT_EQ(At("MCN_3_MeasCondGeometry"), std::to_string(c.geometry));
            EXPECT_EQ(sim.Geometry, c.geometry);
        }
    }
}

// With condition type 1, a value other than 0 is refused and nothing is stored. A missing or
// unreadable type does not block the call. The value is stored as unsigned 16-bit text, so -1
// becomes 65536 - 1 = 65535.
TEST_F(SimulatorTest, SampleTemperatureSwitch) {
    struct Case { const char* type; int value; bool refused; const char* stored; } cases[] = {
        {"1", 1, true, "<absent>"}, {"1", 0, false, "0"}, {"0", 1, false, "1"}, {nullptr, 1, false, "1"},
        {"abc", 1, false, "1"}, {"1", -1, true, "<absent>"}, {"0", -1, false, "65535"},
    };
    for (const auto& c : cases) {
        map.clear();
        if (c.type) map["MCN_1_MeasCondType"] = c.type;
        const int code = CodeOf([&] { SetOfflineMeasCondSampleTemperature(map, static_cast<std::int16_t>(c.value)); });
        EXPECT_EQ(code, c.refused ? VELTO_ERROR_CONDITION_CONFLICT : 0);
        EXPECT_EQ(At("MCN_26_MeasCondSampleTemperature"), c.stored);
    }
}

// Reading the area must not add an entry, unlike some other reads in these tests that leave an
// empty one behind. Leading digits count, so 3x gives 3, and text without any gives 0.
TEST_F(SimulatorTest, MeasurementAreaReadCreatesNothing) {
    EXPECT_EQ(GetOfflineMeasCondArea(map), 0);
    EXPECT_TRUE(map.empty());
    struct Case { const char* text; int area; } cases[] = {{"2", 2}, {"abc", 0}, {"", 0}, {"3x", 3}};
    for (const auto& c : cases) {
        map["MCN_2_MeasCondArea"] = c.text;
        EXPECT_EQ(GetOfflineMeasCondArea(map), c.area) << c.text;
    }
}

// The two arguments are stored as given, while the internal mode still depends on the product:
// setting 0 on Ulvex gives mode 1. Area, geometry and sample temperature go to 0, and the geometry
// field follows its map entry.
TEST_F(SimulatorTest, ResetMeasCond) {
    struct Case { const char* product; int mode, uv; const char* uvText; int internal; } cases[] = {
        {"Rilko", 1, 0, "0", 1}, {"Ulvex", 0, 999, "999", 1},
    };
    for (const auto& c : cases) {
        map.clear();
        map["INI_0_ProductName"] = c.product;
        map["MCN_2_MeasCondArea"] = "2";
        sim.ResetMeasCond(map, static_cast<std::uint16_t>(c.mode), static_cast<std::uint16_t>(c.uv));
        EXPECT_EQ(At("MCN_1_MeasCondType"), "1");
        EXPECT_EQ(At("MCN_2_MeasCondArea"), "0");
        EXPECT_EQ(At("MCN_3_MeasCondGeometry"), "0");
        EXPECT_EQ(At("MCN_4_MeasCondMode"), std::to_string(c.mode));
        EXPECT_EQ(At("MCN_19_MeasCondUV"), c.uvText);
        EXPECT_EQ(At("MCN_26_MeasCondSampleTemperature"), "0");
        EXPECT_EQ(sim.Geometry, 0);
        EXPECT_EQ(sim.MeasurementMode, c.internal) << c.product;
    }
}

// --------------------------------------------------------- calibration

enum Step { Zero, White, User, Gloss };

// Status 3 means that nothing is outstanding; 1 waits for white, 5 for user and 2 for gloss
// calibration. With user calibration enabled in mode 0 the path is 5, still 5 after white, 2 after
// user, 3 after gloss, and back to 2 after another user calibration, because that one cancels the
// gloss result. Modes -1 and 4 stay at 1 whatever is done.
TEST_F(SimulatorTest, CalibrationStatusMatrix) {
    struct Case {
        const char* name;
        const char* product;
        bool gloss, user;
        int mode;
        const char* userEnable;
        std::vector<std::pair<Step, int>> steps;  // calibration, then the status expected after it
        int initial;
    } cases[] = {
        {"halvo colour+gloss", "Halvo", true, true, 0, "0", {{White, 2}, {Gloss, 3}, {Zero, 1}, {White, 2}}, 1},
        {"halvo user cal", "Halvo", true, true, 0, "1", {{White, 5}, {User, 2}, {Gloss, 3}, {User, 2}}, 5},
        {"colour only", "Halvo", true, true, 1, "0", {{Gloss, 1}, {White, 3}, {Zero, 1}}, 1},
        {"colour only user", "Halvo", true, true, 1, "1", {{White, 5}, {User, 3}}, 5},
        {"gloss only", "Halvo", true, true, 2, "0", {{White, 2}, {Gloss, 3}, {White, 2}}, 2},
        {"gloss only user on", "Halvo", true, true, 2, "1", {{Gloss, 3}}, 2},
        {"mode 3 nerro", "Nerro", true, true, 3, "0", {{White, 2}, {Gloss, 3}}, 1},
        {"mode 3 lodrix", "Lodrix", false, true, 3, "0", {{White, 3}}, 1},
        {"mode 3 user on", "Nerro", true, true, 3, "1", {{User, 3}}, 5},
        {"mode -1", "Halvo", true, true, -1, "0", {{White, 1}, {Gloss, 1}}, 1},
        {"mode 4", "Halvo", true, true, 4, "0", {{White, 1}, {Gloss, 1}}, 1},
        {"enable not exactly 1", "Halvo", true, true, 1, "01", {{White, 3}}, 1},
    };
    for (const auto& c : cases) {
        map.clear();
        Build(c.product, c.gloss, c.user, false, false, c.mode);
        // This entry is written after Build because Initialize can set it too. The enable test is
        // on exact text, so 01 counts as off.
        map["CLS_6_UserCalEnable"] = c.userEnable;
        EXPECT_EQ(sim.GetCalibrationStatus(map), c.initial) << c.name;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // The flag is raised before each step so that finding it down afterwards proves that
            // the calibration discarded the old result.
            sim.MeasurementReady = true;
            switch (c.steps[i].first) {
                case Zero: EXPECT_EQ(sim.PerformZeroCalibration(map), 0); break;
                case White: EXPECT_EQ(sim.PerformWhiteCalibration(map), 0); break;
                case User: EXPECT_EQ(sim.PerformUserCalibration(map), 0); break;
                case Gloss: EXPECT_EQ(sim.PerformGlossCalibration(map), 0); break;
            }
            EXPECT_FALSE(sim.MeasurementReady) << c.name << " step " << i;
            EXPECT_EQ(sim.GetCalibrationStatus(map), c.steps[i].second) << c.name << " step " << i;
        }
    }
}

TEST_F(SimulatorTest, CalibrationStateIsPerArea) {
    BuildHalvo();
    map["MCN_2_MeasCondArea"] = "1";
    sim.PerformWhiteCalibration(map);
    sim.PerformGlossCalibration(map);
    EXPECT_EQ(sim.GetCalibrationStatus(map), 3);
    map["MCN_2_MeasCondArea"] = "0";
    EXPECT_EQ(sim.GetCalibrationStatus(map), 1);
    // Initialize writes status entries for areas 0 to 4, so area 5 shows how missing entries
    // behave: they count as not done.
    map["MCN_2_MeasCondArea"] = "5";  // no status keys at all
    sim.MeasurementMode = 1;
    EXPECT_EQ(sim.GetCalibrationStatus(map), 1);
    OfflineDate d;
    EXPECT_EQ(GetOfflineWhiteCalibrationDate(map, d), kOfflineCalibrationNotDone);
    EXPECT_EQ(At("STS_7_MesCalStatus5_"), "");  // left behind empty by the read
}

TEST_F(SimulatorTest, CalibrationSideEffects) {
    // The checks after each calibration have to come before the next one, since later steps
    // overwrite earlier values: zero calibration sets the white temperature entry to -200, and
    // white calibration then replaces it with 17.100000.
    BuildHalvo();
    sim.PerformZeroCalibration(map);
    const char* zero[][2] = {
        {"STS_14_EnvTemperatureForUser0", "16.100000"}, {"STS_14_EnvHumidityForUser0", "12.000000"},
        {"STS_15_EnvTemperatureForUser0", "-200"}, {"STS_16_EnvHumidityForUser", "-200"},
        {"MSC_12_SampleTemp0", "-200"}, {"MSC_12_EnvHumidityForUser0", "-200"}, {"MTR_12_Year0-0", "31"},
        {"STS_7_MesCalStatus0_", "0"}, {"STS_8_MesCalStatus0_", "0"}, {"STS_9_MesCalStatus0_", "0"},
    };
    for (const auto& e : zero) EXPECT_EQ(At(e[0]), e[1]) << e[0];
    sim.PerformWhiteCalibration(map);
    EXPECT_EQ(At("STS_15_EnvTemperatureForUser0"), "17.100000");
    EXPECT_EQ(At("STS_15_EnvHumidityForUser0"), "13.000000");
    // The digit after the field name is the calibration step here, 0 for zero and 1 for white
    // calibration.
    EXPECT_EQ(At("MTR_12_Second1-0"), "30");
    EXPECT_EQ(At("STS_7_Year0_"), "31");
    sim.PerformUserCalibration(map);
    EXPECT_EQ(At("STS_16_EnvTemperatureForUser"), "18.100000");
    EXPECT_EQ(At("STS_16_EnvHumidityForUser"), "14.000000");
    EXPECT_EQ(At("STS_8_Hour0_"), "0");
}

// On a product with gloss, white calibration cancels the gloss status in modes 0 and 2 but keeps
// it in modes 1 and 3, while user calibration cancels it even in mode 1. Without gloss the entry
// is left alone.
TEST_F(SimulatorTest, GlossStatusAfterWhiteAndUserCalibration) {
    struct Case { const char* product; bool gloss; int mode; Step step; const char* glossAfter; } cases[] = {
        {"Nerro", true, 1, User, "0"}, {"Nerro", true, 1, White, "1"}, {"Nerro", true, 0, White, "0"},
        {"Nerro", true, 2, White, "0"}, {"Nerro", true, 3, White, "1"}, {"Lodrix", false, 0, White, "1"},
        {"Lodrix", false, 1, User, "1"},
    };
    for (const auto& c : cases) {
        map.clear();
        Build(c.product, c.gloss, true, true, false, c.mode);
        // The status is set to done after Build, because Initialize resets it to 0 and the rows
        // that expect it to survive would fail.
        SetOfflineValue(map, "STS_9_MesCalStatus0_", "1");
        if (c.step == User) sim.PerformUserCalibration(map); else sim.PerformWhiteCalibration(map);
        EXPECT_EQ(At("STS_9_MesCalStatus0_"), c.glossAfter) << c.product << " mode " << c.mode;
    }
}

TEST_F(SimulatorTest, CalibrationsTheModelLacksDoNothing) {
    struct Case { const char* product; bool gloss, user; Step step; } cases[] = {
        {"Dorvo", false, false, User}, {"Wexo", false, false, User}, {"Lodrix", false, true, Gloss},
    };
    for (const auto& c : cases) {
        map.clear();
        Build(c.product, c.gloss, c.user, false, false, 1);
        sim.MeasurementReady = true;
        // Comparing the whole map also catches an empty entry created by a mere read. The copy is
        // taken after Build, so it holds just what the skipped calibration must leave untouched.
        const OfflineMap before = map;
        EXPECT_EQ(c.step == User ? sim.PerformUserCalibration(map) : sim.PerformGlossCalibration(map), 0);
        EXPECT_EQ(map, before) << c.product;
        EXPECT_TRUE(sim.MeasurementReady) << c.product;
    }
}

TEST_F(SimulatorTest, UserCalibrationIdCheck) {
    // An id is refused when it is present but has no byte other than zero, so both the empty one
    // and three zero bytes fail, while a missing id passes. The strings with zero bytes are built
    // with an explicit length, because a plain literal would end at its first zero.
    struct Case { const char* name; std::string id; bool present; bool refused; } cases[] = {
        {"absent", "", false, false}, {"one character", "A", true, false}, {"empty", "", true, true},
        {"three zero bytes", std::string(3, '\0'), true, true}, {"zero then char", std::string("\0B", 2), true, false},
    };
    for (const auto& c : cases) {
        map.clear();
        BuildHalvo();
        if (c.present) map["UDT_2_UserCalId"] = c.id;
        sim.MeasurementReady = true;
        const OfflineMap before = map;
        const int code = CodeOf([&] { sim.PerformUserCalibration(map); });
        if (c.refused) {
            EXPECT_EQ(code, VELTO_ERROR_USER_CALIBRATION_NOT_SET) << c.name;
            // The id has to be checked before anything is written, so a refused calibration leaves
            // the map and the earlier result as they were.
            EXPECT_EQ(map, before) << c.name;
            EXPECT_TRUE(sim.MeasurementReady) << c.name;
        } else {
            EXPECT_EQ(code, 0) << c.name;
            EXPECT_EQ(At("STS_8_MesCalStatus0_"), "1") << c.name;
        }
    }
}

TEST_F(SimulatorTest, CalibrationDateReads) {
    using Reader = std::int32_t (*)(OfflineMap&, OfflineDate&);
    // The four readers follow the same rules and differ in their key prefix, so a single body
    // tests them through function pointers.
    struct Case { const char* name; Reader read; const char* status; const char* prefix; } readers[] = {
        {"zero", GetOfflineZeroCalibrationDate, "STS_6_MesCalStatus0_", "STS_6_"},
        {"white", GetOfflineWhiteCalibrationDate, "STS_7_MesCalStatus0_", "STS_7_"},
        {"user", GetOfflineUserCalibrationDate, "STS_8_MesCalStatus0_", "STS_8_"},
        {"gloss", GetOfflineGlossCalibrationDate, "STS_9_MesCalStatus0_", "STS_9_"},
    };
    for (const auto& r : readers) {
        map.clear();
        map[r.status] = "1";
        map[std::string(r.prefix) + "Year0_"] = "24";
        map[std::string(r.prefix) + "Minute0_"] = "300";
        map[std::string(r.prefix) + "Second0_"] = " -1x";
        OfflineDate d{-5, -5, -5, -5, -5, -5};
        EXPECT_EQ(r.read(map, d), 0) << r.name;
        EXPECT_EQ(d.year, 24);
        EXPECT_EQ(d.month, -5);  // absent key: left as the caller set it
        // Numbers are cut to their low 8 bits: 300 - 256 = 44, and in the next line -1 becomes
        // 255. The parser skips the leading space and stops at the x.
        EXPECT_EQ(d.minute, 44);  // low 8 bits of 300
        EXPECT_EQ(d.second, 255);

        map[r.status] = "01";  // counts as done for the status, not for the date read
        OfflineDate untouched{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(r.read(map, untouched), kOfflineCalibrationNotDone) << r.name;
        EXPECT_EQ(untouched.year, 1);

        map[r.status] = "1";
        map[std::string(r.prefix) + "Hour0_"] = "noon";
        OfflineDate partial{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(CodeOf([&] { r.read(map, partial); }), VELTO_ERROR_INVALID_ARGUMENT) << r.name;
        // The map holds 24 as the year, yet the record keeps 1, so the entries have to be parsed
        // in full before the record is written.
        EXPECT_EQ(partial.year, 1) << r.name << ": record changed by a refused read";
    }
}

TEST_F(SimulatorTest, StatusResetsUseTheCurrentArea) {
    map["MCN_2_MeasCondArea"] = "2";
    ResetOfflineWhiteCalStatus(map);
    ResetOfflineUserCalStatus(map);
    ResetOfflineGlossCalStatus(map);
    EXPECT_EQ(At("STS_7_MesCalStatus2_"), "0");
    EXPECT_EQ(At("STS_8_MesCalStatus2_"), "0");
    EXPECT_EQ(At("STS_9_MesCalStatus2_"), "0");
    // The four entries are the area and the three statuses, so the resets add no dates and touch
    // no other area.
    EXPECT_EQ(map.size(), 4u);
    // ReadOfflineCalStatus raises a flag when its status is done and otherwise leaves it alone, so
    // a caller has to start with false. The user flag starts as true here to show this, although
    // its stored status is 0.
    bool white = false, user = true, gloss = false;
    map["STS_7_MesCalStatus2_"] = "01";
    ReadOfflineCalStatus(map, white, user, gloss);
    EXPECT_TRUE(white);
    EXPECT_TRUE(user);  // never set false
    EXPECT_FALSE(gloss);
}

}  // namespace
