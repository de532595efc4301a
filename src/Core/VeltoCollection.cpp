#include "Core/VeltoCollection.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <thread>

#include "Base/SystemThread.h"
#include "Communication/Communication.h"
#include "Instrument/DeviceFactory.h"
#include "Logging/Logger.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineSeams.h"
#include "Offline/OfflineState.h"

namespace {
constexpr std::size_t kNameLength = 32;

// The cause of the calling thread's last refused connect (a plain int: it
// needs no destructor at the thread's end).
thread_local int tRefusal = VELTO_CONNECT_REFUSAL_NONE;

// The connect's (or search's) return for a refusal, its cause kept for the
// thread.
int Refused(VeltoConnectRefusal cause) noexcept {
    tRefusal = cause;
    return VELTO_RET_CONNECTION_ERROR;
}

// The refusal of a port that DeviceLink::Open did not open.
VeltoConnectRefusal OpenRefusal(int opened) noexcept {
    return opened == VELTO_ERROR_INVALID_ARGUMENT          ? VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE
           : opened == CCommunication::kOpenedAnotherLine ? VELTO_CONNECT_REFUSAL_ANOTHER_LINE
           : opened == CCommunication::kOpenedLineInUse   ? VELTO_CONNECT_REFUSAL_LINE_IN_USE
           : opened == CCommunication::kOpenedNoNetwork   ? VELTO_CONNECT_REFUSAL_NO_NETWORK
                                                          : VELTO_CONNECT_REFUSAL_PORT;
}

// A refused search's cause in the log's words.
const char* SearchRefusalWords(int refusal) noexcept {
    switch (refusal) {
    case VELTO_CONNECT_REFUSAL_OWN_HOLD:
        return "another thread's connect or disconnect of it waits for this thread's hold of its connection";
    case VELTO_CONNECT_REFUSAL_LIBRARY_ENDED: return "the library has ended";
    case VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE: return "its variable names another device than its line's";
    case VELTO_CONNECT_REFUSAL_ANOTHER_LINE: return "it reached another device than as the search began";
    case VELTO_CONNECT_REFUSAL_LINE_IN_USE: return "its line is open in another program";
    case VELTO_CONNECT_REFUSAL_NO_NETWORK: return "no network reaches its address";
    default: return "the port did not open (the lines above say why)";
    }
}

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

// Frees a reserved number, and ends the connect's claim, unless the connect
// completed.
class NumberReservation {
public:
    explicit NumberReservation(std::function<void()> release) : release_(std::move(release)) {}
    ~NumberReservation() {
        if (release_) release_();
    }
    NumberReservation(const NumberReservation&) = delete;
    NumberReservation& operator=(const NumberReservation&) = delete;
    void Keep() { release_ = nullptr; }

private:
    std::function<void()> release_;
};

using Guard = std::lock_guard<LeafMutex>;
}  // namespace

VeltoCollection::VeltoCollection() {
    // Built before the registry, so destroyed after it: what a call made
    // while the process ends (from an exit handler, a global's destructor)
    // still uses.
    OfflineRandomEngine();
}

VeltoCollection& VeltoCollection::Instance() {
    // In the library's static storage, never destroyed (see the header):
    // it lasts as long as the library is loaded, and a new load makes a
    // new one.
    alignas(VeltoCollection) static unsigned char storage[sizeof(VeltoCollection)];
    static VeltoCollection* const collection = new (storage) VeltoCollection();
    return *collection;
}

namespace {
// Built while the library loads, before the application's exit handlers
// and global objects are made, so its end runs after theirs (at the
// library's unload or the process's end): their calls find every
// connection, and the registry ends once they are done.
struct RegistryLifetime {
    RegistryLifetime() {
        VeltoCollection::Instance();
        // Its end runs at every end, one on top of an interrupted call too.
        velto::os::KeepAtANestedEnd(this);
        velto::os::OnFork(&VeltoCollection::BeforeFork, &VeltoCollection::AfterForkInParent,
                          &VeltoCollection::AfterForkInChild);
    }
    ~RegistryLifetime() { VeltoCollection::Instance().End(std::chrono::milliseconds(2000)); }
    RegistryLifetime(const RegistryLifetime&) = delete;
    RegistryLifetime& operator=(const RegistryLifetime&) = delete;
};
const RegistryLifetime g_registryLifetime;
}  // namespace

