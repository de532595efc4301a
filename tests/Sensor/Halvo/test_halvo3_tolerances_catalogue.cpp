// The Halvo protocol-3 tolerance table, parametric factor and selected-item
// classes against their class index: code, variant, field counts, payload
// sizes, the field names at the table's landmarks, the pairs agreeing field
// for field, the wire image of a selection and the checks of its setters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

TEST(Halvo3ToleranceCatalogue, EveryClassMatchesTheClassIndex) {
    const std::vector<Row> rows = {
        ROW(Halvo_3_STVG_200, 1, 216, 6, 328), ROW(Halvo_3_STVS_200, 217, 0, 330, 4),
        ROW(Halvo_3_STVG_101, 1, 3, 6, 36),    ROW(Halvo_3_STVS_101, 4, 0, 38, 4),
        ROW(Halvo_3_LMTG_106, 0, 1, 4, 32),    ROW(Halvo_3_LMTS_106, 1, 0, 32, 4),
        ROW(Halvo_3_STVG_106, 1, 1, 6, 32),    ROW(Halvo_3_STVS_106, 2, 0, 34, 4),
    };
    CheckRows(rows, "Halvo_", {.codeAt = std::string("Halvo_3_").size(), .field = [](const Param& p, bool) {
        EXPECT_TRUE(p.Range().set) << p.Name() << " has no range";
    }, .row = {}});
}

TEST(Halvo3ToleranceCatalogue, TheTableKeepsTheProtocol2NamesAndOrderWithTheWiderTargetNumbers) {
    const Halvo_3_STVS_200 table;
    const struct {
        std::size_t index;
        const char* name;
    } landmarks[] = {{0, "TargetNo"},       {1, "UpperEnableL"},      {54, "UpperValueE"},
                     {108, "LowerValueE99o"}, {109, "UpperEnableL_2"}, {216, "LowerValueE99o_2"}};
    for (const auto& l : landmarks) EXPECT_STREQ(table.ParamAt(l.index).Name(), l.name) << l.index;
    EXPECT_EQ(table.TargetNo->Range().min, 1);
    EXPECT_EQ(table.TargetNo->Range().max, 2600);
    EXPECT_EQ(table.ParamAt(54).Range().min, 0) << "item E";
    EXPECT_EQ(table.ParamAt(2).Range().min, -2000) << "item L";

    Halvo_3_STVG_200 g3;
    Halvo_3_STVS_200 s3;
    Halvo_2_STVS_200 s2;
    ExpectFieldsAgree(g3, s3);
    for (std::size_t i = 1; i < s3.ParamCount(); ++i) {
        EXPECT_STREQ(s3.ParamAt(i).Name(), s2.ParamAt(i).Name());
        EXPECT_EQ(s3.ParamAt(i).Range().min, s2.ParamAt(i).Range().min) << i;
        EXPECT_EQ(s3.ParamAt(i).Range().max, s2.ParamAt(i).Range().max) << i;
    }
    Halvo_3_STVG_101 gf;
    Halvo_3_STVS_101 sf;
    ExpectFieldsAgree(gf, sf);
    Halvo_3_STVG_106 gs;
    Halvo_3_STVS_106 ss;
    ExpectFieldsAgree(gs, ss);
    Halvo_3_LMTG_106 gd;
    Halvo_3_LMTS_106 sd;
    ExpectFieldsAgree(gd, sd);
    ExpectFieldsAgree(gd, ss, 1);
}

TEST(Halvo3ToleranceCatalogue, ASelectionTravelsAsFourteenLittleEndianIndicesAfterTheTarget) {
    Bytes unsorted = Hex({106, 0, 0, 0, 0x28, 0x0A, 13, 0, 0xFF, 0xFF, 0, 0, 20, 0});
    unsorted.resize(34, 0xFF);
    CheckWireCases({
        {"STVS_106 target 2600, {13, -1, 0, 20, -1 ...}", Built<Halvo_3_STVS_106>([](auto& c) {
             c.SetCheckedScalar(0, 2600, 1, 2600);
             std::vector<double> indices(14, -1);
             indices[0] = 13;
             indices[2] = 0;
             indices[3] = 20;
             c.SetParamArray1_M1To100(indices);
         }),
         unsorted},
        {"LMTS_106 all 100", Built<Halvo_3_LMTS_106>([](auto& c) { c.SetParamArray0_M1To100(std::vector<double>(14, 100)); }),
         [] {
             Bytes b = Hex({106, 0, 0, 0});
             for (int i = 0; i < 14; ++i) b.insert(b.end(), {100, 0});
             return b;
         }()},
    });
}

TEST(Halvo3ToleranceCatalogue, SelectionSettersTakeExactlyFourteenIndicesFromMinus1To100) {
    const std::vector<double> good(14, -1);
    const struct {
        const char* label;
        std::vector<double> list;
    } refused[] = {
        {"13 values", std::vector<double>(13, 0)},
        {"15 values", std::vector<double>(15, 0)},
        {"-2", [] { std::vector<double> v(14, 0); v[5] = -2; return v; }()},
        {"101", [] { std::vector<double> v(14, 0); v[13] = 101; return v; }()},
    };
    Halvo_3_STVS_106 target;
    Halvo_3_LMTS_106 defaults;
    target.SetParamArray1_M1To100(good);
    defaults.SetParamArray0_M1To100(good);
    for (const auto& r : refused) {
        ExpectRefused([&] { target.SetParamArray1_M1To100(r.list); }, r.label);
        ExpectRefused([&] { defaults.SetParamArray0_M1To100(r.list); }, r.label);
        EXPECT_EQ(target.IndexNo->values, std::vector<std::int16_t>(14, -1)) << r.label << ": the list is kept";
        EXPECT_EQ(defaults.IndexNo->values, std::vector<std::int16_t>(14, -1)) << r.label;
    }
}

}  // namespace
