// One address a connect, against scripted instruments on loopback TCP: a
// host name is resolved once per connect, and the address it gave is the
// one the connection opens, checks and reopens (a name served round-robin
// connects every time, each connect at the address its own resolution
// gave); and a reopening after a time-out that reaches another instrument
// at the connection's address (an address lease passed on) asks it who it
// is before anything else: another instrument ends the link (100, then 10)
// having been sent that question alone, while the connection's own
// instrument, asked so, gets the exchange's retry.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "velto/velto.hpp"

namespace address_per_connect {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;

// A host name served round-robin: each resolution gives the next of two
// addresses.
constexpr std::string_view kRoundRobinHost = "halvo.round-robin";
std::string g_addresses[2];
std::atomic<int> g_resolutions{0};
int RoundRobin(const char* host, velto::os::Ipv4Address& address) {
    if (std::string_view(host) != kRoundRobinHost) return velto::os::ResolveIPv4(host, address);
    const std::string& next = g_addresses[g_resolutions.fetch_add(1) % 2];
    return velto::os::ParseIPv4(next.c_str(), address) == 1 ? 0 : -2;
}

class AddressPerConnect : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:
    static int Connect(const std::string& name, std::int32_t* refusal = nullptr) {
        VeltoPortInfo port{};
        std::memcpy(port.port_name, name.data(), std::min(name.size(), sizeof port.port_name - 1));
        int no = -1;
        const int ret = VeltoSDK_Connect(&port, &no);
        if (refusal != nullptr) VeltoSDK_GetConnectRefusal(refusal);
        return ret <= VELTO_RET_WARNING ? no : -1;
    }
};

// Twenty connects of a name served round-robin by two instruments: each
// connects, once resolved, at the address its resolution gave (before, the
// second resolution of each connect gave the other address, and every
// connect was refused as if the port did not open).
TEST_F(AddressPerConnect, ANameServedRoundRobinConnectsEveryTime) {
    CWirelessLAN::SetResolver(&RoundRobin);
    struct Restore {
        ~Restore() { CWirelessLAN::SetResolver(nullptr); }
    } restore;
    FakeInstrument first{FakeInstrument::Tcp(velto::test::OwnAddress(208, 1))};
    FakeInstrument second{FakeInstrument::Tcp(velto::test::OwnAddress(208, 2))};
    ASSERT_TRUE(first.Ready());
    ASSERT_TRUE(second.Ready());
    velto::test::ScriptHalvoConnect(first);
    velto::test::ScriptHalvoConnect(second);
    g_addresses[0] = velto::test::OwnAddress(208, 1);
    g_addresses[1] = velto::test::OwnAddress(208, 2);
    const std::string name = "IP" + std::string(kRoundRobinHost);
    int connected = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("connect " + std::to_string(i + 1));
        const int resolutionsBefore = g_resolutions.load();
        FakeInstrument& expected = resolutionsBefore % 2 == 0 ? first : second;
        FakeInstrument& other = resolutionsBefore % 2 == 0 ? second : first;
        const int expectedSessions = expected.Connections();
        const int otherSessions = other.Connections();
        std::int32_t refusal = -1;
        const int no = Connect(name, &refusal);
        EXPECT_GE(no, 0) << "refusal " << refusal;
        if (no < 0) continue;
        ++connected;
        EXPECT_EQ(g_resolutions.load(), resolutionsBefore + 1) << "resolved more than once";
        EXPECT_EQ(expected.Connections(), expectedSessions + 1);
        EXPECT_EQ(other.Connections(), otherSessions);
        VeltoInstrumentInfo info{};
        EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
    EXPECT_EQ(connected, 20);
}

// Instrument A (connected) falls silent and its address passes to
// instrument B, serial number 87654321 (A's listener gone, B listening at
// the same address and port): B, once it listens, and the exchange
// time-outs capped at 0.3 s (made before A is connected, so that its link's
// waits are the ones capped).
struct AddressPassedOn {
    std::unique_ptr<FakeInstrument> b;
    velto::test::ExchangeTimeouts timeouts;
    ::testing::AssertionResult PassOn(FakeInstrument& a, const std::string& address) {
        a.Inject(FakeInstrument::Fault::NoReply, 1 << 30);
        a.StopListening();
        for (const auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
            b = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(address));
            if (b->Ready()) break;
            b.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (b == nullptr) return ::testing::AssertionFailure() << "the address did not come free";
        velto::test::ScriptHalvoConnect(*b);
        b->OnCommand("INIG", 0, Fields().I32(87654321).Text("Halvo", 32).I32(840).I32(1024).I32(1000));
        timeouts.Cap(300);
        return ::testing::AssertionSuccess();
    }
};

