// velto: takes readings with the Velto instruments and their simulator,
// writes them into files that colour tools read (CGATS, CSV, JSON Lines),
// and checks samples against a standard. One unit a subcommand; the file
// formats are units of their own.
#include <csignal>
#include <iostream>
#include <stdexcept>
#include <vector>

#include <CLI/CLI.hpp>
#include <velto/velto.hpp>

#include "Commands.h"
#include "Errors.h"
#include "Session.h"

namespace {

using namespace velto::cli;

const char kFooter[] = R"(
PORTS
  COM<n>          an instrument on serial port n (Linux: /dev/ttyS<n-1>, or the device
                  that VeltoSDK_COM<n> names)
  IP<address>     an instrument on the network (TCP port 48537)
  /dev/ttyUSB0    an instrument on that serial device (a USB serial adapter)
  Halvo_1, Wexo   a simulated model (velto list names them all)

STATE
  A simulated instrument keeps its state between runs, as an instrument does: its
  calibration, settings and stored targets are saved after each run, one file a model,
  in $XDG_STATE_HOME/velto, else ~/.local/state/velto (--state DIR for another folder;
  --fresh starts from the model's default state).

FILES
  cgats  CGATS.17 with XYZ_X/Y/Z, LAB_L/A/B and nm360 ... nm740 (reflectance in %),
         as spot-reading software exports it; ArgyllCMS (txt2ti3, spec2cie) and
         colour-science read it. compare also reads ArgyllCMS .ti3 files.
  csv    one row a reading: sample, name, time, three colour values, then one column
         a wavelength headed by its value in nm.
  json   JSON Lines: one object a reading.

EXIT STATUS
  0  done
  1  a reading or a row out of tolerance
  2  a wrong command line, or a file that cannot be read or written
  3  the library refused (the message names the function and its VELTO_RET_ code)
  130  interrupted (Ctrl-C); the file holds every reading taken until then)";

// Runs a subcommand, turning what it throws into its message and status.
int Run(const Command& command) {
    try {
        return command.run();
    } catch (const velto::Error& e) {
        std::cerr << "velto: " << DescribeRefusal(e, command.port ? *command.port : std::string()) << '\n';
        return kExitRefused;
    } catch (const UsageError& e) {
        std::cerr << "velto: " << e.what() << '\n';
        return kExitUsage;
    } catch (const FileError& e) {
        std::cerr << "velto: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::invalid_argument& e) {
        // An argument velto.hpp sees the library would refuse (a port name
        // too long, a reading of another grid).
        std::cerr << "velto: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "velto: " << e.what() << '\n';
        return kExitRefused;
    }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that goes away is a write error (the state is still saved).
    std::signal(SIGPIPE, SIG_IGN);
#endif
    CLI::App app("velto: measures with Velto instruments or their simulator, writes the readings into\n"
                 "files that colour tools read, and compares samples with a standard.",
                 "velto");
    app.footer(kFooter);
    app.require_subcommand(1);
    app.fallthrough();
    app.set_version_flag("--version", [] {
        const velto::Version v = velto::version();
        return "velto " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.free);
    }, "prints the library's version");

    GlobalOptions global;
    app.add_option("--state", global.state, "the folder of the simulated instruments' state")->type_name("DIR");
    app.add_flag("--fresh", global.fresh, "a simulated instrument starts from its model's default state");

    std::vector<Command> commands;
    commands.push_back(AddListCommand(app));
    commands.push_back(AddInfoCommand(app, global));
    commands.push_back(AddCalibrateCommand(app, global));
    commands.push_back(AddMeasureCommand(app, global));
    commands.push_back(AddCompareCommand(app));
    commands.push_back(AddTargetCommand(app, global));
    commands.push_back(AddPlotCommand(app));

    // velto help [SUBCOMMAND]: the whole manual, or one subcommand's help.
    CLI::App* help = app.add_subcommand("help", "prints this manual, or the help of one subcommand");
    std::string topic;
    help->add_option("SUBCOMMAND", topic, "a subcommand");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? kExitDone : kExitUsage;
    }
    if (help->parsed()) {
        if (topic.empty()) {
            // (App::help() would give the help of the subcommand parsed: help.)
            std::cout << app.get_formatter()->make_help(&app, "velto", CLI::AppFormatMode::All);
            return kExitDone;
        }
        for (const Command& c : commands) {
            if (c.app->get_name() == topic) {
                std::cout << c.app->help();
                return kExitDone;
            }
        }
        std::cerr << "velto help: no subcommand " << topic << '\n';
        return kExitUsage;
    }
    for (const Command& c : commands)
        if (c.app->parsed()) return Run(c);
    return kExitUsage;
}
