// The Halvo protocol-3 command set (jobs, targets, samples, function usage
// counts) and the protocol-4 wireless LAN, remote-mode, wake-on and shutdown
// commands against their class index: code, variant,
// field counts, payload sizes and the secret mark of every class, the
// documented wire images and reply layouts, and the lower-case codes as code
// words of their own.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Commands.h"
#include "Sensor/Halvo/Halvo4Commands.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace halvo3_catalogue {

using namespace CommandCatalogue;

using IndexRow = CommandCatalogue::Row;

std::vector<IndexRow> ClassIndex() {
    return {
        // jobs
        ROW(Halvo_3_JOBG_0, 1, 3, 6, 27), WRITE(Halvo_3_JOBS_0, 4, 29),
        ROW(Halvo_3_JOBG_1, 2, 1, 8, 6),
        ROW(Halvo_3_JOBG_2, 2, 8, 8, 145), WRITE(Halvo_3_JOBS_2, 10, 149),
        ROW(Halvo_3_JOBG_3, 2, 11, 8, 26), WRITE(Halvo_3_JOBS_3, 13, 30),
        ROW(Halvo_3_JOBG_4, 3, 2, 10, 504), WRITE(Halvo_3_JOBS_4, 5, 510),
        ROW(Halvo_3_JOBG_5, 2, 4, 8, 8), WRITE(Halvo_3_JOBS_5, 6, 12),
        WRITE(Halvo_3_JOBS_6, 1, 6),
        ROW(Halvo_3_JOBG_9, 1, 1, 6, 20), WRITE(Halvo_3_JOBS_9, 2, 22),
        // targets
        ROW(Halvo_3_STVG_80, 1, 21, 6, 73), WRITE(Halvo_3_STVS_80, 22, 75),
        ROW(Halvo_3_STVG_8, 1, 1, 6, 6), WRITE(Halvo_3_STVS_8, 2, 8),
        ROW(Halvo_3_STVG_3, 1, 2, 6, 164), WRITE(Halvo_3_STVS_3, 3, 166),
        ROW(Halvo_3_STVG_4, 1, 7, 6, 40), WRITE(Halvo_3_STVS_4, 8, 42),
        READ(Halvo_3_STVG_9, 1, 329), ROW(Halvo_3_STVS_104, 2, 1, 22, 6), WRITE(Halvo_3_D1DE_2, 1, 6),
        // samples
        ROW(Halvo_3_VALG_11, 1, 2, 6, 164), WRITE(Halvo_3_VALS_11, 3, 166),
        WRITE(Halvo_3_VALS_12, 4, 44), WRITE(Halvo_3_VALS_10, 15, 65),
        ROW(Halvo_3_VALG_15, 1, 23, 6, 107), WRITE(Halvo_3_VALS_15, 24, 109),
        // wireless LAN settings
        READ(Halvo_4_LANG_0, 1, 5), WRITE(Halvo_4_LANS_0, 1, 5),
        READ(Halvo_4_LANG_1, 1, 8), WRITE(Halvo_4_LANS_1, 1, 8),
        SECRET(Halvo_4_LANG_2, 0, 4, 4, 84), SECRET(Halvo_4_LANS_2, 4, 0, 84, 4),
        READ(Halvo_4_LANG_3, 5, 43), WRITE(Halvo_4_LANS_3, 5, 43),
        SECRET(Halvo_4_LANG_4, 1, 7, 5, 125), SECRET(Halvo_4_LANS_4, 8, 0, 126, 4),
        READ(Halvo_4_LANG_5, 3, 7), WRITE(Halvo_4_LANS_5, 3, 7),
        READ(Halvo_4_LANG_6, 3, 10),
        READ(Halvo_4_LANG_7, 1, 5), WRITE(Halvo_4_LANS_7, 1, 5),
        // wireless LAN diagnostics
        WRITE(Halvo_4_dset_18, 1, 6), WRITE(Halvo_4_lans_0, 1, 1028), ROW(Halvo_4_lang_0, 1, 1, 6, 1028),
        WRITE(Halvo_4_lans_2, 1, 6), READ(Halvo_4_lang_2, 1, 6), READ(Halvo_4_lang_4, 1, 5),
        ROW(Halvo_4_lang_5, 1, 6, 5, 26),
        // function usage counts
        ROW(Halvo_3_MTRG_7, 1, 2, 6, 12), WRITE(Halvo_3_MTRS_7, 2, 10),
        // remote mode, operation mode, wake on communication, shutdown
        WRITE(Halvo_4_COMS_1, 1, 6), WRITE(Halvo_4_COMS_5, 1, 6),
        READ(Halvo_4_DEVG_23, 1, 6), WRITE(Halvo_4_DEVS_23, 1, 6), WRITE(Halvo_4_DEVS_25, 0, 4),
    };
}

