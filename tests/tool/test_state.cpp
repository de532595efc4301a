// A simulated instrument behaves like a real one across runs: the state
// folder (--state, $XDG_STATE_HOME/velto, ~/.local/state/velto) keeps its
// calibration and its stored targets, written atomically; --fresh starts
// from the model's default state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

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
    for (std::size_t i = firstBand; i < row.size(); ++i) spectrum.push_back(Number(row[i]));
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
        if (!rows.empty()) rows.erase(rows.begin());  // the header
        for (std::string& row : rows) row = row.substr(row.find(',', row.find(',', row.find(',') + 1) + 1));
        return rows;  // each reading without its number, name and time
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

