// Every exported function that checks its arguments, called on every
// simulated model with arguments it refuses: each call returns its refusal
// code, leaves every entry of the simulated map as it was, writes nothing
// into the application's buffers and exchanges nothing with the simulated
// instrument (OfflineExchangesOfThisThread), or exactly the exchanges that
// the table kExchangesFirst gives for it, or, on a model the function's row
// of the offered table leaves out after a guard, the guard's reads.  The
// functions without arguments are called as they are (after the refused
// calls); where the model refuses them, the same holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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
#include "Instrument/Connection/IntervalThread.h"
#include "Offline/OfflineState.h"
#include "VeltoSDK.h"
#include "interface/InstrumentFunctionTable.h"
#include "interface/SpectralHeaders.h"
#include "support/OfferedModels.h"
#include "support/ParamNames.h"
#include "support/SimulatedModels.h"

namespace refused_calls {

using velto::test::InstrumentFunction;
using velto::test::kInstrumentFunctions;
using velto::test::SetArgument;

using velto::test::ListNames;

using velto::test::kAllPorts;
using velto::test::kDateOf2024;
using velto::test::kModelsOf31;
using velto::test::kNotPavor;
using velto::test::kNotVardix;
using velto::test::kNotWexo;
using velto::test::kNotWexo1;
using velto::test::kPropOf2024;
using velto::test::SpectralSampleHeader;
using velto::test::SpectralTargetHeader;
using velto::test::SpectralWexoSampleHeader;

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
    {"SetOperationMode", 0, "Halvo_4+ Nerro_4+ Lodrix_4+ Jekra_4+ Wexo_3+ Dorvo_3+ Brask Tavik",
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
// without an entry, other than the guard of the function's row, fails.
struct ExchangesFirst {
    const char* functions;
    const char* ports;
    int position;  // the refused parameter, or kAnyPosition
    int exchanges;
    const char* reason;
    const char* writes = nullptr;  // an entry written with the value its absence reads as
};
const ExchangesFirst kExchangesFirst[] = {
    // The camera template's guards run before the model's own checks (where
    // the function's row leaves the model out after a guard, the gate runs
    // it: GuardExchanges).
    {"SetMeasurementType SetMeasurementMode SetSpecularComponent SetUv SetUvFilter",
     "Rilko Sultor Quibra Pavor Ulvex Vardix", kAnyPosition, 1,
     "the busy check reads the condition motor (STSG_10) before the model checks the setting"},
    {"SetUvFilter", "Ulvex", kAnyPosition, 2,
     "the busy check, then the measurement type: under type 1 only 999 is taken"},
    {"SetMeasurementArea", "Rilko Sultor Quibra Ulvex Vardix", kAnyPosition, 3,
     "the busy check, the mask detection read and switched off (MCNS_24 0), then the model refuses the area",
     "MCN_24_MeasCondDetectMask=0"},
    {"SetMeasurementArea", "Pavor", kAnyPosition, 1, "the busy check; Pavor has no mask detection to switch off"},
    {"CheckLampIntensity", "Rilko Sultor Quibra", kAnyPosition, 2,
     "the ready check (motor, detected mask) before the model's operation"},
    {"PerformUvAdjust", "Rilko Sultor", kAnyPosition, 2, "the ready check (motor, detected mask) before the condition"},
    {"PerformUvAdjust", "Pavor", kAnyPosition, 1, "the ready check (motor) before the condition"},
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
     "the counters of an id from 1 to 500 are read first; an id that none of them holds is refused after the "
     "read"},
    {"SetMetrics", "Rilko Sultor Ulvex Vardix", kAnyPosition, 1,
     "the counters of an id from 101 to 500 are read first; an id that none of them holds is refused after the "
     "read"},
    {"GetCoefForUvAdjust", "Rilko Sultor Pavor", kAnyPosition, 1,
     "the UV setting is read first (it must be one an adjustment runs under), then the area or type is refused"},
    {"ClearCoefForUvAdjust", "Rilko Sultor Pavor", kAnyPosition, 2,
     "the area and the UV setting are read first; a UV setting that keeps no coefficient set is refused"},
};

// ------------------------------------------------ values that are not finite
// The floating-point input of every function that takes some, called with
// NaN, +Inf and -Inf in turn in the first, a middle and the last value of
// each array (of those the model reads: the first 31 of an input array on
// a model of 31 wavelengths) and in each floating-point field of each
// record.  Every
// pointer parameter points to a room of its own (position x kRoomStride
// into Records()); the other values are ones the models take, so that the
// walk also calls each function with all of them finite and checks, on the
// ports the row names, that this call is not refused: a refusal of a probe
// is then the refusal of its one value.
constexpr std::size_t kRoomStride = 4096;
constexpr std::size_t kScalar = static_cast<std::size_t>(-1);  // a run that is the parameter itself

struct FloatRun {
    int position;          // the parameter: a floating-point scalar or a pointer to the values
    std::size_t offset;    // bytes into the room, or kScalar
    int count;             // values of the run
    bool single = false;   // floats (else doubles)
};
struct IntegerArgument {
    int position;
    double value;
};
struct FloatInput {
    const char* functions;
    std::vector<IntegerArgument> scalars;  // the scalar arguments, a floating-point one's finite value too
    std::vector<FloatRun> runs;
    void (*fill)();     // writes the records that the call takes into their rooms
    const char* ports;  // where the row's values are taken: the call with all of them finite succeeds
    int (*setup)(std::int32_t no) = nullptr;  // a call first that makes them taken (a cached header)
};

unsigned char* RoomOf(int position) {
    return velto::test::Records() + static_cast<std::size_t>(position) * kRoomStride;
}
template <class T>
void FillValues(int position, std::size_t offset, int count, T value) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        std::memcpy(RoomOf(position) + offset + sizeof(T) * i, &value, sizeof(T));
}
template <class T>
void FillValue(int position, std::size_t offset, T value) {
    std::memcpy(RoomOf(position) + offset, &value, sizeof(T));
}
template <class Record>
void FillRecord(int position, const Record& record) {
    std::memcpy(RoomOf(position), &record, sizeof record);
}
int UvSetting7(std::int32_t no) { return VeltoSDK_SetUv(no, 7); }

