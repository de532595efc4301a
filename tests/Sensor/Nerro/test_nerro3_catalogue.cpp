// The Nerro protocol-3 record, job, traceability, condition and setting
// classes against their class index: code, variant, field counts and
// payload sizes, the documented wire images, replies, the bounds of the
// request fields and the field groups they share with their twins.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Commands.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "Sensor/Nerro/Nerro1Commands.h"
#include "Sensor/Nerro/Nerro3Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace nerro3_catalogue {

using namespace CommandCatalogue;

// ROW lists sent fields, received fields, request bytes and reply bytes; READ gives the received
// side and WRITE the sent side. The sizes include the four-byte block that starts with the
// variant, so STVG_80 asks for a target with 4 + 2 = 6 bytes. A writing class carries the request
// field and the reply fields of its reading class together: STVS_80 has 1 + 23 = 24 fields and 6 +
// 75 - 4 = 77 bytes. STVS_104 writes but still stands under ROW, because it also receives one
// field.
std::vector<Row> ClassIndex() {
    // The rows of a reading and a writing class have to change together when a field is added or
    // resized. FLOG_14 shows the sum: the request is 4 + 1 + 2 = 7 bytes, the reply 4 + 8 * 8 = 68
    // for eight doubles, and FLOS_14 sends 7 + 64 = 71.
    return {
        // conditions, custom index, display settings, user equations, function counter
        READ(Nerro_3_MCNG_19, 1, 6), WRITE(Nerro_3_MCNS_19, 1, 6), READ(Nerro_3_MCNG_4, 1, 6),
        ROW(Nerro_3_MSCG_100, 2, 3, 8, 320),
        READ(Nerro_3_CDPG_0, 14, 32), WRITE(Nerro_3_CDPS_0, 14, 32),
        READ(Nerro_3_OCNG_6, 1, 6), WRITE(Nerro_3_OCNS_6, 1, 6), READ(Nerro_3_OCNG_14, 1, 6),
        WRITE(Nerro_3_OCNS_14, 1, 6), READ(Nerro_3_OCNG_15, 1, 8), WRITE(Nerro_3_OCNS_15, 1, 8),
        ROW(Nerro_3_UIXG_1, 1, 2, 6, 24), WRITE(Nerro_3_UIXS_1, 3, 26),
        ROW(Nerro_3_MTRG_7, 1, 2, 6, 12), WRITE(Nerro_3_MTRS_7, 2, 10),
        // target store
        READ(Nerro_3_STVG_9, 1, 142), WRITE(Nerro_3_D1DE_2, 1, 6), WRITE(Nerro_3_STVS_2, 18, 71),
        ROW(Nerro_3_STVG_80, 1, 23, 6, 75), WRITE(Nerro_3_STVS_80, 24, 77),
        ROW(Nerro_3_STVG_4, 2, 7, 8, 40), WRITE(Nerro_3_STVS_4, 9, 44),
        ROW(Nerro_3_STVG_8, 1, 1, 6, 6), WRITE(Nerro_3_STVS_8, 2, 8),
        ROW(Nerro_3_STVG_100, 1, 3, 6, 320), WRITE(Nerro_3_STVS_100, 4, 322),
        ROW(Nerro_3_STVS_104, 2, 1, 22, 6),
        // sample store
        WRITE(Nerro_3_VALS_10, 17, 67), ROW(Nerro_3_VALG_15, 1, 25, 6, 109), WRITE(Nerro_3_VALS_15, 26, 111),
        WRITE(Nerro_3_VALS_12, 4, 44), ROW(Nerro_3_VALG_100, 1, 3, 6, 320), WRITE(Nerro_3_VALS_100, 4, 322),
        WRITE(Nerro_3_VALS_11, 4, 168),
        // jobs
        ROW(Nerro_3_JOBG_2, 2, 10, 8, 148), WRITE(Nerro_3_JOBS_2, 12, 152),
        ROW(Nerro_3_JOBG_3, 2, 12, 8, 28), WRITE(Nerro_3_JOBS_3, 14, 32),
        ROW(Nerro_3_JOBG_5, 2, 4, 8, 8), WRITE(Nerro_3_JOBS_5, 6, 12),
        ROW(Nerro_3_JOBG_9, 1, 1, 6, 20), WRITE(Nerro_3_JOBS_9, 2, 22),
        // white, gloss and user calibration traceability
        READ(Nerro_3_CDTG_10, 1, 5), WRITE(Nerro_3_CDTS_10, 1, 5), ROW(Nerro_3_CDTG_13, 1, 7, 5, 26),
        WRITE(Nerro_3_CDTS_13, 8, 27), WRITE(Nerro_3_CDTS_14, 1, 5), WRITE(Nerro_3_CDTS_15, 1, 5),
        READ(Nerro_3_CDTG_20, 1, 5), WRITE(Nerro_3_CDTS_20, 1, 5), ROW(Nerro_3_CDTG_23, 1, 7, 5, 26),
        WRITE(Nerro_3_CDTS_23, 8, 27), WRITE(Nerro_3_CDTS_24, 1, 5), WRITE(Nerro_3_CDTS_25, 1, 5),
        READ(Nerro_3_UDTG_10, 1, 5), WRITE(Nerro_3_UDTS_10, 1, 5), ROW(Nerro_3_UDTG_13, 1, 7, 5, 26),
        WRITE(Nerro_3_UDTS_13, 8, 27), WRITE(Nerro_3_UDTS_14, 1, 5), WRITE(Nerro_3_UDTS_15, 1, 5),
        // UV adjustment and measurement traceability
        READ(Nerro_3_FLOG_10, 1, 5), WRITE(Nerro_3_FLOS_10, 1, 5), ROW(Nerro_3_FLOG_13, 1, 9, 5, 28),
        WRITE(Nerro_3_FLOS_13, 10, 29), ROW(Nerro_3_FLOG_14, 2, 8, 7, 68), WRITE(Nerro_3_FLOS_14, 10, 71),
        WRITE(Nerro_3_FLOS_15, 1, 5), WRITE(Nerro_3_FLOS_16, 1, 5), READ(Nerro_3_MSCG_15, 5, 9),
    };
}

