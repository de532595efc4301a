// What the reference comments say, tested on the simulated models through
// the exported functions, one table of claims per function: the
// environment warning limits, the error log, the traceability records and
// the capability queries of the settings.
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_capabilities_traceability_offline {

using V = std::vector<int>;

// The comments below name answers by number: 25 stands for kBad, 30 for kNotSupported and 45 for
// kNoData.
constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNotSupported = VELTO_RET_NOT_SUPPORTED;
constexpr int kNoData = VELTO_RET_NO_DATA;
// This must differ from the codes a call can answer by itself, because the tests read kInjected as
// proof that a command went out and kOk, kBad or kNotSupported under a pending error as proof that
// none did.
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

using velto::test::AllSimulatedModels;

using velto::test::ListNames;
using velto::test::ListedOn;
using velto::test::Offers;

// from, from+step, ... to (both ends included; step -1 for falling runs).
V Span(int from, int to) {
    // The result has at least one element, since both ends belong to the run: Span(3, 3) gives
    // {3}. A falling run needs no flag: Span(-1, -5) takes step -1, stops when v reaches -6 and
    // gives -1, -2, -3, -4, -5.
    V out;
    const int step = from <= to ? 1 : -1;
    for (int v = from; v != to + step; v += step) out.push_back(v);
    return out;
}
// Keeps the order of the parts and any duplicates. Order matters because the results are compared
// element by element with the lists the queries return, so {7} after Span(0, 4) is a different
// expectation from {7} before it.
V Join(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Adds nothing to InjectedErrorTest and only gives these tests their own suite name. A member
// added here would also reach the TraceabilityRecords tests, which run on the same class through
// an alias.
class SettingCapabilityClaims : public InjectedErrorTest {};

// ------------------------------------------------------ capability queries
// A record the queries must leave alone where they refuse.
VeltoCapability Pattern() {
    // Starts uninitialised and sets each member by hand. IsPattern compares whole objects, so a
    // member left unset here would make that comparison depend on indeterminate bytes. The value
    // 77 occurs in none of the expected lists, so a query that writes only part of the record
    // shows up.
    VeltoCapability cap;
    cap.cap_type = 77;
    cap.cap_size = 77;
    for (int32_t& v : cap.list) v = 77;
    return cap;
}
// Compares raw bytes instead of members, so a refusal that touches only the tail of the list,
// beyond what cap_size would cover, is caught as well.
bool IsPattern(const VeltoCapability& cap) {
    const VeltoCapability p = Pattern();
    return std::memcmp(&cap, &p, sizeof cap) == 0;
}

// The kind and values a query answers with on each model its row of the
// offered table names; every other model answers 30 and leaves the record as
// it was; no answer exchanges anything (an injected error stays pending); a
// null record is 25.
TEST_F(SettingCapabilityClaims, CapabilityQueriesOfTheSettingsListTheirModelsValuesWithoutAnExchange) {
    // A row's models: the models named, or kEvery, every model the query's
    // row of the offered table names.
    const std::string kEvery = "every model that offers it";
    // One expected answer for a group of models. In the rows below, kind 0 goes with enumerated
    // codes, kind 1 with powers of two, and kind 2 with just two numbers, the smaller first, such
    // as {1, 24}.
    struct Row {
        std::string models;
        int kind;
        V values;
    };
    // The two base lists differ only in -20: this one has 19 + 6 + 1 + 6 = 32 items, the next 26 +
    // 1 + 6 = 33. Later models append to them, for example Brask and Tavik with 32 + 8 + 5 = 45,
    // the figure the item count test expects as the largest.
    const V jekra1Items = Join({Span(-1, -19), Span(-21, -26), {-30}, Span(-37, -42)});
    const V nerro1Items = Join({Span(-1, -26), {-30}, Span(-37, -42)});
    const struct {
        // The name is the part of the function name after GetCapabilityOf. The loop puts the
        // prefix back to look the query up in the offered table, so a misspelt name would be
        // checked against the wrong entry.
        const char* name;
        int (*query)(int32_t, VeltoCapability*);
        // The model groups of one query must not overlap, because the lookup keeps the last row
        // that matches. An empty list, as for SmcThreshold, says that each model is expected to
        // refuse the query.
        std::vector<Row> rows;
    } queries[] = {
        {"UvAdjustCond",
         VeltoSDK_GetCapabilityOfUvAdjustCond,
         {{"Nerro_2+ Lodrix_2+", 0, {0, 1, 3, 4, 5}},
          {"Rilko Sultor Pavor", 0, Span(0, 5)}}},
        {"MeasArea",
         VeltoSDK_GetCapabilityOfMeasArea,
         {{"Rilko Sultor Ulvex", 0, {0, 1, 2, 3, 10}},
          {"Quibra", 0, {0, 1, 2, 10}},
          {"Pavor", 0, {0, 2}},
          {"Vardix", 0, {1, 4, 10}},
          {"Halvo Nerro Lodrix Brask", 0, {0, 1}}}},
        {"MeasType", VeltoSDK_GetCapabilityOfMeasType, {{kEvery, 0, {0, 1}}}},
        {"SmcThreshold", VeltoSDK_GetCapabilityOfSmcThreshold, {}},
        {"SmcTimes", VeltoSDK_GetCapabilityOfSmcTimes, {{kEvery, 2, {3, 10}}}},
        {"DisplayType",
         VeltoSDK_GetCapabilityOfDisplayType,
         {{"Halvo Nerro Lodrix Jekra Dorvo Brask Tavik", 1, {1, 2, 4, 8, 16, 32, 64, 128}},
          {"Wexo_1", 1, {1, 2, 16, 32, 128, 256, 512}},
          {"Wexo_2+", 1, {1, 2, 16, 32, 128, 256, 512, 1024, 2048}}}},
        {"ColorSpace",
         VeltoSDK_GetCapabilityOfColorSpace,
         {{"Halvo Nerro Lodrix Jekra Brask Tavik", 0, Span(0, 5)}, {"Wexo", 0, {0, 1}}, {"Dorvo", 0, {0, 1, 3, 4, 5}}}},
        {"Equation",
         VeltoSDK_GetCapabilityOfEquation,
         {{"Halvo_1", 0, Span(0, 4)},
          {"Halvo_2+ Nerro_1 Nerro_2 Lodrix_1 Lodrix_2 Jekra_1 Jekra_2", 0, Join({Span(0, 4), {7}})},
          {"Nerro_3+ Lodrix_3+ Jekra_3+", 0, Join({Span(0, 4), {7, 8}})},
          {"Brask Tavik", 0, Join({Span(0, 4), {7, 8, 9}})},
          {"Wexo_1", 0, {0, 1, 2, 3, 5, 6}},
          {"Wexo_2+", 0, {0, 1, 2, 3, 5, 6, 7}},
          {"Dorvo", 0, Span(0, 3)}}},
        {"ToleranceItem",
         VeltoSDK_GetCapabilityOfToleranceItem,
         {{"Halvo_1", 0, Span(-1, -26)},
          {"Halvo_2+", 0, Join({Span(-1, -26), {-30}})},
          {"Nerro_1", 0, nerro1Items},
          {"Nerro_2", 0, Join({nerro1Items, {-43, -44}})},
          {"Nerro_3+", 0, Join({nerro1Items, {-43, -44}, Span(-45, -52)})},
          {"Lodrix_1 Jekra_1 Jekra_2", 0, jekra1Items},
          {"Lodrix_2", 0, Join({jekra1Items, {-43, -44}})},
          {"Lodrix_3+", 0, Join({jekra1Items, Span(-43, -52)})},
          {"Jekra_3+", 0, Join({jekra1Items, Span(-45, -52)})},
          {"Brask Tavik", 0, Join({jekra1Items, Span(-45, -52), Span(-53, -57)})},
          {"Dorvo", 0, Join({Span(-1, -5), Span(-9, -14), {-18}, Span(-21, -25), {-41}})},
          {"Wexo_1", 0, Join({Span(-1, -5), Span(-21, -25), Span(-27, -29)})},
          {"Wexo_2+", 0, Join({Span(-1, -5), Span(-21, -25), Span(-27, -29), Span(-30, -36)})}}},
        {"InstrumentMode", VeltoSDK_GetCapabilityOfInstrumentMode, {{kEvery, 0, {0, 1}}}},
        {"UserType", VeltoSDK_GetCapabilityOfUserType, {{kEvery, 0, {0, 1}}}},
        {"AutoPrint", VeltoSDK_GetCapabilityOfAutoPrint, {{kEvery, 0, {0, 1}}}},
        {"Brightness", VeltoSDK_GetCapabilityOfBrightness, {{kEvery, 2, {0, 4}}}},
        {"ScreenDirection", VeltoSDK_GetCapabilityOfScreenDirection, {{kEvery, 0, {0, 1}}}},
        {"Sound", VeltoSDK_GetCapabilityOfSound, {{kEvery, 0, {0, 1}}}},
        {"CalibrationInterval", VeltoSDK_GetCapabilityOfCalibrationInterval, {{kEvery, 2, {1, 24}}}},
        {"UserCalibration",
         VeltoSDK_GetCapabilityOfUserCalibration,
         {{kEvery, 0, {0, 1}}}},
        {"AnnualCalibration", VeltoSDK_GetCapabilityOfAnnualCalibration, {{kEvery, 0, {0, 1}}}},
        {"ZeroCalibrationSkip", VeltoSDK_GetCapabilityOfZeroCalibrationSkip, {{kEvery, 0, {0, 1}}}},
        {"DateFormat", VeltoSDK_GetCapabilityOfDateFormat, {{kEvery, 0, {0, 1, 2}}}},
        {"Language", VeltoSDK_GetCapabilityOfLanguage, {{kEvery, 0, Span(0, 10)}}},
        {"PowerSaving",
         VeltoSDK_GetCapabilityOfPowerSaving,
         {{kEvery, 2, {0, 60}}}},
    };
    for (const std::string& model : AllSimulatedModels()) {
        // A fatal failure inside a helper returns only from that helper. The macro ends the test
        // as well, so the claims are not checked against whichever model was set up before.
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& q : queries) {
            SCOPED_TRACE(::testing::Message() << model << " " << q.name);
            // Support is taken from the offered table and not from the rows here, which gives two
            // sources that can be held against each other below.
            const bool offered = Offers(std::string("GetCapabilityOf") + q.name, model);
            // Stays null when no group names the model. For a kEvery row the match is simply the
            // offered flag, so such a row cannot disagree with the table; only rows with named
            // models can.
            const Row* row = nullptr;
            for (const Row& r : q.rows)
                if (r.models == kEvery ? offered : ListNames(r.models, model)) row = &r;
            // Works both ways: it fails for a model that offers the query but has no expected
            // values, and for a row that names a model the table does not list.
            EXPECT_EQ(row != nullptr, offered) << "a row of values where the table offers the query";
            VeltoCapability cap = Pattern();
            // A query that exchanged anything would take the pending error and answer kInjected,
            // so kOk here shows that the list came from the library itself. Models without the
            // query must likewise refuse without an exchange.
            EXPECT_EQ(WithInjectedError([&] { return q.query(no, &cap); }), offered ? kOk : kNotSupported)
                << "answered from the list, nothing exchanged";
            // Runs also on models that do not offer the query, which fixes the order of the
            // checks: the null record is refused before the model is looked at, so the answer is
            // kBad and not kNotSupported.
            EXPECT_EQ(q.query(no, nullptr), kBad) << "a null record on every model";
            // Both conditions are needed. A missing row on an offering model has already been
            // reported above, but that check does not stop the test, and the lines below read
            // through the row pointer.
            if (!row || !offered) {
                EXPECT_TRUE(IsPattern(cap)) << "a refusal leaves the record";
                continue;
            }
            EXPECT_EQ(cap.cap_type, row->kind);
            // (The row's values as the model lists them: less a value leading
            // into a calibration state that asks for what it refuses.)
            EXPECT_EQ(V(cap.list, cap.list + cap.cap_size),
                      ListedOn(std::string("GetCapabilityOf") + q.name, model, row->values));
        }
    }
}

// The index codes: non-negative ones first, then negative ones; Halvo 1's
// exactly, the counts the comment names.
TEST_F(SettingCapabilityClaims, TheCustomIndexCodesRunNonNegativeThenNegative) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoCapability cap = Pattern();
        if (!Offers("GetCapabilityOfCustomIndex", model)) {
            EXPECT_EQ(VeltoSDK_GetCapabilityOfCustomIndex(no, &cap), kNotSupported);
            EXPECT_TRUE(IsPattern(cap));
            continue;
        }
        // Asserted and not merely expected, since the rest of the loop reads cap as a filled list.
        // On a refusal it would hold the pattern, with 77 equal positive entries.
        ASSERT_EQ(WithInjectedError([&] { return VeltoSDK_GetCapabilityOfCustomIndex(no, &cap); }), kOk);
        EXPECT_EQ(cap.cap_type, 0);
        const V codes(cap.list, cap.list + cap.cap_size);
        // Splits the list at its first negative code. The ordering claim then needs one scan:
        // nothing at or after the split may be zero or above.
        const auto firstNegative = std::find_if(codes.begin(), codes.end(), [](int c) { return c < 0; });
        EXPECT_TRUE(std::none_of(firstNegative, codes.end(), [](int c) { return c >= 0; })) << "negative codes last";
        // Together these two checks demand that both halves exist: a split at the beginning would
        // mean no non-negative code comes first, and a split at the end would mean there is no
        // negative code at all.
        EXPECT_NE(firstNegative, codes.begin());
        EXPECT_NE(firstNegative, codes.end());
        // The full list agrees with the count table below: 30 codes from 0 to 29 and 26 negative
        // ones make 56. In the same way Halvo_2+ gives 30 + 27 = 57 and Nerro_1 gives 30 + 32 =
        // 62.
        if (std::string(model) == "Halvo_1") {
            EXPECT_EQ(codes, Join({Span(0, 29), Span(-1, -26)}));
        }
        if (ListNames("Halvo_2+", model)) {
            EXPECT_EQ(codes, Join({Span(0, 29), Span(-1, -27)}));
        }
        if (std::string(model) == "Nerro_1") {
            EXPECT_EQ(codes, Join({Span(0, 29), Span(-1, -32)}));
        }
        const struct {
            const char* models;
            std::size_t count;
        } counts[] = {{"Halvo_1", 56},
                      {"Halvo_2+", 57},
                      {"Nerro_1", 62},
                      {"Nerro_2", 66},
                      {"Nerro_3+", 74},
                      {"Lodrix_1 Jekra_1 Jekra_2", 61},
                      {"Lodrix_2", 65},
                      {"Lodrix_3+", 73},
                      {"Jekra_3+", 69},
                      {"Dorvo", 39},
                      {"Brask Tavik", 77}};
        // Counts the groups that name this model. With none, a new model would pass without its
        // size being checked, and with two it would be held to two sizes, so exactly one match is
        // required after the loop.
        int rows = 0;
        for (const auto& c : counts) {
            if (!ListNames(c.models, model)) continue;
            ++rows;
            EXPECT_EQ(codes.size(), c.count);
        }
        EXPECT_EQ(rows, 1) << "one count per model";
    }
}

