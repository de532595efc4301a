// The simulator of an offline device: one TestMeasurement beside each
// device's OfflineMap, and the map routines around it.  Together they answer
// the simulated instrument's measurement, calibration and measurement-
// condition commands: per-area calibration state, date stamps, environment
// values, canned measurement data and random variation.
//
// A device's simulator and map are used by one thread at a time (whichever
// runs that device's operation); the shared tables are immutable and the
// shared random engine is guarded, so several devices may run on several
// threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Offline/OfflineMap.h"

// Date record of the calibration-date reads, in this order.
struct OfflineDate {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

// Calibration status codes.
enum OfflineCalibrationStatus : std::int32_t {
    OFFLINE_CAL_WHITE_MISSING = 1,
    OFFLINE_CAL_GLOSS_MISSING = 2,
    OFFLINE_CAL_DONE = 3,
    OFFLINE_CAL_USER_MISSING = 5,
};

// Result of a calibration-date read when that calibration is not done.
inline constexpr std::int32_t kOfflineCalibrationNotDone = 130;

// Instrument warning bits queued by the environment judgement.
inline constexpr std::uint32_t kOfflineWarnTemperature = 0x4;
inline constexpr std::uint32_t kOfflineWarnHumidity = 0x2;

class TestMeasurement {
public:
    virtual ~TestMeasurement() = default;

    bool HasGloss = false;
    bool HasUserCalibration = false;
    bool HasSpecularComponent = false;
    bool HasMultiAngle = false;
    bool MeasurementReady = false;
    std::int32_t MeasurementMode = -1;  // 0 colour and gloss, 1 colour, 2 gloss, 3 colour (fourth mode)
    std::int32_t Geometry = -1;         // 0, 1, or 2 for both
    std::uint32_t AngleMask = 0xFFFFFFFFu;
    std::uint32_t OutputMode = 0;
    bool RandomVariation = false;
    std::int32_t MeasurementCounter = 0;   // 0 to 49
    std::int32_t FluorescenceVariant = 0;  // 0, 1 or 2
    std::uint32_t RaiseWarningBits = 0;
    std::uint32_t ClearWarningBits = 0;

    // ------------------------------------------------------------ state
    void Initialize(OfflineMap& map, bool hasGloss, bool hasUserCalibration, bool hasSpecularComponent,
                    bool hasMultiAngle);
    void ResetSetting(OfflineMap& map);
    void SetMeasurementMode(OfflineMap& map, std::uint16_t setting);
    void ApplyMeasurementMode(OfflineMap& map, std::int32_t internalMode);

    // ---------------------------------------------- measurement conditions
    // Throws VeltoException -9964 for geometry 2 under UV setting "3" on a
    // Nerro or Lodrix of protocol version 3 or later.
    void SetMeasCondGeometry(OfflineMap& map, std::uint16_t geometry);
    void ResetMeasCond(OfflineMap& map, std::uint16_t mode, std::uint16_t uv);

    // --------------------------------------------------------- calibration
    int PerformZeroCalibration(OfflineMap& map);
    int PerformWhiteCalibration(OfflineMap& map);
    int PerformUserCalibration(OfflineMap& map);  // may throw -9965
    int PerformGlossCalibration(OfflineMap& map);
    std::int32_t GetCalibrationStatus(OfflineMap& map) const;

    // ---------------------------------------------------- measurement data
    // Replaces out with the canned text of the data type (0 gloss, 1-17
    // spectra); middlePart keeps the fifth to the fifth-from-last value.
    // Throws VeltoException -9991 (out unchanged) while no result is ready.
    int MakeMeasurementData(int dataType, std::string& out, bool middlePart) const;
    float StringToVariedFloat(std::string_view text) const;
    std::vector<float> StringToVariedFloatArray(std::string_view text) const;
    std::vector<double> StringToVariedDoubleArray(std::string_view text) const;

    // ------------------------------------------ after-measurement bookkeeping
    // The simulator's share of an offline measurement start: fluorescence
    // variant to 0, counter stepped (49 wraps to 0), then the bookkeeping.
    void StartMeasurement(OfflineMap& map);
    void UpdateTraceabilityCal(OfflineMap& map) const;
    void UpdateTraceabilityDiagTable(OfflineMap& map) const;
    void UpdateMeasurementEnv(OfflineMap& map) const;
    void JudgeEnvironment(OfflineMap& map);
    int PerformUvAdjust(OfflineMap& map);

