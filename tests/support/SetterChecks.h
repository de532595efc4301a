// Case tables of the setter tests of every instrument family and the loops
// that walk them; a family's test lists its cases and calls these.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/CommandCatalogue.h"

namespace CommandCatalogue {

// A bounded scalar field and how it is stored: lo and hi must be stored,
// below and above refused (see CheckBounds).
struct BoundsCase {
    const char* label;
    Maker make;
    ScalarSetter set;
    std::size_t index;
    const char* field;
    double lo, hi, below, above;
};

// CheckBounds on every case; narrowedBelow as there.
inline void CheckBoundsCases(const std::vector<BoundsCase>& cases, std::size_t narrowedBelow) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto cmd = c.make();
        CheckBounds(*cmd, c.set, c.index, c.field, c.lo, c.hi, c.below, c.above, narrowedBelow);
    }
}

// A scalar field through the checked store with its declared range: the
// values it must store and those it must refuse (see CheckDeclaredValues).
struct DeclaredCase {
    const char* label;
    Maker make;
    std::size_t index;
    const char* field;
    std::vector<double> accepted, refused;
};

// CheckDeclaredValues on every case; integerOnly as there.
inline void CheckDeclaredCases(const std::vector<DeclaredCase>& cases, bool integerOnly) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.field);
        const auto cmd = c.make();
        CheckDeclaredValues(*cmd, c.index, c.field, c.accepted, c.refused, integerOnly);
    }
}

// A byte string of a command and its length.
struct TextCase {
    const char* label;
    std::function<Param_ucharstr&()> field;
    std::size_t size;
};

// Byte strings take at most their size: the field is cleared, then the
// bytes are copied to its start; a longer text leaves the field as it was.
inline void CheckTextCases(const std::vector<TextCase>& cases) {
    for (const auto& t : cases) {
        SCOPED_TRACE(t.label);
        Param_ucharstr& f = t.field();
        ASSERT_EQ(f.GetSize(), t.size);
        f.SetText(std::string(t.size, 'X'));
        EXPECT_EQ(f.bytes, Bytes(t.size, 'X')) << "a full text has no terminator";
        ExpectRefused([&] { f.SetText(std::string(t.size + 1, 'Y')); }, "one byte too long");
        EXPECT_EQ(f.bytes, Bytes(t.size, 'X'));
        f.SetText("AB");
        Bytes expected(t.size, 0);
        expected[0] = 'A', expected[1] = 'B';
        EXPECT_EQ(f.bytes, expected) << "a shorter text is followed by zeros";
    }
}

// The values of an array field of any element type.
inline std::vector<double> ArrayFieldValues(Param& p) {
    const auto as = [](const auto& values) { return std::vector<double>(values.begin(), values.end()); };
    if (auto* f = dynamic_cast<ParamArray_t<std::uint8_t>*>(&p)) return as(f->values);
    if (auto* f = dynamic_cast<ParamArray_t<std::int16_t>*>(&p)) return as(f->values);
    if (auto* f = dynamic_cast<ParamArray_t<std::uint16_t>*>(&p)) return as(f->values);
    if (auto* f = dynamic_cast<ParamArray_t<std::int32_t>*>(&p)) return as(f->values);
    if (auto* f = dynamic_cast<ParamArray_t<std::uint32_t>*>(&p)) return as(f->values);
    if (auto* f = dynamic_cast<ParamArray_t<float>*>(&p)) return as(f->values);
    if (auto* f = dynamic_cast<ParamArray_t<double>*>(&p)) return as(f->values);
    ADD_FAILURE() << p.Name() << " is not an array";
    return {};
}

// An array field through the checked store with its declared range: the
// list it must store and the lists it must refuse (wrong counts, an element
// out of range), the field unchanged after each refusal.
struct DeclaredArrayCase {
    const char* label;
    Maker make;
    std::size_t index;
    const char* field;
    std::vector<double> accepted;
    std::vector<std::vector<double>> refused;
};