// Observer and illuminant lists per display condition; a condition other
// than 0 and 1 is 25 on every model, before the model's own 30.
TEST_F(SettingCapabilityClaims, ObserverAndIlluminantListsFollowTheDisplayCondition) {
    // Holds the list for display condition 0. The list for condition 1 is derived from it in the
    // loop, so only one list per group has to be maintained.
    struct Row {
        const char* models;
        V illuminants;
    };
    // Groups must be disjoint here too, because the last match wins. The Nerro, Lodrix and Jekra
    // lines split between their fourth and fifth members: up to 4 the codes end at 14, from 5 on
    // they end at 23.
    const Row rows[] = {
        {"Halvo Nerro_1 Nerro_2 Nerro_3 Nerro_4 Lodrix_1 Lodrix_2 Lodrix_3 Lodrix_4 Jekra_1 Jekra_2 Jekra_3 Jekra_4",
         Span(1, 14)},
        {"Nerro_5+ Lodrix_5+ Jekra_5+", Span(1, 23)},
        {"Wexo_1", Join({Span(1, 4), Span(7, 13)})},
        {"Wexo_2+", Join({Span(1, 4), Span(7, 14)})},
        {"Dorvo", Span(1, 13)},
        {"Brask Tavik", Span(1, 25)},
    };
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const Row* row = nullptr;
        for (const Row& r : rows)
            if (ListNames(r.models, model)) row = &r;
        // The values -1 and 2 lie directly beside the valid 0 and 1. No look at the offered table
        // comes first, so kBad is demanded also from models that would refuse a valid condition
        // with kNotSupported.
        for (int num : {-1, 2, 100}) {
            SCOPED_TRACE(::testing::Message() << model << " condition " << num);
            VeltoCapability cap = Pattern();
            EXPECT_EQ(VeltoSDK_GetCapabilityOfObserver(no, num, &cap), kBad);
            EXPECT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, num, &cap), kBad);
            EXPECT_TRUE(IsPattern(cap));
        }
        for (int num : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << model << " condition " << num);
            VeltoCapability observers = Pattern();
            VeltoCapability illuminants = Pattern();
            const bool offered = Offers("GetCapabilityOfObserver", model);
            // Observer and illuminant queries must be offered by the same models. The code below
            // relies on this, using one flag and one expected answer for both.
            EXPECT_EQ(Offers("GetCapabilityOfIlluminant", model), offered);
            EXPECT_EQ(row != nullptr, offered) << "a row of illuminants where the table offers the query";
            const int expected = offered ? kOk : kNotSupported;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetCapabilityOfObserver(no, num, &observers); }), expected);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetCapabilityOfIlluminant(no, num, &illuminants); }),
                      expected);
            // Without a row there is nothing to compare with, and both calls must have left their
            // records untouched. Leaving the loop here also keeps the null row pointer from being
            // read below.
            if (!row) {
                EXPECT_TRUE(IsPattern(observers));
                EXPECT_TRUE(IsPattern(illuminants));
                continue;
            }
            EXPECT_EQ(observers.cap_type, 0);
            EXPECT_EQ(V(observers.list, observers.list + observers.cap_size), (V{0, 1}));
            EXPECT_EQ(illuminants.cap_type, 0);
            // Condition 1 has the same codes with 0 put in front. For Dorvo condition 0 gives 1 to
            // 13, which is 13 codes, and condition 1 gives 0 to 13, which is 14.
            EXPECT_EQ(V(illuminants.list, illuminants.list + illuminants.cap_size),
                      num == 0 ? row->illuminants : Join({{0}, row->illuminants}));
        }
    }
}

