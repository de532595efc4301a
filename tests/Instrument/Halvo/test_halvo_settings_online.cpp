// HalvoDevice samples, conditions, settings, maintenance and metrics against
// a scripted instrument over loopback TCP: the commands in wire order with
// the payloads the instrument sees, values converted on the way back, and
// refusals that send nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::WirelessLimitsScope;
using Bytes = std::vector<std::uint8_t>;

using velto::test::CodeOf;

// Each test calls Start first, adds its own replies with OnCommand, drives dev_, and then compares
// Sent() with the exact commands and payload bytes. Sent() leaves out the connection traffic, so
// index 0 is the first command caused by the call under test.
class SettingsOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // The order matters: the server has to listen and know the connection replies before the
    // device connects. The assertion leaves Start early when the server fails to come up, so no
    // connection is tried against it.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(61, id));
        ScriptConnect();
        ConnectHalvo();
    }
};

TEST_F(SettingsOnline, LanguageTravelsThroughItsCodeTable) {
    Start(1);
    fake_->OnCommand("ETCS", 1, Fields());
    // Language 8 of the interface is code 9 on the wire. The set must send 9 and the get must turn
    // this 9 back into 8, so a missing conversion in either direction shows up.
    fake_->OnCommand("ETCG", 1, Fields().U16(9));
    dev_->SetLanguage(8);
    int v = -1;
    dev_->GetLanguage(&v);
    EXPECT_EQ(v, 8);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_pair(std::string("ETCS_1"), Fields().U16(9).bytes()));
    EXPECT_EQ(sent[1].first, "ETCG_1");
}

TEST_F(SettingsOnline, AKeyCounterIsWrittenWithItsWholeGroup) {
    Start(2);
    Fields group;
    for (std::uint32_t i = 0; i < 15; ++i) group.U32(100 + i);
    fake_->OnCommand("MTRG", 8, group);
    fake_->OnCommand("MTRS", 8, Fields());
    fake_->OnCommand("MTRS", 3, Fields());
    // Item 403 is at index 2 of the 15 counters. The device reads the group, changes 102 to 7 and
    // writes all 15 back, because the write command carries the whole group and the other 14 must
    // keep their counts.
    dev_->SetMetrics(403, 7);
    dev_->SetMetrics(1, 5);
    Fields expected;
    for (std::uint32_t i = 0; i < 15; ++i) expected.U32(i == 2 ? 7 : 100 + i);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, "MTRG_8");
    EXPECT_EQ(sent[1], std::make_pair(std::string("MTRS_8"), expected.bytes()));
    // The power-on counter is written without reading it first.
    EXPECT_EQ(sent[2], std::make_pair(std::string("MTRS_3"), Fields().U32(5).bytes()));
}

TEST_F(SettingsOnline, ObserverAndIlluminantKeepTheOtherCondition) {
    Start(3);
    // Command 3 carries the observers of both conditions and command 4 their illuminants. Changing
    // condition 0 therefore means reading both pairs and replacing the first field of each: {0, 1}
    // becomes {1, 1}, and {3, 14} becomes {13, 14}, since illuminant 14 is sent as 13.
    fake_->OnCommand("OCNG", 3, Fields().U16(0).U16(1));
    fake_->OnCommand("OCNG", 4, Fields().U16(3).U16(14));
    fake_->OnCommand("OCNS", 3, Fields());
    fake_->OnCommand("OCNS", 4, Fields());
    dev_->SetObserverAndIlluminant(0, 1, 14);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], std::make_pair(std::string("OCNS_3"), Fields().U16(1).U16(1).bytes()));
    EXPECT_EQ(sent[3], std::make_pair(std::string("OCNS_4"), Fields().U16(13).U16(14).bytes()));
}

TEST_F(SettingsOnline, DiagnosisResultReplacedAndTheRestWrittenBackAsRead) {
    Start(4);
    fake_->OnCommand("MTRG", 10,
                     Fields().U8(24).U8(5).U8(6).U8(7).U8(8).U8(9).U8(2).U8(0).U8(1).Text("ID-0123456789AB", 16));
    fake_->OnCommand("MTRS", 10, Fields());
    // Result 1 is the eighth byte of the record, after six date bytes and result 0. Value 3 is
    // sent as 1, so that byte goes from 0 to 1 while the date, the other results and the
    // identifier are returned unchanged.
    dev_->SetDiagnosisInfo(1, 3);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], std::make_pair(std::string("MTRS_10"), Fields()
                                                                   .U8(24).U8(5).U8(6).U8(7).U8(8).U8(9)
                                                                   .U8(2).U8(1).U8(1)
                                                                   .Text("ID-0123456789AB", 16)
                                                                   .bytes()));
    int v = 0;
    dev_->GetDiagnosisInfo(0, &v);
    EXPECT_EQ(v, 2);
    // The last result byte is 1 on the wire and must come back as 3, the reverse of the conversion
    // made by the set above.
    dev_->GetDiagnosisInfo(2, &v);
    EXPECT_EQ(v, 3);
}

