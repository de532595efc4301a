// The text of the markup velto writes: one escaping for CxF3 and SVG (XML
// 1.0) and for HTML, so that a sample's name of any bytes leaves each file
// well-formed and reads back as it was written (where XML can hold it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cxf.h"
#include "Markup.h"
#include "Output.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using velto::cli::Reading;

struct EscapeCase {
    const char* what;
    std::string text;
    std::string markup;
};

const EscapeCase kEscapeCases[] = {
    {"plain", "Pantone 354 C", "Pantone 354 C"},
    {"markup characters", "a<b>&c", "a&lt;b&gt;&amp;c"},
    {"both quotes", "\"x\" 'y'", "&quot;x&quot; &apos;y&apos;"},
    {"an entity stays text", "&amp;", "&amp;amp;"},
    {"white space as spaces", "a\tb\nc\rd", "a b c d"},
    {"control characters replaced", std::string("a\x01" "b\x1f" "c\0d", 7), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d"},
    {"UTF-8 kept, DEL replaced", "\xCE\x94" "E \x7f", "\xCE\x94" "E \xEF\xBF\xBD"},
    {"four-byte UTF-8 kept", "\xF0\x9F\x8E\xA8", "\xF0\x9F\x8E\xA8"},
    {"C1 controls replaced", "a\xC2\x85" "b\xC2\x80" "c\xC2\x9F" "d\xC2\xA0", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xC2\xA0"},
    {"noncharacters replaced", "a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c\xEF\xB7\x90" "d\xF4\x8F\xBF\xBF",
     "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xEF\xBF\xBD"},
    {"a surrogate replaced byte by byte", "a\xED\xA0\x80" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
    {"a Latin-1 byte replaced", "Caf\xE9", "Caf\xEF\xBF\xBD"},
    {"an overlong form replaced", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"a character cut short replaced", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    // Bidirectional controls: the text in an isolate of its own, which
    // closes what the text opens (an override, an embedding, an isolate).
    {"an override isolated", "abc\xE2\x80\xAE" "def", "\xE2\x81\xA8" "abc\xE2\x80\xAE" "def\xE2\x81\xA9"},
    {"an open isolate closed", "a\xE2\x81\xA7" "b", "\xE2\x81\xA8" "a\xE2\x81\xA7" "b\xE2\x81\xA9\xE2\x81\xA9"},
    {"a stray isolate end dropped", "a\xE2\x81\xA9" "b\xE2\x80\xAE", "\xE2\x81\xA8" "ab\xE2\x80\xAE\xE2\x81\xA9"},
    {"marks are no controls", "a\xE2\x80\x8F" "b", "a\xE2\x80\x8F" "b"},
};

TEST(ToolMarkup, TextEscapedAlikeForXmlAndHtml) {
    for (const EscapeCase& c : kEscapeCases) {
        std::string out = "<";
        velto::cli::AppendMarkupText(out, c.text);
        EXPECT_EQ(out, "<" + c.markup) << c.what;
    }
}

// A CxF3 file's text keeps its bidirectional controls (they are part of a
// name that is read back), and drops nothing else of the page's rules.
TEST(ToolMarkup, DataTextKeepsDirectionControls) {
    std::string out;
    velto::cli::AppendDataText(out, "a\xE2\x80\xAE" "b\x7f<");
    EXPECT_EQ(out, "a\xE2\x80\xAE" "b\xEF\xBF\xBD&lt;");
}

TEST(ToolMarkup, InvalidUtf8ReplacedAndValidLeftAlone) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain \xCE\x94" "E", "plain \xCE\x94" "E"},
        {"Caf\xE9", "Caf\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"end \xF0\x9F", "end \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xEF\xBF\xBE kept: UTF-8, if no character for XML", "\xEF\xBF\xBE kept: UTF-8, if no character for XML"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        EXPECT_EQ(velto::cli::ReplaceInvalidUtf8(text), in != out) << out;
        EXPECT_EQ(text, out);
    }
}

// A label cut by the width its letters can take, not by its bytes: a name of
// wide letters is cut sooner than one of narrow letters, a name that fits is
// kept whole, and a cut never falls inside a character.
TEST(ToolMarkup, LabelsCutByTheirWidth) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        std::string in, out;
    } cases[] = {
        {"sample 12", "sample 12"},
        {std::string(14, 'i'), std::string(14, 'i')},
        {std::string(14, 'W'), std::string(9, 'W') + ellipsis},
        {std::string(40, 'i'), std::string(28, 'i') + ellipsis},
        {"\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94",
         "\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94\xCE\x94" + ellipsis},
    };
    for (const auto& c : cases) EXPECT_EQ(velto::cli::ShortenedToEms(c.in, 10), c.out) << c.in;
}

// Elements as the charts write them: attributes in order, numbers to one
// decimal, values and contents escaped.
TEST(ToolMarkup, SvgElementsWriteTheirAttributesInOrder) {
    std::string svg;
    velto::cli::SvgLine(svg, 1, 2.26, 3, 4, "#ddd");
    velto::cli::SvgText(svg, 5, 6, "end", "a<b", " fill=\"#333\"");
    velto::cli::SvgElement(svg, "circle").raw(" class=\"x\"").number("cx", 7).text("fill", "\"q\"").title("t&t");
    EXPECT_EQ(svg,
              "<line x1=\"1.0\" y1=\"2.3\" x2=\"3.0\" y2=\"4.0\" stroke=\"#ddd\"/>\n"
              "<text x=\"5.0\" y=\"6.0\" text-anchor=\"end\" fill=\"#333\">a&lt;b</text>\n"
              "<circle class=\"x\" cx=\"7.0\" fill=\"&quot;q&quot;\"><title>t&amp;t</title></circle>\n");
}

// A name of every awkward kind: a control character, markup, quotes.
const std::string kAwkward = "Lot \x01<7> & \"A\" 'b'\x1b";

std::vector<Reading> AwkwardReadings() {
    std::vector<Reading> rs(2);
    for (std::size_t i = 0; i < rs.size(); ++i) {
        rs[i].sample = static_cast<int>(i + 1);
        rs[i].name = kAwkward + std::to_string(i);
        rs[i].time = "2025-01-02T03:04:05.000Z";
        rs[i].spectrum.start = 400;
        rs[i].spectrum.values.assign(31, 20.0 + 10.0 * static_cast<double>(i));
    }
    return rs;
}

TEST(ToolMarkup, ChartsAndCxfOfAwkwardNamesAreWellFormedXml) {
    if (OnPath("xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
    velto::test::TempDir dir;
    const std::vector<Reading> readings = AwkwardReadings();

    velto::cli::PlotOptions options;
    options.title = kAwkward;
    options.caption = kAwkward;
    options.standards = {&readings.front()};
    WriteFile(dir.File("chart.svg"), velto::cli::SvgFile(velto::cli::SvgPlot(readings, options)));
    EXPECT_EQ(XmlComplaint(dir.File("chart.svg")), "");

    velto::cli::Series series;
    series.bands = 31;
    series.start = 400;
    series.originator = kAwkward;
    series.model = kAwkward;
    {
        velto::cli::Output out(dir.File("t.cxf"), false);
        velto::cli::CxfWriter writer(series, out);
        for (const Reading& r : readings) writer.add(r);
        writer.finish();
    }
    EXPECT_EQ(XmlComplaint(dir.File("t.cxf")), "");
    // The names back with each control character as U+FFFD.
    const velto::cli::ReadingFile f = velto::cli::ReadReadingFile(dir.File("t.cxf"));
    ASSERT_EQ(f.readings.size(), readings.size());
    EXPECT_EQ(f.readings[1].name, "Lot \xEF\xBF\xBD<7> & \"A\" 'b'\xEF\xBF\xBD" "1");
}

}  // namespace

// A legend entry is cut only where its two lines cannot hold it: Latin
// letters with accents, guillemets, typesetting's dashes and quotes and a
// plus sign are narrower than an em in the usual faces (the first name
// takes some 11.5 em in DejaVu Sans on its second line, of 14), so the
// names that fit stay whole; a name that does not is still shortened.
TEST(ToolMarkup, ALegendCutsANameOnlyWhereItDoesNotFit) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        const char* name;
        bool whole;
    } cases[] = {
        {"Standard paint Rot 7 (SCI+SCE), \xC2\xAB" "Blau\xC2\xBB SCE", true},
        {"Peinture \xC3\xA9l\xC3\xA9gante, s\xC3\xA9rie 12 \xE2\x80\x93 \xE2\x80\x9C" "Bleu\xE2\x80\x9D SCE", true},
        {"Standard paint Rot 7 (SCI+SCE), \xC2\xAB" "Blau\xC2\xBB, supplier Norrmark, batch 2026-11-30 SCE", false},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = velto::cli::LegendLines(c.name);
        ASSERT_LE(lines.size(), 2u) << c.name;
        std::string joined;
        for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
        if (c.whole) EXPECT_EQ(joined, c.name);
        else EXPECT_NE(joined.find(ellipsis), std::string::npos) << joined;
    }
}

