// What ordinary loops of calls send with nothing wrong on the line, over
// loopback TCP and over a serial line that carries 115200 baud: a read
// repeated with no write between (a status poll, a setting read again, a
// stored sample read again, a worker's trigger polls) sends its command
// once a call and never asks the instrument who it is; a setter and its
// getter send each command once, and ask only where a copy could carry
// another answer (a write whose reply is alike an earlier one's, a read
// whose reply is alike one heard before a write).  And a poll whose
// sendings were both answered late leaves the next poll its own answer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/LineFixture.h"
#include "Core/RegistryFixture.h"
#include "VeltoSDK.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"

namespace line_costs {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::RequestName;

constexpr int kTimeoutMs = 600;  // what the exchanges of 5 s and more wait here
constexpr int kFirstCom = 3100;  // the serial lines' numbers (a pseudo-terminal each; not Windows)

bool IsQuestion(const std::string& name) { return name == "INIG_0" || name == "INIG_9"; }

struct Line {
    const char* name;
    bool tcp;
    int baud;  // 0: unpaced
};
#ifdef _WIN32
// (Under wine the serial pairs are fixed ports: the TCP line alone.)
const Line kLines[] = {{"TCP", true, 0}};
#else
const Line kLines[] = {{"TCP", true, 0}, {"serial 115200", false, 115200}};
#endif

// A Halvo that keeps its measurement mode, stores samples, and answers its
// status poll with what `busy` says.
struct Halvo {
    std::shared_ptr<std::atomic<int>> mode = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> busy = std::make_shared<std::atomic<bool>>(false);
};
void Script(FakeInstrument& f, const Halvo& halvo) {
    velto::test::ScriptHalvoConnect(f);
    velto::test::ScriptHalvoMeasuring(f);
    velto::test::ScriptHalvoSamples(f);
    velto::test::ScriptHalvoKeptMode(f, halvo.mode);
    f.OnCommand("STSG", 1, [busy = halvo.busy](const FakeInstrument::Request&) {
        return FakeInstrument::Reply(Fields().U16(busy->load() ? 1 : 0));
    });
}

class LineCosts : public velto::test::LineFixture<kTimeoutMs> {
protected:
    std::unique_ptr<FakeInstrument> Start(const Line& line, int host) {
        auto fake = line.tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(236, host)))
                             : std::make_unique<FakeInstrument>(FakeInstrument::Serial(kFirstCom + host));
        if (fake->Ready() && line.baud > 0) fake->SetLineRate(line.baud);
        return fake;
    }
    // The names of what reached the instrument from `from` on.
    static std::vector<std::string> SentFrom(const FakeInstrument& f, std::size_t from) {
        std::vector<std::string> names;
        const auto all = f.Requests();
        for (std::size_t i = from; i < all.size(); ++i) names.push_back(RequestName(all[i]));
        return names;
    }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += n + " ";
        return text;
    }
};

