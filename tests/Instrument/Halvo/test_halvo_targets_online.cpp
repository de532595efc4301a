// HalvoDevice targets and default tolerances against a scripted instrument
// over loopback TCP: the commands of a save in wire order with the payloads
// the instrument sees, saves refused before anything is sent, and the
// instrument's "no data" status on a target piece.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"

namespace halvo_targets_online {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::WirelessLimitsScope;
using Bytes = std::vector<std::uint8_t>;
using Reply = FakeInstrument::Reply;

using velto::test::CodeOf;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The scripted default upper limit: the lowest value the item accepts
// when negative values are allowed, else the highest.
std::int16_t UpperOf(std::int32_t variant) {
    // Items with variants 23 to 27 and 30 take no negative limits, so variant 23 answers 2000
    // while variant 10 answers -2000. The table checks below rely on this split.
    const bool unsignedItem = (variant >= 23 && variant <= 27) || variant == 30;
    return unsignedItem ? 2000 : -2000;
}

// Fixture for the tests below. Start scripts the instrument's replies and then builds the device
// on the open link, CacheSpectralTarget fills the device's target, and the tests compare what
// SentRequests returns since the last MarkSent.
class OnlineTargets : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(62, id));
        // Catch-all replies for every variant of the writing and deleting commands. A test that
        // needs another answer registers its own variant after Start, as the delete test does for
        // D1DE 2.
        for (const char* code : {"STVS", "LMTS", "D1DE", "DATS"}) fake_->OnCommand(code, FakeInstrument::kAnyVariant, Reply());
        // Variant 1 carries two factors, variants below 10 carry three, and the rest are tolerance
        // items. Each item returns its own variant as the lower value, so a misplaced table entry
        // shows up: variant 10 yields {1, -2000, 0, 10}.
        fake_->OnCommand("LMTG", FakeInstrument::kAnyVariant, [](const FakeInstrument::Request& r) {
            if (r.variant == 1) return Reply(Fields().F32(1.5f).F32(0.75f));
            if (r.variant < 10) return Reply(Fields().F32(1.0f).F32(2.0f).F32(3.0f));
            return Reply(Fields().I8(1).I16(UpperOf(r.variant)).I8(0).I16(static_cast<std::int16_t>(r.variant)));
        });
        OpenLink();
        // The device takes link_ in its constructor, so OpenLink has to run first.
        dev_ = std::make_shared<HalvoDevice>(0, ConnectInfo{}, link_);
    }

    // A spectral target with gloss; factors and tolerances from the
    // scripted defaults.
    void CacheSpectralTarget() {
        // The defaults are fetched before the target is cleared, because the saves that follow
        // expect the target's factors and tolerances to equal the scripted defaults.
        dev_->LoadDefaultInfo();
        dev_->ClearTargetInfo();
        VeltoTargetPropertyAll h{};
        const std::int32_t date[6] = {2024, 5, 6, 7, 8, 9};
        std::memcpy(h.date, date, sizeof date);
        h.group_list[1] = 7;
        h.meas_area = 1;
        h.warning_level = 40;
        h.diagnosis = 2;
        // Exactly 16 bytes are copied without a terminator, so the identifier has to be compared
        // by length and not as a string.
        std::memcpy(h.uuid, "0123456789ABCDEF", 16);
        std::strcpy(h.name, "Red tile");
        dev_->SetTargetPropertyAll(&h);
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 20.0 + i;
        dev_->SetTargetData(1, spectrum);
        // The setter is given a full 39-value array, but only the first element matters for gloss:
        // the save sends a single 55.5 after the spectrum.
        const double gloss[39] = {55.5};
        dev_->SetTargetData(0, gloss);
        // Loading the defaults produces 55 requests of its own. Marking here hides them, so a test
        // counts only what its save sends.
        MarkSent();
    }
};

