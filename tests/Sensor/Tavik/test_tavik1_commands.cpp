// The Tavik protocol-1 command set: the class index, reading and writing
// classes field for field, the field names at their positions, the wire
// images of requests and replies, and the setter limits (full values
// checked, refusals leave the field as it was).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sensor/Tavik/Tavik1Calibration.h"
#include "Sensor/Tavik/Tavik1Counters.h"
#include "Sensor/Tavik/Tavik1Jobs.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

// Sizes include the four-byte variant. For JOBS_2 that is 4 for the variant, 4 for job and step,
// 100 for the comment, 8 for four two-byte settings, 30 for the data name and 2 for the target
// number, 148 in all. The reply of JOBG_2 leaves out job and step, which its request carries, and
// so has 144.
TEST(Tavik1Commands, ClassIndex) {
    Extra extra;
    // The four-letter code starts at index 8 of a class name such as Tavik_1_CDTG_0. The prefix
    // passed below, "Tavik_", is two characters shorter, so its length would not give that
    // position.
    extra.codeAt = 8;  // "Tavik_1_"
    CheckRows({
                  // calibration references
                  READ(Tavik_1_CDTG_0, 1, 8), WRITE(Tavik_1_CDTS_0, 1, 8),
                  ROW(Tavik_1_CDTG_1, 1, 1, 6, 252), WRITE(Tavik_1_CDTS_1, 2, 254),
                  READ(Tavik_1_UDTG_2, 1, 12), WRITE(Tavik_1_UDTS_2, 1, 12),
                  ROW(Tavik_1_UDTG_3, 1, 1, 6, 252), WRITE(Tavik_1_UDTS_3, 2, 254),
                  // job steps
                  ROW(Tavik_1_JOBG_2, 2, 7, 8, 144), WRITE(Tavik_1_JOBS_2, 9, 148),
                  ROW(Tavik_1_JOBG_3, 2, 12, 8, 28), WRITE(Tavik_1_JOBS_3, 14, 32),
                  ROW(Tavik_1_JOBG_5, 2, 4, 8, 8), WRITE(Tavik_1_JOBS_5, 6, 12),
                  // counters
                  READ(Tavik_1_MTRG_3, 1, 8), WRITE(Tavik_1_MTRS_3, 1, 8),
                  READ(Tavik_1_MTRG_4, 6, 28), WRITE(Tavik_1_MTRS_4, 6, 28),
                  READ(Tavik_1_MTRG_5, 2, 12), WRITE(Tavik_1_MTRS_5, 2, 12),
                  READ(Tavik_1_MTRG_6, 2, 12), WRITE(Tavik_1_MTRS_6, 2, 12),
                  ROW(Tavik_1_MTRG_7, 1, 1, 6, 8), WRITE(Tavik_1_MTRS_7, 2, 10),
                  READ(Tavik_1_MTRG_8, 15, 64), WRITE(Tavik_1_MTRS_8, 15, 64),
              },
              "Tavik_", extra);
    // A writing class sends in one request what the reading class splits between request and
    // reply: JOBG_3 has 2 + 12 fields and JOBS_3 has 14. The codes differ in their last letter, so
    // the variant is the part they share.
    CheckPairsAgree(
        {
            PAIR_OF(Tavik_1_CDTG_0, Tavik_1_CDTS_0), PAIR_OF(Tavik_1_CDTG_1, Tavik_1_CDTS_1),
            PAIR_OF(Tavik_1_UDTG_2, Tavik_1_UDTS_2), PAIR_OF(Tavik_1_UDTG_3, Tavik_1_UDTS_3),
            PAIR_OF(Tavik_1_JOBG_2, Tavik_1_JOBS_2), PAIR_OF(Tavik_1_JOBG_3, Tavik_1_JOBS_3),
            PAIR_OF(Tavik_1_JOBG_5, Tavik_1_JOBS_5), PAIR_OF(Tavik_1_MTRG_3, Tavik_1_MTRS_3),
            PAIR_OF(Tavik_1_MTRG_4, Tavik_1_MTRS_4), PAIR_OF(Tavik_1_MTRG_5, Tavik_1_MTRS_5),
            PAIR_OF(Tavik_1_MTRG_6, Tavik_1_MTRS_6), PAIR_OF(Tavik_1_MTRG_7, Tavik_1_MTRS_7),
            PAIR_OF(Tavik_1_MTRG_8, Tavik_1_MTRS_8),
        },
        PairShares::Variant);
}

