// NerroDevice3 targets against a scripted Nerro of protocol version 3 over
// loopback TCP: the 138-byte stored-target list, the header with
// traceability and the data and level that follow it, and the checks that
// run before the first command.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// Pairs the device with a scripted instrument that acknowledges each kind of target write used
// here. Tests fill the held target, save or delete it, and then compare the command codes and
// payload bytes that went out, which fixes both the order of the commands and the layout of the
// header.
class OnlineNerro3Records : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice3> {
protected:
    // On 127.0.54.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartNerro(54, id, 3));
        FakeInstrument& f = *fake_;
        // Variants 2 and 80 are the plain header and the one with traceability, 100 carries the
        // spectral data and 8 the warning level.
        for (int variant : {2, 4, 8, 80, 100}) f.OnCommand("STVS", variant, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    static VeltoTargetPropertyAll Header() {
        VeltoTargetPropertyAll h{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(h.date, date, sizeof date);
        // Both specular components: with UV setting 0 the target needs types 0, 1 and 2 before it
        // can be saved.
        h.meas_scie = 2;
        h.warning_level = 55;
        h.traceability_attr = 1;
        h.traceability_gcal_table = -1;
        h.traceability_uvcal_table = 9;
        std::strcpy(h.name, "T");
        return h;
    }
};

TEST_F(OnlineNerro3Records, SavedTargetListReadsTheFirstBitAsTargetEight) {
    Start(1);
    std::vector<std::uint8_t> bits(138, 0);
    // Within a byte the targets run from the high bit down: target = 8 * byte + 8 - bit. Bit 0 of
    // byte 0 is 8, bit 0 of byte 137 is 1104, and bit 4 of byte 137 is 1096 + 4 = 1100.
    bits[0] = 0x01;
    bits[137] = 0x01;  // target 1104: past the last target
    fake_->OnCommand("STVG", 9, Fields().Bytes(bits));
    VeltoTargetList list{};
    nerro_->GetSavedTargetList(&list);
    // Bit 1104 is dropped because the store ends at 1100, which leaves one entry.
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 8);
    bits[0] = 0;
    bits[137] = 0x10;  // target 1100
    fake_->OnCommand("STVG", 9, Fields().Bytes(bits));
    // The same list object is used again; size 1 shows that the call starts the list afresh and
    // does not append.
    nerro_->GetSavedTargetList(&list);
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 1100);
}

TEST_F(OnlineNerro3Records, HeaderWithIdentifierGoesOutWithItsTraceabilityThenDataThenLevel) {
    Start(2);
    VeltoTargetPropertyAll h = Header();
    nerro_->SetTargetPropertyAll(&h);
    const std::vector<double> v(39, 25.0);
    nerro_->SetTargetData(0, v.data());
    nerro_->SetTargetData(1, v.data());
    MarkSent();
    // Type 2 is missing: refused before the header goes out.
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetHeader(1100); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    nerro_->SetTargetData(2, v.data());
    // The data are complete now, so this refusal is due to the number alone.
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetHeader(1101); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(CodeOf([&] { nerro_->SaveTargetHeader(1100); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_100", "STVS_8"}));
    const auto header = Sent().at(0).second;
    // TargetNo, then the header; the six traceability bytes close it.
    ASSERT_GE(header.size(), 6u);
    // The target number goes low byte first: 1100 is 0x044C, sent as 0x4C 0x04.
    EXPECT_EQ(header[0] | header[1] << 8, 1100);
    const std::vector<std::uint8_t> trace(header.end() - 6, header.end());
    // The -1 of the gcal table goes out as the signed byte 0xFF, followed by the uvcal table 9.
    EXPECT_EQ(trace, (std::vector<std::uint8_t>{1, 0, 0, 0xFF, 9, 0}));

    // Without the identifier the plain header goes out.
    VeltoTargetProperty shortForm{};
    // Copies the members before name in one piece, which relies on both structs having the same
    // layout up to there. The name is copied on its own.
    std::memcpy(&shortForm, &h, offsetof(VeltoTargetProperty, name));
    std::strcpy(shortForm.name, "T");
    nerro_->SetTargetProperty(&shortForm);
    MarkSent();
    // No data are set again: the three types from the first save are still held, so the target
    // counts as complete.
    ASSERT_EQ(CodeOf([&] { nerro_->SaveTargetHeader(3); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_100", "STVS_8"}));
}

TEST_F(OnlineNerro3Records, NumbersOutsideTheStoreAreRefusedWithNothingSent) {
    Start(3);
    MarkSent();
    const std::uint8_t uuid[16] = {};
    EXPECT_EQ(CodeOf([&] { nerro_->DeleteTargetData(1101); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->DeleteTargetData(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->CheckTargetDuplication(1101, uuid); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetHeader(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
    // Registered after the refusals, just before the one deletion that is meant to reach the
    // instrument.
    fake_->OnCommand("D1DE", 2, Fields());
    EXPECT_EQ(CodeOf([&] { nerro_->DeleteTargetData(1100); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"D1DE_2"}));
}

}  // namespace
