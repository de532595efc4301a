/*
 * Moves values between the interface's fixed arrays, texts and images and the vectors that command
 * fields carry. Most named converters only fix an element type and a width; the bounds and the
 * zero padding live in the file-local helpers ArrayToVector, VectorToArray and TextBytes, so a
 * change there reaches all their callers. Whole images pass through ConvertPixels, which is handed
 * the pixel conversion for the wanted direction.
 */
#include "Instrument/Operations/DeviceHelpers.h"

#include <cstddef>
#include <type_traits>

bool IsER2(const InstrumentStatus& status) {
    return status.category[0] == 'E' && status.category[1] == 'R' && status.category[2] == '2';
}

bool IsNoRecordStatus(const InstrumentStatus& status) {
    // The number is compared as unsigned because 0x80000000 held in a signed 32-bit value reads as
    // -2147483648.
    return IsER2(status) && static_cast<std::uint32_t>(status.number) == 0x80000000u;
}

namespace {
// Succeeds only when the field's dynamic type is Param_t of exactly T; on a mismatch out keeps its
// value, so the caller can try the next type.
template <class T>
bool TryRead(const Param& field, std::int64_t& out) {
    const auto* f = dynamic_cast<const Param_t<T>*>(&field);
    if (f == nullptr) return false;
    out = static_cast<std::int64_t>(f->value);
    return true;
}

// n elements: the first min(count, n) converted, the rest zero.
template <class To, class From>
std::vector<To> ArrayToVector(const From* values, std::size_t n, std::size_t count) {
    std::vector<To> out(n);
    const std::size_t m = std::min(n, count);
    for (std::size_t i = 0; i < m; ++i) out[i] = static_cast<To>(values[i]);
    return out;
}
template <class To, std::size_t N, class From>
std::vector<To> ArrayToVector(const From* values) {
    return ArrayToVector<To>(values, N, N);
}

template <std::size_t N, class From, class To>
void VectorToArray(const std::vector<From>& values, To* out) {
    const std::size_t n = std::min(values.size(), N);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<To>(values[i]);
}

// Exactly n bytes of a text read from at most `width` bytes: its characters
// up to its terminator (the whole width when it has none), zeros after them.
// Nothing behind the terminator is copied or read.
std::vector<std::uint8_t> TextBytes(const char* text, std::size_t n, std::size_t width) {
    std::vector<std::uint8_t> out(n, 0);
    // The smaller of n and width bounds the read: n = 20 with width 16 reads at most 16 characters
    // and leaves at least 4 zeros.
    const std::size_t copied = ::strnlen(text, std::min(n, width));
    if (copied != 0) std::memcpy(out.data(), text, copied);
    return out;
}
}  // namespace

std::int64_t ScalarFieldValue(const Param& field) {
    std::int64_t v = 0;
    // The chain stops at the first type that matches. The 64-bit result holds both signed and
    // unsigned sources: an int of -1 stays -1, an unsigned 0xFFFFFFFF becomes 4294967295. A float
    // or list field matches none and ends in the throw.
    if (TryRead<signed char>(field, v) || TryRead<unsigned char>(field, v) || TryRead<short>(field, v) ||
        TryRead<unsigned short>(field, v) || TryRead<int>(field, v) || TryRead<unsigned int>(field, v))
        return v;
    throw VeltoSensorCommandArgumentException();
}

void SetListInDeclaredRange(InstrumentCommand& command, std::size_t index, const std::vector<float>& values) {
    const SimRange& range = command.ParamAt(index).Range();
    // The bounds are narrowed to float because the values were floats before widening: 0.1f widens
    // to slightly more than the double 0.1, and would fail against an upper bound of 0.1 kept in
    // double precision.
    command.SetCheckedArray(index, std::vector<double>(values.begin(), values.end()),
                            static_cast<float>(range.min), static_cast<float>(range.max));
}

