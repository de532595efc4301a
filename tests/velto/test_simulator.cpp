// The offline map of a simulated instrument through Instrument::simulator():
// read whole and one entry at a time against the C enumeration, written,
// carried to a fresh connection with its calibration; the simulator's
// output modes; and the data types a reading holds after a condition
// changes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;

// The map as the C enumeration gives it.
std::map<std::string, std::string> CMap(int number) {
    std::map<std::string, std::string> entries;
    EXPECT_EQ(VeltoSDK_BeginOfflineMap(number), VELTO_RET_OK);
    VeltoOfflineMapEntry entry{};
    while (VeltoSDK_GetOfflineMapEach(number, &entry) == VELTO_RET_OK) entries[entry.Key] = entry.Value;
    return entries;
}

TEST(Simulator, TheMapIsTheCEnumeration) {
    for (const char* model : {"Halvo_1", "Wexo_2", "Rilko_1"}) {
        SCOPED_TRACE(model);
        velto::Instrument instrument = velto::simulate(model);
        velto::Simulator simulator = instrument.simulator();
        const std::map<std::string, std::string> map = simulator.map();
        EXPECT_GT(map.size(), 50u);
        EXPECT_EQ(map, CMap(instrument.number()));
        int count = 0;
        ASSERT_EQ(VeltoSDK_GetOfflineMapCount(instrument.number(), &count), VELTO_RET_OK);
        EXPECT_EQ(simulator.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(simulator.size(), map.size());
        EXPECT_EQ(simulator.get("INI_9_IDMapVer"), map.at("INI_9_IDMapVer"));
    }
}

TEST(Simulator, OneEntryIsWrittenAndReadBack) {
    velto::Instrument halvo = velto::simulate("Halvo_1");
    velto::Simulator simulator = halvo.simulator();
    EXPECT_EQ(simulator.get("APP_0_Note"), std::nullopt);
    const std::size_t before = simulator.size();
    simulator.set("APP_0_Note", std::string(199, 'v'));
    EXPECT_EQ(simulator.get("APP_0_Note"), std::string(199, 'v'));
    EXPECT_EQ(simulator.size(), before + 1);
    simulator.set("APP_0_Note", "");
    EXPECT_EQ(simulator.get("APP_0_Note"), "");
    EXPECT_THROW(simulator.set("APP_0_Note", std::string(200, 'v')), std::invalid_argument);
    EXPECT_EQ(simulator.get("APP_0_Note"), "");
}

// A calibrated state kept and written into a fresh connection measures at
// once, as a program that keeps its simulated instruments between runs
// needs. (A model of 31 values: the map's entries come cut to 199
// characters, which a stored spectrum of 39 values exceeds.)
TEST(Simulator, ACalibratedStateCarriesToAFreshConnection) {
    std::map<std::string, std::string> state;
    {
        velto::Instrument first = velto::simulate("Dorvo_2");
        first.calibrate();
        first.save_target(5, "Kept", first.measure());
        state = first.simulator().map();
    }
    velto::Instrument second = velto::simulate("Dorvo_2");
    EXPECT_NE(second.calibration_status(), velto::CalibrationStatus::calibrated);
    EXPECT_THROW(second.simulator().set_map({{"APP_0_Key", "1"}, {std::string(200, 'K'), "2"}}), std::invalid_argument);
    EXPECT_EQ(second.simulator().get("APP_0_Key"), std::nullopt);  // nothing written
    second.simulator().set_map(state);
    EXPECT_EQ(second.calibration_status(), velto::CalibrationStatus::calibrated);
    EXPECT_TRUE(second.measure().has(velto::DataType::sci));
    EXPECT_EQ(second.targets(), std::vector<int>{5});
    EXPECT_EQ(second.target(5).name, "Kept");
}

TEST(Simulator, FixedOutputRepeatsItsReadingAndVaryingOutputDoesNot) {
    velto::Instrument halvo = velto::simulate("Halvo_2");
    halvo.calibrate();
    const std::vector<double> first = halvo.measure().spectrum();
    const std::vector<double> second = halvo.measure().spectrum();
    EXPECT_NE(first, second);
    halvo.simulator().set_output_mode(velto::OutputMode::fixed, false);
    const std::vector<double> fixed = halvo.measure().spectrum();
    EXPECT_EQ(halvo.measure().spectrum(), fixed);
    halvo.simulator().set_output_mode(velto::OutputMode::fixed, true);
    EXPECT_NE(halvo.measure().spectrum(), fixed);
}

// A condition set through the interface: the next reading asks for every
// data type again and holds the new ones. Set through the C function, the
// reading holds them once the program says so.
TEST(Simulator, AReadingHoldsTheDataTypesOfTheCurrentConditions) {
    velto::Instrument nerro = velto::simulate("Nerro_1");
    nerro.calibrate();
    using Types = std::vector<velto::DataType>;
    EXPECT_EQ(nerro.measure().types(), Types{velto::DataType::sci});
    nerro.set_specular(velto::Specular::sci_and_sce);
    EXPECT_EQ(nerro.specular(), velto::Specular::sci_and_sce);
    EXPECT_EQ(nerro.measure().types(), (Types{velto::DataType::sci, velto::DataType::sce}));
    nerro.set_specular(velto::Specular::sce);
    EXPECT_EQ(nerro.measure().types(), Types{velto::DataType::sce});

    ASSERT_EQ(VeltoSDK_SetSpecularComponent(nerro.number(), VELTO_SPECULAR_SCI_SCE), VELTO_RET_OK);
    nerro.rescan_data_types();
    EXPECT_EQ(nerro.measure().types(), (Types{velto::DataType::sci, velto::DataType::sce}));

    // The gloss is asked for in every reading: a mode without it, then one
    // with it again.
    nerro.set_mode(velto::Mode::color);
    EXPECT_FALSE(nerro.measure().gloss().has_value());
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(nerro.number(), static_cast<int>(velto::Mode::color_and_gloss)),
              VELTO_RET_OK);
    EXPECT_TRUE(nerro.measure().gloss().has_value());
}

