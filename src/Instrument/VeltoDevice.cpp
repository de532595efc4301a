#include "Instrument/VeltoDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "Errors/WarningBitTable.h"
#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Connection/ExchangeWatch.h"
#include "Instrument/Operations/OfferedCapabilities.h"
#include "Base/SystemThread.h"
#include "Logging/Logger.h"
#include "Offline/OfflineResponder.h"
#include "Platform/Clock.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"

#include "Communication/Communication.h"

// ------------------------------------------------------------ link access
namespace DeviceLink {
std::shared_ptr<CCommunication> Create() { return std::make_shared<CCommunication>(); }
int Open(CCommunication& link, const char* portName, const std::string& identity) {
    return link.Open(portName, identity);
}
void OtherInstrument::Set(std::int32_t serialNo, std::string_view product) {
    const std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    serialNo_ = serialNo;
    product_.assign(product.substr(0, 31));
}
bool OtherInstrument::Get(std::int32_t& serialNo, char (&product)[32]) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!set_) return false;
    serialNo = serialNo_;
    std::memset(product, 0, sizeof product);
    std::memcpy(product, product_.data(), product_.size());
    return true;
}
void CheckIdentityOnReopen(CCommunication& link, const ConnectInfo& info, std::shared_ptr<OtherInstrument> other) {
    CCommunication::IdentityCheck check;
    // Who is there: the product and serial number, or the protocol version
    // (the identification's questions).
    check.make = [](int turn) -> std::unique_ptr<InstrumentCommand> {
        if (turn == 0) return std::make_unique<Halvo_2_INIG_0>();
        return std::make_unique<Halvo_2_INIG_9>();
    };
    check.other = [info, other](const InstrumentCommand& command) -> std::string {
        if (command.GetVariant() == 9) {
            const auto& reply = static_cast<const Halvo_2_INIG_9&>(command);
            if (reply.IDMapVer->value == info.IDMapVer) return {};
            return "protocol version " + std::to_string(reply.IDMapVer->value) + " where the connection's is " +
                   std::to_string(info.IDMapVer);
        }
        const auto& reply = static_cast<const Halvo_2_INIG_0&>(command);
        ConnectInfo answered{};
        const auto& name = reply.ProductName->bytes;
        std::memcpy(answered.ProductName, name.data(), std::min(name.size(), sizeof answered.ProductName));
        if (reply.SerialNo->value == info.SerialNo && answered.ProductNameView() == info.ProductNameView()) return {};
        return "serial number " + std::to_string(reply.SerialNo->value) + ", product " +
               std::string(answered.ProductNameView());
    };
    // What VeltoSDK_GetOtherInstrument names: the product and serial number
    // the other instrument answered, whichever question told it.
    check.name = [other](const InstrumentCommand& command) {
        const auto& reply = static_cast<const Halvo_2_INIG_0&>(command);
        ConnectInfo answered{};
        const auto& name = reply.ProductName->bytes;
        std::memcpy(answered.ProductName, name.data(), std::min(name.size(), sizeof answered.ProductName));
        if (other) other->Set(reply.SerialNo->value, answered.ProductNameView());
    };
    link.SetIdentityCheck(std::move(check));
}
void SendReceive(CCommunication& link, InstrumentCommand& command, int timeoutMs) {
    WatchExchange(command);
    link.SendReceive(command, timeoutMs);
}
void SetProtocolType(CCommunication& link, int type) { link.SetProtocolType(static_cast<std::uint8_t>(type)); }
void SetPacketBufferSize(CCommunication& link, int size) { link.SetPacketBufferSize(static_cast<std::size_t>(size)); }
std::string PortName(CCommunication& link) {
    std::shared_ptr<CCommunicationBase> transport = link.GetTransport();
    if (!transport) return {};
    return std::string(transport->GetPortName().view());
}
void CloseTransport(CCommunication& link) {
    std::shared_ptr<CCommunicationBase> transport = link.GetTransport();
    if (transport) transport->Disconnect();
}
}  // namespace DeviceLink

// ------------------------------------------------------------ construction
VeltoDevice::VeltoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : Info(info), Link(std::move(link)), InstrumentNo(instrumentNo) {
    for (std::size_t i = 0; i < kCapabilityCount; ++i) Capabilities[i].cap_type = kCapabilityKinds[i];
    HalvoCache.ClearTargetInfo();
    HalvoCache.ClearTargetTolerance();
    NerroCache.ClearTargetInfo();
    NerroCache.ClearTargetTolerance();
    WexoCache.ClearTargetInfo();
    WexoCache.ClearTargetTolerance();
    Wexo2Cache.ClearTargetInfo();
    Wexo2Cache.ClearTargetTolerance();
    UvAdjust = std::make_shared<UvAdjustManager>();
}

