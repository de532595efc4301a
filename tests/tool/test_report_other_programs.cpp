// The QC report from files that other programs wrote, each as the lot and
// as the standard against velto's own files: a CxF3 file in another
// vendor's spellings and without velto's Tags, CGATS with SPECTRAL_ fields
// and keywords in another case, dates with an offset and without a zone,
// ArgyllCMS's txt2ti3, spec2cie and cxf2ti3 outputs of velto's files. Each
// block prints the file's date and conditions as the file means them, and
// the page warns of each condition the two differ in or one of them does
// not record, also with the UV setting taken out of either side. Then: the
// simulator's banner names the side it belongs to; an exported target
// states its conditions; a file cut short says so on the page; a measure
// the instrument refuses in its settings read writes a failed run's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Conditions.h"
#include "Html.h"
#include "Markup.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace report_other_programs_test {

using namespace velto::tool_test;
using Edits = std::vector<std::pair<std::string, std::string>>;

// The text with each edit's pattern replaced; an edit that meets nothing
// fails (the file is not as the row expects).
std::string Edited(const std::string& text, const Edits& edits) {
    std::string out = text;
    for (const auto& [pattern, replacement] : edits) {
        const std::string before = out;
        out = std::regex_replace(out, std::regex(pattern), replacement);
        EXPECT_NE(out, before) << "the edit " << pattern << " meets nothing";
    }
    return out;
}

// A CGATS CREATED as the page prints it, read here on its own: ISO 8601 in
// UTC ("...Z"), or C's asctime (ArgyllCMS's), a local time of no zone.
std::string PrintedDate(const std::string& created) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (created.size() > 20 && created.back() == 'Z' &&
        std::sscanf(created.c_str(), "%4d-%2d-%2dT%2d:%2d", &y, &mo, &d, &h, &mi) == 5) {
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", y, mo, d, h, mi);
        return text;
    }
    char weekday[4] = {}, month[4] = {};
    if (std::sscanf(created.c_str(), "%3s %3s %d %d:%d:%*d %d", weekday, month, &d, &h, &mi, &y) == 6) {
        const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
        mo = static_cast<int>(months.find(month)) / 3 + 1;
        char text[80];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d (time zone not recorded)", y, mo, d, h, mi);
        return text;
    }
    return "(a CREATED this test does not read: " + created + ")";
}

std::string CgatsKeyword(const std::string& text, const std::string& keyword) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("\n" + keyword + "\\s+\"([^\"]*)\""))) return "(no " + keyword + ")";
    return m[1];
}

// The specular component and the UV setting a side states, as the page
// prints them ("" where it does not record one).
struct Stated {
    std::string specular, uv;
};

// The warnings of a standard against its samples: each condition they
// differ in, then each the standard does not record, then each the
// samples do not, the specular component before the UV setting.
std::vector<std::string> ExpectedWarnings(const Stated& standard, const Stated& samples) {
    const std::pair<std::string, std::string> kinds[] = {{"specular component", "specular"}, {"UV setting", "uv"}};
    auto of = [](const Stated& s, const std::string& name) { return name == "uv" ? s.uv : s.specular; };
    std::vector<std::string> w;
    for (const auto& [what, name] : kinds)
        if (!of(standard, name).empty() && !of(samples, name).empty() && of(standard, name) != of(samples, name))
            w.push_back("the standard was measured under other conditions than the samples (" + what + ": the standard " +
                        of(standard, name) + ", the samples " + of(samples, name) +
                        "): their differences include what the conditions change.");
    for (const auto& [what, name] : kinds)
        if (of(standard, name).empty() && !of(samples, name).empty())
            w.push_back("the standard does not record all its conditions (" + what +
                        ": the standard's not recorded, the samples " + of(samples, name) +
                        "): their differences may include what the conditions change.");
    for (const auto& [what, name] : kinds)
        if (!of(standard, name).empty() && of(samples, name).empty())
            w.push_back("the samples do not record all their conditions (" + what + ": the standard " +
                        of(standard, name) + ", the samples' not recorded): their differences may include what the "
                        "conditions change.");
    return w;
}

