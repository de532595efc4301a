// velto::search() and velto::discover() through the shared library: the
// port, serial number and product of an instrument found without
// connecting it, and the refusals (a port that does not open, a name or an
// address the interface does not take), each in words of its own cause: a
// line another program holds, a port that is not there, no network.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/ForkedChild.h"
#endif

#include "support/OwnAddress.h"
#include "velto/velto.hpp"

namespace {

TEST(Search, GivesThePortSerialNumberAndProduct) {
    // A product's name is answered from the name alone.
    const velto::Found found = velto::search("Halvo_2");
    EXPECT_EQ(found.port, "Halvo_2");
    EXPECT_EQ(found.serial_number, 99999999);
    EXPECT_EQ(found.product, "Halvo");
    // Nothing listens at this process's own address: the port does not open.
    try {
        (void)velto::search("IP" + velto::test::OwnAddress(217, 9));
        ADD_FAILURE() << "a port that does not open was found";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.value(), velto::errc::connection_error) << e.what();
    }
    EXPECT_THROW((void)velto::search("IP127.0.0.1:48537"), std::invalid_argument);
    EXPECT_THROW((void)velto::search(std::string(40, 'C')), std::invalid_argument);
}

#if !defined(_WIN32)
// Two instruments answer the broadcast, each from its own address; a
// reply that names another address than its sender's is left out.
TEST(Discover, GivesEachInstrumentThatAnsweredWithItsPort) {
    const std::string broadcast = velto::test::OwnAddress(217, 255);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(48537);
    ::inet_pton(AF_INET, broadcast.c_str(), &at.sin_addr);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    const std::vector<std::pair<std::string, std::string>> replies = {
        {velto::test::OwnAddress(217, 1), velto::test::OwnAddress(217, 1) + ",Halvo,41000101"},
        {velto::test::OwnAddress(217, 2), velto::test::OwnAddress(217, 2) + ",Nerro,41000102"},
        {velto::test::OwnAddress(217, 3), velto::test::OwnAddress(217, 4) + ",Halvo,41000103"}};
    std::thread answering([&] {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1) return;
        char request[16];
        sockaddr_in asker{};
        socklen_t len = sizeof asker;
        if (::recvfrom(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&asker), &len) <= 0) return;
        for (const auto& [from, text] : replies) {
            const int out = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
            if (::bind(out, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0)
                ::sendto(out, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&asker), len);
            ::close(out);
        }
    });
    const std::vector<velto::Found> found = velto::discover(broadcast);
    answering.join();
    ::close(fd);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].port, "IP" + velto::test::OwnAddress(217, 1));
    EXPECT_EQ(found[0].serial_number, 41000101);
    EXPECT_EQ(found[0].product, "Halvo");
    EXPECT_EQ(found[1].port, "IP" + velto::test::OwnAddress(217, 2));
    EXPECT_EQ(found[1].serial_number, 41000102);
    EXPECT_EQ(found[1].product, "Nerro");
    const VeltoIpAddress everyone{{255, 255, 255, 255}};
    EXPECT_EQ(VeltoSDK_SetWLANBroadcast(&everyone), VELTO_RET_OK);
}
#endif

TEST(Discover, RefusesAnAddressThatIsNotFourNumbers) {
    for (const char* address : {"127.0.0", "127.0.0.256", "127.0.0.1.", "a.b.c.d", "", "1..2.3"})
        EXPECT_THROW((void)velto::discover(address), std::invalid_argument) << address;
}

#if !defined(_WIN32)
// What a connection's error advises, which a search and a discovery have
// no use for.
constexpr const char* kSearchConnectionAdvice = "the number holds no connection";

// The detail of the velto::Error a call throws ("" where it throws none).
template <typename Call>
std::string SearchErrorDetail(Call call) {
    try {
        call();
    } catch (const velto::Error& e) {
        EXPECT_EQ(std::string(e.what()).find(kSearchConnectionAdvice), std::string::npos) << e.what();
        return std::string(e.detail());
    }
    ADD_FAILURE() << "no velto::Error";
    return std::string();
}

