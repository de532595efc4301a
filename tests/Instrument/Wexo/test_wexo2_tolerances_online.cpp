// WexoDevice2 tolerances, factors and targets against a scripted protocol-2
// instrument over loopback TCP: the duplicate check's reply and trace, the
// order of the default and target transfers (data type t at light type
// t / 6 and angle t % 6), a "no such record" reply in the middle of a
// target load, and a refused save that sends nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "Instrument/Wexo/WexoDevice2.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace wexo2_tolerances_online {

using velto::test::Same;
using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::ToleranceItemReply;

// The 40 items of a table reply: the listed ones (by position 0..39), the
// others {0, 1, 0, 0}.
Fields TableReply(const std::map<int, Fields>& items = {}) {
    // The count covers both sets of a table, one behind the other, so an item of set 1 sits
    // kWexo2ToleranceItemCount positions after its twin in set 0: position 32 is item 12 of set 1.
    return velto::test::ToleranceTableReply(2 * static_cast<int>(kWexo2ToleranceItemCount), items);
}

// Each test calls Start first, with a host number of its own; until then wexo2_ is null and no
// reply is scripted.
class OnlineWexo2Tolerances : public velto::test::ScriptedWexoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(81, host));  // 127.0.81.<host>: this file's own net
        ScriptWexoConnect();
        FakeInstrument& f = *fake_;
        // ID-map version 2 has to be scripted before ConnectWexo, since the version read there
        // decides the class that the cast below expects.
        f.OnCommand("INIG", 9, Fields().U16(2));
        // The first two factors differ from each other and from the rest, so a swapped or shifted
        // factor shows up in the load and save checks.
        f.OnCommand("LMTG", 101, Fields().F64(1.5).F64(2.5).F64(1).F64(1).F64(1).F64(2).F64(2).F64(2));
        f.OnCommand("LMTG", 102, TableReply());
        f.OnCommand("STVG", 101, Fields().F64(1).F64(1).F64(1).F64(1).F64(1).F64(1).F64(1).F64(1));
        f.OnCommand("STVG", 200, TableReply());
        for (int v : {101, 102}) f.OnCommand("LMTS", v, Fields());
        for (int v : {2, 8, 100, 101, 200}) f.OnCommand("STVS", v, Fields());
        ConnectWexo();
        wexo2_ = std::dynamic_pointer_cast<WexoDevice2>(wexo_);
        ASSERT_NE(wexo2_, nullptr);
    }
    // Takes a mark read earlier from RequestCount, so the connect and earlier steps stay out of
    // the list. An empty result means nothing went out since the mark.
    std::vector<std::string> Codes(std::size_t from) const {
        std::vector<std::string> out;
        for (const auto& s : Sent(from)) out.push_back(s.first);
        return out;
    }
    // Expands runs into a flat list to compare with Codes: {"LMTG_101", 6}, {"LMTG_102", 18}
    // becomes 24 entries, so both the number and the order of the commands are checked.
    static std::vector<std::string> Repeat(const std::vector<std::pair<std::string, int>>& runs) {
        std::vector<std::string> out;
        for (const auto& [code, n] : runs) out.insert(out.end(), n, code);
        return out;
    }
    // A target to save: light type 2, its six spectra, defaults copied.
    void EditTarget() {
        wexo2_->LoadDefaultInfo();
        wexo2_->ClearTargetInfo();
        VeltoTargetPropertyAll r{};
        const int date[6] = {2025, 1, 2, 3, 4, 5};
        std::memcpy(r.date, date, sizeof date);
        r.meas_angle = 63;
        r.meas_ldirection = 4;
        wexo2_->SetTargetPropertyAll(&r);
        std::vector<double> v(39, 0.0);
        // Only 31 of the 39 slots carry values, -100 up to -70; the other eight stay 0.
        for (int i = 0; i < 31; ++i) v[i] = -100 + i;
        // Data types 12 to 17 are the ones with t / 6 == 2, at angles 0 to 5.
        for (int t = 12; t < 18; ++t) wexo2_->SetTargetData(t, v.data());
    }
    std::shared_ptr<WexoDevice2> wexo2_;
};

