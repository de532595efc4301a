/*
 * Runs the UDP search for instruments against loopback addresses and checks how the text replies
 * it gathers are read. A Responder plays the instrument: it binds a socket, waits for one request
 * on its own thread and then runs a scripted reply, while CWirelessLANUDP sends to that port and
 * appends the replies to a list. The list then goes to QorWirelessLAN, whose GetDeviceInfo turns
 * one entry into address, name and serial number. The two stages check different things: gathering
 * tests the address a reply names, and a bad form in the rest shows up later as a return code.
 */
#include "Platform/WirelessLANUDP.h"

#include <atomic>
#include <functional>
#include <thread>

#include "Platform/PlatformTestHelpers.h"
#include "support/LogCapture.h"
#include "VeltoSDK.h"

using velto::test::BoundPort;
using velto::test::BoundSocket;
using velto::test::LogCapture;
using velto::test::Loopback;
using velto::test::NowMs;

namespace {

// An empty text and an empty separator are the two refusals, and both add nothing. A separator at
// the end gives a last empty piece: "a::b::" becomes "a", "b" and "".
TEST(SplitBySeparator, CutsAtEverySeparatorKeepingEmptyPieces) {
    struct Case {
        std::string text, separator;
        bool ok;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,b,c", ",", true, {"a", "b", "c"}},
        {"a,", ",", true, {"a", ""}},
        {",a", ",", true, {"", "a"}},
        {",,", ",", true, {"", "", ""}},
        {"abc", ",", true, {"abc"}},
        {"a::b::", "::", true, {"a", "b", ""}},
        {"a:b", "::", true, {"a:b"}},
        {"", ",", false, {}},
        {"abc", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.separator);
        std::vector<std::string> pieces = {"kept"};
        EXPECT_EQ(SplitBySeparator(c.text, c.separator, pieces), c.ok);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected);  // appended after what the list held
    }
}

// The expected fields show the order of the checks. A wrong number of pieces or groups is refused
// before anything is written, but the groups are then stored one by one: "127.0.1000.5" leaves 127
// and 0 behind and stops at the four-digit group. The name is stored before the serial number is
// read, so "12a" still leaves "Lab unit".
TEST(WlanDeviceInfo, RepliesAreReadAsAddressNameAndSerialNumber) {
    const std::int32_t kUntouched = -7;
    struct Case {
        std::string reply;
        int rc;
        std::array<std::int32_t, 4> ip;  // after the call; kUntouched where not written
        std::int32_t serial;
        std::string name;  // the 32 bytes, trailing zeros not spelt out
    } cases[] = {
        {"127.0.0.5,Lab unit,1234567", 0, {127, 0, 0, 5}, 1234567, "Lab unit"},
        {"127.0.0.5,,0", 0, {127, 0, 0, 5}, 0, ""},
        {"127.0.0.5,x,", 0, {127, 0, 0, 5}, 0, "x"},                 // an empty serial is 0
        {"1..2.3,x,1", 0, {1, 0, 2, 3}, 1, "x"},                      // an empty group is 0
        {"999.0.0.1,x,1", 0, {999, 0, 0, 1}, 1, "x"},                 // no range test on groups
        {"127.0.0.5,Lab,unit,1234567", 45, {kUntouched, kUntouched, kUntouched, kUntouched}, kUntouched, ""},
        {"127.0.0,Lab unit,1", 45, {kUntouched, kUntouched, kUntouched, kUntouched}, kUntouched, ""},
        {"127.0.0.5.1,Lab unit,1", 45, {kUntouched, kUntouched, kUntouched, kUntouched}, kUntouched, ""},
        {"127.0.1000.5,Lab unit,1", 45, {127, 0, kUntouched, kUntouched}, kUntouched, ""},
        {"127.0.x.5,Lab unit,1", 45, {127, 0, kUntouched, kUntouched}, kUntouched, ""},
        {"127.0.0.5,Lab unit,12a", 45, {127, 0, 0, 5}, kUntouched, "Lab unit"},
        {"127.0.0.5,Lab unit,99999999999", 45, {127, 0, 0, 5}, kUntouched, "Lab unit"},  // beyond 32 bits
        {"127.0.0.5,Lab unit,2147483647", 0, {127, 0, 0, 5}, 2147483647, "Lab unit"},
        {"127.0.0.5,Lab unit", 45, {kUntouched, kUntouched, kUntouched, kUntouched}, kUntouched, ""},
        {"", 45, {kUntouched, kUntouched, kUntouched, kUntouched}, kUntouched, ""},
        {"127.0.0.5,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,42", 0, {127, 0, 0, 5}, 42,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},  // cut to 32 bytes, no terminator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        QorWirelessLAN search;
        // The case sits at index 1, behind an entry whose address has one group, so reading the
        // wrong entry would give 45.
        search.replies = {"first,entry,1", c.reply};
        VeltoWlanDeviceInfo info;
        for (std::int32_t& v : info.IpAddress) v = kUntouched;
        info.SerialNo = kUntouched;
        std::memset(info.InstrumentName, 0, sizeof info.InstrumentName);
        EXPECT_EQ(search.GetDeviceInfo(1, &info), c.rc);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(info.IpAddress[i], c.ip[i]) << i;
        EXPECT_EQ(info.SerialNo, c.serial);
        // The name is compared over all 32 bytes because a full one has no terminator. A case's
        // name must not exceed 32 characters, as it is copied whole into this array.
        char expected[32] = {};
        std::memcpy(expected, c.name.data(), c.name.size());
        EXPECT_EQ(std::memcmp(info.InstrumentName, expected, 32), 0);
    }
}

