// The Nerro protocol-1 record commands (target and sample records, user
// calibration, lamp counts, target tolerance table) and the shared field
// groups they are declared from: code values, wire images, reply parsing,
// the named setters and the declared ranges, and one group used with other
// bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Nerro/Nerro1Commands.h"
#include "support/CommandCatalogue.h"

namespace nerro1_records {

using namespace CommandCatalogue;

// Passes only if f throws the argument exception with code -9992. An exception of another type is
// not caught here and fails the running test through GoogleTest. The label goes into the message
// because many cases share this helper.
void ExpectRefused(const std::function<void()>& f, const std::string& what) {
    try {
        f();
        // Reached only when f returns normally, which means that the bad value was taken.
        ADD_FAILURE() << what << ": accepted";
    } catch (const VeltoSensorCommandArgumentException& e) {
        EXPECT_EQ(e.GetCode(), -9992) << what;
    }
}

TEST(Nerro1Records, CodeValuesHoldTheLettersLowestFirst) {
    struct Row {
        const char* label;
        std::unique_ptr<InstrumentCommand> cmd;
        std::uint32_t code;
        int variant;
    };
    // A plain array is used because the rows own their commands through unique_ptr. A vector built
    // from a braced list would have to copy the rows, which cannot compile.
    Row rows[] = {
        {"cget_9", std::make_unique<Nerro_1_cget_9>(), 0x74656763u, 9},
        {"cmdr_2", std::make_unique<Nerro_1_cmdr_2>(), 0x72646D63u, 2},
        {"cmes_0", std::make_unique<Nerro_1_cmes_0>(), 0x73656D63u, 0},
        {"gget_14", std::make_unique<Nerro_1_gget_14>(), 0x74656767u, 14},
        {"STVS_102", std::make_unique<Nerro_1_STVS_102>(), 0x53565453u, 102},
        {"STVG_102", std::make_unique<Nerro_1_STVG_102>(), 0x47565453u, 102},
        {"STVG_105", std::make_unique<Nerro_1_STVG_105>(), 0x47565453u, 105},
        {"UDTS_3", std::make_unique<Nerro_1_UDTS_3>(), 0x53544455u, 3},
        {"VALG_10", std::make_unique<Nerro_1_VALG_10>(), 0x474C4156u, 10},
    };
    for (const auto& r : rows) {
        // Lower-case letters give other numbers than upper-case ones: "cget" is 63 67 65 74, so
        // 0x74656763, while "CGET" would be 0x54454743. STVG_102 and STVG_105 have equal codes and
        // are told apart by the variant.
        EXPECT_EQ(r.cmd->GetCode(), r.code) << r.label;
        EXPECT_EQ(r.cmd->GetVariant(), r.variant) << r.label;
    }
    // Trace tags and map keys keep the case of the code.
    EXPECT_EQ(Nerro_1_cget_9().KeyPrefix(), "cge_9_");
    // The prefix uses three of the four code letters, so VALG_10 yields "VAL_10_" and the read and
    // write commands of one record produce the same keys. The parameter passed here belongs to a
    // second temporary object of the class, so the key has to come out right for an equal field of
    // another instance.
    EXPECT_EQ(Nerro_1_VALG_10().KeyOf(*Nerro_1_VALG_10().LinkTargetNo), "VAL_10_LinkTargetNo");
}

TEST(Nerro1Records, RequestPayloadsMatchTheDocumentedBytes) {
    // Request images without the command code: a 4-byte variant, then the sent fields. STVS_102
    // has TargetNo and DataType at bytes 4 to 7, the first enable at 8 and its value at 9 and 10,
    // so 0x1234 shows as 34 12 directly behind the enable. The last value ends the 392 bytes: 4 +
    // 386 + 2. STVG_105 has nothing to send, and its payload is the variant alone.
    const std::vector<WireCase> cases = {
        {"STVS_2 fresh", Built<Nerro_1_STVS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(67))},
        {"STVG_105", Built<Nerro_1_STVG_105>([](auto&) {}), Hex({0x69, 0, 0, 0})},
        {"VALG_10 sample 7", Built<Nerro_1_VALG_10>([](auto& c) { c.SampleNo->value = 7; }),
         Hex({0x0A, 0, 0, 0, 7, 0})},
        {"cget_9 area 1 UV 1", Built<Nerro_1_cget_9>([](auto& c) { c.MeasCondArea->value = 1; c.MeasCondUV->value = 1; }),
         Hex({9, 0, 0, 0, 1, 0, 0, 0, 1, 0})},
        {"cmes_0 fresh", Built<Nerro_1_cmes_0>([](auto&) {}), Zeros(6)},
        {"cmdr_2 UV 1", Built<Nerro_1_cmdr_2>([](auto& c) { c.MeasCondUV->value = 1; }), Hex({2, 0, 0, 0, 0, 0, 1, 0})},
        {"STVS_102 target 5 type 1", Built<Nerro_1_STVS_102>([](auto& c) { c.TargetNo->value = 5; c.DataType->value = 1; }),
         Cat(Hex({0x66, 0, 0, 0, 5, 0, 1, 0}), Zeros(384))},
        {"STVS_102 UpperValueL after its enable",
         Built<Nerro_1_STVS_102>([](auto& c) { c.UpperEnableL->value = 1; c.UpperValueL->value = 0x1234; }),
         Cat(Hex({0x66, 0, 0, 0, 0, 0, 0, 0, 1, 0x34, 0x12}), Zeros(381))},
        {"STVS_102 last field", Built<Nerro_1_STVS_102>([](auto& c) { c.LowerValueGreyScale_2->value = -2; }),
         Cat(Cat(Hex({0x66, 0, 0, 0}), Zeros(386)), Hex({0xFE, 0xFF}))},
        {"STVS_8 target 1000 level 100", Built<Nerro_1_STVS_8>([](auto& c) { c.TargetNo->value = 1000; c.WarningLevel->value = 100; }),
         Hex({8, 0, 0, 0, 0xE8, 3, 100, 0})},
        {"STVS_104 uuid", Built<Nerro_1_STVS_104>([](auto& c) { c.TargetNo->value = 2; c.Uuid->values[15] = 0xAB; }),
         Cat(Cat(Hex({0x68, 0, 0, 0, 2, 0}), Zeros(15)), Hex({0xAB}))},
        {"UDTS_2 three characters", Built<Nerro_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("U01"); }),
         Hex({2, 0, 0, 0, 'U', '0', '1', 0, 0, 0, 0, 0})},
        {"UDTS_2 eight characters", Built<Nerro_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("ABCDEFGH"); }),
         Hex({2, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'})},
        {"VALS_12 job link", Built<Nerro_1_VALS_12>([](auto& c) {
             // SampleNo 0x0102 goes out as 02 01, which shows the byte order. JobName fills 20
             // bytes ('J' and 19 zeros), StepNum takes two (19, 0) and JobID 16, of which the
             // first is set: 4 + 2 + 20 + 2 + 16 = 44 bytes.
             c.SampleNo->value = 0x0102; c.JobName->SetText("J"); c.StepNum->value = 19; c.JobID->values[0] = 7; }),
         Cat(Cat(Hex({12, 0, 0, 0, 2, 1, 'J'}), Zeros(19)), Cat(Hex({19, 0, 7}), Zeros(15)))},
        {"VALS_11 fresh", Built<Nerro_1_VALS_11>([](auto&) {}), Cat(Hex({11, 0, 0, 0}), Zeros(164))},
    };
    CheckWireCases(cases);
}