VeltoDevice::~VeltoDevice() = default;

void VeltoDevice::LogWaitBehindHold(const char* function) const {
    if (!LogCheckLevel(LOG_DEBUG)) return;
    const std::uint64_t holder = holder_.load();
    const std::uint64_t self = velto::os::CurrentThreadNumber();
    if (holder == 0 || holder == self) return;
    VLOG(LOG_DEBUG, function, "no=%d: thread %llu waits for the hold of thread %llu (VeltoSDK_LockInstrument).",
         InstrumentNo, static_cast<unsigned long long>(self), static_cast<unsigned long long>(holder));
}

void VeltoDevice::NoteHolder(bool holding) { holder_.store(holding ? velto::os::CurrentThreadNumber() : 0); }

VeltoDevice::CallLock VeltoDevice::EnterCall() {
    LogWaitBehindHold("VeltoDevice::EnterCall");
    CallLock call(callLock_);
    if (closing_.load()) call.unlock();
    return call;
}

void VeltoDevice::InterruptLink() {
    if (Link) Link->Interrupt();
}

void VeltoDevice::InterruptLink(std::chrono::steady_clock::time_point graceEnd) {
    if (!Link) return;
    const auto grace = std::chrono::duration_cast<std::chrono::milliseconds>(graceEnd - std::chrono::steady_clock::now());
    Link->Interrupt(velto::MonotonicMs() + (grace.count() > 0 ? grace.count() : 0));
}

void VeltoDevice::CloseBefore(Shutdown shutdown, const std::chrono::steady_clock::time_point* until) {
    // Marked first: a thread that holds the device across calls
    // (VeltoSDK_LockInstrument) gets 100 from its next call, and so do the
    // calls queued behind it; the close goes on once it lets go; the call
    // running now ends first.
    closing_.store(true);
    // No exchange begins from here on; the one waiting on the instrument
    // gets the link's short grace, then ends (its call returns 100) rather
    // than after its time-outs: the call is given up within 50 ms.  Cut
    // short, it says nothing of the instrument, which still gets the
    // closing commands.
    InterruptLink();
    LogWaitBehindHold("VeltoDevice::Close");
    const auto giveUp = [until] { return until != nullptr && std::chrono::steady_clock::now() >= *until; };
    constexpr std::chrono::milliseconds kPoll{5};
    // As the process ends with threads stopped (velto::os::ProcessEnds: on
    // Windows every other one; a call a signal handler's exit() interrupted)
    // one may be inside this lock (a call or a worker's tick in flight, or a
    // waiter): the lock is taken only where it is free, never waited for.
    const bool processEnds = velto::os::ProcessEnds();
    // Nor is it entered again where this very thread holds it from inside
    // the call that a signal handler's exit() interrupted (the end runs on
    // top of it): that call may be anywhere in the instrument, inside its
    // simulated exchange's lock, its camera's or its link's, as a stopped
    // thread's call is; the instrument gets no closing command.
    if (processEnds && velto::os::InsideCall() && callLock_.HeldHere()) return;
    const auto take = [&] { return processEnds ? callLock_.TryLockNow() : callLock_.LockUnless(giveUp, kPoll); };
    if (!take()) return;
    callLock_.unlock();
    // No call body runs from here on, so none can start a worker again.
    StopWorkers();
    if (!take()) return;
    const CallLock call(callLock_, std::adopt_lock);
    if (shutdown == Shutdown::Never) {
        // The model's own switch; a model without one never switches off.
        try {
            SetShutdownEnable(0);
        } catch (...) {
        }
    }
    // The commands that close the session (remote mode off, a shutdown) go
    // to an instrument that answered the link's last exchange or whose last
    // exchange a close cut short, all within one bound (less where the
    // registry's end has less left); one that ran out its time-out (or whose
    // link failed) would only cost their time-outs as well.
    std::int64_t bound = CCommunication::kClosingMs;
    if (until != nullptr) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now()).count();
        bound = std::max<std::int64_t>(0, std::min<std::int64_t>(bound, left));
    }
    if (Link && !Link->ResumeForClosing(static_cast<std::int32_t>(bound))) {
        VLOG(LOG_WARN, "VeltoDevice::Close",
             "no=%d: the instrument did not answer the last exchange; the link closes without the disconnect "
             "commands.",
             InstrumentNo);
        return;
    }
    Disconnect();
}

void VeltoDevice::Close(Shutdown shutdown) { CloseBefore(shutdown, nullptr); }

void VeltoDevice::CloseWithin(std::chrono::steady_clock::time_point until) { CloseBefore(Shutdown::AsSet, &until); }

