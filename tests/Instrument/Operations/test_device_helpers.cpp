// The shared device helpers without an instrument: reply-status tests and
// the no-record rule, the converters (lengths, padding, bytes after a
// terminator, shorter and longer lists), the latest-data test before a
// sample is saved, the sample-header short form, and the image conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Operations/DeviceHelpers.h"

namespace {

using velto::test::CodeOf;

// The array reference accepts only a literal of exactly four characters plus its terminator, so a
// wrong-length category does not compile. Four bytes are copied and no terminator is stored, which
// is why readers of category must pass the length 4.
InstrumentStatus Status(const char (&text)[5], std::uint32_t number) {
    InstrumentStatus s;
    std::memcpy(s.category, text, 4);
    // 0x80000000u does not fit a signed 32-bit number and turns into the lowest one, -2147483648;
    // the tests write it unsigned to keep the bit pattern readable.
    s.number = static_cast<std::int32_t>(number);
    return s;
}

// The no-record answer needs both halves of the status: ER2 with 0x00100000 is not one, and
// neither is ER1 or OK00 with 0x80000000.
TEST(ReplyStatus, ER2AndTheNoRecordNumber) {
    struct Case {
        InstrumentStatus status;
        bool er2, noRecord;
    } cases[] = {
        {Status("ER2 ", 0x80000000u), true, true},
        {Status("ER2X", 0x80000000u), true, true},  // the fourth character is not looked at
        {Status("ER2 ", 0x00100000u), true, false},
        {Status("ER1 ", 0x80000000u), false, false},
        {Status("OK00", 0x80000000u), false, false},
        {Status("ER  ", 0x80000000u), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsER2(c.status), c.er2) << std::string(c.status.category, 4);
        EXPECT_EQ(IsNoRecordStatus(c.status), c.noRecord) << std::string(c.status.category, 4);
        EXPECT_EQ(GetNumber(c.status), c.status.number);
    }
}

// A command that is never sent: the test sets its status by hand, so the error mapping can be
// checked against any reply.
class LoadCommand : public InstrumentCommand {
public:
    LoadCommand() : InstrumentCommand("STVG", 101) {}
};

// WithNoRecordAsNoData looks at the command's status once the wrapped call has thrown. The code
// -9986 must come out unchanged both for ER2 with another number and for ER1 with 0x80000000, so
// the number alone never turns an error into no-data.
TEST(ReplyStatus, NoRecordBecomesNoDataOtherErrorsPassOn) {
    struct Case {
        InstrumentStatus status;
        int thrown, expected;
    } cases[] = {
        {Status("ER2 ", 0x80000000u), VELTO_ERROR_NO_DATA, VELTO_ERROR_NO_DATA},
        {Status("ER2 ", 0x00100000u), VELTO_ERROR_NO_DATA, VELTO_ERROR_NO_DATA},
        {Status("ER2 ", 0x00000001u), -9986, -9986},
        {Status("ER1 ", 0x80000000u), -9986, -9986},
    };
    for (const Case& c : cases) {
        LoadCommand cmd;
        cmd.SetStatus(c.status);
        EXPECT_EQ(CodeOf([&] { WithNoRecordAsNoData(cmd, [&] { throw VeltoErrorException(c.thrown); }); }),
                  c.expected);
    }
    // Without an exception the wrapper adds nothing: the call runs exactly once and is not
    // repeated.
    LoadCommand ok;
    int ran = 0;
    WithNoRecordAsNoData(ok, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

// The length is given rather than measured, so expected bytes may contain zeros or come from a
// field without a terminator.
std::vector<std::uint8_t> B(const char* text, std::size_t n) {
    return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text),
                                     reinterpret_cast<const std::uint8_t*>(text) + n);
}
std::vector<std::uint8_t> Zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }
// Takes the left side by value and appends to that copy, so an expected field reads as text +
// padding. It has to be declared in a scope around the tests, since argument-dependent lookup for
// vectors searches only std.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The field is 32 bytes, longer than the widest converter's 30, and filled with a visible letter,
// so a byte taken from behind the terminator or past the field's width shows up in the result.
TEST(Converters, TextsStopAtTheTerminatorAndZerosFollow) {
    char field[32];
    std::memset(field, 'z', sizeof field);
    std::memcpy(field, "abcde", 6);  // "abcde", its terminator, then 'z'...
    EXPECT_EQ(CharArrayToVector20(field), B("abcde", 5) + Zeros(15));
    EXPECT_EQ(CharArrayToVector16(field), B("abcde", 5) + Zeros(11));
    EXPECT_EQ(CharArrayToVector30(field), B("abcde", 5) + Zeros(25));
    // At most 16 bytes of the text, padded to n.
    EXPECT_EQ(CharArrayToVectorN(field, 20), B("abcde", 5) + Zeros(15));
    // A length below the text's cuts it and leaves no room for a terminator: "abcde" at 4 gives
    // the four bytes "abcd".
    EXPECT_EQ(CharArrayToVectorN(field, 4), B("abcd", 4));
    // A text without terminator fills the field and nothing beyond it is read.
    std::memset(field, 'y', sizeof field);
    EXPECT_EQ(CharArrayToVector30(field), B(field, 30));
    EXPECT_EQ(CharArrayToVector16(field), B(field, 16));
    // Here the two limits differ: 16 bytes come from the text although 20 are asked for, and the
    // last 4 are zeros.
    EXPECT_EQ(CharArrayToVectorN(field, 20), B(field, 16) + Zeros(4));
    field[0] = 0;
    EXPECT_EQ(CharArrayToVector20(field), Zeros(20)) << "an empty text is all zeros";
    // An application's bare text: nothing after its terminator is read.
    const char* shortId = "ab";
    // This array has only 3 bytes, so a plain 8-byte copy would read outside it; the converter has
    // to stop at the terminator and supply the six zeros itself.
    EXPECT_EQ(CharArrayToVector8_2(shortId), B("ab\0\0\0\0\0\0", 8));
    EXPECT_EQ(CharArrayToVector8_2("ABCDEFGHIJ"), B("ABCDEFGH", 8));
    // The default is padded with spaces up to 16 bytes, not with zeros like the converted texts.
    EXPECT_EQ(MakeDefaultUuidVector(), B("uuid            ", 16));
    // These are raw bytes, not text: the leading 0 must not end the copy, and 255 must survive it.
    const std::uint8_t id[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
    EXPECT_EQ(UCharArrayToVector16(id), std::vector<std::uint8_t>(id, id + 16));
}

TEST(Converters, NumbersToListsOfExactLength) {
    const std::int32_t five[5] = {1, 0x1FF, -1, 256, 0x7F};
    // Each number keeps its low byte and is not clamped: 0x1FF gives 0xFF, -1 gives 0xFF and 256
    // gives 0.
    EXPECT_EQ(IntArrayToUCharVector5(five), (std::vector<std::uint8_t>{1, 0xFF, 0xFF, 0, 0x7F}));

    std::vector<float> floats(45);
    // Each element holds its index plus one, so a shifted copy is noticed: index 38, the last one
    // copied, must be 39.
    for (std::size_t i = 0; i < floats.size(); ++i) floats[i] = static_cast<float>(i + 1);
    const std::vector<float> f45 = FloatArrayToVector(floats.data(), 45);
    ASSERT_EQ(f45.size(), 45u);
    EXPECT_EQ(f45[38], 39.0f);
    // At most 39 values are taken from the source. A request for 45 still returns 45 elements, the
    // last six being 0, while a request for 10 returns just the first ten.
    for (std::size_t i = 39; i < 45; ++i) EXPECT_EQ(f45[i], 0.0f) << i;
    const std::vector<float> f10 = FloatArrayToVector(floats.data(), 10);
    EXPECT_EQ(f10, std::vector<float>(floats.begin(), floats.begin() + 10));

    // 0.5 is exact in both float and double, so the narrowed values can be compared for equality.
    std::vector<double> doubles(45, 0.5);
    const std::vector<float> d45 = DoubleArrayToFloatVector(doubles.data(), 45);
    ASSERT_EQ(d45.size(), 45u);
    EXPECT_EQ(d45[38], 0.5f);
    EXPECT_EQ(d45[39], 0.0f);
    EXPECT_EQ(DoubleArrayToFloatVector2(doubles.data()).size(), 2u);
    EXPECT_EQ(DoubleArrayToFloatVector3_2(doubles.data()).size(), 3u);
    EXPECT_EQ(DoubleArrayToVector31(doubles.data()), std::vector<double>(31, 0.5));
    const std::int32_t ints[32] = {7, -7};
    const std::vector<std::int32_t> i32 = IntArrayToVector32(ints);
    ASSERT_EQ(i32.size(), 32u);
    EXPECT_EQ(i32[1], -7);
    const std::int16_t shorts[14] = {-1, 2};
    EXPECT_EQ(ShortArrayToVector14(shorts).size(), 14u);
    EXPECT_EQ(ShortArrayToVector14(shorts)[0], -1);
}

TEST(Converters, ListsIntoArraysFillOnlyTheirLength) {
    // A list longer than 39 is cut, a shorter one writes only what it has. The arrays have 41
    // elements, so even the 45-value list must leave the last two at -1, and an empty list must
    // leave all of them so.
    struct Case {
        std::size_t listSize;
        std::size_t written;
    } cases[] = {{10, 10}, {39, 39}, {45, 39}, {0, 0}};
    for (const Case& c : cases) {
        std::vector<float> list(c.listSize, 2.5f);
        double out[41];
        std::fill(std::begin(out), std::end(out), -1.0);
        FloatVectorToDoubleArray39(list, out);
        for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(out[i], i < c.written ? 2.5 : -1.0) << c.listSize << " " << i;

        float outF[41];
        std::fill(std::begin(outF), std::end(outF), -1.0f);
        FloatVectorToArray39(list, outF);
        for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(outF[i], i < c.written ? 2.5f : -1.0f) << i;

        std::vector<double> dlist(c.listSize, 4.0);
        // The array is used a second time, so it is reset first; otherwise values from the float
        // conversion could hide elements this one did not write.
        std::fill(std::begin(out), std::end(out), -1.0);
        DoubleVectorToArray39(dlist, out);
        for (std::size_t i = 0; i < 41; ++i) EXPECT_EQ(out[i], i < c.written ? 4.0 : -1.0) << i;
    }
    // The fourth element is a guard: five values go in, three are written and it stays -1.
    double three[4] = {-1, -1, -1, -1};
    FloatVectorToDoubleArray3({1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, three);
    EXPECT_EQ(three[2], 3.0);
    EXPECT_EQ(three[3], -1.0);
}

// In mode 1 meas_scie picks the types needed: 0 needs type 1, 1 needs type 2, 2 needs both, and 7
// needs none. The mode 3 rows need types 3 and 4 whatever meas_scie is, so {1, 2, 4} fails for
// want of 3. Modes 0 and 2 pass with nothing present.
TEST(LatestDataForSample, EachModeNeedsItsDataTypes) {
    struct Case {
        std::int32_t mode, scie;
        std::set<std::int32_t> present;
        int code;
    } cases[] = {
        {1, 0, {1}, 0},
        {1, 0, {2}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {1, 1, {2}, 0},
        {1, 1, {1}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {1, 2, {1, 2}, 0},
        {1, 2, {1}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {1, 2, {2}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {1, 7, {}, 0},
        {3, 0, {3, 4}, 0},
        {3, 9, {3}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {3, 1, {1, 2, 4}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {2, 2, {}, 0},
        {0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        VeltoSamplePropertyAll record{};
        record.meas_mode = c.mode;
        record.meas_scie = c.scie;
        std::map<std::int32_t, std::vector<float>> floats;
        std::map<std::int32_t, std::vector<double>> doubles;
        // The same types go into a float map and a double map, as both overloads must decide
        // alike.
        for (std::int32_t type : c.present) {
            floats[type] = std::vector<float>(39);
            doubles[type] = std::vector<double>(39);
        }
        EXPECT_EQ(CodeOf([&] { CheckLatestDataForSample(record, floats); }), c.code) << c.mode << "/" << c.scie;
        EXPECT_EQ(CodeOf([&] { CheckLatestDataForSample(record, doubles); }), c.code) << c.mode << "/" << c.scie;
    }
}

TEST(RecordHelpers, SampleHeaderShortForm) {
    VeltoSamplePropertyAll all{};
    for (int i = 0; i < 6; ++i) all.date[i] = 2024 + i;
    all.meas_angle = 0x10;
    all.meas_ldirection = 2;
    all.relation_target = 77;
    all.traceability_cal = 9;
    std::strcpy(all.name, "sample seven");
    VeltoSampleProperty out;
    // The output starts as 0xEE bytes, so a field the conversion forgets cannot pass for a copied
    // one.
    std::memset(&out, 0xEE, sizeof out);
    SamplePropertyAllToSampleProperty(all, &out);
    EXPECT_EQ(out.date[5], 2029);
    EXPECT_EQ(out.meas_angle, 0x10);
    EXPECT_EQ(out.meas_ldirection, 2);
    EXPECT_EQ(out.relation_target, 77);
    // Compares the whole name field, including the zeros behind the text, which a copy stopping at
    // the terminator would leave as 0xEE.
    EXPECT_EQ(std::memcmp(out.name, all.name, sizeof out.name), 0);
}

// A product above 153600 or below zero counts as the full 153600, while 0 stays 0. 65536 x 65536
// is 2 to the 32nd, which would wrap to 0 in 32 bits, so the product has to be formed in a wider
// type.
TEST(ImageConversions, PixelCountsAndThePixelForms) {
    struct Count {
        std::int32_t w, h;
        std::size_t pixels;
    } counts[] = {{2, 3, 6}, {480, 480, 153600}, {640, 480, 153600}, {-1, 5, 153600}, {0, 100, 0},
                  {65536, 65536, 153600}, {-65536, 65536, 153600}};
    for (const Count& c : counts) EXPECT_EQ(ImagePixelCount(c.w, c.h), c.pixels) << c.w << "x" << c.h;

    // The instrument packs 5 bits of red, 6 of green and 5 of blue; the SDK uses 8 bits each. The
    // last row shows the way back losing a step: 0x0841 (1, 2, 1) becomes 8, 8, 8, and 8 of 255
    // lies just under 1 of 31 and 2 of 63, so it returns as 0, 1, 0, which is 0x0020.
    struct Pixel {
        std::int32_t instrument, sdk, back;
    } pixels[] = {{0xFFFF, 0x00FFFFFF, 0xFFFF}, {0, 0, 0}, {0xF800, 0x00FF0000, 0xF800},
                  {0x07E0, 0x0000FF00, 0x07E0}, {0x001F, 0x000000FF, 0x001F}, {0x0841, 0x00080808, 0x0020}};
    for (const Pixel& p : pixels) {
        EXPECT_EQ(PixelToSdk(p.instrument), p.sdk) << std::hex << p.instrument;
        EXPECT_EQ(PixelToSdk(p.instrument | 0x7FFF0000), p.sdk) << "bits above 16 are ignored";
        EXPECT_EQ(PixelToInstrument(p.sdk), p.back) << std::hex << p.sdk;
        EXPECT_EQ(PixelToInstrument(p.sdk | 0x7F000000), p.back) << "bits above 24 are ignored";
    }
}

TEST(ImageConversions, OnlyThePixelAreaIsConvertedAndTheRestCleared) {
    // Each image holds 153600 pixels, so the records live on the heap instead of the test's stack.
    auto in = std::make_unique<VeltoJobImage>();
    auto dev = std::make_unique<VeltoJobImage>();
    in->width = 2;
    in->height = 2;
    std::fill(std::begin(in->data), std::end(in->data), 0x00FFFFFF);
    std::strcpy(in->name, "job image");
    // Filling the target with another value first proves that the zeros checked below were written
    // by the conversion.
    std::fill(std::begin(dev->data), std::end(dev->data), 0x1234);
    ConvertJobImageToInstrument(*in, *dev);
    EXPECT_EQ(dev->width, 2);
    EXPECT_STREQ(dev->name, "job image");
    // 2 x 2 gives four pixels: index 3 is the last converted, and index 4 is cleared although the
    // source is white there too.
    EXPECT_EQ(dev->data[3], 0xFFFF);
    EXPECT_EQ(dev->data[4], 0);
    EXPECT_EQ(dev->data[153599], 0);

    dev->width = 480;  // more than the record holds
    dev->height = 480;
    std::fill(std::begin(dev->data), std::end(dev->data), 0xFFFF);
    auto back = std::make_unique<VeltoJobImage>();
    ConvertJobImageToSdk(*dev, *back);
    // Only the number of converted pixels is capped; the stated height is passed on as it came.
    EXPECT_EQ(back->height, 480);
    EXPECT_EQ(back->data[153599], 0x00FFFFFF);

    auto screen = std::make_unique<VeltoScreenImage>();
    auto out = std::make_unique<VeltoScreenImage>();
    screen->width = -3;  // a negative product converts the whole area
    screen->height = 7;
    std::fill(std::begin(screen->data), std::end(screen->data), 0xF800);
    ConvertScreenImageToSdk(*screen, *out);
    EXPECT_EQ(out->width, -3);
    EXPECT_EQ(out->data[0], 0x00FF0000);
    EXPECT_EQ(out->data[153599], 0x00FF0000);
}

}  // namespace
