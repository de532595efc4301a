// The Lodrix protocol-5 code tables under their Lodrix names: observer 0, 1;
// first illuminant 1..23 <-> 0..22; second illuminant 0..23; job geometry
// 0..2; target colour space 0, 2, 4 -> data attribute 1, 2, 3.  Each name is
// a direction of one of the shared two-way tables of Instrument/Nerro/
// CodeTables.h (a ...ToInstrument name is read with ToInstrument, a
// ...ToSdk name with ToInterface), so nothing is built twice.
// The names are the Lodrix column of Instrument/Protocols/Protocol5ValueMaps.h.
#pragma once

#include "Instrument/Operations/CodeTables.h"

VELTO_PROTOCOL5_VALUE_MAPS(VELTO_PROTOCOL5_LODRIX_VALUE_MAP)
