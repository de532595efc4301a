// Random fault schedules: a station's road (the connect, a zero and a white
// calibration, two setter and getter pairs, a reading with its polls and
// its spectrum, two stored samples, a search of the connected port, the
// disconnect) against a scripted Halvo over TCP and over serial lines that
// deliver the instrument's side at a line's rate (115200 and 9600 baud, 16
// bytes at a time), each exchange meeting a random fault: its reply lost;
// late within the time-out, past it, or past the 1-s look for a late reply;
// copied 0-300 ms after; noise before it, in its place or after it; split
// in two; another command's reply in its place; or repeated several times.
// The identity questions the link asks meet the faults too.
//
// Every call is checked:
// - success only with its own reply: a getter returns what the instrument
//   answered to the getter's own sending, a value set is the value the next
//   getter reads, the white calibration that fails returns its error, a
//   reading is that reading's, a stored sample that sample;
// - a call fails (200, 210) only where one of its own exchanges met a
//   fault, or a copy of an earlier one's came during it that the link could
//   not tell from its own reply; a late reply or noise of an earlier call
//   never fails it, and once the instrument has answered what it got and
//   sent what it sends later, a call that meets no fault itself returns
//   within its own bound;
// - each command of a call reaches the instrument at most twice, and the
//   link's identity question at most once (over TCP once more after each
//   reopening, whose first exchange asks it).
//
// Each schedule is seeded (the seed printed with any failure); the counts
// of schedules, calls, faults applied and violations are printed per fault
// and line.  VELTO_FAULT_SCHEDULES sets the schedules a line (a longer run),
// VELTO_FAULT_SEED the first seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Core/VeltoCollection.h"
#include "Logging/Logger.h"
#include "VeltoSDK.h"
#include "support/BoundedThreads.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/FakeWire.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"

