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

#include <cstdint>

#include "Instrument/Wexo/WexoDevice.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Wexo/Wexo2Commands.h"

#define WEXO2_SENDERS(X)                                                                         \
    X(OCNG_2, kWexoTimeoutMs) X(OCNS_3, kWexoTimeoutMs) X(OCNS_4, kWexoTimeoutMs)                 \
    X(OCNS_11, kWexoTimeoutMs) X(OCNG_6, kWexoTimeoutMs) X(OCNG_12, kWexoTimeoutMs)               \
    X(STVS_100, kWexoTimeoutMs) X(STVG_100, kWexoTimeoutMs) X(VALG_100, kWexoTimeoutMs)           \
    X(BATG_1, kWexoTimeoutMs) X(LMTS_101, kWexoTimeoutMs)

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

    // --------------------------------------------------------------- senders
#define WEXO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Wexo_2_##CODE& command);
    WEXO2_SENDERS(WEXO2_DECLARE_SENDER)
#undef WEXO2_DECLARE_SENDER
};
