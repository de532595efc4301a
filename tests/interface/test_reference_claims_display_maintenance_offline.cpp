// What the reference comments of the settings, job, display-condition and
// maintenance functions say, tested on the simulated models through the
// exported functions: which models offer each function, the ranges of the
// arguments and what a refused call sends, what the getters write and what
// they leave as it was.
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "VeltoSDKLog.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_display_maintenance {

// Later comments also give these codes as numbers: 25 is the refusal compared with kBad and 30 the
// answer compared with kNotSupported.
constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNotSupported = VELTO_RET_NOT_SUPPORTED;
// This is also the code a measurement answers without a calibration. The colour lamp check
// therefore compares with VELTO_RET_NOT_CALIBRATED by its own name, because there it is the
// instrument's real answer and no error was injected.
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

// Every simulated model, from the product table.
const std::vector<std::string>& kPorts = AllSimulatedModels();

using velto::test::ListNames;

// Looks a row up by its full exported name, prefix included, with a linear scan. A misspelt name
// marks the test as failed, and the test then runs on with the first row, so failures reported
// after "is not in the table" may concern the wrong function.
const InstrumentFunction& Function(std::string_view name) {
    for (const InstrumentFunction& f : kInstrumentFunctions)
        if (name == f.name) return f;
    // The non-fatal form is needed here: FAIL and the ASSERT macros expand to a plain return,
    // which a function returning a reference cannot contain.
    ADD_FAILURE() << name << " is not in the table";
    return kInstrumentFunctions[0];
}

// Adds the current model's name to the injected-error fixture. On connects a model and records its
// name, and Is asks whether a list names that model, so a test must call On before its
// expectations branch on Is.
class ReferenceClaimsDisplayMaintenance : public InjectedErrorTest {
protected:
    // The lists are separated by blanks and mix three forms: a family ("Nerro"), one model
    // ("Halvo_1"), and a model with a plus sign for it and the later ones of its family
    // ("Halvo_3+").
    bool Is(const char* models) const { return ListNames(models, port_); }
    // A fatal failure inside Become returns from On but not from the test, which is why callers
    // wrap On in ASSERT_NO_FATAL_FAILURE. Calling On again with the same port makes a new
    // connection; the shutdown flag test relies on that.
    void On(const std::string& port) {
        ASSERT_NO_FATAL_FAILURE(Become(port));
        // Recorded after Become has succeeded, so that after a failed switch the name is still the
        // previous one.
        port_ = port;
    }

    // Until the first On, Is answers for this name.
    std::string port_ = "Halvo_1";
};


// ------------------------------------------------------------ offered models
// Each function with the models its comment names; every other model
// answers 30, whatever the arguments (here zero, pointers to zeroed room).
// The models come from the generated table (support/OfferedModels.h),
// which writes the comment's "Offered by" sentence; a function without a
// row is offered by every model.
const char* const kOfferedByComment[] = {
    "VeltoSDK_SetShutdownEnable",
    "VeltoSDK_GetShutdownEnable",
    "VeltoSDK_SetVariationCode",
    "VeltoSDK_GetOptionalDate",
    "VeltoSDK_SetOutputMinus",
    "VeltoSDK_GetOutputMinus",
    "VeltoSDK_ClearJobInfo",
    "VeltoSDK_SetJobInfo",
    "VeltoSDK_GetJobInfo",
    "VeltoSDK_GetJobStepType",
    "VeltoSDK_SetJobStepForResult",
    "VeltoSDK_GetJobStepForResult",
    "VeltoSDK_SetJobImage",
    "VeltoSDK_GetJobImage",
    "VeltoSDK_SetJobId",
    "VeltoSDK_GetJobId",
    "VeltoSDK_SetObserverAndIlluminant",
    "VeltoSDK_GetObserverAndIlluminant",
    "VeltoSDK_SetUserIlluminant",
    "VeltoSDK_GetUserIlluminant",
    "VeltoSDK_SetUserIlluminantMulti",
    "VeltoSDK_GetUserIlluminantMulti",
    "VeltoSDK_SetColorSpace",
    "VeltoSDK_GetColorSpace",
    "VeltoSDK_SetEquation",
    "VeltoSDK_GetEquation",
    "VeltoSDK_SetCustomIndex",
    "VeltoSDK_GetCustomIndex",
    "VeltoSDK_SetDirection",
    "VeltoSDK_GetDirection",
    "VeltoSDK_SetUserEquation",
    "VeltoSDK_GetUserEquation",
    "VeltoSDK_DiagnoseLightSource",
    "VeltoSDK_SetSupportMemo",
    "VeltoSDK_GetSupportMemo",
    "VeltoSDK_SetDiagnosisDate",
    "VeltoSDK_GetDiagnosisDate",
    "VeltoSDK_SetDiagnosisInfo",
    "VeltoSDK_GetDiagnosisInfo",
    "VeltoSDK_GetFlashCount",
    "VeltoSDK_CheckLampIntensity",
    "VeltoSDK_CheckLampIntensityForColor",
    "VeltoSDK_CheckLampIntensityForGloss",
    "VeltoSDK_SetMetrics",
    "VeltoSDK_GetMetrics",
    "VeltoSDK_SetOperationMode",
    "VeltoSDK_PressKey",
    "VeltoSDK_GetScreenImage",
    "VeltoSDK_SetFunctionEnable",
    "VeltoSDK_GetFunctionEnable",
    "VeltoSDK_SetAnnualCalibrationDate",
    "VeltoSDK_GetAnnualCalibrationDate",
    "VeltoSDK_SetAnnualCalibrationInterval",
    "VeltoSDK_GetAnnualCalibrationInterval",
    "VeltoSDK_SetEnableClearUsingCalibrationInterval",
    "VeltoSDK_GetEnableClearUsingCalibrationInterval",
    "VeltoSDK_GetEnvironmentalDataForZeroCal",
    "VeltoSDK_GetEnvironmentalDataForWhiteCal",
    "VeltoSDK_GetEnvironmentalDataForUserCal",
    "VeltoSDK_SetWarningForTemperature",
    "VeltoSDK_GetWarningForTemperature",
};
// Every product of the product table.
const std::string kAllProducts = [] {
    // Joins the product names with single blanks, the form ListNames reads. The lambda runs once,
    // during static initialisation.
    std::string all;
    // The blank goes in front of each name but the first: "Halvo" and "Nerro" become "Halvo
    // Nerro", without a blank at either end.
    for (const std::string& p : DeviceClassProducts()) all += (all.empty() ? "" : " ") + p;
    return all;
}();
// Points into the string above, so the string must be defined first and stay unchanged. Objects of
// one source file are initialised in the order they are written, and kIntegerRanges further down
// copies this pointer; moving either definition would break that order. kJobs and kWakeOn depend
// on their strings in the same way.
const char* const kAll = kAllProducts.c_str();
// The families tried with the observer and illuminant setters and getters in kIntegerRanges.
// Equations and custom indices have narrower lists there, without Wexo.
constexpr const char* kDisplay = "Halvo Nerro Lodrix Jekra Dorvo Wexo Brask Tavik";
// The models of the job functions, from their comments.
const std::string kJobModels = ModelsOf("ClearJobInfo");
// Taken from the row of ClearJobInfo and used for the other job functions too. The two job
// identifier functions have their own, shorter list in kIntegerRanges.
const char* const kJobs = kJobModels.c_str();
// The models with the wake-on-communication and shutdown switches.
const std::string kWakeOnModels = ModelsOf("SetShutdownEnable");
// Besides the shutdown flag test, this list selects the models that send the operation mode before
// they touch the screen direction, and the ones that accept operation modes outside 0 and 1.
const char* const kWakeOn = kWakeOnModels.c_str();

// Tells "offered" from "not offered" by one answer only. An offered function may refuse the zero
// arguments with some other code and still pass, while a model that does not offer it must answer
// kNotSupported whatever the arguments are.
TEST_F(ReferenceClaimsDisplayMaintenance, EachFunctionIsOfferedByTheModelsItsCommentNames) {
    for (const std::string& port : kPorts) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        // Takes the full exported name. The generated table is asked without the nine characters
        // of the prefix, so "VeltoSDK_SetJobId" is looked up there as "SetJobId".
        const auto expectOffered = [&](const char* function, bool offered) {
            // Cleared before each call, because a getter called earlier may have filled the room
            // that the next function reads its record from. The fixture's room must hold at least
            // this 1 MiB.
            std::memset(Records(), 0, 1 << 20);
            const int answer = Function(function).call(no);
            if (offered)
                EXPECT_NE(answer, kNotSupported) << function << " is offered";
            else
                EXPECT_EQ(answer, kNotSupported) << function << " is not offered";
        };
        // A function without a row is offered by every model ("Offered by
        // all models").
        for (const char* f : kOfferedByComment)
            expectOffered(f, OfferedEntry(std::string_view(f).substr(9)) == nullptr ||
                                 Offers(std::string_view(f).substr(9), port));
        // This function is also in the list above, where its row decides the answer. Both
        // expectations hold on every port only if that row names none of the simulated models. The
        // value -7 marks the variable, so that a write would show.
        int32_t ratio = -7;
        EXPECT_EQ(VeltoSDK_DiagnoseLightSource(no, &ratio), kNotSupported);
        EXPECT_EQ(ratio, -7) << "the light-source diagnosis writes nothing";
    }
}

// ------------------------------------------------- integer ranges and sending
// One integer argument of a function: the values at the ends of its range
// are sent (they take the injected error), those just outside are refused
// with `code` before anything is sent and leave the map as it was.  `other`
// sets another argument to a value the call takes.
struct IntegerRange {
    // The full exported name, as in kInstrumentFunctions. The nine-character prefix is cut off
    // where the generated table is asked.
    const char* function;
    const char* models;
    // Counts the arguments after the instrument number, from 0. For VeltoSDK_GetJobStepType
    // position 0 is the job and position 1 the step.
    int position;
    // Left empty where the row claims refusals only, as for the observer argument of
    // VeltoSDK_SetObserverAndIlluminant, whose accepted values have a test of their own.
    std::vector<int> sent;
    std::vector<int> refused;
    // Needed where zero is itself refused. The observer row sets argument 2, the illuminant, to 1,
    // so that a refusal can be put down to the observer. Position -1 names no argument.
    SetArgument other = {-1};
    int code = kBad;
};
// These models refuse the operation modes -1 and 2, which the kWakeOn row expects to be sent. The
// two lists must therefore have no model in common, or one of the two rows fails.
constexpr const char* kWired = "Halvo_1 Halvo_2 Halvo_3 Nerro_1 Nerro_2 Nerro_3 Lodrix_1 Lodrix_2 Lodrix_3 Jekra_1 "
                               "Jekra_2 Jekra_3 Dorvo_1 Dorvo_2 Wexo_1 Wexo_2";
// The models that take 0 as a diagnosis result. Halvo_1 and Wexo_1 start at 1, so for them 0 is in
// the refused list of a separate row. A model in both rows would be expected to send 0 and to
// refuse it.
constexpr const char* kNotHalvo1Wexo1 = "Halvo_2+ Nerro Lodrix Jekra Wexo_2+ Dorvo Rilko Quibra "
                                        "Pavor Brask Tavik Ulvex Vardix";
