// velto measure PORT: one reading or a series, printed or written into a
// file as each is taken; against a reference with a tolerance, PASS or
// FAIL a reading; a series ends with its statistics. Ctrl-C ends a series
// with every reading taken in the file, and the exit status 130.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>


#include "Commands.h"
#include "Errors.h"
#include "Numbers.h"
#include "Output.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "Session.h"
#include "TextFormat.h"

namespace velto::cli {

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void OnInterrupt(int) { g_interrupted = 1; }

// Ctrl-C ends the series instead of the process while it lives.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted = 0;
        previous_ = std::signal(SIGINT, OnInterrupt);
    }
    ~InterruptGuard() { std::signal(SIGINT, previous_); }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previous_)(int);
};

struct MeasureOptions {
    std::string port;
    int count = 1;
    double interval = 0;
    bool calibrate = false;
    ColorOptions color;
    Format format = Format::text;
    std::string output;
    bool force = false;
    std::string plot;
    std::optional<std::pair<double, double>> plotRange;
    std::string name = "sample";
    std::string reference;
    std::optional<double> tolerance;
    velto::Equation equation = velto::Equation::de00;
};

// A series' progress on standard error, on a terminal only: readings done,
// readings left, time left. clear() takes it away before other output
// reaches the terminal.
class Progress {
public:
    explicit Progress(int total)
        : total_(total), on_(total > 1 && IsTerminal(stderr)), start_(Clock::now()) {}
    void show(int done) {
        if (!on_) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        const int left = total_ - done;
        const double seconds = done > 0 ? elapsed / done * left : 0;
        char line[120];
        std::snprintf(line, sizeof line, "\r%d of %d readings done, %d left, about %.0f s left  ", done, total_, left,
                      std::ceil(seconds));
        std::fputs(line, stderr);
        std::fflush(stderr);
        shown_ = true;
    }
    void clear() {
        if (!shown_) return;
        std::fputs("\r                                                                      \r", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

private:
    int total_;
    bool on_;
    bool shown_ = false;
    Clock::time_point start_;
};

velto::Range RangeOf(const Spectrum& s) { return {s.start, s.end(), s.step}; }

// The spectrum a reading shows: data type 1 (the first spectrum, SCI where
// the model has two), else the lowest type it holds.
int SpectrumType(const velto::Measurement& m) {
    if (m.has(1)) return 1;
    const std::vector<int> types = m.types();
    if (types.empty()) throw velto::Error(velto::errc::no_data, "velto::Measurement::spectrum");
    return types.front();
}

// Fills r with a reading, reusing its buffers (a long series allocates
// nothing a reading here).
void TakeReading(const velto::Measurement& m, int sample, const MeasureOptions& o, Reading& r) {
    const int type = SpectrumType(m);
    const velto::Range range = m.range();
    const auto& [observer, illuminant, space] = o.color;
    r.sample = sample;
    r.name = o.name;
    if (sample > 1) {
        r.name += '-';
        AppendInt(r.name, sample);
    }
    r.time.clear();
    AppendIsoTime(r.time, std::chrono::system_clock::now());
    r.spectrum.start = range.start;
    r.spectrum.step = range.step;
    const std::vector<double>& values = m.spectrum(type);
    r.spectrum.values.assign(values.begin(), values.end());
    r.xyz = m.color(velto::ColorSpace::xyz, observer, illuminant, type).values;
    r.lab = m.color(velto::ColorSpace::lab, observer, illuminant, type).values;
    r.color = space == velto::ColorSpace::lab   ? r.lab
              : space == velto::ColorSpace::xyz ? r.xyz
                                                : m.color(space, observer, illuminant, type).values;
}

// What a series keeps of its readings for the statistics: the colour
// values, and the spectra one after the other.
struct SeriesData {
    std::vector<std::array<double, 3>> colors;
    std::vector<double> spectra;
    Spectrum grid;  // the spectra's wavelengths (values empty)

    std::size_t size() const { return colors.size(); }
    void add(const Reading& r) {
        colors.push_back(r.color);
        spectra.insert(spectra.end(), r.spectrum.values.begin(), r.spectrum.values.end());
        grid.start = r.spectrum.start;
        grid.step = r.spectrum.step;
    }
};

// The mean and standard deviation of each colour value, and the mean and
// largest dE00 of the readings against their mean spectrum. A hue (h of
// L*C*h) is averaged on the circle: 359 and 1 degrees average to 0.
std::string Statistics(const SeriesData& data, const Series& series, const MeasureOptions& o) {
    const std::size_t n = data.size();
    const std::size_t bands = data.spectra.size() / n;
    const bool hue = o.color.space == velto::ColorSpace::lch;
    constexpr double kDegree = 3.14159265358979323846 / 180;
    std::array<double, 3> mean{}, deviation{};
    double sine = 0, cosine = 0;
    for (const auto& c : data.colors) {
        for (std::size_t i = 0; i < 3; ++i) mean[i] += c[i] / static_cast<double>(n);
        sine += std::sin(c[2] * kDegree);
        cosine += std::cos(c[2] * kDegree);
    }
    if (hue) mean[2] = std::fmod(std::atan2(sine, cosine) / kDegree + 360, 360);
    for (const auto& c : data.colors) {
        for (std::size_t i = 0; i < 3; ++i) {
            double d = c[i] - mean[i];
            if (hue && i == 2) d = std::remainder(d, 360);
            deviation[i] += d * d;
        }
    }
    for (double& d : deviation) d = std::sqrt(d / static_cast<double>(n - 1));

    std::vector<double> meanSpectrum(bands, 0.0);
    for (std::size_t k = 0; k < data.spectra.size(); ++k) meanSpectrum[k % bands] += data.spectra[k] / static_cast<double>(n);
    const velto::Range range{data.grid.start, data.grid.start + data.grid.step * static_cast<int>(bands - 1), data.grid.step};
    const velto::Measurement average(meanSpectrum, range);
    double sum = 0, largest = 0;
    std::vector<double> one(bands);
    for (std::size_t r = 0; r < n; ++r) {
        std::copy_n(data.spectra.begin() + static_cast<std::ptrdiff_t>(r * bands), bands, one.begin());
        const double de = velto::color_difference(velto::Measurement(one, range), average, velto::Equation::de00,
                                                  o.color.observer, o.color.illuminant)
                              .total;
        sum += de;
        largest = std::max(largest, de);
    }
    std::string t = "statistics of " + std::to_string(n) + " readings (" + series.space + "; " +
                    ConditionText(o.color.observer, o.color.illuminant) + "):\n  mean    ";
    AppendColorText(t, series.components, mean);
    t += "\n  std.dev.";
    AppendColorText(t, series.components, deviation);
    t += "\n  dE00 against the mean spectrum: mean ";
    AppendFixed(t, sum / static_cast<double>(n));
    t += ", largest ";
    AppendFixed(t, largest);
    t += '\n';
    return t;
}

// Waits out the interval between two readings; Ctrl-C ends the wait.
void Pause(double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!g_interrupted && Clock::now() < end)
        std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), std::chrono::milliseconds(20)));
}