// The rows are used twice: once against the five sources named here, and once on their own with
// the prefix that their class names share. A changed field count or payload size therefore needs a
// change in ClassIndex too.
TEST(Nerro3Catalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Nerro/Nerro3Conditions", "Sensor/Nerro/Nerro3Jobs", "Sensor/Nerro/Nerro3Samples",
                                    "Sensor/Nerro/Nerro3Targets", "Sensor/Nerro/Nerro3Traceability"});
    CheckRows(rows, "Nerro_3_");
}

// Field names that offline keys and handlers are built from, at their wire
// positions.
TEST(Nerro3Catalogue, FieldNamesFollowTheOfflineKeys) {
    // The number in a case is the position ParamAt takes, counting from zero over the sent fields
    // and then the received ones. UDTG_13 sends one field and receives seven, so its uuid, the
    // last received, is at 7. Case matters in the names: it is uuid in UDTG_13 and FLOS_13 but
    // Uuid in STVS_2.
    CheckFieldsAt({
        {"CDTS_10", Make<Nerro_3_CDTS_10>(), 0, "WhiteCalTable"},
        {"CDTS_25", Make<Nerro_3_CDTS_25>(), 0, "GlossCalTable"},
        {"UDTS_15", Make<Nerro_3_UDTS_15>(), 0, "UserCalTable"},
        {"FLOS_16", Make<Nerro_3_FLOS_16>(), 0, "UvCalTable"},
        {"FLOG_10", Make<Nerro_3_FLOG_10>(), 0, "UvCalTable"},
        {"CDTS_13", Make<Nerro_3_CDTS_13>(), 2, "Montth"},
        {"UDTG_13", Make<Nerro_3_UDTG_13>(), 7, "uuid"},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 4, "Month"},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 9, "uuid"},
        {"FLOG_14", Make<Nerro_3_FLOG_14>(), 1, "DataType"},
        {"FLOS_14", Make<Nerro_3_FLOS_14>(), 9, "DWS"},
        {"STVS_2", Make<Nerro_3_STVS_2>(), 14, "Uuid"},
        {"STVS_80", Make<Nerro_3_STVS_80>(), 18, "TraceabilityAttr"},
        {"STVS_80", Make<Nerro_3_STVS_80>(), 23, "TraceabilityDiagTable"},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 19, "JobID"},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 24, "TraceabilityUvcalTable"},
        {"VALS_11", Make<Nerro_3_VALS_11>(), 2, "Ref"},
        {"MSCG_15", Make<Nerro_3_MSCG_15>(), 0, "TraceabilityCal"},
        {"OCNS_6", Make<Nerro_3_OCNS_6>(), 0, "DispCondEquation"},
        {"OCNS_14", Make<Nerro_3_OCNS_14>(), 0, "AutoTarget"},
        {"UIXS_1", Make<Nerro_3_UIXS_1>(), 0, "UserIndexNo"},
        {"JOBS_9", Make<Nerro_3_JOBS_9>(), 1, "JobFileID"},
    });
    // The traceability fields are signed bytes, the table numbers unsigned.
    Nerro_3_STVS_80 header;
    // Positions 18 to 23 are the six fields from TraceabilityAttr to TraceabilityDiagTable. They
    // need a sign because TraceabilityGcalTable may be -1, which travels as FF and would read as
    // 255 from an unsigned byte.
    for (std::size_t i = 18; i < 24; ++i) EXPECT_EQ(header.ParamAt(i).Kind(), ParamKind::Int8) << i;
    // UvCalTable runs from 0 to 15 and has no negative value, so a plain byte is enough.
    EXPECT_EQ(Nerro_3_FLOS_10().ParamAt(0).Kind(), ParamKind::UInt8);
    // Position 2 is D, the first of the eight doubles after Num and DataType.
    EXPECT_EQ(Nerro_3_FLOS_14().ParamAt(2).Kind(), ParamKind::Float64);
}

