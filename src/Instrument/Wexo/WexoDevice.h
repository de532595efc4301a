// The multi-angle device class (Wexo, protocol version 1), base of the
// protocol-2 and -3 classes.  Its operations build Wexo protocol-1 command
// objects, fill them from the caller's records, send each through its
// sender (or exchange it directly the same way) and convert the received
// fields back.
//
// Senders.  Every command travels through Perform(command, time-out), the
// Wexo form of the device core's one send path: online the traced exchange
// (15000 ms unless the sender's row says otherwise), offline the pending
// injected error (thrown once), the command's offline work (WexoOffline
// overload of Offline/Wexo, one line per command in WEXO1_OFFLINE_WORK) and
// the merge of the simulator's warnings.  The named senders
// Perform_<code>_<variant> are one line each in WEXO1_SENDERS; a command
// that an operation exchanges directly goes through Exchange(command), the
// same path.  A further unit adds a sender with one row here and one work
// row in WEXO1_OFFLINE_WORK:
//     X(STVG_100, kWexoTimeoutMs)     OWN(STVG_100) + its WexoOffline body
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/Operations/DataCache.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "Sensor/Wexo/Wexo1Commands.h"

// The device unit's log lines carry "Instrument/WexoDevice" in the file
// field, not the build machine's path of the source file.
inline constexpr const char* kWexoDeviceUnit = "Instrument/WexoDevice";
#define WEXO_LOG(level, function, ...) LogPrint("SDK", (level), kWexoDeviceUnit, __LINE__, (function), __VA_ARGS__)
#define WEXO_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kWexoDeviceUnit, __LINE__, (function), (title), (double*)(values), (count))

// Time-outs of the Wexo protocol-1 and -2 exchanges.
inline constexpr int kWexoTimeoutMs = 15000;
inline constexpr int kWexoCalibrationTimeoutMs = 30000;

// Named senders and their time-outs.
#define WEXO1_SENDERS(X)                                                                                        \
    /* control, measurement, spectral data */                                                                   \
    X(COMS_1, kWexoTimeoutMs) X(CALB_0, kWexoCalibrationTimeoutMs) X(COMS_3, kWexoTimeoutMs)                     \
    X(MEAS_0, kWexoTimeoutMs) X(MSCG_100, kWexoTimeoutMs) X(STVG_8, kWexoTimeoutMs)                              \
    X(MTRG_8, kWexoTimeoutMs) X(MTRS_8, kWexoTimeoutMs)                                                          \
    X(LMTG_1, kWexoTimeoutMs) X(LMTG_2, kWexoTimeoutMs) X(LMTG_3, kWexoTimeoutMs)                                \
    X(LMTS_1, kWexoTimeoutMs) X(LMTS_2, kWexoTimeoutMs) X(LMTS_3, kWexoTimeoutMs)                                \
    /* readers of one value */                                                                                  \
    X(CDTG_0, kWexoTimeoutMs) X(COMG_2, kWexoTimeoutMs) X(COMG_3, kWexoTimeoutMs)                                \
    X(MCNG_3, kWexoTimeoutMs) X(MCNG_16, kWexoTimeoutMs) X(MCNG_5, kWexoTimeoutMs) X(MCNG_6, kWexoTimeoutMs)     \
    X(MCNG_15, kWexoTimeoutMs) X(OCNG_2, kWexoTimeoutMs) X(OCNG_5, kWexoTimeoutMs) X(OCNG_6, kWexoTimeoutMs)     \
    X(OCNG_1, kWexoTimeoutMs) X(DATG_2, kWexoTimeoutMs) X(DATG_6, kWexoTimeoutMs) X(DEVG_12, kWexoTimeoutMs)     \
    X(DEVG_5, kWexoTimeoutMs) X(DEVG_2, kWexoTimeoutMs) X(DEVG_9, kWexoTimeoutMs) X(DEVG_10, kWexoTimeoutMs)     \
    X(CLSG_5, kWexoTimeoutMs) X(CLSG_1, kWexoTimeoutMs) X(DEVG_4, kWexoTimeoutMs) X(ETCG_1, kWexoTimeoutMs)      \
    X(CLSG_3, kWexoTimeoutMs) X(MTRG_3, kWexoTimeoutMs) X(MTRG_5, kWexoTimeoutMs) X(MTRG_6, kWexoTimeoutMs)      \
    X(INIG_3, kWexoTimeoutMs) X(INIG_8, kWexoTimeoutMs) X(INIG_2, kWexoTimeoutMs)                                \
    /* writers of two or more keys */                                                                           \
    X(OCNS_3, kWexoTimeoutMs) X(OCNS_4, kWexoTimeoutMs) X(MTRS_4, kWexoTimeoutMs)                                \
    /* counter groups of the metrics */                                                                         \
    X(MTRG_4, kWexoTimeoutMs) X(MTRS_3, kWexoTimeoutMs) X(MTRS_5, kWexoTimeoutMs) X(MTRS_6, kWexoTimeoutMs)      \
    X(SUPS_1, kWexoTimeoutMs) X(SUPS_2, kWexoTimeoutMs) X(SUPS_3, kWexoTimeoutMs)                                \
    /* spectra of stored targets and samples */                                                                 \
    X(STVG_100, kWexoTimeoutMs) X(STVS_100, kWexoTimeoutMs) X(VALG_100, kWexoTimeoutMs)

