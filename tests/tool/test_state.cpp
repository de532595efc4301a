// A simulated instrument behaves like a real one across runs: the state
// folder (--state, $XDG_STATE_HOME/velto, ~/.local/state/velto) keeps its
// calibration and its stored targets, written atomically; --fresh starts
// from the model's default state.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace {

using namespace velto::tool_test;
namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ToolState, TheFolderIsXdgStateHomeThenHomeAndTheFileIsReplacedWhole) {
    velto::test::TempDir dir;
    const struct {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string folder;
    } cases[] = {
        {"XDG_STATE_HOME", dir.File("xdg"), dir.File("home1"), dir.File("xdg") + "/velto"},
        {"HOME", std::nullopt, dir.File("home2"), dir.File("home2") + "/.local/state/velto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        velto::test::EnvVarGuard xdg("XDG_STATE_HOME", c.xdg);
        velto::test::EnvVarGuard home("HOME", c.home);
        ASSERT_EQ(RunVelto({"calibrate", "Halvo_1"}).status, 0);
        EXPECT_EQ(FilesIn(c.folder), std::vector<std::string>{"Halvo_1.state"});
        EXPECT_EQ(ReadFile(c.folder + "/Halvo_1.state").rfind("velto state 1\n", 0), 0u);
        // The next run finds it calibrated, and replaces the file: nothing
        // else is left in the folder.
        const Outcome next = RunVelto({"measure", "Halvo_1"});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(FilesIn(c.folder), std::vector<std::string>{"Halvo_1.state"});
    }
}

TEST(ToolState, ResetErasesTheSavedStateOnlyWhenConfirmed) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Nerro_2"}).status, 0);
    // Not on a terminal: refused without --yes, and the state kept.
    const Outcome unconfirmed = RunVelto({"--state", state, "--reset", "measure", "Nerro_2"});
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_NE(unconfirmed.err.find("--reset erases the saved calibration, settings and stored targets of Nerro_2"),
              std::string::npos)
        << unconfirmed.err;
    EXPECT_NE(unconfirmed.err.find("give --yes as well"), std::string::npos) << unconfirmed.err;
    EXPECT_EQ(RunVelto({"--state", state, "measure", "Nerro_2"}).status, 0) << "still calibrated";
    const Outcome fresh = RunVelto({"--state", state, "--reset", "--yes", "measure", "Nerro_2"});
    EXPECT_EQ(fresh.status, 3);
    EXPECT_NE(fresh.err.find("VELTO_RET_NOT_CALIBRATED"), std::string::npos) << fresh.err;
    // The fresh state was kept: uncalibrated again.
    const Outcome after = RunVelto({"--state", state, "measure", "Nerro_2"});
    EXPECT_EQ(after.status, 3);
    // Each model has a file of its own.
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Rilko_2"}).status, 0);
    EXPECT_EQ(FilesIn(state), (std::vector<std::string>{"Nerro_2.state", "Rilko_2.state"}));
}

// At --reset's question on a terminal, Ctrl-C ends velto at once with
// status 130, nothing erased.
TEST(ToolState, CtrlCAtTheResetQuestionEndsVeltoAtOnceErasingNothing) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Nerro_2"}).status, 0);
    const std::string saved = ReadFile(state + "/Nerro_2.state");
    OnTerminal t({"--state", state, "--reset", "measure", "Nerro_2"});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Erase them? [y/N] ")) << t.output();
    const auto signalled = std::chrono::steady_clock::now();
    t.signal(SIGINT);
    ASSERT_TRUE(t.waitFor("nothing erased")) << t.output();
    const auto took = std::chrono::steady_clock::now() - signalled;
    EXPECT_EQ(t.wait(), 130) << t.output();
    EXPECT_LT(took, std::chrono::seconds(5)) << t.output();
    EXPECT_EQ(ReadFile(state + "/Nerro_2.state"), saved);
    EXPECT_EQ(RunVelto({"--state", state, "measure", "Nerro_2"}).status, 0) << "still calibrated";
}