TEST(Nerro3Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // The builders write straight into value, so no range check runs here; the new STVG_80 goes
    // out with target 0, which lies below the range that the target setters accept. Numbers are
    // little-endian: 1100 is 0x044C and is sent as 4C 04, and -42 is 0xFFD6 and is sent as D6 FF.
    // The zero runs cover the fields in between, as in CDPS_0, where Custom2 to Custom13 take 12 *
    // 2 = 24 bytes.
    const std::vector<WireCase> cases = {
        {"STVG_80 new", Built<Nerro_3_STVG_80>([](auto&) {}), Hex({0x50, 0, 0, 0, 0, 0})},
        {"STVG_80 target 1100", Built<Nerro_3_STVG_80>([](auto& c) { c.TargetNo->value = 1100; }),
         Hex({0x50, 0, 0, 0, 0x4C, 0x04})},
        {"MCNS_19 UV 3", Built<Nerro_3_MCNS_19>([](auto& c) { c.MeasCondUV->value = 3; }), Hex({19, 0, 0, 0, 3, 0})},
        {"MSCG_100 UV 3 trigger", Built<Nerro_3_MSCG_100>([](auto& c) { c.MeasCondUV->value = 3; c.IsTrigger->value = 1; }),
         Hex({0x64, 0, 0, 0, 3, 0, 1, 0})},
        {"FLOG_14 table 12 SCE", Built<Nerro_3_FLOG_14>([](auto& c) { c.Num->value = 12; c.DataType->value = 1; }),
         Hex({14, 0, 0, 0, 12, 1, 0})},
        {"CDTG_13 table 1", Built<Nerro_3_CDTG_13>([](auto& c) { c.Num->value = 1; }), Hex({13, 0, 0, 0, 1})},
        {"FLOG_13 table 15", Built<Nerro_3_FLOG_13>([](auto& c) { c.Num->value = 15; }), Hex({13, 0, 0, 0, 15})},
        {"FLOS_10 table 15", Built<Nerro_3_FLOS_10>([](auto& c) { c.UvCalTable->value = 15; }), Hex({10, 0, 0, 0, 15})},
        {"CDPS_0 Custom1 -42 Custom14 31", Built<Nerro_3_CDPS_0>([](auto& c) { c.Custom1->value = -42; c.Custom14->value = 31; }),
         Cat(Cat(Hex({0, 0, 0, 0, 0xD6, 0xFF}), Zeros(24)), Hex({31, 0}))},
        {"STVS_80 Gcal -1 Uvcal 15", Built<Nerro_3_STVS_80>([](auto& c) {
             // Target 7 fills bytes 4 and 5, and the next 68 bytes stay zero. The last three bytes
             // are the Gcal, Uvcal and Diag tables, the last of them left at zero, which makes 6 +
             // 68 + 3 = 77 bytes in all.
             c.TargetNo->value = 7; c.TraceabilityGcalTable->value = -1; c.TraceabilityUvcalTable->value = 15; }),
         Cat(Cat(Hex({0x50, 0, 0, 0, 7, 0}), Zeros(68)), Hex({0xFF, 15, 0}))},
        {"FLOS_14 DWS -1", Built<Nerro_3_FLOS_14>([](auto& c) { c.Num->value = 2; c.DWS->value = -1.0; }),
         Cat(Cat(Hex({14, 0, 0, 0, 2, 0, 0}), Zeros(56)), Hex({0, 0, 0, 0, 0, 0, 0xF0, 0xBF}))},
        {"JOBS_9 job 4", Built<Nerro_3_JOBS_9>([](auto& c) { c.JobNum->value = 4; c.JobFileID->values[15] = 0xAB; }),
         Cat(Cat(Hex({9, 0, 0, 0, 4, 0}), Zeros(15)), Hex({0xAB}))},
    };
    // Every case is compared as a whole image, so a field that moves or changes width shows up
    // even when its own value is zero.
    CheckWireCases(cases);
}

