// One reply that comes late, at each exchange of a station's road, over TCP
// and a serial line: the scripted Halvo answers one command 0.25, 0.35, 0.7
// or 1.5 s late, or never, and every other one at once.  The road is a
// connect, a search of the connected port, the instrument's information, a
// reading (start, two polls, the spectrum) and the disconnect; the
// exchanges of 10 s and more wait 300 ms here, so each lateness lies beyond
// some time-out, within others.  The call that meets the late reply may
// resend its command (the link retries once) or fail (a connect 10, a call
// 210); once the instrument has answered what it got, every later command
// reaches it once and every call returns its own reply: the link never
// takes the late reply, or the second reply to a resent command, for a
// later command's.  A connect that failed is made again then.  The search
// sends nothing.  The cases run on threads of their own, a few at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "VeltoSDK.h"
#include "support/BoundedThreads.h"
#include "support/LinkRules.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"
#include "support/SerialPairs.h"

namespace late_reply_table {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kSilent = -1;
constexpr int kWorkers = 6;

// The road's steps and the commands each sends to an instrument that
// answers at once (COMS_1 with its remote-mode field).
enum Step { kConnect, kSearch, kInfo, kStart, kPollRunning, kPollIdle, kSpectrum, kDisconnect, kSteps };
const std::vector<std::vector<std::string>> kSent = {
    {"LANG_8", "INIG_0", "INIG_9", "COMS_1(1)", "GEOG_1"},
    {},
    {"INIG_0", "INIG_4", "GEOG_1"},
    {"COMS_3", "MEAS_0"},
    {"STSG_1"},
    {"STSG_1"},
    {"COMG_3", "MSCG_10"},
    {"COMS_1(0)"},
};

// "CODE_variant", with the remote-mode field of COMS_1.
std::string Name(const FakeInstrument::Request& r) {
    std::string name = r.codeText + "_" + std::to_string(r.variant);
    if (name == "COMS_1" && !r.Fields().empty()) name += "(" + std::to_string(r.Fields()[0]) + ")";
    return name;
}

struct Row {
    const char* exchange;  // the command answered late ("" the first after the search)
    Step step;             // the step whose command it is (kSearch: armed there)
    // The step that meets the late reply (the search sends nothing).
    Step Meets() const { return step == kSearch ? kInfo : step; }
};
const Row kRows[] = {
    {"LANG_8", kConnect},  {"INIG_0", kConnect}, {"INIG_9", kConnect},   {"COMS_1(1)", kConnect},
    {"GEOG_1", kConnect},  {"", kSearch},        {"MEAS_0", kStart},     {"STSG_1", kPollRunning},
    {"MSCG_10", kSpectrum}, {"COMS_1(0)", kDisconnect},
};
const int kLateness[] = {250, 350, 700, 1500, kSilent};

enum class Line { Tcp, Serial };

struct Case {
    Line line;
    Row row;
    int lateMs;
    std::string Title() const {
        return std::string(line == Line::Tcp ? "TCP" : "serial") + ", " + (row.exchange[0] ? row.exchange : "after the search") +
               ", " + (lateMs == kSilent ? std::string("silent") : std::to_string(lateMs) + " ms");
    }
};

// The late reply: armed for the first command named (any command once
// `any` is set), consumed by it.
struct Late {
    std::mutex mutex;
    std::string name;
    bool any = false;
    bool armed = false;
    int lateMs = 0;
    std::size_t request = 0;  // the request it made late (its index among the fake's)
    bool Apply(const FakeInstrument::Request& r, FakeInstrument::Reply& reply, std::size_t index) {
        std::lock_guard<std::mutex> guard(mutex);
        if (!armed || (!any && Name(r) != name)) return true;
        armed = false;
        request = index;
        if (lateMs == kSilent) return false;
        reply.delayMs = lateMs;
        return true;
    }
};

class LateReplyTable : public velto::test::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Registry().SetOfflineMode(false);
    }

    // One case on worker `w`'s line; the failures name the case.
    static void Run(const Case& c, int w) {
        SCOPED_TRACE(c.Title());
        std::unique_ptr<FakeInstrument> fake =
            c.line == Line::Tcp
                ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(216, w + 1)))
                : std::make_unique<FakeInstrument>(FakeInstrument::Serial(velto::test::kLateReplySerialPairs.At(w + 1)));
        ASSERT_TRUE(fake->Ready());
        FakeInstrument& f = *fake;
        velto::test::ScriptHalvoConnect(f);
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("MEAS", 0, Fields());
        f.OnCommand("COMG", 3, Fields().U16(0));
        // Running until the test says the measurement is over (between the
        // two polls): a poll that took the other's reply reads the wrong one.
        auto idle = std::make_shared<std::atomic<bool>>(false);
        f.OnCommand("STSG", 1, [idle](const FakeInstrument::Request&) {
            return FakeInstrument::Reply(Fields().U16(idle->load() ? 0 : 1));
        });
        Fields measured;
        for (int i = 0; i < 39; ++i) measured.F32(20.0f + static_cast<float>(i));
        f.OnCommand("MSCG", 10, measured.F32(85.5f));
        auto late = std::make_shared<Late>();
        late->name = c.row.exchange;
        late->lateMs = c.lateMs;
        late->armed = c.row.step != kSearch;
        auto seen = std::make_shared<std::atomic<std::size_t>>(0);
        f.SetReplyHook([late, seen](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            return late->Apply(r, reply, seen->fetch_add(1));
        });
        // The instrument has answered (or, silent, left) every command it
        // got, and got no more for a while (a resend on its way is counted).
        const auto waitQuiet = [&] {
            f.WaitForQuiet([&](std::size_t i, const FakeInstrument::Request&) {
                return c.lateMs == kSilent && i == late->request && !late->armed;
            }, 200, 10000);
        };

        const VeltoPortInfo port = velto::test::PortInfo(f.PortName());
        int no = -1;
        std::size_t mark = 0;  // requests before the first step after the late one
        bool after = false;    // the steps checked for once-only traffic
        std::vector<std::string> expected;
        bool timedOut = false;  // the last call ran out its time-outs: the disconnect sends nothing
        const auto stepDone = [&](Step s) {
            if (after && !(s == kDisconnect && timedOut)) {
                expected.insert(expected.end(), kSent[s].begin(), kSent[s].end());
            } else if (s >= c.row.Meets()) {
                waitQuiet();
                mark = f.RequestCount();
                after = true;
            }
        };
        const auto mayFail = [&](Step s) { return !after && s == c.row.Meets(); };

        const auto connectStart = Clock::now();
        int ret = VeltoSDK_Connect(&port, &no);
        if (c.row.step == kConnect)
            std::printf("%s: the connect %d after %.2f s\n", c.Title().c_str(), ret,
                        std::chrono::duration<double>(Clock::now() - connectStart).count());
        if (ret == VELTO_RET_NO_DEVICE && mayFail(kConnect)) {
            stepDone(kConnect);
            expected.insert(expected.end(), kSent[kConnect].begin(), kSent[kConnect].end());
            ret = VeltoSDK_Connect(&port, &no);
        } else {
            stepDone(kConnect);
        }
        ASSERT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_WARNING) << "connect " << ret;

        {
            std::lock_guard<std::mutex> guard(late->mutex);
            if (c.row.step == kSearch) late->any = late->armed = true;
        }
        const std::size_t beforeSearch = f.RequestCount();
        VeltoSearchInfo found{};
        EXPECT_EQ(VeltoSDK_SearchInstrument(&port, &found), VELTO_RET_OK);
        EXPECT_EQ(found.serial_number, 12345678);
        EXPECT_EQ(f.RequestCount(), beforeSearch) << "the search sent a command";
        stepDone(kSearch);

        const auto check = [&](Step s, int got, bool own) {
            timedOut = got == VELTO_RET_TIMEOUT;
            if (mayFail(s) && timedOut) return;
            EXPECT_EQ(got, VELTO_RET_OK) << "step " << s;
            EXPECT_TRUE(own) << "step " << s << " returned another reply than its own";
        };
        VeltoInstrumentInfo info{};
        ret = VeltoSDK_GetInstrumentInfo(no, &info);
        check(kInfo, ret, info.SerialNo == 12345678 && info.VersionMajor == 2 && info.VersionMinor == 15);
        stepDone(kInfo);
        check(kStart, VeltoSDK_PerformMeasurement(no), true);
        stepDone(kStart);
        std::int32_t status = -1;
        ret = VeltoSDK_PollingMeasurement(no, &status);
        check(kPollRunning, ret, status == VELTO_MEASUREMENT_RUNNING);
        stepDone(kPollRunning);
        idle->store(true);
        status = -1;
        ret = VeltoSDK_PollingMeasurement(no, &status);
        check(kPollIdle, ret, status == VELTO_MEASUREMENT_IDLE);
        stepDone(kPollIdle);
        double spectrum[39] = {};
        ret = VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum);
        check(kSpectrum, ret, spectrum[0] == 20.0 && spectrum[30] == 50.0);
        stepDone(kSpectrum);
        const auto start = Clock::now();
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        EXPECT_LT(Clock::now() - start, 3s) << "the disconnect's bound is about 2 s";
        stepDone(kDisconnect);

        std::vector<std::string> sent;
        const auto all = f.Requests();
        for (std::size_t i = mark; i < all.size(); ++i) sent.push_back(Name(all[i]));
        EXPECT_EQ(sent, expected) << "after the late reply each command reaches the instrument once";
        EXPECT_TRUE(f.Errors().empty()) << f.Errors().front();
    }
};

