// DorvoDevice on its simulated instrument and against a scripted Dorvo of
// protocol version 1 over loopback TCP (127.0.203.x): the class the
// registry builds, the tolerance-table transfers and their checks, and the
// commands on the wire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Dorvo/DorvoDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;

using OfflineDorvo = velto::test::OfflineDeviceTest<DorvoDevice>;

// Every item of both condition sets and both data types, the limits of
// item E and E94 of condition set 0 given.
void FillTargetItems(DorvoDevice& dev, int e, int e94) {
    // A save is refused while only part of the target cache is set, so tests that want to save
    // fill all of it through here.
    for (int type : {0, 1})
        for (int set : {0, 1})
            for (int id : dev.SupportedToleranceItems[static_cast<std::size_t>(set)]) {
                // The tolerance is made anew for each item, so a limit given to item -22 or -24
                // does not carry over to the next one. Condition set 1 keeps the limit 10
                // throughout.
                VeltoTolerance t{1, 10, 0, 0};
                if (set == 0 && id == -22) t.upper_value = e;
                if (set == 0 && id == -24) t.upper_value = e94;
                dev.SetToleranceForTarget(type, set, id, &t);
            }
}

TEST(Dorvo1Class, RegistryBuildsItForIdMapVersionOne) {
    ConnectInfo info;
    info.SetProductName("Dorvo");
    info.IDMapVer = 1;
    // Creating the device needs no link, so null is passed. The cast would also accept a class
    // derived from DorvoDevice.
    EXPECT_NE(std::dynamic_pointer_cast<DorvoDevice>(VeltoDevice::CreateDevice(0, info, nullptr)), nullptr);
}

TEST_F(OfflineDorvo, DefaultTablesLoadAsTheDefaultMapHoldsThem) {
    dev.LoadDefaultToleranceEx();
    for (int type : {0, 1})
        for (int set : {0, 1})
            for (int id : dev.SupportedToleranceItems[static_cast<std::size_t>(set)]) {
                // The -9 in each field shows up if the getter leaves that field unwritten.
                VeltoTolerance t{-9, -9, -9, -9};
                dev.GetTolerance(type, set, id, &t);
                EXPECT_EQ(t.upper_enable, 0) << id;
                EXPECT_EQ(t.upper_value, 1) << id;
                EXPECT_EQ(t.lower_enable, 0) << id;
                EXPECT_EQ(t.lower_value, 0) << id;
            }
}

// Item E of target 945 and E94 of target 5 would share their keys without
// the "-" before the target number.
TEST_F(OfflineDorvo, TargetTablesOfTarget945And5ReadBackIntact) {
    // Both targets are saved before either is loaded, so a key they shared would hold the second
    // save's value. Item E gives "E" and "-945", E94 gives "E94" and "5"; without the hyphen both
    // would begin with "E945", and target 945 would read 400 where 100 was saved.
    FillTargetItems(dev, 100, 200);
    dev.SaveTargetToleranceEx(945);
    FillTargetItems(dev, 300, 400);
    dev.SaveTargetToleranceEx(5);
    EXPECT_EQ(Key("STV_102_UpperValueE-945-0"), "100");
    EXPECT_EQ(Key("STV_102_UpperValueE945-1"), "400");
    for (const auto& [target, e, e94] : {std::tuple{945, 100, 200}, std::tuple{5, 300, 400}}) {
        // Each load replaces the target cache, so the limits read below come from the map and not
        // from the last fill.
        dev.LoadTargetToleranceEx(static_cast<std::uint16_t>(target));
        for (int type : {0, 1}) {
            VeltoTolerance t{};
            dev.GetToleranceForTarget(type, 0, -22, &t);
            EXPECT_EQ(t.upper_value, e) << target;
            dev.GetToleranceForTarget(type, 0, -24, &t);
            EXPECT_EQ(t.upper_value, e94) << target;
        }
    }
    // A target never saved reads as zeros.
    dev.LoadTargetToleranceEx(17);
    // Target 5 has just been loaded with the filled limits, so zeros here also show that a load
    // without a record clears what the cache held before.
    VeltoTolerance t{-9, -9, -9, -9};
    dev.GetToleranceForTarget(1, 1, -41, &t);
    EXPECT_EQ(t.upper_enable, 0);
    EXPECT_EQ(t.upper_value, 0);
}

TEST_F(OfflineDorvo, SavesCheckEverythingBeforeTheFirstCommand) {
    VeltoTolerance one{1, 10, 0, 0};
    dev.SetToleranceForTarget(0, 0, -1, &one);
    // This is a copy of the whole map; comparing it later shows that none of the refused calls
    // wrote even one key.
    const auto before = dev.OfflineMap;
    // Only one item has been set at this point, and a partly filled cache is refused.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    FillTargetItems(dev, 1, 1);
    // The cache is complete now, so the error can only come from the target number, which runs
    // from 1 to 1000. The load applies the same upper limit.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(1001); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetToleranceEx(1001); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);
    // An edit is kept whole in the cache; -9992 comes from the save's check
    // only for a value the table refuses.
    VeltoTolerance wide{1, 100, 1, -100};
    // Setting a value only changes the cache, so the lower limit of -100 is accepted here and read
    // back unchanged.
    dev.SetToleranceForTarget(1, 1, -1, &wide);
    VeltoTolerance read{};
    dev.GetToleranceForTarget(1, 1, -1, &read);
    EXPECT_EQ(read.lower_value, -100);
    // The default save sends nothing while the default cache is empty.
    dev.SaveDefaultToleranceEx();
    EXPECT_EQ(dev.OfflineMap, before);
}

