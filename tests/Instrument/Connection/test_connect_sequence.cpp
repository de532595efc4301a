// The model-independent first phase of connecting, command execution and
// device-class selection, against the fake instrument over loopback TCP.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Communication/Communication.h"
#include "Instrument/CoreFakeDevice.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"
#include "support/SimulatedModels.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::WirelessLimitsScope;
using Reply = FakeInstrument::Reply;

// Builds the INIG 0 reply in its field order: serial number, name in a 32-byte field, receive
// buffer, packet buffer, response time. The last three are fixed, and the tests compare against
// 4096, 1024 and 350.
Reply Ini0(std::int32_t serial, std::string_view name) {
    return Reply(Fields().I32(serial).Text(name, 32).I32(4096).I32(1024).I32(350));
}

// An instrument error reply ("ER2 ") with one status bit set.
Reply ErrorReply(unsigned bit) {
    // The status text makes it an error, and the bit selects which one: bit 2 arrives as
    // VELTO_ERROR_NO_ZERO_CALIBRATION, bit 20 as VELTO_ERROR_NO_DATA.
    Reply bad(Fields().U16(0));
    bad.status = "ER2 ";
    bad.statusNumber = 1u << bit;
    return bad;
}

// Milliseconds f takes.
template <class F>
long ElapsedMs(F&& f) {
    // The steady clock can't be set back or forward during the measurement. Results of f come back
    // through variables it captures.
    const auto start = std::chrono::steady_clock::now();
    f();
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Start builds the instrument and the link, ScriptIdentity prepares the three replies, and Run
// performs the sequence. OnlineDevice below reuses it to get an open link without connecting.
class ConnectSequence : public ::testing::Test {
protected:
    void Start(int id) {
        // Some tests call Start several times. The old link is closed first, while its instrument
        // still exists, and the old limits go before the new ones are made for the next port.
        link_.reset();
        limits_.reset();
        fake_.reset();
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.52." + std::to_string(id), 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        link_ = std::make_shared<CCommunication>();
        ASSERT_EQ(link_->Open(fake_->PortName()), 0);
    }
    // Replies have to be scripted before Run, since an unscripted command gets no answer. The
    // silence tests use that and script the other commands by hand.
    void ScriptIdentity(std::uint8_t protocol, Reply ini0, Reply ini9) {
        fake_->OnCommand("LANG", 8, Reply(Fields().U8(protocol)));
        fake_->OnCommand("INIG", 0, std::move(ini0));
        fake_->OnCommand("INIG", 9, std::move(ini9));
    }
    // Turns the outcome into one number: 0 for success, otherwise the code of the warning or
    // error. Warnings are status bits such as 0x50, while the error codes checked here are
    // negative.
    int Run(ConnectInfo& info) {
        try {
            VeltoDevice::Connect(link_, &info);
        } catch (const VeltoWarningException& w) {
            return w.GetCode();
        } catch (const VeltoException& e) {
            return e.GetCode();
        }
        return 0;
    }
    LogCapture log_{LOG_INFO};
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    std::shared_ptr<CCommunication> link_;
};

TEST_F(ConnectSequence, SendsTheThreeIdentificationCommandsInOrderAndFillsConnectInfo) {
    Start(1);
    ScriptIdentity(0, Ini0(123456, "Fake"), Reply(Fields().U16(3)));
    ConnectInfo info;
    info.WaveLengthStart = 99;  // the sequence starts from a cleared record
    EXPECT_EQ(Run(info), 0);
    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].codeText, "LANG");
    EXPECT_EQ(requests[0].variant, 8);
    EXPECT_EQ(requests[1].codeText, "INIG");
    EXPECT_EQ(requests[1].variant, 0);
    EXPECT_EQ(requests[2].codeText, "INIG");
    EXPECT_EQ(requests[2].variant, 9);
    for (const auto& r : requests) EXPECT_EQ(r.payload.size(), 4u);  // the variant alone

    EXPECT_EQ(info.ProductNameView(), "Fake");
    EXPECT_EQ(info.SerialNo, 123456);
    EXPECT_EQ(info.ReceiveBufUpper, 4096);
    EXPECT_EQ(info.PacketBufUpper, 1024);
    EXPECT_EQ(info.ResponseTime, 350);
    EXPECT_EQ(info.IDMapVer, 3);
    EXPECT_EQ(info.WaveLengthStart, 0);

    EXPECT_TRUE(log_.Has("(Connect) SetProtocolType:0"));
    EXPECT_TRUE(log_.Has("(Connect) Serial No. 123456"));
    EXPECT_TRUE(log_.Has("(Connect) Product Name. Fake"));
    // The text is compared exactly as it is logged, spelling included.
    EXPECT_TRUE(log_.Has("(Connect) RecieveBufferSize. 4096"));
    EXPECT_TRUE(log_.Has("(Connect) PacketBufferSize. 1024"));
    EXPECT_TRUE(log_.Has("(Connect) ResponseTime. 350"));
    EXPECT_TRUE(log_.Has("(Connect) IDMapVersion. 3"));
    EXPECT_TRUE(log_.Has("[INIG_9] >IDMapVer=3"));
    EXPECT_TRUE(log_.Has("[INIG_0] >SerialNo=123456"));
}

