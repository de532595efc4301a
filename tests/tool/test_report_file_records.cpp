// The QC report of files whose records each state their own conditions,
// as other programs write them: a CxF3 lot whose objects lie on
// ColorSpecifications of their own, JSON Lines and CSV whose lines
// differ, CGATS with a condition in a data field (ISO 13655's names among
// its values). Each is read as the lot and as the standard (row by row),
// and the page prints each record's own conditions and values and warns
// of each sample's own mismatch. Then: ISO 13655's M0 to M3 as velto reads
// them; a target saved from another program's measured file keeps where
// it came from through the report and the export; a state of a velto that
// kept no origin still loads; the page says where the colour engine
// repeats the spectra's end values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "ConditionNames.h"
#include "Html.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace report_file_records_test {

using namespace velto::tool_test;
using Texts = std::vector<std::string>;

// The text with the pattern replaced at its first match (`all`: every
// match); a pattern that meets nothing fails (the file is not as the
// case expects).
std::string Replaced(const std::string& text, const std::string& pattern, const std::string& by, bool all = false) {
    const std::string out = std::regex_replace(text, std::regex(pattern), by,
                                               all ? std::regex_constants::format_default
                                                   : std::regex_constants::format_first_only);
    EXPECT_NE(out, text) << "the edit " << pattern << " meets nothing";
    return out;
}

// A lab's CxF3 export: object 2 on a ColorSpecification of its own,
// specular excluded and UV cut; the others specular included without a
// filter.
std::string CxfOfOwnSpecifications(const std::string& velto) {
    std::string t = Replaced(velto, "\\s*<cc:DeviceFilter>Filter_UVExcluded</cc:DeviceFilter>", "", true);
    std::smatch m;
    EXPECT_TRUE(std::regex_search(t, m, std::regex("      <cc:ColorSpecification Id=\"Spectrum\">[\\s\\S]*?</cc:ColorSpecification>\n")));
    std::string own = Replaced(m.str(), "Id=\"Spectrum\"", "Id=\"Spectrum_SCE_UVCut\"");
    own = Replaced(own, "Specular_Included", "Specular_Excluded");
    own = Replaced(own, "</cc:SerialNumber>", "</cc:SerialNumber>\n            <cc:DeviceFilter>Filter_UVCut</cc:DeviceFilter>");
    t.insert(static_cast<std::size_t>(m.position(0) + m.length(0)), own);
    const std::size_t second = t.find("Id=\"2\"");
    EXPECT_NE(second, std::string::npos);
    const std::size_t at = t.find("ColorSpecification=\"Spectrum\"", second);
    t.replace(at, std::string("ColorSpecification=\"Spectrum\"").size(), "ColorSpecification=\"Spectrum_SCE_UVCut\"");
    return t;
}

// velto's JSON Lines with line 2 of SCE, line 3 of UV 100 %.
std::string JsonLinesThatDiffer(const std::string& velto) {
    Texts lines = SplitLines(velto);
    EXPECT_EQ(lines.size(), 3u);
    lines[1] = Replaced(lines[1], "\"specular\":\"SCI\"", "\"specular\":\"SCE\"");
    lines[2] = Replaced(lines[2], "\"uv\":\"cut\"", "\"uv\":\"full\"");
    return lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n";
}

// velto's JSON Lines with line 2 stating no UV setting.
std::string JsonLinesOfOneWithoutUv(const std::string& velto) {
    Texts lines = SplitLines(velto);
    EXPECT_EQ(lines.size(), 3u);
    lines[1] = Replaced(lines[1], ",\"uv\":\"cut\"", "");
    return lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n";
}

// A spreadsheet's CSV of velto's columns: row 1 of SCE.
std::string CsvThatDiffers(const std::string& velto) { return Replaced(velto, "\n1,([^\n]*),SCI,cut,", "\n1,$1,SCE,cut,"); }

