// An Ulvex on the line (a scripted instrument over loopback TCP): the
// module start-up wait, the motor waits that give up, the counters' reads
// and writes, and that no Ulvex command writes a trace line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace velto::test {
namespace ulvex_device_online {

int sleeps = 0;
int sleptMs = 0;
void CountSleep(std::int32_t ms) {
    ++sleeps;
    sleptMs += ms;
}

class OnlineUlvex : public ScriptedNerroTest<::testing::Test, UlvexDevice> {
protected:
    OnlineUlvex() {
        sleeps = sleptMs = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    ~OnlineUlvex() override { motor_wait::SetSleeper(nullptr); }
    // On 127.0.114.<host>: an Ulvex of ID-map version 1, measurement type
    // 0, no calibration interval.
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(114, host));
        ScriptConnectAs("Ulvex", 1);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(ulvex_));
        fake_->OnCommand("MCNG", 1, Fields().U16(0));
        fake_->OnCommand("CLSG", 5, Fields().U16(0));
        MarkSent();
    }
    std::shared_ptr<UlvexDevice> ulvex_;
};

TEST_F(OnlineUlvex, TheModuleStartupWaitPollsUntilTheModulesHaveStarted) {
    Start(1);
    std::vector<std::uint16_t> states{1, 1, 0};
    std::size_t reads = 0;
    fake_->OnCommand("DEVG", 26, [&](const FakeInstrument::Request&) -> FakeInstrument::Reply {
        return Fields().U16(states[std::min(reads++, states.size() - 1)]);
    });
    ulvex_->WaitForModuleStartup();
    EXPECT_EQ(reads, 3u);
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(sleptMs, 400);

    // Still starting after 31 reads: the module failure, 31 sleeps.
    states = {1};
    reads = 0;
    sleeps = 0;
    EXPECT_EQ(CodeOf([&] { ulvex_->WaitForModuleStartup(); }), VELTO_ERROR_MODULE_STARTUP);
    EXPECT_EQ(reads, 31u);
    EXPECT_EQ(sleeps, 31);
    EXPECT_EQ(ReturnCodeFromExceptionCode(VELTO_ERROR_MODULE_STARTUP), 176);

    // A failed module at once; a status the table lacks is read again
    // without a sleep; an instrument error ends the wait quietly.
    for (const auto& [script, code, sleepsExpected] :
         {std::tuple{std::vector<std::uint16_t>{3}, int{VELTO_ERROR_MODULE_STARTUP}, 0},
          std::tuple{std::vector<std::uint16_t>{7, 7, 0}, 0, 0}}) {
        states = script;
        reads = 0;
        sleeps = 0;
        EXPECT_EQ(CodeOf([&] { ulvex_->WaitForModuleStartup(); }), code);
        EXPECT_EQ(sleeps, sleepsExpected);
    }
    fake_->OnCommand("DEVG", 26, Error(0x01));
    EXPECT_EQ(CodeOf([&] { ulvex_->WaitForModuleStartup(); }), 0);
}

TEST_F(OnlineUlvex, MotorsThatKeepRunningEndTheSettersAfterTheirLimits) {
    Start(2);
    for (const char* code : {"MCNS"}) {
        fake_->OnCommand(code, 1, Fields());
        fake_->OnCommand(code, 3, Fields());
        fake_->OnCommand(code, 19, Fields());
    }
    fake_->OnCommand("STSG", 10, Fields().U16(1));
    LogCapture log(LOG_INFO);
    struct Case {
        const char* name;
        std::function<void()> call;
        int code, ms;
    };
    // The device class's own setters (the camera support around it refuses
    // them while the motor runs, before they are sent).
    const Case cases[] = {
        {"type", [&] { ulvex_->UlvexDevice::SetMeasurementType(0); }, VELTO_ERROR_MOTOR_TIMEOUT, 50000},
        {"specular", [&] { ulvex_->UlvexDevice::SetSpecularComponent(0); }, VELTO_ERROR_SPECULAR_MOTOR_TIMEOUT, 10000},
        {"uv filter", [&] { ulvex_->UlvexDevice::SetUvFilter(400); }, VELTO_ERROR_MOTOR_TIMEOUT, 20000},
    };
    for (const Case& c : cases) {
        sleptMs = 0;
        EXPECT_EQ(CodeOf(c.call), c.code) << c.name;
        EXPECT_EQ(sleptMs, c.ms) << c.name;
        EXPECT_EQ(ReturnCodeFromExceptionCode(c.code), 182);
    }
    for (const char* name : {"MCNS_1", "MCNS_3", "MCNS_19", "STSG_10", "MCNG_1"})
        EXPECT_TRUE(TraceMessages(log, name).empty()) << name;
}

