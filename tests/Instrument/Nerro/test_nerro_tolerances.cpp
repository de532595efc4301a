// NerroDevice tolerances and parametric factors: the refusals of the Set and
// Get operations, the whole-table conversions over any layout, the item
// setters, and the transfers against a scripted Nerro over loopback TCP
// (the no-record guard, every check before the first command, the trace).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "Sensor/Halvo/Halvo1Targets.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// Upper limit 1.50 style setting with the lower side off, valid even for the items that take an
// upper limit only. When a call refuses it, the cause lies in the data type, set or item id.
constexpr VeltoTolerance kUpper150{1, 150, 0, 0};

// Every supported item of both condition sets under data types 0 and 1.
void FillAll(const NerroDevice& dev, NerroToleranceMap (&maps)[2], VeltoTolerance t = {0, 1, 0, 0}) {
    // Writes the cache directly and marks each record valid and dirty. The maps are indexed by
    // set, data type and item id, and the ids come from the device because the sets differ: 33
    // items in set 0 and 31 in set 1.
    for (int set = 0; set < 2; ++set)
        for (std::int32_t id : dev.SupportedToleranceItems[static_cast<std::size_t>(set)])
            for (int d = 0; d < 2; ++d) maps[set][d][id] = ToleranceRecord{1, 1, t};
}
// Fills two data types with three formulas each. Formula 0 uses two factors only, so its third is
// 0, the same value a load leaves there.
void FillFactors(NerroParametricMap& map, double f = 1.0) {
    for (int d = 0; d < 2; ++d)
        for (int p = 0; p < 3; ++p) map[d][p] = ParametricRecord{1, 1, {f, f, p == 0 ? 0.0 : f}};
}

// ------------------------------------------------------------- Set and Get
class NerroTolerances : public velto::test::OfflineNerroTest {
protected:
    // Both the target and the default operations.
    int SetBoth(int type, int set, int id, const VeltoTolerance* t) {
        // Runs the same input through the target and the default operation and expects one result.
        // A rule changed in only one of them fails here, with the input in the message.
        const int target = CodeOf([&] { dev.SetToleranceForTarget(type, set, id, t); });
        const int defaults = CodeOf([&] { dev.SetTolerance(type, set, id, t); });
        EXPECT_EQ(target, defaults) << "type " << type << " set " << set << " id " << id;
        return target;
    }
};

