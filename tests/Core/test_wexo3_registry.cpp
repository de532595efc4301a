// A multi-angle instrument of protocol version 3 in the registry, online
// against the scripted instrument over loopback TCP (127.0.82.x): reopening
// its port sends no shutdown order, closing it does, and a disconnect whose
// remote-mode command fails still frees the slot.
#include <gtest/gtest.h>

#include <string>

#include "Core/RegistryFixture.h"
#include "Instrument/Wexo/WexoDevice3.h"
#include "Instrument/Wexo/WexoFixtures.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

class Wexo3Registry : public velto::test::ScriptedWexoTest<velto::test::RegistryTest> {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Registry().SetOfflineMode(false);
    }
    void TearDown() override {
        RegistryTest::TearDown();  // disconnect before the fake goes
        limits_.reset();
        fake_.reset();
    }
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(82, host + 100));  // 127.0.82.1xx: this file's hosts
        ScriptWexoConnect();
        fake_->OnCommand("INIG", 9, Fields().U16(3));
        fake_->OnCommand("DEVG", 23, Fields().U16(1));  // wake on communication
        fake_->OnCommand("DEVS", 25, Fields());
        port_ = fake_->PortName();
    }
    int Open() {
        int no = -1;
        EXPECT_EQ(Connect(port_.c_str(), &no), 0);
        EXPECT_NE(dynamic_cast<WexoDevice3*>(Registry().GetDevice(no).get()), nullptr);
        return no;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& r : SentRequests(0)) n += Name(r) == name;
        return n;
    }
    std::string port_;
};

TEST_F(Wexo3Registry, ReopeningThePortSendsNoShutdownClosingItDoes) {
    Start(1);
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

TEST_F(Wexo3Registry, ARemoteModeFailureEndsTheDisconnectAndTheSlotIsFreed) {
    Start(2);
    const int no = Open();
    fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    EXPECT_EQ(Registry().Disconnect(no), 0);
    fake_->ClearFaults();
    EXPECT_FALSE(Registry().GetDevice(no));
    EXPECT_EQ(Count("DEVG_23"), 0);
    EXPECT_EQ(Count("DEVS_25"), 0);
    EXPECT_TRUE(log_.Has("(Disconnect) success. no=" + std::to_string(no)));
}

}  // namespace
