#include "Core/VeltoCollection.h"

#include <algorithm>
#include <string>
#include <cstring>
#include <string_view>

#include "Instrument/DeviceFactory.h"
#include "Logging/Logger.h"
#include "Offline/OfflineSeams.h"
#include "Offline/OfflineState.h"

namespace {
constexpr std::size_t kNameLength = 32;

// The port name as compared: at most its first 32 characters.
std::string_view PortView(const char* portName) { return {portName, ::strnlen(portName, kNameLength)}; }

// Offline port name "Product_Version": the product before the first "_",
// the version as leading decimal digits (0 when none), kept to 16 bits.
void ReadOfflinePortName(std::string_view port, ConnectInfo& info) {
    const std::size_t sep = port.find('_');
    std::string_view product = sep == std::string_view::npos ? port : port.substr(0, sep);
    std::uint32_t version = 0;
    if (sep != std::string_view::npos) {
        for (std::size_t i = sep + 1; i < port.size() && port[i] >= '0' && port[i] <= '9'; ++i)
            version = (version * 10 + static_cast<std::uint32_t>(port[i] - '0')) & 0xFFFFu;
    }
    info.SetProductName(product, kNameLength - 1);
    info.IDMapVer = static_cast<std::uint16_t>(version);
}

// Releases a reserved slot unless the connect completed.
class SlotReservation {
public:
    SlotReservation(std::mutex& mutex, std::array<bool, VeltoCollection::kSlotCount>& reserved, int slot)
        : mutex_(mutex), reserved_(reserved), slot_(slot) {}
    ~SlotReservation() {
        if (slot_ < 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        reserved_[static_cast<std::size_t>(slot_)] = false;
    }
    void Release() { slot_ = -1; }

private:
    std::mutex& mutex_;
    std::array<bool, VeltoCollection::kSlotCount>& reserved_;
    int slot_;
};
}  // namespace

VeltoCollection::VeltoCollection() {
    // Built before the registry, so destroyed after it: what a call made
    // while the process ends (from an exit handler, a global's destructor)
    // still uses.
    OfflineRandomEngine();
}

VeltoCollection::~VeltoCollection() = default;

VeltoCollection& VeltoCollection::Instance() {
    static VeltoCollection collection;
    return collection;
}

namespace {
// The registry is built while the library loads, before the application's
// exit handlers and global objects are made, so it is destroyed after them
// (at the library's unload or the process's end, in reverse order of
// construction): their calls find it whole.
[[maybe_unused]] const bool g_registryBuilt = (VeltoCollection::Instance(), true);
}  // namespace

std::string VeltoCollection::DeviceName(VeltoDevice& device) {
    if (device.OfflineMode) {
        std::string_view product = device.Info.ProductNameView();
        return std::string(product.substr(0, std::min<std::size_t>(product.size(), kNameLength - 1)));
    }
    if (!device.Link) return {};
    std::string name = DeviceLink::PortName(*device.Link);
    if (name.size() > kNameLength) name.resize(kNameLength);
    return name;
}

int VeltoCollection::FindSamePort(const char* portName, std::shared_ptr<VeltoDevice>* found, std::int32_t* foundId) {
    std::array<std::shared_ptr<VeltoDevice>, kSlotCount> snapshot;
    std::array<std::int32_t, kSlotCount> ids{};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = 0; i < kSlotCount; ++i) {
            if (!connected_[i]) continue;
            snapshot[i] = slots_[i];
            ids[i] = ids_[i];
        }
    }
    const std::string_view port = PortView(portName);
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (!snapshot[i]) continue;
        if (DeviceName(*snapshot[i]) == port) {
            if (found != nullptr) *found = snapshot[i];
            if (foundId != nullptr) *foundId = ids[i];
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<VeltoDevice> VeltoCollection::TakeOut(int no, std::int32_t expectedId, const char* replacingPort) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto k = static_cast<std::size_t>(no);
    if (!connected_[k] || (expectedId != 0 && ids_[k] != expectedId)) return {};
    // No call finds the device from here on; calls still running keep
    // their own reference to it.  The number stays reserved until the
    // device has closed: a thread holding the device meanwhile never meets
    // another one at its number.
    std::shared_ptr<VeltoDevice> device = std::move(slots_[k]);
    slots_[k].reset();
    connected_[k] = false;
    reserved_[k] = true;
    if (replacingPort != nullptr) {
        Replacement& r = replacements_[nextReplacement_++ % kReplacementsKept];
        r = Replacement{};
        r.id = ids_[k];
        const std::string_view port = PortView(replacingPort);
        std::memcpy(r.port, port.data(), std::min(port.size(), sizeof r.port - 1));
    }
    ids_[k] = 0;
    return device;
}

