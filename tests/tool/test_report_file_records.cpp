// The QC report of files whose records each state their own conditions,
// instrument, origin and date, as other programs write them: a CxF3 lot
// whose objects lie on ColorSpecifications of their own (of another
// instrument's Device too), JSON Lines and CSV whose lines differ (in
// conditions, instrument, simulated or measured, day), CGATS with a
// condition or the instrument in a data field (ISO 13655's names and
// SPIN/SPEX among the values), CxF3's M1 and CSV's capitalised headers;
// each odd record first, in the middle and at the end. Each is read as
// the lot and as the standard (row by row), and the page prints each
// record's own conditions and values and warns of each sample's own
// mismatch; compare's three outputs say the same. Then: ISO 13655's M0 to
// M3 as velto reads them; a target saved from another program's measured
// file keeps where it came from through the report and the export, is
// stored only under a component the file has, and keeps its area; a state
// of a velto that kept no origin or area still loads; plot's caption says
// each file's records; the page says where the colour engine repeats the
// spectra's end values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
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
#include "tool/CompareOutputs.h"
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

// The place of a lot's odd record (0, 1, 2) in the page's words: "sample
// 2", and the others, "samples 1 and 3".
std::string SampleAt(int p) { return "sample " + std::to_string(p + 1); }
std::string OthersOf(int p) { return p == 0 ? "samples 2 and 3" : p == 1 ? "samples 1 and 3" : "samples 1 and 2"; }
// A block's "by sample" values in the order first met.
std::string BySample(int p, const std::string& odd, const std::string& usual) {
    return "by sample: " + (p == 0 ? odd + ", " + usual : usual + ", " + odd);
}
// Each record's own under its name: the odd one's at its place.
Texts OwnAt(int p, const std::string& odd, const std::string& usual) {
    Texts own(3, usual);
    own[static_cast<std::size_t>(p)] = odd;
    return own;
}

// velto's JSON Lines as another lot's: its lines measured by SpectroX on
// COM4, but line p, which stays the simulator's (velto's own line).
std::string JsonLinesOfMeasuredAndSimulated(const std::string& velto, int p) {
    Texts lines = SplitLines(velto);
    EXPECT_EQ(lines.size(), 3u);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(i) != p) {
            lines[i] = Replaced(lines[i], ",\"simulated\":true", "");
            lines[i] = Replaced(lines[i], "\"port\":\"Nerro_3\",\"model\":\"Nerro\",\"serial\":\"99999999\"",
                                "\"port\":\"COM4\",\"model\":\"SpectroX\",\"serial\":\"12345\"");
        }
        out += lines[i] + "\n";
    }
    return out;
}

// JSON Lines measured on COM4 by two instruments: line p by SpectroY, the
// others by SpectroX.
std::string JsonLinesOfTwoInstruments(const std::string& velto, int p) {
    std::string out;
    int i = 0;
    for (std::string line : SplitLines(velto)) {
        line = Replaced(line, ",\"simulated\":true", "");
        line = Replaced(line, "\"port\":\"Nerro_3\",\"model\":\"Nerro\",\"serial\":\"99999999\"",
                        i++ == p ? "\"port\":\"COM4\",\"model\":\"SpectroY\",\"serial\":\"222\""
                                 : "\"port\":\"COM4\",\"model\":\"SpectroX\",\"serial\":\"111\"");
        out += line + "\n";
    }
    return out;
}

// velto's CxF3 with object p on a ColorSpecification of its own, whose
// Device is SpectroY's.
std::string CxfOfTwoInstruments(const std::string& velto, int p) {
    std::string t = velto;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(t, m, std::regex("      <cc:ColorSpecification Id=\"Spectrum\">[\\s\\S]*?</cc:ColorSpecification>\n")));
    std::string own = Replaced(m.str(), "Id=\"Spectrum\"", "Id=\"Spectrum_Y\"");
    own = Replaced(own, "<cc:Model>Nerro</cc:Model>", "<cc:Model>SpectroY</cc:Model>");
    own = Replaced(own, "<cc:SerialNumber>99999999</cc:SerialNumber>", "<cc:SerialNumber>222</cc:SerialNumber>");
    t.insert(static_cast<std::size_t>(m.position(0) + m.length(0)), own);
    const std::size_t object = t.find("Id=\"" + std::to_string(p + 1) + "\"");
    EXPECT_NE(object, std::string::npos);
    const std::size_t at = t.find("ColorSpecification=\"Spectrum\"", object);
    t.replace(at, std::string("ColorSpecification=\"Spectrum\"").size(), "ColorSpecification=\"Spectrum_Y\"");
    return t;
}