// The banner above the header: whose readings the simulator's are.
std::string ExpectedBanner(bool samplesSimulated, bool standardSimulated) {
    if (samplesSimulated)
        return std::string("SIMULATED READINGS: ") +
               (standardSimulated ? "the samples' readings and the standard's" : "the samples' readings") +
               " come from velto's simulator (offline mode), not from an instrument that measured a sample" +
               (standardSimulated ? "" : "; the standard's were measured") + ". This report is no measurement.";
    if (standardSimulated)
        return "SIMULATED STANDARD: the standard's readings come from velto's simulator (offline mode), not from an "
               "instrument; the samples' were measured. Their differences are from a simulated standard.";
    return "(none)";
}

std::string Banner(const std::string& page) {
    const std::vector<std::string> b = All(page, "<p class=\"simulated\">([^<]*)</p>");
    return b.empty() ? std::string("(none)") : Unescaped(b.front());
}

// velto's own files: a standard and a lot of Nerro_3, SCI and UV cut, in
// CGATS and in CxF3 (the lot, which the other programs' files are made
// from).
struct Own {
    std::string standard, lot, lotCxf;
};
const Edits kOwnWithoutUv = {{"KEYWORD\t\"UV_SETTING\"\nUV_SETTING\t\"cut\"\n", ""}};
constexpr const char* kOwnConditions[] = {"0", "SCI", "cut", "color+gloss"};  // area, specular, uv, mode

Own MeasureOwn(const velto::test::TempDir& dir) {
    Own own{dir.File("own-std.cgats"), dir.File("own-lot.cgats"), dir.File("own-lot.cxf")};
    const std::string state = dir.File("own-state");
    const std::vector<std::string> conditions = {"--specular", "sci", "--uv", "cut"};
    for (const auto& [file, extra] : {std::pair{own.standard, std::vector<std::string>{"--calibrate", "--name", "std"}},
                                      std::pair{own.lot, std::vector<std::string>{"-n", "2", "--name", "lot"}},
                                      std::pair{own.lotCxf, std::vector<std::string>{"-n", "2", "--name", "lot"}}}) {
        std::vector<std::string> args = {"--state", state, "measure", "Nerro_3", "-o", file};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), conditions.begin(), conditions.end());
        const Outcome m = RunVelto(args);
        EXPECT_EQ(m.status, 0) << m.err;
    }
    return own;
}

// A date as the page prints it: in UTC where the text gives its zone, as
// written and saying so where it gives none, any other text as it stands
// (no time is made up for a date that is not one).
TEST(ToolReportOtherPrograms, DatesPrintInUtcOrSayTheyHaveNoZone) {
    const struct {
        const char *created, *printed;
    } cases[] = {
        {"2025-03-01T14:05:09.120Z", "2025-03-01 14:05 UTC"},
        {"2026-12-14T09:12:44+01:00", "2026-12-14 08:12 UTC"},
        {"2026-12-14T09:12:44.5+0530", "2026-12-14 03:42 UTC"},
        {"2026-12-14T09:12-03", "2026-12-14 12:12 UTC"},
        {"2028-02-29T23:59:59-00:30", "2028-03-01 00:29 UTC"},
        {"2026-12-14 09:12:44", "2026-12-14 09:12 (time zone not recorded)"},
        {"Mon Dec 14 09:12:44 2026", "2026-12-14 09:12 (time zone not recorded)"},
        {"Sat Jan  2 03:59:18 2027", "2027-01-02 03:59 (time zone not recorded)"},
        {"2026-12-14", "2026-12-14"},
        {"2027-02-29T10:00:00Z", "2027-02-29T10:00:00Z"},
        {"2026-13-01T10:00:00Z", "2026-13-01T10:00:00Z"},
        {"2026-12-14T24:00:00Z", "2026-12-14T24:00:00Z"},
        {"2026-12-14T09:12:44+25:00", "2026-12-14T09:12:44+25:00"},
        {"2026-12-14T09:12:44 CET", "2026-12-14T09:12:44 CET"},
        {"Mon Foo 14 09:12:44 2026", "Mon Foo 14 09:12:44 2026"},
        {"14.12.2026 09:12", "14.12.2026 09:12"},
    };
    for (const auto& c : cases) EXPECT_EQ(velto::cli::DateText(c.created), c.printed) << c.created;
}

