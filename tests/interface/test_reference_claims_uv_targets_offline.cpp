// What the reference comments of the display type, the offline-mode
// functions, the UV adjustment, the colour calculation and the target cache
// say, tested on the simulated models through the exported functions, one
// table of claims per function on every model it names.
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_uv_targets_offline {

// The section comments quote results as numbers. The assertions pair them with these names: a type
// "refused with 25" is checked against kBad and one that "answers 45" against kNoData, while
// success is 0. Use the names in new claims, so that a comment and its assertion can be matched.
constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNotSupported = VELTO_RET_NOT_SUPPORTED;
constexpr int kNoData = VELTO_RET_NO_DATA;
// A result equal to this code shows that a call reached the simulated instrument and took the
// pending error there. That only works while the code differs from the four above: a setter that
// refused its argument by itself returns kBad and leaves the injected error untaken.
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

// Every simulated model, from the product table.
const std::vector<std::string>& kModels = AllSimulatedModels();

using velto::test::GuardBefore30;
using velto::test::ListNames;
using velto::test::Offers;
// The arguments are swapped against ListNames, so that a condition reads "is this model one of
// these". A bare family name matches each version of it, "Wexo_1" one version and "Halvo_3+" that
// version and later ones. A single version therefore has to be asked before its family in a chain
// of conditions.
bool Is(const std::string& model, const char* models) { return ListNames(models, model); }


// The helpers act on the model last selected with Become, because they read its current conditions
// through the handle no. Several are void and use ASSERT macros, and a failed ASSERT leaves only
// the helper, not the test. Callers therefore wrap them in ASSERT_NO_FATAL_FAILURE, or they would
// run on with a half-built target.
class ReferenceClaimsUvTargets : public InjectedErrorTest {
protected:
    // Selects a measuring area: through the setter, or on the models that
    // take the area from a switch (Nerro, Lodrix) through the map.
    void SetArea(int area) {
        // The setter's own answer picks the path, so no list of models is needed here. Only
        // kNotSupported leads to the map entry, which takes the area as decimal text. Any other
        // failure goes to the assertion below and is not hidden by the fallback.
        const int rc = VeltoSDK_SetMeasurementArea(no, area);
        if (rc == kNotSupported) {
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MCN_2_MeasCondArea", std::to_string(area)));
        } else {
            ASSERT_EQ(rc, kOk) << "area " << area;
        }
    }
    // Reads one setting and gives 0 for a getter that does not return kOk. A model without the
    // setting, for example without a UV setting, thus gets 0 in that header field, and NewTarget
    // needs no case for it. A reading that returns a warning also counts as 0.
    int Condition(int (*get)(int32_t, int32_t*)) {
        int32_t v = 0;
        return get(no, &v) == kOk ? v : 0;
    }
    // A new spectral target of the current conditions (Wexo: light type 2
    // at every angle) in the cache, named name.
    void NewTarget(const std::string& model, const char* name) {
        // Clearing first removes the data of an earlier target, so the cache holds just what is
        // stored below. The header is then set before its data, and the data types written follow
        // from the header's fields. Nothing is saved to the instrument here; SaveTarget does that.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        VeltoTargetProperty p{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, name);
        const std::vector<double> spectrum(39, 40.0);
        if (Is(model, "Wexo")) {
            // The value 63 has its six lowest bits set, one for each angle, and the loop below
            // fills six data types to match, 12 to 17. The value 4 has only bit 2 set, for light
            // type 2. Changing the angles here means changing the range of that loop too.
            p.meas_angle = 63;
            p.meas_ldirection = 4;
            ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), kOk);
            for (int t = 12; t <= 17; ++t) ASSERT_EQ(VeltoSDK_SetTargetData(no, t, spectrum.data()), kOk) << t;
            return;
        }
        p.meas_type = Condition(VeltoSDK_GetMeasurementType);
        const int mode = Condition(VeltoSDK_GetMeasurementMode);
        // Modes 0 and 2 become 1, because only data types 1 and 2 are stored below; the tests
        // treat mode 0 as colour and gloss, which would want gloss data too. A mode getter that
        // fails also ends here, since Condition turns the failure into 0. Other modes pass
        // unchanged.
        p.meas_mode = mode == 0 || mode == 2 ? 1 : mode;
        p.meas_area = Condition(VeltoSDK_GetMeasurementArea);
        p.meas_scie = Condition(VeltoSDK_GetSpecularComponent);
        p.meas_uv = Condition(VeltoSDK_GetUv);
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), kOk);
        // Component 0 stands for SCI alone and 2 for SCI and SCE, as the colour tests use them. So
        // 0 stores data type 1 only, 1 stores type 2 only and 2 stores both. Halvo is left out of
        // the second step and never gets type 2.
        if (p.meas_scie != 1) {
            ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), kOk);
        }
        if (p.meas_scie != 0 && !Is(model, "Halvo")) {
            ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), kOk);
        }
    }
    // Targets saved here all bear the name "T". Tests that later cache a target named "U" or
    // "Cached" rely on this to tell a loaded target from one that was merely left in the cache.
    void SaveTarget(const std::string& model, int n) {
        ASSERT_NO_FATAL_FAILURE(NewTarget(model, "T"));
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, n), kOk) << "target " << n;
    }
    // This returns a value, so it can only use EXPECT: a fatal assertion needs a void function.
    // The list starts zeroed, so a call that fails without writing gives an empty vector and the
    // caller's comparison then fails as well, unless it expected no targets.
    std::vector<int> Saved() {
        VeltoTargetList list{};
        EXPECT_EQ(VeltoSDK_GetSavedTargetList(no, &list), kOk);
        return std::vector<int>(list.data, list.data + list.size);
    }
    // The last target number the model stores.
    int LastTarget() {
        // The capability's list is read as a range here, not as single values: entry 0 is the
        // first number, checked to be 1, and entry 1 the last. A model that stores 1100 targets
        // gives {1, 1100} and the result is 1100.
        VeltoCapability c{};
        EXPECT_EQ(VeltoSDK_GetCapabilityOfTarget(no, &c), kOk);
        EXPECT_EQ(c.list[0], 1);
        return c.list[1];
    }
};


// -------------------------------------------------------------- display type
TEST_F(ReferenceClaimsUvTargets, TheDisplayTypeTakesTheModelsBitsAndRefusesOthersBeforeSending) {
    // The three lists are what the capability call must return, in this order. Wexo has no bits 4,
    // 8 and 64, and its first version also lacks 1024 and 2048. The gaps matter below, where a
    // missing bit serves as the refused value.
    const std::vector<int> eight = {1, 2, 4, 8, 16, 32, 64, 128};
    const std::vector<int> wexo1 = {1, 2, 16, 32, 128, 256, 512};
    const std::vector<int> wexo23 = {1, 2, 16, 32, 128, 256, 512, 1024, 2048};
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int32_t type = -7;
        if (!Offers("SetDisplayType", model)) {
            EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfDisplayType, kNotSupported), std::vector<int>{});
            EXPECT_EQ(VeltoSDK_SetDisplayType(no, 1), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetDisplayType(no, &type), kNotSupported);
            continue;
        }
        // Wexo_1 is asked first because the plain name Wexo matches it as well; the other way
        // round it would be given the longer list of the later versions.
        const std::vector<int>& bits = Is(model, "Wexo_1") ? wexo1 : Is(model, "Wexo") ? wexo23 : eight;
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfDisplayType), bits);
        int all = 0;
        for (int bit : bits) {
            // Collects the mask of all the model's bits while each one is tried alone. It ends as
            // 255 for the eight-bit models, 947 for Wexo 1 and 4019 for the later Wexo versions.
            all |= bit;
            ASSERT_EQ(VeltoSDK_SetDisplayType(no, bit), kOk) << bit;
            ASSERT_EQ(VeltoSDK_GetDisplayType(no, &type), kOk);
            EXPECT_EQ(type, bit);
        }
        ASSERT_EQ(VeltoSDK_SetDisplayType(no, all), kOk);
        ASSERT_EQ(VeltoSDK_GetDisplayType(no, &type), kOk);
        EXPECT_EQ(type, all) << "every bit at once";
        const std::string before = Snapshot();
        // Picks a bit that the model does not list: the next one up for Wexo 1 and the eight-bit
        // models, and one from the gap for the later Wexo versions. Joined with the full mask, as
        // in 255 | 256 = 511, it shows that one unknown bit refuses the whole value and is not
        // just masked off.
        const int unlisted = Is(model, "Wexo_1") ? 1024 : Is(model, "Wexo") ? 4 : 256;
        for (int refused : {0, unlisted, all | unlisted, -1, 4096})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDisplayType(no, refused); }), kBad)
                << refused << ": nothing sent";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(VeltoSDK_GetDisplayType(no, nullptr), kBad);
    }
}

// ------------------------------------------------------------------- warning
TEST_F(ReferenceClaimsUvTargets, ASetWarningIsTranslatedReportedByEveryCallAndSendsNothing) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // The injected error stays pending through SetWarning and
        // GetWarning: they send nothing.
        int32_t warning = -1;
        int32_t status = -1;
        // The order inside the lambda carries the proof. The error is injected once, both warning
        // calls run, and the status reading comes last. Had either warning call sent a command, it
        // would have taken the error and the reading would not return kInjected. The models named
        // below are left out of that last check only.
        const int first = WithInjectedError([&] {
            EXPECT_EQ(VeltoSDK_SetWarning(no, 0x2 | 0x8), VELTO_RET_WARNING) << "returns 1 itself";
            warning = -1;
            EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), kOk) << "GetWarning itself returns 0";
            return VeltoSDK_GetCalibrationStatus(no, &status);
        });
        EXPECT_EQ(warning, 0x100000) << "0x2 translated, 0x8 without an interface bit dropped";
        if (!ListNames("Rilko_2+ Quibra_2+ Pavor_2+", model)) {
            EXPECT_EQ(first, kInjected) << "the error was still pending";
        }
        // The injected error was taken above, so this second reading runs to its end and can
        // report the warning. The word is still set after it: reading or reporting a warning does
        // not clear it.
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_WARNING)
            << "a reading reports the pending warning";
        ASSERT_EQ(VeltoSDK_GetWarning(no, &warning), kOk);
        EXPECT_EQ(warning, 0x100000) << "the word stays offline";
        // Setting 0 is the one form that returns kOk and not VELTO_RET_WARNING, as no warning is
        // then left to report. It is also how the word is removed.
        EXPECT_EQ(VeltoSDK_SetWarning(no, 0), kOk);
        ASSERT_EQ(VeltoSDK_GetWarning(no, &warning), kOk);
        EXPECT_EQ(warning, 0);
    }
}

// --------------------------------------------------------------- offline map
TEST_F(ReferenceClaimsUvTargets, TheMapEnumerationCountsCutsAndRewinds) {
    int count = -1;
    EXPECT_EQ(VeltoSDK_GetOfflineMapCount(no, nullptr), kBad);
    ASSERT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), kOk);
    EXPECT_GT(count, 0);
    VeltoOfflineMapEntry e{};
    // This has to stay ahead of the first call of Map(). Map walks the enumeration itself, which
    // is why the same call after it finds the position past the last entry. Both situations give
    // kNoData, so with the order changed the claim about the start would no longer be tested.
    EXPECT_EQ(VeltoSDK_GetOfflineMapEach(no, &e), kNoData) << "before the first BeginOfflineMap";
    EXPECT_EQ(VeltoSDK_GetOfflineMapEach(no, nullptr), kBad);
    EXPECT_EQ(static_cast<int>(Map().size()), count) << "the count is the enumeration's";
    EXPECT_EQ(VeltoSDK_GetOfflineMapEach(no, &e), kNoData) << "past the last entry";

    // A key and a value of 200 characters without a NUL are read to their
    // 200th character, and handed out cut to 199 and zero-filled.
    VeltoOfflineMapEntry in;
    std::memset(in.Key, 'K', sizeof in.Key);
    std::memset(in.Value, '7', sizeof in.Value);
    ASSERT_EQ(VeltoSDK_SetOfflineMapEach(no, &in), kOk);
    ASSERT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), kOk);
    EXPECT_EQ(static_cast<int>(Map().size()), count) << "the key added";
    EXPECT_EQ(VeltoSDK_SetOfflineMapEach(no, nullptr), kBad);
    ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), kOk);
    bool found = false;
    VeltoOfflineMapEntry out;
    for (;;) {
        // Each round starts from a record full of 0x55, so that a byte the function leaves alone
        // cannot pass for the zero it is expected to write. A zeroed record would satisfy the
        // checks on Key[199] and Value[199] even if nothing had been stored there.
        std::memset(&out, 0x55, sizeof out);
        if (VeltoSDK_GetOfflineMapEach(no, &out) != kOk) break;
        if (out.Key[0] != 'K') continue;
        found = true;
        EXPECT_EQ(std::string(out.Key, 199), std::string(199, 'K'));
        EXPECT_EQ(std::string(out.Value, 199), std::string(199, '7'));
        EXPECT_EQ(out.Key[199], '\0');
        EXPECT_EQ(out.Value[199], '\0');
    }
    EXPECT_TRUE(found);
    // A short entry is zero-filled behind its NUL.
    ASSERT_NO_FATAL_FAILURE(SetMapValue("AAA_short", "x"));
    ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), kOk);
    std::memset(&out, 0x55, sizeof out);
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &out), kOk);
    EXPECT_STREQ(out.Key, "AAA_short") << "key order: the new key comes first";
    // Compares the whole field of 200 characters and not just the text up to the NUL: "AAA_short"
    // has 9 characters and 191 zeros follow, and the value "x" is followed by 199. The 0x55 fill
    // above makes a missing zero visible.
    EXPECT_EQ(std::string(out.Key, sizeof out.Key), std::string("AAA_short") + std::string(191, '\0'));
    EXPECT_EQ(std::string(out.Value, sizeof out.Value), std::string("x") + std::string(199, '\0'));

    // SetOfflineMapEach rewinds the position to the first entry.
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &out), kOk);
    // Remembers the entry behind AAA_short. After the value is set again, two more calls must give
    // AAA_short and then this same key. Without the rewind, the first of them would go on to the
    // third entry.
    const std::string second = out.Key;
    ASSERT_NO_FATAL_FAILURE(SetMapValue("AAA_short", "y"));
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &out), kOk);
    EXPECT_STREQ(out.Key, "AAA_short");
    EXPECT_STREQ(out.Value, "y");
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &out), kOk);
    EXPECT_EQ(out.Key, second);
}

