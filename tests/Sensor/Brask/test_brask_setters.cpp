// Range-checked stores of the Brask protocol-1 request fields: the named
// setters and their tables (index codes, key flags, factor lists, spectra,
// count lists, identifiers), the declared ranges the device and the
// offline responders write with; edges accepted, values just outside
// refused (full values before narrowing), the field unchanged after a
// refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Sensor/Brask/Brask1Commands.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// Entry k of CustomIndexSetters writes field k of CDPS_0 and nothing else;
// entry i of JobResultIndexSetters writes field 7 + i of JOBS_3.  Both
// store -44 and 32 and refuse -45, 33 and 65492 (-44 only after
// narrowing to 16 bits), the field keeping its value.
TEST(BraskSetters, IndexSetterTablesWriteTheirFieldsWithinMinus44To32) {
    // One row for a table of member pointers. firstField is the position in the command that entry
    // 0 writes: 0 for CDPS_0, 7 for JOBS_3, so entry 3 of the second table is checked against
    // field 10. make is a factory, so a row can hand out fresh commands.
    const struct {
        const char* label;
        Maker make;
        const BraskIndexSetter* table;
        std::size_t entries, firstField;
    } tables[] = {
        {"CustomIndexSetters", Make<Brask_1_CDPS_0>(), CustomIndexSetters, 14, 0},
        {"JobResultIndexSetters", Make<Brask_1_JOBS_3>(), JobResultIndexSetters, 7, 7},
    };
    // The rows repeat the table lengths as plain numbers because a pointer in the row no longer
    // carries the array size. These two checks tie the numbers to the real arrays; a table that
    // grows needs its row changed too, or the new entries go untested.
    EXPECT_EQ(std::size(CustomIndexSetters), 14u);
    EXPECT_EQ(std::size(JobResultIndexSetters), 7u);
    for (const auto& t : tables) {
        for (std::size_t k = 0; k < t.entries; ++k) {
            SCOPED_TRACE(std::string(t.label) + " entry " + std::to_string(k));
            // A new command for every entry: the sweep at the end of the loop expects zeros in the
            // other fields, and a command reused from entry k - 1 would still hold 32 there.
            const auto cmd = t.make();
            const std::size_t field = t.firstField + k;
            const BraskIndexSetter set = t.table[k];
            // Entry k goes with the name Custom(k + 1) in both tables, so entry 0 of
            // JobResultIndexSetters must meet "Custom1" at field 7. This catches a wrong
            // firstField before the bounds are tried.
            EXPECT_EQ(cmd->ParamAt(field).Name(), "Custom" + std::to_string(k + 1));
            // The lambda adapts the setter, which takes a 64-bit integer, to the double that the
            // shared check hands over. The four numbers are the two edges to accept and the two
            // neighbours to refuse.
            CheckBounds(*cmd, [&](InstrumentCommand& c, double v) { (c.*set)(static_cast<std::int64_t>(v)); },
                        field, cmd->ParamAt(field).Name(), -44, 32, -45, 33, 8);
            // 65492 is 65536 - 44, or 0xFFD4, which reads as -44 in a signed 16-bit field. A
            // setter that narrowed before comparing would take it as the lower edge, so the
            // comparison has to see the full 64-bit value.
            ExpectRefused([&] { ((*cmd).*set)(65492); }, "65492");
            // The value left behind is the upper edge from the bounds check, so 32 here shows that
            // the refusal of 65492 wrote nothing.
            EXPECT_EQ(ScalarValue(cmd->ParamAt(field)), 32);
            // Looks for stray writes: an entry bound to the wrong setter, or one that touches a
            // neighbour, leaves something other than 0 in a field that this entry does not own.
            for (std::size_t other = 0; other < cmd->ParamCount(); ++other) {
                if (other != field) {
                    EXPECT_EQ(ScalarValue(cmd->ParamAt(other)), 0) << cmd->ParamAt(other).Name();
                }
            }
        }
    }
}

