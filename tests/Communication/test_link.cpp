// The instrument link against the fake instrument, over a real
// pseudo-terminal and a real loopback TCP connection.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Communication/Communication.h"
#include "Errors/VeltoException.h"
#include "Sensor/InstrumentCommand.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"
#include "support/SerialPairs.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::LogCapture;
using velto::test::WirelessLimitsScope;
using Bytes = std::vector<std::uint8_t>;
using Fault = FakeInstrument::Fault;
using Reply = FakeInstrument::Reply;

// Long enough for a prompt reply on a loaded machine, short enough that
// the tests whose time-out must expire stay quick.
constexpr std::int32_t kTimeoutMs = 1000;

// A command with byte arrays of given lengths each way.
class BlobCommand : public InstrumentCommand {
public:
    BlobCommand(std::string_view code, std::int32_t variant, std::uint32_t sendBytes, std::vector<std::uint32_t> recv)
        : InstrumentCommand(code, variant), Out(SendArray<std::uint8_t>("Out", sendBytes)) {
        for (std::uint32_t n : recv) In.push_back(RecvArray<std::uint8_t>("In", n));
    }
    A<std::uint8_t> Out;
    std::vector<A<std::uint8_t>> In;
    Bytes Received() const {
        Bytes all;
        for (const auto& a : In) all.insert(all.end(), a->values.begin(), a->values.end());
        return all;
    }
};

// One value each way.
class EchoCommand : public InstrumentCommand {
public:
    EchoCommand() : InstrumentCommand("ECHG", 1) {}
    P<std::uint32_t> Value = Send<std::uint32_t>("Value");
    P<std::uint32_t> Answer = Recv<std::uint32_t>("Answer");
    P<std::uint16_t> Extra = Recv<std::uint16_t>("Extra");
};

Bytes Pattern(std::size_t n, std::uint32_t seed) {
    Bytes b(n);
    std::mt19937 gen(seed);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

using Kind = velto::test::Transport;

// One fake instrument and one link to it per test; the TCP fake listens on
// an ephemeral port of its own loopback address.
class LinkTest : public ::testing::TestWithParam<Kind> {
protected:
    void Start(int id, const velto::test::SerialPairs& pairs = velto::test::kLinkSerialPairs) {
        if (GetParam() == Kind::Tcp) {
            fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.41." + std::to_string(id), 0));
            limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        } else {
            fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Serial(pairs.At(id)));
        }
        ASSERT_TRUE(fake_->Ready());
        ASSERT_EQ(link_.Open(fake_->PortName()), 0);
    }
    bool Tcp() const { return GetParam() == Kind::Tcp; }
    FakeInstrument& fake() { return *fake_; }

    // The code of the exception SendReceive throws, 0 when none.
    template <class E = VeltoException>
    int CodeOf(InstrumentCommand& cmd, std::int32_t timeout = kTimeoutMs) {
        try {
            link_.SendReceive(cmd, timeout);
        } catch (const E& e) {
            return e.GetCode();
        }
        return 0;
    }

    LogCapture log_{LOG_DEBUG};
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    CCommunication link_;
};

INSTANTIATE_TEST_SUITE_P(Transports, LinkTest, ::testing::Values(Kind::Tcp, Kind::Serial), velto::test::CaseName{});

// ------------------------------------------------------------ plain exchanges

TEST_P(LinkTest, SinglePacketExchangeFillsReplyFields) {
    Start(1);
    fake().OnCommand("ECHG", 1, Fields().U32(0xA1B2C3D4).U16(0x0102));
    EchoCommand cmd;
    cmd.Value->value = 7;
    ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    EXPECT_EQ(cmd.Answer->value, 0xA1B2C3D4u);
    EXPECT_EQ(cmd.Extra->value, 0x0102);

    const auto requests = fake().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].codeText, "ECHG");
    EXPECT_EQ(requests[0].variant, 1);
    EXPECT_EQ(requests[0].Fields(), (Bytes{7, 0, 0, 0}));
    ASSERT_EQ(requests[0].packets.size(), 1u);
    EXPECT_EQ(requests[0].packets[0].number, 1u);
    EXPECT_EQ(requests[0].packets[0].count, 1u);
    EXPECT_TRUE(requests[0].packets[0].checksumOk);
    EXPECT_TRUE(requests[0].acksSent.empty());
    EXPECT_TRUE(requests[0].hostAcks.empty());
    EXPECT_TRUE(log_.Has("(Command) ECHG 1"));
    EXPECT_TRUE(log_.Has("(Command) command success. " + fake().PortName() + " ECHG"));
    EXPECT_TRUE(fake().Errors().empty());
}

