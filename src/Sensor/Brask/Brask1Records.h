// Bounds the Brask protocol-1 commands share: targets 1 to 1100, samples 1
// to 5000 (a sample relates to target 0..1100, 0: none), two measurement
// modes (codes 0 and 1), spectra of 31 values (400 to 700 nm in steps of 10
// nm) whose values run -10..250 in the measurement, target and sample
// commands, the colour-index codes -44..32 and the display illuminant codes
// 0..24 (first condition) and 0..25 (second condition).  The traceability
// of a measurement or a stored record names the calibration (0..1), its
// table (0..1) and the wavelength-diagnosis record (0..1000, sent as a
// signed 16-bit number); the instrument keeps no gloss or UV-adjustment
// tables, so those two fields carry -1 and 0 only.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

inline constexpr std::int32_t kBraskTargetCount = 1100;
inline constexpr std::int32_t kBraskSampleCount = 5000;
inline constexpr std::int32_t kBraskMeasModeMax = 1;
inline constexpr std::uint32_t kBraskSpectrumPoints = 31;
inline constexpr SimRange kBraskSpectrumRange = Sim(-10, 250);
inline constexpr std::int32_t kBraskCustomMin = -44;
inline constexpr std::int32_t kBraskCustomMax = 32;
inline constexpr std::int32_t kBraskDispIll1Max = 24;
inline constexpr std::int32_t kBraskDispIll2Max = 25;
inline constexpr std::int32_t kBraskDiagTableMax = 1000;

#define BRASK1_MEAS_TRACEABILITY_FIELDS(DIR) \
    VELTO_MEAS_TRACEABILITY_FIELDS_TYPED(DIR, Sim(-1, -1), Sim(0, 0), std::int16_t, Sim(0, kBraskDiagTableMax))
#define BRASK1_RECORD_TRACEABILITY_FIELDS(DIR) \
    VELTO_RECORD_TRACEABILITY_FIELDS_TYPED(DIR, Sim(-1, -1), Sim(0, 0), std::int16_t, Sim(0, kBraskDiagTableMax))
