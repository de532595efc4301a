/*
 * Drives the communication link over a simulated line and judges what its calls return against the
 * instrument's own records. Harness::Call makes a call at once but only notes it. Harness::Finish
 * lets the line run dry, has Judge give the noted calls their verdicts in the order they were
 * made, and adds them to the tally, so verdicts can be read only after Finish. Loops supply the
 * traffic, and a plan handed to the harness decides the faults. RunSchedules and RunFaultFree join
 * the two, and the table functions at the end print the tallies as rows.
 */
#include "Communication/sim/LinkSimRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Errors/StatusConverter.h"
#include "Errors/VeltoException.h"
#include "Logging/Logger.h"
#include "Sensor/Halvo/Halvo1Commands.h"
#include "Sensor/Halvo/Halvo2Commands.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"

namespace linksim {

// The names are picked by the verdict's numeric value, so their order has to follow the
// enumeration's. A verdict added there needs its name at the same place here.
const char* VerdictName(Verdict v) {
    static const char* const kNames[] = {"own", "undecidable", "a moment before", "unseen swap", "a write's copy",
                                         "an old answer for the question's", "a copy of a reply never heard",
                                         "another instrument", "wrong", "failed"};
    return kNames[static_cast<int>(v)];
}

// A failure of an undisturbed call is counted twice: under Verdict::Failed and in cleanFailed,
// which is therefore a part of the failures and not a verdict of its own.
void Tally::Add(const CallResult& r) {
    ++calls;
    ++by[static_cast<int>(r.verdict)];
    if (r.clean && r.verdict == Verdict::Failed) ++cleanFailed;
    exchanges += static_cast<std::uint64_t>(r.exchanges);
    questions += static_cast<std::uint64_t>(r.questions);
    took += r.took;
}

// Sums two tallies member by member, so the result is the same as if the calls of both had been
// added one at a time.
void Tally::Add(const Tally& t) {
    calls += t.calls;
    for (std::size_t i = 0; i < by.size(); ++i) by[i] += t.by[i];
    cleanFailed += t.cleanFailed;
    exchanges += t.exchanges;
    questions += t.questions;
    took += t.took;
}

// ------------------------------------------------------------------ harness

namespace {
// Judge counts commands with this code as identity questions when the call itself has another
// code, and RandomPlan lets their replies be damaged at more places than other replies.
const std::uint32_t kInig = CodeOf("INIG");

// The commands the loops send, with what each does on the instrument.
void DeclareCommands(Sim& sim) {
    // The prototype gives the code, variant and reply layout, and the pair gives the effect and
    // the time the instrument works before it answers. Calibrations are by far the slowest at 300
    // ms, against 1 or 2 ms for the rest.
    sim.Declare(Halvo_4_LANG_8(), {Behaviour::Register, 1 * kMs});
    sim.Declare(Halvo_2_INIG_0(), {Behaviour::Identity, 1 * kMs});
    sim.Declare(Halvo_2_INIG_9(), {Behaviour::Version, 1 * kMs});
    sim.Declare(Halvo_1_STSG_1(), {Behaviour::Poll, 1 * kMs});
    sim.Declare(Halvo_1_MEAS_0(), {Behaviour::Start, 2 * kMs});
    sim.Declare(Halvo_1_COMS_3(), {Behaviour::Plain, 1 * kMs});
    sim.Declare(Halvo_1_COMG_3(), {Behaviour::Flag, 1 * kMs});
    sim.Declare(Halvo_1_MSCG_10(), {Behaviour::Data, 2 * kMs});
    sim.Declare(Halvo_1_MCNS_4(), {Behaviour::SetRegister, 1 * kMs});
    sim.Declare(Halvo_1_MCNG_4(), {Behaviour::Register, 1 * kMs});
    sim.Declare(Halvo_1_CALB_0(), {Behaviour::Calibrate, 300 * kMs});
    sim.Declare(Halvo_1_VALG_11(), {Behaviour::Stored, 2 * kMs});
    sim.Declare(Halvo_2_gerr_2(), {Behaviour::Register, 1 * kMs});
    sim.Declare(Halvo_2_gerr_3(), {Behaviour::Register, 2 * kMs});
    sim.Declare(Halvo_1_INIG_4(), {Behaviour::Register, 1 * kMs});
    sim.Declare(Halvo_1_GEOG_1(), {Behaviour::Register, 1 * kMs});
}

// Joins the reply fields in their declared order with nothing between them. That is the form of
// Content::fields, the payload after the variant, so Judge can compare the two byte for byte.
std::vector<std::uint8_t> FieldsOf(const InstrumentCommand& c) {
    std::vector<std::uint8_t> out;
    for (const auto& p : c.GetIdBlock()->RecvParams()) p->Serialize(out);
    return out;
}


// The status text travels as four characters inside an integer. Copying the bytes keeps them in
// memory order for the converter, and the resulting code can be compared with the one a call
// threw.
int CodeOfAnswer(const Content& a) {
    unsigned char category[4];
    std::memcpy(category, &a.statusText, 4);
    const std::int32_t number = static_cast<std::int32_t>(a.statusNumber);
    return CStatusConverter::Convert(category, &number);
}
}  // namespace

// The plan is borrowed, not owned, and must outlive the harness.
Harness::Harness(LineSpec spec, std::uint64_t seed, FaultPlan* plan) : sim(spec, seed) {
    sim.plan = plan;
    DeclareCommands(sim);
    link = std::make_shared<CCommunication>();
    // The factory ignores the kind and the name it is asked for, so whatever the link opens runs
    // on the simulated line. It captures this harness, which therefore has to stay where it is
    // while the link can still open. The link shares ownership of the transport; the harness keeps
    // a plain pointer to the newest one.
    link->SetTransportFactory([this](CCommunication::TransportKind, const PortName&) {
        auto t = std::make_shared<SimTransport>(sim);
        transport = t.get();
        return t;
    });
}

Harness::~Harness() = default;

// Tells the link's own failures from error codes that come out of an instrument's status. Both
// ends belong to the range: -9986 and -9999 are link errors, -9985 is not. Judge treats a code
// outside it as an answer to be compared.
bool Harness::LinkError(int code) { return code <= -9986 && code >= -9999; }

// Opens the link and makes three identifying calls, stopping at the first that fails. RandomPlan
// spares the first three replies and requests for their sake, so a call added here would be open
// to its faults.
bool Harness::Connect() {
    if (link->Open(sim.line.Spec().Tcp() ? "IP127.0.0.1" : "COM1") != 0) return false;
    Halvo_4_LANG_8 lang;
    Halvo_2_INIG_0 product;
    Halvo_2_INIG_9 version;
    if (Call(lang, 200).code != 0 || Call(product, 400).code != 0 || Call(version, 400).code != 0) return false;
    CCommunication::IdentityCheck check;
    // Turn 0 asks for the serial number and every other turn for the protocol version.
    check.make = [](int turn) -> std::unique_ptr<InstrumentCommand> {
        if (turn == 0) return std::make_unique<Halvo_2_INIG_0>();
        return std::make_unique<Halvo_2_INIG_9>();
    };
    const std::int32_t serial = sim.instruments[0]->serialNo;
    const std::uint16_t protocol = sim.instruments[0]->version;
    // Returns an empty text when the answer fits the connection's instrument, otherwise what was
    // found instead. The casts rely on the check's maker building just these two types, told apart
    // by variant 9. The expected values are copies, so they stay those of instrument 0 after the
    // spare is swapped in.
    check.other = [serial, protocol](const InstrumentCommand& c) -> std::string {
        if (c.GetVariant() == 9) {
            const auto& v = static_cast<const Halvo_2_INIG_9&>(c);
            return v.IDMapVer->value == protocol ? std::string() : "protocol version " + std::to_string(v.IDMapVer->value);
        }
        const auto& p = static_cast<const Halvo_2_INIG_0&>(c);
        return p.SerialNo->value == serial ? std::string() : "serial number " + std::to_string(p.SerialNo->value);
    };
    // The check is set only after the three calls have succeeded, so it plays no part in the
    // identification above.
    link->SetIdentityCheck(std::move(check));
    return true;
}

// Events due in the meantime still run, so a late reply or a copy can reach the host's input while
// no call is waiting.
void Harness::Idle(Us us) { sim.world.RunUntil(sim.world.now + us, nullptr); }

// Makes one call and stores what Judge needs later. It can't be judged yet, because its commands
// or their replies may still be on the line. The result returned here has its code, times and
// exchanges, but its verdict, faults and question count come with Finish.
CallResult Harness::Call(InstrumentCommand& command, std::int32_t timeoutMs) {
    Made m;
    CallResult& r = m.result;
    r.at = sim.world.now;
    r.command = command.GetCode();
    const std::uint64_t requests0 = sim.requests;
    m.threw = false;
    try {
        link->SendReceive(command, timeoutMs);
    } catch (const VeltoException& e) {
        r.code = e.GetCode();
        m.threw = true;
    }
    m.t1 = sim.world.now;
    r.took = m.t1 - r.at;
    // Counts every command the line carried during the call, resends and the link's identity
    // questions included; acknowledgements are not in sim.requests.
    r.exchanges = static_cast<int>(sim.requests - requests0);
    m.code = command.GetCode();
    m.variant = command.GetVariant();
    m.payload = command.MakeSendPayload();
    m.reads = command.OnlyReads();
    m.fields = FieldsOf(command);
    m.until = -1;
    // Asks instrument 0 what it would answer at this moment, without carrying the command out.
    // Judge falls back on this, and on the write count below, when none of the call's own sendings
    // is on record.
    m.now = sim.instruments[0]->Answer(m.code, m.variant, m.payload, false);
    m.writesNow = sim.instruments[0]->Writes();
    // A call's window for sendings ends where the next call begins. If one call returns at 1.010 s
    // and the next starts at 1.020 s, a command arriving at 1.015 s still belongs to the first.
    // The last call keeps -1, which Judge reads as the present time.
    if (!made_.empty() && made_.back().until < 0) made_.back().until = r.at;
    made_.push_back(std::move(m));
    return r;
}

void Harness::Finish() {
    // The longest delay RandomPlan draws in RunSchedules is a reply 13 s late (10 s timeout plus 3
    // s), so after 120 virtual seconds the records hold the deliveries that were still under way.
    sim.world.RunUntil(sim.world.now + 120 * kSecond, nullptr);
    // Pointers are sorted and the records themselves left in place, because Judge finds a sending
    // by its id as sendings[id - 1]. The pointers hold only while no sending is added, which is so
    // during the judging.
    std::vector<const SendingRecord*> byArrival;
    byArrival.reserve(sim.sendings.size());
    for (const SendingRecord& s : sim.sendings) byArrival.push_back(&s);
    std::stable_sort(byArrival.begin(), byArrival.end(),
                     [](const SendingRecord* a, const SendingRecord* b) { return a->arrived < b->arrived; });
    // (A swap the link met: a call since it began that failed or waited
    // longer than the identity question may.  Before that, another
    // instrument's answer came with nothing the link could see.)
    bool swapMet = false;
    // (Once an old answer stood for the question's after a swap, the link
    // holds the spare for its instrument: the calls after it are that gap's.)
    bool spoofed = false;
    // The calls must be judged in the order they were made, since swapMet and spoofed carry what
    // earlier calls met over to later ones.
    for (Made& m : made_) {
        Judge(m, byArrival);
        // This looks at swapMet as earlier calls left it. A call that waits 1.5 s and then returns
        // the spare's answer is itself still Unseen; from the next call on, such an answer stays
        // OtherInstrument.
        if (m.result.verdict == Verdict::OtherInstrument && !swapMet) m.result.verdict = Verdict::Unseen;
        if (m.result.verdict == Verdict::OtherInstrument && spoofed) m.result.verdict = Verdict::OldAnswer;
        if (m.result.verdict == Verdict::OldAnswer && sim.swappedAt >= 0 && m.t1 >= sim.swappedAt) spoofed = true;
        if (sim.swappedAt >= 0 && m.t1 >= sim.swappedAt &&
            (m.result.verdict == Verdict::Failed || m.result.took > 1000 * kMs))
            swapMet = true;
        tally.Add(m.result);
        // The tally always grows, but the single results that Trace and the findings need are kept
        // only while keep is set.
        if (keep) calls.push_back(m.result);
    }
    made_.clear();
}

// Prints the kept calls with the sendings between them, so keep has to be set before Finish for it
// to show anything.
std::string Harness::Trace() const {
    std::vector<const SendingRecord*> byArrival;
    for (const SendingRecord& x : sim.sendings) byArrival.push_back(&x);
    std::stable_sort(byArrival.begin(), byArrival.end(),
                     [](const SendingRecord* a, const SendingRecord* b) { return a->arrived < b->arrived; });
    std::string out;
    char line[256];
    std::size_t s = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CallResult& r = calls[i];
        std::snprintf(line, sizeof line, "%3zu %8.3f %s %s (%d) %s%s, returned %08x, own %08x\n", i,
                      static_cast<double>(r.at) / kSecond, CodeText(r.command).c_str(), VerdictName(r.verdict), r.code,
                      r.faults.c_str(), r.clean ? "" : " [disturbed]", r.returned, r.expected);
        out += line;
        const Us end = r.at + r.took;
        // One cursor runs through the sendings, so each is printed once, under the first call that
        // ends at or after its arrival. With calls ending at 1.0 s and 2.0 s, a sending that
        // arrives at 1.2 s stands under the second, even if the first caused it. Sendings after
        // the last call's end are not printed.
        while (s < byArrival.size() && byArrival[s]->arrived <= end) {
            const SendingRecord& x = *byArrival[s++];
            // Reply ids start at 1, hence the index. A reply that never came whole has the time -1
            // µs and prints as -0.000, while a sending without a reply prints as -1.000.
            std::snprintf(line, sizeof line, "      instrument %d got %s_%d at %.3f%s, reply %llu delivered %.3f\n",
                          x.instrument, CodeText(x.code).c_str(), x.variant, static_cast<double>(x.arrived) / kSecond,
                          x.lost ? " (lost)" : "", static_cast<unsigned long long>(x.reply),
                          x.reply ? static_cast<double>(sim.replies[x.reply - 1].deliveredAt) / kSecond : -1.0);
            out += line;
        }
    }
    return out;
}

