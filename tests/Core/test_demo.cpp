// The demo program as a user runs it: every simulated model this library
// builds, an instrument online (the scripted instrument on 127.<own>.1.<n>,
// an address per test), nothing listening (127.<own>.0.1), a serial port that
// does not open, a product that is not built, a step the instrument
// refuses, and the usage with its list of models.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/BuiltProgram.h"
#include "support/SimulatedModels.h"
#include "support/FakeInstrument.h"
#include "support/TestHelpers.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

struct DemoRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

std::string DemoPath() { return velto::test::BuiltProgramPath(VELTO_DEMO_PATH); }

DemoRun RunDemo(const std::string& arguments) {
    std::string command = "\"" + DemoPath() + "\" " + arguments + " 2>&1";
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd /c takes off the outer pair
    FILE* pipe = ::_popen(command.c_str(), "r");
#else
    FILE* pipe = ::popen(command.c_str(), "r");
#endif
    DemoRun run;
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
#ifdef _WIN32
    run.exitCode = ::_pclose(pipe);
#else
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    // The Windows C runtime writes text-mode line ends.
    std::erase(run.output, '\r');
    return run;
}

// What a run printed of its instrument and measurement.
struct Printed {
    int values = -1;       // spectral values the instrument reports
    int spectrumRows = 0;  // "  <wavelength> nm  <value>" rows printed
    bool lab = false;      // the L*a*b* line
};

Printed Parse(const std::string& output) {
    Printed p;
    static const std::regex info(R"(Instrument: number \d, product \S+, serial -?\d+, firmware \d+\.\d+\.\d+, (\d+) values from \d+ to \d+ nm)");
    static const std::regex row(R"(^  [ \d]{3} nm +-?\d+\.\d{3}$)");
    static const std::regex lab(R"(^L\*a\*b\* \(D65, 10 degrees\): L\* = -?\d+\.\d\d  a\* = -?\d+\.\d\d  b\* = -?\d+\.\d\d$)");
    std::smatch m;
    if (std::regex_search(output, m, info)) p.values = std::stoi(m[1]);
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        p.spectrumRows += std::regex_match(line, row);
        p.lab = p.lab || std::regex_match(line, lab);
        start = end + 1;
    }
    return p;
}

// The port names of every device class of the table this library builds:
// "<product>_<version>" for each row of its own version, the product name
// alone for a product's row of any other version.
std::vector<std::string> BuiltPorts() {
    std::vector<std::string> ports;
    for (const std::string& product : velto::test::DeviceClassProducts()) {
        bool anyVersion = false;
        for (int version = 0; version <= 0xFFFF; ++version) {
            DeviceClassRow row{};
            if (!FindDeviceClass(product, version, &row)) continue;
            if (row.idMapVer == version) ports.push_back(std::string(product) + "_" + std::to_string(version));
            anyVersion = anyVersion || row.idMapVer == kAnyIdMapVer;
        }
        if (anyVersion) ports.emplace_back(product);
    }
    return ports;
}

TEST(Demo, RunsEverySimulatedModelThisLibraryBuilds) {
    const std::vector<std::string> ports = BuiltPorts();
    for (const char* expected : {"Halvo_1", "Halvo", "Wexo_2", "Nerro"})
        EXPECT_NE(std::find(ports.begin(), ports.end(), expected), ports.end()) << expected;
    for (const std::string& port : ports) {
        SCOPED_TRACE(port);
        const DemoRun run = RunDemo(port);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Connect: " + port + " is instrument 0\n"), std::string::npos) << run.output;
        const Printed p = Parse(run.output);
        EXPECT_GT(p.values, 0) << run.output;
        EXPECT_EQ(p.spectrumRows, p.values) << run.output;
        EXPECT_TRUE(p.lab) << run.output;
        EXPECT_NE(run.output.find("Disconnect: done\n"), std::string::npos) << run.output;
    }
}

TEST(Demo, WithoutAPortRunsTheSimulatedHalvo1With39Values) {
    const DemoRun run = RunDemo("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Offline mode (simulated instrument): set\nConnect: Halvo_1 is instrument 0\n"),
              std::string::npos)
        << run.output;
    const Printed p = Parse(run.output);
    EXPECT_EQ(p.values, 39);
    EXPECT_EQ(p.spectrumRows, 39);
    EXPECT_TRUE(p.lab) << run.output;
}

