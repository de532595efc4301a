// BraskDevice's lamp check, counter write and key press against a scripted
// Brask over loopback TCP (127.0.98.x): the commands they send, in order,
// and what they send in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"

namespace brask_maintenance {

using velto::test::CodeOf;
using velto::test::Fields;

// count values of one list, v each, and the value at one place replaced.
Fields Counts(Fields f, std::size_t count, std::uint32_t v, std::size_t place = 99, std::uint32_t at = 0) {
    // place counts from 0, so 23 means channel 24, and the default 99 lies beyond a list of 32 and
    // replaces nothing. f is taken by value and returned, so calls can be nested to append one
    // list after another.
    for (std::size_t i = 0; i < count; ++i) f.U32(i == place ? at : v);
    return f;
}

class OnlineBraskMaintenance : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int n) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(98, n));
        ScriptConnectAs("Brask", 1);
        // The reply must be in the script before ConnectHalvo runs, or the connection would ask
        // for something the fake has no answer to.
        fake_->OnCommand("LANG", 0, Fields().U8(0));  // wireless LAN off: read by the camera support's connect
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        brask_ = std::dynamic_pointer_cast<BraskDevice>(dev_);
        ASSERT_NE(brask_, nullptr);
        // Commands of the connection are left out of Sent() from here on, which lets the tests
        // compare whole command lists.
        MarkSent();
    }
    std::shared_ptr<BraskDevice> brask_;
};

TEST_F(OnlineBraskMaintenance, LampCheckReadsTheAreaThenOneReferenceAndThreeFlashes) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    fake_->OnCommand("MCNG", 2, Fields().U16(1));
    // The reply holds two lists of 32. The second one is the reference, 10000 in each channel; the
    // flashes below answer 9000, and 7000 at channel 24.
    fake_->OnCommand("cget", 9, Counts(Counts(Fields(), 32, 1), 32, 10000));
    fake_->OnCommand("cmes", 0, Counts(Counts(Fields(), 32, 1), 32, 9000, 23, 7000));
    float r1 = -1, r2 = -1, r3 = -1;
    brask_->CheckLampIntensityForColor(&r1, &r2, &r3);
    // Channel 24 gives 7000 / 10000 = 0.7 against 0.9 for the others. The results start at -1, so
    // the two zeros that follow must have been written by the check.
    EXPECT_FLOAT_EQ(r1, 0.7f) << "the weakest of channels 17, 24 and 31";
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].first, "MCNG_2");
    // The first field is the area just read with MCNG_2, which is why that read has to come before
    // the reference.
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"cget_9", Fields().U16(1).U16(0).bytes()}));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(sent[i], (std::pair<std::string, Bytes>{"cmes_0", Fields().U16(0).bytes()}));

    // A zero reference at channel 24.
    fake_->OnCommand("cget", 9, Counts(Counts(Fields(), 32, 1), 32, 10000, 23, 0));
    // A zero reference cannot be divided by, so the check reports the lamp intensity error instead
    // of a ratio.
    EXPECT_EQ(CodeOf([&] { brask_->CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_LAMP_INTENSITY);
}

// The counters with a metric id go back as read; KeyTimesForSave, ..Info,
// ..Color, ..BackLight and ..MeasSurface (fields 4 to 7 and 13), which have
// none, are sent as 0.
TEST_F(OnlineBraskMaintenance, KeyCounterWriteSendsTheNumberedCountersAsReadTheOthersAsZero) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    Fields read;
    // Sixteen different values, 100 to 115, make a counter that slipped to another field visible.
    for (std::uint32_t i = 0; i < 16; ++i) read.U32(100 + i);
    fake_->OnCommand("MTRG", 8, read);
    fake_->OnCommand("MTRS", 8, Fields());
    // Metric 405 is field 8 of the sixteen. The write replaces the whole block, so the block has
    // to be read first to keep the other counters.
    brask_->SetMetrics(405, 7);
    Fields written;
    for (std::uint32_t i = 0; i < 16; ++i) {
        const bool unnumbered = (i >= 4 && i <= 7) || i == 13;
        // The new value is tested before the others: field 3 goes out as 103, field 4 as 0, field
        // 8 as 7 and field 15 as 115.
        written.U32(i == 8 ? 7 : unnumbered ? 0 : 100 + i);
    }
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"MTRG_8", {}}, {"MTRS_8", written.bytes()}}));

    MarkSent();
    // An unknown metric and a negative value have different codes, and both are found before the
    // block is read.
    EXPECT_EQ(CodeOf([&] { brask_->SetMetrics(411, 7); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { brask_->SetMetrics(101, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty()) << "refused before any exchange";

    fake_->OnCommand("MTRS", 7, Fields());
    // This metric has a command of its own that carries the id in 16 bits and the value in 32, so
    // no read comes before it.
    brask_->SetMetrics(1070, 5);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"MTRS_7", Fields().U16(1070).U32(5).bytes()}}));
}

