// The parts of velto measure, which RunMeasure (MeasureCommand.cpp) runs
// one after the other: where each sample's readings come from
// (MeasureSamples.cpp), the series that takes, writes and checks them
// (MeasureSeries.cpp), and what the series ends with (MeasureReport.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "Conditions.h"
#include "Differences.h"
#include "Formats.h"
#include "Interrupt.h"
#include "Options.h"
#include "Output.h"
#include "Reading.h"
#include "ReadingWriter.h"

namespace velto::cli {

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

// A spectrum's wavelength grid as the library states it.
inline velto::Range RangeOf(const Spectrum& s) { return {s.start, s.end(), s.step}; }

// On a simulated instrument SIGUSR1 stands for a press of its button while
// a guard lives (Ctrl-C: Interrupt.h).
class ButtonGuard {
public:
    ButtonGuard();
    ~ButtonGuard();
    ButtonGuard(const ButtonGuard&) = delete;
    ButtonGuard& operator=(const ButtonGuard&) = delete;

private:
    void (*previous_)(int) = nullptr;
};

// Where each sample's readings come from: a series of -n COUNT readings
// named NAME, NAME-2, ..., or with --samples one sample at a time, each
// reading on a line of standard input or the instrument's button, named
// from the FILE, by what is typed, or else as a series is (NAME, NAME-2).
class SampleSource {
public:
    // Reads --samples FILE's names (before the instrument is touched) and
    // warns of a name with white space where the format quotes it.
    SampleSource(const MeasureOptions& o, bool quotesSpacedNames);
    ~SampleSource();
    SampleSource(const SampleSource&) = delete;
    SampleSource& operator=(const SampleSource&) = delete;

    // Takes the readings from the instrument; with --samples its button
    // where the model has a trigger (the mode switched on here, and off
    // again by stop()).
    void start(velto::Instrument& instrument);
    void stop();

    // The number of samples to take; 0 where the series runs until ended.
    int total() const;
    // Whether the series holds an i-th sample (from 1).
    bool has(int i) const;
    // The i-th sample's name before anything is typed.
    std::string name(int i) const;
    // Whether each reading waits for its start (--samples).
    bool waits() const { return o_.samples; }
    // The k-th reading (from 1) of the i-th sample; none where the series
    // ends before it (q, the end of input, Ctrl-C). A name typed at its
    // first reading replaces name.
    std::optional<velto::Measurement> reading(int i, int k, std::string& name);

private:
    class Input;
    void prompt(const std::string& text) const;

    const MeasureOptions& o_;
    std::vector<std::string> names_;
    velto::Instrument* instrument_ = nullptr;
    bool button_ = false;
    bool terminal_ = false;
    std::unique_ptr<Input> input_;
};

// The reference: a file's first reading, or a target the instrument
// stores ("target:N").
// With SCI+SCE readings, the SCE ones are compared with the standard's SCE
// spectrum where it has one (else with its one spectrum, as said).
struct Standard {
    std::string name, file;
    std::optional<velto::Measurement> measurement;
    std::optional<velto::Measurement> sce;
    // Where and under what it was measured: its file's series, or the
    // instrument and the conditions a stored target's data type names.
    Series series;

    // The standard of a reading's component (1: SCE; 0: SCI or the one
    // spectrum): its SCE one for the SCE readings.
    const velto::Measurement& of(std::size_t component) const {
        return component == 1 && sce ? *sce : *measurement;
    }
};

// Each reading's differences from the standard of its component, where
// --reference gives one.
class ReferenceCheck {
public:
    // The standard's L*a*b* once, where its grid is the readings' (each
    // reading then costs one library call for its differences).
    ReferenceCheck(const Standard& standard, const DifferenceSetup& setup, const velto::Range& grid,
                   std::size_t components, const ColorOptions& color);
    bool active() const { return standard_.measurement.has_value(); }
    const Standard& standard() const { return standard_; }
    // Sets r.check (r's colours computed) against component's standard.
    void apply(Reading& r, std::size_t component) const;

private:
    const Standard& standard_;
    const DifferenceSetup& setup_;
    std::optional<std::array<double, 3>> lab_[2];
};

// Where a series' readings go, and the lines beside them. The readings go
// to the file (made at the first reading, so that a refused first
// measurement leaves none behind) or to standard output; the checks and
// the statistics go beside them: to standard output, or to standard error
// when standard output carries a file format.
class SeriesOutput {
public:
    // The writer, when made, writes series as it then stands.
    SeriesOutput(const MeasureOptions& o, Format format, const Series& series);

    bool opened() const { return writer_ != nullptr; }
    void open();
    void add(const Reading& r) { writer_->add(r); }
    // Writes the readings that wait.
    void flush() {
        if (writer_) writer_->flush();
    }
    // A line beside the readings.
    void beside(const std::string& text);
    // After the last reading: the file written whole; an empty, valid one
    // where the series was interrupted before its first reading.
    void end(bool failed);
    // FileError where the file cannot be written and closed.
    void close() {
        if (out_) out_->close();
    }

private:
    const MeasureOptions& o_;
    Format format_;
    const Series& series_;
    std::unique_ptr<Output> out_;
    std::unique_ptr<ReadingWriter> writer_;
};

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

// What a series took.
struct SeriesResult {
    SeriesData data;                // the first component's readings
    std::vector<Reading> plotted;   // --plot and --report: every reading whole
    bool anyFailed = false;         // a reading failed its tolerance
    std::exception_ptr failure;     // the instrument's refusal that ended the series
};

// Takes the series: each sample's readings (their mean with --average),
// each written as taken, with its check and its line beside; the interval
// between two readings waited out. Ctrl-C or a refused reading ends it
// with the readings taken so far. The first reading settles the layout: one
// spectrum a reading where a SCI+SCE series' reading holds no pair.
SeriesResult MeasureSeries(const MeasureOptions& o, SampleSource& source, Series& series, const ReferenceCheck& check,
                           SeriesOutput& output);

// The mean and standard deviation of each colour value, and the mean and
// largest dE00 of the readings against their mean spectrum.
std::string Statistics(const SeriesData& data, const Series& series, const ColorOptions& color);

// What a series ends with: the plot (--plot), the report page (--report)
// and, beside the readings, the statistics of two readings or more.
void ReportSeries(const MeasureOptions& o, const Series& series, const Standard& standard,
                  const DifferenceSetup& setup, const SeriesResult& result, SeriesOutput& output);
// --report of a run that failed before its series (the settings read, a
// calibration): the page of a failed run that took no reading, as a
// series that failed at its first reading writes it.
void ReportFailedStart(const MeasureOptions& o, const Series& series, const Standard& standard,
                       const DifferenceSetup& setup, std::exception_ptr failure);

}  // namespace velto::cli
