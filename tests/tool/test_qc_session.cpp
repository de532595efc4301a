// The QC session of docs/velto.md, run as the page writes it on a
// simulated model: every command line of its examples, the model's name
// for COM3, the files in a folder of the test's own, a line on standard
// input for each Enter. The page's claims: each step works, the samples
// of the simulator set as a lot lie near the standard (not the CMC 14 to 53
// of its varying start), and their hue does not vary (dH* 0).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

// The command lines of the page's section "A QC session" (indented lines
// that begin with velto), each as its words, its comment left out.
std::vector<std::vector<std::string>> SessionCommands() {
    const std::string page = ReadFile(std::string(VELTO_SOURCE_DIR) + "/docs/velto.md");
    const std::size_t from = page.find("\n## A QC session\n");
    EXPECT_NE(from, std::string::npos) << "docs/velto.md has no section A QC session";
    if (from == std::string::npos) return {};
    const std::size_t to = page.find("\n## ", from + 1);
    std::vector<std::vector<std::string>> commands;
    for (const std::string& line : SplitLines(page.substr(from, to == std::string::npos ? std::string::npos : to - from))) {
        if (line.rfind("    velto ", 0) != 0) continue;
        std::vector<std::string> words = Words(line.substr(0, line.find(" #")));
        words.erase(words.begin());  // "velto"
        commands.push_back(words);
    }
    return commands;
}

TEST(ToolQcSession, TheDocsSessionRunsAsWrittenOnASimulatedModel) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    const std::vector<std::vector<std::string>> commands = SessionCommands();
    ASSERT_EQ(commands.size(), 9u)
        << "the set-up, two calibrates, the standard, its target, two lots, two compares";
    const std::vector<std::string> names = {"s1", "s2", "s3", "s4", "s5", "s6"};
    std::string list;
    for (const std::string& n : names) list += n + "\n";
    WriteFile(dir.File("names.txt"), list);
    WriteFile(dir.File("enters.txt"), std::string(2 * names.size(), '\n'));
    for (std::vector<std::string> args : commands) {
        std::string shown;
        for (std::string& word : args) {
            shown += word + " ";
            if (word == "COM3") word = "Halvo_1";
            // (The files the page names, in the test's folder.)
            for (const char* ending : {".cgats", ".csv", ".json", ".txt"})
                if (word.size() > std::string(ending).size() &&
                    word.compare(word.size() - std::string(ending).size(), std::string::npos, ending) == 0)
                    word = dir.File(word);
        }
        SCOPED_TRACE(shown);
        args.insert(args.begin(), {"--state", state});
        const Outcome o = RunVeltoWithInput(args, dir.File("enters.txt"));
        // 1: a sample out of tolerance, as a lot has.
        EXPECT_TRUE(o.status == 0 || o.status == 1) << o.status << "\n" << o.err;
    }
    // The lot: a row a name, near the standard, with no difference of hue.
    const CgatsTable lot = ParseCgats(ReadFile(dir.File("lot.cgats")));
    ASSERT_EQ(lot.rows.size(), names.size());
    for (std::size_t row = 0; row < lot.rows.size(); ++row) {
        EXPECT_EQ(lot.rows[row].at(lot.column("SAMPLE_NAME")), names[row]);
        EXPECT_LT(lot.value(row, "DE_CMC"), 3.0) << "row " << row + 1;
        EXPECT_NEAR(lot.value(row, "DH"), 0.0, 1e-3) << "row " << row + 1;
    }
    // The averaged lot: three Enters a sample.
    EXPECT_EQ(SplitLines(ReadFile(dir.File("lot2.csv"))).size(), 1 + names.size() * 2 / 3);
    // compare's report.json: one JSON document, as the page says (not
    // JSON Lines), with its rows and summary.
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir.File("report.json")));
    EXPECT_EQ(report.at("rows").size(), names.size());
    for (const char* key : {"rows", "passed", "failed", "mean", "largest", "largest_sample", "failing_samples"})
        EXPECT_TRUE(report.at("summary").contains(key)) << key;
}

}  // namespace
