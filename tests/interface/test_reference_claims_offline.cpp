// What the reference comments say, tested on the simulated models through
// the exported functions, one table of claims per function: the filtered
// target list, the sample deletion's range, the UV-coefficient writes'
// checks and years, the job steps' conditions, the traceability checks and
// records in use, the service count reading, the getters' offline
// refusals, the automatic-target threshold, repeated tolerance items and
// the capability queries of the measurement conditions.
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_offline {

constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

// rfind with start position 0 can match at the very beginning and nowhere else, so this is a
// prefix test that doesn't scan the string: "Pavor_2" starts with "Pavor", while "Pavor" later in
// a name doesn't count.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Helpers the claims share. SaveTarget uses ASSERT, so it has to return void, and its callers wrap
// it in ASSERT_NO_FATAL_FAILURE because a failed ASSERT leaves just the helper, not the test. List
// and Filtered return a value, so they use EXPECT and carry on after a failure.
class ReferenceClaims : public InjectedErrorTest {
protected:
    // Reads one measurement condition through its getter. A refusal isn't a failure here: it gives
    // 0, the same as a condition that really is 0, so SaveTarget can ask every model for every
    // condition without knowing which ones it has.
    int Condition(int (*get)(int32_t, int32_t*)) {
        int32_t v = 0;
        return get(no, &v) == kOk ? v : 0;
    }
    // Stores a spectral target of the current conditions with these groups
    // (colour mode where a mode with gloss is set: no gloss value given).
    void SaveTarget(int n, std::initializer_list<int> groups) {
        // Zeroed first, so group slots the caller doesn't fill stay 0. SaveTarget(7, {}) therefore
        // stores a target that belongs to no group.
        VeltoTargetProperty p{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(p.date, date, sizeof date);
        int i = 0;
        // The slots are filled from the front with no bounds check; a caller must not name more
        // groups than group_list holds.
        for (int g : groups) p.group_list[i++] = g;
        std::strcpy(p.name, "T");
        p.meas_type = Condition(VeltoSDK_GetMeasurementType);
        const int mode = Condition(VeltoSDK_GetMeasurementMode);
        // Modes 0 and 2 become 1 and the others pass through, so a model set to 3 stores a target
        // with mode 3.
        p.meas_mode = mode == 0 || mode == 2 ? 1 : mode;
        p.meas_area = Condition(VeltoSDK_GetMeasurementArea);
        p.meas_scie = Condition(VeltoSDK_GetSpecularComponent);
        p.meas_uv = Condition(VeltoSDK_GetUv);
        // The order matters: the clear comes first so that nothing from an earlier target is left
        // in the pending one, then the property, then the data it announces, and the save to
        // number n last.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), kOk);
        const std::vector<double> spectrum(39, 40.0);
        // The two ifs pick the data sets by geometry: setting 0 writes set 1, setting 1 writes set
        // 2, and setting 2 passes both tests and writes both. A model without the condition reads
        // as 0 here and gets set 1.
        if (p.meas_scie != 1) {
            ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), kOk);
        }
        if (p.meas_scie != 0) {
            ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), kOk);
        }
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, n), kOk) << "target " << n;
    }
    // Turns a target list into a vector so that a test can compare it in one step. The list starts
    // zeroed, so a refused call that writes nothing gives an empty vector besides the failed
    // expectation.
    std::vector<int> List(int (*get)(int32_t, VeltoTargetList*)) {
        VeltoTargetList list{};
        EXPECT_EQ(get(no, &list), kOk);
        return std::vector<int>(list.data, list.data + list.size);
    }
    // Sets the filter and reads the list it leaves. The filter stays set after the return, so a
    // later direct call of VeltoSDK_GetTargetListInFilter still works under the mode and groups
    // given last.
    std::vector<int> Filtered(int mode, std::initializer_list<int> groups) {
        VeltoGroup filter{};
        int i = 0;
        for (int g : groups) filter.group[i++] = g;
        EXPECT_EQ(VeltoSDK_SetTargetFilter(no, mode, &filter), kOk);
        return List(VeltoSDK_GetTargetListInFilter);
    }
};

// ------------------------------------------------------ filtered target list
const char* const kFilterModels[] = {"Halvo_2",  "Halvo_3",  "Halvo_4",  "Nerro_1",  "Nerro_2",  "Nerro_3",
                                     "Nerro_4",  "Nerro_5",  "Lodrix_1", "Lodrix_2", "Lodrix_3", "Lodrix_4",
                                     "Lodrix_5", "Jekra_1",  "Jekra_2",  "Jekra_3",  "Jekra_4",  "Jekra_5",
                                     "Dorvo_1",  "Dorvo_2",  "Dorvo_3",  "Brask_1",  "Tavik_1"};

