// A simulated protocol-2 Wexo through the exported functions: tolerances of
// all 18 data types and factors per angle (defaults and the edited target,
// the items shared across sets and data types, the refused records), the
// target save and load of the protocol-2 tables, spectral values down to
// -100, the light-type sets, the duplicate check and a sample without a
// link target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace wexo2_tolerances_offline {

bool Same(const VeltoTolerance& a, const VeltoTolerance& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Wexo2TolerancesApi : public velto::test::HalvoApiTest {
protected:
    explicit Wexo2TolerancesApi(const char* port = "Wexo_2") : HalvoApiTest(port) {}
    void SetUp() override {
        HalvoApiTest::SetUp();
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    }

    VeltoTolerance Target(int type, int set, int id) {
        VeltoTolerance t{-7, -7, -7, -7};
        EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, type, set, id, &t), VELTO_RET_OK) << type << " " << set << " " << id;
        return t;
    }
    std::vector<double> TargetFactors(int type, int id) {
        VeltoParametric p{};
        EXPECT_EQ(VeltoSDK_GetParametricForTarget(no, type, id, &p), VELTO_RET_OK);
        return std::vector<double>(p.factor, p.factor + 3);
    }

    static VeltoTargetPropertyAll Record(int lightTypes) {
        VeltoTargetPropertyAll r{};
        const int date[6] = {2025, 3, 4, 5, 6, 7};
        std::memcpy(r.date, date, sizeof date);
        r.meas_angle = 63;
        r.meas_ldirection = lightTypes;
        r.warning_level = 10;
        for (int i = 0; i < 16; ++i) r.uuid[i] = static_cast<uint8_t>(i + 1);
        std::strcpy(r.name, "Pearl");
        return r;
    }
    // Data type t's spectrum: -100 at the first value, 1000 at the last.
    static std::vector<double> Spectrum(int t) {
        std::vector<double> v(39, 0.0);
        for (int i = 0; i < 31; ++i) v[i] = t + i;
        v[0] = -100;
        v[30] = 1000;
        return v;
    }
    // A new target from the defaults with the spectra of every type the
    // light-type set holds.
    void NewTarget(int lightTypes) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        const VeltoTargetPropertyAll r = Record(lightTypes);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r), VELTO_RET_OK);
        for (int t = 0; t < 18; ++t) {
            if ((lightTypes & (1 << (t / 6))) == 0) continue;
            ASSERT_EQ(VeltoSDK_SetTargetData(no, t, Spectrum(t).data()), VELTO_RET_OK) << t;
        }
    }
    std::size_t CountKeys(const std::string& prefix, const std::string& containing = {}) {
        std::size_t n = 0;
        for (const auto& [key, value] : Map())
            n += key.rfind(prefix, 0) == 0 && key.find(containing) != std::string::npos;
        return n;
    }
};

TEST_F(Wexo2TolerancesApi, DefaultsOfEveryDataTypeAreLoaded) {
    VeltoTolerance t{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 7, 1, -30, &t), VELTO_RET_OK);
    EXPECT_TRUE(Same(t, VeltoTolerance{0, 1, 0, 0}));
    VeltoParametric p{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 13, 1, &p), VELTO_RET_OK);
    EXPECT_EQ(std::vector<double>(p.factor, p.factor + 3), (std::vector<double>{1, 1, 1}));
    ASSERT_EQ(VeltoSDK_GetParametric(no, 0, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(std::vector<double>(p.factor, p.factor + 3), (std::vector<double>{1, 1, 0}));
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 18, 0, -1, &t), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetParametric(no, 18, 0, &p), VELTO_RET_BAD_PARAM);
}

