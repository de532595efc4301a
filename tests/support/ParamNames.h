// The names of the cases of a parameterised test.  GoogleTest numbers the
// cases of an instantiation (/0, /1, ...) unless it is given a name
// generator; CaseName names each case after what it is instead, so that a
// test's name says its case and stays the same from run to run, and CTest
// lists it under the same name (the discovery takes GoogleTest's names as
// they are, tests/CMakeLists.txt).
//
//   INSTANTIATE_TEST_SUITE_P(All, ExportsTable, ::testing::ValuesIn(kRows), velto::test::CaseName{});
//   INSTANTIATE_TEST_SUITE_P(Versions, LodrixOffline, ::testing::Values(1, 2), velto::test::CaseName{"Version"});
//
// name the cases after the rows' `name` fields, and Version1 and Version2.
// A parameter that is neither a row with a name, a text nor a number is
// named by a NameOf(value) declared beside its type.
//
// Header-only: every test program can include it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace velto::test {

// A text as a test name, which may hold letters, digits and underscores
// only: a sign, a space, a dot or a slash becomes a word (" -1" gives
// SpaceMinus1), any other character its code (x5C for a backslash), and an
// empty text is Empty.
inline std::string TestName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_') {
            name += c;
            continue;
        }
        switch (c) {
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        case ' ': name += "Space"; break;
        case '.': name += "Dot"; break;
        case '/': name += "Slash"; break;
        default: {
            char code[4];
            std::snprintf(code, sizeof code, "x%02X", u);
            name += code;
        }
        }
    }
    return name.empty() ? "Empty" : name;
}

// The two transports an online test runs over.
enum class Transport { Tcp, Serial };
inline const char* NameOf(Transport t) { return t == Transport::Tcp ? "Tcp" : "Serial"; }

// What names a case: a table row's `name`, a text or a number as it is,
// anything else its NameOf.
template <class T>
std::string CaseText(const T& value) {
    if constexpr (requires { value.name; })
        return std::string(value.name);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else
        return std::string(NameOf(value));
}

// The name generator: the case's text between a prefix and a suffix of the
// instantiation's choice (CaseName{"Area"} gives Area0; with a suffix, in
// parentheses inside the macro, (CaseName{"", "Failures"}) gives 2Failures),
// as a test name.
struct CaseName {
    const char* prefix = "";
    const char* suffix = "";

    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return TestName(prefix + CaseText(info.param) + suffix);
    }
};

}  // namespace velto::test
