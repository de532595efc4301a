// What velto's files record of their readings and how every reader says
// what it read: velto's CSV keeps the instrument, the colour's illuminant
// and observer, the program and the date; a decimal comma is refused in
// one set of words by every reader; a file told factors by its values
// alone, or whose recorded colour disagrees with its spectrum, is warned
// of in figures; ArgyllCMS's txt2ti3 reads velto's CGATS of a black and a
// white at velto's values; the CGATS writer leaves out what is unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "ColorModel.h"
#include "Formats.h"
#include "Numbers.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace file_records_test {

using namespace velto::tool_test;
using velto::cli::ReadingFile;
using velto::cli::ReadReadingFile;

// A file in `format` of velto's writer: the series and a reading a flat
// spectrum each (in percent), their colour computed under D65 and the
// 10-degree observer.
std::string Written(const velto::test::TempDir& dir, velto::cli::Format format, velto::cli::Series s,
                    const std::vector<double>& flat, const std::string& name) {
    s.start = 360;
    s.step = 10;
    s.bands = 43;
    std::vector<velto::cli::Reading> readings;
    for (std::size_t k = 0; k < flat.size(); ++k) {
        velto::cli::Reading r;
        r.sample = static_cast<int>(k + 1);
        r.name = "s" + std::to_string(k + 1);
        r.spectrum.start = 360;
        r.spectrum.values.assign(43, flat[k]);
        velto::cli::ComputeColors(r, velto::cli::ColorCondition{});
        readings.push_back(r);
    }
    const std::string path = dir.File(name);
    velto::cli::Output out(path, true);
    const auto writer = velto::cli::MakeWriter(format, s, out);
    for (const velto::cli::Reading& r : readings) writer->add(r);
    writer->finish();
    out.close();
    return path;
}

// The cell of a CSV text's first row under a header.
std::string CsvCell(const std::string& text, const std::string& head) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 2) return "(no row)";
    const std::vector<std::string> h = Split(lines[0], ','), row = Split(lines[1], ',');
    const auto at = std::find(h.begin(), h.end(), head);
    return at == h.end() ? "(no column)" : row.at(static_cast<std::size_t>(at - h.begin()));
}