TEST(Nerro3Catalogue, SavedTargetListMarksTargetsOneAndEleventHundred) {
    Nerro_3_STVG_9 c;
    // One bit for each of 1100 targets needs 138 bytes: 137 full bytes hold 1096 targets, and the
    // last four need one more.
    Bytes body(138, 0);
    // The bits count from the top of each byte, so the highest bit of the first byte is target 1.
    body.front() = 0x80;
    // The last byte starts at target 1097 in its highest bit, which puts target 1100 at the fourth
    // bit from the top, 0x10.
    body.back() = 0x10;
    // Reply puts the four leading bytes before the body, so 138 bytes become the 142 of the class
    // index. This copy is kept for the short reply at the end, because body is changed before
    // then.
    const Bytes p = Reply(c, body);
    ASSERT_EQ(p.size(), 142u);
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, p));
    // The decoder writes into slots that exist already and returns how many targets it found, so
    // the list is sized beforehand and just the first two slots are read.
    std::vector<std::int32_t> found(8, 0);
    ASSERT_EQ(DecodeTargetBitList(c.IsTarget->values, kNerro3TargetCount, found), 2u);
    EXPECT_EQ(found[0], 1);
    EXPECT_EQ(found[1], 1100);
    // The last byte holds four targets: its low bits name none.
    body.back() = 0x0F;
    // The same command parses a second reply. The count of one shows that target 1 is still marked
    // and that the bit for target 1100 from the first reply is gone.
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
    EXPECT_EQ(DecodeTargetBitList(c.IsTarget->values, kNerro3TargetCount, found), 1u);
    // This is the first, full reply without its last byte. Even one missing byte has to make parse
    // fail rather than leave the last targets unmarked.
    EXPECT_FALSE(c.parse(c.GetCode(), kOk, Bytes(p.begin(), p.end() - 1))) << "a reply of 141 bytes is short";
}

TEST(Nerro3Catalogue, RepliesFillTheirFieldsInWireOrder) {
    {
        Nerro_3_STVG_80 c;
        // The body starts with six date and time bytes, year first and second last. They are all
        // different, so a reply read one byte off gives a wrong Year or Second.
        Bytes body = Cat(Hex({26, 12, 31, 23, 59, 58}), Zeros(30 + 5));
        // MeasCondMode is the second of these five bytes and MeasCondUV the last. Both are 3, the
        // highest value their ranges allow.
        body = Cat(body, Hex({0, 3, 1, 2, 3}));
        // The 16 Uuid bytes come next, then three single bytes that end with InputAttr.
        body = Cat(Cat(body, Bytes(16, 0x5A)), Hex({1, 2, 3}));
        // These are the six traceability bytes in order: Attr 1, Cal 1, CalTable 0, GcalTable FF
        // for -1, UvcalTable 15 and DiagTable 0.
        body = Cat(body, Hex({1, 1, 0, 0xFF, 15, 0}));
        // With the four leading bytes this gives the 75 of the class index. The check comes before
        // parse so that a slip in building the body is not taken for a parsing error.
        ASSERT_EQ(body.size(), 71u);
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Year->value, 26);
        EXPECT_EQ(c.Second->value, 58);
        EXPECT_EQ(c.MeasCondMode->value, 3);
        EXPECT_EQ(c.MeasCondUV->value, 3);
        EXPECT_EQ(c.Uuid->values, Bytes(16, 0x5A));
        EXPECT_EQ(c.InputAttr->value, 3);
        EXPECT_EQ(c.TraceabilityAttr->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityUvcalTable->value, 15);
    }
    {
        Nerro_3_MSCG_15 c;
        // MSCG_15 has no TraceabilityAttr, so its five bytes begin with TraceabilityCal. FF in the
        // third place must again come out as -1.
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({1, 0, 0xFF, 12, 0}))));
        EXPECT_EQ(c.TraceabilityCal->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityUvcalTable->value, 12);
    }
    {
        Nerro_3_FLOG_14 c;
        Bytes body;
        // Each double gets its own value, 0.0 to 3.0 in steps of a half and then the largest one
        // allowed, so two swapped fields cannot pass unnoticed.
        for (int i = 0; i < 8; ++i) {
            const double v = i == 7 ? 99999999.9 : i * 0.5;
            Bytes b(8);
            // The bytes are copied in the order of the machine that runs the test, so this body
            // matches the wire only on a little-endian host with eight-byte doubles.
            std::memcpy(b.data(), &v, 8);
            body = Cat(body, b);
        }
        // Exact comparison is right below although 99999999.9 has no exact binary form: the same
        // bit pattern goes in and comes out, with no arithmetic between.
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.D->value, 0.0);
        EXPECT_EQ(c.P->value, 0.5);
        EXPECT_EQ(c.k->value, 3.0);
        EXPECT_EQ(c.DWS->value, 99999999.9);
    }
    {
        Nerro_3_FLOG_13 c;
        // The request field is set before parsing, and the first body byte is 1. If parse began
        // filling at the request field, Num would become 1 and MeasCondArea 5.
        c.Num->value = 9;
        Bytes body = Cat(Hex({1, 5, 26, 2, 29, 8, 30, 0}), Bytes(16, 0xC3));
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.MeasCondArea->value, 1);
        EXPECT_EQ(c.FluCoefMode->value, 5);
        EXPECT_EQ(c.Month->value, 2);
        EXPECT_EQ(c.Second->value, 0);
        EXPECT_EQ(c.uuid->values, Bytes(16, 0xC3));
        EXPECT_EQ(c.Num->value, 9) << "the reply does not carry the request field";
    }
}