// A complete reply of the command's reply size: variant, then body.
TEST(Nerro1Records, LampCountRepliesFillSampleThenReference) {
    Nerro_1_cget_9 c;
    Bytes body;
    for (std::uint32_t i = 0; i < 80; ++i) {
        // The word number is in the low byte and a changing 0, 1 or 2 in the high byte, so a
        // shifted word, a reversed byte order or a lost top byte would show. Word 40, for
        // instance, is 0x01000028, because 40 % 3 is 1.
        const std::uint32_t v = 0x01000000u * (i % 3) + i;
        // Bytes are pushed lowest first, independent of the byte order of the machine that runs
        // the test.
        for (int b = 0; b < 4; ++b) body.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
    const Bytes p = Reply(c, body);
    // 80 counts of 4 bytes plus the 4-byte variant that Reply puts in front.
    ASSERT_EQ(p.size(), 324u);
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, p));
    ASSERT_EQ(c.countSmp->values.size(), 40u);
    for (std::uint32_t i = 0; i < 40; ++i) {
        EXPECT_EQ(c.countSmp->values[i], 0x01000000u * (i % 3) + i) << i;
        // The reference counts start at word 40, which is why 40 enters both the remainder and the
        // low part. The first reference value is the 0x01000028 of word 40.
        EXPECT_EQ(c.countRef->values[i], 0x01000000u * ((i + 40) % 3) + i + 40) << i;
    }
    // The copy is shortened, not p itself, because the check of the code further down needs the
    // complete reply to make the code the only difference.
    Bytes shortReply = p;
    shortReply.pop_back();
    // cmes_0 needs 320 bytes after the variant, so 319 is one short. The code here is the right
    // one and cannot be the reason for the refusal.
    EXPECT_FALSE(Nerro_1_cmes_0().parse(MakeCommandCode("cmes"), kOk, Reply(Nerro_1_cmes_0(), Bytes(319, 0))));
    EXPECT_FALSE(c.parse(c.GetCode(), kOk, shortReply));
    EXPECT_FALSE(c.parse(MakeCommandCode("CGET"), kOk, p)) << "the code is compared with its case";

    Nerro_1_gget_14 g;
    Bytes doubles(16);
    // Both numbers have exact binary forms, so plain equality is enough after the round trip. The
    // second one is negative and smaller than 1, so reading the bytes as integers or swapping the
    // two fields would be noticed.
    const double smp = 1234.5, ref = -0.25;
    std::memcpy(doubles.data(), &smp, 8);
    std::memcpy(doubles.data() + 8, &ref, 8);
    ASSERT_TRUE(g.parse(g.GetCode(), kOk, Reply(g, doubles)));
    EXPECT_EQ(g.countSmp->value, smp);
    EXPECT_EQ(g.countRef->value, ref);
}