namespace fault_schedule {

using velto::test::FakeInstrument;
using velto::test::RequestName;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The TCP look for a late reply after a time-out (1 s in production: its
// share of the time-out as here).
constexpr int kLookMs = 600;
constexpr double kFaultChance = 0.06;  // of each exchange

enum class Fault {
    None, Lost, LateWithin, LatePast, LatePastLook, Copy, NoiseBefore, NoiseInstead, NoiseAfter, Split, OtherReply,
    Repeater, kCount
};
constexpr int kFaults = static_cast<int>(Fault::kCount);
const char* Title(Fault f) {
    static const char* const kTitles[] = {"none", "lost", "late within", "late past", "late past the look", "copy",
                                          "noise before", "noise instead", "noise after", "split", "another's reply",
                                          "repeater"};
    return kTitles[static_cast<int>(f)];
}

// A line, its time-out for the exchanges of 10 s and more (the connect
// identifies with time-outs of its own: 200 ms for LANG_8, 400 ms for
// INIG_0), and the schedules a part of its test runs in CI.
struct Line {
    const char* name;
    bool tcp;
    int baud;  // 0: unpaced
    int timeoutMs;
    int parts;
    int schedules;  // a part
};
#ifdef _WIN32
// (Under wine the serial pairs are fixed ports: the TCP line alone.)
const Line kLines[] = {{"TCP", true, 0, 300, 1, 150}};
#else
const Line kLines[] = {{"TCP", true, 0, 300, 4, 250},
                       {"serial 115200", false, 115200, 300, 4, 250},
                       {"serial 9600", false, 9600, 500, 2, 120}};
#endif
constexpr int kWorkersPerLine = 8;  // (the registry connects eight at a time)
// A call that meets no fault itself takes a few milliseconds a command, a
// reply of 200 bytes 0.21 s at 9600 baud; one that waited a time-out took
// at least the time-out.
std::chrono::milliseconds PromptPerCommand(const Line& line) {
    return std::chrono::milliseconds(line.timeoutMs * 3 / 4);
}
constexpr int kFirstCom = 1000;  // the workers' serial lines (Linux: a pty each)

int SchedulesOf(const Line& line) {
    const char* text = std::getenv("VELTO_FAULT_SCHEDULES");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : line.schedules;
}
std::uint32_t FirstSeed() {
    const char* text = std::getenv("VELTO_FAULT_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20270103u;
}

bool IsQuestion(const FakeInstrument::Request& r) { return r.codeText == "INIG" && (r.variant == 0 || r.variant == 9); }

// The scripted instrument's state, and what it answered each request with.
struct Plant {
    std::mutex mutex;
    std::mt19937 random;
    bool whiteFails = false;
    std::shared_ptr<std::atomic<int>> mode = std::make_shared<std::atomic<int>>(0);
    int reading = 0;       // readings started
    int runningPolls = 0;  // polls that still answer "running"
    bool connecting = true;
    bool faults = true;
    // Per request index: the fault it met, and the value a call that took
    // its reply would return (a mode, a poll's status, a reading, a sample).
    std::vector<Fault> met;
    std::vector<int> answer;
    std::array<int, kFaults> applied{};
};

Fault Draw(std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(random) >= kFaultChance) return Fault::None;
    return static_cast<Fault>(std::uniform_int_distribution<int>(1, kFaults - 1)(random));
}

int TimeoutOf(const FakeInstrument::Request& r, bool connecting, int timeoutMs) {
    if (connecting && r.codeText == "LANG") return 200;
    if (connecting && r.codeText == "INIG" && r.variant == 0) return 400;
    return timeoutMs;
}

std::vector<std::uint8_t> Noise(std::mt19937& random) {
    std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(8, 48)(random));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Applies the fault to the reply; false: none is sent.
bool Apply(Fault fault, const FakeInstrument::Request& r, FakeInstrument::Reply& reply, std::mt19937& random,
           bool connecting, int timeoutMs) {
    const int t = TimeoutOf(r, connecting, timeoutMs);
    const auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    switch (fault) {
    case Fault::None: return true;
    case Fault::Lost: return false;
    case Fault::LateWithin: reply.delayMs = between(t / 4, t * 3 / 4); return true;
    case Fault::LatePast: reply.delayMs = t + between(100, kLookMs - 200); return true;
    case Fault::LatePastLook: reply.delayMs = t + kLookMs + between(200, 500); return true;
    case Fault::Copy: {
        const std::vector<std::uint8_t> bytes = velto::test::ReplyBytes(r, reply);
        reply.raw = bytes;
        reply.later.push_back({between(0, 300), bytes});
        return true;
    }
    case Fault::NoiseBefore: {
        std::vector<std::uint8_t> bytes = Noise(random);
        const std::vector<std::uint8_t> packet = velto::test::ReplyBytes(r, reply);
        bytes.insert(bytes.end(), packet.begin(), packet.end());
        reply.raw = std::move(bytes);
        return true;
    }
    case Fault::NoiseInstead: reply.raw = Noise(random); return true;
    case Fault::NoiseAfter:
        reply.raw = velto::test::ReplyBytes(r, reply);
        reply.later.push_back({between(0, 50), Noise(random)});
        return true;
    case Fault::Split: {
        const std::vector<std::uint8_t> bytes = velto::test::ReplyBytes(r, reply);
        const auto cut = static_cast<std::ptrdiff_t>(between(1, static_cast<int>(bytes.size()) - 1));
        reply.raw = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut);
        reply.later.push_back({between(5, 100), std::vector<std::uint8_t>(bytes.begin() + cut, bytes.end()), true});
        return true;
    }
    case Fault::OtherReply: {
        // The reply of the product's wavelength range in its place.
        FakeInstrument::Request other = r;
        other.code = velto::test::wire::Code("GEOG");
        other.variant = 1;
        reply.raw = velto::test::ReplyBytes(other, FakeInstrument::Reply(Fields().U16(400).U16(700).U16(10).U16(31)));
        return true;
    }
    case Fault::Repeater: {
        const std::vector<std::uint8_t> bytes = velto::test::ReplyBytes(r, reply);
        reply.raw = bytes;
        const int every = between(100, 300);
        for (int k = 1, n = between(3, 6); k <= n; ++k) reply.later.push_back({k * every, bytes});
        return true;
    }
    case Fault::kCount: break;
    }
    return true;
}

void Script(FakeInstrument& f, const std::shared_ptr<Plant>& plant) {
    velto::test::ScriptHalvoConnect(f);
    f.OnCommand("CALB", 0, [plant](const FakeInstrument::Request& r) {
        FakeInstrument::Reply reply{Fields()};
        std::lock_guard<std::mutex> guard(plant->mutex);
        if (RequestName(r) == "CALB_0(1)" && plant->whiteFails) {  // ER2 bit 0: 120
            reply.status = "ER2 ";
            reply.statusNumber = 1;
        }
        return reply;
    });
    velto::test::ScriptHalvoKeptMode(f, plant->mode);
    f.OnCommand("COMS", 3, Fields());
    f.OnCommand("MEAS", 0, [plant](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        ++plant->reading;
        plant->runningPolls = std::uniform_int_distribution<int>(0, 3)(plant->random);
        return FakeInstrument::Reply(Fields());
    });
    f.OnCommand("COMG", 3, Fields().U16(0));
    f.OnCommand("STSG", 1, [plant](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        const bool running = plant->runningPolls > 0;
        if (running) --plant->runningPolls;
        return FakeInstrument::Reply(Fields().U16(running ? 1 : 0));
    });
    f.OnCommand("MSCG", 10, [plant](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        Fields measured;
        for (int i = 0; i < 39; ++i) measured.F32(static_cast<float>(100 * plant->reading + i));
        return FakeInstrument::Reply(measured.F32(85.5f));
    });
    velto::test::ScriptHalvoSamples(f);
    // Anything else is answered with no fields (every request passes the hook).
    f.OnAnyCommand([](const FakeInstrument::Request&) { return FakeInstrument::Reply(Fields()); });
}

// The value a call that takes this reply returns (-1 where the call checks
// none), from the reply's own bytes.
int ValueOf(const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
    const auto u16 = [&](std::size_t at) {
        return reply.fields.size() >= at + 2 ? reply.fields[at] | reply.fields[at + 1] << 8 : -1;
    };
    const std::string name = r.codeText + "_" + std::to_string(r.variant);
    if (name == "MCNG_4" || name == "STSG_1") return u16(0);
    if (name == "CALB_0") return reply.status == "ER2 " ? VELTO_RET_INSTRUMENT_ERROR_120 : VELTO_RET_OK;
    if (name == "MSCG_10" && reply.fields.size() >= 4) {
        float first = 0;
        std::memcpy(&first, reply.fields.data(), 4);
        return static_cast<int>(first) / 100;
    }
    return -1;
}

// Whether a call that took another's answer met the one case the link
// cannot tell (as the page says): its own reply lost, and in its place a
// copy of an earlier reply of the same command, a copy that came from a
// fault of an earlier exchange (alike what the call's own answer could have
// been).
template <class MetAt>
bool Undecidable(const std::vector<FakeInstrument::Request>& all, std::size_t from, std::size_t to, const MetAt& metAt,
                 Fault met) {
    if (met != Fault::Lost && met != Fault::NoiseInstead && met != Fault::OtherReply && met != Fault::LatePast &&
        met != Fault::LatePastLook && met != Fault::Split)
        return false;
    for (std::size_t i = from; i < to; ++i)
        for (std::size_t j = 0; j < from; ++j)
            if ((metAt(j) == Fault::Copy || metAt(j) == Fault::Repeater) && all[j].code == all[i].code &&
                all[j].variant == all[i].variant)
                return true;
    return false;
}

struct Counts {
    long schedules = 0;
    long calls = 0;
    std::array<long, kFaults> applied{};
    // Violations, by the fault the call met (None: it met none itself).
    std::array<long, kFaults> wrong{};     // success with another's answer, or a wrong code
    std::array<long, kFaults> failed{};    // failed without meeting a fault itself
    std::array<long, kFaults> slow{};      // over its bound without meeting a fault itself
    std::array<long, kFaults> resent{};    // a command sent more than twice, or the question more than once
    std::array<long, kFaults> undecidable{};  // another's answer in the case the link cannot tell (Undecidable)
    long Violations() const {
        long n = 0;
        for (int i = 0; i < kFaults; ++i) n += wrong[i] + failed[i] + slow[i] + resent[i];
        return n;
    }
    void Add(const Counts& o) {
        schedules += o.schedules;
        calls += o.calls;
        for (int i = 0; i < kFaults; ++i) {
            applied[i] += o.applied[i];
            wrong[i] += o.wrong[i];
            failed[i] += o.failed[i];
            slow[i] += o.slow[i];
            resent[i] += o.resent[i];
            undecidable[i] += o.undecidable[i];
        }
    }
};

class FaultSchedule : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        velto::test::DisconnectAll();
        VeltoCollection::Instance().SetOfflineMode(false);
        // (VELTO_FAULT_LOG names a folder for the library's log at INFO.)
        if (const char* folder = std::getenv("VELTO_FAULT_LOG")) {
            LogPathChange(folder);
            LogLevelChange(LOG_INFO);
        } else {
            LogLevelChange(LOG_FATAL);
        }
    }
    void TearDown() override {
        velto::test::DisconnectAll();
        LogLevelChange(LOG_WARN);
    }

    // One schedule on its own instrument; what it saw goes into `counts`,
    // every violation also into the test's failures (with the seed).
    static void RunSchedule(const Line& line, int worker, std::uint32_t seed, Counts& counts);
};

