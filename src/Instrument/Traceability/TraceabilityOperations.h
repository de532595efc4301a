// The calibration-traceability operations (the kind's table number, the
// date and uuid of each of its two tables, the two check types) and the
// traceability of the latest measurement, written once for every family
// whose commands follow Sensor/Layouts/TraceabilityLayout.h.
//
// A calibration kind is one row (VELTO_TRACEABILITY_KIND): its commands and
// the qualified names its entry lines carry.  The offline keys and handlers
// come with the commands (their field names and offline work).  A device
// class binds the operations with a small binding type of its own and
// forwards its overrides:
//
//   VELTO_TRACEABILITY_KIND(HalvoDevice3, WhiteCal, Halvo_3_CDTG_10, Halvo_3_CDTS_10,
//                           Halvo_3_CDTG_13, Halvo_3_CDTS_13, Halvo_3_CDTS_14, Halvo_3_CDTS_15)
//   struct HalvoDevice3::Traceability {
//       using Device = HalvoDevice3;
//       static constexpr const char* kUnit = "Instrument/HalvoDevice";
//       // the device's untraced send path (its family's offline work)
//       template <class C> static void Send(Device& d, C& c);
//   };
//   void HalvoDevice3::SetTraceabilityForWhiteCal(int inNum) {
//       traceability::SetTable<Traceability, WhiteCal>(*this, inNum);
//   }
//
// Table numbers are 0 and 1, checked on the caller's whole value (-9992).
// No operation passes a command to a trace printer; the entry lines go to
// the log at DEBUG.  Every check runs before the first command.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// One calibration kind of DEVICE: the table read and write, the property
// read and write and the commands of check types 0 and 1; the entry lines
// name DEVICE::SetTraceabilityFor<KIND> and so on.
#define VELTO_TRACEABILITY_KIND(DEVICE, KIND, TABLE_READ, TABLE_WRITE, PROP_READ, PROP_WRITE, CHECK0, CHECK1) \
    struct KIND {                                                                                              \
        using TableRead = TABLE_READ;                                                                          \
        using TableWrite = TABLE_WRITE;                                                                        \
        using PropRead = PROP_READ;                                                                            \
        using PropWrite = PROP_WRITE;                                                                          \
        using Check0 = CHECK0;                                                                                 \
        using Check1 = CHECK1;                                                                                 \
        static constexpr const char* kSetTable = #DEVICE "::SetTraceabilityFor" #KIND;                        \
        static constexpr const char* kGetTable = #DEVICE "::GetTraceabilityFor" #KIND;                        \
        static constexpr const char* kSetProp = #DEVICE "::SetTraceabilityFor" #KIND "Prop";                  \
        static constexpr const char* kGetProp = #DEVICE "::GetTraceabilityFor" #KIND "Prop";                  \
        static constexpr const char* kCheck = #DEVICE "::CheckTraceability" #KIND;                            \
    };

namespace traceability {

#define VELTO_TRACEABILITY_LOG(B, FUNCTION, ...) \
    LogPrint("SDK", LOG_DEBUG, B::kUnit, __LINE__, (FUNCTION), __VA_ARGS__)

// A table-number command (table write or check) carrying inNum, checked
// on its whole value against the tables the command declares (0..1; the UV
// adjustment's 0..15).
template <class B, class Command>
void SendTableNumber(typename B::Device& device, int inNum) {
    Command command;
    const SimRange& tables = command.ParamAt(0).Range();
    command.SetCheckedScalar(0, inNum, tables.min, tables.max);
    B::Send(device, command);
}

template <class B, class K>
void SetTable(typename B::Device& device, int inNum) {
    VELTO_TRACEABILITY_LOG(B, K::kSetTable, "num=%d.", inNum);
    SendTableNumber<B, typename K::TableWrite>(device, inNum);
}

// The instrument's byte as it comes (0 to 255); offline, the map's value
// must be 0 or 1.
template <class B, class K>
void GetTable(typename B::Device& device, int* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    VELTO_TRACEABILITY_LOG(B, K::kGetTable, "outNum=%p.", static_cast<void*>(outNum));
    typename K::TableRead command;
    B::Send(device, command);
    *outNum = static_cast<int>(ScalarFieldValue(command.ParamAt(0)));
}

// Whether a kind's property commands carry a table number (field 0, the
// date after it); a kind that keeps one record says kNumbered = false, its
// commands begin with the date and inNum is not sent.
template <class K> constexpr bool Numbered() {
    if constexpr (requires { K::kNumbered; }) return K::kNumbered;
    return true;
}
template <class K> constexpr std::size_t PropDateField() { return Numbered<K>() ? kTraceabilityPropDateField : 0; }

// The date test first (a year outside 2000..2255 or a day the month does not
// have: -9953), then the table number and the date fields in list order
// (-9992 at the first outside its range); the uuid goes as given.
template <class B, class K>
void SetProp(typename B::Device& device, int inNum, const VeltoTraceabilityProp* inProp) {
    ThrowInvalidArgumentIf(inProp == nullptr);
    VELTO_TRACEABILITY_LOG(B, K::kSetProp, "num=%d.", inNum);
    VELTO_TRACEABILITY_LOG(B, K::kSetProp, "inProp=%p", static_cast<const void*>(inProp));
    const std::int32_t* d = inProp->date;
    const VeltoDateTime date{d[0], d[1], d[2], d[3], d[4], d[5]};
    DateYearOffset(date.year);
    ThrowUnsupportedValueIf(!IsValidDate(&date));
    typename K::PropWrite command;
    if constexpr (Numbered<K>()) command.SetParam0_0To1(inNum);
    StoreDate(command, date, PropDateField<K>());
    command.uuid->values = UCharArrayToVector16(inProp->uuid);
    B::Send(device, command);
}

// A table whose six date bytes are all zero holds no data (-9991) and
// leaves the caller's record as it was; the reply is taken without a range
// test.
template <class B, class K>
void GetProp(typename B::Device& device, int inNum, VeltoTraceabilityProp* outProp) {
    ThrowInvalidArgumentIf(outProp == nullptr);
    VELTO_TRACEABILITY_LOG(B, K::kGetProp, "num=%d.", inNum);
    VELTO_TRACEABILITY_LOG(B, K::kGetProp, "outProp=%p", static_cast<void*>(outProp));
    typename K::PropRead command;
    if constexpr (Numbered<K>()) command.SetParam0_0To1(inNum);
    B::Send(device, command);
    const auto& c = command;
    ThrowNoDataIf((c.Year->value | c.Montth->value | c.Date->value | c.Hour->value | c.Minute->value |
                   c.Second->value) == 0);
    VeltoDateTime date{};
    LoadDate(command, &date, PropDateField<K>());
    const std::int32_t values[] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(values), std::end(values), outProp->date);
    CopyBytes(command.uuid->values, outProp->uuid, sizeof outProp->uuid);
}

