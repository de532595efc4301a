// The scripted instrument of the tests (support/FakeInstrument.h) as a
// program of its own, for the tests of other processes (the Python
// package's): a Halvo of protocol version 1 on a loopback TCP address at
// the instruments' port, or on a pseudo-terminal reached as COM<n>.  It answers the connect sequence and the identity
// reads (and, as halvo-measuring, a measurement) and leaves every other
// command unanswered, as an instrument that has stopped answering.
//
//   fake_instrument 127.42.9.1
//   fake_instrument 127.42.9.1 rilko-failing-after-connect
//   fake_instrument 127.42.9.1 halvo-measuring
//   fake_instrument 127.42.9.1 halvo-station 41000101
//   fake_instrument 127.42.9.1 halvo-busy 300
//   fake_instrument COM120 halvo-station 41000101 9600
//
// The second form scripts a Rilko whose connect succeeds and whose first
// step after it meets a link that closes (ScriptRilkoFailingAfterTheConnect).
// The third scripts a Halvo that also measures: the start, an idle status
// poll, the trigger flag, the reading of 31 values and a gloss, and the
// measurement conditions' reads.  The fourth is a station's own
// instrument: a Halvo of that serial number that calibrates and measures,
// its spectral values 20 + i + (serial number % 100), so that a reading
// tells which instrument made it.  The fifth measures as the third does,
// but each reading keeps the instrument busy for that many milliseconds
// from its start: its status polls answer "running" until then (or until
// the stop), as a real instrument's reading does (the start, the stop and
// the polls answer through no silent-at or close-at).  On a COM<n> the
// station's instrument is a pty whose far side the line's rate paces
// (9600 baud in the example; 0: at once), and it prints "ready" and the
// pty's path, which VeltoSDK_COM<n> names for the station.
//
// It prints "ready" once it listens (or "failed: " and why, and ends with
// 1), then "request CODE VARIANT" for every command it receives.  A line
// "silent" on its standard input makes it answer nothing from then on, the
// connect sequence included (it says "silenced" once that is set); a line
// "silent-at CODE VARIANT N" makes it
// answer nothing from the N-th request of that command on (counted from
// the line; it says "armed" once that is set), a line "close-at CODE
// VARIANT N" close the connection in place of the answer to that request
// alone (a station's link lost at its zero calibration: "close-at CALB 0
// 1"; "armed" too), the commands of a measurement and a calibration that
// is; a line "close" makes it close the connection in
// place of the answer to the next calibration-status request (the peer's
// close a call meets), and it says "closing" once that is set; a line
// "leave" makes it answer nothing and close its listener (an instrument gone
// from the network, its address free for another; it says "left"); it ends
// when its standard input closes, once every request is printed.  Each of
// "silenced", "armed" and "closing" comes after the "request" lines of
// every command received before the line it answers.  A station's own
// instrument also takes "swap SERIAL [VERSION]" (another instrument of that
// serial number, a Halvo of protocol version 1 or VERSION, takes the line's
// or the address's place from the next request on: its identity, its
// version answer and its readings; it says "swapped"), "swap-at CODE VARIANT
// N SERIAL" (that instrument takes the place at the N-th request of that
// command from the line on, a measurement's or a calibration's: it answers
// that request already, and every later one; it says "armed" once that is
// set and "swapped" as it takes the place) and "hold MS" (every
// reply due in the next MS milliseconds is held back until they have
// passed, as a bridge that holds the line's bytes does; it says "holding").
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/FakeInstrument.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

// Where the instrument falls silent (silent-at) or closes the connection
// once (close-at): the command, its variant and how many of its requests
// are still answered before it.
struct SilentAt {
    std::mutex mutex;
    std::string code;
    std::int32_t variant = 0;
    int answered = -1;  // -1: not armed
    bool close = false;
    // The handlers of a measurement's and a calibration's commands as last
    // scripted (the instrument on the line now), for a swap that answers
    // the very request it happens at (swap-at).
    std::map<std::pair<std::string, std::int32_t>, FakeInstrument::Handler> handlers;
};

// Where another instrument takes the line at a request (swap-at): the
// command, its variant, how many of its requests come before, the serial
// number of the one that answers it and every request after it.
struct SwapAt {
    std::mutex mutex;
    std::string code;
    std::int32_t variant = 0;
    int before = -1;  // -1: not armed
    std::int32_t serial = 0;
};