// The enumeration's position is a key: entries the simulator adds and
// removes meanwhile neither repeat nor hide the entries after it.
TEST_F(ReferenceClaimsUvTargets, TheEnumerationGoesOnFromItsKeyWhileTheSimulatorChangesTheMap) {
    ASSERT_NO_FATAL_FAILURE(Become("Nerro_3"));
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
    ASSERT_NO_FATAL_FAILURE(SaveTarget("Nerro_3", 3));
    ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), kOk);
    VeltoOfflineMapEntry e{};
    std::string last;
    // Walks until the first key that starts with MCN. As keys come in ascending order, the STV_
    // keys of the stored targets all lie ahead of this position, so the changes made below fall
    // into the part not yet handed out. The empty start value of last is below every real key.
    while (last.rfind("MCN", 0) != 0) {
        ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &e), kOk);
        ASSERT_GT(std::string(e.Key), last) << "key order";
        last = e.Key;
    }
    // Target 3's keys (after the position) go, target 7's come.
    ASSERT_EQ(VeltoSDK_DeleteTargetData(no, 3), kOk);
    ASSERT_NO_FATAL_FAILURE(NewTarget("Nerro_3", "U"));
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), kOk);
    // The rest of the walk must be collected before Map() is called for the comparison, because
    // Map runs through the same enumeration and would move its position. Comparing whole lists
    // finds a repeated entry as well as a skipped one.
    std::vector<std::string> rest;
    while (VeltoSDK_GetOfflineMapEach(no, &e) == kOk) rest.push_back(e.Key);
    std::vector<std::string> expected;
    // What remains is defined by the key alone: entries that sort after the last one handed out,
    // as the map is now. Target 7's new keys are therefore expected and target 3's deleted ones
    // are not, and the two searches below check one key of each by name.
    for (const auto& entry : Map())
        if (entry.first > last) expected.push_back(entry.first);
    EXPECT_EQ(rest, expected);
    EXPECT_NE(std::find(rest.begin(), rest.end(), "STV_80_DataName7"), rest.end());
    EXPECT_EQ(std::find(rest.begin(), rest.end(), "STV_80_DataName3"), rest.end());
}

// --------------------------------------------------------------- output mode
TEST_F(ReferenceClaimsUvTargets, TheOutputModeChecksBothValuesBeforeStoringEither) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), kOk);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), kOk);
    // Takes one measurement and returns the spectrum of data type 1. The buffer starts at -1, so
    // that a failed read shows up as that value and not as a plausible spectrum.
    auto measured = [&] {
        MeasureAndPoll();
        std::vector<double> spec(39, -1.0);
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, spec.data()), kOk);
        return spec;
    };
    const std::vector<double> a = measured();
    EXPECT_NE(measured(), a) << "mode 0 (the start): spectra that change with each measurement";
    // Mode 1 with variation 0 is chosen as the state to disturb, since it repeats the same curve
    // each time. A change of either value would show as a difference between two measurements.
    ASSERT_EQ(VeltoSDK_SetOfflineOutputMode(no, 1, 0), kOk);
    const std::vector<double> fixed = measured();
    EXPECT_EQ(measured(), fixed) << "mode 1: a fixed curve";
    // A refused pair stores neither value: a valid mode beside a refused
    // variation, a valid variation beside a refused mode.
    for (const auto& refused : {std::pair<unsigned, unsigned>{0, 2}, {2, 1}, {0xFFFFFFFFu, 0}})
        EXPECT_EQ(VeltoSDK_SetOfflineOutputMode(no, refused.first, refused.second), kBad);
    // A half-stored pair would show here. The mode 0 of the pair {0, 2} would bring back spectra
    // that change with each measurement, and the variation 1 of {2, 1} would disturb the fixed
    // curve.
    EXPECT_EQ(measured(), fixed) << "mode 1 and no variation still";
}

// ------------------------------------------------- UV adjustment references
// The geometries a UV model keeps references under, and those it refuses.
std::vector<int> Geometries(const std::string& model) { return Is(model, "Pavor") ? std::vector<int>{-1} : std::vector<int>{0, 1}; }
// The counterpart of Geometries: Pavor holds references under -1 alone and refuses 0 and 1, while
// the other UV models do the reverse. Both functions answer for a model without UV adjustment too,
// as if it had 0 and 1, so callers check Offers first.
std::vector<int> OtherGeometries(const std::string& model) {
    return Is(model, "Pavor") ? std::vector<int>{0, 1, 2} : std::vector<int>{-1, 2, -2};
}

// One row describes an index by its four functions and its limits, so that a single test body
// covers all three. The plain pair of functions works without a geometry and the Each pair takes
// one. The limits are inclusive: the test stores them as valid values and steps just outside them
// for refusals.
struct IndexKind {
    const char* what;
    int (*set)(int, const VeltoUvAdjustIndex*);
    int (*get)(int, VeltoUvAdjustIndex*);
    int (*setEach)(int, int, const VeltoUvAdjustIndex*);
    int (*getEach)(int, int, VeltoUvAdjustIndex*);
    double low, high, lowTolerance, highTolerance;
};
const IndexKind kIndexKinds[] = {
    {"whiteness", VeltoSDK_SetWiForUvAdjust, VeltoSDK_GetWiForUvAdjust, VeltoSDK_SetEachWiForUvAdjust,
     VeltoSDK_GetEachWiForUvAdjust, 40, 250, 0.2, 3.0},
    {"tint", VeltoSDK_SetTintForUvAdjust, VeltoSDK_GetTintForUvAdjust, VeltoSDK_SetEachTintForUvAdjust,
     VeltoSDK_GetEachTintForUvAdjust, -6, 6, 0.05, 0.3},
    {"ISO brightness", VeltoSDK_SetIsoBrightnessForUvAdjust, VeltoSDK_GetIsoBrightnessForUvAdjust,
     VeltoSDK_SetEachIsoBrightnessForUvAdjust, VeltoSDK_GetEachIsoBrightnessForUvAdjust, 40, 250, 0.5, 3.0},
};

// The state built up for each index is one target per geometry. The plain setter first fills all
// of them, then one geometry is overwritten, and the refusals that follow must leave both as they
// are. The clear at the start of each round keeps the rounds independent.
TEST_F(ReferenceClaimsUvTargets, IndexTargetsKeepTheirRangesPerGeometryAndSendNothing) {
    const VeltoUvAdjustIndex pattern{-1234.5, -1234.5};
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool uv = Offers("SetWiForUvAdjust", model);
        for (const IndexKind& k : kIndexKinds) {
            SCOPED_TRACE(k.what);
            // Both records sit exactly on the limits, so storing them also proves that the limits
            // themselves are accepted. For whiteness they are 40 with tolerance 0.2 and 250 with
            // tolerance 3.0.
            const VeltoUvAdjustIndex low{k.low, k.lowTolerance}, high{k.high, k.highTolerance};
            VeltoUvAdjustIndex out = pattern;
            if (!uv) {
                EXPECT_EQ(k.set(no, &low), kNotSupported);
                EXPECT_EQ(k.get(no, &out), kNotSupported);
                EXPECT_EQ(k.setEach(no, 0, &low), kNotSupported);
                EXPECT_EQ(k.getEach(no, 0, &out), kNotSupported);
                continue;
            }
            const std::vector<int> geometries = Geometries(model);
            ASSERT_EQ(VeltoSDK_ClearUvAdjustInfo(no), kOk);
            EXPECT_EQ(k.get(no, &out), kNoData);
            // back() is geometry 1 on the models with two geometries and -1 on Pavor, where it is
            // the same as front(). The expectations below depend on this difference.
            EXPECT_EQ(k.getEach(no, geometries.back(), &out), kNoData);
            EXPECT_EQ(std::memcmp(&out, &pattern, sizeof out), 0) << "no target: the record untouched";
            // The plain setter stores every geometry; nothing is sent.
            EXPECT_EQ(WithInjectedError([&] { return k.set(no, &low); }), kOk);
            for (int g : geometries) {
                out = pattern;
                ASSERT_EQ(k.getEach(no, g, &out), kOk) << g;
                EXPECT_EQ(out.value, k.low);
                EXPECT_EQ(out.tolerance, k.lowTolerance);
            }
            // One geometry's setter leaves the other; the plain getter reads the first.
            EXPECT_EQ(WithInjectedError([&] { return k.setEach(no, geometries.back(), &high); }), kOk);
            ASSERT_EQ(k.get(no, &out), kOk);
            // With two geometries the high value went to geometry 1, and the plain getter still
            // reads geometry 0, so whiteness gives 40. On Pavor both calls mean the one geometry
            // -1, and the plain getter gives 250.
            EXPECT_EQ(out.value, geometries.size() == 1 ? k.high : k.low) << "the first geometry's";
            ASSERT_EQ(k.getEach(no, geometries.back(), &out), kOk);
            EXPECT_EQ(out.value, k.high);
            EXPECT_EQ(out.tolerance, k.highTolerance);
            // Refused values store nothing.
            const double span = 0.001;
            // Each record has a single fault, so a refusal can be traced to it. For whiteness the
            // values are 39.999 and 250.001, and the tolerances 0.1999 and 3.001. NaN has a row of
            // its own because it is neither below nor above a limit, so a check made of those two
            // comparisons alone would let it through.
            const VeltoUvAdjustIndex refused[] = {{k.low - span, k.lowTolerance},
                                                  {k.high + span, k.lowTolerance},
                                                  {k.low, k.lowTolerance - span / 10},
                                                  {k.low, k.highTolerance + span},
                                                  {NAN, k.lowTolerance},
                                                  {k.low, INFINITY}};
            for (const VeltoUvAdjustIndex& r : refused) {
                EXPECT_EQ(k.set(no, &r), kBad) << r.value << " " << r.tolerance;
                EXPECT_EQ(k.setEach(no, geometries.front(), &r), kBad) << r.value << " " << r.tolerance;
            }
            // The plain setter writes all geometries, so one refused record that was stored after
            // all would have replaced the high value here. That is why the last geometry is read
            // and not the first, which still holds the low value on most of these models.
            ASSERT_EQ(k.getEach(no, geometries.back(), &out), kOk);
            EXPECT_EQ(out.value, k.high) << "nothing stored";
            for (int g : OtherGeometries(model)) {
                EXPECT_EQ(k.setEach(no, g, &low), kBad) << g;
                EXPECT_EQ(k.getEach(no, g, &out), kBad) << g;
            }
            EXPECT_EQ(k.set(no, nullptr), kBad);
            EXPECT_EQ(k.get(no, nullptr), kBad);
            EXPECT_EQ(k.setEach(no, geometries.front(), nullptr), kBad);
            EXPECT_EQ(k.getEach(no, geometries.front(), nullptr), kBad);
        }
    }
}

