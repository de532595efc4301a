// The instrument link's whole decision, as one machine with no I/O and no
// clock: what to send, what to read and until when, how a reply is found
// among the bytes that arrive, which reply answers which sending, when the
// instrument is asked who it is, retries, time-outs and reopenings.  It is
// fed events (bytes and when they came, a write's outcome, a deadline
// reached) and answers with actions (write these bytes, read until a time,
// wait for the line to fall quiet, reopen the transport, the exchange is
// over); whoever drives it (CCommunication over a real transport, the
// tests' line simulation) performs each action and feeds back what came of
// it.  Given the same events it takes the same decisions.
//
// The packets (InstrumentPacket.h) go as the Part of the packet protocol
// lays them out; an exchange is its command's packets, acknowledged but the
// last, then the reply's packets, each asked for but the first.  What the
// machine adds to that exchange only where the line gave cause:
//
// - Every reply is attributed to what was sent, or dropped.  The machine
//   keeps what it sent without hearing an answer (owed), a fingerprint of
//   every reply it heard (however long ago, up to a bound), and the answer
//   it took last for each command and fields, with the count of writes
//   sent since (a write: a command without reply fields).
// - A reply of the sending's command and variant is taken at once where it
//   cannot be another sending's: bytes never heard before with no sending
//   of the command with other fields owed, or, for a read, the very answer
//   it took last for these fields with no write sent since (a read repeated
//   costs its own exchange alone; a read of the instrument's own
//   description, whatever was written since).  Otherwise (bytes heard
//   before, answers owed) the instrument is asked who it is (an identity
//   question), which it answers after everything sent before: the replies
//   of the command that come before that answer are ordered, the last one
//   never heard before is the sending's own where they account for every
//   sending owed.  A read whose reply is one heard before is sent once more
//   beside the question, so that its own answer comes where the first was
//   lost, and twice more where that reply was taken a few replies before
//   for other fields or for these before a write (a replay may stand in the
//   place of both); sendings answered alike, each before the question's
//   answer, answer the call.  An identity answer that waited before the
//   question was written is no answer to it.
// - Bytes that begin no reply are skipped to a reply's start; a whole reply
//   of another command is dropped (of one never sent: the sending's reply,
//   refused); a reply that came and was refused costs the call a retry once
//   the line is quiet, and no later call anything.
// - After a time-out the next reply of the line is taken only once the
//   instrument there has said who it is; over TCP the reopened connection
//   asks it before anything else goes there.  An answer that names another
//   instrument closes the link.
//
// The rule's parts can be switched off one at a time (Rules), for the tests
// that show each one is needed and the runs that weigh them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Communication/InstrumentPacket.h"
#include "Communication/LinkTask.h"

class LinkMachine {
public:
    // Exception codes the machine ends an exchange with (Errors).
    static constexpr int kPortIo = -9989;
    static constexpr int kEncode = -9990;
    static constexpr int kChecksum = -9988;
    static constexpr int kReceiveData = -9987;
    static constexpr int kTimeout = -9986;

    static constexpr std::size_t kReceiveLimit = 9830400;
    // How long the line must stay quiet before the link sends again after
    // bytes it could not take: longer than a USB adapter's delivery interval
    // (16 ms), so that the rest of what was coming has come.
    static constexpr std::int32_t kQuietMs = 50;
    // What the identity question may take beyond the sending it tells
    // apart (the instrument answers it right after that sending's reply).
    static constexpr std::int32_t kQuestionMs = 1000;
    // The look at what waits before a sending reads each reply briefly.
    static constexpr std::int32_t kWaitingReadMs = 200;

    // What one sending carries: its code and payload (the variant first),
    // whether it only reads (it has reply fields), whether it carries a
    // secret, and a fingerprint of code and payload (its fields).
    struct Sending {
        std::uint32_t code = 0;
        std::int32_t variant = 0;
        std::vector<std::uint8_t> payload;
        bool reads = false;
        // A read of what no write changes (the instrument's own description:
        // its product, serial number, versions, wavelengths).
        bool constant = false;
        bool secret = false;
        std::uint64_t print = 0;
        static std::uint64_t PrintOf(std::uint32_t code, const std::vector<std::uint8_t>& payload);
    };

