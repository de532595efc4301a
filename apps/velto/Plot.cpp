#include "Plot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Markup.h"
#include "Numbers.h"
#include "ReadingWriter.h"

namespace velto::cli {

namespace {

constexpr double kWidth = 960;
constexpr double kLeft = 70, kPlotWidth = 600, kTop = 44;
constexpr double kSpectraHeight = 340, kDifferenceHeight = 140, kPanelGap = 24;
constexpr double kLegendX = kLeft + kPlotWidth + 24, kLegendRow = 18;
// A legend name's most width: from its place to the chart's right edge, at
// the largest type the chart is shown in (the report sets its text at 16 px,
// the plain chart at 12).
constexpr double kLegendTextX = kLegendX + 36, kLegendEms = (kWidth - kLegendTextX - 4) / 16;
constexpr std::size_t kMostOutliers = 10;
// A caption line's most bytes, and the lines' distance.
constexpr std::size_t kCaptionChars = 80;
constexpr double kCaptionRow = 20;

// Ten colours apart from each other (and from black, the standard's), each
// with a dash pattern of its own, once plain and once marked: twenty
// curves, no two alike in colour nor in black and white, none faint there
// (a light colour gets a dense pattern).
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                    "#8c564b", "#c53a91", "#7f7f7f", "#bcbd22", "#17becf"};
constexpr const char* kDashes[] = {"", "9 4", "2 3", "12 3 3 3", "5 5", "12 3 2 3 2 3", "1 2", "18 5", "6 2 1 2", "3 8"};
static_assert(std::size(kColours) == std::size(kDashes) && 2 * std::size(kDashes) == kMostCurves);
// The markers' distance along a curve.
constexpr int kMarkerNm = 50;

// A tick step that divides the span into at most `parts` parts.
double TickStep(double span, double parts = 10) {
    for (double step : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 500.0})
        if (span / step <= parts) return step;
    return std::pow(10, std::ceil(std::log10(span / parts)));
}

// The most parts of a panel `height` high: its labels a line apart at the
// report's larger type.
constexpr double kLeastTickDistance = 24;
double MostParts(double height) { return std::min(10.0, std::floor(height / kLeastTickDistance)); }

// A curve's stroke: its colour, width and dash pattern ("" for none).
SvgElement& Stroke(SvgElement& e, const char* colour, double width, const char* dash) {
    e.text("stroke", colour).number("stroke-width", width);
    return *dash ? e.text("stroke-dasharray", dash) : e;
}

// A curve of the chart: its points and how it is drawn.
struct Curve {
    const Spectrum* spectrum;
    std::string name;
    const char* colour;
    const char* dash;
    double width;
    bool marked = false;
    std::size_t index = 0;  // (where its markers start: curves' markers apart)
    std::size_t keep = std::string::npos;  // (the byte of its name its legend keeps in view)
    const Spectrum* against = nullptr;     // (its standard: the differences panel)
};

class Chart {
public:
    Chart(int first, int last) : first_(first), last_(std::max(last, first + 10)) {}

    double x(double nm) const { return kLeft + (nm - first_) / (last_ - first_) * kPlotWidth; }

    // A panel from `top`, `height` high, for values from low to high.
    struct Panel {
        double top, height, low, high;
        double y(double v) const { return top + height - (v - low) / (high - low) * height; }
    };

    void axes(std::string& svg, const Panel& p, const char* label, bool wavelengthLabels) const {
        const double step = TickStep(p.high - p.low, MostParts(p.height));
        for (int nm = (first_ + 49) / 50 * 50; nm <= last_; nm += 50) {
            SvgLine(svg, x(nm), p.top, x(nm), p.top + p.height, "#ddd");
            if (wavelengthLabels) SvgText(svg, x(nm), p.top + p.height + 18, "middle", std::to_string(nm));
        }
        for (double v : Ticks(p.low, p.high, step)) {
            SvgLine(svg, kLeft, p.y(v), kLeft + kPlotWidth, p.y(v), v == 0 && p.low < 0 ? "#888" : "#ddd");
            SvgText(svg, kLeft - 8, p.y(v) + 4, "end", TickLabel(v, step));
        }
        SvgElement(svg, "rect")
            .number("x", kLeft)
            .number("y", p.top)
            .number("width", kPlotWidth)
            .number("height", p.height)
            .raw(" fill=\"none\" stroke=\"black\"")
            .end();
        svg += "<text transform=\"translate(18 ";
        AppendSvgNumber(svg, p.top + p.height / 2);
        svg += ") rotate(-90)\" text-anchor=\"middle\">";
        svg += label;
        svg += "</text>\n";
    }

