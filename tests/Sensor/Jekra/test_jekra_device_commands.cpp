// The Jekra identity, calibration, traceability, job, counter, display-
// condition and index classes against their class index: code, variant,
// field counts and payload sizes; the documented wire images; replies
// parsed at the documented offsets; the setter limits (each refusal -9992,
// the field unchanged, values checked before narrowing); the layouts that
// several versions and families share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Traceability.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace jekra_device_commands {

using namespace CommandCatalogue;

// The rows give each class's field counts and payload sizes. READ and WRITE take one count and one
// size, while ROW takes the request and reply counts and then both sizes. Sizes include the four
// variant bytes, so the JOBG_3 request with two 16-bit keys is 4 + 4 = 8 bytes. Its twelve 16-bit
// reply fields make 4 + 24 = 28, and JOBS_3, which carries all fourteen, makes 32.
std::vector<Row> ClassIndex() {
    // A list class can be checked by the same sum: CDTG_1 returns 31 doubles, so 4 + 31 * 8 = 252,
    // and CDTS_1 adds the two-byte DataType in front for 254. MSCG_100 returns two lists of 31
    // floats, which is also 4 + 2 * 31 * 4 = 252.
    return {
        // identity, status, latest data
        READ(Jekra_1_INIG_0, 5, 52), READ(Jekra_1_INIG_4, 3, 16), READ(Jekra_1_GEOG_1, 4, 12),
        READ(Jekra_1_STSG_6, 6, 10), ROW(Jekra_1_MSCG_100, 1, 2, 6, 252), ROW(Jekra_1_cget_9, 1, 2, 6, 260),
        ROW(Jekra_1_cmes_0, 1, 2, 6, 260), READ(Jekra_3_MSCG_15, 5, 9),
        // calibration data
        READ(Jekra_1_CDTG_0, 1, 8), WRITE(Jekra_1_CDTS_0, 1, 8), ROW(Jekra_1_CDTG_1, 1, 1, 6, 252),
        WRITE(Jekra_1_CDTS_1, 2, 254), READ(Jekra_1_UDTG_2, 1, 12), WRITE(Jekra_1_UDTS_2, 1, 12),
        ROW(Jekra_1_UDTG_3, 1, 1, 6, 252), WRITE(Jekra_1_UDTS_3, 2, 254),
        // calibration traceability
        READ(Jekra_3_CDTG_10, 1, 5), WRITE(Jekra_3_CDTS_10, 1, 5), ROW(Jekra_3_CDTG_13, 1, 7, 5, 26),
        WRITE(Jekra_3_CDTS_13, 8, 27), WRITE(Jekra_3_CDTS_14, 1, 5), WRITE(Jekra_3_CDTS_15, 1, 5),
        READ(Jekra_3_UDTG_10, 1, 5), WRITE(Jekra_3_UDTS_10, 1, 5), ROW(Jekra_3_UDTG_13, 1, 7, 5, 26),
        WRITE(Jekra_3_UDTS_13, 8, 27), WRITE(Jekra_3_UDTS_14, 1, 5), WRITE(Jekra_3_UDTS_15, 1, 5),
        // job steps
        ROW(Jekra_1_JOBG_2, 2, 7, 8, 144), WRITE(Jekra_1_JOBS_2, 9, 148),
        ROW(Jekra_3_JOBG_2, 2, 7, 8, 144), WRITE(Jekra_3_JOBS_2, 9, 148),
        ROW(Jekra_1_JOBG_3, 2, 12, 8, 28), WRITE(Jekra_1_JOBS_3, 14, 32),
        ROW(Jekra_3_JOBG_3, 2, 12, 8, 28), WRITE(Jekra_3_JOBS_3, 14, 32),
        ROW(Jekra_5_JOBG_3, 2, 12, 8, 28), WRITE(Jekra_5_JOBS_3, 14, 32),
        ROW(Jekra_1_JOBG_5, 2, 4, 8, 8), WRITE(Jekra_1_JOBS_5, 6, 12),
        ROW(Jekra_3_JOBG_5, 2, 4, 8, 8), WRITE(Jekra_3_JOBS_5, 6, 12),
        ROW(Jekra_5_JOBG_5, 2, 4, 8, 8), WRITE(Jekra_5_JOBS_5, 6, 12),
        ROW(Jekra_3_JOBG_9, 1, 1, 6, 20), WRITE(Jekra_3_JOBS_9, 2, 22),
        // usage counters
        READ(Jekra_1_MTRG_3, 1, 8), WRITE(Jekra_1_MTRS_3, 1, 8),
        READ(Jekra_1_MTRG_4, 5, 24), WRITE(Jekra_1_MTRS_4, 5, 24),
        READ(Jekra_2_MTRG_4, 6, 28), WRITE(Jekra_2_MTRS_4, 6, 28),
        READ(Jekra_1_MTRG_5, 2, 12), WRITE(Jekra_1_MTRS_5, 2, 12),
        READ(Jekra_1_MTRG_6, 3, 16), WRITE(Jekra_1_MTRS_6, 3, 16),
        ROW(Jekra_1_MTRG_7, 1, 2, 6, 12), WRITE(Jekra_1_MTRS_7, 2, 10),
        ROW(Jekra_3_MTRG_7, 1, 2, 6, 12), WRITE(Jekra_3_MTRS_7, 2, 10),
        READ(Jekra_1_MTRG_8, 15, 64), WRITE(Jekra_1_MTRS_8, 15, 64),
        // display and target-selection conditions
        READ(Jekra_2_OCNG_13, 1, 14), WRITE(Jekra_2_OCNS_13, 1, 14),
        READ(Jekra_3_OCNG_6, 1, 6), WRITE(Jekra_3_OCNS_6, 1, 6),
        READ(Jekra_3_OCNG_14, 1, 6), WRITE(Jekra_3_OCNS_14, 1, 6),
        READ(Jekra_3_OCNG_15, 1, 8), WRITE(Jekra_3_OCNS_15, 1, 8),
        READ(Jekra_5_OCNG_4, 2, 8), WRITE(Jekra_5_OCNS_3, 2, 8), WRITE(Jekra_5_OCNS_4, 2, 8),
        // custom index, user index names, one target deleted
        READ(Jekra_3_CDPG_0, 14, 32), WRITE(Jekra_3_CDPS_0, 14, 32),
        ROW(Jekra_3_UIXG_1, 1, 2, 6, 24), WRITE(Jekra_3_UIXS_1, 3, 26), WRITE(Jekra_3_D1DE_2, 1, 6),
    };
}

