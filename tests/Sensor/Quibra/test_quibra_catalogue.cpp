// The Quibra protocol-1 set and the Quibra and Pavor protocol-2 sets
// against their class index (code, variant, field counts, payload sizes),
// golden requests, the twins of both protocol-2 sets, the protocol-1
// layouts the protocol-2 classes repeat, the declared ranges, reply parsing
// and copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Sensor/Quibra/QuibraCommands.h"
#include "Sensor/Rilko/RilkoCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

// Checks three command sets against table rows, then tests how they relate to each other and to
// the Rilko classes. The row tests fix field counts and sizes, the request tests fix exact bytes,
// and the layout tests compare classes pairwise and list only the ranges that differ. A change to
// one class can therefore fail in several tests, including those of a twin. Replies are tried at
// full length and one byte short. The last test shows that a copied command still works on the
// fields of its source.
TEST(QuibraCatalogue, EveryProtocol1ClassMatchesTheClassIndex) {
    CheckRows({
        READ(Quibra_1_CAIG_6, 2, 20), WRITE(Quibra_1_CAIS_6, 2, 20), WRITE(Quibra_1_CALB_0, 1, 6),
        READ(Quibra_1_CDTG_0, 1, 8), ROW(Quibra_1_CDTG_1, 3, 1, 10, 316), WRITE(Quibra_1_CDTS_0, 1, 8),
        WRITE(Quibra_1_CDTS_1, 4, 322), READ(Quibra_1_CLSG_6, 1, 6), READ(Quibra_1_MCNG_2, 1, 6),
        READ(Quibra_1_MCNG_24, 1, 6), WRITE(Quibra_1_MCNS_2, 1, 6), WRITE(Quibra_1_MCNS_24, 1, 6),
        ROW(Quibra_1_MSCG_100, 3, 1, 10, 160), READ(Quibra_1_MTRG_4, 9, 40), READ(Quibra_1_MTRG_5, 3, 16),
        READ(Quibra_1_MTRG_6, 3, 16), WRITE(Quibra_1_MTRS_4, 9, 40), WRITE(Quibra_1_MTRS_5, 3, 16),
        WRITE(Quibra_1_MTRS_6, 3, 16), READ(Quibra_1_STSG_4, 1, 6), READ(Quibra_1_STSG_10, 1, 6),
        WRITE(Quibra_1_STSS_6, 7, 12), READ(Quibra_1_UDTG_2, 1, 12), ROW(Quibra_1_UDTG_3, 3, 1, 10, 316),
        WRITE(Quibra_1_UDTS_2, 1, 12), WRITE(Quibra_1_UDTS_3, 4, 322), ROW(Quibra_1_cget_9, 4, 2, 12, 324),
        ROW(Quibra_1_cmes_0, 1, 2, 6, 324),
    }, "Quibra_1_");
}

// The two lines have the same eight codes and variants, and their rows differ only in MSCG_100.
// Quibra sends three fields and gets one list of 39 floats, 4 + 156 = 160 bytes; Pavor sends one
// field and gets three lists, 4 + 468 = 472. That is why MSCG_100 is missing from the twins
// further down.
TEST(QuibraCatalogue, EveryProtocol2ClassOfBothLinesMatchesTheClassIndex) {
    CheckRows({READ(Quibra_2_CAIG_9, 1, 6), WRITE(Quibra_2_CAIS_9, 1, 6), READ(Quibra_2_CLSG_6, 1, 6),
               READ(Quibra_2_CLSG_12, 1, 6), WRITE(Quibra_2_CLSS_12, 1, 6), ROW(Quibra_2_MSCG_100, 3, 1, 10, 160),
               READ(Quibra_2_STSG_4, 1, 6), WRITE(Quibra_2_STSS_13, 1, 6)},
              "Quibra_2_");
    CheckRows({READ(Pavor_2_CAIG_9, 1, 6), WRITE(Pavor_2_CAIS_9, 1, 6), READ(Pavor_2_CLSG_6, 1, 6),
               READ(Pavor_2_CLSG_12, 1, 6), WRITE(Pavor_2_CLSS_12, 1, 6), ROW(Pavor_2_MSCG_100, 1, 3, 6, 472),
               READ(Pavor_2_STSG_4, 1, 6), WRITE(Pavor_2_STSS_13, 1, 6)},
              "Pavor_2_");
}

