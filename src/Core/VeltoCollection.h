// The process-wide registry of connected instruments: eight slots, the slot
// index being the instrument number, the offline switch and the wireless
// search state.
//
// One owner for what a connect does: under the registry's lock, in one
// step, a connect either takes the connection its port name answers to off
// its number (a replacing connect; the number stays reserved for this
// connect, which puts its new connection there) or reserves the lowest free
// number, or is refused (every number in use) having ended nothing.  So a
// replacing connect never loses its number to another connect, and a
// refused one never ended a connection.  The name each connection answers
// to is kept with its slot when it is made, so the lock is never held while
// a device is asked anything.  Online that name is the line or instrument
// the port name reaches, not its spelling: a serial device by its identity
// on the system (through a link, /dev/./ or a second VeltoSDK_COM<n>
// variable), a TCP instrument by its numeric address, so that one line or
// one instrument is one connection by any of its names.
//
// Connects of one name run one after another, in the order they came: from
// the moment a connect reserves its number (or takes the connection it
// replaces) the registry knows the name its connection will answer to (a
// claim), and a later connect of that name waits, with the lock released,
// until that connect has ended, then replaces what it made.  So two
// threads connecting one name at once never make two connections, and a
// serial line is opened by one connect at a time.  A connect that would
// wait for a connect that itself waits for this thread's hold of the
// connection it replaces is refused (100) rather than deadlocking.
//
// Every caller holds its own shared reference to its device, so a
// disconnect racing a call never frees a device in use.  A disconnect takes
// the device out of its number at once, then closes it under its call lock
// (VeltoDevice::Close): the call running then finishes, a thread holding
// the device (VeltoSDK_LockInstrument) and the calls queued behind it get
// 100 from their next call, and the close waits for the holder's unlock;
// the number stays reserved until the device has closed (or, replaced,
// until the new connection is there), so the holder never finds another
// device there.
//
// Each connect gives its connection an id, counted up from 1 in the
// process (after 2^31 - 1 it starts at 1 again, past the ids in use), and
// returns it, so that a caller can tell its own connection
// from one that a later connect put on the same number; a replacing connect
// records which connection it replaced.
//
// Lock order, with the library's own locks (docs/connecting.md, Lock order,
// gives the application's part of it):
//   1. an instrument's call lock (VeltoDevice::EnterCall), which a thread's
//      hold (VeltoSDK_LockInstrument) keeps across calls; a thread may hold
//      several, taken as the application orders them;
//   2. the device's own locks (camera support, exchange lock, the link's);
//   3. the registry's lock (mutex_, a LeafMutex): last of all.  No thread
//      waits for a lock of the library, logs, or asks a device anything
//      while it holds it; the waits of a connect or disconnect for a call,
//      a hold or another connect happen with it released (a connect of a
//      name being connected waits on a condition, which releases it).
//      What is checked (lock_order::CheckMayWait; lock_order::Violations()
//      counts, a debug build stops at once): every wait for the library's
//      own lock types (FifoMutex, RecursiveFifoMutex, LeafMutex) and for
//      the logger's lock.  The locks of the C and C++ runtime that the
//      registry's few instructions may take (the allocator's) are not
//      checked: they are last in every order.
// The clients take no process-wide lock around a connect: the offline mode
// travels with the connect (ConnectEx's mode), not through the process's
// switch.
//
// The registry lives in static storage of the library and is never
// destroyed, so a call from any thread while the process ends (after main
// returned, in exit(), an exit handler or a global's destructor) finds it
// whole.  Its end (End(), when the library unloads or the process ends)
// takes every connection off its number, refuses every later connect and
// lookup (100), gives every device's link up at once (marked closing, so a
// holder's calls and those queued behind return 100 from then on; the
// exchanges waiting on the instruments end together), then closes them all
// at once as a disconnect does (VeltoDevice::CloseWithin), each on a thread
// of its own (velto::os::JoinedThread) against the one bound: the
// instrument that answered its last exchange, or whose exchange was cut,
// and whose call lock comes free in time gets the disconnect's commands
// (remote mode off) within the bound, however many others are slow or
// silent.  The threads are joined before the end returns, so none runs the
// library's code after an unload.  Where no thread starts (a Windows DLL
// that detaches: under the loader lock, or at the process's end, when the
// other threads are gone; or the system refused one), and for a device
// whose call lock the ending thread holds, the ending thread closes those
// devices in turn, each within its share of the bound, what is left over
// the devices still to close so, and a silent one costs its share alone.
// Then it waits for the rest of the bound for the calls in flight and drops
// the registry's references, which frees each device once its last call
// has returned.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Base/FifoMutex.h"

