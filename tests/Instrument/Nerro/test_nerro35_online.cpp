// NerroDevice3's UV-adjustment traceability and NerroDevice5's display
// conditions against a scripted Nerro over loopback TCP: which commands go
// out in which order, what they carry, and that a refused call sends
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice5.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;

// Brings up the scripted instrument with a protocol version chosen by the test, since that version
// decides which device class the connection returns. Each test then casts dev_ to the class it
// needs.
class OnlineNerro35 : public velto::test::ScriptedHalvoTest<> {
protected:
    // On 127.0.54.<id>, ids 10 and up.
    void Start(int id, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(54, id));
        ScriptConnect(version);
        FakeInstrument& f = *fake_;
        f.OnCommand("INIG", 0, Fields().I32(12345678).Text("Nerro", 32).I32(840).I32(1024).I32(1000));
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("MCNG", 4, Fields().U16(0));
        // Acknowledges the write variants in advance, so a call that wrongly writes shows up in
        // the list of sent names and not as an unanswered command.
        for (int variant : {3, 4, 13, 14}) {
            f.OnCommand("FLOS", variant, Fields());
            f.OnCommand("OCNS", variant, Fields());
        }
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        // Drops the commands of the connection, so that Sent and Names begin with the first
        // command of the test.
        MarkSent();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, fields] : Sent()) out.push_back(name);
        return out;
    }
    using FakeInstrument = velto::test::FakeInstrument;
};

TEST_F(OnlineNerro35, GanzTraceabilityGoesOutAsPropertyThenBothComponents) {
    Start(10, 3);
    auto nerro = std::dynamic_pointer_cast<NerroDevice3>(dev_);
    ASSERT_NE(nerro, nullptr);
    VeltoTraceabilityProp prop{};
    const int32_t date[6] = {2040, 3, 4, 5, 6, 7};
    std::memcpy(prop.date, date, sizeof date);
    VeltoUvAdjustTraceability uv{};
    uv.uvcond = 5;
    uv.sci[0] = 1.5;
    uv.sce[6] = -2.0;
    // The bad value sits in the SCE part, which would go out as the third command. Refusing it
    // with nothing sent proves that both components are checked before the property is written.
    uv.sce[3] = 1.0e8;
    EXPECT_EQ(CodeOf([&] { nerro->SetTraceabilityForUvAdjustProp(12, &prop, &uv); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty()) << "every check before FLOS_13";

    uv.sce[3] = 0;
    nerro->SetTraceabilityForUvAdjustProp(12, &prop, &uv);
    ASSERT_EQ(Names(), (std::vector<std::string>{"FLOS_13", "FLOS_14", "FLOS_14"}));
    const auto sent = Sent();
    const Bytes& head = sent[0].second;
    // Three leading bytes, six date bytes with the year counted from 2000, and sixteen more bytes.
    ASSERT_EQ(head.size(), 3u + 6u + 16u);
    EXPECT_EQ(head[0], 12);
    EXPECT_EQ(head[2], 5) << "FluCoefMode of the Ganz condition";
    EXPECT_EQ(head[3], 40) << "year after 2000";
    const Bytes& sce = sent[2].second;
    ASSERT_EQ(sce.size(), 1u + 2u + 8u * 8u);
    EXPECT_EQ(sce[1], 1) << "the SCE component";
    double dws = 0;
    // The -2.0 stored in sce[6] travels in the last of the eight doubles, at slot 7. It is copied
    // out with memcpy because offset 59 is not aligned for a double.
    std::memcpy(&dws, sce.data() + 3 + 7 * 8, 8);
    EXPECT_EQ(dws, -2.0);

    // The condition WI (code 2) sends the property alone.
    MarkSent();
    // The mode byte is translated and not passed through: uvcond 1 goes out as 2, while 5 above
    // stays 5.
    uv.uvcond = 1;
    nerro->SetTraceabilityForUvAdjustProp(0, &prop, &uv);
    ASSERT_EQ(Names(), (std::vector<std::string>{"FLOS_13"}));
    EXPECT_EQ(Sent()[0].second[2], 2);
}

TEST_F(OnlineNerro35, MeasurementTraceabilityReadsTheTablesItNames) {
    Start(11, 3);
    auto nerro = std::dynamic_pointer_cast<NerroDevice3>(dev_);
    ASSERT_NE(nerro, nullptr);
    // These five values decide which tables are read next. Here that is CDTG_13 and FLOG_13, and
    // the gloss part is reported as off.
    fake_->OnCommand("MSCG", 15, Fields().I8(0).I8(1).I8(-1).I8(3).I8(0));
    Fields date = Fields().U8(33).U8(1).U8(2).U8(3).U8(4).U8(5);
    // A copy, because the builder calls append to the object they are called on.
    Fields white = date;
    fake_->OnCommand("CDTG", 13, white.Bytes(std::vector<std::uint8_t>(16, 1)));
    Fields uvProp = Fields().U8(1).U8(1);  // area 1, FluCoefMode 1 (Tint)
    fake_->OnCommand("FLOG", 13, uvProp.U8(34).U8(1).U8(2).U8(3).U8(4).U8(5).Bytes(std::vector<std::uint8_t>(16, 2)));
    VeltoTraceability t{};
    nerro->GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(Names(), (std::vector<std::string>{"MSCG_15", "CDTG_13", "FLOG_13"}));
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.white.date[0], 2033);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(t.enUvAdjustCal, 1);
    EXPECT_EQ(t.uvadjust.date[0], 2034);
    EXPECT_EQ(t.uvadjust.uuid[0], 2);
}

TEST_F(OnlineNerro35, ProtocolFiveDisplayConditions) {
    Start(12, 5);
    auto nerro = std::dynamic_pointer_cast<NerroDevice5>(dev_);
    ASSERT_NE(nerro, nullptr) << "version 5 of the Nerro is a NerroDevice5";
    fake_->OnCommand("OCNG", 3, Fields().U16(0).U16(1));
    // Both raw codes, 22 in the first place and 23 in the second, are reported as 23. The end of
    // the test puts raw 23 in the first place, where it is refused as unexpected.
    fake_->OnCommand("OCNG", 4, Fields().U16(22).U16(23));
    int32_t ill[2] = {};
    nerro->GetDispCondIll(ill);
    EXPECT_EQ(ill[0], 23);
    EXPECT_EQ(ill[1], 23);

    MarkSent();
    // Index 1 selects the second condition. Both conditions share one command, so the call reads
    // the pair, changes its half and writes the pair back: 22 and 23 become 22 and 0.
    nerro->SetObserverAndIlluminant(1, 0, 0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"OCNG_3", "OCNG_4", "OCNS_3", "OCNS_4"}));
    EXPECT_EQ(Sent()[2].second, (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Sent()[3].second, (Bytes{22, 0, 0, 0})) << "condition 1 resent as read";
    MarkSent();
    // This refusal comes after the two reads, so the rule is that no OCNS command follows. The
    // scripted replies are fixed, so the reads return the same values as before the write above.
    EXPECT_EQ(CodeOf([&] { nerro->SetObserverAndIlluminant(0, 0, 0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Names(), (std::vector<std::string>{"OCNG_3", "OCNG_4"})) << "reads only";

    fake_->OnCommand("OCNG", 4, Fields().U16(23).U16(0));
    EXPECT_EQ(CodeOf([&] { nerro->GetDispCondIll(ill); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

}  // namespace
