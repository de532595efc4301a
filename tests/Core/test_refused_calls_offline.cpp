// Every exported function that checks its arguments, called on every
// simulated model with arguments it refuses: each call returns its refusal
// code, leaves every entry of the simulated map as it was, writes nothing
// into the application's buffers and exchanges nothing with the simulated
// instrument (OfflineExchangesOfThisThread), or exactly the exchanges that
// the table kExchangesFirst gives for it.  The functions without arguments
// are called as they are (after the refused calls); where the model refuses
// them, the same holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Core/VeltoCollection.h"
#include "Instrument/IntervalThread.h"
#include "Offline/OfflineState.h"
#include "VeltoSDK.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/ParamNames.h"

namespace refused_calls {

using velto::test::InstrumentFunction;
using velto::test::kInstrumentFunctions;
using velto::test::SetArgument;

const char* const kPorts[] = {
    "Halvo_1",  "Halvo_2",  "Halvo_3",  "Halvo_4",  "Nerro_1",  "Nerro_2",  "Nerro_3",  "Nerro_4",
    "Nerro_5",  "Lodrix_1", "Lodrix_2", "Lodrix_3", "Lodrix_4", "Lodrix_5", "Jekra_1",  "Jekra_2",
    "Jekra_3",  "Jekra_4",  "Jekra_5",  "Wexo_1",   "Wexo_2",   "Wexo_3",   "Dorvo_1",  "Dorvo_2",
    "Dorvo_3",  "Rilko_1",  "Rilko_2",  "Sultor_1", "Sultor_2", "Quibra_1", "Quibra_2", "Pavor_1",
    "Pavor_2",  "Brask_1",  "Tavik_1",  "Ulvex_1",  "Vardix_1"};

// Whether a port is named by a list of words: a product ("Rilko": every
// version) or a port ("Rilko_2").
bool Names(std::string_view list, std::string_view port) {
    const std::string_view product = port.substr(0, port.find('_'));
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        const std::string_view word = list.substr(0, end);
        if (word == port || word == product) return true;
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return false;
}

// ------------------------------------------------------ the refused values
// Each parameter of a function is refused in turn, one call each, every
// other argument zero (a pointer one to zeroed room): a pointer as null, an
// integer as the lowest 32-bit value, a floating-point value as NaN.
constexpr double kRefusedInteger = std::numeric_limits<std::int32_t>::min();
constexpr double kRefusedReal = std::numeric_limits<double>::quiet_NaN();

// The functions that take every value of their arguments, so that no value
// is refused (the walk leaves them out).
const std::set<std::string> kTakeAnyValue = {
    "VeltoSDK_SetWarning",    // any warning word, stored as it is
    "VeltoSDK_SetErrorCode",  // any code, thrown by the next simulated command
};

constexpr int kTaken = -1;
// Parameters that a model does not refuse with the walk's value: taken as
// any value (kTaken: the walk leaves the parameter out on that model), or
// answered with another code before the value is looked at.
struct NotRefused {
    const char* function;
    int position;
    const char* ports;
    int code;
    const char* reason;
};
const NotRefused kNotRefused[] = {
    {"GetZeroCalibrationDate", 0, "Lodrix Jekra Wexo Dorvo Brask Tavik", kTaken,
     "the type is ignored: one zero calibration date"},
    {"GetFinderImageDependingOnParam", 0, "Rilko Sultor Quibra Pavor Brask Ulvex Vardix", kTaken,
     "the view flags are taken in any combination (the finder camera's state decides the answer)"},
    {"SetOperationMode", 0, "Halvo_4 Nerro_4 Nerro_5 Lodrix_4 Lodrix_5 Jekra_4 Jekra_5 Wexo_3 Dorvo_3 Brask Tavik",
     kTaken, "every mode but 1 is local operation"},
    {"MeasureCount", 0, "Quibra", kTaken, "the UV condition is not used"},
    {"GetTargetDataColor GetTargetDataColor32", 0, "Halvo", VELTO_RET_NO_DATA,
     "no target colour loaded: 45 before the data type"},
    {"SaveTargetInfo", 0, "Wexo", VELTO_RET_NO_DATA, "no target loaded: 45 before the number"},
};

// Setters probed, beside the lowest integer, with the first code that their
// capability query does not list on the model: for a list the smallest
// number from 0 missing from it, for single bits the smallest bit missing,
// for a range the number above it.
struct LackedCode {
    const char* function;
    int (*query)(int32_t, VeltoCapability*);
};
const LackedCode kLackedCodes[] = {
    {"SetMeasurementArea", VeltoSDK_GetCapabilityOfMeasArea},
    {"SetMeasurementType", VeltoSDK_GetCapabilityOfMeasType},
    {"SetMeasurementAngle", VeltoSDK_GetCapabilityOfMeasAngle},
    {"SetTiltDetection", VeltoSDK_GetCapabilityOfTiltDetection},
    {"SetMeasurementMode", VeltoSDK_GetCapabilityOfMeasMode},
    {"SetSpecularComponent", VeltoSDK_GetCapabilityOfSpecularComponent},
    {"SetUv", VeltoSDK_GetCapabilityOfUv},
    {"SetUvFilter", VeltoSDK_GetCapabilityOfUvFilter},
    {"SetAutoAverageTimes", VeltoSDK_GetCapabilityOfAutoAverageTimes},
    {"SetManualAverageTimes", VeltoSDK_GetCapabilityOfManuAverageTimes},
    {"SetManualAverageSaveMode", VeltoSDK_GetCapabilityOfManuAverageSaveMode},
    {"SetDisplayType", VeltoSDK_GetCapabilityOfDisplayType},
    {"SetColorSpace", VeltoSDK_GetCapabilityOfColorSpace},
    {"SetEquation", VeltoSDK_GetCapabilityOfEquation},
    {"SetDirection", VeltoSDK_GetCapabilityOfDirection},
    {"SetTargetProtect", VeltoSDK_GetCapabilityOfTargetProtect},
    {"SetWarningLevel", VeltoSDK_GetCapabilityOfWarningLevel},
    {"SetInstrumentMode", VeltoSDK_GetCapabilityOfInstrumentMode},
    {"SetUserType", VeltoSDK_GetCapabilityOfUserType},
    {"SetAutoPrint", VeltoSDK_GetCapabilityOfAutoPrint},
    {"SetBrightness", VeltoSDK_GetCapabilityOfBrightness},
    {"SetScreenDirection", VeltoSDK_GetCapabilityOfScreenDirection},
    {"SetSound", VeltoSDK_GetCapabilityOfSound},
    {"SetCalibrationInterval", VeltoSDK_GetCapabilityOfCalibrationInterval},
    {"SetAnnualCalibration", VeltoSDK_GetCapabilityOfAnnualCalibration},
    {"SetZeroCalibrationSkip", VeltoSDK_GetCapabilityOfZeroCalibrationSkip},
    {"SetDateFormat", VeltoSDK_GetCapabilityOfDateFormat},
    {"SetLanguage", VeltoSDK_GetCapabilityOfLanguage},
    {"SetPowerSaving", VeltoSDK_GetCapabilityOfPowerSaving},
    {"SetWakeOnCommunication", VeltoSDK_GetCapabilityOfWakeOnCommunication},
    {"SetWireless", VeltoSDK_GetCapabilityOfWireless},
    {"PerformUvAdjust", VeltoSDK_GetCapabilityOfUvAdjustCond},
};

// Values inside the range that the walk's lowest integer does not reach:
// codes a model lacks, values refused because of the state the simulated
// instrument starts in, and records whose contents are refused (the room
// the pointers point to filled with `fill` bytes: 0xFF makes every double
// NaN and every integer -1).
struct StateProbe {
    const char* functions;
    int position;
    double value;
    const char* ports;
    const char* reason;
    unsigned char fill = 0;
};
constexpr const char* kAllPorts = "Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Sultor Quibra Pavor Brask Tavik Ulvex Vardix";
const StateProbe kStateProbes[] = {
    {"ReadLatestDataSpec ReadLatestDataColor GetLatestDataSpec GetLatestDataColor", 0, 16, "Rilko Sultor Ulvex Vardix",
     "data type 16 needs measurement type 1; the instrument starts in type 0"},
    {"GetMetrics SetMetrics", 0, 150, kAllPorts, "no model keeps a measurement counter 150"},
    {"GetMetrics SetMetrics", 0, 1999, kAllPorts, "no model has the function code 1999"},
    {"SetDataForUvAdjust", 1, 0, kAllPorts, "spectra of NaN", 0xFF},
    {"SetCoefForUvAdjust", 0, 0, kAllPorts,
     "area 0 with a record dated -1-1-1 of NaN values: refused before the UV setting is read", 0xFF},
    {"DeleteSampleData", 0, 1701, "Dorvo", "sample numbers end at 1700, below the command's 5100"},
    {"DeleteSampleData", 0, 5001, "Brask Tavik", "sample numbers end at 5000, below the command's 5100"},
    {"DeleteSampleData", 0, 801, "Wexo", "sample numbers end at 800"},
    {"DeleteSampleData", 0, 7501, "Halvo", "sample numbers end at 7500"},
    {"DeleteSampleData", 0, 5101, "Nerro Lodrix Jekra", "sample numbers end at 5100"},
};

// ------------------------------------------- the exchanges before a refusal
constexpr int kAnyPosition = -1;
// A refusal that the instrument's state decides, or that the design orders
// after a read: the exchanges it makes first.  Every entry must be met on
// each port it names (a stale entry fails), and a refusal that exchanges
// without an entry fails.
struct ExchangesFirst {
    const char* functions;
    const char* ports;
    int position;  // the refused parameter, or kAnyPosition
    int exchanges;
    const char* reason;
    const char* writes = nullptr;  // an entry written with the value its absence reads as
};
const ExchangesFirst kExchangesFirst[] = {
    // The camera template's guards run before the model's own checks.
    {"SetMeasurementType SetMeasurementMode SetSpecularComponent SetUv SetUvFilter",
     "Rilko Sultor Quibra Pavor Ulvex Vardix", kAnyPosition, 1,
     "the busy check reads the condition motor (STSG_10) before the model checks the setting"},
    {"SetUvFilter", "Ulvex", kAnyPosition, 2,
     "the busy check, then the measurement type: under type 1 only 999 is taken"},
    {"SetMeasurementArea", "Rilko Sultor Quibra Ulvex Vardix", kAnyPosition, 3,
     "the busy check, the mask detection read and switched off (MCNS_24 0), then the model refuses the area",
     "MCN_24_MeasCondDetectMask=0"},
    {"SetMeasurementArea", "Pavor", kAnyPosition, 1, "the busy check; Pavor has no mask detection to switch off"},
    {"CheckLampIntensity", "Rilko Sultor Quibra Ulvex Vardix", kAnyPosition, 2,
     "the ready check (motor, detected mask) before the model's operation"},
    {"CheckLampIntensity", "Pavor", kAnyPosition, 1, "the ready check (motor) before the model's refusal"},
    {"PerformGlossCalibration", "Quibra", kAnyPosition, 2,
     "the ready check (motor, detected mask) before the model's refusal"},
    {"PerformGlossCalibration", "Pavor", kAnyPosition, 1, "the ready check (motor) before the model's refusal"},
    {"PerformUvAdjust", "Quibra Ulvex Vardix", kAnyPosition, 2,
     "the ready check (motor, detected mask) before the model's refusal"},
    {"PerformUvAdjust", "Rilko Sultor", kAnyPosition, 4,
     "the ready check, then the measurement type and mode (type 1 and mode 3 conflict) before the condition"},
    {"PerformUvAdjust", "Pavor", kAnyPosition, 1, "the ready check (motor) before the condition"},
    {"PerformUvAdjust", "Nerro_2 Nerro_3 Nerro_4 Nerro_5 Lodrix_2 Lodrix_3 Lodrix_4 Lodrix_5", kAnyPosition, 1,
     "the measurement mode (gloss-only mode conflicts) before the condition"},
    // Reads that the design orders before a check of the value.
    {"ReadLatestDataSpec ReadLatestDataColor", "Wexo", 0, 1,
     "the trigger flag is read first; a data type the model lacks is then refused"},
    {"ReadLatestDataSpec ReadLatestDataColor GetLatestDataSpec GetLatestDataColor", "Rilko Sultor Ulvex", 0, 1,
     "the measurement type decides which data types exist"},
    {"SetObserverAndIlluminant",
     "Halvo Nerro Lodrix Jekra_1 Jekra_2 Jekra_3 Jekra_4 Wexo Dorvo Brask Tavik", kAnyPosition, 2,
     "the observers of both conditions are read first, then a code the model lacks is refused"},
    {"SetCustomIndex", "Halvo Nerro Lodrix Jekra Dorvo Brask Tavik", 1, 1,
     "the fourteen entries are read first; the model's code table refuses the value when they are written back"},
    {"GetMetrics", "Rilko Sultor Quibra Pavor Ulvex Vardix", kAnyPosition, 1,
     "the counters are read first; an id below 1000 that none of them holds is refused after the read"},
    {"SetMetrics", "Rilko Sultor Ulvex Vardix", kAnyPosition, 1,
     "the counters are read first; an id below 1000 that none of them holds, or a negative count, is refused "
     "after the read"},
    {"GetCoefForUvAdjust", "Rilko Sultor Pavor", kAnyPosition, 1,
     "the UV setting is read first (it must be one an adjustment runs under), then the area or type is refused"},
    {"ClearCoefForUvAdjust", "Rilko Sultor Pavor", kAnyPosition, 2,
     "the area and the UV setting are read first; a UV setting that keeps no coefficient set is refused"},
};

// ------------------------------------------------------------------- walk
// The entries that differ between two maps: "+key=value" added, "~key"
// changed, "-key" removed.
std::vector<std::string> Differences(const OfflineMap& before, const OfflineMap& after) {
    std::vector<std::string> out;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            out.push_back("-" + b->first);
            ++b;
        } else if (b == before.end() || a->first < b->first) {
            out.push_back("+" + a->first + "=" + a->second);
            ++a;
        } else {
            if (a->second != b->second) out.push_back("~" + a->first + ": " + b->second + " -> " + a->second);
            ++a;
            ++b;
        }
    }
    return out;
}