// Tries the explanations in a fixed order and returns at the first that fits: link failure, own
// answer, a moment before, the spare's answer, an old identity answer, a write's copy, a copy
// never heard. Changing the order changes the counts, because one result can fit several of them.
void Harness::Judge(Made& m, const std::vector<const SendingRecord*>& byArrival) {
    CallResult& r = m.result;
    const Us t0 = r.at, t1 = m.t1;
    // (The call's commands may still be on the way when it returns.)
    const Us until = m.until >= 0 ? m.until : sim.world.now;
    // Finds the first sending that arrived at or after the call's start. The searches below for
    // earlier sendings walk backwards from here, so byArrival has to be sorted by arrival.
    const auto first = std::lower_bound(byArrival.begin(), byArrival.end(), t0,
                                        [](const SendingRecord* s, Us t) { return s->arrived < t; });
    std::vector<const SendingRecord*> own;
    bool lostRequest = false;
    for (auto it = first; it != byArrival.end() && (*it)->arrived < until; ++it) {
        const SendingRecord& s = **it;
        // Questions and lost requests count only while the call was running, whereas its own
        // sendings are gathered up to the next call's start.
        if (s.code == kInig && m.code != kInig && s.arrived <= t1) ++r.questions;
        lostRequest = lostRequest || (s.lost && s.arrived <= t1);
        // Code, variant and whole payload must agree, so the link's resends of a command all land
        // here. Resends of the same question by a later call are kept out by the window.
        if (s.code == m.code && s.variant == m.variant && s.payload == m.payload) own.push_back(&s);
    }
    // Both ends of the call's time count. The binary search needs the times in ascending order.
    const auto within = [&](const std::vector<Us>& times) {
        const auto at = std::lower_bound(times.begin(), times.end(), t0);
        return at != times.end() && *at <= t1;
    };
    std::vector<Us> faultTimes;
    bool faulted = false;
    std::string names;
    for (const auto& [at, kind] : sim.faultsApplied) {
        if (at < t0 || at > t1) continue;
        faulted = true;
        const char* name = FaultName(kind);
        // A kind met twice in one call is named once. Different kinds are joined by " + ", and
        // VerdictsTable looks for that separator to find the calls with several faults.
        if (names.find(name) != std::string::npos) continue;
        if (!names.empty()) names += " + ";
        names += name;
    }
    r.faults = names.empty() ? "none" : names;
    // (A reply held behind a late one on the line, after the call gave up on
    // it, met that fault too.)
    const bool held = std::any_of(own.begin(), own.end(), [&](const SendingRecord* s) {
        return !s->lost && s->reply != 0 && sim.replies[s->reply - 1].deliveredAt > t1;
    }) && std::none_of(own.begin(), own.end(), [&](const SendingRecord* s) {
        // One own reply that came in time is enough: a resend's reply arriving after the call
        // returned doesn't make the call a held one.
        if (s->lost || s->reply == 0) return false;
        const Us at = sim.replies[s->reply - 1].deliveredAt;
        return at >= t0 && at <= t1;
    });
    // A failure of a call with this flag is reported as a finding, so whatever could excuse the
    // call has to clear it: a disturbing piece read, a fault, a lost request, a held reply, or a
    // swap begun by its end.
    r.clean = !within(sim.disturbances) && !faulted && !lostRequest && !held &&
              (sim.swappedAt < 0 || t1 < sim.swappedAt) &&
              std::all_of(own.begin(), own.end(), [](const SendingRecord* s) { return s->instrument == 0; });
    // Only link errors end here. An error the instrument itself answered, such as a failed white
    // calibration, goes on and is compared like any other answer.
    if (m.threw && LinkError(r.code)) {
        r.verdict = Verdict::Failed;
        return;
    }
    const auto matches = [&](const Content& a) {
        // After an exception only the code is compared, since the command's fields then need not
        // come from a reply.
        if (CodeOfAnswer(a) != r.code) return false;
        return m.threw || a.fields == m.fields;
    };
    // The 32-bit FNV-1a hash, used to show field contents briefly in Trace. The verdicts compare
    // the bytes themselves, so a collision can't change one.
    const auto digest = [](const std::vector<std::uint8_t>& b) {
        std::uint32_t h = 2166136261u;
        for (std::uint8_t x : b) h = (h ^ x) * 16777619u;
        return h;
    };
    r.returned = digest(m.fields);
    r.expected = digest(own.empty() ? m.now.fields : own.front()->answer.fields);
    // With no own sending on record, the answer noted at the call's end stands in for it. ownCame
    // stays false in that case, so a match can be Undecidable at best.
    bool ownMatch = own.empty() && matches(m.now), ownCame = false;
    for (const SendingRecord* s : own) {
        if (s->instrument != 0) continue;
        if (matches(s->answer)) ownMatch = true;
        if (!s->lost && s->reply != 0) {
            const Us at = sim.replies[s->reply - 1].deliveredAt;
            ownCame = ownCame || (at >= t0 && at <= t1);
        }
    }
    if (ownMatch) {
        // The right content alone doesn't show where it came from. If a getter's own reply was
        // lost and a copy of an equal earlier one arrived, the result matches but the call is
        // Undecidable.
        r.verdict = ownCame ? Verdict::Own : Verdict::Undecidable;
        return;
    }
    // The fallback, which stays if none of the explanations below fits.
    r.verdict = Verdict::Wrong;
    // A read's answer of a moment before: an earlier sending of the same
    // command and fields, with no write carried out between (and since,
    // where none of the call's own reached the instrument).
    if (m.reads && (own.empty() || own.front()->instrument == 0)) {
        // Each sending holds the number of writes carried out before it. If the call's own has 5,
        // an earlier read with 5 saw the same state and its answer still holds. The walk back
        // stops at the first sending with 4, which includes the fifth write itself.
        const std::uint64_t writes = own.empty() ? m.writesNow : own.front()->writes;
        for (auto it = first; it != byArrival.begin();) {
            const SendingRecord& s = **--it;
            if (s.instrument != 0 || s.lost) continue;
            if (s.writes != writes) break;
            if (s.code == m.code && s.variant == m.variant && s.payload == m.payload && matches(s.answer)) {
                r.verdict = Verdict::MomentBefore;
                return;
            }
        }
    }
    // Here the payload is not compared, and the spare's sendings of the whole run are looked
    // through, not just those near the call.
    for (const SendingRecord& s : sim.sendings)
        if (s.instrument == 1 && s.code == m.code && s.variant == m.variant && matches(s.answer)) {
            // If the host never wrote into the dead line, the swap gave it nothing to notice.
            // Otherwise an old identity answer read during the call explains the result, and
            // failing that it counts as another instrument's, which Finish may still change.
            r.verdict = sim.deadWriteAt < 0           ? Verdict::Unseen
                        : within(sim.oldAnswers) ? Verdict::OldAnswer
                                                 : Verdict::OtherInstrument;
            return;
        }
    if (within(sim.oldAnswers)) {
        r.verdict = Verdict::OldAnswer;
        return;
    }
    // A write's copy: the own reply of its last sending never came, and what
    // it returned is another write's answer of its command.
    bool lastCame = false;
    if (!own.empty() && !own.back()->lost && own.back()->reply != 0) {
        const Us at = sim.replies[own.back()->reply - 1].deliveredAt;
        lastCame = at >= t0 && at <= t1;
    }
    // Setting 2 and getting back the answer to an earlier setting of 1 is such a case. The
    // payloads are expected to differ, so only code and variant are compared, and the walk isn't
    // stopped by writes in between.
    if (!m.reads && !lastCame)
        for (auto it = first; it != byArrival.begin();) {
            const SendingRecord& s = **--it;
            if (s.instrument == 0 && !s.lost && s.code == m.code && s.variant == m.variant && matches(s.answer)) {
                r.verdict = Verdict::WriteCopy;
                return;
            }
        }
    for (const auto& [at, reply] : sim.unheardCopies) {
        if (at < t0 || at > t1) continue;
        // Goes from the copy to its reply and on to the sending that reply answered; both ids
        // count from 1.
        const SendingRecord& s = sim.sendings[sim.replies[reply - 1].sending - 1];
        if (s.code == m.code && s.variant == m.variant && matches(s.answer)) {
            r.verdict = Verdict::NeverHeard;
            return;
        }
    }
}

