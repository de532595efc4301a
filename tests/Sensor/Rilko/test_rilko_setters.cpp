// Range-checked stores of the Rilko fields: every bounded scalar through
// the checked store with its declared range (the range the device code and
// the offline responders share), the arrays, byte strings and named
// setters; edges stored, values just outside refused, the field unchanged
// after a refusal; the fields the instrument tables leave open store any
// value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/Rilko/RilkoCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace rilko_setters {

using namespace CommandCatalogue;

// A range belongs to a field of one class, not to the field name: MeasCondArea accepts 0 to 3 in
// CDTS_1 but 0 to 1 in CDTS_3, and MeasCondUV 0 to 10 in MCNS_19 but 0 to 2 in cget_9. When a
// limit changes, each class that carries the field needs its own look. A range may also be a
// single value, as for TraceabilityCalTable, where 0 is the only one accepted, or start below
// zero, as for TraceabilityGcalTable with -1 to 0.
TEST(RilkoSetters, ScalarBounds) {
    // A DECLARED row holds the class, the field's position and name, the two edges that must be
    // stored, and one value below and one above that must be refused. For CameraPosX, -50 and 50
    // are kept while -51 and 51 are turned away. FLOAT rows do the same through a named setter.
    // Position and name are both given, so a reordered field is noticed. Counts use 2147483648.0
    // as the value above, written as a double because it is one more than a signed 32-bit integer
    // can hold.
    CheckBoundsCases({
        // camera, calibration, records
        DECLARED(Rilko_1_CAIS_5, 0, "CameraPosX", -50, 50, -51, 51),
        DECLARED(Rilko_1_CAIG_5, 1, "CameraPosY", -50, 50, -51, 51),
        DECLARED(Rilko_1_CAIS_3, 0, "CameraPower", 0, 1, -1, 2),
        DECLARED(Rilko_1_CDTS_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Rilko_1_CDTG_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Rilko_1_CDTS_2, 0, "GlossCalId", 0, 9999999, -1, 10000000),
        DECLARED(Rilko_1_CDTS_1, 0, "MeasCondType", 0, 1, -1, 2),
        DECLARED(Rilko_1_CDTS_1, 1, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_CDTG_1, 1, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_CDTG_1, 2, "DataType", 0, 1, -1, 2),
        DECLARED(Rilko_1_CDTS_3, 0, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Rilko_1_CDTG_3, 0, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Rilko_1_CDTS_3, 1, "GlossCalData", 0, 200, -0.1, 200.5),
        DECLARED(Rilko_1_CDTG_3, 1, "GlossCalData", 0, 200, -0.1, 200.5),
        DECLARED(Rilko_1_CDTS_13, 1, "Montth", 1, 12, 0, 13),
        DECLARED(Rilko_1_CDTG_13, 2, "Date", 1, 31, 0, 32),
        DECLARED(Rilko_1_CDTS_23, 3, "Hour", 0, 23, -1, 24),
        DECLARED(Rilko_1_UDTS_13, 4, "Minute", 0, 59, -1, 60),
        DECLARED(Rilko_1_UDTG_13, 5, "Second", 0, 59, -1, 60),
        DECLARED(Rilko_1_MTRS_2, 0, "Year", 0, 255, -1, 256),
        DECLARED(Rilko_1_MTRS_2, 1, "Month", 1, 12, 0, 13),
        DECLARED(Rilko_1_STSS_6, 2, "Month", 1, 12, 0, 13),
        DECLARED(Rilko_1_STSS_9, 2, "Date", 1, 31, 0, 32),
        // UV adjustment
        DECLARED(Rilko_1_FLOS_0, 0, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_FLOG_0, 1, "FluMeasCond", 0, 3, -1, 4),
        DECLARED(Rilko_1_FLOS_0, 2, "FluCoefMode", 0, 5, -1, 6),
        DECLARED(Rilko_1_FLOG_0, 2, "FluCoefMode", 0, 5, -1, 6),
        DECLARED(Rilko_1_FLOS_0, 4, "Month", 1, 12, 0, 13),
        DECLARED(Rilko_1_FLOS_3, 1, "FluMeasCond", 0, 3, -1, 4),
        DECLARED(Rilko_1_FLOS_6, 0, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_FLOS_6, 2, "DataType", 0, 1, -1, 2),
        DECLARED(Rilko_1_FLOS_6, 3, "MeasCondFluMode", 0, 5, -1, 6),
        DECLARED(Rilko_1_FLOG_1, 2, "DataType", 0, 1, -1, 2),
        DECLARED(Rilko_1_FLOS_5, 0, "MeasCondFluMode", 0, 5, -1, 6),
        DECLARED(Rilko_1_FLOG_5, 0, "MeasCondFluMode", 0, 5, -1, 6),
        DECLARED(Rilko_1_FLOG_2, 3, "D", -99999999.9, 99999999.9, -100000000, 100000000),
        DECLARED(Rilko_1_FLOS_2, 9, "k", -99999999.9, 99999999.9, -100000000, 100000000),
        FLOAT(Rilko_1_FLOG_2, SetParam10_M99999999p9To99999999p9, 10, "DWS", -99999999.9, 99999999.9, -100000000,
              100000000),
        FLOAT(Rilko_1_FLOS_2, SetParam10_M99999999p9To99999999p9, 10, "DWS", -99999999.9, 99999999.9, -100000000,
              100000000),
        DECLARED(Rilko_1_FLOG_10, 0, "UvCalTable", 0, 96, -1, 97),
        DECLARED(Rilko_1_FLOS_13, 0, "UvCalTable", 0, 96, -1, 97),
        DECLARED(Rilko_1_FLOG_13, 0, "UvCalTable", 0, 96, -1, 97),
        DECLARED(Rilko_1_FLOG_13, 1, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_FLOG_13, 3, "FluCoefMode", 0, 5, -1, 6),
        DECLARED(Rilko_1_FLOG_13, 5, "Month", 1, 12, 0, 13),
        // measurement conditions and traceability
        DECLARED(Rilko_1_MCNS_1, 0, "MeasCondType", 0, 1, -1, 2),
        DECLARED(Rilko_1_MCNG_1, 0, "MeasCondType", 0, 1, -1, 2),
        DECLARED(Rilko_1_MCNS_2, 0, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_MCNG_2, 0, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_MCNS_3, 0, "MeasCondGeometry", 0, 2, -1, 3),
        DECLARED(Rilko_1_MCNS_4, 0, "MeasCondMode", 0, 1, -1, 2),
        DECLARED(Rilko_1_MCNG_4, 0, "MeasCondMode", 0, 1, -1, 2),
        DECLARED(Rilko_1_MCNS_19, 0, "MeasCondUV", 0, 10, -1, 11),
        DECLARED(Rilko_1_MCNG_19, 0, "MeasCondUV", 0, 10, -1, 11),
        DECLARED(Rilko_1_MCNG_24, 0, "MeasCondDetectMask", 0, 1, -1, 2),
        DECLARED(Rilko_1_MCNG_25, 0, "MeasCondRefOutputType", 0, 1, -1, 2),
        DECLARED(Rilko_1_MSCG_15, 0, "TraceabilityCal", 0, 1, -1, 2),
        DECLARED(Rilko_1_MSCG_15, 1, "TraceabilityCalTable", 0, 0, -1, 1),
        DECLARED(Rilko_1_MSCG_15, 2, "TraceabilityGcalTable", -1, 0, -2, 1),
        DECLARED(Rilko_1_MSCG_15, 3, "TraceabilityUvcalTable", 0, 96, -1, 97),
        DECLARED(Rilko_1_MSCG_15, 4, "TraceabilityDiagTable", 0, 1000, -1, 1001),
        // latest data, counters, status, lamp checks
        DECLARED(Rilko_1_MSCG_100, 0, "MeasCondType", 0, 1, -1, 2),
        DECLARED(Rilko_1_MSCG_100, 1, "DataType", 0, 1, -1, 2),
        DECLARED(Rilko_1_MSCG_100, 2, "IsTrigger", 0, 1, -1, 2),
        DECLARED(Rilko_1_MSCG_100, 6, "Gloss", 0, 400, -0.1, 400.1),
        DECLARED(Rilko_1_MTRG_1, 0, "PowerOnFlag", 0, 1, -1, 2),
        DECLARED(Rilko_1_MTRS_3, 0, "PowerOnTimes", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRG_4, 14, "MeasTimesForGloss", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRS_4, 12, "MeasTimesForRef_UV420Cut", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRS_5, 1, "TimesForGlossArea", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRG_6, 5, "FlashTimesForNe", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRG_7, 1, "FuncID", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRS_7, 1, "FuncTimes", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRS_8, 1, "KeyTimesForMeas", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Rilko_1_MTRS_7, 0, "FuncNum", 0, 32767, -1, 32768),
        DECLARED(Rilko_1_MTRG_7, 0, "FuncNum", 0, 32767, -1, 32768),
        DECLARED(Rilko_1_STSG_10, 0, "Motor_Control_Area", 0, 1, -1, 2),
        DECLARED(Rilko_1_cget_9, 1, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_cget_9, 3, "MeasCondUV", 0, 2, -1, 3),
        DECLARED(Rilko_1_cmes_0, 0, "mesAttribForFlash", 0, 1, -1, 2),
        DECLARED(Rilko_1_gget_14, 0, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Rilko_1_gget_14, 2, "countRef", 0, 2147483647, -1, 2147483648.0),
        // user calibration, wavelength correction
        DECLARED(Rilko_1_UDTS_3, 0, "MeasCondType", 0, 1, -1, 2),
        DECLARED(Rilko_1_UDTS_3, 1, "MeasCondArea", 0, 3, -1, 4),
        DECLARED(Rilko_1_UDTG_3, 2, "DataType", 0, 1, -1, 2),
        DECLARED(Rilko_1_WLCS_0, 0, "WaveCalEnable", 0, 1, -1, 2),
        DECLARED(Rilko_1_WLCS_1, 0, "WaveCalTable", 0, 1000, -1, 1001),
        DECLARED(Rilko_1_WLCG_2, 0, "WaveCalTable", 0, 1000, -1, 1001),
        DECLARED(Rilko_1_WLCS_2, 7, "WaveShiftVal", -10, 10, -10.01, 10.01),
        DECLARED(Rilko_1_WLCG_2, 8, "WaveCalTemperture", -256, 256, -256.5, 256.5),
        DECLARED(Rilko_1_WLCS_2, 9, "WaveCalCorrection", 0, 1, -1, 2),
        // protocol 2
        DECLARED(Rilko_2_CAIS_9, 0, "ExposureTime", 0, 540, -1, 541),
        DECLARED(Rilko_2_CAIG_9, 0, "ExposureTime", 0, 540, -1, 541),
        DECLARED(Rilko_2_CLSS_12, 0, "EnableClearUsingCalibrationInterval", 0, 1, -1, 2),
        DECLARED(Rilko_2_CLSG_12, 0, "EnableClearUsingCalibrationInterval", 0, 1, -1, 2),
        DECLARED(Rilko_2_MCNS_24, 0, "MeasCondDetectMask", 0, 1, -1, 2),
        DECLARED(Rilko_2_MSCG_100, 2, "IsTrigger", 0, 1, -1, 2),
    }, 8);
    // A negative count read back as unsigned is refused too.
    CheckDeclaredCases({{"MTRS_3", Make<Rilko_1_MTRS_3>(), 0, "PowerOnTimes", {2147483647}, {4294967295.0}},
                        {"CAIS_9", Make<Rilko_2_CAIS_9>(), 0, "ExposureTime", {540}, {65536, 65537}}},
                       true);
}

