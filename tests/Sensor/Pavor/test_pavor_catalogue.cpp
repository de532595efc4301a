// The Pavor protocol-1 classes against their class index (code, variant,
// field counts, payload sizes), golden requests, reply parsing, the read
// and write classes of one record, the ranges of their checked stores and
// the copies that share their fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sensor/Pavor/Pavor1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace pavor_catalogue {

using namespace CommandCatalogue;

// Checks the protocol-1 classes from several sides: table rows, exact request bytes, parsed
// replies, read and write pairs, bounds and shared copies. Most tests hand lists of cases to the
// catalogue helpers, and expected bytes are put together by hand so that they don't depend on the
// classes under test. LE copies a value in the host's own byte order, so the expected images are
// little-endian on a little-endian host. With builds lists that have one odd element, which lets
// the array tests place a single boundary or bad value. Commands are created afresh inside the
// tests, so the tests can run in any order.
template <class T> Bytes LE(T v) {
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

// Returns n copies of fill with one element replaced. The index is not checked, so at must be
// below n. With(39, 100, 5, 49.9) gives 39 values of which only the sixth lies below a minimum of
// 50.
std::vector<double> With(std::size_t n, double fill, std::size_t at, double value) {
    std::vector<double> v(n, fill);
    v[at] = value;
    return v;
}

// Sizes include the four variant bytes, so a row can be checked by hand. CDTG_1 returns 4 + 39 * 8
// = 316 bytes, a list of 39 doubles. CDTS_1 sends the same list behind two 16-bit fields: 4 + 4 +
// 312 = 320. MSCG_100 returns three lists of 39 floats: 4 + 3 * 156 = 472.
TEST(PavorCatalogue, EveryProtocol1ClassMatchesTheClassIndex) {
    CheckRows({
        // finder and calibration
        READ(Pavor_1_CAIG_5, 2, 6), WRITE(Pavor_1_CAIS_5, 2, 6), WRITE(Pavor_1_CALB_0, 1, 6),
        READ(Pavor_1_CDTG_0, 1, 8), ROW(Pavor_1_CDTG_1, 2, 1, 8, 316), WRITE(Pavor_1_CDTS_0, 1, 8),
        WRITE(Pavor_1_CDTS_1, 3, 320), READ(Pavor_1_UDTG_2, 1, 12), ROW(Pavor_1_UDTG_3, 2, 1, 8, 316),
        WRITE(Pavor_1_UDTS_2, 1, 12), WRITE(Pavor_1_UDTS_3, 3, 320),
        // fluorescence
        ROW(Pavor_1_FLOG_0, 2, 7, 8, 12), ROW(Pavor_1_FLOG_1, 2, 2, 8, 628), ROW(Pavor_1_FLOG_2, 2, 8, 8, 68),
        READ(Pavor_1_FLOG_5, 1, 6), READ(Pavor_1_FLOG_10, 1, 5), ROW(Pavor_1_FLOG_13, 1, 10, 5, 32),
        WRITE(Pavor_1_FLOS_0, 9, 16), WRITE(Pavor_1_FLOS_1, 4, 632), WRITE(Pavor_1_FLOS_2, 10, 72),
        WRITE(Pavor_1_FLOS_3, 2, 8), WRITE(Pavor_1_FLOS_4, 1, 6), WRITE(Pavor_1_FLOS_5, 1, 6),
        WRITE(Pavor_1_FLOS_13, 11, 33),
        // conditions, measurement, latest data
        READ(Pavor_1_MCNG_2, 1, 6), WRITE(Pavor_1_MCNS_2, 1, 6), READ(Pavor_1_MCNG_19, 1, 6),
        WRITE(Pavor_1_MCNS_19, 1, 6), WRITE(Pavor_1_MEAS_0, 1, 6), READ(Pavor_1_MSCG_15, 5, 9),
        ROW(Pavor_1_MSCG_100, 1, 3, 6, 472),
        // counters, motor, leaving remote mode, lamp checks
        READ(Pavor_1_MTRG_4, 7, 32), WRITE(Pavor_1_MTRS_4, 7, 32), READ(Pavor_1_MTRG_5, 2, 12),
        WRITE(Pavor_1_MTRS_5, 2, 12), READ(Pavor_1_MTRG_6, 4, 20), WRITE(Pavor_1_MTRS_6, 4, 20),
        READ(Pavor_1_MTRG_8, 1, 8), WRITE(Pavor_1_MTRS_8, 1, 8), READ(Pavor_1_STSG_10, 1, 6),
        WRITE(Pavor_1_WADM_0, 0, 4), ROW(Pavor_1_cget_9, 3, 2, 10, 324), ROW(Pavor_1_cmes_0, 1, 2, 6, 324),
    }, "Pavor_1_");
}

TEST(PavorCatalogue, GoldenRequests) {
    const auto declared = [](InstrumentCommand& c, std::size_t i, double v) { SetDeclared(c, i, v); };
    Bytes flos1 = Hex({1, 0, 0, 0, 1, 0, 3, 0});
    // The two loops repeat the formulas used in the FLOS_1 case below and must stay in step with
    // them. Coefficients run from 0 to 190 and corrections from -0.5 to -38.5, so both lists stay
    // within their bounds and a swapped or shifted list shows up.
    for (int i = 0; i < 39; ++i) flos1 = Cat(flos1, LE<double>(i * 5.0));
    for (int i = 0; i < 39; ++i) flos1 = Cat(flos1, LE<double>(-i - 0.5));
    CheckWireCases({
        {"WADM_0", Built<Pavor_1_WADM_0>([](auto&) {}), Hex({0, 0, 0, 0})},
        {"FLOS_1", Built<Pavor_1_FLOS_1>([&](auto& c) {
             declared(c, 0, 1);
             declared(c, 1, 3);
             std::vector<double> coef, corr;
             for (int i = 0; i < 39; ++i) coef.push_back(i * 5.0), corr.push_back(-i - 0.5);
             c.SetFluCoef(coef);
             c.SetParamArray3_M200To200(corr);
         }),
         flos1},
        {"FLOG_13", Built<Pavor_1_FLOG_13>([&](auto& c) { declared(c, 0, 48); }), Hex({13, 0, 0, 0, 48})},
        {"CAIS_5", Built<Pavor_1_CAIS_5>([&](auto& c) { declared(c, 0, -15); declared(c, 1, 15); }),
         Hex({5, 0, 0, 0, 0xF1, 0x0F})},
        {"fresh MTRS_4", Built<Pavor_1_MTRS_4>([](auto&) {}), Cat(Hex({4, 0, 0, 0}), Zeros(28))},
        {"fresh cget_9", Built<Pavor_1_cget_9>([](auto&) {}), Cat(Hex({9, 0, 0, 0}), Zeros(6))},
        {"cget_9 area 1, UV 2", Built<Pavor_1_cget_9>([&](auto& c) { declared(c, 1, 1); declared(c, 2, 2); }),
         Hex({9, 0, 0, 0, 0, 0, 1, 0, 2, 0})},
        {"UDTS_2 with five bytes", Built<Pavor_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("ABCDE"); }),
         Cat(Hex({2, 0, 0, 0, 'A', 'B', 'C', 'D', 'E'}), Zeros(3))},
        {"fresh UDTS_2", Built<Pavor_1_UDTS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(8))},
        {"FLOS_0 for 2024-06-30 12:34:56", Built<Pavor_1_FLOS_0>([&](auto& c) {
             // Values are in field order. The first three take two bytes and the six date and time
             // parts take one, so the request is 4 + 6 + 6 = 16 bytes. The year is sent without
             // its century: 2024 % 100 = 24.
             const double v[] = {1, 3, 5, 2024 % 100, 6, 30, 12, 34, 56};
             for (std::size_t i = 0; i < 9; ++i) declared(c, i, v[i]);
         }),
         Hex({0, 0, 0, 0, 1, 0, 3, 0, 5, 0, 24, 6, 30, 12, 34, 56})},
        {"FLOS_13", Built<Pavor_1_FLOS_13>([&](auto& c) { declared(c, 0, 7); declared(c, 4, 24); }),
         Cat(Hex({13, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 24}), Zeros(21))},
    });
    // Two head fields and two lists of 39 doubles: 8 + 2 * 312 = 632, the size given in the FLOS_1
    // row.
    EXPECT_EQ(flos1.size(), 632u);
}