// ------------------------------------------ environment warnings (Ulvex line)

TEST_F(SettingCapabilityClaims, TheEnvironmentLimitsAreCheckedBeforeSendingAndReadBackRounded) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // The value -7 is no limit a setter takes, so it marks an output nobody wrote. After the
        // refusals below both variables must still hold it.
        int lower = -7, upper = -7;
        // One entry of the offered table decides for the whole group: a model without the
        // temperature setter must refuse all six temperature and humidity functions.
        if (!Offers("SetWarningRangeForTemperature", model)) {
            EXPECT_EQ(VeltoSDK_SetWarningRangeForTemperature(no, 15, 30), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, &upper), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetWarningForHumidity(no, 1), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetWarningForHumidity(no, &lower), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetWarningRangeForHumidity(no, 10, 70), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, &lower, &upper), kNotSupported);
            EXPECT_EQ(lower, -7);
            EXPECT_EQ(upper, -7);
            continue;
        }
        // Taken before the refused calls and compared after them. The returned code alone could
        // not show that a refused limit had not been stored anyway.
        const std::string before = Snapshot();
        const struct {
            // The pairs pin down 13 <= lower < upper <= 33 for temperature and 0 <= lower < upper
            // <= 80 for humidity. {12, 30} breaks only the lower bound, {20, 34} only the upper,
            // {20, 20} only the strict order. {0, 256} matters because the low byte of 256 is 0,
            // so the check has to see the full number.
            int lower, upper;
        } temperatures[] = {{12, 30}, {20, 34}, {20, 20}, {30, 20}, {13, 13}, {33, 33}, {-20, 20}, {20, 1000}},
          humidities[] = {{-1, 50}, {30, 81}, {40, 40}, {70, 10}, {0, 0}, {80, 80}, {0, 255}, {0, 256}};
        for (const auto& t : temperatures)
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWarningRangeForTemperature(no, t.lower, t.upper); }),
                      kBad)
                << t.lower << " " << t.upper << ": nothing sent";
        for (const auto& h : humidities)
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWarningRangeForHumidity(no, h.lower, h.upper); }), kBad)
                << h.lower << " " << h.upper << ": nothing sent";
        // Only 0 and 1 are valid. The low byte of 256 is 0, so a check made after narrowing the
        // number to a byte would take it as a plain 0.
        for (int enable : {-1, 2, 256})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWarningForHumidity(no, enable); }), kBad) << enable;
        EXPECT_EQ(Snapshot(), before) << "nothing written";
        // Each output pointer is tried as null on its own, so a check of just the first or just
        // the second would be noticed.
        EXPECT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, nullptr, &upper), kBad);
        EXPECT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, nullptr, &upper), kBad);
        EXPECT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, &lower, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetWarningForHumidity(no, nullptr), kBad);

        // The widest ranges are taken and sent, and read back.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWarningRangeForTemperature(no, 13, 33); }), kInjected);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWarningRangeForHumidity(no, 0, 80); }), kInjected);
        ASSERT_EQ(VeltoSDK_SetWarningRangeForTemperature(no, 13, 33), kOk);
        ASSERT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, &upper), kOk);
        EXPECT_EQ(lower, 13);
        EXPECT_EQ(upper, 33);
        ASSERT_EQ(VeltoSDK_SetWarningRangeForHumidity(no, 0, 80), kOk);
        ASSERT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, &lower, &upper), kOk);
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 80);
        for (int enable : {1, 0}) {
            // Reset in each round. With a variable kept across rounds, a getter that wrote nothing
            // could pass on the value left from the round before.
            int read = -7;
            ASSERT_EQ(VeltoSDK_SetWarningForHumidity(no, enable), kOk);
            ASSERT_EQ(VeltoSDK_GetWarningForHumidity(no, &read), kOk);
            EXPECT_EQ(read, enable);
        }

        // The stored temperature limits are rounded to whole degrees, halves
        // away from zero.
        const struct {
            const char *lower, *upper;
            int roundedLower, roundedUpper;
        } stored[] = {{"13.49", "32.5", 13, 33}, {"20.5", "20.4999", 21, 20}, {"-2.5", "-0.4", -3, 0}};
        // These values go straight into the simulated map and so bypass the setter's checks. 20.5
        // becomes 21 while 20.4999 becomes 20, and -2.5 becomes -3 while -0.4 becomes 0. The
        // second pair reads back as 21 and 20, lower above upper, so the getter must not insist on
        // an order.
        for (const auto& st : stored) {
            ASSERT_NO_FATAL_FAILURE(SetMapValue("TLM_0_LowerLimitEnvTemperature", st.lower));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("TLM_0_UpperLimitEnvTemperature", st.upper));
            ASSERT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, &upper), kOk) << st.lower;
            EXPECT_EQ(lower, st.roundedLower) << st.lower;
            EXPECT_EQ(upper, st.roundedUpper) << st.upper;
        }
        // The humidity limits are read as stored, also beyond what the
        // setter takes.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("TLM_2_LowerLimitEnvHumidity", "90"));
        ASSERT_NO_FATAL_FAILURE(SetMapValue("TLM_2_UpperLimitEnvHumidity", "100"));
        ASSERT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, &lower, &upper), kOk);
        EXPECT_EQ(lower, 90);
        EXPECT_EQ(upper, 100);
    }
}

// ------------------------------------------------------------------ error log
TEST_F(SettingCapabilityClaims, TheErrorLogIsWrittenOnlyAfterAllItsPagesWereRead) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoErrorLog log;
        // Refills the whole record, count and entries, because several checks below need a known
        // content that differs from the zeros a successful read writes.
        const auto sevens = [&log] {
            log.current_num = 7;
            for (int32_t& v : log.list) v = 7;
        };
        sevens();
        const bool offered = Offers("ClearErrorLog", model);
        // The single flag stands for both functions from here on, so clear and read must be
        // offered by the same models.
        EXPECT_EQ(Offers("GetErrorLog", model), offered);
        if (!offered) {
            EXPECT_EQ(VeltoSDK_ClearErrorLog(no), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetErrorLog(no, &log), kNotSupported);
            EXPECT_EQ(log.current_num, 7);
            continue;
        }
        EXPECT_EQ(VeltoSDK_GetErrorLog(no, nullptr), kBad);
        EXPECT_EQ(WithInjectedError([&] {
                      // Refilled inside the callable, so the read that meets the injected error
                      // starts from sevens whatever was done to the record earlier.
                      sevens();
                      return VeltoSDK_GetErrorLog(no, &log);
                  }),
                  kInjected);
        EXPECT_EQ(log.current_num, 7) << "a failed read leaves the record";
        EXPECT_TRUE(std::all_of(std::begin(log.list), std::end(log.list), [](int32_t v) { return v == 7; }));
        const std::string before = Snapshot();
        // The clear has nothing to return but its code, so the injected error is what shows that a
        // command is really sent. The plain clear afterwards must leave the snapshot as it was.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearErrorLog(no); }), kInjected) << "the clear is sent";
        ASSERT_EQ(VeltoSDK_ClearErrorLog(no), kOk);
        EXPECT_EQ(Snapshot(), before);
        ASSERT_EQ(VeltoSDK_GetErrorLog(no, &log), kOk);
        EXPECT_EQ(log.current_num, 0) << "the simulated instrument keeps no log";
        // The count is 0, yet the entries must have changed from 7 to 0. A read that copied only
        // the counted entries would leave sevens behind and fail here.
        EXPECT_TRUE(std::all_of(std::begin(log.list), std::end(log.list), [](int32_t v) { return v == 0; }))
            << "all 500 entries written";
    }
}

// ------------------------------------------------------ traceability records
constexpr const char* kThirdProtocols =
    "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3+";

