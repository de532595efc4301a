// Logger: line format, level handling, dumps, weekday files and their
// rotation, concurrency, start-up from the environment and unload.
#include "Logging/LogClock.h"
#include "Logging/LogLevel.h"
#include "Logging/Logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdarg>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/ParamNames.h"

// Exercises the logger through its public print functions and compares the files it leaves behind
// byte for byte. A test builds a LogCapture, which gives the logger a directory, a threshold and a
// clock fixed on a Monday morning, then logs and reads the weekday file back. Directory, threshold
// and clock are shared by the whole process, so a test that needs other values sets them after
// building its capture. Start-up and unload cannot be repeated inside one process: the former runs
// this program again with a chosen environment, the latter forks a child that goes on logging
// after its static objects are gone.
extern char** environ;

namespace {

using velto::test::AtUnixSeconds;
using velto::test::kMonday080910;
using LogCapture = velto::test::MondayLogCapture;

// How the logger must print kMonday080910. The two belong together: moving the fixed clock means
// changing this text as well.
constexpr const char* kStamp = "2026-12-21 08:09:10";

// Builds one expected log entry: stamp, tag, the given rest and a closing CRLF. The rest begins
// with the level name or number, and for a dump it also holds the inner rows, because a dump is
// one entry with a single stamp.
std::string Line(const std::string& rest) { return std::string(kStamp) + " [SDK] " + rest + "\r\n"; }

// ------------------------------------------------------------------ levels

struct ParseCase {
    const char* text;
    int expected;
};
// The text can be empty or hold spaces and signs, as "", " 1" and "-1" do, so by itself it is no
// valid gtest parameter name.
const char* NameOf(const ParseCase& c) { return c.text; }

class LogLevelParse : public ::testing::TestWithParam<ParseCase> {};

// A match needs the whole name, its first letter or its digit, in either case. Nothing is trimmed
// and no prefix is accepted: "DEBU", " 1" and "00" all give the default.
TEST_P(LogLevelParse, MapsTextToThreshold) {
    EXPECT_EQ(velto::logging::ParseLogLevel(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, LogLevelParse,
                         ::testing::Values(ParseCase{"DEBUG", 0}, ParseCase{"debug", 0}, ParseCase{"d", 0},
                                           ParseCase{"0", 0}, ParseCase{"Info", 1}, ParseCase{"i", 1},
                                           ParseCase{"1", 1}, ParseCase{"notice", 2}, ParseCase{"N", 2},
                                           ParseCase{"2", 2}, ParseCase{"Warn", 3}, ParseCase{"w", 3},
                                           ParseCase{"error", 4}, ParseCase{"E", 4}, ParseCase{"4", 4},
                                           ParseCase{"FATAL", 5}, ParseCase{"f", 5}, ParseCase{"5", 5},
                                           // not in the table: default 3
                                           ParseCase{"6", 3}, ParseCase{" 1", 3}, ParseCase{"1 ", 3},
                                           ParseCase{"", 3}, ParseCase{"DEBUGX", 3}, ParseCase{"DEBU", 3},
                                           ParseCase{"VERBOSE", 3}, ParseCase{"-1", 3}, ParseCase{"00", 3},
                                           ParseCase{"WARNING", 3}),
                         velto::test::CaseName{});

// The table's default 3 is also the value of WARN, so it cannot tell a match from a fallback
// there. A fallback of 1 can: "nonsense" gives 1, while "e" is still matched and gives 4.
TEST(LogLevelParseFallback, UnmatchedTextGivesTheFallback) {
    EXPECT_EQ(velto::logging::ParseLogLevel("nonsense", 1), 1);
    EXPECT_EQ(velto::logging::ParseLogLevel("e", 1), 4);
}

// Outside 0 to 5 the result is a null pointer, which a caller has to check before building a
// string from it. The line tests show the number printed in place of a name, as in "7 port=COM3
// slot=2".
TEST(LogLevelName, NamedLevelsAndNumbers) {
    const std::map<int, const char*> names = {{0, "DEBUG"}, {1, "INFO"},  {2, "NOTICE"},
                                              {3, "WARN"},  {4, "ERROR"}, {5, "FATAL"}};
    for (const auto& [level, name] : names) EXPECT_STREQ(velto::logging::LogLevelName(level), name);
    for (int level : {-1, 6, 7, 100}) EXPECT_EQ(velto::logging::LogLevelName(level), nullptr) << level;
}

// ------------------------------------------------------------------ lines

struct LineCase {
    // May lie outside the named levels: a threshold of -3 lets level -1 through, and 7 admits only
    // levels from 7 upwards.
    int threshold;
    int level;
    std::string expected;
};
// The level alone tells the cases apart, so a new table row should bring a level not yet used
// there.
std::string NameOf(const LineCase& c) { return std::to_string(c.level); }

class LoggerLine : public ::testing::TestWithParam<LineCase> {};

// The same call runs for each case, yet file, line and function appear only in the level 0 entry.
// Level -1 is lower still and does not carry them.
TEST_P(LoggerLine, IsWrittenByteForByte) {
    LogCapture capture(GetParam().threshold);
    LogPrint("SDK", GetParam().level, "src/Core/Api/Frame.cpp", 42, "VeltoSDK_Connect", "port=%s slot=%d", "COM3", 2);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoggerLine,
    ::testing::Values(
        LineCase{0, 0, Line("DEBUG src/Core/Api/Frame.cpp:42 <VeltoSDK_Connect> port=COM3 slot=2")},
        LineCase{0, 1, Line("INFO port=COM3 slot=2")}, LineCase{1, 2, Line("NOTICE port=COM3 slot=2")},
        LineCase{3, 3, Line("WARN port=COM3 slot=2")}, LineCase{3, 4, Line("ERROR port=COM3 slot=2")},
        LineCase{5, 5, Line("FATAL port=COM3 slot=2")}, LineCase{7, 7, Line("7 port=COM3 slot=2")},
        LineCase{-3, -1, Line("-1 port=COM3 slot=2")}, LineCase{0, 1000, Line("1000 port=COM3 slot=2")}),
    velto::test::CaseName{"Level"});

TEST(LoggerLineTag, TagIsWrittenInBrackets) {
    LogCapture capture(LOG_INFO);
    LogPrint("APP", LOG_INFO, "a.cpp", 1, "f", "x");
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), std::string(kStamp) + " [APP] INFO x\r\n");
}

// Level and threshold are compared as plain numbers, so a threshold of 7 silences FATAL (5) too.
// The file must not exist after the seven silenced calls, which shows that it is created by the
// first entry written and not by setting the directory or level.
TEST(LoggerLevel, RaisedThresholdSilencesNamedLevelsButWritesItsOwn) {
    LogCapture capture(7);
    for (int level = 0; level <= 6; ++level) LogPrint("SDK", level, "f.cpp", 1, "F", "level %d", level);
    EXPECT_FALSE(LogCapture::Exists(capture.MondayFile()));
    LogPrint("SDK", 7, "f.cpp", 1, "F", "seven");
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("7 seven"));
    LogPrint("SDK", 9, "f.cpp", 1, "F", "nine");
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("7 seven") + Line("9 nine")) << "above it too";
}

