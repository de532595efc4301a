// The link to one connected instrument.
//
// CCommunication opens the transport a port name names ("I..." TCP,
// "CO..." serial port) and performs one command exchange at a time.  Every
// decision of an exchange (what to send and read, until when, which reply
// answers it, retries, the identity question, reopening) is the link
// machine's (LinkMachine.h), which has no I/O and no clock: this class
// holds the lock, performs each action the machine asks for on the
// transport, feeds it what came of it with the transport's time, and turns
// the machine's result into the reply fields or a VeltoErrorException (a
// VeltoWarningException for warning bits, after the fields are filled).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Base/FifoMutex.h"
#include "Communication/InstrumentBuffer.h"
#include "Communication/InstrumentPacket.h"
#include "Communication/LinkMachine.h"
#include "Platform/CommunicationBase.h"
#include "Platform/WirelessLAN.h"

class InstrumentCommand;

enum VeltoProtocolType : std::uint8_t {
    PROTOCOL_TYPE_NORMAL = 0,
    PROTOCOL_TYPE_BT_0xDA_STUFFING = 1,
};

class CCommunication {
public:
    static constexpr std::int32_t kDefaultTimeoutMs = 10000;
    static constexpr std::size_t kDefaultPacketBufferSize = 1024;
    static constexpr std::size_t kStuffingPacketBufferSize = 200;
    static constexpr std::size_t kReceiveLimit = 9830400;

    // Which transport a port name asks for.
    enum class TransportKind { Wireless, Serial };
    // Makes the (unconnected) transport of a port name; null when none can
    // be made.  The seam through which tests inject their own transports.
    using TransportFactory = std::function<std::shared_ptr<CCommunicationBase>(TransportKind, const PortName&)>;

    CCommunication();
    virtual ~CCommunication();
    CCommunication(const CCommunication&) = delete;
    CCommunication& operator=(const CCommunication&) = delete;

    // Creates the transport the name's prefix selects ("I": TCP, "CO":
    // serial port; only those characters are compared) and connects it with
    // the default time-out.  0, or -9997 for another prefix (nothing is
    // created) or a transport that cannot be opened, or the transport's
    // refusal of the name (-9992, CCommunicationBase::Connect).  With an
    // `identity` (LineIdentity's text of the name, as the caller read it),
    // the transport opens that line or instrument: TCP connects to the
    // address it names, without resolving the host name again; a serial
    // port, which cannot be aimed, must have opened that device, else the
    // open returns kOpenedAnotherLine, closed again with nothing sent (a
    // link re-pointed since).  A serial line that another program has open
    // gives kOpenedLineInUse, the line left untouched; a TCP address that no
    // network reaches (no route there) kOpenedNoNetwork.
    static constexpr int kOpenedAnotherLine = 1;
    static constexpr int kOpenedLineInUse = 2;
    static constexpr int kOpenedNoNetwork = 3;
    int Open(std::string_view portName, const std::string& identity = {});

    // What the port name reaches, as the transport Open makes resolves it,
    // so that all the names of one line or one instrument give one text: a
    // serial port by the identity of the device it opens (a link to a
    // device, or its path through /dev/./, is that device), a TCP
    // instrument by its numeric IPv4 address ("IP2130706433" and
    // "IP::ffff:127.0.0.1" are "IP127.0.0.1").  A name that resolves to
    // nothing gives a text of its own.
    static std::string LineIdentity(std::string_view portName);

    // Set by the device's connect sequence before the first command after
    // the protocol handshake (and again by a search of the connected port).
    // The size is the send buffer's capacity limit, the largest command
    // packet.  Each takes the link's lock, so no exchange of another thread
    // ever sends with a size being changed.
    void SetProtocolType(std::uint8_t type);
    void SetPacketBufferSize(std::size_t bytes);
    std::uint8_t GetProtocolType();
    std::size_t GetPacketBufferSize();

    // The identity question: harmless commands the instrument answers with
    // who it is (`make(0)`: its product and serial number; the others, such
    // as its protocol version), asked in turn, so that a late answer to an
    // earlier question is never taken for this one's.  `other` reads an
    // answer: empty when it names the instrument the connection identified,
    // else what it names (for the log).  Asked after a TCP reopening
    // (make(0)), before any other command goes there, and on either line
    // where a reply may be an earlier sending's (LinkMachine.h).  Another
    // instrument ends the link (the transport closes: the exchange fails
    // with -9989, every later one cannot send); where the answer that told
    // it was not make(0)'s, make(0) is asked once more first, so that
    // `other` reads its product and serial number too.  Set by the connect
    // before the link is shared; a link without it (a search's own) reopens
    // unchecked and cannot ask.
    struct IdentityCheck {
        std::function<std::unique_ptr<InstrumentCommand>(int turn)> make;
        std::function<std::string(const InstrumentCommand&)> other;
        int questions = 2;  // the turns make answers, from 0
        // Given make(0)'s answer of the other instrument before the link
        // closes (its product and serial number).
        std::function<void(const InstrumentCommand&)> name;
    };
    void SetIdentityCheck(IdentityCheck check);

