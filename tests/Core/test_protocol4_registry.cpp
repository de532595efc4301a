// The device classes with the protocol-4 disconnect in the registry, online
// against the scripted instrument over loopback TCP (127.0.131.x): reopening
// a port sends no shutdown order, closing it does, and a disconnect whose
// remote-mode command fails still frees the slot.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Core/RegistryFixture.h"
#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Dorvo/DorvoDevice3.h"
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/Jekra/JekraDevice5.h"
#include "Instrument/Lodrix/LodrixDevice5.h"
#include "Instrument/Nerro/NerroDevice4.h"
#include "Instrument/Tavik/TavikDevice.h"
#include "Instrument/Wexo/WexoDevice3.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/ParamNames.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

class Protocol4Registry;

// One product: how the instrument answers the connect sequence, the class
// the registry must make of it, and the first loopback host of its tests.
struct Product {
    const char* name;
    void (*script)(Protocol4Registry&);
    bool (*isExpectedClass)(VeltoDevice*);
    int host;
};

class Protocol4Registry : public velto::test::OnlineRegistryTest<velto::test::ScriptedWexoTest>,
                          public ::testing::WithParamInterface<Product> {
public:
    // The connect scripts the rows use.
    void HalvoScript(std::uint16_t version, const char* product) {
        ScriptConnect(version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text(product, 32).I32(840).I32(1024).I32(1000));
    }
    // The Brask and Tavik answer the camera image size read after connect.
    void BraskScript(std::uint16_t version, const char* product) {
        HalvoScript(version, product);
        fake_->OnCommand("CAIG", 11, Fields().U16(240).U16(320));
        // The Brask camera support reads the wireless LAN at connect and
        // switches the camera power off at disconnect.
        fake_->OnCommand("LANG", 0, Fields().U8(0));
        fake_->OnCommand("CAIS", 3, Fields());
    }
    void WexoScript(std::uint16_t version) {
        ScriptWexoConnect();
        fake_->OnCommand("INIG", 9, Fields().U16(version));
    }

protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(131, host));
        GetParam().script(*this);
        fake_->OnCommand("DEVG", 23, Fields().U16(1));  // wake on communication
        fake_->OnCommand("DEVS", 25, Fields());
        port_ = fake_->PortName();
    }
    // Each row and test has a host of its own.
    int Host(int test) const { return GetParam().host + test; }
    int Open() {
        int no = -1;
        EXPECT_EQ(Connect(port_.c_str(), &no), 0);
        EXPECT_TRUE(GetParam().isExpectedClass(Registry().GetDevice(no).get())) << GetParam().name;
        return no;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& r : SentRequests(0)) n += Name(r) == name;
        return n;
    }
    std::string port_;
};

template <class Device>
bool Is(VeltoDevice* device) {
    return dynamic_cast<Device*>(device) != nullptr;
}

const Product kProducts[] = {
    {"Halvo4", [](Protocol4Registry& t) { t.HalvoScript(4, "Halvo"); }, Is<HalvoDevice4>, 0},
    {"Nerro4", [](Protocol4Registry& t) { t.HalvoScript(4, "Nerro"); }, Is<NerroDevice4>, 10},
    {"Wexo3", [](Protocol4Registry& t) { t.WexoScript(3); }, Is<WexoDevice3>, 20},
    {"Lodrix4", [](Protocol4Registry& t) { t.HalvoScript(4, "Lodrix"); }, Is<LodrixDevice4>, 30},
    {"Lodrix5", [](Protocol4Registry& t) { t.HalvoScript(5, "Lodrix"); }, Is<LodrixDevice5>, 40},
    {"Jekra4", [](Protocol4Registry& t) { t.HalvoScript(4, "Jekra"); },
     [](VeltoDevice* d) { return Is<JekraDevice4>(d) && !Is<JekraDevice5>(d); }, 50},
    {"Jekra5", [](Protocol4Registry& t) { t.HalvoScript(5, "Jekra"); }, Is<JekraDevice5>, 60},
    {"Brask", [](Protocol4Registry& t) { t.BraskScript(1, "Brask"); },
     [](VeltoDevice* d) { return Is<BraskDevice>(d) && !Is<TavikDevice>(d); }, 70},
    {"Tavik", [](Protocol4Registry& t) { t.BraskScript(3, "Tavik"); }, Is<TavikDevice>, 80},
    {"Dorvo3", [](Protocol4Registry& t) { t.HalvoScript(3, "Dorvo"); }, Is<DorvoDevice3>, 90},
};

TEST_P(Protocol4Registry, ReopeningThePortSendsNoShutdownClosingItDoes) {
    Start(Host(1));
    Open();
    const int no = Open();
    EXPECT_EQ(Count("COMS_1"), 3) << "two connects and the replaced device's disconnect";
    EXPECT_EQ(Count("DEVG_23"), 1);
    EXPECT_EQ(Count("DEVS_25"), 0);
    EXPECT_FALSE(log_.Has("Shutdown"));
    EXPECT_EQ(Registry().Disconnect(no), 0);
    EXPECT_EQ(Count("DEVS_25"), 1);
    EXPECT_TRUE(log_.Has("Shutdown"));
}

// The remote-mode command times out (cut short on the wire): as the first
// of the closing commands it is given what is left of their 2000 ms, which
// its own checks before the write have begun to spend.
TEST_P(Protocol4Registry, ARemoteModeFailureEndsTheDisconnectAndTheSlotIsFreed) {
    velto::test::ExchangeTimeouts timeouts;
    Start(Host(2));
    const int no = Open();
    fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    timeouts.Cap(300);
    EXPECT_EQ(Registry().Disconnect(no), 0);
    // The Brask's camera support switches the camera power off first: that
    // exchange is the one that fails and ends the disconnect.
    const bool camera = std::string(GetParam().name) == "Brask";
    EXPECT_EQ(timeouts.All().back().first, camera ? "CAIS_3" : "COMS_1");
    if (!camera) {
        EXPECT_LE(timeouts.All().back().second, 2000);
        EXPECT_GE(timeouts.All().back().second, 1500) << "most of the bound is left for the first closing command";
    }
    fake_->ClearFaults();
    EXPECT_FALSE(Registry().GetDevice(no));
    EXPECT_EQ(Count("DEVG_23"), 0);
    EXPECT_EQ(Count("DEVS_25"), 0);
    EXPECT_TRUE(log_.Has("(Disconnect) success. no=" + std::to_string(no)));
}

INSTANTIATE_TEST_SUITE_P(Products, Protocol4Registry, ::testing::ValuesIn(kProducts), velto::test::CaseName{});

}  // namespace
