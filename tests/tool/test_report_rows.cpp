// The report's rows against the library: for files without colour columns
// of their own (a spectra-only CSV, an ArgyllCMS .sp), a 5-nm CGATS and a
// CxF3 file whose colour values are wrong on purpose, under D65/10 and
// A/2, every row's L*, a*, b* is the library's colour of its spectrum and
// its differences, terms and total the library's difference, under the
// report's condition.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Numbers.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace report_rows_test {

using namespace velto::tool_test;

constexpr int kStart = 400, kEnd = 700, kBands = 31;

// A standard and three samples of differing hue and lightness (percent,
// 400 to 700 nm at 10 nm).
std::vector<std::vector<double>> Spectra() {
    std::vector<std::vector<double>> s(4);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < kBands; ++k) {
            const double x = k / 30.0;
            const double v = 30 + 25 * x + 4.0 * r * std::sin(3 * x + r) + (r == 2 ? 6 * x * x : 0);
            // (To 4 decimals: the files' values, as fractions to 6, hold them exactly.)
            s[static_cast<std::size_t>(r)].push_back(std::round(v * 1e4) / 1e4);
        }
    return s;
}

std::string Values(const std::vector<double>& v, const char* separator, double scale = 1) {
    std::string t;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) t += separator;
        velto::cli::AppendFixed(t, v[i] * scale, 6);
    }
    return t;
}

// The files of each format: one reading each, given the readings' rows.
using Writer = std::function<std::string(const std::vector<std::vector<double>>&)>;

std::string Csv(const std::vector<std::vector<double>>& rows) {
    std::string t = "sample,name";
    for (int k = 0; k < kBands; ++k) t += "," + std::to_string(kStart + 10 * k);
    t += '\n';
    for (std::size_t r = 0; r < rows.size(); ++r) t += std::to_string(r + 1) + ",s" + std::to_string(r + 1) + "," + Values(rows[r], ",") + "\n";
    return t;
}

std::string Sp(const std::vector<std::vector<double>>& rows) {
    std::string t = "SPECT\n\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"31\"\nKEYWORD \"SPECTRAL_START_NM\"\n"
                    "SPECTRAL_START_NM \"400.000000\"\nKEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"700.000000\"\n"
                    "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"1.000000\"\nNUMBER_OF_FIELDS 31\nBEGIN_DATA_FORMAT\n";
    for (int k = 0; k < kBands; ++k) t += "SPEC_" + std::to_string(kStart + 10 * k) + " ";
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(rows.size()) + "\nBEGIN_DATA\n";
    for (const auto& r : rows) t += Values(r, " ", 0.01) + "\n";
    return t + "END_DATA\n";
}

// At 5 nm (the values between the tens halfway), with L*a*b* columns that
// are wrong: the report must not show them.
std::string Cgats5(const std::vector<std::vector<double>>& rows) {
    std::string t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B";
    for (int nm = kStart; nm <= kEnd; nm += 5) t += " nm" + std::to_string(nm);
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(rows.size()) + "\nBEGIN_DATA\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<double> fine;
        for (int k = 0; k < kBands; ++k) {
            fine.push_back(rows[r][static_cast<std::size_t>(k)]);
            if (k + 1 < kBands) fine.push_back((rows[r][static_cast<std::size_t>(k)] + rows[r][static_cast<std::size_t>(k + 1)]) / 2);
        }
        t += std::to_string(r + 1) + " s" + std::to_string(r + 1) + " 11.11 22.22 33.33 " + Values(fine, " ") + "\n";
    }
    return t + "END_DATA\n";
}

std::string Cxf(const std::vector<std::vector<double>>& rows) {
    std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">\n"
                    "<cc:Resources><cc:ObjectCollection>\n";
    for (std::size_t r = 0; r < rows.size(); ++r)
        t += "<cc:Object ObjectType=\"Target\" Name=\"s" + std::to_string(r + 1) + "\" Id=\"" + std::to_string(r + 1) +
             "\"><cc:ColorValues><cc:ReflectanceSpectrum ColorSpecification=\"cs\" StartWL=\"400\">" +
             Values(rows[r], " ", 0.01) +
             "</cc:ReflectanceSpectrum><cc:ColorCIELab ColorSpecification=\"cs\"><cc:L>11.11</cc:L><cc:A>22.22</cc:A>"
             "<cc:B>33.33</cc:B></cc:ColorCIELab></cc:ColorValues></cc:Object>\n";
    return t + "</cc:ObjectCollection><cc:ColorSpecificationCollection><cc:ColorSpecification Id=\"cs\"><cc:MeasurementSpec>"
               "<cc:WavelengthRange StartWL=\"400\" Increment=\"10\"/></cc:MeasurementSpec></cc:ColorSpecification>"
               "</cc:ColorSpecificationCollection></cc:Resources>\n</cc:CxF>\n";
}

