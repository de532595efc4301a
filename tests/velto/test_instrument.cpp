// The ownership of an instrument number by velto::Instrument: moves, the
// disconnect at the end of its life, a connection another connect
// replaced, release(); and the process-wide offline switch that
// velto::simulate() and velto::connect() share.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;

// True while the number has a connected instrument.
bool Connected(int number) {
    VeltoInstrumentInfo info{};
    return VeltoSDK_GetInstrumentInfo(number, &info) == VELTO_RET_OK;
}

TEST(Instrument, AMovedFromInstrumentHoldsNoNumber) {
    velto::Instrument a = velto::simulate("Halvo_1");
    const int number = a.number();
    ASSERT_GE(number, 0);
    velto::Instrument b = std::move(a);
    EXPECT_EQ(a.number(), -1);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_FALSE(a.connected());
    EXPECT_FALSE(a.simulated());
    EXPECT_EQ(b.number(), number);
    ExpectError([&] { return a.info(); }, velto::errc::connection_error, "VeltoSDK_GetInstrumentInfo");
    ExpectError([&] { return a.measure(); }, velto::errc::connection_error, "VeltoSDK_PerformMeasurement");
    ExpectError([&] { a.calibrate(); }, velto::errc::connection_error, "VeltoSDK_PerformZeroCalibration");
    EXPECT_NO_THROW(a.disconnect());
    EXPECT_EQ(b.info().product, "Halvo");
    EXPECT_TRUE(Connected(number));
}

TEST(Instrument, TheDestructorDisconnectsAndTheNumberIsFreeAgain) {
    int number = -1;
    {
        velto::Instrument a = velto::simulate("Nerro_2");
        number = a.number();
        ASSERT_TRUE(Connected(number));
    }
    EXPECT_FALSE(Connected(number));
    velto::Instrument again = velto::simulate("Wexo_1");
    EXPECT_EQ(again.number(), number);  // the lowest free number
}

TEST(Instrument, AssigningDisconnectsTheConnectionHeldBefore) {
    velto::Instrument a = velto::simulate("Halvo_1");
    velto::Instrument b = velto::simulate("Halvo_2");
    const int first = a.number();
    const int second = b.number();
    ASSERT_NE(first, second);
    a = std::move(b);
    EXPECT_FALSE(Connected(first));
    EXPECT_TRUE(Connected(second));
    EXPECT_EQ(a.number(), second);
    a.disconnect();
    EXPECT_EQ(a.number(), -1);
    EXPECT_FALSE(Connected(second));
}

// "Halvo" replaces a connected Halvo simulator: the number passes to the
// new connection, which the older Instrument must leave alone.
TEST(Instrument, AConnectionAnotherConnectReplacedIsNotDisconnected) {
    velto::Instrument old = velto::simulate("Halvo_1");
    const int number = old.number();
    velto::Instrument replacement = velto::simulate("Halvo");
    ASSERT_EQ(replacement.number(), number);
    EXPECT_FALSE(old.connected());
    EXPECT_EQ(replacement.info().protocol_version, VELTO_SIMULATED_HALVO) << "the newest Halvo";
    EXPECT_NO_THROW(old.disconnect());
    EXPECT_TRUE(Connected(replacement.number()));
}

// Reconnecting into the same variable: the connect comes first, the
// assignment then meets a connection it no longer owns.
TEST(Instrument, ReconnectingIntoTheSameVariableKeepsTheNewConnection) {
    velto::Instrument halvo = velto::simulate("Halvo_2");
    const int number = halvo.number();
    halvo = velto::simulate("Halvo");
    EXPECT_EQ(halvo.number(), number);
    EXPECT_TRUE(Connected(number));
    EXPECT_EQ(halvo.info().protocol_version, VELTO_SIMULATED_HALVO) << "the newest Halvo";
}

TEST(Instrument, ReleaseHandsTheNumberOver) {
    int number = -1;
    {
        velto::Instrument a = velto::simulate("Dorvo_1");
        number = a.release();
        EXPECT_EQ(a.number(), -1);
    }
    EXPECT_TRUE(Connected(number));
    EXPECT_EQ(VeltoSDK_Disconnect(number), VELTO_RET_OK);
}

// The interface leaves the process online: a model name given straight to
// VeltoSDK_Connect is then no port.
TEST(OfflineSwitch, IsOnlineAgainAfterASimulate) {
    velto::Instrument halvo = velto::simulate("Halvo_1");
    const VeltoPortInfo port = {"Halvo_1"};
    int number = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port, &number), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(number, -1);
    {
        std::lock_guard<std::mutex> lock(velto::offline_mode_mutex());
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_Connect(&port, &number), VELTO_RET_OK);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    }
    EXPECT_NE(number, halvo.number());
    EXPECT_EQ(VeltoSDK_Disconnect(number), VELTO_RET_OK);
}

