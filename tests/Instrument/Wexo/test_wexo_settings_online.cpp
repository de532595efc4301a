// WexoDevice (protocol 1) against a scripted instrument over loopback TCP:
// the observer and illuminant pairs, values the instrument holds without an
// interface value, the 20 exchanges of the colour lamp check and the
// read-modify-write of the key counters, in wire order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/Wexo/WexoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// Start has to run first in each test: it opens the loopback link, scripts the connect replies and
// connects. A test then scripts its own commands and takes RequestCount as a mark, which keeps the
// connect exchanges out of what Sent and Codes return.
class OnlineWexoSettings : public velto::test::ScriptedWexoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(178, host));  // 127.0.178.<host>: this file's own net
        ScriptWexoConnect();
        ConnectWexo();
    }
    std::vector<std::string> Codes(std::size_t from) const {
        std::vector<std::string> out;
        // Sent yields one pair per request: the command and its number joined as in OCNG_3, then
        // the payload bytes. Keeping the first part lets a whole sequence be compared in one
        // assertion.
        for (const auto& s : Sent(from)) out.push_back(s.first);
        return out;
    }
    // Jig counts: the first 40 values `first`, the last 40 `second`.
    static Fields Jig(std::uint32_t first, std::uint32_t second) {
        Fields f;
        for (int i = 0; i < 40; ++i) f.U32(first);
        for (int i = 0; i < 40; ++i) f.U32(second);
        return f;
    }
    static Fields References(std::uint32_t v) {
        Fields f;
        for (int i = 0; i < 40; ++i) f.U32(v);
        return f;
    }
};

TEST_F(OnlineWexoSettings, ObserverAndIlluminantReadBothPairsThenWriteBoth) {
    Start(1);
    fake_->OnCommand("OCNG", 3, Fields().I32(0).I32(1));
    fake_->OnCommand("OCNG", 4, Fields().I32(3).I32(0));
    fake_->OnCommand("OCNS", 3, Fields());
    fake_->OnCommand("OCNS", 4, Fields());
    std::size_t mark = fake_->RequestCount();
    // The first argument picks the slot within each pair. With 0 the first field is replaced and
    // the second goes back as read: 0, 1 becomes 1, 1 and 3, 0 becomes 10, 0, where 10 is the
    // instrument's value for interface value 13. Both reads come before either write.
    wexo_->SetObserverAndIlluminant(0, 1, 13);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"OCNG_3", "OCNG_4", "OCNS_3", "OCNS_4"}));
    const auto sent = Sent(mark);
    EXPECT_EQ(sent[2].second, Fields().I32(1).I32(1).bytes());
    EXPECT_EQ(sent[3].second, Fields().I32(10).I32(0).bytes());

    // An observer the interface has no code for: nothing is written.
    fake_->OnCommand("OCNG", 3, Fields().I32(2).I32(0));
    mark = fake_->RequestCount();
    // Slot 1 is being changed here, so the 2 read for slot 0 would have to go back unchanged. The
    // call fails on it at once, before the second pair is read.
    EXPECT_EQ(CodeOf([&] { wexo_->SetObserverAndIlluminant(1, 0, 1); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"OCNG_3"}));
}

