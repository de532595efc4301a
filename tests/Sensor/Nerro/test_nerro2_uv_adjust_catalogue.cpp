// The Nerro protocol-2 UV-adjustment and illuminant-name classes against
// their class index, the coefficient-array write on the wire and the
// refusals of their setters.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Errors/VeltoException.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/ExceptionCode.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

using velto::test::CodeOf;

TEST(Nerro2UvAdjustCatalogue, EveryClassMatchesTheClassIndex) {
    // FLOG_1 returns two arrays of 39 doubles, 4 + 2 * 39 * 8 = 628 bytes. FLOS_1 adds the two
    // 2-byte fields that the read sends, which makes 632.
    CheckRows({ROW(Nerro_2_FLOG_0, 1, 7, 6, 12), WRITE(Nerro_2_FLOS_0, 8, 14), ROW(Nerro_2_FLOG_1, 2, 2, 8, 628),
               WRITE(Nerro_2_FLOS_1, 4, 632), ROW(Nerro_2_FLOG_2, 2, 8, 8, 68), WRITE(Nerro_2_FLOS_2, 10, 72),
               WRITE(Nerro_2_FLOS_3, 1, 6), WRITE(Nerro_2_FLOS_4, 1, 6), READ(Nerro_2_OCNG_13, 1, 14),
               WRITE(Nerro_2_OCNS_13, 1, 14)},
              "Nerro_2_");
    ExpectFieldsAgree(*Make<Nerro_2_FLOG_1>()(), *Make<Nerro_2_FLOS_1>()());
}

TEST(Nerro2UvAdjustCatalogue, ArrayWriteIsAreaGeometryThenBothArraysInFieldOrder) {
    Nerro_2_FLOS_1 c;
    // Sets the area at position 0 to 1 and leaves the geometry at its initial 0, so the expected
    // header ends in 1, 0, 0, 0.
    c.SetCheckedScalar(0, 1, 0, 1);
    std::vector<double> coef(39), corr(39);
    for (int i = 0; i < 39; ++i) {
        // Multiples of a half and of a quarter are exact in a double, so the payload can be
        // compared byte for byte. One list is never negative and the other always is, so swapped
        // arrays would not match.
        coef[i] = i * 0.5;
        corr[i] = -i - 0.25;
    }
    c.SetParamArray2_M200To200(coef);
    c.SetParamArray3_M200To200(corr);
    Bytes expected = Hex({1, 0, 0, 0, 1, 0, 0, 0});
    // The order of this list is the expected order on the wire: all 39 coefficients first, then
    // all 39 corrections.
    for (const auto* list : {&coef, &corr})
        for (double v : *list) {
            Bytes b(8);
            std::memcpy(b.data(), &v, 8);
            expected = Cat(expected, b);
        }
    ASSERT_EQ(expected.size(), 632u);
    EXPECT_EQ(c.MakeSendPayload(), expected);
}

TEST(Nerro2UvAdjustCatalogue, SettersRefuseWithoutChangingTheField) {
    Nerro_2_FLOS_1 arrays;
    std::vector<double> edge(39, 200.0);
    edge.front() = -200.0;
    EXPECT_EQ(CodeOf([&] { arrays.SetParamArray2_M200To200(edge); }), 0);
    std::vector<double> over(39, 1.0);
    // In a float this value would round to 200 and pass, so the refusal needs the comparison to be
    // made in double precision.
    over[20] = 200.0000001;
    for (const auto& bad : {std::vector<double>(38, 1.0), std::vector<double>(40, 1.0), over}) {
        EXPECT_EQ(CodeOf([&] { arrays.SetParamArray2_M200To200(bad); }), VELTO_ERROR_INVALID_ARGUMENT) << bad.size();
        EXPECT_EQ(arrays.FluCoef->values, edge);
    }

    // A scalar through its declared range, as the device operations set them.
    auto setDeclared = [](InstrumentCommand& c, std::size_t i, double v) {
        // Returns what CodeOf reports, 0 for an accepted value or the error code of a refusal, so
        // that one helper serves both outcomes.
        return CodeOf([&] { c.SetCheckedScalar(i, v, c.ParamAt(i).Range().min, c.ParamAt(i).Range().max); });
    };
    Nerro_2_FLOS_2 ganz;  // MeasCondArea, DataType, D, P, ...
    ASSERT_STREQ(ganz.ParamAt(3).Name(), "P");
    EXPECT_EQ(setDeclared(ganz, 3, 99999999.9), 0);
    EXPECT_EQ(setDeclared(ganz, 3, -99999999.9), 0);
    // The limit just below 1.0e8 has been accepted with either sign. After this refusal the field
    // must still hold the last accepted value, the negative one.
    EXPECT_EQ(setDeclared(ganz, 3, 1.0e8), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(ganz.P->value, -99999999.9);

    Nerro_2_FLOS_0 header;  // MeasCondArea, FluCoefMode, Year, Month, Date, Hour, Minute, Second
    // The position of the year. Month, date, hour, minute and second follow at y + 1 to y + 5, so
    // the table below relies on that field order. Month and date are tried at 0 and just above
    // their maximum, the time fields just above theirs.
    const std::size_t y = kFloConditionDateField;
    struct Case {
        std::size_t field;
        double value;
    } const refused[] = {{y + 1, 0}, {y + 1, 13}, {y + 2, 0}, {y + 2, 32}, {y + 3, 24}, {y + 4, 60}, {y + 5, 60}};
    for (const Case& k : refused)
        EXPECT_EQ(setDeclared(header, k.field, k.value), VELTO_ERROR_INVALID_ARGUMENT)
            << header.ParamAt(k.field).Name() << " " << k.value;
    // Accepting 12 after refusing 0 and 13 shows that the month is refused for its value and not
    // whatever it is given.
    EXPECT_EQ(setDeclared(header, y + 1, 12), 0);
    EXPECT_EQ(header.FluCoefMode->Range().max, 5);
}

}  // namespace