// A condition as other programs spell it: velto's name where the words
// name one of velto's values, the text as written where they do not.
TEST(ToolReportOtherPrograms, ConditionsReadInOtherProgramsSpellings) {
    const struct {
        const char *condition, *written, *read;
    } cases[] = {
        {"specular", "sci", "SCI"},
        {"specular", "Specular_Included", "SCI"},
        {"specular", "specular_included", "SCI"},
        {"specular", "Sphere_d8_SCI", "SCI"},
        {"specular", "di:8", "SCI"},
        {"specular", "SPEX", "SCE"},
        {"specular", "de:8", "SCE"},
        {"specular", "sci+sce", "SCI+SCE"},
        {"specular", "SCI and SCE", "SCI+SCE"},
        {"specular", "d:8", "d:8"},
        {"uv", "Cut", "cut"},
        {"uv", "UV cut", "cut"},
        {"uv", "Filter_UVCut", "cut"},
        {"uv", "UV_Excluded", "cut"},
        {"uv", "UV 100%", "full"},
        {"uv", "uv_included", "full"},
        {"uv", "ADJUSTED", "adjusted"},
        {"uv", "Filter_D65", "Filter_D65"},
        {"uv", " 7 ", "7"},
        {"area", "AUTO", "auto"},
        {"mode", "Color+Gloss", "color+gloss"},
        {"uv_filter", "NONE", "none"},
        {"uv_filter", "400", "400"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velto::cli::ReadConditionValue(c.condition, c.written), c.read) << c.condition << " " << c.written;
}

// A file as another program writes it, made here from velto's own lot.
struct Row {
    const char* what;
    bool fromCxf;        // made from the CxF3 lot, else the CGATS one
    Edits edits;         // (by hand, as the program writes it)
    const char* argyll;  // or by ArgyllCMS: "txt2ti3", "spec2cie" (after txt2ti3), "cxf2ti3"; "" for none
    Edits withoutUv;     // its UV setting taken out (none where it records none)
    const char* date;    // the Date row; nullptr: the file's own CREATED (PrintedDate)
    // As the page prints them, "" where the file records none.
    const char *area, *specular, *uv, *mode;
    bool simulated;
};

const std::vector<Row>& OtherFiles() {
    static const std::vector<Row> rows = {
        {"CxF3 of another vendor: Sphere_d8_SCI, Filter_UVCut, no Tags, a date at +01:00",
         true,
         {{"Specular_Included", "Sphere_d8_SCI"},
          {"Filter_UVExcluded", "Filter_UVCut"},
          {"    <cc:Tag [^\n]*\n", ""},
          {"<cc:CreationDate>[^<]*</cc:CreationDate>", "<cc:CreationDate>2026-12-14T09:12:44+01:00</cc:CreationDate>"},
          {"<cc:Creator>[^<]*<", "<cc:Creator>ColorTool 5.2<"},
          {"<cc:Description>[^<]*<", "<cc:Description>Panel 7, line North<"}},
         "",
         {{"\\s*<cc:DeviceFilter>Filter_UVCut</cc:DeviceFilter>", ""}},
         "2026-12-14 08:12 UTC", "0", "SCI", "cut", "", false},
        {"CxF3 of CxF3's names in lower case, a date at -05:00",
         true,
         {{"Specular_Included", "specular_included"},
          {"Filter_UVExcluded", "filter_uvexcluded"},
          {"<cc:CreationDate>[^<]*</cc:CreationDate>", "<cc:CreationDate>2026-12-14T09:12:44-05:00</cc:CreationDate>"}},
         "",
         {{"\\s*<cc:DeviceFilter>filter_uvexcluded</cc:DeviceFilter>", ""}},
         "2026-12-14 14:12 UTC", "0", "SCI", "cut", "color+gloss", true},
        {"CxF3 of SCE and a filter velto has no setting of (Filter_D65), a date at -01:00 on New Year's Eve",
         true,
         {{"Specular_Included", "Specular_Excluded"},
          {"Filter_UVExcluded", "Filter_D65"},
          {"<cc:CreationDate>[^<]*</cc:CreationDate>", "<cc:CreationDate>2026-12-31T23:30:00-01:00</cc:CreationDate>"}},
         "",
         {{"\\s*<cc:DeviceFilter>Filter_D65</cc:DeviceFilter>", ""}},
         "2027-01-01 00:30 UTC", "0", "SCE", "Filter_D65", "color+gloss", true},
        {"CGATS of SPECTRAL_ fields, keywords and values in another case, a date of no zone",
         false,
         {{"\tnm([0-9]+)", "\tSPECTRAL_$1"},
          {"KEYWORD\t\"SPECULAR_COMPONENT\"\nSPECULAR_COMPONENT\t\"SCI\"", "KEYWORD\t\"specular_component\"\nspecular_component\t\"sci\""},
          {"KEYWORD\t\"UV_SETTING\"\nUV_SETTING\t\"cut\"", "KEYWORD\t\"Uv_Setting\"\nUv_Setting\t\"Cut\""},
          {"MEASUREMENT_MODE\t\"color\\+gloss\"", "MEASUREMENT_MODE\t\"Color+Gloss\""},
          {"CREATED\t\"[^\"]*\"", "created\t\"2026-12-14T09:12:44\""}},
         "",
         {{"KEYWORD\t\"Uv_Setting\"\nUv_Setting\t\"Cut\"\n", ""}},
         "2026-12-14 09:12 (time zone not recorded)", "0", "SCI", "cut", "color+gloss", true},
        {"ArgyllCMS's txt2ti3 of velto's CGATS", false, {}, "txt2ti3", {}, nullptr, "", "", "", "", false},
        {"ArgyllCMS's spec2cie of that", false, {}, "spec2cie", {}, nullptr, "", "", "", "", false},
        {"ArgyllCMS's cxf2ti3 of velto's CxF3", true, {}, "cxf2ti3", {}, nullptr, "", "", "", "", false},
    };
    return rows;
}

// The row's file from velto's own lot (empty where ArgyllCMS is missing).
std::string MakeRowFile(const velto::test::TempDir& dir, const Own& own, const Row& row, std::size_t n) {
    const std::string base = dir.File("row" + std::to_string(n));
    const std::string source = row.fromCxf ? own.lotCxf : own.lot;
    if (!*row.argyll) {
        const std::string file = base + (row.fromCxf ? ".cxf" : ".cgats");
        WriteFile(file, Edited(ReadFile(source), row.edits));
        return file;
    }
    const std::string tool = row.argyll == std::string("spec2cie") ? "txt2ti3" : row.argyll;
    if (OnPath(tool).empty() || OnPath("spec2cie").empty()) return {};
    const Outcome convert = RunProgram(OnPath(tool), {source, base});
    EXPECT_EQ(convert.status, 0) << convert.out << convert.err;
    if (row.argyll == std::string("cxf2ti3")) return base + ".cie";
    if (row.argyll == std::string("txt2ti3")) return base + ".ti3";
    const Outcome cie = RunProgram(OnPath("spec2cie"), {"-i", "D65", "-o", "1964_10", base + ".ti3", base + "-cie.ti3"});
    EXPECT_EQ(cie.status, 0) << cie.out << cie.err;
    return base + "-cie.ti3";
}

std::string ConditionsText(const std::vector<std::string>& values, const std::vector<bool>& parts) {
    static const char* const kParts[] = {"area", "specular", "uv", "mode"};
    std::string text;
    for (std::size_t i = 0; i < 4; ++i)
        if (parts[i]) text += (text.empty() ? "" : ", ") + std::string(kParts[i]) + " " + (values[i].empty() ? "not recorded" : values[i]);
    return text;
}

// Each row as the lot and as the standard against velto's own files, whole,
// with the row's UV setting taken out, and with velto's taken out: each
// block's date, conditions and readings, the banner and every warning.
TEST(ToolReportOtherPrograms, EachFileIsPrintedAsItMeansItAndWarnedOf) {
    velto::test::TempDir dir;
    const Own own = MeasureOwn(dir);
    const std::string ownStandardNoUv = dir.File("own-std-no-uv.cgats"), ownLotNoUv = dir.File("own-lot-no-uv.cgats");
    WriteFile(ownStandardNoUv, Edited(ReadFile(own.standard), kOwnWithoutUv));
    WriteFile(ownLotNoUv, Edited(ReadFile(own.lot), kOwnWithoutUv));
    std::string skipped;
    std::size_t n = 0, pages = 0;
    for (const Row& row : OtherFiles()) {
        const std::string file = MakeRowFile(dir, own, row, ++n);
        if (file.empty()) {
            skipped += std::string(row.what) + " (ArgyllCMS is not installed); ";
            continue;
        }
        const std::string text = ReadFile(file);
        const std::string date = row.date ? row.date : PrintedDate(CgatsKeyword(text, "CREATED"));
        enum Variant { whole, rowWithoutUv, ownWithoutUv };
        for (const Variant variant : {whole, rowWithoutUv, ownWithoutUv}) {
            if (variant == rowWithoutUv && row.withoutUv.empty()) continue;  // (it records none)
            std::string other = file;
            std::vector<std::string> values = {row.area, row.specular, row.uv, row.mode};
            std::vector<std::string> ownValues(std::begin(kOwnConditions), std::end(kOwnConditions));
            if (variant == rowWithoutUv) {
                other = file + "-no-uv" + (row.fromCxf ? ".cxf" : ".cgats");
                WriteFile(other, Edited(text, row.withoutUv));
                values[2].clear();
            }
            if (variant == ownWithoutUv) ownValues[2].clear();
            const Stated rowStated{values[1], values[2]}, ownStated{ownValues[1], ownValues[2]};
            // (The conditions' parts: those either file records.)
            std::vector<bool> parts(4);
            for (std::size_t i = 0; i < 4; ++i) parts[i] = !values[i].empty() || !ownValues[i].empty();
            for (const bool rowIsLot : {true, false}) {
                const std::string& ownFile = rowIsLot ? (variant == ownWithoutUv ? ownStandardNoUv : own.standard)
                                                      : (variant == ownWithoutUv ? ownLotNoUv : own.lot);
                const std::string standard = rowIsLot ? ownFile : other, lot = rowIsLot ? other : ownFile;
                SCOPED_TRACE(std::string(row.what) + (variant == rowWithoutUv ? ", without its UV setting" : "") +
                             (variant == ownWithoutUv ? ", velto's file without its UV setting" : "") +
                             (rowIsLot ? ", as the lot" : ", as the standard"));
                const std::string html = dir.File("page" + std::to_string(++pages) + ".html");
                const Outcome c = RunVelto({"compare", standard, lot, "--report", html});
                ASSERT_EQ(c.status, 0) << c.err;
                const std::string page = ReadFile(html);
                const Rows rowBlock = BlockRows(page, rowIsLot ? "header" : "header standard");
                const Rows ownBlock = BlockRows(page, rowIsLot ? "header standard" : "header");
                EXPECT_EQ(ValueIn(rowBlock, "Date"), date);
                EXPECT_EQ(ValueIn(rowBlock, "Conditions"), ConditionsText(values, parts));
                EXPECT_EQ(ValueIn(ownBlock, "Conditions"), ConditionsText(ownValues, parts));
                EXPECT_EQ(ValueIn(rowBlock, "Readings"), row.simulated ? "simulated, not measured" : "measured");
                EXPECT_EQ(ValueIn(ownBlock, "Readings"), "simulated, not measured");
                std::vector<std::string> warnings = Warnings(page);
                if (row.argyll == std::string("spec2cie")) {
                    // (Its L*a*b* are relative to another white than that of
                    // the spectrum under D65, which it does not name: each
                    // sample's is warned of, the spectrum read.)
                    const auto disagrees = [](const std::string& w) {
                        return Contains(w, ": the L*a*b* the file records (") &&
                               Contains(w, ") differ from its spectrum's under D65 and the 10-degree observer") &&
                               Contains(w, "velto reads the spectrum, and computes every colour from it.");
                    };
                    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), disagrees), 2);
                    warnings.erase(std::remove_if(warnings.begin(), warnings.end(), disagrees), warnings.end());
                }
                EXPECT_EQ(warnings, rowIsLot ? ExpectedWarnings(ownStated, rowStated) : ExpectedWarnings(rowStated, ownStated));
                EXPECT_EQ(Banner(page), rowIsLot ? ExpectedBanner(row.simulated, true) : ExpectedBanner(true, row.simulated));
                // (The running header of every page: the lot's date, as its block prints it.)
                EXPECT_TRUE(Contains(page, "\xC2\xB7 " + ValueIn(BlockRows(page, "header"), "Date") + "\"; font-family"))
                    << Between(page, "@top-left { content: ", ";").at(0);
            }
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// The simulator's banner where one side was measured: a measured lot's
// report is not headed as the simulator's, and a simulated lot against a
// measured standard says which side is simulated; measure's page as
// compare's.
TEST(ToolReportOtherPrograms, TheBannerNamesTheSideTheSimulatorMade) {
    velto::test::TempDir dir;
    const Own own = MeasureOwn(dir);
    // (A measured file: one whose instrument is no simulator, which
    // states no SIMULATED.)
    const std::string measured = dir.File("measured.cgats");
    WriteFile(measured, Edited(ReadFile(own.lot), {{"KEYWORD\t\"SIMULATED\"\nSIMULATED\t\"YES\"\n", ""}}));
    struct Case {
        const char* what;
        std::vector<std::string> args;  // ... --report PAGE
        bool lotSimulated, standardSimulated;
        const char* header;  // the running header's opening
    };
    const std::string state = dir.File("own-state");
    const Case cases[] = {
        {"a measured lot against a simulated standard", {"compare", own.standard, measured}, false, true,
         "QC report \xC2\xB7 SIMULATED STANDARD \xC2\xB7 standard "},
        {"a simulated lot against a measured standard", {"compare", measured, own.lot}, true, false,
         "QC report \xC2\xB7 SIMULATED READINGS \xC2\xB7 standard "},
        {"both simulated", {"compare", own.standard, own.lot}, true, true, "QC report \xC2\xB7 SIMULATED READINGS \xC2\xB7 standard "},
        {"both measured", {"compare", measured, measured}, false, false, "QC report \xC2\xB7 standard "},
        {"measure against a measured standard",
         {"--state", state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "--reference", measured},
         true, false, "QC report \xC2\xB7 SIMULATED READINGS \xC2\xB7 standard "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        const std::string html = dir.File("b" + std::to_string(++n) + ".html");
        args.insert(args.end(), {"--report", html});
        const Outcome o = RunVelto(args);
        ASSERT_EQ(o.status, 0) << o.err;
        const std::string page = ReadFile(html);
        EXPECT_EQ(Banner(page), ExpectedBanner(c.lotSimulated, c.standardSimulated));
        EXPECT_TRUE(Contains(page, std::string("@top-left { content: \"") + c.header)) << Between(page, "@top-left", ";").at(0);
        EXPECT_EQ(ValueIn(BlockRows(page, "header"), "Readings"), c.lotSimulated ? "simulated, not measured" : "measured");
        EXPECT_EQ(ValueIn(BlockRows(page, "header standard"), "Readings"),
                  c.standardSimulated ? "simulated, not measured" : "measured");
        const std::string result = Between(page, "<p class=\"result\">", "</p>").at(0);
        EXPECT_EQ(Contains(result, "(Simulated readings.)"), c.lotSimulated) << result;
        EXPECT_EQ(Contains(result, "(Against a simulated standard.)"), !c.lotSimulated && c.standardSimulated) << result;
    }
}

// A target stored from a file of SCI and UV cut, exported in every format:
// each file states both conditions, reads back with them, and a report
// against the export warns as one against the file it was stored from.
TEST(ToolReportOtherPrograms, AnExportedTargetStatesItsConditions) {
    velto::test::TempDir dir;
    const Own own = MeasureOwn(dir);
    const std::string state = dir.File("own-state");
    ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "save", "2", own.standard}).status, 0);
    const std::string fullLot = dir.File("full-lot.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--specular", "sci", "--uv", "full", "-o", fullLot}).status, 0);
    for (const char* ext : {"cgats", "csv", "jsonl", "cxf"}) {
        SCOPED_TRACE(ext);
        const std::string exported = dir.File(std::string("target2.") + ext);
        const Outcome e = RunVelto({"--state", state, "target", "Nerro_3", "export", "2", "-o", exported});
        ASSERT_EQ(e.status, 0) << e.err;
        const velto::cli::ReadingFile back = velto::cli::ReadReadingFile(exported);
        EXPECT_EQ(velto::cli::ConditionOf(back.series, "specular"), "SCI");
        EXPECT_EQ(velto::cli::ConditionOf(back.series, "uv"), "cut");
        for (const auto& [lot, warnings] :
             {std::pair{own.lot, std::vector<std::string>{}},
              std::pair{fullLot, ExpectedWarnings({"SCI", "cut"}, {"SCI", "full"})}}) {
            const std::string html = dir.File(std::string("t-") + ext + (lot == fullLot ? "-full" : "-cut") + ".html");
            const Outcome c = RunVelto({"compare", exported, lot, "--report", html});
            ASSERT_EQ(c.status, 0) << c.err;
            const std::string page = ReadFile(html);
            EXPECT_EQ(Warnings(page), warnings) << lot;
            EXPECT_TRUE(Contains(ValueIn(BlockRows(page, "header standard"), "Conditions"), "specular SCI, uv cut"))
                << ValueIn(BlockRows(page, "header standard"), "Conditions");
        }
    }
}