std::string_view VeltoCollection::DeviceName(VeltoDevice& device) {
    const std::string_view product = device.Info.ProductNameView();
    return product.substr(0, std::min<std::size_t>(product.size(), kNameLength - 1));
}

VeltoCollection::Name VeltoCollection::MakeName(std::string_view text) {
    Name name{};
    std::memcpy(name.data(), text.data(), std::min(text.size(), name.size() - 1));
    return name;
}

VeltoCollection::Name VeltoCollection::SoughtName(const char* portName, bool offline, std::string& identity) {
    identity.clear();
    if (offline) return MakeName(PortView(portName));
    identity = CCommunication::LineIdentity(PortView(portName));
    return MakeName(identity);
}

int VeltoCollection::FindSamePortLocked(const Name& sought) const {
    for (std::size_t i = 0; i < kSlotCount; ++i)
        if (connected_[i] && names_[i] == sought) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<VeltoDevice> VeltoCollection::TakeOutLocked(int no, const char* replacingPort) {
    const auto k = static_cast<std::size_t>(no);
    if (!connected_[k]) return {};
    // No call finds the device from here on; calls still running keep
    // their own reference to it.  The number stays reserved: a thread
    // holding the device meanwhile never meets another one at its number
    // before the device has closed.
    std::shared_ptr<VeltoDevice> device = std::move(slots_[k]);
    slots_[k].reset();
    // Marked closing before the replacement is published (in this one step
    // under the lock): once VeltoSDK_GetReplacingConnect names this
    // connect, the holder's next call and those queued behind it return
    // 100.  The close itself follows with the lock released.
    if (device) device->MarkClosing();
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
    names_[k] = Name{};
    return device;
}

void VeltoCollection::Close(std::shared_ptr<VeltoDevice> device, VeltoDevice::Shutdown shutdown) {
    try {
        // The call running on the device (or the thread holding it) ends
        // first; the calls that come after return 100.
        if (device) device->Close(shutdown);
    } catch (...) {
    }
}

void VeltoCollection::ReleaseNumber(int no, const Claim* claim) {
    const Guard lock(mutex_);
    if (no >= 0) reserved_[static_cast<std::size_t>(no)] = false;
    if (claim != nullptr) EndClaimLocked(*claim);
}

VeltoCollection::Name VeltoCollection::ClaimName(const char* portName, bool offline, const Name& sought) {
    if (!offline) return sought;
    ConnectInfo info{};
    ReadOfflinePortName(PortView(portName), info);
    return MakeName(info.ProductNameView());
}

const VeltoCollection::Claim* VeltoCollection::BlockingClaimLocked(const Claim& claim, const Name& sought) const {
    const Claim* earliest = nullptr;
    for (const Claim* other = claims_; other != nullptr; other = other->next) {
        if (other == &claim || other->name != sought) continue;
        if (other->closing) return other;
        if (other->order >= claim.order || (earliest != nullptr && other->order > earliest->order)) continue;
        earliest = other;
    }
    return earliest;
}

void VeltoCollection::AddClaimLocked(Claim& claim) {
    Claim** last = &claims_;
    while (*last != nullptr) last = &(*last)->next;
    claim.next = nullptr;
    *last = &claim;
}

void VeltoCollection::EndClaimLocked(const Claim& claim) {
    for (Claim** at = &claims_; *at != nullptr; at = &(*at)->next) {
        if (*at != &claim) continue;
        *at = claim.next;
        claimsChanged_.notify_all();
        return;
    }
}

std::int32_t VeltoCollection::NextIdLocked() {
    // Counted up to the largest int32_t, then from 1 again, past the ids of
    // the connections there; a replacement kept for an id given anew is
    // forgotten, so the new connection is never said to be replaced.
    for (;;) {
        lastId_ = lastId_ >= INT32_MAX ? 1 : lastId_ + 1;
        if (std::find(ids_.begin(), ids_.end(), lastId_) != ids_.end()) continue;
        for (Replacement& r : replacements_)
            if (r.id == lastId_) r = Replacement{};
        return lastId_;
    }
}

void VeltoCollection::SetLastIdForTests(std::int32_t id) {
    const Guard lock(mutex_);
    lastId_ = id;
}

int VeltoCollection::LastRefusal() noexcept { return tRefusal; }

void VeltoCollection::ForgetRefusal() noexcept { tRefusal = VELTO_CONNECT_REFUSAL_NONE; }

int VeltoCollection::Connect(const char* givenName, int* outNo, int offlineMode, std::int32_t* outId) {
    static constexpr const char* fn = "VeltoCollection::Connect";
    ForgetRefusal();
    if (outId != nullptr) *outId = 0;
    if (givenName == nullptr || outNo == nullptr) {
        VLOG(LOG_ERROR, fn, "(Connect) bad param.");
        return VELTO_RET_BAD_PARAM;
    }
    *outNo = -1;
    const bool offline = offlineMode < 0 ? GetOfflineMode() : offlineMode != 0;
    const char* const portName = givenName;
    // What the connect replaces, read with no lock held (a host name is
    // resolved, once: the address it gives is the one the connection opens,
    // checks and reopens): online the line or instrument the name reaches,
    // whatever its spelling; offline the name itself.
    std::string identity;
    const Name sought = SoughtName(portName, offline, identity);

    // One step under the lock: the connect's claim on its name is listed;
    // once no earlier connect of that name is still running (each waits for
    // the ones before it, in order), the connection this port name answers
    // to is taken off its number, which this connect then keeps for its
    // own; else the lowest free number is reserved; else nothing is
    // touched.  (A connection that another thread took off first is not
    // found: the connect is a plain one then.)
    Claim claim;
    claim.name = ClaimName(portName, offline, sought);
    int slot = -1;
    std::shared_ptr<VeltoDevice> previous;
    enum class Refusal { None, Ending, Limit, WaitsForThisThread } refusal = Refusal::None;
    {
        std::unique_lock<LeafMutex> lock(mutex_);
        claim.order = nextClaim_++;
        AddClaimLocked(claim);
        for (;;) {
            if (ended_) {
                refusal = Refusal::Ending;
                break;
            }
            const Claim* before = BlockingClaimLocked(claim, sought);
            if (before == nullptr) break;
            // That connect waits for the hold of the connection it replaces;
            // held by this thread, waiting for it would never end.
            if (before->replacing && before->replacing->HeldBy(velto::os::CurrentThreadNumber())) {
                refusal = Refusal::WaitsForThisThread;
                break;
            }
            mutex_.Wait(claimsChanged_);
        }
        if (refusal == Refusal::None) {
            slot = FindSamePortLocked(sought);
            if (slot >= 0) {
                previous = TakeOutLocked(slot, portName);
                claim.replacing = previous;
                // A connect of this name waiting for this one looks again
                // whether this one now waits for its own thread's hold.
                claimsChanged_.notify_all();
            } else {
                for (int i = 0; i < kSlotCount && slot < 0; ++i) {
                    const auto k = static_cast<std::size_t>(i);
                    if (!connected_[k] && !reserved_[k]) {
                        slot = i;
                        reserved_[k] = true;
                    }
                }
                if (slot < 0) refusal = Refusal::Limit;
            }
        }
        if (refusal != Refusal::None) EndClaimLocked(claim);
    }
    // Logged with the registry's lock released (the logger's lock is never
    // taken under it).
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Ending:
        VLOG(LOG_ERROR, fn, "(Connect) the library is unloading.");
        return Refused(VELTO_CONNECT_REFUSAL_LIBRARY_ENDED);
    case Refusal::Limit:
        VLOG(LOG_ERROR, fn, "(Connect) limit(%d) on the total number of connection.", kSlotCount);
        return Refused(VELTO_CONNECT_REFUSAL_NUMBERS_IN_USE);
    case Refusal::WaitsForThisThread:
        VLOG(LOG_ERROR, fn,
             "(Connect) '%.32s' is being connected by another thread, which waits for this thread's hold of the "
             "connection it replaces.",
             portName);
        return Refused(VELTO_CONNECT_REFUSAL_OWN_HOLD);
    }
    NumberReservation reservation([this, slot, &claim] { ReleaseNumber(slot, &claim); });
    if (previous) {
        // The connection replaced ends as a disconnect ends it, without
        // switching the instrument off, before its port opens again.
        Close(std::move(previous), VeltoDevice::Shutdown::Never);
        std::shared_ptr<VeltoDevice> last;
        {
            const Guard lock(mutex_);
            last = std::move(claim.replacing);
        }
        // Dropped with the lock released: it may be the device's last
        // reference, and its end logs and stops threads.
        last.reset();
        VLOG(LOG_INFO, fn, "(Connect) replaced the connection at no=%d", slot);
    }

    std::shared_ptr<CCommunication> link = DeviceLink::Create();
    ConnectInfo info{};
    int warnings = 0;

    if (offline) {
        ReadOfflinePortName(PortView(portName), info);
    } else {
        // What opens is what the connect identified and claimed: the address
        // its host name gave as the connect began; a serial link re-pointed
        // while the connect waited would reach a line that no claim covers
        // (another connection's, perhaps), and is refused.
        if (const int opened = DeviceLink::Open(*link, portName, identity); opened != 0)
            return Refused(OpenRefusal(opened));
        try {
            VeltoDevice::Connect(link, &info);
        } catch (const VeltoWarningException& w) {
            warnings = w.GetCode();
        } catch (...) {
            return VELTO_RET_NO_DEVICE;
        }
    }

    std::shared_ptr<VeltoDevice> device = VeltoDevice::CreateDevice(slot, info, link);
    if (!device) return VELTO_RET_NO_DEVICE;
    // A reopening after a time-out talks on only to this instrument (the
    // device keeps who answered in its place).
    if (!offline) DeviceLink::CheckIdentityOnReopen(*link, info, device->Other);
    device->OfflineMode = offline;
    if (offline) {
        device->OfflineMap.clear();
        device->BuildOfflineMap();
        // A family built on another's model: the defaults it changes.
        WriteOfflineOwnDefaults(device->OfflineMap);
    }
    try {
        // A worker the connect starts waits for the connect to end.
        const VeltoDevice::CallLock call = device->EnterCall();
        device->Connect();
    } catch (const VeltoWarningException& w) {
        warnings = w.GetCode();
    } catch (...) {
        return VELTO_RET_NO_DEVICE;
    }
    device->UpdateWarning(warnings);
    // Online the connection answers to the line it reached, offline to its
    // product's name.
    const Name name = offline ? MakeName(DeviceName(*device)) : claim.name;

    std::int32_t id = 0;
    bool taken = false;
    {
        const Guard lock(mutex_);
        // Checked again as the connection is published: online no other
        // connection answers to the line or instrument this one opened.
        taken = !offline && FindSamePortLocked(name) >= 0;
        if (!ended_ && !taken) {
            const auto k = static_cast<std::size_t>(slot);
            slots_[k] = device;
            names_[k] = name;
            connected_[k] = true;
            reserved_[k] = false;
            id = ids_[k] = NextIdLocked();
            // The connects of this name waiting for this one replace it now.
            EndClaimLocked(claim);
        }
    }
    if (taken) {
        // (Never met while every connect of a name claims it first.)  The
        // line closes first: no closing command reaches an instrument that
        // another connection uses.
        DeviceLink::CloseTransport(*link);
        Close(std::move(device), VeltoDevice::Shutdown::Never);
        VLOG(LOG_ERROR, fn, "(Connect) another connection answers to %s already; not connected.", name.data());
        return Refused(VELTO_CONNECT_REFUSAL_PORT);
    }
    if (id == 0) {
        // The library began to unload meanwhile: the new connection ends.
        Close(std::move(device), VeltoDevice::Shutdown::AsSet);
        return Refused(VELTO_CONNECT_REFUSAL_LIBRARY_ENDED);
    }
    reservation.Keep();
    *outNo = slot;
    if (outId != nullptr) *outId = id;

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
    const Guard lock(mutex_);
    return ids_[static_cast<std::size_t>(no)];
}

