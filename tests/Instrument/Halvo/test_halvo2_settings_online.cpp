// HalvoDevice2 against a scripted instrument of ID-map version 2 over
// loopback TCP: the five group-name blocks, the custom index, the error log
// and the diagnosis record as they travel, and the replies the device
// refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

class Halvo2SettingsOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(65, id));  // 127.0.65.<id>: this file's own net
        ScriptConnect(2);
        ConnectHalvo();
        ASSERT_NE(dynamic_cast<HalvoDevice2*>(dev_.get()), nullptr);
    }
    // A diagnosis record: date, results, identifier 1..16.
    static Fields Diagnosis(std::uint8_t repeatability, std::uint8_t reproducibility, std::uint8_t light) {
        Fields f;
        f.U8(24).U8(5).U8(6).U8(7).U8(8).U8(9).U8(repeatability).U8(reproducibility).U8(light);
        for (std::uint8_t i = 1; i <= 16; ++i) f.U8(i);
        return f;
    }

    velto::test::LogCapture log_{LOG_INFO};
};

TEST_F(Halvo2SettingsOnline, GroupNamesTravelInFiveBlocksOfTen) {
    Start(1);
    fake_->OnCommand("DATS", 8, Fields());
    std::vector<VeltoGroupName> in(50);
    std::memset(in.data(), 'q', sizeof(VeltoGroupName) * 50);
    for (int g = 0; g < 50; ++g) std::snprintf(in[g].name, sizeof in[g].name, "g%d", g + 1);
    std::memcpy(in[0].name, "AB\0xyz", 6);
    std::memset(in[49].name, 'Z', 30);
    in[49].name[30] = 0;
    dev_->SetMultipleGroupName(in.data());

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    for (std::uint8_t b = 0; b < 5; ++b) {
        EXPECT_EQ(sent[b].first, "DATS_8");
        ASSERT_EQ(sent[b].second.size(), 301u) << "block number and ten names of 30 bytes";
        Fields expected;
        expected.U8(b);
        for (int k = 0; k < 10; ++k) {
            const int g = b * 10 + k;
            expected.Text(g == 0 ? "AB" : g == 49 ? std::string(30, 'Z') : "g" + std::to_string(g + 1), 30);
        }
        EXPECT_EQ(sent[b].second, expected.bytes()) << "block " << int(b);
    }
    EXPECT_TRUE(log_.Has("[DATS_8] <GroupList=4"));

    // A name of 31 characters anywhere: nothing is sent.
    MarkSent();
    std::memset(in[23].name, 'L', 31);
    in[23].name[31] = 0;
    EXPECT_EQ(CodeOf([&] { dev_->SetMultipleGroupName(in.data()); }), -9992);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Halvo2SettingsOnline, GroupNamesAreReadBlockByBlock) {
    Start(2);
    fake_->OnCommand("DATG", 8, [](const FakeInstrument::Request& r) {
        const std::uint8_t block = r.Fields().at(0);
        Fields f;
        for (int k = 1; k <= 10; ++k)
            f.Text(k == 10 ? std::string(30, 'X') : "b" + std::to_string(block) + "n" + std::to_string(k), 30);
        return FakeInstrument::Reply(f);
    });
    std::vector<VeltoGroupName> out(50);
    std::memset(out.data(), 'x', sizeof(VeltoGroupName) * 50);
    dev_->GetMultipleGroupName(out.data());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    for (std::uint8_t b = 0; b < 5; ++b) EXPECT_EQ(sent[b], std::make_pair(std::string("DATG_8"), Bytes{b}));
    EXPECT_EQ(std::string(out[0].name, 32), "b0n1" + std::string(28, '\0'));
    EXPECT_EQ(std::string(out[42].name, 32), "b4n3" + std::string(28, '\0'));
    EXPECT_EQ(std::string(out[19].name, 32), std::string(30, 'X') + std::string(2, '\0'));
    EXPECT_TRUE(log_.Has("[DATG_8] <GroupList=3"));
    EXPECT_TRUE(log_.Has("[DATG_8] >GroupName2=b3n2"));
}

TEST_F(Halvo2SettingsOnline, CustomIndexTravelsAsSignedCodes) {
    Start(3);
    Fields stored;
    for (int k = 0; k < 14; ++k) stored.I16(static_cast<std::int16_t>(k == 2 ? -27 : k));
    Fields reply = stored;
    fake_->OnCommand("CDPG", 0, [&reply](const FakeInstrument::Request&) { return FakeInstrument::Reply(reply); });
    fake_->OnCommand("CDPS", 0, Fields());
    dev_->SetCustomIndex(13, 29);
    int v = 0;
    dev_->GetCustomIndex(2, &v);
    EXPECT_EQ(v, -27);
    Fields written;
    for (int k = 0; k < 14; ++k) written.I16(static_cast<std::int16_t>(k == 2 ? -27 : k == 13 ? 29 : k));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, "CDPG_0");
    EXPECT_EQ(sent[1], std::make_pair(std::string("CDPS_0"), written.bytes()));
    EXPECT_TRUE(log_.Has("[CDPS_0] <Custom14=29"));

    // A code read back outside -27..29 is unexpected; a refused code sends
    // nothing after the read.
    reply = Fields();
    for (int k = 0; k < 14; ++k) reply.I16(static_cast<std::int16_t>(k == 5 ? -28 : 0));
    EXPECT_EQ(CodeOf([&] { dev_->GetCustomIndex(0, &v); }), -9952);
    MarkSent();
    reply = stored;
    EXPECT_EQ(CodeOf([&] { dev_->SetCustomIndex(0, 30); }), -9953);
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"CDPG_0"});
}

