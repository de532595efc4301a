// velto compare STANDARD SAMPLES: each sample's colour difference against
// the standard, computed by the library on the files' spectra over the
// range they share: the equation's total and weighted terms, dL*, da*,
// db*, dC*, dH* with what they say (lighter, redder, ...), PASS or FAIL a
// row with the tolerances; then a summary. Text, CSV or JSON, on standard
// output or into a file.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "ConditionNames.h"
#include "Conditions.h"
#include "Csv.h"
#include "Differences.h"
#include "Errors.h"
#include "Formats.h"
#include "Html.h"
#include "Markup.h"
#include "Numbers.h"
#include "Options.h"
#include "Output.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "Session.h"

namespace velto::cli {

namespace {

struct CompareOptions {
    std::string standard;
    std::string samples;
    ColorOptions color;
    DifferenceOptions difference;
    std::optional<Format> format;  // one of kReports' formats
    std::string output;
    bool force = false;
    std::string report;        // --report FILE.html
    std::string operatorName;  // --operator NAME
};

// A row's name with its component where it is one of an SCI+SCE reading
// ("sample-2 SCE").
std::string RowName(const Reading& r) { return r.component.empty() ? r.name : r.name + " " + r.component; }

// The most samples of no stated component named each on its own.
constexpr std::size_t kMostUnstatedNamed = 10;

// The standard of each sample where SCI+SCE readings are compared: a
// standard of one reading taken as SCI and SCE gives each sample the one of
// its component (a sample of one stated component, that one); a standard
// of one spectrum serves both components; row by row, the components must
// agree. Empty where neither file holds SCI+SCE readings. Says on standard
// error what it pairs where the files do not say it alike.
std::vector<Reading> StandardsOfComponents(const ReadingFile& standard, ReadingFile& samples) {
    const std::vector<Reading>& s = standard.readings;
    const std::vector<Reading>& r = samples.readings;
    std::vector<Reading> rows;
    if (!standard.series.bothComponents && !samples.series.bothComponents) return rows;
    const bool onePair = s.size() == 2 && s[0].sample == s[1].sample && s[0].component == "SCI" && s[1].component == "SCE";
    if (onePair) {
        // (Each sample's own component where the samples' records state
        // their own.)
        const std::string stated = ComponentTakenWith(samples.series, r.front());
        const bool alike = std::all_of(r.begin(), r.end(), [&](const Reading& sample) {
            return ComponentTakenWith(samples.series, sample) == stated;
        });
        if (!samples.series.bothComponents)
            std::cerr << "velto: " << standard.path << " holds an SCI and an SCE spectrum: the samples are compared with its "
                      << (!alike          ? std::string("spectrum of each sample's own specular component")
                          : stated.empty() ? "SCI one (" + samples.path + " states no specular component)"
                                           : stated + " one")
                      << '\n';
        // (Single readings of either component against both: each of its
        // component, the components their groups.)
        if (!samples.series.bothComponents && !alike) TakeStatedComponents(samples);
        // (A sample of no stated component among readings that state
        // theirs meets the standard's SCI spectrum, as a file of no stated
        // component does; each is said, naming it.)
        std::size_t unstated = 0;
        for (const Reading& sample : r) {
            const std::string own = ComponentTakenWith(samples.series, sample);
            const std::string c = !sample.component.empty() ? sample.component : !own.empty() ? own : "SCI";
            rows.push_back(s[c == "SCE" ? 1 : 0]);
            if (!samples.series.bothComponents || !sample.component.empty() || !own.empty()) continue;
            if (++unstated <= kMostUnstatedNamed)
                NoteRead(samples, sample,
                         "sample " + std::to_string(sample.sample) + " (" + Excerpt(sample.name) +
                             ") states no specular component, where the lot's other readings state theirs: it is "
                             "compared with the standard's SCI spectrum (velto compares a reading of no stated "
                             "component with an SCI+SCE standard's SCI one), not with its SCE one");
        }
        if (unstated > kMostUnstatedNamed)
            NoteRead(samples, 0,
                     std::to_string(unstated - kMostUnstatedNamed) +
                         " more samples state no specular component: each is compared with the standard's SCI spectrum");
        return rows;
    }
    if (s.size() == 1) {
        const std::string stated = ComponentTakenWith(standard.series, s.front());
        std::cerr << "velto: " << standard.path << " holds one spectrum"
                  << (stated.empty() ? " (of no stated specular component)" : " (" + stated + ")")
                  << ": the samples' SCI and SCE readings are both compared with it\n";
        return rows;
    }
    if (s.size() == r.size()) {
        // (What each row states: its component, else its record's or its
        // file's specular condition.)
        auto stated = [](const ReadingFile& f, const Reading& row) {
            const std::string c = !row.component.empty() ? row.component : ComponentTakenWith(f.series, row);
            return c.empty() ? std::string("a spectrum of no stated component") : c;
        };
        for (std::size_t i = 0; i < r.size(); ++i)
            if (s[i].component != r[i].component)
                throw UsageError("row " + std::to_string(i + 1) + ": " + standard.path + " holds " + stated(standard, s[i]) +
                                 " and " + samples.path + " " + stated(samples, r[i]) +
                                 ": row by row, compare takes SCI with SCI and SCE with SCE");
    }
    return rows;
}

// What a report is written from: the rows and their checks, and what the
// report's page says of them (its blocks, warnings and each record's own),
// which every output carries in the page's words.
struct ReportInput {
    const std::vector<Reading>& samples;
    const std::vector<Check>& checks;
    const ReferenceInfo& ref;
    const SeriesSummary& summary;
    bool judged;
    const Series& series;          // the samples' file's
    const Series& standardSeries;  // the standard's file's
    const std::string& samplesFile;
    const std::vector<Reading>& standards;  // one for all, or one a row
    const QcReport& page;

