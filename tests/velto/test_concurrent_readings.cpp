// Whole readings from many threads, and connections that another connect
// replaced.
//
// In the simulator's varying output every measurement moves one curve on:
// a reading's SCE curve is the SCI curve of the next measurement. A reading
// put together from two measurements (the SCI of one, the SCE of another)
// breaks that relation, so one thread's series teaches the relation and the
// readings of 1, 4 and 8 threads measuring at once must all keep it.
//
// A connect of the port of a connected instrument replaces that connection
// (offline the port compared is the product name): every older Instrument
// then answers connection_error naming what replaced it, whichever client
// connected, and reaches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "velto/velto.hpp"

namespace concurrent_readings {

using namespace std::chrono_literals;

// A curve as a key: its values, exactly as read.
using Curve = std::vector<double>;

struct ReadingCase {
    const char* model;
    int threads;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.model << " by " << c.threads << " threads"; }

// Models of several families that measure SCI and SCE in one reading.
constexpr const char* kModels[] = {"Nerro_3", "Nerro_1", "Lodrix_3", "Jekra_1", "Dorvo_1", "Rilko_1", "Wexo_1"};
constexpr int kThreadCounts[] = {1, 4, 8};
constexpr int kReadingsPerThread = 60;

std::vector<ReadingCase> ReadingCases() {
    std::vector<ReadingCase> cases;
    for (const char* model : kModels)
        for (int threads : kThreadCounts) cases.push_back({model, threads});
    return cases;
}

class ConcurrentReadings : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ConcurrentReadings, EveryReadingIsOneMeasurement) {
    const ReadingCase c = GetParam();
    velto::Instrument instrument = velto::simulate(c.model);
    if (instrument.capabilities().specular.count(velto::Specular::sci_and_sce) != 0)
        instrument.set_specular(velto::Specular::sci_and_sce);
    instrument.calibrate();
    // One thread's series: SCI curve -> SCE curve of the same measurement,
    // over a whole cycle of the simulator's curves.
    std::map<Curve, Curve> next;
    for (int i = 0; i < 120; ++i) {
        const velto::Measurement m = instrument.measure();
        ASSERT_TRUE(m.has(velto::DataType::sci) && m.has(velto::DataType::sce)) << c.model;
        const auto [it, added] = next.emplace(m.spectrum(velto::DataType::sci), m.spectrum(velto::DataType::sce));
        ASSERT_EQ(it->second, m.spectrum(velto::DataType::sce)) << "the series does not repeat its relation";
        (void)added;
    }
    ASSERT_GT(next.size(), 10u) << "the varying output gives too few curves to tell readings apart";

