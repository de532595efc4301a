// What an instrument stores beside its targets' data: the samples (listed,
// read, saved, deleted) and the targets' tolerance tables by named item, on
// a simulated model of every family that keeps them, and the refusal of the
// models that keep none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;

// A stored spectrum keeps the reading's within single precision.
void ExpectSameSpectra(const velto::Measurement& stored, const velto::Measurement& reading) {
    // An empty type list would let the loop below pass without comparing anything. The loop
    // follows the stored types, so the reading may hold types that the stored one lacks.
    ASSERT_FALSE(stored.types().empty());
    for (velto::DataType type : stored.types()) {
        SCOPED_TRACE(static_cast<int>(type));
        // A failed ASSERT here leaves this helper, not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(reading.has(type));
        const std::vector<double>& s = stored.spectrum(type);
        const std::vector<double>& r = reading.spectrum(type);
        ASSERT_EQ(s.size(), r.size());
        // The equal sizes asserted above keep r[i] in bounds. The margin is absolute: near 100 a
        // float's steps are about 0.000008 apart, so rounding to single precision stays well
        // within 0.0001.
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], r[i], 1e-4) << i;
    }
}

// The parameter is the model's name. Each test body runs once per name in the list below, on a
// fixture of its own, so nothing stored by one test is there for the next.
class StoringModel : public ::testing::TestWithParam<const char*> {
protected:
    // Runs before each body, so the bodies can begin with measure().
    void SetUp() override {
        instrument = velto::simulate(GetParam());
        instrument.calibrate();
    }
    // Starts without a connection and takes over the simulated one in SetUp. It ends with the
    // fixture, and its destructor disconnects.
    velto::Instrument instrument;
};

// The steps build on one another: two saves into an empty store, a replacement, a deletion, then
// the refusals, with the list of numbers showing what each left behind.
TEST_P(StoringModel, SamplesAreListedReadSavedAndDeleted) {
    EXPECT_TRUE(instrument.samples().empty());
    const velto::Measurement first = instrument.measure();
    const velto::Measurement second = instrument.measure();
    // Read before the first save and again after the second, so the two times enclose both stamps.
    const std::time_t before = std::time(nullptr);
    instrument.save_sample(1, "First", first, 3);
    instrument.save_sample(2, "Second", second, 3);
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(instrument.samples(), (std::vector<int>{1, 2}));

    const velto::Sample s = instrument.sample(2);
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.name, "Second");
    EXPECT_EQ(s.target, 3);
    // Stamped in local time when it was saved.
    std::tm stamp{};
    // std::tm counts years from 1900 and months from 0: year 2000, month 3 becomes 100 and 2.
    stamp.tm_year = s.date[0] - 1900;
    stamp.tm_mon = s.date[1] - 1;
    stamp.tm_mday = s.date[2];
    stamp.tm_hour = s.date[3];
    stamp.tm_min = s.date[4];
    stamp.tm_sec = s.date[5];
    // Negative makes mktime work out daylight saving itself. The 0 left by the initialisation
    // would claim standard time and could put a summer stamp an hour off, far beyond the margin
    // below.
    stamp.tm_isdst = -1;
    const std::time_t saved = std::mktime(&stamp);
    // One second is allowed on each side: saves made between 100 and 101 accept a stamp from 99 to
    // 102.
    EXPECT_GE(saved, before - 1);
    EXPECT_LE(saved, after + 1);
    EXPECT_EQ(s.measurement.range(), second.range());
    ExpectSameSpectra(s.measurement, second);
    // Gloss is optional, so it is compared only if the stored sample has one. The -1.0 turns a
    // reading without gloss into a failed comparison instead of a read of an empty optional.
    if (s.measurement.gloss()) {
        EXPECT_NEAR(*s.measurement.gloss(), second.gloss().value_or(-1.0), 1e-3);
    }
    // Sample 1 must still hold its own data after the save under 2.
    ExpectSameSpectra(instrument.sample(1).measurement, first);

    // Saved again under its number: replaced.
    instrument.save_sample(2, "Again", first, 3);
    EXPECT_EQ(instrument.sample(2).name, "Again");
    ExpectSameSpectra(instrument.sample(2).measurement, first);

    instrument.erase_sample(2);
    EXPECT_EQ(instrument.samples(), std::vector<int>{1});
    // A deleted number is no longer readable, though 2 is itself a valid number. Number 0 below is
    // refused as a parameter instead.
    EXPECT_THROW((void)instrument.sample(2), velto::Error);
    ExpectError([&] { return instrument.sample(0); }, velto::errc::bad_param, "VeltoSDK_LoadSampleInfo");
    // From 400 to 420 in steps of 10 makes three points, which matches the three values. The
    // measurement is well formed and differs only in its grid, and that is refused with
    // std::invalid_argument, not velto::Error.
    const velto::Measurement other(std::vector<double>(3, 50.0), {400, 420, 10});
    EXPECT_THROW(instrument.save_sample(3, "Other grid", other, 3), std::invalid_argument);
    EXPECT_EQ(instrument.samples(), std::vector<int>{1});
}