// Each loop repeats one read with no write between; the instrument answers
// each read alike.  What reaches it is the calls' commands, in order, and
// nothing else: no identity question, no command sent twice.
TEST_F(LineCosts, AReadRepeatedWithNoWriteBetweenSendsItsCommandsAndNoQuestion) {
    constexpr int kCalls = 30;
    constexpr int kSamples = 6;
    struct Loop {
        const char* name;
        std::function<void(int no, const Halvo&)> run;
        std::vector<std::string> sent;  // what reaches the instrument
    };
    const auto repeated = [](const std::vector<std::string>& names, int times) {
        std::vector<std::string> all;
        for (int i = 0; i < times; ++i) all.insert(all.end(), names.begin(), names.end());
        return all;
    };
    std::vector<std::string> samplesSent;
    for (int n = 1; n <= kSamples; ++n) {
        const std::string of = "(" + std::to_string(n) + ")";
        samplesSent.insert(samplesSent.end(), {"VALG_10" + of, "VALG_11" + of, "VALG_10" + of, "VALG_11" + of});
    }
    const Loop loops[] = {
        {"status polls of a reading that stays busy",
         [](int no, const Halvo& halvo) {
             halvo.busy->store(true);
             for (int i = 0; i < kCalls; ++i) {
                 std::int32_t status = -1;
                 EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK) << "poll " << i;
                 EXPECT_EQ(status, VELTO_MEASUREMENT_RUNNING) << "poll " << i;
             }
             halvo.busy->store(false);
         },
         repeated({"STSG_1"}, kCalls)},
        {"a setting read again",
         [](int no, const Halvo& halvo) {
             halvo.mode->store(2);
             for (int i = 0; i < kCalls; ++i) {
                 std::int32_t mode = -1;
                 EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK) << "read " << i;
                 EXPECT_EQ(mode, 2) << "read " << i;
             }
         },
         repeated({"MCNG_4"}, kCalls)},
        {"stored samples read twice each",
         [](int no, const Halvo&) {
             for (int n = 1; n <= kSamples; ++n)
                 for (int twice = 0; twice < 2; ++twice) {
                     EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, n), VELTO_RET_OK) << "sample " << n;
                     double spectrum[39] = {};
                     EXPECT_EQ(VeltoSDK_GetSampleData(no, 1, spectrum), VELTO_RET_OK) << "sample " << n;
                     EXPECT_EQ(spectrum[0], n * 100.0) << "sample " << n << " holds another's data";
                 }
         },
         samplesSent},
        {"a worker's trigger polls, 40 a second",
         [](int no, const Halvo&) {
             std::thread worker([no] {
                 for (int i = 0; i < kCalls; ++i) {
                     std::int32_t flag = -1;
                     EXPECT_EQ(VeltoSDK_IsTriggerData(no, &flag), VELTO_RET_OK) << "poll " << i;
                     EXPECT_EQ(flag, 0) << "poll " << i;
                     std::this_thread::sleep_for(std::chrono::milliseconds(25));
                 }
             });
             worker.join();
         },
         repeated({"COMG_3"}, kCalls)},
    };
    int host = 1;
    for (const Line& line : kLines) {
        auto fake = Start(line, host++);
        ASSERT_TRUE(fake->Ready());
        Halvo halvo;
        Script(*fake, halvo);
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        for (const Loop& loop : loops) {
            SCOPED_TRACE(std::string(line.name) + ", " + loop.name);
            const std::size_t from = fake->RequestCount();
            loop.run(no, halvo);
            const std::vector<std::string> sent = SentFrom(*fake, from);
            EXPECT_EQ(sent, loop.sent) << "sent: " << Joined(sent);
        }
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

// Setter and getter pairs: each command reaches the instrument once, each
// getter reads the value just set, and an identity question follows only a
// sending that may ask: a setter (a write) whose reply is alike an earlier
// setter's, or a getter whose reply is alike one heard before a write.  A
// getter that reads a value for the first time, and the first setter, ask
// nothing.
TEST_F(LineCosts, SetterGetterPairsSendEachCommandOnceAndAskOnlyWhereACopyCouldMislead) {
    constexpr int kPairs = 30;
    int host = 10;
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line, host++);
        ASSERT_TRUE(fake->Ready());
        Halvo halvo;
        Script(*fake, halvo);
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        const std::size_t from = fake->RequestCount();
        std::vector<std::string> calls;
        for (int i = 0; i < kPairs; ++i) {
            const int value = (i + 1) % 3;  // 1, 2, 0, 1, ...: each read new in the first three pairs only
            std::int32_t mode = -1;
            EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, value), VELTO_RET_OK) << "pair " << i;
            EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK) << "pair " << i;
            EXPECT_EQ(mode, value) << "pair " << i;
            calls.push_back("MCNS_4(" + std::to_string(value) + ")");
            calls.push_back("MCNG_4");
        }
        const std::vector<std::string> all = SentFrom(*fake, from);
        std::vector<std::string> commands;
        std::size_t questions = 0;
        bool setterHeard = false;
        std::set<int> valuesHeard;  // the getter's replies so far (each before a write: a setter follows each)
        bool mayAsk = false;        // the last command may be followed by a question
        int value = -1;
        for (const std::string& name : all) {
            if (IsQuestion(name)) {
                ++questions;
                EXPECT_TRUE(mayAsk) << "a question after " << (commands.empty() ? "nothing" : commands.back())
                                    << " (command " << commands.size() << "): " << Joined(all);
                continue;
            }
            commands.push_back(name);
            if (name == "MCNG_4") {
                mayAsk = valuesHeard.count(value) != 0;
                valuesHeard.insert(value);
            } else {
                mayAsk = setterHeard;
                setterHeard = true;
                value = std::stoi(name.substr(name.find('(') + 1));
            }
        }
        EXPECT_EQ(commands, calls) << "sent: " << Joined(all);
        std::printf("%s: %zu commands and %zu questions for %d calls\n", line.name, commands.size(), questions,
                    2 * kPairs);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