// A reading and a writing class of one record carry the same fields.
TEST(Nerro3Catalogue, ReadingAndWritingClassesAgree) {
    // The two classes of a pair split the same list differently. STVG_4 sends two fields and
    // receives seven, while STVS_4 sends all nine; CDPG_0 has no request field, so its 14 received
    // fields face the 14 sent by CDPS_0. The order has to agree as well, since callers address
    // fields by position.
    CheckPairsAgree({
        {"STV_80", Make<Nerro_3_STVG_80>(), Make<Nerro_3_STVS_80>()},
        {"STV_4", Make<Nerro_3_STVG_4>(), Make<Nerro_3_STVS_4>()},
        {"STV_8", Make<Nerro_3_STVG_8>(), Make<Nerro_3_STVS_8>()},
        {"STV_100", Make<Nerro_3_STVG_100>(), Make<Nerro_3_STVS_100>()},
        {"VAL_15", Make<Nerro_3_VALG_15>(), Make<Nerro_3_VALS_15>()},
        {"VAL_100", Make<Nerro_3_VALG_100>(), Make<Nerro_3_VALS_100>()},
        {"JOB_2", Make<Nerro_3_JOBG_2>(), Make<Nerro_3_JOBS_2>()},
        {"JOB_3", Make<Nerro_3_JOBG_3>(), Make<Nerro_3_JOBS_3>()},
        {"JOB_5", Make<Nerro_3_JOBG_5>(), Make<Nerro_3_JOBS_5>()},
        {"JOB_9", Make<Nerro_3_JOBG_9>(), Make<Nerro_3_JOBS_9>()},
        {"CDP_0", Make<Nerro_3_CDPG_0>(), Make<Nerro_3_CDPS_0>()},
        {"CDT_13", Make<Nerro_3_CDTG_13>(), Make<Nerro_3_CDTS_13>()},
        {"UDT_13", Make<Nerro_3_UDTG_13>(), Make<Nerro_3_UDTS_13>()},
        {"FLO_10", Make<Nerro_3_FLOG_10>(), Make<Nerro_3_FLOS_10>()},
        {"FLO_13", Make<Nerro_3_FLOG_13>(), Make<Nerro_3_FLOS_13>()},
        {"FLO_14", Make<Nerro_3_FLOG_14>(), Make<Nerro_3_FLOS_14>()},
        {"OCN_6", Make<Nerro_3_OCNG_6>(), Make<Nerro_3_OCNS_6>()},
        {"OCN_15", Make<Nerro_3_OCNG_15>(), Make<Nerro_3_OCNS_15>()},
        {"UIX_1", Make<Nerro_3_UIXG_1>(), Make<Nerro_3_UIXS_1>()},
        {"MCN_19", Make<Nerro_3_MCNG_19>(), Make<Nerro_3_MCNS_19>()},
    });
    // The header without traceability is the first 18 fields of the one with it.
    Nerro_3_STVS_2 plain;
    Nerro_3_STVS_80 traced;
    // The loop is bounded by the shorter class, so the six traceability fields of STVS_80 are
    // never compared. Names and sizes together fix the layout: 71 bytes for STVS_2 and six single
    // bytes more for the 77 of STVS_80.
    for (std::size_t i = 0; i < plain.ParamCount(); ++i) {
        EXPECT_STREQ(plain.ParamAt(i).Name(), traced.ParamAt(i).Name()) << i;
        EXPECT_EQ(plain.ParamAt(i).GetSize(), traced.ParamAt(i).GetSize()) << i;
    }
}