    // The curve over a panel; `minus` subtracted at each wavelength both
    // have (the differences panel), else the values themselves.
    void curve(std::string& svg, const Panel& p, const Curve& c, const Spectrum* minus = nullptr) const {
        SvgElement polyline(svg, "polyline");
        Stroke(polyline.raw(" fill=\"none\""), c.colour, c.width, c.dash);
        svg += " points=\"";
        bool firstPoint = true;
        for (std::size_t k = 0; k < c.spectrum->values.size(); ++k) {
            const int nm = c.spectrum->wavelength(k);
            double v = c.spectrum->values[k];
            if (minus) {
                const std::optional<double> m = At(*minus, nm);
                if (!m) continue;
                v -= *m;
            }
            if (!firstPoint) svg += ' ';
            firstPoint = false;
            AppendSvgNumber(svg, x(nm));
            svg += ',';
            AppendFixed(svg, p.y(std::clamp(v, p.low, p.high)), 2);
        }
        svg += '"';
        polyline.title(c.name);
        if (!c.marked) return;
        // Open circles every kMarkerNm, each curve's from another place.
        const int offset = static_cast<int>(c.index % 5) * 10;
        for (std::size_t k = 0; k < c.spectrum->values.size(); ++k) {
            const int nm = c.spectrum->wavelength(k);
            if (((nm - first_ - offset) % kMarkerNm + kMarkerNm) % kMarkerNm != 0) continue;
            double v = c.spectrum->values[k];
            if (minus) {
                const std::optional<double> m = At(*minus, nm);
                if (!m) continue;
                v -= *m;
            }
            SvgElement dot(svg, "circle");
            dot.number("cx", x(nm)).number("cy", p.y(std::clamp(v, p.low, p.high))).raw(" r=\"3.5\" fill=\"white\"");
            Stroke(dot, c.colour, 1.2, "").raw(" class=\"marker\"").end();
        }
    }

    static std::optional<double> At(const Spectrum& s, int nm) {
        if (s.values.empty() || s.step <= 0 || nm < s.start || nm > s.end() || (nm - s.start) % s.step != 0)
            return std::nullopt;
        return s.values[static_cast<std::size_t>((nm - s.start) / s.step)];
    }

private:
    int first_, last_;
};

// The band of many samples: lowest and highest value at each wavelength
// of the first sample's grid (the samples on that grid), and the mean of
// each set of them that is compared alike (its component and its
// standard: the SCI and the SCE readings apart).
struct Band {
    Spectrum low, high;
    struct Mean {
        Spectrum mean;
        std::string component;
        const Spectrum* standard = nullptr;
        std::size_t count = 0;
    };
    std::vector<Mean> means;
    // The curves named on their own, farthest first: those farthest from
    // their standard (none identical to it), else the outliers from their
    // mean.
    std::vector<std::size_t> outliers;
    bool fromStandard = false;
};

// The root mean square of a spectrum's differences from `from` at the
// wavelengths both have; nothing where they share none.
std::optional<double> Distance(const Spectrum& s, const Spectrum& from) {
    double d = 0;
    std::size_t n = 0;
    for (std::size_t k = 0; k < s.values.size(); ++k)
        if (const std::optional<double> v = Chart::At(from, s.wavelength(k))) {
            d += (s.values[k] - *v) * (s.values[k] - *v);
            ++n;
        }
    if (n == 0) return std::nullopt;
    return std::sqrt(d / static_cast<double>(n));
}