// The models that store targets; a target saved from a file in one run is
// there in the next, named and coloured as the file's reading, until it is
// deleted.
class ToolTargets : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolTargets, SavedInOneRunShownInTheNextThenDeleted) {
    const std::string model = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), file = dir.File("readings.csv");
    ASSERT_EQ(RunVelto({"--state", state, "measure", model, "--calibrate", "-n", "2", "--name", "blue", "--format", "csv",
                        "-o", file})
                  .status,
              0);
    // Row 2 of the file ("blue-2") as target 7.
    const Outcome save = RunVelto({"--state", state, "target", model, "save", "7", file, "2"});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(save.out, "target 7: blue-2 saved\n");

    const Outcome list = RunVelto({"--state", state, "target", model, "list"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "7  blue-2\n");

    const Outcome show = RunVelto({"--state", state, "target", model, "show", "7"});
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(SplitLines(show.out).at(0), "target 7: blue-2");
    // Its colour: the library's of the file's spectrum.
    const std::vector<std::string> row = Split(SplitLines(ReadFile(file)).at(2), ',');
    const std::vector<std::string> head = Split(SplitLines(ReadFile(file)).at(0), ',');
    std::vector<double> spectrum;
    const std::size_t firstBand = FirstBand(head);
    for (std::size_t i = firstBand; i < EndOfBands(head); ++i) spectrum.push_back(Number(row[i]));
    const int first = static_cast<int>(Number(head[firstBand]));
    double lab[3] = {};
    ASSERT_EQ(VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB, first,
                                      first + 10 * static_cast<int>(spectrum.size() - 1), spectrum.data(), lab),
              VELTO_RET_OK);
    const std::vector<std::string> w = Words(SplitLines(show.out).at(1));
    ASSERT_EQ(w.size(), 10u) << show.out;  // Lab, D65, 10-degree observer: L* x a* y b* z
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Number(w[5 + 2 * i]), lab[i], kPrinted);
    EXPECT_NE(show.out.find(row[firstBand]), std::string::npos) << "the spectrum shown";

    // Measuring goes on as before the save, and the target stays.
    EXPECT_EQ(RunVelto({"--state", state, "measure", model}).status, 0);
    EXPECT_EQ(RunVelto({"--state", state, "target", model, "list"}).out, "7  blue-2\n");

    const Outcome erase = RunVelto({"--state", state, "target", model, "delete", "7"});
    ASSERT_EQ(erase.status, 0) << erase.err;
    EXPECT_EQ(RunVelto({"--state", state, "target", model, "list"}).out, model + " stores no target\n");
}

INSTANTIATE_TEST_SUITE_P(Simulated, ToolTargets,
                         ::testing::Values("Halvo_1", "Halvo_4", "Nerro_1", "Nerro_5", "Lodrix_1", "Lodrix_3", "Jekra_1",
                                           "Jekra_5", "Dorvo_2", "Brask", "Tavik"),
                         velto::test::CaseName{});

// Every model that stores no targets, as the library reports its
// capabilities (velto info's "targets: none"), has each target command
// refused with status 2 in words before any call of the library, as the
// one source says; its state is left as it was.
TEST(ToolState, TargetCommandsOnAModelWithoutTargetsAreRefusedUpFront) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), file = dir.File("std.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-o", file}).status, 0);
    std::size_t without = 0;
    for (const std::string& model : velto::simulated_models()) {
        if (velto::simulate(model).capabilities().targets) continue;
        ++without;
        SCOPED_TRACE(model);
        const Outcome info = RunVelto({"--state", state, "info", model});
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_TRUE(Contains(info.out, "  targets:          none\n")) << info.out;
        const std::vector<std::string> before = FilesIn(state);
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {"list"}, {"show", "1"}, {"save", "1", file}, {"export", "1"}, {"delete", "1"}}) {
            SCOPED_TRACE(command.front());
            std::vector<std::string> args = {"--state", state, "target", model};
            args.insert(args.end(), command.begin(), command.end());
            const Outcome o = RunVelto(args);
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_EQ(o.out, "");
            EXPECT_TRUE(Contains(o.err, "velto: " + model + " stores no targets")) << o.err;
            EXPECT_FALSE(Contains(o.err, "VeltoSDK_")) << "refused before any call: " << o.err;
        }
        EXPECT_EQ(FilesIn(state), before);
    }
    EXPECT_GT(without, 0u);
}

// A CSV file's spectra, one a row, as written (four decimals).
std::vector<std::vector<std::string>> CsvSpectra(const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<std::vector<std::string>> spectra;
    if (lines.empty()) return spectra;
    const std::vector<std::string> head = Split(lines[0], ',');
    const std::size_t first = FirstBand(head), end = EndOfBands(head);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = Split(lines[i], ',');
        spectra.emplace_back(row.begin() + static_cast<std::ptrdiff_t>(std::min(first, row.size())),
                             row.begin() + static_cast<std::ptrdiff_t>(std::min(end, row.size())));
    }
    return spectra;
}

// A target stored before a change of geometry or UV, and one stored under
// it, live on: each later run in a new process lists, shows and measures,
// and each target keeps the spectrum of its row.
struct SettingChange {
    const char* name;
    std::string model;
    std::vector<std::string> setting;
};

