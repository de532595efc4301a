// The wire trace: what every instrument function sends and answers on every
// simulated model, held to the recorded trace kept in the tree
// (tests/Core/wire_trace.txt), so that a change to any model's command
// sequence or return codes shows in review as a diff of that file.
//
// Each port (model) is one test, run three ways: offline in the simulator,
// then online over loopback TCP against the scripted instrument as the
// model in its two modes (support/ScriptedModel.h: every reply from the
// command's own fields, each number 0 or 1 in its range, the identity and
// the camera the model's own, every poll at rest, the camera showing a mask).
//
// On each way, every instrument function is called in the header's order,
// each on a connection of its own, fresh from the connect (so that no line
// records what another function left), with every argument zero, then with
// every number 1 and every pointer to zeroed room, then with each pointer
// null in turn; then a fresh connection for each scenario runs its steps (the calibrations and a measurement; the camera opened;
// the automatic area, area 10). The test holds the instrument throughout,
// so that no worker runs between the calls; the simulator's random engine
// and the synthetic camera's grey shade are seeded before each call, the
// clocks fixed. A line of the trace is one call: the commands the calling
// thread sent, then "=" and the return code, offline, then in each mode
// ('"' where it equals the column before it); a function answering the
// same to both argument sets has one line. Each command carries the digest
// of what it sent ("MCNS_3#1f2e3d"), so that a payload sent otherwise
// shows as well as a command sent otherwise. What each digest stands for is
// kept beside the trace (tests/Core/wire_payloads.txt: "MCNS_3#1f2e3d" and
// the fields it sent, "Name=value" each), so that the record's diff names
// the field and the values that changed; the test holds that list to the
// payloads it meets.
//
// When a change means to alter a sequence (a model's documented sequence
// says so, or an issue names it), tools/record_wire_trace.sh writes the trace again; its
// diff goes into the change's commit (docs/contributing.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/CameraSupport/CameraSupportState.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Offline/OfflineSeams.h"
#include "Platform/Camera/QorCameraOffline.h"
#include "Platform/Clock.h"
#include "VeltoSDK.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/LinkRules.h"
#include "support/FakeInstrument.h"
#include "support/ParamNames.h"
#include "support/ScriptedModel.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace wire_trace {
namespace {

constexpr std::time_t kFixedTime = 1731672000;  // 2024-11-15 12:00 UTC
constexpr const char* kTraceFile = VELTO_SOURCE_DIR "/tests/Core/wire_trace.txt";
constexpr const char* kPayloadFile = VELTO_SOURCE_DIR "/tests/Core/wire_payloads.txt";
// A directory given here makes each test write its port's lines there as
// <port>.txt instead of comparing them (tools/record_wire_trace.sh).
constexpr const char* kRecordVariable = "VELTO_WIRE_TRACE_RECORD";
// Set (with a record), the links keep their own copy window (OnlineCalls).
constexpr const char* kLinksWindowVariable = "VELTO_WIRE_TRACE_LINKS_WINDOW";
constexpr int kModes = 2;

// ------------------------------------------------------------ the record

// "A B B B C" as "A B*3 C", then "=" and the return code.
std::string Result(const std::vector<std::string>& sent, int code) {
    std::string out;
    for (std::size_t i = 0; i < sent.size();) {
        std::size_t n = 1;
        while (i + n < sent.size() && sent[i + n] == sent[i]) ++n;
        out += sent[i] + (n > 1 ? "*" + std::to_string(n) : "") + " ";
        i += n;
    }
    return out + "=" + std::to_string(code);
}

// The payloads the test's calls sent, each digest with its fields.
PayloadFields& Payloads() {
    static PayloadFields payloads;
    return payloads;
}

// With the links' own copy window (kLinksWindowVariable): the scripted
// instrument of the online way being recorded, whose requests during a
// call beyond the commands the call sent (the link's identity questions,
// a resend) its line counts.
const FakeInstrument*& CountedInstrument() {
    static const FakeInstrument* instrument = nullptr;
    return instrument;
}

// Records one call, seeded as every call is; " +n" after the code where the
// counted instrument got n requests more than the call's commands.
template <class Call>
std::string Recorded(Call&& call) {
    static std::uint32_t seed = 0;
    OfflineRandomEngine().Seed(++seed);
    QorCameraOffline::SetGreyShade(0);
    int code = 0;
    const FakeInstrument* counted = CountedInstrument();
    const std::size_t before = counted != nullptr ? counted->RequestCount() : 0;
    const std::vector<std::string> sent = SentWithPayloadsDuring(std::forward<Call>(call), code, &Payloads());
    std::string result = Result(sent, code);
    if (counted != nullptr && counted->RequestCount() - before > sent.size())
        result += " +" + std::to_string(counted->RequestCount() - before - sent.size());
    return result;
}

// The payload list kept in the tree: "TAG#digest fields" a line (a digest
// may stand for a payload of each of several families' commands of that
// tag, whose fields the families name otherwise: a line each).
std::set<std::string> RecordedPayloads() {
    std::ifstream in(kPayloadFile);
    std::set<std::string> payloads;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') payloads.insert(line);
    return payloads;
}

// ------------------------------------------------------------- the calls

// Room for what the scenarios' out-pointers receive.
struct Room {
    VeltoFinderImage image{};
    int32_t value = 0;
    int ratios[3] = {};
    float floats[3] = {};
    double data[39] = {};
    char id[32] = {};
};
Room& TheRoom() {
    static Room room;
    return room;
}

struct Step {
    const char* label;
    int (*call)(int32_t no);
};
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// Calibrations and measurements, each scenario's core.
std::vector<Step> Measuring() {
    return {
        {"PerformMeasurement", [](int32_t n) { return VeltoSDK_PerformMeasurement(n); }},
        {"PollingMeasurement", [](int32_t n) { return VeltoSDK_PollingMeasurement(n, &TheRoom().value); }},
        {"PerformZeroCalibration", [](int32_t n) { return VeltoSDK_PerformZeroCalibration(n); }},
        {"PerformWhiteCalibration", [](int32_t n) { return VeltoSDK_PerformWhiteCalibration(n); }},
        {"PerformUserCalibration", [](int32_t n) { return VeltoSDK_PerformUserCalibration(n); }},
        {"PerformGlossCalibration", [](int32_t n) { return VeltoSDK_PerformGlossCalibration(n); }},
        {"GetCalibrationStatus", [](int32_t n) { return VeltoSDK_GetCalibrationStatus(n, &TheRoom().value); }},
        {"PerformUvAdjust(0)", [](int32_t n) { return VeltoSDK_PerformUvAdjust(n, 0); }},
        {"CheckLampIntensity", [](int32_t n) {
             Room& r = TheRoom();
             return VeltoSDK_CheckLampIntensity(n, &r.ratios[0], &r.ratios[1], &r.ratios[2]);
         }},
        {"CheckLampIntensityForColor", [](int32_t n) {
             Room& r = TheRoom();
             return VeltoSDK_CheckLampIntensityForColor(n, &r.floats[0], &r.floats[1], &r.floats[2]);
         }},
        {"CheckLampIntensityForGloss", [](int32_t n) { return VeltoSDK_CheckLampIntensityForGloss(n, &TheRoom().floats[0]); }},
        {"PerformMeasurement", [](int32_t n) { return VeltoSDK_PerformMeasurement(n); }},
        {"PollingMeasurement", [](int32_t n) { return VeltoSDK_PollingMeasurement(n, &TheRoom().value); }},
        {"LoadLatestData", [](int32_t n) { return VeltoSDK_LoadLatestData(n); }},
        {"GetLatestDataSpec(1)", [](int32_t n) { return VeltoSDK_GetLatestDataSpec(n, 1, TheRoom().data); }},
    };
}
std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Step kFinderOn = {"SetFinderEnable(1)", [](int32_t n) { return VeltoSDK_SetFinderEnable(n, 1); }};
const Step kFinderOff = {"SetFinderEnable(0)", [](int32_t n) { return VeltoSDK_SetFinderEnable(n, 0); }};

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {"calibration", Measuring()},
        {"camera", Then(Then({kFinderOn,
                              {"GetCameraId", [](int32_t n) { return VeltoSDK_GetCameraId(n, TheRoom().id); }},
                              {"GetCameraIdEx", [](int32_t n) { return VeltoSDK_GetCameraIdEx(n, TheRoom().id); }},
                              {"GetFinderImage", [](int32_t n) { return VeltoSDK_GetFinderImage(n, &TheRoom().image); }},
                              {"GetMeasurementImage",
                               [](int32_t n) { return VeltoSDK_GetMeasurementImage(n, &TheRoom().image); }},
                              {"GetDetectedMask", [](int32_t n) { return VeltoSDK_GetDetectedMask(n, &TheRoom().value); }},
                              {"ExtractCorrectionCornerPosition",
                               [](int32_t n) { return VeltoSDK_ExtractCorrectionCornerPosition(n); }},
                              {"AdjustPointerCenterPosition", [](int32_t n) { return VeltoSDK_AdjustPointerCenterPosition(n); }}},
                             Measuring()),
                        {kFinderOff, kFinderOn})},
        {"mask", Then(Then({kFinderOn,
                            {"SetMeasurementArea(10)", [](int32_t n) { return VeltoSDK_SetMeasurementArea(n, 10); }},
                            {"GetMeasurementArea", [](int32_t n) { return VeltoSDK_GetMeasurementArea(n, &TheRoom().value); }},
                            {"GetDetectedMask", [](int32_t n) { return VeltoSDK_GetDetectedMask(n, &TheRoom().value); }}},
                           Measuring()),
                      {{"SetMeasurementType(1)", [](int32_t n) { return VeltoSDK_SetMeasurementType(n, 1); }},
                       {"PerformMeasurement", [](int32_t n) { return VeltoSDK_PerformMeasurement(n); }},
                       {"PollingMeasurement", [](int32_t n) { return VeltoSDK_PollingMeasurement(n, &TheRoom().value); }},
                       {"PerformWhiteCalibration", [](int32_t n) { return VeltoSDK_PerformWhiteCalibration(n); }},
                       {"SetMeasurementArea(2)", [](int32_t n) { return VeltoSDK_SetMeasurementArea(n, 2); }},
                       {"PerformMeasurement", [](int32_t n) { return VeltoSDK_PerformMeasurement(n); }},
                       {"PollingMeasurement", [](int32_t n) { return VeltoSDK_PollingMeasurement(n, &TheRoom().value); }},
                       kFinderOff})},
    };
    return scenarios;
}

