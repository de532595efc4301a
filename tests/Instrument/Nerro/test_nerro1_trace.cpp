// The command trace of the Nerro protocol-1 commands: the trace table of
// every traced Nerro_1_ class (its tolerance tables generated from the item
// list), the printed values at their field widths, the masked password and
// the image-name label, and the lines that NerroDevice operations write
// against a scripted Nerro over loopback TCP (127.0.83.x) and offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Sensor/Nerro/Nerro1Commands.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::ParseSignature;
using velto::test::AnyLineHas;
using velto::test::PrintedTrace;
using velto::test::ScalarAt;
using velto::test::TraceMessages;
using velto::test::TracedWith;
using velto::test::TraceSignature;
using velto::test::TraceValueCase;

// ------------------------------------------------------------ trace table
// The Nerro tolerance items: 33 of the first condition set, then the same
// with "_2" except MI and GU, which the second set does not carry.
const std::vector<std::string> kNerroFirstSet = {
    "L",   "A",   "B",   "C",   "H",   "HL",   "HA",          "HB",        "X",         "Y",         "Z",
    "SX",  "SY",  "E",   "CMC", "E94", "E00",  "EH",          "MI",        "GU",        "WIE",       "WIC",
    "TC",  "YIE", "YID", "BISO", "E99o", "StrengthXYZ", "StrengthX", "StrengthY", "StrengthZ", "Opacity",
    "GreyScale"};

std::vector<std::string> NerroToleranceItems() {
    std::vector<std::string> items = kNerroFirstSet;
    // Walks the constant and not the copy: items grows inside the loop, and push_back may
    // invalidate iterators into it.
    for (const std::string& x : kNerroFirstSet)
        if (x != "MI" && x != "GU") items.push_back(x + "_2");
    return items;
}

// Built at run time from kNerroFirstSet, so it has to stay below that list: namespace-scope
// objects of one file are initialised in the order of their definitions. For the same reason it
// stands above the table that is expanded with it.
const std::string kNerroToleranceTable = velto::test::ToleranceTableSignature(NerroToleranceItems());

// Both macros must exist before the include, because the included rows are expanded through them.
// They are undefined right after it, so the short names do not leak into the rest of the file.
#define TRACE_NERRO_TOLERANCE_TABLE kNerroToleranceTable
#define TRACE_ROW TRACE_TABLE_ROW
const velto::test::TraceTableRow kNerro1Table[] = {
#include "Instrument/TraceTables/Nerro1.inc"
};
#undef TRACE_ROW
#undef TRACE_NERRO_TOLERANCE_TABLE

// The size check guards the item list itself, from which the expected tolerance signatures are
// generated: 33 names plus 31. ASSERT_NO_FATAL_FAILURE is needed because a fatal assertion inside
// a helper ends the helper and not the test that called it.
TEST(Nerro1TraceTable, EveryTracedClassTracesAsItsTableRow) {
    ASSERT_NO_FATAL_FAILURE(velto::test::CheckTraceTable(kNerro1Table, 98));
    EXPECT_EQ(NerroToleranceItems().size(), 64u);
}