// velto's CSV keeps the instrument, the illuminant and observer of its
// colour columns, the program and the date, and velto reads them back (a
// page made from it shows them); a CSV of before has none of the columns
// and reads as it did.
TEST(ToolFileRecords, VeltosCsvKeepsTheInstrumentTheColoursConditionAndTheOrigin) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), csv = dir.File("lot.csv"), std = dir.File("std.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--calibrate", "-n", "2", "--illuminant", "D50",
                        "--observer", "2", "-o", csv})
                  .status,
              0);
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--name", "std", "-o", std}).status, 0);
    const std::string text = ReadFile(csv);
    EXPECT_EQ(CsvCell(text, "illuminant"), "D50");
    EXPECT_EQ(CsvCell(text, "observer"), "2");
    EXPECT_EQ(CsvCell(text, "model"), "Nerro");
    EXPECT_EQ(CsvCell(text, "port"), "Nerro_3");
    EXPECT_TRUE(std::regex_match(CsvCell(text, "originator"), std::regex("velto [0-9]+\\.[0-9]+\\.[0-9]+")));
    const ReadingFile read = ReadReadingFile(csv);
    EXPECT_EQ(read.series.model, "Nerro");
    EXPECT_EQ(read.series.port, "Nerro_3");
    EXPECT_EQ(read.series.serial, CsvCell(text, "serial"));
    EXPECT_FALSE(read.series.serial.empty());
    EXPECT_EQ(read.series.illuminant, "D50");
    EXPECT_EQ(read.series.observer, 2);
    EXPECT_EQ(read.series.originator, CsvCell(text, "originator"));
    EXPECT_EQ(read.series.created, CsvCell(text, "created"));
    // (The colour columns agree with the spectra under D50 and 2 degrees:
    // no warning of a disagreeing colour.)
    EXPECT_TRUE(read.series.readNotes.empty());
    const std::string page = dir.File("r.html");
    ASSERT_EQ(RunVelto({"compare", std, csv, "--illuminant", "D50", "--observer", "2", "--report", page}).status, 0);
    const std::string html = ReadFile(page);
    EXPECT_EQ(HeaderValue(html, "Model"), "Nerro");
    EXPECT_EQ(HeaderValue(html, "Instrument"), "Nerro_3");
    EXPECT_EQ(HeaderValue(html, "Serial number"), read.series.serial);
    // Three generations through velto's writer keep them all.
    ReadingFile generation = read;
    for (int g = 2; g <= 4; ++g) {
        SCOPED_TRACE("generation " + std::to_string(g));
        const std::string path = dir.File("gen" + std::to_string(g) + ".csv");
        {
            velto::cli::Output out(path, true);
            const auto writer = velto::cli::MakeWriter(velto::cli::Format::csv, generation.series, out);
            for (const velto::cli::Reading& r : generation.readings) writer->add(r);
            writer->finish();
            out.close();
        }
        generation = ReadReadingFile(path);
        for (const auto& [field, a, b] :
             {std::tuple{"model", &generation.series.model, &read.series.model},
              {"port", &generation.series.port, &read.series.port},
              {"serial", &generation.series.serial, &read.series.serial},
              {"illuminant", &generation.series.illuminant, &read.series.illuminant},
              {"originator", &generation.series.originator, &read.series.originator},
              {"created", &generation.series.created, &read.series.created}})
            EXPECT_EQ(*a, *b) << field;
        EXPECT_EQ(generation.series.observer, 2);
        EXPECT_TRUE(generation.series.simulated);
        EXPECT_TRUE(generation.series.readNotes.empty());
        ASSERT_EQ(generation.readings.size(), read.readings.size());
        for (std::size_t i = 0; i < read.readings.size(); ++i)
            EXPECT_EQ(generation.readings[i].spectrum.values, read.readings[i].spectrum.values);
    }
    // A CSV of before: no such columns, read under D65 and 10 degrees.
    std::string old;
    for (const std::string& line : SplitLines(text)) {
        std::vector<std::string> cells = Split(line, ',');
        const std::vector<std::string> head = Split(SplitLines(text)[0], ',');
        std::string kept;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string& h = head[i];
            if (h == "illuminant" || h == "observer" || h == "port" || h == "model" || h == "serial" ||
                h == "originator" || h == "created")
                continue;
            kept += (kept.empty() ? "" : ",") + cells[i];
        }
        old += kept + "\n";
    }
    const std::string before = dir.File("before.csv");
    WriteFile(before, old);
    const ReadingFile was = ReadReadingFile(before);
    EXPECT_EQ(was.series.model, "");
    EXPECT_EQ(was.series.illuminant, "D65");
    EXPECT_EQ(was.series.observer, 10);
    EXPECT_EQ(was.series.created, was.readings.front().time);
    ASSERT_EQ(was.readings.size(), read.readings.size());
    for (std::size_t i = 0; i < was.readings.size(); ++i)
        EXPECT_EQ(was.readings[i].spectrum.values, read.readings[i].spectrum.values);
}

