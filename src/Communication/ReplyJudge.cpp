#include "Communication/ReplyJudge.h"

#include <algorithm>

namespace {
// Bounds of the memories: far more than a line carries in a window (a
// download over TCP hears a few hundred replies a second), so that they
// only stop a peer that sends without end from growing them.
constexpr std::size_t kHeardCap = 8192;
constexpr std::size_t kLastCap = 1u << 16;
constexpr std::size_t kOwedKept = 8;
}  // namespace

void ReplyJudge::Clear() {
    owed_.clear();
    heard_.clear();
    last_.clear();
    sentCodes_.clear();
    blindUntil_ = 0;
    copyAtMs_ = 0;
}

void ReplyJudge::NoteSent(const Sending& s, std::int64_t now) {
    if (!s.reads) ++epoch_;
    sentCodes_.erase(std::remove_if(sentCodes_.begin(), sentCodes_.end(),
                                    [&](const SentCode& c) { return c.code == s.code || now - c.atMs > windowMs_; }),
                     sentCodes_.end());
    sentCodes_.push_back({s.code, now});
}

bool ReplyJudge::Known(std::uint32_t code, std::int64_t now) const {
    if (std::any_of(owed_.begin(), owed_.end(), [code](const Owed& o) { return o.sent.code == code; })) return true;
    if (std::any_of(sentCodes_.begin(), sentCodes_.end(),
                    [&](const SentCode& c) { return c.code == code && now - c.atMs <= windowMs_; }))
        return true;
    return std::any_of(heard_.begin(), heard_.end(),
                       [&](const Heard& h) { return h.code == code && now - h.atMs <= windowMs_; });
}

const ReplyJudge::Heard* ReplyJudge::Find(std::uint64_t print, std::int64_t now) const {
    if (windowMs_ <= 0) return nullptr;
    for (auto it = heard_.rbegin(); it != heard_.rend(); ++it)
        if (it->print == print) return now - it->atMs <= windowMs_ ? &*it : nullptr;
    return nullptr;
}

bool ReplyJudge::HeardWithin(std::uint64_t print, std::int64_t now) const { return Find(print, now) != nullptr; }

bool ReplyJudge::AttributedWithin(std::uint64_t print, std::int64_t now) const {
    const Heard* h = Find(print, now);
    return h != nullptr && h->answered != 0;
}

ReplyJudge::Likeness ReplyJudge::Like(const Sending& s, std::uint64_t print, std::int64_t now) const {
    // (A window of 0: no reply is taken for a copy, nor for an earlier one.)
    if (windowMs_ <= 0) return Likeness::New;
    if (s.reads) {
        // The last reply of these fields, at any age: alike it after a
        // write sent since, it may be a reply held back from before that
        // write (a bridge's), which no read after it may take.
        if (const auto it = last_.find(s.print); it != last_.end() && it->second.print == print)
            return it->second.epoch == epoch_ ? Likeness::Same : Likeness::Other;
    }
    const Heard* h = Find(print, now);
    if (h == nullptr) return now < blindUntil_ ? Likeness::Other : Likeness::New;
    if (s.reads && h->answered == s.print && h->epoch == epoch_) return Likeness::Same;
    return Likeness::Other;
}

bool ReplyJudge::BeforeWrite(const Sending& s, std::uint64_t print) const {
    if (windowMs_ <= 0 || !s.reads) return false;
    const auto it = last_.find(s.print);
    return it != last_.end() && it->second.print == print && it->second.epoch != epoch_;
}

ReplyJudge::Verdict ReplyJudge::Judge(const Sending& s, const Reply& r, std::uint64_t, std::int64_t now) const {
    if (!s.SameAs(r.code, r.variant)) {
        // (A late reply of an owed sending settles it even where it is
        // alike a reply heard before: that may be its twin's.)
        if (OldestOwed(r.code, r.variant) != owed_.end()) return Verdict::Late;
        // This sending's code with another variant or none: its broken
        // reply, but for a copy of a reply the link attributed (another
        // variant's answer, heard again).
        if (r.code == s.code) return AttributedWithin(r.print, now) ? Verdict::Copy : Verdict::Broken;
        if (Find(r.print, now) != nullptr) return Verdict::Copy;
        return Known(r.code, now) ? Verdict::Copy : Verdict::Stray;
    }
    const Likeness like = Like(s, r.print, now);
    const auto ownKey = [&](const Owed& o) { return o.sent.SameAs(r.code, r.variant); };
    if (s.reads) {
        // A read alike a reply of its own fields since the last write, or
        // owed sendings of those fields since then: whichever sending it
        // answers, it carries the answer the instrument gives these fields
        // now (at most the window old).
        if (like == Likeness::Other) return Verdict::Ask;
        const bool owedOther = std::any_of(owed_.begin(), owed_.end(), [&](const Owed& o) {
            return ownKey(o) && (o.sent.print != s.print || o.epoch != epoch_);
        });
        return owedOther ? Verdict::Ask : Verdict::Take;
    }
    const bool owed = std::any_of(owed_.begin(), owed_.end(), ownKey);
    return like != Likeness::New || owed ? Verdict::Ask : Verdict::Take;
}