TEST(Nerro1Records, TargetToleranceReplyIsSignedAndStartsWithTheFirstItem) {
    Nerro_1_STVG_102 c;
    // The two request fields get nonzero values before the parse, so the checks near the end can
    // show that the reply leaves them alone.
    c.TargetNo->value = 9;
    c.DataType->value = 1;
    // This buffer holds the reply without its variant, so item n of set 0 starts at 6n here, not
    // at 4 + 6n. Set 0 fills the bytes up to 197 and set 1 starts at 6 * 33 = 198.
    Bytes body(384, 0);
    body[0] = 0xFF;                 // UpperEnableL
    body[1] = 0x00; body[2] = 0x80;  // UpperValueL
    body[6 * 32 + 4] = 0x07;        // LowerValueGreyScale low byte (set 0, last item)
    body[6 * 33] = 1;               // UpperEnableL_2
    body[383] = 0x7F;               // LowerValueGreyScale_2 high byte
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
    EXPECT_EQ(c.UpperEnableL->value, -1);
    // 00 80 is 0x8000, the lowest 16-bit value, and lies far below the item's lower bound of
    // -2000. The parse stores it all the same, just as it stores -1 in an enable. The bounds
    // belong to the checked setters, not to received data.
    EXPECT_EQ(c.UpperValueL->value, -32768);
    EXPECT_EQ(c.LowerValueGreyScale->value, 7);
    EXPECT_EQ(c.UpperEnableL_2->value, 1);
    // Just the high byte was set, so 0x7F00 proves that the value's second byte is the last one of
    // the reply.
    EXPECT_EQ(c.LowerValueGreyScale_2->value, 0x7F00);
    EXPECT_EQ(c.TargetNo->value, 9) << "request fields are not in the reply";
    EXPECT_EQ(c.DataType->value, 1);
    EXPECT_FALSE(c.parse(c.GetCode(), kOk, Reply(c, Bytes(383, 0))));

    // Field positions: set 0 ends with GreyScale at 130..133, set 1 starts
    // with L at 134; the accessor reaches the same fields.
    const char* names[] = {"UpperEnableGreyScale", "UpperValueGreyScale", "LowerEnableGreyScale",
                           "LowerValueGreyScale", "UpperEnableL_2", "UpperValueL_2"};
    // With two request fields ahead of the table, item n of set 0 starts at 2 + 4n and item n of
    // set 1 at 134 + 4n. That is one more than in LMTS_102, which has a single field in front, so
    // the index functions of the two commands are not interchangeable.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_STREQ(c.ParamAt(130 + i).Name(), names[i]);
    EXPECT_STREQ(c.ParamAt(2).Name(), "UpperEnableL");
    EXPECT_STREQ(c.ParamAt(257).Name(), "LowerValueGreyScale_2");
    EXPECT_EQ(Nerro1TargetToleranceIndex(0, 32), 130u);
    EXPECT_EQ(Nerro1TargetToleranceIndex(1, 0), 134u);
    // Addresses are compared, not values: the accessor has to hand out the command's own fields,
    // so that a write through it reaches the payload.
    EXPECT_EQ(&c.Item(0, 0).upperValue, c.UpperValueL.get());
    EXPECT_EQ(&c.Item(1, kNerroToleranceItemCount_2 - 1).lowerValue, c.LowerValueGreyScale_2.get());
}

TEST(Nerro1Records, TargetToleranceFieldRangesAreTheItemBounds) {
    const Nerro_1_STVS_102 c;
    for (int set = 0; set < 2; ++set) {
        const auto count = set == 0 ? kNerroToleranceItemCount : kNerroToleranceItemCount_2;
        for (std::size_t order = 0; order < count; ++order) {
            const ToleranceItem& item = set == 0 ? kNerroToleranceItems[order] : kNerroToleranceItems_2[order];
            // Item() works on a const command and returns the four fields of one item together.
            // Both enables and values are reached from set and order, without the field index
            // arithmetic.
            const ToleranceFields f = c.Item(set, order);
            EXPECT_EQ(f.upperEnable.Range().min, 0);
            EXPECT_EQ(f.upperEnable.Range().max, 1);
            EXPECT_EQ(f.upperValue.Range().min, item.lower) << item.name;
            EXPECT_EQ(f.lowerValue.Range().max, item.upper) << item.name;
        }
    }
    // The seven upper-only items start at 0, the others at -2000.
    EXPECT_EQ(c.UpperValueE->Range().min, 0);
    EXPECT_EQ(c.UpperValueMI->Range().min, 0);
    // GU follows directly on the upper-only run from E to MI, yet it takes negative values. A
    // range copied from its neighbour would be caught here.
    EXPECT_EQ(c.UpperValueGU->Range().min, -2000);
    EXPECT_EQ(c.UpperValueL->Range().min, -2000);
}

