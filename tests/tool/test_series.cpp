// A series of readings: its names, its check against a reference with a
// tolerance and its statistics (against the library's own figures for the
// same readings), its plot; an interrupt that leaves a valid file with
// every reading taken and exit status 130; the progress on a terminal only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pty.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

// Returns the words after the given start on the first line that begins with it; a match further
// along a line does not count. With no such line it records a failure without ending the test and
// returns an empty list, so callers check the size before they index. The start has to hold enough
// to tell lines apart: "paper against ref: " does not match the line of "paper-2".
std::vector<std::string> WordsAfter(const std::string& text, const std::string& start) {
    for (const std::string& line : SplitLines(text))
        if (line.rfind(start, 0) == 0) return Words(line.substr(start.size()));
    ADD_FAILURE() << "no line beginning with \"" << start << "\" in\n" << text;
    return {};
}

TEST(ToolSeries, ReferenceCheckAndStatisticsAreTheLibrarysFigures) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), reference = dir.File("reference.cgats");
    // The reference: the first reading of a run (and of the library's series).
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "ref", "--format", "cgats", "-o",
                        reference})
                  .status,
              0);
    const CgatsTable ref = ParseCgats(ReadFile(reference));
    std::vector<double> refSpectrum;
    // 360 to 740 nm in steps of 10 gives (740 - 360) / 10 + 1 = 39 values, the same length as the
    // mean spectrum built further down.
    for (int nm = 360; nm <= 740; nm += 10) refSpectrum.push_back(ref.percent(0, "nm" + std::to_string(nm)));

    const LibrarySeries lib = LibraryReadings("Halvo_1", 5);
    ASSERT_EQ(lib.readings.size(), 5u);
    std::vector<std::array<double, 4>> want;
    for (const LibraryReading& r : lib.readings)
        want.push_back(LibraryDifference(VELTO_EQUATION_DE00, 360, 740, refSpectrum, r.spectrum));
    // A tolerance that the first reading (the reference itself) passes and
    // the farthest fails.
    double farthest = 0;
    for (const auto& w : want) farthest = std::max(farthest, w[0]);
    // The tolerance is half the farthest difference, so both verdicts occur only if the readings
    // really differ. With a farthest of 0.8 the tolerance is 0.4: the reference's own reading,
    // near 0, passes and the one at 0.8 fails. A series without spread stops here instead of
    // giving a meaningless check.
    ASSERT_GT(farthest, 0.1);
    const double tolerance = farthest / 2;

    const std::string out = dir.File("series.csv");
    const Outcome r = RunVelto({"--state", state, "measure", "Halvo_1", "-n", "5", "--name", "paper", "--format", "csv", "-o",
                            out, "--reference", reference, "--tolerance", std::to_string(tolerance)});
    // One reading beyond the tolerance is enough for status 1, though the series was measured and
    // written in full.
    EXPECT_EQ(r.status, 1) << r.err;
    for (int i = 0; i < 5; ++i) {
        const std::string name = i == 0 ? "paper" : "paper-" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        // "paper-2 against ref: dE00 1.2345  dL'/kLSL 0.1  dC'/kCSC 0.2  dH'/kHSH 0.3  dL* ... PASS"
        const std::vector<std::string> w = WordsAfter(r.out, name + " against ref: ");
        // Four pairs of label and value take words 0 to 7 and the verdict is at least the ninth.
        // Further differences may stand between them, so the verdict is read from the back and not
        // by a fixed index.
        ASSERT_GE(w.size(), 9u);
        EXPECT_EQ(w[0], "dE00");
        EXPECT_NEAR(Number(w[1]), want[static_cast<std::size_t>(i)][0], kPrinted);
        const char* const labels[] = {"dL'/kLSL", "dC'/kCSC", "dH'/kHSH"};
        // Pair k starts at word 2k: for k = 1 the label is w[2] and the value w[3], for k = 3 they
        // are w[6] and w[7]. The labels array leaves out dE00, hence k - 1.
        for (std::size_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(w[2 * k], labels[k - 1]);
            EXPECT_NEAR(Number(w[2 * k + 1]), want[static_cast<std::size_t>(i)][k], kPrinted);
        }
        EXPECT_EQ(w.back(), want[static_cast<std::size_t>(i)][0] <= tolerance ? "PASS" : "FAIL");
    }

    // The statistics: mean and standard deviation of L*, a*, b*, and dE00
    // of the readings against their mean spectrum.
    std::array<double, 3> mean{}, deviation{};
    std::vector<double> meanSpectrum(39, 0.0);
    for (const LibraryReading& l : lib.readings) {
        for (std::size_t i = 0; i < 3; ++i) mean[i] += l.lab[i] / 5;
        for (std::size_t k = 0; k < 39; ++k) meanSpectrum[k] += l.spectrum[k] / 5;
    }
    // Needs the finished means, so it cannot join the loop above. The divisor is 4, one less than
    // the five readings, which makes this the sample variance; the root is taken at the
    // comparison. Values 1 to 5 would have mean 3, squares summing to 10, variance 2.5 and
    // deviation about 1.58.
    for (const LibraryReading& l : lib.readings)
        for (std::size_t i = 0; i < 3; ++i) deviation[i] += (l.lab[i] - mean[i]) * (l.lab[i] - mean[i]) / 4;
    double sum = 0, largest = 0;
    for (const LibraryReading& l : lib.readings) {
        // The mean spectrum stands as the reference and the reading as the sample, the same
        // argument order as in the tolerance check.
        const double de = LibraryDifference(VELTO_EQUATION_DE00, 360, 740, meanSpectrum, l.spectrum)[0];
        sum += de;
        largest = std::max(largest, de);
    }
    const std::vector<std::string> m = WordsAfter(r.out, "  mean ");
    const std::vector<std::string> d = WordsAfter(r.out, "  std.dev. ");
    // Both lines hold three pairs of label and value, so the figures for L*, a* and b* are words
    // 1, 3 and 5.
    ASSERT_EQ(m.size(), 6u);
    ASSERT_EQ(d.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Number(m[2 * i + 1]), mean[i], kPrinted);
        EXPECT_NEAR(Number(d[2 * i + 1]), std::sqrt(deviation[i]), kPrinted);
    }
    const std::vector<std::string> de = WordsAfter(r.out, "  dE00 against the mean spectrum: ");
    ASSERT_EQ(de.size(), 4u);
    // The second word carries one trailing character after the figure, which is cut off before the
    // conversion.
    EXPECT_NEAR(Number(de[1].substr(0, de[1].size() - 1)), sum / 5, kPrinted);
    EXPECT_NEAR(Number(de[3]), largest, kPrinted);

    // Every reading in the file, named as the series names them.
    const std::vector<std::string> rows = SplitLines(ReadFile(out));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Split(rows[1], ',')[1], "paper");
    EXPECT_EQ(Split(rows[5], ',')[1], "paper-5");

    // Within the tolerance, every reading passes: status 0.
    const Outcome pass = RunVelto({"--state", state, "measure", "Halvo_1", "-n", "5", "--reference", reference, "--tolerance",
                               std::to_string(farthest + 1)});
    EXPECT_EQ(pass.status, 0) << pass.err;
    // Without this, a run that printed nothing would also pass the search for FAIL below.
    EXPECT_EQ(std::count(pass.out.begin(), pass.out.end(), '\n') > 0, true);
    EXPECT_EQ(pass.out.find("FAIL"), std::string::npos);
}

