// velto measure PORT: one reading or a series, printed or written into a
// file as each is taken; against a reference with a tolerance, PASS or
// FAIL a reading; a series ends with its statistics. Ctrl-C ends a series
// with every reading taken in the file, and the exit status 130.
#include <algorithm>
#include <array>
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

#ifndef _WIN32
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

#include "Commands.h"
#include "Conditions.h"
#include "Differences.h"
#include "Errors.h"
#include "Html.h"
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
#ifdef SIGUSR1
// SIGUSR1: a press of a simulated instrument's button (--samples).
volatile std::sig_atomic_t g_pressed = 0;
extern "C" void OnPress(int) { g_pressed = 1; }
#endif

// Ctrl-C ends the series instead of the process while it lives.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted = 0;
        previous_ = std::signal(SIGINT, OnInterrupt);
#ifdef SIGUSR1
        std::signal(SIGUSR1, OnPress);
#endif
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
    std::optional<Format> format;
    std::string output;
    bool force = false;
    std::string plot;
    std::optional<std::pair<double, double>> plotRange;
    std::string report;        // --report FILE.html
    std::string operatorName;  // --operator NAME
    std::string name = "sample";
    std::string reference;
    DifferenceOptions difference;
    ConditionOptions conditions;
    int average = 1;
    bool samples = false;
    std::string samplesFile;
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

// The spectrum a reading shows: SCE where --specular sce chose it and the
// reading has it, else the first spectrum (SCI where the model has two),
// else the lowest type it holds.
velto::DataType SpectrumType(const velto::Measurement& m, bool sce) {
    if (sce && m.has(velto::DataType::sce)) return velto::DataType::sce;
    if (m.has(velto::DataType::sci)) return velto::DataType::sci;
    const std::vector<velto::DataType> types = m.types();
    if (types.empty()) throw velto::Error(velto::errc::no_data, "velto::Measurement::spectrum");
    return types.front();
}

// What a sample's readings give: the spectrum (the mean of the readings
// where --average takes several) and the gloss.
struct Taken {
    velto::Range range;
    std::vector<double> spectrum;
    std::optional<double> gloss;
    int count = 0;
    std::vector<std::vector<double>> each;  // --average with --samples: every reading, for their statistics

    void add(const velto::Measurement& m, velto::DataType type, bool keepEach) {
        const std::vector<double>& values = m.spectrum(type);
        if (count == 0) {
            range = m.range();
            spectrum.assign(values.begin(), values.end());
            gloss = m.gloss();
        } else {
            for (std::size_t i = 0; i < spectrum.size() && i < values.size(); ++i) spectrum[i] += values[i];
            if (gloss && m.gloss()) *gloss += *m.gloss();
        }
        if (keepEach) each.push_back(values);
        ++count;
    }
    // Sums into means.
    void finish() {
        if (count <= 1) return;
        for (double& v : spectrum) v /= count;
        if (gloss) *gloss /= count;
    }
};

// Fills r with a sample's reading, reusing its buffers (a long series
// allocates nothing a reading here); the colours are the library's of the
// (mean) spectrum.
void FillReading(const Taken& t, int sample, const std::string& name, const MeasureOptions& o, Reading& r) {
    r.sample = sample;
    r.name = name;
    r.time.clear();
    AppendIsoTime(r.time, std::chrono::system_clock::now());
    r.spectrum.start = t.range.start;
    r.spectrum.step = t.range.step;
    r.spectrum.values.assign(t.spectrum.begin(), t.spectrum.end());
    ComputeColors(r, o.color);
    r.gloss = t.gloss;
}