// A spreadsheet's CSV of velto's columns, its headers capitalised (Name,
// Time, Area, Specular, UV, Mode), row p of SCE.
std::string CsvOfCapitalisedHeaders(const std::string& velto, int p) {
    std::string t = Replaced(velto, "^sample,name,time,", "Sample,Name,Time,");
    t = Replaced(t, ",area,specular,uv,mode,", ",Area,Specular,UV,Mode,");
    return Replaced(t, "\n" + std::to_string(p + 1) + ",([^\n]*),SCI,cut,", "\n" + std::to_string(p + 1) + ",$1,SCE,cut,");
}

// velto's CGATS with a data field first, its value `odd` in row p and
// `usual` in the others, in the place of the keyword (the pattern of its
// lines).
std::string CgatsWithAField(const std::string& velto, const std::string& keyword, const std::string& field, int p,
                            const std::string& odd, const std::string& usual) {
    std::string t = Replaced(velto, keyword, "");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(t, m, std::regex("NUMBER_OF_FIELDS\t([0-9]+)")));
    t = Replaced(t, "NUMBER_OF_FIELDS\t[0-9]+", "NUMBER_OF_FIELDS\t" + std::to_string(std::stoi(m[1]) + 1));
    t = Replaced(t, "BEGIN_DATA_FORMAT\n", "BEGIN_DATA_FORMAT\n" + field + "\t");
    for (int i = 0; i < 3; ++i)
        t = Replaced(t, "\n" + std::to_string(i + 1) + "\t", "\n" + (i == p ? odd : usual) + "\t" + std::to_string(i + 1) + "\t");
    return t;
}

// velto's CSV without the columns of its instrument (port, model,
// serial), as a spreadsheet that keeps only the readings has it.
std::string WithoutInstrument(const std::string& velto) {
    std::string out;
    std::vector<std::string> head;
    for (const std::string& line : SplitLines(velto)) {
        const std::vector<std::string> cells = Split(line, ',');
        if (head.empty()) head = cells;
        std::string kept;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (i >= head.size() || (head[i] != "port" && head[i] != "model" && head[i] != "serial"))
                kept += (kept.empty() ? "" : ",") + cells[i];
        out += kept + "\n";
    }
    return out;
}

// velto's CSV with a model column, as a plant's spreadsheet keeps it: row
// p measured by SpectroY, the others by SpectroX.
std::string CsvOfAModelColumn(const std::string& velto, int p) {
    std::string t = Replaced(WithoutInstrument(velto), "^sample,name,", "sample,name,model,");
    for (int i = 0; i < 3; ++i)
        t = Replaced(t, "\n" + std::to_string(i + 1) + ",([^,]*),",
                     "\n" + std::to_string(i + 1) + ",$1," + (i == p ? "SpectroY" : "SpectroX") + ",");
    return t;
}

// CGATS of a SPECULAR_COMPONENT field, as spot-reading exports write it:
// SPIN each row but row p, SPEX, in the place of the keyword.
std::string CgatsOfASpecularField(const std::string& velto, int p) {
    return CgatsWithAField(velto, "KEYWORD\t\"SPECULAR_COMPONENT\"\nSPECULAR_COMPONENT\t\"SCI\"\n", "SPECULAR_COMPONENT", p,
                           "SPEX", "SPIN");
}

// CGATS of an INSTRUMENTATION field: row p measured by SpectroY, the
// others by SpectroX.
std::string CgatsOfAnInstrumentField(const std::string& velto, int p) {
    return CgatsWithAField(velto, "INSTRUMENTATION\t\"[^\"]*\"\n", "INSTRUMENTATION", p, "SpectroY", "SpectroX");
}

