// An application in C++ with a global velto::Instrument that main assigns:
// its destructor disconnects while the process ends, after main has
// returned, and a global made before it (so destroyed after it) checks that
// the number is free then.
// Exit 0 when every step succeeded, else the number of the failed step.
#include <cstdio>
#include <cstdlib>

#include "velto/velto.hpp"

namespace {

[[noreturn]] void Fail(int step, const char* what, int code) {
    std::fprintf(stderr, "global_instrument: %s: %d\n", what, code);
    std::fflush(stderr);
    std::_Exit(step);
}

// Destroyed after g_instrument (made before it).
struct CheckedAtExit {
    int no = -1;
    ~CheckedAtExit() {
        if (no < 0) return;
        std::int32_t id = 0;
        const int code = VeltoSDK_GetConnectionId(no, &id);
        if (code != VELTO_RET_CONNECTION_ERROR) Fail(10, "the instrument stayed connected after its destructor", code);
    }
};

CheckedAtExit g_check;
velto::Instrument g_instrument;

}  // namespace

int main() {
    try {
        g_instrument = velto::simulate("Halvo_1");
    } catch (const velto::Error& e) {
        std::fprintf(stderr, "global_instrument: %s\n", e.what());
        return 2;
    }
    g_check.no = g_instrument.number();
    if (g_check.no < 0) return 3;
    return 0;
}
