// velto calibrate PORT: the calibrations the instrument reports missing
// (none on a calibrated instrument); --zero, --white, --gloss and --user
// run those named, whatever the status. Where the status then still asks
// for one, the status line and standard error say it is not ready to
// measure.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>


#include "Commands.h"
#include "Errors.h"
#include "Interrupt.h"
#include "Numbers.h"
#include "Session.h"

namespace velto::cli {

namespace {

using velto::Calibration;

struct CalibrationRow {
    Calibration which;
    const char* name;      // "zero calibration"
    const char* standard;  // what the user puts in place first
};
constexpr CalibrationRow kCalibrations[] = {
    {Calibration::zero, "zero calibration", "the zero-calibration box (or point the instrument into the open)"},
    {Calibration::white, "white calibration", "the white calibration standard"},
    {Calibration::gloss, "gloss calibration", "the gloss calibration standard"},
    {Calibration::user, "user calibration", "the user calibration standard"},
};

// An instrument on a terminal waits for its standard; a simulated one
// (and a run without a terminal) goes straight on.
void AwaitStandard(Session& session, const CalibrationRow& row, std::ostream& out) {
    if (session.simulated() || !IsTerminal(stdin)) return;
    out << "place " << row.standard << ", then press Enter" << std::flush;
    std::string line;
    // (Ctrl-C ends the wait, and the run: the calibration is not run.)
    if (!ReadLine(line) && Interrupted()) throw UsageError(std::string(row.name) + ": not run (Ctrl-C)");
}

void Perform(Session& session, Calibration which, std::ostream& out) {
    const CalibrationRow& row = kCalibrations[static_cast<int>(which)];
    AwaitStandard(session, row, out);
    velto::Instrument& instrument = session.instrument();
    switch (which) {
    case Calibration::zero: instrument.calibrate_zero(); break;
    case Calibration::white: instrument.calibrate_white(); break;
    case Calibration::gloss: instrument.calibrate_gloss(); break;
    case Calibration::user: instrument.calibrate_user(); break;
    }
    session.noteCalibration();
    out << row.name << ": done" << std::endl;
}

std::string StatusText(velto::CalibrationStatus status) { return std::string(velto::to_string(status)); }

}  // namespace

// velto.hpp's calibrate(): the zero and the white calibration, then those
// the status asks for; each announced, its standard awaited, and reported.
void CalibrateMissing(Session& session, std::ostream& out) {
    velto::Instrument& instrument = session.instrument();
    if (instrument.calibration_status() == velto::CalibrationStatus::calibrated) return;
    const CalibrationRow* running = nullptr;
    instrument.calibrate([&](Calibration which) {
        if (running != nullptr) out << running->name << ": done" << std::endl;
        running = &kCalibrations[static_cast<int>(which)];
        AwaitStandard(session, *running, out);
    });
    session.noteCalibration();
    if (running != nullptr) out << running->name << ": done" << std::endl;
}

Command AddCalibrateCommand(CLI::App& velto, const GlobalOptions& global) {
    struct Options {
        std::string port;
        bool zero = false, white = false, gloss = false, user = false;
    };
    auto o = std::make_shared<Options>();
    Command c;
    c.app = velto.add_subcommand("calibrate",
                                 "runs the calibrations the instrument reports missing (zero and white, then gloss "
                                 "or user calibration as the status asks)");
    c.app->add_option("PORT", o->port, "the instrument's port, or a simulated model")->required();
    c.app->add_flag("--zero", o->zero, "the zero calibration only");
    c.app->add_flag("--white", o->white, "the white calibration only");
    c.app->add_flag("--gloss", o->gloss, "the gloss calibration only");
    c.app->add_flag("--user", o->user, "the user calibration only");
    c.port = &o->port;
    c.run = [o, &global] {
        Session session(o->port, global, StateChanges::intended);
        std::ostream& out = std::cout;
        if (o->zero || o->white || o->gloss || o->user) {
            if (o->zero) Perform(session, Calibration::zero, out);
            if (o->white) Perform(session, Calibration::white, out);
            if (o->gloss) Perform(session, Calibration::gloss, out);
            if (o->user) Perform(session, Calibration::user, out);
        } else if (session.instrument().calibration_status() == velto::CalibrationStatus::calibrated) {
            out << o->port << " is calibrated: nothing missing (--zero, --white, --gloss, --user ask for one)\n";
        } else {
            CalibrateMissing(session, out);
        }
        // (A status that still asks for a calibration: the next measure
        // would be refused, which is said here.)
        const velto::CalibrationStatus status = session.instrument().calibration_status();
        const bool ready = status == velto::CalibrationStatus::calibrated;
        out << "status: " << StatusText(status) << (ready ? "" : " (not ready to measure)") << '\n';
        session.close();
        if (!ready)
            std::cerr << "velto: " << o->port << " is not ready to measure: " << StatusText(status) << "; `velto calibrate "
                      << o->port << "` runs the missing calibrations\n";
        return 0;
    };
    return c;
}

}  // namespace velto::cli
