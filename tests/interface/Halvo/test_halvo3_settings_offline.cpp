// A simulated Halvo of protocol version 3 through the exported functions:
// the SMC condition, the automatic target, the user illuminant's and the user
// equations' names, the administrator password, the instrument mode and its
// interlock with the SMC, the function enable switches, and a DEBUG log that
// never shows the password.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

// The library's logging functions, as an application declares them.
void LogLevelChange(int level);
void LogPathChange(const char* path);

namespace {

class Halvo3SettingsOffline : public velto::test::HalvoApiTest {
protected:
    Halvo3SettingsOffline() : HalvoApiTest("Halvo_3") {}

    VeltoPassword Password(const char* text) {
        VeltoPassword p{};
        std::memcpy(p.password, text, std::min(std::strlen(text), sizeof p.password));
        return p;
    }
    std::string ReadPassword() {
        VeltoPassword p;
        std::memset(&p, 'x', sizeof p);
        EXPECT_EQ(VeltoSDK_GetAdminPassword(no, &p), VELTO_RET_OK);
        for (std::size_t i = 8; i < sizeof p.password; ++i) EXPECT_EQ(p.password[i], 'x') << "byte " << i;
        return std::string(p.password, 8);
    }
    VeltoSmcCond Smc(int enable, double threshold = 0.5, int times = 5) { return VeltoSmcCond{enable, threshold, times}; }
    static std::string Bytes10(const char* text, std::size_t n) {
        std::string s(text, n);
        s.resize(10, '\0');
        return s;
    }
};

TEST_F(Halvo3SettingsOffline, AFreshMapAnswersTheDefaults) {
    VeltoSmcCond cond{7, 7, 7};
    ASSERT_EQ(VeltoSDK_GetCondSMC(no, &cond), VELTO_RET_OK);
    EXPECT_EQ(cond.enable, 0);
    EXPECT_EQ(cond.times, 3);
    EXPECT_EQ(+cond.threshold, 0.009999999776482582);
    int32_t on = 7;
    float threshold = 0;
    ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_OK);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(threshold, 0.01f);
    EXPECT_EQ(ReadPassword(), "00000000");
    int v = 7;
    ASSERT_EQ(VeltoSDK_GetInstrumentMode(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0);
    ASSERT_EQ(VeltoSDK_GetFunctionEnable(no, 1201, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0) << "a switch never set";
    for (const char* key : {"MCN_20_SMC", "DEV_18_password", "DEV_19_InstrumentMode", "OCN_13_Name", "OCN_14_AutoTarget"})
        EXPECT_EQ(MapValue(key), "<absent>") << key;
}

TEST_F(Halvo3SettingsOffline, SmcAndAutoTargetRoundTripInSinglePrecision) {
    VeltoSmcCond in{1, 9.99, 10};
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &in), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "1");
    EXPECT_EQ(MapValue("MCN_21_SMCThreshold"), "9.99");
    EXPECT_EQ(MapValue("MCN_22_MeasCondSMCAve"), "10");
    VeltoSmcCond out{};
    ASSERT_EQ(VeltoSDK_GetCondSMC(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.enable, 1);
    EXPECT_EQ(+out.threshold, static_cast<double>(9.99f));
    EXPECT_EQ(out.times, 10);

    ASSERT_EQ(VeltoSDK_SetAutoTarget(no, 1, 2.5f), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_14_AutoTarget"), "1");
    EXPECT_EQ(MapValue("OCN_15_AutoTargetThreshold"), "2.5");

    // Refused values leave the map as it was.
    const std::string before = Snapshot();
    const VeltoSmcCond refused[] = {Smc(2), Smc(-1), Smc(1, 0.0099), Smc(1, 10), Smc(1, 1e300), Smc(1, 0.5, 2),
                                    Smc(1, 0.5, 11), Smc(1, 0.5, 65539)};
    for (const VeltoSmcCond& c : refused)
        EXPECT_EQ(VeltoSDK_SetCondSMC(no, &c), 25) << c.enable << " " << c.threshold << " " << c.times;
    EXPECT_EQ(VeltoSDK_SetCondSMC(no, nullptr), 25);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 2, 1.0f), 25);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 0.009f), 25);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 9.991f), 25);
    EXPECT_EQ(Snapshot(), before);

    // Map text is read strictly.
    SetMapValue("MCN_20_SMC", "x");
    EXPECT_EQ(VeltoSDK_GetCondSMC(no, &out), 25);
    SetMapValue("MCN_20_SMC", "2");
    EXPECT_EQ(VeltoSDK_GetCondSMC(no, &out), 25);
    SetMapValue("MCN_20_SMC", "0");
    SetMapValue("MCN_22_MeasCondSMCAve", "11");
    EXPECT_EQ(VeltoSDK_GetCondSMC(no, &out), 25);
    SetMapValue("OCN_15_AutoTargetThreshold", "0.009");
    int32_t on = 0;
    float threshold = 0;
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), 25);
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, nullptr, &threshold), 25);
}