// JSON Lines of one lot measured over two days: its lines at 08:30 to
// 08:32 on 25 October, but line p, a day later.
std::string JsonLinesOfTwoDays(const std::string& velto, int p) {
    std::string out;
    int i = 0;
    for (const std::string& line : SplitLines(velto)) {
        const std::string time = i == p ? "2026-10-26T09:12:00Z" : "2026-10-25T08:3" + std::to_string(i) + ":00Z";
        out += Replaced(line, "\"time\":\"[^\"]*\"", "\"time\":\"" + time + "\"") + "\n";
        ++i;
    }
    return out;
}

// velto's CxF3 that states UV cut the way a lab's export states ISO
// 13655's M1: DeviceIllumination M1, and the filter CxF3 calls
// Filter_None.
std::string CxfOfDeviceIlluminationM1(const std::string& velto) {
    return Replaced(velto, "<cc:DeviceFilter>Filter_UVExcluded</cc:DeviceFilter>",
                    "<cc:DeviceIllumination>M1</cc:DeviceIllumination>\n            <cc:DeviceFilter>Filter_None</cc:DeviceFilter>",
                    true);
}

const std::string kInclude = "): their differences include what the conditions change.";
const std::string kMayInclude = "): their differences may include what the conditions change.";
const std::string kBothSimulated =
    "SIMULATED READINGS: the samples' readings and the standard's come from velto's simulator (offline mode), not "
    "from an instrument that measured a sample. This report is no measurement.";
const std::string kConditions = "area 0, specular SCI, uv cut, mode color+gloss";

// As the page prints them: the file's block's Conditions (as the lot and
// as the standard alike) and its other rows given, each record's own, the
// warnings and the banner with the file as the lot and as the standard.
struct Expect {
    std::string conditions;
    Texts own, asLot, asStandard;
    Rows rows = {};
    std::string bannerAsLot = kBothSimulated, bannerAsStandard = kBothSimulated;
};

struct Case {
    const char* what;
    const char* ext;  // of velto's lot it is made from
    // The file made of velto's lot, its odd record at the place given.
    std::function<std::string(const std::string&, int)> make;
    std::function<Expect(int)> expect;
    // The places of its odd record: first, in the middle and at the end;
    // one, for a file of fixed edits.
    std::vector<int> places = {1};
};