// One level check governs text, byte dumps and number dumps alike: a level below the threshold
// leaves no file behind, and a level equal to it passes.
TEST(LoggerLevel, BelowThresholdWritesNothing) {
    struct Case {
        int threshold;
        int level;
    };
    for (const Case& c : {Case{3, 2}, Case{3, 0}, Case{1, 0}, Case{5, 4}, Case{0, -1}}) {
        LogCapture capture(c.threshold);
        LogPrint("SDK", c.level, "f.cpp", 1, "F", "hidden");
        unsigned char bytes[2] = {1, 2};
        LogPrintData("SDK", c.level, "f.cpp", 1, "F", "hidden", bytes, sizeof bytes);
        double values[1] = {1.0};
        LogPrintDataD("SDK", c.level, "f.cpp", 1, "F", "hidden", values, 1);
        EXPECT_FALSE(LogCapture::Exists(capture.MondayFile())) << c.threshold << "/" << c.level;
        EXPECT_FALSE(LogCheckLevel(c.level));
        EXPECT_TRUE(LogCheckLevel(c.threshold));
    }
}

// Passing the level check does not mean that output has somewhere to go: with an empty directory
// LogCheckLevel still answers by the threshold alone.
TEST(LoggerLevel, CheckLevelIgnoresTheDirectory) {
    LogPathChange("");
    LogLevelChange(LOG_NOTICE);
    EXPECT_TRUE(LogCheckLevel(LOG_NOTICE));
    EXPECT_TRUE(LogCheckLevel(LOG_FATAL));
    EXPECT_FALSE(LogCheckLevel(LOG_INFO));
    // No capture is in use here and the threshold outlives the test, so it is put to WARN, the
    // value that start-up gives without a setting.
    LogLevelChange(LOG_WARN);
}

