// Four threads on one simulated instrument, on every model, through the
// exported functions: the measurement cycle and its data reads, condition
// reads and writes, target and sample reads, finder images on the camera
// models (another measurement cycle on the others), and one disconnect and
// reconnect of the instrument in the middle.  The same mix from one thread
// is the control: every call that did not overlap the reconnect answers as
// one of the control's answers of that function, every reading is the
// simulator's fixed curve, and after the run the instrument answers the
// control's round as before.  (Under the sanitizers of CI these runs also
// show that no interleaving touches freed memory or races.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/ParamNames.h"
#include "velto/velto.hpp"
#include "support/TestHelpers.h"

namespace concurrent_calls {

using Clock = std::chrono::steady_clock;

// The measuring thread's cycles in the four-thread run (at least, and for
// at least kRunTime), and the cycles it makes before the reconnect.
constexpr int kCycles = 40;
constexpr auto kRunTime = std::chrono::milliseconds(300);
constexpr int kCyclesBeforeReconnect = 20;
constexpr int kControlRounds = 3;
constexpr auto kPollLimit = std::chrono::seconds(20);

// What a call may answer beside the control's answers when other threads
// work on the instrument: a measurement another thread starts empties the
// latest data until it has ended (45).
const std::map<std::string, std::set<int>> kInterleavingAnswers = {
    {"VeltoSDK_LoadLatestData", {VELTO_RET_NO_DATA}},
    {"VeltoSDK_GetLatestDataSpec", {VELTO_RET_NO_DATA}},
    {"VeltoSDK_ReadLatestDataSpec", {VELTO_RET_NO_DATA}},
    {"VeltoSDK_ReadLatestDataColor", {VELTO_RET_NO_DATA}},
};

const std::set<std::string> kCameraProducts = {"Rilko", "Sultor", "Quibra", "Pavor", "Brask", "Ulvex", "Vardix"};

bool IsCameraModel(const std::string& model) { return kCameraProducts.count(model.substr(0, model.find('_'))) != 0; }

using Values = std::array<double, 39>;

bool AllFinite(const Values& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// The codes each function returned.
class Codes {
public:
    void Add(const char* function, int code) {
        const std::lock_guard<std::mutex> lock(mutex_);
        seen_[function].insert(code);
    }
    std::map<std::string, std::set<int>> Seen() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::set<int>> seen_;
};

// The instrument the threads share: its current number, and the reconnect
// window (odd while the number is being replaced).
struct Shared {
    std::string model;
    bool camera = false;
    std::atomic<int> number{-1};
    std::atomic<int> window{0};
    Codes steady;      // calls that did not overlap the reconnect
    Codes overlapped;  // calls that did
};

// Records one call's code under the window it ran in; true for 0 and 1.
template <class Call>
bool Record(Shared& s, const char* function, Call&& call, int* outCode = nullptr) {
    const int before = s.window.load();
    const int code = call(s.number.load());
    const int after = s.window.load();
    ((before == after && before % 2 == 0) ? s.steady : s.overlapped).Add(function, code);
    if (outCode != nullptr) *outCode = code;
    return code <= VELTO_RET_WARNING;
}

// A simulated model connected, giving its fixed curves, calibrated, its
// finder on where it has one; -1 when the connect fails.
int ConnectModel(const std::string& model, bool camera) {
    static std::mutex offlineSwitch;  // the process-wide offline switch
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", model.c_str());
    int no = -1;
    {
        const std::lock_guard<std::mutex> lock(offlineSwitch);
        VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
        const int rc = VeltoSDK_Connect(&port, &no);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
        if (rc > VELTO_RET_WARNING) return -1;
    }
    VeltoSDK_SetOfflineOutputMode(no, 1, 0);
    (void)velto::detail::calibrate_as_the_status_asks(no);
    if (camera) VeltoSDK_SetFinderEnable(no, 1);
    return no;
}

// One measurement cycle and its reads; the spectrum of data type 1 as the
// loaded copy and the direct read give it.  True when every call succeeded
// and none overlapped the reconnect.
struct Reading {
    Values loaded{};
    Values read{};
};
bool MeasurementCycle(Shared& s, Reading& r) {
    const int window = s.window.load();
    bool ok = Record(s, "VeltoSDK_PerformMeasurement", [](int no) { return VeltoSDK_PerformMeasurement(no); });
    const auto deadline = Clock::now() + kPollLimit;
    for (int32_t status = VELTO_MEASUREMENT_RUNNING; ok && status != VELTO_MEASUREMENT_IDLE;) {
        ok = Record(s, "VeltoSDK_PollingMeasurement", [&](int no) { return VeltoSDK_PollingMeasurement(no, &status); });
        if (Clock::now() > deadline) ok = false;
    }
    ok = ok && Record(s, "VeltoSDK_LoadLatestData", [](int no) { return VeltoSDK_LoadLatestData(no); });
    ok = ok && Record(s, "VeltoSDK_GetLatestDataSpec",
                      [&](int no) { return VeltoSDK_GetLatestDataSpec(no, 1, r.loaded.data()); });
    ok = ok && Record(s, "VeltoSDK_ReadLatestDataSpec",
                      [&](int no) { return VeltoSDK_ReadLatestDataSpec(no, 1, r.read.data()); });
    VeltoColorCond cond{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    double lab[39] = {};
    ok = ok && Record(s, "VeltoSDK_ReadLatestDataColor",
                      [&](int no) { return VeltoSDK_ReadLatestDataColor(no, 1, &cond, lab); });
    return ok && window % 2 == 0 && s.window.load() == window;
}

// Each condition read, and written back as it was read.
void ConditionStep(Shared& s) {
    struct Pair {
        const char* get;
        const char* set;
        int (*getter)(int32_t, int32_t*);
        int (*setter)(int32_t, int32_t);
    };
    static const Pair kPairs[] = {
        {"VeltoSDK_GetMeasurementArea", "VeltoSDK_SetMeasurementArea", VeltoSDK_GetMeasurementArea,
         VeltoSDK_SetMeasurementArea},
        {"VeltoSDK_GetMeasurementMode", "VeltoSDK_SetMeasurementMode", VeltoSDK_GetMeasurementMode,
         VeltoSDK_SetMeasurementMode},
        {"VeltoSDK_GetSpecularComponent", "VeltoSDK_SetSpecularComponent", VeltoSDK_GetSpecularComponent,
         VeltoSDK_SetSpecularComponent},
        {"VeltoSDK_GetUv", "VeltoSDK_SetUv", VeltoSDK_GetUv, VeltoSDK_SetUv},
    };
    for (const Pair& p : kPairs) {
        int32_t value = 0;
        if (Record(s, p.get, [&](int no) { return p.getter(no, &value); }))
            Record(s, p.set, [&](int no) { return p.setter(no, value); });
    }
    int32_t status = 0;
    Record(s, "VeltoSDK_GetCalibrationStatus", [&](int no) { return VeltoSDK_GetCalibrationStatus(no, &status); });
    int warning = 0;
    Record(s, "VeltoSDK_GetWarning", [&](int no) { return VeltoSDK_GetWarning(no, &warning); });
}

// The latest data loaded and read beside the measuring thread; false for
// values that are not finite.
bool LatestDataStep(Shared& s) {
    Values values{};
    Record(s, "VeltoSDK_LoadLatestData", [](int no) { return VeltoSDK_LoadLatestData(no); });
    if (Record(s, "VeltoSDK_GetLatestDataSpec", [&](int no) { return VeltoSDK_GetLatestDataSpec(no, 1, values.data()); }) &&
        !AllFinite(values))
        return false;
    return !Record(s, "VeltoSDK_ReadLatestDataSpec", [&](int no) { return VeltoSDK_ReadLatestDataSpec(no, 1, values.data()); }) ||
           AllFinite(values);
}

// The first stored target and sample, read into the host-side buffers and
// out of them.
void TargetAndSampleStep(Shared& s) {
    auto list = std::make_unique<VeltoTargetList>();
    Values values{};
    if (Record(s, "VeltoSDK_GetSavedTargetList", [&](int no) { return VeltoSDK_GetSavedTargetList(no, list.get()); }) &&
        list->size > 0) {
        const int32_t first = list->data[0];
        Record(s, "VeltoSDK_LoadTargetInfo", [&](int no) { return VeltoSDK_LoadTargetInfo(no, first); });
        VeltoTargetPropertyAll header{};
        Record(s, "VeltoSDK_GetTargetPropertyAll", [&](int no) { return VeltoSDK_GetTargetPropertyAll(no, &header); });
        Record(s, "VeltoSDK_GetTargetData", [&](int no) { return VeltoSDK_GetTargetData(no, 1, values.data()); });
    }
    int32_t count = 0;
    if (Record(s, "VeltoSDK_GetSavedSampleCount", [&](int no) { return VeltoSDK_GetSavedSampleCount(no, &count); }) &&
        count > 0) {
        Record(s, "VeltoSDK_LoadSampleInfo", [](int no) { return VeltoSDK_LoadSampleInfo(no, 1); });
        VeltoSampleProperty header{};
        Record(s, "VeltoSDK_GetSampleProperty", [&](int no) { return VeltoSDK_GetSampleProperty(no, &header); });
        Record(s, "VeltoSDK_GetSampleData", [&](int no) { return VeltoSDK_GetSampleData(no, 1, values.data()); });
    }
}

// A finder image (camera models); false for an image without pixels.
bool FinderStep(Shared& s, VeltoFinderImage& image) {
    if (!Record(s, "VeltoSDK_GetFinderImage", [&](int no) { return VeltoSDK_GetFinderImage(no, &image); }))
        return true;
    return image.width > 0 && image.height > 0;
}

std::string Describe(const std::map<std::string, std::set<int>>& extra) {
    std::ostringstream out;
    for (const auto& [function, codes] : extra) {
        out << function << ":";
        for (int c : codes) out << " " << c;
        out << "; ";
    }
    return out.str();
}

// The codes of `run` that `control` never gave for the same function.
std::map<std::string, std::set<int>> Beyond(const std::map<std::string, std::set<int>>& run,
                                            const std::map<std::string, std::set<int>>& control) {
    std::map<std::string, std::set<int>> extra;
    for (const auto& [function, codes] : run) {
        const auto it = control.find(function);
        for (int c : codes)
            if (it == control.end() || it->second.count(c) == 0) extra[function].insert(c);
    }
    return extra;
}

class ConcurrentCallsOnOneInstrument : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        s.model = GetParam();
        s.camera = IsCameraModel(s.model);
        s.number = ConnectModel(s.model, s.camera);
        ASSERT_GE(s.number.load(), 0) << s.model;
    }
    void TearDown() override {
        if (s.number.load() >= 0) VeltoSDK_Disconnect(s.number.load());
    }

    // The whole mix once from this thread; the readings into `readings`.
    void ControlRound(std::vector<Reading>& readings, int& finderFaults) {
        Reading r;
        if (MeasurementCycle(s, r)) readings.push_back(r);
        ConditionStep(s);
        TargetAndSampleStep(s);
        auto image = std::make_unique<VeltoFinderImage>();
        if (s.camera && !FinderStep(s, *image)) ++finderFaults;
    }

    Shared s;
};

TEST_P(ConcurrentCallsOnOneInstrument, FourThreadsAnswerAsOneThreadDoes) {
    // The control: the mix from one thread.
    std::vector<Reading> control;
    int finderFaults = 0;
    for (int i = 0; i < kControlRounds; ++i) ControlRound(control, finderFaults);
    ASSERT_EQ(control.size(), static_cast<std::size_t>(kControlRounds)) << Describe(s.steady.Seen());
    const Values reference = control.front().loaded;
    ASSERT_TRUE(AllFinite(reference));
    for (const Reading& r : control) {
        ASSERT_EQ(r.loaded, reference) << "the simulator's fixed curve changed from one reading to the next";
        ASSERT_EQ(r.read, reference);
    }
    std::map<std::string, std::set<int>> controlCodes = s.steady.Seen();
    for (const auto& [function, codes] : controlCodes) EXPECT_EQ(codes.count(VELTO_RET_CONNECTION_ERROR), 0u) << function;
    for (const auto& [function, codes] : kInterleavingAnswers) controlCodes[function].insert(codes.begin(), codes.end());

    // The run: four threads, and a reconnect once the measuring thread has
    // made its first cycles.
    std::atomic<int> cyclesDone{0};
    std::atomic<bool> measuringDone{false};
    std::atomic<int> wrongReadings{0};
    std::atomic<int> goodReadings{0};
    std::atomic<int> faults{0};
    std::array<std::atomic<int>, 4> steps{};
    const auto checkReading = [&](const Reading& r) {
        ++(r.loaded == reference && r.read == reference ? goodReadings : wrongReadings);
    };
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        const auto start = Clock::now();
        for (int i = 0; i < kCycles || Clock::now() - start < kRunTime; ++i) {
            Reading r;
            if (MeasurementCycle(s, r)) checkReading(r);
            cyclesDone.fetch_add(1);
            ++steps[0];
        }
        measuringDone = true;
    });
    threads.emplace_back([&] {
        do {
            ConditionStep(s);
            if (!LatestDataStep(s)) ++faults;
            ++steps[1];
        } while (!measuringDone);
    });
    threads.emplace_back([&] {
        do {
            TargetAndSampleStep(s);
            if (!LatestDataStep(s)) ++faults;
            ++steps[2];
        } while (!measuringDone);
    });
    threads.emplace_back([&] {
        auto image = std::make_unique<VeltoFinderImage>();
        do {
            if (s.camera) {
                if (!FinderStep(s, *image)) ++faults;
            } else {
                Reading r;
                if (MeasurementCycle(s, r)) checkReading(r);
            }
            ++steps[3];
        } while (!measuringDone);
    });

    velto::test::WaitUntil([&] { return cyclesDone.load() >= kCyclesBeforeReconnect; });
    s.window.fetch_add(1);
    const int old = s.number.load();
    EXPECT_EQ(VeltoSDK_Disconnect(old), VELTO_RET_OK);
    const int renewed = ConnectModel(s.model, s.camera);
    EXPECT_GE(renewed, 0);
    s.number = renewed;
    s.window.fetch_add(1);
    for (auto& t : threads) t.join();

    EXPECT_EQ(faults.load(), 0) << "a read gave values that are not finite, or an image without pixels";
    EXPECT_EQ(wrongReadings.load(), 0) << "a reading is not the simulator's fixed curve";
    EXPECT_GT(goodReadings.load(), 0);
    for (std::size_t t = 0; t < steps.size(); ++t) EXPECT_GT(steps[t].load(), 0) << "thread " << t;
    const auto extra = Beyond(s.steady.Seen(), controlCodes);
    EXPECT_TRUE(extra.empty()) << "answers neither the control nor an interleaving gives: " << Describe(extra);
    // The calls that overlapped the reconnect met the old number or the new
    // instrument: never the library's general error.
    for (const auto& [function, codes] : s.overlapped.Seen()) EXPECT_EQ(codes.count(VELTO_RET_ERROR), 0u) << function;

    // Afterwards one thread finds the instrument as the control left it.
    std::vector<Reading> after;
    ControlRound(after, finderFaults);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().loaded, reference);
    EXPECT_EQ(finderFaults, 0);
}

