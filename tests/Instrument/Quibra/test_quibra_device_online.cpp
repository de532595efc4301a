// A Quibra on the line (a scripted instrument over loopback TCP): the
// calibration status codes, the lamp checks' ratios and the specular
// setting they put back, the count measurement, the area motor, the
// calibration's time-out and date, the failures the interval check lets
// through, and that the Quibra senders write no trace lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Quibra/QorCameraSupportQuibra.h"
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Rilko/MotorWait.h"
#include "support/ExceptionCode.h"
#include "support/ExchangeTimeouts.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace velto::test {
namespace quibra_device_online {

int sleeps = 0;
void CountSleep(std::int32_t) { ++sleeps; }

// 40 counts of 1 with the three compared channels (elements 9, 20, 34) set.
Fields Counts(std::uint32_t c9, std::uint32_t c20, std::uint32_t c34) {
    Fields f;
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < 40; ++i) f.U32(list == 0 ? 0 : i == 9 ? c9 : i == 20 ? c20 : i == 34 ? c34 : 1);
    return f;
}

class OnlineQuibra : public ScriptedNerroTest<::testing::Test, QuibraDevice> {
protected:
    OnlineQuibra() {
        sleeps = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    ~OnlineQuibra() override { motor_wait::SetSleeper(nullptr); }
    // On 127.0.112.<host>: a Quibra of ID-map version 1, the device class
    // itself (the registry wraps it in the camera support, whose worker and
    // guards send commands of their own); the interval check finds no user
    // calibration and no white date (warning cleared); the condition motor
    // is at rest (STSG_10, which a put-back reads before each write).
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(112, host));
        ScriptConnectAs("Quibra", 1);
        ASSERT_NO_FATAL_FAILURE(OpenLink());
        ConnectInfo info;
        VeltoDevice::Connect(link_, &info);
        quibra_ = std::make_shared<QuibraDevice>(0, info, link_);
        quibra_->Connect();
        fake_->OnCommand("CLSG", 6, Fields().U16(0));
        fake_->OnCommand("STSG", 7, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
        fake_->OnCommand("MCNS", 3, Fields());
        fake_->OnCommand("MCNG", 3, Fields().U16(2));
        fake_->OnCommand("MCNG", 24, Fields().U16(0));
        fake_->OnCommand("MCNG", 2, Fields().U16(1));
        fake_->OnCommand("STSG", 10, Fields().U16(0));
    }
    // The reference and the flash counts the lamp checks read, then a mark.
    void ScriptLampCounts(Fields reference, Fields flash) {
        fake_->OnCommand("cget", 9, std::move(reference));
        fake_->OnCommand("cmes", 0, std::move(flash));
        MarkSent();
    }
    // The specular codes sent, in order.
    std::vector<Bytes> SpecularWrites() {
        std::vector<Bytes> out;
        for (const auto& [code, fields] : Sent())
            if (code == "MCNS_3") out.push_back(fields);
        return out;
    }
    std::shared_ptr<QuibraDevice> quibra_;
};

TEST_F(OnlineQuibra, TheRegistryServesItInsideTheCameraSupport) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(112, 8));
    ScriptConnectAs("Quibra", 1);
    ScriptIdleCameraSupport(*fake_);
    std::shared_ptr<QorCameraSupportDevice<QuibraDevice>> wrapped;
    ASSERT_NO_FATAL_FAILURE(ConnectAs(wrapped));
}

TEST_F(OnlineQuibra, CalibrationStatusCodesAndTheUserSwitch) {
    Start(1);
    struct Case {
        std::uint16_t status;
        std::uint16_t user;
        int expected;  // the interface value, or the exception code
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 1}, {1, 1, 5}, {1, 2, VELTO_ERROR_UNEXPECTED_VALUE},
        {2, 0, 4}, {3, 0, 3}, {4, 0, VELTO_ERROR_UNEXPECTED_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status * 10 + c.user);
        fake_->OnCommand("STSG", 4, Fields().U16(c.status));
        fake_->OnCommand("CLSG", 6, Fields().U16(c.user));
        int32_t status = -1;
        const int code = CodeOf([&] { quibra_->GetCalibrationStatus(&status); });
        EXPECT_EQ(code == 0 ? status : code, c.expected);
    }
}

