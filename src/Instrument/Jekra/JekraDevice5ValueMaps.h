// The Jekra protocol-5 code tables under their Jekra names: observer 0, 1;
// first illuminant 1..23 <-> 0..22; second illuminant 0..23; job geometry
// 0..2; colour space 0, 2, 4 -> data attribute 1, 2, 3.  Each name is a
// direction of one of the shared two-way tables of Instrument/Nerro/
// CodeTables.h (a ...ToInstrument name is read with ToInstrument, a
// ...ToSdk name with ToInterface, Jekra5ColorSpaceToDataAttr with
// ToInstrument), built once and shared by every device.  The target colour
// data and the job result steps reach the same tables through the shared
// NerroDevice routines.
// The names are the Jekra column of Instrument/Protocols/Protocol5ValueMaps.h.
#pragma once

#include "Instrument/Operations/CodeTables.h"

VELTO_PROTOCOL5_VALUE_MAPS(VELTO_PROTOCOL5_JEKRA_VALUE_MAP)
