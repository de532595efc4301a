#include "Html.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

#include <CLI/CLI.hpp>

#include "Conditions.h"
#include "Errors.h"
#include "Markup.h"
#include "Numbers.h"
#include "Output.h"
#include "Plot.h"
#include "ReadingWriter.h"

namespace velto::cli {

namespace {

// The style of every page: print margins that fit A4 and Letter (room
// for a running header and the page numbers), tables that keep their rows
// whole and repeat their heads, figures kept whole, the spectra on pages
// of their own, chart text no smaller than 8 pt on paper. The samples'
// table fits the body with every equation's columns: a sample takes two
// lines where the equation has weighted terms (each under the difference
// it weights), and the Name column is wide enough for a usual name, broken
// only inside a word longer than it. A heading stays with what follows it,
// the signature lines whole with what precedes them: a spectra chart of a
// tall legend is made smaller, so that the last one and the lines share a
// page.
constexpr std::string_view kStyle = R"(@page { margin: 16mm 14mm; }
body { font-family: sans-serif; font-size: 10.5pt; line-height: 1.35; color: #000; background: #fff; margin: 1em auto; max-width: 180mm; }
h1 { font-size: 16pt; margin: 0 0 0.4em; }
h2 { font-size: 12.5pt; margin: 1.2em 0 0.4em; break-after: avoid; page-break-after: avoid; }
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
.spectra svg { font-size: 16px; max-height: 205mm; }
.spectra svg text[font-size] { font-size: 19px; }
.over { font-weight: normal; white-space: nowrap; }
.simulated { border: 2px solid #000; padding: 3px 6px; font-weight: bold; }
.warning { border-left: 4px solid #000; padding-left: 6px; font-weight: bold; }
.result { font-size: 12pt; font-weight: bold; border: 1px solid #000; padding: 3px 6px; }
.heads { display: flex; flex-wrap: wrap; gap: 2mm 8mm; align-items: flex-start; }
.heads h2 { margin: 0.6em 0 0.2em; }
.heads > div { flex: 1 1 0; min-width: 0; }
.heads table.header { width: 100%; }
.written, .note { font-size: 9pt; color: #333; }
.own { font-size: 7.5pt; font-style: italic; }
.signatures { break-inside: avoid; page-break-inside: avoid; break-before: avoid; page-break-before: avoid; }
table.signatures { width: 100%; margin-top: 1.2em; font-size: 10pt; }
table.signatures td { border: none; padding: 1.4em 4px 2px; }
table.signatures td.line { border-bottom: 1px solid #000; width: 40%; }
.plots { display: flex; gap: 4mm; }
.plots figure { flex: 1; }
)";

void AppendNumber(std::string& out, double v, int decimals = 4) { AppendFixed(out, v, decimals); }

// The most of a name or header text the page shows (the whole of it in the
// row's tooltip): a name of any length leaves the values on the page. In
// the table's Name column less: a name without spaces stays a few lines.
// (The names of one page as it prints them: see PrintedNames.)
constexpr std::size_t kMostShown = 200;
constexpr std::size_t kMostInCell = 64;

void AppendShown(std::string& out, std::string_view text, std::size_t most = kMostShown) {
    AppendMarkupText(out, Shortened(text, most));
}

// The end of a name a shortened one keeps (the CGATS writer's as well): the
// series' numbers and the component stay apart.
constexpr std::size_t kKeptEnd = 24;

// A name in running text, isolated for its direction (a right-to-left name
// reorders none of the text around it), as the page prints it.
void AppendName(std::string& out, std::string_view printed) {
    out += "<bdi>";
    AppendMarkupText(out, printed);
    out += "</bdi>";
}

// A name where it stands alone (a cell of the table or the header): one of
// a right-to-left script isolated as in running text, so that it prints
// in one order wherever it stands.
void AppendLoneName(std::string& out, std::string_view printed) {
    if (HoldsRightToLeft(printed)) AppendName(out, printed);
    else AppendMarkupText(out, printed);
}

// The same in an SVG text (which has no isolating element): the name
// between U+2068 and U+2069 (a number before it stays before it).
std::string IsolatedName(const std::string& printed) {
    return HoldsRightToLeft(printed) ? "\xE2\x81\xA8" + printed + "\xE2\x81\xA9" : printed;
}

// Where each name parts from the names that would print alike (name i
// shown as `shown(i, npos)` gives it): the latest byte where it differs
// from one of them; npos for a name that prints apart from every other,
// or alike only with names alike.
template <typename Shown>
std::vector<std::size_t> Partings(const std::vector<std::string_view>& names, Shown shown) {
    // (The names by how they print; only those of one print compared.)
    std::map<decltype(shown(std::size_t(), std::size_t())), std::vector<std::size_t>> alike;
    for (std::size_t i = 0; i < names.size(); ++i) alike[shown(i, std::string_view::npos)].push_back(i);
    std::vector<std::size_t> parts(names.size(), std::string_view::npos);
    for (const auto& [printed, group] : alike)
        for (std::size_t i : group)
            for (std::size_t j : group) {
                if (names[j] == names[i]) continue;
                const auto a = std::mismatch(names[i].begin(), names[i].end(), names[j].begin(), names[j].end()).first;
                const auto at = static_cast<std::size_t>(a - names[i].begin());
                parts[i] = parts[i] == std::string_view::npos ? at : std::max(parts[i], at);
            }
    return parts;
}

// Each name shortened to `most` bytes (inside: its head, U+2026 and its
// last kKeptEnd bytes), and where two names that differ would print alike,
// a window around the byte where they part kept as well: no two names of
// a page print alike unless they are alike.
std::vector<std::string> PrintedNames(const std::vector<std::string_view>& names, std::size_t most) {
    auto shown = [&names, most](std::size_t i, std::size_t at) {
        return at == std::string_view::npos ? ShortenedInside(names[i], most, kKeptEnd)
                                            : ShortenedAround(names[i], most, kKeptEnd, at);
    };
    const std::vector<std::size_t> parts = Partings(names, shown);
    std::vector<std::string> printed;
    printed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) printed.push_back(shown(i, parts[i]));
    return printed;
}

// A row's sample as the page names it: its name, and its component where
// it has one ("r6 SCE").
std::string RowName(const ReportRow& row) {
    return row.sample->component.empty() ? row.sample->name : row.sample->name + " " + row.sample->component;
}

// The same in running text: the name isolated (as the page prints it),
// the component after it.
void AppendRowName(std::string& out, const ReportRow& row, std::string_view printed) {
    AppendName(out, printed);
    if (!row.sample->component.empty()) out += " " + row.sample->component;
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

// What a reading's own record states where its file's records differ in
// it: its conditions, then its instrument and origin (Reading::origin),
// each by the name the page gives it.
std::vector<std::pair<std::string, std::string>> OwnOf(const Reading& r) {
    std::vector<std::pair<std::string, std::string>> own = r.conditions;
    for (const auto& [name, value] : r.origin) own.emplace_back(name == "port" ? "instrument" : name, value);
    return own;
}

// A condition's value that a reading's own record states, where its
// file's records differ in it: of one of SCI and SCE readings that states
// no specular component of its own (its component its file's field, taken
// as its component), SCI+SCE, as its conditions say it (ConditionsOf);
// empty for none.
std::string OwnValue(const Reading& r, std::string_view name) {
    std::string value = ValueOf(OwnOf(r), name);
    if (value.empty() && name == "specular" && !r.component.empty()) value = NameOf(velto::Specular::sci_and_sce);
    return value;
}

// The properties the rows' readings state each their own: the names, in
// the order first met.
std::vector<std::string> OwnConditionNames(const std::vector<ReportRow>& rows, bool ofStandards) {
    std::vector<Reading> readings;
    for (const ReportRow& row : rows)
        if (const Reading* r = ofStandards ? row.standard : row.sample) readings.push_back(*r);
    return OwnNames(readings);
}

std::string OwnConditionsText(const Reading& r, const std::vector<std::string>& names) { return OwnText(r, names); }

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

// The samples the rows are readings of (SampleCount).
std::size_t SamplesOfRows(const std::vector<ReportRow>& rows) {
    std::vector<const Reading*> readings;
    readings.reserve(rows.size());
    for (const ReportRow& r : rows) readings.push_back(r.sample);
    return SampleCount(readings);
}

// What the samples come as (SeriesSummary::comeAs): each sample's groups,
// by its number, in the order of the rows, and the samples of each set of
// groups.
std::string ComeAs(const std::vector<ReportRow>& rows, const std::vector<Group>& groups) {
    std::vector<std::size_t> groupOf(rows.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const ReportRow* row : groups[g].rows) groupOf[static_cast<std::size_t>(row - rows.data())] = g;
    std::vector<std::vector<std::size_t>> samples;  // each sample's groups
    std::map<int, std::size_t> place;               // its number's place there
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [it, first] = place.emplace(rows[i].sample->sample, samples.size());
        if (first) samples.emplace_back();
        std::vector<std::size_t>& of = samples[it->second];
        if (std::find(of.begin(), of.end(), groupOf[i]) == of.end()) of.push_back(groupOf[i]);
    }
    std::vector<std::pair<std::vector<std::size_t>, std::size_t>> kinds;  // groups, samples
    for (std::vector<std::size_t>& of : samples) {
        std::sort(of.begin(), of.end());
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == of; });
        if (it == kinds.end()) kinds.emplace_back(of, 1);
        else ++it->second;
    }
    // ("as SCI and SCE", "as SCE only", "of no stated component")
    auto names = [&](const std::vector<std::size_t>& of) {
        if (of.size() == 1 && groups[of.front()].component.empty()) return std::string("of no stated component");
        std::string t = "as ";
        for (std::size_t i = 0; i < of.size(); ++i)
            t += (i == 0 ? "" : i + 1 == of.size() ? " and " : ", ") + GroupName({groups[of[i]].component, {}});
        return t + (of.size() == 1 && groups.size() > 1 ? " only" : "");
    };
    if (kinds.size() == 1) return "each " + names(kinds.front().first);
    std::string t;
    for (const auto& [of, count] : kinds) t += (t.empty() ? "" : ", ") + std::to_string(count) + " " + names(of);
    return t;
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
// tolerance's line there); a grey dot is a sample judged by no tolerance.
enum class MarkKind { pass, fail, failElsewhere, unjudged };

MarkKind KindOf(const ReportRow& row, bool insideShape) {
    if (!row.check->pass) return MarkKind::unjudged;
    if (*row.check->pass) return MarkKind::pass;
    return insideShape ? MarkKind::failElsewhere : MarkKind::fail;
}

// The sample numbers beside the marks: each on the first side of its mark
// where it overlaps no mark, no other number, no tolerance line and
// nothing outside the plot area, and lies nearer its own mark than any
// other (a number is never read as another mark's); none where every side
// is taken (the caption's key then names the sample and where its mark
// lies), so that no two numbers print over each other. A failing
// sample's number where every side is taken stands apart, in the nearest
// free place around its mark, joined to it by a line (placeApart).
class MarkLabels {
public:
    void mark(double x, double y) {
        taken_.push_back({x - 5, y - 5, x + 5, y + 5});
        marks_.push_back({x, y});
    }
    // A line across the plot at y (a band's edge, a zero axis) that no
    // number covers; the same down the plot at x.
    void line(double y) { taken_.push_back({kPlotLeft, y - 1.5, kPlotRight, y + 1.5}); }
    void column(double x) { taken_.push_back({x - 1.5, kPlotTop, x + 1.5, kPlotBottom}); }
    // A point of a line (the tolerance's outline) that no number covers.
    void point(double x, double y) { taken_.push_back({x - 1.5, y - 1.5, x + 1.5, y + 1.5}); }
    // The outline's points and the points between them, 2 units apart.
    void outline(const std::vector<std::array<double, 2>>& outline) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const auto& p = outline[i];
            const auto& q = outline[(i + 1) % outline.size()];
            const int steps = std::max(1, static_cast<int>(std::hypot(q[0] - p[0], q[1] - p[1]) / 2));
            for (int k = 0; k < steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                point(p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]));
            }
        }
    }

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
            // (Another mark as near the number as its own, or nearer, would
            // take it for its own.)
            const double own = box.distance(x, y);
            if (std::any_of(marks_.begin(), marks_.end(), [&](const std::array<double, 2>& m) {
                    return (m[0] != x || m[1] != y) && box.distance(m[0], m[1]) < own + 4;
                }))
                continue;
            taken_.push_back(box);
            SvgText(s, lx, ly, side.anchor, text, " class=\"label\" font-size=\"11\" fill=\"#333\"");
            return true;
        }
        return false;
    }

    // The number in the nearest place around its mark (rings ever
    // farther, each round from the right) that holds it clear of every
    // mark, number and line and inside the plot area, with a line from the
    // mark to it; false where there is none.
    bool placeApart(std::string& s, double x, double y, const std::string& text) {
        const double width = 6.4 * static_cast<double>(text.size());
        constexpr int kDirections = 16;
        for (const double radius : {16.0, 24.0, 34.0, 46.0, 60.0, 78.0, 100.0, 130.0, 170.0, 220.0}) {
            for (int k = 0; k < kDirections; ++k) {
                const double angle = 2 * 3.14159265358979323846 * k / kDirections;
                const double cx = x + radius * std::cos(angle), cy = y - radius * std::sin(angle);
                const Box box{cx - width / 2, cy - 6.5, cx + width / 2, cy + 4.5};
                if (box.x0 < kPlotLeft || box.x1 > kPlotRight || box.y0 < kPlotTop || box.y1 > kPlotBottom) continue;
                if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& b) { return b.overlaps(box); })) continue;
                taken_.push_back(box);
                // (The line from the mark's edge to the number's box.)
                const double ex = std::clamp(x, box.x0, box.x1), ey = std::clamp(y, box.y0, box.y1);
                const double length = std::hypot(ex - x, ey - y);
                SvgElement(s, "line")
                    .raw(" class=\"leader\"")
                    .number("x1", x + (ex - x) / length * 5)
                    .number("y1", y + (ey - y) / length * 5)
                    .number("x2", ex)
                    .number("y2", ey)
                    .raw(" stroke=\"#c00\" stroke-width=\"0.8\"")
                    .end();
                SvgText(s, cx, cy + 2, "middle", text, " class=\"label apart\" font-size=\"11\" fill=\"#c00\"");
                return true;
            }
        }
        return false;
    }

