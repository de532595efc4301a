// The UV-adjustment traceability records of the simulator: what the
// recorders write is read back by the responders of the same record, and a
// corrupt stored record is refused.
#include <gtest/gtest.h>

#include "Errors/VeltoException.h"
#include "Offline/OfflineTraceability.h"
#include "Sensor/Lodrix/Lodrix3Traceability.h"
#include "Sensor/Nerro/Nerro3Traceability.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

TEST(OfflineUvAdjustTraceability, PropertiesRoundTripUnderTheTableNumber) {
    OfflineMap map;
    Nerro_3_FLOS_13 out;
    out.Num->value = 5;
    out.MeasCondArea->value = 1;
    out.FluCoefMode->value = 5;
    out.Year->value = 26;
    out.Month->value = 12;
    out.Date->value = 29;
    out.Hour->value = 23;
    for (int i = 0; i < 16; ++i) out.uuid->values[i] = static_cast<std::uint8_t>(i);
    Offline_FLOS_13(map, out);
    EXPECT_EQ(map.at("FLO_13_uuid5"), "0@1@2@3@4@5@6@7@8@9@10@11@12@13@14@15");
    EXPECT_EQ(map.at("FLO_13_Month5"), "12");
    EXPECT_EQ(map.count("FLO_13_Num5"), 0u);

    Lodrix_3_FLOG_13 back;  // the Lodrix class of the same layout reads the same keys
    back.Num->value = 5;
    Offline_FLOG_13(map, back);
    EXPECT_EQ(back.MeasCondArea->value, 1);
    EXPECT_EQ(back.FluCoefMode->value, 5);
    EXPECT_EQ(back.Date->value, 29);
    EXPECT_EQ(back.uuid->values[15], 15);

    Nerro_3_FLOG_13 never;  // a table never written: every field 0, no error
    never.Num->value = 6;
    Offline_FLOG_13(map, never);
    EXPECT_EQ(never.Year->value + never.Month->value + never.Date->value + never.Second->value, 0);
}

TEST(OfflineUvAdjustTraceability, CorruptPropertiesAreRefused) {
    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"FLO_13_uuid3", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15"},
                          Case{"FLO_13_uuid3", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16@17"},
                          Case{"FLO_13_MeasCondArea3", "2"}, Case{"FLO_13_FluCoefMode3", "6"},
                          Case{"FLO_13_Month3", "13"}, Case{"FLO_13_Minute3", "60"}}) {
        OfflineMap map;
        map[c.key] = c.value;
        Nerro_3_FLOG_13 back;
        back.Num->value = 3;
        EXPECT_EQ(CodeOf([&] { Offline_FLOG_13(map, back); }), VELTO_ERROR_INVALID_ARGUMENT) << c.key << "=" << c.value;
    }
}

TEST(OfflineUvAdjustTraceability, CoefficientsPerTableAndDataSet) {
    OfflineMap map;
    Lodrix_3_FLOS_14 sci, sce;
    sci.Num->value = sce.Num->value = 12;
    sci.DataType->value = 0;
    sce.DataType->value = 1;
    sci.P->value = 1.25;
    sce.P->value = -99999999.9;
    sce.DWS->value = 0.5;
    Offline_FLOS_14(map, sci);
    Offline_FLOS_14(map, sce);
    EXPECT_EQ(map.count("FLO_14_P12-0"), 1u);
    EXPECT_EQ(map.count("FLO_14_D12-1"), 1u);

    Nerro_3_FLOG_14 back;
    back.Num->value = 12;
    back.DataType->value = 1;
    Offline_FLOG_14(map, back);
    EXPECT_DOUBLE_EQ(back.P->value, -99999999.9);
    EXPECT_DOUBLE_EQ(back.DWS->value, 0.5);
    back.DataType->value = 0;
    Offline_FLOG_14(map, back);
    EXPECT_DOUBLE_EQ(back.P->value, 1.25);

    map["FLO_14_Q12-0"] = "100000000";
    EXPECT_EQ(CodeOf([&] { Offline_FLOG_14(map, back); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
