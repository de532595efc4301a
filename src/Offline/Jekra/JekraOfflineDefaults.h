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
    return {{
        {"INI_0_ProductName", "Jekra"},
        {"INI_2_ProductCode", "AC5J"},
        {"INI_0_SerialNo", "99999999"},
        {"INI_0_ReceiveBufUpper", "840"},
        {"INI_0_PacketBufUpper", "1024"},
        {"INI_0_ResponseTime", "1000"},
        {"INI_3_VariationCode", "300"},
        {"INI_8_CustomCode", "0"},
        {"INI_4_VerMajor", "1"},
        {"INI_4_VerMinor", verMinor},
        {"INI_4_VerFree", "9999"},
        {"INI_9_IDMapVer", idMapVer},
        {"GEO_1_WavelengthLower", "400"},
        {"GEO_1_WavelengthUpper", "700"},
        {"GEO_1_WavelengthPitch", "10"},
        {"GEO_1_DataCount", "31"},
    }};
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
