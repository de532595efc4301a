// Bounds the Jekra target and sample commands share: targets 1 to 1000 in
// protocols 1 and 2 and 1 to 1100 from protocol 3 on, samples 1 to 5100,
// two measurement modes (codes 0 and 1), the UV settings 0..1 of protocol 1
// and 0..2 from protocol 2 on (the Dorvo devices use code 2), and the
// traceability of a stored record: the instruments keep no gloss,
// UV-adjustment or diagnosis tables, so those three fields carry -1, 0 and
// 0 only.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

inline constexpr std::int32_t kJekra1TargetCount = 1000;
inline constexpr std::int32_t kJekra3TargetCount = 1100;
inline constexpr std::int32_t kJekraSampleCount = 5100;
inline constexpr std::int32_t kJekraMeasModeMax = 1;
inline constexpr std::int32_t kJekra1UvSettingMax = 1;
inline constexpr std::int32_t kJekra2UvSettingMax = 2;
// Spectra: 31 values, 400 to 700 nm in steps of 10 nm.
inline constexpr std::uint32_t kJekraSpectrumPoints = 31;

#define JEKRA_RECORD_TRACEABILITY_FIELDS(DIR) \
    VELTO_RECORD_TRACEABILITY_FIELDS_RANGES(DIR, Sim(-1, -1), Sim(0, 0), Sim(0, 0))
