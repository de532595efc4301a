// The command trace of whole Wexo device operations against the fake
// instrument over loopback TCP (127.0.84.10 and up): every trace line of
// the log in the order written, for a protocol-1 target load and the
// protocol-2 default transfers, sample load, duplicate check and target
// load, and a protocol-3 device whose own commands go out untraced while
// the operations it inherits keep their lines.  Each exchange shows its sent
// lines ("<") and then its received lines (">"), whether the printer or the
// operation writes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Wexo/WexoDevice2.h"
#include "Instrument/Wexo/WexoDevice3.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace wexo_trace_online {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using Lines = std::vector<std::string>;

// Every trace line of a log, in order: "[STVG_2] <TargetNo=7".
Lines AllTraceLines(const LogCapture& log) {
    // The group runs from the tag to the end of the line and leaves out a carriage return. The
    // pattern is static so that repeated calls do not compile it again.
    static const std::regex traceLine(R"(INFO (\[[A-Za-z0-9]{4}_[0-9]+\].*?)\r?$)");
    Lines out;
    std::istringstream text(log.Text());
    std::smatch m;
    // The header has no step part because getline in the condition does the advancing; it ends the
    // loop when the text runs out.
    for (std::string line; std::getline(text, line);)
        if (std::regex_search(line, m, traceLine)) out.push_back(m[1]);
    return out;
}

// A trace line without its value: "[STVG_2] <TargetNo".
std::string Shape(const std::string& line) { return line.substr(0, line.find('=')); }

Lines Shapes(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) out.push_back(Shape(line));
    return out;
}

// The expected shapes of one exchange: the sent names, then the received
// names, under the tag.
void Exchange(Lines& out, const std::string& tag, const Lines& sent, const Lines& received) {
    // Lines are appended, so successive calls build up the expected trace of a whole operation. An
    // empty name list adds nothing, which is how a one-way or refused exchange is written.
    for (const std::string& name : sent) out.push_back("[" + tag + "] <" + name);
    for (const std::string& name : received) out.push_back("[" + tag + "] >" + name);
}

