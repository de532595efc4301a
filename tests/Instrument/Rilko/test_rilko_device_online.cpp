// A Rilko on the line (a scripted instrument over loopback TCP): the
// failures the interval check lets through, the motor wait of a type
// change, and which commands write trace lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Rilko/RilkoDevice.h"
#include "support/ExceptionCode.h"
#include "support/ExchangeTimeouts.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace velto::test {
namespace rilko_device_online {

// The device clock fixed at 2024-03-31 23:30:05 UTC for one test.
struct FixedClockScope {
    FixedClockScope() {
        const VeltoDateTime utc{2024, 3, 31, 23, 30, 5};
        DeviceClock::Fix(FromUtcDate(utc));
    }
    ~FixedClockScope() { DeviceClock::UseWallClock(); }
};

int sleeps = 0;
void CountSleep(std::int32_t) { ++sleeps; }

class OnlineRilko : public ScriptedNerroTest<::testing::Test, RilkoDevice> {
protected:
    OnlineRilko() {
        sleeps = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    ~OnlineRilko() override { motor_wait::SetSleeper(nullptr); }
    // On 127.0.104.<host>: a Rilko of ID-map version 1, the device class
    // itself (the registry wraps it in the camera support, whose worker and
    // guards send commands of their own).
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(104, host));
        ScriptConnectAs("Rilko", 1);
        ASSERT_NO_FATAL_FAILURE(OpenLink());
        ConnectModelClass(link_, rilko_);
        MarkSent();
    }
    std::shared_ptr<RilkoDevice> rilko_;
};

TEST_F(OnlineRilko, SultorMakesTheSameClass) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(104, 1));
    ScriptConnectAs("Sultor", 1);
    ScriptIdleCameraSupport(*fake_);
    std::shared_ptr<QorCameraSupportDevice<RilkoDevice>> wrapped;
    ASSERT_NO_FATAL_FAILURE(ConnectAs(wrapped));
}

TEST_F(OnlineRilko, APortFailureEndsTheIntervalCheckATimeOutIsSwallowed) {
    ExchangeTimeouts timeouts;
    Start(2);
    fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    timeouts.Cap(300);
    EXPECT_EQ(CodeOf([&] { rilko_->UpdateCalibrationIntervalWarning(true); }), 0);
    ASSERT_TRUE(fake_->WaitForRequests(first_ + 1, 5000)) << "nothing arrived";  // (left unanswered)
    EXPECT_EQ(SentCodes().front(), "MCNG_4");

    fake_->OnCommand("MCNG", 4, Error(0x01));  // an instrument error ends it quietly as well
    EXPECT_EQ(CodeOf([&] { rilko_->UpdateCalibrationIntervalWarning(false); }), 0);

    fake_->Inject(FakeInstrument::Fault::Close);
    const int code = CodeOf([&] { rilko_->UpdateCalibrationIntervalWarning(false); });
    const int returnCode = ReturnCodeFromExceptionCode(code);
    EXPECT_TRUE(returnCode == 10 || returnCode == 100) << code;
}

TEST_F(OnlineRilko, TypeOneInModeOneSendsTheTypeThenWaitsForTheMotor) {
    ExchangeTimeouts timeouts;
    Start(3);
    fake_->OnCommand("MCNG", 4, Fields().U16(1));
    fake_->OnCommand("MCNS", 1, Fields());
    // The interval check that follows: no user calibration, no white date.
    fake_->OnCommand("CLSG", 6, Fields().U16(0));
    fake_->OnCommand("STSG", 7, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
    int motorReads = 0;
    fake_->OnCommand("STSG", 10, [&](const FakeInstrument::Request&) -> FakeInstrument::Reply {
        return Fields().U16(++motorReads < 3 ? 1 : 0);
    });
    MarkSent();
    rilko_->SetMeasurementType(1);
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[0].first, "MCNG_4");
    EXPECT_EQ(sent[1].first, "MCNS_1");
    EXPECT_EQ(sent[1].second, (Bytes{1, 0}));
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(sent[i].first, "STSG_10") << i;
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(timeouts.For("MCNS_1"), std::vector<int>{50000});
}