// The simulator starts with status 1 and reports 3 once both the zero and the white calibration
// have been carried out.
TEST_F(OfflineDorvo, CalibrationStatusIsTheSimulators) {
    std::int32_t status = -1;
    dev.GetCalibrationStatus(&status);
    EXPECT_EQ(status, 1);
    dev.PerformZeroCalibration();
    dev.PerformWhiteCalibration();
    dev.GetCalibrationStatus(&status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(CodeOf([&] { dev.GetCalibrationStatus(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------------------------ online
class OnlineDorvo : public velto::test::ScriptedHalvoTest<> {
protected:
    // The order matters: the instrument has to listen before its answers are scripted, and the
    // answers have to be there before the device connects. The id becomes the last part of the
    // address, so each test uses its own. ConnectAs marks the end of the connect traffic, so a
    // test sees only what it sends afterwards.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(203, id));
        ScriptConnectAs("Dorvo", 1);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(dorvo_));
    }
    // The same object as the fixture's dev_, held as its real class.
    std::shared_ptr<DorvoDevice> dorvo_;
};

// The instrument's 2 becomes 4 and its 3 stays 3, while 4 has no entry and is an error. Three
// calls give three commands, so the status is asked for each time and not remembered.
TEST_F(OnlineDorvo, CalibrationStatusThroughTheDorvoTable) {
    Start(1);
    std::int32_t status = -1;
    fake_->OnCommand("STSG", 4, Fields().U16(2));
    dorvo_->GetCalibrationStatus(&status);
    EXPECT_EQ(status, 4);
    fake_->OnCommand("STSG", 4, Fields().U16(3));
    dorvo_->GetCalibrationStatus(&status);
    EXPECT_EQ(status, 3);
    fake_->OnCommand("STSG", 4, Fields().U16(4));
    EXPECT_EQ(CodeOf([&] { dorvo_->GetCalibrationStatus(&status); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STSG_4", "STSG_4", "STSG_4"}));
}

TEST_F(OnlineDorvo, FunctionCounterAndNoFieldLinesAtInfo) {
    velto::test::LogCapture log(LOG_INFO);
    Start(2);
    fake_->OnCommand("MTRS", 7, Fields());
    MarkSent();
    dorvo_->SetMetrics(1000, 5);
    ASSERT_EQ(Sent().size(), 1u);
    // The first two bytes are the function number, the next four the counter, both with the low
    // byte first. Code 1000 is function 0, so the counter 5 follows two zero bytes.
    EXPECT_EQ(Sent()[0], (std::pair<std::string, Bytes>{"MTRS_7", {0, 0, 5, 0, 0, 0}}));
    // The reply repeats the function number, 70 for code 1214, before the counter; the result has
    // to be the second field, 44.
    fake_->OnCommand("MTRG", 7, Fields().U32(70).U32(44));
    int value = 0;
    dorvo_->GetMetrics(1214, &value);
    EXPECT_EQ(value, 44);
    EXPECT_EQ(Sent().back(), (std::pair<std::string, Bytes>{"MTRG_7", {70, 0}}));
    EXPECT_TRUE(log.Lines("[MTRS_7]").empty());
    EXPECT_TRUE(log.Lines("[MTRG_7]").empty());
}

// The same reply status leads to different codes depending on its error number: 0x80000000 means
// that the target has no record, and 0x100 must not be taken for that.
TEST_F(OnlineDorvo, TargetTableWithoutRecordIsNoData) {
    Start(3);
    fake_->OnCommand("STVG", 102, Error(0x80000000u));
    EXPECT_EQ(CodeOf([&] { dorvo_->LoadTargetToleranceEx(3); }), VELTO_ERROR_NO_DATA);
    fake_->OnCommand("STVG", 102, Error(0x100u));
    EXPECT_NE(CodeOf([&] { dorvo_->LoadTargetToleranceEx(3); }), VELTO_ERROR_NO_DATA);
}

// Each command carries the values of both display conditions, so changing one means reading the
// pair first and sending the other back as it was. Here the first entries change from 0 to 1 and
// from 12 to 0, while the second entries, 1 and 13, return untouched.
TEST_F(OnlineDorvo, ObserverAndIlluminantReadBothThenWriteBoth) {
    Start(4);
    fake_->OnCommand("OCNG", 3, Fields().U16(0).U16(1));
    fake_->OnCommand("OCNG", 4, Fields().U16(12).U16(13));
    fake_->OnCommand("OCNS", 3, Fields());
    fake_->OnCommand("OCNS", 4, Fields());
    MarkSent();
    dorvo_->SetObserverAndIlluminant(0, 1, 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], (std::pair<std::string, Bytes>{"OCNS_3", {1, 0, 1, 0}}));
    EXPECT_EQ(sent[3], (std::pair<std::string, Bytes>{"OCNS_4", {0, 0, 13, 0}}));
    MarkSent();
    // Only conditions 0 and 1 exist, and the index is checked before the reads, so nothing is
    // sent.
    EXPECT_EQ(CodeOf([&] { dorvo_->SetObserverAndIlluminant(2, 0, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    fake_->OnCommand("OCNG", 4, Fields().U16(13).U16(0));
    std::int32_t ill[2] = {-1, -1};
    EXPECT_EQ(CodeOf([&] { dorvo_->GetDispCondIll(ill); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // The caller's array is written only after the whole reply has been accepted.
    EXPECT_EQ(ill[0], -1);
}

}  // namespace
