// The library's end with eight TCP instruments connected: a program of its
// own (programs/instruments_at_the_end.cpp) connects eight scripted
// instruments at the library's port, some of which answer nothing after
// their connect, and returns from main, idle or with a status read in
// flight on each.  The end gives every link up at once, then closes each
// within its share of its 2 s: the process ends within about 2.1 s of main's
// return however many are silent (each silent one costs its share, not its
// time-outs), and every instrument that answers gets remote mode off (and
// protocol 4's closing read); the silent ones are sent it too.  On Windows
// the process's end stops the program's other threads before the
// library's end, and an instrument whose call they had in flight stays
// theirs: it gets nothing more, and the end waits out its share.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/BuiltProgram.h"
#include "support/ProgramRun.h"

#ifndef VELTO_INSTRUMENTS_AT_THE_END_PATH
#error "VELTO_INSTRUMENTS_AT_THE_END_PATH must name the program"
#endif

namespace library_end {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

struct Case {
    const char* name;
    std::uint16_t version;  // the Halvo's protocol version
    bool callsInFlight;
    int silentEvery;  // every n-th instrument (from the first) falls silent; 1: all
    const char* closingOfAnAnsweringOne;
};

TEST(LibraryEnd, EightInstrumentsCloseWithinTheEndsBoundEachThatAnswersGettingRemoteOff) {
    const Case cases[] = {
        {"Halvo 1, idle, all silent", 1, false, 1, ""},
        {"Halvo 4, idle, every other silent", 4, false, 2, "COMS_1(0) DEVG_23 "},
        // (On Windows the process's end stops the other threads first: the
        // calls in flight keep their instruments, which get nothing more.)
#ifdef _WIN32
        {"Halvo 1, a call in flight on each, every other silent", 1, true, 2, "STSG_4 "},
#else
        {"Halvo 1, a call in flight on each, every other silent", 1, true, 2, "STSG_4 COMS_1(0) "},
#endif
    };
    const std::string stampPath =
        testing::TempDir() + "velto_end_stamp_" + std::to_string(velto::test::OwnOctet()) + ".txt";
    int net = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FakeInstrument>> fakes;
        std::string ports;
        for (int i = 0; i < 8; ++i) {
            auto fake = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(209, 10 * net + i)));
            ASSERT_TRUE(fake->Ready());
            velto::test::ScriptHalvoConnect(*fake, c.version);
            fake->OnCommand("DEVG", 23, Fields().U16(0));
            if (i % c.silentEvery == 0) {
                // Silent from its connect on: it answers remote mode on, and
                // nothing after (the status read has no answer anyway).
                FakeInstrument* f = fake.get();
                fake->OnCommand("COMS", 1, [f](const FakeInstrument::Request& r) {
                    if (r.Fields().at(0) == 0) f->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
                    return FakeInstrument::Reply(Fields());
                });
            }
            ports += (ports.empty() ? "" : ",") + fake->PortName();
            fakes.push_back(std::move(fake));
        }
        ++net;
        SetVariable("VELTO_END_PORTS", ports);
        SetVariable("VELTO_END_STAMP", stampPath);
        SetVariable("VELTO_END_CALLS", c.callsInFlight ? "1" : "0");
        std::remove(stampPath.c_str());
        const velto::test::ProgramRun run = velto::test::RunWithin(
            velto::test::BuiltProgramPath(VELTO_INSTRUMENTS_AT_THE_END_PATH), std::chrono::seconds(60));
        const Clock::time_point ended = Clock::now();
        ASSERT_TRUE(run.started);
        ASSERT_TRUE(run.ended) << "still running after 60 s";
        EXPECT_EQ(run.exitCode, 0);
        long long returned = 0;
        std::ifstream(stampPath) >> returned;
        ASSERT_GT(returned, 0) << "main did not return";
        const auto end = ended - Clock::time_point(Clock::duration(returned));
        std::printf("%s: the end took %.3f s\n", c.name, std::chrono::duration<double>(end).count());
        EXPECT_LT(end, std::chrono::milliseconds(3500))
            << "the end took " << std::chrono::duration<double>(end).count() << " s";
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("instrument " + std::to_string(i));
            // What it received after its connect (LANG 8 to GEOG 1).
            std::string closing;
            const auto requests = fakes[static_cast<std::size_t>(i)]->Requests();
            for (std::size_t r = 5; r < requests.size(); ++r) {
                closing += requests[r].codeText + "_" + std::to_string(requests[r].variant);
                if (requests[r].codeText == "COMS") closing += "(" + std::to_string(requests[r].Fields().at(0)) + ")";
                closing += " ";
            }
            if (i % c.silentEvery != 0) {
                EXPECT_EQ(closing, c.closingOfAnAnsweringOne);
            } else if (std::string(c.closingOfAnAnsweringOne).find("COMS_1(0)") != std::string::npos ||
                       !c.callsInFlight) {
                EXPECT_NE(closing.find("COMS_1(0)"), std::string::npos) << closing << "remote mode off never sent";
            }
        }
    }
    std::remove(stampPath.c_str());
}

}  // namespace library_end