// Each row names the two ends of a range and the two values next to them. For the step of
// VeltoSDK_GetJobStepType, 0 and 19 must take the injected error, and -1 and 20 must answer kBad
// with that error still pending. A function has several rows when it has several integer arguments
// or when its range differs between models.
const IntegerRange kIntegerRanges[] = {
    {"VeltoSDK_SetVariationCode", "Halvo Nerro Lodrix Jekra Dorvo Rilko Quibra Pavor Brask Tavik Ulvex Vardix", 0,
     {0, 999}, {-1, 1000}},
    {"VeltoSDK_GetOptionalDate", kAll, 0, {0, 1, 2}, {-1, 3}},
    {"VeltoSDK_SetOutputMinus", "Rilko Quibra Brask Tavik Ulvex Vardix", 0, {0, 1}, {-1, 2}},
    {"VeltoSDK_ClearJobInfo", kJobs, 0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetJobInfo", kJobs, 0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetJobStepType", kJobs, 0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetJobStepType", kJobs, 1, {0, 19}, {-1, 20}},
    {"VeltoSDK_GetJobStepForResult", kJobs, 0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetJobStepForResult", kJobs, 1, {0, 19}, {-1, 20}},
    {"VeltoSDK_GetJobImage", kJobs, 0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetJobImage", kJobs, 1, {0, 9}, {-1, 10}},
    {"VeltoSDK_SetJobId", "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3+ Brask Tavik",
     0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetJobId", "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3+ Brask Tavik",
     0, {0, 4}, {-1, 5}},
    {"VeltoSDK_GetObserverAndIlluminant", kDisplay, 0, {0, 1}, {-1, 2}},
    {"VeltoSDK_SetObserverAndIlluminant", kDisplay, 0, {}, {-1, 2}, {2, 1}},
    {"VeltoSDK_GetUserIlluminantMulti", "Brask Tavik", 0, {0, 2}, {-1, 3}},
    {"VeltoSDK_GetCustomIndex", "Halvo Nerro Lodrix Jekra Dorvo Brask Tavik", 0, {0, 13}, {-1, 14}},
    {"VeltoSDK_SetCustomIndex", "Halvo Nerro Lodrix Jekra Dorvo Brask Tavik", 0, {}, {-1, 14}},
    {"VeltoSDK_SetDirection", "Wexo_2+", 0, {0, 1}, {-1, 2}},
    {"VeltoSDK_GetUserEquation", "Halvo Nerro Lodrix Jekra Dorvo Brask Tavik", 0, {0, 2}, {-1, 3}},
    {"VeltoSDK_GetSupportMemo", kAll, 0, {1, 20}, {0, 21}},
    {"VeltoSDK_GetDiagnosisInfo", kAll, 0, {0, 2}, {-1, 3}},
    {"VeltoSDK_SetDiagnosisInfo", kAll, 0, {0, 2}, {-1, 3}, {1, 1}},
    {"VeltoSDK_SetDiagnosisInfo", "Halvo_1 Wexo_1", 1, {1, 3}, {0, 4}},
    {"VeltoSDK_SetDiagnosisInfo", kNotHalvo1Wexo1, 1, {0, 3}, {-1, 4}},
    // (Mode 0 reads the screen direction first where the model keeps one,
    // and drops that read's failure: ScreenDirectionFollowsTheOperationMode.)
    {"VeltoSDK_SetOperationMode", "Halvo_1 Halvo_2", 0, {0, 1}, {-1, 2}},
    {"VeltoSDK_SetOperationMode", kWired, 0, {1}, {-1, 2}},
    {"VeltoSDK_SetOperationMode", kWakeOn, 0, {-1, 0, 1, 2}, {}},
    {"VeltoSDK_PressKey", "Halvo Nerro Lodrix Jekra Wexo Dorvo Rilko Quibra Tavik Ulvex Vardix", 0, {0, 10}, {-1, 11}},
    {"VeltoSDK_PressKey", "Brask", 0, {0, 11}, {-1, 12}},
    {"VeltoSDK_SetFunctionEnable", "Halvo_3+ Nerro Lodrix Jekra Dorvo Brask Tavik", 1, {0, 1}, {-1, 2}},
    {"VeltoSDK_SetFunctionEnable", "Halvo_3+ Nerro Lodrix Jekra Dorvo Brask Tavik", 0, {0, 32767}, {-1, 32768}},
    {"VeltoSDK_GetFunctionEnable", "Halvo_3+ Nerro Lodrix Jekra Dorvo Brask Tavik", 0, {0, 32767}, {-1, 32768}},
    {"VeltoSDK_SetAnnualCalibrationInterval", kAll, 0, {1, 36}, {0, 37}},
    {"VeltoSDK_SetEnableClearUsingCalibrationInterval", "Rilko_2+ Quibra_2+ Pavor_2+ Ulvex Vardix", 0, {0, 1}, {-1, 2}},
    {"VeltoSDK_SetWarningForTemperature", "Ulvex Vardix", 0, {0, 1}, {-1, 2}},
};

// Runs the whole table on every port in two passes, refusals first. Both passes inject an error
// before the call, and the answer alone decides: kBad means the argument was turned down before
// any exchange, kInjected means a command went out.
TEST_F(ReferenceClaimsDisplayMaintenance, IntegerArgumentsAreSentInRangeAndRefusedOutsideBeforeSending) {
    for (const std::string& port : kPorts) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        // Taken before the first call on this port. The comparison after the refusals covers them
        // all at once.
        const std::string before = Snapshot();
        // A range's models, where they offer its function (a family built on
        // a model named may refuse it).
        const auto takes = [&](const IntegerRange& r) {
            // Both conditions are needed. The row's list says which range applies, and the
            // generated table says whether the port has the function at all. Without the second
            // one, a port that answers kNotSupported would fail both passes.
            return Is(r.models) && Offers(std::string_view(r.function).substr(9), port);
        };
        for (const IntegerRange& r : kIntegerRanges) {
            if (!takes(r)) continue;
            // The table's entry supplies the remaining arguments, so one loop can call functions
            // with different signatures through callWith.
            const InstrumentFunction& f = Function(r.function);
            for (int v : r.refused) {
                // Values travel as double, which holds these integers exactly, up to 32768 in the
                // function switch rows.
                EXPECT_EQ(WithInjectedError([&] { return f.callWith(no, {{r.position, double(v)}, r.other}); }), r.code)
                    << r.function << " argument " << r.position << " = " << v << ": refused, nothing sent";
            }
        }
        // Compared before the second pass, so a difference can only come from a refused call.
        EXPECT_EQ(Snapshot(), before) << "the refused calls change nothing";
        for (const IntegerRange& r : kIntegerRanges) {
            if (!takes(r)) continue;
            const InstrumentFunction& f = Function(r.function);
            for (int v : r.sent) {
                // The value is judged by the library alone. The injected error replaces the
                // simulator's answer, so a record that is still all zeros does not matter here.
                EXPECT_EQ(WithInjectedError([&] { return f.callWith(no, {{r.position, double(v)}, r.other}); }), kInjected)
                    << r.function << " argument " << r.position << " = " << v << ": sent";
            }
        }
    }
}

// ------------------------------------------------------------ shutdown flag
TEST_F(ReferenceClaimsDisplayMaintenance, TheShutdownFlagIsKeptByTheLibraryAndStartsAtOneOnEachConnect) {
    for (const std::string& port : kPorts) {
        if (!ListNames(kWakeOn, port)) continue;
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        // A start value that the flag does not take, so the 1 read below must have been written by
        // the getter.
        int32_t flag = -1;
        ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &flag), kOk);
        EXPECT_EQ(flag, 1) << "after the connect";
        // Success with an error pending shows that the setter exchanged nothing with the
        // instrument; a command would have answered kInjected. The reads that follow show that the
        // new value was kept all the same.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetShutdownEnable(no, 0); }), kOk) << "no command is sent";
        ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &flag), kOk);
        EXPECT_EQ(flag, 0);
        // Read back afterwards while the flag is 0, so a refused 2 or -1 that was stored, or that
        // reset the flag to 1, would show.
        for (int refused : {-1, 2}) EXPECT_EQ(VeltoSDK_SetShutdownEnable(no, refused), kBad) << refused;
        ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &flag), kOk);
        EXPECT_EQ(flag, 0) << "a refused value leaves the flag";
        // Connects the same port again. The flag was 0 just before, so the 1 read next comes from
        // the connect.
        ASSERT_NO_FATAL_FAILURE(On(port));
        ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &flag), kOk);
        EXPECT_EQ(flag, 1) << "after the next connect";
    }
}

// ----------------------------------------------------------------------- jobs
const char* const kJobPorts[] = {"Halvo_3", "Halvo_4", "Nerro_1", "Nerro_2", "Nerro_5", "Lodrix_1", "Lodrix_3",
                                 "Jekra_1", "Jekra_2", "Jekra_5", "Brask_1", "Tavik_1"};

// Zeroes the whole record first, so the bytes behind a short name are NUL and can be compared over
// the full 20 bytes. The name is copied without a length check. The longest one used has 21
// letters and needs 22 bytes, within the 32 that the test reads.
VeltoJobInfo JobInfo(int steps, int loop, const char* name) {
    VeltoJobInfo info{};
    info.step_count = steps;
    info.step_loop = loop;
    std::strcpy(info.name, name);
    return info;
}

TEST_F(ReferenceClaimsDisplayMaintenance, JobHeadersTakeTheirRangesAndTheGetterWritesTwentyNameBytes) {
    // The first two cases are the lower and upper ends: 1 and 20 steps, loop 0 and 1, an empty
    // name and one of 20 letters. Each of the others leaves the range in one field, so its refusal
    // can be put down to that field.
    const struct {
        VeltoJobInfo info;
        bool taken;
    } cases[] = {
        {JobInfo(1, 0, ""), true},          {JobInfo(20, 1, "ABCDEFGHIJKLMNOPQRST"), true},
        {JobInfo(0, 0, "J"), false},        {JobInfo(21, 0, "J"), false},
        {JobInfo(5, -1, "J"), false},       {JobInfo(5, 2, "J"), false},
        {JobInfo(5, 0, "ABCDEFGHIJKLMNOPQRSTU"), false},
    };
    for (const char* port : kJobPorts) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.info.step_count << " steps, loop " << c.info.step_loop << ", name "
                                              << c.info.name);
            // An accepted header takes the injected error, so this call stores nothing. The next
            // lines repeat it without the error to get the record into the job.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobInfo(no, 2, &c.info); }), c.taken ? kInjected : kBad);
            if (!c.taken) continue;
            ASSERT_EQ(VeltoSDK_SetJobInfo(no, 2, &c.info), kOk);
            VeltoJobInfo back;
            // The pattern marks bytes the getter does not touch. A zeroed record could not tell a
            // written NUL from a byte left alone.
            std::memset(&back, 0x55, sizeof back);
            ASSERT_EQ(VeltoSDK_GetJobInfo(no, 2, &back), kOk);
            EXPECT_EQ(back.step_count, c.info.step_count);
            EXPECT_EQ(back.step_loop, c.info.step_loop);
            // For the empty name this compares 20 zero bytes, so the getter has to write the whole
            // field and not stop at the end of the text.
            EXPECT_EQ(0, std::memcmp(back.name, c.info.name, 20)) << "the first 20 bytes of name";
            for (int i = 20; i < 32; ++i) EXPECT_EQ(back.name[i], 0x55) << "name byte " << i << " left as it was";
        }
        // A header that is fine in itself, so only the job number can cause the refusal. Jobs run
        // from 0 to 4.
        const VeltoJobInfo good = JobInfo(3, 0, "J");
        for (int job : {-1, 5})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobInfo(no, job, &good); }), kBad) << "job " << job;
    }
}

// A result step with the illuminant and index code given (the last of the
// model's lists in the test).
VeltoJobStepResult ResultStep(int ill, int index) {
    // The remaining fields start at zero. The two ends of the switches differ on purpose of the
    // later comparison: enable_end is 1 and enable_prev is 0, so a reading that mixes them up
    // fails.
    VeltoJobStepResult r{};
    r.obs1 = 1;
    r.ill1 = ill;
    r.ill2 = 0;
    // One code in every position of the index array. The test then spoils position 6 alone.
    for (int& i : r.index) i = index;
    r.meas_scie = 2;
    r.enable_meas = 1;
    r.enable_end = 1;
    return r;
}