TEST(ToolSeries, PlotDrawsEachReadingOverLabelledAxes) {
    velto::test::TempDir dir;
    const std::string plot = dir.File("curves.svg");
    const Outcome r = RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "--calibrate", "-n", "3", "--plot", plot});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = ReadFile(plot);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 3u);
    for (const char* label : {"Wavelength (nm)", "Reflectance (%)", ">sample-3<", ">400<", ">700<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    // Each line has a point a wavelength.
    const std::size_t first = svg.find("points=\"");
    // The search starts 8 characters on, the length of points=" with its quote; starting at the
    // match itself would find the opening quote and give no points.
    const std::size_t end = svg.find('"', first + 8);
    EXPECT_EQ(Words(svg.substr(first + 8, end - first - 8)).size(), 39u);
}

// A burst of simulated readings goes out in batches that a second thread
// writes: every reading comes out, once, in the order taken, in a file and
// on standard output.
TEST(ToolSeries, ABurstFromTheWriterThreadHoldsEveryReadingInOrder) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    constexpr int kCount = 3000;
    const std::string csv = dir.File("burst.csv");
    const Outcome file = RunVelto({"--state", state, "measure", "Halvo_1", "-n", std::to_string(kCount), "--format",
                                   "csv", "-o", csv});
    ASSERT_EQ(file.status, 0) << file.err;
    const Outcome piped = RunVelto({"--state", state, "measure", "Halvo_1", "-n", std::to_string(kCount), "--format",
                                    "cgats"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    const std::vector<std::string> rows = SplitLines(ReadFile(csv));
    const CgatsTable table = ParseCgats(piped.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kCount + 1));
    ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(kCount));
    // i counts from 1 as the readings do. The CSV rows start with a header, so reading i is
    // rows[i], while the CGATS table holds data only and has it at i - 1. The checks are ASSERTs
    // so that one lost reading stops the test at the first mismatch and not with thousands of
    // failures.
    for (int i = 1; i <= kCount; ++i) {
        const std::string name = i == 1 ? "sample" : "sample-" + std::to_string(i);
        const std::vector<std::string> cells = Split(rows[static_cast<std::size_t>(i)], ',');
        ASSERT_EQ(cells.at(0), std::to_string(i));
        ASSERT_EQ(cells.at(1), name);
        ASSERT_EQ(table.rows[static_cast<std::size_t>(i - 1)].at(0), std::to_string(i));
        ASSERT_EQ(table.rows[static_cast<std::size_t>(i - 1)].at(1), name);
    }
}