// CGATS with the UV setting a data field (ISO 13655's M2, velto's cut,
// M1), in the place of the keyword.
std::string CgatsOfAUvField(const std::string& velto) {
    std::string t = Replaced(velto, "KEYWORD\t\"UV_SETTING\"\nUV_SETTING\t\"cut\"\n", "");
    t = Replaced(t, "NUMBER_OF_FIELDS\t49", "NUMBER_OF_FIELDS\t50");
    t = Replaced(t, "BEGIN_DATA_FORMAT\n", "BEGIN_DATA_FORMAT\nUV_SETTING\t");
    t = Replaced(t, "BEGIN_DATA\n1\t", "BEGIN_DATA\nM2\t1\t");
    t = Replaced(t, "\n2\t", "\ncut\t2\t");
    return Replaced(t, "\n3\t", "\nM1\t3\t");
}

struct Case {
    const char* what;
    const char* ext;  // of velto's lot it is made from
    std::function<std::string(const std::string&)> make;
    // As the page prints them: the file's block's Conditions (as the lot
    // and as the standard alike), each record's own conditions, and the
    // warnings with the file as the lot and as the standard.
    std::string conditions;
    Texts own, asLot, asStandard;
};

const std::string kInclude = "): their differences include what the conditions change.";
const std::string kMayInclude = "): their differences may include what the conditions change.";

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a CxF3 lot whose object 2 lies on SCE and UV cut, the others on SCI without a filter",
         "cxf",
         CxfOfOwnSpecifications,
         "area 0, specular by sample: SCI, SCE, uv by sample: not recorded, cut, mode color+gloss",
         {"specular SCI, uv not recorded", "specular SCE, uv cut", "specular SCI, uv not recorded"},
         {"the standard was measured under other conditions than sample 2 (specular component: the standard SCI, "
          "the sample SCE" + kInclude,
          "samples 1 and 3 do not record all their conditions (UV setting: the standard cut, the samples' not "
          "recorded" + kMayInclude},
         {"the standard was measured under other conditions than sample 2 (specular component: the standard SCE, "
          "the sample SCI" + kInclude,
          "the standard of samples 1 and 3 does not record all its conditions (UV setting: the standard's not "
          "recorded, the samples cut" + kMayInclude}},
        {"JSON Lines of SCI and cut, SCE and cut, SCI and full",
         "jsonl",
         JsonLinesThatDiffer,
         "area 0, specular by sample: SCI, SCE, uv by sample: cut, full, mode color+gloss",
         {"specular SCI, uv cut", "specular SCE, uv cut", "specular SCI, uv full"},
         {"the standard was measured under other conditions than sample 2 (specular component: the standard SCI, "
          "the sample SCE" + kInclude,
          "the standard was measured under other conditions than sample 3 (UV setting: the standard cut, the "
          "sample full" + kInclude},
         {"the standard was measured under other conditions than sample 2 (specular component: the standard SCE, "
          "the sample SCI" + kInclude,
          "the standard was measured under other conditions than sample 3 (UV setting: the standard full, the "
          "sample cut" + kInclude}},
        {"JSON Lines of SCI and cut, SCI without a UV setting, SCI and cut",
         "jsonl",
         JsonLinesOfOneWithoutUv,
         "area 0, specular SCI, uv by sample: cut, not recorded, mode color+gloss",
         {"uv cut", "uv not recorded", "uv cut"},
         {"sample 2 does not record all its conditions (UV setting: the standard cut, the sample's not recorded" +
          kMayInclude},
         {"the standard of sample 2 does not record all its conditions (UV setting: the standard's not recorded, the "
          "sample cut" + kMayInclude}},
        {"CSV rows of SCE, SCI, SCI",
         "csv",
         CsvThatDiffers,
         "area 0, specular by sample: SCE, SCI, uv cut, mode color+gloss",
         {"specular SCE", "specular SCI", "specular SCI"},
         {"the standard was measured under other conditions than sample 1 (specular component: the standard SCI, "
          "the sample SCE" + kInclude},
         {"the standard was measured under other conditions than sample 1 (specular component: the standard SCE, "
          "the sample SCI" + kInclude}},
        {"CGATS of a UV_SETTING field: M2, cut, M1",
         "cgats",
         CgatsOfAUvField,
         "area 0, specular SCI, uv by sample: cut, M1, mode color+gloss",
         {"uv cut", "uv cut", "uv M1"},
         {"the standard was measured under other conditions than sample 3 (UV setting: the standard cut, the "
          "sample M1" + kInclude},
         {"the standard was measured under other conditions than sample 3 (UV setting: the standard M1, the "
          "sample cut" + kInclude}},
    };
    return cases;
}

