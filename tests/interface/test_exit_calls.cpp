// Calls made while the process ends: a C program whose exit handler
// (registered as main's first statement) calls and disconnects, a C++
// program whose global velto::Instrument, assigned in main, disconnects in
// its destructor, and a C++ program whose exit handler reads every
// simulated model again after main read it (tests/programs).  Each runs
// as a process of its own; the library's registry and tables must still be
// whole then, and the process must end with the program's own exit code
// (not a crash or a sanitizer's report).
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "support/BuiltProgram.h"
#include "support/ProgramRun.h"

namespace exit_calls {

struct ExitProgram {
    const char* name;
    const char* path;
};
void PrintTo(const ExitProgram& program, std::ostream* out) { *out << program.name; }

class ExitCalls : public testing::TestWithParam<ExitProgram> {};

TEST_P(ExitCalls, RunWhileTheProcessEndsAndTheProcessEndsWithItsOwnCode) {
    const std::string path = velto::test::BuiltProgramPath(GetParam().path);
    const velto::test::ProgramRun run = velto::test::RunWithin(path, std::chrono::seconds(60));
    ASSERT_TRUE(run.started) << path;
    ASSERT_TRUE(run.ended) << "still running after 60 s";
    EXPECT_EQ(run.exitCode, 0) << "1: a sanitizer's report; 2 to 9: a step of main failed; 10 and above: a step "
                                  "at the exit; -1: a signal ended it";
}

INSTANTIATE_TEST_SUITE_P(Programs, ExitCalls,
                         testing::Values(ExitProgram{"CExitHandler", VELTO_EXIT_HANDLER_CALLS_PATH},
                                         ExitProgram{"CppGlobalInstrument", VELTO_GLOBAL_INSTRUMENT_PATH},
                                         ExitProgram{"CppExitHandlerReadsEveryModel", VELTO_EXIT_HANDLER_READINGS_PATH}),
                         [](const testing::TestParamInfo<ExitProgram>& info) { return std::string(info.param.name); });

}  // namespace exit_calls
