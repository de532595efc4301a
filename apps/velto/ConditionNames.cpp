#include "ConditionNames.h"

#include <algorithm>
#include <optional>

namespace velto::cli {

namespace {

// A condition by the short name VeltoSDK.h gives it, else by its number.
template <class E>
std::string OptionOrNumber(E value) {
    const std::string_view name = velto::option_name(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

std::string NameOf(velto::Area a) { return OptionOrNumber(a); }

std::string NameOf(velto::Mode m) { return OptionOrNumber(m); }

std::string NameOf(velto::Uv u) { return OptionOrNumber(u); }

std::string NameOf(velto::Specular s) {
    const std::string_view name = velto::to_string(s);
    return name.empty() ? std::to_string(static_cast<int>(s)) : std::string(name);
}

std::string AsciiLower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return text;
}

std::string ConditionLabel(std::string_view name) { return name == "uv_filter" ? "UV filter" : std::string(name); }

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& conditions, std::string_view name) {
    for (const auto& [n, v] : conditions)
        if (n == name) return v;
    return {};
}

namespace {

// The conditions with the specular setting of SCI+SCE readings where they
// do not state it.
std::vector<std::pair<std::string, std::string>> WithBothComponents(std::vector<std::pair<std::string, std::string>> stated,
                                                                    bool bothComponents) {
    if (!bothComponents || !ValueOf(stated, "specular").empty()) return stated;
    // (After the area, as the files name them.)
    auto at = std::find_if(stated.begin(), stated.end(), [](const auto& c) { return c.first != "area"; });
    stated.emplace(at, "specular", NameOf(velto::Specular::sci_and_sce));
    return stated;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StatedConditions(const Series& s) {
    return WithBothComponents(s.conditions, s.bothComponents);
}

std::vector<std::pair<std::string, std::string>> ConditionsOf(const Series& s, const Reading& r) {
    std::vector<std::pair<std::string, std::string>> stated = s.conditions;
    for (const auto& own : r.conditions) {
        auto at = std::find_if(stated.begin(), stated.end(), [&](const auto& c) { return c.first == own.first; });
        if (at == stated.end()) stated.push_back(own);
        else at->second = own.second;
    }
    // (A reading of no stated component among SCI+SCE ones was taken
    // under no setting its file states.)
    return WithBothComponents(std::move(stated), s.bothComponents && !r.component.empty());
}

std::string ComponentTakenWith(const Series& s, const Reading& r) {
    if (!r.component.empty()) return r.component;
    const std::string stated = ValueOf(ConditionsOf(s, r), "specular");
    return stated == "SCI" || stated == "SCE" ? stated : std::string();
}

namespace {

// The words by which other programs name a condition's value (CxF3's
// sphere geometries and device filters, the CIE's di:8 and de:8, the
// "SPIN"/"SPEX" of spot-reading exports), each in lower case, beside
// velto's value. A value whose words name one of these reads as it; one
// whose words name both SCI and SCE reads as SCI+SCE.
constexpr struct {
    std::string_view condition, word, value;
} kSpellings[] = {
    {"specular", "sci", "SCI"},     {"specular", "included", "SCI"},  {"specular", "spin", "SCI"},
    {"specular", "di", "SCI"},      {"specular", "sce", "SCE"},       {"specular", "excluded", "SCE"},
    {"specular", "spex", "SCE"},    {"specular", "de", "SCE"},        {"uv", "cut", "cut"},
    {"uv", "uvcut", "cut"},         {"uv", "excluded", "cut"},        {"uv", "uvexcluded", "cut"},
    {"uv", "full", "full"},         {"uv", "uvfull", "full"},         {"uv", "included", "full"},
    {"uv", "uvincluded", "full"},   {"uv", "uv100", "full"},          {"uv", "adjusted", "adjusted"},
    {"uv", "uvadjusted", "adjusted"},
    // ISO 13655's measurement conditions: M2 excludes UV, as velto's cut;
    // M0 (UV not defined), M1 (D50's UV) and M3 (M2 polarised) name no
    // setting of velto's and read in one spelling, CGATS's "M1" as CxF3's
    // "Filter_M1".
    {"uv", "m2", "cut"},            {"uv", "m0", "M0"},               {"uv", "m1", "M1"},
    {"uv", "m3", "M3"},
};

// velto's name of the value by VeltoSDK.h's spellings of it, in any case.
template <class E>
std::string HeaderSpelling(std::string_view written) {
    const std::optional<E> value = velto::from_string<E>(written);
    return value ? NameOf(*value) : std::string();
}

}  // namespace

std::string ReadConditionValue(std::string_view name, std::string_view written) {
    const std::size_t b = written.find_first_not_of(" \t\r\n");
    written = b == std::string_view::npos ? std::string_view() : written.substr(b, written.find_last_not_of(" \t\r\n") - b + 1);
    std::string own;
    if (name == "specular") own = HeaderSpelling<velto::Specular>(written);
    else if (name == "uv") own = HeaderSpelling<velto::Uv>(written);
    else if (name == "area") own = HeaderSpelling<velto::Area>(written);
    else if (name == "mode") own = HeaderSpelling<velto::Mode>(written);
    else if (name == "uv_filter" && AsciiLower(std::string(written)) == "none") own = "none";
    if (!own.empty()) return own;
    // (Other programs' words, between any characters but letters and digits.)
    std::vector<std::string_view> found;
    const std::string lower = AsciiLower(std::string(written));
    for (std::size_t at = 0; at < lower.size();) {
        const auto isWord = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
        while (at < lower.size() && !isWord(lower[at])) ++at;
        std::size_t end = at;
        while (end < lower.size() && isWord(lower[end])) ++end;
        const std::string_view word = std::string_view(lower).substr(at, end - at);
        for (const auto& s : kSpellings)
            if (s.condition == name && s.word == word && std::find(found.begin(), found.end(), s.value) == found.end())
                found.push_back(s.value);
        at = end;
    }
    if (found.size() == 1) return std::string(found.front());
    if (name == "specular" && found.size() == 2) return NameOf(velto::Specular::sci_and_sce);
    return std::string(written);
}

}  // namespace velto::cli
