// velto's CSV files (measure, target export, compare) read as a program
// reads them that was written for the files of velto before it added the
// instrument, colour-condition, origin and L*a*b* columns: by the places of
// that velto's columns. The layouts below are the headers that velto wrote
// for the same runs; today's files keep every one of those columns in its
// place (the added ones come after them), and a reader by place gets every
// value right: the colour values agree with the spectrum it reads, the
// differences with the library's of the spectra it reads, a target's
// spectrum with its file's, compare's rows with compare's own JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <VeltoSDK.h>

#include "ConditionNames.h"
#include "Formats.h"
#include "support/TestHelpers.h"
#include "tool/CompareOutputs.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace csv_places_test {

using namespace velto::tool_test;

// The earlier header of a file, "<wl>" standing for 360,370,...,740.
std::vector<std::string> Earlier(const std::string& header) {
    std::string wavelengths;
    for (int nm = 360; nm <= 740; nm += 10) wavelengths += (nm == 360 ? "" : ",") + std::to_string(nm);
    return CsvCells(std::regex_replace(header, std::regex("<wl>"), wavelengths));
}

// As velto wrote them before: measure's CSV (of Halvo_1; of Nerro_3's
// SCI+SCE readings, and against an SCI+SCE standard with a tolerance),
// a target's export (from a JSON Lines file), compare's CSV (with a
// tolerance and an operator, and without a tolerance).
const std::vector<std::string> kHalvo = Earlier("sample,name,time,L*,a*,b*,gloss,area,mode,simulated,unit,<wl>");
const std::vector<std::string> kStandard =
    Earlier("sample,name,time,component,L*,a*,b*,gloss,area,specular,uv,mode,simulated,unit,<wl>");
const std::vector<std::string> kLot = Earlier(
    "sample,name,time,component,L*,a*,b*,gloss,area,specular,uv,mode,simulated,reference,condition,factors,tolerance,"
    "dE00,dL'/kLSL,dC'/kCSC,dH'/kHSH,dL*,da*,db*,dC*,dH*,verdict,over,unit,<wl>");
const std::vector<std::string> kTarget = Earlier("sample,name,time,L*,a*,b*,area,specular,uv,simulated,unit,<wl>");
const std::string kCompareHead =
    "sample,name,component,dE00,dL'/kLSL,dC'/kCSC,dH'/kHSH,dL*,da*,db*,dC*,dH*,lightness,red-green,yellow-blue,chroma,";
const std::string kCompareTail =
    "area,specular,uv,mode,instrument,model,serial number,date,readings,spectra,standard area,standard specular,"
    "standard uv,standard mode,standard instrument,standard model,standard serial number,standard date,"
    "standard readings,standard file,standard spectra,warnings";
const std::vector<std::string> kCompared = Earlier(kCompareHead + "verdict,over," + kCompareTail);
const std::vector<std::string> kComparedUnjudged = Earlier(kCompareHead + kCompareTail);

// The runs that made those files, here.
struct Files {
    velto::test::TempDir dir;
    std::string state = dir.File("state");
    Files() {
        const std::vector<std::vector<std::string>> runs = {
            {"measure", "Halvo_1", "--calibrate", "-n", "2", "-o", dir.File("halvo.csv")},
            {"measure", "Nerro_3", "--calibrate", "--specular", "sci+sce", "-n", "1", "--name", "std", "-o", dir.File("std.csv")},
            {"measure", "Nerro_3", "--specular", "sci+sce", "-n", "2", "--reference", dir.File("std.csv"), "--tolerance", "1",
             "--name", "lot", "-o", dir.File("lot.csv")},
            {"measure", "Nerro_3", "--specular", "sci", "-n", "1", "--name", "blue", "-o", dir.File("blue.jsonl")},
            {"target", "Nerro_3", "save", "2", dir.File("blue.jsonl")},
            {"target", "Nerro_3", "export", "2", "-o", dir.File("target.csv")},
        };
        for (std::vector<std::string> run : runs) {
            run.insert(run.begin(), {"--state", state});
            const Outcome o = RunVelto(run);
            EXPECT_LE(o.status, 1) << run[3] << ": " << o.err;
        }
    }
    std::string path(const std::string& name) const { return dir.File(name); }
};

// A CSV file's rows, each its cells; the header first.
std::vector<std::vector<std::string>> Table(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : SplitLines(ReadFile(path)))
        if (!line.empty()) rows.push_back(CsvCells(line));
    return rows;
}

// The place of a column in an earlier header.
std::size_t At(const std::vector<std::string>& header, const std::string& name) {
    const auto it = std::find(header.begin(), header.end(), name);
    EXPECT_NE(it, header.end()) << name;
    return static_cast<std::size_t>(it - header.begin());
}

