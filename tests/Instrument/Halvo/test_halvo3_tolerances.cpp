// HalvoDevice3 against a scripted instrument of ID-map version 3 over
// loopback TCP (127.0.32.x): the order and bytes of a whole target's load
// and save, the defaults' transfers, the selected items on the wire and in
// replies, the target numbers and checks that stop a call before anything
// is sent, the instrument's statuses, and that no command is traced.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace halvo3_tolerances {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using Reply = FakeInstrument::Reply;
using Codes = std::vector<std::string>;

// A reply of fourteen indices.
Fields Indices(std::initializer_list<std::int16_t> first) {
    // The padding stands for empty slots: the device turns index -1 into id 0, so Indices({26, 0})
    // describes two selected items, -30 and -1, followed by twelve empty places.
    Fields f;
    std::size_t n = 0;
    for (std::int16_t v : first) f.I16(v), ++n;
    for (; n < 14; ++n) f.I16(-1);
    return f;
}

// A selection request: the target number (none: the defaults) and the
// indices given, -1 after them.
Bytes SelectionRequest(std::optional<std::uint16_t> target, std::initializer_list<int> first) {
    // With a target number the payload is 30 bytes, two for the number and 28 for the indices; the
    // form for the defaults has the 28 index bytes alone.
    Fields f;
    if (target) f.U16(*target);
    std::size_t n = 0;
    for (int v : first) f.I16(static_cast<std::int16_t>(v)), ++n;
    for (; n < 14; ++n) f.I16(-1);
    return f.bytes();
}

// A whole table reply: every item of both sets enabled with limits 5 and 1.
Fields Table() {
    // The 54 rounds are two sets of 27 items. A round writes six bytes, the upper enable and value
    // and then the lower pair, so the reply is 324 bytes long.
    Fields f;
    for (int i = 0; i < 54; ++i) f.I8(1).I16(5).I8(1).I16(1);
    return f;
}

Fields Factors() { return Fields().F32(1.0f).F32(0.8f).F32(1.5f).F32(2.0f).F32(0.5f).F32(9.99f).F32(0.01f).F32(3.0f); }

// The list starts out zeroed, so places after the given ids hold 0, the empty id. Same relies on
// that, because it compares those places too.
VeltoSelectedToleranceList Selection(std::initializer_list<std::int32_t> ids) {
    VeltoSelectedToleranceList list{};
    int i = 0;
    for (std::int32_t id : ids) list.id[i++] = id;
    return list;
}

