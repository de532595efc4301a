// The part of each input array that the connected model reads.  The
// interface's input arrays (pointers to const double or const float) hold 39
// values; a model of 31 wavelengths sends the first 31 of them to the
// instrument (VeltoDevice::InputArrayValues).  An array that only goes to
// the instrument (the calibration data) is read there in those 31 alone: the
// frame hands the finite-input check, the offered gate and the operation of
// such a model a copy of the values it reads followed by zeros in place of
// the array, so a value after them (left uninitialised, out of range, not
// finite) is never checked nor sent.  An array that a host-side cache keeps
// (the target's and sample's spectra and colour values, FRAME_KEEPS_INPUT_ARRAYS
// in ApiFrame.h) goes as the caller gave it on every model: the cache holds
// all 39 values and its getter returns them, the finite-input check reads
// all 39, and the operation tests (against the command's range) and sends
// those the model's command carries.  A model that reads all 39, and a null
// array, get the caller's pointer as it is.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

#include "Core/Api/FiniteArguments.h"

namespace velto::api {

// Room for the copies of N input arrays of one call.
template <std::size_t N>
class InputArrayCopies {
public:
    explicit InputArrayCopies(std::size_t read) : read_(read) {}

    // The argument as the model takes it: an input array its copy, any other
    // argument itself.
    template <class A>
    A Of(A a) {
        if constexpr (kIsInputArray<A>) {
            if (a != nullptr) return CopyOf(a, std::remove_const_t<std::remove_pointer_t<A>>{});
        }
        return a;
    }

private:
    template <class T>
    const T* CopyOf(const T* values, T) {
        T* copy = Room<T>()[next_++].data();
        std::copy_n(values, read_, copy);
        std::fill(copy + read_, copy + kInputArrayValues, T{0});
        return copy;
    }
    template <class T>
    std::array<std::array<T, kInputArrayValues>, N>& Room() {
        if constexpr (std::is_same_v<T, float>)
            return floats_;
        else
            return doubles_;
    }

    std::size_t read_;
    std::size_t next_ = 0;
    std::array<std::array<double, kInputArrayValues>, N> doubles_;
    std::array<std::array<float, kInputArrayValues>, N> floats_;
};

// Calls f with the arguments as a model that reads `read` values of each
// input array takes them.
template <class F, class... A>
void CallWithModelInputs(std::size_t read, F&& f, const A&... arguments) {
    constexpr std::size_t kArrays = (std::size_t{0} + ... + (kIsInputArray<A> ? 1 : 0));
    if constexpr (kArrays == 0) {
        static_cast<void>(read);
        f(arguments...);
    } else {
        if (read >= kInputArrayValues) {
            f(arguments...);
            return;
        }
        InputArrayCopies<kArrays> copies(read);
        f(copies.Of(arguments)...);
    }
}

}  // namespace velto::api