// The tolerance items of a stored target, each named: changed items are
// stored with the target, the others and its data stay, and a refused
// item leaves the stored target as it was.
TEST_P(StoringModel, ATargetsTolerancesAreReadAndChangedByItem) {
    const velto::Measurement m = instrument.measure();
    // Tolerances belong to a stored target, so one is saved before they are read.
    instrument.save_target(3, "Standard", m);
    const std::vector<velto::Tolerance> before = instrument.target_tolerances(3);
    ASSERT_FALSE(before.empty());
    const velto::Capabilities caps = instrument.capabilities();
    for (const velto::Tolerance& t : before) {
        EXPECT_EQ(caps.tolerance_items.count(t.item), 1u) << velto::to_string(t.item);
        EXPECT_FALSE(velto::to_string(t.item).empty());
    }
    // The C function's view of one item, after a load.
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(instrument.number(), 3), VELTO_RET_OK);
    // The C call reads from the target loaded just above, so the load has to come first.
    VeltoTolerance c{};
    const velto::Tolerance& sample = before.back();
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(instrument.number(), sample.table, sample.condition,
                                             static_cast<int>(sample.item), &c),
              VELTO_RET_OK);
    // An empty optional on the C++ side corresponds to an enable flag other than 1 on the C side.
    EXPECT_EQ(sample.upper.has_value(), c.upper_enable == 1);
    EXPECT_EQ(sample.lower.has_value(), c.lower_enable == 1);
    if (sample.upper) {
        EXPECT_EQ(*sample.upper, c.upper_value);
    }

    // Taken from the list itself, so that the changes address a table this model has.
    const int table = before.front().table;
    const std::vector<velto::Tolerance> changes = {
        {velto::ToleranceItem::dl, table, 0, -5, 10},
        {velto::ToleranceItem::de_ab, table, 0, std::nullopt, 150},
    };
    instrument.set_target_tolerances(3, changes);
    // An entry is replaced only where item, table and condition all match. Had no change matched,
    // expected would still equal before, and the two checks on after could not both hold.
    std::vector<velto::Tolerance> expected = before;
    for (velto::Tolerance& t : expected)
        for (const velto::Tolerance& change : changes)
            if (t.item == change.item && t.table == change.table && t.condition == change.condition) t = change;
    const std::vector<velto::Tolerance> after = instrument.target_tolerances(3);
    EXPECT_EQ(after, expected);
    EXPECT_NE(after, before);
    const velto::Target t = instrument.target(3);
    EXPECT_EQ(t.name, "Standard");
    ASSERT_TRUE(t.measurement.has_value());
    ExpectSameSpectra(*t.measurement, m);

    ExpectError(
        [&] {
            // The same item was accepted with 150 above, so the value 5000 is what gets it
            // refused.
            instrument.set_target_tolerances(3, {{velto::ToleranceItem::de_ab, table, 0, std::nullopt, 5000}});
        },
        velto::errc::bad_param, "VeltoSDK_SetToleranceForTarget");
    EXPECT_EQ(instrument.target_tolerances(3), after);
}

// The last argument names each case after its model instead of its index. A model added here must
// keep both samples and tolerances.
INSTANTIATE_TEST_SUITE_P(Simulated, StoringModel,
                         ::testing::Values("Halvo_1", "Halvo_3", "Nerro_1", "Nerro_3", "Lodrix_2", "Jekra_1", "Jekra_4",
                                           "Dorvo_1", "Wexo_1", "Wexo_2", "Brask", "Tavik"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(Stored, TheModelsWithoutStoresRefuseThem) {
    for (const char* model : {"Rilko_1", "Quibra_2", "Pavor_1", "Ulvex", "Vardix"}) {
        SCOPED_TRACE(model);
        velto::Instrument instrument = velto::simulate(model);
        // Built by hand on the instrument's own range, with one value per point, so the save is
        // refused for the model and not for a grid that does not fit.
        const velto::Measurement reading(
            std::vector<double>(static_cast<std::size_t>(instrument.range().count()), 50.0), instrument.range());
        const velto::errc no = velto::errc::not_supported;
        ExpectError([&] { return instrument.samples(); }, no, "VeltoSDK_GetSavedSampleCount");
        ExpectError([&] { return instrument.sample(1); }, no, "VeltoSDK_LoadSampleInfo");
        // (The save's first call refuses it: the error names the save.)
        ExpectError([&] { instrument.save_sample(1, "Sample", reading, 1); }, no, "VeltoSDK_SaveSampleInfo");
        ExpectError([&] { instrument.erase_sample(1); }, no, "VeltoSDK_DeleteSampleData");
        ExpectError([&] { return instrument.target_tolerances(1); }, no, "VeltoSDK_LoadTargetInfo");
        // Even an empty list of changes is refused, and the error names the load of the target.
        ExpectError([&] { instrument.set_target_tolerances(1, {}); }, no, "VeltoSDK_LoadTargetInfo");
        EXPECT_TRUE(instrument.capabilities().tolerance_items.empty());
    }
}

}  // namespace