// A decimal comma in every reader: the same words, the line, whatever the
// format and wherever the number stands.
TEST(ToolFileRecords, ADecimalCommaIsNamedByEveryReader) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-o", dir.File("v.csv")}).status, 0);
    for (const char* f : {"v.jsonl", "v.cgats", "v.cxf"})
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-o", dir.File(f)}).status, 0);
    // Every number of a text with decimal points written with commas.
    const auto commas = [](std::string t) {
        return std::regex_replace(t, std::regex("([0-9])\\.([0-9])"), "$1,$2");
    };
    const struct Case {
        const char* what;
        const char* from;
        std::function<std::string(const std::string&)> edit;
        const char* said;  // before the decimal comma's words
    } cases[] = {
        {"a quoted CSV cell", "v.csv",
         [](const std::string& t) { return std::regex_replace(t, std::regex("\n1,([^,]*),([^,]*),([0-9]+)\\.([0-9]+),"), "\n1,$1,$2,\"$3,$4\","); },
         ":2: L* is not a number: "},
        {"a CSV row split at its commas", "v.csv",
         [&](const std::string& t) { return t.substr(0, t.find('\n') + 1) + commas(t.substr(t.find('\n') + 1)); },
         ":2: a row of "},
        {"a JSON text", "v.jsonl",
         [](const std::string& t) { return std::regex_replace(t, std::regex("\"spectrum\":\\[([0-9]+)\\.([0-9]+)"), "\"spectrum\":[\"$1,$2\""); },
         ":1: \"spectrum\" element 1 is not a number: \""},
        {"a JSON array split at its commas", "v.jsonl",
         [](const std::string& t) {
             const std::size_t at = t.find("\"spectrum\":[");
             const std::size_t end = t.find(']', at);
             return t.substr(0, at) + std::regex_replace(t.substr(at, end - at), std::regex("([0-9])\\.([0-9])"), "$1,$2") +
                    t.substr(end);
         },
         // (The JSON breaks off at a number of a leading zero, "48,05", or
         // the array holds more values than the wavelengths.)
         ":1: "},
        {"a JSON number", "v.jsonl",
         [](const std::string& t) { return std::regex_replace(t, std::regex("\"gloss\":([0-9]+)\\.([0-9]+)"), "\"gloss\":$1,$2"); },
         ":1: not a JSON object: "},
        {"a CGATS value", "v.cgats",
         [&](const std::string& t) {
             const std::size_t at = t.find("BEGIN_DATA\n");
             return t.substr(0, at) + commas(t.substr(at));
         },
         ": XYZ_X is not a number: "},
        {"a CxF3 spectrum", "v.cxf",
         [](const std::string& t) {
             const std::size_t at = t.find("<cc:ReflectanceSpectrum");
             const std::size_t from = t.find('>', at) + 1;
             return t.substr(0, from) + std::regex_replace(t.substr(from, t.find('<', from) - from), std::regex("([0-9])\\.([0-9])"), "$1,$2") +
                    t.substr(t.find('<', from));
         },
         ": value 1 of the ReflectanceSpectrum is not a number: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string from = dir.File(c.from);
        const std::string file = dir.File(std::string("comma-") + c.from);
        WriteFile(file, c.edit(ReadFile(from)));
        ASSERT_NE(ReadFile(file), ReadFile(from));
        const Outcome r = RunVelto({"compare", from, file});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(velto::cli::kDecimalComma), std::string::npos) << r.err;
    }
}

// A file of factors whose fluorescent sample reaches 1.82, with no colour
// and no unit: read as factors (the white at L* 96, not 8), and the warning
// gives both readings in figures. A file in percent well above what
// factors reach (4) reads as percent, unwarned; one close above it (3.03,
// within a tenth of 3) reads as percent with the same warning in figures.
TEST(ToolFileRecords, AFileToldFactorsByItsValuesSaysWhatWasRead) {
    velto::test::TempDir dir;
    auto cgats = [](const std::vector<std::vector<double>>& rows) {
        std::string t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
        for (int nm = 360; nm <= 780; nm += 10) t += " nm" + std::to_string(nm);
        t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
        for (std::size_t k = 0; k < rows.size(); ++k) {
            t += std::to_string(k + 1) + " s" + std::to_string(k + 1);
            for (double v : rows[k]) t += " " + std::to_string(v);
            t += "\n";
        }
        return t + "END_DATA\n";
    };
    std::vector<double> white(43, 0.9), black(43, 0.003), fluorescent(43, 0.5);
    fluorescent[18] = 1.82;  // 540 nm
    const std::string file = dir.File("fluo.cgats");
    WriteFile(file, cgats({white, black, fluorescent}));
    const ReadingFile read = ReadReadingFile(file);
    ASSERT_EQ(read.readings.size(), 3u);
    EXPECT_NEAR(read.readings[0].spectrum.values[0], 90, 1e-9);
    EXPECT_NEAR(read.readings[2].spectrum.values[18], 182, 1e-9);
    ASSERT_EQ(read.series.readNotes.size(), 1u);
    const std::string note = read.series.readNotes[0].text;
    EXPECT_NE(note.find("every reflectance is at most 1.8200 (reading 3, at 540 nm)"), std::string::npos) << note;
    EXPECT_NE(note.find("read as reflectance factors (0 to 1)"), std::string::npos) << note;
    EXPECT_NE(note.find("its lightest reading (1) at L* 96.00; read as percent it would be at L* 8.13"), std::string::npos)
        << note;
    // (On the page too.)
    const std::string page = dir.File("r.html");
    const Outcome c = RunVelto({"compare", file, file, "--report", page});
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.err.find("fluo.cgats: warning: every reflectance is at most 1.8200"), std::string::npos) << c.err;
    EXPECT_NE(ReadFile(page).find("read as percent it would be at L* 8.13"), std::string::npos);
    // A file whose highest value is above what factors reach: percent.
    const std::string dark = dir.File("dark.cgats");
    WriteFile(dark, cgats({std::vector<double>(43, 4.0), black}));
    const ReadingFile d = ReadReadingFile(dark);
    EXPECT_NEAR(d.readings[0].spectrum.values[0], 4, 1e-9);
    EXPECT_TRUE(d.series.readNotes.empty());
    std::vector<double> dim(43, 1.5);
    dim[20] = 3.03;  // 560 nm
    const std::string near = dir.File("near.cgats");
    WriteFile(near, cgats({black, dim}));
    const ReadingFile n = ReadReadingFile(near);
    EXPECT_NEAR(n.readings[1].spectrum.values[20], 3.03, 1e-9);
    ASSERT_EQ(n.series.readNotes.size(), 1u);
    auto lightness = [&](double scale) {
        std::vector<double> v = dim;
        for (double& x : v) x *= scale;
        std::string text;
        velto::cli::AppendFixed(text,
                                velto::color(v, velto::Range{360, 780, 10}, velto::ColorSpace::lab,
                                             velto::Observer::ten_degree, velto::Illuminant::d65)
                                    .values[0],
                                2);
        return text;
    };
    EXPECT_EQ(n.series.readNotes[0].text,
              "every reflectance is at most 3.0300 (reading 2, at 560 nm), close above 3, the most velto reads as "
              "reflectance factors, and the file states no unit and records no colour: read as percent, its lightest "
              "reading (2) at L* " + lightness(1) + "; read as reflectance factors (0 to 1) it would be at L* " +
                  lightness(100) + ": a file of factors states its unit");
    // (Just above the tenth: percent, unwarned, as 4 is.)
    dim[20] = 3.31;
    WriteFile(near, cgats({black, dim}));
    EXPECT_TRUE(ReadReadingFile(near).series.readNotes.empty());
}

