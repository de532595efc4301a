// The names of the interface's codes: every enum has to_string and
// operator<<, every named value reads back through from_string, the names
// of one enum are distinct, and a value without a name prints its number.
// The renamed enumerators keep the C codes they stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "velto/velto.hpp"

namespace {

// Every named value of E: a name of its own that reads back to it, and
// operator<< writes that name.
template <class E>
void ExpectNamedAndReadBack(std::size_t count) {
    const std::vector<E> values = velto::all_of<E>();
    EXPECT_EQ(values.size(), count);
    std::set<std::string> names;
    for (E value : values) {
        const std::string name(velto::to_string(value));
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "a second value of that name";
        EXPECT_EQ(velto::from_string<E>(name), value);
        std::ostringstream out;
        out << value;
        EXPECT_EQ(out.str(), name);
        EXPECT_STREQ(velto::to_string(value).c_str(), name.c_str());
    }
    EXPECT_STREQ(velto::to_string(static_cast<E>(-12345)).c_str(), "") << "a value without a name";
}

TEST(Names, EveryEnumHasOneNameAValueAndReadsBack) {
    ExpectNamedAndReadBack<velto::Observer>(2);
    ExpectNamedAndReadBack<velto::Illuminant>(23);
    ExpectNamedAndReadBack<velto::ColorSpace>(5);
    ExpectNamedAndReadBack<velto::Equation>(8);
    ExpectNamedAndReadBack<velto::Area>(6);
    ExpectNamedAndReadBack<velto::Mode>(4);
    ExpectNamedAndReadBack<velto::Specular>(3);
    ExpectNamedAndReadBack<velto::Uv>(10);
    ExpectNamedAndReadBack<velto::UvFilter>(1);
    ExpectNamedAndReadBack<velto::CalibrationStatus>(6);
    ExpectNamedAndReadBack<velto::OutputMode>(2);
    ExpectNamedAndReadBack<velto::DataType>(14);
    ExpectNamedAndReadBack<velto::WarningBit>(21);
    ExpectNamedAndReadBack<velto::ToleranceItem>(57);
    ExpectNamedAndReadBack<velto::errc>(38);
    ExpectNamedAndReadBack<velto::Calibration>(4);  // what calibrate()'s callback gets
}

// The enums of the interface's headers (outside their detail namespaces):
// each is one of those the test above prints, so that a new one cannot
// come without its names.
TEST(Names, EveryPublicEnumIsAmongThoseThatPrintTheirNames) {
    const std::set<std::string> printed = {"Observer",   "Illuminant", "ColorSpace",        "Equation",
                                           "Area",       "Mode",       "Specular",          "Uv",
                                           "UvFilter",   "CalibrationStatus", "OutputMode", "DataType",
                                           "WarningBit", "ToleranceItem",     "errc",       "Calibration"};
    std::string dir = VELTO_C_HEADER_PATH;
    dir = dir.substr(0, dir.rfind('/')) + "/velto/";
    const std::regex declared(R"(^\s*enum\s+class\s+(\w+))");
    std::set<std::string> found;
    for (const char* header : {"codes.hpp", "colour.hpp", "conditions.hpp", "connection.hpp", "errors.hpp",
                               "images.hpp", "instrument.hpp", "names.hpp", "simulator.hpp", "tables.hpp",
                               "targets.hpp", "values.hpp", "velto.hpp"}) {
        std::ifstream in(dir + header);
        ASSERT_TRUE(in) << dir + header;
        int detailDepth = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("namespace detail {", 0) == 0) ++detailDepth;
            if (line.rfind("}  // namespace detail", 0) == 0) --detailDepth;
            std::smatch m;
            if (detailDepth == 0 && std::regex_search(line, m, declared)) found.insert(m[1]);
        }
    }
    for (const std::string& e : found) EXPECT_TRUE(printed.count(e)) << e << " has no names that print";
    EXPECT_TRUE(found.count("Calibration") && found.count("Observer")) << "the headers were not read";
}

// What the names say, for the codes whose enumerators tell what they are.
TEST(Names, SayWhatEachCodeIs) {
    struct Case {
        std::string text;
        std::string name;
        bool code;  // the enumerator's value is the C code
    };
    const auto row = [](auto value, int code) {
        std::ostringstream out;
        out << value;
        return Case{out.str(), std::string(velto::to_string(value)), static_cast<int>(value) == code};
    };
    const Case cases[] = {
        row(velto::DataType::sci, 1),
        row(velto::DataType::sce, 2),
        row(velto::DataType::uv_cut_sce, 13),
        row(velto::DataType::uv_adjusted_sci, 14),
        row(velto::Mode::alternate_color, 3),
        row(velto::Uv::full_and_cut, 7),
        row(velto::Uv::full_and_cut_index_1, 15),
        row(velto::Uv::full_and_cut_index_2, 8),
        row(velto::Uv::full_and_cut_index_3, 16),
        row(velto::Uv::adjusted_index_3, 12),
        row(velto::CalibrationStatus::not_calibrated, VELTO_CALIBRATION_STATUS_NOT_CALIBRATED),
        row(velto::CalibrationStatus::interval_expired, VELTO_CALIBRATION_STATUS_EXPIRED),
        row(velto::ToleranceItem::de00, VELTO_TOLERANCE_ITEM_DE00),
        row(velto::ToleranceItem::hue_dependent_blackness, VELTO_TOLERANCE_ITEM_HUE_DEPENDENT_BLACKNESS),
        row(velto::ToleranceItem::gu8, VELTO_TOLERANCE_ITEM_8GU),
    };
    const std::vector<std::string> expected = {"SCI",
                                               "SCE",
                                               "UV cut SCE",
                                               "UV adjusted SCI",
                                               "alternate colour",
                                               "UV 100% and cut",
                                               "UV 100% and cut, index 1",
                                               "UV 100% and cut, index 2",
                                               "UV 100% and cut, index 3",
                                               "UV adjusted, index 3",
                                               "not calibrated",
                                               "calibration interval expired",
                                               "dE00",
                                               "hue-dependent blackness",
                                               "8GU"};
    ASSERT_EQ(std::size(cases), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(cases[i].name, expected[i]);
        EXPECT_EQ(cases[i].text, expected[i]);
        EXPECT_TRUE(cases[i].code) << "the enumerator's value is not the C code";
    }
    // Every tolerance item of the C header, in its order.
    const std::vector<velto::ToleranceItem> items = velto::all_of<velto::ToleranceItem>();
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(static_cast<int>(items[i]), -1 - static_cast<int>(i));
}