// Classes whose field lists are their twins' in another line, same bounds.
TEST(Nerro3Catalogue, TwinsOfOtherLinesShareTheirFields) {
    // Unlike a reading and a writing class, twins carry the same code and variant, which is why
    // the last argument is given here. The partner is the Halvo protocol-3 class in some cases and
    // the Nerro protocol-1 class in others. STVS_4 is not listed, because its target bound differs
    // between the protocols; the next test deals with it.
    CheckPairsAgree({
        {"CDTG_13", Make<Nerro_3_CDTG_13>(), Make<Halvo_3_CDTG_13>()},
        {"UDTS_13", Make<Nerro_3_UDTS_13>(), Make<Halvo_3_UDTS_13>()},
        {"CDTS_24", Make<Nerro_3_CDTS_24>(), Make<Halvo_3_CDTS_24>()},
        {"UIXS_1", Make<Nerro_3_UIXS_1>(), Make<Halvo_3_UIXS_1>()},
        {"UIXG_1", Make<Nerro_3_UIXG_1>(), Make<Halvo_3_UIXG_1>()},
        {"OCNS_14", Make<Nerro_3_OCNS_14>(), Make<Halvo_3_OCNS_14>()},
        {"OCNG_15", Make<Nerro_3_OCNG_15>(), Make<Halvo_3_OCNG_15>()},
        {"MTRG_7", Make<Nerro_3_MTRG_7>(), Make<Nerro_1_MTRG_7>()},
        {"MTRS_7", Make<Nerro_3_MTRS_7>(), Make<Halvo_3_MTRS_7>()},
        {"JOBS_9", Make<Nerro_3_JOBS_9>(), Make<Halvo_3_JOBS_9>()},
        {"JOBS_5", Make<Nerro_3_JOBS_5>(), Make<Nerro_1_JOBS_5>()},
        {"VALS_11", Make<Nerro_3_VALS_11>(), Make<Nerro_1_VALS_11>()},
        {"VALS_12", Make<Nerro_3_VALS_12>(), Make<Nerro_1_VALS_12>()},
        {"VALS_100", Make<Nerro_3_VALS_100>(), Make<Nerro_1_VALS_100>()},
    }, PairShares::CodeAndVariant);
}

// The same values encode to the same bytes in the protocol-1 and the
// protocol-3 colour-value class; only the target bound differs.
TEST(Nerro3Catalogue, ColourValuesEncodeAsInProtocolOne) {
    // Taking the base class lets one function fill both protocols by position, so any difference
    // in the payloads comes from the classes and not from the input.
    const auto fill = [](InstrumentCommand& c, double target) {
        SetDeclared(c, 0, target);
        SetDeclared(c, 1, 1);
        SetDeclared(c, 2, 1);
        SetDeclared(c, 3, 13);
        SetDeclared(c, 4, 0);
        SetDeclared(c, 5, 14);
        // The range of field 6 also serves for field 7. The values of both lists have to lie
        // inside it, or the store refuses them and the payloads are never compared.
        const SimRange& r = c.ParamAt(6).Range();
        c.SetCheckedArray(6, {-300, 0.5, 300}, r.min, r.max);
        c.SetCheckedArray(7, {1, 2, 3}, r.min, r.max);
        SetDeclared(c, 8, 400);
    };
    Nerro_1_STVS_4 one;
    Nerro_3_STVS_4 three;
    // Target 1000 is the highest that protocol 1 accepts, so it is the largest number both classes
    // can encode.
    fill(one, 1000);
    fill(three, 1000);
    EXPECT_EQ(one.MakeSendPayload(), three.MakeSendPayload());
    // Two payloads could agree and both be too short, so the size from the class index is checked
    // on its own.
    ASSERT_EQ(three.MakeSendPayload().size(), 44u);
    for (std::size_t i = 0; i < one.ParamCount(); ++i) {
        // Field 0 is TargetNo, whose upper bound is 1000 in one class and 1100 in the other. All
        // remaining fields must have equal bounds.
        if (i == 0) continue;
        EXPECT_EQ(one.ParamAt(i).Range().min, three.ParamAt(i).Range().min) << one.ParamAt(i).Name();
        EXPECT_EQ(one.ParamAt(i).Range().max, three.ParamAt(i).Range().max) << one.ParamAt(i).Name();
    }
    SetDeclared(three, 0, 1100);
    EXPECT_EQ(three.TargetNo->value, 1100);
    // After each refusal the old number must still be there: 1000 in protocol 1 and 1100 in
    // protocol 3. A store that wrote first and checked afterwards would fail here.
    ExpectRefused([&] { SetDeclared(one, 0, 1100); }, "protocol 1, target 1100");
    EXPECT_EQ(one.TargetNo->value, 1000);
    ExpectRefused([&] { SetDeclared(three, 0, 1101); }, "protocol 3, target 1101");
    EXPECT_EQ(three.TargetNo->value, 1100);
}

