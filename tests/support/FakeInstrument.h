// A scripted instrument for tests of everything that talks to one.
//
// It speaks the packet protocol as the instrument side (its own coding, see
// FakeWire.h) over a pseudo-terminal or a loopback TCP listener, answers
// scripted replies per command code and variant (or one handler for every
// command without a script), and records what it got.
//
//   using velto::test::FakeInstrument;
//   FakeInstrument fi(FakeInstrument::Tcp(OwnAddress(3, 1)));  // port 48537
//   fi.OnCommand("INIG", 0, velto::test::Fields().Text("HALVO-1", 32));
//   CCommunication link;
//   link.Open(fi.PortName());                                  // "IP127.<own>.3.1"
//
// At the instruments' port, a fake listens at one of the process's own
// addresses (support/OwnAddress.h), which no other process takes; a fake
// on an ephemeral port (port 0) may take any loopback address.
//
//   FakeInstrument com(FakeInstrument::Serial(kLinkSerialPairs.At(1)));  // sets VeltoSDK_COM41
//   link.Open(com.PortName());                                          // "COM41"
//
// On Windows the serial fake opens COM(n+100), the other end of a null-modem
// pair whose first end is COM<n> (under wine: socat joining two ptys that
// $WINEPREFIX/dosdevices/com<n> and com<n+100> point at).  The numbers the
// tests take come from support/SerialPairs.h, which tools/test_windows.sh
// reads to make the pairs.
//
// Replies: the payload sent is the request's variant number (4 bytes LE)
// followed by Reply::fields, unless Reply::payload replaces it whole or
// Reply::raw replaces the packets themselves.  A handler sees the request
// and returns the reply.  A command without a script is recorded and left
// unanswered (the host then times out); Unanswered() counts them.
//
// Faults (Inject) are one-shot counters consumed where they apply; see
// Fault.  Everything here is thread-safe; the instrument runs on its own
// thread, handlers are called on it.
//
// TCP: every new connection replaces the previous one (a host that reopens
// after a time-out gets a fresh session) once the bytes pending on the
// previous one are read.  Serial: the test side is the pty
// master; the host opens and closes the slave as it likes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Communication/Communication.h"
#include "support/FakeWire.h"
#include "support/OwnAddress.h"