// The date is given as year, month, day, hour, minute, second; values left out stay 0, and the
// list must not be longer than the array, as the index is not checked. The uuid bytes step by 37
// modulo 256: seed 1 gives 1, 38, 75 and so on up to 44. As 37 is odd, the 16 bytes differ from
// each other, so swapped bytes show.
VeltoTraceabilityProp Prop(std::initializer_list<int> date, std::uint8_t seed) {
    VeltoTraceabilityProp p{};
    int i = 0;
    for (int v : date) p.date[i++] = v;
    for (int k = 0; k < 16; ++k) p.uuid[k] = static_cast<std::uint8_t>(seed + 37 * k);
    return p;
}
// Every byte is 0x5A, which makes each date field a number far outside any calendar range, so the
// pattern cannot be mistaken for a record that was read.
VeltoTraceabilityProp PropPattern() {
    VeltoTraceabilityProp p;
    std::memset(&p, 0x5A, sizeof p);
    return p;
}
// A bytewise comparison covers date and uuid together. It suits records built by Prop, which
// starts from a zeroed object, and those filled by PropPattern.
bool Same(const VeltoTraceabilityProp& a, const VeltoTraceabilityProp& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Dates every property setter refuses (25) before sending.
const struct {
    // Each entry breaks the calendar in the one place it names and is otherwise valid, so a
    // refusal points to that check. 2100 is divisible by 100 but not by 400 and has no 29
    // February, whereas 2000 has one and is among the accepted dates. The diagnosis and count
    // tests use the list too, so a date added here must be refused by their setters as well.
    const char* what;
    VeltoTraceabilityProp prop;
} kRefusedDates[] = {
    {"year 1999", Prop({1999, 12, 31, 23, 59, 59}, 1)},
    {"year 2256", Prop({2256, 1, 1, 0, 0, 0}, 1)},
    {"year 0", Prop({0, 1, 1, 0, 0, 0}, 1)},
    {"month 0", Prop({2030, 0, 10, 0, 0, 0}, 1)},
    {"month 13", Prop({2030, 13, 10, 0, 0, 0}, 1)},
    {"day 0", Prop({2030, 5, 0, 0, 0, 0}, 1)},
    {"31 April", Prop({2030, 4, 31, 0, 0, 0}, 1)},
    {"29 February 2031", Prop({2031, 2, 29, 0, 0, 0}, 1)},
    {"29 February 2100", Prop({2100, 2, 29, 0, 0, 0}, 1)},
    {"32 January", Prop({2030, 1, 32, 0, 0, 0}, 1)},
    {"hour 24", Prop({2030, 1, 1, 24, 0, 0}, 1)},
    {"hour -1", Prop({2030, 1, 1, -1, 0, 0}, 1)},
    {"minute 60", Prop({2030, 1, 1, 0, 60, 0}, 1)},
    {"second 60", Prop({2030, 1, 1, 0, 0, 60}, 1)},
    {"second -1", Prop({2030, 1, 1, 0, 0, -1}, 1)},
};

using TraceabilityRecords = SettingCapabilityClaims;

// The suite name is an alias of the capability fixture. GoogleTest lets two suites share a class
// in this way, so these tests are reported apart but run with the same setup.
TEST_F(TraceabilityRecords, TheCalibrationRecordsTakeTheirModelsNumbersAndCheckTheDateBeforeSending) {
    // The models that keep a kind's records are the setter's row of the
    // offered table; of them, those named here keep records 0 and 1, the
    // others record 0 alone.
    const struct {
        const char* name;
        int (*set)(int, int, const VeltoTraceabilityProp*);
        int (*get)(int, int, VeltoTraceabilityProp*);
        // The setter's full name as the offered table lists it. The getter's name is made from it
        // by replacing the first letter, so it has to begin with "Set".
        const char* setter;
        std::string twoRecords;  // models with records 0 and 1
    } kinds[] = {
        {"white", VeltoSDK_SetTraceabilityForWhiteCalProp, VeltoSDK_GetTraceabilityForWhiteCalProp,
         "SetTraceabilityForWhiteCalProp", std::string(kThirdProtocols) + " Dorvo_2+ Brask Tavik"},
        {"gloss", VeltoSDK_SetTraceabilityForGlossCalProp, VeltoSDK_GetTraceabilityForGlossCalProp,
         "SetTraceabilityForGlossCalProp", "Halvo_3+ Nerro_3+"},
        {"user", VeltoSDK_SetTraceabilityForUserCalProp, VeltoSDK_GetTraceabilityForUserCalProp,
         "SetTraceabilityForUserCalProp", std::string(kThirdProtocols) + " Brask Tavik"},
    };
    // The dates sit on the edges of what is accepted: the first and last second of the years 2000
    // to 2255 and two leap days, one in the century year 2000. The seeds 200 and 255 make uuid
    // bytes wrap early: 255 + 37 = 292 is stored as 36.
    const VeltoTraceabilityProp taken[] = {
        Prop({2000, 1, 1, 0, 0, 0}, 0), Prop({2255, 12, 31, 23, 59, 59}, 200), Prop({2032, 2, 29, 12, 30, 45}, 9),
        Prop({2000, 2, 29, 1, 2, 3}, 255)};
    int emptyRecords = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& k : kinds) {
            SCOPED_TRACE(::testing::Message() << model << " " << k.name);
            VeltoTraceabilityProp out = PropPattern();
            // The highest record number, with -1 for a kind the model does not keep. The loops
            // from 0 to last and the refused number last + 1 all follow from it.
            const int last = !Offers(k.setter, model) ? -1 : ListNames(k.twoRecords, model) ? 1 : 0;
            // Skips the S of the setter's name and puts a G in front, so
            // "SetTraceabilityForWhiteCalProp" is looked up as "GetTraceabilityForWhiteCalProp".
            EXPECT_EQ(Offers(std::string("G") + (k.setter + 1), model), last >= 0) << "the getter's row";
            if (last < 0) {
                EXPECT_EQ(k.set(no, 0, &taken[0]), kNotSupported);
                EXPECT_EQ(k.get(no, 0, &out), kNotSupported);
                EXPECT_TRUE(Same(out, PropPattern()));
                continue;
            }
            // A record the model's map holds no date for holds nothing.
            for (int n = 0; n <= last; ++n) {
                // These reads must come before the stores further down, since a stored record no
                // longer answers kNoData and the empty case would go unseen.
                const int answer = k.get(no, n, &out);
                ASSERT_TRUE(answer == kOk || answer == kNoData) << answer;
                if (answer == kNoData) {
                    ++emptyRecords;
                    EXPECT_TRUE(Same(out, PropPattern())) << "record " << n << ": an empty record leaves outProp";
                }
                // A successful read has filled the record. Putting the pattern back serves the
                // next round and also the check below that the refused calls left it alone.
                out = PropPattern();
            }
            const std::string before = Snapshot();
            // last + 1 is 1 or 2 depending on the model, so a model with a single record must
            // refuse number 1. 256 has a low byte of 0 and must not be taken for record 0.
            for (int n : {-1, last + 1, 256}) {
                EXPECT_EQ(WithInjectedError([&] { return k.set(no, n, &taken[0]); }), kBad) << "record " << n;
                EXPECT_EQ(WithInjectedError([&] { return k.get(no, n, &out); }), kBad) << "record " << n;
            }
            for (const auto& d : kRefusedDates)
                EXPECT_EQ(WithInjectedError([&] { return k.set(no, 0, &d.prop); }), kBad) << d.what << ": nothing sent";
            EXPECT_EQ(k.set(no, 0, nullptr), kBad);
            EXPECT_EQ(k.get(no, 0, nullptr), kBad);
            EXPECT_EQ(Snapshot(), before) << "nothing written";
            EXPECT_TRUE(Same(out, PropPattern()));

            for (int n = 0; n <= last; ++n) {
                for (const auto& prop : taken) {
                    ASSERT_EQ(k.set(no, n, &prop), kOk) << "record " << n << " year " << prop.date[0];
                    // Cleared to the pattern before each read, otherwise a getter that wrote
                    // nothing could pass on what the previous round had left.
                    out = PropPattern();
                    ASSERT_EQ(k.get(no, n, &out), kOk);
                    EXPECT_TRUE(Same(out, prop)) << "record " << n << " year " << prop.date[0]
                                                 << ": date with four digits, uuid as given";
                }
            }
        }
    }
    // Guards against a check that never runs: were no record empty at the start, the kNoData
    // branch above would be skipped silently and the test would still pass.
    EXPECT_GE(emptyRecords, 10) << "the maps leave records empty";
}

