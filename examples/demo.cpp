// Demo: drives one instrument through the C interface as an application
// does, and prints every step with its result: connect, calibration status,
// zero and white calibration, one measurement, the spectrum and its L*a*b*
// values (D65, 10-degree observer), disconnect.
//
//   velto_demo                 the simulated Halvo_1
//   velto_demo Wexo_2          a simulated model: product name, "_" and its
//                              protocol version (or the product name alone)
//   velto_demo COM3            an instrument on a serial port
//   velto_demo IP192.168.1.20  an instrument on the network
//
// A connect that fails says what the name meant: for a serial port the
// device it opened, for a name that is no model the list of models.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "VeltoSDK.h"

namespace {

const char kDefaultPort[] = "Halvo_1";

// The models of the simulator: a product and its newest version, whose
// class also serves every later version and the product name alone (0: one
// class for every version).
struct Model {
    const char* product;
    int newest;
    const char* note;
};
const Model kModels[] = {
    {"Halvo", 4, ""},
    {"Nerro", 5, ""},
    {"Lodrix", 5, ""},
    {"Jekra", 5, ""},
    {"Wexo", 3, ""},
    {"Dorvo", 3, ""},
    {"Brask", 0, "  (any version)"},
    {"Tavik", 0, "  (any version)"},
    {"Rilko", 2, ""},
    {"Sultor", 2, "  (served as a Rilko: it reports the product Rilko)"},
    {"Quibra", 2, ""},
    {"Pavor", 2, ""},
    {"Ulvex", 0, "  (any version)"},
    {"Vardix", 0, "  (any version)"},
};

void PrintModels(std::FILE* out) {
    std::fprintf(out,
                 "The simulated models (the number is the protocol version, not the firmware;\n"
                 "the product alone, or a later version, is its newest):\n");
    for (const Model& m : kModels) {
        std::fprintf(out, " ");
        if (m.newest == 0) std::fprintf(out, " %s", m.product);
        for (int v = 1; v <= m.newest; ++v) std::fprintf(out, " %s_%d", m.product, v);
        std::fprintf(out, "%s\n", m.note);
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

// The return codes of the interface by name, as the header lists them.
struct CodeName {
    int code;
    const char* name;
};
#define DEMO_CODE(code) {code, #code}
const CodeName kCodeNames[] = {
    DEMO_CODE(VELTO_RET_OK),
    DEMO_CODE(VELTO_RET_WARNING),
    DEMO_CODE(VELTO_RET_NO_DEVICE),
    DEMO_CODE(VELTO_RET_BAD_PARAM),
    DEMO_CODE(VELTO_RET_NOT_SUPPORTED),
    DEMO_CODE(VELTO_RET_NO_DATA),
    DEMO_CODE(VELTO_RET_DATA_PROTECTED),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_50),
    DEMO_CODE(VELTO_RET_CONNECTION_ERROR),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_110),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_111),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_112),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_113),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_114),
    DEMO_CODE(VELTO_RET_LAMP_INTENSITY_ERROR),
    DEMO_CODE(VELTO_RET_CAMERA_ERROR),
    DEMO_CODE(VELTO_RET_BUSY),
    DEMO_CODE(VELTO_RET_MECHANISM_BUSY),
    DEMO_CODE(VELTO_RET_DETECTION_FAILED),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_120),
    DEMO_CODE(VELTO_RET_NOT_CALIBRATED),
    DEMO_CODE(VELTO_RET_USER_CALIBRATION_NOT_SET),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_140),
    DEMO_CODE(VELTO_RET_CONDITION_CONFLICT),
    DEMO_CODE(VELTO_RET_CORNER_EXTRACTION_FAILED),
    DEMO_CODE(VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_173),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_174),
    DEMO_CODE(VELTO_RET_POINTER_EXTRACTION_FAILED),
    DEMO_CODE(VELTO_RET_MODULE_STARTUP_FAILED),
    DEMO_CODE(VELTO_RET_INSTRUMENT_ERROR_180),
    DEMO_CODE(VELTO_RET_MOTOR_TIMEOUT),
    DEMO_CODE(VELTO_RET_UNEXPECTED_VALUE),
    DEMO_CODE(VELTO_RET_COLOR_CALCULATION_ERROR),
    DEMO_CODE(VELTO_RET_UV_ADJUST_FAILED),
    DEMO_CODE(VELTO_RET_DUPLICATED_TARGET),
    DEMO_CODE(VELTO_RET_ERROR),
    DEMO_CODE(VELTO_RET_TIMEOUT),
};
#undef DEMO_CODE

const char* NameOf(int code) {
    for (const CodeName& c : kCodeNames)
        if (c.code == code) return c.name;
    return "not a code of VeltoSDK.h";
}

// What the calibration status numbers mean.
const char* CalibrationText(int status) {
    switch (status) {
    case 1: return " (white calibration missing)";
    case 2: return " (gloss calibration missing)";
    case 3: return " (calibrated)";
    case 5: return " (user calibration missing)";
    default: return "";
    }
}

// Begins the line of a step; the output is flushed, as a call to an
// instrument can take a while.
void Step(const char* label) {
    std::printf("%s: ", label);
    std::fflush(stdout);
}

// True when the call succeeded (a pending warning counts as success); else
// ends the step's line with the function, its return code and the code's
// name.
bool Call(const char* function, int ret) {
    if (ret == VELTO_RET_OK || ret == VELTO_RET_WARNING) return true;
    std::printf("failed: %s returned %d (%s)\n", function, ret, NameOf(ret));
    return false;
}

