// A crowded page with one failing sample: 2,000 (and 100) samples in a
// crowd around the standard, one of them failing in its middle. In both
// tolerance charts its mark is drawn after every other (nothing covers
// it), it is numbered (beside its mark, or apart and joined to it by a
// line that starts at its own mark), and each caption names it first,
// with the count of the failing, before the numbers left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "Html.h"
#include "tool/ReportFixtures.h"

namespace report_crowds_test {

using namespace velto::tool_test;

// A chart's marks in the order drawn, each with its sample and centre.
struct Mark {
    std::string sample;
    double x, y;
};
std::vector<Mark> MarksOf(const std::string& svg) {
    std::vector<Mark> marks;
    const std::regex mark("<(?:circle data-sample=\"([0-9]+)\"[^>]* cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"|path data-sample=\""
                          "([0-9]+)\" class=\"fail( elsewhere)?\" d=\"M([-0-9.]+) ([-0-9.]+))");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) marks.push_back({m[1], std::stod(m[2]), std::stod(m[3])});
        // (A cross from its corner, a triangle from its base's left end.)
        else marks.push_back({m[4], std::stod(m[6]) + 4, std::stod(m[7]) + (m[5].matched ? -3 : 4)});
    }
    return marks;
}

// The crowd: n samples around the standard, sample `failing` among them
// failing its tolerance (1.0) on its total.
velto::cli::QcReport Crowd(std::size_t n, int failing, std::vector<velto::cli::Reading>& samples,
                           std::vector<velto::cli::Check>& checks) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) names.push_back("s" + std::to_string(i + 1));
    samples = Named(names);
    checks.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // (A sunflower's spiral within 0.4 of the standard: every mark in
        // the crowd; the failing one at its middle.)
        const double r = 0.4 * std::sqrt(static_cast<double>(i) / static_cast<double>(n)), a = 2.39996 * static_cast<double>(i);
        const bool fails = static_cast<int>(i + 1) == failing;
        checks.push_back(CheckOf(fails ? 1.6 : 0.3, fails ? 0.01 : r * std::sin(3 * a), fails ? 0.02 : r * std::cos(a),
                                 fails ? -0.01 : r * std::sin(a), 1.0));
    }
    return ReportOf(samples, samples.front(), checks, 1.0);
}

TEST(ToolReportCrowds, TheOneFailingSampleIsDrawnLastNumberedAndNamedFirstInBothCharts) {
    for (const auto& [n, failing] : {std::pair<std::size_t, int>{2000, 1223}, {100, 37}}) {
        SCOPED_TRACE(std::to_string(n) + " samples, " + std::to_string(failing) + " failing");
        std::vector<velto::cli::Reading> samples;
        std::vector<velto::cli::Check> checks;
        const std::string page = velto::cli::HtmlReport(Crowd(n, failing, samples, checks));
        const std::string number = std::to_string(failing);
        for (const char* cls : {"ab", "lightness"}) {
            SCOPED_TRACE(cls);
            const std::vector<std::string> charts = Between(page, std::string("class=\"") + cls + "\"", "</svg>");
            ASSERT_EQ(charts.size(), 1u);
            const std::string& svg = charts[0];
            // Drawn last: no mark after it covers it.
            const std::vector<Mark> marks = MarksOf(svg);
            ASSERT_EQ(marks.size(), n);
            EXPECT_EQ(marks.back().sample, number);
            // Numbered: beside its own mark, or apart with a line from its
            // mark's edge to the number.
            std::smatch m;
            ASSERT_TRUE(std::regex_search(svg, m, std::regex("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(start|middle|end)\" "
                                                             "class=\"label( apart)?\"[^>]*>" + number + "</text>")))
                << "sample " << number << " is not numbered";
            // (The passing samples of the crowd are mostly left unnumbered:
            // it is a crowd.)
            EXPECT_LT(All(svg, "class=\"label\"[^>]*>([0-9]+)<").size(), n / 2);
            if (m[4].matched) {
                const double x = std::stod(m[1]), y = std::stod(m[2]) - 2, w = 6.4 * static_cast<double>(number.size());
                const std::array<double, 4> box{x - w / 2, y - 6.5, x + w / 2, y + 4.5};
                std::smatch line;
                ASSERT_TRUE(std::regex_search(svg, line, std::regex("<line class=\"leader\" x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" "
                                                                    "x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"")));
                EXPECT_LE(std::hypot(std::stod(line[1]) - marks.back().x, std::stod(line[2]) - marks.back().y), 5.5)
                    << "the line starts at its own mark";
                const double ex = std::stod(line[3]), ey = std::stod(line[4]);
                EXPECT_TRUE(ex >= box[0] - 0.1 && ex <= box[2] + 0.1 && ey >= box[1] - 0.1 && ey <= box[3] + 0.1)
                    << "the line ends at its number";
                // (Apart, the number covers no mark.)
                for (const Mark& k : marks)
                    EXPECT_FALSE(k.x + 5 > box[0] && k.x - 5 < box[2] && k.y + 5 > box[1] && k.y - 5 < box[3]) << k.sample;
            }
        }
        // Both captions name it first, with the count, before the key of
        // the numbers left out.
        const std::vector<std::string> captions = Between(page, "<figcaption>", "</figcaption>");
        ASSERT_EQ(captions.size(), 2u);
        for (const std::string& caption : captions) {
            SCOPED_TRACE(caption.substr(0, 40));
            const std::size_t named = caption.find("1 failing (sample: ");
            ASSERT_NE(named, std::string::npos) << caption.substr(0, 600);
            EXPECT_NE(caption.find("): " + number + " (", named), std::string::npos) << caption.substr(named, 200);
            const std::size_t key = caption.find("Not numbered where marks crowd");
            ASSERT_NE(key, std::string::npos);
            EXPECT_LT(named, key);
            // (Not again among the numbers left out.)
            EXPECT_FALSE(std::regex_search(caption.substr(key), std::regex("[:;] " + number + " \\(")));
        }
    }
}

}  // namespace report_crowds_test
