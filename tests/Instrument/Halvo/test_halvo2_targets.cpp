// HalvoDevice2 targets: the filter list decoded from the simulated
// instrument's bit list, the guarded loads (a failing load leaves the cache
// cleared), the checks of the colour input and the factor save, the DEBUG
// lines; against a scripted instrument of ID-map version 2 over loopback
// TCP the wire layout of the colour input, the factor load with its "no such
// record" status, the duplicate check and whole saves refused before their
// first command.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace halvo2_targets {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using Reply = FakeInstrument::Reply;
using halvo_targets::SpectralEntry;
using halvo_targets::StoreColor;

// 313 bytes as the map's list text, byte k given by `byte`.
std::string BitListText(const std::function<int(int)>& byte, int count = 313) {
    std::string text;
    for (int k = 0; k < count; ++k) text += (k == 0 ? "" : "@") + std::to_string(byte(k));
    return text;
}

VeltoTargetPropertyAll PropertyOf(int mode, int attr) {
    VeltoTargetPropertyAll p{};
    const int date[6] = {2025, 1, 2, 3, 4, 5};
    std::memcpy(p.date, date, sizeof date);
    std::strcpy(p.name, "T");
    p.meas_mode = mode;
    p.data_attr = attr;
    return p;
}

// ------------------------------------------------------------------ offline

class Halvo2TargetsOffline : public ::testing::Test {
protected:
    Halvo2TargetsOffline() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        dev.Connect();
        dev.LoadDefaultInfo();
        dev.ClearTargetInfo();
    }
    std::vector<std::int32_t> Filtered() {
        VeltoTargetList list{};
        dev.GetTargetListInFilter(&list);
        return {list.data, list.data + list.size};
    }
    // A spectral target with gloss, saved under n.
    void SaveSpectral(int n) {
        const VeltoTargetPropertyAll p = PropertyOf(0, 0);
        dev.SetTargetPropertyAll(&p);
        double values[39] = {20.0};
        dev.SetTargetData(1, values);
        dev.SetTargetData(0, values);
        dev.SaveTargetInfo(n);
    }

    HalvoDevice2 dev;
};