void RefuseExisting(const std::string& path, bool force, const char* option) {
    std::error_code ec;
    if (!path.empty() && !force && std::filesystem::exists(path, ec))
        throw UsageError(path + " exists already: give --force to overwrite it, or another " + option);
}

int RunMeasure(const MeasureOptions& o, const GlobalOptions& global) {
    RefuseExisting(o.output, o.force, "-o FILE");
    RefuseExisting(o.plot, o.force, "--plot FILE");
    std::optional<velto::Measurement> reference;
    std::string referenceName;
    Reading referenceReading;
    if (!o.reference.empty()) {
        ReadingFile file = ReadReadingFile(o.reference);
        if (file.readings.empty()) throw FileError(o.reference, 0, "holds no reading to compare with");
        referenceReading = file.readings.front();
        reference.emplace(referenceReading.spectrum.values, RangeOf(referenceReading.spectrum));
        referenceName = referenceReading.name;
    }

    Session session(o.port, global);
    velto::Instrument& instrument = session.instrument();
    const velto::Info& info = session.info();
    // (Beside readings on standard output in a file format, the
    // calibrations' lines go to standard error.)
    if (o.calibrate) CalibrateMissing(session, o.output.empty() && o.format != Format::text ? std::cerr : std::cout);

    Series series;
    const velto::Version version = velto::version();
    series.originator = "velto " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                        std::to_string(version.free);
    series.created = IsoTime(std::chrono::system_clock::now());
    series.port = o.port;
    series.model = info.product;
    series.serial = std::to_string(info.serial_number);
    series.observer = o.color.observer == velto::Observer::two_degree ? 2 : 10;
    series.illuminant = std::string(velto::to_string(o.color.illuminant));
    series.space = std::string(velto::to_string(o.color.space));
    series.components = ComponentNames(o.color.space);
    series.start = info.wavelengths.start;
    series.step = info.wavelengths.step;
    series.bands = info.wavelengths.count();

    // The readings go to the file (made at the first reading, so that a
    // refused first measurement leaves none behind) or to standard output;
    // the checks and the statistics go beside them: to standard output,
    // or to standard error when standard output carries a file format.
    const bool dataOnStdout = o.output.empty();
    std::unique_ptr<Output> out;
    std::unique_ptr<ReadingWriter> writer;
    auto open = [&] {
        out = dataOnStdout ? std::make_unique<Output>() : std::make_unique<Output>(o.output, o.force);
        writer = MakeWriter(o.format, series, *out);
    };
    auto report = [&](const std::string& text) {
        if (dataOnStdout && o.format != Format::text) {
            std::cerr << text;
            return;
        }
        // (Beside readings on standard output: after them, in their order.)
        if (dataOnStdout && writer) writer->flush();
        std::cout << text;
    };

    Reading r;
    SeriesData data;
    // (Room for a series of some thousand readings at once; a longer one
    // grows as it goes.)
    const std::size_t expected = static_cast<std::size_t>(std::min(o.count, 4096));
    data.colors.reserve(expected);
    data.spectra.reserve(expected * static_cast<std::size_t>(series.bands));
    std::vector<Reading> plotted;  // --plot: every reading whole
    bool anyFailed = false;
    std::exception_ptr failure;
    Progress progress(o.count);
    {
        InterruptGuard guard;
        for (int i = 1; i <= o.count && !g_interrupted; ++i) {
            if (i > 1 && o.interval > 0) {
                writer->flush();
                Pause(o.interval);
                if (g_interrupted) break;
            }
            std::optional<velto::Measurement> m;
            try {
                m.emplace(instrument.measure());
            } catch (const velto::Error&) {
                failure = std::current_exception();
                break;
            }
            TakeReading(*m, i, o, r);
            progress.clear();
            if (!writer) open();
            writer->add(r);
            data.add(r);
            if (!o.plot.empty()) plotted.push_back(r);
            if (reference) {
                const velto::Measurement sample(r.spectrum.values, RangeOf(r.spectrum));
                const velto::Difference d = velto::color_difference(sample, *reference, o.equation,
                                                                    o.color.observer, o.color.illuminant);
                std::string line = r.name + " against " + referenceName + ": " + DifferenceText(o.equation, d);
                if (o.tolerance) {
                    const bool pass = d.total <= *o.tolerance;
                    anyFailed = anyFailed || !pass;
                    line += pass ? "  PASS" : "  FAIL";
                }
                report(line + '\n');
            }
            progress.show(i);
        }
    }
    progress.clear();
    const bool interrupted = g_interrupted != 0;
    if (!writer && !failure) open();  // interrupted before the first reading: an empty, valid file
    if (writer) writer->finish();
    if (!o.plot.empty()) {
        Output plot(o.plot, o.force);
        PlotOptions p;
        p.title = o.port + ": " + std::to_string(plotted.size()) + " reading" + (plotted.size() == 1 ? "" : "s");
        p.caption = PlotCaption(series);
        p.standard = reference ? &referenceReading : nullptr;
        p.y = o.plotRange;
        plot.append(SvgFile(SvgPlot(plotted, p)));
    }
    if (data.size() >= 2) report(Statistics(data, series, o));
    if (out) out->flush();
    std::cout.flush();
    session.close();
    if (failure) std::rethrow_exception(failure);
    if (interrupted) {
        std::cerr << "velto: interrupted after " << data.size() << " reading" << (data.size() == 1 ? "" : "s") << '\n';
        return kExitInterrupted;
    }
    return anyFailed ? kExitOutOfTolerance : kExitDone;
}

}  // namespace

