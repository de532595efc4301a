#include "Platform/WirelessLAN.h"

#include <atomic>
#include <thread>

#include "Errors/VeltoException.h"
#include "Platform/PlatformTestHelpers.h"
#include "support/LogCapture.h"

using velto::test::AcceptWithin;
using velto::test::BoundPort;
using velto::test::BoundSocket;
using velto::test::LogCapture;
using velto::test::NowMs;

namespace {

TEST(WirelessLANAddress, OnlyFourGroupsOfOneToThreeDigitsAreDotted) {
    struct Case {
        const char* text;
        bool dotted;
    } cases[] = {
        {"127.0.0.1", true},     {"192.168.1.20", true}, {"300.1.1.1", true},   {"999.999.999.999", true},
        {"0.0.0.0", true},       {"1.2.3", false},       {"1.2.3.4.5", false},  {"1.2.3.", false},
        {".1.2.3", false},       {"1..2.3", false},      {"1234.1.1.1", false}, {"1.2.3.4 ", false},
        {"a.b.c.d", false},      {"localhost", false},   {"", false},           {"1.2.3.4x", false},
        {"1.2.3.0004", false},   {"-1.2.3.4", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CWirelessLAN::IsDottedAddress(c.text), c.dotted) << c.text;
}

// A loopback listener on its own address of 127.0.0.0/8 and an ephemeral port.
class WirelessLANLoopback : public ::testing::Test {
protected:
    void Listen(const char* address, int backlog = 4) {
        address_ = address;
        listener_ = BoundSocket(SOCK_STREAM, address, backlog);
        ASSERT_GE(listener_, 0);
        limits_.port = BoundPort(listener_);
        limits_.readyCycles = 4;  // a readiness check of about 200 ms keeps the tests short
    }
    // Connects the transport and accepts its connection.
    void Connect(std::int32_t timeoutMs) {
        lan_ = std::make_unique<CWirelessLAN>(limits_);
        ASSERT_EQ(lan_->Connect(PortName(("IP" + address_).c_str()), &timeoutMs), 0);
        peer_ = AcceptWithin(listener_, 1000);
        ASSERT_GE(peer_, 0);
    }
    void PeerSend(const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void ClosePeer() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }
    void TearDown() override {
        lan_.reset();
        ClosePeer();
        if (listener_ >= 0) ::close(listener_);
    }

    LogCapture log_;
    std::string address_;
    int listener_ = -1;
    int peer_ = -1;
    CWirelessLAN::Limits limits_;
    std::unique_ptr<CWirelessLAN> lan_;
};

TEST_F(WirelessLANLoopback, ConnectsToTheAddressOfThePortName) {
    Listen("127.0.2.1");
    Connect(1000);
    EXPECT_TRUE(lan_->IsConnected());
    EXPECT_TRUE(lan_->isWireless());
    EXPECT_EQ(lan_->GetPortName().view(), "IP127.0.2.1");
    EXPECT_EQ(lan_->LastConnectAttempts(), 1);
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ASSERT_EQ(::getsockname(peer_, reinterpret_cast<sockaddr*>(&sa), &len), 0);
    char text[32];
    EXPECT_STREQ(::inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text), "127.0.2.1");
    EXPECT_TRUE(log_.Has("(WirelessLAN) Connect wireless LAN IP127.0.2.1 retry:0"));
    EXPECT_TRUE(log_.Has("(WirelessLAN) connectSocket success."));
}

TEST_F(WirelessLANLoopback, AHostNameIsResolvedToIPv4) {
    Listen("127.0.0.1");
    lan_ = std::make_unique<CWirelessLAN>(limits_);
    std::int32_t timeout = 1000;
    ASSERT_EQ(lan_->Connect(PortName("IPlocalhost"), &timeout), 0);
    EXPECT_GE(AcceptWithin(listener_, 1000), 0);
}

TEST(WirelessLANConnect, UnusableAddressesFailAtOnceWithoutRetry) {
    struct Case {
        const char* name;
        const char* logLine;
    } cases[] = {
        {"IP300.1.1.1", "(WirelessLAN) InetPtonA failed. return:0, address.c_str:300.1.1.1"},
        {"IP127.0.0.256", "(WirelessLAN) InetPtonA failed. return:0, address.c_str:127.0.0.256"},
        {"IP", "(WirelessLAN) getaddrinfo failed. address:"},
        {"I", "(WirelessLAN) getaddrinfo failed. address:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        CWirelessLAN lan;
        std::int32_t timeout = 100;
        std::int64_t start = NowMs();
        EXPECT_EQ(lan.Connect(PortName(c.name), &timeout), VELTO_ERROR_PORT_OPEN);
        EXPECT_LT(NowMs() - start, 1000);
        EXPECT_EQ(lan.LastConnectAttempts(), 1);
        EXPECT_FALSE(lan.IsConnected());
        EXPECT_TRUE(log.Has(c.logLine));
        EXPECT_TRUE(log.Has("(WirelessLAN) getSockAddr failed."));
        EXPECT_FALSE(log.Has("retry:1"));
    }
}

TEST(WirelessLANConnect, ARefusedConnectionIsRetriedThreeTimesThenFails) {
    LogCapture log;
    // A bound socket that does not listen: every connection to it is refused.
    int closedPort = BoundSocket(SOCK_STREAM, "127.0.2.2");
    ASSERT_GE(closedPort, 0);
    CWirelessLAN::Limits limits;
    limits.port = BoundPort(closedPort);
    CWirelessLAN lan(limits);
    std::int32_t timeout = 100;
    std::int64_t start = NowMs();
    EXPECT_EQ(lan.Connect(PortName("IP127.0.2.2"), &timeout), VELTO_ERROR_PORT_OPEN);
    EXPECT_LT(NowMs() - start, 2000);
    EXPECT_EQ(lan.LastConnectAttempts(), 3);
    EXPECT_FALSE(lan.IsConnected());
    for (const char* line : {"IP127.0.2.2 retry:0", "IP127.0.2.2 retry:1", "IP127.0.2.2 retry:2"})
        EXPECT_EQ(log.Count(line), 1) << line;
    EXPECT_FALSE(log.Has("retry:3"));
    EXPECT_EQ(log.Count("(WirelessLAN) connectSocket failed."), 3);
    EXPECT_FALSE(log.Has("connectSocket success"));
    ::close(closedPort);
}

// A host name's failed attempts name the address the name gave.
TEST(WirelessLANConnect, AFailedConnectOfAHostNameLogsTheAddressItGave) {
    LogCapture log;
    int closedPort = BoundSocket(SOCK_STREAM, "127.0.2.4");
    ASSERT_GE(closedPort, 0);
    CWirelessLAN::SetResolver([](const char*, velto::os::Ipv4Address& address) {
        return velto::os::ParseIPv4("127.0.2.4", address) == 1 ? 0 : -2;
    });
    struct Restore {
        ~Restore() { CWirelessLAN::SetResolver(nullptr); }
    } restore;
    CWirelessLAN::Limits limits;
    limits.port = BoundPort(closedPort);
    CWirelessLAN lan(limits);
    std::int32_t timeout = 100;
    EXPECT_EQ(lan.Connect(PortName("IPhalvo.plant"), &timeout), VELTO_ERROR_PORT_OPEN);
    EXPECT_EQ(log.Count("(WirelessLAN) connectSocket failed. IPhalvo.plant at 127.0.2.4"), 3) << log.Text();
    ::close(closedPort);
}

TEST(WirelessLANConnect, AnUnansweredConnectIsBoundedPerAttempt) {
    // A listener whose accept queue is full lets new connection requests go
    // unanswered, as an instrument that is switched off would.
    int listener = BoundSocket(SOCK_STREAM, "127.0.2.3", 0);
    ASSERT_GE(listener, 0);
    std::uint16_t port = BoundPort(listener);
    std::vector<int> fillers;
    for (int i = 0; i < 16; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in sa = velto::test::Loopback("127.0.2.3", port);
        ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        fillers.push_back(fd);
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 200) == 0) break;  // this one hangs: the queue is full
    }
    CWirelessLAN::Limits limits;
    limits.port = port;
    limits.connectAttempts = 2;
    limits.connectWindowMs = 300;
    limits.connectSliceMs = 100;
    CWirelessLAN lan(limits);
    LogCapture log;
    std::int32_t timeout = 100;
    std::int64_t start = NowMs();
    int rc = lan.Connect(PortName("IP127.0.2.3"), &timeout);
    std::int64_t elapsed = NowMs() - start;
    for (int fd : fillers) ::close(fd);
    ::close(listener);
    if (rc == 0) GTEST_SKIP() << "this kernel answered the connection despite the full queue";
    EXPECT_EQ(rc, VELTO_ERROR_PORT_OPEN);
    EXPECT_EQ(lan.LastConnectAttempts(), 2);
    EXPECT_GE(elapsed, 2 * 300 - 20);
    EXPECT_LT(elapsed, 2 * 300 + 1500);
    EXPECT_EQ(log.Count("(WirelessLAN) select timeout WSAGetLastError:"), 2);
    EXPECT_GE(log.Count("(WirelessLAN) select reselect time:"), 2);
}