// The seven sci values rise from base and the sce values are their negatives, so a mixed-up index
// or a swap of the two arrays changes the result. With base 1.0, sci runs from 1 to 7 and sce from
// -1 to -7.
VeltoUvAdjustTraceability UvData(int area, int uvcond, double base) {
    VeltoUvAdjustTraceability u{};
    u.area = area;
    u.uvcond = uvcond;
    for (int i = 0; i < 7; ++i) {
        u.sci[i] = base + i;
        u.sce[i] = -base - i;
    }
    return u;
}
// Area and condition -9 are not valid codes, and 4242.25 with small whole steps is exact in
// binary, so untouched entries can be compared without a tolerance.
VeltoUvAdjustTraceability UvPattern() { return UvData(-9, -9, 4242.25); }
bool Same(const VeltoUvAdjustTraceability& a, const VeltoUvAdjustTraceability& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(TraceabilityRecords, TheUvAdjustmentRecordsSendWhatTheirModelKeeps) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const VeltoTraceabilityProp prop = Prop({2040, 7, 8, 9, 10, 11}, 3);
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool host = ListNames("Nerro_3+ Lodrix_3+", model);
        // The highest record number: none, 15, 48 or 96. The last two are whole multiples of 24,
        // which the mapping from number to area further down depends on.
        const int last = !Offers("SetTraceabilityForUvAdjustProp", model) ? -1
                         : host                                                 ? 15
                         : ListNames("Pavor", model)                            ? 48
                                                                                : 96;
        VeltoTraceabilityProp outProp = PropPattern();
        VeltoUvAdjustTraceability outUv = UvPattern();
        // Starting 6 below the limit makes the seventh sci value land at about 99999999.9 and the
        // seventh sce value at about -99999999.9, so one record tries both ends of the permitted
        // range.
        const VeltoUvAdjustTraceability ganz = UvData(1, VELTO_UV_ADJUST_GANZ, 99999999.9 - 6);
        if (last < 0) {
            EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 0, &prop, &ganz), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 0, &outProp, &outUv), kNotSupported);
            EXPECT_TRUE(Same(outUv, UvPattern()));
            continue;
        }
        // Refused before anything is sent: record numbers, null records and
        // values that are not finite (also where sci and sce do not travel).
        const std::string before = Snapshot();
        // 256 + last has the same low byte as the valid number last, so the range check has to use
        // the whole number and not a narrowed one.
        for (int n : {-1, last + 1, 256, 256 + last}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForUvAdjustProp(no, n, &prop, &ganz); }),
                      kBad)
                << n;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetTraceabilityForUvAdjustProp(no, n, &outProp, &outUv); }),
                      kBad)
                << n;
        }
        for (double bad : {nan, inf, -inf}) {
            for (bool inSce : {false, true}) {
                // Starts from an ordinary record and spoils only the last of the seven entries, in
                // one array at a time, so a check that stops early or looks at sci alone is
                // caught.
                VeltoUvAdjustTraceability u = UvData(0, 0, 1.0);
                (inSce ? u.sce : u.sci)[6] = bad;
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForUvAdjustProp(no, 0, &prop, &u); }),
                          kBad)
                    << bad << (inSce ? " in sce" : " in sci");
            }
        }
        EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 0, &prop, nullptr), kBad) << "inUvAdjust must be given";
        EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 0, nullptr, &ganz), kBad);
        EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 0, nullptr, &outUv), kBad);
        EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 0, &outProp, nullptr), kBad);
        EXPECT_EQ(Snapshot(), before) << "nothing written";
        EXPECT_TRUE(Same(outUv, UvPattern()));

        if (host) {
            // Area and condition travel; sci and sce only for the Ganz
            // condition, within +-99999999.9.
            for (double beyond : {99999999.9 + 1.0, -99999999.9 - 1.0}) {
                VeltoUvAdjustTraceability u = ganz;
                // One entry in the middle of sce goes beyond the limit by 1 while the rest of the
                // Ganz record stays acceptable, so the limit has to be applied to each entry and
                // not just the ends.
                u.sce[2] = beyond;
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, &u); }),
                          kBad)
                    << beyond;
            }
            // Each record has one bad code: area 2 or -1 with a valid condition, or condition 6 or
            // -1 with a valid area. Area and condition therefore have to be checked separately.
            for (const VeltoUvAdjustTraceability& u : {UvData(2, 0, 1.0), UvData(-1, 0, 1.0), UvData(0, 6, 1.0),
                                                       UvData(1, -1, 1.0)})
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForUvAdjustProp(no, 3, &prop, &u); }),
                          kBad)
                    << "area " << u.area << " condition " << u.uvcond;
            EXPECT_EQ(Snapshot(), before) << "nothing written";
            for (int n : {0, 15}) {
                ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, n, &prop, &ganz), kOk) << n;
                outProp = PropPattern();
                outUv = UvPattern();
                ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, n, &outProp, &outUv), kOk) << n;
                EXPECT_TRUE(Same(outProp, prop));
                EXPECT_EQ(outUv.area, 1);
                EXPECT_EQ(outUv.uvcond, VELTO_UV_ADJUST_GANZ);
                for (int i = 0; i < 7; ++i) {
                    // Compared with a small tolerance and not bit for bit, as opposed to the date,
                    // uuid, area and condition, which must come back exactly.
                    EXPECT_NEAR(outUv.sci[i], ganz.sci[i], 1e-6) << i;
                    EXPECT_NEAR(outUv.sce[i], ganz.sce[i], 1e-6) << i;
                }
            }
            for (int cond : {0, 1, 3, 4}) {
                const VeltoUvAdjustTraceability u = UvData(0, cond, 5.0);
                ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 4, &prop, &u), kOk) << cond;
                outUv = UvPattern();
                ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, 4, &outProp, &outUv), kOk) << cond;
                // Built from the pattern with only area and condition replaced. The sent record
                // held values around 5, so an entry that was read back after all would differ from
                // 4242.25 and its neighbours.
                VeltoUvAdjustTraceability expected = UvPattern();
                expected.area = 0;
                expected.uvcond = cond;
                EXPECT_TRUE(Same(outUv, expected)) << cond << ": sci and sce left as they were";
            }
        } else {
            // Only the date and uuid travel: the record number implies area
            // and condition, as the header gives them (record n of 1 and up:
            // the area of (n - 1) / 24, the condition of (n - 1) % 6; record
            // 0 reads as record 1); the data is not checked (but for finite
            // values) and sci and sce are neither sent nor read.
            const std::vector<int> areas = ListNames("Pavor", model) ? std::vector<int>{2, 0}
                                                                     : std::vector<int>{2, 3, 0, 1};
            const int conditions[] = {0, 2, 1, 3, 4, 5};
            // Ties the area list to the record count: 2 areas times 24 give 48 for Pavor, 4 times
            // 24 give 96 for the others. Without this, a changed count could lead index / 24 past
            // the end of the list.
            ASSERT_EQ(static_cast<int>(areas.size()) * 24, last);
            // Neither 77 nor 99 is a code the getter can answer here, and 1e12 is beyond the limit
            // the host models apply. Acceptance shows that these fields are not checked, and the
            // values read back must come from the record number.
            const VeltoUvAdjustTraceability u = UvData(77, 99, 1e12);
            for (int n = 0; n <= last; ++n) {
                // Record last - 1 is kept empty for the kNoData check after both branches. The
                // host branch keeps it free as well, as it stores only records 0, 4 and 15.
                if (n == last - 1) continue;  // left empty, below
                SCOPED_TRACE("record " + std::to_string(n));
                ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, n, &prop, &u), kOk);
                outUv = UvPattern();
                ASSERT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, n, &outProp, &outUv), kOk);
                EXPECT_TRUE(Same(outProp, prop));
                for (int i = 0; i < 7; ++i) {
                    EXPECT_EQ(outUv.sci[i], UvPattern().sci[i]) << i;
                    EXPECT_EQ(outUv.sce[i], UvPattern().sce[i]) << i;
                }
                // Turns the number into a position from 0, with record 0 sharing the place of
                // record 1. For n = 30 the index is 29: 29 / 24 = 1 selects the second area, which
                // is 0 on Pavor and 3 elsewhere, and 29 % 6 = 5 selects condition 5.
                const int index = std::max(n, 1) - 1;
                EXPECT_EQ(outUv.area, areas[index / 24]);
                EXPECT_EQ(outUv.uvcond, conditions[index % 6]);
            }
        }
        outProp = PropPattern();
        outUv = UvPattern();
        EXPECT_EQ(VeltoSDK_GetTraceabilityForUvAdjustProp(no, last - 1, &outProp, &outUv), kNoData) << "never stored";
        EXPECT_TRUE(Same(outProp, PropPattern())) << "an empty record leaves both records";
        EXPECT_TRUE(Same(outUv, UvPattern()));
    }
}

