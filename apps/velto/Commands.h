// The subcommands of velto, one unit each. Each adds its CLI11 subcommand
// with its options and gives back what runs it after the parse.
#pragma once

#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "Options.h"

namespace velto::cli {

struct Command {
    CLI::App* app = nullptr;
    std::function<int()> run;          // the exit status
    const std::string* port = nullptr;  // the port it opens, for the messages of refusals
};

Command AddListCommand(CLI::App& velto);
Command AddInfoCommand(CLI::App& velto, const GlobalOptions& global);
Command AddCalibrateCommand(CLI::App& velto, const GlobalOptions& global);
Command AddMeasureCommand(CLI::App& velto, const GlobalOptions& global);
Command AddCompareCommand(CLI::App& velto, const GlobalOptions& global);
Command AddTargetCommand(CLI::App& velto, const GlobalOptions& global);
Command AddPlotCommand(CLI::App& velto, const GlobalOptions& global);

// The calibrations that the instrument reports missing (the zero and white
// calibration, then gloss where the status asks for it), one line each on
// out; nothing when it is calibrated.
class Session;
void CalibrateMissing(Session& session, std::ostream& out);

}  // namespace velto::cli