TEST_F(Wexo2TolerancesApi, SharedDefaultItemIsSavedForAllDataTypesOfItsSet) {
    const VeltoTolerance ecmax{1, 500, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 9, 0, -33, &ecmax), VELTO_RET_OK);
    const VeltoParametric de94{{2, 3, 4}};
    ASSERT_EQ(VeltoSDK_SetParametric(no, 17, 1, &de94), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_102_UpperValueECMAX_AUDI0-0"), "500");
    EXPECT_EQ(MapValue("LMT_102_UpperValueECMAX_AUDI2-5"), "500");
    EXPECT_EQ(MapValue("LMT_102_UpperEnableECMAX_AUDI1-3"), "1");
    EXPECT_EQ(MapValue("LMT_102_UpperValueECMAX_AUDI_20-0"), "1");
    EXPECT_EQ(MapValue("LMT_101_ParametricDE945"), "2.000000@3.000000@4.000000");
    EXPECT_EQ(MapValue("LMT_101_ParametricDE944"), "1.000000@1.000000@1.000000");
    // A reload reads them back, all 18 tables.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoTolerance t{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 14, 0, -33, &t), VELTO_RET_OK);
    EXPECT_TRUE(Same(t, ecmax));
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 14, 1, -33, &t), VELTO_RET_OK);
    EXPECT_TRUE(Same(t, (VeltoTolerance{0, 1, 0, 0})));
}

TEST_F(Wexo2TolerancesApi, ItemsAreSharedAsTheirScopeSays) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    const VeltoTolerance defaults{0, 1, 0, 0};
    const VeltoTolerance mi{1, 300, 1, 20};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 3, 0, -21, &mi), VELTO_RET_OK);
    EXPECT_TRUE(Same(Target(3, 1, -21), mi));
    EXPECT_TRUE(Same(Target(4, 1, -21), defaults));
    EXPECT_TRUE(Same(Target(4, 0, -21), defaults));

    const VeltoTolerance ff{1, -50, 1, -200};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 3, 0, -29, &ff), VELTO_RET_OK);
    for (int t = 0; t < 18; ++t) {
        EXPECT_TRUE(Same(Target(t, 0, -29), ff)) << t;
        EXPECT_TRUE(Same(Target(t, 1, -29), defaults)) << t;
    }
    for (int id : {-30, -31, -34, -1}) {
        const VeltoTolerance own{1, 100 - id, 0, 0};
        ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 3, 0, id, &own), VELTO_RET_OK) << id;
        EXPECT_TRUE(Same(Target(3, 0, id), own)) << id;
        EXPECT_TRUE(Same(Target(2, 0, id), defaults)) << id;
        EXPECT_TRUE(Same(Target(9, 0, id), defaults)) << id;
        EXPECT_TRUE(Same(Target(3, 1, id), defaults)) << id;
    }
    // Factors are kept per angle: data types 0, 6 and 12 share one entry.
    const VeltoParametric cmc{{1, 1, 99}};
    ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 6, 0, &cmc), VELTO_RET_OK);
    EXPECT_EQ(TargetFactors(0, 0), (std::vector<double>{1, 1, 99}));
    EXPECT_EQ(TargetFactors(12, 0), (std::vector<double>{1, 1, 99}));
    EXPECT_EQ(TargetFactors(13, 0), (std::vector<double>{1, 1, 0}));
}

TEST_F(Wexo2TolerancesApi, RefusedRecordsStoreNothing) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    struct Case {
        const char* what;
        int type, set, id;
        VeltoTolerance t;
    };
    const Case cases[] = {
        {"data type 18", 18, 0, -1, {1, 5, 0, 0}},
        {"set 2", 3, 2, -1, {1, 5, 0, 0}},
        {"id -26", 3, 0, -26, {1, 5, 0, 0}},
        {"id -6", 3, 0, -6, {1, 5, 0, 0}},
        {"equal limits", 3, 0, -1, {1, 100, 1, 100}},
        {"lower above upper", 3, 0, -1, {1, 100, 1, 101}},
        {"enable 2", 3, 0, -1, {2, 100, 0, 0}},
        {"limit 2001", 3, 0, -1, {1, 2001, 0, 0}},
        {"full value 65636", 3, 0, -1, {1, 65636, 0, 0}},
        {"negative E", 3, 0, -22, {1, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), VELTO_RET_BAD_PARAM) << c.what;
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), VELTO_RET_BAD_PARAM) << c.what;
    }
    const VeltoTolerance defaults{0, 1, 0, 0};
    EXPECT_TRUE(Same(Target(3, 0, -1), defaults));
    EXPECT_TRUE(Same(Target(3, 0, -22), defaults));
    // With one enable only the limits are not compared.
    const VeltoTolerance upperOnly{1, 100, 0, 200};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 3, 0, -1, &upperOnly), VELTO_RET_OK);
    EXPECT_TRUE(Same(Target(3, 0, -1), upperOnly));

    struct FactorCase {
        const char* what;
        int type, id;
        VeltoParametric p;
    };
    const FactorCase factors[] = {
        {"0.009", 0, 1, {{0.009, 1, 1}}},
        {"30.001", 0, 1, {{1, 30.001, 1}}},
        {"0.0095", 0, 1, {{1, 1, 0.0095}}},
        {"data type 18", 18, 1, {{1, 1, 1}}},
        {"id 3", 0, 3, {{1, 1, 1}}},
    };
    for (const FactorCase& c : factors) {
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, c.type, c.id, &c.p), VELTO_RET_BAD_PARAM) << c.what;
        EXPECT_EQ(VeltoSDK_SetParametric(no, c.type, c.id, &c.p), VELTO_RET_BAD_PARAM) << c.what;
    }
    EXPECT_EQ(TargetFactors(0, 1), (std::vector<double>{1, 1, 1}));
    VeltoParametric p{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 6, 1, &p), VELTO_RET_OK);
    EXPECT_EQ(std::vector<double>(p.factor, p.factor + 3), (std::vector<double>{1, 1, 1}));
    // The third CMC factor is neither tested nor sent.
    const VeltoParametric cmc{{0.01, 30, 1e9}};
    EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 0, &cmc), VELTO_RET_OK);
}

