// The calibration metrics and wavelength-diagnosis records of the lines
// that monitor their environment, over the Ulvex and Vardix classes and
// their condition codes, stored and read back through the simulator's
// record handlers: what is refused before anything is sent, what a record
// keeps, the 39th count left as the caller had it, a record never written.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Instrument/Records/MetricsRecords.h"
#include "Offline/Ulvex/UlvexOfflineRecords.h"
#include "Sensor/Ulvex/UlvexCommands.h"
#include "Sensor/Vardix/VardixCommands.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

using traceability::ConditionCodes;
using traceability::MetricsCodes;

// The Ulvex codes: areas 0..3 <-> 2, 3, 0, 1; masks 0..3, -1 <-> 2, 3, 0, 1, 4.
const ConditionCodes kUlvexTypes{{0, 0}, {1, 1}};
// The first number of each pair is the interface value, the second the code kept in the record.
// Saving goes from left to right, loading from right to left, so a stored code 0 reads back as
// area 2.
const ConditionCodes kUlvexAreas{{0, 2}, {1, 3}, {2, 0}, {3, 1}};
const ConditionCodes kUlvexMasks{{0, 2}, {1, 3}, {2, 0}, {3, 1}, {-1, 4}};
// The Vardix codes: type 0, area 1 and masks 1, 4, -1 <-> 0, 1, 2.
const ConditionCodes kVardixTypes{{0, 0}};
// A Vardix record can name area 1 alone. Its code 0 is a valid Ulvex code too, with another
// meaning, which the tests use by reading one record through both tables.
const ConditionCodes kVardixAreas{{1, 0}};
const ConditionCodes kVardixMasks{{1, 0}, {4, 1}, {-1, 2}};
// The order is types, areas, masks. The tables stand above these two because constants of one
// source file are initialised in the order they are written.
const MetricsCodes kUlvex{kUlvexTypes, kUlvexAreas, kUlvexMasks};
const MetricsCodes kVardix{kVardixTypes, kVardixAreas, kVardixMasks};

// A record that the Vardix tables accept as it stands, so a test that changes one field knows
// which field caused a refusal. Humidity -200 and UV filter 999 are accepted here, while 256.5 and
// 1000 are refused below.
VeltoCalCountProp Record() {
    VeltoCalCountProp r{};
    const std::int32_t date[6] = {2026, 12, 29, 15, 4, 30};
    std::copy(std::begin(date), std::end(date), r.date);
    r.type = 0;
    r.area = 1;
    // Each list has its own range of values (100..138, 200..238, 300..338 and the top of the
    // 32-bit range), so lists swapped on the way show up in the comparison.
    for (int i = 0; i < 39; ++i) {
        r.sample[i] = 100 + i;
        r.refere[i] = 200 + i;
        r.sample_sce[i] = 300 + i;
        // Runs from 2147483647 down to 2147483609. A conversion through a narrower integer or a
        // float would not bring all of these back.
        r.refere_sce[i] = 2147483647 - i;
    }
    r.temperature = 21.5f;
    r.humidity = -200.0f;
    r.uvfilter = 999;
    r.target_mask = 4;
    return r;
}

// A store of one line: every command that reaches it is counted and goes
// to the simulator's record handlers.
struct MetricsStore {
    // Filled by the write handlers and read by the read handlers. The tests also look into it and
    // change codes in it by hand.
    OfflineMap map;
    TestMeasurement sim;
    // Raised before the handler runs and for reads as well as writes, so zero means that no
    // command got as far as the line.
    int sent = 0;
    // The command is taken by reference because nothing is returned: what a read finds has to come
    // back in the command itself.
    template <class C> void operator()(C& c) {
        ++sent;
        // The command type picks the handler at compile time. The Vardix and Ulvex forms of a
        // command share one handler and one map, so a record written by one class can be read by
        // the other. Any type not named here falls to the last branch, the diagnosis write.
        if constexpr (std::is_same_v<C, Vardix_1_MTRG_12> || std::is_same_v<C, Ulvex_1_MTRG_12>)
            Offline_MTRG_12_Ulvex1(sim, map, c, 0);
        else if constexpr (std::is_same_v<C, Vardix_1_MTRS_12> || std::is_same_v<C, Ulvex_1_MTRS_12>)
            Offline_MTRS_12_Ulvex1(map, c);
        else if constexpr (std::is_same_v<C, Vardix_1_WLCG_2> || std::is_same_v<C, Ulvex_1_WLCG_2>)
            Offline_WLCG_2_Ulvex1(map, c);
        else
            Offline_WLCS_2_Ulvex1(map, c);
    }
};

// Gives 0 when the save goes through, otherwise the code of the refusal. The store goes in by
// std::ref so that the count and the map entries land in the caller's object, not in a copy.
int SaveVardix(MetricsStore& s, int kind, int num, const VeltoCalCountProp& r) {
    return CodeOf([&] { traceability::SaveMetrics<Vardix_1_MTRS_12>(kind, num, &r, kVardix, std::ref(s)); });
}

