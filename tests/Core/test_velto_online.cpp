// The C++ interface (velto.hpp) on an instrument connected online: the
// scripted Halvo of protocol version 1 on 127.<own>.2.<n>, an address per
// test. (Here rather than in tests/velto, whose program links only the
// shared library: the scripted instrument is part of the Core tests.)
// The identity as the instrument reports it, a reading polled until the
// instrument is idle, no offline map, and a measurement still running at
// the time-out, which is cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "velto/velto.hpp"
#include "support/TestHelpers.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

class VeltoOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // On 127.<own>.2.<host> and the library's default port; the status poll
    // answers "running" `running` times, then "idle".
    void Start(int host, int running) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(2, host)));
        ASSERT_TRUE(fake_->Ready());
        ScriptConnect();
        FakeInstrument& f = *fake_;
        f.OnCommand("MEAS", 0, Fields());
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("MCNG", 4, Fields().U16(0));  // measurement mode 0: colour and gloss
        f.OnCommand("STSG", 1, [this, running](const FakeInstrument::Request&) {
            return FakeInstrument::Reply(Fields().U16(polls_++ < running ? 1 : 0));
        });
        Fields measured;
        for (int i = 0; i < 39; ++i) measured.F32(20.0f + static_cast<float>(i));
        measured.F32(85.5f);
        f.OnCommand("MSCG", 10, measured);
    }
    int Sent(const std::string& code) const {
        int n = 0;
        for (const FakeInstrument::Request& r : fake_->Requests()) n += r.codeText == code;
        return n;
    }
    std::atomic<int> polls_{0};
};

TEST_F(VeltoOnline, IdentityAndAReadingAsTheInstrumentReportsThem) {
    ASSERT_NO_FATAL_FAILURE(Start(1, 2));
    velto::Instrument halvo = velto::connect(fake_->PortName());
    EXPECT_FALSE(halvo.simulated());
    const velto::Info info = halvo.info();
    EXPECT_EQ(info.product, "Halvo");
    EXPECT_EQ(info.serial_number, 12345678);
    EXPECT_EQ(info.firmware.major, 2);
    EXPECT_EQ(info.firmware.minor, 15);
    EXPECT_EQ(info.firmware.free, 321);
    EXPECT_EQ(info.protocol_version, std::nullopt);  // the C interface does not report it
    EXPECT_EQ(info.wavelengths, (velto::Range{400, 700, 10}));

    const velto::Measurement m = halvo.measure();
    EXPECT_EQ(polls_.load(), 3);
    ASSERT_EQ(m.spectrum().size(), 31u);
    for (int i = 0; i < 31; ++i) EXPECT_DOUBLE_EQ(m.spectrum()[i], 20.0 + i) << i;
    EXPECT_EQ(m.gloss(), 85.5);
    EXPECT_EQ(Sent("MSCG"), 1);  // read once, every data type from that read
    try {
        (void)halvo.simulator();
        ADD_FAILURE() << "an instrument online has no offline map";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.code(), velto::errc::not_supported);
    }
    EXPECT_EQ(fake_->Unanswered(), 0);
    EXPECT_TRUE(fake_->Errors().empty());
}

// A reply that holds NaN or an infinity in the first, a middle or the last
// spectral value or in the gloss is refused by the read (190): no
// Measurement holds it, and the next reading of finite values is taken.
TEST_F(VeltoOnline, AReplyHoldingAValueThatIsNotFiniteIsRefusedByTheRead) {
    ASSERT_NO_FATAL_FAILURE(Start(3, 0));
    velto::Instrument halvo = velto::connect(fake_->PortName());
    const float refused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (const int at : {0, 19, 38, 39}) {  // 39: the gloss after the 39 spectral values
        for (const float value : refused) {
            Fields reply;
            for (int i = 0; i < 40; ++i) reply.F32(i == at ? value : 50.0f);
            fake_->OnCommand("MSCG", 10, reply);
            try {
                (void)halvo.measure();
                ADD_FAILURE() << "value " << at << " = " << value << " was taken";
            } catch (const velto::Error& e) {
                EXPECT_EQ(e.code(), velto::errc::unexpected_value) << "value " << at << " = " << value;
            }
        }
    }
    Fields finite;
    for (int i = 0; i < 40; ++i) finite.F32(50.0f);
    fake_->OnCommand("MSCG", 10, finite);
    EXPECT_EQ(halvo.measure().spectrum().front(), 50.0);
}