// Gives n copies of fill with one element replaced: With(39, 100, 5, 49.9) is 39 times 100 except
// for 49.9 at index 5. The position must be below n, since operator[] does no bounds check.
std::vector<double> With(std::size_t n, double fill, std::size_t at, double value) {
    std::vector<double> v(n, fill);
    v[at] = value;
    return v;
}

// An array is taken or refused as a whole: a wrong count or a single element out of range is
// enough to refuse it. For CAIS_6, three or five positions fail just as four with a 501 among them
// do.
TEST(RilkoSetters, ArraysNeedTheirCountAndEveryElementInRange) {
    // Each row has one list to store, followed by the lists to refuse. Several stored lists hold
    // both edges: With(39, 50, 38, 150) has the lower limit 50 in the first 38 elements and the
    // upper limit 150 in the last. The refused ones cover counts one too small or too large and
    // elements just past a limit, placed first, last or in between, so a loop that skips an end
    // element would be noticed. The uuid row uses 256, the first value that no longer fits a byte.
    CheckDeclaredArrayCases({
        {"CAIS_6", Make<Rilko_1_CAIS_6>(), 0, "MaskMarkingPosX", {0, 500, 250, 1},
         {{1, 2, 3}, {1, 2, 3, 4, 5}, {1, 2, 501, 4}}},
        {"CAIG_7", Make<Rilko_1_CAIG_7>(), 1, "ImageCorrectionPosY", {500, 0, 0, 500}, {{1, 2, 3}, {-1, 0, 0, 0}}},
        {"CDTS_1", Make<Rilko_1_CDTS_1>(), 3, "WhiteCalData", With(39, 50, 38, 150),
         {std::vector<double>(38, 100), With(39, 100, 5, 49.9), With(39, 100, 6, 150.1)}},
        {"UDTS_3", Make<Rilko_1_UDTS_3>(), 3, "UserCalData", With(39, 150, 0, 50),
         {std::vector<double>(40, 100), With(39, 100, 0, 49.99), With(39, 100, 38, 150.01)}},
        {"CDTS_13", Make<Rilko_1_CDTS_13>(), 6, "uuid", std::vector<double>(16, 255),
         {std::vector<double>(15, 1), std::vector<double>(17, 1), With(16, 1, 3, 256)}},
        {"WLCS_2", Make<Rilko_1_WLCS_2>(), 10, "WaveCalDiagUuid", With(16, 0, 15, 9),
         {std::vector<double>(15, 1), std::vector<double>(17, 1)}},
        {"FLOG_1", Make<Rilko_1_FLOG_1>(), 3, "FluCoef", With(39, 0, 1, 200),
         {With(39, 1, 2, 200.0001), std::vector<double>(40, 1), With(39, 1, 0, -0.5)}},
        {"FLOG_1", Make<Rilko_1_FLOG_1>(), 4, "FluRefCorrVal", With(39, -200, 1, 200), {With(39, 1, 2, -200.5)}},
        {"MSCG_100", Make<Rilko_1_MSCG_100>(), 3, "Ref1", With(39, -2, 1, 300),
         {std::vector<double>(38, 1), std::vector<double>(40, 1), With(39, 1, 4, -2.5), With(39, 1, 5, 300.5)}},
        {"MSCG_100", Make<Rilko_2_MSCG_100>(), 5, "Ref3", With(39, 300, 0, -2), {With(39, 1, 4, -2.5)}},
        {"cget_9", Make<Rilko_1_cget_9>(), 5, "countRef", With(40, 0, 39, 2147483647),
         {std::vector<double>(39, 1), With(40, 1, 3, -1), With(40, 1, 3, 2147483648.0)}},
        {"cmes_0", Make<Rilko_1_cmes_0>(), 2, "countRef", With(40, 10000, 0, 0),
         {std::vector<double>(39, 1), With(40, 1, 39, -1)}},
    });
}

