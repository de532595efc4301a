// The command trace: the value format of every field kind, the logger gate
// tested before each line, the field trace forms (label, as numbers,
// omitted, masked), the Halvo trace tables against the class declarations,
// and the trace of real exchanges with the fake instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Halvo/Halvo1Commands.h"
#include "Sensor/Halvo/Halvo2Commands.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"
#include "Sensor/Nerro/Nerro1Commands.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::ParseSignature;
using velto::test::TraceLine;
using velto::test::TraceSignature;
using velto::test::WirelessLimitsScope;

// ------------------------------------------------------------ the recorder
// Replaces the trace output for one test: the gate answers `open`, every
// line is kept as its message with the function name it was written under.
struct Recorded {
    std::string message;
    std::string function;
    int level;
};
// Shared by all tests because the trace output takes plain functions, which have no object to
// store lines in. The TraceRecorder constructor empties it.
std::vector<Recorded> g_recorded;
std::atomic<bool> g_gateOpen{true};
// Counts the questions put to the gate, including those answered with no, so a test can tell a
// closed gate from a trace that was not attempted.
std::atomic<int> g_gateAsked{0};

// The count goes up before the answer is worked out. A line at a level other than LOG_INFO is
// refused even while the gate is open, so a wrong level shows up as a missing line.
bool RecorderGate(int level) {
    ++g_gateAsked;
    return level == LOG_INFO && g_gateOpen.load();
}
// Formats in two passes: the first measures the text, the second writes it, so a line of several
// hundred values is kept whole.
void RecorderPrint(const char*, int level, const char*, int, const char* function, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up the argument list it is given, so it works on a copy and leaves
    // args intact for the writing pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // One byte more than the measured length holds the terminator, which the resize below cuts off
    // again. For "ABC" that is a buffer of 4 and a result of 3 characters. A negative measurement
    // yields an empty text.
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    g_recorded.push_back({text, function, level});
}

// Installs the recording functions for its own lifetime. Two of these must not overlap: they share
// the global lines and gate, and the first one destroyed would unhook the other.
class TraceRecorder {
public:
    TraceRecorder() {
        // The globals are reset before the functions are installed, so lines and counts left by an
        // earlier test can't leak into this one. A test that wants a closed gate has to close it
        // after this constructor has run.
        g_recorded.clear();
        g_gateOpen = true;
        g_gateAsked = 0;
        SetTraceOutput({&RecorderGate, &RecorderPrint});
    }
    // Setting an empty output hands tracing back to the logger, which the LogCapture tests in the
    // same program depend on.
    ~TraceRecorder() { SetTraceOutput({}); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& r : g_recorded) out.push_back(r.message);
        return out;
    }
};

// ------------------------------------------------------------ format table
// One field of every kind, in the reply.
class AllKinds : public InstrumentCommand {
public:
    // Fields are listed in the order their initialisers run, which is declaration order. The
    // expected lines and the indices 15 (T1) and 10 (BL) in the test below depend on it, so a new
    // field belongs at the end or shifts those numbers.
    AllKinds() : InstrumentCommand("KIND", 4) {}
    P<std::int8_t> I8 = Recv<std::int8_t>("I8");
    P<std::uint8_t> U8 = Recv<std::uint8_t>("U8");
    P<std::int16_t> I16 = Recv<std::int16_t>("I16");
    P<std::uint16_t> U16 = Recv<std::uint16_t>("U16");
    P<std::uint32_t> U32 = Recv<std::uint32_t>("U32");
    P<std::int32_t> I32 = Recv<std::int32_t>("I32");
    P<float> F = Recv<float>("F");
    P<double> D = Recv<double>("D");
    P<double> D2 = Recv<double>("D2");
    A<float> FL = RecvArray<float>("FL", 2);
    A<std::uint8_t> BL = RecvArray<std::uint8_t>("BL", 3);
    A<std::uint16_t> WL = RecvArray<std::uint16_t>("WL", 1);
    A<std::int32_t> IL = RecvArray<std::int32_t>("IL", 2);
    A<std::uint32_t> UL = RecvArray<std::uint32_t>("UL", 2);
    A<double> DL = RecvArray<double>("DL", 2);
    S T1 = RecvBytes("T1", 8);
    S T2 = RecvBytes("T2", 3);
    S T3 = RecvBytes("T3", 4);
    S T4 = RecvBytes("T4", 4);
};