// A calibration the model may not offer: code 30 is printed and the demo
// goes on.
bool Calibrate(const char* label, const char* function, int (*perform)(int32_t), int no) {
    Step(label);
    const int ret = perform(no);
    if (ret == VELTO_RET_NOT_SUPPORTED) {
        std::puts("not supported by this model");
        return true;
    }
    if (!Call(function, ret)) return false;
    std::puts("done");
    return true;
}

bool ReadCalibrationStatus(int no, int32_t* status) {
    Step("Calibration status");
    if (!Call("VeltoSDK_GetCalibrationStatus", VeltoSDK_GetCalibrationStatus(no, status))) return false;
    std::printf("%d%s\n", *status, CalibrationText(*status));
    return true;
}

// Starts one measurement and polls until it has finished (at most 30 s).
bool Measure(int no) {
    Step("Measurement");
    if (!Call("VeltoSDK_PerformMeasurement", VeltoSDK_PerformMeasurement(no))) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int polls = 1;
    for (;; ++polls) {
        int32_t status = VELTO_MEASUREMENT_RUNNING;
        if (!Call("VeltoSDK_PollingMeasurement", VeltoSDK_PollingMeasurement(no, &status))) return false;
        if (status == VELTO_MEASUREMENT_IDLE) break;
        if (std::chrono::steady_clock::now() > deadline) {
            std::puts("failed: the measurement did not finish within 30 s");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("done after %d poll%s\n", polls, polls == 1 ? "" : "s");
    return true;
}

// The steps between connect and disconnect; true when all succeeded.
bool Run(int no) {
    VeltoInstrumentInfo info{};
    Step("Instrument");
    if (!Call("VeltoSDK_GetInstrumentInfo", VeltoSDK_GetInstrumentInfo(no, &info))) return false;
    std::printf("number %d, product %.32s, serial %d, firmware %d.%d.%d, %d values from %d to %d nm\n", no,
                info.InstrumentName, info.SerialNo, info.VersionMajor, info.VersionMinor, info.VersionFree,
                info.DataSize, info.WaveLengthStart, info.WaveLengthEnd);

    int32_t status = 0;
    if (!ReadCalibrationStatus(no, &status)) return false;
    if (!Calibrate("Zero calibration", "VeltoSDK_PerformZeroCalibration", VeltoSDK_PerformZeroCalibration, no) ||
        !Calibrate("White calibration", "VeltoSDK_PerformWhiteCalibration", VeltoSDK_PerformWhiteCalibration, no) ||
        !ReadCalibrationStatus(no, &status))
        return false;
    // A model that measures gloss as well wants its gloss calibration too.
    if (status == 2 &&
        !Calibrate("Gloss calibration", "VeltoSDK_PerformGlossCalibration", VeltoSDK_PerformGlossCalibration, no))
        return false;

    if (!Measure(no)) return false;

    double spectrum[39] = {};
    Step("Spectrum");
    if (!Call("VeltoSDK_ReadLatestDataSpec", VeltoSDK_ReadLatestDataSpec(no, 1, spectrum))) return false;
    std::puts("reflectance in %");
    const int count = info.DataSize > 0 && info.DataSize <= 39 ? info.DataSize : 39;
    const int pitch = info.WaveLengthPitch > 0 ? info.WaveLengthPitch : 10;
    for (int i = 0; i < count; ++i) std::printf("  %3d nm  %7.3f\n", info.WaveLengthStart + i * pitch, spectrum[i]);

    const VeltoColorCond cond{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    double lab[39] = {};
    Step("L*a*b* (D65, 10 degrees)");
    if (!Call("VeltoSDK_ReadLatestDataColor", VeltoSDK_ReadLatestDataColor(no, 1, &cond, lab))) return false;
    std::printf("L* = %.2f  a* = %.2f  b* = %.2f\n", lab[0], lab[1], lab[2]);
    return true;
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
    VeltoPortInfo port{};
    if (std::strlen(portName) >= sizeof port.port_name) {
        std::fprintf(stderr, "The port name is longer than %d characters: %s\n",
                     static_cast<int>(sizeof port.port_name - 1), portName);
        return 2;
    }
    std::strcpy(port.port_name, portName);
    // "COM<n>" and "IP<address>" are real instruments; anything else names a
    // simulated model.
    const bool online = std::strncmp(portName, "COM", 3) == 0 || std::strncmp(portName, "IP", 2) == 0;

    VeltoVersion version{};
    if (VeltoSDK_GetSDKVersion(&version) == VELTO_RET_OK)
        std::printf("Velto SDK %d.%d.%d\n", version.major, version.minor, version.free);

    Step(online ? "Online mode" : "Offline mode (simulated instrument)");
    if (!Call("VeltoSDK_SetOfflineMode", VeltoSDK_SetOfflineMode(0, online ? VELTO_ONLINE : VELTO_OFFLINE))) return 1;
    std::puts("set");
    Step("Connect");
    int no = -1;
    if (!Call("VeltoSDK_Connect", VeltoSDK_Connect(&port, &no))) {
        if (std::strncmp(portName, "COM", 3) == 0) {
            PrintSerialDevice(portName);
        } else if (!online) {
            std::printf("%s is neither a port (COM<n>, IP<address>) nor a model of the simulator.\n", portName);
            PrintModels(stdout);
        }
        return 1;
    }
    std::printf("%s is instrument %d\n", port.port_name, no);

    const bool ok = Run(no);
    Step("Disconnect");
    const bool disconnected = Call("VeltoSDK_Disconnect", VeltoSDK_Disconnect(no));
    if (disconnected) std::puts("done");
    return ok && disconnected ? 0 : 1;
}