TEST_P(LinkTest, MultiPacketCommandAndReplyAreAcknowledgedBothWays) {
    Start(2);
    const Bytes reply = Pattern(3000, 2);
    Reply r(reply);
    r.packetPayload = 1000;  // 3004 bytes with the variant: four packets
    fake().OnCommand("BLBS", 2, r);
    BlobCommand cmd("BLBS", 2, 2496, {3000});  // 2500 bytes with the variant: three packets
    cmd.Out->values = Pattern(2496, 1);
    ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    EXPECT_EQ(cmd.Received(), reply);

    const auto req = fake().Requests().at(0);
    EXPECT_EQ(req.Fields(), Pattern(2496, 1));
    ASSERT_EQ(req.packets.size(), 3u);
    const std::uint32_t sizes[] = {1000, 1000, 500};
    for (std::uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(req.packets[k].number, k + 1);
        EXPECT_EQ(req.packets[k].count, 3u);
        EXPECT_EQ(req.packets[k].size, sizes[k]);
        EXPECT_EQ(req.packets[k].total, 2500u);
        EXPECT_TRUE(req.packets[k].checksumOk);
    }
    EXPECT_EQ(req.acksSent, (std::vector<std::uint32_t>{1, 2}));
    // The host asks for packets 2, 3 and 4 and does not acknowledge the last.
    ASSERT_EQ(req.hostAcks.size(), 3u);
    for (std::uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(req.hostAcks[k].number, k + 2);
        EXPECT_EQ(req.hostAcks[k].count, 4u);
        EXPECT_EQ(req.hostAcks[k].size, 0u);
        EXPECT_EQ(req.hostAcks[k].total, 0u);
        EXPECT_EQ(req.hostAcks[k].code, velto::test::wire::Code("BLBS"));
        EXPECT_TRUE(req.hostAcks[k].checksumOk);
    }
    EXPECT_EQ(req.replyPackets, 4u);
    EXPECT_TRUE(fake().Errors().empty());
}

TEST_P(LinkTest, ReplySplitIntoFiftyPackets) {
    Start(3);
    const Bytes reply = Pattern(196, 3);
    Reply r(reply);
    r.packetPayload = 4;  // 200 bytes: 50 packets
    fake().OnCommand("FIFG", 0, r);
    BlobCommand cmd("FIFG", 0, 0, {196});
    ASSERT_NO_THROW(link_.SendReceive(cmd, 2000));
    EXPECT_EQ(cmd.Received(), reply);
    const auto req = fake().Requests().at(0);
    EXPECT_EQ(req.replyPackets, 50u);
    ASSERT_EQ(req.hostAcks.size(), 49u);
    for (std::uint32_t k = 0; k < 49; ++k) EXPECT_EQ(req.hostAcks[k].number, k + 2);
}

// Packet-buffer sizes: how a command payload is cut, seen by the instrument.
TEST_P(LinkTest, CommandSplitFollowsPacketBufferSize) {
    Start(4);
    fake().OnCommand("SPLS", FakeInstrument::kAnyVariant, Reply{});
    struct Case {
        std::size_t buffer;
        std::uint32_t fieldBytes;  // plus 4 bytes of variant
        std::vector<std::uint32_t> sizes;
    } cases[] = {
        {1024, 995, {999}},
        {1024, 996, {1000}},
        {1024, 997, {1000, 1}},
        {200, 348, {176, 176}},
        {200, 0, {4}},
        {28, 8, {4, 4, 4}},
    };
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buffer << "/" << c.fieldBytes);
        link_.SetPacketBufferSize(c.buffer);
        BlobCommand cmd("SPLS", static_cast<std::int32_t>(seen), c.fieldBytes, {});
        cmd.Out->values = Pattern(c.fieldBytes, c.fieldBytes);
        ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
        const auto req = fake().Requests().at(seen++);
        ASSERT_EQ(req.packets.size(), c.sizes.size());
        for (std::size_t k = 0; k < c.sizes.size(); ++k) EXPECT_EQ(req.packets[k].size, c.sizes[k]);
        EXPECT_EQ(req.Fields(), Pattern(c.fieldBytes, c.fieldBytes));
    }
}

TEST_P(LinkTest, PacketBufferWithoutRoomForPayloadIsAnEncodeFailure) {
    Start(5);
    fake().OnCommand("ECHG", 1, Fields().U32(1).U16(2));
    for (std::size_t size : {24u, 10u, 0u}) {
        link_.SetPacketBufferSize(size);
        EchoCommand cmd;
        EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), VELTO_ERROR_PACKET_ENCODE) << size;
    }
    EXPECT_TRUE(log_.Has("(Send) packet encode failure."));
    EXPECT_EQ(fake().RequestCount(), 0u);
}

// ------------------------------------------------------ acknowledgement faults

TEST_P(LinkTest, LostAcknowledgement) {
    Start(6);
    fake().OnCommand("BLBS", 1, Fields().U8(9));
    fake().Inject(Fault::DropAck, 1, 1);
    link_.SetPacketBufferSize(200);
    BlobCommand cmd("BLBS", 1, 300, {1});  // two packets
    ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    EXPECT_EQ(cmd.Received(), Bytes{9});
    const auto reqs = fake().Requests();
    if (Tcp()) {
        // One try per packet over TCP: the time-out fails the attempt, the
        // link reconnects and the second attempt goes through.
        EXPECT_EQ(fake().Connections(), 2);
        ASSERT_EQ(reqs.size(), 1u);  // the first attempt never completed its command
        EXPECT_TRUE(log_.Has("(Command) VELTO_ERROR_TIMEOUT retry:1 "));
    } else {
        // Three tries per packet on a serial line: packet 1 is sent again.
        ASSERT_EQ(reqs.size(), 1u);
        ASSERT_EQ(reqs[0].packets.size(), 3u);
        EXPECT_EQ(reqs[0].packets[0].number, 1u);
        EXPECT_EQ(reqs[0].packets[1].number, 1u);
        EXPECT_EQ(reqs[0].packets[2].number, 2u);
        EXPECT_FALSE(log_.Has("(Command) VELTO_ERROR"));
    }
}

