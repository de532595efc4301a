// HalvoDevice against a scripted instrument over loopback TCP and a
// pseudo-terminal: the connect sequence, information, calibration, a
// measurement with polling and the latest-data read, in wire order and with
// the payloads the instrument sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"
#include "support/SerialPairs.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::WirelessLimitsScope;
using Bytes = std::vector<std::uint8_t>;

using Kind = velto::test::Transport;

using velto::test::CodeOf;

// Built with the same Fields builder that scripts the replies, so an expected payload and a
// scripted one share one byte layout.
Bytes U16(std::uint16_t v) { return Fields().U16(v).bytes(); }

// The spectrum the scripted instrument measures: 10.0, 11.5, 13.0, ...
std::vector<float> Spectrum() {
    // The values run from 10.0 to 67.0 in steps of 1.5. Each is exact in a float, so widening to
    // double and printing with %f both compare without rounding.
    std::vector<float> s(39);
    for (int i = 0; i < 39; ++i) s[i] = 10.0f + 1.5f * static_cast<float>(i);
    return s;
}

// Runs each test once over TCP and once over a serial pair with the same expectations. A test
// calls Start first, then takes a request mark and compares what Sent(mark) returns with the wire
// sequence it expects.
class OnlineHalvo : public velto::test::ScriptedHalvoTest<::testing::TestWithParam<Kind>> {
protected:
    void Start(int id) {
        if (GetParam() == Kind::Tcp)
            ASSERT_NO_FATAL_FAILURE(StartTcp(63, id));  // 127.0.63.<id>: this file's own net
        else
            ASSERT_NO_FATAL_FAILURE(StartSerial(velto::test::kHalvoSerialPairs.At(id)));
        // The replies have to be registered before ConnectHalvo, because connecting already
        // exchanges commands such as LANG_8 and GEOG_1. If the transport fails to start, the
        // assertion above returns before Script dereferences fake_.
        Script();
        ConnectHalvo();
    }

    void Script() {
        FakeInstrument& f = *fake_;
        ScriptConnect();
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("MEAS", 0, Fields());
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("MCNG", 4, Fields().U16(0));
        // The counter makes the first poll answer 1 and later ones 0, so two polls in a row see a
        // measurement running and then finished.
        f.OnCommand("STSG", 1, [this](const FakeInstrument::Request&) { return FakeInstrument::Reply(U16(polls_++ == 0 ? 1 : 0)); });
        f.OnCommand("STSG", 4, Fields().U16(1));
        f.OnCommand("CLSG", 6, Fields().U16(1));
        // The reply is 40 floats: the 39 spectrum values first, then the one gloss value.
        Fields measured;
        for (float v : Spectrum()) measured.F32(v);
        measured.F32(85.5f);
        f.OnCommand("MSCG", 10, measured);
    }

    // Constructed with the fixture, so it is already capturing at INFO when Start connects and the
    // connect lines can be counted.
    velto::test::LogCapture log_{LOG_INFO};
    int polls_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Transports, OnlineHalvo, ::testing::Values(Kind::Tcp, Kind::Serial), velto::test::CaseName{});