// A reader of the earlier columns by their places.
struct ByPlace {
    const std::vector<std::string>& header;
    const std::vector<std::string>& row;
    const std::string& operator[](const std::string& name) const { return row.at(At(header, name)); }
    double number(const std::string& name) const { return Number((*this)[name]); }
    // The 39 values from 360 to 740 nm, after "unit".
    std::vector<double> spectrum() const {
        std::vector<double> s;
        for (std::size_t i = At(header, "unit") + 1; i < At(header, "unit") + 40; ++i) s.push_back(Number(row.at(i)));
        return s;
    }
};

// Today's file begins with the earlier columns, each in its place, and
// each row is as long as its header.
void ExpectEarlierColumnsInPlace(const std::vector<std::vector<std::string>>& table, const std::vector<std::string>& earlier) {
    ASSERT_GE(table.size(), 2u);
    ASSERT_GE(table[0].size(), earlier.size());
    for (std::size_t i = 0; i < earlier.size(); ++i) EXPECT_EQ(table[0][i], earlier[i]) << "column " << i;
    for (const auto& row : table) EXPECT_EQ(row.size(), table[0].size());
}

// The L*a*b* (D65, 10 degrees) of a spectrum from 360 to 740 nm.
std::array<double, 3> LabOf(const std::vector<double>& spectrum) {
    std::array<double, 3> lab{};
    EXPECT_EQ(VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB, 360, 740,
                                      spectrum.data(), lab.data()),
              VELTO_RET_OK);
    return lab;
}