// Every key flag of a remote key press through its own setter: 0 and 1
// stored, -1, 2 and 255 refused, the flag unchanged.
TEST(BraskSetters, KeyFlagSettersAcceptZeroAndOne) {
    using Set = void (InstrumentCommand::*)(std::int64_t);
    // The array order is the field order: flags[k] is tested against field k, so an entry out of
    // place makes the check fail. The setters belong to the base class and work by position, which
    // is why one pointer type serves the whole list.
    const Set flags[12] = {
        &InstrumentCommand::SetParam0_0To1, &InstrumentCommand::SetParam1_0To1, &InstrumentCommand::SetParam2_0To1,
        &InstrumentCommand::SetParam3_0To1, &InstrumentCommand::SetParam4_0To1, &InstrumentCommand::SetParam5_0To1,
        &InstrumentCommand::SetParam6_0To1, &InstrumentCommand::SetParam7_0To1, &InstrumentCommand::SetParam8_0To1,
        &InstrumentCommand::SetParam9_0To1, &InstrumentCommand::SetParam10_0To1, &InstrumentCommand::SetParam11_0To1,
    };
    for (std::size_t k = 0; k < 12; ++k) {
        SCOPED_TRACE("flag " + std::to_string(k));
        // The press is rebuilt for each flag, so the flags set to 1 by earlier rounds cannot stand
        // in for the one under test.
        Brask_1_dset_7 press;
        const Set set = flags[k];
        CheckBounds(press, [&](InstrumentCommand& c, double v) { (c.*set)(static_cast<std::int64_t>(v)); }, k,
                    press.ParamAt(k).Name(), 0, 1, -1, 2, 8);
        // 255 is the byte pattern of -1 in 8 bits. It is passed as a full integer and has to be
        // refused as such, not after conversion to a flag byte.
        ExpectRefused([&] { (press.*set)(255); }, "255");
        EXPECT_EQ(ScalarValue(press.ParamAt(k)), 1);
        // Four bytes precede the fields in the payload and each flag takes one byte, so flag k
        // lands at byte 4 + k: flag 0 at byte 4, flag 11 at byte 15. This ties the stored field to
        // the position sent to the device.
        EXPECT_EQ(press.MakeSendPayload()[4 + k], 1);
    }
}