// ------------------------------------------------------- connect sequence
void VeltoDevice::_PerformCommand(std::shared_ptr<CCommunication> link, InstrumentCommand* command, int* warnings,
                                  int timeoutMs) {
    try {
        if (!link) throw VeltoErrorException(VELTO_ERROR_PORT_IO);
        DeviceLink::SendReceive(*link, *command, timeoutMs);
    } catch (const VeltoWarningException& w) {
        VLOG(LOG_WARN, "VeltoDevice::_PerformCommand", "%s warning: %d", CommandCodeToString(command->GetCode()).c_str(),
             w.GetCode());
        *warnings |= w.GetCode();
    } catch (...) {
        VLOG(LOG_FATAL, "VeltoDevice::_PerformCommand", "fatal error");
        throw;
    }
}

void VeltoDevice::Connect(std::shared_ptr<CCommunication> link, ConnectInfo* info) {
    static constexpr const char* fn = "VeltoDevice::Connect";
    Halvo_4_LANG_8 lang;
    Halvo_2_INIG_0 ini0;
    Halvo_2_INIG_9 ini9;
    int warnings = 0;

    try {
        _PerformCommand(link, &lang, &warnings, 200);
        const int type = lang.ProtocolType->value;
        DeviceLink::SetProtocolType(*link, (type == 0 || type == 1) ? type : 0);
        if (type == 1) DeviceLink::SetPacketBufferSize(*link, 200);
        VLOG(LOG_INFO, fn, "(Connect) SetProtocolType:%d\n", type);
    } catch (...) {
        // Instruments without the protocol command speak the plain protocol.
        if (link) {
            DeviceLink::SetProtocolType(*link, 0);
            VLOG(LOG_INFO, fn, "(Connect) SetProtocolType:PROTOCOL_TYPE_NORMAL\n");
        }
    }

    _PerformCommand(link, &ini0, &warnings, 400);
    TraceCommandFields(ini0, true);

    _PerformCommand(link, &ini9, &warnings, -1);
    TraceCommandFields(ini9, true);

    *info = ConnectInfo{};
    const auto& name = ini0.ProductName->bytes;
    std::memcpy(info->ProductName, name.data(), std::min(name.size(), sizeof info->ProductName));
    info->SerialNo = ini0.SerialNo->value;
    info->ReceiveBufUpper = ini0.ReceiveBufUpper->value;
    info->PacketBufUpper = ini0.PacketBufUpper->value;
    info->ResponseTime = ini0.ResponseTime->value;
    info->IDMapVer = ini9.IDMapVer->value;

    VLOG(LOG_INFO, fn, "(Connect) Serial No. %d", info->SerialNo);
    VLOG(LOG_INFO, fn, "(Connect) Product Name. %.32s", info->ProductName);
    VLOG(LOG_INFO, fn, "(Connect) RecieveBufferSize. %d", info->ReceiveBufUpper);
    VLOG(LOG_INFO, fn, "(Connect) PacketBufferSize. %d", info->PacketBufUpper);
    VLOG(LOG_INFO, fn, "(Connect) ResponseTime. %d", info->ResponseTime);
    VLOG(LOG_INFO, fn, "(Connect) IDMapVersion. %d", static_cast<int>(info->IDMapVer));

    if (warnings != 0) throw VeltoWarningException(warnings);
}

std::shared_ptr<VeltoDevice> VeltoDevice::CreateDevice(int instrumentNo, ConnectInfo info,
                                                       std::shared_ptr<CCommunication> link) {
    static constexpr const char* fn = "VeltoDevice::CreateDevice";
    DeviceClassRow row{};
    const int version = info.IDMapVer;
    if (!FindDeviceClass(info.ProductNameView(), version, &row)) {
        VLOG(LOG_ERROR, fn, "(Connect) unknown device: %.32s idmap %d", info.ProductName, version);
        return {};
    }
    VLOG(LOG_INFO, fn, "(Connect) %.32s idmap %d", info.ProductName, version);
    std::shared_ptr<VeltoDevice> device = row.make(instrumentNo, info, std::move(link));
    if (device) {
        ApplyCapabilityChanges(*device, row.changes);
        device->OfferedAs = velto::offered::ModelOf(info.ProductNameView(), ServedVersion(info.ProductNameView(), version));
        // What the model refuses by its rows, its lists leave out too.
        velto::offered::LeaveOutWhatTheModelRefuses(device->Capabilities, device->OfferedAs);
    }
    return device;
}