private:
    struct Box {
        double x0, y0, x1, y1;
        bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
        // From the point to the box's nearest point.
        double distance(double x, double y) const {
            const double dx = std::max({x0 - x, 0.0, x - x1}), dy = std::max({y0 - y, 0.0, y - y1});
            return std::hypot(dx, dy);
        }
    };
    std::vector<Box> taken_;
    std::vector<std::array<double, 2>> marks_;
};

// A sample's mark (shapes as well as colours) with its tooltip.
void Mark(std::string& s, double px, double py, const ReportRow& row, MarkKind kind) {
    const std::string number = std::to_string(row.sample->sample);
    // (The number beside it comes after every mark: see MarkLabels.)
    const std::string tooltip = number + " " + RowName(row) + ": " +
                                (kind == MarkKind::unjudged ? std::string("no tolerance, no verdict") : Verdict(row.check->pass)) +
                                (kind == MarkKind::failElsewhere ? " (on a difference this chart does not show)" : "");
    if (kind == MarkKind::unjudged) {
        SvgElement(s, "circle")
            .text("data-sample", number)
            .raw(" class=\"sample unjudged\"")
            .number("cx", px)
            .number("cy", py)
            .raw(" r=\"3\" fill=\"#555\" stroke=\"none\"")
            .title(tooltip);
        return;
    }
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
// the failing samples and the numbers left out.
struct ChartMarks {
    bool elsewhere = false;
    bool unjudged = false;
    // Each failing sample, with where its mark lies ("0.12, -0.30": the
    // chart's coordinates), in the table's order.
    std::vector<std::pair<const ReportRow*, std::string>> failing;
    // A failing sample's number stands apart from its mark, joined by a
    // line.
    bool apart = false;
    // The other samples whose numbers are left out, each with where its
    // mark lies.
    std::vector<std::pair<const ReportRow*, std::string>> omitted;
};

// The marks of the rows at their points, then their numbers: the passing
// (and unjudged) marks first, the failing ones after them, on top, so
// that no crowd hides one; the failing samples' numbers first, each
// apart from its mark where no side of it is free, then the others'.
// (`where` gives the coordinates of a row's mark as the key states them;
// `labels` knows what else no number may cover: the lines, the outline,
// the standard's mark.)
template <typename Point, typename Where>
ChartMarks DrawMarks(std::string& s, const std::vector<const ReportRow*>& rows, Point point, Where where,
                     MarkLabels& labels) {
    ChartMarks seen;
    std::vector<std::pair<double, double>> at;
    std::vector<MarkKind> kinds;
    std::vector<std::size_t> passing, failing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [px, py, inside] = point(i);
        const MarkKind kind = KindOf(*rows[i], inside);
        seen.elsewhere = seen.elsewhere || kind == MarkKind::failElsewhere;
        seen.unjudged = seen.unjudged || kind == MarkKind::unjudged;
        const bool fails = kind == MarkKind::fail || kind == MarkKind::failElsewhere;
        (fails ? failing : passing).push_back(i);
        if (fails) seen.failing.emplace_back(rows[i], where(i));
        kinds.push_back(kind);
        at.emplace_back(px, py);
    }
    for (const std::vector<std::size_t>* drawn : {&passing, &failing})
        for (std::size_t i : *drawn) {
            Mark(s, at[i].first, at[i].second, *rows[i], kinds[i]);
            labels.mark(at[i].first, at[i].second);
        }
    for (std::size_t i : failing) {
        const std::string number = std::to_string(rows[i]->sample->sample);
        if (labels.place(s, at[i].first, at[i].second, number)) continue;
        // (One left without a number is in the caption's list of the
        // failing, or in the table past its end.)
        if (labels.placeApart(s, at[i].first, at[i].second, number)) seen.apart = true;
    }
    for (std::size_t i : passing)
        if (!labels.place(s, at[i].first, at[i].second, std::to_string(rows[i]->sample->sample)))
            seen.omitted.emplace_back(rows[i], where(i));
    // (The key in the table's order: the rows' places in the report.)
    std::sort(seen.omitted.begin(), seen.omitted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
    // The standard: a black diamond, unlike every sample's mark.
    {
        SvgElement diamond(s, "path");
        s += " class=\"standard\" d=\"M";
        AppendSvgNumber(s, x(0));
        s += ' ';
        AppendSvgNumber(s, y(0) - 5);
        diamond.raw("l5 5l-5 5l-5 -5z\" fill=\"#000\" stroke=\"none\"").title("the standard");
    }
    std::vector<std::array<double, 2>> drawn;
    drawn.reserve(outline.size());
    for (const auto& p : outline) drawn.push_back({x(p[0]), y(p[1])});
    // (No number covers the standard, the zero axes or the outline, nor
    // lies as near the standard as its own mark.)
    MarkLabels labels;
    labels.mark(x(0), y(0));
    labels.line(y(0));
    labels.column(x(0));
    labels.outline(drawn);
    const int decimals = r.tolerances.decimals();
    seen = DrawMarks(
        s, g.rows,
        [&, span = span](std::size_t i) {
            const auto& d = g.rows[i]->check->cielab;
            return std::tuple{x(std::clamp(d[1], -span, span)), y(std::clamp(d[2], -span, span)),
                              !outline.empty() && InsideOutline(outline, d[1], d[2])};
        },
        [&](std::size_t i) {
            std::string at;
            AppendNumber(at, g.rows[i]->check->cielab[1], std::min(decimals, 2));
            AppendNumber(at += ", ", g.rows[i]->check->cielab[2], std::min(decimals, 2));
            return at;
        },
        labels);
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
    // (No number covers a band's edge or the zero line, the standard's L*.)
    MarkLabels labels;
    for (double edge : edges) labels.line(edge);
    labels.line(y(0));
    seen = DrawMarks(
        s, g.rows,
        [&, span = span](std::size_t i) {
            const double dl = g.rows[i]->check->cielab[0];
            const bool inside = (lighter || darker) && dl < lighter.value_or(HUGE_VAL) && dl > -darker.value_or(HUGE_VAL);
            return std::tuple{x(i), y(std::clamp(dl, -span, span)), inside};
        },
        [&](std::size_t i) {
            std::string at;
            AppendNumber(at, g.rows[i]->check->cielab[0], 2);
            return at;
        },
        labels);
    return s + "</svg>\n";
}


// The end of a chart's caption: which mark is which (`standard` names the
// standard's), and the key of the numbers left out (each sample with where
// its mark lies, in `at`'s terms; the first kMostListed of them).
void AppendMarksCaption(std::string& b, const ChartMarks& seen, std::string_view notShown, std::string_view at,
                        std::string_view standard) {
    if (seen.unjudged) {
        b += ". No tolerance is set: each grey dot is a sample, judged neither PASS nor FAIL";
    } else {
        b += ". A circle passes, a cross fails";
        if (seen.elsewhere) {
            b += ", a triangle fails on ";
            b += notShown;
            b += ", which this chart does not show";
        }
    }
    b += ". ";
    b += standard;
    b += '.';
    // (The failing samples first, with their count, then the numbers
    // left out: of both, the first kMostListed in all.)
    std::size_t room = kMostListed;
    auto entries = [&](const std::vector<std::pair<const ReportRow*, std::string>>& of) {
        const std::size_t keyed = std::min(of.size(), room);
        for (std::size_t i = 0; i < keyed; ++i) {
            b += i ? "; " : "";
            b += std::to_string(of[i].first->sample->sample) + " (";
            AppendMarkupText(b, of[i].second);
            b += ")";
        }
        room -= keyed;
        return keyed;
    };
    auto rest = [&](std::size_t more) {
        b += "; and " + std::to_string(more) + " more, whose ";
        b += at;
        b += " the table gives";
    };
    if (const std::size_t n = seen.failing.size(); n > 0) {
        b += " <span class=\"key\">" + std::to_string(n) + " failing (sample: ";
        b += at;
        b += "): ";
        if (const std::size_t keyed = entries(seen.failing); keyed < n) rest(n - keyed);
        b += ".</span>";
        if (seen.apart) b += " A failing sample's number joined to its mark by a line stands apart from the crowd.";
    }
    if (const std::size_t n = seen.omitted.size(); n > 0) {
        b += " <span class=\"key\">Not numbered where marks crowd";
        if (room == 0) {
            b += ": " + std::to_string(n) + (n == 1 ? " more sample, whose " : " more samples, whose ");
            b += at;
            b += " the table gives";
        } else {
            b += " (sample: ";
            b += at;
            b += "): ";
            if (const std::size_t keyed = entries(seen.omitted); keyed < n) rest(n - keyed);
        }
        b += ".</span>";
    }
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

// Whether the groups (SCI and SCE) share one standard of one spectrum.
bool OneStandardForBoth(const std::vector<Group>& groups) {
    if (groups.size() < 2 || !groups.front().standard) return false;
    return std::all_of(groups.begin(), groups.end(), [&](const Group& g) {
        return g.standard && !g.component.empty() && SameSpectrum(*g.standard, *groups.front().standard);
    });
}

// A header table's rows.
void AppendHeaderRows(std::string& b, const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [label, value] : rows) {
        b += "<tr><th>";
        AppendMarkupText(b, label);
        b += "</th><td>";
        // (A right-to-left value, the standard's name, isolated as the
        // names are everywhere.)
        AppendLoneName(b, Shortened(value, kMostShown));
        b += "</td></tr>\n";
    }
}

// The summary of one set of readings: "dE00 mean 0.5300, largest 0.9100
// in row 3 (r3 SCI)", the row by its sample's number, as the table and
// the text summary number it (names may repeat).
// (`running` holds each row's name as running text prints it.)
void AppendStatistics(std::string& b, const QcReport& r, const Summary& sum, const std::vector<std::string>& running) {
    if (sum.rows == 0) return;
    const int decimals = r.tolerances.decimals();
    b += r.equation + " mean ";
    AppendNumber(b, sum.mean, decimals);
    b += ", largest ";
    AppendNumber(b, sum.largest, decimals);
    b += " in row " + std::to_string(r.rows[sum.largestRow].sample->sample) + " (";
    AppendRowName(b, r.rows[sum.largestRow], running[sum.largestRow]);
    b += ")";
}

// A failed limit's text ("dE94 1.95 > 1.50"), each comparison kept on one
// line.
void AppendOver(std::string& b, std::string_view over) {
    for (bool first = true; !over.empty(); first = false) {
        const std::size_t end = over.find("; ");
        b += first ? "" : "; ";
        b += "<span class=\"over\">";
        AppendMarkupText(b, over.substr(0, end));
        b += "</span>";
        over = end == std::string_view::npos ? std::string_view() : over.substr(end + 2);
    }
}

}  // namespace

