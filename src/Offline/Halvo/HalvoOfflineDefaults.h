// The default blocks of the simulated Halvo maps, shared by the builders of
// every protocol version: one key a line, each block written in the order it
// lists.  A version's builder writes the blocks it shares with the others and
// adds its own; the identity block differs between versions only in the
// firmware minor version and the ID-map version.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"


// Instrument information, wavelength range, storage limits, measurement area
// and mode.  The builders set the simulator's measurement mode right after
// this block, whose last key is "MCN_4_MeasCondMode".
constexpr std::array<DefaultEntry, 20> HalvoIdentityDefaults(std::string_view verMinor, std::string_view idMapVer) {
    return {{
        // instrument information
        {"INI_0_ProductName", "Halvo"},
        {"INI_2_ProductCode", "A9AG"},
        {"INI_0_SerialNo", "99999999"},
        {"INI_0_ReceiveBufUpper", "840"},
        {"INI_0_PacketBufUpper", "1024"},
        {"INI_0_ResponseTime", "1000"},
        {"INI_3_VariationCode", "100"},
        {"INI_8_CustomCode", "0"},
        {"INI_4_VerMajor", "1"},
        {"INI_4_VerMinor", verMinor},
        {"INI_4_VerFree", "9999"},
        {"INI_9_IDMapVer", idMapVer},
        // wavelength range
        {"GEO_1_WavelengthLower", "360"},
        {"GEO_1_WavelengthUpper", "740"},
        {"GEO_1_WavelengthPitch", "10"},
        {"GEO_1_DataCount", "39"},
        // storage limits
        {"STV_1_SavedCountLimit", "2500"},
        {"VAL_1_SavedCountLimit", "7500"},
        // measurement area and mode
        {"MCN_2_MeasCondArea", "0"},
        {"MCN_4_MeasCondMode", "0"},
    }};
}

// Default tolerance of every item (the shared default).
inline constexpr const auto& kHalvoToleranceDefaults = kOfflineToleranceDefaults;