TEST_F(OnlineWexo2Tolerances, DuplicateReplyIsTracedAndRefused) {
    velto::test::LogCapture log(LOG_INFO);
    Start(1);
    // A number other than 0 in the reply names the target that already holds this identifier and
    // turns into an exception; 0, scripted further down, lets the call return normally.
    fake_->OnCommand("STVS", 104, Fields().U8(7));
    const std::uint8_t uuid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo2_->CheckTargetDuplication(9, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    ASSERT_EQ(Codes(mark), (std::vector<std::string>{"STVS_104"}));
    Fields request;
    request.U8(9);
    for (std::uint8_t b : uuid) request.U8(b);
    EXPECT_EQ(Sent(mark)[0].second, request.bytes());
    EXPECT_EQ(log.Count("[STVS_104] >DuplicationNo=7"), 1) << log.Text();

    fake_->OnCommand("STVS", 104, Fields().U8(0));
    wexo2_->CheckTargetDuplication(9, uuid);
    mark = fake_->RequestCount();
    // Target number 201 is refused on the host, so the request count does not move.
    EXPECT_EQ(CodeOf([&] { wexo2_->CheckTargetDuplication(201, uuid); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Codes(mark).empty());
}

TEST_F(OnlineWexo2Tolerances, DefaultsTravelInDataTypeOrder) {
    Start(2);
    // Nothing loaded: the tolerance save has nothing to send, the factor
    // save lacks its factors.
    std::size_t mark = fake_->RequestCount();
    wexo2_->SaveDefaultTolerance();
    EXPECT_EQ(CodeOf([&] { wexo2_->SaveDefaultInfo(); }), VELTO_ERROR_NO_DATA);
    EXPECT_TRUE(Codes(mark).empty());

    mark = fake_->RequestCount();
    wexo2_->LoadDefaultInfo();
    EXPECT_EQ(Codes(mark), Repeat({{"LMTG_101", 6}, {"LMTG_102", 18}}));
    auto sent = Sent(mark);
    // Factors are requested by a single index from 0 to 5, so the fifth request carries 4.
    EXPECT_EQ(sent[4].second, Fields().I32(4).bytes());
    // The tables follow the six factor requests, hence the offset. For t = 13 the payload is light
    // type 2, angle 1.
    for (int t = 0; t < 18; ++t) EXPECT_EQ(sent[6 + t].second, Fields().I32(t / 6).I32(t % 6).bytes()) << t;
    VeltoParametric p{};
    wexo2_->GetParametric(9, 0, &p);
    EXPECT_EQ(std::vector<double>(p.factor, p.factor + 3), (std::vector<double>{1.5, 2.5, 0}));

    const VeltoTolerance ff{1, static_cast<std::int32_t>(-40), 0, 0};
    // Set once, under data type 8 alone; the save below must still show the item in all 18 tables.
    wexo2_->SetTolerance(8, 1, -29, &ff);
    mark = fake_->RequestCount();
    wexo2_->SaveDefaultInfo();
    EXPECT_EQ(Codes(mark), Repeat({{"LMTS_101", 6}, {"LMTS_102", 18}}));
    sent = Sent(mark);
    EXPECT_EQ(sent[5].second, Fields().I32(5).F64(1.5).F64(2.5).F64(1).F64(1).F64(1).F64(2).F64(2).F64(2).bytes());
    // FF of set 1 (position 20 + 12) went into every table.
    for (int t = 0; t < 18; ++t) {
        Fields expected;
        // The limit travels as a 16-bit two's complement number, so -40 is on the wire as 65496.
        expected.I32(t / 6).I32(t % 6).Bytes(TableReply({{32, ToleranceItemReply(1, static_cast<std::uint16_t>(-40), 0, 0)}}).bytes());
        EXPECT_EQ(sent[6 + t].second, expected.bytes()) << t;
    }

    // A default table missing one item: -9991 before anything is sent.
    wexo2_->Wexo2Cache.DefaultTolerance[1][17].erase(-36);
    mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo2_->SaveDefaultInfo(); }), VELTO_ERROR_NO_DATA);
    EXPECT_TRUE(Codes(mark).empty());
    // The mark is not renewed: neither refused save may send anything, so the list since the first
    // one must still be empty.
    wexo2_->Wexo2Cache.DefaultParametric[4].erase(2);
    EXPECT_EQ(CodeOf([&] { wexo2_->SaveDefaultParametric(); }), VELTO_ERROR_NO_DATA);
    EXPECT_TRUE(Codes(mark).empty());
}