SeriesSummary SummaryOf(const std::vector<ReportRow>& rows) {
    SeriesSummary s;
    s.samples = SamplesOfRows(rows);
    auto summarize = [&rows](const std::vector<const ReportRow*>& of) {
        std::vector<Check> checks;
        checks.reserve(of.size());
        for (const ReportRow* row : of) checks.push_back(*row->check);
        Summary sum = Summarize(checks);
        // (The report's row indexes, not the group's.)
        auto index = [&](std::size_t i) { return static_cast<std::size_t>(of[i] - rows.data()); };
        if (!of.empty()) sum.largestRow = index(sum.largestRow);
        for (std::size_t& i : sum.failing) i = index(i);
        return sum;
    };
    std::vector<const ReportRow*> all;
    all.reserve(rows.size());
    for (const ReportRow& row : rows) all.push_back(&row);
    s.all = summarize(all);
    const std::vector<Group> groups = GroupsOf(rows);
    s.components = groups.size() > 1 || (!groups.empty() && !groups.front().component.empty());
    if (!s.components) s.groups.push_back({"", s.all});
    else {
        for (const Group& g : groups) s.groups.push_back({g.component, summarize(g.rows)});
        s.comeAs = ComeAs(rows, groups);
    }
    return s;
}

std::string GroupName(const ComponentSummary& group) {
    return group.component.empty() ? "no stated component" : group.component;
}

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
    const bool oneForBoth = OneStandardForBoth(groups);
    const SeriesSummary summary = SummaryOf(r.rows);
    const Summary& sum = summary.all;
    const bool judged = r.tolerances.any();
    // The names as the page prints them: in running text, and in the
    // table's Name column (each set told apart).
    std::vector<std::string_view> names;
    names.reserve(r.rows.size());
    for (const ReportRow& row : r.rows) names.push_back(row.sample->name);
    const std::vector<std::string> running = PrintedNames(names, kMostShown), inCell = PrintedNames(names, kMostInCell);

    // (The standard's name at the title's end isolated, as everywhere.)
    std::string b = "<h1>";
    const std::string standardShown = ShortenedInside(r.standard, kMostShown, kKeptEnd);
    if (!r.standard.empty() && r.title.size() > r.standard.size() &&
        r.title.compare(r.title.size() - r.standard.size(), std::string::npos, r.standard) == 0) {
        AppendShown(b, std::string_view(r.title).substr(0, r.title.size() - r.standard.size()));
        AppendLoneName(b, standardShown);
    } else {
        AppendShown(b, r.title);
    }
    b += "</h1>\n";
    // (Which side is the simulator's: the samples, the standard, or both.)
    if (!r.banner.empty()) {
        b += "<p class=\"simulated\">";
        AppendMarkupText(b, r.banner);
        b += "</p>\n";
    } else if (r.simulated)
        b += std::string("<p class=\"simulated\">SIMULATED READINGS: ") +
             (r.standardSimulated ? "the samples' readings and the standard's" : "the samples' readings") +
             " come from velto's simulator (offline mode), not from an instrument that measured a sample" +
             (r.standardSimulated ? "" : "; the standard's were measured") + ". This report is no measurement.</p>\n";
    else if (r.standardSimulated)
        b += "<p class=\"simulated\">SIMULATED STANDARD: the standard's readings come from velto's simulator "
             "(offline mode), not from an instrument; the samples' were measured. Their differences are from a "
             "simulated standard.</p>\n";
    // The overall result, in one line.
    // (A run that failed, or took no reading, has none: it never passes.)
    b += "<p class=\"result\">Result: ";
    if (!r.failure.empty()) {
        b += "no verdict. The run failed after " + std::to_string(sum.rows) + " reading" + (sum.rows == 1 ? "" : "s") + ": ";
        AppendMarkupText(b, r.failure);  // (velto's own words, whole)
    } else if (sum.rows == 0)
        b += "no verdict. No reading was taken.";
    else if (!judged)
        b += "no verdict. No tolerance is set: the differences are shown, none is judged.";
    else if (sum.failed == 0)
        b += "PASS. All " + std::to_string(sum.rows) + " reading" + (sum.rows == 1 ? " is" : "s are") + " within tolerance.";
    else
        // (The verb agrees with the failing count: "1 of 2000 readings is".)
        b += "FAIL. " + std::to_string(sum.failed) + " of " + std::to_string(sum.rows) + " reading" +
             (sum.rows == 1 ? "" : "s") + (sum.failed == 1 ? " is" : " are") + " out of tolerance.";
    if (r.simulated) b += " (Simulated readings.)";
    else if (r.standardSimulated) b += " (Against a simulated standard.)";
    b += "</p>\n";
    for (const std::string& w : r.warnings) {
        b += "<p class=\"warning\">Warning: ";
        AppendMarkupText(b, w);
        b += "</p>\n";
    }
    b += "<div class=\"heads\">\n<div>\n<h2>Samples and comparison</h2>\n<table class=\"header\">\n";
    AppendHeaderRows(b, r.header);
    b += "</table>\n</div>\n";
    if (!r.standardHeader.empty()) {
        b += "<div>\n<h2>Standard</h2>\n<table class=\"header standard\">\n";
        AppendHeaderRows(b, r.standardHeader);
        b += "</table>\n</div>\n";
    }
    b += "</div>\n";
    if (!r.written.empty()) {
        b += "<p class=\"written\">Written ";
        AppendMarkupText(b, r.written);
        b += "</p>\n";
    }

    // The summary: counts, mean and largest difference (of each component
    // on its own), the failing rows (each reading of an SCI+SCE sample by
    // its component).
    const std::size_t samples = summary.samples;
    b += "<h2>Summary</h2>\n<p class=\"summary\">" + std::to_string(samples) + " sample" + (samples == 1 ? "" : "s");
    if (summary.components) {
        b += ", ";
        AppendMarkupText(b, summary.comeAs);
        b += ": " + std::to_string(sum.rows) + " reading" + (sum.rows == 1 ? "" : "s");
    }
    if (judged && sum.rows > 0) b += ": " + std::to_string(sum.passed) + " PASS, " + std::to_string(sum.failed) + " FAIL";
    if (sum.rows > 0)
        for (const ComponentSummary& g : summary.groups) {
            b += "; ";
            if (summary.components) {
                AppendMarkupText(b, GroupName(g));
                b += ": ";
            }
            AppendStatistics(b, r, g.summary, running);
        }
    b += ".";
    // (Each failing sample by its number, its name shortened as the table
    // shortens it: names that hold commas stay apart; the first
    // kMostListed, then how many more the table gives.)
    const std::size_t listed = std::min(sum.failing.size(), kMostListed);
    for (std::size_t i = 0; i < listed; ++i) {
        const ReportRow& row = r.rows[sum.failing[i]];
        b += (i ? "; " : " Failing: ") + std::to_string(row.sample->sample) + " (";
        AppendRowName(b, row, inCell[sum.failing[i]]);
        b += ")";
    }
    if (listed < sum.failing.size())
        b += "; and " + std::to_string(sum.failing.size() - listed) + " more, of " + std::to_string(sum.failing.size()) +
             " failing in all: the table below gives them";
    if (listed > 0) b += ".";
    b += "</p>\n";
    const int decimals = r.tolerances.decimals();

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
    const std::vector<std::string> ownNames = OwnConditionNames(r.rows, false),
                                   ownStandardNames = OwnConditionNames(r.rows, true);
    for (const ReportRow& row : r.rows) {
        const std::size_t index = static_cast<std::size_t>(&row - r.rows.data());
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
        // (Shortened inside: names that differ at their ends, or in the
        // middle, stay apart.)
        AppendLoneName(b, inCell[index]);
        if (!row.sample->component.empty()) b += " " + row.sample->component;
        // (The conditions this sample's record states, and its standard's,
        // where the file's records differ in them.)
        if (!ownNames.empty()) {
            b += "<br><span class=\"own\">";
            AppendMarkupText(b, OwnConditionsText(*row.sample, ownNames));
            b += "</span>";
        }
        if (!ownStandardNames.empty() && row.standard) {
            b += "<br><span class=\"own\">standard: ";
            AppendMarkupText(b, OwnConditionsText(*row.standard, ownStandardNames));
            b += "</span>";
        }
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
            b += ": ";
            AppendOver(b, c.over);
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
    if (!r.filledEnds.empty()) {
        b += "<p class=\"note\">";
        AppendMarkupText(b, r.filledEnds);
        b += "</p>\n";
    }

    // Where the samples lie against the tolerance: a pair of charts for each
    // component, around that component's standard.
    for (const Group& g : groups) {
        const auto found = g.standard ? r.shapes.find(g.component) : r.shapes.end();
        const ToleranceShape* shape = found == r.shapes.end() ? nullptr : &found->second;
        // (Each caption names the component and the observer and
        // illuminant of every difference.)
        const std::string under = g.component.empty() ? r.condition
                                  : r.condition.empty() ? g.component
                                                        : g.component + "; " + r.condition;
        std::string of;
        if (!under.empty()) {
            of = " (";
            AppendMarkupText(of, under);
            of += ")";
        }
        const std::string standardOf = oneForBoth ? "the standard's one spectrum" : "the standard";
        ChartMarks seen;
        b += "<div class=\"plots\">\n<figure>\n" + AbPlot(r, g, shape, seen) + "<figcaption>a*b*" + of +
             ": the samples around " + standardOf;
        if (shape && !shape->outline.empty()) {
            b += "; inside the dashed line a colour of the standard's L* passes (";
            AppendMarkupText(b, ShapeMeaning(r));
            b += ")";
            if (r.opponentTerms)
                b += ". FMC-2's terms depend on Y, so the section at \xCE\x94L* 0 is not its widest: a passing sample of "
                     "another \xCE\x94L* can lie just outside the line";
        }
        AppendMarksCaption(b, seen, "its \xCE\x94L*", "\xCE\x94" "a*, \xCE\x94" "b*",
                           "The black diamond at 0, 0 is " + standardOf);
        b += "</figcaption>\n</figure>\n<figure>\n" + LPlot(r, g, shape, seen) + "<figcaption>L*" + of +
             ": each sample's lightness difference";
        if (shape && (shape->lighter || shape->darker)) {
            b += "; inside the band a colour of the standard's a* and b* passes (\xCE\x94L* ";
            // (The minus sign as the axes' titles print it.)
            if (shape->darker) AppendNumber(b += "\xE2\x88\x92", *shape->darker, decimals);
            b += " to ";
            if (shape->lighter) AppendNumber(b, *shape->lighter, decimals);
            b += ")";
        }
        AppendMarksCaption(b, seen, "its \xCE\x94" "a* or \xCE\x94" "b*", "\xCE\x94L*",
                           "The dark line at 0 is " + standardOf + "'s L*");
        b += "</figcaption>\n</figure>\n</div>\n";
    }
    // The lines a checker and an approver sign: the page's end, on the
    // page of the last spectra (never on a page of their own).
    std::string signatures = "<div class=\"signatures\">\n<table class=\"signatures\">\n";
    for (const char* who : {"Checked by", "Approved by"})
        signatures +=
            std::string("<tr><td>") + who + "</td><td class=\"line\"></td><td>Date</td><td class=\"line\"></td></tr>\n";
    signatures += "</table>\n</div>\n";
    // The legends' entries: each sample's number, then its name (isolated
    // where it is right-to-left: the number stays before it, the name in
    // the order it prints in everywhere) and its component; the names told
    // apart as the table's are. (Compared without their numbers.)
    std::vector<std::string> entryHeads;
    std::vector<std::size_t> nameAt;  // (where the name starts in its entry)
    for (const ReportRow& row : r.rows) {
        const std::string number = std::to_string(row.sample->sample) + " ";
        entryHeads.push_back(number + IsolatedName(row.sample->name));
        nameAt.push_back(number.size() + (HoldsRightToLeft(row.sample->name) ? 3 : 0));
    }
    auto entry = [&](std::size_t i, std::size_t at) {
        const std::string& component = r.rows[i].sample->component;
        std::vector<std::string> lines =
            LegendLines(entryHeads[i] + (component.empty() ? "" : " " + component), at == std::string::npos ? at : nameAt[i] + at);
        lines.front().erase(0, nameAt[i]);
        return lines;
    };
    const std::vector<std::size_t> legendKeep = Partings(names, entry);

    // The spectra, on a page of their own for each component: the
    // differences against that component's standard. (Each curve named by
    // its sample number and name.)
    for (const Group& g : groups) {
        std::vector<Reading> spectra;
        spectra.reserve(g.rows.size());
        PlotOptions p;
        for (const ReportRow* row : g.rows) {
            const std::size_t i = static_cast<std::size_t>(row - r.rows.data());
            spectra.push_back(*row->sample);
            spectra.back().name = entryHeads[i] + (row->sample->component.empty() ? "" : " " + row->sample->component);
            p.keep.push_back(legendKeep[i] == std::string::npos ? legendKeep[i] : nameAt[i] + legendKeep[i]);
        }
        std::optional<Reading> standard;
        if (g.standard) {
            standard = *g.standard;
            // (Its own component: a standard of one spectrum is no SCE one.)
            const std::string name = IsolatedName(g.standard->name);
            standard->name = oneForBoth ? name + " (one spectrum)"
                             : g.standard->component.empty() ? name
                                                             : name + " " + g.standard->component;
        }
        p.title = g.component.empty() ? "Spectra" : "Spectra, " + g.component;
        p.caption = r.caption;
        if (oneForBoth) p.caption += std::string("; ") + kOneSpectrumForBoth;
        if (standard) p.standards = {&*standard};
        b += "<section class=\"spectra\">\n<h2>";
        AppendMarkupText(b, p.title);
        b += "</h2>\n<figure>\n" + SvgPlot(spectra, p) + "</figure>\n";
        if (&g == &groups.back()) b += signatures;
        b += "</section>\n";
    }
    if (groups.empty()) b += signatures;
    // Every printed page: the standard and the date above (and that the
    // readings are simulated), the page's number below, in the page's type.
    // (The name and the date each isolated: a name's own direction never
    // reorders the date.)
    std::string header = r.simulated           ? "QC report \xC2\xB7 SIMULATED READINGS \xC2\xB7 standard "
                         : r.standardSimulated ? "QC report \xC2\xB7 SIMULATED STANDARD \xC2\xB7 standard "
                                               : "QC report \xC2\xB7 standard ";
    AppendIsolatedText(header, ShortenedInside(r.standard, kMostShown, kKeptEnd));
    header += " \xC2\xB7 ";
    AppendShownText(header, r.date);
    std::string style = "@page { @top-left { content: ";
    AppendCssString(style, header);
    style += "; font-family: sans-serif; font-size: 8.5pt; } @bottom-right { content: \"page \" counter(page) \" of \" "
             "counter(pages); font-family: sans-serif; font-size: 8.5pt; } }\n";
    return HtmlPage(r.title, b, style);
}