// A product of the table whose classes are not built, and a name that is no
// product at all: the connect's code named, exit 1.
TEST(Demo, AProductThatIsNotBuiltFailsWithCode10Named) {
    std::vector<std::string> ports{"Zorbo_1"};
    for (const std::string& product : velto::test::DeviceClassProducts()) {
        DeviceClassRow row{};
        if (!FindDeviceClass(product, 1, &row)) ports.push_back(std::string(product) + "_1");
    }
    for (const std::string& port : ports) {
        SCOPED_TRACE(port);
        const DemoRun run = RunDemo(port);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("Connect: failed: VeltoSDK_Connect returned 10 (VELTO_RET_NO_DEVICE)\n"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Disconnect"), std::string::npos) << run.output;
    }
}

// The model names a run printed: the lines after the list's heading, each
// a product's names up to an optional note in parentheses.
std::vector<std::string> ListedModels(const std::string& output) {
    std::vector<std::string> names;
    const std::size_t heading = output.find("The simulated models (");
    if (heading == std::string::npos) return names;
    std::size_t start = output.find(":\n", heading);
    if (start == std::string::npos) return names;
    for (start += 2; output.compare(start, 2, "  ") == 0;) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        line = line.substr(0, line.find('('));
        static const std::regex name(R"([A-Za-z]+(_\d+)?)");
        for (std::sregex_iterator it(line.begin(), line.end(), name), last; it != last; ++it)
            names.push_back(it->str());
        start = end + 1;
    }
    return names;
}

// What the list must hold (in any order), read from the device-class
// table: a product's versions from 1 up to its newest (the class of any
// later version), or the product alone where one class serves every version.
std::vector<std::string> ModelsOfTheTable() {
    std::vector<std::string> names;
    for (const std::string& product : velto::test::DeviceClassProducts()) {
        int newest = 0;
        DeviceClassRow row{};
        while (FindDeviceClass(product, newest + 1, &row) && row.idMapVer == newest + 1) ++newest;
        const bool anyVersion = FindDeviceClass(product, 0xFFFF, &row) && row.idMapVer == kAnyIdMapVer;
        if (anyVersion && newest == 0) {
            names.emplace_back(product);
            continue;
        }
        if (anyVersion) ++newest;
        for (int v = 1; v <= newest; ++v) names.push_back(std::string(product) + "_" + std::to_string(v));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SortedModels(const std::string& output) {
    std::vector<std::string> names = ListedModels(output);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Demo, HelpAndAnUnknownNameListEveryModelOfTheTable) {
    const std::vector<std::string> table = ModelsOfTheTable();
    ASSERT_GE(table.size(), 14u);
    EXPECT_NE(std::find(table.begin(), table.end(), "Halvo_4"), table.end());
    EXPECT_NE(std::find(table.begin(), table.end(), "Brask"), table.end());

    const DemoRun help = RunDemo("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(SortedModels(help.output), table) << help.output;

    const DemoRun unknown = RunDemo("NoSuchModel_9");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("Connect: failed: VeltoSDK_Connect returned 10 (VELTO_RET_NO_DEVICE)\n"
                                  "NoSuchModel_9 is neither a port (COM<n>, IP<address>) nor a model of the "
                                  "simulator.\n"),
              std::string::npos)
        << unknown.output;
    EXPECT_EQ(SortedModels(unknown.output), table) << unknown.output;
}

// A serial port that does not open: the device the port name maps to is
// named, and where it came from.
TEST(Demo, ASerialPortThatDoesNotOpenNamesItsDevice) {
    struct Case {
        const char* port;
        std::optional<std::string> mapped;  // VeltoSDK_COM<n>
        const char* expected;
    };
    const Case cases[] = {
#ifdef _WIN32
        {"COM62", std::nullopt, "COM62 opens \\\\.\\COM62\n"},
#else
        {"COM62", "/nonexistent/velto-serial", "COM62 opens /nonexistent/velto-serial (from VeltoSDK_COM62)\n"},
        {"COM999999", std::nullopt,
         "COM999999 opens /dev/ttyS999998; VeltoSDK_COM999999=<device> names another one, e.g. /dev/ttyUSB0"},
#endif
        {"COM0", std::nullopt, "COM0 is no serial port: the form is COM<n>, n from 1\n"},
        {"COMx", std::nullopt, "COMx is no serial port: the form is COM<n>, n from 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const std::string variable = "VeltoSDK_" + std::string(c.port);
        velto::test::EnvVarGuard env(variable, c.mapped);
        const DemoRun run = RunDemo(c.port);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("Online mode: set\nConnect: failed: VeltoSDK_Connect returned 100 "
                                  "(VELTO_RET_CONNECTION_ERROR)\n" +
                                  std::string(c.expected)),
                  std::string::npos)
            << run.output;
    }
}

TEST(Demo, HelpNamesTheThreePortFormsAndAnUnknownOptionExits2) {
    const DemoRun help = RunDemo("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* form : {"Usage: velto_demo [PORT]", "<product>[_<version>]", "COM<n>", "IP<address>"})
        EXPECT_NE(help.output.find(form), std::string::npos) << form << "\n" << help.output;
    EXPECT_EQ(help.output.find("Connect:"), std::string::npos) << "no instrument is driven";

    const DemoRun bogus = RunDemo("--bogus");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.output.find("Unknown option: --bogus\nUsage: velto_demo [PORT]"), std::string::npos)
        << bogus.output;

    for (const char* arguments : {"Halvo_1 Wexo_2", "Halvo_123456789012345678901234567"}) {
        SCOPED_TRACE(arguments);
        const DemoRun refused = RunDemo(arguments);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.output.find("Connect:"), std::string::npos) << refused.output;
    }
}

TEST(Demo, NothingListeningOnTheAddressNamesTheConnectCode) {
    const DemoRun run = RunDemo("IP" + velto::test::OwnAddress(0, 1));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Online mode: set\nConnect: failed: VeltoSDK_Connect returned 100 "
                              "(VELTO_RET_CONNECTION_ERROR)\n"),
              std::string::npos)
        << run.output;
}