ReplyJudge::Choice ReplyJudge::Choose(const std::vector<Candidate>& candidates, std::size_t owedBefore, bool othersOwed,
                                      std::size_t& chosen) {
    if (candidates.empty()) return Choice::Untold;
    // Replies that answer a sending of these fields: new ones, or alike an
    // answer to them since the last write.
    const std::size_t told = static_cast<std::size_t>(std::count_if(
        candidates.begin(), candidates.end(), [](const Candidate& c) { return c.like != Likeness::Other; }));
    if (othersOwed && told < owedBefore + 1) return Choice::Untold;
    for (const Likeness wanted : {Likeness::New, Likeness::Same})
        for (std::size_t i = candidates.size(); i-- > 0;)
            if (candidates[i].like == wanted) {
                chosen = i;
                return Choice::Chosen;
            }
    // Every reply alike one heard before: where they are alike each other,
    // this sending's own is one of them or was lost (which the link cannot
    // tell); unlike each other, which one is its own cannot be told.
    const std::uint64_t print = candidates.back().print;
    if (std::any_of(candidates.begin(), candidates.end(), [print](const Candidate& c) { return c.print != print; }))
        return Choice::Untold;
    chosen = candidates.size() - 1;
    return Choice::Chosen;
}

void ReplyJudge::NoteOwed(const Sending& s, std::uint64_t exchange, bool maybeAnswered) {
    if (owed_.size() >= kOwedKept) owed_.erase(owed_.begin());
    owed_.push_back({s, exchange, epoch_, maybeAnswered});
}

std::vector<ReplyJudge::Owed>::iterator ReplyJudge::OldestOwed(std::uint32_t code, std::int32_t variant) {
    return std::find_if(owed_.begin(), owed_.end(), [&](const Owed& o) { return o.sent.SameAs(code, variant); });
}

std::vector<ReplyJudge::Owed>::const_iterator ReplyJudge::OldestOwed(std::uint32_t code, std::int32_t variant) const {
    return std::find_if(owed_.begin(), owed_.end(), [&](const Owed& o) { return o.sent.SameAs(code, variant); });
}

void ReplyJudge::Settle(std::vector<Owed>::iterator it) { owed_.erase(owed_.begin(), it + 1); }

void ReplyJudge::Forget(std::uint32_t code, std::int32_t variant) {
    owed_.erase(std::remove_if(owed_.begin(), owed_.end(), [&](const Owed& o) { return o.sent.SameAs(code, variant); }),
                owed_.end());
}

void ReplyJudge::Prune(std::int64_t now) {
    const auto fresh = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return now - h.atMs <= windowMs_; });
    heard_.erase(heard_.begin(), fresh);
}

void ReplyJudge::NoteHeard(const Reply& r, std::uint64_t answered, std::int64_t now) {
    Prune(now);
    std::uint64_t epoch = epoch_;
    const auto same = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.print == r.print; });
    if (same != heard_.end()) {
        // A copy keeps its reply known; what it answered, and when, stays
        // known too.
        if (answered == 0) {
            answered = same->answered;
            epoch = same->epoch;
        }
        heard_.erase(same);
    }
    if (heard_.size() >= kHeardCap) {
        if (now - heard_.front().atMs <= windowMs_) blindUntil_ = heard_.front().atMs + windowMs_;
        heard_.erase(heard_.begin());
    }
    heard_.push_back({r.print, r.code, now, answered, epoch});
}

void ReplyJudge::NoteAnswer(const Sending& s, const Reply& r, std::int64_t now) {
    NoteHeard(r, s.print, now);
    if (last_.size() >= kLastCap && last_.find(s.print) == last_.end()) {
        // (Forgotten: a read's reply held back from before a write could
        // pass for new, so every read asks within the window from here.)
        last_.clear();
        blindUntil_ = now + windowMs_;
    }
    last_[s.print] = {r.print, epoch_};
}