// ------------------------------------------------------- printer level
TEST(Nerro1TracePrinter, ToleranceTablesWriteEveryItemOnceInOrder) {
    // A reading command splits its fields between the two directions: DataType is printed with "<"
    // when the command goes out, the table with ">" once the reply is in.
    Nerro_1_LMTG_102 get;
    get.DataType->value = 1;
    EXPECT_EQ(PrintedTrace(get, false), std::vector<std::string>{"[LMTG_102] <DataType=1"});
    const auto reply = PrintedTrace(get, true);
    // 64 items with four fields each (UpperEnable, UpperValue, LowerEnable, LowerValue) make 256
    // lines. The check is fatal because the fixed indices below need that size.
    ASSERT_EQ(reply.size(), 256u);
    EXPECT_EQ(reply.front(), "[LMTG_102] >UpperEnableL=0");
    EXPECT_EQ(reply.back(), "[LMTG_102] >LowerValueGreyScale_2=0");
    EXPECT_EQ(reply[76], "[LMTG_102] >UpperEnableGU=0");
    EXPECT_EQ(reply[80], "[LMTG_102] >UpperEnableWIE=0");
    EXPECT_EQ(reply[132], "[LMTG_102] >UpperEnableL_2=0");
    EXPECT_EQ(reply[204], "[LMTG_102] >UpperEnableWIE_2=0") << "EH_2 is followed by WIE_2";
    EXPECT_FALSE(AnyLineHas(reply, "MI_2"));
    EXPECT_FALSE(AnyLineHas(reply, "GU_2"));

    // A writing command sends its keys and its table together, so TargetNo and DataType push the
    // table down by two lines: 2 + 256 = 258. The value 65535 also shows that both keys print
    // unsigned.
    Nerro_1_STVS_102 set;
    set.TargetNo->value = 65535;
    set.DataType->value = 65535;
    const auto sent = PrintedTrace(set, false);
    ASSERT_EQ(sent.size(), 258u);
    EXPECT_EQ(sent[0], "[STVS_102] <TargetNo=65535");
    EXPECT_EQ(sent[1], "[STVS_102] <DataType=65535");
    EXPECT_EQ(sent[2], "[STVS_102] <UpperEnableL=0");
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test. The other tests use the same idiom where the rest of a line does not matter.
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind("[STVS_102] <", 0) == 0; }));
    EXPECT_TRUE(PrintedTrace(set, true).empty()) << "a writing command prints nothing after the reply";
    // LMTS_102 has a single key, hence 1 + 256 lines. STVG_102 sends just its two keys, as its
    // table belongs to the reply.
    EXPECT_EQ(PrintedTrace(Nerro_1_LMTS_102(), false).size(), 257u);
    EXPECT_EQ(PrintedTrace(Nerro_1_STVG_102(), false).size(), 2u);
}