// A case of fixed edits.
std::function<std::string(const std::string&, int)> Fixed(std::string (*make)(const std::string&)) {
    return [make](const std::string& text, int) { return make(text); };
}
std::function<Expect(int)> Always(Expect e) {
    return [e](int) { return e; };
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a CxF3 lot whose object 2 lies on SCE and UV cut, the others on SCI without a filter", "cxf",
         Fixed(CxfOfOwnSpecifications),
         Always({"area 0, specular by sample: SCI, SCE, uv by sample: not recorded, cut, mode color+gloss",
                 {"specular SCI, uv not recorded", "specular SCE, uv cut", "specular SCI, uv not recorded"},
                 {"the standard was measured under other conditions than sample 2 (specular component: the standard "
                  "SCI, the sample SCE" + kInclude,
                  "samples 1 and 3 do not record all their conditions (UV setting: the standard cut, the samples' not "
                  "recorded" + kMayInclude},
                 {"the standard was measured under other conditions than sample 2 (specular component: the standard "
                  "SCE, the sample SCI" + kInclude,
                  "the standard of samples 1 and 3 does not record all its conditions (UV setting: the standard's not "
                  "recorded, the samples cut" + kMayInclude}})},
        {"JSON Lines of SCI and cut, SCE and cut, SCI and full", "jsonl", Fixed(JsonLinesThatDiffer),
         Always({"area 0, specular by sample: SCI, SCE, uv by sample: cut, full, mode color+gloss",
                 {"specular SCI, uv cut", "specular SCE, uv cut", "specular SCI, uv full"},
                 {"the standard was measured under other conditions than sample 2 (specular component: the standard "
                  "SCI, the sample SCE" + kInclude,
                  "the standard was measured under other conditions than sample 3 (UV setting: the standard cut, the "
                  "sample full" + kInclude},
                 {"the standard was measured under other conditions than sample 2 (specular component: the standard "
                  "SCE, the sample SCI" + kInclude,
                  "the standard was measured under other conditions than sample 3 (UV setting: the standard full, the "
                  "sample cut" + kInclude}})},
        {"JSON Lines of SCI and cut, SCI without a UV setting, SCI and cut", "jsonl", Fixed(JsonLinesOfOneWithoutUv),
         Always({"area 0, specular SCI, uv by sample: cut, not recorded, mode color+gloss",
                 {"uv cut", "uv not recorded", "uv cut"},
                 {"sample 2 does not record all its conditions (UV setting: the standard cut, the sample's not "
                  "recorded" + kMayInclude},
                 {"the standard of sample 2 does not record all its conditions (UV setting: the standard's not "
                  "recorded, the sample cut" + kMayInclude}})},
        {"CSV rows of SCE, SCI, SCI", "csv", Fixed(CsvThatDiffers),
         Always({"area 0, specular by sample: SCE, SCI, uv cut, mode color+gloss",
                 {"specular SCE", "specular SCI", "specular SCI"},
                 {"the standard was measured under other conditions than sample 1 (specular component: the standard "
                  "SCI, the sample SCE" + kInclude},
                 {"the standard was measured under other conditions than sample 1 (specular component: the standard "
                  "SCE, the sample SCI" + kInclude}})},
        {"CGATS of a UV_SETTING field: M2, cut, M1", "cgats", Fixed(CgatsOfAUvField),
         Always({"area 0, specular SCI, uv by sample: cut, M1, mode color+gloss",
                 {"uv cut", "uv cut", "uv M1"},
                 {"the standard was measured under other conditions than sample 3 (UV setting: the standard cut, the "
                  "sample M1" + kInclude},
                 {"the standard was measured under other conditions than sample 3 (UV setting: the standard M1, the "
                  "sample cut" + kInclude}})},
        {"a CxF3 lot that states M1 the CxF3 way (DeviceIllumination M1, Filter_None)", "cxf",
         Fixed(CxfOfDeviceIlluminationM1),
         Always({"area 0, specular SCI, uv M1, mode color+gloss",
                 {},
                 {"the standard was measured under other conditions than the samples (UV setting: the standard cut, "
                  "the samples M1" + kInclude},
                 {"the standard was measured under other conditions than the samples (UV setting: the standard M1, "
                  "the samples cut" + kInclude}})},
        // Records whose odd one stands first, in the middle and at the end.
        {"JSON Lines measured by SpectroX, and the simulator's line", "jsonl", JsonLinesOfMeasuredAndSimulated,
         [](int p) {
             return Expect{kConditions,
                           OwnAt(p, "instrument Nerro_3, model Nerro, serial 99999999, readings simulated",
                                 "instrument COM4, model SpectroX, serial 12345, readings measured"),
                           {},
                           {},
                           {{"Instrument", BySample(p, "Nerro_3", "COM4")},
                            {"Model", BySample(p, "Nerro", "SpectroX")},
                            {"Serial number", BySample(p, "99999999", "12345")},
                            {"Readings", "by sample: " + OthersOf(p) + " measured; " + SampleAt(p) + " simulated, not measured"}},
                           "SIMULATED READINGS: the readings of " + SampleAt(p) +
                               " and the standard's come from velto's simulator (offline mode), not from an instrument "
                               "that measured a sample; the other samples' were measured. This report is no measurement.",
                           "SIMULATED READINGS: the samples' readings and the standards of " + SampleAt(p) +
                               " come from velto's simulator (offline mode), not from an instrument that measured a "
                               "sample; the other standards' were measured. This report is no measurement."};
         },
         {0, 1, 2}},
        {"JSON Lines of two instruments, SpectroX and SpectroY", "jsonl", JsonLinesOfTwoInstruments,
         [](int p) {
             return Expect{kConditions,
                           OwnAt(p, "model SpectroY, serial 222", "model SpectroX, serial 111"),
                           {},
                           {},
                           {{"Instrument", "COM4"},
                            {"Model", BySample(p, "SpectroY", "SpectroX")},
                            {"Serial number", BySample(p, "222", "111")},
                            {"Readings", "measured"}},
                           "SIMULATED STANDARD: the standard's readings come from velto's simulator (offline mode), not "
                           "from an instrument; the samples' were measured. Their differences are from a simulated "
                           "standard.",
                           "SIMULATED READINGS: the samples' readings come from velto's simulator (offline mode), not "
                           "from an instrument that measured a sample; the standard's were measured. This report is no "
                           "measurement."};
         },
         {0, 1, 2}},
        {"a CxF3 lot whose object lies on another instrument's ColorSpecification", "cxf", CxfOfTwoInstruments,
         [](int p) {
             return Expect{kConditions,
                           OwnAt(p, "model SpectroY, serial 222", "model Nerro, serial 99999999"),
                           {},
                           {},
                           {{"Instrument", "Nerro_3"},
                            {"Model", BySample(p, "SpectroY", "Nerro")},
                            {"Serial number", BySample(p, "222", "99999999")},
                            {"Readings", "simulated, not measured"}}};
         },
         {0, 1, 2}},
        {"JSON Lines of a lot measured over two days", "jsonl", JsonLinesOfTwoDays,
         [](int p) {
             // (Each row gives its record's date under its name.)
             Texts own;
             for (int i = 0; i < 3; ++i)
                 own.push_back(i == p ? std::string("date 2026-10-26 09:12 UTC")
                                      : "date 2026-10-25 08:3" + std::to_string(i) + " UTC");
             return Expect{kConditions, own, {}, {},
                           {{"Date", "by sample: 2026-10-25 08:3" + std::to_string(p == 0 ? 1 : 0) +
                                         " UTC to 2026-10-26 09:12 UTC"}}};
         },
         {0, 1, 2}},
        {"a spreadsheet's CSV of capitalised headers, one row SCE", "csv", CsvOfCapitalisedHeaders,
         [](int p) {
             return Expect{"area 0, specular " + BySample(p, "SCE", "SCI") + ", uv cut, mode color+gloss",
                           OwnAt(p, "specular SCE", "specular SCI"),
                           {"the standard was measured under other conditions than " + SampleAt(p) +
                            " (specular component: the standard SCI, the sample SCE" + kInclude},
                           {"the standard was measured under other conditions than " + SampleAt(p) +
                            " (specular component: the standard SCE, the sample SCI" + kInclude}};
         },
         {0, 1, 2}},
        {"a spreadsheet's CSV of a model column of two instruments", "csv", CsvOfAModelColumn,
         [](int p) {
             return Expect{kConditions, OwnAt(p, "model SpectroY", "model SpectroX"), {}, {},
                           {{"Model", BySample(p, "SpectroY", "SpectroX")}, {"Instrument", "not recorded"}}};
         },
         {0, 1, 2}},
        {"CGATS of an INSTRUMENTATION field of two instruments", "cgats", CgatsOfAnInstrumentField,
         [](int p) {
             return Expect{kConditions, OwnAt(p, "model SpectroY", "model SpectroX"), {}, {},
                           {{"Model", BySample(p, "SpectroY", "SpectroX")}, {"Serial number", "99999999"}}};
         },
         {0, 1, 2}},
        {"CGATS of a SPECULAR_COMPONENT field, SPIN and one SPEX", "cgats", CgatsOfASpecularField,
         [](int p) {
             return Expect{"area 0, specular " + BySample(p, "SCE", "SCI") + ", uv cut, mode color+gloss",
                           OwnAt(p, "specular SCE", "specular SCI"),
                           {"the standard was measured under other conditions than " + SampleAt(p) +
                            " (specular component: the standard SCI, the sample SCE" + kInclude},
                           {"the standard was measured under other conditions than " + SampleAt(p) +
                            " (specular component: the standard SCE, the sample SCI" + kInclude}};
         },
         {0, 1, 2}},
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
    for (const Case& c : Cases())
    for (const int place : c.places) {
        SCOPED_TRACE(std::string(c.what) + ", the odd record at " + std::to_string(place + 1));
        const Expect e = c.expect(place);
        // (velto's lot of the case's format, one a format.)
        const std::string ownLot = dir.File(std::string("own-lot.") + c.ext);
        if (!std::ifstream(ownLot)) {
            const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut",
                                        "-n", "3", "--name", "lot", "-o", ownLot});
            ASSERT_EQ(m.status, 0) << m.err;
        }
        const std::string file = dir.File(std::string("other-") + std::to_string(++n) + "." + c.ext);
        WriteFile(file, c.make(ReadFile(ownLot), place));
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
            EXPECT_EQ(ValueIn(block, "Conditions"), e.conditions);
            for (const auto& [label, value] : e.rows) EXPECT_EQ(Unescaped(ValueIn(block, label)), value) << label;
            EXPECT_EQ(ValueIn(BlockRows(page, asLot ? "header standard" : "header"), "Conditions"), kConditions);
            Texts marks;
            for (const std::string& mark : e.own) marks.push_back(asLot ? mark : "standard: " + mark);
            EXPECT_EQ(All(page, "<span class=\"own\">([^<]*)</span>"), marks);
            const Texts& warnings = asLot ? e.asLot : e.asStandard;
            EXPECT_EQ(Warnings(page), warnings);
            EXPECT_EQ(Unescaped(All(page, "<p class=\"simulated\">([^<]*)</p>").at(0)),
                      asLot ? e.bannerAsLot : e.bannerAsStandard);
            // (Each record once, under the name velto gave it, in the file's
            // order: three samples, none of them SCI+SCE pairs.)
            std::vector<std::string> names;
            for (const velto::cli::Reading& r : source.readings) names.push_back(r.name);
            EXPECT_EQ(All(page, "<td class=\"name\">([^<]*)"), names);
            EXPECT_TRUE(Contains(page, "<p class=\"summary\">3 samples;")) << Between(page, "<p class=\"summary\">", "</p>").at(0);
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
            // (compare's outputs say what the page says.)
            ExpectOutputsSayWhatThePageSays(standard, lot, page);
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
    // (M1 the CxF3 way: DeviceIllumination M1 beside Filter_None, no UV
    // setting of full.)
    const std::string m1Device = dir.File("m1-device.cxf");
    WriteFile(m1Device, CxfOfDeviceIlluminationM1(ReadFile(cxf)));
    const struct {
        std::string standard, lot, uv;
    } pairs[] = {{m2, lot, "cut"}, {m1Cxf, m1Lot, "M1"}, {m1Device, m1Lot, "M1"}};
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

