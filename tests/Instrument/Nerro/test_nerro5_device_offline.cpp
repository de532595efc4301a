// NerroDevice5's target colour data against its offline map: the protocol-5
// display codes on the way out and back, the checks of the colour setters
// (the wide illuminants, data types, colour spaces) and which data sets a
// save sends for the target's conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice5.h"
#include "support/ExceptionCode.h"

namespace nerro5_device_offline {

using velto::test::CodeOf;
constexpr int kArg = VELTO_ERROR_INVALID_ARGUMENT;
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;

class Nerro5Colours : public velto::test::OfflineDeviceTest<NerroDevice5> {
protected:
    void Header(int mode, int scie, int uv = 0) {
        VeltoTargetPropertyAll h{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::copy(std::begin(date), std::end(date), h.date);
        h.meas_mode = mode;
        h.meas_scie = scie;
        h.meas_uv = uv;
        h.traceability_gcal_table = -1;
        dev.SetTargetPropertyAll(&h);
    }
    std::vector<double> Values(double first, double second) {
        std::vector<double> v(39, 0.0);
        v[0] = first;
        v[1] = second;
        return v;
    }
    int DataAttr() {
        VeltoTargetPropertyAll p{};
        dev.GetTargetPropertyAll(&p);
        return p.data_attr;
    }
    bool HasPrefix(const std::string& prefix) const {
        for (const auto& [key, value] : dev.OfflineMap)
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(Nerro5Colours, WideIlluminantsGoOutAndComeBack) {
    Header(0, 0);
    const auto lab = Values(50.0, -2.5);
    const VeltoColorCond first{0, 23, 2};
    const VeltoColorCond second{1, 23, 2};
    dev.SetTargetDataColor(1, 0, &first, lab.data());
    dev.SetTargetDataColor(1, 1, &second, lab.data());
    const auto gloss = Values(88.0, 0);
    dev.SetTargetDataColor(0, 0, &first, gloss.data());
    EXPECT_EQ(DataAttr(), 2);

    dev.SaveTargetColorData(1100);
    EXPECT_EQ(Key("STV_4_DispCondIll11100-0"), "22");
    EXPECT_EQ(Key("STV_4_DispCondIll21100-0"), "23");
    EXPECT_EQ(Key("STV_4_DispCondObs21100-0"), "1");
    EXPECT_EQ(Key("STV_4_Gloss1100-0"), "88");
    EXPECT_FALSE(Has("STV_4_DispCondIll11100-1")) << "SCI only: data set 0";

    dev.ClearTargetInfo();
    Header(0, 0);
    VeltoTargetPropertyAll p{};
    dev.GetTargetPropertyAll(&p);
    p.data_attr = 2;
    dev.SetTargetPropertyAll(&p);
    dev.LoadTargetColorData(1100);
    VeltoColorCond back{};
    std::vector<double> out(39);
    dev.GetTargetDataColor(1, 0, &back, out.data());
    EXPECT_EQ(back.illl, 23);
    EXPECT_EQ(back.colorSpace, 2);
    EXPECT_EQ(out[1], -2.5);
    dev.GetTargetDataColor(1, 1, &back, out.data());
    EXPECT_EQ(back.obs, 1);
    EXPECT_EQ(back.illl, 23);

    // Under SCI only, data set 1 is not asked for: its unreadable keys
    // refuse nothing.
    Key("STV_4_DispCondIll11100-1") = "99";
    dev.LoadTargetColorData(1100);
    Key("STV_4_DispCondIll11100-0") = "23";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(1100); }), kArg) << "above the class's 22";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(0); }), kArg);
}

TEST_F(Nerro5Colours, SettersCheckEverythingBeforeStoring) {
    Header(0, 2);
    const auto lab = Values(50.0, 1.0);
    const struct {
        const char* what;
        int type, set;
        VeltoColorCond cond;
        double first;
        int code;
    } rows[] = {
        {"illuminant 24", 1, 0, {0, 24, 2}, 50, kUnsupported},
        {"condition 1 has no illuminant 0", 1, 0, {0, 0, 2}, 50, kUnsupported},
        {"condition 2 takes 0", 2, 1, {0, 0, 2}, 50, 0},
        {"data type 3", 3, 0, {0, 1, 2}, 50, kUnsupported},
        {"colour space 1", 1, 0, {0, 1, 1}, 50, kUnsupported},
        {"value 300.5", 1, 0, {0, 1, 2}, 300.5, kArg},
        {"index 2", 1, 2, {0, 1, 2}, 50, kArg},
    };
    for (const auto& r : rows) {
        auto v = lab;
        v[0] = r.first;
        EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(r.type, r.set, &r.cond, v.data()); }), r.code) << r.what;
    }
    EXPECT_EQ(DataAttr(), 2) << "only the accepted call set the colour space";

    // The 32-bit setter keeps its own store and data_attr 6.
    std::vector<float> narrow(39, 1.5f);
    const VeltoColorCond cond{1, 23, 2};
    dev.SetTargetDataColor32(1, 0, &cond, narrow.data());
    EXPECT_EQ(DataAttr(), 6);
}

TEST_F(Nerro5Colours, GlossOnlyTargetsSendFixedDisplayCodes) {
    Header(2, 1);
    std::vector<float> gloss(39, 0.0f);
    gloss[0] = 350.0f;
    const VeltoColorCond any{0, 1, 0};
    dev.SetTargetDataColor32(0, 0, &any, gloss.data());
    VeltoTargetPropertyAll p{};
    dev.GetTargetPropertyAll(&p);
    p.data_attr = 5;
    dev.SetTargetPropertyAll(&p);
    dev.SaveTargetColorData(7);
    EXPECT_FALSE(HasPrefix("STV_4_DispCondObs17-0")) << "SCE only: data set 1";
    EXPECT_EQ(Key("STV_4_DispCondIll17-1"), "4");
    EXPECT_EQ(Key("STV_4_DispCondIll27-1"), "12");
    EXPECT_EQ(Key("STV_4_Gloss7-1"), "350");

    // Under the UV pair both data sets go out.
    p.meas_uv = 7;
    dev.SetTargetPropertyAll(&p);
    dev.SaveTargetColorData(8);
    EXPECT_EQ(Key("STV_4_DispCondIll18-0"), "4");
    EXPECT_EQ(Key("STV_4_DispCondIll28-1"), "12");
}

}  // namespace nerro5_device_offline