// ------------------------------------------------------------ converters
std::vector<std::uint8_t> CharArrayToVector10(const char* text) { return TextBytes(text, 10, 10); }
std::vector<std::uint8_t> CharArrayToVector16(const char* text) { return TextBytes(text, 16, 16); }
std::vector<std::uint8_t> CharArrayToVector20(const char* text) { return TextBytes(text, 20, 20); }
std::vector<std::uint8_t> CharArrayToVector30(const char* text) { return TextBytes(text, 30, 30); }
// Here n sets only the length of the result; the source is never read past 16 bytes, whatever n
// is.
std::vector<std::uint8_t> CharArrayToVectorN(const char* text, std::size_t n) { return TextBytes(text, n, 16); }
std::vector<std::uint8_t> CharArrayToVector8_2(const char* text) { return TextBytes(text, 8, 8); }

std::vector<std::uint8_t> UCharArrayToVector16(const std::uint8_t* bytes) {
    return std::vector<std::uint8_t>(bytes, bytes + 16);
}

std::vector<std::uint8_t> MakeDefaultUuidVector() {
    // Blanks fill all 16 bytes first, then the four letters overwrite the front; the literal's
    // terminating zero is not copied.
    std::vector<std::uint8_t> out(16, ' ');
    std::memcpy(out.data(), "uuid", 4);
    return out;
}

std::vector<std::uint8_t> IntArrayToUCharVector5(const std::int32_t* values) {
    return ArrayToVector<std::uint8_t, 5>(values);  // the low byte of each
}
std::vector<std::uint16_t> IntArrayToUShortVector240(const std::int32_t* pixels, std::size_t start) {
    std::vector<std::uint16_t> line(240, 0);
    // Both limits are needed for the last part of an image: with start 153500, entries 0 to 99 are
    // filled from pixels up to 153599 and the other 140 stay 0.
    for (std::size_t i = 0; i < line.size() && start + i < kImagePixels; ++i)
        line[i] = static_cast<std::uint16_t>(pixels[start + i]);
    return line;
}
std::vector<std::int32_t> IntArrayToVector32(const std::int32_t* v) { return ArrayToVector<std::int32_t, 32>(v); }
std::vector<std::int16_t> ShortArrayToVector14(const std::int16_t* v) { return ArrayToVector<std::int16_t, 14>(v); }
std::vector<double> DoubleArrayToVector31(const double* v) { return ArrayToVector<double, 31>(v); }
std::vector<float> DoubleArrayToFloatVector2(const double* v) { return ArrayToVector<float, 2>(v); }
std::vector<float> DoubleArrayToFloatVector3_2(const double* v) { return ArrayToVector<float, 3>(v); }
std::vector<float> DoubleArrayToFloatVector(const double* v, std::size_t count) {
    // count is the length of the result and 39 the limit on what is read: count 50 gives 39
    // converted values and 11 zeros, count 3 gives just 3.
    return ArrayToVector<float>(v, count, 39);
}
std::vector<float> FloatArrayToVector(const float* v, std::size_t count) { return ArrayToVector<float>(v, count, 39); }
std::vector<float> DoubleArrayToFloatVector39(const double* v) { return ArrayToVector<float, 39>(v); }
std::vector<double> DoubleArrayToVector39(const double* v) { return ArrayToVector<double, 39>(v); }
std::vector<float> FloatArrayToVector39(const float* v) { return ArrayToVector<float, 39>(v); }
std::vector<float> DoubleArrayToFloatVector3(const double* v) { return ArrayToVector<float, 3>(v); }
std::vector<float> FloatArrayToVector3(const float* v) { return ArrayToVector<float, 3>(v); }

void FloatVectorToDoubleArray39(const std::vector<float>& v, double* out) { VectorToArray<39>(v, out); }
void FloatVectorToDoubleArray3(const std::vector<float>& v, double* out) { VectorToArray<3>(v, out); }
void FloatVectorToArray39(const std::vector<float>& v, float* out) { VectorToArray<39>(v, out); }
void DoubleVectorToArray39(const std::vector<double>& v, double* out) { VectorToArray<39>(v, out); }