// A standard from a file that names no instrument, saved as a target:
// its CGATS export names none either (no INSTRUMENTATION of a lone
// space), and reads back, on its own and in a compare, as a reading of no
// recorded model; the blank or serial-only INSTRUMENTATION of earlier
// exports, in the header or a row's field, reads the same.
TEST(ToolReportFileRecords, AReadingOfNoKnownInstrumentIsExportedAndReadAsSuch) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    const std::string text = ReadFile(own.standard);
    const std::string vendor = dir.File("no_instrument.cgats");
    WriteFile(vendor, Replaced(Replaced(Replaced(text, "INSTRUMENTATION\t\"[^\"]*\"\n", ""), "SERIAL_NUMBER\t\"[^\"]*\"\n", ""),
                               "KEYWORD\t\"SIMULATED\"\nSIMULATED\t\"YES\"\n", ""));
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "3", vendor}).status, 0);
    const std::string exported = dir.File("t3.cgats");
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "export", "3", "-o", exported}).status, 0);
    const std::string written = ReadFile(exported);
    EXPECT_FALSE(Contains(written, "INSTRUMENTATION\t\" \"")) << written.substr(0, 600);
    const velto::cli::ReadingFile back = velto::cli::ReadReadingFile(exported);
    EXPECT_EQ(back.series.model, "");
    EXPECT_EQ(back.series.serial, "");
    const std::string compared = dir.File("c.html");
    ASSERT_EQ(RunVelto({"compare", exported, own.standard, "--report", compared}).status, 0);
    const Origin o = OriginOnPage(ReadFile(compared));
    EXPECT_EQ(o.model, "not recorded");
    EXPECT_EQ(o.serial, "not recorded");

    // Earlier exports: the header's keyword and a row's field.
    for (const char* field : {"\" \"", "\"  \"", "\" 12345\"", "\"12345\""}) {
        SCOPED_TRACE(field);
        const std::string header = dir.File("old_header.cgats");
        WriteFile(header, Replaced(Replaced(text, "INSTRUMENTATION\t\"[^\"]*\"", std::string("INSTRUMENTATION\t") + field),
                                   "SERIAL_NUMBER\t\"[^\"]*\"", "SERIAL_NUMBER\t\"12345\""));
        const velto::cli::ReadingFile old = velto::cli::ReadReadingFile(header);
        EXPECT_EQ(old.series.model, "");
        EXPECT_EQ(old.series.serial, "12345");
    }
}