// A legend's name in up to two lines: whole where it fits, broken at a
// space, and a rest too long for the last line shortened inside (its head,
// U+2026, its tail), so that names that differ only at their ends stay
// apart; no line cut inside a character.
TEST(ToolMarkup, NamesFittedIntoLinesKeepTheirEnds) {
    using velto::cli::FittedLines;
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(FittedLines("sample 12", 10, 2), std::vector<std::string>{"sample 12"});
    EXPECT_EQ(FittedLines("standard: STD Rilko SCI (one spectrum)", 14, 2),
              (std::vector<std::string>{"standard: STD Rilko SCI", "(one spectrum)"}));
    const std::string head = "12 Autumn wool, supplier Norrmark, batch 2026-11-30, shade deep teal, panel ";
    std::vector<std::string> last;
    for (const char* end : {"3 of 12", "4 of 12"}) {
        const std::vector<std::string> lines = FittedLines(head + end, 14, 2);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("12 Autumn wool,", 0), 0u) << lines[0];
        EXPECT_NE(lines[1].find(ellipsis), std::string::npos) << lines[1];
        EXPECT_EQ(lines[1].substr(lines[1].size() - 7), end) << lines[1];
        last.push_back(lines[1]);
    }
    EXPECT_NE(last[0], last[1]);
    // One word of two-byte letters: broken and shortened between characters.
    std::string greek;
    for (int i = 0; i < 40; ++i) greek += "\xCE\x94";
    const std::vector<std::string> lines = FittedLines(greek, 10, 2);
    ASSERT_EQ(lines.size(), 2u);
    for (std::string line : lines) EXPECT_FALSE(velto::cli::ReplaceInvalidUtf8(line)) << line;
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "\xCE\x94");
}