// `standardOf(i)`: reading i's standard, or nullptr where there is none.
template <typename StandardOf>
Band MakeBand(const std::vector<Reading>& readings, StandardOf standardOf) {
    Band b;
    const Spectrum& grid = readings.front().spectrum;
    for (Spectrum* s : {&b.low, &b.high}) {
        s->start = grid.start;
        s->step = grid.step;
    }
    b.low.values.assign(grid.values.size(), HUGE_VAL);
    b.high.values.assign(grid.values.size(), -HUGE_VAL);
    std::vector<std::size_t> same, meanOf(readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const Spectrum& s = readings[i].spectrum;
        if (s.start != grid.start || s.step != grid.step || s.values.size() != grid.values.size()) continue;
        same.push_back(i);
        auto m = std::find_if(b.means.begin(), b.means.end(), [&](const Band::Mean& x) {
            return x.component == readings[i].component && x.standard == standardOf(i);
        });
        if (m == b.means.end()) {
            b.means.push_back({Spectrum{grid.start, grid.step, std::vector<double>(grid.values.size(), 0.0)},
                               readings[i].component, standardOf(i)});
            m = b.means.end() - 1;
        }
        meanOf[i] = static_cast<std::size_t>(m - b.means.begin());
        ++m->count;
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            b.low.values[k] = std::min(b.low.values[k], s.values[k]);
            b.high.values[k] = std::max(b.high.values[k], s.values[k]);
            m->mean.values[k] += s.values[k];
        }
    }
    for (Band::Mean& m : b.means)
        for (double& v : m.mean.values) v /= static_cast<double>(m.count);
    // Against a standard: the curves farthest from their own, whatever the
    // others do (a lot of copies of the standard names its few others).
    // Without one, each curve's distance from its mean; an outlier lies
    // more than two standard deviations of those distances beyond their
    // mean.
    std::vector<std::pair<double, std::size_t>> distance;
    b.fromStandard = standardOf(0) != nullptr;
    for (std::size_t i : b.fromStandard ? std::vector<std::size_t>() : same)
        distance.emplace_back(Distance(readings[i].spectrum, b.means[meanOf[i]].mean).value_or(0), i);
    for (std::size_t i = 0; b.fromStandard && i < readings.size(); ++i)
        if (const std::optional<double> d = Distance(readings[i].spectrum, *standardOf(i)); d && *d > 0)
            distance.emplace_back(*d, i);
    double sum = 0, squares = 0;
    for (const auto& [d, i] : distance) {
        sum += d;
        squares += d * d;
    }
    const double n = static_cast<double>(std::max<std::size_t>(distance.size(), 1));
    const double mean = sum / n, sd = std::sqrt(std::max(0.0, squares / n - mean * mean));
    std::stable_sort(distance.begin(), distance.end(), [](const auto& a, const auto& c) { return a.first > c.first; });
    for (const auto& [d, i] : distance)
        if ((b.fromStandard || d > mean + 2 * sd) && b.outliers.size() < kMostOutliers) b.outliers.push_back(i);
    return b;
}

}  // namespace

std::string SvgFile(const std::string& svg) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg; }

namespace {

// "1 sample", "21 samples".
std::string SamplesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " sample" : " samples"); }

// The whole number of `count` digits at `at`, or -1.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// "2026-12-14 08:12".
std::string MinuteText(std::chrono::sys_seconds t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd(day);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(t - day).count();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
}

// C's asctime layout, as ArgyllCMS writes its CREATED ("Sat Jan  2
// 03:59:18 2027", a local time of no stated zone): the text "YYYY-MM-DD
// HH:MM:SS" of it, or nothing.
std::optional<std::string> IsoOfAsctime(std::string_view t) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (t.size() != 24 || t[3] != ' ' || t[7] != ' ' || t[10] != ' ' || t[19] != ' ') return std::nullopt;
    const std::size_t month = kMonths.find(t.substr(4, 3));
    const int day = t[8] == ' ' ? DigitsAt(t, 9, 1) : DigitsAt(t, 8, 2);
    if (month == std::string_view::npos || month % 3 != 0 || day < 1 || DigitsAt(t, 20, 4) < 0) return std::nullopt;
    std::string text(t.substr(20, 4));
    text += month < 27 ? "-0" : "-";
    text += std::to_string(month / 3 + 1);
    text += day < 10 ? "-0" : "-";
    text += std::to_string(day);
    text += ' ';
    text += t.substr(11, 8);
    return text;
}

}  // namespace

