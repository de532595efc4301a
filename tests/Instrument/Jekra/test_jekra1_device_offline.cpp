// JekraDevice on its simulated instrument: the senders' map reads and
// writes, the information with keys removed, the latest-data responder, the
// calibration-data texts and the offline lamp check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

using OfflineJekra = velto::test::OfflineDeviceTest<JekraDevice>;

// Table-driven part first: a case edits one key of the simulated map, runs one getter and compares
// the result. Thrown codes and read values share the `expected` column, which works because the
// codes here are negative and the expected values are not.
TEST_F(OfflineJekra, SendersReadAndWriteTheirKeys) {
    struct Case {
        const char* key;
        const char* text;  // nullptr: the key removed
        // Builds its command inside the call, so no field value carries over from an earlier case.
        std::function<long long()> read;
        long long expected;  // the value read, or the error code
    };
    // The numeric cases sit on the edges of the accepted ranges: 99999999 is read, 100000000 and
    // -1 give -9992. A removed key leaves the field as the caller preset it, here 17. The getter
    // reads the key of its own target: with TargetNo 3, a bad 101 under WarningLevel4 goes unseen
    // and the level reads 0. An identifier of 9 characters exceeds the 8-byte field and is
    // refused.
    const std::vector<Case> cases = {
        {"CDT_0_WhiteCalId", "99999999", [&] { Jekra_1_CDTG_0 c; dev.Perform_CDTG_0(c); return c.WhiteCalId->value; }, 99999999},
        {"CDT_0_WhiteCalId", "100000000", [&] { Jekra_1_CDTG_0 c; dev.Perform_CDTG_0(c); return c.WhiteCalId->value; }, -9992},
        {"CDT_0_WhiteCalId", "-1", [&] { Jekra_1_CDTG_0 c; dev.Perform_CDTG_0(c); return c.WhiteCalId->value; }, -9992},
        {"CDT_0_WhiteCalId", nullptr, [&] { Jekra_1_CDTG_0 c; c.WhiteCalId->value = 17; dev.Perform_CDTG_0(c); return c.WhiteCalId->value; }, 17},
        {"STV_8_WarningLevel3", "100", [&] { Jekra_1_STVG_8 c; c.TargetNo->value = 3; dev.Perform_STVG_8(c); return c.WarningLevel->value; }, 100},
        {"STV_8_WarningLevel3", "101", [&] { Jekra_1_STVG_8 c; c.TargetNo->value = 3; dev.Perform_STVG_8(c); return c.WarningLevel->value; }, -9992},
        {"STV_8_WarningLevel4", "101", [&] { Jekra_1_STVG_8 c; c.TargetNo->value = 3; dev.Perform_STVG_8(c); return c.WarningLevel->value; }, 0},
        {"MTR_3_PowerOnTimes", "2147483647", [&] { Jekra_1_MTRG_3 c; dev.Perform_MTRG_3(c); return c.PowerOnTimes->value; }, 2147483647},
        {"MTR_3_PowerOnTimes", "2147483648", [&] { Jekra_1_MTRG_3 c; dev.Perform_MTRG_3(c); return c.PowerOnTimes->value; }, -9992},
        {"UDT_2_UserCalId", "ABCDEFGHI", [&] { Jekra_1_UDTG_2 c; dev.Perform_UDTG_2(c); return c.UserCalId->bytes[0]; }, -9992},
    };
    for (const Case& c : cases) {
        // The map is copied before the edit and put back after the check, so an erased or
        // out-of-range key cannot disturb the next case.
        const auto before = dev.OfflineMap;
        if (c.text != nullptr) Key(c.key) = c.text;
        else dev.OfflineMap.erase(c.key);
        long long value = 0;
        // CodeOf gives 0 when nothing was thrown. After a throw `value` is still 0, so the next
        // line compares the code instead.
        const int code = CodeOf([&] { value = c.read(); });
        EXPECT_EQ(code != 0 ? code : value, c.expected) << c.key << "=" << (c.text ? c.text : "<removed>");
        dev.OfflineMap = before;
    }

    // A stored identifier of 3 characters: its bytes and 5 zeros.
    Key("UDT_2_UserCalId") = "XYZ";
    Jekra_1_UDTG_2 id;
    // Filled with 'q' so that the five trailing zeros prove the getter wrote the padding and did
    // not just leave old bytes.
    id.UserCalId->bytes.assign(8, 'q');
    dev.Perform_UDTG_2(id);
    EXPECT_EQ(id.UserCalId->bytes, (std::vector<std::uint8_t>{'X', 'Y', 'Z', 0, 0, 0, 0, 0}));

    // The writers: the identifier's 8 bytes, zero bytes included; a
    // function count under its index.
    Jekra_1_UDTS_2 user;
    user.UserCalId->bytes = {'A', 'B', 0, 0, 0, 0, 0, 0};
    dev.Perform_UDTS_2(user);
    // The length 8 is given explicitly because a string built from the bare literal would end at
    // the first zero byte and hold just "AB".
    EXPECT_EQ(Key("UDT_2_UserCalId"), std::string("AB\0\0\0\0\0\0", 8));
    Jekra_1_MTRS_7 times;
    // The index becomes the end of the key: FuncNum 12 writes MTR_7_FuncTimes12, and the count is
    // stored as decimal text.
    times.FuncNum->value = 12;
    times.FuncTimes->value = 345;
    dev.Perform_MTRS_7(times);
    EXPECT_EQ(Key("MTR_7_FuncTimes12"), "345");
    Jekra_1_MTRS_5 parts;
    parts.TimesForFinder->value = 4;
    parts.TimesForLightTrap->value = 6;
    dev.Perform_MTRS_5(parts);
    EXPECT_EQ(Key("MTR_5_TimesForFinder"), "4");
    EXPECT_EQ(Key("MTR_5_TimesForLightTrap"), "6");

    // A pending error is thrown once, before the work.
    dev.OfflineErrorCode.Set(-9986);
    Jekra_1_MTRG_3 power;
    EXPECT_EQ(CodeOf([&] { dev.Perform_MTRG_3(power); }), -9986);
    // The same call now succeeds, since the first throw used up the pending code.
    EXPECT_EQ(CodeOf([&] { dev.Perform_MTRG_3(power); }), 0);
}