    const Reading& standardOf(std::size_t i) const { return standards[standards.size() == 1 ? 0 : i]; }
};

// The conditions' parts the outputs name a row by (those either file
// states, as the page's blocks name them).
std::vector<std::string_view> PartsOf(const ReportInput& in) {
    return ConditionParts(in.series, in.samples, in.standardSeries, in.standards);
}

// A condition's value of a record, or "not recorded".
std::string Stated(const std::vector<std::pair<std::string, std::string>>& conditions, std::string_view part) {
    const std::string value = ValueOf(conditions, part);
    return value.empty() ? std::string(kNotRecorded) : value;
}

// The page's warnings that are of the row's sample: their places among
// the page's warnings.
std::vector<std::size_t> WarningsOf(const QcReport& page, int sample) {
    std::vector<std::size_t> of;
    for (std::size_t i = 0; i < page.warnings.size(); ++i) {
        const std::vector<int>& samples = page.warningSamples[i];
        if (samples.empty() || std::find(samples.begin(), samples.end(), sample) != samples.end()) of.push_back(i);
    }
    return of;
}

// The page's block rows, each with its key in JSON: what a file records
// of its readings, where a stored target's came from, the operator; the
// standard's L*, a*, b* (StandardLab). The comparison's own rows (its
// name and file, observer and illuminant, equation, tolerances) the
// outputs state on their own, each in its first line or field.
constexpr struct {
    const char* label;
    const char* key;
} kBlockKeys[] = {{"Stored from", "stored_from"}, {"Instrument", "instrument"}, {"Model", "model"},
                  {"Serial number", "serial"},    {"Date", "date"},             {"Conditions", "conditions"},
                  {"Readings", "readings"},       {"Spectra", "spectra"},       {"Operator", "operator"}};
constexpr const char* kStatedApart[] = {"Name", "File", "Observer and illuminant", "Equation", "Tolerances"};

// A block's rows that the text carries, label (its first letter in lower
// case: "serial number", "standard's L*, a*, b* (SCI)") and value.
std::vector<std::pair<std::string, std::string>> CarriedRows(const std::vector<std::pair<std::string, std::string>>& block) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : block) {
        const std::string& label = row.first;
        if (std::none_of(std::begin(kStatedApart), std::end(kStatedApart), [&](const char* l) { return label == l; }))
            rows.emplace_back(AsciiLower(label.substr(0, 1)) + label.substr(1), row.second);
    }
    return rows;
}

// A reading's date as the page prints it: its own time, else its file's.
std::string DateOf(const Series& s, const Reading& r) {
    if (!r.time.empty()) return DateText(r.time);
    return s.created.empty() ? std::string(kNotRecorded) : DateText(s.created);
}