VeltoWaveDiagnosis Diagnosis(int correction, float shift, float temperature, int area, int correctionRef,
                             float shiftRef) {
    // Aggregate initialisation fills the members in their declared order, so the parameter order
    // has to stay in step with the struct.
    return VeltoWaveDiagnosis{correction, shift, temperature, area, correctionRef, shiftRef};
}
// The numbers lie outside the accepted ranges, 10 for the shifts and 256 for the temperature, and
// are exact as floats, so an untouched field is recognised bit for bit.
VeltoWaveDiagnosis DiagnosisPattern() { return Diagnosis(-9, -99.5f, -999.5f, -9, -9, -99.5f); }
bool Same(const VeltoWaveDiagnosis& a, const VeltoWaveDiagnosis& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(TraceabilityRecords, TheDiagnosisRecordsKeepTheirModelsFieldsInTheirRanges) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const VeltoTraceabilityProp prop = Prop({2044, 3, 4, 5, 6, 7}, 11);
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // Two groups offer the diagnosis records. Ulvex and Vardix keep all six fields; the models
        // named next keep correction, shift and temperature only. A model in neither group must
        // refuse both calls.
        const bool all = ListNames("Ulvex Vardix", model);
        const bool three = ListNames("Brask Tavik Rilko Sultor Quibra", model);
        // Ulvex takes areas 0 to 3, Vardix just area 1. For the models that do not keep the area
        // the value makes no difference, as the later stores show.
        const int lastArea = ListNames("Ulvex", model) ? 3 : 1;
        const int firstArea = ListNames("Ulvex", model) ? 0 : 1;
        // Uses the ends of the ranges, -10 and 10 for the shifts and 256 for the temperature, so
        // the limits themselves must be accepted. These numbers are exact as floats and come back
        // unchanged.
        const VeltoWaveDiagnosis good = Diagnosis(1, -10.0f, 256.0f, lastArea, 1, 10.0f);
        VeltoTraceabilityProp outProp = PropPattern();
        VeltoWaveDiagnosis outDiag = DiagnosisPattern();
        if (!all && !three) {
            EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 1, &prop, &good), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 1, &outProp, &outDiag), kNotSupported);
            EXPECT_TRUE(Same(outDiag, DiagnosisPattern()));
            continue;
        }
        struct Refused {
            const char* what;
            VeltoWaveDiagnosis diag;
            VeltoTraceabilityProp prop;
            // Values that are not finite are refused even in shift_ref on models that do not keep
            // it, whereas a finite 10.5 there is taken. The flag separates these two cases.
            bool everyModel;  // refused also where the field is not kept
        };
        const Refused refused[] = {
            {"correction 2", Diagnosis(2, 0, 0, firstArea, 0, 0), prop, true},
            {"correction -1", Diagnosis(-1, 0, 0, firstArea, 0, 0), prop, true},
            {"shift 10.5", Diagnosis(0, 10.5f, 0, firstArea, 0, 0), prop, true},
            {"shift -10.5", Diagnosis(0, -10.5f, 0, firstArea, 0, 0), prop, true},
            {"temperature 256.5", Diagnosis(0, 0, 256.5f, firstArea, 0, 0), prop, true},
            {"temperature -257", Diagnosis(0, 0, -257.0f, firstArea, 0, 0), prop, true},
            {"shift NaN", Diagnosis(0, nan, 0, firstArea, 0, 0), prop, true},
            {"temperature infinite", Diagnosis(0, 0, inf, firstArea, 0, 0), prop, true},
            {"shift_ref NaN", Diagnosis(0, 0, 0, firstArea, 0, nan), prop, true},
            {"shift_ref -infinite", Diagnosis(0, 0, 0, firstArea, 0, -inf), prop, true},
            {"area beyond", Diagnosis(0, 0, 0, lastArea + 1, 0, 0), prop, false},
            {"area below", Diagnosis(0, 0, 0, firstArea - 1, 0, 0), prop, false},
            {"correction_ref 2", Diagnosis(0, 0, 0, firstArea, 2, 0), prop, false},
            {"shift_ref 10.5", Diagnosis(0, 0, 0, firstArea, 0, 10.5f), prop, false},
            {"year 2101", Diagnosis(0, 0, 0, firstArea, 0, 0), Prop({2101, 1, 1, 0, 0, 0}, 1), false},
        };
        const std::string before = Snapshot();
        for (const Refused& r : refused) {
            const int expected = all || r.everyModel ? kBad : kOk;
            if (expected == kOk) continue;  // taken where the field is not kept: tried below
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForDiagnosisProp(no, 1, &r.prop, &r.diag); }),
                      kBad)
                << r.what << ": nothing sent";
        }
        for (const auto& d : kRefusedDates)
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForDiagnosisProp(no, 1, &d.prop, &good); }),
                      kBad)
                << d.what;
        // Valid numbers run from 1 to 1000, so 0 is refused here. The low 16 bits of 65537 are 1,
        // so a narrowed number would reach record 1.
        for (int n : {0, 1001, -1, 65536, 65537}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTraceabilityForDiagnosisProp(no, n, &prop, &good); }),
                      kBad)
                << "record " << n;
            EXPECT_EQ(
                WithInjectedError([&] { return VeltoSDK_GetTraceabilityForDiagnosisProp(no, n, &outProp, &outDiag); }),
                kBad)
                << "record " << n;
        }
        EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 1, &prop, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 1, &outProp, nullptr), kBad);
        EXPECT_EQ(Snapshot(), before) << "nothing written";

        // The kept fields travel; the others are neither checked nor read.
        for (int n : {1, 1000}) {
            ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, n, &prop, &good), kOk) << n;
            outProp = PropPattern();
            outDiag = DiagnosisPattern();
            ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, n, &outProp, &outDiag), kOk) << n;
            EXPECT_TRUE(Same(outProp, prop));
            // Fields the model does not keep must still hold the pattern after a successful read,
            // so the expected record mixes what was stored with -9, -9 and -99.5.
            const VeltoWaveDiagnosis expected =
                all ? good : Diagnosis(good.correction, good.shift, good.temperature, -9, -9, -99.5f);
            EXPECT_TRUE(Same(outDiag, expected)) << n;
        }
        if (three) {
            for (const Refused& r : refused) {
                if (r.everyModel) continue;
                // The other half of the table: what the full models refuse must be stored by the
                // models that keep three fields. Record 2 is used so that record 500 stays empty
                // for the next check.
                EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 2, &r.prop, &r.diag), kOk) << r.what << ": not kept";
            }
        }
        outProp = PropPattern();
        outDiag = DiagnosisPattern();
        EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 500, &outProp, &outDiag), kNoData) << "never stored";
        EXPECT_TRUE(Same(outProp, PropPattern())) << "an empty record leaves both records";
        EXPECT_TRUE(Same(outDiag, DiagnosisPattern()));
    }
}

// The four arrays start 100 apart and have 39 entries, so their values do not overlap: with base
// 10 they hold 10 to 48, 110 to 148, 210 to 248 and 310 to 348. Data landing in the wrong array is
// thereby visible. Temperature, humidity and uvfilter are set to the ends of their ranges.
VeltoCalCountProp CountRecord(std::initializer_list<int> date, int type, int area, int mask, int base) {
    VeltoCalCountProp r{};
    int i = 0;
    for (int v : date) r.date[i++] = v;
    r.type = type;
    r.area = area;
    for (int k = 0; k < 39; ++k) {
        r.sample[k] = base + k;
        r.refere[k] = base + 100 + k;
        r.sample_sce[k] = base + 200 + k;
        r.refere_sce[k] = base + 300 + k;
    }
    r.temperature = -256.0f;
    r.humidity = 256.0f;
    r.uvfilter = 999;
    r.target_mask = mask;
    return r;
}
// As a float the byte pattern is a finite number and not NaN, so untouched temperature and
// humidity fields can be compared with plain equality.
VeltoCalCountProp CountPattern() {
    VeltoCalCountProp r;
    std::memset(&r, 0x5A, sizeof r);
    return r;
}

