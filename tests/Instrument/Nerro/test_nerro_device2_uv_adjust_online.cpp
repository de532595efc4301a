// NerroDevice2 against a scripted Nerro of protocol version 2 over loopback
// TCP: the coefficient-set commands on the wire (order, key fields, the
// Ganz scalars with D 1.0), clearing the current area, and a refused write
// that sends nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/NerroFixtures.h"

namespace {

using velto::test::Fields;

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

// The process's time zone set for one scope, restored after it.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        had_ ? ::setenv("TZ", saved_.c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

class OnlineNerro2UvAdjust : public velto::test::ScriptedHalvoTest<> {
protected:
    // On 127.0.49.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(49, id));
        ScriptConnect(2);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Nerro", 32).I32(840).I32(1024).I32(1000));
        for (int variant : {0, 1, 2, 3}) fake_->OnCommand("FLOS", variant, Fields());
        fake_->OnCommand("MCNG", 2, Fields().U16(1));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        nerro_ = std::dynamic_pointer_cast<NerroDevice2>(dev_);
        ASSERT_NE(nerro_, nullptr);
    }
    static VeltoUvAdjustCoef Record() {
        VeltoUvAdjustCoef r{};
        for (int i = 0; i < 39; ++i) r.coef[i] = r.corr[i] = 1.0;
        for (int i = 0; i < 7; ++i) r.ganz[i] = 2.0 + i;
        r.date = {2024, 1, 15, 10, 0, 0};
        return r;
    }
    static double DoubleAt(const Bytes& fields, std::size_t at) {
        double v = 0;
        std::memcpy(&v, fields.data() + at, 8);
        return v;
    }

    std::shared_ptr<NerroDevice2> nerro_;
};

TEST_F(OnlineNerro2UvAdjust, SetSendsHeaderArraysAndGanzScalars) {
    Start(1);
    const VeltoUvAdjustCoef rec = Record();
    MarkSent();
    nerro_->SetCoefForUvAdjust(1, 0, 1, &rec);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOS_0", "FLOS_1"}));
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].second.at(0), 1) << "MeasCondArea";
    EXPECT_EQ(Sent()[0].second.at(2), 2) << "whiteness is FluCoefMode 2";
    EXPECT_EQ(Sent()[1].second.at(0), 1);
    EXPECT_EQ(Sent()[1].second.at(2), 0) << "geometry SCI";

    MarkSent();
    nerro_->SetCoefForUvAdjust(0, 1, 5, &rec);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOS_0", "FLOS_1", "FLOS_2"}));
    const Bytes ganz = Sent().at(2).second;
    ASSERT_EQ(ganz.size(), 4u + 64u);
    EXPECT_EQ(ganz.at(2), 1) << "geometry SCE";
    EXPECT_EQ(DoubleAt(ganz, 4), 1.0) << "D";
    EXPECT_EQ(DoubleAt(ganz, 12), 2.0) << "P";
    EXPECT_EQ(DoubleAt(ganz, 60), 8.0) << "DWS";
}

TEST_F(OnlineNerro2UvAdjust, RefusalsSendNothingAndClearTakesTheCurrentArea) {
    Start(2);
    VeltoUvAdjustCoef rec = Record();
    rec.coef[5] = 200.5;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SetCoefForUvAdjust(0, 0, 1, &rec); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->SetCoefForUvAdjust(0, 0, 2, &rec); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    int cond = 0;
    EXPECT_EQ(CodeOf([&] { nerro_->GetCoefForUvAdjust(2, 0, &cond, &rec); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());

    nerro_->ClearCoefForUvAdjust();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_2", "FLOS_3"}));
    EXPECT_EQ(Sent().back().second, (Bytes{1, 0}));
}

TEST_F(OnlineNerro2UvAdjust, ReadTakesTheUtcHeaderAndRefusesAnUnknownMode) {
    Start(3);
    const ZoneScope utc("UTC0");
    fake_->OnCommand("FLOG", 0, Fields().U16(1).U8(24).U8(7).U8(15).U8(8).U8(30).U8(0));
    Fields arrays;
    for (int i = 0; i < 78; ++i) arrays.F64(i * 0.5);
    fake_->OnCommand("FLOG", 1, arrays);
    VeltoUvAdjustCoef out{};
    out.ganz[0] = -3.0;
    int cond = -1;
    nerro_->GetCoefForUvAdjust(0, 0, &cond, &out);
    EXPECT_EQ(cond, 2) << "FluCoefMode 1 is tint";
    EXPECT_EQ(out.date.year, 2024);
    EXPECT_EQ(out.date.hour, 8);
    EXPECT_EQ(out.coef[38], 19.0);
    EXPECT_EQ(out.corr[0], 19.5);
    EXPECT_EQ(out.ganz[0], -3.0);

    fake_->OnCommand("FLOG", 0, Fields().U16(6).U8(24).U8(7).U8(15).U8(8).U8(30).U8(0));
    EXPECT_EQ(CodeOf([&] { nerro_->GetCoefForUvAdjust(0, 0, &cond, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

}  // namespace
