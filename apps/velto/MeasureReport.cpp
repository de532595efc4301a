// What velto measure's series ends with: the reflectance curves as an SVG
// file (--plot), the QC report page (--report), and the statistics of its
// readings beside them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ColorModel.h"
#include "Html.h"
#include "Measure.h"
#include "Numbers.h"
#include "Interrupt.h"
#include "Plot.h"
#include "Session.h"
#include "TextFormat.h"

namespace velto::cli {

namespace {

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

// --plot: every reading's curve, each named with its component (SCI,
// SCE), and the standard's where given: of SCI+SCE readings against a
// standard of both, each component's, each named, every reading's
// differences from its own component's (as the report's and the checks').
// The banner says of the standard what its file (or target) says.
void WritePlot(const MeasureOptions& o, const Series& series, const std::vector<Reading>& plotted,
               const Standard& standard) {
    std::vector<Reading> standards, named = plotted;
    PlotOptions p;
    bool oneForBoth = false;
    if (standard.measurement) {
        if (series.bothComponents && standard.sce) {
            for (const std::string component : {"SCI", "SCE"})
                standards.push_back(StandardReading(standard.name + " " + component,
                                                    standard.of(component == "SCE" ? 1 : 0), component));
            for (const Reading& r : plotted) p.standardOf.push_back(r.component == "SCE" ? 1 : 0);
        } else {
            oneForBoth = series.bothComponents;
            standards.push_back(
                StandardReading(standard.name + (oneForBoth ? " (one spectrum)" : ""), *standard.measurement, ""));
        }
    }
    for (Reading& r : named)
        if (!r.component.empty()) r.name += " " + r.component;
    for (const Reading& s : standards) p.standards.push_back(&s);
    p.title = o.port + ": " + std::to_string(plotted.size()) + " reading" + (plotted.size() == 1 ? "" : "s");
    p.caption = SpectraCaption(series.reference ? series.reference->condition
                                                : series.illuminant + ", " + std::to_string(series.observer) +
                                                      "-degree observer",
                               {{"", &series, &plotted}});
    if (oneForBoth) p.caption += std::string("; ") + kOneSpectrumForBoth;
    p.y = o.plotRange;
    p.banner = SimulatedBanner(series, plotted, standard.series, standards);
    Output plot(o.plot, o.force);
    plot.append(SvgFile(SvgPlot(named, p)));
    plot.close();
}

// --report: each reading's row with its check, against the standard of its
// component.
void WriteReportPage(const MeasureOptions& o, const Series& series, const Standard& standard,
                     const DifferenceSetup& setup, const SeriesResult& result, const std::vector<Reading>& standards) {
    const std::vector<Reading>& plotted = result.plotted;
    std::vector<Check> checks;
    checks.reserve(plotted.size());
    for (const Reading& taken : plotted) checks.push_back(taken.check.value_or(Check{}));
    // (SCI and SCE readings: each row against the standard of its component.)
    std::vector<Reading> ofRows;
    if (series.bothComponents && standard.sce) {
        for (const Reading& p : plotted)
            ofRows.push_back(StandardReading(standard.name, standard.of(p.component == "SCE" ? 1 : 0), p.component));
        // (No reading taken: the standard of each component, for the
        // standard's block.)
        if (plotted.empty())
            for (const char* component : {"SCI", "SCE"})
                ofRows.push_back(StandardReading(standard.name, standard.of(component == std::string_view("SCE") ? 1 : 0), component));
    }
    QcReport report = ReportOf(series, *series.reference, o.operatorName, plotted, ofRows.empty() ? standards : ofRows,
                               checks, setup, standard.series);
    // A series that a refusal or Ctrl-C ended has no verdict: the page
    // says why, whatever its readings were.
    if (result.failure) {
        try {
            std::rethrow_exception(result.failure);
        } catch (const velto::Error& e) {
            report.failure = DescribeRefusal(e, o.port);
        } catch (const std::exception& e) {
            report.failure = e.what();
        }
    } else if (Interrupted()) {
        report.failure = "interrupted (Ctrl-C)";
    }
    WriteReport(o.report, o.force, report);
}

}  // namespace

void ReportFailedStart(const MeasureOptions& o, const Series& series, const Standard& standard,
                       const DifferenceSetup& setup, std::exception_ptr failure) {
    if (o.report.empty() || !series.reference || !standard.measurement) return;
    SeriesResult result;
    result.failure = failure;
    WriteReportPage(o, series, standard, setup, result, {StandardReading(standard.name, *standard.measurement, "")});
}

// A hue (h of L*C*h) is averaged on the circle: 359 and 1 degrees average
// to 0.
std::string Statistics(const SeriesData& data, const Series& series, const ColorOptions& color) {
    const std::size_t n = data.size();
    const std::size_t bands = data.spectra.size() / n;
    const bool hue = color.space == velto::ColorSpace::lch;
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
                                                  color.observer, color.illuminant)
                              .total;
        sum += de;
        largest = std::max(largest, de);
    }
    std::string t = "statistics of " + std::to_string(n) + " readings (" + (series.bothComponents ? "SCI; " : "") +
                    series.space + "; " +
                    ConditionText(color.observer, color.illuminant) + "):\n  mean    ";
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

void ReportSeries(const MeasureOptions& o, const Series& series, const Standard& standard,
                  const DifferenceSetup& setup, const SeriesResult& result, SeriesOutput& output) {
    // The standard as the chart and the report show it.
    std::vector<Reading> standards(1);
    if (standard.measurement) standards[0] = StandardReading(standard.name, *standard.measurement, "");
    if (!o.plot.empty()) WritePlot(o, series, result.plotted, standard);
    if (!o.report.empty() && series.reference) WriteReportPage(o, series, standard, setup, result, standards);
    if (result.data.size() >= 2) output.beside(Statistics(result.data, series, o.color));
}

}  // namespace velto::cli
