/*
 * Turns command and reply packets into bytes and back, and handles payloads that span several
 * packets. A command passes through SplitIntoPackets() and then encode() for each piece; replies
 * are decoded one by one and JoinPayloads() puts their payloads together. Both decoders accept a
 * buffer holding only part of a packet: they fail with the position at the packet's start and
 * report the length needed, so the caller can add bytes and decode again. Neither rejects a wrong
 * checksum, which is left to the caller. Byte stuffing has to be removed before decoding, because
 * sizes and checksums count unstuffed bytes.
 */
#include "Communication/InstrumentPacket.h"

#include <algorithm>
#include <cstring>

#include "Logging/Logger.h"

namespace {

std::uint32_t LoadU32(const std::uint8_t* p) {
    // Each byte is widened before its shift; otherwise p[3] << 24 would be computed as a signed
    // int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Variant number shown in the packet logs: the payload's first four bytes
// as a signed number, -1 when there are fewer.
int VariantOf(const std::vector<std::uint8_t>& payload) {
    return payload.size() < 4 ? -1 : static_cast<int>(LoadU32(payload.data()));
}

// One code character for a log line; the code of a reply comes from the
// instrument, so anything but printable ASCII is shown as '.'.
int CodeChar(std::uint32_t code, int i) {
    // The lowest byte is the first character: code 0x44434241 is logged as ABCD.
    const auto c = static_cast<unsigned char>(code >> (8 * i));
    return (c >= 0x20 && c < 0x7F) ? c : '.';
}

// The format has to take four %c, one %d and one %08X, in the order the arguments are passed here.
void LogCommandLine(const char* function, const char* format, std::uint32_t code,
                    const std::vector<std::uint8_t>& payload) {
    LogPrint("SDK", LOG_DEBUG, __FILE__, __LINE__, function, format, CodeChar(code, 0), CodeChar(code, 1),
             CodeChar(code, 2), CodeChar(code, 3), VariantOf(payload), code);
}

void LogPayload(const char* function, const char* title, const std::vector<std::uint8_t>& payload, bool secret) {
    if (secret)
        LogPrint("SDK", LOG_DEBUG, __FILE__, __LINE__, function, "%s", title);
    else
        LogPrintData("SDK", LOG_DEBUG, __FILE__, __LINE__, function, title,
                     const_cast<std::uint8_t*>(payload.data()), payload.size());
}

constexpr const char* kEncode = "InstrumentSendPacket::encode";
constexpr const char* kDecode = "InstrumentRecvPacket::decode";

}  // namespace

std::uint32_t PacketChecksum(const std::uint8_t* data, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += data[i];
    return sum;
}

// ------------------------------------------------------------ command packet

bool InstrumentSendPacket::encode(InstrumentBuffer& buffer, bool secret) {
    const bool log = LogCheckLevel(LOG_DEBUG);
    if (log) {
        LogCommandLine(kEncode, "(Send) Command: %c%c%c%c %d(%08X)", command, payload);
        VLOG(LOG_DEBUG, kEncode, "(Send) Size: %d/%d", static_cast<int>(size), static_cast<int>(total));
        VLOG(LOG_DEBUG, kEncode, "(Send) Packet No: %d/%d", static_cast<int>(number), static_cast<int>(count));
        LogPayload(kEncode, "(Send) Payload", payload, secret);
    }
    // The size field must describe the bytes that follow it.
    if (size != payload.size()) return false;
    buffer.bytes().reserve(buffer.size() + kSendHeaderSize + payload.size() + kChecksumSize);
    // The checksum is summed from here, so bytes already in the buffer before this packet do not
    // enter it.
    const std::size_t start = buffer.size();
    // A refused field leaves the earlier ones in the buffer: after false it holds a partial packet
    // and has to be cleared before it is used again.
    if (!buffer.write(command) || !buffer.write(size) || !buffer.write(total) || !buffer.write(number) ||
        !buffer.write(count))
        return false;
    // Passing this test means the payload fits, so the result of append() needs no check; room for
    // the checksum is tested by its own write(). With a limit of 1024 and an empty buffer, the
    // header leaves 1004 bytes, and a 1000-byte payload then leaves exactly the 4 for the
    // checksum.
    if (buffer.size() > buffer.limit() || buffer.limit() - buffer.size() <= payload.size()) return false;
    buffer.append(payload.data(), payload.size());
    checksum = PacketChecksum(buffer.data() + start, buffer.size() - start);
    if (!buffer.write(checksum)) return false;
    if (log) VLOG(LOG_DEBUG, kEncode, "(Send) Checksum: %08X", checksum);
    return true;
}

bool InstrumentSendPacket::decode(InstrumentBuffer& buffer, std::uint64_t& needed) {
    const std::size_t start = buffer.position();
    // Until the header is complete the size is unknown, so the smallest packet, 24 bytes, is
    // reported.
    needed = kSendHeaderSize + kChecksumSize;
    if (buffer.remaining() < kSendHeaderSize) return false;
    const std::uint8_t* p = buffer.data() + start;
    command = LoadU32(p);
    size = LoadU32(p + 4);
    total = LoadU32(p + 8);
    number = LoadU32(p + 12);
    count = LoadU32(p + 16);
    // Summed in 64 bits: a size of 0xFFFFFFFF gives 4294967319, where 32 bits would wrap to 23 and
    // pass the test below.
    needed = std::uint64_t{kSendHeaderSize} + size + kChecksumSize;
    if (buffer.remaining() < needed) return false;
    // The test above has shown that the whole packet is present, so these pointers stay inside the
    // buffer.
    payload.assign(p + kSendHeaderSize, p + kSendHeaderSize + size);
    checksum = LoadU32(p + kSendHeaderSize + size);
    buffer.setPosition(start + static_cast<std::size_t>(needed));
    needed = 0;
    return true;
}

// -------------------------------------------------------------- reply packet

bool InstrumentRecvPacket::decode(InstrumentBuffer& buffer, std::uint64_t& needed, bool secret) {
    const std::size_t start = buffer.position();
    needed = kMinRecvPacketSize;
    // The order here is the order on the wire; the loop fills the fields one after another from
    // consecutive bytes.
    std::uint32_t* const header[] = {&command, &size, &statusText, &statusNumber, &total, &number, &count};
    for (std::uint32_t* field : header) {
        if (!buffer.read(*field)) {
            buffer.setPosition(start);
            return false;
        }
    }
    const bool log = LogCheckLevel(LOG_DEBUG);
    if (log)
        VLOG(LOG_DEBUG, kDecode, "(Recv) Size: %d/%d Count: %d/%d", static_cast<int>(size), static_cast<int>(total),
             static_cast<int>(number), static_cast<int>(count));
    // 64-bit: an announced size near 2^32 must not wrap the length.
    needed = std::uint64_t{kMinRecvPacketSize} + size;
    // Covers the payload only. With size 10 and 40 of the 42 bytes present, 12 remain after the
    // header and this passes; the checksum read below then fails, with needed still 42.
    if (buffer.remaining() < std::uint64_t{size}) {
        buffer.setPosition(start);
        return false;
    }
    const std::uint8_t* body = buffer.data() + buffer.position();
    payload.assign(body, body + size);
    buffer.setPosition(buffer.position() + size);
    // Summed before the checksum is read, while the position still marks the payload's end;
    // afterwards the sum would include the checksum's own bytes.
    computedChecksum = PacketChecksum(buffer.data() + start, buffer.position() - start);
    if (!buffer.read(checksum)) {
        buffer.setPosition(start);
        payload.clear();
        return false;
    }
    needed = 0;
    if (log) {
        LogCommandLine(kDecode, "(Recv) Command: %c%c%c%c %d(%08X)", command, payload);
        VLOG(LOG_DEBUG, kDecode, "(Recv) Size: %d/%d", static_cast<int>(size), static_cast<int>(total));
        VLOG(LOG_DEBUG, kDecode, "(Recv) Return Code: %08X/%08X", statusText, statusNumber);
        VLOG(LOG_DEBUG, kDecode, "(Recv) Packet No: %d/%d", static_cast<int>(number), static_cast<int>(count));
        LogPayload(kDecode, "(Recv) Payload", payload, secret);
        VLOG(LOG_DEBUG, kDecode, "(Recv) Checksum: %08X", checksum);
    }
    return true;
}

bool InstrumentRecvPacket::encode(InstrumentBuffer& buffer) {
    if (size != payload.size()) return false;
    buffer.bytes().reserve(buffer.size() + kRecvHeaderSize + payload.size() + kChecksumSize);
    const std::size_t start = buffer.size();
    for (std::uint32_t field : {command, size, statusText, statusNumber, total, number, count})
        if (!buffer.write(field)) return false;
    if (!buffer.append(payload.data(), payload.size())) return false;
    // Both fields are set, so ChecksumMatches() holds for a packet that was just encoded.
    checksum = computedChecksum = PacketChecksum(buffer.data() + start, buffer.size() - start);
    return buffer.write(checksum);
}

// ----------------------------------------------------------------- transfers

std::vector<InstrumentSendPacket> SplitIntoPackets(std::uint32_t command, const std::vector<std::uint8_t>& payload,
                                                   std::size_t packetBufferSize) {
    std::vector<InstrumentSendPacket> packets;
    const std::size_t length = payload.size();
    const std::size_t share = packetBufferSize > kSendHeaderSize + kChecksumSize
                                  ? packetBufferSize - kSendHeaderSize - kChecksumSize
                                  : 0;
    // An empty payload needs no share and is accepted at any buffer size. A length equal to the
    // share goes through the loop below, which also gives one packet numbered 1 of 1.
    if (length == 0 || (share != 0 && length < share)) {
        packets.push_back(InstrumentSendPacket{command, static_cast<std::uint32_t>(length),
                                               static_cast<std::uint32_t>(length), 1, 1, payload, 0});
        return packets;
    }
    if (share == 0) return packets;  // no room for any payload byte
    // Rounded up for a shorter last packet: a buffer size of 1024 gives a share of 1000, and 2500
    // bytes become three packets of 1000, 1000 and 500, each with total 2500.
    const std::size_t count = length / share + (length % share != 0 ? 1 : 0);
    packets.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t from = k * share;
        const std::size_t n = std::min(share, length - from);
        InstrumentSendPacket p;
        p.command = command;
        p.size = static_cast<std::uint32_t>(n);
        p.total = static_cast<std::uint32_t>(length);
        p.number = static_cast<std::uint32_t>(k + 1);
        p.count = static_cast<std::uint32_t>(count);
        p.payload.assign(payload.begin() + static_cast<std::ptrdiff_t>(from),
                         payload.begin() + static_cast<std::ptrdiff_t>(from + n));
        packets.push_back(std::move(p));
    }
    return packets;
}