// The row count is asserted before the rows are checked, so a row dropped from the table by
// accident fails here instead of silently shrinking the coverage. Adding a class means changing
// the number as well.
TEST(JekraDeviceCommands, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    ASSERT_EQ(rows.size(), 78u);
    Extra extra;
    // "Jekra_" takes positions 0 to 5, the version digit 6 and the underscore 7, so the code
    // starts at 8. The fixed position holds only while the version is a single digit.
    extra.codeAt = 8;  // "Jekra_<version>_"
    CheckRows(rows, "Jekra_", extra);
}

// Offline keys and trace lines come from these names.
TEST(JekraDeviceCommands, FieldNamesGiveTheKeys) {
    // The key drops the last letter of the code: CDTS with variant 13 gives "CDT_13_", to which
    // the field name is added. UDTG gives "UDT_13_" in the same way, so the prefix does not tell a
    // read from a write.
    Jekra_3_CDTS_13 white;
    // Field names enter the key letter for letter, including the spelling "Montth" and the
    // lower-case "uuid" below. Respelling a member's name would change its key.
    EXPECT_EQ(white.KeyOf(*white.Montth), "CDT_13_Montth");
    EXPECT_EQ(white.KeyOf(*white.WhiteCalTable), "CDT_13_WhiteCalTable");
    Jekra_3_UDTG_13 user;
    EXPECT_EQ(user.KeyOf(*user.uuid), "UDT_13_uuid");
    EXPECT_STREQ(user.ParamAt(0).Name(), "UserCalTable");
    Jekra_1_MTRG_4 meas;
    EXPECT_EQ(meas.KeyOf(*meas.MeasTimes), "MTR_4_MeasTimes");
    Jekra_2_OCNS_13 name;
    EXPECT_EQ(name.KeyOf(*name.Name), "OCN_13_Name");
    Jekra_3_JOBG_9 job;
    EXPECT_EQ(job.KeyOf(*job.JobFileID), "JOB_9_JobFileID");
    // The temporary command lives until the comparison has finished, so the name pointer taken
    // from it is still usable there.
    EXPECT_STREQ(Jekra_1_cmes_0().ParamAt(0).Name(), "mesAttribForFlash");
    EXPECT_STREQ(Jekra_1_cget_9().ParamAt(0).Name(), "DataType");
    // Index 14 is the last of the fifteen counters, so this also pins the order of the fields at
    // the far end of the class.
    EXPECT_STREQ(Jekra_1_MTRG_8().ParamAt(14).Name(), "KeyTimesForST");
    EXPECT_STREQ(Jekra_1_MTRG_6().ParamAt(1).Name(), "FlashTimesForColor_Xe2");
    EXPECT_STREQ(Jekra_2_MTRS_4().ParamAt(5).Name(), "MeasTimesForSCIE");
    EXPECT_EQ(Jekra_1_cget_9().GetCode(), MakeCommandCode("cget"));
}

// Sixteen different bytes, 0xC0 to 0xCF. A swapped or shifted byte shows up at once, and since
// each has its top bit set, a conversion through a signed byte would show as well.
std::vector<std::uint8_t> Uuid() {
    std::vector<std::uint8_t> u(16);
    for (std::size_t i = 0; i < 16; ++i) u[i] = static_cast<std::uint8_t>(0xC0 + i);
    return u;
}

// The same identifier as doubles, because the checked list store takes its values in that type
// whatever the field holds.
std::vector<double> UuidValues() {
    const auto u = Uuid();
    return std::vector<double>(u.begin(), u.end());
}

