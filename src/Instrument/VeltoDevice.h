// The base of every device class: one object per connected instrument,
// owned by the registry (VeltoCollection) through a shared pointer.
//
// Operations.  Every virtual operation is listed once, in slot order, in
// Instrument/DeviceOperations.def; this class declares them from that list.
// An operation that serves an exported function takes that function's
// parameters without the instrument number.  Operations a class does not
// offer keep the base body, which throws VELTO_ERROR_NOT_SUPPORTED; a device
// class overrides the ones it offers:
//     void PerformMeasurement() override;
//     void GetUv(int32_t* outUv) override;
//
// Sending a command (every per-command sender of every family):
//     Halvo_1_GEOG_1 cmd;
//     SendCommand(cmd, 400);                         // offline: generic map reader/writer
//     SendCommand(cmd, -1, [&](InstrumentCommand& c) { ...offline handler... });
//     SendCommandKeyed(cmd, -1, AreaSuffix(area));   // generic, with a key suffix
// Online that is: trace the request, PerformCommand with the time-out,
// trace the reply.  Offline: a pending injected error is thrown once;
// otherwise the handler (or the generic reader/writer) answers from the
// OfflineMap, and the simulator's queued warning bits are merged into the
// WarningWord; all of it under the device's exchange lock, as the link's
// lock covers a whole exchange online.
//
// Device-class selection lives in Instrument/DeviceFactory.h: each family
// adds its rows there from its own source file.  The operations the base
// implements for every class (property caches, offline-map enumeration,
// colour values, shared senders) are in VeltoDeviceDefaults.cpp; the helpers
// the families share are Instrument/Operations/ValueMap.h (code tables),
// Instrument/Dates/DeviceDate.h (dates and the clock) and Instrument/Operations/DeviceHelpers.h
// (status tests, converters, byte copies, image conversions).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Base/FifoMutex.h"
#include "Errors/VeltoException.h"
#include "Instrument/Operations/CapabilityList.h"
#include "Instrument/Operations/ConditionRestorer.h"
#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Connection/ConnectInfo.h"
#include "Instrument/Connection/ExchangeWatch.h"
#include "Instrument/Operations/DataCache.h"
#include "Instrument/Operations/Offered.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineState.h"
#include "Offline/TestMeasurement.h"
#include "Platform/Camera/QorCamera.h"
#include "Sensor/InstrumentCommand.h"
#include "VeltoSDK.h"

class CCommunication;
class UvAdjustManager;

// Raisers of the library's common exceptions (the base VeltoException).
inline void ThrowUnsupportedValueIf(bool condition) {
    if (condition) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
}
inline void ThrowNoDataIf(bool condition) {
    if (condition) throw VeltoException(VELTO_ERROR_NO_DATA);
}
// The entry of `key` in a host-side cache (a map); -9991 where it holds
// none, before the caller writes anything.
template <class Map> auto& EntryOrNoData(Map& map, std::int32_t key) {
    const auto it = map.find(key);
    ThrowNoDataIf(it == map.end());
    return it->second;
}
inline void ThrowInvalidArgumentIf(bool condition) {
    if (condition) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}
[[noreturn]] inline void ThrowColorCalculation() { throw VeltoException(VELTO_ERROR_COLOR_CALCULATION); }
[[noreturn]] inline void ThrowCamera() { throw VeltoException(VELTO_ERROR_CAMERA); }
[[noreturn]] inline void ThrowBusy() { throw VeltoException(VELTO_ERROR_BUSY); }
[[noreturn]] inline void ThrowCornerExtraction() { throw VeltoException(VELTO_ERROR_CORNER_EXTRACTION); }
[[noreturn]] inline void ThrowModuleStartup() { throw VeltoException(VELTO_ERROR_MODULE_STARTUP); }

