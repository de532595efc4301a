// velto::search() and velto::discover() through the shared library: the
// port, serial number and product of an instrument found without
// connecting it, and the refusals (a port that does not open, a name or an
// address the interface does not take).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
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

}  // namespace