    std::atomic<int> mixed{0};
    std::atomic<int> errors{0};
    std::mutex mutex;
    std::string firstError;
    std::vector<std::thread> threads;
    for (int t = 0; t < c.threads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kReadingsPerThread; ++i) {
                try {
                    const velto::Measurement m = instrument.measure();
                    const auto it = next.find(m.spectrum(velto::DataType::sci));
                    if (it == next.end() || it->second != m.spectrum(velto::DataType::sce)) ++mixed;
                } catch (const std::exception& e) {
                    if (errors++ == 0) {
                        const std::lock_guard<std::mutex> lock(mutex);
                        firstError = e.what();
                    }
                }
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(mixed.load(), 0) << "of " << c.threads * kReadingsPerThread << " readings";
    EXPECT_EQ(errors.load(), 0) << firstError;
}

INSTANTIATE_TEST_SUITE_P(Models, ConcurrentReadings, ::testing::ValuesIn(ReadingCases()),
                         [](const ::testing::TestParamInfo<ReadingCase>& info) {
                             return velto::test::TestName(info.param.model) + "_" +
                                    std::to_string(info.param.threads) + "Threads";
                         });

// A preview thread's longest wait for a finder image while four threads
// measure the camera model: it waits for the readings queued before it,
// each a few milliseconds.
TEST(ConcurrentReadingsPreview, APreviewWaitsForTheReadingsQueuedBeforeIt) {
    velto::Instrument rilko = velto::simulate("Rilko_1");
    rilko.calibrate();
    rilko.set_finder(true);
    std::atomic<bool> stop{false};
    std::atomic<int> readings{0};
    std::vector<std::thread> measuring;
    for (int t = 0; t < 4; ++t)
        measuring.emplace_back([&] {
            while (!stop.load()) {
                (void)rilko.measure();
                ++readings;
            }
        });
    // The previews begin once the readings are under way (a loaded machine
    // may start the measuring threads after forty quick previews).
    EXPECT_TRUE(velto::test::WaitUntil([&] { return readings.load() > 0; })) << "no reading";
    std::chrono::steady_clock::duration longest{};
    for (int i = 0; i < 40; ++i) {
        const auto start = std::chrono::steady_clock::now();
        (void)rilko.finder_image();
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
    }
    stop = true;
    for (std::thread& t : measuring) t.join();
    EXPECT_GT(readings.load(), 0);
    // Generous for a loaded machine; the figure is printed.
    EXPECT_LT(longest, 2s);
    std::printf("longest finder-image wait beside 4 measuring threads: %.1f ms (%d readings)\n",
                std::chrono::duration<double, std::milli>(longest).count(), readings.load());
}

// ----------------------------------------------------- replaced connections
struct Replacement {
    const char* first;
    const char* replacing;  // a connect of the first one's port
};
constexpr Replacement kReplacements[] = {
    {"Halvo_1", "Halvo"}, {"Nerro_3", "Nerro"}, {"Lodrix_2", "Lodrix"}, {"Rilko_1", "Rilko"},
    {"Wexo_1", "Wexo"},   {"Tavik", "Tavik"},   {"Brask", "Brask"},   {"Dorvo_2", "Dorvo"},
};

// What an older Instrument answers once a connect replaced its connection:
// connection_error naming the replacing connect, connected() false, and
// its disconnect leaves the new connection alone. The replacing connect
// comes from velto::simulate or from the plain C functions.
TEST(ReplacedConnections, AnOlderInstrumentNamesWhatReplacedItAndReachesNothing) {
    for (const Replacement& r : kReplacements) {
        for (const bool plainC : {false, true}) {
            SCOPED_TRACE(std::string(r.first) + " replaced by " + r.replacing + (plainC ? " (C)" : " (C++)"));
            velto::Instrument old = velto::simulate(r.first);
            const int number = old.number();
            velto::Instrument replacing;
            int cNumber = -1;
            if (plainC) {
                const std::lock_guard<std::mutex> lock(velto::offline_mode_mutex());
                VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
                VeltoPortInfo port{};
                std::snprintf(port.port_name, sizeof port.port_name, "%s", r.replacing);
                ASSERT_LE(VeltoSDK_Connect(&port, &cNumber), VELTO_RET_WARNING);
                VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
            } else {
                replacing = velto::simulate(r.replacing);
                cNumber = replacing.number();
            }
            ASSERT_EQ(cNumber, number) << "the replacing connect takes the freed number";
            EXPECT_FALSE(old.connected());
            EXPECT_EQ(old.number(), -1);
            const std::string expected = std::string(r.first) + " was replaced by a connect of '" + r.replacing + "'";
            const auto answers = [&](const char* what, const std::function<void()>& call) {
                try {
                    call();
                    ADD_FAILURE() << what << " reached the new connection";
                } catch (const velto::Error& e) {
                    EXPECT_EQ(e.code(), velto::errc::connection_error) << what;
                    EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << what << ": " << e.what();
                }
            };
            answers("info()", [&] { (void)old.info(); });
            answers("measure()", [&] { (void)old.measure(); });
            answers("calibrate()", [&] { old.calibrate(); });
            answers("simulator()", [&] { (void)old.simulator().get("INI_0_ProductName"); });
            EXPECT_NO_THROW(old.disconnect());
            std::int32_t id = 0;
            EXPECT_EQ(VeltoSDK_GetConnectionId(number, &id), VELTO_RET_OK) << "the older one disconnected the newer";
            if (plainC) {
                EXPECT_EQ(VeltoSDK_Disconnect(cNumber), VELTO_RET_OK);
            } else {
                EXPECT_TRUE(replacing.connected());
                EXPECT_NO_THROW(replacing.calibrate());
            }
        }
    }
}

}  // namespace concurrent_readings