TEST(CommandTraceFormat, EveryKindHasItsValueText) {
    AllKinds c;
    // The byte 0xFF read as signed is -1. The trace must print it as a number, not as a character
    // and not as 255.
    c.I8->value = static_cast<std::int8_t>(0xFF);
    c.U8->value = 255;
    c.I16->value = -32768;
    c.U16->value = 65535;
    c.U32->value = 4294967295u;
    c.I32->value = -1;
    c.F->value = 0.5f;
    c.D->value = 0.5;
    c.D2->value = 1234.5;
    c.FL->values = {0.5f, 1.0f};
    c.BL->values = {0, 7, 255};
    c.WL->values = {65535};
    c.IL->values = {-5, 2147483647};
    c.UL->values = {0, 4294967295u};
    c.DL->values = {-0.5, 12.345};
    c.T1->SetText("ABC");
    // A text ends at its first zero byte, so the 'B' after it does not appear and the line shows
    // "A". T3 has no zero byte and must stop at its declared 4 bytes; T4 begins with one and
    // prints nothing after the equals sign.
    c.T2->bytes = {0x41, 0x00, 0x42};
    c.T3->bytes = {'W', 'X', 'Y', 'Z'};  // no zero byte
    c.T4->bytes = {0, 'Q', 'R', 'S'};
    TraceRecorder rec;
    // The flag picks the direction: true writes the reply fields, marked ">", and false the
    // request fields, marked "<".
    TraceCommandFields(c, true);
    const std::vector<std::string> expected = {
        "[KIND_4] >I8=-1",          "[KIND_4] >U8=255",
        "[KIND_4] >I16=-32768",     "[KIND_4] >U16=65535",
        "[KIND_4] >U32=4294967295", "[KIND_4] >I32=-1",
        "[KIND_4] >F=0.500000",     "[KIND_4] >D=0.500000",
        "[KIND_4] >D2=1234.500000", "[KIND_4] >FL=0.500000,1.000000",
        "[KIND_4] >BL=0,7,255",     "[KIND_4] >WL=65535",
        "[KIND_4] >IL=-5,2147483647", "[KIND_4] >UL=0,4294967295",
        "[KIND_4] >DL=-0.500000,12.345000", "[KIND_4] >T1=ABC",
        "[KIND_4] >T2=A",           "[KIND_4] >T3=WXYZ",
        "[KIND_4] >T4=",
    };
    EXPECT_EQ(rec.Messages(), expected);
    for (const auto& r : g_recorded) EXPECT_EQ(r.level, LOG_INFO) << r.message;
    // Texts are written by the text printer, everything else by logprint.
    EXPECT_EQ(g_recorded[15].function, "logprintS");
    EXPECT_EQ(g_recorded[10].function, "logprint");

    // The send list of the same command is empty: nothing, not even the tag.
    g_recorded.clear();
    // A direction without fields stays silent when the other direction has some. A command with no
    // fields at all behaves differently and prints its bare tag, as the COMS_3 test shows.
    TraceCommandFields(c, false);
    EXPECT_TRUE(g_recorded.empty());
}

TEST(CommandTraceFormat, EmptyListLeavesNothingAfterTheEqualsSign) {
    class WhiteCal : public InstrumentCommand {
    public:
        // The list has a declared length of 0, so there is no value to print. The line must still
        // appear, to show that the field was part of the reply.
        WhiteCal() : InstrumentCommand("CDTG", 1) {}
        A<double> WhiteCalData = RecvArray<double>("WhiteCalData", 0);
    };
    WhiteCal c;
    TraceRecorder rec;
    TraceCommandFields(c, true);
    EXPECT_EQ(rec.Messages(), std::vector<std::string>{"[CDTG_1] >WhiteCalData="});
}