    // The queued warning bits; both sets are emptied.
    void TakeWarningBits(std::uint32_t& raise, std::uint32_t& clear) noexcept;

private:
    std::string_view SpectrumFor(int dataType, bool& zeroLeading) const;
    std::int32_t CounterRow() const noexcept;
};

// ------------------------------------------------------------ map routines
std::int32_t GetOfflineModelCode(OfflineMap& map);
std::uint16_t GetOfflineMeasCondArea(const OfflineMap& map);
// Date stamp: keys prefix + word + infix + suffix, local time.
void WriteOfflineDate(OfflineMap& map, std::string_view prefix, std::string_view infix, std::string_view suffix);
// Date stamp of the current area: keys prefix + word + area + "_"; UTC for
// model codes 7, 8, 9, 12 and 13, local time otherwise.
void WriteOfflineAreaDate(OfflineMap& map, std::string_view prefix);
// The start-up zero-calibration stamp of the current area written again,
// in the clock of the model the map now names.  TestMeasurement::Initialize
// stamps it before the product name is in the map, so in local time; the
// models whose area stamps are UTC read it back as UTC.  A builder of such
// a model calls this once its product name is written.
void RestampOfflineStartupDate(OfflineMap& map);
std::string IntArrayToString2(const std::vector<std::int32_t>& values);
// Throws VeltoException -9964 for a non-zero value under measurement type 1.
void SetOfflineMeasCondSampleTemperature(OfflineMap& map, std::int16_t value);

void ReadOfflineCalStatus(const OfflineMap& map, bool& white, bool& user, bool& gloss);
// 0 with the record filled, or 130 when that calibration is not done.  A
// date key whose text holds no number gives -9992 and leaves the record
// unchanged.
std::int32_t GetOfflineZeroCalibrationDate(OfflineMap& map, OfflineDate& date);
std::int32_t GetOfflineWhiteCalibrationDate(OfflineMap& map, OfflineDate& date);
std::int32_t GetOfflineUserCalibrationDate(OfflineMap& map, OfflineDate& date);
std::int32_t GetOfflineGlossCalibrationDate(OfflineMap& map, OfflineDate& date);
void ResetOfflineWhiteCalStatus(OfflineMap& map);
void ResetOfflineUserCalStatus(OfflineMap& map);
void ResetOfflineGlossCalStatus(OfflineMap& map);
// Throws VeltoException -9965 when "UDT_2_UserCalId" exists and holds only zero bytes.
void CheckOfflineUserCalId(const OfflineMap& map);

// The simulated lamp counts: every element the number stored under
// "MeasCountVal" times the factor (unreadable text is 0), or, when that key
// is empty, 10000 minus a random 0..5000 times the factor.  A negative
// stored number throws VeltoSensorCommandArgumentException (-9992) and
// leaves the list unchanged: every lamp check over these counts (colour,
// gloss, multi-angle jig, reference counts) fails with it.
// FillOfflineLampIntensity fills only the first half for Wexo.
int FillOfflineMeasCountVal(OfflineMap& map, double factor, std::vector<std::int32_t>& counts);
int FillOfflineLampIntensity(OfflineMap& map, std::vector<std::int32_t>& counts);

void IncrementOfflineFlashTimes(OfflineMap& map);
void UpdateOfflineTraceabilityUvcalTable(OfflineMap& map);

std::int32_t GetOfflineUvCalTableIndex(const OfflineMap& map, std::int32_t area, std::int32_t uvSetting);
void WriteOfflineUvCalTableCond(OfflineMap& map, std::int32_t number);
void CopyOfflineFluCoefDate(OfflineMap& map, std::int32_t number, std::int32_t area, std::int32_t condition);
void SelectOfflineUvCalTable(OfflineMap& map, std::int32_t area, std::int32_t condition, std::int32_t mode);
// Records the selected tolerance items under "STV_106_IndexNo" + target
// text, or "LMT_106_IndexNo" when the target text is empty.
void Offline_LMTS_106_STVS_106(OfflineMap& map, const std::vector<std::int16_t>& items, std::string_view targetText);
