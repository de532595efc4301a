// A station that owns one instrument by its serial number: a reading for
// each line on its standard input, printed as "reading <port> <first
// spectral value>", from that instrument alone, wherever it is.
//
//   station SERIAL PORT BROADCAST [COM...]
//
// PORT is where the instrument was last seen ("IP192.168.1.20"), BROADCAST
// the network's broadcast address for the discovery ("192.168.1.255"), the
// COM names the serial ports to search where the network does not find it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <velto/velto.hpp>

namespace {

struct Owned {
    std::int32_t serial;
    std::string broadcast;
    std::vector<std::string> serial_ports;
};

// The port of the instrument of that serial number: the network's answers
// to a discovery, then a search of each serial port; none where none has it.
std::optional<std::string> find(const Owned& own) {
    for (const velto::Found& found : velto::discover(own.broadcast))
        if (found.serial_number == own.serial) return found.port;
    for (const std::string& port : own.serial_ports) {
        try {
            if (velto::search(port).serial_number == own.serial) return port;
        } catch (const velto::Error&) {
            // nothing there, or the port does not open
        }
    }
    return std::nullopt;
}

// The instrument of that serial number, connected and calibrated, at
// `port`: a connect that reaches another instrument, or none, finds it again
// and connects there (`port` then names where).
velto::Instrument connect_own(const Owned& own, std::optional<std::string>& port) {
    for (;;) {
        if (port) {
            try {
                velto::Instrument instrument = velto::connect(*port);
                if (instrument.info().serial_number == own.serial) {
                    instrument.calibrate();
                    return instrument;
                }
                // another instrument at that port: its end disconnects it
            } catch (const velto::Error&) {
                // the port did not open, nothing answered there, or the link failed meanwhile
            }
        }
        port = find(own);
        if (!port) std::this_thread::sleep_for(std::chrono::seconds(1));  // not on the network yet
    }
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 4) return 2;
    const Owned own{static_cast<std::int32_t>(std::strtol(argv[1], nullptr, 10)), argv[3],
                    std::vector<std::string>(argv + 4, argv + argc)};
    std::optional<std::string> port = std::string(argv[2]);
    velto::Instrument instrument = connect_own(own, port);
    for (std::string sample; std::getline(std::cin, sample);) {  // a sample to read
        std::optional<velto::Measurement> m;
        while (!m) {
            try {
                m = instrument.measure();
            } catch (const velto::Error&) {  // every code a reading can fail with: 10, 100, 210 and the others
                instrument.disconnect();     // sends nothing after a lost link
                instrument = connect_own(own, port);
            }
        }
        std::printf("reading %s %.1f\n", port->c_str(), m->spectrum()[0]);
        std::fflush(stdout);
    }
    return 0;
} catch (const velto::Error& e) {  // a discovery whose socket does not open
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
