// The refusals the export frame completes itself: a model that a row of the
// offered table leaves out answers 30 after, at most, the guard the row
// names for it, and its refusal changes nothing.
//
// For each row that names a guard, each model it names, its camera running
// (the finder opened where the model has one): offline, its simulated
// instrument's map is the same after the call as before, and every command
// it sent only reads; online, against the scripted instrument whose mask
// detection is on and whose camera shows a mask (support/ScriptedModel.h),
// the ready check recognises it and still sends nothing but reads before
// its 30. And every model a row leaves out without a guard sends nothing
// and answers 30 while its condition motor moves, where a guard refuses
// with the busy motor first.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/NoMotorWaits.h"
#include "support/OfferedModels.h"
#include "support/ScriptedModel.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace refusal_guards {
namespace {

using velto::offered::Guard;

const InstrumentFunction& FunctionNamed(std::string_view name) {
    for (const InstrumentFunction& f : kInstrumentFunctions)
        if (std::string_view(f.name).substr(std::strlen("VeltoSDK_")) == name) return f;
    throw std::runtime_error("no instrument function " + std::string(name));
}

// The models a row names a guard for, with the row.
struct Guarded {
    const velto::offered::Row* row;
    std::string model;
};
std::vector<Guarded> GuardedModels() {
    std::vector<Guarded> out;
    for (const velto::offered::Row& row : velto::offered::kRows)
        for (const std::string& model : AllSimulatedModels())
            if (GuardBefore30(row.function, model) != Guard::None) out.push_back({&row, model});
    return out;
}

// Every number argument 1, every pointer one to zeroed room.
const SetArguments kOnes = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}};

// Whether a code is a guard's own refusal: the camera (116), a triggered
// measurement (117), the motor (118), no mask recognised (119).
bool GuardRefusal(int code) {
    return code == VELTO_RET_CAMERA_ERROR || code == VELTO_RET_BUSY || code == VELTO_RET_MECHANISM_BUSY ||
           code == VELTO_RET_DETECTION_FAILED;
}

// The commands of `sent` that do more than read.
std::string Writes(const std::vector<std::string>& sent) {
    std::string out;
    for (const std::string& tag : sent)
        if (!OnlyReads(tag)) out += " " + tag;
    return out;
}

class RefusalGuards : public HalvoApiTest {
protected:
    const velto::test::NoMotorWaits noMotorWaits_;
    // The finder opened where the model has one.
    void OpenTheFinder(const std::string& model) {
        if (Offers("SetFinderEnable", model)) {
            ASSERT_LE(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_WARNING) << model;
        }
    }
    const ExchangeRecorder recorder_;
};

TEST_F(RefusalGuards, AGuardedRefusalWithTheCameraRunningChangesNothingOffline) {
    const std::vector<Guarded> guarded = GuardedModels();
    ASSERT_GT(guarded.size(), 20u);
    int grabs = 0;
    for (const Guarded& g : guarded) {
        const std::string name(g.row->function);
        SCOPED_TRACE(g.model + " " + name);
        ASSERT_NO_FATAL_FAILURE(Become(g.model));
        ASSERT_NO_FATAL_FAILURE(OpenTheFinder(g.model));
        const InstrumentFunction& fn = FunctionNamed(name);
        const std::string before = Snapshot();
        for (const bool ones : {false, true}) {
            std::memset(Records(), 0, 1 << 16);
            int code = 0;
            const std::vector<std::string> sent =
                SentDuring([&] { return ones ? fn.callWith(no, kOnes) : fn.call(no); }, code);
            EXPECT_EQ(code, VELTO_RET_NOT_SUPPORTED) << (ones ? "ones" : "zeros");
            EXPECT_EQ(Writes(sent), "") << "sent before the refusal";
            if (g.row->guard == Guard::FrameGrab) {
                EXPECT_TRUE(sent.empty()) << "a frame grab sends nothing";
            } else {
                EXPECT_FALSE(sent.empty()) << "the guard reads the instrument";
            }
        }
        EXPECT_EQ(Snapshot(), before) << "the simulated instrument changed";
        grabs += g.row->guard == Guard::FrameGrab;
    }
    EXPECT_GT(grabs, 0);
}

// Online the camera models' mask detection is on (the scripted
// instrument's mode 1) and finds the mask its camera shows: the ready check
// recognises it, and a refusal after it still only reads (as does one the
// guard makes itself: a type rule, a camera that does not serve).
TEST_F(RefusalGuards, AGuardedRefusalAfterARecognisedMaskOnlyReadsOnline) {
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    no = -1;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_ONLINE), VELTO_RET_OK);
    int ready = 0, refused = 0;
    for (const Guarded& g : GuardedModels()) {
        const std::string name(g.row->function);
        SCOPED_TRACE(g.model + " " + name);
        ScriptedModel instrument(g.model, 1);
        ASSERT_TRUE(instrument.ConnectHeld(no));
        ASSERT_NO_FATAL_FAILURE(OpenTheFinder(g.model));
        int code = 0;
        std::memset(Records(), 0, 1 << 16);
        const std::vector<std::string> sent = SentDuring([&] { return FunctionNamed(name).call(no); }, code);
        EXPECT_TRUE(code == VELTO_RET_NOT_SUPPORTED || GuardRefusal(code)) << code;
        EXPECT_EQ(Writes(sent), "") << "sent before the refusal";
        refused += code == VELTO_RET_NOT_SUPPORTED;
        if (g.row->guard == Guard::ReadyCheck && Offers("GetDetectedMask", g.model) && code == VELTO_RET_NOT_SUPPORTED) {
            EXPECT_NE(std::find(sent.begin(), sent.end(), "MCNG_24"), sent.end()) << "the detection is asked";
            ++ready;
        }
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        no = -1;
    }
    EXPECT_GT(ready, 5);
    EXPECT_GT(refused, 20);
}

// With the condition motor moving (the map's motor entry, which the camera
// models read), a model the row names a guard for that reads the motor is
// refused with 118 by its guard; a model without a guard answers 30 and
// sends nothing, whatever the motor does.
TEST_F(RefusalGuards, WhileTheMotorMovesAGuardRefusesFirstAndAnUnguardedRefusalSendsNothing) {
    int moving = 0, unguarded = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        SetMapValue("STS_10_Motor_Control_Area", "1");
        for (const velto::offered::Row& row : velto::offered::kRows) {
            const std::string name(row.function);
            if (Offers(name, model)) continue;
            SCOPED_TRACE(model + " " + name);
            const Guard guard = GuardBefore30(name, model);
            std::memset(Records(), 0, 1 << 16);
            int code = 0;
            const std::vector<std::string> sent = SentDuring([&] { return FunctionNamed(name).call(no); }, code);
            if (guard == Guard::BusyCheck || guard == Guard::ReadyCheck) {
                EXPECT_EQ(code, VELTO_RET_MECHANISM_BUSY);
                EXPECT_EQ(sent, std::vector<std::string>{"STSG_10"}) << "the motor read alone";
                ++moving;
            } else if (guard == Guard::None) {
                EXPECT_EQ(code, VELTO_RET_NOT_SUPPORTED);
                EXPECT_TRUE(sent.empty()) << "sent " << sent.front();
                ++unguarded;
            }
        }
    }
    EXPECT_GT(moving, 20);
    EXPECT_GT(unguarded, 5000);
}

}  // namespace
}  // namespace refusal_guards
}  // namespace velto::test
