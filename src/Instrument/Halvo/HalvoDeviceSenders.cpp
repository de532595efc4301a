// The named senders of HalvoDevice (one line each in HALVO1_SENDERS) and
// the converters between interface arrays and command-field lists.
#include <algorithm>
#include <cstring>

#include "Instrument/Halvo/HalvoDevice.h"

#define HALVO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void HalvoDevice::Perform_##CODE(Halvo_1_##CODE& command) { Perform(command, TIMEOUT); }
HALVO1_SENDERS(HALVO1_DEFINE_SENDER)
#undef HALVO1_DEFINE_SENDER

void HalvoDevice::Perform_MEAS_0(Halvo_1_MEAS_0& command, int timeoutMs) { Perform(command, timeoutMs); }

// ---------------------------------------------------------------- converters

namespace {
template <class To, std::size_t N, class From>
std::vector<To> ArrayToVector(const From* values) {
    std::vector<To> out(N);
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<To>(values[i]);
    return out;
}

template <std::size_t N, class From, class To>
void VectorToArray(const std::vector<From>& values, To* out) {
    const std::size_t n = std::min(values.size(), N);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<To>(values[i]);
}
}  // namespace

std::vector<float> DoubleArrayToFloatVector39(const double* v) { return ArrayToVector<float, 39>(v); }
std::vector<double> DoubleArrayToVector39(const double* v) { return ArrayToVector<double, 39>(v); }
std::vector<float> FloatArrayToVector39(const float* v) { return ArrayToVector<float, 39>(v); }
std::vector<float> DoubleArrayToFloatVector3(const double* v) { return ArrayToVector<float, 3>(v); }
std::vector<float> FloatArrayToVector3(const float* v) { return ArrayToVector<float, 3>(v); }
std::vector<float> DoubleArrayToFloatVector2(const double* v) { return ArrayToVector<float, 2>(v); }
std::vector<float> DoubleArrayToFloatVector3_2(const double* v) { return ArrayToVector<float, 3>(v); }

void FloatVectorToDoubleArray39(const std::vector<float>& v, double* out) { VectorToArray<39>(v, out); }
void DoubleVectorToArray39(const std::vector<double>& v, double* out) { VectorToArray<39>(v, out); }
void FloatVectorToArray39(std::vector<float> v, float* out) { VectorToArray<39>(v, out); }
void FloatVectorToDoubleArray3(std::vector<float> v, double* out) { VectorToArray<3>(v, out); }

std::vector<std::uint8_t> CharArrayToVector8_2(const char* text) {
    std::vector<std::uint8_t> out(8, 0);
    const std::size_t n = ::strnlen(text, out.size());
    std::memcpy(out.data(), text, n);
    return out;
}