TEST_F(OnlineBraskMaintenance, PressKeySetsOnlyItsFlag) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    fake_->OnCommand("dset", 7, Fields());
    // The key number is not simply the position of the flag: key 9 sets flag 0, while key 11 sets
    // flag 11.
    brask_->PressKey(9);
    brask_->PressKey(11);
    Fields st, extra;
    for (int i = 0; i < 12; ++i) st.U8(i == 0 ? 1 : 0);
    for (int i = 0; i < 12; ++i) extra.U8(i == 11 ? 1 : 0);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"dset_7", st.bytes()}, {"dset_7", extra.bytes()}}));
    MarkSent();
    // The command has twelve flags, and key 12 is refused without sending a command with none of
    // them set.
    EXPECT_EQ(CodeOf([&] { brask_->PressKey(12); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineBraskMaintenance, ResultStepSendsContentThenButtons) {
    ASSERT_NO_FATAL_FAILURE(Start(4));
    fake_->OnCommand("JOBS", 3, Fields());
    fake_->OnCommand("JOBS", 5, Error(3));
    VeltoJobStepResult r{};
    r.ill1 = 1;
    // Item numbers are translated on the way out: 30 is sent as 23 and -47 as -44, while 0 to 4
    // stay as they are. The negative one needs signed fields.
    const int items[7] = {30, -47, 0, 1, 2, 3, 4};
    std::copy(std::begin(items), std::end(items), r.index);
    EXPECT_NE(CodeOf([&] { brask_->SetJobStepForResult(1, 2, &r); }), 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u) << "the content stays sent when the buttons fail";
    EXPECT_EQ(sent[0].first, "JOBS_3");
    // The two step numbers come first and the seven items last; the five fields between them are 0
    // although ill1 is 1.
    EXPECT_EQ(sent[0].second, Fields()
                                  .U16(1)
                                  .U16(2)
                                  .U16(0)
                                  .U16(0)
                                  .U16(0)
                                  .U16(0)
                                  .U16(0)
                                  .I16(23)
                                  .I16(-44)
                                  .I16(0)
                                  .I16(1)
                                  .I16(2)
                                  .I16(3)
                                  .I16(4)
                                  .bytes());
    EXPECT_EQ(sent[1].first, "JOBS_5");
}

// The device parts what the C interface folds into 25.
using BraskOffline = velto::test::OfflineDeviceTest<BraskDevice>;
TEST_F(BraskOffline, JobStepRefusalsAreUnsupportedOrInvalid) {
    VeltoJobStepOperation op{};
    op.auto_ave_times = 1;
    op.manu_ave_times = 1;
    // The struct was zeroed, so writing 101 letters is enough to make an overlong comment without
    // touching its other fields.
    std::memset(op.comment, 'C', 101);
    EXPECT_EQ(CodeOf([&] { dev.SetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Emptying the comment removes the first fault, which would otherwise hide the code for the
    // data name. The same is done with the name before the area is tried.
    op.comment[0] = 0;
    std::memset(op.data_name, 'D', 31);
    EXPECT_EQ(CodeOf([&] { dev.SetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_INVALID_ARGUMENT);
    op.data_name[0] = 0;
    op.meas_area = 2;
    EXPECT_EQ(CodeOf([&] { dev.SetJobStepForOperation(0, 0, &op); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // None of the three refused calls left a step type in the map, so the checks run before the
    // step is stored.
    EXPECT_EQ(dev.OfflineMap.count("JOB_1_StepType0-0"), 0u);
}

}  // namespace brask_maintenance
