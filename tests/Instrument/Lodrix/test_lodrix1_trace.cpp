// The command trace of the Lodrix protocol-1 commands: the trace table of
// every traced Lodrix_1_ class (its tolerance tables generated from the item
// list), the printed values at their field widths and the header fields in
// their places, and the trace and time-outs of the LodrixDevice senders
// against a scripted Lodrix over loopback TCP (127.0.83.x) and offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "support/ExchangeTimeouts.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::AnyLineHas;
using velto::test::IndexOfLine;
using velto::test::PrintedTrace;
using velto::test::ScalarAt;
using velto::test::TraceMessages;
using velto::test::TracedWith;
using velto::test::TraceValueCase;

// ------------------------------------------------------------ trace table
const std::string kLodrixToleranceTable = velto::test::ToleranceTableSignature(velto::test::LodrixToleranceItems());

#define TRACE_LODRIX_TOLERANCE_TABLE kLodrixToleranceTable
#define TRACE_ROW TRACE_TABLE_ROW
const velto::test::TraceTableRow kLodrix1Table[] = {
#include "Instrument/TraceTables/Lodrix1.inc"
};
#undef TRACE_ROW
#undef TRACE_LODRIX_TOLERANCE_TABLE

TEST(Lodrix1TraceTable, EveryTracedClassTracesAsItsTableRow) {
    ASSERT_NO_FATAL_FAILURE(velto::test::CheckTraceTable(kLodrix1Table, 46));
    const auto items = velto::test::LodrixToleranceItems();
    ASSERT_EQ(items.size(), 63u);
    EXPECT_EQ(items[18], "MI");
    EXPECT_EQ(items[19], "WIE");
    EXPECT_EQ(items[49], "EH_2");
    EXPECT_EQ(items[50], "WIE_2");
}

// ------------------------------------------------------- printer level
TEST(Lodrix1TracePrinter, ToleranceTablesWriteTheSixtyThreeItemsWithoutGu) {
    Lodrix_1_LMTG_102 get;
    get.DataType->value = 1;
    EXPECT_EQ(PrintedTrace(get, false), std::vector<std::string>{"[LMTG_102] <DataType=1"});
    const auto reply = PrintedTrace(get, true);
    ASSERT_EQ(reply.size(), 252u);
    EXPECT_EQ(reply.front(), "[LMTG_102] >UpperEnableL=0");
    EXPECT_EQ(reply.back(), "[LMTG_102] >LowerValueGreyScale_2=0");
    EXPECT_FALSE(AnyLineHas(reply, "GU"));
    EXPECT_FALSE(AnyLineHas(reply, "MI_2"));
    EXPECT_EQ(reply[IndexOfLine(reply, "[LMTG_102] >LowerValueMI=") + 1], "[LMTG_102] >UpperEnableWIE=0");
    EXPECT_TRUE(std::all_of(reply.begin(), reply.end(), [](const std::string& l) { return l.rfind("[LMTG_102] >", 0) == 0; }));
    EXPECT_EQ(PrintedTrace(Lodrix_1_LMTS_102(), false).size(), 253u);
    EXPECT_TRUE(PrintedTrace(Lodrix_1_LMTS_102(), true).empty());

    Lodrix_1_STVS_102 set;
    set.TargetNo->value = 1000;
    set.DataType->value = 1;
    const auto sent = PrintedTrace(set, false);
    ASSERT_EQ(sent.size(), 254u);
    EXPECT_EQ(sent[0], "[STVS_102] <TargetNo=1000");
    EXPECT_EQ(sent[1], "[STVS_102] <DataType=1");
    EXPECT_EQ(sent[2], "[STVS_102] <UpperEnableL=0");
    EXPECT_EQ(sent.back(), "[STVS_102] <LowerValueGreyScale_2=0");
    const std::size_t eh2 = IndexOfLine(sent, "[STVS_102] <LowerValueEH_2=");
    ASSERT_LT(eh2 + 1, sent.size());
    EXPECT_EQ(sent[eh2 + 1], "[STVS_102] <UpperEnableWIE_2=0");
    EXPECT_TRUE(PrintedTrace(set, true).empty()) << "a writing command prints nothing after the reply";

    Lodrix_1_STVG_102 target;
    target.TargetNo->value = 12;
    EXPECT_EQ(PrintedTrace(target, false), (std::vector<std::string>{"[STVG_102] <TargetNo=12", "[STVG_102] <DataType=0"}));
    EXPECT_EQ(PrintedTrace(target, true).size(), 252u);
}