// A search of a line another program holds says so in the connect's words
// (the library leaves its cause for VeltoSDK_GetConnectRefusal, as a
// connect does) and sends nothing there; one of a device that is not there
// says that.
TEST(Search, NamesAHeldLineAndAMissingPortInTheConnectsWords) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    const std::string missing = "/dev/velto-search-no-such-device";
    ASSERT_EQ(::setenv("VeltoSDK_COM154", device.c_str(), 1), 0);
    ASSERT_EQ(::setenv("VeltoSDK_COM155", missing.c_str(), 1), 0);
    {
        // Another program of this library holding the line (its lock on
        // the device) until the holder ends.
        const velto::test::ChildThatSays holder([&] {
            const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'h' : 'x';
        });
        ASSERT_EQ(holder.said(), 'h');
        const std::string held = "COM154's device " + device +
                                 " is open in another program (another process connected it through this library, "
                                 "root's included, or a program holds the line exclusively): the line was left as "
                                 "it was, nothing was sent there, so 'COM154' was not ";
        const std::string advice = ": end that program's connection of the line first, or connect another port";
        EXPECT_EQ(SearchErrorDetail([] { (void)velto::search("COM154"); }), held + "searched" + advice);
        std::int32_t refusal = VELTO_CONNECT_REFUSAL_NONE;
        EXPECT_EQ(VeltoSDK_GetConnectRefusal(&refusal), VELTO_RET_OK);
        EXPECT_EQ(refusal, VELTO_CONNECT_REFUSAL_LINE_IN_USE);
        EXPECT_EQ(SearchErrorDetail([] { (void)velto::connect("COM154"); }), held + "connected" + advice);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        char sent[64];
        EXPECT_LT(::read(master, sent, sizeof sent), 1) << "the refused search sent on the held line";
    }
    EXPECT_EQ(SearchErrorDetail([] { (void)velto::search("COM155"); }),
              "serial port 'COM155': " + missing + " did not open (" + std::generic_category().message(ENOENT) +
                  "): check that the instrument is plugged in and that you may open the device (to open another "
                  "device as COM155, set VeltoSDK_COM155 to its path; on Debian the dialout group may open serial "
                  "devices)");
    // A search that made no refusal leaves none.
    (void)velto::search("Halvo_2");
    std::int32_t refusal = VELTO_CONNECT_REFUSAL_LINE_IN_USE;
    EXPECT_EQ(VeltoSDK_GetConnectRefusal(&refusal), VELTO_RET_OK);
    EXPECT_EQ(refusal, VELTO_CONNECT_REFUSAL_NONE);
    ::unsetenv("VeltoSDK_COM154");
    ::unsetenv("VeltoSDK_COM155");
    ::close(master);
}

// Set in the child that runs the test below in a network namespace of its
// own.
constexpr const char* kSearchOwnNetwork = "VELTO_TEST_SEARCH_OWN_NETWORK";

// Without a network (a namespace of the test's own, whose loopback
// interface is down: no route to anything), a discovery says its request
// could not be sent and why, a search of an address that no network
// reaches; neither gives a connection's advice. The test runs itself again
// in that namespace (the system refuses one without the privilege: then
// it is skipped).
TEST(Discover, AndSearchWithoutANetworkSayNoNetworkReachesThere) {
    if (std::getenv(kSearchOwnNetwork) == nullptr) {
        const std::string filter = "--gtest_filter=Discover.AndSearchWithoutANetworkSayNoNetworkReachesThere";
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        env.push_back(std::string(kSearchOwnNetwork) + "=1");
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char self[] = "/proc/self/exe";
        std::vector<char*> argv = {self, const_cast<char*>(filter.c_str()), nullptr};
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::unshare(CLONE_NEWNET) != 0) ::_exit(77);
            ::execve(self, argv.data(), envp.data());
            ::_exit(78);
        }
        ASSERT_GT(pid, 0);
        const int code = velto::test::WaitForChild(pid, std::chrono::seconds(60));
        if (code == 77) GTEST_SKIP() << "the system refuses this process a network namespace of its own";
        EXPECT_EQ(code, 0) << "the test in its own network namespace failed (its output is above)";
        return;
    }
    const std::string unreachable = " (" + std::generic_category().message(ENETUNREACH) + ")";
    EXPECT_EQ(SearchErrorDetail([] { (void)velto::discover("127.9.9.255"); }),
              "the discovery's request to 127.9.9.255 could not be sent" + unreachable +
                  ": no network reaches that broadcast address (this computer has no address on that network, its "
                  "cable is out, or no route leads there), or the discovery's socket did not open (the library's log "
                  "says which): check the network connection and the broadcast address, then discover again");
    // The library's refusal of an address no network reaches, in the words of
    // the header's table.
    const std::string noRoute = "no network reaches the address of IP127.9.9.1 (this computer has no address on "
                                "that network, its cable is out, or no route leads there), so 'IP127.9.9.1' was not ";
    EXPECT_EQ(SearchErrorDetail([] { (void)velto::search("IP127.9.9.1"); }),
              noRoute + "searched: check the network connection and the address");
    // The station's loop meets the same error whichever it calls first.
    EXPECT_EQ(SearchErrorDetail([] { (void)velto::connect("IP127.9.9.1"); }),
              noRoute + "connected: check the network connection and the address");
}
#endif

}  // namespace