// -------------------------------------------------------------------- loops

namespace script {
// One reading as the library makes it: the start (COMS_3, MEAS_0), the
// polls 10 ms apart until it is done, the trigger flag and the data, and
// the condition read.
void Reading(Harness& h, bool conditionRead) {
    Halvo_1_COMS_3 beep;
    Halvo_1_MEAS_0 start;
    start.MeasControl->value = 1;
    h.Call(beep);
    // A start that fails ends the reading, as there would be nothing to poll for. The result of
    // the call before it doesn't matter.
    if (h.Call(start).code != 0) return;
    // The bound keeps a reading that never ends from looping for ever: 400 polls, 10 ms apart,
    // give it at least 4 virtual seconds. A failed poll also leaves the loop, and the flag and the
    // data are still read afterwards.
    for (int i = 0; i < 400; ++i) {
        Halvo_1_STSG_1 poll;
        const CallResult r = h.Call(poll);
        if (r.code != 0 || poll.MeasStatus->value == 0) break;
        h.Idle(10 * kMs);
    }
    Halvo_1_COMG_3 flag;
    h.Call(flag);
    Halvo_1_MSCG_10 data;
    h.Call(data);
    if (conditionRead) {
        Halvo_1_MCNG_4 mode;
        h.Call(mode);
    }
}

void Samples(Harness& h, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        Halvo_1_VALG_11 sample;
        sample.SampleNo->value = static_cast<std::uint16_t>(i);
        h.Call(sample);
    }
}
void Pair(Harness& h, int value) {
    Halvo_1_MCNS_4 set;
    set.MeasCondMode->value = static_cast<std::uint16_t>(value);
    h.Call(set);
    Halvo_1_MCNG_4 get;
    h.Call(get);
}
void Getter(Harness& h) {
    Halvo_1_MCNG_4 get;
    h.Call(get);
}
void Setter(Harness& h, int value, std::int32_t timeoutMs) {
    Halvo_1_MCNS_4 set;
    set.MeasCondMode->value = static_cast<std::uint16_t>(value);
    h.Call(set, timeoutMs);
}
}  // namespace script