// The lengths crowd around 1000 and 1024, where a fixed buffer would cut the text. The head counts
// as well: with length 990 the message is 992 characters, but 31 characters of stamp, tag and
// level plus the CRLF bring the entry to 1025.
TEST(LoggerMessage, MessagesOfAnyLengthAreWrittenWhole) {
    for (std::size_t length : {0u, 1u, 900u, 990u, 1000u, 1023u, 1024u, 1100u, 5000u, 200000u}) {
        LogCapture capture(LOG_INFO);
        const std::string message(length, 'm');
        LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "<%s>", message.c_str());
        EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("INFO <" + message + ">")) << length;
    }
}

// Here the part before the message is the long one: at DEBUG the caller's file name goes into the
// entry, so 3000 characters precede a message of just "5".
TEST(LoggerMessage, LongHeadAtDebugIsWrittenWhole) {
    LogCapture capture(LOG_DEBUG);
    const std::string file(3000, 'p');
    LogPrint("SDK", LOG_DEBUG, file.c_str(), 7, "Fn", "%d", 5);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("DEBUG " + file + ":7 <Fn> 5"));
}

// A failed format costs the message but not the entry: even the literal "bad " is dropped, while
// stamp, tag and level are still written with the space that follows them. A null format ends the
// same way.
TEST(LoggerMessage, RejectedFormatGivesAnEmptyMessage) {
    LogCapture capture(LOG_INFO);
    // A wide character the C locale cannot convert makes the formatter fail.
    LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "bad %ls", L"\x100");
    LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", nullptr);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("INFO ") + Line("INFO "));
}

// Gathers its arguments into a va_list as a wrapper around the logger would. The list belongs to
// this function, which ends it after the call; the logger must not keep it.
void CallPrintV(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogPrintV("SDK", LOG_ERROR, "f.cpp", 9, "F", format, args);
    va_end(args);
}

TEST(LoggerMessage, PrintVFormatsGatheredArguments) {
    LogCapture capture(LOG_INFO);
    const std::string wide(1500, 'w');
    CallPrintV("a=%d b=%s c=%.2f", 7, "text", 1.5);
    // The %d after a 1500-character string checks that the arguments still line up in a long
    // entry. A va_list that has been read once cannot be read again without a copy made
    // beforehand.
    CallPrintV("%s|%d", wide.c_str(), 3);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("ERROR a=7 b=text c=1.50") + Line("ERROR " + wide + "|3"));
}

// ------------------------------------------------------------------ dumps

TEST(LoggerDump, SeventeenBytesMakeTwoRows) {
    LogCapture capture(LOG_INFO);
    unsigned char bytes[17];
    for (int i = 0; i < 17; ++i) bytes[i] = static_cast<unsigned char>(i);
    LogPrintData("SDK", LOG_INFO, "f.cpp", 1, "F", "Send", bytes, sizeof bytes);
    // A row holds 16 bytes and starts with the offset of its first byte in hexadecimal, so the
    // 17th byte opens row 00000010. Rows are parted by CRLF before each row, hence the only CRLF
    // at the end is the entry's own.
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()),
              Line("INFO Send\r\n    00000000 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n    00000010 10"));
}

