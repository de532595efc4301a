// The QC report from files as other programs write them, each read as the
// lot and as the standard against the velto file it holds the readings
// of: reflectance as factors, a CxF3 file declaring ISO-8859-1, a UTF-8
// byte-order mark, a Latin-1 name no declaration tells, lower-case CGATS
// field names, spectra off velto's grid (385-725 and 380-730 nm) and a
// spreadsheet's CSV; the unit of a file's spectra told by what it records
// (velto's own files of a black and a white sample, a brightened sample
// in factors, a black lot in percent), and a CxF3 object of colour values
// only, named as left out, each odd record first, in the middle and at the
// end. Each page prints the names and sample numbers, the colour
// differences against the velto file (none beyond the interpolation's),
// how the spectra reached velto's grid, and a warning of what reading
// repaired, scaled or left out; compare's three outputs say the same.
// Then the refusals in each format's words, and the colour of a spectrum
// off the grid, held to colour-science's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ColorModel.h"
#include "Formats.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/CompareOutputs.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

#include <velto/velto.hpp>

namespace report_file_readings_test {

using namespace velto::tool_test;

// A smooth reflectance in percent of sample k at nm: a rising edge and a
// broad band, as paints and inks give.
double Reflectance(int k, double nm) {
    return 5 + 60 / (1 + std::exp(-(nm - 540 - 25 * k) / 28.0)) + 12 * std::exp(-std::pow((nm - 460 + 10 * k) / 55.0, 2));
}

// The odd sample of a lot, at a place of its own: a black one (L* about
// 10, every value under 1.5 %), a brightened white (one value above 150 %,
// as an optical brightener gives), or one of a black lot's.
enum class Odd { none, black, brightened };
double BlackValue(int k, double nm) { return 1.0 + 0.05 * k + 0.4 * (nm - 360) / 420; }
double BrightenedValue(double nm) { return 88 + 70 * std::exp(-std::pow((nm - 440) / 25, 2)); }

// The samples of a lot in percent: sample k's reflectance at nm, the odd
// sample at `place`.
struct Lot {
    Odd odd = Odd::none;
    int place = -1;
    bool allBlack = false;  // a black lot: every sample black
    double at(int k, double nm) const {
        if (allBlack) return BlackValue(k, nm);
        if (k == place && odd == Odd::black) return BlackValue(k, nm);
        if (k == place && odd == Odd::brightened) return BrightenedValue(nm);
        return Reflectance(k, nm);
    }
    // The colour of sample k (its spectrum at 10 nm from 360 to 780 nm).
    std::array<double, 3> colour(int k, velto::ColorSpace space, velto::Observer observer = velto::Observer::ten_degree,
                                 velto::Illuminant illuminant = velto::Illuminant::d65) const {
        std::vector<double> v;
        for (int nm = 360; nm <= 780; nm += 10) v.push_back(at(k, nm));
        return velto::color(v, velto::Range{360, 780, 10}, space, observer, illuminant).values;
    }
    std::array<double, 3> lab(int k) const { return colour(k, velto::ColorSpace::lab); }
};

const std::vector<std::string> kNames = {"Rot M\xC3\xBCller", "Gr\xC3\xBCn", "Blau"};

// A value as the files write it: six decimals.
std::string Six(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// A CGATS file of the three samples from start to end at step nm, each
// value divided by `divisor`, its fields as given (SAMPLE_ID, SAMPLE_NAME,
// the spectral fields' prefix), after `head`; with `lab` each sample's
// L*a*b* (under D50 and the 2-degree observer, which `head` then names)
// before its spectrum.
std::string Cgats(int start, int end, int step, double divisor = 1, const std::string& head = "CGATS.17\n",
                  const std::string& id = "SAMPLE_ID", const std::string& name = "SAMPLE_NAME",
                  const std::string& prefix = "nm", const std::vector<std::string>& names = kNames, const Lot& lot = {},
                  bool lab = false, bool xyz = false) {
    std::string t = head + "ORIGINATOR \"QC 4.1\"\nNUMBER_OF_FIELDS " +
                    std::to_string(2 + (lab || xyz ? 3 : 0) + (end - start) / step + 1) + "\nBEGIN_DATA_FORMAT\n" + id +
                    " " + name + (lab ? " LAB_L LAB_A LAB_B" : xyz ? " XYZ_X XYZ_Y XYZ_Z" : "");
    for (int nm = start; nm <= end; nm += step) t += " " + prefix + std::to_string(nm);
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n";
    for (int k = 0; k < 3; ++k) {
        t += std::to_string(k + 1) + " \"" + names[static_cast<std::size_t>(k)] + "\"";
        if (lab || xyz)
            for (double v : lot.colour(k, lab ? velto::ColorSpace::lab : velto::ColorSpace::xyz, velto::Observer::two_degree,
                                       velto::Illuminant::d50))
                t += " " + Six(v);
        for (int nm = start; nm <= end; nm += step) t += " " + Six(lot.at(k, nm) / divisor);
        t += "\n";
    }
    return t + "END_DATA\n";
}

// The same samples in CxF3 (reflectance factors), after the given XML
// declaration; with `colourOnly` an object of L*a*b* alone at that place
// among them (the samples' own after it).
std::string Cxf(const std::string& declaration, const std::vector<std::string>& names = kNames, int colourOnly = -1) {
    std::string t = declaration + "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">\n"
                                  "<cc:FileInformation><cc:Creator>Lab Export 2</cc:Creator></cc:FileInformation>\n"
                                  "<cc:Resources><cc:ObjectCollection>\n";
    int id = 0;
    for (int k = 0; k < 3; ++k) {
        if (k == colourOnly)
            t += "<cc:Object ObjectType=\"Standard\" Name=\"Nur Lab\" Id=\"" + std::to_string(++id) +
                 "\"><cc:ColorValues><cc:ColorCIELab ColorSpecification=\"cs\"><cc:L>50</cc:L><cc:A>2</cc:A><cc:B>3</cc:B>"
                 "</cc:ColorCIELab></cc:ColorValues></cc:Object>\n";
        t += "<cc:Object ObjectType=\"Standard\" Name=\"" + names[static_cast<std::size_t>(k)] + "\" Id=\"" +
             std::to_string(++id) + "\"><cc:ColorValues><cc:ReflectanceSpectrum ColorSpecification=\"cs\" StartWL=\"360\">";
        for (int nm = 360; nm <= 780; nm += 10) t += (nm == 360 ? "" : " ") + Six(Reflectance(k, nm) / 100);
        t += "</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>\n";
    }
    return t + "</cc:ObjectCollection>\n<cc:ColorSpecificationCollection><cc:ColorSpecification Id=\"cs\">"
               "<cc:MeasurementSpec><cc:WavelengthRange StartWL=\"360\" Increment=\"10\"/></cc:MeasurementSpec>"
               "</cc:ColorSpecification></cc:ColorSpecificationCollection></cc:Resources>\n</cc:CxF>\n";
}

// Another program's CSV and JSON Lines of the lot in factors, each
// sample's L*a*b* recorded beside its spectrum (D65, 10-degree observer).
std::string CsvOfFactors(const Lot& lot) {
    std::string t = "sample,name,L*,a*,b*";
    for (int nm = 360; nm <= 780; nm += 10) t += "," + std::to_string(nm);
    for (int k = 0; k < 3; ++k) {
        t += "\n" + std::to_string(k + 1) + "," + kNames[static_cast<std::size_t>(k)];
        for (double v : lot.lab(k)) t += "," + Six(v);
        for (int nm = 360; nm <= 780; nm += 10) t += "," + Six(lot.at(k, nm) / 100);
    }
    return t + "\n";
}
std::string JsonLinesOfFactors(const Lot& lot) {
    std::string t;
    for (int k = 0; k < 3; ++k) {
        const auto lab = lot.lab(k);
        t += "{\"sample\":" + std::to_string(k + 1) + ",\"name\":\"" + kNames[static_cast<std::size_t>(k)] +
             "\",\"space\":\"Lab\",\"color\":{\"L*\":" + Six(lab[0]) + ",\"a*\":" + Six(lab[1]) + ",\"b*\":" + Six(lab[2]) +
             "},\"wavelengths\":[";
        for (int nm = 360; nm <= 780; nm += 10) t += (nm == 360 ? "" : ",") + std::to_string(nm);
        t += "],\"spectrum\":[";
        for (int nm = 360; nm <= 780; nm += 10) t += (nm == 360 ? "" : ",") + Six(lot.at(k, nm) / 100);
        t += "]}\n";
    }
    return t;
}

// The lot as velto's own writer writes it in a format (its colour under D65
// and the 10-degree observer beside each spectrum), with `edit` applied
// to the text: velto's file as an earlier velto wrote it, before its
// files stated their unit.
std::string Velto(velto::cli::Format format, const Lot& lot, const velto::test::TempDir& dir,
                  const std::function<std::string(std::string)>& edit = nullptr) {
    velto::cli::Series s;
    s.originator = "velto";
    s.start = 360;
    s.bands = 43;
    std::vector<velto::cli::Reading> readings(3);
    for (int k = 0; k < 3; ++k) {
        velto::cli::Reading& r = readings[static_cast<std::size_t>(k)];
        r.sample = k + 1;
        r.name = kNames[static_cast<std::size_t>(k)];
        r.spectrum.start = 360;
        for (int nm = 360; nm <= 780; nm += 10) r.spectrum.values.push_back(lot.at(k, nm));
        velto::cli::ComputeColors(r, velto::cli::ColorCondition{});
    }
    const std::string path = dir.File("written." + std::string(velto::cli::FormatName(format)));
    {
        velto::cli::Output out(path, true);
        const auto writer = velto::cli::MakeWriter(format, s, out);
        for (const velto::cli::Reading& r : readings) writer->add(r);
        writer->finish();
        out.close();
    }
    const std::string text = ReadFile(path);
    return edit ? edit(text) : text;
}

// UTF-8 text as ISO-8859-1 (its characters are all Latin-1's).
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
        else out += utf8[i];
    }
    return out;
}

