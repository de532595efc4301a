// WexoDevice (protocol 1) targets and samples against a scripted
// instrument over loopback TCP: the exchanges of a whole target load, the
// "no record" reply and the empty date, the occupancy list, and the
// exchanges of a sample load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/Wexo/WexoFixtures.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;

// Start scripts a whole stored target before connecting, with the same reply to STVG 100, 101 and
// 102 whatever target or index is asked for. Tests that need an absent target or a sample replace
// or add replies after Start.
class OnlineWexoTargets : public velto::test::ScriptedWexoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(78, host));  // 127.0.78.<host>: this file's own net
        ScriptWexoConnect();
        FakeInstrument& f = *fake_;
        f.OnCommand("STVG", 2, velto::test::WexoTargetHeaderReply(24));
        f.OnCommand("STVG", 8, Fields().U8(30));
        Fields spectra;
        // The first 31 of the 93 values are zero and the rest 50, so one block counts as empty
        // beside measured ones: data type 0 yields no data while data type 1 yields 50.
        for (int i = 0; i < 93; ++i) spectra.F64(i < 31 ? 0.0 : 50.0);
        f.OnCommand("STVG", 100, spectra);
        Fields factors;
        for (int i = 0; i < 8; ++i) factors.F64(1.0);
        f.OnCommand("STVG", 101, factors);
        Fields table;
        // Each of the 26 items is upper enable, upper value, lower enable and lower value, 4 + 2 +
        // 4 + 2 = 12 bytes.
        for (int i = 0; i < 26; ++i) table.I32(0).U16(1).I32(0).U16(0);
        f.OnCommand("STVG", 102, table);
        ConnectWexo();
    }
    std::vector<std::string> Codes(std::size_t from) const {
        std::vector<std::string> out;
        for (const auto& s : Sent(from)) out.push_back(s.first);
        return out;
    }
};

TEST_F(OnlineWexoTargets, LoadTargetInfoReadsHeaderSpectraFactorsAndTables) {
    Start(20);
    const std::size_t mark = fake_->RequestCount();
    wexo_->LoadTargetInfo(12);
    std::vector<std::string> expected{"STVG_2", "STVG_8"};
    for (const char* code : {"STVG_100", "STVG_101", "STVG_102"})
        for (int i = 0; i < 6; ++i) expected.push_back(code);
    EXPECT_EQ(Codes(mark), expected);
    // Indices 2 to 7 hold the six STVG_100 requests, so index 7 carries the last index, 5. The
    // payload is the target number in one byte, then that index in four.
    EXPECT_EQ(Sent(mark)[7].second, Fields().U8(12).I32(5).bytes());
    VeltoTargetPropertyAll r{};
    wexo_->GetTargetPropertyAll(&r);
    // The header reply was built with the two-digit year 24, which is reported as 2024; the level
    // 30 comes from the separate STVG_8 reply.
    EXPECT_EQ(r.date[0], 2024);
    EXPECT_EQ(r.warning, 0x10);
    EXPECT_EQ(r.warning_level, 30);
    EXPECT_EQ(r.meas_ldirection, 7);  // data of every light type
    EXPECT_EQ(r.group_list[1], 2);

    // Light type 0, angle 0 answered zeros: no data for data type 0.
    std::vector<double> out(39);
    EXPECT_EQ(CodeOf([&] { wexo_->GetTargetData(0, out.data()); }), VELTO_ERROR_NO_DATA);
    wexo_->GetTargetData(1, out.data());
    EXPECT_EQ(out[0], 50.0);
}

