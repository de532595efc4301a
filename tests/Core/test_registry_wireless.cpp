// The registry's wireless search on loopback: the broadcast address it keeps
// is the address the request goes to, and the replies land in its list.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "Core/VeltoCollection.h"

namespace {

// A UDP socket on 127.0.56.1 that answers the first request with `reply`.
class Instrument {
public:
    // Port 0 in the bind lets the kernel pick a free one, read back with getsockname. Binding
    // comes before the thread starts, so a request sent at once waits in the socket's queue. If
    // the bind fails, port_ stays 0, which the test asserts against.
    explicit Instrument(std::string reply) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.56.1", &sa.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
            socklen_t len = sizeof sa;
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
            port_ = ntohs(sa.sin_port);
        }
        // `reply` is captured by value because the parameter is gone once the constructor returns.
        thread_ = std::thread([this, reply] {
            pollfd p{fd_, POLLIN, 0};
            // With no request in 3 s the thread ends and got_ stays false, so a join cannot hang.
            if (::poll(&p, 1, 3000) <= 0) return;
            char buf[64];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            if (::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len) <= 0) return;
            got_ = true;
            ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        });
    }
    // Joined before the close, since the thread still uses fd_.
    ~Instrument() {
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    std::uint16_t port() const { return port_; }
    // The join orders the thread's write of got_ before this read, so a plain bool is enough; a
    // second call skips the join.
    bool Got() {
        if (thread_.joinable()) thread_.join();
        return got_;
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    bool got_ = false;
    std::thread thread_;
};

TEST(RegistryWireless, SearchUsesTheKeptAddressAndFillsTheReplyList) {
    VeltoCollection& r = VeltoCollection::Instance();
    const auto saved = r.GetBroadcastAddress();
    EXPECT_EQ(saved, (std::array<std::int32_t, 4>{255, 255, 255, 255}));  // the initial address

    Instrument instrument("127.0.56.1,Unit A,1001");
    // Returns early only here, before the shared instance is changed.
    ASSERT_NE(instrument.port(), 0);
    r.SetBroadcastAddress({127, 0, 56, 1});
    r.SetDiscoveryEndpoint(instrument.port(), 200);
    int count = -1;
    EXPECT_EQ(r.SearchWLANDevice(&count), 0);
    EXPECT_TRUE(instrument.Got());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(r.GetWLANDeviceCount(), 1u);
    VeltoWlanDeviceInfo info{};
    EXPECT_EQ(r.GetWLANDevice(0, &info), 0);
    EXPECT_EQ(info.IpAddress[2], 56);
    EXPECT_EQ(info.SerialNo, 1001);
    EXPECT_STREQ(info.InstrumentName, "Unit A");
    // One reply was listed, so index 1 is past the end.
    EXPECT_EQ(r.GetWLANDevice(1, &info), 45);
    EXPECT_EQ(r.GetWLANDevice(0, nullptr), 25);
    EXPECT_EQ(r.SearchWLANDevice(nullptr), 25);

    // The instance outlives this test, so both settings are put back.
    r.SetBroadcastAddress(saved);
    r.SetDiscoveryEndpoint(CWirelessLANUDP::kDefaultPort, CWirelessLANUDP::kDefaultSilenceMs);
}

}  // namespace
