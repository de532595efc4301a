// Every operation that changes an instrument's conditions for its own work
// puts each back on every way out: for each such function and each model
// that offers it, a fault at each exchange of the call (a moving condition
// motor from that exchange on, a refusal, a time-out, an error status),
// against the simulated instrument: its conditions (the map's measurement
// conditions and pointer switches) read the same afterwards as before, and
// the call returns its own first error: the fault's, where it hit the call's
// own work; the clean call's answer where it hit the put-back (a write that
// failed is written again).  With the motor moving, the call answers its
// guard's 118, a setter's 182 or the clean answer.
//
// The functions are the bodies in src/Instrument that set a condition and
// set it back: the lamp checks (CheckLampIntensity, CheckLampIntensityForColor)
// and the pointer adjustment (AdjustPointerCenterPosition).  Every model that
// offers a lamp check is in the table, those that change no condition too.
//
// A case's answers are its own: each call starts from the same picture of
// the synthetic camera (whose grey every picture of the process moves on),
// and the table run backwards answers every call as in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/VeltoCollection.h"
#include "Instrument/Connection/ExchangeWatch.h"
#include "Instrument/VeltoDevice.h"
#include "Offline/OfflineMap.h"
#include "Platform/Camera/QorCameraOffline.h"
#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/NoMotorWaits.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace condition_put_back {
namespace {

enum class Fault { None, BusyMotor, Refusal, TimeOut, ErrorStatus, TimeOutThenBusy };
const char* NameOf(Fault f) {
    switch (f) {
    case Fault::None: return "none";
    case Fault::BusyMotor: return "busy motor";
    case Fault::Refusal: return "refusal";
    case Fault::TimeOut: return "time-out";
    case Fault::ErrorStatus: return "error status";
    case Fault::TimeOutThenBusy: return "time-out, then the motor moving";
    }
    return "?";
}
std::int32_t CodeOf(Fault f) {
    switch (f) {
    case Fault::Refusal: return VELTO_ERROR_ER2_BIT00;
    case Fault::TimeOut:
    case Fault::TimeOutThenBusy: return VELTO_ERROR_TIMEOUT;
    case Fault::ErrorStatus: return VELTO_ERROR_ER1_BIT00;
    default: return 0;
    }
}

// The watch: the calling thread's exchanges while a call is watched, each
// with whether the device was putting conditions back; the fault at
// exchange `at` (counted from 0).
struct Watch {
    VeltoDevice* device = nullptr;
    Fault fault = Fault::None;
    std::size_t at = 0;
    std::vector<std::string> tags;
    std::vector<bool> puttingBack;
};
thread_local Watch* t_watch = nullptr;
constexpr const char* kMotorKey = "STS_10_Motor_Control_Area";
// The grey of the synthetic camera's first picture of each call: a dark
// grey, on which the pointer adjustment finds the spot.
constexpr std::uint8_t kFirstShade = 70;

void OnExchange(const InstrumentCommand& command) {
    Watch* w = t_watch;
    if (w == nullptr) return;
    const std::size_t n = w->tags.size();
    w->tags.push_back(CommandCodeToString(command.GetCode()) + "_" + std::to_string(command.GetVariant()));
    w->puttingBack.push_back(w->device->PuttingBack.Active());
    if (n != w->at) return;
    if (w->fault == Fault::BusyMotor || w->fault == Fault::TimeOutThenBusy)
        SetOfflineValue(w->device->OfflineMap, kMotorKey, "1");
    if (CodeOf(w->fault) != 0) w->device->OfflineErrorCode.Set(CodeOf(w->fault));
}

struct Function {
    const char* name;
    std::function<int(int32_t)> call;
};
const std::vector<Function>& Functions() {
    static const std::vector<Function> functions = {
        {"CheckLampIntensity",
         [](int32_t no) {
             int a = 0, b = 0, c = 0;
             return VeltoSDK_CheckLampIntensity(no, &a, &b, &c);
         }},
        {"CheckLampIntensityForColor",
         [](int32_t no) {
             float a = 0, b = 0, c = 0;
             return VeltoSDK_CheckLampIntensityForColor(no, &a, &b, &c);
         }},
        {"AdjustPointerCenterPosition", [](int32_t no) { return VeltoSDK_AdjustPointerCenterPosition(no); }},
    };
    return functions;
}

// The conditions of the simulated instrument: its measurement-condition
// and pointer-switch entries, but those at 0 or empty (an absent entry
// reads as 0, a setter writes it, the simulator's read may add it empty).
std::map<std::string, std::string> Conditions(const std::map<std::string, std::string>& map) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : map)
        if ((key.rfind("MCN_", 0) == 0 || key.rfind("DEV_20_", 0) == 0 || key.rfind("DEV_21_", 0) == 0) &&
            value != "0" && !value.empty())
            out[key] = value;
    return out;
}