namespace {
using script::Reading;
void BusyPolls(Harness& h, int n) {
    // The reading lasts an hour of virtual time, so it is still running at every poll of the loop.
    // The time has to be set before the start command is sent.
    h.sim.instruments[0]->readingTime = 3600 * kSecond;
    Halvo_1_MEAS_0 start;
    start.MeasControl->value = 1;
    h.Call(start);
    for (int i = 0; i < n; ++i) {
        Halvo_1_STSG_1 poll;
        h.Call(poll);
        h.Idle(10 * kMs);
    }
}
void Getters(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Halvo_1_MCNG_4 mode;
        h.Call(mode);
    }
}
void Pairs(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Halvo_1_MCNS_4 set;
        // The values alternate 1, 2, 1, 2, so each write changes the register and a getter's
        // answer left over from the pair before differs from the right one.
        set.MeasCondMode->value = static_cast<std::uint16_t>(1 + i % 2);
        h.Call(set);
        Halvo_1_MCNG_4 get;
        h.Call(get);
    }
}
void ReadingsBackToBack(Harness& h, int n) {
    for (int i = 0; i < n; ++i) Reading(h, true);
}
void ReadingsApart(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Reading(h, true);
        // The pause adds to the virtual clock but not to the tally's time, which sums only the
        // time spent inside calls.
        h.Idle(1200 * kMs);
    }
}
// The instrument's information, as a station reads it after each reading
// to check the serial number on a serial line: the product and serial
// number, the versions, the wavelengths.
void Information(Harness& h) {
    Halvo_2_INIG_0 product;
    Halvo_1_INIG_4 versions;
    Halvo_1_GEOG_1 wavelengths;
    h.Call(product);
    h.Call(versions);
    h.Call(wavelengths);
}
// Readings back to back, each checked so.
void CheckedReadings(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Reading(h, true);
        Information(h);
    }
}
void Measures(Harness& h, int n) {
    h.sim.instruments[0]->readingTime = 100 * kMs;
    // The condition is read with the first reading only.
    for (int i = 0; i < n; ++i) Reading(h, i == 0);
}
void TriggerPolls(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Halvo_1_COMG_3 flag;
        h.Call(flag);
        // The pause comes on top of the call's own time, so the polls run slightly slower than ten
        // a second.
        h.Idle(100 * kMs);
    }
}
void Download(Harness& h, int n) {
    // Blank records answer alike, so a reply for one blank number taken for another's can't be
    // told by its content.
    h.sim.instruments[0]->blankEvery = 50;
    for (int i = 1; i <= n; ++i) {
        Halvo_1_VALG_11 sample;
        sample.SampleNo->value = static_cast<std::uint16_t>(i);
        h.Call(sample);
    }
}
}  // namespace