TEST_F(OnlineWexoSettings, InstrumentValuesWithoutInterfaceValues) {
    Start(2);
    fake_->OnCommand("ETCG", 1, Fields().I32(11));
    fake_->OnCommand("DEVG", 10, Fields().I32(2));
    fake_->OnCommand("DEVG", 5, Fields().I32(0x10001));  // low 16 bits: 1
    fake_->OnCommand("MCNG", 16, Fields().I32(2));
    fake_->OnCommand("OCNG", 6, Fields().I32(4));
    fake_->OnCommand("OCNG", 2, Fields().I32(0xFF));
    int value = -1;
    EXPECT_EQ(CodeOf([&] { wexo_->GetLanguage(&value); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { wexo_->GetSound(&value); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { wexo_->GetTiltDetection(&value); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // 0x10001 is 65537; the upper half is dropped and the remaining 1 is a valid setting, so this
    // getter succeeds where the three above fail.
    wexo_->GetAutoPrint(&value);
    EXPECT_EQ(value, 1);
    wexo_->GetEquation(&value);
    // None of the scripted replies is 6 or 0x3B3: this result and the display type below come out
    // of a translation from the instrument's numbering.
    EXPECT_EQ(value, 6);
    wexo_->GetDisplayType(&value);
    EXPECT_EQ(value, 0x3B3);
}

TEST_F(OnlineWexoSettings, OperationModeDropsDirectionErrorsOnly) {
    Start(3);
    // No answer to the direction read: the remote mode still goes out.
    FakeInstrument::Reply refused;
    refused.status = "ER2 ";
    refused.statusNumber = 0x00000001;
    fake_->OnCommand("DEVG", 9, refused);
    std::size_t mark = fake_->RequestCount();
    wexo_->SetOperationMode(0);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"DEVG_9", "COMS_1"}));
    fake_->OnCommand("DEVG", 9, Fields().I32(1));
    fake_->OnCommand("DEVS", 9, Fields());
    mark = fake_->RequestCount();
    wexo_->SetOperationMode(0);
    wexo_->SetOperationMode(1);
    wexo_->SetOperationMode(1);
    // The codes split as three, two and one. Mode 0 reads direction 1 and writes 0 in its place;
    // the first mode 1 writes the remembered 1 back; the second has nothing left to restore and
    // sends the mode alone.
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"DEVG_9", "DEVS_9", "COMS_1", "DEVS_9", "COMS_1", "COMS_1"}));
    const auto sent = Sent(mark);
    EXPECT_EQ(sent[1].second, Fields().I32(0).bytes());
    EXPECT_EQ(sent[3].second, Fields().I32(1).bytes());
    EXPECT_EQ(sent[4].second, Fields().I32(1).bytes());
}

TEST_F(OnlineWexoSettings, KeyPressSetsOneField) {
    Start(4);
    fake_->OnCommand("dset", 7, Fields());
    const std::size_t mark = fake_->RequestCount();
    // The payload is eleven 32-bit fields with a single 1. Key numbers are not positions: key 9
    // sets field 0 and key 0 sets field 10, so a key number used as an index would mark the wrong
    // field.
    wexo_->PressKey(9);  // keyEventST, the first field
    wexo_->PressKey(0);  // keyEventPower, the last
    const auto sent = Sent(mark);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second, Fields().I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).bytes());
    EXPECT_EQ(sent[1].second, Fields().I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(1).bytes());
}

