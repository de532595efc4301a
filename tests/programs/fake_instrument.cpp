// The scripted instrument of the tests (support/FakeInstrument.h) as a
// program of its own, for the tests of other processes (the Python
// package's): a Halvo of protocol version 1 on a loopback TCP address at
// the instruments' port.  It answers the connect sequence and the identity
// reads and leaves every other command unanswered, as an instrument that
// has stopped answering.
//
//   fake_instrument 127.42.9.1
//   fake_instrument 127.42.9.1 rilko-failing-after-connect
//
// The second form scripts a Rilko whose connect succeeds and whose first
// step after it meets a link that closes (ScriptRilkoFailingAfterTheConnect).
//
// It prints "ready" once it listens (or "failed: " and why, and ends with
// 1), then "request CODE VARIANT" for every command it receives.  A line
// "silent" on its standard input makes it answer nothing from then on, the
// connect sequence included; a line "close" makes it close the connection in
// place of the answer to the next calibration-status request (the peer's
// close a call meets), and it says "closing" once that is set; it ends
// when its standard input closes.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/FakeInstrument.h"

int main(int argc, char** argv) {
    const bool rilko = argc == 3 && std::string(argv[2]) == "rilko-failing-after-connect";
    if (argc != 2 && !rilko) {
        std::fprintf(stderr, "usage: fake_instrument ADDRESS [rilko-failing-after-connect]\n");
        return 2;
    }
    velto::test::FakeInstrument fake{velto::test::FakeInstrument::Tcp(std::string(argv[1]))};
    if (const ::testing::AssertionResult ready = fake.Ready(); !ready) {
        std::printf("failed: %s\n", ready.message());
        return 1;
    }
    if (rilko)
        velto::test::ScriptRilkoFailingAfterTheConnect(fake);
    else
        velto::test::ScriptHalvoConnect(fake);
    std::printf("ready\n");
    std::fflush(stdout);
    std::atomic<bool> done{false};
    std::thread input([&done, &fake] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin) != nullptr) {
            if (std::string(line) == "silent\n") fake.Inject(velto::test::FakeInstrument::Fault::NoReply, 1 << 30);
            if (std::string(line) == "close\n") {
                fake.OnCommand("STSG", 4, velto::test::Fields().U16(3));
                fake.Inject(velto::test::FakeInstrument::Fault::Close);
                // (Said once it is set: a call made after this line meets the close.)
                std::printf("closing\n");
                std::fflush(stdout);
            }
        }
        done = true;
    });
    std::size_t printed = 0;
    while (!done) {
        fake.WaitForRequests(printed + 1, 20);
        const auto requests = fake.Requests();
        for (; printed < requests.size(); ++printed)
            std::printf("request %s %d\n", requests[printed].codeText.c_str(), requests[printed].variant);
        std::fflush(stdout);
    }
    input.join();
    return 0;
}
