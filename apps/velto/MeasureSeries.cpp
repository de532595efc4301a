// velto measure's series: each sample's readings taken (averaged where
// --average takes several), its SCI and SCE readings where the setting in
// force gives both, each written to the output as it is taken, checked
// against the reference, and its line shown beside; the interval between
// two readings waited out.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "Measure.h"
#include "Numbers.h"
#include "TextFormat.h"

namespace velto::cli {

namespace {

using Clock = std::chrono::steady_clock;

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
void FillReading(const Taken& t, int sample, const std::string& name, const ColorOptions& color, Reading& r) {
    r.sample = sample;
    r.name = name;
    r.time.clear();
    AppendIsoTime(r.time, std::chrono::system_clock::now());
    r.spectrum.start = t.range.start;
    r.spectrum.step = t.range.step;
    r.spectrum.values.assign(t.spectrum.begin(), t.spectrum.end());
    ComputeColors(r, color);
    r.gloss = t.gloss;
}

// Waits out the interval between two readings; Ctrl-C ends the wait.
void Pause(double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!Interrupted() && Clock::now() < end)
        std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), std::chrono::milliseconds(20)));
}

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

// One series as it runs. Its buffers are reused from reading to reading.
class SeriesRun {
public:
    SeriesRun(const MeasureOptions& o, Series& series, const ReferenceCheck& check, SeriesOutput& output)
        : o_(o),
          series_(series),
          check_(check),
          output_(output),
          sce_(!o.conditions.specular.empty() && CLI::detail::to_lower(o.conditions.specular) == "sce"),
          components_(series.bothComponents ? 2 : 1) {}

    SeriesResult run(SampleSource& source);

private:
    void take(const velto::Measurement& m, bool keepEach);
    void record(int sample, const std::string& name);
    void show(const Taken& taken, const std::string& name);

    const MeasureOptions& o_;
    Series& series_;
    const ReferenceCheck& check_;
    SeriesOutput& output_;
    const bool sce_;
    std::size_t components_;  // 2 for SCI and SCE readings
    Taken taken_[2];          // of each component
    bool first_ = true;
    Reading r_;
    std::string line_;  // a reading's line beside the file
    SeriesResult result_;
};

SeriesResult SeriesRun::run(SampleSource& source) {
    // (Room for a series of some thousand readings at once; a longer one
    // grows as it goes.)
    const std::size_t expected = static_cast<std::size_t>(std::min(std::max(source.total(), 1), 4096));
    result_.data.colors.reserve(expected);
    result_.data.spectra.reserve(expected * static_cast<std::size_t>(series_.bands));
    Progress progress(o_.samples ? 0 : o_.count);
    {
        ButtonGuard guard;
        for (int i = 1; !Interrupted() && source.has(i); ++i) {
            if (!o_.samples && i > 1 && o_.interval > 0) {
                output_.flush();
                Pause(o_.interval);
                if (Interrupted()) break;
            }
            std::string name = source.name(i);
            for (Taken& t : taken_) {
                t.count = 0;
                t.each.clear();
            }
            bool ended = false;
            try {
                for (int k = 1; k <= o_.average; ++k) {
                    if (source.waits()) output_.flush();
                    const std::optional<velto::Measurement> m = source.reading(i, k, name);
                    if (!m) {
                        ended = true;
                        break;
                    }
                    take(*m, o_.samples && o_.average > 1);
                }
            } catch (const velto::Error&) {
                result_.failure = std::current_exception();
                break;
            }
            if (ended) {
                if (taken_[0].count > 0)
                    std::cerr << "velto: " << name << " left out: not all of its readings were taken\n";
                break;
            }
            progress.clear();
            record(i, name);
            progress.show(i);
        }
    }
    progress.clear();
    return std::move(result_);
}

// Adds a reading to the sample's, each component's spectrum on its own.
void SeriesRun::take(const velto::Measurement& m, bool keepEach) {
    // (The first reading settles the layout, before the file is made.)
    if (first_) {
        first_ = false;
        if (series_.bothComponents && !ComponentTypesOf(m)) {
            TakeOneComponent(series_, m, o_.port);
            components_ = 1;
        }
        // (In the page's words: the component its one spectrum states, and
        // the readings of the other one that meet it.)
        if (series_.bothComponents && check_.active() && !check_.standard().sce) {
            const std::string stated = ConditionOf(check_.standard().series, "specular");
            const bool one = stated == "SCI" || stated == "SCE";
            const std::string other = stated == "SCE" ? "SCI" : "SCE";
            std::cerr << "velto: the standard " << check_.standard().file
                      << (one ? " holds one spectrum (" + stated + "): the " + other +
                                    " readings are compared with it, not with an " + other +
                                    " standard, so their differences include the specular component's\n"
                              : std::string(" holds one spectrum, of no stated specular component: the SCI and SCE "
                                            "readings are both compared with it\n"));
        }
    }
    if (!series_.bothComponents) {
        taken_[0].add(m, SpectrumType(m, sce_), keepEach);
        return;
    }
    const ComponentTypes* types = ComponentTypesOf(m);
    if (!types) throw velto::Error(velto::errc::no_data, "velto::Measurement::spectrum");
    for (std::size_t k = 0; k < components_; ++k) taken_[k].add(m, (*types)[k], keepEach);
}

