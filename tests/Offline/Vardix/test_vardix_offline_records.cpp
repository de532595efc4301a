// The metrics and wavelength-diagnosis records of the Ulvex and Vardix
// simulators: the key suffixes, the narrower Vardix condition codes, the
// ranges and list lengths a responder refuses (fields read before a refusal
// keep their new values, the rest stay unread), a record written by the
// recorder read back, the four named setters of the metrics read, and the
// pointer position reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/Ulvex/UlvexOfflineMaps.h"
#include "Offline/Ulvex/UlvexOfflineRecords.h"
#include "Offline/Vardix/Vardix1OfflineWork.h"
#include "Sensor/Ulvex/UlvexCommands.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

constexpr int kRecordRefused = VELTO_ERROR_INVALID_ARGUMENT;

std::vector<std::uint8_t> SerializeParam(const Param& p) {
    std::vector<std::uint8_t> out;
    p.Serialize(out);
    return out;
}

template <class Command> int ReadMetrics(const OfflineMap& map, Command& c) {
    TestMeasurement sim;
    return CodeOf([&] {
        if constexpr (std::is_same_v<Command, Vardix_1_MTRG_12>)
            Offline_MTRG_12_Vardix1(sim, map, c, 0);
        else
            Offline_MTRG_12_Ulvex1(sim, map, c, 0);
    });
}
template <class Command> int ReadDiagnosis(const OfflineMap& map, Command& c) {
    return CodeOf([&] {
        if constexpr (std::is_same_v<Command, Vardix_1_WLCG_2>)
            Offline_WLCG_2_Vardix1(map, c);
        else
            Offline_WLCG_2_Ulvex1(map, c);
    });
}

TEST(UlvexVardixOfflineRecords, AnAbsentRecordLeavesTheReplyAsBuilt) {
    OfflineMap map;
    map["MTR_12_Year01-"] = "20";  // another record
    Vardix_1_MTRG_12 metrics;
    ASSERT_EQ(ReadMetrics(map, metrics), 0);
    Vardix_1_MTRG_12 fresh;
    EXPECT_EQ(metrics.GetIdBlock()->RecvParams().size(), 16u);
    for (std::size_t i = 0; i < metrics.ParamCount(); ++i) {
        EXPECT_EQ(SerializeParam(metrics.ParamAt(i)), SerializeParam(fresh.ParamAt(i))) << metrics.ParamAt(i).Name();
    }
    Ulvex_1_WLCG_2 diag;
    diag.RecordNum->value = 7;
    ASSERT_EQ(ReadDiagnosis(map, diag), 0);
    EXPECT_EQ(diag.Year->value, 0);
    EXPECT_EQ(diag.WaveCalDiagUuid->values, std::vector<std::uint8_t>(16, 0));
}

TEST(UlvexVardixOfflineRecords, KeysEndInKindRecordAndDashOrInTheRecord) {
    OfflineMap map;
    map["MTR_12_Year125-"] = "26";
    map["MTR_12_Month125-"] = "7";
    map["MTR_12_Year0125-"] = "99";
    map["WLC_2_Year12"] = "25";
    map["WLC_2_Year7"] = "99";
    Ulvex_1_MTRG_12 ulvex;
    Vardix_1_MTRG_12 vardix;
    ulvex.CalType->value = vardix.CalType->value = 1;
    ulvex.RecordNum->value = vardix.RecordNum->value = 25;
    ASSERT_EQ(ReadMetrics(map, ulvex), 0);
    ASSERT_EQ(ReadMetrics(map, vardix), 0);
    EXPECT_EQ(ulvex.Year->value, 26);
    EXPECT_EQ(vardix.Year->value, 26);
    EXPECT_EQ(vardix.Month->value, 7);
    Vardix_1_WLCG_2 diag;
    diag.RecordNum->value = 12;
    ASSERT_EQ(ReadDiagnosis(map, diag), 0);
    EXPECT_EQ(diag.Year->value, 25);
}

// One stored value of record (0, 0) or 7 and what each line makes of it.
struct ValueCase {
    const char* key;
    std::string text;
    int ulvex, vardix;
};

template <class UlvexCommand, class VardixCommand, class Read>
void CheckValueCases(const std::vector<ValueCase>& cases, Read read, std::uint16_t record) {
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.key) + " = " + t.text);
        OfflineMap map;
        map[t.key] = t.text;
        UlvexCommand u;
        VardixCommand v;
        u.ParamAt(0).Deserialize(reinterpret_cast<const std::uint8_t*>(&record));
        v.ParamAt(0).Deserialize(reinterpret_cast<const std::uint8_t*>(&record));
        EXPECT_EQ(read(map, u), t.ulvex);
        EXPECT_EQ(read(map, v), t.vardix);
    }
}

