// HalvoDevice3's target header, warning level and data transfers against a
// scripted instrument of ID-map version 3 over loopback TCP (127.0.231.x),
// the record field converters, and the protocol-3 offline target handlers
// on a device's own map.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Records/RecordConverters.h"
#include "Offline/Halvo/Halvo3OfflineTargets.h"
#include "Offline/OfflineTargetRecords.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// ------------------------------------------------------ record converters

class Halvo3Converters : public ::testing::Test {
protected:
    Halvo3Converters() : dev(0, ConnectInfo{}, nullptr) {}
    HalvoDevice3 dev;
};

TEST_F(Halvo3Converters, TablesAcceptTheirValuesAndReportTheirOwnCodes) {
    VeltoSamplePropertyAll s{};
    VeltoTargetPropertyAll t{};
    std::uint8_t byte = 77;
    std::uint32_t word = 77;
    // Mode and area: -9952 reading, -9953 writing.
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondModeToSdk(2, &s); }), 0);
    EXPECT_EQ(s.meas_mode, 2);
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondModeToSdk(3, &s); }), -9952);
    EXPECT_EQ(s.meas_mode, 2) << "a refused byte writes nothing";
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondAreaToSdk(2, &s); }), -9952);
    s.meas_mode = 3;
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondModeToInstrument(&s, &byte); }), -9953);
    EXPECT_EQ(byte, 77);
    s.meas_area = 1;
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondAreaToInstrument(&s, &byte); }), 0);
    EXPECT_EQ(byte, 1);
    // Traceability: -9953 both ways; the full field is compared.
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleTraceabilityAttrToSdk(2, &s); }), -9953);
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleTraceabilityCalToSdk(1, &s); }), 0);
    EXPECT_EQ(s.traceability_cal, 1);
    t.traceability_cal = 1;
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityCalToInstrument(&t, &byte); }), 0);
    EXPECT_EQ(byte, 1);
    for (std::int32_t bad : {-1, 2, 256}) {
        t.traceability_cal = bad;
        t.traceability_attr = bad;
        s.traceability_attr = bad;
        EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityCalToInstrument(&t, &byte); }), -9953) << bad;
        EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityAttrToInstrument(&t, &byte); }), -9953) << bad;
        EXPECT_EQ(CodeOf([&] { dev.ConvertSampleTraceabilityAttrToInstrument(&s, &byte); }), -9953) << bad;
    }
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityAttrToSdk(1, &t); }), 0);
    EXPECT_EQ(t.traceability_attr, 1);
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityCalToSdk(5, &t); }), -9953);
    // Info bits: six kept, 0..63 sent.
    dev.ConvertSampleDataInfoToSdk(0xC5, &s);
    EXPECT_EQ(s.warning, 5);
    dev.ConvertSampleDiagnosisInfoToSdk(0xFF, &s);
    EXPECT_EQ(s.diagnosis, 63);
    for (std::int32_t bad : {64, -1}) {
        s.warning = bad;
        s.diagnosis = bad;
        EXPECT_EQ(CodeOf([&] { dev.ConvertSampleDataInfoToInstrument(&s, &word); }), -9953) << bad;
        EXPECT_EQ(CodeOf([&] { dev.ConvertSampleDiagnosisInfoToInstrument(&s, &word); }), -9953) << bad;
    }
    s.warning = 63;
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleDataInfoToInstrument(&s, &word); }), 0);
    EXPECT_EQ(word, 63u);
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleTraceabilityCalToSdk(0, nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityAttrToInstrument(&t, nullptr); }), -9992);
}

// ------------------------------------------------- offline target handlers

class Halvo3OfflineTargets : public ::testing::Test {
protected:
    Halvo3OfflineTargets() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
    }
    std::vector<std::uint8_t> List() {
        Halvo_3_STVG_9 c;
        Offline_STVG_9_Halvo3(dev.OfflineMap, c);
        return c.IsTarget->values;
    }
    HalvoDevice3 dev;
};