TEST_P(LinkTest, AcknowledgementFaults) {
    struct Case {
        Fault fault;
        int times;
        int tcpCode;     // result over TCP (one try per packet)
        int serialCode;  // result over a serial line (three tries)
        const char* line;
    } cases[] = {
        {Fault::AckChecksum, 1, VELTO_ERROR_CHECKSUM, 0, "(Recv) checksum error."},
        {Fault::AckChecksum, 3, VELTO_ERROR_CHECKSUM, VELTO_ERROR_CHECKSUM, "(Recv) checksum error."},
        {Fault::AckNumber, 1, 0, 0, "(Recv) packet verify failure."},
        {Fault::AckNumber, 6, VELTO_ERROR_RECEIVE_DATA, VELTO_ERROR_RECEIVE_DATA, "(Recv) packet verify failure."},
    };
    Start(7);
    fake().OnCommand("BLBS", FakeInstrument::kAnyVariant, Fields().U8(5));
    link_.SetPacketBufferSize(200);
    std::int32_t variant = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.fault) << " x" << c.times);
        fake().Inject(c.fault, c.times, 1);
        BlobCommand cmd("BLBS", variant++, 300, {1});
        const int code = CodeOf<VeltoErrorException>(cmd);
        EXPECT_EQ(code, Tcp() ? c.tcpCode : c.serialCode);
        if (code == 0) {
            EXPECT_EQ(cmd.Received(), Bytes{5});
        }
        EXPECT_TRUE(log_.Has(c.line));
        fake().ClearFaults();  // what one transport did not consume
    }
}

// ----------------------------------------------------- time-outs and closing

TEST_P(LinkTest, TimeoutThenReopenThenSuccess) {
    Start(8);
    fake().OnCommand("ECHG", 1, Fields().U32(11).U16(12));
    fake().Inject(Fault::NoReply, 1);
    EchoCommand cmd;
    ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    EXPECT_EQ(cmd.Answer->value, 11u);
    EXPECT_EQ(fake().RequestCount(), 2u);
    EXPECT_TRUE(log_.Has("(Command) instrument communication failure. " + fake().PortName()));
    EXPECT_TRUE(log_.Has("(Command) VELTO_ERROR_TIMEOUT retry:1 "));
    if (Tcp()) {
        EXPECT_EQ(fake().Connections(), 2);
        EXPECT_EQ(log_.Count("(WirelessLAN) connectSocket success."), 2);
    } else {
        EXPECT_TRUE(log_.Has("(SerialPort) Close serial port. " + fake().PortName()));
        EXPECT_EQ(log_.Count("(SerialPort) Open serial port " + fake().PortName()), 2);
    }
}

TEST_P(LinkTest, TimeoutTwiceThrowsTimeout) {
    Start(9);
    fake().OnCommand("ECHG", 1, Fields().U32(1).U16(2));
    fake().Inject(Fault::NoReply, 2);
    EchoCommand cmd;
    EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), VELTO_ERROR_TIMEOUT);
    EXPECT_TRUE(fake().WaitForRequests(2, 5000));  // (the retry, left unanswered)
    EXPECT_EQ(fake().RequestCount(), 2u);
    EXPECT_TRUE(log_.Has("(Command) VELTO_ERROR_TIMEOUT retry:1 "));
    EXPECT_TRUE(log_.Has("(Command) VELTO_ERROR_TIMEOUT retry:2 "));
    // The link reopened after each time-out and still works.
    EXPECT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    if (Tcp()) {
        EXPECT_EQ(fake().Connections(), 3);
    }
}

TEST_P(LinkTest, PeerCloseIsAReadErrorWithoutRetry) {
    Start(10);
    fake().OnCommand("ECHG", 1, Fields().U32(1).U16(2));
    fake().Inject(Fault::Close, 1);
    EchoCommand cmd;
    EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), VELTO_ERROR_PORT_IO);
    EXPECT_EQ(fake().RequestCount(), 1u);
    EXPECT_FALSE(log_.Has("(Command) VELTO_ERROR"));
}

TEST_P(LinkTest, CloseInTheMiddleOfAReply) {
    Start(11);
    Reply r(Pattern(100, 11));
    r.packetPayload = 30;
    fake().OnCommand("BLBG", 0, r);
    fake().Inject(Fault::CloseMidReply, 1);
    BlobCommand cmd("BLBG", 0, 0, {100});
    EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), VELTO_ERROR_PORT_IO);
}

TEST_P(LinkTest, FailedReopenAfterTimeoutIsAPortError) {
    Start(12);
    const std::string variable = "VeltoSDK_COM" + std::to_string(40 + 12);
    // While the host waits for the reply, the instrument goes away for good.
    fake().OnCommand("ECHG", 1, FakeInstrument::Handler([&](const FakeInstrument::Request&) {
        if (Tcp()) {
            fake().StopListening();
        } else {
            ::setenv(variable.c_str(), "/nonexistent/tty", 1);
        }
        return FakeInstrument::Reply{};
    }));
    fake().Inject(Fault::NoReply, 1);
    EchoCommand cmd;
    EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), VELTO_ERROR_PORT_IO);
    EXPECT_TRUE(fake().WaitForRequests(1, 5000));  // (left unanswered)
    EXPECT_EQ(fake().RequestCount(), 1u);
    EXPECT_TRUE(log_.Has("(Command) VELTO_ERROR_TIMEOUT retry:1 "));
}

// ----------------------------------------------------------- interrupts