TEST(PavorCatalogue, RepliesFillTheirFields) {
    // Body of a FLOG_13 reply without the variant: three 16-bit fields, then year, month, day,
    // hour, minute and second in one byte apiece. The 16 uuid bytes added next bring it to 28, or
    // 32 with the variant, as in the class index.
    Bytes prop = Hex({1, 0, 3, 0, 5, 0, 24, 2, 29, 23, 59, 58});
    for (int i = 0; i < 16; ++i) prop.push_back(static_cast<std::uint8_t>(0xA0 + i));
    auto table = Parsed<Pavor_1_FLOG_13>(Reply(Pavor_1_FLOG_13(), prop));
    EXPECT_EQ(table.MeasCondArea->value, 1);
    EXPECT_EQ(table.FluMeasCond->value, 3);
    EXPECT_EQ(table.FluCoefMode->value, 5);
    EXPECT_EQ(table.Date->value, 29);
    EXPECT_EQ(table.uuid->values[15], 0xAF);
    // One byte short, 31 instead of 32 in total; the false argument says that parsing must fail.
    Parsed<Pavor_1_FLOG_13>(Reply(Pavor_1_FLOG_13(), Bytes(prop.begin(), prop.end() - 1)), false);

    // This payload is written out whole, variant included. The five fields are one byte wide, and
    // 0xFF has to be read as signed to give the -1 expected below.
    auto trace = Parsed<Pavor_1_MSCG_15>(Hex({15, 0, 0, 0, 1, 0, 0xFF, 48, 0}));
    EXPECT_EQ(trace.TraceabilityCal->value, 1);
    EXPECT_EQ(trace.TraceabilityGcalTable->value, -1);
    EXPECT_EQ(trace.TraceabilityUvcalTable->value, 48);

    Bytes spectra;
    // The value encodes both list and position: block 2, element 38 becomes 2 * 100 + 38 = 238. A
    // reply field filled from the wrong block or offset therefore can't match by chance.
    for (int block = 1; block <= 3; ++block)
        for (int i = 0; i < 39; ++i) spectra = Cat(spectra, LE<float>(static_cast<float>(block * 100 + i)));
    auto latest = Parsed<Pavor_1_MSCG_100>(Reply(Pavor_1_MSCG_100(), spectra));
    EXPECT_EQ(latest.Ref1->values[0], 100.0f);
    EXPECT_EQ(latest.Ref2->values[38], 238.0f);
    EXPECT_EQ(latest.Ref3->values[1], 301.0f);

    Bytes counters;
    // Seven different 32-bit counters, 28 bytes after the variant. The second must read 2000 and
    // the last 7000, which pins the field order at both ends of the record.
    for (std::uint32_t i = 1; i <= 7; ++i) counters = Cat(counters, LE<std::uint32_t>(i * 1000));
    auto meas = Parsed<Pavor_1_MTRG_4>(Reply(Pavor_1_MTRG_4(), counters));
    EXPECT_EQ(meas.MeasTimesForLAV->value, 2000u);
    EXPECT_EQ(meas.MeasTimesForRef_Flu->value, 7000u);

    // WADM_0 expects the variant alone.
    Parsed<Pavor_1_WADM_0>(Hex({0, 0, 0, 0}));
}

