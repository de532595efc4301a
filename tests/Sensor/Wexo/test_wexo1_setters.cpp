// Range-checked stores of the Wexo protocol-1 fields: the checked store with
// each field's declared range and the named list setters; edges accepted,
// values just outside refused on their full value, the field unchanged
// after a refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Layouts/ToleranceLayout.h"
#include "Sensor/Wexo/Wexo1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// Each entry gives a label, a maker, a field index and name, the values to accept and the values
// to refuse. Many refused values would look valid if cut to the field's width first: 257 becomes 1
// in one byte, 65537 becomes 1 in two, 266 becomes the permitted pitch 10, and 4294967297 becomes
// 1 in four. The check therefore has to see the number before it is narrowed.
TEST(Wexo1Setters, ScalarsKeepTheirDeclaredRange) {
    // Bounds belong to the field of one command, not to the field name: MeasCondGeometry reaches
    // 127 in MCNS_3 but only 63 in STVS_2. Entries with one accepted value, such as DataCount with
    // 31, refuse the neighbours on both sides or the next one up.
    CheckDeclaredCases({
        // per-item default tolerances: signed and unsigned items
        {"LMTS_10", Make<Wexo_1_LMTS_10>(), 3, "UpperValue", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_10", Make<Wexo_1_LMTS_10>(), 5, "LowerValue", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_38", Make<Wexo_1_LMTS_38>(), 3, "UpperValue", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_23", Make<Wexo_1_LMTS_23>(), 3, "UpperValue", {0, 2000}, {2001, 65535, -1}},
        {"LMTS_30", Make<Wexo_1_LMTS_30>(), 5, "LowerValue", {0, 2000}, {2001, 65536}},
        {"LMTS_23", Make<Wexo_1_LMTS_23>(), 2, "UpperEnable", {0, 1}, {2, -1}},
        {"LMTG_12", Make<Wexo_1_LMTG_12>(), 4, "LowerEnable", {0, 1}, {2, 4294967297.0}},
        {"LMTS_14", Make<Wexo_1_LMTS_14>(), 0, "DataType", {0, 5}, {6, -1}},
        {"LMTS_29", Make<Wexo_1_LMTS_29>(), 1, "ObsIllNo", {0, 1}, {2}},
        // target tolerance table
        {"STVS_102", Make<Wexo_1_STVS_102>(), 0, "TargetNo", {1, 200}, {0, 201, 257}},
        {"STVS_102", Make<Wexo_1_STVS_102>(), 1, "DataType", {0, 5}, {6}},
        {"STVS_102", Make<Wexo_1_STVS_102>(), 3, "UpperValueL", {-2000, 2000}, {-2001, 2001}},
        {"STVS_102", Make<Wexo_1_STVS_102>(), 23, "UpperValueE", {0, 2000}, {2001, -1}},
        {"STVS_102", Make<Wexo_1_STVS_102>(), 26, "UpperEnableCMC", {0, 1}, {2, -1}},
        {"STVG_102", Make<Wexo_1_STVG_102>(), 105, "LowerValueFF_2", {-2000, 2000}, {-2001}},
        // record numbers on their full value
        {"D1DE_2", Make<Wexo_1_D1DE_2>(), 0, "TargetNo", {1, 200}, {0, 201, 257}},
        {"STVG_2", Make<Wexo_1_STVG_2>(), 0, "TargetNo", {1, 200}, {257}},
        {"D1DE_0", Make<Wexo_1_D1DE_0>(), 0, "SampleNo", {1, 800}, {0, 801, 65537}},
        {"VALG_10", Make<Wexo_1_VALG_10>(), 0, "SampleNo", {1, 800}, {65537}},
        {"SUPS_1", Make<Wexo_1_SUPS_1>(), 0, "SupportNoteNo", {1, 20}, {0, 21, 257}},
        // identity and geometry
        {"INIG_3", Make<Wexo_1_INIG_3>(), 0, "VariationCode", {0, 999}, {1000}},
        {"INIG_0", Make<Wexo_1_INIG_0>(), 0, "SerialNo", {0, 99999999}, {100000000}},
        {"GEOG_1", Make<Wexo_1_GEOG_1>(), 2, "WavelengthPitch", {10}, {5, 266}},
        {"GEOG_1", Make<Wexo_1_GEOG_1>(), 3, "DataCount", {31}, {30, 32}},
        {"GEOG_1", Make<Wexo_1_GEOG_1>(), 0, "WavelengthLower", {400}, {360}},
        // settings and conditions
        {"CDTS_0", Make<Wexo_1_CDTS_0>(), 0, "WhiteCalId", {0, 9999999}, {10000000, -1}},
        {"CLSS_3", Make<Wexo_1_CLSS_3>(), 0, "AnnualCalInterval", {1, 36}, {0, 37}},
        {"CLSS_5", Make<Wexo_1_CLSS_5>(), 0, "CalInterval", {0, 24}, {25, 256}},
        {"DATS_6", Make<Wexo_1_DATS_6>(), 0, "WarningLevel", {0, 100}, {101}},
        {"DEVS_2", Make<Wexo_1_DEVS_2>(), 0, "ScreenBrightness", {0, 4}, {5, 260}},
        {"ETCS_1", Make<Wexo_1_ETCS_1>(), 0, "Language", {0, 10}, {11, -1}},
        {"DEVS_3", Make<Wexo_1_DEVS_3>(), 1, "Month", {1, 12}, {0, 13}},
        {"MCNS_3", Make<Wexo_1_MCNS_3>(), 0, "MeasCondGeometry", {1, 127}, {0, 128}},
        {"MCNS_5", Make<Wexo_1_MCNS_5>(), 0, "MeasCondAutoAve", {1, 10}, {0, 11}},
        {"MCNS_15", Make<Wexo_1_MCNS_15>(), 0, "MeasCondManuAve", {0, 1}, {2}},
        {"OCNS_1", Make<Wexo_1_OCNS_1>(), 0, "DispCondTargetNo", {1, 200}, {0, 201}},
        {"OCNS_2", Make<Wexo_1_OCNS_2>(), 0, "DispCondType", {1, 127}, {0, 128}},
        {"OCNS_4", Make<Wexo_1_OCNS_4>(), 1, "DispCondIll2", {0, 11}, {12}},
        {"OCNS_6", Make<Wexo_1_OCNS_6>(), 0, "DispCondEquation", {0, 5}, {6}},
        {"MSCG_10", Make<Wexo_1_MSCG_10>(), 2, "IsTrigger", {0, 1}, {2}},
        {"velg_5", Make<Wexo_1_velg_5>(), 1, "JigMeasAngle", {0, 7}, {8}},
        // target and sample headers
        {"STVS_2", Make<Wexo_1_STVS_2>(), 11, "MeasCondGeometry", {1, 63}, {0, 64}},
        {"STVS_2", Make<Wexo_1_STVS_2>(), 9, "MeasCondType", {0}, {1}},
        {"STVS_2", Make<Wexo_1_STVS_2>(), 13, "DataInfo", {0, 15}, {16}},
        {"STVS_2", Make<Wexo_1_STVS_2>(), 15, "InputAttr", {0}, {1}},
        {"STVS_8", Make<Wexo_1_STVS_8>(), 1, "WarningLevel", {0, 100}, {101}},
        {"VALS_10", Make<Wexo_1_VALS_10>(), 14, "LinkTargetNo", {1, 200}, {0, 201}},
        {"VALS_11", Make<Wexo_1_VALS_11>(), 1, "LightType", {0, 2}, {3}},
        {"MTRS_10", Make<Wexo_1_MTRS_10>(), 8, "LightSource", {0, 2}, {3}},
        // counters
        {"MTRS_8", Make<Wexo_1_MTRS_8>(), 14, "KeyTimesForST", {0, 2147483647}, {-1, 2147483648.0}},
    }, true);
}

// The counters through the named setters SetParam<k>_0To2147483647.
TEST(Wexo1Setters, CountersThroughTheNamedSetters) {
    // The digit after SetParam is the field's index and the rest of the name is its range. The
    // limit is 2^31 - 1 although the field is unsigned.
    Wexo_1_MTRS_3 power;
    power.SetParam0_0To2147483647(2147483647);
    EXPECT_EQ(power.PowerOnTimes->value, 2147483647u);
    // Stored without a check, -1 would turn into 4294967295 in an unsigned 32-bit field.
    ExpectRefused([&] { power.SetParam0_0To2147483647(-1); }, "-1");
    // 3000000000 would fit the unsigned field, so it is the declared range and not the width that
    // refuses it. The LL suffix passes the number at full width.
    ExpectRefused([&] { power.SetParam0_0To2147483647(3000000000LL); }, "3000000000");
    // The field was set to its upper edge before the two refusals, and that value has to survive
    // both.
    EXPECT_EQ(power.PowerOnTimes->value, 2147483647u);

    // Fields 8 and 14 get different numbers, so a setter that wrote to the wrong index would be
    // seen. Field 14 is the last of the fifteen.
    Wexo_1_MTRS_8 keys;
    keys.SetParam8_0To2147483647(5);
    keys.SetParam14_0To2147483647(7);
    EXPECT_EQ(keys.KeyTimesForUp->value, 5u);
    EXPECT_EQ(keys.KeyTimesForST->value, 7u);
}

// Every one-item class, get and set alike, holds its item's bounds.
TEST(Wexo1Setters, EveryItemClassRefusesValuesOutsideItsItem) {
// Here the macro expands to two list elements, not to a struct, so the list is flat, with the get
// class at even positions and the set class at odd ones.
#define PAIR(V) Make<Wexo_1_LMTG_##V>(), Make<Wexo_1_LMTS_##V>()
    const std::vector<Maker> makers = {PAIR(10), PAIR(11), PAIR(12), PAIR(13), PAIR(14), PAIR(23), PAIR(24),
                                       PAIR(25), PAIR(26), PAIR(28), PAIR(29), PAIR(30), PAIR(38)};
#undef PAIR
    ASSERT_EQ(makers.size(), 2 * kWexoToleranceItemCount);
    for (std::size_t i = 0; i < makers.size(); ++i) {
        // Halving the position leads back to the item: entries 8 and 9 are LMTG_14 and LMTS_14,
        // and both give item 4, H. This depends on the list keeping the order of the item table.
        const ToleranceItem& item = kWexoToleranceItems[i / 2];
        const auto cmd = makers[i]();
        SCOPED_TRACE(std::string(item.name) + " variant " + std::to_string(cmd->GetVariant()));
        // Fields 3 and 5 are the upper and lower value, and both take the full range of the item.
        // Nothing here requires the lower value to stay below the upper one.
        for (const std::size_t value : {3u, 5u}) {
            SetDeclared(*cmd, value, item.lower);
            // The upper bound is stored last on purpose, as the final check expects to find it.
            // For E the steps are 0 and 2000 accepted, then -1 and 2001 refused, and 2000 remains.
            SetDeclared(*cmd, value, item.upper);
            // For an unsigned item this is -1, which must be refused as a negative number and not
            // wrap round to 65535.
            ExpectRefused([&] { SetDeclared(*cmd, value, item.lower - 1); }, "below");
            ExpectRefused([&] { SetDeclared(*cmd, value, item.upper + 1); }, "above");
            EXPECT_EQ(ScalarValue(cmd->ParamAt(value)), item.upper);
        }
        // Fields 2 and 4 are the enables. They are 32 bits wide but take only 0 and 1, so 2 is the
        // first value above the range.
        for (const std::size_t enable : {2u, 4u}) ExpectRefused([&] { SetDeclared(*cmd, enable, 2); }, "enable 2");
        // DataType ends at 5 and ObsIllNo at 1. In the get classes these two are the request
        // fields, so the bounds also hold for what is asked of the instrument.
        ExpectRefused([&] { SetDeclared(*cmd, 0, 6); }, "DataType 6");
        ExpectRefused([&] { SetDeclared(*cmd, 1, 2); }, "ObsIllNo 2");
    }
}

}  // namespace
