// Random, truncated and absurd input into the packet decoders and the
// stuffing remover.  Run under the sanitizers: no crash, no read outside
// the buffer, and the length a failed decode names is always sane.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Communication/InstrumentPacket.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds seeded random bytes to both packet decoders and to the stuffing remover and checks what
// must hold for any input. PutU32 writes a chosen size over the field at offset 4, so that
// plausible and extreme lengths both turn up often. A decode either consumes exactly one packet,
// or leaves the position at 0 and names a length greater than the bytes it was given. Two further
// tests follow a reply as it grows and a stream cut into random chunks.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class PacketFuzz : public ::testing::Test {
protected:
    // The fixed seed makes a failure repeatable, and because each test gets a fresh fixture, the
    // numbers do not depend on which other tests ran.
    std::mt19937 rng{987654321};
    std::uint32_t Word() { return static_cast<std::uint32_t>(rng()); }
    std::uint32_t Size() {
        // Mostly plausible sizes, sometimes the extremes.
        switch (rng() % 4) {
            case 0: return Word();
            // Within 39 of 2^32 - 1, where adding a packet's 24 or 32 extra bytes can overflow 32
            // bits.
            case 1: return 0xFFFFFFFFu - static_cast<std::uint32_t>(rng() % 40);
            default: return static_cast<std::uint32_t>(rng() % 300);
        }
    }
    Bytes Random(std::size_t n) {
        Bytes b(n);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        return b;
    }
};

TEST_F(PacketFuzz, ReplyDecoderWithRandomHeaders) {
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes = Random(rng() % 400);
        // With fewer than 8 bytes there is no complete size field to overwrite.
        if (bytes.size() >= 8) PutU32(bytes, 4, Size());
        InstrumentBuffer buffer(bytes.size() + 64);
        buffer.bytes() = bytes;
        buffer.bytes().shrink_to_fit();  // the sanitizer sees the exact end
        InstrumentRecvPacket p;
        std::uint64_t needed = 0;
        const bool ok = p.decode(buffer, needed);
        if (ok) {
            ASSERT_EQ(needed, 0u);
            ASSERT_EQ(buffer.position(), 32u + p.size);
            ASSERT_LE(buffer.position(), bytes.size());
            ASSERT_EQ(p.payload.size(), p.size);
        } else {
            ASSERT_EQ(buffer.position(), 0u);
            ASSERT_GE(needed, 32u);
            ASSERT_LE(needed, 32ull + 0xFFFFFFFFull);
            ASSERT_GT(needed, bytes.size());  // reading on can only help when more is needed
        }
    }
}

TEST_F(PacketFuzz, GrowingBufferDecodesExactlyAtTheNamedLength) {
    for (int i = 0; i < 300; ++i) {
        InstrumentRecvPacket out;
        out.command = Word();
        out.payload = Random(rng() % 700);
        out.size = out.total = static_cast<std::uint32_t>(out.payload.size());
        out.statusText = Word();
        out.statusNumber = Word();
        out.number = 1;
        out.count = 1;
        InstrumentBuffer wire(1 << 20);
        ASSERT_TRUE(out.encode(wire));
        // Feed the bytes as a link would: read until the named length.
        InstrumentBuffer in(1 << 20);
        // 32 is the length of the shortest reply, so the first copy stays inside wire even for an
        // empty payload.
        std::uint64_t needed = 32;
        InstrumentRecvPacket p;
        int decodes = 0;
        while (true) {
            in.bytes().assign(wire.bytes().begin(), wire.bytes().begin() + static_cast<std::ptrdiff_t>(needed));
            in.setPosition(0);
            ++decodes;
            if (p.decode(in, needed)) break;
            // Both checks guard the loop: the next copy must not run past wire, and each round
            // must ask for more than it had, or the loop would not end.
            ASSERT_LE(needed, wire.size());
            ASSERT_GT(needed, in.size());
        }
        // One decode is enough for an empty payload; otherwise the first 32 bytes name the full
        // length and the second decode succeeds.
        EXPECT_LE(decodes, 2);
        EXPECT_EQ(p.payload, out.payload);
        EXPECT_TRUE(p.ChecksumMatches());
    }
}

TEST_F(PacketFuzz, CommandDecoderWithRandomHeaders) {
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes = Random(rng() % 300);
        if (bytes.size() >= 8) PutU32(bytes, 4, Size());
        InstrumentBuffer buffer(bytes.size());
        buffer.bytes() = bytes;
        buffer.bytes().shrink_to_fit();
        InstrumentSendPacket p;
        std::uint64_t needed = 0;
        if (p.decode(buffer, needed)) {
            ASSERT_EQ(buffer.position(), 24u + p.size);
            ASSERT_LE(buffer.position(), bytes.size());
        } else {
            ASSERT_EQ(buffer.position(), 0u);
            ASSERT_GT(needed, bytes.size());
            ASSERT_LE(needed, 24ull + 0xFFFFFFFFull);
        }
    }
}

TEST_F(PacketFuzz, StuffingRemovalIndependentOfChunking) {
    for (int i = 0; i < 2000; ++i) {
        Bytes stream(rng() % 200);
        // A small alphabet so that pairs and lone escapes are frequent.
        const std::uint8_t alphabet[] = {0xDA, 0xDB, 0xDD, 0x00};
        for (auto& b : stream) b = alphabet[rng() % 4];
        const Bytes whole = RemoveByteStuffing(stream.data(), stream.size());
        ByteStuffingRemover remover;
        Bytes pieces;
        for (std::size_t at = 0; at < stream.size();) {
            // A chunk may be 0 bytes long, which checks that an empty Feed keeps a pending escape;
            // later draws move the loop on.
            const std::size_t n = std::min<std::size_t>(rng() % 5, stream.size() - at);
            remover.Feed(stream.data() + at, n, pieces);
            at += n;
        }
        ASSERT_EQ(pieces, whole);
        // Each removed pair shortens the stream by one byte, its 0xDA.
        ASSERT_EQ(whole.size() + remover.PairsRemoved(), stream.size());
        // Stuffing the result again and removing it gives it back.
        Bytes restuffed;
        // The result may itself hold an escape before a DA, as DB DA DA becomes DB DA, so it must
        // be stuffed again before a second removal.
        for (std::uint8_t b : whole) {
            restuffed.push_back(b);
            if (b == 0xDB || b == 0xDD) restuffed.push_back(0xDA);
        }
        ASSERT_EQ(RemoveByteStuffing(restuffed.data(), restuffed.size()), whole);
    }
}

}  // namespace
