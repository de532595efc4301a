// The link's judgement of replies, case by case, without a line: each row
// is a history of sendings and replies heard, then one sending and the
// reply read during it, and the verdict the judge must give.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Communication/ReplyJudge.h"

namespace reply_judge {

using Verdict = ReplyJudge::Verdict;
using Likeness = ReplyJudge::Likeness;

// Drives ReplyJudge with invented times in milliseconds, so that each verdict follows from the
// noted history alone. Sent and Heard build sendings and replies, and Answered notes a pair of
// them in that order. Cases holds the table, which one test checks with a window of 1000 and
// another with a window of 0. The remaining tests ask about single rules: likeness to earlier
// replies, replies from before a write, the choice among candidates, and which codes are known.
// Whether a sending reads or writes matters throughout, since a write puts earlier read replies in
// doubt.
constexpr std::uint32_t WireCode(const char (&text)[5]) {
    return std::uint32_t(static_cast<unsigned char>(text[0])) | std::uint32_t(static_cast<unsigned char>(text[1])) << 8 |
           std::uint32_t(static_cast<unsigned char>(text[2])) << 16 | std::uint32_t(static_cast<unsigned char>(text[3])) << 24;
}

// A sending of a command with one field value; `reads`: it has reply fields.
ReplyJudge::Sending Sent(std::uint32_t code, std::int32_t variant, int field, bool reads) {
    // For one code and variant the XOR keeps different fields apart, so two sendings agree in this
    // value exactly when their fields do.
    return {code, variant, (std::uint64_t{code} << 32) ^ (std::uint64_t(variant) << 16) ^ std::uint64_t(field + 1), reads};
}
// A reply of a command carrying one value (alike replies carry equal ones).
ReplyJudge::Reply Heard(std::uint32_t code, std::int32_t variant, int value) {
    // Replies of one code and variant have equal prints exactly when their values are equal.
    // Adding 2 keeps a variant of -1 positive, so no sign bits spread into the code.
    return {code, variant, (std::uint64_t{code} << 24) ^ (std::uint64_t(variant + 2) << 8) ^ std::uint64_t(value + 7) ^ 0x5500000000000000ull};
}

const std::uint32_t kPoll = WireCode("STSG"), kModeGet = WireCode("MCNG"), kModeSet = WireCode("MCNS"), kSample = WireCode("SMPG"),
                    kStart = WireCode("MEAS"), kSpectrum = WireCode("MSCG"), kCal = WireCode("CALB"), kIdentity = WireCode("INIG");
// The last argument decides how the judge treats a sending: true for reads, false for those such
// as kStartS, SetS and CalS, which count as writes and cut off earlier read replies.
const auto kPollS = Sent(kPoll, 1, 0, true);
const auto kGetS = Sent(kModeGet, 4, 0, true);
const auto kStartS = Sent(kStart, 0, 0, false);
const auto kSpectrumS = Sent(kSpectrum, 10, 0, true);
ReplyJudge::Sending SetS(int mode) { return Sent(kModeSet, 4, mode, false); }
ReplyJudge::Sending SampleS(int n) { return Sent(kSample, 2, n, true); }
ReplyJudge::Sending CalS(int type) { return Sent(kCal, 0, type, false); }

// One exchange that got its answer at `t`.
void Answered(ReplyJudge& j, const ReplyJudge::Sending& s, const ReplyJudge::Reply& r, std::int64_t t) {
    j.NoteSent(s, t);
    j.NoteAnswer(s, r, t);
}

struct JudgedCase {
    const char* name;
    std::function<void(ReplyJudge&)> history;  // up to t = 10000
    ReplyJudge::Sending sending;
    ReplyJudge::Reply reply;
    std::int64_t at;  // when the reply is read
    Verdict verdict;
};

const std::vector<JudgedCase>& Cases() {
    static const std::vector<JudgedCase> cases = {
        // A read repeated with no write between takes a reply alike its
        // last one: no question.
        {"a poll alike the poll before", [](ReplyJudge& j) { Answered(j, kPollS, Heard(kPoll, 1, 1), 10000); }, kPollS,
         Heard(kPoll, 1, 1), 10050, Verdict::Take},
        {"a setting read again", [](ReplyJudge& j) { Answered(j, kGetS, Heard(kModeGet, 4, 2), 10000); }, kGetS,
         Heard(kModeGet, 4, 2), 10010, Verdict::Take},
        {"a stored sample read again",
         [](ReplyJudge& j) { Answered(j, SampleS(3), Heard(kSample, 2, 3), 10000); }, SampleS(3), Heard(kSample, 2, 3),
         10010, Verdict::Take},
        {"a poll alike one two polls back",
         [](ReplyJudge& j) {
             // Both replies answered the same fields and no write came between, so the older value
             // may return without raising a question.
             Answered(j, kPollS, Heard(kPoll, 1, 1), 9900);
             Answered(j, kPollS, Heard(kPoll, 1, 0), 10000);
         },
         kPollS, Heard(kPoll, 1, 1), 10050, Verdict::Take},
        {"polls owed since the last write: alike replies answer them",
         [](ReplyJudge& j) {
             Answered(j, kPollS, Heard(kPoll, 1, 0), 9000);
             // Four polls stay unanswered, so the reply may belong to one of them. With no write
             // since, it serves the current poll just as well.
             for (int k = 0; k < 4; ++k) {
                 j.NoteSent(kPollS, 9100 + k);
                 j.NoteOwed(kPollS, 1 + static_cast<std::uint64_t>(k));
             }
         },
         kPollS, Heard(kPoll, 1, 0), 9500, Verdict::Take},
        // A reply from before a write answers no read after it, at any age.
        {"a getter after a setter, alike the getter before it 5 s ago",
         [](ReplyJudge& j) {
             // The first answer is 5000 old, five times the window, yet the write at 9990 puts it
             // in doubt: the reply may be a copy showing the setting from before the change.
             Answered(j, kGetS, Heard(kModeGet, 4, 0), 5000);
             Answered(j, SetS(2), Heard(kModeSet, 4, 0), 9990);
         },
         kGetS, Heard(kModeGet, 4, 0), 10000, Verdict::Ask},
        {"a reading's spectrum alike the previous reading's, 3 s old",
         [](ReplyJudge& j) {
             // kStartS counts as a write, so a spectrum like the one heard at 7000 is not taken
             // for the new one without asking.
             Answered(j, kSpectrumS, Heard(kSpectrum, 10, 1), 7000);
             Answered(j, kStartS, Heard(kStart, 0, 0), 9900);
         },
         kSpectrumS, Heard(kSpectrum, 10, 1), 10000, Verdict::Ask},
        {"a getter owed from before a write",
         [](ReplyJudge& j) {
             // No reply to this getter was heard, so there is no likeness to go by; the doubt
             // comes from the owed answer, which may date from before the write at 9500.
             j.NoteSent(kGetS, 9000);
             j.NoteOwed(kGetS, 1);
             Answered(j, SetS(1), Heard(kModeSet, 4, 0), 9500);
         },
         kGetS, Heard(kModeGet, 4, 1), 9600, Verdict::Ask},
        // A reply alike one that answered other fields.
        {"sample 4 alike sample 3's reply",
         [](ReplyJudge& j) { Answered(j, SampleS(3), Heard(kSample, 2, 3), 10000); }, SampleS(4), Heard(kSample, 2, 3),
         10020, Verdict::Ask},
        {"sample 10 alike sample 1's, after 30 replies in the window",
         [](ReplyJudge& j) {
             // Sample 1 is heard at 9710 and sample 30 at 10000. At 10010 the first is 300 old and
             // still inside the window, so the 29 replies after it must not push it out of memory.
             for (int n = 1; n <= 30; ++n) Answered(j, SampleS(n), Heard(kSample, 2, n), 9700 + 10 * n);
         },
         SampleS(31), Heard(kSample, 2, 1), 10010, Verdict::Ask},
        // A write whose reply is alike one heard lately asks; beyond the
        // window it takes it.
        {"a setter alike the setter a moment before",
         [](ReplyJudge& j) { Answered(j, SetS(1), Heard(kModeSet, 4, 0), 9900); }, SetS(2), Heard(kModeSet, 4, 0),
         10000, Verdict::Ask},
        {"the white calibration alike the zero's",
         [](ReplyJudge& j) { Answered(j, CalS(0), Heard(kCal, 0, 0), 9900); }, CalS(1), Heard(kCal, 0, 0), 10000,
         Verdict::Ask},
        {"a setter alike the setter 2 s before",
         [](ReplyJudge& j) { Answered(j, SetS(1), Heard(kModeSet, 4, 0), 8000); }, SetS(2), Heard(kModeSet, 4, 0),
         10000, Verdict::Take},
        {"a new reply with nothing owed", [](ReplyJudge&) {}, kGetS, Heard(kModeGet, 4, 1), 10000, Verdict::Take},
        // Replies of other codes and variants.
        {"a code never sent", [](ReplyJudge& j) { Answered(j, kGetS, Heard(kModeGet, 4, 1), 9990); }, kPollS,
         Heard(WireCode("XXXX"), 0, 0), 10000, Verdict::Stray},
        {"a code sent lately, owed nothing",
         [](ReplyJudge& j) { Answered(j, kGetS, Heard(kModeGet, 4, 1), 9500); }, kPollS, Heard(kModeGet, 3, 9), 10000,
         Verdict::Copy},
        {"a copy of another command's reply",
         [](ReplyJudge& j) { Answered(j, kGetS, Heard(kModeGet, 4, 1), 9500); }, kPollS, Heard(kModeGet, 4, 1), 10000,
         Verdict::Copy},
        {"a short reply of this code", [](ReplyJudge&) {}, kPollS, Heard(kPoll, -1, 0), 10000, Verdict::Broken},
        {"a short reply again after one refused",
         [](ReplyJudge& j) {
             // The short reply was heard but not noted as an answer. Hearing it again must not
             // turn it into a copy or an acceptable reply.
             j.NoteSent(kPollS, 9900);
             j.NoteHeard(Heard(kPoll, -1, 0), 0, 9900);
         },
         kPollS, Heard(kPoll, -1, 0), 10000, Verdict::Broken},
        {"an owed sending's late reply",
         [](ReplyJudge& j) {
             // Being owed is what makes this reply late; had the getter been answered, the same
             // reply would count as a copy.
             j.NoteSent(kGetS, 9000);
             j.NoteOwed(kGetS, 1);
         },
         kPollS, Heard(kModeGet, 4, 1), 10000, Verdict::Late},
        {"an identity answer's copy during a poll",
         [](ReplyJudge& j) {
             const auto q = Sent(kIdentity, 0, 0, true);
             Answered(j, q, Heard(kIdentity, 0, 5), 9800);
         },
         kPollS, Heard(kIdentity, 0, 5), 10000, Verdict::Copy},
    };
    return cases;
}

TEST(ReplyJudge, EachReplyGetsTheVerdictOfItsCase) {
    for (const JudgedCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ReplyJudge judge(1000);
        c.history(judge);
        // The current sending is noted 1 before its reply is read, which places it after any write
        // in the history.
        judge.NoteSent(c.sending, c.at - 1);
        EXPECT_EQ(static_cast<int>(judge.Judge(c.sending, c.reply, 99, c.at)), static_cast<int>(c.verdict));
    }
}

TEST(ReplyJudge, AWindowOfNoneTakesEveryReplyOfTheCommandForNew) {
    // (The tests that hold a line's commands to an exact list.)
    for (const JudgedCase& c : Cases()) {
        // These rows ask with a window of 1000; with 0 the reply is taken, even where a write came
        // between.
        if (c.verdict != Verdict::Ask) continue;
        SCOPED_TRACE(c.name);
        ReplyJudge judge(0);
        c.history(judge);
        judge.NoteSent(c.sending, c.at - 1);
        // A row with a matching sending still owed, such as the getter owed from before a write,
        // makes no claim here.
        const auto owed = judge.OldestOwed(c.reply.code, c.reply.variant) != judge.Owing().end();
        if (!owed) {
            EXPECT_EQ(static_cast<int>(judge.Judge(c.sending, c.reply, 99, c.at)), static_cast<int>(Verdict::Take));
        }
    }
}

TEST(ReplyJudge, TheMemoryCoversTheWholeWindowAndNeverLetsAForgottenReplyPassForNew) {
    ReplyJudge judge(1000);
    // Two thousand replies within the window: the first one's copy is known.
    for (int n = 0; n < 2000; ++n) Answered(judge, SampleS(n), Heard(kSample, 2, n), 9000 + n / 4);
    // The replies fall between 9000 and 9499, four to a time step, so at 9600 the first is 600
    // old. It answered field 0 and not 5000, hence Other; value 4999 was not heard, hence New.
    EXPECT_EQ(judge.Like(SampleS(5000), Heard(kSample, 2, 0).print, 9600), Likeness::Other);
    EXPECT_EQ(judge.Like(SampleS(5000), Heard(kSample, 2, 4999).print, 9600), Likeness::New);
    // Past the memory's bound within one window, nothing unknown is new.
    ReplyJudge flooded(1000);
    for (int n = 0; n < 10000; ++n) flooded.NoteHeard(Heard(kSample, 2, n), 0, 9000 + n / 20);
    // Ten thousand replies within 500 overflow the memory. Value 123456 was not heard, but the
    // judge can no longer be sure of that and answers Other; by 12000 the window has passed and it
    // is New.
    EXPECT_EQ(flooded.Like(SampleS(1), Heard(kSample, 2, 123456).print, 9600), Likeness::Other);
    EXPECT_EQ(flooded.Like(SampleS(1), Heard(kSample, 2, 123456).print, 12000), Likeness::New);
}

TEST(ReplyJudge, AReplyBeforeAWriteIsKnownAtAnyAgeAndOnlyForReads) {
    ReplyJudge judge(1000);
    Answered(judge, kGetS, Heard(kModeGet, 4, 0), 1000);
    EXPECT_FALSE(judge.BeforeWrite(kGetS, Heard(kModeGet, 4, 0).print));
    // Without a write the last reply to a read stays Same even 59000 later, far outside the
    // window.
    EXPECT_EQ(judge.Like(kGetS, Heard(kModeGet, 4, 0).print, 60000), Likeness::Same);
    Answered(judge, SetS(0), Heard(kModeSet, 4, 0), 2000);
    EXPECT_TRUE(judge.BeforeWrite(kGetS, Heard(kModeGet, 4, 0).print));
    // The write at 2000 turns the result for the same reply from Same to Other, while a value not
    // heard before is still New.
    EXPECT_EQ(judge.Like(kGetS, Heard(kModeGet, 4, 0).print, 60000), Likeness::Other);
    EXPECT_EQ(judge.Like(kGetS, Heard(kModeGet, 4, 1).print, 60000), Likeness::New);
    // A read's reply after the write is the new last one.
    Answered(judge, kGetS, Heard(kModeGet, 4, 0), 3000);
    EXPECT_EQ(judge.Like(kGetS, Heard(kModeGet, 4, 0).print, 60000), Likeness::Same);
    // Writes are judged within the window alone.
    EXPECT_FALSE(judge.BeforeWrite(SetS(0), Heard(kModeSet, 4, 0).print));
    // A read's last reply was still Same at this time; the write's own reply is past the window
    // and counts as New.
    EXPECT_EQ(judge.Like(SetS(0), Heard(kModeSet, 4, 0).print, 60000), Likeness::New);
}

TEST(ReplyJudge, AfterTheQuestionTheLastReplyThatCanBeItsOwnAnswers) {
    using C = ReplyJudge::Candidate;
    struct Row {
        const char* name;
        // The first number of a candidate stands for the reply's content, so equal numbers are
        // alike replies; candidates are listed in the order they came.
        std::vector<C> candidates;
        std::size_t owedBefore;
        bool othersOwed;
        bool told;
        std::size_t chosen;
    } rows[] = {
        {"a copy from before the write, then its own", {{1, Likeness::Other}, {2, Likeness::New}}, 0, false, true, 1},
        {"its own, then a copy", {{2, Likeness::New}, {1, Likeness::Other}}, 0, false, true, 0},
        {"an answer alike one of these fields since the write", {{1, Likeness::Other}, {3, Likeness::Same}}, 0, false,
         true, 1},
        {"one reply alike one heard: its own alike it, or lost", {{1, Likeness::Other}}, 0, false, true, 0},
        {"two unlike replies each alike another", {{1, Likeness::Other}, {4, Likeness::Other}}, 0, false, false, 0},
        {"two alike replies each alike another", {{1, Likeness::Other}, {1, Likeness::Other}}, 0, false, true, 1},
        {"an owed sending of other fields and one new reply", {{2, Likeness::New}}, 1, true, false, 0},
        {"an owed sending of other fields and two new replies", {{2, Likeness::New}, {5, Likeness::New}}, 1, true, true, 1},
        {"nothing came", {}, 0, false, false, 0},
    };
    // In the rows with nothing owed, the last candidate that is not Other wins; if all are Other
    // they must be alike, and the last is taken. With one sending of other fields owed, a single
    // new reply could belong to that one, so it takes two, and the second wins.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::size_t chosen = 99;
        const auto choice = ReplyJudge::Choose(row.candidates, row.owedBefore, row.othersOwed, chosen);
        EXPECT_EQ(choice == ReplyJudge::Choice::Chosen, row.told);
        if (row.told) {
            EXPECT_EQ(chosen, row.chosen);
        }
    }
}

TEST(ReplyJudge, ACodeIsKnownWhileSentOwedOrHeardWithinTheWindow) {
    ReplyJudge judge(1000);
    judge.NoteSent(kGetS, 1000);
    EXPECT_TRUE(judge.Known(kModeGet, 1900));
    EXPECT_FALSE(judge.Known(kModeGet, 2100));
    judge.NoteOwed(kGetS, 1);
    // While a sending is owed its code stays known, here 8000 after it was sent.
    EXPECT_TRUE(judge.Known(kModeGet, 9000));
    judge.SettleAll();
    judge.NoteHeard(Heard(kPoll, 1, 0), 0, 5000);
    // The poll was not sent to this judge; hearing its reply is enough, again for the length of
    // the window.
    EXPECT_TRUE(judge.Known(kPoll, 5500));
    EXPECT_FALSE(judge.Known(kPoll, 6500));
    EXPECT_FALSE(judge.Known(WireCode("XXXX"), 5500));
}

}  // namespace reply_judge
