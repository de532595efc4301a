// Through the exported functions on simulated instruments: how
// the simulator reads texts an application stores in the offline map and
// how a few setters check their values.
//   - 8-bit fields take both spellings of their byte (-128..255), then the
//     field's own range; texts beyond that are refused (25);
//   - Brask and Tavik key-counter writes send the counters without a
//     metric id as 0, Halvo keeps every other counter as read;
//   - a negative stored lamp count fails the colour lamp check (25) and
//     leaves the conditions as any other failure does;
//   - finder and pointer centres are checked whole before they are
//     narrowed;
//   - an unreadable stored mode is "not that mode": the setter goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace stored_texts_offline {

constexpr int kRefused = VELTO_RET_BAD_PARAM;  // -9992 at the interface: 25

// A fixture that connects the simulated model it is given (Halvo_1 first).
class StoredTexts : public HalvoApiTest {
protected:
    // The measurement-condition and instrument settings ("MCN_", "DEV_"),
    // but the key named.
    std::map<std::string, std::string> Settings(const std::string& except) {
        auto out = WithPrefix("MCN_");
        for (const auto& entry : WithPrefix("DEV_")) out.insert(entry);
        out.erase(except);
        return out;
    }
    // Every entry whose key begins with prefix.
    std::map<std::string, std::string> WithPrefix(const std::string& prefix) {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : Map())
            if (key.rfind(prefix, 0) == 0) out[key] = value;
        return out;
    }
};

// ------------------------------------------------ 8-bit fields, both spellings

// A Dorvo 2 sample's header: its gloss-calibration table must be the byte
// 0xFF, "-1" or "255".
TEST_F(StoredTexts, DorvoSampleHeaderTakesEitherSpellingOfItsByte) {
    Become("Dorvo_2");
    VeltoSamplePropertyAll r{};
    const int date[6] = {2031, 12, 31, 23, 59, 58};
    std::memcpy(r.date, date, sizeof date);
    r.meas_mode = 1;
    r.relation_target = 12;
    r.traceability_attr = 1;
    r.traceability_cal = 1;
    r.traceability_cal_table = 1;
    r.step_num = 19;
    std::memset(r.name, 'n', 30);
    for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<std::uint8_t>(200 + i);
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    const std::vector<double> spectrum(39, 33.0);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7), VELTO_RET_OK);
    ASSERT_EQ(MapValue("VAL_15_TraceabilityGcalTable7"), "-1");

    const struct {
        const char* stored;
        int ret;
    } cases[] = {
        {"-1", VELTO_RET_OK}, {"255", VELTO_RET_OK}, {" 255", VELTO_RET_OK}, {"0", kRefused},
        {"1", kRefused},      {"254", kRefused},     {"-2", kRefused},      {"256", kRefused},
        {"-129", kRefused},   {"300", kRefused},     {"497", kRefused},     {"-255", kRefused},
        {"abc", kRefused},    {"255x", kRefused},    {"", kRefused},
    };
    for (const auto& c : cases) {
        SetMapValue("VAL_15_TraceabilityGcalTable7", c.stored);
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 7), c.ret) << '"' << c.stored << '"';
    }
}

// The camera models' finder-centre responders read a signed byte and then
// test its limit: Pavor -15..15, Rilko -50..50.
TEST_F(StoredTexts, FinderCentreResponsesTakeEitherSpellingOfTheirByte) {
    const struct {
        const char* model;
        const char* stored;
        int ret;
        int x;  // read back when accepted
    } cases[] = {
        {"Pavor_1", "241", VELTO_RET_OK, -15}, {"Pavor_1", "-15", VELTO_RET_OK, -15},
        {"Pavor_1", "15", VELTO_RET_OK, 15},   {"Pavor_1", "255", VELTO_RET_OK, -1},
        {"Pavor_1", "-1", VELTO_RET_OK, -1},   {"Pavor_1", "0", VELTO_RET_OK, 0},
        {"Pavor_1", "240", kRefused, 0},       {"Pavor_1", "16", kRefused, 0},
        {"Pavor_1", "128", kRefused, 0},       {"Pavor_1", "-128", kRefused, 0},
        {"Pavor_1", "256", kRefused, 0},       {"Pavor_1", "497", kRefused, 0},
        {"Pavor_1", "-129", kRefused, 0},      {"Pavor_1", "abc", kRefused, 0},
        {"Rilko_1", "206", VELTO_RET_OK, -50}, {"Rilko_1", "50", VELTO_RET_OK, 50},
        {"Rilko_1", "-50", VELTO_RET_OK, -50}, {"Rilko_1", "205", kRefused, 0},
        {"Rilko_1", "51", kRefused, 0},        {"Rilko_1", "306", kRefused, 0},
        {"Rilko_1", "300", kRefused, 0},       {"Ulvex_1", "206", VELTO_RET_OK, -50},
        {"Vardix_1", "255", VELTO_RET_OK, -1}, {"Quibra_1", "300", kRefused, 0},
    };
    std::string current;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " \"" + c.stored + "\"");
        if (current != c.model) {
            ASSERT_NO_FATAL_FAILURE(Become(c.model));
            current = c.model;
        }
        SetMapValue("CAI_5_CameraPosX", c.stored);
        SetMapValue("CAI_5_CameraPosY", "7");
        int32_t x = 99, y = 99;
        EXPECT_EQ(VeltoSDK_GetFinderCenterPosition(no, &x, &y), c.ret);
        if (c.ret == VELTO_RET_OK) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, 7);
        }
    }
}

