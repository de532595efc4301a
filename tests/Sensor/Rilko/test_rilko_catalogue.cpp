// The Rilko protocol-1 and protocol-2 classes against their class index
// (code, variant, field counts, payload sizes), golden request and reply
// payloads, the twins they share a layout with, their offline keys, copies
// and moves, and reply parsing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Sensor/Halvo/Halvo1Commands.h"
#include "Sensor/Nerro/Nerro1Commands.h"
#include "Sensor/Rilko/RilkoCommands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace rilko_catalogue {

using namespace CommandCatalogue;

// The value's own memory is copied, so the bytes are little-endian only on a little-endian host,
// and T must be trivially copyable for the memcpy to be valid. LE<float>(-1.5f), bit pattern
// 0xBFC00000, gives 00 00 C0 BF.
template <class T> Bytes LE(T v) {
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

// Payload sizes count the four-byte variant in front of the fields. READ gives the reply's field
// count and size, WRITE the request's, and ROW gives request fields, reply fields, request bytes
// and reply bytes in that order. Rilko_1_FLOG_1 with 3, 2, 10, 628 is three two-byte selectors
// after the variant (4 + 6 = 10) and two tables of 39 doubles (4 + 2 * 312 = 628). Where a read
// class has a write twin, a resized field usually changes both rows.
TEST(RilkoCatalogue, EveryProtocol1ClassMatchesTheClassIndex) {
    CheckRows({
        // camera, calibration and trigger
        READ(Rilko_1_CAIG_4, 1, 24), READ(Rilko_1_CAIG_5, 2, 6), READ(Rilko_1_CAIG_6, 2, 20),
        READ(Rilko_1_CAIG_7, 2, 20), READ(Rilko_1_CAIG_8, 1, 24), WRITE(Rilko_1_CAIS_3, 1, 6),
        WRITE(Rilko_1_CAIS_4, 1, 24), WRITE(Rilko_1_CAIS_5, 2, 6), WRITE(Rilko_1_CAIS_6, 2, 20),
        WRITE(Rilko_1_CAIS_7, 2, 20), WRITE(Rilko_1_CAIS_8, 1, 24), WRITE(Rilko_1_CALB_0, 1, 6),
        READ(Rilko_1_CDTG_0, 1, 8), ROW(Rilko_1_CDTG_1, 3, 1, 10, 316), READ(Rilko_1_CDTG_2, 1, 8),
        ROW(Rilko_1_CDTG_3, 1, 1, 6, 12), READ(Rilko_1_CDTG_13, 7, 26), READ(Rilko_1_CDTG_23, 7, 26),
        WRITE(Rilko_1_CDTS_0, 1, 8), WRITE(Rilko_1_CDTS_1, 4, 322), WRITE(Rilko_1_CDTS_2, 1, 8),
        WRITE(Rilko_1_CDTS_3, 2, 14), WRITE(Rilko_1_CDTS_13, 7, 26), WRITE(Rilko_1_CDTS_23, 7, 26),
        READ(Rilko_1_COMG_4, 1, 6), WRITE(Rilko_1_COMS_4, 0, 4),
        // fluorescence and UV adjustment
        ROW(Rilko_1_FLOG_0, 2, 7, 8, 12), ROW(Rilko_1_FLOG_1, 3, 2, 10, 628), ROW(Rilko_1_FLOG_2, 3, 8, 10, 68),
        READ(Rilko_1_FLOG_5, 1, 6), READ(Rilko_1_FLOG_10, 1, 5), ROW(Rilko_1_FLOG_13, 1, 10, 5, 32),
        WRITE(Rilko_1_FLOS_0, 9, 16), WRITE(Rilko_1_FLOS_1, 5, 634), WRITE(Rilko_1_FLOS_2, 11, 74),
        WRITE(Rilko_1_FLOS_3, 2, 8), WRITE(Rilko_1_FLOS_4, 1, 6), WRITE(Rilko_1_FLOS_5, 1, 6),
        WRITE(Rilko_1_FLOS_6, 4, 12), WRITE(Rilko_1_FLOS_13, 11, 33),
        // measurement conditions
        READ(Rilko_1_MCNG_1, 1, 6), READ(Rilko_1_MCNG_2, 1, 6), READ(Rilko_1_MCNG_4, 1, 6),
        READ(Rilko_1_MCNG_19, 1, 6), READ(Rilko_1_MCNG_24, 1, 6), READ(Rilko_1_MCNG_25, 1, 6),
        WRITE(Rilko_1_MCNS_1, 1, 6), WRITE(Rilko_1_MCNS_2, 1, 6), WRITE(Rilko_1_MCNS_3, 1, 6),
        WRITE(Rilko_1_MCNS_4, 1, 6), WRITE(Rilko_1_MCNS_19, 1, 6), WRITE(Rilko_1_MCNS_24, 1, 6),
        WRITE(Rilko_1_MCNS_25, 1, 6), READ(Rilko_1_MSCG_15, 5, 10),
        // latest data, counters, status and lamp checks
        ROW(Rilko_1_MSCG_100, 3, 4, 10, 476), READ(Rilko_1_MTRG_1, 1, 6), WRITE(Rilko_1_MTRS_1, 1, 6),
        WRITE(Rilko_1_MTRS_2, 6, 10), READ(Rilko_1_MTRG_3, 1, 8), WRITE(Rilko_1_MTRS_3, 1, 8),
        READ(Rilko_1_MTRG_4, 15, 64), WRITE(Rilko_1_MTRS_4, 15, 64), READ(Rilko_1_MTRG_5, 4, 20),
        WRITE(Rilko_1_MTRS_5, 4, 20), READ(Rilko_1_MTRG_6, 6, 28), WRITE(Rilko_1_MTRS_6, 6, 28),
        ROW(Rilko_1_MTRG_7, 1, 2, 6, 12), WRITE(Rilko_1_MTRS_7, 2, 10), READ(Rilko_1_MTRG_8, 2, 12),
        WRITE(Rilko_1_MTRS_8, 2, 12), READ(Rilko_1_STSG_10, 1, 6), WRITE(Rilko_1_STSS_6, 7, 12),
        WRITE(Rilko_1_STSS_7, 6, 10), WRITE(Rilko_1_STSS_8, 6, 10), WRITE(Rilko_1_STSS_9, 6, 10),
        ROW(Rilko_1_cget_9, 4, 2, 12, 324), ROW(Rilko_1_cmes_0, 1, 2, 6, 324), ROW(Rilko_1_gget_14, 1, 2, 6, 20),
        // user calibration and wavelength correction
        READ(Rilko_1_UDTG_2, 1, 12), WRITE(Rilko_1_UDTS_2, 1, 12), ROW(Rilko_1_UDTG_3, 3, 1, 10, 316),
        WRITE(Rilko_1_UDTS_3, 4, 322), READ(Rilko_1_UDTG_13, 7, 26), WRITE(Rilko_1_UDTS_13, 7, 26),
        READ(Rilko_1_WLCG_0, 1, 6), WRITE(Rilko_1_WLCS_0, 1, 6), READ(Rilko_1_WLCG_1, 1, 6),
        WRITE(Rilko_1_WLCS_1, 1, 6), ROW(Rilko_1_WLCG_2, 1, 10, 6, 35), WRITE(Rilko_1_WLCS_2, 11, 37),
    }, "Rilko_1_");
}

// MSCG_100 repeats the protocol-1 figures: its 476 reply bytes are the variant, three tables of 39
// four-byte values (468) and a four-byte gloss value. The other six classes carry a single
// two-byte field, hence 6 bytes.
TEST(RilkoCatalogue, EveryProtocol2ClassMatchesTheClassIndex) {
    CheckRows({READ(Rilko_2_CAIG_9, 1, 6), WRITE(Rilko_2_CAIS_9, 1, 6), READ(Rilko_2_CLSG_12, 1, 6),
               WRITE(Rilko_2_CLSS_12, 1, 6), WRITE(Rilko_2_MCNS_24, 1, 6), ROW(Rilko_2_MSCG_100, 3, 4, 10, 476),
               WRITE(Rilko_2_STSS_13, 1, 6)},
              "Rilko_2_");
}

// Expected bytes are written out by hand, not built by the classes, so a change of field order,
// width or default shows as a different payload. Fields that were not set travel as zeros, which
// is what the Zeros() tails cover.
TEST(RilkoCatalogue, GoldenRequests) {
    // Fields are addressed by position and the value is passed as a double, so one helper serves
    // fields of different widths.
    const auto declared = [](InstrumentCommand& c, std::size_t i, double v) { SetDeclared(c, i, v); };
    CheckWireCases({
        {"COMS_4", Built<Rilko_1_COMS_4>([](auto&) {}), Hex({4, 0, 0, 0})},
        {"fresh MSCG_100", Built<Rilko_1_MSCG_100>([](auto&) {}), Cat(Hex({100, 0, 0, 0}), Zeros(6))},
        {"STSS_6", Built<Rilko_1_STSS_6>([&](auto& c) {
             // This field has no declared range, so it is written straight into value; the six
             // clock fields after it go through the declared store.
             c.CalibrationType->value = 1;
             const double v[] = {24, 3, 5, 9, 7, 2};
             // The index is shifted by one because field 0 is the calibration type, so v[0] = 24
             // lands in the year and v[5] = 2 in the second.
             for (std::size_t i = 0; i < 6; ++i) declared(c, i + 1, v[i]);
         }),
         Hex({6, 0, 0, 0, 1, 0, 24, 3, 5, 9, 7, 2})},
        {"STSS_7", Built<Rilko_1_STSS_7>([&](auto& c) { declared(c, 0, 24); }), Cat(Hex({7, 0, 0, 0, 24}), Zeros(5))},
        {"STSS_13", Built<Rilko_2_STSS_13>([](auto& c) { c.CalibrationStatusClear->value = 1; }),
         Hex({13, 0, 0, 0, 1, 0})},
        {"CAIS_4 with five bytes", Built<Rilko_1_CAIS_4>([](auto& c) { c.CameraID->SetText("HUB01"); }),
         Cat(Hex({4, 0, 0, 0, 'H', 'U', 'B', '0', '1'}), Zeros(15))},
        {"FLOS_0 for 2024-06-30 12:34:56", Built<Rilko_1_FLOS_0>([&](auto& c) {
             // The year has one byte on the wire and 2024 would not fit, so only 2024 % 100 = 24
             // is sent. The first three values take two bytes each and the six clock values one
             // each: 4 + 6 + 6 = 16 bytes.
             const double v[] = {1, 2, 3, 2024 % 100, 6, 30, 12, 34, 56};
             for (std::size_t i = 0; i < 9; ++i) declared(c, i, v[i]);
         }),
         Hex({0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 24, 6, 30, 12, 34, 56})},
        {"FLOS_13", Built<Rilko_1_FLOS_13>([&](auto& c) { declared(c, 0, 96); }),
         Cat(Hex({13, 0, 0, 0, 96}), Zeros(28))},
        {"CAIS_5", Built<Rilko_1_CAIS_5>([&](auto& c) { declared(c, 0, -50); declared(c, 1, 50); }),
         Hex({5, 0, 0, 0, 0xCE, 50})},
    });
    EXPECT_EQ(CommandCodeToString(Rilko_1_COMS_4().GetCode()), "COMS");
    EXPECT_EQ(CommandCodeToString(Rilko_1_cget_9().GetCode()), "cget");
    // The first letter sits in the lowest byte: 'c' 0x63, 'g' 0x67, 'e' 0x65 and 't' 0x74 combine
    // to 0x74656763. Letter case is part of the code.
    EXPECT_EQ(Rilko_1_cget_9().GetCode(), 0x74656763u);
}

TEST(RilkoCatalogue, CompleteRepliesFillEveryField) {
    Bytes flo;
    // The first table rises in steps of 5, so its last element is 38 * 5 = 190. The second runs
    // from -0.5 to -38.5; with different values in each, swapped tables or a wrong offset would be
    // caught.
    for (int i = 0; i < 39; ++i) flo = Cat(flo, LE<double>(i * 5.0));
    for (int i = 0; i < 39; ++i) flo = Cat(flo, LE<double>(-i - 0.5));
    // Two tables of 39 eight-byte doubles make 624 bytes; with the four-byte variant that is the
    // 628 of the class index. A wrong body stops the test here, before a parse result could
    // mislead.
    ASSERT_EQ(flo.size(), 624u);
    auto coef = Parsed<Rilko_1_FLOG_1>(Reply(Rilko_1_FLOG_1(), flo));
    EXPECT_EQ(coef.FluCoef->values[38], 190.0);
    EXPECT_EQ(coef.FluRefCorrVal->values[0], -0.5);
    EXPECT_EQ(coef.FluRefCorrVal->values[38], -38.5);

    Bytes uuid;
    // Sixteen different bytes, 0xA0 to 0xAF, so a uuid read from a shifted offset cannot compare
    // equal.
    for (int i = 0; i < 16; ++i) uuid.push_back(static_cast<std::uint8_t>(0xA0 + i));
    auto white = Parsed<Rilko_1_CDTG_13>(Reply(Rilko_1_CDTG_13(), Cat(Hex({24, 3, 5, 9, 7, 2}), uuid)));
    EXPECT_EQ(white.Year->value, 24);
    EXPECT_EQ(white.Montth->value, 3);
    EXPECT_EQ(white.Second->value, 2);
    EXPECT_EQ(white.uuid->values, uuid);

    // The record is packed without padding: six clock bytes, two four-byte floats, one correction
    // byte and sixteen uuid bytes give 6 + 8 + 1 + 16 = 31. Both floats therefore start at offsets
    // that are not multiples of four (6 and 10).
    const Bytes wlc = Cat(Cat(Cat(Hex({25, 12, 31, 23, 59, 58}), LE<float>(-1.5f)), LE<float>(25.25f)),
                          Cat(Hex({1}), uuid));
    ASSERT_EQ(wlc.size(), 31u);
    auto diag = Parsed<Rilko_1_WLCG_2>(Reply(Rilko_1_WLCG_2(), wlc));
    EXPECT_EQ(diag.Minute->value, 59);
    // Exact comparison works because -1.5 and 25.25 have exact float representations.
    EXPECT_EQ(diag.WaveShiftVal->value, -1.5f);
    EXPECT_EQ(diag.WaveCalTemperture->value, 25.25f);
    EXPECT_EQ(diag.WaveCalCorrection->value, 1);
    EXPECT_EQ(diag.WaveCalDiagUuid->values, uuid);

    EXPECT_EQ(Parsed<Rilko_1_MCNG_19>(Hex({19, 0, 0, 0, 10, 0})).MeasCondUV->value, 10);
    // Only half of the two-byte field is present, and the second argument states that parse has to
    // return false.
    Parsed<Rilko_1_MCNG_19>(Hex({19, 0, 0, 0, 10}), false);

    // Five fields share six bytes: four single-byte values and a two-byte one. The third is
    // signed, so 0xFF reads as -1, and E8 03 is 0x03E8 = 1000.
    auto trace = Parsed<Rilko_1_MSCG_15>(Hex({15, 0, 0, 0, 1, 0, 0xFF, 96, 0xE8, 0x03}));
    EXPECT_EQ(trace.TraceabilityGcalTable->value, -1);
    EXPECT_EQ(trace.TraceabilityDiagTable->value, 1000);

    EXPECT_EQ(Parsed<Rilko_1_MSCG_100>(Reply(Rilko_1_MSCG_100(), Zeros(472))).Gloss->value, 0.0f);
    // One byte less than the 472 needed cuts into the gloss value, the last field, and the whole
    // reply counts as failed.
    Parsed<Rilko_1_MSCG_100>(Reply(Rilko_1_MSCG_100(), Zeros(471)), false);
}

TEST(RilkoCatalogue, ShortAndErrorRepliesKeepWhatTheyHold) {
    // Too short for the white data: refused, the field untouched.
    auto white = Parsed<Rilko_1_CDTG_1>(Reply(Rilko_1_CDTG_1(), Bytes(311, 0x40)), false);
    // The field starts out with 39 zeros. Eight 0x40 bytes would decode to about 32.5, so a
    // partial fill could not pass for the initial state.
    EXPECT_EQ(white.WhiteCalData->values, std::vector<double>(39, 0.0));

    // The fields before the one that does not fit keep what was received.
    auto diag = Parsed<Rilko_1_WLCG_2>(Reply(Rilko_1_WLCG_2(), Cat(Hex({25, 12, 31, 23, 59, 58}), LE<float>(2.0f))),
                                       false);
    // The body ends after ten bytes: the clock and the first float fit, the second float finds
    // nothing left. A failed parse can thus leave a command half filled, so callers must look at
    // the result before using the fields.
    EXPECT_EQ(diag.Year->value, 25);
    EXPECT_EQ(diag.WaveShiftVal->value, 2.0f);
    EXPECT_EQ(diag.WaveCalTemperture->value, 0.0f);

    // An error status fills nothing and still parses.
    Rilko_1_CDTG_1 refused;
    // The payload handed over with this status is complete, 312 bytes of data, so the status alone
    // keeps the table empty.
    const InstrumentStatus error{{'E', 'R', '0', '1'}, 3};
    // True means that the reply was accepted, not that it brought data; GetStatus() has to be
    // consulted to tell the two apart.
    EXPECT_TRUE(refused.parse(refused.GetCode(), error, Reply(refused, Bytes(312, 0x40))));
    EXPECT_EQ(refused.WhiteCalData->values, std::vector<double>(39, 0.0));
    EXPECT_EQ(refused.GetStatus().number, 3);
}

// The two classes of a pair differ in the last letter of the code (G or S), so only the variant is
// compared along with the fields. Pairs whose declared ranges differ are not listed: MCNG_24
// limits its field to 0 to 1, while MCNS_24 leaves it open.
TEST(RilkoCatalogue, ReadAndWriteClassesOfOneRecordAgree) {
    CheckPairsAgree({
        PAIR_OF(Rilko_1_CAIG_4, Rilko_1_CAIS_4), PAIR_OF(Rilko_1_CAIG_5, Rilko_1_CAIS_5),
        PAIR_OF(Rilko_1_CAIG_6, Rilko_1_CAIS_6), PAIR_OF(Rilko_1_CAIG_7, Rilko_1_CAIS_7),
        PAIR_OF(Rilko_1_CAIG_8, Rilko_1_CAIS_8), PAIR_OF(Rilko_1_CDTG_0, Rilko_1_CDTS_0),
        PAIR_OF(Rilko_1_CDTG_1, Rilko_1_CDTS_1), PAIR_OF(Rilko_1_CDTG_2, Rilko_1_CDTS_2),
        PAIR_OF(Rilko_1_CDTG_3, Rilko_1_CDTS_3), PAIR_OF(Rilko_1_CDTG_13, Rilko_1_CDTS_13),
        PAIR_OF(Rilko_1_CDTG_23, Rilko_1_CDTS_23), PAIR_OF(Rilko_1_FLOG_0, Rilko_1_FLOS_0),
        PAIR_OF(Rilko_1_FLOG_2, Rilko_1_FLOS_2), PAIR_OF(Rilko_1_FLOG_5, Rilko_1_FLOS_5),
        PAIR_OF(Rilko_1_MCNG_1, Rilko_1_MCNS_1), PAIR_OF(Rilko_1_MCNG_2, Rilko_1_MCNS_2),
        PAIR_OF(Rilko_1_MCNG_4, Rilko_1_MCNS_4), PAIR_OF(Rilko_1_MCNG_19, Rilko_1_MCNS_19),
        PAIR_OF(Rilko_1_MTRG_1, Rilko_1_MTRS_1), PAIR_OF(Rilko_1_MTRG_3, Rilko_1_MTRS_3),
        PAIR_OF(Rilko_1_MTRG_4, Rilko_1_MTRS_4), PAIR_OF(Rilko_1_MTRG_5, Rilko_1_MTRS_5),
        PAIR_OF(Rilko_1_MTRG_6, Rilko_1_MTRS_6), PAIR_OF(Rilko_1_MTRG_8, Rilko_1_MTRS_8),
        PAIR_OF(Rilko_1_UDTG_2, Rilko_1_UDTS_2), PAIR_OF(Rilko_1_UDTG_3, Rilko_1_UDTS_3),
        PAIR_OF(Rilko_1_UDTG_13, Rilko_1_UDTS_13), PAIR_OF(Rilko_1_WLCG_0, Rilko_1_WLCS_0),
        PAIR_OF(Rilko_1_WLCG_1, Rilko_1_WLCS_1), PAIR_OF(Rilko_1_WLCG_2, Rilko_1_WLCS_2),
        PAIR_OF(Rilko_2_CAIG_9, Rilko_2_CAIS_9), PAIR_OF(Rilko_2_CLSG_12, Rilko_2_CLSS_12),
    }, PairShares::Variant);
    // The white and gloss records, and the user record, share one layout.
    CheckPairsAgree({PAIR_OF(Rilko_1_CDTG_13, Rilko_1_CDTG_23), PAIR_OF(Rilko_1_CDTG_13, Rilko_1_UDTG_13)});
}

// These twins carry the same code as well as the same variant, so a change to one class has to be
// made in its counterpart too.
TEST(RilkoCatalogue, TwinsOfOtherLinesAndVersions) {
    CheckPairsAgree({
        PAIR_OF(Rilko_1_MSCG_100, Rilko_2_MSCG_100), PAIR_OF(Rilko_1_CALB_0, Halvo_1_CALB_0),
        PAIR_OF(Rilko_1_CDTG_0, Halvo_1_CDTG_0), PAIR_OF(Rilko_1_CDTS_0, Halvo_1_CDTS_0),
        PAIR_OF(Rilko_1_CDTG_2, Halvo_1_CDTG_2), PAIR_OF(Rilko_1_CDTS_2, Halvo_1_CDTS_2),
        PAIR_OF(Rilko_1_CDTG_3, Halvo_1_CDTG_3), PAIR_OF(Rilko_1_CDTS_3, Halvo_1_CDTS_3),
        PAIR_OF(Rilko_1_MTRG_3, Halvo_1_MTRG_3), PAIR_OF(Rilko_1_MTRG_7, Halvo_1_MTRG_7),
        PAIR_OF(Rilko_1_MTRS_7, Halvo_1_MTRS_7), PAIR_OF(Rilko_1_UDTG_2, Halvo_1_UDTG_2),
        PAIR_OF(Rilko_1_MCNS_3, Nerro_1_MCNS_3),
    }, PairShares::CodeAndVariant);
    // Same layout; the Rilko lines bound what the other classes leave open.
    ExpectSameLayout(Rilko_1_MCNS_24(), Rilko_2_MCNS_24(), {{"MeasCondDetectMask", 0, 1}});
    // Argument order matters: the class without the limits comes first, and the listed ranges are
    // those of the second. The upper limit 2147483647 is the largest signed 32-bit value, so in
    // effect it excludes negative counts.
    ExpectSameLayout(Nerro_1_cmes_0(), Rilko_1_cmes_0(),
                     {{"mesAttribForFlash", 0, 1}, {"countRef", 0, 2147483647}});
    ExpectSameLayout(Nerro_1_gget_14(), Rilko_1_gget_14(), {{"countRef", 0, 2147483647}});
}

// The key drops the G or S of the code, so CDTG_23 and CDTS_23 would both give CDT_23_Montth and a
// written record can be found by its reader. Field spellings are part of the key: correcting
// "Montth" or "Temperture" would change it. The field passed in belongs to another temporary, so
// its name counts, not its address.
TEST(RilkoCatalogue, FieldsAreNamedAsTheirOfflineKeys) {
    EXPECT_EQ(Rilko_1_CDTG_13().KeyOf(*Rilko_1_CDTG_13().Montth), "CDT_13_Montth");
    EXPECT_EQ(Rilko_1_CDTS_23().KeyOf(*Rilko_1_CDTS_23().Montth), "CDT_23_Montth");
    EXPECT_EQ(Rilko_1_UDTG_13().KeyOf(*Rilko_1_UDTG_13().Montth), "UDT_13_Montth");
    EXPECT_EQ(Rilko_1_WLCG_2().KeyOf(*Rilko_1_WLCG_2().WaveCalTemperture), "WLC_2_WaveCalTemperture");
    EXPECT_EQ(Rilko_1_STSG_10().KeyOf(*Rilko_1_STSG_10().Motor_Control_Area), "STS_10_Motor_Control_Area");
    EXPECT_EQ(Rilko_1_FLOG_13().KeyOf(*Rilko_1_FLOG_13().Month), "FLO_13_Month");
}

// C needs Year at position 3 plus the MeasCondArea, FluCoefMode and Second members, which both
// FLOS_0 and FLOG_0 have. Copying shares the fields; moving empties the source's field pointers
// but leaves it holding the same block.
template <class C> void ExpectCopyAndMoveShareTheBlock() {
    C source;
    C copy = source;
    // A failed ASSERT returns from this helper only, not from the calling test, and needs the
    // helper to return void.
    ASSERT_STREQ(copy.ParamAt(3).Name(), "Year");
    SetDeclared(copy, 3, 24);
    EXPECT_EQ(source.Year->value, 24);
    EXPECT_EQ(source.Year, copy.Year);
    EXPECT_EQ(source.GetIdBlock(), copy.GetIdBlock());

    // The block is remembered before the move so that both objects can be compared with it
    // afterwards.
    const auto block = source.GetIdBlock();
    C moved = std::move(source);
    EXPECT_EQ(moved.Year->value, 24);
    EXPECT_EQ(moved.GetIdBlock(), block);
    EXPECT_EQ(source.GetIdBlock(), block);  // NOLINT(bugprone-use-after-move)
    // After a move the source's field members are null and must not be dereferenced; its fields
    // remain reachable through the block alone.
    EXPECT_EQ(source.MeasCondArea, nullptr);
    EXPECT_EQ(source.FluCoefMode, nullptr);
    EXPECT_EQ(source.Year, nullptr);
    EXPECT_EQ(source.Second, nullptr);
    // The block still holds every field, so both serialise the same.
    EXPECT_EQ(source.MakeSendPayload(), moved.MakeSendPayload());
}

TEST(RilkoCatalogue, CopiesShareFieldsAndMovesTakeTheMembers) {
    ExpectCopyAndMoveShareTheBlock<Rilko_1_FLOS_0>();
    ExpectCopyAndMoveShareTheBlock<Rilko_1_FLOG_0>();
    Rilko_1_FLOS_0 filled;
    Rilko_1_FLOS_0 copy = filled;
    SetDeclared(copy, 3, 24);
    // Year is byte 10 of the payload: four bytes of variant and three two-byte fields come before
    // it.
    EXPECT_EQ(filled.MakeSendPayload()[10], 24);
}

}  // namespace rilko_catalogue