TEST_F(ConnectSequence, ProtocolTypeFromTheInstrument) {
    struct Row {
        std::uint8_t reported;
        int type;
        // The buffer size in use is not simply the 1024 the instrument reports: type 1 brings it
        // down to 200. A reported 2 is treated as type 0 and keeps 1024.
        std::size_t buffer;
    } rows[] = {{0, 0, 1024}, {1, 1, 200}, {2, 0, 1024}};
    // Each row gets an address of its own, 2 to 4. Other tests use the numbers after that.
    int id = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.reported));
        Start(id++);
        // The fake instrument must frame its data the way the link will once it has switched to
        // type 1, otherwise the INIG commands that follow could not be exchanged.
        fake_->SetStuffing(r.reported == 1);
        ScriptIdentity(r.reported, Ini0(1, "Fake"), Reply(Fields().U16(1)));
        ConnectInfo info;
        EXPECT_EQ(Run(info), 0);
        EXPECT_EQ(link_->GetProtocolType(), r.type);
        EXPECT_EQ(link_->GetPacketBufferSize(), r.buffer);
        // The log line shows the value as reported, so the third row logs 2 although the link ends
        // up with type 0.
        EXPECT_TRUE(log_.Has("(Connect) SetProtocolType:" + std::to_string(r.reported)));
    }
}

TEST_F(ConnectSequence, SilentProtocolCommandIsTolerated) {
    Start(5);
    fake_->OnCommand("INIG", 0, Ini0(5, "Fake"));
    fake_->OnCommand("INIG", 9, Reply(Fields().U16(2)));
    // LANG_8 unscripted: the fake records it and never answers.  It waits
    // 200 ms (the link may try twice), never the link's default time-out.
    ConnectInfo info;
    int code = -1;
    const long ms = ElapsedMs([&] { code = Run(info); });
    EXPECT_EQ(code, 0);
    // 180 leaves a little room for timers below the 200 ms wait. The upper limit is generous, to
    // allow a second try and a busy machine.
    EXPECT_GE(ms, 180);
    EXPECT_LT(ms, 5000);
    EXPECT_EQ(info.IDMapVer, 2);
    EXPECT_EQ(link_->GetProtocolType(), 0);
    // Without an answer there is no number to log, so the line names the normal type instead.
    EXPECT_TRUE(log_.Has("(Connect) SetProtocolType:PROTOCOL_TYPE_NORMAL"));
}

TEST_F(ConnectSequence, SilentProductInformationEndsTheSequenceAfterItsOwnTimeOut) {
    Start(15);
    fake_->OnCommand("LANG", 8, Reply(Fields().U8(0)));
    fake_->OnCommand("INIG", 9, Reply(Fields().U16(2)));
    // INIG_0 unscripted: it waits 400 ms (the link may try twice), never the
    // link's default time-out, and INIG_9 is never sent.
    ConnectInfo info;
    // Starts at the value that would mean success, so the check below can pass only if Run reports
    // a failure.
    int code = 0;
    const long ms = ElapsedMs([&] { code = Run(info); });
    EXPECT_NE(code, 0);
    EXPECT_GE(ms, 380);
    EXPECT_LT(ms, 5000);
    const auto requests = fake_->Requests();
    ASSERT_FALSE(requests.empty());
    // The last request is checked and not the number of requests, because a repeated INIG 0 is
    // allowed. An INIG 9 at the end would mean that the sequence went on.
    EXPECT_EQ(requests.back().codeText, "INIG");
    EXPECT_EQ(requests.back().variant, 0);
    EXPECT_FALSE(log_.Has("(Connect) Serial No."));
}