// Nerro's function-enable switch (a signed 8-bit field, 0..1) is read by
// the same rule: a text beyond the byte's spellings is refused, not cut to
// its low eight bits.
TEST_F(StoredTexts, FunctionEnableTakesTheByteThenItsRange) {
    Become("Nerro_1");
    const struct {
        const char* stored;
        int ret;
        int enable;
    } cases[] = {
        {"1", VELTO_RET_OK, 1}, {"0", VELTO_RET_OK, 0}, {"-1", kRefused, 0}, {"255", kRefused, 0},
        {"256", kRefused, 0},   {"257", kRefused, 0},   {"2", kRefused, 0},  {"abc", kRefused, 0},
    };
    for (const auto& c : cases) {
        SetMapValue("DEV_13_FuncEnable5", c.stored);
        int enable = -7;
        EXPECT_EQ(VeltoSDK_GetFunctionEnable(no, 5, &enable), c.ret) << '"' << c.stored << '"';
        if (c.ret == VELTO_RET_OK) {
            EXPECT_EQ(enable, c.enable) << '"' << c.stored << '"';
        }
    }
}

// ------------------------------------------------------------ key counters

// The key counters (MTR_8) of every family, field by field, with the
// metric id of those that have one (0: none).
struct KeyCounter {
    const char* name;
    int id;
};
constexpr KeyCounter kKeyCounters[] = {
    {"KeyTimesForPower", 401}, {"KeyTimesForMeas", 402},      {"KeyTimesForMenu", 403},
    {"KeyTimesForEsc", 404},   {"KeyTimesForSave", 0},        {"KeyTimesForInfo", 0},
    {"KeyTimesForColor", 0},   {"KeyTimesForBackLight", 0},   {"KeyTimesForUp", 405},
    {"KeyTimesForDown", 406},  {"KeyTimesForLeft", 407},      {"KeyTimesForRight", 408},
    {"KeyTimesForEnter", 409}, {"KeyTimesForMeasSurface", 0}, {"KeyTimesForST", 410},
};

// Brask and Tavik send the counters that have a metric id as read and the
// five without one as 0; Halvo sends every other counter
// as read.
TEST_F(StoredTexts, KeyCounterWritesPerFamily) {
    const struct {
        const char* model;
        int id;
        const char* written;  // the addressed counter
        bool zeroesUnnumbered;
    } cases[] = {
        {"Brask_1", 405, "KeyTimesForUp", true},
        {"Tavik_1", 405, "KeyTimesForUp", true},
        {"Brask_1", 412, "KeyTimesForCamera", true},
        {"Halvo_1", 403, "KeyTimesForMenu", false},
        {"Halvo_1", 405, "KeyTimesForUp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.id));
        ASSERT_NO_FATAL_FAILURE(Become(c.model));
        const bool brask = std::string(c.model) == "Brask_1";
        int n = 20;
        for (const KeyCounter& k : kKeyCounters) SetMapValue(std::string("MTR_8_") + k.name, std::to_string(n++));
        if (brask) SetMapValue("MTR_8_KeyTimesForCamera", "90");
        ASSERT_EQ(VeltoSDK_SetMetrics(no, c.id, 7), VELTO_RET_OK);
        EXPECT_EQ(MapValue(std::string("MTR_8_") + c.written), "7");
        n = 20;
        for (const KeyCounter& k : kKeyCounters) {
            const std::string stored = std::to_string(n++);
            if (k.name == std::string(c.written)) continue;
            const std::string expected = (k.id == 0 && c.zeroesUnnumbered) ? "0" : stored;
            EXPECT_EQ(MapValue(std::string("MTR_8_") + k.name), expected) << k.name;
        }
        if (brask && c.id != 412) {
            EXPECT_EQ(MapValue("MTR_8_KeyTimesForCamera"), "90");
        }
        int value = -1;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, c.id, &value), VELTO_RET_OK);
        EXPECT_EQ(value, 7);
    }
}

