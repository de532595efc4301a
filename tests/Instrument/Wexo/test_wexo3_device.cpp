// WexoDevice3 offline and against a scripted instrument of ID-map version 3
// over loopback TCP (127.0.82.x): the class the factory makes, the
// disconnect with its optional shutdown, the time-outs of the protocol-3
// commands, the inherited traced senders, and DEBUG logs without a PIN, pass
// key or infrastructure SSID and without trace lines of protocol-3 commands.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Wexo/WexoDevice3.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/SecretTrace.h"

namespace wexo3_device {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::SecretLeaks;
using Bytes = std::vector<std::uint8_t>;

// The four secrets differ from one another, so a failed check tells which one leaked. This one
// fills the 8-byte PIN field of the wire completely, while the printer's is padded.
const std::string kPin = "80604020";
const std::string kPrinterPin = "97531";
const std::string kPassKey = "Zq7#Lm2!Vx9$Kt";
const std::string kInfraSsid = "CellarNet-QJW";

// The tags of the protocol-3 commands as a trace line would begin.
const char* const kProtocol3Tags[] = {"[COMS_1] ", "[COMS_5] ", "[DEVG_23] ", "[DEVS_23] ", "[DEVS_25]",
                                      "[LANS_",    "[LANG_",    "[lans_",     "[lang_",     "[BLTS_",
                                      "[BLTG_"};

// Every secret-carrying operation with kPin, kPrinterPin, kPassKey and
// kInfraSsid, each set and read back.
void RunSecretOperations(WexoDevice3& dev) {
    // The structures are zeroed before strcpy, so the bytes behind each terminator are defined
    // when the device reads the fixed-size fields.
    VeltoBluetoothInfo own{};
    std::strcpy(own.pin, kPin.c_str());
    dev.SetBluetoothForInstrument(&own);
    VeltoBluetoothInfo printer{};
    std::strcpy(printer.addr, "00a0b1c2d3e4");
    std::strcpy(printer.pin, kPrinterPin.c_str());
    dev.SetBluetoothForPrinter(&printer);
    VeltoWlanAdHocInfo adHoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, {}};
    std::strcpy(adHoc.PassKey, kPassKey.c_str());
    dev.SetWLANInfoForAdHoc(&adHoc);
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    std::strcpy(infra.Ssid, kInfraSsid.c_str());
    std::strcpy(infra.PassKey, kPassKey.c_str());
    // Slot 3 is used for both the write and the read below; in the offline map its name ends up
    // under LAN_4_Ssid3.
    dev.SetWLANInfoForInfrastructure(3, &infra);
    // One structure serves both reads, the second overwriting the first. The values do not matter
    // here, only what the calls write to the log.
    VeltoBluetoothInfo out{};
    dev.GetBluetoothForInstrument(&out);
    dev.GetBluetoothForPrinter(&out);
    VeltoWlanAdHocInfo adHocOut{};
    dev.GetWLANInfoForAdHoc(&adHocOut);
    VeltoWlanInfraInfo infraOut{};
    dev.GetWLANInfoForInfrastructure(3, &infraOut);
}

// Finding nothing proves something only if the operations really ran with logging on, so the
// callers also check that the secrets or the exchanges got through.
void ExpectNoSecretAndNoProtocol3Trace(const std::string& log) {
    EXPECT_EQ(SecretLeaks(log, kPin), 0) << "instrument PIN in the log";
    EXPECT_EQ(SecretLeaks(log, kPrinterPin), 0) << "printer PIN in the log";
    EXPECT_EQ(SecretLeaks(log, kPassKey), 0) << "pass key in the log";
    EXPECT_EQ(SecretLeaks(log, kInfraSsid), 0) << "infrastructure SSID in the log";
    // Tags that end in an underscore cover every variant of the command, such as LANS_0 to LANS_4.
    for (const char* tag : kProtocol3Tags) EXPECT_EQ(log.find(tag), std::string::npos) << tag;
}

// ------------------------------------------------------------------ offline

class OfflineWexo3 : public ::testing::Test {
protected:
    OfflineWexo3() : dev(0, ConnectInfo{}, nullptr) {
        // The device has no instrument behind it: commands read and write OfflineMap, whose keys
        // are built like COM_1_RemoteMode, and the tests look at that map in place of a wire.
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
    }
    WexoDevice3 dev;
};

