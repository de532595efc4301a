// Replies a line or a bridge can bring that the link can tell apart, each
// scripted at the very exchange it spoils (no timing luck): a copy of a
// reply heard many replies before, a reading's spectrum held back across
// the next reading's start, a damaged answer to the identity question, a
// reply cut short with noise behind it, a reply of a command never sent,
// replies too short to hold a variant, noise left behind a reply, and
// set/get pairs whose every reply comes twice.  Each asserts what the call
// returns, what reached the instrument and, where the link once waited a
// time-out, that it no longer does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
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

namespace reply_shapes {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::RequestName;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kTimeoutMs = 600;  // what the exchanges of 10 s and more wait here
constexpr int kFirstCom = 4200;  // the serial lines' numbers (a pseudo-terminal each)

// A Halvo that keeps its measurement mode, measures (each reading's values
// name it), keeps stored samples and polls idle.
struct Halvo {
    std::mutex mutex;
    std::shared_ptr<std::atomic<int>> mode = std::make_shared<std::atomic<int>>(0);
    int readings = 0;
};
void Script(FakeInstrument& f, const std::shared_ptr<Halvo>& halvo) {
    velto::test::ScriptHalvoConnect(f);
    velto::test::ScriptHalvoKeptMode(f, halvo->mode);
    velto::test::ScriptHalvoSamples(f);
    f.OnCommand("COMS", 3, Fields());
    f.OnCommand("COMG", 3, Fields().U16(0));
    f.OnCommand("STSG", 1, Fields().U16(0));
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
    f.OnAnyCommand([](const FakeInstrument::Request&) { return FakeInstrument::Reply(Fields()); });
}

struct Line {
    const char* name;
    bool tcp;
    int baud;  // 0: unpaced
};
const Line kLines[] = {{"TCP", true, 0}, {"serial 115200", false, 115200}};

class ReplyShapes : public velto::test::LineFixture<kTimeoutMs> {
protected:
    // A scripted Halvo on its own loopback address or serial line.
    std::unique_ptr<FakeInstrument> Start(const Line& line) {
        const int host = next_++;
        auto fake = line.tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(242, host)))
                             : std::make_unique<FakeInstrument>(FakeInstrument::Serial(kFirstCom + host));
        if (fake->Ready() && line.baud > 0) fake->SetLineRate(line.baud);
        if (fake->Ready()) Script(*fake, halvo_);
        return fake;
    }
    static double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

    std::shared_ptr<Halvo> halvo_ = std::make_shared<Halvo>();
    int next_ = 1;
};

#ifndef _WIN32
// Twelve stored samples read one after another; a bridge's copy of sample
// 1's spectrum reply comes right before sample 10's own: sample 10 is read,
// however many replies came since sample 1's.
TEST_F(ReplyShapes, ACopyOfAReplyManyRepliesBackNeverAnswersALaterRecord) {
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line);
        ASSERT_TRUE(fake->Ready());
        auto first = std::make_shared<std::vector<std::uint8_t>>();
        auto mutex = std::make_shared<std::mutex>();
        fake->SetReplyHook([first, mutex](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (r.codeText != "VALG" || r.variant != 11) return true;
            std::lock_guard<std::mutex> guard(*mutex);
            const std::vector<std::uint8_t> own = velto::test::ReplyBytes(r, reply);
            const int n = r.Fields().empty() ? 0 : r.Fields()[0] | r.Fields()[1] << 8;
            if (n == 1) *first = own;
            if (n == 10) {
                std::vector<std::uint8_t> both = *first;
                both.insert(both.end(), own.begin(), own.end());
                reply.raw = both;
            }
            return true;
        });
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE("sample " + std::to_string(n));
            ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, n), VELTO_RET_OK);
            double data[39] = {};
            ASSERT_EQ(VeltoSDK_GetSampleData(no, VELTO_DATA_SCI, data), VELTO_RET_OK);
            EXPECT_EQ(data[0], n * 100.0);
        }
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

// Two stored samples that hold the same bytes (two records alike, as two
// blank ones are), read one after the other with nothing wrong: each is
// read, the second after the question and a retry tell it from a copy of
// the first.
TEST_F(ReplyShapes, TwoRecordsOfTheSameBytesAreEachRead) {
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line);
        ASSERT_TRUE(fake->Ready());
        fake->SetReplyHook([](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            const int n = r.Fields().size() < 2 ? 0 : r.Fields()[0] | r.Fields()[1] << 8;
            if (r.codeText == "VALG" && n == 8) {
                // Sample 8 answers as sample 7 does.
                FakeInstrument::Request seven = r;
                seven.payload[4] = 7;
                seven.payload[5] = 0;
                FakeInstrument::Reply same;
                same.fields = reply.fields;
                if (r.variant == 11) {
                    for (int i = 0; i < 39; ++i) {
                        const float v = static_cast<float>(700 + i);
                        std::memcpy(same.fields.data() + 4 * i, &v, 4);
                    }
                    const float gloss = 7.0f;
                    std::memcpy(same.fields.data() + 4 * 39, &gloss, 4);
                    reply.fields = same.fields;
                }
            }
            return true;
        });
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        for (const int n : {7, 8}) {
            SCOPED_TRACE("sample " + std::to_string(n));
            ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, n), VELTO_RET_OK);
            double data[39] = {};
            ASSERT_EQ(VeltoSDK_GetSampleData(no, VELTO_DATA_SCI, data), VELTO_RET_OK);
            EXPECT_EQ(data[0], 700.0);
        }
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