TEST(Lodrix1TracePrinter, HeadersPrintAreaAfterModeAndUvAfterGeometry) {
    Lodrix_1_STVG_2 target;
    target.MeasCondArea->value = 1;
    target.MeasCondUV->value = 2;
    target.MeasCondGeometry->value = 200;
    const auto lines = PrintedTrace(target, true);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front(), "[STVG_2] >Year=0");
    EXPECT_EQ(lines.back(), "[STVG_2] >InputAttr=0");
    const std::size_t mode = IndexOfLine(lines, "[STVG_2] >MeasCondMode=");
    ASSERT_LT(mode + 3, lines.size());
    EXPECT_EQ(lines[mode + 1], "[STVG_2] >MeasCondArea=1");
    EXPECT_EQ(lines[mode + 2], "[STVG_2] >MeasCondGeometry=200") << "an 8-bit field prints without sign";
    EXPECT_EQ(lines[mode + 3], "[STVG_2] >MeasCondUV=2");
    EXPECT_EQ(lines[mode + 4].rfind("[STVG_2] >Uuid=", 0), 0u);
    EXPECT_EQ(PrintedTrace(Lodrix_1_STVS_2(), false).size(), 18u);

    Lodrix_1_VALG_10 sample;
    const auto sampleLines = PrintedTrace(sample, true);
    ASSERT_EQ(sampleLines.size(), 16u);
    EXPECT_EQ(sampleLines.back(), "[VALG_10] >LinkTargetNo=0");
    const std::size_t sampleMode = IndexOfLine(sampleLines, "[VALG_10] >MeasCondMode=");
    ASSERT_LT(sampleMode + 3, sampleLines.size());
    EXPECT_EQ(sampleLines[sampleMode + 1], "[VALG_10] >MeasCondArea=0");
    EXPECT_EQ(sampleLines[sampleMode + 3], "[VALG_10] >MeasCondUV=0");
}