// Each case builds a command, fills it through its setters and compares the whole payload. The
// first four bytes are the variant, low byte first, so MSCG_100 starts 64 00 00 00 and the fresh
// read requests consist of nothing else. Numbers follow in the same byte order: 12345678 is
// 0x00BC614E and is sent as 4E 61 BC 00.
TEST(JekraDeviceCommands, RequestPayloadsMatchTheDocumentedBytes) {
    const std::vector<WireCase> cases = {
        {"fresh INIG_0", Built<Jekra_1_INIG_0>([](auto&) {}), Hex({0, 0, 0, 0})},
        {"fresh INIG_4", Built<Jekra_1_INIG_4>([](auto&) {}), Hex({4, 0, 0, 0})},
        {"fresh GEOG_1", Built<Jekra_1_GEOG_1>([](auto&) {}), Hex({1, 0, 0, 0})},
        {"fresh STSG_6", Built<Jekra_1_STSG_6>([](auto&) {}), Hex({6, 0, 0, 0})},
        {"fresh MSCG_15", Built<Jekra_3_MSCG_15>([](auto&) {}), Hex({0x0F, 0, 0, 0})},
        {"MSCG_100 trigger", Built<Jekra_1_MSCG_100>([](auto& c) { c.SetCheckedScalar(0, 1, 0, 1); }),
         Hex({0x64, 0, 0, 0, 1, 0})},
        {"cget_9", Built<Jekra_1_cget_9>([](auto& c) { c.DataType->value = 0; }), Hex({9, 0, 0, 0, 0, 0})},
        {"CDTS_0 12345678", Built<Jekra_1_CDTS_0>([](auto& c) { c.SetParam0_0To99999999(12345678); }),
         Hex({0, 0, 0, 0, 0x4E, 0x61, 0xBC, 0x00})},
        {"UDTS_2 three bytes", Built<Jekra_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("U01"); }),
         Hex({2, 0, 0, 0, 'U', '0', '1', 0, 0, 0, 0, 0})},
        {"CDTS_10 table 1", Built<Jekra_3_CDTS_10>([](auto& c) { c.SetParam0_0To1(1); }),
         Hex({0x0A, 0, 0, 0, 1})},
        {"UDTG_13 table 0", Built<Jekra_3_UDTG_13>([](auto& c) { c.SetParam0_0To1(0); }),
         Hex({0x0D, 0, 0, 0, 0})},
        {"CDTS_13 2024-02-29 13:05:09", Built<Jekra_3_CDTS_13>([](auto& c) {
             // The table number is field 0, the six date parts follow it, and the identifier is
             // field 7. Each date part takes one byte, so the payload is 4 + 1 + 6 + 16 = 27
             // bytes.
             c.SetParam0_0To1(1);
             // The year is given as 24 and sent as 0x18, without the century. 29 February and 13
             // hours give bytes (0x1D, 0x0D) that differ from their neighbours, so exchanged
             // fields would be noticed.
             const double date[] = {24, 2, 29, 13, 5, 9};
             for (std::size_t i = 0; i < 6; ++i) SetDeclared(c, kTraceabilityPropDateField + i, date[i]);
             c.SetCheckedArray(7, UuidValues(), 0, 255);
         }),
         Cat(Hex({0x0D, 0, 0, 0, 1, 0x18, 2, 0x1D, 0x0D, 5, 9}), Uuid())},
        {"JOBS_5 job 4 step 19 all enabled", Built<Jekra_3_JOBS_5>([](auto& c) {
             // Job and step are 16-bit values, so 4 and 19 go out as 04 00 13 00, and the four
             // enable flags follow with one byte each.
             SetDeclared(c, 0, 4);
             SetDeclared(c, 1, 19);
             // This version's write declares no range for enable_end, as a later test confirms, so
             // the loop passes the full byte range 0 to 255 itself.
             for (std::size_t i = 2; i < 6; ++i) c.SetCheckedScalar(i, 1, 0, 255);
         }),
         Hex({5, 0, 0, 0, 4, 0, 0x13, 0, 1, 1, 1, 1})},
        {"MTRS_7 function 5, 100 uses", Built<Jekra_1_MTRS_7>([](auto& c) {
             // The setter's name states the field index and its limits. The function number takes
             // two bytes and the use count four, which is why 5 and 100 give 05 00 64 00 00 00.
             c.SetParam0_0To32767(5);
             c.SetParam1_0To2147483647(100);
         }),
         Hex({7, 0, 0, 0, 5, 0, 0x64, 0, 0, 0})},
        {"OCNS_13 User", Built<Jekra_2_OCNS_13>([](auto& c) { c.Name->SetText("User"); }),
         Cat(Hex({0x0D, 0, 0, 0, 0x55, 0x73, 0x65, 0x72}), Zeros(6))},
        {"OCNS_3 observers 1, 0", Built<Jekra_5_OCNS_3>([](auto& c) {
             c.SetParam0_0To1(1);
             c.SetParam1_0To1(0);
         }),
         Hex({3, 0, 0, 0, 1, 0, 0, 0})},
        {"JOBS_9 job 2", Built<Jekra_3_JOBS_9>([](auto& c) {
             SetDeclared(c, 0, 2);
             // The identifier follows the 16-bit job number directly, at offset 6, and ends the
             // 22-byte payload.
             c.SetCheckedArray(1, UuidValues(), 0, 255);
         }),
         Cat(Hex({9, 0, 0, 0, 2, 0}), Uuid())},
    };
    CheckWireCases(cases);
}

// These writes are checked at chosen offsets instead of as whole images, with values placed at the
// ends of fields, where a wrong width or a missing gap moves the bytes.
TEST(JekraDeviceCommands, JobAndIndexWriteOffsets) {
    Jekra_3_JOBS_3 result;
    // M39 in the setter's name stands for the lower limit -39. In 16-bit two's complement that is
    // 65536 - 39 = 65497, or 0xFFD9, so the low byte D9 comes first. Field 13 starts at 4 + 13 * 2
    // = 30 and closes the payload.
    result.SetParam13_M39To29(-39);
    const Bytes r = result.MakeSendPayload();
    ASSERT_EQ(r.size(), 32u);
    EXPECT_EQ(r[30], 0xD9);
    EXPECT_EQ(r[31], 0xFF);

    Jekra_1_JOBS_2 op;
    // Both texts fill their fields to the last byte, so an added terminator or a wrong field width
    // would push the following bytes out of place.
    op.DataName->SetText(std::string(30, 'D'));
    op.Comment->SetText(std::string(100, 'C'));
    SetDeclared(op, 8, 1000);
    const Bytes o = op.MakeSendPayload();
    ASSERT_EQ(o.size(), 148u);
    // Comment starts at 8, behind the variant and two 16-bit keys. Four more 16-bit fields take
    // 108 to 115, DataName takes 116 to 145, and the target number 1000 (0x03E8) ends the payload.
    EXPECT_EQ(Bytes(o.begin() + 8, o.begin() + 108), Bytes(100, 'C'));
    EXPECT_EQ(Bytes(o.begin() + 116, o.begin() + 146), Bytes(30, 'D'));
    EXPECT_EQ(o[146], 0xE8);
    EXPECT_EQ(o[147], 0x03);

    Jekra_3_UIXS_1 names;
    SetDeclared(names, 0, 2);
    // The first name fills its ten bytes and the second is shorter, so one payload shows both
    // cases: text running straight into the next field, and zeros filling the rest of a field.
    names.UserIndexName->SetText(std::string(10, 'I'));
    names.UserClassName->SetText("CLS");
    const Bytes n = names.MakeSendPayload();
    ASSERT_EQ(n.size(), 26u);
    EXPECT_EQ(n[4], 2);
    EXPECT_EQ(Bytes(n.begin() + 6, n.begin() + 16), Bytes(10, 'I')) << "a full name carries no terminator";
    EXPECT_EQ(Bytes(n.begin() + 16, n.begin() + 26), Cat(Hex({'C', 'L', 'S'}), Zeros(7)));

    // Both ends of the range go into all fourteen items, showing that each position takes them.
    // The last item starts at 4 + 13 * 2 = 30, and its low byte is checked for the upper limit 29.
    Jekra_3_CDPS_0 low, high;
    for (std::size_t i = 0; i < 14; ++i) {
        SetDeclared(low, i, -39);
        SetDeclared(high, i, 29);
    }
    EXPECT_EQ(low.MakeSendPayload().size(), 32u);
    EXPECT_EQ(high.MakeSendPayload()[30], 29);
}