// The reply to a measurement's or a calibration's command, unless the
// instrument falls silent at this request (then it answers nothing from
// here on) or closes the connection in its place.
FakeInstrument::Handler Measuring(FakeInstrument& fake, SilentAt& silent, std::string code, std::int32_t variant,
                                  Fields fields) {
    FakeInstrument::Handler handler = [&fake, &silent, code, variant, fields](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(silent.mutex);
        if (silent.answered >= 0 && silent.code == code && silent.variant == variant && silent.answered-- == 0) {
            if (silent.close)
                fake.Inject(FakeInstrument::Fault::Close);
            else
                fake.Inject(FakeInstrument::Fault::NoReply, 1 << 30);
        }
        return FakeInstrument::Reply(fields);
    };
    std::lock_guard<std::mutex> guard(silent.mutex);
    silent.handlers[{code, variant}] = handler;
    return handler;
}

// A Halvo's measurement (support's script), each reply through the silences.
void ScriptHalvoMeasuring(FakeInstrument& fake, SilentAt& silent, float offset = 0.0f) {
    velto::test::ScriptHalvoMeasuring(fake, offset, [&fake, &silent](const std::string& code, std::int32_t variant,
                                                                     Fields fields) {
        return Measuring(fake, silent, code, variant, std::move(fields));
    });
}

// A station's own Halvo: its serial number, its protocol version (the
// identity's version answer), a calibration that succeeds (the calibrated
// status from then on) and a reading that names it.
void ScriptStationHalvo(FakeInstrument& fake, SilentAt& silent, std::int32_t serialNo, std::uint16_t version = 1) {
    fake.OnCommand("INIG", 0, Fields().I32(serialNo).Text("Halvo", 32).I32(840).I32(1024).I32(1000));
    fake.OnCommand("INIG", 9, Fields().U16(version));
    fake.OnCommand("CALB", 0, Measuring(fake, silent, "CALB", 0, Fields()));
    fake.OnCommand("STSG", 4, Fields().U16(3));  // calibrated
    fake.OnCommand("CLSG", 6, Fields().U16(1));
    ScriptHalvoMeasuring(fake, silent, static_cast<float>(serialNo % 100));
}

