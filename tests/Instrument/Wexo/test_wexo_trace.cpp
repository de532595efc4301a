// The command trace of the Wexo protocol-1 and protocol-2 commands: the
// classes against the printer tables Wexo1.inc and Wexo2.inc, every class a
// sender exchanges tracing all its fields by direction, the values and
// widths of single lines through the one printer, and the lines a
// protocol-1 device writes around real exchanges with the fake instrument
// (127.0.84.x), on an error reply and offline.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "Sensor/Wexo/Wexo1Commands.h"
#include "Sensor/Wexo/Wexo2Commands.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace wexo_trace {

using velto::test::CheckTraceTable;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::MakeTracedCommand;
using velto::test::ParseSignature;
using velto::test::TraceLine;
using velto::test::TraceMessages;
using velto::test::TraceSignature;
using velto::test::TraceTableRow;
using Lines = std::vector<std::string>;

// Both .inc files are read with TRACE_ROW standing for the shared row macro, so their rows become
// array initialisers. The define has to span both includes and is dropped right after them.
#define TRACE_ROW TRACE_TABLE_ROW
const TraceTableRow kWexo1Table[] = {
#include "Instrument/TraceTables/Wexo1.inc"
};
const TraceTableRow kWexo2Table[] = {
#include "Instrument/TraceTables/Wexo2.inc"
};
#undef TRACE_ROW

// ------------------------------------------------------------ the tables
TEST(WexoTraceTables, EveryProtocol1PrinterIsItsTableRow) {
    // The row count is pinned because a row missing from the array would simply not be checked.
    // Adding or removing a row in the .inc means changing this number too.
    EXPECT_EQ(std::size(kWexo1Table), 70u);
    CheckTraceTable(kWexo1Table);
}

TEST(WexoTraceTables, EveryProtocol2PrinterIsItsTableRow) {
    EXPECT_EQ(std::size(kWexo2Table), 20u);
    CheckTraceTable(kWexo2Table);
}

// ------------------------------------------------- every field, by direction
// The classes the senders exchange: the protocol-1 device's sender list
// itself, and the protocol-2 senders.
struct SenderClass {
    const char* name;
    // A pointer to one MakeTracedCommand instantiation. Calling it hands the caller an owned
    // command, so the table itself holds no command objects.
    std::unique_ptr<InstrumentCommand> (*make)();
};
// TIMEOUT is accepted because the sender list passes two arguments, and it is left unused.
// STVG_100 becomes the name "Wexo_1_STVG_100" and the maker of that class; the comma at the end of
// the macro lets the entries follow each other without separators.
#define WEXO1_SENDER_CLASS(CODE, TIMEOUT) SenderClass{"Wexo_1_" #CODE, &MakeTracedCommand<Wexo_1_##CODE>},
#define WEXO2_SENDER_CLASS(CODE) SenderClass{"Wexo_2_" #CODE, &MakeTracedCommand<Wexo_2_##CODE>},
const SenderClass kSenderClasses[] = {
    WEXO1_SENDERS(WEXO1_SENDER_CLASS)
    // the target and sample spectra senders and the field-less deletion
    WEXO1_SENDER_CLASS(STVG_100, 0) WEXO1_SENDER_CLASS(STVS_100, 0) WEXO1_SENDER_CLASS(VALG_100, 0)
    WEXO1_SENDER_CLASS(DADE_0, 0)
    WEXO2_SENDER_CLASS(OCNG_2) WEXO2_SENDER_CLASS(OCNS_3) WEXO2_SENDER_CLASS(OCNS_4) WEXO2_SENDER_CLASS(OCNS_11)
    WEXO2_SENDER_CLASS(OCNG_6) WEXO2_SENDER_CLASS(OCNG_12) WEXO2_SENDER_CLASS(STVS_100) WEXO2_SENDER_CLASS(STVG_100)
    WEXO2_SENDER_CLASS(VALG_100) WEXO2_SENDER_CLASS(BATG_1) WEXO2_SENDER_CLASS(LMTS_101)
    // the user illuminant read, exchanged by its operation on the same path
    WEXO2_SENDER_CLASS(OCNG_11)
};
#undef WEXO2_SENDER_CLASS
#undef WEXO1_SENDER_CLASS