// The samples table's rows: number, L*, a*, b* and the total, as printed.
struct PrintedRow {
    std::string number, l, a, b, total;
};
std::vector<PrintedRow> PrintedRows(const std::string& page) {
    std::vector<PrintedRow> rows;
    const std::regex re(
        "<td class=\"n\">([0-9]+)</td><td class=\"name\"[^>]*>[\\s\\S]*?</td><td class=\"colour\">[\\s\\S]*?</td>"
        "<td class=\"n\">([^<]*)</td><td class=\"n\">([^<]*)</td><td class=\"n\">([^<]*)</td>"
        "(?:<td class=\"n\">[^<]*</td>){5}<td class=\"n\">([^<]*)</td>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), re); it != std::sregex_iterator(); ++it)
        rows.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4], (*it)[5]});
    return rows;
}

std::string Fixed2(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A warning as standard error says it: the page's words with the
// standard's file in the place of "the standard", without the full stop.
std::string NoteOf(const std::string& warning, const std::string& standard) {
    const std::string note = warning.substr(0, warning.size() - 1);
    const std::string was = "the standard was ", of = "the standard of ", lacks = " does not record";
    if (note.rfind(was, 0) == 0) return "velto: note: " + standard + " was " + note.substr(was.size());
    if (note.rfind(of, 0) == 0) {
        const std::size_t does = note.find(lacks);
        return "velto: note: " + standard + ", " + note.substr(0, does) + "," + note.substr(does);
    }
    return "velto: note: " + note;
}

// velto's own files, SCI and UV cut on Nerro_3: a standard of one
// reading, and a lot of three in the case's format.
struct Own {
    std::string state, standard;
};
Own MeasureOwnStandard(const velto::test::TempDir& dir) {
    Own own{dir.File("state"), dir.File("own-std.cgats")};
    const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--calibrate", "--specular", "sci", "--uv",
                                "cut", "--name", "std", "-o", own.standard});
    EXPECT_EQ(m.status, 0) << m.err;
    return own;
}