TEST_F(LateReplyTable, EachCallGetsItsOwnReplyAndEachCommandGoesOnce) {
    // (The road's reads of the instrument's information answer as the
    // connect's did a moment before: each reply is taken as it comes here,
    // so that each command list is the road's own.)
    const velto::test::LinkRulesScope takeAsTheyCome;
    velto::test::ExchangeTimeouts timeouts;
    timeouts.Cap(300, 5000);
    CWirelessLAN::Limits limits = velto::test::WirelessLimitsScope::Quick();
    limits.readyCycles = 50;  // a late reply is looked for 1 s after a time-out, as in production
    const velto::test::WirelessLimitsScope scope(limits);
    // VELTO_LATE_REPLY_CASE runs the cases whose title holds it.
    const char* only = std::getenv("VELTO_LATE_REPLY_CASE");
    std::vector<Case> cases;
    for (Line line : {Line::Tcp, Line::Serial})
        for (const Row& row : kRows)
            for (int ms : kLateness) {
                const Case c{line, row, ms};
                if (only == nullptr || c.Title().find(only) != std::string::npos) cases.push_back(c);
            }
    // The workers' serial fakes come and go while the others' calls read
    // the port variables: those stay in the environment throughout.
    const FakeInstrument::SerialNamesKept names(velto::test::kLateReplySerialPairs.first,
                                                velto::test::kLateReplySerialPairs.last);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::vector<std::function<void()>> work;
    for (int w = 0; w < kWorkers; ++w)
        work.push_back([&, w] {
            for (std::size_t i = next++; i < cases.size(); i = next++) {
                Run(cases[i], w);
                done.fetch_add(1);
            }
        });
    const auto start = Clock::now();
    velto::test::RunBounded("LateReplyTable", 300s, std::move(work),
                            [&] { return std::to_string(done.load()) + " of " + std::to_string(cases.size()) + " done"; });
    std::printf("%zu cases in %.1f s\n", cases.size(), std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace late_reply_table