// Stores three targets whose groups overlap differently, runs every filter mode over them, then
// changes the stored targets by save, deletion, protection and map edit. The list has to follow
// each change, which shows that it is worked out from what is stored at the time of the call.
TEST_F(ReferenceClaims, TheFilteredListIsTheStoredTargetsThatPassTheFilter) {
    using V = std::vector<int>;
    for (const char* model : kFilterModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        EXPECT_EQ(List(VeltoSDK_GetTargetListInFilter), V{}) << "no target stored";
        // The groups are chosen to tell the modes apart: target 3 is in groups 1 and 2, target 5
        // in group 2 alone, and target 7 in none.
        ASSERT_NO_FATAL_FAILURE(SaveTarget(3, {1, 2}));
        ASSERT_NO_FATAL_FAILURE(SaveTarget(5, {2}));
        ASSERT_NO_FATAL_FAILURE(SaveTarget(7, {}));
        EXPECT_EQ(List(VeltoSDK_GetTargetListInFilter), (V{3, 5, 7})) << "no filter set: mode 0";
        // Mode 0 ignores the groups. Mode 1 passes a target that shares at least one group with
        // the filter, mode 2 one that is in all of the filter's groups. With {1, 4}, target 3
        // passes mode 1 through group 1 but fails mode 2 for want of group 4. An empty filter
        // therefore passes nothing in mode 1 and everything in mode 2.
        const struct {
            int mode;
            std::initializer_list<int> groups;
            V passed;
        } cases[] = {
            {0, {4}, {3, 5, 7}}, {1, {2}, {3, 5}},    {1, {1, 4}, {3}}, {1, {}, {}},
            {2, {1, 2}, {3}},    {2, {2}, {3, 5}},    {2, {}, {3, 5, 7}}, {2, {1, 4}, {}},
        };
        for (const auto& c : cases) EXPECT_EQ(Filtered(c.mode, c.groups), c.passed) << "mode " << c.mode;

        // A save replaces a target's groups, a deletion removes it, the
        // protection keeps it, and an edited map is seen at once.
        ASSERT_NO_FATAL_FAILURE(SaveTarget(7, {2}));
        EXPECT_EQ(Filtered(1, {2}), (V{3, 5, 7})) << "target 7 saved again with group 2";
        // Target 5 is in group 2, so its absence from the next list can come from nothing but the
        // deletion.
        ASSERT_EQ(VeltoSDK_DeleteTargetData(no, 5), kOk);
        EXPECT_EQ(Filtered(1, {2}), (V{3, 7})) << "target 5 deleted";
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), kOk);
        EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 3), VELTO_RET_DATA_PROTECTED);
        EXPECT_EQ(Filtered(1, {2}), (V{3, 7})) << "a protected target stays";
        // Protection is lifted again before the stored map is edited, so the steps below don't run
        // under it.
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 0), kOk);
        // Where a target's groups are kept differs by model. The presence of the STV_80 entry for
        // target 3 decides which of the two group keys is edited here and again further down.
        const bool secondHeader = MapValue("STV_80_InputAttr3") != "<absent>";
        // The value holds five group fields separated by "@". Group 9 was given to no target
        // before, so a filter on 9 can find target 3 through this edit alone.
        ASSERT_NO_FATAL_FAILURE(SetMapValue(secondHeader ? "STV_80_GroupNo3" : "STV_2_GroupNo3", "9@0@0@0@0"));
        EXPECT_EQ(Filtered(1, {9}), (V{3})) << "the map edited";
        EXPECT_EQ(Filtered(0, {}), List(VeltoSDK_GetSavedTargetList)) << "mode 0 lists every stored target";
        // Writing this one entry is enough for target 11 to count as stored; no property, data or
        // save call is made for it.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("STV_2_InputAttr11", "0"));
        EXPECT_EQ(Filtered(0, {}), (V{3, 7, 11})) << "a target added through the map";
        // 51 is the first number above the group limit of 50. The filter left by the last call is
        // mode 0 with no groups, so the refusal below doesn't depend on the filter comparing
        // groups.
        ASSERT_NO_FATAL_FAILURE(SetMapValue(secondHeader ? "STV_80_GroupNo3" : "STV_2_GroupNo3", "51@0@0@0@0"));
        // The getter is called directly rather than through List, which expects success and would
        // report the refusal as a failure.
        VeltoTargetList list{};
        EXPECT_EQ(VeltoSDK_GetTargetListInFilter(no, &list), kBad) << "a stored group above 50 is refused by the read";
    }
}

// ------------------------------------------------------------ sample deletion
TEST_F(ReferenceClaims, SampleDeletionRefusesBeyondTheModelsLastSampleBeforeSending) {
    // The last sample number expected of each model, written out here rather than taken from the
    // capability, so that the capability is itself checked against it before the deletion is.
    const struct {
        const char* model;
        int last;
    } ranges[] = {{"Halvo_1", 7500}, {"Halvo_4", 7500}, {"Nerro_1", 5100}, {"Nerro_5", 5100}, {"Lodrix_3", 5100},
                  {"Jekra_2", 5100}, {"Jekra_5", 5100}, {"Dorvo_1", 1700}, {"Dorvo_2", 1700}, {"Dorvo_3", 1700},
                  {"Brask_1", 5000}, {"Tavik_1", 5000}, {"Wexo_1", 800},   {"Wexo_3", 800}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.model);
        ASSERT_NO_FATAL_FAILURE(Become(r.model));
        int32_t cap[2] = {};
        VeltoCapability c{};
        ASSERT_EQ(VeltoSDK_GetCapabilityOfSample(no, &c), kOk);
        cap[0] = c.list[0];
        cap[1] = c.list[1];
        EXPECT_EQ(cap[0], 1);
        EXPECT_EQ(cap[1], r.last) << "the range the comment names is the capability's";
        // Taken after the capability query and before the refused calls, so a difference could
        // come from the deletions alone.
        const std::string before = Snapshot();
        // The numbers lie just below the range, just above it, and at 65537, which is 65536 + 1:
        // cut to 16 bits it would become 1, a valid sample, so a check made after such a cut would
        // let it through.
        for (int n : {0, r.last + 1, 65537})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_DeleteSampleData(no, n); }), kBad) << n << ": nothing sent";
        EXPECT_EQ(Snapshot(), before);
        // The counterpart to the refusals: the highest valid number gets past the check, and the
        // call comes back with the injected error because it reached an exchange. Without this, a
        // function that refused everything would pass the loop above.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_DeleteSampleData(no, r.last); }), kInjected)
            << "the last number is sent";
    }
}