// The values of one reading's row read by place: its colour agrees with
// its spectrum (four decimals each: within 0.002), its unit, simulated
// mark and time are where they were, and its gloss and conditions are
// those velto's own reader reads by name.
void ExpectReadingRight(const ByPlace& r, const velto::cli::ReadingFile& file, std::size_t index) {
    const std::array<double, 3> lab = LabOf(r.spectrum());
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(r.number(std::string("L*a*b*").substr(2 * k, 2)), lab[k], 0.002) << k;
    EXPECT_EQ(r["unit"], "percent");
    EXPECT_EQ(r["simulated"], "yes");
    EXPECT_TRUE(std::regex_match(r["time"], std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z"))) << r["time"];
    const velto::cli::Reading& read = file.readings.at(index);
    EXPECT_EQ(r["sample"], std::to_string(read.sample));
    EXPECT_EQ(r["name"], read.name);
    if (std::find(r.header.begin(), r.header.end(), "gloss") != r.header.end()) {
        ASSERT_TRUE(read.gloss);
        EXPECT_NEAR(r.number("gloss"), *read.gloss, kPrinted);
    }
    for (const auto& [name, value] : velto::cli::ConditionsOf(file.series, read))
        if (std::find(r.header.begin(), r.header.end(), name) != r.header.end()) {
            EXPECT_EQ(r[name], value) << name;
        }
    for (std::size_t k = 0; k < 39; ++k) EXPECT_NEAR(r.spectrum()[k], read.spectrum.values[k], kPrinted) << 360 + 10 * k;
}

TEST(ToolCsvPlaces, MeasuresAndATargetsExportReadByTheEarlierPlaces) {
    const Files f;
    for (const auto& [name, earlier] : {std::pair{"halvo.csv", &kHalvo}, {"std.csv", &kStandard}, {"lot.csv", &kLot},
                                        {"target.csv", &kTarget}}) {
        SCOPED_TRACE(name);
        const std::vector<std::vector<std::string>> table = Table(f.path(name));
        ExpectEarlierColumnsInPlace(table, *earlier);
        const velto::cli::ReadingFile file = velto::cli::ReadReadingFile(f.path(name));
        ASSERT_EQ(file.readings.size(), table.size() - 1);
        for (std::size_t i = 1; i < table.size(); ++i) ExpectReadingRight(ByPlace{*earlier, table[i]}, file, i - 1);
    }
    // The lot's differences, read by place, are the library's of the
    // spectra read by place (each component's against the standard's of
    // that component), and its verdict theirs under the tolerance.
    const std::vector<std::vector<std::string>> standard = Table(f.path("std.csv")), lot = Table(f.path("lot.csv"));
    ASSERT_EQ(standard.size(), 3u);
    ASSERT_EQ(lot.size(), 5u);
    for (std::size_t i = 1; i < lot.size(); ++i) {
        const ByPlace row{kLot, lot[i]};
        SCOPED_TRACE("lot row " + std::to_string(i) + " " + row["component"]);
        const ByPlace of{kStandard, standard[row["component"] == "SCE" ? 2 : 1]};
        EXPECT_EQ(of["component"], row["component"]);
        const std::array<double, 4> d =
            LibraryDifference(VELTO_EQUATION_DE00, 360, 740, of.spectrum(), row.spectrum());
        EXPECT_NEAR(row.number("dE00"), d[0], 0.002);
        for (std::size_t t = 0; t < 3; ++t) EXPECT_NEAR(row.number(kLot[At(kLot, "dE00") + 1 + t]), d[1 + t], 0.002) << t;
        const std::array<double, 3> sample = LabOf(row.spectrum()), against = LabOf(of.spectrum());
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(row.number(std::string("dL*da*db*").substr(3 * k, 3)), sample[k] - against[k], 0.002) << k;
        EXPECT_EQ(row["verdict"], d[0] <= 1 ? "PASS" : "FAIL");
        EXPECT_EQ(row["reference"], "std");
        EXPECT_EQ(row["condition"], "D65, 10-degree observer");
    }
    // The target's spectrum by place is its file's, wavelength by
    // wavelength (a reader four columns off takes 500 nm for 540).
    const velto::cli::ReadingFile blue = velto::cli::ReadReadingFile(f.path("blue.jsonl"));
    const std::vector<std::vector<std::string>> target = Table(f.path("target.csv"));
    const std::vector<double> exported = ByPlace{kTarget, target.at(1)}.spectrum();
    ASSERT_EQ(blue.readings.at(0).spectrum.values.size(), 39u);
    for (std::size_t k = 0; k < 39; ++k)
        EXPECT_NEAR(exported[k], blue.readings[0].spectrum.values[k], kPrinted) << 360 + 10 * k << " nm";
    EXPECT_EQ((ByPlace{kTarget, target[1]}["name"]), "blue");
}

// velto help's formats list gives measure's CSV columns in their order:
// every column of a file that holds them all (SCI+SCE readings, gloss,
// the conditions, averaged, simulated, against a standard) but the colour
// values, the differences and the wavelengths, which it names in words,
// is named there, in the file's order; so a script written from the help
// counts its columns right.
TEST(ToolCsvPlaces, TheHelpListsTheColumnsInTheirOrder) {
    const Files f;
    const std::string averaged = f.path("averaged.csv");
    ASSERT_LE(RunVelto({"--state", f.state, "measure", "Nerro_3", "--specular", "sci+sce", "--average", "2", "--reference",
                        f.path("std.csv"), "--tolerance", "1", "-o", averaged})
                  .status,
              1);
    const std::vector<std::string> header = Table(averaged).at(0);
    // (The help's csv entry, word by word: its first mention of each.)
    const std::string help = RunVelto({"help"}).out;
    const std::size_t from = help.find("\n  csv "), to = help.find("\n  json ");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << help;
    std::vector<std::string> words;
    const std::string entry = help.substr(from, to - from);
    const std::regex word("[a-z_]+");
    for (auto it = std::sregex_iterator(entry.begin(), entry.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    std::vector<std::string> named, said;
    const std::size_t differences = At(header, "reference"), over = At(header, "over"), unit = At(header, "unit");
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& column = header[i];
        if (column == "L*" || column == "a*" || column == "b*" || (i >= differences && i <= over) ||
            (i > unit && i <= unit + 39))
            continue;
        const auto at = std::find(words.begin(), words.end(), column);
        EXPECT_NE(at, words.end()) << "the help does not name the column " << column << entry;
        if (at == words.end()) continue;
        named.push_back(column);
        said.emplace_back(column);
    }
    for (const char* column : {"component", "gloss", "area", "specular", "mode", "averaged", "simulated", "unit", "illuminant"})
        EXPECT_NE(std::find(named.begin(), named.end(), column), named.end()) << column;
    // (In the file's order: each first mentioned after the one before it.)
    std::sort(said.begin(), said.end(), [&](const std::string& a, const std::string& b) {
        return std::find(words.begin(), words.end(), a) < std::find(words.begin(), words.end(), b);
    });
    EXPECT_EQ(said, named) << entry;
}

// compare's CSV by the earlier places: each row's every value is the one
// compare's JSON gives of that row.
TEST(ToolCsvPlaces, ComparesCsvReadsByTheEarlierPlaces) {
    const Files f;
    const struct {
        std::vector<std::string> options;
        const std::vector<std::string>* earlier;
    } cases[] = {{{"--tolerance", "1", "--operator", "A. Jones"}, &kCompared}, {{}, &kComparedUnjudged}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier == &kCompared ? "judged" : "not judged");
        std::vector<std::string> run = {"compare", f.path("std.csv"), f.path("lot.csv")};
        run.insert(run.end(), c.options.begin(), c.options.end());
        std::vector<std::string> csv = run, json = run;
        csv.insert(csv.end(), {"--format", "csv"});
        json.insert(json.end(), {"--format", "json"});
        const Outcome a = RunVelto(csv), b = RunVelto(json);
        ASSERT_LE(a.status, 1) << a.err;
        ASSERT_EQ(a.status, b.status) << b.err;
        std::vector<std::vector<std::string>> table;
        for (const std::string& line : SplitLines(a.out))
            if (!line.empty()) table.push_back(CsvCells(line));
        ExpectEarlierColumnsInPlace(table, *c.earlier);
        const nlohmann::json doc = nlohmann::json::parse(b.out);
        const nlohmann::json& rows = doc.at("rows");
        ASSERT_EQ(rows.size(), table.size() - 1);
        for (std::size_t i = 1; i < table.size(); ++i) {
            const ByPlace r{*c.earlier, table[i]};
            const nlohmann::json& j = rows[i - 1];
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(r["sample"], std::to_string(j.at("sample").get<int>()));
            EXPECT_EQ(r["name"], j.at("name").get<std::string>());
            EXPECT_EQ(r["component"], j.at("component").get<std::string>());
            EXPECT_NEAR(r.number("dE00"), j.at("total").get<double>(), kPrinted);
            for (const auto& [label, value] : j.at("terms").items()) EXPECT_NEAR(r.number(label), value.get<double>(), kPrinted) << label;
            for (const char* d : {"dL*", "da*", "db*", "dC*", "dH*"}) EXPECT_NEAR(r.number(d), j.at(d).get<double>(), kPrinted) << d;
            for (const char* aspect : {"lightness", "red-green", "yellow-blue", "chroma"})
                EXPECT_EQ(r[aspect], j.at("descriptors").value(aspect, "")) << aspect;
            if (c.earlier == &kCompared) {
                EXPECT_EQ(r["verdict"], j.at("verdict").get<std::string>());
                EXPECT_EQ(r["over"], j.value("over", ""));
            }
            for (const char* part : {"area", "specular", "uv", "mode"}) {
                EXPECT_EQ(r[part], j.at("conditions").value(part, "not recorded")) << part;
                EXPECT_EQ(r[std::string("standard ") + part], j.at("standard_conditions").value(part, "not recorded")) << part;
            }
            EXPECT_EQ(r["instrument"], j.at("instrument").value("port", "not recorded"));
            EXPECT_EQ(r["model"], j.at("instrument").value("model", "not recorded"));
            EXPECT_EQ(r["serial number"], j.at("instrument").value("serial", "not recorded"));
            EXPECT_EQ(r["date"], j.at("date").get<std::string>());
            EXPECT_EQ(r["readings"], j.at("simulated").get<bool>() ? "simulated, not measured" : "measured");
            EXPECT_EQ(r["standard file"], f.path("std.csv"));
            std::string warnings;
            for (const auto& w : j.at("warnings")) warnings += (warnings.empty() ? "" : " ") + doc.at("warnings")[w.get<std::size_t>()].get<std::string>();
            EXPECT_EQ(r["warnings"], warnings);
        }
    }
}

// A target saved from a file that names no program as its readings'
// maker (JSON Lines) exports none: no originator column in CSV, no
// READINGS_ORIGINATOR in CGATS (whose ORIGINATOR is the velto that wrote
// the file); one saved from a velto CSV names the velto that made it.
TEST(ToolCsvPlaces, ATargetFromAFileOfNoOriginatorExportsNone) {
    const Files f;
    const std::vector<std::string> head = Table(f.path("target.csv")).at(0);
    EXPECT_EQ(std::find(head.begin(), head.end(), "originator"), head.end()) << ReadFile(f.path("target.csv"));
    EXPECT_EQ(velto::cli::ReadReadingFile(f.path("target.csv")).series.originator, "");
    ASSERT_EQ(RunVelto({"--state", f.state, "target", "Nerro_3", "export", "2", "-o", f.path("target.cgats")}).status, 0);
    EXPECT_FALSE(Contains(ReadFile(f.path("target.cgats")), "READINGS_ORIGINATOR"));
    // (From velto's own CSV: its originator, the velto that made it.)
    ASSERT_EQ(RunVelto({"--state", f.state, "target", "Nerro_3", "save", "3", f.path("std.csv")}).status, 0);
    ASSERT_EQ(RunVelto({"--state", f.state, "target", "Nerro_3", "export", "3", "-o", f.path("velto.csv")}).status, 0);
    const std::string made = velto::cli::ReadReadingFile(f.path("std.csv")).series.originator;
    EXPECT_TRUE(std::regex_match(made, std::regex("velto [0-9]+\\.[0-9]+\\.[0-9]+"))) << made;
    EXPECT_EQ(velto::cli::ReadReadingFile(f.path("velto.csv")).series.originator, made);
}

}  // namespace csv_places_test