// Positions count request fields first and reply fields after them, which is why MTRG_7 has
// FuncNum at 0 and FuncTimes, from its reply, at 1. The last column is the size in bytes: a
// calibration table of 31 doubles takes 31 * 8 = 248. The kind matters beside the size, since
// Int16 and UInt16 both take two bytes but read 0xFFFF differently.
TEST(Tavik1Commands, FieldNamesAtTheirPositions) {
    CheckFieldsAt({
        {"CDTG_0", Make<Tavik_1_CDTG_0>(), 0, "WhiteCalId", ParamKind::Int32, 4},
        {"CDTS_1", Make<Tavik_1_CDTS_1>(), 0, "DataType", ParamKind::UInt16, 2},
        {"CDTS_1", Make<Tavik_1_CDTS_1>(), 1, "WhiteCalData", ParamKind::Array, 248},
        {"UDTG_2", Make<Tavik_1_UDTG_2>(), 0, "UserCalId", ParamKind::Bytes, 8},
        {"UDTS_3", Make<Tavik_1_UDTS_3>(), 1, "UserCalData", ParamKind::Array, 248},
        {"JOBS_2", Make<Tavik_1_JOBS_2>(), 2, "Comment", ParamKind::Bytes, 100},
        {"JOBS_2", Make<Tavik_1_JOBS_2>(), 4, "MeasCondGeometry", ParamKind::UInt16, 2},
        {"JOBS_2", Make<Tavik_1_JOBS_2>(), 5, "MeasCondAutoAve", ParamKind::UInt16, 2},
        {"JOBS_2", Make<Tavik_1_JOBS_2>(), 7, "DataName", ParamKind::Bytes, 30},
        {"JOBS_2", Make<Tavik_1_JOBS_2>(), 8, "DispCondTargetNo", ParamKind::UInt16, 2},
        {"JOBS_3", Make<Tavik_1_JOBS_3>(), 5, "DispCondIll1", ParamKind::UInt16, 2},
        {"JOBS_3", Make<Tavik_1_JOBS_3>(), 7, "Custom1", ParamKind::Int16, 2},
        {"JOBS_3", Make<Tavik_1_JOBS_3>(), 13, "Custom7", ParamKind::Int16, 2},
        {"JOBS_5", Make<Tavik_1_JOBS_5>(), 2, "enable_mes", ParamKind::UInt8, 1},
        {"JOBS_5", Make<Tavik_1_JOBS_5>(), 5, "enable_end", ParamKind::UInt8, 1},
        {"MTRS_4", Make<Tavik_1_MTRS_4>(), 3, "MeasTimesForSCI", ParamKind::UInt32, 4},
        {"MTRS_4", Make<Tavik_1_MTRS_4>(), 5, "MeasTimesForSCIE", ParamKind::UInt32, 4},
        {"MTRS_5", Make<Tavik_1_MTRS_5>(), 0, "TimesForLightTrap", ParamKind::UInt32, 4},
        {"MTRS_5", Make<Tavik_1_MTRS_5>(), 1, "TimesForCradle", ParamKind::UInt32, 4},
        {"MTRG_6", Make<Tavik_1_MTRG_6>(), 1, "FlashTimesForNe", ParamKind::UInt32, 4},
        {"MTRG_7", Make<Tavik_1_MTRG_7>(), 0, "FuncNum", ParamKind::UInt16, 2},
        {"MTRG_7", Make<Tavik_1_MTRG_7>(), 1, "FuncTimes", ParamKind::UInt32, 4},
        {"MTRS_8", Make<Tavik_1_MTRS_8>(), 0, "KeyTimesForPower", ParamKind::UInt32, 4},
        {"MTRS_8", Make<Tavik_1_MTRS_8>(), 7, "KeyTimesForBackLight", ParamKind::UInt32, 4},
        {"MTRS_8", Make<Tavik_1_MTRS_8>(), 14, "KeyTimesForST", ParamKind::UInt32, 4},
    });
}

// n little-endian copies of one double.
Bytes Doubles(std::size_t n, double v) {
    // Copy i starts at byte 8 * i, and n = 0 gives an empty result. The bytes follow the host's
    // order, so the result is little-endian only on such a host.
    Bytes out(8 * n);
    for (std::size_t i = 0; i < n; ++i) std::memcpy(out.data() + 8 * i, &v, 8);
    return out;
}