// A read class returns the record that its write class sends, so a change to the fields of one has
// to be made in the other too. The command codes differ within a pair, which is why only the
// variant is expected to be shared.
TEST(PavorCatalogue, ReadAndWriteClassesOfOneRecordAgree) {
    CheckPairsAgree({
        PAIR_OF(Pavor_1_CAIG_5, Pavor_1_CAIS_5), PAIR_OF(Pavor_1_CDTG_0, Pavor_1_CDTS_0),
        PAIR_OF(Pavor_1_CDTG_1, Pavor_1_CDTS_1), PAIR_OF(Pavor_1_UDTG_2, Pavor_1_UDTS_2),
        PAIR_OF(Pavor_1_UDTG_3, Pavor_1_UDTS_3), PAIR_OF(Pavor_1_FLOG_0, Pavor_1_FLOS_0),
        PAIR_OF(Pavor_1_FLOG_1, Pavor_1_FLOS_1), PAIR_OF(Pavor_1_FLOG_2, Pavor_1_FLOS_2),
        PAIR_OF(Pavor_1_FLOG_5, Pavor_1_FLOS_5), PAIR_OF(Pavor_1_MCNG_2, Pavor_1_MCNS_2),
        PAIR_OF(Pavor_1_MCNG_19, Pavor_1_MCNS_19), PAIR_OF(Pavor_1_MTRG_4, Pavor_1_MTRS_4),
        PAIR_OF(Pavor_1_MTRG_5, Pavor_1_MTRS_5), PAIR_OF(Pavor_1_MTRG_6, Pavor_1_MTRS_6),
        PAIR_OF(Pavor_1_MTRG_8, Pavor_1_MTRS_8),
    }, PairShares::Variant);
}