constexpr std::size_t kCheckedRoom = 64 << 10;
// The room as a call must leave it, by fill byte (0 or 0xFF).
const std::vector<unsigned char>& Room(unsigned char fill) {
    static const std::vector<unsigned char> zero(kCheckedRoom, 0), filled(kCheckedRoom, 0xFF);
    return fill == 0 ? zero : filled;
}

class RefusedCalls : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
        VeltoPortInfo info{};
        std::strcpy(info.port_name, GetParam());
        ASSERT_LE(VeltoSDK_Connect(&info, &no_), VELTO_RET_WARNING);
        device_ = VeltoCollection::Instance().GetDevice(no_);
        ASSERT_TRUE(device_);
        // The camera and trigger workers stopped: the map and the counter
        // see the calls of this thread alone.
        if (auto* worker = dynamic_cast<IntervalThread*>(device_.get())) worker->StopInterval();
        snapshot_ = Map();
        met_.assign(std::size(kExchangesFirst), false);
    }
    void TearDown() override {
        device_.reset();
        if (no_ >= 0) VeltoSDK_Disconnect(no_);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    }

    OfflineMap Map() {
        const auto lock = device_->LockOfflineState();
        return device_->OfflineMap;
    }
    bool Named(std::string_view list) const { return Names(list, GetParam()); }
    static bool Lists(std::string_view functions, const InstrumentFunction& f) {
        const std::string name = std::string(f.name).substr(9);
        const std::string padded = " " + std::string(functions) + " ";
        return padded.find(" " + name + " ") != std::string::npos;
    }

    // The code a probe of parameter `position` must return, or kTaken.
    int ExpectedCode(const InstrumentFunction& f, int position) const {
        for (const NotRefused& n : kNotRefused)
            if (n.position == position && Lists(n.function, f) && Named(n.ports)) return n.code;
        return 0;  // 25 or 30
    }

    // One call that must be refused (`code`: 0 for 25 or 30, else that
    // code), or, with `mayRun`, a call that a model either refuses or runs:
    // a refusal is checked, a run only taken into the snapshot.
    template <class Call>
    void Expect(const InstrumentFunction& f, int position, int code, const std::string& what, Call&& call,
                bool mayRun = false, unsigned char fill = 0) {
        SCOPED_TRACE(std::string(f.name) + " " + what);
        std::memset(velto::test::Records(), fill, kCheckedRoom);
        const std::uint64_t before = OfflineExchangesOfThisThread();
        const int ret = call();
        const std::uint64_t exchanges = OfflineExchangesOfThisThread() - before;
        const bool refused = ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NOT_SUPPORTED;
        if (mayRun && !refused) {
            snapshot_ = Map();
            return;
        }
        if (code == 0)
            EXPECT_TRUE(refused) << "returned " << ret;
        else
            EXPECT_EQ(ret, code);
        // The entry that gives this many exchanges for the call; any other
        // count, listed or not, fails.
        const ExchangesFirst* entry = nullptr;
        std::string listed;
        for (std::size_t i = 0; exchanges != 0 && i < std::size(kExchangesFirst); ++i) {
            const ExchangesFirst& e = kExchangesFirst[i];
            if (!Lists(e.functions, f) || !Named(e.ports) || (e.position != kAnyPosition && e.position != position))
                continue;
            listed += " " + std::to_string(e.exchanges) + " (" + e.reason + ")";
            if (exchanges == static_cast<std::uint64_t>(e.exchanges)) {
                entry = &e;
                met_[i] = true;
            }
        }
        if (exchanges != 0 && entry == nullptr)
            ADD_FAILURE() << exchanges << " exchanges before the refusal; listed:" << (listed.empty() ? " none" : listed);
        EXPECT_EQ(std::memcmp(velto::test::Records(), Room(fill).data(), kCheckedRoom), 0) << "wrote into the room";
        std::vector<std::string> differences;
        {
            const auto lock = device_->LockOfflineState();
            differences = Differences(snapshot_, device_->OfflineMap);
        }
        for (const std::string& d : differences) {
            const bool allowed = entry != nullptr && entry->writes != nullptr && d == std::string("+") + entry->writes;
            EXPECT_TRUE(allowed) << "map entry " << d;
        }
        if (!differences.empty()) snapshot_ = Map();
        ++calls_;
    }
    void ExpectRefused(const InstrumentFunction& f, int position, double value, int code, const std::string& what,
                       unsigned char fill = 0) {
        Expect(f, position, code, what, [&] { return f.callWith(no_, {{position, value}}); }, false, fill);
    }

    void ExpectEveryEntryMet() {
        for (std::size_t i = 0; i < std::size(kExchangesFirst); ++i) {
            if (!Named(kExchangesFirst[i].ports)) continue;
            EXPECT_TRUE(met_[i]) << "no refusal of " << kExchangesFirst[i].functions << " made its "
                                 << kExchangesFirst[i].exchanges << " exchanges: the entry is stale";
        }
    }

    int no_ = -1;
    std::shared_ptr<VeltoDevice> device_;
    OfflineMap snapshot_;
    std::vector<bool> met_;
    int calls_ = 0;
};

