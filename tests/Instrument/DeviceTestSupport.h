// Helpers shared by the device tests.
#pragma once

#include <type_traits>

#include "Errors/VeltoException.h"
#include "support/ExceptionCode.h"

namespace velto::test {

// The class that declares a member function: the class of its pointer.
template <class Member>
struct DeclaringClass;
template <class Owner, class R, class... Args>
struct DeclaringClass<R (Owner::*)(Args...)> {
    using type = Owner;
};

// Whether `Device` itself declares the member function `member` points to.
template <class Device, class Member>
constexpr bool DeclaredBy(Member) {
    return std::is_same_v<typename DeclaringClass<Member>::type, Device>;
}

// The code an operation throws when called with every argument
// value-initialised (zeros, null pointers); 0 when it returns.
template <class Device, class R, class... A>
int CodeOfZeroCall(Device& d, R (Device::*op)(A...)) {
    try {
        (d.*op)(A{}...);
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

}  // namespace velto::test
