// The frame of the exported functions, built once.  An exported function
// that takes an instrument number is ONE declaration:
//
//     VELTO_EXPORT(GetUv, (int32_t inInstrumentNo, int32_t* outUv), (outUv),
//                  VELTO_OUT("   outUv=%d", *outUv))
//
// That defines `extern "C" int VeltoSDK_GetUv(int32_t inInstrumentNo, int32_t* outUv)`
// which, in this order:
//   1. logs the entry line, derived at compile time from the parameter list:
//      "[VeltoSDK_GetUv] inInstrumentNo=%d, outUv=%p" (pointers and arrays
//      %p, double and float %lf, everything else %d);
//   2. takes the device from VeltoCollection (held for the whole call), or
//      the one this thread holds at the number (HoldDevice); none:
//      exit line with 100; then the device's call lock (VeltoDevice::EnterCall,
//      held to the exit line, waiters served in the order they came); a
//      device that began to close meanwhile: exit line with 100;
//   3. refuses a floating-point argument that is not finite (-9992: a scalar,
//      the values of an input array the model reads, all 39 where a
//      host-side cache keeps them, an input record's floating-point fields;
//      FiniteArguments.h, ModelInputArrays.h), then a function the
//      connected model does not offer (-9956, as the offered table decides,
//      after the argument checks or the guard its row names:
//      RefuseWhereNotOffered), then a setter's value that would take the
//      model into a calibration state it cannot leave by the calibrations
//      it offers (-9953: RefuseAValueItCannotLeave), then calls the device
//      operation of the same name with the arguments in the third macro
//      argument (`()` for none; an input array as the model reads it);
//   4. only after a normal return, logs the out-values line: "[name]" followed
//      by the text given to VELTO_OUT (printf format, checked by the compiler);
//   5. runs the warning test VeltoDevice::HasWarning(false): true -> exit 1;
//   6. exit line "[name]   ret=%d" with 0.
// A VeltoException from steps 3 to 5 returns ReturnCodeTable's code for it
// (200 when the table lacks it) with the exit line; any other exception
// (std::bad_alloc included) returns 200 with the exit line.  Nothing crosses
// the C boundary.  All lines: tag "SDK", INFO, file "Core/VeltoSDK_API".
//
// Variants, as flags (combine with |), in VELTO_EXPORT_EX:
//     VELTO_EXPORT_EX(PerformMeasurement, (int32_t inInstrumentNo), (), FRAME_MEASURING, VELTO_NO_OUT)
//   FRAME_MEASURING         warning test with measuring = true
//   FRAME_NO_WARNING_TEST   no warning test
//   FRAME_PAUSE_50MS        50 ms pause after the lookup, before the operation
//   FRAME_NO_ENTRY          no entry line
//   FRAME_FIVE_BLANKS_NO_DEVICE / _WARNING / _EXCEPTION
//                           exit line "[name]     ret=%d" on that path
//   FRAME_KEEPS_INPUT_ARRAYS
//                           the input arrays go whole to the operation on
//                           every model (a host-side cache keeps all 39)
//
// Out-values lines:
//   VELTO_NO_OUT                         none
//   VELTO_OUT("   outUv=%d", *outUv)     one printf line after "[name]"
//   VELTO_OUT_WITH(o.Text("   outCalId=").Int(*outCalId).Text(", outCalData=").Doubles(outCalData, 39))
//                                        built with an OutLine `o` (arrays,
//                                        records; built only when INFO is on)
// Arrays print all their values joined by ",".  Print only what the
// operation wrote: the line runs only after a normal return, and operations
// refuse null out pointers (-9992) before they return.
//
// The fully general form, for a function whose entry line does not follow
// the rule or whose body is not one operation call:
//     VELTO_EXPORT_FULL(ClearTargetInfo, (int32_t inInstrumentNo), FRAME_NONE,
//                       VELTO_AUTO_ENTRY(inInstrumentNo),
//                       VELTO_BODY(d.LoadDefaultInfo(); d.ClearTargetInfo();),
//                       VELTO_NO_OUT)
//   Entry:  VELTO_AUTO_ENTRY(all parameters in order) | VELTO_NO_ENTRY |
//           VELTO_ENTRY(" inInstrumentNo=%d, inId=%s", inInstrumentNo, ::velto::api::Text(inId))
//           (the text after "[name]"; never read through a null pointer or
//           past a fixed-size field: use Text(p) and "%.32s"-style precision)
//   Body:   VELTO_BODY(statements using `d`, the VeltoDevice&) or VELTO_CALL(Name, (args))
// The first parameter must be named inInstrumentNo.
//
// Functions that take no instrument number (no lookup) use RunPlain:
//     return ::velto::api::RunPlain(spec, __LINE__, [&] { ...; return code; });
// which maps exceptions the same way and logs the exit line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <type_traits>

