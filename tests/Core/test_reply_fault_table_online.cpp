// One fault of a reply at each exchange of a station's road, over TCP and
// serial lines (one unpaced, two that deliver the instrument's side at a
// line's rate, 115200 and 9600 baud, 16 bytes at a time): the scripted
// Halvo refuses (a reply the link cannot take), breaks (a reply of the
// command that does not parse), loses, delays (beyond the time-out: within
// the TCP look for a late reply, or past it), doubles one reply (the copy
// right behind it, or 320 ms later, after the host's next command), or sends
// 40 bytes of noise in its place, and answers every other command at once.
// The road holds the pairs of one code and variant that carry different
// fields: a zero then a white calibration (CALB_0, the white one failing:
// 120), a setter answered then a setter never answered (MCNS_4: 210), a
// reading (start, two polls, the spectrum) and two stored samples read
// (VALG_10 and VALG_11 of samples 3 and 4).  The call that meets the fault
// may fail (200, 210) or return its own answer, never another command's;
// once the instrument has answered what it got, every later call returns
// its own answer within its own bound (none waits a time-out for the
// fault), and sends each of its commands once (the link may ask who is
// there once a call, where a copy could pass for its answer).  The
// exchanges of 10 s and more wait 600 ms here (1.2 s at 9600 baud), and a
// table's cases run side by side.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "VeltoSDK.h"
#include "support/BoundedThreads.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/FakeWire.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"
#include "support/SerialPairs.h"

