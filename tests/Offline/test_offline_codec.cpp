#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"

namespace {

// ------------------------------------------------------------ writers

struct WriterCase {
    const char* name;
    std::function<std::string()> write;
    const char* expected;
};

TEST(OfflineCodecWriters, ScalarTexts) {
    const std::vector<WriterCase> cases = {
        {"uchar 200", [] { return UCharToString(200); }, "200"},
        {"uchar 0", [] { return UCharToString(0); }, "0"},
        {"char -1", [] { return CharToString(-1); }, "-1"},
        {"char -128", [] { return CharToString(-128); }, "-128"},
        {"ushort max", [] { return UShortToString(65535); }, "65535"},
        {"short min", [] { return ShortToString(-32768); }, "-32768"},
        {"int min", [] { return IntToString(std::numeric_limits<std::int32_t>::min()); }, "-2147483648"},
        {"uint max", [] { return UIntToString(4294967295u); }, "4294967295"},
        {"float 1", [] { return FloatToString(1.0f); }, "1"},
        {"float 0.01", [] { return FloatToString(0.01f); }, "0.01"},
        {"float 9.99", [] { return FloatToString(9.99f); }, "9.99"},
        {"float 123456789", [] { return FloatToString(123456789.0f); }, "1.23457e+08"},
        {"float 0.0001", [] { return FloatToString(0.0001f); }, "0.0001"},
        {"float 0.00001", [] { return FloatToString(0.00001f); }, "1e-05"},
        {"float 123456", [] { return FloatToString(123456.0f); }, "123456"},
        {"float 1234567", [] { return FloatToString(1234567.0f); }, "1.23457e+06"},
        {"float -2.5", [] { return FloatToString(-2.5f); }, "-2.5"},
        {"float 0", [] { return FloatToString(0.0f); }, "0"},
        {"double 100", [] { return DoubleToString(100.0); }, "100.000000"},
        {"double -0.5", [] { return DoubleToString(-0.5); }, "-0.500000"},
        {"double 50", [] { return DoubleToString(50.0); }, "50.000000"},
        {"double 1e20", [] { return DoubleToString(1e20); }, "100000000000000000000.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.write(), c.expected) << c.name;
}

TEST(OfflineCodecWriters, ListTexts) {
    EXPECT_EQ(UCharArrayToString(std::vector<std::uint8_t>(16, 0)), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(IntArrayToString({3, -1, 12}), "3@-1@12");
    EXPECT_EQ(IntArrayToString({0}), "0");
    EXPECT_EQ(FloatArrayToString({1.0f, 0.01f, 1e10f}), "1@0.01@1e+10");
    EXPECT_EQ(DoubleArrayToString({50.0, -1.25}), "50.000000@-1.250000");
    EXPECT_EQ(DoubleArrayToString2({0.1}), "0.100000");
    EXPECT_EQ(UShortArrayToString({1, 65535}), "1@65535");
}

// A locale whose numbers use a decimal comma and digit grouping.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(OfflineCodecWriters, IndependentOfLocale) {
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const char* c = std::setlocale(LC_NUMERIC, nullptr);
    const std::string savedC = c ? c : "C";
    // Also the C locale, where the machine has one with a decimal comma.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(FloatToString(9.99f), "9.99");
    EXPECT_EQ(FloatToString(1234.5f), "1234.5");
    EXPECT_EQ(DoubleToString(-0.5), "-0.500000");
    EXPECT_EQ(DoubleToString(12345.0), "12345.000000");
    EXPECT_EQ(UIntToString(4294967295u), "4294967295");
    EXPECT_FLOAT_EQ(StringToFloat("2.5"), 2.5f);
    EXPECT_THROW(StringToFloat("2,5"), VeltoSensorCommandArgumentException);
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(saved);
}

// --------------------------------------------------------- round trips

template <class T> void ExpectScalarRoundTrip(std::vector<T> values, std::string (*write)(const T&), T (*read)(std::string_view)) {
    for (T v : values) EXPECT_EQ(read(write(v)), v) << +v;
}

TEST(OfflineCodecRoundTrip, EveryScalarType) {
    for (int v : {0, 1, 127, 200, 255}) EXPECT_EQ(StringToUChar(UCharToString(static_cast<std::uint8_t>(v))), v);
    for (int v : {-128, -1, 0, 127}) EXPECT_EQ(StringToChar(CharToString(static_cast<std::int8_t>(v))), v);
    ExpectScalarRoundTrip<std::uint16_t>({0, 1, 65535}, UShortToString, StringToUShort);
    ExpectScalarRoundTrip<std::int16_t>({-32768, -1, 0, 32767}, ShortToString, StringToShort);
    ExpectScalarRoundTrip<std::int32_t>({std::numeric_limits<std::int32_t>::min(), -7, 0, 2147483647}, IntToString,
                                        StringToInt);
    ExpectScalarRoundTrip<std::uint32_t>({0u, 1u, 4294967295u}, UIntToString, StringToUInt);
    // Floats keep six significant digits; values with at most six survive exactly.
    for (float v : {0.0f, 1.0f, 0.01f, 9.99f, -123.456f, 1.5e-7f, 3.40282e+38f})
        EXPECT_EQ(StringToFloat(FloatToString(v)), std::stof(FloatToString(v))) << v;
    EXPECT_EQ(StringToFloat(FloatToString(9.99f)), 9.99f);
    EXPECT_EQ(StringToDouble(DoubleToString(50.0)), 50.0);
    EXPECT_EQ(StringToDouble(DoubleToString(-0.5)), -0.5);
}

TEST(OfflineCodecRoundTrip, EveryListType) {
    const std::vector<std::uint8_t> u8 = {0, 7, 255};
    EXPECT_EQ(StringToUCharArray(UCharArrayToString(u8)), u8);
    const std::vector<std::int16_t> s16 = {-32768, 0, 32767};
    EXPECT_EQ(StringToShortArray(OfflineListToString<std::int16_t>(s16)), s16);
    const std::vector<std::uint16_t> u16 = {0, 65535};
    EXPECT_EQ(StringToUShortArray(UShortArrayToString(u16)), u16);
    const std::vector<std::int32_t> i32 = {-5, 0, 2147483647};
    EXPECT_EQ(StringToIntArray(IntArrayToString(i32)), i32);
    const std::vector<std::uint32_t> u32 = {0u, 4294967295u};
    EXPECT_EQ(StringToUIntArray(OfflineListToString<std::uint32_t>(u32)), u32);
    EXPECT_EQ(StringToFloatArray("1@1@1"), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(FloatArrayToString(StringToFloatArray("1@1@1")), "1@1@1");
    EXPECT_EQ(StringToDoubleArray(DoubleArrayToString({50.0})), std::vector<double>{50.0});
    EXPECT_EQ(StringToDoubleArray2(DoubleArrayToString2({1.5, 2.25})), (std::vector<double>{1.5, 2.25}));
}

TEST(OfflineCodecRoundTrip, ByteStringsKeepEveryByte) {
    const std::vector<std::uint8_t> name = {'H', 'a', 'l', 'v', 'o'};
    EXPECT_EQ(StringToUCharStr("Halvo"), name);
    EXPECT_EQ(StringToUCharStr("Halvo").size(), 5u);  // no terminating zero
    const std::vector<std::uint8_t> withZeros = {'A', 0, 0, 'B', 0};
    const std::string text = UCharStrToString(withZeros);
    EXPECT_EQ(text.size(), 5u);
    EXPECT_EQ(StringToUCharStr(text), withZeros);
    EXPECT_TRUE(StringToUCharStr("").empty());
}

// ----------------------------------------------------------- readers

TEST(OfflineCodecReaders, AcceptedTexts) {
    EXPECT_EQ(StringToUShort("  42"), 42);
    EXPECT_EQ(StringToUShort("+42"), 42);
    EXPECT_EQ(StringToUShort("42 "), 42);
    EXPECT_EQ(StringToShort("-0"), 0);
    EXPECT_EQ(StringToInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(StringToUChar("255"), 255);
    EXPECT_EQ(StringToChar("-128"), -128);
    EXPECT_FLOAT_EQ(StringToFloat("1.5e3"), 1500.0f);
    EXPECT_FLOAT_EQ(StringToFloat(".5"), 0.5f);
    EXPECT_DOUBLE_EQ(StringToDouble("-1E-3"), -0.001);
}

struct RefusalCase {
    const char* name;
    std::function<void()> read;
};

// Text an application may write into the map that holds no number of the
// field's type: always -9992, never a standard-library exception.
TEST(OfflineCodecReaders, RefusalsAreArgumentErrors) {
    const std::vector<RefusalCase> cases = {
        {"empty uchar", [] { StringToUChar(""); }},
        {"letters uchar", [] { StringToUChar("abc"); }},
        {"trailing letter uchar", [] { StringToUChar("12x"); }},
        {"uchar 256", [] { StringToUChar("256"); }},
        {"uchar 300", [] { StringToUChar("300"); }},
        {"uchar eleven digits", [] { StringToUChar("12345678901"); }},
        {"char -129", [] { StringToChar("-129"); }},
        {"empty ushort", [] { StringToUShort(""); }},
        {"blank ushort", [] { StringToUShort("   "); }},
        {"letters ushort", [] { StringToUShort("abc"); }},
        {"trailing ushort", [] { StringToUShort("12x"); }},
        {"ushort 65536", [] { StringToUShort("65536"); }},
        {"ushort -1", [] { StringToUShort("-1"); }},
        {"ushort decimal", [] { StringToUShort("1.5"); }},
        {"short 32768", [] { StringToShort("32768"); }},
        {"short -32769", [] { StringToShort("-32769"); }},
        {"int 2^31", [] { StringToInt("2147483648"); }},
        {"int huge", [] { StringToInt("99999999999999999999999"); }},
        {"uint 2^32", [] { StringToUInt("4294967296"); }},
        {"uint negative", [] { StringToUInt("-5"); }},
        {"double sign", [] { StringToInt("+-5"); }},
        {"sign only", [] { StringToInt("-"); }},
        {"float empty", [] { StringToFloat(""); }},
        {"float letters", [] { StringToFloat("abc"); }},
        {"float 1e999", [] { StringToFloat("1e999"); }},
        {"float 1e39", [] { StringToFloat("1e39"); }},
        {"float inf", [] { StringToFloat("inf"); }},
        {"float nan", [] { StringToFloat("nan"); }},
        {"float comma", [] { StringToFloat("1,5"); }},
        {"float trailing", [] { StringToFloat("1.5kg"); }},
        {"double 1e999", [] { StringToDouble("1e999"); }},
        {"double hex", [] { StringToDouble("0x10"); }},
        {"list bad element", [] { StringToFloatArray("1@x@3"); }},
        {"list empty piece", [] { StringToIntArray("1@@3"); }},
        {"list trailing @", [] { StringToUCharArray("1@2@"); }},
        {"uchar list 256", [] { StringToUCharArray("1@256"); }},
        {"short list out of range", [] { StringToShortArray("0@40000"); }},
        {"uint list negative", [] { StringToUIntArray("1@-1"); }},
        {"double list 1e999", [] { StringToDoubleArray("1@1e999"); }},
        {"empty list", [] { StringToDoubleArray2(""); }},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const VeltoSensorCommandArgumentException& e) {
            EXPECT_EQ(e.GetCode(), VELTO_ERROR_INVALID_ARGUMENT) << c.name;
        } catch (...) {
            ADD_FAILURE() << c.name << ": wrong exception";
        }
    }
}

// An 8-bit field takes both spellings of its byte, -128..255 ("-1" and
// "255" are 0xFF, "241" read as signed is -15); texts beyond them, and text
// that holds no number, are refused.  Every 8-bit reader of the
// codec: the two scalar readers, the strict reader of either type, the
// list reader's elements and the lenient reader.
TEST(OfflineCodecReaders, EightBitFieldsTakeBothSpellingsOfTheirByte) {
    struct Case {
        const char* text;
        bool accepted;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {"-1", true, 0xFF},  {"255", true, 0xFF}, {"128", true, 0x80},   {"-128", true, 0x80}, {"127", true, 0x7F},
        {"241", true, 0xF1}, {"-15", true, 0xF1}, {"0", true, 0},        {"-0", true, 0},      {"+255", true, 0xFF},
        {" 200 ", true, 200}, {"256", false, 0},  {"-129", false, 0},    {"300", false, 0},    {"497", false, 0},
        {"-255", false, 0},  {"65535", false, 0}, {"12345678901", false, 0}, {"abc", false, 0}, {"", false, 0},
        {"12x", false, 0},   {"1.5", false, 0},   {"0x10", false, 0},
    };
    const auto refused = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const VeltoSensorCommandArgumentException& e) {
            return e.GetCode() == VELTO_ERROR_INVALID_ARGUMENT;
        } catch (...) {
            return false;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const std::string list = std::string("7@") + c.text;
        if (c.accepted) {
            EXPECT_EQ(StringToUChar(c.text), c.byte);
            EXPECT_EQ(StringToChar(c.text), static_cast<std::int8_t>(c.byte));
            EXPECT_EQ(ParseOfflineNumber<std::uint8_t>(c.text), c.byte);
            EXPECT_EQ(ParseOfflineNumber<std::int8_t>(c.text), static_cast<std::int8_t>(c.byte));
            EXPECT_EQ(StringToUCharArray(list), (std::vector<std::uint8_t>{7, c.byte}));
            EXPECT_EQ(StringToNumberOr0<std::uint8_t>(c.text), c.byte);
            EXPECT_EQ(StringToNumberOr0<std::int8_t>(c.text), static_cast<std::int8_t>(c.byte));
        } else {
            EXPECT_TRUE(refused([&] { StringToUChar(c.text); }));
            EXPECT_TRUE(refused([&] { StringToChar(c.text); }));
            EXPECT_TRUE(refused([&] { ParseOfflineNumber<std::uint8_t>(c.text); }));
            EXPECT_TRUE(refused([&] { ParseOfflineNumber<std::int8_t>(c.text); }));
            EXPECT_TRUE(refused([&] { StringToUCharArray(list); }));
        }
    }
    // The lenient reader takes the leading number by the same rule.
    EXPECT_EQ(StringToNumberOr0<std::uint8_t>("-1 units"), 0xFF);
    EXPECT_EQ(StringToNumberOr0<std::int8_t>("255"), -1);
    EXPECT_EQ(StringToNumberOr0<std::uint8_t>("256"), 0);
    EXPECT_EQ(StringToNumberOr0<std::int8_t>("-129"), 0);
}

TEST(OfflineCodecReaders, FixedCountListIntoField) {
    std::vector<float> field = {9, 9, 9};
    ParseOfflineListInto<float>("1@2@3", field);
    EXPECT_EQ(field, (std::vector<float>{1, 2, 3}));

    struct Bad { const char* text; } bad[] = {{"1@2"}, {"1@2@3@4"}, {"1@2@z"}, {""}};
    for (const auto& b : bad) {
        std::vector<float> f = {9, 9, 9};
        EXPECT_THROW(ParseOfflineListInto<float>(b.text, f), VeltoSensorCommandArgumentException) << b.text;
        EXPECT_EQ(f, (std::vector<float>{9, 9, 9})) << b.text << ": field changed by a refused text";
    }
    // A refused element value leaves the field unchanged too.
    std::vector<int> ints = {7, 7};
    EXPECT_THROW(ParseOfflineListInto<int>("1@500", ints, [](int v) { return v <= 100; }),
                 VeltoSensorCommandArgumentException);
    EXPECT_EQ(ints, (std::vector<int>{7, 7}));
}

TEST(OfflineCodecReaders, LenientReadersGiveZeroForUnreadable) {
    struct Case { const char* text; std::uint16_t expected; } cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {"  7", 7}, {"-1", 0}, {"70000", 0}, {"3.9", 3}, {"+5", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToUShortOr0(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(StringToUIntOr0("4294967295"), 4294967295u);
    EXPECT_FLOAT_EQ(StringToFloatOr0("21.5 degrees"), 21.5f);
    EXPECT_EQ(StringToFloatOr0("1e999"), 0.0f);
    std::int32_t v = -1;
    EXPECT_FALSE(ReadLeadingNumber<std::int32_t>("x1", v));
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(ReadLeadingNumber<std::int32_t>(" -24abc", v));
    EXPECT_EQ(v, -24);
}

// ------------------------------------------------------- split and join

TEST(OfflineCodecLists, SplitAndJoin) {
    struct Case { const char* text; std::vector<std::string> pieces; } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a@b", {"a", "b"}},
        {"a@", {"a", ""}},
        {"@@", {"", "", ""}},
        {"1@@3", {"1", "", "3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitString(c.text), c.pieces) << c.text;
        EXPECT_EQ(CountOfflinePieces(c.text), c.pieces.size()) << c.text;
        EXPECT_EQ(JoinStrings(c.pieces, "@"), c.text) << c.text;
    }
    EXPECT_EQ(JoinStrings({}, "@"), "");
    EXPECT_EQ(JoinStrings({"x", "y"}, ", "), "x, y");
}

// ----------------------------------------------------------- key forms

TEST(OfflineCodecKeys, Forms) {
    EXPECT_EQ(RecordKey("STV_2_InputAttr", 12), "STV_2_InputAttr12");
    EXPECT_EQ(RecordKey("CDT_1_WhiteCalData", 0), "CDT_1_WhiteCalData0");
    EXPECT_EQ(AreaKey("STS_6_MesCalStatus", 0), "STS_6_MesCalStatus0_");
    EXPECT_EQ(AreaKey("STS_7_Year", 2), "STS_7_Year2_");
    EXPECT_EQ(IndexKey("FLO_0_FluCoefMode", {0, 2}), "FLO_0_FluCoefMode0-2");
    EXPECT_EQ(IndexKey("JOB_1_Step", {3, 10, 4}), "JOB_1_Step3-10-4");
    EXPECT_EQ(IndexKey("X", {7}), "X7");
    EXPECT_EQ(RecordSuffix(2500), "2500");
    EXPECT_EQ(AreaSuffix(4), "4_");
    EXPECT_EQ(IndexSuffix({1, 2}), "1-2");
    // Two numbers with nothing between them, then "-".
    EXPECT_EQ(TwoNumberSuffix(1, 7), "17-");
    EXPECT_EQ(TwoNumberSuffix(0, 0), "00-");
    EXPECT_EQ(TwoNumberSuffix(1100, 1), "11001-");
}

TEST(OfflineCodecKeys, MapOrdersKeysByteWise) {
    OfflineMap map;
    SetOfflineValue(map, RecordKey("STV_2_InputAttr", 2), "a");
    SetOfflineValue(map, RecordKey("STV_2_InputAttr", 10), "b");
    SetOfflineValue(map, "STV_2_InputAttr", "c");
    std::vector<std::string> order;
    for (const auto& [k, v] : map) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"STV_2_InputAttr", "STV_2_InputAttr10", "STV_2_InputAttr2"}));
}

TEST(OfflineMapAccess, PresenceTestCreatesNothingIndexReadCreatesEmpty) {
    OfflineMap map;
    EXPECT_EQ(FindOfflineValue(map, "A"), nullptr);
    EXPECT_FALSE(HasOfflineKey(map, "A"));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(OfflineIndex(map, "A"), "");
    EXPECT_TRUE(HasOfflineKey(map, "A"));
    SetOfflineValue(map, "A", "1");
    SetOfflineValue(map, "A", "2");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(*FindOfflineValue(map, "A"), "2");
}

}  // namespace