// First shows that one wrong field stops the step before sending, then writes a good step and
// reads it back, and last turns the same step into one for operation. Job 1, step 4 is used
// throughout.
TEST_F(ReferenceClaimsDisplayMaintenance, ResultStepsAreCheckedWholeBeforeSendingAndSetTheStepsKind) {
    using Field = int32_t VeltoJobStepResult::*;
    for (const char* port : kJobPorts) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const std::vector<int> indices = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
        ASSERT_FALSE(indices.empty());
        VeltoCapability ill{};
        ASSERT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, 0, &ill), kOk);
        // The last code of the first condition's list, which must not be empty. One more than this
        // code is expected to be refused, so the list has to end with its highest code.
        const int lastIll = ill.list[ill.cap_size - 1];
        const VeltoJobStepResult good = ResultStep(lastIll, indices.back());
        // Pointers to members let one loop change a different field in each round. An ill2 of 0 is
        // missing here because it is accepted: the good step itself carries it.
        const struct {
            const char* what;
            Field field;
            int value;
        } refused[] = {
            {"obs1 2", &VeltoJobStepResult::obs1, 2},          {"obs2 -1", &VeltoJobStepResult::obs2, -1},
            {"ill1 0", &VeltoJobStepResult::ill1, 0},          {"ill1 past the list", &VeltoJobStepResult::ill1, lastIll + 1},
            {"ill2 past the list", &VeltoJobStepResult::ill2, lastIll + 1},
            {"enable_meas 2", &VeltoJobStepResult::enable_meas, 2}, {"enable_prev -1", &VeltoJobStepResult::enable_prev, -1},
            {"enable_next 2", &VeltoJobStepResult::enable_next, 2}, {"enable_end 2", &VeltoJobStepResult::enable_end, 2},
        };
        for (const auto& r : refused) {
            // A fresh copy in each round keeps the previous wrong value out, so one field at a
            // time differs from the accepted step.
            VeltoJobStepResult step = good;
            // The dot binds tighter than the pointer-to-member operator, so this reads as
            // step.*(r.field).
            step.*r.field = r.value;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobStepForResult(no, 1, 4, &step); }), kBad)
                << r.what << ": refused, nothing sent";
        }
        // Tested apart from the table, since index is an array and a pointer to an int32_t member
        // cannot name one of its elements.
        VeltoJobStepResult badIndex = good;
        badIndex.index[6] = 99;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobStepForResult(no, 1, 4, &badIndex); }), kBad)
            << "an index code outside the custom-index list";
        for (int job : {-1, 5})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobStepForResult(no, job, 4, &good); }), kBad) << job;
        // Steps run from 0 to 19. The record is the good one, so only the step number can be at
        // fault.
        for (int step : {-1, 20})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobStepForResult(no, 1, step, &good); }), kBad) << step;

        // The record that the rounds above changed one field at a time is accepted as it stands.
        // This shows that those refusals came from the changed field and not from the rest of the
        // record.
        ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 4, &good), kOk);
        int32_t kind = -1;
        ASSERT_EQ(VeltoSDK_GetJobStepType(no, 1, 4, &kind), kOk);
        EXPECT_EQ(kind, 1) << "a step for result";
        VeltoJobStepResult back;
        // With this fill, the -1 expected for meas_scie on the Halvo models must have been written
        // by the getter.
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 1, 4, &back), kOk);
        // The port name starts with the family's name, so its first five letters are enough to
        // pick out Halvo_3 and Halvo_4 in this list.
        const bool halvo = std::string_view(port).substr(0, 5) == "Halvo";
        EXPECT_EQ(back.meas_scie, halvo ? -1 : good.meas_scie) << "Halvo 3 and 4 keep no specular component";
        EXPECT_EQ(back.obs1, good.obs1);
        EXPECT_EQ(back.ill1, good.ill1);
        EXPECT_EQ(back.ill2, good.ill2);
        EXPECT_EQ(back.index[6], good.index[6]);
        EXPECT_EQ(back.enable_end, 1);
        EXPECT_EQ(back.enable_prev, 0);

        // These four values, with the other fields at zero, make a step the call accepts. It goes
        // to the same job and step as before, so the kind read next has to change from 1 to 0.
        VeltoJobStepOperation operation{};
        operation.image_num = 10;
        operation.auto_ave_times = 1;
        operation.manu_ave_times = 1;
        operation.relation_target = 1;
        ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 4, &operation), kOk);
        ASSERT_EQ(VeltoSDK_GetJobStepType(no, 1, 4, &kind), kOk);
        EXPECT_EQ(kind, 0) << "a step for operation";
    }
}

// ----------------------------------------------------------------- job images
TEST_F(ReferenceClaimsDisplayMaintenance, JobImagesAreKeptInSixteenBitColourAndReadWholeOnlyOnSuccess) {
    // Each record holds at least 30720 pixels of four bytes, about 120 KiB, so both are kept on
    // the heap. The one source image serves every port.
    auto image = std::make_unique<VeltoJobImage>();
    auto back = std::make_unique<VeltoJobImage>();
    std::memset(image.get(), 0, sizeof *image);
    image->width = 240;
    image->height = 128;
    // The product is computed in unsigned arithmetic and wraps without undefined behaviour. The
    // factor is odd, so its lowest 24 bits differ for every pixel: 30720 different colours, the
    // same in each run. The mask also keeps the top byte clear, which Reduced depends on.
    for (int i = 0; i < 240 * 128; ++i) image->data[i] = (i * 2654435761u) & 0xFFFFFF;
    image->data[0] = 0xFFFFFF;
    image->data[1] = 0x080308;  // below each channel's first step: black
    image->data[2] = 0x081C08;  // red and blue below a step, green 6 of 63 steps
    std::strcpy(image->name, "ABCDEFGHIJKLMNOPQRST");
    // A channel of n bits: trunc(c * n / 255) steps, each read as 255 / n.
    const auto Channel = [](int c, int steps) { return static_cast<int>(static_cast<int>(c * steps / 255.0) * 255.0 / steps); };
    // Red is shifted down without a mask, so the argument must be a colour of 24 bits. Shifts bind
    // tighter than the bitwise or, so each channel is placed before they are joined.
    const auto Reduced = [&](int32_t c) {
        return Channel(c >> 16, 31) << 16 | Channel((c >> 8) & 0xFF, 63) << 8 | Channel(c & 0xFF, 31);
    };
    for (const char* port : {"Halvo_3", "Nerro_2", "Lodrix_5", "Jekra_1", "Jekra_5", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        // Job 3, image 9 is used for the whole test; 9 is the highest image number. The error-free
        // write comes first, so the failed read below has a stored image it could have copied.
        ASSERT_EQ(VeltoSDK_SetJobImage(no, 3, 9, image.get()), kOk);
        EXPECT_EQ(WithInjectedError([&] {
                      // Filled again for each port, because the record still holds the previous
                      // port's image and a stray write could look just like it.
                      std::memset(back.get(), 0x55, sizeof *back);
                      return VeltoSDK_GetJobImage(no, 3, 9, back.get());
                  }),
                  kInjected);
        EXPECT_EQ(back->width, 0x55555555) << "a failed read writes nothing";
        EXPECT_EQ(back->data[0], 0x55555555);
        ASSERT_EQ(VeltoSDK_GetJobImage(no, 3, 9, back.get()), kOk);
        EXPECT_EQ(back->width, 240);
        EXPECT_EQ(back->height, 128);
        int differing = 0;
        // Counts the differences and checks the sum once, so a wrong conversion gives one failure
        // instead of up to 30720.
        for (int i = 0; i < 240 * 128; ++i) differing += back->data[i] != Reduced(image->data[i]);
        EXPECT_EQ(differing, 0) << "every pixel is its colour in 5, 6 and 5 bits";
        EXPECT_EQ(back->data[0], 0xFFFFFF);
        EXPECT_EQ(back->data[1], 0);
        // Green 0x1C is 28: 28 * 63 / 255 = 6.9 gives step 6, and 6 * 255 / 63 = 24.3 reads back
        // as 0x18. Red and blue are 8: 8 * 31 / 255 = 0.97 gives step 0, which stays black.
        EXPECT_EQ(back->data[2], 0x001800);
        // 21 bytes: the 20 letters and the NUL behind them.
        EXPECT_EQ(0, std::memcmp(back->name, image->name, 21)) << "the name";

        // Lambdas without a capture convert to plain function pointers, so each row can carry its
        // own change to a valid image.
        const struct {
            const char* what;
            void (*change)(VeltoJobImage&);
        } refused[] = {
            {"width 239", [](VeltoJobImage& i) { i.width = 239; }},
            {"height 129", [](VeltoJobImage& i) { i.height = 129; }},
            {"width 320", [](VeltoJobImage& i) { i.width = 320; }},
            {"a 21-character name", [](VeltoJobImage& i) { std::strcpy(i.name, "ABCDEFGHIJKLMNOPQRSTU"); }},
        };
        for (const auto& r : refused) {
            // Changes a copy, so the shared image stays valid for the next row and the next port.
            auto bad = std::make_unique<VeltoJobImage>(*image);
            r.change(*bad);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetJobImage(no, 3, 9, bad.get()); }), kBad) << r.what;
        }
        // The first pair spells out its type and fixes the element type of the list; the bare
        // pairs after it rely on that. Each pair has one number just outside jobs 0 to 4 or images
        // 0 to 9.
        for (const std::pair<int, int>& refused : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 10}})
            EXPECT_EQ(WithInjectedError([&] {
                          return VeltoSDK_SetJobImage(no, refused.first, refused.second, image.get());
                      }),
                      kBad)
                << "job " << refused.first << " image " << refused.second;
    }
    // Number 99 has no connection, as the last call of this test shows. The null record answers
    // kBad and not the connection error, which proves the order of the two checks.
    EXPECT_EQ(VeltoSDK_SetJobImage(99, 0, 0, nullptr), kBad) << "a null record before the number is looked up";
    EXPECT_EQ(VeltoSDK_GetJobImage(99, 0, 0, nullptr), kBad);
    EXPECT_EQ(VeltoSDK_SetJobImage(99, 0, 0, image.get()), VELTO_RET_CONNECTION_ERROR);
}

// --------------------------------------------------------------- job identifiers
TEST_F(ReferenceClaimsDisplayMaintenance, JobIdentifiersTravelAsSixteenBytes) {
    unsigned char id[16];
    // Byte 5 is zero and the others run from 0xF0 to 0xFF. Handling the identifier as text would
    // stop at the zero, and a conversion that mistreats bytes above 0x7F would change the rest.
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i == 5 ? 0 : 0xF0 + i);
    for (const char* port : {"Halvo_3", "Halvo_4", "Nerro_3", "Nerro_5", "Lodrix_3", "Jekra_4", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        ASSERT_EQ(VeltoSDK_SetJobId(no, 4, id), kOk);
        // Four bytes longer than the identifier, to catch a getter that writes a terminator or
        // more behind it.
        unsigned char back[20];
        std::memset(back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetJobId(no, 4, back), kOk);
        EXPECT_EQ(0, std::memcmp(back, id, 16)) << "all 16 bytes, a zero byte among them";
        for (int i = 16; i < 20; ++i) EXPECT_EQ(back[i], 0x55) << "byte " << i;
    }
}

