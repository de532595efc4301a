// The default blocks of a simulated Jekra's map, one key a line.  The
// version-1 builder writes, in this order: the identity block, the Nerro
// storage, mode, condition, calibration-id and stored-value blocks
// (NerroOfflineDefaults.h), then per data type the parametric and tolerance
// defaults; the builders of later Jekra versions reuse the blocks with their
// own version texts.
#pragma once

#include <array>
#include <string_view>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

// Instrument information and wavelength grid (400 to 700 nm, 31 values).
constexpr std::array<DefaultEntry, 16> JekraIdentityDefaults(std::string_view verMinor, std::string_view idMapVer) {
    return OfflineIdentityDefaults({"Jekra", "AC5J", "300", verMinor, idMapVer, kOfflineGrid400To700});
}

// Default parametric factors, each 1 (the key is followed by the data type).
inline constexpr ParametricDefault kJekraParametricDefaults[] = {
    {"LMT_101_ParametricCMC", 2},
    {"LMT_101_ParametricDE94", 3},
    {"LMT_101_ParametricDE00", 3},
};

// For one data type: the parametric defaults, then the default tolerance of
// the 32 form-102 items of set 1 and the same 32 with "_2" (set 2, "MI_2"
// included): 3 + 64 x 4 keys.
void WriteJekraDataTypeDefaults(OfflineMap& map, int dataType);

// The simulator reset (no gloss, user calibration, geometry-bound data,
// single angle) and every block above, with the version texts of protocol
// version 1 to 5 ("00"/"1", "10"/"2", "20"/"3", "30"/"4", "40"/"5").
// Version 3 (and with it 4 and 5, which write the same keys) adds the
// auto-target threshold after the condition block and, after the data-type
// defaults, the selected default items, the white-calibration traceability
// record (unindexed, then for records 0 and 1) and the traceability of the
// latest measurement.
void BuildJekraOfflineDefaults(TestMeasurement& sim, OfflineMap& map, int version);

// The default state of a simulated Jekra of protocol version 1 to 5.
void BuildOfflineMap_JekraDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_JekraDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_JekraDevice3(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_JekraDevice4(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_JekraDevice5(TestMeasurement& sim, OfflineMap& map);