TEST_F(ReferenceClaimsUvTargets, ProfilesAndGanzSetsKeepTheirRangesAndTheClearEmptiesEverything) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // The profile touches both ends of its range: 38 values of 0.01 and a last one of 200. The
        // refused values further down, 0.0099 and 200.01, lie just outside the same limits.
        std::vector<double> profile(39, 0.01);
        profile[38] = 200.0;
        std::vector<double> out(39, -5.0);
        VeltoUvAdjustGanz ganz{};
        ganz.count = 5;
        // Fills whiteness with 40, 249, 248, 247, 246 and tint with -6, 5, 4, 3, 2. The first
        // entry sits on the lower limits, and all five differ, so an entry stored at the wrong
        // index would be noticed.
        for (int i = 0; i < 5; ++i) {
            ganz.whiteness[i] = i == 0 ? 40.0 : 250.0 - i;
            ganz.tint[i] = i == 0 ? -6.0 : 6.0 - i;
        }
        VeltoUvAdjustGanz ganzOut{};
        if (!Offers("ClearUvAdjustInfo", model)) {
            EXPECT_EQ(VeltoSDK_ClearUvAdjustInfo(no), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetProfileForUvAdjust(no, profile.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetProfileForUvAdjust(no, out.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, 0, profile.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, 0, out.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetGanzForUvAdjust(no, &ganz), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetGanzForUvAdjust(no, &ganzOut), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetEachGanzForUvAdjust(no, 0, &ganz), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, 0, &ganzOut), kNotSupported);
            continue;
        }
        const std::vector<int> geometries = Geometries(model);
        const int first = geometries.front(), last = geometries.back();
        // No clear comes before this call, so the check relies on Become starting each model
        // without stored references. The output buffer is prefilled with -5, a value outside the
        // profile's range, to show that it was not written.
        EXPECT_EQ(VeltoSDK_GetProfileForUvAdjust(no, out.data()), kNoData);
        EXPECT_EQ(out, std::vector<double>(39, -5.0)) << "output unchanged";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetProfileForUvAdjust(no, profile.data()); }), kOk);
        for (int g : geometries) {
            ASSERT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, g, out.data()), kOk) << g;
            EXPECT_EQ(out, profile);
        }
        std::vector<double> other(39, 55.0);
        ASSERT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, last, other.data()), kOk);
        ASSERT_EQ(VeltoSDK_GetProfileForUvAdjust(no, out.data()), kOk);
        EXPECT_EQ(out, geometries.size() == 1 ? other : profile) << "the plain getter reads the first geometry";
        // A single bad value at index 20 among 38 good ones must refuse the whole profile. Both
        // setters are tried, and the read after the loop shows that no part of a refused profile
        // replaced the stored one.
        for (double refused : {0.0, 0.0099, 200.01, -1.0, static_cast<double>(NAN)}) {
            std::vector<double> bad = other;
            bad[20] = refused;
            EXPECT_EQ(VeltoSDK_SetProfileForUvAdjust(no, bad.data()), kBad) << refused;
            EXPECT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, first, bad.data()), kBad) << refused;
        }
        ASSERT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, last, out.data()), kOk);
        EXPECT_EQ(out, other) << "nothing stored";
        for (int g : OtherGeometries(model)) {
            EXPECT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, g, profile.data()), kBad) << g;
            EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, g, out.data()), kBad) << g;
        }
        EXPECT_EQ(VeltoSDK_SetProfileForUvAdjust(no, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, first, nullptr), kBad);

        // Ganz sets: count 4 or 5; the entries after the count are not read,
        // and read back hold what a set of five left there.
        std::memset(&ganzOut, 0x55, sizeof ganzOut);
        EXPECT_EQ(VeltoSDK_GetGanzForUvAdjust(no, &ganzOut), kNoData);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGanzForUvAdjust(no, &ganz); }), kOk);
        for (int g : geometries) {
            std::memset(&ganzOut, 0x55, sizeof ganzOut);
            ASSERT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, g, &ganzOut), kOk) << g;
            // The byte comparison covers the unused space of the record too. It can be used
            // because all five entries of both arrays are filled in ganz, and the 0x55 fill before
            // the call exposes anything the getter leaves out.
            EXPECT_EQ(std::memcmp(&ganzOut, &ganz, sizeof ganz), 0) << "count and all five entries";
        }
        // The set of four starts as a copy of the set of five and then gets values in entry 4 that
        // would be refused if they were read, NaN and 99. That the setter accepts it proves that
        // it stops at the count.
        VeltoUvAdjustGanz four = ganz;
        four.count = 4;
        four.whiteness[0] = 100.0;
        four.whiteness[4] = NAN;  // not read
        four.tint[4] = 99.0;      // not read
        ASSERT_EQ(VeltoSDK_SetEachGanzForUvAdjust(no, first, &four), kOk) << "an entry after the count is not read";
        ASSERT_EQ(VeltoSDK_GetGanzForUvAdjust(no, &ganzOut), kOk);
        EXPECT_EQ(ganzOut.count, 4);
        EXPECT_EQ(double{ganzOut.whiteness[0]}, 100.0);  // (copied: the record is packed)
        // Entry 4 still reads 246 for whiteness and 2 for tint, the values of the earlier set of
        // five. Storing a set of four replaces only its first four entries, so a caller must go by
        // count and not by what lies behind it.
        EXPECT_EQ(double{ganzOut.whiteness[4]}, double{ganz.whiteness[4]}) << "what the set of five stored there";
        EXPECT_EQ(double{ganzOut.tint[4]}, double{ganz.tint[4]});
        struct Change {
            const char* what;
            void (*apply)(VeltoUvAdjustGanz&);
        };
        // Each change is applied to a fresh copy of the valid set of five, so only that change can
        // cause the refusal. The bad entries lie at different indexes, among them the last one, to
        // show that all entries within the count are checked.
        const Change refused[] = {
            {"count 3", [](VeltoUvAdjustGanz& g) { g.count = 3; }},
            {"count 6", [](VeltoUvAdjustGanz& g) { g.count = 6; }},
            {"whiteness 39.9", [](VeltoUvAdjustGanz& g) { g.whiteness[2] = 39.9; }},
            {"whiteness 250.1", [](VeltoUvAdjustGanz& g) { g.whiteness[4] = 250.1; }},
            {"tint -6.1", [](VeltoUvAdjustGanz& g) { g.tint[0] = -6.1; }},
            {"tint 6.1", [](VeltoUvAdjustGanz& g) { g.tint[4] = 6.1; }},
            {"tint NaN", [](VeltoUvAdjustGanz& g) { g.tint[1] = NAN; }},
        };
        for (const Change& c : refused) {
            VeltoUvAdjustGanz bad = ganz;
            c.apply(bad);
            EXPECT_EQ(VeltoSDK_SetGanzForUvAdjust(no, &bad), kBad) << c.what;
            EXPECT_EQ(VeltoSDK_SetEachGanzForUvAdjust(no, first, &bad), kBad) << c.what;
        }
        // The stored set has count 4, while the refused ones have 3, 5 or 6. The count alone
        // therefore shows whether one of them was stored.
        ASSERT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, first, &ganzOut), kOk);
        EXPECT_EQ(ganzOut.count, 4) << "nothing stored";
        for (int g : OtherGeometries(model)) {
            EXPECT_EQ(VeltoSDK_SetEachGanzForUvAdjust(no, g, &ganz), kBad) << g;
            EXPECT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, g, &ganzOut), kBad) << g;
        }
        EXPECT_EQ(VeltoSDK_GetGanzForUvAdjust(no, nullptr), kBad);

        // A fresh set of four holds zeros after its count.
        const VeltoUvAdjustIndex wi{100.0, 1.0};
        // Together with the profile and the Ganz set stored above, this index target and the
        // sample pair below leave something of each kind in place, so that the clear has to empty
        // all of them.
        ASSERT_EQ(VeltoSDK_SetWiForUvAdjust(no, &wi), kOk);
        const std::vector<double> spectrum(39, 50.0);
        ASSERT_EQ(VeltoSDK_SetDataForUvAdjust(no, first, 0, spectrum.data(), spectrum.data()), kOk);
        // The snapshot holds the instrument's settings, which the clear must not change. The
        // references disappear without a command being sent, as the injected error left untaken
        // and the equal snapshot show.
        const std::string map = Snapshot();
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearUvAdjustInfo(no); }), kOk) << "nothing sent";
        EXPECT_EQ(Snapshot(), map) << "the instrument's coefficients stay";
        VeltoUvAdjustIndex index{};
        double full[39], cut[39];
        EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, last, out.data()), kNoData);
        EXPECT_EQ(VeltoSDK_GetEachWiForUvAdjust(no, last, &index), kNoData);
        EXPECT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, first, &ganzOut), kNoData);
        EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, first, 0, full, cut), kNoData);
        // Shows the other side of the kept entries: after the clear nothing is left behind the
        // count, and the same set of four now reads 0 in entry 4. The NaN and the 99 passed there
        // do not appear, so the setter does not copy them either.
        ASSERT_EQ(VeltoSDK_SetGanzForUvAdjust(no, &four), kOk);
        ASSERT_EQ(VeltoSDK_GetGanzForUvAdjust(no, &ganzOut), kOk);
        EXPECT_EQ(double{ganzOut.whiteness[4]}, 0.0) << "no earlier set of five";
        EXPECT_EQ(double{ganzOut.tint[4]}, 0.0);
    }
}

// ------------------------------------------------ UV adjustment samples
TEST_F(ReferenceClaimsUvTargets, SamplesAreRefusedBeforeTheAreaIsReadAndKeptPerArea) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        std::vector<double> full(39, 300.0), cut(39, 0.0);
        std::vector<double> outFull(39, -5.0), outCut(39, -5.0);
        if (!Offers("SetDataForUvAdjust", model)) {
            EXPECT_EQ(VeltoSDK_SetDataForUvAdjust(no, 0, 0, full.data(), cut.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, 0, 0, outFull.data(), outCut.data()), kNotSupported);
            continue;
        }
        const int first = Geometries(model).front();
        const std::string before = Snapshot();
        // A row names the arguments of one refused call. The two values go into one position of
        // each spectrum, index 10 of full and index 30 of cut, and all other positions hold the
        // valid 50. A row whose values are both 50 has its fault in the geometry, the sample
        // number or the pointer.
        struct Refused {
            const char* what;
            int type, num;
            double fullValue, cutValue;
            bool nullFull;
        };
        const int otherGeometry = OtherGeometries(model).front();
        const Refused refused[] = {
            {"another geometry", otherGeometry, 0, 50, 50, false}, {"sample -1", first, -1, 50, 50, false},
            {"sample 5", first, 5, 50, 50, false},                 {"full 300.01", first, 0, 300.01, 50, false},
            {"cut -0.01", first, 0, 50, -0.01, false},             {"cut NaN", first, 0, 50, NAN, false},
            {"null full", first, 0, 50, 50, true},
        };
        for (const Refused& r : refused) {
            std::vector<double> f(39, 50.0), c(39, 50.0);
            f[10] = r.fullValue;
            c[30] = r.cutValue;
            // The order of the checks is what is tested. Reading the measuring area sends a
            // command and would take the injected error, so kBad here means that the arguments
            // were refused before the area was asked for.
            EXPECT_EQ(WithInjectedError([&] {
                          return VeltoSDK_SetDataForUvAdjust(no, r.type, r.num, r.nullFull ? nullptr : f.data(), c.data());
                      }),
                      kBad)
                << r.what << ": the area not read";
            // The getter receives no spectrum values, so only the rows with a bad geometry, sample
            // number or null pointer apply to it. The row with NaN is skipped as well, because NaN
            // compares unequal to 50.
            if (r.fullValue != 50 || r.cutValue != 50) continue;
            EXPECT_EQ(WithInjectedError([&] {
                          return VeltoSDK_GetDataForUvAdjust(no, r.type, r.num, r.nullFull ? nullptr : outFull.data(),
                                                             outCut.data());
                      }),
                      kBad)
                << r.what << ": the area not read (Get)";
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(outFull, std::vector<double>(39, -5.0)) << "nothing written";
        // The bounds 0 and 300 are taken; the area is read.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDataForUvAdjust(no, first, 4, full.data(), cut.data()); }),
                  kInjected)
            << "the measuring area is read";
        // The same call is made again because the injected error ended the one before it. Sample 4
        // is the highest number, as 5 is among the refused ones, and its spectra hold the limits
        // 300 and 0.
        ASSERT_EQ(VeltoSDK_SetDataForUvAdjust(no, first, 4, full.data(), cut.data()), kOk);
        EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, first, 3, outFull.data(), outCut.data()), kNoData);
        EXPECT_EQ(outFull, std::vector<double>(39, -5.0)) << "no sample: nothing written";
        ASSERT_EQ(VeltoSDK_GetDataForUvAdjust(no, first, 4, outFull.data(), outCut.data()), kOk);
        EXPECT_EQ(outFull, full);
        EXPECT_EQ(outCut, cut);
        // Another area does not see the pair.
        const std::vector<int> areas = Capability(VeltoSDK_GetCapabilityOfMeasArea);
        // The steps below need a second area to switch to, so a model with only one must stop the
        // test here before areas[1] is read.
        ASSERT_GE(areas.size(), 2u);
        int32_t area = -1;
        ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), kOk);
        // Takes the first listed area unless that is the current one, and then the second.
        // Changing to it must hide the pair and changing back must show it again, which proves
        // that the pair was kept and not erased by the change.
        const int another = areas[0] == area ? areas[1] : areas[0];
        ASSERT_NO_FATAL_FAILURE(SetArea(another));
        EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, first, 4, outFull.data(), outCut.data()), kNoData)
            << "area " << another;
        ASSERT_NO_FATAL_FAILURE(SetArea(area));
        EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, first, 4, outFull.data(), outCut.data()), kOk);
    }
}

