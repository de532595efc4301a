// A station that owns one instrument by its serial number: a reading for
// each line on its standard input, printed as "reading <port> <first
// spectral value>", from that instrument alone, wherever it is. While it
// waits for its instrument it says so once on its standard error, a line a
// state: "station: not found ...", "station: refused <port> ...",
// "station: failed <port> after the connect ...", "station: reconnecting
// ..." and, after each connect, "station: calibrating <port> ...", as the
// zero and white calibrations run.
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
#include <stdexcept>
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

// The last state said; a reading clears it.
std::string said;

// Says the state the station waits in, once: the same line is not said again.
void say(const std::string& line) {
    if (line == said) return;
    said = line;
    std::fprintf(stderr, "station: %s\n", line.c_str());
}

// What an error says of its cause (its whole message where it names none).
std::string cause(const velto::Error& e) { return e.detail().empty() ? e.what() : std::string(e.detail()); }

// The port of the instrument of that serial number: the network's answers
// to a discovery, then a search of each serial port; none where none has it
// (every failure is "not found yet"), the serial numbers that did answer said.
std::optional<std::string> find(const Owned& own) {
    std::string why;
    try {
        std::string answers;
        for (const velto::Found& found : velto::discover(own.broadcast)) {
            if (found.serial_number == own.serial) return found.port;
            answers += (answers.empty() ? "" : ", ") + std::to_string(found.serial_number) + " at " + found.port;
        }
        why = "not among the discovery's answers (" + (answers.empty() ? "none came" : answers) + ")";
    } catch (const velto::Error& e) {  // no network, or no route to the broadcast address
        why = cause(e);
    }
    for (const std::string& port : own.serial_ports) {
        try {
            const velto::Found found = velto::search(port);
            if (found.serial_number == own.serial) return port;
            why += "; " + port + " holds serial number " + std::to_string(found.serial_number);
        } catch (const velto::Error& e) {  // nothing there, the line held by another program, no such port
            why += "; " + port + ": " + cause(e);
        }
    }
    say("not found (serial number " + std::to_string(own.serial) + "): " + why + "; looking again");
    return std::nullopt;
}

// The instrument of that serial number, connected and calibrated, at
// `port`: without a port, or where the connect fails or reaches another
// instrument, it finds the instrument again (`port` then names where).
velto::Instrument connect_own(const Owned& own, std::optional<std::string>& port) {
    for (;;) {
        if (!port) port = find(own);
        if (!port) {  // not found yet: look again in a second
            std::this_thread::sleep_for(std::chrono::seconds(1));
            continue;
        }
        velto::Instrument instrument;
        try {
            instrument = velto::connect(*port);
        } catch (const velto::Error& e) {  // the port did not open, or nothing answered there
            say("refused " + *port + ": " + cause(e));
            port.reset();  // find it again
            continue;
        }
        try {
            const std::int32_t serial = instrument.info().serial_number;
            if (serial == own.serial) {
                say("calibrating " + *port + ": zero, then white (the white reference at the port)");
                instrument.calibrate();
                return instrument;
            }
            // another instrument at that port: its end disconnects it
            say("refused " + *port + ": another instrument there (serial number " + std::to_string(serial) + ")");
        } catch (const velto::Error& e) {  // the link failed meanwhile, or a calibration: what failed, and why
            say("failed " + *port + " after the connect: " + e.what());
        }
        port.reset();  // find it again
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
            } catch (const velto::Error& e) {  // every code a reading can fail with: 10, 100, 210 and the others
                say("reconnecting: the reading failed with " + std::to_string(static_cast<int>(e.value())) + ": " +
                    cause(e));
                instrument.disconnect();  // sends nothing after a lost link
                port.reset();             // the discovery first: where is it now?
                instrument = connect_own(own, port);
            }
        }
        said.clear();
        std::printf("reading %s %.1f\n", port->c_str(), m->spectrum()[0]);
        std::fflush(stdout);
    }
    return 0;
} catch (const std::invalid_argument& e) {  // a broadcast address or a port name the interface does not take
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
}
