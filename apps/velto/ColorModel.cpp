#include "ColorModel.h"

#include <algorithm>
#include <chrono>

#include "Errors.h"
#include "Numbers.h"

namespace velto::cli {

namespace {

std::string FactorText(const double* values, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) text += ':';
        std::string v;
        AppendFixed(v, values[i], 4);
        while (v.back() == '0') v.pop_back();
        if (v.back() == '.') v.pop_back();
        text += v;
    }
    return text;
}

}  // namespace

ReferenceInfo ReferenceOf(const DifferenceSetup& s, const std::string& name, const std::string& file) {
    ReferenceInfo r;
    r.name = name;
    r.file = file;
    r.equation = std::string(velto::to_string(s.equation));
    if (s.factors) r.factors = FactorText(s.factors->data(), s.equation == velto::Equation::cmc ? 2 : 3);
    r.condition = ConditionText(s.observer, s.illuminant);
    const Tolerances& t = s.tolerances;
    r.decimals = t.decimals();
    auto add = [&r](const std::string& what, const std::optional<double>& limit) {
        if (!limit) return;
        if (!r.tolerance.empty()) r.tolerance += "; ";
        r.tolerance += what + " <= ";
        AppendFixed(r.tolerance, *limit, r.decimals);
    };
    add(r.equation, t.total);
    const std::vector<TermName> terms = WeightedTerms(s.equation);
    const bool cielab = s.equation == velto::Equation::de_ab;
    const std::optional<double> perTerm[3] = {t.lightness, t.chroma, t.hue};
    const char* const cielabNames[3] = {"dL*", "dC*", "dH*"};
    for (std::size_t i = 0; i < 3; ++i)
        add("|" + (cielab ? std::string(cielabNames[i]) : i < terms.size() ? terms[i].label : std::string("?")) + "|",
            perTerm[i]);
    return r;
}

std::string VeltoOriginator() {
    const velto::Version version = velto::version();
    return "velto " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.free);
}

Series NewSeries(const std::string& port, const velto::Info& info, const ColorCondition& color, bool simulated) {
    Series series;
    series.originator = VeltoOriginator();
    series.created = IsoTime(std::chrono::system_clock::now());
    series.port = port;
    series.simulated = simulated;
    series.model = info.product;
    series.serial = std::to_string(info.serial_number);
    series.observer = color.observer == velto::Observer::two_degree ? 2 : 10;
    series.illuminant = std::string(velto::to_string(color.illuminant));
    series.space = std::string(velto::to_string(color.space));
    series.components = ComponentNames(color.space);
    series.start = info.wavelengths.start;
    series.step = info.wavelengths.step;
    series.bands = info.wavelengths.count();
    return series;
}

void ComputeColors(Reading& r, const ColorCondition& color) {
    const auto& [observer, illuminant, space] = color;
    const velto::Range range{r.spectrum.start, r.spectrum.end(), r.spectrum.step};
    const std::vector<double>& values = r.spectrum.values;
    r.xyz = velto::color(values, range, velto::ColorSpace::xyz, observer, illuminant).values;
    r.lab = velto::color(values, range, velto::ColorSpace::lab, observer, illuminant).values;
    r.color = space == velto::ColorSpace::lab   ? r.lab
              : space == velto::ColorSpace::xyz ? r.xyz
                                                : velto::color(values, range, space, observer, illuminant).values;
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

bool IsBlack(const Reading& r) {
    const std::vector<double>& v = r.spectrum.values;
    return std::all_of(v.begin(), v.end(), [](double x) { return x <= 0; });
}

void RefuseUncomputable(const std::string& path, const Reading& r, const char* role, const std::string& engine) {
    const std::string why = IsBlack(r) ? std::string("its spectrum is zero at every wavelength (black: it reflects no "
                                                     "light, and a colour difference needs some)")
                                       : "the colour engine refuses its spectrum (" + engine + ")";
    throw FileError(path, r.line,
                    "sample " + std::to_string(r.sample) + " (" + r.name + ")" + role +
                        ": its colour difference cannot be computed: " + why);
}

}  // namespace velto::cli
