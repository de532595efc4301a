// Exit-time code that calls the library on the thread whose call a signal
// interrupted: programs whose SIGTERM handler calls exit() while main
// measures in a loop, the signal sent at a moment drawn from each run's
// seed.  programs/static_instrument_at_signal.cpp measures on a static
// velto::Instrument, whose destructor (its disconnect) exit() runs on top
// of the measure() it interrupted; programs/exit_handler_at_signal.c has
// an exit handler that searches the connected port, reads the warning and
// disconnects, while a second thread measures on the same instrument (so
// that main often waits its turn behind that thread).  The call beneath
// holds what it held for ever (the link's lock in an exchange, a turn in
// the instrument's queue): a call entered on top of it returns at once,
// and the library's end closes what is left.  Each run must end, with the
// handler's code, within its watchdog.  POSIX (a handler's exit() on the
// thread it interrupted).
#ifndef _WIN32
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/BuiltProgram.h"
#include "support/FakeInstrument.h"
#include "support/ProgramRun.h"
#include "VeltoSDK.h"

#if !defined(VELTO_STATIC_INSTRUMENT_AT_SIGNAL_PATH) || !defined(VELTO_EXIT_HANDLER_AT_SIGNAL_PATH)
#error "the programs' paths must be defined"
#endif

namespace exit_time_calls {

using velto::test::FakeInstrument;

// A Halvo that connects and measures, at a TCP address of its own.
std::unique_ptr<FakeInstrument> MeasuringHalvo(int net, int host) {
    auto fake = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(net, host)));
    if (!fake->Ready()) return {};
    velto::test::ScriptHalvoConnect(*fake);
    velto::test::ScriptHalvoMeasuring(*fake);
    return fake;
}

struct Runs {
    int hung = 0;      // still running at the watchdog's limit (then killed)
    int heapHung = 0;  // of those, waiting for their own heap lock (WaitsForItsOwnHeapLock)
    int failed = 0;    // ended with another code than the handler's 0
    std::chrono::milliseconds longest{0};
    std::string notes;  // each run that hung or failed: its seed, its end, its stacks
};

// The stacks of every thread of a process, read with gdb where it is
// installed and may attach (else empty).
std::string StacksOf(long pid) {
    const std::string command =
        "gdb -p " + std::to_string(pid) + " -batch -ex 'thread apply all bt 40' 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return {};
    std::string stacks;
    char line[1024];
    while (std::fgets(line, sizeof line, out) != nullptr) stacks += line;
    ::pclose(out);
    return stacks;
}

// Whether a process waits for the heap lock that its own interrupted
// allocation holds: the signal landed inside malloc or free (the C
// library's, or a sanitizer's allocator in such a build; the program's own
// allocation, or one of the library's that the program's exit-time code
// frees after), and exit() then frees memory.  exit() in a handler is no
// async-signal-safe call, and no library can skip that lock; the library's
// own locks are another matter.  Read from the process's stacks (without
// them no hang is put down to the heap).  The allocation may have been
// interrupted in a function of its own (the allocator's brk, mmap or
// madvise call, its memcpy in a realloc, its memset of a new region: a
// signal is often delivered as a system call returns), so the innermost
// frames of the interrupted code are looked at, not its first alone.
bool WaitsForItsOwnHeapLock(const std::string& stacks) {
    const auto has = [](std::string_view frames, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (frames.find(name) != std::string_view::npos) return true;
        return false;
    };
    const auto allocator = [&has](std::string_view frames) {
        return has(frames, {"malloc", "_int_free", "__libc_free", "realloc", "calloc", "tcache", "SizeClassAllocator",
                            "CombinedAllocator", "LargeMmapAllocator", "__asan::Allocator"});
    };
    const std::size_t handler = stacks.find("<signal handler called>");
    if (handler == std::string::npos) return false;
    // The frames beneath the handler's, as far as the allocator's callers.
    constexpr int kInnermostFrames = 8;
    std::size_t end = stacks.find('\n', handler);
    for (int frame = 0; frame < kInnermostFrames && end != std::string::npos; ++frame)
        end = stacks.find('\n', end + 1);
    const std::string_view all(stacks);
    const std::string_view interrupted = all.substr(handler, end == std::string::npos ? end : end - handler);
    const std::string_view waiting = all.substr(0, handler);
    return allocator(interrupted) && has(waiting, {"lll_lock_wait_private", "__sanitizer::FutexWait"}) &&
           allocator(waiting);
}

