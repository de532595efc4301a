// Small operations the device classes of many families share: reply-status
// tests, converters between the interface's fixed arrays and texts and the
// list-valued command fields, fixed-width byte copies, the latest-data test
// before a sample is saved, two record helpers and the image conversions
// used by the screen- and job-image functions.  None keeps state.
//
// Converters: a list of exactly n elements is cut or padded with zeros to n;
// a text in a fixed-width field is its characters up to its first zero byte
// (the whole width when it has none), then zeros: nothing behind the
// terminator is copied.  Identifiers are bytes and are copied whole.  A list shorter than an array fills only its own length; the
// rest of the array keeps its contents.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/CapabilityList.h"
#include "Sensor/InstrumentCommand.h"
#include "VeltoSDK.h"

// ------------------------------------------------------------ reply status
// True when the status text begins "ER2" (the fourth character is not
// looked at).
bool IsER2(const InstrumentStatus& status);
inline std::int32_t GetNumber(const InstrumentStatus& status) { return status.number; }
// ER2 with the number 0x80000000: the instrument holds no such record.
bool IsNoRecordStatus(const InstrumentStatus& status);

// Runs a loading exchange of `command`; an instrument error whose status
// says the record does not exist becomes VELTO_ERROR_NO_DATA (-9991), every
// other error passes on unchanged.
template <class Exchange>
void WithNoRecordAsNoData(const InstrumentCommand& command, Exchange&& exchange) {
    try {
        exchange();
    } catch (const VeltoErrorException&) {
        if (IsNoRecordStatus(command.GetStatus())) throw VeltoException(VELTO_ERROR_NO_DATA);
        throw;
    }
}

// ----------------------------------------------------------- command fields
// The value of an integer scalar field, sign-extended; -9992 for a field of
// another kind.
std::int64_t ScalarFieldValue(const Param& field);
// A list of floats into list field `index`, each value checked in single
// precision within the range the field declares (spectra: 0..300 on most
// families, -10..250 on Brask) and the count the field's own (-9992).
void SetListInDeclaredRange(InstrumentCommand& command, std::size_t index, const std::vector<float>& values);

// ------------------------------------------------------ array converters
// Exactly 10, 16, 20 or 30 bytes of a text of that width.
std::vector<std::uint8_t> CharArrayToVector10(const char* text);
std::vector<std::uint8_t> CharArrayToVector16(const char* text);
std::vector<std::uint8_t> CharArrayToVector20(const char* text);
std::vector<std::uint8_t> CharArrayToVector30(const char* text);
// The text of at most min(n, 16) bytes, padded with zeros to n.
std::vector<std::uint8_t> CharArrayToVectorN(const char* text, std::size_t n);
std::vector<std::uint8_t> UCharArrayToVector16(const std::uint8_t* bytes);
// The placeholder identifier: "uuid" followed by 12 blanks.
std::vector<std::uint8_t> MakeDefaultUuidVector();
// The low bytes of 5 ints.
std::vector<std::uint8_t> IntArrayToUCharVector5(const std::int32_t* values);
std::vector<std::int32_t> IntArrayToVector32(const std::int32_t* values);
std::vector<std::int16_t> ShortArrayToVector14(const std::int16_t* values);
std::vector<double> DoubleArrayToVector31(const double* values);
std::vector<float> DoubleArrayToFloatVector2(const double* values);
std::vector<float> DoubleArrayToFloatVector3_2(const double* values);
// count elements: the first min(count, 39) converted, the rest zero.
std::vector<float> DoubleArrayToFloatVector(const double* values, std::size_t count);
std::vector<float> FloatArrayToVector(const float* values, std::size_t count);
// Exactly 39 (or 3) elements of an interface array.
std::vector<float> DoubleArrayToFloatVector39(const double* values);
std::vector<double> DoubleArrayToVector39(const double* values);
std::vector<float> FloatArrayToVector39(const float* values);
std::vector<float> DoubleArrayToFloatVector3(const double* values);
std::vector<float> FloatArrayToVector3(const float* values);
// Exactly 8 bytes from an application's text: its characters up to its
// terminator (at most 8), zeros after them.  The text may be shorter than 8
// bytes, so nothing past its terminator is read.
std::vector<std::uint8_t> CharArrayToVector8_2(const char* text);