namespace reply_fault_table {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

enum class Fault { Refused, Broken, Lost, Late, LateLong, Doubled, CopyLater, Noise };
const char* Title(Fault f) {
    switch (f) {
    case Fault::Refused: return "Refused";
    case Fault::Broken: return "Broken";
    case Fault::Lost: return "Lost";
    case Fault::Late: return "Late";
    case Fault::LateLong: return "LateLong";
    case Fault::Doubled: return "Doubled";
    case Fault::CopyLater: return "CopyLater";
    case Fault::Noise: return "Noise";
    }
    return "?";
}
constexpr int kFaults = 8;

// The serial lines' numbers where every number has a pseudo-terminal of
// its own (not Windows).
constexpr int kFirstCom = 2000;

struct Line {
    const char* title;
    bool tcp;
    int baud;       // 0: unpaced
    int timeoutMs;  // what the exchanges of 10 s and more wait here
};
const Line kTcp{"TCP", true, 0, 600};
const Line kSerial{"serial", false, 0, 600};
const Line kSerial115200{"serial 115200", false, 115200, 600};
const Line kSerial9600{"serial 9600", false, 9600, 1200};

// A later call that waited a time-out took at least the time-out; a
// prompt one takes a few milliseconds (a reply of 200 bytes 0.21 s at 9600
// baud), this on a loaded machine.
std::chrono::milliseconds PromptBound(const Line& line) { return std::chrono::milliseconds(line.timeoutMs * 3 / 4); }
// A table's cases side by side, each on its own line: seven at a time (the
// registry connects eight instruments at a time; on Windows three, on the
// serial pairs there are).
#ifdef _WIN32
constexpr int kWorkers = 3;
#else
constexpr int kWorkers = 7;
#endif

// "CODE_variant", with the field that tells the sendings of one code and
// variant apart.
std::string Name(const FakeInstrument::Request& r) {
    std::string name = r.codeText + "_" + std::to_string(r.variant);
    const std::vector<std::uint8_t> f = r.Fields();
    if ((name == "CALB_0" || name == "MCNS_4" || name == "VALG_10" || name == "VALG_11" || name == "COMS_1") &&
        f.size() >= 2)
        name += "(" + std::to_string(f[0] | f[1] << 8) + ")";
    return name;
}

// The road's calls: what each sends, what it must return, and whether
// the instrument answers it at all.
enum Call {
    kZero, kWhite, kModeAnswered, kModeSilent, kStart, kPollRunning, kPollIdle, kSpectrum, kSample3, kSample4,
    kDisconnect, kCalls
};
const std::vector<std::vector<std::string>> kSends = {
    {"CALB_0(0)"}, {"CALB_0(1)"}, {"MCNS_4(1)"}, {"MCNS_4(2)"}, {"COMS_3", "MEAS_0"}, {"STSG_1"}, {"STSG_1"},
    {"COMG_3", "MSCG_10"}, {"VALG_10(3)", "VALG_11(3)"}, {"VALG_10(4)", "VALG_11(4)"}, {"COMS_1(0)"},
};

// The exchanges a fault is put at (every answered exchange of the road but
// the disconnect's, which the closing tests sweep).
struct Row {
    const char* exchange;
    Call call;
};
const Row kRows[] = {
    {"CALB_0(0)", kZero},        {"CALB_0(1)", kWhite},      {"MCNS_4(1)", kModeAnswered}, {"COMS_3", kStart},
    {"MEAS_0", kStart},          {"STSG_1", kPollRunning},   {"STSG_1", kPollIdle},        {"COMG_3", kSpectrum},
    {"MSCG_10", kSpectrum},      {"VALG_10(3)", kSample3},   {"VALG_11(3)", kSample3},     {"VALG_10(4)", kSample4},
    {"VALG_11(4)", kSample4},
};

// The fault: armed for the first request of its exchange once its call
// begins, consumed by it.
struct Armed {
    std::mutex mutex;
    std::string exchange;
    Fault fault = Fault::Lost;
    int timeoutMs = 0;
    bool armed = false;
    std::size_t request = SIZE_MAX;  // the request it spoiled
    bool Apply(const FakeInstrument::Request& r, FakeInstrument::Reply& reply, std::size_t index) {
        std::lock_guard<std::mutex> guard(mutex);
        if (!armed || Name(r) != exchange) return true;
        armed = false;
        request = index;
        switch (fault) {
        case Fault::Refused: {
            // A header whose size exceeds its total: no reply packet.
            velto::test::wire::ReplyHeader h;
            h.code = r.code;
            h.total = 4;
            const std::uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            reply.raw = velto::test::wire::ReplyPacket(h, junk, sizeof junk);
            return true;
        }
        case Fault::Broken: reply.payload = std::vector<std::uint8_t>{0, 0}; return true;
        case Fault::Lost: return false;
        case Fault::Late: reply.delayMs = timeoutMs + 250; return true;
        case Fault::LateLong: reply.delayMs = timeoutMs + 1500; return true;
        case Fault::Doubled: {
            std::vector<std::uint8_t> twice = velto::test::ReplyBytes(r, reply);
            const std::vector<std::uint8_t> again = twice;
            twice.insert(twice.end(), again.begin(), again.end());
            reply.raw = std::move(twice);
            return true;
        }
        case Fault::CopyLater:
            reply.raw = velto::test::ReplyBytes(r, reply);
            reply.later.push_back({320, *reply.raw});
            return true;
        case Fault::Noise: {
            std::vector<std::uint8_t> noise(40);
            for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(37 * i + 11);
            reply.raw = std::move(noise);
            return true;
        }
        }
        return true;
    }
};

struct Case {
    const Line* line;
    Fault fault;
    Row row;
    std::string Title() const {
        return std::string(line->title) + ", " + reply_fault_table::Title(fault) + " at " + row.exchange + " (call " +
               std::to_string(row.call) + ")";
    }
};

// What one case saw, for the table the test prints.
struct Seen {
    int overBound = 0;     // later calls past their own bound
    int otherAnswer = 0;   // calls that returned another command's answer
};

void Script(FakeInstrument& f, const std::shared_ptr<std::atomic<bool>>& idle) {
    velto::test::ScriptHalvoConnect(f);
    f.OnCommand("CALB", 0, [](const FakeInstrument::Request& r) {
        FakeInstrument::Reply reply{Fields()};
        if (Name(r) == "CALB_0(1)") {  // the white calibration fails (ER2 bit 0: 120)
            reply.status = "ER2 ";
            reply.statusNumber = 1;
        }
        return reply;
    });
    f.OnCommand("MCNS", 4, Fields());
    f.OnCommand("COMS", 3, Fields());
    f.OnCommand("MEAS", 0, Fields());
    f.OnCommand("COMG", 3, Fields().U16(0));
    f.OnCommand("STSG", 1, [idle](const FakeInstrument::Request&) {
        return FakeInstrument::Reply(Fields().U16(idle->load() ? 0 : 1));
    });
    Fields measured;
    for (int i = 0; i < 39; ++i) measured.F32(20.0f + static_cast<float>(i));
    f.OnCommand("MSCG", 10, measured.F32(85.5f));
    velto::test::ScriptHalvoSamples(f);
}

struct Param {
    const Line* line;
    Fault fault;
};

class ReplyFaultTable : public velto::test::RegistryTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Registry().SetOfflineMode(false);
    }

    // Worker w of a fault's cases: its own address or serial pair (the
    // faults run as tests of their own, at once).
    static int Worker(Fault fault, int w) { return static_cast<int>(fault) * kWorkers + w; }
    // The serial line of a slot: on Windows a pair of the table's range
    // (an unpaced line alone), elsewhere a pseudo-terminal of a number of
    // the line's own.
    static int SerialNumber(const Line& line, int slot) {
#ifdef _WIN32
        (void)line;
        return velto::test::kReplyFaultSerialPairs.At(slot + 1);
#else
        return kFirstCom + (line.baud == 115200 ? 200 : line.baud == 9600 ? 400 : 0) + slot;
#endif
    }

    // One case on worker `w`'s line; the failures name the case.
    static Seen Run(const Case& c, int w) {
        SCOPED_TRACE(c.Title());
        Seen seen;
        const int slot = Worker(c.fault, w);
        const Line& line = *c.line;
        std::unique_ptr<FakeInstrument> fake =
            line.tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(225, slot + 1)))
                     : std::make_unique<FakeInstrument>(FakeInstrument::Serial(SerialNumber(line, slot)));
        EXPECT_TRUE(fake->Ready());
        if (!fake->Ready()) return seen;
        FakeInstrument& f = *fake;
        if (line.baud > 0) f.SetLineRate(line.baud);
        auto idle = std::make_shared<std::atomic<bool>>(false);
        Script(f, idle);
        auto armed = std::make_shared<Armed>();
        armed->exchange = c.row.exchange;
        armed->fault = c.fault;
        armed->timeoutMs = line.timeoutMs;
        auto counted = std::make_shared<std::atomic<std::size_t>>(0);
        f.SetReplyHook([armed, counted](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            const std::size_t index = counted->fetch_add(1);
            if (Name(r) == "MCNS_4(2)") return false;  // the setter never answered
            return armed->Apply(r, reply, index);
        });

        // The instrument has answered every command it got (the silent
        // setter's, a lost reply's and one sent as raw bytes, which counts
        // no packets, aside) and got no more for a while.
        const bool raw = c.fault == Fault::Refused || c.fault == Fault::Doubled || c.fault == Fault::CopyLater ||
                         c.fault == Fault::Noise;
        // (A copy sent later comes during the next call, after its command:
        // the instrument has answered, it has not sent everything.)
        const auto waitQuiet = [&] {
            f.WaitForQuiet([&](std::size_t i, const FakeInstrument::Request& r) {
                return Name(r) == "MCNS_4(2)" || ((c.fault == Fault::Lost || raw) && i == armed->request);
            }, 300, 10000, c.fault != Fault::CopyLater);
        };

        const VeltoPortInfo port = velto::test::PortInfo(f.PortName());
        int no = -1;
        const int connected = VeltoSDK_Connect(&port, &no);
        EXPECT_TRUE(connected == VELTO_RET_OK || connected == VELTO_RET_WARNING) << "connect " << connected;
        if (connected > VELTO_RET_WARNING) return seen;

        const bool undecidable = c.fault == Fault::CopyLater && c.row.call == kModeAnswered;
        std::size_t mark = 0;
        std::vector<std::string> expected;
        bool lastTimedOut = false;
        bool lastOk = false;  // the call before returned 0
        for (int k = kZero; k < kCalls; ++k) {
            const Call call = static_cast<Call>(k);
            const bool meets = call == c.row.call;
            const bool later = call > c.row.call;
            if (meets) {
                std::lock_guard<std::mutex> guard(armed->mutex);
                armed->armed = true;
            }
            if (call == kPollIdle) idle->store(true);
            const auto start = Clock::now();
            int ret = -1;
            bool own = true;  // the answer is this call's own
            int want = VELTO_RET_OK;
            switch (call) {
            case kZero: ret = VeltoSDK_PerformZeroCalibration(no); break;
            case kWhite:
                ret = VeltoSDK_PerformWhiteCalibration(no);
                want = VELTO_RET_INSTRUMENT_ERROR_120;
                own = ret != VELTO_RET_OK;
                break;
            case kModeAnswered: ret = VeltoSDK_SetMeasurementMode(no, 1); break;
            case kModeSilent:
                ret = VeltoSDK_SetMeasurementMode(no, 2);
                want = VELTO_RET_TIMEOUT;
                // (Its own reply never comes, and the answered setter's copy
                // comes in its place, alike what its answer would be: the
                // one case the link cannot tell, as the page says.)
                if (undecidable && ret == VELTO_RET_OK) want = VELTO_RET_OK;
                own = ret != VELTO_RET_OK || undecidable;
                break;
            case kStart: ret = VeltoSDK_PerformMeasurement(no); break;
            case kPollRunning:
            case kPollIdle: {
                std::int32_t status = -1;
                ret = VeltoSDK_PollingMeasurement(no, &status);
                own = ret > VELTO_RET_WARNING ||
                      status == (call == kPollIdle ? VELTO_MEASUREMENT_IDLE : VELTO_MEASUREMENT_RUNNING);
                break;
            }
            case kSpectrum: {
                double spectrum[39] = {};
                ret = VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum);
                own = ret > VELTO_RET_WARNING || (spectrum[0] == 20.0 && spectrum[38] == 58.0);
                break;
            }
            case kSample3:
            case kSample4: {
                const int n = call == kSample3 ? 3 : 4;
                ret = VeltoSDK_LoadSampleInfo(no, n);
                if (ret <= VELTO_RET_WARNING) {
                    double data[39] = {};
                    VeltoSamplePropertyAll property{};
                    EXPECT_EQ(VeltoSDK_GetSampleData(no, 1, data), VELTO_RET_OK);
                    EXPECT_EQ(VeltoSDK_GetSamplePropertyAll(no, &property), VELTO_RET_OK);
                    own = data[0] == n * 100.0 && data[38] == n * 100.0 + 38 &&
                          std::string(property.name) == "S" + std::to_string(n);
                }
                break;
            }
            case kDisconnect: ret = VeltoSDK_Disconnect(no); break;
            case kCalls: break;
            }
            const auto took = Clock::now() - start;
            // After a call whose exchange ran out its time-outs the
            // disconnect sends nothing.
            if (call != kDisconnect) lastTimedOut = ret == VELTO_RET_TIMEOUT;
            const bool previousOk = lastOk;
            lastOk = ret == VELTO_RET_OK;
            if (!own) ++seen.otherAnswer;
            EXPECT_TRUE(own) << "call " << k << " returned another command's answer (" << ret << ")";
            // The silent setter fails however it meets a fault; the call that
            // meets one may fail with the link's codes, or answer as its own.
            const bool failed = ret == VELTO_RET_ERROR || ret == VELTO_RET_TIMEOUT;
            if (!(meets && failed)) {
                EXPECT_EQ(ret, want) << "call " << k;
            }
            if (later && call != kModeSilent && call != kDisconnect) {
                if (took > PromptBound(line)) ++seen.overBound;
                EXPECT_LE(took, PromptBound(line)) << "call " << k << " took "
                                                   << std::chrono::duration<double>(took).count() << " s";
            }
            if (meets) {
                waitQuiet();
                mark = f.RequestCount();
            } else if (later && call == kModeSilent) {
                // Sent, unanswered, sent again: over TCP after a reopening,
                // whose first exchange asks who is there; the second
                // attempt's reopening leaves that question to the next call.
                expected.push_back("MCNS_4(2)");
                if (ret != VELTO_RET_OK) {
                    if (line.tcp) expected.push_back("INIG_0");
                    expected.push_back("MCNS_4(2)");
                }
            } else if (later && !(call == kDisconnect && lastTimedOut)) {
                if (call == kModeSilent + 1 && line.tcp && !previousOk) expected.push_back("INIG_0");
                expected.insert(expected.end(), kSends[k].begin(), kSends[k].end());
            }
        }
        // (Every command was recorded before its answer went out; over TCP
        // the closed connection shows that nothing else came.)
        if (line.tcp) {
            EXPECT_TRUE(f.WaitForNoConnection(10000));
        }
        // What the later calls sent, but for the identity questions the link
        // may ask where a copy could pass for a call's answer (once a call).
        std::vector<std::string> sent;
        int questions = 0;
        const auto all = f.Requests();
        for (std::size_t i = mark; i < all.size(); ++i) {
            const std::string name = Name(all[i]);
            const bool question = name == "INIG_0" || name == "INIG_9";
            if (question && (sent.size() >= expected.size() || expected[sent.size()] != name)) {
                ++questions;
                continue;
            }
            sent.push_back(name);
        }
        EXPECT_EQ(sent, expected) << "after the fault each later command reaches the instrument once";
        EXPECT_LE(questions, kCalls - c.row.call) << "at most one identity question a later call";
        EXPECT_TRUE(f.Errors().empty()) << f.Errors().front();
        return seen;
    }
};