TEST_F(OnlineRilko, RilkoSendersWriteNoTraceTheInheritedNerroOnesDo) {
    Start(4);
    fake_->OnCommand("MCNG", 2, Fields().U16(1));
    fake_->OnCommand("MCNS", 25, Fields());
    fake_->OnCommand("COMS", 4, Fields());
    Fields table;  // the 64 items of the Nerro default table
    for (int item = 0; item < 64; ++item) table.U8(1).U16(30).U8(0).U16(0);
    fake_->OnCommand("LMTG", 102, table);
    LogCapture log(LOG_INFO);
    int32_t area = -1;
    rilko_->GetMeasurementArea(&area);
    EXPECT_EQ(area, 3);
    rilko_->SetOutputMinus(0);
    rilko_->ResetTriggerRequest();
    EXPECT_TRUE(TraceMessages(log, "MCNG_2").empty());
    EXPECT_TRUE(TraceMessages(log, "MCNS_25").empty());
    EXPECT_TRUE(TraceMessages(log, "COMS_4").empty());

    MarkSent();
    rilko_->ResetTriggerRequest();
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_EQ(SentRequests()[0].codeText, "COMS");
    fake_->OnCommand("COMS", 4, Error(0x01));
    EXPECT_EQ(CodeOf([&] { rilko_->ResetTriggerRequest(); }), 0) << "errors are dropped";
    fake_->OnCommand("COMG", 4, Fields().U16(1));
    EXPECT_TRUE(rilko_->IsTriggerRequested());

    rilko_->LoadDefaultToleranceEx();
    const auto lines = TraceMessages(log, "LMTG_102");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[LMTG_102] <DataType=0");
}

TEST_F(OnlineRilko, CameraIdsSendTwentyBytesAndRefuseLongerOnes) {
    Start(5);
    const std::string twenty = "0123456789abcdefghij";
    fake_->OnCommand("CAIS", 4, Fields());
    MarkSent();
    rilko_->SetCameraId(twenty.c_str());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "CAIS_4");
    EXPECT_EQ(std::string(sent[0].second.begin(), sent[0].second.end()), twenty);
    EXPECT_EQ(std::string(rilko_->Info.HubId, 24), twenty + std::string(4, '\0'));

    // Longer ids are refused before anything goes out; the kept id stays.
    const std::string thirty = twenty + "KLMNOPQRST";
    MarkSent();
    EXPECT_EQ(CodeOf([&] { rilko_->SetCameraId(thirty.c_str()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(std::string(rilko_->Info.HubId, 24), twenty + std::string(4, '\0'));
}

// The finder centre is checked on the whole value before it is narrowed to
// the signed byte CAIS_5 carries: 306 (low byte 50) and -306 (low byte -50)
// are refused and nothing goes out.
TEST_F(OnlineRilko, FinderCentreIsCheckedWholeBeforeItIsSent) {
    Start(20);
    fake_->OnCommand("CAIS", 5, Fields());
    const struct {
        std::int32_t x, y;
        int code;
    } cases[] = {
        {306, 0, VELTO_ERROR_INVALID_ARGUMENT}, {-306, 0, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 306, VELTO_ERROR_INVALID_ARGUMENT}, {0, 65586, VELTO_ERROR_INVALID_ARGUMENT},
        {51, 0, VELTO_ERROR_INVALID_ARGUMENT},  {0, -51, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& c : cases) {
        MarkSent();
        EXPECT_EQ(CodeOf([&] { rilko_->SetFinderCenterPosition(c.x, c.y); }), c.code) << c.x << "," << c.y;
        EXPECT_TRUE(SentCodes().empty()) << c.x << "," << c.y << ": no CAIS_5";
    }
    MarkSent();
    rilko_->SetFinderCenterPosition(50, -50);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"CAIS_5", Fields().I8(50).I8(-50).bytes()}}));
}

TEST_F(OnlineRilko, ZeroCalibrationStampsTheUtcDateOfEachMode) {
    ExchangeTimeouts timeouts;
    Start(6);
    FixedClockScope clock;
    fake_->OnCommand("CALB", 0, Fields());
    fake_->OnCommand("STSS", 6, Fields());
    const Bytes date{24, 3, 31, 23, 30, 5};
    const auto stamp = [&](std::uint8_t type) {
        Bytes b{type, 0};
        b.insert(b.end(), date.begin(), date.end());
        return b;
    };
    for (int mode : {0, 1}) {
        fake_->OnCommand("MCNG", 4, Fields().U16(static_cast<std::uint16_t>(mode)));
        MarkSent();
        rilko_->PerformZeroCalibration();
        const auto sent = Sent();
        std::vector<std::pair<std::string, Bytes>> stamps;
        for (const auto& s : sent)
            if (s.first == "STSS_6") stamps.push_back(s);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].first, "CALB_0");
        EXPECT_EQ(sent[0].second, (Bytes{0, 0}));
        if (mode == 0) {
            ASSERT_EQ(stamps.size(), 2u);
            EXPECT_EQ(stamps[0].second, stamp(1));
            EXPECT_EQ(stamps[1].second, stamp(0));
        } else {
            ASSERT_EQ(stamps.size(), 1u);
            EXPECT_EQ(stamps[0].second, stamp(0));
        }
    }
    EXPECT_EQ(timeouts.For("CALB_0"), (std::vector<int>{50000, 50000}));

    fake_->OnCommand("CALB", 0, Error(0x01));
    MarkSent();
    EXPECT_NE(CodeOf([&] { rilko_->PerformZeroCalibration(); }), 0);
    for (const auto& s : Sent()) EXPECT_NE(s.first, "STSS_6") << "no date after a failed calibration";
}

