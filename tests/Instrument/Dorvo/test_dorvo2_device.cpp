// DorvoDevice2 on its simulated instrument and against a scripted Dorvo of
// protocol version 2 over loopback TCP (127.0.204.x): the class the
// registry builds, the function table, the selections of an edited map and
// the commands on the wire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Dorvo/DorvoDevice2.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;

using OfflineDorvo2 = velto::test::OfflineDeviceTest<DorvoDevice2>;

// Version 1 also gives a device, but of another class, so the cast yields null.
TEST(Dorvo2Class, RegistryBuildsItForIdMapVersionTwo) {
    ConnectInfo info;
    info.SetProductName("Dorvo");
    info.IDMapVer = 2;
    EXPECT_NE(std::dynamic_pointer_cast<DorvoDevice2>(VeltoDevice::CreateDevice(0, info, nullptr)), nullptr);
    info.IDMapVer = 1;
    EXPECT_EQ(std::dynamic_pointer_cast<DorvoDevice2>(VeltoDevice::CreateDevice(0, info, nullptr)), nullptr);
}

TEST_F(OfflineDorvo2, FunctionTableFirstRowsThenTheFourAdded) {
    struct Case {
        int code;
        bool found;
        std::uint16_t id;
    };
    for (const Case& c : {Case{1216, true, 76}, Case{1000, true, 0}, Case{1310, true, 71}, Case{1214, true, 70},
                          Case{1079, false, 9}, Case{1206, false, 9}, Case{1559, false, 9}, Case{1030, false, 9}}) {
        // The 9 is a marker: a code without a row returns false and must leave the caller's number
        // alone.
        std::uint16_t id = 9;
        EXPECT_EQ(dev.ConvertFunctionCodeToFuncId(c.code, &id), c.found) << c.code;
        EXPECT_EQ(id, c.id) << c.code;
    }
}

TEST_F(OfflineDorvo2, AnAbsentDefaultSelectionLoadsFourteenFirstItems) {
    // Removing the key makes the load fall back on its own default.
    dev.OfflineMap.erase("LMT_106_IndexNo");
    dev.LoadDefaultInfo();
    VeltoSelectedToleranceList back{};
    dev.GetSelectedTolerance(&back);
    // These are item ids, where -1 names the first item; it is not the -1 that marks an unused
    // place in a stored list of indices.
    EXPECT_EQ(std::vector<std::int32_t>(back.id, back.id + 14), std::vector<std::int32_t>(14, -1));
}

// The indices go out in ascending order, whatever the order of the ids.
TEST_F(OfflineDorvo2, TargetSelectionUnderItsTargetNumber) {
    VeltoSelectedToleranceList list{{-41, -22}};
    dev.SetSelectedToleranceForTarget(&list);
    dev.SaveTargetIndexNo(7);
    // Ids are stored as positions in the item table: -22 is at 10 and -41 at 17. The other twelve
    // of the fourteen places are filled with -1.
    EXPECT_EQ(Key("STV_106_IndexNo7"), "10@17@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetIndexNo(1001); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetIndexNo(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    const VeltoSelectedToleranceList zeros{};
    // The cache is emptied first, so the ids read back below can only come from the stored record.
    dev.SetSelectedToleranceForTarget(&zeros);
    dev.LoadTargetIndexNo(7);
    VeltoSelectedToleranceList back{};
    dev.GetSelectedToleranceForTarget(&back);
    // The ids come back in the order of their indices and not in the order they were set; an
    // unused place reads as 0.
    EXPECT_EQ(back.id[0], -22);
    EXPECT_EQ(back.id[1], -41);
    EXPECT_EQ(back.id[2], 0);
}

// ------------------------------------------------------------------ online
class OnlineDorvo2 : public velto::test::ScriptedHalvoTest<> {
protected:
    // Works as in the version 1 tests, on a network number of its own, so tests running side by
    // side do not meet on one address.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(204, id));
        ScriptConnectAs("Dorvo", 2);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(dorvo_));
    }
    std::shared_ptr<DorvoDevice2> dorvo_;
};

TEST_F(OnlineDorvo2, AutoTargetReplyOutsideTheSwitchIsUnexpected) {
    Start(1);
    fake_->OnCommand("OCNG", 14, Fields().U16(2));
    std::int32_t on = -1;
    float threshold = -1;
    // The reply 2 is neither off nor on. The call ends at that reply, so OCNG_14 is the only
    // command sent.
    EXPECT_EQ(CodeOf([&] { dorvo_->GetAutoTarget(&on, &threshold); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"OCNG_14"}));
}

TEST_F(OnlineDorvo2, WhiteMeasurementReadsItsRecordUntraced) {
    velto::test::LogCapture log(LOG_INFO);
    Start(2);
    fake_->OnCommand("MSCG", 15, Fields().U8(0).U8(1).U8(0xFF).U8(0).U8(0));
    // The record starts with the date, its year as an offset: 24 has to come out as 2024. The
    // sixteen equal bytes only fill the rest of the record.
    fake_->OnCommand("CDTG", 13, Fields().U8(24).U8(2).U8(29).U8(1).U8(2).U8(3).Bytes(std::vector<std::uint8_t>(16, 1)));
    MarkSent();
    // The structure starts as zeros, so the white flag and the year checked below must have been
    // written by the call.
    VeltoTraceability t{};
    EXPECT_EQ(CodeOf([&] { dorvo_->GetTraceabilityForMeasurement(&t); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MSCG_15", "CDTG_13"}));
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.white.date[0], 2024);
    EXPECT_TRUE(log.Lines("[MSCG_15]").empty());
}

TEST_F(OnlineDorvo2, CounterOfAnAddedFunction) {
    Start(3);
    fake_->OnCommand("MTRS", 7, Fields());
    MarkSent();
    dorvo_->SetMetrics(1216, 5);
    ASSERT_EQ(Sent().size(), 1u);
    // Code 1216 is one of the added rows, function 76; the layout is the function number in two
    // bytes, then the counter in four.
    EXPECT_EQ(Sent()[0], (std::pair<std::string, Bytes>{"MTRS_7", {76, 0, 5, 0, 0, 0}}));
}

}  // namespace
