// The report's tolerance shapes against its verdicts: for every equation,
// with a total tolerance and with per-term limits, every PASS mark lies
// inside the drawn shape and every FAIL mark outside it, on the axis the
// shape describes. The series are made here: samples around a chromatic
// standard with hue and chroma differences at its exact Y (so dL* is 0,
// what the a*b* outline is drawn for), and a grey standard's lighter and
// darker copies (da* = db* = 0, what the L* band is drawn for).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VeltoSDK.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

constexpr int kStart = 400, kEnd = 700, kBands = 31;

double Gauss(double nm, double centre, double width) {
    const double t = (nm - centre) / width;
    return std::exp(-t * t);
}

// Y (D65, 10-degree) of a spectrum, from the library.
double LibraryY(const std::vector<double>& s) {
    double xyz[3] = {};
    EXPECT_EQ(VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_XYZ, kStart, kEnd,
                                      s.data(), xyz),
              0);
    return xyz[1];
}

std::string SpectraCsv(const std::vector<std::vector<double>>& spectra, const char* name) {
    std::string csv = "sample,name";
    for (int i = 0; i < kBands; ++i) csv += "," + std::to_string(kStart + 10 * i);
    csv += '\n';
    for (std::size_t k = 0; k < spectra.size(); ++k) {
        csv += std::to_string(k + 1) + "," + name + "-" + std::to_string(k + 1);
        for (double v : spectra[k]) csv += "," + std::to_string(v);
        csv += '\n';
    }
    return csv;
}

// An orange standard, and samples moved in every hue direction by bumps
// in the blue and the green, each scaled back to the standard's Y.
std::vector<std::vector<double>> HueSeries(std::vector<double>& standard) {
    standard.clear();
    for (int i = 0; i < kBands; ++i) standard.push_back(20 + 40 * Gauss(kStart + 10 * i, 610, 60));
    const double y = LibraryY(standard);
    std::vector<std::vector<double>> series;
    for (int k = 0; k < 20; ++k) {
        const double angle = 2 * 3.14159265358979 * k / 20;
        for (double size : {0.4, 0.9, 1.5, 2.2, 3.2, 4.5}) {
            std::vector<double> s = standard;
            for (int i = 0; i < kBands; ++i)
                s[i] += size * (std::cos(angle) * Gauss(kStart + 10 * i, 470, 40) +
                                std::sin(angle) * Gauss(kStart + 10 * i, 560, 40) + 0.3 * std::sin(3 * angle + size) *
                                                                                     Gauss(kStart + 10 * i, 650, 40));
            const double scale = y / LibraryY(s);
            for (double& v : s) v *= scale;
            series.push_back(std::move(s));
        }
    }
    return series;
}

// A grey standard, and copies of it from 20 % darker to 20 % lighter.
std::vector<std::vector<double>> LightnessSeries(std::vector<double>& standard) {
    standard.assign(kBands, 40.0);
    std::vector<std::vector<double>> series;
    for (int j = -20; j <= 20; ++j) series.emplace_back(kBands, 40.0 * (1 + 0.01 * j));
    return series;
}

struct Mark {
    int sample = 0;
    double x = 0, y = 0;
};

// The marks of one chart: a passing sample's circle, a failing one's cross
// (its path starts 4 units up and left of its centre).
std::vector<Mark> MarksOf(const std::string& svg) {
    std::vector<Mark> marks;
    static const std::regex circle(R"re(<circle data-sample="(\d+)" class="sample" cx="([-\d.]+)" cy="([-\d.]+)")re");
    static const std::regex cross(R"re(<path data-sample="(\d+)" class="fail" d="M([-\d.]+) ([-\d.]+)l)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it)
        marks.push_back({std::stoi((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), cross); it != std::sregex_iterator(); ++it)
        marks.push_back({std::stoi((*it)[1]), std::stod((*it)[2]) + 4, std::stod((*it)[3]) + 4});
    return marks;
}

// The chart of the given class in the page.
std::string Chart(const std::string& page, const std::string& cls) {
    const std::size_t at = page.find("class=\"" + cls + "\"");
    if (at == std::string::npos) return {};
    return page.substr(at, page.find("</svg>", at) - at);
}

bool InsidePolygon(const std::vector<std::pair<double, double>>& poly, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, yi] = poly[i];
        const auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

struct Case {
    const char* what;
    std::vector<std::string> args;  // the equation and its tolerances
    double total, lightness, chroma, hue;  // 0: not set
};

