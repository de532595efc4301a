// BraskDevice target records against a scripted Brask over loopback TCP
// (127.0.196.x): the commands a header save puts on the wire and in which
// order, nothing for a refused save, and the colour reads a load makes.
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
using velto::test::Fields;

// Connects a BraskDevice to the scripted instrument and compares the commands it sends with the
// expected ones. Start scripts the replies the connect needs, connects, and only then fills
// brask_, so each test calls it before touching the device. MarkSent sets the point from which
// SentCodes and Sent are read, which keeps the connect traffic out of the comparisons. One test
// follows a header save outwards to its bytes, the other follows scripted STVG replies inwards to
// the getters.
class OnlineBraskRecords : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int n) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(196, n));
        ScriptConnectAs("Brask", 1);
        fake_->OnCommand("LANG", 0, Fields().U8(0));  // wireless LAN off: read by the camera support's connect
        fake_->OnCommand("MCNG", 4, Fields().U16(1));
        fake_->OnCommand("CAIG", 11, Fields().U16(140).U16(140));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        brask_ = std::dynamic_pointer_cast<BraskDevice>(dev_);
        ASSERT_NE(brask_, nullptr);
        for (int variant : {2, 4, 8, 80, 100}) fake_->OnCommand("STVS", variant, Fields());
    }
    static VeltoTargetProperty Plain(int scie) {
        // Value-initialised, so the members not set below are zero.
        VeltoTargetProperty t{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(t.date, date, sizeof date);
        t.meas_mode = 1;
        t.meas_scie = scie;
        t.warning_level = 7;
        std::strcpy(t.name, "T");
        return t;
    }
    std::shared_ptr<BraskDevice> brask_;
    std::vector<double> spectrum = std::vector<double>(39, 50.0);
};

TEST_F(OnlineBraskRecords, HeaderThenSpectraThenWarningLevel) {
    Start(1);
    auto t = Plain(2);
    brask_->SetTargetProperty(&t);
    brask_->SetTargetData(1, spectrum.data());
    MarkSent();
    // meas_scie 2 needs the spectra of data types 1 and 2. Only type 1 is set here, so the save
    // has to fail before its first command.
    EXPECT_EQ(CodeOf([&] { brask_->SaveTargetHeader(12); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "type 2 missing";
    EXPECT_TRUE(SentCodes().empty());

    // The property and the type 1 spectrum are not set again: the refused save must have left them
    // in place.
    brask_->SetTargetData(2, spectrum.data());
    brask_->SaveTargetHeader(12);
    const auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_100", "STVS_8"}));
    // Variant, target, date, name (30), groups (5), four conditions, the
    // identifier (16), three attribute bytes: no UV byte.
    EXPECT_EQ(sent[0].second.size(), 2u + 6u + 30u + 5u + 4u + 16u + 3u);
    // 250 bytes: a two-byte number and two spectra of 31 four-byte values, although each source
    // buffer holds 39 doubles.
    EXPECT_EQ(sent[1].second.size(), 2u + 2u * 31u * 4u);
    // Little-endian pairs: target 12, then the warning level 7 that Plain put into the property.
    EXPECT_EQ(sent[2].second, (std::vector<std::uint8_t>{12, 0, 7, 0}));
}

TEST_F(OnlineBraskRecords, ColourTargetOfGeometryZeroReadsOneDataSet) {
    Start(2);
    fake_->OnCommand("STVG", 80,
                     Fields().U8(30).U8(1).U8(2).U8(3).U8(4).U8(5).Text("C", 30).Zeros(5)
                         .U8(0).U8(0).U8(0).U8(0)  // type, mode 1, area 0, geometry 0
                         .Zeros(16).U8(0).U8(0).U8(2)  // identifier, bits, InputAttr 2: data_attr 1
                         .I8(0).I8(0).I8(0).I8(-1).I8(0).I16(3));
    fake_->OnCommand("STVG", 8, Fields().U16(9));
    fake_->OnCommand("STVG", 4, Fields().U16(1).U16(22).U16(0).U16(23).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6));
    MarkSent();
    brask_->LoadTargetPropData(5);
    // The header comes first because its geometry decides how many colour reads follow; geometry 0
    // leads to a single STVG_4.
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVG_80", "STVG_8", "STVG_4"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[2].second, (std::vector<std::uint8_t>{5, 0, 0, 0})) << "target 5, DataType 0";
    VeltoColorCond cond{};
    std::vector<double> out(39, -1.0);
    brask_->GetTargetDataColor(1, 0, &cond, out.data());
    EXPECT_EQ(cond.obs, 1);
    EXPECT_EQ(cond.illl, 14) << "code 22 of the first condition";
    EXPECT_EQ(cond.colorSpace, 0);
    EXPECT_EQ(out[2], 3.0);
    brask_->GetTargetDataColor(1, 1, &cond, out.data());
    // The two conditions use separate code lists, the second shifted by one, so codes 22 and 23
    // both come back as illuminant 14.
    EXPECT_EQ(cond.illl, 14) << "code 23 of the second condition";
    VeltoTargetPropertyAll back{};
    brask_->GetTargetPropertyAll(&back);
    EXPECT_EQ(back.traceability_diag_table, 3);
    // The level comes from the STVG_8 reply, not from the header.
    EXPECT_EQ(back.warning_level, 9);
    EXPECT_EQ(back.meas_uv, -1);
}

}  // namespace