TEST(CommandTraceFormat, CommandWithoutFieldsPrintsItsTagInBothDirections) {
    // This command has fields in neither direction. The tag then stands without the blank that
    // separates it from a field.
    Halvo_1_COMS_3 c;
    TraceRecorder rec;
    TraceCommandFields(c, false);
    TraceCommandFields(c, true);
    EXPECT_EQ(rec.Messages(), (std::vector<std::string>{"[COMS_3]", "[COMS_3]"}));
}

TEST(CommandTraceFormat, ALongListIsWrittenWholeOnOneLine) {
    Halvo_1_STVG_9 c;  // the target flags: hundreds of bytes
    // Flags alternate 0,1,0,1 and so on, which makes the start of the line predictable whatever
    // the length of the list.
    for (std::size_t i = 0; i < c.IsTarget->values.size(); ++i) c.IsTarget->values[i] = static_cast<std::uint8_t>(i % 2);
    TraceRecorder rec;
    TraceCommandFields(c, true);
    ASSERT_EQ(g_recorded.size(), 1u);
    const std::string& line = g_recorded[0].message;
    // A list of n values has n - 1 commas, so counting them proves that nothing was cut off
    // without spelling out the whole line.
    EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')), c.IsTarget->values.size() - 1);
    // The 24 characters are 19 for "[STVG_9] >IsTarget=" and 5 for "0,1,0".
    EXPECT_EQ(line.substr(0, 24), "[STVG_9] >IsTarget=0,1,0");
}