// The trace of one class holds every declared field of each direction, in
// member order, under its own name and with its value: nothing secret,
// masked or left out.  A class without fields prints its tag both ways.
void ExpectEveryFieldTraced(const char* name, const InstrumentCommand& command) {
    // The function runs over many classes in loops, so the class name has to be attached to each
    // failure message to tell them apart.
    SCOPED_TRACE(name);
    // The checks here are EXPECTs, so one broken declaration reports each of its faults. The test
    // of this function further down counts on that number.
    EXPECT_FALSE(command.IsSecret());
    const IdBlock& block = *command.GetIdBlock();
    // Fields of both directions decide this. A class that sends fields but receives none is not
    // bare, and its received side must then give no line, not a lone tag.
    const bool bare = block.SendParams().empty() && block.RecvParams().empty();
    for (const bool sending : {true, false}) {
        const auto& fields = sending ? block.SendParams() : block.RecvParams();
        Lines declared, traced;
        for (const auto& p : fields) declared.push_back(p->Name());
        for (const TraceLine& line : TraceSignature(command, sending)) {
            traced.push_back(line.name);
            EXPECT_NE(line.word, "masked") << line.name;
            // A tag line is required of a bare class and forbidden for one with fields, so the
            // comparison with bare fails in either case of a mismatch.
            EXPECT_EQ(line.word == "tag", bare) << line.name;
        }
        // Comparing the whole lists checks names, count and order in one step and yields one
        // failure however much differs. A bare class expects a single line with an empty name.
        EXPECT_EQ(traced, bare ? Lines{""} : declared) << (sending ? "sent" : "received");
    }
}

TEST(WexoTraceTables, EveryClassASenderExchangesTracesAllItsFields) {
    // At least the 54 protocol-1 senders, four more protocol-1 classes and
    // the eleven protocol-2 senders (the sender list grows with the device).
    EXPECT_GE(std::size(kSenderClasses), 69u);
    // The command made here is a temporary that lives until the end of the full expression, so the
    // reference passed on stays valid for the whole call.
    for (const SenderClass& c : kSenderClasses) ExpectEveryFieldTraced(c.name, *c.make());
    for (const TraceTableRow& row : kWexo1Table) ExpectEveryFieldTraced(row.className, *row.make());
    for (const TraceTableRow& row : kWexo2Table) ExpectEveryFieldTraced(row.className, *row.make());
}

// Runs the check above against declarations that must fail it. Without this, a check that accepts
// anything would leave the test over the real classes green.
TEST(WexoTraceTables, TheAllFieldsCheckCatchesASecretOmittedOrMaskedDeclaration) {
    class Omitted : public InstrumentCommand {
    public:
        Omitted() : InstrumentCommand("STVS", 8) {}
        // Two names are declared but one is traced, so only the list comparison fails:
        // {WarningLevel} against {TargetNo, WarningLevel}.
        P<std::uint8_t> TargetNo = Send<std::uint8_t>("TargetNo", {}, TraceOmitted());
        P<std::uint8_t> WarningLevel = Send<std::uint8_t>("WarningLevel");
    };
    class Masked : public InstrumentCommand {
    public:
        Masked() : InstrumentCommand("STVS", 8) {}
        P<std::uint8_t> TargetNo = Send<std::uint8_t>("TargetNo");
        P<std::uint8_t> WarningLevel = Send<std::uint8_t>("WarningLevel", {}, TraceMasked());
    };
    class Marked : public InstrumentCommand {
    public:
        Marked() : InstrumentCommand("STVS", 8, Secret) {}
        P<std::uint8_t> TargetNo = Send<std::uint8_t>("TargetNo");
        P<std::uint8_t> WarningLevel = Send<std::uint8_t>("WarningLevel");
    };
    // Runs the check with its failures diverted into an array and returns how many there were. The
    // inner block ends the reporter's life first, so later failures reach the running test again.
    const auto failuresOf = [](const InstrumentCommand& command) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            ExpectEveryFieldTraced("declaration under test", command);
        }
        return failures.size();
    };
    EXPECT_EQ(failuresOf(Omitted()), 1);  // the missing name
    // The masked line still carries its field name, so the list comparison passes and the word
    // check is the one that fails.
    EXPECT_EQ(failuresOf(Masked()), 1);   // the masked line
    EXPECT_EQ(failuresOf(Marked()), 3);   // the mark and both masked lines
    // The control case: the real class with the same tag gives no failure, so the counts above
    // come from the altered declarations.
    EXPECT_EQ(failuresOf(Wexo_1_STVS_8()), 0);
}