// Another thread gives the instrument up while an exchange waits for its
// reply: past the link's short grace the exchange ends within a wait
// slice, with a port error, no retry and no reopening; once resumed the
// link says the instrument may still answer (the exchange was cut short,
// it did not run out its time-out), and the next exchange runs.  A reply
// within the grace ends its exchange as answered.
class LinkInterruptThreads : public LinkTest {};
INSTANTIATE_TEST_SUITE_P(Transports, LinkInterruptThreads, ::testing::Values(Kind::Tcp, Kind::Serial),
                         velto::test::CaseName{});

TEST_P(LinkInterruptThreads, AnInterruptEndsTheExchangeWaitingForItsReply) {
    Start(1, velto::test::kLinkInterruptSerialPairs);
    fake().OnCommand("ECHG", 1, Fields().U32(5).U16(6));
    fake().Inject(Fault::NoReply, 1);
    int code = 0;
    std::thread caller([&] {
        EchoCommand cmd;
        code = CodeOf<VeltoErrorException>(cmd, 10000);
    });
    ASSERT_TRUE(fake().WaitForRequests(1, 5000));
    const auto start = std::chrono::steady_clock::now();
    link_.Interrupt();
    caller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(code, VELTO_ERROR_PORT_IO);
    EXPECT_EQ(fake().RequestCount(), 1u) << "no retry";
    EXPECT_FALSE(log_.Has("(Command) VELTO_ERROR_TIMEOUT retry:1 "));
    EchoCommand refused;
    EXPECT_EQ(CodeOf<VeltoErrorException>(refused), VELTO_ERROR_PORT_IO) << "given up until resumed";
    EXPECT_EQ(fake().RequestCount(), 1u);
    EXPECT_TRUE(link_.ResumeForClosing(CCommunication::kClosingMs)) << "cut short, which says nothing of the instrument";
    EchoCommand next;
    EXPECT_EQ(CodeOf(next), 0);
    EXPECT_EQ(next.Answer->value, 5u);
    EXPECT_TRUE(link_.ResumeForClosing(CCommunication::kClosingMs));

    // An answer that comes within the link's grace ends the exchange in
    // flight as answered: the instrument still counts as answering.
    FakeInstrument::Reply soon(Fields().U32(7).U16(6));
    soon.delayMs = 2;
    fake().OnCommand("ECHG", 1, soon);
    int answered = -1;
    std::uint32_t value = 0;
    std::thread late([&] {
        EchoCommand cmd;
        answered = CodeOf(cmd, 10000);
        value = cmd.Answer->value;
    });
    ASSERT_TRUE(fake().WaitForRequests(3, 5000));
    link_.Interrupt();
    late.join();
    EXPECT_EQ(answered, 0) << "the answer within the grace was cut off";
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(link_.ResumeForClosing(CCommunication::kClosingMs)) << "the instrument answered";
}

// An exchange cut short whose reply comes late: the exchanges after the
// resume (a disconnect's closing commands) never take it for theirs, and
// share one bound of kClosingMs: one the instrument leaves
// unanswered waits what is left of it, without a retry, and none begins
// after it.  An exchange that ran out its own time-out is what says the
// instrument is silent.
TEST_P(LinkInterruptThreads, AfterACutTheLateReplyIsDroppedAndTheExchangesShareOneBound) {
    Start(2, velto::test::kLinkInterruptSerialPairs);
    FakeInstrument::Reply late(Fields().U32(7).U16(6));
    late.delayMs = 200;
    fake().OnCommand("ECHG", 1, late);
    fake().OnCommand("BLBG", 1, Fields().Bytes({1, 2, 3}));
    std::thread caller([&] {
        EchoCommand cmd;
        (void)CodeOf<VeltoErrorException>(cmd, 10000);
    });
    ASSERT_TRUE(fake().WaitForRequests(1, 5000));
    link_.Interrupt();
    caller.join();
    EXPECT_TRUE(link_.ResumeForClosing(CCommunication::kClosingMs));
    const auto resumed = std::chrono::steady_clock::now();
    BlobCommand closing("BLBG", 1, 0, {3});
    EXPECT_EQ(CodeOf(closing, 10000), 0);
    EXPECT_EQ(closing.Received(), (Bytes{1, 2, 3})) << "the late reply taken for this one's";
    EXPECT_EQ(fake().RequestCount(), 2u);

    fake().Inject(Fault::NoReply, 1 << 30);
    BlobCommand unanswered("BLBG", 1, 0, {3});
    EXPECT_EQ(CodeOf<VeltoErrorException>(unanswered, 10000), VELTO_ERROR_TIMEOUT);
    const auto over = std::chrono::steady_clock::now();
    EXPECT_GE(over - resumed, std::chrono::milliseconds(CCommunication::kClosingMs - 50));
    EXPECT_LT(over - resumed, std::chrono::milliseconds(CCommunication::kClosingMs + 2000));
    EXPECT_TRUE(fake().WaitForRequests(3, 5000));  // (left unanswered)
    EXPECT_EQ(fake().RequestCount(), 3u) << "no retry";
    BlobCommand after("BLBG", 1, 0, {3});
    EXPECT_EQ(CodeOf<VeltoErrorException>(after, 10000), VELTO_ERROR_TIMEOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - over, std::chrono::milliseconds(500)) << "begun after the bound";
    EXPECT_EQ(fake().RequestCount(), 3u);
    link_.Interrupt();
    EXPECT_FALSE(link_.ResumeForClosing(CCommunication::kClosingMs)) << "the last exchange ran out its time-out";
}

// ----------------------------------------------------------- reply problems

