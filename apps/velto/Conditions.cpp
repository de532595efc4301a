#include "Conditions.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>

#include "Errors.h"
#include "Numbers.h"

namespace velto::cli {

void AddConditionOptions(CLI::App& app, ConditionOptions& o) {
    app.add_option("--area", o.area, "the measurement area (aperture) by its number, or auto (velto info PORT lists them)")
        ->type_name("NAME");
    app.add_option("--specular", o.specular,
                   "the specular component: sci (included), sce (excluded) or sci+sce (both: each reading comes as "
                   "its SCI and its SCE spectrum, each labelled in the files, as it does without the option on a "
                   "model whose setting is SCI+SCE), where offered")
        ->type_name("sci|sce|sci+sce");
    app.add_option("--uv", o.uv, "the UV setting: full (UV 100 %), cut, adjusted, ... where offered")->type_name("NAME");
    app.add_option("--uv-filter", o.uvFilter, "the UV filter's number, or none (Ulvex, Vardix)")->type_name("N|none");
    app.add_option("--mode", o.mode, "the measurement mode: color+gloss, color, gloss, ... where offered")
        ->type_name("NAME");
}

namespace {

// The offered code of that name; UsageError naming the offered ones.
template <class E>
E Choose(const std::set<E>& offered, const std::string& text, const char* option, const std::string& port) {
    if (offered.empty()) throw UsageError(port + " offers no choice of " + (option + 2) + " (" + option + ")");
    // (By its option's name or number, or by the header's name that velto
    // info shows beside a number: "alternate colour" for mode 3.)
    for (E v : offered)
        if (AsciiLower(NameOf(v)) == AsciiLower(text) || AsciiLower(std::string(velto::to_string(v))) == AsciiLower(text))
            return v;
    throw UsageError(std::string(option) + " " + text + ": " + port + " offers " + NameList(offered));
}

// Why velto measures in no mode of gloss alone, and what to give instead.
std::string GlossAloneRefusal(const velto::Capabilities& caps) {
    const bool withColor = caps.modes.count(velto::Mode::color_and_gloss) > 0;
    return "that mode gives a gloss value and no spectrum, and velto writes each reading's spectrum; give --mode " +
           std::string(withColor ? "color+gloss (the gloss beside the colour)" : "color");
}

// The value in force, by name; nothing when the model cannot say (an
// optional query, which a model without it refuses with 30). Any other
// failure ends the command here.
template <class Get>
void Record(std::vector<std::pair<std::string, std::string>>& out, const char* name, Get get) {
    try {
        out.emplace_back(name, get());
    } catch (const velto::Error& e) {
        if (!NotOffered(e)) throw;
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ApplyConditions(velto::Instrument& instrument,
                                                                 const velto::Capabilities& caps,
                                                                 const ConditionOptions& o, const std::string& port) {
    // Chosen first, every one checked before any is set.
    std::optional<velto::Area> area;
    std::optional<velto::Specular> specular;
    std::optional<velto::Uv> uv;
    std::optional<velto::Mode> mode;
    std::optional<velto::UvFilter> filter;
    if (!o.area.empty()) area = Choose(caps.areas, o.area, "--area", port);
    if (!o.specular.empty()) specular = Choose(caps.specular, o.specular, "--specular", port);
    if (!o.uv.empty()) uv = Choose(caps.uv, o.uv, "--uv", port);
    if (!o.mode.empty()) mode = Choose(caps.modes, o.mode, "--mode", port);
    if (mode == velto::Mode::gloss) throw UsageError("--mode gloss: " + GlossAloneRefusal(caps));
    if (!o.uvFilter.empty()) {
        if (!caps.uv_filter) throw UsageError(port + " offers no choice of uv-filter (--uv-filter)");
        const velto::Bounds b = *caps.uv_filter;
        long long n = 0;
        const std::string offered = std::to_string(b.lowest) + " to " + std::to_string(b.highest) + ", or none";
        if (AsciiLower(o.uvFilter) == "none") n = static_cast<long long>(velto::UvFilter::none);
        else if (!ParseInt(o.uvFilter, n) || n < b.lowest || n > b.highest)
            throw UsageError("--uv-filter " + o.uvFilter + ": " + port + " offers " + offered);
        filter = static_cast<velto::UvFilter>(n);
    }
    // (Some models list a setting that only the instrument itself changes.)
    auto set = [&port](const char* option, const std::string& listed, auto setter) {
        try {
            setter();
        } catch (const velto::Error& e) {
            if (!NotOffered(e)) throw;
            throw UsageError(std::string(option) + ": " + port + " lists " + listed +
                             ", but takes the choice on the instrument itself, not from the host");
        }
    };
    if (area) set("--area", NameList(caps.areas), [&] { instrument.set_area(*area); });
    if (specular) set("--specular", NameList(caps.specular), [&] { instrument.set_specular(*specular); });
    if (uv) set("--uv", NameList(caps.uv), [&] { instrument.set_uv(*uv); });
    if (filter) set("--uv-filter", "a UV filter", [&] { instrument.set_uv_filter(*filter); });
    if (mode) set("--mode", NameList(caps.modes), [&] { instrument.set_mode(*mode); });

    std::vector<std::pair<std::string, std::string>> inForce;
    if (!caps.areas.empty()) Record(inForce, "area", [&] { return NameOf(instrument.area()); });
    if (!caps.specular.empty()) Record(inForce, "specular", [&] { return NameOf(instrument.specular()); });
    if (!caps.uv.empty()) Record(inForce, "uv", [&] { return NameOf(instrument.uv()); });
    if (caps.uv_filter)
        Record(inForce, "uv_filter", [&] {
            const velto::UvFilter f = instrument.uv_filter();
            return f == velto::UvFilter::none ? std::string("none") : std::to_string(static_cast<int>(f));
        });
    if (!caps.modes.empty()) Record(inForce, "mode", [&] { return NameOf(instrument.mode()); });
    for (const auto& [name, value] : inForce)
        if (name == "mode" && value == NameOf(velto::Mode::gloss))
            throw UsageError("the measurement mode kept for " + port + " is gloss: " + GlossAloneRefusal(caps));
    return inForce;
}

}  // namespace velto::cli

namespace velto::cli {

namespace {

// The conditions a standard and its samples are compared in, by name and
// as the lines name them, and whether one that one side does not record
// is said (the area and the mode, which a stored target never records,
// only where both state them and differ).
constexpr struct {
    const char* name;
    const char* what;
    bool unrecorded;
} kCompared[] = {{"area", "measurement area", false},
                 {"specular", "specular component", true},
                 {"uv", "UV setting", true},
                 {"uv_filter", "UV filter", true},
                 {"mode", "measurement mode", false}};

}  // namespace

std::vector<std::string> ConditionMismatches(const std::vector<std::pair<std::string, std::string>>& standard,
                                             const std::vector<std::pair<std::string, std::string>>& samples,
                                             bool oneSample) {
    std::vector<std::string> lines;
    const std::string theSamples = oneSample ? "the sample" : "the samples";
    const std::string both = NameOf(velto::Specular::sci_and_sce);
    for (const auto& c : kCompared) {
        const std::string s = ValueOf(standard, c.name), r = ValueOf(samples, c.name);
        if (s.empty() || r.empty() || s == r || s == kNotRecorded) continue;
        // (SCI+SCE standards serve each component; one component serving
        // SCI+SCE readings is said where the pairs are made.)
        if (c.name == std::string_view("specular") && (s == both || r == both)) continue;
        lines.push_back(std::string(c.what) + ": the standard " + s + ", " + theSamples + " " + r);
    }
    return lines;
}

std::vector<std::string> UnrecordedConditions(const std::vector<std::pair<std::string, std::string>>& standard,
                                              const std::vector<std::pair<std::string, std::string>>& samples,
                                              bool samplesLack, bool oneSample) {
    std::vector<std::string> lines;
    const std::string none(kNotRecorded);
    const std::string theSamples = oneSample ? "the sample" : "the samples";
    const std::string theSamplesOwn = oneSample ? "the sample's" : "the samples'";
    for (const auto& c : kCompared) {
        if (!c.unrecorded) continue;
        std::string s = ValueOf(standard, c.name), r = ValueOf(samples, c.name);
        if (s == kNotRecorded) s.clear();
        if (r == kNotRecorded) r.clear();
        if ((samplesLack ? r : s).empty() && !(samplesLack ? s : r).empty())
            lines.push_back(std::string(c.what) + (samplesLack ? ": the standard " + s + ", " + theSamplesOwn + " " + none
                                                               : ": the standard's " + none + ", " + theSamples + " " + r));
    }
    return lines;
}

namespace {

// Each line `linesOf` gives a row (in the words of several samples, or
// with true of one), with the samples of the rows it holds for, in the
// order first met; a line that holds for one sample of several is in the
// words of one ("the sample SCE").
template <class LinesOf>
std::vector<ConditionLine> ByRow(const std::vector<RowConditions>& rows, LinesOf linesOf) {
    std::vector<ConditionLine> found;
    std::vector<std::pair<const RowConditions*, std::size_t>> firstAt;  // each line's first row, its place there
    for (const RowConditions& row : rows) {
        std::vector<std::string> lines = linesOf(row, false);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto at = std::find_if(found.begin(), found.end(), [&](const ConditionLine& l) { return l.text == lines[i]; });
            if (at == found.end()) {
                at = found.insert(found.end(), ConditionLine{std::move(lines[i]), false, {}});
                firstAt.emplace_back(&row, i);
            }
            at->samples.push_back(row.number);
        }
    }
    for (std::size_t k = 0; k < found.size(); ++k) {
        ConditionLine& l = found[k];
        l.all = l.samples.size() == rows.size();
        if (!l.all && l.samples.size() == 1) l.text = linesOf(*firstAt[k].first, true)[firstAt[k].second];
    }
    return found;
}

// Each line as a note of its own, in the page's order and words (the
// head names the standard's file where the page says "the standard").
void NoteLines(const std::vector<ConditionLine>& lines, const std::function<std::string(const ConditionLine&)>& head,
                const char* tail) {
    for (const ConditionLine& l : lines) std::cerr << "velto: note: " << head(l) << " (" << l.text << "): " << tail << '\n';
}

constexpr const char* kMayInclude = "their differences may include what the conditions change";
constexpr const char* kInclude = "their differences include what the conditions change";

}  // namespace

std::vector<ConditionLine> MismatchesByRow(const std::vector<RowConditions>& rows) {
    return ByRow(rows, [](const RowConditions& r, bool one) { return ConditionMismatches(r.standard, r.sample, one); });
}

std::vector<ConditionLine> UnrecordedByRow(const std::vector<RowConditions>& rows, bool samplesLack) {
    return ByRow(rows, [samplesLack](const RowConditions& r, bool one) {
        return UnrecordedConditions(r.standard, r.sample, samplesLack, one);
    });
}

std::string SamplesOf(const ConditionLine& line) {
    if (line.all) return "the samples";
    constexpr std::size_t kMostNamed = 10;
    const std::vector<int>& s = line.samples;
    std::string words = s.size() == 1 ? "sample " : "samples ";
    const std::size_t named = std::min(s.size(), kMostNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) words += i + 1 == named && named == s.size() ? " and " : ", ";
        words += std::to_string(s[i]);
    }
    if (named < s.size()) words += " and " + std::to_string(s.size() - named) + " more";
    return words;
}

void NoteConditionsByRow(const std::string& standard, const std::vector<RowConditions>& rows) {
    NoteLines(MismatchesByRow(rows),
               [&](const ConditionLine& l) { return standard + " was measured under other conditions than " + SamplesOf(l); },
               kInclude);
    NoteLines(UnrecordedByRow(rows, false),
               [&](const ConditionLine& l) {
                   return standard + (l.all ? std::string() : ", the standard of " + SamplesOf(l) + ",") +
                          " does not record all its conditions";
               },
               kMayInclude);
    NoteLines(UnrecordedByRow(rows, true),
               [](const ConditionLine& l) {
                   return SamplesOf(l) + (l.all || l.samples.size() > 1 ? " do not record all their conditions"
                                                                        : " does not record all its conditions");
               },
               kMayInclude);
}

std::vector<RowConditions> RowConditionsOf(const Series& standardSeries, const std::vector<Reading>& standards,
                                           const Series& series, const std::vector<Reading>& samples) {
    const Reading none;
    auto standardOf = [&](std::size_t i) -> const Reading& {
        return standards.empty() ? none : standards[standards.size() == 1 ? 0 : i];
    };
    // (A run that took no reading: its series' conditions against the
    // standard's, as one row.)
    if (samples.empty()) return {{ConditionsOf(standardSeries, standardOf(0)), ConditionsOf(series, none), 0}};
    std::vector<RowConditions> rows;
    rows.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        rows.push_back({ConditionsOf(standardSeries, standardOf(i)), ConditionsOf(series, samples[i]), samples[i].sample});
    return rows;
}

std::vector<std::pair<std::string, std::string>> ConditionsOfType(velto::DataType type) {
    using T = velto::DataType;
    std::vector<std::pair<std::string, std::string>> c;
    switch (type) {
    case T::sci: case T::sci_uv_full: case T::sci_uv_cut: case T::sci_uv_adjusted: c.emplace_back("specular", "SCI"); break;
    case T::sce: case T::sce_uv_full: case T::sce_uv_cut: case T::sce_uv_adjusted: c.emplace_back("specular", "SCE"); break;
    default: break;
    }
    switch (type) {
    case T::uv_full: case T::sci_uv_full: case T::sce_uv_full: c.emplace_back("uv", NameOf(velto::Uv::full)); break;
    case T::uv_cut: case T::sci_uv_cut: case T::sce_uv_cut: c.emplace_back("uv", NameOf(velto::Uv::cut)); break;
    case T::sci_uv_adjusted: case T::sce_uv_adjusted: c.emplace_back("uv", NameOf(velto::Uv::adjusted)); break;
    default: break;
    }
    return c;
}

}  // namespace velto::cli
