// NerroDevice3 targets on a simulated instrument: the header with
// traceability under both key sets, the UV pair's data types 5 and 6,
// the gloss of a gloss-only colour target, the stored-target list and
// deletion, and the protocol-3 header responder.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Runs the device on OfflineMap, a map from key to text that stands for the instrument's memory.
// Saves write keys, loads parse them, and Key gives access to the text, so a test can check what
// was stored or plant a bad value before the next load.
class NerroDevice3Records : public velto::test::OfflineDeviceTest<NerroDevice3> {
protected:
    // Fills a header whose members can be told apart after a round trip; the caller picks the UV
    // setting and the specular component, which decide the data types a target needs.
    static VeltoTargetPropertyAll Header(int uv, int scie) {
        VeltoTargetPropertyAll h{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(h.date, date, sizeof date);
        h.meas_scie = scie;
        h.meas_uv = uv;
        h.warning_level = 30;
        h.traceability_attr = 1;
        h.traceability_cal = 1;
        h.traceability_cal_table = 1;
        h.traceability_gcal_table = -1;
        // The highest table number accepted: the range test below has 16 refused.
        h.traceability_uvcal_table = 15;
        for (int i = 0; i < 16; ++i) h.uuid[i] = static_cast<unsigned char>(i + 1);
        std::strcpy(h.name, "Blue");
        return h;
    }
    // Asks the device for its list instead of looking at the map, so the list building is tested
    // along with the save or the deletion.
    bool Listed(int n) {
        VeltoTargetList list{};
        dev.GetSavedTargetList(&list);
        for (int i = 0; i < list.size; ++i)
            if (list.data[i] == n) return true;
        return false;
    }
    bool HasKeyStarting(const std::string& prefix) const {
        // The map is sorted, so keys with this prefix start at its lower bound. Looking at that
        // single entry is enough: if it has another prefix, no key has this one.
        auto it = dev.OfflineMap.lower_bound(prefix);
        return it != dev.OfflineMap.end() && it->first.rfind(prefix, 0) == 0;
    }
    // Always 39 values, also for gloss and colour, which use fewer. The temporary vector lives
    // until the end of the full call expression, so taking data() from it in an argument is valid
    // as long as the callee does not keep the pointer.
    static std::vector<double> Values(double v) { return std::vector<double>(39, v); }
};

TEST_F(NerroDevice3Records, HeaderWithTraceabilityTravelsUnderBothKeySetsAndLoadsBack) {
    const VeltoTargetPropertyAll h = Header(7, 0);
    dev.SetTargetPropertyAll(&h);
    // Gloss and both spectra of the UV pair make the target complete. Each type gets its own
    // value, 10, 15 and 16, so that a mix-up would show on loading.
    for (int type : {0, 5, 6}) dev.SetTargetData(type, Values(10.0 + type).data());
    // Under the UV pair the plain sets are no data types of the target.
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData(1, Values(1.0).data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    ASSERT_EQ(CodeOf([&] { dev.SaveTargetHeader(1100); }), 0);

    EXPECT_EQ(Key("STV_80_TraceabilityGcalTable1100"), "-1");
    EXPECT_EQ(Key("STV_80_TraceabilityUvcalTable1100"), "15");
    // Setting 7 is stored as instrument code 3, under the STV_80 keys and the STV_2 keys alike.
    EXPECT_EQ(Key("STV_80_MeasCondUV1100"), "3");
    EXPECT_EQ(Key("STV_2_MeasCondUV1100"), "3");
    EXPECT_TRUE(Has("STV_2_InputAttr1100"));
    EXPECT_EQ(Key("STV_8_WarningLevel1100"), "30");
    EXPECT_TRUE(Listed(1100));

    // Empties the held target, so that the values checked below can come from the map alone.
    dev.ClearTargetInfo();
    ASSERT_EQ(CodeOf([&] { dev.LoadTargetHeader(1100); }), 0);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.meas_uv, 7);
    EXPECT_EQ(back.warning_level, 30);
    EXPECT_EQ(back.traceability_cal, 1);
    EXPECT_EQ(back.traceability_cal_table, 1);
    EXPECT_EQ(back.traceability_gcal_table, -1);
    EXPECT_EQ(back.traceability_uvcal_table, 15);
    EXPECT_EQ(std::memcmp(back.uuid, h.uuid, 16), 0);
    EXPECT_STREQ(back.name, "Blue");
    std::vector<double> data(39, -1.0);
    dev.GetTargetData(5, data.data());
    EXPECT_DOUBLE_EQ(data[7], 15.0);
    dev.GetTargetData(6, data.data());
    EXPECT_DOUBLE_EQ(data[7], 16.0);
    dev.GetTargetData(0, data.data());
    EXPECT_DOUBLE_EQ(data[0], 10.0);

    // A number past 1100 is an invalid argument, while the valid number 1100 gives no data once
    // its target has been deleted.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(1101); }), VELTO_ERROR_INVALID_ARGUMENT);
    dev.DeleteTargetData(1100);
    EXPECT_FALSE(Listed(1100));
    EXPECT_FALSE(Has("STV_80_InputAttr1100"));
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(1100); }), VELTO_ERROR_NO_DATA);
}

