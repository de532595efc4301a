// Helpers of the transport tests: pseudo-terminals, loopback TCP listeners
// and UDP peers.  The log capture is in "support/LogCapture.h".
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velto::test {

inline std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A pseudo-terminal pair: the test drives the master side, the port under
// test opens the slave through "VeltoSDK_COM<n>".
class PtyPair {
public:
    explicit PtyPair(int comNumber) : variable_("VeltoSDK_COM" + std::to_string(comNumber)) {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slaveName_ = name;
            ::setenv(variable_.c_str(), slaveName_.c_str(), 1);
        }
    }
    ~PtyPair() {
        CloseSlave();
        CloseMaster();
        ::unsetenv(variable_.c_str());
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0 && slave_ >= 0; }
    int master() const { return master_; }
    // The test's own slave descriptor, while it is open (-1 after CloseSlave).
    int slave() const { return slave_; }
    const std::string& slaveName() const { return slaveName_; }
    // The test's own slave descriptor keeps the line up until the port is open.
    void CloseSlave() {
        if (slave_ >= 0) ::close(slave_);
        slave_ = -1;
    }
    void CloseMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    // Raw mode from the test's own slave descriptor, as the port sets it
    // when it opens (a canonical line shows no input before a newline).
    void MakeRaw() const {
        termios t{};
        if (::tcgetattr(slave_, &t) != 0) return;
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    // True once bytes sent from the master wait in the slave's input queue
    // (seen through the test's own slave descriptor, while it is open, on a
    // raw line).
    bool SlaveReadable(int ms) const {
        pollfd p{slave_, POLLIN, 0};
        return slave_ >= 0 && ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN) != 0;
    }
    void Send(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Collects what the port wrote until `count` bytes or `ms` of silence.
    std::vector<std::uint8_t> Receive(std::size_t count, int ms = 500) const {
        std::vector<std::uint8_t> got;
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0) break;
            std::uint8_t buf[4096];
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

private:
    std::string variable_;
    std::string slaveName_;
    int master_ = -1;
    int slave_ = -1;
};

inline sockaddr_in Loopback(const char* address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &sa.sin_addr);
    return sa;
}

inline std::uint16_t BoundPort(int fd) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

// A socket bound to a loopback address and an ephemeral port; listening
// when `backlog` is not negative.
inline int BoundSocket(int type, const char* address, int backlog = -1) {
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa = Loopback(address, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return -1;
    }
    if (backlog >= 0 && ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Accepts one connection within `ms`, -1 when none came.
inline int AcceptWithin(int listener, int ms) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return -1;
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace velto::test