// ------------------------------------------------------------------- gate
TEST(CommandTraceGate, WritesOneLinePerFieldAtInfoAndDebugAndNoneAtWarn) {
    struct Row {
        int level;
        // Three lines stand for one request field (FuncNum) and two reply fields (FuncID,
        // FuncTimes). They are written at the info level, so a threshold of LOG_DEBUG lets the
        // same three through.
        int lines;
    } rows[] = {{LOG_WARN, 0}, {LOG_NOTICE, 0}, {LOG_INFO, 3}, {LOG_DEBUG, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        LogCapture log(r.level);
        Halvo_1_MTRG_7 c;
        c.FuncNum->value = 3;
        c.FuncID->value = 3;
        c.FuncTimes->value = 120;
        TraceCommandFields(c, false);
        TraceCommandFields(c, true);
        // The blank after the tag belongs to the search text: it matches lines that carry a field,
        // not a bare tag.
        EXPECT_EQ(log.Count("[MTRG_7] "), r.lines);
        if (r.lines != 0) {
            EXPECT_EQ(log.Count("[SDK] INFO [MTRG_7] <FuncNum=3\r\n"), 1) << log.Text();
            EXPECT_EQ(log.Count("[MTRG_7] >FuncID=3\r\n"), 1);
            EXPECT_EQ(log.Count("[MTRG_7] >FuncTimes=120\r\n"), 1);
        }
    }
}

TEST(CommandTraceGate, AClosedGateFormatsAndWritesNothing) {
    // As a shut-down logger answers: the gate is asked once per line, and
    // the line writer is never called.
    Halvo_1_STVS_102 c;
    TraceRecorder rec;
    // Closed after the recorder is built, because its constructor opens the gate again.
    g_gateOpen = false;
    TraceCommandFields(c, false);
    TraceCommandFields(c, true);
    EXPECT_TRUE(g_recorded.empty());
    // The command sends 209 fields, the target number and 208 tolerance fields, and the gate is
    // asked for each of them. The reply direction has no fields and adds nothing to the count.
    EXPECT_EQ(g_gateAsked.load(), 209);
}

// Raises the logger's threshold once the first line is written.
std::atomic<int> g_linesBeforeRaise{0};
// Passes the line on to the real logger first and raises the threshold afterwards, so the first
// line still gets through. The counter makes the change happen once.
void RaiseAfterFirstLine(const char* tag, int level, const char* file, int line, const char* function,
                         const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogPrintV(tag, level, file, line, function, format, args);
    va_end(args);
    if (++g_linesBeforeRaise == 1) LogLevelChange(LOG_WARN);
}

TEST(CommandTraceGate, AThresholdRaisedAfterTheFirstLineStopsTheRest) {
    LogCapture log(LOG_INFO);
    Halvo_1_STVS_102 c;
    c.TargetNo->value = 7;
    g_linesBeforeRaise = 0;
    SetTraceOutput({nullptr, &RaiseAfterFirstLine});  // the logger's own gate
    TraceCommandFields(c, false);
    SetTraceOutput({});
    // This counts calls of the printer, not lines in the log. A value of 1 shows that the other
    // 208 fields were stopped at the gate, before the printer was reached, and not filtered out
    // later by the logger.
    EXPECT_EQ(g_linesBeforeRaise.load(), 1);
    EXPECT_EQ(log.Count("[STVS_102] "), 1);
    EXPECT_TRUE(log.Has("[STVS_102] <TargetNo=7"));
}

// ------------------------------------------------------------ trace forms
TEST(CommandTraceForms, AMaskedFieldShowsTheMaskWhateverItHolds) {
    class Pin : public InstrumentCommand {
    public:
        // The length is a constructor argument, so Code is created in the constructor body. Member
        // initialisers run before the body, hence Slot is registered first and its line comes
        // before that of Code.
        explicit Pin(std::uint32_t length) : InstrumentCommand("PINS", 1) {
            Code = SendArray<std::uint8_t>("Code", length, {}, TraceMasked());
        }
        P<std::uint16_t> Slot = Send<std::uint16_t>("Slot");
        A<std::uint8_t> Code;
    };
    Pin eight(8), three(3);
    eight.Code->values = {1, 2, 3, 4, 5, 6, 7, 8};
    three.Code->values = {9, 9, 9};
    TraceRecorder rec;
    TraceCommandFields(eight, false);
    TraceCommandFields(three, false);
    const auto m = rec.Messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[1], "[PINS_1] <Code=********");
    EXPECT_EQ(m[1], m[3]);
    EXPECT_EQ(m[0], "[PINS_1] <Slot=0");  // its plain neighbour keeps its value
    // The flag here has the opposite sense to the one of TraceCommandFields: true asks for the
    // request fields and false for the reply fields.
    EXPECT_EQ(TraceSignature(eight, true), ParseSignature("Slot uint16; Code masked"));
}

TEST(CommandTraceForms, ASecretCommandMasksEveryField) {
    class Password : public InstrumentCommand {
    public:
        // Secret belongs to the command, not to a field. It covers both directions, so the echoed
        // number is masked as well as the text sent.
        Password() : InstrumentCommand("PWDS", 2, Secret) {}
        S Text = SendBytes("Password", 16);
        P<std::uint32_t> Echo = Recv<std::uint32_t>("Echo");
    };
    Password c;
    c.Text->SetText("Hunter2");
    c.Echo->value = 77;
    TraceRecorder rec;
    TraceCommandFields(c, false);
    TraceCommandFields(c, true);
    EXPECT_EQ(rec.Messages(), (std::vector<std::string>{"[PWDS_2] <Password=********", "[PWDS_2] >Echo=********"}));
}