// The sample's readings, one a component: checked, written (the file made
// at the first), kept for the statistics and the plot, and shown.
void SeriesRun::record(int sample, const std::string& name) {
    for (std::size_t k = 0; k < components_; ++k) {
        taken_[k].finish();
        FillReading(taken_[k], sample, name, o_.color, r_);
        r_.component = series_.bothComponents ? kComponents[k] : "";
        if (check_.active()) {
            check_.apply(r_, k);
            if (r_.check->pass && !*r_.check->pass) result_.anyFailed = true;
        }
        if (!output_.opened()) {
            series_.gloss = r_.gloss.has_value();
            output_.open();
        }
        output_.add(r_);
        // (The statistics: of the first component's readings.)
        if (k == 0) result_.data.add(r_);
        if (!o_.plot.empty() || !o_.report.empty()) result_.plotted.push_back(r_);
        show(taken_[k], name);
    }
}

// The reading's line beside the file: with --samples its values (and the
// statistics of its averaged readings), else its check.
void SeriesRun::show(const Taken& taken, const std::string& name) {
    const Reading& r = r_;
    const std::string shown = r.component.empty() ? r.name : r.name + " " + r.component;
    const std::string& standard = check_.standard().name;
    if (o_.samples) {
        line_ = shown + ":";
        AppendColorText(line_, series_.components, r.color);
        if (r.gloss) {
            line_ += "  gloss ";
            AppendFixed(line_, *r.gloss);
        }
        if (r.check)
            line_ += "\n  against " + standard + ": " +
                     CheckText(series_.reference->equation, *r.check, series_.reference->decimals);
        // (The values on the terminal while the file is written.)
        output_.beside(line_ + '\n');
        if (taken.each.size() >= 2) {
            SeriesData each;
            Reading one;
            Taken single;
            for (const std::vector<double>& values : taken.each) {
                single.range = taken.range;
                single.spectrum = values;
                single.gloss.reset();
                single.count = 1;
                FillReading(single, 1, name, o_.color, one);
                each.add(one);
            }
            std::cerr << shown << ": " << Statistics(each, series_, o_.color);
        }
    } else if (r.check) {
        line_.clear();
        line_ += shown;
        line_ += " against ";
        line_ += standard;
        line_ += ": ";
        AppendCheckText(line_, series_.reference->equation, *r.check, series_.reference->decimals);
        line_ += '\n';
        output_.beside(line_);
    }
}

}  // namespace

ReferenceCheck::ReferenceCheck(const Standard& standard, const DifferenceSetup& setup, const velto::Range& grid,
                               std::size_t components, const ColorOptions& color)
    : standard_(standard), setup_(setup) {
    for (std::size_t k = 0; k < components && standard.measurement; ++k)
        if (standard.of(k).range() == grid)
            lab_[k] = standard.of(k).color(velto::ColorSpace::lab, color.observer, color.illuminant).values;
}

void ReferenceCheck::apply(Reading& r, std::size_t component) const {
    const velto::Measurement sample(r.spectrum.values, RangeOf(r.spectrum));
    if (lab_[component]) {
        if (!r.check) r.check.emplace();
        Compare(sample, r.lab, standard_.of(component), *lab_[component], setup_, *r.check);
    } else {
        r.check = Compare(sample, standard_.of(component), setup_);
    }
}

SeriesOutput::SeriesOutput(const MeasureOptions& o, Format format, const Series& series)
    : o_(o), format_(format), series_(series) {}

void SeriesOutput::open() {
    out_ = o_.output.empty() ? std::make_unique<Output>() : std::make_unique<Output>(o_.output, o_.force);
    writer_ = MakeWriter(format_, series_, *out_);
}

void SeriesOutput::beside(const std::string& text) {
    const bool dataOnStdout = o_.output.empty();
    if (dataOnStdout && !EntryOf(format_).terminal) {
        std::cerr << text;
        return;
    }
    // (Beside readings on standard output: after them, in their order.)
    if (dataOnStdout && writer_) writer_->flush();
    std::cout << text;
}

void SeriesOutput::end(bool failed) {
    if (!writer_ && !failed) open();  // interrupted before the first reading: an empty, valid file
    if (writer_) writer_->finish();
}

SeriesResult MeasureSeries(const MeasureOptions& o, SampleSource& source, Series& series, const ReferenceCheck& check,
                           SeriesOutput& output) {
    return SeriesRun(o, series, check, output).run(source);
}

}  // namespace velto::cli
