// Which simulated model offers which function, from the table that
// tools/gen_capi.py generates from the offered table
// (tools/offered_functions.txt, which also writes the "Offered by" sentences
// of the header's reference comments) as offered_functions.inc, so that a
// test's model list follows the header: a new protocol version is among the
// models that offer what its predecessor offers ("Halvo 4+"), with no list
// to edit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/SimulatedModels.h"
// The library's table with its clauses, generated from the same offered
// table, and which capability value leads into which calibration state:
// data only, no code of the library.
#include "../src/Instrument/OfferedFunctions.h"
#include "../src/Instrument/Operations/ValuesLeadingToStates.h"

namespace velto::test {

// One product's versions that offer a function: first to last, last 0 for
// every later version.
struct OfferedRange {
    const char* product;
    int first;
    int last;
};
struct OfferedFunction {
    const char* name;  // without "VeltoSDK_"
    std::vector<OfferedRange> ranges;
};

inline const std::vector<OfferedFunction>& OfferedFunctions() {
    static const std::vector<OfferedFunction> table = {
#define VELTO_OFFERED(Name, ...) {#Name, {__VA_ARGS__}},
#include "support/offered_functions.inc"
#undef VELTO_OFFERED
    };
    return table;
}

// The entry of a function ("SetWLANPort"), or null when its comment names
// no models.
inline const OfferedFunction* OfferedEntry(std::string_view function) {
    for (const OfferedFunction& f : OfferedFunctions())
        if (function == f.name) return &f;
    return nullptr;
}

// Whether a model ("Halvo_4", "Brask_1"; a Sultor is named as the Rilko
// whose classes serve it) offers an instrument function ("GetUv", without
// "VeltoSDK_"): every model offers one the table has no row of. The one
// question the tests ask of the table, of the very function they call (a
// family may refuse a setter and keep its getter).
inline bool Offers(std::string_view function, const std::string& model) {
    const OfferedFunction* f = OfferedEntry(function);
    if (f == nullptr) return true;
    const std::size_t cut = model.find('_');
    const std::string product = ServedProduct(model.substr(0, cut));
    const int version = cut == std::string::npos ? 0 : std::stoi(model.substr(cut + 1));
    for (const OfferedRange& r : f->ranges)
        if (product == r.product && (version == 0 || (version >= r.first && (r.last == 0 || version <= r.last))))
            return true;
    return false;
}

// The simulated models that offer a function, in the models' order.
inline std::vector<std::string> ModelsOffering(std::string_view function) {
    std::vector<std::string> models;
    for (const std::string& m : AllSimulatedModels())
        if (Offers(function, m)) models.push_back(m);
    return models;
}

// The same as one list of words ("Halvo_4 Nerro_4 ... Brask_1"), in which a
// family built on another's model that does not offer the function is named
// left out ("-Zemba_1"): ListNames then never takes it for its base.
inline std::string ModelsOf(std::string_view function) {
    std::string list;
    for (const std::string& m : ModelsOffering(function)) list += (list.empty() ? "" : " ") + m;
    for (const BuiltOn& b : BuiltOnRows())
        for (const std::string& m : AllSimulatedModels())
            if (m.rfind(std::string(b.product) + "_", 0) == 0 && !Offers(function, m)) list += " -" + m;
    return list;
}

// Whether a range list of the library's table names a model (a Sultor as
// the Rilko whose classes serve it).
inline bool LibraryNames(velto::offered::Ranges ranges, const std::string& model) {
    const std::size_t cut = model.find('_');
    const std::string product = model.substr(0, cut);
    const int version = cut == std::string::npos ? 0 : std::stoi(model.substr(cut + 1));
    for (int i = ranges.begin; i < ranges.begin + ranges.count; ++i) {
        const velto::offered::Range& r = velto::offered::kRanges[i];
        bool decidedAs = false;
        for (const velto::offered::Product& p : velto::offered::kProducts)
            decidedAs = decidedAs || (p.name == product && p.decidedAs == r.product);
        if (decidedAs && (version == 0 || (version >= r.first && (r.last == 0 || version <= r.last)))) return true;
    }
    return false;
}

// The library's row of a function ("SetUv"), or null where every model
// offers it.
inline const velto::offered::Row* LibraryRow(std::string_view function) {
    for (const velto::offered::Row& row : velto::offered::kRows)
        if (row.function == function) return &row;
    return nullptr;
}

// The guard a model a function's row leaves out runs before its 30, as the
// row's clause names it (Guard::None: none, or the model offers it).
inline velto::offered::Guard GuardBefore30(std::string_view function, const std::string& model) {
    const velto::offered::Row* row = LibraryRow(function);
    if (row == nullptr || Offers(function, model) || !LibraryNames(row->guarded, model))
        return velto::offered::Guard::None;
    return row->guard;
}

// Whether a capability value (of the query "GetCapabilityOfUserCalibration")
// leads into a calibration state that asks for a calibration the model does
// not offer (the user calibration switched on, on a family built on
// another's model that refuses VeltoSDK_PerformUserCalibration): the
// library's capability filter leaves it out of the query's list, and the
// frame's gate refuses it to the setter, from the same tables.
inline bool LeadsWhereItCannotLeave(std::string_view query, int value, const std::string& model) {
    for (const velto::offered::ValueLeadingToState& v : velto::offered::kValuesLeadingToStates) {
        if (v.query != query || v.value != value) continue;
        for (const velto::offered::CalibrationState& state : velto::offered::kCalibrationStates)
            for (std::string_view call : state.calls)
                if (state.status == v.status && !call.empty() && !Offers(call, model)) return true;
    }
    return false;
}

// The same for a setter's value ("SetUserCalibrationEnable"): the setter
// whose values the query lists (kCapabilitySetters).
inline bool SetterLeadsWhereItCannotLeave(std::string_view setter, int value, const std::string& model) {
    for (const velto::offered::CapabilitySetter& s : velto::offered::kCapabilitySetters)
        if (s.setter == setter && LeadsWhereItCannotLeave(s.query, value, model)) return true;
    return false;
}

// What a capability query lists on a model of the values its class fills
// in: each but a value that leads where the model cannot leave.
inline std::vector<int> ListedOn(std::string_view query, const std::string& model, std::vector<int> values) {
    std::erase_if(values, [&](int value) { return LeadsWhereItCannotLeave(query, value, model); });
    return values;
}

}  // namespace velto::test