TEST_F(TraceabilityRecords, TheCountRecordsKeepTheirModelsFieldsInTheirRanges) {
    // Zero and white counts have functions of the same signature and must obey the same rules, so
    // each check below runs once through each pair of pointers.
    const struct {
        const char* name;
        int (*set)(int, int, const VeltoCalCountProp*);
        int (*get)(int, int, VeltoCalCountProp*);
    } kinds[] = {
        {"zero", VeltoSDK_SetTraceabilityForZeroCalCountProp, VeltoSDK_GetTraceabilityForZeroCalCountProp},
        {"white", VeltoSDK_SetTraceabilityForWhiteCalCountProp, VeltoSDK_GetTraceabilityForWhiteCalCountProp},
    };
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // Ulvex and Vardix keep every field and the first 38 entries of each array. Brask and
        // Tavik keep the date and the first 32 entries of sample and refere. The rest refuse both
        // kinds.
        const bool all = ListNames("Ulvex Vardix", model);
        const bool brask = ListNames("Brask Tavik", model);
        const bool ulvex = ListNames("Ulvex", model);
        const int area = ulvex ? 3 : 1;
        const int mask = ulvex ? 3 : 4;
        // The year 2100 is the last one the full models take, as 2101 is among their refusals.
        // Type, area and mask depend on the model because Vardix takes narrower codes than Ulvex.
        const VeltoCalCountProp good = CountRecord({2100, 12, 31, 23, 59, 59}, ulvex ? 1 : 0, area, mask, 10);
        for (const auto& k : kinds) {
            SCOPED_TRACE(::testing::Message() << model << " " << k.name);
            VeltoCalCountProp out = CountPattern();
            if (!all && !brask) {
                EXPECT_EQ(k.set(no, 0, &good), kNotSupported);
                EXPECT_EQ(k.get(no, 0, &out), kNotSupported);
                continue;
            }
            struct Refused {
                const char* what;
                // A function that spoils one field of a copy of the good record. The lambdas below
                // capture nothing, which is what lets them convert to this plain pointer.
                void (*change)(VeltoCalCountProp&);
                bool everyModel;
            };
            // The array positions are chosen at the edges of what is kept: index 31 is the last of
            // 32 entries and so checked on all these models, while index 37 is the last of 38 and
            // checked on the full ones only.
            const Refused refused[] = {
                {"negative first count", [](VeltoCalCountProp& r) { r.sample[0] = -1; }, true},
                {"negative 32nd reference", [](VeltoCalCountProp& r) { r.refere[31] = -1; }, true},
                {"temperature NaN", [](VeltoCalCountProp& r) { r.temperature = std::numeric_limits<float>::quiet_NaN(); },
                 true},
                {"humidity infinite", [](VeltoCalCountProp& r) { r.humidity = std::numeric_limits<float>::infinity(); },
                 true},
                {"year 2101", [](VeltoCalCountProp& r) { r.date[0] = 2101; }, false},
                {"type 2", [](VeltoCalCountProp& r) { r.type = 2; }, false},
                {"area 4", [](VeltoCalCountProp& r) { r.area = 4; }, false},
                {"mask 5", [](VeltoCalCountProp& r) { r.target_mask = 5; }, false},
                {"mask -2", [](VeltoCalCountProp& r) { r.target_mask = -2; }, false},
                {"uvfilter 1000", [](VeltoCalCountProp& r) { r.uvfilter = 1000; }, false},
                {"uvfilter -1", [](VeltoCalCountProp& r) { r.uvfilter = -1; }, false},
                {"temperature 256.5", [](VeltoCalCountProp& r) { r.temperature = 256.5f; }, false},
                {"humidity -257", [](VeltoCalCountProp& r) { r.humidity = -257.0f; }, false},
                {"negative 38th SCE count", [](VeltoCalCountProp& r) { r.sample_sce[37] = -1; }, false},
            };
            const std::string before = Snapshot();
            for (const Refused& r : refused) {
                if (!all && !r.everyModel) continue;
                VeltoCalCountProp record = good;
                r.change(record);
                EXPECT_EQ(WithInjectedError([&] { return k.set(no, 0, &record); }), kBad) << r.what << ": nothing sent";
            }
            for (const auto& d : kRefusedDates) {
                VeltoCalCountProp record = good;
                std::memcpy(record.date, d.prop.date, sizeof record.date);
                EXPECT_EQ(WithInjectedError([&] { return k.set(no, 0, &record); }), kBad) << d.what;
            }
            // Record 0 is valid here, unlike in the diagnosis records: the range is 0 to 1000.
            // 65536 and 65537 have 0 and 1 in their low 16 bits and must not be taken for those
            // records.
            for (int n : {-1, 1001, 65536, 65537}) {
                EXPECT_EQ(WithInjectedError([&] { return k.set(no, n, &good); }), kBad) << "record " << n;
                EXPECT_EQ(WithInjectedError([&] { return k.get(no, n, &out); }), kBad) << "record " << n;
            }
            if (ListNames("Vardix", model)) {
                // Vardix's narrower codes: type 0, area 1, mask 1 or 4.
                const struct {
                    const char* what;
                    int type, area, mask;
                } vardix[] = {{"type 1", 1, 1, 4}, {"area 0", 0, 0, 4}, {"area 3", 0, 3, 4},
                              {"mask 0", 0, 1, 0}, {"mask 2", 0, 1, 2}, {"mask 3", 0, 1, 3}};
                for (const auto& v : vardix) {
                    VeltoCalCountProp record = good;
                    record.type = v.type;
                    record.area = v.area;
                    record.target_mask = v.mask;
                    EXPECT_EQ(WithInjectedError([&] { return k.set(no, 0, &record); }), kBad) << v.what;
                }
            }
            EXPECT_EQ(k.set(no, 0, nullptr), kBad);
            EXPECT_EQ(k.get(no, 0, nullptr), kBad);
            EXPECT_EQ(Snapshot(), before) << "nothing written";
            {
                // A count the model does not keep is not checked.
                VeltoCalCountProp record = good;
                // Index 38 lies beyond the kept entries on every model in question. For refere the
                // first entry not kept is used, 38 or 32, so a check running one entry too far
                // would refuse this record.
                record.sample[38] = -1;
                record.refere[all ? 38 : 32] = -1;
                EXPECT_EQ(k.set(no, 7, &record), kOk) << "a negative count beyond the kept ones";
            }

            for (int n : {0, 1000}) {
                ASSERT_EQ(k.set(no, n, &good), kOk) << n;
                out = CountPattern();
                ASSERT_EQ(k.get(no, n, &out), kOk) << n;
                const VeltoCalCountProp p = CountPattern();
                EXPECT_EQ(std::vector<int>(out.date, out.date + 6), std::vector<int>(good.date, good.date + 6));
                const int kept = all ? 38 : 32;
                // Walks all 39 entries, including those not kept, which must still show the
                // pattern. On Brask and Tavik, sample[31] comes back as 41 while sample[32] stays
                // untouched, and both SCE arrays stay untouched throughout.
                for (int i = 0; i < 39; ++i) {
                    EXPECT_EQ(out.sample[i], i < kept ? good.sample[i] : p.sample[i]) << i;
                    EXPECT_EQ(out.refere[i], i < kept ? good.refere[i] : p.refere[i]) << i;
                    EXPECT_EQ(out.sample_sce[i], all && i < kept ? good.sample_sce[i] : p.sample_sce[i]) << i;
                    EXPECT_EQ(out.refere_sce[i], all && i < kept ? good.refere_sce[i] : p.refere_sce[i]) << i;
                }
                EXPECT_EQ(out.type, all ? good.type : p.type);
                EXPECT_EQ(out.area, all ? good.area : p.area);
                EXPECT_EQ(out.target_mask, all ? good.target_mask : p.target_mask);
                EXPECT_EQ(out.uvfilter, all ? good.uvfilter : p.uvfilter);
                EXPECT_EQ(out.temperature, all ? good.temperature : p.temperature);
                EXPECT_EQ(out.humidity, all ? good.humidity : p.humidity);
            }
            if (all) {
                VeltoCalCountProp none = good;
                // -1 is the one negative mask that is accepted, -2 being refused above, and it
                // must come back as -1 and not as some other code for an empty mask.
                none.target_mask = -1;
                ASSERT_EQ(k.set(no, 5, &none), kOk) << "mask -1: none";
                out = CountPattern();
                ASSERT_EQ(k.get(no, 5, &out), kOk);
                EXPECT_EQ(out.target_mask, -1);
            } else {
                for (const Refused& r : refused) {
                    if (r.everyModel) continue;
                    VeltoCalCountProp record = good;
                    r.change(record);
                    EXPECT_EQ(k.set(no, 6, &record), kOk) << r.what << ": not kept";
                }
            }
            out = CountPattern();
            // The stores above went to records 0, 5, 6, 7 and 1000. Record 500 must stay out of
            // them, or this check would find data.
            EXPECT_EQ(k.get(no, 500, &out), kNoData) << "never stored";
            const VeltoCalCountProp p = CountPattern();
            EXPECT_EQ(std::memcmp(&out, &p, sizeof out), 0) << "an empty record leaves outProp";
        }
    }
}

// The latest measurement's traceability: the record is zeroed, then each
// kind the measurement names is flagged and read.
TEST_F(TraceabilityRecords, TheTraceabilityOfAMeasurementIsZeroedThenFilledPerKind) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoTraceability t;
        // The fill makes the zeroing visible: with a zeroed record at the start, a call that
        // skipped that step would go unnoticed. An untouched integer flag reads as 0x5A5A5A5A,
        // which the refusing models are checked for.
        std::memset(&t, 0x5A, sizeof t);
        if (!Offers("GetTraceabilityForMeasurement", model)) {
            EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), kNotSupported);
            EXPECT_EQ(t.enWhiteCal, 0x5A5A5A5A);
            continue;
        }
        EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, nullptr), kBad);
        const int answer = VeltoSDK_GetTraceabilityForMeasurement(no, &t);
        // Both answers are legitimate, since the map may name a record that holds nothing. The
        // checks on the flags below hold in either case.
        ASSERT_TRUE(answer == kOk || answer == kNoData) << answer;
        // The flags are copied after the call, and their order must match the pointers on the next
        // line, since the loop uses one index for both.
        const int flags[] = {t.enWhiteCal, t.enGlossCal, t.enUserCal, t.enUvAdjustCal, t.enWaveDiagCal};
        const VeltoTraceabilityProp* props[] = {&t.white, &t.gloss, &t.user, &t.uvadjust, &t.wave};
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(flags[i] == 0 || flags[i] == 1) << i << ": " << flags[i];
            if (flags[i] == 0) {
                EXPECT_TRUE(Same(*props[i], VeltoTraceabilityProp{})) << i << ": not named, zeroed";
            }
        }
        // Dorvo is left out because it keeps no user calibration records: a measurement made on
        // the user calibration yields neither flag there, as the next test shows.
        if (answer == kOk && !ListNames("Dorvo", model)) {
            EXPECT_EQ(t.enWhiteCal + t.enUserCal, 1) << "the white or the user calibration";
        }
    }
}

