// The Halvo device class (protocol version 1), base of every device class
// but the multi-angle family's.  Its operations build Halvo protocol-1
// command objects, fill them from the caller's records, hand each to its
// sender and convert the received fields back.
//
// Senders.  Every command travels through Perform(command, time-out), the
// Halvo form of the device core's one send path (PerformUntraced, the same
// without trace lines, for the commands of protocol versions 3 and 4):
// online the traced exchange, offline the pending injected error (thrown once), the command's
// offline work (HalvoOffline overload of Offline/Halvo) and the merge of the
// simulator's warnings.  The named senders Perform_<code>_<variant> are one
// line each in HALVO1_SENDERS; a derived class or a further unit adds its
// own the same way:
//     void Perform_LMTG_10(Halvo_1_LMTG_10& c) { Perform(c); }
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Sensor/Halvo/Halvo1Commands.h"

// The device unit's log lines carry "Instrument/HalvoDevice" in the file
// field of DEBUG lines, not the build machine's path of the source file.
inline constexpr const char* kHalvoDeviceUnit = "Instrument/HalvoDevice";
#define HALVO_LOG(level, function, ...) LogPrint("SDK", (level), kHalvoDeviceUnit, __LINE__, (function), __VA_ARGS__)
#define HALVO_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kHalvoDeviceUnit, __LINE__, (function), (title), (double*)(values), (count))

// Named senders with the link's default time-out, except where given.
#define HALVO1_SENDERS(X)                                                                              \
    X(COMS_1, -1) X(COMS_2, -1) X(COMG_2, -1) X(COMG_3, 25000) X(COMS_3, -1) X(GEOG_1, -1) X(INIG_3, -1) \
    X(STSG_1, -1) X(STSG_4, -1) X(CALB_0, 10000) X(MSCG_10, -1)                                        \
    X(STSG_6, -1) X(STSG_7, -1) X(STSG_8, -1) X(STSG_9, -1)                                            \
    X(CDTS_0, -1) X(CDTG_0, -1) X(CDTS_2, -1) X(CDTG_2, -1) X(CDTS_3, -1) X(CDTG_3, -1) X(UDTS_2, -1)  \
    X(CLSS_1, -1) X(CLSG_1, -1) X(CLSG_2, -1) X(CLSS_3, -1) X(CLSG_3, -1) X(CLSS_5, -1) X(CLSG_5, -1)  \
    X(CLSS_6, -1) X(CLSG_6, -1)                                                                        \
    X(MCNG_2, -1) X(MCNS_4, -1) X(MCNG_4, -1) X(MCNS_5, -1) X(MCNG_5, -1) X(MCNS_6, -1) X(MCNG_6, -1)  \
    X(MCNS_15, -1) X(MCNG_15, -1)                                                                      \
    X(OCNS_1, -1) X(OCNG_1, -1) X(OCNS_2, -1) X(OCNG_2, -1) X(OCNS_3, -1) X(OCNS_4, -1)                \
    X(OCNS_5, -1) X(OCNG_5, -1) X(OCNS_6, -1) X(OCNG_6, -1) X(OCNS_11, -1) X(OCNG_11, -1)              \
    X(DATS_2, -1) X(DATG_2, -1) X(DATS_3, -1) X(DATG_3, -1) X(DATS_5, -1) X(DATG_5, -1)                \
    X(DATS_6, -1) X(DATG_6, -1) X(DATS_7, -1)                                                          \
    X(DEVS_2, -1) X(DEVG_2, -1) X(DEVS_4, -1) X(DEVG_4, -1) X(DEVS_5, -1) X(DEVG_5, -1)                \
    X(DEVS_10, -1) X(DEVG_10, -1) X(DEVS_12, -1) X(DEVG_12, -1) X(ETCS_1, -1) X(ETCG_1, -1)            \
    X(SUPS_1, -1) X(SUPS_2, -1) X(SUPS_3, -1) X(SUPG_1, -1) X(SUPG_2, -1) X(SUPG_3, -1) X(UIXG_0, -1)  \
    X(MTRS_3, -1) X(MTRG_3, -1) X(MTRS_4, -1) X(MTRG_4, -1) X(MTRS_5, -1) X(MTRG_5, -1)                \
    X(MTRS_6, -1) X(MTRG_6, -1) X(MTRS_7, -1) X(MTRG_7, -1) X(MTRS_8, -1) X(MTRG_8, -1) X(MTRS_10, -1) X(MTRG_10, -1) \
    X(STVS_4, -1) X(STVS_8, -1) X(STVG_8, -1) X(VALS_11, -1)                                           \
    X(cmes_0, -1) X(dget_11, -1) X(gget_14, -1) X(gmes_0, -1)