std::string DateText(const std::string& created) {
    if (const std::optional<std::string> iso = IsoOfAsctime(created)) return DateText(*iso);
    // ISO 8601: the date, 'T' (or a space), hours and minutes, seconds and
    // their fraction where given, then the zone: "Z", "+01:00", "-0500",
    // "+01", or none.
    const std::string_view t(created);
    const int year = DigitsAt(t, 0, 4), month = DigitsAt(t, 5, 2), day = DigitsAt(t, 8, 2);
    const int hour = DigitsAt(t, 11, 2), minute = DigitsAt(t, 14, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || t[4] != '-' || t[7] != '-' ||
        (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || hour > 23 || minute > 59)
        return created;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return created;
    std::size_t at = 16;
    int second = 0;
    if (at < t.size() && t[at] == ':') {
        second = DigitsAt(t, at + 1, 2);
        if (second < 0 || second > 60) return created;
        at += 3;
        if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
            ++at;
            const std::size_t digits = at;
            while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
            if (at == digits) return created;
        }
    }
    const std::chrono::sys_seconds local = std::chrono::sys_days(date) + std::chrono::hours(hour) +
                                           std::chrono::minutes(minute) + std::chrono::seconds(second);
    const std::string_view zone = t.substr(at);
    // (Seconds are not shown: the minute as written, its seconds cut.)
    const auto shown = [&](std::chrono::minutes offset) {
        return MinuteText(std::chrono::floor<std::chrono::minutes>(local) - offset) + " UTC";
    };
    if (zone.empty()) return MinuteText(std::chrono::floor<std::chrono::minutes>(local)) + " (time zone not recorded)";
    if (zone == "Z" || zone == "z") return shown(std::chrono::minutes(0));
    if (zone[0] != '+' && zone[0] != '-') return created;
    const int sign = zone[0] == '-' ? -1 : 1;
    const int offsetHours = DigitsAt(zone, 1, 2);
    int offsetMinutes = 0;
    if (zone.size() == 6 && zone[3] == ':') offsetMinutes = DigitsAt(zone, 4, 2);
    else if (zone.size() == 5) offsetMinutes = DigitsAt(zone, 3, 2);
    else if (zone.size() != 3) return created;
    if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59) return created;
    return shown(std::chrono::minutes(sign * (offsetHours * 60 + offsetMinutes)));
}