const char* const kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const char* const kBom = "\xEF\xBB\xBF";

// A file as another program writes it, against velto's reading of the
// same samples.
struct Row {
    const char* what;
    const char* file;  // its name
    // Its text and velto's CGATS of the samples it holds as velto reads
    // them (in percent, on the file's grid at 10 nm), with the odd record
    // at the place given (-1 for a file of none).
    std::function<std::string(int, const velto::test::TempDir&)> text;
    std::function<std::string(int)> velto;
    // What the page prints: the names, the Spectra row of its block, the
    // notes of what reading did, with their lines (0 for none; "the
    // samples' file" or "the standard's file" before each); the largest
    // dE00 against velto's file.
    std::vector<std::string> names;
    const char* spectra;
    std::function<std::vector<std::pair<int, std::string>>(int)> notes;
    double dE00;
    std::vector<int> places = {-1};
    // The lot's sample numbers on the page: the file's own (1, 2, 3 but
    // for a file that leaves one out).
    std::function<std::vector<std::string>(int)> numbers = [](int) { return std::vector<std::string>{"1", "2", "3"}; };
};

const char* const kTensAsTheyAre = "360 to 780 nm at 10-nm steps, taken as they are";

// Notes of a row, the same at every place.
std::function<std::vector<std::pair<int, std::string>>(int)> Notes(std::vector<std::pair<int, std::string>> notes) {
    return [notes](int) { return notes; };
}
// velto's CGATS of a lot, wherever its odd record is: in percent, as it
// states.
std::function<std::string(int)> VeltoOf(Odd odd, bool allBlack = false, double times = 1) {
    return [=](int place) {
        Lot lot{odd, place, allBlack};
        return Cgats(360, 780, 10, 1 / times, "CGATS.17\nSPECTRAL_NORM \"100\"\n", "SAMPLE_ID", "SAMPLE_NAME", "nm",
                     kNames, lot);
    };
}
std::function<std::string(int)> Plain() { return VeltoOf(Odd::none); }