// Each file as the lot against velto's standard and as the standard (row
// by row) against velto's lot it was made from: each block's conditions,
// each sample's own, the warnings on the page and on standard error, and
// the values: the lot's L*a*b* those of the spectra velto wrote (the
// edits change conditions alone), the
// standard's differences against its own spectra none.
TEST(ToolReportFileRecords, EachRecordIsReportedUnderItsOwnConditions) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    int n = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::string ownLot = dir.File("own-lot-" + std::to_string(n + 1) + "." + c.ext);
        const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-n",
                                    "3", "--name", "lot", "-o", ownLot});
        ASSERT_EQ(m.status, 0) << m.err;
        const std::string file = dir.File(std::string("other-") + std::to_string(++n) + "." + c.ext);
        WriteFile(file, c.make(ReadFile(ownLot)));
        const velto::cli::ReadingFile source = velto::cli::ReadReadingFile(ownLot);
        ASSERT_EQ(source.readings.size(), 3u);
        for (const bool asLot : {true, false}) {
            SCOPED_TRACE(asLot ? "as the lot" : "as the standard");
            const std::string standard = asLot ? own.standard : file, lot = asLot ? file : ownLot;
            const std::string html = dir.File("page" + std::to_string(n) + (asLot ? "-lot" : "-std") + ".html");
            const Outcome r = RunVelto({"compare", standard, lot, "--report", html});
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string page = ReadFile(html);
            const Rows block = BlockRows(page, asLot ? "header" : "header standard");
            EXPECT_EQ(ValueIn(block, "Conditions"), c.conditions);
            EXPECT_EQ(ValueIn(BlockRows(page, asLot ? "header standard" : "header"), "Conditions"),
                      "area 0, specular SCI, uv cut, mode color+gloss");
            Texts marks;
            for (const std::string& mark : c.own) marks.push_back(asLot ? mark : "standard: " + mark);
            EXPECT_EQ(All(page, "<span class=\"own\">([^<]*)</span>"), marks);
            const Texts& warnings = asLot ? c.asLot : c.asStandard;
            EXPECT_EQ(Warnings(page), warnings);
            // (A warning of one sample names it as one inside its brackets
            // as well.)
            for (const std::string& w : warnings) {
                if (std::regex_search(w, std::regex("sample [0-9]+ \\("))) {
                    EXPECT_FALSE(Contains(Between(w, "(", ")").at(0), "the samples")) << w;
                }
            }
            for (const std::string& w : warnings) EXPECT_TRUE(Contains(r.err, NoteOf(w, standard))) << NoteOf(w, standard) << "\n" << r.err;
            const std::vector<PrintedRow> rows = PrintedRows(page);
            ASSERT_EQ(rows.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(rows[i].number, std::to_string(i + 1));
                if (asLot) {
                    // (Under the report's D65 and 10-degree observer.)
                    const velto::cli::Spectrum& sp = source.readings[i].spectrum;
                    const auto lab = velto::color(sp.values, velto::Range{sp.start, sp.end(), sp.step}, velto::ColorSpace::lab,
                                                  velto::Observer::ten_degree, velto::Illuminant::d65)
                                         .values;
                    for (const auto& [printed, value] : {std::pair{rows[i].l, lab[0]}, {rows[i].a, lab[1]}, {rows[i].b, lab[2]}})
                        EXPECT_NEAR(std::atof(printed.c_str()), value, 0.0051) << "sample " << i + 1;
                } else {
                    EXPECT_EQ(rows[i].total, "0.0000") << "sample " << i + 1 << ": the standard's own spectrum";
                }
            }
            // (Nerro's spectra end at 740 nm.)
            EXPECT_EQ(Unescaped(Between(page, "<p class=\"note\">", "</p>").at(0)),
                      "The colour values are computed on the colour engine's grid of 360 to 780 nm: the spectra run "
                      "from 360 to 740 nm, and the engine repeats each one's last value at 750 to 780 nm.");
        }
    }
}

// A file whose records all state the same condition in their own fields
// is reported as one that states it once: no mark, no "by sample".
TEST(ToolReportFileRecords, RecordsThatAgreeAreReportedAsTheFilesConditions) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    for (const char* ext : {"jsonl", "csv", "cxf"}) {
        SCOPED_TRACE(ext);
        const std::string lot = dir.File(std::string("lot.") + ext), html = dir.File(std::string("p-") + ext + ".html");
        ASSERT_EQ(RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-n", "3", "-o", lot}).status, 0);
        const Outcome r = RunVelto({"compare", own.standard, lot, "--report", html});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string page = ReadFile(html);
        EXPECT_EQ(ValueIn(BlockRows(page, "header"), "Conditions"), "area 0, specular SCI, uv cut, mode color+gloss");
        EXPECT_TRUE(All(page, "<span class=\"own\">([^<]*)</span>").empty());
        EXPECT_TRUE(Warnings(page).empty()) << Warnings(page).front();
        const velto::cli::ReadingFile back = velto::cli::ReadReadingFile(lot);
        for (const velto::cli::Reading& reading : back.readings) EXPECT_TRUE(reading.conditions.empty());
    }
}