// 33 bytes falling from FF give rows at 00, 10 and 20 hexadecimal; the last byte is 0xFF - 32 =
// 0xDF. The letters in both offsets and bytes are upper case.
TEST(LoggerDump, RowsCarryTheirOffsetAndUpperCaseHex) {
    LogCapture capture(LOG_INFO);
    std::vector<unsigned char> bytes(33);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0xFF - i);
    LogPrintData("SDK", LOG_INFO, "f.cpp", 1, "F", "Recv", bytes.data(), bytes.size());
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()),
              Line("INFO Recv\r\n    00000000 FF FE FD FC FB FA F9 F8 F7 F6 F5 F4 F3 F2 F1 F0"
                   "\r\n    00000010 EF EE ED EC EB EA E9 E8 E7 E6 E5 E4 E3 E2 E1 E0"
                   "\r\n    00000020 DF"));
}

TEST(LoggerDump, LargeDumpCountsOffsetsInEightDigits) {
    LogCapture capture(LOG_INFO);
    // 0x10001 bytes are 4096 full rows and one byte more, so the last offset, 00010000, needs a
    // fifth significant digit.
    std::vector<unsigned char> bytes(0x10001, 0xAB);
    LogPrintData("SDK", LOG_INFO, "f.cpp", 1, "F", "Big", bytes.data(), bytes.size());
    const std::string text = LogCapture::Read(capture.MondayFile());
    EXPECT_NE(text.find("\r\n    0000FFF0 AB"), std::string::npos);
    const std::string tail = "\r\n    00010000 AB\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // title row + 4097 dump rows, one log line
    EXPECT_EQ(text.size(), std::string(kStamp).size() + std::string(" [SDK] INFO Big").size() +
                               4097 * 14 + 0x10001 * 3 + 2);
}

// With a null pointer the length of 64 is disregarded and nothing is read. Both calls still write
// an entry, with one row that has an offset and no bytes.
TEST(LoggerDump, EmptyAndNullDumpsShowTheZeroOffsetOnly) {
    LogCapture capture(LOG_INFO);
    unsigned char byte = 0x5A;
    LogPrintData("SDK", LOG_INFO, "f.cpp", 1, "F", "Empty", &byte, 0);
    LogPrintData("SDK", LOG_INFO, "f.cpp", 1, "F", "Null", nullptr, 64);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()),
              Line("INFO Empty\r\n    00000000") + Line("INFO Null\r\n    00000000"));
}

// Values share one row, each after four spaces, with six significant digits: 1234567 becomes
// 1.23457e+06, and negative zero keeps its sign. An empty list still opens its row, so the entry
// ends in two CRLFs, whereas an empty byte dump shows an offset.
TEST(LoggerDump, DoublesUseStreamDefaultFormatting) {
    LogCapture capture(LOG_INFO);
    double values[] = {0.0, -1.5, 1234567.0, 0.000012345, 3.14159265, 100.0, 1e21, -0.0};
    LogPrintDataD("SDK", LOG_INFO, "f.cpp", 1, "F", "Spectrum", values, std::size(values));
    LogPrintDataD("SDK", LOG_INFO, "f.cpp", 1, "F", "None", values, 0);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()),
              Line("INFO Spectrum\r\n    0    -1.5    1.23457e+06    1.2345e-05    3.14159    100    1e+21    -0") +
                  Line("INFO None\r\n"));
}

TEST(LoggerDump, DebugDumpCarriesTheCallerPlace) {
    LogCapture capture(LOG_DEBUG);
    unsigned char bytes[] = {0xC3};
    LogPrintData("SDK", LOG_DEBUG, "link.cpp", 88, "CCommunication::SendReceive", "Payload", bytes, 1);
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()),
              Line("DEBUG link.cpp:88 <CCommunication::SendReceive> Payload\r\n    00000000 C3"));
}

// ------------------------------------------------------------------ files