// A Halvo of protocol version 1 online: the scripted instrument answers the
// connect sequence, the calibrations and one measurement.
class DemoOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // On 127.<own>.1.<host> and the library's default port.
    void Start(int host) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(1, host)));
        ASSERT_TRUE(fake_->Ready());
        ScriptConnect();
        FakeInstrument& f = *fake_;
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("MEAS", 0, Fields());
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("MCNG", 4, Fields().U16(0));
        f.OnCommand("STSG", 1, [this](const FakeInstrument::Request&) {
            return FakeInstrument::Reply(Fields().U16(polls_++ == 0 ? 1 : 0));
        });
        f.OnCommand("STSG", 4, Fields().U16(1));
        f.OnCommand("CLSG", 6, Fields().U16(1));
        Fields measured;
        for (int i = 0; i < 39; ++i) measured.F32(20.0f + static_cast<float>(i));
        measured.F32(85.5f);
        f.OnCommand("MSCG", 10, measured);
    }
    std::atomic<int> polls_{0};
};

TEST_F(DemoOnline, MeasuresTheInstrumentOnTheAddress) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    const DemoRun run = RunDemo(fake_->PortName());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Online mode: set\nConnect: " + fake_->PortName() + " is instrument 0\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Instrument: number 0, product Halvo, serial 12345678, firmware 2.15.321, 31 values "
                              "from 400 to 700 nm\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Measurement: done\nSpectrum: "), std::string::npos) << run.output;
    EXPECT_EQ(polls_.load(), 2);  // polled until the instrument was idle, then read
    EXPECT_NE(run.output.find("  400 nm   20.000\n"), std::string::npos) << run.output;
    const Printed p = Parse(run.output);
    EXPECT_EQ(p.spectrumRows, 31);
    EXPECT_TRUE(p.lab) << run.output;
    EXPECT_NE(run.output.find("Disconnect: done\n"), std::string::npos) << run.output;
    EXPECT_EQ(fake_->Unanswered(), 0);
    EXPECT_TRUE(fake_->Errors().empty());
}

// A calibration the model does not offer (code 30) is printed as such and
// the demo goes on.
TEST_F(DemoOnline, ACalibrationTheModelDoesNotOfferIsSkipped) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    int calibrations = 0;
    fake_->OnCommand("CALB", 0, [&calibrations](const FakeInstrument::Request&) {
        return ++calibrations == 1 ? Error(1u << 27) : FakeInstrument::Reply(Fields());
    });
    const DemoRun run = RunDemo(fake_->PortName());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Zero calibration: not supported by this model\nWhite calibration: done\n"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(Parse(run.output).lab) << run.output;
    // (The script's instrument has its user calibration on, CLSG_6 1: the
    // status asks for it after the white one, and the demo runs it.)
    EXPECT_NE(run.output.find("White calibration: done\nUser calibration: done\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(calibrations, 3);
}

// A step the instrument refuses ends the demo: the function, its code and
// the code's name, then the disconnect, exit 1.
TEST_F(DemoOnline, ARefusedStepIsNamedAndTheDemoDisconnects) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    fake_->OnCommand("MEAS", 0, Error(1));
    const DemoRun run = RunDemo(fake_->PortName());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("\nMeasurement: failed: VeltoSDK_PerformMeasurement returned 120 "
                              "(VELTO_RET_INSTRUMENT_ERROR_120)\nDisconnect: done\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Spectrum"), std::string::npos);
}

}  // namespace
