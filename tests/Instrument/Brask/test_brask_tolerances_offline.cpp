// BraskDevice tolerances, selections and factors on its simulated
// instrument, with the codes the interface shows as one (-9992 and -9953)
// told apart, and the factor load of a target never saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"

namespace brask_tolerances_offline {

using velto::test::CodeOf;

// Exercises tolerances, parametric factors and selections on a BraskDevice without a connection,
// where the stored instrument values are text entries reached through Key and Has. The refusal
// tests run tables of calls and compare the exact code, so a bad argument and an unsupported value
// cannot be mistaken for each other. The last test loads factors for a target without stored ones
// and shows that the result can be read but not saved.
constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;           // -9992
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;  // -9953

class OfflineBraskTolerances : public velto::test::OfflineDeviceTest<BraskDevice> {};

TEST_F(OfflineBraskTolerances, CodesOfTheRefusals) {
    // Valid in itself, so each refusal below comes from the other arguments.
    const VeltoTolerance t{1, 10, 0, 0};
    const VeltoParametric p{{1.0, 1.0, 1.0}};
    // With type 4 this gives kBad where p gives kUnsupported, which shows that the factors are
    // checked before the type.
    const VeltoParametric zero{{0.0, 1.0, 1.0}};
    const struct {
        const char* what;
        std::function<void()> call;
        int code;
    } rows[] = {
        {"tolerance type 2", [&] { dev.SetToleranceForTarget(2, 0, -1, &t); }, kUnsupported},
        {"condition 2", [&] { dev.SetToleranceForTarget(0, 2, -1, &t); }, kBad},
        {"condition -1", [&] { dev.SetTolerance(0, -1, -1, &t); }, kBad},
        {"MI in condition 1", [&] { dev.SetTolerance(0, 1, -21, &t); }, kUnsupported},
        {"GU", [&] { dev.SetToleranceForTarget(0, 0, -20, &t); }, kUnsupported},
        {"parametric type 4", [&] { dev.SetParametricForTarget(0, 4, &p); }, kUnsupported},
        {"type 4 with a factor 0", [&] { dev.SetParametricForTarget(0, 4, &zero); }, kBad},
        {"parametric data type 2", [&] { dev.SetParametric(2, 0, &p); }, kUnsupported},
        {"get of type 4", [&] { VeltoParametric out{}; dev.GetParametric(0, 4, &out); }, kUnsupported},
        {"selection with -44", [&] {
             VeltoSelectedToleranceList l{};
             // One unsupported id in any slot is enough to refuse the list; the other slots stay
             // 0.
             l.id[3] = -44;
             dev.SetSelectedTolerance(&l);
         }, kUnsupported},
    };
    for (const auto& r : rows) EXPECT_EQ(CodeOf(r.call), r.code) << r.what;
}

TEST_F(OfflineBraskTolerances, IndexNumbersOfTheInstrument) {
    // Index 20 is well formed but belongs to no Brask item, so it is unsupported. A negative
    // number or a list that is too short is a bad argument.
    const struct {
        const char* text;
        int code;
    } rows[] = {{"20@0@0@0@0@0@0@0@0@0@0@0@0@0", kUnsupported},
                {"-1@0@0@0@0@0@0@0@0@0@0@0@0@0", kBad},
                {"0@0@0", kBad},
                {"57@1@0@0@0@0@0@0@0@0@0@0@0@0", 0}};
    for (const auto& r : rows) {
        Key("LMT_106_IndexNo") = r.text;
        EXPECT_EQ(CodeOf([&] { dev.LoadDefaultIndexNo(); }), r.code) << r.text;
    }
    // Reads the result of the last row, the one that loads, so that row has to stay last. Its text
    // names 57 before 1, yet -1 comes back first: the stored order is not kept.
    VeltoSelectedToleranceList out{};
    dev.GetSelectedTolerance(&out);
    EXPECT_EQ(out.id[0], -1);
    EXPECT_EQ(out.id[1], -57);

    Key("STV_106_IndexNo9") = "20@0@0@0@0@0@0@0@0@0@0@0@0@0";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetIndexNo(9); }), kUnsupported);
    // The target number itself is refused here, hence the other code.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetIndexNo(1101); }), kBad);
}

TEST_F(OfflineBraskTolerances, AnUnsavedTargetLoadsZeroFactorsItCannotSave) {
    dev.LoadTargetParametricEx(40);
    for (int d = 0; d < 2; ++d)
        for (int type = 0; type < 4; ++type) {
            // Starts at -1 so that a getter that wrote nothing would give a sum of -3 instead of
            // 0.
            VeltoParametric out{{-1, -1, -1}};
            dev.GetParametricForTarget(d, type, &out);
            EXPECT_EQ(out.factor[0] + out.factor[1] + out.factor[2], 0.0) << d << " " << type;
        }
    // The zeros just loaded fail the factor check on saving, and the refused save must leave no
    // entry behind.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(40); }), kBad);
    EXPECT_FALSE(Has("STV_101_ParametricCMC400-"));
}

}  // namespace brask_tolerances_offline