// Instrument A falls silent and its address passes to instrument B while a
// call waits: the call's reopening reaches B, which is asked its identity
// alone and, another instrument, ends the link: that call returns 100 with
// its record unwritten, the next returns 10 at once, nothing more reaches
// B, VeltoSDK_GetOtherInstrument names B for the connection until the
// disconnect, and the disconnect sends B nothing.
TEST_F(AddressPerConnect, AReopeningThatReachesAnotherInstrumentIsRefused) {
    const std::string address = velto::test::OwnAddress(208, 3);
    AddressPassedOn passed;
    auto a = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(address));
    ASSERT_TRUE(a->Ready());
    velto::test::ScriptHalvoConnect(*a);
    const int no = Connect(a->PortName());
    ASSERT_GE(no, 0);
    std::int32_t id = 0;
    ASSERT_EQ(VeltoSDK_GetConnectionId(no, &id), VELTO_RET_OK);
    VeltoSearchInfo other{};
    EXPECT_EQ(VeltoSDK_GetOtherInstrument(id, &other), VELTO_RET_NO_DATA) << "before any reopening";
    ASSERT_TRUE(passed.PassOn(*a, address));
    FakeInstrument* b = passed.b.get();

    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(info.SerialNo, 0) << "the other instrument's record";
    ASSERT_EQ(b->RequestCount(), 1u);
    EXPECT_EQ(b->Requests()[0].codeText + "_" + std::to_string(b->Requests()[0].variant), "INIG_0");
    EXPECT_TRUE(log_.Has("reopened reaches another instrument (serial number 87654321, product Halvo)"))
        << log_.Text();
    ASSERT_EQ(VeltoSDK_GetOtherInstrument(id, &other), VELTO_RET_OK);
    EXPECT_EQ(other.serial_number, 87654321);
    EXPECT_STREQ(other.product_name, "Halvo");
    EXPECT_EQ(VeltoSDK_GetOtherInstrument(id, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetOtherInstrument(id + 1, &other), VELTO_RET_NO_DATA) << "another id";
    const Clock::time_point next = Clock::now();
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_NO_DEVICE);
    EXPECT_LT(Clock::now() - next, std::chrono::seconds(1));
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(b->RequestCount(), 1u) << "the other instrument was sent more";
    EXPECT_EQ(VeltoSDK_GetOtherInstrument(id, &other), VELTO_RET_NO_DATA) << "after the disconnect";
}

// The same through velto.hpp: the call that meets B (100) and the next (10)
// throw errors that name B's serial number and product and say to
// disconnect first, then find the instrument again, not "disconnect, then
// connect again". The disconnect comes first as the words say: until then
// a search of the port answers the connection's own identification (as the
// header documents), after it B's.
TEST_F(AddressPerConnect, TheCppErrorOfAReopeningThatReachedAnotherInstrumentNamesIt) {
    const std::string address = velto::test::OwnAddress(208, 6);
    AddressPassedOn passed;
    auto a = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(address));
    ASSERT_TRUE(a->Ready());
    velto::test::ScriptHalvoConnect(*a);
    velto::Instrument halvo = velto::connect(a->PortName());
    const std::int32_t own = halvo.info().serial_number;
    ASSERT_NE(own, 87654321);
    ASSERT_TRUE(passed.PassOn(*a, address));
    const std::string named = a->PortName() +
                              " reopened reached another instrument (serial number 87654321, product Halvo), not "
                              "this connection's: the link is closed";
    for (const velto::errc code : {velto::errc::connection_error, velto::errc::no_device}) {
        SCOPED_TRACE(velto::code_name(code));
        try {
            (void)halvo.info();
            ADD_FAILURE() << "no error";
        } catch (const velto::Error& e) {
            EXPECT_EQ(e.value(), code);
            EXPECT_NE(std::string(e.detail()).find(named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.detail()).find("velto::discover()"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("disconnect, then connect again"), std::string::npos) << e.what();
            const std::size_t first = std::string(e.detail()).find("disconnect first");
            EXPECT_LT(first, std::string(e.detail()).find("velto::search()")) << e.what();
        }
    }
    EXPECT_EQ(velto::search(a->PortName()).serial_number, own) << "the connection's own identification";
    EXPECT_EQ(passed.b->RequestCount(), 1u) << "the search of a connected port sent something";
    halvo.disconnect();
    EXPECT_EQ(passed.b->RequestCount(), 1u) << "the other instrument was sent more";
    EXPECT_EQ(velto::search(a->PortName()).serial_number, 87654321) << "once disconnected, the search asks";
}

