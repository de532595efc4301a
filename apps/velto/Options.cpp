#include "Options.h"

#include <algorithm>
#include <vector>

#include <CLI/CLI.hpp>

#include "Numbers.h"
#include "Plot.h"

namespace velto::cli {

namespace {

// The values of E an option takes, and their names for its help.
template <class E>
std::string NameList(const std::vector<E>& values) {
    std::string list;
    for (E v : values) {
        if (!list.empty()) list += ", ";
        list += std::string(velto::to_string(v));
    }
    return list;
}

// An option that takes E by name, in any case; '_' stands for '-' (the
// header's VELTO_ILLUMINANT_LED_B1 is LED-B1).
template <class E>
CLI::Option* AddNamed(CLI::App& app, const std::string& flag, E& value, const std::vector<E>& accepted,
                      const std::string& what) {
    const std::string list = NameList(accepted);
    auto* option = app.add_option_function<std::string>(
        flag,
        [&value, accepted, list, flag](const std::string& text) {
            std::string name = text;
            std::replace(name.begin(), name.end(), '_', '-');
            const auto v = velto::from_string<E>(name);
            if (!v || std::find(accepted.begin(), accepted.end(), *v) == accepted.end())
                throw CLI::ValidationError(flag, "\"" + text + "\" is not one of " + list);
            value = *v;
        },
        what + ": " + list + " (default " + std::string(velto::to_string(value)) + ")");
    option->type_name("NAME");
    return option;
}

// The illuminants the host engine computes (not none).
std::vector<velto::Illuminant> ComputableIlluminants() {
    std::vector<velto::Illuminant> all = velto::all_of<velto::Illuminant>();
    all.erase(std::remove(all.begin(), all.end(), velto::Illuminant::none), all.end());
    return all;
}

}  // namespace

void AddColorOptions(CLI::App& app, ColorOptions& options, bool with_space) {
    AddNamed(app, "--observer", options.observer, velto::all_of<velto::Observer>(), "the observer in degrees")
        ->type_name("2|10");
    AddNamed(app, "--illuminant", options.illuminant, ComputableIlluminants(), "the illuminant");
    if (with_space) AddNamed(app, "--space", options.space, velto::all_of<velto::ColorSpace>(), "the colour space");
}

void AddEquationOption(CLI::App& app, velto::Equation& equation) {
    AddNamed(app, "--equation", equation, velto::all_of<velto::Equation>(), "the colour-difference equation");
}

std::array<std::string, 3> ComponentNames(velto::ColorSpace space) {
    switch (space) {
    case velto::ColorSpace::lab: return {"L*", "a*", "b*"};
    case velto::ColorSpace::lch: return {"L*", "C*", "h"};
    case velto::ColorSpace::hunter_lab: return {"L", "a", "b"};
    case velto::ColorSpace::yxy: return {"Y", "x", "y"};
    case velto::ColorSpace::xyz: return {"X", "Y", "Z"};
    }
    return {"1", "2", "3"};
}

std::vector<std::pair<std::string, double>> DifferenceTerms(const velto::Difference& d) {
    std::vector<std::pair<std::string, double>> terms;
    const std::pair<const char*, const std::optional<double>*> named[] = {
        {"dL", &d.lightness}, {"dC", &d.chroma}, {"dH", &d.hue}, {"dRG", &d.red_green}, {"dYB", &d.yellow_blue}};
    for (const auto& [name, value] : named)
        if (value->has_value()) terms.emplace_back(name, **value);
    return terms;
}

std::string DifferenceText(velto::Equation equation, const velto::Difference& d) {
    std::string text(velto::to_string(equation));
    text += ' ';
    AppendFixed(text, d.total);
    for (const auto& [name, value] : DifferenceTerms(d)) {
        text += "  " + name + ' ';
        AppendFixed(text, value);
    }
    return text;
}

std::string ConditionText(velto::Observer observer, velto::Illuminant illuminant) {
    return std::string(velto::to_string(illuminant)) + ", " + std::string(velto::to_string(observer)) +
           "-degree observer";
}

void AddPlotRangeOption(CLI::App& app, std::optional<std::pair<double, double>>& range) {
    app.add_option_function<std::string>(
           "--y",
           [&range](const std::string& text) {
               range = ParseRange(text);
               if (!range)
                   throw CLI::ValidationError("--y", "\"" + text + "\" is not LOW:HIGH in percent with LOW below HIGH, "
                                                     "for example 0:100");
           },
           "the plot's reflectance axis in percent (default 0 to the data's maximum)")
        ->type_name("LOW:HIGH");
}

}  // namespace velto::cli
