// Range-checked stores of the Wexo protocol-2 fields: the ranges that differ
// from protocol 1, the spectrum and identifier list setters, and every item
// of the 20-item tolerance layout in the four tables that carry it.  Edges
// are accepted, values just outside refused on their full value, and a
// refused store leaves the field as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Wexo/Wexo1Commands.h"
#include "Sensor/Wexo/Wexo2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// A row gives the field's index and name, then the values to accept and those to refuse. Several
// refused values would pass if they were narrowed before the check: 65596 becomes 60 in 16 bits,
// 259 becomes 3 and 257 becomes 1 in 8 bits, and 4294967296 becomes 0 in 32 bits. The protocol-1
// rows pin the narrower limits there, such as 127 against 511 for DispCondType.
TEST(Wexo2Setters, ScalarsKeepTheirDeclaredRange) {
    CheckDeclaredCases({
        // power and diagnosis: a fourth result code
        {"BATS_1", Make<Wexo_2_BATS_1>(), 0, "AutoPowerOff", {0, 60}, {61, -1, 65596}},
        {"BATG_1", Make<Wexo_2_BATG_1>(), 0, "AutoPowerOff", {60}, {61}},
        {"MTRS_10", Make<Wexo_2_MTRS_10>(), 6, "Repeatability", {0, 3}, {4, 259}},
        {"MTRS_10", Make<Wexo_2_MTRS_10>(), 8, "LightSource", {3}, {4}},
        {"MTRG_10", Make<Wexo_2_MTRG_10>(), 7, "Reproducibility", {3}, {4}},
        {"protocol-1 MTRS_10", Make<Wexo_1_MTRS_10>(), 6, "Repeatability", {2}, {3}},
        {"MTRS_10", Make<Wexo_2_MTRS_10>(), 1, "Month", {1, 12}, {0, 13}},
        // display conditions
        {"OCNS_2", Make<Wexo_2_OCNS_2>(), 0, "DispCondType", {1, 511}, {0, 512}},
        {"OCNG_2", Make<Wexo_2_OCNG_2>(), 0, "DispCondType", {511}, {512}},
        {"protocol-1 OCNS_2", Make<Wexo_1_OCNS_2>(), 0, "DispCondType", {127}, {128}},
        {"OCNS_3", Make<Wexo_2_OCNS_3>(), 1, "DispCondObs2", {0, 1}, {2}},
        {"OCNS_4", Make<Wexo_2_OCNS_4>(), 0, "DispCondIll1", {0, 11}, {12, -1}},
        {"OCNS_4", Make<Wexo_2_OCNS_4>(), 1, "DispCondIll2", {0, 12}, {13}},
        {"OCNG_4", Make<Wexo_2_OCNG_4>(), 1, "DispCondIll2", {12}, {13}},
        {"OCNS_6", Make<Wexo_2_OCNS_6>(), 0, "DispCondEquation", {0, 6}, {7}},
        {"OCNS_12", Make<Wexo_2_OCNS_12>(), 0, "LightDisp", {0, 1}, {2, -1}},
        // addresses of the tables, on their full value
        {"LMTS_101", Make<Wexo_2_LMTS_101>(), 0, "DataType", {0, 5}, {6, -1}},
        {"LMTS_102", Make<Wexo_2_LMTS_102>(), 0, "LightTypeFull", {0, 2}, {3, -1, 4294967296.0}},
        {"LMTG_102", Make<Wexo_2_LMTG_102>(), 1, "DataType", {0, 5}, {6, -1}},
        {"STVG_200", Make<Wexo_2_STVG_200>(), 0, "TargetNo", {1, 200}, {0, 201, 257}},
        {"STVG_200", Make<Wexo_2_STVG_200>(), 1, "LightTypeFull", {0, 2}, {3, -1}},
        {"STVS_200", Make<Wexo_2_STVS_200>(), 2, "DataType", {0, 5}, {6}},
        // tolerance items named by the tables
        {"STVS_200", Make<Wexo_2_STVS_200>(), 56, "UpperValueE99o", {0, 2000}, {2001, -1}},
        {"STVS_200", Make<Wexo_2_STVS_200>(), 134, "LowerValueFF_2", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_102", Make<Wexo_2_LMTS_102>(), 3, "UpperValueL", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_102", Make<Wexo_2_LMTS_102>(), 23, "UpperValueE", {0, 2000}, {2001}},
        {"LMTS_102", Make<Wexo_2_LMTS_102>(), 2, "UpperEnableL", {0, 1}, {2, -1}},
        // target and sample numbers and light types
        {"STVS_100", Make<Wexo_2_STVS_100>(), 0, "TargetNo", {1, 200}, {0, 201, 513}},
        {"STVS_104", Make<Wexo_2_STVS_104>(), 0, "TargetNo", {1, 200}, {0, 201}},
        {"STVS_101", Make<Wexo_2_STVS_101>(), 1, "DataType", {0, 5}, {6}},
        {"STVS_8", Make<Wexo_2_STVS_8>(), 1, "WarningLevel", {0, 100}, {101}},
        {"STVS_2", Make<Wexo_2_STVS_2>(), 15, "InputAttr", {0}, {1}},
        {"STVS_2", Make<Wexo_2_STVS_2>(), 11, "MeasCondGeometry", {1, 63}, {0, 64}},
        {"VALG_10", Make<Wexo_2_VALG_10>(), 0, "SampleNo", {1, 800}, {0, 801, 65537}},
        {"VALG_100", Make<Wexo_2_VALG_100>(), 1, "LightTypeEach", {0, 5}, {6}},
        {"VALS_11", Make<Wexo_2_VALS_11>(), 1, "LightTypeFull", {0, 2}, {3, -1}},
        {"VALS_11", Make<Wexo_2_VALS_11>(), 2, "DataType", {0, 5}, {6}},
    }, true);
    // The power-off setter by its name.
    Wexo_2_BATS_1 power;
    // Storing 60 first gives the field a value other than its initial one, so the last check can
    // tell a kept value from a reset.
    power.SetParam0_0To60(60);
    ExpectRefused([&] { power.SetParam0_0To60(61); }, "61");
    EXPECT_EQ(power.AutoPowerOff->value, 60);
}

