// The offline handlers of the whiteness and tint tables on a map of their
// own: the key forms of the default and target tables, what the recorders
// write, the responders' checks, and one handler serving the 112 classes
// of several families.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineTolerance112.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "Sensor/Nerro/Nerro3Tolerances.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::CountPrefix;
using velto::test::FieldValue;
using velto::test::NonZeroFrom;

TEST(OfflineTolerance112, DefaultTableRoundTripsUnderItsDataType) {
    OfflineMap map;
    Nerro_2_LMTG_112 fresh;
    fresh.DataType->value = 0;
    Offline_LMTG_112(map, fresh);
    EXPECT_EQ(NonZeroFrom(fresh, 1), 0u) << "no key: every field 0";
    EXPECT_TRUE(map.empty()) << "a responder creates no key";

    Nerro_2_LMTS_112 save;
    save.UpperEnableWIG->value = 1;
    save.UpperValueWIG->value = 2000;
    save.LowerEnableTintG_2->value = 1;
    save.LowerValueTintG_2->value = -2000;
    Offline_LMTS_112(map, save);
    EXPECT_EQ(map.size(), 16u);
    EXPECT_EQ(map.at("LMT_112_UpperEnableWIG0"), "1");
    EXPECT_EQ(map.at("LMT_112_UpperValueWIG0"), "2000");
    EXPECT_EQ(map.at("LMT_112_LowerValueTintG_20"), "-2000");
    EXPECT_EQ(map.at("LMT_112_LowerEnableWIG_20"), "0");

    Nerro_2_LMTG_112 other;
    other.DataType->value = 1;
    Offline_LMTG_112(map, other);
    EXPECT_EQ(NonZeroFrom(other, 1), 0u) << "data type 1 holds nothing yet";

    Nerro_3_LMTG_112 back;  // the protocol-3 class reads the same keys
    Offline_LMTG_112(map, back);
    EXPECT_EQ(back.UpperEnableWIG->value, 1);
    EXPECT_EQ(back.UpperValueWIG->value, 2000);
    EXPECT_EQ(back.LowerEnableTintG_2->value, 1);
    EXPECT_EQ(back.LowerValueTintG_2->value, -2000);
}

TEST(OfflineTolerance112, TargetKeysCarryTargetDashDataType) {
    OfflineMap map;
    Lodrix_2_STVS_112 save;
    save.TargetNo->value = 1;
    save.DataType->value = 1;
    save.UpperValueTintG->value = -5;
    Offline_STVS_112(map, save);
    EXPECT_EQ(CountPrefix(map, "STV_112_"), 16u);
    EXPECT_EQ(map.at("STV_112_UpperValueTintG1-1"), "-5");
    EXPECT_EQ(map.at("STV_112_LowerValueTintG_21-1"), "0");

    Nerro_2_STVG_112 eleven;  // "...11-1" would not be "...1-1" + "1"
    eleven.TargetNo->value = 11;
    eleven.DataType->value = 1;
    Offline_STVG_112(map, eleven);
    EXPECT_EQ(NonZeroFrom(eleven, 2), 0u);

    map.clear();
    map["STV_112_UpperValueTintG_27-0"] = "12";
    Nerro_2_STVG_112 seven;
    seven.TargetNo->value = 7;
    Offline_STVG_112(map, seven);
    EXPECT_EQ(seven.UpperValueTintG_2->value, 12);
    EXPECT_EQ(seven.ParamAt(15).Name(), std::string("UpperValueTintG_2"));
    for (std::size_t i = 2; i < seven.ParamCount(); ++i)
        if (i != 15) {
            EXPECT_EQ(FieldValue(seven.ParamAt(i)), 0) << i;
        }
}

TEST(OfflineTolerance112, RespondersCheckEachStoredValue) {
    const struct {
        const char* field;
        const char* text;
        int code;
        int stored;
    } cases[] = {
        {"UpperEnableWIG", "1", 0, 1},       {"UpperEnableWIG", "0", 0, 0},
        {"UpperEnableWIG", "2", -9992, 0},   {"UpperEnableWIG", "-1", -9992, 0},
        {"UpperEnableWIG", "256", 0, 0},     {"UpperEnableWIG", "257", 0, 1},
        {"UpperEnableWIG", "abc", -9992, 0}, {"UpperEnableWIG", "", -9992, 0},
        {"UpperValueWIG", "2000", 0, 2000},  {"UpperValueWIG", "-2000", 0, -2000},
        {"UpperValueWIG", "2001", -9992, 0}, {"LowerValueTintG_2", "-2001", -9992, 0},
        {"UpperValueWIG", "abc", -9992, 0},  {"UpperValueWIG", "12x", -9992, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = \"" + c.text + "\"");
        OfflineMap def{{std::string("LMT_112_") + c.field + "1", c.text}};
        Nerro_2_LMTG_112 g;
        g.DataType->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_LMTG_112(def, g); }), c.code);
        OfflineMap tgt{{std::string("STV_112_") + c.field + "1000-0", c.text}};
        Nerro_2_STVG_112 s;
        s.TargetNo->value = 1000;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_112(tgt, s); }), c.code);
        for (const InstrumentCommand* cmd : {static_cast<const InstrumentCommand*>(&g), static_cast<const InstrumentCommand*>(&s)})
            for (std::size_t i = 0; i < cmd->ParamCount(); ++i)
                if (cmd->ParamAt(i).Name() == std::string(c.field)) {
                    EXPECT_EQ(FieldValue(cmd->ParamAt(i)), c.stored);
                }
    }
    // The fields before a refused key keep what they read.
    OfflineMap map{{"LMT_112_UpperValueWIG0", "7"}, {"LMT_112_UpperValueTintG0", "3000"}};
    Nerro_2_LMTG_112 g;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_112(map, g); }), -9992);
    EXPECT_EQ(g.UpperValueWIG->value, 7);
}

}  // namespace