// A lot file cut short inside its second reading, in every format: the
// page says where it ends, and still holds what stands before the cut (a
// CxF3 lot its model and port, which its description names).
TEST(ToolReportOtherPrograms, ACutFilesPageSaysWhereItEnds) {
    velto::test::TempDir dir;
    const Own own = MeasureOwn(dir);
    const std::string state = dir.File("own-state");
    for (const char* ext : {"cgats", "csv", "jsonl", "cxf"}) {
        SCOPED_TRACE(ext);
        const std::string whole = dir.File(std::string("whole.") + ext), cut = dir.File(std::string("cut.") + ext);
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "-n", "2", "--name", "lot", "-o", whole}).status, 0);
        // (The cut falls in the line of the second reading's spectrum.)
        const std::string text = ReadFile(whole);
        const std::size_t second = ext == std::string("cxf") ? text.find("<cc:ReflectanceSpectrum", text.find("Id=\"2\""))
                                   : ext == std::string("cgats") ? text.find("\n2\t") + 1
                                                                 : text.rfind("\n", text.size() - 2) + 1;
        ASSERT_NE(second, std::string::npos);
        const std::size_t at = second + 40;
        WriteFile(cut, text.substr(0, at));
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        const std::string html = dir.File(std::string("cut-") + ext + ".html");
        const Outcome c = RunVelto({"compare", own.standard, cut, "--report", html});
        ASSERT_EQ(c.status, 0) << c.err;
        const std::string page = ReadFile(html);
        const std::vector<std::string> w = Warnings(page);
        const std::string said = "the samples' file ends early, at line " + std::to_string(line) +
                                 " (cut short, as by a kill or a power cut while it was written): what stands before "
                                 "that line is read, nothing after it; what the file would state after it shows as "
                                 "not recorded.";
        EXPECT_EQ(std::count(w.begin(), w.end(), said), 1) << (w.empty() ? "(no warning)" : w.back());
        EXPECT_TRUE(Contains(page, "QC report: 1 sample against ")) << "the reading before the cut alone";
        const Rows lot = BlockRows(page, "header");
        // (velto's CSV records its instrument as the other formats do.)
        EXPECT_EQ(ValueIn(lot, "Model"), "Nerro");
        EXPECT_EQ(ValueIn(lot, "Instrument"), "Nerro_3");
        // (The whole file: no such line.)
        const std::string wholePage = dir.File(std::string("whole-") + ext + ".html");
        ASSERT_EQ(RunVelto({"compare", own.standard, whole, "--report", wholePage}).status, 0);
        for (const std::string& warning : Warnings(ReadFile(wholePage))) EXPECT_FALSE(Contains(warning, "ends early")) << warning;
    }
}