// Packets are joined in the order of the vector and their numbers are not looked at, so the caller
// has to pass them in sequence.
std::vector<std::uint8_t> JoinPayloads(const std::vector<InstrumentRecvPacket>& packets) {
    std::size_t total = 0;
    for (const auto& p : packets) total += p.payload.size();
    std::vector<std::uint8_t> out;
    out.reserve(total);
    for (const auto& p : packets) out.insert(out.end(), p.payload.begin(), p.payload.end());
    return out;
}

// ---------------------------------------------------------- acknowledgements

InstrumentSendPacket MakeHostAck(std::uint32_t command, std::uint32_t receivedNumber, std::uint32_t count) {
    // Size and total keep their default 0, which marks the packet as an acknowledgement; the
    // checksum is filled in by encode().
    InstrumentSendPacket ack;
    ack.command = command;
    // The host names the packet it wants next: after packet 2 of 5 it sends number 3.
    ack.number = receivedNumber + 1;
    ack.count = count;
    return ack;
}

InstrumentRecvPacket MakeInstrumentAck(std::uint32_t command, std::uint32_t receivedNumber, std::uint32_t count) {
    InstrumentRecvPacket ack;
    ack.command = command;
    // Unlike the host's, this acknowledgement repeats the number received, as IsInstrumentAckFor()
    // expects.
    ack.number = receivedNumber;
    ack.count = count;
    return ack;
}