// -------------------------------------------------------- UV coefficient sets
// A record every model takes but for the values a case changes.
VeltoUvAdjustCoef Coefficients(int year) {
    // The values suit the strictest models of the test: 1.5 lies within 0 to 200, and the
    // corrections may be negative. The first and last of the 39 entries are filled like the rest,
    // so a case can change one index and leave a record that is valid everywhere else.
    VeltoUvAdjustCoef c{};
    for (int i = 0; i < 39; ++i) {
        c.coef[i] = 1.5;
        c.corr[i] = -2.0;
    }
    c.date = VeltoDateTime{year, 6, 15, 12, 30, 0};
    return c;
}

// Each model first gets records with one fault and must refuse them before any exchange, then a
// record whose acceptance depends on the model, then the first and last valid year, which must
// read back. Models with a UV setting finish with the one refusal that needs an exchange first.
TEST_F(ReferenceClaims, CoefficientWritesCheckEveryValueAndTheYearBeforeAnyExchange) {
    const struct {
        const char* model;
        int type;  // the geometry the model takes
        int uv;    // a UV setting the Rilko and Pavor sets are kept under, else -1
    } models[] = {{"Nerro_2", 0, -1}, {"Nerro_5", 1, -1}, {"Lodrix_2", 0, -1}, {"Lodrix_4", 1, -1},
                  {"Rilko_1", 0, 7},  {"Rilko_2", 1, 9},  {"Sultor_1", 0, 7}, {"Sultor_2", 1, 16},
                  {"Pavor_1", -1, 7}, {"Pavor_2", -1, 12}};
    // One fault to put into an otherwise good record. The lambdas capture nothing, so they convert
    // to plain function pointers.
    struct Refused {
        const char* what;
        void (*change)(VeltoUvAdjustCoef&);
    };
    // The bad values sit at different indexes, 0, 3 and 38, so a check that stops short of either
    // end of an array is noticed. The years 1999 and 2100 are the nearest neighbours of the
    // accepted 2000 to 2099, and 2300 is a later year that also ends in 00.
    const Refused refused[] = {
        {"coefficient 200.5", [](VeltoUvAdjustCoef& c) { c.coef[3] = 200.5; }},
        {"coefficient -200.5", [](VeltoUvAdjustCoef& c) { c.coef[0] = -200.5; }},
        {"correction -200.5", [](VeltoUvAdjustCoef& c) { c.corr[38] = -200.5; }},
        {"month 13", [](VeltoUvAdjustCoef& c) { c.date.month = 13; }},
        {"31 April", [](VeltoUvAdjustCoef& c) { c.date = VeltoDateTime{2030, 4, 31, 0, 0, 0}; }},
        {"year 1999", [](VeltoUvAdjustCoef& c) { c.date.year = 1999; }},
        {"year 2100", [](VeltoUvAdjustCoef& c) { c.date.year = 2100; }},
        {"year 2300", [](VeltoUvAdjustCoef& c) { c.date.year = 2300; }},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        ASSERT_NO_FATAL_FAILURE(Become(m.model));
        const bool camera = m.uv >= 0;
        // The setting has to be in place before the snapshot and the writes: these models keep a
        // set under the current UV setting, and under setting 0 even a good record is refused.
        if (camera) {
            ASSERT_EQ(VeltoSDK_SetUv(no, m.uv), kOk);
        }
        const int area = StartsWith(m.model, "Pavor") ? 2 : 1;
        const std::string before = Snapshot();
        for (const Refused& r : refused) {
            // A fresh good record for each case, so faults don't add up and a refusal belongs to
            // the single change just made.
            VeltoUvAdjustCoef c = Coefficients(2030);
            r.change(c);
            // With the error pending, a call that exchanged anything would return kInjected.
            // Getting kBad shows that the record was checked before the UV setting was asked for.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCoefForUvAdjust(no, area, m.type, 0, &c); }), kBad)
                << r.what << ": not even the UV setting read";
        }
        // The same record with a bad area in place of a bad value, so here the refusal can come
        // from the area argument alone.
        const VeltoUvAdjustCoef good = Coefficients(2030);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCoefForUvAdjust(no, 5, m.type, 0, &good); }), kBad)
            << "area 5: nothing read";
        EXPECT_EQ(Snapshot(), before);
        VeltoUvAdjustCoef negative = Coefficients(2030);
        negative.coef[7] = -0.5;
        // Called without an injected error because the outcome differs by model: -0.5 is within
        // the wider range of Nerro and Lodrix, which really store it, and below the 0 that Rilko,
        // Sultor and Pavor start at.
        EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, area, m.type, 0, &negative), camera ? kBad : kOk)
            << "a negative coefficient: Rilko and Pavor take 0 to 200";
        // The years kept read back as written.
        for (int year : {2000, 2099}) {
            const VeltoUvAdjustCoef c = Coefficients(year);
            // Written with condition 1, while the negative record above went in with condition 0.
            // Reading back 1 thus shows that this write replaced the earlier one.
            ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, area, m.type, 1, &c), kOk) << year;
            int cond = -1;
            VeltoUvAdjustCoef back{};
            ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, area, m.type, &cond, &back), kOk) << year;
            EXPECT_EQ(cond, 1);
            EXPECT_EQ(back.date.year, year);
            EXPECT_EQ(back.coef[3], 1.5);
            EXPECT_EQ(back.corr[38], -2.0);
        }
        if (!camera) continue;
        // The UV setting is the one thing that decides after its read.
        ASSERT_EQ(VeltoSDK_SetUv(no, 0), kOk);
        // The same good record is tried twice under setting 0. The plain call shows the refusal;
        // the call with the injected error shows that this refusal, unlike those above, comes
        // after an exchange.
        EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, area, m.type, 0, &good), kBad) << "UV setting 0 keeps no set";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCoefForUvAdjust(no, area, m.type, 0, &good); }), kInjected)
            << "the UV setting is read first";
    }
}