// The factor lists compare in single precision and keep their counts:
// the count is checked first, then every value; a refused list leaves the
// field as it was.  Field 4 is the special CIE 1994 list of the defaults
// but CIEDE2000 of a target, whose special list is field 5.
TEST(BraskSetters, FactorListsCompareInSinglePrecision) {
    Brask_1_LMTS_101 defaults;
    // The three values are well inside the range, so the count is the one thing that can cause the
    // refusal; the CMC list holds two.
    ExpectRefused([&] { defaults.SetParamArray1_0p01To9p99({1.0f, 1.0f, 1.0f}); }, "three CMC values");
    // The reason for single precision: 0.01f widened to double is about 0.0099999998, slightly
    // under the double 0.01. A comparison in double would refuse the lower edge that a caller
    // writes as 0.01f.
    defaults.SetParamArray1_0p01To9p99({0.01f, 9.99f});
    EXPECT_EQ(defaults.ParametricCMC->values, (std::vector<float>{0.01f, 9.99f}));
    ExpectRefused([&] { defaults.SetParamArray1_0p01To9p99({9.995f, 1.0f}); }, "9.995");
    // This is 0.0000001 under the bound, which is still many float steps away, so single precision
    // tells the two apart. The bad value comes second, behind a valid 1.0f, so a setter that
    // stored while it checked would leave 1.0f in the first slot.
    ExpectRefused([&] { defaults.SetParamArray1_0p01To9p99({1.0f, 0.0099999f}); }, "0.0099999");
    EXPECT_EQ(defaults.ParametricCMC->values, (std::vector<float>{0.01f, 9.99f}));
    defaults.SetParamArray4_0p01To9p99({2.0f, 3.0f, 4.0f});
    EXPECT_EQ(defaults.ParametricDE94_special->values, (std::vector<float>{2.0f, 3.0f, 4.0f}));
    // The store by number 4 must not have reached the CIEDE2000 list of this command, which still
    // holds its initial three zeros.
    EXPECT_EQ(defaults.ParametricDE00->values, std::vector<float>(3, 0.0f));

    // Positions are not shared between the two commands: the CMC list is field 1 of the defaults
    // and field 2 here. The number in a setter name is the position, so a call copied from one
    // command to the other may store into a different list.
    Brask_1_STVS_101 target;
    target.SetParamArray2_0p01To9p99({1.0f, 2.0f});
    target.SetParamArray4_0p01To9p99({2.0f, 3.0f, 4.0f});
    EXPECT_EQ(target.ParametricDE00->values, (std::vector<float>{2.0f, 3.0f, 4.0f}));
    // Checked before field 5 is written: the zeros show that the store to field 4 went to the
    // CIEDE2000 list and nowhere near the special one.
    EXPECT_EQ(target.ParametricDE94_special->values, std::vector<float>(3, 0.0f));
    target.SetParamArray5_0p01To9p99({0.01f, 9.99f, 5.0f});
    EXPECT_EQ(target.ParametricDE94_special->values, (std::vector<float>{0.01f, 9.99f, 5.0f}));
    // The three refusals differ in cause: a first value under 0.01, a last value over 9.99, then a
    // list that is one short with values that are in range.
    ExpectRefused([&] { target.SetParamArray5_0p01To9p99({0.0f, 1.0f, 1.0f}); }, "0");
    ExpectRefused([&] { target.SetParamArray5_0p01To9p99({1.0f, 1.0f, 10.0f}); }, "10");
    ExpectRefused([&] { target.SetParamArray5_0p01To9p99({1.0f, 1.0f}); }, "two values");
    EXPECT_EQ(target.ParametricDE94_special->values, (std::vector<float>{0.01f, 9.99f, 5.0f}));
    // The same three-value list that fits the CIE 1994 and CIEDE2000 fields is refused here, since
    // the required count comes from the field and not from the setter's range.
    ExpectRefused([&] { target.SetParamArray2_0p01To9p99({1.0f, 2.0f, 3.0f}); }, "three CMC values");
    EXPECT_EQ(target.ParametricCMC->values, (std::vector<float>{1.0f, 2.0f}));
}