// A reading's instrument, model, serial number and whether it is
// simulated, as its record or its file states them.
std::string OriginText(const Series& s, const Reading& r, std::string_view name) {
    if (name == "readings") return Simulated(s, r) ? "simulated, not measured" : "measured";
    const std::string value = OriginOf(s, r, name);
    return value.empty() ? std::string(kNotRecorded) : value;
}

// The names of the L*a*b* values in every output.
constexpr const char* kLabLabels[] = {"L*", "a*", "b*"};

// A column's cell: the text, padded to the column's width in the
// characters a terminal shows (TerminalWidth: "Grün" is four).

void Cell(std::string& line, const std::string& text, std::size_t width) {
    line += text;
    if (const std::size_t shown = TerminalWidth(text); shown < width) line.append(width - shown, ' ');
    line += "  ";
}

std::string Fixed(double v, int decimals = 4) {
    std::string t;
    AppendFixed(t, v, decimals);
    return t;
}

// "darker, redder, bluer, less chromatic"
std::string Descriptors(const Check& c) {
    std::string words;
    for (std::size_t i : {0, 1, 2, 3}) {
        const std::string w = Descriptor(i, c.cielab[i]);
        if (!w.empty()) words += (words.empty() ? "" : ", ") + w;
    }
    return words;
}

// The summary as the page gives it: the rows (of SCI+SCE readings, the
// samples and readings), the verdicts, each component's mean and largest
// on its own, the failing rows by number, name and component (the first
// kMostListed, then how many more the table gives).
std::string SummaryText(const SeriesSummary& s, const std::vector<Reading>& samples, const ReferenceInfo& ref,
                        bool judged) {
    auto rowName = [&](std::size_t i) { return std::to_string(samples[i].sample) + " (" + RowName(samples[i]) + ")"; };
    const Summary& all = s.all;
    std::string t = "summary: ";
    if (s.components) {
        t += std::to_string(s.samples) + " sample" + (s.samples == 1 ? "" : "s") + ", " + s.comeAs + ": " +
             std::to_string(all.rows) + " reading" + (all.rows == 1 ? "" : "s");
    } else {
        t += std::to_string(all.rows) + " row" + (all.rows == 1 ? "" : "s");
    }
    if (judged) t += ", " + std::to_string(all.passed) + " passed, " + std::to_string(all.failed) + " failed";
    for (const ComponentSummary& g : s.groups) {
        t += "; " + (s.components ? GroupName(g) + ": " : std::string()) + ref.equation + " mean " +
             Fixed(g.summary.mean, ref.decimals) + ", largest " + Fixed(g.summary.largest, ref.decimals) + " in row " +
             rowName(g.summary.largestRow);
    }
    t += '\n';
    if (!all.failing.empty()) {
        t += "failed:";
        const std::size_t listed = std::min(all.failing.size(), kMostListed);
        for (std::size_t k = 0; k < listed; ++k) t += " " + rowName(all.failing[k]);
        if (listed < all.failing.size())
            t += " and " + std::to_string(all.failing.size() - listed) + " more, of " + std::to_string(all.failing.size()) +
                 " failing in all: the rows give them";
        t += '\n';
    }
    return t;
}