// Compares the whole record byte for byte, so the order of the ids, repeats and the empty places
// in between all count.
bool Same(const VeltoSelectedToleranceList& a, const VeltoSelectedToleranceList& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Connects a HalvoDevice3 to the scripted instrument. A test calls Start with a host number of its
// own, scripts the replies it needs and calls MarkSent, after which SentCodes and SentRequests
// report the requests of the calls under test.
class Halvo3TolerancesOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(32, host));  // 127.0.32.<host>: this file's own net
        // The connection replies have to be scripted before ConnectHalvo, which already exchanges
        // commands with the instrument.
        ScriptConnect(3);
        ConnectHalvo();
        // The cast also proves that ID-map version 3 leads to a HalvoDevice3.
        dev3 = dynamic_cast<HalvoDevice3*>(dev_.get());
        ASSERT_NE(dev3, nullptr);
        // Writes and deletions are accepted with an empty reply whatever their variant. A test can
        // still script one variant afterwards, as the duplicate check does with STVS 104.
        for (const char* code : {"LMTS", "STVS", "D1DE"}) fake_->OnCommand(code, FakeInstrument::kAnyVariant, Reply());
    }
    // A complete target cache every save accepts: a spectral header, all
    // 54 limits, the three formulas and an empty selection.
    void CompleteCache() {
        // Can be called again after a test has spoiled the cache: erased limits and formulas are
        // put back, changed ones overwritten and the selection emptied. Limits stored under an id
        // outside the item table are left where they are.
        VeltoTargetPropertyAll p{};
        const int date[6] = {2025, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, "Ochre");
        p.warning_level = 10;
        p.traceability_gcal_table = -1;
        dev3->SetTargetPropertyAll(&p);
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 30.0 + i;
        dev3->SetTargetData(1, spectrum);
        // The first element is 40.0 and the other 38 are zero; the array has the same length as
        // the spectrum.
        const double gloss[39] = {40.0};
        dev3->SetTargetData(0, gloss);
        for (int set = 0; set < 2; ++set)
            for (const ToleranceItem& item : kHalvo2ToleranceItems)
                dev3->HalvoCache.Tolerance[set][item.id] = VeltoTolerance{1, 3, 0, 0};
        for (int id = 0; id < 3; ++id) {
            ParametricEntry e;
            e.filled = true;
            // All factors are 1.0, inside the accepted range of 0.01 to 9.99, so a refusal in a
            // test comes from the value that test has changed.
            e.factors = VeltoParametric{{1.0, 1.0, 1.0}};
            dev3->HalvoCache.Parametric[id] = e;
        }
        dev3->TargetSelectedTolerance = {};
    }
    void AnswerTarget() {
        // Scripts the six replies that LoadTargetInfo asks for. The header's fields have fixed
        // widths and are read by position: six date bytes, a 30-byte name, then flags, 16 uuid
        // bytes and signed table numbers, so a field added or dropped here shifts all that follow.
        Fields header;
        for (std::uint8_t b : {25, 1, 2, 3, 4, 5}) header.U8(b);
        header.Text("Umber", 30).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
        header.Bytes(Bytes(16, 7)).U8(0).U8(0).U8(0);
        header.I8(0).I8(0).I8(0).I8(-1).I8(0).I8(0);
        fake_->OnCommand("STVG", 80, header);
        fake_->OnCommand("STVG", 8, Fields().U16(20));
        Fields spec;
        for (int i = 0; i < 39; ++i) spec.F32(static_cast<float>(i));
        // The 39 spectral values are followed by one more float, which makes 40 in the reply.
        fake_->OnCommand("STVG", 3, spec.F32(1.0f));
        fake_->OnCommand("STVG", 101, Factors());
        fake_->OnCommand("STVG", 200, Table());
        // The empty slot between 13 and 26 is deliberate input: it has to survive as a gap and
        // must not be closed up.
        fake_->OnCommand("STVG", 106, Indices({13, -1, 26, 0}));
    }

    // Borrowed from dev_, which owns the device; set by Start.
    HalvoDevice3* dev3 = nullptr;
    velto::test::LogCapture log_{LOG_INFO};
};