// Check type 0 or 1 (the whole integer), each with its own command; any
// other type -9953, nothing sent.
template <class B, class K>
void Check(typename B::Device& device, int inType, int inNum) {
    VELTO_TRACEABILITY_LOG(B, K::kCheck, "inType=%d", inType);
    VELTO_TRACEABILITY_LOG(B, K::kCheck, "num=%d.", inNum);
    if (inType == 0) {
        SendTableNumber<B, typename K::Check0>(device, inNum);
    } else if (inType == 1) {
        SendTableNumber<B, typename K::Check1>(device, inNum);
    } else {
        throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    }
}

// Which tables a binding's measurements name beside the calibration: the
// gloss tables unless it says kGlossTables = false, the user-calibration
// tables unless it says kUserCalTables = false, the UV-adjustment
// tables when it says kUvAdjustTables = true.
template <class B> constexpr bool WithGlossTables() {
    if constexpr (requires { B::kGlossTables; }) return B::kGlossTables;
    return true;
}
template <class B> constexpr bool WithUserCalTables() {
    if constexpr (requires { B::kUserCalTables; }) return B::kUserCalTables;
    return true;
}
// The wavelength diagnosis table when it says kDiagnosisTables = true.
template <class B> constexpr bool WithDiagnosisTables() {
    if constexpr (requires { B::kDiagnosisTables; }) return B::kDiagnosisTables;
    return false;
}
template <class B> constexpr bool WithUvAdjustTables() {
    if constexpr (requires { B::kUvAdjustTables; }) return B::kUvAdjustTables;
    return false;
}

// The record zeroed, then MSCG: the calibration it names (0 white, 1 user;
// other: -9952) through the device's own virtual property read of that
// table, then the gloss table unless it is -1 (and the diagnosis and the
// UV-adjustment table unless it is 0, where the binding has those).  A failing read leaves what
// was filled before it, its enable flag included.
template <class B, class MSCG>
void GetForMeasurement(typename B::Device& device, VeltoTraceability* outTraceability) {
    ThrowInvalidArgumentIf(outTraceability == nullptr);
    VeltoTraceability& out = *outTraceability;
    out = VeltoTraceability{};
    MSCG command;
    B::Send(device, command);
    const int table = command.TraceabilityCalTable->value;
    switch (command.TraceabilityCal->value) {
    case 0:
        out.enWhiteCal = 1;
        device.GetTraceabilityForWhiteCalProp(table, &out.white);
        break;
    case 1:
        // A model without user-calibration tables names none: the result
        // stays zero.
        if constexpr (WithUserCalTables<B>()) {
            out.enUserCal = 1;
            device.GetTraceabilityForUserCalProp(table, &out.user);
        }
        break;
    default:
        throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    }
    if constexpr (WithGlossTables<B>()) {
        const int gloss = command.TraceabilityGcalTable->value;
        if (gloss != -1) {
            out.enGlossCal = 1;
            device.GetTraceabilityForGlossCalProp(gloss, &out.gloss);
        }
    }
    // The diagnosis table the measurement names (0: none), through the
    // device's own property read; the diagnosis values of that read are
    // dropped.
    if constexpr (WithDiagnosisTables<B>()) {
        const int diagTable = command.TraceabilityDiagTable->value;
        if (diagTable != 0) {
            out.enWaveDiagCal = 1;
            VeltoWaveDiagnosis dropped{};
            device.GetTraceabilityForDiagnosisProp(diagTable, &out.wave, &dropped);
        }
    }
    // The UV-adjustment table the measurement names (0: none), through the
    // device's own property read; the coefficient sets of that read are
    // dropped.
    if constexpr (WithUvAdjustTables<B>()) {
        const int uvTable = command.TraceabilityUvcalTable->value;
        if (uvTable == 0) return;
        out.enUvAdjustCal = 1;
        VeltoUvAdjustTraceability dropped{};
        device.GetTraceabilityForUvAdjustProp(uvTable, &out.uvadjust, &dropped);
    }
}

#undef VELTO_TRACEABILITY_LOG

}  // namespace traceability