// Defines the Set and Get operation of one row of a value-setting list:
//   X(name, set command, get command, its field, code table or nullptr,
//     low bits the getter compares or 0)
#define WEXO1_DEFINE_VALUE_SETTING(NAME, SET, GET, FIELD, CODES, BITS) \
    void WexoDevice::Set##NAME(std::int32_t in) {                       \
        Wexo_1_##SET command;                                           \
        SetSetting(command, in, CODES);                                 \
    }                                                                   \
    void WexoDevice::Get##NAME(std::int32_t* out) {                     \
        ThrowInvalidArgumentIf(out == nullptr);                         \
        Wexo_1_##GET command;                                           \
        Perform_##GET(command);                                         \
        *out = GetSetting(command.FIELD->value, CODES, BITS);           \
    }

// ------------------------------------- tolerance and factor conversions
// The limits of one item into its fields of condition set `set` of a
// target table, through the checked setters (-9992 for a value out of the
// item's range, tested on its full value); false for a set or id the table
// does not hold.
bool WexoToleranceItemToSTVS102(Wexo_1_STVS_102& command, std::int32_t set, std::int32_t id, const VeltoTolerance& t);
// The same test with a scratch one-item default writer of the item's
// variant (ObsIllNo = set); -9992 for an unknown id.
void WexoToleranceItemToLMTS(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
// One reply of one angle into that angle's entries of both sets (every
// item replaced, as received) and back: an item without an entry is sent as
// four zeros.
void WexoSTVG102ToToleranceMaps(ToleranceMap& set0, ToleranceMap& set1, const Wexo_1_STVG_102& reply);
void WexoToleranceMapsToSTVS102(Wexo_1_STVS_102& command, const ToleranceMap& set0, const ToleranceMap& set1);
// The working maps a target save writes, as copies.
WexoParametricMap WexoCopyParametricMapFromCache(const WexoData& cache);
ToleranceSettingsMap WexoCopyToleranceMapFromCache(const WexoData& cache, int set);
// count doubles: the first min(count, 3) from the array, further ones 0.0.
std::vector<double> DoubleArrayToVector(const double* values, std::size_t count);
// Exactly the three doubles of the array.
std::vector<double> DoubleArrayToVector3(const double* values);
// The first min(size, 3) values into the array; the rest stay as they were.
void DoubleVectorToArray3(std::vector<double> values, double* out);

// ------------------------------------------------ target conversions
// A property record into the header commands of target n, in the check
// order of a save: year (2000..2255, -9953), groups (all-form only, 0..50,
// -9953), meas_angle below 64, warning bits 0, 1, 2 and 4 only, diagnosis
// below 64 (-9953); then the target number, the date parts, the angle set
// (not 0) and the warning level on their full values (-9992).  Without the
// all-form flag the groups are zeros and the identifier the placeholder.
void WexoTargetPropertyAllToSTVS2(Wexo_1_STVS_2& header, Wexo_1_STVS_8& level, std::int32_t targetNo,
                                  const VeltoTargetPropertyAll& record, bool allForm);
// The same test for protocol 2, TargetNo 1 in both commands.
void TargetPropertyAllToSTVS2_Wexo2(Wexo_2_STVS_2& header, Wexo_2_STVS_8& level, const VeltoTargetPropertyAll& record,
                                    bool allForm);
// Month .. second of a record's date (date[1] .. date[5]) into fields 2 to
// 6 of a target or sample header, each checked on its full value (-9992).
void WexoStoreHeaderDateParts(InstrumentCommand& header, const std::int32_t (&date)[6]);
// A sample record into the header command of sample n, in the check order
// of a save: year (-9953), linked target above 255 (-9953), meas_angle
// outside 0..63, warning bits other than 0, 1, 2 and 4, diagnosis above 63
// (-9953); then the sample number, the date parts, the angle set (not 0)
// and the linked target (1..200) on their full values (-9992).  Without the
// given identifier the placeholder is sent.
void WexoSamplePropertyAllToVALS10(Wexo_1_VALS_10& header, std::int32_t sampleNo, const VeltoSamplePropertyAll& record,
                                   bool uuidGiven);
// Data type t (0..17) belongs to light type t / 6 and angle t % 6 of the sets.
bool IsWexoDataTypeAvailable(std::int32_t type, std::int32_t lightTypes, std::int32_t angles);
// The same for the device's held target and sample records; false when no
// record is held.
bool IsWexoTargetDataTypeValid(const VeltoDevice& device, std::int32_t type);
bool IsWexoSampleDataTypeValid(const VeltoDevice& device, std::int32_t type);

// ------------------------------------------------ protocol descriptions
// A list setter of a command (one of the named SetParamArray<k>_<Range>).
using WexoListSetter = void (InstrumentCommand::*)(const std::vector<double>&);

// The command classes, spectral setters and light-type rule that the target
// and sample bodies run with, one description per protocol version.
struct WexoProtocol1 {
    using TargetHeader = Wexo_1_STVS_2;
    using TargetLevel = Wexo_1_STVS_8;
    using TargetSpectraGet = Wexo_1_STVG_100;
    using TargetSpectraSet = Wexo_1_STVS_100;
    using TargetFactorsGet = Wexo_1_STVG_101;
    using TargetFactorsSet = Wexo_1_STVS_101;
    using SampleHeaderGet = Wexo_1_VALG_10;
    using SampleSpectraGet = Wexo_1_VALG_100;
    using SampleSpectrumSet = Wexo_1_VALS_11;
    // Ref1..Ref3 of the target spectra writer (data type t mod 3), Ref of
    // the sample spectrum writer: values 0..1000.
    static constexpr WexoListSetter kTargetRefs[3] = {&InstrumentCommand::SetParamArray2_0To1000,
                                                      &InstrumentCommand::SetParamArray3_0To1000,
                                                      &InstrumentCommand::SetParamArray4_0To1000};
    static constexpr WexoListSetter kSampleRef = &InstrumentCommand::SetParamArray3_0To1000;
    // A target's light-type set must hold light type 2.
    static constexpr bool AcceptsLightTypes(std::int32_t set) { return (set & 4) != 0; }
};

// Protocol 2: spectral values -100..1000, any light-type set but 2 alone.
struct WexoProtocol2 {
    using TargetHeader = Wexo_2_STVS_2;
    using TargetLevel = Wexo_2_STVS_8;
    using TargetSpectraGet = Wexo_2_STVG_100;
    using TargetSpectraSet = Wexo_2_STVS_100;
    using TargetFactorsGet = Wexo_2_STVG_101;
    using TargetFactorsSet = Wexo_2_STVS_101;
    using SampleHeaderGet = Wexo_2_VALG_10;
    using SampleSpectraGet = Wexo_2_VALG_100;
    using SampleSpectrumSet = Wexo_2_VALS_11;
    static constexpr WexoListSetter kTargetRefs[3] = {&InstrumentCommand::SetParamArray2_M100To1000,
                                                      &InstrumentCommand::SetParamArray3_M100To1000,
                                                      &InstrumentCommand::SetParamArray4_M100To1000};
    static constexpr WexoListSetter kSampleRef = &InstrumentCommand::SetParamArray3_M100To1000;
    static constexpr bool AcceptsLightTypes(std::int32_t set) { return set != 2; }
};

// An item that one record sets in more than one place: in both condition
// sets (at its data type), or under every data type of its set.
enum class WexoItemScope { BothSets, AllDataTypes };
struct WexoSharedItem {
    std::int32_t id;
    WexoItemScope scope;
};

// How a protocol keeps tolerances and factors on the host: the data types
// it holds (firstType..17), whether the tolerance maps are keyed by data
// type or by angle bit (factors are always keyed by angle bit), its item
// ids, its shared items (any other item is kept per set and data type), the
// code of a factor data type it does not hold, and the range tests of one
// record against the commands that would carry it.
struct WexoToleranceRules {
    const char* unit;       // the log lines' source
    const char* className;  // the log lines' class name
    std::int32_t firstType;
    bool keyedByType;
    int (*orderOfId)(std::int32_t id);
    std::span<const WexoSharedItem> sharedItems;
    std::int32_t factorTypeError;
    void (*testTarget)(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
    void (*testDefault)(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
    void (*testTargetFactors)(std::int32_t id, const std::vector<double>& factors);
    void (*testDefaultFactors)(std::int32_t id, const std::vector<double>& factors);
};
extern const WexoToleranceRules kWexo1ToleranceRules;

// A DEBUG line of an operation under the protocol's unit, with
// "<class name>::<operation>" in the function field.
void WexoLogOperation(const WexoToleranceRules& rules, const char* operation, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The factors of formula `id` (2 for CMC, 3 for DE94 and DE00) into the
// scratch target writer Set (ParametricCMC/DE94/DE00) or the scratch
// default writers L1, L2, L3 (Parametric): -9992 outside 0.01..30.
template <class Set> void WexoTestTargetFactors(std::int32_t id, const std::vector<double>& factors) {
    Set scratch;
    if (id == 0)
        scratch.SetParamArray2_0p01To30(factors);
    else if (id == 1)
        scratch.SetParamArray3_0p01To30(factors);
    else
        scratch.SetParamArray4_0p01To30(factors);
}
template <class L1, class L2, class L3> void WexoTestDefaultFactors(std::int32_t id, const std::vector<double>& factors) {
    if (id == 0) {
        L1 scratch;
        scratch.SetParamArray1_0p01To30(factors);
    } else if (id == 1) {
        L2 scratch;
        scratch.SetParamArray1_0p01To30(factors);
    } else {
        L3 scratch;
        scratch.SetParamArray1_0p01To30(factors);
    }
}

// -9991 unless every angle bit of the map holds all three formulas.
void WexoCheckFactorsComplete(const WexoParametricMap& map);
// The factors formula `id` of `angle` sends, from a complete map.
std::vector<double> WexoSentFactors(const WexoParametricMap& map, int angle, std::int32_t id);
// The three formula lists of one reply as the entries 0, 1 and 2 of the
// map's angle bit (each widened to three doubles, zeros after a shorter
// list).
void WexoStoreFactorLists(WexoParametricMap& map, int angle, const std::vector<double>& cmc,
                          const std::vector<double>& de94, const std::vector<double>& de00);

// Code tables of the settings: interface value, instrument code.
using WexoCodeTable = ValueMap<std::int32_t, std::int32_t>;
inline const WexoCodeTable kWexoOffOn{
    {0, 0},
    {1, 1},
};
// The observers of the display conditions (the same codes on both sides).
inline const WexoCodeTable kWexoObservers{
    {0, 0},
    {1, 1},
};
// The illuminants of display condition 1 or 2 by position: the interface's
// illuminants the instrument offers, in its order, up to lastIlluminant
// (the first version 13, the later ones 14); condition 2 also offers the
// interface's 0 (none), first.
WexoCodeTable WexoIlluminants(int condition, std::int32_t lastIlluminant);

class WexoDevice : public VeltoDevice {
public:
    WexoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------- connection and information
    void Connect() override;
    void Disconnect() override;
    void GetInstrumentInfo(VeltoInstrumentInfo* outInfo) override;
    void GetInstrumentInfoEx(VeltoInstrumentInfoEx* outInfo) override;
    void GetOptionalDate(int inType, VeltoDateTime* outDate) override;
    void BuildOfflineMap() override;
    // 31 wavelengths, 400 to 700 nm: the first 31 values of an input array are sent.
    std::size_t InputArrayValues() const override { return 31; }

    // ------------------------------------------------------- calibration
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) override;
    void GetWhiteCalibrationDate(VeltoDateTime* outDate) override;

    // ------------------------------------------ measurement and latest data
#include "Instrument/Measurement/MeasurementCycleOperations.inc"

    // ---------------------------------- measurement and display conditions
    void SetMeasurementAngle(int32_t inAngle) override;
    void GetMeasurementAngle(int32_t* outAngle) override;
    void SetTiltDetection(int32_t inDetection) override;
    void GetTiltDetection(int32_t* outDetection) override;
    void SetAutoAverageTimes(int32_t inTimes) override;
    void GetAutoAverageTimes(int32_t* outTimes) override;
    void SetManualAverageTimes(int32_t inTimes) override;
    void GetManualAverageTimes(int32_t* outTimes) override;
    void SetManualAverageSaveMode(int32_t inMode) override;
    void GetManualAverageSaveMode(int32_t* outMode) override;
    void SetDisplayType(int32_t inDisplayType) override;
    void GetDisplayType(int32_t* outDisplayType) override;
    void SetObserverAndIlluminant(int inNum, int inObs, int inIll) override;
    void GetObserverAndIlluminant(int inNum, int* outObs, int* outIll) override;
    void SetColorSpace(int32_t inColorSpace) override;
    void GetColorSpace(int32_t* outColorSpace) override;
    void SetEquation(int32_t inEquation) override;
    void GetEquation(int32_t* outEquation) override;
    void SetActiveTarget(int32_t inNum) override;
    void GetActiveTarget(int32_t* outNum) override;

    // ----------------------------------------------------------- settings
    void SetWarningLevel(int32_t inLevel) override;
    void GetWarningLevel(int32_t* outLevel) override;
    void SetUserType(int inType) override;
    void GetUserType(int* outType) override;
    void SetAutoPrint(int inPrint) override;
    void GetAutoPrint(int* outPrint) override;
    void SetBrightness(int inBrightness) override;
    void GetBrightness(int* outBrightness) override;
    void SetScreenDirection(int inScreenDirection) override;
    void GetScreenDirection(int* outScreenDirection) override;
    void SetSound(int inSound) override;
    void GetSound(int* outSound) override;
    void SetCalibrationInterval(int inInterval) override;
    void GetCalibrationInterval(int* outInterval) override;
    void SetAnnualCalibration(int inCal) override;
    void GetAnnualCalibration(int* outCal) override;
    void SetAnnualCalibrationInterval(int inInterval) override;
    void GetAnnualCalibrationInterval(int* outInterval) override;
    void SetDateFormat(int inFormat) override;
    void GetDateFormat(int* outFormat) override;
    void SetLanguage(int inLanguage) override;
    void GetLanguage(int* outLanguage) override;
    void SetDateTime(const VeltoDateTime* inDate) override;
    void SetAnnualCalibrationDate(const VeltoDateTime* inDate) override;
    void GetAnnualCalibrationDate(VeltoDateTime* outDate) override;
    void ResetSettingAndData() override;
    void SetOperationMode(int inMode) override;
    void PressKey(int inKey) override;
    void GetScreenImage(VeltoScreenImage* outImage) override;

    // ------------------------------------------------------- maintenance
    void SetSupportMemo(int inNum, const VeltoSupportMemo* inMemo) override;
    void GetSupportMemo(int inNum, VeltoSupportMemo* inMemo) override;
    void SetDiagnosisDate(const VeltoDateTime* inDate) override;
    void GetDiagnosisDate(VeltoDateTime* outDate) override;
    void SetDiagnosisInfo(int inId, int inInfo) override;
    void GetDiagnosisInfo(int inId, int* outInfo) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;
    // The colour lamp ratios: per lamp the mean of its difference lists at
    // the channels relative to its reference list, the smallest over the
    // channels (shared computation of LampIntensity.h, logged under this
    // class's name).
    static void CalcLampIntensityForColor(std::vector<std::vector<std::uint32_t>> references,
                                          std::vector<std::vector<std::vector<std::uint32_t>>> sets,
                                          std::vector<std::uint16_t> channels, std::vector<double>& ratios,
                                          double scale);

    // The interface observer and illuminant codes of display conditions 1
    // and 2 (elements 0 and 1); -9952 for a code without one.
    virtual void GetDispCondObs(std::int32_t* outObs);
    virtual void GetDispCondIll(std::int32_t* outIll);

    // ------------------------------------------------------------ targets
    // The stored targets (1..200) and the host-side target being edited:
    // its property record (meas_angle the angle bits, meas_ldirection the
    // light-type bits, which must include light type 2) and the spectra of
    // data types 0..17 (6 x light type + angle).
    void GetSavedTargetList(VeltoTargetList* outList) override;
    void DeleteTargetData(int32_t inNum) override;
    void DeleteAllTargetData() override;
    void SetTargetProtect(int32_t inProtect) override;
    void GetTargetProtect(int32_t* outProtect) override;
    void LoadTargetInfo(int32_t inNum) override;
    void LoadTargetPropData(int32_t inNum) override;
    // Every check (header, spectra of the light types, factors, tolerances)
    // runs before the header is sent.
    void SaveTargetInfo(int32_t inNum) override;
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void GetTargetProperty(VeltoTargetProperty* outProperty) override;
    void GetTargetPropertyAll(VeltoTargetPropertyAll* outProperty) override;
    void SetTargetData(int32_t inDataType, const double* inData) override;
    void GetTargetData(int32_t inDataType, double* outData) override;

    // The steps of the target transfers: the header (STVG/STVS 2 and 8)
    // calls the spectra (six STVG_100; two STVS_100 per light type) through
    // these virtual operations.
    virtual void LoadTargetHeader(int32_t inNum);
    virtual void SaveTargetHeader(int32_t inNum);
    virtual void LoadTargetSpecData(int32_t inNum, int32_t* ioLightTypes);
    virtual void SaveTargetSpecData(int32_t inNum, int32_t inLightTypes);

    // ------------------------------------------------------------ samples
    // The stored samples (1..800) and the host-side sample: its property
    // record (meas_angle the angle bits, meas_ldirection the light-type
    // groups 1..7) and the spectra of data types 0..17.
    void GetSavedSampleCount(int32_t* outCount) override;
    void DeleteSampleData(int32_t inNum) override;
    void DeleteAllSampleData() override;
    void LoadSampleInfo(int32_t inNum) override;
    // The groups of `inLoadMask` (1..7) only; the cache is written after the
    // last exchange.
    void LoadSampleInfoForWexo(int32_t inNum, int32_t inLoadMask) override;
    void GetSampleProperty(VeltoSampleProperty* outProperty) override;
    void GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) override;
    void GetSampleData(int32_t inDataType, double* outData) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void SetSampleData(int32_t inDataType, const double* inData) override;
    // Every check (header, the groups' spectra and the mask) runs before
    // the header is sent.
    void SaveSampleInfo(int32_t inNum) override;
    // One data type's spectrum (VALS_11) when the map holds it.
    virtual void SaveSampleSpecData(int32_t inNum, int32_t inDataType,
                                    const std::map<std::int32_t, std::vector<double>>& spectra);

    // ------------------------------------- tolerances and parametric factors
    // The edited target's (…ForTarget) and the defaults' factors and
    // tolerances on the host cache (WexoCache), per angle: data types 12 to
    // 17 stand for the angle bits 1 to 32.  MI is kept for both condition
    // sets, FF for all six angles of its set.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    void GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    void GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) override;
    void GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) override;
    void SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) override;
    void GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) override;
    // The defaults: factors, then tolerances; every check of the save runs
    // before its first command.
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;

    // Transfers of one target's (1..200) factors and tolerance tables, six
    // commands each (angles 0 to 5): a load stores only after the sixth
    // reply, a save fills all six before the first is sent.  The instrument's
    // "no such record" reply is -9991.
    virtual void LoadTargetParametric(int32_t inNum);
    virtual void SaveTargetParametric(int32_t inNum);
    virtual void LoadTargetTolerance(int32_t inNum);
    virtual void SaveTargetTolerance(int32_t inNum);
    // Transfers of the defaults: the three formulas (LMTG/LMTS 1 to 3) for
    // the six angles, and the 13 items x six angles x two condition sets of
    // the one-item commands, in the layout's item order.  The loads store
    // each formula after its six exchanges and each item right after its
    // exchange.
    virtual void LoadDefaultParametric();
    virtual void SaveDefaultParametric();
    virtual void LoadDefaultTolerance();
    virtual void SaveDefaultTolerance();

    // --------------------------------------------------------------- senders