TEST_F(OnlineUlvex, CounterWritesReadTheGroupFirstAndChangeOneCounter) {
    Start(3);
    Fields counters;
    for (std::uint32_t i = 1; i <= 13; ++i) counters.U32(i * 10);
    fake_->OnCommand("MTRG", 4, counters);
    fake_->OnCommand("MTRS", 4, Fields());
    fake_->OnCommand("MTRS", 7, Fields());

    EXPECT_EQ(CodeOf([&] { ulvex_->SetMetrics(101, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty()) << "refused before the group read";

    EXPECT_EQ(CodeOf([&] { ulvex_->SetMetrics(107, 5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"MTRG_4"});

    MarkSent();
    ulvex_->SetMetrics(105, 7);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "MTRG_4");
    EXPECT_EQ(sent[1].first, "MTRS_4");
    Fields expected;
    for (std::uint32_t i = 1; i <= 13; ++i) expected.U32(i == 2 ? 7 : i * 10);
    EXPECT_EQ(sent[1].second, expected.bytes());

    MarkSent();
    ulvex_->SetMetrics(1109, 9);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].first, "MTRS_7");
    EXPECT_EQ(Sent()[0].second, (Fields().U16(1109).U32(9).bytes()));

    // The function count's read carries no function id in its reply.
    fake_->OnCommand("MTRG", 7, Fields().U32(44));
    int value = 0;
    MarkSent();
    ulvex_->GetMetrics(1109, &value);
    EXPECT_EQ(value, 44);
    EXPECT_EQ(Sent()[0].second, (Fields().U16(1109).bytes()));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { ulvex_->GetMetrics(2000, &value); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineUlvex, InstrumentCodesWithoutAnInterfaceValueAreUnexpected) {
    Start(4);
    struct Case {
        const char* code;
        int variant;
        std::uint16_t reply;
        std::function<void()> call;
    };
    int32_t value = 0;
    VeltoEnvData env{};
    const Case cases[] = {
        {"MCNG", 19, 1000, [&] { ulvex_->GetUvFilter(&value); }},
        {"STSG", 11, 5, [&] { ulvex_->GetTargetMask(&value); }},
        {"STSG", 4, 4, [&] { ulvex_->GetCalibrationStatus(&value); }},
        {"COMG", 3, 2, [&] { ulvex_->ReadLatestDataEnv(18, &env); }},
    };
    for (const Case& c : cases) {
        fake_->OnCommand(c.code, c.variant, Fields().U16(c.reply));
        EXPECT_EQ(CodeOf(c.call), VELTO_ERROR_UNEXPECTED_VALUE) << c.code << "_" << c.variant;
    }
    // The reply is kept as received: 999 is the largest filter.
    fake_->OnCommand("MCNG", 19, Fields().U16(999));
    ulvex_->GetUvFilter(&value);
    EXPECT_EQ(value, 999);
    fake_->OnCommand("CAIG", 14, Fields().U16(40000));
    ulvex_->GetCameraWhiteBalance(&value);
    EXPECT_EQ(value, 40000) << "stored as received, read unsigned";
}

}  // namespace ulvex_device_online
}  // namespace velto::test
