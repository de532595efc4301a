// The default state of a simulated Brask, and of the Tavik built on it: one
// builder over the shared blocks (conditions, auto-target threshold,
// white-calibration traceability records, the Jekra parametric and
// tolerance defaults of data types 0 and 1) and the Brask rows, one key a
// line, in the order the builder writes them.  The two maps differ in product name, variation code and the
// camera keys, which only the Brask holds.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

// What sets one map of the Brask line apart.
struct BraskOfflineModel {
    std::string_view productName;
    std::string_view variationCode;
    // Written last; empty for an instrument without a camera.
    std::span<const DefaultEntry> cameraDefaults;
};

// The camera of a simulated Brask: its identifier, the longest exposure
// time and a middle gain; no image size (a connect reads 0 by 0).
inline constexpr DefaultEntry kBraskCameraDefaults[] = {
    {"CAI_4_CameraID", "CAMERA"},
    {"CAI_9_ExposureTime", "540"},
    {"CAI_10_CameraGain", "150"},
};

// Instrument information, wavelength grid (400 to 700 nm) and capacities.
constexpr std::array<DefaultEntry, 18> BraskIdentityDefaults(std::string_view productName,
                                                             std::string_view variationCode) {
    return {{
        {"INI_0_ProductName", productName},
        {"INI_2_ProductCode", "9C6B"},
        {"INI_0_SerialNo", "99999999"},
        {"INI_0_ReceiveBufUpper", "840"},
        {"INI_0_PacketBufUpper", "1024"},
        {"INI_0_ResponseTime", "5000"},
        {"INI_3_VariationCode", variationCode},
        {"INI_8_CustomCode", "0"},
        {"INI_4_VerMajor", "1"},
        {"INI_4_VerMinor", "0"},
        {"INI_4_VerFree", "9999"},
        {"INI_9_IDMapVer", "1"},
        {"GEO_1_WavelengthLower", "400"},
        {"GEO_1_WavelengthUpper", "700"},
        {"GEO_1_WavelengthPitch", "10"},
        {"GEO_1_DataCount", "31"},
        {"STV_1_SavedCountLimit", "1000"},
        {"VAL_1_SavedCountLimit", "5000"},
    }};
}

// Area and geometry; the simulator takes the geometry right after.
inline constexpr DefaultEntry kBraskGeometryDefaults[] = {
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_3_MeasCondGeometry", "0"},
};

// The measurement mode; the simulator's mode is set right after.
inline constexpr DefaultEntry kBraskModeDefaults[] = {
    {"MCN_4_MeasCondMode", "0"},
};

// Calibration plates, stored dates, diagnosis record, annual calibration
// (years after 2000).
inline constexpr DefaultEntry kBraskStoredDefaults[] = {
    {"CDT_0_WhiteCalId", "12345678"},
    {"CDT_2_GlossCalId", "12345678"},
    {"MTR_2_Year", "23"},
    {"MTR_2_Month", "8"},
    {"MTR_2_Date", "10"},
    {"MTR_2_Hour", "10"},
    {"MTR_2_Minute", "10"},
    {"MTR_2_Second", "10"},
    {"MTR_9_Year", "23"},
    {"MTR_9_Month", "8"},
    {"MTR_9_Date", "10"},
    {"MTR_9_Hour", "13"},
    {"MTR_9_Minute", "14"},
    {"MTR_9_Second", "20"},
    {"MTR_10_Year", "23"},
    {"MTR_10_Month", "8"},
    {"MTR_10_Date", "10"},
    {"MTR_10_Hour", "15"},
    {"MTR_10_Minute", "0"},
    {"MTR_10_Second", "0"},
    {"MTR_10_Repeatability", "0"},
    {"MTR_10_Reproducibility", "0"},
    {"MTR_10_LightSource", "0"},
    {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
    {"CLS_2_Year", "23"},
    {"CLS_2_Month", "8"},
    {"CLS_2_Date", "10"},
    {"CLS_2_Hour", "13"},
    {"CLS_2_Minute", "14"},
    {"CLS_2_Second", "20"},
    {"CLS_3_AnnualCalInterval", "1"},
};

// The fourth parametric set of a data type, beside the Jekra three.
inline constexpr ParametricDefault kBraskSpecialParametric{"LMT_101_ParametricDE94_special", 3};

// The fourteen selected default items, all places empty; then the
// traceability of the latest measurement (no gloss: table -1) as the
// shared block has it after its selection row.
inline constexpr DefaultEntry kBraskSelectionDefaults[] = {
    {"LMT_106_IndexNo", "0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
};
inline constexpr auto kBraskTraceabilityDefaults = OfflineTraceabilityDefaults("-1");
static_assert(kBraskTraceabilityDefaults[0].key == "LMT_106_IndexNo");

// The calibration-count date of kind 0, record 0 (the two numbers, then
// "-", as the calibration-count handlers form the key).
inline constexpr DefaultEntry kBraskCalCountDateDefaults[] = {
    {"MTR_12_Year00-", "00"},
    {"MTR_12_Month00-", "10"},
    {"MTR_12_Date00-", "10"},
    {"MTR_12_Hour00-", "10"},
    {"MTR_12_Minute00-", "10"},
    {"MTR_12_Second00-", "10"},
};

// The simulator reset (no gloss, user calibration, geometry-bound data,
// single angle), the blocks above and the model's camera keys: identity and
// capacities, conditions (the simulator takes geometry 0 and mode 1 on the
// way), calibration plates and stored dates of 2023, per data type the
// parametric factors and the 64 tolerance items, the selected items (none)
// and the traceability of the latest measurement, the white-calibration
// traceability records 0 and 1 and the calibration-count date of kind 0,
// record 0 ("MTR_12_Year00-").
void BuildBraskOfflineDefaults(TestMeasurement& sim, OfflineMap& map, const BraskOfflineModel& model);

// The default state of a simulated Brask, with its camera keys.
void BuildOfflineMap_BraskDevice(TestMeasurement& sim, OfflineMap& map);
