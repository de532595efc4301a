// A Vardix on the line (a scripted instrument over loopback TCP): the motor
// waits that give up, the pointer switches sent in order and nothing sent
// for a refused call, the counters' group writes, the lamp check that puts
// the conditions back when a flash fails, and that no Vardix command writes
// a trace line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Vardix/VardixDevice.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"
#include "support/TraceSignature.h"

namespace velto::test {
namespace vardix_device_online {

// CountSleep stands in for the real sleep: it adds up the requested milliseconds and returns at
// once, so a 50-second motor limit is tested without waiting. A plain function has no object to
// keep the totals in, so they live at namespace scope.
int sleeps = 0;
int sleptMs = 0;
void CountSleep(std::int32_t ms) {
    ++sleeps;
    sleptMs += ms;
}

class OnlineVardix : public ScriptedNerroTest<::testing::Test, VardixDevice> {
protected:
    OnlineVardix() {
        // The totals outlive the fixture object, so each test has to start them from zero.
        sleeps = sleptMs = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    // The sleeper is set globally rather than per device. Leaving CountSleep installed would take
    // the real waits away from later tests in the same process.
    ~OnlineVardix() override { motor_wait::SetSleeper(nullptr); }
    // On 127.0.115.<host>: a Vardix of ID-map version 1, no calibration
    // interval.
    void Start(int host) {
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes Start
        // return as well, so it does not go on to connect without a link.
        ASSERT_NO_FATAL_FAILURE(StartTcp(115, host));
        ScriptConnectAs("Vardix", 1);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(vardix_));
        fake_->OnCommand("CLSG", 5, Fields().U16(0));
        // Marks the end of the connect traffic, so that Sent and SentCodes report only what the
        // test itself causes.
        MarkSent();
    }
    std::shared_ptr<VardixDevice> vardix_;
};

TEST_F(OnlineVardix, MotorsThatKeepRunningEndTheSettersAfterTheirLimits) {
    Start(1);
    // The setting commands themselves succeed; only the motor status below keeps the setters
    // waiting.
    for (int variant : {2, 3, 19}) fake_->OnCommand("MCNS", variant, Fields());
    // Status 1 means that the motor is still running, and this script never changes it, so each
    // wait runs to its limit.
    fake_->OnCommand("STSG", 10, Fields().U16(1));
    LogCapture log(LOG_INFO);
    struct Case {
        const char* name;
        std::function<void()> call;
        int code, ms, steps;
    };
    // The device class's own operations (the camera support around it
    // refuses the setters while the motor runs, and reads the pointer
    // centre back).
    const Case cases[] = {
        {"area", [&] { vardix_->VardixDevice::SetMeasurementArea(4); }, VELTO_ERROR_MOTOR_TIMEOUT, 50000, 100},
        {"specular", [&] { vardix_->VardixDevice::SetSpecularComponent(2); }, VELTO_ERROR_SPECULAR_MOTOR_TIMEOUT, 10000, 100},
        {"uv filter", [&] { vardix_->VardixDevice::SetUvFilter(999); }, VELTO_ERROR_MOTOR_TIMEOUT, 20000, 200},
    };
    // The limits and step counts give the polling intervals: 50000 ms in 100 steps is 500 ms for
    // the area, 10000 ms in 100 steps is 100 ms for the specular component, and 20000 ms in 200
    // steps is 100 ms for the UV filter.
    for (const Case& c : cases) {
        sleeps = sleptMs = 0;
        MarkSent();
        EXPECT_EQ(CodeOf(c.call), c.code) << c.name;
        EXPECT_EQ(sleptMs, c.ms) << c.name;
        EXPECT_EQ(sleeps, c.steps) << c.name;
        // The two timeout exceptions differ by motor, but both reach a caller of the return-code
        // interface as 182.
        EXPECT_EQ(ReturnCodeFromExceptionCode(c.code), 182);
        const auto sent = SentCodes();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.size(), static_cast<std::size_t>(c.steps) + 1) << "the command and one read per sleep";
    }
    // The area code sent for interface area 4.
    EXPECT_EQ(CodeOf([&] { vardix_->VardixDevice::SetMeasurementArea(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    for (const char* name : {"MCNS_2", "MCNS_3", "MCNS_19", "STSG_10"})
        EXPECT_TRUE(TraceMessages(log, name).empty()) << name;
}

TEST_F(OnlineVardix, PointerSwitchesGoOutLedFirstAndRefusalsSendNothing) {
    Start(2);
    for (int variant : {20, 21, 22}) fake_->OnCommand("DEVS", variant, Fields());
    // The switches exclude each other, so both on is refused as well as a value other than 0 or 1
    // in either place.
    for (const auto& p : {std::pair{1, 1}, std::pair{2, 0}, std::pair{0, -1}}) {
        EXPECT_EQ(CodeOf([&] { vardix_->VardixDevice::SetPointerEnable(p.first, p.second); }),
                  VELTO_ERROR_UNSUPPORTED_VALUE);
    }
    EXPECT_EQ(CodeOf([&] { vardix_->VardixDevice::SetPointerCenterPosition(480, 10); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { vardix_->VardixDevice::SetPointerCenterPosition(10, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The mark was last set in Start, so this one check covers all five refused calls above.
    EXPECT_TRUE(SentCodes().empty());

    // Both commands go out even though only the LED is turned on: the mark's 0 is sent explicitly
    // and does not rely on its earlier state.
    vardix_->VardixDevice::SetPointerEnable(1, 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "DEVS_20");
    EXPECT_EQ(sent[0].second, Fields().U16(1).bytes());
    EXPECT_EQ(sent[1].first, "DEVS_21");
    EXPECT_EQ(sent[1].second, Fields().U16(0).bytes());
    MarkSent();
    // 479 and 0 are the outermost accepted values; the calls above refused 480 and -1, one step
    // beyond them.
    vardix_->VardixDevice::SetPointerCenterPosition(479, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].second, (Fields().U16(479).U16(0).bytes()));

    // The LED's command failing leaves the mark's unsent.
    fake_->OnCommand("DEVS", 20, Error(0x01));
    MarkSent();
    EXPECT_NE(CodeOf([&] { vardix_->VardixDevice::SetPointerEnable(0, 0); }), 0);
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"DEVS_20"});
}

// Positions are checked on their whole value before they are narrowed to
// the command's field: the finder centre Vardix inherits from
// Rilko (-50..50, a signed byte in CAIS_5) and the pointer centre (0..479,
// unsigned 16 bits in DEVS_22).  A refused call sends nothing.
TEST_F(OnlineVardix, PositionsAreCheckedWholeBeforeTheyAreSent) {
    Start(20);
    // Both commands are scripted to succeed, so a value that slipped past the check would show up
    // as a sent request.
    fake_->OnCommand("CAIS", 5, Fields());
    fake_->OnCommand("DEVS", 22, Fields());
    // Each value would look valid after narrowing. As a signed byte 306 becomes 50, -306 becomes
    // -50 and 256 becomes 0; in unsigned 16 bits 65546 becomes 10, while -65536 and 65536 become
    // 0. A check made after the conversion would therefore accept them all and move the centre to
    // a wrong place.
    const struct {
        const char* what;
        std::function<void()> call;
    } refused[] = {
        {"centre 306", [&] { vardix_->VardixDevice::SetFinderCenterPosition(306, 0); }},
        {"centre -306", [&] { vardix_->VardixDevice::SetFinderCenterPosition(-306, 0); }},
        {"centre y 256", [&] { vardix_->VardixDevice::SetFinderCenterPosition(0, 256); }},
        {"pointer 65546", [&] { vardix_->VardixDevice::SetPointerCenterPosition(65546, 10); }},
        {"pointer -65536", [&] { vardix_->VardixDevice::SetPointerCenterPosition(-65536, 10); }},
        {"pointer y 65536", [&] { vardix_->VardixDevice::SetPointerCenterPosition(10, 65536); }},
    };
    for (const auto& c : refused) {
        MarkSent();
        EXPECT_EQ(CodeOf(c.call), VELTO_ERROR_INVALID_ARGUMENT) << c.what;
        EXPECT_TRUE(SentCodes().empty()) << c.what << ": nothing sent";
    }
    MarkSent();
    vardix_->VardixDevice::SetFinderCenterPosition(-50, 50);
    vardix_->VardixDevice::SetPointerCenterPosition(10, 479);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"CAIS_5", Fields().I8(-50).I8(50).bytes()},
                                                                  {"DEVS_22", Fields().U16(10).U16(479).bytes()}}));
}

TEST_F(OnlineVardix, CounterWritesReadTheGroupFirstAndChangeOneCounter) {
    Start(3);
    Fields counters;
    // The group holds 10, 20, 30, 40, 50 and 60; distinct values make a swapped or shifted counter
    // visible.
    for (std::uint32_t i = 1; i <= 6; ++i) counters.U32(i * 10);
    fake_->OnCommand("MTRG", 5, counters);
    fake_->OnCommand("MTRS", 5, Fields());
    EXPECT_EQ(CodeOf([&] { vardix_->SetMetrics(208, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty()) << "refused before the group read";
    vardix_->SetMetrics(208, 7);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "MTRG_5");
    EXPECT_EQ(sent[1].first, "MTRS_5");
    Fields expected;
    // Metric 208 is the fifth counter of the group. The write carries all six, so the others must
    // repeat what was just read: 10, 20, 30, 40, 7, 60.
    for (std::uint32_t i = 1; i <= 6; ++i) expected.U32(i == 5 ? 7 : i * 10);
    EXPECT_EQ(sent[1].second, expected.bytes());
    EXPECT_FALSE(vardix_->IsSupportedFunctionCode(1109));
    EXPECT_TRUE(vardix_->IsSupportedFunctionCode(1116));
}

TEST_F(OnlineVardix, TheLampCheckPutsTheConditionsBackWhenAFlashFails) {
    Start(4);
    fake_->OnCommand("MCNG", 24, Fields().U16(0));
    fake_->OnCommand("MCNG", 2, Fields().U16(1));  // area 4
    // These replies are the conditions found before the check: specular code 1 and UV filter 400.
    // They differ from the 0 and 999 that the check sets, so putting them back can be told from
    // leaving them alone.
    fake_->OnCommand("MCNG", 3, Fields().U16(1));
    fake_->OnCommand("MCNG", 19, Fields().U16(400));
    // Motor status 0 lets every setting finish at once, so the failure comes from the flash and
    // not from a timeout.
    fake_->OnCommand("STSG", 10, Fields().U16(0));
    for (int variant : {3, 19}) fake_->OnCommand("MCNS", variant, Fields());
    Fields counts;
    for (int i = 0; i < 76; ++i) counts.U32(10000);
    fake_->OnCommand("cget", 9, counts);
    // The flash is refused only after the specular component and the filter have been changed,
    // which is the case where the old values must still be restored.
    fake_->OnCommand("cmes", 0, Error(0x01));
    float r1 = 0, r2 = 0, r3 = 0;
    EXPECT_NE(CodeOf([&] { vardix_->CheckLampIntensityForColor(&r1, &r2, &r3); }), 0);
    std::vector<std::pair<std::string, Bytes>> conditions;
    for (const auto& s : Sent()) {
        if (s.first == "cget_9") {
            // The codes differ between commands: interface area 4 is 1 in the MCNG_2 reply but 0
            // in the cget_9 request.
            EXPECT_EQ(s.second, (Fields().U16(0).U16(0).U16(0).bytes())) << "area 4 is code 0";
        }
        if (s.first == "MCNS_3" || s.first == "MCNS_19") conditions.push_back(s);
    }
    // Two writes set up the check and two undo it, in the same order: specular component first,
    // then UV filter.
    ASSERT_EQ(conditions.size(), 4u);
    EXPECT_EQ(conditions[0].second, Fields().U16(0).bytes());
    EXPECT_EQ(conditions[1].second, Fields().U16(999).bytes());
    EXPECT_EQ(conditions[2].second, Fields().U16(1).bytes()) << "the specular component put back";
    EXPECT_EQ(conditions[3].second, Fields().U16(400).bytes()) << "the UV filter put back";
}

}  // namespace vardix_device_online
}  // namespace velto::test