TEST(LoggerFiles, OneFilePerWeekdayInTheCLocale) {
    // Indexed by days since Sunday, 20 December 2026, in step with the loop counter: day 1 is the
    // 21st and belongs to the Monday file.
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    LogCapture capture(LOG_INFO);
    // The clock is moved by hand for each day. 08:09:10 is second 29350 of the day, and 57049 more
    // make 86399, which is 23:59:59; the subtracted 86400 moves the start from Monday back to
    // Sunday. Each day reaches a file of its own, so each file holds exactly one entry.
    for (int day = 0; day < 7; ++day) {
        // 2026-12-20 is a Sunday; 23:59:59 stays on the same date.
        velto::logging::SetLogClock(AtUnixSeconds(kMonday080910 - 86400 + day * 86400 + 57049));
        LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "day %d", day);
        const std::string date = "2026-12-" + std::to_string(20 + day) + " 23:59:59";
        EXPECT_EQ(LogCapture::Read(capture.PathOf(std::string("VeltoSDK_") + names[day] + ".log")),
                  date + " [SDK] INFO day " + std::to_string(day) + "\r\n")
            << names[day];
    }
}

TEST(LoggerFiles, SeparatorIsAddedUnlessTheDirectoryEndsInOne) {
    struct Case {
        std::string suffix;
        std::string fileInDir;
    };
    for (const Case& c : {Case{"", "VeltoSDK_Mon.log"}, Case{"/", "VeltoSDK_Mon.log"},
                          Case{"//", "VeltoSDK_Mon.log"}}) {
        LogCapture capture(LOG_INFO);
        // Replaces the directory set by the capture with the same one under another ending. All
        // three spellings must lead to the same file, which is read back through a path with a
        // single slash.
        LogPathChange((capture.Dir() + c.suffix).c_str());
        LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "sep");
        EXPECT_EQ(LogCapture::Read(capture.Dir() + "/" + c.fileInDir), Line("INFO sep")) << '"' << c.suffix << '"';
    }
#ifndef _WIN32
    {
        // A trailing backslash counts as a separator: the file name is joined
        // as it stands, which here names a file of the directory itself (on
        // Windows the backslash separates a folder "sub" that is not there).
        LogCapture capture(LOG_INFO);
        LogPathChange((capture.Dir() + "/sub\\").c_str());
        LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "sep");
        EXPECT_EQ(LogCapture::Read(capture.Dir() + "/sub\\VeltoSDK_Mon.log"), Line("INFO sep"));
    }
#endif
}

// Fixes the limit from both sides: a complete path of 259 characters is written and one of 260 is
// silently dropped. The directories really exist, so only the length can keep the file from
// appearing.
TEST(LoggerFiles, PathMustFitTwoHundredSixtyCharacters) {
    // directory + "/" + "VeltoSDK_Mon.log" is 259 characters (written) or 260 (dropped).
    for (std::size_t total : {258u, 259u, 260u, 300u}) {
        LogCapture capture(LOG_INFO);
        // The slash and the 16 characters of "VeltoSDK_Mon.log" take 17, so a total of 259 calls
        // for a directory path of 242.
        const std::size_t dirLength = total - 17;
        // Keeps the unsigned subtraction below from wrapping. The outer directory takes the
        // capture's path plus 151 characters and a slash makes 152, so at least one character must
        // remain for the inner name.
        ASSERT_GT(dirLength, capture.Dir().size() + 152);
        // Two nested directories share the length, since file systems commonly limit a single name
        // to 255 characters and the longest case would come close to or over that.
        const std::string outer = capture.Dir() + "/" + std::string(150, 'o');
        ASSERT_EQ(::mkdir(outer.c_str(), 0700), 0);
        const std::string dir = outer + "/" + std::string(dirLength - outer.size() - 1, 'd');
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        LogPathChange(dir.c_str());
        LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "fits");
        const std::string path = dir + "/VeltoSDK_Mon.log";
        ASSERT_EQ(path.size(), total);
        EXPECT_EQ(LogCapture::Exists(path), total <= 259) << total;
    }
}

TEST(LoggerFiles, SameDayLinesAreAppended) {
    LogCapture capture(LOG_INFO);
    LogCapture::Write(capture.MondayFile(), "earlier\r\n");
    // The logger judges a file's age by its own clock, which is fixed, while a new file gets the
    // real time as its modification time. Without this line the outcome would depend on the day
    // the test runs.
    LogCapture::SetModified(capture.MondayFile(), AtUnixSeconds(kMonday080910 - 3600));
    LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "first");
    LogPrint("SDK", LOG_WARN, "f.cpp", 1, "F", "second");
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), "earlier\r\n" + Line("INFO first") + Line("WARN second"));
}

