// pthread_cancel of a thread inside an exported call: the cancellation
// waits until the call has returned whole, and the thread is cancelled at
// its next cancellation point outside the library.  A thread connecting a
// silent TCP peer on loopback (waiting in poll) and one waiting for that
// connect of its name (waiting on the registry's condition) are cancelled;
// neither aborts the process, both end cancelled once their connect has
// returned, and nothing is left claimed: the next connect of that name does
// not wait, and no number holds a connection.  It runs in a forked child,
// so that an abort fails the test rather than ending the run (not under
// ThreadSanitizer, which starts no thread in a forked child).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "support/ForkedChild.h"
#include "support/OwnAddress.h"
#include "support/TestHelpers.h"

namespace cancel_thread {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kPeer = velto::test::OwnAddress(86, 4);  // no other test listens there
constexpr int kInstrumentPort = 48537;

// A TCP peer that accepts every connection and never answers, until Close().
class SilentPeer {
public:
    SilentPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kInstrumentPort);
        ::inet_pton(AF_INET, kPeer.c_str(), &address.sin_addr);
        ready_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(listener_, 16) == 0;
        if (ready_) accepting_ = std::thread([this] { Accept(); });
    }
    ~SilentPeer() { Close(); }
    bool Ready() const { return ready_; }
    int Accepted() const { return accepted_.load(); }
    // Closes the listener and every connection: the connects fail at once.
    void Close() {
        if (listener_ < 0) return;
        ::shutdown(listener_, SHUT_RDWR);
        if (accepting_.joinable()) accepting_.join();
        ::close(listener_);
        listener_ = -1;
        for (int fd : connections_) ::close(fd);
        connections_.clear();
    }

private:
    void Accept() {
        for (;;) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            connections_.push_back(fd);
            accepted_.fetch_add(1);
        }
    }
    int listener_ = -1;
    bool ready_ = false;
    std::atomic<int> accepted_{0};
    std::vector<int> connections_;
    std::thread accepting_;
};

int ConnectPeer() {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "IP%s", kPeer.c_str());
    int number = -1;
    std::int32_t id = 0;
    return VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &number, &id);
}

// A thread that connects the peer, then meets a cancellation point; it
// never gets past it when it was cancelled.
struct Connecting {
    std::atomic<bool> returned{false};
    std::atomic<bool> pastTheCancellationPoint{false};
    pthread_t thread{};
    static void* Run(void* self) {
        auto* me = static_cast<Connecting*>(self);
        ConnectPeer();
        me->returned.store(true);
        ::pthread_testcancel();
        me->pastTheCancellationPoint.store(true);
        return nullptr;
    }
    bool Start() { return ::pthread_create(&thread, nullptr, &Run, this) == 0; }
};

// The child's run: 0, or the step that failed.
int CancelTheConnectingAndTheWaitingThread() {
    SilentPeer peer;
    if (!peer.Ready()) return 10;
    Connecting first;
    Connecting waiting;
    if (!first.Start()) return 11;
    if (!velto::test::WaitUntil([&] { return peer.Accepted() >= 1; }, 10000ms)) return 12;  // in its identification
    if (!waiting.Start()) return 13;
    // The second connect queues behind the first one's claim of the name
    // (it opens nothing before the first has ended).
    std::this_thread::sleep_for(300ms);
    if (peer.Accepted() != 1 || first.returned.load() || waiting.returned.load()) return 14;
    if (::pthread_cancel(first.thread) != 0 || ::pthread_cancel(waiting.thread) != 0) return 15;
    // Both stay inside their calls, cancellation held off there.
    std::this_thread::sleep_for(200ms);
    if (first.returned.load() || waiting.returned.load()) return 16;
    peer.Close();
    void* firstEnd = nullptr;
    void* waitingEnd = nullptr;
    if (::pthread_join(first.thread, &firstEnd) != 0 || ::pthread_join(waiting.thread, &waitingEnd) != 0) return 17;
    if (!first.returned.load() || !waiting.returned.load()) return 18;  // cancelled inside the call
    if (firstEnd != PTHREAD_CANCELED || waitingEnd != PTHREAD_CANCELED) return 19;
    if (first.pastTheCancellationPoint.load() || waiting.pastTheCancellationPoint.load()) return 20;
    // Nothing left claimed: the name's next connect is refused at once.
    const auto start = Clock::now();
    if (ConnectPeer() <= VELTO_RET_WARNING) return 21;
    if (Clock::now() - start > 5s) return 22;
    std::int32_t id = 0;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n)
        if (VeltoSDK_GetConnectionId(n, &id) != VELTO_RET_CONNECTION_ERROR) return 23;
    return 0;
}

TEST(CancelThread, CancelledConnectingAndWaitingThreadsEndAfterTheirConnectsLeavingNothing) {
#ifdef VELTO_TSAN
    GTEST_SKIP() << "ThreadSanitizer starts no thread in a forked child";
#endif
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(CancelTheConnectingAndTheWaitingThread());
    const int status = velto::test::WaitForChildStatus(pid, 60s);
    ASSERT_NE(status, -1) << "the child still ran after 60 s";
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << " ended the child (6: an abort, the forced unwind swallowed)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 and above: the child's step that failed";
}

}  // namespace cancel_thread
#endif