// The lowest code a capability record does not list.
int LackedCodeOf(const VeltoCapability& cap) {
    std::set<int> listed(cap.list, cap.list + cap.cap_size);
    if (cap.cap_type == VELTO_CAPABILITY_RANGE) return cap.list[1] + 1;
    if (cap.cap_type == VELTO_CAPABILITY_FLAGS) {
        int bit = 1;
        while (listed.count(bit)) bit <<= 1;
        return bit;
    }
    int code = 0;
    while (listed.count(code)) ++code;
    return code;
}

// The functions without arguments that change the simulated instrument's
// state most: called last.
const std::set<std::string> kCalledLast = {"VeltoSDK_PerformMeasurement", "VeltoSDK_CancelMeasurement",
                                           "VeltoSDK_ResetSetting", "VeltoSDK_ResetSettingAndData"};

TEST_P(RefusedCalls, EveryRefusalExchangesOnlyWhatTheDesignReadsFirstAndChangesNothing) {
    std::vector<const InstrumentFunction*> withoutArguments, last;
    for (const InstrumentFunction& f : kInstrumentFunctions) {
        if (kTakeAnyValue.count(f.name)) continue;
        const int count = static_cast<int>(std::strlen(f.parameters));
        if (count == 0) {
            (kCalledLast.count(f.name) ? last : withoutArguments).push_back(&f);
            continue;
        }
        for (int position = 0; position < count; ++position) {
            const int code = ExpectedCode(f, position);
            if (code == kTaken) continue;
            const char kind = f.parameters[position];
            ExpectRefused(f, position, kind == 'i' ? kRefusedInteger : kRefusedReal, code,
                          "parameter " + std::to_string(position) + (kind == 'p' ? " null" : " refused value"));
        }
        for (const LackedCode& l : kLackedCodes) {
            if (!Lists(l.function, f)) continue;
            VeltoCapability cap{};
            if (l.query(no_, &cap) != VELTO_RET_OK) continue;
            const int lacked = LackedCodeOf(cap);
            ExpectRefused(f, 0, lacked, 0, "code " + std::to_string(lacked) + " not listed");
        }
        for (const StateProbe& s : kStateProbes)
            if (Lists(s.functions, f) && Named(s.ports)) ExpectRefused(f, s.position, s.value, 0, s.reason, s.fill);
    }
    withoutArguments.insert(withoutArguments.end(), last.begin(), last.end());
    for (const InstrumentFunction* f : withoutArguments)
        Expect(*f, kAnyPosition, 0, "without arguments", [&] { return f->call(no_); }, true);
    ExpectEveryEntryMet();
    EXPECT_GT(calls_, 300);
}

INSTANTIATE_TEST_SUITE_P(Ports, RefusedCalls, ::testing::ValuesIn(kPorts), velto::test::CaseName{});

}  // namespace refused_calls
