// What one link has sent and heard, and its verdict on each reply it
// reads: a unit with no I/O and no clock of its own (every call that
// depends on the time is given it), so that the rules by which a reply is
// attributed to a sending are in one place and a table of cases holds them.
//
// It keeps:
// - the sendings whose reply has not come (owed), oldest first;
// - every reply heard within the copy window (a fingerprint of its first
//   packet, when it came, which sending it answered and the write epoch
//   then), however many;
// - the last reply of each sending's command and fields for the
//   connection, with the write epoch in which it came;
// - the write epoch: a count of the sendings of commands that change the
//   instrument (a command without reply fields: a setter, a calibration, a
//   reading's start), so that a reply heard before a write is never taken
//   for a read's answer after it, however long ago it came;
// - the codes sent within the window, so that a reply of a code never sent
//   is refused at once instead of being read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ReplyJudge {
public:
    // What one sending carried, as far as the judge needs it.
    struct Sending {
        std::uint32_t code = 0;
        std::int32_t variant = 0;
        std::uint64_t print = 0;  // the code and the whole payload (the fields)
        // The command only reads: it has reply fields, so it changes nothing
        // on the instrument (from its declaration).
        bool reads = false;
        bool SameAs(std::uint32_t c, std::int32_t v) const { return code == c && variant == v; }
    };
    // A reply, by its first packet.
    struct Reply {
        std::uint32_t code = 0;
        std::int32_t variant = -1;  // -1: a payload too short to hold one
        std::uint64_t print = 0;    // the first packet's fingerprint (never 0)
    };

    // How a reply of this sending's command (code and variant) compares
    // with what the link heard before.
    enum class Likeness {
        New,   // alike nothing heard within the window, nor the last reply of these fields before a write
        Same,  // a read's: alike a reply that answered these same fields with no write sent since
        Other, // alike a reply that answered other fields, came before a write sent since, or is not known
    };

    // The verdict on a reply read while a sending waits for its answer.
    enum class Verdict {
        Take,    // this sending's answer
        Ask,     // it may carry another sending's answer: the identity question tells
        Late,    // an owed sending's late reply: read whole and dropped, settling it
        Copy,    // a copy of a reply heard, or of a code the link heard of lately: dropped, read on
        Broken,  // this sending's code but no reply of it (another variant, none): its answer, refused
        Stray,   // a code nothing sent within the window nor owed: this sending's answer, refused
    };

    explicit ReplyJudge(std::int32_t windowMs = 1000) : windowMs_(windowMs) {}
    void SetWindow(std::int32_t ms) { windowMs_ = ms; }
    std::int32_t Window() const { return windowMs_; }
    // A new connection: nothing sent on the old one is owed or heard.
    void Clear();

    // A sending went (each attempt, each question).
    void NoteSent(const Sending& s, std::int64_t now);
    // Whether a reply's code is one the link sent within the window, heard
    // within it, or owes.
    bool Known(std::uint32_t code, std::int64_t now) const;

    // The verdict on the reply `r` read during the exchange `exchange` that
    // sent `s` (a reply's first packet, found on the line).
    Verdict Judge(const Sending& s, const Reply& r, std::uint64_t exchange, std::int64_t now) const;
    // How a reply of `s`'s command and variant compares with what was heard.
    Likeness Like(const Sending& s, std::uint64_t print, std::int64_t now) const;
    // Whether `print` is the last reply of `s`'s fields and came before a
    // write sent since: what a bridge that holds a reply back and sends it
    // again would deliver to a read after that write.
    bool BeforeWrite(const Sending& s, std::uint64_t print) const;
    // Whether the question `q`'s answer `print` is alike an answer heard
    // within the window (a copy of an earlier answer is byte for byte a
    // fresh one).
    bool HeardWithin(std::uint64_t print, std::int64_t now) const;

    // The replies of `s`'s command that came before the identity
    // question's answer, in order, and the one that answers `s`.
    struct Candidate {
        std::uint64_t print;
        Likeness like;
    };
    enum class Choice { Chosen, Untold };
    // `owedBefore`: the sendings of this command owed before `s` (that a
    // reply may answer first); `othersOwed`: one of them carried other
    // fields or was another exchange's.  Where the answer came: the last
    // new reply, else the last alike a reply of these fields since the last
    // write, else the last (a reply alike one heard cannot be told from its
    // own answer alike it, where its own never came); Untold where the
    // replies do not account for every owed sending of other fields, or
    // where several unlike replies each alike another heard came.
    static Choice Choose(const std::vector<Candidate>& candidates, std::size_t owedBefore, bool othersOwed,
                         std::size_t& chosen);

    // Owed sendings.
    struct Owed {
        Sending sent;
        std::uint64_t exchange;  // the exchange that sent it (a number per command exchange)
        std::uint64_t epoch;     // the write epoch after it went
        // A reply to its fields was taken for its answer where the link
        // could not tell whose it was: its late reply is dropped, but no
        // later sending has to account for it.
        bool maybeAnswered;
    };
    void NoteOwed(const Sending& s, std::uint64_t exchange, bool maybeAnswered = false);
    // The oldest owed sending of a code and variant (Owing().end() if none).
    std::vector<Owed>::iterator OldestOwed(std::uint32_t code, std::int32_t variant);
    std::vector<Owed>::const_iterator OldestOwed(std::uint32_t code, std::int32_t variant) const;
    // A reply of `it` came: it and every owed sending before it are settled
    // (the instrument answers in order).
    void Settle(std::vector<Owed>::iterator it);
    void SettleAll() { owed_.clear(); }
    void Forget(std::uint32_t code, std::int32_t variant);
    const std::vector<Owed>& Owing() const { return owed_; }

    // A reply heard (or a copy of one heard again): `answered` is the
    // sending it answered (0: not known).
    void NoteHeard(const Reply& r, std::uint64_t answered, std::int64_t now);
    // The reply taken for `s`'s answer: heard, and the last of its fields.
    void NoteAnswer(const Sending& s, const Reply& r, std::int64_t now);
    // Whether a reply heard within the window of this fingerprint was
    // attributed to a sending (a refused reply's copy was never).
    bool AttributedWithin(std::uint64_t print, std::int64_t now) const;

    std::uint64_t Epoch() const { return epoch_; }
    // A copy came (a reply the link had heard, dropped as such, or heard
    // twice within one exchange): the line copies replies now.
    void NoteCopy(std::int64_t now) { copyAtMs_ = now; }
    bool CopiesLately(std::int64_t now) const { return copyAtMs_ != 0 && now - copyAtMs_ <= windowMs_; }

private:
    struct Heard {
        std::uint64_t print;
        std::uint32_t code;
        std::int64_t atMs;
        std::uint64_t answered;
        std::uint64_t epoch;
    };
    struct Last {
        std::uint64_t print;
        std::uint64_t epoch;
    };
    const Heard* Find(std::uint64_t print, std::int64_t now) const;
    void Prune(std::int64_t now);

    std::int32_t windowMs_;
    std::uint64_t epoch_ = 0;
    std::vector<Owed> owed_;
    std::vector<Heard> heard_;  // oldest first, each print once
    // Until then, replies were forgotten within the window (the memory's
    // bound): a reply alike nothing known may still be a copy.
    std::int64_t blindUntil_ = 0;
    std::int64_t copyAtMs_ = 0;  // when a copy last came (0: none)
    std::unordered_map<std::uint64_t, Last> last_;  // by the sending's print
    struct SentCode {
        std::uint32_t code;
        std::int64_t atMs;
    };
    std::vector<SentCode> sentCodes_;  // each code once, the latest time
};