TEST(CommandTraceForms, AnOmittedFieldLeavesItsNeighboursInOrder) {
    class Condition : public InstrumentCommand {
    public:
        Condition() : InstrumentCommand("STVG", 2) {}
        P<std::uint16_t> TargetNo = Send<std::uint16_t>("TargetNo");
        // An omitted field keeps its place in the command but writes no line, neither a name nor a
        // placeholder. The request therefore goes from TargetNo straight to MeasCondMode, and the
        // reply shows Result alone.
        P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", {}, TraceOmitted());
        P<std::uint16_t> MeasCondMode = Send<std::uint16_t>("MeasCondMode");
        P<std::uint16_t> MeasCondUV = Recv<std::uint16_t>("MeasCondUV", {}, TraceOmitted());
        P<std::uint16_t> Result = Recv<std::uint16_t>("Result");
    };
    Condition c;
    c.TargetNo->value = 1;
    c.MeasCondArea->value = 2;
    c.MeasCondMode->value = 3;
    c.Result->value = 5;
    TraceRecorder rec;
    TraceCommandFields(c, false);
    TraceCommandFields(c, true);
    EXPECT_EQ(rec.Messages(), (std::vector<std::string>{"[STVG_2] <TargetNo=1", "[STVG_2] <MeasCondMode=3",
                                                        "[STVG_2] >Result=5"}));
}

TEST(CommandTraceForms, AByteStringMarkedAsNumbersPrintsItsBytes) {
    class Sample : public InstrumentCommand {
    public:
        Sample() : InstrumentCommand("VALG", 10) {}
        S DataName = RecvBytes("DataName", 16, {}, TraceAsNumbers());
    };
    Sample c;
    c.DataName->SetText("AB");
    TraceRecorder rec;
    TraceCommandFields(c, true);
    // Printed as numbers, the string no longer ends at its first zero byte. All 16 declared bytes
    // appear: 65 and 66 for "AB", then fourteen zeros.
    EXPECT_EQ(rec.Messages(), std::vector<std::string>{"[VALG_10] >DataName=65,66,0,0,0,0,0,0,0,0,0,0,0,0,0,0"});
    EXPECT_EQ(TraceSignature(c, false), ParseSignature("DataName uint8 list"));
}

TEST(CommandTraceForms, ALabelRenamesTheLineAndLeavesTheOfflineKey) {
    class Job : public InstrumentCommand {
    public:
        Job() : InstrumentCommand("JOBG", 4) {}
        // The label replaces the name in the trace and nowhere else. Its spelling is part of the
        // expected output and must not be brought into line with the field name.
        S ImageName = RecvBytes("ImageName", 8, {}, TraceLabel("IamgeName"));
    };
    Job c;
    c.ImageName->SetText("img");
    TraceRecorder rec;
    TraceCommandFields(c, true);
    EXPECT_EQ(rec.Messages(), std::vector<std::string>{"[JOBG_4] >IamgeName=img"});
    // The offline key uses the field's own name. It drops the last letter of the command code and
    // joins the rest with the variant: JOBG, 4 and ImageName give "JOB_4_ImageName".
    EXPECT_EQ(c.KeyOf(*c.ImageName), "JOB_4_ImageName");
    EXPECT_STREQ(c.ImageName->Name(), "ImageName");
}

// --------------------------------------------------------- trace tables
#define TRACE_ROW TRACE_TABLE_ROW
// Both tables are filled from lists of TRACE_ROW entries, which the macro above turns into table
// rows. It has to stay defined until the second list has been read.
const velto::test::TraceTableRow kHalvo1Table[] = {
#include "Instrument/TraceTables/Halvo1.inc"
};
const velto::test::TraceTableRow kHalvo2Table[] = {
#include "Instrument/TraceTables/Halvo2.inc"
};
#undef TRACE_ROW

TEST(CommandTraceTables, EveryHalvo1ClassTracesAsItsTableRow) {
    // The fixed row count guards the check itself: a row lost from the list would otherwise just
    // mean one class fewer compared, with the test still passing. Adding a row means raising this
    // number.
    EXPECT_EQ(std::size(kHalvo1Table), 204u);
    velto::test::CheckTraceTable(kHalvo1Table);
}