TEST_P(ReplyFaultTable, EveryLaterCallIsPromptAndEveryCallGetsItsOwnAnswer) {
    const Line& line = *GetParam().line;
    velto::test::ExchangeTimeouts timeouts;
    timeouts.Cap(line.timeoutMs, 5000);
    CWirelessLAN::Limits limits = velto::test::WirelessLimitsScope::Quick();
    limits.readyCycles = 50;  // a late reply is looked for 1 s after a time-out, as in production
    const velto::test::WirelessLimitsScope scope(limits);
    std::vector<Case> cases;
    for (const Row& row : kRows) cases.push_back({&line, GetParam().fault, row});
    // The workers' serial fakes come and go while the others' calls read
    // the port variables: those stay in the environment throughout.
    const int first = line.tcp ? 0 : SerialNumber(line, 0);
    const FakeInstrument::SerialNamesKept names(first, first + kFaults * kWorkers);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    Seen all;
    std::vector<std::function<void()>> work;
    for (int w = 0; w < kWorkers; ++w)
        work.push_back([&, w] {
            for (std::size_t i = next++; i < cases.size(); i = next++) {
                const Seen s = Run(cases[i], w);
                std::lock_guard<std::mutex> guard(mutex);
                all.overBound += s.overBound;
                all.otherAnswer += s.otherAnswer;
                done.fetch_add(1);
            }
        });
    const auto start = Clock::now();
    velto::test::RunBounded("ReplyFaultTable", 100s, std::move(work),
                            [&] { return std::to_string(done.load()) + " of " + std::to_string(cases.size()) + " done"; });
    std::printf("%s %s: %zu exchanges in %.1f s: later calls over their bound %d, calls with another's answer %d\n",
                line.title, Title(GetParam().fault), cases.size(),
                std::chrono::duration<double>(Clock::now() - start).count(), all.overBound, all.otherAnswer);
}