#define WEXO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Wexo_1_##CODE& command);
    WEXO1_SENDERS(WEXO1_DECLARE_SENDER)
#undef WEXO1_DECLARE_SENDER

    // The host copy of the latest data: data type (6 x light type + angle,
    // 0..17) -> 39 values, the last 8 zero; written only by LoadLatestData.
    SpectralDataMap LatestDataCache;

protected:
    // The send path of every Wexo protocol-1 command.
    template <class Command>
    void Perform(Command& command, int timeoutMs) {
        SendCommand(command, timeoutMs, [this, &command](InstrumentCommand&) {
            OfflineContext context{OfflineMap, Simulator};
            WexoOffline(context, command);
        });
    }
    // A command an operation exchanges itself: the same path, 15000 ms.
    template <class Command>
    void Exchange(Command& command) {
        Perform(command, kWexoTimeoutMs);
    }
    // Exchange as a callable taking any command, for the shared bodies that
    // run over a family's command classes.
    auto ExchangeEach() {
        return [this](auto& command) { Exchange(command); };
    }
    // Deletes stored record inNum (1..count, else -9992 and nothing sent).
    template <class Delete>
    void DeleteStored(std::int32_t inNum, std::int32_t count) {
        Delete command;
        command.SetCheckedScalar(0, inNum, 1, count);
        Exchange(command);
    }

    // A setting held in the first field of a command: the value goes
    // through the code table (when there is one; -9953 for a value without
    // a code), must lie in the field's own range on its full value (-9992)
    // and is exchanged directly.
    using CodeTable = WexoCodeTable;
    template <class Command>
    void SetSetting(Command& command, std::int64_t value, const CodeTable* codes = nullptr) {
        const std::int64_t code = codes != nullptr ? codes->ToInstrument(value) : value;
        const SimRange& range = command.ParamAt(0).Range();
        command.SetCheckedScalar(0, static_cast<double>(code), range.min, range.max);
        Exchange(command);
    }
    // Every check of SaveTargetInfo, in its order, nothing sent.
    virtual void CheckTargetInfoSave(int32_t inNum);
    // Its first check: a record is held and converts into the header
    // commands of target inNum.
    void CheckTargetHeaderSave(int32_t inNum);

    // The rules and the cache of the tolerances and factors (WexoCache and
    // protocol 1's rules here).
    virtual const WexoToleranceRules& ToleranceRules() const;
    virtual WexoData& ToleranceCache();
    const WexoData& ToleranceCache() const { return const_cast<WexoDevice*>(this)->ToleranceCache(); }

    // The target and sample bodies over one protocol's classes and setters
    // (WexoProtocol1 or WexoProtocol2), instantiated for both in their
    // units.  They do not log; the operations do.
    template <class P> void SetTargetPropertyWith(const VeltoTargetProperty* inProperty);
    template <class P> void SetTargetPropertyAllWith(const VeltoTargetPropertyAll* inProperty);
    template <class P> void SetTargetDataWith(int32_t inDataType, const double* inData);
    template <class P> void LoadTargetSpecDataWith(int32_t inNum, int32_t* ioLightTypes);
    template <class P>
    void FillTargetSpecSaveWith(int32_t inNum, int32_t inLightTypes,
                                std::vector<typename P::TargetSpectraSet>& commands) const;
    template <class P> void SaveTargetSpecDataWith(int32_t inNum, int32_t inLightTypes);
    template <class P> void LoadSampleInfoWith(int32_t inNum, int32_t inLoadMask);
    template <class P> void SetSampleDataWith(int32_t inDataType, const double* inData);
    template <class P>
    void SaveSampleSpecDataWith(int32_t inNum, int32_t inDataType,
                                const std::map<std::int32_t, std::vector<double>>& spectra);
    // The test SaveSampleInfo runs on one data type's spectrum before the
    // header is sent (the protocol's writer filled, nothing sent).
    virtual void CheckSampleSpecSave(int32_t inNum, int32_t inDataType, const std::vector<double>& values) const;
    template <class P>
    void CheckSampleSpecSaveWith(int32_t inNum, int32_t inDataType, const std::vector<double>& values) const;

    // The target factor transfers over one protocol's STVG/STVS 101 class
    // and the given cache: six commands (angles 0 to 5), the load storing
    // after the sixth reply, the save filling all six before the first.
    template <class Get> void LoadTargetParametricWith(int32_t inNum, WexoData& cache);
    template <class Set>
    void FillTargetParametricSaveWith(int32_t inNum, const WexoData& cache, std::array<Set, 6>& commands) const;
    template <class Set> void SaveTargetParametricWith(int32_t inNum, const WexoData& cache);

    // Exchanges the commands in order; the instrument's "no such record"
    // reply is -9991 and ends the run.
    template <class Command, std::size_t N>
    void ExchangeAll(std::array<Command, N>& commands) {
        for (auto& c : commands) WithNoRecordAsNoData(c, [&] { Exchange(c); });
    }
    // The filled commands of the target saves (every value checked).
    void FillTargetSpecSave(int32_t inNum, int32_t inLightTypes, std::vector<Wexo_1_STVS_100>& commands) const;
    void FillTargetParametricSave(int32_t inNum, std::array<Wexo_1_STVS_101, 6>& commands) const;
    void FillTargetToleranceSave(int32_t inNum, std::array<Wexo_1_STVS_102, 6>& commands) const;

    // Every check of SaveDefaultParametric and SaveDefaultTolerance, nothing
    // sent (SaveDefaultInfo runs both before either save).
    virtual void CheckDefaultParametricSave();
    virtual void CheckDefaultToleranceSave();

    // The bodies that the later protocol versions run with their own code
    // tables and command classes (the protocol-1 operations call them with
    // the protocol-1 ones).
    // Display-type bit sets through a table of interface bit <-> instrument
    // bit; bits without a row are dropped.
    static std::int32_t MapDisplayBits(std::int32_t value, const CodeTable& bits, bool toInstrument);
    // A set with a bit outside `mask` is -9992; the instrument bits must lie
    // in the field's range.
    template <class Set>
    void SetDisplayTypeWith(std::int32_t in, const CodeTable& bits, std::uint32_t mask) {
        ThrowInvalidArgumentIf((static_cast<std::uint32_t>(in) & ~mask) != 0);
        Set command;
        SetSetting(command, MapDisplayBits(in, bits, true));
    }
    // The received bits within `instrumentBits`, back to interface bits.
    template <class Get>
    void GetDisplayTypeWith(std::int32_t* out, const CodeTable& bits, std::int32_t instrumentBits) {
        ThrowInvalidArgumentIf(out == nullptr);
        Get command;
        Exchange(command);
        *out = MapDisplayBits(command.DispCondType->value & instrumentBits, bits, false);
    }
    template <class Get>
    void GetDispCondObsWith(std::int32_t* out, const CodeTable& observers) {
        Get command;
        Exchange(command);
        out[0] = observers.ToInterface(command.DispCondObs1->value);
        out[1] = observers.ToInterface(command.DispCondObs2->value);
    }
    template <class Get>
    void GetDispCondIllWith(std::int32_t* out, const CodeTable& ill1, const CodeTable& ill2) {
        Get command;
        Exchange(command);
        out[0] = ill1.ToInterface(command.DispCondIll1->value);
        out[1] = ill2.ToInterface(command.DispCondIll2->value);
    }
    // Reads both conditions (through the virtual readers), replaces the pair
    // of condition inNum + 1 and writes observers, then illuminants; every
    // code is checked before the first write.
    template <class ObsSet, class IllSet>
    void SetObserverAndIlluminantWith(int inNum, int inObs, int inIll, const CodeTable& observers,
                                      const CodeTable& ill1, const CodeTable& ill2) {
        ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
        std::int32_t obsCodes[2] = {0, 0};
        std::int32_t illCodes[2] = {0, 0};
        GetDispCondObs(obsCodes);
        GetDispCondIll(illCodes);
        obsCodes[inNum] = inObs;
        illCodes[inNum] = inIll;
        ObsSet obs;
        obs.DispCondObs1->value = observers.ToInstrument(obsCodes[0]);
        obs.DispCondObs2->value = observers.ToInstrument(obsCodes[1]);
        IllSet ill;
        ill.DispCondIll1->value = ill1.ToInstrument(illCodes[0]);
        ill.DispCondIll2->value = ill2.ToInstrument(illCodes[1]);
        Exchange(obs);
        Exchange(ill);
    }
    // The diagnosis record over a version's read and write classes and its
    // result table (WexoDeviceMaintenance.cpp).
    template <class Read, class Write> void SetDiagnosisDateWith(const VeltoDateTime* inDate);
    template <class Read> void GetDiagnosisDateWith(VeltoDateTime* outDate);
    template <class Read, class Write> void SetDiagnosisInfoWith(int inId, int inInfo, const CodeTable& results);
    template <class Read> void GetDiagnosisInfoWith(int inId, int* outInfo, const CodeTable& results);

    // A received value (its low `bits`, 0: all) back through the code table
    // (-9952 for a code without a value), or as it stands without one.
    static std::int32_t GetSetting(std::int64_t received, const CodeTable* codes, std::uint32_t bits = 0);

private:
    // MSCG_10 for one data type (0..17, else -9953 after the trigger read),
    // IsTrigger taken from the instrument's trigger data.
    void ReadLatest(int32_t inDataType, Wexo_1_MSCG_10& command, const char* function);
    // The trigger-data flag the latest-data reads send (0 or 1, else -9952).
    std::int32_t TriggerFlag();

    // Set while SetOperationMode(0) has turned the screen direction from 1
    // to 0, until SetOperationMode(1) turns it back.
    bool screenDirectionTurned_ = false;
};
