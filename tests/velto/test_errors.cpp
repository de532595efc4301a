// The error model of the C++ interface: the return codes as velto::errc
// (every code of the C header, with its message), velto::Error naming the
// C function, std::invalid_argument for what the interface refuses itself,
// and a return of 1 that is a success with a readable warning.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "VeltoSDK.h"
#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;

// Checks how return codes of the C library reach C++ callers: as velto::errc values, as
// std::error_code, and as exceptions. HeaderCodes parses the enum out of the C header's text, so
// the enumerators, names and messages are compared with the header itself and not with a second
// list. The later tests run tables of calls, each expected to fail in a stated way, and separate a
// velto::Error that carries a code and function name from a std::invalid_argument. The last two
// drive the simulator to raise a warning, which must not throw, and a failure that must throw
// once. Each test makes its own instruments, so none depends on another.
struct HeaderCode {
    std::string name;  // "VELTO_RET_NO_DEVICE"
    int value;
    std::string comment;  // its comment in the enum (the message before "; hint:"), lines joined; empty when none
};

// The codes of enum VeltoReturnCode as the C header declares them.
std::vector<HeaderCode> HeaderCodes() {
    // A header that cannot be opened, or that lacks the enum, leaves begin at npos; substr then
    // throws std::out_of_range, so the test fails instead of running on an empty list.
    std::ifstream in(VELTO_C_HEADER_PATH);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    const std::size_t begin = header.find("enum VeltoReturnCode {");
    // The search starts at the enum, so the end of an earlier declaration is not taken for its
    // end.
    const std::size_t end = header.find("};", begin);
    std::string body = header.substr(begin, end - begin);
    // One line a code: continuation lines of a comment joined to it.
    body = std::regex_replace(body, std::regex(R"(\n\s+([^V\s]))"), " $1");
    std::vector<HeaderCode> codes;
    // Group 1 is the name, group 2 the decimal value and group 3 the comment's text without the
    // blanks at its ends. The comment is optional, and a code without one leaves group 3 empty.
    // The pattern is static so that it is compiled once.
    static const std::regex code(R"((VELTO_RET_\w+) = (\d+),?\s*(?:/\*\s*(.*?)\s*\*/)?)");
    // The default-constructed iterator is the end mark. The matches point into body, so body must
    // stay unchanged while the loop runs.
    for (std::sregex_iterator it(body.begin(), body.end(), code), last; it != last; ++it) {
        // The message, without the hint that follows it.
        std::string comment = (*it)[3];
        // Without a hint, find gives npos and substr keeps the whole comment. With one, a comment
        // such as "no reply; hint: try again" is cut to "no reply".
        comment = comment.substr(0, comment.find("; hint:"));
        codes.push_back({(*it)[1], std::stoi((*it)[2]), comment});
    }
    return codes;
}

