// The readers on mutated files: every format velto writes (CGATS, JSON
// Lines, CSV, CxF3), ArgyllCMS's .ti3 and .sp, CSV with either separator,
// each mutated at random (a fixed seed, a bounded count) and read; and the
// regression files of fuzz/readers. A reader gives readings or FileError,
// nothing else: under the sanitizer build any memory error or undefined
// behaviour ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Errors.h"
#include "Formats.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"

namespace {

using namespace velto::tool_test;
namespace cli = velto::cli;

// A file velto writes in a format: three readings, one with a reference's
// differences, names with a quote, a comma and a tab.
std::string Written(cli::Format format, const std::string& path) {
    cli::Series series;
    series.originator = "velto";
    series.model = "Halvo";
    series.conditions = {{"area", "area_0"}, {"specular", "SCI"}};
    series.reference = cli::ReferenceInfo{"std", "std.cgats", "dE00", "", "D65, 10-degree observer", "dE00 <= 1"};
    {
        cli::Output out(path, true);
        std::unique_ptr<cli::ReadingWriter> writer = cli::MakeWriter(format, series, out);
        const char* names[] = {"plain", "a \"quoted\", name", "tab\there"};
        for (int i = 0; i < 3; ++i) {
            cli::Reading r;
            r.sample = i + 1;
            r.name = names[i];
            r.time = "2025-03-01T14:05:09.120Z";
            r.spectrum.start = 360;
            for (int b = 0; b < 39; ++b) r.spectrum.values.push_back(10.0 + b + i);
            r.xyz = {20, 21, 22};
            r.lab = {50, 1, -2};
            r.color = r.lab;
            cli::Check c;
            c.total = 0.5;
            c.terms = {{"dL/SL", 0.1}, {"dC/SC", 0.2}, {"dH/SH", 0.3}};
            c.pass = true;
            r.check = c;
            writer->add(r);
        }
        writer->finish();
        out.close();
    }
    return ReadFile(path);
}

// Texts that readers stumble on: numbers beyond every range, markup and
// format words, separators.
const char* const kTokens[] = {"99999999999999999999", "-9223372036854775808", "1e999", "1e-307", "-0", "nan",
                               "\"", ",", ";", "\t", "\n", "\r\n", "END_DATA\n", "BEGIN_DATA\n", "NUMBER_OF_SETS 9\n",
                               "SPECTRAL_NORM \"1e-307\"\n", "</cc:Object>", "<cc:Object>", "&#xD800;", "<![CDATA[",
                               "]]>", "{", "}", "[", "]", "0", "5", "2147483647", "Increment=\"0\"", "\xEF\xBB\xBF"};

std::string Mutated(std::string text, std::mt19937& random) {
    auto pick = [&random](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const int changes = 1 + static_cast<int>(pick(4));
    for (int k = 0; k < changes; ++k) {
        const std::size_t at = pick(text.size() + 1);
        switch (pick(5)) {
        case 0:  // a byte changed
            if (at < text.size()) text[at] = static_cast<char>(pick(256));
            break;
        case 1:  // a piece removed
            text.erase(at, pick(64));
            break;
        case 2:  // a piece repeated
            text.insert(at, text.substr(pick(text.size() + 1), pick(128)));
            break;
        case 3:  // a token put in
            text.insert(at, kTokens[pick(std::size(kTokens))]);
            break;
        default:  // cut short
            text.resize(at);
        }
    }
    return text;
}

// Reads a file as the tool does: readings, or FileError (any other
// exception is a fault of the reader).
void ReadOrRefuse(const std::string& path) {
    try {
        (void)cli::ReadReadingFile(path);
    } catch (const cli::FileError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
    }
}

TEST(ReaderFuzz, MutatedFilesAreReadOrRefused) {
    velto::test::TempDir dir;
    std::vector<std::pair<std::string, std::string>> seeds;  // extension, text
    const std::pair<const char*, cli::Format> written[] = {
        {"cgats", cli::Format::cgats}, {"jsonl", cli::Format::json}, {"csv", cli::Format::csv}, {"cxf", cli::Format::cxf}};
    for (const auto& [ext, format] : written) seeds.emplace_back(ext, Written(format, dir.File(std::string("w.") + ext)));
    seeds.emplace_back("ti3", "CTI3\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"3\"\nNUMBER_OF_FIELDS 5\n"
                              "BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_LOC SPEC_400 SPEC_410 SPEC_420\nEND_DATA_FORMAT\n"
                              "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 \"A1\" 50 51 52\n2 \"A2\" 40 41 42\nEND_DATA\n");
    seeds.emplace_back("sp", "SPECT\nSPECTRAL_NORM \"1.0\"\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\n"
                             "SPEC_400 SPEC_410 SPEC_420\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n0.5 0.51 0.52\n"
                             "END_DATA\n");
    seeds.emplace_back("csv", "sample;name;time;L*;a*;b*;400;410\n1;a;t;1;2;3;4,5;5\n");
    std::mt19937 random(157);
    constexpr int kPerSeed = 400;
    int cases = 0;
    for (const auto& [ext, text] : seeds) {
        ASSERT_FALSE(text.empty());
        for (int i = 0; i < kPerSeed; ++i, ++cases) {
            const std::string path = dir.File("m." + ext);
            WriteFile(path, Mutated(text, random));
            testing::internal::CaptureStderr();
            ReadOrRefuse(path);
            (void)testing::internal::GetCapturedStderr();
        }
    }
    EXPECT_EQ(cases, kPerSeed * static_cast<int>(seeds.size()));
}

TEST(ReaderFuzz, TheRegressionFilesAreReadOrRefused) {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(VELTO_SOURCE_DIR) + "/fuzz/readers")) {
        testing::internal::CaptureStderr();
        ReadOrRefuse(e.path().string());
        (void)testing::internal::GetCapturedStderr();
        ++files;
    }
    EXPECT_GE(files, 10);
}

}  // namespace
