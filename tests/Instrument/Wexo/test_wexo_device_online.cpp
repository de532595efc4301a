// WexoDevice (protocol 1) against a scripted instrument over loopback TCP:
// the connect and disconnect, information, calibration status, the
// measurement road with the latest-data reads and their trace lines, the
// trigger mode and the calibration dates, in wire order and with the
// payloads the instrument sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Instrument/Wexo/WexoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

Bytes I32(std::int32_t v) { return Fields().I32(v).bytes(); }
// Packs the numbers in the given order, four bytes each, to compare with a recorded payload: {2,
// 1, 0} gives 12 bytes.
Bytes I32s(std::initializer_list<std::int32_t> vs) {
    Fields f;
    for (std::int32_t v : vs) f.I32(v);
    return f.bytes();
}

// Spectrum number s: 31 values s + 0.5, s + 1.5, ...
std::vector<double> Spectrum(int s) {
    std::vector<double> v(31);
    // Spectrum 13 runs from 13.5 to 43.5. Neighbouring spectra differ by 1 at every position, so
    // data filed under the wrong type is noticed at the first value.
    for (int i = 0; i < 31; ++i) v[i] = s + 0.5 + i;
    return v;
}
void PutSpectrum(Fields& f, int s) {
    for (double v : Spectrum(s)) f.F64(v);
}

class OnlineWexo : public velto::test::ScriptedWexoTest<> {
protected:
    // Scripts an instrument in its normal state, then connects. Tests that need another answer
    // script the same command again afterwards, which replaces the reply.
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(176, host));  // 127.0.176.<host>: this file's own net
        ScriptWexoConnect();
        FakeInstrument& f = *fake_;
        f.OnCommand("INIG", 4, Fields().U32(2).U32(15).U32(321));
        f.OnCommand("INIG", 3, Fields().U16(7));
        f.OnCommand("INIG", 8, Fields().Text("CUSTOM", 16));
        f.OnCommand("INIG", 2, Fields().Text("A9DT", 4));
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("MEAS", 0, Fields());
        f.OnCommand("COMG", 3, Fields().I32(0));
        f.OnCommand("STSG", 1, Fields().I32(0));
        f.OnCommand("STSG", 4, Fields().I32(3));
        Fields one;
        // Number 100 lies far from the spectra 0 to 17 of the group replies, so a value tells
        // which of the two commands it came from.
        PutSpectrum(one, 100);
        f.OnCommand("MSCG", 10, one);
        // Request e answers the spectra 3e, 3e + 1, 3e + 2.
        f.OnCommand("MSCG", 100, [](const FakeInstrument::Request& r) {
            const Bytes b = r.Fields();
            // The low byte of the first number is enough, since the requests run from 0 to 5; a
            // request without fields counts as 0 rather than reading past the end.
            const int e = b.empty() ? 0 : b[0];
            Fields group;
            // Request 4 answers the spectra 12, 13 and 14, so spectrum number and data type are
            // the same.
            for (int k = 0; k < 3; ++k) PutSpectrum(group, 3 * e + k);
            return FakeInstrument::Reply(group);
        });
        ConnectWexo();
    }
    std::vector<std::string> Codes(std::size_t from) const {
        std::vector<std::string> out;
        for (const auto& s : Sent(from)) out.push_back(s.first);
        return out;
    }

    // A member, so it captures from before Start and the connect's lines are included.
    velto::test::LogCapture log_{LOG_INFO};
};