TEST_F(OnlineTargets, SaveSendsHeaderDataLevelFactorsAndTableInOrder) {
    Start(1);
    CacheSpectralTarget();
    const VeltoTolerance a{1, -150, 0, -300};
    // Item -2 of the first block is the second table entry, bytes 8 to 13. Editing one entry shows
    // that its neighbours keep their defaults.
    dev_->SetToleranceForTarget(0, 0, -2, &a);
    dev_->SaveTargetInfo(12);

    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(Name(sent[0]), "STVS_2");
    EXPECT_EQ(Name(sent[1]), "STVS_3");
    EXPECT_EQ(Name(sent[2]), "STVS_8");
    EXPECT_EQ(Name(sent[3]), "STVS_101");
    EXPECT_EQ(Name(sent[4]), "STVS_102");

    // header: number, date, name, groups, type, mode, area, identifier,
    // warning, diagnosis, input attribute
    const Bytes header = Concat({Fields().U16(12).U8(24).U8(5).U8(6).U8(7).U8(8).U8(9).Text("Red tile", 30).bytes(),
                                 Fields().U8(0).U8(7).U8(0).U8(0).U8(0).U8(0).U8(0).U8(1).bytes(),
                                 Fields().Text("0123456789ABCDEF", 16).U8(0).U8(2).U8(0).bytes()});
    // The year travels as two digits, 2024 becoming 24, and the name is padded to 30 bytes. The
    // group 7 set at index 1 is the second of the five group bytes.
    EXPECT_EQ(sent[0].Fields(), header);

    Fields spectral;
    spectral.U16(12);
    for (int i = 0; i < 39; ++i) spectral.F32(20.0f + static_cast<float>(i));
    spectral.F32(55.5f);
    EXPECT_EQ(sent[1].Fields(), spectral.bytes());
    EXPECT_EQ(sent[2].Fields(), Fields().U16(12).U16(40).bytes());
    EXPECT_EQ(sent[3].Fields(),
              Fields().U16(12).F32(1.5f).F32(0.75f).F32(1).F32(2).F32(3).F32(1).F32(2).F32(3).bytes());

    // table: number, then 52 items of enable, value, enable, value; every
    // default came as {1, UpperOf(variant), 0, variant}, item A was edited
    const Bytes table = sent[4].Fields();
    // An entry takes 6 bytes, 1 + 2 + 1 + 2, and the two blocks hold 26 items each, so the payload
    // is 2 + 52 * 6 = 314 bytes.
    ASSERT_EQ(table.size(), 2u + 52u * 6u);
    EXPECT_EQ(Bytes(table.begin(), table.begin() + 2), Fields().U16(12).bytes());
    EXPECT_EQ(Bytes(table.begin() + 2, table.begin() + 8), Fields().I8(1).I16(-2000).I8(0).I16(10).bytes());
    EXPECT_EQ(Bytes(table.begin() + 8, table.begin() + 14), Fields().I8(1).I16(-150).I8(0).I16(-300).bytes());
    // Entry 13 of the second block has variant 23, the first one without negative limits. It
    // starts at 2 + 39 * 6 = 236 and must show +2000.
    const std::size_t e2 = 2 + (26 + 13) * 6;
    EXPECT_EQ(Bytes(table.begin() + e2, table.begin() + e2 + 6), Fields().I8(1).I16(2000).I8(0).I16(23).bytes());
    // The last entry starts at 2 + 51 * 6 = 308 and has to end exactly at the end of the payload.
    const std::size_t biso2 = 2 + 51 * 6;
    EXPECT_EQ(Bytes(table.begin() + biso2, table.end()), Fields().I8(1).I16(-2000).I8(0).I16(37).bytes());
}

TEST_F(OnlineTargets, RefusedSavesSendNothing) {
    Start(2);
    struct Case {
        const char* what;
        std::function<void(HalvoDevice&)> spoil;
        int code;
    };
    // Each case breaks one piece of the cached target directly in the device's members, without
    // going through the setters. Missing pieces and excess warning bits give
    // VELTO_ERROR_UNSUPPORTED_VALUE, while out-of-range factors and tolerances give
    // VELTO_ERROR_INVALID_ARGUMENT. The value -1 is out of range because item -22 is the one with
    // variant 23.
    const Case cases[] = {
        {"factor out of range", [](HalvoDevice& d) { d.HalvoCache.Parametric[0].factors.factor[1] = 0.0; },
         VELTO_ERROR_INVALID_ARGUMENT},
        {"formula missing", [](HalvoDevice& d) { d.HalvoCache.Parametric.erase(1); }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"item missing", [](HalvoDevice& d) { d.HalvoCache.Tolerance[0].erase(-26); }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"table value out of range",
         [](HalvoDevice& d) { d.HalvoCache.Tolerance[1][-22] = VeltoTolerance{1, -1, 0, 0}; },
         VELTO_ERROR_INVALID_ARGUMENT},
        {"spectrum missing", [](HalvoDevice& d) { d.HalvoCache.SpectralData.erase(1); }, VELTO_ERROR_UNSUPPORTED_VALUE},
        {"warning bits above 63", [](HalvoDevice& d) { d.TargetProperty.warning = 64; }, VELTO_ERROR_UNSUPPORTED_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is rebuilt for every case, otherwise the damage of the previous one could
        // cause the refusal. It also moves the mark, so the empty request list below refers to
        // this save alone.
        CacheSpectralTarget();
        c.spoil(*dev_);
        EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), c.code);
        // Even damage in the table, the last piece on the wire, must stop the header from going
        // out, so no half-written target is left on the instrument.
        EXPECT_TRUE(SentRequests().empty());
    }
}