TEST(Nerro1Records, SampleHeaderReplyEndsWithTheLinkedTarget) {
    Nerro_1_VALG_10 c;
    // The body is 6 date bytes, 30 for the name, 5 measuring conditions, 16 for the Uuid, one each
    // for DataInfo and DiagnosisInfo, and 2 for the linked target: 61 bytes, or 65 with the
    // variant. Unlike STVG_2 it has no group numbers, so the conditions follow directly after the
    // name.
    Bytes body(61, 0);
    body[0] = 26;                          // Year
    body[6 + 30 + 4] = 1;                  // MeasCondUV
    // The Uuid starts at 6 + 30 + 5 = 41 and ends at 56, just before DataInfo. The running letters
    // 'a' to 'p' let the first and last element prove its position.
    for (int i = 0; i < 16; ++i) body[6 + 30 + 5 + i] = static_cast<std::uint8_t>('a' + i);
    body[57] = 0x80;                       // DataInfo
    body[58] = 0x3F;                       // DiagnosisInfo
    body[59] = 0xE8; body[60] = 0x03;      // LinkTargetNo 1000
    const Bytes p = Reply(c, body);
    ASSERT_EQ(p.size(), 65u);
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, p));
    EXPECT_EQ(c.Year->value, 26);
    EXPECT_EQ(c.MeasCondUV->value, 1);
    EXPECT_EQ(c.Uuid->values[0], 'a');
    EXPECT_EQ(c.Uuid->values[15], 'p');
    EXPECT_EQ(c.DataInfo->value, 0x80);
    EXPECT_EQ(c.DiagnosisInfo->value, 0x3F);
    EXPECT_EQ(c.LinkTargetNo->value, 1000);

    // A write command that also has a reply: two bytes after the variant carry DuplicationNo, here
    // 3.
    Nerro_1_STVS_104 d;
    ASSERT_TRUE(d.parse(d.GetCode(), kOk, Reply(d, Hex({3, 0}))));
    EXPECT_EQ(d.DuplicationNo->value, 3);
}

// ---------------------------------------------------------------- setters

// A setter call on a fresh command of one class; a refusal must leave the
// request payload (every sent field) as it was.
struct SetterCase {
    const char* label;
    // Builds the command anew when called, so no case sees what an earlier one stored.
    std::function<std::unique_ptr<InstrumentCommand>()> make;
    // Takes the base class, so one signature covers the numbered array setters, the checked store
    // and a text field reached by a cast.
    std::function<void(InstrumentCommand&)> set;
    // An accepted value must differ from what a fresh command holds, because acceptance is proved
    // by a changed payload. Setting a field that starts at 0 to 0 would count as a failure, even
    // if it is allowed.
    bool accepted;
};

// Converting to the base pointer gives the makers of different classes one type, so that they fit
// into one table.
template <class C> std::function<std::unique_ptr<InstrumentCommand>()> Make() {
    return [] { return std::unique_ptr<InstrumentCommand>(new C); };
}

// Bytes rise from 0x41, so 16 of them end at 0x50. They differ from each other and from zero,
// which makes a stored identifier stand out from an empty one. Other lengths serve the refusal
// cases.
std::vector<std::uint8_t> Uuid(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(0x41 + i);
    return v;
}
std::vector<float> Floats(std::size_t n, float v) { return std::vector<float>(n, v); }
// Puts the value under test in the last place, so a check that looks at the first elements only
// would miss it. It needs n of at least 1, since back() on an empty vector is undefined.
std::vector<float> WithLast(std::size_t n, float fill, float last) {
    auto v = Floats(n, fill);
    v.back() = last;
    return v;
}

// Uses the range declared on the field itself instead of repeating the limits in the test. The
// value stays a double up to the check, so an out-of-range number arrives unchanged: 66536 cut to
// 16 bits would become 1000, a permitted target number.
void SetDeclared(InstrumentCommand& c, std::size_t index, double v) {
    const SimRange& r = c.ParamAt(index).Range();
    // A field without a declared range fails the test and returns here, before anything is stored.
    // This form of assertion needs a function that returns void.
    ASSERT_TRUE(r.set) << c.ParamAt(index).Name();
    c.SetCheckedScalar(index, v, r.min, r.max);
}
void SetDeclaredArray(InstrumentCommand& c, std::size_t index, const std::vector<double>& v) {
    const SimRange& r = c.ParamAt(index).Range();
    ASSERT_TRUE(r.set) << c.ParamAt(index).Name();
    // The same limits apply to the elements of the array. The length is checked as well: the cases
    // below expect four group numbers to be refused where the field has five.
    c.SetCheckedArray(index, v, r.min, r.max);
}