// --------------------------------------------------------- display conditions
std::vector<int> Range(int first, int last) {
    // Both ends are included. A first value above the last gives an empty list.
    std::vector<int> out;
    for (int v = first; v <= last; ++v) out.push_back(v);
    return out;
}
// Takes the first list by value, so the caller's stays as it was, and appends without sorting. The
// order matters where the result is compared with a capability list: Join(Range(0, 4), {7, 8}) is
// 0 1 2 3 4 7 8.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
bool Holds(const std::vector<int>& list, int v) {
    for (int x : list)
        if (x == v) return true;
    return false;
}

// What one port accepts. The colour spaces and equations are compared with the capability lists
// element by element, so they must stand in the instrument's order. The last illuminant is also
// used for the second condition, so that list must not be empty.
struct DisplayModel {
    const char* port;
    std::vector<int> illuminants;  // of the first condition
    std::vector<int> colorSpaces;
    std::vector<int> equations;
};
// The lists have gaps as well as ends: Wexo_1 takes no illuminant 5 or 6, and Dorvo no colour
// space 2. The loops below therefore try every code and not the ends alone.
const DisplayModel kDisplayModels[] = {
    {"Halvo_1", Range(1, 14), Range(0, 5), Range(0, 4)},
    {"Halvo_4", Range(1, 14), Range(0, 5), Join(Range(0, 4), {7})},
    {"Nerro_1", Range(1, 14), Range(0, 5), Join(Range(0, 4), {7})},
    {"Nerro_4", Range(1, 14), Range(0, 5), Join(Range(0, 4), {7, 8})},
    {"Nerro_5", Range(1, 23), Range(0, 5), Join(Range(0, 4), {7, 8})},
    {"Lodrix_2", Range(1, 14), Range(0, 5), Join(Range(0, 4), {7})},
    {"Lodrix_5", Range(1, 23), Range(0, 5), Join(Range(0, 4), {7, 8})},
    {"Jekra_1", Range(1, 14), Range(0, 5), Join(Range(0, 4), {7})},
    {"Jekra_3", Range(1, 14), Range(0, 5), Join(Range(0, 4), {7, 8})},
    {"Jekra_5", Range(1, 23), Range(0, 5), Join(Range(0, 4), {7, 8})},
    {"Brask_1", Range(1, 25), Range(0, 5), Join(Range(0, 4), {7, 8, 9})},
    {"Tavik_1", Range(1, 25), Range(0, 5), Join(Range(0, 4), {7, 8, 9})},
    {"Dorvo_1", Range(1, 13), {0, 1, 3, 4, 5}, Range(0, 3)},
    {"Dorvo_3", Range(1, 13), {0, 1, 3, 4, 5}, Range(0, 3)},
    {"Wexo_1", Join(Range(1, 4), Range(7, 13)), {0, 1}, Join(Range(0, 3), {5, 6})},
    {"Wexo_2", Join(Range(1, 4), Range(7, 14)), {0, 1}, Join(Range(0, 3), {5, 6, 7})},
    {"Wexo_3", Join(Range(1, 4), Range(7, 14)), {0, 1}, Join(Range(0, 3), {5, 6, 7})},
};

// Sets the second condition once, then changes the first with every illuminant and checks each
// time that the second has not moved. An accepted code is read back, and a refused one is also
// tried with an injected error to show when the refusal falls.
TEST_F(ReferenceClaimsDisplayMaintenance, ObserverAndIlluminantTakeTheModelsCodesAndLeaveTheOtherCondition) {
    for (const DisplayModel& m : kDisplayModels) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(On(m.port));
        // Where the observers are read first, that read takes the injected error and its failure
        // is returned. Jekra_5 judges the codes before any exchange and answers kBad.
        const bool readsFirst = std::string_view(m.port) != "Jekra_5";
        // The last illuminant with observer 1 gives the second condition a fixed value to watch
        // while the first goes through all the others.
        ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 1, m.illuminants.back()), kOk);
        // The widest lists go from 1 to 25, so this covers values on both sides of every list, 0
        // included.
        for (int ill = -1; ill <= 27; ++ill) {
            SCOPED_TRACE(::testing::Message() << "illuminant " << ill);
            const bool taken = Holds(m.illuminants, ill);
            if (!taken) {
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetObserverAndIlluminant(no, 0, 0, ill); }),
                          readsFirst ? kInjected : kBad)
                    << (readsFirst ? "the observers are read first" : "nothing is sent");
            }
            // The observer alternates between 0 and 1 with the illuminant. For -1 the remainder is
            // -1 in C++, so both arguments are out of range there; the call is refused either way.
            EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, ill % 2, ill), taken ? kOk : kBad);
            int32_t obs = -1, got = -1;
            ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &got), kOk);
            EXPECT_EQ(obs, 1) << "the second condition is left as it is";
            EXPECT_EQ(got, m.illuminants.back());
            if (!taken) continue;
            ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &got), kOk);
            EXPECT_EQ(obs, ill % 2);
            EXPECT_EQ(got, ill);
        }
        // Illuminant 1 is in every row's list, so the refusal comes from the observer.
        for (int obs : {-1, 2}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetObserverAndIlluminant(no, 0, obs, 1); }),
                      readsFirst ? kInjected : kBad)
                << "observer " << obs;
            EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, obs, 1), kBad) << "observer " << obs;
        }
        EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 0), kBad) << "the first condition has an illuminant";
        // The two conditions differ in this one code: 0 is refused as the first illuminant and
        // stored as the second.
        ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 0), kOk) << "the second takes 0, none";
        // Neither start value is 0, so the 0 read below was written by the getter.
        int32_t obs = -1, ill = -1;
        ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), kOk);
        EXPECT_EQ(ill, 0);
    }
}

// These setters know their codes without asking the instrument, so a refusal leaves the injected
// error pending. The observer setter on most rows and the custom index setter read first.
TEST_F(ReferenceClaimsDisplayMaintenance, ColourSpaceAndEquationTakeTheListedCodesAndRefuseOthersBeforeSending) {
    for (const DisplayModel& m : kDisplayModels) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(On(m.port));
        // The vectors are compared whole: a missing, additional or reordered code fails before the
        // settings are tried.
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfColorSpace), m.colorSpaces);
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfEquation), m.equations);
        // Puts both settings through one loop by way of function pointers. The code list is held
        // by reference to the row of kDisplayModels, which outlives this array.
        const struct {
            const char* what;
            int (*set)(int32_t, int32_t);
            int (*get)(int32_t, int32_t*);
            const std::vector<int>& codes;
        } settings[] = {{"colour space", VeltoSDK_SetColorSpace, VeltoSDK_GetColorSpace, m.colorSpaces},
                        {"equation", VeltoSDK_SetEquation, VeltoSDK_GetEquation, m.equations}};
        for (const auto& s : settings) {
            // Starts below the lowest code and goes past the highest in the table, which is
            // equation 9.
            for (int code = -1; code <= 11; ++code) {
                SCOPED_TRACE(::testing::Message() << s.what << " " << code);
                if (!Holds(s.codes, code)) {
                    EXPECT_EQ(WithInjectedError([&] { return s.set(no, code); }), kBad) << "refused, nothing sent";
                    continue;
                }
                ASSERT_EQ(s.set(no, code), kOk);
                int32_t back = -1;
                ASSERT_EQ(s.get(no, &back), kOk);
                EXPECT_EQ(back, code);
            }
        }
    }
}

// The position is refused before any exchange, as kIntegerRanges claims, but a wrong code only
// after the stored positions have been read. Setting one position means reading all fourteen and
// writing them back with one changed.
TEST_F(ReferenceClaimsDisplayMaintenance, ACustomIndexCodeIsRefusedAfterTheFourteenPositionsAreRead) {
    for (const char* port : {"Halvo_1", "Halvo_3", "Nerro_2", "Lodrix_4", "Jekra_1", "Jekra_5", "Dorvo_1", "Dorvo_3",
                             "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const std::vector<int> codes = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
        ASSERT_GE(codes.size(), 2u);
        // The two ends of the index positions get the two ends of the code list. Position 13 is
        // read only after position 0 has been set, so it also shows that the second write kept it.
        ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 13, codes.back()), kOk);
        ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 0, codes.front()), kOk);
        int32_t back = -99;
        ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 13, &back), kOk);
        EXPECT_EQ(back, codes.back());
        ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 0, &back), kOk);
        EXPECT_EQ(back, codes.front()) << "the other positions are written back as read";
        // The lowest code from -60 up that the model does not list: -60 itself, unless the list
        // holds it. It joins 99 as a second unlisted code below.
        int missing = -60;
        while (Holds(codes, missing)) ++missing;
        const std::string before = Snapshot();
        for (int code : {missing, 99}) {
            // With the error injected, the reading of the positions takes it. The same call
            // without the error gets past the reading and is refused for its code.
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetCustomIndex(no, 5, code); }), kInjected)
                << code << ": the positions are read first";
            EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 5, code), kBad) << code;
        }
        EXPECT_EQ(Snapshot(), before) << "nothing is written";
    }
}

// Mode 0 changes a screen direction of 1 to 0, and mode 1 restores it. The second half starts from
// 0 and ends at 0, so mode 1 does not simply set the direction to 1: it undoes what mode 0
// changed.
TEST_F(ReferenceClaimsDisplayMaintenance, ScreenDirectionFollowsTheOperationMode) {
    for (const char* port : {"Halvo_3", "Halvo_4", "Nerro_1", "Nerro_4", "Lodrix_2", "Jekra_5", "Dorvo_1", "Dorvo_3",
                             "Wexo_1", "Wexo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        int32_t direction = -1;
        ASSERT_EQ(VeltoSDK_SetScreenDirection(no, 1), kOk);
        // The direction must be 1 before this call; from 0 there would be nothing to turn and
        // nothing to restore.
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, 0), kOk);
        ASSERT_EQ(VeltoSDK_GetScreenDirection(no, &direction), kOk);
        EXPECT_EQ(direction, 0) << "going local turns 1 to 0";
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), kOk);
        ASSERT_EQ(VeltoSDK_GetScreenDirection(no, &direction), kOk);
        EXPECT_EQ(direction, 1) << "going remote turns it back";
        // Set after the first round has restored 1, so a value remembered from that round would
        // show up as 1 at the end.
        ASSERT_EQ(VeltoSDK_SetScreenDirection(no, 0), kOk);
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, 0), kOk);
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), kOk);
        ASSERT_EQ(VeltoSDK_GetScreenDirection(no, &direction), kOk);
        EXPECT_EQ(direction, 0) << "a direction of 0 stays";
        // The direction's read fails: the wired models drop the failure and
        // send the mode after it, the wireless ones sent the mode first.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetOperationMode(no, 0); }), Is(kWakeOn) ? kInjected : kOk);
    }
}

// ------------------------------------------------------------ user illuminant
constexpr const char* kKeepsIlluminantName = "Halvo_3+ Nerro_2+ Lodrix_2 Lodrix_3 Lodrix_4 "
                                             "Lodrix_5+ Jekra_2+ Brask Tavik";

// Fills 85 rising values, so a change of order shows, and sets the last to 10000, the upper limit.
// Illuminant(2.0, "N") holds 2, 3 and so on to 85, then 10000. The name field has 16 bytes and is
// copied without a length check; the 11-letter names used here still fit, so their refusal comes
// from the library.
VeltoUserIlluminant Illuminant(double first, const char* name) {
    VeltoUserIlluminant u{};
    for (int i = 0; i < 85; ++i) u.data[i] = first + i;
    u.data[84] = 10000;
    std::memset(u.name, 0, sizeof u.name);
    std::strcpy(u.name, name);
    return u;
}