void VeltoCollection::FinishClose(int no, std::shared_ptr<VeltoDevice> device, VeltoDevice::Shutdown shutdown) {
    try {
        // The call running on the device (or the thread holding it) ends
        // first; the calls that come after return 100.
        if (device) device->Close(shutdown);
    } catch (...) {
    }
    device.reset();
    std::lock_guard<std::mutex> lock(mutex_);
    reserved_[static_cast<std::size_t>(no)] = false;
}

int VeltoCollection::Connect(const char* portName, int* outNo) {
    static constexpr const char* fn = "VeltoCollection::Connect";
    if (portName == nullptr || outNo == nullptr) {
        VLOG(LOG_ERROR, fn, "(Connect) bad param.");
        return VELTO_RET_BAD_PARAM;
    }

    // The same port connected already: that connection ends as a
    // disconnect ends it, without switching the instrument off.  It is
    // replaced only if its number still holds it: a connection that another
    // thread disconnected meanwhile (and any that took its number since) is
    // left alone, and the connect is a plain one.
    std::int32_t previousId = 0;
    const int same = FindSamePort(portName, nullptr, &previousId);
    if (same >= 0) {
        std::shared_ptr<VeltoDevice> previous = TakeOut(same, previousId, portName);
        if (previous) {
            FinishClose(same, std::move(previous), VeltoDevice::Shutdown::Never);
            VLOG(LOG_INFO, fn, "(Connect) replaced the connection at no=%d", same);
        } else {
            VLOG(LOG_INFO, fn, "(Connect) the connection found at no=%d has ended; nothing replaced", same);
        }
    }

    int slot = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int i = 0; i < kSlotCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (!connected_[k] && !reserved_[k]) {
                slot = i;
                reserved_[k] = true;
                break;
            }
        }
    }
    if (slot < 0) {
        VLOG(LOG_ERROR, fn, "(Connect) limit(%d) on the total number of connection.", kSlotCount);
        *outNo = -1;
        return VELTO_RET_CONNECTION_ERROR;
    }
    SlotReservation reservation(mutex_, reserved_, slot);

    std::shared_ptr<CCommunication> link = DeviceLink::Create();
    ConnectInfo info{};
    int warnings = 0;
    const bool offline = GetOfflineMode();

    if (offline) {
        ReadOfflinePortName(PortView(portName), info);
    } else {
        if (DeviceLink::Open(*link, portName) != 0) {
            *outNo = -1;
            return VELTO_RET_CONNECTION_ERROR;
        }
        try {
            VeltoDevice::Connect(link, &info);
        } catch (const VeltoWarningException& w) {
            warnings = w.GetCode();
        } catch (...) {
            *outNo = -1;
            return VELTO_RET_NO_DEVICE;
        }
    }

    std::shared_ptr<VeltoDevice> device = VeltoDevice::CreateDevice(slot, info, link);
    if (!device) {
        *outNo = -1;
        return VELTO_RET_NO_DEVICE;
    }
    device->OfflineMode = offline;
    if (offline) {
        device->OfflineMap.clear();
        device->BuildOfflineMap();
    }
    try {
        // A worker the connect starts waits for the connect to end.
        const VeltoDevice::CallLock call = device->EnterCall();
        device->Connect();
    } catch (const VeltoWarningException& w) {
        warnings = w.GetCode();
    } catch (...) {
        *outNo = -1;
        return VELTO_RET_NO_DEVICE;
    }

    {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_[static_cast<std::size_t>(slot)] = device;
    }
    device->UpdateWarning(warnings);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_[static_cast<std::size_t>(slot)] = true;
        reserved_[static_cast<std::size_t>(slot)] = false;
        ids_[static_cast<std::size_t>(slot)] = ++lastId_;
    }
    reservation.Release();
    *outNo = slot;

    if (warnings != 0) {
        VLOG(LOG_WARN, fn, "(Connect) connection success. warning=%d", warnings);
        return VELTO_RET_WARNING;
    }
    VLOG(LOG_INFO, fn, "(Connect) connection success. no=%d", slot);
    return VELTO_RET_OK;
}