TEST(Nerro1Records, SetterBoundsLeaveTheFieldAfterARefusal) {
    using IC = InstrumentCommand;
    // The number in a setter's name and the index given to SetDeclared are the field's position
    // among the command's fields, from 0. In STVS_2 the Uuid is field 14; VALS_10 has no group
    // numbers, so it is 13 there. In STVS_102 an upper value of set 0 is at 2 + 4n + 1: 3 for L,
    // 55 for E (item 13), 75 for MI (18) and 79 for GU (19). Adding or moving a field shifts these
    // positions. Cases come in pairs around a limit, such as 1000 and 1001.
    const std::vector<SetterCase> cases = {
        // identifiers: exactly 16 bytes
        {"STVS_2 Uuid 16", Make<Nerro_1_STVS_2>(), [](IC& c) { c.SetParamArray14_ExactSize(Uuid(16)); }, true},
        {"STVS_2 Uuid 15", Make<Nerro_1_STVS_2>(), [](IC& c) { c.SetParamArray14_ExactSize(Uuid(15)); }, false},
        {"STVS_2 Uuid 17", Make<Nerro_1_STVS_2>(), [](IC& c) { c.SetParamArray14_ExactSize(Uuid(17)); }, false},
        {"VALS_10 Uuid 16", Make<Nerro_1_VALS_10>(), [](IC& c) { c.SetParamArray13_ExactSize(Uuid(16)); }, true},
        {"VALS_10 Uuid 15", Make<Nerro_1_VALS_10>(), [](IC& c) { c.SetParamArray13_ExactSize(Uuid(15)); }, false},
        {"VALS_10 Uuid 17", Make<Nerro_1_VALS_10>(), [](IC& c) { c.SetParamArray13_ExactSize(Uuid(17)); }, false},
        {"STVS_104 Uuid 17", Make<Nerro_1_STVS_104>(),
         [](IC& c) { auto u = Uuid(17); c.SetCheckedArray(1, std::vector<double>(u.begin(), u.end()), 0, 255); }, false},
        {"VALS_12 JobID 15", Make<Nerro_1_VALS_12>(),
         [](IC& c) { auto u = Uuid(15); c.SetCheckedArray(3, std::vector<double>(u.begin(), u.end()), 0, 255); }, false},
        // spectra: 39 values 0..300
        {"STVS_100 Ref1 300", Make<Nerro_1_STVS_100>(), [](IC& c) { c.SetParamArray1_0To300(WithLast(39, 0, 300)); }, true},
        {"STVS_100 Ref1 300.01", Make<Nerro_1_STVS_100>(),
         [](IC& c) { c.SetParamArray1_0To300(WithLast(39, 1, 300.01f)); }, false},
        {"STVS_100 Ref1 38", Make<Nerro_1_STVS_100>(), [](IC& c) { c.SetParamArray1_0To300(Floats(38, 1)); }, false},
        {"STVS_100 Ref1 40", Make<Nerro_1_STVS_100>(), [](IC& c) { c.SetParamArray1_0To300(Floats(40, 1)); }, false},
        {"STVS_100 Ref2 300", Make<Nerro_1_STVS_100>(), [](IC& c) { c.SetParamArray2_0To300(WithLast(39, 0, 300)); }, true},
        {"STVS_100 Ref2 -0.01", Make<Nerro_1_STVS_100>(),
         [](IC& c) { c.SetParamArray2_0To300(WithLast(39, 1, -0.01f)); }, false},
        {"VALS_100 Ref2 300.01", Make<Nerro_1_VALS_100>(),
         [](IC& c) { c.SetParamArray2_0To300(WithLast(39, 1, 300.01f)); }, false},
        {"VALS_11 Ref 300", Make<Nerro_1_VALS_11>(), [](IC& c) { c.SetParamArray2_0To300(Floats(39, 300)); }, true},
        {"VALS_11 Ref 38", Make<Nerro_1_VALS_11>(), [](IC& c) { c.SetParamArray2_0To300(Floats(38, 3)); }, false},
        // colour values: 3 values -300..300
        {"STVS_4 InputData1 -300", Make<Nerro_1_STVS_4>(), [](IC& c) { c.SetParamArray6_M300To300({-300, 0, 300}); }, true},
        {"STVS_4 InputData2 -300", Make<Nerro_1_STVS_4>(), [](IC& c) { c.SetParamArray7_M300To300({-300, 1, 2}); }, true},
        {"STVS_4 InputData2 -300.01", Make<Nerro_1_STVS_4>(),
         [](IC& c) { c.SetParamArray7_M300To300({1, 1, -300.01f}); }, false},
        {"STVS_4 InputData2 two", Make<Nerro_1_STVS_4>(), [](IC& c) { c.SetParamArray7_M300To300({1, 1}); }, false},
        // parametric factors 0.01..9.99
        {"STVS_101 CMC 0.01 9.99", Make<Nerro_1_STVS_101>(),
         [](IC& c) { c.SetParamArray2_0p01To9p99({0.01f, 9.99f}); }, true},
        {"STVS_101 CMC 0.0", Make<Nerro_1_STVS_101>(), [](IC& c) { c.SetParamArray2_0p01To9p99({0.0f, 1}); }, false},
        {"STVS_101 CMC 10.0", Make<Nerro_1_STVS_101>(), [](IC& c) { c.SetParamArray2_0p01To9p99({1, 10.0f}); }, false},
        {"STVS_101 DE94 9.99", Make<Nerro_1_STVS_101>(), [](IC& c) { c.SetParamArray3_0p01To9p99({1, 2, 9.99f}); }, true},
        {"STVS_101 DE00 0.01", Make<Nerro_1_STVS_101>(), [](IC& c) { c.SetParamArray4_0p01To9p99({0.01f, 1, 1}); }, true},
        {"STVS_101 DE00 10.0", Make<Nerro_1_STVS_101>(), [](IC& c) { c.SetParamArray4_0p01To9p99({1, 1, 10.0f}); }, false},
        {"STVS_101 DE00 two", Make<Nerro_1_STVS_101>(), [](IC& c) { c.SetParamArray4_0p01To9p99({1, 1}); }, false},
        // declared ranges (the When set rules), through the checked store
        {"STVS_2 TargetNo 1", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 0, 1); }, true},
        {"STVS_2 TargetNo 1000", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 0, 1000); }, true},
        {"STVS_2 TargetNo 0", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 0, 0); }, false},
        {"STVS_2 TargetNo 1001", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 0, 1001); }, false},
        {"STVS_2 TargetNo 66536", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 0, 66536); }, false},
        {"STVS_2 Month 12", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 2, 12); }, true},
        {"STVS_2 Month 13", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 2, 13); }, false},
        {"STVS_2 Month 0", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 2, 0); }, false},
        {"STVS_2 GroupNo 50", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclaredArray(c, 8, {0, 1, 2, 3, 50}); }, true},
        {"STVS_2 GroupNo 51", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclaredArray(c, 8, {0, 1, 2, 3, 51}); }, false},
        {"STVS_2 GroupNo four", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclaredArray(c, 8, {0, 1, 2, 3}); }, false},
        {"STVS_2 MeasCondUV 2", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 13, 2); }, false},
        {"STVS_2 DiagnosisInfo 63", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 16, 63); }, true},
        {"STVS_2 DiagnosisInfo 64", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 16, 64); }, false},
        {"STVS_2 InputAttr 4", Make<Nerro_1_STVS_2>(), [](IC& c) { SetDeclared(c, 17, 4); }, false},
        {"STVS_4 Ill1 13", Make<Nerro_1_STVS_4>(), [](IC& c) { SetDeclared(c, 3, 13); }, true},
        {"STVS_4 Ill1 14", Make<Nerro_1_STVS_4>(), [](IC& c) { SetDeclared(c, 3, 14); }, false},
        {"STVS_4 Ill2 14", Make<Nerro_1_STVS_4>(), [](IC& c) { SetDeclared(c, 5, 14); }, true},
        {"STVS_4 Gloss 400", Make<Nerro_1_STVS_4>(), [](IC& c) { SetDeclared(c, 8, 400); }, true},
        {"STVS_4 Gloss -0.5", Make<Nerro_1_STVS_4>(), [](IC& c) { SetDeclared(c, 8, -0.5); }, false},
        {"STVS_100 Gloss 400.5", Make<Nerro_1_STVS_100>(), [](IC& c) { SetDeclared(c, 3, 400.5); }, false},
        {"STVS_8 WarningLevel 101", Make<Nerro_1_STVS_8>(), [](IC& c) { SetDeclared(c, 1, 101); }, false},
        {"VALS_10 SampleNo 5100", Make<Nerro_1_VALS_10>(), [](IC& c) { SetDeclared(c, 0, 5100); }, true},
        {"VALS_10 SampleNo 5101", Make<Nerro_1_VALS_10>(), [](IC& c) { SetDeclared(c, 0, 5101); }, false},
        {"VALS_10 SampleNo 0", Make<Nerro_1_VALS_10>(), [](IC& c) { SetDeclared(c, 0, 0); }, false},
        {"VALS_10 LinkTargetNo 1000", Make<Nerro_1_VALS_10>(), [](IC& c) { SetDeclared(c, 16, 1000); }, true},
        {"VALS_10 LinkTargetNo 1001", Make<Nerro_1_VALS_10>(), [](IC& c) { SetDeclared(c, 16, 1001); }, false},
        {"VALS_12 StepNum 19", Make<Nerro_1_VALS_12>(), [](IC& c) { SetDeclared(c, 2, 19); }, true},
        {"VALS_12 StepNum 20", Make<Nerro_1_VALS_12>(), [](IC& c) { SetDeclared(c, 2, 20); }, false},
        {"UDTS_3 UserCalData 50 150", Make<Nerro_1_UDTS_3>(),
         [](IC& c) { auto v = std::vector<double>(39, 100); v[0] = 50; v[38] = 150; SetDeclaredArray(c, 2, v); }, true},
        {"UDTS_3 UserCalData 49.9", Make<Nerro_1_UDTS_3>(),
         [](IC& c) { auto v = std::vector<double>(39, 100); v[5] = 49.9; SetDeclaredArray(c, 2, v); }, false},
        {"UDTS_3 UserCalData 150.1", Make<Nerro_1_UDTS_3>(),
         [](IC& c) { auto v = std::vector<double>(39, 100); v[38] = 150.1; SetDeclaredArray(c, 2, v); }, false},
        {"UDTS_3 UserCalData 40", Make<Nerro_1_UDTS_3>(),
         [](IC& c) { SetDeclaredArray(c, 2, std::vector<double>(40, 100)); }, false},
        {"UDTS_2 UserCalId 9", Make<Nerro_1_UDTS_2>(),
         [](IC& c) { dynamic_cast<Param_ucharstr&>(c.ParamAt(0)).SetText("123456789"); }, false},
        {"STVS_2 DataName 31", Make<Nerro_1_STVS_2>(),
         [](IC& c) { dynamic_cast<Param_ucharstr&>(c.ParamAt(7)).SetText(std::string(31, 'n')); }, false},
        {"cget_9 MeasCondArea 2", Make<Nerro_1_cget_9>(), [](IC& c) { SetDeclared(c, 0, 2); }, false},
        {"cget_9 MeasCondUV 2", Make<Nerro_1_cget_9>(), [](IC& c) { SetDeclared(c, 2, 2); }, false},
        {"gget_14 MeasCondArea 2", Make<Nerro_1_gget_14>(), [](IC& c) { SetDeclared(c, 0, 2); }, false},
        {"gget_14 MeasCondArea 1", Make<Nerro_1_gget_14>(), [](IC& c) { SetDeclared(c, 0, 1); }, true},
        // groups the earlier classes moved onto keep their bounds
        {"JOBS_2 DispCondTargetNo 1000", Make<Nerro_1_JOBS_2>(), [](IC& c) { SetDeclared(c, 11, 1000); }, true},
        {"JOBS_2 DispCondTargetNo 0", Make<Nerro_1_JOBS_2>(), [](IC& c) { SetDeclared(c, 11, 0); }, false},
        {"JOBS_2 MeasCondUV 2", Make<Nerro_1_JOBS_2>(), [](IC& c) { SetDeclared(c, 6, 2); }, false},
        {"JOBS_3 Custom7 -33", Make<Nerro_1_JOBS_3>(), [](IC& c) { SetDeclared(c, 13, -33); }, false},
        {"JOBS_3 Custom7 -32", Make<Nerro_1_JOBS_3>(), [](IC& c) { SetDeclared(c, 13, -32); }, true},
        {"CDPS_0 Custom14 30", Make<Nerro_1_CDPS_0>(), [](IC& c) { SetDeclared(c, 13, 30); }, false},
        {"MTRS_6 FlashTimesForGloss 2^31", Make<Nerro_1_MTRS_6>(), [](IC& c) { SetDeclared(c, 3, 2147483648.0); }, false},
        {"MTRS_5 TimesForLightTrap 2^31-1", Make<Nerro_1_MTRS_5>(), [](IC& c) { SetDeclared(c, 2, 2147483647.0); }, true},
        {"LMTS_101 CMC 10", Make<Nerro_1_LMTS_101>(), [](IC& c) { c.SetParamArray1_0p01To9p99({1, 10}); }, false},
        // target tolerance table: item bounds and enables
        {"STVS_102 UpperValueL -2000", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 3, -2000); }, true},
        {"STVS_102 UpperValueGU -2000", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 79, -2000); }, true},
        {"STVS_102 UpperValueE -2000", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 55, -2000); }, false},
        {"STVS_102 UpperValueMI -2000", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 75, -2000); }, false},
        {"STVS_102 UpperValueE 2000", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 55, 2000); }, true},
        {"STVS_102 UpperValueMI 2001", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 75, 2001); }, false},
        {"STVS_102 UpperEnableL 2", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 2, 2); }, false},
        {"STVS_102 LowerEnableGreyScale_2 1", Make<Nerro_1_STVS_102>(), [](IC& c) { SetDeclared(c, 256, 1); }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        const auto cmd = k.make();
        // Taken before the setter runs, as the state that a refusal has to preserve.
        const Bytes before = cmd->MakeSendPayload();
        if (k.accepted) {
            k.set(*cmd);
            // This shows that the setter stored something. Which field it reached is tested
            // separately, in NamedSettersReachTheDocumentedFields.
            EXPECT_NE(cmd->MakeSendPayload(), before) << "accepted value not stored";
        } else {
            ExpectRefused([&] { k.set(*cmd); }, k.label);
            // The whole payload is compared, so a setter that stores elements while still checking
            // them would fail: with 38 good values and 300.01 at the end, none of the 38 may
            // remain. It also covers the neighbouring sent fields.
            EXPECT_EQ(cmd->MakeSendPayload(), before) << "refusal changed the command";
        }
    }
}