// A weekday's file name comes round again after seven days, so the age of the file decides whether
// it belongs to today or to last week. From exactly six days on it is replaced; anything younger
// is appended to, including a file dated after the logger's clock.
TEST(LoggerFiles, FileLastWrittenSixDaysBackIsStartedAfresh) {
    constexpr std::int64_t kSixDaysNs = 518400000LL * 1000000;
    struct Case {
        const char* name;
        std::int64_t ageNs;
        bool deleted;
    };
    for (const Case& c : {Case{"exactly six days", kSixDaysNs, true},
                          Case{"six days and a nanosecond", kSixDaysNs + 1, true},
                          Case{"a week", 7 * 86400LL * 1000000000, true},
                          Case{"a millisecond short", kSixDaysNs - 1000000, false},
                          Case{"half a millisecond short", kSixDaysNs - 500000, false},
                          Case{"an hour", 3600LL * 1000000000, false},
                          Case{"in the future", -3600LL * 1000000000, false}}) {
        LogCapture capture(LOG_INFO);
        LogCapture::Write(capture.MondayFile(), "old\r\n");
        // The age is taken off in nanoseconds, so cases can sit just beside the limit: half a
        // millisecond short of six days still keeps the old text.
        LogCapture::SetModified(capture.MondayFile(), AtUnixSeconds(kMonday080910, -c.ageNs));
        LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "new");
        EXPECT_EQ(LogCapture::Read(capture.MondayFile()), std::string(c.deleted ? "" : "old\r\n") + Line("INFO new"))
            << c.name;
    }
}

// An unusable directory makes calls do nothing, without an error to the caller. A missing
// directory is not created either, as the check on its path shows.
TEST(LoggerFiles, EmptyOrMissingDirectoryWritesNothing) {
    LogCapture capture(LOG_INFO);
    LogPathChange("");
    LogPrint("SDK", LOG_ERROR, "f.cpp", 1, "F", "nowhere");
    LogPathChange(nullptr);
    LogPrint("SDK", LOG_ERROR, "f.cpp", 1, "F", "nowhere");
    const std::string missing = capture.Dir() + "/missing/deeper";
    LogPathChange(missing.c_str());
    LogPrint("SDK", LOG_ERROR, "f.cpp", 1, "F", "nowhere");
    EXPECT_FALSE(LogCapture::Exists(capture.MondayFile()));
    EXPECT_FALSE(LogCapture::Exists(missing));
    // Output resumes once a usable directory is set again.
    LogPathChange(capture.Dir().c_str());
    LogPrint("SDK", LOG_ERROR, "f.cpp", 1, "F", "back");
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("ERROR back"));
}

// The flag must leave the file the same whether it is on or off.
TEST(LoggerFiles, DebugWindowFlagChangesNoOutput) {
    LogCapture capture(LOG_INFO);
    LogDebugWindowChange(true);
    LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "a");
    LogDebugWindowChange(false);
    LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "b");
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("INFO a") + Line("INFO b"));
}

// ------------------------------------------------------------------ threads

