// Checks the C++ interface's tests share: that a call throws velto::Error
// with a given code and C function, and the C functions' own views of a
// reading to compare the interface's values with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velto/velto.hpp"

namespace velto::test {

// Runs `call`, which must throw velto::Error with `code`, naming `function`
// (also in what(), beside the code's message).
template <class Call>
void ExpectError(Call&& call, velto::errc code, const std::string& function) {
    try {
        call();
        ADD_FAILURE() << "no velto::Error thrown; expected " << velto::code_name(code) << " from " << function;
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.code(), code) << e.what();
        EXPECT_EQ(e.value(), code);
        EXPECT_EQ(e.function(), function);
        const std::string what = e.what();
        EXPECT_NE(what.find(function), std::string::npos) << what;
        EXPECT_NE(what.find(velto::make_error_code(code).message()), std::string::npos) << what;
    }
}

// The first `count` values of a C array.
inline std::vector<double> First(const double* values, int count) {
    return std::vector<double>(values, values + count);
}

}  // namespace velto::test