TEST(CommandTraceTables, EveryHalvo2ClassTracesAsItsTableRow) {
    // As for protocol 1, the number must change together with the list.
    EXPECT_EQ(std::size(kHalvo2Table), 38u);
    velto::test::CheckTraceTable(kHalvo2Table);
}

TEST(CommandTraceTables, Halvo1SpotChecks) {
    // The tolerance table of a stored target: the key before sending, the
    // 208 table fields after the reply.
    Halvo_1_STVG_102 get;
    const auto before = TraceSignature(get, true);
    const auto after = TraceSignature(get, false);
    EXPECT_EQ(before, ParseSignature("TargetNo uint16"));
    ASSERT_EQ(after.size(), 208u);
    // The positions checked fit groups of four fields per quantity: upper enable, upper value,
    // lower enable, lower value. 208 fields make 52 groups; index 75 closes the 19th group, index
    // 76 opens the 20th and 207 closes the last. A missing or swapped field in between would move
    // these names.
    EXPECT_EQ(after[0], (TraceLine{"UpperEnableL", "int8"}));
    EXPECT_EQ(after[75], (TraceLine{"LowerValueMI", "int16"}));
    EXPECT_EQ(after[76], (TraceLine{"UpperEnableGU", "int8"}));
    EXPECT_EQ(after[207], (TraceLine{"LowerValueBISO_2", "int16"}));
    // The set command sends the target number and the whole table in one request: 1 + 208 = 209.
    EXPECT_EQ(TraceSignature(Halvo_1_STVS_102(), true).size(), 209u);
    // The diagnosis identifier of protocol 1 is text.
    EXPECT_EQ(TraceSignature(Halvo_1_MTRG_10(), false).back(), (TraceLine{"Uuid", "text"}));
}

TEST(CommandTraceTables, Halvo2SpotChecks) {
    // The diagnosis identifier of protocol 2 is a byte list.
    EXPECT_EQ(TraceSignature(Halvo_2_MTRG_10(), false).back(), (TraceLine{"Uuid", "uint8 list"}));
    // A target's tolerance table: the target number alone goes out.
    EXPECT_EQ(TraceSignature(Halvo_2_STVG_200(), true), ParseSignature("TargetNo uint16"));
    const auto table = TraceSignature(Halvo_2_STVG_200(), false);
    ASSERT_EQ(table.size(), 216u);
    // Index 108 is the middle of the 216 fields, where the names with the suffix _2 are expected
    // to begin.
    EXPECT_EQ(table[108], (TraceLine{"UpperEnableL_2", "int8"}));
    EXPECT_EQ(table[215], (TraceLine{"LowerValueE99o_2", "int16"}));
    EXPECT_EQ(TraceSignature(Halvo_2_STVS_200(), true).size(), 217u);
}

TEST(CommandTraceTables, NerroImageRowsPrintTheirNameUnderItsLabel) {
    // The name travels in the reply of the get command and in the request of the set command,
    // hence the different flags and the markers ">" and "<" below.
    Nerro_1_JOBG_4 get;
    Nerro_1_JOBS_4 set;
    get.ImageName->SetText("Leaf");
    set.ImageName->SetText("Leaf");
    TraceRecorder rec;
    TraceCommandFields(get, true);
    TraceCommandFields(set, false);
    const auto m = rec.Messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), "[JOBG_4] >IamgeName=Leaf"), 1);
    EXPECT_EQ(std::count(m.begin(), m.end(), "[JOBS_4] <IamgeName=Leaf"), 1);
    // G and S are dropped from the command codes, so get and set arrive at the same key and a name
    // stored under one is found under the other.
    EXPECT_EQ(get.KeyOf(*get.ImageName), "JOB_4_ImageName");
    EXPECT_EQ(set.KeyOf(*set.ImageName), "JOB_4_ImageName");
}