namespace velto::test {

// Builds reply fields in wire order (little-endian).
class Fields {
public:
    Fields& U8(std::uint8_t v) { return Put(v, 1); }
    Fields& I8(std::int8_t v) { return Put(static_cast<std::uint8_t>(v), 1); }
    Fields& U16(std::uint16_t v) { return Put(v, 2); }
    Fields& I16(std::int16_t v) { return Put(static_cast<std::uint16_t>(v), 2); }
    Fields& U32(std::uint32_t v) { return Put(v, 4); }
    Fields& I32(std::int32_t v) { return Put(static_cast<std::uint32_t>(v), 4); }
    Fields& F32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return Put(u, 4);
    }
    Fields& F64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        return Put(u, 8);
    }
    // Text in a fixed-width field, zero-padded (cut at width).
    Fields& Text(std::string_view text, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            bytes_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
        return *this;
    }
    Fields& Bytes(const std::vector<std::uint8_t>& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    Fields& Zeros(std::size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    operator std::vector<std::uint8_t>() const { return bytes_; }

private:
    Fields& Put(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<std::uint8_t> bytes_;
};

class FakeInstrument {
public:
    // A loopback listener; port 0 takes an ephemeral port (then point the
    // link at it with WirelessLimitsScope).
    struct Tcp {
        explicit Tcp(std::string address, std::uint16_t port = CWirelessLAN::kDefaultPort)
            : address(std::move(address)), port(port) {}
        std::string address;
        std::uint16_t port;
    };
    // A pseudo-terminal reached as "COM<com>" (VeltoSDK_COM<com> names the
    // slave while the fake lives).
    struct Serial {
        explicit Serial(int com) : com(com) {}
        int com;
    };
    // While one lives, the variables VeltoSDK_COM<first..last> stay in the
    // environment: made here (naming a path that never opens), a serial
    // fake of those numbers overwrites its own, and its end names that path
    // again instead of removing it.  A test that starts serial fakes on
    // several threads while the library reads the variables on others makes
    // one first, on one thread: then no setenv grows the environment and no
    // unsetenv shrinks it under a getenv (a crash, or a port read as
    // /dev/ttyS<n-1>, a real device).  Its end removes them.  (POSIX; on
    // Windows the pairs need no variable.)
    class SerialNamesKept {
    public:
        SerialNamesKept(int first, int last);
        ~SerialNamesKept();
        SerialNamesKept(const SerialNamesKept&) = delete;
        SerialNamesKept& operator=(const SerialNamesKept&) = delete;

    private:
        int first_;
        int last_;
    };

    static constexpr std::int32_t kAnyVariant = INT32_MIN;

    // One command as the instrument received it.
    struct Request {
        std::uint32_t code = 0;
        std::string codeText;
        std::int32_t variant = -1;          // first four payload bytes, -1 when fewer
        std::vector<std::uint8_t> payload;  // whole command payload (variant first)
        std::vector<std::uint8_t> Fields() const {
            return payload.size() < 4 ? std::vector<std::uint8_t>{}
                                      : std::vector<std::uint8_t>(payload.begin() + 4, payload.end());
        }
        struct Packet {
            std::uint32_t number, count, size, total;
            bool checksumOk;
        };
        std::vector<Packet> packets;         // command packets in arrival order, repeats included
        std::vector<std::uint32_t> acksSent; // command packet numbers the fake acknowledged
        struct HostAck {
            std::uint32_t code, size, total, number, count;
            bool checksumOk;
        };
        std::vector<HostAck> hostAcks;       // the host's acknowledgements of reply packets
        std::uint32_t replyPackets = 0;      // reply packets sent
        int connection = 0;                  // the connection it came on (Connections() then)
        std::chrono::steady_clock::time_point at{};  // when its last packet was read
    };

    struct Reply {
        Reply() = default;
        Reply(std::vector<std::uint8_t> f) : fields(std::move(f)) {}  // NOLINT: implicit on purpose
        Reply(const velto::test::Fields& f) : fields(f.bytes()) {}    // NOLINT
        std::vector<std::uint8_t> fields;           // after the variant number
        std::string status = "OK00";                // four characters ("ER2 " for an error)
        std::uint32_t statusNumber = 0;             // error bit or warning bits
        std::size_t packetPayload = 0;              // payload bytes per reply packet; 0: one packet
        int delayMs = 0;                            // pause before answering
        int clockDelayMs = 0;                       // the same on the host's driven clock (MoveClockOn)
        std::optional<std::int32_t> variant;        // default: the request's
        std::optional<std::string> code;            // default: the request's
        std::optional<std::vector<std::uint8_t>> payload;  // replaces variant + fields
        std::optional<std::vector<std::uint8_t>> raw;      // sent as they stand instead of packets
        // Bytes sent later, each `afterMs` after the reply (a copy of it, noise
        // behind it, the rest of a split reply), while the fake goes on
        // reading and answering: a TCP connection replaced meanwhile drops
        // them.
        struct Later {
            int afterMs;
            std::vector<std::uint8_t> bytes;
            // The rest of this very reply (it was split): nothing else the
            // fake has to send later goes out before it.
            bool rest = false;
        };
        std::vector<Later> later;
    };
    using Handler = std::function<Reply(const Request&)>;

    enum class Fault {
        NoReply,        // the request is recorded, nothing is answered
        Close,          // the connection is closed instead of an answer (serial: the pty is hung up for good)
        DropAck,        // a command packet is not acknowledged
        AckChecksum,    // an acknowledgement with a wrong checksum
        AckNumber,      // an acknowledgement naming the next packet instead
        ReplyChecksum,  // a reply packet with a wrong checksum
        ReplySequence,  // a reply packet (the second or later) numbered one too high
        CloseMidReply,  // the connection is closed after the first reply packet
        Reset,          // the connection is reset (a TCP RST) instead of an answer (TCP only)
        ResetAfter,     // the answer is sent, then, once ResetNow() is called, the connection is
                        // reset (TCP only)
        HalfClose,      // the fake's sending side is shut instead of an answer; it goes on reading that
                        // connection and answers nothing more on it (TCP only)
    };

    explicit FakeInstrument(const Tcp& tcp);
    explicit FakeInstrument(const Serial& serial);
    ~FakeInstrument();
    FakeInstrument(const FakeInstrument&) = delete;
    FakeInstrument& operator=(const FakeInstrument&) = delete;

    // Success, or the failure that says why the listener or the pty could
    // not be set up (the address and the system's error), which an
    // ASSERT_TRUE(fake.Ready()) prints.
    ::testing::AssertionResult Ready() const {
        return ready_ ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << failure_;
    }
    // The name to open: "IP<address>" or "COM<n>".
    std::string PortName() const;
    // The TCP port listened on (0 for serial).
    std::uint16_t Port() const { return port_; }

    void OnCommand(std::string_view code, std::int32_t variant, Reply reply);
    void OnCommand(std::string_view code, std::int32_t variant, Handler handler);
    // The handler of every command that has no script of its own.
    void OnAnyCommand(Handler handler);
    // Sees every scripted reply before it is sent and may change it (make
    // it late); false leaves that request unanswered.  Called on the
    // instrument's thread; an empty hook removes it.
    using ReplyHook = std::function<bool(const Request&, Reply&)>;
    void SetReplyHook(ReplyHook hook);

    // Arms a fault for `times` occasions.  packet: the command packet whose
    // acknowledgement (ack faults) or the reply packet (reply faults) it
    // spoils; 0 takes the first occasion.
    void Inject(Fault fault, int times = 1, std::uint32_t packet = 0);
    // Disarms every fault not yet consumed.
    void ClearFaults();
    // Lets an answer sent under Fault::ResetAfter be followed by its reset,
    // and returns once the connection was reset: called after the host read
    // the answer (a reset that overtakes an answer not yet read discards it).
    void ResetNow();
    // Closes the listener: later connects are refused (TCP only; callable
    // from a handler).  Called from another thread, it returns once the
    // fake's thread has closed it.
    void StopListening();
    // Accepts no connection from now on and keeps the listener open: the
    // connects wait in its queue, and once the queue is full (a test fills
    // it) the system drops a connect's packets without an answer, as a
    // network that drops every packet does (TCP only).
    void StopAccepting() { hold_ = true; }
    // Protocol type 1: a 0xDA after every 0xDB and 0xDD the fake sends.
    void SetStuffing(bool on) { stuffing_ = on; }
    // Writes the fake's side at a line's rate (ten bits a byte), `burst`
    // bytes at a time, each burst once the line has carried it (a USB
    // adapter delivers so); 0 baud: at once (the default).
    void SetLineRate(int baud, std::size_t burst = 16) {
        burst_ = burst == 0 ? 1 : burst;
        baud_ = baud;
    }
    // How long the fake waits for a host acknowledgement (default 2000 ms).
    void SetAckTimeoutMs(int ms) { ackTimeoutMs_ = ms; }
    // A command left unanswered (no script, Fault::NoReply) moves the host's
    // clock on by ms (MoveClockOn): a host that waits ms for the reply ends
    // its wait at once instead of after ms in real time.  0 (the default):
    // the host waits in real time.
    void SetSilenceMovesTheClockMs(int ms) { silenceClockMs_ = ms; }

    // What the fake has recorded so far.  A command the host got an answer
    // to was recorded before the answer went out; one left unanswered (a
    // fault, no script) or sent as the host gave up may be recorded after
    // the host's call has returned: a test that reads it waits for it.
    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;
    bool WaitForRequests(std::size_t n, int ms) const;
    // Waits until a request of that command and variant (kAnyVariant: any)
    // is recorded at position `from` or later.
    bool WaitForRequest(std::string_view code, std::int32_t variant, std::size_t from, int ms) const;
    // Waits until the host has closed the connection and the fake has read
    // and recorded everything sent on it, no other connection waiting to be
    // accepted (TCP): what a host that has disconnected or ended sent, all
    // of it.
    bool WaitForNoConnection(int ms) const;
    // Waits until the fake has answered every request it got, but those
    // `leftUnanswered` names (by position and request) and those of a
    // connection that has ended (which it never answers), has sent every
    // later byte (Reply::later), and no request has come for `quietMs`: the
    // host has nothing more on its way.  False when that did not happen
    // within `ms`.  Without `laterToo`, the later bytes may still be due.
    using LeftUnanswered = std::function<bool(std::size_t, const Request&)>;
    bool WaitForQuiet(const LeftUnanswered& leftUnanswered, int quietMs, int ms, bool laterToo = true) const;
    // Whether later bytes (Reply::later) are still to be sent.
    bool LaterPending() const { return dueCount_.load() != 0; }
    // Accepted TCP connections (serial: 1 once the pty exists).
    int Connections() const { return connections_; }
    // Waits until at least n connections were accepted.
    bool WaitForConnections(int n, int ms) const;
    // Commands without a script.
    int Unanswered() const { return unanswered_; }
    // Protocol faults the fake saw in what the host sent (bad checksums,
    // unexpected packets); empty for a well-behaved host.
    std::vector<std::string> Errors() const;

private:
    enum class Io { Ok, Timeout, Gone, Stop };

    void Run();
    void Session();
    Io ReadExact(std::uint8_t* out, std::size_t n, int timeoutMs);
    Io ReadCommand(wire::ParsedCommand& packet, int timeoutMs);
    Io WriteAll(const std::vector<std::uint8_t>& bytes);
    // Writes the later bytes that are due; the time until the next (or a
    // slice) is what a wait may take.
    void WriteDue();
    int UntilDueMs(int atMost) const;
    Io Answer(Request& request, std::size_t index);
    bool Take(Fault fault, std::uint32_t packet);
    void Note(std::string error);
    void CloseConnection();
    bool AcceptPending();
    // The listener to wait on: none while the fake accepts nothing.
    std::intptr_t Listening() const { return hold_ ? -1 : listener_; }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::pair<std::uint32_t, std::int32_t>, Handler> scripts_;
    Handler anyCommand_;
    ReplyHook replyHook_;
    struct Armed {
        Fault fault;
        int times;
        std::uint32_t packet;
    };
    std::vector<Armed> faults_;
    std::vector<Request> requests_;
    std::vector<std::string> errors_;

    bool serial_ = false;
    int com_ = 0;
    std::string address_;
    std::uint16_t port_ = 0;
    std::intptr_t listener_ = -1;
    std::intptr_t conn_ = -1;  // TCP connection, pty master (Windows: the COM port's other end)
    int wake_[2] = {-1, -1};   // wakes the instrument's wait (POSIX; Windows waits in short slices)
    std::vector<std::uint8_t> inbuf_;  // bytes read ahead
    struct Due {
        std::int64_t atMs;
        int connection;  // connections_ when it was scheduled
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Due> due_;             // later bytes, in the fake's thread only
    std::atomic<std::size_t> dueCount_{0};  // due_.size(), for other threads
    std::atomic<int> baud_{0};
    std::atomic<std::size_t> burst_{16};
    bool ready_ = false;
    std::string failure_;  // why not ready
    bool resetAsked_ = false;  // ResetNow() was called (under mutex_)
    bool resetDone_ = false;   // the reset it let through was done (under mutex_)
    bool halfClosed_ = false;  // the connection's sending side is shut (Fault::HalfClose)
    bool noConnection_ = false;  // none open, none waiting to be accepted (under mutex_)
    bool listenerClosed_ = false;  // StopListening() has taken effect (under mutex_)
    std::atomic<bool> stop_{false};
    std::atomic<bool> stuffing_{false};
    std::atomic<bool> refuse_{false};
    std::atomic<bool> hold_{false};  // StopAccepting()
    std::atomic<int> ackTimeoutMs_{2000};
    std::atomic<int> connections_{0};
    std::atomic<int> unanswered_{0};
    std::atomic<int> silenceClockMs_{0};
    std::thread thread_;
};

// A reply of one packet as the fake sends it (Reply::payload, code and
// status honoured), as bytes: for Reply::raw and Reply::later (a copy).
std::vector<std::uint8_t> ReplyBytes(const FakeInstrument::Request& r, const FakeInstrument::Reply& reply);
// "CODE_variant(first field)": a request's code and variant, and its first
// 16-bit field where it has one (a calibration's type, a setter's value).
std::string RequestName(const FakeInstrument::Request& r);

// Scripts the answers of a Halvo's connect sequence and identity reads:
// product "Halvo", serial 12345678, the ID-map version given, 400-700 nm in
// 10 nm steps, firmware 2.15.321.
void ScriptHalvoConnect(FakeInstrument& fake, std::uint16_t idMapVersion = 1);
// A Rilko of protocol version 2 whose connect succeeds and whose first step
// after it (the power-on check, MTRG 1) meets a link that closes: the
// library keeps the connection, the connect returns 100.
void ScriptRilkoFailingAfterTheConnect(FakeInstrument& fake);
// A Halvo's measurement as the connect's model reads it (after
// ScriptHalvoConnect): the start and its stop, an idle poll, the trigger
// flag and the reading (31 values from 20 + offset up, and a gloss of
// 85.5), and the conditions (area, mode, specular component, UV).  Each
// reply is the one `answer` makes of the command, its variant and its
// fields where given (the fake_instrument program's silences), else those
// fields.
using MeasuringAnswer = std::function<FakeInstrument::Handler(const std::string& code, std::int32_t variant,
                                                              Fields fields)>;
void ScriptHalvoMeasuring(FakeInstrument& fake, float offset = 0.0f, const MeasuringAnswer& answer = {});
// Makes each reading of a measuring Halvo (after ScriptHalvoMeasuring) keep
// the instrument busy for `busy` from its start, as a real instrument's
// reading does: its status polls answer "running" until then, or until the
// stop.
void ScriptHalvoBusy(FakeInstrument& fake, std::chrono::milliseconds busy);

// A Halvo's stored samples (VALG_10 and VALG_11 of sample n): its header
// named "S<n>", its 39 values n x 100 + i and a gloss of n, so that a
// reading tells which sample it is.
void ScriptHalvoSamples(FakeInstrument& fake);
// A Halvo that keeps the measurement mode its setter (MCNS_4) sets, in
// `mode`, and reads it back (MCNG_4).
void ScriptHalvoKeptMode(FakeInstrument& fake, std::shared_ptr<std::atomic<int>> mode);

// Points the links made in its scope at other TCP limits (port, shorter
// waits) and restores the previous ones.
class WirelessLimitsScope {
public:
    explicit WirelessLimitsScope(const CWirelessLAN::Limits& limits) : saved_(CCommunication::GetWirelessLimits()) {
        CCommunication::SetWirelessLimits(limits);
    }
    ~WirelessLimitsScope() { CCommunication::SetWirelessLimits(saved_); }
    WirelessLimitsScope(const WirelessLimitsScope&) = delete;
    WirelessLimitsScope& operator=(const WirelessLimitsScope&) = delete;

    // Short waits for tests: one connect attempt, readiness checks of 100 ms.
    static CWirelessLAN::Limits Quick(std::uint16_t port = CWirelessLAN::kDefaultPort) {
        CWirelessLAN::Limits l;
        l.port = port;
        l.connectAttempts = 1;
        l.connectWindowMs = 1000;
        l.connectSliceMs = 100;
        l.readyWaitMs = 20;
        l.readyCycles = 5;
        return l;
    }

private:
    CWirelessLAN::Limits saved_;
};

}  // namespace velto::test