// Covers models that keep the name and models that do not. On the second kind the name is neither
// checked nor returned, while the 85 values behave the same on both.
TEST_F(ReferenceClaimsDisplayMaintenance, TheUserIlluminantTravelsUnchangedAndOnlySomeModelsKeepItsName) {
    for (const char* port : {"Halvo_1", "Halvo_2", "Halvo_3", "Nerro_1", "Nerro_2", "Nerro_5", "Lodrix_1", "Lodrix_4",
                             "Jekra_1", "Jekra_2", "Jekra_5", "Wexo_2", "Wexo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const bool named = Is(kKeepsIlluminantName);
        const VeltoUserIlluminant u = Illuminant(0.0, "ABCDEFGHIJ");
        ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &u), kOk);
        VeltoUserIlluminant back;
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), kOk);
        // Compared byte for byte. The values are whole numbers, so keeping them as text with six
        // decimals loses nothing.
        EXPECT_EQ(0, std::memcmp(back.data, u.data, sizeof u.data)) << "the 85 values unchanged, in order";
        for (int i = 0; i < 16; ++i) {
            // A getter that keeps names writes exactly ten bytes, without a terminator behind a
            // full name. The others leave all 16 as they were.
            const char expected = named && i < 10 ? u.name[i] : 0x55;
            EXPECT_EQ(back.name[i], expected) << "name byte " << i;
        }
        if (named) {
            const VeltoUserIlluminant unnamed = Illuminant(1.0, "");
            ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &unnamed), kOk);
            // Zeroed here and not filled with the pattern, because the getter may write ten bytes
            // of the field only and the string comparison needs a NUL.
            std::memset(&back, 0, sizeof back);
            ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), kOk);
            EXPECT_STREQ(back.name, "User") << "an empty name is stored as User";
        }
        // On the models without names the call goes out and takes the injected error, since
        // nothing looks at the name.
        const VeltoUserIlluminant longName = Illuminant(2.0, "ABCDEFGHIJK");
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserIlluminant(no, &longName); }),
                  named ? kBad : kInjected)
            << "an 11-character name: refused where the name is kept, else not read";
        // Just outside the limits of 0 and 10000, placed in the middle of the data so that a check
        // of the first value alone would miss them.
        for (double v : {-0.5, 10000.5}) {
            VeltoUserIlluminant bad = Illuminant(0.0, "N");
            bad.data[40] = v;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserIlluminant(no, &bad); }), kBad) << v;
        }
        // Offline the values are kept as text with six decimals.
        VeltoUserIlluminant fine = Illuminant(0.0, "F");
        // 1/3 is stored as 0.333333 and 2.0000004 as 2.000000. The comparison can be exact,
        // because reading that text gives the same double as the literal in the expectation.
        fine.data[3] = 1.0 / 3.0;
        fine.data[4] = 2.0000004;
        ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &fine), kOk);
        ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), kOk);
        EXPECT_EQ(back.data[3], 0.333333) << "rounded to 6 decimals";
        EXPECT_EQ(back.data[4], 2.0);
    }
}

// Writes three different illuminants by number, then reads number 0 with the single getter. After
// that it writes with the single setter and reads number 0 back by number, so the shared place is
// shown in both directions.
TEST_F(ReferenceClaimsDisplayMaintenance, UserIlluminantZeroOfTheMultiFunctionsIsTheSingleOne) {
    for (const char* port : {"Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        for (int n = 0; n < 3; ++n) {
            const std::string name = "Ill" + std::to_string(n);
            // The first value tells the three apart: 0, 10 and 20. The names Ill0 to Ill2 do the
            // same.
            const VeltoUserIlluminant u = Illuminant(10.0 * n, name.c_str());
            ASSERT_EQ(VeltoSDK_SetUserIlluminantMulti(no, n, &u), kOk) << n;
        }
        VeltoUserIlluminant back;
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), kOk);
        EXPECT_EQ(back.data[0], 0.0);
        // Five bytes: four letters and the NUL, which must have replaced the 0x55 fill.
        EXPECT_EQ(0, std::memcmp(back.name, "Ill0", 5));
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetUserIlluminantMulti(no, 2, &back), kOk);
        EXPECT_EQ(back.data[0], 20.0);
        EXPECT_EQ(0, std::memcmp(back.name, "Ill2", 5));
        for (int i = 10; i < 16; ++i) EXPECT_EQ(back.name[i], 0x55) << "name byte " << i << " left as it was";
        const VeltoUserIlluminant single = Illuminant(5.0, "");
        ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &single), kOk);
        // The fill is zero this time because the name is compared as a string.
        std::memset(&back, 0, sizeof back);
        ASSERT_EQ(VeltoSDK_GetUserIlluminantMulti(no, 0, &back), kOk);
        EXPECT_EQ(back.data[0], 5.0);
        EXPECT_STREQ(back.name, "User");
        const VeltoUserIlluminant longName = Illuminant(2.0, "ABCDEFGHIJK");
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserIlluminantMulti(no, 1, &longName); }), kBad);
        for (int n : {-1, 3})
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserIlluminantMulti(no, n, &single); }), kBad) << n;
    }
}

// ------------------------------------------------------------- user equations
constexpr const char* kKeepsEquationNames = "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3 "
                                            "Jekra_4+ Dorvo_2+ Brask Tavik";

// Both texts are exactly 200 characters with no NUL among them, so the test fails if the library
// treats them as terminated strings and cuts off or adds a byte. The names follow the same rule as
// the illuminant's: ten bytes where they are kept, untouched elsewhere.
TEST_F(ReferenceClaimsDisplayMaintenance, UserEquationsKeepTwoHundredBytesEachAndTheNamesWhereTheModelSays) {
    VeltoUserEquation e;
    std::memset(&e, 0, sizeof e);
    for (int i = 0; i < 200; ++i) {
        // Repeats the alphabet every 26 bytes, in capitals for the formula and in small letters
        // for the class, so swapped or shifted fields do not match.
        e.formula[i] = static_cast<char>('A' + i % 26);
        e.user_class[i] = static_cast<char>('a' + i % 26);
    }
    std::strcpy(e.index_name, "INDEXNAME1");
    std::strcpy(e.class_name, "CLASSNAME2");
    for (const char* port : {"Halvo_1", "Halvo_2", "Halvo_3", "Halvo_4", "Nerro_2", "Nerro_3", "Lodrix_1", "Lodrix_5",
                             "Jekra_2", "Jekra_3", "Dorvo_1", "Dorvo_2", "Dorvo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const bool named = Is(kKeepsEquationNames);
        ASSERT_EQ(VeltoSDK_SetUserEquation(no, 2, &e), kOk);
        VeltoUserEquation back;
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetUserEquation(no, 2, &back), kOk);
        EXPECT_EQ(0, std::memcmp(back.formula, e.formula, 200)) << "200 bytes without a NUL";
        EXPECT_EQ(0, std::memcmp(back.user_class, e.user_class, 200));
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(back.index_name[i], named && i < 10 ? e.index_name[i] : 0x55) << "index_name byte " << i;
            EXPECT_EQ(back.class_name[i], named && i < 10 ? e.class_name[i] : 0x55) << "class_name byte " << i;
        }
        // Only class_name is too long, one letter more than the ten a model keeps. The copy leaves
        // the original valid for the equation number check below.
        VeltoUserEquation longName = e;
        std::strcpy(longName.class_name, "CLASSNAME23");
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserEquation(no, 0, &longName); }), named ? kBad : kInjected)
            << "an 11-character name: refused where the names are kept, else ignored";
        for (int n : {-1, 3}) EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetUserEquation(no, n, &e); }), kBad) << n;
    }
}

// ------------------------------------------------------------------ memos
VeltoSupportMemo Memo(const char* date, const char* place, const char* text) {
    // The date field is filled without a terminator when eight characters are given; shorter dates
    // leave NUL bytes behind them. The two other texts are copied unchecked, so the caller must
    // keep them within their arrays, also when a text is meant to be too long for the library.
    VeltoSupportMemo m;
    std::memset(&m, 0, sizeof m);
    std::memcpy(m.date, date, std::strlen(date) < 8 ? std::strlen(date) : 8);
    std::strcpy(m.place, place);
    std::strcpy(m.memo, text);
    return m;
}

// Writes the last memo number with every field at its full length, checks the lengths read back
// against the fill pattern, then tries one character too many in place and in text, and last a
// blank memo.
TEST_F(ReferenceClaimsDisplayMaintenance, SupportMemosKeepSixDateCharactersTwoOfPlaceAndFiftyOfText) {
    const std::string fifty(50, 'M');
    for (const char* port : {"Halvo_1", "Halvo_4", "Nerro_3", "Lodrix_1", "Jekra_5", "Wexo_1", "Wexo_3", "Dorvo_2",
                             "Rilko_1", "Quibra_2", "Pavor_1", "Brask_1", "Tavik_1", "Ulvex_1", "Vardix_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const VeltoSupportMemo m = Memo("20310412", "PL", fifty.c_str());
        ASSERT_EQ(VeltoSDK_SetSupportMemo(no, 20, &m), kOk);
        VeltoSupportMemo back;
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_GetSupportMemo(no, 20, &back), kOk);
        // Read with an explicit length, because a full date has no terminator in the record. The
        // same holds for place and memo below.
        EXPECT_EQ(std::string(back.date, 8), "20310412");
        EXPECT_EQ(std::string(back.place, 2), "PL");
        for (int i = 2; i < 8; ++i) EXPECT_EQ(back.place[i], 0x55) << "place byte " << i << " left as it was";
        EXPECT_EQ(std::string(back.memo, 50), fifty);
        for (int i = 50; i < 64; ++i) EXPECT_EQ(back.memo[i], 0x55) << "memo byte " << i << " left as it was";
        const std::string fiftyOne(51, 'M');
        // The first is too long in place, with three characters, and the second in text, with 51.
        // The other fields of both are acceptable.
        const VeltoSupportMemo refused[] = {Memo("20310412", "PLX", "x"), Memo("20310412", "P", fiftyOne.c_str())};
        for (const VeltoSupportMemo& r : refused)
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetSupportMemo(no, 3, &r); }), kBad) << "too long";
        // Memos are numbered from 1 to 20, unlike the jobs and diagnosis results, which start at
        // 0.
        for (int n : {0, 21}) EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetSupportMemo(no, n, &m); }), kBad) << n;
        const VeltoSupportMemo blank = Memo("", "", "");
        // With the fill in front of the read, the NUL expected in the date must come from the
        // getter.
        std::memset(&back, 0x55, sizeof back);
        ASSERT_EQ(VeltoSDK_SetSupportMemo(no, 7, &blank), kOk);
        ASSERT_EQ(VeltoSDK_GetSupportMemo(no, 7, &back), kOk);
        EXPECT_EQ(back.date[0], 0) << "a blank stored date reads with a NUL first byte";
    }
}