TEST_F(Halvo3SettingsOffline, PasswordsTravelAsEightDigitValues) {
    VeltoPassword p = Password("123");
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &p), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_18_password"), "1@2@3@0@0@0@0@0");
    EXPECT_EQ(ReadPassword(), "12300000");

    // Only the first eight bytes are read.
    p = Password("987654321");
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &p), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_18_password"), "9@8@7@6@5@4@3@2");
    p = Password("12345678");
    std::memcpy(p.password + 8, "zz", 2);
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &p), VELTO_RET_OK);
    EXPECT_EQ(ReadPassword(), "12345678");

    const std::string before = Snapshot();
    for (const char* bad : {"12a", "a", "1 2", "-1", "1234567/"}) {
        p = Password(bad);
        EXPECT_EQ(VeltoSDK_SetAdminPassword(no, &p), 25) << bad;
    }
    EXPECT_EQ(VeltoSDK_SetAdminPassword(no, nullptr), 25);
    EXPECT_EQ(VeltoSDK_GetAdminPassword(no, nullptr), 25);
    EXPECT_EQ(Snapshot(), before) << "nothing written";

    // A stored list of another length or with a value above 9.
    for (const char* stored : {"1@2@3@4@5@6@7", "1@2@3@4@5@6@7@8@9", "1@2@3@4@5@6@7@10", "1@2@3@4@5@6@7@x"}) {
        SetMapValue("DEV_18_password", stored);
        VeltoPassword out = Password("keep");
        EXPECT_EQ(VeltoSDK_GetAdminPassword(no, &out), 25) << stored;
        EXPECT_STREQ(out.password, "keep") << stored;
    }
}