TEST_F(Halvo3OfflineTargets, TheSavedTargetListPacksTheLimitPlus100MostSignificantBitFirst) {
    EXPECT_EQ(List(), std::vector<std::uint8_t>(325, 0)) << "a default map";
    const struct {
        const char* key;
        std::size_t byte;
        std::uint8_t bits;
    } cases[] = {
        {"STV_80_InputAttr1", 0, 0x80},
        {"STV_2_InputAttr8", 0, 0x01},
        {"STV_80_InputAttr9", 1, 0x80},
        {"STV_2_InputAttr2600", 324, 0x01},
    };
    for (const auto& c : cases) {
        dev.OfflineMap[c.key] = "0";
        const auto list = List();
        ASSERT_EQ(list.size(), 325u);
        EXPECT_EQ(list[c.byte], c.bits) << c.key;
        dev.OfflineMap.erase(c.key);
    }
    dev.OfflineMap["STV_80_InputAttr2597"] = "0";
    dev.OfflineMap["STV_1_SavedCountLimit"] = "2497";
    auto list = List();
    EXPECT_EQ(list[324], 0x08) << "2597 targets: the last byte holds five";
    dev.OfflineMap["STV_80_InputAttr2598"] = "0";
    EXPECT_EQ(List()[324], 0x08) << "2598 is past the limit";

    dev.OfflineMap["STV_1_SavedCountLimit"] = "2000";
    Halvo_3_STVG_9 c;
    c.IsTarget->values[0] = 0x5A;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_9_Halvo3(dev.OfflineMap, c); }), -9992) << "263 bytes";
    EXPECT_EQ(c.IsTarget->values[0], 0x5A) << "the reply untouched";
    dev.OfflineMap.erase("STV_1_SavedCountLimit");
    EXPECT_EQ(CodeOf([&] { Offline_STVG_9_Halvo3(dev.OfflineMap, c); }), -9992) << "100 slots in 13 bytes";
    EXPECT_EQ(dev.OfflineMap.count("STV_1_SavedCountLimit"), 1u) << "the absent limit is created empty";
}

TEST_F(Halvo3OfflineTargets, ADefaultMapAnswersZeroHeadersAndConditions) {
    Halvo_3_STVG_80 h;
    h.TargetNo->value = 7;
    Offline_STVG_80_Halvo3(dev.Simulator, dev.OfflineMap, h, 0);
    EXPECT_EQ(h.Year->value, 0);
    EXPECT_EQ(h.InputAttr->value, 0);
    Halvo_3_STVG_4 d;
    d.TargetNo->value = 7;
    Offline_STVG_4_Halvo3(dev.OfflineMap, d);
    EXPECT_EQ(d.DispCondIll2->value, 0);
    EXPECT_EQ(d.Gloss->value, 0.0f);
}

TEST_F(Halvo3OfflineTargets, DisplayConditionsAreReadWithinTheirRanges) {
    const struct {
        const char* key;
        const char* text;
        int code;
    } cases[] = {
        {"STV_4_InputData13", "1@2", -9992},      {"STV_4_InputData13", "1@2@300.5", -9992},
        {"STV_4_InputData23", "300@-300@0", 0},   {"STV_4_Gloss3", "240", 0},
        {"STV_4_Gloss3", "240.5", -9992},         {"STV_4_Gloss3", "-1", -9992},
        {"STV_4_DispCondIll13", "14", -9992},     {"STV_4_DispCondIll23", "14", 0},
        {"STV_4_DispCondIll13", "0", 0},          {"STV_4_DispCondObs13", "2", -9992},
    };
    for (const auto& c : cases) {
        dev.OfflineMap[c.key] = c.text;
        Halvo_3_STVG_4 d;
        d.TargetNo->value = 3;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Halvo3(dev.OfflineMap, d); }), c.code) << c.key << "=" << c.text;
        dev.OfflineMap.erase(c.key);
    }
}