// ------------------------------------------------ UV adjustment condition
TEST_F(ReferenceClaimsUvTargets, TheConditionIsRilkosAndPavorsAndSentAtOnce) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int cond = -7;
        if (!Offers("SetCondForUvAdjust", model)) {
            EXPECT_EQ(VeltoSDK_SetCondForUvAdjust(no, 0), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetCondForUvAdjust(no, &cond), kNotSupported);
            continue;
        }
        // Zero to five is the full range: the refused values below start right next to it, at -1
        // and 6. Each value is read back at once, so a setter that accepted a value without
        // passing it on would be found.
        for (int c = 0; c <= 5; ++c) {
            ASSERT_EQ(VeltoSDK_SetCondForUvAdjust(no, c), kOk) << c;
            ASSERT_EQ(VeltoSDK_GetCondForUvAdjust(no, &cond), kOk);
            EXPECT_EQ(cond, c);
        }
        // The condition differs from the references, which are stored without a command. Both its
        // setter and its getter take the injected error, so each call is an exchange with the
        // instrument and can fail like one.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCondForUvAdjust(no, 2); }), kInjected) << "sent at once";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetCondForUvAdjust(no, &cond); }), kInjected);
        const std::string before = Snapshot();
        for (int c : {-1, 6, 100})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCondForUvAdjust(no, c); }), kBad) << c << ": nothing sent";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(VeltoSDK_GetCondForUvAdjust(no, nullptr), kBad);
    }
}

// ------------------------------------------------ UV coefficient groups
VeltoUvAdjustCoef Coefficients() {
    VeltoUvAdjustCoef c{};
    for (int i = 0; i < 39; ++i) {
        // The values 1.25 and 0.5 are exact in binary, in single precision as well as in double.
        // The read-back can therefore be compared for equality, whichever precision it has passed
        // through.
        c.coef[i] = 1.25;
        c.corr[i] = 0.5;
    }
    c.date = VeltoDateTime{2031, 3, 14, 12, 0, 0};
    return c;
}

TEST_F(ReferenceClaimsUvTargets, CoefficientGroupsTakeTheirModelsValuesAndRefuseBeforeSending) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const VeltoUvAdjustCoef coef = Coefficients();
        VeltoUvAdjustCoef out{};
        int cond = -7;
        if (!Offers("SetEachCoefForUvAdjust", model)) {
            EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, 0, 1, 0, &coef), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, 0, 1, &cond, &out), kNotSupported);
            EXPECT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), kNotSupported);
            EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 0, 7, 0), kNotSupported);
            continue;
        }
        // The models fall into two groups. Rilko and Pavor have the groups 1, 13, 2 and 14 and
        // take condition 2; the others have only group 1 and no condition 2. Pavor is singled out
        // once more because it has areas 0 and 2 but not 1.
        const bool camera = ListNames("Rilko Pavor", model);
        const bool pavor = Is(model, "Pavor");
        const std::vector<int> areas = pavor ? std::vector<int>{0, 2} : camera ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1};
        const std::vector<int> groups = camera ? std::vector<int>{1, 13, 2, 14} : std::vector<int>{1};
        const std::vector<int> conds = camera ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{0, 1, 3, 4, 5};
        const int type = Geometries(model).front();
        // Every group, area and condition the model takes is written and read back.
        for (int uv : groups)
            for (int area : areas) {
                // Spreads the conditions over the sets without a third loop. On a camera model,
                // group 13 with area 2 gives 15 % 6 = 3, condition 3; on the others, group 1 with
                // area 1 gives 2 % 5 = 2, and the list's entry 2 is also condition 3.
                const int c = conds[(uv + area) % conds.size()];
                ASSERT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, area, type, uv, c, &coef), kOk)
                    << "uv " << uv << " area " << area << " cond " << c;
                // Empties the record between sets. All sets hold the same numbers, so without this
                // a getter that wrote nothing would pass on the values of the round before.
                std::memset(&out, 0, sizeof out);
                ASSERT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, area, type, uv, &cond, &out), kOk);
                EXPECT_EQ(cond, c);
                EXPECT_EQ(out.coef[5], 1.25);
                EXPECT_EQ(out.corr[38], 0.5);
            }
        const std::string before = Snapshot();
        struct Refused {
            const char* what;
            int area, type, uv, cond;
        };
        // Chooses an area next to the valid ones: 4 behind Rilko's 0 to 3, 2 behind the 0 and 1 of
        // the others, and for Pavor the gap at 1. The gap shows that the areas are checked as a
        // list and not as a range.
        const int badArea = pavor ? 1 : camera ? 4 : 2;
        const int badType = OtherGeometries(model).front();
        // Two rows change their value with the model. The row "uv 3" sends 3 to the camera models
        // and 13 to the others, which do not have that group. The row "cond 2" sends 2 where it is
        // refused and 6 to the camera models, which take 2.
        const Refused refused[] = {
            {"area", badArea, type, 1, 0}, {"area -1", -1, type, 1, 0},   {"geometry", 0, badType, 1, 0},
            {"uv 0", 0, type, 0, 0},       {"uv 7", 0, type, 7, 0},       {"uv 3", 0, type, camera ? 3 : 13, 0},
            {"cond 6", 0, type, 1, 6},     {"cond -1", 0, type, 1, -1},   {"cond 2", 0, type, 1, camera ? 6 : 2},
        };
        for (const Refused& r : refused) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetEachCoefForUvAdjust(no, r.area, r.type, r.uv, r.cond, &coef); }),
                      kBad)
                << r.what << ": nothing sent";
            // For the getter the condition is an output, so the rows about it cannot be asked. The
            // search from position 0 compares only the start of the text, which selects the three
            // rows that begin with cond.
            if (std::string(r.what).rfind("cond", 0) == 0) continue;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetEachCoefForUvAdjust(no, r.area, r.type, r.uv, &cond, &out); }),
                      kBad)
                << r.what << ": nothing sent (Get)";
        }
        EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, type, 1, 0, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, type, 1, nullptr, &out), kBad);
        EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, type, 1, &cond, nullptr), kBad);
        EXPECT_EQ(Snapshot(), before);

        // The clear of one set: Rilko's, every argument checked first.
        if (!Offers("ClearEachCoefForUvAdjust", model)) {
            EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, type, 7, 0), kNotSupported);
            continue;
        }
        // The clear counts UV settings differently from the setter above: it refuses the groups 1,
        // 13 and 14 and takes 7 to 12, 15 and 16. A group number that was valid for storing a set
        // is therefore not valid here.
        const Refused clearRefused[] = {
            {"area 4", 4, 0, 7, 0}, {"geometry -1", 0, -1, 7, 0}, {"geometry 2", 0, 2, 7, 0}, {"uv 1", 0, 0, 1, 0},
            {"uv 13", 0, 0, 13, 0}, {"uv 6", 0, 0, 6, 0},         {"uv 14", 0, 0, 14, 0},      {"cond 6", 0, 0, 7, 6},
        };
        for (const Refused& r : clearRefused)
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearEachCoefForUvAdjust(no, r.area, r.type, r.uv, r.cond); }),
                      kBad)
                << r.what << ": nothing sent";
        EXPECT_EQ(Snapshot(), before);
        for (int uv : {7, 8, 9, 10, 11, 12, 15, 16})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearEachCoefForUvAdjust(no, 3, 1, uv, 5); }), kInjected)
                << uv << " is sent";
        // The simulated Rilko records the request in instrument codes and
        // erases no set.
        ASSERT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, 1, 13, 1, &coef), kOk);
        // The request is made with area 0, and the area entry in the map then holds 2, so the
        // recorded numbers must not be compared with the arguments directly. The set stored just
        // before is still readable afterwards, since the simulator only notes the request.
        ASSERT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 1, 15, 1), kOk);
        EXPECT_EQ(MapValue("FLO_6_MeasCondArea"), "2");
        EXPECT_EQ(MapValue("FLO_6_DataType"), "1");
        EXPECT_EQ(MapValue("FLO_6_FluMeasCond"), "1");
        EXPECT_EQ(MapValue("FLO_6_MeasCondFluMode"), "2");
        EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, 1, 13, &cond, &out), kOk) << "the set stays offline";
    }
}

// ------------------------------------------------ the adjustment's refusals
TEST_F(ReferenceClaimsUvTargets, TheAdjustmentRefusesAConditionBeforeSendingOrAfterTheReadyCheck) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        if (!Offers("PerformUvAdjust", model)) {
            // The models the row's clause names run the ready check first; the others send nothing.
            const bool ready = GuardBefore30("PerformUvAdjust", model) == velto::offered::Guard::ReadyCheck;
            // The injected error tells two refusals apart that both end in kNotSupported. A model
            // that runs its ready check first takes the error there, and the others return without
            // an exchange. The call after it, with no error pending, must give kNotSupported on
            // both.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_PerformUvAdjust(no, 0); }),
                      ready ? kInjected : kNotSupported);
            EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), kNotSupported);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_PerformUvAdjustUsingData(no, 0); }), kNotSupported)
                << "nothing sent";
            continue;
        }
        const bool camera = ListNames("Rilko Pavor", model);
        // Brings the model into a state in which only the condition argument can be at fault. The
        // camera models need a UV setting that has a coefficient set, and 7 is one; the others
        // need measurement mode 1, as modes 2 and 3 are refused further down.
        if (camera) {
            ASSERT_EQ(VeltoSDK_SetUv(no, 7), kOk);
        } else {
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), kOk);
        }
        const std::string before = Snapshot();
        // Condition 5 is refused only by the adjustment that measures. The list for the form with
        // stored data leaves it out, and there 5 gets as far as the missing references and gives
        // kNoData.
        std::vector<int> refused = {-1, 5, 6};
        if (!camera) refused.push_back(2);
        // Nerro and Lodrix refuse a condition before the first command, the
        // camera models after their ready check.
        for (int c : refused) {
            EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, c), kBad) << c;
            // The same bad condition gives two results, which shows the order of the steps. On the
            // camera models the ready check runs first and takes the injected error; on the others
            // the condition is checked before a command is sent.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_PerformUvAdjust(no, c); }), camera ? kInjected : kBad)
                << c;
        }
        std::vector<int> refusedWithData = {-1, 6};
        if (!camera) refusedWithData.push_back(2);
        for (int c : refusedWithData) EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, c), kBad) << c;
        // Without references: no data, and nothing written.
        for (int c : {0, 1, 3, 4}) EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, c), kNoData) << c;
        for (int c : {0, 1, 3, 4, 5}) EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, c), kNoData) << c;
        if (!camera) {
            int modes = 0;
            for (int mode : Capability(VeltoSDK_GetCapabilityOfMeasMode)) {
                // Only modes 2 and 3 are tried, because in them the adjustment must be refused
                // even with the valid condition 0. The count of tried modes is checked after the
                // loop, so a capability list without them cannot let the test pass unnoticed.
                if (mode != 2 && mode != 3) continue;  // Lodrix has no mode 2
                ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, mode), kOk);
                const std::string withMode = Snapshot();
                EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), kBad) << "mode " << mode;
                EXPECT_EQ(Snapshot(), withMode);
                ++modes;
            }
            EXPECT_EQ(modes, ListNames("Lodrix", model) ? 1 : 2) << "modes 2 and 3 tried where offered";
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), kOk);
            continue;
        }
        EXPECT_EQ(Snapshot(), before);
        // UV settings without coefficient sets, with a reference stored.
        const std::vector<double> profile(39, 80.0);
        // A reference has to be present for the checks below. Without one the adjustment would
        // answer kNoData, and a refusal caused by the UV setting could not be recognised.
        ASSERT_EQ(VeltoSDK_SetProfileForUvAdjust(no, profile.data()), kOk);
        int withoutSets = 0;
        for (int uv : Capability(VeltoSDK_GetCapabilityOfUv)) {
            // The settings with a coefficient set are the same ones the clear of a single set
            // accepts: 7 to 12, 15 and 16. All offered settings are selected once, but only those
            // without a set go on to the refusals.
            const bool kept = (uv >= 7 && uv <= 12) || uv == 15 || uv == 16;
            ASSERT_EQ(VeltoSDK_SetUv(no, uv), kOk) << uv;
            if (kept) continue;
            ++withoutSets;
            EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), kBad) << "uv " << uv;
            EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 0), kBad) << "uv " << uv;
            EXPECT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), kBad) << "uv " << uv;
            // Although the clear ends in kBad, it is not refused before an exchange: whether there
            // is a set depends on the instrument's UV setting, which has to be read first. That
            // reading takes the injected error.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearCoefForUvAdjust(no); }), kInjected)
                << "uv " << uv << ": the UV setting is read first";
        }
        EXPECT_GE(withoutSets, 1) << "UV setting 0 has no set";
    }
}