int VeltoCollection::SimulatedModel(const char* portName, VeltoSimulatedModel* out) {
    if (portName == nullptr || out == nullptr) return VELTO_RET_BAD_PARAM;
    *out = VeltoSimulatedModel{};
    const std::string_view port = PortView(portName);
    ConnectInfo info{};
    ReadOfflinePortName(port, info);
    const std::string_view product = info.ProductNameView();
    const int version = info.IDMapVer;
    const int served = ServedVersion(product, version);
    if (served < 0) return VELTO_RET_NO_DEVICE;

    const std::string model = served == 0 ? std::string(product) : std::string(product) + "_" + std::to_string(served);
    // The name says its model when its version is plain digits of the
    // version read (no leading zero, nothing after them, below 65536) and
    // that version has a class of its own; where one class serves every
    // version, the product alone says it too.
    const std::size_t sep = port.find('_');
    const bool plain = sep != std::string_view::npos && port.substr(sep + 1) == std::to_string(version);
    const bool exact = served == 0 ? sep == std::string_view::npos || plain : plain && version == served;
    std::memcpy(out->model, model.data(), std::min(model.size(), sizeof out->model - 1));
    std::memcpy(out->product, product.data(), std::min(product.size(), sizeof out->product - 1));
    out->version = version;
    out->model_version = served;
    out->exact = exact ? 1 : 0;
    return VELTO_RET_OK;
}

std::int32_t VeltoCollection::ConnectionId(int no) const {
    if (static_cast<unsigned>(no) >= static_cast<unsigned>(kSlotCount)) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    return ids_[static_cast<std::size_t>(no)];
}

bool VeltoCollection::ReplacingPort(std::int32_t id, char (&port)[32]) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Replacement& r : replacements_) {
        if (id == 0 || r.id != id) continue;
        std::memcpy(port, r.port, sizeof port);
        return true;
    }
    return false;
}

int VeltoCollection::SearchInstrument(const char* portName, VeltoSearchInfo* out) {
    static constexpr const char* fn = "VeltoCollection::SearchInstrument";
    if (portName == nullptr || out == nullptr) {
        VLOG(LOG_ERROR, fn, "(SearchInstrument) bad param.");
        return VELTO_RET_BAD_PARAM;
    }
    const std::string_view port = PortView(portName);
    const bool isProduct = StartsWithKnownProduct(port);

    std::shared_ptr<CCommunication> link = DeviceLink::Create();
    std::shared_ptr<VeltoDevice> found;
    const bool isConnected = FindSamePort(portName, &found) >= 0;
    if (isConnected) link = found->Link;

    bool opened = false;
    if (!isConnected && !isProduct) {
        if (DeviceLink::Open(*link, portName) != 0) return VELTO_RET_CONNECTION_ERROR;
        opened = true;
    }

    ConnectInfo info{};
    int result = VELTO_RET_OK;
    if (isProduct) {
        const std::size_t sep = port.find('_');
        info.SetProductName(sep == std::string_view::npos ? port : port.substr(0, sep), kNameLength - 1);
        info.SerialNo = 99999999;
    } else {
        try {
            VeltoDevice::Connect(link, &info);
        } catch (const VeltoWarningException&) {
            // The record is complete; warnings do not matter to a search.
        } catch (...) {
            result = VELTO_RET_NO_DEVICE;
        }
    }

    if (result == VELTO_RET_OK) {
        out->serial_number = info.SerialNo;
        std::memset(out->product_name, 0, sizeof out->product_name);
        std::string_view name = info.ProductNameView();
        std::memcpy(out->product_name, name.data(), std::min(name.size(), sizeof out->product_name - 1));
    }
    if (opened) DeviceLink::CloseTransport(*link);
    if (result != VELTO_RET_OK) return result;
    VLOG(LOG_INFO, fn, "(SearchInstrument) success.");
    return VELTO_RET_OK;
}