TEST_F(Halvo3SettingsOffline, InstrumentModeOneAndTheSmcNeverStandTogether) {
    // Mode 1 switches a running SMC off.
    SetMapValue("MCN_20_SMC", "1");
    ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "0");
    EXPECT_EQ(MapValue("DEV_19_InstrumentMode"), "1");
    int mode = -1;
    ASSERT_EQ(VeltoSDK_GetInstrumentMode(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 1);

    // Switching the SMC on is refused; threshold and count keep their values.
    const std::string threshold = MapValue("MCN_21_SMCThreshold");
    const std::string count = MapValue("MCN_22_MeasCondSMCAve");
    VeltoSmcCond on = Smc(1, 5.0, 7);
    EXPECT_EQ(VeltoSDK_SetCondSMC(no, &on), VELTO_RET_CONDITION_CONFLICT);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "0");
    EXPECT_EQ(MapValue("MCN_21_SMCThreshold"), threshold);
    EXPECT_EQ(MapValue("MCN_22_MeasCondSMCAve"), count);
    // Off is always accepted, with its threshold and count.
    VeltoSmcCond off = Smc(0, 5.0, 7);
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &off), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_22_MeasCondSMCAve"), "7");

    // Mode 0 leaves the SMC alone and lets it on again, unless the
    // measurement mode is 2.
    ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &on), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "1");
    ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "1");
    SetMapValue("MCN_4_MeasCondMode", "2");
    EXPECT_EQ(VeltoSDK_SetCondSMC(no, &on), VELTO_RET_CONDITION_CONFLICT);
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &off), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "0");

    // Mode 1 with the SMC key absent leaves it absent; unreadable mode text
    // counts as 0 and refuses nothing.
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Halvo_3");
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_20_SMC"), "<absent>");
    SetMapValue("DEV_19_InstrumentMode", "one");
    ASSERT_EQ(VeltoSDK_SetCondSMC(no, &on), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetInstrumentMode(no, &mode), 25) << "the reading operation is strict";

    // The field's range on the full value.
    const std::string before = Snapshot();
    for (int bad : {2, -1, 65536}) EXPECT_EQ(VeltoSDK_SetInstrumentMode(no, bad), 25) << bad;
    EXPECT_EQ(VeltoSDK_GetInstrumentMode(no, nullptr), 25);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Halvo3SettingsOffline, IlluminantAndEquationNamesAreTenBytes) {
    VeltoUserIlluminant ill{};
    for (int i = 0; i < 85; ++i) ill.data[i] = 100 + i;
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), VELTO_RET_OK);
    VeltoUserIlluminant back;
    std::memset(&back, 'x', sizeof back);
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.name, 10), Bytes10("User", 4)) << "an empty name is stored as User";
    EXPECT_EQ(std::string(back.name + 10, 6), std::string(6, 'x')) << "bytes 10 to 15 untouched";
    EXPECT_EQ(back.data[84], 184);

    // Bytes behind the terminator are not copied.
    std::memcpy(ill.name, "AB\0xyz", 6);
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.name, 10), Bytes10("AB", 2));
    // Ten characters fill the field without a terminator.
    std::memcpy(ill.name, "ABCDEFGHIJ\0", 11);
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.name, 10), "ABCDEFGHIJ");

    // Eleven characters: nothing sent, the 85 values included.
    const std::string before = Snapshot();
    std::memcpy(ill.name, "ABCDEFGHIJK\0", 12);
    ill.data[0] = 1;
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), 25);
    std::memset(ill.name, 'n', sizeof ill.name);
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), 25) << "no terminator at all";
    EXPECT_EQ(Snapshot(), before);

    // A stored name of eleven characters.
    SetMapValue("OCN_13_Name", "ABCDEFGHIJK");
    EXPECT_EQ(VeltoSDK_GetUserIlluminant(no, &back), 25);

    // Equation names, per user index.
    VeltoUserEquation eq{};
    std::strcpy(eq.formula, "L*a*b*");
    std::strcpy(eq.user_class, "class");
    std::strcpy(eq.index_name, "Index1");
    std::strcpy(eq.class_name, "ClassOne10");
    ASSERT_EQ(VeltoSDK_SetUserEquation(no, 1, &eq), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UIX_1_UserIndexName1"), "Index1");
    EXPECT_EQ(MapValue("UIX_1_UserClassName1"), "ClassOne10");
    EXPECT_EQ(MapValue("UIX_1_UserIndexName0"), "<absent>");
    VeltoUserEquation got;
    std::memset(&got, 'x', sizeof got);
    ASSERT_EQ(VeltoSDK_GetUserEquation(no, 1, &got), VELTO_RET_OK);
    EXPECT_EQ(std::string(got.index_name, 10), Bytes10("Index1", 6));
    EXPECT_EQ(std::string(got.class_name, 10), "ClassOne10");
    EXPECT_EQ(std::string(got.class_name + 10, 6), std::string(6, 'x'));
    EXPECT_STREQ(got.formula, "L*a*b*");
    ASSERT_EQ(VeltoSDK_GetUserEquation(no, 2, &got), VELTO_RET_OK);
    EXPECT_EQ(std::string(got.index_name, 10), std::string(10, '\0')) << "an unset equation has empty names";

    const std::string kept = Snapshot();
    std::strcpy(eq.class_name, "ClassEleven");
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 0, &eq), 25);
    std::strcpy(eq.class_name, "C");
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 3, &eq), 25);
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, -1, &eq), 25);
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 0, nullptr), 25);
    EXPECT_EQ(Snapshot(), kept);
    EXPECT_EQ(VeltoSDK_GetUserEquation(no, 3, &got), 25);

    // One name present without the other; one stored too long.
    SetMapValue("UIX_1_UserClassName2", "abc");
    ASSERT_EQ(VeltoSDK_GetUserEquation(no, 2, &got), VELTO_RET_OK);
    EXPECT_EQ(std::string(got.index_name, 10), std::string(10, '\0'));
    EXPECT_EQ(std::string(got.class_name, 10), Bytes10("abc", 3));
    SetMapValue("UIX_1_UserIndexName2", "12345678901");
    EXPECT_EQ(VeltoSDK_GetUserEquation(no, 2, &got), 25);
}