TEST(Nerro1Records, NamedSettersReachTheDocumentedFields) {
    // The table above proves only that the payload changed. Here the numbered setters are called
    // on concrete classes, so that the named member can be read back and compared.
    Nerro_1_STVS_2 header;
    header.SetParamArray14_ExactSize(Uuid(16));
    EXPECT_EQ(header.Uuid->values, Uuid(16));
    Nerro_1_VALS_10 sample;
    sample.SetParamArray13_ExactSize(Uuid(16));
    EXPECT_EQ(sample.Uuid->values, Uuid(16));
    Nerro_1_STVS_4 color;
    color.SetParamArray7_M300To300({-300, 1.5f, 300});
    EXPECT_EQ(color.InputData2->values, (std::vector<float>{-300, 1.5f, 300}));
    // InputData1 has the same shape and limits as InputData2 and sits right before it, so a setter
    // that is off by one position would go through without an error and be seen only here.
    EXPECT_EQ(color.InputData1->values, Floats(3, 0));
    Nerro_1_STVS_100 spectrum;
    spectrum.SetParamArray2_0To300(Floats(39, 42));
    EXPECT_EQ(spectrum.Ref2->values, Floats(39, 42));
    // The same precaution for the two spectra: Ref1 must still hold its zeros after Ref2 was
    // written.
    EXPECT_EQ(spectrum.Ref1->values, Floats(39, 0));
    Nerro_1_STVS_101 factors;
    factors.SetParamArray4_0p01To9p99({1, 2, 3});
    EXPECT_EQ(factors.ParametricDE00->values, (std::vector<float>{1, 2, 3}));
    // A named setter refuses a field of another shape at its position.
    ExpectRefused([] { Nerro_1_STVS_8().SetParamArray2_0To300(Floats(39, 1)); }, "STVS_8 has no field 2");
    // STVS_4 has nine fields, so position 14 does not exist. The setters are callable on any
    // command, and a wrong pairing is therefore found at run time through the exception, not by
    // the compiler.
    ExpectRefused([] { Nerro_1_STVS_4().SetParamArray14_ExactSize(Uuid(16)); }, "STVS_4 has no field 14");

    // VALS_11's SampleNo and DataType carry no rule and stay 0.
    const Nerro_1_VALS_11 check;
    // Without a range, SetDeclared would stop at its assertion for these two fields, which is why
    // the setter table has no cases for them.
    EXPECT_FALSE(check.SampleNo->Range().set);
    EXPECT_FALSE(check.DataType->Range().set);
    // A 30-character name fills the field without a terminator.
    header.DataName->SetText(std::string(30, 'x'));
    EXPECT_EQ(header.DataName->bytes, Bytes(30, 'x'));
}