TEST_F(OfflineJekra, InformationWithKeysRemoved) {
    dev.OfflineMap.erase("GEO_1_WavelengthLower");
    dev.OfflineMap.erase("INI_0_SerialNo");
    VeltoInstrumentInfo info{};
    // Preset to -1 so that the 0 expected below shows the field was written although its key is
    // gone. The end wavelength and the data size keep their values when the lower wavelength is
    // missing.
    info.SerialNo = -1;
    dev.GetInstrumentInfo(&info);
    EXPECT_EQ(info.WaveLengthStart, 0);
    EXPECT_EQ(info.WaveLengthEnd, 700);
    EXPECT_EQ(info.SerialNo, 0);
    EXPECT_EQ(info.DataSize, 31);
    EXPECT_EQ(std::string(info.InstrumentName), "Jekra");
}

TEST_F(OfflineJekra, LatestDataResponder) {
    Jekra_1_MSCG_100 latest;
    // The 7.0 marks the list, so the check after the refusal can tell that the command's fields
    // were left alone when there is nothing measured yet.
    latest.Ref1->values.assign(31, 7.0f);
    EXPECT_EQ(CodeOf([&] { dev.Perform_MSCG_100(latest); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(latest.Ref1->values, std::vector<float>(31, 7.0f));

    // The order matters: calibration, measurement, then a poll that must report 0 before the
    // latest data are asked for. The poll variable starts at -1, so 0 cannot be a leftover.
    dev.PerformWhiteCalibration();
    dev.PerformMeasurement();
    std::int32_t poll = -1;
    dev.PollingMeasurement(&poll);
    ASSERT_EQ(poll, 0);
    dev.Perform_MSCG_100(latest);
    ASSERT_EQ(latest.Ref1->values.size(), 31u);
    EXPECT_TRUE(std::all_of(latest.Ref1->values.begin(), latest.Ref1->values.end(),
                            [](float v) { return v > 0.0f && v <= 300.0f; }));
    // This measurement fills the first list alone; the second comes back as 31 zeros.
    EXPECT_EQ(latest.Ref2->values, std::vector<float>(31, 0.0f));

    // A reply list of another length is refused and kept.
    Jekra_1_MSCG_100 longer;
    longer.Ref1->values.assign(39, 1.0f);
    EXPECT_EQ(CodeOf([&] { dev.Perform_MSCG_100(longer); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(longer.Ref1->values, std::vector<float>(39, 1.0f));
}

TEST_F(OfflineJekra, CalibrationDataTexts) {
    // The caller's array has 39 places, but the stored text takes the first 31.
    const std::vector<double> data(39, 100.0);
    // The first argument ends the data key (CDT_1_WhiteCalData1) and the second is stored
    // separately as the identifier "5".
    dev.SetWhiteCalibrationData(1, 5, data.data());
    std::string expected = "100.000000";
    // Thirty further values joined by '@' make 31 in total, written with six decimals.
    for (int i = 1; i < 31; ++i) expected += "@100.000000";
    EXPECT_EQ(Key("CDT_1_WhiteCalData1"), expected);
    EXPECT_EQ(Key("CDT_0_WhiteCalId"), "5");
    dev.SetUserCalibrationData(0, "AB", data.data());
    EXPECT_EQ(Key("UDT_3_UserCalData0"), expected);
    EXPECT_EQ(Key("UDT_2_UserCalId"), std::string("AB\0\0\0\0\0\0", 8));
    // A fresh data command holds zeros: without a stored list they stay.
    std::vector<double> out(39, -1.0);
    std::int32_t id = 0;
    // The list above was stored under index 1, so index 0 has none. The 31 zeros overwrite the
    // -1.0 marks, while place 31 lies beyond the instrument's data and keeps its mark.
    dev.GetWhiteCalibrationData(0, &id, out.data());
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 31, [](double v) { return v == 0.0; }));
    EXPECT_EQ(out[31], -1.0);
}

TEST_F(OfflineJekra, LampCheck) {
    Jekra_1_cget_9 reference;
    const auto before = dev.OfflineMap;
    dev.Perform_cget_9(reference);
    EXPECT_EQ(reference.countRef->values, std::vector<std::uint32_t>(32, 10000u));
    EXPECT_EQ(reference.countSmp->values, std::vector<std::uint32_t>(32, 0u));
    // Reading the reference is free of side effects on the simulated map.
    EXPECT_EQ(dev.OfflineMap, before);

    // Simulated counts between 5000 and 10000 against references of 10000.
    float r1 = -1.0f, r2 = -1.0f, r3 = -1.0f;
    // The ratio is measured count over reference, so it lies between 5000 / 10000 = 0.5 and 10000
    // / 10000 = 1.0. It is returned in the second output; the first and third are set to 0.
    dev.CheckLampIntensityForColor(&r1, &r2, &r3);
    EXPECT_EQ(r1, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    EXPECT_GE(r2, 0.5f);
    EXPECT_LE(r2, 1.0f);
    // A fixed simulated count gives its ratio exactly.
    Key("MeasCountVal") = "7500";
    // 7500 / 10000 = 0.75. The vector starts with two entries to show that the call replaces the
    // contents and leaves a single ratio.
    std::vector<double> ratio{1.0, 2.0};
    dev.MeasureLampIntensityForColor(&ratio);
    EXPECT_EQ(ratio, std::vector<double>{0.75});
}

}  // namespace