TEST(Halvo3Catalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    CommandCatalogue::ExpectIndexIsTheRegistry(rows, {"Sensor/Halvo/Halvo3Jobs", "Sensor/Halvo/Halvo3Metrics",
                                                      "Sensor/Halvo/Halvo3Samples", "Sensor/Halvo/Halvo3Targets",
                                                      "Sensor/Halvo/Halvo4Remote", "Sensor/Halvo/Halvo4Wireless"});
    // Every number or list an operation fills has a range to check it
    // against (texts are bounded by their length, the signal-strength request
    // is never set, the mode and wake-on values are stored directly by the
    // operations).
    static const std::set<std::string> unchecked{"RssiParam", "RemoteMode", "OperationMode", "WakeOnModeOnOff"};
    CommandCatalogue::CheckRows(rows, "Halvo_", {.codeAt = std::string("Halvo_3_").size(), .field = [](const Param& p, bool sent) {
        if (sent && p.Kind() != ParamKind::Bytes && unchecked.count(p.Name()) == 0) {
            EXPECT_TRUE(p.Range().set) << p.Name() << " has no range";
        }
    }, .row = {}});
}

// A reading and a writing class of one variant carry the same fields in the
// same order, with the same kinds, sizes and ranges.
TEST(Halvo3Catalogue, ReadingAndWritingPairsAgreeFieldForField) {
    CheckPairsAgree({
        PAIR_OF(Halvo_3_JOBG_0, Halvo_3_JOBS_0), PAIR_OF(Halvo_3_JOBG_2, Halvo_3_JOBS_2),
        PAIR_OF(Halvo_3_JOBG_3, Halvo_3_JOBS_3), PAIR_OF(Halvo_3_JOBG_4, Halvo_3_JOBS_4),
        PAIR_OF(Halvo_3_JOBG_5, Halvo_3_JOBS_5), PAIR_OF(Halvo_3_JOBG_9, Halvo_3_JOBS_9),
        PAIR_OF(Halvo_3_STVG_80, Halvo_3_STVS_80), PAIR_OF(Halvo_3_STVG_8, Halvo_3_STVS_8),
        PAIR_OF(Halvo_3_STVG_3, Halvo_3_STVS_3), PAIR_OF(Halvo_3_STVG_4, Halvo_3_STVS_4),
        PAIR_OF(Halvo_3_VALG_11, Halvo_3_VALS_11), PAIR_OF(Halvo_3_VALG_15, Halvo_3_VALS_15),
        PAIR_OF(Halvo_4_LANG_0, Halvo_4_LANS_0), PAIR_OF(Halvo_4_LANG_1, Halvo_4_LANS_1),
        PAIR_OF(Halvo_4_LANG_2, Halvo_4_LANS_2), PAIR_OF(Halvo_4_LANG_3, Halvo_4_LANS_3),
        PAIR_OF(Halvo_4_LANG_4, Halvo_4_LANS_4), PAIR_OF(Halvo_4_LANG_5, Halvo_4_LANS_5),
        PAIR_OF(Halvo_4_LANG_7, Halvo_4_LANS_7),
        // The header without job link is the start of the full one.
        ClassPair{"Halvo_3_VALS_10/Halvo_3_VALS_15", Make<Halvo_3_VALS_10>(), Make<Halvo_3_VALS_15>(), 0, true},
    });
    // Protocol 3 keeps the colour layout of protocol 2 and the sample data of
    // protocol 1; only the target numbers reach further.
    const Halvo_3_STVS_4 p3;
    const Halvo_2_STVS_4 p2;
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_STREQ(p3.ParamAt(i).Name(), p2.ParamAt(i).Name());
        EXPECT_EQ(p3.ParamAt(i).Range().min, p2.ParamAt(i).Range().min) << p3.ParamAt(i).Name();
        EXPECT_EQ(p3.ParamAt(i).Range().max, p2.ParamAt(i).Range().max) << p3.ParamAt(i).Name();
    }
    EXPECT_EQ(p3.TargetNo->Range().max, 2600);
    EXPECT_EQ(p3.DispCondIll1->Range().min, 0);
    EXPECT_EQ(p3.InputData1->Range().max, 300);
    EXPECT_EQ(Halvo_3_VALG_11().SampleNo->Range().max, 7500);
}