TEST(QuibraCatalogue, GoldenRequests) {
    CheckWireCases({
        {"fresh MTRS_4", Built<Quibra_1_MTRS_4>([](auto&) {}), Cat(Hex({4, 0, 0, 0}), Zeros(36))},
        {"fresh CAIS_6", Built<Quibra_1_CAIS_6>([](auto&) {}), Cat(Hex({6, 0, 0, 0}), Zeros(16))},
        {"CAIS_6 positions", Built<Quibra_1_CAIS_6>([](auto& c) {
             // The positions are deliberately unsorted, since they must be sent in the order
             // given. The second list contains 500 and 256, which need the high byte: 500 is
             // 0x01F4 and goes out as F4 01, and 256 goes out as 00 01.
             c.SetCheckedArray(0, {30, 0, 10, 20}, 0, 500);
             c.SetCheckedArray(1, {500, 0, 1, 256}, 0, 500);
         }),
         Hex({6, 0, 0, 0, 30, 0, 0, 0, 10, 0, 20, 0, 0xF4, 1, 0, 0, 1, 0, 0, 1})},
        {"fresh cget_9", Built<Quibra_1_cget_9>([](auto&) {}), Cat(Hex({9, 0, 0, 0}), Zeros(8))},
        {"cget_9 area code 2", Built<Quibra_1_cget_9>([](auto& c) { SetDeclared(c, 1, 2); }),
         Hex({9, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0})},
        {"fresh Quibra_1 MSCG_100", Built<Quibra_1_MSCG_100>([](auto&) {}), Cat(Hex({100, 0, 0, 0}), Zeros(6))},
        {"Quibra_1 MSCG_100 SCE triggered", Built<Quibra_1_MSCG_100>([](auto& c) {
             SetDeclared(c, 1, 1);
             SetDeclared(c, 2, 1);
         }),
         Hex({100, 0, 0, 0, 0, 0, 1, 0, 1, 0})},
        {"STSS_6 zero date", Built<Quibra_1_STSS_6>([](auto& c) {
             const double v[] = {24, 2, 29, 23, 59, 58};
             // Starts at field 1 and leaves field 0 at zero, which gives the two zero bytes
             // between the variant and the year. The six date and time values then take one byte
             // apiece, for 12 bytes in total.
             for (std::size_t i = 0; i < 6; ++i) SetDeclared(c, i + 1, v[i]);
         }),
         Hex({6, 0, 0, 0, 0, 0, 24, 2, 29, 23, 59, 58})},
        {"UDTS_2 three characters", Built<Quibra_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("abc"); }),
         Cat(Hex({2, 0, 0, 0, 'a', 'b', 'c'}), Zeros(5))},
        {"fresh Pavor_2 MSCG_100", Built<Pavor_2_MSCG_100>([](auto&) {}), Hex({100, 0, 0, 0, 0, 0})},
        {"fresh Quibra_2 MSCG_100", Built<Quibra_2_MSCG_100>([](auto&) {}), Cat(Hex({100, 0, 0, 0}), Zeros(6))},
        {"fresh Quibra_2 STSS_13", Built<Quibra_2_STSS_13>([](auto&) {}), Hex({13, 0, 0, 0, 0, 0})},
        {"fresh Pavor_2 STSS_13", Built<Pavor_2_STSS_13>([](auto&) {}), Hex({13, 0, 0, 0, 0, 0})},
        {"exposure 540", Built<Quibra_2_CAIS_9>([](auto& c) { SetDeclared(c, 0, 540); }),
         Hex({9, 0, 0, 0, 0x1C, 0x02})},
    });
    // Lower-case and upper-case codes both have to survive the conversion to text, because case is
    // part of the code.
    EXPECT_EQ(CommandCodeToString(Quibra_1_cmes_0().GetCode()), "cmes");
    EXPECT_EQ(CommandCodeToString(Pavor_2_CLSS_12().GetCode()), "CLSS");
}