// List setters: spectra -100..1000 with exactly 31 values, the user
// illuminant 0..10000 with exactly 85, identifiers of exactly 16 bytes.
TEST(Wexo2Setters, ListsKeepTheirCountAndBounds) {
    using Store = std::function<void(InstrumentCommand&, const std::vector<double>&)>;
    // One list field with the setter under test. The setter is wrapped in a function because its
    // name fixes both index and bounds, which leaves no common signature to call by index.
    struct Case {
        const char* label;
        Maker make;
        std::size_t index;
        Store store;
        std::size_t count;
        // The first accepted value also fills the lists that must be refused, so acceptedValues
        // may not be empty.
        std::vector<double> acceptedValues, refusedValues;
    };
    // The setter names carry the field index and the bounds, with M for minus and p for the
    // decimal point: Array2_M100To1000 is field 2 from -100 to 1000, and 0p01 is 0.01.
    const Store ref2 = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray2_M100To1000(v); };
    const Store ref3 = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray3_M100To1000(v); };
    const Store ref4 = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray4_M100To1000(v); };
    const Store illuminant = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray0_0To10000(v); };
    const Store cmc = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray1_0p01To30(v); };
    const Store de00 = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray3_0p01To30(v); };
    // The same setter as de00, but index 3 is a different list here: STVS_101 has a TargetNo in
    // front, which moves each factor list up by one, so DE94 stands where LMTG_101 has DE00.
    const Store targetDe94 = [](InstrumentCommand& c, const std::vector<double>& v) { c.SetParamArray3_0p01To30(v); };
    // NAN needs its own entry because it compares false with both bounds; a check written as below
    // minimum or above maximum would let it through.
    const std::vector<Case> cases = {
        {"STVS_100 Ref1", Make<Wexo_2_STVS_100>(), 2, ref2, 31, {-100, 1000, 0}, {-100.5, 1000.001, NAN}},
        {"STVS_100 Ref2", Make<Wexo_2_STVS_100>(), 3, ref3, 31, {-100, 1000}, {-100.5}},
        {"STVS_100 Ref3", Make<Wexo_2_STVS_100>(), 4, ref4, 31, {-100, 1000}, {-100.5}},
        {"VALS_11 Ref", Make<Wexo_2_VALS_11>(), 3, ref3, 31, {-100, 1000}, {-100.5, 1001}},
        {"OCNS_11 Parameter", Make<Wexo_2_OCNS_11>(), 0, illuminant, 85, {0, 10000}, {-0.001, 10000.001}},
        {"OCNG_11 Parameter", Make<Wexo_2_OCNG_11>(), 0, illuminant, 85, {10000}, {-0.001}},
        {"LMTS_101 CMC", Make<Wexo_2_LMTS_101>(), 1, cmc, 2, {0.01, 30}, {0.0099, 30.0001}},
        {"LMTG_101 DE00", Make<Wexo_2_LMTG_101>(), 3, de00, 3, {0.01, 30}, {0.0099}},
        {"STVS_101 DE94", Make<Wexo_2_STVS_101>(), 3, targetDe94, 3, {0.01, 30}, {30.0001}},
        {"LMTS_1 Parametric", Make<Wexo_2_LMTS_1>(), 1, cmc, 2, {0.01, 30}, {0}},
        {"LMTS_3 Parametric", Make<Wexo_2_LMTS_3>(), 1, cmc, 3, {30}, {31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        // The cast reaches the typed values of the field. It gives null if the index holds another
        // kind of field, and the check below then ends the test.
        auto* list = dynamic_cast<ParamArray_t<double>*>(&cmd->ParamAt(c.index));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Count(), c.count);
        // Every value at one edge, then a list with one bad value in the
        // middle, then lists one short and one long.
        for (const double v : c.acceptedValues) {
            c.store(*cmd, std::vector<double>(c.count, v));
            EXPECT_EQ(list->values, std::vector<double>(c.count, v));
        }
        // The list from the last accepted store, which the refused stores below have to leave
        // untouched.
        const std::vector<double> kept = list->values;
        for (const double v : c.refusedValues) {
            std::vector<double> values(c.count, c.acceptedValues[0]);
            // With 31 values the bad one is at index 15, so valid entries come before it. A setter
            // that wrote while it checked would already have changed those, or the bad entry
            // itself, and the comparison with kept would fail.
            values[c.count / 2] = v;
            ExpectRefused([&] { c.store(*cmd, values); }, std::to_string(v));
        }
        // The entries are valid in both lists, so the count alone is the reason for refusal.
        ExpectRefused([&] { c.store(*cmd, std::vector<double>(c.count - 1, c.acceptedValues[0])); }, "one short");
        ExpectRefused([&] { c.store(*cmd, std::vector<double>(c.count + 1, c.acceptedValues[0])); }, "one long");
        EXPECT_EQ(list->values, kept);
    }

    // Identifiers: exactly 16 bytes in both classes that carry one as a list.
    const std::vector<std::uint8_t> uuid(16, 0xA5), shortUuid(15, 0xA5);
    Wexo_2_STVS_2 header;
    header.SetParamArray12_ExactSize(uuid);
    ExpectRefused([&] { header.SetParamArray12_ExactSize(shortUuid); }, "STVS_2 15 bytes");
    EXPECT_EQ(header.Uuid->values, uuid);
    Wexo_2_STVS_104 duplicate;
    // Goes through the general checked store, which takes the index, the values as doubles and the
    // bounds, here those of a byte. 0xA5 arrives as 165.
    duplicate.SetCheckedArray(1, std::vector<double>(uuid.begin(), uuid.end()), 0, 255);
    ExpectRefused([&] { duplicate.SetCheckedArray(1, std::vector<double>(shortUuid.begin(), shortUuid.end()), 0, 255); },
                  "STVS_104 15 bytes");
    EXPECT_EQ(duplicate.Uuid->values, uuid);
    Wexo_2_MTRS_10 diagnosis;
    // MTRS_10 carries its identifier at index 9, and only the refusal is tried here.
    ExpectRefused([&] { diagnosis.SetParamArray9_ExactSize(shortUuid); }, "MTRS_10 15 bytes");
}