class HalvoDevice : public VeltoDevice {
public:
    HalvoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------- connection and information
    void Connect() override;
    void Disconnect() override;
    void GetInstrumentInfo(VeltoInstrumentInfo* outInfo) override;
    void GetInstrumentInfoEx(VeltoInstrumentInfoEx* outInfo) override;
    void SetVariationCode(int inVariationCode) override;
    void GetOptionalDate(int inType, VeltoDateTime* outDate) override;
    void BuildOfflineMap() override;
    void GetMeasurementArea(int32_t* outArea) override;

    // ------------------------------------------------------- calibration
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void PerformGlossCalibration() override;
    void PerformUserCalibration() override;
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) override;
    void GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;
    void SetUserCalibrationEnable(int32_t inCalEnable) override;
    void GetUserCalibrationEnable(int32_t* outCalEnable) override;
    void GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) override;
    void GetWhiteCalibrationDate(VeltoDateTime* outDate) override;
    void GetGlossCalibrationDate(VeltoDateTime* outDate) override;
    void GetUserCalibrationDate(VeltoDateTime* outDate) override;

    // ------------------------------------------ measurement and latest data
#include "Instrument/Measurement/MeasurementCycleOperations.inc"

    // --------------------------------------------------------------- senders
#define HALVO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Halvo_1_##CODE& command);
    HALVO1_SENDERS(HALVO1_DECLARE_SENDER)
#undef HALVO1_DECLARE_SENDER
    // The one sender whose time-out the caller chooses.
    void Perform_MEAS_0(Halvo_1_MEAS_0& command, int timeoutMs);

    // The host copy of the latest data: data type (0 gloss, 1 spectrum) ->
    // 39 values, written only by LoadLatestData.
    SpectralDataMap LatestDataCache;

    // Targets and tolerances; samples, conditions, settings, maintenance
    // and metrics: the operations of their own units.
#include "Instrument/Halvo/HalvoDeviceTargets.inc"
#include "Instrument/Halvo/HalvoDeviceSettings.inc"