TEST_P(LinkTest, ReplyChecksumMismatchIsAcceptedAndWarned) {
    Start(13);
    fake().OnCommand("ECHG", 1, Fields().U32(77).U16(78));
    fake().Inject(Fault::ReplyChecksum, 1);
    EchoCommand cmd;
    ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    EXPECT_EQ(cmd.Answer->value, 77u);
    EXPECT_EQ(fake().RequestCount(), 1u);
    const auto warn = log_.Lines("(Recv) reply checksum mismatch.");
    ASSERT_EQ(warn.size(), 1u);
    EXPECT_NE(warn[0].find("WARN"), std::string::npos) << warn[0];
    // So is each packet of a reply of three whose checksum fails, the
    // first (a reply's start) too.
    Reply blob(Pattern(90, 13));
    blob.packetPayload = 40;
    fake().OnCommand("BLBG", 0, blob);
    for (const std::uint32_t packet : {1u, 2u, 3u}) {
        SCOPED_TRACE("packet " + std::to_string(packet));
        fake().Inject(Fault::ReplyChecksum, 1, packet);
        const std::size_t before = fake().RequestCount();
        BlobCommand cmd3("BLBG", 0, 0, {90});
        ASSERT_NO_THROW(link_.SendReceive(cmd3, kTimeoutMs));
        EXPECT_EQ(cmd3.Received(), Pattern(90, 13));
        EXPECT_EQ(fake().RequestCount(), before + 1);
    }
}

// A reply cut short at any byte (its rest never sent) and then the whole
// reply: the cut one's header, read as a reply's start, takes its size or
// its payload from the whole one's bytes (cut inside its size: a size past
// its total; inside the rest of its header or its payload: a packet whose
// checksum fails).  Neither is the reply: the whole one answers, at the one sending,
// and the link stays in step (the next exchange gets its own answer).  A
// reply whose checksum fails and that nothing follows stays the answer
// (above).
TEST_P(LinkTest, AReplyCutShortAndThenTheWholeOneAnswersWithTheWholeOne) {
    Start(1, velto::test::kLinkCutSerialPairs);
    std::uint32_t value = 100;
    fake().OnCommand("ECHG", 1, [&value](const FakeInstrument::Request&) {
        return Reply(Fields().U32(value).U16(78));
    });
    // At every byte of the reply: header 28 bytes, payload 10, checksum 4.
    for (std::size_t cut = 1; cut < 42; ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        ++value;
        fake().SetReplyHook([cut](const FakeInstrument::Request& r, Reply& reply) {
            if (r.codeText != "ECHG" || reply.raw) return true;
            const Bytes whole = velto::test::ReplyBytes(r, reply);
            Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            bytes.insert(bytes.end(), whole.begin(), whole.end());
            reply.raw = bytes;
            return true;
        });
        const std::size_t before = fake().RequestCount();
        EchoCommand cut1;
        ASSERT_NO_THROW(link_.SendReceive(cut1, kTimeoutMs));
        EXPECT_EQ(cut1.Answer->value, value);
        EXPECT_EQ(cut1.Extra->value, 78u);
        fake().SetReplyHook(nullptr);
        ++value;
        EchoCommand next;
        ASSERT_NO_THROW(link_.SendReceive(next, kTimeoutMs));
        EXPECT_EQ(next.Answer->value, value);
        EXPECT_EQ(fake().RequestCount(), before + 2) << "a command sent again";
    }
}

TEST_P(LinkTest, ReplySequenceErrorIsRetried) {
    Start(14);
    Reply r(Pattern(90, 14));
    r.packetPayload = 40;
    fake().OnCommand("BLBG", 0, r);
    fake().Inject(Fault::ReplySequence, 1, 2);
    BlobCommand cmd("BLBG", 0, 0, {90});
    ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
    EXPECT_EQ(cmd.Received(), Pattern(90, 14));
    EXPECT_EQ(fake().RequestCount(), 2u);
    EXPECT_TRUE(log_.Has("(Recv) nextPacket sequence error. (1/3/94 - 3/3/94)"));
    EXPECT_TRUE(log_.Has("(Command) VELTO_ERROR_RECEIVE_DATA retry:1 "));
}