TEST_F(Halvo3OfflineTargets, ASavedHeaderWritesItsKeysTheMirrorAndTheLevel) {
    dev.Connect();
    VeltoTargetPropertyAll p{};
    const int date[6] = {2040, 1, 2, 3, 4, 5};
    std::memcpy(p.date, date, sizeof date);
    std::strcpy(p.name, "Short");
    p.meas_mode = 2;
    p.data_attr = 1;
    p.warning_level = 100;
    dev.SetTargetPropertyAll(&p);
    double gloss[39] = {12.5};
    dev.SetTargetData(0, gloss);
    ASSERT_EQ(CodeOf([&] { dev.SaveTargetHeader(2600); }), 0);
    const auto& map = dev.OfflineMap;
    EXPECT_EQ(map.at("STV_80_Year2600"), "40");
    EXPECT_EQ(map.at("STV_2_Year2600"), "40");
    EXPECT_EQ(map.at("STV_80_DataName2600").size(), 30u) << "all 30 bytes, zeros included";
    EXPECT_EQ(map.at("STV_80_DataName2600").substr(0, 6), std::string("Short\0", 6));
    EXPECT_EQ(map.at("STV_2_DataName2600"), map.at("STV_80_DataName2600"));
    EXPECT_EQ(map.at("STV_8_WarningLevel2600"), "100");
    EXPECT_EQ(map.at("STV_4_DispCondIll12600"), "4") << "gloss only: the fixed conditions";
    EXPECT_EQ(map.at("STV_4_Gloss2600"), "12.5");
    EXPECT_EQ(List()[324], 0x01);

    dev.TargetProperty = VeltoTargetPropertyAll{};
    ASSERT_EQ(CodeOf([&] { dev.LoadTargetHeader(2600); }), 0);
    EXPECT_STREQ(dev.TargetProperty.name, "Short");
    EXPECT_EQ(dev.TargetProperty.data_attr, 1) << "InputAttr 2 (a gloss-only target saves as colour input)";
    EXPECT_EQ(dev.HalvoCache.ColorData[0].cond.illl, 5);

    dev.OfflineErrorCode.Set(-9961);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(2600); }), -9961) << "the pending error, once";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(2600); }), 0);
}

// ------------------------------------------------------------------ online

class Halvo3TargetsOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(231, host));  // 127.0.231.<host>: this file's own net
        ScriptConnect(3);
        ConnectHalvo();
        dev3 = dynamic_cast<HalvoDevice3*>(dev_.get());
        ASSERT_NE(dev3, nullptr);
    }
    // An STVG_80 reply: the date bytes, the name, groups, conditions, a
    // uuid ending in 0x42, info bytes and InputAttr, traceability 1, 0, 1, -1.
    static Fields Header(std::initializer_list<std::uint8_t> date, std::uint8_t inputAttr, std::uint8_t mode = 0) {
        Fields f;
        for (std::uint8_t b : date) f.U8(b);
        f.Text("Teal", 30);
        f.U8(1).U8(2).U8(3).U8(4).U8(50);
        f.U8(0).U8(mode).U8(1);
        Bytes uuid(16, 0x11);
        uuid[15] = 0x42;
        f.Bytes(uuid);
        f.U8(0xC1).U8(2).U8(inputAttr);
        return f.I8(1).I8(0).I8(1).I8(-1).I8(0).I8(0);
    }
    static Fields Colour(std::uint16_t obs1, std::uint16_t ill1, std::uint16_t obs2, std::uint16_t ill2) {
        return Fields().U16(obs1).U16(ill1).U16(obs2).U16(ill2).F32(250).F32(-3).F32(4).F32(1).F32(2).F32(3).F32(91.5f);
    }
    void Answer(const Fields& header, const Fields& colour) {
        fake_->OnCommand("STVG", 80, header);
        fake_->OnCommand("STVG", 8, Fields().U16(37));
        fake_->OnCommand("STVG", 4, colour);
        Fields spec;
        for (int i = 0; i < 39; ++i) spec.F32(static_cast<float>(i));
        fake_->OnCommand("STVG", 3, spec.F32(12.0f));
        for (const char* code : {"STVS"})
            for (int variant : {80, 3, 4, 8}) fake_->OnCommand(code, variant, Fields());
    }
    // A cached spectral target (data_attr 0, meas_mode 0) with the record's
    // own identifier when own is set.
    VeltoTargetPropertyAll CacheSpectral(bool own) {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2024, 5, 6, 7, 8, 9};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, "Olive");
        std::memcpy(p.uuid, "ABCDEFGHIJKLMNOP", 16);
        p.warning_level = 40;
        p.traceability_attr = 1;
        p.traceability_cal = 1;
        p.traceability_cal_table = 1;
        p.traceability_gcal_table = -1;
        dev3->SetTargetPropertyAll(&p);
        if (!own) dev3->TargetIdGiven = false;
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 20.0 + i;
        double gloss[39] = {55.0};
        dev3->SetTargetData(1, spectrum);
        dev3->SetTargetData(0, gloss);
        return p;
    }
    HalvoDevice3* dev3 = nullptr;
};

