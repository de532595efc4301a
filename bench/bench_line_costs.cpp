// What loops of ordinary calls cost on the line with nothing wrong on it:
// a scripted Halvo (tests/support/FakeInstrument) over loopback TCP
// (answering at once, and 30 ms late), over a pseudo-terminal whose
// instrument side writes at 115200 and at 9600 baud, and over a USB
// adapter's line (115200 baud delivered in 16-ms frames of 184 bytes, each
// reply held to the adapter's 16-ms latency tick), each loop through the C
// interface as an application calls it:
//
//   polls     50 status polls of a reading that stays busy
//   getter    100 reads of one setting (the measurement mode)
//   samples   20 stored samples, each read twice
//   set/get   120 pairs of a setter and its getter
//   10 Hz     trigger polls at 10 Hz for a while (a worker's loop)
//   readings  200 readings (start, poll, the reading's data), each
//             reading's values its own as a real one's are
//   download  200 stored samples not read before, each once
//
// For each: the exchanges that reached the instrument, the identity
// questions among them (INIG_0, INIG_9), the bytes both ways, the seconds
// spent in the calls, and their ratio to the line's limit: the time the
// calls' own exchanges (the questions left out) need at least on that line.
// On TCP that is their count times the instrument's delay (none for the
// instant instrument); on serial the instrument's bytes at the line's rate
// (the fake paces its own side only: the host's bytes reach it at once);
// on the USB line the same plus the 16-ms tick a reply.
//
//   bench_line_costs [seconds of the 10-Hz loop (30)] [line name part]
//   bench_line_costs --benchmark_min_time=...   (brief: instant TCP alone)
//
// Then a camera model's worker (the scripted instrument as a Rilko 2 over
// instant TCP, support/ScriptedModel.h): connected and left alone for the
// 10-Hz loop's seconds, what its trigger polls send a minute.
//
// VELTO_BENCH_SHOW=<loop> prints the first 60 exchanges of that loop.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Logging/Logger.h"
#include "VeltoSDK.h"
#include "support/FakeInstrument.h"
#include "support/FakeWire.h"
#include "support/PortInfo.h"
#include "support/ScriptedModel.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::RequestName;
using Clock = std::chrono::steady_clock;

struct Line {
    const char* name;
    bool tcp;
    int baud;            // 0: unpaced
    std::size_t burst;   // bytes the line delivers at a time
    int replyDelayMs;    // every reply held this long (TCP: the instrument's delay; USB: the latency tick)
};
const Line kLines[] = {
    {"TCP", true, 0, 0, 0},
    {"TCP 30 ms", true, 0, 0, 30},
    {"115200", false, 115200, 16, 0},
    {"9600", false, 9600, 16, 0},
    {"USB 16 ms", false, 115200, 184, 16},
};
constexpr int kFirstCom = 4700;

// What the instrument has answered so far: the bytes of its replies, those
// of the identity questions' replies apart.
struct Tally {
    std::mutex mutex;
    std::size_t replyBytes = 0;
    double limitSeconds = 0;  // the calls' own replies' share of the line's limit
};

struct Loop {
    const char* name;
    int calls;
    std::function<bool(int no)> run;  // false: a call failed
};

bool Ok(int ret) { return ret <= VELTO_RET_WARNING; }

// One instrument per line, scripted as a Halvo that keeps its mode, stores
// samples and measures.
struct Bench {
    const Line& line;
    std::unique_ptr<FakeInstrument> fake;
    std::shared_ptr<Tally> tally = std::make_shared<Tally>();
    std::shared_ptr<std::atomic<int>> mode = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> busy = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> readings = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<velto::test::WirelessLimitsScope> limits;

    explicit Bench(const Line& l, int index) : line(l) {
        if (l.tcp)
            fake = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.47." + std::to_string(index + 1), 0));
        else
            fake = std::make_unique<FakeInstrument>(FakeInstrument::Serial(kFirstCom + index));
        if (!fake->Ready()) return;
        if (l.tcp) limits = std::make_unique<velto::test::WirelessLimitsScope>(velto::test::WirelessLimitsScope::Quick(fake->Port()));
        if (l.baud > 0) fake->SetLineRate(l.baud, l.burst);
        velto::test::ScriptHalvoConnect(*fake);
        velto::test::ScriptHalvoMeasuring(*fake);
        velto::test::ScriptHalvoSamples(*fake);
        velto::test::ScriptHalvoKeptMode(*fake, mode);
        fake->OnCommand("STSG", 1, [b = busy](const FakeInstrument::Request&) {
            return FakeInstrument::Reply(Fields().U16(b->load() ? 1 : 0));
        });
        fake->OnCommand("MEAS", 0, [r = readings](const FakeInstrument::Request&) {
            ++*r;
            return FakeInstrument::Reply(Fields());
        });
        fake->OnCommand("MSCG", 10, [r = readings](const FakeInstrument::Request&) {
            Fields reading;
            for (int i = 0; i < 39; ++i) reading.F32(static_cast<float>(100 * r->load() + i));
            return FakeInstrument::Reply(reading.F32(85.5f));
        });
        fake->OnCommand("CLSG", 6, Fields().U16(1));
        fake->OnCommand("STSG", 4, Fields().U16(3));  // calibrated
        fake->SetReplyHook([t = tally, l](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            reply.delayMs = l.replyDelayMs;
            const std::size_t bytes = velto::test::ReplyBytes(r, reply).size();
            const std::string name = RequestName(r);
            const bool question = name == "INIG_0" || name == "INIG_9";
            double limit = 0;
            if (l.tcp) limit = l.replyDelayMs / 1000.0;
            else limit = static_cast<double>(bytes) * 10 / l.baud + l.replyDelayMs / 1000.0;
            std::lock_guard<std::mutex> guard(t->mutex);
            t->replyBytes += bytes;
            if (!question) t->limitSeconds += limit;
            return true;
        });
    }
};