// A measure whose settings read the instrument refuses (a fault injected
// at it, faults/FaultShim.cpp) writes the page of a failed run that took
// no reading: the refusal, the standard's block whole, its one L*a*b* of
// an SCI+SCE standard labelled SCI.
TEST(ToolReportOtherPrograms, AFailedSettingsReadWritesAFailedRunsPage) {
#ifdef VELTO_FAULTS_SANITIZED
    GTEST_SKIP() << "the stand-ins are preloaded before the library, which a sanitizer's runtime forbids";
#endif
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), standard = dir.File("both.cgats"), record = dir.File("calls");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--calibrate", "--specular", "sci+sce", "--name", "std", "-o", standard})
                  .status,
              0);
    auto run = [&](long at, const std::string& html) {
        std::error_code ec;
        std::filesystem::remove(record, ec);
        setenv("LD_PRELOAD", VELTO_FAULT_SHIM, 1);
        setenv("VELTO_FAULT_RECORD", record.c_str(), 1);
        setenv("VELTO_FAULT_AT", std::to_string(at).c_str(), 1);
        setenv("VELTO_FAULT_CODE", "-9972", 1);
        setenv("VELTO_FAULT_ON", "0", 1);
        const Outcome o = RunVelto({"--state", state, "measure", "Nerro_3", "--specular", "sci", "--reference", standard,
                                    "--tolerance", "1", "--report", html});
        for (const char* name : {"LD_PRELOAD", "VELTO_FAULT_RECORD", "VELTO_FAULT_AT", "VELTO_FAULT_CODE", "VELTO_FAULT_ON"})
            unsetenv(name);
        return o;
    };
    const Outcome clean = run(0, dir.File("clean.html"));
    ASSERT_EQ(clean.status, 0) << clean.err;
    // The settings read: the last query of the measurement area before the
    // measurement starts.
    const std::vector<std::string> calls = SplitLines(ReadFile(record));
    long at = 0;
    for (std::size_t i = 0; i < calls.size() && calls[i].rfind("VeltoSDK_PerformMeasurement", 0) != 0; ++i)
        if (calls[i].rfind("VeltoSDK_GetMeasurementArea", 0) == 0) at = static_cast<long>(i + 1);
    ASSERT_GT(at, 0) << ReadFile(record);
    const std::string html = dir.File("failed.html");
    const Outcome failed = run(at, html);
    EXPECT_EQ(failed.status, 3) << failed.err;
    ASSERT_TRUE(std::filesystem::exists(html)) << failed.err;
    const std::string page = ReadFile(html);
    const std::string result = Unescaped(Between(page, "<p class=\"result\">", "</p>").at(0));
    EXPECT_EQ(result.rfind("Result: no verdict. The run failed after 0 readings: ", 0), 0u) << result;
    EXPECT_TRUE(Contains(result, "50")) << result;
    const Rows block = BlockRows(page, "header standard");
    EXPECT_EQ(ValueIn(block, "Name"), "std");
    EXPECT_TRUE(Contains(ValueIn(block, "Conditions"), "specular SCI+SCE")) << ValueIn(block, "Conditions");
    EXPECT_NE(ValueIn(block, "Standard&apos;s L*, a*, b* (SCI)"), "(no row)");
    EXPECT_EQ(ValueIn(block, "Standard&apos;s L*, a*, b*"), "(no row)");
}

}  // namespace report_other_programs_test