// The exchanges whose failure the call answers otherwise: the reads of the
// calibration-interval warning (a failure dropped), the mask detection's
// (no mask: 119), the pointer search's store and read (no pointer: 175).
bool AnsweredOtherwise(const std::string& tag) {
    for (const char* t : {"CLSG_5", "CLSG_6", "STSG_7", "STSG_9", "MCNG_4", "MCNG_24", "DEVS_22", "DEVG_22"})
        if (tag == t) return true;
    return false;
}

// One case of the table: a function on a model that offers it.
struct Case {
    const Function* function;
    std::string model;
};

// The table in its order: each function on each model that offers it.
std::vector<Case> TheTable() {
    std::vector<Case> cases;
    for (const Function& f : Functions())
        for (const std::string& model : AllSimulatedModels())
            if (Offers(f.name, model)) cases.push_back({&f, model});
    return cases;
}

// What a run of the table found: the counts its test holds, and each case's
// answers ("Vardix_1 AdjustPointerCenterPosition": the clean call's code,
// then each faulted call's in turn).
struct TableRun {
    int calls = 0, changing = 0, putBackHits = 0, ownErrors = 0;
    std::map<std::string, std::vector<int>> answers;
};

class ConditionPutBack : public HalvoApiTest {
protected:
    void SetUp() override {
        HalvoApiTest::SetUp();
        SetExchangeWatch(&OnExchange);
    }
    void TearDown() override {
        SetExchangeWatch(nullptr);
        HalvoApiTest::TearDown();
    }
    const velto::test::NoMotorWaits noMotorWaits_;
    // Calibrated, the finder open, and each condition the checks change set
    // away from what they set it to (the specular component and the UV
    // setting or filter to another value of the model's list, the pointer's
    // mark on), so that a condition left changed shows.
    void Prepare(const std::string& model) {
        VeltoSDK_PerformZeroCalibration(no);
        VeltoSDK_PerformWhiteCalibration(no);
        if (Offers("SetFinderEnable", model)) VeltoSDK_SetFinderEnable(no, 1);
        const auto other = [&](int (*query)(int32_t, VeltoCapability*), int avoid, int (*set)(int32_t, int32_t)) {
            VeltoCapability cap{};
            if (query(no, &cap) != VELTO_RET_OK) return;
            for (int i = cap.cap_size - 1; i >= 0; --i)
                if (cap.list[i] != avoid && cap.list[i] != 0 && set(no, cap.list[i]) <= VELTO_RET_WARNING) return;
        };
        other(VeltoSDK_GetCapabilityOfSpecularComponent, 0, VeltoSDK_SetSpecularComponent);
        other(VeltoSDK_GetCapabilityOfUv, 0, VeltoSDK_SetUv);
        other(VeltoSDK_GetCapabilityOfUvFilter, 999, VeltoSDK_SetUvFilter);
        if (Offers("SetPointerEnable", model)) VeltoSDK_SetPointerEnable(no, 0, 1);
    }
    // One call with the fault at exchange `at`, its exchanges in `watch`.
    // Every call starts from the same picture of the synthetic camera: its
    // grey shade, which every picture of every connection moves on, is set
    // before the call, so that the pointer adjustment, which finds the spot
    // against that grey (a black field gives no reference, one brighter than
    // the spot hides it), meets in each faulted call what it met in the
    // clean one, whatever the connections before this one took.
    int Call(const Function& f, Fault fault, std::size_t at, Watch& watch) {
        const std::shared_ptr<VeltoDevice> device = VeltoCollection::Instance().GetDevice(no);
        watch.device = device.get();
        watch.fault = fault;
        watch.at = at;
        QorCameraOffline::SetGreyShade(kFirstShade);
        t_watch = &watch;
        const int code = f.call(no);
        t_watch = nullptr;
        SetOfflineValue(device->OfflineMap, kMotorKey, "0");
        landed_ = device->OfflineErrorCode.Get() == 0;
        device->OfflineErrorCode.Set(0);
        return code;
    }
    // Runs the cases in the order given, each on a fresh connection, and
    // holds every call to the rules above.
    void RunTable(const std::vector<Case>& cases, TableRun& run) {
        for (const Case& c : cases) {
            const Function& f = *c.function;
            const std::string& model = c.model;
            SCOPED_TRACE(model + " " + f.name);
            std::vector<int>& answers = run.answers[model + " " + f.name];
            ASSERT_NO_FATAL_FAILURE(Become(model));
            ASSERT_NO_FATAL_FAILURE(Prepare(model));
            const auto before = Conditions(Map());
            Watch clean;
            const int cleanCode = Call(f, Fault::None, SIZE_MAX, clean);
            answers.push_back(cleanCode);
            ASSERT_EQ(Conditions(Map()), before) << "the clean call";
            if (std::string(f.name) == "AdjustPointerCenterPosition") {
                EXPECT_EQ(cleanCode, VELTO_RET_OK) << "the spot found on the dark grey";
            }
            bool putsBack = false;
            for (bool p : clean.puttingBack) putsBack = putsBack || p;
            run.changing += putsBack;
            for (const Fault fault :
                 {Fault::BusyMotor, Fault::Refusal, Fault::TimeOut, Fault::ErrorStatus, Fault::TimeOutThenBusy}) {
                for (std::size_t at = 0; at < clean.tags.size(); ++at) {
                    const std::string& tag = clean.tags[at];
                    SCOPED_TRACE(std::string(NameOf(fault)) + " at exchange " + std::to_string(at) + " (" + tag + ")");
                    Watch watch;
                    const int code = Call(f, fault, at, watch);
                    answers.push_back(code);
                    ++run.calls;
                    EXPECT_EQ(Conditions(Map()), before);
                    const int faultCode = ReturnCodeFromExceptionCode(CodeOf(fault));
                    if (fault == Fault::BusyMotor) {
                        EXPECT_TRUE(code == cleanCode || code == VELTO_RET_MECHANISM_BUSY ||
                                    code == VELTO_RET_MOTOR_TIMEOUT)
                            << code;
                        continue;
                    }
                    if (!landed_) continue;  // an exchange that takes no injected error
                    if (clean.puttingBack[at]) {
                        ++run.putBackHits;
                        // Written again; with the motor moving, Rilko's type
                        // setter still waits for it after the write.
                        EXPECT_TRUE(code == cleanCode ||
                                    (fault == Fault::TimeOutThenBusy && code == VELTO_RET_MOTOR_TIMEOUT))
                            << code << ": a fault of the put-back";
                    } else if (AnsweredOtherwise(tag)) {
                        // Dropped, the motor then refuses a later step.
                        const bool moving = fault == Fault::TimeOutThenBusy &&
                                            (code == VELTO_RET_MECHANISM_BUSY || code == VELTO_RET_MOTOR_TIMEOUT);
                        EXPECT_TRUE(code == faultCode || code == cleanCode || code == VELTO_RET_DETECTION_FAILED ||
                                    code == VELTO_RET_POINTER_EXTRACTION_FAILED || moving)
                            << code;
                    } else {
                        EXPECT_EQ(code, faultCode) << "the call's own error";
                        run.ownErrors += code == faultCode;
                    }
                }
            }
        }
    }
    bool landed_ = true;
};