// How many readings a file of the format holds so far.
std::size_t ReadingsIn(const std::string& format, const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    if (format == "csv") return lines.empty() ? 0 : lines.size() - 1;
    if (format == "json") return lines.size();
    std::size_t rows = 0;
    bool data = false;
    for (const std::string& line : lines) {
        // The order of the three tests keeps both markers out of the count: END_DATA switches off
        // before counting, BEGIN_DATA switches on after it. A table still without END_DATA is
        // counted to its last line.
        if (line == "END_DATA") data = false;
        if (data) ++rows;
        if (line == "BEGIN_DATA") data = true;
    }
    return rows;
}

class ToolInterrupt : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolInterrupt, LeavesAValidFileWithEveryReadingTakenAndExits130) {
    const std::string format = GetParam();
    velto::test::TempDir dir;
    const std::string file = dir.File("series." + format), state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    // A million readings cannot be finished before the signal, so the run ends by the interrupt
    // and not by completing.
    Background run({"--state", state, "measure", "Halvo_1", "-n", "1000000", "--interval", "0.002", "--format", format, "-o",
                    file},
                   dir.File("out"), dir.File("err"));
    ASSERT_TRUE(run.started());
    // Waits for the file to hold some readings (each reaches the file
    // before the pause that follows it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadingsIn(format, ReadFile(file)) < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop also ends at the deadline, so the count is checked again; a run that never got
    // going fails here with its error output.
    ASSERT_GE(ReadingsIn(format, ReadFile(file)), 5u) << ReadFile(dir.File("err"));
    run.signal(SIGINT);
    // 130 is 128 plus 2, the number of SIGINT. Waiting comes before the files are read, since
    // their content is final only once the process has ended.
    EXPECT_EQ(run.wait(), 130);

    const std::string err = ReadFile(dir.File("err"));
    const std::vector<std::string> w = WordsAfter(err, "velto: interrupted after ");
    ASSERT_FALSE(w.empty());
    // The count velto reports is held against the rows in the file, so a reading lost at the
    // interrupt and a row too many both show.
    const std::size_t taken = static_cast<std::size_t>(Number(w[0]));
    const std::string text = ReadFile(file);
    EXPECT_EQ(ReadingsIn(format, text), taken);
    if (format == "cgats") {
        ParseCgats(text);  // the count is right, END_DATA ends it
        // Where txt2ti3 is not installed this extra check is skipped and the parse above stands
        // alone.
        if (!OnPath("txt2ti3").empty()) {
            EXPECT_EQ(RunProgram(OnPath("txt2ti3"), {file, dir.File("argyll")}).status, 0);
        }
    } else if (format == "json") {
        // Each line is a JSON document of its own, so a line cut off by the interrupt fails by
        // itself.
        for (const std::string& line : SplitLines(text)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    } else {
        const std::vector<std::string> lines = SplitLines(text);
        // A row cut short would have fewer cells than the header.
        for (const std::string& line : lines) EXPECT_EQ(Split(line, ',').size(), Split(lines[0], ',').size());
    }
    EXPECT_EQ(text.back(), '\n');
    // The state was saved: the next run measures at once.
    EXPECT_EQ(RunVelto({"--state", state, "measure", "Halvo_1"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ToolInterrupt, ::testing::Values("cgats", "csv", "json"), velto::test::CaseName{});

TEST(ToolSeries, ProgressOnATerminalOnlyNeverInAFileOrAPipe) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    const std::vector<std::string> args = {"--state", state, "measure", "Halvo_1", "-n", "20", "--interval", "0.01",
                                           "--format", "csv"};
    // Standard error a pipe: no progress.
    const Outcome piped = RunVelto(args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err.find("readings done"), std::string::npos) << piped.err;
    EXPECT_EQ(piped.out.find("readings done"), std::string::npos);

    // Standard error a terminal: readings done, left, and the time left.
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // Programs started from here do not inherit these two descriptors across exec. A stray copy of
    // the slave in another process would keep the terminal open and the reader waiting.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    std::string terminal;
    // Reads while velto runs, because a terminal's buffer is small and a full one would block
    // velto's writes. The string is shared with this thread, so it is read only after the join.
    std::thread reader([&] {
        char buf[4096];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) terminal.append(buf, static_cast<std::size_t>(n));
    });
    const Outcome shown = RunVelto(args, slave);
    // The order matters. The reader's loop ends when read returns 0 or an error, which needs every
    // slave descriptor closed; joining first would hang. The master stays open until the reader
    // has stopped using it.
    close(slave);
    reader.join();
    close(master);
    ASSERT_EQ(shown.status, 0);
    EXPECT_NE(terminal.find("1 of 20 readings done, 19 left, about "), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("20 of 20 readings done, 0 left"), std::string::npos) << terminal;
    EXPECT_EQ(shown.out.find("readings done"), std::string::npos);
    EXPECT_EQ(SplitLines(shown.out).size(), 21u) << "the readings and their header";
}

}  // namespace