// ------------------------------------------------------------------ job steps
// What one model's steps keep of the measurement conditions: the values
// each takes (read back as written), or kAny (any value, read back as
// `reads`).
constexpr int kAny = 1000;
// The values one field accepts. The test recognises kAny by the first entry and UV 7 by the last,
// so a list of real values has to stay in ascending order.
struct Kept {
    std::vector<int> taken;  // {kAny} for any value
    int reads = 0;           // read back for kAny
};
struct StepModel {
    const char* model;
    Kept type, mode, area, angle, scie, uv;
    bool uvUnwritten = false;  // the getter leaves meas_uv as it was
};
// These constants must stay above kStepModels: the table copies them when it is initialised, and
// within a source file such objects are initialised in the order they are defined. Moved below it,
// they would be copied while still empty.
const Kept kNotKept{{kAny}, -1};
const Kept kModeReadsOne{{kAny}, 1};
const Kept kReadsZero{{kAny}, 0};
const Kept kMode{{0, 1, 2}};
const Kept kArea{{0, 1}};
const Kept kScie{{0, 1, 2}};
// One row per model, in the order type, mode, area, angle, scie, uv. A row without the last value
// leaves uvUnwritten false, which means that the getter does write meas_uv.
const StepModel kStepModels[] = {
    {"Halvo_3", kNotKept, kMode, kArea, kNotKept, kNotKept, kNotKept},
    {"Halvo_4", kNotKept, kMode, kArea, kNotKept, kNotKept, kNotKept},
    {"Nerro_1", kNotKept, kMode, kArea, kNotKept, kScie, {{0, 1}}},
    {"Nerro_2", kNotKept, kMode, kArea, kNotKept, kScie, {{0, 1, 3}}},
    {"Nerro_3", kNotKept, kMode, kArea, kNotKept, kScie, {{0, 1, 3, 7}}},
    {"Nerro_5", kNotKept, kMode, kArea, kNotKept, kScie, {{0, 1, 3, 7}}},
    {"Lodrix_1", kNotKept, kModeReadsOne, kArea, kNotKept, kScie, {{0, 1}}},
    {"Lodrix_2", kNotKept, kModeReadsOne, kArea, kNotKept, kScie, {{0, 1, 3}}},
    {"Lodrix_4", kNotKept, kModeReadsOne, kArea, kNotKept, kScie, {{0, 1, 3, 7}}},
    {"Jekra_1", kNotKept, kModeReadsOne, kNotKept, kNotKept, kScie, kNotKept, true},
    {"Jekra_2", kNotKept, kModeReadsOne, kNotKept, kNotKept, kScie, kNotKept, true},
    {"Jekra_3", kNotKept, kModeReadsOne, kNotKept, kNotKept, kScie, kNotKept},
    {"Jekra_5", kNotKept, kModeReadsOne, kNotKept, kNotKept, kScie, kNotKept},
    {"Brask_1", kNotKept, kModeReadsOne, kArea, kNotKept, kScie, kNotKept},
    {"Tavik_1", kNotKept, kModeReadsOne, kNotKept, kNotKept, kScie, kNotKept},
};

// A step that all the listed models accept: the conditions left at 0 are in every list of taken
// values. meas_scie is 1 rather than 2 because UV 7 is refused together with both geometries, and
// the UV cases need 7 to be judged by itself.
VeltoJobStepOperation Step() {
    VeltoJobStepOperation s{};
    s.image_num = 3;
    s.meas_scie = 1;
    s.auto_ave_times = 2;
    s.manu_ave_times = 3;
    s.relation_target = 5;
    s.enable_meas = 1;
    s.enable_next = 1;
    std::strcpy(s.data_name, "DN");
    std::strcpy(s.comment, "CM");
    return s;
}

