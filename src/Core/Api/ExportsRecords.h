// Pieces shared by the declarations of the settings, job, display,
// maintenance, traceability, capability, camera and wireless functions:
// record printers for out-values lines and the frame variant of the image
// functions, which refuse a null record before the device lookup and hand
// the device a converted copy of the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Api/ApiFrame.h"
#include "Core/Api/ExportsLines.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "VeltoSDK.h"

namespace velto::api::records {

// The null-safe readers and line pieces shared with the other families.
using namespace ::velto::api::lines;

// ------------------------------------------------------------ record text
// "%d/%d/%d %d:%d:%d" of year, month, day, hour, minute, second.
inline OutLine& DateText(OutLine& o, const std::int32_t date[6]) {
    return o.Format("%d/%d/%d %d:%d:%d", date[0], date[1], date[2], date[3], date[4], date[5]);
}
// "date Y/M/D h:m:s, uuid=XX..XX"
inline OutLine& PropText(OutLine& o, const VeltoTraceabilityProp& prop) {
    DateText(o.Text("date "), prop.date);
    return UuidText(o.Text(", uuid="), prop.uuid);
}
// "area=%d, uvcond=%d, sci P:%lf ... dWdS:%lf, sce P:%lf ... dWdS:%lf, "
OutLine& UvAdjustText(OutLine& o, const VeltoUvAdjustTraceability& uv);
// "date ..., type=%d, area=%d, sample ..., refere ..., temperature=%f,
// humidity=%f, uvfilter=%d, target_mask=%d" (the SCE arrays are left out).
OutLine& CalCountText(OutLine& o, const VeltoCalCountProp& prop);

// ------------------------------------------------------ image conversions
// The device base's conversions between the interface's 32-bit pixels and
// the instruments' 16-bit pixels.
using ::ConvertJobImageToInstrument;
using ::ConvertJobImageToSdk;
using ::ConvertScreenImageToSdk;
using ::ImagePixelCount;
using ::kImagePixels;
using ::PixelToInstrument;
using ::PixelToSdk;

// "width=%d, height=%d, data=%d,...(ten pixels)..." after the given prefix.
template <class Image>
OutLine& ImageText(OutLine& o, const char* prefix, const Image& image) {
    o.Text(prefix).Format("width=%d, ", image.width).Text(prefix).Format("height=%d, ", image.height);
    return o.Text(prefix).Text("data=").Ints(image.data, 10).Text("...");
}

// "<prefix>image_num=%d, ... <prefix>comment=%.*s" (comment within 128; the
// data name is not logged).
OutLine& JobOperationText(OutLine& o, const char* prefix, const VeltoJobStepOperation& step);
// "<prefix>meas_scie=%d, ... <prefix>index=%d,...(7), ... <prefix>enable_end=%d"
OutLine& JobResultText(OutLine& o, const char* prefix, const VeltoJobStepResult& step);

// Logs one line built by `build` into an OutLine that starts "[name]";
// nothing is built while INFO is off.  For entry lines that print records.
template <class Build>
void LogBuiltLine(const FrameSpec& spec, int line, Build&& build) {
    if (!LogCheckLevel(LOG_INFO)) return;
    OutLine o(spec.name);
    build(o);
    LogOutLine(o, line);
}

// The frame of a function that refuses a null record itself: after the
// entry line a null `record` returns 25 at once (no lookup, no exit line);
// otherwise the ordinary device frame runs.
template <class Entry, class Body, class Out>
int RunRecordFrame(const FrameSpec& spec, int line, int instrumentNo, const void* record, Entry&& entry, Body&& body,
                   Out&& out) noexcept {
    try {
        entry();
    } catch (...) {
    }
    if (record == nullptr) return VELTO_RET_BAD_PARAM;
    return ::velto::api::RunDeviceFrame(spec, line, instrumentNo, [] {}, body, out);
}

// A zeroed temporary for one call (the image records are over 600 KB).
template <class T>
std::unique_ptr<T> ZeroedRecord() {
    return std::make_unique<T>();
}

}  // namespace velto::api::records

// A declaration of the record-refusing variant: `Record` is the parameter
// checked for null, Entry one of the frame's entry forms.
#define VELTO_EXPORT_RECORD(Name, Params, Entry, Record, Body, Out)                                          \
    extern "C" VELTOSDK_API int VeltoSDK_##Name Params {                                                     \
        VELTO_API_CALL_SECTION();                                                                          \
        static constexpr auto entryFormat_ = ::velto::api::DeriveEntryFormat("VeltoSDK_" #Name, #Params);    \
        static constexpr ::velto::api::FrameSpec spec_{"VeltoSDK_" #Name, entryFormat_.text,                 \
                                                       ::velto::api::FRAME_RECORD_FIRST};                    \
        return ::velto::api::records::RunRecordFrame(spec_, __LINE__, inInstrumentNo, Record, Entry, Body, Out);      \
    }

// An entry line built with an OutLine `o` (see LogBuiltLine).
#define ENTRY_WITH(...) \
    [&] { ::velto::api::records::LogBuiltLine(spec_, __LINE__, [&](::velto::api::OutLine & o) { __VA_ARGS__; }); }