TEST_F(SettingsOnline, RefusedCallsSendNothing) {
    Start(5);
    // This reply is scripted so that a read made ahead of the argument check would succeed and
    // then be caught by the empty Sent() below.
    fake_->OnCommand("MTRG", 10, Fields().Zeros(25));
    VeltoDateTime hour24{2024, 1, 1, 24, 0, 0};
    VeltoDateTime month13{2024, 13, 1, 0, 0, 0};
    VeltoGroup twice{{9, 0, 0, 9, 0}};
    // The values sit just past a limit or break a rule: 7501 is one above the last sample number,
    // group 9 is listed twice, and 65536 + 10 would pass as 10 if it were cut to 16 bits before
    // the check.
    const std::function<void()> calls[] = {
        [&] { dev_->SetDateTime(&hour24); },
        [&] { dev_->SetDiagnosisDate(&month13); },  // checked before the record is read
        [&] { dev_->SetActiveGroup(&twice); },
        [&] { dev_->SetMetrics(1000, -1); },
        [&] { dev_->SetMetrics(405, -3); },  // before the group is read
        [&] { dev_->LoadSampleInfo(7501); },
        [&] { dev_->SetWarningLevel(65536 + 10); },
        [&] { dev_->PressKey(11); },
    };
    for (const auto& call : calls) EXPECT_NE(CodeOf(call), 0);
    EXPECT_TRUE(Sent().empty()) << SentCodes().size() << " commands sent";
}

TEST_F(SettingsOnline, ColourLampCheckReadsZeroCountsAndThreeFlashes) {
    Start(6);
    fake_->OnCommand("MCNG", 2, Fields().U16(1));
    Fields zero;
    for (int i = 0; i < 40; ++i) zero.U32(0);  // countSmp
    for (int i = 0; i < 40; ++i) zero.U32(10000);
    fake_->OnCommand("cget", 9, zero);
    int flash = 0;
    fake_->OnCommand("cmes", 0, [&flash](const FakeInstrument::Request&) {
        Fields f;
        for (int i = 0; i < 40; ++i) f.U32(0);
        // Only value 21 of the second block differs. The three flashes return 9000, 9100 and 9200
        // there; their mean of 9100 over the zero count's 10000 gives the expected 0.91, while any
        // other position would give 1.2.
        const std::uint32_t at21 = 9000 + 100 * static_cast<std::uint32_t>(flash++);
        for (int i = 0; i < 40; ++i) f.U32(i == 20 ? at21 : 12000);
        return FakeInstrument::Reply(f);
    });
    float r1 = -1, r2 = -1, r3 = -1;
    dev_->CheckLampIntensityForColor(&r1, &r2, &r3);
    EXPECT_NEAR(r1, 0.91f, 1e-6);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[1], std::make_pair(std::string("cget_9"), Fields().U16(1).U16(0).bytes()));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(sent[i], std::make_pair(std::string("cmes_0"), Fields().U16(0).bytes()));
}

TEST_F(SettingsOnline, ScreenImageIsReadRowByRow) {
    Start(7);
    fake_->OnCommand("dget", 11, [](const FakeInstrument::Request& r) {
        const auto fields = r.Fields();
        // The row number is the first field of the request, low byte first. Putting it into every
        // pixel ties each part of the image to the request that fetched it.
        const std::uint16_t row = static_cast<std::uint16_t>(fields[0] | (fields[1] << 8));
        Fields f;
        for (int x = 0; x < 240; ++x) f.U16(static_cast<std::uint16_t>(0xF000 + row));
        return FakeInstrument::Reply(f);
    });
    auto image = std::make_unique<VeltoScreenImage>();
    dev_->GetScreenImage(image.get());
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 320);
    EXPECT_EQ(image->data[0], 0xF000);
    EXPECT_EQ(image->data[240 * 319 + 239], 0xF000 + 319);  // 16-bit value, upper bits 0
    EXPECT_EQ(Sent().size(), 320u);
}

TEST_F(SettingsOnline, LoadedSampleHeaderAndData) {
    Start(8);
    fake_->OnCommand("VALG", 10,
                     Fields()
                         .U8(23).U8(12).U8(31).U8(23).U8(59).U8(58)
                         .Text("remote sample", 30)
                         .U8(0).U8(2).U8(1)
                         .Text("abcdefghijklmnop", 16)
                         .U8(0xC5).U8(0x41)
                         .U16(77));
    Fields data;
    // The data reply is 39 spectral values followed by gloss, so the 42 must be found at the
    // fortieth position.
    for (int i = 0; i < 39; ++i) data.F32(1.0f + i);
    data.F32(42.0f);
    fake_->OnCommand("VALG", 11, data);
    dev_->LoadSampleInfo(7500);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_pair(std::string("VALG_10"), Fields().U16(7500).bytes()));
    VeltoSamplePropertyAll p{};
    dev_->GetSamplePropertyAll(&p);
    EXPECT_EQ(p.date[0], 2023);
    EXPECT_EQ(p.meas_mode, 2);
    EXPECT_EQ(p.meas_area, 1);
    // The wire byte 0xC5 also has bits 6 and 7 set; masking with 0x3F leaves 0x05. In the same way
    // the diagnosis byte 0x41 becomes 0x01.
    EXPECT_EQ(p.warning, 0x05);  // bits 0 to 5 only
    EXPECT_EQ(p.diagnosis, 0x01);
    EXPECT_EQ(p.relation_target, 77);
    EXPECT_STREQ(p.name, "remote sample");
    double gloss[39];
    // Mode 2 (gloss only) excludes the spectrum.
    EXPECT_EQ(CodeOf([&] { dev_->GetSampleData(1, gloss); }), VELTO_ERROR_NO_DATA);
    dev_->GetSampleData(0, gloss);
    EXPECT_DOUBLE_EQ(gloss[0], 42.0);

    // A mode code without an interface value leaves the cache as it was.
    fake_->OnCommand("VALG", 10, Fields().U8(23).U8(1).U8(1).U8(0).U8(0).U8(0).Zeros(30).U8(0).U8(3).U8(0).Zeros(16).U8(0).U8(0).U16(1));
    EXPECT_EQ(CodeOf([&] { dev_->LoadSampleInfo(3); }), VELTO_ERROR_UNEXPECTED_VALUE);
    dev_->GetSamplePropertyAll(&p);
    EXPECT_EQ(p.meas_mode, 2);
}

}  // namespace
