// The link's wiring on real lines (loopback TCP and pseudo-terminals, one
// paced at a line's rate), one shape of fault a test: a reply's copy that
// comes after the host's next command, noise on a line with a byte rate, a
// peer that closes at a read that words an error, another instrument
// answering the question on a serial line, and several threads on one
// instrument whose replies are now and then doubled.  Each asserts what the
// calls return and what reached the instrument.  (What the link decides in
// each shape of fault is tested in the line simulation.)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Core/LineFixture.h"
#include "Core/RegistryFixture.h"
#include "VeltoSDK.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/FakeWire.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"
#include "velto/velto.hpp"

namespace line_faults {

using velto::test::FakeInstrument;
using velto::test::RequestName;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kTimeoutMs = 600;  // what the exchanges of 10 s and more wait here
constexpr int kFirstCom = 3000;  // the serial lines' numbers (a pseudo-terminal each; not Windows)

// A Halvo that keeps its measurement mode, calibrates (the white one
// failing: 120), measures and reads a reading whose values name it.
struct Halvo {
    std::mutex mutex;
    std::shared_ptr<std::atomic<int>> mode = std::make_shared<std::atomic<int>>(0);
    int readings = 0;
};
void Script(FakeInstrument& f, const std::shared_ptr<Halvo>& halvo) {
    velto::test::ScriptHalvoConnect(f);
    velto::test::ScriptHalvoMeasuring(f);
    f.OnCommand("CALB", 0, [](const FakeInstrument::Request& r) {
        FakeInstrument::Reply reply{Fields()};
        if (RequestName(r) == "CALB_0(1)") {
            reply.status = "ER2 ";
            reply.statusNumber = 1;
        }
        return reply;
    });
    velto::test::ScriptHalvoKeptMode(f, halvo->mode);
    f.OnCommand("MEAS", 0, [halvo](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(halvo->mutex);
        ++halvo->readings;
        return FakeInstrument::Reply(Fields());
    });
    f.OnCommand("MSCG", 10, [halvo](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(halvo->mutex);
        Fields reading;
        for (int i = 0; i < 39; ++i) reading.F32(static_cast<float>(100 * halvo->readings + i));
        return FakeInstrument::Reply(reading.F32(85.5f));
    });
    f.OnCommand("CLSG", 6, Fields().U16(1));
    f.OnCommand("STSG", 4, Fields().U16(3));  // calibrated
}

class LineFaults : public velto::test::LineFixture<kTimeoutMs> {
protected:
    // A scripted Halvo on its own loopback address or serial line (at a
    // line's rate where `baud` is given).
    std::unique_ptr<FakeInstrument> Start(bool tcp, int host, int baud = 0) {
        auto fake = tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(234, host)))
                        : std::make_unique<FakeInstrument>(FakeInstrument::Serial(kFirstCom + host));
        if (fake->Ready() && baud > 0) fake->SetLineRate(baud);
        return fake;
    }
};

#ifndef _WIN32
// A zero calibration's reply doubled, its copy coming after the white
// calibration went out (50 ms after the reply, or right behind it on a line
// that carries 115200 or 9600 baud): the white calibration, which the
// instrument fails, returns its 120, never the zero's 0, and each goes once.
TEST_F(LineFaults, AZeroCalibrationsCopyNeverAnswersTheWhiteOne) {
    struct Case {
        bool tcp;
        int baud;
        int copyAfterMs;
    } cases[] = {{true, 0, 0}, {true, 0, 50}, {false, 0, 50}, {false, 115200, 0}, {false, 115200, 50},
                 {false, 9600, 0}};
    int host = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tcp ? "TCP" : "serial") + " at " + std::to_string(c.baud) + " baud, the copy " +
                     std::to_string(c.copyAfterMs) + " ms after");
        auto fake = Start(c.tcp, host++, c.baud);
        ASSERT_TRUE(fake->Ready());
        Script(*fake, std::make_shared<Halvo>());
        fake->SetReplyHook([&c](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (RequestName(r) == "CALB_0(0)") {
                reply.raw = velto::test::ReplyBytes(r, reply);
                reply.later.push_back({c.copyAfterMs, *reply.raw});
            }
            return true;
        });
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        const std::size_t from = fake->RequestCount();
        EXPECT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_INSTRUMENT_ERROR_120);
        EXPECT_EQ(Count(*fake, from, "CALB_0(0)"), 1u);
        EXPECT_EQ(Count(*fake, from, "CALB_0(1)"), 1u);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}
#endif