TEST_F(NerroTolerances, RefusalsComeInTheirCheckOrder) {
    // Rows that break two rules at once fix the order of the checks: data type, then set, then
    // item, then the values. For example {2, 2, -1} gives the data type's code and {0, 2, -99} the
    // set's. Limits are compared with each other only when both are enabled: 100 against 100 fails
    // with the lower side on and passes with it off.
    const struct {
        int type, set, id;
        VeltoTolerance t;
        int code;
    } cases[] = {
        {0, 2, -1, kUpper150, VELTO_ERROR_INVALID_ARGUMENT},      // set before the id
        {0, 2, -99, kUpper150, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 1, -20, kUpper150, VELTO_ERROR_UNSUPPORTED_VALUE},    // set 1 carries no GU, no MI
        {0, 1, -21, kUpper150, VELTO_ERROR_UNSUPPORTED_VALUE},
        {0, 0, -27, kUpper150, VELTO_ERROR_UNSUPPORTED_VALUE},
        {2, 0, -1, kUpper150, VELTO_ERROR_UNSUPPORTED_VALUE},     // data type
        {-1, 0, -1, kUpper150, VELTO_ERROR_UNSUPPORTED_VALUE},
        {2, 2, -1, kUpper150, VELTO_ERROR_UNSUPPORTED_VALUE},     // type before set
        {0, 0, -1, {1, 100, 1, 100}, VELTO_ERROR_INVALID_ARGUMENT},  // lower not below upper
        {0, 0, -1, {1, 100, 0, 100}, 0},
        {0, 0, -1, {1, 100, 1, 99}, 0},
        {1, 1, -22, {1, 150, 1, 0}, VELTO_ERROR_INVALID_ARGUMENT},   // E: upper limit only
        {1, 0, -22, {1, 150, 0, 5}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, -22, {1, 2000, 0, 0}, 0},
        {0, 0, -22, {1, 2001, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, -22, {1, -1, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, -20, {1, -1, 1, -2000}, 0},                            // GU takes negatives
        {0, 0, -1, {256, 0, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},     // full values, not low bytes
        {0, 0, -1, {0, 0, 256, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, -1, {2, 0, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 1, -42, {1, 2000, 1, -2000}, 0},
        {0, 1, -42, {1, 2001, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& c : cases) EXPECT_EQ(SetBoth(c.type, c.set, c.id, &c.t), c.code) << c.id << " " << c.t.upper_value;
    // With a null pointer and data type 2 together, the null wins, so the argument is checked
    // ahead of everything else.
    EXPECT_EQ(SetBoth(2, 0, -1, nullptr), VELTO_ERROR_INVALID_ARGUMENT) << "null before the data type";
    VeltoTolerance out{};
    // The getters use the same codes: UNSUPPORTED_VALUE for the data type, INVALID_ARGUMENT for
    // the set or a null output.
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(2, 0, -1, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetTolerance(0, 2, -1, &out); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 0, -1, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(NerroTolerances, StoredRecordsKeepTheirPlaceAndGuServesBothDataTypes) {
    VeltoTolerance out{};
    // Removes set 0 of the target cache, so the read that follows finds no record. A supported
    // item without a record gives NO_DATA, which differs from the code for an unsupported item.
    dev.NerroCache.Tolerance[0].clear();
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 0, -5, &out); }), VELTO_ERROR_NO_DATA);
    const VeltoTolerance gu{1, 30, 1, -30};
    // Stored under data type 1 and read under 0: item -20 has one tolerance for both data types,
    // unlike -5 further down.
    dev.SetToleranceForTarget(1, 0, -20, &gu);
    dev.GetToleranceForTarget(0, 0, -20, &out);
    EXPECT_EQ(std::memcmp(&out, &gu, sizeof out), 0);
    // Looks at the entry of data type 0 directly. It must carry both marks although the setter was
    // called for data type 1.
    const auto& record = dev.NerroCache.Tolerance[0][0][-20];
    EXPECT_EQ(record.Valid, 1);
    EXPECT_EQ(record.Dirty, 1);

    dev.SetToleranceForTarget(1, 1, -5, &kUpper150);
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 1, -5, &out); }), VELTO_ERROR_NO_DATA) << "one data type only";
    const VeltoTolerance other{1, 77, 0, 0};
    // Writes the defaults only. The target keeps its 150 while the default reads 77, so the two
    // tables must not share storage.
    dev.SetTolerance(1, 1, -5, &other);
    dev.GetToleranceForTarget(1, 1, -5, &out);
    EXPECT_EQ(out.upper_value, 150) << "the defaults reach a target at the next clear only";
    dev.GetTolerance(1, 1, -5, &out);
    EXPECT_EQ(out.upper_value, 77);

    // A refused call leaves the entry as it was.
    const VeltoTolerance bad{1, 10, 1, 20};
    EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(1, 1, -5, &bad); }), VELTO_ERROR_INVALID_ARGUMENT);
    dev.GetToleranceForTarget(1, 1, -5, &out);
    EXPECT_EQ(out.upper_value, 150);
}

