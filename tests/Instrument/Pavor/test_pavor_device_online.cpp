// Pavor and the protocol-2 camera models on the line (a scripted
// instrument over loopback TCP, 127.0.113.<host>): the leave notice before
// the disconnect, the read-modify-write of a counter group, the finder
// centre bytes, the motor wait, and the protocol-2 interval evaluation
// that may clear the calibration status at connect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Pavor/PavorDevice2.h"
#include "Instrument/Pavor/QorCameraSupportPavor.h"
#include "Instrument/Quibra/QuibraDevice2.h"
#include "Instrument/Rilko/MotorWait.h"
#include "support/ExceptionCode.h"
#include "support/ExchangeTimeouts.h"

namespace velto::test {
namespace pavor_device_online {

constexpr int kIntervalBit = 0x2;

// The device clock fixed at 2024-05-10 12:00:00 UTC for one test.
struct FixedClockScope {
    FixedClockScope() { DeviceClock::Fix(FromUtcDate(VeltoDateTime{2024, 5, 10, 12, 0, 0})); }
    ~FixedClockScope() { DeviceClock::UseWallClock(); }
};

int sleeps = 0;
void CountSleep(std::int32_t) { ++sleeps; }

template <class Device>
class OnlineCameraModel : public ScriptedNerroTest<::testing::Test, Device> {
protected:
    OnlineCameraModel() {
        sleeps = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    ~OnlineCameraModel() override { motor_wait::SetSleeper(nullptr); }
    // The device class itself (the registry wraps it in the camera
    // support, whose connect and guards send commands of their own).
    void Start(const char* product, std::uint16_t version, int host) {
        ASSERT_NO_FATAL_FAILURE(this->StartTcp(113, host));
        this->ScriptConnectAs(product, version);
        ASSERT_NO_FATAL_FAILURE(this->OpenLink());
        ConnectInfo info;
        VeltoDevice::Connect(this->link_, &info);
        device_ = std::make_shared<Device>(0, info, this->link_);
        device_->Connect();
        this->MarkSent();
    }
    // The interval check's answers: the user-calibration switch, the
    // interval in hours, the white date (UTC, year from 2000) and the
    // clear switch.
    void ScriptInterval(int user, int hours, int clearSwitch) {
        this->fake_->OnCommand("CLSG", 6, Fields().U16(static_cast<std::uint16_t>(user)));
        this->fake_->OnCommand("CLSG", 5, Fields().U16(static_cast<std::uint16_t>(hours)));
        this->fake_->OnCommand("CLSG", 12, Fields().U16(static_cast<std::uint16_t>(clearSwitch)));
        this->fake_->OnCommand("STSG", 7, Fields().U8(24).U8(5).U8(10).U8(10).U8(0).U8(0));  // two hours ago
        this->fake_->OnCommand("STSG", 8, Fields().U8(24).U8(5).U8(10).U8(10).U8(0).U8(0));
        this->fake_->OnCommand("STSS", 13, Fields());
    }
    int Count(const std::string& code) {
        int n = 0;
        for (const std::string& c : this->SentCodes()) n += c == code;
        return n;
    }
    bool Warned() { return (device_->WarningWord.load() & kIntervalBit) != 0; }
    std::shared_ptr<Device> device_;
};

using OnlinePavor = OnlineCameraModel<PavorDevice>;

// Through the registry: the camera support's disconnect (no worker, no
// camera) sends the leave notice before the root family's disconnect.
TEST_F(OnlinePavor, TheLeaveNoticeGoesBeforeTheDisconnect) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(113, 1));
    ScriptConnectAs("Pavor", 1);
    std::shared_ptr<QorCameraSupportDevice<PavorDevice>> wrapped;
    ASSERT_NO_FATAL_FAILURE(ConnectAs(wrapped));
    // No mask detection: the automatic area is refused before anything is
    // sent, and switching the finder off leaves the detection alone.
    fake_->OnCommand("STSG", 10, Fields().U16(0));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { wrapped->SetMeasurementArea(10); }), -9953);
    fake_->OnCommand("CAIS", 3, Fields());
    wrapped->SetFinderEnable(0);
    for (const std::string& code : SentCodes()) EXPECT_NE(code, "MCNS_24");
    fake_->OnCommand("WADM", 0, Fields());
    MarkSent();
    wrapped->Disconnect();
    auto sent = Sent();
    sent.erase(std::remove_if(sent.begin(), sent.end(), [](const auto& s) { return s.first == "CAIS_3"; }),
               sent.end());
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "WADM_0");
    EXPECT_TRUE(sent[0].second.empty());
    EXPECT_EQ(sent[1].first, "COMS_1");
    EXPECT_EQ(sent[1].second, (Bytes{0, 0}));
}

TEST_F(OnlinePavor, CountersFinderCentreAndMotorWait) {
    ASSERT_NO_FATAL_FAILURE(Start("Pavor", 1, 2));
    fake_->OnCommand("MTRG", 5, Fields().U32(5).U32(9));
    fake_->OnCommand("MTRS", 5, Fields());
    EXPECT_TRUE(device_->SetPartUseTimes(201, 77));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].first, "MTRS_5");
    EXPECT_EQ(sent[1].second, (Bytes{77, 0, 0, 0, 9, 0, 0, 0})) << "the finder count goes with it";

    MarkSent();
    fake_->OnCommand("MTRG", 4, Fields().U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(7));
    EXPECT_FALSE(device_->SetMeasTimes(104, 5));
    EXPECT_EQ(Count("MTRS_4"), 0);

    MarkSent();
    fake_->OnCommand("CAIS", 5, Fields());
    device_->SetFinderCenterPosition(-15, 15);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, (Bytes{0xF1, 0x0F}));
    EXPECT_EQ(CodeOf([&] { device_->SetFinderCenterPosition(16, 0); }), -9992);
    EXPECT_EQ(CodeOf([&] { device_->SetFinderCenterPosition(241, 0); }), -9992) << "no low byte taken as -15";

    fake_->OnCommand("MCNS", 2, Fields());
    fake_->OnCommand("STSG", 10, Fields().U16(1));
    EXPECT_EQ(ReturnCodeFromExceptionCode(CodeOf([&] { device_->SetMeasurementArea(0); })), 182);
    EXPECT_EQ(sleeps, 100);
}