TEST_F(Wexo2TolerancesApi, TargetTablesRoundTripThroughTheMap) {
    NewTarget(7);
    const VeltoTolerance l{1, -150, 1, -300};
    const VeltoTolerance epmax2{0, 0, 1, 2000};
    const VeltoTolerance e99o{1, 2000, 1, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -1, &l), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 10, 1, -36, &epmax2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 16, 0, -30, &e99o), VELTO_RET_OK);
    const VeltoParametric de00{{0.01, 30, 2.5}};
    ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 9, 2, &de00), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);

    auto map = Map();
    EXPECT_EQ(CountKeys("STV_200_", "12-"), 18u * 160u);
    EXPECT_EQ(map.at("STV_200_UpperEnableL12-0-0"), "1");
    EXPECT_EQ(map.at("STV_200_UpperValueL12-0-0"), "-150");
    EXPECT_EQ(map.at("STV_200_LowerValueEPMAX_AUDI_212-2-5"), "2000");
    EXPECT_EQ(map.at("STV_200_LowerValueEPMAX_AUDI_212-0-0"), "2000");
    EXPECT_EQ(map.at("STV_200_UpperValueE99o12-2-4"), "2000");
    EXPECT_EQ(map.at("STV_200_UpperValueE99o12-2-3"), "1");
    EXPECT_EQ(map.at("STV_101_ParametricDE0012-3"), "0.010000@30.000000@2.500000");
    EXPECT_EQ(map.at("STV_100_Ref112-0").rfind("-100.000000@", 0), 0u);
    EXPECT_EQ(map.count("STV_100_Ref112-5"), 1u);

    // Cleared to the defaults, then loaded: every value comes back.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    EXPECT_TRUE(Same(Target(0, 0, -1), l));
    EXPECT_TRUE(Same(Target(1, 0, -1), (VeltoTolerance{0, 1, 0, 0})));
    EXPECT_TRUE(Same(Target(17, 1, -36), epmax2));
    EXPECT_TRUE(Same(Target(16, 0, -30), e99o));
    EXPECT_EQ(TargetFactors(15, 2), (std::vector<double>{0.01, 30, 2.5}));
    std::vector<double> out(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 5, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], -100.0);
    EXPECT_EQ(out[30], 1000.0);

    // A value out of range in one table: 25, and the cache stays as it was.
    SetMapValue("STV_200_UpperValueFF12-1-4", "2001");
    const VeltoTolerance edited{1, 7, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 2, 0, -1, &edited), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_BAD_PARAM);
    EXPECT_TRUE(Same(Target(2, 0, -1), edited));
    // Text without a number is refused as well.
    SetMapValue("STV_200_UpperValueFF12-1-4", "");
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_BAD_PARAM);
    SetMapValue("STV_200_UpperValueFF12-1-4", "-2000");
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    EXPECT_TRUE(Same(Target(10, 0, -29), (VeltoTolerance{0, -2000, 0, 0})));
}

