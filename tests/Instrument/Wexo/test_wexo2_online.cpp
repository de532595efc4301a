// WexoDevice2 against a scripted instrument over loopback TCP: the
// observer and illuminant pairs, the user illuminant's trace line, and the
// tolerance conversions of the 20-item tables (range tests, addresses of
// the data types, a received table sent back unchanged).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/Wexo/WexoDevice2.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;

// Runs the shared Wexo connect with an instrument that reports ID-map version 2 and keeps the
// connected device as a WexoDevice2, so the tests can call the members of that class.
class OnlineWexo2 : public velto::test::ScriptedWexoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(80, host));  // 127.0.80.<host>: this file's own net
        ScriptWexoConnect();
        // Replaces the version 1 answer that ScriptWexoConnect has just scripted. It must come
        // after that call, and before ConnectWexo, which chooses the device class from this
        // answer.
        fake_->OnCommand("INIG", 9, Fields().U16(2));
        ConnectWexo();
        wexo2_ = std::dynamic_pointer_cast<WexoDevice2>(wexo_);
        ASSERT_NE(wexo2_, nullptr) << "no protocol-2 class for ID-map version 2";
    }
    // Names of the requests from index `from` on. Taking RequestCount before a call and passing it
    // here isolates that call's traffic.
    std::vector<std::string> Codes(std::size_t from) const {
        std::vector<std::string> out;
        for (const auto& s : Sent(from)) out.push_back(s.first);
        return out;
    }
    std::shared_ptr<WexoDevice2> wexo2_;
};

TEST_F(OnlineWexo2, ObserverAndIlluminantReadBothPairsThenWriteBoth) {
    Start(1);
    fake_->OnCommand("OCNG", 3, Fields().I32(1).I32(1));
    fake_->OnCommand("OCNG", 4, Fields().I32(11).I32(12));
    fake_->OnCommand("OCNS", 3, Fields());
    fake_->OnCommand("OCNS", 4, Fields());
    std::size_t mark = fake_->RequestCount();
    wexo2_->SetObserverAndIlluminant(1, 0, 0);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"OCNG_3", "OCNG_4", "OCNS_3", "OCNS_4"}));
    auto sent = Sent(mark);
    // The first argument, 1, selects the second value of each pair. The first values go back as
    // they were read: (1, 1) becomes (1, 0) and (11, 12) becomes (11, 0).
    EXPECT_EQ(sent[2].second, Fields().I32(1).I32(0).bytes());
    EXPECT_EQ(sent[3].second, Fields().I32(11).I32(0).bytes());

    // A condition-1 illuminant beyond the table: -9952 and no write.
    fake_->OnCommand("OCNG", 4, Fields().I32(12).I32(0));
    mark = fake_->RequestCount();
    // The value that is kept gets checked too. In the first call the 12 stood in the place being
    // replaced and did no harm; here it would be sent back, so the call ends after the two reads.
    EXPECT_EQ(CodeOf([&] { wexo2_->SetObserverAndIlluminant(1, 0, 0); }), -9952);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"OCNG_3", "OCNG_4"}));
}

TEST_F(OnlineWexo2, UserIlluminantIsTracedOnOneLine) {
    velto::test::LogCapture log(LOG_INFO);
    Start(2);
    Fields reply;
    // Multiples of 10.5 are exact in a double and differ from one another, so a missing or swapped
    // value changes the expected line.
    for (int i = 0; i < 85; ++i) reply.F64(i * 10.5);
    fake_->OnCommand("OCNG", 11, reply);
    VeltoUserIlluminant out{};
    wexo2_->GetUserIlluminant(&out);
    EXPECT_DOUBLE_EQ(out.data[84], 84 * 10.5);
    std::string expected = "[OCNG_11] >Parameter=";
    for (int i = 0; i < 85; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%f", i * 10.5);
        // The comma goes before every value but the first, giving "0.000000,10.500000,21.000000"
        // and so on for all 85 values.
        expected += (i == 0 ? "" : ",");
        expected += value;
    }
    EXPECT_EQ(log.Count(expected), 1) << log.Text();
}

// ------------------------------------------------- tolerance conversions

TEST(Wexo2Tolerances, RangeTestsCheckTheItemAndItsLimits) {
    // A tolerance lists upper enable, upper value, lower enable and lower value. An unknown set or
    // item gives -9953, a bad enable or limit -9992. Item -1 takes an upper value of -2000, while
    // item -22 is unsigned and refuses it. 65636 would become 100 in 16 bits, so it has to be
    // refused before narrowing. The ids have gaps: -6, -20 and -26 are refused although -1, -22
    // and -36 exist.
    const struct {
        std::int32_t set, id;
        VeltoTolerance t;
        int code;
    } rows[] = {
        {0, -1, {1, -2000, 0, 2000}, 0},
        {0, -22, {1, -2000, 0, 2000}, -9992},
        {1, -36, {1, 2000, 1, 0}, 0},
        {0, -22, {1, 65636, 0, 0}, -9992},
        {0, -1, {2, 0, 0, 0}, -9992},
        {0, -1, {-1, 0, 0, 0}, -9992},
        {0, -1, {0, 0, 2, 0}, -9992},
        {0, -26, {0, 0, 0, 0}, -9953},
        {0, -20, {0, 0, 0, 0}, -9953},
        {0, -6, {0, 0, 0, 0}, -9953},
        {0, 0, {0, 0, 0, 0}, -9953},
        {0, -37, {0, 0, 0, 0}, -9953},
        {2, -1, {0, 0, 0, 0}, -9953},
    };
    // The target and the default command go through the same rows, so the two conversions have to
    // agree on every code.
    for (const auto& row : rows) {
        EXPECT_EQ(CodeOf([&] { WexoToleranceItemToSTVS200(row.set, row.id, row.t); }), row.code)
            << "target, set " << row.set << " id " << row.id;
        EXPECT_EQ(CodeOf([&] { WexoToleranceItemToLMTS102(row.set, row.id, row.t); }), row.code)
            << "default, set " << row.set << " id " << row.id;
    }
}