// A code without an enumerator is held, has no name, and prints its number;
// from_string matches in any case and refuses what is no name.
TEST(Names, AValueWithoutANamePrintsItsNumber) {
    struct Case {
        std::string printed;
        std::string_view name;
        std::string expected;
    };
    const auto row = [](auto value, std::string expected) {
        std::ostringstream out;
        out << value;
        return Case{out.str(), velto::to_string(value), std::move(expected)};
    };
    for (const Case& c : {row(static_cast<velto::DataType>(9), "9"), row(velto::multi_angle(2, 5), "17"),
                          row(static_cast<velto::Uv>(13), "13"), row(static_cast<velto::Area>(7), "7"),
                          row(static_cast<velto::WarningBit>(0x80000000u), "2147483648"),
                          row(static_cast<velto::UvFilter>(400), "400"), row(static_cast<velto::errc>(9999), "9999")}) {
        SCOPED_TRACE(c.expected);
        EXPECT_TRUE(c.name.empty());
        EXPECT_EQ(c.printed, c.expected);
    }
    EXPECT_EQ(velto::from_string<velto::DataType>("uv CUT sci"), velto::DataType::uv_cut_sci);
    EXPECT_EQ(velto::from_string<velto::Mode>("Colour"), velto::Mode::color);
    EXPECT_EQ(velto::from_string<velto::Uv>("UV 100 %"), std::nullopt);
    EXPECT_EQ(velto::from_string<velto::ToleranceItem>("dx chromaticity"), velto::ToleranceItem::dx_chromaticity);
}

// The multi-angle model's data types: 6 x light type + angle, 0 to 17.
TEST(Names, MultiAngleTypesAreSixTimesTheLightPlusTheAngle) {
    int expected = 0;
    for (int light = 0; light < 3; ++light)
        for (int angle = 0; angle < 6; ++angle)
            EXPECT_EQ(static_cast<int>(velto::multi_angle(light, angle)), expected++);
    static_assert(velto::multi_angle(2, 4) == static_cast<velto::DataType>(16));
}

// A warning word split into its bits, lowest first, each with its name
// where the bit has one; bits without an enumerator are kept.
TEST(Names, AWarningWordSplitsIntoItsNamedBits) {
    using velto::WarningBit;
    struct Case {
        std::uint32_t word;
        std::vector<WarningBit> bits;
    };
    const Case cases[] = {
        {0, {}},
        {0x00100000, {WarningBit::humidity_out_of_range}},
        {0x00180002,
         {WarningBit::calibration_interval_expired, WarningBit::temperature_out_of_range,
          WarningBit::humidity_out_of_range}},
        {0x8000000c,
         {WarningBit::annual_calibration_due, WarningBit::annual_calibration_expired,
          static_cast<WarningBit>(0x80000000u)}},
        {0xffffffff, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<WarningBit> bits = velto::warnings_of(c.word);
        if (c.word == 0xffffffff) {
            ASSERT_EQ(bits.size(), 32u);
            for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(static_cast<std::uint32_t>(bits[i]), 1u << i);
            continue;
        }
        EXPECT_EQ(bits, c.bits);
    }
}

// The named bits are those the library reports: each instrument warning bit
// translates to one named bit or none, and every named bit is reached.
TEST(Names, TheWarningBitsAreTheOnesTheLibraryReports) {
    velto::Instrument halvo = velto::simulate("Halvo_1");
    std::uint32_t reported = 0;
    for (int k = 0; k < 32; ++k) {
        SCOPED_TRACE(k);
        halvo.simulator().set_warning(1u << k);
        const std::vector<velto::WarningBit> bits = velto::warnings_of(halvo.warning());
        ASSERT_LE(bits.size(), 1u);
        if (bits.empty()) continue;
        EXPECT_FALSE(velto::to_string(bits[0]).empty());
        reported |= static_cast<std::uint32_t>(bits[0]);
    }
    std::uint32_t named = 0;
    for (velto::WarningBit bit : velto::all_of<velto::WarningBit>()) named |= static_cast<std::uint32_t>(bit);
    EXPECT_EQ(reported, named);
}

}  // namespace