TEST(UlvexVardixOfflineRecords, MetricsValuesWithinEachLinesRanges) {
    const std::string counts38 = Repeat("5", 38);
    CheckValueCases<Ulvex_1_MTRG_12, Vardix_1_MTRG_12>(
        {
            {"MTR_12_MeasCondType00-", "1", 0, kRecordRefused},
            {"MTR_12_MeasCondArea00-", "2", 0, kRecordRefused},
            {"MTR_12_MeasCondArea00-", "3", 0, kRecordRefused},
            {"MTR_12_MeasCondArea00-", "4", kRecordRefused, kRecordRefused},
            {"MTR_12_TargetMask00-", "3", 0, kRecordRefused},
            {"MTR_12_TargetMask00-", "2", 0, 0},
            {"MTR_12_MeasCondUV00-", "999", 0, 0},
            {"MTR_12_MeasCondUV00-", "1000", kRecordRefused, kRecordRefused},
            {"MTR_12_Month00-", "0", kRecordRefused, kRecordRefused},
            {"MTR_12_Month00-", "13", kRecordRefused, kRecordRefused},
            {"MTR_12_Month00-", "12", 0, 0},
            {"MTR_12_Year00-", "100", 0, 0},
            {"MTR_12_countRefForMetrix_SCE00-", counts38, 0, 0},
            {"MTR_12_countSmpForMetrix00-", Repeat("5", 37), kRecordRefused, kRecordRefused},
            {"MTR_12_countSmpForMetrix00-", Repeat("5", 39), kRecordRefused, kRecordRefused},
            {"MTR_12_countSmpForMetrix00-", (Repeat("5", 37) + "@-1"), kRecordRefused, kRecordRefused},
            {"MTR_12_EnvHumidityForUser00-", "256", 0, 0},
            {"MTR_12_EnvHumidityForUser00-", "256.5", kRecordRefused, kRecordRefused},
            {"MTR_12_EnvTemperatureForUser00-", "-256.1", kRecordRefused, kRecordRefused},
        },
        [](const OfflineMap& map, auto& c) { return ReadMetrics(map, c); }, 0);
}

TEST(UlvexVardixOfflineRecords, DiagnosisValuesWithinEachLinesRanges) {
    CheckValueCases<Ulvex_1_WLCG_2, Vardix_1_WLCG_2>(
        {
            {"WLC_2_MeasCondArea7", "1", 0, kRecordRefused},
            {"WLC_2_MeasCondArea7", "0", 0, 0},
            {"WLC_2_WaveShiftVal7", "-10", 0, 0},
            {"WLC_2_WaveShiftVal7", "-10.5", kRecordRefused, kRecordRefused},
            {"WLC_2_WaveShiftVal_Reference7", "10.5", kRecordRefused, kRecordRefused},
            {"WLC_2_WaveCalCorrection7", "2", kRecordRefused, kRecordRefused},
            {"WLC_2_WaveCalCorrection_Reference7", "1", 0, 0},
            {"WLC_2_WaveCalDiagUuid7", Repeat("1", 15), kRecordRefused, kRecordRefused},
            {"WLC_2_WaveCalDiagUuid7", Repeat("255", 16), 0, 0},
            {"WLC_2_Second7", "60", kRecordRefused, kRecordRefused},
        },
        [](const OfflineMap& map, auto& c) { return ReadDiagnosis(map, c); }, 7);
}

TEST(UlvexVardixOfflineRecords, ARefusalKeepsWhatWasReadAndReadsNoFurther) {
    OfflineMap map;
    map["MTR_12_MeasCondType00-"] = "1";
    map["MTR_12_MeasCondUV00-"] = "999";
    map["MTR_12_Year00-"] = "26";
    Vardix_1_MTRG_12 vardix;
    EXPECT_EQ(ReadMetrics(map, vardix), kRecordRefused);
    EXPECT_EQ(vardix.MeasCondType->value, 0);
    EXPECT_EQ(vardix.MeasCondUV->value, 0) << "fields after the refused one stay unread";
    EXPECT_EQ(vardix.Year->value, 0);

    map.erase("MTR_12_MeasCondType00-");
    map["MTR_12_countSmpForMetrix00-"] = Repeat("5", 39);
    Vardix_1_MTRG_12 counts;
    counts.countSmpForMetrix->values.assign(38, 3);
    EXPECT_EQ(ReadMetrics(map, counts), kRecordRefused);
    EXPECT_EQ(counts.MeasCondUV->value, 999);
    EXPECT_EQ(counts.Year->value, 26);
    EXPECT_EQ(counts.countSmpForMetrix->values, std::vector<std::int32_t>(38, 3));
}