TEST(Nerro1TracePrinter, ValuesPrintAtTheirFieldsWidthAndSign) {
    // Table fields: STVG_102 and STVS_102 after TargetNo and DataType,
    // LMTG_102 and LMTS_102 after DataType.
    const TraceValueCase cases[] = {
        {"enable 0xFF", TracedWith<Nerro_1_STVG_102>([](auto& c) { ScalarAt<std::int8_t>(c, 2) = -1; }, true), 0,
         "[STVG_102] >UpperEnableL=-1"},
        {"limit 0x8000", TracedWith<Nerro_1_STVG_102>([](auto& c) { ScalarAt<std::int16_t>(c, 3) = -32768; }, true), 1,
         "[STVG_102] >UpperValueL=-32768"},
        {"enable 0x80", TracedWith<Nerro_1_LMTS_102>([](auto& c) { ScalarAt<std::int8_t>(c, 3) = -128; }, false), 3,
         "[LMTS_102] <LowerEnableL=-128"},
        {"limit 0xFFFF", TracedWith<Nerro_1_LMTG_102>([](auto& c) { ScalarAt<std::int16_t>(c, 256) = -1; }, true), 255,
         "[LMTG_102] >LowerValueGreyScale_2=-1"},
        {"FuncEnable 0xFF",
         TracedWith<Nerro_1_DEVS_13>([](auto& c) { c.FuncEnable->value = static_cast<std::int8_t>(0xFF); }, false), 1,
         "[DEVS_13] <FuncEnable=-1"},
        {"enable_loop 0xFF", TracedWith<Nerro_1_JOBG_0>([](auto& c) { c.enable_loop->value = 0xFF; }, true), 2,
         "[JOBG_0] >enable_loop=255"},
        {"JOBG_3 Custom1 0xFFFF",
         TracedWith<Nerro_1_JOBG_3>([](auto& c) { c.Custom1->value = static_cast<std::int16_t>(0xFFFF); }, true), 5,
         "[JOBG_3] >Custom1=-1"},
        {"JOBG_3 JobNum 0xFFFF", TracedWith<Nerro_1_JOBG_3>([](auto& c) { c.JobNum->value = 0xFFFF; }, false), 0,
         "[JOBG_3] <JobNum=65535"},
        {"CDPS_0 Custom1 -5 comes first", TracedWith<Nerro_1_CDPS_0>([](auto& c) { c.Custom1->value = -5; }, false), 0,
         "[CDPS_0] <Custom1=-5"},
        {"CDPS_0 ends with Custom14", TracedWith<Nerro_1_CDPS_0>([](auto& c) { c.Custom14->value = 29; }, false), 13,
         "[CDPS_0] <Custom14=29"},
        {"IsTarget 0,1,255", TracedWith<Nerro_1_STVG_9>([](auto& c) { c.IsTarget->values = {0, 1, 255}; }, true), 0,
         "[STVG_9] >IsTarget=0,1,255"},
        {"counter above 2^31",
         TracedWith<Nerro_1_MTRS_4>([](auto& c) { c.MeasTimesForGloss->value = 4294967295u; }, false), 6,
         "[MTRS_4] <MeasTimesForGloss=4294967295"},
        {"function identifier", TracedWith<Nerro_1_MTRG_7>([](auto& c) { c.FuncID->value = 3000000000u; }, true), 0,
         "[MTRG_7] >FuncID=3000000000"},
        {"lamp counts", TracedWith<Nerro_1_cmes_0>([](auto& c) { c.countSmp->values = {0, 4294967295u}; }, true), 0,
         "[cmes_0] >countSmp=0,4294967295"},
        {"SMCThreshold", TracedWith<Nerro_1_MCNS_21>([](auto& c) { c.SMCThreshold->value = 0.25f; }, false), 0,
         "[MCNS_21] <SMCThreshold=0.250000"},
        {"Color", TracedWith<Nerro_1_JOBS_4>([](auto& c) { c.Color->values = {1, 2, 65535}; }, false), 4,
         "[JOBS_4] <Color=1,2,65535"},
        {"WhiteCalData", TracedWith<Nerro_1_CDTS_1>([](auto& c) { c.WhiteCalData->values = {0.5, 1.0}; }, false), 2,
         "[CDTS_1] <WhiteCalData=0.500000,1.000000"},
        {"JobName up to its zero byte",
         TracedWith<Nerro_1_VALS_12>([](auto& c) { c.JobName->bytes = {'J', 'O', 'B', '1', 0, 'X'}; }, false), 1,
         "[VALS_12] <JobName=JOB1"},
        {"sample job step", TracedWith<Nerro_1_VALG_12>([](auto& c) { c.StepNum->value = 2; }, true), 1,
         "[VALG_12] >StepNum=2"},
        {"sample job identifier", TracedWith<Nerro_1_VALG_12>([](auto&) {}, true), 2,
         "[VALG_12] >JobID=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"a DataName of a zero first byte", TracedWith<Nerro_1_STVS_2>([](auto&) {}, false), 7, "[STVS_2] <DataName="},
        {"gloss count", TracedWith<Nerro_1_gget_14>([](auto& c) { c.countRef->value = 0.5; }, true), 1,
         "[gget_14] >countRef=0.500000"},
    };
    // Each case carries a callable that prints its command when called here, so a failure is
    // reported under the label given to SCOPED_TRACE.
    for (const TraceValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = c.print();
        // Guards the indexing on the next line. Being fatal, it ends the whole test at the first
        // case that prints too few lines, and the cases after it do not run.
        ASSERT_LT(c.index, lines.size());
        EXPECT_EQ(lines[c.index], c.line);
    }
}

// Neither the digits nor their number may show in the log. One password holds eight values and the
// other two, and both must give the same eight asterisks. The setter is masked in the sent
// direction and the getter in the reply, and the opposite direction of each prints nothing.
TEST(Nerro1TracePrinter, ThePasswordPrintsTheSameMaskWhateverItHolds) {
    Nerro_1_DEVS_18 a, b;
    a.password->values = {1, 2, 3, 4, 5, 6, 7, 8};
    b.password->values = {9, 0};
    const auto first = PrintedTrace(a, false);
    EXPECT_EQ(first, std::vector<std::string>{"[DEVS_18] <password=********"});
    EXPECT_EQ(PrintedTrace(b, false), first);
    EXPECT_TRUE(PrintedTrace(a, true).empty());

    Nerro_1_DEVG_18 get;
    get.password->values = {4, 4, 4, 4, 4, 4, 4, 4};
    EXPECT_EQ(PrintedTrace(get, true), std::vector<std::string>{"[DEVG_18] >password=********"});
    EXPECT_TRUE(PrintedTrace(get, false).empty());
}

// The printed label differs from the member name: ImageName appears in the trace as "IamgeName".
// The tests pin this spelling, so renaming either one must not change the written line. The name
// comes after the three keys JobNum, ImageNum and row, and before the Color list.
TEST(Nerro1TracePrinter, ImageRowsPrintTheNameUnderItsLabelBetweenTheKeysAndThePixels) {
    Nerro_1_JOBS_4 set;
    set.JobNum->value = 3;
    set.ImageNum->value = 9;
    set.row->value = 127;
    set.ImageName->SetText("Leaf");
    const auto lines = PrintedTrace(set, false);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "[JOBS_4] <row=127");
    EXPECT_EQ(lines[3], "[JOBS_4] <IamgeName=Leaf");
    EXPECT_EQ(lines[4].rfind("[JOBS_4] <Color=0,0,", 0), 0u);
    // 239 commas separate 240 values, so the list is printed in full even though every value is
    // still zero.
    EXPECT_EQ(std::count(lines[4].begin(), lines[4].end(), ','), 239);
    EXPECT_FALSE(AnyLineHas(lines, "ImageName"));
    EXPECT_EQ(TraceSignature(Nerro_1_JOBG_4(), false), ParseSignature("IamgeName text; Color uint16 list"));
}