TEST_F(OnlineQuibra, LampCheckTakesTheWeakestChannelAndPutsTheSpecularSettingBack) {
    Start(2);
    ScriptLampCounts(Counts(1000, 2000, 4000), Counts(990, 1990, 3900));
    int r1 = 0, r2 = 0, r3 = 0;
    quibra_->CheckLampIntensity(&r1, &r2, &r3);
    EXPECT_EQ(r1, 975);
    EXPECT_EQ(r2, -1);
    EXPECT_EQ(r3, -1);
    const auto sent = Sent();
    const auto reference = std::find_if(sent.begin(), sent.end(), [](const auto& s) { return s.first == "cget_9"; });
    ASSERT_NE(reference, sent.end());
    EXPECT_EQ(reference->second, (Bytes{0, 0, 1, 0, 0, 0, 0, 0})) << "area 0 is code 1";
    EXPECT_EQ(SpecularWrites(), (std::vector<Bytes>{{0, 0}, {2, 0}}));
    // The setting goes back once the flash is over and the motor is read at rest.
    std::vector<std::string> order;
    for (const auto& [code, fields] : sent)
        if (code == "cmes_0" || code == "STSG_10" || code == "MCNS_3") order.push_back(code);
    EXPECT_EQ(order, (std::vector<std::string>{"MCNS_3", "cmes_0", "STSG_10", "MCNS_3"}));

    // A failing measurement still puts the setting back.
    fake_->OnCommand("cmes", 0, Error(0x01));
    MarkSent();
    EXPECT_NE(CodeOf([&] { quibra_->CheckLampIntensity(&r1, &r2, &r3); }), 0);
    EXPECT_EQ(SpecularWrites(), (std::vector<Bytes>{{0, 0}, {2, 0}}));
    MarkSent();
    float f1 = 0, f2 = 0, f3 = 0;
    EXPECT_NE(CodeOf([&] { quibra_->CheckLampIntensityForColor(&f1, &f2, &f3); }), 0);
    EXPECT_EQ(SpecularWrites(), (std::vector<Bytes>{{0, 0}, {2, 0}}));

    // A zero reference count is refused before anything is changed.
    fake_->OnCommand("cget", 9, Counts(1000, 0, 4000));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { quibra_->CheckLampIntensity(&r1, &r2, &r3); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_TRUE(SpecularWrites().empty());
}

TEST_F(OnlineQuibra, ColourLampCheckAveragesThreeFlashes) {
    Start(3);
    ScriptLampCounts(Counts(1000, 2000, 4000), Counts(900, 2000, 4000));
    float f1 = 0, f2 = 1, f3 = 1;
    quibra_->CheckLampIntensityForColor(&f1, &f2, &f3);
    EXPECT_FLOAT_EQ(f1, 0.9f);
    EXPECT_EQ(f2, 0.0f);
    EXPECT_EQ(f3, 0.0f);
    int flashes = 0;
    for (const auto& s : Sent()) flashes += s.first == "cmes_0";
    EXPECT_EQ(flashes, 3);
    // A detected mask that found nothing: -9941 here, -9952 for the plain check.
    fake_->OnCommand("MCNG", 24, Fields().U16(1));
    fake_->OnCommand("STSG", 10, Fields().U16(0));
    fake_->OnCommand("MCNG", 2, Fields().U16(5));
    EXPECT_EQ(CodeOf([&] { quibra_->CheckLampIntensityForColor(&f1, &f2, &f3); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // Detection switched off between the two reads: the detected mask is -1.
    int detectReads = 0;
    fake_->OnCommand("MCNG", 24, [&](const FakeInstrument::Request&) -> FakeInstrument::Reply {
        return Fields().U16(detectReads++ % 2 == 0 ? 1 : 0);
    });
    EXPECT_EQ(CodeOf([&] { quibra_->CheckLampIntensityForColor(&f1, &f2, &f3); }), VELTO_ERROR_DETECTION_FAILED);
    int r = 0;
    EXPECT_EQ(CodeOf([&] { quibra_->CheckLampIntensity(&r, &r, &r); }), VELTO_ERROR_UNEXPECTED_VALUE);
    fake_->OnCommand("MCNG", 24, Fields().U16(1));
    fake_->OnCommand("STSG", 10, Fields().U16(1));
    EXPECT_EQ(CodeOf([&] { quibra_->CheckLampIntensity(&r, &r, &r); }), VELTO_ERROR_MECHANISM_BUSY);
}

TEST_F(OnlineQuibra, MeasureCountSendsTheSpecularFlagOnly) {
    Start(4);
    fake_->OnCommand("cmes", 0, Counts(5, 6, 7));
    VeltoMeasureCount counts{};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { quibra_->MeasureCount(0, 2, &counts); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    quibra_->MeasureCount(9, 1, &counts);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].first, "cmes_0");
    EXPECT_EQ(Sent()[0].second, (Bytes{1, 0}));
    EXPECT_EQ(counts.refere[20], 6);
    EXPECT_EQ(counts.sample[20], 0);
}

TEST_F(OnlineQuibra, AreaChangeWaitsForTheMotorCalibrationWaitsFiftySeconds) {
    ExchangeTimeouts timeouts;
    Start(5);
    fake_->OnCommand("MCNS", 2, Fields());
    int motorReads = 0;
    fake_->OnCommand("STSG", 10, [&](const FakeInstrument::Request&) -> FakeInstrument::Reply {
        return Fields().U16(++motorReads < 3 ? 1 : 0);
    });
    MarkSent();
    quibra_->SetMeasurementArea(2);
    ASSERT_GE(Sent().size(), 4u);
    EXPECT_EQ(Sent()[0].first, "MCNS_2");
    EXPECT_EQ(Sent()[0].second, (Bytes{0, 0}));
    EXPECT_EQ(sleeps, 2);

    const VeltoDateTime utc{2024, 3, 31, 23, 30, 5};
    DeviceClock::Fix(FromUtcDate(utc));
    fake_->OnCommand("CALB", 0, Fields());
    fake_->OnCommand("STSS", 6, Fields());
    MarkSent();
    quibra_->PerformZeroCalibration();
    DeviceClock::UseWallClock();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].second, (Bytes{0, 0}));
    EXPECT_EQ(Sent()[1].first, "STSS_6");
    EXPECT_EQ(Sent()[1].second, (Bytes{0, 0, 24, 3, 31, 23, 30, 5}));
    EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{50000});

    fake_->OnCommand("CALB", 0, Error(0x01));
    MarkSent();
    EXPECT_NE(CodeOf([&] { quibra_->PerformWhiteCalibration(); }), 0);
    EXPECT_EQ(Sent().size(), 1u) << "no date after a failed calibration";
}