TEST(UlvexVardixOfflineRecords, ARecordedRecordReadsBack) {
    OfflineMap map;
    Vardix_1_MTRS_12 save;
    save.CalType->value = 1;
    save.RecordNum->value = 1000;
    save.MeasCondUV->value = 999;
    save.TargetMask->value = 2;
    save.Year->value = 26;
    save.Month->value = 2;
    save.Date->value = 28;
    save.Second->value = 59;
    for (int i = 0; i < 38; ++i) save.countRefForMetrix_SCE->values[i] = 2147483647 - i;
    save.EnvTemperatureForUser->value = 21.3f;
    save.EnvHumidityForUser->value = -200.0f;
    Offline_MTRS_12_Ulvex1(map, save);
    EXPECT_EQ(CountPrefix(map, "MTR_12_"), 16u) << "the kind and the record name the keys only";
    EXPECT_EQ(map.at("MTR_12_MeasCondUV11000-"), "999");
    EXPECT_EQ(map.at("MTR_12_EnvTemperatureForUser11000-"), FloatToString(21.3f));

    Vardix_1_MTRG_12 load;
    load.CalType->value = 1;
    load.RecordNum->value = 1000;
    ASSERT_EQ(ReadMetrics(map, load), 0);
    for (std::size_t i = 2; i < load.ParamCount(); ++i) {
        EXPECT_EQ(SerializeParam(load.ParamAt(i)), SerializeParam(save.ParamAt(i))) << load.ParamAt(i).Name();
    }

    Ulvex_1_WLCS_2 write;
    write.RecordNum->value = 7;
    write.MeasCondArea->value = 3;
    write.Year->value = 25;
    write.Month->value = 3;
    write.Date->value = 1;
    write.WaveShiftVal->value = -1.25f;
    write.WaveCalCorrection_Reference->value = 1;
    for (int i = 0; i < 16; ++i) write.WaveCalDiagUuid->values[i] = static_cast<std::uint8_t>(240 + i);
    Offline_WLCS_2_Ulvex1(map, write);
    EXPECT_EQ(CountPrefix(map, "WLC_2_"), 13u);
    EXPECT_EQ(map.at("WLC_2_WaveCalDiagUuid7"), "240@241@242@243@244@245@246@247@248@249@250@251@252@253@254@255");
    Ulvex_1_WLCG_2 read;
    read.RecordNum->value = 7;
    ASSERT_EQ(ReadDiagnosis(map, read), 0);
    for (std::size_t i = 1; i < read.ParamCount(); ++i) {
        EXPECT_EQ(SerializeParam(read.ParamAt(i)), SerializeParam(write.ParamAt(i))) << read.ParamAt(i).Name();
    }
    Vardix_1_WLCG_2 vardix;
    vardix.RecordNum->value = 7;
    EXPECT_EQ(ReadDiagnosis(map, vardix), kRecordRefused) << "area code 3 is no Vardix area";
}

TEST(UlvexVardixOfflineRecords, NamedSettersOfTheMetricsRead) {
    Vardix_1_MTRG_12 c;
    const std::vector<std::int32_t> ok(38, 2147483647);
    c.SetParamArray14_0To2147483647(ok);
    c.SetParamArray15_0To2147483647(std::vector<std::int32_t>(38, 0));
    EXPECT_EQ(c.countSmpForMetrix_SCE->values, ok);
    for (const auto& bad : {std::vector<std::int32_t>(37, 1), std::vector<std::int32_t>(39, 1),
                            std::vector<std::int32_t>{-1}}) {
        EXPECT_EQ(CodeOf([&] { c.SetParamArray14_0To2147483647(bad); }), kRecordRefused);
        EXPECT_EQ(CodeOf([&] { c.SetParamArray15_0To2147483647(bad); }), kRecordRefused);
    }
    std::vector<std::int32_t> negative(38, 1);
    negative[20] = -1;
    EXPECT_EQ(CodeOf([&] { c.SetParamArray15_0To2147483647(negative); }), kRecordRefused);
    EXPECT_EQ(c.countSmpForMetrix_SCE->values, ok);
    EXPECT_EQ(c.countRefForMetrix_SCE->values, std::vector<std::int32_t>(38, 0));

    Ulvex_1_MTRG_12 u;
    u.SetParam16_M256To256_F32(256.0f);
    u.SetParam17_M256To256_F32(-256.0f);
    EXPECT_EQ(u.EnvTemperatureForUser->value, 256.0f);
    EXPECT_EQ(u.EnvHumidityForUser->value, -256.0f);
    EXPECT_EQ(CodeOf([&] { u.SetParam16_M256To256_F32(256.5f); }), kRecordRefused);
    EXPECT_EQ(CodeOf([&] { u.SetParam17_M256To256_F32(-256.1f); }), kRecordRefused);
    EXPECT_EQ(u.EnvTemperatureForUser->value, 256.0f);
    EXPECT_EQ(u.EnvHumidityForUser->value, -256.0f);
}

