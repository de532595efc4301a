// DorvoDevice3 on its simulated instrument and against a scripted Dorvo of
// protocol version 3 over loopback TCP (127.0.206.x): the class the
// registry builds, the disconnect with its shutdown order, the operation
// mode and the screen direction of each device, the wireless mode change's
// time-out, a wake-on reply outside its values, and the untraced send path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Dorvo/DorvoDevice3.h"
#include "Instrument/Protocols/Protocol45DeviceFixtures.h"
#include "support/ExceptionCode.h"
#include "support/ExchangeTimeouts.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;

// Versions 4 and 9 have no class of their own and fall back to this one. Version 2 has its own row
// and must not.
TEST(Dorvo3Class, RegistryBuildsItForVersionThreeAndEveryVersionWithoutARow) {
    ConnectInfo info;
    info.SetProductName("Dorvo");
    for (std::uint16_t version : {3, 4, 9}) {
        info.IDMapVer = version;
        EXPECT_NE(std::dynamic_pointer_cast<DorvoDevice3>(VeltoDevice::CreateDevice(0, info, nullptr)), nullptr)
            << version;
    }
    info.IDMapVer = 2;
    EXPECT_EQ(std::dynamic_pointer_cast<DorvoDevice3>(VeltoDevice::CreateDevice(0, info, nullptr)), nullptr);
}

// The lookup needs neither a connection nor a map, so both devices are made bare. Code 1559
// becomes 77 in version 3, while version 2 does not know it and leaves the caller's number as it
// was.
TEST(Dorvo3Class, TheWirelessFunctionIsNumberSeventySevenEveryOtherCodeAsVersionTwo) {
    DorvoDevice3 v3(0, ConnectInfo{}, nullptr);
    DorvoDevice2 v2(0, ConnectInfo{}, nullptr);
    std::uint16_t id = 0;
    ASSERT_TRUE(v3.ConvertFunctionCodeToFuncId(1559, &id));
    EXPECT_EQ(id, 77);
    std::uint16_t untouched = 4321;
    EXPECT_FALSE(v2.ConvertFunctionCodeToFuncId(1559, &untouched));
    EXPECT_EQ(untouched, 4321);
    for (int code : {1216, 1552, 1500}) {
        // Both start at the same value, so a code that neither class knows also compares equal.
        std::uint16_t mine = 0, base = 0;
        EXPECT_EQ(v3.ConvertFunctionCodeToFuncId(code, &mine), v2.ConvertFunctionCodeToFuncId(code, &base)) << code;
        EXPECT_EQ(mine, base) << code;
    }
}

using OfflineDorvo3 = velto::test::OfflineDeviceTest<DorvoDevice3>;

// Three disconnects in a row: a plain one, one with an error pending, and one with wake-on set,
// the only one of them that logs a shutdown.
TEST_F(OfflineDorvo3, DisconnectEndsRemoteModeAndAPendingErrorTouchesNothing) {
    velto::test::LogCapture log(LOG_DEBUG);
    dev.Disconnect();
    EXPECT_EQ(dev.OfflineMap.at("COM_1_RemoteMode"), "0");
    EXPECT_FALSE(log.Has("Shutdown"));

    // The first disconnect left this at 0; it is set to 1 again so that a change by the failing
    // call would be seen.
    dev.OfflineMap["COM_1_RemoteMode"] = "1";
    dev.OfflineErrorCode.Set(-7002);
    const auto before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.Disconnect(); }), -7002);
    EXPECT_TRUE(dev.OfflineMap == before) << "the error comes before the map is touched";

    // The pending error was used up by the call that threw it, so nothing has to be cleared before
    // the next disconnect.
    dev.OfflineMap["DEV_23_WakeOnModeOnOff"] = "1";
    dev.Disconnect();
    EXPECT_EQ(dev.OfflineMap.at("COM_1_RemoteMode"), "0") << "the next disconnect runs normally";
    EXPECT_EQ(log.Count("Shutdown"), 1);
    EXPECT_TRUE(log.Has("disconnect."));
    auto expected = before;
    expected["COM_1_RemoteMode"] = "0";
    expected["DEV_23_WakeOnModeOnOff"] = "1";
    EXPECT_TRUE(dev.OfflineMap == expected) << "the shutdown order changes nothing else";
}

// A version-3 device whose screen direction lives in the test.
class ScreenDorvo3 : public DorvoDevice3 {
public:
    // The map is built by hand because Connect is not called here, and SetOperationMode writes its
    // value there in offline mode.
    ScreenDorvo3() : DorvoDevice3(0, ConnectInfo{}, nullptr) {
        OfflineMode = true;
        BuildOfflineMap();
    }
    void SetScreenDirection(int inDirection) override { direction = inDirection; }
    void GetScreenDirection(int* outDirection) override { *outDirection = direction; }
    // A member of each object, so the test can tell which device's screen was turned.
    int direction = 1;
};

