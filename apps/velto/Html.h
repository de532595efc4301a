// Self-contained HTML pages: velto plot's page, and the QC report of
// measure --report and compare --report. A page needs nothing beside it:
// its style and its charts (SVG) are inline, it names no font, script or
// address, and it prints on A4 and on Letter (the spectra on a page of
// their own). Verdicts are words as well as colours, so that the page
// reads the same in black and white.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Reading.h"

namespace velto::cli {

// A page of its own: the title and the body (HTML).
std::string HtmlPage(const std::string& title, const std::string& body);

// Text as HTML character data.
void AppendHtml(std::string& out, std::string_view text);

// One sample of a report against its standard.
struct ReportRow {
    const Reading* sample = nullptr;
    const Reading* standard = nullptr;
    // dL*, da*, db*, dC*, dH* (CIELAB, the report's observer and illuminant)
    std::array<double, 5> deltas{};
    double total = 0;                                   // the equation's difference
    std::vector<std::pair<std::string, double>> terms;  // the equation's weighted terms, named
    std::optional<bool> pass;                           // where a tolerance judges it
    // The colours of the swatches, as XYZ under D65 and the 2-degree
    // observer (Y of a perfect white 100), for the sample and its standard.
    std::array<double, 3> sampleXyz{}, standardXyz{};
};

struct Report {
    std::string title;
    // What the header lists, in its order: instrument, model, serial
    // number, date, operator, conditions, observer and illuminant,
    // equation, tolerances.
    std::vector<std::pair<std::string, std::string>> header;
    std::string equation;                         // "dE00"
    std::optional<double> tolerance;              // on the total
    std::optional<std::array<double, 3>> termTolerances;  // dL, dC, dH
    std::vector<ReportRow> rows;
    std::string caption;  // the plots' caption (conditions and date)
};

std::string HtmlReport(const Report& report);

// "#rrggbb" of XYZ (D65, Y of white 100) in sRGB, clipped to its gamut:
// for the swatches only.
std::string SrgbHex(const std::array<double, 3>& xyz);

}  // namespace velto::cli