// The placeholder identifier stored when the application gave none.
inline constexpr char kPlaceholderId[16] = {'u', 'u', 'i', 'd', ' ', ' ', ' ', ' ',
                                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// The few things the device core needs of the instrument link, in one place.
namespace DeviceLink {
std::shared_ptr<CCommunication> Create();
// 0, or a negative exception code: -9997 when the port does not open; -9992
// when the transport refuses the name; with an `identity` (the port name's
// line or instrument as the caller read it), CCommunication::kOpenedAnotherLine
// when it opened another line than that, CCommunication::kOpenedLineInUse
// for a serial line that another program has open (CCommunication::Open).
int Open(CCommunication& link, const char* portName, const std::string& identity = {});
// The instrument that answered a connection's reopened link as another
// than the connection's: its serial number and product, kept for
// VeltoSDK_GetOtherInstrument (written by the link's thread, read by any).
class OtherInstrument {
public:
    void Set(std::int32_t serialNo, std::string_view product);
    // False while no other instrument answered.
    bool Get(std::int32_t& serialNo, char (&product)[32]) const;

private:
    mutable std::mutex mutex_;
    bool set_ = false;
    std::int32_t serialNo_ = 0;
    std::string product_;
};
// After a TCP reopening the link asks the instrument's product and serial
// number (INIG 0) before anything else goes there: another instrument than
// `info` names ends the link, and is kept in `other`.
void CheckIdentityOnReopen(CCommunication& link, const ConnectInfo& info, std::shared_ptr<OtherInstrument> other);
// One exchange; fills the reply fields or throws.
void SendReceive(CCommunication& link, InstrumentCommand& command, int timeoutMs);
void SetProtocolType(CCommunication& link, int type);
void SetPacketBufferSize(CCommunication& link, int size);
// The port name the link's transport keeps (empty when none).
std::string PortName(CCommunication& link);
// Closes the transport (the link can be opened again).
void CloseTransport(CCommunication& link);
}  // namespace DeviceLink

template <class... T>
inline void IgnoreArguments(const T&...) {}

class VeltoDevice {
public:
    VeltoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);
    virtual ~VeltoDevice();
    VeltoDevice(const VeltoDevice&) = delete;
    VeltoDevice& operator=(const VeltoDevice&) = delete;

    // ----------------------------------------------------------- operations
#define VELTO_OP(Name, Params, Args) \
    virtual void Name Params {              \
        IgnoreArguments Args;               \
        ThrowNotSupported();                \
    }
#define VELTO_OP_BASE(Ret, Name, Params, Args) virtual Ret Name Params;
#include "Instrument/DeviceOperations.def"

    // ------------------------------------------------------ connect sequence
    // First phase of connecting, independent of the model: link protocol,
    // product information, protocol version.  Throws on failure; throws
    // VeltoWarningException after a complete run that met warnings (the
    // info stays filled).  Runs on a link of its own only (a connect's or a
    // search's): a connection's identification is its Info.
    static void Connect(std::shared_ptr<CCommunication> link, ConnectInfo* info);
    // One exchange whose warnings are collected into *warnings instead of
    // raised.
    static void _PerformCommand(std::shared_ptr<CCommunication> link, InstrumentCommand* command, int* warnings,
                                int timeoutMs);
    // The device class for the product and version; empty for an unknown one.
    static std::shared_ptr<VeltoDevice> CreateDevice(int instrumentNo, ConnectInfo info,
                                                     std::shared_ptr<CCommunication> link);

    // ----------------------------------------------------- command execution
    // Runs one command on the link; records a warning reply and returns,
    // throws after an error.  Offline it returns at once (counted as an
    // exchange all the same).
    void PerformCommand(InstrumentCommand* command, int timeoutMs);

    // The one send path of every per-command sender (see the top of this file).
    void SendCommand(InstrumentCommand& command, int timeoutMs = -1);
    void SendCommandKeyed(InstrumentCommand& command, int timeoutMs, std::string_view keySuffix);
    template <class Handler>
    void SendCommand(InstrumentCommand& command, int timeoutMs, Handler&& offlineHandler) {
        if (!OfflineMode) {
            SendOnline(command, timeoutMs);
            return;
        }
        RunOffline(command, std::forward<Handler>(offlineHandler));
    }
    // The same path without the trace lines (the shared senders below).
    template <class Handler>
    void SendCommandUntraced(InstrumentCommand& command, int timeoutMs, Handler&& offlineHandler) {
        if (!OfflineMode) {
            PerformCommand(&command, timeoutMs);
            return;
        }
        RunOffline(command, std::forward<Handler>(offlineHandler));
    }

    // ------------------------------------------------------ shared senders
    // Senders of commands that several families build alike; each takes the
    // command its caller built and filled, and runs it on the instrument
    // (link default time-out, no trace lines) or on the simulator, whose
    // keys and limits are listed with the bodies.  Fields are counted from 0
    // in declaration order, request fields first.
    void Perform_UDTG_2(InstrumentCommand& command);   // user calibration id
    void Perform_MTRG_7(InstrumentCommand& command);   // function usage count
    void Perform_MTRS_5(InstrumentCommand& command);   // part use counts
    void Perform_MTRS_6(InstrumentCommand& command);   // flash counts
    void Perform_OCNS_3(InstrumentCommand& command);   // display observers
    void Perform_OCNS_4(InstrumentCommand& command);   // display illuminants
    void Perform_OCNG_13(InstrumentCommand& command);  // the user illuminant's name
    void Perform_STVG_8(InstrumentCommand& command);   // a target's warning level
    void Perform_MTRS_11(InstrumentCommand& command);  // calibration-count table entry (set)
    void Perform_MTRG_11(InstrumentCommand& command);  // calibration-count table entry (get)
    void Perform_CAIG_4(InstrumentCommand& command);   // camera id
    void Perform_CAIG_8(InstrumentCommand& command);   // extended camera id
    void Perform_CAIS_5(InstrumentCommand& command);   // finder centre position
    void Perform_BLTG_0(InstrumentCommand& command);   // the instrument's Bluetooth PIN
    void Perform_BLTG_1(InstrumentCommand& command);   // the Bluetooth printer's address
    void Perform_BLTG_2(InstrumentCommand& command);   // the Bluetooth printer's PIN
    void Perform_BLTG_3(InstrumentCommand& command);   // the Bluetooth scanner's address
    void Perform_BLTG_4(InstrumentCommand& command);   // the Bluetooth scanner's PIN
    void Perform_LMTG_106(InstrumentCommand& command); // the default selected tolerance items
    void Perform_STSG_10(InstrumentCommand& command);  // the condition motor (1 while it moves)
    void Perform_MCNS_24(InstrumentCommand& command);  // the instrument's mask detection
    void Perform_MCNS_19(InstrumentCommand& command);  // the UV setting
    // The calibration command of any line whose class declares
    // `CalibrationType` (0 zero, 1 white, 2 user, 3 gloss): 50000 ms online;
    // offline the simulator's calibration of that type (user and gloss only
    // when the simulator has them, any other type does nothing).
    template <class Calibration>
    void Perform_CALB_0(Calibration& command) {
        SendCalibration(command, command.CalibrationType->value);
    }

    // ------------------------------------------------------------ colour
    // Colour values (three) of a spectrum measured by this device, over its
    // wavelength range: -9953 for an observer other than 0 or 1, an
    // illuminant outside 1..23 or without data, or a colour space above 4;
    // -9991 when no value reaches 2^-23 (2^-52 for doubles) in magnitude;
    // -9951 when the colour engine fails.  At most 39 values are used; the
    // engine never reads past them, whatever range the device reports.
    void CalcColor(const VeltoColorCond* condition, std::vector<float> spectrum, double* out);
    void CalcColorDouble(const VeltoColorCond* condition, std::vector<double> spectrum, double* out);
    // The colour engine's check of a condition, on the host: -9992 for a
    // null condition, -9953 for a value the engine refuses (as above).  The
    // colour exports run it before the operation, so a refused condition
    // sends nothing.
    void ValidateColorCondition(const VeltoColorCond* condition);

    // WarningWord := WarningWord OR translation of the instrument bits; logs
    // "Warning status: 0x%08X(%d)" at WARN.
    void UpdateWarning(int instrumentBits);
    // Takes the simulator's queued raise and clear bits (instrument form):
    // WarningWord := (WarningWord | T(raise)) & ~T(clear).
    void MergeSimulatorWarnings();

    // The exchange lock (see offlineExchangeLock_), for reads and writes of
    // the simulated instrument outside an exchange: the map functions of the
    // interface, the simulator's output mode.
    [[nodiscard]] std::unique_lock<RecursiveFifoMutex> LockOfflineState() {
        return std::unique_lock<RecursiveFifoMutex>(offlineExchangeLock_);
    }

    // ------------------------------------------------------- the call lock
    // One call at a time on this instrument's host-side state: its latest
    // data and rows, the edit buffers of targets, samples, defaults and the
    // UV adjustment, the property, capability and condition caches, the
    // finder and camera state, the simulator.  Every exported call holds it
    // for the whole of its work, and the device's worker (trigger poller,
    // mask following) for each tick, so no interleaving of calls from any
    // number of threads reaches that state at once.  Its waiters are served
    // in the order they came.
    //
    // Lock order: the call lock first, then the camera support's mutexes,
    // then the exchange lock (and the link's lock online).  A holder may
    // stop the device's worker (StopInterval): the worker waits for the
    // call lock with LockUnless and gives up when asked to stop.
    using CallLock = std::unique_lock<RecursiveFifoMutex>;
    // The call lock for one call; it does not hold the lock (the call ends
    // with 100) once the device has begun to close.
    [[nodiscard]] CallLock EnterCall();
    // The same for a tick of the device's worker: gives up (holding
    // nothing) as soon as `stopRequested()` is true while it waits.
    template <class Stop>
    [[nodiscard]] CallLock EnterWorkerTick(Stop&& stopRequested) {
        CallLock call(callLock_, std::defer_lock);
        if (!callLock_.LockUnless(std::forward<Stop>(stopRequested), kWorkerLockPoll)) return call;
        call = CallLock(callLock_, std::adopt_lock);
        if (closing_.load()) call.unlock();
        return call;
    }
    // The registry's disconnect (and a replacing connect's): the device is
    // marked closing first, so every later call and tick finds it closing
    // (100), the holder's too and those queued behind it; the link is
    // interrupted, so that the exchange waiting on the instrument ends within
    // a wait slice (its call returns 100); the call running now (and a
    // thread's hold of the call lock) ends first; the worker threads are
    // stopped, then Disconnect() runs under the call lock, unless the
    // instrument left the link's last exchange unanswered by itself (it ran
    // out its time-out, or its link failed: an instrument that stopped
    // answering is sent no closing commands).  The closing commands share
    // the link's bound (CCommunication::kClosingMs), whether the close cut
    // an exchange short or found the instrument idle, so a close that has
    // the call lock ends within it.  Shutdown::Never runs
    // SetShutdownEnable(0) before it (no switching off; its refusal by a
    // model without the switch is ignored).
    enum class Shutdown { AsSet, Never };
    void Close(Shutdown shutdown = Shutdown::AsSet);
    // The registry's end: Close (AsSet) within `until`: it waits for the
    // call lock only until then, and its closing commands share what is left
    // until then (at most the link's bound); past it the device stays marked
    // closing, its link interrupted, and no closing command is sent.
    void CloseWithin(std::chrono::steady_clock::time_point until);
    // Whether the calling thread holds the call lock (it is inside a call or
    // a hold of this device): a close from another thread would wait for it.
    bool CallLockHeldHere() const { return callLock_.HeldHere(); }
    // The first step of Close alone, from any thread: the exchange waiting on
    // the instrument, and every one begun before the close, ends within a
    // wait slice (its call returns 100).  With `graceEnd`, the grace of the
    // exchange in flight ends then (several devices given up at once share
    // one).
    void InterruptLink();
    void InterruptLink(std::chrono::steady_clock::time_point graceEnd);
    bool Closing() const { return closing_.load(); }
    // Close's marking alone, from any thread (no lock taken): every later
    // call and tick finds the device closing.  The registry marks a device
    // as it takes it off its number, before it says that a connect
    // replaced it.
    void MarkClosing() { closing_.store(true); }

    // A thread's hold of the call lock across calls (VeltoSDK_LockInstrument):
    // the holder notes itself when it takes its first hold and clears the
    // note when its last one ends, so that a call that then waits can say
    // (at DEBUG, once per wait) which thread it waits for.
    void NoteHolder(bool holding);
    // Whether thread `thread` (velto::os::CurrentThreadNumber) holds it so.
    bool HeldBy(std::uint64_t thread) const { return thread != 0 && holder_.load() == thread; }

    // ------------------------------------------------------ offered functions
    // The model as the offered table names it (Instrument/Operations/Offered.h),
    // set by CreateDevice; a device made otherwise is not decided by the table.
    velto::offered::Model OfferedAs;
    // Whether the model offers the function of an offered-table row
    // (velto::offered::RowNamed): what a base body asks before it calls an
    // operation that a model it serves may lack.
    bool Offers(int row) const { return velto::offered::Offers(row, OfferedAs); }
    // The guard a model the offered table leaves out runs before its 30,
    // where the function's row names one (the export frame's gate calls it,
    // then refuses; no body runs): the camera models' busy and ready checks
    // and their frame grab, each of which only reads.  A class without the
    // guard runs nothing.  Under the call lock, as every call.
    virtual void RunGuard(velto::offered::Guard guard) { static_cast<void>(guard); }

    // How many of the 39 values of an input array the model sends to the
    // instrument (and tests against the command's range): all of them, or
    // the first 31 on the models of 31 wavelengths.  The export frame passes
    // an array that only goes to the instrument as a copy of those values
    // with zeros after them, and one that a host-side cache keeps (all 39)
    // as the caller gave it (Core/Api/ModelInputArrays.h).
    virtual std::size_t InputArrayValues() const { return 39; }

    // ------------------------------------------------------------- accessors
    int GetInstrumentNo() const { return InstrumentNo; }
    const ConnectInfo& GetConnectInfo() const { return Info; }
    const std::shared_ptr<CCommunication>& GetLink() const { return Link; }

    // ----------------------------------------------------------------- state
    ConnectInfo Info;
    CapabilityList Capabilities[kCapabilityCount];
    std::shared_ptr<CCommunication> Link;
    // Warning bits in interface form; touched by the caller's thread and by
    // the worker threads of camera- and trigger-equipped devices.
    std::atomic<std::int32_t> WarningWord{0};
    // Bits the device classes keep set themselves (calibration-date warnings).
    std::atomic<std::int32_t> HeldWarningWord{0};
    int InstrumentNo = 0;

    // Property caches: the headers of the sample and the target being edited.
    bool SampleLoaded = false;
    std::int32_t SampleLoadedNo = 0;
    bool SamplePropertyFilled = false;
    VeltoSamplePropertyAll SampleProperty{};
    std::map<std::int32_t, std::vector<double>> SampleData;
    std::map<std::int32_t, std::vector<float>> SampleData32;
    std::map<std::int32_t, std::vector<double>> SampleColorData;
    bool SampleIdGiven = false;
    bool TargetLoaded = false;
    std::int32_t TargetLoadedNo = 0;
    bool TargetPropertyFilled = false;
    VeltoTargetPropertyAll TargetProperty{};
    struct TargetDataFlag {
        std::int16_t flag = 0;
        std::int32_t value = 0;
    };
    TargetDataFlag TargetDataFlags[4];
    bool TargetIdGiven = false;

    // Host-side data caches, one per family layout.
    HalvoData HalvoCache;
    NerroData NerroCache;
    WexoData WexoCache;
    WexoData2 Wexo2Cache;

    std::shared_ptr<UvAdjustManager> UvAdjust;
    // The finder camera of the camera-support classes: a QorCamera online, a
    // QorCameraOffline offline.  Its false results become ThrowCamera().
    std::shared_ptr<QorCamera> Camera;

    std::int32_t ShutdownEnable = 1;
    bool OfflineMode = false;
    // Who answered the link's reopening in place of this instrument (online).
    std::shared_ptr<DeviceLink::OtherInstrument> Other = std::make_shared<DeviceLink::OtherInstrument>();
    // Active while an operation puts back the conditions it changed for its
    // own work (ConditionRestorer).
    PutBackState PuttingBack;
    // The error the next simulated command throws once.
    ::OfflineErrorCode OfflineErrorCode;
    // The simulated instrument's state, used under the exchange lock once a
    // worker may run (from the end of the connect to the start of the
    // disconnect).  Inside device classes this member hides the type of the
    // same name: write the type as ::OfflineMap.
    ::OfflineMap OfflineMap;
    TestMeasurement Simulator;

protected:
    // Stops the device's own worker threads (none in this class); run by
    // Close() without the call lock, for which a worker may be waiting.
    virtual void StopWorkers() {}
    // Online half of the send path: trace, PerformCommand, trace.
    void SendOnline(InstrumentCommand& command, int timeoutMs);
    // Perform_CALB_0's body for the type its command carries.
    void SendCalibration(InstrumentCommand& command, std::int64_t type);
    // Offline half: under the exchange lock, the pending injected error
    // (thrown once), the handler, the reply check that online parsing makes
    // too (a floating-point value that is not finite: -9952), the
    // simulator's warnings; counted as one exchange of the calling thread
    // (OfflineExchangesOfThisThread).
    template <class Handler>
    void RunOffline(InstrumentCommand& command, Handler&& offlineHandler) {
        const std::lock_guard<RecursiveFifoMutex> lock(offlineExchangeLock_);
        CountOfflineExchange();
        WatchExchange(command);
        OfflineErrorCode.ThrowPending();
        std::forward<Handler>(offlineHandler)(command);
        command.RefuseNotFiniteReply();
        MergeSimulatorWarnings();
    }

private:
    // How often a worker waiting for the call lock looks whether it is
    // asked to stop.
    static constexpr std::chrono::milliseconds kWorkerLockPoll{5};
    // Close's steps; with `until` (null: none), past it the waits for the
    // call lock end (the closing commands are not sent then), and the
    // closing commands share at most what is left until then.
    void CloseBefore(Shutdown shutdown, const std::chrono::steady_clock::time_point* until);
    // See EnterCall.
    RecursiveFifoMutex callLock_;
    std::atomic<bool> closing_{false};
    // The thread number (velto::os::CurrentThreadNumber) of the thread
    // holding the device across calls, 0 for none.
    std::atomic<std::uint64_t> holder_{0};
    // Logs at DEBUG that the calling thread (about to wait for the call
    // lock) waits behind another thread's hold, naming that thread.
    void LogWaitBehindHold(const char* function) const;
    // The exchange lock of the simulated instrument: one simulated exchange
    // at a time, whichever thread sends it (the caller's, or the worker of a
    // camera or trigger model), as the link's lock allows one exchange at a
    // time online.  Offline no link is opened (and a device built without
    // one has none), so the device keeps this lock itself.  It covers the
    // offline map, the enumeration cursor, the simulator with its warning
    // bits and its measured data, and the injected error's taking.
    //
    // Held for one exchange only, never across a wait: motor waits, the
    // worker's period and the camera's settle times all lie between
    // exchanges.  Recursive, so that a handler may send a command of its own
    // (the holder enters again without queueing).  Other threads are served
    // in the order they came, as on the link: one application thread that
    // loops on calls cannot hold off another thread's call or the worker's.
    //
    // Lock order: the call lock, then the camera support's mutexes, come
    // first.  The camera mutex
    // (FinderImaging) is held around exchanges by the connect, the
    // disconnect, the measurement starts of both threads and the image
    // fetch's area query, and the trigger poller's class mutex around the
    // disconnect and the measurement starts; so either may be held when this
    // lock is taken.  Whoever holds this lock takes neither of them, nor
    // joins the worker: handlers only read and write the map and the
    // simulator (taking at most the logger's, the random engine's or the
    // built-on defaults' lock, which take nothing after them).  No cycle
    // can form.
    RecursiveFifoMutex offlineExchangeLock_;
    // Offline-map enumeration cursor: the key of the next entry; at the end
    // until BeginOfflineMap.
    std::string offlineCursorKey_;
    bool offlineCursorAtEnd_ = true;
};