Bytes Text(const std::string& s, std::size_t width) {
    Bytes b(s.begin(), s.end());
    b.resize(width, 0);
    return b;
}

TEST(Halvo3Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    Bytes pixels(240);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i);
    const std::vector<WireCase> cases = {
        {"STVG_80 new", Built<Halvo_3_STVG_80>([](auto&) {}), Hex({0x50, 0, 0, 0, 0, 0})},
        {"STVG_80 target 2600", Built<Halvo_3_STVG_80>([](auto& c) { c.SetCheckedScalar(0, 2600, 1, 2600); }),
         Hex({0x50, 0, 0, 0, 0x28, 0x0A})},
        {"STVS_80 uuid at bytes 50-65, traceability signed", Built<Halvo_3_STVS_80>([](auto& c) {
             c.SetParamArray12_ExactSize(Bytes(16, 0xA5));
             c.TraceabilityGcalTable->value = -1;
             c.DataName->SetText("T1"); }),
         Cat(Cat(Cat(Hex({0x50, 0, 0, 0, 0, 0}), Zeros(6)), Cat(Text("T1", 30), Zeros(8))),
             Cat(Bytes(16, 0xA5), Hex({0, 0, 0, 0, 0, 0, 0xFF, 0, 0})))},
        {"VALS_15 new", Built<Halvo_3_VALS_15>([](auto&) {}), Cat(Hex({15, 0, 0, 0}), Zeros(105))},
        {"VALS_10 uuid at bytes 45-60, link target 2600", Built<Halvo_3_VALS_10>([](auto& c) {
             c.SetParamArray11_ExactSize(Bytes(16, 0x3C));
             c.SetCheckedScalar(14, 2600, 0, 2600); }),
         Cat(Cat(Hex({10, 0, 0, 0}), Zeros(41)), Cat(Cat(Bytes(16, 0x3C), Hex({0, 0})), Hex({0x28, 0x0A})))},
        {"VALS_12 job link", Built<Halvo_3_VALS_12>([](auto& c) {
             c.SetParam0_1To7500(7500); c.JobName->SetText("Job"); c.SetCheckedScalar(2, 19, 0, 19);
             c.SetCheckedArray(3, std::vector<double>(16, 9), 0, 255); }),
         Cat(Cat(Hex({12, 0, 0, 0, 0x4C, 0x1D}), Text("Job", 20)), Cat(Hex({19, 0}), Bytes(16, 9)))},
        {"JOBS_4 new", Built<Halvo_3_JOBS_4>([](auto&) {}), Cat(Hex({4, 0, 0, 0}), Zeros(506))},
        {"JOBS_4 job 4, image 9, line 127", Built<Halvo_3_JOBS_4>([&pixels](auto& c) {
             c.SetParam0_0To4(4); c.SetCheckedScalar(1, 9, 0, 9); c.SetCheckedScalar(2, 127, 0, 127);
             c.ImageName->SetText("abcde");
             c.SetCheckedArray(4, std::vector<double>(pixels.begin(), pixels.end()), 0, 65535);
             c.Color->values[239] = 0xBEEF; }),
         [&pixels] {
             Bytes b = Cat(Hex({4, 0, 0, 0, 4, 0, 9, 0, 127, 0}), Text("abcde", 20));
             for (std::size_t i = 0; i < 239; ++i) b = Cat(b, Hex({pixels[i], 0}));
             return Cat(b, Hex({0xEF, 0xBE}));
         }()},
        {"JOBS_0 name of 20 bytes has no terminator", Built<Halvo_3_JOBS_0>([](auto& c) {
             c.JobName->SetText(std::string(20, 'J')); c.SetCheckedScalar(2, 20, 1, 20); c.enable_loop->value = 1; }),
         Cat(Cat(Hex({0, 0, 0, 0, 0, 0}), Bytes(20, 'J')), Hex({20, 0, 1}))},
        {"JOBS_3 Custom7 -27", Built<Halvo_3_JOBS_3>([](auto& c) { c.SetCheckedScalar(12, -27, -27, 29); }),
         Cat(Cat(Hex({3, 0, 0, 0}), Zeros(24)), Hex({0xE5, 0xFF}))},
        {"JOBS_9 identifier", Built<Halvo_3_JOBS_9>([](auto& c) { c.JobFileID->values = Bytes(16, 0x11); }),
         Cat(Hex({9, 0, 0, 0, 0, 0}), Bytes(16, 0x11))},
        {"D1DE_2 target 2600", Built<Halvo_3_D1DE_2>([](auto& c) { c.SetCheckedScalar(0, 2600, 1, 2600); }),
         Hex({2, 0, 0, 0, 0x28, 0x0A})},
        {"LANS_2 new", Built<Halvo_4_LANS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(80))},
        {"LANS_2 192.168.0.10/24, 8-byte key", Built<Halvo_4_LANS_2>([](auto& c) {
             c.SetCheckedArray(0, {192, 168, 0, 10}, 0, 255); c.SetCheckedArray(1, {255, 255, 255, 0}, 0, 255);
             c.SetCheckedScalar(2, 1, 0, 1); c.Passkey->SetText("12345678"); }),
         Cat(Hex({2, 0, 0, 0, 0xC0, 0, 0xA8, 0, 0, 0, 0x0A, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 1}),
             Cat(Text("12345678", 8), Zeros(55)))},
        {"LANS_2 key of 63 bytes fills the field", Built<Halvo_4_LANS_2>([](auto& c) { c.Passkey->SetText(std::string(63, 'k')); }),
         Cat(Cat(Hex({2, 0, 0, 0}), Zeros(17)), Bytes(63, 'k'))},
        {"LANG_4 sends the setting number only", Built<Halvo_4_LANG_4>([](auto& c) { c.SetCheckedScalar(0, 3, 1, 4); }),
         Hex({4, 0, 0, 0, 3})},
        {"LANS_4 setting 4", Built<Halvo_4_LANS_4>([](auto& c) {
             c.SetCheckedScalar(0, 4, 1, 4); c.SetCheckedScalar(1, 1, 0, 1); c.SetCheckedScalar(2, 2, 0, 2);
             c.SetCheckedArray(5, {10, 0, 0, 1}, 0, 255); c.Ssid->SetText(std::string(32, 's')); c.Passkey->SetText("pk"); }),
         Cat(Cat(Cat(Hex({4, 0, 0, 0, 4, 1, 2}), Zeros(16)), Hex({10, 0, 0, 0, 0, 0, 1, 0})),
             Cat(Bytes(32, 's'), Text("pk", 63)))},
        {"LANS_3 channel 14, beacon 1000", Built<Halvo_4_LANS_3>([](auto& c) {
             c.SetCheckedScalar(0, 14, 0, 14); c.SetCheckedScalar(1, 1000, 100, 1000); c.SetCheckedScalar(2, 255, 1, 255);
             c.SetCheckedScalar(4, 1, 0, 255); }),
         Cat(Cat(Hex({3, 0, 0, 0, 14, 0xE8, 0x03, 0xFF, 0}), Zeros(32)), Hex({1, 0}))},
        {"LANS_1 port 49151", Built<Halvo_4_LANS_1>([](auto& c) { c.SetCheckedScalar(0, 49151, 1024, 49151); }),
         Hex({1, 0, 0, 0, 0xFF, 0xBF, 0, 0})},
        {"lans_2 goes out with 0", Built<Halvo_4_lans_2>([](auto&) {}), Hex({2, 0, 0, 0, 0, 0})},
        {"dset_18 -1000", Built<Halvo_4_dset_18>([](auto& c) { c.SetCheckedScalar(0, -1000, -1000, 1000); }),
         Hex({18, 0, 0, 0, 0x18, 0xFC})},
        {"lang_0 255", Built<Halvo_4_lang_0>([](auto& c) { c.SetCheckedScalar(0, 255, 0, 255); }), Hex({0, 0, 0, 0, 0xFF, 0})},
        {"lang_5 entry 9", Built<Halvo_4_lang_5>([](auto& c) { c.SetCheckedScalar(0, 9, 0, 9); }), Hex({5, 0, 0, 0, 9})},
        {"lans_0 raw bytes", Built<Halvo_4_lans_0>([](auto& c) { c.TestData->bytes.assign(1024, 0); c.TestData->bytes[0] = 0xFF; c.TestData->bytes[1023] = 0x80; }),
         Cat(Cat(Hex({0, 0, 0, 0, 0xFF}), Zeros(1022)), Hex({0x80}))},
    };
    CheckWireCases(cases);
}

