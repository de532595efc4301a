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

// Instrument information and wavelength range.
constexpr std::array<DefaultEntry, 16> HalvoIdentityDefaults(std::string_view verMinor, std::string_view idMapVer) {
    return OfflineIdentityDefaults({"Halvo", "A9AG", "100", verMinor, idMapVer, kOfflineGrid360To740});
}

// Storage limits, measurement area and mode, right after the identity.  The
// builders set the simulator's measurement mode right after this block, whose
// last key is "MCN_4_MeasCondMode".
inline constexpr DefaultEntry kHalvoStorageDefaults[] = {
    // storage limits
    {"STV_1_SavedCountLimit", "2500"},
    {"VAL_1_SavedCountLimit", "7500"},
    // measurement area and mode
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_4_MeasCondMode", "0"},
};

// Default tolerance of every item (the shared default).
inline constexpr const auto& kHalvoToleranceDefaults = kOfflineToleranceDefaults;