TEST_F(OnlineTargets, LoadOfAnEmptyNumberStopsAfterTheHeader) {
    Start(3);
    // A header of full length, 63 bytes of zeros, is how an empty number answers here. The reply
    // itself succeeds, so the device has to recognise the emptiness from the content.
    fake_->OnCommand("STVG", 2, Fields().Zeros(6 + 30 + 5 + 3 + 16 + 3));
    MarkSent();
    // Cleared beforehand so that the final check proves the failed load did not mark the property
    // as filled.
    dev_->TargetPropertyFilled = false;
    EXPECT_EQ(CodeOf([&] { dev_->LoadTargetInfo(7); }), VELTO_ERROR_NO_DATA);
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Name(sent[0]), "STVG_2");
    EXPECT_EQ(sent[0].Fields(), Fields().U16(7).bytes());
    EXPECT_FALSE(dev_->TargetPropertyFilled);
}

TEST_F(OnlineTargets, NoFactorsStatusBecomesNoDataOnlyForTargetPieces) {
    Start(4);
    Reply none;
    // The status text is four characters wide, including the trailing space.
    none.status = "ER2 ";
    none.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 101, none);
    fake_->OnCommand("STVG", 102, none);
    fake_->OnCommand("STVG", 2, none);
    EXPECT_EQ(CodeOf([&] { dev_->LoadTargetParametric(3); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev_->LoadTargetTolerance(3); }), VELTO_ERROR_NO_DATA);
    // The same status on the header request must still raise an error, but not
    // VELTO_ERROR_NO_DATA: the translation applies to factors (101) and tolerances (102) only.
    const int header = CodeOf([&] { dev_->LoadTargetHeader(3); });
    EXPECT_NE(header, 0);
    EXPECT_NE(header, VELTO_ERROR_NO_DATA);
}

TEST_F(OnlineTargets, DefaultListsTravelItemByItem) {
    Start(5);
    MarkSent();
    dev_->LoadDefaultInfo();
    auto sent = SentRequests();
    // Three factor requests come first, then 26 items for each of two blocks. Variants run 10 to
    // 27 and 30 to 37, so index 3 + 18 is variant 30, and the payload word changes from 0 to 1 at
    // index 3 + 26.
    ASSERT_EQ(sent.size(), 3u + 52u);
    EXPECT_EQ(Name(sent[3]), "LMTG_10");
    EXPECT_EQ(sent[3].Fields(), Fields().U16(0).bytes());
    EXPECT_EQ(Name(sent[3 + 13]), "LMTG_23");  // item E follows SY
    EXPECT_EQ(Name(sent[3 + 18]), "LMTG_30");  // no variants 28, 29
    EXPECT_EQ(sent[3 + 26].Fields(), Fields().U16(1).bytes());

    VeltoTolerance t{};
    dev_->GetTolerance(0, 1, -19, &t);  // BISO, variant 37
    EXPECT_EQ(t.upper_enable, 1);
    EXPECT_EQ(t.upper_value, -2000);
    EXPECT_EQ(t.lower_value, 37);
    VeltoParametric p{};
    dev_->GetParametric(0, 0, &p);
    EXPECT_DOUBLE_EQ(p.factor[1], 0.75);
    // Variant 1 supplies only two factors, so the third stays 0.
    EXPECT_DOUBLE_EQ(p.factor[2], 0.0);

    const VeltoTolerance e{1, 1500, 1, 20};
    dev_->SetTolerance(0, 1, -22, &e);
    MarkSent();
    dev_->SaveDefaultInfo();
    sent = SentRequests();
    // Changing one tolerance still sends the complete list. The edited item is found at index 3 +
    // 26 + 13 = 42.
    ASSERT_EQ(sent.size(), 3u + 52u);
    EXPECT_EQ(Name(sent[0]), "LMTS_1");
    EXPECT_EQ(sent[0].Fields(), Fields().F32(1.5f).F32(0.75f).bytes());
    EXPECT_EQ(Name(sent[3 + 26 + 13]), "LMTS_23");
    EXPECT_EQ(sent[3 + 26 + 13].Fields(), Fields().U16(1).I8(1).I16(1500).I8(1).I16(20).bytes());
}