// Colour values -300..300 (fields 6 and 7 of STVS_4) and spectra -10..250
// (fields 1 and 2 of STVS_100 and VALS_100), exactly their counts.
TEST(BraskSetters, ColourValueAndSpectrumLists) {
    using ListSet = void (InstrumentCommand::*)(std::vector<float>);
    // index must agree with the number in the setter name, because the setter decides where the
    // list goes while index decides which field is read back. count is the exact length the field
    // takes: 3 colour values or 31 spectral values.
    const struct {
        const char* label;
        Maker make;
        ListSet set;
        std::size_t index, count;
        float lo, hi, below, above;
    } cases[] = {
        {"STVS_4 InputData1", Make<Brask_1_STVS_4>(), &InstrumentCommand::SetParamArray6_M300To300, 6, 3, -300, 300,
         -300.5f, 300.5f},
        {"STVS_4 InputData2", Make<Brask_1_STVS_4>(), &InstrumentCommand::SetParamArray7_M300To300, 7, 3, -300, 300,
         -300.5f, 300.5f},
        {"STVS_100 Ref1", Make<Brask_1_STVS_100>(), &InstrumentCommand::SetParamArray1_M10To250, 1, 31, -10, 250,
         -10.5f, 251},
        {"STVS_100 Ref2", Make<Brask_1_STVS_100>(), &InstrumentCommand::SetParamArray2_M10To250, 2, 31, -10, 250,
         -10.5f, 251},
        {"VALS_100 Ref1", Make<Brask_1_VALS_100>(), &InstrumentCommand::SetParamArray1_M10To250, 1, 31, -10, 250,
         -10.5f, 250.5f},
        {"VALS_100 Ref2", Make<Brask_1_VALS_100>(), &InstrumentCommand::SetParamArray2_M10To250, 2, 31, -10, 250,
         -10.5f, 251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        // The cast is to a reference, so a field of another element type throws std::bad_cast and
        // the test fails there instead of reading the values as something they are not.
        auto& field = dynamic_cast<ParamArray_t<float>&>(cmd->ParamAt(c.index));
        // Both edges go into a single accepted list: for a spectrum that is thirty times -10 and a
        // final 250. The same list later serves as the value that must survive the refusals.
        std::vector<float> edges(c.count, c.lo);
        edges.back() = c.hi;
        ((*cmd).*c.set)(edges);
        EXPECT_EQ(field.values, edges);
        for (const float bad : {c.below, c.above}) {
            std::vector<float> v(c.count, 0.0f);
            // One bad value in the middle, at position 1 of 3 or 15 of 31, with zeros around it
            // that are in range. A check that looked at the ends of the list alone would miss it.
            v[c.count / 2] = bad;
            ExpectRefused([&] { ((*cmd).*c.set)(v); }, std::to_string(bad));
        }
        // Zeros lie inside both ranges, so these two lists can be refused for their length alone:
        // 30 and 32 values for a spectrum, 2 and 4 for a colour.
        ExpectRefused([&] { ((*cmd).*c.set)(std::vector<float>(c.count - 1, 0.0f)); }, "one value short");
        ExpectRefused([&] { ((*cmd).*c.set)(std::vector<float>(c.count + 1, 0.0f)); }, "one value more");
        EXPECT_EQ(field.values, edges) << "a refusal left the field changed";
    }
}

// Identifiers of exactly 16 bytes: field 12 of the sample headers, field
// 13 of the target headers; any byte value.
TEST(BraskSetters, IdentifiersTakeExactlySixteenBytes) {
    using IdSet = void (InstrumentCommand::*)(const std::vector<std::uint8_t>&);
    const struct {
        const char* label;
        Maker make;
        IdSet set;
        std::size_t index;
    } cases[] = {
        {"VALS_10", Make<Brask_1_VALS_10>(), &InstrumentCommand::SetParamArray12_ExactSize, 12},
        {"VALS_15", Make<Brask_1_VALS_15>(), &InstrumentCommand::SetParamArray12_ExactSize, 12},
        {"STVS_2", Make<Brask_1_STVS_2>(), &InstrumentCommand::SetParamArray13_ExactSize, 13},
        {"STVS_80", Make<Brask_1_STVS_80>(), &InstrumentCommand::SetParamArray13_ExactSize, 13},
    };
    // Sixteen bytes: a short text, padding spaces and a last byte of 0xFF, which is no ASCII
    // character. Storing it unchanged shows that the setter checks the length and not the content.
    const std::vector<std::uint8_t> id = {'u', 'u', 'i', 'd', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0xFF};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        auto& uuid = dynamic_cast<ParamArray_t<std::uint8_t>&>(cmd->ParamAt(c.index));
        // An ASSERT, because a wrong position makes the remaining checks of this test meaningless:
        // they would be about some other byte array.
        ASSERT_STREQ(uuid.Name(), "Uuid");
        ((*cmd).*c.set)(id);
        EXPECT_EQ(uuid.values, id);
        ExpectRefused([&] { ((*cmd).*c.set)(std::vector<std::uint8_t>(15, 1)); }, "15 bytes");
        ExpectRefused([&] { ((*cmd).*c.set)(std::vector<std::uint8_t>(17, 1)); }, "17 bytes");
        EXPECT_EQ(uuid.values, id);
    }
}

