// The Lodrix protocol-5 tables under their Lodrix names: the shifted first
// illuminant, the second one with 0 for none, observer, geometry and colour
// space, each in the direction its name gives, with the refusals (-9953 for
// an interface value without a code, -9952 for a code without a value).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Lodrix/LodrixDevice5ValueMaps.h"

namespace {

using velto::test::CodeOf;

// Adapts a table's ToInstrument to one signature over 64-bit integers, so tables of different code
// types fit the same column of the case list. The lambda holds the map by reference, so the map
// has to outlive the returned function.
template <class Map> std::function<std::int64_t(std::int64_t)> In(const Map& m) {
    return [&m](std::int64_t v) { return static_cast<std::int64_t>(m.ToInstrument(v)); };
}
// The opposite direction through ToInterface, with the same lifetime rule. A map converts both
// ways whatever its name says, which is why the colour-space rows at the end pass a table named
// ToInstrument to this helper.
template <class Map> std::function<std::int64_t(std::int64_t)> Out(const Map& m) {
    return [&m](std::int64_t v) { return static_cast<std::int64_t>(m.ToInterface(v)); };
}

// First illuminants are shifted by one: 1 becomes code 0 and 23 becomes code 22, so 0 and 24 have
// no code. Second illuminants keep their number, because 0 is a value of its own there. Colour
// spaces 0, 2 and 4 become 1, 2 and 3, and the odd ones are refused.
TEST(Lodrix5ValueMaps, EveryNameInItsDirection) {
    constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
    constexpr int kUnexpected = VELTO_ERROR_UNEXPECTED_VALUE;
    // A row with code 0 has to convert to out. In a row with an error code, out is only a filler
    // and is not compared.
    const struct {
        const char* table;
        std::function<std::int64_t(std::int64_t)> convert;
        std::int64_t in;
        int code;
        std::int64_t out;
    } cases[] = {
        {"DispIll1 to instrument", In(Lodrix5DispIll1ToInstrument()), 1, 0, 0},
        {"DispIll1 to instrument", In(Lodrix5DispIll1ToInstrument()), 23, 0, 22},
        {"DispIll1 to instrument", In(Lodrix5DispIll1ToInstrument()), 0, kUnsupported, 0},
        {"DispIll1 to instrument", In(Lodrix5DispIll1ToInstrument()), 24, kUnsupported, 0},
        {"DispIll2 to instrument", In(Lodrix5DispIll2ToInstrument()), 0, 0, 0},
        {"DispIll2 to instrument", In(Lodrix5DispIll2ToInstrument()), 23, 0, 23},
        {"DispIll2 to instrument", In(Lodrix5DispIll2ToInstrument()), 24, kUnsupported, 0},
        {"DispIll1 to SDK", Out(Lodrix5DispIll1ToSdk()), 22, 0, 23},
        {"DispIll1 to SDK", Out(Lodrix5DispIll1ToSdk()), 23, kUnexpected, 0},
        {"DispIll2 to SDK", Out(Lodrix5DispIll2ToSdk()), 23, 0, 23},
        {"TargetIll1 to instrument", In(Lodrix5TargetIll1ToInstrument()), 23, 0, 22},
        {"TargetIll1 to SDK", Out(Lodrix5TargetIll1ToSdk()), 0, 0, 1},
        {"TargetIll2 to SDK", Out(Lodrix5TargetIll2ToSdk()), 24, kUnexpected, 0},
        {"JobIll1 to instrument", In(Lodrix5JobIll1ToInstrument()), 0, kUnsupported, 0},
        {"JobIll2 to SDK", Out(Lodrix5JobIll2ToSdk()), 0, 0, 0},
        {"DispObs1 to instrument", In(Lodrix5DispObs1ToInstrument()), 1, 0, 1},
        {"DispObs2 to instrument", In(Lodrix5DispObs2ToInstrument()), 2, kUnsupported, 0},
        {"TargetObs1 to SDK", Out(Lodrix5TargetObs1ToSdk()), 2, kUnexpected, 0},
        {"JobObs2 to SDK", Out(Lodrix5JobObs2ToSdk()), 1, 0, 1},
        {"JobGeometry to instrument", In(Lodrix5JobGeometryToInstrument()), 2, 0, 2},
        {"JobGeometry to instrument", In(Lodrix5JobGeometryToInstrument()), 3, kUnsupported, 0},
        {"JobGeometry to SDK", Out(Lodrix5JobGeometryToSdk()), 3, kUnexpected, 0},
        {"ColorSpace to instrument", In(Lodrix5TargetColorSpaceToInstrument()), 0, 0, 1},
        {"ColorSpace to instrument", In(Lodrix5TargetColorSpaceToInstrument()), 4, 0, 3},
        {"ColorSpace to instrument", In(Lodrix5TargetColorSpaceToInstrument()), 1, kUnsupported, 0},
        {"ColorSpace to instrument", In(Lodrix5TargetColorSpaceToInstrument()), 3, kUnsupported, 0},
        {"data attribute to colour space", Out(Lodrix5TargetColorSpaceToInstrument()), 2, 0, 2},
        {"data attribute to colour space", Out(Lodrix5TargetColorSpaceToInstrument()), 5, kUnexpected, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.in);
        // No row expects -1, so a conversion that throws before assigning cannot pass for a right
        // result.
        std::int64_t got = -1;
        EXPECT_EQ(CodeOf([&] { got = c.convert(c.in); }), c.code);
        // A refused conversion has no result to compare; got still holds -1 then.
        if (c.code == 0) {
            EXPECT_EQ(got, c.out);
        }
    }
}

}  // namespace
