// Objects that a function builds at its first call and keeps until the
// process has ended: code tables, process-wide backends.
//
// A function-local static is destroyed at exit in the reverse order of
// construction, so one built during main is gone before an exit handler
// that main registered earlier runs, or a global object made earlier is
// destroyed; a call made there would read a freed table.  KeptForever
// moves the value into an object that is never destroyed, so every call
// made while the process ends finds it whole:
//
//   static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{{0, 0}, {1, 1}});
//
// The object stays reachable through the static reference until the end,
// so leak checkers do not count it.
#pragma once

#include <type_traits>
#include <utility>

template <class T>
std::remove_cvref_t<T>& KeptForever(T&& value) {
    static_assert(!std::is_lvalue_reference_v<T>, "KeptForever takes a value built for it, not a copy of another");
    return *new std::remove_cvref_t<T>(std::forward<T>(value));
}