TEST_F(Halvo3TolerancesOnline, AWholeTargetLoadsAndSavesInItsOrderWithoutTraces) {
    Start(1);
    AnswerTarget();
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->LoadTargetInfo(2600); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"STVG_80", "STVG_8", "STVG_3", "STVG_101", "STVG_200", "STVG_106"}));
    // 2600 is 0x0A28 and travels low byte first, so the payload is 28 0A. It is the whole payload
    // of all six reads.
    for (const auto& r : SentRequests()) EXPECT_EQ(r.Fields(), (Bytes{0x28, 0x0A})) << Name(r);
    EXPECT_STREQ(dev3->TargetProperty.name, "Umber");
    EXPECT_FLOAT_EQ(static_cast<float>(dev3->HalvoCache.Parametric.at(1).factors.factor[2]), 0.5f);
    EXPECT_EQ(dev3->HalvoCache.Parametric.at(0).factors.factor[2], 0.0) << "CMC has two factors";
    EXPECT_EQ(dev3->HalvoCache.Tolerance[1].at(-30).upper_value, 5);
    // Index 13 is item -22, index 26 is item -30 and index 0 is item -1; the -1 in second place
    // becomes id 0.
    EXPECT_TRUE(Same(dev3->TargetSelectedTolerance, Selection({-22, 0, -30, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})))
        << "in the received order";

    MarkSent();
    // Saving under another number than the one loaded shows that the number comes from the
    // argument while the contents come from the cache.
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetInfo(7); }), 0);
    // The save is not the load's order: variant 3 goes before 8 and the selection (106) before the
    // table (200). The positions used below, 3 for the factors, 4 for the selection and 5 for the
    // table, depend on it.
    EXPECT_EQ(SentCodes(), (Codes{"STVS_80", "STVS_3", "STVS_8", "STVS_101", "STVS_106", "STVS_200"}));
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 6u);
    Fields factors = Fields().U16(7);
    for (float v : {1.0f, 0.8f, 1.5f, 2.0f, 0.5f, 9.99f, 0.01f, 3.0f}) factors.F32(v);
    EXPECT_EQ(sent[3].Fields(), factors.bytes()) << "the factors as read";
    EXPECT_EQ(sent[4].Fields(), SelectionRequest(7, {13, -1, 26, 0})) << "the selection as read, in its order";
    Fields table = Fields().U16(7);
    for (int i = 0; i < 54; ++i) table.I8(1).I16(5).I8(1).I16(1);
    EXPECT_EQ(sent[5].Fields(), table.bytes()) << "the table as read";
    EXPECT_FALSE(log_.Has("[STV")) << "no command of protocol 3 is traced";
}

