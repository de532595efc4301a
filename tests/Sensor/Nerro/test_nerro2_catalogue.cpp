// The Nerro protocol-2 condition, latest-data, counter and sample-header
// classes against their class index, their wire images, a full latest-data
// reply and the UV bound of their fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Errors/VeltoException.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

TEST(Nerro2Catalogue, EveryClassMatchesTheClassIndex) {
    // The numbers in a ROW are fields sent, fields in the reply, request bytes and reply bytes.
    // MSCG_100 sends two fields in 8 bytes and gets three back in 320, as the tests below spell
    // out.
    CheckRows({READ(Nerro_2_MCNG_4, 1, 6), READ(Nerro_2_MCNG_19, 1, 6), WRITE(Nerro_2_MCNS_19, 1, 6),
               ROW(Nerro_2_MSCG_100, 2, 3, 8, 320), READ(Nerro_2_MTRG_4, 11, 48), WRITE(Nerro_2_MTRS_4, 11, 48),
               ROW(Nerro_2_VALG_10, 1, 16, 6, 65)},
              "Nerro_2_");
}

TEST(Nerro2Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // The variant takes the first four bytes, and each field follows as two bytes, low byte first.
    // UV 2 with trigger 1 therefore ends in 2, 0, 1, 0.
    CheckWireCases({
        {"MSCG_100 new", Built<Nerro_2_MSCG_100>([](auto&) {}), Hex({100, 0, 0, 0, 0, 0, 0, 0})},
        {"MCNS_19 UV 2", Built<Nerro_2_MCNS_19>([](auto& c) { c.SetParam0_0To2(2); }), Hex({19, 0, 0, 0, 2, 0})},
        {"MSCG_100 UV 2 trigger", Built<Nerro_2_MSCG_100>([](auto& c) { c.SetParam0_0To2(2); c.SetParam1_0To1(1); }),
         Hex({100, 0, 0, 0, 2, 0, 1, 0})},
    });
}

TEST(Nerro2Catalogue, UvFieldsStopAtTwo) {
    // Turns the outcome into a number: 0 when the setter returns, otherwise the code of the
    // VeltoException. An exception of another type is not caught here and fails the test.
    auto code = [](auto&& f) {
        try {
            f();
        } catch (const VeltoException& e) {
            return e.GetCode();
        }
        return 0;
    };
    Nerro_2_MCNS_19 set;
    EXPECT_EQ(code([&] { set.SetParam0_0To2(2); }), 0);
    Nerro_2_MSCG_100 latest;
    EXPECT_EQ(code([&] { latest.SetParam0_0To2(3); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The field still holds its initial 0, so the refused 3 was not stored.
    EXPECT_EQ(latest.MeasCondUV->value, 0);
    // The field ranges the offline responders read through.
    EXPECT_EQ(set.MeasCondUV->Range().max, 2.0);
    EXPECT_EQ(Nerro_2_MCNG_19().MeasCondUV->Range().max, 2.0);
    EXPECT_EQ(Nerro_2_VALG_10().MeasCondUV->Range().max, 2.0);
    EXPECT_EQ(Nerro_2_MCNG_4().MeasCondMode->Range().max, 3.0);
}

TEST(Nerro2Catalogue, LatestDataReplyFillsBothSpectraAndTheGloss) {
    Nerro_2_MSCG_100 c;
    Bytes p = Hex({100, 0, 0, 0});
    // 79 floats are 39 for Ref1, 39 for Ref2 and one for Gloss, and 4 + 79 * 4 gives the 320
    // bytes. Each value is its index plus 0.25, which a float holds exactly, so exact comparison
    // works and a shifted field shows up as a different number.
    for (int i = 0; i < 79; ++i) {
        const float v = static_cast<float>(i) + 0.25f;
        Bytes f(4);
        std::memcpy(f.data(), &v, 4);
        p = Cat(p, f);
    }
    ASSERT_EQ(p.size(), 320u);
    const InstrumentStatus ok{{'O', 'K', '0', '0'}, 0};
    ASSERT_TRUE(c.parse(c.GetCode(), ok, p));
    // The size has to be asserted before the elements are read, because indexing past the end of a
    // vector is undefined.
    ASSERT_EQ(c.Ref1->values.size(), 39u);
    EXPECT_EQ(c.Ref1->values[0], 0.25f);
    EXPECT_EQ(c.Ref1->values[38], 38.25f);
    EXPECT_EQ(c.Ref2->values[0], 39.25f);
    EXPECT_EQ(c.Ref2->values[38], 77.25f);
    EXPECT_EQ(c.Gloss->value, 78.25f);
}

}  // namespace
