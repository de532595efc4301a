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
// whole and repeat their heads, figures kept whole, the spectra on pages
// of their own, chart text no smaller than 8 pt on paper. The samples'
// table fits the body with every equation's columns: a sample takes two
// lines where the equation has weighted terms (each under the difference
// it weights), and the Name column is wide enough for a usual name, broken
// only inside a word longer than it.
constexpr std::string_view kStyle = R"(@page { margin: 16mm 14mm; }
body { font-family: sans-serif; font-size: 10.5pt; line-height: 1.35; color: #000; background: #fff; margin: 1em auto; max-width: 180mm; }
h1 { font-size: 16pt; margin: 0 0 0.4em; }
h2 { font-size: 12.5pt; margin: 1.2em 0 0.4em; }
table { border-collapse: collapse; width: 100%; font-size: 8.5pt; }
th, td { border: 1px solid #999; padding: 2px 4px; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
td.colour { white-space: nowrap; }
td.name { overflow-wrap: anywhere; width: 24mm; }
h1, .summary, table.header td { overflow-wrap: anywhere; }
tr, tbody { break-inside: avoid; page-break-inside: avoid; }
table.header { width: auto; font-size: 9.5pt; }
table.header th { text-align: left; font-weight: normal; color: #333; }
table.samples th, table.samples td { padding: 1px 3px; border-top: none; border-bottom: none; }
table.samples thead tr:first-child th, table.samples tbody tr:first-child td { border-top: 1px solid #999; }
table.samples { border-bottom: 1px solid #999; }
table.samples th { font-weight: bold; }
table.samples tr.terms th, table.samples tr.terms td { font-style: italic; font-weight: normal; color: #333; }
td.verdict { min-width: 18mm; }
.pass { background: #e2f3e2; }
.fail { background: #f8dcdc; }
.fail td.verdict, .fail td.name { font-weight: bold; }
.swatch { display: inline-block; width: 1.2em; height: 1.1em; border: 1px solid #555; vertical-align: middle; }
.swatch, .pass, .fail { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
figure { margin: 0.6em 0; }
figure svg { width: 100%; height: auto; }
figcaption { font-size: 9pt; color: #333; }
thead { display: table-header-group; }
figure, .plots { break-inside: avoid; page-break-inside: avoid; }
.spectra { break-before: page; page-break-before: always; }
.spectra h2 { break-after: avoid; page-break-after: avoid; margin-top: 0; }
.spectra svg { font-size: 16px; }
.spectra svg text[font-size] { font-size: 19px; }
.over { font-weight: normal; }
.plots { display: flex; gap: 4mm; }
.plots figure { flex: 1; }
)";

void AppendNumber(std::string& out, double v, int decimals = 4) { AppendFixed(out, v, decimals); }

// The most of a name or header text the page shows (the whole of it in the
// row's tooltip): a name of any length leaves the values on the page. In
// the table's Name column less: a name without spaces stays a few lines.
constexpr std::size_t kMostShown = 200;
constexpr std::size_t kMostInCell = 64;

void AppendShown(std::string& out, std::string_view text, std::size_t most = kMostShown) {
    AppendMarkupText(out, Shortened(text, most));
}

// A row's sample as the page names it: its name, and its component where
// it has one ("r6 SCE").
std::string RowName(const ReportRow& row) {
    return row.sample->component.empty() ? row.sample->name : row.sample->name + " " + row.sample->component;
}

// The rows of one component (or all rows, where none names one), and the
// standard they are judged against where they share one.
struct Group {
    std::string component;
    std::vector<const ReportRow*> rows;
    const Reading* standard = nullptr;
};

bool SameSpectrum(const Reading& a, const Reading& b) {
    return a.spectrum.start == b.spectrum.start && a.spectrum.step == b.spectrum.step && a.spectrum.values == b.spectrum.values;
}

// The groups in the order their first rows come.
std::vector<Group> GroupsOf(const std::vector<ReportRow>& rows) {
    std::vector<Group> groups;
    for (const ReportRow& row : rows) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.component == row.sample->component; });
        if (it == groups.end()) {
            groups.push_back(Group{row.sample->component, {}, row.standard});
            it = groups.end() - 1;
        } else if (it->standard && (!row.standard || !SameSpectrum(*it->standard, *row.standard))) {
            it->standard = nullptr;
        }
        it->rows.push_back(&row);
    }
    return groups;
}

// The samples the rows are readings of: SCI and SCE readings of one sample
// (one sample number) count once.
std::size_t SampleCount(const std::vector<ReportRow>& rows) {
    const bool components = std::any_of(rows.begin(), rows.end(), [](const ReportRow& r) { return !r.sample->component.empty(); });
    if (!components) return rows.size();
    std::vector<int> numbers;
    for (const ReportRow& r : rows) numbers.push_back(r.sample->sample);
    std::sort(numbers.begin(), numbers.end());
    return static_cast<std::size_t>(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
}

// A tick step that divides the span into at most eight parts (a power of
// ten beyond the list's steps).
double NiceStep(double span) {
    for (double step : {0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0})
        if (span / step <= 8) return step;
    return std::pow(10, std::ceil(std::log10(span / 8)));
}

// A grid line's stroke: darker at 0.
const char* GridStroke(double v) { return std::fabs(v) < 1e-9 ? "#666" : "#ddd"; }

std::string Verdict(const std::optional<bool>& pass) {
    if (!pass) return "";
    return *pass ? "PASS" : "FAIL";
}

// A tolerance chart's frame (in its own units): the plot area, the axis
// titles and tick labels around it, clear of each other.
constexpr double kChartWidth = 340, kChartHeight = 324;
constexpr double kPlotLeft = 60, kPlotTop = 12, kPlotSide = 268;
constexpr double kPlotRight = kPlotLeft + kPlotSide, kPlotBottom = kPlotTop + kPlotSide;
constexpr double kAxisTitleX = 14, kAxisTitleY = kChartHeight - 8;
constexpr double kCentreX = kPlotLeft + kPlotSide / 2, kCentreY = kPlotTop + kPlotSide / 2;

// How a sample's mark reads: a circle passes, a cross fails, a triangle
// fails on a difference the chart does not show (it lies inside the
// tolerance's line there).
enum class MarkKind { pass, fail, failElsewhere };

MarkKind KindOf(const ReportRow& row, bool insideShape) {
    if (!row.check->pass || *row.check->pass) return MarkKind::pass;
    return insideShape ? MarkKind::failElsewhere : MarkKind::fail;
}

// The sample numbers beside the marks: each on the first side of its mark
// where it overlaps no mark, no other number and nothing outside the plot
// area; none where every side is taken (the mark's tooltip still names
// it), so that no two numbers print over each other.
class MarkLabels {
public:
    void mark(double x, double y) { taken_.push_back({x - 5, y - 5, x + 5, y + 5}); }
    // A line across the plot at y (a band's edge) that no number covers.
    void line(double y) { taken_.push_back({kPlotLeft, y - 1.5, kPlotRight, y + 1.5}); }

    bool place(std::string& s, double x, double y, const std::string& text) {
        static constexpr struct {
            double dx, dy;
            const char* anchor;
        } kSides[] = {{6, -5, "start"}, {6, 12, "start"}, {-6, -5, "end"}, {-6, 12, "end"},
                      {0, -8, "middle"}, {0, 17, "middle"}, {8, 4, "start"}, {-8, 4, "end"}};
        const double width = 6.4 * static_cast<double>(text.size());
        for (const auto& side : kSides) {
            const double lx = x + side.dx, ly = y + side.dy;
            const double x0 = *side.anchor == 's' ? lx : *side.anchor == 'e' ? lx - width : lx - width / 2;
            const Box box{x0, ly - 9, x0 + width, ly + 2};
            if (box.x0 < kPlotLeft || box.x1 > kPlotRight || box.y0 < kPlotTop || box.y1 > kPlotBottom) continue;
            if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& b) { return b.overlaps(box); })) continue;
            taken_.push_back(box);
            SvgText(s, lx, ly, side.anchor, text, " class=\"label\" font-size=\"11\" fill=\"#333\"");
            return true;
        }
        ++omitted_;
        return false;
    }
    std::size_t omitted() const { return omitted_; }

private:
    struct Box {
        double x0, y0, x1, y1;
        bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    };
    std::vector<Box> taken_;
    std::size_t omitted_ = 0;
};

// A sample's mark (shapes as well as colours) with its tooltip.
void Mark(std::string& s, double px, double py, const ReportRow& row, MarkKind kind) {
    const std::string number = std::to_string(row.sample->sample);
    // (The number beside it comes after every mark: see MarkLabels.)
    const std::string tooltip = number + " " + RowName(row) + ": " + Verdict(row.check->pass) +
                                (kind == MarkKind::failElsewhere ? " (on a difference this chart does not show)" : "");
    if (kind == MarkKind::pass) {
        SvgElement(s, "circle")
            .text("data-sample", number)
            .raw(" class=\"sample\"")
            .number("cx", px)
            .number("cy", py)
            .raw(" r=\"3.5\" fill=\"none\" stroke=\"#060\" stroke-width=\"1.5\"")
            .title(tooltip);
        return;
    }
    SvgElement path(s, "path");
    path.text("data-sample", number);
    const bool cross = kind == MarkKind::fail;
    s += cross ? " class=\"fail\" d=\"M" : " class=\"fail elsewhere\" d=\"M";
    AppendSvgNumber(s, px - 4);
    s += ' ';
    AppendSvgNumber(s, py - (cross ? 4 : -3));
    path.raw(cross ? "l8 8m0 -8l-8 8\" stroke=\"#c00\" stroke-width=\"2\"" : "l4 -7.5l4 7.5z\" fill=\"none\" stroke=\"#c00\" stroke-width=\"1.5\"")
        .title(tooltip);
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

// Whether (da, db) lies inside the outline (the crossings of a ray).
bool InsideOutline(const std::vector<std::array<double, 2>>& outline, double a, double b) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const auto& p = outline[i];
        const auto& q = outline[j];
        if ((p[1] > b) != (q[1] > b) && a < (q[0] - p[0]) * (b - p[1]) / (q[1] - p[1]) + p[0]) inside = !inside;
    }
    return inside;
}

// The span either side of zero and the grid step of an axis that holds
// `most`.
std::pair<double, double> AxisOf(double most) {
    const double reach = std::max(most * 1.15, 0.5);
    const double step = NiceStep(2 * reach);
    return {std::ceil(reach / step) * step, step};
}

// What a chart shows of its marks, for its caption: which mark is which,
// and the numbers left out.
struct ChartMarks {
    bool elsewhere = false;
    std::size_t omitted = 0;
};

// The marks of the rows at their points, then their numbers.
template <typename Point>
ChartMarks DrawMarks(std::string& s, const std::vector<const ReportRow*>& rows, Point point,
                     const std::vector<double>& lines = {}) {
    ChartMarks seen;
    MarkLabels labels;
    for (double y : lines) labels.line(y);
    std::vector<std::pair<double, double>> at;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [px, py, inside] = point(i);
        const MarkKind kind = KindOf(*rows[i], inside);
        seen.elsewhere = seen.elsewhere || kind == MarkKind::failElsewhere;
        Mark(s, px, py, *rows[i], kind);
        labels.mark(px, py);
        at.emplace_back(px, py);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) labels.place(s, at[i].first, at[i].second, std::to_string(rows[i]->sample->sample));
    seen.omitted = labels.omitted();
    return seen;
}

void AxisTitles(std::string& s, std::string_view x, std::string_view y) {
    SvgText(s, kCentreX, kAxisTitleY, "middle", x);
    s += "<text transform=\"translate(";
    AppendSvgNumber(s, kAxisTitleX);
    s += ' ';
    AppendSvgNumber(s, kCentreY);
    s += ") rotate(-90)\" text-anchor=\"middle\">";
    AppendMarkupText(s, y);
    s += "</text>\n";
}

// The samples around the standard in the a*b* plane, and the outline of
// the colours that pass at the standard's L* (the tolerances' exact
// shape there).
std::string AbPlot(const QcReport& r, const Group& g, const ToleranceShape* shape, ChartMarks& seen) {
    const std::vector<std::array<double, 2>> none;
    const std::vector<std::array<double, 2>>& outline = shape ? shape->outline : none;
    double most = 0;
    for (const ReportRow* row : g.rows)
        most = std::max({most, std::fabs(row->check->cielab[1]), std::fabs(row->check->cielab[2])});
    for (const auto& p : outline) most = std::max({most, std::fabs(p[0]), std::fabs(p[1])});
    const auto [span, step] = AxisOf(most);
    auto x = [&, span = span](double da) { return kPlotLeft + (da + span) / (2 * span) * kPlotSide; };
    auto y = [&, span = span](double db) { return kPlotTop + (span - db) / (2 * span) * kPlotSide; };
    std::string s;
    SvgStart(s, kChartWidth, kChartHeight, false, 12, "ab");
    for (double v : Ticks(-span, span, step)) {
        const char* stroke = GridStroke(v);
        SvgLine(s, x(v), kPlotTop, x(v), kPlotBottom, stroke);
        SvgLine(s, kPlotLeft, y(v), kPlotRight, y(v), stroke);
        const std::string label = TickLabel(v, step);
        SvgText(s, x(v), kPlotBottom + 16, "middle", label);
        SvgText(s, kPlotLeft - 6, y(v) + 4, "end", label);
    }
    AxisTitles(s, "\xCE\x94" "a* (redder +, greener \xE2\x88\x92)", "\xCE\x94" "b* (yellower +, bluer \xE2\x88\x92)");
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
    seen = DrawMarks(s, g.rows, [&, span = span](std::size_t i) {
        const auto& d = g.rows[i]->check->cielab;
        return std::tuple{x(std::clamp(d[1], -span, span)), y(std::clamp(d[2], -span, span)),
                          !outline.empty() && InsideOutline(outline, d[1], d[2])};
    });
    return s + "</svg>\n";
}

// Each sample's dL* in the order of the table, and the band of dL* that
// passes at the standard's a* and b*.
std::string LPlot(const QcReport& r, const Group& g, const ToleranceShape* shape, ChartMarks& seen) {
    const std::optional<double> lighter = shape ? shape->lighter : std::nullopt;
    const std::optional<double> darker = shape ? shape->darker : std::nullopt;
    double most = std::max(lighter.value_or(0), darker.value_or(0));
    for (const ReportRow* row : g.rows) most = std::max(most, std::fabs(row->check->cielab[0]));
    const auto [span, step] = AxisOf(most);
    auto y = [&, span = span](double dl) { return kPlotTop + (span - dl) / (2 * span) * kPlotSide; };
    const double n = static_cast<double>(std::max<std::size_t>(g.rows.size(), 1));
    auto x = [&](std::size_t i) { return kPlotLeft + (static_cast<double>(i) + 0.5) / n * kPlotSide; };
    std::string s;
    SvgStart(s, kChartWidth, kChartHeight, false, 12, "lightness");
    std::vector<double> edges;
    if (lighter) edges.push_back(y(*lighter));
    if (darker) edges.push_back(y(-*darker));
    if (lighter || darker) {
        // (A side no limit bounds reaches the plot's edge.)
        const double top = y(lighter.value_or(span)), bottom = y(-darker.value_or(span));
        SvgElement(s, "rect")
            .raw(" class=\"tolerance\"")
            .number("x", kPlotLeft)
            .number("y", top)
            .number("width", kPlotSide)
            .number("height", bottom - top)
            .raw(" fill=\"#000\" fill-opacity=\"0.07\" stroke=\"#000\" stroke-dasharray=\"5 3\"")
            .title("passes inside: " + ShapeMeaning(r));
    }
    for (double v : Ticks(-span, span, step)) {
        SvgLine(s, kPlotLeft, y(v), kPlotRight, y(v), GridStroke(v));
        SvgText(s, kPlotLeft - 6, y(v) + 4, "end", TickLabel(v, step));
    }
    AxisTitles(s, "samples, in the table's order", "\xCE\x94L* (lighter +, darker \xE2\x88\x92)");
    seen = DrawMarks(s, g.rows, [&, span = span](std::size_t i) {
        const double dl = g.rows[i]->check->cielab[0];
        const bool inside = (lighter || darker) && dl < lighter.value_or(HUGE_VAL) && dl > -darker.value_or(HUGE_VAL);
        return std::tuple{x(i), y(std::clamp(dl, -span, span)), inside};
    }, edges);
    return s + "</svg>\n";
}

// The end of a chart's caption: which mark is which, and the numbers left
// out.
void AppendMarksCaption(std::string& b, const ChartMarks& seen, std::string_view notShown) {
    b += ". A circle passes, a cross fails";
    if (seen.elsewhere) {
        b += ", a triangle fails on ";
        b += notShown;
        b += ", which this chart does not show";
    }
    b += '.';
    if (seen.omitted > 0)
        b += " " + std::to_string(seen.omitted) + " sample number" + (seen.omitted == 1 ? " is" : "s are") +
             " left out where marks crowd (each mark's tooltip names its sample).";
}

// Text as a CSS string's content (the running header's): quotes, the
// backslash, controls and "<" (no "</style>") as escapes. (The text as
// AppendShownText gives it: the characters the page shows elsewhere.)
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
    const std::vector<Group> groups = GroupsOf(r.rows);
    const bool components = groups.size() > 1 || (!groups.empty() && !groups.front().component.empty());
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

    // The summary: counts, mean and largest difference, the failing rows
    // (each reading of an SCI+SCE sample by its component).
    std::vector<Check> checks;
    checks.reserve(r.rows.size());
    for (const ReportRow& row : r.rows) checks.push_back(*row.check);
    const Summary sum = Summarize(checks);
    const std::size_t samples = SampleCount(r.rows);
    b += "<h2>Summary</h2>\n<p class=\"summary\">" + std::to_string(samples) + " sample" + (samples == 1 ? "" : "s");
    if (components) {
        b += ", each as ";
        for (std::size_t i = 0; i < groups.size(); ++i) {
            b += i == 0 ? "" : i + 1 == groups.size() ? " and " : ", ";
            AppendMarkupText(b, groups[i].component.empty() ? "one spectrum" : groups[i].component);
        }
        b += ": " + std::to_string(sum.rows) + " reading" + (sum.rows == 1 ? "" : "s");
    }
    if (r.tolerances.any()) b += ": " + std::to_string(sum.passed) + " PASS, " + std::to_string(sum.failed) + " FAIL";
    const int decimals = r.tolerances.decimals();
    if (sum.rows > 0) {
        b += "; " + r.equation + " mean ";
        AppendNumber(b, sum.mean, decimals);
        b += ", largest ";
        AppendNumber(b, sum.largest, decimals);
        b += " (";
        AppendShown(b, RowName(r.rows[sum.largestRow]));
        b += ")";
    }
    b += ".";
    for (std::size_t i = 0; i < sum.failing.size(); ++i) {
        b += i ? ", " : " Failing: ";
        AppendShown(b, RowName(r.rows[sum.failing[i]]));
        if (i + 1 == sum.failing.size()) b += ".";
    }
    b += "</p>\n";

    // The table of samples: a sample's weighted terms on a second line,
    // each under the difference it weights (lightness, chroma, hue; or
    // lightness, red-green, yellow-blue).
    const std::vector<std::pair<std::string, double>> noTerms;
    const std::vector<std::pair<std::string, double>>& firstTerms = r.rows.empty() ? noTerms : r.rows.front().check->terms;
    const std::array<std::size_t, 3> termColumn = r.opponentTerms ? std::array<std::size_t, 3>{0, 1, 2}
                                                                  : std::array<std::size_t, 3>{0, 3, 4};
    // The term under difference column k (0 to 4), if any.
    auto termAt = [&termColumn](const std::vector<std::pair<std::string, double>>& terms,
                                std::size_t k) -> const std::pair<std::string, double>* {
        for (std::size_t t = 0; t < terms.size() && t < termColumn.size(); ++t)
            if (termColumn[t] == k) return &terms[t];
        return nullptr;
    };
    b += "<h2>Samples</h2>\n<table class=\"samples\">\n<thead><tr><th>#</th><th>Name</th><th>Colour</th><th>L*</th>"
         "<th>a*</th><th>b*</th><th>\xCE\x94L*</th><th>\xCE\x94" "a*</th><th>\xCE\x94" "b*</th><th>\xCE\x94" "C*</th>"
         "<th>\xCE\x94H*</th><th>";
    AppendMarkupText(b, r.equation);
    b += "</th><th>Verdict</th></tr>\n";
    if (!firstTerms.empty()) {
        b += "<tr class=\"terms\"><th colspan=\"6\">weighted terms:</th>";
        for (std::size_t k = 0; k < 5; ++k) {
            b += "<th>";
            if (const auto* t = termAt(firstTerms, k)) AppendMarkupText(b, t->first);
            b += "</th>";
        }
        b += "<th></th><th></th></tr>\n";
    }
    b += "</thead>\n";
    for (const ReportRow& row : r.rows) {
        const Check& c = *row.check;
        const std::string verdictClass = c.pass ? (*c.pass ? "pass" : "fail") : "";
        b += "<tbody>";
        b += verdictClass.empty() ? "<tr>" : "<tr class=\"" + verdictClass + "\">";
        b += "<td class=\"n\">" + std::to_string(row.sample->sample) + "</td><td class=\"name\"";
        if (row.sample->name.size() > kMostInCell) {
            b += " title=\"";
            AppendMarkupText(b, row.sample->name);
            b += '"';
        }
        b += '>';
        AppendShown(b, row.sample->name, kMostInCell);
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
        cell(c.total, decimals);
        b += "<td class=\"verdict\">" + Verdict(c.pass);
        if (!c.over.empty()) {
            b += ": <span class=\"over\">";
            AppendMarkupText(b, c.over);
            b += "</span>";
        }
        b += "</td></tr>\n";
        if (!c.terms.empty()) {
            b += "<tr class=\"terms" + (verdictClass.empty() ? "" : " " + verdictClass) + "\"><td colspan=\"6\"></td>";
            for (std::size_t k = 0; k < 5; ++k) {
                if (const auto* t = termAt(c.terms, k)) cell(t->second, decimals);
                else b += "<td></td>";
            }
            b += "<td></td><td></td></tr>\n";
        }
        b += "</tbody>\n";
    }
    b += "</table>\n";

    // Where the samples lie against the tolerance: a pair of charts for each
    // component, around that component's standard.
    for (const Group& g : groups) {
        const auto found = g.standard ? r.shapes.find(g.component) : r.shapes.end();
        const ToleranceShape* shape = found == r.shapes.end() ? nullptr : &found->second;
        const std::string of = g.component.empty() ? "" : " (" + g.component + ")";
        ChartMarks seen;
        b += "<div class=\"plots\">\n<figure>\n" + AbPlot(r, g, shape, seen) + "<figcaption>a*b*" + of +
             ": the samples around the standard";
        if (shape && !shape->outline.empty()) {
            b += "; inside the dashed line a colour of the standard's L* passes (";
            AppendMarkupText(b, ShapeMeaning(r));
            b += ")";
        }
        AppendMarksCaption(b, seen, "its \xCE\x94L*");
        b += "</figcaption>\n</figure>\n<figure>\n" + LPlot(r, g, shape, seen) + "<figcaption>L*" + of +
             ": each sample's lightness difference";
        if (shape && (shape->lighter || shape->darker)) {
            b += "; inside the band a colour of the standard's a* and b* passes (\xCE\x94L* ";
            if (shape->darker) AppendNumber(b, -*shape->darker, decimals);
            b += " to ";
            if (shape->lighter) AppendNumber(b, *shape->lighter, decimals);
            b += ")";
        }
        AppendMarksCaption(b, seen, "its \xCE\x94" "a* or \xCE\x94" "b*");
        b += "</figcaption>\n</figure>\n</div>\n";
    }

    // The spectra, on a page of their own for each component: the
    // differences against that component's standard.
    for (const Group& g : groups) {
        std::vector<Reading> spectra;
        spectra.reserve(g.rows.size());
        for (const ReportRow* row : g.rows) {
            spectra.push_back(*row->sample);
            spectra.back().name = RowName(*row);
        }
        std::optional<Reading> standard;
        if (g.standard) {
            standard = *g.standard;
            standard->name = g.component.empty() ? g.standard->name : g.standard->name + " " + g.component;
        }
        PlotOptions p;
        p.title = g.component.empty() ? "Spectra" : "Spectra, " + g.component;
        p.caption = r.caption;
        p.standard = standard ? &*standard : nullptr;
        b += "<section class=\"spectra\">\n<h2>";
        AppendMarkupText(b, p.title);
        b += "</h2>\n<figure>\n" + SvgPlot(spectra, p) + "</figure>\n</section>\n";
    }
    // Every printed page: the standard and the date above, the page's
    // number below, in the page's type.
    // (The name and the date each isolated: a name's own direction never
    // reorders the date.)
    std::string header = "QC report \xC2\xB7 standard ";
    AppendShownText(header, Shortened(r.standard, kMostShown));
    header += " \xC2\xB7 ";
    AppendShownText(header, r.date);
    std::string style = "@page { @top-left { content: ";
    AppendCssString(style, header);
    style += "; font-family: sans-serif; font-size: 8.5pt; } @bottom-right { content: \"page \" counter(page) \" of \" "
             "counter(pages); font-family: sans-serif; font-size: 8.5pt; } }\n";
    return HtmlPage(r.title, b, style);
}

QcReport ReportOf(const Series& series, const ReferenceInfo& ref, const std::string& operatorName,
                const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                const std::vector<Check>& checks, const DifferenceSetup& setup) {
    QcReport r;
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
    const std::size_t count = SampleCount(r.rows);
    r.title = "QC report: " + std::to_string(count) + " sample" + (count == 1 ? "" : "s") + " against " + ref.name;
    auto add = [&r](const std::string& label, const std::string& value) {
        if (!value.empty()) r.header.emplace_back(label, value);
    };
    r.date = series.created.empty() ? "date not recorded" : DateText(series.created);
    add("Instrument", series.port);
    add("Model", series.model);
    add("Serial number", series.serial);
    add("Date", series.created.empty() ? "not recorded" : r.date);
    add("Operator", operatorName);
    std::string conditions;
    for (const auto& [name, value] : series.conditions) conditions += (conditions.empty() ? "" : ", ") + name + " " + value;
    add("Conditions", conditions);
    add("Observer and illuminant", ref.condition);
    add("Standard", ref.name + (ref.file.empty() ? "" : " (" + ref.file + ")"));
    add("Equation", ref.equation + (ref.factors.empty() ? "" : " " + ref.factors));
    add("Tolerances", ref.tolerance.empty() ? "none" : ref.tolerance);
    r.equation = ref.equation;
    r.opponentTerms = setup.equation == velto::Equation::fmc2;
    r.tolerances = setup.tolerances;
    r.standard = ref.name;
    // Each component's standard: its L*a*b* in the header, and its shape.
    for (const Group& g : GroupsOf(r.rows)) {
        if (!g.standard) continue;
        if (std::optional<ToleranceShape> shape = ShapeOf(*g.standard, setup)) r.shapes.emplace(g.component, std::move(*shape));
        if (const std::optional<std::array<double, 3>>& lab = g.rows.front()->check->standardLab) {
            std::string values;
            for (std::size_t i = 0; i < 3; ++i) {
                values += i ? ", " : "";
                AppendNumber(values, (*lab)[i], 2);
            }
            add("Standard's L*, a*, b*" + (g.component.empty() ? "" : " (" + g.component + ")"), values);
        }
    }
    r.caption = PlotCaption(series);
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