// Every area a model measures has a set: the clear empties the current
// one's and leaves the others.
TEST_F(ReferenceClaimsUvTargets, TheCoefficientClearEmptiesTheCurrentAreasSetOnEveryAreaTheModelMeasures) {
    for (const std::string& model : kModels) {
        if (!Offers("ClearCoefForUvAdjust", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool camera = ListNames("Rilko Pavor", model);
        if (camera) {
            // The camera models keep their sets by UV setting as well, so one that has a set must
            // be selected. Left at setting 0, the clear would be refused with kBad, as the test
            // before this one shows.
            ASSERT_EQ(VeltoSDK_SetUv(no, 9), kOk);
        }
        // The areas that have a set on each group of models. The list serves twice: it gives the
        // second area for the comparison, and at the end it must equal the list of areas tried.
        const std::vector<int> kept = Is(model, "Pavor") ? std::vector<int>{0, 2}
                                      : camera           ? std::vector<int>{0, 1, 2, 3}
                                                         : std::vector<int>{0, 1};
        const int type = Geometries(model).front();
        const VeltoUvAdjustCoef coef = Coefficients();
        std::vector<int> tried;
        for (int area : Capability(VeltoSDK_GetCapabilityOfMeasArea)) {
            if (area == 10) continue;  // the mask area: the simulated Rilko has no mask to measure
            ASSERT_NO_FATAL_FAILURE(SetArea(area));
            tried.push_back(area);
            ASSERT_NE(std::find(kept.begin(), kept.end(), area), kept.end()) << "area " << area << " has a set";
            // The current area's set goes, another area's stays.
            const int other = area == kept[0] ? kept[1] : kept[0];
            // The two sets are stored with different conditions, 0 for the current area and 1 for
            // the other. When the surviving set is read, its condition 1 shows that it is the
            // other area's own set and not the current one's.
            ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, area, type, 0, &coef), kOk);
            ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, other, type, 1, &coef), kOk);
            // Removes the references before the coefficients are cleared. The clear that follows
            // must work without them, and the two sets just stored are not affected by this call.
            ASSERT_EQ(VeltoSDK_ClearUvAdjustInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), kOk) << "area " << area;
            int cond = -1;
            VeltoUvAdjustCoef out{};
            EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, area, type, &cond, &out), kNoData) << "area " << area;
            EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, other, type, &cond, &out), kOk) << "area " << other;
            EXPECT_EQ(cond, 1);
        }
        // The capability may list the areas in another order, so they are sorted before the
        // comparison. Equality then means that each area with a set was tried exactly once and
        // that no further area was measured.
        std::sort(tried.begin(), tried.end());
        EXPECT_EQ(tried, kept) << "each area with a set tried";
    }
}

// ------------------------------------------------------------ active target
TEST_F(ReferenceClaimsUvTargets, TheActiveTargetStopsAtTheModelsLimitAndRefusesBeforeSending) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int32_t n = -7;
        if (!Offers("SetActiveTarget", model)) {
            EXPECT_EQ(VeltoSDK_SetActiveTarget(no, 1), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetActiveTarget(no, &n), kNotSupported);
            continue;
        }
        // This limit belongs to the active target and is not always the last number that can be
        // stored. On Halvo 3 the active target ends at 2500 while targets are stored up to 2600;
        // on Halvo 1 both end at 2500.
        const int last = Is(model, "Halvo") ? 2500 : Is(model, "Wexo") ? 200 : 1000;
        for (int good : {1, last}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetActiveTarget(no, good); }), kInjected)
                << good << ": sent at once";
            ASSERT_EQ(VeltoSDK_SetActiveTarget(no, good), kOk) << good;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetActiveTarget(no, &n); }), kInjected);
            ASSERT_EQ(VeltoSDK_GetActiveTarget(no, &n), kOk);
            EXPECT_EQ(n, good);
        }
        const std::string before = Snapshot();
        // LastTarget covers the numbers that can be stored but not made active. On Nerro 3, 1001,
        // 1100 and 1101 are refused. Where both limits agree, the entry equal to the limit is
        // skipped, and the entry after it repeats limit + 1.
        for (int refused : {0, -1, last + 1, LastTarget(), LastTarget() + 1}) {
            if (refused == last) continue;  // the models whose stored targets end at the same number
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetActiveTarget(no, refused); }), kBad)
                << refused << ": nothing sent";
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(VeltoSDK_GetActiveTarget(no, nullptr), kBad);
    }
}

// ------------------------------------------------- deleting every target
TEST_F(ReferenceClaimsUvTargets, DeletingEveryTargetIsRefusedWhileProtectedAndLeavesTheCache) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        if (!Offers("DeleteAllTargetData", model)) {
            EXPECT_EQ(VeltoSDK_DeleteAllTargetData(no), kNotSupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_NO_FATAL_FAILURE(SaveTarget(model, 3));
        ASSERT_NO_FATAL_FAILURE(SaveTarget(model, 5));
        // Confirms the starting point before protection is switched on. Otherwise an empty list at
        // the end could mean that the targets had never been saved.
        ASSERT_EQ(Saved(), (std::vector<int>{3, 5}));
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), kOk);
        // The first Wexo version deletes the targets in spite of the protection and reports
        // success. The expectations therefore split here, and the second deletion without
        // protection is left to the other models, as Wexo 1 has nothing left to delete.
        const bool oldFirmware = Is(model, "Wexo_1");
        EXPECT_EQ(VeltoSDK_DeleteAllTargetData(no), oldFirmware ? kOk : VELTO_RET_DATA_PROTECTED);
        EXPECT_EQ(Saved(), (oldFirmware ? std::vector<int>{} : std::vector<int>{3, 5}));
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 0), kOk);
        if (!oldFirmware) {
            EXPECT_EQ(VeltoSDK_DeleteAllTargetData(no), kOk);
            EXPECT_EQ(Saved(), std::vector<int>{});
        }
        // The cache still holds the target that the last SaveTarget built, named "T". Deleting the
        // stored targets concerns the instrument only, so a later save could write the cached one
        // again.
        VeltoTargetProperty p{};
        ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &p), kOk) << "the cache is not touched";
        EXPECT_STREQ(p.name, "T");
    }
}

// Under protection a save over a stored target is refused with 46 on every
// model; one to a free number is refused on Wexo alone, the others store it.
TEST_F(ReferenceClaimsUvTargets, ProtectedTargetsRefuseAnOverwriteAndOnWexoEverySave) {
    for (const std::string& model : kModels) {
        if (!Offers("SaveTargetInfo", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_NO_FATAL_FAILURE(SaveTarget(model, 3));
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), kOk);
        // Building another target in the cache works under protection, since the assertions in
        // NewTarget must hold here. Only the save is refused. The new content also makes the save
        // to number 3 a real overwrite.
        ASSERT_NO_FATAL_FAILURE(NewTarget(model, "U"));
        EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), VELTO_RET_DATA_PROTECTED) << "over a stored target";
        const bool wexo = Is(model, "Wexo");
        EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 4), wexo ? VELTO_RET_DATA_PROTECTED : kOk) << "to a free number";
        EXPECT_EQ(Saved(), (wexo ? std::vector<int>{3} : std::vector<int>{3, 4}));
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 0), kOk);
        EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), kOk) << "unprotected";
    }
}

// ------------------------------------------------------------- target loads
TEST_F(ReferenceClaimsUvTargets, ALoadTakesTheModelsNumbersAndAFailedOneEmptiesTheCacheWhereSaid) {
    // The models on which a failed load leaves the cache without a header. On the others the
    // target loaded before stays readable, so after kNoData from a load, calling code cannot count
    // on either outcome without knowing the model.
    const std::string emptying = "Halvo_2+ Lodrix_3+ Jekra_3+ "
                                 "Dorvo_2+ Brask Tavik";
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoTargetProperty p{};
        if (!Offers("LoadTargetInfo", model)) {
            EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 1), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &p), kNotSupported);
            continue;
        }
        EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &p), kNoData) << "no header cached";
        EXPECT_EQ(VeltoSDK_GetTargetProperty(no, nullptr), kBad);
        const int last = LastTarget();
        // The expected limits are written out here and not taken from the capability, so that the
        // two check each other. The first version or two of a family often end lower than the
        // later ones: Halvo at 2500 and then 2600, Nerro at 1000 and then 1100.
        const int expectedLast = ListNames("Halvo_1 Halvo_2", model)   ? 2500
                                 : ListNames("Halvo_3+", model) ? 2600
                                 : Is(model, "Wexo")               ? 200
                                 : ListNames("Nerro_3+ Lodrix_3+ Jekra_3+ Brask Tavik", model)
                                     ? 1100
                                     : 1000;
        EXPECT_EQ(last, expectedLast);
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_NO_FATAL_FAILURE(SaveTarget(model, last));
        for (int refused : {0, -1, last + 1})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_LoadTargetInfo(no, refused); }), kBad)
                << refused << ": nothing sent";
        // Puts a different name into the cache, so that reading "T" afterwards can only come from
        // the stored target. Without this step the name left by SaveTarget would look like a
        // successful load.
        ASSERT_NO_FATAL_FAILURE(NewTarget(model, "Cached"));
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, last), kOk) << "the last number";
        ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &p), kOk);
        EXPECT_STREQ(p.name, "T");
        // The number is within the range but has no target, since only the last one was saved.
        // This is the failure that reaches the instrument; numbers outside the range were refused
        // earlier without a command.
        EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, last - 1), kNoData) << "nothing stored there";
        // Wipes the name read before, so that a getter that reports success without writing cannot
        // pass the check for "T".
        std::memset(&p, 0, sizeof p);
        const bool emptied = ListNames(emptying, model);
        EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &p), emptied ? kNoData : kOk);
        if (!emptied) {
            EXPECT_STREQ(p.name, "T") << "the loaded target kept";
        }
    }
}

// -------------------------------------------------------- colour calculation
// A spectrum of 39 values with a slope, 360 to 740 nm.
std::vector<double> Sloped() {
    // Entry i belongs to 360 + 10 * i nm, which gives 39 entries up to 740. The values run from 20
    // to 77 without a repeat, so a spectrum shifted by one step or cut at the wrong end would
    // change the calculated colour. A flat one would hide that.
    std::vector<double> v(39);
    for (int i = 0; i < 39; ++i) v[i] = 20.0 + 1.5 * i;
    return v;
}

// The colour calculation takes no instrument handle, so these tests use plain TEST without the
// fixture and run once and not per model.
TEST(ReferenceClaimsColour, EveryListedIlluminantComputesAndTheOthersFailWith200) {
    const std::vector<double> spectrum = Sloped();
    for (int obs : {0, 1})
        for (int ill = -1; ill <= 26; ++ill) {
            // Of the numbers tried, 22 are listed: 1 to 13 and 15 to 23. The gap at 14 and the 0,
            // which a target's second condition uses for none, must fail just like the numbers
            // outside both ends.
            const bool listed = (ill >= 1 && ill <= 13) || (ill >= 15 && ill <= 23);
            for (int color = 0; color <= 4; ++color) {
                double out[3] = {-7.0, -7.0, -7.0};
                const int rc = VeltoSDK_CalculateColor(obs, ill, color, 360, 740, spectrum.data(), out);
                EXPECT_EQ(rc, listed ? kOk : VELTO_RET_ERROR) << "obs " << obs << " ill " << ill << " space " << color;
                if (!listed) {
                    // After an error the output may hold either the caller's old values or
                    // FLT_MAX, so code that uses the result must look at the return code first.
                    // The start value -7 makes the untouched case recognisable.
                    for (double v : out) EXPECT_TRUE(v == -7.0 || v == FLT_MAX) << "unchanged or FLT_MAX";
                }
            }
            double out[4] = {};
            const std::vector<double> other(39, 45.0);
            EXPECT_EQ(VeltoSDK_CalculateEquation(obs, ill, 3, 360, 740, spectrum.data(), other.data(), nullptr, out),
                      listed ? kOk : VELTO_RET_ERROR)
                << "obs " << obs << " ill " << ill;
        }
}

TEST(ReferenceClaimsColour, TheEngineRepeatsTheFirstAndLastValueOutsideTheRange) {
    const std::vector<double> spectrum = Sloped();
    // 360 to 740 nm against 360 to 780 nm with the last value repeated.
    std::vector<double> padded = spectrum;
    // Four more values carry the 39 of 360 to 740 nm on to 780 nm, which makes 43. If the engine
    // repeats the last value by itself, both calls see the same spectrum and must agree.
    for (int i = 0; i < 4; ++i) padded.push_back(spectrum.back());
    // 400 to 700 nm against 360 to 780 nm with both ends repeated.
    std::vector<double> inner(spectrum.begin() + 4, spectrum.begin() + 35);
    // The inner part is entries 4 to 34, the 31 values from 400 to 700 nm. With 4 copies of its
    // first value in front and 8 of its last behind, it has 43 values again and covers 360 to 780
    // nm.
    std::vector<double> innerPadded(4, inner.front());
    innerPadded.insert(innerPadded.end(), inner.begin(), inner.end());
    for (int i = 0; i < 8; ++i) innerPadded.push_back(inner.back());
    const double single = 42.0;
    const std::vector<double> flat(43, single);
    for (int color = 0; color <= 4; ++color) {
        double a[3], b[3];
        ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, color, 360, 740, spectrum.data(), a), kOk);
        ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, color, 360, 780, padded.data(), b), kOk);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-7) << "space " << color;
        ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, color, 400, 700, inner.data(), a), kOk);
        ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, color, 360, 780, innerPadded.data(), b), kOk);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-7) << "space " << color;
        // Start and end are the same wavelength, so one value is read, and a pointer to a single
        // double is enough. Repeated to both sides it equals the flat spectrum of 43 times 42.
        ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, color, 550, 550, &single, a), kOk) << "a single wavelength";
        ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, color, 360, 780, flat.data(), b), kOk);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-7) << "space " << color;
    }
}