// The four names of each tolerance item of a layout, "UpperEnableX" ..
// "LowerValueX": condition set 0, then set 1 with "_2".
template <class Items>
Lines ToleranceNames(const Items& items) {
    // The set is the outermost loop, then the item, then the part. With n items the name of a
    // given set, item and part is at 4 * n * set + 4 * item + part.
    Lines out;
    for (const char* suffix : {"", "_2"})
        for (const auto& item : items)
            for (const char* part : {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"})
                out.push_back(std::string(part) + item.name + suffix);
    return out;
}

// Fifteen names in the order the reply prints them. The protocol-1 and protocol-2 target loads
// share this list.
const Lines kTargetHeader = {"Year", "Month", "Date", "Hour", "Minute", "Second", "DataName", "GroupNo",
                             "MeasCondType", "MeasCondMode", "MeasCondGeometry", "Uuid", "DataInfo",
                             "DiagnosisInfo", "InputAttr"};
const Lines kRefs = {"Ref1", "Ref2", "Ref3"};
const Lines kParametric = {"ParametricCMC", "ParametricDE94", "ParametricDE00"};

// A protocol-2 table reply: every item {0, 1, 0, 0}.
Fields Table2Reply() {
    Fields f;
    // One group of four per item and condition set, 2 * 20 = 40 groups. Enables are 32 bits wide
    // and values 16, and the single 1 is the upper value, which the tests look for as
    // UpperValueL=1.
    for (std::size_t i = 0; i < 2 * kWexo2ToleranceItemCount; ++i) f.I32(0).U16(1).I32(0).U16(0);
    return f;
}

Fields Spectra(double value) {
    Fields f;
    // Three reference lists of 31 values each.
    for (int i = 0; i < 93; ++i) f.F64(value);
    return f;
}

Fields Ones(int n) {
    Fields f;
    for (int i = 0; i < n; ++i) f.F64(1.0);
    return f;
}

class WexoOperationTrace : public velto::test::ScriptedWexoTest<> {
protected:
    // Connects a protocol-1 (version 1), protocol-2 (version 2) or protocol-3
    // (version 3) device at 127.0.84.<host> with the target answers of the
    // first two protocols.
    void Start(int host, int version) {
        // The fake must be running before it is scripted, and every answer has to be in place
        // before ConnectWexo below.
        ASSERT_NO_FATAL_FAILURE(StartTcp(84, host));
        ScriptWexoConnect();
        FakeInstrument& f = *fake_;
        // The version answered here decides which device class the connect builds; the casts after
        // it confirm the choice.
        f.OnCommand("INIG", 9, Fields().U16(static_cast<std::uint16_t>(version)));
        f.OnCommand("STVG", 2, velto::test::WexoTargetHeaderReply(24));
        f.OnCommand("STVG", 8, Fields().U8(30));
        f.OnCommand("STVG", 100, Spectra(50.0));
        f.OnCommand("STVG", 101, Ones(8));
        Fields table1;
        // Thirteen items in two condition sets make 26 groups, in the same widths as the
        // protocol-2 table.
        for (int i = 0; i < 26; ++i) table1.I32(0).U16(1).I32(0).U16(0);
        f.OnCommand("STVG", 102, table1);
        f.OnCommand("STVG", 200, Table2Reply());
        ConnectWexo();
        wexo2_ = std::dynamic_pointer_cast<WexoDevice2>(wexo_);
        // Checked both ways: a version 1 device must not be a WexoDevice2, while versions 2 and 3
        // must both be one.
        ASSERT_EQ(wexo2_ != nullptr, version >= 2);
        wexo3_ = std::dynamic_pointer_cast<WexoDevice3>(wexo_);
        ASSERT_EQ(wexo3_ != nullptr, version == 3);
    }
    // The trace lines written since the last call.
    Lines Traced() {
        // The full log is parsed on each call and the first seen_ lines are skipped. The log only
        // grows during a test, so seen_ never exceeds the new count.
        Lines all = AllTraceLines(log_);
        Lines out(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return out;
    }
    static FakeInstrument::Reply ErrorReply() {
        FakeInstrument::Reply bad{Fields()};
        bad.status = "ER2 ";
        bad.statusNumber = 1u << 20;
        return bad;
    }

    // Exists before Start runs, so the connect's own trace lines land in it too. Tests therefore
    // call Traced() once and drop the result before the operation they examine.
    LogCapture log_{LOG_INFO};
    // Views of the same device as wexo_, null when the connected version is lower than the class
    // needs.
    std::shared_ptr<WexoDevice2> wexo2_;
    std::shared_ptr<WexoDevice3> wexo3_;
    // Counts trace lines already returned, not characters of the log.
    std::size_t seen_ = 0;
};

// ------------------------------------------------------------ protocol 1

TEST_F(WexoOperationTrace, Protocol1TargetLoadTracesEveryExchangeInOrder) {
    Start(10, 1);
    Traced();
    wexo_->LoadTargetInfo(7);
    const Lines lines = Traced();

    Lines expected;
    Exchange(expected, "STVG_2", {"TargetNo"}, kTargetHeader);
    Exchange(expected, "STVG_8", {"TargetNo"}, {"WarningLevel"});
    for (int light = 0; light < 6; ++light) Exchange(expected, "STVG_100", {"TargetNo", "LightType"}, kRefs);
    for (int type = 0; type < 6; ++type) Exchange(expected, "STVG_101", {"TargetNo", "DataType"}, kParametric);
    for (int type = 0; type < 6; ++type)
        Exchange(expected, "STVG_102", {"TargetNo", "DataType"}, ToleranceNames(kWexoToleranceItems));
    // Fatal, because the value checks below index into lines by position and need the shapes to
    // agree first.
    ASSERT_EQ(Shapes(lines), expected);
    // 18 + 30 + 30 + 636 = 714 lines. The sum is written out to check the expected list itself,
    // which is built by loops.
    EXPECT_EQ(expected.size(), 1u + 15 + 2 + 6 * 5 + 6 * 5 + 6 * (2 + 104));

    // The values: the target everywhere, the light type and data type of
    // each exchange, a received field.
    EXPECT_EQ(lines[0], "[STVG_2] <TargetNo=7");
    EXPECT_EQ(lines[1], "[STVG_2] >Year=24");
    // One sent line and six date and time lines come before the name.
    EXPECT_EQ(lines[7], "[STVG_2] >DataName=Gold");
    EXPECT_EQ(lines[17], "[STVG_8] >WarningLevel=30");
    for (const std::string& line : lines) {
        // Picks the sent target number of each exchange whatever its code, so a single wrong
        // target in the load is caught.
        if (Shape(line).ends_with("<TargetNo")) {
            EXPECT_EQ(line.substr(line.find('=')), "=7") << line;
        }
    }
    // Starts behind the 16 lines of STVG_2 and the 2 of STVG_8. The three loops share it and move
    // it on by whole exchanges: 18 to 48, to 78, to 714.
    std::size_t at = 18;
    for (int light = 0; light < 6; ++light, at += 5)
        EXPECT_EQ(lines[at + 1], "[STVG_100] <LightType=" + std::to_string(light));
    for (int type = 0; type < 6; ++type, at += 5) {
        EXPECT_EQ(lines[at + 1], "[STVG_101] <DataType=" + std::to_string(type));
        EXPECT_EQ(lines[at + 2], "[STVG_101] >ParametricCMC=1.000000,1.000000");
    }
    for (int type = 0; type < 6; ++type, at += 106) {
        EXPECT_EQ(lines[at + 1], "[STVG_102] <DataType=" + std::to_string(type));
        // Two selectors and UpperEnableL come before this line.
        EXPECT_EQ(lines[at + 3], "[STVG_102] >UpperValueL=1");
    }
}

TEST_F(WexoOperationTrace, Protocol1TargetLoadRefusedAtTheSpectraStopsAfterTheirSentLines) {
    Start(11, 1);
    // Replaces the good spectra answer that Start gave, so the load gets as far as its third
    // command.
    fake_->OnCommand("STVG", 100, ErrorReply());
    Traced();
    EXPECT_THROW(wexo_->LoadTargetInfo(7), VeltoException);
    Lines expected;
    Exchange(expected, "STVG_2", {"TargetNo"}, kTargetHeader);
    Exchange(expected, "STVG_8", {"TargetNo"}, {"WarningLevel"});
    // The trace ends at the first light type: no received names and no second exchange.
    Exchange(expected, "STVG_100", {"TargetNo", "LightType"}, {});
    EXPECT_EQ(Shapes(Traced()), expected);
}

// ------------------------------------------------------------ protocol 2

TEST_F(WexoOperationTrace, Protocol2DefaultLoadAndSaveTraceEveryTable) {
    Start(12, 2);
    FakeInstrument& f = *fake_;
    f.OnCommand("LMTG", 101, Ones(8));
    f.OnCommand("LMTG", 102, Table2Reply());
    // The saves are answered without data, so they leave sent lines alone.
    f.OnCommand("LMTS", 101, Fields());
    f.OnCommand("LMTS", 102, Fields());
    const Lines tolerance = ToleranceNames(kWexo2ToleranceItems);
    ASSERT_EQ(tolerance.size(), 160u);

    Traced();
    wexo2_->LoadDefaultInfo();
    Lines lines = Traced();
    Lines expected;
    for (int type = 0; type < 6; ++type) Exchange(expected, "LMTG_101", {"DataType"}, kParametric);
    // Eighteen tables are three light types times six data types. Table number t is sent as
    // LightTypeFull = t / 6 and DataType = t % 6.
    for (int type = 0; type < 18; ++type) Exchange(expected, "LMTG_102", {"LightTypeFull", "DataType"}, tolerance);
    ASSERT_EQ(Shapes(lines), expected);
    // An LMTG_101 exchange has one sent and three received lines, so index 4 opens the second one.
    EXPECT_EQ(lines[4], "[LMTG_101] <DataType=1");
    EXPECT_EQ(lines[5], "[LMTG_101] >ParametricCMC=1.000000,1.000000");
    // Data type 7: light type 1, angle 1.
    const std::size_t seventh = 24 + 7 * 162;
    EXPECT_EQ(lines[seventh], "[LMTG_102] <LightTypeFull=1");
    EXPECT_EQ(lines[seventh + 1], "[LMTG_102] <DataType=1");
    EXPECT_EQ(lines[seventh + 3], "[LMTG_102] >UpperValueL=1");

    // Saves what the load above put into the device, which is why the same parametric values
    // return, now on the sent side.
    wexo2_->SaveDefaultInfo();
    lines = Traced();
    expected.clear();
    for (int type = 0; type < 6; ++type)
        Exchange(expected, "LMTS_101", {"DataType", "ParametricCMC", "ParametricDE94", "ParametricDE00"}, {});
    Lines table = {"LightTypeFull", "DataType"};
    table.insert(table.end(), tolerance.begin(), tolerance.end());
    ASSERT_EQ(table.size(), 162u);
    for (int type = 0; type < 18; ++type) Exchange(expected, "LMTS_102", table, {});
    ASSERT_EQ(Shapes(lines), expected);
    EXPECT_EQ(lines[5], "[LMTS_101] <ParametricCMC=1.000000,1.000000");
    // Table 17 is the last: 17 / 6 = 2 for the light type and 17 % 6 = 5 for the data type on the
    // next line.
    EXPECT_EQ(lines[24 + 17 * 162], "[LMTS_102] <LightTypeFull=2");
    EXPECT_EQ(lines[24 + 17 * 162 + 1], "[LMTS_102] <DataType=5");
}

TEST_F(WexoOperationTrace, Protocol2SampleLoadTracesTheNumbersAndANumericName) {
    Start(13, 2);
    // The reply follows the field order of the names expected below: six date bytes, a 16-byte
    // name, three 32-bit conditions, a 16-byte Uuid and three single bytes, the last being the
    // linked target 9.
    fake_->OnCommand("VALG", 10,
                     Fields().U8(25).U8(1).U8(2).U8(3).U8(4).U8(5).Text("AB", 16).I32(0).I32(0).I32(63)
                         .Zeros(16).U8(0).U8(0).U8(9));
    fake_->OnCommand("VALG", 100, Spectra(3.0));
    Traced();
    wexo2_->LoadSampleInfoForWexo(12, 1);
    const Lines lines = Traced();
    Lines expected;
    Exchange(expected, "VALG_10", {"SampleNo"},
             {"Year", "Month", "Date", "Hour", "Minute", "Second", "DataName", "MeasCondType", "MeasCondMode",
              "MeasCondGeometry", "Uuid", "DataInfo", "DiagnosisInfo", "LinkTargetNo"});
    // The spectra come in two exchanges, with LightTypeEach 0 and then 1.
    for (int half = 0; half < 2; ++half) Exchange(expected, "VALG_100", {"SampleNo", "LightTypeEach"}, kRefs);
    ASSERT_EQ(Shapes(lines), expected);
    EXPECT_EQ(lines[0], "[VALG_10] <SampleNo=12");
    EXPECT_EQ(lines[7], "[VALG_10] >DataName=65,66,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(lines[14], "[VALG_10] >LinkTargetNo=9");
    // The header takes 1 + 14 lines, so the spectra start at index 15. Each of their exchanges has
    // five lines, which puts the second selector pair at 20 and 21.
    EXPECT_EQ(lines[15], "[VALG_100] <SampleNo=12");
    EXPECT_EQ(lines[16], "[VALG_100] <LightTypeEach=0");
    EXPECT_EQ(lines[21], "[VALG_100] <LightTypeEach=1");
}

TEST_F(WexoOperationTrace, Protocol2DuplicateCheckTracesBothWaysAndARefusalTheSentLinesOnly) {
    Start(14, 2);
    // Begins with 0 and ends with 255, which shows that a zero byte does not cut the printed list
    // and that the bytes are unsigned.
    const std::uint8_t uuid[16] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};
    const std::string sent[] = {"[STVS_104] <TargetNo=200", "[STVS_104] <Uuid=0,2,3,4,5,6,7,8,9,10,11,12,13,14,15,255"};
    fake_->OnCommand("STVS", 104, Fields().U8(0));
    Traced();
    wexo2_->CheckTargetDuplication(200, uuid);
    EXPECT_EQ(Traced(), (Lines{sent[0], sent[1], "[STVS_104] >DuplicationNo=0"}));

    fake_->OnCommand("STVS", 104, Fields().U8(3));
    // A reply other than 0 is turned into an error after it has been received, so unlike a refusal
    // it keeps its received line.
    EXPECT_EQ(CodeOf([&] { wexo2_->CheckTargetDuplication(200, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    EXPECT_EQ(Traced(), (Lines{sent[0], sent[1], "[STVS_104] >DuplicationNo=3"}));

    fake_->OnCommand("STVS", 104, ErrorReply());
    EXPECT_THROW(wexo2_->CheckTargetDuplication(200, uuid), VeltoException);
    EXPECT_EQ(Traced(), (Lines{sent[0], sent[1]}));
}

TEST_F(WexoOperationTrace, Protocol2TargetLoadTracesEveryExchangeInOrder) {
    Start(15, 2);
    Traced();
    wexo2_->LoadTargetInfo(7);
    const Lines lines = Traced();
    Lines expected;
    Exchange(expected, "STVG_2", {"TargetNo"}, kTargetHeader);
    Exchange(expected, "STVG_8", {"TargetNo"}, {"WarningLevel"});
    // The selector is named LightTypeEach here, where the protocol-1 class has LightType.
    for (int light = 0; light < 6; ++light) Exchange(expected, "STVG_100", {"TargetNo", "LightTypeEach"}, kRefs);
    for (int type = 0; type < 6; ++type) Exchange(expected, "STVG_101", {"TargetNo", "DataType"}, kParametric);
    for (int type = 0; type < 18; ++type)
        Exchange(expected, "STVG_200", {"TargetNo", "LightTypeFull", "DataType"},
                 ToleranceNames(kWexo2ToleranceItems));
    ASSERT_EQ(Shapes(lines), expected);
    // 18 header and warning lines, then 30 each for spectra and parametrics: the tables begin at
    // 78. A table exchange takes 163 lines, three selectors and 160 items.
    const std::size_t tables = 18 + 6 * 5 + 6 * 5;
    EXPECT_EQ(lines[tables], "[STVG_200] <TargetNo=7");
    EXPECT_EQ(lines[tables + 163 * 17 + 1], "[STVG_200] <LightTypeFull=2");
    EXPECT_EQ(lines[tables + 163 * 17 + 2], "[STVG_200] <DataType=5");
}

// ------------------------------------------------------------ protocol 3
// The protocol-3 commands of WexoDevice3 write no trace line, sent or
// refused; what it inherits traces as on the earlier protocols, also when a
// protocol-3 operation calls it.

TEST_F(WexoOperationTrace, Protocol3DisplayTypeTracesAndWirelessDoesNot) {
    Start(16, 3);
    FakeInstrument& f = *fake_;
    // 0x100 | 0x2 is 258. The trace shows this number as received, while the caller gets the
    // converted 2048 | 2.
    f.OnCommand("OCNG", 2, Fields().I32(0x100 | 0x2));
    f.OnCommand("LANS", 0, Fields());
    Traced();
    MarkSent();

    std::int32_t type = -1;
    wexo3_->GetDisplayType(&type);
    EXPECT_EQ(type, 2048 | 2);
    EXPECT_EQ(Traced(), Lines{"[OCNG_2] >DispCondType=258"});

    wexo3_->SetWireless(6);
    // Proves that the command was really exchanged; without it an empty trace could just mean that
    // nothing was sent.
    EXPECT_EQ(SentCodes(), (Lines{"OCNG_2", "LANS_0"})) << "the wireless mode went out";
    EXPECT_EQ(Traced(), Lines{}) << log_.Text();

    // Refused: the display type keeps no line (it sends no field), the
    // wireless mode still none.
    f.OnCommand("OCNG", 2, ErrorReply());
    f.OnCommand("LANS", 0, ErrorReply());
    EXPECT_THROW(wexo3_->GetDisplayType(&type), VeltoException);
    EXPECT_THROW(wexo3_->SetWireless(6), VeltoException);
    EXPECT_EQ(Traced(), Lines{});
}

TEST_F(WexoOperationTrace, Protocol3OwnCommandsTraceNothing) {
    Start(17, 3);
    FakeInstrument& f = *fake_;
    f.OnCommand("LANS", 1, Fields());
    f.OnCommand("LANG", 0, Fields().U8(0));
    f.OnCommand("LANG", 1, Fields().I32(1024));
    f.OnCommand("DEVS", 23, Fields());
    // Also read during Disconnect, which is why DEVG_23 shows up twice in the codes below.
    f.OnCommand("DEVG", 23, Fields().U16(1));
    f.OnCommand("DEVS", 25, Fields());
    f.OnCommand("BLTS", 0, Fields());
    f.OnCommand("BLTG", 0, Fields().Text("1234", 8));
    Traced();
    MarkSent();

    std::int32_t value = 0;
    wexo3_->SetWLANPort(1024);
    wexo3_->GetWLANPort(&value);
    EXPECT_EQ(value, 1024);
    wexo3_->GetWireless(&value);
    wexo3_->SetWakeOnCommunication(1);
    int wake = 0;
    wexo3_->GetWakeOnCommunication(&wake);
    EXPECT_EQ(wake, 1);
    VeltoBluetoothInfo own{};
    std::strcpy(own.pin, "1234");
    wexo3_->SetBluetoothForInstrument(&own);
    wexo3_->GetBluetoothForInstrument(&own);
    // Accounts for the last three codes of the list: COMS_1, DEVG_23 and DEVS_25.
    wexo3_->Disconnect();
    EXPECT_EQ(SentCodes(), (Lines{"LANS_1", "LANG_1", "LANG_0", "DEVS_23", "DEVG_23", "BLTS_0", "BLTG_0",
                                  "COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(Traced(), Lines{}) << log_.Text();
}

// The operation-mode change sends its own command untraced, then reads and
// turns the screen direction through the inherited, traced settings.
TEST_F(WexoOperationTrace, Protocol3OperationModeTracesOnlyTheInheritedScreenDirection) {
    Start(18, 3);
    FakeInstrument& f = *fake_;
    f.OnCommand("COMS", 5, Fields());
    // The screen direction reads as 1, so the change has something to turn; it then writes 0.
    f.OnCommand("DEVG", 9, Fields().I32(1));
    f.OnCommand("DEVS", 9, Fields());
    Traced();
    MarkSent();
    wexo3_->SetOperationMode(5);
    EXPECT_EQ(SentCodes(), (Lines{"COMS_5", "DEVG_9", "DEVS_9"}));
    const Lines lines = Traced();
    // The read has no sent field and the write no received one, so each exchange leaves a single
    // line. COMS_5 is among the sent codes but not here.
    ASSERT_EQ(Shapes(lines), (Lines{"[DEVG_9] >ScreenDirection", "[DEVS_9] <ScreenDirection"})) << log_.Text();
    EXPECT_EQ(lines[1], "[DEVS_9] <ScreenDirection=0");
}

// Whole inherited operations: the protocol-1 sample deletion and the
// protocol-2 duplicate check trace as on their own devices.
TEST_F(WexoOperationTrace, Protocol3InheritedOperationsKeepTheirTraces) {
    Start(19, 3);
    fake_->OnCommand("DADE", 0, Fields());
    fake_->OnCommand("STVS", 104, Fields().U8(0));
    Traced();
    wexo3_->DeleteAllSampleData();
    EXPECT_EQ(Traced(), (Lines{"[DADE_0]", "[DADE_0]"}));
    // The thirteen bytes not listed are zero, and the trace prints them all the same.
    const std::uint8_t uuid[16] = {1, 2, 3};
    wexo3_->CheckTargetDuplication(200, uuid);
    EXPECT_EQ(Traced(), (Lines{"[STVS_104] <TargetNo=200", "[STVS_104] <Uuid=1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0",
                               "[STVS_104] >DuplicationNo=0"}));
}

// ------------------------------------------------------------------ offline
// The same protocol-2 operations served from the offline map write no
// trace line.
TEST(WexoOperationTraceOffline, Protocol2OperationsTraceNothing) {
    LogCapture log(LOG_INFO);
    // No link is passed, so the operations have to be served from the map built below before
    // Connect.
    WexoDevice2 device(0, ConnectInfo{}, nullptr);
    device.OfflineMode = true;
    device.BuildOfflineMap();
    device.Connect();
    device.LoadDefaultInfo();
    device.SaveDefaultInfo();
    const std::uint8_t uuid[16] = {1, 2, 3};
    device.CheckTargetDuplication(5, uuid);
    // CodeOf returns the code of the exception thrown, so the missing data is checked without
    // ending the test.
    EXPECT_EQ(CodeOf([&] { device.LoadSampleInfoForWexo(12, 1); }), VELTO_ERROR_NO_DATA);  // never stored
    EXPECT_EQ(CodeOf([&] { device.LoadTargetInfo(7); }), VELTO_ERROR_NO_DATA);  // never stored
    EXPECT_EQ(AllTraceLines(log), Lines{}) << log.Text();
    // The same log shows a trace line once one is written.
    TraceCommandFields(Wexo_2_STVS_104(), false);
    // STVS_104 sends a target number and a Uuid, hence two lines. Finding them shows that the
    // empty result above is not due to a pattern that never matches.
    EXPECT_EQ(AllTraceLines(log).size(), 2u);
}

}  // namespace wexo_trace_online