namespace {

// What the colour engine does where spectra end inside its grid (it
// repeats each one's first value below it and its last above it), in
// words; empty where every spectrum spans the grid.
std::string FilledEnds(const std::vector<Reading>& samples, const std::vector<Reading>& standards) {
    constexpr int kFirst = VELTO_WAVELENGTH_MIN, kLast = VELTO_WAVELENGTH_MAX, kStep = VELTO_WAVELENGTH_STEP;
    std::vector<std::pair<int, int>> ranges;
    for (const std::vector<Reading>* list : {&samples, &standards})
        for (const Reading& r : *list) {
            const std::pair range{r.spectrum.start, r.spectrum.end()};
            if (std::find(ranges.begin(), ranges.end(), range) == ranges.end()) ranges.push_back(range);
        }
    if (std::all_of(ranges.begin(), ranges.end(), [&](const auto& g) { return g.first <= kFirst && g.second >= kLast; }))
        return {};
    const std::string grid = std::to_string(kFirst) + " to " + std::to_string(kLast) + " nm";
    std::string text = "The colour values are computed on the colour engine's grid of " + grid + ": ";
    if (ranges.size() > 1) {
        text += "the spectra run from ";
        for (std::size_t i = 0; i < ranges.size(); ++i)
            text += (i == 0 ? "" : i + 1 == ranges.size() ? " and from " : ", from ") + std::to_string(ranges[i].first) +
                    " to " + std::to_string(ranges[i].second) + " nm";
        return text + ", and the engine repeats each one's first value below its first wavelength and its last "
                      "value above its last.";
    }
    const auto [start, end] = ranges.front();
    text += "the spectra run from " + std::to_string(start) + " to " + std::to_string(end) +
            " nm, and the engine repeats each one's ";
    if (start > kFirst)
        text += "first value at " + std::to_string(kFirst) + " to " + std::to_string(start - kStep) + " nm" +
                (end < kLast ? " and its " : "");
    if (end < kLast) text += "last value at " + std::to_string(end + kStep) + " to " + std::to_string(kLast) + " nm";
    return text + ".";
}

// The series with the conditions it states (StatedConditions).
Series Stated(const Series& s) {
    Series stated = s;
    stated.conditions = StatedConditions(s);
    return stated;
}

// A property that the readings' records state each their own: "by
// sample" and the values they state ("by sample: SCI, SCE"), of their
// conditions or (`origin`) their instrument and origin; empty where none
// of them states its own.
std::string ValuesBySample(const std::vector<Reading>& readings, std::string_view part, bool origin = false) {
    std::vector<std::string> values;
    bool own = false;
    for (const Reading& r : readings) {
        std::string value;
        for (const auto& [name, v] : origin ? r.origin : r.conditions)
            if (name == part) value = v, own = true;
        if (!origin && value.empty()) value = OwnValue(r, part);
        if (value.empty()) value = kNotRecorded;
        if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
    }
    if (!own) return {};
    std::string text = "by sample:";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : " ") + values[i];
    return text;
}

}  // namespace