std::string TextReport(const ReportInput& in) {
    const std::vector<Reading>& samples = in.samples;
    const std::vector<Check>& checks = in.checks;
    const ReferenceInfo& ref = in.ref;
    const bool judged = in.judged;
    std::string out = "standard " + ref.file + " (" + ref.name + "); " + ref.equation +
                      (ref.factors.empty() ? "" : " " + ref.factors) + ", " + ref.condition +
                      (ref.tolerance.empty() ? "" : "; tolerance " + ref.tolerance) + "\n";
    // (What the page's blocks, banner and warnings say, in its words.)
    for (const auto& [whose, block] : {std::pair{"samples " + in.samplesFile, &in.page.header},
                                       std::pair{"standard " + ref.file, &in.page.standardHeader}}) {
        out += whose + ":";
        const char* between = " ";
        for (const auto& [label, value] : CarriedRows(*block)) {
            out += between + label + " " + value;
            between = "; ";
        }
        out += '\n';
    }
    if (!in.page.banner.empty()) out += in.page.banner + '\n';
    for (const std::string& w : in.page.warnings) out += "warning: " + w + '\n';
    const std::vector<std::string> own = OwnNames(samples), ownStandard = OwnNames(in.standards);
    std::size_t nameWidth = 6;
    for (const Reading& r : samples) nameWidth = std::max(nameWidth, TerminalWidth(RowName(r)));
    std::string head;
    Cell(head, "sample", 6);
    Cell(head, "name", nameWidth);
    for (const char* label : kLabLabels) Cell(head, label, 7);
    Cell(head, ref.equation, 9);
    for (const auto& t : checks.front().terms) Cell(head, t.first, 9);
    for (const char* label : kCielabLabels) Cell(head, label, 9);
    if (judged) Cell(head, "verdict", 7);
    head += "the sample is";
    out += head + '\n';
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Check& c = checks[i];
        std::string line;
        Cell(line, std::to_string(samples[i].sample), 6);
        Cell(line, RowName(samples[i]), nameWidth);
        for (std::size_t k = 0; k < 3; ++k) Cell(line, c.lab ? Fixed((*c.lab)[k], 2) : std::string(), 7);
        Cell(line, Fixed(c.total, ref.decimals), 9);
        for (const auto& t : c.terms) Cell(line, Fixed(t.second, ref.decimals), 9);
        for (double v : c.cielab) Cell(line, Fixed(v), 9);
        if (judged) Cell(line, c.pass.value_or(false) ? "PASS" : "FAIL", 7);
        line += Descriptors(c);
        if (!c.over.empty()) line += (line.back() == ' ' ? "over: " : "; over: ") + c.over;
        // (What the sample's own record states, where the file's records
        // differ: the page prints it under the name.)
        if (!own.empty()) line += (line.back() == ' ' ? "its record: " : "; its record: ") + OwnText(samples[i], own);
        if (!ownStandard.empty())
            line += (line.back() == ' ' ? "its standard's: " : "; its standard's: ") + OwnText(in.standardOf(i), ownStandard);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + '\n';
    }
    return out + SummaryText(in.summary, samples, ref, judged);
}

std::string CsvCell(const std::string& text) {
    std::string cell;
    AppendCsvCell(cell, text);
    return cell;
}

std::string CsvReport(const ReportInput& in) {
    const std::vector<Reading>& samples = in.samples;
    const std::vector<Check>& checks = in.checks;
    const ReferenceInfo& ref = in.ref;
    const bool judged = in.judged;
    const std::vector<std::string_view> parts = PartsOf(in);
    const bool components = !samples.empty() && !samples.front().component.empty();
    std::string out = std::string("sample,name,") + (components ? "component," : "") + CsvCell(ref.equation);
    for (const auto& t : checks.front().terms) {
        out += ',';
        out += CsvCell(t.first);
    }
    for (const char* label : kCielabLabels) out += std::string(",") + label;
    out += ",lightness,red-green,yellow-blue,chroma";
    if (judged) out += ",verdict,over";
    // Beside each row what the page says of it: its record's conditions
    // and its standard's, its instrument and origin and its standard's
    // (where the standard came from), how each file's spectra reached the
    // colour engine's grid, and the page's warnings of it, in its words.
    for (const char* whose : {"", "standard "}) {
        for (std::string_view part : parts) out += "," + std::string(whose) + std::string(part);
        out += std::string(",") + whose + "instrument," + whose + "model," + whose + "serial number," + whose + "date," +
               whose + "readings";
        if (*whose) out += ",standard file";
        out += std::string(",") + whose + "spectra";
    }
    out += ",warnings";
    // (The columns added since compare first wrote CSV, after all of
    // those, which programs read by their places: each row's L*, a*, b*
    // and its standard's, as the page's table and the standard's block
    // give them, and the operator where one is given.)
    out += ",L*,a*,b*,standard L*,standard a*,standard b*";
    if (!in.page.operatorName.empty()) out += ",operator";
    out += '\n';
    const std::string spectra = SpectraText(in.series), standardSpectra = SpectraText(in.standardSeries);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Check& c = checks[i];
        AppendInt(out, samples[i].sample);
        out += ',';
        out += CsvCell(samples[i].name);
        out += ',';
        if (components) out += samples[i].component + ',';
        AppendFixed(out, c.total, ref.decimals);
        for (const auto& t : c.terms) {
            out += ',';
            AppendFixed(out, t.second, ref.decimals);
        }
        AppendFixedList(out, ',', c.cielab);
        for (std::size_t k : {0, 1, 2, 3}) {
            out += ',';
            out += Descriptor(k, c.cielab[k]);
        }
        if (judged) out += (c.pass.value_or(false) ? ",PASS," : ",FAIL,") + CsvCell(c.over);
        auto cell = [&out](const std::string& text) {
            out += ',';
            AppendCsvCell(out, text);
        };
        for (const bool ofStandard : {false, true}) {
            const Series& s = ofStandard ? in.standardSeries : in.series;
            const Reading& r = ofStandard ? in.standardOf(i) : samples[i];
            const std::vector<std::pair<std::string, std::string>> conditions = ConditionsOf(s, r);
            for (std::string_view part : parts) cell(Stated(conditions, part));
            for (const char* name : {"port", "model", "serial"}) cell(OriginText(s, r, name));
            cell(DateOf(s, r));
            cell(OriginText(s, r, "readings"));
            if (ofStandard) cell(ref.file);
            cell(ofStandard ? standardSpectra : spectra);
        }
        std::string warnings;
        for (std::size_t w : WarningsOf(in.page, samples[i].sample)) {
            if (!warnings.empty()) warnings += ' ';
            warnings += in.page.warnings[w];
        }
        cell(warnings);
        for (const auto* lab : {&c.lab, &c.standardLab})
            for (std::size_t k = 0; k < 3; ++k) {
                out += ',';
                if (*lab) AppendFixed(out, (**lab)[k], 4);
            }
        if (!in.page.operatorName.empty()) cell(in.page.operatorName);
        out += '\n';
    }
    return out;
}