// Fixed-width copies: one template each way, with the named forms the
// wireless LAN and Bluetooth operations use.
// Exactly N bytes of a text field of at least N bytes: its characters up to
// the terminator (at most N), zeros after them; nothing behind the
// terminator is copied.
template <std::size_t N>
std::vector<std::uint8_t> FixedTextToVector(const void* text) {
    std::vector<std::uint8_t> out(N, 0);
    const char* chars = static_cast<const char*>(text);
    const std::size_t length = ::strnlen(chars, N);
    if (length != 0) std::memcpy(out.data(), chars, length);
    return out;
}
// Exactly N elements of a fixed array, each converted to T (an integer
// keeps its low bits).
template <class T, std::size_t N, class From>
std::vector<T> FixedArrayToVector(const From* values) {
    std::vector<T> out(N);
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<T>(values[i]);
    return out;
}
// The first min(size, N) values of a list into a fixed array, converted
// (unsigned values zero-extended); the rest of the array keeps its values.
template <std::size_t N, class T, class To>
void VectorToFixedArray(const std::vector<T>& values, To* out) {
    const std::size_t count = std::min(values.size(), N);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<To>(values[i]);
}
inline std::vector<std::uint8_t> UCharArrayToVector8(const void* pin) { return FixedTextToVector<8>(pin); }
inline std::vector<std::uint8_t> UCharArrayToVector12(const void* address) { return FixedTextToVector<12>(address); }
inline std::vector<std::uint8_t> CharArrayToVector32(const char* ssid) { return FixedTextToVector<32>(ssid); }
inline std::vector<std::uint8_t> CharArrayToVector63(const char* passKey) { return FixedTextToVector<63>(passKey); }
inline std::vector<std::uint8_t> CharArrayToVector100(const char* comment) { return FixedTextToVector<100>(comment); }
inline std::vector<std::uint16_t> IntArrayToUShortVector4(const std::int32_t* parts) {
    return FixedArrayToVector<std::uint16_t, 4>(parts);
}
// One 240-pixel line of a job image: the low 16 bits of pixels start to
// start + 239 of the 153600-pixel array; positions past its end stay 0.
std::vector<std::uint16_t> IntArrayToUShortVector240(const std::int32_t* pixels, std::size_t start);
inline void UShortVectorToIntArray4(const std::vector<std::uint16_t>& parts, std::int32_t* out) {
    VectorToFixedArray<4>(parts, out);
}

// A list into a fixed array: its first min(size, N) values; the rest of the
// array is left as it was.
void FloatVectorToDoubleArray39(const std::vector<float>& values, double* out);
void FloatVectorToDoubleArray3(const std::vector<float>& values, double* out);
void FloatVectorToArray39(const std::vector<float>& values, float* out);
void DoubleVectorToArray39(const std::vector<double>& values, double* out);

// ------------------------------------------------- fixed-width byte copies
// Length of a text in a fixed-width field: up to its first zero byte, the
// whole field when it has none.
template <std::size_t N>
std::size_t FieldTextLength(const char (&field)[N]) {
    return ::strnlen(field, N);
}
// Copies min(bytes.size(), n) received bytes to out.
inline void CopyBytes(const std::vector<std::uint8_t>& bytes, void* out, std::size_t n) {
    const std::size_t count = std::min(bytes.size(), n);
    if (count != 0) std::memcpy(out, bytes.data(), count);
}
// Replaces a byte-string field's bytes by exactly its width taken from data
// (bytes after a terminating zero included).  data must hold that many.
inline void AssignBytes(std::vector<std::uint8_t>& field, const void* data) {
    if (!field.empty()) std::memcpy(field.data(), data, field.size());
}

// ------------------------------------------------------------ latest data
// Before a sample is saved: the latest-data map (keyed by VeltoDataType)
// must hold the data types the record's measurement mode and specular
// component need; a missing one throws VELTO_ERROR_UNSUPPORTED_VALUE.
//   meas_mode 1: meas_scie 0 -> {1}, 1 -> {2}, 2 -> {1, 2}, other -> none
//   meas_mode 3: {3, 4};  other modes: none
template <class Record, class LatestData>
void CheckLatestDataForSample(const Record& record, const LatestData& latest) {
    auto require = [&](std::int32_t dataType) {
        if (latest.count(dataType) == 0) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    };
    if (record.meas_mode == 1) {
        if (record.meas_scie == 0 || record.meas_scie == 2) require(1);
        if (record.meas_scie == 1 || record.meas_scie == 2) require(2);
    } else if (record.meas_mode == 3) {
        require(3);
        require(4);
    }
}

// ---------------------------------------------------------- record helpers
// The short form of a cached sample header: every field from date through
// relation_target, then the name.
void SamplePropertyAllToSampleProperty(const VeltoSamplePropertyAll& all, VeltoSampleProperty* out);
// ClearCapabilityList (zeroes a capability record but for its kind) lives
// with the capability records in Instrument/Operations/CapabilityList.h.

// -------------------------------------------------------- image conversions
// Each copies width and height (and a job image's name), clears all 153600
// pixel entries of the target and converts min(width x height, 153600)
// pixels, the product taken as 64 bits and compared unsigned (a negative
// product converts all of them).
inline constexpr std::size_t kImagePixels = 153600;
std::size_t ImagePixelCount(std::int32_t width, std::int32_t height);
// 16-bit display pixel (red bits 11-15, green 5-10, blue 0-4) to 0x00RRGGBB;
// higher bits are ignored.
std::int32_t PixelToSdk(std::int32_t pixel);
// 0x00RRGGBB to the 16-bit display pixel; bits above 24 are ignored.
std::int32_t PixelToInstrument(std::int32_t pixel);
void ConvertScreenImageToSdk(const VeltoScreenImage& instrumentForm, VeltoScreenImage& out);
void ConvertJobImageToInstrument(const VeltoJobImage& in, VeltoJobImage& instrumentForm);
void ConvertJobImageToSdk(const VeltoJobImage& instrumentForm, VeltoJobImage& out);