// The name of a series' i-th reading: NAME, NAME-2, ...
std::string SeriesName(const std::string& base, int i) {
    std::string name = base;
    if (i > 1) {
        name += '-';
        AppendInt(name, i);
    }
    return name;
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
    std::string t = "statistics of " + std::to_string(n) + " readings (" + (series.bothComponents ? "SCI; " : "") +
                    series.space + "; " +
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

// What starts each reading of --samples: a line on standard input (Enter
// on a terminal; the line, when not empty, names the sample where no
// FILE does; "q" ends), or the instrument's button in trigger mode. On a
// simulated instrument SIGUSR1 stands for a press of the button.
class SampleInput {
public:
    enum class Go { enter, button, end };

    SampleInput(velto::Instrument& instrument, bool button) : instrument_(instrument), button_(button) {}

    // Waits for the next start; `line` holds the line typed (trimmed).
    Go wait(std::string& line) {
        for (;;) {
            if (g_interrupted) return Go::end;
            if (takeLine(line)) return line == "q" || line == "Q" ? Go::end : Go::enter;
            if (eof_) return Go::end;
#ifdef SIGUSR1
            if (g_pressed && instrument_.simulated()) {
                g_pressed = 0;
                try {
                    instrument_.simulator().press_trigger();
                } catch (const velto::Error& e) {
                    if (e.value() != velto::errc::not_supported) throw;
                    std::cerr << "velto: this simulated model's button cannot be pressed: press Enter\n";
                }
            }
#endif
            if (button_ && instrument_.trigger_data()) {
                line.clear();
                return Go::button;
            }
            readSome();
        }
    }

private:
    bool takeLine(std::string& line) {
        const std::size_t eol = buffer_.find('\n');
        if (eol == std::string::npos) {
            if (!eof_ || buffer_.empty()) return false;
            line = std::move(buffer_);  // a last line without a line feed
            buffer_.clear();
        } else {
            line = buffer_.substr(0, eol);
            buffer_.erase(0, eol + 1);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        line.erase(0, first == std::string::npos ? line.size() : first);
        return true;
    }
    // Up to 50 ms of waiting for input (the button and Ctrl-C are looked
    // at in between).
    void readSome() {
#ifdef _WIN32
        std::string l;
        if (std::getline(std::cin, l)) buffer_ += l + '\n';
        else eof_ = true;
#else
        pollfd p{0, POLLIN, 0};
        const int ready = poll(&p, 1, 50);
        if (ready <= 0) return;
        char chunk[256];
        const ssize_t n = read(0, chunk, sizeof chunk);
        if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) eof_ = true;
#endif
    }

    velto::Instrument& instrument_;
    bool button_;
    std::string buffer_;
    bool eof_ = false;
};

// The names of a --samples FILE: one a line, blank lines left out.
std::vector<std::string> SampleNames(const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw FileError(path, 0, "cannot be read: no such file");
    std::vector<std::string> names;
    Lines lines(*text);
    std::string_view line;
    while (lines.next(line)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ' || name.back() == '\t')) name.pop_back();
        const std::size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        names.push_back(name.substr(first));
    }
    if (names.empty()) throw FileError(path, 0, "holds no sample name");
    return names;
}

bool HoldsWhiteSpace(const std::string& name) { return name.find_first_of(" \t") != std::string::npos; }

void WarnOfWhiteSpace(const std::string& name) {
    std::cerr << "velto: warning: the name \"" << name
              << "\" holds white space: the CGATS file quotes it, velto reads it back as it is and ArgyllCMS "
                 "whole (with its quotes), but colour-science's X-Rite reader keeps only its first word\n";
}

// The reference: a file's first reading, or a target the instrument
// stores ("target:N").
// With SCI+SCE readings, the SCE ones are compared with the standard's SCE
// spectrum where it has one (else with its one spectrum, as said).
struct Standard {
    std::string name, file;
    std::optional<velto::Measurement> measurement;
    std::optional<velto::Measurement> sce;
};

// The components a reading is taken as: SCI and SCE where the specular
// component in force is SCI+SCE, else the one spectrum --specular chose.
constexpr const char* kComponents[] = {"SCI", "SCE"};
// The SCI and SCE spectra of a reading: the plain pair, else the pair its
// UV setting gives in its stead (Rilko and Sultor under the UV settings 7
// to 16 hold only those), in the order in which the one spectrum of a
// reading is chosen.
using ComponentTypes = std::array<velto::DataType, 2>;
constexpr ComponentTypes kComponentTypes[] = {{velto::DataType::sci, velto::DataType::sce},
                                              {velto::DataType::sci_uv_full, velto::DataType::sce_uv_full},
                                              {velto::DataType::sci_uv_cut, velto::DataType::sce_uv_cut},
                                              {velto::DataType::sci_uv_adjusted, velto::DataType::sce_uv_adjusted}};

// The pair of SCI and SCE spectra a reading holds; none where it lacks one
// of each.
const ComponentTypes* ComponentTypesOf(const velto::Measurement& m) {
    for (const ComponentTypes& pair : kComponentTypes)
        if (m.has(pair[0]) && m.has(pair[1])) return &pair;
    return nullptr;
}

bool BothComponents(const std::vector<std::pair<std::string, std::string>>& conditions) {
    for (const auto& [name, value] : conditions)
        if (name == "specular") return value == NameOf(velto::Specular::sci_and_sce);
    return false;
}

// A series under the SCI+SCE setting whose first reading holds no SCI and
// SCE pair (the instrument measured one component only): its readings come
// as their one spectrum, and the specular condition the files state is that
// spectrum's component (none where the type names no component), so that no
// header claims SCI+SCE over one spectrum. Says so on standard error.
void TakeOneComponent(Series& series, const velto::Measurement& m, const std::string& port) {
    const velto::DataType type = SpectrumType(m, false);
    std::string component;
    for (const ComponentTypes& pair : kComponentTypes)
        for (std::size_t k = 0; k < pair.size(); ++k)
            if (pair[k] == type) component = kComponents[k];
    for (auto c = series.conditions.begin(); c != series.conditions.end(); ++c)
        if (c->first == "specular") {
            if (component.empty()) series.conditions.erase(c);
            else c->second = component;
            break;
        }
    series.bothComponents = false;
    std::cerr << "velto: " << port << " is set to SCI+SCE, but its reading holds "
              << (component.empty() ? std::string("no SCI and SCE spectra") : "only its " + component + " spectrum")
              << ": the readings come as one spectrum each"
              << (component.empty() ? std::string(", without a specular component")
                                    : ", under the specular component " + component)
              << "\n";
}

std::optional<int> TargetNumber(const std::string& reference) {
    if (reference.rfind("target:", 0) != 0) return std::nullopt;
    long long n = 0;
    if (!ParseInt(reference.substr(7), n) || n < 0 || n > 1000000)
        throw UsageError("--reference " + reference + ": target:N takes the target's number");
    return static_cast<int>(n);
}

Standard StandardOfTarget(Session& session, int n, const std::string& port) {
    const velto::Target t = session.target(n);
    if (!t.measurement || t.measurement->types().empty())
        throw UsageError("target " + std::to_string(n) + " of " + port +
                         " holds colour values, no spectrum: velto compares spectra");
    const velto::Measurement& m = *t.measurement;
    const velto::DataType type = m.has(velto::DataType::sci) ? velto::DataType::sci : m.types().front();
    Standard s{t.name, "target:" + std::to_string(n), velto::Measurement(m.spectrum(type), m.range()), std::nullopt};
    if (type == velto::DataType::sci && m.has(velto::DataType::sce))
        s.sce.emplace(m.spectrum(velto::DataType::sce), m.range());
    return s;
}

// The standard as the chart and the report show it.
Reading StandardReading(const std::string& name, const velto::Measurement& m, const std::string& component) {
    Reading r;
    r.name = name;
    r.component = component;
    r.spectrum.start = m.range().start;
    r.spectrum.step = m.range().step;
    r.spectrum.values = m.spectrum();
    return r;
}

int RunMeasure(const MeasureOptions& o, const GlobalOptions& global) {
    const Format format = ChooseFormat(o.format, o.output);
    // (A longer wait would overflow the clock's count of ticks.)
    if (o.interval > 1e7)
        throw UsageError("--interval takes at most 10000000 seconds (about 115 days)");
    RefuseSameOutput({{"-o", o.output}, {"--plot", o.plot}, {"--report", o.report}});
    RefuseExisting(o.output, o.force, "-o FILE");
    RefuseExisting(o.plot, o.force, "--plot FILE");
    RefuseExistingReport(o.report, o.force);
    const DifferenceSetup setup = SetupOf(o.difference, o.color);
    // The files are read before the instrument is touched.
    Standard standard;
    const std::optional<int> target = TargetNumber(o.reference);
    if (!o.reference.empty() && !target) {
        ReadingFile file = ReadReadingFile(o.reference);
        if (file.readings.empty()) throw FileError(o.reference, 0, "holds no reading to compare with");
        const Reading& first = file.readings.front();
        standard = {first.name, o.reference, velto::Measurement(first.spectrum.values, RangeOf(first.spectrum)),
                    std::nullopt};
        // (A standard of SCI and SCE readings: its first reading's SCE one
        // beside it.)
        if (file.readings.size() > 1 && first.component == "SCI" && file.readings[1].component == "SCE" &&
            file.readings[1].sample == first.sample)
            standard.sce.emplace(file.readings[1].spectrum.values, RangeOf(file.readings[1].spectrum));
    }
    std::vector<std::string> names;
    if (!o.samplesFile.empty()) names = SampleNames(o.samplesFile);
    if (EntryOf(format).quotesSpacedNames) {
        if (HoldsWhiteSpace(o.name)) WarnOfWhiteSpace(o.name);
        for (const std::string& n : names)
            if (HoldsWhiteSpace(n)) {
                WarnOfWhiteSpace(n);
                break;
            }
    }

    Session session(o.port, global);
    velto::Instrument& instrument = session.instrument();
    const velto::Info& info = session.info();
    if (target) standard = StandardOfTarget(session, *target, o.port);
    const velto::Capabilities caps = instrument.capabilities();
    const auto conditions = ApplyConditions(instrument, caps, o.conditions, o.port);
    const bool sce = !o.conditions.specular.empty() && CLI::detail::to_lower(o.conditions.specular) == "sce";
    // (Both components wherever the setting in force is SCI+SCE, chosen by
    // --specular or the model's own, and the first reading holds them, so
    // that the files hold what their headers state.)
    bool both = BothComponents(conditions);
    // (Beside readings on standard output in a file format, the
    // calibrations' lines go to standard error.)
    if (o.calibrate) CalibrateMissing(session, o.output.empty() && !EntryOf(format).terminal ? std::cerr : std::cout);

    Series series = NewSeries(o.port, info, o.color);
    series.conditions = conditions;
    series.bothComponents = both;
    series.averaged = o.average;
    if (standard.measurement) series.reference = ReferenceOf(setup, standard.name, standard.file);
    // The standard of each component: its SCE one for the SCE readings.
    std::size_t components = both ? 2 : 1;
    auto standardOf = [&](std::size_t k) -> const velto::Measurement& {
        return k == 1 && standard.sce ? *standard.sce : *standard.measurement;
    };
    // The reference's L*a*b* once, where its grid is the readings' (each
    // reading then costs one library call for its differences).
    std::optional<std::array<double, 3>> standardLab[2];
    for (std::size_t k = 0; k < components && standard.measurement; ++k)
        if (standardOf(k).range() == info.wavelengths)
            standardLab[k] = standardOf(k).color(velto::ColorSpace::lab, o.color.observer, o.color.illuminant).values;

    // The readings go to the file (made at the first reading, so that a
    // refused first measurement leaves none behind) or to standard output;
    // the checks and the statistics go beside them: to standard output,
    // or to standard error when standard output carries a file format.
    const bool dataOnStdout = o.output.empty();
    std::unique_ptr<Output> out;
    std::unique_ptr<ReadingWriter> writer;
    auto open = [&] {
        out = dataOnStdout ? std::make_unique<Output>() : std::make_unique<Output>(o.output, o.force);
        writer = MakeWriter(format, series, *out);
    };
    auto report = [&](const std::string& text) {
        if (dataOnStdout && !EntryOf(format).terminal) {
            std::cerr << text;
            return;
        }
        // (Beside readings on standard output: after them, in their order.)
        if (dataOnStdout && writer) writer->flush();
        std::cout << text;
    };

    // --samples: the instrument's button where the model has a trigger
    // (its mode switched on for the series, and off again after it).
    bool button = false;
    if (o.samples) {
        // (A model that refuses the mode is read on Enter alone.)
        try {
            instrument.set_trigger_mode(true);
            button = true;
        } catch (const velto::Error&) {
        }
    }
    const bool terminal = o.samples && IsTerminal(stdin);
    SampleInput input(instrument, button);
    auto prompt = [&](const std::string& text) {
        if (!terminal) return;
        std::cerr << text << std::flush;
    };

    Reading r;
    std::string line;  // a reading's line beside the file (reused)
    SeriesData data;
    const int total = o.samples ? (names.empty() ? 0 : static_cast<int>(names.size())) : o.count;
    // (Room for a series of some thousand readings at once; a longer one
    // grows as it goes.)
    const std::size_t expected = static_cast<std::size_t>(std::min(std::max(total, 1), 4096));
    data.colors.reserve(expected);
    data.spectra.reserve(expected * static_cast<std::size_t>(series.bands));
    std::vector<Reading> plotted;  // --plot and --report: every reading whole
    bool anyFailed = false;
    std::exception_ptr failure;
    Progress progress(o.samples ? 0 : o.count);
    Taken takenOf[2];
    bool first = true;
    auto take = [&](const velto::Measurement& m, bool keepEach) {
        // (The first reading settles the layout, before the file is made.)
        if (first) {
            first = false;
            if (both && !ComponentTypesOf(m)) {
                TakeOneComponent(series, m, o.port);
                both = false;
                components = 1;
            }
            if (both && standard.measurement && !standard.sce)
                std::cerr << "velto: the standard " << standard.file
                          << " holds no SCE spectrum of its own: the SCE readings are compared with its one spectrum\n";
        }
        if (!both) {
            takenOf[0].add(m, SpectrumType(m, sce), keepEach);
            return;
        }
        const ComponentTypes* types = ComponentTypesOf(m);
        if (!types) throw velto::Error(velto::errc::no_data, "velto::Measurement::spectrum");
        for (std::size_t k = 0; k < components; ++k) takenOf[k].add(m, (*types)[k], keepEach);
    };
    Taken& taken = takenOf[0];
    {
        InterruptGuard guard;
        for (int i = 1; !g_interrupted && (o.samples ? (names.empty() || i <= total) : i <= o.count); ++i) {
            if (!o.samples && i > 1 && o.interval > 0) {
                writer->flush();
                Pause(o.interval);
                if (g_interrupted) break;
            }
            std::string name = names.empty() ? SeriesName(o.name, i) : names[static_cast<std::size_t>(i - 1)];
            for (Taken& t : takenOf) {
                t.count = 0;
                t.each.clear();
            }
            bool ended = false;
            try {
                for (int k = 1; k <= o.average; ++k) {
                    if (o.samples) {
                        if (writer) writer->flush();
                        std::string line;
                        if (k == 1)
                            prompt(names.empty() ? "sample " + std::to_string(i) + ": type its name (Enter: " + name +
                                                       ")" + (button ? " or press the instrument's button" : "") +
                                                       "; q ends: "
                                                 : "place " + name + ", then press Enter" +
                                                       (button ? " or the instrument's button" : "") + " (q ends): ");
                        else
                            prompt("  reading " + std::to_string(k) + " of " + std::to_string(o.average) + " of " +
                                   name + ": press Enter" + (button ? " or the button" : "") + " (q ends): ");
                        const SampleInput::Go go = input.wait(line);
                        if (go == SampleInput::Go::end) {
                            ended = true;
                            break;
                        }
                        if (k == 1 && !line.empty()) {
                            // (A name typed over the names file's is taken, and said.)
                            if (!names.empty() && line != name)
                                std::cerr << "velto: sample " << i << " is named " << line << " as typed, not "
                                          << name << " as the names file says\n";
                            name = line;
                        }
                        if (go == SampleInput::Go::button) {
                            prompt("(the instrument's button)\n");
                            take(instrument.triggered_measurement(), o.average > 1);
                            continue;
                        }
                    }
                    take(instrument.measure(), o.samples && o.average > 1);
                }
            } catch (const velto::Error&) {
                failure = std::current_exception();
                break;
            }
            if (ended) {
                if (taken.count > 0) std::cerr << "velto: " << name << " left out: not all of its readings were taken\n";
                break;
            }
            progress.clear();
            for (std::size_t k = 0; k < components; ++k) {
                takenOf[k].finish();
                FillReading(takenOf[k], i, name, o, r);
                r.component = both ? kComponents[k] : "";
                if (standard.measurement) {
                    const velto::Measurement sample(r.spectrum.values, RangeOf(r.spectrum));
                    if (standardLab[k]) {
                        if (!r.check) r.check.emplace();
                        Compare(sample, r.lab, standardOf(k), *standardLab[k], setup, *r.check);
                    } else {
                        r.check = Compare(sample, standardOf(k), setup);
                    }
                    if (r.check->pass && !*r.check->pass) anyFailed = true;
                }
                if (!writer) {
                    series.gloss = r.gloss.has_value();
                    open();
                }
                writer->add(r);
                // (The statistics: of the first component's readings.)
                if (k == 0) data.add(r);
                if (!o.plot.empty() || !o.report.empty()) plotted.push_back(r);
                const std::string shown = r.component.empty() ? r.name : r.name + " " + r.component;
                if (o.samples) {
                    line = shown + ":";
                    AppendColorText(line, series.components, r.color);
                    if (r.gloss) {
                        line += "  gloss ";
                        AppendFixed(line, *r.gloss);
                    }
                    if (r.check) line += "\n  against " + standard.name + ": " + CheckText(series.reference->equation, *r.check, series.reference->decimals);
                    // (The values on the terminal while the file is written.)
                    report(line + '\n');
                    if (takenOf[k].each.size() >= 2) {
                        SeriesData each;
                        Reading one;
                        Taken single;
                        for (const std::vector<double>& values : takenOf[k].each) {
                            single.count = 0;
                            single.range = takenOf[k].range;
                            single.spectrum = values;
                            single.gloss.reset();
                            single.count = 1;
                            FillReading(single, 1, name, o, one);
                            each.add(one);
                        }
                        std::cerr << shown << ": " << Statistics(each, series, o);
                    }
                } else if (r.check) {
                    line.clear();
                    line += shown;
                    line += " against ";
                    line += standard.name;
                    line += ": ";
                    AppendCheckText(line, series.reference->equation, *r.check, series.reference->decimals);
                    line += '\n';
                    report(line);
                }
            }
            progress.show(i);
        }
    }
    progress.clear();
    if (button) {
        try {
            instrument.set_trigger_mode(false);
        } catch (const velto::Error&) {
            // (The series' readings are kept; the state is saved as it is.)
        }
    }
    const bool interrupted = g_interrupted != 0;
    if (!writer && !failure) open();  // interrupted before the first reading: an empty, valid file
    if (writer) writer->finish();
    // The standard as the chart and the report show it.
    std::vector<Reading> standards(1);
    if (standard.measurement) standards[0] = StandardReading(standard.name, *standard.measurement, "");
    if (!o.plot.empty()) {
        Output plot(o.plot, o.force);
        PlotOptions p;
        p.title = o.port + ": " + std::to_string(plotted.size()) + " reading" + (plotted.size() == 1 ? "" : "s");
        p.caption = PlotCaption(series);
        p.standard = standard.measurement ? &standards[0] : nullptr;
        p.y = o.plotRange;
        plot.append(SvgFile(SvgPlot(plotted, p)));
        plot.close();
    }
    if (!o.report.empty() && series.reference) {
        std::vector<Check> checks;
        checks.reserve(plotted.size());
        for (const Reading& taken : plotted) checks.push_back(taken.check.value_or(Check{}));
        // (SCI and SCE readings: each row against the standard of its component.)
        std::vector<Reading> ofRows;
        if (both && standard.sce)
            for (const Reading& p : plotted)
                ofRows.push_back(StandardReading(standard.name, standardOf(p.component == "SCE" ? 1 : 0), p.component));
        WriteReport(o.report, o.force,
                    ReportOf(series, *series.reference, o.operatorName, plotted, ofRows.empty() ? standards : ofRows,
                             checks, setup));
    }
    if (data.size() >= 2) report(Statistics(data, series, o));
    if (out) out->close();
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
    CLI::Option* count = app.add_option("-n,--count", o->count, "the number of readings of a series (default 1)")
                             ->check(AtLeast(1, "-n"));
    app.add_option("--interval", o->interval, "seconds between the readings of a series (default 0)")
        ->check(AtLeast(0, "--interval"))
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
    app.add_option("-o,--output", o->output, "writes the readings into FILE (not over an existing one)")
        ->type_name("FILE");
    app.add_flag("--force", o->force, "overwrites an existing output or plot file");
    app.add_option("--plot", o->plot, "draws the reflectance curves into an SVG file (the standard's too, with --reference)")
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
        ->check(AtLeast(1, "--average"))
        ->type_name("N");
    CLI::Option* samples =
        app.add_option_function<std::string>(
               "--samples", [o](const std::string& file) { o->samplesFile = file; },
               "one reading a sample, each on Enter (or the instrument's button), named from FILE (one name a line), "
               "by what is typed, or by number; q or the end of input ends the series")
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
