// A scripted instrument's side of the UV adjustment, for the online tests
// of every family that runs it: the fluorescent standard sample it measures
// (UV included for MeasCondUV 0, UV cut for 1), knobs that spoil one
// spectrum, and readers of the coefficient commands it receives.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Engines/UvAdjust/UvTestSpectra.h"
#include "support/FakeInstrument.h"

namespace velto::test {

struct UvAdjustSample {
    uvtest::SamplePair sample = uvtest::Fluorescent({10.0});
    bool zeroCutSci = false;  // the UV-cut SCI spectrum comes back all zero
    bool withGloss = true;    // the family's MSCG_100 ends with a gloss value

    // The MSCG_100 answer: SCI and SCE spectra of the requested UV condition.
    FakeInstrument::Handler Handler() {
        return [this](const FakeInstrument::Request& r) -> FakeInstrument::Reply {
            const auto fields = r.Fields();
            const bool cut = fields.size() >= 2 && fields[0] == 1;
            const uvtest::Spectrum& s = cut ? sample.cut : sample.full;
            Fields reply;
            for (int i = 0; i < 39; ++i) reply.F32(cut && zeroCutSci ? 0.0f : static_cast<float>(s[i]));
            for (int i = 0; i < 39; ++i) reply.F32(static_cast<float>(s[i]));
            if (withGloss) reply.F32(90.0f);
            return reply;
        };
    }
};

inline double DoubleAt(const std::vector<std::uint8_t>& fields, std::size_t at) {
    double v = 0;
    std::memcpy(&v, fields.data() + at, 8);
    return v;
}
inline std::uint16_t U16At(const std::vector<std::uint8_t>& fields, std::size_t at) {
    return static_cast<std::uint16_t>(fields.at(at) | (fields.at(at + 1) << 8));
}
// The 39 coefficients of a FLOS_1 request (after area and geometry).
inline std::vector<double> FluCoefOf(const std::vector<std::uint8_t>& fields) {
    std::vector<double> out;
    for (std::size_t i = 0; i < 39; ++i) out.push_back(DoubleAt(fields, 4 + 8 * i));
    return out;
}

}  // namespace velto::test
