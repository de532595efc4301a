#include "JsonLines.h"

#include <nlohmann/json.hpp>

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
        }
    }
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

ReadingFile ReadJsonLines(const std::string& path, std::string_view text) {
    ReadingFile file;
    file.path = path;
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNo = lines.number();
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw FileError(path, lineNo, "not a JSON object");
        try {
            const auto& w = j.at("wavelengths");
            const auto& s = j.at("spectrum");
            if (!w.is_array() || !s.is_array() || w.size() != s.size() || w.empty())
                throw FileError(path, lineNo, "\"wavelengths\" and \"spectrum\" are not two arrays of one length");
            Reading r;
            r.spectrum.start = w[0].get<int>();
            r.spectrum.step = w.size() > 1 ? w[1].get<int>() - r.spectrum.start : 10;
            for (std::size_t i = 0; i < w.size(); ++i) {
                if (w[i].get<int>() != r.spectrum.wavelength(i))
                    throw FileError(path, lineNo, "the wavelengths are not evenly spaced");
                r.spectrum.values.push_back(s[i].get<double>());
            }
            CheckSpectralGrid(path, lineNo, r.spectrum.start, r.spectrum.step, r.spectrum.values.size());
            r.sample = j.value("sample", static_cast<int>(file.readings.size() + 1));
            r.name = j.value("name", std::to_string(r.sample));
            r.time = j.value("time", std::string());
            if (j.contains("gloss")) r.gloss = j.at("gloss").get<double>();
            if (j.contains("difference")) {
                const Json& d = j.at("difference");
                Check c;
                c.total = d.at("total").get<double>();
                for (const auto& [label, value] : d.at("terms").items()) c.terms.emplace_back(label, value.get<double>());
                for (std::size_t i = 0; i < 5; ++i) c.cielab[i] = d.at(kCielabLabels[i]).get<double>();
                if (d.contains("verdict")) {
                    const std::string v = d.at("verdict").get<std::string>();
                    if (v != "PASS" && v != "FAIL")
                        throw FileError(path, lineNo, "the verdict is neither PASS nor FAIL: " + v);
                    c.pass = v == "PASS";
                }
                r.check = std::move(c);
            }
            if (file.readings.empty()) {
                Series& series = file.series;
                series.port = j.value("port", std::string());
                series.model = j.value("model", std::string());
                series.serial = j.value("serial", std::string());
                series.observer = j.value("observer", 0);
                series.illuminant = j.value("illuminant", std::string());
                series.space = j.value("space", std::string());
                series.gloss = r.gloss.has_value();
                series.averaged = j.value("averaged", 1);
                for (const ConditionField& c : kConditionFields)
                    if (j.contains(c.name)) series.conditions.emplace_back(c.name, j.at(c.name).get<std::string>());
                if (j.contains("difference")) {
                    const Json& d = j.at("difference");
                    series.reference = ReferenceInfo{d.value("reference", std::string()), d.value("file", std::string()),
                                                     d.value("equation", std::string()),
                                                     d.value("factors", std::string()),
                                                     d.value("condition", std::string()),
                                                     d.value("tolerance", std::string())};
                }
                series.start = r.spectrum.start;
                series.step = r.spectrum.step;
                series.bands = static_cast<int>(r.spectrum.values.size());
            }
            file.readings.push_back(std::move(r));
        } catch (const Json::exception& e) {
            // A missing key or a value of the wrong type.
            throw FileError(path, lineNo, e.what());
        }
    }
    if (file.readings.empty()) throw FileError(path, 0, "holds no reading");
    return file;
}

}  // namespace velto::cli