// Factors run from 0.01 to 9.99 inclusive: 0.009 and 9.991 fall just outside. Only the factors a
// formula uses are checked, so a third factor of 0.0 passes for id 0 and is refused for id 1.
TEST_F(NerroTolerances, FactorsAreCheckedOnTheValuesInUse) {
    const struct {
        int type, id;
        VeltoParametric p;
        int code;
    } cases[] = {
        {0, 0, {{1.0, 1.0, 0.0}}, 0},  // CMC uses two: the third is not checked
        {0, 1, {{1.0, 1.0, 0.0}}, VELTO_ERROR_INVALID_ARGUMENT},
        {1, 2, {{0.01, 9.99, 0.01}}, 0},
        {0, 0, {{0.009, 1.0, 1.0}}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 1, {{1.0, 1.0, 9.991}}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, {{10.0, 1.0, 1.0}}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 3, {{1.0, 1.0, 1.0}}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {0, -1, {{1.0, 1.0, 1.0}}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {2, 0, {{1.0, 1.0, 1.0}}, VELTO_ERROR_UNSUPPORTED_VALUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf([&] { dev.SetParametricForTarget(c.type, c.id, &c.p); }), c.code) << c.id << " " << c.p.factor[0];
        EXPECT_EQ(CodeOf([&] { dev.SetParametric(c.type, c.id, &c.p); }), c.code) << c.id << " " << c.p.factor[0];
    }
    // As with the tolerances, the null pointer is refused before the data type is looked at.
    EXPECT_EQ(CodeOf([&] { dev.SetParametricForTarget(2, 0, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    VeltoParametric out{};
    // Reads the value of the first row. Later rows for the same type and id were refused and must
    // not have changed it.
    dev.GetParametricForTarget(0, 0, &out);
    EXPECT_EQ(out.factor[0], 1.0);
    EXPECT_EQ(out.factor[1], 1.0);
    EXPECT_EQ(out.factor[2], 0.0);
    dev.GetParametric(1, 2, &out);
    EXPECT_EQ(out.factor[1], 9.99);
    dev.NerroCache.Parametric.clear();
    EXPECT_EQ(CodeOf([&] { dev.GetParametricForTarget(1, 1, &out); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.GetParametric(2, 0, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

// ------------------------------------------------------------- conversions
std::vector<int> ItemFields(const InstrumentCommand& c, std::size_t leading) {
    // Flattens the tolerance table of a command into integers: 64 items of four fields, 256 in
    // all. leading is the number of fields before the table, 2 for the target commands (target
    // number and data type) and 1 for the default ones.
    std::vector<int> out;
    for (std::size_t i = leading; i < leading + 256; ++i) out.push_back(static_cast<int>(ScalarFieldValue(c.ParamAt(i))));
    return out;
}

TEST(NerroToleranceTables, EmptyMapsWriteZerosAndStayEmpty) {
    Nerro_1_STVS_102 command;
    // Sets the first field of every item to 1, at indexes 2, 6 and so on up to 254. The zeros
    // expected below must then be written by the conversion and cannot be left over from
    // construction.
    for (std::size_t i = 2; i < 258; i += 4) command.SetCheckedScalar(i, 1, 0, 1);
    ToleranceRecordMap set0, set1;
    NerroToleranceMapsToSTVS102(command, set0, set1);
    EXPECT_EQ(ItemFields(command, 2), std::vector<int>(256, 0));
    // The lookup of a missing item must not insert it, or the caller's maps would grow with
    // records nobody set.
    EXPECT_TRUE(set0.empty());
    EXPECT_TRUE(set1.empty());
}

TEST(NerroToleranceTables, RecordsTheLayoutDoesNotCarryAreNotWritten) {
    // Item -43 is not in set 0 and -20 is not in set 1. Their enable flags of 2 and values of 5000
    // would be refused if they were checked, so a pass shows that such records are skipped before
    // any value test.
    ToleranceRecordMap set0{{-43, {1, 1, {2, 5000, 2, 5000}}}, {-1, {1, 1, {1, 7, 0, -7}}}};
    ToleranceRecordMap set1{{-20, {1, 1, {2, 5000, 2, 5000}}}, {-42, {1, 1, {1, 9, 1, -9}}}};
    Nerro_1_LMTS_102 command;
    NerroToleranceMapsToLMTS102(command, set0, set1);
    auto fields = ItemFields(command, 1);
    EXPECT_EQ(std::vector<int>(fields.begin(), fields.begin() + 4), (std::vector<int>{1, 7, 0, -7}));
    EXPECT_EQ(std::vector<int>(fields.end() - 4, fields.end()), (std::vector<int>{1, 9, 1, -9}));
    // Positions count from zero within a set, so the 31st item of set 1 is Item(1, 30).
    EXPECT_EQ(command.Item(1, 30).upperValue.value, 9);  // GreyScale_2, the last item of set 1
}

// The conversion writes set 0 completely, then set 1, and does not undo anything. A caller that
// catches the exception holds a partly written command.
TEST(NerroToleranceTables, ASetOneFailureLeavesSetZeroWritten) {
    // The first and last items of set 0, at positions 0 and 32. Finding both values afterwards
    // shows that the whole set was handled before set 1 failed.
    ToleranceRecordMap set0{{-1, {1, 1, {1, 20, 0, 0}}}, {-42, {1, 1, {1, 30, 0, 0}}}};
    ToleranceRecordMap set1{{-22, {1, 1, {1, -1, 0, 0}}}};  // E_2 refuses a negative value
    Nerro_1_STVS_102 command;
    try {
        NerroToleranceMapsToSTVS102(command, set0, set1);
        // Reached only when the conversion does not throw.
        ADD_FAILURE() << "no refusal";
    } catch (const VeltoException& e) {
        EXPECT_EQ(e.GetCode(), VELTO_ERROR_INVALID_ARGUMENT);
    }
    EXPECT_EQ(command.Item(0, 0).upperValue.value, 20);
    EXPECT_EQ(command.Item(0, 32).upperValue.value, 30);
    EXPECT_EQ(set1.at(-22).tolerance.upper_value, -1) << "the caller's maps are untouched";
}

TEST(NerroToleranceTables, RepliesAreTakenAsReceived) {
    Nerro_1_STVG_102 reply;
    // Byte 0xFF is -1 as a signed value. It is no valid enable flag, but a reply is stored without
    // the checks that apply to input, and the sign has to survive the widening.
    reply.Item(0, 4).upperEnable.value = static_cast<std::int8_t>(0xFF);
    reply.Item(0, 4).lowerValue.value = -5;
    reply.Item(1, 0).upperValue.value = 123;
    // Set 1 starts with two records its layout does not carry. The reply adds 31 items and leaves
    // these two alone, values and marks included, which makes 33.
    ToleranceRecordMap set0, set1{{-20, {0, 0, {1, 2, 3, 4}}}, {-43, {0, 0, {5, 6, 7, 8}}}};
    NerroSTVG102ToToleranceMaps(set0, set1, reply);
    EXPECT_EQ(set0.size(), 33u);
    EXPECT_EQ(set1.size(), 33u);  // 31 carried, -20 and -43 kept
    EXPECT_EQ(set0.at(-5).tolerance.upper_enable, -1);
    EXPECT_EQ(set0.at(-5).tolerance.lower_value, -5);
    EXPECT_EQ(set1.at(-1).tolerance.upper_value, 123);
    EXPECT_EQ(set1.at(-20).tolerance.lower_value, 4);
    EXPECT_EQ(set1.at(-20).Valid, 0);
    EXPECT_EQ(set1.at(-43).tolerance.upper_enable, 5);
    for (const auto& [id, r] : set0) EXPECT_TRUE(r.Valid == 1 && r.Dirty == 1) << id;
}

TEST(NerroToleranceTables, TheRoutinesTakeAnyLayout) {
    // The Halvo protocol-1 table: one list for both sets, one leading field.
    Halvo_1_STVS_102 command;
    // This layout has one item list for both sets, so -22 and -1 may appear in either one. Each is
    // given in one set only, to show that the sets are not mixed up.
    ToleranceRecordMap set0{{-22, {1, 1, {1, 40, 0, 0}}}}, set1{{-1, {1, 1, {1, -3, 1, -9}}}};
    ToleranceMapsToTable(command, kHalvo1TargetTable, set0, set1);
    Halvo_1_STVG_102 reply;
    // Copies the written table into a reply field by field, as if the instrument had returned it.
    // Index 0 is the leading field and is passed over; the range of -2000 to 2000 covers flags and
    // values alike.
    for (std::size_t i = 1; i < command.ParamCount(); ++i)
        reply.SetCheckedScalar(i, ScalarFieldValue(command.ParamAt(i)), -2000, 2000);
    ToleranceRecordMap back0, back1;
    ToleranceTableToMaps(reply, kHalvo1TargetTable, back0, back1);
    // The way back creates a record for each item of the layout, although only one per set was
    // written.
    EXPECT_EQ(back0.size(), kHalvoToleranceItemCount);
    EXPECT_EQ(back0.at(-22).tolerance.upper_value, 40);
    EXPECT_EQ(back1.at(-1).tolerance.lower_value, -9);
    // Set 1 had no record for -22, so it went out as zeros and returns as a zero record, no longer
    // as an absent one.
    EXPECT_EQ(back1.at(-22).tolerance.upper_value, 0);
}

// ------------------------------------------------------------- item setters
TEST(NerroToleranceItemSetters, TheItemTable) {
    // The setter has two ways to say no. A set or item the layout does not carry returns false, so
    // set 2 is no error here, unlike in the device's Set operations. A bad value for a carried
    // item throws. Item -22 shows how strict this is: enabling its lower side is refused even with
    // the value 0.
    const struct {
        int set, id;
        VeltoTolerance t;
        int result;  // 1 written, 0 false, else the code thrown
    } cases[] = {
        {2, -1, kUpper150, 0},
        {0, -20, kUpper150, 1},
        {1, -20, kUpper150, 0},
        {0, -21, kUpper150, 1},
        {1, -21, kUpper150, 0},
        {0, -27, kUpper150, 0},
        {1, -31, kUpper150, 0},
        {0, -43, kUpper150, 0},
        {1, 0, kUpper150, 0},
        {0, -22, {1, 150, 0, 0}, 1},
        {0, -22, {1, 150, 1, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, -22, {1, 150, 0, 5}, VELTO_ERROR_INVALID_ARGUMENT},
        {1, -30, {1, 150, 0, 5}, VELTO_ERROR_INVALID_ARGUMENT},  // E99o_2 also upper only
        {0, -22, {1, -1, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, -20, {1, -1, 0, -2000}, 1},
        {0, -1, {0, 0, 256, 0}, VELTO_ERROR_INVALID_ARGUMENT},   // full values
        {1, -1, {1, -2000, 1, 2000}, 1},
        {1, -1, {1, -2001, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& c : cases) {
        // Starts from a result that no row expects, so a row cannot pass without a return value or
        // an exception.
        int got = -1;
        // A new command for each row, so the later check for zeros sees only what this call did.
        Nerro_1_STVS_102 stvs;
        try {
            got = NerroToleranceItemToSTVS102(stvs, c.set, c.id, c.t) ? 1 : 0;
        } catch (const VeltoException& e) {
            got = e.GetCode();
        }
        EXPECT_EQ(got, c.result) << c.set << " " << c.id;
        // A false result promises an untouched table, which lets a caller go on using the command.
        if (got == 0) {
            EXPECT_EQ(ItemFields(stvs, 2), std::vector<int>(256, 0)) << "nothing written";
        }
    }
}

TEST(NerroToleranceItemSetters, TargetAndDefaultTablesStandOneFieldApart) {
    const VeltoTolerance t{1, 12, 1, -34};
    Nerro_1_STVS_102 stvs;
    Nerro_1_LMTS_102 lmts;
    ASSERT_TRUE(NerroToleranceItemToSTVS102(stvs, 1, -37, t));
    ASSERT_TRUE(NerroToleranceItemToLMTS102(lmts, 1, -37, t));
    // StrengthXYZ_2: item 25 of set 1, after the 33 items of set 0.
    const std::size_t first = 4 * (33 + 25);
    // first is 4 * (33 + 25) = 232. The target command has two fields ahead of the table, so the
    // item begins at 234; the default command has one, so it begins at 233.
    EXPECT_STREQ(stvs.ParamAt(first + 2).Name(), "UpperEnableStrengthXYZ_2");
    // Compares the four fields of the item pairwise, upper enable to lower value, each at its own
    // offset.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ScalarFieldValue(stvs.ParamAt(first + 2 + k)), ScalarFieldValue(lmts.ParamAt(first + 1 + k))) << k;
    }
    // 232 + 4 is the fourth field of the item in the default command, its lower value, and the
    // negative number must arrive with its sign.
    EXPECT_EQ(ScalarFieldValue(lmts.ParamAt(first + 4)), -34);
}

// ------------------------------------------------------------- online transfers
class OnlineNerroTolerances : public velto::test::ScriptedNerroTest<> {
protected:
    // On 127.0.143.<id>: this file's own net.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(143, id));
        ScriptNerroConnect();
        // Acknowledgements for the saves of a spectral target and of the defaults. Replies to the
        // STVG reads are left to each test, because their content is what the test varies.
        for (int v : {2, 8, 100, 101, 102}) fake_->OnCommand("STVS", v, Fields());
        for (int v : {101, 102}) fake_->OnCommand("LMTS", v, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // A complete spectral target with complete factors and tolerances.
    void HoldTarget() {
        VeltoTargetPropertyAll h{};
        const int date[6] = {2024, 5, 6, 7, 8, 9};
        std::memcpy(h.date, date, sizeof date);
        // Mode 0 with meas_scie 2 and data_attr 0 is a spectral target that uses both components,
        // which is why data types 0, 1 and 2 are all supplied below.
        h.meas_mode = 0;
        h.meas_scie = 2;
        h.warning_level = 40;
        std::strcpy(h.name, "Red");
        nerro_->SetTargetPropertyAll(&h);
        std::vector<double> v(39, 10.0);
        for (int type : {0, 1, 2}) nerro_->SetTargetData(type, v.data());
        // Refills the factors and tolerances directly in the cache. Tests call this again after
        // damaging a record, to return to a state that can be saved.
        FillFactors(nerro_->NerroCache.Parametric);
        FillAll(*nerro_, nerro_->NerroCache.Tolerance);
    }
};

TEST_F(OnlineNerroTolerances, NoRecordOnTheTableKeepsTheFactorsLoadedBefore) {
    Start(1);
    Fields factors;
    // Eight floats for three formulas: two for the first and three for each of the others. The
    // missing third factor of the first one is stored as 0.
    for (float f : {2.0f, 0.8f, 1.5f, 1.5f, 1.5f, 3.0f, 3.0f, 3.0f}) factors.F32(f);
    fake_->OnCommand("STVG", 101, factors);
    FakeInstrument::Reply none;
    none.status = "ER2 ";
    none.statusNumber = 0x80000000u;
    // Captures the reply by reference, so changing none.statusNumber later changes what the
    // instrument answers without scripting the command again.
    fake_->OnCommand("STVG", 102, [&none](const FakeInstrument::Request&) { return none; });
    // A record with a recognisable value. It must still be there after the failed load, which may
    // not clear the cache before data has arrived.
    nerro_->NerroCache.Tolerance[0][0][-1] = ToleranceRecord{0, 0, {1, 5, 0, 0}};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetParametricEx(9); }), 0);
    EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetToleranceEx(9); }), VELTO_ERROR_NO_DATA);
    // The factors take one request for each data type. The tolerance load stops after its first
    // request, since the status already says that no record exists.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_101", "STVG_101", "STVG_102"}));
    // The second factor request carries target 9 and data type 1.
    EXPECT_EQ(Sent()[1].second, Fields().U16(9).U16(1).bytes());
    EXPECT_FLOAT_EQ(static_cast<float>(nerro_->NerroCache.Parametric[1][0].factors[1]), 0.8f);
    EXPECT_EQ(nerro_->NerroCache.Parametric[0][0].factors[2], 0.0);
    EXPECT_EQ(nerro_->NerroCache.Tolerance[0][0][-1].tolerance.upper_value, 5) << "the cache stays";

    // Another instrument error keeps its code.
    none.statusNumber = 0x100u;
    const int other = CodeOf([&] { nerro_->LoadTargetToleranceEx(9); });
    EXPECT_NE(other, 0);
    EXPECT_NE(other, VELTO_ERROR_NO_DATA);

    // From here on nothing may reach the instrument: valid target numbers are 1 to 1000, and the
    // values on either side are refused before a command is built.
    MarkSent();
    for (int n : {0, 1001}) {
        const auto u = static_cast<std::uint16_t>(n);
        EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetParametricEx(u); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetToleranceEx(u); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetParametricEx(u); }), VELTO_ERROR_INVALID_ARGUMENT);
    }
    HoldTarget();  // the saves check their cache before the number
    for (int n : {0, 1001})
        EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetToleranceEx(static_cast<std::uint16_t>(n)); }),
                  VELTO_ERROR_INVALID_ARGUMENT);
    // Breaks two rules at once, a missing item and target number 0. The code returned is the one
    // for the missing item, which proves the order of the two checks.
    nerro_->NerroCache.Tolerance[0][1].erase(-1);
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetToleranceEx(0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineNerroTolerances, RefusedSavesSendNothingNotEvenTheHeader) {
    Start(2);
    HoldTarget();
    // Written straight into the cache, past the range check of the setter. The save has to check
    // the factors again, because the cache can hold values that no setter has seen.
    nerro_->NerroCache.Parametric[1][0].factors[0] = 10.0;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetInfo(5); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());

    HoldTarget();
    // Removes the last item of set 1 for data type 1, near the end of what a save transmits. A
    // check made table by table while sending would notice it too late, with the header already
    // stored.
    nerro_->NerroCache.Tolerance[1][1].erase(-42);
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetInfo(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());

    HoldTarget();
    nerro_->SaveTargetInfo(5);
    // The full order: header, spectra, warning level, then factors and tolerances, each of these
    // two once per data type.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_100", "STVS_8", "STVS_101", "STVS_101",
                                                     "STVS_102", "STVS_102"}));
    const auto sent = Sent();
    // Target number 2, data type 2 and eight four-byte factors: 36 bytes.
    EXPECT_EQ(sent[4].second.size(), 2u + 2 + 8 * 4);
    // Each of the 64 items takes six bytes, a one-byte flag and a two-byte value for each limit: 2
    // + 2 + 384 = 388.
    EXPECT_EQ(sent[6].second.size(), 2u + 2 + 64 * 6);
    EXPECT_EQ(sent[6].second[2], 1) << "DataType 1 second";

    // A fresh device's defaults: nothing to save.
    MarkSent();
    nerro_->SaveDefaultInfo();
    EXPECT_TRUE(SentCodes().empty());
    FillAll(*nerro_, nerro_->NerroCache.DefaultTolerance);
    // One factor record out of six turns the defaults from absent, which is skipped silently, into
    // incomplete, which is refused. The tolerances are complete and still must not be sent on
    // their own.
    nerro_->NerroCache.DefaultParametric[0][0] = ParametricRecord{1, 1, {1, 1, 0}};
    EXPECT_EQ(CodeOf([&] { nerro_->SaveDefaultInfo(); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "five factors missing";
    EXPECT_TRUE(SentCodes().empty());
    FillFactors(nerro_->NerroCache.DefaultParametric);
    nerro_->SaveDefaultInfo();
    // With both tables complete, factors go before tolerances and data type 0 and 1 each get their
    // own command.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTS_101", "LMTS_101", "LMTS_102", "LMTS_102"}));
}

TEST_F(OnlineNerroTolerances, TransfersTraceTheirFields) {
    Start(3);
    HoldTarget();
    // Created after HoldTarget, so the counts below cover the transfers alone.
    velto::test::LogCapture log(LOG_INFO);
    nerro_->SaveTargetParametricEx(5);
    nerro_->SaveTargetToleranceEx(5);
    Fields table;
    // One item in the reply takes a flag byte, a two-byte value, and the same again for the lower
    // limit: upper limit enabled at 3, lower limit off.
    for (int item = 0; item < 64; ++item) table.U8(1).U16(3).U8(0).U16(0);
    fake_->OnCommand("STVG", 102, table);
    nerro_->LoadTargetToleranceEx(5);
    // In the trace, < marks a field that is sent and > one that is received. Each expected count
    // is 2 because a transfer runs once per data type.
    EXPECT_EQ(log.Count("[STVS_101] <ParametricCMC="), 2);
    EXPECT_EQ(log.Count("[STVS_102] <UpperEnableL="), 2);
    EXPECT_EQ(log.Count("[STVS_102] <LowerValueGreyScale_2="), 2);
    EXPECT_EQ(log.Count("[STVG_102] <TargetNo=5"), 2);
    EXPECT_EQ(log.Count("[STVG_102] >UpperEnableL=1"), 2) << "the reply after the exchange";
    // The last item of the last table. HoldTarget had stored 1 there, so the 3 can only come from
    // the second reply.
    EXPECT_EQ(nerro_->NerroCache.Tolerance[1][1][-42].tolerance.upper_value, 3);
}

}  // namespace
