// The command trace of the Jekra protocol-1 commands: the trace table of
// every traced Jekra_1_ class, the headers that leave MeasCondArea and
// MeasCondUV out of the trace (but not out of the payload), the printed
// values at their field widths, and the trace of the JekraDevice senders
// against a scripted Jekra over loopback TCP (127.0.83.x) and offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::ParseSignature;
using velto::test::PrintedTrace;
using velto::test::TraceSignature;

// ------------------------------------------------------------ trace table
const std::string kJekraToleranceTable = velto::test::ToleranceTableSignature(velto::test::LodrixToleranceItems());

// Both macros have to exist before the include, so that the rows can be spelled with them, and
// both are undefined right after it. The signature string is defined above the table because
// objects of one source file are initialised from top to bottom.
#define TRACE_JEKRA_TOLERANCE_TABLE kJekraToleranceTable
#define TRACE_ROW TRACE_TABLE_ROW
const velto::test::TraceTableRow kJekra1Table[] = {
#include "Instrument/TraceTables/Jekra1.inc"
};
#undef TRACE_ROW
#undef TRACE_JEKRA_TOLERANCE_TABLE

TEST(Jekra1TraceTable, EveryTracedClassTracesAsItsTableRow) {
    ASSERT_NO_FATAL_FAILURE(velto::test::CheckTraceTable(kJekra1Table, 40));
}

// ------------------------------------------------------ tolerance tables
TEST(Jekra1TracePrinter, ToleranceTablesWriteTheSixtyThreeItems) {
    // The counts follow from 63 items of four lines each, 63 * 4 = 252. The set command of the
    // target table adds TargetNo and DataType (254), that of the default table has one line more
    // than the items (253), and the default table's reply holds the items alone (252).
    Jekra_1_STVS_102 set;
    set.TargetNo->value = 1000;
    set.DataType->value = 1;
    set.UpperValueWIE_2->value = -2000;
    // The second argument picks the direction: false prints the fields that go to the instrument,
    // marked <, and true those of its reply, marked >. A command that carries nothing in a
    // direction gives an empty list.
    const auto sent = PrintedTrace(set, false);
    ASSERT_EQ(sent.size(), 254u);
    EXPECT_EQ(sent[0], "[STVS_102] <TargetNo=1000");
    EXPECT_EQ(sent[1], "[STVS_102] <DataType=1");
    EXPECT_EQ(sent.back(), "[STVS_102] <LowerValueGreyScale_2=0");
    // Reading on from the last line of one item pins the order of the table without a fixed index:
    // after LowerValueEH_2 come the next item's enable flag and its upper value, where -2000 has
    // to keep its sign.
    const auto eh2 = std::find(sent.begin(), sent.end(), "[STVS_102] <LowerValueEH_2=0");
    ASSERT_NE(eh2, sent.end());
    ASSERT_NE(eh2 + 1, sent.end());
    EXPECT_EQ(*(eh2 + 1), "[STVS_102] <UpperEnableWIE_2=0");
    EXPECT_EQ(*(eh2 + 2), "[STVS_102] <UpperValueWIE_2=-2000");
    EXPECT_TRUE(PrintedTrace(set, true).empty());

    EXPECT_EQ(PrintedTrace(Jekra_1_LMTS_102(), false).size(), 253u);
    Jekra_1_LMTG_102 get;
    get.UpperEnableL->value = -1;
    const auto reply = PrintedTrace(get, true);
    ASSERT_EQ(reply.size(), 252u);
    EXPECT_EQ(reply.front(), "[LMTG_102] >UpperEnableL=-1");
    EXPECT_EQ(reply.back(), "[LMTG_102] >LowerValueGreyScale_2=0");
}

// ------------------------------------------------------------- headers
bool Names(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Gives the position of the first line that begins with the text, or lines.size() when there is
// none. Callers add the distance they look ahead and assert that the sum is below the size, so a
// missing line fails too: with 15 lines an absent text gives 15, and 15 + 2 < 15 is false.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; }) -
        lines.begin());
}

