// Packets of the instrument protocol.
//
// Command packet (host -> instrument), 24 + size bytes:
//   command, size, total, number, count, payload[size], checksum
// Reply packet (instrument -> host), 32 + size bytes:
//   command, size, status text, status number, total, number, count,
//   payload[size], checksum
// Every integer is 32-bit little-endian; the checksum is the plain byte sum
// of everything before it, modulo 2^32.  A command payload larger than one
// packet is split; every packet but the last is acknowledged by the peer
// with an empty packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Communication/InstrumentBuffer.h"

class InstrumentCommand;

// Sum of n bytes, each unsigned, modulo 2^32.
std::uint32_t PacketChecksum(const std::uint8_t* data, std::size_t n);

constexpr std::size_t kSendHeaderSize = 20;   // command packet header
constexpr std::size_t kRecvHeaderSize = 28;   // reply packet header
constexpr std::size_t kChecksumSize = 4;
constexpr std::size_t kMinRecvPacketSize = kRecvHeaderSize + kChecksumSize;  // 32

class InstrumentSendPacket {
public:
    std::uint32_t command = 0;
    std::uint32_t size = 0;
    std::uint32_t total = 0;
    std::uint32_t number = 0;
    std::uint32_t count = 0;
    std::vector<std::uint8_t> payload;
    std::uint32_t checksum = 0;

    // Appends the packet to buffer (which the caller has emptied) and
    // stores the checksum; false when it does not fit the buffer's limit.
    // A secret packet's payload dump shows its title only.
    bool encode(InstrumentBuffer& buffer, bool secret = false);

    // Reads one command packet from the buffer's position (the instrument's
    // side, for the simulator and the test instruments).  On failure the
    // position is restored and needed holds the byte count the packet
    // needs from its first byte.
    bool decode(InstrumentBuffer& buffer, std::uint64_t& needed);
};

class InstrumentRecvPacket {
public:
    std::uint32_t command = 0;
    std::uint32_t size = 0;
    std::uint32_t statusText = 0;    // four characters, first one lowest
    std::uint32_t statusNumber = 0;
    std::uint32_t total = 0;
    std::uint32_t number = 0;
    std::uint32_t count = 0;
    std::vector<std::uint8_t> payload;
    std::uint32_t checksum = 0;          // as received
    std::uint32_t computedChecksum = 0;  // over the received bytes

    bool ChecksumMatches() const { return checksum == computedChecksum; }

    // Decodes one reply packet from the buffer's position.  On failure the
    // position is restored and needed holds the byte count the packet
    // needs from its first byte (32 while the header is incomplete, then
    // 32 + size, computed in 64 bits so that no announced size can wrap).
    // Header fields read before the failure keep their values, so that the
    // caller can judge an anomalous header.  Success sets needed to 0.
    bool decode(InstrumentBuffer& buffer, std::uint64_t& needed, bool secret = false);

    // Appends the packet in the reply layout and stores its checksum (the
    // instrument's side, for the simulator and the test instruments).
    bool encode(InstrumentBuffer& buffer);
};

// Splits a command payload into packets of at most packetBufferSize bytes
// (payload share packetBufferSize - 24).  An empty payload gives one empty
// packet.  A buffer size of 24 or less leaves no room for payload: the
// result is then empty unless the payload is.
std::vector<InstrumentSendPacket> SplitIntoPackets(std::uint32_t command, const std::vector<std::uint8_t>& payload,
                                                   std::size_t packetBufferSize);

// The payloads of the packets, in order.
std::vector<std::uint8_t> JoinPayloads(const std::vector<InstrumentRecvPacket>& packets);

// Joins the reply, hands it to the command's parser and converts the
// status: -9987 for no packet or a reply the command rejects, else the
// converted status (negative code for an error category, warning bits or
// 0 otherwise).
int ParseReply(const std::vector<InstrumentRecvPacket>& packets, InstrumentCommand& command);

// Acknowledgements of multi-packet transfers.
// The host asks for the reply packet after receivedNumber.
InstrumentSendPacket MakeHostAck(std::uint32_t command, std::uint32_t receivedNumber, std::uint32_t count);
// The instrument confirms the command packet it received.
InstrumentRecvPacket MakeInstrumentAck(std::uint32_t command, std::uint32_t receivedNumber, std::uint32_t count);
// True when ack is the instrument's confirmation of sent (code, empty,
// same number and count).  The checksum is tested apart (ChecksumMatches).
bool IsInstrumentAckFor(const InstrumentRecvPacket& ack, const InstrumentSendPacket& sent);
// True when ack is the host's request for the reply packet after
// receivedNumber of a reply of count packets.
bool IsHostAckFor(const InstrumentSendPacket& ack, std::uint32_t command, std::uint32_t receivedNumber,
                  std::uint32_t count);

// Removes the byte stuffing of the Bluetooth link while bytes arrive: the
// instrument sends a 0xDA after every 0xDB and 0xDD; the pair becomes the
// first byte alone.  A 0xDB/0xDD closing one chunk and the 0xDA opening the
// next form a pair as well.  A 0xDB/0xDD not followed by 0xDA, and a 0xDA
// elsewhere, stay.
class ByteStuffingRemover {
public:
    // Removes the stuffing from n bytes at in and writes the result to out,
    // which has room for n bytes and may be in itself; returns the bytes
    // written.
    std::size_t Feed(const std::uint8_t* in, std::size_t n, std::uint8_t* out);
    // Appends the unstuffed bytes of one chunk to out.
    void Feed(const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out);
    // Pairs removed since the last Reset.
    std::uint64_t PairsRemoved() const { return pairs_; }
    // Forgets the chunk boundary state (start of a new packet).
    void Reset() { pending_ = false; pairs_ = 0; }

private:
    bool pending_ = false;  // last byte seen was 0xDB or 0xDD
    std::uint64_t pairs_ = 0;
};

// Removes the stuffing from one complete byte sequence.
std::vector<std::uint8_t> RemoveByteStuffing(const std::uint8_t* data, std::size_t n);
