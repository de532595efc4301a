// Out-values lines shared by the exported functions (arrays, dates,
// identifiers, target and sample headers, tolerances, lists), built on the
// frame's OutLine; the declaration forms of int settings and their getters,
// and of the few functions that take no instrument number.
//
// Every reader here is null-safe: an out-values line runs only after the
// device operation returned normally, and operations refuse null pointers
// first, but a line must never be the thing that reads through one.  A null
// record reads as zeros (the colour condition as -1, as its line requires).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/Api/ApiFrame.h"

namespace velto::api::lines {

inline constexpr std::size_t kSpectrum = 39;  // values of a spectral or colour array

template <class T>
const T& Rec(const T* p) {
    static const T zero{};
    return p != nullptr ? *p : zero;
}
template <class T>
T Val(const T* p) {
    return p != nullptr ? *p : T{};
}

// All `count` values of an array, joined by ","; zeros for a null array.
inline OutLine& Doubles(OutLine& o, const double* values, std::size_t count = kSpectrum) {
    static const double zeros[kSpectrum] = {};
    return values != nullptr ? o.Doubles(values, count) : o.Doubles(zeros, count < kSpectrum ? count : kSpectrum);
}
inline OutLine& Floats(OutLine& o, const float* values, std::size_t count = kSpectrum) {
    static const float zeros[kSpectrum] = {};
    return values != nullptr ? o.Floats(values, count) : o.Floats(zeros, count < kSpectrum ? count : kSpectrum);
}
inline double First(const double* values) { return values != nullptr ? values[0] : 0.0; }
inline double First(const float* values) { return values != nullptr ? static_cast<double>(values[0]) : 0.0; }

// "<io>Cond.obs=%d, <io>Cond.illl=%d, <io>Cond.colorSpace=%d, <io>Data=v,v,..."
// (-1 for each condition value when the condition pointer is null).
template <class V>
OutLine& ColorLine(OutLine& o, const char* io, const VeltoColorCond* cond, const V* data) {
    const int obs = cond != nullptr ? cond->obs : -1;
    const int ill = cond != nullptr ? cond->illl : -1;
    const int space = cond != nullptr ? cond->colorSpace : -1;
    o.Format("   %sCond.obs=%d, %sCond.illl=%d, %sCond.colorSpace=%d, %sData=", io, obs, io, ill, io, space, io);
    if constexpr (sizeof(V) == sizeof(double)) {
        return Doubles(o, data);
    } else {
        return Floats(o, data);
    }
}

// "<io>Tolerance.upper_enable=%d, ... lower_value=%d"
inline OutLine& ToleranceLine(OutLine& o, const char* io, const VeltoTolerance* t) {
    const VeltoTolerance& r = Rec(t);
    return o.Format("   %sTolerance.upper_enable=%d, %sTolerance.upper_value=%d, %sTolerance.lower_enable=%d, "
                    "%sTolerance.lower_value=%d",
                    io, r.upper_enable, io, r.upper_value, io, r.lower_enable, io, r.lower_value);
}

// "<io>List=" and the fourteen selected items.
inline OutLine& SelectedListLine(OutLine& o, const char* io, const VeltoSelectedToleranceList* list) {
    return o.Format("   %sList=", io).Ints(Rec(list).id, 14);
}

// "<io>Parametric=%lf,%lf,%lf"
inline OutLine& ParametricLine(OutLine& o, const char* io, const VeltoParametric* p) {
    return o.Format("   %sParametric=", io).Doubles(Rec(p).factor, 3);
}

// "outList.size=%d, outList.data=" and always the first ten entries, then "...".
inline OutLine& TargetListLine(OutLine& o, const VeltoTargetList* list) {
    const VeltoTargetList& r = Rec(list);
    return o.Format("   outList.size=%d, outList.data=", r.size).Ints(r.data, 10).Text("...");
}

// The 16 identifier bytes as "%02X" each, nothing between them.
inline OutLine& UuidText(OutLine& o, const std::uint8_t (&uuid)[16]) {
    for (std::uint8_t byte : uuid) o.Format("%02X", static_cast<unsigned>(byte));
    return o;
}
inline OutLine& Uuid(OutLine& o, const char* io, const char* owner, const std::uint8_t (&uuid)[16]) {
    return UuidText(o.Format("%s%s.uuid=", io, owner), uuid);
}

// Target header, both forms (the second adds the identifier before the
// name); warning_level and the traceability fields are not printed.
template <class P>
OutLine& TargetPropertyLine(OutLine& o, const char* io, const P* property) {
    const P& r = Rec(property);
    o.Format("   %sProperty.date=%d,%d,%d,%d,%d,%d, ", io, r.date[0], r.date[1], r.date[2], r.date[3], r.date[4],
             r.date[5]);
    o.Format("%sProperty.group_list=%d,%d,%d,%d,%d, ", io, r.group_list[0], r.group_list[1], r.group_list[2],
             r.group_list[3], r.group_list[4]);
    o.Format("%sProperty.meas_type=%d, %sProperty.meas_mode=%d, %sProperty.meas_area=%d, %sProperty.meas_angle=%d, "
             "%sProperty.meas_ldirection=%d, %sProperty.meas_scie=%d, %sProperty.meas_uv=%d, ",
             io, r.meas_type, io, r.meas_mode, io, r.meas_area, io, r.meas_angle, io, r.meas_ldirection, io,
             r.meas_scie, io, r.meas_uv);
    o.Format("%sProperty.warning=%08X, %sProperty.diagnosis=%08X, %sProperty.data_attr=%d, ", io,
             static_cast<unsigned>(r.warning), io, static_cast<unsigned>(r.diagnosis), io, r.data_attr);
    if constexpr (requires { r.uuid; }) Uuid(o, io, "Property", r.uuid);
    return o.Format("%sProperty.name=", io).Field(r.name, sizeof r.name);
}

// Sample header, both forms: the direction label comes before the angle,
// each printing its own field; traceability and job fields are not printed.
template <class P>
OutLine& SamplePropertyLine(OutLine& o, const char* io, const P* property) {
    const P& r = Rec(property);
    o.Format("   %sProperty.date=%d,%d,%d,%d,%d,%d, ", io, r.date[0], r.date[1], r.date[2], r.date[3], r.date[4],
             r.date[5]);
    o.Format("%sProperty.meas_type=%d, %sProperty.meas_mode=%d, %sProperty.meas_area=%d, "
             "%sProperty.meas_ldirection=%d, %sProperty.meas_angle=%d, %sProperty.meas_scie=%d, "
             "%sProperty.meas_uv=%d, ",
             io, r.meas_type, io, r.meas_mode, io, r.meas_area, io, r.meas_ldirection, io, r.meas_angle, io,
             r.meas_scie, io, r.meas_uv);
    o.Format("%sProperty.warning=%08X, %sProperty.diagnosis=%08X, %sProperty.data_attr=%d, "
             "%sProperty.relation_target=%d, ",
             io, static_cast<unsigned>(r.warning), io, static_cast<unsigned>(r.diagnosis), io, r.data_attr, io,
             r.relation_target);
    if constexpr (requires { r.uuid; }) Uuid(o, io, "Property", r.uuid);
    return o.Format("%sProperty.name=", io).Field(r.name, sizeof r.name);
}

// "   <name>.year=%d, <name>.month=%d, ... <name>.second=%d"
inline OutLine& DateLine(OutLine& o, const char* name, const VeltoDateTime* date) {
    const VeltoDateTime& d = Rec(date);
    return o.Format("   %s.year=%d, %s.month=%d, %s.day=%d, %s.hour=%d, %s.minute=%d, %s.second=%d", name, d.year, name,
                    d.month, name, d.day, name, d.hour, name, d.minute, name, d.second);
}

// The first five of fifty group names, each at most 32 characters.
inline OutLine& GroupNamesLine(OutLine& o, const char* io, const VeltoGroupName* names) {
    o.Format("   %sName=", io);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) o.Text(",");
        if (names != nullptr) o.Field(names[i].name, sizeof names[i].name);
    }
    return o;
}

}  // namespace velto::api::lines

