#include "JsonLines.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "ColorModel.h"
#include "ConditionNames.h"
#include "Differences.h"
#include "Errors.h"
#include "Numbers.h"

namespace velto::cli {

using Json = nlohmann::ordered_json;

JsonLinesWriter::JsonLinesWriter(const Series& series, Output& out) : series_(series), out_(out) {
    Json w = Json::array();
    for (int i = 0; i < series.bands; ++i) w.push_back(series.start + series.step * i);
    wavelengths_ = w.dump();
}

void JsonLinesWriter::add(const Reading& r) {
    Json j;
    j["sample"] = r.sample;
    j["name"] = r.name;
    j["time"] = r.time;
    if (!r.component.empty()) j["component"] = r.component;
    j["port"] = series_.port;
    j["model"] = series_.model;
    j["serial"] = series_.serial;
    j["observer"] = series_.observer;
    j["illuminant"] = series_.illuminant;
    j["space"] = series_.space;
    Json& color = j["color"];
    for (std::size_t i = 0; i < 3; ++i) color[series_.components[i]] = r.color[i];
    if (r.gloss) j["gloss"] = *r.gloss;
    for (const auto& [name, value] : series_.conditions) j[name] = value;
    if (series_.averaged > 1) j["averaged"] = series_.averaged;
    if (series_.simulated) j["simulated"] = true;
    if (const auto& ref = series_.reference) {
        const Check& c = r.check.value();
        Json& d = j["difference"];
        d["reference"] = ref->name;
        d["file"] = ref->file;
        d["equation"] = ref->equation;
        if (!ref->factors.empty()) d["factors"] = ref->factors;
        d["condition"] = ref->condition;
        d["total"] = c.total;
        Json& terms = d["terms"];
        terms = Json::object();
        for (const auto& [label, value] : c.terms) terms[label] = value;
        for (std::size_t i = 0; i < 5; ++i) d[kCielabLabels[i]] = c.cielab[i];
        if (!ref->tolerance.empty()) {
            d["tolerance"] = ref->tolerance;
            d["verdict"] = c.pass.value_or(false) ? "PASS" : "FAIL";
            if (!c.over.empty()) d["over"] = c.over;
        }
    }
    // (The spectrum's unit, which velto's reader trusts over its values.)
    j["unit"] = "percent";
    // The wavelengths go in as text made once; nlohmann writes the rest
    // (numbers exact: they read back as the same doubles).
    // (A name that is not UTF-8 gets replacement characters, not an error.)
    std::string line = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    line.pop_back();
    line += ",\"wavelengths\":";
    line += wavelengths_;
    line += ",\"spectrum\":";
    line += Json(r.spectrum.values).dump();
    line += "}\n";
    out_.append(line);
}

namespace {

// The most levels of objects and arrays a line may nest (a reading's line
// has three), and the most keys an object may hold (a reading's has some
// twenty): a line beyond either is refused as it is parsed, before its
// value is built, so that the time a line takes grows with its size alone.
constexpr int kMostDepth = 8;
constexpr std::size_t kMostKeys = 256;

// The word of letters around the parser's stop (its 1-based byte): where
// a line broke off at a bare word.
std::string_view WordAt(std::string_view line, std::size_t byte) {
    if (byte == 0 || byte > line.size()) return {};
    const auto letter = [&](std::size_t i) { return std::isalpha(static_cast<unsigned char>(line[i])) != 0; };
    std::size_t first = byte - 1, last = byte - 1;
    if (!letter(first)) return {};
    while (first > 0 && letter(first - 1)) --first;
    while (last + 1 < line.size() && letter(last + 1)) ++last;
    return line.substr(first, last - first + 1);
}

// The JSON breaks off (at the 1-based byte) at the digits after a number
// and a comma ("gloss": 88,5): a number written with a decimal comma.
bool DecimalCommaBefore(std::string_view line, std::size_t byte) {
    const auto digit = [&](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    if (byte < 3 || !digit(byte - 1)) return false;
    std::size_t at = byte - 1;
    while (at > 0 && digit(at - 1)) --at;
    return at >= 2 && line[at - 1] == ',' && digit(at - 2);
}

// A word that other programs write for a number that is not finite (NaN,
// Infinity, inf), which JSON does not hold.
bool IsNonFiniteWord(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

// A value as a message quotes it: its JSON text, shortened.
std::string Shown(const Json& v) { return Excerpt(v.dump(-1, ' ', false, Json::error_handler_t::replace)); }

// A line refused as it is parsed (the refusal in the tool's words).
struct Refused {
    std::string what;
};

// A line's JSON value, parsed within kMostDepth and kMostKeys (else
// Refused); nlohmann's errors as they come.
Json ParseBounded(std::string_view line) {
    std::size_t keys[kMostDepth + 1] = {};
    return Json::parse(line, [&keys](int depth, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            if (depth >= kMostDepth)
                throw Refused{"objects and arrays nested deeper than " + std::to_string(kMostDepth) +
                              " levels: velto reads readings nested " + std::to_string(kMostDepth) + " deep at most"};
            keys[depth + 1] = 0;
        } else if (event == Json::parse_event_t::key && ++keys[depth] > kMostKeys) {
            throw Refused{"an object of more than " + std::to_string(kMostKeys) + " keys: velto reads readings of " +
                          std::to_string(kMostKeys) + " keys an object at most"};
        }
        return true;
    });
}

// A line's values in the tool's words: which key, which element, what it
// should be.
class JsonLine {
public:
    // `scope` names an object inside the line ("difference") in messages.
    JsonLine(const std::string& path, std::size_t line, const Json& j, std::string scope = std::string())
        : path_(path), line_(line), j_(j), scope_(scope.empty() ? scope : scope + ".") {}

    [[noreturn]] void fail(const std::string& what) const { throw FileError(path_, line_, what); }

    const Json& array(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end()) fail("no " + Key(key));
        if (!it->is_array()) fail(Key(key) + " is not an array");
        return *it;
    }
    // A required number.
    double number(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end()) fail("no " + Key(key));
        if (!it->is_number()) fail(Key(key) + " is not a number: " + Refused(*it));
        const double v = it->get<double>();
        if (!std::isfinite(v)) fail(Key(key) + " is not a finite number: " + Shown(*it));
        return v;
    }
    // An optional object: nothing where it is missing.
    const Json* object(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return nullptr;
        if (!it->is_object()) fail(Key(key) + " is not an object");
        return &*it;
    }
    double number(const Json& a, const char* key, std::size_t i) const {
        if (!a[i].is_number()) fail(Element(key, i) + " is not a number: " + Refused(a[i]));
        const double v = a[i].get<double>();
        if (!std::isfinite(v)) fail(Element(key, i) + " is not a finite number: " + Shown(a[i]));
        return v;
    }
    // A wavelength of "wavelengths", in nm, from 0 to kMaxWavelength.
    double wavelength(const Json& a, std::size_t i) const {
        const char* key = "wavelengths";
        if (!a[i].is_number()) fail(Element(key, i) + " is not a number of nm: " + Refused(a[i]));
        if (a[i].is_number_integer())
            return bounded(a[i], 0, kMaxWavelength, Element(key, i) + " is not a wavelength from 0 to " +
                                                        std::to_string(kMaxWavelength) + " nm: ");
        const double nm = a[i].get<double>();
        if (!(nm >= 0 && nm <= kMaxWavelength))
            fail(Element(key, i) + " is not a wavelength from 0 to " + std::to_string(kMaxWavelength) + " nm: " + Shown(a[i]));
        return nm;
    }
    // An optional key: its value, or the fallback where it is missing.
    int integer(const char* key, int fallback) const {
        const auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return fallback;
        if (!it->is_number_integer()) fail(Key(key) + " is not a whole number: " + Shown(*it));
        return bounded(*it, kMinSample, kMaxSample, Key(key) + " is not a whole number up to a billion: ");
    }
    std::string text(const char* key, const std::string& fallback) const {
        const auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return fallback;
        if (!it->is_string()) fail(Key(key) + " is not a text: " + Shown(*it));
        return it->get<std::string>();
    }

private:
    // A value refused as a number, as a message shows it: a text of a
    // decimal comma ("88,5") named as one.
    static std::string Refused(const Json& v) {
        return Shown(v) + (v.is_string() && IsDecimalComma(v.get<std::string>()) ? kDecimalComma : "");
    }
    // An integer of the JSON (signed or unsigned, of any size) taken as an
    // int when it lies from lowest to highest.
    int bounded(const Json& v, int lowest, int highest, const std::string& refusal) const {
        const bool inside =
            v.is_number_unsigned()
                ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest) &&
                      (lowest <= 0 || v.get<std::uint64_t>() >= static_cast<std::uint64_t>(lowest))
                : v.get<std::int64_t>() >= lowest && v.get<std::int64_t>() <= highest;
        if (!inside) fail(refusal + Shown(v));
        return static_cast<int>(v.get<std::int64_t>());
    }
    std::string Key(const char* key) const {
        std::string quoted(1, '"');
        quoted += Excerpt(scope_ + key);
        quoted += '"';
        return quoted;
    }
    std::string Element(const char* key, std::size_t i) const { return Key(key) + " element " + std::to_string(i + 1); }

