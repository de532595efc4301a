// The Nerro device class of protocol version 2: NerroDevice with a
// three-way UV setting (0, 1, 9) and the latest data per UV condition, over
// the Nerro protocol-2 commands.  The later Nerro versions derive from it;
// what they change is data or one virtual each:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (NerroDevice2.cpp), applied after NerroDevice's;
//   - latest data: the data-type rows and the UV-setting table
//     (LatestDataLayout) and the request of one UV condition's data
//     (RequestLatest); the Read, Load and Get bodies are shared.
// Senders: one line each in NERRO2_SENDERS over HalvoDevice::PerformUntraced
// (no protocol-2 command reaches a trace printer), whose offline work is the
// HalvoOffline(context, Nerro_2_X&) overload of the protocol-2 work table
// (Offline/Nerro/Nerro2OfflineHandlers.h).  A sender named here hides
// NerroDevice's sender of the same code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Nerro/NerroValueMaps.h"
#include "Instrument/UvCodeTables.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"
#include "Sensor/Nerro/Nerro2Commands.h"

// The device unit's DEBUG lines name "Instrument/NerroDevice2".
inline constexpr const char* kNerroDevice2Unit = "Instrument/NerroDevice2";
#define NERRO2_LOG(level, function, ...) LogPrint("SDK", (level), kNerroDevice2Unit, __LINE__, (function), __VA_ARGS__)
#define NERRO2_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kNerroDevice2Unit, __LINE__, (function), (title), (double*)(values), (count))

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define NERRO2_SENDERS(X) \
    X(MCNG_4, -1)         \
    X(MCNG_19, -1)        \
    X(MCNS_19, -1)        \
    X(MSCG_100, -1)       \
    X(MTRG_4, -1)         \
    X(MTRS_4, -1)         \
    X(OCNS_13, -1)        \
    X(FLOG_0, -1)         \
    X(FLOS_0, -1)         \
    X(FLOG_1, -1)         \
    X(FLOS_1, -1)         \
    X(FLOG_2, -1)         \
    X(FLOS_2, -1)         \
    X(FLOS_3, -1)         \
    X(CDPG_0, -1) X(CDPS_0, -1) X(STVG_2, -1) X(STVS_2, -1) X(STVG_8, -1) X(STVS_8, -1) \
    X(VALG_10, -1) X(VALG_12, -1) X(VALG_100, -1) X(VALS_10, -1) X(VALS_12, -1) X(VALS_100, -1) \
    /* one line per sender, above this one */

// The operations NerroDevice2 implements anew, in the order of the device's
// operation table: OWN(name, (parameters)) has its body in a unit of this
// class; LATER(name) is inherited from NerroDevice until its unit is built
// (it then becomes an OWN line).
#define NERRO2_OVERRIDES(OWN, LATER)                                                              \
    OWN(ReadLatestDataSpec, (int32_t inDataType, double* outData))                                \
    OWN(ReadLatestDataColor, (int32_t inDataType, const VeltoColorCond* inColorCond, double* outData)) \
    OWN(LoadLatestData, ())                                                                       \
    OWN(GetLatestDataSpec, (int32_t inDataType, double* outData))                                 \
    OWN(GetLatestDataColor, (int32_t inDataType, const VeltoColorCond* inColorCond, double* outData)) \
    LATER(ClearUvAdjustInfo) LATER(SetProfileForUvAdjust) LATER(GetProfileForUvAdjust)           \
    LATER(SetWiForUvAdjust) LATER(GetWiForUvAdjust) LATER(SetTintForUvAdjust)                    \
    LATER(GetTintForUvAdjust) LATER(SetIsoBrightnessForUvAdjust) LATER(GetIsoBrightnessForUvAdjust) \
    LATER(SetGanzForUvAdjust) LATER(GetGanzForUvAdjust) LATER(SetEachProfileForUvAdjust)         \
    LATER(GetEachProfileForUvAdjust) LATER(SetEachWiForUvAdjust) LATER(GetEachWiForUvAdjust)     \
    LATER(SetEachTintForUvAdjust) LATER(GetEachTintForUvAdjust)                                  \
    LATER(SetEachIsoBrightnessForUvAdjust) LATER(GetEachIsoBrightnessForUvAdjust)                \
    LATER(SetEachGanzForUvAdjust) LATER(GetEachGanzForUvAdjust) LATER(SetDataForUvAdjust)        \
    LATER(GetDataForUvAdjust) LATER(PerformUvAdjust) LATER(PerformUvAdjustUsingData)             \
    OWN(ClearCoefForUvAdjust, ())                                                                 \
    OWN(SetCoefForUvAdjust, (int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef)) \
    OWN(GetCoefForUvAdjust, (int inArea, int inType, int* outCond, VeltoUvAdjustCoef* inCoef))    \
    OWN(SetUv, (int32_t inUv))                                                                    \
    OWN(GetUv, (int32_t* outUv))                                                                  \
    OWN(SetUserIlluminant, (const VeltoUserIlluminant* inIllData))                              \
    OWN(GetUserIlluminant, (VeltoUserIlluminant* outIllData))                                   \
    OWN(SetTargetProperty, (const VeltoTargetProperty* inProperty))                               \
    LATER(SetToleranceForTarget) OWN(LoadSampleInfo, (int32_t inNum)) LATER(SetTolerance)          \
    LATER(SetJobStepForOperation) LATER(GetJobStepForOperation) LATER(SetJobStepForResult)       \
    LATER(GetJobStepForResult)                                                                    \
    OWN(SetMetrics, (int inId, int inValue))                                                      \
    OWN(GetMetrics, (int inId, int* outValue))                                                    \
    OWN(SaveSampleInfo, (int32_t inNum))                                                          \
    OWN(SetSampleProperty, (const VeltoSampleProperty* inProperty))                               \
    OWN(SetTargetPropertyAll, (const VeltoTargetPropertyAll* inProperty))                         \
    OWN(SetSamplePropertyAll, (const VeltoSamplePropertyAll* inProperty))                         \
    OWN(SetEachCoefForUvAdjust, (int inArea, int inType, int inUv, int inCond, const VeltoUvAdjustCoef* inCoef)) \
    OWN(GetEachCoefForUvAdjust, (int inArea, int inType, int inUv, int* outCond, VeltoUvAdjustCoef* outCoef)) \
    OWN(BuildOfflineMap, ())                                                                      \
    OWN(SaveCustomIndex, (const int32_t* list)) OWN(LoadCustomIndex, (int32_t* out)) OWN(LoadTargetHeader, (int32_t n)) OWN(SaveTargetHeader, (int32_t n)) \
    LATER(LoadTargetToleranceEx) LATER(SaveTargetToleranceEx) LATER(LoadDefaultToleranceEx)      \
    LATER(SaveDefaultToleranceEx) OWN(ConvertSampleMeasCondUVToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record))                            \
    OWN(ConvertSampleMeasCondUVToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code)) OWN(ConvertTargetMeasCondUVToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record))               \
    OWN(ConvertTargetMeasCondUVToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code)) LATER(ConvertJobMeasCondUVToInstrument)           \
    LATER(ConvertJobMeasCondUVToSdk) LATER(ConvertJobResultItemToInstrument)                     \
    LATER(ConvertJobResultItemToSdk)