TEST(CommandTraceTables, ToleranceValuesPrintWithTheirSign) {
    Halvo_1_STVG_102 c;
    // Bit patterns at the edges of the signed types: 0x80 must print as -128 and 0xFFFF as -1. The
    // target number is unsigned, so its 65535 keeps that form.
    c.UpperEnableL->value = static_cast<std::int8_t>(0x80);
    c.UpperValueL->value = static_cast<std::int16_t>(0xFFFF);
    c.LowerEnableL->value = static_cast<std::int8_t>(0xFF);
    c.LowerValueL->value = -2000;
    c.TargetNo->value = 65535;
    TraceRecorder rec;
    TraceCommandFields(c, false);
    TraceCommandFields(c, true);
    const auto m = rec.Messages();
    // One request line and 208 reply lines, which puts the first tolerance field at index 1.
    ASSERT_EQ(m.size(), 209u);
    EXPECT_EQ(m[0], "[STVG_102] <TargetNo=65535");
    EXPECT_EQ(m[1], "[STVG_102] >UpperEnableL=-128");
    EXPECT_EQ(m[2], "[STVG_102] >UpperValueL=-1");
    EXPECT_EQ(m[3], "[STVG_102] >LowerEnableL=-1");
    EXPECT_EQ(m[4], "[STVG_102] >LowerValueL=-2000");
}

// ------------------------------------------------------ real exchanges
// A plain device on a scripted instrument at 127.0.139.<id>.
class TracedExchange : public ::testing::Test {
protected:
    // Adds nothing to VeltoDevice but its inherited constructors, so these tests exercise the base
    // class's own send path.
    class Plain : public VeltoDevice {
    public:
        using VeltoDevice::VeltoDevice;
    };
    // The order is fixed: the fake instrument is asked for port 0 and has its real port once it
    // runs, and both the time limits and the link need that port. A failed assertion leaves this
    // function alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Start(int id) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.139." + std::to_string(id), 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        link_ = std::make_shared<CCommunication>();
        ASSERT_EQ(link_->Open(fake_->PortName()), 0);
        device_ = std::make_shared<Plain>(0, ConnectInfo{}, link_);
    }
    static FakeInstrument::Reply ErrorReply() {
        FakeInstrument::Reply bad{Fields()};
        // The status text is what makes the reply an error. The warning test below sets a status
        // number but leaves this text alone, and its exchange completes without an exception.
        bad.status = "ER2 ";
        bad.statusNumber = 1u << 20;
        return bad;
    }
    // The trace lines of the log, in order (the message after "INFO ").
    std::vector<std::string> TraceLines(const std::string& tag) const {
        std::vector<std::string> out;
        for (const std::string& line : log_.Lines("[" + tag + "]")) {
            const std::size_t at = line.find("INFO [");
            if (at == std::string::npos) continue;
            // Skips the five characters of "INFO " and keeps the bracket. From "[SDK] INFO
            // [MTRG_7] <FuncNum=3" this leaves "[MTRG_7] <FuncNum=3"; the loop below removes the
            // line ending.
            std::string m = line.substr(at + 5);
            while (!m.empty() && (m.back() == '\r' || m.back() == '\n')) m.pop_back();
            out.push_back(m);
        }
        return out;
    }
    // Declared first and therefore destroyed last, so the capture is still in place while the
    // device, the link and the fake instrument are torn down.
    LogCapture log_{LOG_INFO};
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    std::shared_ptr<CCommunication> link_;
    std::shared_ptr<VeltoDevice> device_;
};

TEST_F(TracedExchange, RequestLinesBeforeTheExchangeAndReplyLinesAfter) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    fake_->OnCommand("MTRG", 7, Fields().U32(3).U32(120));
    Halvo_1_MTRG_7 c;
    c.FuncNum->value = 3;
    device_->SendCommand(c, -1);
    EXPECT_EQ(TraceLines("MTRG_7"),
              (std::vector<std::string>{"[MTRG_7] <FuncNum=3", "[MTRG_7] >FuncID=3", "[MTRG_7] >FuncTimes=120"}));
}