TEST_F(Halvo3SettingsOffline, FunctionSwitchesScreenDirectionAndZeroCalibrationSkip) {
    ASSERT_EQ(VeltoSDK_SetFunctionEnable(no, 1201, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_13_FuncEnable1201"), "1");
    int v = -1;
    ASSERT_EQ(VeltoSDK_GetFunctionEnable(no, 1201, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 1);
    ASSERT_EQ(VeltoSDK_GetFunctionEnable(no, 1202, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0);
    // Not translated, not compared with the capability list.
    ASSERT_EQ(VeltoSDK_SetFunctionEnable(no, 32767, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_13_FuncEnable32767"), "0");

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, 40000, 2), 25) << "the enable value is looked at first";
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, 40000, 1), 25);
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, 65536 + 1201, 1), 25);
    EXPECT_EQ(VeltoSDK_SetFunctionEnable(no, -1, 1), 25);
    EXPECT_EQ(VeltoSDK_GetFunctionEnable(no, 1201, nullptr), 25);
    EXPECT_EQ(VeltoSDK_GetFunctionEnable(no, 40000, &v), 25);
    EXPECT_EQ(Snapshot(), before);
    SetMapValue("DEV_13_FuncEnable1201", "2");
    EXPECT_EQ(VeltoSDK_GetFunctionEnable(no, 1201, &v), 25);

    struct Setting {
        const char* key;
        int (*set)(int, int);
        int (*get)(int, int*);
    } const settings[] = {
        {"DEV_9_ScreenDirection", VeltoSDK_SetScreenDirection, VeltoSDK_GetScreenDirection},
        {"CLS_7_ZeroCalibrationSkip", VeltoSDK_SetZeroCalibrationSkip, VeltoSDK_GetZeroCalibrationSkip},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(MapValue(s.key), "<absent>");
        ASSERT_EQ(s.get(no, &v), VELTO_RET_OK);
        EXPECT_EQ(v, 0);
        ASSERT_EQ(s.set(no, 1), VELTO_RET_OK);
        EXPECT_EQ(MapValue(s.key), "1");
        ASSERT_EQ(s.get(no, &v), VELTO_RET_OK);
        EXPECT_EQ(v, 1);
        for (int bad : {2, -1, 65537}) EXPECT_EQ(s.set(no, bad), 25) << bad;
        EXPECT_EQ(MapValue(s.key), "1");
        EXPECT_EQ(s.get(no, nullptr), 25);
        SetMapValue(s.key, "2");
        EXPECT_EQ(s.get(no, &v), 25);
    }
}

// ------------------------------------------------------------------ log

class Halvo3PasswordLog : public Halvo3SettingsOffline {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("velto_h3pw_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
        LogLevelChange(0);  // DEBUG
        LogPathChange(dir_.string().c_str());
        Halvo3SettingsOffline::SetUp();
    }
    void TearDown() override {
        Halvo3SettingsOffline::TearDown();
        LogPathChange("");
        LogLevelChange(2);
        std::filesystem::remove_all(dir_);
    }
    std::string LogText() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            all += s.str();
        }
        return all;
    }
    std::filesystem::path dir_;
};

TEST_F(Halvo3PasswordLog, TheDebugLogHoldsNoPartOfThePassword) {
    VeltoPassword p = Password("123");
    ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &p), VELTO_RET_OK);
    VeltoPassword out{};
    ASSERT_EQ(VeltoSDK_GetAdminPassword(no, &out), VELTO_RET_OK);
    ASSERT_EQ(std::string(out.password, 8), "12300000");
    // Addresses and time stamps aside, which may hold any digits.
    const std::string log =
        std::regex_replace(LogText(), std::regex("0x[0-9a-fA-F]+|[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}|:[0-9]+ <"), "#");
    ASSERT_NE(log.find("VeltoSDK_SetAdminPassword"), std::string::npos) << "the log was written";
    EXPECT_NE(log.find("HalvoDevice3::SetAdminPassword"), std::string::npos);
    for (const char* form : {"123", "12300000", "1@2@3", "\x01\x02\x03", "01 02 03", "[DEVS_18]", "[DEVG_18]"})
        EXPECT_EQ(log.find(form), std::string::npos) << form;
}

}  // namespace