// -------------------------------------------------------- record helpers
void SamplePropertyAllToSampleProperty(const VeltoSamplePropertyAll& all, VeltoSampleProperty* out) {
    // The block copy below relies on both records laying out their fields alike up to
    // relation_target; a change that shifts that field in only one of them stops the build here.
    static_assert(offsetof(VeltoSampleProperty, relation_target) == offsetof(VeltoSamplePropertyAll, relation_target));
    std::memcpy(out, &all, offsetof(VeltoSampleProperty, relation_target) + sizeof out->relation_target);
    // The name is copied apart from the block, limited to the narrower of the two fields.
    std::memcpy(out->name, all.name, std::min(sizeof out->name, sizeof all.name));
}

// ----------------------------------------------------- image conversions
std::size_t ImagePixelCount(std::int32_t width, std::int32_t height) {
    // Widening before the multiplication keeps the product from overflowing: 65536 x 65536 would
    // not fit in 32 bits, but here it is simply capped at 153600.
    const auto product = static_cast<std::uint64_t>(static_cast<std::int64_t>(width) * height);
    return static_cast<std::size_t>(std::min<std::uint64_t>(product, kImagePixels));
}

std::int32_t PixelToSdk(std::int32_t pixel) {
    const auto p = static_cast<std::uint32_t>(pixel);
    // Scaling maps full intensity to full intensity (31 to 255) and the cast drops the fraction:
    // 16 gives 131.6, stored as 131.
    const auto r = static_cast<std::uint32_t>(((p >> 11) & 0x1F) * 255.0 / 31);
    const auto g = static_cast<std::uint32_t>(((p >> 5) & 0x3F) * 255.0 / 63);
    const auto b = static_cast<std::uint32_t>((p & 0x1F) * 255.0 / 31);
    return static_cast<std::int32_t>(r << 16 | g << 8 | b);
}

std::int32_t PixelToInstrument(std::int32_t pixel) {
    const auto p = static_cast<std::uint32_t>(pixel);
    // The fraction is dropped here too, so this is not an exact inverse of PixelToSdk: red 16
    // becomes 131 there, and 131 comes back as 15.9, stored as 15.
    const auto r = static_cast<std::uint32_t>(((p >> 16) & 0xFF) * 31.0 / 255);
    const auto g = static_cast<std::uint32_t>(((p >> 8) & 0xFF) * 63.0 / 255);
    const auto b = static_cast<std::uint32_t>((p & 0xFF) * 31.0 / 255);
    return static_cast<std::int32_t>(r << 11 | g << 5 | b);
}

namespace {
// from and to must be different objects, since the target's pixels are cleared before the source's
// are read. Width and height are copied unchanged even when the pixel count is capped.
template <class Image, class Convert>
void ConvertPixels(const Image& from, Image& to, Convert convert) {
    to.width = from.width;
    to.height = from.height;
    std::memset(to.data, 0, sizeof to.data);
    const std::size_t count = ImagePixelCount(from.width, from.height);
    for (std::size_t i = 0; i < count; ++i) to.data[i] = convert(from.data[i]);
}
}  // namespace

void ConvertScreenImageToSdk(const VeltoScreenImage& instrumentForm, VeltoScreenImage& out) {
    ConvertPixels(instrumentForm, out, PixelToSdk);
}

void ConvertJobImageToInstrument(const VeltoJobImage& in, VeltoJobImage& instrumentForm) {
    ConvertPixels(in, instrumentForm, PixelToInstrument);
    // ConvertPixels handles only width, height and data, so the name is copied separately, at its
    // full width.
    std::memcpy(instrumentForm.name, in.name, sizeof in.name);
}

void ConvertJobImageToSdk(const VeltoJobImage& instrumentForm, VeltoJobImage& out) {
    ConvertPixels(instrumentForm, out, PixelToSdk);
    std::memcpy(out.name, instrumentForm.name, sizeof out.name);
}