// A CxF3 object whose stored L*a*b* disagrees with its spectrum by (8, -5,
// 6): warned of by its sample, with both colours, and read from the
// spectrum; velto's own files of every format raise no such warning.
TEST(ToolFileRecords, AColourThatDisagreesWithItsSpectrumIsWarnedOf) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-n", "2", "-o", dir.File("v.cxf")}).status, 0);
    for (const char* f : {"v.csv", "v.jsonl", "v.cgats"})
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "2", "--space", "LCh", "-o", dir.File(f)}).status, 0);
    for (const char* f : {"v.cxf", "v.csv", "v.jsonl", "v.cgats"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(ReadReadingFile(dir.File(f)).series.readNotes.empty());
    }
    const ReadingFile cxf = ReadReadingFile(dir.File("v.cxf"));
    const std::array<double, 3> lab = cxf.readings.at(0).lab;
    std::string text = ReadFile(dir.File("v.cxf"));
    const std::size_t at = text.find("<cc:ColorCIELab");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = text.find("</cc:ColorCIELab>", at);
    std::string shifted = text.substr(at, end - at);
    const std::array<double, 3> moved = {lab[0] + 8, lab[1] - 5, lab[2] + 6};
    const char* parts[] = {"L", "A", "B"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string open = std::string("<cc:") + parts[i] + ">";
        const std::size_t p = shifted.find(open) + open.size();
        std::string value;
        velto::cli::AppendFixed(value, moved[i]);
        shifted.replace(p, shifted.find('<', p) - p, value);
    }
    text.replace(at, end - at, shifted);
    const std::string bad = dir.File("bad.cxf");
    WriteFile(bad, text);
    const ReadingFile read = ReadReadingFile(bad);
    ASSERT_EQ(read.series.readNotes.size(), 1u);
    const std::string note = read.series.readNotes[0].text;
    auto fixed2 = [](const std::array<double, 3>& v) {
        std::string s;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i) s += ", ";
            velto::cli::AppendFixed(s, v[i], 2);
        }
        return s;
    };
    EXPECT_NE(note.find("sample 1 (" + cxf.readings[0].name + "): the L*a*b* the file records (" + fixed2(moved) +
                        ") differ from its spectrum's under D65 and the 10-degree observer (" + fixed2(lab) +
                        ") by 11.18 (as CIELAB): velto reads the spectrum"),
              std::string::npos)
        << note;
    // (What velto reads: the spectrum, its colour the spectrum's.)
    EXPECT_EQ(read.readings[0].spectrum.values, cxf.readings[0].spectrum.values);
    const Outcome c = RunVelto({"compare", dir.File("v.cxf"), bad});
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.err.find("bad.cxf:"), std::string::npos) << c.err;
    EXPECT_NE(c.out.find("0.0000"), std::string::npos) << c.out;
}