TEST(Jekra1TracePrinter, HeadersLeaveAreaAndUvOutWhateverTheyHold) {
    Jekra_1_STVG_2 target;
    // Area and UV hold 1 here, so a trace that merely dropped zero values would still print them
    // and fail the Names checks below. The geometry of 200 is above 127 and would show as -56 if
    // it were printed through a signed byte.
    target.MeasCondArea->value = 1;
    target.MeasCondUV->value = 1;
    target.MeasCondMode->value = 1;
    target.MeasCondGeometry->value = 200;
    const auto lines = PrintedTrace(target, true);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines.front(), "[STVG_2] >Year=0");
    EXPECT_EQ(lines.back(), "[STVG_2] >InputAttr=0");
    const std::size_t mode = IndexOf(lines, "[STVG_2] >MeasCondMode=1");
    ASSERT_LT(mode + 2, lines.size());
    EXPECT_EQ(lines[mode + 1], "[STVG_2] >MeasCondGeometry=200");
    EXPECT_EQ(lines[mode + 2].rfind("[STVG_2] >Uuid=", 0), 0u);
    EXPECT_FALSE(Names(lines, "MeasCondArea"));
    EXPECT_FALSE(Names(lines, "MeasCondUV"));
    EXPECT_EQ(PrintedTrace(target, false), std::vector<std::string>{"[STVG_2] <TargetNo=0"});

    const auto sample = PrintedTrace(Jekra_1_VALG_10(), true);
    ASSERT_EQ(sample.size(), 14u);
    const std::size_t sampleMode = IndexOf(sample, "[VALG_10] >MeasCondMode=");
    ASSERT_LT(sampleMode + 1, sample.size());
    EXPECT_EQ(sample[sampleMode + 1], "[VALG_10] >MeasCondGeometry=0");
    EXPECT_EQ(sample.back(), "[VALG_10] >LinkTargetNo=0");

    // The save commands print one line more than the replies of the matching get commands: 15 + 1
    // = 16 for the target and 14 + 1 = 15 for the sample.
    EXPECT_EQ(PrintedTrace(Jekra_1_STVS_2(), false).size(), 16u);
    EXPECT_EQ(PrintedTrace(Jekra_1_VALS_10(), false).size(), 15u);
    EXPECT_TRUE(PrintedTrace(Jekra_1_VALS_10(), true).empty());
}

// The omitted fields leave the trace only: they travel in their place, as
// the shared header layout and the Lodrix class of the same command have
// them.
TEST(Jekra1TracePrinter, OmittedHeaderFieldsStillTravel) {
    Jekra_1_STVS_2 jekra;
    Lodrix_1_STVS_2 lodrix;
    // The counts must agree before the loop, which indexes both objects with the same i. Comparing
    // name and kind place by place also catches two swapped fields, which equal counts would hide.
    ASSERT_EQ(jekra.ParamCount(), lodrix.ParamCount());
    for (std::size_t i = 0; i < jekra.ParamCount(); ++i) {
        EXPECT_STREQ(jekra.ParamAt(i).Name(), lodrix.ParamAt(i).Name()) << i;
        EXPECT_EQ(jekra.ParamAt(i).Kind(), lodrix.ParamAt(i).Kind()) << i;
    }
    // Both objects get the same non-zero values, so the payloads match only if the two fields
    // travel in the same place. Left at zero, a wrong position could go unnoticed among
    // neighbouring zeros.
    jekra.MeasCondArea->value = 1;
    jekra.MeasCondUV->value = 1;
    lodrix.MeasCondArea->value = 1;
    lodrix.MeasCondUV->value = 1;
    EXPECT_EQ(jekra.MakeSendPayload(), lodrix.MakeSendPayload());
    EXPECT_EQ(jekra.MeasCondArea->Range().max, 1);
    EXPECT_EQ(jekra.MeasCondUV->Range().max, 1) << "the UV settings 0..1 of protocol 1";
    EXPECT_EQ(jekra.MeasCondMode->Range().max, 1) << "two measurement modes";

    Jekra_1_VALS_10 sample;
    Lodrix_1_VALS_10 lodrixSample;
    ASSERT_EQ(sample.ParamCount(), lodrixSample.ParamCount());
    for (std::size_t i = 0; i < sample.ParamCount(); ++i)
        EXPECT_STREQ(sample.ParamAt(i).Name(), lodrixSample.ParamAt(i).Name()) << i;
    EXPECT_EQ(sample.MakeSendPayload(), lodrixSample.MakeSendPayload());
    EXPECT_EQ(sample.LinkTargetNo->Range().max, 1000);
}