#include "Instrument/VeltoDevice.h"
#include "Platform/WirelessLANUDP.h"
#include "VeltoSDK.h"

class VeltoCollection {
public:
    static constexpr int kSlotCount = 8;

    static VeltoCollection& Instance();

    // 0 or 1 (warnings met), 10, 25 or 100; *outNo is the slot, or -1 after
    // every failure but a null argument.  `offline` is the mode of this
    // connect: 1 offline, 0 online, -1 the process's switch.  *outId (when
    // not null) receives the id of the connection made, 0 after a failure.
    int Connect(const char* portName, int* outNo, int offline = -1, std::int32_t* outId = nullptr);
    // Why the calling thread's last Connect returned 100 without a
    // connection (a VeltoConnectRefusal value; NONE after any other end).
    static int LastRefusal() noexcept;
    static void ForgetRefusal() noexcept;
    // 0, 10, 25 or 100 (Identify).
    int SearchInstrument(const char* portName, VeltoSearchInfo* out);
    // 0 or 100.
    int Disconnect(int no);
    // The simulated model an offline connect of portName makes, the name
    // read as Connect reads it: 0, 10 when it makes none (*out zero-filled),
    // 25 for a null argument.
    static int SimulatedModel(const char* portName, VeltoSimulatedModel* out);
    // The id of the connection at number `no`, 0 when none is there.
    std::int32_t ConnectionId(int no) const;
    // The port name of the connect that replaced connection `id` (its
    // terminated text in `port`), false when the registry knows of no such
    // replacement (the connection is open, was disconnected, or is older
    // than the kReplacementsKept replacements it keeps).
    bool ReplacingPort(std::int32_t id, char (&port)[32]) const;
    // A new shared reference to the device, empty when the number is bad or free.
    std::shared_ptr<VeltoDevice> GetDevice(int no);
    // The same with the id of its connection (0 with an empty reference).
    std::shared_ptr<VeltoDevice> GetDevice(int no, std::int32_t* id);
    // 0, 25 or 100.
    int SearchWLANDevice(int* outCount);

    // The process-wide offline switch, copied into each device at connect.
    bool GetOfflineMode() const;
    void SetOfflineMode(bool on);

    // Wireless search state: broadcast address (a, b, c, d) and the replies
    // of the last search.
    std::array<std::int32_t, 4> GetBroadcastAddress() const;
    void SetBroadcastAddress(const std::array<std::int32_t, 4>& address);
    // Fills a VeltoWlanDeviceInfo from reply `index` (0, 25 or 45).
    int GetWLANDevice(int index, VeltoWlanDeviceInfo* info) const;
    std::size_t GetWLANDeviceCount() const;

    // Discovery port and silence of SearchWLANDevice (tests shorten them).
    void SetDiscoveryEndpoint(std::uint16_t port, std::int32_t silenceMs);

    // The registry's end (see above): run once, as the library unloads or
    // the process ends; waits at most `callBound` for the calls in flight.
    void End(std::chrono::milliseconds callBound);
    bool Ended() const;

    // fork(): the registry's lock is taken across the fork, so the child
    // never starts with it held by a thread it does not have; the child's
    // registry then holds none of the parent's connections (kept, never
    // used nor freed there: their locks may be held by threads of the
    // parent), so it may only connect anew.
    static void BeforeFork();
    static void AfterForkInParent();
    static void AfterForkInChild();

    // For the tests: the id the next connection's id follows.
    void SetLastIdForTests(std::int32_t id);