TEST_P(OnlineHalvo, ConnectEntersRemoteModeAndTakesTheWavelengthRange) {
    Start(1);
    const auto got = Sent(0);
    // Stops the test before the fixed indexes below would run past the end. Requests after the
    // fifth are not compared.
    ASSERT_GE(got.size(), 5u);
    const std::vector<std::string> order = {"LANG_8", "INIG_0", "INIG_9", "COMS_1", "GEOG_1"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(got[i].first, order[i]) << i;
    EXPECT_EQ(got[3].second, U16(1));  // RemoteMode 1
    EXPECT_TRUE(got[4].second.empty());
    EXPECT_EQ(dev_->Info.WaveLengthStart, 400);
    EXPECT_EQ(dev_->Info.WaveLengthEnd, 700);
    EXPECT_EQ(dev_->Info.DataCount, 31);
    EXPECT_TRUE(log_.Has("[COMS_1] <RemoteMode=1"));
    // One line per received field of the range reply, all received.
    for (const char* line : {"[GEOG_1] >WavelengthLower=400", "[GEOG_1] >WavelengthUpper=700",
                             "[GEOG_1] >WavelengthPitch=10", "[GEOG_1] >DataCount=31"})
        EXPECT_EQ(log_.Count(line), 1) << line;
    // In the log '<' marks a field sent and '>' a field received. GEOG_1 goes out with an empty
    // payload, so it has no '<' line.
    EXPECT_EQ(log_.Count("[GEOG_1] <"), 0);
    EXPECT_EQ(log_.Count("(Connect) WaveLength"), 3);

    // Marks the end of the connect traffic, so Sent(mark) holds just what Disconnect sends: remote
    // mode back to 0.
    const std::size_t mark = fake_->RequestCount();
    dev_->Disconnect();
    const auto bye = Sent(mark);
    ASSERT_EQ(bye.size(), 1u);
    EXPECT_EQ(bye[0].first, "COMS_1");
    EXPECT_EQ(bye[0].second, U16(0));
}

TEST_P(OnlineHalvo, InstrumentInformationFromTheReplies) {
    Start(2);
    const std::size_t mark = fake_->RequestCount();
    VeltoInstrumentInfoEx ex{};
    dev_->GetInstrumentInfoEx(&ex);
    const auto got = Sent(mark);
    std::vector<std::string> codes;
    for (const auto& g : got) codes.push_back(g.first);
    EXPECT_EQ(codes, (std::vector<std::string>{"INIG_0", "INIG_4", "GEOG_1", "INIG_3", "INIG_8", "INIG_2"}));
    EXPECT_EQ(ex.SerialNo, 12345678);
    EXPECT_EQ(ex.DataSize, 31);
    EXPECT_EQ(ex.WaveLengthStart, 400);
    EXPECT_EQ(ex.VersionMajor, 2);
    EXPECT_EQ(ex.VersionMinor, 15);
    EXPECT_EQ(ex.VersionFree, 321);
    EXPECT_EQ(ex.VariationCode, 7);
    EXPECT_STREQ(ex.InstrumentName, "Halvo");
    // Compares the full 32 bytes, padding included: 6 characters plus 26 zeros here, 4 plus 28
    // below.
    EXPECT_EQ(std::string(ex.CustomCode, 32), std::string("CUSTOM") + std::string(26, '\0'));
    EXPECT_EQ(std::string(ex.ProductCode, 32), std::string("A9AG") + std::string(28, '\0'));
}

TEST_P(OnlineHalvo, CalibrateMeasurePollAndRead) {
    Start(3);
    const std::size_t mark = fake_->RequestCount();
    int32_t status = -1;
    dev_->GetCalibrationStatus(&status);
    EXPECT_EQ(status, 5);  // white done, user calibration enabled and missing
    dev_->PerformZeroCalibration();
    dev_->PerformWhiteCalibration();
    dev_->PerformMeasurement();
    int32_t poll = -1;
    dev_->PollingMeasurement(&poll);
    EXPECT_EQ(poll, 1);
    dev_->PollingMeasurement(&poll);
    EXPECT_EQ(poll, 0);
    std::vector<double> spec(39, -1.0);
    dev_->ReadLatestDataSpec(1, spec.data());
    const std::vector<float> expected = Spectrum();
    for (int i = 0; i < 39; ++i) EXPECT_DOUBLE_EQ(spec[i], expected[i]) << i;
    // Filled with -1 so that an untouched output shows. Data type 0 delivers the gloss value in
    // the first element, type 1 the 39 spectrum values.
    std::vector<double> gloss(39, -1.0);
    dev_->ReadLatestDataSpec(0, gloss.data());
    EXPECT_DOUBLE_EQ(gloss[0], 85.5);

    // CALB_0 carries 0 for zero and 1 for white calibration, and COMS_3 precedes MEAS_0. Both
    // reads send the COMG_3 and MSCG_10 pair, while MCNG_4 appears once, between them. The
    // comparison covers order, count and payloads, so an extra query fails it too.
    const std::vector<std::pair<std::string, Bytes>> want = {
        {"STSG_4", {}},        {"CLSG_6", {}},        {"CALB_0", U16(0)}, {"CALB_0", U16(1)},
        {"COMS_3", {}},        {"MEAS_0", U16(1)},    {"STSG_1", {}},     {"STSG_1", {}},
        {"COMG_3", {}},        {"MSCG_10", U16(0)},   {"MCNG_4", {}},     {"COMG_3", {}},
        {"MSCG_10", U16(0)},
    };
    EXPECT_EQ(Sent(mark), want);
    EXPECT_TRUE(log_.Has("[CALB_0] <CalibrationType=1"));
    EXPECT_TRUE(log_.Has("[STSG_1] >MeasStatus=0"));
    // The latest-data read: the trigger flag sent, spectrum and gloss received.
    std::string ref = "[MSCG_10] >Ref=";
    // Rebuilds the logged list as 10.000000,11.500000 and so on, with a comma before each value
    // except the first.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        char value[32];
        std::snprintf(value, sizeof value, i == 0 ? "%f" : ",%f", static_cast<double>(expected[i]));
        ref += value;
    }
    // The two reads each log the whole reply, so spectrum and gloss are both counted twice
    // although a read returns one of them.
    EXPECT_EQ(log_.Count("[MSCG_10] <IsTrigger=0"), 2);
    EXPECT_EQ(log_.Count(ref), 2) << ref;
    EXPECT_EQ(log_.Count("[MSCG_10] >Gloss=85.500000"), 2);
    EXPECT_EQ(log_.Count("[COMS_3]"), 2);  // the tag alone, before and after
}

