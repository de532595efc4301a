// What the reference comments say of the connection, measurement, latest
// data, trigger, calibration and measurement-condition functions, tested on
// the simulated models through the exported functions: one table of claims
// per function (or pair of setter and getter), run on every model.
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"
#include "support/ZoneScope.h"

namespace velto::test {
namespace reference_claims_conditions_offline {

constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNot = VELTO_RET_NOT_SUPPORTED;
// This equals the code a genuinely missing calibration returns. Tests that expect a real
// VELTO_RET_NOT_CALIBRATED therefore make a plain call and spell the constant out, while kInjected
// is compared with results of WithInjectedError. Mixing the two would make a real refusal look
// like a command that was sent.
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

using velto::test::AllSimulatedModels;

using velto::test::ListNames;
using velto::test::SetterLeadsWhereItCannotLeave;

// Adds no members of its own. It names the test group and serves as the common base of
// ZeroCalibrationPerArea and LatestDataClaims, which add helpers for areas and for latest data.
class ReferenceClaimsConditions : public InjectedErrorTest {};

// ------------------------------------------------ settings of one value
// A setter and its getter, the models that offer each as the offered table
// says (their rows; every model where a function has none), the values one
// group of models accepts and refuses, and the models whose setter reads
// before it refuses a value (a model the setter's row leaves out reads
// before its 30 where the row names a guard for it).
struct Setting {
    const char* name;
    int (*set)(int32_t, int32_t);
    int (*get)(int32_t, int32_t*);
    const char* setter;      // its name, without "VeltoSDK_"; the getter's is "Get" for "Set"
    // Decides what a refused value returns while an error is pending: on a listed model the
    // preliminary read takes the error, so the call gives kInjected instead of kBad. A second call
    // without an error gives kBad on either kind of model.
    const char* readFirst;   // models offering the setter that read before they refuse a value
    struct Values {
        const char* models;
        // Tried in list order, so the last value that is not gated stays on the instrument while
        // the refused ones are tried. The list {2, 1, 0} leaves 0 in place.
        std::vector<int> accepted;  // each read back as set
        std::vector<int> refused;   // 25
    };
    // The groups of a row must not overlap for any one model: the lookup in the test runs to the
    // end without a break, so a later match would replace an earlier one.
    std::vector<Values> values;
    // Models whose setter first sends a command whose failure it ignores
    // (the trigger worker's request reset), so an injected error is lost.
    const char* unchecked = "";
};

// The rows run one after the other on the same connection, and some settings exclude each other:
// UV setting 7, for instance, is refused while the specular component is 2. Each row therefore
// relies on the row before it having restored its value. In the angle row 0, 64 and 0xC0 are
// refused with none of the low six bits set, while -1 is refused although its low bits are all
// set.
const Setting kSettings[] = {
    {"wavelength correction", VeltoSDK_SetWavelengthCorrection, VeltoSDK_GetWavelengthCorrection,
     "SetWavelengthCorrection", "", {{"Rilko Quibra Brask Tavik Ulvex Vardix", {1, 0}, {-1, 2}}}},
    {"measurement angle", VeltoSDK_SetMeasurementAngle, VeltoSDK_GetMeasurementAngle, "SetMeasurementAngle", "",
     {{"Wexo", {0x01, 0x20, 0x15, 63, 0x40 | 0x02}, {0, -1, 64, 0x40 | 0x80}}}},
    {"tilt detection", VeltoSDK_SetTiltDetection, VeltoSDK_GetTiltDetection, "SetTiltDetection", "",
     {{"Wexo", {1, 0}, {-1, 2}}}},
    {"measurement mode", VeltoSDK_SetMeasurementMode, VeltoSDK_GetMeasurementMode, "SetMeasurementMode", "Rilko",
     {{"Halvo", {2, 1, 0}, {-1, 3}},
      {"Nerro", {3, 2, 1, 0}, {-1, 4}},
      {"Lodrix Jekra Dorvo Brask Tavik", {3, 1}, {0, 2, 4, -1}},
      {"Rilko", {1, 0}, {2, -1}}}},
    {"specular component", VeltoSDK_SetSpecularComponent, VeltoSDK_GetSpecularComponent, "SetSpecularComponent",
     "Rilko Quibra Ulvex Vardix",
     {{"Nerro Lodrix Jekra Dorvo Brask Tavik Rilko Quibra Ulvex Vardix", {2, 1, 0}, {3, -1}}}},
    {"UV filter", VeltoSDK_SetUvFilter, VeltoSDK_GetUvFilter, "SetUvFilter", "Ulvex Vardix",
     {{"Ulvex Vardix", {0, 500, 999}, {-1, 1000}}}},
    // (Ulvex and Vardix refuse the UV setting at once, without the busy
    // check's read of Quibra: their rows say so.)
    {"UV setting", VeltoSDK_SetUv, VeltoSDK_GetUv, "SetUv", "Rilko Pavor",
     {{"Nerro_1 Lodrix_1", {1, 0}, {9, 7, 2, -1}},
      {"Nerro_2 Lodrix_2", {9, 1, 0}, {7, 2, -1}},
      {"Nerro_3+ Lodrix_3+", {7, 9, 1, 0}, {8, 2, -1}},
      {"Rilko Pavor", {7, 8, 15, 16, 9, 10, 11, 12, 0}, {1, 2, 13, -1}}}},
    {"automatic averaging", VeltoSDK_SetAutoAverageTimes, VeltoSDK_GetAutoAverageTimes, "SetAutoAverageTimes", "",
     {{"Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Quibra Pavor Brask Tavik Ulvex Vardix", {10, 1, 4}, {0, 11, -1}}}},
    {"manual averaging", VeltoSDK_SetManualAverageTimes, VeltoSDK_GetManualAverageTimes, "SetManualAverageTimes", "",
     {{"Halvo Nerro Lodrix Jekra Dorvo Brask Tavik", {30, 1, 7}, {0, 31, -1}}, {"Wexo", {10, 1}, {0, 11}}}},
    {"manual averaging save mode", VeltoSDK_SetManualAverageSaveMode, VeltoSDK_GetManualAverageSaveMode,
     "SetManualAverageSaveMode", "",
     {{"Halvo Nerro Lodrix Jekra Wexo Dorvo Brask Tavik", {1, 0}, {-1, 2}}}},
    {"sample temperature", VeltoSDK_SetSampleTemperatureEnable, VeltoSDK_GetSampleTemperatureEnable,
     "SetSampleTemperatureEnable", "", {{"Ulvex", {1, 0}, {-1, 2}}}},
    {"user calibration switch", VeltoSDK_SetUserCalibrationEnable, VeltoSDK_GetUserCalibrationEnable,
     "SetUserCalibrationEnable", "",
     {{"Halvo Nerro Lodrix Jekra Rilko Quibra Pavor Brask Tavik Ulvex Vardix", {1, 0}, {-1, 2}}}},
    {"trigger mode", VeltoSDK_SetTriggerMode, VeltoSDK_GetTriggerMode, "SetTriggerMode", "",
     {{"Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Quibra Brask Tavik Ulvex Vardix", {1, 0}, {-1, 2}}},
     "Rilko Quibra Brask Tavik Ulvex Vardix"},
    {"measurement type", VeltoSDK_SetMeasurementType, VeltoSDK_GetMeasurementType, "SetMeasurementType",
     "Rilko Ulvex", {{"Ulvex", {1, 0}, {2, -1}}, {"Rilko", {0}, {2, -1}}}},
    {"measurement area", VeltoSDK_SetMeasurementArea, VeltoSDK_GetMeasurementArea, "SetMeasurementArea",
     "Rilko Quibra Pavor Ulvex Vardix",
     {{"Rilko Ulvex", {3, 2, 1, 0}, {4, 9, 11, -1}},
      {"Quibra", {2, 1, 0}, {3, 9, 11}},
      {"Pavor", {2, 0}, {1, 3, 10}},
      {"Vardix", {4, 1}, {0, 2, 3, 5}}}},
};

// For each model and row, the test first settles whether the setter is offered. An offered one
// goes through gated, accepted and refused values, in that order, and each call is judged twice:
// once with an injected error, to see whether anything was sent, and once without, to see the real
// answer.
TEST_F(ReferenceClaimsConditions, EachSettingTakesItsModelsValuesAndRefusesTheRestAsItsCommentSays) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        // A fatal assertion inside a helper returns from that helper alone. The wrapper ends the
        // test as well, so nothing below runs against a model that failed to connect.
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const Setting& s : kSettings) {
            SCOPED_TRACE(s.name);
            // Cutting the first three letters turns "SetUv" into "Uv", which gives "GetUv". A pair
            // whose names do not follow this pattern cannot be a row of the table.
            const std::string setter = s.setter, getter = "Get" + setter.substr(3);
            const bool offered = Offers(setter, model);
            // Two sources answer the same question. For an offered setter the row's own list says
            // whether it reads before refusing; for one that is not offered, the guard recorded in
            // the offered table does.
            const bool readsFirst = offered ? ListNames(s.readFirst, model)
                                            : GuardBefore30(setter, model) != velto::offered::Guard::None;
            const int unsent = readsFirst ? kInjected : kBad;
            if (!offered) {
                // With a guard, the read it makes takes the injected error before the refusal is
                // reached, hence kInjected. The plain call that follows must give kNot in both
                // cases.
                EXPECT_EQ(WithInjectedError([&] { return s.set(no, 1); }), readsFirst ? kInjected : kNot)
                    << "the setter is not offered";
                EXPECT_EQ(s.set(no, 1), kNot);
                // -7 is in no row's accepted list, so finding it afterwards shows that the getter
                // left the output alone.
                int32_t v = -7;
                // The getter is judged by its own entry, because a model may offer it while
                // refusing the setter.
                if (Offers(getter, model)) {
                    EXPECT_EQ(s.get(no, &v), kOk) << "the getter is offered";
                } else {
                    EXPECT_EQ(s.get(no, &v), kNot) << "the getter is not offered";
                    EXPECT_EQ(v, -7);
                }
                continue;
            }
            const Setting::Values* values = nullptr;
            for (const Setting::Values& group : s.values)
                if (ListNames(group.models, model)) values = &group;
            ASSERT_NE(values, nullptr);
            // Read before any value is tried. It is the reference for the gated values and the
            // value put back at the end of the row.
            int32_t before = -7;
            ASSERT_EQ(s.get(no, &before), kOk);
            EXPECT_EQ(WithInjectedError([&] { return s.get(no, nullptr); }), kBad) << "a null getter sends nothing";
            // A value its class takes that leads into a calibration state
            // asking for a calibration the model refuses (a family built on
            // another's model) is refused by the frame's gate, before
            // anything is read or sent.
            std::vector<int> accepted, gated;
            // Splits the accepted values by whether the frame's gate would refuse them on this
            // model, keeping their order. Both lists together hold each value of the group once.
            for (int v : values->accepted)
                (SetterLeadsWhereItCannotLeave(setter, v, model) ? gated : accepted).push_back(v);
            // The gated values must come before the accepted ones: at this point nothing has been
            // written, so a readback can be compared with the value found at the start.
            for (int v : gated) {
                SCOPED_TRACE(v);
                EXPECT_EQ(WithInjectedError([&] { return s.set(no, v); }), kBad) << "refused by the gate";
                EXPECT_EQ(s.set(no, v), kBad);
                int32_t read = -7;
                EXPECT_EQ(s.get(no, &read), kOk);
                EXPECT_EQ(read, before) << "a refused value changes nothing";
            }
            for (int v : accepted) {
                SCOPED_TRACE(v);
                // On the models named in unchecked the injected error is lost to a command whose
                // result is ignored, so the call could not report it. The plain call and the
                // readback below still run for them.
                if (!ListNames(s.unchecked, model)) {
                    EXPECT_EQ(WithInjectedError([&] { return s.set(no, v); }), kInjected) << "an accepted value is sent";
                }
                EXPECT_EQ(s.set(no, v), kOk);
                int32_t read = -7;
                EXPECT_EQ(s.get(no, &read), kOk);
                // The angle is the one setting that may read back different from what was set:
                // 0x40 | 0x02 is accepted and reads back as 0x02, since the mask 0x3f drops bit 6.
                EXPECT_EQ(read, s.set == VeltoSDK_SetMeasurementAngle ? v & 0x3f : v) << "higher angle bits are ignored";
            }
            // Read from the instrument instead of taken from the table, because the last listed
            // value may have been gated, or masked in the case of the angle. If all values were
            // gated, this is still the value found at the start.
            int32_t kept = -7;
            ASSERT_EQ(s.get(no, &kept), kOk);
            for (int v : values->refused) {
                SCOPED_TRACE(v);
                // Shows at which point the refusal happens, through the code chosen above. The
                // plain call after it shows the refusal itself, and the readback shows that
                // neither attempt altered the setting.
                EXPECT_EQ(WithInjectedError([&] { return s.set(no, v); }), unsent)
                    << (readsFirst ? "refused after a read" : "refused before anything is sent");
                EXPECT_EQ(s.set(no, v), kBad);
                int32_t read = -7;
                EXPECT_EQ(s.get(no, &read), kOk);
                EXPECT_EQ(read, kept) << "a refused value changes nothing";
            }
            // Without this the next row would start under changed conditions, and a value it
            // expects to be accepted could be refused as a conflict.
            EXPECT_EQ(s.set(no, before), kOk) << "the value found is set back";
        }
    }
}

