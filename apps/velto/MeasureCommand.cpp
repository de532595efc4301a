// velto measure PORT: one reading or a series, printed or written into a
// file as each is taken; against a reference with a tolerance, PASS or
// FAIL a reading; a series ends with its statistics. Ctrl-C ends a series
// with every reading taken in the file, and the exit status 130.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "Conditions.h"
#include "Differences.h"
#include "Errors.h"
#include "Html.h"
#include "Measure.h"
#include "Numbers.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "Session.h"

namespace velto::cli {

namespace {

void RefuseExisting(const std::string& path, bool force, const char* option) {
    if (!path.empty() && !force && WouldOverwrite(path))
        throw UsageError(path + " exists already: give --force to overwrite it, or another " + option);
}

// The options no instrument is needed to refuse: the interval, and the
// output files (none twice, none over a file the run reads, none over an
// existing one without --force).
void RefuseOptions(const MeasureOptions& o, const GlobalOptions& global) {
    // (A longer wait would overflow the clock's count of ticks.)
    if (o.interval > 1e7)
        throw UsageError("--interval takes at most 10000000 seconds (about 115 days)");
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"-o", o.output}, {"--plot", o.plot}, {"--report", o.report}};
    RefuseSameOutput(outputs);
    const bool fileReference = o.reference.rfind("target:", 0) != 0;
    RefuseOutputOverInput(outputs, {{"--reference", fileReference ? o.reference : std::string()},
                                    {"--samples", o.samplesFile}});
    RefuseOutputsOnState(outputs, o.port, global);
    RefuseExisting(o.output, o.force, "-o FILE");
    RefuseExisting(o.plot, o.force, "--plot FILE");
    RefuseExistingReport(o.report, o.force);
    NoteOutputLinks(outputs);
}

bool BothComponents(const std::vector<std::pair<std::string, std::string>>& conditions) {
    for (const auto& [name, value] : conditions)
        if (name == "specular") return value == NameOf(velto::Specular::sci_and_sce);
    return false;
}

std::optional<int> TargetNumber(const std::string& reference) {
    if (reference.rfind("target:", 0) != 0) return std::nullopt;
    long long n = 0;
    if (!ParseInt(reference.substr(7), n) || n < 0 || n > 1000000)
        throw UsageError("--reference " + reference + ": target:N takes the target's number");
    return static_cast<int>(n);
}

// The reference file's first reading; of a file of SCI and SCE readings,
// its first reading's SCE one beside it. A black one is refused here, with
// its file and line, before the instrument is touched.
Standard StandardOfFile(const std::string& path) {
    ReadingFile file = ReadReadingFile(path);
    if (file.readings.empty()) throw FileError(path, 0, "holds no reading to compare with");
    const Reading& first = file.readings.front();
    if (IsBlack(first)) RefuseUncomputable(path, first, ", the standard", "");
    Standard standard{first.name, path, velto::Measurement(first.spectrum.values, RangeOf(first.spectrum)),
                      std::nullopt, {}};
    if (file.readings.size() > 1 && first.component == "SCI" && file.readings[1].component == "SCE" &&
        file.readings[1].sample == first.sample) {
        if (IsBlack(file.readings[1])) RefuseUncomputable(path, file.readings[1], ", the standard", "");
        standard.sce.emplace(file.readings[1].spectrum.values, RangeOf(file.readings[1].spectrum));
    }
    // (The conditions of the reading taken, where the file's readings
    // state their own; of one spectrum of a file of SCI and SCE readings,
    // the component that reading holds: the standard is of it alone.)
    file.series.conditions = ConditionsOf(file.series, first);
    if (!standard.sce && !first.component.empty()) {
        for (auto& [name, value] : file.series.conditions)
            if (name == "specular") value = first.component;
        if (ValueOf(file.series.conditions, "specular").empty()) file.series.conditions.emplace_back("specular", first.component);
        file.series.bothComponents = false;
    }
    standard.series = std::move(file.series);
    return standard;
}

