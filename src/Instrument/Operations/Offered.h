// Which model offers which function, decided from the offered table alone
// (Instrument/OfferedFunctions.h, generated from tools/offered_functions.txt):
// the frame of the exported functions asks it before the operation runs and
// completes every refusal itself (its arguments first, or the guard the row
// names, then 30), so no body runs for a model its row leaves out, a device
// class holds only what its model does, and a family built on another's
// classes refuses what its product line says by that line alone.
//
// A base body that calls an operation some model it serves lacks asks the
// same row first (VeltoDevice::Offers), so that the inner call meets what
// that model does, never the base class's exchange:
//
//     if (this->Offers(velto::offered::RowNamed("GetMeasurementType"))) ...
//
// A device knows its model from the connect (VeltoDevice::OfferedAs): the
// product it reports, decided as the product whose classes serve it (Sultor
// as Rilko), and the protocol version whose class serves it (0 where one
// class serves every version, which every range of the product takes in).
// A product the table does not know (a test's own) is not decided here: its
// class answers for itself.
#pragma once

#include <string_view>

#include "Instrument/OfferedFunctions.h"

namespace velto::offered {

// How a call of a function the model does not offer is refused: not at all
// where the model offers it (or the table does not decide); else, before
// the 30, its arguments' checks where `argumentsFirst` (25 for a refused
// one), then the guard (Guard::None: nothing).
struct Refusal {
    bool refused = false;
    bool argumentsFirst = false;
    Guard guard = Guard::None;
};

// A model as the table names it: a product of kProducts (-1: one the table
// does not know) and its served version.
struct Model {
    int product = -1;
    int version = 0;
};

Model ModelOf(std::string_view product, int servedVersion);

// The row of an exported function ("VeltoSDK_SetUv"), or -1 where every
// model offers it.
constexpr int RowOf(std::string_view exportedName) {
    constexpr std::string_view prefix = "VeltoSDK_";
    if (exportedName.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view name = exportedName.substr(prefix.size());
    for (int i = 0; i < static_cast<int>(sizeof kRows / sizeof kRows[0]); ++i)
        if (kRows[i].function == name) return i;
    return -1;
}

Refusal RefusalOf(int row, Model model);

// Whether a model offers the function of a row, as the frame's gate decides
// it (true for a model the table does not know).
inline bool Offers(int row, Model model) { return !RefusalOf(row, model).refused; }

// Whether any model the row leaves out checks its arguments first (the
// frame then compiles the function's argument checks into its gate).
constexpr bool ChecksArgumentsFirst(int row) {
    return row >= 0 && (kRows[row].argumentsFirstAll || kRows[row].argumentsFirst.count > 0);
}

// The row of a function a body asks about before an inner call ("GetUv",
// without "VeltoSDK_"), found as the body compiles: a function every model
// offers has no row, and asking for one does not compile.
consteval int RowNamed(std::string_view function) {
    for (int i = 0; i < static_cast<int>(sizeof kRows / sizeof kRows[0]); ++i)
        if (kRows[i].function == function) return i;
    throw "every model offers this function: the offered table has no row of it";
}

}  // namespace velto::offered