std::string JsonReport(const ReportInput& in) {
    const std::vector<Reading>& samples = in.samples;
    const std::vector<Check>& checks = in.checks;
    const ReferenceInfo& ref = in.ref;
    const SeriesSummary& s = in.summary;
    const bool judged = in.judged;
    using Json = nlohmann::ordered_json;
    Json j;
    // Each file's block as the page prints it, and whether the simulator
    // took its readings (all of them; else the samples it took).
    auto block = [&](Json& b, const std::vector<std::pair<std::string, std::string>>& rows, const Series& series,
                     const std::vector<Reading>& readings) {
        for (const auto& [label, value] : rows)
            for (const auto& k : kBlockKeys)
                if (label == k.label) b[k.key] = value;
        const SimulatedRows simulated = SimulatedOf(series, readings);
        b["simulated"] = simulated.all;
        if (!simulated.some.empty()) b["simulated_samples"] = simulated.some;
    };
    j["standard"] = {{"file", ref.file}, {"name", ref.name}};
    block(j["standard"], in.page.standardHeader, in.standardSeries, in.standards);
    // (Its L*, a*, b* of each component, as its block's rows give them,
    // each with its component: of a standard of one component, the one its
    // file states for it, else "not recorded".)
    if (!in.page.standardLabs.empty()) {
        Json& labs = j["standard"]["lab"];
        labs = Json::array();
        const auto ofNone = std::find_if(in.standards.begin(), in.standards.end(),
                                         [](const Reading& r) { return r.component.empty(); });
        const std::string stated = ofNone == in.standards.end()
                                       ? std::string(kNotRecorded)
                                       : Stated(ConditionsOf(in.standardSeries, *ofNone), "specular");
        for (const StandardLab& l : in.page.standardLabs) {
            Json one;
            one["component"] = !l.of.empty() ? l.of : stated;
            for (std::size_t k = 0; k < 3; ++k) one[kLabLabels[k]] = l.lab[k];
            labs.push_back(std::move(one));
        }
    }
    j["samples"] = {{"file", in.samplesFile}};
    block(j["samples"], in.page.header, in.series, samples);
    if (!in.page.banner.empty()) j["banner"] = in.page.banner;
    j["equation"] = ref.equation;
    if (!ref.factors.empty()) j["factors"] = ref.factors;
    j["condition"] = ref.condition;
    if (!ref.tolerance.empty()) j["tolerance"] = ref.tolerance;
    j["warnings"] = in.page.warnings;
    // (Each record's own conditions and origin, by name.)
    auto conditions = [](const Series& series, const Reading& r) {
        Json c = Json::object();
        // (A condition its record states empty is not recorded, as the
        // page and CSV say it.)
        for (const auto& [name, value] : ConditionsOf(series, r))
            if (!value.empty()) c[name] = value;
        return c;
    };
    auto origin = [](const Series& series, const Reading& r) {
        Json o = Json::object();
        for (const char* name : {"port", "model", "serial"})
            if (const std::string v = OriginOf(series, r, name); !v.empty() && v != kNotRecorded) o[name] = v;
        return o;
    };
    Json& rows = j["rows"];
    rows = Json::array();
    static const char* const kAspects[] = {"lightness", "red-green", "yellow-blue", "chroma"};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Check& c = checks[i];
        Json row;
        row["sample"] = samples[i].sample;
        row["name"] = samples[i].name;
        if (!samples[i].component.empty()) row["component"] = samples[i].component;
        for (const auto& [lab, prefix] : {std::pair{&c.lab, ""}, std::pair{&c.standardLab, "standard "}})
            if (*lab)
                for (std::size_t k = 0; k < 3; ++k) row[prefix + std::string(kLabLabels[k])] = (**lab)[k];
        row["total"] = c.total;
        Json& terms = row["terms"];
        terms = Json::object();
        for (const auto& [label, value] : c.terms) terms[label] = value;
        for (std::size_t k = 0; k < 5; ++k) row[kCielabLabels[k]] = c.cielab[k];
        Json& says = row["descriptors"];
        says = Json::object();
        for (std::size_t k = 0; k < 4; ++k)
            if (const std::string w = Descriptor(k, c.cielab[k]); !w.empty()) says[kAspects[k]] = w;
        if (judged) row["verdict"] = c.pass.value_or(false) ? "PASS" : "FAIL";
        if (!c.over.empty()) row["over"] = c.over;
        const Reading& standard = in.standardOf(i);
        row["conditions"] = conditions(in.series, samples[i]);
        row["standard_conditions"] = conditions(in.standardSeries, standard);
        row["instrument"] = origin(in.series, samples[i]);
        row["simulated"] = Simulated(in.series, samples[i]);
        row["date"] = DateOf(in.series, samples[i]);
        row["warnings"] = WarningsOf(in.page, samples[i].sample);
        rows.push_back(std::move(row));
    }
    // (The summary as the page gives it: each component's statistics on
    // their own, each failing row by its sample and component.)
    Json& sum = j["summary"];
    const Summary& all = s.all;
    auto statistics = [&](Json& to, const Summary& of) {
        to["mean"] = of.mean;
        to["largest"] = of.largest;
        to["largest_sample"] = samples[of.largestRow].sample;
        if (!samples[of.largestRow].component.empty()) to["largest_component"] = samples[of.largestRow].component;
    };
    sum["samples"] = s.samples;
    sum["rows"] = all.rows;
    if (judged) {
        sum["passed"] = all.passed;
        sum["failed"] = all.failed;
    }
    if (!s.components) statistics(sum, all);
    else {
        Json& groups = sum["components"];
        groups = Json::array();
        for (const ComponentSummary& g : s.groups) {
            Json one;
            one["component"] = GroupName(g);
            one["rows"] = g.summary.rows;
            statistics(one, g.summary);
            groups.push_back(std::move(one));
        }
    }
    Json failing = Json::array(), failingRows = Json::array();
    for (std::size_t i : all.failing) {
        failing.push_back(samples[i].sample);
        Json one = {{"sample", samples[i].sample}, {"name", samples[i].name}};
        if (!samples[i].component.empty()) one["component"] = samples[i].component;
        failingRows.push_back(std::move(one));
    }
    sum["failing_samples"] = failing;
    sum["failing"] = failingRows;
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}