// A standard is stored as a target only under a component it has: a row
// of an SCE spectrum alone is refused in words, whatever the format says
// it in (a CGATS keyword, a CGATS data field of SPIN and SPEX, a JSON
// line), and nothing is stored; a row of SCI is stored, with the area its
// file states, which the report, the export and a compare against the
// export state.
TEST(ToolReportFileRecords, ATargetIsStoredOnlyUnderAComponentItHas) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    const std::string lot = dir.File("lot.cgats"), jsonl = dir.File("lot.jsonl");
    ASSERT_EQ(RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-n", "3", "--name",
                        "lot", "-o", lot}).status, 0);
    ASSERT_EQ(RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-n", "3", "--name",
                        "lot", "-o", jsonl}).status, 0);
    const std::string spex = dir.File("spex.cgats"), field = dir.File("field.cgats"), line = dir.File("line.jsonl");
    WriteFile(spex, Replaced(ReadFile(own.standard), "SPECULAR_COMPONENT\t\"SCI\"", "SPECULAR_COMPONENT\t\"SPEX\""));
    WriteFile(field, CgatsOfASpecularField(ReadFile(lot), 1));
    WriteFile(line, JsonLinesThatDiffer(ReadFile(jsonl)));
    const auto refusal = [](const std::string& file, const std::string& row) {
        return file + ": " + row + " holds a spectrum of the specular component SCE, no SCI one: a target stores a "
               "reading's SCI spectrum, and velto stores none under a component it does not have; compare with the file "
               "itself instead: velto measure Nerro_3 --specular sce --reference " + file;
    };
    for (const auto& [file, row, words] : {std::tuple{spex, "1", refusal(spex, "row 1 (std)")},
                                           std::tuple{field, "2", refusal(field, "row 2 (lot-2)")},
                                           std::tuple{line, "2", refusal(line, "row 2 (lot-2)")}}) {
        SCOPED_TRACE(file + " row " + row);
        const Outcome s = RunVelto({"--state", own.state, "target", "Nerro_3", "save", "8", file, row});
        EXPECT_EQ(s.status, 2);
        EXPECT_EQ(s.err, "velto: " + words + "\n");
        const Outcome listed = RunVelto({"--state", own.state, "target", "Nerro_3", "list"});
        EXPECT_EQ(listed.out, "Nerro_3 stores no target\n");
    }
    // (The rows of SCI of the same files are stored.)
    EXPECT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "8", field, "1"}).status, 0);
    EXPECT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "8", line, "3"}).status, 0);

    // A standard of area 1: the area kept with the target.
    const std::string area = dir.File("area.cgats");
    WriteFile(area, Replaced(ReadFile(own.standard), "MEASUREMENT_AREA\t\"0\"", "MEASUREMENT_AREA\t\"1\""));
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "save", "9", area}).status, 0);
    const std::string html = dir.File("area.html");
    const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut",
                                "--reference", "target:9", "--report", html});
    ASSERT_EQ(m.status, 0) << m.err;
    EXPECT_EQ(ValueIn(BlockRows(ReadFile(html), "header standard"), "Conditions"), "area 1, specular SCI, uv cut, mode not recorded");
    const std::string cgats = dir.File("t9.cgats"), cxf = dir.File("t9.cxf");
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "export", "9", "-o", cgats}).status, 0);
    ASSERT_EQ(RunVelto({"--state", own.state, "target", "Nerro_3", "export", "9", "-o", cxf}).status, 0);
    EXPECT_TRUE(Contains(ReadFile(cgats), "MEASUREMENT_AREA\t\"1\"\n")) << ReadFile(cgats);
    EXPECT_TRUE(Contains(ReadFile(cgats), "SPECULAR_COMPONENT\t\"SCI\"\n"));
    EXPECT_TRUE(Contains(ReadFile(cxf), "<cc:Aperture>1</cc:Aperture>"));
    const std::string again = dir.File("again.html");
    ASSERT_EQ(RunVelto({"compare", cgats, lot, "--report", again}).status, 0);
    EXPECT_EQ(ValueIn(BlockRows(ReadFile(again), "header standard"), "Conditions"), "area 1, specular SCI, uv cut, mode not recorded");
}

