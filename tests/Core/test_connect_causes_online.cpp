// Why a TCP connect or search made no connection, said alike on every
// system (these run on Linux and under wine): each attempt's log line gives
// the system's code and its cause in words, a socket whose connect failed
// is closed without a shutdown (no line of its failure to mislead), the
// search's own line names the cause where the library knows it, and an
// address that no network reaches is refused as such
// (VELTO_CONNECT_REFUSAL_NO_NETWORK), which velto.hpp says in the words of
// the header's table.  No network is needed: a TCP connect to a multicast
// address is refused by the system at once for want of a route, before
// anything is sent, and one to an address of this process's own where
// nothing listens is refused by its host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "support/LogCapture.h"
#include "support/OwnAddress.h"
#include "velto/velto.hpp"

namespace connect_causes {

struct Cause {
    const char* name;
    std::string port;
    int refusal;
    const char* words;        // after the attempt's code in its log line
    const char* searchWords;  // the search's own line, after "not searched: "
};

// Each call's code and refusal.
struct Refused {
    int ret;
    std::int32_t refusal;
};
Refused Search(const std::string& name) {
    VeltoPortInfo port{};
    std::strncpy(port.port_name, name.c_str(), sizeof port.port_name - 1);
    VeltoSearchInfo info{};
    Refused r{VeltoSDK_SearchInstrument(&port, &info), -1};
    VeltoSDK_GetConnectRefusal(&r.refusal);
    return r;
}
Refused Connect(const std::string& name) {
    VeltoPortInfo port{};
    std::strncpy(port.port_name, name.c_str(), sizeof port.port_name - 1);
    std::int32_t no = -1;
    Refused r{VeltoSDK_Connect(&port, &no), -1};
    VeltoSDK_GetConnectRefusal(&r.refusal);
    return r;
}

// velto.hpp's words of a failed call.
template <class Call>
std::string Detail(Call call) {
    try {
        call();
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.value(), velto::errc::connection_error) << e.what();
        return std::string(e.detail());
    }
    ADD_FAILURE() << "no velto::Error";
    return {};
}

TEST(ConnectCauses, EachAttemptSaysWhyAndAnAddressNoNetworkReachesIsRefusedAsSuch) {
    const Cause causes[] = {
        {"no route", "IP224.0.0.1", VELTO_CONNECT_REFUSAL_NO_NETWORK,
         ": no network reaches that address (this computer has no address on that network, its cable is out, or "
         "no route leads there)",
         "no network reaches its address."},
        {"nothing listens", "IP" + velto::test::OwnAddress(231, 7), VELTO_CONNECT_REFUSAL_PORT,
         ": the host at that address refused the connection", "the port did not open (the lines above say why)."},
    };
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.name);
        velto::test::LogCapture log(LOG_DEBUG);
        const Refused searched = Search(c.port);
        const Refused connected = Connect(c.port);
        EXPECT_EQ(searched.ret, VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(searched.refusal, c.refusal);
        EXPECT_EQ(connected.ret, VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(connected.refusal, c.refusal);
        // Three attempts a call, each line with its cause.
        const std::vector<std::string> failed = log.Lines("(WirelessLAN) connect failed. WSAGetLastError:");
        EXPECT_EQ(failed.size(), 6u);
        for (const std::string& line : failed) EXPECT_NE(line.find(c.words), std::string::npos) << line;
        EXPECT_TRUE(log.Has("(SearchInstrument) " + c.port + " not searched: " + c.searchWords)) << log.Text();
        EXPECT_FALSE(log.Has("shutdown WSAGetLastError")) << "a socket that never connected was shut down";
    }
    // The client's words for the refusal, from the header's table.
    const std::string noRoute = "no network reaches the address of IP224.0.0.1 (this computer has no address on that "
                                "network, its cable is out, or no route leads there), so 'IP224.0.0.1' was not ";
    EXPECT_EQ(Detail([] { (void)velto::connect("IP224.0.0.1"); }),
              noRoute + "connected: check the network connection and the address");
    EXPECT_EQ(Detail([] { (void)velto::search("IP224.0.0.1"); }),
              noRoute + "searched: check the network connection and the address");
}

}  // namespace connect_causes