// Walks the header's codes and requires an enumerator with the same value, name and message for
// each. The count compared at the end then shows that velto::errc has no enumerators beyond them.
TEST(ReturnCodes, EveryCodeOfTheCHeaderIsAnEnumeratorWithItsMessage) {
    const std::vector<HeaderCode> codes = HeaderCodes();
    // Asserted first because front() and back() on an empty vector are undefined.
    ASSERT_GE(codes.size(), 38u);
    // The first and last names show that the parser covered the enum from end to end. A code added
    // after the timeout code has to be entered here too.
    EXPECT_EQ(codes.front().name, "VELTO_RET_OK");
    EXPECT_EQ(codes.back().name, "VELTO_RET_TIMEOUT");
    int commented = 0;
    for (const HeaderCode& c : codes) {
        SCOPED_TRACE(c.name);
        const auto code = velto::from_string<velto::errc>(c.name);
        // The value is dereferenced below, so a name without an enumerator has to stop the test
        // here.
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(static_cast<int>(*code), c.value);
        // Comparing a null name with a std::string would be undefined, so the null check is an
        // assertion and comes first.
        ASSERT_NE(velto::code_name(*code), nullptr);
        EXPECT_EQ(velto::code_name(*code), c.name);
        EXPECT_EQ(velto::to_string(*code), c.name);
        const std::string message = velto::error_category().message(c.value);
        EXPECT_FALSE(message.empty());
        // A code without a comment in the header needs only a message that is not empty; there is
        // no text to compare it with.
        if (!c.comment.empty()) {
            ++commented;
            EXPECT_EQ(message, c.comment);
        }
    }
    // Guards the comparison above: if the parser stopped finding comments, every message check
    // would be skipped and the loop would still pass.
    EXPECT_GE(commented, 19);
    EXPECT_EQ(velto::all_of<velto::errc>().size(), codes.size());
    // The enumerators are the names' tails in lower case.
    EXPECT_EQ(static_cast<int>(velto::errc::not_supported), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(static_cast<int>(velto::errc::uv_adjust_small_difference), VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE);
    EXPECT_EQ(static_cast<int>(velto::errc::timeout), VELTO_RET_TIMEOUT);
}

TEST(ReturnCodes, AreStdErrorCodesOfTheVeltoCategory) {
    // This line compiles only while velto::errc is registered as an error code enum, which is what
    // allows the implicit conversion.
    const std::error_code busy = velto::errc::busy;
    EXPECT_EQ(busy.value(), VELTO_RET_BUSY);
    // Standard error categories are told apart by their address, so error_category() must return
    // the same object each time.
    EXPECT_EQ(&busy.category(), &velto::error_category());
    EXPECT_STREQ(velto::error_category().name(), "velto");
    EXPECT_EQ(busy.message(), "the trigger-polling or finder worker runs");
    // Both codes map to the same std::errc in the next test, yet as codes they must remain
    // different.
    EXPECT_NE(busy, velto::errc::mechanism_busy);
    // A value outside the enum still gets a readable message, while code_name answers null for it;
    // callers that print the name must allow for that.
    EXPECT_EQ(velto::error_category().message(9999), "unknown return code 9999");
    EXPECT_EQ(velto::code_name(static_cast<velto::errc>(9999)), nullptr);
}

// Each code compares equal to the std::errc it maps to and to no other;
// the codes without one compare equal to none of the std::errc values an
// application tests for.
TEST(ReturnCodes, AreEquivalentToTheirStdErrc) {
    // An empty condition stands for a code that must compare equal to none of the tested std::errc
    // values.
    struct Case {
        velto::errc code;
        std::optional<std::errc> condition;
    };
    // The mapping is not one to one: busy shares its condition with mechanism_busy, and
    // motor_timeout shares its own with timeout.
    const Case cases[] = {
        {velto::errc::no_device, std::errc::no_such_device},
        {velto::errc::bad_param, std::errc::invalid_argument},
        {velto::errc::not_supported, std::errc::not_supported},
        {velto::errc::no_data, std::errc::no_message_available},
        {velto::errc::data_protected, std::errc::permission_denied},
        {velto::errc::connection_error, std::errc::not_connected},
        {velto::errc::busy, std::errc::device_or_resource_busy},
        {velto::errc::mechanism_busy, std::errc::device_or_resource_busy},
        {velto::errc::condition_conflict, std::errc::operation_not_permitted},
        {velto::errc::unexpected_value, std::errc::bad_message},
        {velto::errc::motor_timeout, std::errc::timed_out},
        {velto::errc::timeout, std::errc::timed_out},
        {velto::errc::warning, std::nullopt},
        {velto::errc::instrument_error_110, std::nullopt},
        {velto::errc::camera_error, std::nullopt},
        {velto::errc::not_calibrated, std::nullopt},
        {velto::errc::duplicated_target, std::nullopt},
        {velto::errc::error, std::nullopt},
    };
    // Holds the ten conditions used in the table, and io_error, to which no row maps. Each of the
    // 18 codes is compared with all 11, so a mapping that is too wide fails as well as a missing
    // one.
    const std::errc tested[] = {std::errc::no_such_device,     std::errc::invalid_argument,
                                std::errc::not_supported,      std::errc::no_message_available,
                                std::errc::permission_denied,  std::errc::not_connected,
                                std::errc::device_or_resource_busy, std::errc::operation_not_permitted,
                                std::errc::bad_message,        std::errc::timed_out,
                                std::errc::io_error};
    for (const Case& c : cases) {
        SCOPED_TRACE(velto::code_name(c.code));
        const std::error_code code = c.code;
        // An empty optional is unequal to every value, so for a code without a condition the right
        // side is false throughout. For motor_timeout it is true at timed_out only, and the ten
        // other comparisons must be false.
        for (std::errc e : tested) EXPECT_EQ(code == e, c.condition == e) << static_cast<int>(e);
        if (c.condition) {
            EXPECT_EQ(code.default_error_condition(), std::make_error_condition(*c.condition));
        } else {
            // A code without a std::errc keeps a condition of its own, with the same value in the
            // velto category, so it does not turn into some generic error.
            EXPECT_EQ(&code.default_error_condition().category(), &velto::error_category());
            EXPECT_EQ(code.default_error_condition().value(), static_cast<int>(c.code));
        }
        // The velto codes stay apart from each other all the same.
        if (c.code != velto::errc::timeout) {
            // Two codes compare by category and value, without the mapping. Thus motor_timeout
            // differs from timeout although both equal std::errc::timed_out.
            EXPECT_NE(code, velto::errc::timeout);
        }
    }
    // Success is no error, and a thrown refusal compares as its code does.
    EXPECT_FALSE(std::error_code(velto::errc::ok));
    // An error_code or error_condition is false when its value is 0, so the ok code has to keep
    // the value 0 after the conversion too.
    EXPECT_FALSE(std::error_code(velto::errc::ok).default_error_condition());
    try {
        // No instrument is needed: check works on the code it is handed and uses the text only to
        // name the function.
        velto::check(VELTO_RET_TIMEOUT, "VeltoSDK_PollingMeasurement");
        ADD_FAILURE() << "no throw";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.code(), std::errc::timed_out);
        EXPECT_NE(e.code(), std::errc::invalid_argument);
    }
}