TEST(QuibraCatalogue, DeclaredRanges) {
    // Where both refused neighbours surround a single value, as with MeasCondType from 0 to 0, the
    // field accepts nothing but that value. MeasCondArea reaches 2 here, whereas the Pavor
    // protocol-1 classes stop at 1.
    CheckBoundsCases({
        DECLARED(Quibra_1_CDTS_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Quibra_1_CDTG_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Quibra_1_CDTS_1, 0, "MeasCondType", 0, 0, -1, 1),
        DECLARED(Quibra_1_CDTG_1, 1, "MeasCondArea", 0, 2, -1, 3),
        DECLARED(Quibra_1_UDTS_3, 1, "MeasCondArea", 0, 2, -1, 3),
        DECLARED(Quibra_1_UDTG_3, 2, "DataType", 0, 1, -1, 2),
        DECLARED(Quibra_1_CLSG_6, 0, "UserCalEnable", 0, 1, -1, 2),
        DECLARED(Quibra_1_MCNG_2, 0, "MeasCondArea", 0, 2, -1, 3),
        DECLARED(Quibra_1_MCNS_2, 0, "MeasCondArea", 0, 2, -1, 3),
        DECLARED(Quibra_1_MCNG_24, 0, "MeasCondDetectMask", 0, 1, -1, 2),
        DECLARED(Quibra_1_MCNS_24, 0, "MeasCondDetectMask", 0, 1, -1, 2),
        DECLARED(Quibra_1_STSG_10, 0, "Motor_Control_Area", 0, 1, -1, 2),
        DECLARED(Quibra_1_MSCG_100, 0, "MeasCondType", 0, 0, -1, 1),
        DECLARED(Quibra_1_MSCG_100, 1, "DataType", 0, 1, -1, 2),
        DECLARED(Quibra_1_MSCG_100, 2, "IsTrigger", 0, 1, -1, 2),
        DECLARED(Quibra_1_MTRS_4, 8, "MeasTimesForRef_UV100", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Quibra_1_MTRG_5, 2, "TimesForLightTrap", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Quibra_1_MTRS_6, 1, "FlashTimesForColor_Xe1", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Quibra_1_STSS_6, 1, "Year", 0, 99, -1, 100),
        DECLARED(Quibra_1_STSS_6, 2, "Month", 1, 12, 0, 13),
        DECLARED(Quibra_1_STSS_6, 3, "Date", 1, 31, 0, 32),
        DECLARED(Quibra_1_STSS_6, 4, "Hour", 0, 23, -1, 24),
        DECLARED(Quibra_1_STSS_6, 6, "Second", 0, 59, -1, 60),
        DECLARED(Quibra_1_cget_9, 1, "MeasCondArea", 0, 2, -1, 3),
        DECLARED(Quibra_1_cmes_0, 0, "mesAttribForFlash", 0, 1, -1, 2),
        DECLARED(Quibra_2_CAIS_9, 0, "ExposureTime", 0, 540, -1, 541),
        DECLARED(Pavor_2_CAIG_9, 0, "ExposureTime", 0, 540, -1, 541),
        DECLARED(Quibra_2_CLSS_12, 0, "EnableClearUsingCalibrationInterval", 0, 1, -1, 2),
        DECLARED(Pavor_2_MSCG_100, 0, "IsTrigger", 0, 0, -1, 1),
    }, 0);
    // The spectra and calibration tables: whole lists within their bounds.
    const auto refusedList = [](InstrumentCommand& c, std::size_t index, std::vector<double> values) {
        // Takes the bounds from the field itself, so the refusal is tested against what the class
        // declares and not against numbers repeated in the test. The field must have a declared
        // range for the result to mean anything.
        const SimRange& r = c.ParamAt(index).Range();
        ExpectRefused([&] { c.SetCheckedArray(index, values, r.min, r.max); }, c.ParamAt(index).Name());
    };
    Quibra_1_CDTS_1 white;
    Quibra_1_MSCG_100 latest1;
    Quibra_2_MSCG_100 latest2;
    Pavor_2_MSCG_100 pavor;
    std::vector<double> calibration(39, 150.0);
    // A list lying wholly on the upper bound is accepted. Raising one element to 150.1 afterwards
    // must get the whole list refused.
    white.SetCheckedArray(3, calibration, 50, 150);
    calibration[5] = 150.1;
    refusedList(white, 3, calibration);
    // Protocol 1 must refuse -2.5 in its spectrum. The same value lies inside the protocol-2 range
    // of -10 to 300 checked next.
    refusedList(latest1, 3, std::vector<double>(39, -2.5));
    const SimRange& wide = latest2.ParamAt(3).Range();
    EXPECT_EQ(wide.min, -10);
    EXPECT_EQ(wide.max, 300);
    // Begins at 1 because field 0 is the trigger flag; fields 1 to 3 are the three spectra.
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(pavor.ParamAt(i).Range().min, -10) << i;
}