TEST_F(WirelessLANLoopback, ReadWaitsForTheFullCountAcrossSegments) {
    Listen("127.0.2.4");
    Connect(3000);
    std::vector<std::uint8_t> bytes(32);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    std::thread peer([&] {
        PeerSend({bytes.begin(), bytes.begin() + 10});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PeerSend({bytes.begin() + 10, bytes.end()});
    });
    std::vector<std::uint8_t> buf(32);
    std::uint32_t got = 0;
    std::int64_t start = NowMs();
    EXPECT_TRUE(lan_->Read(buf.data(), 32, got));
    EXPECT_LT(NowMs() - start, 2000);
    peer.join();
    EXPECT_EQ(got, 32u);
    EXPECT_EQ(buf, bytes);
    EXPECT_TRUE(log_.Has("(WirelessLAN)size readed:32 rquest:32"));
    EXPECT_TRUE(log_.Has("(WirelessLAN) Read"));
    EXPECT_TRUE(log_.Has("A0 A1 A2 A3"));
}

TEST_F(WirelessLANLoopback, PartialDataThenTimeOutReturnsWhatArrived) {
    Listen("127.0.2.5");
    Connect(300);
    std::vector<std::uint8_t> twenty(20, 0x5C);
    PeerSend(twenty);
    std::vector<std::uint8_t> buf(32);
    std::uint32_t got = 0;
    std::int64_t start = NowMs();
    EXPECT_TRUE(lan_->Read(buf.data(), 32, got));
    std::int64_t elapsed = NowMs() - start;
    EXPECT_EQ(got, 20u);
    EXPECT_EQ(std::vector<std::uint8_t>(buf.begin(), buf.begin() + 20), twenty);
    EXPECT_GE(elapsed, 290);
    EXPECT_LT(elapsed, 1500);
    EXPECT_TRUE(log_.Has("(WirelessLAN) read error. readed:20, size:32"));
}