TEST_F(OnlineTargets, DeleteUnderProtectionPassesTheInstrumentRefusalOn) {
    Start(6);
    Reply protectedReply;
    protectedReply.status = "ER2 ";
    protectedReply.statusNumber = 0x00000100u;
    fake_->OnCommand("D1DE", 2, protectedReply);
    MarkSent();
    EXPECT_NE(CodeOf([&] { dev_->DeleteTargetData(12); }), 0);
    // The number travels as 16 bits, where 65537 would wrap to 1 and name another target. It has
    // to be refused before sending, which the single recorded request confirms.
    EXPECT_EQ(CodeOf([&] { dev_->DeleteTargetData(65537); }), VELTO_ERROR_INVALID_ARGUMENT);
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Fields(), Fields().U16(12).bytes());
}

TEST_F(OnlineTargets, LoadOfAColourTargetInWireOrder) {
    Start(7);
    // The reply has no leading target number, unlike the header of a save. The warning and
    // diagnosis bytes carry extra high bits on purpose.
    fake_->OnCommand("STVG", 2,
                     Fields().U8(25).U8(12).U8(31).U8(23).U8(59).U8(58).Text("Green", 30).U8(1).U8(2).U8(3).U8(4).U8(5)
                         .U8(0).U8(1).U8(0).Text("ABCDEFGHIJKLMNOP", 16).U8(0xFF).U8(0x41).U8(1));
    fake_->OnCommand("STVG", 8, Fields().U16(77));
    // Two pairs of condition words come first, (1, 0) and (0, 14), followed by one colour triple
    // for each pair and a last single float.
    fake_->OnCommand("STVG", 4,
                     Fields().U16(1).U16(0).U16(0).U16(14).F32(51.f).F32(-2.f).F32(3.f).F32(41.f).F32(4.f).F32(-5.f)
                         .F32(12.5f));
    fake_->OnCommand("STVG", 101, Fields().F32(2).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1));
    fake_->OnCommand("STVG", 102, Fields().Zeros(52 * 6));
    MarkSent();
    dev_->LoadTargetInfo(2500);

    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 5u);
    // A load reads the warning level (8) before the colour data (4), whereas a save writes the
    // data before the level.
    const char* order[] = {"STVG_2", "STVG_8", "STVG_4", "STVG_101", "STVG_102"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Name(sent[i]), order[i]);
        EXPECT_EQ(sent[i].Fields(), Fields().U16(2500).bytes());
    }
    VeltoTargetPropertyAll h{};
    dev_->GetTargetPropertyAll(&h);
    EXPECT_EQ(h.date[0], 2025);
    EXPECT_EQ(h.date[5], 58);
    EXPECT_STREQ(h.name, "Green");
    EXPECT_EQ(h.group_list[4], 5);
    EXPECT_EQ(h.meas_mode, 1);
    // Only the low six bits are kept, so 0xFF becomes 0x3F. This matches the save, which refuses a
    // warning value of 64.
    EXPECT_EQ(h.warning, 0x3F);
    EXPECT_EQ(h.diagnosis, 0x01);
    EXPECT_EQ(h.data_attr, 3);  // instrument input attribute 1
    EXPECT_EQ(h.warning_level, 77);
    EXPECT_EQ(std::memcmp(h.uuid, "ABCDEFGHIJKLMNOP", 16), 0);

    VeltoColorCond cond{};
    double v[39] = {};
    dev_->GetTargetDataColor(1, 0, &cond, v);
    EXPECT_EQ(cond.obs, 1);
    EXPECT_EQ(cond.illl, 1);  // instrument 0
    EXPECT_EQ(cond.colorSpace, 4);
    EXPECT_DOUBLE_EQ(v[1], -2.0);
    dev_->GetTargetDataColor(1, 1, &cond, v);
    EXPECT_EQ(cond.illl, 14);
    EXPECT_DOUBLE_EQ(v[2], -5.0);
    // Prefilled with nines so that the zero checked below must come from the loaded table.
    VeltoTolerance t{9, 9, 9, 9};
    dev_->GetToleranceForTarget(0, 1, -19, &t);
    EXPECT_EQ(t.upper_value, 0);

    // the first pair's illuminant 1 has no place in the field going back
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(2500); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentRequests().empty());
}

}  // namespace halvo_targets_online