// velto::check, for the C functions the interface does not wrap: a code
// above 1 throws with its function, 0 and 1 come back.
TEST(ReturnCodes, CheckThrowsAboveOneAndReturnsTheRest) {
    EXPECT_EQ(velto::check(VELTO_RET_OK, "VeltoSDK_GetWarning"), VELTO_RET_OK);
    EXPECT_EQ(velto::check(VELTO_RET_WARNING, "VeltoSDK_GetWarning"), VELTO_RET_WARNING);
    velto::Instrument halvo = velto::simulate("Halvo_1");
    // Zeroed first, so a year of 2000 or more below shows that the call filled it in.
    VeltoDateTime date{};
    EXPECT_EQ(velto::check(VeltoSDK_GetZeroCalibrationDate(halvo.number(), 0, &date), "VeltoSDK_GetZeroCalibrationDate"),
              VELTO_RET_OK);
    EXPECT_GE(date.year, 2000);
    // The same C function is given a null output and answers with a code; check turns that code
    // into the exception.
    ExpectError([&] { velto::check(VeltoSDK_GetZeroCalibrationDate(halvo.number(), 0, nullptr),
                                   "VeltoSDK_GetZeroCalibrationDate"); },
                velto::errc::bad_param, "VeltoSDK_GetZeroCalibrationDate");
    ExpectError([&] { velto::check(VeltoSDK_SetUv(halvo.number(), 0), "VeltoSDK_SetUv"); },
                velto::errc::not_supported, "VeltoSDK_SetUv");
}