// For every model, sets one condition field at a time to a range of values and checks that the
// write is taken or refused as the table says. Where it is taken, the step is read back and must
// hold the value written, or the fixed value the model reports for a condition it doesn't keep.
TEST_F(ReferenceClaims, JobStepsKeepTheConditionsTheirModelSays) {
    using Field = int32_t VeltoJobStepOperation::*;
    for (const StepModel& m : kStepModels) {
        SCOPED_TRACE(m.model);
        ASSERT_NO_FATAL_FAILURE(Become(m.model));
        // The member pointers let one loop write and read any of the fields. meas_ldirection has
        // no column in the table because it behaves alike on all these models: any value is taken
        // and 0 is read back.
        const struct {
            const char* name;
            Field field;
            const Kept& kept;
        } fields[] = {{"meas_type", &VeltoJobStepOperation::meas_type, m.type},
                      {"meas_mode", &VeltoJobStepOperation::meas_mode, m.mode},
                      {"meas_area", &VeltoJobStepOperation::meas_area, m.area},
                      {"meas_angle", &VeltoJobStepOperation::meas_angle, m.angle},
                      {"meas_scie", &VeltoJobStepOperation::meas_scie, m.scie},
                      {"meas_uv", &VeltoJobStepOperation::meas_uv, m.uv},
                      {"meas_ldirection", &VeltoJobStepOperation::meas_ldirection, kReadsZero}};
        for (const auto& f : fields) {
            const bool any = f.kept.taken.front() == kAny;
            // The values cover everything the table lists plus some that no list contains, such as
            // -5, 9 and 17. On Nerro_2, for instance, meas_uv takes 0, 1 and 3 and refuses 7.
            for (int v : {-5, -1, 0, 1, 2, 3, 7, 9, 17}) {
                SCOPED_TRACE(::testing::Message() << f.name << " " << v);
                VeltoJobStepOperation step = Step();
                step.*f.field = v;
                const bool taken = any || std::find(f.kept.taken.begin(), f.kept.taken.end(), v) != f.kept.taken.end();
                ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &step), taken ? kOk : kBad);
                if (!taken) continue;
                VeltoJobStepOperation back;
                // The pattern marks what the getter doesn't write. An untouched 32-bit field reads
                // 0x55555555, which is how the unwritten meas_uv is recognised, and the text
                // fields are checked at the first byte past their length, index 30 and index 100.
                std::memset(&back, 0x55, sizeof back);
                ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 2, &back), kOk);
                const bool unwritten = m.uvUnwritten && f.field == &VeltoJobStepOperation::meas_uv;
                EXPECT_EQ(back.*f.field, unwritten ? 0x55555555 : any ? f.kept.reads : v);
                EXPECT_EQ(std::string(back.data_name), "DN");
                EXPECT_EQ(static_cast<unsigned char>(back.data_name[30]), 0x55) << "beyond 30 bytes: as it was";
                EXPECT_EQ(static_cast<unsigned char>(back.comment[100]), 0x55) << "beyond 100 bytes: as it was";
            }
        }
        // True for the models whose UV list ends in 7; an unkept field ends in kAny and is passed
        // over. UV 7 was accepted above with geometry 1, so the refusal here comes from the pair,
        // not from either value alone.
        if (m.uv.taken.back() == 7) {
            VeltoJobStepOperation both = Step();
            both.meas_uv = 7;
            both.meas_scie = 2;
            EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &both), kBad) << "UV 7 with both geometries";
        }
    }
}

// -------------------------------------------------- traceability records
using velto::test::AllSimulatedModels;
using velto::test::ListNames;
using velto::test::ListedOn;
using velto::test::Offers;

// Checks both that an accepted check leaves the record number under the key of its type and that a
// bad type or number is refused with nothing sent. Models without the check must answer that it
// isn't supported.
TEST_F(ReferenceClaims, ATraceabilityCheckSendsOneCommandAndKeepsNoOutcome) {
    // The models that offer a check are its row of the offered table.
    const struct {
        const char* name;
        int (*check)(int, int, int);
        const char* function;
        int last;  // the last record number
        // A printf pattern with exactly one %d, which takes the digit that tells type 0 from type
        // 1.
        const char* key;
    } checks[] = {
        {"white", VeltoSDK_CheckTraceabilityWhiteCal, "CheckTraceabilityWhiteCal", 1, "CDT_1%d_WhiteCalTable"},
        {"gloss", VeltoSDK_CheckTraceabilityGlossCal, "CheckTraceabilityGlossCal", 1, "CDT_2%d_GlossCalTable"},
        {"user", VeltoSDK_CheckTraceabilityUserCal, "CheckTraceabilityUserCal", 1, "UDT_1%d_UserCalTable"},
        {"UV adjustment", VeltoSDK_CheckTraceabilityUvAdjust, "CheckTraceabilityUvAdjust", 15, "FLO_1%d_UvCalTable"},
    };
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& c : checks) {
            SCOPED_TRACE(::testing::Message() << model << " " << c.name);
            if (!Offers(c.function, model)) {
                EXPECT_EQ(c.check(no, 0, 0), VELTO_RET_NOT_SUPPORTED);
                continue;
            }
            char key0[32], key1[32];
            // The last record number, 15, doubles as the mark of the UV row, whose keys use the
            // digits 5 and 6 instead of 4 and 5. Type 0 is thus FLO_15_UvCalTable for UV but
            // CDT_14_WhiteCalTable for white.
            const bool uv = c.last == 15;
            std::snprintf(key0, sizeof key0, c.key, uv ? 5 : 4);
            std::snprintf(key1, sizeof key1, c.key, uv ? 6 : 5);
            // Type 0 gets the highest record and type 1 record 0, so a number stored under the
            // wrong type's key would show as a mismatch.
            EXPECT_EQ(c.check(no, 0, c.last), kOk);
            EXPECT_EQ(MapValue(key0), std::to_string(c.last)) << "type 0";
            EXPECT_EQ(c.check(no, 1, 0), kOk);
            EXPECT_EQ(MapValue(key1), "0") << "type 1";
            const std::string before = Snapshot();
            // Each pair has one bad argument and one good one: type 2, type -1, a record one past
            // the last, and record -1.
            const std::pair<int, int> refused[] = {{2, 0}, {-1, 0}, {0, c.last + 1}, {1, -1}};
            for (const std::pair<int, int>& r : refused)
                EXPECT_EQ(WithInjectedError([&] { return c.check(no, r.first, r.second); }), kBad)
                    << r.first << "/" << r.second << ": nothing sent";
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(WithInjectedError([&] { return c.check(no, 0, 0); }), kInjected) << "one command is sent";
        }
    }
}