// How far a row is from passing: its largest share of a limit (1 at the
// boundary), from compare's own JSON.
double Share(const nlohmann::ordered_json& row, const Case& c, bool de76) {
    double share = c.total > 0 ? row.at("total").get<double>() / c.total : 0;
    std::vector<double> terms;
    if (de76) terms = {row.at("dL*").get<double>(), row.at("dC*").get<double>(), row.at("dH*").get<double>()};
    else
        for (const auto& item : row.at("terms").items()) terms.push_back(item.value().get<double>());
    const double limits[3] = {c.lightness, c.chroma, c.hue};
    for (std::size_t i = 0; i < 3 && i < terms.size(); ++i)
        if (limits[i] > 0) share = std::max(share, std::fabs(terms[i]) / limits[i]);
    return share;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"dE76", {"--equation", "dE76", "--tolerance", "1"}, 1, 0, 0, 0},
        {"dE76 per term", {"--equation", "dE76", "--tolerance-l", "0.6", "--tolerance-c", "0.8", "--tolerance-h", "0.5"}, 0, 0.6, 0.8, 0.5},
        {"CMC 2:1", {"--cmc", "2:1", "--tolerance", "0.45"}, 0.45, 0, 0, 0},
        {"CMC 1:1 per term", {"--cmc", "1:1", "--tolerance", "1", "--tolerance-l", "0.4", "--tolerance-h", "0.3"}, 1, 0.4, 0, 0.3},
        {"dE94", {"--equation", "dE94", "--tolerance", "1"}, 1, 0, 0, 0},
        {"dE94 2:1:1", {"--equation", "dE94", "--factors", "2:1:1", "--tolerance", "0.8"}, 0.8, 0, 0, 0},
        {"dE00", {"--equation", "dE00", "--tolerance", "1"}, 1, 0, 0, 0},
        {"dE00 per term", {"--equation", "dE00", "--tolerance", "1.2", "--tolerance-l", "0.5", "--tolerance-c", "0.6"}, 1.2, 0.5, 0.6, 0},
        {"dE94GM", {"--equation", "dE94GM", "--tolerance", "1"}, 1, 0, 0, 0},
        {"dEHunter", {"--equation", "dEHunter", "--tolerance", "1"}, 1, 0, 0, 0},
        {"DIN99o", {"--equation", "DIN99o", "--tolerance", "1"}, 1, 0, 0, 0},
        {"FMC2", {"--equation", "FMC2", "--tolerance", "1"}, 1, 0, 0, 0},
    };
    return cases;
}

// Runs compare on the series with the case's tolerances: the report's page
// and the JSON's rows.
std::pair<std::string, nlohmann::ordered_json> Compare(const velto::test::TempDir& dir, const std::string& tag,
                                                       const std::vector<double>& standard,
                                                       const std::vector<std::vector<double>>& series, const Case& c) {
    const std::string std = dir.File(tag + "-std.csv"), lot = dir.File(tag + "-lot.csv");
    WriteFile(std, SpectraCsv({standard}, "std"));
    WriteFile(lot, SpectraCsv(series, "lot"));
    std::vector<std::string> args = {"compare", std, lot, "--format", "json", "-o", dir.File(tag + ".json"),
                                     "--report", dir.File(tag + ".html"), "--force"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = RunVelto(args);
    EXPECT_TRUE(r.status == 0 || r.status == 1) << c.what << ": " << r.err;
    return {ReadFile(dir.File(tag + ".html")), nlohmann::ordered_json::parse(ReadFile(dir.File(tag + ".json")))};
}

TEST(ToolReportShapes, EveryMarkInsideTheAbOutlineExactlyWhereItPasses) {
    velto::test::TempDir dir;
    std::vector<double> standard;
    const std::vector<std::vector<double>> series = HueSeries(standard);
    static const std::regex outline(R"re(class="tolerance" d="M([^"]*)Z")re");
    for (const Case& c : Cases()) {
        const auto [page, json] = Compare(dir, "ab", standard, series, c);
        const std::string svg = Chart(page, "ab");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, outline)) << c.what << ": no outline";
        std::vector<std::pair<double, double>> poly;
        std::istringstream points(std::regex_replace(m[1].str(), std::regex("L"), " "));
        for (double x = 0, y = 0; points >> x >> y;) poly.emplace_back(x, y);
        ASSERT_GE(poly.size(), 100u) << c.what;
        const std::vector<Mark> marks = MarksOf(svg);
        ASSERT_EQ(marks.size(), series.size()) << c.what;
        int passed = 0, failed = 0;
        for (const Mark& mark : marks) {
            const auto& row = json.at("rows").at(static_cast<std::size_t>(mark.sample - 1));
            ASSERT_LT(std::fabs(row.at("dL*").get<double>()), 1e-3) << c.what;
            // (Marks within 1 % of a limit are too near the line to tell.)
            if (std::fabs(Share(row, c, c.args[1] == "dE76") - 1) < 0.01) continue;
            const bool pass = row.at("verdict") == "PASS";
            EXPECT_EQ(InsidePolygon(poly, mark.x, mark.y), pass)
                << c.what << ": sample " << mark.sample << " " << row.at("verdict") << " total " << row.at("total");
            (pass ? passed : failed)++;
        }
        EXPECT_GE(passed, 10) << c.what;
        EXPECT_GE(failed, 10) << c.what;
    }
}

TEST(ToolReportShapes, EveryMarkInsideTheLightnessBandExactlyWhereItPasses) {
    velto::test::TempDir dir;
    std::vector<double> standard;
    const std::vector<std::vector<double>> series = LightnessSeries(standard);
    static const std::regex band(R"re(<rect class="tolerance" x="[-\d.]+" y="([-\d.]+)" width="[-\d.]+" height="([-\d.]+)")re");
    for (const Case& c : Cases()) {
        const auto [page, json] = Compare(dir, "l", standard, series, c);
        const std::string svg = Chart(page, "lightness");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, band)) << c.what << ": no band";
        const double top = std::stod(m[1]), bottom = top + std::stod(m[2]);
        const std::vector<Mark> marks = MarksOf(svg);
        ASSERT_EQ(marks.size(), series.size()) << c.what;
        int passed = 0, failed = 0;
        for (const Mark& mark : marks) {
            const auto& row = json.at("rows").at(static_cast<std::size_t>(mark.sample - 1));
            if (std::fabs(Share(row, c, c.args[1] == "dE76") - 1) < 0.01) continue;
            const bool pass = row.at("verdict") == "PASS";
            EXPECT_EQ(mark.y > top && mark.y < bottom, pass)
                << c.what << ": sample " << mark.sample << " " << row.at("verdict") << " dL* " << row.at("dL*");
            (pass ? passed : failed)++;
        }
        EXPECT_GE(passed, 2) << c.what;
        EXPECT_GE(failed, 2) << c.what;
    }
}

}  // namespace