constexpr std::size_t kGanzWhiteness = offsetof(VeltoUvAdjustGanz, whiteness);
constexpr std::size_t kGanzTint = offsetof(VeltoUvAdjustGanz, tint);
constexpr std::size_t kCoef = offsetof(VeltoUvAdjustCoef, coef);
constexpr std::size_t kCorr = offsetof(VeltoUvAdjustCoef, corr);
constexpr std::size_t kGanz = offsetof(VeltoUvAdjustCoef, ganz);
// A set of five reference samples.
void FillGanz(int position) {
    FillValue(position, 0, std::int32_t{5});
    FillValues(position, kGanzWhiteness, 5, 100.0);
    FillValues(position, kGanzTint, 5, 0.0);
}
void FillCoef(int position) {
    VeltoUvAdjustCoef c{};
    std::fill(std::begin(c.coef), std::end(c.coef), 1.0);
    std::fill(std::begin(c.ganz), std::end(c.ganz), 1.0);
    c.date = kDateOf2024;
    FillRecord(position, c);
}

const FloatInput kFloatInputs[] = {
    {"SetWhiteCalibrationData", {{0, 0}, {1, 1}}, {{2, 0, 39}},
     [] { FillValues(2, 0, 39, 100.0); }, kNotVardix},
    {"SetWhiteCalibrationData SetUserCalibrationData", {{0, 2}, {1, 1}}, {{2, 0, 39}},
     [] { std::memcpy(RoomOf(1), "ID", 3); FillValues(2, 0, 39, 100.0); }, "Vardix"},
    {"SetGlossCalibrationData", {{0, 0}, {1, 1}, {2, 100}}, {{2, kScalar, 1}}, [] {}, kAllPorts},
    {"SetUserCalibrationData", {{0, 0}}, {{2, 0, 39}},
     [] { std::memcpy(RoomOf(1), "ID", 3); FillValues(2, 0, 39, 100.0); },
     kNotVardix},
    {"SetCondSMC", {}, {{0, offsetof(VeltoSmcCond, threshold), 1}}, [] { FillRecord(0, VeltoSmcCond{0, 1.0, 3}); },
     kAllPorts},
    {"SetProfileForUvAdjust", {}, {{0, 0, 39}}, [] { FillValues(0, 0, 39, 100.0); }, kAllPorts},
    {"SetWiForUvAdjust SetIsoBrightnessForUvAdjust", {}, {{0, 0, 2}},
     [] { FillRecord(0, VeltoUvAdjustIndex{100.0, 1.0}); }, kAllPorts},
    {"SetTintForUvAdjust", {}, {{0, 0, 2}}, [] { FillRecord(0, VeltoUvAdjustIndex{0.0, 0.1}); }, kAllPorts},
    {"SetGanzForUvAdjust", {}, {{0, kGanzWhiteness, 5}, {0, kGanzTint, 5}},
     [] { FillGanz(0); }, kAllPorts},
    // The forms for one geometry: SCI (0), Pavor's single one (-1).
    {"SetEachProfileForUvAdjust", {{0, 0}}, {{1, 0, 39}}, [] { FillValues(1, 0, 39, 100.0); }, kNotPavor},
    {"SetEachProfileForUvAdjust", {{0, -1}}, {{1, 0, 39}}, [] { FillValues(1, 0, 39, 100.0); }, "Pavor"},
    {"SetEachWiForUvAdjust SetEachIsoBrightnessForUvAdjust", {{0, 0}}, {{1, 0, 2}},
     [] { FillRecord(1, VeltoUvAdjustIndex{100.0, 1.0}); }, kNotPavor},
    {"SetEachWiForUvAdjust SetEachIsoBrightnessForUvAdjust", {{0, -1}}, {{1, 0, 2}},
     [] { FillRecord(1, VeltoUvAdjustIndex{100.0, 1.0}); }, "Pavor"},
    {"SetEachTintForUvAdjust", {{0, 0}}, {{1, 0, 2}}, [] { FillRecord(1, VeltoUvAdjustIndex{0.0, 0.1}); }, kNotPavor},
    {"SetEachTintForUvAdjust", {{0, -1}}, {{1, 0, 2}}, [] { FillRecord(1, VeltoUvAdjustIndex{0.0, 0.1}); }, "Pavor"},
    {"SetEachGanzForUvAdjust", {{0, 0}}, {{1, kGanzWhiteness, 5}, {1, kGanzTint, 5}},
     [] { FillGanz(1); }, kNotPavor},
    {"SetEachGanzForUvAdjust", {{0, -1}}, {{1, kGanzWhiteness, 5}, {1, kGanzTint, 5}},
     [] { FillGanz(1); }, "Pavor"},
    {"SetDataForUvAdjust", {{0, 0}, {1, 0}}, {{2, 0, 39}, {3, 0, 39}},
     [] { FillValues(2, 0, 39, 100.0); FillValues(3, 0, 39, 90.0); }, kNotPavor},
    {"SetDataForUvAdjust", {{0, -1}, {1, 0}}, {{2, 0, 39}, {3, 0, 39}},
     [] { FillValues(2, 0, 39, 100.0); FillValues(3, 0, 39, 90.0); }, "Pavor"},
    // Coefficients of the Ganz condition (5), which sends ganz too; Rilko,
    // Sultor and Pavor address the set of the current UV setting.
    {"SetCoefForUvAdjust", {{0, 0}, {1, 0}, {2, 5}}, {{3, kCoef, 39}, {3, kCorr, 39}, {3, kGanz, 7}},
     [] { FillCoef(3); }, "Nerro Lodrix"},
    {"SetCoefForUvAdjust", {{0, 0}, {1, 0}, {2, 5}}, {{3, kCoef, 39}, {3, kCorr, 39}, {3, kGanz, 7}},
     [] { FillCoef(3); }, "Rilko Sultor", UvSetting7},
    {"SetCoefForUvAdjust", {{0, 0}, {1, -1}, {2, 5}}, {{3, kCoef, 39}, {3, kCorr, 39}, {3, kGanz, 7}},
     [] { FillCoef(3); }, "Pavor", UvSetting7},
    {"SetEachCoefForUvAdjust", {{0, 0}, {1, 0}, {2, 1}, {3, 5}}, {{4, kCoef, 39}, {4, kCorr, 39}, {4, kGanz, 7}},
     [] { FillCoef(4); }, kNotPavor},
    {"SetEachCoefForUvAdjust", {{0, 0}, {1, -1}, {2, 1}, {3, 5}}, {{4, kCoef, 39}, {4, kCorr, 39}, {4, kGanz, 7}},
     [] { FillCoef(4); }, "Pavor"},
    {"SetAutoTarget", {{0, 0}, {1, 1}}, {{1, kScalar, 1, true}}, [] {}, kAllPorts},
    // The cached data under a spectral header.
    {"SetTargetData", {{0, 1}}, {{1, 0, 39}}, [] { FillValues(1, 0, 39, 50.0); }, kNotWexo,
     SpectralTargetHeader},
    {"SetTargetData", {{0, 12}}, {{1, 0, 39}}, [] { FillValues(1, 0, 39, 50.0); }, "Wexo",
     SpectralTargetHeader},
    {"SetTargetData32", {{0, 1}}, {{1, 0, 39, true}}, [] { FillValues(1, 0, 39, 50.0f); }, kAllPorts,
     SpectralTargetHeader},
    {"SetTargetDataColor", {{0, 1}, {1, 0}}, {{3, 0, 3}},
     [] { FillRecord(2, VeltoColorCond{0, 2, 0}); FillValues(3, 0, 3, 50.0); }, kAllPorts, SpectralTargetHeader},
    {"SetTargetDataColor32", {{0, 1}, {1, 0}}, {{3, 0, 3, true}},
     [] { FillRecord(2, VeltoColorCond{0, 2, 0}); FillValues(3, 0, 3, 50.0f); }, kAllPorts, SpectralTargetHeader},
    {"SetSampleData", {{0, 1}}, {{1, 0, 39}}, [] { FillValues(1, 0, 39, 50.0); }, kNotWexo,
     SpectralSampleHeader},
    {"SetSampleData", {{0, 12}}, {{1, 0, 39}}, [] { FillValues(1, 0, 39, 50.0); }, "Wexo", SpectralWexoSampleHeader},
    {"SetSampleData32", {{0, 1}}, {{1, 0, 39, true}}, [] { FillValues(1, 0, 39, 50.0f); }, kNotWexo,
     SpectralSampleHeader},
    // Every factor, CMC's unused third one too.
    {"SetParametric SetParametricForTarget", {{0, 0}, {1, 2}}, {{2, 0, 3}},
     [] { FillRecord(2, VeltoParametric{{1.0, 1.0, 1.0}}); }, kNotWexo1},
    {"SetParametric SetParametricForTarget", {{0, 0}, {1, 0}}, {{2, 0, 3}},
     [] { FillRecord(2, VeltoParametric{{1.0, 1.0, 1.0}}); }, kNotWexo1},
    {"SetParametric SetParametricForTarget", {{0, 12}, {1, 0}}, {{2, 0, 3}},
     [] { FillRecord(2, VeltoParametric{{1.0, 1.0, 1.0}}); }, "Wexo_1"},
    {"SetUserIlluminant", {}, {{0, 0, 85}}, [] { FillValues(0, 0, 85, 100.0); }, kAllPorts},
    {"SetUserIlluminantMulti", {{0, 0}}, {{1, 0, 85}}, [] { FillValues(1, 0, 85, 100.0); }, kAllPorts},
    // Traceability records: every floating-point field, those a model does
    // not send too.
    {"SetTraceabilityForUvAdjustProp", {{0, 0}},
     {{2, offsetof(VeltoUvAdjustTraceability, sci), 7}, {2, offsetof(VeltoUvAdjustTraceability, sce), 7}},
     [] { FillRecord(1, kPropOf2024); FillRecord(2, VeltoUvAdjustTraceability{}); }, kAllPorts},
    {"SetTraceabilityForDiagnosisProp", {{0, 1}},
     {{2, offsetof(VeltoWaveDiagnosis, shift), 1, true},
      {2, offsetof(VeltoWaveDiagnosis, temperature), 1, true},
      {2, offsetof(VeltoWaveDiagnosis, shift_ref), 1, true}},
     [] { FillRecord(1, kPropOf2024); FillRecord(2, VeltoWaveDiagnosis{0, 0.0f, 0.0f, 1, 0, 0.0f}); }, kAllPorts},
    {"SetTraceabilityForZeroCalCountProp SetTraceabilityForWhiteCalCountProp", {{0, 1}},
     {{1, offsetof(VeltoCalCountProp, temperature), 1, true}, {1, offsetof(VeltoCalCountProp, humidity), 1, true}},
     [] {
         VeltoCalCountProp p{};
         std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), p.date);
         p.area = 1;
         p.target_mask = 1;
         FillRecord(1, p);
     },
     kAllPorts},
};

