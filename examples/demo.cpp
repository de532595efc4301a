// Demo: drives one instrument through the C++ interface (velto.hpp) as an
// application does, and prints every step with its result: connect,
// calibration status, the calibrations it asks for (zero and white, then
// gloss or user where the model's state asks for them), one measurement, the
// spectrum and its L*a*b* values (D65, 10-degree observer), disconnect.
//
//   velto_demo                 the simulated Halvo_1
//   velto_demo Wexo_2          a simulated model: product name, "_" and its
//                              protocol version (or the product name alone)
//   velto_demo COM3            an instrument on a serial port
//   velto_demo IP192.168.1.20  an instrument on the network
//
// A connect that fails says what the name meant: for a serial port the
// device it opened, for a name that is no model the list of models.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "velto/velto.hpp"

namespace {

const char kDefaultPort[] = "Halvo_1";

void PrintModels(std::FILE* out) {
    std::fprintf(out,
                 "The simulated models (the number is the protocol version, not the firmware;\n"
                 "the product alone, or a later version, is its newest):\n");
    for (const velto::SimulatedProduct& m : velto::kSimulatedProducts) {
        std::fprintf(out, " ");
        if (m.newest == 0) std::fprintf(out, " %s", m.product);
        for (int v = 1; v <= m.newest; ++v) std::fprintf(out, " %s_%d", m.product, v);
        if (m.newest == 0) std::fprintf(out, "  (any version)");
        if (m.served_as != nullptr)
            std::fprintf(out, "  (served as a %s: it reports the product %s)", m.served_as, m.served_as);
        std::fprintf(out, "\n");
    }
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: velto_demo [PORT]\n"
                 "Connects the instrument at PORT, calibrates it, measures once and prints\n"
                 "the spectrum and its L*a*b* values. PORT is one of:\n"
                 "  <product>[_<version>]  a simulated instrument of that model (offline mode),\n"
                 "                         e.g. Halvo_1 (the default), Wexo_2, Nerro\n"
                 "  COM<n>                 an instrument on serial port n, e.g. COM3\n"
                 "  IP<address>            an instrument on the network, e.g. IP192.168.1.20\n"
                 "\n");
    PrintModels(out);
}

// Which device a serial port name opens, as the library maps it: on
// Windows the port itself; elsewhere the device that VeltoSDK_COM<n> names,
// else /dev/ttyS<n-1>.
void PrintSerialDevice(const char* portName) {
    const char* digits = portName + 3;
    char* end = nullptr;
    const unsigned long n = std::strtoul(digits, &end, 10);
    if (digits[0] < '0' || digits[0] > '9' || *end != '\0' || n == 0 || n > 999999) {
        std::printf("%s is no serial port: the form is COM<n>, n from 1\n", portName);
        return;
    }
#ifdef _WIN32
    std::printf("%s opens \\\\.\\COM%lu\n", portName, n);
#else
    const std::string variable = "VeltoSDK_COM" + std::to_string(n);
    const char* mapped = std::getenv(variable.c_str());
    if (mapped != nullptr && mapped[0] != '\0') {
        std::printf("%s opens %s (from %s)\n", portName, mapped, variable.c_str());
    } else {
        std::printf("%s opens /dev/ttyS%lu; %s=<device> names another one, e.g. /dev/ttyUSB0 or\n"
                    "/dev/ttyACM0 for a USB serial instrument\n",
                    portName, n - 1, variable.c_str());
    }
#endif
}

// Begins the line of a step; the output is flushed, as a call to an
// instrument can take a while.
void Step(const char* label) {
    std::printf("%s: ", label);
    std::fflush(stdout);
}

// Ends the step's line with the refused function, its return code and the
// code's name.
void PrintFailure(const velto::Error& e) {
    const char* name = velto::code_name(e.value());
    std::printf("failed: %s returned %d (%s)\n", e.function(), e.code().value(),
                name != nullptr ? name : "not a code of VeltoSDK.h");
}

// What the calibration status numbers mean.
const char* CalibrationText(velto::CalibrationStatus status) {
    switch (status) {
    case velto::CalibrationStatus::white_missing: return " (white calibration missing)";
    case velto::CalibrationStatus::gloss_missing: return " (gloss calibration missing)";
    case velto::CalibrationStatus::calibrated: return " (calibrated)";
    case velto::CalibrationStatus::user_missing: return " (user calibration missing)";
    default: return "";
    }
}

velto::CalibrationStatus ReadCalibrationStatus(const velto::Instrument& instrument) {
    Step("Calibration status");
    const velto::CalibrationStatus status = instrument.calibration_status();
    std::printf("%d%s\n", static_cast<int>(status), CalibrationText(status));
    return status;
}