// ISO 13655's measurement conditions: M2 (UV excluded) is velto's cut, in
// CGATS's spelling and CxF3's; M0, M1 and M3 name no setting of velto's
// and read in one spelling.
TEST(ToolReportFileRecords, IsoMeasurementConditionsReadAsTheUvTheyName) {
    const struct {
        const char *written, *read;
    } cases[] = {{"M2", "cut"}, {"m2", "cut"}, {"Filter_M2", "cut"}, {"M1", "M1"}, {"Filter_M1", "M1"}, {"m1", "M1"},
                 {"M0", "M0"},  {"Filter_M0", "M0"}, {"M3", "M3"}, {"Filter_M3", "M3"}, {"M4", "M4"}};
    for (const auto& c : cases) EXPECT_EQ(velto::cli::ReadConditionValue("uv", c.written), c.read) << c.written;
    // (The specular component knows no such names.)
    EXPECT_EQ(velto::cli::ReadConditionValue("specular", "M2"), "M2");

    // An M2 standard against a UV-cut lot differs in nothing; a CxF3
    // Filter_M1 standard against a CGATS M1 lot neither.
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    const std::string lot = dir.File("lot.cgats"), cxf = dir.File("std.cxf");
    ASSERT_EQ(RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-n", "2", "-o", lot}).status, 0);
    ASSERT_EQ(RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-o", cxf}).status, 0);
    const std::string m2 = dir.File("m2.cgats"), m1Lot = dir.File("m1-lot.cgats"), m1Cxf = dir.File("m1.cxf");
    WriteFile(m2, Replaced(ReadFile(own.standard), "UV_SETTING\t\"cut\"", "UV_SETTING\t\"M2\""));
    WriteFile(m1Lot, Replaced(ReadFile(lot), "UV_SETTING\t\"cut\"", "UV_SETTING\t\"M1\""));
    WriteFile(m1Cxf, Replaced(ReadFile(cxf), "Filter_UVExcluded", "Filter_M1", true));
    const struct {
        std::string standard, lot, uv;
    } pairs[] = {{m2, lot, "cut"}, {m1Cxf, m1Lot, "M1"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.standard);
        const std::string html = p.standard + ".html";
        const Outcome r = RunVelto({"compare", p.standard, p.lot, "--report", html});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string page = ReadFile(html);
        EXPECT_TRUE(Warnings(page).empty()) << Warnings(page).front();
        EXPECT_FALSE(Contains(r.err, "note:")) << r.err;
        for (const char* block : {"header", "header standard"})
            EXPECT_TRUE(Contains(ValueIn(BlockRows(page, block), "Conditions"), "uv " + p.uv))
                << ValueIn(BlockRows(page, block), "Conditions");
    }
}

// What a page and an exported file say of a stored target's reading.
struct Origin {
    std::string instrument, model, serial, date, readings, storedFrom;
};

Origin OriginOnPage(const std::string& page) {
    const Rows b = BlockRows(page, "header standard");
    return {ValueIn(b, "Instrument"), ValueIn(b, "Model"),    ValueIn(b, "Serial number"),
            ValueIn(b, "Date"),       ValueIn(b, "Readings"), ValueIn(b, "Stored from")};
}

void ExpectOrigin(const Origin& seen, const Origin& expected) {
    EXPECT_EQ(seen.instrument, expected.instrument);
    EXPECT_EQ(seen.model, expected.model);
    EXPECT_EQ(seen.serial, expected.serial);
    EXPECT_EQ(seen.date, expected.date);
    EXPECT_EQ(seen.readings, expected.readings);
    EXPECT_EQ(seen.storedFrom, expected.storedFrom);
}

// A standard that another program measured, saved as a target: measure
// --reference target:N's page names the file, its instrument and date and
// calls it measured; its export in every format keeps them and a compare
// against it says the same. The simulator's own file stays simulated.
TEST(ToolReportFileRecords, ATargetSavedFromAMeasuredFileKeepsWhereItCameFrom) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    const std::string vendor = dir.File("vendor_standard.cgats");
    std::string text = ReadFile(own.standard);
    text = Replaced(text, "ORIGINATOR\t\"[^\"]*\"", "ORIGINATOR\t\"VendorQC 4.2\"");
    text = Replaced(text, "CREATED\t\"[^\"]*\"", "CREATED\t\"2026-10-25T08:30:00Z\"");
    text = Replaced(text, "INSTRUMENTATION\t\"[^\"]*\"", "INSTRUMENTATION\t\"SpectroX 12345\"");
    text = Replaced(text, "MEASUREMENT_PORT\t\"[^\"]*\"", "MEASUREMENT_PORT\t\"COM4\"");
    text = Replaced(text, "SERIAL_NUMBER\t\"[^\"]*\"", "SERIAL_NUMBER\t\"12345\"");
    WriteFile(vendor, Replaced(text, "KEYWORD\t\"SIMULATED\"\nSIMULATED\t\"YES\"\n", ""));
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "3", vendor}).status, 0);
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "4", own.standard}).status, 0);
    const Origin measured{"COM4", "SpectroX", "12345", "2026-10-25 08:30 UTC", "measured", vendor};
    const std::string ownDate = velto::cli::DateText(velto::cli::ReadReadingFile(own.standard).series.created);
    const Origin simulated{"Nerro_3", "Nerro", "99999999", ownDate, "simulated, not measured", own.standard};
    const std::string banner = "SIMULATED READINGS: the samples' readings come from velto's simulator (offline mode), not "
                               "from an instrument that measured a sample; the standard's were measured. This report "
                               "is no measurement.";
    for (const auto& [n, origin] : {std::pair{3, measured}, std::pair{4, simulated}}) {
        SCOPED_TRACE("target " + std::to_string(n));
        const std::string html = dir.File("m" + std::to_string(n) + ".html");
        const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut",
                                    "--reference", "target:" + std::to_string(n), "--report", html});
        ASSERT_EQ(m.status, 0) << m.err;
        const std::string page = ReadFile(html);
        ExpectOrigin(OriginOnPage(page), origin);
        const std::string seen = Unescaped(All(page, "<p class=\"simulated\">([^<]*)</p>").at(0));
        if (n == 3) EXPECT_EQ(seen, banner);
        else EXPECT_TRUE(Contains(seen, "the samples' readings and the standard's")) << seen;
        for (const char* ext : {"cgats", "csv", "jsonl", "cxf"}) {
            SCOPED_TRACE(ext);
            const std::string exported = dir.File("t" + std::to_string(n) + "." + ext);
            ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "export", std::to_string(n), "-o", exported}).status, 0);
            const velto::cli::ReadingFile back = velto::cli::ReadReadingFile(exported);
            EXPECT_EQ(back.series.simulated, n == 4);
            EXPECT_EQ(velto::cli::DateText(back.series.created), origin.date);
            if (std::string(ext) != "csv") {
                EXPECT_EQ(back.series.model, origin.model);
                EXPECT_EQ(back.series.serial, origin.serial);
            }
            if (std::string(ext) == "cgats") {
                EXPECT_EQ(back.series.originator, n == 3 ? "VendorQC 4.2" : velto::cli::ReadReadingFile(own.standard).series.originator);
                EXPECT_EQ(back.series.port, origin.instrument);
                EXPECT_EQ(Contains(ReadFile(exported), "SIMULATED"), n == 4);
            }
            // (A compare against the export: the standard as measured.)
            const std::string compared = exported + ".html";
            ASSERT_EQ(RunVelto({"compare", exported, own.standard, "--report", compared}).status, 0);
            const std::string again = ReadFile(compared);
            const Origin o = OriginOnPage(again);
            EXPECT_EQ(o.date, origin.date);
            EXPECT_EQ(o.readings, origin.readings);
            EXPECT_EQ(Contains(again, "SIMULATED STANDARD"), false);
        }
    }
}