const std::string kByRecordedLab = "the L* the file records beside its spectra are those of reflectance factors (0 to 1): "
                                   "read as factors, in percent a hundred times that";
// The note of a file told factors by its values alone: its highest value
// (its reading, its wavelength), its lightest reading's L* as read and as
// percent.
std::string ByValues(const char* most, int reading, int nm, int lightest, const char* asFactors, const char* asPercent) {
    return std::string("every reflectance is at most ") + most + " (reading " + std::to_string(reading) + ", at " +
           std::to_string(nm) +
           " nm) and the file states no unit and records no colour: read as reflectance factors (0 to 1), in percent "
           "a hundred times that, its lightest reading (" + std::to_string(lightest) + ") at L* " + asFactors + "; read as percent it would be at L* " +
           asPercent + " (a file of dark samples only): a file in percent states its unit";
}

const std::vector<Row>& FileRows() {
    using velto::test::TempDir;
    static const std::vector<Row> rows = {
        {"CGATS of reflectance factors (0 to 1)", "factors.cgats", [](int, const TempDir&) { return Cgats(360, 780, 10, 100); },
         Plain(), kNames, kTensAsTheyAre, Notes({{0, ByValues("0.6499", 1, 780, 1, "70.56", "3.75")}}), 1e-3},
        {"ArgyllCMS CGATS of factors stating SPECTRAL_NORM", "norm.ti3",
         [](int, const TempDir&) {
             return Cgats(360, 780, 10, 100, "CTI3\nSPECTRAL_NORM \"1.0\"\n", "SAMPLE_ID", "SAMPLE_LOC", "SPEC_");
         },
         Plain(), kNames, kTensAsTheyAre, Notes({}), 1e-3},
        {"CGATS of lower-case field names", "lower.cgats",
         [](int, const TempDir&) { return Cgats(360, 780, 10, 1, "CGATS.17\n", "sample_id", "sample_name", "NM"); },
         Plain(), kNames, kTensAsTheyAre, Notes({}), 1e-3},
        {"CGATS after a UTF-8 byte-order mark", "bom.cgats", [](int, const TempDir&) { return kBom + Cgats(360, 780, 10); },
         Plain(), kNames, kTensAsTheyAre, Notes({}), 1e-3},
        {"CGATS of a Latin-1 name, which nothing declares", "latin1.cgats",
         [](int, const TempDir&) { return Latin1(Cgats(360, 780, 10)); }, Plain(),
         {"Rot M\xEF\xBF\xBDller", "Gr\xEF\xBF\xBDn", "Blau"}, kTensAsTheyAre,
         Notes({{9, "the name of sample 1 holds bytes that are not UTF-8; each is read as U+FFFD"},
                {10, "the name of sample 2 holds bytes that are not UTF-8; each is read as U+FFFD"}}),
         1e-3},
        {"CxF3 declaring ISO-8859-1", "latin1.cxf",
         [](int, const TempDir&) { return Latin1(Cxf("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")); }, Plain(),
         kNames, kTensAsTheyAre, Notes({}), 1e-3},
        {"CxF3 after a UTF-8 byte-order mark", "bom.cxf", [](int, const TempDir&) { return kBom + Cxf(kUtf8Declaration); },
         Plain(), kNames, kTensAsTheyAre, Notes({}), 1e-3},
        {"CGATS at 385 to 725 nm", "off.cgats", [](int, const TempDir&) { return Cgats(385, 725, 10); }, Plain(), kNames,
         "385 to 725 nm at 10-nm steps, interpolated (Sprague) at the tens of nm from 390 to 720 nm; the ends repeated: "
         "the value at 385 nm for 360 to 380 nm, that at 725 nm for 730 to 780 nm",
         Notes({}), 0.02},
        {"CGATS at 380 to 730 nm", "short.cgats", [](int, const TempDir&) { return Cgats(380, 730, 10); }, Plain(), kNames,
         "380 to 730 nm at 10-nm steps, taken as they are; the ends repeated: the value at 380 nm for 360 to 370 nm, "
         "that at 730 nm for 740 to 780 nm",
         Notes({}), 0.02},
        {"CGATS at 5 nm from 385 nm", "five.cgats", [](int, const TempDir&) { return Cgats(385, 725, 5); }, Plain(), kNames,
         "385 to 725 nm at 5-nm steps, every other value taken (those at the tens of nm, 390 to 720 nm); the ends "
         "repeated: the value at 385 nm for 360 to 380 nm, that at 725 nm for 730 to 780 nm",
         Notes({}), 0.02},
        // The unit told by what the file records, each odd record first,
        // in the middle and at the end.
        {"CGATS of factors with a brightened sample (one value above 1.5), L*a*b* recorded under D50", "bright.cgats",
         [](int place, const TempDir&) {
             return Cgats(360, 780, 10, 100, "CGATS.17\nILLUMINATION_NAME \"D50\"\nOBSERVER_ANGLE \"2\"\n", "SAMPLE_ID",
                          "SAMPLE_NAME", "nm", kNames, Lot{Odd::brightened, place}, true);
         },
         VeltoOf(Odd::brightened), kNames, kTensAsTheyAre, Notes({{0, kByRecordedLab}}), 1e-3, {0, 1, 2}},
        {"CGATS of factors with a brightened sample, XYZ alone recorded under D50", "bright-xyz.cgats",
         [](int place, const TempDir&) {
             return Cgats(360, 780, 10, 100, "CGATS.17\nILLUMINATION_NAME \"D50\"\nOBSERVER_ANGLE \"2\"\n", "SAMPLE_ID",
                          "SAMPLE_NAME", "nm", kNames, Lot{Odd::brightened, place}, false, true);
         },
         VeltoOf(Odd::brightened), kNames, kTensAsTheyAre,
         Notes({{0, "the Y the file records beside its spectra are those of reflectance factors (0 to 1): read as "
                    "factors, in percent a hundred times that"}}),
         1e-3, {0, 1, 2}},
        {"CSV of factors with a brightened sample, L*a*b* recorded", "bright.csv",
         [](int place, const TempDir&) { return CsvOfFactors(Lot{Odd::brightened, place}); }, VeltoOf(Odd::brightened),
         kNames, kTensAsTheyAre, Notes({{0, kByRecordedLab}}), 1e-3, {0, 1, 2}},
        {"JSON Lines of factors with a brightened sample, its colour recorded", "bright.jsonl",
         [](int place, const TempDir&) { return JsonLinesOfFactors(Lot{Odd::brightened, place}); },
         VeltoOf(Odd::brightened), kNames, kTensAsTheyAre, Notes({{0, kByRecordedLab}}), 1e-3, {0, 1, 2}},
        {"CGATS of a black lot in percent (every value under 1.5), L*a*b* recorded", "black-lab.cgats",
         [](int, const TempDir&) {
             return Cgats(360, 780, 10, 1, "CGATS.17\nILLUMINATION_NAME \"D50\"\nOBSERVER_ANGLE \"2\"\n", "SAMPLE_ID",
                          "SAMPLE_NAME", "nm", kNames, Lot{Odd::none, -1, true}, true);
         },
         VeltoOf(Odd::none, true), kNames, kTensAsTheyAre, Notes({}), 1e-3},
        {"CGATS of the black lot in percent, no L*a*b*: read by its values, as factors, and warned of", "black.cgats",
         [](int, const TempDir&) {
             return Cgats(360, 780, 10, 1, "CGATS.17\n", "SAMPLE_ID", "SAMPLE_NAME", "nm", kNames, Lot{Odd::none, -1, true});
         },
         VeltoOf(Odd::none, true, 100), kNames, kTensAsTheyAre, Notes({{0, ByValues("1.5000", 3, 780, 3, "110.01", "11.15")}}),
         1e-3},
        {"velto's CSV of a black sample among others, as velto wrote it before it stated the unit", "old-black.csv",
         [](int place, const TempDir& dir) {
             return Velto(velto::cli::Format::csv, Lot{Odd::black, place}, dir, [](std::string t) {
                 for (const char* cell : {",unit", ",percent"})
                     for (std::size_t at = t.find(cell); at != std::string::npos; at = t.find(cell)) t.erase(at, std::string(cell).size());
                 return t;
             });
         },
         VeltoOf(Odd::black), kNames, kTensAsTheyAre, Notes({}), 1e-3, {0, 1, 2}},
        {"velto's JSON Lines of a black sample among others, as velto wrote them before they stated the unit",
         "old-black.jsonl",
         [](int place, const TempDir& dir) {
             return Velto(velto::cli::Format::json, Lot{Odd::black, place}, dir, [](std::string t) {
                 for (std::size_t at = t.find(",\"unit\":\"percent\""); at != std::string::npos; at = t.find(",\"unit\":\"percent\""))
                     t.erase(at, std::string(",\"unit\":\"percent\"").size());
                 return t;
             });
         },
         VeltoOf(Odd::black), kNames, kTensAsTheyAre, Notes({}), 1e-3, {0, 1, 2}},
        {"velto's CSV of a black sample among others whose L* reads as factors': its stated unit holds", "stated.csv",
         [](int place, const TempDir& dir) {
             return Velto(velto::cli::Format::csv, Lot{Odd::black, place}, dir, [place](std::string t) {
                 // (The black sample's L* as its values' in factors would give.)
                 const std::size_t row = t.find("\n" + std::to_string(place + 1) + ",");
                 const std::size_t l = t.find(',', t.find(',', t.find(',', row + 1) + 1) + 1) + 1;
                 return t.replace(l, t.find(',', l) - l, "97.0");
             });
         },
         // (And the L* that disagrees with its spectrum is warned of, the
         // spectrum read.)
         VeltoOf(Odd::black), kNames, kTensAsTheyAre,
         [](int place) {
             static const char* const kSpectrum[] = {"10.42, 0.37, 1.24", "10.79, 0.36, 1.21", "11.15, 0.35, 1.17"};
             static const char* const kRecorded[] = {"97.00, 0.37, 1.24", "97.00, 0.36, 1.21", "97.00, 0.35, 1.17"};
             static const char* const kApart[] = {"86.58", "86.21", "85.85"};
             const auto k = static_cast<std::size_t>(place);
             return std::vector<std::pair<int, std::string>>{
                 {place + 2, "sample " + std::to_string(place + 1) + " (" + kNames[k] + "): the L*a*b* the file records (" +
                                 kRecorded[k] + ") differ from its spectrum's under D65 and the 10-degree observer (" +
                                 kSpectrum[k] + ") by " + kApart[k] +
                                 " (as CIELAB): velto reads the spectrum, and computes every colour from it"}};
         },
         1e-3, {0, 1, 2}},
        // Every record on the page or named as left out, numbered as the
        // file numbers it.
        {"CxF3 with an object of L*a*b* only", "colour-only.cxf",
         [](int place, const TempDir&) { return Cxf(kUtf8Declaration, kNames, place); }, Plain(), kNames, kTensAsTheyAre,
         [](int place) {
             return std::vector<std::pair<int, std::string>>{
                 {5 + place, "object " + std::to_string(place + 1) + " of the file (\"Nur Lab\", Id " +
                                 std::to_string(place + 1) +
                                 ") holds no ReflectanceSpectrum, only colour values: it is left out (velto compares "
                                 "spectra)"}};
         },
         1e-3, {0, 1, 2},
         [](int place) {
             std::vector<std::string> n;
             for (int id = 1; id <= 4; ++id)
                 if (id != place + 1) n.push_back(std::to_string(id));
             return n;
         }},
        // An object marked as a standard among objects of another type (a
        // lot and its standard in one export): a reading as any other,
        // said of its own sample, in the middle and at the ends.
        {"CxF3 with one object marked Standard among Targets", "marked.cxf",
         [](int place, const TempDir&) {
             std::string t = Cxf(kUtf8Declaration);
             const std::string standard = "ObjectType=\"Standard\"", target = "ObjectType=\"Target\"";
             int k = 0;
             for (std::size_t at = t.find(standard); at != std::string::npos; at = t.find(standard, at + 1))
                 if (k++ != place) t.replace(at, standard.size(), target);
             return t;
         },
         Plain(), kNames, kTensAsTheyAre,
         [](int place) {
             const std::string n = std::to_string(place + 1);
             return std::vector<std::pair<int, std::string>>{
                 {5 + place, "object " + n + " of the file (\"" + kNames[static_cast<std::size_t>(place)] + "\", Id " + n +
                                 ") is marked ObjectType=\"Standard\" among objects of another type: velto reads it as "
                                 "sample " + n + ", each object a reading: among the samples it is compared as one; give "
                                 "the standard as a file of its own (velto compare STANDARD SAMPLES)"}};
         },
         1e-3, {0, 1, 2}},
    };
    return rows;
}