TEST(PavorCatalogue, FieldsAreNamedAsTheirOfflineKeys) {
    // The key is the first three letters of the code, the variant and the field name, so the G of
    // the read class is dropped. The field passed in belongs to a second temporary object; both
    // temporaries live until the end of the full expression, so the reference stays valid during
    // the call.
    EXPECT_EQ(Pavor_1_MTRG_4().KeyOf(*Pavor_1_MTRG_4().MeasTimesForLAV), "MTR_4_MeasTimesForLAV");
    EXPECT_EQ(Pavor_1_FLOG_0().KeyOf(*Pavor_1_FLOG_0().FluMeasCond), "FLO_0_FluMeasCond");
    EXPECT_EQ(Pavor_1_UDTG_3().KeyOf(*Pavor_1_UDTG_3().MeasCondType), "UDT_3_MeasCondType");
    EXPECT_EQ(Pavor_1_STSG_10().KeyOf(*Pavor_1_STSG_10().Motor_Control_Area), "STS_10_Motor_Control_Area");
}

TEST(PavorSetters, ScalarBounds) {
    // The four numbers are the lowest and highest accepted values, then one refused value below
    // and one above. FluMeasCond takes 0 to 3 and refuses -1 and 4. Counters stop at 2147483647,
    // and their refused neighbour is written as 2147483648.0 because it no longer fits a 32-bit
    // int.
    CheckBoundsCases({
        DECLARED(Pavor_1_CAIS_5, 0, "CameraPosX", -15, 15, -16, 16),
        DECLARED(Pavor_1_CAIG_5, 1, "CameraPosY", -15, 15, -16, 16),
        DECLARED(Pavor_1_CDTS_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Pavor_1_CDTG_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Pavor_1_CDTS_1, 1, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Pavor_1_UDTG_3, 1, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Pavor_1_FLOS_0, 1, "FluMeasCond", 0, 3, -1, 4),
        DECLARED(Pavor_1_FLOG_0, 2, "FluCoefMode", 0, 5, -1, 6),
        DECLARED(Pavor_1_FLOS_0, 4, "Month", 1, 12, 0, 13),
        DECLARED(Pavor_1_FLOG_0, 5, "Date", 1, 31, 0, 32),
        DECLARED(Pavor_1_FLOS_3, 1, "FluMeasCond", 0, 3, -1, 4),
        DECLARED(Pavor_1_FLOS_5, 0, "MeasCondFluMode", 0, 5, -1, 6),
        DECLARED(Pavor_1_FLOG_2, 9, "DWS", -99999999.9, 99999999.9, -100000000, 100000000),
        DECLARED(Pavor_1_FLOG_10, 0, "UvCalTable", 0, 48, -1, 49),
        DECLARED(Pavor_1_FLOS_13, 0, "UvCalTable", 0, 48, -1, 49),
        DECLARED(Pavor_1_FLOG_13, 1, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Pavor_1_FLOG_13, 2, "FluMeasCond", 0, 3, -1, 4),
        DECLARED(Pavor_1_FLOG_13, 3, "FluCoefMode", 0, 5, -1, 6),
        DECLARED(Pavor_1_FLOS_13, 8, "Minute", 0, 59, -1, 60),
        DECLARED(Pavor_1_MCNS_2, 0, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Pavor_1_MCNG_19, 0, "MeasCondUV", 0, 10, -1, 11),
        DECLARED(Pavor_1_MCNS_19, 0, "MeasCondUV", 0, 10, -1, 11),
        DECLARED(Pavor_1_MSCG_15, 0, "TraceabilityCal", 0, 1, -1, 2),
        DECLARED(Pavor_1_MSCG_15, 3, "TraceabilityUvcalTable", 0, 48, -1, 49),
        DECLARED(Pavor_1_MTRS_4, 6, "MeasTimesForRef_Flu", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Pavor_1_MTRG_5, 1, "TimesForFinder", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Pavor_1_MTRS_6, 3, "FlashTimesForColor_Xe3", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Pavor_1_MTRG_8, 0, "KeyTimesForPower", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Pavor_1_STSG_10, 0, "Motor_Control_Area", 0, 1, -1, 2),
        DECLARED(Pavor_1_cget_9, 1, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Pavor_1_cget_9, 2, "MeasCondUV", 0, 2, -1, 3),
    }, 8);
    // Values the device always sends with one value.
    CheckDeclaredCases({
        {"CALB_0", Make<Pavor_1_CALB_0>(), 0, "CalibrationType", {1}, {0, 2}},
        {"MEAS_0", Make<Pavor_1_MEAS_0>(), 0, "MeasControl", {1}, {0, 2}},
        {"FLOS_4", Make<Pavor_1_FLOS_4>(), 0, "FluMeasControl", {1}, {0, 2}},
        {"MSCG_100", Make<Pavor_1_MSCG_100>(), 0, "IsTrigger", {0}, {1}},
        {"CDTS_1", Make<Pavor_1_CDTS_1>(), 0, "MeasCondType", {0}, {1}},
        {"cmes_0", Make<Pavor_1_cmes_0>(), 0, "mesAttribForFlash", {0}, {1}},
        {"FLOS_13", Make<Pavor_1_FLOS_13>(), 3, "FluCoefMode", {0}, {1}},
        {"MSCG_15", Make<Pavor_1_MSCG_15>(), 2, "TraceabilityGcalTable", {-1}, {0}},
    }, true);
}