TEST_F(OnlineWexo, ConnectAndDisconnect) {
    Start(1);
    // Counting from 0 takes in the whole connect: three requests come first, then remote mode on,
    // then the geometry.
    const auto got = Sent(0);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[3].first, "COMS_1");
    EXPECT_EQ(got[3].second, I32(1));
    EXPECT_EQ(got[4].first, "GEOG_1");
    EXPECT_EQ(wexo_->Info.WaveLengthStart, 400);
    EXPECT_EQ(wexo_->Info.WaveLengthEnd, 700);
    EXPECT_EQ(wexo_->Info.WaveLengthPitch, 10);
    // 400 to 700 in steps of 10 makes 300 / 10 + 1 = 31 points.
    EXPECT_EQ(wexo_->Info.DataCount, 31);
    // The four lines of the model's connect, in this order, after the
    // device core's own.
    std::vector<std::string> lines;
    for (const auto& l : log_.Lines("(Connect) "))
        if (l.find("(Connect) WaveLength") != std::string::npos || l.find("(Connect) DataCount. ") != std::string::npos)
            lines.push_back(l);
    // Must stop the test here: with fewer than four lines, end() - 4 on the next line would point
    // before the start of the vector.
    ASSERT_GE(lines.size(), 4u);
    lines.erase(lines.begin(), lines.end() - 4);
    EXPECT_NE(lines[0].find("WaveLengthStart. 400"), std::string::npos);
    EXPECT_NE(lines[1].find("WaveLengthEnd. 700"), std::string::npos);
    EXPECT_NE(lines[2].find("WaveLengthPitch. 10"), std::string::npos);
    EXPECT_NE(lines[3].find("DataCount. 31"), std::string::npos);
    EXPECT_TRUE(log_.Has("[COMS_1] <RemoteMode=1"));

    const std::size_t mark = fake_->RequestCount();
    wexo_->Disconnect();
    const auto bye = Sent(mark);
    ASSERT_EQ(bye.size(), 1u);
    EXPECT_EQ(bye[0].first, "COMS_1");
    EXPECT_EQ(bye[0].second, I32(0));
}

TEST_F(OnlineWexo, InstrumentInformation) {
    Start(2);
    const std::size_t mark = fake_->RequestCount();
    VeltoInstrumentInfoEx ex{};
    wexo_->GetInstrumentInfoEx(&ex);
    // GEOG_1 is asked again although the connect has read it, so the call costs six exchanges each
    // time.
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"INIG_0", "INIG_4", "GEOG_1", "INIG_3", "INIG_8", "INIG_2"}));
    EXPECT_EQ(ex.SerialNo, 12345678);
    EXPECT_EQ(ex.DataSize, 31);
    EXPECT_EQ(ex.VersionMinor, 15);
    EXPECT_EQ(ex.VariationCode, 7);
    EXPECT_STREQ(ex.InstrumentName, "Wexo");
    // All 32 bytes are compared, so the padding behind the 4 characters has to be zeros; a plain
    // string comparison would stop at the first one.
    EXPECT_EQ(std::string(ex.ProductCode, 32), std::string("A9DT") + std::string(28, '\0'));
    EXPECT_EQ(std::string(ex.CustomCode, 32), std::string("CUSTOM") + std::string(26, '\0'));
    EXPECT_TRUE(log_.Has("[INIG_2] >ProductCode=A9DT"));
}

TEST_F(OnlineWexo, CalibrationStatusTable) {
    Start(3);
    // One case: the code the instrument sends, the error expected from the call, and the status
    // the caller must then hold.
    struct Row {
        std::int32_t instrument;
        int code;
        std::int32_t status;
    };
    // The codes are translated, not copied: 2 becomes 4, while 0, 1 and 3 stay as they are. For 5
    // and -1 the call throws and leaves the caller's -1 untouched.
    for (const Row& r : {Row{0, 0, 0}, Row{1, 0, 1}, Row{2, 0, 4}, Row{3, 0, 3},
                         Row{5, VELTO_ERROR_UNEXPECTED_VALUE, -1}, Row{-1, VELTO_ERROR_UNEXPECTED_VALUE, -1}}) {
        fake_->OnCommand("STSG", 4, Fields().I32(r.instrument));
        std::int32_t status = -1;
        EXPECT_EQ(CodeOf([&] { wexo_->GetCalibrationStatus(&status); }), r.code) << r.instrument;
        EXPECT_EQ(status, r.status) << r.instrument;
    }
}