#ifndef _WIN32
// Noise once in place of the first reading's spectrum on a line that
// carries 115200 baud (the rest of the noise and the retry's reply still
// coming as the link reads): that reading may fail, every later one of a
// C++ measure() loop returns its own values.
TEST_F(LineFaults, NoiseOnceOnAPacedLineCostsOneReadingAtMost) {
    for (const int baud : {115200, 9600}) {
        SCOPED_TRACE(std::to_string(baud) + " baud");
        auto fake = Start(false, baud == 115200 ? 40 : 41, baud);
        ASSERT_TRUE(fake->Ready());
        auto halvo = std::make_shared<Halvo>();
        Script(*fake, halvo);
        auto noised = std::make_shared<std::atomic<bool>>(false);
        fake->SetReplyHook([noised](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (RequestName(r) == "MSCG_10(0)" && !noised->exchange(true)) {
                std::vector<std::uint8_t> noise(40);
                for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(91 * i + 7);
                reply.raw = std::move(noise);
            }
            return true;
        });
        velto::Instrument instrument = velto::connect(fake->PortName());
        const int readings = baud == 115200 ? 50 : 10;
        int raised = 0;
        int wrong = 0;
        for (int i = 0; i < readings; ++i) {
            try {
                const velto::Measurement m = instrument.measure();
                const std::vector<double> spectrum = m.spectrum();
                std::lock_guard<std::mutex> guard(halvo->mutex);
                if (spectrum.empty() || spectrum[0] != 100.0 * halvo->readings) ++wrong;
            } catch (const velto::Error& e) {
                ++raised;
                std::printf("reading %d raised: %s\n", i, e.what());
            }
        }
        EXPECT_LE(raised, 1);
        EXPECT_EQ(wrong, 0);
    }
}
#endif

// A code the C++ client reads only to word another call's error never
// takes that error's place: where the peer closes the link at that read, a
// measurement the instrument refuses for a missing white calibration is
// still that refusal (its calibration status read met the close), and one
// that runs past its time-out is still the time-out (its cancel met it).
TEST_F(LineFaults, ALinkLostAtAReadThatWordsAnErrorLeavesTheCallsOwnError) {
    struct Case {
        const char* name;
        const char* closesAt;  // the request the peer closes the link at
        bool refused;          // the start refused (the white calibration missing), else never ending
        velto::errc thrown;
    };
    const Case cases[] = {{"refused, its status read", "STSG_4", true, velto::errc::not_calibrated},
                          {"past its time-out, its cancel", "MEAS_0(0)", false, velto::errc::timeout}};
    int host = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = Start(true, host++);
        ASSERT_TRUE(fake->Ready());
        Script(*fake, std::make_shared<Halvo>());
        FakeInstrument* f = fake.get();
        fake->SetReplyHook([&c, f](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            const std::string name = RequestName(r);
            if (name == "MEAS_0(1)" && c.refused) {
                reply.status = "ER2 ";
                reply.statusNumber = 1u << 3;  // no valid white calibration: 130
            }
            if (name == "STSG_1") reply.fields = Fields().U16(1);  // still measuring
            if (name == c.closesAt) f->Inject(FakeInstrument::Fault::Close, 1);
            return true;
        });
        velto::Instrument instrument = velto::connect(fake->PortName());
        try {
            (void)instrument.measure(std::chrono::milliseconds(300));
            ADD_FAILURE() << "the measurement returned";
        } catch (const velto::Error& e) {
            EXPECT_EQ(e.code(), c.thrown) << e.what();
        }
        EXPECT_EQ(Count(*fake, 0, c.closesAt), 1u) << "the read that words the error was not made";
    }
}