bool VeltoCollection::ReplacingPort(std::int32_t id, char (&port)[32]) const {
    const Guard lock(mutex_);
    for (const Replacement& r : replacements_) {
        if (id == 0 || r.id != id) continue;
        std::memcpy(port, r.port, sizeof port);
        return true;
    }
    return false;
}

int VeltoCollection::SearchInstrument(const char* givenName, VeltoSearchInfo* out) {
    static constexpr const char* fn = "VeltoCollection::SearchInstrument";
    // A refused search leaves its cause for the thread as a connect does
    // (VeltoSDK_GetConnectRefusal); any other end leaves none.
    ForgetRefusal();
    if (givenName == nullptr || out == nullptr) {
        VLOG(LOG_ERROR, fn, "(SearchInstrument) bad param.");
        return VELTO_RET_BAD_PARAM;
    }
    const char* const portName = givenName;
    const std::string_view port = PortView(portName);
    ConnectInfo info{};
    int result = VELTO_RET_OK;
    if (StartsWithKnownProduct(port)) {
        const std::size_t sep = port.find('_');
        info.SetProductName(sep == std::string_view::npos ? port : port.substr(0, sep), kNameLength - 1);
        info.SerialNo = 99999999;
    } else {
        result = Identify(portName, info);
    }
    if (result == VELTO_RET_CONNECTION_ERROR)
        VLOG(LOG_ERROR, fn, "(SearchInstrument) %.32s not searched: %s.", portName, SearchRefusalWords(tRefusal));
    else if (result == VELTO_RET_NO_DEVICE)
        VLOG(LOG_ERROR, fn, "(SearchInstrument) %.32s opened, but no instrument answered there in time.", portName);
    if (result != VELTO_RET_OK) return result;
    out->serial_number = info.SerialNo;
    std::memset(out->product_name, 0, sizeof out->product_name);
    const std::string_view name = info.ProductNameView();
    std::memcpy(out->product_name, name.data(), std::min(name.size(), sizeof out->product_name - 1));
    VLOG(LOG_INFO, fn, "(SearchInstrument) success.");
    return VELTO_RET_OK;
}