    // The identity questions, asked in turn, and the reading of an answer:
    // empty where it names the connection's instrument, else what it names.
    struct Identity {
        std::vector<Sending> questions;
        std::function<std::string(std::size_t turn, const std::vector<InstrumentRecvPacket>& answer)> other;
        // Given the first question's answer (it names the instrument) of an
        // instrument that answered as another, before the link closes.
        std::function<void(const std::vector<InstrumentRecvPacket>& answer)> name;
        bool Set() const { return !questions.empty() && static_cast<bool>(other); }
    };

    // The parts of the rule of evidence (all on in production).
    struct Rules {
        // A read whose reply is the answer it took last for its fields with
        // no write since is taken without a question.
        bool repeatedReads = true;
        // A reply heard before (not the above) is told by the question.
        bool askKnown = true;
        // A read told by the question is sent once more beside it (twice
        // more where its reply was taken before for other fields, or for
        // these before a write).
        bool resendReads = true;
        // A write told by the question takes its one reply heard before (a
        // write's reply is the status every write of its command answers);
        // else the write is sent again.
        bool loneWrite = true;
        // After a time-out, a refused reply, an unanswered question, or a
        // reply that took longer than a question, the next reply is told by
        // the question that names the instrument.
        bool askAfterTimeout = true;
        // The questions are asked in turn (a late or copied answer of the
        // one before is no answer to this one); else the first, which names
        // the instrument, each time.
        bool alternate = true;
    };

    // What the driver does next.
    struct Action {
        enum Kind : std::uint8_t {
            Write,    // write `size` bytes at `bytes`, within the exchange's time-out
            Read,     // read up to `want` bytes, waiting until `until` at most
            Waiting,  // how many bytes wait to be read now (no wait)
            Clear,    // drop what the line holds now
            Quiet,    // read and drop until nothing came for `quietMs`, or until `until`
            Probe,    // whether bytes wait or come within the transport's own short wait
            Reopen,   // close the transport and open it again, with the time-out `quietMs`
            Close,    // close the transport: another instrument answered there
            Done,     // the exchange is over: `code` (the reply in Reply())
        };
        Kind kind = Done;
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
        std::size_t want = 0;
        std::int64_t until = 0;
        std::int32_t quietMs = 0;
        int code = 0;
    };
    // What came of it; `now` is the driver's clock (milliseconds) after it.
    struct Event {
        enum Kind : std::uint8_t {
            Wrote, WriteFailed, WriteTimedOut,  // Write
            Bytes, TimedOut, ReadFailed,        // Read
            Flag,                               // Waiting, Probe: `flag`
            Did,                                // Clear, Quiet, Close
            Reopened, ReopenFailed,             // Reopen
        };
        Kind kind = Did;
        std::int64_t now = 0;
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
        bool flag = false;
    };

    // The reply's parse into the command's fields (ParseReply): the
    // converted status, -9987 for a reply the command rejects.
    using Parse = std::function<int(const std::vector<InstrumentRecvPacket>&)>;

    LinkMachine();
    ~LinkMachine();
    LinkMachine(const LinkMachine&) = delete;
    LinkMachine& operator=(const LinkMachine&) = delete;

    // Settings (between exchanges).
    void SetTcp(bool tcp) { tcp_ = tcp; }
    // The port name the log lines show.
    void SetPortName(std::string name) { port_ = std::move(name); }
    bool Tcp() const { return tcp_; }
    void SetProtocolType(std::uint8_t type) { stuffing_ = type == 1; }
    void SetPacketBufferSize(std::size_t bytes) { packetBuffer_ = bytes; }
    std::size_t PacketBufferSize() const { return packetBuffer_; }
    void SetIdentity(Identity identity) { identity_ = std::move(identity); }
    void SetRules(const Rules& rules) { rules_ = rules; }
    const Rules& GetRules() const { return rules_; }
    // A connection was opened (Open): nothing of the last one's input
    // remains; over TCP nothing it owed can be answered on this one.
    void NewConnection();
    // The closing commands from here on: each exchange waits at most for
    // what is left of one bound of `boundMs` from the first of them, none
    // is retried after a time-out, none begins once one went unanswered.
    void CloseWithin(std::int32_t boundMs);