// ------------------------------------------------------ calibration data
// The data sets, identifiers and values the calibration-data functions take.
struct CalibrationSets {
    const char* models;
    // The first entry has a second use: the white and user tests run their refusal cases on it, so
    // it has to be a set the model accepts.
    std::vector<int> sets;
    // The white test tries each of these. The user test tries the last one, so the last entry has
    // to be invalid for user data too.
    std::vector<int> refused;
};
// Sets need not start at 0 or be contiguous: Pavor takes 0 and 2 but not 1, and Vardix starts at
// 2. Code that needs some valid set should take it from this table and not assume 0.
const CalibrationSets kCalibrationSets[] = {
    {"Halvo", {0, 1}, {-1, 2}},
    {"Nerro Lodrix Brask", {0, 1, 2, 3}, {-1, 4}},
    {"Jekra Dorvo Tavik", {0, 1}, {-1, 2}},
    {"Rilko Ulvex", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {-1, 9}},
    {"Quibra", {0, 1, 2, 3, 4, 5}, {-1, 6}},
    {"Pavor", {0, 2}, {-1, 1, 3}},
    {"Vardix", {2, 3}, {0, 1, 4}},
    {"Wexo", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {-1, 12}},
};
// The pointer to member selects which of the two lists is returned, so one search serves both.
// Both lists sit in the same row, so a model for which the accepted sets were found has refused
// ones as well.
const std::vector<int>* SetsOf(const std::string& model, std::vector<int> CalibrationSets::*which) {
    for (const CalibrationSets& c : kCalibrationSets)
        if (ListNames(c.models, model)) return &(c.*which);
    // Null means that no row names the model. The tests assert on this for the accepted sets
    // before they dereference either list, so a new model without a row fails with a clear
    // message.
    return nullptr;
}
// Fills all 39 elements, whatever the model's grid, with values one apart, so a shifted or swapped
// element shows on readback. Reflectances(60.0) runs from 60 to 98, inside the accepted range of
// 50 to 150.
std::vector<double> Reflectances(double first) {
    std::vector<double> v(39);
    for (int i = 0; i < 39; ++i) v[i] = first + i;
    return v;
}
// Far outside the reflectance, gloss and colour values used here, and a whole number that a double
// holds exactly, so an untouched element can be tested with EXPECT_EQ.
constexpr double kPattern = -12345.0;

// Writes each data set at the upper limits and reads it back, then changes one argument at a time
// to an invalid one. All those refusals must come before anything is sent, and the stored data
// must survive them.
TEST_F(ReferenceClaimsConditions, WhiteDataTakeTheModelsSetsIdentifiersAndValuesAndReadBack) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const int n = ListNames("Jekra Dorvo Brask Tavik Wexo", model) ? 31 : 39;
        // The largest identifier accepted, with eight digits on the listed models and seven on the
        // rest. One more than this is used further down as the first refused identifier.
        const int idMax = ListNames("Nerro Lodrix Jekra Dorvo Brask Tavik", model) ? 99999999 : 9999999;
        const std::vector<int>* sets = SetsOf(model, &CalibrationSets::sets);
        ASSERT_NE(sets, nullptr);
        // With 31 values the start is 120 and element 30 is 150; with 39 values the start is 112
        // and element 38 is 150. On the short grid elements 31 to 38 hold 151 to 158, which would
        // be refused if they were read.
        const std::vector<double> data = Reflectances(50.0 + 100.0 - n + 1);  // up to 150 at element n - 1
        for (int set : *sets) {
            SCOPED_TRACE(set);
            // The call with the injected error fails, so the store that the readback depends on is
            // the plain call after it.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWhiteCalibrationData(no, set, idMax, data.data()); }),
                      kInjected);
            ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, set, idMax, data.data()), kOk);
            int32_t id = -1;
            std::vector<double> out(39, kPattern);
            ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, set, &id, out.data()), kOk);
            EXPECT_EQ(id, idMax);
            for (int i = 0; i < 39; ++i) {
                if (i < n) {
                    EXPECT_NEAR(out[i], data[i], 1e-3) << i;
                } else {
                    EXPECT_EQ(out[i], kPattern) << i << ": beyond the model's values nothing is written";
                }
            }
        }
        const int set = sets->front();
        std::vector<double> beyond = data;
        beyond[38] = 1000.0;  // outside the range, read only where the model takes 39 values
        // Success on a 31-value model shows that element 38 is not even looked at, while a
        // 39-value model refuses the whole call because of it.
        EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, set, 0, beyond.data()), n == 31 ? kOk : kBad);
        // On 31-value models the call above succeeded and stored identifier 0. Writing again gives
        // both kinds of model the same known content, which the check at the end of the loop
        // relies on.
        ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, set, idMax, data.data()), kOk);
        // One refusal case. The test copies the valid data and replaces a single element, so with
        // a valid element value the set or the identifier is the sole reason for the refusal.
        struct Refused {
            const char* what;
            int set, id, element;
            double value;
        };
        // Element 0 with 100.0 is a harmless replacement for the cases about identifiers and sets.
        // The value 150.1 goes into element n - 1, the last one the model reads; at a fixed index
        // 38 the short grid would ignore it.
        std::vector<Refused> refused = {{"identifier above the range", set, idMax + 1, 0, 100.0},
                                        {"negative identifier", set, -1, 0, 100.0},
                                        {"value 49.9", set, 5, 3, 49.9},
                                        {"value 150.1", set, 5, n - 1, 150.1}};
        for (int other : *SetsOf(model, &CalibrationSets::refused)) refused.push_back({"data set", other, 5, 0, 100.0});
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.what);
            std::vector<double> values = data;
            values[r.element] = r.value;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWhiteCalibrationData(no, r.set, r.id, values.data()); }),
                      kBad);
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWhiteCalibrationData(no, set, 5, nullptr); }), kBad);
        int32_t id = -1;
        std::vector<double> out(39, kPattern);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetWhiteCalibrationData(no, set, nullptr, out.data()); }),
                  kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetWhiteCalibrationData(no, set, &id, nullptr); }), kBad);
        ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, set, &id, out.data()), kOk);
        // The refused calls used identifiers 5, -1 and idMax + 1, so reading idMax shows that none
        // of them was stored.
        EXPECT_EQ(id, idMax) << "the refused calls left the stored data";
        EXPECT_NEAR(out[0], data[0], 1e-3);
    }
}

// Follows the course of the white data test with a text identifier in place of a number. The
// identifier is a field of exactly eight bytes, so the buffers are larger than that and filled
// with a marker to show where writing stops.
TEST_F(ReferenceClaimsConditions, UserDataTakeEightCharactersAndWriteOnlyTheModelsValues) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const std::vector<double> data = Reflectances(60.0);
        char outId[16];
        std::vector<double> out(39, kPattern);
        // Neither function may send anything on such a model. Both are called with otherwise valid
        // arguments, so kNot cannot be mistaken for a refusal of an argument.
        if (!Offers("SetUserCalibrationData", model)) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserCalibrationData(no, 0, "ID", data.data()); }), kNot);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetUserCalibrationData(no, 0, outId, out.data()); }), kNot);
            continue;
        }
        // Dorvo and Wexo are not in this list although the white test counts them among the
        // 31-value models. If either came to offer user data, it would have to be added here, or
        // the loop below would expect 39 values.
        const int n = ListNames("Jekra Brask Tavik", model) ? 31 : 39;
        const std::vector<int>* sets = SetsOf(model, &CalibrationSets::sets);
        ASSERT_NE(sets, nullptr);
        for (int set : *sets) {
            SCOPED_TRACE(set);
            // Eight characters are the longest identifier accepted. The rest of the array is zero,
            // so the string ends right after them.
            const char id[16] = "ABCDEFGH";
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserCalibrationData(no, set, id, data.data()); }),
                      kInjected);
            ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, set, id, data.data()), kOk);
            std::memset(outId, '#', sizeof outId);
            std::fill(out.begin(), out.end(), kPattern);
            ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, set, outId, out.data()), kOk);
            // The length is given because the getter writes no terminator after eight characters;
            // reading the buffer as a C string would run on into the marker bytes.
            EXPECT_EQ(std::string(outId, 8), "ABCDEFGH");
            EXPECT_EQ(std::string(outId + 8, 8), "########") << "bytes 8 to 15 are not written";
            for (int i = 0; i < 39; ++i) {
                if (i < n) {
                    EXPECT_NEAR(out[i], data[i], 1e-3) << i;
                } else {
                    EXPECT_EQ(out[i], kPattern) << i;
                }
            }
        }
        const int set = sets->front();
        // A shorter identifier replaces the one stored by the loop. It has to clear the three
        // remaining bytes, since otherwise the tail "FGH" of the old one would show through.
        ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, set, "SHORT", data.data()), kOk);
        std::memset(outId, '#', sizeof outId);
        ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, set, outId, out.data()), kOk);
        // The explicit length 8 keeps the zero bytes in the expected string; without it the string
        // would end after "SHORT".
        EXPECT_EQ(std::string(outId, 8), std::string("SHORT\0\0\0", 8)) << "zero-padded to 8 bytes";
        std::vector<double> low = data, high = data;
        low[0] = 49.9;
        // Placed in the last element the model reads, so that the 31-value models see the bad
        // value too.
        high[n - 1] = 150.1;
        const char nine[16] = "ABCDEFGHI";
        // Each row spoils one argument and keeps the others valid, so a refusal can be put down to
        // that argument.
        const struct {
            const char* what;
            int set;
            const char* id;
            const double* values;
        } refused[] = {{"nine characters", set, nine, data.data()},
                       {"value 49.9", set, "X", low.data()},
                       {"value 150.1", set, "X", high.data()},
                       {"null identifier", set, nullptr, data.data()},
                       {"null values", set, "X", nullptr},
                       {"data set", SetsOf(model, &CalibrationSets::refused)->back(), "X", data.data()}};
        for (const auto& r : refused) {
            SCOPED_TRACE(r.what);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserCalibrationData(no, r.set, r.id, r.values); }), kBad);
        }
        std::memset(outId, '#', sizeof outId);
        ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, set, outId, out.data()), kOk);
        // The refused calls carried "X", the nine letters or null, so the earlier identifier can
        // only be there if none of them was stored.
        EXPECT_EQ(std::string(outId, 5), "SHORT") << "the refused calls left the stored data";
    }
}