TEST(ReferenceClaimsColour, EquationsTakeTheirCodesAndCheckOnlyTheFactorsTheyUse) {
    const std::vector<double> standard = Sloped();
    std::vector<double> sample = standard;
    // The sample must differ from the standard, or all differences would be 0 and nothing could be
    // told from them. Nine tenths of each value keeps the shape and changes the lightness.
    for (double& v : sample) v *= 0.9;
    // The three sets have their bad factor at index 0, 1 and 2 in turn. That is how the test can
    // tell which positions an equation reads.
    const double zero[3] = {0.0, 1.0, 1.0};
    const double negative[3] = {1.0, -1.0, 1.0};
    const double inf[3] = {1.0, 1.0, INFINITY};
    for (int eq = -1; eq <= 10; ++eq) {
        // The valid codes are 0 to 4 and 7 to 9. Only 1, 2, 3 and 9 use the factors; the others
        // must accept even the bad sets, because they do not look at them.
        const bool listed = eq >= 0 && eq <= 9 && eq != 5 && eq != 6;
        const bool weighted = eq == 1 || eq == 2 || eq == 3 || eq == 9;
        double out[4] = {-7.0, -7.0, -7.0, -7.0};
        EXPECT_EQ(VeltoSDK_CalculateEquation(0, 4, eq, 360, 740, standard.data(), sample.data(), nullptr, out),
                  listed ? kOk : VELTO_RET_ERROR)
            << eq;
        if (!listed) continue;
        for (const double* factors : {zero, negative, inf}) {
            // CMC reads l and c only: its third factor is not read.
            const bool refused = weighted && !(eq == 1 && factors == inf);
            EXPECT_EQ(VeltoSDK_CalculateEquation(0, 4, eq, 360, 740, standard.data(), sample.data(), factors, out),
                      refused ? VELTO_RET_ERROR : kOk)
                << eq << ": factors " << factors[0] << " " << factors[1] << " " << factors[2];
            double row[4];
            int32_t status = -1;
            // The two forms report the same bad factors differently: the single calculation gives
            // VELTO_RET_ERROR and the array form kBad. Code that moves from one to the other has
            // to change its check as well.
            EXPECT_EQ(VeltoSDK_CalculateEquationArray(0, 4, eq, 360, 740, 1, standard.data(), 39, sample.data(), 39,
                                                      factors, row, &status),
                      refused ? kBad : kOk)
                << eq << ": the array form";
        }
        if (eq == 1) {
            // Two factors are all CMC reads.
            const double cmc[2] = {2.0, 1.0};
            const double cmcThree[3] = {2.0, 1.0, 1.0};
            double two[4], three[4];
            // The first array really has only two elements, so a read of a third would go past its
            // end. Equal results with and without a third factor show that the third has no
            // influence.
            ASSERT_EQ(VeltoSDK_CalculateEquation(0, 4, 1, 360, 740, standard.data(), sample.data(), cmc, two), kOk);
            ASSERT_EQ(VeltoSDK_CalculateEquation(0, 4, 1, 360, 740, standard.data(), sample.data(), cmcThree, three), kOk);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(two[k], three[k]);
        }
    }
}

TEST(ReferenceClaimsColour, AnArrayOfNoRowsWritesNothingAndNeedsNoBuffers) {
    EXPECT_EQ(VeltoSDK_CalculateColorArray(1, 4, 0, 360, 740, 0, nullptr, 39, nullptr, nullptr), kOk);
    EXPECT_EQ(VeltoSDK_CalculateEquationArray(1, 4, 3, 360, 740, 0, nullptr, 39, nullptr, 39, nullptr, nullptr,
                                              nullptr),
              kOk);
    double out[3] = {-7.0, -7.0, -7.0};
    int32_t status = -7;
    const std::vector<double> spectrum = Sloped();
    // Real buffers are passed together with a row count of 0, so the start values -7 show that
    // neither the result nor the status was written. The calls above show the same count with null
    // pointers.
    EXPECT_EQ(VeltoSDK_CalculateColorArray(1, 4, 0, 360, 740, 0, spectrum.data(), 0, out, &status), kOk);
    EXPECT_EQ(out[0], -7.0);
    EXPECT_EQ(status, -7);
    // Stride 0: the same spectrum in every row.
    double rows[9];
    int32_t statuses[3] = {-7, -7, -7};
    ASSERT_EQ(VeltoSDK_CalculateColorArray(1, 4, 0, 360, 740, 3, spectrum.data(), 0, rows, statuses), kOk);
    double one[3];
    ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, 0, 360, 740, spectrum.data(), one), kOk);
    // Row i starts at rows[3 * i], three values for each spectrum. With stride 0 the input pointer
    // does not move on, so all three rows must equal the single calculation exactly, with no
    // tolerance.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(statuses[i], 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(rows[3 * i + k], one[k]) << i;
    }
}

// ------------------------------------------------------ target colour values
TEST_F(ReferenceClaimsUvTargets, ColourValuesTakeTheModelsIlluminantsAndSetTheDataAttribute) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // The fields are observer, illuminant and colour space, so this is observer 1, illuminant
        // 4 and space 0. The same condition is used in the other colour tests.
        const VeltoColorCond lab{1, 4, 0};
        std::vector<double> values(39, 0.0);
        // Only the first three of the 39 values carry the colour. The three numbers differ in size
        // and sign, so a mixed-up order would be noticed when they are read back.
        values[0] = 50.0, values[1] = 10.0, values[2] = -20.0;
        std::vector<float> values32(values.begin(), values.end());
        VeltoColorCond cond{-7, -7, -7};
        std::vector<double> out(39, -5.0);
        if (!Offers("SetTargetDataColor", model)) {
            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &lab, values.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &lab, values32.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), kNotSupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_NO_FATAL_FAILURE(NewTarget(model, "C"));
        // The three reads that follow show that a target holds its spectrum, its double values and
        // its float values apart. Storing one does not make the others readable, and no form is
        // converted into another by a getter.
        EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), kNoData) << "a spectral target";
        ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &lab, values32.data()), kOk);
        EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), kNoData) << "only the 32 form set";
        std::vector<float> got32(39, -5.0f);
        ASSERT_EQ(VeltoSDK_GetTargetDataColor32(no, 1, 0, &cond, got32.data()), kOk);
        EXPECT_EQ(got32[2], -20.0f);
        // The data attribute follows the colour space and the precision.
        const struct {
            int space;
            bool single;
            int attr;
        } spaces[] = {{0, false, 1}, {2, false, 2}, {4, false, 3}, {0, true, 5}, {2, true, 6}, {4, true, 7}};
        // Lodrix 5, Brask and Tavik give the float values the attribute of the double ones.
        const int floatAttr = ListNames("Lodrix_5+ Brask Tavik", model) ? -4 : 0;
        // The attribute is 1, 2 or 3 for the spaces 0, 2 and 4, and 4 more for float values. Where
        // floatAttr is -4 the addition is undone, so space 2 in the float form gives 6 - 4 = 2,
        // the same as its double form.
        for (const auto& sp : spaces) {
            const VeltoColorCond c{0, 4, sp.space};
            ASSERT_EQ(sp.single ? VeltoSDK_SetTargetDataColor32(no, 1, 0, &c, values32.data())
                                : VeltoSDK_SetTargetDataColor(no, 1, 0, &c, values.data()),
                      kOk)
                << sp.space << (sp.single ? " (32)" : "");
            VeltoTargetProperty p{};
            ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &p), kOk);
            EXPECT_EQ(p.data_attr, sp.attr + (sp.single ? floatAttr : 0)) << sp.space << (sp.single ? " (32)" : "");
            // Each precision's getter reads what its own setter stored.
            std::vector<float> out32(39, -5.0f);
            ASSERT_EQ(sp.single ? VeltoSDK_GetTargetDataColor32(no, 1, 0, &cond, out32.data())
                                : VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()),
                      kOk);
            EXPECT_EQ(cond.colorSpace, sp.space);
            EXPECT_EQ(sp.single ? out32[1] : out[1], 10.0);
        }
        // The other precision keeps the last values its own setter stored.
        ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), kOk);
        // The loop stored the double values last with space 4, and three float calls came after
        // that. Reading 4 here shows that the float setter leaves the double values and their
        // condition alone.
        EXPECT_EQ(cond.colorSpace, 4);
        // The illuminants of either condition.
        const int lastIll = ListNames("Nerro_5+ Lodrix_5+ Jekra_5+", model) ? 23 : ListNames("Brask Tavik", model) ? 25 : 14;
        for (int obsIll : {0, 1})
            for (int ill = -1; ill <= 26; ++ill) {
                // The first condition needs a real illuminant and starts at 1, or at 2 on Halvo 1.
                // The second may be 0 for none. Halvo 1 also ends earlier in the first condition
                // only, at 13 and not 14.
                const int firstIll = obsIll == 1 ? 0 : Is(model, "Halvo_1") ? 2 : 1;
                const int last = obsIll == 0 && Is(model, "Halvo_1") ? 13 : lastIll;
                const bool taken = ill >= firstIll && ill <= last;
                const VeltoColorCond c{1, ill, 0};
                EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, obsIll, &c, values.data()), taken ? kOk : kBad)
                    << "condition " << obsIll << " illuminant " << ill;
                if (!taken) continue;
                ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, obsIll, &cond, out.data()), kOk);
                EXPECT_EQ(cond.illl, ill);
            }
        // Refused conditions store nothing.
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &lab, values.data()), kOk);
        const VeltoColorCond refused[] = {{2, 4, 0}, {-1, 4, 0}, {1, 4, 1}, {1, 4, 3}, {1, 4, 5}, {1, 4, -1}};
        std::vector<double> other = values;
        // The refused calls carry 30 as their second value while the stored one is 10. The read
        // after them can therefore show whether a refused call changed something.
        other[1] = 30.0;
        for (const VeltoColorCond& r : refused)
            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &r, other.data()), kBad)
                << r.obs << " " << r.illl << " " << r.colorSpace;
        for (int obsIll : {-1, 2}) {
            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, obsIll, &lab, other.data()), kBad) << obsIll;
            EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, obsIll, &cond, out.data()), kBad) << obsIll;
        }
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, nullptr, other.data()), kBad);
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &lab, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, nullptr, out.data()), kBad);
        ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), kOk);
        EXPECT_EQ(out[1], 10.0) << "nothing stored";
        EXPECT_EQ(cond.colorSpace, 0);
        // A type no model holds: Halvo reads the colour values (of either
        // form) for any type other than 0, the others refuse it.
        ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 1, &lab, values32.data()), kOk);
        for (int type : {99, -1, 1000}) {
            const bool halvo = Is(model, "Halvo");
            cond = VeltoColorCond{-7, -7, -7};
            // Output and condition are reset in each round, so the refused case can be checked for
            // untouched values: -5 in the buffer and -7 in the illuminant. Values left from an
            // earlier Halvo read would otherwise look like a success.
            std::fill(out.begin(), out.end(), -5.0);
            EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, type, 0, &cond, out.data()), halvo ? kOk : kBad) << type;
            EXPECT_EQ(out[1], halvo ? 10.0 : -5.0) << type;
            EXPECT_EQ(cond.illl, halvo ? 4 : -7) << type;
            std::vector<float> out32(39, -5.0f);
            EXPECT_EQ(VeltoSDK_GetTargetDataColor32(no, type, 1, &cond, out32.data()), halvo ? kOk : kBad) << type;
            EXPECT_EQ(out32[2], halvo ? -20.0f : -5.0f) << type << " (32)";
        }
        if (Is(model, "Halvo_1")) {
            std::vector<double> big = values;
            big[2] = 100.5;
            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &lab, big.data()), kBad) << "Halvo 1: -100 to 100";
            big[2] = -100.0;
            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &lab, big.data()), kOk);
        }
    }
}