// -------------------------------------------------------------- online
class Nerro1TraceOnline : public velto::test::ScriptedNerroTest<> {
protected:
    // The connect replies have to be scripted before ConnectNerro, which runs against them. Each
    // test passes an id of its own, so no two tests in this file share a loopback address.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(83, id));
        ScriptNerroConnect();
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // A reply without data whose status makes the device operation throw VeltoException.
    // Registered for a command that was scripted before, it takes the place of the earlier reply.
    static FakeInstrument::Reply ErrorReply() {
        FakeInstrument::Reply bad{Fields()};
        bad.status = "ER2 ";
        bad.statusNumber = 1;
        return bad;
    }
};

TEST_F(Nerro1TraceOnline, SmcConditionTracesItsThreeSettersInOrder) {
    Start(1);
    for (int variant : {20, 21, 22}) fake_->OnCommand("MCNS", variant, Fields());
    // Created after Start, so the exchanges of the connection do not mix with the lines under
    // test.
    LogCapture log(LOG_INFO);
    const VeltoSmcCond cond{1, 0.5, 10};
    nerro_->SetCondSMC(&cond);
    std::vector<std::string> lines;
    // Cuts off the level and whatever else precedes the tag, so the comparison rests on the
    // message alone.
    for (const std::string& line : log.Lines("INFO [MCN")) lines.push_back(line.substr(line.find("[MCN")));
    // Captured lines may still end in a carriage return or newline, which would break the exact
    // comparison below.
    for (auto& l : lines)
        while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
    EXPECT_EQ(lines, (std::vector<std::string>{"[MCNS_20] <SMC=1", "[MCNS_21] <SMCThreshold=0.500000",
                                               "[MCNS_22] <MeasCondSMCAve=10"}));

    // A refused first setter: its line, nothing of the reply, no other setter.
    fake_->OnCommand("MCNS", 20, ErrorReply());
    // A second capture is needed because the first already holds an MCNS_21 line from the
    // successful call, and the check that no such line appears would fail on it.
    LogCapture refused(LOG_INFO);
    EXPECT_THROW(nerro_->SetCondSMC(&cond), VeltoException);
    EXPECT_EQ(TraceMessages(refused, "MCNS_20"), std::vector<std::string>{"[MCNS_20] <SMC=1"});
    EXPECT_FALSE(refused.Has("[MCNS_21]"));
}