TEST(Errors, EachRefusalCarriesItsCodeAndCFunction) {
    // The function type returns void, so lambdas that return an instrument, an image or a spectrum
    // fit the table too and their results are dropped.
    struct Case {
        const char* what;
        std::function<void()> call;
        velto::errc code;
        const char* function;
    };
    // Most rows name the C function that refused. Two rows name a C++ member instead, because
    // there the interface itself reports the missing data or the missing simulator.
    const Case cases[] = {
        {"an unknown model", [] { return velto::simulate("Zorbo_1"); }, velto::errc::no_device, "VeltoSDK_Connect"},
        {"a name the simulator reads as no model", [] { return velto::simulate("halvo_1"); }, velto::errc::no_device,
         "VeltoSDK_Connect"},
        {"a port that is no port", [] { return velto::connect("Halvo_1"); }, velto::errc::connection_error,
         "VeltoSDK_Connect"},
        {"an area code the model lacks", [] { velto::simulate("Rilko_1").set_area(velto::Area::area_4); },
         velto::errc::bad_param, "VeltoSDK_SetMeasurementArea"},
        {"a UV setting the model lacks", [] { velto::simulate("Nerro_1").set_uv(velto::Uv::adjusted); },
         velto::errc::bad_param, "VeltoSDK_SetUv"},
        {"a setting the model lacks", [] { velto::simulate("Halvo_1").set_uv(velto::Uv::full); },
         velto::errc::not_supported, "VeltoSDK_SetUv"},
        {"a calibration the model lacks", [] { velto::simulate("Jekra_1").calibrate_gloss(); },
         velto::errc::not_supported, "VeltoSDK_PerformGlossCalibration"},
        {"a measurement without calibration", [] { return velto::simulate("Halvo_1").measure(); }, velto::errc::not_calibrated,
         "VeltoSDK_PollingMeasurement"},
        {"a finder image while the finder is off (switched off behind the Instrument's back)",
         [] {
             // The finder is switched on through the Instrument and off through the C function,
             // using its number. The refusal must then come from the image call, not from
             // set_finder.
             velto::Instrument rilko = velto::simulate("Rilko_1");
             rilko.set_finder(true);
             velto::check(VeltoSDK_SetFinderEnable(rilko.number(), 0), "VeltoSDK_SetFinderEnable");
             return rilko.finder_image();
         },
         velto::errc::camera_error, "VeltoSDK_GetFinderImage"},
        {"a data type the reading lacks",
         [] {
             // A Measurement built from one plain spectrum has no SCE data. This is a velto::Error
             // with no_data, not an invalid argument.
             return velto::Measurement(std::vector<double>(39, 50.0), {360, 740, 10}).spectrum(velto::DataType::sce);
         },
         velto::errc::no_data, "velto::Measurement::spectrum"},
        {"a spectrum of zeros",
         [] {
             // 39 zeros fit the range, so the shape checks pass and the refusal comes from the C
             // function with its general error code.
             return velto::color(std::vector<double>(39, 0.0), {360, 740, 10}, velto::ColorSpace::lab,
                          velto::Observer::ten_degree, velto::Illuminant::d65);
         },
         velto::errc::error, "VeltoSDK_CalculateColor"},
        {"the map of an instrument not simulated", [] { return velto::Instrument().simulator(); }, velto::errc::not_supported,
         "velto::Instrument::simulator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError(c.call, c.code, c.function);
    }
}

// Collects arguments that the interface turns down itself, so they must give std::invalid_argument
// and not a velto::Error. Each case is built to be wrong in one respect, so that it reaches the
// check it is meant for.
TEST(Errors, WhatTheInterfaceSeesFirstIsAnInvalidArgument) {
    const std::vector<double> spectrum(39, 40.0);
    const velto::Range range{360, 740, 10};
    const velto::Measurement reading(spectrum, range);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // The model name is 6 + 26 = 32 characters long. The port name is built with an explicit
    // length of 6 because a plain literal would end at the NUL and give "COM1".
    const Case cases[] = {
        {"a model name of 32 characters", [] { return velto::simulate("Halvo_12345678901234567890123456"); }},
        {"a port name with a NUL", [] { return velto::connect(std::string("COM1\0x", 6)); }},
        {"a spectrum shorter than its range",
         [] {
             // 360 to 740 in steps of 10 needs (740 - 360) / 10 + 1 = 39 values, and this has 38.
             velto::Measurement(std::vector<double>(38, 1.0), {360, 740, 10});
         }},
        {"a range of 5-nm steps",
         [] {
             // 77 values are right for steps of 5 nm, (740 - 360) / 5 + 1, so only the step can be
             // the cause.
             velto::Measurement(std::vector<double>(77, 1.0), {360, 740, 5});
         }},
        {"a range beyond the engine's",
         [] {
             // Five values match 760 to 800 in steps of 10, so the count is right and the position
             // of the range is what is refused.
             velto::Measurement(std::vector<double>(5, 1.0), {760, 800, 10});
         }},
        {"a range off the 10-nm grid",
         [] {
             // 405 to 705 gives 31 values at the right step, but its wavelengths lie 5 nm beside
             // the grid.
             velto::Measurement(std::vector<double>(31, 1.0), {405, 705, 10});
         }},
        {"a colour under illuminant 14",
         [&] {
             return reading.color(velto::ColorSpace::lab, velto::Observer::ten_degree, static_cast<velto::Illuminant>(14));
         }},
        {"a colour under no illuminant",
         [&] { return reading.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::none); }},
        {"a colour for observer 2",
         [&] { return reading.color(velto::ColorSpace::lab, static_cast<velto::Observer>(2), velto::Illuminant::d65); }},
        {"colour space 5",
         [&] {
             return reading.color(static_cast<velto::ColorSpace>(5), velto::Observer::ten_degree, velto::Illuminant::d65);
         }},
        {"equation 5",
         [&] {
             return velto::color_difference(reading, reading, static_cast<velto::Equation>(5), velto::Observer::ten_degree,
                                     velto::Illuminant::d65);
         }},
        {"two readings without a common wavelength",
         [&] {
             // Both readings are valid by themselves, three values each. They span 700 to 720 and
             // 360 to 380, so the refusal has to come from comparing them.
             const velto::Measurement blue(std::vector<double>(3, 20.0), {700, 720, 10});
             const velto::Measurement red(std::vector<double>(3, 20.0), {360, 380, 10});
             (void)velto::color_difference(blue, red, velto::Equation::de00, velto::Observer::ten_degree,
                                     velto::Illuminant::d65);
         }},
        {"a map key of 200 characters", [] { velto::simulate("Halvo_1").simulator().set(std::string(200, 'K'), "1"); }},
        {"a target name of 64 characters",
         [] {
             // The calibration is needed: measure() on an uncalibrated instrument throws
             // not_calibrated, and as an argument it runs before save_target can look at the name.
             velto::Instrument halvo = velto::simulate("Halvo_1");
             halvo.calibrate();
             halvo.save_target(1, std::string(64, 'n'), halvo.measure());
         }},
        {"a reading of another grid as a target",
         [&] {
             // No calibration is needed here, because the reading was built from values and
             // nothing is measured.
             velto::Instrument jekra = velto::simulate("Jekra_1");
             jekra.save_target(1, "Grey", reading);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exception's type is checked and its text is not; a velto::Error from any of these
        // calls fails the case.
        EXPECT_THROW(c.call(), std::invalid_argument);
    }
}

// A pending instrument warning: the C call returns 1, the interface's call
// succeeds, and warning() gives the bits.
TEST(Errors, AWarningIsASuccessWithReadableBits) {
    velto::Instrument halvo = velto::simulate("Halvo_1");
    // A new simulated instrument starts with no warning, so the bits read later come from the
    // simulator setting alone.
    EXPECT_EQ(halvo.warning(), 0u);
    halvo.simulator().set_warning(0x2);  // instrument bit 0x2 reads as 0x100000
    std::int32_t status = 0;
    // The C call returns 1 and still writes the status, which is then compared with what the C++
    // call gives. The assertion proves the warning is pending before the wrapper is tried.
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(halvo.number(), &status), VELTO_RET_WARNING);
    // The wrapper gets the same return of 1 and must not throw; the warning does not show in its
    // result, so a caller has to ask warning() for it.
    EXPECT_EQ(halvo.calibration_status(), static_cast<velto::CalibrationStatus>(status));
    EXPECT_EQ(halvo.warning(), 0x100000u);
    // Clearing the simulator's bits brings the C call back to 0 and warning() to 0, so the earlier
    // warning is not kept.
    halvo.simulator().set_warning(0);
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(halvo.number(), &status), VELTO_RET_OK);
    EXPECT_EQ(halvo.warning(), 0u);
}

// An error the simulator injects once: the call names its function, the
// next call runs.
TEST(Errors, AnInjectedFailureIsThrownOnceFromItsCall) {
    velto::Instrument halvo = velto::simulate("Halvo_1");
    // The injected value must surface as errc::timeout, under the name of whichever C function
    // runs next; here that is the zero calibration.
    halvo.simulator().fail_next(-9986);
    ExpectError([&] { halvo.calibrate_zero(); }, velto::errc::timeout, "VeltoSDK_PerformZeroCalibration");
    // Repeating the very same call shows that the failure was used up by the first one and left
    // the instrument usable.
    EXPECT_NO_THROW(halvo.calibrate_zero());
}

}  // namespace