const SettingChange kSettingChanges[] = {
    {"Nerro3Sce", "Nerro_3", {"--specular", "sce"}},
    {"Nerro3SciSce", "Nerro_3", {"--specular", "sci+sce"}},
    {"Nerro3UvAdjusted", "Nerro_3", {"--uv", "adjusted"}},
    {"Nerro3Uv7", "Nerro_3", {"--uv", "7"}},
    {"Lodrix3Sce", "Lodrix_3", {"--specular", "sce"}},
    {"Lodrix3SciSce", "Lodrix_3", {"--specular", "sci+sce"}},
    {"Lodrix3UvAdjusted", "Lodrix_3", {"--uv", "adjusted"}},
    {"Lodrix3Uv7", "Lodrix_3", {"--uv", "7"}},
    {"Nerro1SciSce", "Nerro_1", {"--specular", "sci+sce"}},
    {"Lodrix1Sce", "Lodrix_1", {"--specular", "sce"}},
};

class ToolStoredTargets : public ::testing::TestWithParam<SettingChange> {};

TEST_P(ToolStoredTargets, OutliveAChangeOfGeometryOrUvAndAreStoredUnderIt) {
    const SettingChange& c = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), file = dir.File("std.csv");
    const auto velto = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--state", state});
        return RunVelto(args);
    };
    ASSERT_EQ(velto({"measure", c.model, "--calibrate", "-n", "2", "--name", "std", "-o", file}).status, 0);
    const Outcome before = velto({"target", c.model, "save", "1", file, "1"});
    ASSERT_EQ(before.status, 0) << before.err;
    std::vector<std::string> change = {"measure", c.model};
    change.insert(change.end(), c.setting.begin(), c.setting.end());
    const Outcome changed = velto(change);
    ASSERT_EQ(changed.status, 0) << changed.err;
    const Outcome under = velto({"target", c.model, "save", "2", file, "2"});
    EXPECT_EQ(under.status, 0) << under.err;
    EXPECT_EQ(under.out, "target 2: std-2 saved\n");

    for (const std::vector<std::string>& run : std::vector<std::vector<std::string>>{
             {"info", c.model}, {"target", c.model, "show", "1"}, {"target", c.model, "show", "2"},
             {"measure", c.model}, {"measure", c.model, "--reference", "target:1"}}) {
        const Outcome r = velto(run);
        EXPECT_EQ(r.status, 0) << run[0] << " " << run.back() << ": " << r.err;
    }
    const Outcome list = velto({"target", c.model, "list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "1  std\n2  std-2\n");
    const std::vector<std::vector<std::string>> rows = CsvSpectra(ReadFile(file));
    ASSERT_EQ(rows.size(), 2u);
    for (int n : {1, 2}) {
        const std::string exported = dir.File("target" + std::to_string(n) + ".csv");
        const Outcome e = velto({"target", c.model, "export", std::to_string(n), "-o", exported});
        ASSERT_EQ(e.status, 0) << e.err;
        const std::vector<std::vector<std::string>> back = CsvSpectra(ReadFile(exported));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], rows[static_cast<std::size_t>(n - 1)]) << "target " << n << "'s spectrum";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ToolStoredTargets, ::testing::ValuesIn(kSettingChanges), velto::test::CaseName{});

// A stored target the simulated instrument no longer takes (its spectrum
// edited out of range in the state) is named in a warning; the command goes
// on, the target stays in the state, and a delete removes it.
TEST(ToolState, ATargetThatCannotBeStoredAgainIsNamedAndKept) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), file = dir.File("std.csv"), saved = state + "/Nerro_1.state";
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_1", "--calibrate", "--name", "std", "-o", file}).status, 0);
    ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_1", "save", "4", file}).status, 0);
    std::string text = ReadFile(saved);
    const std::size_t record = text.find("\n4\tstd\t");
    ASSERT_NE(record, std::string::npos) << text;
    // (After the name: the first wavelength, the step, then the values.)
    const std::size_t values = text.find('\t', text.find('\t', record + 7) + 1) + 1;
    std::string far;
    for (int i = 0; i < 39; ++i) far += i ? " 400" : "400";
    text.replace(values, text.find('\n', values) - values, far);
    WriteFile(saved, text);

    for (const std::vector<std::string>& run : std::vector<std::vector<std::string>>{
             {"info", "Nerro_1"}, {"measure", "Nerro_1"}, {"target", "Nerro_1", "list"}}) {
        std::vector<std::string> args = {"--state", state};
        args.insert(args.end(), run.begin(), run.end());
        const Outcome r = RunVelto(args);
        EXPECT_EQ(r.status, 0) << run[0] << ": " << r.err;
        EXPECT_NE(r.err.find("warning: target 4 (std) of Nerro_1 cannot be stored again"), std::string::npos)
            << run[0] << ": " << r.err;
        EXPECT_NE(ReadFile(saved).find("\n4\tstd\t"), std::string::npos) << "kept in the state";
    }
    const Outcome erase = RunVelto({"--state", state, "target", "Nerro_1", "delete", "4"});
    EXPECT_EQ(erase.status, 0) << erase.err;
    const Outcome list = RunVelto({"--state", state, "target", "Nerro_1", "list"});
    EXPECT_EQ(list.out, "Nerro_1 stores no target\n") << list.err;
    EXPECT_EQ(list.err, "");
}