SimulatedRows SimulatedOf(const Series& s, const std::vector<Reading>& readings) {
    SimulatedRows sim;
    std::vector<int> numbers;
    for (const Reading& r : readings)
        if (Simulated(s, r) && std::find(numbers.begin(), numbers.end(), r.sample) == numbers.end())
            numbers.push_back(r.sample);
    const bool every = std::all_of(readings.begin(), readings.end(), [&](const Reading& r) { return Simulated(s, r); });
    if (readings.empty() ? s.simulated : every) sim.all = true;
    else sim.some = std::move(numbers);
    return sim;
}

namespace {

// The Readings row: measured, or simulated, by sample where the records
// differ ("by sample: samples 1, 2 and 3 measured; samples 4 and 5
// simulated, not measured").
std::string ReadingsText(const Series& s, const std::vector<Reading>& readings) {
    const SimulatedRows sim = SimulatedOf(s, readings);
    if (sim.all) return "simulated, not measured";
    if (sim.some.empty()) return "measured";
    std::vector<int> measured;
    for (const Reading& r : readings)
        if (!Simulated(s, r) && std::find(measured.begin(), measured.end(), r.sample) == measured.end())
            measured.push_back(r.sample);
    return "by sample: " + SamplesOf(ConditionLine{"", false, measured}) + " measured; " +
           SamplesOf(ConditionLine{"", false, sim.some}) + " simulated, not measured";
}

// The Date row: the series' date, or where the records' own dates fall on
// more than one day, their first and last ("by sample: 2026-10-25 08:30
// UTC to 2026-10-26 09:12 UTC").
// (Where the dates fall on one day, or none is recorded: empty.)
std::string RecordsDateRange(const std::vector<Reading>& readings) {
    std::vector<std::string> dates;
    for (const Reading& r : readings)
        if (!r.time.empty()) dates.push_back(DateText(r.time));
    std::sort(dates.begin(), dates.end());
    if (!dates.empty() && dates.front().substr(0, 10) != dates.back().substr(0, 10))
        return "by sample: " + dates.front() + " to " + dates.back();
    return {};
}

std::string DateRow(const Series& s, const std::vector<Reading>& readings) {
    if (std::string range = RecordsDateRange(readings); !range.empty()) return range;
    return s.created.empty() ? std::string(kNotRecorded) : DateText(s.created);
}

}  // namespace

