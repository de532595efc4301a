// The display-condition, counter, diagnosis and support-memo handlers of the
// Wexo offline unit, for both protocol versions, on a built default map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

class WexoConditionHandlers : public ::testing::Test {
protected:
    WexoConditionHandlers() { BuildOfflineMap_WexoDevice(sim, map); }
    std::string Value(const std::string& key) {
        const auto it = map.find(key);
        return it == map.end() ? "<absent>" : it->second;
    }
    OfflineMap map;
    TestMeasurement sim;
};

TEST_F(WexoConditionHandlers, IlluminantLimitsDifferByVersion) {
    struct Case { const char* key; const char* value; int v1; int v2; };
    const Case cases[] = {
        {"OCN_4_DispCondIll1", "10", 0, 0},
        {"OCN_4_DispCondIll1", "11", VELTO_ERROR_INVALID_ARGUMENT, 0},
        {"OCN_4_DispCondIll1", "12", VELTO_ERROR_INVALID_ARGUMENT, VELTO_ERROR_INVALID_ARGUMENT},
        {"OCN_4_DispCondIll2", "12", VELTO_ERROR_INVALID_ARGUMENT, 0},
        {"OCN_4_DispCondIll2", "-1", VELTO_ERROR_INVALID_ARGUMENT, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        SetOfflineValue(map, "OCN_4_DispCondIll1", "0");
        SetOfflineValue(map, "OCN_4_DispCondIll2", "0");
        SetOfflineValue(map, c.key, c.value);
        Wexo_1_OCNG_4 one;
        Wexo_2_OCNG_4 two;
        EXPECT_EQ(CodeOf([&] { Offline_OCNG_4_Wexo1(map, one); }), c.v1) << c.key << "=" << c.value;
        EXPECT_EQ(CodeOf([&] { Offline_OCNG_4_Wexo2(map, two); }), c.v2) << c.key << "=" << c.value;
    }
    for (const char* bad : {"-1", "2"}) {
        SetOfflineValue(map, "OCN_3_DispCondObs1", bad);
        Wexo_1_OCNG_3 one;
        Wexo_2_OCNG_3 two;
        EXPECT_EQ(CodeOf([&] { Offline_OCNG_3_Wexo1(map, one); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
        EXPECT_EQ(CodeOf([&] { Offline_OCNG_3_Wexo1(map, two); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
    }
    SetOfflineValue(map, "OCN_3_DispCondObs1", "1");
    SetOfflineValue(map, "OCN_3_DispCondObs2", "0");
    Wexo_2_OCNG_3 obs;
    Offline_OCNG_3_Wexo1(map, obs);
    EXPECT_EQ(obs.DispCondObs1->value, 1);
}

TEST_F(WexoConditionHandlers, CountersAndDiagnosis) {
    Wexo_1_MTRG_4 counters;
    Offline_MTRG_4_Wexo1(map, counters);  // no keys yet: zeros
    EXPECT_EQ(counters.MeasTimes->value, 0u);
    SetOfflineValue(map, "MTR_4_MeasTimes", "2147483647");
    Offline_MTRG_4_Wexo1(map, counters);
    EXPECT_EQ(counters.MeasTimes->value, 2147483647u);
    SetOfflineValue(map, "MTR_4_MeasTimes", "2147483648");
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_4_Wexo1(map, counters); }), VELTO_ERROR_INVALID_ARGUMENT);

    Wexo_1_MTRG_10 record;
    Offline_MTRG_10_Wexo1(map, record);
    EXPECT_EQ(record.Year->value, 19);
    EXPECT_EQ(record.Uuid->values.size(), 16u);
    SetOfflineValue(map, "MTR_10_Uuid", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15");
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_10_Wexo1(map, record); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(WexoConditionHandlers, Protocol2DiagnosisWriteKeepsTheResultAsSent) {
    Wexo_2_MTRS_10 write;
    write.Year->value = 24;
    write.Month->value = 3;
    write.LightSource->value = 1;
    write.Uuid->values = std::vector<std::uint8_t>(16, 7);
    Offline_MTRS_10_Wexo2(map, write);
    EXPECT_EQ(Value("MTR_10_LightSource"), "1");
    EXPECT_EQ(Value("MTR_10_Year"), "24");
    EXPECT_EQ(Value("MTR_10_Uuid"), "7@7@7@7@7@7@7@7@7@7@7@7@7@7@7@7");
}

TEST_F(WexoConditionHandlers, UserIlluminantNeeds85ValuesInRange) {
    Wexo_2_OCNG_11 ill;
    Offline_OCNG_11_Wexo2(map, ill);  // absent key: 85 zeros
    EXPECT_EQ(ill.Parameter->values, std::vector<double>(85, 0.0));
    std::string values;
    for (int i = 0; i < 85; ++i) values += (i ? "@" : "") + std::to_string(i == 84 ? 10000 : i);
    SetOfflineValue(map, "OCN_11_Parameter", values);
    Offline_OCNG_11_Wexo2(map, ill);
    EXPECT_EQ(ill.Parameter->values[84], 10000.0);
    SetOfflineValue(map, "OCN_11_Parameter", values.substr(0, values.rfind('@')));
    EXPECT_EQ(CodeOf([&] { Offline_OCNG_11_Wexo2(map, ill); }), VELTO_ERROR_INVALID_ARGUMENT);
    SetOfflineValue(map, "OCN_11_Parameter", values.substr(0, values.rfind('@')) + "@10000.5");
    EXPECT_EQ(CodeOf([&] { Offline_OCNG_11_Wexo2(map, ill); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(WexoConditionHandlers, SupportMemoKeysCarryTheNumber) {
    SetOfflineValue(map, "SUP_3_SupportNote7", std::string(50, 'n'));
    SetOfflineValue(map, "SUP_2_SupportNotePlace7", "Q");
    Wexo_1_SUPG_3 text;
    text.SupportNoteNo->value = 7;
    Offline_SUPG_3_Wexo1(map, text);
    EXPECT_EQ(text.SupportNote->bytes, std::vector<std::uint8_t>(50, 'n'));
    Wexo_1_SUPG_2 place;
    place.SupportNoteNo->value = 7;
    Offline_SUPG_2_Wexo1(map, place);
    EXPECT_EQ(place.SupportNotePlace->bytes, (std::vector<std::uint8_t>{'Q', 0}));
    SetOfflineValue(map, "SUP_1_SupportNoteDate7", "2403150");
    Wexo_1_SUPG_1 date;
    date.SupportNoteNo->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_SUPG_1_Wexo1(map, date); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
