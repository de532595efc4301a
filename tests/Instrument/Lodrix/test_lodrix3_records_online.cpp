// LodrixDevice3 against a scripted Lodrix over loopback TCP: what the
// traceability, duplicate-check and target-data operations send, that none
// of them is traced field by field, and how the replies end them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

class OnlineLodrix3Records : public velto::test::ScriptedLodrixTest<LodrixDevice3> {
protected:
    // A Lodrix of protocol version 3 on 127.0.62.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartLodrix(62, id, 3, 1));
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
};

TEST_F(OnlineLodrix3Records, UvAdjustTraceabilityGoesOutUntracedAndWhole) {
    velto::test::LogCapture log(LOG_INFO);
    Start(30);
    for (int v : {13, 14}) fake_->OnCommand("FLOS", v, Fields());
    VeltoTraceabilityProp prop{{2030, 6, 15, 1, 2, 3}, {}};
    VeltoUvAdjustTraceability uv{1, 5, {1, 2, 3, 4, 5, 6, 7}, {-1, -2, -3, -4, -5, -6, -7}};
    MarkSent();
    lodrix_->SetTraceabilityForUvAdjustProp(12, &prop, &uv);
    const auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"FLOS_13", "FLOS_14", "FLOS_14"}));
    // Num, MeasCondArea, FluCoefMode, the date, then the uuid.
    EXPECT_EQ(Bytes(sent[0].second.begin(), sent[0].second.begin() + 9), (Bytes{12, 1, 5, 30, 6, 15, 1, 2, 3}));
    // Num, DataType, D = 0, then P of the set.
    EXPECT_EQ(Bytes(sent[2].second.begin(), sent[2].second.begin() + 3), (Bytes{12, 1, 0}));
    EXPECT_EQ(sent[2].second.size(), 1u + 2u + 8u * 8u);
    for (const char* tag : {"[FLOS_13]", "[FLOS_14]"}) EXPECT_TRUE(log.Lines(tag).empty()) << tag;

    // The condition read back through the table: the instrument's 2 is WI (1).
    Fields reply;
    reply.U8(1).U8(2).U8(30).U8(6).U8(15).U8(1).U8(2).U8(3);
    for (int i = 0; i < 16; ++i) reply.U8(0);
    fake_->OnCommand("FLOG", 13, reply);
    VeltoTraceabilityProp out{};
    VeltoUvAdjustTraceability back{};
    MarkSent();
    lodrix_->GetTraceabilityForUvAdjustProp(12, &out, &back);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOG_13"}));
    EXPECT_EQ(back.uvcond, 1);
    EXPECT_EQ(back.area, 1);
    EXPECT_EQ(out.date[0], 2030);
}