// txt2ti3 reads velto's CGATS of a black (0.336 %) and of a white at
// velto's values: it takes a file whose every spectral value is under 10
// for factors, which velto writes. velto reads the file back, and a file of
// an earlier velto (percent, SPECTRAL_NORM "100") still reads rightly.
TEST(ToolFileRecords, ArgyllsTxt2ti3ReadsVeltosBlackAndWhiteAsVeltoWroteThem) {
    velto::test::TempDir dir;
    velto::cli::Series s;
    s.originator = velto::cli::VeltoOriginator();
    for (const auto& [name, percent] : {std::pair{"black", 0.336}, {"white", 91.25}, {"fluorescent", 139.0}}) {
        SCOPED_TRACE(name);
        const std::string file = Written(dir, velto::cli::Format::cgats, s, {percent}, std::string(name) + ".cgats");
        const CgatsTable ours = ParseCgats(ReadFile(file));
        EXPECT_EQ(ours.keywords.at("SPECTRAL_NORM"), "1");
        EXPECT_NEAR(ours.percent(0, "nm550"), percent, 1e-9);
        const ReadingFile back = ReadReadingFile(file);
        EXPECT_NEAR(back.readings.at(0).spectrum.values.at(19), percent, 1e-9);
        EXPECT_TRUE(back.series.readNotes.empty());
        // An earlier velto's file of the same reading: percent, by its norm.
        std::string text = ReadFile(file);
        text = std::regex_replace(text, std::regex("SPECTRAL_NORM\t\"1\""), "SPECTRAL_NORM\t\"100\"");
        std::string spectral;
        const std::size_t row = text.find("BEGIN_DATA\n") + 11;
        std::vector<std::string> cells = Split(text.substr(row, text.find('\n', row) - row), '\t');
        for (std::size_t i = cells.size() - 43; i < cells.size(); ++i) {
            cells[i].clear();
            velto::cli::AppendFixed(cells[i], percent);
        }
        for (std::size_t i = 0; i < cells.size(); ++i) spectral += (i ? "\t" : "") + cells[i];
        text.replace(row, text.find('\n', row) - row, spectral);
        const std::string earlier = dir.File(std::string("earlier-") + name + ".cgats");
        WriteFile(earlier, text);
        EXPECT_NEAR(ReadReadingFile(earlier).readings.at(0).spectrum.values.at(19), percent, 1e-9);
        if (OnPath("txt2ti3").empty()) continue;
        const Outcome convert = RunProgram(OnPath("txt2ti3"), {file, dir.File(name)});
        ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
        const CgatsTable argyll = ParseCgats(ReadFile(dir.File(std::string(name) + ".ti3")));
        ASSERT_EQ(argyll.rows.size(), 1u);
        for (int nm = 360; nm <= 780; nm += 10)
            EXPECT_NEAR(argyll.value(0, "SPEC_" + std::to_string(nm)), percent, 0.01) << nm;
    }
    if (OnPath("txt2ti3").empty()) GTEST_SKIP() << "ArgyllCMS (Debian: argyll) is not installed";
}

// The CGATS writer leaves out what it does not know, names itself as
// ORIGINATOR and another program's readings as READINGS_ORIGINATOR, which
// velto reads back as the readings' originator.
TEST(ToolFileRecords, TheCgatsWriterLeavesOutWhatIsUnknownAndSaysWhoseTheReadingsAre) {
    velto::test::TempDir dir;
    velto::cli::Series s;
    s.originator = "SpectroShop 3.1";
    const std::string file = Written(dir, velto::cli::Format::cgats, s, {50}, "unknown.cgats");
    const std::string text = ReadFile(file);
    for (const char* keyword : {"CREATED", "INSTRUMENTATION", "MEASUREMENT_PORT", "SERIAL_NUMBER"})
        EXPECT_EQ(text.find(std::string("\n") + keyword), std::string::npos) << keyword;
    EXPECT_EQ(text.find("\"\"\n"), std::string::npos);
    const CgatsTable t = ParseCgats(text);
    EXPECT_EQ(t.keywords.at("ORIGINATOR"), velto::cli::VeltoOriginator());
    EXPECT_EQ(t.keywords.at("READINGS_ORIGINATOR"), "SpectroShop 3.1");
    EXPECT_EQ(ReadReadingFile(file).series.originator, "SpectroShop 3.1");
    // velto's own readings: no second originator.
    s.originator = velto::cli::VeltoOriginator();
    s.created = "2027-01-02T10:00:00.000Z";
    s.model = "Halvo";
    const std::string own = Written(dir, velto::cli::Format::cgats, s, {50}, "own.cgats");
    const CgatsTable o = ParseCgats(ReadFile(own));
    EXPECT_EQ(o.keywords.count("READINGS_ORIGINATOR"), 0u);
    EXPECT_EQ(o.keywords.at("CREATED"), "2027-01-02T10:00:00.000Z");
    EXPECT_EQ(o.keywords.at("INSTRUMENTATION"), "Halvo");
    EXPECT_EQ(ReadReadingFile(own).series.originator, velto::cli::VeltoOriginator());
}

