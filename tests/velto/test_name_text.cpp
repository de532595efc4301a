// The forms docs/cpp.md gives for putting a code's name into text:
// to_string returns a std::string_view, so it is not added to a string
// literal or a std::string with +, but appended, made a std::string first,
// or streamed, and each form gives the same name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "velto/velto.hpp"

namespace {

template <class A, class B, class = void>
struct Adds : std::false_type {};
template <class A, class B>
struct Adds<A, B, std::void_t<decltype(std::declval<A>() + std::declval<B>())>> : std::true_type {};

using Name = decltype(velto::to_string(velto::Equation::de00));
static_assert(std::is_convertible_v<Name, std::string_view>, "to_string gives a std::string_view");
static_assert(!Adds<const char*, Name>::value, "\"text\" + to_string(e) does not compile");
static_assert(!Adds<std::string, Name>::value, "std::string + to_string(e) does not compile");

TEST(NameText, TheDocumentedFormsGiveTheName) {
    const velto::Equation e = velto::Equation::de00;
    std::string appended = "equation ";
    appended += velto::to_string(e);
    const std::string made = "equation " + std::string(velto::to_string(e));
    std::ostringstream streamed;
    streamed << "equation " << e;
    EXPECT_EQ(appended, "equation dE00");
    EXPECT_EQ(made, appended);
    EXPECT_EQ(streamed.str(), appended);
}

}  // namespace
