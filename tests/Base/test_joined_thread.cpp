// The library's own threads (velto::os::JoinedThread): the work runs on
// another thread and has ended when Join returns, or when the owner goes
// without a Join; on POSIX no signal reaches that thread (every one is
// blocked there), and the starting thread keeps its own mask.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Base/SystemThread.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace {

struct Work {
    std::thread::id ranOn;
    std::atomic<bool> done{false};
#ifndef _WIN32
    sigset_t mask{};
#endif
};

void DoWork(void* work) {
    auto& w = *static_cast<Work*>(work);
    w.ranOn = std::this_thread::get_id();
#ifndef _WIN32
    ::pthread_sigmask(SIG_SETMASK, nullptr, &w.mask);
#endif
    // Long enough that a Join that did not wait would come first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    w.done.store(true);
}

TEST(JoinedThread, TheWorkRunsOnAThreadOfItsOwnAndHasEndedOnceItIsJoined) {
    Work work;
    velto::os::JoinedThread thread;
    ASSERT_TRUE(thread.Start(&DoWork, &work));
    EXPECT_TRUE(thread.Running());
    EXPECT_FALSE(thread.Start(&DoWork, &work)) << "a second start of a running thread";
    thread.Join();
    EXPECT_FALSE(thread.Running());
    EXPECT_TRUE(work.done.load());
    EXPECT_NE(work.ranOn, std::this_thread::get_id());
    // Joined again: nothing to wait for.
    thread.Join();

    Work left;
    {
        velto::os::JoinedThread owner;
        ASSERT_TRUE(owner.Start(&DoWork, &left));
    }
    EXPECT_TRUE(left.done.load()) << "the owner went before its thread had ended";
}

#ifndef _WIN32
TEST(JoinedThread, NoSignalReachesItAndTheStarterKeepsItsMask) {
    sigset_t mine;
    sigemptyset(&mine);
    sigaddset(&mine, SIGUSR2);
    sigset_t before;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, &mine, &before), 0);
    Work work;
    velto::os::JoinedThread thread;
    ASSERT_TRUE(thread.Start(&DoWork, &work));
    sigset_t after;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &after);
    thread.Join();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    for (const int signal : {SIGINT, SIGTERM, SIGALRM, SIGCHLD, SIGUSR1, SIGUSR2, SIGPIPE, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(sigismember(&work.mask, signal), 1) << "not blocked on the library's thread";
        EXPECT_EQ(sigismember(&after, signal), signal == SIGUSR2 ? 1 : 0) << "the starter's mask changed";
    }
}
#endif

}  // namespace