// The record each kind has in use: its numbers on the models that keep it
// (the setter's row of the offered table), read back; a model whose getter's
// row names it and whose setter's leaves it out only reads it.
TEST_F(ReferenceClaims, TheRecordInUseTakesItsModelsNumbersAndReadsBack) {
// Builds a row from one name, so the setter, the getter and the two strings looked up in the
// offered table can't drift apart. KIND("white", TraceabilityForWhiteCal, 1) gives
// VeltoSDK_SetTraceabilityForWhiteCal along with the string "SetTraceabilityForWhiteCal".
#define KIND(WHAT, NAME, LAST) \
    {WHAT, VeltoSDK_Set##NAME, VeltoSDK_Get##NAME, "Set" #NAME, "Get" #NAME, LAST}
    const struct {
        const char* name;
        int (*set)(int, int);
        int (*get)(int, int*);
        const char* setter;
        const char* getter;
        int last;
    } kinds[] = {
        KIND("white", TraceabilityForWhiteCal, 1),
        KIND("gloss", TraceabilityForGlossCal, 1),
        KIND("user", TraceabilityForUserCal, 1),
        KIND("UV adjustment", TraceabilityForUvAdjust, 15),
        KIND("diagnosis", TraceabilityForDiagnosis, 1000),
        KIND("zero count", TraceabilityForZeroCalCount, 1000),
        KIND("white count", TraceabilityForWhiteCalCount, 1000),
    };
#undef KIND
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& k : kinds) {
            SCOPED_TRACE(::testing::Message() << model << " " << k.name);
            // A value no record number can have; if it is still there after a refused read, the
            // getter left the output alone.
            int32_t out = -7;
            const bool sets = Offers(k.setter, model), gets = Offers(k.getter, model);
            // Handled first so that, further down, a model without the setter is also one without
            // the getter and both must refuse.
            if (!sets && gets) {
                EXPECT_EQ(k.set(no, 0), VELTO_RET_NOT_SUPPORTED);
                EXPECT_EQ(k.get(no, &out), kOk);
                continue;
            }
            EXPECT_TRUE(gets || !sets) << "a model that sets the record reads it";
            if (!sets) {
                EXPECT_EQ(k.set(no, 0), VELTO_RET_NOT_SUPPORTED);
                EXPECT_EQ(k.get(no, &out), VELTO_RET_NOT_SUPPORTED);
                EXPECT_EQ(out, -7);
                continue;
            }
            // The highest number comes last on purpose: it is the record in use when the refused
            // numbers are tried, and the final read expects to find it unchanged.
            for (int n : {0, k.last}) {
                ASSERT_EQ(k.set(no, n), kOk) << n;
                ASSERT_EQ(k.get(no, &out), kOk);
                EXPECT_EQ(out, n);
            }
            for (int n : {-1, k.last + 1})
                EXPECT_EQ(WithInjectedError([&] { return k.set(no, n); }), kBad) << n << ": nothing sent";
            ASSERT_EQ(k.get(no, &out), kOk);
            EXPECT_EQ(out, k.last) << "a refused number changes nothing";
        }
    }
}

// ------------------------------------------------------ the service count reading
TEST_F(ReferenceClaims, TheCountReadingLeavesRilkosUvConditionWithoutASettingUntilSetUv) {
    // Runs the count reading with each uvc value and looks at what it does to the UV setting. The
    // Quibra models have no such setting and serve as the contrast.
    for (const char* model : {"Rilko_1", "Rilko_2", "Sultor_1", "Sultor_2", "Quibra_1", "Quibra_2"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // Covers the Sultor models too, which are expected to behave like Rilko here.
        const bool rilko = !StartsWith(model, "Quibra");
        for (int uvc : {0, 1, 2}) {
            VeltoMeasureCount counts;
            // Filled so that an entry the call skips can be seen. 0x7F7F7F7F is a large positive
            // number and would pass the test for greater than 0, hence the separate comparison
            // with it below.
            std::memset(&counts, 0x7F, sizeof counts);
            ASSERT_EQ(VeltoSDK_MeasureCount(no, uvc, 1, &counts), kOk) << uvc;
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(counts.sample[i], 0) << "the simulated sample counts, " << i;
                EXPECT_GT(counts.refere[i], 0) << i;
                EXPECT_NE(counts.refere[i], 0x7F7F7F7F) << i;
            }
            int32_t uv = -5;
            if (!rilko) {
                EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_NOT_SUPPORTED);
                continue;
            }
            // After uvc 0 the setting reads back as 0; after 1 or 2 the getter finds a state that
            // matches no setting and reports an unexpected value.
            EXPECT_EQ(VeltoSDK_GetUv(no, &uv), uvc == 0 ? kOk : VELTO_RET_UNEXPECTED_VALUE) << "after uvc " << uvc;
            if (uvc == 0) {
                EXPECT_EQ(uv, 0);
            }
        }
        if (rilko) {
            // The loop ends with uvc 2, so the model has no readable setting at this point, and
            // the successful read that follows is owed to this call.
            ASSERT_EQ(VeltoSDK_SetUv(no, 0), kOk);
            int32_t uv = -5;
            EXPECT_EQ(VeltoSDK_GetUv(no, &uv), kOk) << "SetUv sets a setting again";
            EXPECT_EQ(uv, 0);
        } else {
            VeltoMeasureCount counts{};
            // 3 lies outside the 0 to 2 used above, yet the reading succeeds, which shows that the
            // argument isn't checked on these models.
            EXPECT_EQ(VeltoSDK_MeasureCount(no, 3, 0, &counts), kOk) << "Quibra does not use uvc";
        }
    }
}