TEST_F(OnlineQuibra, APortFailureEndsTheIntervalCheckATimeOutIsSwallowed) {
    ExchangeTimeouts timeouts;
    Start(6);
    fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    timeouts.Cap(300);
    EXPECT_EQ(CodeOf([&] { quibra_->UpdateCalibrationIntervalWarning(true); }), 0);
    fake_->Inject(FakeInstrument::Fault::Close);
    const int returnCode = ReturnCodeFromExceptionCode(CodeOf([&] { quibra_->UpdateCalibrationIntervalWarning(false); }));
    EXPECT_TRUE(returnCode == 10 || returnCode == 100) << returnCode;
}

TEST_F(OnlineQuibra, QuibraSendersWriteNoTrace) {
    Start(7);
    fake_->OnCommand("MTRG", 6, Fields().U32(1).U32(2).U32(3));
    fake_->OnCommand("MCNS", 24, Fields());
    LogCapture log(LOG_INFO);
    int32_t area = -1;
    quibra_->GetMeasurementArea(&area);
    EXPECT_EQ(area, 0);
    int c1 = 0, c2 = 0, c3 = 0;
    quibra_->GetFlashCount(&c1, &c2, &c3);
    EXPECT_EQ(c1, 2);
    quibra_->SetDetectMask(1);
    EXPECT_TRUE(TraceMessages(log, "MCNG_2").empty());
    EXPECT_TRUE(TraceMessages(log, "MTRG_6").empty());
    EXPECT_TRUE(TraceMessages(log, "MCNS_24").empty());
    EXPECT_EQ(Sent().back().second, (Bytes{1, 0}));
}

}  // namespace quibra_device_online
}  // namespace velto::test