TEST_F(OnlineLodrix3Records, DuplicateIdentifierIsReported) {
    Start(31);
    fake_->OnCommand("STVS", 104, Fields().U16(1));
    const std::uint8_t uuid[16] = {9};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->CheckTargetDuplication(1100, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_104"}));
    EXPECT_EQ(Sent()[0].second[0], 0x4C);  // 1100, little-endian
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->CheckTargetDuplication(1101, uuid); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { lodrix_->CheckTargetDuplication(5, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OnlineLodrix3Records, TargetSpectraTravelWithoutAGlossValue) {
    Start(32);
    Fields spectra;
    for (int i = 0; i < 39; ++i) spectra.F32(10.0f);
    for (int i = 0; i < 39; ++i) spectra.F32(20.0f);
    fake_->OnCommand("STVG", 100, spectra);
    VeltoTargetPropertyAll header{};
    header.meas_mode = 1;
    header.meas_scie = 2;
    header.meas_uv = 7;
    lodrix_->TargetProperty = header;
    lodrix_->TargetPropertyFilled = true;
    MarkSent();
    lodrix_->LoadTargetSpecDataEx(1100, 1);
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVG_100"}));
    EXPECT_EQ(Sent()[0].second, Fields().U16(1100).bytes());
    std::vector<double> out(39);
    header.meas_scie = 0;  // the UV pair is readable for SCI alone
    lodrix_->TargetProperty = header;
    lodrix_->GetTargetData(6, out.data());
    EXPECT_DOUBLE_EQ(out[0], 20.0);
}

}  // namespace

namespace {

class Lodrix3TraceabilityLog : public velto::test::OfflineDeviceTest<LodrixDevice3> {};

// The entry lines come before the checks that refuse the call; the UV
// table and property reads write none.
TEST_F(Lodrix3TraceabilityLog, EntryLinesComeBeforeTheRefusals) {
    velto::test::LogCapture log(LOG_DEBUG);
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForWhiteCal(2); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForUvAdjust(16); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.CheckTraceabilityWhiteCal(2, 0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(log.Lines("LodrixDevice3::SetTraceabilityForWhiteCal").size(), 1u);
    EXPECT_TRUE(log.Has("num=2."));
    EXPECT_TRUE(log.Has("num=16."));
    EXPECT_EQ(log.Lines("LodrixDevice3::CheckTraceabilityWhiteCal").size(), 2u);
    EXPECT_TRUE(log.Has("inType=2"));

    int n = -1;
    dev.GetTraceabilityForUvAdjust(&n);
    VeltoTraceabilityProp prop{};
    VeltoUvAdjustTraceability uv{};
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForUvAdjustProp(3, &prop, &uv); }), VELTO_ERROR_NO_DATA);
    EXPECT_TRUE(log.Lines("LodrixDevice3::GetTraceabilityForUvAdjust").empty());
    dev.GetTraceabilityForUserCal(&n);
    EXPECT_EQ(log.Lines("LodrixDevice3::GetTraceabilityForUserCal").size(), 1u);
    EXPECT_TRUE(log.Has("Instrument/LodrixDevice3"));
}

}  // namespace

namespace {

// The colour load of a header that holds spectra reads both data types and
// then finds no colour space for the header's data attribute.
TEST_F(OnlineLodrix3Records, ColourLoadOfASpectralHeaderIsAnUnexpectedValue) {
    Start(33);
    Fields colour;
    colour.U16(0).U16(1).U16(0).U16(1).F32(1.0f).F32(2.0f).F32(3.0f).F32(4.0f).F32(5.0f).F32(6.0f);
    fake_->OnCommand("STVG", 4, colour);
    VeltoTargetPropertyAll header{};
    header.meas_mode = 1;
    header.meas_scie = 2;
    lodrix_->TargetProperty = header;
    lodrix_->TargetPropertyFilled = true;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->LoadTargetColorData(12); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_4", "STVG_4"}));
    EXPECT_EQ(Sent()[1].second, Fields().U16(12).U16(1).bytes());
}

}  // namespace

namespace {

// The measurement's gloss table is not this model's: whatever the reply
// holds there, only the calibration and the UV-adjustment tables are read.
TEST_F(OnlineLodrix3Records, MeasurementTraceabilityReadsCalibrationAndUvTables) {
    Start(34);
    fake_->OnCommand("MSCG", 15, Fields().U8(0).U8(1).U8(0).U8(2).U8(0));
    Fields white;
    white.U8(24).U8(5).U8(6).U8(7).U8(8).U8(9);
    for (int i = 0; i < 16; ++i) white.U8(static_cast<std::uint8_t>(i));
    fake_->OnCommand("CDTG", 13, white);
    Fields uv;
    uv.U8(0).U8(0).U8(25).U8(1).U8(2).U8(3).U8(4).U8(5);
    for (int i = 0; i < 16; ++i) uv.U8(0);
    fake_->OnCommand("FLOG", 13, uv);
    VeltoTraceability t{};
    MarkSent();
    lodrix_->GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MSCG_15", "CDTG_13", "FLOG_13"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[1].second, Bytes{1});
    EXPECT_EQ(sent[2].second, Bytes{2});
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(t.enUvAdjustCal, 1);
    EXPECT_EQ(t.white.date[0], 2024);
    EXPECT_EQ(t.uvadjust.date[0], 2025);
}

}  // namespace