// Forty counts, `value` everywhere but the given channels.
std::vector<std::uint32_t> Counts(std::uint32_t value, std::vector<std::pair<int, std::uint32_t>> at = {}) {
    std::vector<std::uint32_t> counts(40, value);
    for (const auto& [channel, v] : at) counts[static_cast<std::size_t>(channel)] = v;
    return counts;
}
Fields CountReply(const std::vector<std::uint32_t>& sample, const std::vector<std::uint32_t>& reference) {
    Fields f;
    for (std::uint32_t v : sample) f.U32(v);
    for (std::uint32_t v : reference) f.U32(v);
    return f;
}

class OnlineRilkoLamps : public OnlineRilko {
protected:
    // Type 0, area 0, SCI+SCE, UV 0 on the instrument, no mask detection,
    // and an interval check with nothing to say.
    void Script(int host) {
        Start(host);
        fake_->OnCommand("MCNG", 24, Fields().U16(0));
        fake_->OnCommand("MCNG", 1, Fields().U16(0));
        fake_->OnCommand("MCNG", 2, Fields().U16(2));
        fake_->OnCommand("MCNG", 3, Fields().U16(2));
        fake_->OnCommand("MCNG", 19, Fields().U16(0));
        fake_->OnCommand("MCNG", 4, Fields().U16(1));
        fake_->OnCommand("CLSG", 6, Fields().U16(0));
        fake_->OnCommand("STSG", 7, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
        fake_->OnCommand("STSG", 10, Fields().U16(0));
        for (int code : {1, 3, 19}) fake_->OnCommand("MCNS", code, Fields());
    }
    std::vector<std::string> Changes() {
        std::vector<std::string> changes;
        for (const auto& s : Sent())
            if (s.first.rfind("MCNS", 0) == 0) changes.push_back(s.first);
        return changes;
    }
};

TEST_F(OnlineRilkoLamps, TheWeakestChannelGivesTheRatio) {
    Script(7);
    fake_->OnCommand("cget", 9, CountReply(Counts(0), Counts(10000)));
    fake_->OnCommand("cmes", 0, CountReply(Counts(0), Counts(10000, {{9, 9000}, {20, 9500}, {34, 9999}})));
    MarkSent();
    int r[3] = {};
    rilko_->CheckLampIntensity(&r[0], &r[1], &r[2]);
    EXPECT_EQ(std::vector<int>(r, r + 3), (std::vector<int>{900, 900, 900}));
    std::vector<Bytes> references;
    for (const auto& s : Sent())
        if (s.first == "cget_9") references.push_back(s.second);
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(references[2], (Bytes{0, 0, 2, 0, 0, 0, 2, 0})) << "area 0 is code 2; lamp 2";
    // Type 0, SCI, then per lamp the selection; then SCI+SCE and UV 0 back.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"MCNS_1", "MCNS_3", "MCNS_19", "MCNS_19", "MCNS_19", "MCNS_3",
                                                   "MCNS_19"}));

    // A zero reference at channel 20 of lamp 1: refused before any change.
    fake_->OnCommand("cget", 9, [](const FakeInstrument::Request& q) -> FakeInstrument::Reply {
        const bool lamp1 = q.Fields().size() >= 8 && q.Fields()[6] == 1;
        return CountReply(Counts(0), lamp1 ? Counts(10000, {{20, 0}}) : Counts(10000));
    });
    MarkSent();
    EXPECT_EQ(CodeOf([&] { rilko_->CheckLampIntensity(&r[0], &r[1], &r[2]); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_TRUE(Changes().empty());
    // The colour check finds it only in its computation, and puts the conditions back.
    MarkSent();
    float f[3] = {};
    EXPECT_EQ(CodeOf([&] { rilko_->CheckLampIntensityForColor(&f[0], &f[1], &f[2]); }), VELTO_ERROR_LAMP_INTENSITY);
    int measurements = 0;
    for (const auto& s : Sent()) measurements += s.first == "cmes_0";
    EXPECT_EQ(measurements, 9);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"MCNS_1", "MCNS_3", "MCNS_19", "MCNS_19", "MCNS_19", "MCNS_1",
                                                   "MCNS_3", "MCNS_19"}));
}