// Gives the bytes 1, 2, 3 and so on, so a number read from the buffer reveals its own offset. The
// values are distinct up to 255 bytes, and the longest use here is 60.
Bytes Counting(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i + 1);
    return b;
}

// Each block hand-builds a reply body and parses it. The body leaves out the four variant bytes,
// so body index n is payload offset n + 4. A block uses its own command object, so fields still
// hold their initial values unless the block sets them.
TEST(JekraDeviceCommands, RepliesFillTheirFieldsAtTheDocumentedOffsets) {
    {
        Jekra_1_INIG_0 c;
        Bytes body = Zeros(48);
        // 99999999 is 0x05F5E0FF, written low byte first. It is the largest serial number the
        // setter table accepts.
        body[0] = 0xFF; body[1] = 0xE0; body[2] = 0xF5; body[3] = 0x05;  // 99999999
        const std::string name = "JK-100";
        std::memcpy(body.data() + 4, name.data(), name.size());
        // A name byte in the last position must survive parsing: the field is compared as 32 raw
        // bytes, not as text that ends at the first zero.
        body[4 + 31] = 'Z';  // the last name byte, no terminator after it
        body[36] = 0x48; body[37] = 0x03;  // ReceiveBufUpper 840
        body[44] = 0xE8; body[45] = 0x03;  // ResponseTime 1000
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.SerialNo->value, 99999999);
        EXPECT_EQ(c.ProductName->bytes, Bytes(body.begin() + 4, body.begin() + 36)) << "bytes 8 to 39 verbatim";
        EXPECT_EQ(c.ReceiveBufUpper->value, 840);
        EXPECT_EQ(c.ResponseTime->value, 1000);
    }
    {
        Jekra_1_GEOG_1 c;
        // The mark 77 is set beforehand so that an untouched field can be told from one that was
        // written as zero.
        c.DataCount->value = 77;
        // The body holds six of the eight bytes the four fields need. parse returns false, yet the
        // three complete fields are stored (0x0190 is 400, 0x02BC is 700), so a false result does
        // not mean that the object is unchanged.
        EXPECT_FALSE(c.parse(c.GetCode(), kOk, Reply(c, Hex({0x90, 1, 0xBC, 2, 10, 0}))));
        EXPECT_EQ(c.WavelengthLower->value, 400);
        EXPECT_EQ(c.WavelengthUpper->value, 700);
        EXPECT_EQ(c.WavelengthPitch->value, 10);
        EXPECT_EQ(c.DataCount->value, 77) << "a field the reply does not reach keeps its value";
    }
    {
        Jekra_1_CDTG_1 c;
        // 31 doubles need 248 bytes and the body has 247. The list is taken whole or not at all:
        // even the thirty complete values are left out, and the non-zero filler 0x40 would expose
        // a partial copy.
        EXPECT_FALSE(c.parse(c.GetCode(), kOk, Reply(c, Bytes(247, 0x40))));
        EXPECT_EQ(c.WhiteCalData->values, std::vector<double>(31, 0.0));
        Jekra_1_CDTG_1 full;
        Bytes body;
        for (int i = 0; i < 31; ++i) {
            // The values run from 50 to 80, so the last element being 80.0 shows that all 31 were
            // read with the right stride.
            const double d = 50.0 + i;
            Bytes b(8);
            std::memcpy(b.data(), &d, 8);
            body = Cat(body, b);
        }
        ASSERT_TRUE(full.parse(full.GetCode(), kOk, Reply(full, body)));
        EXPECT_EQ(full.WhiteCalData->values[30], 80.0);
    }
    {
        // A six-counter reply into the five-counter class: the first five.
        Jekra_1_MTRG_4 c;
        // Five counters need 20 bytes. The four bytes left over do not make parse fail, which lets
        // this class read the longer reply. MeasTimesForSCE sits at body bytes 16 to 19, holding
        // 0x11 to 0x14, hence 0x14131211.
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Counting(24))));
        EXPECT_EQ(c.MeasTimes->value, 0x04030201u);
        EXPECT_EQ(c.MeasTimesForSCE->value, 0x14131211u);
        Jekra_2_MTRG_4 six;
        ASSERT_TRUE(six.parse(six.GetCode(), kOk, Reply(six, Counting(24))));
        EXPECT_EQ(six.MeasTimesForSCIE->value, 0x18171615u);
    }
    {
        Jekra_1_MTRG_8 c;
        // With this error status the body is not stored, although it is long enough for all
        // fifteen counters and contains no zero byte. parse still returns true here, so the caller
        // must look at the status before using the fields.
        const InstrumentStatus er{{'E', 'R', '1', ' '}, 1};
        EXPECT_TRUE(c.parse(c.GetCode(), er, Reply(c, Counting(60))));
        for (std::size_t i = 0; i < c.ParamCount(); ++i) EXPECT_EQ(ScalarValue(c.ParamAt(i)), 0) << i;
    }
    {
        Jekra_3_JOBG_3 c;
        Bytes body = Zeros(24);
        // The reply does not repeat the job and step numbers, so Custom7 is at payload offset 26
        // here and at 30 in the matching write.
        body[22] = 0xD9; body[23] = 0xFF;  // Custom7 at payload offsets 26 and 27
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Custom7->value, -39);
    }
    {
        Jekra_3_JOBG_2 c;
        Bytes body = Zeros(140);
        // The same four-byte shift applies to this reply: DataName is at 112 instead of 116, and
        // the target number at 142 instead of 146. The number 0x044C is 1100, the top of the range
        // in protocol 3.
        body[108] = 'N';                   // DataName at 112
        body[138] = 0x4C; body[139] = 4;   // DispCondTargetNo at 142
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.DataName->bytes[0], 'N');
        EXPECT_EQ(c.DispCondTargetNo->value, 1100);
    }
    {
        Jekra_1_JOBG_5 c;
        // Alternating flags show that each of the four has its own byte; a 16-bit read would merge
        // neighbours.
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({1, 0, 1, 0}))));
        EXPECT_EQ(c.enable_mes->value, 1);
        EXPECT_EQ(c.enable_prev->value, 0);
        EXPECT_EQ(c.enable_next->value, 1);
        EXPECT_EQ(c.enable_end->value, 0);
    }
    {
        Jekra_3_CDPG_0 c;
        Bytes body = Zeros(28);
        body[26] = 0x17;  // Custom14 at payload offsets 30 and 31
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Custom14->value, 23);
    }
    {
        Jekra_3_UIXG_1 c;
        Bytes body = Zeros(20);
        // The two names are ten bytes each, so the second starts at body index 10 and the first
        // must stay out of it.
        body[10] = 'K';  // UserClassName at payload offset 14
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.UserClassName->bytes[0], 'K');
    }
    {
        Jekra_3_MSCG_15 c;
        // These fields are single bytes, and the third is signed: 0xFF has to come back as -1, not
        // 255.
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({1, 1, 0xFF, 3, 4}))));
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityDiagTable->value, 4);
    }
}