    // One exchange: its first action.  `timeoutMs` <= 0 waits for nothing.
    Action Begin(const Sending& sending, std::int32_t timeoutMs, Parse parse, std::int64_t now);
    // The event of the last action: the next action.
    Action Feed(const Event& event);
    // Ends the exchange in progress wherever it is (the driver gave it up).
    void Abort();
    bool Busy() const { return !task_.Done(); }

    // After Done: the reply taken (its packets), whether the instrument
    // answered the exchange's last sending, and what another instrument
    // that answered the identity question named (empty: none).
    const std::vector<InstrumentRecvPacket>& Reply() const { return reply_; }
    bool Answered() const { return answered_; }
    const std::string& Other() const { return other_; }
    // The identity questions this exchange asked (for the tests' counts).
    int QuestionsAsked() const { return asked_; }
    // Where the steps' frames come from.
    link_task::FramePool& Frames() { return frames_; }

private:
    using Task = link_task::Task<int>;

    // A reply's first packet as found on the line, with its fingerprint.
    struct Found {
        InstrumentRecvPacket first;
        std::uint64_t print = 0;  // of the whole reply once read (header, payload, checksum of each packet)
        std::int32_t variant = -1;
        bool intact = true;       // every packet's checksum holds
        bool early = false;       // it began in bytes that had come before the question was written
    };
    // Where a reply's start is looked for.
    struct Look {
        std::int64_t deadline = 0;
        std::uint32_t code = 0;      // the sending's
        std::uint32_t question = 0;  // the question's, while one is asked
        bool arrivingOnly = false;   // only what arrives now (before a sending)
    };
    struct Owed {
        std::uint32_t code;
        std::int32_t variant;
        std::uint64_t print;
        std::uint64_t exchange;
        std::uint64_t writes;  // writes sent before it
    };
    struct Heard {
        std::uint64_t at;        // its place in the order heard (for the bound)
        std::uint64_t answered;  // the sending it was taken for last (its print; 0: none)
        std::uint64_t answeredAt;  // then: the count of replies heard
        std::uint64_t answeredWrites;  // and the writes sent
    };
    struct Answer {
        std::uint64_t reply;
        std::uint64_t writes;
    };

    // The steps, each ending with 0 or an exception code.
    Task Exchange();
    Task Attempt(int attempt);
    Task SendAll(const Sending& s);
    Task SendPacket(const InstrumentSendPacket& packet);
    Task ReadPlain(InstrumentRecvPacket& packet);
    Task FindReply(const Look& look, Found& found);
    Task ReadRest(Found& found, std::vector<InstrumentRecvPacket>& packets);
    Task Receive(int attempt);
    Task Tell(Found first, std::vector<InstrumentRecvPacket> packets, int attempt);
    Task TakeWaiting(int attempt);
    // The question that names the instrument, alone (its answer awaited
    // `withinMs` at most where that is shorter than the time-out).
    Task AskAlone(std::int32_t withinMs = 0);
    // Another instrument answered question `turn` (its answer `answer`):
    // the first question names it (asked now where `turn` was another),
    // then the link closes.
    Task Another(std::size_t turn, std::vector<InstrumentRecvPacket> answer);
    Task Quiet();

    // One action to the driver; the event it brings back.
    struct Do {
        LinkMachine& m;
        Action action;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept {
            m.pending_ = action;
            m.resume_ = h;
        }
        Event await_resume() const noexcept {
            m.now_ = m.event_.now;
            return m.event_;
        }
    };
    Do Read(std::size_t want, std::int64_t until) { return Do{*this, {Action::Read, nullptr, 0, want, until}}; }
    Do Simple(Action::Kind kind) { return Do{*this, {kind}}; }