    // Replacements kept for GetReplacingPort: enough that a storm of many
    // threads replacing each other's connections keeps each one until its
    // owner's next call has looked.
    static constexpr std::size_t kReplacementsKept = 1024;

private:
    VeltoCollection();
    ~VeltoCollection() = delete;
    // The name a connection answers to, compared whole: offline its
    // product's name; online the line or instrument its port name reaches
    // (CCommunication::LineIdentity: one text for every spelling of one
    // serial device or one IPv4 address), on its first 63 characters.
    using Name = std::array<char, 64>;
    static Name MakeName(std::string_view text);
    // The product name of an offline device; at most 31 characters.
    static std::string_view DeviceName(VeltoDevice& device);
    // The name a connect of portName replaces the connection of: offline
    // the port name itself (on 32 characters: "Halvo" finds a Halvo of any
    // version, "Halvo_1" none), online what it reaches, whose whole text
    // (CCommunication::LineIdentity) `identity` receives (empty offline).
    // Read with no lock held: it may resolve a host name.
    static Name SoughtName(const char* portName, bool offline, std::string& identity);
    // A search's identification of an online port name (0, 10 or 100): on
    // the connection of the line or instrument it reaches, under that
    // connection's call lock, when one is connected; else on a link of its
    // own, the name claimed as a connect claims it (connects of it wait for
    // the search, and the search for those before it).
    int Identify(const char* portName, ConnectInfo& info);
    // Under the lock: the slot of the first connected device whose name
    // is `sought`, or -1.
    int FindSamePortLocked(const Name& sought) const;
    // Under the lock: takes the device at `no` out of the registry, its
    // number reserved (reserved_) until ReleaseNumber or a connect's
    // Publish.  With a replacingPort, records that this port's connect
    // replaced it.
    std::shared_ptr<VeltoDevice> TakeOutLocked(int no, const char* replacingPort);
    // The end's taking of the registry's lock (`lock`, deferred): false,
    // nothing taken, where it may never come free (see the body); no wait
    // beyond `bound`.
    bool TakeForTheEnd(std::unique_lock<LeafMutex>& lock, bool processEnds, std::chrono::milliseconds bound);
    // Closes a device taken out (waiting for its running call or hold),
    // with no lock held.
    static void Close(std::shared_ptr<VeltoDevice> device, VeltoDevice::Shutdown shutdown);
    // A connect from its reservation of a number to its end (see above):
    // the name its connection will answer to, its place in the order, and
    // the device it replaces while it closes it.  Each lives on its
    // connect's stack and is listed in claims_ under the lock (a list
    // through the claims themselves: the registry, never destroyed, owns no
    // memory of the heap that would outlive an unload).
    struct Claim {
        Name name{};
        std::uint64_t order = 0;
        std::shared_ptr<VeltoDevice> replacing;
        // A disconnect's claim: the line stays open under the device it
        // closes, so every connect of its name waits for it, whenever that
        // connect came.
        bool closing = false;
        Claim* next = nullptr;  // the list of claims_, in the order they came
    };
    // The name a connect of portName makes its connection answer to (the
    // one it seeks online; offline the product's, as DeviceName will give it).
    static Name ClaimName(const char* portName, bool offline, const Name& sought);
    // Under the lock: the claim of `sought` that `claim` waits for: a
    // disconnect's, or else the earliest before it (its connection would be
    // replaced by this connect); null when none.
    const Claim* BlockingClaimLocked(const Claim& claim, const Name& sought) const;
    // Under the lock: lists a claim last / ends it (the waiting connects of
    // its name go on).
    void AddClaimLocked(Claim& claim);
    void EndClaimLocked(const Claim& claim);
    // Under the lock: the id of a new connection.
    std::int32_t NextIdLocked();
    // Frees a reserved number and ends the connect's claim (when given).
    void ReleaseNumber(int no, const Claim* claim = nullptr);

    // A connection that a connect to its port replaced, and that connect's port.
    struct Replacement {
        std::int32_t id = 0;
        char port[32] = {};
    };
    mutable LeafMutex mutex_;
    // Signalled when a claim ends or starts to replace, or the registry ends.
    std::condition_variable claimsChanged_;
    Claim* claims_ = nullptr;
    std::uint64_t nextClaim_ = 0;
    std::array<std::shared_ptr<VeltoDevice>, kSlotCount> slots_{};
    // The devices the end leaves to the process's end where a thread was
    // stopped inside the library (kept here, the registry never destroyed,
    // so they stay reachable to the end).
    std::array<std::shared_ptr<VeltoDevice>, kSlotCount> left_{};
    std::array<Name, kSlotCount> names_{};
    bool ended_ = false;
    std::array<std::int32_t, kSlotCount> ids_{};
    std::int32_t lastId_ = 0;
    std::array<Replacement, kReplacementsKept> replacements_{};
    std::size_t nextReplacement_ = 0;
    std::array<bool, kSlotCount> connected_{};
    std::array<bool, kSlotCount> reserved_{};
    QorWirelessLAN wireless_;
    std::uint16_t discoveryPort_ = CWirelessLANUDP::kDefaultPort;
    std::int32_t discoverySilenceMs_ = CWirelessLANUDP::kDefaultSilenceMs;
};