// The data types each form of the colour getter takes, by model, as its
// comment lists them: a type taken reads the values where the cached target
// holds them and answers 45 where it does not (3 and 4, which no colour
// target holds, among them); a type not taken is refused with 25. Under a
// header of both components (colour values of types 1 and 2 set in both
// forms) and, on the models with the UV pair, of the UV pair (5 and 6).
// Halvo reads the colour values for any type but the gloss 0.
TEST_F(ReferenceClaimsUvTargets, TheColourGettersTakeTheTypesOfTheirModels) {
    // The two lists differ only for Nerro from version 3 on, where the float form does not take
    // the types 3 and 4. Halvo has no row; it is handled by its own rule in the expectation below.
    const struct {
        const char* models;
        std::vector<int> doubles, floats;  // the types each form takes
    } rows[] = {
        {"Nerro_1 Nerro_2", {0, 1, 2}, {0, 1, 2}},
        {"Nerro_3+", {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 5, 6}},
        {"Lodrix_1 Lodrix_2 Jekra Dorvo Brask Tavik", {1, 2}, {1, 2}},
        {"Lodrix_3+", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
    };
    const auto lists = [](const std::vector<int>& types, int type) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    const std::vector<double> values(39, 10.0);
    const std::vector<float> values32(39, 10.0f);
    const VeltoColorCond lab{1, 4, 0};
    int checked = 0;
    for (const std::string& model : kModels) {
        if (!Offers("GetTargetDataColor", model)) continue;
        SCOPED_TRACE(model);
        const bool halvo = Is(model, "Halvo");
        // For Halvo the search finds no row and returns the end of the table, so row must not be
        // dereferenced there. The conditions further down test halvo first for this reason. For
        // another model a missing row stops the test and is not passed over.
        const auto row = std::find_if(std::begin(rows), std::end(rows),
                                      [&](const auto& r) { return ListNames(r.models, model); });
        ASSERT_TRUE(halvo || row != std::end(rows)) << "a model the table lacks";
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const bool uvPair : {false, true}) {
            // The second header is tried only where the double form takes type 5, which in the
            // table means Nerro and Lodrix from version 3 on.
            if (uvPair && (halvo || !lists(row->doubles, 5))) continue;
            SCOPED_TRACE(uvPair ? "the UV pair" : "SCI and SCE");
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            VeltoTargetProperty p{};
            const int date[6] = {2030, 4, 5, 6, 7, 8};
            std::memcpy(p.date, date, sizeof date);
            std::strcpy(p.name, "C");
            p.meas_mode = 1;
            // Component 2 with UV 0 makes a target that holds the types 1 and 2. Component 0 with
            // UV 7 makes one that holds the pair 5 and 6. The header has to fit the types stored
            // below, since both setters must succeed for them.
            p.meas_scie = uvPair ? 0 : 2;
            p.meas_uv = uvPair ? 7 : 0;
            ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), kOk);
            const std::vector<int> set = uvPair ? std::vector<int>{5, 6} : std::vector<int>{1, 2};
            for (const int type : set) {
                ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 0, &lab, values.data()), kOk) << type;
                ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, type, 0, &lab, values32.data()), kOk) << type;
            }
            for (int type = -1; type <= 7; ++type) {
                // The order of the questions matters: a type the form does not take is kBad,
                // whatever the target holds, and only a type it takes can be kNoData. On Nerro 3
                // with types 1 and 2 stored, type 5 gives kNoData and type 7 kBad.
                const auto expected = [&](const std::vector<int>* taken) {
                    if (halvo) return type == 0 ? kNoData : kOk;  // (no gloss set)
                    if (!lists(*taken, type)) return kBad;
                    return lists(set, type) ? kOk : kNoData;
                };
                VeltoColorCond cond{};
                std::vector<double> out(39, -1.0);
                std::vector<float> out32(39, -1.0f);
                EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, type, 0, &cond, out.data()),
                          expected(halvo ? nullptr : &row->doubles))
                    << "type " << type;
                EXPECT_EQ(VeltoSDK_GetTargetDataColor32(no, type, 0, &cond, out32.data()),
                          expected(halvo ? nullptr : &row->floats))
                    << "type " << type << " (32)";
                ++checked;
            }
        }
    }
    // Each header tried adds nine checks, the types -1 to 7. The lower bound stands for at least
    // 24 headers, so the test fails if the model list shrinks or Offers starts to turn models
    // away.
    EXPECT_GE(checked, 24 * 9);
}

// The colour values each form takes, the gloss of data type 0, and which
// form's values a save sends: the double form's under data_attr 1 to 3, the
// float form's under 5 to 7 (read back by loading the saved target).
TEST_F(ReferenceClaimsUvTargets, EachFormKeepsItsRangesAndASaveSendsTheFormTheAttributeNames) {
    const VeltoColorCond lab{1, 4, 0};
    for (const std::string& model : kModels) {
        if (!Offers("SetTargetDataColor", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        // A colour target (mode 1, SCI alone) of the current conditions.
        VeltoTargetProperty p{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, "F");
        p.meas_type = Condition(VeltoSDK_GetMeasurementType);
        p.meas_area = Condition(VeltoSDK_GetMeasurementArea);
        p.meas_uv = Condition(VeltoSDK_GetUv);
        p.meas_mode = 1;
        p.meas_scie = 0;
        // The lambda takes the header by reference, so a later change of p.meas_mode takes effect
        // at the next call. The gloss part uses this to switch to mode 0 and must set the mode
        // back to 1 for the saves that follow.
        auto newTarget = [&] {
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), kOk);
        };
        ASSERT_NO_FATAL_FAILURE(newTarget());

        // The third colour value at the ends of each form's range.
        const double doubleLimit = Is(model, "Halvo_1") ? 100.0 : 300.0;
        const double floatLimit = Is(model, "Halvo") ? 100.0 : 300.0;
        for (double v : {100.0, 100.5, 150.0, 300.0, 300.5, -100.0, -100.5, -300.0, -300.5}) {
            std::vector<double> values(39, 0.0);
            values[0] = 50.0, values[1] = 10.0, values[2] = v;
            const std::vector<float> values32(values.begin(), values.end());
            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &lab, values.data()),
                      std::fabs(v) <= doubleLimit ? kOk : kBad)
                << v;
            EXPECT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &lab, values32.data()),
                      std::fabs(v) <= floatLimit ? kOk : kBad)
                << v << " (32)";
        }

        // Halvo's gloss (data type 0, on a colour and gloss target): 0 to
        // 200 in both forms, while the spectral setter takes up to 240.
        if (Is(model, "Halvo")) {
            p.meas_mode = 0;
            ASSERT_NO_FATAL_FAILURE(newTarget());
            for (double g : {-0.5, 0.0, 200.0, 200.5, 240.0}) {
                const std::vector<double> gloss(39, g);
                const std::vector<float> gloss32(gloss.begin(), gloss.end());
                const int expected = g >= 0.0 && g <= 200.0 ? kOk : kBad;
                EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &lab, gloss.data()), expected) << g;
                EXPECT_EQ(VeltoSDK_SetTargetDataColor32(no, 0, 0, &lab, gloss32.data()), expected) << g << " (32)";
                EXPECT_EQ(VeltoSDK_SetTargetData(no, 0, gloss.data()), g >= 0.0 && g <= 240.0 ? kOk : kBad) << g;
            }
            p.meas_mode = 1;
        }

        // A save after the float form, alone or after the double form.
        const bool attrOfDoubles = ListNames("Lodrix_5+ Brask Tavik", model);
        std::vector<double> wide(39, 0.0);
        // The second value marks the form, 33 for double and 12.5 for float. After the target has
        // been saved and loaded, this one number tells which of the two was sent. 12.5 is exact as
        // a float, so it can be compared for equality.
        wide[0] = 50.0, wide[1] = 33.0, wide[2] = -20.0;
        std::vector<float> narrow(39, 0.0f);
        narrow[0] = 50.0f, narrow[1] = 12.5f, narrow[2] = -20.0f;
        // Clears the cache before loading, so the value comes from the saved target and not from
        // what the setters left behind. The loaded colour is read with the double getter, also
        // when the float values were the ones saved.
        auto loadedSecondValue = [&] {
            EXPECT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 3), kOk);
            VeltoColorCond cond{-7, -7, -7};
            std::vector<double> out(39, -5.0);
            EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 1, &cond, out.data()), kOk);
            return out[1];
        };
        const struct {
            const char* what;
            bool withDoubles;
        } saves[] = {{"the float form alone", false}, {"the double form, then the float form", true}};
        for (const auto& save : saves) {
            SCOPED_TRACE(save.what);
            ASSERT_NO_FATAL_FAILURE(newTarget());
            // Both conditions are filled because a save is refused when one of them is missing;
            // that rule has its own test further down.
            for (int obsIll : {0, 1}) {
                if (save.withDoubles) {
                    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, obsIll, &lab, wide.data()), kOk);
                }
                ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, obsIll, &lab, narrow.data()), kOk);
            }
            VeltoTargetProperty held{};
            ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &held), kOk);
            // On these models the float setter leaves the attribute that belongs to double values.
            // The save then looks for double values and finds none. Writing the header back with
            // data_attr 5 points it to the float values, and no colour has to be set again.
            if (!save.withDoubles && attrOfDoubles) {
                EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), kBad) << "no double values to send";
                held.data_attr = 5;
                ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &held), kOk);
                ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 3), kOk) << "data_attr 5 sends the float values";
                EXPECT_EQ(loadedSecondValue(), 12.5);
                continue;
            }
            ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 3), kOk);
            // With both forms set, the models named in attrOfDoubles send the double values, 33,
            // although the float values were stored later. The others follow the last setter and
            // send 12.5.
            EXPECT_EQ(loadedSecondValue(), attrOfDoubles ? 33.0 : 12.5) << "data_attr " << held.data_attr;
        }
    }
}

// A save sends the colour values of both conditions, of the form the data
// attribute names: a colour target whose values of that form were set for
// one condition only is refused (before anything is sent); the second
// condition with the illuminant 0 (none) is enough, and is what a load
// reads back.
TEST_F(ReferenceClaimsUvTargets, AColourSaveNeedsTheValuesOfBothConditions) {
    const VeltoColorCond lab{1, 4, 0};
    const VeltoColorCond none{1, 0, 0};
    std::vector<double> values(39, 0.0);
    values[0] = 50.0, values[1] = 10.0, values[2] = -20.0;
    const std::vector<float> values32(values.begin(), values.end());
    for (const std::string& model : kModels) {
        if (!Offers("SetTargetDataColor", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        VeltoTargetProperty p{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, "B");
        p.meas_type = Condition(VeltoSDK_GetMeasurementType);
        p.meas_area = Condition(VeltoSDK_GetMeasurementArea);
        p.meas_uv = Condition(VeltoSDK_GetUv);
        p.meas_mode = 1;
        // The float form's values go with data_attr 5, which Lodrix 5+,
        // Brask and Tavik take from the header alone.
        const bool attrOfDoubles = ListNames("Lodrix_5+ Brask Tavik", model);
        for (const bool single : {false, true}) {
            SCOPED_TRACE(single ? "the float form" : "the double form");
            auto set = [&](int obsIll, const VeltoColorCond& c) {
                return single ? VeltoSDK_SetTargetDataColor32(no, 1, obsIll, &c, values32.data())
                              : VeltoSDK_SetTargetDataColor(no, 1, obsIll, &c, values.data());
            };
            auto newTarget = [&] {
                ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
                ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), kOk);
            };
            // Saves with an error pending, so the result separates a refusal by the library, kBad,
            // from a save that got as far as a command, kInjected. Where the float form needs it,
            // the attribute is changed first, just before the save.
            auto save = [&] {
                if (single && attrOfDoubles) {
                    VeltoTargetProperty held{};
                    EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &held), kOk);
                    held.data_attr = 5;
                    EXPECT_EQ(VeltoSDK_SetTargetProperty(no, &held), kOk);
                }
                return WithInjectedError([&] { return VeltoSDK_SaveTargetInfo(no, 4); });
            };
            // Each round starts with a new target and stores one condition only. The second
            // condition is tried with the illuminant 0, to show that it does not suffice alone
            // either.
            for (int alone : {0, 1}) {
                ASSERT_NO_FATAL_FAILURE(newTarget());
                ASSERT_EQ(set(alone, alone == 0 ? lab : none), kOk);
                EXPECT_EQ(save(), kBad) << "condition " << alone << " alone; nothing sent";
            }
            // The last round of the loop left a target with only the second condition, set to
            // none. Storing the first one here completes it. The save is then made twice, because
            // the first attempt ends in the injected error.
            ASSERT_EQ(set(0, lab), kOk);
            EXPECT_EQ(save(), kInjected) << "both conditions: the save sends";
            ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 4), kOk);
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 4), kOk);
            VeltoColorCond cond{-7, -7, -7};
            std::vector<double> out(39, -5.0);
            ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 1, &cond, out.data()), kOk);
            EXPECT_EQ(cond.illl, 0) << "the second condition: none";
            ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), kOk);
            EXPECT_EQ(cond.illl, 4);
            EXPECT_EQ(out[1], 10.0);
        }
    }
}