// These commands have no keys to print, so every expected line is of the reply. The 125 bytes
// scripted for STVG_9 have room for 1000 bits, matching the limit in the STVG_1 reply, and the
// trace prints them as plain bytes: 0x05 appears as 5 and is not split into bits.
TEST_F(Nerro1TraceOnline, ReadingOperationsTraceTheirRepliesAfterTheExchange) {
    Start(2);
    fake_->OnCommand("MCNG", 20, Fields().U16(1));
    fake_->OnCommand("MCNG", 21, Fields().F32(0.25f));
    fake_->OnCommand("MCNG", 22, Fields().U16(7));
    fake_->OnCommand("STVG", 1, Fields().U16(2).U16(1000));
    Fields bits;
    bits.U8(0x05).Zeros(124);
    fake_->OnCommand("STVG", 9, bits);
    LogCapture log(LOG_INFO);
    VeltoSmcCond cond{};
    nerro_->GetCondSMC(&cond);
    VeltoTargetList list{};
    nerro_->GetSavedTargetList(&list);
    EXPECT_EQ(TraceMessages(log, "MCNG_20"), std::vector<std::string>{"[MCNG_20] >SMC=1"});
    EXPECT_EQ(TraceMessages(log, "MCNG_21"), std::vector<std::string>{"[MCNG_21] >SMCThreshold=0.250000"});
    EXPECT_EQ(TraceMessages(log, "MCNG_22"), std::vector<std::string>{"[MCNG_22] >MeasCondSMCAve=7"});
    EXPECT_EQ(TraceMessages(log, "STVG_1"),
              (std::vector<std::string>{"[STVG_1] >SavedCount=2", "[STVG_1] >SavedCountLimit=1000"}));
    const auto listLines = TraceMessages(log, "STVG_9");
    ASSERT_EQ(listLines.size(), 1u);
    EXPECT_EQ(listLines[0].rfind("[STVG_9] >IsTarget=5,0,0,", 0), 0u);
    const std::string text = log.Text();
    // A missing second line would give npos and let this comparison pass, so it relies on the
    // checks above, which have already established that both lines exist.
    EXPECT_LT(text.find("[STVG_1] >SavedCountLimit"), text.find("[STVG_9] >IsTarget")) << "count first, then list";
}

TEST_F(Nerro1TraceOnline, DefaultToleranceLoadTracesBothDataTypesInFull) {
    Start(3);
    Fields table;
    // One reply of 64 items in the order enable, limit, enable, limit. The extreme values show the
    // sign handling: 0x80 in an 8-bit enable prints as -128, and the 16-bit limit as -32768.
    for (int item = 0; item < 64; ++item) table.I8(-1).I16(-32768).I8(static_cast<std::int8_t>(0x80)).I16(250);
    fake_->OnCommand("LMTG", 102, table);
    LogCapture log(LOG_INFO);
    nerro_->LoadDefaultToleranceEx();
    const auto lines = TraceMessages(log, "LMTG_102");
    // Each DataType gives one sent line and 256 reply lines. Index 256 is thus the last line of
    // the first exchange, and 257 opens the second.
    ASSERT_EQ(lines.size(), 2u * 257);
    EXPECT_EQ(lines[0], "[LMTG_102] <DataType=0");
    EXPECT_EQ(lines[1], "[LMTG_102] >UpperEnableL=-1");
    EXPECT_EQ(lines[2], "[LMTG_102] >UpperValueL=-32768");
    EXPECT_EQ(lines[3], "[LMTG_102] >LowerEnableL=-128");
    EXPECT_EQ(lines[256], "[LMTG_102] >LowerValueGreyScale_2=250");
    EXPECT_EQ(lines[257], "[LMTG_102] <DataType=1");

    // A refused exchange: the key that went out, no line of a reply.
    fake_->OnCommand("LMTG", 102, ErrorReply());
    LogCapture refused(LOG_INFO);
    // The load stops at the refused DataType 0, so no line for DataType 1 appears either.
    EXPECT_THROW(nerro_->LoadDefaultToleranceEx(), VeltoException);
    EXPECT_EQ(TraceMessages(refused, "LMTG_102"), std::vector<std::string>{"[LMTG_102] <DataType=0"});
}

TEST_F(Nerro1TraceOnline, WritesTraceEachCommandCompleteAndAKeyedCheckTracesBothDirections) {
    Start(5);
    fake_->OnCommand("LMTS", 101, Fields());
    fake_->OnCommand("STVS", 104, Fields().U16(3));
    // Fills both data types with all three parametric records, which the save then writes as one
    // command per data type.
    for (int d = 0; d < 2; ++d)
        for (int p = 0; p < 3; ++p) nerro_->NerroCache.DefaultParametric[d][p] = ParametricRecord{1, 1, {2.0, 1.0, 0.5}};
    LogCapture log(LOG_INFO);
    nerro_->SaveDefaultParametricEx();
    const auto lines = TraceMessages(log, "LMTS_101");
    // Two commands of four lines each: the DataType and three parametric entries. Index 4 is
    // therefore the key of the second command.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "[LMTS_101] <DataType=0");
    EXPECT_EQ(lines[1].rfind("[LMTS_101] <ParametricCMC=", 0), 0u);
    EXPECT_EQ(lines[3].rfind("[LMTS_101] <ParametricDE00=", 0), 0u);
    EXPECT_EQ(lines[4], "[LMTS_101] <DataType=1");

    std::uint8_t uuid[16];
    // Sixteen different non-zero bytes, so a swapped or dropped byte would show in the traced
    // list.
    for (int i = 0; i < 16; ++i) uuid[i] = static_cast<std::uint8_t>(i + 1);
    // The scripted answer 3 reports a duplicate, which the call turns into an exception. The reply
    // line is still expected, because the trace is written as part of the exchange, before the
    // answer is judged.
    EXPECT_THROW(nerro_->CheckTargetDuplication(7, uuid), VeltoException);
    EXPECT_EQ(TraceMessages(log, "STVS_104"),
              (std::vector<std::string>{"[STVS_104] <TargetNo=7", "[STVS_104] <Uuid=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
                                        "[STVS_104] >DuplicationNo=3"}));
}