// Each row spoils one thing in a good record. A year of 2150 and one of 1999 are both refused, but
// with different codes, and 29 February fails for 2019 because that is no leap year. The negative
// count sits at index 37, the last one that a record keeps.
TEST(MetricsRecords, RefusedRecordsSendNothing) {
    const struct {
        const char* label;
        std::function<void(VeltoCalCountProp&)> edit;
        int kind, num, code;
    } cases[] = {
        {"dated 2150", [](auto& r) { r.date[0] = 2150; }, 0, 0, VELTO_ERROR_INVALID_ARGUMENT},
        {"dated 1999", [](auto& r) { r.date[0] = 1999; }, 0, 0, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"February 30", [](auto& r) { r.date[1] = 2, r.date[2] = 30; }, 0, 0, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"2019-02-29", [](auto& r) { r.date[0] = 2019, r.date[1] = 2, r.date[2] = 29; }, 0, 0,
         VELTO_ERROR_UNSUPPORTED_VALUE},
        {"area 4", [](auto& r) { r.area = 4; }, 0, 0, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"type 1", [](auto& r) { r.type = 1; }, 0, 0, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"mask 2", [](auto& r) { r.target_mask = 2; }, 0, 0, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"record 1001", [](auto&) {}, 1, 1001, VELTO_ERROR_INVALID_ARGUMENT},
        {"kind 2", [](auto&) {}, 2, 0, VELTO_ERROR_INVALID_ARGUMENT},
        {"negative count", [](auto& r) { r.refere_sce[37] = -1; }, 0, 0, VELTO_ERROR_INVALID_ARGUMENT},
        {"humidity 256.5", [](auto& r) { r.humidity = 256.5f; }, 0, 0, VELTO_ERROR_INVALID_ARGUMENT},
        {"UV filter 1000", [](auto& r) { r.uvfilter = 1000; }, 0, 0, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.label);
        // A new store for each row starts the count at zero again.
        MetricsStore s;
        VeltoCalCountProp r = Record();
        t.edit(r);
        EXPECT_EQ(SaveVardix(s, t.kind, t.num, r), t.code);
        EXPECT_EQ(s.sent, 0);
    }
    MetricsStore s;
    EXPECT_EQ(CodeOf([&] { traceability::SaveMetrics<Vardix_1_MTRS_12>(0, 0, nullptr, kVardix, std::ref(s)); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    VeltoCalCountProp ulvex = Record();
    // The Ulvex areas end at 3, so 4 is refused by this table as well as by the Vardix one.
    ulvex.area = 4;
    EXPECT_EQ(CodeOf([&] { traceability::SaveMetrics<Ulvex_1_MTRS_12>(0, 0, &ulvex, kUlvex, std::ref(s)); }),
              VELTO_ERROR_UNSUPPORTED_VALUE);
    // Covers both the null record and the Ulvex one, which share this store.
    EXPECT_EQ(s.sent, 0);
}

TEST(MetricsRecords, ARecordReadsBackWithEachListsLastValueKept) {
    MetricsStore s;
    const VeltoCalCountProp saved = Record();
    ASSERT_EQ(SaveVardix(s, 1, 25, saved), 0);
    // The key ends in the kind followed by the number: kind 1 and record 25 give "125".
    EXPECT_EQ(s.map.at("MTR_12_TargetMask125-"), "1") << "mask 4 is code 1";
    EXPECT_EQ(s.map.at("MTR_12_MeasCondArea125-"), "0");

    VeltoCalCountProp read{};
    // No stored count can be -7, since negative counts are refused on saving. If it is still there
    // after the load, the 39th place was not touched.
    read.sample[38] = read.refere[38] = read.sample_sce[38] = read.refere_sce[38] = -7;
    ASSERT_EQ(CodeOf([&] { traceability::LoadMetrics<Vardix_1_MTRG_12>(1, 25, &read, kVardix, std::ref(s)); }), 0);
    EXPECT_TRUE(std::equal(saved.date, saved.date + 6, read.date));
    EXPECT_EQ(read.area, 1);
    EXPECT_EQ(read.target_mask, 4);
    EXPECT_EQ(read.uvfilter, 999);
    EXPECT_EQ(read.temperature, 21.5f);
    EXPECT_EQ(read.humidity, -200.0f);
    // Compares indexes 0 to 37 only, the 38 counts that are kept.
    EXPECT_TRUE(std::equal(saved.refere_sce, saved.refere_sce + 38, read.refere_sce));
    EXPECT_TRUE(std::equal(saved.sample, saved.sample + 38, read.sample));
    // The saved record had 138 here, so a load that filled the 39th place would be seen.
    EXPECT_EQ(read.sample[38], -7);
    EXPECT_EQ(read.refere_sce[38], -7);

    // Another kind of the same number was never written.
    EXPECT_EQ(CodeOf([&] { traceability::LoadMetrics<Vardix_1_MTRG_12>(0, 25, &read, kVardix, std::ref(s)); }),
              VELTO_ERROR_NO_DATA);
    // The Ulvex codes of the same keys: area code 0 is interface area 2.
    ASSERT_EQ(CodeOf([&] { traceability::LoadMetrics<Ulvex_1_MTRG_12>(1, 25, &read, kUlvex, std::ref(s)); }), 0);
    EXPECT_EQ(read.area, 2);
    // Mask 4 was stored as code 1, which the Ulvex table turns into mask 3.
    EXPECT_EQ(read.target_mask, 3);
    // A code the line has no value for.
    s.map["MTR_12_TargetMask125-"] = "4";
    EXPECT_EQ(CodeOf([&] { traceability::LoadMetrics<Ulvex_1_MTRG_12>(1, 25, &read, kUlvex, std::ref(s)); }), 0);
    // The Ulvex table pairs code 4 with mask -1, and the load succeeds.
    EXPECT_EQ(read.target_mask, -1);
    // Set by hand because the Vardix table has no type 1 to save; the Ulvex table reads code 1 as
    // type 1.
    s.map["MTR_12_MeasCondType125-"] = "1";
    EXPECT_EQ(CodeOf([&] { traceability::LoadMetrics<Ulvex_1_MTRG_12>(1, 25, &read, kUlvex, std::ref(s)); }), 0);
    EXPECT_EQ(read.type, 1);
}

TEST(MetricsRecords, DiagnosisRecords) {
    VeltoTraceabilityProp prop{};
    const std::int32_t date[6] = {2025, 2, 28, 23, 59, 59};
    std::copy(std::begin(date), std::end(date), prop.date);
    // Sixteen different bytes, 0xA0 to 0xAF, all above 127, so a changed order or a lost sign bit
    // would show.
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<std::uint8_t>(0xA0 + i);
    // In order: correction, shift, temperature, area, reference correction, reference shift. The
    // fractions are exact in binary, which lets the test compare them with plain equality.
    const VeltoWaveDiagnosis diag{1, -1.5f, 24.25f, 1, 0, 0.75f};
    const auto set = [&](MetricsStore& s, int num, const VeltoWaveDiagnosis& d) {
        return CodeOf([&] { traceability::SetWaveDiagnosis<Vardix_1_WLCS_2>(num, &prop, &d, kVardixAreas, std::ref(s)); });
    };
    // Record 0 and record 1001 are refused with different codes, though both lie outside the
    // numbers in use. Each remaining row changes one field, apart from the last, which also has
    // another shift that is not the cause.
    const struct {
        const char* label;
        int num;
        VeltoWaveDiagnosis diag;
        int code;
    } refused[] = {
        {"record 0", 0, diag, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"record 1001", 1001, diag, VELTO_ERROR_INVALID_ARGUMENT},
        {"area 0", 1, {1, -1.5f, 24.25f, 0, 0, 0.75f}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"correction 2", 1, {2, -1.5f, 24.25f, 1, 0, 0.75f}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"reference correction -1", 1, {1, -1.5f, 24.25f, 1, -1, 0.75f}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"shift 10.5", 1, {1, 10.5f, 24.25f, 1, 0, 0.75f}, VELTO_ERROR_INVALID_ARGUMENT},
        {"reference shift -10.5", 1, {1, 1.0f, 24.25f, 1, 0, -10.5f}, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& t : refused) {
        SCOPED_TRACE(t.label);
        MetricsStore s;
        EXPECT_EQ(set(s, t.num, t.diag), t.code);
        EXPECT_EQ(s.sent, 0);
    }

    MetricsStore s;
    // The highest number accepted, next to the refused 1001.
    ASSERT_EQ(set(s, 1000, diag), 0);
    VeltoTraceabilityProp readProp{};
    VeltoWaveDiagnosis readDiag{};
    const auto get = [&](int num) {
        return CodeOf([&] {
            traceability::GetWaveDiagnosis<Vardix_1_WLCG_2>(num, &readProp, &readDiag, kVardixAreas, std::ref(s));
        });
    };
    ASSERT_EQ(get(1000), 0);
    EXPECT_TRUE(std::equal(prop.date, prop.date + 6, readProp.date));
    EXPECT_TRUE(std::equal(prop.uuid, prop.uuid + 16, readProp.uuid));
    EXPECT_EQ(readDiag.area, 1);
    EXPECT_EQ(readDiag.correction, 1);
    EXPECT_EQ(readDiag.correction_ref, 0);
    EXPECT_EQ(readDiag.shift, -1.5f);
    EXPECT_EQ(readDiag.shift_ref, 0.75f);
    EXPECT_EQ(readDiag.temperature, 24.25f);
    // A valid number that holds nothing gives a different code from number 0, which is refused as
    // a number.
    EXPECT_EQ(get(999), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(get(0), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] {
                  traceability::GetWaveDiagnosis<Vardix_1_WLCG_2>(1000, nullptr, &readDiag, kVardixAreas, std::ref(s));
              }),
              VELTO_ERROR_INVALID_ARGUMENT);
    // The Ulvex area codes of the same record: code 0 is interface area 2.
    ASSERT_EQ(CodeOf([&] {
                  traceability::GetWaveDiagnosis<Ulvex_1_WLCG_2>(1000, &readProp, &readDiag, kUlvexAreas, std::ref(s));
              }),
              0);
    EXPECT_EQ(readDiag.area, 2);
}

}  // namespace
}  // namespace velto::test