// ---------------------------------------------------------------- bounds

TEST(Nerro3Setters, ScalarsKeepTheirDeclaredRange) {
    // Each case gives the position and name of a field, then values it must accept and values it
    // must refuse. Some refused values would look valid once narrowed: 65536 + 1 becomes 1 in
    // sixteen bits, 256 + 1 becomes 1 in a byte and 256 becomes 0, so the check has to see the
    // full number. Zero is refused for TargetNo in D1DE_2 but accepted for LinkTargetNo and
    // DispCondTargetNo. TraceabilityGcalTable starts at -1, while the table fields beside it start
    // at 0.
    CheckDeclaredCases({
        {"D1DE_2", Make<Nerro_3_D1DE_2>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65536 + 1}},
        {"STVS_2", Make<Nerro_3_STVS_2>(), 0, "TargetNo", {1, 1100}, {0, 1101}},
        {"STVG_80", Make<Nerro_3_STVG_80>(), 0, "TargetNo", {1, 1100}, {1101}},
        {"STVS_8", Make<Nerro_3_STVS_8>(), 0, "TargetNo", {1100}, {1101}},
        {"STVS_8", Make<Nerro_3_STVS_8>(), 1, "WarningLevel", {0, 100}, {101}},
        {"STVS_100", Make<Nerro_3_STVS_100>(), 0, "TargetNo", {1100}, {1101}},
        {"STVS_104", Make<Nerro_3_STVS_104>(), 0, "TargetNo", {1, 1100}, {0, 1101}},
        {"MCNS_19", Make<Nerro_3_MCNS_19>(), 0, "MeasCondUV", {0, 3}, {4, -1}},
        {"MSCG_100", Make<Nerro_3_MSCG_100>(), 0, "MeasCondUV", {0, 3}, {4}},
        {"MSCG_100", Make<Nerro_3_MSCG_100>(), 1, "IsTrigger", {0, 1}, {2}},
        {"STVS_2", Make<Nerro_3_STVS_2>(), 13, "MeasCondUV", {0, 3}, {4, 256 + 1}},
        {"STVS_2", Make<Nerro_3_STVS_2>(), 10, "MeasCondMode", {0, 3}, {4}},
        {"VALS_10", Make<Nerro_3_VALS_10>(), 12, "MeasCondUV", {3}, {4}},
        {"VALS_10", Make<Nerro_3_VALS_10>(), 16, "LinkTargetNo", {0, 1, 1100}, {1101, -1}},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 16, "LinkTargetNo", {0, 1100}, {1101}},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 18, "StepNum", {0, 19}, {20}},
        {"JOBS_2", Make<Nerro_3_JOBS_2>(), 6, "MeasCondUV", {0, 3}, {4}},
        {"JOBS_2", Make<Nerro_3_JOBS_2>(), 11, "DispCondTargetNo", {0, 1100}, {1101, -1}},
        {"JOBS_2", Make<Nerro_3_JOBS_2>(), 0, "JobNum", {0, 4}, {5}},
        {"JOBS_2", Make<Nerro_3_JOBS_2>(), 1, "StepNum", {0, 19}, {20}},
        {"CDPS_0", Make<Nerro_3_CDPS_0>(), 0, "Custom1", {-42, 31}, {-43, 32}},
        {"CDPS_0", Make<Nerro_3_CDPS_0>(), 13, "Custom14", {-42, 31}, {-43, 32}},
        {"JOBS_3", Make<Nerro_3_JOBS_3>(), 7, "Custom1", {-42, 31}, {-43, 32}},
        {"JOBS_3", Make<Nerro_3_JOBS_3>(), 13, "Custom7", {-42, 31}, {-43, 32}},
        {"STVS_80", Make<Nerro_3_STVS_80>(), 19, "TraceabilityCal", {0, 1}, {-1, 2}},
        {"STVS_80", Make<Nerro_3_STVS_80>(), 20, "TraceabilityCalTable", {0, 1}, {2}},
        {"STVS_80", Make<Nerro_3_STVS_80>(), 21, "TraceabilityGcalTable", {-1, 1}, {-2, 2}},
        {"STVS_80", Make<Nerro_3_STVS_80>(), 22, "TraceabilityUvcalTable", {0, 15}, {-1, 16}},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 23, "TraceabilityGcalTable", {-1, 1}, {-2}},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 24, "TraceabilityUvcalTable", {0, 15}, {16}},
        {"FLOS_14", Make<Nerro_3_FLOS_14>(), 2, "D", {-99999999.9, 99999999.9}, {1.0e8, -1.0e8}},
        {"FLOS_14", Make<Nerro_3_FLOS_14>(), 9, "DWS", {-99999999.9, 0, 99999999.9}, {1.0e8}},
        {"FLOS_14", Make<Nerro_3_FLOS_14>(), 0, "Num", {0, 15}, {16}},
        {"FLOS_14", Make<Nerro_3_FLOS_14>(), 1, "DataType", {0, 1}, {2}},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 0, "Num", {0, 15}, {16}},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 1, "MeasCondArea", {0, 1}, {2}},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 2, "FluCoefMode", {0, 5}, {6}},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 4, "Month", {1, 12}, {0, 13}},
        {"FLOS_10", Make<Nerro_3_FLOS_10>(), 0, "UvCalTable", {0, 15}, {16, 256}},
        {"FLOS_15", Make<Nerro_3_FLOS_15>(), 0, "UvCalTable", {15}, {16}},
        {"CDTS_10", Make<Nerro_3_CDTS_10>(), 0, "WhiteCalTable", {0, 1}, {2}},
        {"CDTS_13", Make<Nerro_3_CDTS_13>(), 0, "Num", {0, 1}, {2}},
        {"UDTS_14", Make<Nerro_3_UDTS_14>(), 0, "UserCalTable", {0, 1}, {2}},
        {"OCNS_6", Make<Nerro_3_OCNS_6>(), 0, "DispCondEquation", {0, 6}, {7}},
        {"OCNS_14", Make<Nerro_3_OCNS_14>(), 0, "AutoTarget", {0, 1}, {2}},
        {"OCNS_15", Make<Nerro_3_OCNS_15>(), 0, "AutoTargetThreshold", {0.01, 9.99}, {0.009, 10}},
        {"UIXS_1", Make<Nerro_3_UIXS_1>(), 0, "UserIndexNo", {0, 2}, {3}},
        {"MTRS_7", Make<Nerro_3_MTRS_7>(), 0, "FuncNum", {0, 32767}, {32768}},
        {"MTRS_7", Make<Nerro_3_MTRS_7>(), 1, "FuncTimes", {0, 2147483647}, {-1, 2147483648.0}},
    }, false);
}