TEST_F(OnlineWexoSettings, LampCheckExchangesAndRatios) {
    Start(5);
    fake_->OnCommand("cget", 9, References(10000));
    fake_->OnCommand("vels", 5, Fields());
    fake_->OnCommand("velg", 5, Jig(9500, 500));
    std::size_t mark = fake_->RequestCount();
    float r1 = -1, r2 = -1, r3 = -1;
    wexo_->CheckLampIntensityForColor(&r1, &r2, &r3);
    // Two reference reads, then for each of two lamps three rounds of one vels_5 and two velg_5: 2
    // + 2 * 3 * 3 = 20.
    std::vector<std::string> expected{"cget_9", "cget_9"};
    for (int lamp = 0; lamp < 2; ++lamp)
        for (int round = 0; round < 3; ++round)
            for (const char* code : {"vels_5", "velg_5", "velg_5"}) expected.push_back(code);
    EXPECT_EQ(Codes(mark), expected);
    const auto sent = Sent(mark);
    EXPECT_EQ(sent[0].second, Fields().U16(0).bytes());
    EXPECT_EQ(sent[1].second, Fields().U16(1).bytes());
    // Index 3 is the first count read of lamp 0. Lamp 1 starts at index 2 + 9 = 11 with its
    // vels_5, so its first count read is index 12. The payload is the lamp, then 0 or 1 for the
    // read within the round.
    EXPECT_EQ(sent[3].second, Fields().I32(0).I32(0).bytes());
    EXPECT_EQ(sent[4].second, Fields().I32(0).I32(1).bytes());
    EXPECT_EQ(sent[12].second, Fields().I32(1).I32(0).bytes());
    // The second half is subtracted from the first and the difference divided by the reference:
    // (9500 - 500) / 10000 = 0.9.
    EXPECT_FLOAT_EQ(r1, 0.9f);
    EXPECT_FLOAT_EQ(r2, 0.9f);
    EXPECT_EQ(r3, 0.0f);

    // Equal halves, or a second half above the first, is no reading.
    for (const auto& jig : {Jig(7000, 7000), Jig(500, 9500)}) {
        fake_->OnCommand("velg", 5, jig);
        r1 = -1;
        // 7000 - 7000 is 0 and 500 - 9500 is negative; in unsigned 32-bit arithmetic the latter
        // would wrap to 4294958296 and pass for a huge reading. Resetting r1 to -1 first shows
        // that a failed check leaves it untouched.
        EXPECT_EQ(CodeOf([&] { wexo_->CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_LAMP_INTENSITY);
        EXPECT_EQ(r1, -1);
    }
    // A zero reference at a compared channel.
    Fields refs;
    for (int i = 0; i < 40; ++i) refs.U32(i == 27 ? 0 : 10000);
    fake_->OnCommand("cget", 9, refs);
    // Good counts are put back so that the zero at channel 27, which would be a divisor, is the
    // one cause of failure.
    fake_->OnCommand("velg", 5, Jig(9500, 500));
    EXPECT_EQ(CodeOf([&] { wexo_->CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_LAMP_INTENSITY);
}

TEST_F(OnlineWexoSettings, KeyCounterReadBackAboveRangeWritesNothing) {
    Start(6);
    Fields keys;
    // 3000000000 fits the unsigned wire field but not a signed 32-bit int, which ends at
    // 2147483647. Since a set sends the whole block of fifteen back, one unusable counter stops
    // the write.
    keys.U32(1).U32(3000000000u);
    for (int i = 2; i < 15; ++i) keys.U32(static_cast<std::uint32_t>(i));
    fake_->OnCommand("MTRG", 8, keys);
    fake_->OnCommand("MTRS", 8, Fields());
    std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->SetMetrics(401, 7); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"MTRG_8"}));

    Fields ok;
    for (int i = 0; i < 15; ++i) ok.U32(static_cast<std::uint32_t>(100 + i));
    fake_->OnCommand("MTRG", 8, ok);
    mark = fake_->RequestCount();
    // Metric numbers do not follow wire order: 411 is position 13, whose 113 becomes 7, while 410
    // is position 14. The other fourteen counters go back as read.
    wexo_->SetMetrics(411, 7);
    const auto sent = Sent(mark);
    ASSERT_EQ(Codes(mark), (std::vector<std::string>{"MTRG_8", "MTRS_8"}));
    Fields expected;
    for (int i = 0; i < 15; ++i) expected.U32(i == 13 ? 7u : static_cast<std::uint32_t>(100 + i));
    EXPECT_EQ(sent[1].second, expected.bytes());
    int value = 0;
    // The scripted MTRG_8 reply is fixed, so this reads 100 + 14 = 114 regardless of the write
    // before it.
    wexo_->GetMetrics(410, &value);
    EXPECT_EQ(value, 114);
}

// The reset (60000 ms) and the key press (40000 ms) wait longer than the
// 15000 ms of the other exchanges: on the driven clock, a reply 3 s past the
// 15000 ms still arrives (with more than half of either time-out to spare),
// and the link was given the operation's own time-out.
FakeInstrument::Reply Late() {
    FakeInstrument::Reply late{Fields()};
    // 15000 + 3000 = 18000 ms: too late for an ordinary exchange, yet well inside 40000 and 60000.
    late.clockDelayMs = kWexoTimeoutMs + 3000;
    return late;
}

TEST_F(OnlineWexoSettings, ResetWaitsBeyondTheUsualTimeout) {
    velto::test::ExchangeTimeouts timeouts;
    Start(7);
    fake_->OnCommand("RSTS", 0, Late());
    const std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->ResetSettingAndData(); }), 0);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"RSTS_0"}));
    EXPECT_EQ(timeouts.For("RSTS_0"), std::vector<int>{60000});
}

TEST_F(OnlineWexoSettings, KeyPressWaitsBeyondTheUsualTimeout) {
    velto::test::ExchangeTimeouts timeouts;
    Start(8);
    fake_->OnCommand("dset", 7, Late());
    // CodeOf gives 0 when the call returns normally; waiting just the usual 15000 ms would end in
    // an error code here.
    EXPECT_EQ(CodeOf([&] { wexo_->PressKey(3); }), 0);
    EXPECT_EQ(timeouts.For("dset_7"), std::vector<int>{40000});
}

}  // namespace
