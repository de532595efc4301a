// Constant data of the simulated instruments, shared by every device: model
// codes, measurement-mode table, UV tables, the key texts the simulator builds
// its keys from, the environment tables and the reference spectra.  All of it
// is complete after static initialisation and never changes afterwards
// (the UV-calibration index table only switches from empty to filled).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Offline/OfflineBuiltOnProducts.h"

inline constexpr std::size_t kOfflineCurveValues = 39;

// ---------------------------------------------------------------- model codes
struct OfflineModelCodeRow {
    std::string_view productName;
    std::int32_t code;
};
// The thirteen families' own codes, then one row for each product built on
// another family's classes (kOfflineBuiltOnProducts) with its base's code, so
// that such a product behaves as its base wherever the simulator decides by
// the model.
inline constexpr std::size_t kOfflineModelCodes = 13 + kOfflineBuiltOnProducts.size();
extern const std::array<OfflineModelCodeRow, kOfflineModelCodes> OfflineModelCodeTable;
// Exact, case-sensitive match of the whole name; 0 when absent.
std::int32_t OfflineModelCodeOf(std::string_view productName) noexcept;

// ------------------------------------------------------ measurement-mode table
struct OfflineMeasModeRow {
    std::int32_t modelCode;
    std::uint16_t setting;       // "MCN_4_MeasCondMode"
    std::int32_t internalMode;   // TestMeasurement::MeasurementMode
};
extern const std::array<OfflineMeasModeRow, 24> OfflineMeasurementModeTable;
// Internal mode of (model code, setting); 0 for a pair the table lacks.
std::int32_t OfflineInternalModeOf(std::int32_t modelCode, std::uint16_t setting) noexcept;

// ------------------------------------------------------------------ UV tables
// UV setting ("MCN_19_MeasCondUV", 3 to 10) to fluorescence measurement
// condition (the UV group), -1 outside 3 to 10.
extern const std::array<std::int8_t, 8> OfflineFluMeasCondTable;
std::int32_t OfflineFluMeasCondOf(std::int32_t uvSetting) noexcept;

// (area 0-3, fluorescence condition 0-3, coefficient mode 0-5) -> table
// number 1 + 24 x area + 6 x condition + mode.  Empty until the first
// simulator initialisation fills it; the content is fixed, so filling is a
// single atomic switch and safe from several threads.
class OfflineUvCalIndexTableType {
public:
    static constexpr std::int32_t kAreas = 4, kConditions = 4, kModes = 6;
    void Fill() noexcept { filled_.store(true, std::memory_order_release); }
    bool Filled() const noexcept { return filled_.load(std::memory_order_acquire); }
    std::size_t Size() const noexcept { return Filled() ? kAreas * kConditions * kModes : 0; }
    // Table number, 0 when the triple is not in the table.
    std::int32_t Find(std::int32_t area, std::int32_t condition, std::int32_t mode) const noexcept;
    // First triple in key order (area, condition, mode) holding number; false when none does.
    bool FindTriple(std::int32_t number, std::int32_t& area, std::int32_t& condition, std::int32_t& mode) const noexcept;

private:
    std::atomic<bool> filled_{false};
};
extern OfflineUvCalIndexTableType OfflineUvCalIndexTable;

// ------------------------------------------------------------------ key texts
inline constexpr std::string_view kKeyProductName = "INI_0_ProductName";
inline constexpr std::string_view kKeyZeroCalStatus = "STS_6_MesCalStatus";
inline constexpr std::string_view kKeyWhiteCalStatus = "STS_7_MesCalStatus";
inline constexpr std::string_view kKeyUserCalStatus = "STS_8_MesCalStatus";
inline constexpr std::string_view kKeyGlossCalStatus = "STS_9_MesCalStatus";
inline constexpr std::string_view kKeyZeroCalDate = "STS_6_";
inline constexpr std::string_view kKeyWhiteCalDate = "STS_7_";
inline constexpr std::string_view kKeyUserCalDate = "STS_8_";
inline constexpr std::string_view kKeyGlossCalDate = "STS_9_";
inline constexpr std::string_view kKeyUserCalEnable = "CLS_6_UserCalEnable";
inline constexpr std::string_view kKeyMeasCondUV = "MCN_19_MeasCondUV";

// The six field words of a date stamp, in writing order.
inline constexpr std::array<std::string_view, 6> kOfflineDateWords = {"Year", "Month", "Date", "Hour", "Minute", "Second"};

// -------------------------------------------------------- environment tables
// Indexed by TestMeasurement::MeasurementCounter (0 to 49).
extern const std::array<float, 50> OfflineEnvTemperatureTable;
extern const std::array<float, 50> OfflineEnvHumidityTable;

// ----------------------------------------------------------- reference curves
extern const std::array<std::string_view, 50> OfflineSampleCurves;  // output mode 0, by counter + data type
extern const std::string_view OfflinePlainCurve;                    // data type 1, output mode 1, single geometry
extern const std::array<std::string_view, 17> OfflineFixedCurves;  // output mode 1, by data type (empty: none)
extern const std::array<std::string_view, 18> OfflineAngleCurves;  // output mode 1, multi-angle
extern const std::array<std::string_view, 7> OfflineUvIncludedCurves;  // by fluorescence variant 1 to 6
extern const std::array<std::string_view, 7> OfflineUvCutCurves;       // by fluorescence variant 1 to 6
extern const std::string_view OfflineZeroCurve;
extern const std::string_view OfflineFixedGloss;

// The same tables under the names the simulator's data-selection and
// measurement-condition code uses for them.
inline const auto& OfflineMeasModeTable = OfflineMeasurementModeTable;
inline const auto& OfflineUvGroupTable = OfflineFluMeasCondTable;
inline const auto& OfflineSpectrumTable = OfflineSampleCurves;
inline const auto& OfflinePlainSpectrum = OfflinePlainCurve;
inline const auto& OfflineFixedSpectra = OfflineFixedCurves;
inline const auto& OfflineAngleSpectra = OfflineAngleCurves;
inline const auto& OfflineUvAdjustSpectra = OfflineUvIncludedCurves;
inline const auto& OfflineUvAdjustCutSpectra = OfflineUvCutCurves;
inline const auto& OfflineZeroSpectrum = OfflineZeroCurve;