TEST_F(Halvo3TolerancesOnline, SelectionsGoOutInCacheOrderAndRepliesOutsideTheTableAreRefused) {
    Start(2);
    // Has a gap in the middle and item -22 twice, so sorting, closing the gap or dropping repeats
    // would each change the bytes sent.
    const VeltoSelectedToleranceList given = Selection({-22, 0, -1, -14, 0, -22});
    dev3->SetSelectedToleranceForTarget(&given);
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetSelectedTolerance(9); }), 0);
    ASSERT_EQ(SentCodes(), (Codes{"STVS_106"}));
    EXPECT_EQ(SentRequests()[0].Fields(), SelectionRequest(9, {13, -1, 0, 20, -1, 13})) << "unsorted, repeats kept";

    const VeltoSelectedToleranceList defaults = Selection({-2, -30});
    dev3->SetSelectedTolerance(&defaults);
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveDefaultSelectedTolerance(); }), 0);
    ASSERT_EQ(SentCodes(), (Codes{"LMTS_106"}));
    EXPECT_EQ(SentRequests()[0].Fields(), SelectionRequest(std::nullopt, {1, 26}));

    // Valid indices run from 0 to 26, with -1 for an empty slot. 27 and -2 are the nearest values
    // on either side of that range.
    for (std::int16_t bad : {27, -2, 100}) {
        SCOPED_TRACE(bad);
        // The bad index follows a good one. Index 0 would decode to -1 where the kept selection
        // starts with -22, so a load that stored items as it decoded them would be noticed.
        fake_->OnCommand("STVG", 106, Indices({0, bad}));
        fake_->OnCommand("LMTG", 106, Indices({bad}));
        EXPECT_EQ(CodeOf([&] { dev3->LoadTargetSelectedTolerance(9); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(CodeOf([&] { dev3->LoadDefaultSelectedTolerance(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_TRUE(Same(dev3->TargetSelectedTolerance, given)) << "the previous selection is kept";
        EXPECT_TRUE(Same(dev3->DefaultSelectedTolerance, defaults));
    }
    fake_->OnCommand("LMTG", 106, Indices({25, -1, 17}));
    ASSERT_EQ(CodeOf([&] { dev3->LoadDefaultSelectedTolerance(); }), 0);
    EXPECT_TRUE(Same(dev3->DefaultSelectedTolerance, Selection({-19, 0, -26})));
    EXPECT_FALSE(log_.Has("[LMT")) << "no trace lines";
}

TEST_F(Halvo3TolerancesOnline, TargetNumbersOutsideTheRangeSendNothing) {
    Start(3);
    CompleteCache();
    // A valid pointer, because a null uuid is refused with the same code and would hide whether
    // the number was tested.
    const std::uint8_t uuid[16] = {};
    MarkSent();
    // 65537 is 0x10001 and would become the valid target 1 if it were cut to 16 bits before the
    // test; the check has to look at the full value.
    for (std::int32_t n : {0, 2601, 65537}) {
        SCOPED_TRACE(n);
        // The saves need a complete cache to get as far as the number: a missing item or formula
        // is reported first, with a different code.
        const std::function<void()> calls[] = {
            [&] { dev3->LoadTargetParametricEx(n); },      [&] { dev3->SaveTargetParametricEx(n); },
            [&] { dev3->LoadTargetToleranceEx(n); },       [&] { dev3->SaveTargetToleranceEx(n); },
            [&] { dev3->LoadTargetSelectedTolerance(n); }, [&] { dev3->SaveTargetSelectedTolerance(n); },
            [&] { dev3->DeleteTargetData(n); },            [&] { dev3->CheckTargetDuplication(n, uuid); },
            [&] { dev3->SaveTargetInfo(n); },
        };
        for (const auto& call : calls) EXPECT_EQ(CodeOf(call), VELTO_ERROR_INVALID_ARGUMENT);
        // Kept out of the list above because a failed load empties the cache that the saves depend
        // on. For the same reason the cache is filled again before the next number.
        EXPECT_EQ(CodeOf([&] { dev3->LoadTargetInfo(n); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_FALSE(dev3->TargetPropertyFilled) << "a failed load clears the cache";
        CompleteCache();
    }
    // MarkSent was called once, before the loop, so this covers the calls for all three numbers.
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(Halvo3TolerancesOnline, RefusedCachesStopTheSaveBeforeItsFirstCommand) {
    Start(4);
    // One way to spoil a complete cache and the code that SaveTargetInfo must then return.
    // Something that is absent or not in the item table gives the unsupported-value code, a value
    // outside its range the invalid-argument code.
    struct Case {
        const char* label;
        std::function<void(HalvoDevice3&)> spoil;
        std::int32_t target;
        int code;
    };
    const Case cases[] = {
        {"set 1 lacks -30", [](HalvoDevice3& d) { d.HalvoCache.Tolerance[1].erase(-30); }, 1,
         VELTO_ERROR_UNSUPPORTED_VALUE},
        {"formula 2 missing", [](HalvoDevice3& d) { d.HalvoCache.Parametric.erase(2); }, 1,
         VELTO_ERROR_UNSUPPORTED_VALUE},
        {"DE94 third factor 0.0", [](HalvoDevice3& d) { d.HalvoCache.Parametric[1].factors.factor[2] = 0.0; }, 1,
         VELTO_ERROR_INVALID_ARGUMENT},
        {"factor 9.991", [](HalvoDevice3& d) { d.HalvoCache.Parametric[2].factors.factor[0] = 9.991; }, 1,
         VELTO_ERROR_INVALID_ARGUMENT},
        {"enable 256", [](HalvoDevice3& d) { d.HalvoCache.Tolerance[0][-1].upper_enable = 256; }, 1,
         VELTO_ERROR_INVALID_ARGUMENT},
        {"item E upper -1", [](HalvoDevice3& d) { d.HalvoCache.Tolerance[0][-22].upper_value = -1; }, 1,
         VELTO_ERROR_INVALID_ARGUMENT},
        {"item L lower -2001", [](HalvoDevice3& d) { d.HalvoCache.Tolerance[1][-1].lower_value = -2001; }, 1,
         VELTO_ERROR_INVALID_ARGUMENT},
        {"selection id 5", [](HalvoDevice3& d) { d.TargetSelectedTolerance.id[3] = 5; }, 1,
         VELTO_ERROR_UNSUPPORTED_VALUE},
        {"warning level 150", [](HalvoDevice3& d) { d.TargetProperty.warning_level = 150; }, 1,
         VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        // Repairs what the previous case spoiled, so that each case has a single defect.
        CompleteCache();
        c.spoil(*dev3);
        MarkSent();
        EXPECT_EQ(CodeOf([&] { dev3->SaveTargetInfo(c.target); }), c.code) << c.label;
        // The table is the sixth command of a save. If its limits were tested just before it was
        // sent, a missing item -30 would leave five parts of the target already overwritten in the
        // instrument.
        EXPECT_TRUE(SentCodes().empty()) << c.label;
    }
    // A missing item or formula is found before the target number is looked at.
    CompleteCache();
    dev3->HalvoCache.Tolerance[1].erase(-30);
    dev3->HalvoCache.Parametric.erase(2);
    MarkSent();
    // Both numbers are out of range too, yet the code is that of the missing entry, which shows
    // which test comes first.
    EXPECT_EQ(CodeOf([&] { dev3->SaveTargetToleranceEx(0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev3->SaveTargetParametricEx(2601); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());

    // The ends of the ranges pass, and CMC's unused third factor is not sent.
    CompleteCache();
    dev3->HalvoCache.Parametric[0].factors.factor[2] = 0.0;
    dev3->HalvoCache.Parametric[1].factors = VeltoParametric{{0.01, 9.99, 1.0}};
    // Item -22 takes an upper limit up to 2000 but none below zero, while item -1 also accepts
    // negative limits, down to -2000.
    dev3->HalvoCache.Tolerance[0][-22] = VeltoTolerance{1, 2000, 0, 0};
    dev3->HalvoCache.Tolerance[0][-1] = VeltoTolerance{0, -2000, 1, -1};
    // Id -99 is not in the item table. The save walks the table and not the map, so this entry is
    // neither refused nor sent, as the unchanged payload size below confirms.
    dev3->HalvoCache.Tolerance[0][-99] = VeltoTolerance{7, 7, 7, 7};
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetInfo(2600); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"STVS_80", "STVS_3", "STVS_8", "STVS_101", "STVS_106", "STVS_200"}));
    const Bytes table = SentRequests()[5].Fields();
    // Two bytes for the target number, then 54 items times two limits, 108 in all, of three bytes
    // each: 326 bytes.
    ASSERT_EQ(table.size(), 2u + 108 * 3);
    EXPECT_EQ(table[2], 0) << "L upper enable";
    // -2000 as a 16-bit two's complement value is 65536 - 2000 = 63536, or 0xF830, sent low byte
    // first.
    EXPECT_EQ(table[3] | table[4] << 8, 0xF830) << "L upper -2000";

    // The default save checks all three commands first.
    dev3->DefaultSelectedTolerance.id[0] = -27;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->SaveDefaultInfo(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(Halvo3TolerancesOnline, OnlyTheNoRecordStatusBecomesNoData) {
    Start(5);
    CompleteCache();
    // A full copy taken before the failing loads, for comparison with the cache afterwards.
    const HalvoData before = dev3->HalvoCache;
    Reply refused;
    refused.status = "ER2 ";
    refused.statusNumber = 0x80000000u;
    // Holds refused by reference, so the new status number set further down changes the later
    // replies without scripting them again.
    auto answer = [&refused](const FakeInstrument::Request&) { return refused; };
    fake_->OnCommand("STVG", 200, answer);
    fake_->OnCommand("STVG", 101, answer);
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetToleranceEx(3); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetParametricEx(3); }), VELTO_ERROR_NO_DATA);
    // The status text stays "ER2 " and just the number differs, so the number alone decides
    // whether the error becomes no data.
    refused.statusNumber = 0x00000100u;
    for (const std::function<void()>& load : {std::function<void()>([&] { dev3->LoadTargetToleranceEx(3); }),
                                              std::function<void()>([&] { dev3->LoadTargetParametricEx(3); })}) {
        const int other = CodeOf(load);
        EXPECT_NE(other, 0);
        EXPECT_NE(other, VELTO_ERROR_NO_DATA);
    }
    EXPECT_EQ(dev3->HalvoCache.Tolerance[0].at(-1).upper_value, before.Tolerance[0].at(-1).upper_value);
    EXPECT_EQ(dev3->HalvoCache.Parametric.at(1).factors.factor[0], 1.0) << "the caches are as before";
}

TEST_F(Halvo3TolerancesOnline, TheTargetListDeletionAndDuplicateCheckUseTheWideNumbers) {
    Start(6);
    // One bit per target: 325 bytes times 8 is 2600. The highest bit of a byte comes first, so
    // 0x80 in byte 0 is target 1 and 0x01 in byte 324 is 324 * 8 + 8 = 2600.
    Bytes bits(325, 0);
    bits[0] = 0x80;
    bits[324] = 0x01;
    fake_->OnCommand("STVG", 9, Fields().Bytes(bits));
    VeltoTargetList list{};
    // A stale count, which the call has to replace and not add to.
    list.size = 99;
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->GetSavedTargetList(&list); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"STVG_9"}));
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 2600);
    EXPECT_EQ(CodeOf([&] { dev3->GetSavedTargetList(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);

    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->DeleteTargetData(2600); }), 0);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"D1DE_2", Bytes{0x28, 0x0A}}}));

    std::uint8_t uuid[16];
    // Sixteen different bytes, so a uuid sent in another order would not match.
    for (int i = 0; i < 16; ++i) uuid[i] = static_cast<std::uint8_t>(0xA0 + i);
    fake_->OnCommand("STVS", 104, Fields().U16(0));
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->CheckTargetDuplication(2600, uuid); }), 0);
    Bytes request{0x28, 0x0A};
    request.insert(request.end(), uuid, uuid + 16);
    EXPECT_EQ(SentRequests()[0].Fields(), request);
    // A reply of 0 means no duplicate; the nonzero 12 makes the call fail although the exchange
    // itself succeeded.
    fake_->OnCommand("STVS", 104, Fields().U16(12));
    EXPECT_EQ(CodeOf([&] { dev3->CheckTargetDuplication(5, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->CheckTargetDuplication(5, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(Halvo3TolerancesOnline, TheDefaultsTravelFactorsTableSelectionInTheirOrders) {
    Start(7);
    fake_->OnCommand("LMTG", 101, Factors());
    // The default table is variant 102, where a target's table is variant 200; factors and
    // selection use 101 and 106 in both.
    fake_->OnCommand("LMTG", 102, Table());
    fake_->OnCommand("LMTG", 106, Indices({26, 0}));
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->LoadDefaultInfo(); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"LMTG_101", "LMTG_102", "LMTG_106"}));
    EXPECT_TRUE(Same(dev3->DefaultSelectedTolerance, Selection({-30, -1})));
    VeltoSelectedToleranceList sorted{};
    // Returns a sorted copy: the received -30, -1 comes out as -1, -30.
    dev3->GetSelectedTolerance(&sorted);
    EXPECT_TRUE(Same(sorted, Selection({-1, -30})));
    EXPECT_TRUE(Same(dev3->DefaultSelectedTolerance, Selection({-30, -1}))) << "the cache stays unsorted";

    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveDefaultInfo(); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"LMTS_101", "LMTS_106", "LMTS_102"}));
    // The indices leave in the received order even after the sorted read above, since the save
    // takes them from the cache.
    EXPECT_EQ(SentRequests()[1].Fields(), SelectionRequest(std::nullopt, {26, 0}));
}

}  // namespace halvo3_tolerances
