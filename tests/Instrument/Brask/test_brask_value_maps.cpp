// The Brask and Tavik value maps: the translations of the illuminants,
// equations, custom-index items and calibration-data kinds, every key of a
// two-way table coming back, and the names that are other families'
// tables being those very objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "Errors/VeltoException.h"
#include "Instrument/Brask/BraskValueMaps.h"

namespace {

// (MeasAreaToInstrumentMap is also a Nerro name: qualified where used.)
using namespace brask_maps;

// Compares the Brask and Tavik value maps with expected pairs of interface values and instrument
// codes. CodeOf turns a thrown VeltoException into its code and gives 0 when nothing is thrown, so
// refusals can be compared like results. A value unknown to ToInstrument gives -9953, a code
// unknown to ToInterface gives -9952. Beyond single pairs, the tests check whole tables: row
// counts, gaps, round trips in both directions, and names that must refer to one shared object.
template <class F> int CodeOf(F&& f) {
    try {
        f();
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

TEST(BraskValueMaps, Illuminants) {
    EXPECT_EQ(IlluminantToInstrumentMap().ToInstrument(14), 22);
    EXPECT_EQ(Illuminant2ToInstrumentMap().ToInstrument(14), 23);
    EXPECT_EQ(IlluminantToInstrumentMap().ToInstrument(15), 13);
    EXPECT_EQ(Illuminant2ToInstrumentMap().ToInstrument(15), 14);
    EXPECT_EQ(IlluminantToInstrumentMap().ToInstrument(25), 24);
    EXPECT_EQ(Illuminant2ToInstrumentMap().ToInstrument(25), 25);
    // Value 1 has code 0 in the first list. In the second list value 0 takes that code and moves
    // the others up by one, so value 0 is known only there.
    EXPECT_EQ(IlluminantToInstrumentMap().ToInstrument(1), 0);
    EXPECT_EQ(Illuminant2ToInstrumentMap().ToInstrument(0), 0);
    EXPECT_EQ(CodeOf([] { IlluminantToInstrumentMap().ToInstrument(0); }), -9953);
    EXPECT_EQ(IlluminantToSdkMap().ToInterface(22), 14);
    EXPECT_EQ(Illuminant2ToSdkMap().ToInterface(23), 14);
    // 25 and 26 are the first codes past the end of the two lists, which have 25 and 26 rows.
    EXPECT_EQ(CodeOf([] { IlluminantToSdkMap().ToInterface(25); }), -9952);
    EXPECT_EQ(CodeOf([] { Illuminant2ToSdkMap().ToInterface(26); }), -9952);
    EXPECT_EQ(IlluminantToInstrumentMap().Rows().size(), 25u);
    EXPECT_EQ(Illuminant2ToInstrumentMap().Rows().size(), 26u);
    // The second list is the first with one code in front.
    for (std::int32_t v = 1; v <= 25; ++v)
        EXPECT_EQ(Illuminant2ToInstrumentMap().ToInstrument(v), IlluminantToInstrumentMap().ToInstrument(v) + 1) << v;
}

TEST(BraskValueMaps, Equations) {
    // Values 5 and 6 are a gap inside the range, while -1 and 10 lie outside it.
    for (const std::int32_t refused : {5, 6, -1, 10})
        EXPECT_EQ(CodeOf([=] { EquationToInstrumentMap().ToInstrument(refused); }), -9953) << refused;
    // The codes close the gap: 7 becomes 5, 8 becomes 6 and 9 becomes 7. That is why code 8 has no
    // value, although 8 is itself a valid value.
    EXPECT_EQ(EquationToInstrumentMap().ToInstrument(7), 5);
    EXPECT_EQ(EquationToInstrumentMap().ToInstrument(9), 7);
    EXPECT_EQ(EquationToSdkMap().ToInterface(6), 8);
    EXPECT_EQ(CodeOf([] { EquationToSdkMap().ToInterface(8); }), -9952);
}

TEST(BraskValueMaps, CustomIndexItems) {
    const auto& map = CustomIndexToInstrumentMap();
    // No fixed offset links the two sides: 30 goes down to 23 while 24 goes up to 27, so each item
    // has to be looked up.
    EXPECT_EQ(map.ToInstrument(30), 23);
    EXPECT_EQ(map.ToInstrument(24), 27);
    EXPECT_EQ(map.ToInstrument(-21), -20);
    EXPECT_EQ(map.ToInstrument(-47), -44);
    EXPECT_EQ(map.ToInstrument(33), 24);
    EXPECT_EQ(map.ToInstrument(-19), -19);
    // 23 and -20 are refused as values although both occur as codes; the two number ranges must
    // not be mixed up.
    for (const std::int32_t absent : {23, 31, 32, -20, -33, -34, -48, 36})
        EXPECT_EQ(CodeOf([=] { map.ToInstrument(absent); }), -9953) << absent;
    EXPECT_EQ(CustomIndexToSdkMap().ToInterface(23), 30);
    EXPECT_EQ(CustomIndexToSdkMap().ToInterface(-44), -47);
    // The reverse case: 33 is a valid value, but the codes end at 32.
    EXPECT_EQ(CodeOf([] { CustomIndexToSdkMap().ToInterface(33); }), -9952);
    // Every code -44..32 exactly once.
    ASSERT_EQ(map.Rows().size(), 77u);
    std::set<int> codes;
    for (const auto& row : map) codes.insert(row.code);
    // 77 different codes with -44 as the smallest and 32 as the largest leave no room for a gap,
    // as 44 + 1 + 32 = 77.
    EXPECT_EQ(codes.size(), 77u);
    EXPECT_EQ(*codes.begin(), -44);
    EXPECT_EQ(*codes.rbegin(), 32);
}

TEST(BraskValueMaps, CalibrationDataKinds) {
    // The kind splits into two parts: area is kind / 2 and data type is kind % 2, so kind 2 gives
    // area 1 and type 0.
    const int areas[] = {0, 0, 1, 1};
    const int types[] = {0, 1, 0, 1};
    for (std::int32_t kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(CalDataTypeToMeasCondAreaMap().ToInstrument(kind), areas[kind]) << kind;
        EXPECT_EQ(CalDataTypeToDataTypeMap().ToInstrument(kind), types[kind]) << kind;
    }
    EXPECT_EQ(CodeOf([] { CalDataTypeToMeasCondAreaMap().ToInstrument(4); }), -9953);
    EXPECT_EQ(CodeOf([] { CalDataTypeToDataTypeMap().ToInstrument(-1); }), -9953);
    for (const std::int32_t type : {2, -1})
        EXPECT_EQ(CodeOf([=] { TavikSetWhiteCalDataTypeMap().ToInstrument(type); }), -9953) << type;
}

// Every key of a two-way table comes back through the other direction.
template <class Map> void ExpectRoundTrips(const Map& map, const char* name) {
    // Going both ways for each row also finds duplicates: if two rows shared a code, only one of
    // their values could come back.
    for (const auto& row : map) {
        EXPECT_EQ(map.ToInterface(map.ToInstrument(row.value)), row.value) << name << " " << row.value;
        EXPECT_EQ(map.ToInstrument(map.ToInterface(row.code)), row.code) << name << " " << row.code;
    }
}

TEST(BraskValueMaps, TwoWayTablesRoundTrip) {
// Takes two arguments so that TAVIK_VALUE_MAPS can apply it to its entries. The second is not
// used, which is why the calls written out here leave it empty.
#define ROUND_TRIP(NAME, TABLE) ExpectRoundTrips(NAME(), #NAME);
    ROUND_TRIP(ObserverToSdkMap, ) ROUND_TRIP(MeasAreaToSdkMap, ) ROUND_TRIP(SpecularComponentToSdkMap, )
    ROUND_TRIP(EquationToSdkMap, ) ROUND_TRIP(IlluminantToSdkMap, ) ROUND_TRIP(Illuminant2ToSdkMap, )
    ROUND_TRIP(CustomIndexToSdkMap, ) ROUND_TRIP(TriggerFlagToInstrumentMap, )
    TAVIK_VALUE_MAPS(ROUND_TRIP)
#undef ROUND_TRIP
}

TEST(BraskValueMaps, SharedTablesAreOneObject) {
    // Compares addresses, not contents: an equal copy would fail. Because the tables are shared,
    // changing a row in one of them changes it under every name listed here.
    EXPECT_EQ(&ObserverToInstrumentMap(), &nerro_tables::ObserverCodes());
    EXPECT_EQ(&ObserverToSdkMap(), &nerro_tables::ObserverCodes());
    EXPECT_EQ(&SpecularComponentToSdkMap(), &nerro_tables::GeometryCodes16());
    EXPECT_EQ(&brask_maps::MeasAreaToInstrumentMap(), &nerro_tables::AreaCodes());
    EXPECT_EQ(&TriggerFlagToInstrumentMap(), &TriggerCodeTable());
    EXPECT_EQ(&TavikGetUserCalDataTypeMap(), &CalibrationDataTypes());
    EXPECT_EQ(&TavikJobOperationGeometryToSdkMap(), &nerro_tables::GeometryCodes16());
    EXPECT_EQ(&TavikJobResultIll1ToInstrumentMap(), &IlluminantToInstrumentMap());
    EXPECT_EQ(&TavikJobResultIll2ToSdkMap(), &Illuminant2ToSdkMap());
    EXPECT_EQ(&TavikJobResultCustomIndexToSdkMap(), &CustomIndexToInstrumentMap());
    // One object serves both directions, so a pair cannot differ between ToInstrument and
    // ToInterface.
    EXPECT_EQ(&EquationToSdkMap(), &EquationToInstrumentMap());
}

}  // namespace