TEST(Wexo2Tolerances, DataTypesAddressLightTypeAndAngle) {
    const WexoToleranceMaps maps;
    Wexo_2_LMTS_102 d;
    // The data type splits by six into light type and angle type: 7 is 1 * 6 + 1, and 17 below is
    // 2 * 6 + 5. With three light types the valid range is 0 to 17, so 18 and -1 are refused.
    WexoToleranceMapsToLMTS102(d, 7, maps);
    EXPECT_EQ(d.LightTypeFull->value, 1);
    EXPECT_EQ(d.DataType->value, 1);
    Wexo_2_STVS_200 t;
    // The target number is not part of the maps. It is set before the conversion, which must leave
    // it alone.
    t.TargetNo->value = 9;
    WexoToleranceMapsToSTVS200(t, 17, maps);
    EXPECT_EQ(t.LightTypeFull->value, 2);
    EXPECT_EQ(t.DataType->value, 5);
    EXPECT_EQ(t.TargetNo->value, 9);
    Wexo_2_LMTS_102 bad;
    EXPECT_EQ(CodeOf([&] { WexoToleranceMapsToLMTS102(bad, 18, maps); }), -9953);
    EXPECT_EQ(CodeOf([&] { WexoToleranceMapsToLMTS102(bad, -1, maps); }), -9953);
    // Missing items go out as zeros and the maps stay empty.
    EXPECT_TRUE(maps[0].empty() && maps[1].empty());
}

TEST_F(OnlineWexo2, ReceivedTableGoesBackUnchanged) {
    Start(3);
    // Item o of set s: enables alternating, values with the item's sign.
    Fields reply;
    // Upper values are o * 50 + s * 7 + 3, from 3 up to 960 for item 19 of set 1, and lower values
    // lie 1000 higher. No two fields share a magnitude, so a value landing in the wrong item or
    // set is noticed.
    for (int s = 0; s < 2; ++s) {
        for (std::size_t o = 0; o < kWexo2ToleranceItems.size(); ++o) {
            const bool isSigned = kWexo2ToleranceItems[o].lower < 0;
            const int upper = static_cast<int>(o * 50 + s * 7 + 3);
            reply.I32(static_cast<int>((o + s) % 2));
            // Signed items get a negative value: -3 read as unsigned would come out as 65533.
            isSigned ? reply.I16(static_cast<std::int16_t>(-upper)) : reply.U16(static_cast<std::uint16_t>(upper));
            reply.I32(static_cast<int>((o + s + 1) % 2));
            reply.U16(static_cast<std::uint16_t>(upper + 1000));
        }
    }
    fake_->OnCommand("LMTG", 102, reply);
    Wexo_2_LMTG_102 received;
    received.LightTypeFull->value = 2;
    received.DataType->value = 3;
    wexo2_->SendCommand(received, -1);

    WexoToleranceMaps maps;
    maps[0][14][-1] = VeltoTolerance{1, 5, 0, 0};  // another data type stays
    // Data type 15 belongs to the light type 2 and data type 3 requested above, since 2 * 6 + 3 is
    // 15.
    WexoLMTG102ToToleranceMaps(received, 15, maps);
    EXPECT_EQ(maps[0].at(15).size(), 20u);
    EXPECT_EQ(maps[1].at(15).size(), 20u);
    EXPECT_EQ(maps[0].at(15).at(-1).upper_value, -3);        // signed item L
    EXPECT_EQ(maps[1].at(15).at(-36).upper_value, 19 * 50 + 10);  // unsigned item
    EXPECT_EQ(maps[0].at(14).at(-1).upper_value, 5);

    Wexo_2_LMTS_102 back;
    WexoToleranceMapsToLMTS102(back, 15, maps);
    EXPECT_EQ(back.LightTypeFull->value, 2);
    EXPECT_EQ(back.DataType->value, 3);
    ASSERT_EQ(back.ParamCount(), received.ParamCount());
    // The first two parameters are the address fields compared above; from index 2 on, each field
    // sent back must equal the one received. The count is asserted first so that both commands can
    // be indexed alike.
    for (std::size_t i = 2; i < back.ParamCount(); ++i)
        EXPECT_EQ(ScalarFieldValue(back.ParamAt(i)), ScalarFieldValue(received.ParamAt(i))) << back.ParamAt(i).Name();
}

}  // namespace
