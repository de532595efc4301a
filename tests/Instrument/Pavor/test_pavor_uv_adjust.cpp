// The single-geometry UV adjustment of the Pavor line without an
// instrument: the code tables, the commands of a coefficient write and of a
// traceability record with their checks, and the reference operations on
// the engine's type -1.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Pavor/PavorUvAdjust.h"
#include "support/CommandCatalogue.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Within each array every slot holds its own value, coef[i] = i and corr[i] = -i up to index 38
// and ganz 10 to 70, so a shifted or swapped copy shows in the comparisons below. The record as it
// stands passes all the builder's checks; a case that wants a refusal spoils one value of it.
VeltoUvAdjustCoef CoefRecord() {
    VeltoUvAdjustCoef r{};
    for (int i = 0; i < 39; ++i) r.coef[i] = i, r.corr[i] = -i;
    for (int i = 0; i < 7; ++i) r.ganz[i] = 10.0 * (i + 1);
    r.date = {2024, 3, 5, 10, 20, 30};
    return r;
}

// The codes run against the area numbers: area 0 is code 1 and area 2 is code 0. Area 1 has no
// row, so it is refused rather than passed through as a number.
TEST(PavorUvTables, AreasConditionsAndUvSettingsBothWays) {
    EXPECT_EQ(pavor_uv::AreaCode(0), 1);
    EXPECT_EQ(pavor_uv::AreaCode(2), 0);
    EXPECT_EQ(pavor_uv::AreaOfCode(1), 0);
    EXPECT_EQ(pavor_uv::AreaOfCode(0), 2);
    EXPECT_EQ(CodeOf([] { pavor_uv::AreaCode(1); }), -9953);
    EXPECT_EQ(CodeOf([] { pavor_uv::AreaOfCode(2); }), -9953) << "a code from the instrument too";

    // Indexed by condition. Conditions 1 and 2 trade codes, so sending the condition number
    // unchanged would be right for the other four and wrong for these two.
    const int modes[6] = {0, 2, 1, 3, 4, 5};
    for (int cond = 0; cond < 6; ++cond) {
        EXPECT_EQ(pavor_uv::ModeCode(cond), modes[cond]);
        EXPECT_EQ(pavor_uv::ConditionOfMode(modes[cond]), cond);
    }
    EXPECT_EQ(CodeOf([] { pavor_uv::ModeCode(6); }), -9953);
    EXPECT_EQ(CodeOf([] { pavor_uv::ConditionOfMode(6); }), -9953);

    // Three UV settings share each condition, for example 1, 7 and 9 all give condition 0. The
    // condition alone therefore cannot tell a direct setting from a measuring one; that has to be
    // asked of the setting itself.
    const struct { int uv, cond; bool measuring; } rows[] = {
        {1, 0, false}, {13, 1, false}, {2, 2, false}, {14, 3, false}, {7, 0, true},  {15, 1, true},
        {8, 2, true},  {16, 3, true},  {9, 0, true},  {10, 1, true},  {11, 2, true}, {12, 3, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(pavor_uv::FluMeasCondOf(r.uv), r.cond) << r.uv;
        EXPECT_EQ(pavor_uv::IsMeasuringUv(r.uv), r.measuring) << r.uv;
        EXPECT_EQ(pavor_uv::IsDirectUv(r.uv), !r.measuring) << r.uv;
    }
    // Numbers without a row behave differently in the two lookups: the condition throws, while
    // IsMeasuringUv just answers false. A false from it does not prove that the setting is a known
    // one.
    for (const int uv : {0, 3, 6, 17, -1}) {
        EXPECT_EQ(CodeOf([uv] { pavor_uv::FluMeasCondOf(uv); }), -9953) << uv;
        EXPECT_FALSE(pavor_uv::IsMeasuringUv(uv));
    }
}

TEST(PavorUvWrite, ProfileSetHeaderAndArraysOnly) {
    VeltoUvAdjustCoef r = CoefRecord();
    r.date = {2024, 3, 5, 10, 20, 30};  // UTC already
    // Condition 0 is a profile set, so only the header and the arrays matter. Area 2 becomes code
    // 0 and UV setting 13 becomes measuring condition 1.
    pavor_uv::CoefWrite w = pavor_uv::BuildCoefWrite(0, 2, 13, r);
    EXPECT_FALSE(w.ganz);
    using CommandCatalogue::Hex;
    // The codes go as two-byte words, low byte first, and the 1 among them is the measuring
    // condition of UV 13. The date follows as single bytes with the year counted from 2000, so
    // 2024 is sent as 24.
    EXPECT_EQ(w.header.MakeSendPayload(), Hex({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 24, 3, 5, 10, 20, 30}));
    EXPECT_EQ(w.arrays.MeasCondArea->value, 0);
    EXPECT_EQ(w.arrays.FluMeasCond->value, 1);
    // The last index is compared because it proves that all 39 values were carried over, and the
    // sign tells the coefficients from the corrections.
    EXPECT_EQ(w.arrays.FluCoef->values[38], 38.0);
    EXPECT_EQ(w.arrays.FluRefCorrVal->values[38], -38.0);
    EXPECT_EQ(w.arrays.MakeSendPayload().size(), 632u);
}

TEST(PavorUvWrite, GanzSetSendsDOneThenTheSevenScalars) {
    // Condition 5 selects the Ganz form. Area 0 becomes code 1 and UV setting 16 becomes measuring
    // condition 3.
    const pavor_uv::CoefWrite w = pavor_uv::BuildCoefWrite(5, 0, 16, CoefRecord());
    EXPECT_TRUE(w.ganz);
    EXPECT_EQ(w.header.FluCoefMode->value, 5);
    EXPECT_EQ(w.scalars.MeasCondArea->value, 1);
    EXPECT_EQ(w.scalars.FluMeasCond->value, 3);
    // D is not taken from the record: it is 1.0 although ganz[0] is 10. The record's seven scalars
    // start at P and end at DWS, which gets ganz[6] = 70.
    EXPECT_EQ(w.scalars.D->value, 1.0);
    EXPECT_EQ(w.scalars.P->value, 10.0);
    EXPECT_EQ(w.scalars.DWS->value, 70.0);
}

// Each case spoils one thing in an otherwise accepted write. A number outside its range gives
// -9992, and a selector without a table row (area, condition or UV setting) gives -9953.
TEST(PavorUvWrite, EveryValueIsCheckedBeforeAnythingIsSent) {
    const struct {
        const char* label;
        int cond, area, uv;
        void (*spoil)(VeltoUvAdjustCoef&);
        int code;
    } cases[] = {
        {"coefficient 200.5", 0, 0, 7, [](VeltoUvAdjustCoef& r) { r.coef[4] = 200.5; }, -9992},
        {"negative coefficient", 0, 0, 7, [](VeltoUvAdjustCoef& r) { r.coef[4] = -0.5; }, -9992},
        {"correction -200.5", 0, 0, 7, [](VeltoUvAdjustCoef& r) { r.corr[0] = -200.5; }, -9992},
        {"Ganz scalar too large", 5, 0, 7, [](VeltoUvAdjustCoef& r) { r.ganz[6] = 1e9; }, -9992},
        {"month 13", 0, 0, 7, [](VeltoUvAdjustCoef& r) { r.date.month = 13; }, -9992},
        {"second 60", 0, 0, 7, [](VeltoUvAdjustCoef& r) { r.date.second = 60; }, -9992},
        {"area 1", 0, 1, 7, [](VeltoUvAdjustCoef&) {}, -9953},
        {"condition 6", 6, 0, 7, [](VeltoUvAdjustCoef&) {}, -9953},
        {"UV 0", 0, 0, 0, [](VeltoUvAdjustCoef&) {}, -9953},
    };
    for (const auto& c : cases) {
        VeltoUvAdjustCoef r = CoefRecord();
        // The record is built anew for each case, so one spoilt value cannot cause the refusal
        // expected of the next.
        c.spoil(r);
        EXPECT_EQ(CodeOf([&] { pavor_uv::BuildCoefWrite(c.cond, c.area, c.uv, r); }), c.code) << c.label;
    }
    // A non-Ganz write leaves the scalars alone, whatever they hold.
    VeltoUvAdjustCoef r = CoefRecord();
    r.ganz[0] = 1e12;
    EXPECT_EQ(CodeOf([&] { pavor_uv::BuildCoefWrite(1, 0, 7, r); }), 0);
}

TEST(PavorUvTraceability, DatesAreCalendarDatesOfTheRecordYears) {
    VeltoTraceabilityProp prop{{2024, 2, 29, 23, 59, 58}, {}};
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<std::uint8_t>(i + 1);
    const Pavor_1_FLOS_13 w = pavor_uv::BuildTraceabilityWrite(48, prop);
    // 48 is accepted here and 49 is refused below, which makes 48 the highest table number.
    EXPECT_EQ(w.UvCalTable->value, 48);
    EXPECT_EQ(w.Year->value, 24);
    EXPECT_EQ(w.Date->value, 29);
    EXPECT_EQ(w.Second->value, 58);
    EXPECT_EQ(w.uuid->values[15], 16);
    // The property carries no area, measuring condition or mode, so these three fields stay at
    // zero in the write.
    EXPECT_EQ(w.MeasCondArea->value + w.FluMeasCond->value + w.FluCoefMode->value, 0);

    // The date is judged first and gives -9953, then the time of day and the table number give
    // -9992. So 1999 with number 49 fails on its year, while 29 February 2000 is a real leap day
    // and the same number 49 is what fails. The year travels as an offset from 2000, and 2255,
    // offset 255, is the last one accepted.
    const struct { std::int32_t date[6]; int number; int code; } cases[] = {
        {{2024, 2, 30, 0, 0, 0}, 0, -9953},  {{2023, 2, 29, 0, 0, 0}, 0, -9953},
        {{1999, 12, 31, 0, 0, 0}, 49, -9953}, {{2256, 1, 1, 0, 0, 0}, 0, -9953},
        {{2000, 2, 29, 0, 0, 0}, 49, -9992}, {{2024, 1, 1, 24, 0, 0}, 0, -9992},
        {{2024, 1, 1, 0, 60, 0}, -1, -9992}, {{2255, 12, 31, 23, 59, 59}, 0, 0},
    };
    for (const auto& c : cases) {
        VeltoTraceabilityProp p{};
        std::copy(std::begin(c.date), std::end(c.date), p.date);
        EXPECT_EQ(CodeOf([&] { pavor_uv::BuildTraceabilityWrite(c.number, p); }), c.code)
            << c.date[0] << "-" << c.date[1] << "-" << c.date[2] << " #" << c.number;
    }
}

TEST(PavorUvTraceability, ARecordReadBackNeedsADate) {
    Pavor_1_FLOG_13 read;
    VeltoTraceabilityProp prop{};
    VeltoUvAdjustTraceability uv{};
    // A freshly made reply has all date fields at zero, which counts as no record stored and gives
    // -9991.
    EXPECT_EQ(CodeOf([&] { pavor_uv::CopyTraceabilityRead(read, prop, uv); }), -9991);
    // One non-zero date field is enough to make the record count as present. The year field is
    // still 0, so the date comes back as year 2000.
    read.Second->value = 1;
    read.MeasCondArea->value = 0;
    // Mode 1 reads back as condition 2, because conditions 1 and 2 trade codes; area code 0
    // likewise reads back as area 2.
    read.FluCoefMode->value = 1;
    read.uuid->values[0] = 0xAB;
    pavor_uv::CopyTraceabilityRead(read, prop, uv);
    EXPECT_EQ(prop.date[0], 2000);
    EXPECT_EQ(prop.date[5], 1);
    EXPECT_EQ(prop.uuid[0], 0xAB);
    EXPECT_EQ(uv.area, 2);
    EXPECT_EQ(uv.uvcond, 2);
    // A mode without a row is refused even though the date is present.
    read.FluCoefMode->value = 9;
    EXPECT_EQ(CodeOf([&] { pavor_uv::CopyTraceabilityRead(read, prop, uv); }), -9953);
}

// A device with the single-geometry reference operations of the line bound
// and a fixed measuring area.
class SingleGeometryDevice : public VeltoDevice {
public:
    // There is no link, so the operations tested on this class must work from host memory alone.
    SingleGeometryDevice() : VeltoDevice(0, ConnectInfo{}, nullptr) {}
    // The list macro applies its argument to every reference operation. Used here it declares them
    // and used again below the class it defines them, so the two sets cannot drift apart.
    VELTO_UV_ADJUST_REFERENCE_OPERATIONS(VELTO_UV_ADJUST_DECLARE_REFERENCE)
    void GetMeasurementArea(std::int32_t* area) override { *area = currentArea; }
    std::int32_t currentArea = 0;
};
// Supplies the class and the one-geometry rule, and passes on whatever arguments the list gives
// for an operation.
#define SINGLE_GEOMETRY_REFERENCE(...) \
    VELTO_UV_ADJUST_DEFINE_REFERENCE_OVER(SingleGeometryDevice, uv_adjust::kOneGeometry, __VA_ARGS__)
VELTO_UV_ADJUST_REFERENCE_OPERATIONS(SINGLE_GEOMETRY_REFERENCE)

TEST(PavorUvReferences, OnlyTheSingleGeometryAndItsDataPerArea) {
    SingleGeometryDevice device;
    std::vector<double> profile(39, 50.0);
    // Types 0 and 1 are refused because this device has one geometry, which the engine knows as
    // type -1.
    EXPECT_EQ(CodeOf([&] { device.SetEachProfileForUvAdjust(0, profile.data()); }), -9953);
    EXPECT_EQ(CodeOf([&] { device.SetEachProfileForUvAdjust(1, profile.data()); }), -9953);
    // The call without a type stores under -1, which is why the typed getter below finds the same
    // profile.
    device.SetProfileForUvAdjust(profile.data());
    EXPECT_TRUE(device.UvAdjust->Impl().HasReference(-1, kUvCondProfile));
    std::vector<double> back(39, 0.0);
    device.GetEachProfileForUvAdjust(-1, back.data());
    EXPECT_EQ(back, profile);

    EXPECT_EQ(CodeOf([&] { device.SetEachWiForUvAdjust(-1, nullptr); }), -9992);
    const VeltoUvAdjustIndex wi{120.0, 1.0};
    device.SetWiForUvAdjust(&wi);
    VeltoUvAdjustIndex wiBack{};
    device.GetEachWiForUvAdjust(-1, &wiBack);
    EXPECT_EQ(wiBack.value, 120.0);
    // Whiteness and tint are held apart: storing the first does not make the second readable.
    EXPECT_EQ(CodeOf([&] { device.GetEachTintForUvAdjust(-1, &wiBack); }), -9991) << "no tint stored";

    std::vector<double> full(39, 80.0), cut(39, 70.0), f(39), c(39);
    // The data calls take no area. They ask the device for its current one and file the spectra
    // under it, so the area must be set before each store or read.
    device.currentArea = 2;
    device.SetDataForUvAdjust(-1, 0, full.data(), cut.data());
    device.GetDataForUvAdjust(-1, 0, f.data(), c.data());
    EXPECT_EQ(f, full);
    device.currentArea = 0;
    EXPECT_EQ(CodeOf([&] { device.GetDataForUvAdjust(-1, 0, f.data(), c.data()); }), -9991)
        << "data of area 2 is not found under area 0";
    EXPECT_EQ(CodeOf([&] { device.SetDataForUvAdjust(0, 0, full.data(), cut.data()); }), -9953);

    device.ClearUvAdjustInfo();
    EXPECT_FALSE(device.UvAdjust->Impl().HasReference(-1, kUvCondProfile));
}

TEST(PavorUvReferences, StoredDataForAFitFromData) {
    SingleGeometryDevice device;
    std::vector<double> full(39, 80.0), cut(39, 70.0);
    // The stored-data check takes the area as an argument, and a profile fit needs only sample 0
    // of that area.
    EXPECT_EQ(CodeOf([&] { pavor_uv::RequireStoredData(device, 0, kUvCondProfile); }), -9991);
    device.SetDataForUvAdjust(-1, 0, full.data(), cut.data());
    EXPECT_EQ(CodeOf([&] { pavor_uv::RequireStoredData(device, 0, kUvCondProfile); }), 0);

    VeltoUvAdjustGanz ganz{};
    // All five entries are filled although the count says 3, so the same record can be used again
    // below with only the count changed.
    ganz.count = 3;
    for (int i = 0; i < 5; ++i) ganz.whiteness[i] = 100 + i, ganz.tint[i] = 0.5;
    EXPECT_EQ(CodeOf([&] { device.SetGanzForUvAdjust(&ganz); }), -9992) << "the engine takes 4 or 5";
    EXPECT_EQ(CodeOf([&] { pavor_uv::RequireStoredData(device, 0, kUvCondGanz); }), -9991) << "no Ganz set";
    ganz.count = 5;
    device.SetGanzForUvAdjust(&ganz);
    // Sample 0 is still there from the profile part above. With a count of 5 the Ganz fit needs
    // samples 0 to 4, so after this loop only sample 4 is lacking.
    for (int n = 1; n < 4; ++n) device.SetDataForUvAdjust(-1, n, full.data(), cut.data());
    EXPECT_EQ(CodeOf([&] { pavor_uv::RequireStoredData(device, 0, kUvCondGanz); }), -9991) << "sample 4 unset";
    device.SetDataForUvAdjust(-1, 4, full.data(), cut.data());
    EXPECT_EQ(CodeOf([&] { pavor_uv::RequireStoredData(device, 0, kUvCondGanz); }), 0);
}

}  // namespace