TEST_F(ConditionPutBack, AFaultAtEachExchangeLeavesTheConditionsAsTheyWereAndTheCallsOwnErrorStands) {
    TableRun run;
    ASSERT_NO_FATAL_FAILURE(RunTable(TheTable(), run));
    EXPECT_GT(run.changing, 25) << "models whose calls change conditions";
    EXPECT_GT(run.putBackHits, 30);
    EXPECT_GT(run.ownErrors, 500);
    EXPECT_GT(run.calls, 1000);
}

// The table backwards (the pointer adjustment first, each function's models
// from the last to the first) holds to the same rules and answers each call
// as the table's order does: what a case answers is its own, never what the
// connections before it left.
TEST_F(ConditionPutBack, TheTableBackwardsAnswersAsInItsOrder) {
    std::vector<Case> backwards = TheTable();
    std::reverse(backwards.begin(), backwards.end());
    TableRun inOrder, reversed;
    ASSERT_NO_FATAL_FAILURE(RunTable(TheTable(), inOrder));
    ASSERT_NO_FATAL_FAILURE(RunTable(backwards, reversed));
    ASSERT_EQ(reversed.answers.size(), inOrder.answers.size());
    for (const auto& [name, answers] : inOrder.answers) EXPECT_EQ(reversed.answers[name], answers) << name;
    EXPECT_EQ(reversed.calls, inOrder.calls);
}

}  // namespace
}  // namespace condition_put_back
}  // namespace velto::test