TEST(Tavik1Commands, RequestPayloads) {
    CheckWireCases({
        {"CDTG_0", Built<Tavik_1_CDTG_0>([](auto&) {}), Hex({0, 0, 0, 0})},
        {"CDTS_1 type 1, 31 x 100",
         Built<Tavik_1_CDTS_1>([](auto& c) {
             c.SetParam0_0To1(1);
             // The setter wants exactly 31 values between 50 and 150. With the two-byte type the
             // request has 4 + 2 + 248 = 254 bytes.
             c.SetParamArray1_50To150(std::vector<double>(31, 100.0));
         }),
         Cat(Hex({1, 0, 0, 0, 1, 0}), Doubles(31, 100.0))},
        {"UDTG_3 type 1", Built<Tavik_1_UDTG_3>([](auto& c) { c.DataType->value = 1; }),
         Hex({3, 0, 0, 0, 1, 0})},
        {"UDTS_3 31 x 100", Built<Tavik_1_UDTS_3>([](auto& c) { c.UserCalData->values.assign(31, 100.0); }),
         Cat(Hex({3, 0, 0, 0, 0, 0}), Doubles(31, 100.0))},
        {"UDTS_2 ABC", Built<Tavik_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("ABC"); }),
         Cat(Hex({2, 0, 0, 0, 0x41, 0x42, 0x43}), Zeros(5))},
        {"UDTG_2", Built<Tavik_1_UDTG_2>([](auto&) {}), Hex({2, 0, 0, 0})},
        {"JOBS_3 job 1 step 2",
         Built<Tavik_1_JOBS_3>([](auto& c) {
             // Only job and step are set; the other twelve two-byte fields make up the 24 zero
             // bytes that follow them.
             SetDeclared(c, 0, 1);
             SetDeclared(c, 1, 2);
         }),
         Cat(Hex({3, 0, 0, 0, 1, 0, 2, 0}), Zeros(24))},
        {"JOBS_2 comment ABCDE, then XY",
         Built<Tavik_1_JOBS_2>([](auto& c) {
             c.Comment->SetText("ABCDE");
             // The second, shorter text must wipe the first: 98 zeros follow XY, with no trace of
             // CDE. The final 40 zeros are the six fields after the comment. MeasCondAutoAve is
             // sent as 0 although its declared range starts at 1, so building a payload applies no
             // limits.
             c.Comment->SetText("XY");
         }),
         Cat(Cat(Hex({2, 0, 0, 0, 0, 0, 0, 0, 'X', 'Y'}), Zeros(98)), Zeros(40))},
        {"MTRG_8", Built<Tavik_1_MTRG_8>([](auto&) {}), Hex({8, 0, 0, 0})},
        {"MTRS_7 (5, 7)",
         Built<Tavik_1_MTRS_7>([](auto& c) {
             c.FuncNum->value = 5;
             // The number takes two bytes and the count four, so 5 and 7 become 05 00 and 07 00 00
             // 00.
             c.FuncTimes->value = 7;
         }),
         Hex({7, 0, 0, 0, 5, 0, 7, 0, 0, 0})},
        {"MTRG_7 300", Built<Tavik_1_MTRG_7>([](auto& c) { c.FuncNum->value = 300; }), Hex({7, 0, 0, 0, 0x2C, 0x01})},
        {"MTRS_4 1..6",
         Built<Tavik_1_MTRS_4>([](auto& c) {
             // Each counter gets a different value, 1 to 6, so two counters in the wrong order
             // would change the bytes.
             for (std::size_t i = 0; i < 6; ++i) SetDeclared(c, i, static_cast<double>(i + 1));
         }),
         Hex({4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0})},
    });
    // 100.0 as an IEEE 754 double, little-endian.
    EXPECT_EQ(Doubles(1, 100.0), Hex({0, 0, 0, 0, 0, 0, 0x59, 0x40}));
}