// On a serial line another instrument (a swapped one) answering the link's
// question of who is there fails the call with the reopening's code and
// closes the link, as a TCP reopening that reaches another instrument does,
// whichever identity answer tells it: the call 100, every later one 10, and
// VeltoSDK_GetOtherInstrument names the other by the serial number and
// product it answered.  The first setter's reply is lost, so its retry's
// reply is told by the question that names the instrument (its product and
// serial number); each later setter's reply is alike the last one's, told
// by the two questions in turn.  An instrument that answers the connection's
// own serial number and product with another protocol version passes the
// first question and is told by the version question alone; the link then
// asks it its product and serial number once, and names that answer.
// Nothing else goes to the other instrument.
TEST_F(LineFaults, AnotherInstrumentAnsweringTheQuestionOnASerialLineEndsTheLink) {
#ifdef _WIN32
    GTEST_SKIP() << "the serial lines of this test are pseudo-terminals";
#endif
    struct Case {
        const char* kind;
        std::int32_t variant;  // the identity question (INIG 0 or 9) the other answers otherwise
        Fields answer;         // its answer
        std::int32_t named;    // the serial number VeltoSDK_GetOtherInstrument gives
        std::vector<std::string> last;  // the requests that end the link
    };
    const Case cases[] = {
        {"another serial number", 0, Fields().I32(87654321).Text("Halvo", 32).I32(840).I32(1024).I32(1000),
         87654321, {"MCNS_4(1)", "INIG_0"}},
        {"another protocol version", 9, Fields().U16(2), 12345678, {"INIG_9", "INIG_0"}},
    };
    int host = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto fake = Start(false, host++, 115200);
        ASSERT_TRUE(fake->Ready());
        Script(*fake, std::make_shared<Halvo>());
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        std::int32_t id = 0;
        ASSERT_EQ(VeltoSDK_GetConnectionId(no, &id), VELTO_RET_OK);
        // From here on another Halvo answers who is there; the first
        // setter's first reply is lost.
        fake->OnCommand("INIG", c.variant, c.answer);
        auto lost = std::make_shared<std::atomic<bool>>(false);
        fake->SetReplyHook([lost](const FakeInstrument::Request& r, FakeInstrument::Reply&) {
            return !(RequestName(r) == "MCNS_4(1)" && !lost->exchange(true));
        });
        const std::size_t from = fake->RequestCount();
        // (A question that lets the other pass leaves its setter's call
        // done; the next one asks the other question.)
        int set = VELTO_RET_OK;
        for (int k = 0; k < 4 && set == VELTO_RET_OK; ++k) set = VeltoSDK_SetMeasurementMode(no, 1);
        EXPECT_EQ(set, VELTO_RET_CONNECTION_ERROR);
        std::int32_t mode = -1;
        EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_NO_DEVICE);
        VeltoSearchInfo other{};
        EXPECT_EQ(VeltoSDK_GetOtherInstrument(id, &other), VELTO_RET_OK);
        EXPECT_EQ(other.serial_number, c.named);
        EXPECT_STREQ(other.product_name, "Halvo");
        std::vector<std::string> sent;
        for (const FakeInstrument::Request& r : fake->Requests()) sent.push_back(RequestName(r));
        ASSERT_GE(sent.size(), from + c.last.size());
        EXPECT_EQ(std::vector<std::string>(sent.end() - static_cast<std::ptrdiff_t>(c.last.size()), sent.end()),
                  c.last)
            << "the link ends with the question that tells and the one that names";
        EXPECT_EQ(Count(*fake, from, "MCNG_4"), 0u) << "nothing goes to the other instrument";
        VeltoSDK_Disconnect(no);
    }
}

// Five threads on one TCP instrument, each setting a value and reading it
// back under its hold, with 2 % of the replies doubled, the copy 0 to 30 ms
// behind: no getter returns another value than its thread set; a pair
// fails only where a copy came in it alike another reply of its getter.
TEST_F(LineFaults, ThreadsOnOneInstrumentWithDoubledRepliesReadWhatTheySet) {
    auto fake = Start(true, 80);
    ASSERT_TRUE(fake->Ready());
    Script(*fake, std::make_shared<Halvo>());
    auto random = std::make_shared<std::mt19937>(20270103u);
    auto doubledCount = std::make_shared<std::atomic<int>>(0);
    auto mutex = std::make_shared<std::mutex>();
    fake->SetReplyHook([random, doubledCount, mutex](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
        if (r.codeText != "MCNS" && r.codeText != "MCNG") return true;
        std::lock_guard<std::mutex> guard(*mutex);
        if ((*random)() % 50 != 0) return true;
        ++*doubledCount;
        reply.raw = velto::test::ReplyBytes(r, reply);
        reply.later.push_back({static_cast<int>((*random)() % 31), *reply.raw});
        return true;
    });
    const int no = Connect(*fake);
    ASSERT_GE(no, 0);
    constexpr int kThreads = 5;
    constexpr int kPairs = 120;
    std::atomic<int> wrong{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPairs; ++i) {
                const int value = (t + i) % 3;
                if (VeltoSDK_LockInstrument(no, nullptr) != VELTO_RET_OK) {
                    ++failed;
                    continue;
                }
                std::int32_t mode = -1;
                const int set = VeltoSDK_SetMeasurementMode(no, value);
                const int get = VeltoSDK_GetMeasurementMode(no, &mode);
                VeltoSDK_UnlockInstrument(no);
                if (set != VELTO_RET_OK || get != VELTO_RET_OK) ++failed;
                else if (mode != value) {
                    ++wrong;
                    std::printf("thread %d pair %d: set %d read %d\n", t, i, value, mode);
                }
            }
        });
    for (std::thread& t : threads) t.join();
    std::printf("%d pairs, %d replies doubled: %d failed, %d read another value\n", kThreads * kPairs,
                doubledCount->load(), failed.load(), wrong.load());
    EXPECT_GT(doubledCount->load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    // A pair fails only where a copy came in it that the link could not
    // tell from its own reply (each copy at most one pair).
    EXPECT_LE(failed.load(), doubledCount->load());
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

}  // namespace line_faults