    const std::string& path_;
    std::size_t line_;
    const Json& j_;
    std::string scope_;
};

}  // namespace

ReadingFile ReadJsonLines(const std::string& path, std::string_view text) {
    ReadingFile file;
    file.path = path;
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNo = lines.number();
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        // JSON holds no NaN and no infinity; a number beyond a double's range
        // is the one way to write a value that is not finite.
        Json j;
        try {
            j = ParseBounded(line);
        } catch (const Refused& refused) {
            throw FileError(path, lineNo, refused.what);
        } catch (const Json::parse_error& e) {
            if (lines.unfinished()) {  // the last line, cut short
                WarnOfCutRow(path, lineNo, file.readings.size());
                file.cut = true;
                file.series.cutAtLine = lineNo;
                break;
            }
            const std::string_view word = WordAt(line, e.byte);
            if (IsNonFiniteWord(word))
                throw FileError(path, lineNo, "a number that is not finite: " + Excerpt(word) +
                                                  " (JSON has no NaN or infinity)");
            throw FileError(path, lineNo,
                            "not a JSON object: the JSON breaks off at character " + std::to_string(e.byte) +
                                (DecimalCommaBefore(line, e.byte) ? kDecimalComma : ""));
        } catch (const Json::out_of_range& e) {
            // ("number overflow parsing '1e999'": the number is the quoted text)
            const std::string what = e.what();
            const std::size_t open = what.find('\''), close = what.rfind('\'');
            throw FileError(path, lineNo,
                            "a number that is not finite: " +
                                Excerpt(open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1)
                                                                                  : what));
        }
        if (!j.is_object()) throw FileError(path, lineNo, "not a JSON object");
        const JsonLine in(path, lineNo, j);
        const Json& w = in.array("wavelengths");
        const Json& s = in.array("spectrum");
        if (w.empty()) in.fail("\"wavelengths\" is empty");
        if (w.size() != s.size()) {
            // (A spectrum of unquoted decimal commas holds more numbers.)
            std::vector<std::string> values;
            for (const Json& v : s) values.push_back(v.is_number() ? v.dump() : std::string());
            in.fail("\"wavelengths\" holds " + std::to_string(w.size()) + " values, \"spectrum\" " +
                    std::to_string(s.size()) +
                    (s.size() > w.size() && SplitAtDecimalCommas(values, s.size() - w.size()) ? kDecimalComma : ""));
        }
        Reading r;
        // (Wavelengths as the line writes them, 387.5 as well: the grid's
        // check refuses a grid that is not of whole nm, naming it.)
        const double start = in.wavelength(w, 0);
        const double step = w.size() > 1 ? in.wavelength(w, 1) - start : 10;
        r.spectrum.values.reserve(s.size());
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (in.wavelength(w, i) != start + step * static_cast<double>(i))
                in.fail("the wavelengths are not evenly spaced (\"wavelengths\" element " + std::to_string(i + 1) +
                        "): " + kReadsEvenGrid);
            r.spectrum.values.push_back(in.number(s, "spectrum", i));
        }
        CheckSpectralGrid(path, lineNo, start, step, r.spectrum.values.size());
        r.spectrum.start = static_cast<int>(start);
        r.spectrum.step = static_cast<int>(step);
        r.line = lineNo;
        if (!file.readings.empty()) {
            const Reading& first = file.readings.front();
            if (r.spectrum.start != first.spectrum.start || r.spectrum.step != first.spectrum.step ||
                r.spectrum.values.size() != first.spectrum.values.size())
                in.fail("\"wavelengths\" run from " + std::to_string(r.spectrum.start) + " to " +
                        std::to_string(r.spectrum.end()) + " nm in " + std::to_string(r.spectrum.step) +
                        "-nm steps, those of line " + std::to_string(first.line) + " from " +
                        std::to_string(first.spectrum.start) + " to " + std::to_string(first.spectrum.end()) + " nm in " +
                        std::to_string(first.spectrum.step) + "-nm steps: velto reads a file of one grid");
        }
        r.sample = in.integer("sample", static_cast<int>(file.readings.size() + 1));
        r.name = in.text("name", std::to_string(r.sample));
        r.time = in.text("time", std::string());
        if (j.contains("component")) {
            r.component = ComponentOf(in.text("component", std::string()), path, lineNo);
            file.series.bothComponents = true;
        }
        if (j.contains("gloss")) r.gloss = in.number("gloss");
        // (Each line's own conditions; those all lines state alike become
        // the series', as the file is read.)
        for (const ConditionField& c : kConditionFields)
            if (j.contains(c.name)) r.conditions.emplace_back(c.name, in.text(c.name, std::string()));
        // (And its own instrument, and whether the simulator took it.)
        for (const char* key : {"port", "model", "serial"})
            if (const std::string v = in.text(key, std::string()); !v.empty()) r.origin.emplace_back(key, v);
        const auto simulated = j.find("simulated");
        if (simulated != j.end() && !simulated->is_null() && !simulated->is_boolean())
            in.fail("\"simulated\" is not true or false: " + Shown(*simulated));
        r.origin.emplace_back("readings", simulated != j.end() && *simulated == true ? "simulated" : "measured");
        if (j.contains("unit")) {
            const std::string u = in.text("unit", std::string());
            ReadingFile::Unit stated = ReadingFile::Unit::unstated;
            if (u == "percent" || u == "%") stated = ReadingFile::Unit::stated;
            else if (u == "factor" || u == "factors" || u == "fraction") stated = ReadingFile::Unit::factors;
            else in.fail("\"unit\" is neither percent nor factors (0 to 1): " + Shown(j["unit"]));
            // (Lines of one unit, or lines that state none: a line that
            // states a unit after one that states none, of which the values
            // would tell another unit, is refused as that.)
            if (!file.readings.empty() && file.unit == ReadingFile::Unit::unstated)
                in.fail("\"unit\" is " + Shown(j["unit"]) + ", where line " + std::to_string(file.readings.front().line) +
                        " states no unit: velto reads a file whose lines all state one unit, or none of them "
                        "(then it tells the unit by the colour they record or by their values)");
            if (!file.readings.empty() && file.unit != stated)
                in.fail("\"unit\" is " + Shown(j["unit"]) + ", another unit than line " +
                        std::to_string(file.readings.front().line) + "'s: velto reads a file of one unit");
            file.unit = stated;
            if (stated == ReadingFile::Unit::factors)
                for (double& v : r.spectrum.values) v *= 100;
        } else if (!file.readings.empty() && file.unit != ReadingFile::Unit::unstated) {
            in.fail("no \"unit\", which line " + std::to_string(file.readings.front().line) +
                    " states: velto reads a file of one unit");
        }
        // (The colour the line records, in its space: velto's lines name the
        // space and their values by its components' names.)
        if (const Json* color = in.object("color")) {
            const std::string space = in.text("space", "Lab");
            if (const auto sp = velto::from_string<velto::ColorSpace>(space)) {
                const std::array<std::string, 3> names = ComponentNames(*sp);
                const JsonLine c(path, lineNo, *color, "color");
                if (std::all_of(names.begin(), names.end(), [&](const std::string& n) { return color->contains(n); })) {
                    std::array<double, 3> values{};
                    for (std::size_t k = 0; k < 3; ++k) values[k] = c.number(names[k].c_str());
                    r.recorded = RecordedOf(space, values);
                    r.color = values;
                    if (*sp == velto::ColorSpace::lab) r.lab = values;
                    if (*sp == velto::ColorSpace::xyz) r.xyz = values;
                }
            }
        }
        const Json* difference = in.object("difference");
        if (difference) {
            const JsonLine d(path, lineNo, *difference, "difference");
            Check c;
            c.total = d.number("total");
            const Json* terms = d.object("terms");
            if (!terms) d.fail("no \"terms\"");
            const JsonLine t(path, lineNo, *terms, "difference.terms");
            for (const auto& item : terms->items()) c.terms.emplace_back(item.key(), t.number(item.key().c_str()));
            for (std::size_t i = 0; i < 5; ++i) c.cielab[i] = d.number(kCielabLabels[i]);
            if (difference->contains("verdict")) {
                const std::string v = d.text("verdict", std::string());
                if (v != "PASS" && v != "FAIL") throw FileError(path, lineNo, "the verdict is neither PASS nor FAIL: " + Excerpt(v));
                c.pass = v == "PASS";
            }
            c.over = d.text("over", std::string());
            r.check = std::move(c);
        }
        if (file.readings.empty()) {
            Series& series = file.series;
            series.observer = in.integer("observer", 0);
            series.illuminant = in.text("illuminant", std::string());
            series.space = in.text("space", std::string());
            series.gloss = r.gloss.has_value();
            series.averaged = in.integer("averaged", 1);
            // (The series is dated by its first reading's time.)
            series.created = r.time;
            if (difference) {
                const JsonLine d(path, lineNo, *difference, "difference");
                series.reference = ReferenceInfo{d.text("reference", std::string()), d.text("file", std::string()),
                                                 d.text("equation", std::string()), d.text("factors", std::string()),
                                                 d.text("condition", std::string()), d.text("tolerance", std::string())};
            }
            series.start = r.spectrum.start;
            series.step = r.spectrum.step;
            series.bands = static_cast<int>(r.spectrum.values.size());
        }
        file.readings.push_back(std::move(r));
    }
    if (file.readings.empty()) throw FileError(path, 0, "holds no reading");
    return file;
}

}  // namespace velto::cli
