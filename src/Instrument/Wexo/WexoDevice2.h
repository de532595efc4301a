// The multi-angle device class of protocol version 2, base of the
// protocol-3 class.  Against WexoDevice it widens the display types,
// illuminants, equations and tolerance items, adds the light direction, the
// user illuminant and the auto power-off, reads and writes the diagnosis
// record with its fourth result code, and carries the 20-item tolerance
// tables of every data type (0..17).  It runs the WexoDevice bodies with its
// own code tables and protocol-2 command classes.
//
// Senders: one row each in WEXO2_SENDERS over the Wexo send path (its
// offline work is the WexoOffline overload of Offline/Wexo, one line each in
// WEXO2_OFFLINE_WORK).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "Instrument/Wexo/WexoDevice.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Wexo/Wexo2Commands.h"

#define WEXO2_SENDERS(X)                                                                         \
    X(OCNG_2, kWexoTimeoutMs) X(OCNS_3, kWexoTimeoutMs) X(OCNS_4, kWexoTimeoutMs)                 \
    X(OCNS_11, kWexoTimeoutMs) X(OCNG_6, kWexoTimeoutMs) X(OCNG_12, kWexoTimeoutMs)               \
    X(STVS_100, kWexoTimeoutMs) X(STVG_100, kWexoTimeoutMs) X(VALG_100, kWexoTimeoutMs)           \
    X(BATG_1, kWexoTimeoutMs) X(LMTS_101, kWexoTimeoutMs)                                       \
    X(LMTG_101, kWexoTimeoutMs) X(LMTG_102, kWexoTimeoutMs) X(LMTS_102, kWexoTimeoutMs)           \
    X(STVG_101, kWexoTimeoutMs) X(STVS_101, kWexoTimeoutMs) X(STVG_200, kWexoTimeoutMs)           \
    X(STVS_200, kWexoTimeoutMs) X(STVS_104, kWexoTimeoutMs) X(VALG_10, kWexoTimeoutMs)            \
    X(VALS_11, kWexoTimeoutMs)

// The device unit's log lines carry "Instrument/WexoDevice2" in the file
// field.
inline constexpr const char* kWexoDevice2Unit = "Instrument/WexoDevice2";
#define WEXO2_LOG(level, function, ...) LogPrint("SDK", (level), kWexoDevice2Unit, __LINE__, (function), __VA_ARGS__)

// The tolerance and factor rules of protocols 2 and 3: data types 0..17,
// tolerances keyed by data type, the 20 items, FF, ECM_AUDI, ECMAX_AUDI,
// EPM_AUDI and EPMAX_AUDI stored for all 18 data types of their set, -9953
// for a factor data type outside 0..17.
extern const WexoToleranceRules kWexo2ToleranceRules;

// ------------------------------------------------ tolerance conversions
// Data type t (0..17) is light type t / 6 at angle t % 6; the maps are one
// per condition set (set 0's first): data type -> item id -> limits.
using WexoToleranceMaps = ToleranceSettingsMap[2];