TEST_F(OnlineWexo, MeasurementRoadAndTraceLines) {
    Start(4);
    const std::size_t mark = fake_->RequestCount();
    wexo_->PerformZeroCalibration();
    wexo_->PerformWhiteCalibration();
    wexo_->PerformMeasurement();
    std::int32_t poll = -1;
    wexo_->PollingMeasurement(&poll);
    EXPECT_EQ(poll, 0);
    // The fill value shows which slots the read writes.
    std::vector<double> spec(39, -3.0);
    wexo_->ReadLatestDataSpec(13, spec.data());
    // Data type 13 is requested as light type 2 and angle 1, from 13 / 6 and 13 % 6. The trigger
    // read COMG_3 in front of it belongs to ReadLatestDataSpec.
    const std::vector<std::pair<std::string, Bytes>> want = {
        {"CALB_0", I32(0)}, {"CALB_0", I32(1)}, {"COMS_3", {}},  {"MEAS_0", I32(1)},
        {"STSG_1", {}},     {"COMG_3", {}},     {"MSCG_10", I32s({2, 1, 0})},
    };
    EXPECT_EQ(Sent(mark), want);
    const auto expected = Spectrum(100);
    for (int i = 0; i < 31; ++i) EXPECT_DOUBLE_EQ(spec[i], expected[i]) << i;
    // Slots 31 to 38 keep the caller's values here, whereas GetLatestDataSpec sets them to 0.
    for (int i = 31; i < 39; ++i) EXPECT_EQ(spec[i], -3.0) << i;

    EXPECT_EQ(log_.Count("[COMS_3]"), 2);  // the tag alone, before and after
    EXPECT_TRUE(log_.Has("[STSG_1] >MeasStatus=0"));
    EXPECT_TRUE(log_.Has("[CALB_0] <CalibrationType=1"));
    EXPECT_EQ(log_.Count("[MSCG_10] >Ref="), 1);
    EXPECT_TRUE(log_.Has("[MSCG_10] <LightType=2"));

    // A data type outside 0..17: the trigger read, then the refusal.
    const std::size_t before = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->ReadLatestDataSpec(18, spec.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Codes(before), (std::vector<std::string>{"COMG_3"}));
    const std::size_t cached = fake_->RequestCount();
    // The same wrong type gives a different error from the cached read, which checks it on the
    // host and sends nothing.
    EXPECT_EQ(CodeOf([&] { wexo_->GetLatestDataSpec(18, spec.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(fake_->RequestCount(), cached);
}

TEST_F(OnlineWexo, LoadLatestDataFillsTheEighteenTypes) {
    Start(5);
    const std::size_t mark = fake_->RequestCount();
    wexo_->LoadLatestData();
    const auto got = Sent(mark);
    // One trigger read and six group requests; each group brings three spectra, which makes the 18
    // types.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].first, "COMG_3");
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(got[1 + e].first, "MSCG_100");
        EXPECT_EQ(got[1 + e].second, I32s({e, 0})) << e;
    }
    std::vector<double> out(39, -1.0);
    // In the group replies type t is at place t % 3 of request t / 3, unlike the light type and
    // angle split by 6 used for single reads.
    wexo_->GetLatestDataSpec(13, out.data());  // Ref2 of request 4
    const auto expected = Spectrum(13);
    for (int i = 0; i < 31; ++i) EXPECT_DOUBLE_EQ(out[i], expected[i]) << i;
    for (int i = 31; i < 39; ++i) EXPECT_EQ(out[i], 0.0) << i;
    EXPECT_EQ(fake_->RequestCount(), mark + 7);  // the host copy sends nothing

    // A failing request leaves eighteen empty entries.
    fake_->OnCommand("MSCG", 100, FakeInstrument::Reply(Fields().I32(1)));
    EXPECT_NE(CodeOf([&] { wexo_->LoadLatestData(); }), 0);
    EXPECT_EQ(wexo_->LatestDataCache.size(), 18u);
    EXPECT_EQ(CodeOf([&] { wexo_->GetLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
}

TEST_F(OnlineWexo, InstrumentValuesWithoutAnInterfaceValue) {
    Start(6);
    fake_->OnCommand("STSG", 1, Fields().I32(2));
    fake_->OnCommand("COMG", 2, Fields().I32(2));
    std::int32_t v = 0;
    EXPECT_EQ(CodeOf([&] { wexo_->PollingMeasurement(&v); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { wexo_->GetTriggerMode(&v); }), VELTO_ERROR_UNEXPECTED_VALUE);
    fake_->OnCommand("COMG", 3, Fields().I32(2));
    std::vector<double> out(39);
    const std::size_t mark = fake_->RequestCount();
    // The trigger state is judged before any data is asked for, so no MSCG command follows.
    EXPECT_EQ(CodeOf([&] { wexo_->ReadLatestDataSpec(0, out.data()); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"COMG_3"}));
}

TEST_F(OnlineWexo, TriggerMode) {
    Start(7);
    fake_->OnCommand("COMS", 2, Fields());
    const std::size_t mark = fake_->RequestCount();
    wexo_->SetTriggerMode(1);
    wexo_->SetTriggerMode(0);
    EXPECT_EQ(CodeOf([&] { wexo_->SetTriggerMode(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { wexo_->SetTriggerMode(-1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Two entries for four calls: modes 2 and -1 are refused before anything is sent.
    const std::vector<std::pair<std::string, Bytes>> want = {{"COMS_2", I32(1)}, {"COMS_2", I32(0)}};
    EXPECT_EQ(Sent(mark), want);
}

TEST_F(OnlineWexo, CalibrationDates) {
    Start(8);
    // Six single bytes, with the year counted from 2000: 23 is read back as 2023.
    auto date = [](int y, int mo, int d, int h, int mi, int s) {
        return Fields().U8(y).U8(mo).U8(d).U8(h).U8(mi).U8(s);
    };
    VeltoDateTime out{};
    // A date that cannot exist, here month 13 and below month 0, is reported as a missing
    // calibration and not as a bad value.
    fake_->OnCommand("STSG", 7, date(23, 13, 1, 0, 0, 0));
    EXPECT_EQ(CodeOf([&] { wexo_->GetWhiteCalibrationDate(&out); }), VELTO_ERROR_NO_WHITE_CALIBRATION);
    fake_->OnCommand("STSG", 6, date(0, 0, 1, 0, 0, 0));
    EXPECT_EQ(CodeOf([&] { wexo_->GetZeroCalibrationDate(0, &out); }), VELTO_ERROR_NO_ZERO_CALIBRATION);
    fake_->OnCommand("STSG", 6, date(23, 5, 31, 23, 59, 59));
    wexo_->GetZeroCalibrationDate(7, &out);  // the type is not used
    EXPECT_EQ(out.year, 2023);
    EXPECT_EQ(out.day, 31);
    EXPECT_EQ(out.second, 59);
}

TEST_F(OnlineWexo, WhiteCalibrationDataIsCheckedBeforeAnythingIsSent) {
    Start(9);
    fake_->OnCommand("CDTS", 0, Fields());
    fake_->OnCommand("CDTS", 1, Fields());
    std::vector<double> values(39, 100.0);
    // Slot 30 is the last one that is sent, and 150.0 is still accepted there; 150.5 further down
    // is not.
    values[30] = 150.0;
    const std::size_t mark = fake_->RequestCount();
    wexo_->SetWhiteCalibrationData(7, 9999999, values.data());
    const auto got = Sent(mark);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "CDTS_0");
    EXPECT_EQ(got[0].second, Fields().U32(9999999).bytes());
    EXPECT_EQ(got[1].first, "CDTS_1");
    ASSERT_EQ(got[1].second.size(), 8u + 31u * 8u);  // light type, angle, 31 doubles
    // Data type 7 is light type 1 at angle 1; the 31 doubles behind these 8 bytes make 256 in all.
    EXPECT_EQ(Bytes(got[1].second.begin(), got[1].second.begin() + 8), I32s({1, 1}));

    const std::size_t before = fake_->RequestCount();
    values[30] = 150.5;
    EXPECT_EQ(CodeOf([&] { wexo_->SetWhiteCalibrationData(7, 1, values.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Back to an accepted value, so that the number 10000000, one above the largest accepted so
    // far, is the only cause of the next refusal.
    values[30] = 150.0;
    EXPECT_EQ(CodeOf([&] { wexo_->SetWhiteCalibrationData(7, 10000000, values.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Type 12 would be light type 2, which this call does not support; the error differs from that
    // of a value out of range.
    EXPECT_EQ(CodeOf([&] { wexo_->SetWhiteCalibrationData(12, 1, values.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(fake_->RequestCount(), before);
}

}  // namespace

namespace {

// The calibration waits longer than the other exchanges (30 s, not 15 s):
// on the driven clock, a reply 3 s past the 15 s is still taken, 12 s inside
// the calibration's own time-out, which the link was given.
TEST_F(OnlineWexo, CalibrationWaitsBeyondTheUsualTimeOut) {
    velto::test::ExchangeTimeouts timeouts;
    Start(10);
    FakeInstrument::Reply late{Fields()};
    // That is 18000 ms after the request, against a limit of 30000 ms; with the usual limit the
    // call would end in a time-out.
    late.clockDelayMs = kWexoTimeoutMs + 3000;
    fake_->OnCommand("CALB", 0, late);
    EXPECT_EQ(CodeOf([&] { wexo_->PerformWhiteCalibration(); }), 0);
    // A single entry also shows that the late reply was taken at the first attempt, without a
    // retry.
    EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{kWexoCalibrationTimeoutMs});
}

}  // namespace