TEST_F(ConnectSequence, WarningsAreCollectedAndReportedOnceAtTheEnd) {
    Start(6);
    Reply ini0 = Ini0(77, "Fake");
    ini0.statusNumber = 0x10;
    Reply ini9(Fields().U16(4));
    ini9.statusNumber = 0x40;
    ScriptIdentity(0, ini0, ini9);
    ConnectInfo info;
    // The two warnings are merged bit by bit: 0x10 | 0x40 = 0x50. Throwing at the first one would
    // give 0x10 and leave IDMapVer unread.
    EXPECT_EQ(Run(info), 0x50);
    // Filled, and all six lines written, before the warning is thrown.
    EXPECT_EQ(info.SerialNo, 77);
    EXPECT_EQ(info.ProductNameView(), "Fake");
    EXPECT_EQ(info.ReceiveBufUpper, 4096);
    EXPECT_EQ(info.PacketBufUpper, 1024);
    EXPECT_EQ(info.ResponseTime, 350);
    EXPECT_EQ(info.IDMapVer, 4);
    for (const char* line : {"(Connect) Serial No. 77", "(Connect) Product Name. Fake",
                             "(Connect) RecieveBufferSize. 4096", "(Connect) PacketBufferSize. 1024",
                             "(Connect) ResponseTime. 350", "(Connect) IDMapVersion. 4"})
        EXPECT_EQ(log_.Count(line), 1) << line;
    // The log gives each status in decimal: 0x10 is 16 and 0x40 is 64.
    EXPECT_TRUE(log_.Has("INIG warning: 16"));
    EXPECT_TRUE(log_.Has("INIG warning: 64"));
}

TEST_F(ConnectSequence, IdentificationErrorsEndTheSequence) {
    // An error of either identification command leaves at once: nothing is
    // sent after it, no ConnectInfo line is written.
    struct Row {
        int id;
        int failing;  // INIG variant answered with the error
        // Counts the failing command itself: LANG 8 and INIG 0 make 2, and with INIG 9 it is 3.
        std::size_t sent;
    } rows[] = {{7, 0, 2}, {12, 9, 3}};
    int fatal = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.failing);
        Start(r.id);
        ScriptIdentity(0, r.failing == 0 ? ErrorReply(2) : Ini0(1, "Fake"),
                       r.failing == 9 ? ErrorReply(2) : Reply(Fields().U16(1)));
        ConnectInfo info;
        EXPECT_EQ(Run(info), VELTO_ERROR_NO_ZERO_CALIBRATION);
        EXPECT_EQ(fake_->Requests().size(), r.sent);
        // The capture covers both rows and is not cleared, so the expected count grows by one per
        // row.
        EXPECT_EQ(log_.Count("fatal error"), ++fatal);
        // This holds for the second row too, where INIG 0 succeeded: the values are logged after
        // both identification commands have been answered.
        EXPECT_FALSE(log_.Has("(Connect) Serial No."));
    }
}

TEST_F(ConnectSequence, ThirtyTwoCharacterNameHasNoTerminator) {
    Start(8);
    // 32 characters fill the whole field and leave no place for a zero byte, so reading the name
    // has to stop at the field's length.
    const std::string name(32, 'N');
    ScriptIdentity(0, Ini0(1, name), Reply(Fields().U16(1)));
    ConnectInfo info;
    EXPECT_EQ(Run(info), 0);
    EXPECT_EQ(info.ProductNameView(), name);
    EXPECT_TRUE(log_.Has("(Connect) Product Name. " + name + "\n") || log_.Has("(Connect) Product Name. " + name));
}

// ------------------------------------------------------ command execution
class OnlineDevice : public ConnectSequence {
protected:
    class Plain : public VeltoDevice {
    public:
        using VeltoDevice::VeltoDevice;
    };
    // The device is built directly on the open link with an empty ConnectInfo. No identification
    // commands are sent, so a test needs to script just the command it runs.
    void Make(int id) {
        Start(id);
        device_ = std::make_shared<Plain>(0, ConnectInfo{}, link_);
    }
    std::shared_ptr<VeltoDevice> device_;
};

