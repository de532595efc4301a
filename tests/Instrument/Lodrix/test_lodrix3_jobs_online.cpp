// LodrixDevice3 jobs and equation against a scripted Lodrix over loopback
// TCP: the steps, the flags and the job identifier go out untraced through
// this class's overrides, with the protocol-3 codes; replies without a row
// are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// Drives the job and equation calls of a connected device against a scripted instrument and judges
// them from both ends: writes by the commands and payload bytes the instrument received, reads by
// the fields decoded from canned replies. Start has to run first in a test, because it scripts the
// replies and only then connects. MarkSent sets the point from which Sent reports, which keeps the
// connect traffic out of the comparisons. Scripting a command again replaces its earlier reply, so
// one connection can serve several cases.
class OnlineLodrix3Jobs : public velto::test::ScriptedLodrixTest<LodrixDevice3> {
protected:
    // A Lodrix of protocol version 3 on 127.0.62.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartLodrix(62, id, 3, 1));
        FakeInstrument& f = *fake_;
        for (int variant : {2, 3, 5, 9}) f.OnCommand("JOBS", variant, Fields());
        f.OnCommand("OCNS", 6, Fields());
        // Four one-byte flags. Reading an operation step needs this reply as well as JOBG 2, so it
        // is scripted for both tests.
        f.OnCommand("JOBG", 5, Fields().U8(1).U8(0).U8(1).U8(0));
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
    // An operation-step reply with the given UV code.
    static Fields OperationReply(std::uint8_t uv) {
        Fields reply;
        reply.Text("Hello", 100).U16(7).U16(0).U8(uv).U8(1).U16(2).U16(3).Text("Nm", 30).U16(1100);
        return reply;
    }
};

TEST_F(OnlineLodrix3Jobs, StepsAndIdGoOutUntracedWithTheProtocolThreeCodes) {
    velto::test::LogCapture log(LOG_INFO);
    Start(10);
    VeltoDevice& device = *dev_;
    VeltoJobStepOperation op{};
    op.meas_uv = 7;
    op.auto_ave_times = 1;
    op.manu_ave_times = 1;
    op.relation_target = 1100;
    op.enable_meas = 1;
    std::strcpy(op.data_name, "Nm");
    VeltoJobStepResult result{};
    result.ill1 = 14;
    result.index[0] = 30;
    result.index[6] = -42;
    unsigned char id[16];
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i);
    MarkSent();
    device.SetJobStepForOperation(4, 19, &op);
    device.SetJobStepForResult(1, 2, &result);
    device.SetJobId(2, id);
    device.SetEquation(8);
    const auto sent = Sent();
    // Four calls make six commands: each step setter sends its record and then a JOBS_5 with the
    // flags, while the identifier and the equation take one command each.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].first, "JOBS_2");
    // JobNum, StepNum, Comment (100), ImageNum, MeasCondGeometry, then MeasCondUV.
    ASSERT_GT(sent[0].second.size(), 108u);
    // The offset is 2 + 2 + 100 + 2 + 2 = 108 bytes of fields before the UV code.
    EXPECT_EQ(sent[0].second[108], 3) << "UV 7 travels as code 3";
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"JOBS_5", {4, 0, 19, 0, 1, 0, 0, 0}}));
    EXPECT_EQ(sent[2].first, "JOBS_3");
    EXPECT_EQ(sent[3].first, "JOBS_5");
    // The job number is a little-endian 16-bit value, so job 2 is 02 00; the sixteen identifier
    // bytes follow in the caller's order.
    Bytes idBytes{2, 0};
    for (int i = 0; i < 16; ++i) idBytes.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(sent[4], (std::pair<std::string, Bytes>{"JOBS_9", idBytes}));
    EXPECT_EQ(sent[5], (std::pair<std::string, Bytes>{"OCNS_6", {6, 0}}));
    for (const char* tag : {"[JOBS_2]", "[JOBS_3]", "[JOBS_5]", "[JOBS_9]", "[OCNS_6]"})
        EXPECT_TRUE(log.Lines(tag).empty()) << tag;
    // Refused records send nothing.
    MarkSent();
    // This one change makes the record accepted above invalid, since UV 7 does not go with
    // meas_scie 2.
    op.meas_scie = 2;
    EXPECT_EQ(CodeOf([&] { device.SetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { device.SetJobId(5, id); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { device.SetEquation(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OnlineLodrix3Jobs, RepliesWithoutARowAreRefused) {
    Start(11);
    VeltoDevice& device = *dev_;
    fake_->OnCommand("JOBG", 2, OperationReply(3));
    VeltoJobStepOperation op{};
    device.GetJobStepForOperation(0, 0, &op);
    EXPECT_EQ(op.meas_uv, 7);
    EXPECT_EQ(op.relation_target, 1100);
    EXPECT_EQ(op.meas_mode, 1);
    // op started zeroed, so the -1 was written by the read.
    EXPECT_EQ(op.meas_type, -1);
    fake_->OnCommand("JOBG", 2, OperationReply(4));
    EXPECT_EQ(CodeOf([&] { device.GetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // UV code 2 has a row, which leaves the flag value 2 in the next reply as the reason for the
    // refusal.
    fake_->OnCommand("JOBG", 2, OperationReply(2));
    fake_->OnCommand("JOBG", 5, Fields().U8(2).U8(0).U8(0).U8(0));
    EXPECT_EQ(CodeOf([&] { device.GetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNEXPECTED_VALUE);
    fake_->OnCommand("OCNG", 6, Fields().U16(5));
    int equation = -1;
    device.GetEquation(&equation);
    // Values and wire codes differ: 8 was sent as 6 above, and wire code 5 reads as 7, although 5
    // is refused as a value to set.
    EXPECT_EQ(equation, 7);
    Fields idReply;
    // Descending bytes, 15 down to 0, show that the identifier is copied in reply order.
    for (int i = 0; i < 16; ++i) idReply.U8(static_cast<std::uint8_t>(15 - i));
    fake_->OnCommand("JOBG", 9, idReply);
    unsigned char id[16] = {};
    device.GetJobId(3, id);
    EXPECT_EQ(id[0], 15);
    EXPECT_EQ(id[15], 0);
}

}  // namespace