std::vector<std::string> OwnNames(const std::vector<Reading>& readings) {
    std::vector<std::string> names;
    for (const Reading& r : readings)
        for (const auto& c : OwnOf(r))
            if (std::find(names.begin(), names.end(), c.first) == names.end()) names.push_back(c.first);
    // (The records' own dates where the block gives their range.)
    if (!RecordsDateRange(readings).empty()) names.emplace_back("date");
    return names;
}

std::string OwnText(const Reading& r, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        const std::string value = name == "date" ? (r.time.empty() ? std::string() : DateText(r.time)) : OwnValue(r, name);
        text += (text.empty() ? "" : ", ") + ConditionLabel(name) + " " + (value.empty() ? std::string(kNotRecorded) : value);
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> RecordRows(const Series& s, const std::vector<Reading>& readings,
                                                            const std::vector<std::string_view>& parts) {
    std::vector<std::pair<std::string, std::string>> rows;
    const std::string none(kNotRecorded);
    auto row = [&](const char* label, const std::string& value) { rows.emplace_back(label, value.empty() ? none : value); };
    auto origin = [&](const char* name, const std::string& ofSeries) {
        const std::string bySample = ValuesBySample(readings, name, true);
        return bySample.empty() ? ofSeries : bySample;
    };
    row("Instrument", origin("port", s.port));
    row("Model", origin("model", s.model));
    row("Serial number", origin("serial", s.serial));
    row("Date", DateRow(s, readings));
    std::string conditions;
    for (std::string_view part : parts) {
        std::string value = ValuesBySample(readings, part);
        if (value.empty()) value = ConditionOf(s, part);
        conditions += (conditions.empty() ? "" : ", ") + ConditionLabel(part) + " " + (value.empty() ? none : value);
    }
    row("Conditions", conditions);
    row("Readings", ReadingsText(s, readings));
    row("Spectra", SpectraText(s));
    return rows;
}

std::string SpectraCaption(const std::string& condition, const std::vector<CaptionedFile>& files) {
    std::string caption = condition;
    for (const CaptionedFile& f : files) {
        const Series stated = Stated(*f.series);
        const std::vector<std::pair<std::string, std::string>> rows =
            RecordRows(stated, *f.readings, ConditionParts(*f.series, *f.readings, *f.series, *f.readings));
        // (Each value after what it is: "model: by sample: SpectroX 600, ...".)
        std::string part;
        for (const char* label : {"Conditions", "Model", "Date"})
            for (const auto& [l, value] : rows)
                if (l == label && value != kNotRecorded) part += (part.empty() ? "" : "; ") + AsciiLower(l) + ": " + value;
        if (!f.name.empty()) part = f.name + ": " + (part.empty() ? std::string(kNotRecorded) : part);
        if (!part.empty()) caption += (caption.empty() ? "" : "; ") + part;
    }
    return caption;
}

std::vector<std::string_view> ConditionParts(const Series& series, const std::vector<Reading>& samples,
                                             const Series& standardSeries, const std::vector<Reading>& standards) {
    const Series lot = Stated(series), standardStated = Stated(standardSeries);
    std::vector<std::string_view> parts;
    auto states = [](const Series& s, const std::vector<Reading>& readings, std::string_view name) {
        return !ConditionOf(s, name).empty() || std::any_of(readings.begin(), readings.end(), [&](const Reading& x) {
                   return !ValueOf(x.conditions, name).empty();
               });
    };
    for (const ConditionField& c : kConditionFields)
        if (states(lot, samples, c.name) || states(standardStated, standards, c.name)) parts.push_back(c.name);
    return parts;
}

std::string SimulatedBanner(const Series& series, const std::vector<Reading>& samples, const Series& standardSeries,
                            const std::vector<Reading>& standards) {
    // (No standard, no reading of one: nothing said of a standard.)
    const bool noStandard = standards.empty();
    const SimulatedRows lot = SimulatedOf(series, samples),
                        standard = noStandard ? SimulatedRows{} : SimulatedOf(standardSeries, standards);
    const bool anySample = lot.all || !lot.some.empty(), anyStandard = standard.all || !standard.some.empty();
    if (!anySample && !anyStandard) return {};
    auto of = [](const std::vector<int>& numbers) { return SamplesOf(ConditionLine{"", false, numbers}); };
    auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? " and " : "") + parts[i];
        return text;
    };
    // (Whose readings the simulator took, and whose were measured.)
    std::vector<std::string> simulated, measured;
    if (lot.all) simulated.push_back("the samples' readings");
    else if (anySample) simulated.push_back("the readings of " + of(lot.some)), measured.push_back("the other samples'");
    else measured.push_back("the samples'");
    if (standard.all) simulated.push_back(anySample ? "the standard's" : "the standard's readings");
    else if (anyStandard)
        simulated.push_back((anySample ? "the standards of " : "the readings of the standards of ") + of(standard.some)),
            measured.push_back("the other standards'");
    else if (!noStandard) measured.push_back("the standard's");
    const std::string were = measured.empty() ? std::string() : "; " + join(measured) + " were measured";
    if (!anySample)
        return "SIMULATED STANDARD: " + join(simulated) + " come from velto's simulator (offline mode), not from an instrument" +
               were + ". Their differences are from a simulated standard.";
    return "SIMULATED READINGS: " + join(simulated) +
           " come from velto's simulator (offline mode), not from an instrument that measured a sample" + were +
           ". This report is no measurement.";
}