// compare's reports, one entry each, in the order --format names them: the
// readings' format whose name and extensions it shares (Formats.h), how it
// is written, and whether it holds the summary (a report on standard
// output that does not has the summary beside it on standard error; a
// report in a file other than the terminal's text has it on standard
// output).
struct ReportEntry {
    Format format;
    std::string (*write)(const ReportInput& in);
    bool holdsSummary;
};
constexpr ReportEntry kReports[] = {
    {Format::text, TextReport, true},
    {Format::csv, CsvReport, false},
    {Format::json, JsonReport, true},
};
// (The first is the default: the terminal's text.)
static_assert(kReports[0].format == Format::text);

// The report of a readings' format; nullptr for a format compare does not write.
const ReportEntry* ReportOf(Format f) {
    for (const ReportEntry& r : kReports)
        if (r.format == f) return &r;
    return nullptr;
}

// The reports' names, joined by `between` ("text|csv|json").
std::string ReportNames(std::string_view between) {
    std::string names;
    for (const ReportEntry& r : kReports) (names.empty() ? names : names += between) += FormatName(r.format);
    return names;
}

// The extension a report's file is named by: its format's first, or for
// the terminal's text the other extension that may hold it (.txt).
std::string_view ReportExtension(const ReportEntry& r) {
    const FormatEntry& e = EntryOf(r.format);
    const std::string_view list = e.terminal ? e.alsoIn : e.extensions;
    return list.substr(0, list.find(' '));
}

