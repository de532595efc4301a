// The link to one connected instrument.
//
// CCommunication opens the transport a port name names ("I..." TCP,
// "CO..." serial port) and performs one command exchange at a time: the
// command is split into packets, sent with acknowledgements, the reply
// packets are received with acknowledgements (Bluetooth byte stuffing
// removed while the bytes arrive), assembled, parsed into the command's
// reply fields and their status converted.  Every failure leaves as a
// VeltoErrorException; warning bits of a reply as a VeltoWarningException
// after the reply fields have been filled.  A failed exchange is retried
// once; a time-out reopens the transport first.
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
    // refusal of the name (-9992, CCommunicationBase::Connect).  With `identified`,
    // the line or instrument the transport reaches (LineIdentity's text)
    // must be the one it accepts: asked before opening where the transport
    // can tell then (TCP: the address every connect of this transport goes
    // to), else of what opened; -9997 otherwise, with nothing sent.
    using Identified = std::function<bool(const std::string& identity)>;
    int Open(std::string_view portName, const Identified& identified = {});

    // What the port name reaches, as the transport Open makes resolves it,
    // so that all the names of one line or one instrument give one text: a
    // serial port by the identity of the device it opens (a link to a
    // device, or its path through /dev/./, is that device), a TCP
    // instrument by its numeric IPv4 address ("IP2130706433" and
    // "IP::ffff:127.0.0.1" are "IP127.0.0.1").  A name that resolves to
    // nothing gives a text of its own.
    static std::string LineIdentity(std::string_view portName);

    // Set by the device's connect sequence before the first command after
    // the protocol handshake.  Setting the size replaces the send buffer by
    // an empty one with that capacity limit.
    void SetProtocolType(std::uint8_t type) { protocolType_ = type; }
    void SetPacketBufferSize(std::size_t bytes) { sendBuffer_ = InstrumentBuffer(bytes); }
    std::uint8_t GetProtocolType() const { return protocolType_; }
    std::size_t GetPacketBufferSize() const { return sendBuffer_.limit(); }

    // One command exchange; timeoutMs -1 takes the default time-out.  Fills
    // the command's reply fields or throws (see the file comment).  Holds
    // the link's lock for the whole exchange, retry and reopening included.
    // Threads waiting for the lock are served in the order they came: one
    // thread exchanging command after command cannot hold another's off.
    void SendReceive(InstrumentCommand& command, std::int32_t timeoutMs = -1);

    // Gives the instrument up, from any thread: no exchange begins from the
    // call on until ResumeAfterInterrupt (each throws -9989 at once, the
    // instrument's last answer standing); the exchange in flight gets
    // kInterruptGraceMs to end by itself, then its wait ends within one wait
    // slice of the transport (CCommunicationBase::kInterruptSliceMs) with
    // -9989, without a retry or a reopening: it was cut short, which says
    // nothing of the instrument (it may be answering, late).  Returns once
    // the exchange in flight has ended or its grace is over.
    static constexpr std::int32_t kInterruptGraceMs = 25;
    void Interrupt();
    // Ends Interrupt's effect (call it once the exchanges it ended are over);
    // true unless the instrument did not answer the link's last exchange by
    // itself (it ran out its time-out, or the transport failed), so that an
    // instrument that may still answer is sent the commands that close a
    // session.  After an exchange that Interrupt cut short, the exchanges
    // that follow (those closing commands) share one bound of
    // kClosingAfterCutMs: each waits at most for what is left of it, none
    // is retried or reopened after a time-out, none begins once it is over
    // or one has gone unanswered, and a late reply to the exchange cut short is dropped, not taken for
    // theirs.
    static constexpr std::int32_t kClosingAfterCutMs = 2000;
    bool ResumeAfterInterrupt();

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

    // Steps of one exchange, each 0 or a negative exception code; public so
    // that tests can drive them one by one.
    int SendPacket(InstrumentSendPacket& packet);
    int SendHandshakePacket(InstrumentSendPacket& packet);
    int RecvPacket(InstrumentRecvPacket& packet);
    // `dropLate`: a first reply packet of another command (a late reply to
    // an exchange cut short) is dropped and the next one read, a few at most.
    int RecvHandshakePacket(std::uint32_t expectedCommand, std::vector<InstrumentRecvPacket>& packets,
                            bool dropLate = false);
    int SendRecvPackets(InstrumentCommand& command, std::vector<InstrumentRecvPacket>& packets, bool dropLate = false);

private:
    // Reads up to `want` bytes to `at`: 0, -9989 (read failed) or -9986
    // (nothing arrived); `got` receives the count.
    int ReadSome(std::uint8_t* at, std::size_t want, std::size_t& got);
    // One reply packet in each protocol mode, into the receive buffer.
    int RecvRaw(InstrumentRecvPacket& packet);

    std::int32_t defaultTimeoutMs_ = kDefaultTimeoutMs;
    InstrumentBuffer sendBuffer_{kDefaultPacketBufferSize};
    InstrumentBuffer recvBuffer_{kReceiveLimit};
    FifoMutex lock_;
    std::uint8_t protocolType_ = PROTOCOL_TYPE_NORMAL;
    std::shared_ptr<CCommunicationBase> transport_;
    TransportFactory factory_;
    bool secret_ = false;  // the exchange in progress carries a secret
    std::atomic<bool> interrupted_{false};
    // How the last exchange ended (under lock_).
    enum class LastExchange {
        Answered,    // with the instrument's reply
        Cut,         // cut short by Interrupt, before a reply
        Unanswered,  // without a reply: a time-out ran out, or the transport failed
    };
    LastExchange last_ = LastExchange::Answered;
    // After an exchange cut short (ResumeAfterInterrupt): the end of the
    // closing exchanges' bound (MonotonicMs), 0 when none applies.
    std::int64_t closingDeadline_ = 0;
};