// A function that takes no instrument number: entry line derived from the
// parameter list as in the device frame, then the body (which returns the
// code) under RunPlain, which logs the exit line and lets nothing escape.
//     VELTO_EXPORT_PLAIN(SetOfflineMode, (int inInstrumentNo, int inOfflineMode),
//                        (inInstrumentNo, inOfflineMode), { ...; return 0; })
// A setting passed as one int, and its getter printing the value read.
#define EXPORT_SET_INT(Name, Param) VELTO_EXPORT(Name, (int32_t inInstrumentNo, int32_t Param), (Param), VELTO_NO_OUT)
#define EXPORT_GET_INT(Name, Param)                                          \
    VELTO_EXPORT(Name, (int32_t inInstrumentNo, int32_t* Param), (Param), \
                 VELTO_OUT("   " #Param "=%d", ::velto::api::lines::Val(Param)))
// The out-values line of a date record named Name.
#define OUT_DATE(Name, Date) VELTO_OUT_WITH(::velto::api::lines::DateLine(o, Name, Date))

// The tolerance, selected-item and parametric functions of one tolerance
// set: Set/GetTolerance<Set>, Set/GetSelectedTolerance<Set>,
// Set/GetParametric<Set>.
#define EXPORT_TOLERANCE_SET(Set)                                                                                 \
    VELTO_EXPORT(SetTolerance##Set,                                                                               \
                 (int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId,                         \
                  const VeltoTolerance* inTolerance),                                                             \
                 (inType, inObsIll, inId, inTolerance),                                                           \
                 VELTO_OUT_WITH(::velto::api::lines::ToleranceLine(o, "in", inTolerance)))                        \
    VELTO_EXPORT(GetTolerance##Set,                                                                               \
                 (int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId,                         \
                  VeltoTolerance* outTolerance),                                                                  \
                 (inType, inObsIll, inId, outTolerance),                                                          \
                 VELTO_OUT_WITH(::velto::api::lines::ToleranceLine(o, "out", outTolerance)))                      \
    VELTO_EXPORT(SetSelectedTolerance##Set, (int32_t inInstrumentNo, const VeltoSelectedToleranceList* inList),   \
                 (inList), VELTO_OUT_WITH(::velto::api::lines::SelectedListLine(o, "in", inList)))                \
    VELTO_EXPORT(GetSelectedTolerance##Set, (int32_t inInstrumentNo, VeltoSelectedToleranceList* outList),        \
                 (outList), VELTO_OUT_WITH(::velto::api::lines::SelectedListLine(o, "out", outList)))             \
    VELTO_EXPORT(SetParametric##Set,                                                                              \
                 (int32_t inInstrumentNo, int32_t inType, int32_t inId, const VeltoParametric* inParametric),     \
                 (inType, inId, inParametric),                                                                    \
                 VELTO_OUT_WITH(::velto::api::lines::ParametricLine(o, "in", inParametric)))                      \
    VELTO_EXPORT(GetParametric##Set,                                                                              \
                 (int32_t inInstrumentNo, int32_t inType, int32_t inId, VeltoParametric* outParametric),          \
                 (inType, inId, outParametric),                                                                   \
                 VELTO_OUT_WITH(::velto::api::lines::ParametricLine(o, "out", outParametric)))

#define VELTO_API_ARGS_(...) __VA_ARGS__
#define VELTO_EXPORT_PLAIN(Name, Params, EntryArgs, ...)                                                     \
    extern "C" VELTOSDK_API int VeltoSDK_##Name Params {                                                     \
        VELTO_API_CALL_SECTION();                                                                          \
        static constexpr auto entryFormat_ = ::velto::api::DeriveEntryFormat("VeltoSDK_" #Name, #Params);    \
        static constexpr ::velto::api::FrameSpec spec_{"VeltoSDK_" #Name, entryFormat_.text,                 \
                                                       ::velto::api::FRAME_NONE};                            \
        return ::velto::api::RunPlain(spec_, __LINE__, [&]() -> int {                                        \
            ::velto::api::LogEntry<entryFormat_.count>(spec_, __LINE__, VELTO_API_ARGS_ EntryArgs);          \
            __VA_ARGS__                                                                                      \
        });                                                                                                  \
    }
