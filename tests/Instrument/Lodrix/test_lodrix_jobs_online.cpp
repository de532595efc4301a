// LodrixDevice and LodrixDevice2 job steps against a scripted Lodrix over
// loopback TCP: what a step write sends (and that version 1 traces it),
// that a refused write sends nothing, the reply codes a result read
// converts through the version's item table and a step read that stops at
// an unknown geometry code.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"
#include "support/ParamNames.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// The test parameter is the protocol version, so each body runs once as version 1 and once as
// version 2 and picks its expected values through Version2().
class OnlineLodrixJobs : public velto::test::ScriptedLodrixTest<LodrixDevice, ::testing::TestWithParam<int>> {
protected:
    // A Lodrix of the parameter's protocol version on 127.0.60.<id + version>.
    void Start(int id) {
        const auto version = static_cast<std::uint16_t>(GetParam());
        // Adding the version keeps the two runs on separate addresses: id 10 gives 11 and 12. Test
        // ids therefore need a gap of more than one.
        ASSERT_NO_FATAL_FAILURE(StartLodrix(60, id + version, version, 0));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNS", 19, Fields());
        for (int variant : {2, 3, 5}) f.OnCommand("JOBS", variant, Fields());
        // Four flag bytes that a result read fetches after the step itself;
        // ResultStepReadConvertsTheItemCodes sees them as enable_meas and enable_next.
        f.OnCommand("JOBG", 5, Fields().U8(1).U8(0).U8(1).U8(0));
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
    bool Version2() const { return GetParam() == 2; }
    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.meas_scie = 1;
        op.meas_uv = 1;
        op.auto_ave_times = 1;
        op.manu_ave_times = 1;
        // 1000 is 0x03E8, so both bytes of the field are non-zero and a swapped or dropped byte
        // shows in the payload.
        op.relation_target = 1000;
        // The one flag set here; it has to turn up as the second of the four flag bytes in JOBS_5.
        op.enable_prev = 1;
        std::strcpy(op.comment, "Go");
        std::strcpy(op.data_name, "Name");
        return op;
    }
};

INSTANTIATE_TEST_SUITE_P(Versions, OnlineLodrixJobs, ::testing::Values(1, 2), velto::test::CaseName{"Version"});