int VeltoCollection::Identify(const char* portName, ConnectInfo& info) {
    std::string identity;
    const Name sought = SoughtName(portName, false, identity);
    // Runs the identification on the search's own link: 0, or 10 when it
    // fails (its warnings do not matter: the record is complete).
    const auto identifyOn = [&info](const std::shared_ptr<CCommunication>& link) {
        try {
            VeltoDevice::Connect(link, &info);
        } catch (const VeltoWarningException&) {
        } catch (...) {
            return VELTO_RET_NO_DEVICE;
        }
        return VELTO_RET_OK;
    };
    for (;;) {
        // In the order of the connects of the name: an earlier connect (or a
        // disconnect closing it) ends first.
        Claim claim;
        claim.name = sought;
        std::shared_ptr<VeltoDevice> found;
        // Why the search is refused (a VeltoConnectRefusal), NONE while it is not.
        VeltoConnectRefusal refused = VELTO_CONNECT_REFUSAL_NONE;
        {
            std::unique_lock<LeafMutex> lock(mutex_);
            claim.order = nextClaim_++;
            AddClaimLocked(claim);
            for (;;) {
                if (ended_) {
                    refused = VELTO_CONNECT_REFUSAL_LIBRARY_ENDED;
                    break;
                }
                const Claim* before = BlockingClaimLocked(claim, sought);
                if (before == nullptr) break;
                // That connect waits for this thread's hold: waiting for it
                // would never end.
                if (before->replacing && before->replacing->HeldBy(velto::os::CurrentThreadNumber())) {
                    refused = VELTO_CONNECT_REFUSAL_OWN_HOLD;
                    break;
                }
                mutex_.Wait(claimsChanged_);
            }
            if (refused == VELTO_CONNECT_REFUSAL_NONE) {
                const int same = FindSamePortLocked(sought);
                if (same >= 0) found = slots_[static_cast<std::size_t>(same)];
            }
            if (refused != VELTO_CONNECT_REFUSAL_NONE || found) EndClaimLocked(claim);
        }
        if (refused != VELTO_CONNECT_REFUSAL_NONE) return Refused(refused);
        if (found) {
            // The connection answers with what its connect identified, in its
            // turn as a call on it; nothing is sent, so nothing of the
            // connection changes, whatever its instrument would answer.
            // One that closes meanwhile (a disconnect, or a connect that
            // replaces it) has its line looked for anew, after that one.
            const bool holding = found->CallLockHeldHere();
            const VeltoDevice::CallLock call = found->EnterCall();
            if (!call.owns_lock()) continue;
            if (found->Link && found->Link->GivenUp()) {
                // Its disconnect waits for this thread's hold: the search
                // ends as the holder's calls do.
                if (holding) return Refused(VELTO_CONNECT_REFUSAL_OWN_HOLD);
                // (Its disconnect takes the turn after this one.)
                std::this_thread::yield();
                continue;
            }
            info = found->GetConnectInfo();
            return VELTO_RET_OK;
        }
        // Nothing connected there: a link of its own, the name claimed until
        // it is closed again (a connect of it meanwhile waits).
        NumberReservation claimed([this, &claim] { ReleaseNumber(-1, &claim); });
        std::shared_ptr<CCommunication> link = DeviceLink::Create();
        if (const int opened = DeviceLink::Open(*link, portName, identity); opened != 0)
            return Refused(OpenRefusal(opened));
        const int result = identifyOn(link);
        DeviceLink::CloseTransport(*link);
        return result;
    }
}