// Mode 0 turns the screen to direction 0 and is stored as 1, the reverse of its number. Going back
// to mode 1 brings back the direction from before. The second device was never in mode 0 and so
// has nothing to restore.
TEST(Dorvo3OperationMode, OnlyTheDeviceChangedTurnsItsScreen) {
    ScreenDorvo3 changed;
    ScreenDorvo3 other;
    changed.SetOperationMode(0);
    EXPECT_EQ(changed.direction, 0);
    EXPECT_EQ(changed.OfflineMap.at("COM_5_OperationMode"), "1");
    other.SetOperationMode(1);
    EXPECT_EQ(other.direction, 1) << "the other device's flag is its own";
    changed.SetOperationMode(1);
    EXPECT_EQ(changed.direction, 1) << "restored";
}

// ------------------------------------------------------------------ online

// A scripted Dorvo of ID-map version 3 on 127.0.206.<1 + n>.
struct DorvoFamily {
    using V4 = DorvoDevice3;
    using V5 = DorvoDevice3;
    static constexpr const char* kProduct = "Dorvo";
    static constexpr int kNet = 206;
    // The first argument of Start is added to this, so the tests' 0 to 3 take hosts 1 to 4.
    static constexpr int kFirstHost = 1;
};
using OnlineDorvo3 = velto::test::OnlineProtocol45<DorvoFamily>;

// The order on the wire is fixed: remote mode ends first, then wake-on is asked for, and the
// shutdown command goes last because it depends on that answer.
TEST_F(OnlineDorvo3, DisconnectSendsTheShutdownOnlyWithWakeOnAndTheSwitchOn) {
    velto::test::ExchangeTimeouts timeouts;
    Start(0, 3);
    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    MarkSent();
    v4_->Disconnect();
    EXPECT_EQ(Sent(), (SentList{Command("COMS_1", Fields().U16(0)), Command("DEVG_23", Fields()),
                                Command("DEVS_25", Fields())}));
    EXPECT_EQ(timeouts.For("COMS_1").back(), 2000);
    EXPECT_EQ(log_.Count("Shutdown"), 1);
    EXPECT_TRUE(log_.Has("disconnect."));

    // With the switch off the device still asks for wake-on but leaves out the shutdown command.
    // The log count stays at the 1 of the first disconnect.
    v4_->SetShutdownEnable(0);
    MarkSent();
    v4_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"})) << "the switch is off";
    EXPECT_EQ(log_.Count("Shutdown"), 1);
}

TEST_F(OnlineDorvo3, OperationModeOneTravelsAsZeroAndEveryOtherAsOne) {
    Start(1, 3);
    MarkSent();
    for (int mode : {1, 0, 5}) v4_->SetOperationMode(mode);
    SentList modes;
    // Only the mode commands are kept, as a mode change may send others, such as those for the
    // screen direction.
    for (const auto& s : Sent())
        if (s.first == "COMS_5") modes.push_back(s);
    const auto zero = Command("COMS_5", Fields().U16(0));
    const auto one = Command("COMS_5", Fields().U16(1));
    // Modes 1, 0 and 5 go out as 0, 1 and 1: the value sent only says whether the mode differs
    // from 1.
    EXPECT_EQ(modes, (SentList{zero, one, one}));
}

TEST_F(OnlineDorvo3, SetWirelessWaitsItsOwnTimeAndNothingIsTraced) {
    velto::test::LogCapture info(LOG_INFO);
    velto::test::ExchangeTimeouts timeouts;
    Start(2, 3);
    fake_->OnCommand("LANS", 0, Fields());
    MarkSent();
    v4_->SetWireless(6);
    EXPECT_EQ(Sent(), (SentList{Command("LANS_0", Fields().U8(6))}));
    // Exactly one exchange took place, and it was given 35000 as its time-out, far more than the
    // 2000 of the remote-mode command.
    EXPECT_EQ(timeouts.For("LANS_0"), std::vector<int>{35000});
    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    int wake = -1;
    v4_->GetWakeOnCommunication(&wake);
    EXPECT_EQ(wake, 1);
    // Both the setter and the getter have to stay out of the log at Info level.
    for (const char* code : {"[LANS_0]", "[DEVG_23]"}) EXPECT_TRUE(info.Lines(code).empty()) << code;
}

TEST_F(OnlineDorvo3, AWakeOnReplyOutsideItsValuesIsUnexpected) {
    Start(3, 3);
    // A 2 is reported as an error and not handed on to the caller as if it meant on.
    fake_->OnCommand("DEVG", 23, Fields().U16(2));
    int wake = -1;
    EXPECT_EQ(CodeOf([&] { v4_->GetWakeOnCommunication(&wake); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

}  // namespace
