// BraskDevice tolerances against a scripted Brask over loopback TCP
// (127.0.197.x): a whole target save on the wire in its order, nothing for
// a refused tolerance, the no-data replies of the target reads and the
// factor save stopping at its first error.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;

// A Brask table: every item upper 1/value, lower off.
Fields ToleranceTable(std::uint16_t value) {
    Fields table;
    // Each item takes six bytes: enable, two-byte upper limit, enable, two-byte lower limit. The
    // 89 items are the 45 of the first condition set and the 44 of the second, 534 bytes in all.
    for (int item = 0; item < 89; ++item) table.U8(1).U16(value).U8(0).U16(0);
    return table;
}
// The four lists: CMC (2), DE94, DE00, the special form (3 each).
Fields Factors(float first) {
    Fields f;
    // Only the first of the eleven floats varies, which is enough to recognise a table on the
    // wire.
    f.F32(first).F32(1.0f);
    for (int k = 0; k < 9; ++k) f.F32(2.0f);
    return f;
}
// Builds an error reply without a body. The tests vary the number, since it decides which error
// the device reports: 0x80000000 becomes no data for some reads.
FakeInstrument::Reply Refused(std::uint32_t number) {
    FakeInstrument::Reply reply;
    reply.status = "ER2 ";
    reply.statusNumber = number;
    return reply;
}

// Fixture for a connected Brask whose default tables are scripted too, so that defaults can be
// loaded, copied to a target and saved. Start has to run before PrepareTarget, which uses brask_
// and the LMTG replies.
class OnlineBraskTolerances : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int n) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(197, n));
        ScriptConnectAs("Brask", 1);
        fake_->OnCommand("LANG", 0, Fields().U8(0));  // wireless LAN off: read by the camera support's connect
        fake_->OnCommand("MCNG", 4, Fields().U16(1));
        fake_->OnCommand("CAIG", 11, Fields().U16(140).U16(140));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        brask_ = std::dynamic_pointer_cast<BraskDevice>(dev_);
        ASSERT_NE(brask_, nullptr);
        for (int variant : {2, 4, 8, 80, 100, 101, 106, 122}) fake_->OnCommand("STVS", variant, Fields());
        for (int variant : {101, 106, 122}) fake_->OnCommand("LMTS", variant, Fields());
        // The factor 1.5 and the limit 40 are markers: finding them in a target save proves that
        // the defaults were carried over.
        fake_->OnCommand("LMTG", 101, Factors(1.5f));
        fake_->OnCommand("LMTG", 122, ToleranceTable(40));
        fake_->OnCommand("LMTG", 106, Fields().Zeros(28));
    }
    // The defaults loaded, the target cleared from them, a spectral header
    // and both spectra.
    void PrepareTarget() {
        brask_->LoadDefaultInfo();
        // Needs the defaults loaded first, because it takes the target's values from them. The
        // property and the spectra are set after it.
        brask_->ClearTargetInfo();
        VeltoTargetProperty t{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(t.date, date, sizeof date);
        t.meas_mode = 1;
        t.meas_scie = 2;
        std::strcpy(t.name, "T");
        brask_->SetTargetProperty(&t);
        brask_->SetTargetData(1, spectrum.data());
        brask_->SetTargetData(2, spectrum.data());
    }
    std::shared_ptr<BraskDevice> brask_;
    std::vector<double> spectrum = std::vector<double>(39, 50.0);
};

TEST_F(OnlineBraskTolerances, SaveTargetInfoSendsEverythingInOrder) {
    Start(1);
    PrepareTarget();
    MarkSent();
    brask_->SaveTargetInfo(12);
    // Header, spectra and warning level go first, then the factors for both data types, the
    // selection, and the tolerances for both data types.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_100", "STVS_8", "STVS_101", "STVS_101",
                                                      "STVS_106", "STVS_122", "STVS_122"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[3].second.size(), 4u + 11u * 4u) << "TargetNo, DataType and eleven floats";
    EXPECT_EQ(sent[7].second.size(), 4u + 89u * 6u);
    // The second tolerance command carries target 12, data type 1 and the default table byte for
    // byte: 4 + 534 = 538 bytes.
    EXPECT_EQ(sent[7].second, Fields().U16(12).U16(1).Bytes(ToleranceTable(40)).bytes());

    // One refused value: nothing at all.
    brask_->NerroCache.Tolerance[1][0][-57].tolerance = {1, 2001, 0, 0};
    MarkSent();
    // 2001 is one above the upper bound. Tolerances are the last commands of a save, so an empty
    // log means that they are checked before the header is sent.
    EXPECT_EQ(CodeOf([&] { brask_->SaveTargetInfo(12); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineBraskTolerances, NoSuchTargetIsNoData) {
    Start(2);
    // All three reads get the same refusal, so the different results below come from the device
    // and not from the replies.
    fake_->OnCommand("STVG", 122, [](const FakeInstrument::Request&) { return Refused(0x80000000u); });
    fake_->OnCommand("STVG", 101, [](const FakeInstrument::Request&) { return Refused(0x80000000u); });
    fake_->OnCommand("STVG", 106, [](const FakeInstrument::Request&) { return Refused(0x80000000u); });
    EXPECT_EQ(CodeOf([&] { brask_->LoadTargetToleranceEx(5); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { brask_->LoadTargetParametricEx(5); }), VELTO_ERROR_NO_DATA);
    const int code = CodeOf([&] { brask_->LoadTargetIndexNo(5); });
    EXPECT_NE(code, VELTO_ERROR_NO_DATA) << "the selection read passes the reply's error on";
    // Rules out success as well, since the check before it would also pass with code 0.
    EXPECT_NE(code, 0);
}

TEST_F(OnlineBraskTolerances, FactorSaveStopsAfterAnErrorOnTheFirst) {
    Start(3);
    brask_->LoadDefaultParametricEx();
    brask_->ClearTargetInfo();
    MarkSent();
    // Sends one command per data type, 0 and then 1, each with the factors copied from the
    // defaults.
    brask_->SaveTargetParametricEx(3);
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_101", "STVS_101"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[0].second, Fields().U16(3).U16(0).Bytes(Factors(1.5f)).bytes());
    EXPECT_EQ(sent[1].second, Fields().U16(3).U16(1).Bytes(Factors(1.5f)).bytes());

    // Replaces the empty reply scripted in Start, so the same save now fails at its first command.
    fake_->OnCommand("STVS", 101, [](const FakeInstrument::Request&) { return Refused(0x1u); });
    MarkSent();
    EXPECT_NE(CodeOf([&] { brask_->SaveTargetParametricEx(3); }), 0);
    // A single entry: data type 1 is not sent once data type 0 has failed.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_101"}));
}

}  // namespace