// One round makes six calls: the active errors and then pages 1 to 5 of the list.
void ErrorLog(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Halvo_2_gerr_2 active;
        h.Call(active);
        for (std::uint16_t page = 1; page <= 5; ++page) {
            Halvo_2_gerr_3 list;
            list.errorNum->value = page;
            h.Call(list);
        }
    }
}
// A failed calibration shows in its call's result but doesn't stop the loop, so the number of
// calls stays fixed at two a round.
void Calibrations(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        Halvo_1_CALB_0 zero, white;
        zero.CalibrationType->value = 0;
        white.CalibrationType->value = 1;
        h.Call(zero);
        h.Call(white);
    }
}

namespace {
// A station's road: the calibrations (the white one failing now and
// then), two setter and getter pairs, a reading and the information read
// that checks it, two stored samples read twice, the error log.
void Station(Harness& h, int n) {
    Rng& rng = h.sim.rng;
    for (int i = 0; i < n; ++i) {
        // The draws come from the simulation's own generator, so the seed fixes them. The spare
        // gets the same setting, so a swap doesn't alter whether the round's white calibration is
        // meant to fail.
        h.sim.instruments[0]->failNextWhite = rng.Chance(0.3);
        h.sim.instruments[1]->failNextWhite = h.sim.instruments[0]->failNextWhite;
        Calibrations(h, 1);
        Pairs(h, 2);
        Reading(h, i == 0);
        Information(h);
        // Two passes over two numbers that move on with each round: 3, 4, 3, 4 in the first, then
        // 5, 6, 5, 6. The second pass asks for what was just answered, with another number's reply
        // in between.
        for (int k = 0; k < 2; ++k)
            for (std::uint16_t s = 3; s <= 4; ++s) {
                Halvo_1_VALG_11 sample;
                sample.SampleNo->value = static_cast<std::uint16_t>(s + 2 * i);
                h.Call(sample);
            }
        ErrorLog(h, 1);
        h.Idle(static_cast<Us>(rng.Between(0, 1500)) * kMs);
    }
}
}  // namespace