// The two areas have separate values but share one identifier. The first part tests ranges and
// refusals; the second writes the areas with different identifiers to show what is shared and what
// is not.
TEST_F(ReferenceClaimsConditions, GlossDataTakeTwoAreasOneIdentifierAndValuesUpTo200OnTheGlossModels) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int32_t id = -1;
        double value = kPattern;
        // Each function by its own row: a model may keep the getter of a
        // setter it refuses (a family built on another's model), which
        // then reads its base's data.
        if (!Offers("SetGlossCalibrationData", model)) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGlossCalibrationData(no, 0, 1, 90.0); }), kNot);
            const bool reads = Offers("GetGlossCalibrationData", model);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetGlossCalibrationData(no, 0, &id, &value); }),
                      reads ? kInjected : kNot);
            // The error-free call is needed as well: the injected one shows that the getter sends
            // a command, this one that the command succeeds.
            if (reads) {
                EXPECT_EQ(VeltoSDK_GetGlossCalibrationData(no, 0, &id, &value), kOk);
            }
            continue;
        }
        const int idMax = ListNames("Nerro", model) ? 99999999 : 9999999;
        for (int area : {0, 1}) {
            // Both ends of the range come first and 93.5 last, because that is the value the check
            // after the refused calls expects to find in area 1.
            for (double v : {0.0, 200.0, 93.5}) {
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGlossCalibrationData(no, area, idMax, v); }),
                          kInjected);
                ASSERT_EQ(VeltoSDK_SetGlossCalibrationData(no, area, idMax, v), kOk);
                // Reset before each read, so that a getter that wrote nothing could not pass with
                // the value of the round before.
                value = kPattern;
                ASSERT_EQ(VeltoSDK_GetGlossCalibrationData(no, area, &id, &value), kOk);
                EXPECT_EQ(id, idMax);
                EXPECT_NEAR(value, v, 1e-3);
            }
        }
        const struct {
            const char* what;
            int area, id;
            double value;
        } refused[] = {{"area 2", 2, 1, 90.0},       {"area -1", -1, 1, 90.0},    {"identifier", 0, idMax + 1, 90.0},
                       {"negative identifier", 0, -1, 90.0}, {"value -0.1", 0, 1, -0.1}, {"value 200.1", 0, 1, 200.1}};
        for (const auto& r : refused) {
            SCOPED_TRACE(r.what);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGlossCalibrationData(no, r.area, r.id, r.value); }), kBad);
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetGlossCalibrationData(no, 0, nullptr, &value); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetGlossCalibrationData(no, 0, &id, nullptr); }), kBad);
        ASSERT_EQ(VeltoSDK_GetGlossCalibrationData(no, 1, &id, &value), kOk);
        EXPECT_NEAR(value, 93.5, 1e-3) << "the refused calls left the stored value";

        // One value an area, one identifier for both: the last set, with
        // either area, is read with each.
        ASSERT_EQ(VeltoSDK_SetGlossCalibrationData(no, 0, 111, 90.0), kOk);
        ASSERT_EQ(VeltoSDK_SetGlossCalibrationData(no, 1, 222, 95.0), kOk);
        for (const auto& [area, v] : {std::pair{0, 90.0}, std::pair{1, 95.0}}) {
            id = -1;
            ASSERT_EQ(VeltoSDK_GetGlossCalibrationData(no, area, &id, &value), kOk);
            EXPECT_EQ(id, 222) << "area " << area << ": the identifier set with area 1";
            EXPECT_NEAR(value, v, 1e-3) << "area " << area << ": its own value";
        }
        // The same in the other direction. Without it, a model in which the identifier of area 1
        // simply wins would pass as well.
        ASSERT_EQ(VeltoSDK_SetGlossCalibrationData(no, 0, 333, 91.0), kOk);
        ASSERT_EQ(VeltoSDK_GetGlossCalibrationData(no, 1, &id, &value), kOk);
        EXPECT_EQ(id, 333) << "area 1 reads the identifier set with area 0";
        EXPECT_NEAR(value, 95.0, 1e-3) << "area 1 keeps its value";
    }
}

// ------------------------------------------------ calibrations and dates
// A date record's fields before a call: a value no date field takes (raw
// replies are bytes, 0 to 255; four-digit years start at 2000).
constexpr int kUnwritten = -77;

// Every field of a date as the sentinel left it.
void ExpectUnwritten(const VeltoDateTime& d) {
    // Checks all six fields, so a refusal that had filled in just part of the record would be
    // noticed.
    for (int field : {d.year, d.month, d.day, d.hour, d.minute, d.second}) EXPECT_EQ(field, kUnwritten);
}
// Every field of a date written with a valid date and a four-digit year.
void ExpectWrittenDate(const VeltoDateTime& d) {
    // A range check for each field: it does not test that the day fits the month. Its main use is
    // to tell a real date from the sentinel and from the all-zero record, which fails on the year,
    // the month and the day.
    EXPECT_GE(d.year, 2000);
    EXPECT_TRUE(d.month >= 1 && d.month <= 12) << d.month;
    EXPECT_TRUE(d.day >= 1 && d.day <= 31) << d.day;
    EXPECT_TRUE(d.hour >= 0 && d.hour <= 23) << d.hour;
    EXPECT_TRUE(d.minute >= 0 && d.minute <= 59) << d.minute;
    EXPECT_TRUE(d.second >= 0 && d.second <= 59) << d.second;
}

// The steps build on each other: status of a fresh instrument, refusals before any calibration, a
// cancelled zero calibration, the calibrations themselves, and then the dates they leave. Moving a
// calibration forward would spoil the checks for dates that were not yet set.
TEST_F(ReferenceClaimsConditions, CalibrationsAndTheirDatesAreOfferedByTheirModels) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int32_t status = -1;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetCalibrationStatus(no, nullptr); }), kBad);
        ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), kOk);
        EXPECT_EQ(status, FreshStatus()) << "a fresh simulated instrument reports 1 (5 with the user calibration on)";
        const bool gloss = Offers("PerformGlossCalibration", model);
        const bool user = Offers("PerformUserCalibration", model);
        // Each date where its getter is offered, written once its
        // calibration is (a model may have the getter without it).
        const struct {
            const char* what;
            int (*get)(int32_t, VeltoDateTime*);
            bool offered;
            // Whether the calibration itself is offered, and so is performed further down. Where
            // it is false but the getter is offered, the date must still be refused at the end.
            bool calibrated;
        } dates[] = {{"white", VeltoSDK_GetWhiteCalibrationDate, true, true},
                     {"gloss", VeltoSDK_GetGlossCalibrationDate, Offers("GetGlossCalibrationDate", model), gloss},
                     {"user", VeltoSDK_GetUserCalibrationDate, Offers("GetUserCalibrationDate", model), user}};
        // Never performed: the simulator refuses before any date, so the
        // record stays as it was.
        for (const auto& d : dates) {
            if (!d.offered) continue;
            SCOPED_TRACE(d.what);
            VeltoDateTime never{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
            EXPECT_EQ(d.get(no, &never), VELTO_RET_NOT_CALIBRATED) << "never performed";
            // The refusal comes before any date is read, so the sentinel survives. This differs
            // from a calibration that counts as done but has no date, where the record is filled
            // with zeros.
            ExpectUnwritten(never);
        }
        // The zero calibration, done on a fresh instrument, marked not done
        // in every area.
        for (int area = 0; area <= 4; ++area) SetMapValue("STS_6_MesCalStatus" + std::to_string(area) + "_", "0");
        VeltoDateTime noZero{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
        EXPECT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &noZero), VELTO_RET_NOT_CALIBRATED);
        ExpectUnwritten(noZero);
        // Marks the zero calibration done again, so that what the poll below misses is one of the
        // other calibrations.
        for (int area = 0; area <= 4; ++area) SetMapValue("STS_6_MesCalStatus" + std::to_string(area) + "_", "1");
        // Starting a measurement succeeds even though a calibration is missing; the refusal
        // appears when the measurement is polled.
        EXPECT_EQ(VeltoSDK_PerformMeasurement(no), kOk);
        int32_t running = -1;
        EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &running), VELTO_RET_NOT_CALIBRATED)
            << "offline the poll reports a missing calibration";
        // The injected error makes these two calls fail, so neither calibration is done yet. A
        // model without the gloss calibration still reports the error where a guard reads before
        // the refusal.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_PerformGlossCalibration(no); }),
                  gloss || GuardBefore30("PerformGlossCalibration", model) != velto::offered::Guard::None ? kInjected
                                                                                                      : kNot);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_PerformUserCalibration(no); }), user ? kInjected : kNot);
        // The user calibration resets the gloss calibration: it comes before.
        EXPECT_EQ(VeltoSDK_PerformZeroCalibration(no), kOk);
        EXPECT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
        if (user) {
            EXPECT_EQ(VeltoSDK_PerformUserCalibration(no), kOk);
        }
        if (gloss) {
            EXPECT_EQ(VeltoSDK_PerformGlossCalibration(no), kOk);
        }
        for (const auto& d : dates) {
            SCOPED_TRACE(d.what);
            VeltoDateTime date{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
            if (!d.offered) {
                EXPECT_EQ(WithInjectedError([&] { return d.get(no, &date); }), kNot);
                ExpectUnwritten(date);
                continue;
            }
            EXPECT_EQ(WithInjectedError([&] { return d.get(no, nullptr); }), kBad);
            // The getter works but its calibration cannot be performed on this model, so the
            // answer stays the same as at the beginning.
            if (!d.calibrated) {
                EXPECT_EQ(d.get(no, &date), VELTO_RET_NOT_CALIBRATED) << "never performed";
                ExpectUnwritten(date);
                continue;
            }
            EXPECT_EQ(d.get(no, &date), kOk);
            ExpectWrittenDate(date);
        }
        // The zero calibration's type: 0 or 1, 0 only, or any (not sent).
        const bool twoTypes = ListNames("Halvo Nerro Rilko", model);
        // On these models the type is not checked: even 2 is sent. A model in neither list, such
        // as Quibra, takes 0 and refuses 1, while Halvo takes 0 and 1 and refuses 2.
        const bool ignored = ListNames("Lodrix Jekra Dorvo Brask Tavik Wexo", model);
        VeltoDateTime date{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
        EXPECT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &date), kOk);
        ExpectWrittenDate(date);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetZeroCalibrationDate(no, 0, &date); }), kInjected);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetZeroCalibrationDate(no, 1, &date); }),
                  twoTypes || ignored ? kInjected : kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetZeroCalibrationDate(no, 2, &date); }),
                  ignored ? kInjected : kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetZeroCalibrationDate(no, 0, nullptr); }), kBad);
    }
}