// ---------------------------------------------------- target parametric factors
TEST_F(ReferenceClaimsUvTargets, TargetFactorsTakeTheModelsTypesFormulasAndRangesAndKeepUnusedOnes) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoParametric in{{1.0, 1.0, 1.0}};
        VeltoParametric out{{-7.0, -7.0, -7.0}};
        if (!Offers("SetParametricForTarget", model)) {
            EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 0, &in), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 0, &out), kNotSupported);
            continue;
        }
        // Wexo 1 knows only the types 12 to 17, so type 0 would be refused with kBad there and
        // could not show that nothing is cached. The first type it takes is used for it.
        EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, Is(model, "Wexo_1") ? 12 : 0, 0, &out), kNoData)
            << "nothing cached yet";
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        const bool wexo = Is(model, "Wexo");
        // The types follow the model: 12 to 17 on Wexo 1, 0 to 17 on later Wexo versions, 0 alone
        // on Halvo and 0 and 1 on the others. The refused ones are the neighbours on both sides.
        std::vector<int> types = {0};
        std::vector<int> refusedTypes = {-1, 18};
        if (Is(model, "Wexo_1")) {
            types = {12, 13, 14, 15, 16, 17};
            refusedTypes = {0, 11, 18};
        } else if (wexo) {
            types.clear();
            for (int t = 0; t <= 17; ++t) types.push_back(t);
        } else if (!Is(model, "Halvo")) {
            types = {0, 1};
            refusedTypes = {-1, 2};
        } else {
            refusedTypes = {-1, 1};
        }
        std::vector<int> ids = {0, 1, 2};
        if (ListNames("Brask Tavik", model)) ids.push_back(3);
        const double high = wexo ? 30.0 : 9.99;
        for (int t : types)
            for (int id : ids) {
                // CMC uses factors 0 and 1: the third is kept whatever it is.
                const VeltoParametric factors{{0.01, high, id == 0 ? -1000.0 : 0.5 + t * 0.01}};
                ASSERT_EQ(WithInjectedError([&] { return VeltoSDK_SetParametricForTarget(no, t, id, &factors); }), kOk)
                    << "type " << t << " formula " << id << ": nothing sent";
                ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, t, id, &out), kOk);
                EXPECT_EQ(std::memcmp(&out, &factors, sizeof out), 0) << "type " << t << " formula " << id;
            }
        const int t = types.front();
        // Formula 3 exists only on Brask and Tavik. The size of the list is thus the first number
        // past the end, 3 on most models and 4 on those two, where the last entry simply repeats
        // it.
        for (int id : {-1, static_cast<int>(ids.size()), 4}) {
            EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, t, id, &in), kBad) << "formula " << id;
            EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, t, id, &out), kBad) << "formula " << id;
        }
        for (int r : refusedTypes) {
            EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, r, 0, &in), kBad) << "type " << r;
            EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, r, 0, &out), kBad) << "type " << r;
        }
        // Reads back what the loop above stored for the first type, including the -1000 that
        // formula 0 keeps as its third factor. These copies are the reference for the check that a
        // refusal stores nothing.
        VeltoParametric kept[3];
        for (int id = 0; id < 3; ++id) ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, t, id, &kept[id]), kOk);
        const struct {
            int id, index;
            double value;
        } refused[] = {{0, 0, 0.0099},   {0, 1, high + 0.01}, {1, 2, 0.0}, {2, 2, high + 0.01},
                       {2, 0, -1.0},     {0, 2, NAN},         {1, 1, INFINITY}};
        for (const auto& r : refused) {
            VeltoParametric bad{{1.0, 1.0, 1.0}};
            // Only one factor is changed and the others stay at the valid 1.0. The table has no
            // row for the third factor of formula 0, because that one is kept without a check.
            bad.factor[r.index] = r.value;
            EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, t, r.id, &bad), kBad)
                << "formula " << r.id << " factor " << r.index << " = " << r.value;
        }
        for (int id = 0; id < 3; ++id) {
            ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, t, id, &out), kOk);
            EXPECT_EQ(std::memcmp(&out, &kept[id], sizeof out), 0) << "formula " << id << ": nothing stored";
        }
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, t, 0, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, t, 0, nullptr), kBad);
    }
}

// ------------------------------------------- target data and tolerance tables
TEST_F(ReferenceClaimsUvTargets, TargetDataAndToleranceTablesAnswerForTheTypesTheModelKeeps) {
    for (const std::string& model : kModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        std::vector<double> data(39, -5.0);
        VeltoTolerance tol{-7, -7, -7, -7};
        if (!Offers("GetTargetData", model)) {
            EXPECT_EQ(VeltoSDK_GetTargetData(no, 1, data.data()), kNotSupported);
            EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -1, &tol), kNotSupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_NO_FATAL_FAILURE(NewTarget(model, "D"));
        const bool wexo = Is(model, "Wexo");
        const int stored = wexo ? 12 : 1;
        ASSERT_EQ(VeltoSDK_GetTargetData(no, stored, data.data()), kOk);
        EXPECT_EQ(data[0], 40.0);
        EXPECT_EQ(VeltoSDK_GetTargetData(no, stored, nullptr), kBad);
        const int absent = wexo ? 0 : Is(model, "Halvo") ? 0 : 3;  // gloss, or data of mode 3
        std::fill(data.begin(), data.end(), -5.0);
        const int rc = VeltoSDK_GetTargetData(no, absent, data.data());
        // Two answers are accepted, as the type may be one the model knows but has no data for, or
        // one it does not take. What matters on the models other than Wexo is that the buffer is
        // left alone in both cases.
        EXPECT_TRUE(rc == kNoData || rc == kBad) << rc;
        if (!wexo) {
            EXPECT_EQ(data, std::vector<double>(39, -5.0)) << "nothing written";
        }

        // Tolerance tables: one per type the model keeps and per condition.
        std::vector<int> types = {0};
        std::vector<int> refusedTypes = {-1, 18};
        if (Is(model, "Wexo_1")) {
            types = {12, 17};
            refusedTypes = {0, 11, 18};
        } else if (wexo) {
            types = {0, 5, 6, 17};
        } else if (!Is(model, "Halvo")) {
            types = {0, 1};
            refusedTypes = {-1, 2};
        } else {
            refusedTypes = {-1, 1};
        }
        const std::vector<int> items = Capability(VeltoSDK_GetCapabilityOfToleranceItem);
        ASSERT_FALSE(items.empty());
        // The items differ between models, so the first one offered is used and no fixed number.
        // The number 5, tried at the end, is not an item on the models tested here.
        const int id = items.front();
        for (int t : types)
            for (int obsIll : {0, 1}) {
                VeltoTolerance got{};
                ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, t, obsIll, id, &got), kOk) << "type " << t << " " << obsIll;
                // Writes back the table that was just read, so its values are known to fit the
                // model and the call cannot fail because of a range. The injected error then shows
                // that storing a tolerance sends nothing.
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetToleranceForTarget(no, t, obsIll, id, &got); }), kOk)
                    << "type " << t << ": nothing sent";
            }
        for (int r : refusedTypes) {
            EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, r, 0, id, &tol), kBad) << "type " << r;
            EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, r, 0, id, &tol), kBad) << "type " << r;
        }
        for (int obsIll : {-1, 2}) EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, types[0], obsIll, id, &tol), kBad);
        EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, types[0], 0, id, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, types[0], 0, id, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, types[0], 0, 5, &tol), kBad) << "not an item";
    }
}

// A new target takes the defaults' selected items, but Halvo 3 and 4 keep
// the target's selection as it was: it is held apart from the target cache.
TEST_F(ReferenceClaimsUvTargets, ANewTargetTakesTheDefaultSelectionButHalvo3And4KeepTheirOwn) {
    const std::string selecting = "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3 "
                                  "Jekra_4+ Dorvo_2+ Brask Tavik";
    for (const std::string& model : kModels) {
        if (!ListNames(selecting, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        VeltoSelectedToleranceList defaults{};
        // The defaults select item -1 alone and the target selects -2 and -3, so the two lists
        // cannot be confused. The remaining entries stay 0.
        defaults.id[0] = -1;
        ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &defaults), kOk);
        ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), kOk);
        VeltoSelectedToleranceList own{};
        own.id[0] = -2, own.id[1] = -3;  // as the getter sorts them
        ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &own), kOk);
        // This is the step under test. Clearing the cache starts a new target, which takes over
        // the selection from the defaults. On Halvo 3 and 4 the list set just before must come
        // through unchanged.
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        VeltoSelectedToleranceList after{};
        ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &after), kOk);
        const VeltoSelectedToleranceList& expected = ListNames("Halvo_3+", model) ? own : defaults;
        const std::vector<int32_t> got(after.id, after.id + 14);
        const std::vector<int32_t> want(expected.id, expected.id + 14);
        EXPECT_EQ(got, want);
    }
}

// The groups of the two header forms: Wexo's first form takes any group
// numbers, keeps them in the cache and reads them back, and its save writes
// five zero groups; the other target models refuse groups outside 0 to 50
// in this form. The second form takes 0 to 50 on every model, Wexo's too,
// refuses any other number with 25 before anything is sent and keeps the
// cached header, and a Wexo save writes its groups.
TEST_F(ReferenceClaimsUvTargets, TheGroupsOfBothFormsOnWexoAndTheOthers) {
    for (const std::string& model : kModels) {
        if (!Offers("GetTargetProperty", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), kOk);
        ASSERT_NO_FATAL_FAILURE(NewTarget(model, "G"));
        VeltoTargetProperty p{};
        ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &p), kOk);
        const bool wexo = Is(model, "Wexo");
        // Follows what the cache should hold after each attempt. Group 50 is taken by all, so it
        // is held from the first round on. A model that refuses 51 must still show 50 in the next
        // read, while Wexo shows 51.
        int32_t held = p.group_list[2];
        for (int32_t group : {50, 51, -5, 1000}) {
            SCOPED_TRACE(group);
            VeltoTargetProperty g = p;
            const int32_t groups[5] = {1, 2, group, 4, 5};
            std::memcpy(g.group_list, groups, sizeof groups);
            const bool taken = wexo || group == 50;
            ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &g), taken ? kOk : kBad);
            VeltoTargetProperty back{};
            ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &back), kOk);
            if (taken) held = group;
            EXPECT_EQ(back.group_list[2], held) << "the cache";
            if (!wexo || !taken) continue;
            // Reading the group back from the cache does not mean that it is stored. On Wexo a
            // save after the first header form writes zeros for all five groups, which only the
            // map entry of the saved target reveals.
            ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 7), kOk);
            EXPECT_EQ(MapValue("STV_2_GroupNo7"), "0@0@0@0@0") << "no groups saved";
        }

        // The second form starts from the header already in the cache, so only its groups change.
        // The list ends in 0 and contains 50, the two ends of the accepted range.
        VeltoTargetPropertyAll all{};
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &all), kOk);
        const int32_t kept[5] = {1, 2, 50, 4, 0};
        std::memcpy(all.group_list, kept, sizeof kept);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &all), kOk) << "0 to 50";
        for (int32_t group : {51, -1, 999, 1000}) {
            SCOPED_TRACE(group);
            VeltoTargetPropertyAll g = all;
            g.group_list[1] = group;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTargetPropertyAll(no, &g); }), kBad)
                << "refused before anything is sent, Wexo too";
            // Reads the header again after each refusal. The refused copy had its bad number in
            // the second group, and the whole list must still be the one stored before.
            VeltoTargetPropertyAll back{};
            ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), kOk);
            EXPECT_EQ(std::vector<int32_t>(back.group_list, back.group_list + 5),
                      std::vector<int32_t>(kept, kept + 5))
                << "the cached header stays";
        }
        if (!wexo) continue;
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 8), kOk);
        EXPECT_EQ(MapValue("STV_2_GroupNo8"), "1@2@50@4@0") << "the second form's groups saved";
    }
}

// The stored-target numbers a deletion takes, by version: 1000 on the
// first two versions of Nerro, Lodrix and Jekra and on Dorvo, 1100 on
// their later versions, Brask and Tavik.
TEST_F(ReferenceClaimsUvTargets, ADeletionTakesTheTargetNumbersOfTheModelsVersion) {
    // Each row gives the last number for its models. A model that no row names is not tried in
    // this test; that holds for Wexo.
    const struct {
        const char* models;
        int last;
    } ranges[] = {
        {"Halvo_1 Halvo_2", 2500},
        {"Halvo_3+", 2600},
        {"Nerro_1 Nerro_2 Lodrix_1 Lodrix_2 Jekra_1 Jekra_2 Dorvo", 1000},
        {"Nerro_3+ Lodrix_3+ Jekra_3+ Brask Tavik", 1100},
    };
    for (const std::string& model : kModels) {
        for (const auto& r : ranges) {
            if (!ListNames(r.models, model)) continue;
            SCOPED_TRACE(model);
            ASSERT_NO_FATAL_FAILURE(Become(model));
            // Deleting a number under which nothing is stored returns kOk, so success does not
            // prove that there was a target. It lets the test try the limit without saving one
            // first.
            EXPECT_EQ(VeltoSDK_DeleteTargetData(no, r.last), kOk) << "the last number, nothing stored there";
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_DeleteTargetData(no, r.last + 1); }), kBad)
                << "past the last: refused before anything is sent";
        }
    }
}

// A sample header's UV code: Jekra keeps 0 and 1, Dorvo 0, 1 and 3 (the
// codes of its stored records), though neither has a UV setting.
TEST_F(ReferenceClaimsUvTargets, ASampleHeaderTakesTheUvCodesOfItsModelsRecords) {
    for (const std::string& model : kModels) {
        if (!ListNames("Jekra Dorvo", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoSampleProperty p{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, "U");
        p.meas_mode = 1;
        p.relation_target = 1;
        const bool dorvo = Is(model, "Dorvo");
        for (int uv : {-1, 0, 1, 2, 3, 7}) {
            SCOPED_TRACE(uv);
            p.meas_uv = uv;
            // Codes 0 and 1 are taken on both families and 3 on Dorvo alone. Code 2 lies between
            // valid ones and is refused on both, so the codes are checked one by one and not as a
            // range.
            const bool taken = uv == 0 || uv == 1 || (dorvo && uv == 3);
            ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &p), taken ? kOk : kBad);
            if (!taken) continue;
            VeltoSampleProperty back{};
            ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), kOk);
            EXPECT_EQ(back.meas_uv, uv);
        }
    }
}

}  // namespace reference_claims_uv_targets_offline
}  // namespace velto::test