int VeltoCollection::Disconnect(int no) {
    static constexpr const char* fn = "VeltoCollection::Disconnect";
    if (static_cast<unsigned>(no) >= static_cast<unsigned>(kSlotCount)) {
        VLOG(LOG_ERROR, fn, "(Disconnect) bad no. no=%d", no);
        return VELTO_RET_CONNECTION_ERROR;
    }
    std::shared_ptr<VeltoDevice> device = TakeOut(no, 0, nullptr);
    if (!device) {
        VLOG(LOG_ERROR, fn, "(Disconnect) not connected. no=%d", no);
        return VELTO_RET_CONNECTION_ERROR;
    }
    FinishClose(no, std::move(device), VeltoDevice::Shutdown::AsSet);
    VLOG(LOG_INFO, fn, "(Disconnect) success. no=%d", no);
    return VELTO_RET_OK;
}

std::shared_ptr<VeltoDevice> VeltoCollection::GetDevice(int no) { return GetDevice(no, nullptr); }

std::shared_ptr<VeltoDevice> VeltoCollection::GetDevice(int no, std::int32_t* id) {
    static constexpr const char* fn = "VeltoCollection::GetDevice";
    if (id != nullptr) *id = 0;
    if (static_cast<unsigned>(no) >= static_cast<unsigned>(kSlotCount)) {
        VLOG(LOG_WARN, fn, "(GetDevice) bad no. no=%d", no);
        return {};
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto k = static_cast<std::size_t>(no);
        if (connected_[k]) {
            if (id != nullptr) *id = ids_[k];
            return slots_[k];
        }
    }
    VLOG(LOG_WARN, fn, "(GetDevice) not connected. no=%d", no);
    return {};
}

int VeltoCollection::SearchWLANDevice(int* outCount) {
    if (outCount == nullptr) return VELTO_RET_BAD_PARAM;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::int32_t silence = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        address = wireless_->PackedBroadcast();
        port = discoveryPort_;
        silence = discoverySilenceMs_;
        wireless_->replies.clear();
    }
    auto udp = std::make_shared<CWirelessLANUDP>(port, silence);
    std::vector<std::string> replies;
    const bool ok = udp->GetDeveiceList(address, replies);
    std::lock_guard<std::mutex> lock(mutex_);
    wireless_->replies = std::move(replies);
    if (!ok) return VELTO_RET_CONNECTION_ERROR;
    *outCount = static_cast<int>(wireless_->replies.size());
    return VELTO_RET_OK;
}

bool VeltoCollection::GetOfflineMode() const { return IsOfflineModeOn(); }
void VeltoCollection::SetOfflineMode(bool on) { SetOfflineModeOn(on); }

std::array<std::int32_t, 4> VeltoCollection::GetBroadcastAddress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wireless_->broadcast;
}

void VeltoCollection::SetBroadcastAddress(const std::array<std::int32_t, 4>& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    wireless_->broadcast = address;
}

int VeltoCollection::GetWLANDevice(int index, VeltoWlanDeviceInfo* info) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wireless_->GetDeviceInfo(index, info);
}

std::size_t VeltoCollection::GetWLANDeviceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wireless_->replies.size();
}

void VeltoCollection::SetDiscoveryEndpoint(std::uint16_t port, std::int32_t silenceMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    discoveryPort_ = port;
    discoverySilenceMs_ = silenceMs;
}