const std::vector<Loop>& Loops() {
    // The number is the repeat count RunFaultFree passes on. The names are looked up by FindLoop,
    // and RunSchedules uses "station road" without checking for null, so that name has to stay.
    static const std::vector<Loop> loops = {
        {"status polls", BusyPolls, 50},
        {"getters", Getters, 100},
        {"setter/getter pairs", Pairs, 120},
        {"readings back to back", ReadingsBackToBack, 200},
        {"readings 1.2 s apart", ReadingsApart, 50},
        {"readings back to back, each checked by the information read", CheckedReadings, 200},
        {"measure()", Measures, 50},
        {"trigger polls at 10 Hz", TriggerPolls, 600},
        {"1,000-sample download", Download, 1000},
        {"empty error log", ErrorLog, 20},
        {"calibrations", Calibrations, 20},
        {"station road", Station, 10},
    };
    return loops;
}

// The pointer refers to the static table and stays valid; an unknown name gives null.
const Loop* FindLoop(const std::string& name) {
    for (const Loop& l : Loops())
        if (name == l.name) return &l;
    return nullptr;
}

const std::vector<LineSpec>& Lines() {
    // The baud rate sets the pace at ten bits a byte: 1041 µs at 9600 and 86 µs at 115200. TCP has
    // no pacing but 2 ms of latency each way. The tick matters to the USB line alone.
    static const std::vector<LineSpec> lines = {
        {"TCP", LineKind::Tcp, 0, 2 * kMs, 16 * kMs},
        {"serial 115200", LineKind::Serial, 115200, 0, 16 * kMs},
        {"serial 9600", LineKind::Serial, 9600, 0, 16 * kMs},
        {"USB 115200", LineKind::Usb, 115200, 0, 16 * kMs},
    };
    return lines;
}

// ------------------------------------------------------------------- plans

RandomPlan::RandomPlan(std::uint64_t seed, double chance, Us timeout)
    : rng_(seed), chance_(chance), timeout_(timeout) {
    // All three values are drawn even when there is no swap, so the faults that follow start at
    // the same point of the generator's sequence either way. The plan only holds the swap;
    // RunSchedules arms it.
    swap = rng_.Chance(0.2);
    swapAt = static_cast<Us>(rng_.Between(1, 20)) * kSecond;
    swapGap = static_cast<Us>(rng_.Between(200, 3000)) * kMs;
}