// The report's format: --format, else -o's extension (.csv, .json,
// .jsonl), else text; a contradiction is a UsageError.
const ReportEntry& ReportFormat(const CompareOptions& o) {
    // (A report in a file is the readings' format of the same name.)
    const std::optional<Format> f = o.output.empty() ? std::nullopt : FormatOfFile(o.output);
    const ReportEntry* byName = f ? ReportOf(*f) : nullptr;
    if (o.format && byName && *o.format != byName->format)
        throw UsageError("--format " + std::string(FormatName(*o.format)) + " contradicts -o " + o.output + " (a " +
                         std::string(FormatName(byName->format)) +
                         " file by its extension): give another FILE, or leave out --format");
    const std::string ext = FileExtension(o.output).value_or("");
    if (!o.format && !byName && !ext.empty() && ext != ReportExtension(kReports[0])) {
        std::string writes;
        for (const ReportEntry& r : kReports) {
            const std::string dotted = "." + std::string(ReportExtension(r));
            if (!writes.empty()) writes += &r == std::end(kReports) - 1 ? ", or " : ", ";
            writes += EntryOf(r.format).terminal ? std::string(FormatName(r.format)) + " (" + dotted + ")" : dotted;
        }
        throw UsageError("-o " + o.output + ": compare does not write ." + ext + " files; it writes " + writes +
                         " (or --format " + ReportNames("|") + ")");
    }
    return o.format ? *ReportOf(*o.format) : byName ? *byName : kReports[0];
}

// A refusal of the colour engine as the reading it refuses: its file, line
// and sample, and why in words (the engine's refusal of a whole block names
// no row). Each standard is tried against itself, then each row alone.
[[noreturn]] void RefuseUncomputable(const ReadingFile& standard, const std::vector<Reading>& standards,
                                     const ReadingFile& samples, const DifferenceSetup& setup,
                                     const velto::Error& refusal) {
    auto computes = [&setup](const Reading& sample, const Reading& against) {
        try {
            CompareRows({sample}, {against}, setup);
            return true;
        } catch (const velto::Error&) {
            return false;
        }
    };
    auto refuse = [&refusal](const ReadingFile& file, const Reading& r, const char* role) {
        RefuseUncomputable(file.path, r, role, refusal.what());
    };
    const std::size_t ns = standards.size();
    for (const Reading& s : standard.readings)
        if (!computes(s, s)) refuse(standard, s, ", the standard");
    for (std::size_t i = 0; i < samples.readings.size(); ++i)
        if (!computes(samples.readings[i], standards[ns == 1 ? 0 : i])) refuse(samples, samples.readings[i], "");
    throw refusal;
}