struct Row {
    std::size_t exchanges = 0, inig0 = 0, inig9 = 0, bytes = 0;
    double seconds = 0, limit = 0;
    bool failed = false;
};

std::size_t CommandBytes(const FakeInstrument::Request& r) {
    std::size_t n = 0;
    for (const auto& p : r.packets) n += velto::test::wire::kCommandHeader + p.size + 4;
    return n;
}

Row Measure(Bench& b, int no, const Loop& loop, double& inCalls) {
    const std::size_t from = b.fake->RequestCount();
    std::size_t repliesFrom;
    double limitFrom;
    {
        std::lock_guard<std::mutex> guard(b.tally->mutex);
        repliesFrom = b.tally->replyBytes;
        limitFrom = b.tally->limitSeconds;
    }
    inCalls = 0;
    Row row;
    row.failed = !loop.run(no);
    const auto all = b.fake->Requests();
    const char* show = std::getenv("VELTO_BENCH_SHOW");
    if (show != nullptr && std::string(show) == loop.name) {
        std::string sent;
        for (std::size_t i = from; i < all.size() && i < from + 60; ++i) sent += RequestName(all[i]) + " ";
        std::printf("%s, %s: %s\n", b.line.name, loop.name, sent.c_str());
    }
    for (std::size_t i = from; i < all.size(); ++i) {
        ++row.exchanges;
        const std::string name = RequestName(all[i]);
        if (name == "INIG_0") ++row.inig0;
        if (name == "INIG_9") ++row.inig9;
        row.bytes += CommandBytes(all[i]);
    }
    std::lock_guard<std::mutex> guard(b.tally->mutex);
    row.bytes += b.tally->replyBytes - repliesFrom;
    row.limit = b.tally->limitSeconds - limitFrom;
    row.seconds = inCalls;
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    LogLevelChange(LOG_WARN);
    // (A Google Benchmark option, as CI's brief run of every benchmark
    // gives, asks for a brief run: the instant TCP line alone, a second of
    // its 10-Hz loop, no worker.)
    const bool brief = argc > 1 && std::string(argv[1]).rfind("--benchmark", 0) == 0;
    const int pollSeconds = brief ? 1 : argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 30;
    const std::string only = brief ? "TCP" : argc > 2 ? argv[2] : "";

    double inCalls = 0;
    // Times one call into inCalls (the 10-Hz loop's pauses are no call's).
    const auto timed = [&inCalls](const std::function<int()>& call) {
        const auto start = Clock::now();
        const int ret = call();
        inCalls += std::chrono::duration<double>(Clock::now() - start).count();
        return Ok(ret);
    };
    std::shared_ptr<std::atomic<bool>> busy;
    std::vector<Loop> loops = {
        {"polls", 50,
         [&](int no) {
             busy->store(true);
             bool ok = true;
             for (int i = 0; i < 50; ++i) {
                 std::int32_t status = -1;
                 ok &= timed([&] { return VeltoSDK_PollingMeasurement(no, &status); });
                 ok &= status == VELTO_MEASUREMENT_RUNNING;
             }
             busy->store(false);
             return ok;
         }},
        {"getter", 100,
         [&](int no) {
             bool ok = true;
             for (int i = 0; i < 100; ++i) {
                 std::int32_t mode = -1;
                 ok &= timed([&] { return VeltoSDK_GetMeasurementMode(no, &mode); });
             }
             return ok;
         }},
        {"samples", 40,
         [&](int no) {
             bool ok = true;
             for (int n = 1; n <= 20; ++n)
                 for (int twice = 0; twice < 2; ++twice) {
                     ok &= timed([&] { return VeltoSDK_LoadSampleInfo(no, n); });
                     double data[64] = {};
                     ok &= Ok(VeltoSDK_GetSampleData(no, 1, data)) && data[0] == n * 100;  // its spectrum
                 }
             return ok;
         }},
        {"set/get", 240,
         [&](int no) {
             bool ok = true;
             for (int i = 0; i < 120; ++i) {
                 std::int32_t mode = -1;
                 ok &= timed([&] { return VeltoSDK_SetMeasurementMode(no, i % 3); });
                 ok &= timed([&] { return VeltoSDK_GetMeasurementMode(no, &mode); });
                 ok &= mode == i % 3;
             }
             return ok;
         }},
        {"10 Hz", 10 * pollSeconds,
         [&](int no) {
             bool ok = true;
             auto next = Clock::now();
             for (int i = 0; i < 10 * pollSeconds; ++i) {
                 std::int32_t flag = -1;
                 ok &= timed([&] { return VeltoSDK_IsTriggerData(no, &flag); });
                 next += std::chrono::milliseconds(100);
                 std::this_thread::sleep_until(next);
             }
             return ok;
         }},
        {"readings", 200,
         [&](int no) {
             bool ok = true;
             for (int i = 0; i < 200; ++i) {
                 ok &= timed([&] { return VeltoSDK_PerformMeasurement(no); });
                 std::int32_t status = VELTO_MEASUREMENT_RUNNING;
                 for (int poll = 0; poll < 100 && status == VELTO_MEASUREMENT_RUNNING; ++poll)
                     ok &= timed([&] { return VeltoSDK_PollingMeasurement(no, &status); });
                 ok &= timed([&] { return VeltoSDK_LoadLatestData(no); });
             }
             return ok;
         }},
        {"download", 200,
         [&](int no) {
             bool ok = true;
             for (int n = 101; n <= 300; ++n) {
                 ok &= timed([&] { return VeltoSDK_LoadSampleInfo(no, n); });
                 double data[64] = {};
                 ok &= Ok(VeltoSDK_GetSampleData(no, 1, data)) && data[0] == n * 100;
             }
             return ok;
         }},
    };

    std::printf("%-10s %-9s %6s %9s %7s %7s %9s %9s %9s %6s\n", "line", "loop", "calls", "exchanges", "INIG_0",
                "INIG_9", "bytes", "seconds", "limit s", "ratio");
    int index = 0;
    for (const Line& line : kLines) {
        const int at = index++;
        if (!only.empty() && (brief ? line.name != only : std::string(line.name).find(only) == std::string::npos))
            continue;
        Bench b(line, at);
        if (!b.fake->Ready()) {
            std::printf("%-10s no instrument: %s\n", line.name, b.fake->Ready().message());
            continue;
        }
        busy = b.busy;
        const VeltoPortInfo port = velto::test::PortInfo(b.fake->PortName());
        int no = -1;
        if (const int ret = VeltoSDK_Connect(&port, &no); !Ok(ret)) {
            std::printf("%-10s the connect returned %d\n", line.name, ret);
            continue;
        }
        for (const Loop& loop : loops) {
            const Row row = Measure(b, no, loop, inCalls);
            char ratio[16] = "-";
            if (row.limit > 0) std::snprintf(ratio, sizeof ratio, "%.2f", row.seconds / row.limit);
            std::printf("%-10s %-9s %6d %9zu %7zu %7zu %9zu %9.2f %9.2f %6s%s\n", line.name, loop.name, loop.calls,
                        row.exchanges, row.inig0, row.inig9, row.bytes, row.seconds, row.limit, ratio,
                        row.failed ? "  (a call failed or read another value)" : "");
            std::fflush(stdout);
        }
        VeltoSDK_Disconnect(no);
    }

    if (!only.empty() && std::string("worker").find(only) == std::string::npos) return 0;
    const velto::test::ExchangeRecorder recorder;
    velto::test::ScriptedModel model("Rilko_2", 0);
    const VeltoPortInfo port = velto::test::PortInfo(model.PortName());
    int no = -1;
    if (const int ret = VeltoSDK_Connect(&port, &no); !model.Ready() || !Ok(ret)) {
        std::printf("worker: the connect returned %d\n", ret);
        return 0;
    }
    const std::size_t from = model.Fake().RequestCount();
    std::this_thread::sleep_for(std::chrono::seconds(pollSeconds));
    const auto all = model.Fake().Requests();
    std::size_t inig0 = 0, inig9 = 0;
    std::string sent;
    for (std::size_t i = from; i < all.size(); ++i) {
        const std::string name = RequestName(all[i]);
        inig0 += name == "INIG_0";
        inig9 += name == "INIG_9";
        if (i < from + 12) sent += name + " ";
    }
    const double perMinute = 60.0 / pollSeconds;
    std::printf("worker (Rilko_2, TCP): %zu exchanges in %d s, %zu INIG_0 and %zu INIG_9: %.0f exchanges and %.0f "
                "questions a minute (%s...)\n",
                all.size() - from, pollSeconds, inig0, inig9, (all.size() - from) * perMinute,
                (inig0 + inig9) * perMinute, sent.c_str());
    VeltoSDK_Disconnect(no);
    return 0;
}