#ifndef _WIN32
// A poll whose sending and resend both time out (the instrument answers
// neither in time) fails; the two replies, alike "idle" ones, then come
// late: waiting on the line when the next poll goes out, or arriving after
// it, before that poll's own "idle" (at once, or spread apart).  The next
// poll met no fault of its own: it returns idle, its command sent once and
// no question asked.
TEST_F(LineCosts, APollAfterOneWhoseSendingsWereBothAnsweredLateReadsItsOwnIdle) {
    constexpr int kPollTimeoutMs = 400;  // the poll's wait here (its own is 10 s)
    struct Case {
        const char* name;
        int baud;
        bool waiting;  // the late replies are on the line before the next poll goes out
        int gapMs;     // else: they come as the poll is read, then each gapMs after the one before, its own last
    } cases[] = {{"waiting on the line", 0, true, 0},
                 {"arriving with the poll's own", 0, false, 0},
                 {"arriving 25 ms apart", 0, false, 25},
                 {"arriving 100 ms apart", 0, false, 100},
                 {"waiting on the line, 115200 baud", 115200, true, 0},
                 {"arriving 25 ms apart, 115200 baud", 115200, false, 25}};
    timeouts_.Cap(kPollTimeoutMs, 5000);
    int host = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Line line{"serial", false, c.baud};
        auto fake = Start(line, host++);
        ASSERT_TRUE(fake->Ready());
        Halvo halvo;
        Script(*fake, halvo);
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        auto polls = std::make_shared<std::atomic<int>>(0);
        auto held = std::make_shared<std::vector<std::uint8_t>>();
        const bool waiting = c.waiting;
        const int gapMs = c.gapMs;
        fake->SetReplyHook([polls, held, waiting, gapMs](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (RequestName(r) != "STSG_1") return true;
            const int n = ++*polls;
            const std::vector<std::uint8_t> bytes = velto::test::ReplyBytes(r, reply);
            if (n <= 2) {
                // The first poll's two sendings: answered once both timed out.
                reply.raw = std::vector<std::uint8_t>{};
                if (waiting) reply.later.push_back({(n == 1 ? 2 : 1) * kPollTimeoutMs + 300, bytes});
                else *held = bytes;
            } else if (n == 3 && !waiting) {
                // The late replies as the next poll is read, its own after them.
                reply.raw = *held;
                reply.later.push_back({gapMs, *held});
                reply.later.push_back({2 * gapMs + 1, bytes});
            }
            return true;
        });
        std::int32_t status = -1;
        EXPECT_GT(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_WARNING) << "the first poll met two time-outs";
        ASSERT_EQ(polls->load(), 2) << "the first poll sent its command twice";
        if (waiting) {
            for (int i = 0; i < 400 && fake->LaterPending(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_FALSE(fake->LaterPending());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // (on the line, not yet read)
        }
        const std::size_t from = fake->RequestCount();
        status = -1;
        EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
        EXPECT_EQ(status, VELTO_MEASUREMENT_IDLE);
        EXPECT_EQ(SentFrom(*fake, from), std::vector<std::string>{"STSG_1"}) << Joined(SentFrom(*fake, from));
        // And the poll after it is as any.
        status = -1;
        EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
        EXPECT_EQ(status, VELTO_MEASUREMENT_IDLE);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}
#endif

// Readings one after another: each start and each read after it may ask
// who is there (a write's reply alike the last reading's, a read after a
// write), but the answers, alike each other within the second, are taken
// as they come: with nothing wrong a reading takes its exchanges' time, not
// a wait for the line to fall quiet after each question.
TEST_F(LineCosts, ReadingsOneAfterAnotherWaitForNoQuietAfterTheirQuestions) {
    int host = 60;
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line, host++);
        ASSERT_TRUE(fake->Ready());
        const Halvo halvo;
        Script(*fake, halvo);
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        constexpr int kReadings = 20;
        const std::size_t from = fake->RequestCount();
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kReadings; ++k) {
            ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK) << "reading " << k;
            std::int32_t status = VELTO_MEASUREMENT_RUNNING;
            for (int poll = 0; poll < 10 && status != VELTO_MEASUREMENT_IDLE; ++poll)
                ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK) << "reading " << k;
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::size_t sent = fake->RequestCount() - from;
        // As many exchanges that ask nothing (a setting read again), timed
        // on the same line: what an exchange costs here (wine's calls take
        // milliseconds where Linux's take a fraction of one).
        const auto again = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k < sent; ++k) {
            std::int32_t mode = -1;
            ASSERT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK);
        }
        const double exchanges = std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count();
        std::printf("%s: %d readings, %zu requests, %.3f s; as many reads of a setting %.3f s\n", line.name, kReadings,
                    sent, took, exchanges);
        // (A reading's replies are larger than a getter's: at 115200 baud
        // its exchanges take 1.7 times as long.  A wait of 50 ms for the
        // line to fall quiet after two of each reading's questions made
        // these twenty take 2 s more.)
        EXPECT_LT(took, 1.3 * exchanges + 0.8) << "readings took " << took << " s";
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

}  // namespace line_costs
