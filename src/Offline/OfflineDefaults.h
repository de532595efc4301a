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

#include "Offline/OfflineDefaultEntry.h"
#include "Offline/OfflineMap.h"

// Assigns each entry's value to its key, in order.
void WriteOfflineDefaults(OfflineMap& map, std::span<const DefaultEntry> entries);

// The defaults a product built on another family's model changes, as its
// product comment declares them (kOfflineBuiltOnProducts,
// OfflineBuiltOnProducts.h): none for any other product. Its connect writes
// them over the base's default map (WriteOfflineOwnDefaults), and a reset
// the simulator shares restores them in place of the base's values
// (RestoreOfflineDefault), so that one declaration serves both and the
// tests that hold the family to its base.
std::span<const DefaultEntry> OfflineOwnDefaults(std::string_view product);
// Writes the changed defaults of the map's product (INI_0_ProductName).
void WriteOfflineOwnDefaults(OfflineMap& map);
// Writes a reset's value of key: the map's product's own default where it
// changes that key, the base's value otherwise.
void RestoreOfflineDefault(OfflineMap& map, std::string_view key, std::string_view baseValue);
struct OfflineBuiltOnProduct;
// For a test: the built-on products the three read in place of the
// generated table (an empty span: the generated table again).
void UseOfflineBuiltOnProducts(std::span<const OfflineBuiltOnProduct> products) noexcept;

// The wavelength grid a simulated instrument measures on (10 nm apart).
struct OfflineWavelengthGrid {
    std::string_view lower;
    std::string_view upper;
    std::string_view dataCount;
};
inline constexpr OfflineWavelengthGrid kOfflineGrid360To740{"360", "740", "39"};
inline constexpr OfflineWavelengthGrid kOfflineGrid400To700{"400", "700", "31"};

// What a simulated instrument says it is: the values of the identity block
// that differ between families and protocol versions.
struct OfflineIdentity {
    std::string_view productName;
    std::string_view productCode;
    std::string_view variationCode;
    std::string_view verMinor;
    std::string_view idMapVer;
    OfflineWavelengthGrid grid;
};

// The block every family's map begins with: the instrument information (the
// serial number, buffer sizes, response time, custom code, major and free
// version alike for all) and the wavelength range.
constexpr std::array<DefaultEntry, 16> OfflineIdentityDefaults(const OfflineIdentity& id) {
    return {{
        {"INI_0_ProductName", id.productName},
        {"INI_2_ProductCode", id.productCode},
        {"INI_0_SerialNo", "99999999"},
        {"INI_0_ReceiveBufUpper", "840"},
        {"INI_0_PacketBufUpper", "1024"},
        {"INI_0_ResponseTime", "1000"},
        {"INI_3_VariationCode", id.variationCode},
        {"INI_8_CustomCode", "0"},
        {"INI_4_VerMajor", "1"},
        {"INI_4_VerMinor", id.verMinor},
        {"INI_4_VerFree", "9999"},
        {"INI_9_IDMapVer", id.idMapVer},
        {"GEO_1_WavelengthLower", id.grid.lower},
        {"GEO_1_WavelengthUpper", id.grid.upper},
        {"GEO_1_WavelengthPitch", "10"},
        {"GEO_1_DataCount", id.grid.dataCount},
    }};
}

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

// ------------------------------ selection and traceability (from version 3)
// The auto-target threshold, written with the conditions.
inline constexpr DefaultEntry kOfflineAutoTargetDefaults[] = {
    {"OCN_15_AutoTargetThreshold", "0.01"},
};

// The fourteen selected default items (-1: an empty place) and the
// traceability of the latest measurement; an instrument without gloss
// reports gloss-calibration table -1.
constexpr std::array<DefaultEntry, 6> OfflineTraceabilityDefaults(std::string_view glossCalTable) {
    return {{
        {"LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
        {"MSC_15_TraceabilityCal", "0"},
        {"MSC_15_TraceabilityCalTable", "0"},
        {"MSC_15_TraceabilityGcalTable", glossCalTable},
        {"MSC_15_TraceabilityUvcalTable", "0"},
        {"MSC_15_TraceabilityDiagTable", "0"},
    }};
}

// One calibration-traceability record of the white and of the gloss
// calibration (the year counted from 2000, the month spelled as the
// traceability handlers read it, the uuid ending in the record's mark).
inline constexpr DefaultEntry kOfflineWhiteCalTraceDefaults[] = {
    {"CDT_13_Year", "00"},
    {"CDT_13_Montth", "10"},
    {"CDT_13_Date", "10"},
    {"CDT_13_Hour", "10"},
    {"CDT_13_Minute", "10"},
    {"CDT_13_Second", "10"},
    {"CDT_13_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
};
inline constexpr DefaultEntry kOfflineGlossCalTraceDefaults[] = {
    {"CDT_23_Year", "00"},
    {"CDT_23_Montth", "10"},
    {"CDT_23_Date", "10"},
    {"CDT_23_Hour", "10"},
    {"CDT_23_Minute", "10"},
    {"CDT_23_Second", "10"},
    {"CDT_23_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2"},
};

// Writes each entry under its key followed by the record number, for the
// records 0 and 1 (which hold the same values): "CDT_13_Year0", "CDT_13_Year1".
void WriteOfflineTraceRecords(OfflineMap& map, std::span<const DefaultEntry> entries);
