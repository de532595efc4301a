// Assembling a reply from its packets and parsing it into a command.
#include <gtest/gtest.h>

#include <vector>

#include "Communication/InstrumentPacket.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a received packet straight from its parts, with no wire bytes or checksum involved. The
// size follows the payload, and the defaults make it a lone packet, 1 of 1.
InstrumentRecvPacket Packet(const char* code, const char* status, std::uint32_t number, const Bytes& payload,
                            std::uint32_t index = 1, std::uint32_t count = 1) {
    InstrumentRecvPacket p;
    p.command = MakeCommandCode(code);
    p.statusText = MakeCommandCode(status);
    p.statusNumber = number;
    p.payload = payload;
    p.size = static_cast<std::uint32_t>(payload.size());
    p.number = index;
    p.count = count;
    return p;
}

struct ReplyCase {
    const char* what;
    std::vector<InstrumentRecvPacket> packets;
    // Zero for a clean reply, the warning bits as they came, or a negative error; bit 31 alone is
    // negative too, yet the field is still filled.
    int result;
    std::uint16_t idMapVer;  // afterwards (starts at 0xBEEF)
};

TEST(ParseReply, StatusAndFieldsFromThePackets) {
    // Payloads are little-endian: {9, 0, 0, 0} is variant 9, then {0x34, 0x12} gives 0x1234. A
    // wrong variant outranks an error category: ER2 with number 1 gives -9977 only when the
    // variant matches. Later packets add just their bytes, so the ER1 status and XXXX code in the
    // joined case change nothing.
    const ReplyCase cases[] = {
        {"no packet", {}, VELTO_ERROR_RECEIVE_DATA, 0xBEEF},
        {"clean reply", {Packet("INIG", "OK00", 0, {9, 0, 0, 0, 0x34, 0x12})}, 0, 0x1234},
        {"warning bits", {Packet("INIG", "OK00", 4, {9, 0, 0, 0, 0x34, 0x12})}, 4, 0x1234},
        {"bit 31 alone passes through", {Packet("INIG", "OK00", 0x80000000u, {9, 0, 0, 0, 1, 0})},
         static_cast<int>(0x80000000u), 1},
        {"error category", {Packet("INIG", "ER2 ", 1, {9, 0, 0, 0, 0x34, 0x12})}, -9977, 0xBEEF},
        {"error category, wrong variant", {Packet("INIG", "ER2 ", 1, {8, 0, 0, 0})}, VELTO_ERROR_RECEIVE_DATA,
         0xBEEF},
        {"wrong code", {Packet("INIH", "OK00", 0, {9, 0, 0, 0, 0x34, 0x12})}, VELTO_ERROR_RECEIVE_DATA, 0xBEEF},
        {"wrong variant", {Packet("INIG", "OK00", 0, {8, 0, 0, 0, 0x34, 0x12})}, VELTO_ERROR_RECEIVE_DATA, 0xBEEF},
        {"field cut short", {Packet("INIG", "OK00", 0, {9, 0, 0, 0, 0x34})}, VELTO_ERROR_RECEIVE_DATA, 0xBEEF},
        {"empty payload accepted", {Packet("INIG", "OK00", 0, {})}, 0, 0xBEEF},
        {"joined in arrival order",
         {Packet("INIG", "OK00", 0, {9, 0}, 1, 3), Packet("INIG", "ER1 ", 1, {0, 0}, 2, 3),
          Packet("XXXX", "OK00", 0, {0x34, 0x12}, 3, 3)},
         0, 0x1234},
        {"status and code of the first packet",
         {Packet("INIG", "OK00", 2, {9, 0, 0}, 1, 2), Packet("INIG", "OK00", 0, {0, 0xCD, 0xAB}, 2, 2)}, 2, 0xABCD},
    };
    for (const auto& c : cases) {
        Halvo_2_INIG_9 cmd;
        // No payload above carries 0xBEEF, so finding it afterwards shows that parsing left the
        // field alone.
        cmd.IDMapVer->value = 0xBEEF;
        EXPECT_EQ(ParseReply(c.packets, cmd), c.result) << c.what;
        EXPECT_EQ(cmd.IDMapVer->value, c.idMapVer) << c.what;
    }
}

TEST(ParseReply, StoresTheStatusInTheCommand) {
    Halvo_2_INIG_9 cmd;
    ParseReply({Packet("INIG", "ER3 ", 8, {9, 0, 0, 0})}, cmd);
    // The length of 4 keeps the trailing space in the comparison and needs no terminator.
    EXPECT_EQ(std::string(cmd.GetStatus().category, 4), "ER3 ");
    EXPECT_EQ(cmd.GetStatus().number, 8);
    EXPECT_TRUE(cmd.GetStatus().IsError());
}

TEST(JoinPayloads, Concatenates) {
    EXPECT_TRUE(JoinPayloads({}).empty());
    // The empty packet in the middle adds nothing and does not end the join.
    EXPECT_EQ(JoinPayloads({Packet("A", "", 0, {1, 2}), Packet("A", "", 0, {}), Packet("A", "", 0, {3})}),
              (Bytes{1, 2, 3}));
}

}  // namespace
