// A Brask finder image over a real loopback link: the request carries the
// variant alone, the 39,204-byte reply arrives in several packets and
// fills the 9800 values of Color in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Communication/Communication.h"
#include "Sensor/Brask/Brask1Camera.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::WirelessLimitsScope;
using Bytes = std::vector<std::uint8_t>;

TEST(BraskExchange, FinderImageArrivesInSeveralPackets) {
    FakeInstrument fake(FakeInstrument::Tcp("127.0.92.1", 0));
    ASSERT_TRUE(fake.Ready());
    WirelessLimitsScope limits(WirelessLimitsScope::Quick(fake.Port()));
    CCommunication link;
    ASSERT_EQ(link.Open(fake.PortName()), 0);

    Bytes image(kBraskCameraImageValues * 4);
    for (std::uint32_t i = 0; i < kBraskCameraImageValues; ++i) {
        const std::uint32_t pixels = 0x80108010u + i;  // Y0 Cb Y1 Cr
        std::memcpy(image.data() + 4 * i, &pixels, 4);
    }
    FakeInstrument::Reply reply(image);
    reply.packetPayload = 1000;
    fake.OnCommand("CAIG", 1, reply);

    Brask_1_CAIG_1 cmd;
    ASSERT_NO_THROW(link.SendReceive(cmd, 2000));
    ASSERT_EQ(cmd.Color->values.size(), kBraskCameraImageValues);
    EXPECT_EQ(cmd.Color->values.front(), 0x80108010u);
    EXPECT_EQ(cmd.Color->values.back(), 0x80108010u + kBraskCameraImageValues - 1);

    const auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Fields().empty());
    EXPECT_EQ(requests[0].replyPackets, 40u);  // 39,204 bytes, 1000 a packet
    EXPECT_TRUE(fake.Errors().empty());
}

}  // namespace