protected:
    // The send path of every Halvo command.
    template <class Command>
    void Perform(Command& command, int timeoutMs = -1) {
        SendCommand(command, timeoutMs, OfflineWorkOf(command));
    }
    // The same path without the trace lines: every command of protocol
    // versions 3 and 4 goes out through it.
    template <class Command>
    void PerformUntraced(Command& command, int timeoutMs = -1) {
        SendCommandUntraced(command, timeoutMs, OfflineWorkOf(command));
    }
    // Perform with the default time-out as a callable taking any command,
    // for the shared bodies that run over a family's command classes.
    auto SendEach() {
        return [this](auto& command) { Perform(command); };
    }

    // A setting held in one field of a set and a get command.  The value
    // goes through the setting's code table (when it has one, -9953 for a
    // value without a code) and the set command's checked setter before the
    // named sender sends it; reading returns the get command's field back
    // through the table (-9952 for a code without a value).  Each such
    // setting is one line of a value-setting list over these two
    // (HALVO_DEFINE_VALUE_SETTING); the senders are those of this class or
    // of a derived device class.
    using CheckedSetter = void (InstrumentCommand::*)(std::int64_t);
    template <class Device, class SetCommand>
    void SetSetting(void (Device::*send)(SetCommand&), CheckedSetter setter, std::int64_t value,
                    const halvo_codes::CodeTable* codes = nullptr) {
        SetCommand command;
        (command.*setter)(codes != nullptr ? codes->ToInstrument(value) : value);
        (static_cast<Device&>(*this).*send)(command);
    }
    template <class Device, class GetCommand, class Field>
    void GetSetting(void (Device::*send)(GetCommand&), Field GetCommand::*field, std::int32_t* out,
                    const halvo_codes::CodeTable* codes = nullptr) {
        ThrowInvalidArgumentIf(out == nullptr);
        GetCommand command;
        (static_cast<Device&>(*this).*send)(command);
        const auto value = (command.*field)->value;
        *out = codes != nullptr ? codes->ToInterface(value) : static_cast<std::int32_t>(value);
    }

    // The diagnosis record over a protocol version's binding D: its read and
    // write classes (D::Read, D::Write), its result table (D::Results()),
    // the highest result code a write accepts (D::kResultMax, -9992 above
    // it) and the identifier a write carries, the library's placeholder
    // (D::SetPlaceholder) or the one just read (D::CopyIdentifier).
    template <class D>
    void SetDiagnosisDateWith(const VeltoDateTime* inDate) {
        ThrowInvalidArgumentIf(inDate == nullptr);
        // The caller's date is checked before the current record is read.
        typename D::Write write;
        StoreDate(write, *inDate);
        typename D::Read read;
        Perform(read);
        CopyDiagnosisResults(read, write, D::kResultMax);
        D::SetPlaceholder(write);
        Perform(write);
    }
    template <class D>
    void GetDiagnosisDateWith(VeltoDateTime* outDate) {
        ThrowInvalidArgumentIf(outDate == nullptr);
        typename D::Read read;
        Perform(read);
        LoadDate(read, outDate);
    }
    // The record as read (every field through its setter, the year as read)
    // with the one result replaced.
    template <class D>
    void SetDiagnosisInfoWith(int inId, int inInfo) {
        ThrowUnsupportedValueIf(static_cast<unsigned>(inId) > 2);
        const std::int32_t code = D::Results().ToInstrument(inInfo);
        typename D::Read read;
        Perform(read);
        typename D::Write write;
        CopyDiagnosisDate(read, write);
        CopyDiagnosisResults(read, write, D::kResultMax);
        D::CopyIdentifier(read, write);
        DiagnosisResult(write, inId) = static_cast<std::uint8_t>(code);
        Perform(write);
    }
    template <class D>
    void GetDiagnosisInfoWith(int inId, int* outInfo) {
        ThrowUnsupportedValueIf(static_cast<unsigned>(inId) > 2);
        ThrowInvalidArgumentIf(outInfo == nullptr);
        typename D::Read read;
        Perform(read);
        *outInfo = D::Results().ToInterface(DiagnosisResult(read, inId));
    }

    // Capability records of the constructors: not supported; or the values
    // lo, lo + step, ... up to and including hi.
    static void MarkUnsupported(CapabilityList& record);
    static void FillRange(CapabilityList& record, std::int32_t lo, std::int32_t hi, std::int32_t step = 1);

private:
    // The command's offline work (its HalvoOffline overload).
    template <class Command>
    auto OfflineWorkOf(Command& command) {
        return [this, &command](InstrumentCommand&) {
            HalvoOfflineContext context{OfflineMap, Simulator};
            HalvoOffline(context, command);
        };
    }

    // MSCG_10 with IsTrigger taken from the device's own trigger state.
    void ReadLatest(Halvo_1_MSCG_10& command);
    void CheckGlossAvailable();
};