TEST_F(Halvo2TargetsOffline, TheFilterListIsTheBitListOfTargets1To2500) {
    EXPECT_TRUE(Filtered().empty()) << "no list in the default map";
    const struct {
        const char* what;
        std::function<int(int)> byte;
        std::vector<std::int32_t> first;
        std::size_t size;
    } cases[] = {
        {"0xC0 first", [](int k) { return k == 0 ? 0xC0 : 0; }, {1, 2}, 2},
        {"0xFF last", [](int k) { return k == 312 ? 0xFF : 0; }, {2497, 2498, 2499, 2500}, 4},
        {"0x10 last", [](int k) { return k == 312 ? 0x10 : 0; }, {2500}, 1},
        {"0x0F last", [](int k) { return k == 312 ? 0x0F : 0; }, {}, 0},
        {"target 9", [](int k) { return k == 1 ? 0x80 : 0; }, {9}, 1},
        {"all 0xFF", [](int) { return 0xFF; }, {1, 2, 3}, 2500},
    };
    for (const auto& c : cases) {
        dev.OfflineMap["STV_105_IsTarget"] = BitListText(c.byte);
        const auto list = Filtered();
        ASSERT_EQ(list.size(), c.size) << c.what;
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(list[i], c.first[i]) << c.what;
        if (!list.empty()) {
            EXPECT_LE(list.back(), 2500) << c.what;
        }
    }
    EXPECT_EQ(Filtered().back(), 2500);

    dev.OfflineMap["STV_105_IsTarget"] = BitListText([](int) { return 0; }, 312);
    EXPECT_EQ(CodeOf([&] { Filtered(); }), VELTO_ERROR_INVALID_ARGUMENT) << "a list of 312 values";
    EXPECT_EQ(CodeOf([&] { dev.GetTargetListInFilter(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(Halvo2TargetsOffline, AFailingLoadLeavesTheCacheCleared) {
    SaveSpectral(12);
    dev.LoadTargetInfo(12);
    ASSERT_TRUE(dev.TargetPropertyFilled);

    // A factor text that the load refuses: the header and data were read,
    // the cache is cleared all the same.
    dev.OfflineMap["STV_101_ParametricCMC12"] = "1@1@1";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetInfo(12); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(dev.TargetPropertyFilled);
    EXPECT_TRUE(dev.HalvoCache.SpectralData.empty());
    EXPECT_EQ(dev.HalvoCache.Parametric.size(), dev.HalvoCache.DefaultParametric.size()) << "the defaults' copy";

    dev.OfflineMap["STV_101_ParametricCMC12"] = "1@1";
    dev.OfflineMap["STV_200_UpperValueL12"] = "x";
    dev.LoadTargetPropData(12);
    EXPECT_TRUE(dev.TargetPropertyFilled) << "the property alone reads no tolerance";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetInfo(12); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(dev.TargetPropertyFilled);

    // A target never saved has no date: -9991, cleared.
    dev.LoadTargetPropData(12);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetPropData(13); }), VELTO_ERROR_NO_DATA);
    EXPECT_FALSE(dev.TargetPropertyFilled);
    for (int bad : {0, 2501, 65537}) EXPECT_EQ(CodeOf([&] { dev.LoadTargetInfo(bad); }), -9992) << bad;
}

TEST_F(Halvo2TargetsOffline, TheFactorSaveChecksItsFormulasFirstAndItsValues) {
    auto snapshot = [&] {
        std::string all;
        for (const auto& [k, v] : dev.OfflineMap) all += k + '=' + v + '\n';
        return all;
    };
    const std::string before = snapshot();
    const ParametricSet full = dev.HalvoCache.Parametric;
    dev.HalvoCache.Parametric.erase(2);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametric101(0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    dev.HalvoCache.Parametric = full;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametric101(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    dev.HalvoCache.Parametric[1].factors.factor[2] = 0.0;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametric101(5); }), VELTO_ERROR_INVALID_ARGUMENT);
    dev.HalvoCache.Parametric[1].factors.factor[2] = 9.99;
    EXPECT_EQ(snapshot(), before);
    dev.SaveTargetParametric101(5);
    EXPECT_EQ(dev.OfflineMap.at("STV_101_ParametricDE945"), "1@1@9.99");
    dev.HalvoCache.Parametric.clear();
    dev.LoadTargetParametric101(5);
    EXPECT_EQ(dev.HalvoCache.Parametric.at(1).factors.factor[2], static_cast<double>(9.99f));
    dev.LoadTargetParametric101(6);
    EXPECT_EQ(dev.HalvoCache.Parametric.at(0).factors.factor[0], 0.0) << "a target without factor keys loads zeros";
}

TEST_F(Halvo2TargetsOffline, ColourTypeChecksComeInTheirOrder) {
    const VeltoColorCond any{7, 99, 9};
    const VeltoColorCond good{1, 1, 0};
    // Null condition before the index, the index before the cached type.
    EXPECT_EQ(CodeOf([&] { dev.CheckTargetColorType(1, 2, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.CheckTargetColorType(1, 2, &good); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.CheckTargetColorType(1, -1, &good); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.CheckTargetColorType(0, 0, &good); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "nothing cached";

    const VeltoTargetPropertyAll p = PropertyOf(0, 0);
    dev.SetTargetPropertyAll(&p);
    dev.CheckTargetColorType(0, 0, &any);  // gloss needs no condition
    EXPECT_EQ(CodeOf([&] { dev.CheckTargetColorType(1, 0, &any); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    const struct {
        int set, obs, ill, code;
    } conditions[] = {
        {0, 0, 1, 0},  {0, 1, 14, 0}, {0, 1, 0, -9953}, {0, 1, 15, -9953}, {0, 2, 5, -9953},
        {1, 0, 0, 0},  {1, 1, 14, 0}, {1, 1, 15, -9953}, {1, -1, 5, -9953},
    };
    for (const auto& c : conditions) {
        const VeltoColorCond cond{c.obs, c.ill, 0};
        EXPECT_EQ(CodeOf([&] { dev.CheckTargetColorType(1, c.set, &cond); }), c.code)
            << c.set << ": " << c.obs << '/' << c.ill;
    }

    // A refused colour leaves the cache as it was.
    const VeltoColorCond space3{1, 5, 3};
    double v[39] = {1.0, 2.0, 3.0};
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &space3, v); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(dev.HalvoCache.ColorData[0].filled, 0);
    EXPECT_EQ(dev.TargetProperty.data_attr, 0);
    double glossOver[39] = {200.5};
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(0, 0, &good, glossOver); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.HalvoCache.SpectralData.count(0), 0u);
    double gloss[39] = {200.0, 5.0};
    dev.SetTargetDataColor(0, 0, &good, gloss);
    EXPECT_EQ(dev.HalvoCache.SpectralData.at(0).values[1], 5.0) << "all 39 values";
    EXPECT_EQ(dev.TargetProperty.data_attr, 0) << "gloss leaves the property";
    const VeltoColorCond lch{0, 3, 2};
    dev.SetTargetDataColor(1, 1, &lch, v);
    EXPECT_EQ(dev.TargetProperty.data_attr, 2);
    EXPECT_EQ(dev.HalvoCache.ColorData[1].filled, 1);
    EXPECT_EQ(dev.HalvoCache.ColorData[1].cond.illl, 3);
}

TEST_F(Halvo2TargetsOffline, OperationsWriteTheirDebugLines) {
    velto::test::LogCapture log{LOG_DEBUG};
    SaveSpectral(12);
    dev.LoadTargetInfo(12);
    dev.LoadTargetPropData(12);
    const VeltoColorCond cond{1, 5, 0};
    dev.CheckTargetColorType(1, 0, &cond);
    const struct {
        const char* function;
        const char* message;
    } lines[] = {
        {"HalvoDevice2::SaveTargetInfo", "num=12."},
        {"HalvoDevice2::LoadTargetInfo", "num=12."},
        {"HalvoDevice2::LoadTargetPropData", "num=12."},
        {"HalvoDevice2::CheckTargetColorType", "type=1"},
    };
    for (const auto& l : lines) {
        const auto found = log.Lines(l.function);
        ASSERT_FALSE(found.empty()) << l.function;
        EXPECT_NE(found.back().find(l.message), std::string::npos) << found.back();
    }
}

// ------------------------------------------------------------------- online

class Halvo2TargetsOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(227, id));  // 127.0.227.<id>: this file's own net
        ScriptConnect(2);
        ConnectHalvo();
        dev2_ = std::dynamic_pointer_cast<HalvoDevice2>(dev_);
        ASSERT_NE(dev2_, nullptr);
        fake_->OnCommand("STVS", FakeInstrument::kAnyVariant, Reply());
    }
    // Defaults every save accepts, loaded and copied into the target cache.
    void ScriptDefaultsAndClear() {
        fake_->OnCommand("LMTG", 101, Fields().F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1).F32(1));
        Fields table;
        for (int item = 0; item < 54; ++item) table.I8(0).I16(1).I8(0).I16(0);
        fake_->OnCommand("LMTG", 102, table);
        dev2_->LoadDefaultInfo();
        dev2_->ClearTargetInfo();
        MarkSent();
    }
    // The STVS_4 request of target n (the STVG_4 reply without it, n < 0).
    static Fields ColourInput(int n, std::initializer_list<int> codes, std::initializer_list<float> values) {
        Fields f;
        if (n >= 0) f.U16(static_cast<std::uint16_t>(n));
        for (int c : codes) f.U16(static_cast<std::uint16_t>(c));
        for (float v : values) f.F32(v);
        return f;
    }

    std::shared_ptr<HalvoDevice2> dev2_;
    velto::test::LogCapture log_{LOG_INFO};
};

TEST_F(Halvo2TargetsOnline, TheNoRecordStatusOfTheFactorsClearsTheLoadedTarget) {
    Start(1);
    fake_->OnCommand("STVG", 2,
                     Fields().U8(25).U8(1).U8(2).U8(3).U8(4).U8(5).Text("Green", 30).U8(1).U8(0).U8(0).U8(0).U8(0)
                         .U8(0).U8(1).U8(0).Text("ABCDEFGHIJKLMNOP", 16).U8(0).U8(0).U8(1));
    fake_->OnCommand("STVG", 8, Fields().U16(3));
    fake_->OnCommand("STVG", 4,
                     ColourInput(-1, {1, 0, 0, 14}, {51.f, -2.f, 3.f, 41.f, 4.f, -5.f, 12.5f}).bytes());
    Reply none;
    none.status = "ER2 ";
    none.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 101, [&none](const FakeInstrument::Request&) { return none; });
    dev2_->HalvoCache.DefaultParametric[0] = ParametricEntry{true, VeltoParametric{{2, 2, 0}}};
    EXPECT_EQ(CodeOf([&] { dev2_->LoadTargetInfo(7); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_2", "STVG_8", "STVG_4", "STVG_101"}));
    EXPECT_FALSE(dev2_->TargetPropertyFilled);
    EXPECT_EQ(dev2_->HalvoCache.ColorData[0].filled, 0);
    ASSERT_EQ(dev2_->HalvoCache.Parametric.size(), 1u) << "what ClearTargetInfo refilled";
    EXPECT_EQ(dev2_->HalvoCache.Parametric.at(0).factors.factor[0], 2.0);

    // Another instrument error keeps its code, and clears as well.
    none.statusNumber = 0x00000100u;
    dev2_->TargetPropertyFilled = true;
    const int other = CodeOf([&] { dev2_->LoadTargetInfo(7); });
    EXPECT_NE(other, 0);
    EXPECT_NE(other, VELTO_ERROR_NO_DATA);
    EXPECT_FALSE(dev2_->TargetPropertyFilled);
}

TEST_F(Halvo2TargetsOnline, FactorsLoadWidenedWithAThirdCmcFactorOfZero) {
    Start(2);
    fake_->OnCommand("STVG", 101, Fields().F32(2.0f).F32(0.8f).F32(1).F32(1.5f).F32(3).F32(9.99f).F32(0.01f).F32(4));
    dev2_->HalvoCache.Parametric[0] = ParametricEntry{true, VeltoParametric{{5, 5, 5}}};
    dev2_->LoadTargetParametric101(2500);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], std::make_pair(std::string("STVG_101"), Fields().U16(2500).bytes()));
    const VeltoParametric& cmc = dev2_->HalvoCache.Parametric.at(0).factors;
    EXPECT_EQ(cmc.factor[0], 2.0);
    EXPECT_EQ(cmc.factor[1], static_cast<double>(0.8f));
    EXPECT_EQ(cmc.factor[2], 0.0);
    EXPECT_EQ(dev2_->HalvoCache.Parametric.at(1).factors.factor[2], 3.0);
    EXPECT_EQ(dev2_->HalvoCache.Parametric.at(2).factors.factor[2], 4.0);
    EXPECT_TRUE(log_.Has("[STVG_101] <TargetNo=2500"));
    for (int bad : {0, 2501, 65537}) EXPECT_EQ(CodeOf([&] { dev2_->LoadTargetParametric101(bad); }), -9992) << bad;
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Halvo2TargetsOnline, TheColourInputTravelsInWireOrder) {
    Start(3);
    double lab0[39] = {51.0, -2.0, 300.0, 77.0};
    double lab1[39] = {-300.0, 4.0, 5.0};
    float lab32[39] = {9.5f, 8.5f, 7.5f};
    const VeltoColorCond d65{1, 5, 4};
    const VeltoColorCond a{0, 14, 4};
    const struct {
        const char* what;
        std::function<void(HalvoDevice2&)> cache;
        Fields sent;
    } cases[] = {
        {"gloss only, no gloss cached",
         [](HalvoDevice2& d) { d.TargetProperty = PropertyOf(2, 3); },
         ColourInput(12, {1, 4, 1, 12}, {0, 0, 0, 0, 0, 0, 0})},
        {"gloss only: fixed conditions, no colour values",
         [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(2, 3);
             StoreColor(d.HalvoCache.ColorData[0], d65, lab0);
             d.HalvoCache.SpectralData[0] = SpectralEntry(lab0 + 3, 1);
         },
         ColourInput(12, {1, 4, 1, 12}, {0, 0, 0, 0, 0, 0, 77})},
        {"both conditions and the gloss",
         [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(0, 3);
             StoreColor(d.HalvoCache.ColorData[0], d65, lab0);
             StoreColor(d.HalvoCache.ColorData[1], a, lab1);
             d.HalvoCache.SpectralData[0] = SpectralEntry(lab0 + 3, 1);
         },
         ColourInput(12, {1, 4, 0, 14}, {51, -2, 300, -300, 4, 5, 77})},
        {"only condition 1",
         [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(1, 1);
             StoreColor(d.HalvoCache.ColorData[1], a, lab1);
         },
         ColourInput(12, {0, 0, 0, 14}, {0, 0, 0, -300, 4, 5, 0})},
        {"data_attr 6: the single-precision entries",
         [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(0, 6);
             StoreColor(d.HalvoCache.ColorData[0], a, lab0);
             StoreColor(d.HalvoCache.ColorData32[1], d65, lab32);
             d.HalvoCache.SpectralData[0] = SpectralEntry(lab0 + 3, 1);
         },
         ColourInput(12, {0, 0, 1, 5}, {0, 0, 0, 9.5f, 8.5f, 7.5f, 0})},
    };
    for (const auto& c : cases) {
        dev2_->ClearTargetInfo();
        c.cache(*dev2_);
        MarkSent();
        dev2_->SaveTargetColorData(12);
        ASSERT_EQ(Sent().size(), 1u) << c.what;
        EXPECT_EQ(Sent()[0], std::make_pair(std::string("STVS_4"), c.sent.bytes())) << c.what;
        EXPECT_EQ(SentRequests()[0].payload.size(), 42u);
    }
    EXPECT_TRUE(log_.Has("[STVS_4] <DispCondIll2=5"));

    // Refused before anything is sent.
    const struct {
        const char* what;
        std::function<void(HalvoDevice2&)> cache;
        int n, code;
    } refused[] = {
        {"target 2501", [](HalvoDevice2& d) { d.TargetProperty = PropertyOf(2, 3); }, 2501, -9992},
        {"gloss 240", [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(2, 3);
             const double g = 240.0;
             d.HalvoCache.SpectralData[0] = SpectralEntry(&g, 1);
         }, 1, -9992},
        {"illuminant 0 at condition 0", [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(0, 3);
             StoreColor(d.HalvoCache.ColorData[0], VeltoColorCond{1, 0, 4}, lab0);
         }, 1, -9953},
        {"value 300.5", [&](HalvoDevice2& d) {
             d.TargetProperty = PropertyOf(0, 3);
             double over[39] = {300.5};
             StoreColor(d.HalvoCache.ColorData[1], a, over);
         }, 1, -9992},
    };
    for (const auto& r : refused) {
        dev2_->ClearTargetInfo();
        r.cache(*dev2_);
        MarkSent();
        EXPECT_EQ(CodeOf([&] { dev2_->SaveTargetColorData(r.n); }), r.code) << r.what;
        EXPECT_TRUE(Sent().empty()) << r.what;
    }
}

TEST_F(Halvo2TargetsOnline, ADuplicateIsReportedAndLogged) {
    Start(4);
    std::uint16_t answer = 0;
    fake_->OnCommand("STVS", 104, [&answer](const FakeInstrument::Request&) { return Reply(Fields().U16(answer)); });
    const std::uint8_t uuid[16] = {'u', 'u', 'i', 'd', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200};
    dev2_->CheckTargetDuplication(7, uuid);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], std::make_pair(std::string("STVS_104"), Fields().U16(7).Bytes(Bytes(uuid, uuid + 16)).bytes()));
    EXPECT_TRUE(log_.Has("[STVS_104] >DuplicationNo=0"));
    answer = 7;
    EXPECT_EQ(CodeOf([&] { dev2_->CheckTargetDuplication(7, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    EXPECT_TRUE(log_.Has("[STVS_104] >DuplicationNo=7"));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev2_->CheckTargetDuplication(7, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev2_->CheckTargetDuplication(2501, uuid); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Halvo2TargetsOnline, AWholeSaveIsCheckedBeforeItsFirstCommand) {
    Start(5);
    ScriptDefaultsAndClear();
    auto cacheTarget = [&] {
        dev2_->ClearTargetInfo();
        const VeltoTargetPropertyAll p = PropertyOf(0, 0);
        dev2_->SetTargetPropertyAll(&p);
        double values[39] = {30.0};
        dev2_->SetTargetData(1, values);
        dev2_->SetTargetData(0, values);
        MarkSent();
    };
    cacheTarget();
    dev2_->SaveTargetInfo(12);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_3", "STVS_8", "STVS_101", "STVS_200"}));
    for (const auto& r : SentRequests()) EXPECT_EQ(r.Fields()[0] | (r.Fields()[1] << 8), 12) << Name(r);

    const struct {
        const char* what;
        std::function<void(HalvoDevice2&)> spoil;
        int code;
    } refused[] = {
        {"factor 0.0", [](HalvoDevice2& d) { d.HalvoCache.Parametric[2].factors.factor[1] = 0.0; }, -9992},
        {"formula missing", [](HalvoDevice2& d) { d.HalvoCache.Parametric.erase(1); }, -9953},
        {"tolerance E below 0",
         [](HalvoDevice2& d) { d.HalvoCache.Tolerance[1][-22] = VeltoTolerance{1, -1, 0, 0}; }, -9992},
        {"tolerance item missing", [](HalvoDevice2& d) { d.HalvoCache.Tolerance[0].erase(-30); }, -9953},
    };
    for (const auto& r : refused) {
        cacheTarget();
        r.spoil(*dev2_);
        EXPECT_EQ(CodeOf([&] { dev2_->SaveTargetInfo(12); }), r.code) << r.what;
        EXPECT_TRUE(Sent().empty()) << r.what;
    }

    // A colour target whose values only protocol 2 accepts.
    cacheTarget();
    const VeltoColorCond cond{1, 5, 0};
    double lab[39] = {150.0, -250.0, 0.0};
    dev2_->SetTargetDataColor(1, 0, &cond, lab);
    dev2_->SetTargetDataColor(1, 1, &cond, lab);
    MarkSent();
    dev2_->SaveTargetInfo(9);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_4", "STVS_8", "STVS_101", "STVS_200"}));
}

}  // namespace halvo2_targets