// ------------------------------------------ the zero calibration per area
// The areas a model's area setter takes (the camera models), or none: the
// other models' area is moved through the map, over every area 0 to 4.
struct ModelAreas {
    // A full port name with its version, compared for equality and not through ListNames. A new
    // version of a camera model needs its own row, or the test moves its area through the map.
    const char* model;
    // At least two areas are needed: the test calibrates the last and expects the first to keep
    // its old date.
    std::vector<int> areas;
};
const ModelAreas kCameraAreas[] = {
    {"Rilko_1", {0, 1, 2, 3}},  {"Rilko_2", {0, 1, 2, 3}},  {"Sultor_1", {0, 1, 2, 3}}, {"Sultor_2", {0, 1, 2, 3}},
    {"Quibra_1", {0, 1, 2}},    {"Quibra_2", {0, 1, 2}},    {"Pavor_1", {0, 2}},        {"Pavor_2", {0, 2}},
    {"Ulvex_1", {0, 1, 2, 3}},  {"Vardix_1", {1, 4}},
};

bool SameDate(const VeltoDateTime& a, const VeltoDateTime& b) {
    // Compares the six fields one by one. Against a value-initialised record it serves as the test
    // for the all-zero date.
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}
std::string Text(const VeltoDateTime& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" + std::to_string(d.second);
}

class ZeroCalibrationPerArea : public ReferenceClaimsConditions {
protected:
    // Moves the current area: through the setter where the model has one,
    // else through the map.
    void MoveTo(int area, bool setter) {
        // The assertions return from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The setter takes the area number of the interface, the map the
        // instrument's own code, which need not be the same number.
        if (setter) {
            ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, area), kOk) << "area " << area;
        } else {
            ASSERT_NO_FATAL_FAILURE(SetMapValue("MCN_2_MeasCondArea", std::to_string(area)));
        }
    }
    // The zero-calibration date of the current area (type 0).
    VeltoDateTime ZeroDate() {
        VeltoDateTime d{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. If the read fails, the caller gets the sentinel record and the test is already
        // marked as failed.
        EXPECT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &d), kOk);
        ExpectWrittenDate(d);
        return d;
    }
    // The six zero-calibration date keys of one area of the map (the
    // instrument's area code) set to an old date.
    void MarkOldDate(int area) {
        const char* const words[] = {"Year", "Month", "Date", "Hour", "Minute", "Second"};
        // For area 3 this sets STS_6_Year3_ to 11 and STS_6_Second3_ to 6. The getter gives the
        // year as 2011. The tests compare with the date the getter returns and not with these
        // numbers, since some models convert their stamps from UTC.
        const char* const values[] = {"11", "2", "3", "4", "5", "6"};
        for (int i = 0; i < 6; ++i)
            ASSERT_NO_FATAL_FAILURE(
                SetMapValue(std::string("STS_6_") + words[i] + std::to_string(area) + "_", values[i]));
    }
};

// A fresh simulated instrument counts the zero calibration done on every
// area but dates it on the connect's area alone: there the date is the
// connect's stamp; another area, holding no date, answers as an instrument
// without that date (not calibrated, the raw all-zero date). A zero
// calibration on a moved area dates that area alone.
TEST_F(ZeroCalibrationPerArea, AFreshInstrumentDatesTheConnectsAreaAndNoOther) {
    // The first half walks over the areas of a freshly connected instrument and looks for the one
    // with a date. The second gives all areas the same old date, calibrates in one and checks that
    // the other is unaffected.
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        std::vector<int> areas = {0, 1, 2, 3, 4};
        bool setter = false;
        for (const ModelAreas& row : kCameraAreas)
            if (model == row.model) areas = row.areas, setter = true;
        // Has to be read before the first move, while the instrument is still on the area it
        // connected with.
        const VeltoDateTime connected = ZeroDate();
        const std::string connectArea = MapValue("MCN_2_MeasCondArea");
        const bool twoTypes = ListNames("Halvo Nerro Rilko", model);
        for (int area : areas) {
            SCOPED_TRACE("area " + std::to_string(area));
            ASSERT_NO_FATAL_FAILURE(MoveTo(area, setter));
            EXPECT_EQ(Status(), FreshStatus()) << "the zero calibration counts as done";
            // Compares the map's current area with the one at the connect, and not with the loop's
            // number, because the map holds the instrument's code after a call of the setter.
            const bool dated = MapValue("MCN_2_MeasCondArea") == connectArea;
            for (int type : twoTypes ? std::vector<int>{0, 1} : std::vector<int>{0}) {
                SCOPED_TRACE("type " + std::to_string(type));
                VeltoDateTime date{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
                const int ret = VeltoSDK_GetZeroCalibrationDate(no, type, &date);
                if (dated) {
                    EXPECT_EQ(ret, kOk);
                    EXPECT_TRUE(SameDate(date, connected)) << Text(date) << " against the connect's " << Text(connected);
                } else {
                    EXPECT_EQ(ret, VELTO_RET_NOT_CALIBRATED);
                    // The call fails, yet the record is written: its fields are zero and no longer
                    // the sentinel.
                    EXPECT_TRUE(SameDate(date, VeltoDateTime{})) << "the raw all-zero date: " << Text(date);
                }
            }
        }
        // Every area dated long ago, then a zero calibration on the last
        // area: that area gets a new date, the first keeps the old one.
        for (int area = 0; area <= 4; ++area) ASSERT_NO_FATAL_FAILURE(MarkOldDate(area));
        ASSERT_NO_FATAL_FAILURE(MoveTo(areas.front(), setter));
        const VeltoDateTime old = ZeroDate();
        ASSERT_NO_FATAL_FAILURE(MoveTo(areas.back(), setter));
        // Confirms before the calibration that the last area carries the same old date as the
        // first. Otherwise the difference found afterwards would prove nothing.
        EXPECT_TRUE(SameDate(ZeroDate(), old));
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), kOk);
        const VeltoDateTime redone = ZeroDate();
        EXPECT_FALSE(SameDate(redone, old)) << "the calibrated area is dated anew";
        // The old stamp is from 2011, so a later year shows a current date and not merely a
        // changed one.
        EXPECT_GT(redone.year, 2011) << Text(redone);
        ASSERT_NO_FATAL_FAILURE(MoveTo(areas.front(), setter));
        EXPECT_TRUE(SameDate(ZeroDate(), old)) << "another area keeps its date";
    }
}

// The start-up date of the camera models read back as the wall clock's
// local time in zones ahead of and behind UTC: the stamp the simulator
// writes while it starts and the getter's conversion of the models whose
// stamps are UTC agree.  The wall clock, not a date the simulator made,
// is the reference.
TEST_F(ReferenceClaimsConditions, EachCameraModelDatesItsStartWithTheLocalWallClockInEveryZone) {
#ifdef _WIN32
    // The Windows C library takes a zone as a name followed by its offset, with the sign counted
    // westward: JST-9 is nine hours ahead of UTC.
    const char* const zones[] = {"JST-9", "EST5EDT"};
#else
    const char* const zones[] = {"Asia/Tokyo", "America/New_York"};
#endif
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        const ZoneScope inZone(zone);
        const std::time_t probe = std::time(nullptr);
        // The UTC fields are handed to mktime, which takes them for local time, so the result is
        // off by the zone's standard offset: 32400 seconds for Tokyo, 18000 for New York. If the
        // zone had not taken effect, the difference would be 0 and the test would prove nothing.
        std::tm utc = *std::gmtime(&probe);
        utc.tm_isdst = 0;
        ASSERT_GE(std::abs(std::difftime(probe, std::mktime(&utc))), 3600.0) << "the zone is not in effect";
        for (const std::string& model : AllSimulatedModels()) {
            if (!ListNames("Rilko Quibra Pavor Brask Ulvex Vardix", model)) continue;
            SCOPED_TRACE(model);
            // Taken directly before and after the connect, so the start-up stamp has to lie
            // between the two.
            const std::time_t before = std::time(nullptr);
            ASSERT_NO_FATAL_FAILURE(Become(model));
            const std::time_t after = std::time(nullptr);
            VeltoDateTime d{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
            ASSERT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &d), kOk);
            std::tm local{};
            // Undoes the usual conventions of std::tm, where years count from 1900 and months from
            // 0. The daylight flag of -1 leaves it to mktime to decide whether summer time applied
            // on that date.
            local.tm_year = d.year - 1900;
            local.tm_mon = d.month - 1;
            local.tm_mday = d.day;
            local.tm_hour = d.hour;
            local.tm_min = d.minute;
            local.tm_sec = d.second;
            local.tm_isdst = -1;
            const std::time_t read = std::mktime(&local);
            // The margin of two seconds allows for a stamp in whole seconds. A date left in UTC
            // would miss it by hours: by 32400 seconds in Tokyo.
            EXPECT_GE(read, before - 2) << Text(d);
            EXPECT_LE(read, after + 2) << Text(d);
        }
    }
}

// Under measurement type 1 the area is held at 2: another area is refused
// with 170 on Rilko and Ulvex, and so is the automatic area on Rilko 1,
// while Rilko 2 and Ulvex switch the automatic area on there too.
TEST_F(ReferenceClaimsConditions, UnderTypeOneTheAutomaticAreaIsRefusedByRilko1Only) {
    for (const std::string& model : AllSimulatedModels()) {
        // Skips models without type 1 and those without a finder setting, as the test switches the
        // finder on for the automatic area.
        if (!ListNames("Rilko Ulvex", model) || !Offers("SetFinderEnable", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk) << "Rilko detects the mask in the finder image";
        if (ListNames("Rilko", model)) {
            // Type 1 is refused in measurement mode 0 on these models, so the mode has to be
            // changed before the type.
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), kOk);
        }
        ASSERT_EQ(VeltoSDK_SetMeasurementType(no, 1), kOk);
        int32_t area = -1;
        EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 1), VELTO_RET_CONDITION_CONFLICT);
        ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), kOk);
        EXPECT_EQ(area, 2);
        const bool refused = ListNames("Rilko_1", model);
        // Area 10 asks for the automatic area. Where it is accepted, the getter returns 10 itself;
        // where it is refused, the held area 2 is still there.
        EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 10), refused ? VELTO_RET_CONDITION_CONFLICT : kOk);
        ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), kOk);
        EXPECT_EQ(area, refused ? 2 : 10);
        EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 2), kOk) << "area 2 ends the automatic area";
        ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), kOk);
        EXPECT_EQ(area, 2);
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), kOk);
    }
}

// A calibration the simulator counts done on an area whose date keys it
// lacks (area 5, reached through the map) answers as an instrument without
// that date: no calibration stored, the date record holding the zeros.
TEST_F(ZeroCalibrationPerArea, ACalibrationDoneWithoutItsDateKeysAnswersNotCalibrated) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // Goes through the map because area 5 is in none of the lists of areas that the setters
        // take.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MCN_2_MeasCondArea", "5"));
        // Pairs each calibration's done flag with one of its date keys and its getter. The zero
        // getter has an extra type argument, so a lambda without captures brings it to the common
        // function type.
        const struct {
            const char* status;
            const char* dateKey;
            int (*get)(int32_t, VeltoDateTime*);
            bool offered;
        } dates[] = {
            {"STS_6_MesCalStatus5_", "STS_6_Year5_",
             [](int32_t n, VeltoDateTime* d) { return VeltoSDK_GetZeroCalibrationDate(n, 0, d); }, true},
            {"STS_7_MesCalStatus5_", "STS_7_Year5_", VeltoSDK_GetWhiteCalibrationDate, true},
            {"STS_8_MesCalStatus5_", "STS_8_Year5_", VeltoSDK_GetUserCalibrationDate, Offers("GetUserCalibrationDate", model)},
            {"STS_9_MesCalStatus5_", "STS_9_Year5_", VeltoSDK_GetGlossCalibrationDate, Offers("GetGlossCalibrationDate", model)},
        };
        for (const auto& d : dates) {
            if (!d.offered) continue;
            SCOPED_TRACE(d.status);
            ASSERT_NO_FATAL_FAILURE(SetMapValue(d.status, "1"));
            // Confirms the precondition: the flag says done while the date key does not exist. If
            // the simulator held a date for this area, the refusal below would have a different
            // cause.
            ASSERT_EQ(MapValue(d.dateKey), "<absent>");
            VeltoDateTime date{kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
            EXPECT_EQ(d.get(no, &date), VELTO_RET_NOT_CALIBRATED);
            EXPECT_TRUE(SameDate(date, VeltoDateTime{})) << "the raw all-zero date: " << Text(date);
        }
    }
}