// A negative index or a null record gives 25, and an index at or past the end of the list gives
// 45.
TEST(WlanDeviceInfo, IndexAndRecordAreChecked) {
    QorWirelessLAN search;
    VeltoWlanDeviceInfo info{};
    EXPECT_EQ(search.GetDeviceInfo(0, &info), 45);   // nothing searched yet
    EXPECT_EQ(search.GetDeviceInfo(-1, &info), 25);
    search.replies = {"127.0.0.5,Lab unit,1"};
    EXPECT_EQ(search.GetDeviceInfo(0, static_cast<VeltoWlanDeviceInfo*>(nullptr)), 25);
    EXPECT_EQ(search.GetDeviceInfo(1, &info), 45);
    // The smallest 32-bit value, written as a difference because 2147483648 does not fit an int
    // before the sign is applied.
    EXPECT_EQ(search.GetDeviceInfo(-2147483647 - 1, &info), 25);
    EXPECT_EQ(search.GetDeviceInfo(0, &info), 0);
}

TEST(WlanBroadcast, TheAddressGoesOnTheWireFirstByteFirst) {
    // The first group lands in the lowest byte: 127 is 0x7F, then 0, 3 and 8 move up, giving
    // 0x0803007F. A little-endian machine stores that as 7F 00 03 08, which is network order.
    EXPECT_EQ(PackIPv4(127, 0, 3, 8), 0x0803007Fu);
    QorWirelessLAN search;
    EXPECT_EQ(search.PackedBroadcast(), 0xFFFFFFFFu);  // 255.255.255.255 until set
    search.broadcast = {127, 0, 3, 8};
    EXPECT_EQ(search.PackedBroadcast(), PackIPv4(127, 0, 3, 8));
}

// An instrument stand-in: a UDP socket on a loopback address that waits for
// the request and then runs `reply` with the requester's address.
class Responder {
public:
    using Reply = std::function<void(int socket, const sockaddr_in& requester)>;
    // The socket is bound before the thread starts, so port() is valid once the constructor
    // returns and a request sent before the thread polls waits in the socket.
    Responder(const char* address, Reply reply) : address_(address) {
        fd_ = BoundSocket(SOCK_DGRAM, address);
        port_ = fd_ >= 0 ? BoundPort(fd_) : 0;
        thread_ = std::thread([this, reply] {
            pollfd p{fd_, POLLIN, 0};
            // The wait is limited to three seconds, so the joins below return even when no request
            // comes; the request then stays empty.
            if (::poll(&p, 1, 3000) <= 0) return;
            char buf[64];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            // Assigned by length, which keeps a zero byte inside the request.
            if (n > 0) request_.assign(buf, buf + n);
            if (reply) reply(fd_, from);
        });
    }
    // The thread uses the socket until it ends, so it is joined before the socket is closed.
    ~Responder() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    // Serves as the broadcast address of a search, which sends the request straight to this
    // socket.
    std::uint32_t Address() const {
        sockaddr_in sa = Loopback(address_, 0);
        std::uint32_t packed;
        std::memcpy(&packed, &sa.sin_addr.s_addr, 4);  // network order: first byte lowest in memory
        return PackIPv4(static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
                        static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24));
    }
    std::uint16_t port() const { return port_; }
    // Joining first means the thread has finished writing the request, and also its whole reply,
    // before the text is read. A second call finds nothing to join.
    std::string Request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    // Kept as a pointer, so the text must outlive the object; the tests pass literals.
    const char* address_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::string request_;
    std::thread thread_;
};