// Stacks as gdb prints them: which hangs are put down to the heap's lock.
TEST(ExitTimeCalls, AHangIsPutDownToTheHeapOnlyWhereAnAllocationWasInterrupted) {
    const std::string waitsInFree =
        "Thread 1 (Thread 0x7f0 (LWP 7) \"static_instrumen\"):\n"
        "#0  __lll_lock_wait_private (futex=0x7f1) at ./nptl/lowlevellock.c:34\n"
        "#1  0x7f2 in _int_free (av=0x7f3, p=0x7f4, have_lock=0) at ./malloc/malloc.c:4508\n"
        "#2  0x7f5 in __GI___libc_free (mem=<optimized out>) at ./malloc/malloc.c:3385\n"
        "#3  0x7f6 in __run_exit_handlers (status=0) at ./stdlib/exit.c:113\n"
        "#4  0x7f7 in __GI_exit (status=<optimized out>) at ./stdlib/exit.c:143\n"
        "#5  0x7f8 in (anonymous namespace)::EndOnSignal(int) ()\n"
        "#6  <signal handler called>\n";
    struct Case {
        const char* what;
        std::string stacks;
        bool heap;
    };
    const Case cases[] = {
        {"interrupted in malloc",
         waitsInFree + "#7  0x7f9 in _int_malloc (av=0x7f3, bytes=64) at ./malloc/malloc.c:4012\n"
                       "#8  0x7fa in __GI___libc_malloc (bytes=64) at ./malloc/malloc.c:3301\n"
                       "#9  0x7fb in operator new(unsigned long) () from /lib/x86_64-linux-gnu/libstdc++.so.6\n",
         true},
        {"interrupted in the allocator's brk",
         waitsInFree + "#7  0x7f9 in __brk (addr=0x7fc) at ../sysdeps/unix/sysv/linux/brk.c:36\n"
                       "#8  0x7fa in __GI___sbrk (increment=135168) at ./misc/sbrk.c:37\n"
                       "#9  0x7fb in __glibc_morecore (increment=<optimized out>) at ./malloc/morecore.c:29\n"
                       "#10 0x7fd in sysmalloc (nb=48, av=0x7f3) at ./malloc/malloc.c:2714\n"
                       "#11 0x7fe in _int_malloc (av=0x7f3, bytes=40) at ./malloc/malloc.c:4481\n",
         true},
        {"interrupted in the sanitizer's allocator",
         "Thread 1 (Thread 0x7f0 (LWP 7) \"static_instrume\"):\n"
         "#0  0x4c0f0a in __sanitizer::FutexWait(__sanitizer::atomic_uint32_t*, unsigned int) ()\n"
         "#1  0x4c1eca in __sanitizer::Semaphore::Wait() ()\n"
         "#2  0x42bd3c in __sanitizer::SizeClassAllocator64<__asan::AP64<> >::GetFromAllocator() ()\n"
         "#3  0x4e2c56 in operator delete(void*) ()\n"
         "#4  0x4e6156 in velto::Instrument::~Instrument() () at include/velto/instrument.hpp:455\n"
         "#5  0x7f6 in __run_exit_handlers (status=0) at ./stdlib/exit.c:116\n"
         "#6  0x4e499f in EndOnSignal () at static_instrument_at_signal.cpp:27\n"
         "#7  <signal handler called>\n"
         "#8  __memset_avx512_unaligned_erms () at ../sysdeps/x86_64/multiarch/memset-vec-unaligned-erms.S:236\n"
         "#9  0x42c1e4 in __sanitizer::SizeClassAllocator64<__asan::AP64<> >::PopulateFreeArray() ()\n"
         "#10 0x42c037 in __sanitizer::SizeClassAllocator64<__asan::AP64<> >::GetFromAllocator() ()\n"
         "#11 0x4e2c56 in operator delete(void*) ()\n",
         true},
        {"waiting in the sanitizer's allocator, interrupted elsewhere",
         "#0  0x4c0f0a in __sanitizer::FutexWait(__sanitizer::atomic_uint32_t*, unsigned int) ()\n"
         "#1  0x42bd3c in __sanitizer::SizeClassAllocator64<__asan::AP64<> >::GetFromAllocator() ()\n"
         "#2  0x4e499f in EndOnSignal () at static_instrument_at_signal.cpp:27\n"
         "#3  <signal handler called>\n"
         "#4  0x7f9 in velto::Instrument::measure() () at include/velto/instrument.hpp:300\n"
         "#5  0x7fa in main () at static_instrument_at_signal.cpp:60\n",
         false},
        {"interrupted in a wait for the library's lock",
         waitsInFree + "#7  0x7f9 in futex_wait (private=0, expected=2, futex_word=0x7ff) at futex-internal.h:146\n"
                       "#8  0x7fa in __GI___lll_lock_wait (futex=0x7ff, private=0) at ./nptl/lowlevellock.c:49\n"
                       "#9  0x7fb in velto::CallLock::lock() () from libVeltoSDK.so.2\n",
         false},
        {"waiting for a lock outside the allocator",
         "#0  __lll_lock_wait_private (futex=0x7f1) at ./nptl/lowlevellock.c:34\n"
         "#1  0x7f6 in velto::Registry::End() () from libVeltoSDK.so.2\n"
         "#2  0x7f8 in EndOnSignal(int) ()\n"
         "#3  <signal handler called>\n"
         "#4  0x7f9 in _int_malloc (av=0x7f3, bytes=64) at ./malloc/malloc.c:4012\n",
         false},
        {"no stacks read", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WaitsForItsOwnHeapLock(c.stacks), c.heap) << c.what;
}

// The environment of the runs: a signal may land inside the sanitizer's
// allocator (its lock held for ever, as any allocator's would be), whose
// leak check at exit would then wait for it: that check is off there.
class NoLeakCheckAtExit {
public:
    NoLeakCheckAtExit() {
        if (const char* options = std::getenv("ASAN_OPTIONS")) saved_ = options;
        ::setenv("ASAN_OPTIONS", (saved_ ? *saved_ + ":" : std::string()).append("detect_leaks=0").c_str(), 1);
    }
    ~NoLeakCheckAtExit() {
        if (saved_)
            ::setenv("ASAN_OPTIONS", saved_->c_str(), 1);
        else
            ::unsetenv("ASAN_OPTIONS");
    }
    NoLeakCheckAtExit(const NoLeakCheckAtExit&) = delete;
    NoLeakCheckAtExit& operator=(const NoLeakCheckAtExit&) = delete;

private:
    std::optional<std::string> saved_;
};

// Runs `program` once a seed, from 0 to `count`, eight at a time, each
// against a port that `port(runner)` names (runner 0 to 7), within 30 s.
template <class Port>
Runs RunSeeds(const char* program, int count, Port&& port) {
    constexpr int kAtOnce = 8;
    const std::string path = velto::test::BuiltProgramPath(program);
    const NoLeakCheckAtExit environment;
    std::atomic<int> next{0};
    std::vector<Runs> of(kAtOnce);
    std::vector<std::thread> runners;
    for (int r = 0; r < kAtOnce; ++r) {
        runners.emplace_back([&, r] {
            Runs& mine = of[static_cast<std::size_t>(r)];
            for (int seed = next.fetch_add(1); seed < count; seed = next.fetch_add(1)) {
                std::string stacks;
                const velto::test::ProgramRun run =
                    velto::test::RunWithin(path, std::chrono::seconds(30), {port(r), std::to_string(seed)},
                                           [&stacks](long pid) { stacks = StacksOf(pid); });
                if (run.started && !run.ended) {
                    const bool heap = WaitsForItsOwnHeapLock(stacks);
                    ++(heap ? mine.heapHung : mine.hung);
                    mine.notes += "seed " + std::to_string(seed) + (heap ? ": waits for its heap lock\n" : ": hung\n");
                    if (!heap) mine.notes += stacks.empty() ? std::string("(no stacks read)\n") : stacks;
                } else if (!run.started || run.exitCode != 0) {
                    ++mine.failed;
                    mine.notes += "seed " + std::to_string(seed) +
                                  (!run.started     ? std::string(": did not start")
                                   : run.signal != 0 ? ": ended by signal " + std::to_string(run.signal)
                                                     : ": ended with " + std::to_string(run.exitCode)) +
                                  " after " + std::to_string(run.elapsed.count()) + " ms\n";
                }
                if (run.elapsed > mine.longest) mine.longest = run.elapsed;
            }
        });
    }
    for (std::thread& t : runners) t.join();
    Runs all;
    for (const Runs& r : of) {
        all.hung += r.hung;
        all.heapHung += r.heapHung;
        all.failed += r.failed;
        all.notes += r.notes;
        if (r.longest > all.longest) all.longest = r.longest;
    }
    return all;
}

constexpr int kRuns = 100;

std::vector<std::unique_ptr<FakeInstrument>> EightHalvos(int net) {
    std::vector<std::unique_ptr<FakeInstrument>> fakes;
    for (int host = 1; host <= 8; ++host) {
        fakes.push_back(MeasuringHalvo(net, host));
        if (fakes.back()) continue;
        ADD_FAILURE() << "no listener at " << velto::test::OwnAddress(net, host);
        return {};
    }
    return fakes;
}

TEST(ExitTimeCalls, AStaticInstrumentsDestructorAfterTheHandlersExitEnds) {
    struct Case {
        const char* name;
        bool tcp;  // a scripted TCP Halvo, else a simulated Halvo 1
    };
    for (const Case c : {Case{"a TCP instrument", true}, Case{"a simulated instrument", false}}) {
        SCOPED_TRACE(c.name);
        const auto fakes = c.tcp ? EightHalvos(61) : std::vector<std::unique_ptr<FakeInstrument>>{};
        if (c.tcp && fakes.size() != 8) return;
        const Runs runs = RunSeeds(VELTO_STATIC_INSTRUMENT_AT_SIGNAL_PATH, kRuns, [&](int runner) {
            return c.tcp ? fakes[static_cast<std::size_t>(runner)]->PortName() : std::string("Halvo_1");
        });
        std::printf("%s: %d of %d hung (%d more in their own heap lock), %d failed, the longest run %lld ms\n",
                    c.name, runs.hung, kRuns, runs.heapHung, runs.failed,
                    static_cast<long long>(runs.longest.count()));
        EXPECT_EQ(runs.hung, 0) << "runs of " << kRuns << " still running after 30 s\n" << runs.notes;
        // (The heap's own lock: about 1 run in 7,000 measured; more would say
        // that the end's frees have grown.)
        EXPECT_LE(runs.heapHung, 2) << "runs of " << kRuns << " waiting for their own heap lock\n" << runs.notes;
        EXPECT_EQ(runs.failed, 0) << "runs of " << kRuns << " that ended with another code than 0\n" << runs.notes;
    }
}

TEST(ExitTimeCalls, AnExitHandlersCallsAfterTheHandlersExitEnd) {
    const auto fakes = EightHalvos(62);
    ASSERT_EQ(fakes.size(), 8u);
    const Runs runs = RunSeeds(VELTO_EXIT_HANDLER_AT_SIGNAL_PATH, kRuns,
                               [&](int runner) { return fakes[static_cast<std::size_t>(runner)]->PortName(); });
    std::printf("%d of %d hung (%d more in their own heap lock), %d failed, the longest run %lld ms\n", runs.hung,
                kRuns, runs.heapHung, runs.failed,
                static_cast<long long>(runs.longest.count()));
    EXPECT_EQ(runs.hung, 0) << "runs of " << kRuns << " still running after 30 s\n" << runs.notes;
    EXPECT_LE(runs.heapHung, 2) << "runs of " << kRuns << " waiting for their own heap lock\n" << runs.notes;
    EXPECT_EQ(runs.failed, 0) << "runs of " << kRuns << " that ended with another code than 0\n" << runs.notes;
}

// What a handler's calls returned, and how long they took together.
struct HandlersCalls {
    std::atomic<int> version{-1};
    std::atomic<int> warning{-1};
    std::atomic<int> disconnect{-1};
    std::atomic<long long> tookUs{-1};
};
HandlersCalls g_handlers;
std::atomic<int> g_handlersNo{-1};

extern "C" void CallTheLibrary(int) {
    const auto start = std::chrono::steady_clock::now();
    VeltoVersion version{};
    int warning = 0;
    g_handlers.version = VeltoSDK_GetSDKVersion(&version);
    g_handlers.warning = VeltoSDK_GetWarning(g_handlersNo, &warning);
    g_handlers.disconnect = VeltoSDK_Disconnect(g_handlersNo);
    g_handlers.tookUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

// A signal handler that calls the library on top of a call in flight on its
// thread (the instrument answers that call after 0.4 s) and returns: each of
// its calls, the disconnect of that very instrument among them, returns 100
// at once, touching nothing, and the call beneath goes on to its answer, the
// instrument still connected.  (Before: the disconnect waited for ever for
// the link's lock that the call beneath held.)
TEST(ExitTimeCalls, AHandlersCallsOnTopOfACallReturnAtOnceAndTheCallBeneathGoesOn) {
    FakeInstrument fake(FakeInstrument::Tcp(velto::test::OwnAddress(63, 1)));
    ASSERT_TRUE(fake.Ready());
    velto::test::ScriptHalvoConnect(fake);
    FakeInstrument::Reply calibrated(velto::test::Fields().U16(3));
    calibrated.delayMs = 400;
    fake.OnCommand("STSG", 4, calibrated);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", fake.PortName().c_str());
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    g_handlersNo = no;
    struct sigaction action {};
    struct sigaction before {};
    action.sa_handler = &CallTheLibrary;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    const std::size_t sent = fake.Requests().size();
    std::atomic<int> beneath{-1};
    std::int32_t status = -1;
    std::thread caller([&] { beneath = VeltoSDK_GetCalibrationStatus(no, &status); });
    // (Sent once the call is inside its exchange, waiting for the answer.)
    ASSERT_TRUE(fake.WaitForRequests(sent + 1, 10000));
    ::pthread_kill(caller.native_handle(), SIGUSR1);
    caller.join();
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(g_handlers.version, VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(g_handlers.warning, VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(g_handlers.disconnect, VELTO_RET_CONNECTION_ERROR);
    EXPECT_GE(g_handlers.tookUs, 0) << "the handler did not run";
    EXPECT_LT(g_handlers.tookUs, 100000) << "the handler's calls took " << g_handlers.tookUs << " us";
    EXPECT_EQ(beneath, VELTO_RET_OK) << "the call beneath the handler";
    std::int32_t id = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(no, &id), VELTO_RET_OK) << "the handler's disconnect ended the connection";
    const std::vector<FakeInstrument::Request> requests = fake.Requests();
    ASSERT_EQ(requests.size(), sent + 1) << "the handler's calls sent something";
    EXPECT_EQ(requests.back().codeText, "STSG");
    // The answer the call beneath read is the one an undisturbed call reads.
    std::int32_t undisturbed = -2;
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &undisturbed), VELTO_RET_OK);
    EXPECT_EQ(status, undisturbed);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

}  // namespace exit_time_calls
#endif