// ------------------------------------------------------------- values
TEST(Jekra1TracePrinter, ValuesPrintAtTheirFieldsWidthAndSign) {
    Jekra_1_STSG_6 date;
    date.Year->value = 255;
    EXPECT_EQ(PrintedTrace(date, true).front(), "[STSG_6] >Year=255");
    EXPECT_TRUE(PrintedTrace(date, false).empty());

    Jekra_1_JOBG_3 result;
    // The same sixteen one-bits go into two fields: Custom1 is signed and prints -1 in the reply,
    // JobNum is unsigned and prints 65535 in the request.
    result.Custom1->value = static_cast<std::int16_t>(0xFFFF);
    result.JobNum->value = 0xFFFF;
    const auto resultReply = PrintedTrace(result, true);
    ASSERT_EQ(resultReply.size(), 12u);
    EXPECT_EQ(resultReply[5], "[JOBG_3] >Custom1=-1");
    EXPECT_EQ(PrintedTrace(result, false).front(), "[JOBG_3] <JobNum=65535");

    Jekra_1_VALG_12 link;
    // Text stops at the first zero byte, so the six bytes print as JOB1 without their padding,
    // whereas the byte array JobID prints all sixteen bytes, separated by commas.
    link.JobName->bytes = {'J', 'O', 'B', '1', 0, 0};
    link.StepNum->value = 2;
    EXPECT_EQ(PrintedTrace(link, true),
              (std::vector<std::string>{"[VALG_12] >JobName=JOB1", "[VALG_12] >StepNum=2",
                                        "[VALG_12] >JobID=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));

    Jekra_1_JOBG_2 step;
    step.Comment->SetText("Sample");
    EXPECT_EQ(PrintedTrace(step, true).front(), "[JOBG_2] >Comment=Sample");

    Jekra_1_STVS_8 warning;
    warning.TargetNo->value = 12;
    warning.WarningLevel->value = 3;
    EXPECT_EQ(PrintedTrace(warning, false),
              (std::vector<std::string>{"[STVS_8] <TargetNo=12", "[STVS_8] <WarningLevel=3"}));
    EXPECT_TRUE(PrintedTrace(warning, true).empty());

    Jekra_1_CDTG_1 white;
    const auto whiteLines = PrintedTrace(white, true);
    ASSERT_EQ(whiteLines.size(), 1u);
    // An array field takes a single line, so 31 values leave 30 commas between them.
    EXPECT_EQ(std::count(whiteLines[0].begin(), whiteLines[0].end(), ','), 30) << "31 doubles";
    EXPECT_EQ(whiteLines[0].rfind("[CDTG_1] >WhiteCalData=0.000000,", 0), 0u);

    // A zero prints the same at any integer width, so the field types are compared here instead of
    // printed lines.
    EXPECT_EQ(TraceSignature(Jekra_1_MTRS_7(), true), ParseSignature("FuncNum uint16; FuncTimes uint32"))
        << "no FuncID";
}

// -------------------------------------------------------------- senders
class Jekra1SenderTrace : public velto::test::ScriptedHalvoTest<> {
protected:
    // A Jekra of protocol version 1 on 127.0.83.<id>.
    void Start(int id) {
        // A fatal assertion only leaves the function it stands in, so the macro is what makes
        // Start return when StartTcp fails. The answers to the connect commands are scripted
        // before ConnectAs, which needs them.
        ASSERT_NO_FATAL_FAILURE(StartTcp(83, id));
        ScriptConnectAs("Jekra", 1);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(jekra_));
    }
    std::shared_ptr<JekraDevice> jekra_;
};

TEST_F(Jekra1SenderTrace, EachSenderTracesTheDirectionsItCarries) {
    Start(20);
    // The replies have to be in place before the senders run. The set commands are answered with
    // empty data, which leaves nothing for a > line to show.
    fake_->OnCommand("STVG", 8, Fields().U16(40));
    fake_->OnCommand("UDTS", 2, Fields());
    fake_->OnCommand("MTRG", 3, Fields().U32(2147483647u));
    fake_->OnCommand("MTRS", 5, Fields());
    {
        // Each block has its own capture, so one sender's lines cannot be counted for the next.
        // TraceAround splits them at the exchange: request fields stand before it, reply fields
        // after it, and STVG_8 is the case with both.
        LogCapture log(LOG_INFO);
        Jekra_1_STVG_8 warning;
        warning.TargetNo->value = 12;
        jekra_->Perform_STVG_8(warning);
        const auto lines = velto::test::TraceAround(log, "STVG_8", "STVG 8");
        EXPECT_EQ(lines.before, std::vector<std::string>{"[STVG_8] <TargetNo=12"});
        EXPECT_EQ(lines.after, std::vector<std::string>{"[STVG_8] >WarningLevel=40"});
    }
    {
        LogCapture log(LOG_INFO);
        Jekra_1_UDTS_2 id;
        id.UserCalId->SetText("AB");
        jekra_->Perform_UDTS_2(id);
        const auto lines = velto::test::TraceAround(log, "UDTS_2", "UDTS 2");
        EXPECT_EQ(lines.before, std::vector<std::string>{"[UDTS_2] <UserCalId=AB"});
        EXPECT_TRUE(lines.after.empty());
    }
    {
        LogCapture log(LOG_INFO);
        Jekra_1_MTRG_3 power;
        jekra_->Perform_MTRG_3(power);
        const auto lines = velto::test::TraceAround(log, "MTRG_3", "MTRG 3");
        EXPECT_TRUE(lines.before.empty());
        EXPECT_EQ(lines.after, std::vector<std::string>{"[MTRG_3] >PowerOnTimes=2147483647"});
    }
    {
        LogCapture log(LOG_INFO);
        Jekra_1_MTRS_5 accessories;
        accessories.TimesForFinder->value = 3;
        accessories.TimesForLightTrap->value = 4;
        jekra_->Perform_MTRS_5(accessories);
        const auto lines = velto::test::TraceAround(log, "MTRS_5", "MTRS 5");
        EXPECT_EQ(lines.before,
                  (std::vector<std::string>{"[MTRS_5] <TimesForFinder=3", "[MTRS_5] <TimesForLightTrap=4"}));
        EXPECT_TRUE(lines.after.empty());
    }
}

using Jekra1SenderTraceOffline = velto::test::OfflineDeviceTest<JekraDevice>;

TEST_F(Jekra1SenderTraceOffline, NoSenderWritesATraceLineAtAnyLevel) {
    LogCapture log(LOG_DEBUG);
    // Fields are filled in so that a sender that traced its request without a connection would
    // have something to print.
    Jekra_1_STVG_8 warning;
    warning.TargetNo->value = 7;
    Jekra_1_UDTS_2 id;
    id.UserCalId->SetText("AB");
    Jekra_1_MTRG_3 power;
    Jekra_1_MTRG_8 keys;
    Jekra_1_MTRS_7 function;
    function.FuncNum->value = 3;
    function.FuncTimes->value = 120;
    EXPECT_NO_THROW(dev.Perform_STVG_8(warning));
    EXPECT_NO_THROW(dev.Perform_UDTS_2(id));
    EXPECT_NO_THROW(dev.Perform_MTRG_3(power));
    EXPECT_NO_THROW(dev.Perform_MTRG_8(keys));
    EXPECT_NO_THROW(dev.Perform_MTRS_7(function));
    // The search is for the bracketed tag that opens a trace line, so other log lines that name a
    // command do not count.
    for (const char* tag : {"[STVG_8]", "[UDTS_2]", "[MTRG_3]", "[MTRG_8]", "[MTRS_7]"})
        EXPECT_FALSE(log.Has(tag)) << tag;
}

}  // namespace