// The numbers of a report's row (after the name): L*, a*, b*, the five
// CIELAB differences, the terms and the total. A sample is the page's
// <tbody>: its first line ends in the total, the weighted terms are on the
// second.
std::vector<double> RowNumbers(const std::string& page, const std::string& name) {
    std::vector<double> numbers;
    const std::size_t at = page.find("<td class=\"name\">" + name + "</td>");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos) return numbers;
    const std::size_t end = page.find("</tbody>", at);
    const std::size_t split = page.find("</tr>", at);
    const std::string open = "<td class=\"n\">";
    std::vector<double> first, second;
    for (std::size_t p = page.find(open, at); p < end; p = page.find(open, p + 1))
        (p < split ? first : second)
            .push_back(Number(page.substr(p + open.size(), page.find('<', p + open.size()) - p - open.size())));
    if (first.empty()) return numbers;
    numbers.assign(first.begin(), first.end() - 1);
    numbers.insert(numbers.end(), second.begin(), second.end());
    numbers.push_back(first.back());
    return numbers;
}

struct Format {
    const char* ext;
    Writer write;
};
struct Condition {
    const char* illuminant;
    const char* observer;
    velto::Illuminant ill;
    velto::Observer obs;
};

TEST(ToolReportRows, EveryRowIsTheLibrarysUnderTheReportsCondition) {
    const Format formats[] = {{"csv", Csv}, {"sp", Sp}, {"cgats", Cgats5}, {"cxf", Cxf}};
    const Condition conditions[] = {{"D65", "10", velto::Illuminant::d65, velto::Observer::ten_degree},
                                    {"A", "2", velto::Illuminant::a, velto::Observer::two_degree}};
    const std::vector<std::vector<double>> spectra = Spectra();
    const std::vector<std::vector<double>> samples(spectra.begin() + 1, spectra.end());
    const velto::Range range{kStart, kEnd, 10};
    const velto::Measurement standard(spectra[0], range);
    velto::test::TempDir dir;
    for (const Format& f : formats) {
        const std::string std = dir.File(std::string("std.") + f.ext), smp = dir.File(std::string("smp.") + f.ext);
        WriteFile(std, f.write({spectra[0]}));
        WriteFile(smp, f.write(samples));
        for (const Condition& c : conditions) {
            SCOPED_TRACE(std::string(f.ext) + " " + c.illuminant + "/" + c.observer);
            const std::string page = dir.File(std::string("r-") + f.ext + c.illuminant + ".html");
            const Outcome r = RunVelto({"compare", std, smp, "--illuminant", c.illuminant, "--observer", c.observer,
                                        "--report", page});
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string html = ReadFile(page);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // (The .sp rows are named by their number.)
                const std::string name = std::string(f.ext) == "sp" ? std::to_string(i + 1) : "s" + std::to_string(i + 1);
                const std::vector<double> got = RowNumbers(html, name);
                ASSERT_EQ(got.size(), 12u) << name;
                const velto::Measurement sample(samples[i], range);
                const velto::Color lab = sample.color(velto::ColorSpace::lab, c.obs, c.ill);
                const velto::Color standardLab = standard.color(velto::ColorSpace::lab, c.obs, c.ill);
                const velto::CielabDifference d = velto::cielab_difference(lab, standardLab);
                const velto::Difference e = velto::color_difference(sample, standard, velto::Equation::de00, c.obs, c.ill);
                const double want[] = {lab.values[0], lab.values[1], lab.values[2], d.dl, d.da, d.db, d.dc, d.dh,
                                       e.lightness.value(), e.chroma.value(), e.hue.value(), e.total};
                for (std::size_t k = 0; k < 12; ++k)
                    EXPECT_NEAR(got[k], want[k], (k < 3 ? 0.5e-2 : 0.5e-4) + 1e-9) << name << " column " << k;
            }
        }
    }
}

}  // namespace report_rows_test