// ---------------------------------------------------------- latest data
// The data types of ReadLatestDataSpec by model (under measurement type 0):
// offered ones answer with data or 45, the others with 25.
struct DataTypes {
    const char* models;
    // The last entry stands for the model in the checks of empty data and null arguments, so it
    // must be a valid type. The lists are samples: a type found in neither is simply not tested by
    // the table.
    std::vector<int> offered;
    std::vector<int> refused;
};
const DataTypes kDataTypes[] = {
    {"Halvo", {0, 1}, {-1, 2, 5, 10}},
    {"Nerro_1", {0, 1, 2}, {-1, 3, 5, 6, 10}},
    {"Nerro_2", {0, 1, 2, 10, 11, 12, 13, 14, 15}, {5, 6, 16}},
    {"Nerro_3+", {0, 1, 2, 5, 6, 10, 11, 12, 13, 14, 15}, {3, 4, 7, 16}},
    {"Lodrix_1", {1, 2}, {0, 3, 10}},
    {"Lodrix_2", {1, 2, 10, 11, 12, 13, 14, 15}, {0, 5, 16}},
    {"Lodrix_3+", {1, 2, 5, 6, 10, 11, 12, 13, 14, 15}, {0, 3, 16}},
    {"Jekra Dorvo Brask Tavik Quibra Vardix", {1, 2}, {0, 3, 10, -1}},
    {"Rilko", {0, 1, 2, 10, 11, 12, 13, 14, 15}, {16}},
    {"Ulvex", {1, 2}, {16}},
    {"Pavor", {1, 10, 12, 14}, {0, 2, 11, 13, 15}},
    {"Wexo", {0, 5, 6, 11, 12, 17}, {-1, 18}},
};
const DataTypes* TypesOf(const std::string& model) {
    for (const DataTypes& t : kDataTypes)
        if (ListNames(t.models, model)) return &t;
    // As with the calibration sets, null means the model has no row, which the test asserts on
    // before using the result.
    return nullptr;
}

class LatestDataClaims : public ReferenceClaimsConditions {
protected:
    // A camera model's worker exchanges on its own and may take an error
    // injected for a call that sends nothing; it keeps that error for the
    // next trigger-data read, which the latest-data reads make.  Taken here,
    // so that it is not reported by the next call under test.
    void TakeWorkerError(const std::string& model) {
        // On other models there is no such error to collect, so the extra read is skipped. The
        // result is discarded because either answer is acceptable here; the call is made for its
        // side effect.
        if (!ListNames("Rilko Sultor Quibra Ulvex Vardix Brask", model)) return;
        int32_t data = 0;
        (void)VeltoSDK_IsTriggerData(no, &data);
    }
    // The calibrations the status asks for, then one measurement polled to
    // its end.
    void CalibrateAndMeasure(const std::string& model) {
        SCOPED_TRACE(model);
        // Calibrates first because a measurement with a missing calibration fails when polled.
        // Both steps are wrapped, so a failed calibration ends the helper before it measures.
        ASSERT_NO_FATAL_FAILURE(Calibrate());
        ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    }
};

// Compares two ways to the same data. The Read form asks the instrument each time and leaves
// elements beyond its data alone; the Get form answers from the copy made by
// VeltoSDK_LoadLatestData and fills the rest with zeros.
TEST_F(LatestDataClaims, ReadAndGetTakeTheModelsDataTypesAndWriteTheirElements) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const DataTypes* types = TypesOf(model);
        ASSERT_NE(types, nullptr);
        const int n = ListNames("Jekra Dorvo Brask Tavik Wexo", model) ? 31 : 39;
        // Before any load the copy holds nothing.
        std::vector<double> out(39, kPattern);
        // Nothing has been loaded yet, so the Get form has no copy to answer from, although the
        // type itself is valid.
        EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, types->offered.back(), out.data()), VELTO_RET_NO_DATA);
        EXPECT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_NO_DATA) << "no reading before the first measurement";
        ASSERT_NO_FATAL_FAILURE(CalibrateAndMeasure(model));
        ASSERT_EQ(VeltoSDK_LoadLatestData(no), kOk);
        // On these models a type that is refused still costs a read, which takes the injected
        // error. For the others the refusal comes before anything is sent.
        const bool readsFirst = ListNames("Wexo Rilko Ulvex", model);
        for (int type : types->offered) {
            SCOPED_TRACE(type);
            std::fill(out.begin(), out.end(), kPattern);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataSpec(no, type, out.data()); }), kInjected);
            // Filled a second time, so the checks below see what the plain call wrote and nothing
            // left by the failed one.
            std::fill(out.begin(), out.end(), kPattern);
            const int read = VeltoSDK_ReadLatestDataSpec(no, type, out.data());
            // An offered type may have no data for the measurement just made, so both answers
            // count. The elements are checked where data came back.
            EXPECT_TRUE(read == kOk || read == VELTO_RET_NO_DATA) << read;
            // Type 0 is a single gloss value except on Wexo, where it is a spectrum. For gloss the
            // untouched part starts at element 1, for a spectrum at n.
            const bool gloss = type == 0 && !ListNames("Wexo", model);
            if (read == kOk) {
                for (int i = gloss ? 1 : n; i < 39; ++i) EXPECT_EQ(out[i], kPattern) << i << ": kept";
                EXPECT_NE(out[0], kPattern);
            }
            std::vector<double> cached(39, kPattern);
            // Conditions are read on Rilko and Ulvex, and for 5 and 6 on Nerro 3-5 and Lodrix 3-5.
            const bool conditionsRead = ListNames("Rilko Ulvex", model) ||
                                        ((type == 5 || type == 6) && ListNames("Nerro Lodrix", model));
            // Where conditions are read first, the Get form does use the line, so the claim that
            // nothing is sent is tested on the other models alone.
            if (!conditionsRead) {
                const int unsent = WithInjectedError([&] { return VeltoSDK_GetLatestDataSpec(no, type, cached.data()); });
                EXPECT_TRUE(unsent == kOk || unsent == VELTO_RET_NO_DATA) << "got " << unsent << ": nothing is sent";
                // Collects an error that a worker may have taken in place of the call above. Left
                // there, it would be reported by the next call that reads the trigger data.
                TakeWorkerError(model);
            }
            const int got = VeltoSDK_GetLatestDataSpec(no, type, cached.data());
            EXPECT_TRUE(got == kOk || got == VELTO_RET_NO_DATA) << "got " << got;
            if (got == kOk) {
                for (int i = gloss ? 1 : n; i < 39; ++i) EXPECT_EQ(cached[i], 0.0) << i << ": zeros follow";
            }
        }
        for (int type : types->refused) {
            SCOPED_TRACE(type);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataSpec(no, type, out.data()); }),
                      readsFirst ? kInjected : kBad);
            EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, out.data()), kBad);
            EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, type, out.data()), kBad);
        }
        const int type = types->offered.back();
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataSpec(no, type, nullptr); }), kBad);
        EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, type, nullptr), kBad);
    }
}

TEST_F(LatestDataClaims, ColourReadsWriteThreeValuesAndRefuseConditionsOutsideTheirLists) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_NO_FATAL_FAILURE(CalibrateAndMeasure(model));
        ASSERT_EQ(VeltoSDK_LoadLatestData(no), kOk);
        const int type = 1;
        std::vector<double> spectrum(39, kPattern);
        // Kept as the reference for the Get form, which returns the cached spectrum with its first
        // three elements replaced by colour values.
        ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, type, spectrum.data()), kOk);
        for (int space = 0; space <= 4; ++space) {
            SCOPED_TRACE(space);
            const VeltoColorCond cond{1, 2, space};
            std::vector<double> out(39, kPattern);
            EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, type, &cond, out.data()), kOk);
            // Elements 0 to 2 hold the three colour values; from 3 on the caller's own content
            // remains.
            for (int i = 3; i < 39; ++i) EXPECT_EQ(out[i], kPattern) << i << ": the Read form keeps the rest";
            std::fill(out.begin(), out.end(), kPattern);
            if (!ListNames("Rilko Ulvex", model)) {
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetLatestDataColor(no, type, &cond, out.data()); }),
                          kOk)
                    << "no data are requested";
                TakeWorkerError(model);
            }
            EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, type, &cond, out.data()), kOk);
            // Element 3 onward must equal the spectrum read before. On 31-value models that
            // includes the zeros which follow element 30.
            for (int i = 3; i < 39; ++i) EXPECT_EQ(out[i], spectrum[i]) << i << ": the cached spectrum's values";
        }
        // The fields are observer, illuminant and colour space in the order of the trace below,
        // and each row has one of them out of range. Illuminant 14 is a gap between accepted
        // numbers, not the end of the range.
        const VeltoColorCond refused[] = {{2, 2, 0}, {-1, 2, 0}, {0, 0, 0}, {0, 14, 0}, {0, 24, 0}, {0, 2, 5}, {0, 2, -1}};
        for (const VeltoColorCond& c : refused) {
            SCOPED_TRACE(::testing::Message() << c.obs << " " << c.illl << " " << c.colorSpace);
            std::vector<double> out(39, kPattern);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataColor(no, type, &c, out.data()); }), kBad);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetLatestDataColor(no, type, &c, out.data()); }), kBad)
                << "refused before any condition is read";
            // Checked after both calls, so neither the Read nor the Get form may touch the array
            // when it refuses a condition.
            EXPECT_EQ(out, std::vector<double>(39, kPattern)) << "nothing written";
        }
        // The accepted neighbours of the refused numbers: 1 follows 0, 13 and 15 surround 14, and
        // 23 comes before 24.
        for (int illuminant : {1, 13, 15, 23}) {
            const VeltoColorCond c{0, illuminant, 0};
            std::vector<double> out(39, kPattern);
            EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, type, &c, out.data()), kOk) << illuminant;
        }
        const VeltoColorCond cond{0, 2, 0};
        std::vector<double> out(39, kPattern);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataColor(no, type, nullptr, out.data()); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataColor(no, type, &cond, nullptr); }), kBad);
    }
}