// ------------------------------------------------------------ protocol 2

template <class Device>
class OnlineProtocol2 : public OnlineCameraModel<Device> {
protected:
    void StartModel(int host) {
        const bool pavor = std::is_same_v<Device, PavorDevice2>;
        ASSERT_NO_FATAL_FAILURE(this->Start(pavor ? "Pavor" : "Quibra", 2, host));
    }
};
using Protocol2Classes = ::testing::Types<QuibraDevice2, PavorDevice2>;
TYPED_TEST_SUITE(OnlineProtocol2, Protocol2Classes);

TYPED_TEST(OnlineProtocol2, AnExpiredIntervalClearsTheStatusAtConnectOnly) {
    FixedClockScope clock;
    ASSERT_NO_FATAL_FAILURE(this->StartModel(10));
    this->ScriptInterval(0, 1, 1);
    this->device_->UpdateCalibrationIntervalWarning(true);
    EXPECT_EQ(this->Count("STSS_13"), 1);
    EXPECT_EQ(this->Count("STSG_7"), 2) << "the white date is read again after the clear";
    EXPECT_TRUE(this->Warned());

    // No valid white date after the clear: the warning goes, nothing fails.
    this->MarkSent();
    int reads = 0;
    this->fake_->OnCommand("STSG", 7, [&](const FakeInstrument::Request&) -> FakeInstrument::Reply {
        return ++reads == 1 ? Fields().U8(24).U8(5).U8(10).U8(10).U8(0).U8(0)
                            : Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    });
    EXPECT_EQ(CodeOf([&] { this->device_->UpdateCalibrationIntervalWarning(true); }), 0);
    EXPECT_EQ(this->Count("STSS_13"), 1);
    EXPECT_FALSE(this->Warned());

    // Later evaluations only warn; a calibrated status reads as 4.
    this->ScriptInterval(0, 1, 1);
    this->fake_->OnCommand("STSG", 4, Fields().U16(3));
    this->MarkSent();
    int32_t status = -1;
    this->device_->GetCalibrationStatus(&status);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(this->Count("STSS_13"), 0);
    EXPECT_TRUE(this->Warned());
}

TYPED_TEST(OnlineProtocol2, TheSwitchTheUserCalibrationAndAZeroIntervalPreventTheClear) {
    FixedClockScope clock;
    ASSERT_NO_FATAL_FAILURE(this->StartModel(11));
    this->ScriptInterval(0, 1, 0);
    this->device_->UpdateCalibrationIntervalWarning(true);
    EXPECT_EQ(this->Count("STSS_13"), 0);
    EXPECT_TRUE(this->Warned());

    this->ScriptInterval(1, 1, 1);
    this->MarkSent();
    this->device_->UpdateCalibrationIntervalWarning(true);
    EXPECT_EQ(this->Count("STSS_13"), 0) << "user calibration on";
    EXPECT_EQ(this->Count("STSG_8"), 1) << "the user date decides";

    this->ScriptInterval(0, 0, 1);
    this->MarkSent();
    this->device_->UpdateCalibrationIntervalWarning(true);
    EXPECT_FALSE(this->Warned());
    EXPECT_EQ(this->Count("CLSG_12"), 0) << "the switch is not read";
}

TYPED_TEST(OnlineProtocol2, SwitchAndExposureChecksComeFirst) {
    ASSERT_NO_FATAL_FAILURE(this->StartModel(12));
    EXPECT_EQ(CodeOf([&] { this->device_->WriteClearUsingCalibrationInterval(2); }), -9953);
    EXPECT_EQ(CodeOf([&] { this->device_->SetCameraExposureTime(541); }), -9992);
    EXPECT_TRUE(this->Sent().empty());
    this->fake_->OnCommand("CAIS", 9, Fields());
    this->device_->SetCameraExposureTime(540);
    const auto sent = this->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "CAIS_9");
    EXPECT_EQ(sent[0].second, (std::vector<std::uint8_t>{0x1C, 0x02}));
}

TYPED_TEST(OnlineProtocol2, APortFailureInTheEvaluationGivesNoDate) {
    ExchangeTimeouts timeouts;
    ASSERT_NO_FATAL_FAILURE(this->StartModel(13));
    timeouts.Cap(300);
    this->fake_->Inject(FakeInstrument::Fault::Close);
    VeltoDateTime date{1, 1, 1, 1, 1, 1};
    EXPECT_NE(CodeOf([&] { this->device_->GetWhiteCalibrationDate(&date); }), 0);
    EXPECT_EQ(date.year, 1) << "no date";
    EXPECT_FALSE(this->Sent().empty()) << "the evaluation went first";
    EXPECT_EQ(this->Sent().front().first, "CLSG_5");
}

}  // namespace pavor_device_online
}  // namespace velto::test
