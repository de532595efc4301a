#include "Communication/Communication.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "Base/SystemThread.h"
#include "Errors/VeltoException.h"
#include "Logging/Logger.h"
#include "Platform/SerialPort.h"
#include "Sensor/InstrumentCommand.h"

namespace {

constexpr const char* kSendReceive = "CCommunication::SendReceive";

// Process-wide transport creation (tests replace it; production uses the
// default factory with the default TCP limits).
std::mutex g_factoryLock;
CCommunication::TransportFactory g_factory;
CWirelessLAN::Limits g_wirelessLimits;
// fork(): every online connect copies the factory under the lock (the
// transport is made and opened after it is released), so it is taken across
// the fork: a child never starts with it held by a thread it does not have
// (another thread's connect at the fork).
std::mutex& FactoryLock() { return g_factoryLock; }
[[maybe_unused]] const bool g_factoryForks = velto::os::HoldAcrossFork<&FactoryLock>();

// The four characters of a command code as text for the log lines.
struct CodeText {
    explicit CodeText(std::uint32_t code) {
        for (int i = 0; i < 4; ++i) {
            const auto c = static_cast<unsigned char>(code >> (8 * i));
            text[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
        }
    }
    char text[5] = {};
};


}  // namespace

namespace {
// The rule of evidence of the links made next (tests change it).
std::mutex g_rulesLock;
LinkMachine::Rules g_rules;
}  // namespace

void CCommunication::SetDefaultRules(const LinkMachine::Rules& rules) {
    std::lock_guard<std::mutex> guard(g_rulesLock);
    g_rules = rules;
}
void CCommunication::ResetDefaultRules() { SetDefaultRules(LinkMachine::Rules{}); }
LinkMachine::Rules CCommunication::DefaultRules() {
    std::lock_guard<std::mutex> guard(g_rulesLock);
    return g_rules;
}
void CCommunication::SetRules(const LinkMachine::Rules& rules) {
    std::lock_guard<FifoMutex> guard(lock_);
    machine_.SetRules(rules);
}

CCommunication::CCommunication() {
    machine_.SetRules(DefaultRules());
    // Taken once here: a mutex of the Windows build's threads library makes
    // its own state at its first lock, from the heap, and the first may be
    // the one the process's end tries (Interrupt), when a stopped thread may
    // hold the heap's lock for ever (an offline link is never locked before).
    // (Free as it is made: the try takes it, and waits for nothing.)
    if (lock_.TryLockNow()) lock_.unlock();
}
CCommunication::~CCommunication() = default;

// ----------------------------------------------------------------- factory

void CCommunication::SetDefaultTransportFactory(TransportFactory factory) {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    g_factory = std::move(factory);
}

void CCommunication::SetWirelessLimits(const CWirelessLAN::Limits& limits) {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    g_wirelessLimits = limits;
}

CWirelessLAN::Limits CCommunication::GetWirelessLimits() {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    return g_wirelessLimits;
}

std::shared_ptr<CCommunicationBase> CCommunication::CreateDefaultTransport(TransportKind kind, const PortName&) {
    if (kind == TransportKind::Wireless) return std::make_shared<CWirelessLAN>(GetWirelessLimits());
    return std::make_shared<CSerialPort>();
}

namespace {
// The transport a port name's prefix selects, nothing for another prefix.
std::optional<CCommunication::TransportKind> KindOf(std::string_view portName) {
    if (!portName.empty() && portName[0] == 'I') return CCommunication::TransportKind::Wireless;
    if (portName.size() >= 2 && portName[0] == 'C' && portName[1] == 'O') return CCommunication::TransportKind::Serial;
    return std::nullopt;
}
}  // namespace

std::string CCommunication::LineIdentity(std::string_view portName) {
    const PortName name(portName);
    const std::optional<TransportKind> kind = KindOf(name.view());
    std::string identity;
    if (kind == TransportKind::Wireless) identity = CWirelessLAN::AddressIdentity(name);
    if (kind == TransportKind::Serial) identity = CSerialPort::LineIdentity(name);
    // A name that reaches nothing is compared as it is spelled (a character
    // no identity starts with keeps the two apart).
    if (identity.empty()) identity.append(1, '=').append(name.text, ::strnlen(name.text, sizeof name.text));
    return identity;
}

void CCommunication::SetProtocolType(std::uint8_t type) {
    std::lock_guard<FifoMutex> guard(lock_);
    protocolType_ = type;
    machine_.SetProtocolType(type);
}

void CCommunication::SetPacketBufferSize(std::size_t bytes) {
    std::lock_guard<FifoMutex> guard(lock_);
    machine_.SetPacketBufferSize(bytes);
}

std::uint8_t CCommunication::GetProtocolType() {
    std::lock_guard<FifoMutex> guard(lock_);
    return protocolType_;
}

std::size_t CCommunication::GetPacketBufferSize() {
    std::lock_guard<FifoMutex> guard(lock_);
    return machine_.PacketBufferSize();
}

namespace {
// The reads of the instrument's own description, which no write changes:
// the identity reads (product and serial number, codes, versions) and the
// wavelengths of its spectra.
bool DescribesTheInstrument(std::uint32_t code) {
    static const std::uint32_t kCodes[] = {MakeCommandCode("INIG"), MakeCommandCode("GEOG")};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

LinkMachine::Sending SendingOf(const InstrumentCommand& command) {
    LinkMachine::Sending s;
    s.code = command.GetCode();
    s.variant = command.GetVariant();
    s.payload = command.MakeSendPayload();
    s.reads = command.OnlyReads();
    s.constant = s.reads && DescribesTheInstrument(s.code);
    s.secret = command.IsSecret();
    s.print = LinkMachine::Sending::PrintOf(s.code, s.payload);
    return s;
}
}  // namespace

void CCommunication::SetIdentityCheck(IdentityCheck check) {
    std::lock_guard<FifoMutex> guard(lock_);
    identity_ = std::move(check);
    LinkMachine::Identity identity;
    if (identity_.make) {
        const int count = identity_.questions > 0 ? identity_.questions : 1;
        for (int turn = 0; turn < count; ++turn)
            if (std::unique_ptr<InstrumentCommand> q = identity_.make(turn)) identity.questions.push_back(SendingOf(*q));
        // (Read by the machine as the answer comes: the question's command
        // parses it, and the check says whom it names.)
        identity.other = [this](std::size_t turn, const std::vector<InstrumentRecvPacket>& answer) -> std::string {
            std::unique_ptr<InstrumentCommand> q = identity_.make(static_cast<int>(turn));
            if (!q || ParseReply(answer, *q) < 0 || !identity_.other) return {};
            return identity_.other(*q);
        };
        identity.name = [this](const std::vector<InstrumentRecvPacket>& answer) {
            std::unique_ptr<InstrumentCommand> q = identity_.make(0);
            if (q && identity_.name && ParseReply(answer, *q) >= 0) identity_.name(*q);
        };
    }
    machine_.SetIdentity(std::move(identity));
}

int CCommunication::Open(std::string_view portName, const std::string& identity) {
    const std::optional<TransportKind> found = KindOf(portName);
    if (!found) return VELTO_ERROR_PORT_OPEN;
    const TransportKind kind = *found;
    const PortName name(portName);
    TransportFactory factory = factory_;
    if (!factory) {
        std::lock_guard<std::mutex> guard(g_factoryLock);
        factory = g_factory;
    }
    std::shared_ptr<CCommunicationBase> transport =
        factory ? factory(kind, name) : CreateDefaultTransport(kind, name);
    if (!transport) return VELTO_ERROR_PORT_OPEN;
    transport_ = std::move(transport);  // releases the previous one
    machine_.SetTcp(transport_->isWireless());
    machine_.SetPortName(std::string(name.view()));
    machine_.NewConnection();
    // Aimed at what the caller identified where the transport can be (TCP:
    // that address, its host name not resolved again); else what opened
    // must be it (a serial link re-pointed since is refused).
    const bool aimed = !identity.empty() && transport_->Aim(name, identity);
    const auto another = [&](const std::string& reached) {
        const bool moved = !identity.empty() && !aimed && !reached.empty() && reached != identity;
        if (moved)
            VLOG(LOG_ERROR, "CCommunication::Open",
                 "(Open) %s now reaches %s, not the line or instrument its connect identified: not opened.",
                 name.text, reached.c_str());
        return moved;
    };
    const std::int32_t timeout = defaultTimeoutMs_;
    if (const int rc = transport_->Connect(name, &timeout); rc != 0) {
        if (rc == VELTO_ERROR_PORT_OPEN && transport_->NoNetwork()) return kOpenedNoNetwork;
        if (rc != VELTO_ERROR_PORT_OPEN || !transport_->LineInUse()) return rc;
        // A line in use that is not the one the connect identified (a link
        // re-pointed since) is refused as that.
        return another(LineIdentity(portName)) ? kOpenedAnotherLine : kOpenedLineInUse;
    }
    if (another(transport_->OpenedIdentity())) {
        transport_->Disconnect();
        return kOpenedAnotherLine;
    }
    return 0;
}

// ------------------------------------------------------------------ driving

std::int32_t CCommunication::Left(std::int64_t until) {
    const std::int64_t left = until - transport_->NowMs();
    if (left <= 0) return 0;
    return left > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(left);
}

LinkMachine::Event CCommunication::Perform(const LinkMachine::Action& a) {
    using Event = LinkMachine::Event;
    using Action = LinkMachine::Action;
    Event e;
    switch (a.kind) {
    case Action::Write: {
        std::int32_t wait = Left(a.until);
        transport_->setTimeout(&wait);
        e.kind = Event::Wrote;
        for (std::size_t done = 0; done < a.size;) {
            std::uint32_t written = 0;
            if (!transport_->Write(a.bytes + done, static_cast<std::uint32_t>(a.size - done), written)) {
                e.kind = Event::WriteFailed;
                break;
            }
            if (written == 0) {
                e.kind = Event::WriteTimedOut;
                break;
            }
            done += written < a.size - done ? written : a.size - done;
        }
        break;
    }
    case Action::Read: {
        std::int32_t wait = Left(a.until);
        transport_->setTimeout(&wait);
        if (scratch_.size() < a.want) scratch_.resize(a.want);
        std::uint32_t got = 0;
        const bool ok = transport_->Read(scratch_.data(), static_cast<std::uint32_t>(a.want), got);
        e.kind = !ok ? Event::ReadFailed : got == 0 ? Event::TimedOut : Event::Bytes;
        e.bytes = scratch_.data();
        e.size = got < a.want ? got : a.want;
        break;
    }
    case Action::Waiting:
        e.kind = Event::Flag;
        e.size = transport_->BytesWaiting();
        e.flag = e.size > 0;
        break;
    case Action::Probe:
        e.kind = Event::Flag;
        e.flag = transport_->hasData();
        break;
    case Action::Clear:
        transport_->clearSystemBuffer();
        e.kind = Event::Did;
        break;
    case Action::Quiet:
        // Each byte that comes within the quiet starts the wait again; what
        // waits behind it is discarded at once.
        for (;;) {
            std::int32_t wait = Left(a.until);
            if (wait == 0) break;
            if (wait > a.quietMs) wait = a.quietMs;
            transport_->setTimeout(&wait);
            std::uint8_t byte = 0;
            std::uint32_t got = 0;
            if (!transport_->Read(&byte, 1, got) || got == 0) break;
            transport_->clearSystemBuffer();
        }
        e.kind = Event::Did;
        break;
    case Action::Reopen: {
        const PortName port = transport_->GetPortName();
        transport_->Disconnect();
        const std::int32_t timeout = a.quietMs;
        e.kind = transport_->Connect(port, &timeout) == 0 ? Event::Reopened : Event::ReopenFailed;
        break;
    }
    case Action::Close:
        transport_->Disconnect();
        e.kind = Event::Did;
        break;
    case Action::Done:
        break;
    }
    e.now = transport_->NowMs();
    return e;
}

void CCommunication::Interrupt() { Interrupt(velto::MonotonicMs() + kInterruptGraceMs); }

void CCommunication::Interrupt(std::int64_t graceEndMs) {
    interrupted_.store(true);
    // The exchange in flight holds the lock until it ends; one that ends
    // within the grace ends as the instrument answered it.  (The exchanges
    // queued before this call take the lock first and end at once.)
    // (As the process ends with threads stopped, velto::os::ProcessEnds, an
    // exchange in flight may never end: its lock is not waited for.)
    if (velto::os::ProcessEnds() ? lock_.TryLockNow()
                                 : lock_.try_lock_for(std::chrono::milliseconds(velto::RemainingMs(graceEndMs))))
        lock_.unlock();
    // The transport is set by Open alone, before the link is shared.
    if (transport_) transport_->SetInterrupted(true);
}

bool CCommunication::ResumeForClosing(std::int32_t boundMs) {
    // (As the process ends with threads stopped, a stopped exchange may hold
    // the lock for ever: the link then closes without the closing commands.)
    if (!velto::os::ProcessEnds()) lock_.lock();
    else if (!lock_.TryLockNow()) return false;
    const std::lock_guard<FifoMutex> guard(lock_, std::adopt_lock);
    interrupted_.store(false);
    if (transport_) transport_->SetInterrupted(false);
    machine_.CloseWithin(boundMs);
    return last_ != LastExchange::Unanswered;
}

void CCommunication::SendReceive(InstrumentCommand& command, std::int32_t timeoutMs) {
    const CodeText code(command.GetCode());
    const int variant = command.GetVariant();
    VLOG(LOG_INFO, kSendReceive, "(Command) %s %d", code.text, variant);

    std::lock_guard<FifoMutex> guard(lock_);
    if (!transport_) throw VeltoErrorException(VELTO_ERROR_PORT_IO);  // never opened
    if (interrupted_.load()) {
        VLOG(LOG_ERROR, kSendReceive, "(Command) the instrument was given up. %s", code.text);
        throw VeltoErrorException(VELTO_ERROR_PORT_IO);
    }
    const std::int32_t timeout = timeoutMs == -1 ? defaultTimeoutMs_ : timeoutMs;
    const SecretExchangeScope transportSecret(transport_.get(), command.IsSecret());
    const PortName port = transport_->GetPortName();
    const auto parse = [&command](const std::vector<InstrumentRecvPacket>& reply) { return ParseReply(reply, command); };
    LinkMachine::Action action = machine_.Begin(SendingOf(command), timeout, parse, transport_->NowMs());
    while (action.kind != LinkMachine::Action::Done) {
        const LinkMachine::Event event = Perform(action);
        // (Given up in the look for a late reply after a time-out too: the
        // exchange was cut short, its connection still open.)
        const bool failed = event.kind == LinkMachine::Event::ReadFailed ||
                            event.kind == LinkMachine::Event::WriteFailed ||
                            event.kind == LinkMachine::Event::TimedOut ||
                            event.kind == LinkMachine::Event::WriteTimedOut ||
                            event.kind == LinkMachine::Event::ReopenFailed || action.kind == LinkMachine::Action::Probe;
        if (failed && interrupted_.load()) {
            // Cut short: which says nothing of the instrument (it may be
            // answering, late), and the exchange is not retried.
            machine_.Abort();
            last_ = LastExchange::Cut;
            VLOG(LOG_ERROR, kSendReceive, "(Command) the instrument was given up during the exchange. %s %s", port.text,
                 code.text);
            throw VeltoErrorException(VELTO_ERROR_PORT_IO);
        }
        action = machine_.Feed(event);
    }
    last_ = machine_.Answered() ? LastExchange::Answered : LastExchange::Unanswered;
    const int status = action.code;
    if (status < 0) throw VeltoErrorException(status);
    // A reply that arrived whole but holds a floating-point value that is
    // not finite is refused, not retried: the instrument gave that value.
    command.RefuseNotFiniteReply();
    if (status > 0) {
        VLOG(LOG_WARN, kSendReceive, "(Command) command warning. %s %s %d", port.text, code.text, status);
        throw VeltoWarningException(status);
    }
    VLOG(LOG_INFO, kSendReceive, "(Command) command success. %s %s", port.text, code.text);
}
