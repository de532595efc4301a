// LodrixDevice3 against a scripted Lodrix over loopback TCP: the class the
// connect chooses and its overrides, the tolerance-item views and function
// table, the untraced commands of the UV setting, auto target, metrics and
// latest data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

using velto::test::CodeOf;

class OnlineLodrix3 : public velto::test::ScriptedLodrixTest<LodrixDevice3> {
protected:
    // A Lodrix of protocol version 3 on 127.0.61.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartLodrix(61, id, 3, 1));
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
    // The latest-data reply: Ref1 all r1, Ref2 all r2.
    static Fields Latest(float r1, float r2) {
        Fields reply;
        for (int i = 0; i < 39; ++i) reply.F32(r1);
        for (int i = 0; i < 39; ++i) reply.F32(r2);
        return reply;
    }
};

TEST_F(OnlineLodrix3, TablesOfTheClass) {
    Start(201);
    // Tolerance item -21 belongs to condition set 0 only.
    EXPECT_TRUE(lodrix_->IsToleranceItemSupported(-21, 0));
    EXPECT_FALSE(lodrix_->IsToleranceItemSupported(-21, 1));
    EXPECT_TRUE(lodrix_->IsToleranceItemSupported(-52, 1));
    EXPECT_FALSE(lodrix_->IsToleranceItemSupported(-20, 0));
    // The function table: first row wins, codes without a row leave the id.
    const struct {
        int code;
        bool found;
        std::uint16_t id;
    } rows[] = {{1000, true, 0}, {1030, true, 3}, {1110, true, 77}, {1213, true, 82}, {1216, true, 89},
                {1311, true, 86}, {1079, false, 7}, {1206, false, 7}, {1020, false, 7}, {1075, false, 7}};
    for (const auto& r : rows) {
        std::uint16_t id = 7;
        EXPECT_EQ(lodrix_->ConvertFunctionCodeToFuncId(r.code, &id), r.found) << r.code;
        EXPECT_EQ(id, r.id) << r.code;
    }
    // UV 7 cannot measure SCI and SCE together in a job step.
    VeltoJobStepOperation step{};
    step.meas_uv = 7;
    step.meas_scie = 2;
    EXPECT_EQ(CodeOf([&] { lodrix_->CheckJobStepCondition(step); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    step.meas_scie = 0;
    EXPECT_EQ(CodeOf([&] { lodrix_->CheckJobStepCondition(step); }), 0);
}

TEST_F(OnlineLodrix3, SettingsGoOutUntracedThroughTheOverrides) {
    velto::test::LogCapture log(LOG_INFO);
    Start(202);
    VeltoDevice& device = *dev_;
    fake_->OnCommand("MCNS", 19, Fields());
    fake_->OnCommand("MCNG", 19, Fields().U16(3));
    fake_->OnCommand("OCNS", 14, Fields());
    fake_->OnCommand("OCNS", 15, Fields());
    fake_->OnCommand("MTRS", 7, Fields());
    MarkSent();
    device.SetUv(7);
    std::int32_t uv = -1;
    device.GetUv(&uv);
    EXPECT_EQ(uv, 7);
    device.SetAutoTarget(1, 2.0f);
    device.SetMetrics(1216, 3);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"MCNS_19", {0x03, 0x00}}));
    EXPECT_EQ(sent[1].first, "MCNG_19");
    EXPECT_EQ(sent[2], (std::pair<std::string, Bytes>{"OCNS_14", {0x01, 0x00}}));
    EXPECT_EQ(sent[3].first, "OCNS_15");
    EXPECT_EQ(sent[4], (std::pair<std::string, Bytes>{"MTRS_7", {89, 0x00, 0x03, 0x00, 0x00, 0x00}}));
    for (const char* tag : {"[MCNS_19]", "[MCNG_19]", "[OCNS_14]", "[OCNS_15]", "[MTRS_7]"})
        EXPECT_TRUE(log.Lines(tag).empty()) << tag;
    // A refused call sends nothing; an unknown reply code is -9952.
    MarkSent();
    EXPECT_EQ(CodeOf([&] { device.SetUv(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { device.SetAutoTarget(1, 10.0f); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { device.SetMetrics(1206, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    fake_->OnCommand("OCNG", 14, Fields().U16(2));
    std::int32_t on = -1;
    float threshold = -1.0f;
    EXPECT_EQ(CodeOf([&] { device.GetAutoTarget(&on, &threshold); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

TEST_F(OnlineLodrix3, LatestDataRequestByTheUvCode) {
    Start(203);
    VeltoDevice& device = *dev_;
    fake_->OnCommand("COMG", 3, Fields().U16(0));
    fake_->OnCommand("MCNG", 19, Fields().U16(2));  // UV setting 9
    fake_->OnCommand("MCNG", 3, Fields().U16(0));   // specular component 0
    fake_->OnCommand("MSCG", 100, Latest(0.25f, 0.5f));
    std::vector<double> out(39, 0.0);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { device.ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    for (const std::string& code : SentCodes()) EXPECT_NE(code, "MSCG_100");
    MarkSent();
    device.ReadLatestDataSpec(13, out.data());
    EXPECT_DOUBLE_EQ(out[0], 0.5);
    const auto requests = Sent();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().first, "MSCG_100");
    EXPECT_EQ(requests.back().second, (Bytes{0x01, 0x00, 0x00, 0x00}));  // MeasCondUV 1, IsTrigger 0
    // Under UV 7 a specular component above 1 is no data before the request.
    fake_->OnCommand("MCNG", 19, Fields().U16(3));
    fake_->OnCommand("MCNG", 3, Fields().U16(2));  // specular component 2
    MarkSent();
    EXPECT_EQ(CodeOf([&] { device.ReadLatestDataSpec(10, out.data()); }), VELTO_ERROR_NO_DATA);
    for (const std::string& code : SentCodes()) EXPECT_NE(code, "MSCG_100");
    EXPECT_EQ(CodeOf([&] { device.LoadLatestData(); }), VELTO_ERROR_CONDITION_CONFLICT);
    // Under UV 7 and specular component 0, type 6 is Ref2 of the one request,
    // its data logged under the spectrum read's own title.
    {
        velto::test::LogCapture debug(LOG_DEBUG);
        fake_->OnCommand("MCNG", 3, Fields().U16(0));
        MarkSent();
        device.ReadLatestDataSpec(6, out.data());
        EXPECT_DOUBLE_EQ(out[0], 0.5);
        EXPECT_EQ(Sent().back().second, (Bytes{0x03, 0x00, 0x00, 0x00}));
        EXPECT_TRUE(debug.Has("LodrixDevice3::ReadLatestDataSpec"));
        EXPECT_TRUE(debug.Has("read type=6."));
        EXPECT_TRUE(debug.Has("cur"));
        EXPECT_EQ(CodeOf([&] { device.ReadLatestDataSpec(11, out.data()); }), VELTO_ERROR_NO_DATA);
    }
    // An unknown UV code in the reply is -9952.
    fake_->OnCommand("MCNG", 19, Fields().U16(4));
    EXPECT_EQ(CodeOf([&] { device.ReadLatestDataSpec(10, out.data()); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

}  // namespace