TEST_P(OnlineHalvo, InstrumentValuesWithoutAnInterfaceValueAreRefused) {
    Start(4);
    // Registering a command again replaces the reply given in Script. The connect sequence has
    // already run, so only the calls below meet these values.
    fake_->OnCommand("STSG", 4, Fields().U16(5));
    fake_->OnCommand("STSG", 1, Fields().U16(2));
    fake_->OnCommand("COMG", 3, Fields().U16(2));
    int32_t v = 0;
    EXPECT_EQ(CodeOf([&] { dev_->GetCalibrationStatus(&v); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev_->PollingMeasurement(&v); }), VELTO_ERROR_UNEXPECTED_VALUE);
    std::vector<double> out(39);
    EXPECT_EQ(CodeOf([&] { dev_->ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // Status 3 and 4 change places; no user-calibration query then.
    fake_->OnCommand("STSG", 4, Fields().U16(3));
    const std::size_t mark = fake_->RequestCount();
    dev_->GetCalibrationStatus(&v);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(Sent(mark).size(), 1u);
}

TEST_P(OnlineHalvo, AllZeroSpectrumIsNoData) {
    Start(5);
    Fields zeros;
    for (int i = 0; i < 40; ++i) zeros.F32(0.0f);
    fake_->OnCommand("MSCG", 10, zeros);
    // Starts at 1.0 so that the zeros found afterwards must have been written before the error was
    // raised.
    std::vector<double> out(39, 1.0);
    EXPECT_EQ(CodeOf([&] { dev_->ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(out, std::vector<double>(39, 0.0));  // written, then refused
    const VeltoColorCond cond{1, 1, 0};
    EXPECT_EQ(CodeOf([&] { dev_->ReadLatestDataColor(1, &cond, out.data()); }), VELTO_ERROR_NO_DATA);
}

TEST_P(OnlineHalvo, CalibrationDateReplies) {
    Start(6);
    struct Row {
        const char* name;
        std::vector<std::uint8_t> reply;
        int code;
        VeltoDateTime date;
    };
    // The instrument counts years from 2000, so a valid 24 becomes 2024. A refused date is still
    // delivered, with its raw bytes: year 24 stays 24. February 30 passes because the fields are
    // checked by range and not against the month.
    const Row rows[] = {
        {"valid", {24, 2, 30, 12, 0, 0}, 0, {2024, 2, 30, 12, 0, 0}},
        {"month 0", {24, 0, 1, 0, 0, 0}, VELTO_ERROR_NO_WHITE_CALIBRATION, {24, 0, 1, 0, 0, 0}},
        {"hour 24", {24, 1, 1, 24, 0, 0}, VELTO_ERROR_NO_WHITE_CALIBRATION, {24, 1, 1, 24, 0, 0}},
    };
    for (const Row& row : rows) {
        fake_->OnCommand("STSG", 7, FakeInstrument::Reply(row.reply));
        VeltoDateTime d{};
        EXPECT_EQ(CodeOf([&] { dev_->GetWhiteCalibrationDate(&d); }), row.code) << row.name;
        EXPECT_EQ(std::memcmp(&d, &row.date, sizeof d), 0) << row.name;
    }
    fake_->OnCommand("STSG", 6, FakeInstrument::Reply(Bytes{24, 13, 1, 0, 0, 0}));
    VeltoDateTime d{};
    EXPECT_EQ(CodeOf([&] { dev_->GetZeroCalibrationDate(1, &d); }), VELTO_ERROR_NO_ZERO_CALIBRATION);
    EXPECT_EQ(fake_->Requests().back().Fields(), U16(1));  // CalibrationType 1
}

// Calibration data and the variation code on the wire: the id first, then
// the data for the area of the data type; a value out of range sends
// nothing.
TEST_P(OnlineHalvo, CalibrationDataAndVariationCodeOnTheWire) {
    Start(8);
    // White and gloss data travel under CDTS, user data under UDTS. An acknowledgement is scripted
    // for the id command and the data command of both areas.
    for (const char* code : {"CDTS", "UDTS"}) {
        fake_->OnCommand(code, 0, Fields());
        fake_->OnCommand(code, 1, Fields());
        fake_->OnCommand(code, 2, Fields());
        fake_->OnCommand(code, 3, Fields());
    }
    fake_->OnCommand("inss", 3, Fields());
    std::vector<double> data(39);
    Fields values;
    for (int i = 0; i < 39; ++i) {
        data[i] = 50.0 + 2.5 * i;
        values.F64(data[i]);
    }
    const std::size_t mark = fake_->RequestCount();
    dev_->SetWhiteCalibrationData(1, 4321, data.data());
    dev_->SetUserCalibrationData(0, "EIGHTCHR", data.data());
    dev_->SetGlossCalibrationData(1, 77, 95.5);
    dev_->SetVariationCode(999);
    const std::vector<std::pair<std::string, Bytes>> want = {
        {"CDTS_0", Fields().I32(4321).bytes()},
        {"CDTS_1", Fields().U16(1).Bytes(values.bytes()).bytes()},
        {"UDTS_2", Fields().Text("EIGHTCHR", 8).bytes()},
        {"UDTS_3", Fields().U16(0).Bytes(values.bytes()).bytes()},
        {"CDTS_2", Fields().I32(77).bytes()},
        {"CDTS_3", Fields().U16(1).F64(95.5).bytes()},
        {"inss_3", Fields().U32(999).bytes()},
    };
    EXPECT_EQ(Sent(mark), want);
    EXPECT_TRUE(log_.Has("[inss_3] <VariationCode=999"));

    const std::size_t before = fake_->RequestCount();
    // One value out of 39 is enough to refuse the set. The request count then proves that not even
    // the id, which normally goes first, was sent.
    data[7] = 49.9;
    EXPECT_EQ(CodeOf([&] { dev_->SetWhiteCalibrationData(0, 1, data.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev_->SetVariationCode(1000); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev_->SetGlossCalibrationData(0, 1, 200.5); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(fake_->RequestCount(), before);
}

TEST_P(OnlineHalvo, InstrumentErrorPassesThrough) {
    Start(7);
    FakeInstrument::Reply error;
    error.status = "ER2 ";
    error.statusNumber = 1u << 3;
    fake_->OnCommand("CALB", 0, error);
    // Asserts just that the instrument's error reaches the caller as a non-zero code, without
    // fixing which one.
    EXPECT_NE(CodeOf([&] { dev_->PerformWhiteCalibration(); }), 0);
}

}  // namespace