TEST_F(OnlineDevice, WarningReplyIsRecordedAndTheNextSuccessResetsToHeldBits) {
    Make(9);
    Reply warn(Fields().U16(6));
    warn.statusNumber = 0x10;
    fake_->OnCommand("INIG", 9, warn);
    device_->HeldWarningWord = 0x100;
    Halvo_2_INIG_9 cmd;
    device_->PerformCommand(&cmd, -1);
    EXPECT_EQ(cmd.IDMapVer->value, 6);  // reply fields filled
    // Status 0x10 is recorded as 0x2 and combined with the held 0x100. The word has its own bit
    // layout and is not a copy of the status number.
    EXPECT_EQ(device_->WarningWord.load(), 0x102);
    EXPECT_TRUE(log_.Has("INIG warning: 16"));

    fake_->OnCommand("INIG", 9, Reply(Fields().U16(6)));
    device_->PerformCommand(&cmd, -1);
    // A clean reply doesn't clear the word to zero: 0x102 loses the 0x2 of the last warning and
    // keeps the held bit.
    EXPECT_EQ(device_->WarningWord.load(), 0x100);

    Reply dropped(Fields().U16(6));
    dropped.statusNumber = 0x8;
    fake_->OnCommand("INIG", 9, dropped);
    // Status 0x8 has no bit in the word. Starting from 0 shows that the held 0x100 is written
    // again even for such a reply, and not merely left over.
    device_->WarningWord = 0;
    device_->PerformCommand(&cmd, -1);
    EXPECT_EQ(device_->WarningWord.load(), 0x100);
}

TEST_F(OnlineDevice, ErrorReplyIsLoggedAndRethrownLeavingTheWords) {
    // The log line carries the error code and its return code.
    struct Row {
        unsigned bit;
        int code;
        const char* line;
    } rows[] = {
        {2, VELTO_ERROR_NO_ZERO_CALIBRATION, "INIG error: -9975(130)"},
        {20, VELTO_ERROR_NO_DATA, "INIG error: -9991(45)"},
    };
    Make(10);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bit);
        fake_->OnCommand("INIG", 9, ErrorReply(r.bit));
        // A marker value: it must still be there after the error, which shows that neither the
        // warning nor the held bits were written.
        device_->WarningWord = 0x4;
        Halvo_2_INIG_9 cmd;
        try {
            device_->PerformCommand(&cmd, -1);
            ADD_FAILURE() << "no exception";
        } catch (const VeltoErrorException& e) {
            EXPECT_EQ(e.GetCode(), r.code);
        }
        EXPECT_EQ(device_->WarningWord.load(), 0x4);
        EXPECT_TRUE(log_.Has(r.line));
    }
}

TEST_F(OnlineDevice, SendPathTracesRequestAndReply) {
    Make(11);
    fake_->OnCommand("INIG", 9, Reply(Fields().U16(12)));
    device_->OfflineErrorCode.Set(-9986);  // online: the injected error is not used
    Halvo_2_INIG_9 cmd;
    device_->SendCommand(cmd, 500);
    EXPECT_EQ(cmd.IDMapVer->value, 12);
    EXPECT_TRUE(log_.Has("[INIG_9] >IDMapVer=12"));
    // Sending online must not use up the injected code either; it stays set for when the device
    // goes offline.
    EXPECT_EQ(device_->OfflineErrorCode.Get(), -9986);
}

TEST_F(OnlineDevice, SendPathMasksEveryFieldOfASecretCommand) {
    class SetPassword : public InstrumentCommand {
    public:
        SetPassword() : InstrumentCommand("PWDS", 2, Secret) {}
        S Password = SendBytes("Password", 16);
        P<std::uint32_t> Echo = Recv<std::uint32_t>("Echo");
    };
    Make(13);
    // An unusual number, so that finding it anywhere in the log could not be a coincidence.
    fake_->OnCommand("PWDS", 2, Reply(Fields().U32(1515870810u)));
    SetPassword cmd;
    cmd.Password->SetText("Hunter2-Zq9");
    device_->SendCommand(cmd, -1);
    // Masking concerns the trace alone; the caller still receives the real value.
    EXPECT_EQ(cmd.Echo->value, 1515870810u);
    EXPECT_EQ(log_.Count("[PWDS_2] <Password=********\r\n"), 1);
    EXPECT_EQ(log_.Count("[PWDS_2] >Echo=********\r\n"), 1);
    EXPECT_FALSE(log_.Has("Hunter2-Zq9"));
    EXPECT_FALSE(log_.Has("1515870810"));
}