// Three kinds of relation are tested. Twins of the two lines share code and variant, read and
// write classes share only the variant, and the remaining calls compare layouts across protocols
// or with Rilko. Editing a field in one of these classes means editing its partners, or listing
// the difference here.
TEST(QuibraCatalogue, TwinsAndRepeatedLayouts) {
    // The seven protocol-2 twins of the two lines.
    CheckPairsAgree({
        PAIR_OF(Quibra_2_CAIG_9, Pavor_2_CAIG_9), PAIR_OF(Quibra_2_CAIS_9, Pavor_2_CAIS_9),
        PAIR_OF(Quibra_2_CLSG_6, Pavor_2_CLSG_6), PAIR_OF(Quibra_2_CLSG_12, Pavor_2_CLSG_12),
        PAIR_OF(Quibra_2_CLSS_12, Pavor_2_CLSS_12), PAIR_OF(Quibra_2_STSG_4, Pavor_2_STSG_4),
        PAIR_OF(Quibra_2_STSS_13, Pavor_2_STSS_13),
    }, PairShares::CodeAndVariant);
    // Reading and writing classes of one record.
    CheckPairsAgree({
        PAIR_OF(Quibra_1_CAIG_6, Quibra_1_CAIS_6), PAIR_OF(Quibra_1_CDTG_0, Quibra_1_CDTS_0),
        PAIR_OF(Quibra_1_CDTG_1, Quibra_1_CDTS_1), PAIR_OF(Quibra_1_MCNG_2, Quibra_1_MCNS_2),
        PAIR_OF(Quibra_1_MCNG_24, Quibra_1_MCNS_24), PAIR_OF(Quibra_1_MTRG_4, Quibra_1_MTRS_4),
        PAIR_OF(Quibra_1_MTRG_5, Quibra_1_MTRS_5), PAIR_OF(Quibra_1_MTRG_6, Quibra_1_MTRS_6),
        PAIR_OF(Quibra_1_UDTG_2, Quibra_1_UDTS_2), PAIR_OF(Quibra_1_UDTG_3, Quibra_1_UDTS_3),
        PAIR_OF(Quibra_2_CAIG_9, Quibra_2_CAIS_9), PAIR_OF(Quibra_2_CLSG_12, Quibra_2_CLSS_12),
    }, PairShares::Variant);
    // Protocol-1 layouts the protocol-2 Quibra classes repeat; the wider
    // simulated spectrum of protocol 2.
    ExpectSameLayout(Quibra_1_CLSG_6(), Quibra_2_CLSG_6());
    ExpectSameLayout(Quibra_1_STSG_4(), Quibra_2_STSG_4());
    // The braces list the fields whose range differs in the second class, with the bounds expected
    // there. Everything else about the two layouts has to match.
    ExpectSameLayout(Quibra_1_MSCG_100(), Quibra_2_MSCG_100(), {{"Ref1", -10, 300}});
    // The Rilko classes of the same records.
    ExpectSameLayout(Rilko_2_CAIG_9(), Quibra_2_CAIG_9());
    // Compared with the Pavor class, not the Quibra one. The pair check above already ties those
    // two together, so a change to either is noticed.
    ExpectSameLayout(Rilko_2_CLSS_12(), Pavor_2_CLSS_12());
    ExpectSameLayout(Rilko_1_CAIS_6(), Quibra_1_CAIS_6());
    ExpectSameLayout(Rilko_1_STSS_6(), Quibra_1_STSS_6(), {{"Year", 0, 99}});
    ExpectSameLayout(Rilko_1_MCNG_2(), Quibra_1_MCNG_2(), {{"MeasCondArea", 0, 2}});
}