// A row names the class, the field index, the field name expected there, the values to accept and
// the values to refuse. Accepted values are mostly the limits themselves, and refused ones lie
// just outside them.
TEST(JekraDeviceCommands, SetterLimitsAsTheTablesGiveThem) {
    // This is 2^32 - 1, the largest unsigned 32-bit value. The other large refusals are chosen for
    // what narrowing would make of them: 65536 becomes 0, 65537 and 257 become 1, and 65497
    // becomes -39 in 16 signed bits. Each would then look valid, so a check made after the
    // conversion would let them through.
    const double kBig = 4294967295.0;
    // Limits depend on the version, so each row must keep its own maker. DispCondTargetNo is 1 to
    // 1000 in version 1 but 0 to 1100 in version 3, Custom1 reaches down to -31 or -39, and the
    // illuminant limits rise from 13 and 14 to 22 and 23 in version 5.
    CheckDeclaredCases({
        // identity and latest data
        {"INIG_0", Make<Jekra_1_INIG_0>(), 0, "SerialNo", {0, 99999999}, {100000000, -1, kBig}},
        {"INIG_0", Make<Jekra_1_INIG_0>(), 2, "ReceiveBufUpper", {24, 8192}, {23, 8193}},
        {"INIG_0", Make<Jekra_1_INIG_0>(), 3, "PacketBufUpper", {1, 9999}, {0, 10000}},
        {"INIG_0", Make<Jekra_1_INIG_0>(), 4, "ResponseTime", {0, 100000}, {-1, 100001, kBig}},
        {"INIG_4", Make<Jekra_1_INIG_4>(), 1, "VerMinor", {0, 99}, {100, -1}},
        {"STSG_6", Make<Jekra_1_STSG_6>(), 0, "Year", {255}, {256}},
        {"STSG_6", Make<Jekra_1_STSG_6>(), 1, "Month", {1, 12}, {0, 13}},
        {"MSCG_100", Make<Jekra_1_MSCG_100>(), 0, "IsTrigger", {0, 1}, {2, 65537}},
        {"MSCG_15", Make<Jekra_3_MSCG_15>(), 0, "TraceabilityCal", {0, 1}, {2, -1}},
        // calibration
        {"CDTS_0", Make<Jekra_1_CDTS_0>(), 0, "WhiteCalId", {0, 99999999}, {100000000, -1, kBig}},
        {"CDTS_1", Make<Jekra_1_CDTS_1>(), 0, "DataType", {0, 1}, {2, 65536}},
        {"UDTG_3", Make<Jekra_1_UDTG_3>(), 0, "DataType", {1}, {2}},
        // traceability
        {"CDTS_10", Make<Jekra_3_CDTS_10>(), 0, "WhiteCalTable", {0, 1}, {2, 257}},
        {"UDTS_13", Make<Jekra_3_UDTS_13>(), 2, "Montth", {1, 12}, {0, 13}},
        {"CDTS_13", Make<Jekra_3_CDTS_13>(), 3, "Date", {1, 31}, {0, 32}},
        {"CDTS_13", Make<Jekra_3_CDTS_13>(), 6, "Second", {0, 59}, {60}},
        // job steps
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 0, "JobNum", {0, 4}, {5, 65536, -1}},
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 1, "StepNum", {0, 19}, {20}},
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 3, "ImageNum", {0, 10}, {11}},
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 5, "MeasCondAutoAve", {1, 10}, {0, 11}},
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 6, "MeasCondManuAve", {1, 30}, {0, 31}},
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 8, "DispCondTargetNo", {1, 1000}, {0, 1001}},
        {"JOBS_2 v3", Make<Jekra_3_JOBS_2>(), 8, "DispCondTargetNo", {0, 1000, 1001, 1100}, {1101, 65536}},
        {"JOBS_2 v1", Make<Jekra_1_JOBS_2>(), 4, "MeasCondGeometry", {0, 2}, {3}},
        {"JOBG_5 v1", Make<Jekra_1_JOBG_5>(), 5, "enable_end", {0, 1}, {2}},
        {"JOBS_3 v1", Make<Jekra_1_JOBS_3>(), 5, "DispCondIll1", {13}, {14}},
        {"JOBS_3 v1", Make<Jekra_1_JOBS_3>(), 6, "DispCondIll2", {14}, {15}},
        {"JOBS_3 v1", Make<Jekra_1_JOBS_3>(), 7, "Custom1", {-31, 29}, {-32, 30, 65497}},
        {"JOBS_3 v3", Make<Jekra_3_JOBS_3>(), 7, "Custom1", {-32, -39, 29}, {-40, 30}},
        {"JOBS_3 v5", Make<Jekra_5_JOBS_3>(), 13, "Custom7", {-39, 29}, {-40, 30, 65497}},
        {"JOBS_3 v3", Make<Jekra_3_JOBS_3>(), 5, "DispCondIll1", {0, 13}, {14}},
        {"JOBS_3 v3", Make<Jekra_3_JOBS_3>(), 6, "DispCondIll2", {0, 14}, {15}},
        {"JOBS_3 v5", Make<Jekra_5_JOBS_3>(), 5, "DispCondIll1", {0, 22}, {23}},
        {"JOBS_3 v5", Make<Jekra_5_JOBS_3>(), 6, "DispCondIll2", {0, 23}, {24}},
        {"JOBG_5 v5", Make<Jekra_5_JOBG_5>(), 2, "enable_mes", {0, 1}, {2}},
        {"JOBS_9", Make<Jekra_3_JOBS_9>(), 0, "JobNum", {0, 4}, {5, 65536}},
        // counters
        {"MTRS_3", Make<Jekra_1_MTRS_3>(), 0, "PowerOnTimes", {0, 2147483647}, {2147483648.0, kBig, -1}},
        {"MTRS_7 v3", Make<Jekra_3_MTRS_7>(), 0, "FuncNum", {0, 32767}, {32768, -1}},
        {"MTRS_8", Make<Jekra_1_MTRS_8>(), 14, "KeyTimesForST", {2147483647}, {2147483648.0, kBig}},
        // conditions and indices
        {"OCNS_6", Make<Jekra_3_OCNS_6>(), 0, "DispCondEquation", {0, 6}, {7}},
        {"OCNG_14", Make<Jekra_3_OCNG_14>(), 0, "AutoTarget", {0, 1}, {2}},
        {"OCNS_15", Make<Jekra_3_OCNS_15>(), 0, "AutoTargetThreshold", {0.01, 9.99}, {0.0099, 9.991}},
        {"OCNS_4", Make<Jekra_5_OCNS_4>(), 0, "DispCondIll1", {0, 22}, {23}},
        {"OCNS_4", Make<Jekra_5_OCNS_4>(), 1, "DispCondIll2", {0, 23}, {24}},
        {"OCNS_3", Make<Jekra_5_OCNS_3>(), 1, "DispCondObs2", {0, 1}, {2}},
        {"CDPS_0", Make<Jekra_3_CDPS_0>(), 13, "Custom14", {-39, 29}, {-40, 30, 65497}},
        {"UIXS_1", Make<Jekra_3_UIXS_1>(), 0, "UserIndexNo", {0, 2}, {3}},
        {"D1DE_2", Make<Jekra_3_D1DE_2>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
    }, false);
}