// Raw replies the link must refuse (each attempt gets the same one); a
// reply of another command answers nothing sent: it is dropped and the
// attempt waits for its own, which never comes.
TEST_P(LinkTest, MalformedRepliesEndInReceiveDataError) {
    auto header = [](std::uint32_t code, std::uint32_t size, std::uint32_t total) {
        velto::test::wire::ReplyHeader h;
        h.code = code;
        h.total = total;
        Bytes b = velto::test::wire::ReplyPacket(h, nullptr, 0);
        b[4] = static_cast<std::uint8_t>(size);
        b[5] = static_cast<std::uint8_t>(size >> 8);
        b[6] = static_cast<std::uint8_t>(size >> 16);
        b[7] = static_cast<std::uint8_t>(size >> 24);
        return b;
    };
    // A lone first packet numbered beyond its count.
    auto numbered = [](std::uint32_t code, std::uint32_t number, std::uint32_t count) {
        velto::test::wire::ReplyHeader h;
        h.code = code;
        h.number = number;
        h.count = count;
        return velto::test::wire::ReplyPacket(h, nullptr, 0);
    };
    // Two packets whose payloads together exceed the total both announce.
    auto overlong = [](std::uint32_t code) {
        const std::uint8_t payload[10] = {1, 0, 0, 0};
        velto::test::wire::ReplyHeader h;
        h.code = code;
        h.total = 15;
        h.count = 2;
        Bytes b = velto::test::wire::ReplyPacket(h, payload, sizeof payload);
        h.number = 2;
        const Bytes second = velto::test::wire::ReplyPacket(h, payload, sizeof payload);
        b.insert(b.end(), second.begin(), second.end());
        return b;
    };
    const std::uint32_t echo = velto::test::wire::Code("ECHG");
    struct Case {
        Bytes raw;
        const char* line;
        std::size_t requests = 2;  // what the fake sees of two attempts (acknowledgements count too)
        int code = VELTO_ERROR_RECEIVE_DATA;
    } cases[] = {
        {header(echo, 100, 10), "(Recv) header size anomaly. data size/total:100/10"},
        {header(echo, 0x7FFFFFF0u, 0x7FFFFFF0u), "(Recv) packet size anomaly. requireSize:2147483647 RecvBufferSize:9830400"},
        // (A reply of a command never sent is the answer, refused at once.)
        {header(velto::test::wire::Code("XXXG"), 0, 0), "(Recv) bad response: a reply of XXXG, a command not sent."},
        {numbered(echo, 4, 3), "(Recv) a packet numbered 4 of 3 (total 0) begins no reply."},
        {numbered(echo, 0xFFFFFFFFu, 2), "(Recv) a packet numbered -1 of 2 (total 0) begins no reply."},
        {overlong(echo), "(Recv) reply size anomaly. received:20 total:15", 4},
    };
    Start(15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = fake().RequestCount();
        Reply r;
        r.raw = c.raw;
        fake().OnCommand("ECHG", 1, r);
        EchoCommand cmd;
        EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), c.code);
        fake().WaitForRequests(before + c.requests, 2000);  // the fake may still be recording the last one
        EXPECT_EQ(fake().RequestCount(), before + c.requests);  // retried once
        EXPECT_TRUE(log_.Has(c.line));
    }
}

// Status of the reply: warning bits, error categories, the lone bit 31.
TEST_P(LinkTest, ReplyStatusBecomesWarningOrError) {
    struct Case {
        const char* status;
        std::uint32_t number;
        bool warning;
        int code;
    } cases[] = {
        {"OK00", 4, true, 4},
        {"OK00", 0x30, true, 0x30},
        {"ER2 ", 1u << 2, false, VELTO_ERROR_NO_ZERO_CALIBRATION},
        {"ER1 ", 3, false, VELTO_ERROR_UNKNOWN},
        {"OK00", 0x80000000u, false, INT_MIN},
    };
    Start(16);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.number);
        const std::size_t before = fake().RequestCount();
        Reply r(Fields().U32(0x55).U16(0x66));
        r.status = c.status;
        r.statusNumber = c.number;
        fake().OnCommand("ECHG", 1, r);
        EchoCommand cmd;
        if (c.warning) {
            EXPECT_EQ(CodeOf<VeltoWarningException>(cmd), c.code);
            EXPECT_EQ(cmd.Answer->value, 0x55u);  // filled all the same
            EXPECT_EQ(cmd.Extra->value, 0x66);
            EXPECT_TRUE(log_.Has("(Command) command warning. " + fake().PortName() + " ECHG " +
                                 std::to_string(c.code)));
        } else {
            EXPECT_EQ(CodeOf<VeltoErrorException>(cmd), c.code);
        }
        EXPECT_EQ(fake().RequestCount(), before + 1);  // never retried
    }
}

// ------------------------------------------------------------- byte stuffing

TEST_P(LinkTest, StuffedRepliesDecodeAsTheirPlainBytes) {
    Start(17);
    link_.SetProtocolType(PROTOCOL_TYPE_BT_0xDA_STUFFING);
    link_.SetPacketBufferSize(CCommunication::kStuffingPacketBufferSize);
    fake().SetStuffing(true);
    // Raw byte 31 is the last of the first 32-byte read; variants and
    // fields put 0xDB/0xDD there and around so that pairs straddle reads.
    struct Case {
        std::int32_t variant;
        Bytes fields;
    } cases[] = {
        {static_cast<std::int32_t>(0xDB000000u), {1, 2, 3}},
        {static_cast<std::int32_t>(0xDD000000u), {0xDA, 0xDA}},
        {0x00DB0000, {0xDB}},
        {0x0000DBDD, {0xDD, 0xDB, 0xDA, 0xDD}},
        {5, Bytes(40, 0xDB)},
        {6, {0xDA, 0xDB, 0xDA, 0xDA, 0xDD}},
        {7, {}},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        fake().OnCommand("STFG", c.variant, c.fields);
        BlobCommand cmd("STFG", c.variant, 0, {static_cast<std::uint32_t>(c.fields.size())});
        ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs));
        EXPECT_EQ(cmd.Received(), c.fields);
        EXPECT_EQ(fake().RequestCount(), ++expected);  // no retry: nothing left behind in the line
    }
    // Random replies dense in 0xDB/0xDD/0xDA, single and multi-packet.
    std::mt19937 gen(17);
    const std::uint8_t alphabet[] = {0xDB, 0xDD, 0xDA, 0x00, 0x41};
    for (int round = 0; round < 25; ++round) {
        Bytes fields(gen() % 300);
        for (auto& b : fields) b = alphabet[gen() % 5];
        Reply r(fields);
        r.packetPayload = round % 2 == 0 ? 0 : 1 + gen() % 64;
        fake().OnCommand("RNDG", round, r);
        BlobCommand cmd("RNDG", round, 0, {static_cast<std::uint32_t>(fields.size())});
        ASSERT_NO_THROW(link_.SendReceive(cmd, kTimeoutMs)) << round;
        EXPECT_EQ(cmd.Received(), fields) << round;
        EXPECT_EQ(fake().RequestCount(), ++expected);
    }
    EXPECT_FALSE(log_.Has("(Command) VELTO_ERROR"));
    EXPECT_TRUE(log_.Has("(Recv) PROTOCOL_TYPE_BT_0xDA_STUFFING"));
}