TEST(LoggerThreads, ConcurrentWritersProduceWholeLines) {
    LogCapture capture(LOG_INFO);
    // 8 writers with 300 entries each make the 2400 entries that are counted at the end.
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            // Vary the length so that some lines leave the stack buffer.
            const std::string pad(static_cast<std::size_t>((t % 4) * 700), static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i) {
                LogPrint("SDK", LOG_INFO, "f.cpp", 1, "F", "t=%d i=%d %s|", t, i, pad.c_str());
                // Sets the level it already has, so no entry may be lost, while the setter still
                // runs alongside the other threads' prints.
                if (i % 50 == 0) LogLevelChange(LOG_INFO);
            }
        });
    }
    for (auto& w : writers) w.join();

    const std::string text = LogCapture::Read(capture.MondayFile());
    // Holds each pair of thread and entry number found in the file. The order of entries is left
    // open, because threads interleave freely; only whole, unique and complete entries are
    // required.
    std::set<std::pair<int, int>> seen;
    std::size_t pos = 0;
    int lines = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos) << "unterminated line at " << pos;
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        ++lines;
        int t = -1, i = -1;
        const std::string prefix = std::string(kStamp) + " [SDK] INFO ";
        ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line.substr(0, 80);
        ASSERT_EQ(std::sscanf(line.c_str() + prefix.size(), "t=%d i=%d", &t, &i), 2) << line.substr(0, 80);
        ASSERT_TRUE(t >= 0 && t < kThreads);
        // Rebuilds the padding the writer used. Each thread has a letter of its own and one of the
        // lengths 0, 700, 1400 or 2100, so text from another thread inside an entry would show up
        // in the comparison.
        const std::string pad(static_cast<std::size_t>((t % 4) * 700), static_cast<char>('a' + t));
        EXPECT_EQ(line.substr(prefix.size()), "t=" + std::to_string(t) + " i=" + std::to_string(i) + " " + pad + "|");
        EXPECT_TRUE(seen.emplace(t, i).second) << "duplicate " << t << "/" << i;
    }
    // Together the two totals rule out both loss and repetition: 2400 entries were read and 2400
    // different pairs were among them.
    EXPECT_EQ(lines, kThreads * kLines);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

// WARN passes while the threshold is INFO and is dropped while it is FATAL, so the number of
// entries differs from run to run. Only their form can be checked.
TEST(LoggerThreads, ThresholdChangesRaceWithWriters) {
    LogCapture capture(LOG_INFO);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (int i = 0; !done.load(); ++i) LogLevelChange(i % 2 == 0 ? LOG_INFO : LOG_FATAL);
    });
    std::thread writer([] {
        for (int i = 0; i < 2000; ++i) LogPrint("SDK", LOG_WARN, "f.cpp", 1, "F", "w%d", i);
    });
    // The writer is joined before the flag is set, so the changer keeps switching for as long as
    // entries are being written.
    writer.join();
    done = true;
    changer.join();
    // Whatever got through is whole lines of the writer.
    const std::string text = LogCapture::Read(capture.MondayFile());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        // 32 is the length of the expected beginning: 19 for the stamp and 13 for " [SDK] WARN w".
        EXPECT_EQ(text.compare(pos, 32, std::string(kStamp) + " [SDK] WARN w"), 0);
        pos = end + 2;
    }
}

// ------------------------------------------------------------------ start-up
// POSIX only: a child started with posix_spawn, a forked death test.
#ifndef _WIN32