// Data type 0 is the gloss on Halvo, Nerro and Rilko: the colour reads give
// the gloss value alone (the Read form in element 0, the Get form followed by
// zeros); on Wexo it is a spectrum with its three colour values.
TEST_F(LatestDataClaims, TypeZeroIsTheGlossOnTheGlossModelsAndASpectrumOnWexo) {
    const VeltoColorCond cond{0, 2, 0};
    for (const std::string& model : AllSimulatedModels()) {
        // The models with a gloss calibration are the ones whose type 0 is gloss, so the offered
        // table is used here instead of a list of names.
        const bool gloss = Offers("PerformGlossCalibration", model);
        if (!gloss && !ListNames("Wexo", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_NO_FATAL_FAILURE(CalibrateAndMeasure(model));
        std::vector<double> spec(39, kPattern);
        ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, spec.data()), kOk);
        std::vector<double> read(39, kPattern);
        ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 0, &cond, read.data()), kOk);
        // The two Read calls above work without a load; the Get call below depends on it.
        ASSERT_EQ(VeltoSDK_LoadLatestData(no), kOk);
        std::vector<double> got(39, kPattern);
        ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 0, &cond, got.data()), kOk);
        if (gloss) {
            // Exact equality is meant: the value is passed through, not computed. The untouched
            // element 1 shows that no colour values were written after it.
            EXPECT_EQ(read[0], spec[0]) << "the gloss value";
            EXPECT_EQ(read[1], kPattern) << "no colour computed";
            EXPECT_EQ(got[0], spec[0]);
            for (int i = 1; i < 39; ++i) EXPECT_EQ(got[i], 0.0) << i;
        } else {
            EXPECT_GT(read[0], 0.0) << "L*";
            EXPECT_LT(read[0], 100.0) << "L*";
            EXPECT_NE(read[1], kPattern) << "a*";
            EXPECT_NE(read[2], kPattern) << "b*";
            EXPECT_EQ(read[3], kPattern);
            EXPECT_NE(got[1], 0.0) << "a*";
        }
    }
}

TEST_F(LatestDataClaims, EnvironmentValuesComeFromUlvexAndVardixOnly) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoEnvData env{-7, -7};
        if (!ListNames("Ulvex Vardix", model)) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataEnv(no, 18, &env); }), kNot);
            EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, 18, &env), kNot);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(CalibrateAndMeasure(model));
        ASSERT_EQ(VeltoSDK_LoadLatestData(no), kOk);
        const bool ulvex = ListNames("Ulvex", model);
        // The neighbours of the accepted types. Type 17 is valid on Ulvex and refused on Vardix,
        // so Vardix gets 17 as its last case and Ulvex gets 20.
        for (int type : {-1, 0, 16, 19, ulvex ? 20 : 17}) {
            SCOPED_TRACE(type);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataEnv(no, type, &env); }), kBad);
            EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, type, &env), kBad);
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataEnv(no, 18, nullptr); }), kBad);
        EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, 18, nullptr), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ReadLatestDataEnv(no, 18, &env); }), kInjected);
        if (ulvex) {
            ASSERT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 1), kOk);
            // The sample temperature was off during the first measurement, so a new measurement
            // and a new load are needed before type 17 has anything to return.
            ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
            ASSERT_EQ(VeltoSDK_LoadLatestData(no), kOk);
            env = VeltoEnvData{-7, -7};
            EXPECT_EQ(VeltoSDK_ReadLatestDataEnv(no, 17, &env), kOk);
            EXPECT_EQ(env.humidity, -200) << "the sample temperature has no humidity";
            // Reset between the two calls, so the value checked next was written by the Get form
            // and not left over from the Read form.
            env = VeltoEnvData{-7, -7};
            EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, 17, &env), kOk);
            EXPECT_EQ(env.humidity, -200);
        }
    }
}

// ------------------------------------------------------------------ SMC
TEST_F(ReferenceClaimsConditions, SmcTakesItsThreeValuesCheckedBeforeAnythingIsSent) {
    // Values at the limits are written and read back, invalid ones are refused without anything
    // being sent, and a valid one is refused as a conflict when the measurement mode excludes SMC.
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoCapability cap{};
        // Answered with kNot on every model, including those that do have SMC, so it cannot be
        // used to find out whether SMC is offered.
        EXPECT_EQ(VeltoSDK_GetCapabilityOfSmcThreshold(no, &cap), kNot);
        VeltoSmcCond out{-7, -7.0, -7};
        const VeltoSmcCond on{1, 2.5, 5};
        if (!ListNames("Halvo_3+ Nerro Lodrix Jekra Brask Tavik", model)) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCondSMC(no, &on); }), kNot);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetCondSMC(no, &out); }), kNot);
            continue;
        }
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSmcEnable), (std::vector<int>{0, 1}));
        // The first two records carry the limits, 0.01 and 9.99 for the threshold and 3 and 10 for
        // the count. The usual one comes last and stays stored for the check after the refused
        // calls.
        for (const VeltoSmcCond& c : {VeltoSmcCond{1, 0.01, 3}, VeltoSmcCond{0, 9.99, 10}, on}) {
            EXPECT_EQ(VeltoSDK_SetCondSMC(no, &c), kOk);
            out = VeltoSmcCond{-7, -7.0, -7};
            ASSERT_EQ(VeltoSDK_GetCondSMC(no, &out), kOk);
            EXPECT_EQ(out.enable, c.enable);
            // Near 9.99 neighbouring single-precision values are about 9.5e-7 apart, so rounding
            // costs at most half of that, which the tolerance of 1e-6 covers.
            EXPECT_NEAR(out.threshold, c.threshold, 1e-6) << "single precision";
            EXPECT_EQ(out.times, c.times);
        }
        // Each record has one field out of range. The last shows that the threshold is checked
        // even when SMC is being switched off.
        const VeltoSmcCond refused[] = {{2, 2.5, 5},  {-1, 2.5, 5}, {1, 0.0, 5}, {1, 0.009, 5},
                                        {1, 10.0, 5}, {1, 2.5, 2},  {1, 2.5, 11}, {0, 10.0, 5}};
        for (const VeltoSmcCond& c : refused) {
            // (The threshold copied out: the record is packed.)
            SCOPED_TRACE(::testing::Message() << c.enable << " " << double{c.threshold} << " " << c.times);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCondSMC(no, &c); }), kBad);
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCondSMC(no, nullptr); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetCondSMC(no, nullptr); }), kBad);
        out = VeltoSmcCond{-7, -7.0, -7};
        ASSERT_EQ(VeltoSDK_GetCondSMC(no, &out), kOk);
        EXPECT_EQ(out.times, 5) << "the refused calls changed nothing";

        // Switching on is refused in the measurement mode that excludes SMC;
        // threshold and count are then not written.
        const int excluding = ListNames("Halvo", model) ? 2 : 3;
        const VeltoSmcCond off{0, 2.5, 5};
        // Stores 2.5 and 5 with SMC off, the values that must still be there after the conflict.
        // The mode is changed afterwards, because under an excluding mode SMC cannot be switched
        // on.
        ASSERT_EQ(VeltoSDK_SetCondSMC(no, &off), kOk);
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, excluding), kOk);
        // Each field is in range, so the mode is the only reason to refuse it. Its threshold and
        // count differ from the stored ones, so a partial write would show.
        const VeltoSmcCond other{1, 7.5, 9};
        EXPECT_EQ(VeltoSDK_SetCondSMC(no, &other), VELTO_RET_CONDITION_CONFLICT);
        out = VeltoSmcCond{-7, -7.0, -7};
        ASSERT_EQ(VeltoSDK_GetCondSMC(no, &out), kOk);
        EXPECT_EQ(out.enable, 0);
        EXPECT_NEAR(out.threshold, 2.5, 1e-6);
        EXPECT_EQ(out.times, 5);
    }
}

// Offline, a change to a measurement mode that excludes SMC (Halvo and Nerro
// 2, Nerro, Lodrix, Jekra, Brask and Tavik 3), or to instrument mode 1,
// switches SMC off; the other modes leave it on.
TEST_F(ReferenceClaimsConditions, OfflineAModeThatExcludesSmcSwitchesItOff) {
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames("Halvo_3+ Nerro Lodrix Jekra Brask Tavik", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool rootLine = ListNames("Halvo Nerro", model);
        // A mode the model accepts and in which SMC may be on. Halvo and Nerro have 0; for the
        // others the settings table lists 0 as refused, so 1 is used.
        const int plain = rootLine ? 0 : 1;
        const VeltoSmcCond on{1, 2.5, 5};
        for (int mode : {0, 1, 2, 3}) {
            // Each round starts from the plain mode with SMC on, since the mode of the round
            // before may have switched it off, and switching it on under that mode would be
            // refused.
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, plain), kOk);
            ASSERT_EQ(VeltoSDK_SetCondSMC(no, &on), kOk);
            // Modes the model refuses are left out, such as 0 and 2 on Lodrix.
            if (VeltoSDK_SetMeasurementMode(no, mode) != kOk) continue;
            SCOPED_TRACE(::testing::Message() << "mode " << mode);
            // On Nerro modes 0 and 1 keep SMC on and 2 and 3 switch it off. Halvo loses it in mode
            // 2, and the remaining models in mode 3.
            const bool excludes = (rootLine && mode == 2) || (!ListNames("Halvo", model) && mode == 3);
            VeltoSmcCond out{-7, -7.0, -7};
            ASSERT_EQ(VeltoSDK_GetCondSMC(no, &out), kOk);
            EXPECT_EQ(out.enable, excludes ? 0 : 1);
        }
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, plain), kOk);
        ASSERT_EQ(VeltoSDK_SetCondSMC(no, &on), kOk);
        ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 1), kOk);
        VeltoSmcCond out{-7, -7.0, -7};
        ASSERT_EQ(VeltoSDK_GetCondSMC(no, &out), kOk);
        EXPECT_EQ(out.enable, 0) << "instrument mode 1";
        EXPECT_EQ(VeltoSDK_SetCondSMC(no, &on), VELTO_RET_CONDITION_CONFLICT);
        ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 0), kOk);
    }
}

// ------------------------------------------- identity, version, warning
TEST_F(ReferenceClaimsConditions, InstrumentInfoGivesTheFamilysGridAndIsWrittenOnlyWhenAllIsAnswered) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool short31 = ListNames("Jekra Dorvo Brask Tavik Wexo", model);
        VeltoInstrumentInfo info;
        // Fills every byte, so any write into the record, even into a name or a serial number,
        // shows in the comparison with the saved pattern.
        std::memset(&info, 0x5a, sizeof info);
        const VeltoInstrumentInfo pattern = info;
        EXPECT_EQ(WithInjectedError([&] {
                      // Restored inside the lambda, so each run of it starts from the pattern even
                      // if it should be called more than once.
                      info = pattern;
                      return VeltoSDK_GetInstrumentInfo(no, &info);
                  }),
                  kInjected);
        EXPECT_EQ(std::memcmp(&info, &pattern, sizeof info), 0) << "a failed exchange writes nothing";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetInstrumentInfo(no, nullptr); }), kBad);
        ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), kOk);
        // The four numbers belong together: 400 to 700 in steps of 10 gives 31 values, 360 to 740
        // gives 39.
        EXPECT_EQ(info.DataSize, short31 ? 31 : 39);
        EXPECT_EQ(info.WaveLengthStart, short31 ? 400 : 360);
        EXPECT_EQ(info.WaveLengthEnd, short31 ? 700 : 740);
        EXPECT_EQ(info.WaveLengthPitch, 10);

        VeltoInstrumentInfoEx ex;
        std::memset(&ex, 0x5a, sizeof ex);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetInstrumentInfoEx(no, nullptr); }), kBad);
        ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &ex), kOk);
        EXPECT_EQ(ex.DataSize, info.DataSize);
        EXPECT_EQ(ex.SerialNo, info.SerialNo);
        // Looks for a terminator within the field before the name is used as a string. Had it been
        // missing, later string functions could read past the end of the field.
        EXPECT_NE(std::memchr(ex.InstrumentName, 0, sizeof ex.InstrumentName), nullptr) << "NUL-terminated";
        EXPECT_EQ(std::strncmp(ex.InstrumentName, info.InstrumentName, 31), 0);
    }
    VeltoVersion version{-1, -1, -1};
    // Takes no instrument number, so it stands outside the loop over the models. The expected 2,
    // 70 and 1 have to be changed together with the version the library reports.
    EXPECT_EQ(VeltoSDK_GetSDKVersion(&version), kOk);
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 70);
    EXPECT_EQ(version.free, 1);
    EXPECT_EQ(VeltoSDK_GetSDKVersion(nullptr), kBad);
}