int VeltoCollection::Disconnect(int no) {
    static constexpr const char* fn = "VeltoCollection::Disconnect";
    if (static_cast<unsigned>(no) >= static_cast<unsigned>(kSlotCount)) {
        VLOG(LOG_ERROR, fn, "(Disconnect) bad no. no=%d", no);
        return VELTO_RET_CONNECTION_ERROR;
    }
    std::shared_ptr<VeltoDevice> device;
    // The line stays claimed until the device has closed: a connect of it
    // meanwhile waits, so it never opens the line while this connection
    // still sends its closing commands there.
    Claim claim;
    claim.closing = true;
    {
        const Guard lock(mutex_);
        const Name name = names_[static_cast<std::size_t>(no)];
        device = TakeOutLocked(no, nullptr);
        if (device) {
            claim.name = name;
            claim.order = nextClaim_++;
            claim.replacing = device;
            AddClaimLocked(claim);
        }
    }
    if (!device) {
        VLOG(LOG_ERROR, fn, "(Disconnect) not connected. no=%d", no);
        return VELTO_RET_CONNECTION_ERROR;
    }
    // The number stays reserved until the device has closed.
    Close(std::move(device), VeltoDevice::Shutdown::AsSet);
    ReleaseNumber(no, &claim);
    // Dropped with the lock released (it may be the device's last reference).
    claim.replacing.reset();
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
        const Guard lock(mutex_);
        const auto k = static_cast<std::size_t>(no);
        if (connected_[k]) {
            if (id != nullptr) *id = ids_[k];
            return slots_[k];
        }
    }
    VLOG(LOG_WARN, fn, "(GetDevice) not connected. no=%d", no);
    return {};
}