Command AddMeasureCommand(CLI::App& velto, const GlobalOptions& global) {
    auto o = std::make_shared<MeasureOptions>();
    Command c;
    c.app = velto.add_subcommand("measure", "measures and prints (or writes) the spectrum and the colour");
    CLI::App& app = *c.app;
    app.add_option("PORT", o->port, "the instrument's port, or a simulated model")->required();
    app.add_option("-n,--count", o->count, "the number of readings of a series (default 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--interval", o->interval, "seconds between the readings of a series (default 0)")
        ->check(CLI::NonNegativeNumber)
        ->type_name("SECONDS");
    app.add_flag("--calibrate", o->calibrate, "runs the missing calibrations first");
    AddColorOptions(app, o->color, true);
    app.add_option_function<std::string>(
           "--format",
           [o](const std::string& text) {
               for (Format f : {Format::text, Format::csv, Format::json, Format::cgats, Format::cxf}) {
                   if (CLI::detail::to_lower(text) == FormatName(f)) {
                       o->format = f;
                       return;
                   }
               }
               throw CLI::ValidationError("--format", "\"" + text + "\" is not one of text, csv, json, cgats, cxf");
           },
           "text, csv, json (JSON Lines), cgats (CGATS.17) or cxf (CxF3); default text")
        ->type_name("text|csv|json|cgats|cxf");
    app.add_option("-o,--output", o->output, "writes the readings into FILE (not over an existing one)")
        ->type_name("FILE");
    app.add_flag("--force", o->force, "overwrites an existing output or plot file");
    app.add_option("--plot", o->plot, "draws the reflectance curves into an SVG file (the standard's too, with --reference)")
        ->type_name("FILE.svg");
    AddPlotRangeOption(app, o->plotRange);
    app.add_option("--name", o->name, "the sample's name in the file: NAME, NAME-2, ... in a series (default sample)");
    CLI::Option* reference =
        app.add_option("--reference", o->reference, "shows each reading's difference from the file's first reading")
            ->type_name("FILE");
    app.add_option("--tolerance", o->tolerance, "with --reference: PASS or FAIL a reading; exit status 1 on a FAIL")
        ->check(CLI::NonNegativeNumber)
        ->needs(reference)
        ->type_name("X");
    AddEquationOption(app, o->equation);
    c.port = &o->port;
    c.run = [o, &global] { return RunMeasure(*o, global); };
    return c;
}

}  // namespace velto::cli