bool IsInstrumentAckFor(const InstrumentRecvPacket& ack, const InstrumentSendPacket& sent) {
    return ack.command == sent.command && ack.size == 0 && ack.total == 0 && ack.number == sent.number &&
           ack.count == sent.count;
}

bool IsHostAckFor(const InstrumentSendPacket& ack, std::uint32_t command, std::uint32_t receivedNumber,
                  std::uint32_t count) {
    // The addition is done in 64 bits so that a receivedNumber of 0xFFFFFFFF matches no
    // acknowledgement instead of wrapping to 0.
    return ack.command == command && ack.size == 0 && ack.total == 0 &&
           std::uint64_t{ack.number} == std::uint64_t{receivedNumber} + 1 && ack.count == count;
}

// ------------------------------------------------------------- byte stuffing

std::size_t ByteStuffingRemover::Feed(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    std::size_t w = 0;
    bool pending = pending_;
    for (std::size_t r = 0; r < n; ++r) {
        // Read before anything is written, and w never passes r, which is what lets out be the
        // same memory as in.
        const std::uint8_t b = in[r];
        // Only one 0xDA is removed per pair: DB DA DA becomes DB DA, because clearing pending
        // makes the second one ordinary data.
        if (pending && b == 0xDA) {
            pending = false;
            ++pairs_;
            continue;
        }
        out[w++] = b;
        // Set anew for each byte kept, so in DB DB DA the second DB is the one that pairs and DB
        // DB remains.
        pending = (b == 0xDB || b == 0xDD);
    }
    // Kept for the next call, where an opening 0xDA may complete the pair.
    pending_ = pending;
    return w;
}

void ByteStuffingRemover::Feed(const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out) {
    const std::size_t at = out.size();
    // Grown by n, the most a chunk can yield, then cut to the bytes written. Growing may move the
    // storage, so in must not point into out.
    out.resize(at + n);
    out.resize(at + Feed(in, n, out.data() + at));
}

std::vector<std::uint8_t> RemoveByteStuffing(const std::uint8_t* data, std::size_t n) {
    std::vector<std::uint8_t> out;
    // A new remover has nothing pending, so a 0xDA as the very first byte is kept.
    ByteStuffingRemover remover;
    remover.Feed(data, n, out);
    return out;
}