// The two count lists of a calibration-count record: exactly 32 values,
// none negative.
TEST(BraskSetters, CalibrationCountListsTakeThirtyTwoValues) {
    using CountSet = void (InstrumentCommand::*)(const std::vector<std::int32_t>&);
    for (const CountSet set : {&InstrumentCommand::SetParamArray8_0To2147483647,
                               &InstrumentCommand::SetParamArray9_0To2147483647}) {
        Brask_1_MTRS_12 record;
        // The position follows from which setter the loop holds: 8 for the first and 9 for the
        // second. A third setter in the list above would be taken for field 9, so this line has to
        // change along with the list.
        const std::size_t index = set == &InstrumentCommand::SetParamArray8_0To2147483647 ? 8 : 9;
        auto& field = dynamic_cast<ParamArray_t<std::int32_t>&>(record.ParamAt(index));
        SCOPED_TRACE(field.Name());
        // 2147483647 is the largest 32-bit signed value, so nothing in a list of this type can
        // exceed the upper bound. That leaves negative values and wrong counts as the cases to
        // refuse.
        std::vector<std::int32_t> kept(32, 2147483647);
        kept[0] = 0;
        (record.*set)(kept);
        EXPECT_EQ(field.values, kept);
        std::vector<std::int32_t> negative(32, 5);
        // The negative value sits in the last of the 32 slots, so the check has to run through the
        // complete list before anything is stored.
        negative[31] = -1;
        ExpectRefused([&] { (record.*set)(std::vector<std::int32_t>(31, 0)); }, "31 values");
        ExpectRefused([&] { (record.*set)(std::vector<std::int32_t>(33, 0)); }, "33 values");
        ExpectRefused([&] { (record.*set)(negative); }, "-1");
        EXPECT_EQ(field.values, kept);
        (record.*set)(std::vector<std::int32_t>(32, 0));
        // The earlier refusals do not block the field: a valid list still replaces the old one
        // completely, and zero is accepted in every slot.
        EXPECT_EQ(field.values, std::vector<std::int32_t>(32, 0));
    }
}

// The selected tolerance items hold exactly 14 slots, each 0..100 (0 an
// empty slot); -1, which the other lines use for an empty slot, is refused.
TEST(BraskSetters, SelectedItemsAreFourteenSlotsFromZeroTo100) {
    // There is no named setter in use here, so the limits are read from the field's own
    // declaration and passed to the checked store. The values travel as doubles and end up in
    // 16-bit slots, which lets 101 and -1 reach the check unchanged.
    const auto store = [](InstrumentCommand& c, std::size_t index, const std::vector<double>& v) {
        const SimRange& r = c.ParamAt(index).Range();
        c.SetCheckedArray(index, v, r.min, r.max);
    };
    std::vector<double> items(14, 0);
    items[0] = 57;
    items[1] = 100;
    // The list is field 0 of LMTS_106 and field 1 of STVS_106, so the position travels with the
    // row while the limits come from the field itself.
    for (const auto& [label, make, slot] :
         {std::tuple{"LMTS_106", Make<Brask_1_LMTS_106>(), std::size_t{0}},
          std::tuple{"STVS_106", Make<Brask_1_STVS_106>(), std::size_t{1}}}) {
        SCOPED_TRACE(label);
        const std::size_t index = slot;  // (a copy: the lambdas below capture it)
        const auto cmd = make();
        auto& field = dynamic_cast<ParamArray_t<std::int16_t>&>(cmd->ParamAt(index));
        store(*cmd, index, items);
        EXPECT_EQ(field.values[0], 57);
        EXPECT_EQ(field.values[1], 100);
        // Both lists are copies of the accepted one with a single slot changed, so slot 13 or slot
        // 5 alone accounts for the refusal.
        std::vector<double> empty = items, above = items;
        empty[13] = -1;
        above[5] = 101;
        ExpectRefused([&] { store(*cmd, index, std::vector<double>(13, 0)); }, "13 values");
        ExpectRefused([&] { store(*cmd, index, std::vector<double>(15, 0)); }, "15 values");
        ExpectRefused([&] { store(*cmd, index, empty); }, "-1");
        ExpectRefused([&] { store(*cmd, index, above); }, "101");
        EXPECT_EQ(field.values[0], 57);
        // Slot 13 is where the refused list had its -1; 0 here shows that no part of that list was
        // written.
        EXPECT_EQ(field.values[13], 0);
    }
    // The counterpart: the same checked store takes fourteen times -1 for the Jekra class. The
    // refusal above therefore comes from the range the Brask field declares, not from the store
    // routine.
    Jekra_3_LMTS_106 other;
    std::vector<double> empty(14, -1);
    store(other, 0, empty);
    EXPECT_EQ(other.IndexNo->values[0], -1);
}