// --------------------------------------------------- single lines, at INFO
// The lines one direction of a command writes through the logger at INFO.
Lines Traced(const InstrumentCommand& command, bool reply) {
    // The capture has to exist before the trace call, since the lines are read back out of the
    // log. Each call has its own capture, so a test can print the same command repeatedly and
    // index the result from 0.
    LogCapture log(LOG_INFO);
    TraceCommandFields(command, reply);
    return TraceMessages(log, TraceTag(command));
}
// Sent fields are the lines marked "<" and reply fields those marked ">"; the reply flag picks
// between them.
Lines Sent(const InstrumentCommand& command) { return Traced(command, false); }
Lines Received(const InstrumentCommand& command) { return Traced(command, true); }

// Sets every reply field to all-ones bits, as an instrument's bytes would.
void ReceiveAllOnes(InstrumentCommand& command) {
    for (const auto& p : command.GetIdBlock()->RecvParams()) {
        // Each field gets a buffer of its own size, so the result depends on the field's type
        // alone: a signed field reads back as -1, an unsigned 16-bit one as 65535.
        const std::vector<std::uint8_t> ones(p->GetSize(), 0xFF);
        p->Deserialize(ones.data());
    }
}

// A list of n values holds n - 1 commas, so 320 pixels count as 319. The cast turns the signed
// result of std::count into a type that compares cleanly with the unsigned literals.
std::size_t Commas(const std::string& line) { return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')); }

TEST(WexoTraceLines, ConditionLimitsPrintWithTheSignednessOfTheirVariant) {
    Wexo_1_LMTG_10 signedLimits;
    Wexo_1_LMTG_23 unsignedLimits;
    // The same bytes go through both classes: -50 is serialized by the signed field and read by
    // the unsigned one, which gives 65536 - 50 = 65486. A difference in the printed text can then
    // come only from the field type.
    signedLimits.UpperValue->value = -50;
    std::vector<std::uint8_t> bits;
    signedLimits.UpperValue->Serialize(bits);
    unsignedLimits.UpperValue->Deserialize(bits.data());
    EXPECT_EQ(Received(signedLimits), (Lines{"[LMTG_10] >UpperEnable=0", "[LMTG_10] >UpperValue=-50",
                                             "[LMTG_10] >LowerEnable=0", "[LMTG_10] >LowerValue=0"}));
    EXPECT_EQ(Received(unsignedLimits)[1], "[LMTG_23] >UpperValue=65486");
    EXPECT_EQ(Sent(unsignedLimits), (Lines{"[LMTG_23] <DataType=0", "[LMTG_23] <ObsIllNo=0"}));
    // The write printer sends all six and receives nothing.
    Wexo_1_LMTS_38 write;
    write.LowerValue->value = -2000;
    const Lines sent = Sent(write);
    // Fatal, because the line below indexes the sixth entry.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[5], "[LMTS_38] <LowerValue=-2000");
    EXPECT_TRUE(Received(write).empty());
}

TEST(WexoTraceLines, ADateGoesOutAsSixLinesYearFirst) {
    Wexo_1_CLSS_2 c;  // 5 March 2024, 10:20:30
    c.Year->value = 24;
    c.Month->value = 3;
    c.Date->value = 5;
    c.Hour->value = 10;
    c.Minute->value = 20;
    c.Second->value = 30;
    EXPECT_EQ(Sent(c), (Lines{"[CLSS_2] <Year=24", "[CLSS_2] <Month=3", "[CLSS_2] <Date=5", "[CLSS_2] <Hour=10",
                              "[CLSS_2] <Minute=20", "[CLSS_2] <Second=30"}));
    EXPECT_TRUE(Received(c).empty());
    // Empty also tells these classes from field-less ones: a class without fields in both
    // directions would print its bare tag here.
    EXPECT_TRUE(Sent(Wexo_1_CLSG_2()).empty());
    EXPECT_TRUE(Sent(Wexo_1_INIG_0()).empty());
}

TEST(WexoTraceLines, ParametricListsPrintSixDecimalsAndAnEmptyListEndsAtTheEqualsSign) {
    Wexo_1_LMTS_1 c;
    c.DataType->value = 4;
    c.Parametric->values = {1.0, 0.5};
    EXPECT_EQ(Sent(c), (Lines{"[LMTS_1] <DataType=4", "[LMTS_1] <Parametric=1.000000,0.500000"}));
    // An empty list still gets its line, with nothing after the equals sign, so the field does not
    // vanish from the trace.
    c.Parametric->values.clear();
    EXPECT_EQ(Sent(c).back(), "[LMTS_1] <Parametric=");
    EXPECT_TRUE(Received(c).empty());
}

TEST(WexoTraceLines, TargetHeaderSendsTheNumberAndReceivesFifteenFields) {
    Wexo_1_STVG_2 get;
    get.TargetNo->value = 200;
    // Uuid and DataName belong to the reply, so filling them must leave the sent side at its
    // single TargetNo line.
    for (std::uint8_t i = 0; i < 16; ++i) get.Uuid->values[i] = i;
    get.DataName->SetText("Blue");
    EXPECT_EQ(Sent(get), Lines{"[STVG_2] <TargetNo=200"});
    const Lines received = Received(get);
    ASSERT_EQ(received.size(), 15u);
    // The target number is not repeated among the reply lines; it appears on the sent side alone.
    for (const std::string& line : received) EXPECT_EQ(line.find("TargetNo"), std::string::npos) << line;
    EXPECT_EQ(received[0], "[STVG_2] >Year=0");
    // Index 6, because the six date and time fields come first.
    EXPECT_EQ(received[6], "[STVG_2] >DataName=Blue");
    EXPECT_EQ(received[11], "[STVG_2] >Uuid=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    EXPECT_EQ(received[14], "[STVG_2] >InputAttr=0");

    // The write class carries its Uuid as text, cut at the first zero byte.
    Wexo_1_STVS_2 set;
    set.TargetNo->value = 200;
    // Byte 0 is 0, so the text ends before its first character and the line stops at the equals
    // sign, although fifteen more bytes are set.
    for (std::uint8_t i = 0; i < 16; ++i) set.Uuid->bytes[i] = i;
    const Lines sent = Sent(set);
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0], "[STVS_2] <TargetNo=200");
    // The Uuid sits one place later than in the reply above, 12 instead of 11, because TargetNo is
    // the first of the sent lines.
    EXPECT_EQ(sent[12], "[STVS_2] <Uuid=");
    set.Uuid->SetText("AB");
    EXPECT_EQ(Sent(set)[12], "[STVS_2] <Uuid=AB");
    EXPECT_TRUE(Received(set).empty());
}

