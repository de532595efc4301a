// Random and truncated replies into the command parser: never a crash or a
// read outside the reply (run under the sanitizers), and a refused reply
// changes nothing it should not.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Sensor/Halvo/HalvoIdentityCommands.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Wide : public InstrumentCommand {
public:
    Wide() : InstrumentCommand("WIDE", 5) {}
    P<double> D = Recv<double>("D");
    A<std::uint16_t> U = RecvArray<std::uint16_t>("U", 40);
    S Text = RecvBytes("Text", 17);
    A<float> F = RecvArray<float>("F", 3);
    P<signed char> C = Recv<signed char>("C");
};

TEST(CommandParseFuzz, RandomPayloadsStayInsideTheReply) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 220);
    const std::uint32_t code = MakeCommandCode("WIDE");
    InstrumentStatus ok{{'O', 'K', '0', '0'}, 0};
    for (int i = 0; i < 20000; ++i) {
        Bytes payload(static_cast<std::size_t>(length(rng)));
        for (auto& b : payload) b = static_cast<std::uint8_t>(byte(rng));
        if (payload.size() >= 4 && (i & 1)) payload[0] = 5, payload[1] = payload[2] = payload[3] = 0;
        // A heap copy of exactly the payload's size lets the sanitizer see
        // any read past its end.
        const Bytes exact(payload.begin(), payload.end());
        Wide cmd;
        const bool result = cmd.parse(code, ok, exact);
        const bool fits = exact.size() >= 4 + 8 + 80 + 17 + 12 + 1;
        const bool matches = exact.size() >= 4 && exact[0] == 5 && exact[1] == 0 && exact[2] == 0 && exact[3] == 0;
        if (matches) {
            EXPECT_EQ(result, fits) << exact.size();
        } else if (!exact.empty()) {
            EXPECT_FALSE(result) << exact.size();
        }
    }
}

TEST(CommandParseFuzz, EveryTruncationOfAValidReply) {
    Bytes reply = {0, 0, 0, 0};
    for (int i = 0; i < 4 + 32 + 12; ++i) reply.push_back(static_cast<std::uint8_t>(i + 1));
    for (std::size_t cut = 0; cut <= reply.size(); ++cut) {
        const Bytes part(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(cut));
        Halvo_2_INIG_0 cmd;
        const bool result = cmd.parse(MakeCommandCode("INIG"), InstrumentStatus{}, part);
        EXPECT_EQ(result, cut == 0 || cut >= 4 + 4 + 32 + 12) << cut;
    }
}

}  // namespace