void FaultSchedule::RunSchedule(const Line& line, int worker, std::uint32_t seed, Counts& counts) {
    const std::string where = std::string(line.name) + ", seed " + std::to_string(seed);
    SCOPED_TRACE(where);
    std::unique_ptr<FakeInstrument> fake =
        line.tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(233, worker + 1)))
                 : std::make_unique<FakeInstrument>(FakeInstrument::Serial(kFirstCom + worker));
    if (!fake->Ready()) {
        ADD_FAILURE() << fake->Ready().message();
        return;
    }
    FakeInstrument& f = *fake;
    if (line.baud > 0) f.SetLineRate(line.baud);
    auto plant = std::make_shared<Plant>();
    plant->random.seed(seed);
    plant->whiteFails = plant->random() % 2 == 0;
    Script(f, plant);
    f.SetReplyHook([plant, &line](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        const Fault fault = plant->faults ? Draw(plant->random) : Fault::None;
        plant->met.push_back(fault);
        plant->answer.push_back(ValueOf(r, reply));
        ++plant->applied[static_cast<int>(fault)];
        return Apply(fault, r, reply, plant->random, plant->connecting, line.timeoutMs);
    });
    const auto metAt = [&](std::size_t i) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        return i < plant->met.size() ? plant->met[i] : Fault::None;
    };
    const auto answerAt = [&](std::size_t i) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        return i < plant->answer.size() ? plant->answer[i] : -1;
    };
    // The instrument has answered everything it got (a fault's delay is
    // over; what it sends later may still come).
    // (Quiet for longer than the line takes to carry a long reply: the
    // instrument reads what the host sent during a late reply once it has
    // written it.)
    const int longQuietMs = 20 + (line.baud > 0 ? 2 * 200 * 10 * 1000 / line.baud : 0);
    bool lastMet = false;  // the call before met a fault
    const auto answered = [&] {
        f.WaitForQuiet([&](std::size_t i, const FakeInstrument::Request&) {
            const Fault m = metAt(i);
            return m != Fault::None && m != Fault::LateWithin && m != Fault::LatePast && m != Fault::LatePastLook;
        }, lastMet ? longQuietMs : 20, 20000, false);
    };

    const VeltoPortInfo port = velto::test::PortInfo(f.PortName());
    int no = -1;
    std::size_t from = 0;
    int connections = f.Connections();
    int lastSet = -1;  // the mode the last successful setter set

    // One call: runs it, then checks it against what the instrument got and
    // answered in the meantime.  `check` says whether its result is its own
    // (given the values the instrument answered to this call's requests).
    const auto call = [&](const char* title, int commands, const std::function<int()>& run,
                          const std::function<bool(int ret, const std::vector<int>& answers)>& own,
                          const std::function<bool(int ret)>& expected) {
        answered();
        from = f.RequestCount();
        connections = f.Connections();
        // (While the instrument still sends what it sends later, a copy or
        // a repeater's, the line is its; a call is timed once it is quiet.)
        const bool timed = !f.LaterPending();
        const auto start = Clock::now();
        const int ret = run();
        const auto took = Clock::now() - start;
        const std::vector<FakeInstrument::Request> all = f.Requests();
        const std::size_t to = all.size();
        Fault met = Fault::None;
        std::vector<int> answers;
        std::map<std::string, int> sends;
        int questions = 0;
        for (std::size_t i = from; i < to; ++i) {
            const Fault m = metAt(i);
            if (m != Fault::None) met = m;
            answers.push_back(answerAt(i));
            if (IsQuestion(all[i]) && std::string(title) != "search" && std::string(title) != "connect")
                ++questions;
            else
                ++sends[RequestName(all[i])];
        }
        ++counts.calls;
        lastMet = met != Fault::None;
        const int m = static_cast<int>(met);
        const bool failure = ret == VELTO_RET_ERROR || ret == VELTO_RET_TIMEOUT || ret == VELTO_RET_NO_DEVICE;
        // (A call during which the instrument still sends what it sends
        // later, a copy or a repeater's, may fail where a copy came alike
        // another of its replies; it never takes another's answer.)
        if (failure && met == Fault::None && timed) {
            ++counts.failed[m];
            ADD_FAILURE() << where << ": " << title << " returned " << ret << " without meeting a fault";
        } else if (!failure && (!expected(ret) || !own(ret, answers))) {
            if (Undecidable(all, from, to, metAt, met)) {
                ++counts.undecidable[m];
            } else {
                ++counts.wrong[m];
                ADD_FAILURE() << where << ": " << title << " returned " << ret << ", not its own answer (met "
                              << Title(met) << ")";
            }
        }
        std::string list;
        for (std::size_t i = from; i < to; ++i) {
            list += RequestName(all[i]);
            if (metAt(i) != Fault::None) list += std::string("[") + Title(metAt(i)) + "]";
            list += " ";
        }
        if (met == Fault::None && timed && took > PromptPerCommand(line) * commands) {
            ++counts.slow[m];
            ADD_FAILURE() << where << ": " << title << " took " << std::chrono::duration<double>(took).count()
                          << " s without meeting a fault, sending " << list;
        }
        const int reopenings = line.tcp ? f.Connections() - connections : 0;
        // (The search and the connect send the identity commands themselves.)
        const int limit = std::string(title) == "search" || std::string(title) == "connect" ? 3 : 2;
        const bool twice = std::all_of(sends.begin(), sends.end(), [&](const auto& s) { return s.second <= limit; });
        // (An identity question a sending at most: the retry after a reply
        // that could not be told asks again.)
        int sent = 0;
        for (const auto& s : sends) sent += s.second;
        if (!twice || questions > sent + reopenings) {
            ++counts.resent[m];
            ADD_FAILURE() << where << ": " << title << " sent " << list << "(met " << Title(met) << ")";
        }
        return ret;
    };
    const auto any = [](int, const std::vector<int>&) { return true; };
    const auto okOnly = [](int ret) { return ret == VELTO_RET_OK; };

    ++counts.schedules;
    // The connect: where it fails under a fault, a station connects again.
    int connected = VELTO_RET_NO_DEVICE;
    for (int tries = 0; tries < 3 && connected > VELTO_RET_WARNING; ++tries) {
        if (tries > 0) {
            answered();
            std::lock_guard<std::mutex> guard(plant->mutex);
            plant->faults = tries < 2;
        }
        connected = call("connect", 9, [&] { return VeltoSDK_Connect(&port, &no); }, any,
                         [](int ret) { return ret == VELTO_RET_OK; });
    }
    if (connected > VELTO_RET_WARNING) {
        ADD_FAILURE() << where << ": no connect";
        return;
    }
    {
        std::lock_guard<std::mutex> guard(plant->mutex);
        plant->connecting = false;
        plant->faults = true;
    }

    call("zero calibration", 1, [&] { return VeltoSDK_PerformZeroCalibration(no); }, any, okOnly);
    const int white = plant->whiteFails ? VELTO_RET_INSTRUMENT_ERROR_120 : VELTO_RET_OK;
    call("white calibration", 1, [&] { return VeltoSDK_PerformWhiteCalibration(no); }, any,
         [white](int ret) { return ret == white; });
    for (int pair = 0; pair < 2; ++pair) {
        const int value = static_cast<int>(plant->random() % 3);
        const int set = call("setter", 1, [&] { return VeltoSDK_SetMeasurementMode(no, value); }, any, okOnly);
        if (set <= VELTO_RET_WARNING) lastSet = value;
        std::int32_t got = -1;
        call("getter", 1, [&] { return VeltoSDK_GetMeasurementMode(no, &got); },
             [&](int, const std::vector<int>& answers) {
                 return std::find(answers.begin(), answers.end(), got) != answers.end() &&
                        (lastSet < 0 || set > VELTO_RET_WARNING || got == lastSet);
             },
             okOnly);
    }
    call("start", 2, [&] { return VeltoSDK_PerformMeasurement(no); }, any, okOnly);
    // A poll repeats a read with no write between: a copy of an earlier
    // poll's reply carries what the instrument answered moments before (a
    // poll one poll late), which the link takes without asking.
    const std::size_t pollsFrom = f.RequestCount();
    for (int poll = 0; poll < 8; ++poll) {
        std::int32_t status = -1;
        const int ret = call("poll", 1, [&] { return VeltoSDK_PollingMeasurement(no, &status); },
                             [&](int, const std::vector<int>& answers) {
                                 const int wire = status == VELTO_MEASUREMENT_RUNNING ? 1 : 0;
                                 if (std::find(answers.begin(), answers.end(), wire) != answers.end()) return true;
                                 const std::vector<FakeInstrument::Request> all = f.Requests();
                                 for (std::size_t i = pollsFrom; i < from && i < all.size(); ++i)
                                     if (RequestName(all[i]) == "STSG_1" && answerAt(i) == wire) return true;
                                 return false;
                             },
                             okOnly);
        if (ret <= VELTO_RET_WARNING && status == VELTO_MEASUREMENT_IDLE) break;
    }
    double spectrum[39] = {};
    call("spectrum", 2, [&] { return VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum); },
         [&](int, const std::vector<int>& answers) {
             const int reading = static_cast<int>(spectrum[0]) / 100;
             return spectrum[38] == spectrum[0] + 38 &&
                    std::find(answers.begin(), answers.end(), reading) != answers.end();
         },
         okOnly);
    for (const int n : {3, 4}) {
        call(n == 3 ? "sample 3" : "sample 4", 2, [&] { return VeltoSDK_LoadSampleInfo(no, n); },
             [&](int, const std::vector<int>&) {
                 double data[39] = {};
                 VeltoSamplePropertyAll property{};
                 return VeltoSDK_GetSampleData(no, 1, data) == VELTO_RET_OK &&
                        VeltoSDK_GetSamplePropertyAll(no, &property) == VELTO_RET_OK && data[0] == n * 100.0 &&
                        data[38] == n * 100.0 + 38 && std::string(property.name) == "S" + std::to_string(n);
             },
             okOnly);
    }
    VeltoSearchInfo found{};
    call("search", 3, [&] { return VeltoSDK_SearchInstrument(&port, &found); },
         [&](int, const std::vector<int>&) {
             return found.serial_number == 12345678 && std::string(found.product_name) == "Halvo";
         },
         okOnly);
    call("disconnect", 1, [&] { return VeltoSDK_Disconnect(no); }, any, okOnly);
    for (int i = 0; i < kFaults; ++i) counts.applied[i] += plant->applied[i];
    if (std::getenv("VELTO_FAULT_LOG") != nullptr) {
        const auto all = f.Requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            std::printf("%zu %s %s\n", i, RequestName(all[i]).c_str(), Title(metAt(i)));
    }
    EXPECT_TRUE(f.Errors().empty()) << where << ": " << f.Errors().front();
}

