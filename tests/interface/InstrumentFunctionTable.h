// Every exported function that addresses an instrument by its number
// (instrument_functions.inc), callable by name with the number alone: every
// other argument zero, every pointer one to zeroed room (Records()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

struct InstrumentFunction {
    const char* name;  // "VeltoSDK_" and the function's name
    int (*call)(int32_t number);
};

#define VELTO_FN(Name) {"VeltoSDK_" #Name, [](int32_t n) { return CallWithZeroArguments(&VeltoSDK_##Name, n); }},
inline const InstrumentFunction kInstrumentFunctions[] = {
#include "interface/instrument_functions.inc"
};
#undef VELTO_FN

}  // namespace velto::test