TEST_F(OnlineWexo2Tolerances, NoRecordInTheNinthTableEndsTheLoad) {
    Start(3);
    const VeltoTolerance kept{1, 5, 0, 0};
    // Stored before the load with the limit 5, while the scripted tables carry 9, so the later
    // read tells which of the two survived.
    wexo2_->SetToleranceForTarget(0, 0, -1, &kept);
    int calls = 0;
    // The handler holds a reference to calls, so it may run only while this test body is active.
    fake_->OnCommand("STVG", 200, [&calls](const FakeInstrument::Request&) {
        if (++calls == 9) return Error(0x80000000u);
        return FakeInstrument::Reply(TableReply({{0, ToleranceItemReply(1, 9, 0, 0)}}));
    });
    const std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo2_->LoadTargetTolerance(7); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(Codes(mark), Repeat({{"STVG_200", 9}}));
    // The ninth request is data type 8, which splits into light type 1 and angle 2.
    EXPECT_EQ(Sent(mark)[8].second, Fields().U8(7).I32(1).I32(2).bytes());
    VeltoTolerance t{};
    wexo2_->GetToleranceForTarget(0, 0, -1, &t);
    EXPECT_TRUE(Same(t, kept));
    // Data type 1 did arrive in the second reply, yet it is not readable: the eight tables
    // received before the failure are dropped together.
    EXPECT_EQ(CodeOf([&] { wexo2_->GetToleranceForTarget(1, 0, -1, &t); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { wexo2_->LoadTargetTolerance(201); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OnlineWexo2Tolerances, TargetSaveSendsEveryTableAfterEveryCheck) {
    Start(4);
    EditTarget();
    std::size_t mark = fake_->RequestCount();
    wexo2_->SaveTargetInfo(12);
    // These are 28 commands; the ten before the first STVS_200 give the offset used for the tables
    // below.
    EXPECT_EQ(Codes(mark), Repeat({{"STVS_2", 1}, {"STVS_100", 2}, {"STVS_8", 1}, {"STVS_101", 6}, {"STVS_200", 18}}));
    auto sent = Sent(mark);
    for (int t = 0; t < 18; ++t) {
        Fields expected;
        expected.U8(12).I32(t / 6).I32(t % 6).Bytes(TableReply().bytes());
        EXPECT_EQ(sent[10 + t].second, expected.bytes()) << t;
    }

    // A received limit no command can carry: not even the header is sent.
    fake_->OnCommand("STVG", 200, TableReply({{0, ToleranceItemReply(1, 2500, 0, 0)}}));
    wexo2_->LoadTargetTolerance(12);
    VeltoTolerance t{};
    // The script gives the same reply for every table, so the last data type holds the limit too.
    // Loading and reading accept 2500; only the save refuses it.
    wexo2_->GetToleranceForTarget(17, 0, -1, &t);
    EXPECT_EQ(t.upper_value, 2500);
    mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo2_->SaveTargetInfo(12); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Codes(mark).empty());
}

TEST_F(OnlineWexo2Tolerances, OperationsLogUnderTheProtocolTwoClass) {
    velto::test::LogCapture log(LOG_DEBUG);
    Start(5);
    FakeInstrument::Reply none;
    none.status = "ER2 ";
    none.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 2, none);
    EXPECT_EQ(CodeOf([&] { wexo2_->LoadTargetInfo(5); }), VELTO_ERROR_NO_DATA);
    const VeltoTolerance mi{1, 9, 0, 0};
    wexo2_->SetToleranceForTarget(4, 1, -21, &mi);
    VeltoTolerance t{};
    // Written under set 1 and read back under set 0: for id -21 of this data type both sets give
    // the same tolerance.
    wexo2_->GetToleranceForTarget(4, 0, -21, &t);
    EXPECT_TRUE(Same(t, mi));
    const std::string text = log.Text();
    EXPECT_EQ(log.Count("WexoDevice2::LoadTargetInfo"), 1) << text;
    EXPECT_EQ(log.Count("num=5."), 1) << text;
    EXPECT_EQ(log.Count("WexoDevice2::SetToleranceForTarget"), 1) << text;
    EXPECT_EQ(log.Count("WexoDevice2::GetToleranceForTarget"), 1) << text;
    EXPECT_EQ(log.Count("obs=1, id=-21"), 1) << text;
    EXPECT_NE(text.find("Instrument/WexoDevice2"), std::string::npos) << text;
    // Counts cannot be negative, so a sum of 0 proves that neither name of the base class was
    // logged.
    EXPECT_EQ(log.Count("<WexoDevice::LoadTargetInfo>") + log.Count("<WexoDevice::SetToleranceForTarget>"), 0) << text;
}

}  // namespace wexo2_tolerances_online
