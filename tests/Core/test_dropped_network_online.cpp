// A network that drops every packet without an answer, held to the cost
// table of docs/connecting.md ("What the common calls cost at most"): the
// scripted Halvo at 127.<own>.44.<n> with its production time-outs reads
// the command and never answers, and its listener takes no connection
// more, its queue filled, so the system drops the reopening's connects
// unanswered.  The call returns 100 after its exchange's time-out, the
// check for a late reply and the reopening's three connect attempts: the
// row's figure, timed in real time.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/WirelessLAN.h"
#include "VeltoSDK.h"
#include "support/FakeInstrument.h"
#include "support/OwnAddress.h"

namespace {

using velto::test::FakeInstrument;
using Clock = std::chrono::steady_clock;

// The "at most, TCP" figure of the cost table's row that names the
// function, in seconds; 0 when the page has none.
int CostTableSeconds(const std::string& function) {
    std::ifstream in(std::string(VELTO_SOURCE_DIR) + "/docs/connecting.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::istringstream lines(text.str());
    const std::regex row(R"(^  \| [^|]*`)" + function + R"(`[^|]*\| [^|]+ \| ([0-9]+) s)");
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, row)) return std::stoi(m[1]);
    }
    return 0;
}

// A connect to the address that waits `ms` for the handshake: the socket
// when it completed, else -1 (closed).
int ConnectWithin(const std::string& address, std::uint16_t port, int ms) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t len = sizeof error;
    if (::poll(&p, 1, ms) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0) return fd;
    ::close(fd);
    return -1;
}

TEST(DroppedNetwork, APollCostsTheCostTablesFigure) {
    const int figure = CostTableSeconds("VeltoSDK_PollingMeasurement");
    ASSERT_GT(figure, 0) << "docs/connecting.md has no cost row for VeltoSDK_PollingMeasurement";
    const std::string address = velto::test::OwnAddress(44, 1);
    FakeInstrument fake{FakeInstrument::Tcp(address)};
    ASSERT_TRUE(fake.Ready());
    velto::test::ScriptHalvoConnect(fake);
    VeltoPortInfo port{};
    const std::string name = fake.PortName();
    std::memcpy(port.port_name, name.data(), name.size());
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);

    // From here on: every command read and left unanswered, and every
    // connect left in the queue until it is full; then a connect's
    // packets go unanswered.
    fake.Inject(FakeInstrument::Fault::NoReply, 1 << 30);
    fake.StopAccepting();
    std::vector<int> queued;
    for (int fd; queued.size() < 64 && (fd = ConnectWithin(address, CWirelessLAN::kDefaultPort, 500)) >= 0;)
        queued.push_back(fd);
    const int late = ConnectWithin(address, CWirelessLAN::kDefaultPort, 2000);
    ASSERT_LT(late, 0) << "the listener's queue took every connect (" << queued.size() << ")";

    std::int32_t status = -1;
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_CONNECTION_ERROR);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    // At most the figure (a second's margin for a loaded machine), and not
    // much less: the figure is what the call costs, not a loose bound.
    EXPECT_LE(took, figure + 1.0) << "the table gives " << figure << " s";
    EXPECT_GE(took, figure - 1.5) << "the table gives " << figure << " s";
    std::printf("VeltoSDK_PollingMeasurement: 100 after %.2f s (the table: %d s)\n", took, figure);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    for (int fd : queued) ::close(fd);
}

}  // namespace
