// The floating-point input of the exported instrument functions, checked
// once for all of them before the operation runs (VELTO_CALL): a scalar,
// every value of an input array (the interface's arrays hold 39 values) and
// every floating-point field of an input record must be finite, or the call
// is refused with -9992 (25 at the interface) before anything is sent or
// stored, on every model.  On a model that reads fewer of an array's values
// the check sees the frame's copy of those it reads (ModelInputArrays.h).
// Null pointers are left to the operation, which refuses them with its own
// code; output records (pointers to non-const) are not read.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Errors/VeltoException.h"
#include "VeltoSDK.h"

namespace velto::api {

inline constexpr std::size_t kInputArrayValues = 39;

// An input array: a pointer to const double or const float values.
template <class A>
inline constexpr bool kIsInputArray =
    std::is_pointer_v<A> && std::is_const_v<std::remove_pointer_t<A>> &&
    std::is_floating_point_v<std::remove_const_t<std::remove_pointer_t<A>>>;

// (Each value copied out: the arrays of packed records are not aligned.)
template <class T>
bool AllFinite(const T* values, std::size_t count) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(values);
    for (std::size_t i = 0; i < count; ++i) {
        T v;
        std::memcpy(&v, bytes + i * sizeof(T), sizeof(T));
        if (!std::isfinite(v)) return false;
    }
    return true;
}
template <class T, std::size_t N>
bool AllFinite(const T (&values)[N]) {
    return AllFinite(values, N);
}

// The floating-point fields of each input record that holds some.
inline bool Finite(const VeltoParametric& r) { return AllFinite(r.factor); }
inline bool Finite(const VeltoSmcCond& r) { return std::isfinite(r.threshold); }
inline bool Finite(const VeltoUvAdjustIndex& r) { return std::isfinite(r.value) && std::isfinite(r.tolerance); }
// Only the first `count` entries belong to the set; those after it are not read.
inline bool Finite(const VeltoUvAdjustGanz& r) {
    const std::size_t used = r.count < 0 ? 0 : r.count > 5 ? 5 : static_cast<std::size_t>(r.count);
    return AllFinite(r.whiteness, used) && AllFinite(r.tint, used);
}
inline bool Finite(const VeltoUvAdjustCoef& r) { return AllFinite(r.coef) && AllFinite(r.corr) && AllFinite(r.ganz); }
inline bool Finite(const VeltoUserIlluminant& r) { return AllFinite(r.data); }
inline bool Finite(const VeltoUvAdjustTraceability& r) { return AllFinite(r.sci) && AllFinite(r.sce); }
inline bool Finite(const VeltoWaveDiagnosis& r) {
    return std::isfinite(r.shift) && std::isfinite(r.temperature) && std::isfinite(r.shift_ref);
}
inline bool Finite(const VeltoCalCountProp& r) { return std::isfinite(r.temperature) && std::isfinite(r.humidity); }

template <class R>
concept RecordWithReals = requires(const R& r) {
    { Finite(r) } -> std::same_as<bool>;
};

template <class A>
bool FiniteArgument(const A& a) {
    if constexpr (std::is_floating_point_v<A>) {
        return std::isfinite(a);
    } else if constexpr (std::is_pointer_v<A>) {
        using Pointee = std::remove_pointer_t<A>;
        if constexpr (!std::is_const_v<Pointee>) {
            return true;  // written, not read
        } else if constexpr (kIsInputArray<A>) {
            return a == nullptr || AllFinite(a, kInputArrayValues);
        } else if constexpr (RecordWithReals<std::remove_const_t<Pointee>>) {
            return a == nullptr || Finite(*a);
        } else {
            return true;
        }
    } else {
        return true;
    }
}

// -9992 when one of the arguments holds a value that is not finite.
template <class... A>
void RefuseNotFinite(const A&... args) {
    if (!(FiniteArgument(args) && ...)) throw VeltoSensorCommandArgumentException();
}

}  // namespace velto::api