// ------------------------------------------------------------------ dates
TEST_F(ReferenceClaimsDisplayMaintenance, DatesTakeTheirFieldRangesAndReadBackWithFourDigitYears) {
    // Each refused case leaves the range in one field. The fields are checked one by one and not
    // as a calendar date, which is why 31 February is accepted.
    const struct {
        const char* what;
        VeltoDateTime date;
        bool taken;
    } cases[] = {
        {"the first", {2000, 1, 1, 0, 0, 0}, true},        {"the last", {2255, 12, 31, 23, 59, 59}, true},
        {"31 February", {2031, 2, 31, 12, 0, 0}, true},    {"year 1999", {1999, 6, 1, 0, 0, 0}, false},
        {"year 2256", {2256, 6, 1, 0, 0, 0}, false},       {"month 0", {2031, 0, 1, 0, 0, 0}, false},
        {"month 13", {2031, 13, 1, 0, 0, 0}, false},       {"day 0", {2031, 6, 0, 0, 0, 0}, false},
        {"day 32", {2031, 6, 32, 0, 0, 0}, false},         {"hour 24", {2031, 6, 1, 24, 0, 0}, false},
        {"minute 60", {2031, 6, 1, 0, 60, 0}, false},      {"second 60", {2031, 6, 1, 0, 0, 60}, false},
        {"second -1", {2031, 6, 1, 0, 0, -1}, false},
    };
    // The two dates share their signatures and their rules, so one loop covers both.
    const struct {
        const char* what;
        int (*set)(int32_t, const VeltoDateTime*);
        int (*get)(int32_t, VeltoDateTime*);
    } dates[] = {{"annual calibration", VeltoSDK_SetAnnualCalibrationDate, VeltoSDK_GetAnnualCalibrationDate},
                 {"diagnosis", VeltoSDK_SetDiagnosisDate, VeltoSDK_GetDiagnosisDate}};
    for (const char* port : {"Halvo_1", "Halvo_3", "Nerro_1", "Nerro_5", "Lodrix_2", "Jekra_4", "Wexo_1", "Wexo_2",
                             "Dorvo_1", "Rilko_2", "Sultor_1", "Quibra_1", "Pavor_2", "Brask_1", "Tavik_1", "Ulvex_1",
                             "Vardix_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        for (const auto& d : dates) {
            for (const auto& c : cases) {
                SCOPED_TRACE(::testing::Message() << d.what << ", " << c.what);
                if (!c.taken) {
                    EXPECT_EQ(WithInjectedError([&] { return d.set(no, &c.date); }), kBad) << "refused, nothing sent";
                    continue;
                }
                ASSERT_EQ(d.set(no, &c.date), kOk);
                VeltoDateTime back{};
                ASSERT_EQ(d.get(no, &back), kOk);
                // Compares the six fields as one block. The year comes back with four digits, just
                // as it was given.
                EXPECT_EQ(0, std::memcmp(&back, &c.date, sizeof back)) << back.year << "-" << back.month << "-" << back.day;
            }
        }
        // The optional date 2 is the annual-calibration date, its year counted from 2000.
        const VeltoDateTime annual{2031, 7, 9, 10, 11, 12};
        // The date is set with its own setter and read through VeltoSDK_GetOptionalDate, so the
        // two functions are shown to use the same stored value, with the year as 2031 - 2000 = 31.
        ASSERT_EQ(VeltoSDK_SetAnnualCalibrationDate(no, &annual), kOk);
        VeltoDateTime optional{};
        ASSERT_EQ(VeltoSDK_GetOptionalDate(no, 2, &optional), kOk);
        EXPECT_EQ(optional.year, 31);
        EXPECT_EQ(optional.month, 7);
        EXPECT_EQ(optional.day, 9);
        EXPECT_EQ(optional.hour, 10);
        EXPECT_EQ(optional.minute, 11);
        EXPECT_EQ(optional.second, 12);
        // Types 0 and 1, two further dates, their years as kept too.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MTR_9_Year", "33"));
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MTR_2_Year", "34"));
        for (int type : {0, 1}) {
            // The fill gives the month a value far above 12, so the range check below passes only
            // if the getter wrote it.
            std::memset(&optional, 0x55, sizeof optional);
            ASSERT_EQ(VeltoSDK_GetOptionalDate(no, type, &optional), kOk) << type;
            EXPECT_EQ(optional.year, 33 + type) << "type " << type;
            EXPECT_TRUE(optional.month >= 1 && optional.month <= 12) << "type " << type;
        }
        // The annual-calibration interval, 1 to 36 months.
        for (int months : {1, 36}) {
            ASSERT_EQ(VeltoSDK_SetAnnualCalibrationInterval(no, months), kOk);
            int32_t back = -1;
            ASSERT_EQ(VeltoSDK_GetAnnualCalibrationInterval(no, &back), kOk);
            EXPECT_EQ(back, months);
        }
    }
}

// -------------------------------------------------------------- diagnosis
TEST_F(ReferenceClaimsDisplayMaintenance, DiagnosisResultsAndDateAreWrittenEachKeepingTheOthers) {
    for (const char* port : {"Halvo_1", "Halvo_2", "Halvo_4", "Nerro_2", "Lodrix_5", "Jekra_1", "Wexo_1", "Wexo_3",
                             "Dorvo_3", "Rilko_1", "Quibra_2", "Pavor_1", "Brask_1", "Tavik_1", "Ulvex_1", "Vardix_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const int low = Is("Halvo_1 Wexo_1") ? 1 : 0;
        const VeltoDateTime date{2032, 3, 4, 5, 6, 7};
        ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &date), kOk);
        // Values that differ from one another, 3, 0 and 2 or 3, 1 and 2, so a result stored in the
        // wrong place is noticed.
        const int values[3] = {3, low, 2};
        for (int id = 0; id < 3; ++id) ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, id, values[id]), kOk) << id;
        // Differs from the first date in every field, so a date left over from the earlier write
        // cannot pass for the new one.
        const VeltoDateTime later{2033, 4, 5, 6, 7, 8};
        ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &later), kOk);
        for (int id = 0; id < 3; ++id) {
            int32_t info = -1;
            ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, id, &info), kOk);
            EXPECT_EQ(info, values[id]) << "result " << id << " kept by the date's write";
        }
        VeltoDateTime back{};
        ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &back), kOk);
        EXPECT_EQ(0, std::memcmp(&back, &later, sizeof back)) << "the date kept by the results' writes";
        // One more result is written after the later date. The date and result 2 must both come
        // through, while result 1 changes.
        ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 1, 3), kOk);
        ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &back), kOk);
        EXPECT_EQ(0, std::memcmp(&back, &later, sizeof back));
        int32_t info = -1;
        ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, 2, &info), kOk);
        EXPECT_EQ(info, 2);
        // The identifier: kept by a result's write, replaced by the date's.
        const std::string id = "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16";
        // The map keeps the identifier as sixteen decimal byte values joined by @. Different
        // numbers make any change visible.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MTR_10_Uuid", id));
        ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, low), kOk);
        EXPECT_EQ(MapValue("MTR_10_Uuid"), id);
        // Unlike a result's write, the date's write sets the identifier anew: 117, 117, 105 and
        // 100 are the letters of "uuid" and each 32 is a blank.
        ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &date), kOk);
        EXPECT_EQ(MapValue("MTR_10_Uuid"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32") << "\"uuid\" and 12 blanks";
        // A record without a valid date is read and cannot be written back.
        ASSERT_NO_FATAL_FAILURE(SetMapValue("MTR_10_Month", "0"));
        const std::string before = Snapshot();
        // The injected error shows that the record is read before the refusal. The same call
        // without it gets the record, finds month 0 and answers kBad.
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDiagnosisInfo(no, 1, 2); }), kInjected) << "read first";
        EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 1, 2), kBad);
        EXPECT_EQ(Snapshot(), before) << "nothing is written";
    }
}

// A record one of whose results holds a code without an interface value
// (the lowest such code: 3 where the values are 1 to 3, else 4) is not
// written back by any result's Set, the one that would replace it too:
// 25 and the map as it was. Offline every result's Get answers 25 as well
// meanwhile (the simulator refuses the record it would read); with the
// code put back, the results read and take values again.
TEST_F(ReferenceClaimsDisplayMaintenance, AResultWithoutAnInterfaceValueStopsEveryResultsWrite) {
    // The three places where a result's code is kept. The test spoils one at a time and tries
    // every result against it.
    const char* const keys[3] = {"MTR_10_Repeatability", "MTR_10_Reproducibility", "MTR_10_LightSource"};
    for (const std::string& port : kPorts) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const int low = Is("Halvo_1 Wexo_1") ? 1 : 0;
        const VeltoDateTime date{2032, 3, 4, 5, 6, 7};
        ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &date), kOk);
        // 2 is accepted by every model, whether its results start at 0 or at 1, so the record
        // begins in a state that can be written back.
        for (int id = 0; id < 3; ++id) ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, id, 2), kOk) << id;
        // The good state, compared once more at the end to show that spoiling and restoring left
        // no trace.
        const std::string written = Snapshot();
        for (int held = 0; held < 3; ++held) {
            SCOPED_TRACE(keys[held]);
            // Remembered as the map holds it, so it can be put back without knowing how the
            // interface value is coded.
            const std::string kept = MapValue(keys[held]);
            ASSERT_NO_FATAL_FAILURE(SetMapValue(keys[held], low == 1 ? "3" : "4"));
            const std::string before = Snapshot();
            for (int id = 0; id < 3; ++id) {
                // Uses the lowest value the model takes, so the refusal comes from the stored code
                // and not from the argument.
                EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, id, low), kBad) << "result " << id;
                int32_t info = -1;
                EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, id, &info), kBad) << "result " << id;
                EXPECT_EQ(info, -1) << "result " << id;
            }
            EXPECT_EQ(Snapshot(), before) << "nothing is written";
            // Must come before the next round, which would otherwise start with two spoiled
            // results and could not show that one is enough.
            ASSERT_NO_FATAL_FAILURE(SetMapValue(keys[held], kept));
        }
        EXPECT_EQ(Snapshot(), written);
        int32_t info = -1;
        EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 1, &info), kOk);
        EXPECT_EQ(info, 2);
        EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, low), kOk) << "the record as written takes a result again";
    }
}

// --------------------------------------------------------- environmental data
TEST_F(ReferenceClaimsDisplayMaintenance, EnvironmentalDataReadMinusTwoHundredForAValueNotRecorded) {
    // The three reads share one signature. What is already recorded may differ between
    // calibrations and ports, so the first loop accepts two answers and checks that the record
    // fits the one given.
    const struct {
        const char* what;
        int (*get)(int32_t, VeltoEnvData*);
    } reads[] = {{"zero", VeltoSDK_GetEnvironmentalDataForZeroCal},
                 {"white", VeltoSDK_GetEnvironmentalDataForWhiteCal},
                 {"user", VeltoSDK_GetEnvironmentalDataForUserCal}};
    for (const char* port : {"Ulvex_1", "Vardix_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        for (const auto& r : reads) {
            SCOPED_TRACE(r.what);
            // A start value that is neither the -200 for missing data nor taken as a reading: if a
            // 7 is still there, the getter did not write the field.
            VeltoEnvData data{7, 7};
            const int answer = r.get(no, &data);
            // The record is filled even though the answer is not kOk; both fields must then hold
            // -200.
            if (answer == VELTO_RET_NO_DATA) {
                EXPECT_EQ(data.temperature, -200) << "neither value recorded";
                EXPECT_EQ(data.humidity, -200);
            } else {
                EXPECT_EQ(answer, kOk);
                EXPECT_TRUE(data.temperature != 7 && data.humidity != 7) << "both written";
            }
        }
        // The zero calibration goes first, then the white one, whose readings are examined next.
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), kOk);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
        VeltoEnvData white{7, 7};
        EXPECT_EQ(VeltoSDK_GetEnvironmentalDataForWhiteCal(no, &white), kOk) << "recorded by the white calibration";
        EXPECT_NE(white.temperature, -200);
        EXPECT_NE(white.humidity, -200);
    }
}