// The two tables have the same length but different limits, 0 to 200 for the coefficients and -200
// to 200 for the corrections, so calling the wrong setter would either refuse good values or let
// bad ones in.
TEST(RilkoSetters, CoefficientTablesThroughTheirNamedSetters) {
    Rilko_1_FLOS_1 c;
    // Zero in the first element and 200 in the rest put both limits into one accepted list.
    const std::vector<double> coef = With(39, 200, 0, 0);
    c.SetFluCoef(coef);
    EXPECT_EQ(c.FluCoef->values, coef);
    // The four lists are wrong in one way each: an element slightly too high, one slightly too
    // low, one value too many and one too few.
    for (const auto& bad : {With(39, 1, 7, 200.0001), With(39, 1, 7, -0.0001), std::vector<double>(40, 1),
                            std::vector<double>(38, 1)}) {
        // The size only labels the failure message; both out-of-range lists therefore appear as
        // "39 values".
        ExpectRefused([&] { c.SetFluCoef(bad); }, std::to_string(bad.size()) + " values");
        // Compared after each refusal, not once at the end, so the list that damaged the table can
        // be identified. A setter that copied elements while checking them would leave the first
        // seven overwritten here.
        EXPECT_EQ(c.FluCoef->values, coef);
    }
    // The corrections may be negative: -200 fills the first 38 elements and 200 stands in the
    // last.
    const std::vector<double> corr = With(39, -200, 38, 200);
    c.SetFluRefCorrVal(corr);
    EXPECT_EQ(c.FluRefCorrVal->values, corr);
    ExpectRefused([&] { c.SetFluRefCorrVal(With(39, 0, 3, -200.5)); }, "-200.5");
    ExpectRefused([&] { c.SetFluRefCorrVal(std::vector<double>(40, 0)); }, "40 values");
    EXPECT_EQ(c.FluRefCorrVal->values, corr);
    // The coefficients are compared once more because storing and refusing corrections must not
    // touch the other table.
    EXPECT_EQ(c.FluCoef->values, coef);
}