TEST_F(Halvo3TargetsOnline, AHeaderLoadsItsFieldsAndThenTheDataItsAttributeNames) {
    Start(1);
    Answer(Header({24, 6, 7, 8, 9, 10}, 3), Colour(1, 13, 0, 0));
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->LoadTargetHeader(2600); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_80", "STVG_8", "STVG_4"}));
    EXPECT_EQ(SentRequests()[0].Fields(), (Bytes{0x28, 0x0A}));
    const VeltoTargetPropertyAll& p = dev3->TargetProperty;
    EXPECT_EQ(p.date[0], 2024);
    EXPECT_EQ(p.date[5], 10);
    EXPECT_STREQ(p.name, "Teal");
    EXPECT_EQ(p.group_list[4], 50);
    EXPECT_EQ(p.meas_area, 1);
    EXPECT_EQ(p.meas_type, -1);
    EXPECT_EQ(p.data_attr, 2) << "InputAttr 3";
    EXPECT_EQ(p.warning, 1) << "bits 0 to 5 of 0xC1";
    EXPECT_EQ(p.diagnosis, 2);
    EXPECT_EQ(p.warning_level, 37);
    EXPECT_EQ(p.uuid[15], 0x42);
    EXPECT_EQ(p.traceability_attr, 1);
    EXPECT_EQ(p.traceability_cal, 0);
    EXPECT_EQ(p.traceability_cal_table, 1);
    EXPECT_EQ(p.traceability_gcal_table, -1);
    const auto& first = dev3->HalvoCache.ColorData[0];
    EXPECT_EQ(first.cond.illl, 14) << "DispCondIll1 13";
    EXPECT_EQ(first.cond.colorSpace, 2);
    EXPECT_EQ(first.values[0], 250.0);
    EXPECT_EQ(dev3->HalvoCache.ColorData32[1].cond.illl, 0) << "DispCondIll2 0";
    EXPECT_EQ(dev3->HalvoCache.SpectralData.at(0).values[0], 91.5);
    EXPECT_EQ(dev3->HalvoCache.SpectralData.count(1), 0u) << "a colour load leaves the reflectance";
}

TEST_F(Halvo3TargetsOnline, RefusedHeadersAndConditionsLeaveTheCacheOrReportTheirCodes) {
    Start(2);
    Answer(Header({24, 6, 7, 8, 9, 10}, 4), Colour(1, 14, 0, 0));
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetHeader(1); }), -9952) << "InputAttr 4";
    EXPECT_FALSE(dev3->TargetPropertyFilled);

    fake_->OnCommand("STVG", 80, Header({0, 0, 0, 0, 0, 0}, 0));
    CacheSpectral(true);
    const VeltoTargetPropertyAll before = dev3->TargetProperty;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetHeader(1); }), -9991) << "an all-zero date";
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_80"}));
    EXPECT_TRUE(dev3->TargetPropertyFilled);
    EXPECT_EQ(std::memcmp(&before, &dev3->TargetProperty, sizeof before), 0);

    fake_->OnCommand("STVG", 80, Header({24, 1, 1, 0, 0, 0}, 2));
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetHeader(1); }), -9952) << "DispCondIll1 14";
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetHeader(0); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->LoadTargetHeader(2601); }), -9992);
}