// A warning is put into the simulator and then followed through the calls: who reports it, who
// hides it behind success, and that reading leaves it in place.
TEST_F(ReferenceClaimsConditions, APendingWarningIsReadWithoutClearingAndOnlyHalvoAndWexoMeasureWith1) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_NO_FATAL_FAILURE(Calibrate());
        // Instrument bit 0x10 (interface 0x2): not one of the humidity and
        // temperature bits that each simulated measurement sets or clears.
        ASSERT_EQ(VeltoSDK_SetWarning(no, 0x10), VELTO_RET_WARNING);
        int warning = -1;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetWarning(no, &warning); }), kOk) << "nothing is sent";
        EXPECT_EQ(warning, 0x2);
        warning = -1;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), kOk);
        EXPECT_EQ(warning, 0x2) << "reading does not clear";
        EXPECT_EQ(VeltoSDK_GetWarning(no, nullptr), kBad);
        // Halvo and Wexo report the pending warning from both the start of the measurement and its
        // poll. On the other models both answer 0 although the warning is still set.
        const int measuring = ListNames("Halvo Wexo", model) ? VELTO_RET_WARNING : kOk;
        EXPECT_EQ(VeltoSDK_PerformMeasurement(no), measuring);
        int32_t status = -1;
        EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), measuring);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_PollingMeasurement(no, nullptr); }), kBad);
        // GetWarning itself answers 0 while the word is not 0; the other functions 1.
        warning = -1;
        // The measurement may have changed the warning word, so it is read again and the expected
        // answer of the next call is derived from it instead of being assumed.
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), kOk);
        int32_t times = -1;
        EXPECT_EQ(VeltoSDK_GetAutoAverageTimes(no, &times), warning != 0 ? VELTO_RET_WARNING : kOk);
        // Clears the word again; with nothing pending the call answers 0.
        ASSERT_EQ(VeltoSDK_SetWarning(no, 0), kOk);
    }
}

// -------------------------------------------------- trigger data, cancel
TEST_F(ReferenceClaimsConditions, TriggerDataAreOfferedByAllModelsButPavorAndCancelByAll) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        EXPECT_EQ(VeltoSDK_CancelMeasurement(no), kOk);
        int32_t flag = -7;
        if (ListNames("Pavor", model)) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearTriggerData(no); }), kNot);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_IsTriggerData(no, &flag); }), kNot);
            EXPECT_EQ(flag, -7);
            continue;
        }
        // This call fails on the injected error, so the clear that the flag check below relies on
        // is the plain one that follows.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ClearTriggerData(no); }), kInjected);
        EXPECT_EQ(VeltoSDK_ClearTriggerData(no), kOk);
        EXPECT_EQ(VeltoSDK_IsTriggerData(no, &flag), kOk);
        EXPECT_EQ(flag, 0) << "reset by the clear";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_IsTriggerData(no, nullptr); }), kBad);
    }
    // Instrument numbers run from 0 to 7, so 8 and -1 are the nearest ones outside. They are
    // answered as missing connections, not as bad parameters.
    EXPECT_EQ(VeltoSDK_CancelMeasurement(8), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_CancelMeasurement(-1), VELTO_RET_CONNECTION_ERROR);
}

// Offline the clear sends its command but the simulator keeps the flag: a
// flag of 1 put in the map reads 1 after the clear and after a measurement,
// which clears it on an instrument.
TEST_F(ReferenceClaimsConditions, OfflineTheTriggerDataFlagOutlastsTheClearAndAMeasurement) {
    for (const std::string& model : AllSimulatedModels()) {
        if (ListNames("Pavor", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_NO_FATAL_FAILURE(Calibrate());
        // The flag is set behind the interface's back. The fresh simulator reads 0 already, so
        // without this the clear would seem to work offline.
        SetMapValue("COM_3_DataStatus", "1");
        int32_t flag = -7;
        EXPECT_EQ(VeltoSDK_ClearTriggerData(no), kOk);
        EXPECT_EQ(VeltoSDK_IsTriggerData(no, &flag), kOk);
        EXPECT_EQ(flag, 1) << "the clear";
        EXPECT_EQ(VeltoSDK_PerformMeasurement(no), kOk);
        int32_t running = -1;
        EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &running), kOk);
        EXPECT_EQ(VeltoSDK_IsTriggerData(no, &flag), kOk);
        EXPECT_EQ(flag, 1) << "the measurement";
    }
}

// Offline on the gloss models, in the measurement modes that read gloss, a
// user calibration clears the gloss calibration (state 2 again), and so does
// a white one but in Nerro's mode 3; in mode 1 no calibration needs gloss.
TEST_F(ReferenceClaimsConditions, OfflineAUserCalibrationAsksForTheGlossCalibrationAgain) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        // With the user calibration switched on, its own missing state could hide the gloss state
        // this test looks at.
        ASSERT_NO_FATAL_FAILURE(SwitchUserCalibrationOff());
        const bool gloss = Offers("PerformGlossCalibration", model);
        const bool user = Offers("PerformUserCalibration", model);
        for (int mode : {0, 1, 2, 3}) {
            // Gloss models run each mode they accept. The others make a single round, at mode 0,
            // without setting any mode, so the loop serves both kinds.
            if (gloss ? VeltoSDK_SetMeasurementMode(no, mode) != kOk : mode != 0) continue;
            SCOPED_TRACE(::testing::Message() << "mode " << mode);
            ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
            // Gloss comes last, because a white calibration can clear it again. The status is then
            // confirmed, so that each effect below starts from a fully calibrated instrument.
            if (gloss) {
                ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), kOk);
            }
            ASSERT_EQ(Status(), VELTO_CALIBRATION_STATUS_CALIBRATED);
            const bool readsGloss = gloss && mode != 1;
            if (user) {
                ASSERT_EQ(VeltoSDK_PerformUserCalibration(no), kOk);
                EXPECT_EQ(Status(), readsGloss ? VELTO_CALIBRATION_STATUS_GLOSS_MISSING
                                               : VELTO_CALIBRATION_STATUS_CALIBRATED)
                    << "after the user calibration";
            }
            if (gloss) {
                // Repeats the gloss calibration that the user calibration has just cleared.
                // Otherwise the status after the white one could still be an effect of the user
                // one.
                ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), kOk);
            }
            ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
            // On Nerro the state returns to missing gloss in modes 0 and 2. In mode 1 gloss is not
            // read, and in mode 3 it is read but survives the white calibration.
            EXPECT_EQ(Status(), readsGloss && !(mode == 3 && ListNames("Nerro", model))
                                    ? VELTO_CALIBRATION_STATUS_GLOSS_MISSING
                                    : VELTO_CALIBRATION_STATUS_CALIBRATED)
                << "after the white calibration";
        }
    }
}

// Offline, new white data ask for the white calibration again on every
// model; with the user calibration on, new user data ask for the user
// calibration (5), while one run before the switch counts.
TEST_F(ReferenceClaimsConditions, OfflineNewCalibrationDataAskForTheirCalibrationAgain) {
    // Holds 39 values so that it is long enough for either grid, all of them inside the accepted
    // range.
    const std::vector<double> values(39, 90.0);
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_NO_FATAL_FAILURE(SwitchUserCalibrationOff());
        const bool gloss = Offers("PerformGlossCalibration", model);
        const bool user = Offers("PerformUserCalibration", model);
        // Vardix takes data sets 2 and 3, so set 0 would be refused there.
        const int set = ListNames("Vardix", model) ? 2 : 0;
        // The order matters: the user calibration clears the gloss one, so gloss comes last. The
        // assertions leave this lambda alone, which is why its calls are wrapped.
        const auto calibrate = [&] {
            ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
            if (user) {
                ASSERT_EQ(VeltoSDK_PerformUserCalibration(no), kOk);
            }
            if (gloss) {
                ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), kOk);
            }
            ASSERT_EQ(Status(), VELTO_CALIBRATION_STATUS_CALIBRATED);
        };
        ASSERT_NO_FATAL_FAILURE(calibrate());
        ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, set, 5, values.data()), kOk);
        EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_WHITE_MISSING) << "new white data";
        if (!user) continue;
        // The white data just written left the white calibration missing. It has to be repeated,
        // or that state would be reported in place of the user one.
        ASSERT_NO_FATAL_FAILURE(calibrate());
        ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(no, 1), kOk);
        EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_CALIBRATED) << "the user calibration run before the switch";
        ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, set, "ID", values.data()), kOk);
        EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_USER_MISSING) << "new user data";
        ASSERT_EQ(VeltoSDK_PerformUserCalibration(no), kOk);
        // Running the user calibration settles its own state but clears the gloss calibration, so
        // the gloss models ask for that next.
        EXPECT_EQ(Status(), gloss ? VELTO_CALIBRATION_STATUS_GLOSS_MISSING : VELTO_CALIBRATION_STATUS_CALIBRATED);
        ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(no, 0), kOk);
    }
}

// ---------------------------------------------------------------- connect
// The offline port name's version: taken modulo 65536, and one without a
// class of its own (none, 0, or above the newest) gets the newest class.
// Halvo 1-2 lack SMC, Halvo 3-4 have it.
TEST_F(ReferenceClaimsConditions, AnOfflineVersionWithoutAClassGetsTheNewestAndUnknownProductsGet10) {
    // 65537 modulo 65536 is 1, a version without SMC, and 65539 gives 3, which has it. The names
    // with 9, x and 0 have no class of their own and must behave like the newest, so whether SMC
    // is offered tells which class was chosen.
    const struct {
        const char* port;
        bool smc;
    } ports[] = {{"Halvo_65537", false}, {"Halvo_65539", true}, {"Halvo_9", true},
                 {"Halvo_x", true},      {"Halvo_0", true},     {"Halvo_2", false}};
    for (const auto& p : ports) {
        SCOPED_TRACE(p.port);
        ASSERT_NO_FATAL_FAILURE(Become(p.port));
        VeltoSmcCond smc{};
        EXPECT_EQ(VeltoSDK_GetCondSMC(no, &smc), p.smc ? kOk : kNot);
    }
    // A known product in lower case is refused like an unknown one, so the name is matched with
    // its case.
    for (const char* unknown : {"halvo_1", "Nosuch_1"}) {
        VeltoPortInfo port{};
        std::strcpy(port.port_name, unknown);
        int other = 5;
        EXPECT_EQ(VeltoSDK_Connect(&port, &other), VELTO_RET_NO_DEVICE) << unknown;
        EXPECT_EQ(other, -1) << "-1 after a failure";
    }
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Halvo_1");
    int other = 5;
    EXPECT_EQ(VeltoSDK_Connect(nullptr, &other), kBad);
    // A null argument is refused before the number is touched, while a failed connect sets it to
    // -1. The start value 5 tells the two apart.
    EXPECT_EQ(other, 5) << "unchanged when an argument is null";
    EXPECT_EQ(VeltoSDK_Connect(&port, nullptr), kBad);
}