Standard StandardOfTarget(Session& session, int n, const std::string& port) {
    const velto::Target t = session.target(n);
    if (!t.measurement || t.measurement->types().empty())
        throw UsageError("target " + std::to_string(n) + " of " + port +
                         " holds colour values, no spectrum: velto compares spectra");
    const velto::Measurement& m = *t.measurement;
    const velto::DataType type = m.has(velto::DataType::sci) ? velto::DataType::sci : m.types().front();
    Standard s{t.name, "target:" + std::to_string(n), velto::Measurement(m.spectrum(type), m.range()), std::nullopt, {}};
    if (type == velto::DataType::sci && m.has(velto::DataType::sce))
        s.sce.emplace(m.spectrum(velto::DataType::sce), m.range());
    session.describeTarget(s.series, n, type);
    // (A UV setting velto does not know: said to be unknown.)
    if (std::none_of(s.series.conditions.begin(), s.series.conditions.end(), [](const auto& c) { return c.first == "uv"; }))
        s.series.conditions.emplace_back("uv", std::string(kNotRecorded));
    return s;
}

int RunMeasure(const MeasureOptions& o, const GlobalOptions& global) {
    const Format format = ChooseFormat(o.format, o.output);
    RefuseOptions(o, global);
    const DifferenceSetup setup = SetupOf(o.difference, o.color);
    // The files are read before the instrument is touched.
    const std::optional<int> target = TargetNumber(o.reference);
    Standard standard;
    if (!o.reference.empty() && !target) standard = StandardOfFile(o.reference);
    SampleSource source(o, EntryOf(format).quotesSpacedNames);

    Session session(o.port, global, o.calibrate ? StateChanges::intended : StateChanges::incidental);
    velto::Instrument& instrument = session.instrument();
    const velto::Info& info = session.info();
    if (target) standard = StandardOfTarget(session, *target, o.port);
    const velto::Capabilities caps = instrument.capabilities();
    Series series = NewSeries(o.port, info, o.color, session.simulated());
    if (standard.measurement) series.reference = ReferenceOf(setup, standard.name, standard.file);
    std::vector<std::pair<std::string, std::string>> conditions;
    try {
        // (Kept in the state only once a reading under them worked.)
        conditions = session.trySettings([&] { return ApplyConditions(instrument, caps, o.conditions, o.port); });
        // (Beside readings on standard output in a file format, the
        // calibrations' lines go to standard error.)
        if (o.calibrate) CalibrateMissing(session, o.output.empty() && !EntryOf(format).terminal ? std::cerr : std::cout);
    } catch (const velto::Error&) {
        // (The instrument refused before the series: the report of a run
        // that failed before its first reading.)
        ReportFailedStart(o, series, standard, setup, std::current_exception());
        throw;
    }
    series.conditions = conditions;
    // (Both components wherever the setting in force is SCI+SCE, chosen by
    // --specular or the model's own, and the first reading holds them, so
    // that the files hold what their headers state.)
    series.bothComponents = BothComponents(conditions);
    series.averaged = o.average;
    if (standard.measurement) {
        NoteConditionsByRow(standard.file, {{StatedConditions(standard.series), StatedConditions(series), 0}});
    }
    const ReferenceCheck check(standard, setup, info.wavelengths, series.bothComponents ? 2 : 1, o.color);
    SeriesOutput output(o, format, series);

    source.start(instrument);
    SeriesResult result = MeasureSeries(o, source, series, check, output);
    if (result.data.size() > 0) session.settingsWorked();
    // (After a failed call no other is made: the trigger mode stays as it
    // is, where switching it off would wait out a time-out of its own. Its
    // own failure ends the run as a reading's does, the file whole.)
    if (!result.failure) {
        try {
            source.stop();
        } catch (const velto::Error&) {
            result.failure = std::current_exception();
        }
    }
    const bool interrupted = Interrupted();
    // (After Ctrl-C the file is made whole also where the call in progress
    // then failed, such as one to an instrument velto gave up.)
    output.end(result.failure != nullptr && !interrupted);
    ReportSeries(o, series, standard, setup, result, output);
    output.close();
    std::cout.flush();
    session.close();
    // (A call that Ctrl-C found in progress and that then failed, such as
    // one to an instrument that stopped answering, is named after the
    // count; main gives status 130 for both.)
    if (interrupted) {
        const std::size_t n = result.data.size();
        std::cerr << "velto: interrupted after " << n << " reading" << (n == 1 ? "" : "s") << '\n';
    }
    if (result.failure) std::rethrow_exception(result.failure);
    if (interrupted) return kExitInterrupted;
    return result.anyFailed ? kExitOutOfTolerance : kExitDone;
}

}  // namespace