TEST(WexoTraceLines, SampleNumbersAndScreenRowsAreUnsigned16Bit) {
    Wexo_1_VALG_10 header;
    // 40000 lies above 32767, so a signed 16-bit field would show it as a negative number.
    header.SampleNo->value = 40000;
    header.DataName->SetText("AB");
    EXPECT_EQ(Sent(header), Lines{"[VALG_10] <SampleNo=40000"});
    EXPECT_EQ(Received(header)[6], "[VALG_10] >DataName=AB");  // text in protocol 1

    Wexo_1_dget_11 row;
    row.row->value = 479;
    // The values fall from 65535 to 65535 - 319 = 65216. The start and the end of the line can
    // thus be checked separately, and the high values would turn negative in a signed type.
    for (std::size_t i = 0; i < row.Color->values.size(); ++i)
        row.Color->values[i] = static_cast<std::uint16_t>(65535 - i);
    EXPECT_EQ(Sent(row), Lines{"[dget_11] <row=479"});
    const Lines color = Received(row);
    ASSERT_EQ(color.size(), 1u);
    EXPECT_EQ(Commas(color[0]), 319u);
    // rfind with position 0 can match at the start only, so this is a starts-with test.
    EXPECT_EQ(color[0].rfind("[dget_11] >Color=65535,65534,", 0), 0u);
    EXPECT_EQ(color[0].substr(color[0].size() - 6), ",65216");
}