// Two readings 1.2 s apart; a bridge sends the first reading's spectrum
// reply again right before the second's own: the second reading is its
// own, the first one's reply being from before the second's start.
TEST_F(ReplyShapes, AReadingHeldBackAcrossTheNextReadingsStartIsNeverThatReading) {
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line);
        ASSERT_TRUE(fake->Ready());
        auto first = std::make_shared<std::vector<std::uint8_t>>();
        auto mutex = std::make_shared<std::mutex>();
        fake->SetReplyHook([first, mutex](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (RequestName(r) != "MSCG_10(0)") return true;
            std::lock_guard<std::mutex> guard(*mutex);
            const std::vector<std::uint8_t> own = velto::test::ReplyBytes(r, reply);
            if (first->empty()) {
                *first = own;
            } else {
                std::vector<std::uint8_t> both = *first;
                both.insert(both.end(), own.begin(), own.end());
                reply.raw = both;
            }
            return true;
        });
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        int readings = 0;
        {
            std::lock_guard<std::mutex> guard(halvo_->mutex);
            readings = halvo_->readings;
        }
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE("reading " + std::to_string(k));
            if (k == 2) std::this_thread::sleep_for(1200ms);
            ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
            std::int32_t status = VELTO_MEASUREMENT_RUNNING;
            for (int poll = 0; poll < 20 && status != VELTO_MEASUREMENT_IDLE; ++poll)
                ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
            double spectrum[39] = {};
            ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum), VELTO_RET_OK);
            EXPECT_EQ(spectrum[0], 100.0 * (readings + k));
        }
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

// The identity question's answer with one bit flipped (its checksum fails)
// is a refused answer: the call returns its own answer, the link stays, and
// the next calls work; never "another instrument" (100, then 10).
TEST_F(ReplyShapes, ADamagedAnswerToTheQuestionIsNoOtherInstrument) {
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line);
        ASSERT_TRUE(fake->Ready());
        auto armed = std::make_shared<std::atomic<bool>>(false);
        fake->SetReplyHook([armed](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (r.codeText == "INIG" && armed->exchange(false)) {
                std::vector<std::uint8_t> bytes = velto::test::ReplyBytes(r, reply);
                bytes[bytes.size() - 8] ^= 0x10;  // a bit of the payload
                reply.raw = bytes;
            }
            return true;
        });
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        // Two setters of one command in quick succession: the second one's
        // reply is alike the first's, so the link asks who is there.
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), VELTO_RET_OK);
        armed->store(true);
        const std::size_t from = fake->RequestCount();
        EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 2), VELTO_RET_OK);
        EXPECT_FALSE(armed->load()) << "no question was asked";
        std::int32_t mode = -1;
        EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK);
        EXPECT_EQ(mode, 2);
        EXPECT_LE(Count(*fake, from, "MCNS_4(2)"), 2u);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