// Fields the tables leave unbounded store any value of their type.
TEST(JekraDeviceCommands, UnboundedFieldsDeclareNoRange) {
    // The reading class of this pair, OCNG_14, does limit AutoTarget to 0 and 1, so limits must
    // not be copied from one direction to the other.
    EXPECT_FALSE(Jekra_3_OCNS_14().AutoTarget->Range().set) << "the write stores any value";
    EXPECT_FALSE(Jekra_3_JOBS_5().enable_end->Range().set);
    EXPECT_FALSE(Jekra_1_GEOG_1().DataCount->Range().set);
    EXPECT_FALSE(Jekra_1_cmes_0().countSmp->Range().set);
    EXPECT_FALSE(Jekra_3_MSCG_15().TraceabilityGcalTable->Range().set);
    Jekra_3_MSCG_15 m;
    // Without a declared range the caller supplies one. The signed byte range is needed because -1
    // is a value this field can hold.
    m.SetCheckedScalar(2, -1, -128, 127);
    EXPECT_EQ(m.TraceabilityGcalTable->value, -1);
}

// Here the setters are called by name or through the member-pointer table. Their arguments are
// wider than the fields, so a value that is too large reaches the check intact.
TEST(JekraDeviceCommands, NamedSettersCheckTheFullValue) {
    Jekra_5_JOBS_3 step;
    // Entry k gets -39 + k, a different value for each, so an entry pointing at the wrong item
    // fails. The items are fields 7 to 13, and the last entry stores -39 + 6 = -33.
    for (std::size_t k = 0; k < 7; ++k) {
        (step.*JekraCustomItemSetters[k])(-39 + static_cast<std::int64_t>(k));
        EXPECT_EQ(ScalarValue(step.ParamAt(7 + k)), -39.0 + k) << "entry " << k << " sets item " << k + 1;
    }
    ExpectRefused([&] { (step.*JekraCustomItemSetters[6])(65497); }, "65497 taken as -39");
    ExpectRefused([&] { step.SetParam7_M39To29(30); }, "item 1 at 30");
    // Both refusals above aimed at items that already held values, so finding -39 and -33 again
    // shows that nothing was written before the check.
    EXPECT_EQ(step.Custom1->value, -39);
    EXPECT_EQ(step.Custom7->value, -33);

    Jekra_1_MTRS_8 keys;
    // The limit 2147483647 is lower than what the field could hold: it is an unsigned 32-bit
    // number, and 2147483648 would fit. The refusal therefore comes from the declared limit, not
    // from the type.
    keys.SetParam14_0To2147483647(2147483647);
    ExpectRefused([&] { keys.SetParam14_0To2147483647(2147483648LL); }, "2147483648");
    ExpectRefused([&] { keys.SetParam0_0To2147483647(4294967295LL); }, "4294967295");
    ExpectRefused([&] { keys.SetParam0_0To2147483647(-1); }, "-1");
    EXPECT_EQ(keys.KeyTimesForST->value, 2147483647u);
    EXPECT_EQ(keys.KeyTimesForPower->value, 0u);

    Jekra_1_MTRS_7 function;
    function.SetParam0_0To32767(32767);
    ExpectRefused([&] { function.SetParam0_0To32767(32768); }, "32768");
    // 65536 has zero in its low 16 bits and would be stored as 0 if it were narrowed first.
    ExpectRefused([&] { function.SetParam0_0To32767(65536); }, "65536");
    EXPECT_EQ(function.FuncNum->value, 32767);

    // The threshold is compared in single precision.
    Jekra_3_OCNS_15 threshold;
    // 0.01f is slightly smaller than the double 0.01 (about 0.0099999998), so comparing it with a
    // double limit would refuse the lower limit itself.
    threshold.SetParam0_0p01To9p99(0.01f);
    EXPECT_EQ(threshold.AutoTargetThreshold->value, 0.01f);
    threshold.SetParam0_0p01To9p99(9.99f);
    ExpectRefused([&] { threshold.SetParam0_0p01To9p99(0.0099f); }, "0.0099");
    ExpectRefused([&] { threshold.SetParam0_0p01To9p99(9.991f); }, "9.991");
    EXPECT_EQ(threshold.AutoTargetThreshold->value, 9.99f);

    Jekra_3_UDTS_10 table;
    ExpectRefused([&] { table.SetParam0_0To1(257); }, "257 taken as 1");
    // The field still has its initial 0; the value 257 cut to one byte would have left 1.
    EXPECT_EQ(table.UserCalTable->value, 0);
}

