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
//
// Every reply the link reads is attributed to what it sent, or dropped
// (RecvHandshakePacket): the link keeps what each sending whose reply it
// did not receive carried (code, variant and fields) and a fingerprint of
// each reply it heard lately, so that a late reply, a copy of a reply (an
// instrument or a bridge that sends one twice, or repeats it) and another
// command's reply are never taken for a later sending's, noise on the line
// is skipped to a reply's start, and a reply received and refused costs no
// later call.  Where a reply may be an earlier sending's the instrument is
// asked who it is (the identity questions, in turn), which it answers
// after everything sent before.  Over TCP the first exchange after a
// reopening asks it too before anything else goes there, so a connection
// never talks on to another instrument that took its address; an answer
// that names another instrument closes the link on either line.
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
#include "Communication/ReplyJudge.h"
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
    // Setting the size replaces the send buffer by an empty one with that
    // capacity limit.  Each takes the link's lock, so no exchange of another
    // thread ever sends from a buffer being replaced.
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
    // where a reply may be an earlier sending's (RecvHandshakePacket).
    // Another instrument ends the link (the transport closes: the exchange
    // fails with -9989, every later one cannot send); one that does not
    // answer costs the exchange's time-out, as the command would have.  Set
    // by the connect before the link is shared; a link without it (a
    // search's own) reopens unchecked and cannot ask.
    struct IdentityCheck {
        std::function<std::unique_ptr<InstrumentCommand>(int turn)> make;
        std::function<std::string(const InstrumentCommand&)> other;
        int questions = 2;  // the turns make answers, from 0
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

    // What one sending carried: the command code and its whole payload (the
    // variant first, then the fields), by which a reply is matched to what
    // was sent, and a fingerprint of that payload.
    struct Sent {
        std::uint32_t code = 0;
        std::int32_t variant = 0;
        std::vector<std::uint8_t> payload;
        std::uint64_t print = 0;
        // The command only reads (InstrumentCommand::OnlyReads).
        bool reads = false;
        static Sent Of(const InstrumentCommand& command);
        bool SameAs(std::uint32_t c, std::int32_t v) const { return code == c && variant == v; }
        ReplyJudge::Sending Judged() const { return {code, variant, print, reads}; }
    };

    // How long a reply stays known after it came, so that a copy of it (an
    // instrument or a bridge that sends a reply twice, or repeats it) is
    // told from a later sending's answer; each copy that comes keeps it
    // known that long again.
    static constexpr std::int32_t kCopyWindowMs = 1000;
    // Another window for the links of the process (0: no reply is taken
    // for a copy; negative: the default), for tests that hold a line's
    // commands to an exact list, which the identity question would join.
    static void SetCopyWindowMs(std::int32_t ms);
    // How long the line must stay quiet before the link sends again after
    // bytes it could not take (noise, a refused reply): longer than a USB
    // adapter's delivery interval (16 ms) at the slowest line rate, so that
    // the rest of what was coming has come.
    static constexpr std::int32_t kQuietMs = 50;
    // What the identity question may take beyond the time-out of the
    // sending it tells apart (which the instrument answers first).
    static constexpr std::int32_t kQuestionMs = 1000;

    // Steps of one exchange, each 0 or a negative exception code; public so
    // that tests can drive them one by one.
    int SendPacket(InstrumentSendPacket& packet);
    int SendHandshakePacket(InstrumentSendPacket& packet);
    int RecvPacket(InstrumentRecvPacket& packet);
    // The reply of `sent` into `packets`, every reply that comes before it
    // attributed to what the link sent, or dropped:
    // - bytes that start no reply of a command the link may hear (noise, a
    //   fragment of a reply, another command's reply) are skipped to the
    //   next packet's start; where the line then falls quiet they were the
    //   sending's answer, refused;
    // - a copy of a reply heard lately (kCopyWindowMs) is dropped;
    // - a late reply of a sending that heard nothing (owed) is read whole
    //   and dropped, settling that sending and those before it (the
    //   instrument answers in order);
    // - a reply of the same code and variant that may be an earlier
    //   sending's (one of them is owed, or it is a copy of a reply heard
    //   lately) is told by the identity question: the instrument answers it
    //   after this sending, so the last reply of the command before its
    //   answer that is no copy is this sending's, where the replies that
    //   came account for every sending of it that was owed; where they do
    //   not (a reply lost among sendings of other fields), the exchange
    //   fails with kUntold, the link in step again (its retry tells);
    // - anything else of this sending's code is its answer.
    // A sending that hears nothing of a reply stays owed.  Where the
    // question cannot be asked (no identity question yet, the command is
    // one, the closing commands, asked once already in this exchange), a
    // reply that answers the same fields answers (this sending stays owed),
    // one to other fields is dropped and the next read.  All within the
    // exchange's time-out, however many replies are dropped.
    // `dropLate`: the closing commands, which cannot ask.
    int RecvHandshakePacket(const Sent& sent, std::vector<InstrumentRecvPacket>& packets, bool dropLate = false);
    int SendRecvPackets(const Sent& sent, std::vector<InstrumentRecvPacket>& packets, bool dropLate = false);
    // The exchange's own reply cannot be told from an earlier sending's:
    // the line is in step (the question answered), the retry tells; where
    // none is left the exchange fails with the time-out's code.
    static constexpr int kUntold = 2;

private:
    // Reads up to `want` bytes to `at`: 0, -9989 (read failed) or -9986
    // (nothing arrived); `got` receives the count.  `waitMs` >= 0 waits that
    // long instead of the exchange's time-out (within the closing bound).
    int ReadSome(std::uint8_t* at, std::size_t want, std::size_t& got, std::int32_t waitMs = -1);
    // Within the closing commands' bound: gives the transport's next read
    // or write what is left of it (at most the exchange's time-out); false
    // once nothing is left.  True at once otherwise.
    bool WithinClosingBound();
    // Reopens the transport after a time-out (-9989 when that fails); over
    // TCP with an identity check, the next exchange asks it first.
    void Reopen(const PortName& port, std::int32_t timeoutMs);
    // The identity check after a reopening: 0 when the instrument there is
    // the connection's, else an exchange's code (-9989 for another
    // instrument, whose link is closed).
    int CheckIdentity(bool dropLate);
    // Whether an answer to the identity question names another instrument:
    // then the link closes (logged with `where`).
    bool AnotherInstrument(const InstrumentCommand& question, const char* where);
    // Where a reply's first packet is looked for: until `deadline`
    // (MonotonicMs), of one of the codes the link may hear now (`sent`'s,
    // the question's, the owed sendings'), or a whole packet of another
    // command.
    struct ReplyStart {
        std::int64_t deadline;
        std::uint32_t sentCode;
        std::uint32_t questionCode;  // 0 while no question is asked
        // Before the command goes: only what is already arriving is read
        // (after a reply dropped, nothing more waiting ends the read).
        bool arrivingOnly = false;
        // Where nonzero: a reply's first byte must come before it (the line
        // falling quiet ends the read), the rest within the deadline.
        std::int64_t startBy = 0;
    };
    bool MayHear(const ReplyStart& start, std::uint32_t code) const;
    // One reply packet in each protocol mode, into the receive buffer; with
    // `start`, the first packet of a reply, found as RecvHandshakePacket
    // says (0, the failure, or -9987 for bytes that made no packet and were
    // followed by quiet).
    int RecvRaw(InstrumentRecvPacket& packet, const ReplyStart* start = nullptr);
    // The packets after the first of a reply (in `packets`), each asked for
    // with the host's acknowledgement.
    int RecvRest(std::vector<InstrumentRecvPacket>& packets);
    // Sends the packets of one sending, each acknowledged but the last.
    int SendPackets(const Sent& sent);
    // Before a sending, the replies that wait already (a copy, a late
    // reply, noise): none can be its own, they are read and dropped; but a
    // reply of an earlier attempt of this exchange is its answer, taken
    // into `packets` without sending again (1).  0 otherwise.
    int TakeWaiting(const Sent& sent, std::vector<InstrumentRecvPacket>& packets);
    // Reads and drops what arrives until the line has been quiet for
    // kQuietMs (within the exchange's time-out).
    void DrainUntilQuiet();
    // Drops what the line holds now (the transport's clearSystemBuffer).
    void ClearInput();
    // After a reply of `sent` that may answer an earlier sending: asks the
    // identity question and reads to its answer (see RecvHandshakePacket);
    // 0 with this sending's reply in `packets`, kCannotAsk, kUntold, or the
    // failure.
    static constexpr int kCannotAsk = 1;
    int AskToTell(const Sent& sent, std::vector<InstrumentRecvPacket>& packets);
    // The judge's view of a reply's first packet.
    static ReplyJudge::Reply ReplyOf(const InstrumentRecvPacket& first);
    // The identity question to ask now: the next in turn that is neither
    // this command nor one whose answer is still owed, preferring one whose
    // answer was not heard within the copy window (a copy of that answer
    // would be byte for byte a fresh one); null where none can be.
    std::unique_ptr<InstrumentCommand> NextQuestion(const Sent& sent, int& turn, std::int64_t now);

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
    // From ResumeForClosing on: the closing exchanges' bound (-1 before),
    // and its end (MonotonicMs), which the first of them sets (0 before).
    std::int32_t closingBoundMs_ = -1;
    std::int64_t closingDeadline_ = 0;
    // The time-out of the exchange in progress (under lock_).
    std::int32_t exchangeTimeoutMs_ = kDefaultTimeoutMs;
    IdentityCheck identity_;
    // A TCP reopening has not yet shown that it reaches the connection's
    // instrument (under lock_).
    bool unverified_ = false;
    // What the link sent and heard, and its verdicts on replies (under lock_).
    ReplyJudge judge_;
    std::uint64_t exchange_ = 0;
    // Bytes read beyond a packet while its start was looked for: the next
    // packet's first (under lock_; dropped with what the line holds).
    std::vector<std::uint8_t> carry_;
    // The identity question asked next (0 or 1), and whether the exchange in
    // progress has asked it (under lock_).
    int questionTurn_ = 0;
    bool asked_ = false;
    // When each identity question's answer was last heard (MonotonicMs).
    std::vector<std::int64_t> answeredAtMs_;
};
