// The process-wide registry of connected instruments: eight slots, the slot
// index being the instrument number, the offline switch and the wireless
// search state.
//
// A mutex guards the slots; no I/O runs while it is held.  A connect
// reserves its slot before it talks to the instrument, so two connects never
// share a slot, and every caller holds its own shared reference to its
// device, so a disconnect racing a call never frees a device in use.  The
// disconnect takes the device out of its number at once, then closes it
// under its call lock (VeltoDevice::Close): the call running then
// finishes, a thread holding the device (VeltoSDK_LockInstrument) and the
// calls queued behind it get 100 from their next call, and the close waits
// for the holder's unlock; the number stays taken until the device has
// closed, so the holder never finds another device there.  A connect whose
// port is connected already replaces that connection the same way (with
// no shutdown), taking it out only if its number still holds the very
// connection it found.
//
// Each connect gives its connection an id, counted up from 1 in the
// process, so that a client can tell its own connection from one that a
// later connect put on the same number; a connect that replaces the
// connection of its port records which connection it replaced, when it
// takes it out.
//
// The registry is built while the library loads and kept until it unloads,
// so that calls from the application's exit handlers and the destructors
// of its global objects find it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Instrument/VeltoDevice.h"
#include "Platform/WirelessLANUDP.h"
#include "VeltoSDK.h"

class VeltoCollection {
public:
    static constexpr int kSlotCount = 8;

    static VeltoCollection& Instance();

    // 0 or 1 (warnings met), 10, 25 or 100; *outNo is the slot, or -1 after
    // every failure but a null argument.
    int Connect(const char* portName, int* outNo);
    // 0, 10, 25 or 100.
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
    // than the replacements it keeps).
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

private:
    VeltoCollection();
    ~VeltoCollection();
    // Name a connected device answers to: its product name offline, else
    // the port name its transport keeps.
    static std::string DeviceName(VeltoDevice& device);
    // Slot of the first connected device whose name equals portName on 32
    // characters (the device and its connection id in *device and *id when
    // not null), or -1.
    int FindSamePort(const char* portName, std::shared_ptr<VeltoDevice>* device, std::int32_t* id = nullptr);
    // Takes the device at `no` out of the registry, its number reserved
    // until FinishClose: empty when nothing is connected there or (for an
    // expectedId not 0) the connection there is not that one.  With a
    // replacingPort, records that this port's connect replaced it.
    std::shared_ptr<VeltoDevice> TakeOut(int no, std::int32_t expectedId, const char* replacingPort);
    // Closes a device TakeOut returned (waiting for its running call or
    // hold) and frees its number.
    void FinishClose(int no, std::shared_ptr<VeltoDevice> device, VeltoDevice::Shutdown shutdown);

    // A connection that a connect to its port replaced, and that connect's port.
    struct Replacement {
        std::int32_t id = 0;
        char port[32] = {};
    };
    static constexpr std::size_t kReplacementsKept = 16;

    mutable std::mutex mutex_;
    std::array<std::shared_ptr<VeltoDevice>, kSlotCount> slots_{};
    std::array<std::int32_t, kSlotCount> ids_{};
    std::int32_t lastId_ = 0;
    std::array<Replacement, kReplacementsKept> replacements_{};
    std::size_t nextReplacement_ = 0;
    std::array<bool, kSlotCount> connected_{};
    std::array<bool, kSlotCount> reserved_{};
    std::shared_ptr<QorWirelessLAN> wireless_ = std::make_shared<QorWirelessLAN>();
    std::uint16_t discoveryPort_ = CWirelessLANUDP::kDefaultPort;
    std::int32_t discoverySilenceMs_ = CWirelessLANUDP::kDefaultSilenceMs;
};