// Sends a command object directly instead of through a device operation, so the label is shown to
// come from the command's own trace. JobNum and ImageNum keep their initial values and still take
// the first two of the five lines.
TEST_F(Nerro1TraceOnline, TheGenericSendPathTracesTheImageLabel) {
    Start(4);
    Fields row;
    row.Text("Leaf", 20);
    for (int i = 0; i < 240; ++i) row.U16(static_cast<std::uint16_t>(i));
    fake_->OnCommand("JOBG", 4, row);
    LogCapture log(LOG_INFO);
    Nerro_1_JOBG_4 get;
    get.row->value = 5;
    nerro_->SendCommand(get, -1);
    const auto lines = TraceMessages(log, "JOBG_4");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "[JOBG_4] <row=5");
    EXPECT_EQ(lines[3], "[JOBG_4] >IamgeName=Leaf");
    EXPECT_EQ(lines[4].rfind("[JOBG_4] >Color=0,1,2,", 0), 0u);
    EXPECT_FALSE(log.Has("ImageName"));
}

// Every trace line of a log in order, whatever its tag: the message after
// "INFO ".
std::vector<std::string> AllTraceLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines("INFO [")) {
        // The match begins at "INFO [", so skipping five characters leaves the bracket as the
        // first character: "INFO [MTRG_4] >..." becomes "[MTRG_4] >...".
        std::string m = line.substr(line.find("INFO [") + 5);
        while (!m.empty() && (m.back() == '\r' || m.back() == '\n')) m.pop_back();
        out.push_back(m);
    }
    return out;
}

TEST_F(Nerro1TraceOnline, ACounterWriteTracesTheGroupReadThenTheGroupWritten) {
    Start(6);
    // Seven 32-bit counters, one reply line each. The last holds 2147483647, the largest signed
    // 32-bit value, to show that it survives the round trip unchanged.
    fake_->OnCommand("MTRG", 4, Fields().U32(100).U32(5).U32(20).U32(30).U32(40).U32(50).U32(2147483647u));
    fake_->OnCommand("MTRS", 4, Fields());
    LogCapture log(LOG_INFO);
    nerro_->SetMetrics(105, 7);  // MeasTimesForTrigger
    const auto lines = AllTraceLines(log);
    ASSERT_EQ(lines.size(), 14u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[i].rfind("[MTRG_4] >", 0), 0u) << lines[i];
        EXPECT_EQ(lines[7 + i].rfind("[MTRS_4] <", 0), 0u) << lines[7 + i];
    }
    EXPECT_EQ(lines[1], "[MTRG_4] >MeasTimesForTrigger=5");
    EXPECT_EQ(lines[6], "[MTRG_4] >MeasTimesForGloss=2147483647");
    EXPECT_EQ(lines[8], "[MTRS_4] <MeasTimesForTrigger=7");
    EXPECT_EQ(lines[13], "[MTRS_4] <MeasTimesForGloss=2147483647");
}