// Whether one record may be stored for item `id` of condition set `set`:
// -9953 for a set other than 0 and 1 or an id outside the 20 items; -9992
// for an enable other than 0 and 1 or a value outside the item's range
// (tested on its full value).  Nothing is stored.
void WexoToleranceItemToSTVS200(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
void WexoToleranceItemToLMTS102(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
// A reply's 40 items into the entries of data type `type` (-9953 outside
// 0..17), values widened signed or unsigned by item; other entries stay.
void WexoLMTG102ToToleranceMaps(const Wexo_2_LMTG_102& reply, std::int32_t type, WexoToleranceMaps& maps);
void WexoSTVG200ToToleranceMaps(const Wexo_2_STVG_200& reply, std::int32_t type, WexoToleranceMaps& maps);
// The entries of data type `type` into a command: -9953 outside 0..17
// before any field is set, then LightTypeFull and DataType, then the 160
// item fields (an item the maps lack goes out as zeros; -9992 at the first
// value out of range).  The maps are never written; TargetNo stays.
void WexoToleranceMapsToLMTS102(Wexo_2_LMTS_102& command, std::int32_t type, const WexoToleranceMaps& maps);
void WexoToleranceMapsToSTVS200(Wexo_2_STVS_200& command, std::int32_t type, const WexoToleranceMaps& maps);

class WexoDevice2 : public WexoDevice {
public:
    WexoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;

    // ---------------------------------------------------- display conditions
    void SetDisplayType(int32_t inDisplayType) override;
    void GetDisplayType(int32_t* outDisplayType) override;
    void GetDispCondObs(std::int32_t* outObs) override;
    void GetDispCondIll(std::int32_t* outIll) override;
    void SetObserverAndIlluminant(int inNum, int inObs, int inIll) override;
    // 85 values of 0..10000; a reply of more than 85 zeros the 85 outputs
    // and is -9952, a shorter one leaves the rest of the outputs unchanged.
    void SetUserIlluminant(const VeltoUserIlluminant* inIllData) override;
    void GetUserIlluminant(VeltoUserIlluminant* outIllData) override;
    void SetEquation(int32_t inEquation) override;
    void GetEquation(int32_t* outEquation) override;
    void SetDirection(int inDirection) override;
    void GetDirection(int* outDirection) override;
    // Minutes 0..60, tested on the full value.
    void SetPowerSaving(int inPowerSaving) override;
    void GetPowerSaving(int* outPowerSaving) override;

    // ------------------------------------------------------- diagnosis
    void SetDiagnosisDate(const VeltoDateTime* inDate) override;
    void GetDiagnosisDate(VeltoDateTime* outDate) override;
    void SetDiagnosisInfo(int inId, int inInfo) override;
    void GetDiagnosisInfo(int inId, int* outInfo) override;

    // ------------------------------------------------------------ targets
    // Spectral values -100..1000; a light-type set 0..7 but 2 alone.  The
    // header still travels in the protocol-1 commands; the spectra, factors
    // and tolerance tables in the protocol-2 ones.  LoadTargetInfo,
    // LoadTargetPropData and SaveTargetInfo are the protocol-1 operations
    // over these steps, logged under this class's name; the save runs every
    // check (header, spectra and light-type set, factor presence, every
    // value of the factor and tolerance commands) before the header is sent.
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void SetTargetData(int32_t inDataType, const double* inData) override;
    void LoadTargetSpecData(int32_t inNum, int32_t* ioLightTypes) override;
    void SaveTargetSpecData(int32_t inNum, int32_t inLightTypes) override;
    // Target 1..200 and a 16-byte identifier (null: -9992); -9960 when the
    // instrument reports a stored target with the identifier.
    void CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) override;

    // ------------------------------------------------------------ samples
    void LoadSampleInfoForWexo(int32_t inNum, int32_t inLoadMask) override;
    void SetSampleData(int32_t inDataType, const double* inData) override;
    void SaveSampleSpecData(int32_t inNum, int32_t inDataType,
                            const std::map<std::int32_t, std::vector<double>>& spectra) override;

    // ------------------------------------- tolerances and parametric factors
    // On Wexo2Cache under kWexo2ToleranceRules (the Set and Get operations
    // are WexoDevice's over ToleranceRules and ToleranceCache).  Transfers:
    // six STVG/STVS_101 and 18 STVG/STVS_200 per target, six LMTG/LMTS_101
    // and 18 LMTG/LMTS_102 for the defaults, data type t at light type t / 6
    // and angle t % 6.  Loads store only after the last reply; saves fill
    // every command before the first is sent.
    void LoadTargetParametric(int32_t inNum) override;
    void SaveTargetParametric(int32_t inNum) override;
    void LoadTargetTolerance(int32_t inNum) override;
    void SaveTargetTolerance(int32_t inNum) override;
    void LoadDefaultParametric() override;
    void SaveDefaultParametric() override;
    void LoadDefaultTolerance() override;
    void SaveDefaultTolerance() override;

    // --------------------------------------------------------------- senders
#define WEXO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Wexo_2_##CODE& command);
    WEXO2_SENDERS(WEXO2_DECLARE_SENDER)
#undef WEXO2_DECLARE_SENDER

protected:
    const WexoToleranceRules& ToleranceRules() const override;
    WexoData& ToleranceCache() override;
    void CheckTargetInfoSave(int32_t inNum) override;
    void CheckDefaultParametricSave() override;
    void CheckDefaultToleranceSave() override;
    void CheckSampleSpecSave(int32_t inNum, int32_t inDataType, const std::vector<double>& values) const override;

    // The filled commands of the protocol-2 saves (every value checked);
    // the default tolerance fill returns false when both default maps are
    // empty and the save has nothing to send.
    void FillTargetToleranceSave2(int32_t inNum, std::array<Wexo_2_STVS_200, 18>& commands) const;
    void FillDefaultParametricSave2(std::array<Wexo_2_LMTS_101, 6>& commands) const;
    bool FillDefaultToleranceSave2(std::array<Wexo_2_LMTS_102, 18>& commands) const;
};
