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

// Measurement and display conditions (last key "OCN_2_DispCondType").
inline constexpr DefaultEntry kHalvoConditionDefaults[] = {
    {"MCN_5_MeasCondAutoAve", "1"},
    {"MCN_6_MeasCondManuAve", "1"},
    {"MCN_21_SMCThreshold", "0.01"},
    {"MCN_22_MeasCondSMCAve", "3"},
    {"OCN_1_DispCondTargetNo", "1"},
    {"OCN_2_DispCondType", "1"},
};

// Calibration plates, stored dates, diagnosis record, annual calibration.
inline constexpr DefaultEntry kHalvoStoredDefaults[] = {
    // calibration plates
    {"CDT_0_WhiteCalId", "1234567"},
    {"CDT_2_GlossCalId", "1234567"},
    // stored dates (years after 2000)
    {"MTR_2_Year", "19"}, {"MTR_2_Month", "10"}, {"MTR_2_Date", "10"},
    {"MTR_2_Hour", "10"}, {"MTR_2_Minute", "10"}, {"MTR_2_Second", "10"},
    {"MTR_9_Year", "19"}, {"MTR_9_Month", "10"}, {"MTR_9_Date", "1"},
    {"MTR_9_Hour", "13"}, {"MTR_9_Minute", "14"}, {"MTR_9_Second", "20"},
    // diagnosis record
    {"MTR_10_Year", "19"}, {"MTR_10_Month", "11"}, {"MTR_10_Date", "1"},
    {"MTR_10_Hour", "15"}, {"MTR_10_Minute", "0"}, {"MTR_10_Second", "0"},
    {"MTR_10_Repeatability", "0"},
    {"MTR_10_Reproducibility", "0"},
    {"MTR_10_LightSource", "0"},
    {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
    // annual calibration
    {"CLS_2_Year", "19"}, {"CLS_2_Month", "10"}, {"CLS_2_Date", "1"},
    {"CLS_2_Hour", "13"}, {"CLS_2_Minute", "14"}, {"CLS_2_Second", "20"},
    {"CLS_3_AnnualCalInterval", "1"},
};

// Default tolerance of every item (the shared default).
inline constexpr const auto& kHalvoToleranceDefaults = kOfflineToleranceDefaults;