// velto plot's caption: each file's conditions, by sample where its
// records differ, its model and its date, each after its label, each
// file by its name.
TEST(ToolReportFileRecords, ThePlotsCaptionSaysEachFilesRecords) {
    velto::test::TempDir dir;
    const Own own = MeasureOwnStandard(dir);
    const std::string jsonl = dir.File("lot.jsonl"), csv = dir.File("own.csv"), differ = dir.File("differ.jsonl");
    for (const std::string& f : {jsonl, csv})
        ASSERT_EQ(RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut", "-n", "3",
                            "-o", f}).status, 0);
    WriteFile(differ, JsonLinesThatDiffer(ReadFile(jsonl)));
    const std::string svg = dir.File("p.svg");
    ASSERT_EQ(RunVelto({"plot", differ, csv, "-o", svg}).status, 0);
    std::string caption;
    for (const std::string& t : All(ReadFile(svg), "<text x=\"[0-9.]+\" y=\"[0-9.]+\" text-anchor=\"middle\" fill=\"#333\">([^<]*)</text>"))
        caption += (caption.empty() ? "" : " ") + Unescaped(t);
    const auto date = [](const std::string& f) { return velto::cli::DateText(velto::cli::ReadReadingFile(f).series.created); };
    EXPECT_EQ(caption, "D65, 10-degree observer; differ.jsonl: conditions: area 0, specular by sample: SCI, SCE, uv by "
                       "sample: cut, full, mode color+gloss; model: Nerro; date: " + date(differ) + "; own.csv: conditions: "
                       "area 0, specular SCI, uv cut, mode color+gloss; model: Nerro; date: " + date(csv));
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
    // (The origin, then the file's area.)
    ASSERT_TRUE(Contains(kept, "\tsimulated\t0\n")) << kept;
    const std::string date = velto::cli::DateText(velto::cli::ReadReadingFile(own.standard).series.created);
    const Origin instruments{"Nerro_3", "Nerro", "99999999", "not recorded", "simulated, not measured", "(no row)"};
    const Origin file{"Nerro_3", "Nerro", "99999999", date, "simulated, not measured", own.standard};
    for (const auto& [what, pattern, origin, area] :
         {std::tuple{"fourteen fields", "\tsimulated\t0\n", file, "area 0"},
          std::tuple{"thirteen fields", "\tsimulated\t0\n", file, "area not recorded"},
          std::tuple{"six fields", "(\n3\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*\tcut)\t[^\n]*\n", instruments, "area not recorded"},
          std::tuple{"five fields", "(\n3\t[^\t]*\t[^\t]*\t[^\t]*\t[^\t]*)\t[^\n]*\n", instruments, "area not recorded"}}) {
        SCOPED_TRACE(what);
        // (The state as this velto wrote it; as one that kept no area, no
        // origin, no UV setting wrote it.)
        const std::string w = what;
        WriteFile(stateFile, w == "fourteen fields" ? kept : Replaced(kept, pattern, w == "thirteen fields" ? "\tsimulated\n" : "$1\n"));
        const std::string html = dir.File(std::string(what) + ".html");
        const Outcome m = RunVelto({"--state", own.state, "measure", "Nerro_3", "--specular", "sci", "--uv", "cut",
                                    "--reference", "target:3", "--report", html});
        ASSERT_EQ(m.status, 0) << m.err;
        const std::string page = ReadFile(html);
        ExpectOrigin(OriginOnPage(page), origin);
        EXPECT_EQ(ValueIn(BlockRows(page, "header standard"), "Conditions").rfind(area, 0), 0u)
            << ValueIn(BlockRows(page, "header standard"), "Conditions");
    }
    WriteFile(stateFile, Replaced(kept, "\tsimulated\t0\n", "\n"));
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