// A list must have exactly the field's number of values, and each value must lie in range. All is
// checked before anything is stored, so one bad element leaves the whole field as it was.
TEST(JekraDeviceCommands, ListsTakeExactlyTheirCount) {
    Jekra_1_CDTS_1 white;
    white.SetCheckedArray(1, std::vector<double>(31, 150.0), 50, 150);
    ExpectRefused([&] { white.SetCheckedArray(1, std::vector<double>(30, 50.0), 50, 150); }, "30 values");
    ExpectRefused([&] { white.SetCheckedArray(1, std::vector<double>(39, 50.0), 50, 150); }, "39 values");
    std::vector<double> one(31, 100.0);
    // The bad value sits in the middle, behind seven good ones. If values were stored while being
    // checked, those seven would replace the earlier 150.0 and the comparison below would fail.
    one[7] = 150.1;
    ExpectRefused([&] { white.SetCheckedArray(1, one, 50, 150); }, "150.1");
    EXPECT_EQ(white.WhiteCalData->values, std::vector<double>(31, 150.0));

    Jekra_1_MSCG_100 latest;
    latest.SetParamArray1_0To300(std::vector<float>(31, 300.0f));
    ExpectRefused([&] { latest.SetParamArray1_0To300(std::vector<float>(30, 1.0f)); }, "30 values");
    ExpectRefused([&] { latest.SetParamArray2_0To300(std::vector<float>(31, 300.5f)); }, "300.5");
    EXPECT_EQ(latest.Ref1->values, std::vector<float>(31, 300.0f));

    Jekra_1_cget_9 counts;
    const SimRange& r = counts.countRef->Range();
    // The limits passed below come from this range, so the test stops here if the field declares
    // none.
    ASSERT_TRUE(r.set);
    std::vector<double> big(32, 10000);
    // 2^31 fits the unsigned 32-bit element but exceeds the declared maximum. The field was not
    // set before, so it must still hold 32 zeros.
    big[16] = 2147483648.0;
    ExpectRefused([&] { counts.SetCheckedArray(2, big, r.min, r.max); }, "2147483648");
    EXPECT_EQ(counts.countRef->values, std::vector<std::uint32_t>(32, 0u));

    Jekra_3_JOBS_9 job;
    std::vector<double> id(16, 0);
    // Fifteen zeros followed by one marker: if the identifier were treated as text it would end at
    // once. The marker belongs at 4 + 2 + 15 = 21, the last byte of the payload.
    id[15] = 0xEE;
    job.SetCheckedArray(1, id, 0, 255);
    ExpectRefused([&] { job.SetCheckedArray(1, std::vector<double>(15, 1), 0, 255); }, "15 bytes");
    ExpectRefused([&] { job.SetCheckedArray(1, std::vector<double>(17, 1), 0, 255); }, "17 bytes");
    EXPECT_EQ(job.MakeSendPayload()[21], 0xEE) << "zero bytes inside the identifier are sent in full";

    Jekra_3_CDTS_13 prop;
    ExpectRefused([&] { prop.SetCheckedArray(7, std::vector<double>(15, 1), 0, 255); }, "15 bytes");
    ExpectRefused([&] { prop.SetCheckedArray(7, std::vector<double>(17, 1), 0, 255); }, "17 bytes");
}