// A search by product name answers from the name alone, online too; a
// failed search leaves the record as it was.
TEST_F(ReferenceClaimsConditions, ASearchByProductNameAnswersFromTheNameAndAFailedOneWritesNothing) {
    // Online mode comes last in the list, so the switch has to be set back to offline after the
    // loop.
    for (const int mode : {VELTO_OFFLINE, VELTO_ONLINE}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, mode), kOk);
        for (const char* name : {"Nerro_3", "Sultor_1", "Halvo_1"}) {  // Halvo_1 is connected
            SCOPED_TRACE(name);
            VeltoPortInfo port{};
            std::strcpy(port.port_name, name);
            VeltoSearchInfo found;
            std::memset(&found, 0x5A, sizeof found);
            ASSERT_EQ(VeltoSDK_SearchInstrument(&port, &found), kOk);
            EXPECT_EQ(found.serial_number, 99999999);
            // Takes the text before the underscore: "Nerro_3" gives "Nerro".
            const std::string product(name, std::strchr(name, '_') - name);
            EXPECT_EQ(std::string(found.product_name), product);
            // The record was filled with 0x5A, the letter Z, which is in none of the names.
            // Finding none left shows that the whole field was written, not just the name and its
            // terminator.
            EXPECT_EQ(std::memchr(found.product_name, 0x5A, sizeof found.product_name), nullptr) << "NUL-padded";
        }
        VeltoPortInfo nowhere{};
        // Neither a product name nor a port that exists, so the search fails in both modes.
        std::strcpy(nowhere.port_name, "Zz");
        VeltoSearchInfo untouched;
        std::memset(&untouched, 0x5A, sizeof untouched);
        const VeltoSearchInfo pattern = untouched;
        EXPECT_EQ(VeltoSDK_SearchInstrument(&nowhere, &untouched), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(std::memcmp(&untouched, &pattern, sizeof untouched), 0) << "written only on success";
        EXPECT_EQ(VeltoSDK_SearchInstrument(nullptr, &untouched), kBad);
        EXPECT_EQ(VeltoSDK_SearchInstrument(&nowhere, nullptr), kBad);
    }
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), kOk);
}

// The offline switch governs the connects after it (any value but 1 is
// off); a connected instrument keeps its mode.  A disconnect frees the
// number: then the number, like one outside 0 to 7, answers 100.
TEST_F(ReferenceClaimsConditions, TheOfflineSwitchGovernsLaterConnectsAndADisconnectFreesTheNumber) {
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Nerro_2");
    // Besides the online constant, two values that are neither switch position, to show that they
    // also switch the simulator off. The number passed along, 7 here and -3 below, makes no
    // difference to the answer.
    for (const int off : {static_cast<int>(VELTO_ONLINE), 2, -1}) {
        SCOPED_TRACE(off);
        ASSERT_EQ(VeltoSDK_SetOfflineMode(7, off), kOk) << "always 0";
        int other = 5;
        EXPECT_EQ(VeltoSDK_Connect(&port, &other), VELTO_RET_CONNECTION_ERROR) << "online the name is no port";
        // Set to 5 before the connect, so -1 was written by the failed call.
        EXPECT_EQ(other, -1);
        int32_t mode = -1;
        // The connection made before the switch still answers, so changing the mode affects
        // connects made later and not the ones that exist.
        EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &mode), kOk) << "the connected simulator keeps its mode";
    }
    ASSERT_EQ(VeltoSDK_SetOfflineMode(-3, VELTO_OFFLINE), kOk);
    int other = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &other), kOk);
    EXPECT_NE(other, no);
    EXPECT_EQ(VeltoSDK_Disconnect(other), kOk);
    int32_t mode = -1;
    // The number just given back, and the nearest ones on either side of the valid range, must be
    // indistinguishable to the caller.
    for (int freed : {other, -1, 8}) {
        SCOPED_TRACE(freed);
        EXPECT_EQ(VeltoSDK_Disconnect(freed), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(VeltoSDK_GetTriggerMode(freed, &mode), VELTO_RET_CONNECTION_ERROR);
    }
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &mode), kOk) << "the other connection stays";
}

// ------------------------------------------- conditions that exclude others
struct Conflict {
    const char* what;
    int (*set)(int32_t, int32_t);
    // In most rows a value that is valid by itself, so the refusal comes from the measurement
    // type. The value 1000 is the exception: it shows that the conflict is tested before the
    // range.
    int value;
};

// First sets conditions that type 1 does not allow, then switches to type 1 and looks at what the
// simulator made of them, and finally tries to set them again.
TEST_F(ReferenceClaimsConditions, MeasurementTypeOneRestrictsTheOtherConditionsOnRilkoAndUlvex) {
    for (const char* model : {"Rilko_1", "Rilko_2", "Sultor_1", "Sultor_2", "Ulvex_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool rilko = !ListNames("Ulvex", model);
        int32_t v = -1;
        if (rilko) {
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 0), kOk);
            EXPECT_EQ(VeltoSDK_SetMeasurementType(no, 1), VELTO_RET_CONDITION_CONFLICT) << "mode 0";
            ASSERT_EQ(VeltoSDK_GetMeasurementType(no, &v), kOk);
            EXPECT_EQ(v, 0) << "nothing is changed";
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), kOk);
        }
        // Chosen to differ from what type 1 imposes, so that the switch is visible: area 1 becomes
        // 2, specular component 2 becomes 0, and on Ulvex filter 400 becomes 999.
        ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 1), kOk);
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), kOk);
        if (!rilko) {
            ASSERT_EQ(VeltoSDK_SetUvFilter(no, 400), kOk);
            ASSERT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 1), kOk);
        }
        ASSERT_EQ(VeltoSDK_SetMeasurementType(no, 1), kOk);
        // Offline the simulator switches to the values type 1 allows.
        const struct {
            const char* what;
            int (*get)(int32_t, int32_t*);
            int value;
            // Says whether the model has this condition; the loop passes over those that do not
            // apply.
            bool applies;
        } switched[] = {{"area", VeltoSDK_GetMeasurementArea, 2, true},
                        {"specular component", VeltoSDK_GetSpecularComponent, 0, true},
                        {"mode", VeltoSDK_GetMeasurementMode, 1, rilko},
                        {"UV", VeltoSDK_GetUv, 0, rilko},
                        {"UV filter", VeltoSDK_GetUvFilter, 999, !rilko},
                        {"sample temperature", VeltoSDK_GetSampleTemperatureEnable, 0, !rilko}};
        for (const auto& c : switched) {
            if (!c.applies) continue;
            v = -1;
            EXPECT_EQ(c.get(no, &v), kOk) << c.what;
            EXPECT_EQ(v, c.value) << c.what;
        }
        std::vector<Conflict> conflicts = {{"area 1", VeltoSDK_SetMeasurementArea, 1},
                                           {"area 3", VeltoSDK_SetMeasurementArea, 3},
                                           {"specular 1", VeltoSDK_SetSpecularComponent, 1},
                                           {"specular 2", VeltoSDK_SetSpecularComponent, 2}};
        if (rilko) {
            conflicts.push_back({"mode 0", VeltoSDK_SetMeasurementMode, 0});
            conflicts.push_back({"UV 7", VeltoSDK_SetUv, 7});
        } else {
            conflicts.push_back({"UV filter 0", VeltoSDK_SetUvFilter, 0});
            conflicts.push_back({"UV filter 1000, tested before the range", VeltoSDK_SetUvFilter, 1000});
            conflicts.push_back({"sample temperature on", VeltoSDK_SetSampleTemperatureEnable, 1});
        }
        for (const Conflict& c : conflicts) EXPECT_EQ(c.set(no, c.value), VELTO_RET_CONDITION_CONFLICT) << c.what;
        // The values type 1 allows are still accepted, so the conflicts above come from the value
        // and not from the setter being blocked.
        EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 2), kOk);
        EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 0), kOk);
        v = -1;
        ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &v), kOk);
        EXPECT_EQ(v, 2) << "the refused conditions changed nothing";
        // The data types follow the measurement type: 16 now, 1 and 2 no more.
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), kOk);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
        ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
        std::vector<double> out(39, kPattern);
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), kBad) << "type 1 under measurement type 1";
        const int sixteen = VeltoSDK_ReadLatestDataSpec(no, 16, out.data());
        EXPECT_TRUE(sixteen == kOk || sixteen == VELTO_RET_NO_DATA) << sixteen;
        ASSERT_EQ(VeltoSDK_SetMeasurementType(no, 0), kOk);
    }
}

TEST_F(ReferenceClaimsConditions, UvSettingSevenExcludesBothGeometriesAndModeThreeOnNerroAndLodrix) {
    for (const char* model : {"Nerro_3", "Nerro_4", "Nerro_5", "Lodrix_3", "Lodrix_4", "Lodrix_5"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), kOk);
        // The exclusion is tested from both sides. Here the specular component is 2 first and 7 is
        // refused; further down 7 is set first and 2 is refused.
        EXPECT_EQ(VeltoSDK_SetUv(no, 7), VELTO_RET_CONDITION_CONFLICT) << "7 while the specular component is 2";
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), kOk);
        ASSERT_EQ(VeltoSDK_SetUv(no, 7), kOk);
        EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_CONDITION_CONFLICT) << "2 under UV setting 7";
        if (ListNames("Nerro", model)) {
            EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 3), VELTO_RET_CONDITION_CONFLICT) << "mode 3 under UV 7";
        }
        int32_t v = -1;
        ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &v), kOk);
        EXPECT_EQ(v, 0);
        // UV 7 has to go before mode 3 can be set, since Nerro has just refused that mode because
        // of it.
        ASSERT_EQ(VeltoSDK_SetUv(no, 0), kOk);
        // Measurement mode 3 (Lodrix: its instrument mode 1) excludes 7 too.
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 3), kOk);
        EXPECT_EQ(VeltoSDK_SetUv(no, 7), VELTO_RET_CONDITION_CONFLICT) << "7 under mode 3";
        ASSERT_EQ(VeltoSDK_GetUv(no, &v), kOk);
        EXPECT_EQ(v, 0) << "nothing is changed";
        // Leaves mode 3, which excludes UV setting 7.
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), kOk);
    }
    // Rilko has no such check: 7 under both geometries.
    for (const char* model : {"Rilko_1", "Rilko_2", "Sultor_1", "Sultor_2"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), kOk);
        // Reading both values back afterwards shows that 7 was accepted and that it did not
        // quietly change the specular component.
        EXPECT_EQ(VeltoSDK_SetUv(no, 7), kOk);
        int32_t v = -1;
        ASSERT_EQ(VeltoSDK_GetUv(no, &v), kOk);
        EXPECT_EQ(v, 7);
        ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &v), kOk);
        EXPECT_EQ(v, 2);
    }
    // Offline, Nerro modes 2 and 3 switch SMC off.
    for (const char* model : {"Nerro_1", "Nerro_5"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (int mode : {2, 3}) {
            // Back to mode 0 in each round: under mode 2, left by the first round, switching SMC
            // on would be refused as a conflict.
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 0), kOk);
            const VeltoSmcCond on{1, 2.5, 5};
            ASSERT_EQ(VeltoSDK_SetCondSMC(no, &on), kOk);
            ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, mode), kOk);
            VeltoSmcCond smc{-7, -7.0, -7};
            ASSERT_EQ(VeltoSDK_GetCondSMC(no, &smc), kOk);
            EXPECT_EQ(smc.enable, 0) << "mode " << mode;
        }
    }
}

}  // namespace reference_claims_conditions_offline
}  // namespace velto::test
