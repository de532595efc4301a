// What ordinary loops of calls send with nothing wrong on a real line,
// over loopback TCP and over a serial line that carries 115200 baud: a read
// repeated with no write between (a status poll, a setting read again, a
// stored sample read again, a worker's trigger polls) sends its command
// once a call and never asks the instrument who it is.  (The costs of
// every loop on every line are measured in the line simulation.)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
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

}  // namespace line_costs