// The same steps run on each text field: fill it exactly, refuse one byte more, then store a short
// text over the full one.
TEST(JekraDeviceCommands, ByteStringsZeroFilledAndBounded) {
    struct Text {
        const char* label;
        // The accessor casts the base reference to one concrete class, so it must be paired with a
        // maker of that same class. A mismatched pair compiles but is undefined behaviour.
        std::function<Param_ucharstr&(InstrumentCommand&)> field;
        Maker make;
        std::size_t size;
    };
    const std::vector<Text> texts = {
        {"ProductName", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_1_INIG_0&>(c).ProductName; },
         Make<Jekra_1_INIG_0>(), 32},
        {"UserCalId", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_1_UDTS_2&>(c).UserCalId; },
         Make<Jekra_1_UDTS_2>(), 8},
        {"Comment", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_3_JOBS_2&>(c).Comment; },
         Make<Jekra_3_JOBS_2>(), 100},
        {"DataName", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_1_JOBG_2&>(c).DataName; },
         Make<Jekra_1_JOBG_2>(), 30},
        {"Name", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_2_OCNG_13&>(c).Name; },
         Make<Jekra_2_OCNG_13>(), 10},
        {"UserIndexName", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_3_UIXS_1&>(c).UserIndexName; },
         Make<Jekra_3_UIXS_1>(), 10},
        {"UserClassName", [](InstrumentCommand& c) -> Param_ucharstr& { return *static_cast<Jekra_3_UIXG_1&>(c).UserClassName; },
         Make<Jekra_3_UIXG_1>(), 10},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.label);
        auto cmd = t.make();
        // The field is reached through the command, so cmd has to stay in scope for as long as f
        // is used.
        Param_ucharstr& f = t.field(*cmd);
        // Stopping on a wrong size also protects the arithmetic below, where t.size - 3 needs at
        // least three bytes; the smallest field here has eight.
        ASSERT_EQ(f.bytes.size(), t.size);
        f.SetText(std::string(t.size, 'x'));
        EXPECT_EQ(f.bytes, Bytes(t.size, 'x')) << "no terminator at full length";
        ExpectRefused([&] { f.SetText(std::string(t.size + 1, 'y')); }, "one byte too long");
        EXPECT_EQ(f.bytes, Bytes(t.size, 'x')) << "a refusal left the field changed";
        // The field is full of 'x' at this point, so the zeros expected behind "abc" show that the
        // old contents are cleared and not merely overwritten at the front.
        f.SetText("abc");
        EXPECT_EQ(f.bytes, Cat(Hex({'a', 'b', 'c'}), Zeros(t.size - 3)));
    }
}

// Classes of one layout in several versions differ only in their limits;
// a layout shared with another family gives the same bytes.
TEST(JekraDeviceCommands, SharedLayoutsAcrossVersionsAndFamilies) {
    // The list names the fields whose limits may differ, with the limits of the second class:
    // version 3 accepts 0 to 1100 where version 1 accepts 1 to 1000. The calls without a list
    // allow no difference.
    ExpectSameLayout(Jekra_1_JOBS_2(), Jekra_3_JOBS_2(), {{"DispCondTargetNo", 0, 1100}});
    ExpectSameLayout(Jekra_1_JOBG_3(), Jekra_3_JOBG_3(),
                     {{"Custom1", -39, 29}, {"Custom2", -39, 29}, {"Custom3", -39, 29}, {"Custom4", -39, 29},
                      {"Custom5", -39, 29}, {"Custom6", -39, 29}, {"Custom7", -39, 29}});
    ExpectSameLayout(Jekra_3_JOBS_3(), Jekra_5_JOBS_3(), {{"DispCondIll1", 0, 22}, {"DispCondIll2", 0, 23}});
    ExpectSameLayout(Jekra_1_JOBS_5(), Jekra_5_JOBS_5());
    ExpectSameLayout(Jekra_1_MTRG_7(), Jekra_3_MTRG_7());
    ExpectSameLayout(Jekra_1_MTRS_7(), Jekra_3_MTRS_7());
    {
        // The six-counter layout extends the five-counter one at the end, so the shared fields
        // must agree. This is what lets the shorter class read the longer reply.
        Jekra_1_MTRG_4 five; Jekra_2_MTRG_4 six;
        ExpectFieldsAgree(five, six);
    }
    {
        // Reading and writing classes are separate types, so each pair is compared to keep a
        // change to one side from being forgotten on the other.
        Jekra_3_CDTG_13 g; Jekra_3_CDTS_13 s;
        ExpectFieldsAgree(g, s);
        Jekra_3_JOBG_3 rg; Jekra_3_JOBS_3 rs;
        ExpectFieldsAgree(rg, rs);
        Jekra_3_CDPG_0 cg; Jekra_3_CDPS_0 cs;
        ExpectFieldsAgree(cg, cs);
        Jekra_5_OCNG_4 ig; Jekra_5_OCNS_4 is;
        ExpectFieldsAgree(ig, is);
    }
    // The protocol-5 display illuminants are the result step's fields 5, 6.
    {
        Jekra_5_OCNS_4 ill; Jekra_5_JOBS_3 step;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_STREQ(ill.ParamAt(i).Name(), step.ParamAt(5 + i).Name());
            EXPECT_EQ(ill.ParamAt(i).Range().max, step.ParamAt(5 + i).Range().max);
        }
    }
    // One traceability group, two families: the same values, the same bytes.
    Jekra_3_CDTS_13 jekra;
    Halvo_3_CDTS_13 halvo;
    // The two classes are handled through their common base, so identical calls fill both. The
    // casts give the list a single element type, which the loop needs.
    for (InstrumentCommand* c : {static_cast<InstrumentCommand*>(&jekra), static_cast<InstrumentCommand*>(&halvo)}) {
        c->SetParam0_0To1(1);
        const double date[] = {24, 2, 29, 13, 5, 9};
        for (std::size_t i = 0; i < 6; ++i) SetDeclared(*c, kTraceabilityPropDateField + i, date[i]);
        c->SetCheckedArray(7, UuidValues(), 0, 255);
    }
    EXPECT_EQ(jekra.MakeSendPayload(), halvo.MakeSendPayload());
    // Equality alone would also hold for two payloads that were wrong in the same way, so the
    // length is pinned too: 4 + 1 + 6 + 16 = 27.
    EXPECT_EQ(jekra.MakeSendPayload().size(), 27u);
}

}  // namespace jekra_device_commands