TEST(Lodrix1TracePrinter, ValuesPrintAtTheirFieldsWidthAndSign) {
    // Table fields of STVG_102 and STVS_102 follow TargetNo and DataType.
    const TraceValueCase cases[] = {
        {"enable 0xFF", TracedWith<Lodrix_1_STVG_102>([](auto& c) { ScalarAt<std::int8_t>(c, 2) = -1; }, true), 0,
         "[STVG_102] >UpperEnableL=-1"},
        {"enable 0x80", TracedWith<Lodrix_1_STVS_102>([](auto& c) { ScalarAt<std::int8_t>(c, 4) = -128; }, false), 4,
         "[STVS_102] <LowerEnableL=-128"},
        {"limit 0x8000", TracedWith<Lodrix_1_STVG_102>([](auto& c) { ScalarAt<std::int16_t>(c, 3) = -32768; }, true), 1,
         "[STVG_102] >UpperValueL=-32768"},
        {"limit -2000", TracedWith<Lodrix_1_LMTS_102>([](auto& c) { ScalarAt<std::int16_t>(c, 4) = -2000; }, false), 4,
         "[LMTS_102] <LowerValueL=-2000"},
        {"key 65535", TracedWith<Lodrix_1_STVG_102>([](auto& c) { c.TargetNo->value = 65535; }, false), 0,
         "[STVG_102] <TargetNo=65535"},
        {"JOBG_3 Custom1 0xFFFF",
         TracedWith<Lodrix_1_JOBG_3>([](auto& c) { c.Custom1->value = static_cast<std::int16_t>(0xFFFF); }, true), 5,
         "[JOBG_3] >Custom1=-1"},
        {"JOBG_3 JobNum 0xFFFF", TracedWith<Lodrix_1_JOBG_3>([](auto& c) { c.JobNum->value = 0xFFFF; }, false), 0,
         "[JOBG_3] <JobNum=65535"},
        {"job-step UV 255", TracedWith<Lodrix_1_JOBG_2>([](auto& c) { c.MeasCondUV->value = 255; }, true), 3,
         "[JOBG_2] >MeasCondUV=255"},
        {"CDPS_0 Custom1 -5 comes first", TracedWith<Lodrix_1_CDPS_0>([](auto& c) { c.Custom1->value = -5; }, false), 0,
         "[CDPS_0] <Custom1=-5"},
        {"CDPS_0 ends with Custom14", TracedWith<Lodrix_1_CDPS_0>([](auto& c) { c.Custom14->value = 14; }, false), 13,
         "[CDPS_0] <Custom14=14"},
        {"counter above 2^31", TracedWith<Lodrix_1_MTRS_8>([](auto& c) { c.KeyTimesForST->value = 4294967295u; }, false),
         14, "[MTRS_8] <KeyTimesForST=4294967295"},
        {"parametric factors",
         TracedWith<Lodrix_1_LMTG_101>([](auto& c) { c.ParametricCMC->values = {1.0f, 0.5f}; }, true), 0,
         "[LMTG_101] >ParametricCMC=1.000000,0.500000"},
        {"calibration year as held", TracedWith<Lodrix_1_STSG_6>([](auto& c) { c.Year->value = 24; }, true), 0,
         "[STSG_6] >Year=24"},
        {"calibration second", TracedWith<Lodrix_1_STSG_6>([](auto& c) { c.Second->value = 30; }, true), 5,
         "[STSG_6] >Second=30"},
        {"a name up to its zero byte",
         TracedWith<Lodrix_1_JOBS_2>([](auto& c) { c.DataName->bytes = {'S', 'a', 'm', 0, 'X'}; }, false), 9,
         "[JOBS_2] <DataName=Sam"},
        {"colour input", TracedWith<Lodrix_1_STVS_4>([](auto& c) { c.InputData1->values = {50.0f, 0.5f, -1.25f}; }, false),
         6, "[STVS_4] <InputData1=50.000000,0.500000,-1.250000"},
        {"saved samples", TracedWith<Lodrix_1_VALG_1>([](auto& c) { c.SavedCountLimit->value = 1000; }, true), 1,
         "[VALG_1] >SavedCountLimit=1000"},
        {"sample job identifier", TracedWith<Lodrix_1_VALG_12>([](auto&) {}, true), 2,
         "[VALG_12] >JobID=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    };
    for (const TraceValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = c.print();
        ASSERT_LT(c.index, lines.size());
        EXPECT_EQ(lines[c.index], c.line);
    }
    EXPECT_TRUE(PrintedTrace(Lodrix_1_VALG_1(), false).empty());
    EXPECT_TRUE(PrintedTrace(Lodrix_1_MTRG_8(), false).empty());
}

// -------------------------------------------------------------- senders
class Lodrix1SenderTrace : public velto::test::ScriptedLodrixTest<LodrixDevice> {
protected:
    // A Lodrix of protocol version 1 on 127.0.83.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(83, id));
        ScriptLodrixConnect(1);
        FakeInstrument& f = *fake_;
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("MCNG", 4, Fields().U16(1));
        f.OnCommand("CLSG", 6, Fields().U16(1));
        Fields spectra;
        for (int i = 0; i < 78; ++i) spectra.F32(0.5f);
        f.OnCommand("MSCG", 100, spectra);
        Fields keys;
        for (std::uint32_t i = 0; i < 15; ++i) keys.U32(100 + i);
        f.OnCommand("MTRG", 8, keys);
        f.OnCommand("MTRS", 8, Fields());
        f.OnCommand("MTRS", 7, Fields());
        f.OnCommand("MTRG", 3, Fields().U32(4294967295u));
        f.OnCommand("STVG", 8, Fields().U16(40));
        f.OnCommand("STVG", 4, Fields().U16(1).U16(2).U16(0).U16(3).F32(50.0f).F32(0.5f).F32(-1.25f).F32(1).F32(2).F32(3));
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }

    // What SetMetrics(id, value) traces: the lines of the read (MTRG) and of
    // the write (MTRS) of counter group `group`, and the whole log.
    struct CounterTrace {
        std::vector<std::string> read, written;
        std::string log;
    };
    CounterTrace SetMetricsTraced(int id, int value, const std::string& group) {
        LogCapture log(LOG_INFO);
        lodrix_->SetMetrics(id, value);
        return {TraceMessages(log, "MTRG_" + group), TraceMessages(log, "MTRS_" + group), log.Text()};
    }
};

TEST_F(Lodrix1SenderTrace, EachSenderTracesItsFieldsAroundTheExchange) {
    Start(10);
    struct Case {
        const char* tag;
        const char* exchange;
        std::function<void(LodrixDevice&)> send;
        std::vector<std::string> before, after;
    };
    const std::vector<std::string> keyLines = [] {
        std::vector<std::string> lines;
        const char* names[] = {"Power", "Meas", "Menu", "Esc", "Save", "Info", "Color", "BackLight",
                               "Up", "Down", "Left", "Right", "Enter", "MeasSurface", "ST"};
        std::uint32_t n = 100;
        for (const char* name : names) lines.push_back(std::string("KeyTimesFor") + name + "=" + std::to_string(n++));
        return lines;
    }();
    auto tagged = [](const char* tag, const char* mark, const std::vector<std::string>& fields) {
        std::vector<std::string> out;
        for (const auto& f : fields) out.push_back(std::string("[") + tag + "] " + mark + f);
        return out;
    };
    const std::string half = "0.500000";
    std::string spectrum = half;
    for (int i = 1; i < 39; ++i) spectrum += "," + half;
    const Case cases[] = {
        {"MCNG_4", "MCNG 4", [](LodrixDevice& d) { Lodrix_1_MCNG_4 c; d.Perform_MCNG_4(c); }, {},
         {"[MCNG_4] >MeasCondMode=1"}},
        {"CALB_0", "CALB 0",
         [](LodrixDevice& d) {
             Lodrix_1_CALB_0 c;
             c.CalibrationType->value = 1;
             d.Perform_CALB_0(c);
         },
         {"[CALB_0] <CalibrationType=1"}, {}},
        {"CLSG_6", "CLSG 6", [](LodrixDevice& d) { Lodrix_1_CLSG_6 c; d.Perform_CLSG_6(c); }, {},
         {"[CLSG_6] >UserCalEnable=1"}},
        {"MSCG_100", "MSCG 100",
         [](LodrixDevice& d) {
             Lodrix_1_MSCG_100 c;
             c.MeasCondUV->value = 2;
             c.IsTrigger->value = 1;
             d.Perform_MSCG_100(c);
         },
         {"[MSCG_100] <MeasCondUV=2", "[MSCG_100] <IsTrigger=1"},
         {"[MSCG_100] >Ref1=" + spectrum, "[MSCG_100] >Ref2=" + spectrum}},
        {"MTRG_8", "MTRG 8", [](LodrixDevice& d) { Lodrix_1_MTRG_8 c; d.Perform_MTRG_8(c); }, {},
         tagged("MTRG_8", ">", keyLines)},
        {"MTRS_8", "MTRS 8",
         [](LodrixDevice& d) {
             Lodrix_1_MTRS_8 c;
             std::uint32_t n = 100;
             for (std::size_t i = 0; i < c.ParamCount(); ++i) dynamic_cast<Param_t<std::uint32_t>&>(c.ParamAt(i)).value = n++;
             d.Perform_MTRS_8(c);
         },
         tagged("MTRS_8", "<", keyLines), {}},
        {"MTRS_7", "MTRS 7",
         [](LodrixDevice& d) {
             Lodrix_1_MTRS_7 c;
             c.FuncNum->value = 3;
             c.FuncTimes->value = 120;
             d.Perform_MTRS_7(c);
         },
         {"[MTRS_7] <FuncNum=3", "[MTRS_7] <FuncTimes=120"}, {}},
        {"MTRG_3", "MTRG 3", [](LodrixDevice& d) { Lodrix_1_MTRG_3 c; d.Perform_MTRG_3(c); }, {},
         {"[MTRG_3] >PowerOnTimes=4294967295"}},
        {"STVG_8", "STVG 8",
         [](LodrixDevice& d) {
             Lodrix_1_STVG_8 c;
             c.TargetNo->value = 12;
             d.Perform_STVG_8(c);
         },
         {"[STVG_8] <TargetNo=12"}, {"[STVG_8] >WarningLevel=40"}},
        {"STVG_4", "STVG 4",
         [](LodrixDevice& d) {
             Lodrix_1_STVG_4 c;
             c.TargetNo->value = 5;
             d.Perform_STVG_4(c);
         },
         {"[STVG_4] <TargetNo=5", "[STVG_4] <DataType=0"},
         {"[STVG_4] >DispCondObs1=1", "[STVG_4] >DispCondIll1=2", "[STVG_4] >DispCondObs2=0",
          "[STVG_4] >DispCondIll2=3", "[STVG_4] >InputData1=50.000000,0.500000,-1.250000",
          "[STVG_4] >InputData2=1.000000,2.000000,3.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        LogCapture log(LOG_INFO);
        c.send(*lodrix_);
        const auto lines = velto::test::TraceAround(log, c.tag, c.exchange);
        EXPECT_EQ(lines.before, c.before);
        EXPECT_EQ(lines.after, c.after);
    }
}

// The operations build the Lodrix classes: six measurement counters, and
// the key counters through their senders.
TEST_F(Lodrix1SenderTrace, CounterWritesTraceTheLodrixGroupReadThenWritten) {
    Start(13);
    fake_->OnCommand("MTRG", 4, Fields().U32(100).U32(5).U32(20).U32(30).U32(40).U32(50));
    fake_->OnCommand("MTRS", 4, Fields());
    const auto trigger = SetMetricsTraced(105, 7, "4");  // MeasTimesForTrigger
    ASSERT_EQ(trigger.read.size(), 6u);
    ASSERT_EQ(trigger.written.size(), 6u);
    EXPECT_EQ(trigger.read[1], "[MTRG_4] >MeasTimesForTrigger=5");
    EXPECT_EQ(trigger.written[1], "[MTRS_4] <MeasTimesForTrigger=7");
    EXPECT_EQ(trigger.written[5], "[MTRS_4] <MeasTimesForSCE=50");
    EXPECT_EQ(trigger.log.find("MeasTimesForGloss"), std::string::npos);
    EXPECT_LT(trigger.log.find("[MTRG_4] >MeasTimesForSCE"), trigger.log.find("[MTRS_4] <MeasTimes="))
        << "read, then written";

    const auto keys = SetMetricsTraced(402, 9, "8");  // KeyTimesForMeas
    ASSERT_EQ(keys.read.size(), 15u);
    ASSERT_EQ(keys.written.size(), 15u);
    EXPECT_EQ(keys.written[1], "[MTRS_8] <KeyTimesForMeas=9");
    EXPECT_EQ(keys.written[2], "[MTRS_8] <KeyTimesForMenu=102");
}

// The 20000 ms are read back from the link (OnlineLodrix waits them out
// on the driven clock).
TEST_F(Lodrix1SenderTrace, CalibrationWaitsTwentySecondsAndNothingFollowsItsLine) {
    velto::test::ExchangeTimeouts timeouts;
    Start(11);
    fake_->OnCommand("CALB", 0, Fields());
    LogCapture log(LOG_INFO);
    Lodrix_1_CALB_0 calibration;
    lodrix_->Perform_CALB_0(calibration);
    EXPECT_EQ(TraceMessages(log, "CALB_0"), std::vector<std::string>{"[CALB_0] <CalibrationType=0"});
    EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{20000});
}

// Both attempts time out, each at the link's default (noted, and cut short
// on the wire).
TEST_F(Lodrix1SenderTrace, ATimeOutLeavesTheSentLinesOnly) {
    velto::test::ExchangeTimeouts timeouts;
    Start(12);
    fake_->OnCommand("MSCG", 100, Fields());
    fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    timeouts.Cap(300);
    LogCapture log(LOG_INFO);
    Lodrix_1_MSCG_100 latest;
    latest.IsTrigger->value = 1;
    int code = 0;
    try {
        lodrix_->Perform_MSCG_100(latest);
    } catch (const VeltoException& e) {
        code = e.GetCode();
    }
    EXPECT_EQ(code, VELTO_ERROR_TIMEOUT);
    const int linkDefault = CCommunication::kDefaultTimeoutMs;
    EXPECT_EQ(timeouts.For("MSCG_100"), (std::vector<int>{linkDefault, linkDefault}));
    EXPECT_EQ(TraceMessages(log, "MSCG_100"),
              (std::vector<std::string>{"[MSCG_100] <MeasCondUV=0", "[MSCG_100] <IsTrigger=1"}));
}

// ------------------------------------------------------------- offline
using Lodrix1SenderTraceOffline = velto::test::OfflineDeviceTest<LodrixDevice>;

TEST_F(Lodrix1SenderTraceOffline, NoSenderWritesATraceLineAtAnyLevel) {
    LogCapture log(LOG_DEBUG);
    Key("MCN_4_MeasCondMode") = "1";
    Lodrix_1_MCNG_4 mode;
    Lodrix_1_CALB_0 calibration;
    Lodrix_1_CLSG_6 userCal;
    Lodrix_1_MSCG_100 latest;
    Lodrix_1_MTRG_8 keys;
    Lodrix_1_MTRS_8 keysBack;
    Lodrix_1_MTRS_7 function;
    function.FuncNum->value = 3;
    function.FuncTimes->value = 120;
    Lodrix_1_MTRG_3 power;
    EXPECT_NO_THROW(dev.Perform_MCNG_4(mode));
    EXPECT_NO_THROW(dev.Perform_CALB_0(calibration));
    EXPECT_NO_THROW(dev.Perform_CLSG_6(userCal));
    // Without a measurement the simulator has no latest data: refused, and
    // untraced all the same.
    EXPECT_THROW(dev.Perform_MSCG_100(latest), VeltoException);
    EXPECT_NO_THROW(dev.Perform_MTRG_8(keys));
    EXPECT_NO_THROW(dev.Perform_MTRS_8(keysBack));
    EXPECT_NO_THROW(dev.Perform_MTRS_7(function));
    EXPECT_NO_THROW(dev.Perform_MTRG_3(power));
    Lodrix_1_STVG_8 warning;
    warning.TargetNo->value = 7;
    EXPECT_NO_THROW(dev.Perform_STVG_8(warning));
    for (const char* tag : {"[MCNG_4]", "[CALB_0]", "[CLSG_6]", "[MSCG_100]", "[MTRG_8]", "[MTRS_8]", "[MTRS_7]",
                            "[MTRG_3]", "[STVG_8]"})
        EXPECT_FALSE(log.Has(tag)) << tag;
    EXPECT_EQ(mode.MeasCondMode->value, 1) << "the senders ran";
    EXPECT_EQ(Key("MTR_7_FuncTimes3"), "120");
}

// The power-on counter is read strictly: text without a number, or a count
// above 2147483647, is refused and leaves the field as it was.
TEST_F(Lodrix1SenderTraceOffline, PowerOnCounterIsReadStrictly) {
    const struct {
        const char* text;
        int code;
        std::uint32_t value;
    } cases[] = {{"2147483647", 0, 2147483647u}, {"2147483648", VELTO_ERROR_INVALID_ARGUMENT, 77},
                 {"abc", VELTO_ERROR_INVALID_ARGUMENT, 77}, {"12x", VELTO_ERROR_INVALID_ARGUMENT, 77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Key("MTR_3_PowerOnTimes") = c.text;
        Lodrix_1_MTRG_3 power;
        power.PowerOnTimes->value = 77;
        int code = 0;
        try {
            dev.Perform_MTRG_3(power);
        } catch (const VeltoException& e) {
            code = e.GetCode();
        }
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(power.PowerOnTimes->value, c.value);
    }
}

}  // namespace
