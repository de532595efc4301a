// NerroDevice2 samples and target headers against a scripted Nerro of
// protocol version 2 over loopback TCP: the three sample reads, the
// instrument's no-job-link answer, a reply UV code the record table does
// not hold, and the identifier a target save sends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

class OnlineNerro2Records : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice2> {
protected:
    // On 127.0.50.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartNerro(50, id, 2));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNG", 19, Fields().U16(0));
        SetSampleUv(2);
        Fields data;
        for (int i = 0; i < 78; ++i) data.F32(20.0f);
        data.F32(70.0f);
        f.OnCommand("VALG", 100, data);
        for (int variant : {2, 8, 100}) f.OnCommand("STVS", variant, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // The sample header reply: 2032-03-04 05:06:07 "Tile", mode 0, area 0,
    // geometry 2, the given UV code, related target 9.
    void SetSampleUv(std::uint8_t uv) {
        Fields header;
        header.U8(32).U8(3).U8(4).U8(5).U8(6).U8(7).Text("Tile", 30);
        header.U8(0).U8(0).U8(0).U8(2).U8(uv);
        for (int i = 0; i < 16; ++i) header.U8(static_cast<std::uint8_t>(0x30 + i));
        header.U8(0).U8(0).U16(9);
        fake_->OnCommand("VALG", 10, header);
    }
};

TEST_F(OnlineNerro2Records, SampleReadsAllThreeAndTheNoLinkAnswerIsNoJob) {
    Start(1);
    fake_->OnCommand("VALG", 12, Error(0x100000));
    MarkSent();
    nerro_->LoadSampleInfo(5100);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALG_10", "VALG_100", "VALG_12"}));
    VeltoSamplePropertyAll r{};
    nerro_->GetSamplePropertyAll(&r);
    EXPECT_EQ(r.step_num, -1);
    EXPECT_EQ(r.meas_uv, 3);
    EXPECT_EQ(r.relation_target, 9);

    // A reply UV code 3: unexpected, the cache keeps sample 5100.
    SetSampleUv(3);
    EXPECT_EQ(CodeOf([&] { nerro_->LoadSampleInfo(4); }), VELTO_ERROR_UNEXPECTED_VALUE);
    VeltoSamplePropertyAll kept{};
    nerro_->GetSamplePropertyAll(&kept);
    EXPECT_EQ(std::memcmp(&kept, &r, sizeof r), 0);
}

TEST_F(OnlineNerro2Records, TargetSaveSendsThePlaceholderOrTheRecordsIdentifier) {
    Start(2);
    VeltoTargetPropertyAll all{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(all.date, date, sizeof date);
    all.meas_scie = 2;
    all.meas_uv = 3;
    for (int i = 0; i < 16; ++i) all.uuid[i] = static_cast<uint8_t>(0x41 + i);
    std::strcpy(all.name, "Blue");
    const std::vector<double> v(39, 20.0);

    // Offsets in the STVS_2 request after its variant: number, date, name,
    // groups, then type, mode, area, geometry, UV and the identifier.
    const auto headerUuid = [this] {
        for (const auto& [code, payload] : Sent())
            if (code == "STVS_2") return std::string(payload.begin() + 2 + 6 + 30 + 5 + 5, payload.begin() + 2 + 6 + 30 + 5 + 5 + 16);
        return std::string("<none>");
    };
    const auto uvCode = [this] {
        for (const auto& [code, payload] : Sent())
            if (code == "STVS_2") return static_cast<int>(payload[2 + 6 + 30 + 5 + 4]);
        return -1;
    };

    nerro_->SetTargetPropertyAll(&all);
    for (int type : {0, 1, 2}) nerro_->SetTargetData(type, v.data());
    MarkSent();
    nerro_->SaveTargetHeader(3);
    EXPECT_EQ(headerUuid(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(uvCode(), 2);

    VeltoTargetProperty shortForm{};
    std::memcpy(&shortForm, &all, offsetof(VeltoTargetProperty, data_attr) + sizeof(int32_t));
    std::strcpy(shortForm.name, "Blue");
    nerro_->SetTargetProperty(&shortForm);
    MarkSent();
    nerro_->SaveTargetHeader(3);
    EXPECT_EQ(headerUuid(), "uuid            ");
}

}  // namespace