// A getter's reply spoilt in its place, each shape a row: the call returns
// its own value (the retry's) or an error, never a value from inside the
// spoilt bytes, and it is judged at once: no time-out is waited.
TEST_F(ReplyShapes, ASpoiltReplyIsRefusedAtOnceAndNeverTaken) {
    const auto noise = [](std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(37 * i + 11);
        return bytes;
    };
    struct Shape {
        const char* name;
        std::function<std::vector<std::uint8_t>(const FakeInstrument::Request&, const FakeInstrument::Reply&)> bytes;
        bool retried;  // the retry's reply answers the call
    } shapes[] = {
        {"cut after the variant, 22 noise bytes behind",
         [&](const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
             std::vector<std::uint8_t> b = velto::test::ReplyBytes(r, reply);
             b.resize(b.size() - 6);  // the value and the checksum lost
             const auto tail = noise(22);
             b.insert(b.end(), tail.begin(), tail.end());
             return b;
         },
         true},
        {"its payload corrupted, 20 noise bytes behind",
         [&](const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
             std::vector<std::uint8_t> b = velto::test::ReplyBytes(r, reply);
             b[b.size() - 6] ^= 0x01;  // mode 2 becomes 3; the checksum fails
             const auto tail = noise(20);
             b.insert(b.end(), tail.begin(), tail.end());
             return b;
         },
         true},
        {"cut inside its header, noise behind",
         [&](const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
             std::vector<std::uint8_t> b = velto::test::ReplyBytes(r, reply);
             b.resize(14);
             const auto tail = noise(40);
             b.insert(b.end(), tail.begin(), tail.end());
             return b;
         },
         true},
        {"a reply of a command never sent",
         [](const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
             FakeInstrument::Request other = r;
             other.code = velto::test::wire::Code("XXXX");
             return velto::test::ReplyBytes(other, reply);
         },
         true},
        {"a reply too short to hold its variant",
         [](const FakeInstrument::Request& r, const FakeInstrument::Reply&) {
             FakeInstrument::Reply shortReply;
             shortReply.payload = std::vector<std::uint8_t>{4, 0};
             return velto::test::ReplyBytes(r, shortReply);
         },
         false},
    };
    for (const Line& line : kLines)
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(line.name) + ", " + shape.name);
            auto fake = Start(line);
            ASSERT_TRUE(fake->Ready());
            halvo_->mode->store(2);
            // Every getter reply spoilt (the short one), or the first only.
            auto left = std::make_shared<std::atomic<int>>(shape.retried ? 1 : 2);
            fake->SetReplyHook([&shape, left](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
                if (RequestName(r) == "MCNG_4" && left->fetch_sub(1) > 0) reply.raw = shape.bytes(r, reply);
                return true;
            });
            const int no = Connect(*fake);
            ASSERT_GE(no, 0);
            const std::size_t from = fake->RequestCount();
            std::int32_t mode = -1;
            const auto start = Clock::now();
            const int ret = VeltoSDK_GetMeasurementMode(no, &mode);
            const double took = Seconds(start);
            if (shape.retried) {
                EXPECT_EQ(ret, VELTO_RET_OK);
                EXPECT_EQ(mode, 2);
            } else {
                EXPECT_NE(ret, VELTO_RET_OK);
            }
            EXPECT_EQ(Count(*fake, from, "MCNG_4"), 2u);
            // (The time-out here is 0.6 s; judged at once, the call takes the
            // line's 50-ms quiet and the retry.)
            EXPECT_LT(took, 0.45) << "the call waited " << took << " s";
            EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        }
}

// Twelve bytes of noise behind a getter's reply: the next call, which meets
// nothing, is not held up looking for a reply in them.
TEST_F(ReplyShapes, NoiseLeftBehindAReplyCostsTheNextCallNothing) {
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line);
        ASSERT_TRUE(fake->Ready());
        auto armed = std::make_shared<std::atomic<bool>>(true);
        fake->SetReplyHook([armed](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            if (RequestName(r) == "MCNG_4" && armed->exchange(false)) {
                std::vector<std::uint8_t> b = velto::test::ReplyBytes(r, reply);
                for (int i = 0; i < 12; ++i) b.push_back(static_cast<std::uint8_t>(0xA5 ^ i));
                reply.raw = b;
            }
            return true;
        });
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        std::int32_t mode = -1;
        ASSERT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK);
        std::this_thread::sleep_for(20ms);  // the noise has come
        const auto start = Clock::now();
        EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 1), VELTO_RET_OK);
        const double took = Seconds(start);
        EXPECT_LT(took, 0.2) << "the next call took " << took << " s";
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

// Set/get pairs whose every reply comes twice (a bridge that repeats each
// reply right behind it): every read-back that succeeds reads the value
// just set.
TEST_F(ReplyShapes, SetGetPairsWithEveryReplyDoubledReadWhatTheySet) {
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.name);
        auto fake = Start(line);
        ASSERT_TRUE(fake->Ready());
        const int no = Connect(*fake);
        ASSERT_GE(no, 0);
        fake->SetReplyHook([](const FakeInstrument::Request& r, FakeInstrument::Reply& reply) {
            std::vector<std::uint8_t> b = velto::test::ReplyBytes(r, reply);
            const std::vector<std::uint8_t> copy = b;
            b.insert(b.end(), copy.begin(), copy.end());
            reply.raw = b;
            return true;
        });
        constexpr int kPairs = 60;
        int wrong = 0, failed = 0;
        for (int i = 0; i < kPairs; ++i) {
            const int value = (i * 7 + 1) % 3;
            if (VeltoSDK_SetMeasurementMode(no, value) != VELTO_RET_OK) {
                ++failed;
                continue;
            }
            std::int32_t mode = -1;
            if (VeltoSDK_GetMeasurementMode(no, &mode) != VELTO_RET_OK) ++failed;
            else if (mode != value) ++wrong;
        }
        std::printf("%s: %d pairs, %d read-backs wrong, %d calls failed\n", line.name, kPairs, wrong, failed);
        EXPECT_EQ(wrong, 0);
        fake->SetReplyHook({});
        VeltoSDK_Disconnect(no);
    }
}
#endif

}  // namespace reply_shapes