int RunCompare(const CompareOptions& o, const GlobalOptions& global) {
    const ReportEntry& format = ReportFormat(o);
    const DifferenceSetup setup = SetupOf(o.difference, o.color);
    const std::vector<std::pair<std::string, std::string>> outputs = {{"-o", o.output}, {"--report", o.report}};
    RefuseSameOutput(outputs);
    RefuseOutputOverInput(outputs, {{"STANDARD", o.standard}, {"SAMPLES", o.samples}});
    RefuseOutputsInStateFolder(outputs, global);
    if (!o.output.empty() && !o.force) {
        if (WouldOverwrite(o.output))
            throw UsageError(o.output + " exists already: give --force to overwrite it, or another -o FILE");
    }
    RefuseExistingReport(o.report, o.force);
    NoteOutputLinks(outputs);
    const ReadingFile standard = ReadReadingFile(o.standard);
    ReadingFile samples = ReadReadingFile(o.samples);
    if (standard.readings.empty()) throw FileError(o.standard, 0, "holds no reading");
    if (samples.readings.empty()) throw FileError(o.samples, 0, "holds no reading");
    const std::vector<Reading> ofComponents = StandardsOfComponents(standard, samples);
    const std::vector<Reading>& standards = ofComponents.empty() ? standard.readings : ofComponents;
    const std::size_t ns = ofComponents.empty() ? standard.readings.size() : 1, n = samples.readings.size();
    if (ns != 1 && ns != n)
        throw UsageError(o.standard + " holds " + std::to_string(ns) + " readings and " + o.samples + " " +
                         std::to_string(n) +
                         ": compare needs a standard of one reading, or two files of equal length (row by row)");
    // A row without a wavelength in common with its standard says which.
    for (std::size_t i = 0; i < n; ++i) {
        const Reading& sample = samples.readings[i];
        const Reading& against = standards[standards.size() == 1 ? 0 : i];
        if (std::max(sample.spectrum.start, against.spectrum.start) > std::min(sample.spectrum.end(), against.spectrum.end()))
            throw UsageError(o.samples + ": sample " + std::to_string(sample.sample) + " (" + sample.name + ", " +
                             std::to_string(sample.spectrum.start) + " to " + std::to_string(sample.spectrum.end()) +
                             " nm) shares no wavelength with its standard (" + std::to_string(against.spectrum.start) +
                             " to " + std::to_string(against.spectrum.end()) + " nm)");
    }
    std::vector<Check> checks;
    try {
        checks = CompareRows(samples.readings, standards, setup);
    } catch (const velto::Error& e) {
        RefuseUncomputable(standard, standards, samples, setup, e);
    }
    const ReferenceInfo ref =
        ReferenceOf(setup, ns == 1 ? standards.front().name : std::string("row by row"), o.standard);
    NoteConditionsByRow(o.standard, RowConditionsOf(standard.series, standards, samples.series, samples.readings));
    const bool judged = setup.tolerances.any();
    // (What the page says, which every output carries; its summary, which
    // every output prints.)
    const QcReport page =
        ReportOf(samples.series, ref, o.operatorName, samples.readings, standards, checks, setup, standard.series);
    const SeriesSummary summary = SummaryOf(page.rows);
    const std::string text = format.write(
        {samples.readings, checks, ref, summary, judged, samples.series, standard.series, o.samples, standards, page});
    if (o.output.empty()) {
        Output out;
        out.append(text);
        out.close();
        // (CSV rows alone on standard output; the summary beside them.)
        if (!format.holdsSummary) std::cerr << SummaryText(summary, samples.readings, ref, judged);
    } else {
        Output out(o.output, o.force);
        out.append(text);
        out.close();
        if (!EntryOf(format.format).terminal) std::cout << SummaryText(summary, samples.readings, ref, judged);
    }
    if (!o.report.empty()) WriteReport(o.report, o.force, page);
    return summary.all.failed > 0 ? kExitOutOfTolerance : kExitDone;
}

}  // namespace

Command AddCompareCommand(CLI::App& velto, const GlobalOptions& global) {
    auto o = std::make_shared<CompareOptions>();
    Command c;
    c.app = velto.add_subcommand(
        "compare",
        "prints each sample's colour difference against the standard, its terms and what they say, then a summary "
        "(CGATS, ArgyllCMS .ti3 and .sp, CSV, JSON Lines or CxF3 files; spectra at 10-nm steps, or at 1, 2 or 5 nm)");
    c.app->add_option("STANDARD", o->standard, "the standard: one reading, or as many as SAMPLES (row by row)")
        ->required();
    c.app->add_option("SAMPLES", o->samples, "the samples")->required();
    AddDifferenceOptions(*c.app, o->difference);
    AddColorOptions(*c.app, o->color, false);
    c.app->add_option_function<std::string>(
             "--format",
             [o](const std::string& text) {
                 const std::optional<Format> f = FormatByName(text);
                 if (!f || !ReportOf(*f))
                     throw CLI::ValidationError("--format", "\"" + text + "\" is not one of " + ReportNames(", "));
                 o->format = f;
             },
             "text, csv or json (one JSON document with the rows and the summary); default: by -o's extension, "
             "else text")
        ->type_name(ReportNames("|"));
    c.app->add_option("-o,--output", o->output,
                      "writes the report into FILE (not over an existing one); - is standard output")
        ->transform(DashIsStandardOutput())
        ->type_name("FILE");
    c.app->add_flag("--force", o->force, "overwrites an existing FILE");
    AddReportOptions(*c.app, o->report, o->operatorName);
    c.run = [o, &global] { return RunCompare(*o, global); };
    return c;
}

}  // namespace velto::cli