TEST_F(NerroDevice3Records, ColourTargetUnderTheUvPairTravelsAsTypesFiveAndSix) {
    VeltoTargetPropertyAll h = Header(7, 1);
    dev.SetTargetPropertyAll(&h);
    // The two conditions differ in observer and illuminant, and the data differ by 0.5, so that
    // set 0 and set 1 cannot be exchanged unnoticed.
    const VeltoColorCond first{0, 6, 2};
    const VeltoColorCond second{1, 0, 2};
    dev.SetTargetDataColor(0, 0, &first, Values(40.0).data());
    for (int type : {5, 6}) {
        dev.SetTargetDataColor(type, 0, &first, Values(type).data());
        dev.SetTargetDataColor(type, 1, &second, Values(type + 0.5).data());
    }
    ASSERT_EQ(CodeOf([&] { dev.SaveTargetHeader(33); }), 0);
    // Both sets go out under the UV pair, whatever the specular component.
    EXPECT_EQ(Key("STV_4_InputData133-0"), "5@5@5");
    // The key reads as InputData2, target 33, set 1: type 6 of the second condition, 6 + 0.5.
    // Three of the 39 values travel, joined by @.
    EXPECT_EQ(Key("STV_4_InputData233-1"), "6.5@6.5@6.5");
    // The illuminant is converted on the way: 6 in the condition is stored as 5.
    EXPECT_EQ(Key("STV_4_DispCondIll133-0"), "5");
    dev.ClearTargetInfo();
    ASSERT_EQ(CodeOf([&] { dev.LoadTargetHeader(33); }), 0);
    VeltoColorCond cond{};
    std::vector<double> data(39, -1.0);
    dev.GetTargetDataColor(6, 1, &cond, data.data());
    EXPECT_DOUBLE_EQ(data[2], 6.5);
    EXPECT_EQ(cond.obs, 1);
    EXPECT_EQ(cond.colorSpace, 2);
    EXPECT_EQ(CodeOf([&] { dev.GetTargetDataColor(1, 0, &cond, data.data()); }), VELTO_ERROR_NO_DATA);
    dev.GetTargetDataColor(0, 0, &cond, data.data());
    EXPECT_DOUBLE_EQ(data[0], 40.0);
    // The colour responder takes the gloss within 0..400.
    Key("STV_4_Gloss33-1") = "400.1";
    // The limit itself is allowed: 400.1 is refused and 400 below loads.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(33); }), VELTO_ERROR_INVALID_ARGUMENT);
    Key("STV_4_Gloss33-1") = "400";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(33); }), 0);
}

TEST_F(NerroDevice3Records, GlossOnlyColourTargetSendsTheGlossOfItsOwnPrecision) {
    VeltoTargetPropertyAll h = Header(0, 0);
    h.meas_mode = 2;
    h.data_attr = 6;  // colour values in single precision
    dev.SetTargetPropertyAll(&h);
    const VeltoColorCond cond{0, 1, 2};
    // The gloss is set through the 32-bit call alone, so 350 under the key shows that the save
    // took it from the single-precision values that data_attr 6 selects.
    std::vector<float> gloss(39, 0.0f);
    gloss[0] = 350.0f;
    dev.SetTargetDataColor32(0, 0, &cond, gloss.data());
    ASSERT_EQ(CodeOf([&] { dev.SaveTargetHeader(20); }), 0);
    EXPECT_EQ(Key("STV_4_Gloss20-0"), "350");
    // The fixed display conditions of a gloss-only target; scie 0 sends set 0 only.
    EXPECT_EQ(Key("STV_4_DispCondIll120-0"), "4");
    EXPECT_EQ(Key("STV_4_DispCondIll220-0"), "12");
    EXPECT_FALSE(Has("STV_4_Gloss20-1"));
}

TEST_F(NerroDevice3Records, IncompleteTargetIsRefusedBeforeTheHeader) {
    // Specular setting 2 asks for both spectra and the gloss. Types 1 and 2 are set below, type 0
    // is not.
    VeltoTargetPropertyAll h = Header(0, 2);
    dev.SetTargetPropertyAll(&h);
    dev.SetTargetData(1, Values(3.0).data());
    dev.SetTargetData(2, Values(3.0).data());
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(9); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "no gloss";
    // The three prefixes cover both header sets and the spectral data, so a refused save leaves no
    // partial target behind.
    EXPECT_FALSE(HasKeyStarting("STV_80_"));
    EXPECT_FALSE(HasKeyStarting("STV_2_"));
    EXPECT_FALSE(HasKeyStarting("STV_100_"));
}

TEST_F(NerroDevice3Records, HeaderResponderTakesTheProtocolThreeRanges) {
    const VeltoTargetPropertyAll h = Header(3, 1);
    dev.SetTargetPropertyAll(&h);
    // With specular component 1 the target is complete with gloss and type 2; type 1 is not
    // needed.
    for (int type : {0, 2}) dev.SetTargetData(type, Values(30.0).data());
    ASSERT_EQ(CodeOf([&] { dev.SaveTargetHeader(14); }), 0);
    // Here the setting 3 is stored as code 2. Setting and code are different scales: the code 3
    // planted at the end comes back as setting 7.
    EXPECT_EQ(Key("STV_80_MeasCondUV14"), "2");

    struct Case {
        const char* key;
        const char* value;
        int code;
    };
    const Case cases[] = {
        {"STV_80_MeasCondUV14", "3", 0},
        {"STV_80_MeasCondUV14", "4", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_80_TraceabilityGcalTable14", "2", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_80_TraceabilityGcalTable14", "-1", 0},
        {"STV_80_TraceabilityUvcalTable14", "16", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_80_TraceabilityDiagTable14", "1", VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        // A copy of the stored text, put back after the check, so that each case spoils a single
        // key of an otherwise valid header.
        const std::string kept = Key(c.key);
        Key(c.key) = c.value;
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(14); }), c.code) << c.key << " " << c.value;
        Key(c.key) = kept;
    }
    Key("STV_80_MeasCondUV14") = "3";
    ASSERT_EQ(CodeOf([&] { dev.LoadTargetHeader(14); }), 0);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.meas_uv, 7) << "instrument code 3 is the UV pair";
}

}  // namespace