// -------------------------------------------- the getters' offline refusals
TEST_F(ReferenceClaims, AMapValueOutsideItsFieldIsRefusedWith25NotReportedAs190) {
    // Pairs each getter with the map entry it reads, on models from several families, so that a
    // bad value can be planted behind the getter's back.
    const struct {
        const char* model;
        const char* key;
        int (*get)(int32_t, int32_t*);
    } getters[] = {
        {"Nerro_1", "MCN_3_MeasCondGeometry", VeltoSDK_GetSpecularComponent},
        {"Brask_1", "MCN_3_MeasCondGeometry", VeltoSDK_GetSpecularComponent},
        {"Lodrix_2", "MCN_4_MeasCondMode", VeltoSDK_GetMeasurementMode},
        {"Rilko_1", "MCN_4_MeasCondMode", VeltoSDK_GetMeasurementMode},
        {"Nerro_3", "MCN_19_MeasCondUV", VeltoSDK_GetUv},
        {"Halvo_2", "MCN_2_MeasCondArea", VeltoSDK_GetMeasurementArea},
        {"Ulvex_1", "MCN_2_MeasCondArea", VeltoSDK_GetMeasurementArea},
    };
    for (const auto& g : getters) {
        SCOPED_TRACE(::testing::Message() << g.model << " " << g.key);
        ASSERT_NO_FATAL_FAILURE(Become(g.model));
        // The texts run from small values that are merely outside the field to 70000, which
        // doesn't fit in 16 bits. The output must keep its -7, so a caller never sees the bad
        // value.
        for (const char* text : {"5", "9", "200", "70000"}) {
            ASSERT_NO_FATAL_FAILURE(SetMapValue(g.key, text));
            int32_t out = -7;
            EXPECT_EQ(g.get(no, &out), kBad) << text;
            EXPECT_EQ(out, -7) << text;
        }
    }
}

// ------------------------------------------------ automatic-target threshold
TEST_F(ReferenceClaims, TheAutoTargetThresholdIsNotRoundedToHundredths) {
    for (const char* model : {"Halvo_3", "Nerro_4", "Lodrix_3", "Jekra_5", "Dorvo_2", "Dorvo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // The capability counts in hundredths: 1 to 999 stands for thresholds of 0.01 to 9.99.
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTargetThreshold), (std::vector<int>{1, 999}));
        // Both ends of the range and one value between two hundredths. Rounding would bring 1.234
        // back as 1.23, and the exact comparison of floats below would then fail.
        for (float t : {0.01f, 1.234f, 9.99f}) {
            ASSERT_EQ(VeltoSDK_SetAutoTarget(no, 1, t), kOk) << t;
            int32_t on = -1;
            float back = -1.0f;
            ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &back), kOk);
            EXPECT_EQ(on, 1);
            EXPECT_EQ(back, t);
        }
        // 0.005 and 9.995 lie half a hundredth outside the range. They must be refused as given,
        // not rounded to a neighbour first, which could turn 0.005 into the valid 0.01.
        for (float t : {0.005f, 9.995f, 0.0f}) EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, t), kBad) << t;
    }
}

// --------------------------------------------------- repeated tolerance items
TEST_F(ReferenceClaims, ARepeatedToleranceItemIsKeptInTheCacheAndSavedOnce) {
    // Follows one list with a repeated item through the cache, the save and a fresh load, then
    // repeats the cache part for a target's own selection.
    for (const char* model : {"Halvo_3", "Nerro_3", "Lodrix_4", "Jekra_3", "Dorvo_2", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        // Item -1 appears three times, once after a 0, so the order read back also shows that the
        // gap is closed. Entries not given here are 0.
        const VeltoSelectedToleranceList given{{-1, -1, -2, 0, -1}};
        ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &given), kOk);
        VeltoSelectedToleranceList back{};
        ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), kOk);
        EXPECT_EQ(std::vector<int>(back.id, back.id + 5), (std::vector<int>{-1, -1, -1, -2, 0})) << "as given, sorted";
        ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), kOk);
        // Loading again replaces the cached list with what the instrument kept. Without it the
        // next read could return the cached list, and the single -1 expected below would prove
        // nothing about the save.
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), kOk);
        EXPECT_EQ(std::vector<int>(back.id, back.id + 3), (std::vector<int>{-1, -2, 0})) << "the instrument's selection";
        // Starts an empty pending target, so the list read back further down is the one set here.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &given), kOk);
        ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &back), kOk);
        EXPECT_EQ(std::vector<int>(back.id, back.id + 5), (std::vector<int>{-1, -1, -1, -2, 0}));
    }
}