// Every number argument 1, every pointer one to zeroed room.
const SetArguments kOnes = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}};

// One way's results: a key (function and argument set, or scenario and
// step) and the result, in call order.
using Results = std::vector<std::pair<std::string, std::string>>;

// A connection held for its calls, its connect and disconnect recorded
// where it is given the results to record them in.  One that records
// nothing ends while still held: a camera model's worker, in its pause
// after its first tick, would keep the disconnect waiting up to a worker
// period (its stop takes effect after that pause) on each of the several
// hundred connections of a part; the pause is on the clock that tests move,
// so it is moved on by a period, and the worker's next tick, waiting for the
// hold, gives up as the disconnect stops it.
class Session {
public:
    Session(const std::string& port, Results* out) : out_(out) {
        VeltoPortInfo info{};
        std::strncpy(info.port_name, port.c_str(), sizeof info.port_name - 1);
        const auto connect = [&] { return VeltoSDK_Connect(&info, &no_); };
        if (out_ != nullptr) {
            out_->emplace_back("connect", Recorded(connect));
        } else {
            connect();
        }
        int32_t id = 0;
        if (no_ >= 0) {
            EXPECT_EQ(VeltoSDK_LockInstrument(no_, &id), VELTO_RET_OK);
        }
    }
    ~Session() {
        if (no_ < 0) return;
        if (out_ == nullptr) {
            velto::AdvanceMonotonicMs(CameraSupportState::kWorkerPeriodMs);
            EXPECT_EQ(VeltoSDK_Disconnect(no_), VELTO_RET_OK);
            EXPECT_EQ(VeltoSDK_UnlockInstrument(no_), VELTO_RET_OK);
            return;
        }
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no_), VELTO_RET_OK);
        out_->emplace_back("disconnect", Recorded([&] { return VeltoSDK_Disconnect(no_); }));
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    int32_t no() const { return no_; }