// The checks of one file against velto's, as the lot and as the standard.
void ExpectReadInItsOwnTerms(const Row& row, int place, const std::string& file, const std::string& velto,
                             const velto::test::TempDir& dir, int& pages) {
    for (const bool asLot : {true, false}) {
        SCOPED_TRACE(std::string(row.what) + (place < 0 ? "" : ", the odd sample at " + std::to_string(place + 1)) +
                     (asLot ? ", as the lot" : ", as the standard"));
        const std::string html = dir.File("p" + std::to_string(++pages) + ".html");
        const Outcome c = RunVelto({"compare", asLot ? velto : file, asLot ? file : velto, "--report", html});
        ASSERT_EQ(c.status, 0) << c.err;
        const std::string page = ReadFile(html);
        const Rows block = BlockRows(page, asLot ? "header" : "header standard");
        const Rows own = BlockRows(page, asLot ? "header standard" : "header");
        EXPECT_EQ(Unescaped(ValueIn(block, "Spectra")), row.spectra);
        EXPECT_EQ(Unescaped(ValueIn(own, "Spectra")), kTensAsTheyAre);
        // (The lot's names and numbers in the table.)
        EXPECT_EQ(All(page, "<td class=\"name\">([^<]*)</td>"), asLot ? row.names : kNames);
        const std::vector<std::string> ofStandard = {"1", "2", "3"};
        EXPECT_EQ(All(page, "<tbody><tr[^>]*><td class=\"n\">([0-9]+)</td>"), asLot ? row.numbers(place) : ofStandard);
        const std::vector<std::string> totals = All(page, "<td class=\"n\">([^<]*)</td><td class=\"verdict\">");
        ASSERT_EQ(totals.size(), 3u);
        for (const std::string& t : totals) EXPECT_LT(std::fabs(std::stod(t)), row.dE00) << t;
        // (Each note on the page as on standard error.)
        std::vector<std::string> expected;
        for (const auto& [line, note] : row.notes(place)) {
            expected.push_back(std::string(asLot ? "the samples' file" : "the standard's file") +
                               (line ? ", line " + std::to_string(line) : std::string()) + ": " + note + ".");
            EXPECT_NE(c.err.find(file + (line ? ":" + std::to_string(line) : std::string()) + ": warning: " + note),
                      std::string::npos)
                << c.err;
        }
        EXPECT_EQ(Warnings(page), expected);
        // (compare's outputs say what the page says.)
        ExpectOutputsSayWhatThePageSays(asLot ? velto : file, asLot ? file : velto, page);
    }
}