TEST(Wexo3Factory, EveryVersionButOneAndTwoMakesARealWexoDevice3) {
    // The list includes 0 and 65535, the ends of the 16-bit range the version has on the wire, so
    // an unknown or missing version also gets the newest class.
    for (int version : {0, 3, 4, 7, 65535}) {
        ConnectInfo info;
        std::strcpy(info.ProductName, "Wexo");
        info.IDMapVer = version;
        const auto device = VeltoDevice::CreateDevice(0, info, nullptr);
        EXPECT_NE(dynamic_cast<WexoDevice3*>(device.get()), nullptr) << version;
        EXPECT_NE(dynamic_cast<WexoDevice2*>(device.get()), nullptr) << version;
    }
    for (int version : {1, 2}) {
        ConnectInfo info;
        std::strcpy(info.ProductName, "Wexo");
        info.IDMapVer = version;
        const auto device = VeltoDevice::CreateDevice(0, info, nullptr);
        // Needed before the cast: a null device would also give a null cast result, and the check
        // below would pass for a device that was never made.
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(dynamic_cast<WexoDevice3*>(device.get()), nullptr) << version;
    }
}

TEST_F(OfflineWexo3, TheDefaultMapHoldsNoKeyOfTheProtocol3Operations) {
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the key starts with the prefix.
    for (const auto& [key, value] : dev.OfflineMap)
        for (const char* prefix : {"COM_1_", "COM_5_", "DEV_23_", "LAN_", "BLT_"})
            EXPECT_NE(key.rfind(prefix, 0), 0u) << key;
    EXPECT_EQ(dev.OfflineMap.at("INI_4_VerMinor"), "20");
}

TEST_F(OfflineWexo3, DisconnectShutsDownOnlyWithWakeOnAndTheSwitch) {
    {
        // Each disconnect gets its own scope and capture, so a line logged by an earlier one
        // cannot satisfy or spoil a later count.
        velto::test::LogCapture log(LOG_DEBUG);
        dev.Disconnect();
        EXPECT_EQ(dev.OfflineMap.at("COM_1_RemoteMode"), "0");
        EXPECT_EQ(log.Count("disconnect."), 1);
        EXPECT_TRUE(log.Has("WexoDevice3::Disconnect"));
        EXPECT_TRUE(log.Has("Instrument/WexoDevice3"));
        EXPECT_FALSE(log.Has("Shutdown")) << "no wake-on key: the setting reads 0";
    }
    // The setting stays in the map for the rest of the test; from here on only the switch or an
    // error can hold the shutdown back.
    dev.SetWakeOnCommunication(1);
    {
        velto::test::LogCapture log(LOG_DEBUG);
        dev.Disconnect();
        EXPECT_EQ(log.Count("Shutdown"), 1);
    }
    dev.SetShutdownEnable(0);
    {
        velto::test::LogCapture log(LOG_DEBUG);
        dev.Disconnect();
        EXPECT_FALSE(log.Has("Shutdown")) << "the switch is off";
    }
    // The switch goes back on so that the injected error is the only reason left for a missing
    // shutdown.
    dev.SetShutdownEnable(1);
    dev.OfflineErrorCode.Set(-9986);
    {
        velto::test::LogCapture log(LOG_DEBUG);
        EXPECT_EQ(CodeOf([&] { dev.Disconnect(); }), -9986);
        EXPECT_FALSE(log.Has("Shutdown")) << "a failed remote-mode command ends the disconnect";
    }
}