// ---------------------------------------------------------- shared layout

// Another instrument line's target header: the same group with more targets
// and UV codes.
class LaterTargetHeader : public InstrumentCommand {
public:
    // The code and the variant are the same as those of STVS_2. The comparison of keys and
    // payloads in the test depends on that, as both are built from them.
    LaterTargetHeader() : InstrumentCommand("STVS", 2) {}
    // The macro declares the fields as members and brings the order, names and widths with it. The
    // two numbers become upper limits: 1100 for TargetNo and 3 for MeasCondUV.
    VELTO_TARGET_HEADER_FIELDS(Send, 1100, 3)
};

// A template, because the two header classes have no common base that declares these members; they
// merely get equal names from the macro. The values are valid under the narrower protocol-1
// limits. Assigning to value directly does not pass through the checked store, and MeasCondType is
// left at its default.
template <class C> void FillHeader(C& c) {
    c.TargetNo->value = 999;
    c.Year->value = 26; c.Month->value = 12; c.Date->value = 28; c.Hour->value = 18; c.Minute->value = 59; c.Second->value = 1;
    c.DataName->SetText("Panel 7");
    c.GroupNo->values = {1, 2, 3, 4, 50};
    c.MeasCondMode->value = 3; c.MeasCondArea->value = 1; c.MeasCondGeometry->value = 2; c.MeasCondUV->value = 1;
    c.SetParamArray14_ExactSize(Uuid(16));
    c.DataInfo->value = 0xFF; c.DiagnosisInfo->value = 63; c.InputAttr->value = 3;
}