TEST_F(WirelessLANLoopback, SilenceIsATimeOutWithNoBytes) {
    Listen("127.0.2.6");
    Connect(250);
    std::uint8_t buf[8];
    std::uint32_t got = 77;
    std::int64_t start = NowMs();
    EXPECT_TRUE(lan_->Read(buf, 8, got));
    EXPECT_EQ(got, 0u);
    EXPECT_GE(NowMs() - start, 240);
}

TEST_F(WirelessLANLoopback, APeerThatClosesEndsTheReadAtOnceAsAnError) {
    struct Case {
        std::vector<std::uint8_t> before;  // what the peer sends before closing
    } cases[] = {{{}}, {{1, 2, 3, 4, 5}}};
    const char* addresses[] = {"127.0.2.7", "127.0.2.8"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TearDown();
        listener_ = -1;
        Listen(addresses[i]);
        Connect(5000);
        std::thread peer([&] {
            if (!cases[i].before.empty()) PeerSend(cases[i].before);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ClosePeer();
        });
        int closedBefore = log_.Count("(WirelessLAN) connection closed by peer.");
        std::vector<std::uint8_t> buf(32);
        std::uint32_t got = 0;
        std::int64_t start = NowMs();
        EXPECT_FALSE(lan_->Read(buf.data(), 32, got));
        EXPECT_LT(NowMs() - start, 1500);  // not the 5 s time-out
        peer.join();
        EXPECT_EQ(log_.Count("(WirelessLAN) connection closed by peer."), closedBefore + 1);
    }
    EXPECT_EQ(log_.Count("(WirelessLAN) read size 0"), 2);  // once per read, no flood
}

