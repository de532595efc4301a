// Cached headers under which the target and sample data functions take
// spectra (data type 1; Wexo's type 12, light type 2 at the first angle),
// and the lists of models the tables of input values name: for the tests
// that call those functions with values the models take.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "VeltoSDK.h"

namespace velto::test {

inline constexpr VeltoTraceabilityProp kPropOf2024 = {{2024, 1, 2, 3, 4, 5}, {1}};
inline constexpr VeltoDateTime kDateOf2024 = {2024, 1, 2, 3, 4, 5};

inline int SpectralTargetHeader(std::int32_t no) {
    VeltoTargetProperty header{};
    std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), header.date);
    header.meas_mode = 1;
    header.meas_ldirection = 4;
    header.meas_angle = 1;
    return VeltoSDK_SetTargetProperty(no, &header);
}
inline int SpectralSampleHeader(std::int32_t no) {
    VeltoSampleProperty header{};
    std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), header.date);
    header.meas_mode = 1;
    header.relation_target = 1;
    return VeltoSDK_SetSampleProperty(no, &header);
}
// Wexo's sample header: every light type at the first angle.
inline int SpectralWexoSampleHeader(std::int32_t no) {
    VeltoSampleProperty header{};
    std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), header.date);
    header.meas_ldirection = 7;
    header.meas_angle = 1;
    header.relation_target = 1;
    return VeltoSDK_SetSampleProperty(no, &header);
}

inline constexpr const char* kAllPorts =
    "Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Sultor Quibra Pavor Brask Tavik Ulvex Vardix";
inline constexpr const char* kNotWexo =
    "Halvo Nerro Lodrix Jekra Dorvo Rilko Sultor Quibra Pavor Brask Tavik Ulvex Vardix";
inline constexpr const char* kNotVardix =
    "Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Sultor Quibra Pavor Brask Tavik Ulvex";
inline constexpr const char* kNotWexo1 =
    "Halvo Nerro Lodrix Jekra Wexo_2+ Dorvo Rilko Sultor Quibra Pavor Brask Tavik Ulvex Vardix";
inline constexpr const char* kNotPavor =
    "Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Sultor Quibra Brask Tavik Ulvex Vardix";
// The models of 31 wavelengths: they read the first 31 values of an input
// array alone, the others all 39.
inline constexpr const char* kModelsOf31 = "Jekra Dorvo Brask Tavik Wexo";

}  // namespace velto::test