TEST(Simulator, OnlyASimulatedInstrumentHasOne) {
    velto::Instrument none;
    EXPECT_FALSE(none.simulated());
    ExpectError([&] { return none.simulator(); }, velto::errc::not_supported, "velto::Instrument::simulator");
    velto::Instrument halvo = velto::simulate("Halvo_1");
    velto::Simulator view = halvo.simulator();
    velto::Instrument moved = std::move(halvo);
    EXPECT_EQ(view.get("INI_9_IDMapVer"), "1");  // a view of the connection, wherever it moved
}

// A view whose Instrument has ended refuses every call, even once another
// simulated instrument took the number: it never reads or writes that one.
TEST(Simulator, AViewOfAnEndedInstrumentThrows) {
    struct Case {
        const char* what;
        std::function<void(velto::Instrument&)> end;
    };
    const Case cases[] = {
        {"destroyed", [](velto::Instrument& i) { velto::Instrument ended = std::move(i); }},
        {"assigned another", [](velto::Instrument& i) { i = velto::Instrument(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velto::Instrument halvo = velto::simulate("Halvo_1");
        const int number = halvo.number();
        velto::Simulator view = halvo.simulator();
        view.set("Velto_Test", "before");
        c.end(halvo);
        velto::Instrument other = velto::simulate("Halvo_2");
        ASSERT_EQ(other.number(), number);  // the freed number is taken again
        const auto refused = [&](auto&& call) {
            ExpectError([&] { call(); }, velto::errc::connection_error, "velto::Simulator");
        };
        refused([&] { return view.map(); });
        refused([&] { return view.get("Velto_Test"); });
        refused([&] { return view.size(); });
        refused([&] { view.set("Velto_Test", "after"); });
        refused([&] { view.set_map({{"Velto_Test", "after"}}); });
        refused([&] { view.set_output_mode(velto::OutputMode::fixed, false); });
        refused([&] { view.set_warning(0x2); });
        refused([&] { view.fail_next(-9986); });
        EXPECT_EQ(other.simulator().get("Velto_Test"), std::nullopt);
        EXPECT_EQ(other.warning(), 0u);
        EXPECT_NO_THROW(other.calibrate_zero());
    }
}

// After disconnect() the view's calls reach no instrument: the C functions
// refuse them.
TEST(Simulator, AViewOfADisconnectedInstrumentGetsTheConnectionError) {
    velto::Instrument halvo = velto::simulate("Halvo_1");
    velto::Simulator view = halvo.simulator();
    halvo.disconnect();
    ExpectError([&] { return view.size(); }, velto::errc::connection_error, "VeltoSDK_GetOfflineMapCount");
}

}  // namespace
