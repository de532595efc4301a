// NerroDevice2 job steps against a scripted Nerro of protocol version 2
// over loopback TCP: what a step write sends, that a refused write sends
// nothing, and the reply codes a step read converts or refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

class OnlineNerro2Jobs : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice2> {
protected:
    // On 127.0.50.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartNerro(50, id, 2));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNG", 19, Fields().U16(0));
        for (int variant : {2, 3, 5}) f.OnCommand("JOBS", variant, Fields());
        f.OnCommand("JOBG", 5, Fields().U8(1).U8(0).U8(1).U8(0));
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // A result-step reply: geometry 1, observers 0 and 1, illuminants 13 and
    // 2, the seven item codes given.
    void ScriptResult(const std::vector<std::int16_t>& items) {
        Fields reply;
        reply.U16(1).U16(0).U16(1).U16(13).U16(2);
        for (std::int16_t item : items) reply.U16(static_cast<std::uint16_t>(item));
        fake_->OnCommand("JOBG", 3, reply);
    }
};

TEST_F(OnlineNerro2Jobs, OperationStepWriteSendsTheStepThenItsFlags) {
    Start(10);
    VeltoJobStepOperation op{};
    op.meas_uv = 3;
    op.auto_ave_times = 1;
    op.manu_ave_times = 1;
    op.relation_target = 1000;
    op.enable_prev = 1;
    std::strcpy(op.comment, "Go");
    MarkSent();
    nerro_->SetJobStepForOperation(4, 19, &op);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "JOBS_2");
    ASSERT_EQ(sent[0].second.size(), 148u);
    EXPECT_EQ(sent[0].second[0], 4);
    EXPECT_EQ(sent[0].second[2], 19);
    EXPECT_EQ(sent[0].second[4], 'G');
    EXPECT_EQ(sent[0].second[110], 2) << "meas_uv 3 goes out as UV code 2";
    EXPECT_EQ(sent[0].second[146], 0xE8);  // target 1000
    EXPECT_EQ(sent[1].first, "JOBS_5");
    EXPECT_EQ(sent[1].second, (std::vector<std::uint8_t>{4, 0, 19, 0, 0, 1, 0, 0}));

    // Refused before anything goes out: job 5, a flag of 2, meas_uv 2.
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SetJobStepForOperation(5, 0, &op); }), VELTO_ERROR_INVALID_ARGUMENT);
    op.enable_end = 2;
    EXPECT_EQ(CodeOf([&] { nerro_->SetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    op.enable_end = 0;
    op.meas_uv = 2;
    EXPECT_EQ(CodeOf([&] { nerro_->SetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { nerro_->GetJobStepForResult(0, 20, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineNerro2Jobs, ResultStepReadConvertsTheItemCodes) {
    Start(11);
    ScriptResult({-34, 0, 29, 30, 31, -1, 5});
    MarkSent();
    VeltoJobStepResult r{};
    nerro_->GetJobStepForResult(2, 3, &r);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"JOBG_3", "JOBG_5"}));
    EXPECT_EQ(r.ill1, 14);
    EXPECT_EQ(r.obs2, 1);
    EXPECT_EQ(std::vector<int>(r.index, r.index + 7), (std::vector<int>{-34, 0, 29, 31, 32, -1, 5}));
    EXPECT_EQ(r.enable_meas, 1);
    EXPECT_EQ(r.enable_next, 1);

    // A code without an interface value, after both commands went out.
    ScriptResult({-35, 0, 0, 0, 0, 0, 0});
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->GetJobStepForResult(2, 3, &r); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(SentCodes().size(), 2u);
}

}  // namespace
