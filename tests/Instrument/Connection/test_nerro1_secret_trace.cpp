// The administrator password of the Nerro protocol-1 commands crosses the
// link but never the log: exchanging DEVS_18 and DEVG_18 with the fake
// instrument over loopback TCP, logging at DEBUG.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Nerro/Nerro1Commands.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::WirelessLimitsScope;

class NerroPasswordTrace : public ::testing::Test {
protected:
    class Plain : public VeltoDevice {
    public:
        using VeltoDevice::VeltoDevice;
    };
    void SetUp() override {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.137.1", 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        link_ = std::make_shared<CCommunication>();
        ASSERT_EQ(link_->Open(fake_->PortName()), 0);
        device_ = std::make_shared<Plain>(0, ConnectInfo{}, link_);
    }
    // No spelling of the digits 7 3 9 1 8 2 6 4 in the log: as text, as a
    // list, as hexadecimal bytes or words (either byte order) or raw bytes.
    void ExpectNoPasswordIn(const std::string& log) {
        for (const char* form : {"73918264", "7,3,9,1", "07 03 09 01", "07030901", "01090307", "04060208", "\x07\x03\x09\x01"})
            EXPECT_EQ(log.find(form), std::string::npos) << "password in the log as " << form;
    }
    LogCapture log_{LOG_DEBUG};
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    std::shared_ptr<CCommunication> link_;
    std::shared_ptr<VeltoDevice> device_;
};

const std::vector<std::uint8_t> kDigits = {7, 3, 9, 1, 8, 2, 6, 4};

TEST_F(NerroPasswordTrace, WritingTracesTheMaskAndSendsTheDigits) {
    fake_->OnCommand("DEVS", 18, FakeInstrument::Reply(Fields()));
    Nerro_1_DEVS_18 cmd;
    cmd.password->values = kDigits;
    device_->SendCommand(cmd, -1);

    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Fields(), kDigits) << "the instrument receives the digit values";
    EXPECT_EQ(log_.Count("[DEVS_18] <password=********"), 1);
    EXPECT_TRUE(log_.Has("(Command) DEVS 18"));
    ExpectNoPasswordIn(log_.Text());
}

TEST_F(NerroPasswordTrace, ReadingTracesTheMaskAndFillsTheField) {
    fake_->OnCommand("DEVG", 18, FakeInstrument::Reply(Fields().Bytes(kDigits)));
    Nerro_1_DEVG_18 cmd;
    device_->SendCommand(cmd, -1);

    EXPECT_EQ(cmd.password->values, kDigits);
    EXPECT_EQ(log_.Count("[DEVG_18] >password=********"), 1);
    EXPECT_EQ(log_.Count("[DEVG_18] <"), 0) << "the request carries no field";
    ExpectNoPasswordIn(log_.Text());
}

}  // namespace