void SendText(int fd, const sockaddr_in& to, const std::string& text) {
    ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// Sends from a fresh socket bound to another loopback address.
void SendFrom(const char* address, const sockaddr_in& to, const std::string& text) {
    int fd = BoundSocket(SOCK_DGRAM, address);
    ASSERT_GE(fd, 0);
    SendText(fd, to, text);
    ::close(fd);
}

// With a null reply the Responder takes the request and stays quiet, so the 200 ms silence ends
// the search. No answer still counts as success.
TEST(WirelessDiscovery, NoAnswerEndsAfterTheSilenceWithAnEmptyList) {
    Responder silent("127.0.3.1", nullptr);
    CWirelessLANUDP udp(silent.port(), 200);
    std::vector<std::string> replies;
    std::int64_t start = NowMs();
    EXPECT_TRUE(udp.GetDeveiceList(silent.Address(), replies));
    std::int64_t elapsed = NowMs() - start;
    EXPECT_TRUE(replies.empty());
    EXPECT_GE(elapsed, 190);
    EXPECT_LT(elapsed, 1500);
    EXPECT_EQ(silent.Request(), std::string("BRCS0\0", 6));  // six bytes, the terminator included
}

// Six datagrams arrive. Two are dropped, one naming another host than its sender and one without a
// readable address, and the other four are kept in order of arrival.
TEST(WirelessDiscovery, RepliesAreCollectedUntilSilenceAndSpoofedOnesDropped) {
    LogCapture log;
    Responder instrument("127.0.3.8", [](int fd, const sockaddr_in& requester) {
        // The length of 29 takes in the zero after the 22nd byte's predecessor and the seven
        // letters behind it; the reply is expected to end at that zero.
        SendText(fd, requester, std::string("127.0.3.8,Unit A,1001\0garbage", 29));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a tenth of the silence
        SendFrom("127.0.3.9", requester, "127.0.3.9,Unit B,1002");    // another instrument
        SendText(fd, requester, "127.0.3.10,Spoofed,666");             // names a host it is not
        SendText(fd, requester, "not an address,x,1");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SendText(fd, requester, "127.0.3.8,Lab,unit,7");  // right sender, unreadable form: kept
    });
    CWirelessLANUDP udp(instrument.port(), 1000);
    std::vector<std::string> replies = {"from before"};
    EXPECT_TRUE(udp.GetDeveiceList(instrument.Address(), replies));
    EXPECT_EQ(replies, (std::vector<std::string>{"from before", "127.0.3.8,Unit A,1001", "127.0.3.9,Unit B,1002",
                                                 "127.0.3.8,Lab,unit,7"}));
    EXPECT_EQ(log.Count("(WirelessLAN UDP) reply dropped"), 2);
    EXPECT_TRUE(log.Has("sender 127.0.3.8 named 127.0.3.10"));

    QorWirelessLAN search;
    // Leaves out "from before", so index 1 is Unit B and index 2 the reply with a comma too many,
    // which fails only here.
    search.replies.assign(replies.begin() + 1, replies.end());
    VeltoWlanDeviceInfo info{};
    ASSERT_EQ(search.GetDeviceInfo(1, &info), 0);
    EXPECT_EQ(info.SerialNo, 1002);
    EXPECT_EQ(info.IpAddress[3], 9);
    EXPECT_EQ(search.GetDeviceInfo(2, &info), 45);
}

TEST(WirelessDiscovery, AFullDatagramWithoutTerminatorIsReadWithinItsBytes) {
    std::string full = "127.0.3.20,";
    // 11 bytes of address and comma, 1010 times N and the 3 bytes of ",42" make exactly 1024.
    full += std::string(1024 - full.size() - 3, 'N') + ",42";
    ASSERT_EQ(full.size(), 1024u);
    std::string oversized = "127.0.3.20,Big," + std::string(3000, '7');
    // The reply refers to both strings from the other thread. They are declared before the
    // Responder, so its destructor has joined the thread before they go.
    Responder instrument("127.0.3.20", [&](int fd, const sockaddr_in& requester) {
        SendText(fd, requester, full);
        SendText(fd, requester, oversized);
    });
    CWirelessLANUDP udp(instrument.port(), 300);
    std::vector<std::string> replies;
    EXPECT_TRUE(udp.GetDeveiceList(instrument.Address(), replies));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], full);
    EXPECT_EQ(replies[1], oversized.substr(0, 1024));  // a longer datagram is cut to the buffer

    QorWirelessLAN search;
    search.replies = replies;
    VeltoWlanDeviceInfo info{};
    ASSERT_EQ(search.GetDeviceInfo(0, &info), 0);
    EXPECT_EQ(info.SerialNo, 42);
    EXPECT_EQ(std::string(info.InstrumentName, 32), std::string(32, 'N'));
    EXPECT_EQ(search.GetDeviceInfo(1, &info), 45);  // the serial number no longer fits 32 bits
}

// Stricter than GetDeviceInfo, which takes an empty group as 0 and lets 999 through. Text after
// the first comma plays no part, and the comma itself may be missing.
TEST(WirelessDiscovery, ReplyAddressMustBeFourGroupsBelow256) {
    struct Case {
        const char* reply;
        bool ok;
        std::array<std::uint8_t, 4> address;
    } cases[] = {
        {"127.0.3.8,x,1", true, {127, 0, 3, 8}}, {"127.0.3.8", true, {127, 0, 3, 8}},
        {"255.255.255.255,", true, {255, 255, 255, 255}}, {"127.0.3.256,x,1", false, {}},
        {"127.0.3,x,1", false, {}}, {"127.0.3.8.1,x,1", false, {}}, {"127..3.8,x,1", false, {}},
        {"0127.0.3.8,x,1", false, {}}, {"", false, {}}, {"127.0.3.8 ,x", false, {}},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 4> address{};
        EXPECT_EQ(ParseReplyAddress(c.reply, address), c.ok) << c.reply;
        if (c.ok) {
            EXPECT_EQ(address, c.address) << c.reply;
        }
    }
}

}  // namespace