TEST(ToolReportFileReadings, EachFileIsReadInItsOwnTermsAsLotAndAsStandard) {
    velto::test::TempDir dir;
    int pages = 0, files = 0;
    for (const Row& row : FileRows())
        for (const int place : row.places) {
            // (velto's reading of the same samples: CGATS of percent, or
            // its own CxF3 for the CxF3 files of the plain lot.)
            const std::string ext = row.file;
            const bool cxf = ext.size() > 4 && ext.substr(ext.size() - 4) == ".cxf";
            const std::string file = dir.File(std::to_string(++files) + "-" + row.file),
                              velto = dir.File(std::to_string(files) + (cxf ? "-ref.cxf" : "-ref.cgats"));
            WriteFile(file, row.text(place, dir));
            WriteFile(velto, cxf ? Cxf(kUtf8Declaration) : row.velto(place));
            ExpectReadInItsOwnTerms(row, place, file, velto, dir, pages);
        }
}

// velto's own files of a black and a white sample, each a target exported
// in every format velto writes and read back against the file it was
// saved from: the differences none, no warning of the unit (the black one
// read a hundred times too light before).
TEST(ToolReportFileReadings, VeltosOwnExportsOfABlackAndAWhiteSampleReadAsWritten) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    int target = 4;
    for (const Odd odd : {Odd::black, Odd::brightened}) {
        // (The standard as a lab's CGATS gives it, its L*a*b* recorded:
        // L* about 10, and a white of L* about 98.)
        const std::string standard = dir.File(odd == Odd::black ? "black_standard.txt" : "white_standard.txt");
        const Lot lot{odd, 0};
        std::string t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B";
        for (int nm = 360; nm <= 740; nm += 10) t += " nm" + std::to_string(nm);
        t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n1 \"" + std::string(odd == Odd::black ? "black" : "white") + "\"";
        for (double v : lot.lab(0)) t += " " + Six(v);
        for (int nm = 360; nm <= 740; nm += 10) t += " " + Six(lot.at(0, nm));
        WriteFile(standard, t + "\nEND_DATA\n");
        EXPECT_NEAR(lot.lab(0)[0], odd == Odd::black ? 10 : 98, 2.5);
        const std::string n = std::to_string(++target);
        const Outcome s = RunVelto({"--state", state, "target", "Nerro_1", "save", n, standard});
        ASSERT_EQ(s.status, 0) << s.err;
        for (const char* ext : {"csv", "jsonl", "cgats", "cxf"}) {
            SCOPED_TRACE(standard + " as ." + ext);
            const std::string exported = dir.File(std::string(odd == Odd::black ? "black." : "white.") + ext);
            ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_1", "export", n, "-o", exported}).status, 0);
            const std::string json = dir.File(std::string("c-") + ext + n + ".json");
            const Outcome c = RunVelto({"compare", standard, exported, "-o", json});
            ASSERT_EQ(c.status, 0) << c.err;
            EXPECT_EQ(c.err.find("factors"), std::string::npos) << c.err;
            const nlohmann::json doc = nlohmann::json::parse(ReadFile(json));
            EXPECT_LE(doc.at("rows").at(0).at("total").get<double>(), 0.01);
            for (const auto& w : doc.at("warnings")) EXPECT_EQ(w.get<std::string>().find("factors"), std::string::npos) << w;
        }
    }
}