private:
    Results* out_;
    int32_t no_ = -1;
};

// Every line starts from a stated state: each function is called on a
// connection of its own, fresh from the connect, with every argument zero
// and then with every number 1, so that no line records what another
// function left (a pending simulated error or warning, a condition set);
// each scenario's steps run on one connection, each step from where the
// steps before it left it. The connect and disconnect lines are those of a
// connection that makes no call.
// A port's lines come in parts, each a test of its own (the camera models'
// fresh connections take a while): the functions in four runs of the
// header's order, the connect's line before the first, the disconnect's and
// the scenarios after the last.
constexpr int kParts = 4;
constexpr std::size_t kFunctions = std::size(kInstrumentFunctions);
std::size_t PartBegin(int part) { return kFunctions * static_cast<std::size_t>(part - 1) / kParts; }

Results Calls(const std::string& port, int part) {
    Results ends;
    {
        const Session session(port, &ends);
        if (session.no() < 0) return ends;
    }
    Results out;
    if (part == 1) out.push_back(ends.front());
    for (std::size_t index = PartBegin(part); index < PartBegin(part + 1); ++index) {
        const InstrumentFunction& fn = kInstrumentFunctions[index];
        const std::string name(fn.name + std::strlen("VeltoSDK_"));
        const Session session(port, nullptr);
        for (const bool ones : {false, true}) {
            std::memset(Records(), 0, 1 << 16);
            out.emplace_back(name + (ones ? " 1" : " 0"),
                             session.no() < 0 ? std::string("no connection")
                                              : Recorded([&] {
                                                    return ones ? fn.callWith(session.no(), kOnes) : fn.call(session.no());
                                                }));
        }
        // Each pointer argument null in turn, the others zero: what a
        // function checks before it sends (or refuses), a result a
        // pointer, "; " between them, one where all answer alike.
        std::vector<std::string> nulls;
        for (int at = 0; fn.parameters[at] != '\0'; ++at) {
            if (fn.parameters[at] != 'p') continue;
            std::memset(Records(), 0, 1 << 16);
            nulls.push_back(session.no() < 0 ? std::string("no connection")
                                             : Recorded([&] { return fn.callWith(session.no(), {{at}}); }));
        }
        if (nulls.empty()) continue;
        std::string joined = nulls[0];
        if (std::any_of(nulls.begin(), nulls.end(), [&](const std::string& r) { return r != nulls[0]; }))
            for (std::size_t i = 1; i < nulls.size(); ++i) joined += "; " + nulls[i];
        out.emplace_back(name + " null", joined);
    }
    if (part < kParts) return out;
    out.push_back(ends.back());
    for (const Scenario& scenario : Scenarios()) {
        const Session session(port, &out);
        if (session.no() < 0) continue;
        int index = 0;
        for (const Step& step : scenario.steps) {
            TheRoom() = Room{};
            char key[96];
            std::snprintf(key, sizeof key, "%s %02d %s", scenario.name, ++index, step.label);
            out.emplace_back(key, Recorded([&] { return step.call(session.no()); }));
        }
    }
    return out;
}