TEST_F(Nerro1TraceOnline, AnOperationStepTracesBothCommandsEachSentThenReceived) {
    Start(7);
    Fields step;
    // Ten fields, hence ten reply lines after the two keys. The four bytes of JOBG_5 follow its
    // own two keys, which makes 18 lines in all, with the second command starting at index 12.
    step.Text("Step", 100).U16(0).U16(0).U16(0).U8(0).U8(0).U16(1).U16(1).Text("Name", 30).U16(0);
    fake_->OnCommand("JOBG", 2, step);
    fake_->OnCommand("JOBG", 5, Fields().U8(1).U8(0).U8(1).U8(0));
    LogCapture log(LOG_INFO);
    VeltoJobStepOperation operation{};
    try {
        nerro_->GetJobStepForOperation(3, 4, &operation);
    } catch (const VeltoException&) {
        // A code the conversion refuses comes after both exchanges and their trace.
    }
    const auto lines = AllTraceLines(log);
    ASSERT_EQ(lines.size(), 2u + 10u + 2u + 4u);
    EXPECT_EQ(lines[0], "[JOBG_2] <JobNum=3");
    EXPECT_EQ(lines[1], "[JOBG_2] <StepNum=4");
    EXPECT_EQ(lines[2], "[JOBG_2] >Comment=Step");
    EXPECT_EQ(lines[11], "[JOBG_2] >DispCondTargetNo=0");
    EXPECT_EQ(lines[12], "[JOBG_5] <JobNum=3");
    EXPECT_EQ(lines[13], "[JOBG_5] <StepNum=4");
    EXPECT_EQ(lines[14], "[JOBG_5] >enable_mes=1");
    EXPECT_EQ(lines[17], "[JOBG_5] >enable_end=0");
}

// A Nerro of protocol version 2: its counter commands go out untraced.
class Nerro2CounterTrace : public velto::test::ScriptedHalvoTest<> {};

// The same SetMetrics call that writes 14 lines under protocol 1 must leave none here. The capture
// runs at debug level, so a trace line written below info would be caught too.
TEST_F(Nerro2CounterTrace, ACounterExchangeWritesNoTraceLine) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(83, 8));
    ScriptConnect(2);
    FakeInstrument& f = *fake_;
    f.OnCommand("INIG", 0, Fields().I32(12345678).Text("Nerro", 32).I32(840).I32(1024).I32(1000));
    f.OnCommand("COMG", 3, Fields().U16(0));
    f.OnCommand("MCNG", 4, Fields().U16(0));
    f.OnCommand("MCNS", 19, Fields());
    f.OnCommand("MCNG", 19, Fields().U16(0));
    ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
    // The connection chooses the device class from the replies. The cast confirms that protocol
    // version 2 gave a NerroDevice2 before its counters are used.
    auto nerro2 = std::dynamic_pointer_cast<NerroDevice2>(dev_);
    ASSERT_NE(nerro2, nullptr);
    Fields counters;
    // Eleven counters with the values 100 to 110, against seven in protocol 1. Metric 101 is the
    // first of them, so GetMetrics returns 100.
    for (std::uint32_t i = 0; i < 11; ++i) counters.U32(100 + i);
    f.OnCommand("MTRG", 4, counters);
    f.OnCommand("MTRS", 4, Fields());
    LogCapture log(LOG_DEBUG);
    nerro2->SetMetrics(105, 7);
    int value = 0;
    nerro2->GetMetrics(101, &value);
    EXPECT_EQ(value, 100);
    // Without this check the test would also pass if nothing had been sent. SetMetrics accounts
    // for the read and the write, GetMetrics for the second read.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MTRG_4", "MTRS_4", "MTRG_4"})) << "the exchanges ran";
    EXPECT_FALSE(log.Has("[MTRG_4]"));
    EXPECT_FALSE(log.Has("[MTRS_4]"));
}

// ------------------------------------------------------------- offline
using Nerro1TraceOffline = velto::test::OfflineNerroTest;

// With no connection there is no exchange to trace, yet the operations still work on the state
// held by the device. back starts zeroed, so its enable of 1 can only come from the value set
// before.
TEST_F(Nerro1TraceOffline, NoOperationWritesATraceLineAtAnyLevel) {
    LogCapture log(LOG_DEBUG);
    const VeltoSmcCond cond{1, 0.5, 10};
    dev.SetCondSMC(&cond);
    VeltoSmcCond back{};
    dev.GetCondSMC(&back);
    VeltoTargetList list{};
    dev.GetSavedTargetList(&list);
    dev.LoadDefaultToleranceEx();
    // At least one tag for each operation called above, setter and getter alike.
    for (const char* tag : {"[MCNS_20]", "[MCNS_21]", "[MCNG_22]", "[STVG_1]", "[STVG_9]", "[LMTG_102]"})
        EXPECT_FALSE(log.Has(tag)) << tag;
    EXPECT_EQ(back.enable, 1) << "the operations ran";
}

}  // namespace
