// Packet layer: splitting, encoding, decoding, checksums, stuffing removal,
// acknowledgements and the packet log lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

#include "Communication/InstrumentBuffer.h"
#include "Communication/InstrumentPacket.h"
#include "Logging/Logger.h"
#include "support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using velto::test::LogCapture;

// Checks the packet layer against wire bytes built by hand rather than by the code under test.
// Words and WithChecksum lay out little-endian fields and the closing byte sum, ReplyFrame joins
// them into a full reply, and BufferOf puts such bytes into a buffer rewound for decoding. A
// packet to the instrument costs 24 bytes around its payload, a reply 32, and these two numbers
// run through the split, encode, decode and acknowledgement tests. The log tests open a LogCapture
// before the first packet is handled, so that its lines are caught.
constexpr std::uint32_t Code(const char (&s)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

// Little-endian image of 32-bit words followed by raw bytes.
Bytes Words(std::initializer_list<std::uint32_t> words, const Bytes& tail = {}) {
    Bytes out;
    // The lowest byte goes first whatever the host's byte order, so 0x04030201 becomes 01 02 03
    // 04.
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Appends the byte sum of everything so far.
Bytes WithChecksum(Bytes b) {
    // The sum is taken before anything is appended, so the checksum does not count its own four
    // bytes. The uint32_t start value makes accumulate add in 32 bits and wrap.
    const std::uint32_t sum = std::accumulate(b.begin(), b.end(), std::uint32_t{0});
    const Bytes c = Words({sum});
    b.insert(b.end(), c.begin(), c.end());
    return b;
}

// A reply packet as an instrument sends it.
Bytes ReplyFrame(std::uint32_t code, const Bytes& payload, std::uint32_t statusText = Code("OK00"),
            std::uint32_t statusNumber = 0, std::uint32_t number = 1, std::uint32_t count = 1) {
    const auto size = static_cast<std::uint32_t>(payload.size());
    // Seven words make a 28-byte header, and the payload length fills both size and total. With
    // the checksum an empty reply is 32 bytes long.
    return WithChecksum(Words({code, size, statusText, statusNumber, size, number, count}, payload));
}

InstrumentBuffer BufferOf(const Bytes& bytes, std::size_t limit = 9830400) {
    InstrumentBuffer b(limit);
    // Assigning through bytes() does not pass the limit check of write and append, and decoding
    // starts at the position, hence the rewind.
    b.bytes() = bytes;
    b.setPosition(0);
    return b;
}

// ---------------------------------------------------------------- buffer

TEST(InstrumentBuffer, WriteStopsAtTheLimitAndReadAtTheEnd) {
    InstrumentBuffer b(10);
    EXPECT_TRUE(b.write(0x04030201));
    EXPECT_TRUE(b.write(0xAABBCCDD));
    EXPECT_FALSE(b.write(1));  // 8 + 4 > 10
    // A refused write leaves no partial word behind: the size stays 8, with room for two more
    // bytes but not three.
    EXPECT_EQ(b.bytes(), (Bytes{1, 2, 3, 4, 0xDD, 0xCC, 0xBB, 0xAA}));
    EXPECT_FALSE(b.append(Bytes{1, 2, 3}.data(), 3));
    EXPECT_TRUE(b.append(Bytes{9, 9}.data(), 2));
    EXPECT_EQ(b.size(), 10u);

    b.setPosition(0);
    std::uint32_t v = 0;
    ASSERT_TRUE(b.read(v));
    EXPECT_EQ(v, 0x04030201u);
    ASSERT_TRUE(b.read(v));
    EXPECT_EQ(v, 0xAABBCCDDu);
    LogCapture log;
    EXPECT_FALSE(b.read(v));  // 2 bytes left
    EXPECT_EQ(b.position(), 8u);
    b.setPosition(100);  // past the end: nothing to read, nothing read
    // Here size minus position would be 10 - 100, which wraps to a huge count in unsigned
    // arithmetic, so a position past the end has to be caught before any such subtraction.
    EXPECT_FALSE(b.read(v));
    EXPECT_NE(log.Text().find("(Recv) Missing 4 bytes, position=8, size=10"), std::string::npos) << log.Text();
}

// ------------------------------------------------------------- splitting

struct SplitCase {
    std::size_t bufferSize;
    std::size_t length;
    std::vector<std::uint32_t> sizes;
};

TEST(SplitIntoPackets, ShareIsBufferSizeLess24) {
    // A 1024-byte buffer leaves 1000 payload bytes for each packet, so 1001 bytes give 1000 and 1.
    // An exact multiple such as 352 = 2 x 176 gets no empty packet at the end, yet an empty
    // payload still gives one packet, since the command itself has to be sent.
    const SplitCase cases[] = {
        {1024, 0, {0}},
        {1024, 1, {1}},
        {1024, 999, {999}},
        {1024, 1000, {1000}},
        {1024, 1001, {1000, 1}},
        {1024, 3000, {1000, 1000, 1000}},
        {200, 176, {176}},
        {200, 177, {176, 1}},
        {200, 352, {176, 176}},
        {25, 3, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        Bytes payload(c.length);
        // The pattern repeats after 256 bytes, and the second packet of 1000 starts at 7000 mod
        // 256 = 88, so a repeated or swapped piece would show in the joined payload.
        for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
        const auto packets = SplitIntoPackets(Code("MEAS"), payload, c.bufferSize);
        ASSERT_EQ(packets.size(), c.sizes.size()) << c.bufferSize << "/" << c.length;
        Bytes joined;
        for (std::size_t k = 0; k < packets.size(); ++k) {
            const auto& p = packets[k];
            EXPECT_EQ(p.command, Code("MEAS"));
            EXPECT_EQ(p.size, c.sizes[k]);
            EXPECT_EQ(p.payload.size(), c.sizes[k]);
            EXPECT_EQ(p.total, c.length);
            EXPECT_EQ(p.number, k + 1);
            EXPECT_EQ(p.count, packets.size());
            joined.insert(joined.end(), p.payload.begin(), p.payload.end());
            // Every packet fits a send buffer of the same size.
            InstrumentBuffer buffer(c.bufferSize);
            // encode stores the checksum in the packet it writes, so it needs a copy that may
            // change.
            auto copy = p;
            ASSERT_TRUE(copy.encode(buffer)) << c.bufferSize << "/" << c.length << " packet " << k + 1;
            EXPECT_EQ(buffer.size(), 24u + p.size);
        }
        EXPECT_EQ(joined, payload);
    }
}

TEST(SplitIntoPackets, BufferWithoutRoomForPayload) {
    EXPECT_EQ(SplitIntoPackets(Code("MEAS"), {}, 24).size(), 1u);
    // With no room for even one payload byte, splitting gives no packets at all. A size of 0 is
    // the harder case, because 0 - 24 would wrap to a huge share in unsigned arithmetic.
    EXPECT_TRUE(SplitIntoPackets(Code("MEAS"), {1, 2}, 24).empty());
    EXPECT_TRUE(SplitIntoPackets(Code("MEAS"), {1, 2}, 0).empty());
}

// -------------------------------------------------------------- encoding

struct EncodeCase {
    const char* what;
    // Initialised in wire order: command, size, total, number, count, payload, and last the
    // checksum, which encode fills in.
    InstrumentSendPacket packet;
    std::size_t limit;
    bool ok;
    Bytes wire;
};

TEST(InstrumentSendPacket, EncodeVectors) {
    const std::uint32_t inig = Code("INIG");
    // In the first row the letters sum to 0x127 and number and count add 2, hence 29 01 at the
    // end. A 28-byte limit fits a 4-byte payload exactly (20 + 4 + 4) and refuses 5. A size field
    // that disagrees with the payload held, 9 against 1, is refused instead of sent.
    const EncodeCase cases[] = {
        {"empty payload", {inig, 0, 0, 1, 1, {}, 0}, 1024, true,
         {0x49, 0x4E, 0x49, 0x47, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x29, 0x01, 0, 0}},
        {"variant 9", {inig, 4, 4, 1, 1, {9, 0, 0, 0}, 0}, 1024, true,
         WithChecksum(Words({inig, 4, 4, 1, 1}, {9, 0, 0, 0}))},
        {"second of three", {inig, 2, 2002, 2, 3, {0xFF, 0xFE}, 0}, 1024, true,
         WithChecksum(Words({inig, 2, 2002, 2, 3}, {0xFF, 0xFE}))},
        {"exactly the buffer", {inig, 4, 4, 1, 1, {1, 2, 3, 4}, 0}, 28, true,
         WithChecksum(Words({inig, 4, 4, 1, 1}, {1, 2, 3, 4}))},
        {"one byte too many", {inig, 5, 5, 1, 1, {1, 2, 3, 4, 5}, 0}, 28, false, {}},
        {"no room for the header", {inig, 0, 0, 1, 1, {}, 0}, 16, false, {}},
        {"size field lies", {inig, 9, 9, 1, 1, {1}, 0}, 1024, false, {}},
    };
    for (const auto& c : cases) {
        InstrumentBuffer buffer(c.limit);
        auto p = c.packet;
        ASSERT_EQ(p.encode(buffer), c.ok) << c.what;
        if (!c.ok) continue;
        EXPECT_EQ(buffer.bytes(), c.wire) << c.what;
        EXPECT_EQ(p.checksum, PacketChecksum(c.wire.data(), c.wire.size() - 4)) << c.what;
    }
}

TEST(PacketChecksum, PlainByteSumWrapsAt32Bits) {
    // 1 + 255 + 128 = 384 = 0x180; bytes added as signed values would give -128 instead.
    const Bytes small = {0x01, 0xFF, 0x80};
    EXPECT_EQ(PacketChecksum(small.data(), small.size()), 0x180u);
    EXPECT_EQ(PacketChecksum(nullptr, 0), 0u);
    // 16843010 x 0xFF = 2^32 + 254.
    const Bytes big(16843010, 0xFF);
    EXPECT_EQ(PacketChecksum(big.data(), big.size()), 254u);
}

// -------------------------------------------------------------- decoding

struct DecodeCase {
    const char* what;
    Bytes bytes;
    bool ok;
    // The full packet length a failed decode asks for, not the number of bytes still missing; 0
    // after success.
    std::uint64_t needed;
};

TEST(InstrumentRecvPacket, IncompletePacketsNameTheLengthTheyNeed) {
    const Bytes empty = ReplyFrame(Code("INIG"), {});
    const Bytes hundred = ReplyFrame(Code("MEAS"), Bytes(100, 0x5A));
    // The size field claims 2^32 - 1 bytes while 92 are present. In 32 bits, 32 + 0xFFFFFFFF would
    // wrap to 31 and the packet would look complete, so the needed length has to be 64 bits wide.
    const Bytes huge = Words({Code("MEAS"), 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 1, 1}, Bytes(64, 1));
    // Below the shortest reply the answer is 32. Once the size of 100 can be used it becomes 28 +
    // 100 + 4 = 132, and stays so until the last checksum byte is there.
    const DecodeCase cases[] = {
        {"nothing", {}, false, 32},
        {"one byte", {0x49}, false, 32},
        {"header less one byte", Bytes(empty.begin(), empty.begin() + 27), false, 32},
        {"header without checksum", Bytes(empty.begin(), empty.begin() + 28), false, 32},
        {"empty reply less one byte", Bytes(empty.begin(), empty.begin() + 31), false, 32},
        {"empty reply", empty, true, 0},
        {"size 100, header only", Bytes(hundred.begin(), hundred.begin() + 32), false, 132},
        {"size 100, checksum missing", Bytes(hundred.begin(), hundred.begin() + 128), false, 132},
        {"size 100, one byte short", Bytes(hundred.begin(), hundred.begin() + 131), false, 132},
        {"size 100", hundred, true, 0},
        {"size 2^32-1 does not wrap", huge, false, 32ull + 0xFFFFFFFFull},
    };
    for (const auto& c : cases) {
        InstrumentBuffer buffer = BufferOf(c.bytes);
        InstrumentRecvPacket p;
        std::uint64_t needed = 12345;
        EXPECT_EQ(p.decode(buffer, needed), c.ok) << c.what;
        EXPECT_EQ(needed, c.needed) << c.what;
        if (!c.ok) {
            // A failed decode moves nothing, so the caller can add bytes and decode again from the
            // same position.
            EXPECT_EQ(buffer.position(), 0u) << c.what;
            EXPECT_TRUE(p.payload.empty()) << c.what;
        } else {
            EXPECT_EQ(buffer.position(), c.bytes.size()) << c.what;
        }
    }
}

TEST(InstrumentRecvPacket, FieldsAndChecksums) {
    const Bytes payload = {9, 0, 0, 0, 0x34, 0x12};
    Bytes wire = ReplyFrame(Code("INIG"), payload, Code("ER2 "), 0x40, 2, 3);
    InstrumentBuffer buffer = BufferOf(wire);
    InstrumentRecvPacket p;
    std::uint64_t needed = 0;
    ASSERT_TRUE(p.decode(buffer, needed));
    EXPECT_EQ(p.command, Code("INIG"));
    EXPECT_EQ(p.size, 6u);
    EXPECT_EQ(p.statusText, Code("ER2 "));
    EXPECT_EQ(p.statusNumber, 0x40u);
    EXPECT_EQ(p.total, 6u);
    EXPECT_EQ(p.number, 2u);
    EXPECT_EQ(p.count, 3u);
    EXPECT_EQ(p.payload, payload);
    EXPECT_TRUE(p.ChecksumMatches());

    // A wrong checksum still decodes; the caller decides.
    wire.back() ^= 0x10;
    InstrumentBuffer bad = BufferOf(wire);
    InstrumentRecvPacket q;
    ASSERT_TRUE(q.decode(bad, needed));
    EXPECT_FALSE(q.ChecksumMatches());
    // The changed byte belongs to the checksum field, so the sum computed over the rest is the
    // same as for the good packet.
    EXPECT_EQ(q.computedChecksum, p.checksum);
}

TEST(InstrumentRecvPacket, DecodesFromThePositionOnward) {
    Bytes two = ReplyFrame(Code("AAAA"), {1, 2, 3});
    const Bytes second = ReplyFrame(Code("BBBB"), {4});
    two.insert(two.end(), second.begin(), second.end());
    InstrumentBuffer buffer = BufferOf(two);
    InstrumentRecvPacket a, b;
    std::uint64_t needed = 0;
    // The first frame is 35 bytes long and decoding leaves the position there, so the second call
    // starts at BBBB. Each checksum must cover its own frame alone, not the buffer from its start.
    ASSERT_TRUE(a.decode(buffer, needed));
    ASSERT_TRUE(b.decode(buffer, needed));
    EXPECT_EQ(b.command, Code("BBBB"));
    EXPECT_EQ(b.payload, Bytes{4});
    EXPECT_TRUE(b.ChecksumMatches());
    EXPECT_EQ(buffer.position(), two.size());
}

TEST(InstrumentRecvPacket, EncodeRoundTrip) {
    InstrumentRecvPacket out;
    out.command = Code("STSG");
    out.payload = {6, 0, 0, 0, 1, 2, 3};
    out.size = out.total = static_cast<std::uint32_t>(out.payload.size());
    out.statusText = Code("OK00");
    out.statusNumber = 4;
    out.number = 1;
    out.count = 1;
    InstrumentBuffer buffer(1024);
    ASSERT_TRUE(out.encode(buffer));
    // Comparing with ReplyFrame matters here: a field misplaced alike in encode and decode would
    // survive the round trip unnoticed.
    EXPECT_EQ(buffer.bytes(), ReplyFrame(Code("STSG"), out.payload, Code("OK00"), 4));
    buffer.setPosition(0);
    InstrumentRecvPacket in;
    std::uint64_t needed = 0;
    ASSERT_TRUE(in.decode(buffer, needed));
    EXPECT_EQ(in.payload, out.payload);
    EXPECT_EQ(in.statusNumber, 4u);
    EXPECT_TRUE(in.ChecksumMatches());
}

TEST(InstrumentSendPacket, DecodeAsTheInstrumentSeesIt) {
    InstrumentSendPacket out{Code("MEAS"), 3, 3, 1, 1, {7, 8, 9}, 0};
    InstrumentBuffer buffer(1024);
    ASSERT_TRUE(out.encode(buffer));
    const Bytes wire = buffer.bytes();
    for (std::size_t cut = 0; cut < wire.size(); ++cut) {
        InstrumentBuffer part = BufferOf(Bytes(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(cut)));
        InstrumentSendPacket in;
        std::uint64_t needed = 0;
        EXPECT_FALSE(in.decode(part, needed)) << cut;
        // Up to 19 bytes the header is incomplete and the least length, 24, is named. From 20 on
        // the size of 3 is known, which makes 20 + 3 + 4 = 27.
        EXPECT_EQ(needed, cut < 20 ? 24u : 27u) << cut;
    }
    InstrumentBuffer whole = BufferOf(wire);
    InstrumentSendPacket in;
    std::uint64_t needed = 1;
    ASSERT_TRUE(in.decode(whole, needed));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(in.payload, out.payload);
    EXPECT_EQ(in.checksum, out.checksum);
}

// ------------------------------------------------------ acknowledgements

TEST(Acknowledgements, HostAskForTheNextPacket) {
    InstrumentSendPacket ack = MakeHostAck(Code("MEAS"), 1, 3);
    InstrumentBuffer buffer(1024);
    ASSERT_TRUE(ack.encode(buffer));
    // The acknowledgement names the next packet wanted: after packet 1 of 3 it carries number 2,
    // with size and total 0.
    EXPECT_EQ(buffer.bytes(), WithChecksum(Words({Code("MEAS"), 0, 0, 2, 3})));
    EXPECT_EQ(buffer.size(), 24u);

    struct Case {
        const char* what;
        InstrumentSendPacket ack;
        bool is;
    };
    // Each refused row departs from the expected request in one respect; the second asks for 0 + 1
    // = 1.
    const Case cases[] = {
        {"the request for packet 2", MakeHostAck(Code("MEAS"), 1, 3), true},
        {"asks for the packet just received", MakeHostAck(Code("MEAS"), 0, 3), false},
        {"other command", MakeHostAck(Code("MEAT"), 1, 3), false},
        {"other count", MakeHostAck(Code("MEAS"), 1, 4), false},
        {"carries payload", {Code("MEAS"), 1, 0, 2, 3, {0}, 0}, false},
        {"carries a total", {Code("MEAS"), 0, 5, 2, 3, {}, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsHostAckFor(c.ack, Code("MEAS"), 1, 3), c.is) << c.what;
    // The number after 2^32-1 is not 0.
    EXPECT_FALSE(IsHostAckFor(MakeHostAck(Code("MEAS"), 0xFFFFFFFF, 3), Code("MEAS"), 0xFFFFFFFF, 3));
}

TEST(Acknowledgements, InstrumentConfirmsThePacketItReceived) {
    const InstrumentSendPacket sent{Code("TGTS"), 1000, 2500, 2, 3, Bytes(1000, 1), 0};
    // Unlike the host's request, the instrument's acknowledgement repeats the number of the packet
    // it got, 2, and not 3. It has the reply layout, so without payload it takes 32 bytes.
    InstrumentRecvPacket ack = MakeInstrumentAck(Code("TGTS"), 2, 3);
    InstrumentBuffer buffer(1024);
    ASSERT_TRUE(ack.encode(buffer));
    EXPECT_EQ(buffer.size(), 32u);
    buffer.setPosition(0);
    InstrumentRecvPacket got;
    std::uint64_t needed = 0;
    ASSERT_TRUE(got.decode(buffer, needed));
    EXPECT_TRUE(got.ChecksumMatches());
    EXPECT_TRUE(IsInstrumentAckFor(got, sent));

    struct Case {
        const char* what;
        std::uint32_t command, size, total, number, count;
        bool is;
    };
    // Packet 2 carried 1000 of 2500 bytes, but its acknowledgement must show size and total 0; the
    // row with 2500 is refused although that is the sent packet's own total.
    const Case cases[] = {
        {"match", Code("TGTS"), 0, 0, 2, 3, true},
        {"next number", Code("TGTS"), 0, 0, 3, 3, false},
        {"other command", Code("TGTG"), 0, 0, 2, 3, false},
        {"size", Code("TGTS"), 1, 0, 2, 3, false},
        {"total", Code("TGTS"), 0, 2500, 2, 3, false},
        {"count", Code("TGTS"), 0, 0, 2, 2, false},
    };
    for (const auto& c : cases) {
        InstrumentRecvPacket a;
        a.command = c.command;
        a.size = c.size;
        a.total = c.total;
        a.number = c.number;
        a.count = c.count;
        EXPECT_EQ(IsInstrumentAckFor(a, sent), c.is) << c.what;
    }
}

// --------------------------------------------------------- byte stuffing

struct StuffingCase {
    const char* what;
    std::vector<Bytes> chunks;
    Bytes expected;
    std::uint64_t pairs;
};

TEST(ByteStuffing, PairsRemovedAcrossChunkBoundaries) {
    // A 0xDA directly after 0xDB or 0xDD is dropped and the escape stays. Dropping it ends the
    // pair, so DD DA DA keeps its second DA, and a DA after a plain DA is kept too. The remover
    // must remember a trailing escape between calls, and an empty chunk must not clear it: DB,
    // nothing, DA gives DB.
    const StuffingCase cases[] = {
        {"the example", {{0xDB, 0xDA, 0x01, 0xDD, 0xDA, 0xDA}}, {0xDB, 0x01, 0xDD, 0xDA}, 2},
        {"nothing to remove", {{0x01, 0x02, 0xDA}}, {0x01, 0x02, 0xDA}, 0},
        {"DB at the end stays", {{0x01, 0xDB}}, {0x01, 0xDB}, 0},
        {"DB DB DA", {{0xDB, 0xDB, 0xDA}}, {0xDB, 0xDB}, 1},
        {"DD DA DA", {{0xDD, 0xDA, 0xDA}}, {0xDD, 0xDA}, 1},
        {"DA DA", {{0xDA, 0xDA}}, {0xDA, 0xDA}, 0},
        {"pair straddles chunks", {{0x01, 0xDB}, {0xDA, 0x02}}, {0x01, 0xDB, 0x02}, 1},
        {"DD then DA alone", {{0xDD}, {0xDA}, {0xDA}}, {0xDD, 0xDA}, 1},
        {"empty chunk between", {{0xDB}, {}, {0xDA}}, {0xDB}, 1},
        {"example byte by byte", {{0xDB}, {0xDA}, {0x01}, {0xDD}, {0xDA}, {0xDA}}, {0xDB, 0x01, 0xDD, 0xDA}, 2},
        {"DB DA pairs back to back", {{0xDB, 0xDA, 0xDB}, {0xDA, 0xDD, 0xDA}}, {0xDB, 0xDB, 0xDD}, 3},
    };
    for (const auto& c : cases) {
        ByteStuffingRemover remover;
        Bytes out;
        for (const auto& chunk : c.chunks) remover.Feed(chunk.data(), chunk.size(), out);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_EQ(remover.PairsRemoved(), c.pairs) << c.what;
    }
}

TEST(ByteStuffing, InPlaceAndWholeSequence) {
    Bytes data = {0xDB, 0xDA, 0x01, 0xDD, 0xDA, 0xDA};
    ByteStuffingRemover remover;
    // This form writes to the given address and returns how many bytes it kept, here 4 of 6. Input
    // and output can be the same array because removal only shortens the data, so writing does not
    // get ahead of reading.
    const std::size_t n = remover.Feed(data.data(), data.size(), data.data());
    data.resize(n);
    EXPECT_EQ(data, (Bytes{0xDB, 0x01, 0xDD, 0xDA}));
    const Bytes stuffed = {0x10, 0xDD, 0xDA, 0xDB, 0xDA};
    EXPECT_EQ(RemoveByteStuffing(stuffed.data(), stuffed.size()), (Bytes{0x10, 0xDD, 0xDB}));

    remover.Reset();
    EXPECT_EQ(remover.PairsRemoved(), 0u);
    Bytes out;
    remover.Feed(Bytes{0xDB}.data(), 1, out);
    remover.Reset();  // a new packet: the pending 0xDB is forgotten
    remover.Feed(Bytes{0xDA}.data(), 1, out);
    EXPECT_EQ(out, (Bytes{0xDB, 0xDA}));
}

TEST(ByteStuffing, StuffedReplyDecodesLikeThePlainOne) {
    // A payload and header full of the escaped values.
    const Bytes plain = ReplyFrame(Code("INIG"), {0xDB, 0xDD, 0xDA, 0xDB, 0x00, 0xDD}, Code("OK00"), 0xDBDD);
    Bytes stuffed;
    for (std::uint8_t b : plain) {
        stuffed.push_back(b);
        // Escapes are stuffed throughout the frame, header and checksum included. The payload's
        // own DD DA becomes DD DA DA, of which the first DA alone may be removed.
        if (b == 0xDB || b == 0xDD) stuffed.push_back(0xDA);
    }
    ASSERT_GT(stuffed.size(), plain.size());
    for (std::size_t chunk = 1; chunk <= 7; ++chunk) {
        ByteStuffingRemover remover;
        Bytes out;
        for (std::size_t at = 0; at < stuffed.size(); at += chunk)
            remover.Feed(stuffed.data() + at, std::min(chunk, stuffed.size() - at), out);
        ASSERT_EQ(out, plain) << "chunk " << chunk;
    }
    InstrumentBuffer buffer = BufferOf(RemoveByteStuffing(stuffed.data(), stuffed.size()));
    InstrumentRecvPacket p;
    std::uint64_t needed = 0;
    ASSERT_TRUE(p.decode(buffer, needed));
    EXPECT_TRUE(p.ChecksumMatches());
    EXPECT_EQ(p.statusNumber, 0xDBDDu);
}

// ------------------------------------------------------------------ logs

TEST(PacketLog, SendLines) {
    LogCapture log;
    InstrumentSendPacket p{Code("INIG"), 4, 4, 1, 1, {9, 0, 0, 0}, 0};
    InstrumentBuffer buffer(1024);
    ASSERT_TRUE(p.encode(buffer));
    InstrumentSendPacket shortPayload{Code("LANG"), 2, 2, 1, 1, {8, 0}, 0};
    buffer.clear();
    ASSERT_TRUE(shortPayload.encode(buffer));
    const std::string text = log.Text();
    // The number after the command is the first payload word read as the variant, 9 here; LANG has
    // two payload bytes, too few for one, and logs -1. The checksum is 0x129 for an INIG packet
    // without payload plus 4 + 4 + 9, which gives 0x13A.
    for (const char* line : {"(Send) Command: INIG 9(47494E49)", "(Send) Size: 4/4", "(Send) Packet No: 1/1",
                             "(Send) Payload", " 09 00 00 00", "(Send) Checksum: 0000013A",
                             "(Send) Command: LANG -1(474E414C)", "InstrumentSendPacket::encode"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(PacketLog, RecvLines) {
    LogCapture log;
    InstrumentBuffer buffer = BufferOf(ReplyFrame(Code("INIG"), {9, 0, 0, 0, 0x34, 0x12}, Code("OK00"), 4, 1, 2));
    InstrumentRecvPacket p;
    std::uint64_t needed = 0;
    ASSERT_TRUE(p.decode(buffer, needed));
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "(Recv) Checksum: %08X", p.checksum);
    const std::string text = log.Text();
    // The status text is logged as a number, so OK00 appears with its bytes reversed as 30304B4F.
    for (const char* line : {"(Recv) Size: 6/6 Count: 1/2", "(Recv) Command: INIG 9(47494E49)", "(Recv) Size: 6/6",
                             "(Recv) Return Code: 30304B4F/00000004", "(Recv) Packet No: 1/2", "(Recv) Payload",
                             " 09 00 00 00 34 12", static_cast<const char*>(checksum)})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(PacketLog, SecretPayloadsShowTitlesOnly) {
    LogCapture log;
    const Bytes secret = {1, 0, 0, 0, 'S', 'E', 'C', 'R', 'E', 'T'};
    InstrumentSendPacket p{Code("PASS"), static_cast<std::uint32_t>(secret.size()),
                           static_cast<std::uint32_t>(secret.size()), 1, 1, secret, 0};
    InstrumentBuffer buffer(1024);
    // The flag keeps the payload bytes out of the log, while the title and the variant in the
    // command line are still written. Decoding below takes the same flag.
    ASSERT_TRUE(p.encode(buffer, true));
    InstrumentBuffer in = BufferOf(ReplyFrame(Code("PASS"), secret));
    InstrumentRecvPacket r;
    std::uint64_t needed = 0;
    ASSERT_TRUE(r.decode(in, needed, true));
    const std::string text = log.Text();
    EXPECT_NE(text.find("(Send) Payload"), std::string::npos) << text;
    EXPECT_NE(text.find("(Recv) Payload"), std::string::npos) << text;
    // The dump separates bytes with spaces, so this pattern would match payload bytes but not the
    // command code 53534150.
    EXPECT_EQ(text.find("53 45 43 52"), std::string::npos) << text;  // "SECR"
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    EXPECT_NE(text.find("(Send) Command: PASS 1(53534150)"), std::string::npos) << text;
}

TEST(PacketLog, NothingBuiltBelowTheThreshold) {
    LogCapture log;
    // Raising the threshold must silence the packet lines without changing the result of encode.
    LogLevelChange(LOG_INFO);
    InstrumentSendPacket p{Code("INIG"), 4, 4, 1, 1, {9, 0, 0, 0}, 0};
    InstrumentBuffer buffer(1024);
    ASSERT_TRUE(p.encode(buffer));
    EXPECT_EQ(log.Text().find("(Send)"), std::string::npos);
}

}  // namespace