TEST_F(Halvo2SettingsOnline, ErrorLogIsTheCurrentEntryAndFiveBlocksInOrder) {
    Start(4);
    fake_->OnCommand("gerr", 2, Fields().U16(3));
    fake_->OnCommand("gerr", 3, [](const FakeInstrument::Request& r) {
        const std::uint16_t n = static_cast<std::uint16_t>(r.Fields().at(0) | (r.Fields().at(1) << 8));
        Fields f;
        for (int i = 0; i < 100; ++i) f.I32(n * 1000 + i);
        return FakeInstrument::Reply(f);
    });
    fake_->OnCommand("serr", 0, Fields());
    VeltoErrorLog log{};
    dev_->GetErrorLog(&log);
    EXPECT_EQ(log.current_num, 3);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(log.list[i], (i / 100 + 1) * 1000 + i % 100) << i;
    dev_->ClearErrorLog();

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0], std::make_pair(std::string("gerr_2"), Bytes{}));
    for (std::uint16_t n = 1; n <= 5; ++n) EXPECT_EQ(sent[n], std::make_pair(std::string("gerr_3"), Fields().U16(n).bytes()));
    EXPECT_EQ(sent[6], std::make_pair(std::string("serr_0"), Bytes{}));
    EXPECT_TRUE(log_.Has("[gerr_2] >errorActive=3"));
    EXPECT_TRUE(log_.Has("[gerr_3] <errorNum=5"));
    EXPECT_TRUE(log_.Has("[serr_0]"));
}

TEST_F(Halvo2SettingsOnline, DiagnosisInfoWritesBackTheRecordWithOneResultChanged) {
    Start(5);
    Fields record = Diagnosis(0, 1, 2);
    fake_->OnCommand("MTRG", 10, [&record](const FakeInstrument::Request&) { return FakeInstrument::Reply(record); });
    fake_->OnCommand("MTRS", 10, Fields());
    dev_->SetDiagnosisInfo(2, 0);  // interface 0 is instrument code 3
    int v = -1;
    dev_->GetDiagnosisInfo(1, &v);
    EXPECT_EQ(v, 3) << "code 1 is interface value 3";
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], std::make_pair(std::string("MTRG_10"), Bytes{}));
    EXPECT_EQ(sent[1], std::make_pair(std::string("MTRS_10"), Diagnosis(0, 1, 3).bytes()));

    // SetDiagnosisDate: the date, the results as read, the placeholder id.
    MarkSent();
    const VeltoDateTime date{2255, 12, 31, 23, 59, 59};
    dev_->SetDiagnosisDate(&date);
    Fields dated;
    dated.U8(255).U8(12).U8(31).U8(23).U8(59).U8(59).U8(0).U8(1).U8(2).Text("uuid            ", 16);
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], std::make_pair(std::string("MTRS_10"), dated.bytes()));
    VeltoDateTime read{};
    dev_->GetDiagnosisDate(&read);
    EXPECT_EQ(read.year, 2024);
    EXPECT_EQ(read.second, 9);

    // Month 13 is refused before anything is read.
    MarkSent();
    const VeltoDateTime month13{2020, 13, 1, 0, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev_->SetDiagnosisDate(&month13); }), -9992);
    const VeltoDateTime y2256{2256, 1, 1, 0, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev_->SetDiagnosisDate(&y2256); }), -9953);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Halvo2SettingsOnline, AResultOutsideTheTableIsRefused) {
    Start(6);
    Fields record = Diagnosis(0, 4, 0);
    fake_->OnCommand("MTRG", 10, [&record](const FakeInstrument::Request&) { return FakeInstrument::Reply(record); });
    fake_->OnCommand("MTRS", 10, Fields());
    int v = 0;
    EXPECT_EQ(CodeOf([&] { dev_->GetDiagnosisInfo(1, &v); }), -9952);
    dev_->GetDiagnosisInfo(0, &v);
    EXPECT_EQ(v, 1);
    // A record the write command's setters refuse is not written back.
    EXPECT_EQ(CodeOf([&] { dev_->SetDiagnosisInfo(0, 1); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev_->SetDiagnosisInfo(1, 1); }), -9992) << "even when the bad result is replaced";
    const VeltoDateTime date{2030, 1, 1, 0, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev_->SetDiagnosisDate(&date); }), -9992);
    Fields badMonth;
    badMonth.U8(24).U8(13);
    for (int i = 0; i < 23; ++i) badMonth.U8(0);
    record = badMonth;
    EXPECT_EQ(CodeOf([&] { dev_->SetDiagnosisInfo(0, 1); }), -9992);
    for (const auto& s : SentCodes()) EXPECT_EQ(s, "MTRG_10");
}

// ------------------------------------------------ offline, on the device map

TEST(Halvo2SettingsDeviceMap, ANameIsStoredUpToItsTerminatorThenZeros) {
    HalvoDevice2 dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.BuildOfflineMap();
    std::vector<VeltoGroupName> in(50);
    std::memset(in.data(), 0, sizeof(VeltoGroupName) * 50);
    std::memcpy(in[0].name, "AB\0xyz", 6);
    std::memset(in[10].name, 'T', 30);
    dev.SetMultipleGroupName(in.data());
    EXPECT_EQ(dev.OfflineMap.at("DAT_8_GroupName10"), "AB" + std::string(28, '\0'));
    EXPECT_EQ(dev.OfflineMap.at("DAT_8_GroupName11"), std::string(30, 'T'));
    EXPECT_EQ(dev.OfflineMap.at("DAT_8_GroupName104"), std::string(30, '\0'));
}

}  // namespace