// Fields without a named setter keep the range their declaration gives,
// which the device operations and the offline responders write with.
TEST(BraskSetters, ScalarsKeepTheirDeclaredRange) {
    // A row gives the position, the name expected there, the values to accept and the values to
    // refuse. Some refused values would pass if narrowed first: 156 is -100 in 8 signed bits, 257
    // is 1 in 8 bits, 65537 is 1 and 65536 is 0 in 16 bits, 65535 is -1 in 16 signed bits. A
    // single accepted value, such as 5000 for SavedCountLimit, means that the neighbours on both
    // sides are refused.
    CheckDeclaredCases({
        // camera
        {"CAIS_3", Make<Brask_1_CAIS_3>(), 0, "CameraPower", {0, 1}, {2, -1}},
        {"CAIS_5", Make<Brask_1_CAIS_5>(), 0, "CameraPosX", {-100, 100}, {-101, 101}},
        {"CAIS_5", Make<Brask_1_CAIS_5>(), 1, "CameraPosY", {-100, 100}, {-101, 101, 156}},
        {"CAIS_9", Make<Brask_1_CAIS_9>(), 0, "ExposureTime", {0, 540}, {541, -1}},
        {"CAIS_10", Make<Brask_1_CAIS_10>(), 0, "CameraGain", {0, 319}, {320}},
        {"CAIG_11", Make<Brask_1_CAIG_11>(), 1, "CameraImageDataCol", {0, 640}, {641}},
        // white and user calibration, wavelength correction
        {"CDTS_0", Make<Brask_1_CDTS_0>(), 0, "WhiteCalId", {0, 99999999}, {100000000, -1}},
        {"CDTS_1", Make<Brask_1_CDTS_1>(), 0, "MeasCondArea", {0, 1}, {2}},
        {"UDTS_3", Make<Brask_1_UDTS_3>(), 1, "DataType", {0, 1}, {2}},
        {"WLCS_0", Make<Brask_1_WLCS_0>(), 0, "WaveCalEnable", {0, 1}, {2}},
        {"WLCS_1", Make<Brask_1_WLCS_1>(), 0, "WaveCalTable", {0, 1000}, {1001}},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 0, "DiagTableNo", {1, 1000}, {0, 1001, 65537}},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 4, "Hour", {0, 23}, {24}},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 7, "WaveShiftVal", {-10, 10}, {10.5, -10.5}},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 8, "WaveCalTemperture", {-256, 256}, {256.5, -257}},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 9, "WaveCalCorrection", {0, 1}, {2}},
        // jobs
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 0, "JobNum", {0, 4}, {5}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 1, "StepNum", {0, 19}, {20}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 3, "ImageNum", {0, 10}, {11}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 4, "MeasCondGeometry", {0, 2}, {3}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 5, "MeasCondArea", {0, 1}, {2, 257}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 6, "MeasCondAutoAve", {1, 10}, {0, 11}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 7, "MeasCondManuAve", {1, 30}, {0, 31}},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 9, "DispCondTargetNo", {0, 1100}, {1101, 65536}},
        {"JOBS_3", Make<Brask_1_JOBS_3>(), 5, "DispCondIll1", {0, 24}, {25}},
        {"JOBS_3", Make<Brask_1_JOBS_3>(), 6, "DispCondIll2", {0, 25}, {26}},
        {"JOBS_5", Make<Brask_1_JOBS_5>(), 5, "enable_end", {0, 1}, {2}},
        // measurement, counters
        {"MCNS_25", Make<Brask_1_MCNS_25>(), 0, "MeasCondRefOutputType", {0, 1}, {2}},
        {"MSCG_15", Make<Brask_1_MSCG_15>(), 1, "TraceabilityCalTable", {0, 1}, {-1, 2}},
        {"MSCG_15", Make<Brask_1_MSCG_15>(), 2, "TraceabilityGcalTable", {-1}, {0, 1}},
        {"MSCG_15", Make<Brask_1_MSCG_15>(), 3, "TraceabilityUvcalTable", {0}, {-1, 1}},
        {"MSCG_15", Make<Brask_1_MSCG_15>(), 4, "TraceabilityDiagTable", {0, 1000}, {-1, 1001, 65535}},
        {"MSCG_100", Make<Brask_1_MSCG_100>(), 0, "IsTrigger", {0, 1}, {2}},
        {"MTRS_3", Make<Brask_1_MTRS_3>(), 0, "PowerOnTimes", {0, 2147483647}, {-1, 2147483648.0}},
        {"MTRS_7", Make<Brask_1_MTRS_7>(), 0, "FuncNum", {0, 32767}, {32768, -1}},
        {"MTRS_11", Make<Brask_1_MTRS_11>(), 0, "CalType", {0, 1}, {2}},
        {"MTRS_11", Make<Brask_1_MTRS_11>(), 1, "CalTableForMetrix", {0, 1000}, {1001}},
        {"MTRS_12", Make<Brask_1_MTRS_12>(), 1, "CalTableNo", {0, 1000}, {1001}},
        {"MTRS_12", Make<Brask_1_MTRS_12>(), 3, "Month", {1, 12}, {0, 13}},
        // display conditions
        {"OCNS_3", Make<Brask_1_OCNS_3>(), 1, "DispCondObs2", {0, 1}, {2}},
        {"OCNS_4", Make<Brask_1_OCNS_4>(), 0, "DispCondIll1", {0, 24}, {25}},
        {"OCNS_4", Make<Brask_1_OCNS_4>(), 1, "DispCondIll2", {0, 25}, {26}},
        {"OCNS_6", Make<Brask_1_OCNS_6>(), 0, "DispCondEquation", {0, 7}, {8}},
        {"OCNS_11", Make<Brask_1_OCNS_11>(), 0, "UserIllNo", {0, 2}, {3}},
        {"OCNS_13", Make<Brask_1_OCNS_13>(), 0, "UserIllNo", {0, 2}, {3}},
        // targets
        {"STVS_80", Make<Brask_1_STVS_80>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 10, "MeasCondMode", {0, 1}, {2}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 12, "MeasCondGeometry", {0, 2}, {3}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 14, "DataInfo", {0, 63}, {64}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 16, "InputAttr", {0, 3}, {4}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 19, "TraceabilityCalTable", {0, 1}, {2}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 20, "TraceabilityGcalTable", {-1}, {0}},
        {"STVS_80", Make<Brask_1_STVS_80>(), 22, "TraceabilityDiagTable", {0, 1000}, {-1, 1001}},
        {"STVS_8", Make<Brask_1_STVS_8>(), 1, "WarningLevel", {0, 100}, {101}},
        {"STVS_4", Make<Brask_1_STVS_4>(), 3, "DispCondIll1", {0, 24}, {25}},
        {"STVS_4", Make<Brask_1_STVS_4>(), 5, "DispCondIll2", {0, 25}, {26}},
        {"STVS_101", Make<Brask_1_STVS_101>(), 1, "DataType", {0, 1}, {2}},
        // samples
        {"VALS_15", Make<Brask_1_VALS_15>(), 0, "SampleNo", {1, 5000}, {0, 5001}},
        {"VALS_15", Make<Brask_1_VALS_15>(), 8, "MeasCondType", {0}, {1}},
        {"VALS_15", Make<Brask_1_VALS_15>(), 14, "DiagnosisInfo", {0, 63}, {64}},
        {"VALS_15", Make<Brask_1_VALS_15>(), 15, "LinkTargetNo", {0, 1100}, {1101}},
        {"VALS_15", Make<Brask_1_VALS_15>(), 17, "StepNum", {0, 19}, {20}},
        {"VALS_15", Make<Brask_1_VALS_15>(), 23, "TraceabilityUvcalTable", {0}, {1}},
        {"VALS_15", Make<Brask_1_VALS_15>(), 24, "TraceabilityDiagTable", {0, 1000}, {-1, 1001}},
        {"VALS_12", Make<Brask_1_VALS_12>(), 0, "SampleNo", {1, 5000}, {0, 5001}},
        {"VALG_1", Make<Brask_1_VALG_1>(), 1, "SavedCountLimit", {5000}, {4999, 5001}},
        // lamp check
        {"cget_9", Make<Brask_1_cget_9>(), 0, "MeasCondArea", {0, 1}, {2}},
        {"cget_9", Make<Brask_1_cget_9>(), 1, "DataType", {0}, {1}},
        {"cmes_0", Make<Brask_1_cmes_0>(), 0, "mesAttribForFlash", {0}, {1}},
    }, false);
}