// ----------------------------------------------------------- latest data
// Which reply field a data type of the latest data is taken from.
enum class LatestSource : std::uint8_t { Gloss, Ref1, Ref2 };
// A data type the current UV setting does not provide: -9991 before the
// data request, or after the request made with the current UV code.
inline constexpr std::int8_t kLatestRefusedBefore = -1;
inline constexpr std::int8_t kLatestRefusedAfter = -2;

// One data type: its reply field, its title in the DEBUG data lines, and,
// by the current UV code, the MeasCondUV to request it with or a refusal.
struct LatestDataRow {
    std::int32_t dataType;
    LatestSource source;
    const char* title;
    std::array<std::int8_t, 4> uvFor;
};

// The rows of a device class and its UV-setting table (interface UV value
// <-> the UV code the rows are indexed with).
struct LatestDataLayout {
    const UvCodeMap* uvSettings;
    std::span<const LatestDataRow> rows;
};

// One UV condition's latest data, whatever command class carried it.
struct LatestReply {
    float gloss = 0.0f;
    std::vector<float> ref1;
    std::vector<float> ref2;
};

class NerroDevice2 : public NerroDevice {
public:
    NerroDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

#define NERRO2_DECLARE_OVERRIDE(Name, Params) void Name Params override;
#define NERRO2_LATER_OVERRIDE(Name)
    NERRO2_OVERRIDES(NERRO2_DECLARE_OVERRIDE, NERRO2_LATER_OVERRIDE)
#undef NERRO2_DECLARE_OVERRIDE
#undef NERRO2_LATER_OVERRIDE

    // The header step of a target save's checks over the protocol-2 classes.
    void CheckTargetHeaderSave(int32_t n) override;

    // The data-type rows and UV-setting table of the latest data.
    virtual LatestDataLayout GetLatestDataLayout() const;

    // UV-adjustment coefficients (NerroDevice2UvAdjust.cpp).  Writes the set
    // of an area for cond: geometry 0 SCI, 1 SCE, 2 both, from sci / sce
    // (the date, already UTC, from sci unless geometry is 1); every field is
    // set before the first command.
    void SaveUvAdjustCoef(int cond, int area, int geometry, const VeltoUvAdjustCoef& sci,
                          const VeltoUvAdjustCoef& sce);
    // Reads condition, local date and coefficients of an area and type.
    virtual void LoadUvAdjustCoef(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* ioCoef);
    // The latest data of UV condition uv with the trigger code, from the
    // instrument or the simulator.
    virtual LatestReply RequestLatest(std::uint16_t uv, std::uint16_t trigger);

    // --------------------------------------------------------------- senders
#define NERRO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_2_##CODE& command);
    NERRO2_SENDERS(NERRO2_DECLARE_SENDER)
#undef NERRO2_DECLARE_SENDER

private:
    // The row of a data type (-9953 for one without a row).
    const LatestDataRow& LatestRowOf(std::int32_t dataType) const;
    // Trigger code and UV code of the shared preparation (-9952 for a value
    // outside its table).
    std::pair<std::uint16_t, std::uint16_t> PrepareLatest();
    // The reply of a Read operation after its checks; refused: the data
    // type is refused after the exchange.
    LatestReply ReadLatestFor(const LatestDataRow& row, bool& refused);
};

// The protocol-2 colour-index items: interface code <-> instrument code,
// 0..29, 31, 32 (instrument 30, 31), -1..-34.  Its interface column in row
// order is also the custom-index capability list.
const nerro_tables::CustomMap& Nerro2CustomIndexTable();
// The protocol-2 tables: the constructor's capability rows and the two
// tolerance-item views.
extern const std::span<const CapabilityRow> kNerro2CapabilityRows;
extern const std::span<const std::int32_t> kNerro2ToleranceItemsSet0;
extern const std::span<const std::int32_t> kNerro2ToleranceItemsSet1;