// The lines the program prints, from the thread that prints the requests
// and the one that answers the input.
class Printer {
public:
    explicit Printer(const FakeInstrument& fake) : fake_(fake) {}
    std::size_t Printed() {
        std::lock_guard<std::mutex> guard(mutex_);
        return printed_;
    }
    // Prints the requests not printed yet, then `line` (if any).
    void Say(const char* line = nullptr) {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto requests = fake_.Requests();
        for (; printed_ < requests.size(); ++printed_)
            std::printf("request %s %d\n", requests[printed_].codeText.c_str(), requests[printed_].variant);
        if (line != nullptr) std::printf("%s\n", line);
        std::fflush(stdout);
    }

private:
    const FakeInstrument& fake_;
    std::mutex mutex_;
    std::size_t printed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[2] : "";
    const bool rilko = argc == 3 && mode == "rilko-failing-after-connect";
    const bool measuring = argc == 3 && mode == "halvo-measuring";
    const std::string where = argc >= 2 ? argv[1] : "";
    const bool serial = where.rfind("COM", 0) == 0;
    const bool station = (argc == 4 || (serial && argc == 5)) && mode == "halvo-station";
    const bool busy = !serial && argc == 4 && mode == "halvo-busy";
    if ((argc != 2 && !rilko && !measuring && !station && !busy) || (serial && !station)) {
        std::fprintf(stderr,
                     "usage: fake_instrument ADDRESS [rilko-failing-after-connect|halvo-measuring|halvo-station "
                     "SERIAL|halvo-busy MILLISECONDS]\n       fake_instrument COM<n> halvo-station SERIAL BAUD\n");
        return 2;
    }
    std::unique_ptr<FakeInstrument> made =
        serial ? std::make_unique<FakeInstrument>(FakeInstrument::Serial(std::atoi(where.c_str() + 3)))
               : std::make_unique<FakeInstrument>(FakeInstrument::Tcp(where));
    FakeInstrument& fake = *made;
    if (const ::testing::AssertionResult ready = fake.Ready(); !ready) {
        std::printf("failed: %s\n", ready.message());
        return 1;
    }
    if (serial) fake.SetLineRate(std::atoi(argv[4]));
    if (rilko)
        velto::test::ScriptRilkoFailingAfterTheConnect(fake);
    else
        velto::test::ScriptHalvoConnect(fake);
    SilentAt silent;
    if (measuring) ScriptHalvoMeasuring(fake, silent);
    if (station) ScriptStationHalvo(fake, silent, static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10)));
    if (busy) {
        ScriptHalvoMeasuring(fake, silent);
        velto::test::ScriptHalvoBusy(fake, std::chrono::milliseconds(std::strtol(argv[3], nullptr, 10)));
    }
    if (serial)
        std::printf("ready %s\n", std::getenv(("VeltoSDK_" + where).c_str()));
    else
        std::printf("ready\n");
    std::fflush(stdout);
    // Until when the replies are held back (hold), on the steady clock.
    std::mutex heldMutex;
    std::chrono::steady_clock::time_point heldUntil{};
    SwapAt swapAt;
    Printer printer(fake);
    fake.SetReplyHook([&](const FakeInstrument::Request& request, FakeInstrument::Reply& reply) {
        if (station) {
            std::int32_t spare = 0;
            {
                std::lock_guard<std::mutex> guard(swapAt.mutex);
                if (swapAt.before >= 0 && request.codeText == swapAt.code && request.variant == swapAt.variant &&
                    swapAt.before-- == 0)
                    spare = swapAt.serial;
            }
            if (spare != 0) {  // the other instrument answers this request already
                ScriptStationHalvo(fake, silent, spare);
                FakeInstrument::Handler handler;
                {
                    std::lock_guard<std::mutex> guard(silent.mutex);
                    const auto it = silent.handlers.find({request.codeText, request.variant});
                    if (it != silent.handlers.end()) handler = it->second;
                }
                if (handler) reply = handler(request);
                printer.Say("swapped");
            }
        }
        std::lock_guard<std::mutex> guard(heldMutex);
        const auto left = heldUntil - std::chrono::steady_clock::now();
        if (left > std::chrono::steady_clock::duration::zero())
            reply.delayMs += static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        return true;
    });
    std::atomic<bool> done{false};
    std::thread input([&done, &fake, &silent, &printer, station, &heldMutex, &heldUntil, &swapAt] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin) != nullptr) {
            if (std::string(line) == "silent\n") {
                fake.Inject(velto::test::FakeInstrument::Fault::NoReply, 1 << 30);
                printer.Say("silenced");
            }
            char code[5] = {};
            int variant = 0, n = 0;
            char kind[10] = {};
            if (std::sscanf(line, "%9s %4s %d %d", kind, code, &variant, &n) == 4 && n > 0 &&
                (std::string(kind) == "silent-at" || std::string(kind) == "close-at")) {
                {
                    std::lock_guard<std::mutex> guard(silent.mutex);
                    silent.code = code;
                    silent.variant = variant;
                    silent.answered = n - 1;
                    silent.close = std::string(kind) == "close-at";
                }
                printer.Say("armed");
            }
            long number = 0;
            unsigned version = 1;
            if (station && std::sscanf(line, "swap %ld %u", &number, &version) >= 1 && version > 0 &&
                version <= 0xFFFF) {
                ScriptStationHalvo(fake, silent, static_cast<std::int32_t>(number),
                                   static_cast<std::uint16_t>(version));
                printer.Say("swapped");
            }
            if (station && std::sscanf(line, "swap-at %4s %d %d %ld", code, &variant, &n, &number) == 4 && n > 0) {
                {
                    std::lock_guard<std::mutex> guard(swapAt.mutex);
                    swapAt.code = code;
                    swapAt.variant = variant;
                    swapAt.before = n - 1;
                    swapAt.serial = static_cast<std::int32_t>(number);
                }
                printer.Say("armed");
            }
            if (station && std::sscanf(line, "hold %ld", &number) == 1) {
                {
                    std::lock_guard<std::mutex> guard(heldMutex);
                    heldUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(number);
                }
                printer.Say("holding");
            }
            if (std::string(line) == "leave\n") {
                // Gone from the network: silent, its listener closed, so that
                // another instrument may take the address.
                fake.Inject(velto::test::FakeInstrument::Fault::NoReply, 1 << 30);
                fake.StopListening();
                printer.Say("left");
            }
            if (std::string(line) == "close\n") {
                fake.OnCommand("STSG", 4, velto::test::Fields().U16(3));
                fake.Inject(velto::test::FakeInstrument::Fault::Close);
                // (Said once it is set: a call made after this line meets the close.)
                printer.Say("closing");
            }
        }
        done = true;
    });
    while (!done) {
        fake.WaitForRequests(printer.Printed() + 1, 20);
        printer.Say();
    }
    input.join();
    printer.Say();
    return 0;
}