TEST_P(FaultSchedule, EveryCallGetsItsOwnAnswerAndLaterCallsArePrompt) {
    const Line& line = kLines[GetParam().first];
    const int part = GetParam().second;
    velto::test::ExchangeTimeouts timeouts;
    timeouts.Cap(line.timeoutMs, 5000);
    CWirelessLAN::Limits limits = velto::test::WirelessLimitsScope::Quick();
    limits.readyCycles = kLookMs / limits.readyWaitMs;
    const velto::test::WirelessLimitsScope scope(limits);
    const int schedules = SchedulesOf(line);
    // (Each part of each line has seeds of its own.)
    const std::uint32_t first = FirstSeed() + static_cast<std::uint32_t>(GetParam().first) * 1000000u +
                                static_cast<std::uint32_t>(part) * 100000u;
    // The workers' serial fakes come and go while the others' calls read
    // the port variables: those stay in the environment throughout.
    const FakeInstrument::SerialNamesKept names(kFirstCom, kFirstCom + kWorkersPerLine - 1);
    std::atomic<int> next{0};
    std::mutex mutex;
    Counts all;
    std::vector<std::function<void()>> work;
    for (int w = 0; w < kWorkersPerLine; ++w)
        work.push_back([&, w] {
            Counts mine;
            for (int i = next++; i < schedules; i = next++) RunSchedule(line, w, first + static_cast<std::uint32_t>(i), mine);
            std::lock_guard<std::mutex> guard(mutex);
            all.Add(mine);
        });
    const auto start = Clock::now();
    // (VELTO_FAULT_BOUND_S: the watchdog of a longer run.)
    const char* bound = std::getenv("VELTO_FAULT_BOUND_S");
    const std::chrono::seconds watchdog(bound != nullptr && std::atoi(bound) > 0 ? std::atoi(bound) : 100);
    velto::test::RunBounded("FaultSchedule", watchdog, std::move(work),
                            [&] { return std::to_string(next.load()) + " of " + std::to_string(schedules) + " begun"; });
    std::printf("%s, part %d: %ld schedules, %ld calls in %.1f s, %ld violations\n", line.name, part, all.schedules,
                all.calls, std::chrono::duration<double>(Clock::now() - start).count(), all.Violations());
    std::printf("  %-20s %8s %6s %6s %6s %6s %11s\n", "fault", "applied", "wrong", "failed", "slow", "resent",
                "undecidable");
    for (int i = 0; i < kFaults; ++i)
        std::printf("  %-20s %8ld %6ld %6ld %6ld %6ld %11ld\n", Title(static_cast<Fault>(i)), all.applied[i],
                    all.wrong[i], all.failed[i], all.slow[i], all.resent[i], all.undecidable[i]);
    EXPECT_EQ(all.schedules, schedules);
    EXPECT_EQ(all.Violations(), 0);
}

std::vector<std::pair<int, int>> LineParts() {
    std::vector<std::pair<int, int>> out;
    for (int l = 0; l < static_cast<int>(std::size(kLines)); ++l)
        for (int p = 0; p < kLines[l].parts; ++p) out.emplace_back(l, p);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Lines, FaultSchedule, ::testing::ValuesIn(LineParts()),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             std::string name = kLines[info.param.first].name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name + "_part" + std::to_string(info.param.second + 1);
                         });

}  // namespace fault_schedule
