// Wexo spectrum replies over a real loopback link: a reply cut short fails
// both attempts with -9987 and leaves the spectrum as it was; a longer one
// fills it; an error status converts and fills nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Communication/Communication.h"
#include "Errors/VeltoException.h"
#include "Sensor/Wexo/Wexo1Commands.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::WirelessLimitsScope;
using Bytes = std::vector<std::uint8_t>;
using Reply = FakeInstrument::Reply;

// The fake answers at once: the time-out only has to leave a loaded
// machine room.
constexpr std::int32_t kTimeoutMs = 2000;

class Wexo1Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.74.1", 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        ASSERT_EQ(link_.Open(fake_->PortName()), 0);
        for (int i = 0; i < 31; ++i) spectrum_.push_back(40.0 + i * 0.5);
        reply_ = {0x0A, 0, 0, 0};
        for (const double v : spectrum_) {
            std::uint8_t b[8];
            std::memcpy(b, &v, 8);
            reply_.insert(reply_.end(), b, b + 8);
        }
    }
    // The error code of one exchange, 0 when it succeeds.
    int CodeOf(InstrumentCommand& cmd) {
        try {
            link_.SendReceive(cmd, kTimeoutMs);
        } catch (const VeltoException& e) {
            return e.GetCode();
        }
        return 0;
    }
    void Answer(Bytes payload, const char* status = "OK00", std::uint32_t number = 0) {
        Reply r;
        r.payload = std::move(payload);
        r.status = status;
        r.statusNumber = number;
        fake_->OnCommand("MSCG", 10, r);
    }

    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    CCommunication link_;
    std::vector<double> spectrum_;
    Bytes reply_;  // the 252-byte reply carrying spectrum_
};

TEST_F(Wexo1Exchange, ShortReplyFailsBothAttempts) {
    Answer(Bytes(reply_.begin(), reply_.begin() + 251));
    Wexo_1_MSCG_10 cmd;
    const std::vector<double> old(31, 3.0);
    cmd.Ref->values = old;
    EXPECT_EQ(CodeOf(cmd), VELTO_ERROR_RECEIVE_DATA);
    fake_->WaitForRequests(2, 1000);
    EXPECT_EQ(fake_->RequestCount(), 2u);
    EXPECT_EQ(cmd.Ref->values, old);
}

TEST_F(Wexo1Exchange, LongerReplyFillsTheSpectrum) {
    Bytes longer = reply_;
    longer.insert(longer.end(), 8, 0xEE);
    ASSERT_EQ(longer.size(), 260u);
    Answer(longer);
    Wexo_1_MSCG_10 cmd;
    cmd.LightType->value = 1;
    cmd.DataType->value = 2;
    EXPECT_EQ(CodeOf(cmd), 0);
    EXPECT_EQ(cmd.Ref->values, spectrum_);
    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].payload, (Bytes{0x0A, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Wexo1Exchange, ErrorStatusChangesNoField) {
    Answer(reply_, "ER2 ", 0x80000000u);
    Wexo_1_MSCG_10 cmd;
    EXPECT_NE(CodeOf(cmd), 0);
    EXPECT_EQ(cmd.Ref->values, std::vector<double>(31, 0.0));
    EXPECT_EQ(std::string(cmd.GetStatus().category, 4), "ER2 ");
}

}  // namespace