// A setting is kept only once a reading under it worked, and the next run
// measures under every setting kept: its file states them over readings
// made under them (no gloss column without gloss). Mode gloss alone gives
// no spectrum: refused before anything is set, saying what to give.
struct KeptSetting {
    const char* name;
    std::vector<std::string> setting;
    int status;
    std::string message;
    std::string specular, uv, mode;  // the next run's, in its file
    bool gloss;                      // the next run's file has a gloss column
};

const KeptSetting kKeptSettings[] = {
    {"ModeColor", {"--mode", "color"}, 0, "", "SCI", "full", "color", false},
    {"UvCutAndModeColor", {"--uv", "cut", "--mode", "color"}, 0, "", "SCI", "cut", "color", false},
    {"GlossAloneRefused", {"--mode", "gloss"}, 2, "give --mode color+gloss", "SCI", "full", "color+gloss", true},
    {"RefusedCombinationKeepsNeither", {"--specular", "sci+sce", "--uv", "7"}, 3, "VeltoSDK_SetUv returned 170", "SCI",
     "full", "color+gloss", true},
};

class ToolKeptSettings : public ::testing::TestWithParam<KeptSetting> {};

TEST_P(ToolKeptSettings, OnlyOnceAReadingWorkedAndMadeAgainByTheNextRun) {
    const KeptSetting& c = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Nerro_3"}).status, 0);
    std::vector<std::string> args = {"--state", state, "measure", "Nerro_3"};
    args.insert(args.end(), c.setting.begin(), c.setting.end());
    const Outcome first = RunVelto(args);
    EXPECT_EQ(first.status, c.status) << first.err;
    EXPECT_NE(first.err.find(c.message), std::string::npos) << first.err;
    const Outcome next = RunVelto({"--state", state, "measure", "Nerro_3", "--format", "csv"});
    ASSERT_EQ(next.status, 0) << next.err;
    const std::vector<std::string> lines = SplitLines(next.out);
    ASSERT_EQ(lines.size(), 2u) << next.out;
    const std::vector<std::string> head = Split(lines[0], ','), row = Split(lines[1], ',');
    const auto column = [&](const std::string& name) {
        const auto at = std::find(head.begin(), head.end(), name);
        return at == head.end() ? std::string("(none)") : row.at(static_cast<std::size_t>(at - head.begin()));
    };
    EXPECT_EQ(column("specular"), c.specular);
    EXPECT_EQ(column("uv"), c.uv);
    EXPECT_EQ(column("mode"), c.mode);
    EXPECT_EQ(column("gloss") != "(none)", c.gloss) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolKeptSettings, ::testing::ValuesIn(kKeptSettings), velto::test::CaseName{});

// The output mode a run chooses is kept in the state: the next runs measure
// one sample again and again, until --output-mode chooses another.
TEST(ToolState, TheOutputModeIsKeptForTheNextRuns) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    const auto series = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"--state", state};
        args.insert(args.end(), options.begin(), options.end());
        for (const char* a : {"measure", "Halvo_1", "--calibrate", "-n", "3", "--format", "csv"}) args.push_back(a);
        const Outcome r = RunVelto(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> rows = SplitLines(r.out);
        if (rows.empty()) return rows;
        const std::vector<std::string> head = Split(rows.front(), ',');
        rows.erase(rows.begin());  // the header
        for (std::string& row : rows) {
            std::vector<std::string> cells = Split(row, ',');
            row.clear();
            for (std::size_t i = 3; i < cells.size(); ++i)
                if (i >= head.size() || head[i] != "created") row += "," + cells[i];
        }
        return rows;  // each reading without its number, name, time and the file's creation
    };
    const std::vector<std::string> fixed = series({"--output-mode", "fixed"});
    ASSERT_EQ(fixed.size(), 3u);
    EXPECT_EQ(fixed[0], fixed[1]);
    EXPECT_EQ(fixed[1], fixed[2]);
    EXPECT_NE(ReadFile(state + "/Halvo_1.state").find("\nvelto output fixed\n"), std::string::npos);
    const std::vector<std::string> kept = series({});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], fixed[0]);
    const std::vector<std::string> varied = series({"--output-mode", "fixed", "--variation"});
    ASSERT_EQ(varied.size(), 3u);
    EXPECT_NE(varied[0], varied[1]);
    EXPECT_NE(ReadFile(state + "/Halvo_1.state").find("\nvelto output fixed with variation\n"), std::string::npos);
}

}  // namespace