// Other programs' files read as docs/velto.md says: ArgyllCMS's
// TARGET_INSTRUMENT names the model; CGATS's structure words in lower
// case; a JSON line that states a unit after one that states none refused
// in true words; an uneven grid refused saying what velto reads.
TEST(ToolFileRecords, OtherProgramsFilesReadAsTheDocsSay) {
    velto::test::TempDir dir;
    std::string ti3 = "CTI3\nTARGET_INSTRUMENT \"X-Rite i1 Pro 2\"\nSPECTRAL_NORM \"100\"\nbegin_data_format\n"
                      "sample_id sample_loc";
    for (int nm = 380; nm <= 730; nm += 10) ti3 += " SPEC_" + std::to_string(nm);
    ti3 += "\nend_data_format\nbegin_data\n1 A1";
    for (int nm = 380; nm <= 730; nm += 10) ti3 += " 50";
    ti3 += "\nend_data\n";
    const std::string file = dir.File("lower.data");
    WriteFile(file, ti3);
    const ReadingFile read = ReadReadingFile(file);
    EXPECT_EQ(read.series.model, "X-Rite i1 Pro 2");
    ASSERT_EQ(read.readings.size(), 1u);
    EXPECT_NEAR(read.readings[0].spectrum.values.at(5), 50, 1e-9);
    // (txt2ti3's conversion names its own instrument whatever the file's:
    // no model.)
    const std::string converted = dir.File("converted.ti3");
    WriteFile(converted, std::regex_replace(ti3, std::regex("CTI3\n"), "CTI3\nORIGINATOR \"Argyll target\"\n"));
    EXPECT_EQ(ReadReadingFile(converted).series.model, "");

    const std::string state = dir.File("state"), jsonl = dir.File("v.jsonl");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-n", "2", "-o", jsonl}).status, 0);
    const std::vector<std::string> lines = SplitLines(ReadFile(jsonl));
    ASSERT_EQ(lines.size(), 2u);
    const std::string noUnit = std::regex_replace(lines[0], std::regex("\"unit\":\"percent\","), "");
    ASSERT_NE(noUnit, lines[0]);
    const struct {
        std::string text, said;
    } refusals[] = {
        {noUnit + "\n" + lines[1] + "\n", ":2: \"unit\" is \"percent\", where line 1 states no unit: velto reads a file "
                                          "whose lines all state one unit, or none of them"},
        {lines[1] + "\n" + noUnit + "\n", ":2: no \"unit\", which line 1 states"},
        {std::regex_replace(lines[0], std::regex("\\[360,370,380,"), "[360,370,390,") + "\n",
         ":1: the wavelengths are not evenly spaced (\"wavelengths\" element 3): " + velto::cli::kReadsEvenGrid},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.said);
        const std::string f = dir.File("odd.jsonl");
        WriteFile(f, r.text);
        const Outcome c = RunVelto({"compare", jsonl, f});
        EXPECT_EQ(c.status, 2);
        EXPECT_NE(c.err.find(r.said), std::string::npos) << c.err;
    }
    // The uneven grid in CGATS and CSV, in the same words.
    std::string cgats = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm380 nm390 nm410\nEND_DATA_FORMAT\nBEGIN_DATA\n1 5 5 5\nEND_DATA\n";
    WriteFile(dir.File("uneven.cgats"), cgats);
    WriteFile(dir.File("uneven.csv"), "sample,380,390,410\n1,5,5,5\n");
    for (const char* f : {"uneven.cgats", "uneven.csv"}) {
        const Outcome c = RunVelto({"compare", jsonl, dir.File(f)});
        EXPECT_EQ(c.status, 2);
        EXPECT_NE(c.err.find("(390 nm, then 410 nm): " + velto::cli::kReadsEvenGrid), std::string::npos) << c.err;
    }
}

}  // namespace file_records_test