// The online ways: the scripted instrument as the model in each mode.
std::vector<Results> OnlineCalls(const std::string& model, int part) {
    // (The scripted model answers every call of a kind alike: the links
    // take each reply as it comes, so that the trace holds the model's
    // commands and no identity question of the link's.  With
    // VELTO_WIRE_TRACE_LINKS_WINDOW set, a record keeps the link's own rule
    // instead: its diff against the trace is what the link's defence adds
    // to the calls with nothing wrong on the line.)
    const LinkRulesScope rules(std::getenv(kLinksWindowVariable) != nullptr ? LinkMachine::Rules{}
                                                                             : TakeRepliesAsTheyCome());
    std::vector<Results> ways;
    for (int mode = 0; mode < kModes; ++mode) {
        ScriptedModel instrument(model, mode);
        if (!instrument.Ready()) {
            ADD_FAILURE() << instrument.Ready().message();
            return ways;
        }
        if (std::getenv(kLinksWindowVariable) != nullptr) CountedInstrument() = &instrument.Fake();
        ways.push_back(Calls(instrument.PortName(), part));
        CountedInstrument() = nullptr;
        // The instrument got no command the watch did not see, and every
        // command of the calls (a worker's may be cut short by the
        // disconnect after the watch saw it).
        std::multiset<std::string> received;
        for (const FakeInstrument::Request& r : instrument.Fake().Requests())
            received.insert(r.codeText + "_" + std::to_string(r.variant));
        EXPECT_EQ(instrument.Fake().Unanswered(), 0);
        const std::vector<std::string> seen = instrument.Watched();
        const std::multiset<std::string> watched(seen.begin(), seen.end());
        std::multiset<std::string> called;
        for (const auto& [key, result] : ways.back())
            for (std::size_t at = 0, end; (end = result.find(' ', at)) != std::string::npos; at = end + 1) {
                const std::string word = result.substr(at, end - at);
                const std::size_t star = word.find('*');
                const int times = star == std::string::npos ? 1 : std::atoi(word.c_str() + star + 1);
                const std::string command = word.substr(0, std::min(star, word.find('#')));
                for (int i = 0; i < times; ++i) called.insert(command);
            }
        EXPECT_TRUE(std::includes(watched.begin(), watched.end(), received.begin(), received.end()))
            << "mode " << mode << ": the instrument got a command the watch did not see";
        EXPECT_TRUE(std::includes(received.begin(), received.end(), called.begin(), called.end()))
            << "mode " << mode << ": a command of the calls did not reach the instrument";
    }
    return ways;
}