// Runs this test program again with the given environment and filter;
// returns its exit status.
int RunSelf(const std::string& filter, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // Drops the logger's own variables inherited from the caller's shell, so that a case with
        // the level unset really runs without it. The comparison covers the 9 characters of the
        // prefix and respects case.
        if (std::strncmp(*e, "VeltoSDK_", 9) != 0) env.emplace_back(*e);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    // These pointers lead into the strings of env, which must therefore stay unchanged until the
    // child has been started.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // On Linux this link names the running program, so the child is the same test binary whatever
    // directory or name it was started with.
    std::string self = "/proc/self/exe";
    std::string filterArg = "--gtest_filter=" + filter;
    // The child test carries the DISABLED_ prefix to keep it out of ordinary runs; without this
    // flag the filter would select it but gtest would not run it.
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filterArg.data(), disabled.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and gives -1, the same as a failed start. gtest
    // itself exits with 0 only when no test failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Only run as a child by the test below, with the environment it sets.
TEST(LoggerStartupChild, DISABLED_ChecksTheEnvironmentReadAtStart) {
    // No LogCapture is built here, since it would overwrite the directory and threshold that the
    // logger took from the environment, which are the very things to be checked.
    const char* expected = std::getenv("VELTO_EXPECT_THRESHOLD");
    ASSERT_NE(expected, nullptr);
    const int threshold = std::atoi(expected);
    // Two checks pin the threshold exactly: the expected level passes and the one just below it
    // does not.
    EXPECT_TRUE(LogCheckLevel(threshold));
    EXPECT_FALSE(LogCheckLevel(threshold - 1));
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // The time zone is set to UTC first, so that the fixed instant prints as 08:09:10 on any
    // machine. The parent compares the entry with that stamp.
    velto::logging::SetLogClock(AtUnixSeconds(kMonday080910));
    LogPrint("SDK", threshold, "f.cpp", 1, "F", "from child");
    // Must leave no trace: the parent expects the file to hold the entry above and nothing else.
    LogPrint("SDK", threshold - 1, "f.cpp", 1, "F", "below");
}

TEST(LoggerStartup, EnvironmentGivesDirectoryAndThreshold) {
    struct Case {
        const char* levelText;  // nullptr: variable unset
        int threshold;
    };
    // An unknown text, an empty value and an unset variable all lead to WARN, 3.
    for (const Case& c : {Case{"info", 1}, Case{"E", 4}, Case{"0", 0}, Case{"bogus", 3}, Case{"", 3},
                          Case{nullptr, 3}}) {
        // The parent's capture only supplies a directory and the reading functions here; the
        // parent logs nothing itself, so what is in the file comes from the child.
        LogCapture capture(LOG_INFO);
        std::vector<std::string> env = {"VeltoSDK_LOG=" + capture.Dir(),
                                        "VELTO_EXPECT_THRESHOLD=" + std::to_string(c.threshold)};
        if (c.levelText != nullptr) env.push_back(std::string("VeltoSDK_LOGLEVEL=") + c.levelText);
        ASSERT_EQ(RunSelf("LoggerStartupChild.*", env), 0) << (c.levelText ? c.levelText : "(unset)");
        const std::string name = velto::logging::LogLevelName(c.threshold);
        // Level 0 entries carry the caller's place, so the expected text depends on the threshold
        // being tested.
        const std::string prefix = c.threshold == 0 ? name + " f.cpp:1 <F> " : name + " ";
        EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line(prefix + "from child"));
    }
}

// ------------------------------------------------------------------ unload

// Set by the unload test in its child process; read by the destructor
// function below, which runs after every static object has been destroyed.
const char* g_afterUnloadDir = nullptr;

__attribute__((destructor)) void LogAfterUnload() {
    // This function runs at the end of each process of this program. The pointer is set only in
    // the unload test's child, so other processes leave here and keep their exit status.
    if (g_afterUnloadDir == nullptr) return;
    // After unload no level passes the check, not even 1000. The answer is recorded before the
    // setters run and becomes the exit status, 42 for silent and 43 otherwise.
    const bool silent = !LogCheckLevel(LOG_FATAL) && !LogCheckLevel(1000);
    LogLevelChange(LOG_DEBUG);
    LogPathChange(g_afterUnloadDir);
    LogPrint("SDK", LOG_FATAL, "f.cpp", 1, "F", "after unload");
    unsigned char byte = 1;
    LogPrintData("SDK", LOG_FATAL, "f.cpp", 1, "F", "after unload", &byte, 1);
    double value = 1;
    LogPrintDataD("SDK", LOG_FATAL, "f.cpp", 1, "F", "after unload", &value, 1);
    LogDebugWindowChange(true);
    ::_exit(silent ? 42 : 43);
}

TEST(LoggerUnload, EveryFunctionDoesNothingAfterStaticDestruction) {
    // The child must be a fork of this process, sharing its directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    LogCapture capture(LOG_INFO);
    // The child takes the address of this string's text. It leaves through std::exit, which does
    // not destroy local objects, so the text is still there when LogAfterUnload reads it.
    const std::string dir = capture.Dir();
    // The child asks for exit status 0, but LogAfterUnload ends the process with its own. Seeing
    // 42 thus proves both that the function ran to its end and that the level check was silent.
    EXPECT_EXIT(
        {
            LogPrint("SDK", LOG_WARN, "f.cpp", 1, "F", "before unload");
            g_afterUnloadDir = dir.c_str();
            std::exit(0);
        },
        ::testing::ExitedWithCode(42), "");
    // The child wrote to the same directory, so the parent can see its entry. The calls made after
    // unload named this directory again and set the level to DEBUG, yet added nothing.
    EXPECT_EQ(LogCapture::Read(capture.MondayFile()), Line("WARN before unload"));
}

#endif  // !_WIN32

}  // namespace