TEST(PavorSetters, ArraysNeedTheirCountAndEveryElementInRange) {
    // A case names the field, one list that must be stored and the lists that must be refused. The
    // accepted list usually touches both bounds at once, as With(39, 50, 38, 150) does. Refused
    // lists have either a wrong count or a single element out of range, so one fault is tested at
    // a time.
    CheckDeclaredArrayCases({
        {"CDTS_1", Make<Pavor_1_CDTS_1>(), 2, "WhiteCalData", With(39, 50, 38, 150),
         {std::vector<double>(38, 100), With(39, 100, 5, 49.9), With(39, 100, 6, 150.1)}},
        {"UDTG_3", Make<Pavor_1_UDTG_3>(), 2, "UserCalData", With(39, 150, 0, 50), {std::vector<double>(40, 100)}},
        {"FLOG_1", Make<Pavor_1_FLOG_1>(), 2, "FluCoef", With(39, 0, 1, 200), {With(39, 1, 2, 200.5)}},
        {"FLOG_1", Make<Pavor_1_FLOG_1>(), 3, "FluRefCorrVal", With(39, -200, 1, 200), {With(39, 1, 2, -200.5)}},
        {"MSCG_100", Make<Pavor_1_MSCG_100>(), 2, "Ref2", With(39, 0, 1, 300),
         {std::vector<double>(38, 1), With(39, 1, 4, -0.5), With(39, 1, 5, 300.5)}},
        {"FLOS_13", Make<Pavor_1_FLOS_13>(), 10, "uuid", std::vector<double>(16, 255),
         {std::vector<double>(15, 1), std::vector<double>(17, 1)}},
    });
}