// The limits follow from the payload sizes: CAIS_4 has 24 bytes and UDTS_2 has 12, which after the
// four-byte variant leaves 20 and 8 for the text.
TEST(RilkoSetters, ByteStringsTakeAtMostTheirLength) {
    // The rows below hold lambdas that refer to these three commands, so the commands have to
    // outlive the check.
    Rilko_1_CAIS_4 hub;
    Rilko_1_CAIG_8 camera;
    Rilko_1_UDTS_2 user;
    CheckTextCases({
        {"CAIS_4 CameraID", [&]() -> Param_ucharstr& { return *hub.CameraID; }, 20},
        {"CAIG_8 CameraID_Ex", [&]() -> Param_ucharstr& { return *camera.CameraID_Ex; }, 20},
        {"UDTS_2 UserCalId", [&]() -> Param_ucharstr& { return *user.UserCalId; }, 8},
    });
    // A short text still travels at the field's full length.
    hub.CameraID->SetText("abcde");
    // Five characters and fifteen zeros fill the twenty bytes. The command has already been
    // through the length checks, so this also requires that no earlier text shows behind the new
    // one.
    EXPECT_EQ(hub.MakeSendPayload(), Cat(Hex({4, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}), Zeros(15)));
    user.UserCalId->SetText("abc");
    // Three characters and five zeros, 4 + 8 = 12 bytes in all; the length of the text does not
    // change the size of the request.
    EXPECT_EQ(user.MakeSendPayload(), Cat(Hex({2, 0, 0, 0, 'a', 'b', 'c'}), Zeros(5)));
}