// --------------------------------------------------- device-class selection
TEST(DeviceClassTable, ExactVersionFirstThenTheProductsFallback) {
    using velto::test::CoreFakeDevice;
    using velto::test::MeasuringQuietDevice;
    // Zorbo has an exact row for version 1 and a fallback row, so versions 0 and 7 reach the
    // fallback. Zorbo2 has no fallback, and its version 1 finds nothing. The rows use different
    // classes so that the test can tell which one was chosen.
    DeviceClassRegistration rows{
        {"Zorbo", 1, MakeDevice<CoreFakeDevice>},
        {"Zorbo", kAnyIdMapVer, MakeDevice<MeasuringQuietDevice>, CapabilityChanges::A},
        {"Zorbo2", 2, MakeDevice<CoreFakeDevice>, CapabilityChanges::B},
    };
    struct Row {
        const char* product;
        int version;
        bool found;
        bool quiet;
    } cases[] = {
        {"Zorbo", 1, true, false}, {"Zorbo", 0, true, true},    {"Zorbo", 7, true, true},
        {"Zorbo2", 2, true, false}, {"Zorbo2", 1, false, false}, {"Zorbo ", 1, false, false},
        {"zorbo", 1, false, false}, {"Zorb", 1, false, false},
    };
    LogCapture log(LOG_INFO);
    for (const Row& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.version));
        ConnectInfo info;
        info.SetProductName(c.product);
        info.IDMapVer = static_cast<std::uint16_t>(c.version);
        // A product without a matching row yields an empty pointer, not an exception. No link is
        // needed to create the device.
        auto device = VeltoDevice::CreateDevice(3, info, nullptr);
        ASSERT_EQ(static_cast<bool>(device), c.found);
        if (!c.found) continue;
        EXPECT_EQ(device->GetInstrumentNo(), 3);
        EXPECT_EQ(device->GetConnectInfo().ProductNameView(), c.product);
        EXPECT_EQ(dynamic_cast<MeasuringQuietDevice*>(device.get()) != nullptr, c.quiet);
    }
    EXPECT_TRUE(log.Has("(Connect) Zorbo idmap 7"));
    // The two blanks before idmap are intended: one is the trailing blank of the product name
    // "Zorbo ", which also keeps it from matching "Zorbo".
    EXPECT_TRUE(log.Has("(Connect) unknown device: Zorbo  idmap 1"));
    // A registered row makes a device class, not a product name of a port.
    EXPECT_FALSE(StartsWithKnownProduct("Zorbo_3"));
}

// The product names of the device-class table, each family's, whether its
// classes exist yet or not.
TEST(DeviceClassTable, PortNamesBeginningWithATableProductAreProductNames) {
    for (const std::string& product : velto::test::DeviceClassProducts()) {
        const std::string name(product);
        EXPECT_TRUE(StartsWithKnownProduct(name)) << name;
        EXPECT_TRUE(StartsWithKnownProduct(name + "_1")) << name;
        EXPECT_TRUE(StartsWithKnownProduct(name + "-X")) << name;
        // The name without its last letter must not count as known. A new product that still
        // begins with another product's name after losing that letter would fail here.
        EXPECT_FALSE(StartsWithKnownProduct(name.substr(0, name.size() - 1))) << name;
        EXPECT_FALSE(StartsWithKnownProduct("_" + name)) << name;
    }
    for (const char* other : {"", "halvo_1", "HALVO", "COM3", "IP127.0.85.1", "Fakeprod_1"})
        EXPECT_FALSE(StartsWithKnownProduct(other)) << other;
}

TEST(DeviceClassTable, CapabilityChangesOfTheRowAreApplied) {
    using velto::test::CoreFakeDevice;
    // The fallback row matches because IDMapVer is left as ConnectInfo sets it. The capability
    // change is given in the row, and no call on the device applies it.
    DeviceClassRegistration rows{{"Quanta", kAnyIdMapVer, MakeDevice<CoreFakeDevice>, CapabilityChanges::B}};
    ConnectInfo info;
    info.SetProductName("Quanta");
    auto device = VeltoDevice::CreateDevice(0, info, nullptr);
    ASSERT_TRUE(device);
    VeltoCapability cap{};
    device->GetCapabilityOfIlluminant(0, &cap);
    EXPECT_EQ(cap.cap_size, 2 + 9);
    EXPECT_EQ(cap.list[2], 15);
}

TEST(DeviceClassTable, RowsLeaveWithTheirRegistration) {
    using velto::test::CoreFakeDevice;
    {
        // The rows last as long as this object. The same product and version find a class inside
        // the block and none after it, so registrations of one test don't reach the next.
        DeviceClassRegistration rows{{"Fleeting", 1, MakeDevice<CoreFakeDevice>}};
        ConnectInfo info;
        info.SetProductName("Fleeting");
        info.IDMapVer = 1;
        EXPECT_TRUE(VeltoDevice::CreateDevice(0, info, nullptr));
    }
    ConnectInfo info;
    info.SetProductName("Fleeting");
    info.IDMapVer = 1;
    EXPECT_FALSE(VeltoDevice::CreateDevice(0, info, nullptr));
}

}  // namespace