// Every item of the 20-item layout, in both condition sets of the four
// tables, holds its item's bounds and refuses enables other than 0 and 1.
TEST(Wexo2Setters, EveryTableItemHoldsItsBounds) {
    struct Table {
        const char* label;
        Maker make;
        // Gives the index of an item's first field from the condition set and the item order. The
        // default tables have two address fields in front and the target tables three, so L of the
        // first set is at 2 or 3.
        std::size_t (*index)(int, std::size_t);
    };
    const std::vector<Table> tables = {
        {"LMTG_102", Make<Wexo_2_LMTG_102>(), Wexo2DefaultToleranceIndex},
        {"LMTS_102", Make<Wexo_2_LMTS_102>(), Wexo2DefaultToleranceIndex},
        {"STVG_200", Make<Wexo_2_STVG_200>(), Wexo2TargetToleranceIndex},
        {"STVS_200", Make<Wexo_2_STVS_200>(), Wexo2TargetToleranceIndex},
    };
    for (const auto& t : tables) {
        // One object serves the whole table, so earlier items keep their stored values while later
        // ones are tested.
        const auto cmd = t.make();
        for (int set = 0; set < 2; ++set) {
            for (std::size_t order = 0; order < kWexo2ToleranceItemCount; ++order) {
                const ToleranceItem& item = kWexo2ToleranceItems[order];
                SCOPED_TRACE(std::string(t.label) + " " + item.name + " set " + std::to_string(set));
                const std::size_t at = t.index(set, order);
                // The upper and lower values are the second and fourth field of an item; the
                // enables at offsets 0 and 2 have their own loop below.
                for (const std::size_t value : {at + 1, at + 3}) {
                    SetDeclared(*cmd, value, item.lower);
                    // The upper bound is stored last, so it is the value that has to survive both
                    // refusals.
                    SetDeclared(*cmd, value, item.upper);
                    // For an unsigned item this is -1, which would wrap to 65535 in 16 bits; for a
                    // signed item it is -2001.
                    ExpectRefused([&] { SetDeclared(*cmd, value, item.lower - 1); }, "below");
                    ExpectRefused([&] { SetDeclared(*cmd, value, item.upper + 1); }, "above");
                    EXPECT_EQ(ScalarValue(cmd->ParamAt(value)), item.upper);
                }
                for (const std::size_t enable : {at, at + 2}) {
                    // Storing 1 first makes a kept enable distinguishable from one that fell back
                    // to 0.
                    SetDeclared(*cmd, enable, 1);
                    ExpectRefused([&] { SetDeclared(*cmd, enable, 2); }, "enable 2");
                    ExpectRefused([&] { SetDeclared(*cmd, enable, -1); }, "enable -1");
                    EXPECT_EQ(ScalarValue(cmd->ParamAt(enable)), 1);
                }
            }
        }
    }
}

}  // namespace