inline void CheckDeclaredArrayCases(const std::vector<DeclaredArrayCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.field);
        auto cmd = c.make();
        Param& p = cmd->ParamAt(c.index);
        ASSERT_STREQ(p.Name(), c.field);
        ASSERT_TRUE(p.Range().set);
        cmd->SetCheckedArray(c.index, c.accepted, p.Range().min, p.Range().max);
        ASSERT_EQ(ArrayFieldValues(p), c.accepted);
        for (const auto& bad : c.refused) {
            ExpectRefused([&] { cmd->SetCheckedArray(c.index, bad, p.Range().min, p.Range().max); },
                          std::to_string(bad.size()) + " values");
            EXPECT_EQ(ArrayFieldValues(p), c.accepted) << "a refusal changed the field";
        }
    }
}

// The named setters of the target colour-data class of protocol 5 (the same
// layout in every family that has it): TargetNo and the display conditions
// by position, each on a fresh command of the class make builds.  Full
// values are checked before narrowing (65537 does not pass as target 1).
inline void CheckProtocol5ColourSetters(const Maker& make) {
    using Set = void (InstrumentCommand::*)(std::int64_t);
    const struct {
        Set set;
        std::size_t index;
        const char* name;
        double lo, hi, below, above;
    } colour[] = {
        {&InstrumentCommand::SetParam0_1To1100_U16, 0, "TargetNo", 1, 1100, 0, 1101},
        {&InstrumentCommand::SetParam2_0To1_U16, 2, "DispCondObs1", 0, 1, -1, 2},
        {&InstrumentCommand::SetParam3_0To22_U16, 3, "DispCondIll1", 0, 22, -1, 23},
        {&InstrumentCommand::SetParam4_0To1_U16, 4, "DispCondObs2", 0, 1, -1, 2},
        {&InstrumentCommand::SetParam5_0To23_U16, 5, "DispCondIll2", 0, 23, -1, 24},
    };
    for (const auto& c : colour) {
        SCOPED_TRACE(c.name);
        const auto cmd = make();
        CheckBounds(*cmd, [&](InstrumentCommand& x, double v) { (x.*c.set)(static_cast<std::int64_t>(v)); }, c.index,
                    c.name, c.lo, c.hi, c.below, c.above, 8);
    }
}

}  // namespace CommandCatalogue

// How the setter tests spell a BoundsCase:
//   NAMED     the named integer setter SETTER of CLS;
//   FLOAT     the named floating-point setter SETTER of CLS;
//   DECLARED  a field without a named setter: the checked store with the
//             range its declaration gives (the range the offline responders
//             apply as well).
#define NAMED(CLS, SETTER, INDEX, FIELD, LO, HI, BELOW, ABOVE)                                              \
    ::CommandCatalogue::BoundsCase{#CLS "::" #SETTER, ::CommandCatalogue::Make<CLS>(),                      \
                                   [](InstrumentCommand& c, double v) { c.SETTER(static_cast<std::int64_t>(v)); }, \
                                   INDEX, FIELD, LO, HI, BELOW, ABOVE}
#define FLOAT(CLS, SETTER, INDEX, FIELD, LO, HI, BELOW, ABOVE)                                                        \
    ::CommandCatalogue::BoundsCase{#CLS "::" #SETTER, ::CommandCatalogue::Make<CLS>(),                                \
                                   [](InstrumentCommand& c, double v) { c.SETTER(v); }, INDEX, FIELD, LO, HI, BELOW, \
                                   ABOVE}
#define DECLARED(CLS, INDEX, FIELD, LO, HI, BELOW, ABOVE)                          \
    ::CommandCatalogue::BoundsCase{#CLS " declared " FIELD, ::CommandCatalogue::Make<CLS>(), \
                                   [](InstrumentCommand& c, double v) {            \
                                       const SimRange& r = c.ParamAt(INDEX).Range(); \
                                       ASSERT_TRUE(r.set);                         \
                                       c.SetCheckedScalar(INDEX, v, r.min, r.max); \
                                   },                                              \
                                   INDEX, FIELD, LO, HI, BELOW, ABOVE}