// --------------------------------------------------------------- lamp checks
TEST_F(ReferenceClaimsDisplayMaintenance, TheOneLampModelsFillTheOtherLampsWithTheirPlaceholders) {
    // On the Quibra models lamps 2 and 3 get a fixed value, and the two functions use different
    // ones: 0 for a flash count and -1 for an intensity ratio.
    for (const char* port : {"Rilko_1", "Rilko_2", "Sultor_1", "Quibra_1", "Quibra_2"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const bool oneLamp = Is("Quibra");
        // -7 is neither placeholder nor an accepted reading, so an entry the call left alone fails
        // the expectations.
        int32_t count[3] = {-7, -7, -7};
        ASSERT_EQ(VeltoSDK_GetFlashCount(no, &count[0], &count[1], &count[2]), kOk);
        EXPECT_GE(count[0], 0);
        for (int lamp = 1; lamp < 3; ++lamp) {
            if (oneLamp)
                EXPECT_EQ(count[lamp], 0) << "lamp " << lamp + 1;
            else
                EXPECT_GE(count[lamp], 0) << "lamp " << lamp + 1;
        }
        // Set to 1 beforehand, so that a check which changed the component and did not restore it
        // would be seen in the read below.
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), kOk);
        int32_t ratio[3] = {-7, -7, -7};
        ASSERT_EQ(VeltoSDK_CheckLampIntensity(no, &ratio[0], &ratio[1], &ratio[2]), kOk);
        int32_t scie = -1;
        ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &scie), kOk);
        EXPECT_EQ(scie, 1) << "the check switches to SCI and back";
        EXPECT_GE(ratio[0], 0);
        for (int lamp = 1; lamp < 3; ++lamp) {
            if (oneLamp)
                EXPECT_EQ(ratio[lamp], -1) << "lamp " << lamp + 1;
            else
                EXPECT_GE(ratio[lamp], 0) << "lamp " << lamp + 1;
        }
    }
}

TEST_F(ReferenceClaimsDisplayMaintenance, TheColourLampCheckFillsTheRatiosItsFamilyHas) {
    // Which of the three ratios a family fills; the others read 0.
    const struct {
        const char* port;
        // Indexed like the three ratio arguments: filled[0] belongs to the first. Jekra and Dorvo
        // have only the second one set.
        bool filled[3];
    } models[] = {
        {"Halvo_1", {true, false, false}},  {"Halvo_4", {true, false, false}}, {"Brask_1", {true, false, false}},
        {"Tavik_1", {true, false, false}},  {"Quibra_1", {true, false, false}}, {"Ulvex_1", {true, false, false}},
        {"Vardix_1", {true, false, false}}, {"Jekra_1", {false, true, false}}, {"Jekra_5", {false, true, false}},
        {"Dorvo_1", {false, true, false}},  {"Dorvo_3", {false, true, false}}, {"Nerro_1", {true, true, false}},
        {"Nerro_5", {true, true, false}},   {"Lodrix_3", {true, true, false}}, {"Wexo_1", {true, true, false}},
        {"Wexo_3", {true, true, false}},    {"Rilko_1", {true, true, true}},   {"Rilko_2", {true, true, true}},
        {"Pavor_1", {true, true, true}},    {"Pavor_2", {true, true, true}},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(On(m.port));
        // The calibrations are tried on these two families after showing that the check refuses to
        // run without them. The other ports go straight to the check.
        if (Is("Nerro Lodrix")) {
            float r[3];
            EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r[0], &r[1], &r[2]), VELTO_RET_NOT_CALIBRATED)
                << "the check measures";
            ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), kOk);
            ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
            // Some of these models have no gloss calibration, so not supported counts as done
            // here; another failure would stop the test.
            const int gloss = VeltoSDK_PerformGlossCalibration(no);
            ASSERT_TRUE(gloss == kOk || gloss == kNotSupported) << gloss;
        }
        // Neither positive nor zero, so both a ratio and the 0 for one that the family lacks have
        // to be written by the call.
        float ratio[3] = {-7, -7, -7};
        ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &ratio[0], &ratio[1], &ratio[2]), kOk);
        for (int i = 0; i < 3; ++i) {
            if (m.filled[i])
                EXPECT_GT(ratio[i], 0.0f) << "ratio " << i + 1;
            else
                EXPECT_EQ(ratio[i], 0.0f) << "ratio " << i + 1;
        }
    }
}

// -------------------------------------------------------------- screen image
TEST_F(ReferenceClaimsDisplayMaintenance, TheScreenImageHasItsFamilysSizeAndZerosAfterIt) {
    // The record has room for 153600 pixels, which is 320 x 480, so it is kept on the heap and
    // used again for each port.
    auto image = std::make_unique<VeltoScreenImage>();
    for (const char* port : {"Halvo_1", "Halvo_4", "Nerro_2", "Lodrix_5", "Jekra_3", "Dorvo_1", "Brask_1", "Tavik_1",
                             "Wexo_1", "Wexo_3"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        // Makes the pixels behind a smaller image non-zero, so the zeros expected there must be
        // written by the call.
        std::memset(image.get(), 0x55, sizeof *image);
        ASSERT_EQ(VeltoSDK_GetScreenImage(no, image.get()), kOk);
        const bool wexo = Is("Wexo");
        EXPECT_EQ(image->width, wexo ? 320 : 240);
        EXPECT_EQ(image->height, wexo ? 480 : 320);
        const int pixels = image->width * image->height;
        int nonZeroAfter = 0;
        // For 240 x 320 the image ends at 76800 and as many entries have to be zero. A 320 x 480
        // image fills the whole array, and the loop does not run.
        for (int i = pixels; i < 153600; ++i) nonZeroAfter += image->data[i] != 0;
        EXPECT_EQ(nonZeroAfter, 0) << "entries after width x height";
        int outside = 0;
        // The second bound keeps the loop inside the array when width and height are wrong, since
        // the size checks above let the test go on. The mask picks out the top byte, which must be
        // clear.
        for (int i = 0; i < pixels && i < 153600; ++i) outside += (image->data[i] & ~0xFFFFFF) != 0;
        EXPECT_EQ(outside, 0) << "pixels of 0x00RRGGBB";
    }
    // The same order of checks as for the job image: number 99 has no connection, and yet the null
    // pointer is what is reported.
    EXPECT_EQ(VeltoSDK_GetScreenImage(99, nullptr), kBad) << "a null image before the number is looked up";
    EXPECT_EQ(VeltoSDK_GetScreenImage(99, image.get()), VELTO_RET_CONNECTION_ERROR);
}

// ---------------------------------------------------------- plain switches
// Settings of 0 and 1 read back as written.
TEST_F(ReferenceClaimsDisplayMaintenance, SwitchesReadBackAsWritten) {
    // Each switch on the models its setter's row names.
    const struct {
        // The name without the prefix, as the generated table has it. The getter is tried on the
        // same models as the setter, so both must be offered together.
        const char* setter;
        int (*set)(int32_t, int32_t);
        int (*get)(int32_t, int32_t*);
        const char* what;
    } switches[] = {
        {"SetOutputMinus", VeltoSDK_SetOutputMinus, VeltoSDK_GetOutputMinus, "output minus"},
        {"SetDirection", VeltoSDK_SetDirection, VeltoSDK_GetDirection, "direction"},
        {"SetEnableClearUsingCalibrationInterval", VeltoSDK_SetEnableClearUsingCalibrationInterval,
         VeltoSDK_GetEnableClearUsingCalibrationInterval, "clear using the calibration interval"},
        {"SetWarningForTemperature", VeltoSDK_SetWarningForTemperature, VeltoSDK_GetWarningForTemperature,
         "temperature warning"},
    };
    for (const std::string& port : kPorts) {
        SCOPED_TRACE(port);
        bool any = false;
        // Looked up before connecting, so ports with none of these switches are skipped without
        // the cost of a connection.
        for (const auto& s : switches) any = any || Offers(s.setter, port);
        if (!any) continue;
        ASSERT_NO_FATAL_FAILURE(On(port));
        for (const auto& s : switches) {
            if (!Offers(s.setter, port)) continue;
            // Whatever the setting is at the start, this order contains a change to 0 and a change
            // back to 1.
            for (int v : {1, 0, 1}) {
                const int set = s.set(no, v);
                // Some answers carry a warning along with the result. That counts as success here,
                // and the value must still read back as written.
                EXPECT_TRUE(set == kOk || set == VELTO_RET_WARNING) << s.what << " " << set;
                int32_t back = -1;
                const int get = s.get(no, &back);
                EXPECT_TRUE(get == kOk || get == VELTO_RET_WARNING) << s.what << " " << get;
                EXPECT_EQ(back, v) << s.what;
            }
        }
    }
}

// ---------------------------------------------------------------- counters
// The counter ids below 1000 each model keeps, as "a b-c" ranges.
std::vector<int> Ids(std::string_view list) {
    // Turns a text such as "101 103-105" into 101, 103, 104, 105, in the order written. Words must
    // be separated by exactly one blank: an empty word would make std::stoi throw.
    std::vector<int> out;
    while (!list.empty()) {
        // Without a further blank this is npos, and taking a substring of that length gives the
        // whole rest, so the last word needs no special case.
        const std::size_t end = list.find(' ');
        const std::string word(list.substr(0, end));
        const std::size_t dash = word.find('-');
        const int first = std::stoi(word.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(word.substr(dash + 1));
        for (int id = first; id <= last; ++id) out.push_back(id);
        // An empty view after the last word ends the loop. Adding 1 to npos would wrap to 0 and
        // start the text again, hence the test.
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return out;
}
// The list must be complete for ids below 1000, since the test expects a refusal for each id that
// is not in it.
const struct CounterModel {
    const char* port;
    const char* ids;
} kCounterModels[] = {
    {"Halvo_1", "1 101 103-105 201 202 301 305 401-410"},
    {"Halvo_4", "1 101 103-105 201 202 301 305 401-410"},
    {"Nerro_1", "1 101 103-105 107 110 111 201 202 204 301 302 305 401-410"},
    {"Nerro_3", "1 101 103-105 107 110-112 120-122 201 202 204 301 302 305 401-410"},
    {"Lodrix_1", "1 101 103-105 110 111 201 202 204 301 302 401-410"},
    {"Lodrix_5", "1 101 103-105 110-112 120-122 201 202 204 301 302 401-410"},
    {"Jekra_1", "1 101 103 105 110 111 202 204 302 401-410"},
    {"Jekra_4", "1 101 103 105 110-112 202 204 302 401-410"},
    {"Dorvo_2", "1 101 103 105 110-112 202 204 302 401-410"},
    {"Brask_1", "1 101 103-105 110-112 201 204 206 301 306 401-410 412"},
    {"Tavik_1", "1 101 103 105 110-112 204 206 301 306 401-410"},
    {"Wexo_1", "1 101 105 203 301 401-411"},
    {"Wexo_3", "1 101 105 203 301 401-411"},
    {"Rilko_1", "1 101-108 110-112 120-123 201 202 204 205 301-303 305 306 401 402"},
    {"Sultor_2", "1 101-108 110-112 120-123 201 202 204 205 301-303 305 306 401 402"},
    {"Quibra_1", "1 101-105 110-112 120 201 202 204 301 306 401 402"},
    {"Pavor_2", "1 101-103 120-123 201 202 301-303 401"},
    {"Ulvex_1", "1 101-106 108 110-112 120-122 201 202 204 207 301 306 401 402"},
    {"Vardix_1", "1 101 104 105 109-112 120-122 201 202 204 207-209 301 306 401 402"},
};

// Goes through all ids from 0 to 999. An id that is not kept must be refused by both functions and
// leave the output alone; a kept one must take a value, return it and refuse a negative count
// before sending.
TEST_F(ReferenceClaimsDisplayMaintenance, CountersBelowAThousandAreTheOnesTheModelKeeps) {
    for (const CounterModel& m : kCounterModels) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(On(m.port));
        const std::vector<int> kept = Ids(m.ids);
        // On these families the getter exchanges something with the instrument before it refuses
        // an unknown id of 1 or more. The others refuse without sending.
        const bool camera = Is("Rilko Quibra Pavor Ulvex Vardix");
        // These setters read before refusing from id 101 on. Quibra does so only above 400, and is
        // handled where setterReads is computed.
        const bool setterReadsFirst = Is("Rilko Ulvex Vardix");
        for (int id = 0; id < 1000; ++id) {
            SCOPED_TRACE(::testing::Message() << "id " << id);
            int32_t value = -7;
            if (!Holds(kept, id)) {
                EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &value), kBad);
                EXPECT_EQ(value, -7);
                EXPECT_EQ(VeltoSDK_SetMetrics(no, id, 3), kBad);
                if (id > 500) continue;
                const bool getterReads = camera && id >= 1;  // an id below 1 is in no group
                // Id 150 on Rilko_1 is therefore read first by getter and setter, while id 50 is
                // read first by the getter alone. On Quibra_1 the setter reads first at 450 but
                // not at 400.
                const bool setterReads = (setterReadsFirst && id > 100) || (Is("Quibra") && id > 400);
                if (id % 50 != 0 && id != 1) continue;  // the read-first claims on a sample of ids
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetMetrics(no, id, &value); }),
                          getterReads ? kInjected : kBad);
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetMetrics(no, id, 3); }),
                          setterReads ? kInjected : kBad);
                continue;
            }
            // A different number for each id, so two counters that share a place, or a getter that
            // reads its neighbour, would be noticed.
            ASSERT_EQ(VeltoSDK_SetMetrics(no, id, 1000 + id), kOk);
            ASSERT_EQ(VeltoSDK_GetMetrics(no, id, &value), kOk);
            EXPECT_EQ(value, 1000 + id);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetMetrics(no, id, -1); }), kBad)
                << "a negative count of a kept counter is refused before anything is sent";
        }
        // The highest value of a signed 32-bit count, tried on one counter. It must come back
        // without overflowing or being cut.
        ASSERT_EQ(VeltoSDK_SetMetrics(no, kept.front(), 2147483647), kOk);
        int32_t value = -7;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, kept.front(), &value), kOk);
        EXPECT_EQ(value, 2147483647);
    }
}