TEST_P(OnlineLodrixJobs, OperationStepWriteSendsTheStepThenItsFlags) {
    velto::test::LogCapture log(LOG_INFO);
    Start(10);
    auto op = Operation();
    // UV setting 3 exists in version 2 only and travels as code 2; version 1 sends setting 1 as
    // code 1.
    if (Version2()) op.meas_uv = 3;
    // Drops the requests of the connect from the count, so that Sent() holds the step write alone.
    MarkSent();
    lodrix_->SetJobStepForOperation(4, 19, &op);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "JOBS_2");
    // 146 bytes: job and step 4, comment 100, image number 2, geometry 2, six bytes from the UV
    // code on, data name 30, target 2. A mode field would move everything behind it.
    ASSERT_EQ(sent[0].second.size(), 146u) << "no mode field in the Lodrix step";
    EXPECT_EQ(sent[0].second[0], 4);
    EXPECT_EQ(sent[0].second[2], 19);
    EXPECT_EQ(sent[0].second[4], 'G');
    EXPECT_EQ(sent[0].second[106], 1);                   // geometry
    EXPECT_EQ(sent[0].second[108], Version2() ? 2 : 1);  // UV code
    EXPECT_EQ(sent[0].second[114], 'N');
    EXPECT_EQ(sent[0].second[144], 0xE8);  // target 1000
    EXPECT_EQ(sent[0].second[145], 0x03);
    EXPECT_EQ(sent[1].first, "JOBS_5");
    EXPECT_EQ(sent[1].second, (std::vector<std::uint8_t>{4, 0, 19, 0, 0, 1, 0, 0}));
    // Version 1 logs both commands of the step write, version 2 neither.
    EXPECT_EQ(log.Has("[JOBS_2] <JobNum=4"), !Version2());
    EXPECT_EQ(log.Lines("[JOBS_5]").empty(), Version2());

    // Refused before anything goes out.
    MarkSent();
    // Cut to 16 bits, 65536 would be job 0, so the range check has to see the full value.
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForOperation(65536, 0, &op); }), VELTO_ERROR_INVALID_ARGUMENT);
    auto uv = Operation();
    // Each version gets a setting it lacks: 2 for version 2, and for version 1 the 3 that version
    // 2 accepted above.
    uv.meas_uv = Version2() ? 2 : 3;
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForOperation(0, 0, &uv); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    auto comment = Operation();
    // One character more than the 100-byte comment field holds.
    std::memset(comment.comment, 'c', 101);
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForOperation(0, 0, &comment); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // A long comment with a bad job: the job is refused first.
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForOperation(5, 0, &comment); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The copy keeps the overlong comment, which alone gives the unsupported-value code. Getting
    // the invalid-argument code here shows that the name is checked before the comment.
    auto name = comment;
    std::memset(name.data_name, 'n', 31);
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForOperation(0, 0, &name); }), VELTO_ERROR_INVALID_ARGUMENT);
    auto image = Operation();
    image.image_num = 65536;
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForOperation(0, 0, &image); }), VELTO_ERROR_INVALID_ARGUMENT);
    VeltoJobStepResult item{};
    // A first illuminant of 0 has no code, so it is set to 1 to leave item 23 as the reason for
    // the refusal.
    item.ill1 = 1;
    item.index[3] = 23;
    EXPECT_EQ(CodeOf([&] { lodrix_->SetJobStepForResult(0, 0, &item); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Covers every refusal since the last MarkSent: neither the step nor its flags may go out when
    // a field is bad.
    EXPECT_TRUE(SentCodes().empty());
}

TEST_P(OnlineLodrixJobs, ResultStepReadConvertsTheItemCodes) {
    Start(20);
    // Code 23 stands for item 30 in both versions, and negative codes move with their positive
    // ones: -20 is item -21. Version 2 goes on to codes 30 and 31 for items 31 and 32, while 0, -1
    // and 5 stay unchanged.
    const std::vector<std::int16_t> codes = Version2() ? std::vector<std::int16_t>{30, 31, -32, -33, 23, -20, 5}
                                                       : std::vector<std::int16_t>{23, -20, -31, 29, 0, -1, 5};
    const std::vector<int> items = Version2() ? std::vector<int>{31, 32, -33, -34, 30, -21, 5}
                                              : std::vector<int>{30, -21, -32, 29, 0, -1, 5};
    Fields reply;
    // Component, two observers, two illuminants. The first illuminant is shifted, so 13 reads as
    // 14; the second is not, so 14 stays 14.
    reply.U16(2).U16(0).U16(1).U16(13).U16(14);
    // Negative codes travel as two's complement: -20 goes out as 0xFFEC.
    for (std::int16_t code : codes) reply.U16(static_cast<std::uint16_t>(code));
    fake_->OnCommand("JOBG", 3, reply);
    MarkSent();
    VeltoJobStepResult r{};
    lodrix_->GetJobStepForResult(2, 3, &r);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"JOBG_3", "JOBG_5"}));
    EXPECT_EQ(r.meas_scie, 2);
    EXPECT_EQ(r.obs2, 1);
    EXPECT_EQ(r.ill1, 14);
    EXPECT_EQ(r.ill2, 14);
    EXPECT_EQ(std::vector<int>(r.index, r.index + 7), items);
    EXPECT_EQ(r.enable_meas, 1);
    EXPECT_EQ(r.enable_next, 1);
}

TEST_P(OnlineLodrixJobs, OperationReadStopsAtAnUnknownGeometry) {
    Start(30);
    Fields reply;
    // The geometry is the second number after the comment, and 3 is the code without a value.
    reply.Text("Hello", 100).U16(7).U16(3).U8(0).U8(0).U16(1).U16(1).Text("Nm", 30).U16(5);
    fake_->OnCommand("JOBG", 2, reply);
    VeltoJobStepOperation op{};
    // A marker that a read which went on past the geometry would overwrite.
    op.meas_area = 42;
    EXPECT_EQ(CodeOf([&] { lodrix_->GetJobStepForOperation(1, 1, &op); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_STREQ(op.comment, "Hello");
    // The name follows the geometry on the wire and is still filled in, so the fields are not
    // converted in wire order. After this error the caller holds a partly filled step.
    EXPECT_STREQ(op.data_name, "Nm");
    EXPECT_EQ(op.image_num, 7);
    EXPECT_EQ(op.meas_area, 42) << "fields after the geometry stay as they were";
}

}  // namespace