// A replacing connect that makes no connection once it has taken the one
// it replaces off its number: the port no longer opens (100, the port's
// refusal), or the instrument no longer identifies itself (10).  It has
// ended that connection all the same: the number is free, and
// VeltoSDK_GetReplacingConnect names the connect for the old id.
TEST_F(AddressPerConnect, AReplacingConnectThatMakesNoConnectionHasEndedTheOneItReplaced) {
    struct Case {
        const char* name;
        bool stopListening;
        int ret;
        std::int32_t refusal;
    };
    const Case cases[] = {{"the port no longer opens", true, VELTO_RET_CONNECTION_ERROR, VELTO_CONNECT_REFUSAL_PORT},
                          {"no identification", false, VELTO_RET_NO_DEVICE, VELTO_CONNECT_REFUSAL_NONE}};
    int host = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInstrument fake{FakeInstrument::Tcp(velto::test::OwnAddress(208, host++))};
        ASSERT_TRUE(fake.Ready());
        velto::test::ScriptHalvoConnect(fake);
        const velto::test::WirelessLimitsScope limits(velto::test::WirelessLimitsScope::Quick());
        VeltoPortInfo port{};
        std::memcpy(port.port_name, fake.PortName().data(), fake.PortName().size());
        int no = -1;
        std::int32_t id = 0;
        ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &id), VELTO_RET_OK);
        if (c.stopListening) {
            fake.StopListening();
        } else {
            // The next identification goes unanswered.
            FakeInstrument* f = &fake;
            fake.OnCommand("INIG", 0, [f](const FakeInstrument::Request&) {
                f->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
                return FakeInstrument::Reply(Fields());
            });
        }
        int again = -1;
        std::int32_t made = 0;
        EXPECT_EQ(VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &again, &made), c.ret);
        std::int32_t refusal = -1;
        EXPECT_EQ(VeltoSDK_GetConnectRefusal(&refusal), VELTO_RET_OK);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(made, 0);
        std::int32_t there = 0;
        EXPECT_EQ(VeltoSDK_GetConnectionId(no, &there), VELTO_RET_CONNECTION_ERROR) << "the number still holds one";
        VeltoPortInfo by{};
        ASSERT_EQ(VeltoSDK_GetReplacingConnect(id, &by), VELTO_RET_OK);
        EXPECT_EQ(std::string(by.port_name), fake.PortName());
    }
}

}  // namespace address_per_connect

namespace address_per_connect {

// A connect that replaces a connection whose instrument has gone silent
// first gives that connection its closing commands, within the
// disconnect's one 2-s bound, and only then identifies: about 2 s from the
// closing's first command to the new connection's first request, as the
// instrument got them (it takes about 7.3 s in all, against 5.3 s for a
// connect of a silent peer on a free number, on loopback; the two totals
// are not compared: a loaded machine stretches either).
TEST_F(AddressPerConnect, AReplacingConnectOfASilentInstrumentPaysTheClosingBoundFirst) {
    FakeInstrument replaced{FakeInstrument::Tcp(velto::test::OwnAddress(208, 6))};
    FakeInstrument free{FakeInstrument::Tcp(velto::test::OwnAddress(208, 7))};
    ASSERT_TRUE(replaced.Ready());
    ASSERT_TRUE(free.Ready());
    velto::test::ScriptHalvoConnect(replaced);
    const int no = Connect(replaced.PortName());
    ASSERT_GE(no, 0);
    replaced.Inject(FakeInstrument::Fault::NoReply, 1 << 30);
    free.Inject(FakeInstrument::Fault::NoReply, 1 << 30);

    auto timed = [](const std::string& name) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Connect(name), -1);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const double plain = timed(free.PortName());
    const std::size_t before = replaced.RequestCount();
    const double replacing = timed(replaced.PortName());
    std::printf("a connect of a silent peer: %.2f s; replacing a silent instrument's connection: %.2f s\n", plain,
                replacing);
    ASSERT_GT(replaced.RequestCount(), before);
    EXPECT_EQ(replaced.Requests()[before].codeText + "_" + std::to_string(replaced.Requests()[before].variant),
              "COMS_1")
        << "the replaced connection's closing comes first";
    const std::vector<FakeInstrument::Request> got = replaced.Requests();
    const int replacedConnection = got[before].connection;
    const auto identify = std::find_if(
        got.begin() + static_cast<std::ptrdiff_t>(before), got.end(),
        [replacedConnection](const FakeInstrument::Request& r) { return r.connection > replacedConnection; });
    ASSERT_TRUE(identify != got.end()) << "the replacing connect never identified";
    const double closing = std::chrono::duration<double>(identify->at - got[before].at).count();
    EXPECT_GT(closing, 1.5) << closing << " s from the closing's first command to the identification";
    EXPECT_LT(closing, 4.0) << closing << " s from the closing's first command to the identification";
    std::printf("from the closing's first command to the identification: %.2f s\n", closing);
    EXPECT_GT(replacing, closing);
    EXPECT_GT(plain, 4.0);
    EXPECT_LT(plain, 9.0);
}

}  // namespace address_per_connect