TEST_F(OnlineWexoTargets, AbsentTargetsAreNoData) {
    Start(21);
    FakeInstrument::Reply none;
    none.status = "ER2 ";
    // 0x80000000 is the status number for "no record". It ends the load after the header request,
    // so no spectra, factors or tables are asked for.
    none.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 2, none);
    std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->LoadTargetInfo(4); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"STVG_2"}));
    // A reply can also succeed and still stand for an empty slot. The zeroed date gives it away,
    // and the caller sees the same error after the same single exchange.
    fake_->OnCommand("STVG", 2, [](const FakeInstrument::Request&) {
        Fields f;
        f.Zeros(6).Text("", 16).Zeros(5).I32(0).I32(0).I32(63).Zeros(16).U8(0).U8(0).I32(0);
        return FakeInstrument::Reply(f);
    });
    mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->LoadTargetPropData(4); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"STVG_2"}));
    EXPECT_EQ(CodeOf([&] { wexo_->LoadTargetInfo(201); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OnlineWexoTargets, OccupancyListMostSignificantBitFirst) {
    Start(22);
    fake_->OnCommand("STVG", 1, Fields().U8(3).U8(200));
    std::vector<std::uint8_t> bits(25, 0);
    bits[0] = 0x80;
    bits[1] = 0x40;
    bits[24] = 0x01;
    fake_->OnCommand("STVG", 9, Fields().Bytes(bits));
    VeltoTargetList list{};
    wexo_->GetSavedTargetList(&list);
    // Target numbers start at 1: byte index * 8, plus the bit's place counted from the top, plus
    // 1. Byte 0 with 0x80 gives 1, byte 1 with 0x40 gives 8 + 1 + 1 = 10, and byte 24 with 0x01
    // gives 192 + 7 + 1 = 200.
    ASSERT_EQ(list.size, 3);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 10);
    EXPECT_EQ(list.data[2], 200);
    EXPECT_EQ(CodeOf([&] { wexo_->GetSavedTargetList(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OnlineWexoTargets, SampleLoadReadsTheHeaderThenTheRequestedGroups) {
    Start(23);
    fake_->OnCommand("VALG", 10,
                     Fields().U8(25).U8(1).U8(2).U8(3).U8(4).U8(5).Text("S", 16).I32(0).I32(0).I32(63)
                         .Zeros(16).U8(0).U8(0).U8(9));
    Fields spectra;
    for (int i = 0; i < 93; ++i) spectra.F64(3.0);
    fake_->OnCommand("VALG", 100, spectra);
    std::size_t mark = fake_->RequestCount();
    wexo_->LoadSampleInfo(12);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"VALG_10", "VALG_100", "VALG_100", "VALG_100", "VALG_100",
                                                     "VALG_100", "VALG_100"}));
    const auto sent = Sent(mark);
    // A sample number takes two bytes on the wire, where a target number takes one.
    EXPECT_EQ(sent[0].second, Fields().U16(12).bytes());
    EXPECT_EQ(sent[6].second, Fields().U16(12).I32(5).bytes());
    VeltoSamplePropertyAll r{};
    wexo_->GetSamplePropertyAll(&r);
    EXPECT_EQ(r.meas_ldirection, 7);
    EXPECT_EQ(r.relation_target, 9);
    EXPECT_EQ(r.date[0], 2025);

    mark = fake_->RequestCount();
    // The second argument narrows the load: 4 leads to two spectra requests instead of six, the
    // first of them for index 4. The header is read again even though sample 12 is already cached.
    wexo_->LoadSampleInfoForWexo(12, 4);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"VALG_10", "VALG_100", "VALG_100"}));
    EXPECT_EQ(Sent(mark)[1].second, Fields().U16(12).I32(4).bytes());

    FakeInstrument::Reply none;
    none.status = "ER2 ";
    none.statusNumber = 0x80000000u;
    fake_->OnCommand("VALG", 10, none);
    EXPECT_EQ(CodeOf([&] { wexo_->LoadSampleInfo(13); }), VELTO_ERROR_NO_DATA);
    wexo_->GetSamplePropertyAll(&r);
    EXPECT_EQ(r.relation_target, 9);  // the cache keeps the sample it held
}

}  // namespace