TEST_F(OnlineRilkoLamps, EachCheckSendsTheAreaCodeOfItsTable) {
    Script(9);
    fake_->OnCommand("cget", 9, CountReply(Counts(0), Counts(10000)));
    fake_->OnCommand("cmes", 0, CountReply(Counts(0), Counts(10000)));
    fake_->OnCommand("gget", 14, Fields().F64(10000.0).F64(10000.0));
    fake_->OnCommand("gmes", 0, Fields().U32(10000).U32(0).U32(10000).U32(0));
    const struct {
        std::uint16_t instrumentArea;  // MCNG_2's code: area 2 is 0, area 1 is 3
        std::uint8_t colour, gloss;
    } rows[] = {{0, 0, 0}, {3, 3, 1}};
    for (const auto& r : rows) {
        fake_->OnCommand("MCNG", 2, Fields().U16(r.instrumentArea));
        MarkSent();
        int ratio[3] = {};
        rilko_->CheckLampIntensity(&ratio[0], &ratio[1], &ratio[2]);
        float colour[3] = {};
        rilko_->CheckLampIntensityForColor(&colour[0], &colour[1], &colour[2]);
        float gloss = 0.0f;
        rilko_->CheckLampIntensityForGloss(&gloss);
        int references = 0, glossReads = 0;
        for (const auto& s : Sent()) {
            if (s.first == "cget_9") {
                ++references;
                ASSERT_GE(s.second.size(), 4u);
                EXPECT_EQ(s.second[2], r.colour) << "instrument area " << r.instrumentArea;
            }
            if (s.first == "gget_14") {
                ++glossReads;
                EXPECT_EQ(s.second, (Bytes{r.gloss, 0})) << "instrument area " << r.instrumentArea;
            }
        }
        EXPECT_EQ(references, 6) << "three lamps in each colour check";
        EXPECT_EQ(glossReads, 1);
    }
}

// Both colour checks record each condition just before they change it, so
// a refused first change (the measurement type's) writes back nothing the
// check had not changed yet: neither the specular component nor the UV
// setting (the type itself only where the check records it: the colour
// check always, CheckLampIntensity under type 1).
TEST_F(OnlineRilkoLamps, ARefusedFirstChangePutsBackNothingTheCheckHadNotChanged) {
    Script(10);
    fake_->OnCommand("cget", 9, CountReply(Counts(0), Counts(10000)));
    fake_->OnCommand("cmes", 0, CountReply(Counts(0), Counts(10000)));
    fake_->OnCommand("MCNS", 1, Error(0x01));
    const std::function<void()> checks[] = {
        [&] {
            int r[3] = {};
            rilko_->CheckLampIntensity(&r[0], &r[1], &r[2]);
        },
        [&] {
            float f[3] = {};
            rilko_->CheckLampIntensityForColor(&f[0], &f[1], &f[2]);
        }};
    for (const auto& check : checks) {
        MarkSent();
        EXPECT_NE(CodeOf(check), 0);
        const std::vector<std::string> changes = Changes();
        ASSERT_FALSE(changes.empty());
        for (const std::string& change : changes) EXPECT_EQ(change, "MCNS_1");
    }
}

TEST_F(OnlineRilkoLamps, MeasureCountCopiesBothListsAndSelectsTheCondition) {
    Script(8);
    std::vector<std::uint32_t> sample(40), reference(40);
    for (std::uint32_t i = 0; i < 40; ++i) {
        sample[i] = i + 1;
        reference[i] = 1000 + i;
    }
    fake_->OnCommand("cmes", 0, CountReply(sample, reference));
    VeltoMeasureCount counts;
    std::fill(std::begin(counts.sample), std::end(counts.sample), -7);
    std::fill(std::begin(counts.refere), std::end(counts.refere), -7);
    MarkSent();
    rilko_->MeasureCount(1, 1, &counts);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"MCNS_19", Bytes{1, 0}}));
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"cmes_0", Bytes{1, 0}}));
    EXPECT_EQ(counts.sample[0], 1);
    EXPECT_EQ(counts.refere[0], 1000);
    EXPECT_EQ(counts.sample[39], 40);
    EXPECT_EQ(counts.refere[39], 1039);
}

}  // namespace rilko_device_online
}  // namespace velto::test