TEST_P(LinkTest, StuffedPacketLargerThanSixteenBitCounters) {
    Start(18);
    LogLevelChange(LOG_WARN);  // keep the dump of 70 kB out of the log
    link_.SetProtocolType(PROTOCOL_TYPE_BT_0xDA_STUFFING);
    fake().SetStuffing(true);
    Bytes fields(70000);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = i % 3 == 0 ? 0xDB : static_cast<std::uint8_t>(i);
    fake().OnCommand("BIGG", 0, fields);
    BlobCommand cmd("BIGG", 0, 0, {35000, 35000});
    ASSERT_NO_THROW(link_.SendReceive(cmd, 3000));
    EXPECT_EQ(cmd.Received(), fields);
}

// ---------------------------------------------------------------- secrets

TEST_P(LinkTest, SecretCommandDumpsShowTitlesOnly) {
    Start(19);
    const std::string secret = "Zq7#Kp9!";
    auto hexRun = [&](std::size_t from, std::size_t n) {
        std::string s;
        char buf[4];
        for (std::size_t i = from; i < from + n; ++i) {
            std::snprintf(buf, sizeof buf, " %02X", static_cast<unsigned char>(secret[i]));
            s += buf;
        }
        return s;
    };
    // True when the log holds the secret as text or any three of its bytes
    // in a row as a hex dump.
    auto leaked = [&] {
        const std::string text = log_.Text();
        if (text.find(secret) != std::string::npos) return true;
        for (std::size_t i = 0; i + 3 <= secret.size(); ++i)
            if (text.find(hexRun(i, 3)) != std::string::npos) return true;
        return false;
    };
    fake().OnCommand("PWDS", 3, FakeInstrument::Handler([](const FakeInstrument::Request& r) {
        return FakeInstrument::Reply(r.Fields());  // echoes the pass key
    }));
    for (bool secretFlag : {true, false}) {
        SCOPED_TRACE(secretFlag);
        BlobCommand plain("PWDS", 3, 16, {16});
        // The secret form of the same declaration.
        class SecretBlob : public InstrumentCommand {
        public:
            SecretBlob() : InstrumentCommand("PWDS", 3, Secret) {}
            A<std::uint8_t> Key = SendArray<std::uint8_t>("Key", 16);
            A<std::uint8_t> Echo = RecvArray<std::uint8_t>("Echo", 16);
        };
        SecretBlob hidden;
        Bytes key(16, 0);
        std::copy(secret.begin(), secret.end(), key.begin());
        if (secretFlag) {
            hidden.Key->values = key;
            ASSERT_NO_THROW(link_.SendReceive(hidden, kTimeoutMs));
            EXPECT_EQ(hidden.Echo->values, key);
            EXPECT_FALSE(leaked());
            EXPECT_TRUE(log_.Has("(Send) Payload"));
            EXPECT_TRUE(log_.Has("(Recv) Payload"));
            EXPECT_TRUE(log_.Has(Tcp() ? "(WirelessLAN) Read" : "(SerialPort) Writed"));
        } else {
            // The same exchange without the flag shows the bytes: the scan
            // above can see them.
            plain.Out->values = key;
            ASSERT_NO_THROW(link_.SendReceive(plain, kTimeoutMs));
            EXPECT_TRUE(leaked());
        }
    }
}

// ---------------------------------------------------------------- threads

TEST_P(LinkTest, ConcurrentExchangesAreSerialised) {
    Start(20);
    LogLevelChange(LOG_WARN);
    Reply a(Fields().U32(0xAAAA0001).U16(1));
    a.delayMs = 1;
    fake().OnCommand("ECHG", 1, a);
    Reply b(Pattern(700, 20));
    b.packetPayload = 200;
    fake().OnCommand("BLBG", 9, b);
    constexpr int kRounds = 15;
    std::atomic<int> failures{0};
    std::thread first([&] {
        for (int i = 0; i < kRounds; ++i) {
            EchoCommand cmd;
            cmd.Value->value = static_cast<std::uint32_t>(i);
            try {
                link_.SendReceive(cmd, 2000);
                if (cmd.Answer->value != 0xAAAA0001u) ++failures;
            } catch (const VeltoException&) {
                ++failures;
            }
        }
    });
    std::thread second([&] {
        for (int i = 0; i < kRounds; ++i) {
            BlobCommand cmd("BLBG", 9, 300, {700});
            try {
                link_.SendReceive(cmd, 2000);
                if (cmd.Received() != Pattern(700, 20)) ++failures;
            } catch (const VeltoException&) {
                ++failures;
            }
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fake().RequestCount(), 2u * kRounds);  // no retries
    EXPECT_TRUE(fake().Errors().empty());
}

// --------------------------------------------------------- the driven clock

// An instrument's long time-out waited out on the driven clock (the TCP
// transport looks at it between its readiness slices): a reply later than
// the exchange's time-out is a time-out on both attempts, one inside it is
// taken, and silence ends the wait, each in far less real time than the
// time-out it tests.
class LinkDrivenClock : public LinkTest {};
INSTANTIATE_TEST_SUITE_P(Transports, LinkDrivenClock, ::testing::Values(Kind::Tcp), velto::test::CaseName{});

TEST_P(LinkDrivenClock, ALongTimeOutPassesWithoutWaitingItInRealTime) {
    constexpr std::int32_t kLongMs = 60000;
    struct Case {
        const char* name;
        int clockDelayMs;    // the reply's lateness on the driven clock; -1: no reply at all
        int code;            // what the exchange ends in
        std::size_t requests;
    };
    const Case cases[] = {
        {"inside the time-out", kLongMs - 10000, 0, 1},
        {"past the time-out", kLongMs + 10000, VELTO_ERROR_TIMEOUT, 2},
        {"silence", -1, VELTO_ERROR_TIMEOUT, 2},
    };
    int id = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start(id++));
        Reply late(Fields().U32(7).U16(8));
        late.clockDelayMs = c.clockDelayMs;
        if (c.clockDelayMs < 0) {
            fake().Inject(Fault::NoReply, 2);
            fake().SetSilenceMovesTheClockMs(kLongMs);
        }
        fake().OnCommand("ECHG", 1, late);
        EchoCommand cmd;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(CodeOf<VeltoErrorException>(cmd, kLongMs), c.code);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "waited in real time";
        EXPECT_EQ(fake().RequestCount(), c.requests);
        if (c.code == 0) {
            EXPECT_EQ(cmd.Answer->value, 7u);
        }
        limits_.reset();
        fake_.reset();
    }
}