QcReport ReportOf(const Series& series, const ReferenceInfo& ref, const std::string& operatorName,
                const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                const std::vector<Check>& checks, const DifferenceSetup& setup, const Series& standardSeries) {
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
    const std::size_t count = SamplesOfRows(r.rows);
    r.title = "QC report: " + std::to_string(count) + " sample" + (count == 1 ? "" : "s") + " against " + ref.name;
    auto add = [](std::vector<std::pair<std::string, std::string>>& to, const std::string& label, const std::string& value) {
        if (!value.empty()) to.emplace_back(label, value);
    };
    r.date = series.created.empty() ? "date not recorded" : DateText(series.created);
    // (Any reading the simulator took, of the samples or of the standard.)
    auto anySimulated = [](const Series& s, const std::vector<Reading>& readings) {
        return readings.empty() ? s.simulated
                                : std::any_of(readings.begin(), readings.end(), [&](const Reading& x) { return Simulated(s, x); });
    };
    r.simulated = anySimulated(series, samples);
    r.standardSimulated = anySimulated(standardSeries, standards);
    r.banner = SimulatedBanner(series, samples, standardSeries, standards);
    // Both blocks name the same rows, whatever their files' formats: what
    // the file records, or that it does not. (The conditions' parts are
    // those either file states.)
    const Series lot = Stated(series), standardStated = Stated(standardSeries);
    const std::vector<std::string_view> parts = ConditionParts(series, samples, standardSeries, standards);
    for (auto& row : RecordRows(lot, samples, parts)) r.header.push_back(std::move(row));
    add(r.header, "Operator", operatorName);
    r.operatorName = operatorName;
    add(r.header, "Observer and illuminant", ref.condition);
    add(r.header, "Equation", ref.equation + (ref.factors.empty() ? "" : " " + ref.factors));
    add(r.header, "Tolerances", ref.tolerance.empty() ? "none" : ref.tolerance);
    r.equation = ref.equation;
    r.opponentTerms = setup.equation == velto::Equation::fmc2;
    r.tolerances = setup.tolerances;
    r.standard = ref.name;
    // The standard's block: where and under what it was measured.
    add(r.standardHeader, "Name", ref.name);
    add(r.standardHeader, "File", ref.file);
    // (A stored target's: the file its reading was read from.)
    add(r.standardHeader, "Stored from", standardSeries.source);
    for (auto& row : RecordRows(standardStated, standards, parts)) r.standardHeader.push_back(std::move(row));
    // (Each row's standard against its sample, each with the conditions
    // its record states where its file's records differ in them: a line
    // of some samples names them.)
    const std::vector<RowConditions> rowConditions = RowConditionsOf(standardSeries, standards, series, samples);
    // (Each warning with the samples it is of: none named, every one.)
    auto warn = [&r](std::string text, const std::vector<int>& of = {}) {
        r.warnings.push_back(std::move(text));
        r.warningSamples.push_back(of);
    };
    auto of = [](const ConditionLine& m) { return m.all ? std::vector<int>() : m.samples; };
    for (const ConditionLine& m : MismatchesByRow(rowConditions))
        warn("the standard was measured under other conditions than " + SamplesOf(m) + " (" + m.text +
                 "): their differences include what the conditions change.",
             of(m));
    for (const ConditionLine& m : UnrecordedByRow(rowConditions, false))
        warn((m.all ? std::string("the standard") : "the standard of " + SamplesOf(m)) +
                 " does not record all its conditions (" + m.text +
                 "): their differences may include what the conditions change.",
             of(m));
    for (const ConditionLine& m : UnrecordedByRow(rowConditions, true))
        warn(SamplesOf(m) +
                 (m.all || m.samples.size() > 1 ? " do not record all their conditions ("
                                                : " does not record all its conditions (") +
                 m.text + "): their differences may include what the conditions change.",
             of(m));
    // (A file cut short: where, on the page as on standard error.)
    for (const auto& [s, whose] : {std::pair{&series, "the samples' file"}, std::pair{&standardSeries, "the standard's file"}})
        if (s->cutAtLine > 0)
            warn(std::string(whose) + " ends early, at line " + std::to_string(s->cutAtLine) +
                 " (cut short, as by a kill or a power cut while it was written): what stands before that line is "
                 "read, nothing after it; what the file would state after it shows as not recorded.");
    // (What reading a file repaired, scaled or left out: on the page as on
    // standard error. A note of a reading is of that reading's sample: of
    // the standard's, of the samples compared with it where the files are
    // compared row by row; any other, of every sample. The reading by its
    // place in its file, not by its line: a file may hold every reading
    // on one line.)
    auto samplesOf = [&](const std::vector<Reading>& readings, std::size_t reading) {
        std::vector<int> of;
        const bool rowByRow = &readings == &samples || readings.size() == samples.size();
        for (std::size_t i = 0; reading > 0 && rowByRow && i < readings.size(); ++i)
            if (readings[i].index == reading) of.push_back(samples[i].sample);
        return of;
    };
    for (const auto& [s, readings, whose] : {std::tuple{&series, &samples, "the samples' file"},
                                             std::tuple{&standardSeries, &standards, "the standard's file"}})
        for (const Series::ReadNote& note : s->readNotes)
            warn(std::string(whose) + (note.line > 0 ? ", line " + std::to_string(note.line) : std::string()) + ": " +
                     note.text + ".",
                 samplesOf(*readings, note.reading));
    const std::vector<Group> groups = GroupsOf(r.rows);
    const bool oneForBoth = OneStandardForBoth(groups);
    if (oneForBoth) {
        // (The readings of the other component than the standard's meet no
        // standard of their own. The component its reading holds, else its
        // record's or its file's.)
        const std::string stated = ComponentTakenWith(standardSeries, *groups.front().standard);
        const bool one = !stated.empty();
        const std::string other = stated == "SCE" ? "SCI" : "SCE";
        warn(!one ? std::string("the standard holds one spectrum, of no stated specular component: the samples' SCI "
                                "and SCE readings are both compared with it, so the differences of one of them "
                                "include the specular component's.")
                  : "the standard holds one spectrum (" + stated + "): the samples' " + other +
                        " readings are compared with it, not with an " + other +
                        " standard, so their differences include the specular component's.");
    }
    for (const Group& g : groups)
        if (g.standard)
            if (std::optional<ToleranceShape> shape = ShapeOf(*g.standard, setup)) r.shapes.emplace(g.component, std::move(*shape));
    // Each component's standard: its L*a*b* under the report's condition,
    // from the standard's spectrum (also where no reading was taken), where
    // one spectrum is the standard of every row of that component.
    std::vector<std::pair<std::string, const Reading*>> ofComponents;  // nullptr: more than one
    for (const Reading& s : standards) {
        auto it = std::find_if(ofComponents.begin(), ofComponents.end(), [&](const auto& c) { return c.first == s.component; });
        if (it == ofComponents.end()) ofComponents.emplace_back(s.component, &s);
        else if (it->second && !SameSpectrum(*it->second, s)) it->second = nullptr;
    }
    // (A standard of SCI and SCE readings that serves readings of no
    // component serves them with its SCI one, its first.)
    const bool standardOfBoth = standardSeries.bothComponents ||
                                ConditionOf(standardSeries, "specular") == NameOf(velto::Specular::sci_and_sce);
    for (auto [component, standard] : ofComponents) {
        if (!standard || standard->spectrum.values.empty()) continue;
        if (component.empty() && standardOfBoth) component = "SCI";
        const Spectrum& sp = standard->spectrum;
        const auto lab = velto::color(sp.values, velto::Range{sp.start, sp.end(), sp.step}, velto::ColorSpace::lab,
                                      setup.observer, setup.illuminant)
                             .values;
        std::string values;
        for (std::size_t i = 0; i < 3; ++i) {
            values += i ? ", " : "";
            AppendNumber(values, lab[i], 2);
        }
        add(r.standardHeader,
            "Standard's L*, a*, b*" + (oneForBoth          ? std::string(" (its one spectrum, for SCI and SCE)")
                                       : component.empty() ? std::string()
                                                           : " (" + component + ")"),
            values);
        r.standardLabs.push_back({oneForBoth ? "SCI and SCE" : component, lab});
    }
    r.filledEnds = FilledEnds(samples, standards);
    r.caption = SpectraCaption(ref.condition, {{"", &series, &samples}});
    r.condition = ref.condition;
    const velto::Version version = velto::version();
    r.written = DateText(IsoTime(std::chrono::system_clock::now())) + " by velto " + std::to_string(version.major) + "." +
                std::to_string(version.minor) + "." + std::to_string(version.free);
    return r;
}


void AddReportOptions(CLI::App& app, std::string& report, std::string& operatorName) {
    app.add_option("--report", report,
                   "writes a QC report: one HTML page (nothing beside it) with the header (the equation with the factors "
                   "used), the result (none for a run that failed), the summary, every sample's values, differences "
                   "and verdict, a*b* and L* plots and the spectra, each caption under the report's observer and "
                   "illuminant, then lines to sign; it prints on A4 and Letter")
        ->type_name("FILE.html");
    app.add_option("--operator", operatorName, "the operator's name in the report's header")->type_name("NAME");
}

void RefuseExistingReport(const std::string& path, bool force) {
    if (path.empty()) return;
    const std::size_t dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext != "html" && ext != "htm") throw UsageError("--report " + path + ": the report is an HTML page (FILE.html)");
    if (!force && WouldOverwrite(path))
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
