// Self-contained HTML pages: velto plot's page, and the QC report of
// measure --report and compare --report. A page needs nothing beside it:
// its style and its charts (SVG) are inline, it names no font, script or
// address, and it prints on A4 and on Letter (the spectra on a page of
// their own). Verdicts are words as well as colours and mark shapes, the
// spectra's curves told apart by dashes and markers as well as colours, so
// that the page reads the same in black and white. Where no tolerance is
// set it draws no verdict: the marks are neutral and the captions say so;
// nor where the run failed or took no reading. No two names that differ
// print alike on one page.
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

// The standard's L*, a*, b* where one spectrum is the standard of a
// component's rows (its block's "Standard's L*, a*, b*" rows): of which
// readings ("" where they name no component, "SCI", "SCE", or "SCI and
// SCE" for one spectrum serving both) and the values.
struct StandardLab {
    std::string of;
    std::array<double, 3> lab{};
};

struct QcReport {
    std::string title;
    // What the header lists, in its order: instrument, model, serial
    // number, date, operator, conditions, observer and illuminant,
    // equation, tolerances.
    std::vector<std::pair<std::string, std::string>> header;
    // The standard's block beside it: its name, file, date, instrument,
    // serial number, conditions and L*a*b*.
    std::vector<std::pair<std::string, std::string>> standardHeader;
    // Its L*, a*, b* rows' values, in their order.
    std::vector<StandardLab> standardLabs;
    // The operator's name (its header row), empty for none.
    std::string operatorName;
    // Lines the page states before its summary, each as a warning (the
    // standard measured under other conditions than the samples, or not
    // recording one).
    std::vector<std::string> warnings;
    // The sample numbers each warning is of, in the warnings' order (empty:
    // of every sample), for the outputs that give each row its warnings.
    std::vector<std::vector<int>> warningSamples;
    // Readings of the samples are the simulator's (all, or some of them:
    // a file's records each say it): the report is headed as the
    // simulator's, above the header and on every printed page; the
    // standard's readings are, under a lot that was measured: said as
    // much, the report not headed as the simulator's. The banner says
    // whose readings the simulator took (SimulatedBanner); where it is
    // empty, the page makes it of the two flags.
    bool simulated = false;
    bool standardSimulated = false;
    std::string banner;
    std::string written;  // when velto wrote the page, and which velto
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
    // How the colour engine fills its grid where the spectra end inside it
    // (their end values repeated), said under the table; empty where every
    // spectrum spans the grid.
    std::string filledEnds;
    // The observer and illuminant of every difference ("A, 2-degree
    // observer"), stated in every caption.
    std::string condition;
    // Why the run that took the readings failed (measure: the refusal that
    // ended the series); empty for a run that did not. A failed run has no
    // verdict, whatever its readings were.
    std::string failure;
};

std::string HtmlReport(const QcReport& report);

// What the rows add up to, as the page and compare's text, CSV and JSON
// print it: the samples (an SCI and an SCE reading of one sample count
// once), the readings, the verdicts and the failing rows, and the mean
// and largest total of each component on its own (one group of every row
// where the readings name no component). Row indexes are the report's.
struct ComponentSummary {
    std::string component;  // "" where the readings name none
    Summary summary;
};
struct SeriesSummary {
    std::size_t samples = 0;
    Summary all;              // every row's counts and failing rows
    bool components = false;  // the rows name their component (SCI, SCE)
    std::vector<ComponentSummary> groups;
    // Of rows that name their component, what the samples come as, in the
    // groups' names: "each as SCI and SCE", else each kind of sample with
    // its count, in the order first met ("4 as SCI and SCE, 1 as SCE
    // only"); empty where they name none.
    std::string comeAs;
};
SeriesSummary SummaryOf(const std::vector<ReportRow>& rows);
// A group's name in the summaries: its component, or "no stated component".
std::string GroupName(const ComponentSummary& group);
// The most samples a list names in a summary or a chart's key (the rest
// are in the table): a list of hundreds would fill pages before it.
inline constexpr std::size_t kMostListed = 40;

// The report of samples against their standards (one for all, or one a
// row: SCI and SCE readings each against the standard of their component)
// with their checks: the header from the series, the reference and
// the operator's name, the swatches' colours and the tolerances' shape
// from the library.
// The standard's block from `standardSeries` (its file's series, or that
// of a stored target), with a warning of each condition the two differ in.
QcReport ReportOf(const Series& series, const ReferenceInfo& reference, const std::string& operatorName,
                const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                const std::vector<Check>& checks, const DifferenceSetup& setup, const Series& standardSeries);

// What a file records of its readings, as the report's blocks print it
// (the lot's and the standard's alike), label and value: Instrument,
// Model, Serial number, Date, Conditions (by the given parts), Readings
// and Spectra; each value, "not recorded", or where the readings' records
// state their own and differ, "by sample: " and their values.
std::vector<std::pair<std::string, std::string>> RecordRows(const Series& series, const std::vector<Reading>& readings,
                                                            const std::vector<std::string_view>& parts);
// The properties that the readings' own records state where their file's
// records differ in them (conditions, then the instrument and origin:
// "specular", "model", "readings", ...), by the names the page gives
// them, in the order first met; and one reading's of those names as the
// page prints them under its name ("specular SCE, model SpectroX", "not
// recorded" for one it does not state).
std::vector<std::string> OwnNames(const std::vector<Reading>& readings);
std::string OwnText(const Reading& reading, const std::vector<std::string>& names);
// The caption of files' spectra: the observer and illuminant, then each
// file's conditions as the report's block prints them (by sample where
// its records differ), its model and its date where it records them;
// each file's after its name where there are several.
struct CaptionedFile {
    std::string name;  // empty for a caption of one file
    const Series* series;
    const std::vector<Reading>* readings;
};
std::string SpectraCaption(const std::string& condition, const std::vector<CaptionedFile>& files);
// The conditions' parts both blocks name: those either file states.
std::vector<std::string_view> ConditionParts(const Series& series, const std::vector<Reading>& samples,
                                             const Series& standardSeries, const std::vector<Reading>& standards);
// Which readings the simulator took: every one, some (their sample
// numbers), or none; of the series where there is no reading.
struct SimulatedRows {
    bool all = false;
    std::vector<int> some;
};
SimulatedRows SimulatedOf(const Series& series, const std::vector<Reading>& readings);
// The report's banner where readings are the simulator's ("SIMULATED
// READINGS: the readings of samples 4 and 5 come from velto's simulator
// ..."), or the standard's ("SIMULATED STANDARD: ..."); empty where all
// were measured. No standards (a chart without one): the banner says
// nothing of a standard.
std::string SimulatedBanner(const Series& series, const std::vector<Reading>& samples, const Series& standardSeries,
                            const std::vector<Reading>& standards);

// What the spectra's captions add where SCI and SCE readings meet a
// standard of one spectrum.
inline constexpr const char* kOneSpectrumForBoth =
    "the standard holds one spectrum: the SCI and SCE readings are both compared with it";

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
