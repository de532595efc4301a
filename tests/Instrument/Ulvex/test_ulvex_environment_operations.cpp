// The environment operations of the Ulvex line over a simulated Ulvex (the
// device's own send path and offline work): the judgement limits and
// switches, the environment stored with the calibrations, the
// calibration-count records and the wavelength-diagnosis records with the
// Ulvex codes.  What is refused writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Instrument/CalibrationCountTraceability.h"
#include "Instrument/Rilko/RilkoFixtures.h"
#include "Instrument/Ulvex/UlvexEnvironmentOperations.h"
#include "Offline/Ulvex/Ulvex1RecordOfflineWork.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

// An Ulvex whose send path the operations take.
class UlvexSending : public UlvexDevice {
public:
    using UlvexDevice::UlvexDevice;
    // Gives the free operations a way into the device's send path. It is a template because each
    // operation passes its own command type.
    template <class C> void Send(C& c) { PerformUntraced(c, -1); }
    // Naming the base class calls its version directly, without virtual dispatch. The count table
    // commands take this way instead of Send.
    void SendCountTable(InstrumentCommand& c) { VeltoDevice::Perform_MTRS_11(c); }
    void ReadCountTable(InstrumentCommand& c) { VeltoDevice::Perform_MTRG_11(c); }
};

// Drives the operations as free functions that receive their send path as an argument. The device
// serves as the sender and as the simulated instrument whose stored text the tests read and plant.
class UlvexEnvironmentTest : public OfflineDeviceTest<UlvexSending> {
protected:
    // A result of 0 means that the call returned without an exception.
    template <class F> int Code(F&& f) { return CodeOf(std::forward<F>(f)); }
    // The operations' send path.
    auto Sender() {
        // The lambda is generic so that one sender fits every command type an operation builds. It
        // captures the fixture by pointer and therefore must not outlive the test.
        return [this](auto& c) { dev.Send(c); };
    }
    // Copies the whole simulated state, so that an equal copy after a refused call proves that
    // nothing was stored, under whatever key.
    std::map<std::string, std::string> Map() const { return {dev.OfflineMap.begin(), dev.OfflineMap.end()}; }
    // The defaults are all acceptable, with area 3 and no target mask, and only the date comes
    // from the caller. Tests then spoil a single field to provoke one particular refusal.
    static VeltoCalCountProp Record(int year, int month, int day) {
        VeltoCalCountProp r{};
        const int date[6] = {year, month, day, 10, 20, 30};
        std::copy(std::begin(date), std::end(date), r.date);
        r.type = 1;
        r.area = 3;
        // The offsets keep the four lists apart: the value 2007 can only be sample_sce at index 7.
        for (int i = 0; i < 39; ++i) {
            r.sample[i] = i;
            r.refere[i] = 1000 + i;
            r.sample_sce[i] = 2000 + i;
            r.refere_sce[i] = 3000 + i;
        }
        r.temperature = 22.5f;
        r.humidity = 41.0f;
        r.uvfilter = 400;
        r.target_mask = -1;
        return r;
    }
};

using namespace ulvex_environment;