namespace {
// One device of the registry's end and the thread that closes it.
struct EndsClosing {
    std::shared_ptr<VeltoDevice> device;
    std::chrono::steady_clock::time_point until;
    velto::os::JoinedThread thread;
};

void CloseAtTheEnd(void* closing) {
    auto& c = *static_cast<EndsClosing*>(closing);
    try {
        c.device->CloseWithin(c.until);
    } catch (...) {
    }
}
}  // namespace

bool VeltoCollection::TakeForTheEnd(std::unique_lock<LeafMutex>& lock, bool processEnds,
                                    std::chrono::milliseconds bound) {
    // As the process ends with a thread stopped inside the library (see
    // velto::os::ProcessEnds) that thread may hold the registry's lock for
    // ever, this one's own interrupted call too: taken only where it is free.
    if (processEnds) return lock.try_lock();
    // Else held for a moment by another thread's call: waited for within
    // the bound only.
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void VeltoCollection::End(std::chrono::milliseconds callBound) {
    std::array<EndsClosing, kSlotCount> closings;
    velto::os::NoteLibraryEnds();
    const bool processEnds = velto::os::ProcessEnds();
    {
        std::unique_lock<LeafMutex> lock(mutex_, std::defer_lock);
        if (!TakeForTheEnd(lock, processEnds, callBound)) return;
        if (ended_) return;
        ended_ = true;
        for (int i = 0; i < kSlotCount; ++i)
            closings[static_cast<std::size_t>(i)].device = TakeOutLocked(i, nullptr);
        // The connects waiting for a connect of their name are refused now
        // (none waits once the process's end has stopped the others).
        if (!processEnds) claimsChanged_.notify_all();
    }
    // Each device is closed as a disconnect closes it, within the bound:
    // from here on a holder's calls, and those queued behind it, return
    // 100; the exchange waiting on an instrument ends at once; an
    // instrument whose call lock comes free in time gets the disconnect's
    // commands.  Then the calls still in flight keep their own references:
    // waited for within the bound, so that each device is freed here
    // (unloading) rather than by a thread that may outlive the library's
    // code.  A thread that holds a device past the bound frees it with its
    // last reference.
    const auto deadline = std::chrono::steady_clock::now() + callBound;
    // Every link is given up at once: the exchanges in flight share one
    // grace and end together.
    const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(CCommunication::kInterruptGraceMs);
    for (EndsClosing& c : closings)
        if (c.device) c.device->InterruptLink(grace);
    // Then every device closes at once, each on a thread of its own against
    // the one deadline: an instrument that answers slowly, or is sent
    // several closing commands, has the whole bound for them, and a silent
    // one costs the bound once, not a share of it each.  Those threads are
    // joined below, before the end returns: none runs the library's code
    // after it (an unload unmaps that code).  A device whose call lock this
    // thread holds (the process ends inside a call or hold of it) closes
    // here, as does one for which no thread starts: where none can start
    // (a Windows DLL that detaches), or the system refused one.
    int inTurn = 0;
    for (EndsClosing& c : closings) {
        if (!c.device) continue;
        c.until = deadline;
        if (c.device->CallLockHeldHere() || !c.thread.Start(&CloseAtTheEnd, &c)) ++inTurn;
    }
    // Those close here in turn, each within its share of what is left of
    // the bound (over the devices still to close here): an instrument that
    // falls silent costs its share alone, and those after it keep theirs
    // for their closing commands; what a quick one leaves goes to the next.
    for (EndsClosing& c : closings) {
        if (!c.device || c.thread.Running()) continue;
        const auto now = std::chrono::steady_clock::now();
        c.until = now + (deadline > now ? (deadline - now) / inTurn : std::chrono::steady_clock::duration{});
        --inTurn;
        CloseAtTheEnd(&c);
    }
    for (EndsClosing& c : closings) {
        c.thread.Join();
        // As the process ends with threads stopped (see
        // velto::os::ProcessEnds), one that held a reference to a device may
        // be stopped inside one of its locks: the device is left to the
        // process's end, never destroyed here (the destruction of such a
        // lock would wait for that thread for ever), kept by the registry,
        // which is never destroyed either.
        if (c.device && processEnds) {
            left_[static_cast<std::size_t>(&c - closings.data())] = std::move(c.device);
            continue;
        }
        while (c.device && c.device.use_count() > 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        c.device.reset();
    }
    if (processEnds) return;
    const Guard lock(mutex_);
    wireless_.replies.clear();
    wireless_.replies.shrink_to_fit();
}

void VeltoCollection::BeforeFork() { Instance().mutex_.lock(); }

void VeltoCollection::AfterForkInParent() { Instance().mutex_.unlock(); }

void VeltoCollection::AfterForkInChild() {
    VeltoCollection& registry = Instance();
    auto* parents = new std::vector<std::shared_ptr<VeltoDevice>>();
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (registry.slots_[k]) parents->push_back(std::move(registry.slots_[k]));
        registry.slots_[k].reset();
        registry.connected_[k] = false;
        registry.reserved_[k] = false;
        registry.ids_[k] = 0;
        registry.names_[k] = Name{};
    }
    // The connects of the parent's other threads are not the child's; the
    // condition they waited on may have been taken by one of them at the
    // fork: made anew (the old one is kept, never used).
    registry.claims_ = nullptr;
    new (&registry.claimsChanged_) std::condition_variable();
    registry.mutex_.unlock();
}

bool VeltoCollection::Ended() const {
    const Guard lock(mutex_);
    return ended_;
}

int VeltoCollection::SearchWLANDevice(int* outCount) {
    if (outCount == nullptr) return VELTO_RET_BAD_PARAM;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::int32_t silence = 0;
    {
        const Guard lock(mutex_);
        address = wireless_.PackedBroadcast();
        port = discoveryPort_;
        silence = discoverySilenceMs_;
        wireless_.replies.clear();
    }
    auto udp = std::make_shared<CWirelessLANUDP>(port, silence);
    std::vector<std::string> replies;
    const bool ok = udp->GetDeveiceList(address, replies);
    const Guard lock(mutex_);
    wireless_.replies = std::move(replies);
    if (!ok) return VELTO_RET_CONNECTION_ERROR;
    *outCount = static_cast<int>(wireless_.replies.size());
    return VELTO_RET_OK;
}

bool VeltoCollection::GetOfflineMode() const { return IsOfflineModeOn(); }
void VeltoCollection::SetOfflineMode(bool on) { SetOfflineModeOn(on); }

std::array<std::int32_t, 4> VeltoCollection::GetBroadcastAddress() const {
    const Guard lock(mutex_);
    return wireless_.broadcast;
}

void VeltoCollection::SetBroadcastAddress(const std::array<std::int32_t, 4>& address) {
    const Guard lock(mutex_);
    wireless_.broadcast = address;
}

int VeltoCollection::GetWLANDevice(int index, VeltoWlanDeviceInfo* info) const {
    const Guard lock(mutex_);
    return wireless_.GetDeviceInfo(index, info);
}

std::size_t VeltoCollection::GetWLANDeviceCount() const {
    const Guard lock(mutex_);
    return wireless_.replies.size();
}

void VeltoCollection::SetDiscoveryEndpoint(std::uint16_t port, std::int32_t silenceMs) {
    const Guard lock(mutex_);
    discoveryPort_ = port;
    discoverySilenceMs_ = silenceMs;
}