TEST_F(Halvo3TargetsOnline, ASaveSendsHeaderDataAndLevelWithTheRecordsCodes) {
    Start(3);
    Answer(Header({24, 6, 7, 8, 9, 10}, 0), Colour(0, 0, 0, 0));
    CacheSpectral(true);
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetHeader(12); }), 0);
    const auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_3", "STVS_8"}));
    const Bytes& h = sent[0].second;
    ASSERT_EQ(h.size(), 2u + 6 + 30 + 5 + 3 + 16 + 3 + 6);
    EXPECT_EQ(h[2], 24) << "year 2024";
    EXPECT_EQ(std::string(h.begin() + 8, h.begin() + 13), "Olive");
    EXPECT_EQ(std::string(h.begin() + 46, h.begin() + 62), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(h[64], 0) << "InputAttr of data_attr 0";
    EXPECT_EQ(Bytes(h.begin() + 65, h.end()), (Bytes{1, 1, 1, 0xFF, 0, 0}));
    EXPECT_EQ(sent[2].second, (Bytes{12, 0, 40, 0}));

    // Without the application's record: the placeholder and no traceability.
    CacheSpectral(false);
    dev3->TargetProperty.data_attr = 5;
    const VeltoColorCond cond{0, 3, 2};
    dev3->HalvoCache.ColorData32[0] = {1, cond, {1, 2, 3}};
    dev3->HalvoCache.ColorData32[1] = {1, cond, {4, 5, 6}};
    dev3->HalvoCache.Data32[0] = {};
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetHeader(12); }), 0);
    const auto again = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_4", "STVS_8"}));
    const Bytes& g = again[0].second;
    EXPECT_EQ(std::string(g.begin() + 46, g.begin() + 62), "uuid            ");
    EXPECT_EQ(g[64], 2) << "data_attr 5 saves InputAttr 2";
    EXPECT_EQ(Bytes(g.begin() + 65, g.end()), Bytes(6, 0));
    EXPECT_EQ(Bytes(again[1].second.begin() + 2, again[1].second.begin() + 10), (Bytes{0, 0, 2, 0, 0, 0, 3, 0}))
        << "illuminant 3 is code 2 under the first condition, 3 under the second";
}

TEST_F(Halvo3TargetsOnline, EveryRefusedSaveSendsNothing) {
    Start(4);
    Answer(Header({24, 6, 7, 8, 9, 10}, 0), Colour(0, 0, 0, 0));
    const struct {
        const char* label;
        void (*edit)(HalvoDevice3&);
        int code;
    } cases[] = {
        {"data_attr 8", [](HalvoDevice3& d) { d.TargetProperty.data_attr = 8; }, -9953},
        {"year 1999", [](HalvoDevice3& d) { d.TargetProperty.date[0] = 1999; }, -9953},
        {"year 2256", [](HalvoDevice3& d) { d.TargetProperty.date[0] = 2256; }, -9953},
        {"warning 64", [](HalvoDevice3& d) { d.TargetProperty.warning = 64; }, -9953},
        {"diagnosis -1", [](HalvoDevice3& d) { d.TargetProperty.diagnosis = -1; }, -9953},
        {"trace_attr 2", [](HalvoDevice3& d) { d.TargetProperty.traceability_attr = 2; }, -9953},
        {"month 13", [](HalvoDevice3& d) { d.TargetProperty.date[1] = 13; }, -9992},
        {"month 269 (the whole value)", [](HalvoDevice3& d) { d.TargetProperty.date[1] = 269; }, -9992},
        {"group 51", [](HalvoDevice3& d) { d.TargetProperty.group_list[2] = 51; }, -9992},
        {"gcal table 2", [](HalvoDevice3& d) { d.TargetProperty.traceability_gcal_table = 2; }, -9992},
        {"warning_level 101", [](HalvoDevice3& d) { d.TargetProperty.warning_level = 101; }, -9992},
        {"meas_mode 0 without gloss", [](HalvoDevice3& d) { d.HalvoCache.SpectralData.erase(0); }, -9953},
        {"a gloss of 240.5",
         [](HalvoDevice3& d) { d.HalvoCache.SpectralData[0].values[0] = 240.5; }, -9992},
        {"a reflectance of 300.5",
         [](HalvoDevice3& d) { d.HalvoCache.SpectralData[1].values[7] = 300.5; }, -9992},
        {"no record", [](HalvoDevice3& d) { d.TargetPropertyFilled = false; }, -9953},
    };
    for (const auto& c : cases) {
        CacheSpectral(true);
        c.edit(*dev3);
        MarkSent();
        EXPECT_EQ(CodeOf([&] { dev3->SaveTargetHeader(5); }), c.code) << c.label;
        EXPECT_TRUE(SentCodes().empty()) << c.label;
    }
    CacheSpectral(true);
    EXPECT_EQ(CodeOf([&] { dev3->SaveTargetHeader(2601); }), -9992);
    // A gloss-only colour target: the fixed conditions and its gloss.
    CacheSpectral(true);
    dev3->TargetProperty.meas_mode = 2;
    dev3->TargetProperty.data_attr = 1;
    dev3->HalvoCache.SpectralData[0].values[0] = 240.5;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->SaveTargetHeader(5); }), -9992) << "gloss-only 240.5";
    EXPECT_TRUE(SentCodes().empty());
    dev3->HalvoCache.SpectralData[0].values[0] = 240.0;
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetHeader(5); }), 0);
    const auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_4", "STVS_8"}));
    EXPECT_EQ(Bytes(sent[1].second.begin(), sent[1].second.begin() + 10), (Bytes{5, 0, 1, 0, 4, 0, 1, 0, 12, 0}));
}