Fault RandomPlan::ForReply(std::uint64_t n, std::uint32_t code) {
    Fault f;
    if (n <= 3 || !rng_.Chance(chance_)) return f;  // (not the connect's identification)
    enum Shape { Copy0, Copy1, CopyLater, CopyAny, Repeat, Repeater, Other, BackAhead, BackInstead, Lost, Late,
                 LatePast, Noise0, Noise1, Noise2, Cut, Trickle, Split, Flip, Stray, Header, Hold, kShapes };
    // The 22 shapes are equally likely, so a chance of 0.22 gives each about one reply in a
    // hundred. Adding or moving a shape changes what every existing seed replays.
    switch (static_cast<Shape>(rng_.Between(0, kShapes - 1))) {
    case Copy0: f = {Fault::Copy, static_cast<Us>(rng_.Between(0, 300)) * kMs}; break;
    case Copy1: f = {Fault::Copy, static_cast<Us>(rng_.Between(1000, 1500)) * kMs}; break;
    case CopyLater: f = {Fault::Copy, static_cast<Us>(rng_.Between(2000, 10000)) * kMs}; break;
    case CopyAny: f = {Fault::Copy, static_cast<Us>(rng_.Between(0, 3000)) * kMs}; break;
    // The braces fill kind, delay, size, size2 and times in that order, so the two zeros only step
    // over the sizes.
    case Repeat: f = {Fault::Repeat, static_cast<Us>(rng_.Between(25, 500)) * kMs, 0, 0, static_cast<int>(rng_.Between(3, 6))}; break;
    // Twenty copies half a second apart go on for 10 s, so they reach well into the calls that
    // follow.
    case Repeater: f = {Fault::Repeat, 500 * kMs, 0, 0, 20}; break;
    case Other: f.kind = Fault::OtherInstead; break;
    case BackAhead: f = {Fault::BackAhead, 0, static_cast<int>(rng_.Between(1, 3))}; break;
    case BackInstead: f = {Fault::BackInstead, 0, static_cast<int>(rng_.Between(1, 3))}; break;
    case Lost: f.kind = Fault::Lost; break;
    case Late: f = {Fault::Late, static_cast<Us>(rng_.Between(50, 900)) * kMs}; break;
    // Later than the whole timeout the plan was given, where the case above delays a reply by less
    // than a second.
    case LatePast: f = {Fault::Late, timeout_ + static_cast<Us>(rng_.Between(0, 3000)) * kMs}; break;
    case Noise0: f = {Fault::NoiseBefore, 0, static_cast<int>(rng_.Between(5, 60))}; break;
    case Noise1: f = {Fault::NoiseAfter, 0, static_cast<int>(rng_.Between(5, 60))}; break;
    case Noise2: f = {Fault::NoiseInstead, 0, static_cast<int>(rng_.Between(5, 60))}; break;
    case Cut: f = {Fault::Cut, 0, static_cast<int>(rng_.Between(4, 40)), static_cast<int>(rng_.Between(0, 40))}; break;
    case Trickle: f = {Fault::Trickle, static_cast<Us>(rng_.Between(1, 20)) * kMs}; break;
    case Split: f = {Fault::Split, static_cast<Us>(rng_.Between(5, 300)) * kMs}; break;
    case Flip: {
        // A bit turned in an identity answer anywhere; in another reply in
        // its header's framing or its checksum only (the link takes a reply
        // whose checksum fails where nothing follows it, as instruments may
        // rely on: a payload turned there is no fault the link can see).
        static const int kFraming[] = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, -1, -2, -3, -4};
        const int at = code == kInig ? static_cast<int>(rng_.Between(0, 200))
                                     : kFraming[rng_.Between(0, static_cast<int>(std::size(kFraming)) - 1)];
        f = {Fault::Flip, 0, at, static_cast<int>(rng_.Between(0, 7))};
        break;
    }
    case Stray: f.kind = Fault::StrayCode; break;
    case Header: f = {Fault::HeaderInNoise, 0, static_cast<int>(rng_.Between(20, 60)), static_cast<int>(rng_.Between(40, 200))}; break;
    // Between 0.3 and 3 s, in steps of 100 ms.
    case Hold: f = {Fault::Hold, static_cast<Us>(rng_.Between(3, 30)) * 100 * kMs}; break;
    default: break;
    }
    return f;
}

// Requests are lost an eighth as often as replies are spoilt: a chance of 0.08 loses one in a
// hundred. The first three use no random number.
bool RandomPlan::LoseRequest(std::uint64_t n, std::uint32_t) { return n > 3 && rng_.Chance(chance_ / 8); }

Fault ScriptedPlan::ForReply(std::uint64_t, std::uint32_t code) {
    // Counts by code alone, so variants share one count, and the replies of the connect are in it.
    // After an undisturbed Connect two INIG replies have passed, and the next one is the third.
    // The first step that fits wins.
    const int nth = ++seen_[code];
    for (const Step& s : steps_)
        if (s.code == code && s.nth == nth) return s.fault;
    return {};
}

bool ScriptedPlan::LoseRequest(std::uint64_t, std::uint32_t code) {
    // The list is worked off strictly from the front. With codes A and B listed, a B sent first
    // gets through, and B is lost only once an A has been.
    if (!loseRequests.empty() && loseRequests.front() == code) {
        loseRequests.erase(loseRequests.begin());
        return true;
    }
    return false;
}

// -------------------------------------------------------------------- runs


ScheduleRun RunSchedules(const LineSpec& line, std::uint64_t seed, int schedules, double chance) {
    ScheduleRun run;
    for (int s = 0; s < schedules; ++s) {
        // One number seeds both the plan and the simulation, so a finding can be replayed from the
        // seed it names.
        const std::uint64_t each = seed + static_cast<std::uint64_t>(s);
        // Declared before the harness, so that it is destroyed after it; the harness holds only a
        // pointer.
        RandomPlan plan(each, chance, 10 * kSecond);
        Harness h(line, each, &plan);
        // A schedule whose connect fails adds nothing to the tallies.
        if (!h.Connect()) continue;
        h.Finish();
        // The swap is armed only after Finish has run the clock on by 120 s. Armed earlier, it
        // would be over before the loop began, since it is due within 20 s.
        if (plan.swap) h.sim.SwapIn(h.sim.world.now + plan.swapAt, plan.swapGap);
        // Drops the connect's calls, which Finish has just added, so that the loop's alone are
        // counted.
        h.tally = {};
        h.keep = true;
        h.calls.clear();
        FindLoop("station road")->run(h, 6);
        h.Finish();
        run.all.Add(h.tally);
        for (std::size_t i = 0; i < h.calls.size(); ++i) {
            const CallResult& r = h.calls[i];
            run.byFault[r.faults].Add(r);
            if (r.verdict == Verdict::Wrong || r.verdict == Verdict::OtherInstrument || (r.clean && r.verdict == Verdict::Failed)) {
                char text[256];
                std::snprintf(text, sizeof text, "%s seed %llu call %zu %s at %.3f s: %s (%d), faults: %s", line.name,
                              static_cast<unsigned long long>(each), i, CodeText(r.command).c_str(),
                              static_cast<double>(r.at) / kSecond, VerdictName(r.verdict), r.code, r.faults.c_str());
                run.findings.emplace_back(text);
            }
        }
    }
    return run;
}