// The port's lines: a call a line, the ways its columns; the two argument
// sets of a function on one line where they answer alike.
std::vector<std::string> Lines(const std::string& model, const std::vector<Results>& ways) {
    const auto column = [&](std::size_t w, std::size_t i) { return i < ways[w].size() ? ways[w][i].second : "?"; };
    const auto row = [&](std::size_t i) {
        std::string text = column(0, i);
        for (std::size_t w = 1; w < ways.size(); ++w)
            text += " | " + (column(w, i) == column(w - 1, i) ? std::string("\"") : column(w, i));
        return text;
    };
    std::vector<std::string> lines;
    const Results& first = ways[0];
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::string& key = first[i].first;
        const bool zeros = key.size() > 2 && key.compare(key.size() - 2, 2, " 0") == 0 && i + 1 < first.size() &&
                           first[i + 1].first == key.substr(0, key.size() - 2) + " 1";
        if (zeros && row(i) == row(i + 1)) {
            lines.push_back(model + " " + key.substr(0, key.size() - 2) + ": " + row(i));
            ++i;
            continue;
        }
        lines.push_back(model + " " + key + ": " + row(i));
    }
    return lines;
}

// The first word of a line's call: the function of a function's line
// ("GetWarning" of "Halvo_1 GetWarning 0: ..."), the scenario's name of a
// step's.
std::string CallWord(const std::string& model, const std::string& line) {
    const std::size_t from = model.size() + 1;
    return line.substr(from, line.find_first_of(" :", from) - from);
}

// The recorded lines of a port's part: from the first line of its first
// function (the start, for the first part) to the first of the next part's.
std::vector<std::string> RecordedLines(const std::string& model, int part) {
    std::ifstream in(kTraceFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, model.size() + 1, model + " ") == 0) lines.push_back(line);
    const auto startOf = [&](int p) {
        if (p > kParts) return lines.end();
        if (p == 1) return lines.begin();
        const std::string first(kInstrumentFunctions[PartBegin(p)].name + std::strlen("VeltoSDK_"));
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return CallWord(model, l) == first; });
    };
    const auto begin = startOf(part), end = startOf(part + 1);
    return begin <= end ? std::vector<std::string>(begin, end) : std::vector<std::string>{};
}

// The tests' names: a port and its part, "Rilko_1_part2".
std::vector<std::string> PortParts() {
    std::vector<std::string> names;
    for (const std::string& model : AllSimulatedModels())
        for (int part = 1; part <= kParts; ++part) names.push_back(model + "_part" + std::to_string(part));
    return names;
}