// The values a probe writes, and the indexes of a run it writes them to.
const double kNotFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
std::vector<int> ProbedIndexes(int count) {
    std::vector<int> at{0};
    if (count > 2) at.push_back(count / 2);
    if (count > 1) at.push_back(count - 1);
    return at;
}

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

class RefusedCalls : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
        VeltoPortInfo info{};
        std::strcpy(info.port_name, GetParam().c_str());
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
    bool Named(std::string_view list) const { return ListNames(list, GetParam()); }
    // The exchanges of the guard the function's row runs on this model
    // before its 30 (0: none, or a guard of no fixed count).
    int GuardExchanges(const InstrumentFunction& f) const {
        const std::string_view name = std::string_view(f.name).substr(std::string_view("VeltoSDK_").size());
        switch (velto::test::GuardBefore30(name, GetParam())) {
        case velto::offered::Guard::BusyCheck:
            return 1;
        case velto::offered::Guard::ReadyCheck:
            return velto::test::Offers("GetDetectedMask", GetParam()) ? 2 : 1;
        default:
            return 0;
        }
    }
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
        // A model the function's row leaves out after a guard: the gate's
        // guard reads first, the condition motor (and, for the ready check,
        // the detected mask where the model detects one), then answers 30.
        const int guarded = GuardExchanges(f);
        const bool byTheGate = entry == nullptr && guarded != 0 && ret == VELTO_RET_NOT_SUPPORTED &&
                               exchanges == static_cast<std::uint64_t>(guarded);
        if (guarded != 0) listed += " " + std::to_string(guarded) + " (the row's guard)";
        if (exchanges != 0 && entry == nullptr && !byTheGate)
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

