// The Lodrix code tables that the Lodrix device classes (and the Jekra
// devices built on them) share: interface value <-> instrument code, first
// row wins in each direction (ValueMap: -9953 for an interface value without
// a code, -9952 for a code without an interface value).
//
//   LodrixMeasModeTable     measurement mode: interface 1 and 3 <-> 0 and 1
//                           (the mode setting and the records alike);
//   Lodrix1IndexItemTable   the 61 index items of protocol 1 (custom index
//                           slots and job result items), codes -31..29;
//   Lodrix2IndexItemTable   the 65 items of protocol 2, codes -33..31;
//   Lodrix3IndexItemTable   the 73 job result items of protocol 3, codes
//                           -41..31.
//
// The index item tables list their rows in the order of the device's list
// of supported custom indexes, so that their interface column is that list.
// The interface ids 23 and -20 have no code in either protocol.  The UV
// tables the Lodrix devices use are the shared ones of
// Instrument/UvAdjust/UvCodeTables.h.
#pragma once

#include <cstdint>

#include "Instrument/Operations/ValueMap.h"

const ValueMap<std::int32_t, std::uint16_t>& LodrixMeasModeTable();
const ValueMap<std::int32_t, std::int16_t>& Lodrix1IndexItemTable();
const ValueMap<std::int32_t, std::int16_t>& Lodrix2IndexItemTable();
const ValueMap<std::int32_t, std::int16_t>& Lodrix3IndexItemTable();