TEST(Halvo3Catalogue, DocumentedRepliesFillTheirFields) {
    {
        // 6 single bytes, 30 name bytes, 5 group bytes, 3 single bytes, 16
        // identifier bytes, 3 single bytes and 6 signed single bytes.
        Bytes p = Hex({0x50, 0, 0, 0, 26, 12, 31, 23, 59, 58});
        p = Cat(p, Text("Target name", 30));
        p = Cat(p, Hex({1, 2, 3, 4, 50}));
        p = Cat(p, Hex({0, 2, 1}));
        Bytes id(16);
        for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xE0 + i);
        p = Cat(p, id);
        p = Cat(p, Hex({63, 62, 3}));
        p = Cat(p, Hex({1, 1, 0, 0xFF, 0, 0x80}));
        ASSERT_EQ(p.size(), 73u);
        auto c = Parsed<Halvo_3_STVG_80>(p);
        EXPECT_EQ(c.TargetNo->value, 0) << "the reply does not echo the number";
        EXPECT_EQ(c.Year->value, 26); EXPECT_EQ(c.Month->value, 12); EXPECT_EQ(c.Date->value, 31);
        EXPECT_EQ(c.Hour->value, 23); EXPECT_EQ(c.Minute->value, 59); EXPECT_EQ(c.Second->value, 58);
        EXPECT_EQ(c.DataName->Text(), "Target name");
        EXPECT_EQ(c.GroupNo->values, Hex({1, 2, 3, 4, 50}));
        EXPECT_EQ(c.MeasCondType->value, 0); EXPECT_EQ(c.MeasCondMode->value, 2); EXPECT_EQ(c.MeasCondArea->value, 1);
        EXPECT_EQ(c.Uuid->values, id);
        EXPECT_EQ(c.DataInfo->value, 63); EXPECT_EQ(c.DiagnosisInfo->value, 62); EXPECT_EQ(c.InputAttr->value, 3);
        EXPECT_EQ(c.TraceabilityAttr->value, 1); EXPECT_EQ(c.TraceabilityCal->value, 1);
        EXPECT_EQ(c.TraceabilityCalTable->value, 0); EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityUvcalTable->value, 0); EXPECT_EQ(c.TraceabilityDiagTable->value, -128);
    }
    {
        // Targets 1 and 2600.
        Bytes p = Cat(Hex({9, 0, 0, 0}), Zeros(325));
        p[4] = 0x80;
        p.back() = 0x01;
        auto c = Parsed<Halvo_3_STVG_9>(p);
        ASSERT_EQ(c.IsTarget->values.size(), TargetBitListSize(kHalvo3TargetCount));
        std::array<std::int32_t, 8> found{};
        ASSERT_EQ(DecodeTargetBitList(c.IsTarget->values, kHalvo3TargetCount, found), 2u);
        EXPECT_EQ(found[0], 1);
        EXPECT_EQ(found[1], 2600);
        EXPECT_FALSE(IsTargetBitSet(c.IsTarget->values, 2599));
        // The protocol-2 list stops short of these numbers.
        EXPECT_EQ(Halvo_2_STVG_105().IsTarget->values.size(), 313u);
    }
    {
        Bytes p = Cat(Hex({15, 0, 0, 0}), Zeros(103));
        p[4 + 57] = 0x28; p[4 + 58] = 0x0A;           // LinkTargetNo 2600
        const std::size_t job = 4 + 59;
        p[job] = 'J';
        p[job + 20] = 19;                             // StepNum
        p[job + 22] = 0x77; p[job + 37] = 0x78;       // JobID first and last
        p[job + 38] = 1;                              // TraceabilityAttr
        p[job + 41] = 0xFF;                           // TraceabilityGcalTable
        auto c = Parsed<Halvo_3_VALG_15>(p);
        EXPECT_EQ(c.LinkTargetNo->value, 2600);
        EXPECT_EQ(c.JobName->Text(), "J");
        EXPECT_EQ(c.StepNum->value, 19);
        EXPECT_EQ(c.JobID->values.front(), 0x77);
        EXPECT_EQ(c.JobID->values.back(), 0x78);
        EXPECT_EQ(c.TraceabilityAttr->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityDiagTable->value, 0);
    }
    {
        Bytes p = Cat(Hex({4, 0, 0, 0}), Text("Image", 20));
        for (int i = 0; i < 240; ++i) p = Cat(p, Hex({i & 0xFF, i == 239 ? 0xFF : 0}));
        auto c = Parsed<Halvo_3_JOBG_4>(p);
        EXPECT_EQ(c.ImageName->Text(), "Image");
        EXPECT_EQ(c.Color->values[1], 1);
        EXPECT_EQ(c.Color->values[239], 0xFFEF);
    }
    {
        auto c = Parsed<Halvo_3_JOBG_3>(Cat(Hex({3, 0, 0, 0, 1, 0, 0, 0, 13, 0, 14, 0}), Cat(Hex({0xE5, 0xFF}), Cat(Zeros(10), Hex({29, 0})))));
        EXPECT_EQ(c.DispCondObs1->value, 1); EXPECT_EQ(c.DispCondObs2->value, 0);
        EXPECT_EQ(c.DispCondIll1->value, 13); EXPECT_EQ(c.DispCondIll2->value, 14);
        EXPECT_EQ(c.Custom1->value, -27); EXPECT_EQ(c.Custom7->value, 29);
    }
    {
        // The infrastructure reply carries the seven setting fields without
        // the setting number.
        Bytes p = Cat(Hex({4, 0, 0, 0, 1, 2}), Zeros(24));
        p[6] = 192; p[8] = 168; p[10] = 1; p[12] = 2;
        p = Cat(p, Cat(Text("net", 32), Text("secret-key", 63)));
        ASSERT_EQ(p.size(), 125u);
        auto c = Parsed<Halvo_4_LANG_4>(p);
        EXPECT_EQ(c.SettingNo->value, 0);
        EXPECT_EQ(c.DHCP->value, 1);
        EXPECT_EQ(c.SecurityTypeI->value, 2);
        EXPECT_EQ(c.IpAddress->values, (std::vector<std::uint16_t>{192, 168, 1, 2}));
        EXPECT_EQ(c.Ssid->Text(), "net");
        EXPECT_EQ(c.Passkey->Text(), "secret-key");
    }
    {
        auto c = Parsed<Halvo_4_LANG_6>(Hex({6, 0, 0, 0, 1, 0, 0x02, 0x01, 0xFF, 0xFF}));
        EXPECT_EQ(c.DeviceVerMajor->value, 1); EXPECT_EQ(c.DeviceVerMinor->value, 0x102); EXPECT_EQ(c.DeviceVerFree->value, 0xFFFF);
    }
    {
        auto c = Parsed<Halvo_4_lang_2>(Hex({2, 0, 0, 0, 0xB5, 0xFF}));
        EXPECT_EQ(c.Rssi->value, -75);
    }
    {
        Bytes p = Hex({5, 0, 0, 0, 0x34, 0x12, 7, 8, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        auto c = Parsed<Halvo_4_lang_5>(p);
        EXPECT_EQ(c.LogValue->value, 0x1234); EXPECT_EQ(c.LogByte1->value, 7); EXPECT_EQ(c.LogByte2->value, 8);
        EXPECT_EQ(c.LogBlock6->values, Hex({1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(c.LogByte3->value, 9);
        EXPECT_EQ(c.LogBlock11->values, Hex({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    }
}

// The lower-case diagnostics are code words of their own: "lang" 0 and
// "LANG" 0 differ on the wire, and each takes only its own reply.
TEST(Halvo3Catalogue, LowerCaseCodesAreTheirOwnCodeWords) {
    EXPECT_EQ(Halvo_4_lang_0().GetCode(), 0x676E616Cu);
    EXPECT_EQ(Halvo_4_LANG_0().GetCode(), 0x474E414Cu);
    EXPECT_EQ(Halvo_4_lans_0().GetCode(), MakeCommandCode("lans"));
    EXPECT_NE(Halvo_4_lans_0().GetCode(), MakeCommandCode("LANS"));
    EXPECT_EQ(Halvo_4_dset_18().GetCode(), MakeCommandCode("dset"));
    const InstrumentStatus ok{{'O', 'K', '0', '0'}, 0};
    {
        Halvo_4_LANG_0 upper;
        EXPECT_FALSE(upper.parse(MakeCommandCode("lang"), ok, Hex({0, 0, 0, 0, 5})));
        EXPECT_EQ(upper.LanEnable->value, 0);
        EXPECT_TRUE(upper.parse(MakeCommandCode("LANG"), ok, Hex({0, 0, 0, 0, 5})));
        EXPECT_EQ(upper.LanEnable->value, 5);
    }
    {
        Halvo_4_lang_0 lower;
        const Bytes reply = Cat(Hex({0, 0, 0, 0, 0xAB}), Zeros(1023));
        EXPECT_FALSE(lower.parse(MakeCommandCode("LANG"), ok, reply));
        EXPECT_EQ(lower.TestData->bytes[0], 0);
        EXPECT_TRUE(lower.parse(MakeCommandCode("lang"), ok, reply));
        EXPECT_EQ(lower.TestData->bytes[0], 0xAB);
    }
    // "lang" 4 and 5 are not "LANG" 4 and 5 either.
    Halvo_4_lang_4 count;
    EXPECT_FALSE(count.parse(MakeCommandCode("LANG"), ok, Hex({4, 0, 0, 0, 3})));
    EXPECT_TRUE(count.parse(MakeCommandCode("lang"), ok, Hex({4, 0, 0, 0, 3})));
    EXPECT_EQ(count.LogCount->value, 3);
}

// The offline keys join the first three letters, the variant and the field
// name; the Part's key names come from the declarations.
TEST(Halvo3Catalogue, OfflineKeysComeFromTheFieldNames) {
    const Halvo_3_JOBS_2 job;
    EXPECT_EQ(job.KeyOf(*job.Comment), "JOB_2_Comment");
    const Halvo_3_JOBS_4 image;
    EXPECT_EQ(image.KeyOf(*image.LineNum), "JOB_4_LineNum");
    EXPECT_EQ(image.KeyOf(*image.ImageName), "JOB_4_ImageName");
    const Halvo_3_STVS_80 header;
    EXPECT_EQ(header.KeyOf(*header.Year), "STV_80_Year");
    const Halvo_3_VALS_15 sample;
    EXPECT_EQ(sample.KeyOf(*sample.TraceabilityAttr), "VAL_15_TraceabilityAttr");
    const Halvo_3_VALS_12 link;
    EXPECT_EQ(link.KeyOf(*link.JobName), "VAL_12_JobName");
    const Halvo_4_LANS_2 adhoc;
    EXPECT_EQ(adhoc.KeyOf(*adhoc.Passkey), "LAN_2_Passkey");
    const Halvo_4_LANS_4 infra;
    EXPECT_EQ(infra.KeyOf(*infra.DefaultGateway), "LAN_4_DefaultGateway");
    const Halvo_4_LANS_7 bt;
    EXPECT_EQ(bt.KeyOf(*bt.BluetoothPowerLevel), "LAN_7_BluetoothPowerLevel");
}

}  // namespace halvo3_catalogue