std::vector<std::string> WrappedLines(const std::string& text, std::size_t most) {
    std::vector<std::string> lines;
    std::string_view rest(text);
    most = std::max<std::size_t>(most, 8);
    while (rest.size() > most) {
        std::size_t cut = rest.rfind("; ", most - 1);
        if (cut == std::string_view::npos || cut < most / 2) {
            cut = rest.rfind(' ', most);
            if (cut == std::string_view::npos || cut < most / 3) {
                cut = most;
                while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
            }
        } else {
            ++cut;  // (the semicolon stays on its line)
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    if (!rest.empty() || lines.empty()) lines.emplace_back(rest);
    return lines;
}

CurveStyle CurveStyleOf(std::size_t i) {
    i %= kMostCurves;
    return {kColours[i % std::size(kColours)], kDashes[i % std::size(kDashes)], i >= std::size(kDashes)};
}

std::optional<std::pair<double, double>> ParseRange(const std::string& text) {
    const std::size_t colon = text.find(':');
    double low = 0, high = 0;
    if (colon == std::string::npos || !ParseDouble(std::string_view(text).substr(0, colon), low) ||
        !ParseDouble(std::string_view(text).substr(colon + 1), high) || !(std::fabs(low) <= kMostAxisValue) ||
        !(std::fabs(high) <= kMostAxisValue) || !(high - low >= kLeastAxisSpan))
        return std::nullopt;
    return std::make_pair(low, high);
}

std::vector<double> Ticks(double low, double high, double step) {
    std::vector<double> ticks;
    if (!(step > 0) || !(low <= high)) return ticks;
    const double first = std::ceil(low / step);
    const double count = std::floor((high - first * step) / step + 1e-9) + 1;
    if (!(count >= 1)) return ticks;
    const auto n = static_cast<std::size_t>(std::min(count, static_cast<double>(kMostTicks)));
    for (std::size_t i = 0; i < n; ++i) ticks.push_back((first + static_cast<double>(i)) * step);
    return ticks;
}

std::string TickLabel(double v, double step) {
    int decimals = 0;
    for (double scaled = std::fabs(step); decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, scaled);
         scaled *= 10)
        ++decimals;
    std::string label;
    // (No "-0" for a zero that rounding leaves negative.)
    AppendFixed(label, std::fabs(v) < step * 1e-9 ? 0.0 : v, decimals);
    return label;
}

std::vector<std::string> LegendLines(std::string_view name, std::size_t keep) {
    return FittedLines(name, kLegendEms, 2, keep);
}

std::string SvgPlot(const std::vector<Reading>& readings, const PlotOptions& o) {
    // The wavelengths of every curve, and the values' highest.
    int first = 0, last = 0;
    double highest = 0;
    bool any = false;
    auto take = [&](const Spectrum& s) {
        if (s.values.empty()) return;
        first = any ? std::min(first, s.start) : s.start;
        last = any ? std::max(last, s.end()) : s.end();
        any = true;
        for (double v : s.values) highest = std::max(highest, v);
    };
    for (const Reading& r : readings) take(r.spectrum);
    for (const Reading* s : o.standards) take(s->spectrum);
    if (!any) first = 360, last = 740;
    Chart chart(first, last);

    // Each reading's standard (its differences are from it): the one
    // `standardOf` gives, else the first; none without standards.
    auto standardOf = [&o](std::size_t i) -> const Spectrum* {
        if (o.standards.empty()) return nullptr;
        const std::size_t k = i < o.standardOf.size() ? o.standardOf[i] : 0;
        return &o.standards[k < o.standards.size() ? k : 0]->spectrum;
    };
    // The curves, as drawn and as the legend names them.
    std::vector<Curve> curves;
    std::optional<Band> band;
    // (The band's samples: an SCI+SCE reading counts once.)
    std::size_t samples = 0;
    if (readings.size() > kMostCurves) {
        samples = o.samples ? *o.samples : SampleCount(readings);
        band = MakeBand(readings, standardOf);
        // (A mean of each set compared alike, named by its component where
        // there are several; the outliers' styles after the means'.)
        const std::size_t means = band->means.size();
        for (std::size_t m = 0; m < means; ++m) {
            const Band::Mean& mean = band->means[m];
            curves.push_back({&mean.mean,
                              "mean of " + SamplesText(means == 1 ? samples : mean.count) +
                                  (means == 1 || mean.component.empty() ? "" : ", " + mean.component),
                              "#1f77b4", kDashes[m % std::size(kDashes)], 2, false, 0, std::string::npos, mean.standard});
        }
        for (std::size_t k = 0; k < band->outliers.size(); ++k) {
            const CurveStyle style = CurveStyleOf(k + means);
            const std::size_t i = band->outliers[k];
            const Reading& r = readings[i];
            curves.push_back({&r.spectrum, band->fromStandard ? r.name : "outlier: " + r.name, style.colour, style.dash, 1.5,
                              style.marked, k + means, std::string::npos, standardOf(i)});
        }
    } else {
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const CurveStyle style = CurveStyleOf(i);
            curves.push_back({&readings[i].spectrum, readings[i].name, style.colour, style.dash, 1.5, style.marked, i,
                              i < o.keep.size() ? o.keep[i] : std::string::npos, standardOf(i)});
        }
    }
    // (The standards black and thick, a second one dashed.)
    std::vector<Curve> standards;
    for (std::size_t k = 0; k < o.standards.size(); ++k)
        standards.push_back({&o.standards[k]->spectrum, "standard: " + o.standards[k]->name, "#000000",
                             k == 0 ? "" : "10 4", 3.5});

    // (The mark of simulated readings under the title, the plot below it.)
    const std::vector<std::string> bannerLines = o.banner.empty() ? std::vector<std::string>() : WrappedLines(o.banner, kCaptionChars);
    const double plotTop = kTop + (bannerLines.empty() ? 0 : kCaptionRow * static_cast<double>(bannerLines.size()) + 6);
    const double top = highest <= 0 ? 100 : std::ceil(highest / TickStep(highest)) * TickStep(highest);
    const Chart::Panel spectra{plotTop, kSpectraHeight, o.y ? o.y->first : 0, o.y ? o.y->second : top};
    std::optional<Chart::Panel> differences;
    if (!standards.empty()) {
        double most = 0;
        for (const Curve& c : curves)
            for (std::size_t k = 0; c.against && k < c.spectrum->values.size(); ++k)
                if (auto s = Chart::At(*c.against, c.spectrum->wavelength(k)))
                    most = std::max(most, std::fabs(c.spectrum->values[k] - *s));
        const double step = TickStep(2 * most, MostParts(kDifferenceHeight));
        const double span = most <= 0 ? 1 : std::ceil(most / step) * step;
        differences = Chart::Panel{plotTop + kSpectraHeight + kPanelGap, kDifferenceHeight, -span, span};
    }
    const Chart::Panel& lowest = differences ? *differences : spectra;
    const double axisTitle = lowest.top + lowest.height + 40;
    const double caption = axisTitle + 22;
    // (The caption in lines that the chart's width holds at the report's
    // larger type.)
    const std::vector<std::string> captionLines = WrappedLines(o.caption, kCaptionChars);
    const double captionEnd = caption + kCaptionRow * static_cast<double>(captionLines.size() - 1);
    // (The legend: each name in up to two lines, shortened inside where it
    // is longer, so that names that differ at their ends stay apart.)
    // (A band's curves named on their own under a heading of what they are.)
    const bool farthest = band && band->fromStandard && !band->outliers.empty();
    std::size_t legendRows = (band ? 1 : 0) + (farthest ? 1 : 0);
    for (const Curve& s : standards) legendRows += LegendLines(s.name).size();
    for (const Curve& c : curves) legendRows += LegendLines(c.name, c.keep).size();
    const double height = std::max(captionEnd + 16, plotTop + kLegendRow * static_cast<double>(legendRows) + 16);

    std::string svg;
    SvgStart(svg, kWidth, height, true, 12, {});
    SvgText(svg, kLeft + kPlotWidth / 2, 24, "middle", o.title, " font-size=\"15\"");
    for (std::size_t i = 0; i < bannerLines.size(); ++i)
        SvgText(svg, kLeft + kPlotWidth / 2, 44 + kCaptionRow * static_cast<double>(i), "middle", bannerLines[i],
                " class=\"simulated\" font-weight=\"bold\"");

    chart.axes(svg, spectra, "Reflectance (%)", !differences);
    if (band) {
        // The band: up the lowest values, back down the highest.
        svg += "<polygon fill=\"#1f77b4\" fill-opacity=\"0.18\" stroke=\"none\" points=\"";
        for (std::size_t k = 0; k < band->low.values.size(); ++k) {
            AppendSvgNumber(svg, chart.x(band->low.wavelength(k)));
            svg += ',';
            AppendFixed(svg, spectra.y(std::clamp(band->low.values[k], spectra.low, spectra.high)), 2);
            svg += ' ';
        }
        for (std::size_t k = band->high.values.size(); k-- > 0;) {
            AppendSvgNumber(svg, chart.x(band->high.wavelength(k)));
            svg += ',';
            AppendFixed(svg, spectra.y(std::clamp(band->high.values[k], spectra.low, spectra.high)), 2);
            svg += k ? " " : "";
        }
        svg += "\"><title>range of " + SamplesText(samples) + "</title></polygon>\n";
    }
    for (const Curve& c : curves) chart.curve(svg, spectra, c);
    for (const Curve& s : standards) chart.curve(svg, spectra, s);
    if (differences) {
        chart.axes(svg, *differences, "Sample \xE2\x88\x92 standard (%)", true);
        for (const Curve& c : curves)
            if (c.against) chart.curve(svg, *differences, c, c.against);
    }
    SvgText(svg, kLeft + kPlotWidth / 2, axisTitle, "middle", "Wavelength (nm)");
    if (!o.caption.empty())
        for (std::size_t i = 0; i < captionLines.size(); ++i)
            SvgText(svg, kLeft + kPlotWidth / 2, caption + kCaptionRow * static_cast<double>(i), "middle", captionLines[i],
                    " fill=\"#333\"");

    // The legend beside the plot area: the standard, the band, each curve.
    svg += "<g class=\"legend\">\n";
    double row = plotTop + 6;
    auto entry = [&](const char* colour, const char* dash, double width, const std::string& name, bool area,
                     bool marked = false, std::size_t keep = std::string::npos) {
        if (area) {
            SvgElement(svg, "rect")
                .number("x", kLegendX)
                .number("y", row - 6)
                .raw(" width=\"28\" height=\"10\"")
                .text("fill", colour)
                .raw(" fill-opacity=\"0.18\"")
                .end();
        } else {
            SvgElement line(svg, "line");
            line.number("x1", kLegendX).number("y1", row).number("x2", kLegendX + 28).number("y2", row);
            Stroke(line, colour, width, dash).end();
            if (marked) {
                SvgElement dot(svg, "circle");
                dot.number("cx", kLegendX + 14).number("cy", row).raw(" r=\"3.5\" fill=\"white\"");
                Stroke(dot, colour, 1.2, "").raw(" class=\"marker\"").end();
            }
        }
        for (const std::string& line : LegendLines(name, keep)) {
            SvgText(svg, kLegendTextX, row + 4, "start", line);
            row += kLegendRow;
        }
    };
    for (const Curve& s : standards) entry(s.colour, s.dash, s.width, s.name, false);
    if (band) entry("#1f77b4", "", 0, "range of " + SamplesText(samples), true);
    for (const Curve& c : curves) {
        entry(c.colour, c.dash, c.width, c.name, false, c.marked, c.keep);
        if (farthest && &c == &curves[band->means.size() - 1]) {
            SvgText(svg, kLegendX, row + 4, "start", "farthest from the standard:");
            row += kLegendRow;
        }
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace velto::cli
