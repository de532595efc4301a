// Self-contained HTML pages: velto plot's page, and the QC report of
// measure --report and compare --report. A page needs nothing beside it:
// its style and its charts (SVG) are inline, it names no font, script or
// address, and it prints on A4 and on Letter (the spectra on a page of
// their own). Verdicts are words as well as colours, so that the page
// reads the same in black and white.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Differences.h"
#include "Reading.h"
#include "ToleranceShape.h"

namespace CLI {
class App;
}

namespace velto::cli {

// A page of its own: the title and the body (HTML).
// (`style` adds to the page's own.)
std::string HtmlPage(const std::string& title, const std::string& body, std::string_view style = {});

// One sample of a report against its standard: the sample, its
// standard, the differences and verdict, and the swatches' colours as XYZ
// under D65 and the 2-degree observer (Y of a perfect white 100).
struct ReportRow {
    const Reading* sample = nullptr;
    const Reading* standard = nullptr;
    const Check* check = nullptr;
    std::array<double, 3> sampleXyz{}, standardXyz{};
};

struct QcReport {
    std::string title;
    // What the header lists, in its order: instrument, model, serial
    // number, date, operator, conditions, observer and illuminant,
    // equation, tolerances.
    std::vector<std::pair<std::string, std::string>> header;
    std::string equation;  // "dE00"
    Tolerances tolerances;
    // The weighted terms are lightness, red-green and yellow-blue (FMC-2),
    // not lightness, chroma and hue.
    bool opponentTerms = false;
    // Where the tolerances lie around each component's standard, by the
    // component ("" where the readings name none); none for a component
    // without a tolerance, or whose rows are judged against more than one
    // standard.
    std::map<std::string, ToleranceShape> shapes;
    std::string standard;  // its name, for the pages' running header
    std::string date;      // the readings' date, or "not recorded"
    std::vector<ReportRow> rows;
    std::string caption;  // the spectra's caption (conditions and date)
};

std::string HtmlReport(const QcReport& report);

// The report of samples against their standards (one for all, or one a
// row: SCI and SCE readings each against the standard of their component)
// with their checks: the header from the series, the reference and
// the operator's name, the swatches' colours and the tolerances' shape
// from the library.
QcReport ReportOf(const Series& series, const ReferenceInfo& reference, const std::string& operatorName,
                const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                const std::vector<Check>& checks, const DifferenceSetup& setup);

// --report FILE.html and --operator NAME (measure and compare).
void AddReportOptions(CLI::App& app, std::string& report, std::string& operatorName);
// UsageError where the report would go over an existing file (without
// --force), or its name does not end in .html.
void RefuseExistingReport(const std::string& path, bool force);
// Writes the report's page into the file.
void WriteReport(const std::string& path, bool force, const QcReport& report);

// "#rrggbb" of XYZ (D65, Y of white 100) in sRGB, clipped to its gamut:
// for the swatches only.
std::string SrgbHex(const std::array<double, 3>& xyz);

}  // namespace velto::cli