TEST_F(OfflineWexo3, APendingErrorIsThrownAtTheFirstCommandOnce) {
    // The injected code is used up by the command that throws it. The first call fails on its
    // first command and leaves both keys unwritten; the same call repeated then goes through.
    dev.OfflineErrorCode.Set(-9986);
    const VeltoWlanPowerControl power{{2, 2, 20, 14}};
    EXPECT_EQ(CodeOf([&] { dev.SetWLANPowerControl(&power); }), -9986);
    EXPECT_EQ(dev.OfflineMap.count("LAN_5_TransRate"), 0u);
    EXPECT_EQ(dev.OfflineMap.count("LAN_7_BluetoothPowerLevel"), 0u) << "the second command is not sent";
    dev.SetWLANPowerControl(&power);
    EXPECT_EQ(dev.OfflineMap.at("LAN_7_BluetoothPowerLevel"), "14");

    // A refused call sends nothing, so the error stays pending.
    dev.OfflineErrorCode.Set(-9986);
    EXPECT_EQ(CodeOf([&] { dev.SetWakeOnCommunication(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // The error left over from the refused call strikes here, at the next command that is really
    // sent, and its value is not stored.
    EXPECT_EQ(CodeOf([&] { dev.SetOperationMode(0); }), -9986);
    EXPECT_EQ(dev.OfflineMap.count("COM_5_OperationMode"), 0u);
}

TEST_F(OfflineWexo3, DebugLogHoldsNoSecretAndNoProtocol3Trace) {
    velto::test::LogCapture log(LOG_DEBUG);
    RunSecretOperations(dev);
    dev.SetOperationMode(0);
    dev.SetWakeOnCommunication(1);
    dev.Disconnect();
    // Without this check the log test would pass just as well if the operations had done nothing.
    EXPECT_EQ(dev.OfflineMap.at("BLT_0_BluetoothPIN"), kPin) << "the secrets reached the simulated instrument";
    // Compared as a prefix, so whatever follows the name in the stored field is of no concern.
    EXPECT_EQ(dev.OfflineMap.at("LAN_4_Ssid3").rfind(kInfraSsid, 0), 0u);
    ExpectNoSecretAndNoProtocol3Trace(log.Text());
}

// ------------------------------------------------------------------- online

class OnlineWexo3 : public velto::test::ScriptedWexoTest<> {
protected:
    // Every test passes a different host number, which gives each scripted instrument an address
    // of its own.
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(82, host));  // 127.0.82.<host>: this file's own net
        ScriptWexoConnect();
        // Has to be in place before ConnectWexo, because the version read during the connect picks
        // the class.
        fake_->OnCommand("INIG", 9, Fields().U16(3));
        ConnectWexo();
        wexo3_ = std::dynamic_pointer_cast<WexoDevice3>(wexo_);
        ASSERT_NE(wexo3_, nullptr) << "no protocol-3 class for ID-map version 3";
    }
    // Counts from the last mark. Right after Start the list is empty of the connect's own
    // commands, so the tests need no MarkSent for their first step.
    std::vector<std::string> Codes() const { return SentCodes(); }
    std::shared_ptr<WexoDevice3> wexo3_;
};

TEST_F(OnlineWexo3, DisconnectSendsTheShutdownOnlyWithWakeOnAndTheSwitch) {
    Start(1);
    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    fake_->OnCommand("DEVS", 25, Fields());
    wexo3_->Disconnect();
    // Remote mode is switched off first, then the wake-on setting is read, and only a reading of 1
    // leads to the shutdown command.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(Sent()[0].second, Fields().I32(0).bytes()) << "remote mode off";
    EXPECT_TRUE(Sent()[2].second.empty());

    MarkSent();
    // With the switch off the setting is still read; only the last command is missing.
    wexo3_->SetShutdownEnable(0);
    wexo3_->Disconnect();
    EXPECT_EQ(Codes(), (std::vector<std::string>{"COMS_1", "DEVG_23"}));

    MarkSent();
    wexo3_->SetShutdownEnable(1);
    // Scripting the same command again replaces its earlier reply, here from on to off.
    fake_->OnCommand("DEVG", 23, Fields().U16(0));
    wexo3_->Disconnect();
    EXPECT_EQ(Codes(), (std::vector<std::string>{"COMS_1", "DEVG_23"}));

    // A wake-on code without an interface value: -9952, no shutdown.
    MarkSent();
    fake_->OnCommand("DEVG", 23, Fields().U16(2));
    // The error comes from the second command, so remote mode has already been switched off when
    // the exception reaches the caller.
    EXPECT_EQ(CodeOf([&] { wexo3_->Disconnect(); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"COMS_1", "DEVG_23"}));
}

// The remote-mode command of the disconnect is given 2000 ms (read back
// from the link, not waited out; Halvo34Online spends the real time), and
// when it times out the link's one retry is all that follows.
TEST_F(OnlineWexo3, TheRemoteModeCommandWaitsTwoSeconds) {
    // Created before Start so that the connect's own COMS_1 is recorded too; it is the first entry
    // in the lists below.
    velto::test::ExchangeTimeouts timeouts;
    Start(2);
    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    fake_->OnCommand("DEVS", 25, Fields());
    wexo3_->Disconnect();
    EXPECT_EQ(Codes(), (std::vector<std::string>{"COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(timeouts.For("COMS_1"), (std::vector<int>{kWexoTimeoutMs, 2000}))
        << "the connect's remote-mode command takes the Wexo senders' time-out, the disconnect's 2000 ms";
    MarkSent();
    // Two faults are needed, one for the first attempt and one for the link's retry; with a single
    // one the retry would be answered and the disconnect would go on.
    fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    // The cap shortens the real wait only; the list below still shows the 2000 ms that the link
    // was given.
    timeouts.Cap(300);
    EXPECT_EQ(CodeOf([&] { wexo3_->Disconnect(); }), VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"COMS_1", "COMS_1"})) << "the link's one retry, then nothing";
    // The entries are the connect, the first disconnect, the attempt that timed out and its retry.
    EXPECT_EQ(timeouts.For("COMS_1"), (std::vector<int>{kWexoTimeoutMs, 2000, 2000, 2000}));
}

// The wireless mode change is given 35000 ms; the other protocol-3 commands
// take the link's default of 10000 ms (not the 15000 ms of the traced Wexo
// senders).  Read back from the link: Halvo4WirelessOnline waits for a late
// reply in real time.
TEST_F(OnlineWexo3, SetWirelessWaitsLongerThanTheLinkDefault) {
    velto::test::ExchangeTimeouts timeouts;
    Start(3);
    fake_->OnCommand("LANS", 0, Fields());
    wexo3_->SetWireless(6);
    ASSERT_EQ(Sent().size(), 1u);
    // The mode travels as a single byte, not as the 32-bit number that the remote-mode command
    // uses.
    EXPECT_EQ(Sent()[0], (std::pair<std::string, Bytes>{"LANS_0", Bytes{6}}));
    EXPECT_EQ(timeouts.For("LANS_0"), std::vector<int>{35000});
}

TEST_F(OnlineWexo3, OtherProtocol3CommandsTakeTheLinkDefault) {
    velto::test::ExchangeTimeouts timeouts;
    Start(4);
    fake_->OnCommand("LANS", 1, Fields());
    wexo3_->SetWLANPort(1024);
    EXPECT_EQ(timeouts.For("LANS_1"), std::vector<int>{CCommunication::kDefaultTimeoutMs});
}

// The commands Wexo 3 keeps from Wexo 1 and 2 (the calibration status, the
// display conditions) are given the Wexo senders' 15000 ms on it too; only
// its protocol-3 commands take other time-outs (above).
TEST_F(OnlineWexo3, InheritedCommandsWaitTheWexoTimeout) {
    velto::test::ExchangeTimeouts timeouts;
    Start(8);
    fake_->OnCommand("STSG", 4, Fields().I32(3));
    fake_->OnCommand("OCNG", 2, Fields().I32(1));
    std::int32_t status = -1;
    wexo3_->GetCalibrationStatus(&status);
    std::int32_t type = -1;
    wexo3_->GetDisplayType(&type);
    EXPECT_EQ(timeouts.For("STSG_4"), std::vector<int>{kWexoTimeoutMs});
    EXPECT_EQ(timeouts.For("OCNG_2"), std::vector<int>{kWexoTimeoutMs});
    // Pins the number itself: the two checks above compare with the constant and would follow any
    // change to it.
    EXPECT_EQ(kWexoTimeoutMs, 15000);
}

TEST_F(OnlineWexo3, CommandsTravelAsTheSharedLayouts) {
    Start(5);
    fake_->OnCommand("COMS", 5, Fields());
    fake_->OnCommand("DEVS", 23, Fields());
    fake_->OnCommand("LANS", 3, Fields());
    fake_->OnCommand("BLTS", 1, Fields());
    fake_->OnCommand("BLTS", 2, Fields());
    // SetWakeOnCommunication reads this before it writes DEVS_23, so the command must have a reply
    // or the setting would never be sent.
    fake_->OnCommand("DEVG", 9, Fields().I32(0));
    // Interface mode 5 is sent as 1, as the first payload check shows; the value is translated,
    // not passed through.
    wexo3_->SetOperationMode(5);
    wexo3_->SetWakeOnCommunication(1);
    VeltoWlanAdHocPlusInfo plus{11, 200, 3, 1, "open"};
    wexo3_->SetWLANInfoPlusForAdHoc(&plus);
    // Channel 11 was accepted and 12 is refused on the host, so the list below holds one LANS_3
    // only.
    plus.OperationCh = 12;
    EXPECT_EQ(CodeOf([&] { wexo3_->SetWLANInfoPlusForAdHoc(&plus); }), VELTO_ERROR_INVALID_ARGUMENT);
    VeltoBluetoothInfo printer{};
    std::strcpy(printer.addr, "00a0b1c2d3e4");
    std::strcpy(printer.pin, "1234");
    std::memcpy(printer.pin + 5, "99", 2);  // stale bytes behind the terminator
    // One call makes two commands, the address in BLTS_1 and then the PIN in BLTS_2.
    wexo3_->SetBluetoothForPrinter(&printer);
    const auto sent = Sent();
    ASSERT_EQ(Codes(), (std::vector<std::string>{"COMS_5", "DEVG_9", "DEVS_23", "LANS_3", "BLTS_1", "BLTS_2"}));
    EXPECT_EQ(sent[0].second, Fields().I32(1).bytes());
    EXPECT_EQ(sent[2].second, Fields().U16(1).bytes());
    // The wire order differs from the structure: the fourth member, 1, goes behind the 32-byte
    // text.
    EXPECT_EQ(sent[3].second, Fields().U8(11).U16(200).U16(3).Text("open", 32).U16(1).bytes());
    // The address was given in lower case and goes out in upper case, 12 characters without a
    // terminator.
    EXPECT_EQ(sent[4].second, Fields().Text("00A0B1C2D3E4", 12).bytes());
    EXPECT_EQ(sent[5].second, Fields().Text("1234", 8).bytes()) << "zeros after the PIN's terminator";
    auto data = std::make_unique<VeltoWlanTestData>();
    data->mode = 1;
    wexo3_->SendWLANTestData(data.get());
    EXPECT_EQ(Sent().size(), 6u) << "test type 1 sends nothing";
}

TEST_F(OnlineWexo3, InheritedSendersKeepTheirTraces) {
    Start(6);
    // Opened after Start, so the connect's trace lines are not in the count.
    velto::test::LogCapture log(LOG_INFO);
    fake_->OnCommand("OCNG", 2, Fields().I32(1));
    std::int32_t type = -1;
    wexo3_->GetDisplayType(&type);
    EXPECT_EQ(log.Count("[OCNG_2] >DispCondType="), 1) << log.Text();
}

TEST_F(OnlineWexo3, DebugLogHoldsNoSecretAndNoProtocol3Trace) {
    Start(7);
    velto::test::MondayLogCapture log(LOG_DEBUG);
    for (int variant : {0, 1, 2}) fake_->OnCommand("BLTS", variant, Fields());
    fake_->OnCommand("LANS", 2, Fields());
    fake_->OnCommand("LANS", 4, Fields());
    // The replies carry the secrets as well, so the reading side is tested for leaks along with
    // the writing side.
    fake_->OnCommand("BLTG", 0, Fields().Text(kPin, 8));
    fake_->OnCommand("BLTG", 1, Fields().Text("00A0B1C2D3E4", 12));
    fake_->OnCommand("BLTG", 2, Fields().Text(kPrinterPin, 8));
    fake_->OnCommand("LANG", 2, Fields().U16(192).U16(168).U16(0).U16(10).U16(255).U16(255).U16(255).U16(0).U8(1)
                                    .Text(kPassKey, 63));
    fake_->OnCommand("LANG", 4, Fields().U8(1).U8(2).Zeros(24).Text(kInfraSsid, 32).Text(kPassKey, 63));
    fake_->OnCommand("COMS", 5, Fields());
    RunSecretOperations(*wexo3_);
    wexo3_->SetOperationMode(1);
    // The setters send 5 commands, as the printer takes two, the getters send 5 for the same
    // reason, and SetOperationMode adds one.
    EXPECT_EQ(SentCodes().size(), 11u);
    EXPECT_TRUE(log.Has("(Command) LANS 4")) << "the exchanges are logged";
    ExpectNoSecretAndNoProtocol3Trace(log.Text());
}

}  // namespace wexo3_device