TEST_F(VeltoOnline, AMeasurementStillRunningAtTheTimeOutIsCancelled) {
    ASSERT_NO_FATAL_FAILURE(Start(2, 1 << 30));
    velto::Instrument halvo = velto::connect(fake_->PortName());
    const auto start = std::chrono::steady_clock::now();
    try {
        (void)halvo.measure(std::chrono::milliseconds(300));
        ADD_FAILURE() << "the measurement never ended, yet measure() returned";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.code(), velto::errc::timeout);
        EXPECT_STREQ(e.function(), "VeltoSDK_PollingMeasurement");
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_GE(polls_.load(), 2);
    EXPECT_EQ(Sent("MEAS"), 2);  // the start, then the stop
    EXPECT_EQ(Sent("MSCG"), 0);  // nothing read
}

// A measurement that runs until it is stopped, cancelled from another
// thread: the stop goes out, the measure() in the first thread finds the
// instrument idle and returns its reading.
TEST_F(VeltoOnline, AMeasurementCancelledFromAnotherThreadEndsTheMeasureThere) {
    ASSERT_NO_FATAL_FAILURE(Start(5, 0));
    std::atomic<int> starts{0};
    fake_->OnCommand("MEAS", 0, [&starts](const FakeInstrument::Request&) {
        ++starts;
        return FakeInstrument::Reply(Fields());
    });
    fake_->OnCommand("STSG", 1, [this, &starts](const FakeInstrument::Request&) {
        ++polls_;
        return FakeInstrument::Reply(Fields().U16(starts.load() < 2 ? 1 : 0));  // running until the stop
    });
    velto::Instrument halvo = velto::connect(fake_->PortName());
    std::thread canceller([&] {
        velto::test::WaitUntil([this] { return polls_.load() >= 2; });
        halvo.cancel_measurement();
    });
    const auto start = std::chrono::steady_clock::now();
    const velto::Measurement m = halvo.measure(std::chrono::seconds(60));
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(starts.load(), 2);  // the start, then the stop
    EXPECT_EQ(m.spectrum().size(), 31u);
    EXPECT_FALSE(m.has_warning());
}

// A reading that keeps the instrument busy: measure() polls it with its
// pause between polls (a poll every 10 ms or later, on a loaded machine),
// not back to back (thousands of polls), and returns the reading at its end.
TEST_F(VeltoOnline, AReadingIsPolledAtAPaceWhileTheInstrumentMeasures) {
    ASSERT_NO_FATAL_FAILURE(Start(6, 0));
    constexpr auto kBusy = std::chrono::milliseconds(300);
    velto::test::ScriptHalvoBusy(*fake_, kBusy);
    velto::Instrument halvo = velto::connect(fake_->PortName());
    const auto polls = [this] {
        const std::vector<FakeInstrument::Request> sent = fake_->Requests();
        return std::count_if(sent.begin(), sent.end(),
                             [](const FakeInstrument::Request& r) { return r.codeText == "STSG" && r.variant == 1; });
    };
    const auto before = polls();
    const auto start = std::chrono::steady_clock::now();
    const velto::Measurement m = halvo.measure();
    EXPECT_GE(std::chrono::steady_clock::now() - start, kBusy);
    EXPECT_EQ(m.spectrum().size(), 31u);
    EXPECT_GE(polls() - before, 2);
    EXPECT_LE(polls() - before, kBusy / velto::detail::kMeasurementPollPause + 10);
}

// A reply with warning bits during the reading: the measurement says so and
// names the bits as the library translated them.
TEST_F(VeltoOnline, AWarningOfTheReadingsReplyIsKeptWithTheReading) {
    ASSERT_NO_FATAL_FAILURE(Start(4, 1));
    Fields measured;
    for (int i = 0; i < 39; ++i) measured.F32(20.0f + static_cast<float>(i));
    measured.F32(85.5f);
    FakeInstrument::Reply warned(measured);
    warned.statusNumber = 0x4 | 0x2;  // instrument bits: temperature and humidity out of their limits
    fake_->OnCommand("MSCG", 10, warned);
    velto::Instrument halvo = velto::connect(fake_->PortName());
    const velto::Measurement m = halvo.measure();
    EXPECT_TRUE(m.has_warning());
    EXPECT_EQ(m.warning(), 0x00180000u);
    EXPECT_EQ(m.warnings(), (std::vector<velto::WarningBit>{velto::WarningBit::temperature_out_of_range,
                                                            velto::WarningBit::humidity_out_of_range}));
    EXPECT_EQ(m.spectrum().size(), 31u);
    EXPECT_DOUBLE_EQ(m.spectrum()[0], 20.0);
}

}  // namespace