Command AddMeasureCommand(CLI::App& velto, const GlobalOptions& global) {
    auto o = std::make_shared<MeasureOptions>();
    Command c;
    c.app = velto.add_subcommand("measure", "measures and prints (or writes) the spectrum and the colour");
    CLI::App& app = *c.app;
    app.add_option("PORT", o->port, "the instrument's port, or a simulated model")->required();
    CLI::Option* count = app.add_option("-n,--count", o->count, "the number of readings of a series (default 1)")
                             ->check(AtLeast(1));
    app.add_option("--interval", o->interval, "seconds between the readings of a series (default 0)")
        ->check(AtLeast(0))
        ->type_name("SECONDS");
    app.add_flag("--calibrate", o->calibrate, "runs the missing calibrations first");
    AddColorOptions(app, o->color, true);
    app.add_option_function<std::string>(
           "--format",
           [o](const std::string& text) {
               o->format = FormatByName(text);
               if (!o->format)
                   throw CLI::ValidationError("--format", "\"" + text + "\" is not one of " + FormatNames());
           },
           "text, csv, json (JSON Lines), cgats (CGATS.17) or cxf (CxF3); default: by -o's extension (.cgats .txt "
           ".ti3: cgats, .csv, .json .jsonl, .cxf), else text")
        ->type_name(FormatChoices());
    app.add_option("-o,--output", o->output,
                   "writes the readings into FILE (not over an existing one); - is standard output")
        ->transform(DashIsStandardOutput())
        ->type_name("FILE");
    app.add_flag("--force", o->force, "overwrites an existing output or plot file");
    app.add_option("--plot", o->plot, "draws the reflectance curves into an SVG file (the standard's too, with --reference)")
        ->check(NoStandardOutput("an SVG file"))
        ->type_name("FILE.svg");
    AddPlotRangeOption(app, o->plotRange);
    app.add_option("--name", o->name,
                   "the sample's name in the file: NAME, NAME-2, ... in a series (default sample); a name with white "
                   "space is quoted in CGATS");
    CLI::Option* reference =
        app.add_option("--reference", o->reference,
                       "each reading's differences from the file's first reading, or from target N the instrument "
                       "stores; written into every row of the file")
            ->type_name("FILE|target:N");
    for (CLI::Option* tolerance : AddDifferenceOptions(app, o->difference)) tolerance->needs(reference);
    AddReportOptions(app, o->report, o->operatorName);
    app.get_option("--report")->needs(reference);
    AddConditionOptions(app, o->conditions);
    app.add_option("--average", o->average,
                   "averages N readings into each sample: the mean spectrum, and its colour (default 1)")
        ->check(AtLeast(1))
        ->type_name("N");
    CLI::Option* samples =
        app.add_option_function<std::string>(
               "--samples", [o](const std::string& file) { o->samplesFile = file; },
               "one reading a sample, each on Enter (or the instrument's button), named from FILE (one name a line), "
               "by what is typed, or as --name names a series (sample, sample-2, ...); q or the end of input ends the "
               "series")
            ->expected(0, 1)
            ->type_name("[FILE]");
    samples->excludes(count);
    c.port = &o->port;
    c.run = [o, &global, samples] {
        o->samples = samples->count() > 0;
        return RunMeasure(*o, global);
    };
    return c;
}

}  // namespace velto::cli