TEST(Nerro3Setters, ListsNeedTheirExactLength) {
    struct Case {
        const char* label;
        Maker make;
        std::size_t index;
        const char* field;
        // The number of elements the list must have, neither fewer nor more.
        std::size_t count;
    } const cases[] = {
        {"JOBS_9", Make<Nerro_3_JOBS_9>(), 1, "JobFileID", 16},
        {"STVS_104", Make<Nerro_3_STVS_104>(), 1, "Uuid", 16},
        {"FLOS_13", Make<Nerro_3_FLOS_13>(), 9, "uuid", 16},
        {"VALS_15", Make<Nerro_3_VALS_15>(), 19, "JobID", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        // The name is checked first, so that a shifted position fails here and not as a puzzling
        // length error.
        ASSERT_STREQ(cmd->ParamAt(c.index).Name(), c.field);
        // The cast to a reference throws if the field is not a list of bytes, so it checks the
        // element type too. The reference points into cmd and shows its contents after each later
        // store.
        auto& list = dynamic_cast<ParamArray_t<std::uint8_t>&>(cmd->ParamAt(c.index));
        // Round brackets give sixteen sevens; braces would ask for a list of two numbers.
        const std::vector<double> exact(c.count, 7);
        cmd->SetCheckedArray(c.index, exact, 0, 255);
        EXPECT_EQ(list.values, Bytes(c.count, 7));
        // Lengths 15 and 17 are tried with nines, which fit 0 to 255, so the length is the only
        // ground for refusal. Any nine found among the sevens afterwards would betray a partial
        // store.
        for (const std::size_t n : {c.count - 1, c.count + 1}) {
            ExpectRefused([&] { cmd->SetCheckedArray(c.index, std::vector<double>(n, 9), 0, 255); },
                          std::to_string(n) + " values");
            EXPECT_EQ(list.values, Bytes(c.count, 7));
        }
    }
}

}  // namespace nerro3_catalogue