// Calibrates as the calibration status asks, through the one helper every
// client's calibrate() runs (velto::detail::calibrate_as_the_status_asks):
// the zero and the white calibration, then each one the status names
// (gloss on a model that measures gloss, user where the user calibration
// is switched on), a step each.  A calibration the model does not offer
// (code 30) is printed as such and the demo goes on.
void Calibrate(velto::Instrument& instrument) {
    // By velto::Calibration: zero, white, gloss, user.
    static const char* const kLabels[] = {"Zero calibration", "White calibration", "Gloss calibration",
                                          "User calibration"};
    static void (velto::Instrument::*const kPerform[])() = {
        &velto::Instrument::calibrate_zero, &velto::Instrument::calibrate_white, &velto::Instrument::calibrate_gloss,
        &velto::Instrument::calibrate_user};
    (void)velto::detail::calibrate_as_the_status_asks(
        [&](std::int32_t* status) {
            *status = static_cast<std::int32_t>(instrument.calibration_status());
            return VELTO_RET_OK;
        },
        [&](const velto::detail::CalibrationCall& call) {
            Step(kLabels[static_cast<int>(call.calibration)]);
            try {
                (instrument.*kPerform[static_cast<int>(call.calibration)])();
                std::puts("done");
            } catch (const velto::Error& e) {
                if (e.code() != velto::errc::not_supported) throw;
                std::puts("not supported by this model");
            }
            return VELTO_RET_OK;
        });
}

// The steps between connect and disconnect; a refused step throws.
void Run(velto::Instrument& instrument) {
    Step("Instrument");
    const velto::Info info = instrument.info();
    std::printf("number %d, product %.32s, serial %d, firmware %d.%d.%d, %d values from %d to %d nm\n",
                instrument.number(), info.product.c_str(), static_cast<int>(info.serial_number), info.firmware.major,
                info.firmware.minor, info.firmware.free, info.wavelengths.count(), info.wavelengths.start,
                info.wavelengths.end);

    ReadCalibrationStatus(instrument);
    Calibrate(instrument);
    ReadCalibrationStatus(instrument);

    // Start, polls until it has finished (at most 30 s), one read.
    Step("Measurement");
    const velto::Measurement reading = instrument.measure();
    std::puts("done");

    Step("Spectrum");
    std::puts("reflectance in %");
    const std::vector<int> nm = reading.wavelengths();
    const std::vector<double>& spectrum = reading.spectrum();
    for (std::size_t i = 0; i < spectrum.size(); ++i) std::printf("  %3d nm  %7.3f\n", nm[i], spectrum[i]);

    Step("L*a*b* (D65, 10 degrees)");
    const velto::Color lab =
        reading.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
    std::printf("L* = %.2f  a* = %.2f  b* = %.2f\n", lab[0], lab[1], lab[2]);
}

}  // namespace

int main(int argc, char** argv) {
    const char* portName = kDefaultPort;
    if (argc > 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (argc == 2) {
        portName = argv[1];
        if (std::strcmp(portName, "--help") == 0 || std::strcmp(portName, "-h") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        if (portName[0] == '-') {
            std::fprintf(stderr, "Unknown option: %s\n", portName);
            PrintUsage(stderr);
            return 2;
        }
    }
    if (std::strlen(portName) >= sizeof(VeltoPortInfo::port_name)) {
        std::fprintf(stderr, "The port name is longer than %d characters: %s\n",
                     static_cast<int>(sizeof(VeltoPortInfo::port_name) - 1), portName);
        return 2;
    }
    // "COM<n>" and "IP<address>" are real instruments; anything else names a
    // simulated model.
    const bool online = std::strncmp(portName, "COM", 3) == 0 || std::strncmp(portName, "IP", 2) == 0;

    const velto::Version version = velto::version();
    std::printf("Velto SDK %d.%d.%d\n", version.major, version.minor, version.free);

    // (velto::connect and velto::simulate set the process's mode for their
    // connect.)
    Step(online ? "Online mode" : "Offline mode (simulated instrument)");
    std::puts("set");
    Step("Connect");
    velto::Instrument instrument;
    try {
        instrument = online ? velto::connect(portName) : velto::simulate(portName);
    } catch (const velto::Error& e) {
        PrintFailure(e);
        if (std::strncmp(portName, "COM", 3) == 0) {
            PrintSerialDevice(portName);
        } else if (!online) {
            std::printf("%s is neither a port (COM<n>, IP<address>) nor a model of the simulator.\n", portName);
            PrintModels(stdout);
        }
        return 1;
    }
    std::printf("%s is instrument %d\n", portName, instrument.number());

    bool ok = true;
    try {
        Run(instrument);
    } catch (const velto::Error& e) {
        PrintFailure(e);
        ok = false;
    }
    Step("Disconnect");
    try {
        instrument.disconnect();
        std::puts("done");
    } catch (const velto::Error& e) {
        PrintFailure(e);
        ok = false;
    }
    return ok ? 0 : 1;
}
