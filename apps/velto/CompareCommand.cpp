// velto compare STANDARD SAMPLES: each sample's colour difference and its
// terms against the standard, computed by the library on the files'
// spectra over the range they share; PASS or FAIL a row with --tolerance.
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "Errors.h"
#include "Numbers.h"
#include "ReadingWriter.h"

namespace velto::cli {

namespace {

struct CompareOptions {
    std::string standard;
    std::string samples;
    ColorOptions color;
    velto::Equation equation = velto::Equation::de00;
    std::optional<double> tolerance;
};

velto::Measurement MeasurementOf(const Reading& r) {
    return velto::Measurement(r.spectrum.values, {r.spectrum.start, r.spectrum.end(), r.spectrum.step});
}

void Cell(std::string& line, const std::string& text, std::size_t width) {
    line += text;
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += "  ";
}

int RunCompare(const CompareOptions& o) {
    const ReadingFile standard = ReadReadingFile(o.standard);
    const ReadingFile samples = ReadReadingFile(o.samples);
    const std::size_t ns = standard.readings.size(), n = samples.readings.size();
    if (ns == 0) throw FileError(o.standard, 0, "holds no reading");
    if (n == 0) throw FileError(o.samples, 0, "holds no reading");
    if (ns != 1 && ns != n)
        throw UsageError(o.standard + " holds " + std::to_string(ns) + " readings and " + o.samples + " " +
                         std::to_string(n) +
                         ": compare needs a standard of one reading, or two files of equal length (row by row)");

    std::size_t nameWidth = 6;
    for (const Reading& r : samples.readings) nameWidth = std::max(nameWidth, r.name.size());
    std::string out = "standard " + o.standard + (ns == 1 ? " (" + standard.readings.front().name + ")" : " (row by row)") +
                      "; " + std::string(velto::to_string(o.equation)) + ", " +
                      ConditionText(o.color.observer, o.color.illuminant) + "\n";
    bool anyFailed = false;
    bool headed = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Reading& sample = samples.readings[i];
        const Reading& against = standard.readings[ns == 1 ? 0 : i];
        velto::Difference d;
        try {
            d = velto::color_difference(MeasurementOf(sample), MeasurementOf(against), o.equation, o.color.observer,
                                        o.color.illuminant);
        } catch (const std::invalid_argument&) {
            throw UsageError(o.samples + ": sample " + std::to_string(sample.sample) + " (" + sample.name + ", " +
                             std::to_string(sample.spectrum.start) + " to " + std::to_string(sample.spectrum.end()) +
                             " nm) shares no wavelength with its standard (" + std::to_string(against.spectrum.start) +
                             " to " + std::to_string(against.spectrum.end()) + " nm)");
        }
        const auto terms = DifferenceTerms(d);
        if (!headed) {
            headed = true;
            std::string head;
            Cell(head, "sample", 6);
            Cell(head, "name", nameWidth);
            Cell(head, std::string(velto::to_string(o.equation)), 9);
            for (const auto& t : terms) Cell(head, t.first, 9);
            if (o.tolerance) head += "verdict";
            while (!head.empty() && head.back() == ' ') head.pop_back();
            out += head + '\n';
        }
        std::string line;
        Cell(line, std::to_string(sample.sample), 6);
        Cell(line, sample.name, nameWidth);
        std::string v;
        AppendFixed(v, d.total);
        Cell(line, v, 9);
        for (const auto& t : terms) {
            v.clear();
            AppendFixed(v, t.second);
            Cell(line, v, 9);
        }
        if (o.tolerance) {
            const bool pass = d.total <= *o.tolerance;
            anyFailed = anyFailed || !pass;
            line += pass ? "PASS" : "FAIL";
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + '\n';
    }
    std::cout << out;
    return anyFailed ? kExitOutOfTolerance : kExitDone;
}

}  // namespace

Command AddCompareCommand(CLI::App& velto) {
    auto o = std::make_shared<CompareOptions>();
    Command c;
    c.app = velto.add_subcommand(
        "compare",
        "prints each sample's colour difference and its terms against the standard (CGATS, ArgyllCMS .ti3 and .sp, "
        "CSV, JSON Lines or CxF3 files; spectra at 10-nm steps, or at 1, 2 or 5 nm)");
    c.app->add_option("STANDARD", o->standard, "the standard: one reading, or as many as SAMPLES (row by row)")
        ->required();
    c.app->add_option("SAMPLES", o->samples, "the samples")->required();
    AddEquationOption(*c.app, o->equation);
    AddColorOptions(*c.app, o->color, false);
    c.app->add_option("--tolerance", o->tolerance, "PASS or FAIL a row; exit status 1 when any row fails")
        ->check(CLI::NonNegativeNumber)
        ->type_name("X");
    c.run = [o] { return RunCompare(*o); };
    return c;
}

}  // namespace velto::cli