// ------------------------------------------------------------------ opening

TEST(LinkOpen, PortNamePrefixSelectsTransport) {
    FakeInstrument tcp(FakeInstrument::Tcp("127.0.41.30", 0));
    FakeInstrument com(FakeInstrument::Serial(velto::test::kLinkOpenSerialPairs.At(1)));
    const std::string serialName = com.PortName();
    struct Case {
        const char* name;
        int result;
        bool created;
        CCommunication::TransportKind kind;
    } cases[] = {
        {"IP127.0.41.30", 0, true, CCommunication::TransportKind::Wireless},
        {serialName.c_str(), 0, true, CCommunication::TransportKind::Serial},
        {"COX", VELTO_ERROR_PORT_OPEN, true, CCommunication::TransportKind::Serial},  // only "CO" is compared
        {"Ixyz", VELTO_ERROR_PORT_OPEN, true, CCommunication::TransportKind::Wireless},
        {"IP300.1.1.1", VELTO_ERROR_PORT_OPEN, true, CCommunication::TransportKind::Wireless},
        {"C3", VELTO_ERROR_PORT_OPEN, false, {}},
        {"com3", VELTO_ERROR_PORT_OPEN, false, {}},
        {"ip127.0.41.30", VELTO_ERROR_PORT_OPEN, false, {}},
        {"", VELTO_ERROR_PORT_OPEN, false, {}},
    };
    ASSERT_TRUE(tcp.Ready());
    ASSERT_TRUE(com.Ready());
    WirelessLimitsScope limits(WirelessLimitsScope::Quick(tcp.Port()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCommunication link;
        int calls = 0;
        CCommunication::TransportKind seen{};
        link.SetTransportFactory([&](CCommunication::TransportKind kind, const PortName& name) {
            ++calls;
            seen = kind;
            return CCommunication::CreateDefaultTransport(kind, name);
        });
        EXPECT_EQ(link.Open(c.name), c.result);
        EXPECT_EQ(calls, c.created ? 1 : 0);
        EXPECT_EQ(link.GetTransport() != nullptr, c.created);
        if (c.created) {
            EXPECT_EQ(seen, c.kind);
            EXPECT_EQ(link.GetTransport()->isWireless(), c.kind == CCommunication::TransportKind::Wireless);
        }
    }
}

TEST(LinkOpen, ProcessWideFactoryAndProductionPort) {
    EXPECT_EQ(CCommunication::GetWirelessLimits().port, 48537);
    int calls = 0;
    CCommunication::SetDefaultTransportFactory([&](CCommunication::TransportKind, const PortName&) {
        ++calls;
        return std::shared_ptr<CCommunicationBase>();
    });
    CCommunication link;
    EXPECT_EQ(link.Open("COM62"), VELTO_ERROR_PORT_OPEN);
    EXPECT_EQ(calls, 1);
    CCommunication::SetDefaultTransportFactory(nullptr);
    EXPECT_EQ(link.Open("COM62"), VELTO_ERROR_PORT_OPEN);  // no such device, but the real transport
    EXPECT_EQ(calls, 1);
    ASSERT_NE(link.GetTransport(), nullptr);
    EXPECT_FALSE(link.GetTransport()->isWireless());
}

TEST(LinkOpen, ExchangeOnAnUnopenedLinkIsAPortError) {
    CCommunication link;
    EchoCommand cmd;
    try {
        link.SendReceive(cmd, 100);
        FAIL() << "no exception";
    } catch (const VeltoErrorException& e) {
        EXPECT_EQ(e.GetCode(), VELTO_ERROR_PORT_IO);
    }
}

TEST(LinkOpen, DefaultsOfANewLink) {
    CCommunication link;
    EXPECT_EQ(link.GetPacketBufferSize(), 1024u);
    EXPECT_EQ(link.GetProtocolType(), PROTOCOL_TYPE_NORMAL);
    link.SetPacketBufferSize(200);
    EXPECT_EQ(link.GetPacketBufferSize(), 200u);
}

}  // namespace
