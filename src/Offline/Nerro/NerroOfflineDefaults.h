// The default blocks of a simulated Nerro's map, one key a line.  The
// version-1 builder writes them in the order below; the builders of later
// Nerro versions and of the families built on the Nerro are the same blocks
// with their own version texts and the blocks they add (NerroOfflineVersion).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "Offline/Halvo/HalvoOfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

// Instrument information and wavelength range (the families built on the
// Nerro pass their own product name and variation code).
constexpr std::array<DefaultEntry, 16> NerroIdentityDefaults(std::string_view verMinor, std::string_view idMapVer,
                                                             std::string_view productName = "Nerro",
                                                             std::string_view variationCode = "100") {
    return OfflineIdentityDefaults({productName, "AC5J", variationCode, verMinor, idMapVer, kOfflineGrid360To740});
}

// Storage limits, measurement area and geometry; the builder applies the
// geometry to the simulator right after this block.
inline constexpr DefaultEntry kNerroStorageDefaults[] = {
    {"STV_1_SavedCountLimit", "1000"},
    {"VAL_1_SavedCountLimit", "5100"},
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_3_MeasCondGeometry", "0"},
};

// The measurement mode; the builder sets the simulator's mode right after.
inline constexpr DefaultEntry kNerroModeDefaults[] = {
    {"MCN_4_MeasCondMode", "0"},
};

// The further measurement and display conditions are the shared ones
// (kOfflineConditionDefaults), followed by the calibration-plate ids.
inline constexpr DefaultEntry kNerroCalibrationIdDefaults[] = {
    {"CDT_0_WhiteCalId", "12345678"},
    {"CDT_2_GlossCalId", "12345678"},
};

// Stored dates, diagnosis record and annual calibration: the shared block
// after its two calibration-plate ids.
std::span<const DefaultEntry> NerroStoredDefaults();

// What distinguishes one builder of the Nerro line from another.
struct NerroOfflineVersion {
    std::string_view verMinor;
    std::string_view idMapVer;
    // Keys written after the stored dates, before the tolerance defaults.
    std::span<const DefaultEntry> afterStored = {};
    // Tolerance item names written after the two condition sets' items
    // (each already carrying its set's suffix).
    std::span<const std::string_view> extraToleranceItems = {};
};

// Simulator reset (gloss, user calibration and geometry switch, single
// angle), the blocks above in order, then for data type 0 and 1 the default
// parametric factors and the default tolerance of every item of both
// condition sets ("LMT_102_UpperValueGreyScale_21").
void BuildNerroOfflineDefaults(TestMeasurement& sim, OfflineMap& map, const NerroOfflineVersion& version);

// The default state of a simulated Nerro of protocol version 1.
void BuildOfflineMap_NerroDevice(TestMeasurement& sim, OfflineMap& map);