TEST(WexoTraceLines, ToleranceTablesSplitIntoSelectorsAndItems) {
    struct Row {
        // first and last describe the direction that carries the tolerance items: the reply for a
        // read, the sent side for a write.
        std::unique_ptr<InstrumentCommand> command;
        std::size_t sent, received;
        const char* first;
        const char* last;
    };
    // The counts are selectors plus items times four names times two condition sets. Thirteen
    // items give 104 and twenty give 160; a write adds its selectors to them, as in 2 + 104 = 106
    // or 3 + 160 = 163.
    Row rows[] = {
        {MakeTracedCommand<Wexo_1_STVG_102>(), 2, 104, "[STVG_102] >UpperEnableL=0", "[STVG_102] >LowerValueFF_2=0"},
        {MakeTracedCommand<Wexo_2_STVG_200>(), 3, 160, "[STVG_200] >UpperEnableL=0", "[STVG_200] >LowerValueEPMAX_AUDI_2=0"},
        {MakeTracedCommand<Wexo_2_LMTG_102>(), 2, 160, "[LMTG_102] >UpperEnableL=0", "[LMTG_102] >LowerValueEPMAX_AUDI_2=0"},
        {MakeTracedCommand<Wexo_1_STVS_102>(), 106, 0, "[STVS_102] <TargetNo=0", "[STVS_102] <LowerValueFF_2=0"},
        {MakeTracedCommand<Wexo_2_LMTS_102>(), 162, 0, "[LMTS_102] <LightTypeFull=0", "[LMTS_102] <LowerValueEPMAX_AUDI_2=0"},
        {MakeTracedCommand<Wexo_2_STVS_200>(), 163, 0, "[STVS_200] <TargetNo=0", "[STVS_200] <LowerValueEPMAX_AUDI_2=0"},
    };
    // Taken by reference because a Row owns its command through a unique_ptr and cannot be copied.
    for (const Row& r : rows) {
        SCOPED_TRACE(TraceTag(*r.command));
        const Lines sent = Sent(*r.command);
        const Lines received = Received(*r.command);
        EXPECT_EQ(sent.size(), r.sent);
        EXPECT_EQ(received.size(), r.received);
        // A read has its items among the received lines. A write receives nothing, so its sent
        // lines are used, and these begin with a selector.
        const Lines& items = r.received != 0 ? received : sent;
        // Fatal, because front() and back() must not be called on an empty vector.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), r.first);
        EXPECT_EQ(items.back(), r.last);
    }
}

TEST(WexoTraceLines, AllOnesLimitsPrintByTheItemsSignedness) {
    Wexo_1_STVG_102 p1;
    p1.TargetNo->value = 200;
    // Touches reply fields only, so the target number set above is still 200 in the sent lines.
    ReceiveAllOnes(p1);
    EXPECT_EQ(Sent(p1), (Lines{"[STVG_102] <TargetNo=200", "[STVG_102] <DataType=0"}));
    const Lines l1 = Received(p1);
    ASSERT_EQ(l1.size(), 104u);
    EXPECT_EQ(l1[0], "[STVG_102] >UpperEnableL=-1");
    EXPECT_EQ(l1[1], "[STVG_102] >UpperValueL=-1");
    // A line's index is 52 * set + 4 * item + part. Index 21 is set 0, item 5, part 1, the upper
    // value of E, which is unsigned while the limits of L and FF are signed.
    EXPECT_EQ(l1[21], "[STVG_102] >UpperValueE=65535");
    EXPECT_EQ(l1[103], "[STVG_102] >LowerValueFF_2=-1");

    Wexo_2_STVG_200 p2;
    ReceiveAllOnes(p2);
    const Lines l2 = Received(p2);
    ASSERT_EQ(l2.size(), 160u);
    EXPECT_EQ(l2[1], "[STVG_200] >UpperValueL=-1");
    EXPECT_EQ(l2[21], "[STVG_200] >UpperValueE=65535");
    // With twenty items a set takes 80 lines. Index 52 is item 13 of set 0, the first one after
    // the thirteen that protocol 1 ends with.
    EXPECT_EQ(l2[52], "[STVG_200] >UpperEnableE99o=-1");
    EXPECT_EQ(l2[131], "[STVG_200] >LowerValueFF_2=-1");
    // 139 = 80 + 4 * 14 + 3: set 1, item 14, lower value.
    EXPECT_EQ(l2[139], "[STVG_200] >LowerValueEC_AUDI_2=65535");
    EXPECT_EQ(l2[147], "[STVG_200] >LowerValueECMAX_AUDI_2=65535");
}