TEST_F(Wexo2TolerancesApi, SpectraReachDownToMinus100) {
    NewTarget(4);
    std::vector<double> v = Spectrum(12);
    v[3] = -100.5;
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 12, v.data()), VELTO_RET_BAD_PARAM);
    v[3] = 1000.5;
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 12, v.data()), VELTO_RET_BAD_PARAM);
    v[3] = 5;
    for (int i = 31; i < 39; ++i) v[i] = -150;  // past the 31 values: kept unchecked, never sent
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 12, v.data()), VELTO_RET_OK);
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 12, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[35], -150.0);
    EXPECT_EQ(out[3], 5.0);
}

TEST_F(Wexo2TolerancesApi, LightTypeSets) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    for (int set : {1, 3, 7, 5}) {
        const VeltoTargetPropertyAll r = Record(set);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r), VELTO_RET_OK) << set;
    }
    for (int set : {2, 8}) {
        const VeltoTargetPropertyAll r = Record(set);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r), VELTO_RET_BAD_PARAM) << set;
        VeltoTargetProperty shortForm{};
        std::memcpy(shortForm.date, r.date, sizeof r.date);
        shortForm.meas_angle = 63;
        shortForm.meas_ldirection = set;
        EXPECT_EQ(VeltoSDK_SetTargetProperty(no, &shortForm), VELTO_RET_BAD_PARAM) << set;
    }
    VeltoTargetPropertyAll held{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &held), VELTO_RET_OK);
    EXPECT_EQ(held.meas_ldirection, 5);

    // Light type 0 alone: only its spectra are written.
    NewTarget(1);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 20), VELTO_RET_OK);
    auto map = Map();
    EXPECT_EQ(map.count("STV_100_Ref120-0"), 1u);
    EXPECT_EQ(map.count("STV_100_Ref120-1"), 1u);
    for (int e = 2; e < 6; ++e) EXPECT_EQ(map.count("STV_100_Ref120-" + std::to_string(e)), 0u) << e;

    // No light type: refused before anything is written.
    NewTarget(0);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 21), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

class Wexo1LightTypes : public Wexo2TolerancesApi {
protected:
    Wexo1LightTypes() : Wexo2TolerancesApi("Wexo_1") {}
};

TEST_F(Wexo1LightTypes, ProtocolOneNeedsLightTypeTwo) {
    const VeltoTargetPropertyAll r = Record(1);
    EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r), VELTO_RET_BAD_PARAM);
    std::vector<double> v(39, 0.0);
    v[0] = -50;
    const VeltoTargetPropertyAll r4 = Record(4);
    ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &r4), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 12, v.data()), VELTO_RET_BAD_PARAM);
}

TEST_F(Wexo2TolerancesApi, DuplicateCheck) {
    const uint8_t uuid[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    const std::string before = Snapshot();
    for (int n : {0, 201, 257}) EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, n, uuid), VELTO_RET_BAD_PARAM) << n;
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 7, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(VeltoSDK_CheckTargetDuplication(no, 7, uuid), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_104_TargetNo"), "7");
    EXPECT_EQ(MapValue("STV_104_DuplicationNo"), "0");
}

TEST_F(Wexo2TolerancesApi, SampleSpectraReachDownToMinus100) {
    VeltoSamplePropertyAll r{};
    const int date[6] = {2025, 1, 2, 3, 4, 5};
    std::memcpy(r.date, date, sizeof date);
    r.meas_angle = 63;
    r.meas_ldirection = 7;
    r.relation_target = 5;
    std::strcpy(r.name, "Sample");
    ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
    std::vector<double> v = Spectrum(0);
    v[1] = -100.5;
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, v.data()), VELTO_RET_BAD_PARAM);
    for (int t = 0; t < 18; ++t) ASSERT_EQ(VeltoSDK_SetSampleData(no, t, Spectrum(t).data()), VELTO_RET_OK) << t;
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_11_Ref3-2-5").rfind("-100.000000@", 0), 0u);
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 3, 4), VELTO_RET_OK);
    std::vector<double> out(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 17, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], -100.0);
    EXPECT_EQ(out[30], 1000.0);
}

TEST_F(Wexo2TolerancesApi, SampleWithoutLinkTargetIsNoData) {
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 3, 7), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 3, 8), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 801, 7), VELTO_RET_BAD_PARAM);
}

}  // namespace wexo2_tolerances_offline
