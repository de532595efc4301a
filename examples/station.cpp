// A station that owns one instrument by its serial number: a reading for
// each line on its standard input, printed as "reading <port> <first
// spectral value>", from that instrument alone, wherever it is. While it
// waits for its instrument it says so on its standard error, each line
// once while it waits: "station: not found ...", "station: refused <port>
// ...", "station: failed <port> after the connect ...", "station:
// reconnecting ..." and, after each connect, "station: calibrating <port>
// ...", as the zero and white calibrations run.
//
//   station SERIAL PORT [BROADCAST] [COM...]
//
// PORT is where the instrument was last seen ("IP192.168.1.20", "COM20"),
// BROADCAST the network's broadcast address for the discovery
// ("192.168.1.255"; without it no discovery, the serial ports alone), the
// COM names the serial ports to search where the network does not find it.
// On a serial line each reading is followed by a read of the serial number
// (info()): a reading is printed only once that read confirmed it, so one
// that another instrument answered (one put on the line meanwhile) or
// whose read failed is not; the station says which serial number answered
// and looks for its own. Wrong arguments: the usage, and the exit code 2.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <velto/velto.hpp>

namespace {

struct Owned {
    std::int32_t serial;
    std::string broadcast;  // empty: no discovery
    std::vector<std::string> serial_ports;
};

// The lines said since the station last found its instrument (a reading,
// and its connect before the calibrations, clear them).
std::set<std::string> said;

// Says a line of the state the station waits in, once while it waits: a
// line said since it last found its instrument is not said again, so a
// wait whose cause comes and goes (a bridge restarted while its far side
// is gone: its path not there, then there and silent, and again) says each
// cause once.
void say(const std::string& line) {
    if (!said.insert(line).second) return;
    std::fprintf(stderr, "station: %s\n", line.c_str());
}

// What an error says of its cause (its whole message where it names none).
std::string cause(const velto::Error& e) { return e.detail().empty() ? e.what() : std::string(e.detail()); }

// The port of the instrument of that serial number: the network's answers
// to a discovery (where a broadcast address was given), then a search of
// each serial port; none where none has it (every failure is "not found
// yet"), the serial numbers that did answer said.
std::optional<std::string> find(const Owned& own) {
    std::string why;
    if (!own.broadcast.empty()) {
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
    }
    for (const std::string& port : own.serial_ports) {
        why += why.empty() ? "" : "; ";
        try {
            const velto::Found found = velto::search(port);
            if (found.serial_number == own.serial) return port;
            why += port + " holds serial number " + std::to_string(found.serial_number);
        } catch (const velto::Error& e) {  // nothing there, the line held by another program, no such port
            why += port + ": " + cause(e);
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
                said.clear();  // found: the wait ends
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

// The serial number of the instrument that answered a reading on a serial
// line, read after it; none over TCP, where the library asks who answers
// at each reopening of the connection.
std::optional<std::int32_t> answered(velto::Instrument& instrument, const std::string& port) {
    if (port.rfind("COM", 0) != 0) return std::nullopt;
    return instrument.info().serial_number;
}

// Says how the program is started; the exit code of wrong arguments.
int usage() {
    std::fprintf(stderr,
                 "usage: station SERIAL PORT [BROADCAST] [COM...]\n"
                 "  SERIAL     the instrument's serial number (41000101)\n"
                 "  PORT       where it was last seen (IP192.168.1.20, COM20)\n"
                 "  BROADCAST  the network's broadcast address for a discovery (192.168.1.255);\n"
                 "             without it, the serial ports alone\n"
                 "  COM...     the serial ports to search (COM20)\n"
                 "A broadcast address, a serial port or both: where to look again.\n");
    return 2;
}

// Whether text is an IPv4 address of four numbers of 0 to 255.
bool is_address(const std::string& text) {
    unsigned octets[4];
    int end = 0;
    return std::sscanf(text.c_str(), "%u.%u.%u.%u%n", &octets[0], &octets[1], &octets[2], &octets[3], &end) == 4 &&
           end == static_cast<int>(text.size()) && octets[0] < 256 && octets[1] < 256 && octets[2] < 256 &&
           octets[3] < 256;
}

bool is_serial_port(const std::string& text) { return text.rfind("COM", 0) == 0; }

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    char* end = nullptr;
    const long serial = args.empty() ? 0 : std::strtol(args[0].c_str(), &end, 10);
    // (A broadcast address or a serial port: where to look again.)
    if (args.size() < 3 || end == args[0].c_str() || *end != '\0' || serial <= 0 ||
        (args[1].rfind("IP", 0) != 0 && !is_serial_port(args[1])))
        return usage();
    // Not a serial port: the broadcast address.
    const bool discover = args.size() > 2 && !is_serial_port(args[2]);
    if (discover && !is_address(args[2])) return usage();
    const Owned own{static_cast<std::int32_t>(serial), discover ? args[2] : std::string(),
                    std::vector<std::string>(args.begin() + (discover ? 3 : 2), args.end())};
    for (const std::string& com : own.serial_ports)
        if (!is_serial_port(com)) return usage();
    std::optional<std::string> port = args[1];
    velto::Instrument instrument = connect_own(own, port);
    for (std::string sample; std::getline(std::cin, sample);) {  // a sample to read
        std::optional<velto::Measurement> m;  // set once the reading is confirmed as this station's
        while (!m) {
            std::string lost;
            try {
                velto::Measurement reading = instrument.measure();
                const std::optional<std::int32_t> by = answered(instrument, *port);  // throws where it fails
                if (!by || *by == own.serial)
                    m = std::move(reading);
                else  // the reading is not this station's
                    lost = "another instrument answered the reading on " + *port + " (serial number " +
                           std::to_string(*by) + ")";
            } catch (const velto::Error& e) {  // every code a reading can fail with: 10, 100, 210 and the others
                lost = "the reading failed with " + std::to_string(static_cast<int>(e.value())) + ": " + cause(e);
            }
            if (m) break;
            say("reconnecting: " + lost);
            instrument.disconnect();  // sends nothing after a lost link
            port.reset();             // the discovery first: where is it now?
            instrument = connect_own(own, port);
        }
        said.clear();
        std::printf("reading %s %.1f\n", port->c_str(), m->spectrum()[0]);
        std::fflush(stdout);
    }
    return 0;
} catch (const std::invalid_argument& e) {  // a port name the interface does not take
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
}