TEST(WexoTraceLines, Protocol2TargetAndSampleLines) {
    Wexo_2_STVS_104 duplicate;
    duplicate.TargetNo->value = 200;
    for (std::uint8_t i = 0; i < 16; ++i) duplicate.Uuid->values[i] = static_cast<std::uint8_t>(i + 1);
    duplicate.DuplicationNo->value = 3;
    EXPECT_EQ(Sent(duplicate),
              (Lines{"[STVS_104] <TargetNo=200", "[STVS_104] <Uuid=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"}));
    EXPECT_EQ(Received(duplicate), Lines{"[STVS_104] >DuplicationNo=3"});

    Wexo_2_STVG_100 spectra;
    // A negative selector shows that LightTypeEach prints as a signed number.
    spectra.LightTypeEach->value = -1;
    spectra.Ref1->values.assign(31, 0.25);
    EXPECT_EQ(Sent(spectra), (Lines{"[STVG_100] <TargetNo=0", "[STVG_100] <LightTypeEach=-1"}));
    const Lines refs = Received(spectra);
    ASSERT_EQ(refs.size(), 3u);
    // Ref1 was given 31 values, hence 30 commas.
    EXPECT_EQ(Commas(refs[0]), 30u);
    EXPECT_EQ(refs[0].rfind("[STVG_100] >Ref1=0.250000,0.250000,", 0), 0u);

    Wexo_2_VALG_10 header;
    header.SampleNo->value = 800;
    header.DataName->SetText("AB");
    EXPECT_EQ(Sent(header), Lines{"[VALG_10] <SampleNo=800"});
    // The protocol-1 class prints this name as text; here it is a list of sixteen numbers, the
    // codes of A and B followed by fourteen zeros.
    EXPECT_EQ(Received(header)[6], "[VALG_10] >DataName=65,66,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    Wexo_2_OCNG_11 illuminant;
    illuminant.Parameter->values.assign(85, 100.0);
    EXPECT_TRUE(Sent(illuminant).empty());
    const Lines parameter = Received(illuminant);
    ASSERT_EQ(parameter.size(), 1u);
    EXPECT_EQ(parameter[0].rfind("[OCNG_11] >Parameter=100.000000,", 0), 0u);
    EXPECT_EQ(Commas(parameter[0]), 84u);

    Wexo_2_STVG_101 factors;
    factors.ParametricDE94->values = {1, 1, 1};
    EXPECT_EQ(Received(factors)[1], "[STVG_101] >ParametricDE94=1.000000,1.000000,1.000000");
}

// ------------------------------------------------ a protocol-1 device online
class WexoTraceOnline : public velto::test::ScriptedWexoTest<> {
protected:
    void Start(int host) {
        // StartTcp comes first, since the scripted answers need the fake. The answers in turn must
        // be in place before the link opens and the device connects.
        ASSERT_NO_FATAL_FAILURE(StartTcp(84, host));  // 127.0.84.<host>
        ScriptWexoConnect();
        OpenLink();
        ConnectInfo info;
        VeltoDevice::Connect(link_, &info);
        device_ = std::make_shared<WexoDevice>(0, info, link_);
        device_->Connect();
        // Moves the mark past the connect commands, so SentCodes lists what a test itself causes.
        MarkSent();
    }
    static FakeInstrument::Reply ErrorReply() {
        // The reply carries no data; the status text and number alone make the device throw.
        FakeInstrument::Reply bad{Fields()};
        bad.status = "ER2 ";
        bad.statusNumber = 1u << 20;
        return bad;
    }
    // Filters the log of the whole test by tag and clears nothing, so a later call returns the
    // earlier lines again.
    Lines Trace(const std::string& tag) const { return TraceMessages(log_, tag); }

    LogCapture log_{LOG_INFO};
    std::shared_ptr<WexoDevice> device_;
};

TEST_F(WexoTraceOnline, DeletingAllSamplesWritesTheTagBeforeAndAfter) {
    Start(1);
    const auto deleteAll = [this] { device_->DeleteAllSampleData(); };
    fake_->OnCommand("DADE", 0, Fields());
    deleteAll();
    EXPECT_EQ(SentCodes(), Lines{"DADE_0"});
    // A field-less command has no arrow to show its direction, so the two lines look alike: one
    // before the exchange, one after the good reply.
    EXPECT_EQ(Trace("DADE_0"), (Lines{"[DADE_0]", "[DADE_0]"}));

    // Refused: the line before the exchange only.
    fake_->OnCommand("DADE", 0, ErrorReply());
    EXPECT_THROW(deleteAll(), VeltoException);
    // Two lines from the first deletion and one from the refused one.
    EXPECT_EQ(Trace("DADE_0"), (Lines{"[DADE_0]", "[DADE_0]", "[DADE_0]"}));
}

TEST_F(WexoTraceOnline, AnErrorReplyLeavesTheSentLinesOnly) {
    Start(2);
    // This command succeeds, so its received line is in the log, in contrast to the refused one
    // after it.
    fake_->OnCommand("COMG", 3, Fields().I32(0));
    fake_->OnCommand("MSCG", 10, ErrorReply());
    std::vector<double> spectrum(64);
    EXPECT_THROW(device_->ReadLatestDataSpec(7, spectrum.data()), VeltoException);
    EXPECT_EQ(Trace("COMG_3"), Lines{"[COMG_3] >DataStatus=0"});
    const Lines lines = Trace("MSCG_10");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[MSCG_10] <LightType=1");
    EXPECT_EQ(lines[1], "[MSCG_10] <DataType=1");
    EXPECT_EQ(lines[2], "[MSCG_10] <IsTrigger=0");

    fake_->OnCommand("dget", 11, ErrorReply());
    auto image = std::make_unique<VeltoScreenImage>();
    EXPECT_THROW(device_->GetScreenImage(image.get()), VeltoException);
    // The first refused row ends the read: no pixels are traced for row 0 and no row 1 is
    // requested.
    EXPECT_EQ(Trace("dget_11"), Lines{"[dget_11] <row=0"});
}

TEST_F(WexoTraceOnline, AScreenRowTracesItsNumberAndItsPixels) {
    Start(3);
    // The same 320 pixels, 0 to 319, answer each row request, so the rows differ in the trace by
    // their number alone.
    fake_->OnCommand("dget", 11, [](const FakeInstrument::Request&) {
        Fields f;
        for (int i = 0; i < 320; ++i) f.U16(static_cast<std::uint16_t>(i));
        return FakeInstrument::Reply(f);
    });
    auto image = std::make_unique<VeltoScreenImage>();
    device_->GetScreenImage(image.get());
    const Lines lines = Trace("dget_11");
    // 480 rows with one sent and one received line each. Row r has its number at index 2 * r, so
    // row 479 is at 958.
    ASSERT_EQ(lines.size(), 960u);
    EXPECT_EQ(lines[0], "[dget_11] <row=0");
    EXPECT_EQ(lines[1].rfind("[dget_11] >Color=0,1,2,", 0), 0u);
    EXPECT_EQ(Commas(lines[1]), 319u);
    EXPECT_EQ(lines[958], "[dget_11] <row=479");
}

// ------------------------------------------------------------------ offline
TEST(WexoTraceOffline, NothingIsTraced) {
    LogCapture log(LOG_INFO);
    // The device has no link. Offline mode is switched on and the map built before Connect, so the
    // calls below are answered from the map.
    WexoDevice device(0, ConnectInfo{}, nullptr);
    device.OfflineMode = true;
    device.BuildOfflineMap();
    device.Connect();
    VeltoDateTime date{};
    device.GetOptionalDate(0, &date);
    device.SetObserverAndIlluminant(1, 0, 0);
    int value = 0;
    device.GetMetrics(401, &value);
    // Writes a value other than the one just read, so the setting really changes.
    device.SetMetrics(401, value + 1);
    device.PressKey(0);
    auto image = std::make_unique<VeltoScreenImage>();
    device.GetScreenImage(image.get());
    // Matches the tag after INFO whether or not a field follows, so bare tag lines would be found
    // too. Lower-case letters are allowed for codes such as dget.
    const std::regex traceLine(R"(INFO \[[A-Za-z0-9]{4}_[0-9]+\])");
    EXPECT_FALSE(std::regex_search(log.Text(), traceLine)) << log.Text();
    // The same log shows a trace line once one is written.
    TraceCommandFields(Wexo_1_DADE_0(), false);
    EXPECT_TRUE(std::regex_search(log.Text(), traceLine));
}

}  // namespace wexo_trace