// Simulations and connects in parallel: each connect runs in the mode it
// set. A serial port that does not exist fails as a port (100); had a
// simulation's offline switch reached it, it would be an unknown model (10),
// and a simulation that met a connect's online switch would fail as a port.
TEST(OfflineSwitch, ConcurrentSimulatesAndConnectsEachKeepTheirMode) {
    constexpr int kRounds = 40;
    std::atomic<int> simulated{0};
    std::atomic<int> refusedAsPorts{0};
    std::vector<std::thread> threads;
    std::vector<std::string> failures(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &simulated, &refusedAsPorts, &failures] {
            for (int i = 0; i < kRounds; ++i) {
                try {
                    if (t % 2 == 0) {
                        velto::Instrument halvo = velto::simulate("Halvo_1");
                        if (halvo.info().product == "Halvo") ++simulated;
                    } else {
                        (void)velto::connect("COM999999");
                        failures[t] = "COM999999 connected";
                    }
                } catch (const velto::Error& e) {
                    if (t % 2 == 1 && e.code() == velto::errc::connection_error)
                        ++refusedAsPorts;
                    else
                        failures[t] = e.what();
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& f : failures) EXPECT_EQ(f, "");
    EXPECT_EQ(simulated.load(), 2 * kRounds);
    EXPECT_EQ(refusedAsPorts.load(), 2 * kRounds);
}

// A reading taken while the instrument holds a warning says so and names
// its bits, on the models whose measurement calls report it (Halvo, Wexo:
// the simulator's environment judgement of the poll clears those bits
// before the read) and on those whose reads alone do (the Nerro line);
// without a warning it says none.
TEST(Instrument, AReadingSaysWhetherItCameWithAWarningAndWhichBits) {
    struct Case {
        const char* model;
        std::uint32_t instrument_bits;
        std::vector<velto::WarningBit> bits;
    };
    const Case cases[] = {
        {"Halvo_1", 0x2, {velto::WarningBit::humidity_out_of_range}},
        {"Wexo_2", 0x4, {velto::WarningBit::temperature_out_of_range}},
        {"Nerro_3", 0xc0, {velto::WarningBit::annual_calibration_due, velto::WarningBit::annual_calibration_expired}},
        {"Jekra_1", 0x10, {velto::WarningBit::calibration_interval_expired}},
        {"Brask", 0x80000000u, {velto::WarningBit::bit_30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        velto::Instrument instrument = velto::simulate(c.model);
        instrument.calibrate();
        const velto::Measurement clean = instrument.measure();
        EXPECT_FALSE(clean.has_warning());
        EXPECT_EQ(clean.warning(), 0u);
        EXPECT_TRUE(clean.warnings().empty());

        instrument.simulator().set_warning(c.instrument_bits);
        const velto::Measurement warned = instrument.measure();
        EXPECT_TRUE(warned.has_warning());
        std::uint32_t word = 0;
        for (velto::WarningBit bit : c.bits) word |= static_cast<std::uint32_t>(bit);
        EXPECT_EQ(warned.warning(), word);
        EXPECT_EQ(warned.warnings(), c.bits);
        EXPECT_FALSE(warned.spectrum().empty());  // the reading is kept all the same

        instrument.simulator().set_warning(0);
        EXPECT_FALSE(instrument.measure().has_warning());
    }
}

// A measurement cancelled: the instrument is idle afterwards and measures
// again, and an Instrument without a number is refused.
TEST(Instrument, CancellingAMeasurementLeavesTheInstrumentIdle) {
    for (const char* model : {"Halvo_1", "Nerro_2", "Rilko_1", "Wexo_1", "Tavik"}) {
        SCOPED_TRACE(model);
        velto::Instrument instrument = velto::simulate(model);
        instrument.calibrate();
        ASSERT_EQ(VeltoSDK_PerformMeasurement(instrument.number()), VELTO_RET_OK);
        instrument.cancel_measurement();
        std::int32_t status = VELTO_MEASUREMENT_RUNNING;
        ASSERT_EQ(VeltoSDK_PollingMeasurement(instrument.number(), &status), VELTO_RET_OK);
        EXPECT_EQ(status, VELTO_MEASUREMENT_IDLE);
        EXPECT_FALSE(instrument.measure().spectrum().empty());  // the next measurement runs
    }
    velto::Instrument none;
    ExpectError([&] { none.cancel_measurement(); }, velto::errc::connection_error, "VeltoSDK_CancelMeasurement");
}

}  // namespace