// ------------------------------------------------------ command execution
void VeltoDevice::PerformCommand(InstrumentCommand* command, int timeoutMs) {
    static constexpr const char* fn = "VeltoDevice::PerformCommand";
    if (OfflineMode) {
        CountOfflineExchange();
        WatchExchange(*command);
        return;
    }
    try {
        if (!Link) throw VeltoErrorException(VELTO_ERROR_PORT_IO);
        DeviceLink::SendReceive(*Link, *command, timeoutMs);
        WarningWord.store(HeldWarningWord.load());
    } catch (const VeltoWarningException& w) {
        VLOG(LOG_WARN, fn, "%s warning: %d", CommandCodeToString(command->GetCode()).c_str(), w.GetCode());
        SetWarning(w.GetCode());
        WarningWord.fetch_or(HeldWarningWord.load());
    } catch (const VeltoErrorException& e) {
        VLOG(LOG_ERROR, fn, "%s error: %d(%d)", CommandCodeToString(command->GetCode()).c_str(), e.GetCode(),
             e.GetReturnCode());
        throw;
    } catch (...) {
        VLOG(LOG_FATAL, fn, "fatal error");
        throw;
    }
}

void VeltoDevice::SendOnline(InstrumentCommand& command, int timeoutMs) {
    TraceCommandFields(command, false);
    PerformCommand(&command, timeoutMs);
    TraceCommandFields(command, true);
}

void VeltoDevice::SendCommand(InstrumentCommand& command, int timeoutMs) { SendCommandKeyed(command, timeoutMs, {}); }

void VeltoDevice::SendCommandKeyed(InstrumentCommand& command, int timeoutMs, std::string_view keySuffix) {
    SendCommand(command, timeoutMs, [this, keySuffix](InstrumentCommand& c) {
        // A command with reply fields reads them from the map; a pure set
        // command records its request fields.
        if (!c.GetIdBlock()->RecvParams().empty())
            RespondFromOfflineMap(OfflineMap, c, keySuffix);
        else
            RecordToOfflineMap(OfflineMap, c, keySuffix);
    });
}

void VeltoDevice::MergeSimulatorWarnings() {
    std::uint32_t raise = 0;
    std::uint32_t clear = 0;
    Simulator.TakeWarningBits(raise, clear);
    if (raise != 0) WarningWord.fetch_or(static_cast<std::int32_t>(TranslateWarningBits(raise)));
    if (clear != 0) WarningWord.fetch_and(static_cast<std::int32_t>(~TranslateWarningBits(clear)));
}

// ---------------------------------------------------------------- warnings
void VeltoDevice::GetWarning(int* warning) {
    ThrowInvalidArgumentIf(warning == nullptr);
    const std::int32_t w = WarningWord.load();
    *warning = w > 0 ? w : 0;
}

void VeltoDevice::SetWarning(int warning) {
    WarningWord.store(static_cast<std::int32_t>(TranslateWarningBits(static_cast<std::uint32_t>(warning))));
}

bool VeltoDevice::HasWarning(bool /*measuring*/) {
    const std::int32_t w = WarningWord.load();
    return w == static_cast<std::int32_t>(0x80000000u) || w > 0;
}

void VeltoDevice::UpdateWarning(int instrumentBits) {
    const auto bits = static_cast<std::int32_t>(TranslateWarningBits(static_cast<std::uint32_t>(instrumentBits)));
    const std::int32_t w = WarningWord.fetch_or(bits) | bits;
    VLOG(LOG_WARN, "VeltoDevice::UpdateWarning", "Warning status: 0x%08X(%d)", static_cast<unsigned>(w), w);
}

void VeltoDevice::PostConnect() {}

// ------------------------------------------------------ capability queries
// (The queries of one record each: VELTO_CAPABILITY_QUERIES, Operations/CapabilityList.h.)
#define VELTO_CAPABILITY_QUERY(Name, Index) \
    void VeltoDevice::GetCapabilityOf##Name(VeltoCapability* outCapability) {                   \
        CheckCapabilityQuery(outCapability);                                                   \
        CopyCapability(Capabilities[Index], outCapability);                                    \
    }
VELTO_CAPABILITY_QUERIES(VELTO_CAPABILITY_QUERY)
#undef VELTO_CAPABILITY_QUERY

void VeltoDevice::GetCapabilityOfObserver(int32_t inNum, VeltoCapability* outCapability) {
    CheckCapabilityQuery(inNum, outCapability);
    CopyCapability(Capabilities[inNum == 0 ? CAP_OBSERVER_0 : CAP_OBSERVER_1], outCapability);
}

void VeltoDevice::GetCapabilityOfIlluminant(int32_t inNum, VeltoCapability* outCapability) {
    CheckCapabilityQuery(inNum, outCapability);
    CopyCapability(Capabilities[inNum == 0 ? CAP_ILLUMINANT_0 : CAP_ILLUMINANT_1], outCapability);
}