    // One command exchange; timeoutMs -1 takes the default time-out.  Fills
    // the command's reply fields or throws (see the file comment).  Holds
    // the link's lock for the whole exchange, retry and reopening included.
    // Threads waiting for the lock are served in the order they came: one
    // thread exchanging command after command cannot hold another's off.
    void SendReceive(InstrumentCommand& command, std::int32_t timeoutMs = -1);

    // Gives the instrument up, from any thread: no exchange begins from the
    // call on until ResumeForClosing (each throws -9989 at once, the
    // instrument's last answer standing); the exchange in flight gets a
    // grace to end by itself (kInterruptGraceMs, or until `graceEndMs` on
    // MonotonicMs, which several links given up together share), then its
    // wait ends within one wait slice of the transport
    // (CCommunicationBase::kInterruptSliceMs) with -9989, without a retry or
    // a reopening: it was cut short, in either attempt, which says nothing
    // of the instrument (it may be answering, late).  Returns once the
    // exchange in flight has ended or its grace is over.
    static constexpr std::int32_t kInterruptGraceMs = 25;
    void Interrupt();
    void Interrupt(std::int64_t graceEndMs);
    // Ends Interrupt's effect for the commands that close the session (call
    // it once the exchanges it ended are over): true unless the instrument
    // did not answer the link's last exchange by itself (it ran out its
    // time-out, or the transport failed or was being reopened), so that an
    // instrument that answers, or may still answer, gets them.  From here on
    // the exchanges share one bound of `boundMs` (kClosingMs for a
    // disconnect), from the first of them: each waits at most for what is
    // left of it, on every read
    // and write, a retry after bad data too; none is retried or reopened
    // after a time-out, none begins once the bound is over or one has gone
    // unanswered; a late reply to an exchange cut short is dropped, not
    // taken for theirs.  After a TCP reopening whose identity check was not
    // answered yet, the first of them asks it first.
    static constexpr std::int32_t kClosingMs = 2000;
    bool ResumeForClosing(std::int32_t boundMs);
    // True from Interrupt to ResumeForClosing.
    bool GivenUp() const { return interrupted_.load(); }

    // The open transport (null before Open).
    std::shared_ptr<CCommunicationBase> GetTransport() const { return transport_; }

    // Transport creation of this link (an empty factory restores the
    // process-wide one).
    void SetTransportFactory(TransportFactory factory) { factory_ = std::move(factory); }

    // Process-wide transport creation for links made afterwards; an empty
    // factory restores the production one (CreateDefaultTransport).
    static void SetDefaultTransportFactory(TransportFactory factory);
    // TCP connection limits (port, connect and readiness waits) that the
    // production factory gives the transports it makes; production keeps
    // the defaults (port 48537).  Tests shorten them or move the port.
    static void SetWirelessLimits(const CWirelessLAN::Limits& limits);
    static CWirelessLAN::Limits GetWirelessLimits();
    // The production factory: CWirelessLAN or CSerialPort.
    static std::shared_ptr<CCommunicationBase> CreateDefaultTransport(TransportKind kind, const PortName& name);

    // The rule of evidence of links made from here on (tests that hold a
    // line's commands to an exact list, or that weigh the rule's parts);
    // ResetDefaultRules restores production's.  A link's own: SetRules.
    static void SetDefaultRules(const LinkMachine::Rules& rules);
    static void ResetDefaultRules();
    static LinkMachine::Rules DefaultRules();
    void SetRules(const LinkMachine::Rules& rules);

private:
    // Performs one action of the machine on the transport.
    LinkMachine::Event Perform(const LinkMachine::Action& action);
    std::int32_t Left(std::int64_t until);

    std::int32_t defaultTimeoutMs_ = kDefaultTimeoutMs;
    FifoMutex lock_;
    std::uint8_t protocolType_ = PROTOCOL_TYPE_NORMAL;
    std::shared_ptr<CCommunicationBase> transport_;
    TransportFactory factory_;
    std::atomic<bool> interrupted_{false};
    // How the last exchange ended (under lock_).
    enum class LastExchange {
        Answered,    // with the instrument's reply
        Cut,         // cut short by Interrupt, before a reply
        Unanswered,  // without a reply: a time-out ran out, or the transport failed
    };
    LastExchange last_ = LastExchange::Answered;
    IdentityCheck identity_;
    // The link's decisions, and the bytes a read brings it (under lock_).
    LinkMachine machine_;
    std::vector<std::uint8_t> scratch_;
};