TEST_F(UlvexEnvironmentTest, JudgementLimitsAndSwitches) {
    int lower = -1, upper = -1;
    // The widest range allowed goes first, since both of its ends are themselves valid limits.
    ASSERT_EQ(Code([&] { SetTemperatureRange(13, 33, Sender()); }), 0);
    GetTemperatureRange(&lower, &upper, Sender());
    EXPECT_EQ(lower, 13);
    EXPECT_EQ(upper, 33);
    SetTemperatureRange(18, 27, Sender());
    EXPECT_EQ(Key("TLM_0_UpperLimitEnvTemperature"), "27");
    EXPECT_EQ(Key("TLM_0_LowerLimitEnvTemperature"), "18");
    // From here to the comparison all calls are refused, so the map has to keep the limits 18 and
    // 27 just written.
    const auto before = Map();
    // Each pair breaks one rule: equal limits, below 13, above 33, and lower above upper.
    for (const auto& [lo, hi] : {std::pair{20, 20}, std::pair{12, 30}, std::pair{20, 34}, std::pair{30, 20}})
        EXPECT_EQ(Code([&] { SetTemperatureRange(lo, hi, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE) << lo << " " << hi;
    // 81 is one above the highest humidity limit, -1 is one below the lowest, and 40 with 40
    // leaves no range.
    for (const auto& [lo, hi] : {std::pair{30, 81}, std::pair{-1, 50}, std::pair{40, 40}})
        EXPECT_EQ(Code([&] { SetHumidityRange(lo, hi, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE) << lo << " " << hi;
    // The command type given as template argument selects the switch: TLMS_3 is the humidity
    // judgement and TLMS_1 the temperature judgement. Values other than 0 and 1 are refused.
    EXPECT_EQ(Code([&] { SetSwitch<Ulvex_1_TLMS_3>(2, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Code([&] { SetSwitch<Ulvex_1_TLMS_1>(-1, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Map(), before) << "nothing written";
    // Planted as text because the operation itself only takes whole degrees. On reading, 14.5
    // becomes 15.
    Key("TLM_0_LowerLimitEnvTemperature") = "14.5";
    GetTemperatureRange(&lower, &upper, Sender());
    EXPECT_EQ(lower, 15) << "halves away from zero";

    SetHumidityRange(0, 80, Sender());
    GetHumidityRange(&lower, &upper, Sender());
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 80);

    int on = -1;
    // Writing and reading use separate command types, TLMS and TLMG with the same number, which
    // have to be paired by hand.
    SetSwitch<Ulvex_1_TLMS_3>(1, Sender());
    EXPECT_EQ(Key("TLM_3_IsJudgeEnvHumidity"), "1");
    GetSwitch<Ulvex_1_TLMG_3>(&on, Sender());
    EXPECT_EQ(on, 1);
    SetSwitch<Ulvex_1_TLMS_1>(0, Sender());
    GetSwitch<Ulvex_1_TLMG_1>(&on, Sender());
    EXPECT_EQ(on, 0);
    Key("MCN_26_MeasCondSampleTemperature") = "1";
    // The same template reads a switch from another command group, here the sample temperature
    // condition.
    GetSwitch<Ulvex_1_MCNG_26>(&on, Sender());
    EXPECT_EQ(on, 1);
    EXPECT_EQ(Code([&] { GetSwitch<Ulvex_1_TLMG_1>(nullptr, Sender()); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(UlvexEnvironmentTest, EnvironmentOfTheCalibrations) {
    VeltoEnvData env{};
    Key("STS_16_EnvTemperatureForUser") = "21.3";
    Key("STS_16_EnvHumidityForUser") = "-200";
    // The command type selects the calibration: STSG_16 is the user calibration, STSG_15 the white
    // and STSG_14 the zero calibration.
    GetCalibrationEnvironment<Ulvex_1_STSG_16>(&env, Sender());
    EXPECT_EQ(env.temperature, 213);
    EXPECT_EQ(env.humidity, -200);
    // The humidity is still -200 from above, so now neither value is present and the call ends
    // with no data.
    Key("STS_16_EnvTemperatureForUser") = "-200";
    // Without this the humidity would still hold -200 from the first read, and the check below
    // could not tell whether the failing call had written it.
    env = {1, 1};
    EXPECT_EQ(Code([&] { GetCalibrationEnvironment<Ulvex_1_STSG_16>(&env, Sender()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(env.temperature, -200);
    EXPECT_EQ(env.humidity, -200);
    // Temperature is scaled to tenths before rounding, so 24.96 gives 250; humidity is rounded to
    // whole percent, so 55.5 gives 56.
    Key("STS_15_EnvTemperatureForUser0") = "24.96";
    Key("STS_15_EnvHumidityForUser0") = "55.5";
    GetCalibrationEnvironment<Ulvex_1_STSG_15>(&env, Sender());
    EXPECT_EQ(env.temperature, 250);
    EXPECT_EQ(env.humidity, 56);
    EXPECT_EQ(Code([&] { GetCalibrationEnvironment<Ulvex_1_STSG_14>(nullptr, Sender()); }),
              VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(UlvexEnvironmentTest, CountRecordsWithTheUlvexCodes) {
    const auto before = Map();
    // The dates cover a year beyond the range, a year before it and a day that does not exist. The
    // first is refused with another code than the other two.
    const struct {
        int year, month, day, code;
    } dates[] = {{2150, 1, 1, VELTO_ERROR_INVALID_ARGUMENT},
                 {1999, 5, 5, VELTO_ERROR_UNSUPPORTED_VALUE},
                 {2024, 2, 30, VELTO_ERROR_UNSUPPORTED_VALUE}};
    for (const auto& d : dates) {
        const VeltoCalCountProp r = Record(d.year, d.month, d.day);
        // Record number 3 and the rest of the record are valid, so the code can only come from the
        // date.
        EXPECT_EQ(Code([&] { SaveMetrics(kZeroKind, 3, &r, Sender()); }), d.code) << d.year << "-" << d.month;
    }
    VeltoCalCountProp r = Record(2024, 2, 29);
    // SaveMetrics checks the upper limit itself, so a number that has not been through
    // RecordNumber is refused too.
    EXPECT_EQ(Code([&] { SaveMetrics(kWhiteKind, 1001, &r, Sender()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Code([&] { SaveMetrics(kWhiteKind, RecordNumber(3), nullptr, Sender()); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    // RecordNumber has to refuse a number that does not fit before it is narrowed: 65536 + 3 would
    // otherwise turn into record 3.
    EXPECT_EQ(Code([&] { RecordNumber(65536 + 3); }), VELTO_ERROR_INVALID_ARGUMENT) << "never narrowed";
    r.area = 4;
    EXPECT_EQ(Code([&] { SaveMetrics(kWhiteKind, 3, &r, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Map(), before) << "nothing written";

    // Restores area 3, which the refused call above had replaced with 4.
    r = Record(2024, 2, 29);
    SaveMetrics(kWhiteKind, 3, &r, Sender());
    EXPECT_EQ(Key("MTR_12_MeasCondArea13-"), "1") << "area 3 is code 1";
    EXPECT_EQ(Key("MTR_12_TargetMask13-"), "4") << "no mask is code 4";
    VeltoCalCountProp read{};
    // The lists are stored with 38 values, so index 38 is not part of a loaded record. The marks
    // show that LoadMetrics leaves the caller's last element alone instead of clearing it.
    read.sample[38] = read.refere[38] = read.sample_sce[38] = read.refere_sce[38] = -5;
    LoadMetrics(kWhiteKind, 3, &read, Sender());
    EXPECT_TRUE(std::equal(r.date, r.date + 6, read.date));
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(read.area, 3);
    EXPECT_EQ(read.target_mask, -1);
    EXPECT_EQ(read.uvfilter, 400);
    EXPECT_EQ(read.temperature, 22.5f);
    // Only 38 elements are compared, since the 39th is not stored.
    EXPECT_TRUE(std::equal(r.refere_sce, r.refere_sce + 38, read.refere_sce));
    for (const int* last : {&read.sample[38], &read.refere[38], &read.sample_sce[38], &read.refere_sce[38]})
        EXPECT_EQ(*last, -5) << "each list's 39th value kept";
    // The kind is part of what identifies a record: white record 3 exists, zero record 3 does not.
    EXPECT_EQ(Code([&] { LoadMetrics(kZeroKind, 3, &read, Sender()); }), VELTO_ERROR_NO_DATA) << "never written";

    // The record number assigned to each kind.
    int num = -1;
    // The count table goes through the base class calls of UlvexSending, so it needs its own pair
    // of senders in place of Sender().
    const auto write = [this](InstrumentCommand& c) { dev.SendCountTable(c); };
    const auto readTable = [this](InstrumentCommand& c) { dev.ReadCountTable(c); };
    // 1000 is the largest record number. The white number is written after it and before either is
    // read, which shows that setting one kind keeps the other.
    traceability::SetCountTable<Ulvex_1_MTRS_11>(kZeroKind, 1000, write);
    traceability::SetCountTable<Ulvex_1_MTRS_11>(kWhiteKind, 7, write);
    traceability::GetCountTable<Ulvex_1_MTRG_11>(kZeroKind, &num, readTable);
    EXPECT_EQ(num, 1000);
    traceability::GetCountTable<Ulvex_1_MTRG_11>(kWhiteKind, &num, readTable);
    EXPECT_EQ(num, 7);
    // As a 16-bit number this would be 0, so it has to be refused while it is still an int.
    EXPECT_EQ(Code([&] { traceability::SetCountTable<Ulvex_1_MTRS_11>(kZeroKind, 65536, write); }),
              VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(UlvexEnvironmentTest, DiagnosisRecordsWithTheUlvexAreas) {
    VeltoTraceabilityProp prop{{2025, 12, 24, 18, 0, 1}, {}};
    // Sixteen different bytes, 0xC0 to 0xCF, make a swapped or sign-damaged byte visible.
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<uint8_t>(0xC0 + i);
    // The fractions are exact in binary, so the values read back can be compared without a
    // tolerance.
    const VeltoWaveDiagnosis diag{0, 1.25f, 26.0f, 0, 1, -3.5f};
    // Diagnosis records are numbered from 1 to 1000; 0 and 1001 are refused with different codes.
    EXPECT_EQ(Code([&] { SetDiagnosis(0, &prop, &diag, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Code([&] { SetDiagnosis(1001, &prop, &diag, Sender()); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Differs from the accepted record in the area alone, so the refusal must come from the area.
    VeltoWaveDiagnosis area4 = diag;
    area4.area = 4;
    EXPECT_EQ(Code([&] { SetDiagnosis(5, &prop, &area4, Sender()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Checked before the valid write to the same number, which would create this key.
    EXPECT_FALSE(Has("WLC_2_Year5"));
    SetDiagnosis(5, &prop, &diag, Sender());
    EXPECT_EQ(Key("WLC_2_MeasCondArea5"), "2") << "area 0 is code 2";
    VeltoTraceabilityProp readProp{};
    VeltoWaveDiagnosis readDiag{};
    GetDiagnosis(5, &readProp, &readDiag, Sender());
    EXPECT_EQ(readDiag.area, 0);
    EXPECT_EQ(readDiag.correction_ref, 1);
    EXPECT_EQ(readDiag.shift_ref, -3.5f);
    EXPECT_TRUE(std::equal(prop.uuid, prop.uuid + 16, readProp.uuid));
    // Record 5 exists by now, so this also shows that a read does not fall back to a neighbouring
    // record.
    EXPECT_EQ(Code([&] { GetDiagnosis(6, &readProp, &readDiag, Sender()); }), VELTO_ERROR_NO_DATA);
}

}  // namespace
}  // namespace velto::test