TEST(Nerro1Records, OneGroupServesAnotherLineWithItsOwnBounds) {
    Nerro_1_STVS_2 nerro;
    LaterTargetHeader later;
    FillHeader(nerro);
    FillHeader(later);
    // Compared while both commands hold the same values. The store of 1100 further down changes
    // one of them, so this has to come first.
    EXPECT_EQ(later.MakeSendPayload(), nerro.MakeSendPayload());
    // The loop below indexes both commands with one counter, so unequal counts have to end the
    // test here.
    ASSERT_EQ(later.ParamCount(), nerro.ParamCount());
    for (std::size_t i = 0; i < nerro.ParamCount(); ++i) {
        EXPECT_STREQ(later.ParamAt(i).Name(), nerro.ParamAt(i).Name());
        EXPECT_EQ(later.KeyOf(later.ParamAt(i)), nerro.KeyOf(nerro.ParamAt(i)));
    }
    // Only the parameters differ.
    EXPECT_EQ(later.TargetNo->Range().max, 1100);
    EXPECT_EQ(nerro.TargetNo->Range().max, 1000);
    EXPECT_EQ(later.MeasCondUV->Range().max, 3);
    EXPECT_EQ(nerro.MeasCondUV->Range().max, 1);
    // The same number is taken by one command and refused by the other, which shows that the limit
    // is kept per declaration and not shared through the group.
    SetDeclared(later, 0, 1100);
    ExpectRefused([&] { SetDeclared(nerro, 0, 1100); }, "target 1100 on protocol 1");
    // Still the value from FillHeader: the refused 1100 left no trace.
    EXPECT_EQ(nerro.TargetNo->value, 999);

    // The read command of the same group receives what the write sends.
    Nerro_1_STVG_2 read;
    // Kept in a named variable because the next step needs two iterators into the same vector. Two
    // separate calls would give iterators of two different temporaries.
    const Bytes sent = nerro.MakeSendPayload();
    // The request is 71 bytes: variant (4), TargetNo (2) and 65 bytes of header. The reply has no
    // TargetNo, so the first six bytes are dropped and a new variant is put in front, giving the
    // 69 bytes that STVG_2 expects.
    ASSERT_TRUE(read.parse(read.GetCode(), kOk, Cat(Hex({2, 0, 0, 0}), Bytes(sent.begin() + 6, sent.end()))));
    // The field holds 30 bytes, and Text() returns the name without the zeros that fill it up.
    EXPECT_EQ(read.DataName->Text(), "Panel 7");
    EXPECT_EQ(read.Uuid->values, Uuid(16));
    EXPECT_EQ(read.InputAttr->value, 3);
    // The writing command holds 999, so a 0 here confirms that the number was neither received nor
    // taken from the neighbouring bytes.
    EXPECT_EQ(read.TargetNo->value, 0) << "TargetNo is sent, not received";
}

}  // namespace nerro1_records