// Files whose format the first word does not tell are read by their
// extension's reader, whose words refuse them: a spreadsheet's CSV, and
// colour-science's one of a spectrum a column; a CGATS file named .csv is
// still CGATS. An XML declaration of an encoding velto does not read, and
// a CxF3 file of percent where it holds factors (naming the object, as
// every refusal of an object's content does) or a CSV that states factors
// over values in percent, are refused in words that say what to do.
TEST(ToolReportFileReadings, ARefusalSpeaksTheFormatsOwnWords) {
    velto::test::TempDir dir;
    WriteFile(dir.File("ref.cgats"), Cgats(360, 780, 10));
    std::string percentCxf = Cxf(kUtf8Declaration);
    percentCxf.replace(percentCxf.find(">0."), 9, ">85.00000");  // (its first value)
    // A spectrum at 7.5-nm steps from 380 to 725 nm in each format, which
    // every reader refuses naming its step and grid (a reader that took
    // its whole wavelengths alone saw 15-nm steps).
    std::string cgats = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID", csv = "sample", json = "{\"wavelengths\":[", values;
    for (int i = 0; i < 47; ++i) {
        char nm[16];
        std::snprintf(nm, sizeof nm, "%g", 380 + 7.5 * i);
        cgats += std::string(" nm") + nm;
        csv += std::string(",") + nm;
        json += (i ? "," : "") + std::string(nm);
        values += (i ? " " : "") + Six(Reflectance(0, 380 + 7.5 * i));
    }
    std::string commas = values;
    for (char& ch : commas) ch = ch == ' ' ? ',' : ch;
    cgats += "\nEND_DATA_FORMAT\nBEGIN_DATA\n1 " + values + "\nEND_DATA\n";
    csv += "\n1," + commas + "\n";
    json += "],\"spectrum\":[" + commas + "]}\n";
    std::string cxf = Cxf(kUtf8Declaration);
    const std::string tens = "Increment=\"10\"";
    cxf = cxf.replace(cxf.find(tens), tens.size(), "Increment=\"7.5\"");
    const std::string steps = ": the spectra are at 7.5-nm steps from 380 to 725 nm; velto reads spectra at 10-nm steps, or at "
                              "1, 2 or 5 nm (brought to the 10-nm wavelengths), each at a whole nm";
    // (And JSON Lines whose lines state two units.)
    const std::string units = "{\"unit\":\"percent\",\"wavelengths\":[400,410],\"spectrum\":[50,51]}\n"
                              "{\"unit\":\"factors\",\"wavelengths\":[400,410],\"spectrum\":[0.5,0.51]}\n";
    const struct {
        const char* file;
        std::string text, said;
    } cases[] = {
        {"seven.cgats", cgats, "seven.cgats:2" + steps},
        {"seven.csv", csv, "seven.csv:1" + steps},
        {"seven.jsonl", json, "seven.jsonl:1" + steps},
        {"seven.cxf", cxf,
         "seven.cxf:5: object 1 of the file (\"Rot M\xC3\xBCller\", Id 1): the spectra are at 7.5-nm steps from 360 to 675 nm; velto reads spectra at 10-nm steps, or at 1, 2 "
         "or 5 nm (brought to the 10-nm wavelengths), each at a whole nm"},
        {"units.jsonl", units,
         "units.jsonl:2: \"unit\" is \"factors\", another unit than line 1's: velto reads a file of one unit"},
        {"v2_lot_sheet.csv", "Probe,Name,400,410,420\n1,a,10,20,30\n2,b,11,21,31\n3,c,12,22,32\n",
         "v2_lot_sheet.csv:1: the first column is \"Probe\", not \"sample\"; velto reads CSV of one reading a row, its "
         "first column \"sample\" and a column headed by each wavelength in nm"},
        {"colour.csv", "wavelength,s1,s2\n380,0.1,0.2\n390,0.1,0.2\n",
         "colour.csv:1: the first column is \"wavelength\": a CSV of one spectrum a column (as colour-science writes)"},
        {"sjis.cxf", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<cc:CxF/>\n",
         "sjis.cxf:1: the XML declaration names the encoding shift_jis: velto reads XML in UTF-8, UTF-16, ISO-8859-1 or "
         "windows-1252"},
        {"percent.cxf", percentCxf,
         "percent.cxf:5: object 1 of the file (\"Rot M\xC3\xBCller\", Id 1): a reflectance factor of 85 at 360 nm (CxF3 "
         "holds factors, 0 to 1): the file's spectra seem written in percent: velto reads CxF3 spectra as factors; write "
         "each value divided by 100 (52.3 % as 0.523), or give velto the readings as CGATS, CSV or JSON Lines, which "
         "state their unit"},
        {"factors.csv", "sample,name,unit,400,410\n1,a,factors,0.5,0.51\n2,b,factors,0.4,85\n",
         "factors.csv:3: sample 2: a reflectance factor of 85 at 410 nm (the file states factors, 0 to 1): the file's "
         "spectra seem written in percent: state their unit as percent (CSV's unit column, JSON Lines' \"unit\" key)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(dir.File(c.file), c.text);
        const Outcome o = RunVelto({"compare", dir.File("ref.cgats"), dir.File(c.file)});
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("not a CGATS file"), std::string::npos) << o.err;
    }
    WriteFile(dir.File("cgats.csv"), Cgats(360, 780, 10));
    const Outcome o = RunVelto({"compare", dir.File("ref.cgats"), dir.File("cgats.csv"), "--tolerance", "0.001"});
    EXPECT_EQ(o.status, 0) << o.err;
    // (A spreadsheet's CSV told by its beginning in any case, whatever its
    // name.)
    WriteFile(dir.File("sheet.txt"), "Sample,Name,400,410,420\n1,a,10,20,30\n2,b,11,21,31\n3,c,12,22,32\n");
    const Outcome sheet = RunVelto({"compare", dir.File("ref.cgats"), dir.File("sheet.txt"), "--format", "json"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const nlohmann::json doc = nlohmann::json::parse(sheet.out);
    EXPECT_EQ(doc.at("rows").at(2).at("name"), "c");
}

// A file of factors that records the L* of its spectra in percent is a
// black lot's, read as it stands; one whose L* are those of factors is
// scaled, and says so.
TEST(ToolReportFileReadings, RecordedLightnessTellsABlackLotFromFactors) {
    velto::test::TempDir dir;
    // (The L*a*b* recorded are those of the spectrum in percent.)
    std::vector<double> percent;
    for (int nm = 360; nm <= 780; nm += 10) percent.push_back(1 + (nm - 360) / 840.0);
    const std::array<double, 3> lab =
        velto::color(percent, velto::Range{360, 780, 10}, velto::ColorSpace::lab, velto::Observer::ten_degree,
                     velto::Illuminant::d65)
            .values;
    EXPECT_NEAR(lab[0], 10.4, 0.5);
    auto file = [&](double scale) {
        std::string t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B";
        for (int nm = 360; nm <= 780; nm += 10) t += " nm" + std::to_string(nm);
        t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n1 black";
        for (double v : lab) t += " " + std::to_string(v);
        for (double v : percent) t += " " + std::to_string(scale * v);
        return t + "\nEND_DATA\n";
    };
    const std::string black = dir.File("black.cgats"), factors = dir.File("factors.cgats");
    WriteFile(black, file(1));
    WriteFile(factors, file(0.01));
    const velto::cli::ReadingFile b = velto::cli::ReadReadingFile(black), f = velto::cli::ReadReadingFile(factors);
    EXPECT_NEAR(b.readings.at(0).spectrum.values.at(0), 1, 1e-9);
    EXPECT_TRUE(b.series.readNotes.empty());
    EXPECT_NEAR(f.readings.at(0).spectrum.values.at(0), 1, 1e-9);
    ASSERT_EQ(f.series.readNotes.size(), 1u);
    EXPECT_EQ(f.series.readNotes[0].text,
              "the L* the file records beside its spectra are those of reflectance factors (0 to 1): read as factors, in "
              "percent a hundred times that");
}

// The colour of spectra off velto's grid (385-725 and 380-730 nm at 10
// nm) as velto reads them, held to the colour colour-science (ASTM E308)
// gives the file's own spectra, within 0.01 dE00 (D65, 10-degree
// observer).
TEST(ToolReportFileReadings, OffGridColourIsColourSciencesOwn) {
    velto::test::TempDir dir;
    const std::vector<std::string> files = {dir.File("off.cgats"), dir.File("short.cgats")};
    WriteFile(files[0], Cgats(385, 725, 10, 1, "CGATS.17\n", "SAMPLE_ID", "SAMPLE_NAME", "nm", {"a", "b", "c"}));
    WriteFile(files[1], Cgats(380, 730, 10, 1, "CGATS.17\n", "SAMPLE_ID", "SAMPLE_NAME", "nm", {"a", "b", "c"}));
    // velto's L*a*b* of each spectrum, as arguments of the script.
    std::vector<std::string> args;
    for (const std::string& f : files) {
        args.push_back(f);
        for (const velto::cli::Reading& r : velto::cli::ReadReadingFile(f).readings) {
            const velto::cli::Spectrum& s = r.spectrum;
            const auto lab = velto::color(s.values, velto::Range{s.start, s.end(), s.step}, velto::ColorSpace::lab,
                                          velto::Observer::ten_degree, velto::Illuminant::d65)
                                 .values;
            for (double v : lab) args.push_back(std::to_string(v));
        }
    }
    const Outcome cs = RunColourScience(
        dir.File("lab.py"),
        "import warnings\n"
        "warnings.simplefilter('ignore')\n"
        "import colour, numpy as np\n"
        "cmfs = colour.MSDS_CMFS['CIE 1964 10 Degree Standard Observer']\n"
        "white = colour.CCS_ILLUMINANTS['CIE 1964 10 Degree Standard Observer']['D65']\n"
        "a = sys.argv[2:]\n"
        "while a:\n"
        "    path, a = a[0], a[1:]\n"
        "    for name, sd in colour.io.read_sds_from_xrite_file(path).items():\n"
        "        sd = colour.SpectralDistribution(sd.values / 100, sd.wavelengths)\n"
        "        lab = colour.XYZ_to_Lab(colour.sd_to_XYZ(sd, cmfs, colour.SDS_ILLUMINANTS['D65']) / 100, white)\n"
        "        ours, a = np.array([float(v) for v in a[:3]]), a[3:]\n"
        "        print(path, name, '%.5f' % colour.delta_E(ours, lab, method='CIE 2000'))\n",
        args);
    if (cs.status == 77) GTEST_SKIP() << cs.out;
    ASSERT_EQ(cs.status, 0) << cs.out << cs.err;
    const std::vector<std::string> lines = SplitLines(cs.out);
    ASSERT_EQ(lines.size(), 6u) << cs.out;
    for (const std::string& line : lines) EXPECT_LT(std::stod(line.substr(line.rfind(' ') + 1)), 0.01) << line;
}

}  // namespace report_file_readings_test