TEST_F(TracedExchange, AnErrorReplyLeavesTheRequestLinesOnlyAndAWarningIsTracedInFull) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    fake_->OnCommand("MTRG", 7, ErrorReply());
    Halvo_1_MTRG_7 c;
    c.FuncNum->value = 4;
    EXPECT_THROW(device_->SendCommand(c, -1), VeltoErrorException);
    EXPECT_EQ(TraceLines("MTRG_7"), std::vector<std::string>{"[MTRG_7] <FuncNum=4"});

    FakeInstrument::Reply warn(Fields().U32(4).U32(9));
    warn.statusNumber = 0x10;
    fake_->OnCommand("MTRG", 7, warn);
    EXPECT_NO_THROW(device_->SendCommand(c, -1));
    // The log is not cleared between the two exchanges. The first request line belongs to the
    // failed one, the remaining three to the one with the warning.
    EXPECT_EQ(TraceLines("MTRG_7"), (std::vector<std::string>{"[MTRG_7] <FuncNum=4", "[MTRG_7] <FuncNum=4",
                                                              "[MTRG_7] >FuncID=4", "[MTRG_7] >FuncTimes=9"}));
}

TEST_F(TracedExchange, OfflineNothingIsTraced) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    device_->OfflineMode = true;
    Halvo_1_MTRG_7 c;
    int answered = 0;
    // Offline the callback supplies the answer in place of the instrument. With an error code set,
    // SendCommand throws before calling it, which is why the count stays at 1 after two calls.
    device_->SendCommand(c, -1, [&](InstrumentCommand&) { ++answered; });
    device_->OfflineErrorCode.Set(-9986);
    EXPECT_THROW(device_->SendCommand(c, -1, [&](InstrumentCommand&) { ++answered; }), VeltoException);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(log_.Has("[MTRG_7]"));
    EXPECT_TRUE(fake_->Requests().empty());
}

TEST_F(TracedExchange, ConnectTracesTheIdentityRepliesThroughThePrinter) {
    ASSERT_NO_FATAL_FAILURE(Start(4));
    fake_->OnCommand("LANG", 8, Fields().U8(0));
    fake_->OnCommand("INIG", 0, Fields().I32(42).Text("Probe", 32).I32(4096).I32(1024).I32(350));
    fake_->OnCommand("INIG", 9, Fields().U16(65535));
    ConnectInfo info;
    VeltoDevice::Connect(link_, &info);
    // The identity commands have no request fields, so their trace consists of reply lines alone.
    EXPECT_EQ(TraceLines("INIG_0"),
              (std::vector<std::string>{"[INIG_0] >SerialNo=42", "[INIG_0] >ProductName=Probe",
                                        "[INIG_0] >ReceiveBufUpper=4096", "[INIG_0] >PacketBufUpper=1024",
                                        "[INIG_0] >ResponseTime=350"}));
    EXPECT_EQ(TraceLines("INIG_9"), std::vector<std::string>{"[INIG_9] >IDMapVer=65535"});
    EXPECT_FALSE(log_.Has("[LANG_8]"));
}

TEST_F(TracedExchange, AFailingIdentityCommandAtConnectWritesNoLineOfIt) {
    ASSERT_NO_FATAL_FAILURE(Start(5));
    fake_->OnCommand("LANG", 8, Fields().U8(0));
    fake_->OnCommand("INIG", 0, ErrorReply());
    ConnectInfo info;
    EXPECT_THROW(VeltoDevice::Connect(link_, &info), VeltoErrorException);
    // With no request fields there is nothing to write before the exchange, and the error reply
    // prevents the lines after it. INIG 9 leaves no line because the sequence ends at the failed
    // INIG 0.
    EXPECT_FALSE(log_.Has("[INIG_0]"));
    EXPECT_FALSE(log_.Has("[INIG_9]"));
}

}  // namespace
