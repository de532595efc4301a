// Every exported function that addresses an instrument by its number
// (instrument_functions.inc), callable by name with the number alone: every
// other argument zero, every pointer one to zeroed room (Records()); or with
// some of the arguments set apart (a null pointer, a value) and the rest so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "VeltoSDK.h"

namespace velto::test {

// Zeroed room for whatever record a function takes (the largest is a camera
// image of 640 x 480 pixels).
alignas(16) inline unsigned char g_instrumentFunctionRecords[4 << 20];
inline unsigned char* Records() { return g_instrumentFunctionRecords; }

template <class T>
T ZeroArgument() {
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_const_t<std::remove_pointer_t<T>>;
        return reinterpret_cast<Pointee*>(g_instrumentFunctionRecords);
    } else {
        return T{};
    }
}

template <class... P>
int CallWithZeroArguments(int (*fn)(int32_t, P...), int32_t number) {
    return fn(number, ZeroArgument<P>()...);
}

// The same with the pointers into `room` (of the size of Records()), for a
// thread that calls beside others.
template <class T>
T ZeroArgumentIn([[maybe_unused]] unsigned char* room) {
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_const_t<std::remove_pointer_t<T>>;
        return reinterpret_cast<Pointee*>(room);
    } else {
        return T{};
    }
}
template <class... P>
int CallWithZeroArgumentsIn(int (*fn)(int32_t, P...), int32_t number, [[maybe_unused]] unsigned char* room) {
    return fn(number, ZeroArgumentIn<P>(room)...);
}

// One argument set apart from the zero ones: the parameter at `position`
// (0 is the first after the instrument number) is a null pointer, or one
// `room` bytes into the room when room is given, or takes `value` converted
// to its type (an integer parameter takes a whole value within 64 bits, a
// floating-point one any value).
inline constexpr std::size_t kNoRoom = static_cast<std::size_t>(-1);
struct SetArgument {
    int position;
    double value = 0;
    std::size_t room = kNoRoom;
};
using SetArguments = std::initializer_list<SetArgument>;

template <class T>
T ArgumentAt(int position, SetArguments set) {
    for (const SetArgument& a : set) {
        if (a.position != position) continue;
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_const_t<std::remove_pointer_t<T>>;
            return a.room == kNoRoom ? nullptr : reinterpret_cast<Pointee*>(g_instrumentFunctionRecords + a.room);
        } else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(a.value);
        else  // through 64 bits: a negative value reaches an unsigned parameter modulo 2^n
            return static_cast<T>(static_cast<std::int64_t>(a.value));
    }
    return ZeroArgument<T>();
}

template <class... P>
int CallWithArguments(int (*fn)(int32_t, P...), int32_t number, SetArguments set) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return fn(number, ArgumentAt<P>(static_cast<int>(I), set)...);
    }(std::index_sequence_for<P...>{});
}

// The kinds of the parameters after the number, one letter each: 'p' a
// pointer, 'f' floating point, 'i' an integer.
template <class T>
constexpr char ParameterKind() {
    return std::is_pointer_v<T> ? 'p' : std::is_floating_point_v<T> ? 'f' : 'i';
}
template <class... P>
inline constexpr char kParameterKinds[] = {ParameterKind<P>()..., '\0'};
template <class... P>
constexpr const char* ParameterKinds(int (*)(int32_t, P...)) {
    return kParameterKinds<P...>;
}

// The input arrays among the parameters after the number, a bit each (bit
// 0 the first): the pointers to const double or const float, the arrays of
// 39 values that the export frame checks by their type.
template <class T>
constexpr bool IsInputArray() {
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_pointer_t<T>;
        return std::is_const_v<Pointee> && std::is_floating_point_v<std::remove_const_t<Pointee>>;
    } else {
        return false;
    }
}
template <class... P>
constexpr unsigned InputArrays(int (*)(int32_t, P...)) {
    unsigned bits = 0, bit = 1;
    ((bits |= IsInputArray<P>() ? bit : 0u, bit <<= 1), ...);
    return bits;
}

struct InstrumentFunction {
    const char* name;  // "VeltoSDK_" and the function's name
    int (*call)(int32_t number);
    int (*callWith)(int32_t number, SetArguments set);
    const char* parameters;  // ParameterKinds
    int (*callIn)(int32_t number, unsigned char* room);
    unsigned inputArrays;  // InputArrays
};

#define VELTO_FN(Name)                                                                           \
    {"VeltoSDK_" #Name, [](int32_t n) { return CallWithZeroArguments(&VeltoSDK_##Name, n); },    \
     [](int32_t n, SetArguments set) { return CallWithArguments(&VeltoSDK_##Name, n, set); }, \
     ParameterKinds(&VeltoSDK_##Name),                                                           \
     [](int32_t n, unsigned char* room) { return CallWithZeroArgumentsIn(&VeltoSDK_##Name, n, room); }, \
     InputArrays(&VeltoSDK_##Name)},
inline const InstrumentFunction kInstrumentFunctions[] = {
#include "interface/instrument_functions.inc"
};
#undef VELTO_FN

}  // namespace velto::test