// ---------------------------------------------------- negative lamp counts

// The colour lamp check of every family whose check goes through the
// simulated counts: a negative "MeasCountVal" fails with 25, the outputs
// untouched, and leaves the measurement conditions as the zero-count
// failure (115) and a successful check leave them; "8000" gives the
// ratios it always gave.
TEST_F(StoredTexts, NegativeLampCountFailsTheColourCheck) {
    const struct {
        const char* model;
        float r1, r2, r3;  // with "8000"
    } cases[] = {
        {"Halvo_1", 0.8f, 0, 0}, {"Jekra_1", 0, 0.8f, 0},  {"Wexo_1", 0.8f, 0.8f, 0},
        {"Brask_1", 0.8f, 0, 0}, {"Tavik_1", 0.8f, 0, 0},  {"Ulvex_1", 0.8f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_NO_FATAL_FAILURE(Become(c.model));
        if (std::string(c.model) == "Ulvex_1") {
            // Conditions the check changes for its flashes and puts back.
            ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_SetUvFilter(no, 400), VELTO_RET_OK);
        }
        SetMapValue("MeasCountVal", "8000");
        float r1 = -1, r2 = -1, r3 = -1;
        ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
        EXPECT_FLOAT_EQ(r1, c.r1);
        EXPECT_FLOAT_EQ(r2, c.r2);
        EXPECT_FLOAT_EQ(r3, c.r3);
        const auto conditions = WithPrefix("MCN_");
        SetMapValue("MeasCountVal", "0");
        EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_LAMP_INTENSITY_ERROR);
        EXPECT_EQ(WithPrefix("MCN_"), conditions) << "after the zero-count failure";
        for (const char* negative : {"-5", "-1", "-2147483648"}) {
            SetMapValue("MeasCountVal", negative);
            r1 = r2 = r3 = -1;
            EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), kRefused) << negative;
            EXPECT_EQ(r1, -1) << negative;
            EXPECT_EQ(r2, -1) << negative;
            EXPECT_EQ(r3, -1) << negative;
            EXPECT_EQ(WithPrefix("MCN_"), conditions) << negative << ": the conditions as after any failure";
        }
        if (std::string(c.model) == "Ulvex_1") {
            int32_t specular = -1, uv = -1;
            ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &specular), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_GetUvFilter(no, &uv), VELTO_RET_OK);
            EXPECT_EQ(specular, 1);
            EXPECT_EQ(uv, 400);
        }
    }
}

// The same filler serves the gloss checks and Nerro's colour check (which
// needs its calibrations first): a negative stored count is refused there
// too, where it used to count as 0 (115).
TEST_F(StoredTexts, NegativeLampCountFailsTheOtherLampChecks) {
    for (const char* model : {"Halvo_1", "Nerro_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool nerro = std::string(model) == "Nerro_1";
        if (nerro) {
            ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
        }
        SetMapValue("MeasCountVal", "8000");
        float gloss = -1;
        ASSERT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), VELTO_RET_OK);
        EXPECT_FLOAT_EQ(gloss, 0.8f);
        float r1 = -1, r2 = -1, r3 = -1;
        ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
        EXPECT_FLOAT_EQ(r1, 0.8f);
        EXPECT_FLOAT_EQ(r2, nerro ? 0.8f : 0.0f);
        const auto conditions = WithPrefix("MCN_");
        SetMapValue("MeasCountVal", "-5");
        gloss = -1;
        EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), kRefused);
        EXPECT_EQ(gloss, -1);
        r1 = -1;
        EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), kRefused);
        EXPECT_EQ(r1, -1);
        EXPECT_EQ(WithPrefix("MCN_"), conditions);
    }
}

// --------------------------------------------------- positions, whole values

// Rilko's finder centre (-50..50) and every model that inherits it, checked
// on the whole value: 306 is not its low byte 50.
TEST_F(StoredTexts, FinderCentreIsCheckedWhole) {
    for (const char* model : {"Rilko_1", "Sultor_1", "Quibra_1", "Ulvex_1", "Vardix_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetFinderCenterPosition(no, 50, -50), VELTO_RET_OK);
        EXPECT_EQ(MapValue("CAI_5_CameraPosX"), "50");
        EXPECT_EQ(MapValue("CAI_5_CameraPosY"), "-50");
        const std::string before = Snapshot();
        const std::pair<int, int> refused[] = {{306, 0}, {-306, 0}, {0, 306}, {0, -206}, {51, 0}, {0, -51}, {256, 256}};
        for (const auto& [x, y] : refused) {
            EXPECT_EQ(VeltoSDK_SetFinderCenterPosition(no, x, y), kRefused) << x << "," << y;
            EXPECT_TRUE(Snapshot() == before) << x << "," << y << ": nothing stored";
        }
        int32_t x = 0, y = 0;
        ASSERT_EQ(VeltoSDK_GetFinderCenterPosition(no, &x, &y), VELTO_RET_OK);
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, -50);
    }
}