// Some of these fields are limited in a sibling class: MeasCondDetectMask is open in
// Rilko_1_MCNS_24 but limited to 0 to 1 in Rilko_1_MCNG_24 and Rilko_2_MCNS_24. Giving an open
// field a range makes this test fail, and the field then belongs in the bounds table instead.
TEST(RilkoSetters, OpenFieldsStoreEveryValueOfTheirType) {
    // The command is made from the stored maker when its row is reached, and the name is kept to
    // confirm that the index still points at the intended field.
    const struct {
        Maker make;
        std::size_t index;
        const char* field;
    } open[] = {
        {Make<Rilko_1_COMG_4>(), 0, "TriggerRequest"},     {Make<Rilko_1_FLOS_4>(), 0, "FluMeasStart"},
        {Make<Rilko_1_FLOG_1>(), 0, "MeasCondArea"},       {Make<Rilko_1_FLOG_1>(), 1, "FluMeasCond"},
        {Make<Rilko_1_FLOS_1>(), 2, "DataType"},           {Make<Rilko_1_FLOG_2>(), 2, "DataType"},
        {Make<Rilko_1_FLOS_2>(), 1, "FluMeasCond"},        {Make<Rilko_1_FLOS_13>(), 1, "MeasCondArea"},
        {Make<Rilko_1_FLOS_13>(), 3, "FluCoefMode"},       {Make<Rilko_1_MCNS_24>(), 0, "MeasCondDetectMask"},
        {Make<Rilko_1_MCNS_25>(), 0, "MeasCondRefOutputType"}, {Make<Rilko_1_STSS_6>(), 0, "CalibrationType"},
        {Make<Rilko_1_cget_9>(), 0, "MeasCondType"},       {Make<Rilko_1_cget_9>(), 2, "DataType"},
        {Make<Rilko_2_STSS_13>(), 0, "CalibrationStatusClear"},
    };
    for (const auto& o : open) {
        // A new command for each row, so no value carries over. It also has to stay alive as long
        // as the reference p taken from it.
        const auto cmd = o.make();
        Param& p = cmd->ParamAt(o.index);
        // Stops the test when the position holds another field, because the checks that follow
        // would then describe the wrong one.
        ASSERT_STREQ(p.Name(), o.field);
        // The missing range is checked by itself, since storing a value with limits supplied by
        // the caller would not reveal whether the field declares any.
        EXPECT_FALSE(p.Range().set) << o.field;
        // The limits come from the call and span the full unsigned 16-bit range, so the largest
        // value, 65535, has to be accepted.
        cmd->SetCheckedScalar(o.index, 65535, 0, 65535);
        // Reading back 65535 and not -1 shows that the field is treated as unsigned.
        EXPECT_EQ(ScalarValue(p), 65535) << o.field;
    }
}

}  // namespace rilko_setters