TEST_F(Halvo3TargetsOnline, TheDataCommandTakesThePrecisionAndEntriesTheRecordNames) {
    Start(5);
    Answer(Header({24, 6, 7, 8, 9, 10}, 0), Colour(0, 0, 0, 0));
    // data_attr 4, gloss only: the single-precision map alone; no kind 1
    // there gives 39 zeros.
    CacheSpectral(true);
    dev3->TargetProperty.data_attr = 4;
    dev3->TargetProperty.meas_mode = 2;
    dev3->HalvoCache.Data32.clear();
    const float gloss = 7.25f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &gloss, 4);
    dev3->HalvoCache.Data32[0] = {bits};
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetHeader(3); }), 0);
    auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_3", "STVS_8"}));
    Bytes expected = {3, 0};
    expected.resize(2 + 39 * 4, 0);
    const Bytes glossBytes = Fields().F32(7.25f).bytes();
    expected.insert(expected.end(), glossBytes.begin(), glossBytes.end());
    EXPECT_EQ(sent[1].second, expected);
    // The same cache with meas_mode 0 lacks the reflectance: refused, nothing sent.
    dev3->TargetProperty.meas_mode = 0;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->SaveTargetHeader(3); }), -9953);
    EXPECT_TRUE(SentCodes().empty());

    // Colour input: illuminant 0 has no code under the first condition; an
    // entry not filled sends zeros.
    CacheSpectral(true);
    dev3->TargetProperty.data_attr = 1;
    dev3->HalvoCache.ColorData[0] = {1, VeltoColorCond{1, 0, 0}, {1, 2, 3}};
    dev3->HalvoCache.ColorData[1] = {1, VeltoColorCond{1, 0, 0}, {4, 5, 6}};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->SaveTargetHeader(3); }), -9953);
    EXPECT_TRUE(SentCodes().empty());
    dev3->HalvoCache.ColorData[0].cond.illl = 14;
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetColorData(3); }), 0);
    dev3->HalvoCache.ColorData[1].filled = 0;
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveTargetColorData(3); }), 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& c = sent[0].second;
    EXPECT_EQ(Bytes(c.begin() + 2, c.begin() + 10), (Bytes{1, 0, 13, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(c.begin() + 22, c.begin() + 34), Bytes(12, 0)) << "InputData2 0, 0, 0";

    // A spectral load: both maps hold both kinds, the gloss entry zeros past element 0.
    dev3->HalvoCache.SpectralData.clear();
    dev3->HalvoCache.Data32.clear();
    ASSERT_EQ(CodeOf([&] { dev3->LoadTargetSpecData(3); }), 0);
    EXPECT_EQ(dev3->HalvoCache.SpectralData.at(1).values[38], 38.0);
    EXPECT_EQ(dev3->HalvoCache.SpectralData.at(0).values[0], 12.0);
    EXPECT_EQ(dev3->HalvoCache.SpectralData.at(0).values[1], 0.0);
    EXPECT_EQ(dev3->HalvoCache.Data32.count(1), 1u);
}

}  // namespace