// Parsing applies no setter limits: what the instrument reports is kept even when a setter would
// refuse the same value. Only a reply that is too short is turned down.
TEST(Tavik1Commands, RepliesStoredAsTheyArrive) {
    Bytes keys(60);
    // Bytes 1 to 60 fill fifteen four-byte counters. The first four, 01 02 03 04, read with the
    // lowest byte first, give 0x04030201.
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<std::uint8_t>(i + 1);
    // The fifteenth counter starts at byte 14 * 4 = 56. With all its bits set it must read as
    // 4294967295, which a signed field would show as -1.
    keys[56] = keys[57] = keys[58] = keys[59] = 0xFF;
    const auto counters = Parsed<Tavik_1_MTRG_8>(Cat(Hex({8, 0, 0, 0}), keys));
    EXPECT_EQ(counters.KeyTimesForPower->value, 0x04030201u);
    EXPECT_EQ(counters.KeyTimesForST->value, 4294967295u);

    const auto id = Parsed<Tavik_1_CDTG_0>(Hex({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(id.WhiteCalId->value, -1);  // outside the setter's range, stored untested

    Bytes table = Doubles(31, 75.0);
    const double first = 42.5;
    // Overwrites the first of the 31 doubles and leaves the others at 75.0, so both ends of the
    // table can be told apart.
    std::memcpy(table.data(), &first, 8);
    const auto user = Parsed<Tavik_1_UDTG_3>(Cat(Hex({3, 0, 0, 0}), table));
    // The count is settled first because elements 0 and 30 are read next, and indexing a shorter
    // vector would be undefined.
    ASSERT_EQ(user.UserCalData->values.size(), 31u);
    EXPECT_EQ(user.UserCalData->values[0], 42.5);  // 400 nm, stored untested
    EXPECT_EQ(user.UserCalData->values[30], 75.0);
    // Thirty doubles are 240 bytes where the table needs 248.
    Parsed<Tavik_1_CDTG_1>(Cat(Hex({1, 0, 0, 0}), Doubles(30, 75.0)), false);  // too short
}

// Several refused values would look valid once cut to the field's width: 65540 becomes 4 in
// sixteen bits, 65536 becomes 0 and 257 becomes 1 in a byte. The limit therefore has to be tested
// on the full value, before it is narrowed. Limits of neighbouring fields are not interchangeable
// either: DispCondIll1 ends at 24 and DispCondIll2 at 25, and the two averaging counts start at 1,
// not 0.
TEST(Tavik1Commands, DeclaredLimits) {
    CheckDeclaredCases(
        {
            {"CDTS_0", Make<Tavik_1_CDTS_0>(), 0, "WhiteCalId", {0, 99999999}, {100000000, -1, 4294967295.0}},
            {"CDTG_0", Make<Tavik_1_CDTG_0>(), 0, "WhiteCalId", {99999999}, {100000000, -1}},
            {"CDTS_1", Make<Tavik_1_CDTS_1>(), 0, "DataType", {0, 1}, {2, -1, 65536}},
            {"UDTG_3", Make<Tavik_1_UDTG_3>(), 0, "DataType", {0, 1}, {2}},
            {"JOBS_2", Make<Tavik_1_JOBS_2>(), 0, "JobNum", {0, 4}, {5, 65540}},
            {"JOBG_2", Make<Tavik_1_JOBG_2>(), 1, "StepNum", {0, 19}, {20, 65536}},
            {"JOBS_2", Make<Tavik_1_JOBS_2>(), 3, "ImageNum", {0, 10}, {11}},
            {"JOBS_2", Make<Tavik_1_JOBS_2>(), 4, "MeasCondGeometry", {0, 2}, {3}},
            {"JOBS_2", Make<Tavik_1_JOBS_2>(), 5, "MeasCondAutoAve", {1, 10}, {0, 11}},
            {"JOBS_2", Make<Tavik_1_JOBS_2>(), 6, "MeasCondManuAve", {1, 30}, {0, 31}},
            {"JOBS_2", Make<Tavik_1_JOBS_2>(), 8, "DispCondTargetNo", {0, 1100}, {1101}},
            {"JOBS_3", Make<Tavik_1_JOBS_3>(), 2, "MeasCondGeometry", {0, 2}, {3}},
            {"JOBS_3", Make<Tavik_1_JOBS_3>(), 3, "DispCondObs1", {0, 1}, {2}},
            {"JOBS_3", Make<Tavik_1_JOBS_3>(), 4, "DispCondObs2", {0, 1}, {2}},
            {"JOBS_3", Make<Tavik_1_JOBS_3>(), 5, "DispCondIll1", {0, 24}, {25}},
            {"JOBS_3", Make<Tavik_1_JOBS_3>(), 6, "DispCondIll2", {0, 25}, {26}},
            {"JOBS_5", Make<Tavik_1_JOBS_5>(), 2, "enable_mes", {0, 1}, {2, 257}},
            {"JOBG_5", Make<Tavik_1_JOBG_5>(), 5, "enable_end", {0, 1}, {2}},
        },
        true);
}

TEST(Tavik1Commands, CalibrationLists) {
    Tavik_1_CDTS_1 c;
    std::vector<double> good(31, 100.0);
    // Both limits are placed at the ends of the list, so the accepted case also covers the first
    // and last element.
    good[0] = 50.0;
    good[30] = 150.0;
    c.SetParamArray1_50To150(good);
    EXPECT_EQ(c.WhiteCalData->values, good);
    // Four refusals: one value too few, one too many, an element below 50 inside the list and one
    // above 150 at its end.
    for (const std::vector<double>& bad :
         {std::vector<double>(30, 100.0), std::vector<double>(32, 100.0), [] {
              // The list is built in a lambda that is called on the spot, because the vector
              // constructor can only repeat one value.
              std::vector<double> v(31, 100.0);
              v[7] = 49.9;
              return v;
          }(),
          [] {
              std::vector<double> v(31, 100.0);
              v[30] = 150.1;
              return v;
          }()}) {
        ExpectRefused([&] { c.SetParamArray1_50To150(bad); }, std::to_string(bad.size()) + " values");
        // The earlier list must survive each refusal complete, even when the bad element comes
        // last and thirty good ones precede it.
        EXPECT_EQ(c.WhiteCalData->values, good);
    }
}

// Text that is too long is refused outright, not shortened, and the stored text stays as it was.
TEST(Tavik1Commands, TextFields) {
    Tavik_1_JOBS_2 c;
    // A text may use all 100 bytes; no room is kept for a terminating zero.
    c.Comment->SetText(std::string(100, 'a'));
    ExpectRefused([&] { c.Comment->SetText(std::string(101, 'b')); }, "101-byte comment");
    EXPECT_EQ(c.Comment->Text(), std::string(100, 'a'));
    ExpectRefused([&] { c.DataName->SetText(std::string(31, 'c')); }, "31-byte data name");
    Tavik_1_UDTS_2 id;
    // The identifier field has eight bytes, so nine characters are one too many.
    ExpectRefused([&] { id.UserCalId->SetText("123456789"); }, "9-byte identifier");
}

// The seven result items by position, on the result step and on a copy of
// it that shares its fields.
TEST(Tavik1Commands, ResultItemsByPosition) {
    for (std::size_t i = 0; i < 7; ++i) {
        // Adds the item number to failure messages, since the same lines run for seven different
        // fields.
        SCOPED_TRACE(i);
        // A new command for each item, so a setter that wrote to a neighbouring field cannot be
        // hidden by an earlier round.
        Tavik_1_JOBS_3 c;
        const auto set = JobResultIndexSetters[i];
        // The items occupy positions 7 to 13, so i = 0 is Custom1 at 7 and i = 6 is Custom7 at 13.
        // Each accepts -44 to 32. The check supplies doubles while the setters are called with an
        // integer; the limits are whole numbers, so the cast loses nothing.
        CheckBounds(c, [set](InstrumentCommand& x, double v) { (x.*set)(static_cast<std::int64_t>(v)); }, 7 + i,
                    ("Custom" + std::to_string(i + 1)).c_str(), -44, 32, -45, 33, 8);
    }
    Tavik_1_JOBS_3 original;
    {
        // The copy is gone before the checks run, so the value must live in fields that the
        // original holds too. Entry 2 of the setter table addresses Custom3.
        Tavik_1_JOBS_3 copy(original);
        (copy.*JobResultIndexSetters[2])(5);
    }
    EXPECT_EQ(original.Custom3->value, 5);
    // Custom3 is field 9, and nine two-byte fields after the four-byte variant put its low byte at
    // offset 4 + 2 * 9 = 22.
    EXPECT_EQ(original.MakeSendPayload()[4 + 2 * 9], 5);
    // Copying the command and destroying the copy must neither add fields to the shared block nor
    // remove any; it still lists all fourteen.
    EXPECT_EQ(original.GetIdBlock()->SendParams().size(), 14u);
}

}  // namespace