TEST(QuibraCatalogue, RepliesFillTheirFieldsAndShortOnesAreRefused) {
    Bytes spectrum;
    for (int i = 0; i < 39; ++i) {
        const float v = static_cast<float>(i) - 1.5f;
        // Appends the four raw bytes of the float in the host's order. The values run from -1.5 to
        // 36.5 in steps of 1, all exact in a float, so the equality checks below need no
        // tolerance.
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        spectrum.insert(spectrum.end(), p, p + 4);
    }
    auto latest = Parsed<Quibra_1_MSCG_100>(Reply(Quibra_1_MSCG_100(), spectrum));
    EXPECT_EQ(latest.Ref1->values[0], -1.5f);
    EXPECT_EQ(latest.Ref1->values[38], 36.5f);
    // A full body is 39 * 4 = 156 bytes, so 155 is one short and parsing must fail.
    auto shortLatest = Parsed<Quibra_1_MSCG_100>(Reply(Quibra_1_MSCG_100(), Bytes(155, 0x40)), false);
    // The refused bytes were 0x40, not zero, so a parser that had stored the complete leading
    // floats before noticing the missing byte would leave non-zero values here.
    EXPECT_EQ(shortLatest.Ref1->values, std::vector<float>(39, 0.0f));

    // The 312 zero bytes cover the first two lists, 2 * 156, so the spectrum lands in Ref3. The
    // short reply below has 467 bytes where 3 * 156 = 468 are needed.
    auto pavor = Parsed<Pavor_2_MSCG_100>(Reply(Pavor_2_MSCG_100(), Cat(Cat(Zeros(312), spectrum), Bytes{})));
    EXPECT_EQ(pavor.Ref3->values[38], 36.5f);
    Parsed<Pavor_2_MSCG_100>(Reply(Pavor_2_MSCG_100(), Zeros(467)), false);

    // After the variant come four 16-bit X positions and then four Y positions, 4 + 8 + 8 = 20
    // bytes. The pair F4 01 reads as 500, which shows that the low byte comes first.
    auto marks = Parsed<Quibra_1_CAIG_6>(Hex({6, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0xF4, 1, 6, 0, 7, 0, 8, 0}));
    EXPECT_EQ(marks.MaskMarkingPosX->values, (std::vector<std::uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(marks.MaskMarkingPosY->values, (std::vector<std::uint16_t>{500, 6, 7, 8}));
    auto id = Parsed<Quibra_1_UDTG_2>(Hex({2, 0, 0, 0, 'I', 'D', 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(id.UserCalId->bytes[1], 'D');
    // A writing class's reply needs only its variant number.
    Parsed<Quibra_1_MCNS_2>(Hex({2, 0, 0, 0}));
}

TEST(QuibraCatalogue, FieldsAreNamedAsTheirOfflineKeysAndCopiesShareThem) {
    EXPECT_EQ(Quibra_1_MCNG_24().KeyOf(*Quibra_1_MCNG_24().MeasCondDetectMask), "MCN_24_MeasCondDetectMask");
    EXPECT_EQ(Quibra_1_STSG_10().KeyOf(*Quibra_1_STSG_10().Motor_Control_Area), "STS_10_Motor_Control_Area");
    EXPECT_EQ(Quibra_1_CLSG_6().KeyOf(*Quibra_1_CLSG_6().UserCalEnable), "CLS_6_UserCalEnable");
    EXPECT_EQ(Quibra_1_MTRG_6().KeyOf(*Quibra_1_MTRG_6().FlashTimesForNe), "MTR_6_FlashTimesForNe");
    // The zero-date writer fills a copy: the source sends what the copy holds.
    Quibra_1_STSS_6 source;
    Quibra_1_STSS_6 copy = source;
    SetDeclared(copy, 1, 26);
    EXPECT_EQ(source.Year->value, 26);
    EXPECT_EQ(source.GetIdBlock(), copy.GetIdBlock());
    // Year sits at byte 6, after four variant bytes and the two bytes of field 0. Code that fills
    // a copy and sends the source relies on this sharing; with separate fields the source would
    // send its old year.
    EXPECT_EQ(source.MakeSendPayload()[6], 26);
}

}  // namespace