// What the measurement names decides what is read: the white or the user
// calibration, then the gloss, UV-adjustment and diagnosis records where
// the model keeps them; the numbers that count as none leave their kind
// zeroed; a named record that holds nothing ends the read with 45, the
// kinds before it filled.
TEST_F(TraceabilityRecords, TheMeasurementsRecordNumbersDecideWhatIsRead) {
    const std::string user2 = std::string(kThirdProtocols) + " Brask Tavik";
    // Each kind gets its own date and uuid, so a record copied into the wrong member of the result
    // is recognised.
    const VeltoTraceabilityProp white = Prop({2033, 1, 2, 3, 4, 5}, 21);
    const VeltoTraceabilityProp user = Prop({2034, 2, 3, 4, 5, 6}, 22);
    const VeltoTraceabilityProp gloss = Prop({2035, 3, 4, 5, 6, 7}, 23);
    const VeltoTraceabilityProp uv = Prop({2036, 4, 5, 6, 7, 8}, 24);
    const VeltoTraceabilityProp wave = Prop({2037, 5, 6, 7, 8, 9}, 25);
    const VeltoUvAdjustTraceability uvData = UvData(0, 0, 1.0);
    const VeltoWaveDiagnosis waveData = Diagnosis(0, 0.0f, 20.0f, 0, 0, 0.0f);
    for (const std::string& model : AllSimulatedModels()) {
        if (!Offers("GetTraceabilityForMeasurement", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool gloss2 = ListNames("Halvo_3+ Nerro_3+ Rilko Sultor", model);
        const bool uv2 = ListNames("Nerro Lodrix Rilko Sultor Pavor", model);
        const bool wave2 = ListNames("Brask Tavik Rilko Sultor Quibra Ulvex Vardix", model);
        const bool user2Kept = !ListNames("Dorvo", model);
        // Models listed here use record 1, so the table number in the map really has to be
        // followed: a read that fell back to record 0 would bring other data.
        const int record = ListNames(user2 + " Dorvo", model) ? 1 : 0;
        ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, record, &white), kOk);
        if (user2Kept) {
            ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, record, &user), kOk);
        }
        if (gloss2) {
            ASSERT_EQ(VeltoSDK_SetTraceabilityForGlossCalProp(no, 0, &gloss), kOk);
        }
        if (uv2) {
            ASSERT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no, 7, &uv, &uvData), kOk);
        }
        if (wave2) {
            VeltoWaveDiagnosis d = waveData;
            // Vardix accepts only area 1 and would refuse the 0 that the shared record carries.
            d.area = ListNames("Vardix", model) ? 1 : 0;
            ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 7, &wave, &d), kOk);
        }
        // Quibra's map holds numbers of the kinds it keeps no records of:
        // they count as none.
        const bool quibra = ListNames("Quibra", model);
        // The number meaning none differs by kind: -1 for gloss, where 0 names a real record, but
        // 0 for UV adjustment and diagnosis. The stores above therefore went to gloss record 0 and
        // to record 7 of the other two.
        const char* glossNo = gloss2 || quibra ? "0" : "-1";
        const char* uvNo = uv2 || quibra ? "7" : "0";
        const char* waveNo = wave2 ? "7" : "0";
        const struct {
            const char* what;
            const char *cal, *gcal, *uvcal, *diag;
            bool others;
        } cases[] = {
            {"white, no other", "0", "-1", "0", "0", false},
            {"user, no other", "1", "-1", "0", "0", false},
            {"white and every other kind", "0", glossNo, uvNo, waveNo, true},
            {"user and every other kind", "1", glossNo, uvNo, waveNo, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // All five map fields are written in each case, so nothing from the case before or
            // from the map's initial content decides what is read.
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityCal", c.cal));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityCalTable", std::to_string(record)));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityGcalTable", c.gcal));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityUvcalTable", c.uvcal));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityDiagTable", c.diag));
            VeltoTraceability t;
            std::memset(&t, 0x5A, sizeof t);
            ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), kOk);
            const bool onWhite = std::string(c.cal) == "0";
            const bool others = c.others;
            // The map may name the user calibration on a model that keeps no such records. Then no
            // calibration is flagged, and the result must be entirely zero.
            const bool userRead = !onWhite && user2Kept;
            EXPECT_EQ(t.enWhiteCal, onWhite ? 1 : 0);
            EXPECT_EQ(t.enUserCal, userRead ? 1 : 0);
            EXPECT_TRUE(Same(t.white, onWhite ? white : VeltoTraceabilityProp{}));
            EXPECT_TRUE(Same(t.user, userRead ? user : VeltoTraceabilityProp{}));
            if (!onWhite && !user2Kept) {
                VeltoTraceability zero{};
                EXPECT_EQ(std::memcmp(&t, &zero, sizeof t), 0) << "Dorvo on the user calibration: all zero";
                continue;
            }
            // A kind is flagged only if the case names it and the model keeps it. On Quibra the
            // gloss and UV numbers are real ones, yet both flags must stay 0.
            EXPECT_EQ(t.enGlossCal, others && gloss2 ? 1 : 0);
            EXPECT_TRUE(Same(t.gloss, others && gloss2 ? gloss : VeltoTraceabilityProp{}));
            EXPECT_EQ(t.enUvAdjustCal, others && uv2 ? 1 : 0);
            EXPECT_TRUE(Same(t.uvadjust, others && uv2 ? uv : VeltoTraceabilityProp{}));
            EXPECT_EQ(t.enWaveDiagCal, others && wave2 ? 1 : 0);
            EXPECT_TRUE(Same(t.wave, others && wave2 ? wave : VeltoTraceabilityProp{}));
        }
        if (wave2) {
            // A named diagnosis record without data: 45, the calibration
            // read before it stays.
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityCal", "0"));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityGcalTable", "-1"));
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityUvcalTable", "0"));
            // 500 is a valid diagnosis number to which nothing was stored, so the failure comes
            // from the empty record and not from a refused number.
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityDiagTable", "500"));
            VeltoTraceability t{};
            EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), kNoData);
            EXPECT_EQ(t.enWhiteCal, 1);
            EXPECT_TRUE(Same(t.white, white));
            EXPECT_EQ(t.enWaveDiagCal, 1) << "the failing kind's flag stays set";
            EXPECT_TRUE(Same(t.wave, VeltoTraceabilityProp{})) << "beside an all-zero record";
        }
        // Neither calibration named: offline the map's field holds 0 or 1
        // only, so its read refuses another value with 25.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityDiagTable", "0"));
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MSC_15_TraceabilityCal", "2"));
        VeltoTraceability t{};
        EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), kBad);
    }
}

// The items of the second observer and illuminant condition: those of the
// first but MI and gloss where the comment says.
// The counts the tolerance-item comment gives: 13 items (Wexo 1) to 45
// (Brask, Tavik), Dorvo 18, Wexo 2-3 20.
TEST_F(SettingCapabilityClaims, TheToleranceItemListsHoldThirteenToFortyFiveItems) {
    // Start values outside the possible results, so the first list replaces both. If no model
    // offered the list, 100 and 0 would remain and the final checks would fail.
    int fewest = 100, most = 0;
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoCapability cap{};
        // Models without the list are passed over here; that they refuse it with the right code is
        // checked in the test of all the queries.
        if (VeltoSDK_GetCapabilityOfToleranceItem(no, &cap) != kOk) continue;
        fewest = std::min(fewest, cap.cap_size);
        most = std::max(most, cap.cap_size);
        if (ListNames("Wexo_1", model)) {
            EXPECT_EQ(cap.cap_size, 13);
        }
        if (ListNames("Wexo_2+", model)) {
            EXPECT_EQ(cap.cap_size, 20);
        }
        if (ListNames("Dorvo", model)) {
            EXPECT_EQ(cap.cap_size, 18);
        }
        if (ListNames("Brask Tavik", model)) {
            EXPECT_EQ(cap.cap_size, 45);
        }
    }
    // Checks the extremes over all models, so an unlisted model with fewer than 13 or more than 45
    // items fails too, and the models reaching both ends must be among those tested.
    EXPECT_EQ(fewest, 13);
    EXPECT_EQ(most, 45);
}

TEST_F(SettingCapabilityClaims, TheSecondConditionsToleranceItemsLackMiAndGloss) {
    const VeltoTolerance tolerance{0, 0, 0, 0};
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoCapability cap{};
        if (VeltoSDK_GetCapabilityOfToleranceItem(no, &cap) != kOk) continue;
        const int type = ListNames("Wexo_1", model) ? 12 : 0;
        // Done once per model, after the switch and before the first tolerance is set. It is
        // asserted because the answers expected from the loop below assume that it succeeded.
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        // Takes the ids from the model's own list, so that list and setter are held against each
        // other: each listed item must be accepted under condition 0.
        for (int i = 0; i < cap.cap_size; ++i) {
            const int id = cap.list[i];
            EXPECT_EQ(VeltoSDK_SetTolerance(no, type, 0, id, &tolerance), kOk) << id << " condition 0";
            // Both conditions matter: Halvo and Wexo accept -21 under the second condition as well
            // and so are not named. Jekra's list has no -20, so only -21 is refused there.
            const bool lacking = (id == -21 || id == -20) && ListNames("Nerro Lodrix Jekra Dorvo Brask Tavik", model);
            EXPECT_EQ(VeltoSDK_SetTolerance(no, type, 1, id, &tolerance), lacking ? kBad : kOk) << id << " condition 1";
        }
    }
}

}  // namespace reference_claims_capabilities_traceability_offline
}  // namespace velto::test