// The pairs of one code and variant whose second sending carries other
// fields, where the first one's reply comes late: the second call never
// returns the first one's answer.  A zero calibration answered late (its
// resend answered), then an instrument that answers nothing more: the white
// calibration runs out its time-outs (210), it does not take the resend's
// reply.  Every calibration slower than its time-out, the white one
// failing: the white calibration returns its own 120 or the time-out,
// never the zero's 0.  A setter answered late, then nothing more: the
// second setter returns 210.
TEST_F(ReplyFaultTable, ASecondSendingWithOtherFieldsNeverTakesTheFirstOnesLateReply) {
    constexpr int kTimeoutMs = 600;
    velto::test::ExchangeTimeouts timeouts;
    timeouts.Cap(kTimeoutMs, 5000);
    CWirelessLAN::Limits limits = velto::test::WirelessLimitsScope::Quick();
    limits.readyCycles = 50;
    const velto::test::WirelessLimitsScope scope(limits);
    enum Scenario { kLateThenSilent, kEverySlow, kSetterLateThenSilent };
    for (const Line* line : {&kTcp, &kSerial})
        for (Scenario scenario : {kLateThenSilent, kEverySlow, kSetterLateThenSilent}) {
            SCOPED_TRACE(std::string(line->title) + ", scenario " + std::to_string(scenario));
            const int slot = kFaults * kWorkers;  // after the table's own
            std::unique_ptr<FakeInstrument> fake =
                line->tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(225, slot + 1)))
                          : std::make_unique<FakeInstrument>(FakeInstrument::Serial(SerialNumber(*line, slot)));
            ASSERT_TRUE(fake->Ready());
            FakeInstrument& f = *fake;
            Script(f, std::make_shared<std::atomic<bool>>(false));
            // kLateThenSilent / kSetterLateThenSilent: the first command's
            // first sending answered late (a resend answered at once), the
            // second command never answered.
            auto lateDone = std::make_shared<std::atomic<bool>>(false);
            const std::string first = scenario == kSetterLateThenSilent ? "MCNS_4(1)" : "CALB_0(0)";
            const std::string second = scenario == kSetterLateThenSilent ? "MCNS_4(2)" : "CALB_0(1)";
            f.SetReplyHook([lateDone, scenario, first, second](const FakeInstrument::Request& r,
                                                                FakeInstrument::Reply& reply) {
                if (scenario == kEverySlow) {
                    if (r.codeText == "CALB") reply.delayMs = kTimeoutMs + 150;
                    return true;
                }
                if (Name(r) == second) return false;
                if (Name(r) == first && !lateDone->exchange(true)) reply.delayMs = kTimeoutMs + 250;
                return true;
            });
            const VeltoPortInfo port = velto::test::PortInfo(f.PortName());
            int no = -1;
            ASSERT_LE(VeltoSDK_Connect(&port, &no), VELTO_RET_WARNING);
            if (scenario == kSetterLateThenSilent) {
                const int set = VeltoSDK_SetMeasurementMode(no, 1);
                EXPECT_TRUE(set == VELTO_RET_OK || set == VELTO_RET_TIMEOUT) << set;
                EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 2), VELTO_RET_TIMEOUT) << "the second setter was never answered";
            } else {
                const int zero = VeltoSDK_PerformZeroCalibration(no);
                EXPECT_TRUE(zero == VELTO_RET_OK || zero == VELTO_RET_TIMEOUT) << zero;
                const int white = VeltoSDK_PerformWhiteCalibration(no);
                if (scenario == kLateThenSilent) {
                    EXPECT_EQ(white, VELTO_RET_TIMEOUT) << "the white calibration was never answered";
                } else {
                    EXPECT_TRUE(white == VELTO_RET_INSTRUMENT_ERROR_120 || white == VELTO_RET_TIMEOUT)
                        << "the white calibration returned " << white << ", not its own failure";
                }
            }
            VeltoSDK_Disconnect(no);
        }
}

std::vector<Param> AllFaults() {
    std::vector<Param> out;
#ifdef _WIN32
    const Line* const lines[] = {&kTcp, &kSerial};
#else
    const Line* const lines[] = {&kTcp, &kSerial, &kSerial115200, &kSerial9600};
#endif
    for (const Line* line : lines)
        for (int f = 0; f < kFaults; ++f) out.push_back({line, static_cast<Fault>(f)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplyFaultTable, ::testing::ValuesIn(AllFaults()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             std::string name = info.param.line->tcp ? "Tcp" : "Serial";
                             if (info.param.line->baud > 0) name += std::to_string(info.param.line->baud);
                             return name + Title(info.param.fault);
                         });

}  // namespace reply_fault_table