// A state that a velto which kept no origin wrote (a target's line of
// five or six fields) loads: its target is the instrument's own, its date
// not recorded; a line of another count of fields is refused.
TEST(ToolReportFileRecords, AStateWithoutOriginsStillLoads) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "3", own.standard}).status, 0);
    const std::string stateFile = own.state + "/Nerro_3.state";
    const std::string kept = ReadFile(stateFile);
    ASSERT_TRUE(Contains(kept, "\tsimulated\n")) << kept;
    for (const auto& [what, pattern, by] :
         {std::tuple{"six fields", "(\n3\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\tcut)\t[^\n]*\n", "$1\n"},
          std::tuple{"five fields", "(\n3\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*)\t[^\n]*\n", "$1\n"}}) {
        SCOPED_TRACE(what);
        WriteFile(stateFile, Replaced(kept, pattern, by));
        const std::string html = dir.File(std::string(what) + ".html");
        const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut",
                                    "--reference", "target:3", "--report", html});
        ASSERT_EQ(m.status, 0) << m.err;
        ExpectOrigin(OriginOnPage(ReadFile(html)), {"Nerro_3", "Nerro", "99999999", "not recorded", "simulated, not measured", "(no row)"});
    }
    WriteFile(stateFile, Replaced(kept, "\tsimulated\n", "\n"));
    const Outcome refused = RunVelto({"--state", own.state, "target", "Nerro_3", "list"});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(Contains(refused.err, "a stored target that is not")) << refused.err;
}

