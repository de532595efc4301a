// Bounds the Dorvo command sets share: samples 1 to 1700 relating to targets
// 1 to 1000, two measurement modes (codes 0 and 1), the UV settings 0..2,
// input attributes 0..2, spectra of 31 values (400 to 700 nm in steps of
// 10 nm), the custom index codes -17..21, the display illuminants 0..12 and
// 0..13, the colour spaces 0..4 and the colour-difference equations 0..3.
#pragma once

#include <cstdint>

#include "Sensor/Layouts/RecordFieldLayout.h"

inline constexpr std::int32_t kDorvoTargetCount = 1000;
inline constexpr std::int32_t kDorvoSampleCount = 1700;
inline constexpr std::int32_t kDorvoMeasModeMax = 1;
inline constexpr std::int32_t kDorvoUvSettingMax = 2;
inline constexpr std::int32_t kDorvoInputAttrMax = 2;
inline constexpr std::uint32_t kDorvoSpectrumPoints = 31;
inline constexpr std::int32_t kDorvoCustomMin = -17;
inline constexpr std::int32_t kDorvoCustomMax = 21;
inline constexpr std::int32_t kDorvoIlluminant1Max = 12;
inline constexpr std::int32_t kDorvoIlluminant2Max = 13;
inline constexpr std::int32_t kDorvoColorSpaceMax = 4;
inline constexpr std::int32_t kDorvoEquationMax = 3;

// The sample header of every Dorvo protocol: samples 1..1700, linked to
// targets 1..1000.
#define DORVO_SAMPLE_HEADER_FIELDS(DIR)                                                          \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, kDorvoSampleCount, 1, kDorvoTargetCount, kDorvoMeasModeMax, \
                                      kDorvoUvSettingMax)

// The two spectra of a sample, 31 values each.
#define DORVO_SAMPLE_SPECTRUM_FIELDS(DIR) \
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(DIR, kDorvoSampleCount, kDorvoSpectrumPoints)

// The target header of protocol 2: targets 1..1000, input attributes 0..2.
#define DORVO_TARGET_HEADER_FIELDS(DIR) \
    VELTO_TARGET_HEADER_FIELDS_INPUT(DIR, kDorvoTargetCount, kDorvoMeasModeMax, kDorvoUvSettingMax, kDorvoInputAttrMax)
