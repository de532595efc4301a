// What docs/velto.md says of the calibrations: `calibrate` runs the zero
// and the white calibration whenever one is missing, then what the status
// asks; `--gloss` runs the gloss calibration alone; a user calibration on
// a model that measures gloss asks for the gloss calibration anew, and the
// run still ends with status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

TEST(ToolCalibrations, EachFormRunsWhatThePageSays) {
    const struct {
        const char* model;
        std::vector<std::string> before;  // calibrate's options of the run before, "" for the missing ones
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {"Halvo_1", {"--zero", "--white"}, {},
         "zero calibration: done\nwhite calibration: done\ngloss calibration: done\nstatus: calibrated\n"},
        {"Halvo_1", {"--zero", "--white"}, {"--gloss"}, "gloss calibration: done\nstatus: calibrated\n"},
        {"Halvo_1", {""}, {"--user"},
         "user calibration: done\nstatus: gloss calibration missing (not ready to measure)\n"},
        {"Nerro_1", {""}, {"--user"},
         "user calibration: done\nstatus: gloss calibration missing (not ready to measure)\n"},
        {"Rilko_1", {""}, {"--user"},
         "user calibration: done\nstatus: gloss calibration missing (not ready to measure)\n"},
    };
    for (const auto& c : cases) {
        velto::test::TempDir dir;
        std::vector<std::string> first = {"--state", dir.File("state"), "calibrate", c.model};
        for (const std::string& o : c.before)
            if (!o.empty()) first.push_back(o);
        ASSERT_EQ(RunVelto(first).status, 0) << c.model;
        std::vector<std::string> args = {"--state", dir.File("state"), "calibrate", c.model};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome o = RunVelto(args);
        const std::string where = std::string(c.model) + " " + (c.options.empty() ? "" : c.options[0]) + ": ";
        EXPECT_EQ(o.status, 0) << where << o.err;
        EXPECT_EQ(o.out, c.out) << where << o.err;
        EXPECT_EQ(Contains(o.out, "not ready"), Contains(o.err, "is not ready to measure")) << where << o.err;
    }
}

}  // namespace