// ------------------------------------------------------ capability queries
// The kind and values a query answers with on each model its row of the
// offered table names (a model it names needs a row of values here); every
// other model answers 30.
TEST_F(ReferenceClaims, CapabilityQueriesListTheirModelsValues) {
    using V = std::vector<int>;
    // Families that share a row of values in some queries, kept in one string so such a row can be
    // written by adding to it.
    const std::string nerroLine = "Nerro Lodrix Jekra Dorvo Brask Tavik";
    // A row's models: the models named, or kEvery, every model the query's
    // row of the offered table names.
    const std::string kEvery = "every model that offers it";
    struct Row {
        std::string models;
        int kind;
        V values;
    };
    // The expected answers are spelled out by hand and set against two sources: the offered table,
    // for which models answer at all, and the model itself, for the kind and the values.
    const struct {
        const char* name;
        int (*query)(int32_t, VeltoCapability*);
        std::vector<Row> rows;
    } queries[] = {
        {"MeasAngle", VeltoSDK_GetCapabilityOfMeasAngle, {{kEvery, 1, {1, 2, 4, 8, 16, 32}}}},
        {"TiltDetection", VeltoSDK_GetCapabilityOfTiltDetection, {{kEvery, 0, {0, 1}}}},
        {"MeasMode",
         VeltoSDK_GetCapabilityOfMeasMode,
         {{"Halvo", 0, {0, 1, 2}}, {"Nerro", 0, {0, 1, 2, 3}}, {"Lodrix Jekra Dorvo Brask Tavik", 0, {1, 3}},
          {"Rilko Sultor", 0, {0, 1}}}},
        {"SpecularComponent",
         VeltoSDK_GetCapabilityOfSpecularComponent,
         {{kEvery, 0, {0, 1, 2}}}},
        {"Uv",
         VeltoSDK_GetCapabilityOfUv,
         {{"Nerro_1 Lodrix_1", 0, {0, 1}},
          {"Nerro_2 Lodrix_2", 0, {0, 1, 9}},
          {"Nerro_3+ Lodrix_3+", 0, {0, 1, 7, 9}},
          {"Rilko Sultor Pavor", 0, {0, 7, 8, 15, 16, 9, 10, 11, 12}}}},
        {"UvFilter", VeltoSDK_GetCapabilityOfUvFilter, {{kEvery, 2, {0, 999}}}},
        {"AutoAverageTimes", VeltoSDK_GetCapabilityOfAutoAverageTimes,
         {{kEvery, 2, {1, 10}}}},
        {"ManuAverageTimes", VeltoSDK_GetCapabilityOfManuAverageTimes,
         {{"Halvo " + nerroLine, 2, {1, 30}}, {"Wexo", 2, {1, 10}}}},
        {"ManuAverageSaveMode", VeltoSDK_GetCapabilityOfManuAverageSaveMode, {{kEvery, 0, {0, 1}}}},
        {"SmcEnable", VeltoSDK_GetCapabilityOfSmcEnable, {{kEvery, 0, {0, 1}}}},
        {"Direction", VeltoSDK_GetCapabilityOfDirection, {{kEvery, 0, {0, 1}}}},
        {"Sample",
         VeltoSDK_GetCapabilityOfSample,
         {{"Halvo", 2, {1, 7500}}, {"Nerro Lodrix Jekra", 2, {1, 5100}}, {"Brask Tavik", 2, {1, 5000}},
          {"Dorvo", 2, {1, 1700}}, {"Wexo", 2, {1, 800}}}},
        {"Target",
         VeltoSDK_GetCapabilityOfTarget,
         {{"Halvo_1 Halvo_2", 2, {1, 2500}}, {"Halvo_3+", 2, {1, 2600}},
          {"Nerro_1 Nerro_2 Lodrix_1 Lodrix_2 Jekra_1 Jekra_2 Dorvo", 2, {1, 1000}},
          {"Nerro_3+ Lodrix_3+ Jekra_3+ Brask Tavik", 2, {1, 1100}}, {"Wexo", 2, {1, 200}}}},
        {"AutoTarget", VeltoSDK_GetCapabilityOfAutoTarget,
         {{kEvery, 0, {0, 1}}}},
        {"TargetFilter", VeltoSDK_GetCapabilityOfTargetFilter, {{kEvery, 0, {0, 1, 2}}}},
        {"TargetProtect", VeltoSDK_GetCapabilityOfTargetProtect, {{kEvery, 0, {0, 1}}}},
        {"Parametric",
         VeltoSDK_GetCapabilityOfParametric,
         {{"Halvo Wexo Nerro Lodrix Jekra Dorvo", 0, {0, 1, 2}}, {"Brask Tavik", 0, {0, 1, 2, 3}}}},
        {"WarningLevel", VeltoSDK_GetCapabilityOfWarningLevel, {{kEvery, 2, {0, 100}}}},
    };
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& q : queries) {
            SCOPED_TRACE(::testing::Message() << model << " " << q.name);
            // Whether this very model answers the query. It can differ from the answer for its
            // base model below, and both are needed: this one decides the return code, the other
            // whether a row of values must exist.
            const bool offered = Offers(std::string("GetCapabilityOf") + q.name, model);
            // A family built on another's model is named where its base is,
            // so its base's row names it; where it refuses the query (it
            // refuses the setter) that row lists none of its values.
            const bool listed = Offers(std::string("GetCapabilityOf") + q.name, BaseModel(model));
            const Row* row = nullptr;
            // There is no break, so if two rows named the same model the later one would be used;
            // the rows of one query should not overlap.
            for (const Row& r : q.rows)
                if (r.models == kEvery ? listed : ListNames(r.models, model)) row = &r;
            // Works in both directions: a model added to the offered table without values here
            // fails, and so does a row here for a model the table doesn't name.
            EXPECT_EQ(row != nullptr, listed) << "a row of values where the table offers the query";
            VeltoCapability cap{};
            ASSERT_EQ(q.query(no, &cap), offered ? kOk : VELTO_RET_NOT_SUPPORTED);
            // Without a row there is nothing to compare, and a model that refuses the query has
            // filled in no values, even where its base has a row.
            if (!row || !offered) continue;
            EXPECT_EQ(cap.cap_type, row->kind);
            // (The row's values as the model lists them: less a value leading
            // into a calibration state that asks for what it refuses.)
            EXPECT_EQ(V(cap.list, cap.list + cap.cap_size),
                      ListedOn(std::string("GetCapabilityOf") + q.name, model, row->values));
        }
    }
}

}  // namespace reference_claims_offline
}  // namespace velto::test