// The arguments of a float probe: each pointer parameter its room, the
// scalars their values, `probe` (when given) first so that it wins.
struct FloatCall {
    SetArgument set[10];
    int size = 0;
    void Add(SetArgument a) { set[size++] = a; }
    int Run(const InstrumentFunction& f, std::int32_t no) const {
        SetArgument a[10];
        for (int i = 0; i < 10; ++i) a[i] = i < size ? set[i] : SetArgument{-1};
        return f.callWith(no, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]});
    }
};
FloatCall FloatCallOf(const InstrumentFunction& f, const FloatInput& row, const SetArgument* probe) {
    FloatCall call;
    if (probe) call.Add(*probe);
    for (int p = 0; f.parameters[p] != '\0'; ++p)
        if (f.parameters[p] == 'p') call.Add({p, 0, static_cast<std::size_t>(p) * kRoomStride});
    for (const IntegerArgument& a : row.scalars) call.Add({a.position, a.value});
    return call;
}

TEST_P(RefusedCalls, EveryValueThatIsNotFiniteIsRefusedBeforeAnyExchangeAndChangesNothing) {
    constexpr std::size_t kRooms = 8 * kRoomStride;
    int probes = 0;
    for (const FloatInput& row : kFloatInputs) {
        for (const InstrumentFunction& f : kInstrumentFunctions) {
            if (!Lists(row.functions, f) || !Named(row.ports)) continue;
            SCOPED_TRACE(f.name);
            // All finite: taken, unless the model does not offer the function.
            if (row.setup) {
                const int ready = row.setup(no_);
                ASSERT_TRUE(ready <= VELTO_RET_WARNING || ready == VELTO_RET_NOT_SUPPORTED)
                    << "the setup returned " << ready;
            }
            std::memset(velto::test::Records(), 0, kRooms);
            row.fill();
            const int taken = FloatCallOf(f, row, nullptr).Run(f, no_);
            if (taken != VELTO_RET_NOT_SUPPORTED) {
                EXPECT_LE(taken, VELTO_RET_WARNING) << "the call with finite values is refused";
            }
            snapshot_ = Map();
            for (const FloatRun& run : row.runs) {
                // (A model of 31 wavelengths reads the first 31 values of an
                // input array alone.)
                const bool array = run.offset != kScalar && (f.inputArrays & (1u << run.position)) != 0;
                const int count = array && ListNames(kModelsOf31, GetParam()) ? std::min(run.count, 31) : run.count;
                for (const int index : ProbedIndexes(count)) {
                    for (const double value : kNotFinite) {
                        SCOPED_TRACE("parameter " + std::to_string(run.position) + " byte " +
                                     (run.offset == kScalar ? std::string("scalar") : std::to_string(run.offset)) +
                                     " value " + std::to_string(index) + " = " + std::to_string(value));
                        std::memset(velto::test::Records(), 0, kRooms);
                        row.fill();
                        SetArgument probe{run.position, value};
                        if (run.offset != kScalar) {
                            if (run.single)
                                FillValue(run.position, run.offset + sizeof(float) * static_cast<std::size_t>(index),
                                          static_cast<float>(value));
                            else
                                FillValue(run.position, run.offset + sizeof(double) * static_cast<std::size_t>(index),
                                          value);
                        }
                        const std::vector<unsigned char> rooms(velto::test::Records(), velto::test::Records() + kRooms);
                        const FloatCall call = FloatCallOf(f, row, run.offset == kScalar ? &probe : nullptr);
                        const std::uint64_t before = OfflineExchangesOfThisThread();
                        const int ret = call.Run(f, no_);
                        // 25 on every model: the finite-input check runs before
                        // the model is asked whether it offers the function.
                        EXPECT_EQ(ret, VELTO_RET_BAD_PARAM);
                        EXPECT_EQ(OfflineExchangesOfThisThread() - before, 0u) << "exchanged before the refusal";
                        EXPECT_EQ(std::memcmp(velto::test::Records(), rooms.data(), kRooms), 0) << "wrote into a room";
                        const auto lock = device_->LockOfflineState();
                        for (const std::string& d : Differences(snapshot_, device_->OfflineMap))
                            ADD_FAILURE() << "map entry " << d;
                        ++probes;
                    }
                }
            }
        }
    }
    EXPECT_GT(probes, 250);
    // Every function with a floating-point scalar has its row.
    for (const InstrumentFunction& f : kInstrumentFunctions) {
        if (std::strchr(f.parameters, 'f') == nullptr) continue;
        bool listed = false;
        for (const FloatInput& row : kFloatInputs) listed = listed || Lists(row.functions, f);
        EXPECT_TRUE(listed) << f.name << " takes a floating-point value and has no row";
    }
}

INSTANTIATE_TEST_SUITE_P(Ports, RefusedCalls, ::testing::ValuesIn(velto::test::AllSimulatedModels()), velto::test::CaseName{});

}  // namespace refused_calls
