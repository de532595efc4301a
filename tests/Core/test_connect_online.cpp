// Connecting a fake product online, end to end through VeltoSDK_Connect,
// against the fake instrument over loopback TCP.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "Core/Api/ApiFrame.h"
#include "Core/RegistryFixture.h"
#include "support/FakeInstrument.h"
#include "support/TestHelpers.h"

using namespace velto::api;

VELTO_EXPORT_FULL(CoreOnlineMeasArea, (int inInstrumentNo, VeltoCapability* outCapability), FRAME_NONE,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outCapability),
                  VELTO_BODY(d.GetCapabilityOfMeasArea(outCapability);),
                  VELTO_OUT("   outCapability.cap_size=%d", outCapability->cap_size))
VELTO_EXPORT_FULL(CoreOnlineTilt, (int inInstrumentNo, VeltoCapability* outCapability), FRAME_NONE,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outCapability),
                  VELTO_BODY(d.GetCapabilityOfTiltDetection(outCapability);), VELTO_NO_OUT)

namespace {

using velto::test::FakeBehaviour;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::RegistryTest;
using velto::test::WirelessLimitsScope;
using Reply = FakeInstrument::Reply;

class OnlineConnect : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Registry().SetOfflineMode(false);
    }
    void Start(int id, std::string_view product = "Fakeprod", std::uint16_t version = 1, std::uint32_t ini0Warn = 0,
               std::uint32_t ini9Warn = 0) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.53." + std::to_string(id), 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        fake_->OnCommand("LANG", 8, Reply(Fields().U8(0)));
        Reply ini0(Fields().I32(4711).Text(product, 32).I32(8192).I32(1024).I32(300));
        ini0.statusNumber = ini0Warn;
        fake_->OnCommand("INIG", 0, ini0);
        Reply ini9(Fields().U16(version));
        ini9.statusNumber = ini9Warn;
        fake_->OnCommand("INIG", 9, ini9);
        std::memset(&port_, 0, sizeof port_);
        std::strncpy(port_.port_name, fake_->PortName().c_str(), sizeof port_.port_name - 1);
    }
    void TearDown() override {
        RegistryTest::TearDown();  // disconnect before the fake goes
        limits_.reset();
        fake_.reset();
    }
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    VeltoPortInfo port_{};
};

TEST_F(OnlineConnect, FakeProductConnectsAndAnswersItsCapabilityQueries) {
    Start(1);
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port_, &no), 0);
    EXPECT_EQ(no, 0);
    auto d = Registry().GetDevice(no);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->OfflineMode);
    EXPECT_EQ(d->Info.SerialNo, 4711);
    EXPECT_EQ(d->Info.ProductNameView(), "Fakeprod");
    EXPECT_EQ(d->Info.WaveLengthStart, 400);  // the class's own connect
    EXPECT_EQ(fake_->RequestCount(), 3u);

    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_CoreOnlineMeasArea(no, &cap), 0);
    EXPECT_EQ(cap.cap_type, 0);
    EXPECT_EQ(cap.cap_size, 3);
    EXPECT_EQ(cap.list[2], 2);
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreOnlineMeasArea]   outCapability.cap_size=3"));
    EXPECT_EQ(VeltoSDK_CoreOnlineMeasArea(no, nullptr), 25);
    EXPECT_EQ(VeltoSDK_CoreOnlineTilt(no, &cap), 30);
    EXPECT_TRUE(log_.Has("(Connect) Fakeprod idmap 1"));
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect]   ret=0, outInstrumentNo=0"));
}

TEST_F(OnlineConnect, WarningsOfTheIdentificationAreReported) {
    Start(2, "Fakeprod", 1, 0x10, 0x40);
    int no = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port_, &no), 1);
    int w = 0;
    EXPECT_EQ(VeltoSDK_GetWarning(no, &w), 0);
    EXPECT_EQ(w, 0x6);
    EXPECT_TRUE(log_.Has("(Connect) connection success. warning=80"));
}

TEST_F(OnlineConnect, UnknownProductAndUnreachablePort) {
    Start(3, "Nosuch");
    int no = 5;
    EXPECT_EQ(VeltoSDK_Connect(&port_, &no), 10);
    EXPECT_EQ(no, -1);
    EXPECT_TRUE(log_.Has("(Connect) unknown device: Nosuch idmap 1"));

    VeltoPortInfo nowhere{};
    std::strcpy(nowhere.port_name, ("IP" + velto::test::OwnAddress(53, 250)).c_str());  // nothing listens there
    EXPECT_EQ(VeltoSDK_Connect(&nowhere, &no), 100);
    EXPECT_EQ(no, -1);
    std::strcpy(nowhere.port_name, "XY1");  // no known kind of port
    EXPECT_EQ(VeltoSDK_Connect(&nowhere, &no), 100);
}

TEST_F(OnlineConnect, IdentificationFailureGives10) {
    Start(4);
    Reply bad(Fields().U16(0));
    bad.status = "ER2 ";
    bad.statusNumber = 1u << 2;
    fake_->OnCommand("INIG", 9, bad);
    int no = 5;
    EXPECT_EQ(VeltoSDK_Connect(&port_, &no), 10);
    EXPECT_EQ(no, -1);
}

// A peer that accepts the TCP connection and never answers, with the
// production time-outs: the protocol command and the product query each
// time out twice, the link reopens the connection after every time-out, and
// the connect gives up with 10 after about five seconds, the peer having
// seen five connections.
TEST_F(OnlineConnect, ASilentPeerGives10AfterFiveConnections) {
    fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(53, 20)));
    ASSERT_TRUE(fake_->Ready());
    std::strncpy(port_.port_name, fake_->PortName().c_str(), sizeof port_.port_name - 1);
    int no = 5;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VeltoSDK_Connect(&port_, &no), 10);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(no, -1);
    EXPECT_GE(seconds, 4.0);
    EXPECT_LE(seconds, 20.0);
    EXPECT_TRUE(velto::test::WaitUntil([&] { return fake_->Connections() >= 5; }, std::chrono::seconds(10)))
        << fake_->Connections() << " connections";
    EXPECT_EQ(fake_->Connections(), 5);
    EXPECT_EQ(fake_->Unanswered(), 4) << "two tries of each of the first two commands";
}

TEST_F(OnlineConnect, SamePortIsReconnectedAndSearchUsesTheConnectedLink) {
    Start(5);
    int first = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port_, &first), 0);
    VeltoSearchInfo info{};
    EXPECT_EQ(VeltoSDK_SearchInstrument(&port_, &info), 0);
    EXPECT_EQ(info.serial_number, 4711);
    EXPECT_STREQ(info.product_name, "Fakeprod");
    EXPECT_EQ(fake_->Connections(), 1);  // no second connection for the search
    EXPECT_TRUE(Registry().GetDevice(first));

    int second = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port_, &second), 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(FakeBehaviour().shutdownZeroCalls.load(), 1);
    EXPECT_EQ(FakeBehaviour().disconnects.load(), 1);
}

TEST_F(OnlineConnect, SearchOfAFreePortOpensATemporaryLink) {
    Start(6);
    VeltoSearchInfo info{};
    EXPECT_EQ(VeltoSDK_SearchInstrument(&port_, &info), 0);
    EXPECT_EQ(info.serial_number, 4711);
    EXPECT_STREQ(info.product_name, "Fakeprod");
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Registry().GetDevice(i));
}

}  // namespace
