// The values of a capability list that a model can use only through another
// function: a value that takes the calibration state into one that asks for
// a calibration (a mode with gloss: the gloss calibration after the white
// one; the user calibration switched on: the user calibration in its place)
// needs each calibration that state asks for.  A model that refuses one of
// them lists none of those values, so that what the device reports follows
// its offered-table rows: a family built on another's model that refuses
// VeltoSDK_PerformGlossCalibration lists no mode with gloss, one that
// refuses VeltoSDK_PerformUserCalibration no user calibration switched on,
// though its base's class fills them in.  (A capability query whose setter
// a model refuses is refused with it, from the rows themselves.)  The
// setter of such a value refuses it on that model, from the same entries
// (ValueItCannotLeave, which the frame of the exported functions asks):
// the model is never set into a state that asks for a calibration it
// refuses, whatever its class would do with the value.
//
// By hand is only which value leads into which state
// (kValuesLeadingToStates, Operations/ValuesLeadingToStates.h); which
// calibrations a state asks for is the generated kCalibrationStates, which
// of them some model refuses the offered rows, which record a query reads
// VELTO_CAPABILITY_QUERIES and which setter sets its values the generated
// kCapabilitySetters: kValuesNeedingFunctions is made from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Instrument/Operations/CapabilityList.h"
#include "Instrument/Operations/Offered.h"
#include "Instrument/Operations/ValuesLeadingToStates.h"

namespace velto::offered {

struct ValueNeedingFunction {
    CapabilityIndex list;
    std::int32_t value;
    int row;                  // of the function the value needs (the calibration's row)
    std::int32_t status;      // the state the value leads into
    std::string_view query;   // the list's capability query ("GetCapabilityOfMeasMode")
    std::string_view setter;  // the function that sets the value ("SetMeasurementMode")
};

namespace detail {

// The record a capability query of one record reads ("GetCapabilityOfMeasMode":
// CAP_MEAS_MODE); kCapabilityCount for no such query.
constexpr std::size_t ListOf(std::string_view query) {
#define VELTO_LIST_OF(Name, Index) \
    if (query == "GetCapabilityOf" #Name) return Index;
    VELTO_CAPABILITY_QUERIES(VELTO_LIST_OF)
#undef VELTO_LIST_OF
    return kCapabilityCount;
}

// The function whose values a capability query lists, as its comment names
// it; empty for none.
constexpr std::string_view SetterOf(std::string_view query) {
    for (const CapabilitySetter& s : kCapabilitySetters)
        if (s.query == query) return s.setter;
    return {};
}

// The row of a function named without "VeltoSDK_", or -1 where every model
// offers it.
constexpr int RowOfName(std::string_view function) {
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (kRows[i].function == function) return i;
    return -1;
}

// The index in kCalibrationStates of the state `status`, or -1.  (An index,
// not a pointer: GCC's -fsanitize=undefined checks a pointer against null
// in a way that no constant expression allows.)
constexpr int StateOf(std::int32_t status) {
    for (int i = 0; i < static_cast<int>(std::size(kCalibrationStates)); ++i)
        if (kCalibrationStates[i].status == status) return i;
    return -1;
}

// Each value of kValuesLeadingToStates with each calibration its state asks
// for that has a row (some model refuses it); `out` null: only counted.
constexpr std::size_t ValuesNeedingFunctions(ValueNeedingFunction* out) {
    std::size_t n = 0;
    for (const ValueLeadingToState& v : kValuesLeadingToStates) {
        const int state = StateOf(v.status);
        if (state < 0) throw "a value leads into a state kCalibrationStates does not hold";
        const std::size_t list = ListOf(v.query);
        if (list == kCapabilityCount) throw "a value leads into a state, and no query of one record lists it";
        const std::string_view setter = SetterOf(v.query);
        if (setter.empty()) throw "a value leads into a state, and its query's comment names no setter";
        for (std::string_view call : kCalibrationStates[state].calls) {
            const int row = call.empty() ? -1 : RowOfName(call);
            if (row < 0) continue;
            if (out != nullptr) out[n] = {static_cast<CapabilityIndex>(list), v.value, row, v.status, v.query, setter};
            ++n;
        }
    }
    return n;
}

// Whether each state that asks for a calibration some model refuses is the
// state of a value here: a state a value leads into is one a model can be
// kept from by leaving the value out; one no value leads into (a fresh
// instrument's, an expired calibration's) asks for what every model offers.
constexpr bool EveryRefusableStateIsLedInto() {
    for (const CalibrationState& s : kCalibrationStates) {
        bool refusable = false;
        for (std::string_view call : s.calls) refusable = refusable || (!call.empty() && RowOfName(call) >= 0);
        if (!refusable) continue;
        bool led = false;
        for (const ValueLeadingToState& v : kValuesLeadingToStates) led = led || v.status == s.status;
        if (!led) return false;
    }
    return true;
}

constexpr auto MakeValuesNeedingFunctions() {
    std::array<ValueNeedingFunction, ValuesNeedingFunctions(nullptr)> out{};
    ValuesNeedingFunctions(out.data());
    return out;
}

}  // namespace detail

static_assert(detail::EveryRefusableStateIsLedInto(),
              "a calibration state asks for a calibration that some model refuses, and no capability value of "
              "kValuesLeadingToStates leads into it: name the values that do");

inline constexpr auto kValuesNeedingFunctions = detail::MakeValuesNeedingFunctions();

// Whether a function ("SetUserCalibrationEnable", without "VeltoSDK_") sets
// a value of kValuesNeedingFunctions: the frame then asks ValueItCannotLeave
// of its calls.
constexpr bool SetsValuesNeedingFunctions(std::string_view function) {
    for (const ValueNeedingFunction& need : kValuesNeedingFunctions)
        if (need.setter == function) return true;
    return false;
}

// The entry by which `setter` setting `value` would take the model into a
// state that asks for a calibration the model does not offer (the first
// such), or null where the model can leave every state the value leads
// into (or the table does not know it).
const ValueNeedingFunction* ValueItCannotLeave(std::string_view setter, std::int32_t value, Model model);

// Takes out of the records (kCapabilityCount of them) each value of
// kValuesNeedingFunctions whose function the model does not offer; the
// values after it move up, in order.  A model the table does not know keeps
// its lists.
void LeaveOutWhatTheModelRefuses(CapabilityList* records, Model model);

}  // namespace velto::offered