// The function a line is of: "PerformMeasurement" for "Vardix_1
// PerformMeasurement 0: ..." and for "Vardix_1 mask 05 PerformMeasurement: ...",
// "SetFinderEnable" for a step "SetFinderEnable(1)", "connect" for a connect.
std::string FunctionOf(const std::string& line) {
    const std::size_t from = line.find(' ') + 1;
    std::string key = line.substr(from, line.find(": ") - from);
    if (key.size() > 2 && key[key.size() - 2] == ' ') key.resize(key.size() - 2);
    if (const std::size_t step = key.rfind(' '); step != std::string::npos) key.erase(0, step + 1);
    return key.substr(0, key.find('('));
}

class WireTrace : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        DeviceClock::Fix(kFixedTime);
        OfflineClock::Fix(kFixedTime);
        motor_wait::SetSleeper([](std::int32_t) {});
        Payloads().clear();
    }
    void TearDown() override {
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
        motor_wait::SetSleeper(nullptr);
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
    const ExchangeRecorder recorder_;
};

TEST_P(WireTrace, SendsAndAnswersAsRecorded) {
    const std::string& name = GetParam();
    const std::size_t cut = name.rfind("_part");
    const std::string model = name.substr(0, cut);
    const int part = std::atoi(name.c_str() + cut + 5);
    std::vector<Results> ways;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    ways.push_back(Calls(model, part));
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_ONLINE), VELTO_RET_OK);
    for (Results& way : OnlineCalls(model, part)) ways.push_back(std::move(way));
    ASSERT_EQ(ways.size(), 1u + kModes);
    for (const Results& way : ways) ASSERT_EQ(way.size(), ways[0].size()) << "every way makes the same calls";
    const std::vector<std::string> lines = Lines(model, ways);

    std::string collisions;
    for (const auto& [key, fields] : Payloads())
        if (fields.find(" | ") != std::string::npos) collisions += "  " + key + " " + fields + "\n";
    EXPECT_EQ(collisions, "") << "payloads of one command that share a digest (PayloadDigest takes too few bits)";
    if (const char* dir = std::getenv(kRecordVariable)) {
        std::ofstream out(std::string(dir) + "/" + name + ".txt");
        for (const std::string& line : lines) out << line << '\n';
        std::ofstream payloads(std::string(dir) + "/" + name + ".payloads");
        for (const auto& [key, fields] : Payloads()) payloads << key << ' ' << fields << '\n';
        ASSERT_TRUE(out.good() && payloads.good()) << dir;
        return;
    }
    // What each digest met stands for, as the list in the tree says.
    const std::set<std::string> kept = RecordedPayloads();
    std::string unlisted;
    int unlistedCount = 0;
    for (const auto& [key, fields] : Payloads())
        if (kept.count(key + " " + fields) == 0 && ++unlistedCount <= 10) unlisted += "  " + key + " " + fields + "\n";
    EXPECT_EQ(unlistedCount, 0) << kPayloadFile << " does not list " << unlistedCount
                                << " payloads as they are sent:\n" << unlisted
                                << "(tools/record_wire_trace.sh records it with the trace)";
    const std::vector<std::string> recorded = RecordedLines(model, part);
    ASSERT_FALSE(recorded.empty()) << kTraceFile << " holds no line of " << model
                                   << ": run tools/record_wire_trace.sh";
    // The functions whose lines differ, each named once, then the lines.
    std::set<std::string> calls;
    std::string shown;
    int differing = 0;
    const std::set<std::string> was(recorded.begin(), recorded.end()), is(lines.begin(), lines.end());
    for (const std::string& line : recorded)
        if (is.count(line) == 0) {
            calls.insert(FunctionOf(line));
            if (++differing <= 40) shown += "  - " + line + "\n";
        }
    for (const std::string& line : lines)
        if (was.count(line) == 0) {
            calls.insert(FunctionOf(line));
            if (++differing <= 80) shown += "  + " + line + "\n";
        }
    std::string names;
    for (const std::string& c : calls) names += " " + c;
    EXPECT_TRUE(calls.empty()) << model << " sends or answers otherwise than recorded in " << calls.size()
                               << " functions:" << names << "\n" << shown
                               << "(tools/record_wire_trace.sh records the trace again)";
    EXPECT_EQ(lines.size(), recorded.size()) << "lines";
}

INSTANTIATE_TEST_SUITE_P(Ports, WireTrace, ::testing::ValuesIn(PortParts()), CaseName{});

}  // namespace
}  // namespace wire_trace
}  // namespace velto::test