TEST(PavorSetters, CoefficientArraysOfTheWrite) {
    Pavor_1_FLOS_1 c;
    // Holds both ends of the allowed range, 200 in the first 38 places and 0 in the last, so
    // bounds that exclude their own limits would fail here.
    const std::vector<double> coef = With(39, 200, 0, 0);
    c.SetFluCoef(coef);
    EXPECT_EQ(c.FluCoef->values, coef);
    // The coefficient keeps its own range: a negative value is refused.
    for (const auto& bad : {With(39, 1, 7, -0.5), With(39, 1, 7, 200.5), std::vector<double>(38, 1)}) {
        ExpectRefused([&] { c.SetFluCoef(bad); }, std::to_string(bad.size()) + " values");
        // A refused list must leave the earlier one whole. With(39, 1, 7, -0.5) has seven good
        // values before the bad one, so a setter that stored while checking would be caught.
        EXPECT_EQ(c.FluCoef->values, coef);
    }
    const std::vector<double> corr = With(39, -200, 38, 200);
    c.SetParamArray3_M200To200(corr);
    EXPECT_EQ(c.FluRefCorrVal->values, corr);
    ExpectRefused([&] { c.SetParamArray3_M200To200(With(39, 0, 3, 200.5)); }, "200.5");
    ExpectRefused([&] { c.SetParamArray3_M200To200(std::vector<double>(40, 0)); }, "40 values");
    EXPECT_EQ(c.FluRefCorrVal->values, corr);
    // The coefficients were stored first, so this also shows that neither the accepted nor the
    // refused correction lists touched them.
    EXPECT_EQ(c.FluCoef->values, coef);
}

// Copying a command shares its fields instead of duplicating them, so a store through either
// object is visible in the other. Both directions are tried with different years, 24 through the
// copy and 25 through the source. C needs a Year member at index kPavorFloDateField; the name is
// asserted first, so a moved field isn't mistaken for a sharing failure.
template <class C> void ExpectCopiesShareYear() {
    C source;
    C copy = source;
    ASSERT_STREQ(copy.ParamAt(kPavorFloDateField).Name(), "Year");
    SetDeclared(copy, kPavorFloDateField, 24);
    EXPECT_EQ(source.Year->value, 24);
    SetDeclared(source, kPavorFloDateField, 25);
    EXPECT_EQ(copy.Year->value, 25);
    EXPECT_EQ(source.GetIdBlock(), copy.GetIdBlock());
}

TEST(PavorCatalogue, CopiesOfTheConditionClassesShareTheirFields) {
    ExpectCopiesShareYear<Pavor_1_FLOS_0>();
    ExpectCopiesShareYear<Pavor_1_FLOG_0>();
    Pavor_1_FLOS_0 a;
    Pavor_1_FLOS_0 b = a;
    SetDeclared(b, 3, 24);
    // Year is field 3 and follows the variant and three 16-bit fields: 4 + 3 * 2 = 10. The source
    // sends a value that was set only through its copy.
    EXPECT_EQ(a.MakeSendPayload()[10], 24);
}

}  // namespace pavor_catalogue
