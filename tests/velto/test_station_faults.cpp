// A station's reconnect path in C++, run on a simulated network fault
// (Simulator::fail_next with the internal code of a lost link): on
// Error(timeout), Error(connection_error) or Error(no_device) the station
// drops its Instrument and connects again, as docs/connecting.md shows.
#include <gtest/gtest.h>

#include <optional>

#include "velto/velto.hpp"

namespace {

struct Station {
    std::optional<velto::Instrument> instrument;
    int reconnects = 0;

    void connect() {
        instrument.emplace(velto::simulate("Halvo_1"));
        instrument->calibrate();
    }
    velto::Measurement read() {
        try {
            return instrument->measure();
        } catch (const velto::Error& e) {
            if (e.code() != velto::errc::timeout && e.code() != velto::errc::connection_error &&
                e.code() != velto::errc::no_device)
                throw;
            instrument.reset();  // the destructor disconnects: nothing is sent after a lost link
            connect();
            ++reconnects;
            return instrument->measure();
        }
    }
};

TEST(StationFaults, TheCppStationReconnectsOnEachLostLinkError) {
    const struct {
        int injected;
        velto::errc thrown;
    } cases[] = {{-9986, velto::errc::timeout}, {-9989, velto::errc::connection_error}, {-9990, velto::errc::no_device}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.injected);
        Station station;
        station.connect();
        (void)station.read();
        station.instrument->simulator().fail_next(c.injected);
        try {
            (void)station.instrument->measure();
            ADD_FAILURE() << "the injected failure was not met";
        } catch (const velto::Error& e) {
            EXPECT_EQ(e.code(), c.thrown);
        }
        EXPECT_TRUE(station.instrument->connected()) << "the number stays connected";
        station.instrument->simulator().fail_next(c.injected);
        const velto::Measurement m = station.read();
        EXPECT_EQ(station.reconnects, 1);
        EXPECT_FALSE(m.spectrum().empty());
    }
}

}  // namespace
