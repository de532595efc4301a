// What velto says when something is wrong, and the exit status that tells
// it: 2 for a wrong command line or a file that cannot be read (the message
// names the file and the line), 3 when the library refuses (the function,
// its return code and the code's VELTO_RET_ name, with what to do).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Formats.h"
#include "Session.h"
#include "support/ParamNames.h"
#include "support/SimulatedModels.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

// A case: the arguments ("@" stands for the case's folder), the status, and
// texts the message must hold. Each case's folder holds a calibrated
// Halvo_1 state, a reading "good.cgats", and the files of kFiles.
struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> message;
};

const std::pair<const char*, const char*> kFiles[] = {
    {"bad-number.cgats",
     "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400 nm410\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\n"
     "BEGIN_DATA\n1 50.0 51.0\n2 50.0 fifty\nEND_DATA\n"},
    {"cut-short.cgats", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400 nm410\nEND_DATA_FORMAT\nBEGIN_DATA\n1 50 51\n"},
    {"four-nm.ti3",
     "CTI3\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPEC_400 SPEC_404 SPEC_408\nEND_DATA_FORMAT\n"
     "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 50 51 52\nEND_DATA\n"},
    {"cut-row.csv", "sample,name,time,L*,a*,b*,400,410\n1,a,t,1,2,3,50,51\n2,b,t,1,2"},
    {"far.csv", "sample,name,time,L*,a*,b*,700,710,720,730,740,750,760,770,780,790\n"},
    {"broken.json", "{\"sample\": 1, \"wavelengths\": [400, 410], \"spectrum\": [50, 51]}\n{\"sample\": 2,\n"},
    {"state/Jekra_1.state", "velto state 1\nCDT_0_WhiteCalId\t1234567\nno tab here\n"},
    // A number that is not finite, in each reader's format.
    {"nan.cgats",
     "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400 nm410\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\n"
     "BEGIN_DATA\n1 50.0 51.0\n2 50.0 nan\nEND_DATA\n"},
    {"inf.ti3",
     "CTI3\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPEC_400 SPEC_410\nEND_DATA_FORMAT\n"
     "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 -inf 51\nEND_DATA\n"},
    {"inf.csv", "sample,name,time,L*,a*,b*,400,410\n1,a,t,1,2,3,50,51\n2,b,t,1,2,3,Infinity,51\n"},
    {"huge.json",
     "{\"sample\": 1, \"wavelengths\": [400, 410], \"spectrum\": [50, 51]}\n"
     "{\"sample\": 2, \"wavelengths\": [400, 410], \"spectrum\": [50, 1e999]}\n"},
    // (The words some writers put for such numbers, which JSON does not hold.)
    {"nan.json",
     "{\"sample\": 1, \"wavelengths\": [400, 410], \"spectrum\": [50, 51]}\n"
     "{\"sample\": 2, \"wavelengths\": [400, 410], \"spectrum\": [50, NaN]}\n"},
    {"minus-infinity.json", "{\"sample\": 1, \"wavelengths\": [400, 410], \"spectrum\": [-Infinity, 51]}\n"},
    // A standard of one SCE spectrum.
    {"sce.cgats",
     "CGATS.17\nKEYWORD \"SPECULAR_COMPONENT\"\nSPECULAR_COMPONENT \"SCE\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME nm400 "
     "nm410 nm420\nEND_DATA_FORMAT\nBEGIN_DATA\n1 std 50 51 52\nEND_DATA\n"},
};

const ErrorCase kErrors[] = {
    {"UnknownModelListsTheModels", {"info", "Halvo9"}, 3,
     {"Halvo9: VeltoSDK_Connect returned 10 (VELTO_RET_NO_DEVICE", "is no simulated model", "Halvo_1 Halvo_2", "Vardix"}},
    {"SerialDeviceThatDoesNotOpen", {"info", "/dev/velto-no-such-device"}, 3,
     {"VeltoSDK_Connect returned 100 (VELTO_RET_CONNECTION_ERROR", "/dev/velto-no-such-device did not open"}},
    {"ModelWithoutTargets", {"target", "Rilko_1", "list"}, 2, {"Rilko_1 stores no targets", "\"targets: none\""}},
    {"CallTheModelDoesNotOffer", {"--state", "@/state", "calibrate", "Wexo_1", "--gloss"}, 3,
     {"VeltoSDK_PerformGlossCalibration returned 30 (VELTO_RET_NOT_SUPPORTED", "this model does not offer it"}},
    {"ReadingOfAnotherGridIsNoTarget", {"--state", "@/state", "target", "Dorvo_1", "save", "1", "@/good.cgats"}, 2,
     {"the reading runs from 360 to 740 nm; Dorvo_1 stores targets of 400 to 700 nm"}},
    {"NoSubcommand", {}, 2, {"A subcommand is required"}},
    {"UnknownFormat", {"measure", "Halvo_1", "--format", "xml"}, 2, {"--format", "xml"}},
    {"UnknownIlluminant", {"measure", "Halvo_1", "--illuminant", "D66"}, 2, {"\"D66\" is not one of A, C, D50, D65"}},
    {"ObserverNeitherTwoNorTen", {"measure", "Halvo_1", "--observer", "5"}, 2, {"\"5\" is not one of 2, 10"}},
    {"ToleranceWithoutReference", {"measure", "Halvo_1", "--tolerance", "1"}, 2, {"--tolerance requires --reference"}},
    {"NoCountOfZero", {"measure", "Halvo_1", "-n", "0"}, 2, {"--count"}},
    {"ExistingOutputKept", {"--state", "@/state", "measure", "Halvo_1", "-o", "@/good.cgats"}, 2,
     {"@/good.cgats exists already: give --force"}},
    {"ExistingPlotKept", {"--state", "@/state", "measure", "Halvo_1", "--plot", "@/good.cgats"}, 2,
     {"@/good.cgats exists already: give --force"}},
    {"MissingFile", {"compare", "@/none.cgats", "@/good.cgats"}, 2, {"@/none.cgats: cannot be read"}},
    {"NumberNamesTheLine", {"compare", "@/good.cgats", "@/bad-number.cgats"}, 2,
     {"@/bad-number.cgats:9: nm410 is not a number: fifty"}},
    {"CutShortNamesTheEnd", {"compare", "@/good.cgats", "@/cut-short.cgats"}, 2,
     {"@/cut-short.cgats:6: the file ends before END_DATA"}},
    {"AnotherPitchIsRefused", {"compare", "@/good.cgats", "@/four-nm.ti3"}, 2,
     {"@/four-nm.ti3:3: the spectra are at 4-nm steps from 400 to 408 nm; velto reads spectra at 10-nm steps, or at 1, 2 or 5 nm"}},
    {"BeyondTheEnginesRange", {"compare", "@/good.cgats", "@/far.csv"}, 2, {"@/far.csv:1: the spectra run from 700 to 790 nm"}},
    {"CutRowIsLeftOutWithAWarning", {"compare", "@/cut-row.csv", "@/cut-row.csv"}, 0,
     {"@/cut-row.csv:3: warning: the file ends inside this row", "the 1 reading before it is read"}},
    {"JsonLineNamesTheLine", {"compare", "@/good.cgats", "@/broken.json"}, 2, {"@/broken.json:2: not a JSON object"}},
    // A number that is not finite: refused naming the file, the line and
    // the field, in a standard, a sample and a reference alike.
    {"NotFiniteInACgatsStandard", {"compare", "@/nan.cgats", "@/good.cgats"}, 2,
     {"@/nan.cgats:9: nm410 is not a finite number: nan"}},
    {"NotFiniteInACgatsSample", {"compare", "@/good.cgats", "@/nan.cgats", "--tolerance", "1"}, 2,
     {"@/nan.cgats:9: nm410 is not a finite number: nan"}},
    {"NotFiniteInATi3Sample", {"compare", "@/good.cgats", "@/inf.ti3"}, 2,
     {"@/inf.ti3:8: SPEC_400 is not a finite number: -inf"}},
    {"NotFiniteInACsvSample", {"compare", "@/good.cgats", "@/inf.csv"}, 2,
     {"@/inf.csv:3: the value at 400 nm is not a finite number: Infinity"}},
    {"NotFiniteInAJsonLinesSample", {"compare", "@/good.cgats", "@/huge.json"}, 2,
     {"@/huge.json:2: a number that is not finite: 1e999"}},
    {"NotFiniteWordInAJsonLinesSample", {"compare", "@/good.cgats", "@/nan.json"}, 2,
     {"@/nan.json:2: a number that is not finite: NaN (JSON has no NaN or infinity)"}},
    {"NotFiniteWordInAJsonLinesStandard", {"compare", "@/minus-infinity.json", "@/good.cgats"}, 2,
     {"@/minus-infinity.json:1: a number that is not finite: Infinity"}},
    {"NotFiniteInACgatsReference", {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/nan.cgats"}, 2,
     {"@/nan.cgats:9: nm410 is not a finite number: nan"}},
    {"NotFiniteInATi3Reference", {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/inf.ti3"}, 2,
     {"@/inf.ti3:8: SPEC_400 is not a finite number: -inf"}},
    {"NotFiniteInACsvReference", {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/inf.csv"}, 2,
     {"@/inf.csv:3: the value at 400 nm is not a finite number: Infinity"}},
    {"NotFiniteInAJsonLinesReference",
     {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/huge.json", "--tolerance", "1"}, 2,
     {"@/huge.json:2: a number that is not finite: 1e999"}},
    {"CorruptStateNamesTheLine", {"--state", "@/state", "info", "Jekra_1"}, 2,
     {"@/state/Jekra_1.state:3: a line without a tab", "--reset"}},
    // The parser's own messages: plain ranges, the nearest name for a typo,
    // the subcommand that takes an option.
    {"CountTakesOneOrMore", {"measure", "Halvo_1", "-n", "0"}, 2, {"--count: takes 1 or more, not 0"}},
    {"IntervalTakesZeroOrMore", {"measure", "Halvo_1", "--interval", "-1"}, 2, {"--interval: takes 0 or more, not -1"}},
    {"AverageTakesOneOrMore", {"measure", "Halvo_1", "--average", "0"}, 2, {"--average: takes 1 or more, not 0"}},
    {"ToleranceTakesANumber", {"measure", "Halvo_1", "--tolerance", "abc"}, 2, {"--tolerance: takes a number, not abc"}},
    {"SubcommandTypoSuggested", {"mesure", "Halvo_1"}, 2, {"mesure is no subcommand of velto: did you mean measure?"}},
    {"OptionTypoSuggested", {"measure", "Halvo_1", "--formt", "csv"}, 2,
     {"--formt is no option of measure: did you mean --format?"}},
    {"OptionOfOtherSubcommands", {"info", "Halvo_1", "--tolerance-l", "1"}, 2,
     {"--tolerance-l is an option of measure and compare, not of info"}},
    {"TermToleranceWithoutReference", {"measure", "Halvo_1", "--tolerance-h", "1"}, 2,
     {"--tolerance-h requires --reference"}},
    {"CmcFactorsMalformed", {"compare", "@/good.cgats", "@/good.cgats", "--cmc", "2"}, 2,
     {"--cmc: takes l:c, two positive numbers (2:1, 1:1), not 2"}},
    {"CmcBesideAnotherEquation", {"compare", "@/good.cgats", "@/good.cgats", "--cmc", "2:1", "--equation", "dE00"}, 2,
     {"--cmc is the CMC equation's factors; --equation dE00 says another equation"}},
    {"FactorsOfCmcRefused", {"compare", "@/good.cgats", "@/good.cgats", "--equation", "CMC", "--factors", "1:1:1"}, 2,
     {"--factors are dE94's, dE00's and dE94GM's; CMC takes --cmc L:C"}},
    {"TermTolerancesNeedTerms", {"compare", "@/good.cgats", "@/good.cgats", "--equation", "dEHunter", "--tolerance-c", "1"}, 2,
     {"--tolerance-l, -c and -h need an equation with lightness, chroma and hue terms", "dEHunter has none"}},
    {"CompareFormatContradictsTheFile", {"compare", "@/good.cgats", "@/good.cgats", "--format", "csv", "-o", "@/r.json"}, 2,
     {"--format csv contradicts -o @/r.json (a json file by its extension)"}},
    {"CompareWritesNoOtherFormat", {"compare", "@/good.cgats", "@/good.cgats", "-o", "@/r.cxf"}, 2,
     {"-o @/r.cxf: compare does not write .cxf files; it writes text (.txt), .csv, or .json (or --format "
      "text|csv|json)"}},
    {"CompareFormatOfNoReport", {"compare", "@/good.cgats", "@/good.cgats", "--format", "cgats"}, 2,
     {"--format: \"cgats\" is not one of text, csv, json"}},
    {"SamplesFileMissing", {"--state", "@/state", "measure", "Halvo_1", "--samples", "@/none.txt"}, 2,
     {"@/none.txt: cannot be read"}},
    {"SamplesAndCountExclude", {"measure", "Halvo_1", "--samples", "-n", "3"}, 2, {"excludes"}},
    {"TargetOfAModelWithoutTargets", {"--state", "@/state", "measure", "Rilko_1", "--reference", "target:1"}, 3,
     {"VELTO_RET_NOT_SUPPORTED"}},
    {"TargetRowPastTheEnd", {"--state", "@/state", "target", "Halvo_1", "save", "3", "@/good.cgats", "4"}, 2,
     {"@/good.cgats holds 1 reading, no row 4"}},
    {"TargetRowZero", {"--state", "@/state", "target", "Halvo_1", "save", "3", "@/good.cgats", "0"}, 2,
     {"ROW: takes 1 or more, not 0"}},
    {"TargetRowNotFinite", {"--state", "@/state", "target", "Halvo_1", "save", "3", "@/good.cgats", "inf"}, 2,
     {"ROW: takes a number, not inf"}},
    {"EmptyTargetSlotSaysSo", {"--state", "@/state", "target", "Halvo_1", "delete", "7"}, 1,
     {"target 7 was empty: nothing deleted"}},
    {"TargetPastTheModelsNumbers", {"--state", "@/state", "target", "Halvo_1", "delete", "70000"}, 3,
     {"VeltoSDK_DeleteTargetData returned 25", "target 70000: the model stores targets 1 to "}},
    {"NameReadAsAnotherModelIsSaid", {"--state", "@/state", "info", "Halvo_9"}, 0,
     {"note: Halvo_9 is read as the simulated model " + velto::test::NewestModel("Halvo")}},
    {"SerialPortNamesItsDevice", {"--state", "@/state", "info", "COM146"}, 3,
     {"VeltoSDK_Connect returned 100", "serial port 'COM146'", "did not open"}},
    {"UnknownOutputMode", {"--output-mode", "constant", "info", "Halvo_1"}, 2, {"\"constant\" is not one of varying, fixed"}},
    // No output over a file the run reads, by name, another spelling or a
    // link, --force or not ("link.cgats", "link.csv" and "link.svg" are
    // links to good.cgats).
    {"OutputOverItsReference",
     {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/good.cgats", "-o", "@/good.cgats", "--force"}, 2,
     {"-o @/good.cgats is the file of --reference (@/good.cgats), which this run reads", "not even with --force"}},
    {"OutputOverItsReferenceThroughALink",
     {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/good.cgats", "-o", "@/link.cgats", "--force"}, 2,
     {"-o @/link.cgats is the file of --reference"}},
    {"PlotOverItsReferenceSpelledAnotherWay",
     {"--state", "@/state", "measure", "Halvo_1", "--reference", "@/state/../good.cgats", "--plot", "@/link.svg",
      "--force"},
     2, {"--plot @/link.svg is the file of --reference"}},
    {"OutputOverTheSampleNames",
     {"--state", "@/state", "measure", "Halvo_1", "--samples", "@/good.cgats", "-o", "@/good.cgats", "--force"}, 2,
     {"-o @/good.cgats is the file of --samples"}},
    {"OutputOverTheState",
     {"--state", "@/state", "measure", "Halvo_1", "--format", "csv", "-o", "@/state/Halvo_1.state", "--force"}, 2,
     {"-o @/state/Halvo_1.state is the file of the saved state of Halvo_1"}},
    {"ExportOverTheState",
     {"--state", "@/state", "target", "Halvo_1", "export", "1", "-o", "@/state/Halvo_1.state", "--force"}, 2,
     {"-o @/state/Halvo_1.state is the file of the saved state of Halvo_1"}},
    {"CompareOverItsFiles", {"compare", "@/good.cgats", "@/good.cgats", "-o", "@/link.csv", "--force"}, 2,
     {"-o @/link.csv is the file of STANDARD"}},
    {"PlotOverItsFile", {"plot", "@/good.cgats", "-o", "@/link.svg", "--force"}, 2, {"-o @/link.svg is the file of FILE"}},
    // An SCE row is no target; the advice names only what the model takes
    // (Halvo_1 offers no choice of specular).
    {"TargetOfAnSceRowAdvisesWhatTheModelTakes", {"--state", "@/state", "target", "Halvo_1", "save", "1", "@/sce.cgats"}, 2,
     {"@/sce.cgats: row 1 (std) holds a spectrum of the specular component SCE, no SCI one",
      "compare with the file itself instead: velto measure Halvo_1 --reference @/sce.cgats\n"}},
    // SCI+SCE readings against a standard of one SCE spectrum: the note
    // names the component the standard holds and the readings that meet
    // it under the other.
    {"AnSceStandardsNoteNamesSce",
     {"--state", "@/state", "measure", "Rilko_1", "--calibrate", "--specular", "sci+sce", "--reference", "@/sce.cgats", "-o",
      "@/lot.cgats"},
     0,
     {"velto: the standard @/sce.cgats holds one spectrum (SCE): the SCI readings are compared with it, not with an SCI "
      "standard, so their differences include the specular component's\n"}},
};

std::string InFolder(const std::string& text, const std::string& folder) {
    std::string out;
    for (char c : text) out += c == '@' ? folder : std::string(1, c);
    return out;
}

class ToolErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ToolErrors, StatusAndMessage) {
    const ErrorCase& c = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--format", "cgats", "-o",
                        dir.File("good.cgats")})
                  .status,
              0);
    for (const auto& [name, text] : kFiles) WriteFile(dir.File(name), text);
    for (const char* link : {"link.cgats", "link.csv", "link.svg"}) std::filesystem::create_symlink(dir.File("good.cgats"), dir.File(link));
    const std::string stateBefore = ReadFile(dir.File("state/Halvo_1.state"));
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(InFolder(a, dir.path()));
    const std::string before = ReadFile(dir.File("good.cgats"));
    const Outcome r = RunVelto(args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    for (const std::string& part : c.message)
        EXPECT_NE(r.err.find(InFolder(part, dir.path())), std::string::npos) << InFolder(part, dir.path()) << "\n" << r.err;
    EXPECT_EQ(ReadFile(dir.File("good.cgats")), before) << "an existing file is never overwritten";
    EXPECT_EQ(ReadFile(dir.File("state/Halvo_1.state")), stateBefore) << "nor the state by a refused run";
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolErrors, ::testing::ValuesIn(kErrors), velto::test::CaseName{});

TEST(ToolErrors, ForceOverwritesVersionAndHelpSucceed) {
    velto::test::TempDir dir;
    const std::string file = dir.File("reading.csv"), state = dir.File("state");
    WriteFile(file, "old\n");
    const Outcome forced = RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--format", "csv", "-o", file, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(SplitLines(ReadFile(file)).size(), 2u);

    const Outcome version = RunVelto({"--version"});
    EXPECT_EQ(version.status, 0);
    VeltoVersion v{};
    ASSERT_EQ(VeltoSDK_GetSDKVersion(&v), VELTO_RET_OK);
    EXPECT_EQ(version.out,
              "velto " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.free) + "\n");

    // The manual names every subcommand, and each answers --help.
    const Outcome help = RunVelto({"help"});
    EXPECT_EQ(help.status, 0);
    for (const char* sub : {"list", "info", "calibrate", "measure", "compare", "target"}) {
        EXPECT_NE(help.out.find(std::string(sub)), std::string::npos) << sub;
        const Outcome own = RunVelto({sub, "--help"});
        EXPECT_EQ(own.status, 0) << sub;
        EXPECT_NE(own.out.find("Usage"), std::string::npos) << sub << own.out;
    }
    for (const char* part : {"EXIT STATUS", "130", "STATE", "XDG_STATE_HOME", "PORTS", "A QC SESSION"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    // FILES describes every file format velto writes, each by its name and
    // its extensions.
    const std::size_t files = help.out.find("\nFILES\n");
    ASSERT_NE(files, std::string::npos);
    const std::string filesPart = help.out.substr(files, help.out.find("\n\n", files + 1) - files);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(velto::cli::Format::cxf); ++i) {
        const velto::cli::FormatEntry& f = velto::cli::EntryOf(static_cast<velto::cli::Format>(i));
        if (f.terminal) continue;
        EXPECT_NE(filesPart.find("\n  " + std::string(f.name) + " "), std::string::npos) << f.name << filesPart;
        for (const std::string& ext : Words(std::string(f.extensions)))
            EXPECT_NE(filesPart.find("." + ext), std::string::npos) << ext;
    }
    // --reset says what it erases.
    const Outcome main = RunVelto({"--help"});
    EXPECT_NE(main.out.find("--reset"), std::string::npos) << main.out;
    EXPECT_NE(main.out.find("erases a simulated instrument's saved calibration, settings and stored"), std::string::npos)
        << main.out;
}

}  // namespace

// A serial port given its device through VeltoSDK_COM<n> is named with
// the device in velto's words, so that a technician sees which line it
// tried; a name with leading zeros is its line (COM0147 is COM147), so it
// is named with that line's device, not one its own spelling's variable
// names.
TEST(ToolErrorsOfAPort, ASerialPortMappedToADeviceNamesTheDevice) {
    const std::string device = "/dev/velto-no-such-device";
    const ScopedEnv mapped("VeltoSDK_COM147", device);
    for (const char* port : {"COM147", "COM0147", "COM00147"}) {
        const Outcome o = RunVelto({"info", port});
        EXPECT_EQ(o.status, 3) << port << o.err;
        EXPECT_TRUE(Contains(o.err, "velto: " + std::string(port) + " (" + device + "): VeltoSDK_Connect returned 100"))
            << port << o.err;
    }
}

// A serial port that no variable maps is named with the device its line
// opens by default.
TEST(ToolErrorsOfAPort, AnUnmappedSerialPortNamesItsLinesDevice) {
    const ScopedEnv unmapped("VeltoSDK_COM148", "");
    const ScopedEnv spelled("VeltoSDK_COM0148", "");
    const Outcome o = RunVelto({"info", "COM0148"});
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_TRUE(Contains(o.err, "velto: COM0148 (/dev/ttyS147): VeltoSDK_Connect returned 100")) << o.err;
}

// A serial name with leading zeros whose own variable names another device
// than its line's: velto gives the library's cause and the variable to set,
// not a device that did not open.
TEST(ToolErrorsOfAPort, ALeadingZeroNameWhoseVariableNamesAnotherDeviceSaysWhichToSet) {
    const ScopedEnv line("VeltoSDK_COM149", "/dev/velto-149-line-none");
    const ScopedEnv spelled("VeltoSDK_COM0149", "/dev/velto-149-other-none");
    const Outcome o = RunVelto({"info", "COM0149"});
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_TRUE(Contains(o.err, "VeltoSDK_Connect returned 100 (VELTO_RET_CONNECTION_ERROR")) << o.err;
    EXPECT_TRUE(Contains(o.err, "VeltoSDK_COM0149 names another device than COM0149 opens, the device of its line "
                                "COM149"))
        << o.err;
    EXPECT_TRUE(Contains(o.err, "so 'COM0149' was not connected: set VeltoSDK_COM149 to that device to connect it"))
        << o.err;
    // (Nothing is opened: the line's device is not said to have failed.)
    EXPECT_FALSE(Contains(o.err, "/dev/velto-149-line-none did not open")) << o.err;
}

namespace {

// A call whose link met another instrument: velto names that instrument
// in the words of the line (a serial line is never reopened: another
// instrument answers on it; over TCP the link reopened to the address) and
// says no check of the cable helps, in place of "the link to the
// instrument broke"; another lost link keeps those words.
TEST(ToolErrorsOfALink, AnotherInstrumentOnTheLinkIsNamedInTheWordsOfTheLine) {
    const struct {
        const char* port;
        const char* said;
        const char* not_said;
    } lines[] = {
        {"IP127.0.0.9", "the link reopened to another instrument at that address (serial number 41000102, "
                        "product Halvo), not the one velto connected",
         "serial line"},
        {"COM7", "another instrument answers on that serial line (serial number 41000102, product Halvo), not "
                 "the one velto connected",
         "reopen"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.port);
        const std::string detail = velto::detail::other_instrument_detail(line.port, 41000102, "Halvo");
        for (const velto::errc code : {velto::errc::connection_error, velto::errc::no_device}) {
            const std::string text =
                velto::cli::DescribeRefusal(velto::Error(code, "VeltoSDK_PollingMeasurement", detail), line.port);
            EXPECT_NE(text.find(line.said), std::string::npos) << text;
            EXPECT_EQ(text.find(line.not_said), std::string::npos) << text;
            EXPECT_EQ(text.find("the link to the instrument broke"), std::string::npos) << text;
        }
        const std::string lost = velto::cli::DescribeRefusal(
            velto::Error(velto::errc::connection_error, "VeltoSDK_PollingMeasurement"), line.port);
        EXPECT_NE(lost.find("the link to the instrument broke"), std::string::npos) << lost;
    }
}

}  // namespace