// Every instrument function with zero arguments (each thread its own
// records), in a random order from four threads: every call returns, none
// with the library's general error (200) where the same function from one
// thread never gives it, and the instrument keeps its identity.
TEST_P(ConcurrentCallsOnOneInstrument, RandomFunctionsFromFourThreads) {
    using velto::test::kInstrumentFunctions;
    constexpr int kCallsPerThread = 200;
    constexpr std::size_t kInputRoom = 64 << 10;  // records read as input fit in it
    const std::size_t roomSize = sizeof velto::test::g_instrumentFunctionRecords;
    const int no = s.number.load();
    VeltoInstrumentInfo before{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &before), VELTO_RET_OK);

    std::vector<unsigned char> controlRoom(roomSize);
    std::set<std::string> generalErrorAlone;
    for (const auto& f : kInstrumentFunctions) {
        std::fill(controlRoom.begin(), controlRoom.begin() + kInputRoom, 0);
        if (f.callIn(no, controlRoom.data()) == VELTO_RET_ERROR) generalErrorAlone.insert(f.name);
    }

    Codes codes;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::vector<unsigned char> room(roomSize);
            std::mt19937 random(1234 + t);
            std::uniform_int_distribution<std::size_t> pick(0, std::size(kInstrumentFunctions) - 1);
            for (int i = 0; i < kCallsPerThread; ++i) {
                const auto& f = kInstrumentFunctions[pick(random)];
                std::fill(room.begin(), room.begin() + kInputRoom, 0);
                codes.Add(f.name, f.callIn(no, room.data()));
            }
        });
    }
    for (auto& t : threads) t.join();
    for (const auto& [function, seen] : codes.Seen()) {
        if (generalErrorAlone.count(function) == 0) {
            EXPECT_EQ(seen.count(VELTO_RET_ERROR), 0u) << function;
        }
    }
    VeltoInstrumentInfo after{};
    ASSERT_LE(VeltoSDK_GetInstrumentInfo(no, &after), VELTO_RET_WARNING);
    EXPECT_EQ(std::string(after.InstrumentName), std::string(before.InstrumentName));
    EXPECT_EQ(after.SerialNo, before.SerialNo);
    EXPECT_EQ(after.DataSize, before.DataSize);
}

INSTANTIATE_TEST_SUITE_P(Simulated, ConcurrentCallsOnOneInstrument, ::testing::ValuesIn(velto::simulated_models()),
                         velto::test::CaseName{});

}  // namespace concurrent_calls