// --------------------------------------------------- the remaining claims
TEST_F(ReferenceClaimsDisplayMaintenance, TheLampCheckRunsTheReadyCheckBeforeItsOwnRefusals) {
    for (const char* port : {"Rilko_1", "Sultor_2", "Quibra_1", "Quibra_2", "Pavor_1", "Pavor_2", "Ulvex_1", "Vardix_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const bool offered = Is("Rilko Quibra");
        int32_t r2 = 0, r3 = 0;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_CheckLampIntensity(no, nullptr, &r2, &r3); }), kInjected)
            << "the ready check reads first";
        // Without the error the ready check passes and the function's own refusal appears: the
        // null pointer where it is offered, not supported elsewhere.
        EXPECT_EQ(VeltoSDK_CheckLampIntensity(no, nullptr, &r2, &r3), offered ? kBad : kNotSupported);
    }
}

TEST_F(ReferenceClaimsDisplayMaintenance, TheSimulatorTakesAVariationCodeWithoutKeepingIt) {
    for (const char* port : {"Halvo_1", "Nerro_4", "Jekra_2", "Dorvo_1", "Rilko_2", "Quibra_1", "Pavor_1", "Brask_1",
                             "Ulvex_1", "Vardix_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        VeltoInstrumentInfoEx before{}, after{};
        ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &before), kOk);
        // Picks an end of the range that differs from the code reported now. Writing the current
        // code again could not show that the simulator drops it.
        const int code = before.VariationCode == 999 ? 0 : 999;
        ASSERT_EQ(VeltoSDK_SetVariationCode(no, code), kOk);
        ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &after), kOk);
        // The setter answered kOk, yet the old code is still reported, so this test fails if the
        // simulator starts to store it.
        EXPECT_EQ(after.VariationCode, before.VariationCode);
    }
}

TEST_F(ReferenceClaimsDisplayMaintenance, FunctionSwitchesReadBackAsWritten) {
    for (const char* port : {"Halvo_3", "Halvo_4", "Nerro_1", "Nerro_5", "Lodrix_2", "Jekra_1", "Jekra_5", "Dorvo_1",
                             "Dorvo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const std::vector<int> codes = Capability(VeltoSDK_GetCapabilityOfFunction);
        ASSERT_FALSE(codes.empty());
        // The first and the last code of the model's own list stand for the rest. The list is
        // checked for being empty above, since front and back need an element.
        for (int code : {codes.front(), codes.back()}) {
            for (int enable : {0, 1}) {
                ASSERT_EQ(VeltoSDK_SetFunctionEnable(no, code, enable), kOk) << code;
                int32_t back = -1;
                ASSERT_EQ(VeltoSDK_GetFunctionEnable(no, code, &back), kOk) << code;
                EXPECT_EQ(back, enable) << code;
            }
        }
    }
}

TEST_F(ReferenceClaimsDisplayMaintenance, PressingAKeyOfflineChangesNothing) {
    for (const char* port : {"Halvo_1", "Nerro_5", "Wexo_2", "Dorvo_3", "Rilko_1", "Quibra_2", "Brask_1", "Ulvex_1"}) {
        SCOPED_TRACE(port);
        ASSERT_NO_FATAL_FAILURE(On(port));
        const std::string before = Snapshot();
        // Keys 0 to 10 are accepted by every port listed. Brask's additional key 11 is left to the
        // range table.
        for (int key = 0; key <= 10; ++key) ASSERT_EQ(VeltoSDK_PressKey(no, key), kOk) << key;
        EXPECT_EQ(Snapshot(), before);
    }
}

// The job identifier at every log level: neither its bytes nor their hex
// or decimal spelling reach the log.
TEST_F(ReferenceClaimsDisplayMaintenance, TheJobIdentifierIsNotWrittenToTheLog) {
    // A random number in the name keeps runs at the same time apart. The directory must be new,
    // because every file in it is searched below.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velto_jobid_" + std::to_string(std::random_device{}()));
    // create_directory returns false for a directory that already exists, so old log files cannot
    // get into the search.
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    LogPathChange(dir.string().c_str());
    LogLevelChange(-1);
    // Printable letters, so the identifier would be found as plain text too. The sequence QXJZ
    // stands at the start and comes back later, and the number spellings below look for these four
    // bytes.
    const unsigned char id[16] = {'Q', 'X', 'J', 'Z', 'W', 'V', 'Q', 'X', 'J', 'Z', 'W', 'V', 'Q', 'X', 'J', 'Z'};
    unsigned char back[16] = {};
    // Declared outside the loop and checked after the logger has been changed back. A failed
    // assertion inside the loop would leave the test with the log still going to the temporary
    // directory.
    int set = -1, get = -1;
    for (const char* port : {"Halvo_3", "Nerro_4", "Jekra_3", "Brask_1"}) {
        // Called without the ASSERT wrapper for the same reason: a fatal failure is recorded but
        // does not end the test here.
        On(port);
        set = VeltoSDK_SetJobId(no, 1, id);
        get = VeltoSDK_GetJobId(no, 1, back);
        if (set != kOk || get != kOk) break;
    }
    // Comes before the files are read and removed, and before the first expectation about them.
    LogPathChange("");
    LogLevelChange(3);
    EXPECT_EQ(set, kOk);
    EXPECT_EQ(get, kOk);
    EXPECT_EQ(0, std::memcmp(back, id, 16));
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Opened in binary mode, so the bytes are searched as they were written.
        std::ifstream in(entry.path(), std::ios::binary);
        log.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    // The error code overload does not throw, so a directory that cannot be removed does not fail
    // the test. Removal comes before the expectations and happens whatever they find.
    std::filesystem::remove_all(dir, ec);
    // Guards the search that follows: with an empty log none of the spellings could be found and
    // the test would prove nothing.
    EXPECT_NE(log.find("SetJobId"), std::string::npos) << "the calls are logged";
    // Q, X, J and Z are 51, 58, 4A and 5A in hex and 81, 88, 74 and 90 in decimal. The list has
    // the text itself, hex in both cases with and without blanks, and decimal with three
    // separators.
    for (const char* spelling : {"QXJZWV", "51 58 4A 5A", "51 58 4a 5a", "51584A5A", "51584a5a", "81@88@74@90",
                                 "81,88,74,90", "81 88 74 90"})
        EXPECT_EQ(log.find(spelling), std::string::npos) << spelling;
}

// The function codes whose uses a model counts: its capability list of
// functions but 1079 and 1206, or the list given.
TEST_F(ReferenceClaimsDisplayMaintenance, FunctionUseCountersAreTheModelsFunctionCodes) {
    // Read from Halvo_3 before the table is built, because the lists of Halvo_1 and Halvo_2 are
    // derived from it by leaving codes out.
    std::vector<int> halvo3;
    ASSERT_NO_FATAL_FAILURE(On("Halvo_3"));
    halvo3 = Capability(VeltoSDK_GetCapabilityOfFunction);
    ASSERT_FALSE(halvo3.empty());
    // Keeps the order and returns a new list. A code to leave out that is not in the list has no
    // effect.
    const auto Without = [](const std::vector<int>& codes, std::initializer_list<int> left) {
        std::vector<int> out;
        for (int c : codes)
            if (std::find(left.begin(), left.end(), c) == left.end()) out.push_back(c);
        return out;
    };
    // Halvo_1 goes one step further in the table and leaves out 1555 as well, so a code removed
    // here is missing from both models.
    const std::vector<int> halvo2 =
        Without(halvo3, {1079, 1206, 1110, 1213, 1214, 1216, 1310, 1311, 1504, 1521, 1557, 1558});
    const std::vector<int> ulvex = Join(Ids("1000 1010 1030 1070-1074 1077 1078 1100-1102 1106 1109 1116"), {1551});
    const struct {
        const char* port;
        // Empty does not mean that nothing is counted. A model without function counters has the
        // list {-1}, a code the loop below does not reach, so every read must be refused.
        std::vector<int> codes;  // empty: the capability list
    } models[] = {
        {"Halvo_1", Without(halvo2, {1555})},
        {"Halvo_2", halvo2},
        {"Halvo_3", {}},
        {"Halvo_4", {}},
        {"Nerro_1", {}},
        {"Nerro_5", {}},
        {"Lodrix_3", {}},
        {"Jekra_2", {}},
        {"Dorvo_1", {}},
        {"Dorvo_3", {}},
        {"Brask_1", {}},
        {"Tavik_1", {}},
        {"Rilko_1", Ids("1000 1010 1020 1030 1070-1078 1100-1102 1104 1106 1109 1115 1551")},
        {"Quibra_2", Ids("1000 1010 1030 1070-1074 1077 1078 1100-1102 1115 1551")},
        {"Pavor_1", Ids("1000 1010 1030 1070-1074 1077 1078 1100 1102 1106 1551")},
        {"Ulvex_1", ulvex},
        {"Vardix_1", Without(ulvex, {1109})},
        {"Wexo_1", {-1}},
        {"Wexo_3", {-1}},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(On(m.port));
        // The capability list belongs to the model connected just above, so this has to follow On.
        const std::vector<int> counted = m.codes.empty()
                                             ? Without(Capability(VeltoSDK_GetCapabilityOfFunction), {1079, 1206})
                                             : m.codes;
        // Covers the function codes from 1000 to 1699 one by one, so a counter that should not
        // exist is found as well as a missing one. Only the getter is tried, so the counters are
        // not changed.
        for (int code = 1000; code < 1700; ++code) {
            int32_t value = -7;
            EXPECT_EQ(VeltoSDK_GetMetrics(no, code, &value), Holds(counted, code) ? kOk : kBad) << code;
        }
    }
}

}  // namespace reference_claims_display_maintenance
}  // namespace velto::test
