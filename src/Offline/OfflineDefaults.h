// Default-map rows shared by every family's builder: one key a line, each
// block written in the order it lists; the default parametric factors (each
// 1), the default of a tolerance item's four fields, and the condition and
// stored-value blocks every family writes alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Offline/OfflineMap.h"

struct DefaultEntry {
    std::string_view key;
    std::string_view value;
};

// Assigns each entry's value to its key, in order.
void WriteOfflineDefaults(OfflineMap& map, std::span<const DefaultEntry> entries);

// Default parametric factors: a key and its number of factors, each 1
// ("1@1").
struct ParametricDefault {
    std::string_view key;
    std::size_t count;
};
void WriteParametricDefaults(OfflineMap& map, std::span<const ParametricDefault> entries);
// The same text for one key followed by a record number ("LMT_1_Parametric5").
void WriteParametricDefault(OfflineMap& map, const ParametricDefault& entry, long long record);

// Default tolerance of every item: upper off with value 1, lower off with
// value 0, in this order.
struct ToleranceDefault {
    std::string_view field;
    std::int32_t value;
};
inline constexpr std::array<ToleranceDefault, 4> kOfflineToleranceDefaults = {{
    {"UpperEnable", 0},
    {"UpperValue", 1},
    {"LowerEnable", 0},
    {"LowerValue", 0},
}};
// The default tolerance of one item: "LMT_102_" + field + item + suffix for
// the four fields above ("LMT_102_UpperValueGreyScale_21").
void WriteToleranceItemDefaults(OfflineMap& map, std::string_view item, std::string_view suffix);

// Measurement and display conditions (last key "OCN_2_DispCondType").
inline constexpr DefaultEntry kOfflineConditionDefaults[] = {
    {"MCN_5_MeasCondAutoAve", "1"},
    {"MCN_6_MeasCondManuAve", "1"},
    {"MCN_21_SMCThreshold", "0.01"},
    {"MCN_22_MeasCondSMCAve", "3"},
    {"OCN_1_DispCondTargetNo", "1"},
    {"OCN_2_DispCondType", "1"},
};

// Calibration plates, stored dates, diagnosis record, annual calibration.
inline constexpr DefaultEntry kOfflineStoredDefaults[] = {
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
