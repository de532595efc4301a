// Which model offers which function, decided from the offered table alone
// (Instrument/OfferedFunctions.h, generated from tools/offered_functions.txt):
// the frame of the exported functions asks it before the operation runs, so
// a device class holds only what its model does, and a family built on
// another's classes refuses what its product line says by that line alone.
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

// Where a call of a function the model does not offer is refused.
enum class Refusal {
    None,    // the model offers it (or the table does not decide)
    AtOnce,  // 30 before anything is sent or checked
    // 30 at the end of the operation's argument checks or of the model's
    // guard, which reads first (VeltoDevice::EndOfGuard)
    AtTheGuardsEnd,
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
inline bool Offers(int row, Model model) { return RefusalOf(row, model) == Refusal::None; }

// The row of a function a body asks about before an inner call ("GetUv",
// without "VeltoSDK_"), found as the body compiles: a function every model
// offers has no row, and asking for one does not compile.
consteval int RowNamed(std::string_view function) {
    for (int i = 0; i < static_cast<int>(sizeof kRows / sizeof kRows[0]); ++i)
        if (kRows[i].function == function) return i;
    throw "every model offers this function: the offered table has no row of it";
}

}  // namespace velto::offered