TEST(VardixOfflineWork, PointerPositionIsTwoValuesBelow480) {
    const struct {
        const char* text;  // nullptr: no key
        int code;
        std::vector<std::uint16_t> read;
    } cases[] = {
        {nullptr, 0, {0, 0}},      {"479@0", 0, {479, 0}},       {"240@240", 0, {240, 240}},
        {"1@2@3", kRecordRefused, {0, 0}}, {"480@10", kRecordRefused, {0, 0}}, {"10", kRecordRefused, {0, 0}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text ? t.text : "no key");
        TestMeasurement sim;
        OfflineMap map;
        if (t.text) map["DEV_22_PointerMarkPosition"] = t.text;
        OfflineContext context{map, sim};
        Vardix_1_DEVG_22 get;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, get); }), t.code);
        EXPECT_EQ(get.PointerMarkPosition->values, t.read);
    }
}

}  // namespace
}  // namespace velto::test

namespace velto::test {
namespace {

// The offline work of the Vardix commands over a fresh simulated Vardix.
struct VardixFixture {
    TestMeasurement sim;
    OfflineMap map;
    OfflineContext context{map, sim};
    VardixFixture() { BuildOfflineMap_VardixDevice(sim, map); }
    template <class Command> int Run(Command& cmd) {
        return CodeOf([&] { HalvoOffline(context, cmd); });
    }
};

TEST(VardixOfflineWork, AFreshInstrumentAnswersItsReads) {
    VardixFixture f;
    Vardix_1_DEVG_20 led;
    Vardix_1_DEVG_21 mark;
    Vardix_1_DEVG_22 position;
    Vardix_1_MCNG_2 area;
    Vardix_1_MSCG_12 env;
    Vardix_1_MTRG_4 meas;
    Vardix_1_MTRG_5 parts;
    Vardix_1_MTRG_6 flashes;
    Vardix_1_CAIG_13 exposure;
    Vardix_1_STSG_11 mask;
    EXPECT_EQ(f.Run(led), 0);
    EXPECT_EQ(f.Run(mark), 0);
    EXPECT_EQ(f.Run(position), 0);
    EXPECT_EQ(f.Run(area), 0);
    EXPECT_EQ(f.Run(env), 0);
    EXPECT_EQ(f.Run(meas), 0);
    EXPECT_EQ(f.Run(parts), 0);
    EXPECT_EQ(f.Run(flashes), 0);
    EXPECT_EQ(f.Run(exposure), 0);
    EXPECT_EQ(f.Run(mask), 0);
    EXPECT_EQ(led.PointerLEDStatus->value, 0);
    EXPECT_EQ(mark.PointerMarkStatus->value, 0);
    EXPECT_EQ(position.PointerMarkPosition->values, (std::vector<std::uint16_t>{240, 240}));
    EXPECT_EQ(area.MeasCondArea->value, 0);
    EXPECT_EQ(env.EnvTemperatureForUser->value, -200.0f);
    EXPECT_EQ(env.EnvHumidityForUser->value, -200.0f);

    // The pointer and the counters written through their keys.
    Vardix_1_DEVS_22 move;
    move.PointerMarkPosition->values = {479, 0};
    Vardix_1_MTRS_5 uses;
    uses.TimesForPointerMark->value = 2147483647;
    EXPECT_EQ(f.Run(move), 0);
    EXPECT_EQ(f.Run(uses), 0);
    EXPECT_EQ(f.map.at("DEV_22_PointerMarkPosition"), "479@0");
    EXPECT_EQ(f.map.at("MTR_5_TimesForPointerMark"), "2147483647");
    EXPECT_EQ(f.Run(parts), 0);
    EXPECT_EQ(parts.TimesForPointerMark->value, 2147483647u);

    // The latest environment of the other trigger flag.
    f.map["MSC_12_EnvTemperatureForUser1"] = "23.46";
    env.IsTrigger->value = 1;
    EXPECT_EQ(f.Run(env), 0);
    EXPECT_EQ(env.EnvTemperatureForUser->value, 23.46f);

    // The lamp check's stored counts; a Vardix metrics record of area code 1
    // is refused.
    Vardix_1_cget_9 reference;
    EXPECT_EQ(f.Run(reference), 0);
    EXPECT_EQ(reference.countRef->values, std::vector<std::uint32_t>(38, 10000u));
    f.map["MTR_12_MeasCondArea00-"] = "1";
    Vardix_1_MTRG_12 metrics;
    EXPECT_EQ(f.Run(metrics), kRecordRefused);
}

}  // namespace
}  // namespace velto::test