// Vardix's pointer centre: each coordinate 0..479 as a whole value (Part
// 38.106), not its low 16 bits.
TEST_F(StoredTexts, PointerCentreIsCheckedWhole) {
    Become("Vardix_1");
    ASSERT_EQ(VeltoSDK_SetPointerCenterPosition(no, 10, 479), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_22_PointerMarkPosition"), "10@479");
    const std::pair<int, int> refused[] = {{65546, 10}, {10, 65546}, {-65536, 0}, {0, 65536}, {480, 10}, {10, -1}};
    for (const auto& [x, y] : refused) {
        EXPECT_EQ(VeltoSDK_SetPointerCenterPosition(no, x, y), kRefused) << x << "," << y;
        EXPECT_EQ(MapValue("DEV_22_PointerMarkPosition"), "10@479") << x << "," << y << ": position unchanged";
    }
    int32_t x = 0, y = 0;
    ASSERT_EQ(VeltoSDK_GetPointerCenterPosition(no, &x, &y), VELTO_RET_OK);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 479);
}

// ------------------------------------------------------ unreadable modes

// A stored mode the simulator cannot read is not the mode a setter tests
// for: the call answers as it does with another mode stored ("0"), as
// Halvo 3 and the Lodrix 1/2 recorder always did.
TEST_F(StoredTexts, UnreadableStoredModesAreNotThatMode) {
    const VeltoSmcCond smcOn{1, 0.5, 5};
    const struct {
        const char* model;
        const char* key;
        const char* what;
        std::function<int()> call;
    } cases[] = {
        {"Nerro_1", "DEV_19_InstrumentMode", "SMC on", [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }},
        {"Nerro_1", "MCN_4_MeasCondMode", "SMC on", [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }},
        {"Nerro_1", "MCN_4_MeasCondMode", "instrument mode 1", [&] { return VeltoSDK_SetInstrumentMode(no, 1); }},
        {"Nerro_1", "MCN_20_SMC", "instrument mode 1", [&] { return VeltoSDK_SetInstrumentMode(no, 1); }},
        {"Nerro_1", "DEV_19_InstrumentMode", "mode 3", [&] { return VeltoSDK_SetMeasurementMode(no, 3); }},
        {"Nerro_1", "MCN_19_MeasCondUV", "mode 3", [&] { return VeltoSDK_SetMeasurementMode(no, 3); }},
        {"Nerro_1", "MCN_20_SMC", "mode 2", [&] { return VeltoSDK_SetMeasurementMode(no, 2); }},
        {"Lodrix_3", "DEV_19_InstrumentMode", "SMC on", [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }},
        {"Lodrix_3", "MCN_4_MeasCondMode", "SMC on", [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }},
        {"Lodrix_1", "DEV_19_InstrumentMode", "SMC on", [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }},
        {"Lodrix_1", "DEV_19_InstrumentMode", "mode 1", [&] { return VeltoSDK_SetMeasurementMode(no, 1); }},
        {"Halvo_3", "DEV_19_InstrumentMode", "SMC on", [&] { return VeltoSDK_SetCondSMC(no, &smcOn); }},
        {"Halvo_3", "MCN_20_SMC", "instrument mode 1", [&] { return VeltoSDK_SetInstrumentMode(no, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.key + " " + c.what);
        // Another mode stored: the answer and the map to expect.
        ASSERT_NO_FATAL_FAILURE(Become(c.model));
        SetMapValue(c.key, "0");
        const int expected = c.call();
        EXPECT_EQ(expected, VELTO_RET_OK);
        const auto other = Settings(c.key);
        // Unreadable text stored instead.
        for (const char* unreadable : {"abc", "", "x1"}) {
            ASSERT_NO_FATAL_FAILURE(Become(c.model));
            SetMapValue(c.key, unreadable);
            EXPECT_EQ(c.call(), expected) << '"' << unreadable << '"';
            EXPECT_EQ(MapValue(c.key), unreadable) << "an unreadable mode is neither refused nor switched";
            EXPECT_EQ(Settings(c.key), other) << '"' << unreadable << '"';
        }
    }
}

}  // namespace stored_texts_offline
}  // namespace velto::test