// Value lists through the checked store with their declared ranges: the
// calibration data 50..150, the user illuminant 0..10000, exactly their
// counts.
TEST(BraskSetters, DataListsKeepTheirDeclaredRange) {
    // The lists here are double, unlike the float lists set by name above. Limits are written out
    // in the row so that the declaration is compared with a second source before it is used.
    const struct {
        const char* label;
        Maker make;
        std::size_t index, count;
        double lo, hi, below, above;
    } cases[] = {
        {"CDTS_1 WhiteCalData", Make<Brask_1_CDTS_1>(), 2, 31, 50, 150, 49.99, 150.01},
        {"UDTS_3 UserCalData", Make<Brask_1_UDTS_3>(), 2, 31, 50, 150, 49.9, 150.1},
        {"OCNS_11 Parameter", Make<Brask_1_OCNS_11>(), 1, 85, 0, 10000, -0.5, 10000.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        const SimRange& r = cmd->ParamAt(c.index).Range();
        // Stops the test if the field declares no range, since min and max would then say nothing
        // and the comparisons below would be pointless.
        ASSERT_TRUE(r.set);
        EXPECT_EQ(r.min, c.lo);
        EXPECT_EQ(r.max, c.hi);
        auto& field = dynamic_cast<ParamArray_t<double>&>(cmd->ParamAt(c.index));
        std::vector<double> edges(c.count, c.lo);
        edges.back() = c.hi;
        // The limits passed are those of the declaration, already compared with the row. The list
        // has the lower edge in all places but the last, which has the upper edge.
        cmd->SetCheckedArray(c.index, edges, r.min, r.max);
        EXPECT_EQ(field.values, edges);
        for (const double bad : {c.below, c.above}) {
            std::vector<double> v(c.count, c.lo);
            // One value just outside among values at the lower edge. For the white calibration
            // data 49.99 must be refused while 50 next to it is allowed, so the edge value itself
            // counts as inside.
            v[1] = bad;
            ExpectRefused([&] { cmd->SetCheckedArray(c.index, v, r.min, r.max); }, std::to_string(bad));
        }
        ExpectRefused([&] { cmd->SetCheckedArray(c.index, std::vector<double>(c.count - 1, c.lo), r.min, r.max); },
                      "one value short");
        EXPECT_EQ(field.values, edges);
    }
}

}  // namespace