// The note of the colour engine's grid, on the page's own fixtures:
// spectra of 400 to 700 nm filled at both ends, of two ranges each named,
// of the whole grid none.
TEST(ToolReportFileRecords, ThePageSaysWhereTheEnginesGridIsFilled) {
    const velto::cli::ReferenceInfo ref{"std", "std.cgats", "dE00", "", "D65, 10-degree observer", "", 4};
    velto::cli::Series series;
    auto page = [&](const std::vector<velto::cli::Reading>& samples, const velto::cli::Reading& standard) {
        const std::vector<velto::cli::Check> checks(samples.size(), CheckOf(0.5, 0.1, 0.1, 0.1, std::nullopt));
        return velto::cli::HtmlReport(
            velto::cli::ReportOf(series, ref, "", samples, {standard}, checks, velto::cli::DifferenceSetup{}, series));
    };
    auto note = [](const std::string& html) {
        const Texts n = Between(html, "<p class=\"note\">", "</p>");
        return n.empty() ? std::string("(none)") : Unescaped(n.front());
    };
    const std::vector<velto::cli::Reading> narrow = Named({"a", "b"});  // 400 to 700 nm
    EXPECT_EQ(note(page(narrow, narrow.front())),
              "The colour values are computed on the colour engine's grid of 360 to 780 nm: the spectra run from 400 "
              "to 700 nm, and the engine repeats each one's first value at 360 to 390 nm and its last value at 710 to "
              "780 nm.");
    velto::cli::Reading whole = narrow.front();
    whole.spectrum.start = 360;
    whole.spectrum.values.assign(43, 40.0);
    EXPECT_EQ(note(page({whole}, whole)), "(none)");
    EXPECT_EQ(note(page(narrow, whole)),
              "The colour values are computed on the colour engine's grid of 360 to 780 nm: the spectra run from 400 "
              "to 700 nm and from 360 to 780 nm, and the engine repeats each one's first value below its first "
              "wavelength and its last value above its last.");
}

}  // namespace report_file_records_test
