#include "Html.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "Errors.h"
#include "Markup.h"
#include "Numbers.h"
#include "Output.h"
#include "Plot.h"

namespace velto::cli {

namespace {

// The style of every page: print margins that fit A4 and Letter (room
// for a running header and the page numbers), tables that keep their rows
// whole and repeat their heads, figures kept whole and filling the pages
// after the table, chart text no smaller than 8 pt on paper.
constexpr std::string_view kStyle = R"(@page { margin: 16mm 14mm; }
body { font-family: sans-serif; font-size: 10.5pt; line-height: 1.35; color: #000; background: #fff; margin: 1em auto; max-width: 180mm; }
h1 { font-size: 16pt; margin: 0 0 0.4em; }
h2 { font-size: 12.5pt; margin: 1.2em 0 0.4em; }
table { border-collapse: collapse; width: 100%; font-size: 8.5pt; }
th, td { border: 1px solid #999; padding: 2px 4px; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
td.colour { white-space: nowrap; }
td.name { overflow-wrap: anywhere; max-width: 45mm; }
h1, .summary, table.header td { overflow-wrap: anywhere; }
tr { break-inside: avoid; page-break-inside: avoid; }
table.header { width: auto; font-size: 9.5pt; }
table.header th { text-align: left; font-weight: normal; color: #333; }
.pass { background: #e2f3e2; }
.fail { background: #f8dcdc; font-weight: bold; }
.swatch { display: inline-block; width: 1.5em; height: 1.1em; border: 1px solid #555; vertical-align: middle; }
.swatch, .pass, .fail { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
figure { margin: 0.6em 0; }
figure svg { width: 100%; height: auto; }
figcaption { font-size: 9pt; color: #333; }
thead { display: table-header-group; }
figure, .plots { break-inside: avoid; page-break-inside: avoid; }
.spectra h2 { break-after: avoid; page-break-after: avoid; }
.spectra svg { font-size: 16px; }
.spectra svg text[font-size] { font-size: 19px; }
.over { font-weight: normal; }
.plots { display: flex; gap: 4mm; }
.plots figure { flex: 1; }
)";

void AppendNumber(std::string& out, double v, int decimals = 4) { AppendFixed(out, v, decimals); }

// The most of a name or header text the page shows (the whole of it in the
// row's tooltip): a name of any length leaves the values on the page.
constexpr std::size_t kMostShown = 200;

void AppendShown(std::string& out, std::string_view text) { AppendMarkupText(out, Shortened(text, kMostShown)); }

// A tick step that divides the span into at most eight parts (a power of
// ten beyond the list's steps).
double NiceStep(double span) {
    for (double step : {0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0})
        if (span / step <= 8) return step;
    return std::pow(10, std::ceil(std::log10(span / 8)));
}

// A grid line's stroke: darker at 0.
const char* GridStroke(double v) { return std::fabs(v) < 1e-9 ? "#666" : "#ddd"; }

// A tick's label: two decimals on a step below 1.
std::string TickLabel(double v, double step) {
    std::string label;
    AppendNumber(label, v, step < 1 ? 2 : 0);
    return label;
}

std::string Verdict(const std::optional<bool>& pass) {
    if (!pass) return "";
    return *pass ? "PASS" : "FAIL";
}

// A mark's sample number beside it, and its tooltip.
void MarkLabel(std::string& s, double x, double y, const ReportRow& row) {
    SvgText(s, x, y, "start", std::to_string(row.sample->sample), " class=\"label\" font-size=\"11\" fill=\"#333\"");
}

// A sample's mark: a circle where it passes, a cross where it fails
// (shapes as well as colours), its sample number beside it.
void Mark(std::string& s, double px, double py, const ReportRow& row) {
    const bool failed = row.check->pass && !*row.check->pass;
    const std::string tooltip = std::to_string(row.sample->sample) + " " + row.sample->name + ": " + Verdict(row.check->pass);
    if (failed) {
        SvgElement path(s, "path");
        path.text("data-sample", std::to_string(row.sample->sample));
        s += " class=\"fail\" d=\"M";
        AppendSvgNumber(s, px - 4);
        s += ' ';
        AppendSvgNumber(s, py - 4);
        path.raw("l8 8m0 -8l-8 8\" stroke=\"#c00\" stroke-width=\"2\"").title(tooltip);
    } else {
        SvgElement(s, "circle")
            .text("data-sample", std::to_string(row.sample->sample))
            .raw(" class=\"sample\"")
            .number("cx", px)
            .number("cy", py)
            .raw(" r=\"3.5\" fill=\"none\" stroke=\"#060\" stroke-width=\"1.5\"")
            .title(tooltip);
    }
    MarkLabel(s, px + 5, py - 5, row);
}

// What the shape stands for, in a tooltip and the captions.
std::string ShapeMeaning(const QcReport& r) {
    std::string what;
    if (r.tolerances.total) {
        what = r.equation + " ";
        AppendNumber(what, *r.tolerances.total, r.tolerances.decimals());
    }
    const std::pair<const char*, const std::optional<double>*> terms[] = {
        {"lightness", &r.tolerances.lightness}, {"chroma", &r.tolerances.chroma}, {"hue", &r.tolerances.hue}};
    for (const auto& [name, limit] : terms) {
        if (!*limit) continue;
        what += what.empty() ? "" : ", ";
        what += name;
        what += ' ';
        AppendNumber(what, **limit, r.tolerances.decimals());
    }
    return what;
}

// The samples around the standard in the a*b* plane, and the outline of
// the colours that pass at dL* 0 (the tolerances' exact shape).
std::string AbPlot(const QcReport& r) {
    constexpr double kSize = 340, kMargin = 44, kPlot = kSize - 2 * kMargin;
    const std::vector<std::array<double, 2>> none;
    const std::vector<std::array<double, 2>>& outline = r.shape ? r.shape->outline : none;
    double most = 0;
    for (const ReportRow& row : r.rows)
        most = std::max({most, std::fabs(row.check->cielab[1]), std::fabs(row.check->cielab[2])});
    for (const auto& p : outline) most = std::max({most, std::fabs(p[0]), std::fabs(p[1])});
    const double step = NiceStep(2 * std::max(most * 1.15, 0.5));
    const double span = std::ceil(std::max(most * 1.15, 0.5) / step) * step;
    auto x = [&](double da) { return kMargin + (da + span) / (2 * span) * kPlot; };
    auto y = [&](double db) { return kMargin + (span - db) / (2 * span) * kPlot; };
    std::string s;
    SvgStart(s, kSize, kSize, false, 12, "ab");
    for (double v : Ticks(-span, span, step)) {
        const char* stroke = GridStroke(v);
        SvgLine(s, x(v), kMargin, x(v), kMargin + kPlot, stroke);
        SvgLine(s, kMargin, y(v), kMargin + kPlot, y(v), stroke);
        const std::string label = TickLabel(v, step);
        SvgText(s, x(v), kMargin + kPlot + 14, "middle", label);
        SvgText(s, kMargin - 4, y(v) + 4, "end", label);
    }
    s += "<text x=\"170\" y=\"334\" text-anchor=\"middle\">\xCE\x94" "a* (redder +, greener \xE2\x88\x92)</text>\n";
    s += "<text transform=\"translate(12 170) rotate(-90)\" text-anchor=\"middle\">\xCE\x94" "b* (yellower +, bluer "
         "\xE2\x88\x92)</text>\n";
    if (!outline.empty()) {
        SvgElement path(s, "path");
        s += " class=\"tolerance\" d=\"";
        for (std::size_t i = 0; i < outline.size(); ++i) {
            s += i ? " L" : "M";
            AppendSvgNumber(s, x(outline[i][0]));
            s += ' ';
            AppendSvgNumber(s, y(outline[i][1]));
        }
        path.raw("Z\" fill=\"none\" stroke=\"#000\" stroke-dasharray=\"5 3\"").title("passes inside: " + ShapeMeaning(r));
    }
    SvgElement(s, "circle").number("cx", x(0)).number("cy", y(0)).raw(" r=\"3\" fill=\"#000\"").title("standard");
    for (const ReportRow& row : r.rows)
        Mark(s, x(std::clamp(row.check->cielab[1], -span, span)), y(std::clamp(row.check->cielab[2], -span, span)), row);
    return s + "</svg>\n";
}

// Each sample's dL* in the order of the table, and the band of dL* that
// passes at the standard's a* and b*.
std::string LPlot(const QcReport& r) {
    constexpr double kW = 340, kH = 340, kLeft = 44, kTop = 20, kPlotW = kW - kLeft - 12, kPlotH = kH - kTop - 44;
    const ToleranceShape none;
    const std::optional<double>& lighter = (r.shape ? *r.shape : none).lighter;
    const std::optional<double>& darker = (r.shape ? *r.shape : none).darker;
    double most = std::max(lighter.value_or(0), darker.value_or(0));
    for (const ReportRow& row : r.rows) most = std::max(most, std::fabs(row.check->cielab[0]));
    const double step = NiceStep(2 * std::max(most * 1.15, 0.5));
    const double span = std::ceil(std::max(most * 1.15, 0.5) / step) * step;
    auto y = [&](double dl) { return kTop + (span - dl) / (2 * span) * kPlotH; };
    const double n = static_cast<double>(std::max<std::size_t>(r.rows.size(), 1));
    auto x = [&](std::size_t i) { return kLeft + (static_cast<double>(i) + 0.5) / n * kPlotW; };
    std::string s;
    SvgStart(s, kW, kH, false, 12, "lightness");
    if (lighter || darker) {
        // (A side no limit bounds reaches the plot's edge.)
        const double top = y(lighter.value_or(span)), bottom = y(-darker.value_or(span));
        SvgElement(s, "rect")
            .raw(" class=\"tolerance\"")
            .number("x", kLeft)
            .number("y", top)
            .number("width", kPlotW)
            .number("height", bottom - top)
            .raw(" fill=\"#000\" fill-opacity=\"0.07\" stroke=\"#000\" stroke-dasharray=\"5 3\"")
            .title("passes inside: " + ShapeMeaning(r));
    }
    for (double v : Ticks(-span, span, step)) {
        SvgLine(s, kLeft, y(v), kLeft + kPlotW, y(v), GridStroke(v));
        SvgText(s, kLeft - 4, y(v) + 4, "end", TickLabel(v, step));
    }
    s += "<text x=\"190\" y=\"334\" text-anchor=\"middle\">samples, in the table's order</text>\n";
    s += "<text transform=\"translate(12 160) rotate(-90)\" text-anchor=\"middle\">\xCE\x94L* (lighter +, darker "
         "\xE2\x88\x92)</text>\n";
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        Mark(s, x(i), y(std::clamp(r.rows[i].check->cielab[0], -span, span)), r.rows[i]);
    return s + "</svg>\n";
}

// Text as a CSS string's content (the running header's): quotes, the
// backslash, line breaks and "<" (no "</style>") as escapes.
void AppendCssString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '<' || static_cast<unsigned char>(c) < 0x20) {
            out += '\\';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += kHex[static_cast<unsigned char>(c) & 15];
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
}

void Swatch(std::string& out, const std::array<double, 3>& xyz, std::string_view what) {
    out += "<span class=\"swatch\" style=\"background:";
    out += SrgbHex(xyz);
    out += "\" title=\"";
    out += what;
    out += "\"></span>";
}

}  // namespace

std::string HtmlPage(const std::string& title, const std::string& body, std::string_view style) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendMarkupText(page, Shortened(title, kMostShown));
    page += "</title>\n<style>\n";
    page += kStyle;
    page += style;
    page += "</style>\n</head>\n<body>\n";
    page += body;
    page += "</body>\n</html>\n";
    return page;
}

std::string SrgbHex(const std::array<double, 3>& xyz) {
    // XYZ to linear sRGB (IEC 61966-2-1), then its transfer function.
    const double X = xyz[0] / 100, Y = xyz[1] / 100, Z = xyz[2] / 100;
    const double linear[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                              0.0557 * X - 0.2040 * Y + 1.0570 * Z};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex = "#";
    for (double c : linear) {
        c = std::clamp(std::isfinite(c) ? c : 0.0, 0.0, 1.0);
        const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        const int byte = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

std::string HtmlReport(const QcReport& r) {
    std::string b = "<h1>";
    AppendShown(b, r.title);
    b += "</h1>\n<table class=\"header\">\n";
    for (const auto& [label, value] : r.header) {
        b += "<tr><th>";
        AppendMarkupText(b, label);
        b += "</th><td>";
        AppendShown(b, value);
        b += "</td></tr>\n";
    }
    b += "</table>\n";

    // The summary: counts, mean and largest difference, the failing rows.
    std::vector<Check> checks;
    checks.reserve(r.rows.size());
    for (const ReportRow& row : r.rows) checks.push_back(*row.check);
    const Summary sum = Summarize(checks);
    b += "<h2>Summary</h2>\n<p class=\"summary\">" + std::to_string(sum.rows) + " sample" + (sum.rows == 1 ? "" : "s");
    if (r.tolerances.any()) b += ": " + std::to_string(sum.passed) + " PASS, " + std::to_string(sum.failed) + " FAIL";
    const int decimals = r.tolerances.decimals();
    if (sum.rows > 0) {
        b += "; " + r.equation + " mean ";
        AppendNumber(b, sum.mean, decimals);
        b += ", largest ";
        AppendNumber(b, sum.largest, decimals);
        b += " (";
        AppendShown(b, r.rows[sum.largestRow].sample->name);
        b += ")";
    }
    b += ".";
    for (std::size_t i = 0; i < sum.failing.size(); ++i) {
        b += i ? ", " : " Failing: ";
        AppendShown(b, r.rows[sum.failing[i]].sample->name);
        if (i + 1 == sum.failing.size()) b += ".";
    }
    b += "</p>\n";

    // The table of samples.
    b += "<h2>Samples</h2>\n<table class=\"samples\">\n<thead><tr><th>#</th><th>Name</th><th>Colour</th><th>L*</th>"
         "<th>a*</th><th>b*</th><th>\xCE\x94L*</th><th>\xCE\x94" "a*</th><th>\xCE\x94" "b*</th><th>\xCE\x94" "C*</th>"
         "<th>\xCE\x94H*</th>";
    if (!r.rows.empty())
        for (const auto& t : r.rows.front().check->terms) {
            b += "<th>";
            AppendMarkupText(b, t.first);
            b += "</th>";
        }
    b += "<th>";
    AppendMarkupText(b, r.equation);
    b += "</th><th>Verdict</th></tr></thead>\n<tbody>\n";
    for (const ReportRow& row : r.rows) {
        const Check& c = *row.check;
        b += c.pass ? (*c.pass ? "<tr class=\"pass\">" : "<tr class=\"fail\">") : "<tr>";
        b += "<td class=\"n\">" + std::to_string(row.sample->sample) + "</td><td class=\"name\"";
        if (row.sample->name.size() > kMostShown) {
            b += " title=\"";
            AppendMarkupText(b, row.sample->name);
            b += '"';
        }
        b += '>';
        AppendShown(b, row.sample->name);
        if (!row.sample->component.empty()) b += " " + row.sample->component;
        b += "</td><td class=\"colour\">";
        Swatch(b, row.standardXyz, "standard");
        Swatch(b, row.sampleXyz, "sample");
        b += "</td>";
        auto cell = [&b](double v, int places) {
            b += "<td class=\"n\">";
            AppendNumber(b, v, places);
            b += "</td>";
        };
        // (L*a*b* as the differences were computed from them: under the
        // report's condition, never a file's own colour values.)
        if (c.lab)
            for (double v : *c.lab) cell(v, 2);
        else
            b += "<td></td><td></td><td></td>";
        for (double v : c.cielab) cell(v, decimals);
        for (const auto& t : c.terms) cell(t.second, decimals);
        cell(c.total, decimals);
        b += "<td class=\"verdict\">" + Verdict(c.pass);
        if (!c.over.empty()) {
            b += ": <span class=\"over\">";
            AppendMarkupText(b, c.over);
            b += "</span>";
        }
        b += "</td></tr>\n";
    }
    b += "</tbody>\n</table>\n";

    // Where the samples lie against the tolerance.
    b += "<div class=\"plots\">\n<figure>\n" + AbPlot(r) + "<figcaption>a*b*: the samples around the standard";
    if (r.shape && !r.shape->outline.empty()) {
        b += "; inside the dashed line a colour of the standard's L* passes (";
        AppendMarkupText(b, ShapeMeaning(r));
        b += ")";
    }
    b += "</figcaption>\n</figure>\n<figure>\n" + LPlot(r) + "<figcaption>L*: each sample's lightness difference";
    if (r.shape && (r.shape->lighter || r.shape->darker)) {
        b += "; inside the band a colour of the standard's a* and b* passes (\xCE\x94L* ";
        if (r.shape->darker) AppendNumber(b, -*r.shape->darker, decimals);
        b += " to ";
        if (r.shape->lighter) AppendNumber(b, *r.shape->lighter, decimals);
        b += ")";
    }
    b += "</figcaption>\n</figure>\n</div>\n";

    // The spectra, on a page of their own.
    std::vector<Reading> samples;
    samples.reserve(r.rows.size());
    for (const ReportRow& row : r.rows) samples.push_back(*row.sample);
    PlotOptions p;
    p.title = "Spectra";
    p.caption = r.caption;
    p.standard = r.rows.empty() ? nullptr : r.rows.front().standard;
    b += "<section class=\"spectra\">\n<h2>Spectra</h2>\n<figure>\n" + SvgPlot(samples, p) + "</figure>\n</section>\n";
    // Every printed page: the standard and the date above, the page's
    // number below.
    std::string style = "@page { @top-left { content: ";
    AppendCssString(style, "QC report \xC2\xB7 standard " + r.standard + " \xC2\xB7 " + r.date);
    style += "; font-size: 8.5pt; } @bottom-right { content: \"page \" counter(page) \" of \" counter(pages); "
             "font-size: 8.5pt; } }\n";
    return HtmlPage(r.title, b, style);
}

QcReport ReportOf(const Series& series, const ReferenceInfo& ref, const std::string& operatorName,
                const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                const std::vector<Check>& checks, const DifferenceSetup& setup) {
    QcReport r;
    r.title = "QC report: " + std::to_string(samples.size()) + " sample" + (samples.size() == 1 ? "" : "s") +
              " against " + ref.name;
    auto add = [&r](const char* label, const std::string& value) {
        if (!value.empty()) r.header.emplace_back(label, value);
    };
    add("Instrument", series.port);
    add("Model", series.model);
    add("Serial number", series.serial);
    add("Date", series.created.empty() ? "not recorded" : series.created);
    add("Operator", operatorName);
    std::string conditions;
    for (const auto& [name, value] : series.conditions) conditions += (conditions.empty() ? "" : ", ") + name + " " + value;
    add("Conditions", conditions);
    add("Observer and illuminant", ref.condition);
    add("Standard", ref.name + (ref.file.empty() ? "" : " (" + ref.file + ")"));
    add("Equation", ref.equation + (ref.factors.empty() ? "" : " " + ref.factors));
    add("Tolerances", ref.tolerance.empty() ? "none" : ref.tolerance);
    r.equation = ref.equation;
    r.tolerances = setup.tolerances;
    r.standard = ref.name;
    r.date = series.created.empty() ? "date not recorded" : series.created;
    if (!standards.empty()) {
        r.shape = ShapeOf(standards.front(), setup);
        if (const std::optional<std::array<double, 3>>& lab = checks.empty() ? std::nullopt : checks.front().standardLab;
            lab && standards.size() == 1) {
            std::string values;
            for (std::size_t i = 0; i < 3; ++i) {
                values += i ? ", " : "";
                AppendNumber(values, (*lab)[i], 2);
            }
            add("Standard's L*, a*, b*", values);
        }
    }
    r.caption = PlotCaption(series);
    // The swatches: each spectrum's XYZ under D65 and the 2-degree
    // observer, the condition sRGB is defined for.
    auto xyz = [](const Reading& reading) {
        const Spectrum& sp = reading.spectrum;
        return velto::color(sp.values, velto::Range{sp.start, sp.end(), sp.step}, velto::ColorSpace::xyz,
                            velto::Observer::two_degree, velto::Illuminant::d65)
            .values;
    };
    std::vector<std::array<double, 3>> standardXyz;
    standardXyz.reserve(standards.size());
    for (const Reading& s : standards) standardXyz.push_back(xyz(s));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t k = standards.size() == 1 ? 0 : i;
        r.rows.push_back(ReportRow{&samples[i], &standards[k], &checks[i], xyz(samples[i]), standardXyz[k]});
    }
    return r;
}

void AddReportOptions(CLI::App& app, std::string& report, std::string& operatorName) {
    app.add_option("--report", report,
                   "writes a QC report: one HTML page (nothing beside it) with the header, every sample's values, "
                   "differences and verdict, the summary, a*b* and L* plots and the spectra; it prints on A4 and Letter")
        ->type_name("FILE.html");
    app.add_option("--operator", operatorName, "the operator's name in the report's header")->type_name("NAME");
}

void RefuseExistingReport(const std::string& path, bool force) {
    if (path.empty()) return;
    const std::size_t dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext != "html" && ext != "htm") throw UsageError("--report " + path + ": the report is an HTML page (FILE.html)");
    std::error_code ec;
    if (!force && std::filesystem::exists(path, ec))
        throw UsageError(path + " exists already: give --force to overwrite it, or another --report FILE");
}

void WriteReport(const std::string& path, bool force, const QcReport& report) {
    // (The page made before the file is: a page that cannot be made leaves
    // no file.)
    const std::string page = HtmlReport(report);
    Output out(path, force);
    out.append(page);
    out.close();
}

}  // namespace velto::cli