#include "Base/SystemThread.h"
#include "Errors/VeltoException.h"
#include "Core/Api/FiniteArguments.h"
#include "Core/Api/ModelInputArrays.h"
#include "Core/VeltoCollection.h"
#include "Instrument/Operations/OfferedCapabilities.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "Platform/Clock.h"
#include "VeltoSDK.h"

namespace velto::api {

// The source file name the frame's log lines carry.
inline constexpr const char* kApiFile = "Core/VeltoSDK_API";

enum FrameFlags : unsigned {
    FRAME_NONE = 0,
    FRAME_MEASURING = 1u << 0,
    FRAME_NO_WARNING_TEST = 1u << 1,
    FRAME_PAUSE_50MS = 1u << 2,
    FRAME_NO_ENTRY = 1u << 3,
    FRAME_FIVE_BLANKS_NO_DEVICE = 1u << 4,
    FRAME_FIVE_BLANKS_WARNING = 1u << 5,
    FRAME_FIVE_BLANKS_EXCEPTION = 1u << 6,
    // The frame refuses a null record before it looks for the device, on
    // every model (ExportsRecords.h): the record check a row's "its
    // arguments checked first" stands for.
    FRAME_RECORD_FIRST = 1u << 7,
    // Its input arrays go to a host-side cache that keeps all 39 values on
    // every model (the target's and sample's spectra and colour values): the
    // operation gets them as the caller gave them, all 39 held to the
    // finite-input check, and tests and sends those the model's command
    // carries (ModelInputArrays.h).
    FRAME_KEEPS_INPUT_ARRAYS = 1u << 8,
};
constexpr FrameFlags operator|(FrameFlags a, FrameFlags b) {
    return static_cast<FrameFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct FrameSpec {
    constexpr FrameSpec(const char* name_, const char* entry_, FrameFlags flags_)
        : name(name_), entry(entry_), flags(flags_), offeredRow(::velto::offered::RowOf(name_)),
          setsCalibrationStates(::velto::offered::SetsValuesNeedingFunctions(std::string_view(name_).substr(9))) {}
    const char* name;    // "VeltoSDK_GetUv"
    const char* entry;   // full entry format, or nullptr
    FrameFlags flags;
    int offeredRow;      // the function's row of the offered table, -1 where every model offers it
    bool setsCalibrationStates;  // a setter of values that lead into calibration states (OfferedCapabilities.h)
};

// ------------------------------------------------------- offered functions
// The offered table's decision for one call, taken after the finite-input
// check and before the operation (Instrument/Operations/Offered.h): where the
// connected model does not offer the function, the gate completes the
// refusal itself and throws VELTO_ERROR_NOT_SUPPORTED (30) after, where the
// function's row says so, its argument checks (CheckArgumentsFirst: 25 for a
// refused argument) and the guard the row names for the model
// (VeltoDevice::RunGuard, which only reads).  No body runs for a model its
// row leaves out.

// The argument checks of the functions whose rows check them first, one
// overload a form of their arguments: a function of another form that gains
// the clause does not compile until its checks are here.
inline void CheckArgumentsFirst(const VeltoCapability* outCapability) { CheckCapabilityQuery(outCapability); }
inline void CheckArgumentsFirst(std::int32_t inNum, const VeltoCapability* outCapability) {
    CheckCapabilityQuery(inNum, outCapability);
}

// The refusal of a model the row leaves out: the guard the row names for it,
// then 30.
[[noreturn]] inline void RefuseAfterGuard(VeltoDevice& device, ::velto::offered::Guard guard) {
    device.RunGuard(guard);
    ThrowNotSupported();
}

// The gate of a function called with its arguments (VELTO_CALL); `Row` is its
// row of the offered table, -1 where every model offers it.
template <int Row, class... A>
void RefuseWhereNotOffered(VeltoDevice& device, [[maybe_unused]] const A&... arguments) {
    if constexpr (Row >= 0) {
        const ::velto::offered::Refusal refusal = ::velto::offered::RefusalOf(Row, device.OfferedAs);
        if (!refusal.refused) return;
        if constexpr (::velto::offered::ChecksArgumentsFirst(Row)) {
            if (refusal.argumentsFirst) CheckArgumentsFirst(arguments...);
        }
        RefuseAfterGuard(device, refusal.guard);
    }
}

// The gate of a function whose body is written out (VELTO_BODY): its record,
// where its row checks the arguments first, the frame has refused already
// (FRAME_RECORD_FIRST), on every model.
template <int Row, bool RecordFirst>
void RefuseBodyWhereNotOffered(VeltoDevice& device) {
    if constexpr (Row >= 0) {
        static_assert(!::velto::offered::ChecksArgumentsFirst(Row) || RecordFirst,
                      "the row checks the arguments first: the function's frame must check its record "
                      "(VELTO_EXPORT_RECORD), or its gate take its arguments (VELTO_CALL)");
        const ::velto::offered::Refusal refusal = ::velto::offered::RefusalOf(Row, device.OfferedAs);
        if (refusal.refused) RefuseAfterGuard(device, refusal.guard);
    }
}

// ------------------------------------------- values the model cannot leave
// A setter's value that leads into a calibration state asking for a
// calibration the connected model does not offer (a family built on
// another's model that refuses VeltoSDK_PerformUserCalibration, switching
// the user calibration on) is refused as a value the model does not take
// (-9953, 25), before the operation runs: its capability list leaves the
// value out (LeaveOutWhatTheModelRefuses), and the setter agrees with it,
// whatever its base's class would do.  `Sets`: the function sets such
// values (FrameSpec::setsCalibrationStates); its one argument is the value.
template <bool Sets, class... A>
void RefuseAValueItCannotLeave(const FrameSpec& spec, VeltoDevice& device, [[maybe_unused]] const A&... arguments) {
    if constexpr (Sets) {
        static_assert(sizeof...(A) == 1 && (std::is_integral_v<A> && ...),
                      "a setter of values that lead into calibration states takes the value alone: a setter of "
                      "another form needs its value's place here");
        const std::string_view setter = std::string_view(spec.name).substr(9);
        const auto value = static_cast<std::int32_t>((arguments, ...));
        const ::velto::offered::ValueNeedingFunction* need =
            ::velto::offered::ValueItCannotLeave(setter, value, device.OfferedAs);
        if (need == nullptr) return;
        LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, spec.name,
                 "[%s] %d leads into the calibration state %d, which asks for VeltoSDK_%.*s: this model does not "
                 "offer it",
                 spec.name, static_cast<int>(value), static_cast<int>(need->status),
                 static_cast<int>(::velto::offered::kRows[need->row].function.size()),
                 ::velto::offered::kRows[need->row].function.data());
        throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    }
}

// ------------------------------------------------------ entry line formats
template <std::size_t N>
struct EntryFormat {
    char text[N] = {};
    int count = 0;
};

namespace detail {
constexpr bool IsIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
constexpr bool ContainsWord(const char* b, const char* e, const char* word) {
    std::size_t n = 0;
    while (word[n] != 0) ++n;
    for (const char* p = b; p + n <= e; ++p) {
        bool match = true;
        for (std::size_t i = 0; i < n && match; ++i) match = p[i] == word[i];
        if (!match) continue;
        bool leftOk = p == b || !IsIdentChar(p[-1]);
        bool rightOk = p + n == e || !IsIdentChar(p[n]);
        if (leftOk && rightOk) return true;
    }
    return false;
}
}  // namespace detail

// "[name] p1=%d, p2=%p" from the function name and the parameter list text
// "(int32_t p1, int32_t* p2)".
template <std::size_t N1, std::size_t N2>
consteval EntryFormat<N1 + N2 + 8> DeriveEntryFormat(const char (&name)[N1], const char (&params)[N2]) {
    EntryFormat<N1 + N2 + 8> f{};
    std::size_t o = 0;
    auto put = [&](char c) { f.text[o++] = c; };
    put('[');
    for (std::size_t i = 0; i + 1 < N1; ++i) put(name[i]);
    put(']');
    const char* p = params;
    const char* end = params + N2 - 1;
    while (p < end && (*p == '(' || *p == ' ')) ++p;
    while (end > p && (end[-1] == ')' || end[-1] == ' ')) --end;
    while (p < end) {
        const char* q = p;
        while (q < end && *q != ',') ++q;
        const char* b = p;
        const char* e = q;
        while (b < e && *b == ' ') ++b;
        while (e > b && e[-1] == ' ') --e;
        const char* typeEnd = e;
        bool isArray = false;
        if (typeEnd > b && typeEnd[-1] == ']') {
            isArray = true;
            while (typeEnd > b && *typeEnd != '[') --typeEnd;
            while (typeEnd > b && typeEnd[-1] == ' ') --typeEnd;
        }
        const char* nameBegin = typeEnd;
        while (nameBegin > b && detail::IsIdentChar(nameBegin[-1])) --nameBegin;
        bool isVoid = (e - b == 4) && b[0] == 'v' && b[1] == 'o' && b[2] == 'i' && b[3] == 'd';
        if (e > b && !isVoid) {
            bool pointer = isArray;
            for (const char* t = b; t < nameBegin; ++t) pointer = pointer || *t == '*';
            bool floating = detail::ContainsWord(b, nameBegin, "double") || detail::ContainsWord(b, nameBegin, "float");
            if (f.count > 0) put(',');
            put(' ');
            for (const char* t = nameBegin; t < typeEnd; ++t) put(*t);
            put('=');
            put('%');
            if (pointer) {
                put('p');
            } else if (floating) {
                put('l');
                put('f');
            } else {
                put('d');
            }
            ++f.count;
        }
        p = q < end ? q + 1 : end;
    }
    return f;
}

// One printf argument per parameter, as the derived format expects it.
template <class T>
auto EntryArg(T value) {
    if constexpr (std::is_pointer_v<T>) {
        return static_cast<const void*>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else {
        return static_cast<int>(value);
    }
}

// A text argument that is safe to print with %s: "(null)" for a null pointer.
inline const char* Text(const char* p) { return p != nullptr ? p : "(null)"; }

template <int Count, class... A>
void LogEntry(const FrameSpec& spec, int line, A... args) {
    static_assert(Count == sizeof...(A), "the entry line prints every parameter");
    // The level test first: below it, no argument list is built at all.
    if (!LogCheckLevel(LOG_INFO)) return;
    LogPrint("SDK", LOG_INFO, kApiFile, line, spec.name, spec.entry, EntryArg(args)...);
}

// ------------------------------------------------------- out-values lines
// Builds one out-values line in a fixed buffer; longer lines are cut.
class OutLine {
public:
    explicit OutLine(const char* name);
    OutLine& Text(const char* text);
    OutLine& Int(long long value);
    OutLine& Double(double value);  // "%lf"
    OutLine& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    OutLine& Ints(const std::int32_t* values, std::size_t count);    // "%d,%d,..."
    OutLine& Doubles(const double* values, std::size_t count);       // "%lf,%lf,..."
    OutLine& Floats(const float* values, std::size_t count);         // "%lf,..." of the widened values
    // Text of a fixed-size field: at most `size` characters, never past it.
    OutLine& Field(const char* field, std::size_t size);
    const char* c_str() const { return buffer_; }
    const char* Name() const { return name_; }

private:
    void Append(const char* text, std::size_t length);
    const char* name_;
    char buffer_[16384];
    std::size_t length_ = 0;
};

void LogOutLine(const OutLine& line, int sourceLine);

// --------------------------------------------------------------- exit line
int Exit(const FrameSpec& spec, int line, int code, bool fiveBlanks) noexcept;

// Maps an exception in flight (inside a catch) to a return code:
// ReturnCodeTable for VeltoException, 200 for everything else.
int CurrentExceptionCode() noexcept;

// ----------------------------------------------------------------- holds
// A thread may hold instruments across calls (VeltoSDK_LockInstrument):
// it keeps the device's call lock, and its calls on that number run on the
// device it holds, never on another one a later connect put there.

// The device a call on `instrumentNo` runs on: the one this thread holds at
// that number, else the registry's (empty for none).
std::shared_ptr<VeltoDevice> DeviceForCall(int instrumentNo);
// Takes (once more) this thread's hold of the device at the number and
// writes its connection id: 0, or 100 when no device is there or it has
// begun to close (nothing held then).
int HoldDevice(int instrumentNo, std::int32_t* connectionId);
// A connect of this thread put a new connection at the number: the
// thread's holds there were of a connection taken off it (the one this
// connect replaced, or one disconnected before), so its calls there run on
// the new connection from now on.  Each such hold lets go of its device at
// once and stays a mark that the thread's matching unlock ends.
void SupersedeHolds(int instrumentNo);
// Ends the innermost hold of this thread at the number (a mark that
// SupersedeHolds left too): 0, or 25 when this thread holds nothing there.
int ReleaseDevice(int instrumentNo);

// --------------------------------------------------------------- runners
template <class Entry, class Body, class Out>
int RunDeviceFrame(const FrameSpec& spec, int line, int instrumentNo, Entry&& entry, Body&& body, Out&& out) noexcept {
    const FrameFlags f = spec.flags;
    try {
        if (!(f & FRAME_NO_ENTRY)) entry();
        std::shared_ptr<VeltoDevice> device = DeviceForCall(instrumentNo);
        if (!device) return Exit(spec, line, VELTO_RET_CONNECTION_ERROR, f & FRAME_FIVE_BLANKS_NO_DEVICE);
        try {
            if (f & FRAME_PAUSE_50MS) velto::SleepMs(50);
            // The instrument's state is this call's alone until it returns;
            // a device that closed while the call waited is gone for it.
            const VeltoDevice::CallLock call = device->EnterCall();
            if (!call.owns_lock())
                return Exit(spec, line, VELTO_RET_CONNECTION_ERROR, f & FRAME_FIVE_BLANKS_NO_DEVICE);
            body(*device);
            out();
            if (!(f & FRAME_NO_WARNING_TEST) && device->HasWarning((f & FRAME_MEASURING) != 0))
                return Exit(spec, line, VELTO_RET_WARNING, f & FRAME_FIVE_BLANKS_WARNING);
            return Exit(spec, line, VELTO_RET_OK, false);
        } catch (...) {
            return Exit(spec, line, CurrentExceptionCode(), f & FRAME_FIVE_BLANKS_EXCEPTION);
        }
    } catch (...) {
        return Exit(spec, line, VELTO_RET_ERROR, f & FRAME_FIVE_BLANKS_EXCEPTION);
    }
}

// For functions without an instrument number: the body returns the code.
template <class Body>
int RunPlain(const FrameSpec& spec, int line, Body&& body) noexcept {
    try {
        try {
            return Exit(spec, line, body(), false);
        } catch (...) {
            return Exit(spec, line, CurrentExceptionCode(), spec.flags & FRAME_FIVE_BLANKS_EXCEPTION);
        }
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

}  // namespace velto::api

// ------------------------------------------------------------ declarations
// Every exported function's first statement is VELTO_API_CALL_SECTION: its
// CallSection holds a pthread_cancel of its thread off until the call has
// returned whole (the thread is cancelled at its next cancellation point
// outside the library), so no forced unwind meets the frames' catch-all
// handlers and nothing a call took (a lock, a connect's claim) is left
// taken.  A call entered on a thread already inside one of the library's
// calls (a signal handler's code, or the exit-time code its exit() runs: a
// static's destructor, an atexit handler; see velto::os::CallSection)
// returns 100 at once, before it takes anything: no lock, no log line (the
// logger's lock, the heap's), no value written.  The call beneath may hold
// any of them, and would hold it for ever.  Its instruments are left to the
// library's end, which that exit() runs next and which takes their locks
// only where they are free (VeltoCollection::End).  So does a call that
// another thread enters once the process's end has begun to destroy the
// library's objects of static storage (see velto::os::LeaveAtThisEnd).
#define VELTO_API_CALL_SECTION()                       \
    const ::velto::os::CallSection callSection_;       \
    if (callSection_.Refused()) return VELTO_RET_CONNECTION_ERROR
#define VELTO_API_UNPACK_(...) __VA_OPT__(, ) __VA_ARGS__

#define VELTO_AUTO_ENTRY(...) \
    [&] { ::velto::api::LogEntry<entryFormat_.count>(spec_, __LINE__, __VA_ARGS__); }
#define VELTO_ENTRY(format, ...) \
    [&] { LogPrint("SDK", LOG_INFO, ::velto::api::kApiFile, __LINE__, spec_.name, "[%s]" format, spec_.name __VA_OPT__(,) __VA_ARGS__); }
#define VELTO_NO_ENTRY [] {}

#define VELTO_BODY(...)                                                                             \
    [&](VeltoDevice & d) {                                                                          \
        static_assert(!spec_.setsCalibrationStates,                                                 \
                      "a setter of values that lead into calibration states takes its gate: VELTO_CALL"); \
        ::velto::api::RefuseBodyWhereNotOffered<spec_.offeredRow,                                   \
                                                (spec_.flags & ::velto::api::FRAME_RECORD_FIRST) != 0>(d); \
        __VA_ARGS__                                                                                 \
    }
#define VELTO_CALL(Name, Args)                                                                   \
    [&](VeltoDevice & d_) {                                                                      \
        ::velto::api::CallWithModelInputs(                                                       \
            (spec_.flags & ::velto::api::FRAME_KEEPS_INPUT_ARRAYS) != 0                          \
                ? ::velto::api::kInputArrayValues                                                \
                : d_.InputArrayValues(),                                                         \
            [&](const auto&... a_) {                                                             \
                ::velto::api::RefuseNotFinite(a_...);                                            \
                ::velto::api::RefuseWhereNotOffered<spec_.offeredRow>(d_, a_...);                \
                ::velto::api::RefuseAValueItCannotLeave<spec_.setsCalibrationStates>(spec_, d_, a_...);  \
                d_.Name(a_...);                                                                  \
            } VELTO_API_UNPACK_ Args);                                                           \
    }

#define VELTO_NO_OUT [] {}
#define VELTO_OUT(format, ...) \
    [&] { LogPrint("SDK", LOG_INFO, ::velto::api::kApiFile, __LINE__, spec_.name, "[%s]" format, spec_.name __VA_OPT__(,) __VA_ARGS__); }
#define VELTO_OUT_WITH(...)                                  \
    [&] {                                                    \
        if (!LogCheckLevel(LOG_INFO)) return;                \
        ::velto::api::OutLine o(spec_.name);                 \
        __VA_ARGS__;                                         \
        ::velto::api::LogOutLine(o, __LINE__);               \
    }

#define VELTO_EXPORT_FULL(Name, Params, Flags, Entry, Body, Out)                                              \
    extern "C" VELTOSDK_API int VeltoSDK_##Name Params {                                                     \
        VELTO_API_CALL_SECTION();                                                                          \
        static constexpr auto entryFormat_ = ::velto::api::DeriveEntryFormat("VeltoSDK_" #Name, #Params);    \
        static constexpr ::velto::api::FrameSpec spec_{"VeltoSDK_" #Name, entryFormat_.text, (Flags)};        \
        return ::velto::api::RunDeviceFrame(spec_, __LINE__, inInstrumentNo, Entry, Body, Out);              \
    }

#define VELTO_EXPORT_EX(Name, Params, Args, Flags, Out)                                                     \
    VELTO_EXPORT_FULL(Name, Params, Flags, VELTO_AUTO_ENTRY(inInstrumentNo VELTO_API_UNPACK_ Args),       \
                      VELTO_CALL(Name, Args), Out)

#define VELTO_EXPORT(Name, Params, Args, Out) VELTO_EXPORT_EX(Name, Params, Args, ::velto::api::FRAME_NONE, Out)
