// velto plot FILE... -o FILE.svg|FILE.html: the reflectance curves of
// readings taken earlier, from any file velto reads, with the standard of
// --reference drawn thick over them and their differences from it (of a
// standard of SCI and SCE readings, each reading's from that of its own
// component, as compare takes them).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "ConditionNames.h"
#include "Errors.h"
#include "Conditions.h"
#include "Html.h"
#include "Markup.h"
#include "Options.h"
#include "Output.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "Session.h"

namespace velto::cli {

namespace {

struct PlotCommandOptions {
    std::vector<std::string> files;
    std::string output;
    std::string reference;
    std::string title;
    std::optional<std::pair<double, double>> range;
    bool force = false;
};

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && std::equal(end.rbegin(), end.rend(), s.rbegin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// The mark of simulated readings, as the report's banner says it: of one
// file (and the standard of --reference) in the report's words; of
// several, whose readings the simulator took, each file by its name.
std::string BannerOf(const std::vector<CaptionedFile>& files, const Series& standardSeries,
                     const std::vector<Reading>& standards) {
    if (files.size() == 1) return SimulatedBanner(*files[0].series, *files[0].readings, standardSeries, standards);
    std::string whose;
    for (const CaptionedFile& f : files) {
        const SimulatedRows sim = SimulatedOf(*f.series, *f.readings);
        if (!sim.all && sim.some.empty()) continue;
        whose += (whose.empty() ? "" : ", ") + std::string("the readings of ") +
                 (sim.all ? f.name : SamplesOf(ConditionLine{"", false, sim.some}) + " of " + f.name);
    }
    const SimulatedRows standard = SimulatedOf(standardSeries, standards);
    const bool simulatedStandard = !standards.empty() && standard.all;
    if (whose.empty())
        return simulatedStandard ? SimulatedBanner(Series{}, {}, standardSeries, standards) : std::string();
    // (Of the standard what its file says: simulated, measured, or
    // nothing where there is none.)
    return "SIMULATED READINGS: " + whose + (simulatedStandard ? " and the standard's" : "") +
           " come from velto's simulator (offline mode), not from an instrument that measured a sample" +
           (!standards.empty() && !simulatedStandard ? "; the standard's were measured" : "") +
           ". This chart is no measurement.";
}

int RunPlot(const PlotCommandOptions& o, const GlobalOptions& global) {
    const bool html = EndsWith(o.output, ".html") || EndsWith(o.output, ".htm");
    if (!html && !EndsWith(o.output, ".svg"))
        throw UsageError("-o " + o.output + ": velto plot writes an SVG file (.svg) or an HTML page (.html)");
    std::vector<std::pair<std::string, std::string>> inputs = {{"--reference", o.reference}};
    for (const std::string& file : o.files) inputs.emplace_back("FILE", file);
    RefuseOutputOverInput({{"-o", o.output}}, inputs);
    RefuseOutputsInStateFolder({{"-o", o.output}}, global);
    if (!o.force && WouldOverwrite(o.output))
        throw UsageError(o.output + " exists already: give --force to overwrite it, or another -o FILE");
    NoteOutputLinks({{"-o", o.output}});

    std::vector<Reading> readings;
    std::vector<ReadingFile> files;
    files.reserve(o.files.size());
    for (std::size_t f = 0; f < o.files.size(); ++f) files.push_back(ReadReadingFile(o.files[f]));
    // (The caption: each file's conditions, model and date, by sample where
    // its records differ.)
    std::vector<CaptionedFile> captioned;
    for (std::size_t f = 0; f < files.size(); ++f)
        captioned.push_back({files.size() > 1 ? std::filesystem::path(o.files[f]).filename().string() : std::string(),
                             &files[f].series, &files[f].readings});
    const Series& first = files.front().series;
    // The standard: the file's first reading; of a file of SCI and SCE
    // readings, its first sample's of each component, each named by it.
    std::vector<Reading> standards;
    Series standardSeries;
    if (!o.reference.empty()) {
        ReadingFile file = ReadReadingFile(o.reference);
        if (file.readings.empty()) throw FileError(o.reference, 0, "holds no reading");
        const Reading& front = file.readings.front();
        for (const Reading& r : file.readings)
            if (r.sample == front.sample && !r.component.empty() &&
                std::none_of(standards.begin(), standards.end(), [&](const Reading& s) { return s.component == r.component; }))
                standards.push_back(r);
        if (standards.size() < 2) standards = {front};
        for (Reading& s : standards)
            if (standards.size() > 1) s.name += " " + s.component;
        standardSeries = std::move(file.series);
    }
    // (Single readings of either component against a standard of both:
    // each of its component, as compare reads them.)
    if (standards.size() > 1)
        for (ReadingFile& f : files)
            if (!f.series.bothComponents) TakeStatedComponents(f);
    for (std::size_t f = 0; f < files.size(); ++f) {
        // (From several files, each name says its file.)
        const std::string prefix =
            o.files.size() > 1 ? std::filesystem::path(o.files[f]).filename().string() + ": " : std::string();
        // (SCI and SCE readings: each curve says its component.)
        for (const Reading& r : files[f].readings) {
            readings.push_back(r);
            readings.back().name = prefix + r.name + (r.component.empty() ? "" : " " + r.component);
        }
    }
    // (Each reading against the standard of its component, else the
    // first, SCI; SCI and SCE readings against a standard of one spectrum
    // both against it, said as the report says it.)
    std::vector<std::size_t> standardOf;
    bool components = false;
    for (const ReadingFile& f : files)
        for (const Reading& r : f.readings) {
            const std::string c = ComponentTakenWith(f.series, r);
            components = components || !r.component.empty();
            const auto own = std::find_if(standards.begin(), standards.end(),
                                          [&](const Reading& s) { return standards.size() > 1 && s.component == c; });
            standardOf.push_back(own == standards.end() ? 0 : static_cast<std::size_t>(own - standards.begin()));
        }
    const bool oneForBoth = standards.size() == 1 && components;
    if (oneForBoth) standards.front().name += " (one spectrum)";

    PlotOptions p;
    p.title = o.title.empty() ? (o.files.size() == 1 ? o.files.front() : std::to_string(o.files.size()) + " files") +
                                    ": " + std::to_string(readings.size()) + " reading" + (readings.size() == 1 ? "" : "s")
                              : o.title;
    // (The first file's observer and illuminant, where it names them.)
    p.caption = SpectraCaption(first.illuminant.empty() || first.observer == 0
                                   ? std::string()
                                   : first.illuminant + ", " + std::to_string(first.observer) + "-degree observer",
                               captioned);
    if (oneForBoth) p.caption += std::string("; ") + kOneSpectrumForBoth;
    for (const Reading& s : standards) p.standards.push_back(&s);
    p.standardOf = standardOf;
    // (Each file's samples: the sample numbers of two files are two
    // samples.)
    p.samples = 0;
    for (const ReadingFile& f : files) *p.samples += SampleCount(f.readings);
    p.y = o.range;
    p.banner = BannerOf(captioned, standardSeries, standards);
    const std::string svg = SvgPlot(readings, p);
    // (The page's mark above its chart, as the report's.)
    std::string body;
    if (!p.banner.empty()) {
        body = "<p class=\"simulated\">";
        AppendMarkupText(body, p.banner);
        body += "</p>\n";
    }
    const std::string page = html ? HtmlPage(p.title, body + "<figure>\n" + svg + "</figure>\n") : SvgFile(svg);
    Output out(o.output, o.force);
    out.append(page);
    out.close();
    return kExitDone;
}

}  // namespace

Command AddPlotCommand(CLI::App& velto, const GlobalOptions& global) {
    auto o = std::make_shared<PlotCommandOptions>();
    Command c;
    c.app = velto.add_subcommand("plot", "draws the reflectance curves of readings in files (any format velto reads)");
    c.app->add_option("FILE", o->files, "the files of readings")->required();
    c.app->add_option("-o,--output", o->output, "the chart: an SVG file, or an HTML page")
        ->required()
        ->check(NoStandardOutput("an SVG file or an HTML page"))
        ->type_name("FILE.svg|FILE.html");
    c.app->add_option("--reference", o->reference, "draws the file's first reading as the standard, and the differences from it")
        ->type_name("FILE");
    c.app->add_option("--title", o->title, "the chart's title (default: the files and the count)");
    AddPlotRangeOption(*c.app, o->range);
    c.app->add_flag("--force", o->force, "overwrites an existing FILE");
    c.run = [o, &global] { return RunPlot(*o, global); };
    return c;
}

}  // namespace velto::cli