    // The bytes a read brought, into the input (stuffing removed).
    void TakeBytes(const Event& e);
    std::size_t InputSize() const { return in_.size() - head_; }
    const std::uint8_t* Input() const { return in_.data() + head_; }
    void Consume(std::size_t n);
    void DropInput();
    // Asks identity question `q`: counted, then what waits to be read by
    // then is read, so that an identity answer that begins in it (a late or
    // a copied one) is known for no answer to the question, then it is
    // written.  (The mark before the writing, not after it: an answer that
    // came before a look after the writing could be the question's own.)
    Task Ask(const Sending& q);
    // How long an identity question's answer is waited for: the question's
    // time, or the exchange's time-out where shorter.
    std::int32_t QuestionMs() const;

    // The evidence.
    bool HeardBefore(std::uint64_t print) const { return heard_.count(print) != 0; }
    void NoteHeard(std::uint64_t print);
    void NoteAnswer(const Sending& s, std::uint64_t reply);
    bool SameAsLast(const Sending& s, std::uint64_t reply) const;
    // Whether a reply was taken a few replies before for other fields, or
    // for these before a write.
    bool TakenBefore(const Sending& s, std::uint64_t reply) const;
    void Owe(const Sending& s);
    // The oldest owed sending of a code and variant (owed_.end(): none).
    std::deque<Owed>::iterator OwedOf(std::uint32_t code, std::int32_t variant);
    void SettleThrough(std::deque<Owed>::iterator it) { owed_.erase(owed_.begin(), it + 1); }
    // Owed sendings of `s`'s command that another answer may be (other
    // fields, or another exchange's write).
    int OwedOthers(const Sending& s) const;
    bool MayHear(const Look& look, std::uint32_t code) const;
    bool CodeSent(std::uint32_t code) const;
    std::int64_t Deadline(std::int32_t ms) const;
    bool ClosingOver() const;

    // (Declared first: the tasks' frames go back to it as they end.)
    link_task::FramePool frames_;

    // Settings.
    bool tcp_ = false;
    std::size_t early_ = 0;  // bytes of the input ahead that had come before the last question went out
    std::string port_;
    bool stuffing_ = false;
    std::size_t packetBuffer_ = 1024;
    Identity identity_;
    Rules rules_;
    std::int32_t closingBoundMs_ = -1;
    std::int64_t closingDeadline_ = 0;
    bool closingBegun_ = false;  // the closing commands' bound runs (from the first of them)

    // The exchange in progress.
    Task task_;
    Action pending_;
    Event event_;
    std::coroutine_handle<> resume_;
    Sending sending_;
    Parse parse_;
    std::int32_t timeoutMs_ = 0;
    std::int64_t now_ = 0;
    std::int64_t sentAt_ = 0;  // when the command of the attempt went
    std::vector<InstrumentRecvPacket> reply_;
    bool answered_ = true;
    bool receiving_ = false;  // the exchange's command went out: its reply is awaited
    std::string other_;
    int asked_ = 0;
    // The replies an attempt of this exchange met before a question's
    // answer and could not tell (a later attempt that meets them again).
    std::vector<std::uint64_t> told_;
    bool mixed_ = false;  // an attempt of this exchange met replies of the command unlike each other
    std::uint64_t exchange_ = 0;
    std::vector<std::uint8_t> out_;  // the packet being written

    // The input: bytes read and not yet taken.
    std::vector<std::uint8_t> in_;
    std::size_t head_ = 0;
    ByteStuffingRemover remover_;

    // What the link knows of the line (kept across exchanges).
    std::deque<Owed> owed_;
    std::unordered_map<std::uint64_t, Heard> heard_;
    std::deque<std::uint64_t> heardOrder_;
    std::uint64_t heardCount_ = 0;
    std::unordered_map<std::uint64_t, Answer> last_;  // by the sending's print
    std::deque<std::uint64_t> lastOrder_;
    std::uint64_t writes_ = 0;  // writes sent on the link
    std::vector<std::uint32_t> codesSent_;
    bool suspect_ = false;      // a time-out was met: the next reply is told by the question
    bool unverified_ = false;   // a TCP reopening: the question goes first
    std::size_t questionTurn_ = 0;
};