Tally RunFaultFree(const LineSpec& line, const Loop& loop) {
    // No plan is passed, so no faults are applied. The connect is settled and its tally dropped as
    // in RunSchedules, and a failed connect gives an empty tally.
    Harness h(line, 1);
    if (!h.Connect()) return {};
    h.Finish();
    h.tally = {};
    loop.run(h, loop.repeat);
    h.Finish();
    return h.tally;
}

}  // namespace linksim

namespace linksim {

namespace {
// The twelve numbers must keep the order of VerdictsTable's heading. The sixth is the part of the
// failures that met nothing, so it must be left out when the verdicts are added up to the calls.
std::string Row(const char* title, const Tally& t) {
    char text[512];
    std::snprintf(text, sizeof text, "| %s | %llu | %llu | %llu | %llu | %llu | %llu | %llu | %llu | %llu | %llu | %llu | %llu |\n",
                  title, static_cast<unsigned long long>(t.calls), static_cast<unsigned long long>(t.Of(Verdict::Own)),
                  static_cast<unsigned long long>(t.Of(Verdict::Undecidable)),
                  static_cast<unsigned long long>(t.Of(Verdict::MomentBefore)),
                  static_cast<unsigned long long>(t.Of(Verdict::Failed)), static_cast<unsigned long long>(t.cleanFailed),
                  static_cast<unsigned long long>(t.Of(Verdict::Unseen)),
                  static_cast<unsigned long long>(t.Of(Verdict::WriteCopy)),
                  static_cast<unsigned long long>(t.Of(Verdict::OldAnswer)),
                  static_cast<unsigned long long>(t.Of(Verdict::NeverHeard)),
                  static_cast<unsigned long long>(t.Of(Verdict::OtherInstrument)),
                  static_cast<unsigned long long>(t.Of(Verdict::Wrong)));
    return text;
}
}  // namespace

std::string CostsTable(const std::vector<LineSpec>& lines) {
    std::string out = "| loop | calls |";
    for (const LineSpec& l : lines) out += std::string(" ") + l.name + " |";
    out += "\n|---|---|";
    for (std::size_t i = 0; i < lines.size(); ++i) out += "---|";
    out += "\n";
    for (const Loop& loop : Loops()) {
        std::vector<Tally> t;
        for (const LineSpec& l : lines) t.push_back(RunFaultFree(l, loop));
        char text[128];
        // The calls column comes from the first line's run, so the list of lines must not be
        // empty.
        std::snprintf(text, sizeof text, "| %s | %llu |", loop.name, static_cast<unsigned long long>(t[0].calls));
        out += text;
        for (const Tally& x : t) {
            // (A loop of polls until a reading is done makes fewer calls on
            // a slower line: their count where it differs.)
            char calls[32] = "";
            if (x.calls != t[0].calls) std::snprintf(calls, sizeof calls, ", %llu calls", static_cast<unsigned long long>(x.calls));
            // A cell such as "120 (3), 1.25 s" stands for 120 commands carried, 3 identity
            // questions and 1.25 virtual seconds spent inside calls. A note is added when some
            // call's verdict was not its own answer.
            std::snprintf(text, sizeof text, " %llu (%llu), %.2f s%s%s |", static_cast<unsigned long long>(x.exchanges),
                          static_cast<unsigned long long>(x.questions), static_cast<double>(x.took) / kSecond, calls,
                          x.calls == x.Of(Verdict::Own) ? "" : " (not all own)");
            out += text;
        }
        out += "\n";
    }
    return out;
}

std::string VerdictsTable(const std::vector<LineSpec>& lines, int schedules, double chance,
                          std::vector<std::string>* findings, std::uint64_t seed) {
    std::string out =
        "| line / faults | calls | own | undecidable | a moment before | failed | failed, nothing met | unseen swap | "
        "a write's copy | an old answer for the question's | a copy of a reply never heard | another instrument | "
        "wrong |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::map<std::string, Tally> byFault;
    for (const LineSpec& l : lines) {
        // Every line runs from the same first seed, so the rows rest on the same set of seeds.
        const ScheduleRun run = RunSchedules(l, seed, schedules, chance);
        out += Row(l.name, run.all);
        // The rows by fault gather the calls of all lines; the map keeps them sorted by name, so
        // their order is the same from run to run.
        for (const auto& [name, t] : run.byFault) byFault[name].Add(t);
        if (findings != nullptr) findings->insert(findings->end(), run.findings.begin(), run.findings.end());
    }
    // (The calls that met two faults or more, of any kinds, in one row.)
    Tally several;
    for (const auto& [name, t] : byFault) {
        // Relies on the separator Judge puts between fault names. Such combinations are summed in
        // one row and not listed one by one.
        if (name.find(" + ") != std::string::npos) several.Add(t);
        else out += Row(name == "none" ? "no fault in the call" : name.c_str(), t);
    }
    out += Row("two faults or more", several);
    return out;
}

}  // namespace linksim