TEST_F(WirelessLANLoopback, WriteDeliversEveryByte) {
    Listen("127.0.2.9");
    Connect(2000);
    std::vector<std::uint8_t> bytes(100000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    std::vector<std::uint8_t> received;
    std::thread peer([&] {
        std::uint8_t buf[8192];
        while (received.size() < bytes.size()) {
            ssize_t n = ::recv(peer_, buf, sizeof buf, 0);
            if (n <= 0) break;
            received.insert(received.end(), buf, buf + n);
        }
    });
    std::uint32_t written = 0;
    EXPECT_TRUE(lan_->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
    EXPECT_EQ(written, bytes.size());
    peer.join();
    EXPECT_EQ(received, bytes);
    std::uint32_t none = 5;
    EXPECT_TRUE(lan_->Write(bytes.data(), 0, none));
    EXPECT_EQ(none, 0u);
}

TEST_F(WirelessLANLoopback, AWriteThePeerDoesNotTakeStopsAtTheTimeOut) {
    Listen("127.0.2.10");
    Connect(300);
    std::vector<std::uint8_t> bytes(64u << 20, 0x33);  // far more than the socket buffers hold
    std::uint32_t written = 0;
    std::int64_t start = NowMs();
    LogLevelChange(LOG_WARN);
    EXPECT_TRUE(lan_->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
    EXPECT_LT(NowMs() - start, 2000);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, bytes.size());
    EXPECT_TRUE(log_.Has("(WirelessLAN) send data size error. written:"));
}

TEST_F(WirelessLANLoopback, WritingToAClosedPeerFailsWithoutASignal) {
    Listen("127.0.2.11");
    Connect(300);
    ClosePeer();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::uint8_t bytes[256] = {};
    std::uint32_t written = 0;
    bool ok = true;
    for (int i = 0; i < 20 && ok; ++i) {
        ok = lan_->Write(bytes, sizeof bytes, written);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log_.Has("(WirelessLAN) send failed. WSAGetLastError:"));
}

TEST_F(WirelessLANLoopback, HasDataAndClearSystemBuffer) {
    Listen("127.0.2.12");
    Connect(300);
    EXPECT_FALSE(lan_->hasData());
    PeerSend({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_TRUE(lan_->hasData());
    lan_->clearSystemBuffer();
    EXPECT_FALSE(lan_->hasData());
    PeerSend({0x77});
    std::uint8_t b = 0;
    std::uint32_t got = 0;
    EXPECT_TRUE(lan_->Read(&b, 1, got));
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(b, 0x77);  // the dropped bytes are gone, the new one is next
    EXPECT_TRUE(log_.Has("(WirelessLAN) Clear buffer."));
}

TEST_F(WirelessLANLoopback, ASecretExchangeDumpsTheTitleOnly) {
    Listen("127.0.2.13");
    Connect(1000);
    {
        SecretExchangeScope secret(lan_.get(), true);
        PeerSend({0x50, 0x41, 0x53, 0x53});
        std::uint8_t buf[4];
        std::uint32_t got = 0;
        ASSERT_TRUE(lan_->Read(buf, 4, got));
        ASSERT_EQ(got, 4u);
    }
    EXPECT_TRUE(log_.Has("(WirelessLAN) Read"));
    EXPECT_FALSE(log_.Has("50 41 53 53"));
}

TEST_F(WirelessLANLoopback, DisconnectTwiceAndConnectAgain) {
    Listen("127.0.2.14");
    Connect(300);
    EXPECT_TRUE(lan_->disconnect());
    lan_->Disconnect();
    EXPECT_FALSE(lan_->IsConnected());
    EXPECT_EQ(log_.Count("(WirelessLAN) disconnect wireless LAN"), 2);
    std::uint8_t b = 0;
    std::uint32_t n = 0;
    EXPECT_FALSE(lan_->Read(&b, 1, n));
    EXPECT_FALSE(lan_->Write(&b, 1, n));
    EXPECT_FALSE(lan_->hasData());

    std::int32_t timeout = 300;
    ASSERT_EQ(lan_->Connect(PortName("IP127.0.2.14"), &timeout), 0);
    int second = AcceptWithin(listener_, 1000);
    ASSERT_GE(second, 0);
    ASSERT_EQ(::send(second, "z", 1, MSG_NOSIGNAL), 1);
    EXPECT_TRUE(lan_->Read(&b, 1, n));
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(b, 'z');
    ::close(second);
}

TEST(WirelessLANReadiness, AnUnknownDirectionIsReported) {
    LogCapture log;
    CWirelessLAN lan;
    EXPECT_EQ(lan.checkExecReadWrite(2), 2);
    EXPECT_TRUE(log.Has("(WirelessLAN) inRW is unknown. inRW:2"));
    EXPECT_EQ(lan.checkExecReadWrite(0), 1);  // no socket: the wait fails
}

}  // namespace
