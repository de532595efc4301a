// The version-4 and -5 device classes of the Jekra and Lodrix families,
// every case run for both: on the simulator (the disconnect's map writes
// and log lines, the function id of the wireless function, the colour
// values of a version-5 target from the host copy to the map and back, the
// data numbers a load stores, the setter's checks in order), and against a
// scripted instrument over loopback TCP (the disconnect on the wire, the
// remote-mode command's time-out, the operation mode, the mode change's
// long time-out, the display conditions, result steps and target colour
// requests of version 5).  What only one family does stays in that
// family's file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Instrument/Protocols/Protocol45DeviceFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Protocol45Families;

// ------------------------------------------------------------------ offline

template <class F>
class Protocol4DeviceOffline : public velto::test::OfflineProtocol45<typename F::V4> {};
// Every test of the suite runs once for each family, with TypeParam as the family description.
TYPED_TEST_SUITE(Protocol4DeviceOffline, Protocol45Families);

TYPED_TEST(Protocol4DeviceOffline, DisconnectEndsRemoteModeAndShutsDownOnlyWithWakeOn) {
    auto& dev = this->dev;
    const std::string name = TypeParam::kV4Class;
    velto::test::LogCapture log(LOG_DEBUG);
    // The map is copied before the disconnect and the one expected change is made in the copy.
    // Comparing whole maps also catches a write to any other key.
    auto before = this->Map();
    dev.Disconnect();
    before["COM_1_RemoteMode"] = "0";
    EXPECT_EQ(this->Map(), before) << "only the remote mode is written";
    EXPECT_TRUE(log.Has("disconnect."));
    EXPECT_TRUE(log.Has(name + "::Disconnect"));
    EXPECT_TRUE(log.Has("Instrument/" + name));
    EXPECT_FALSE(log.Has("Shutdown"));

    // Setting the switch may itself write to the map, so the snapshot is taken again afterwards.
    // Remote mode is already "0" from the first disconnect, and writing it once more changes
    // nothing.
    dev.SetWakeOnCommunication(1);
    before = this->Map();
    dev.Disconnect();
    EXPECT_EQ(this->Map(), before) << "the shutdown order writes nothing";
    // The log capture runs through the whole test and its counts add up. The count of 1 is reached
    // here and must still be 1 after the next disconnect.
    EXPECT_EQ(log.Count("Shutdown"), 1);

    dev.SetShutdownEnable(0);
    dev.Disconnect();
    EXPECT_EQ(log.Count("Shutdown"), 1) << "the shutdown switch is off";
    int enabled = -1;
    dev.GetShutdownEnable(&enabled);
    EXPECT_EQ(enabled, 0);
    // A null pointer gives -9992, while a switch value other than the known ones gives -9953.
    EXPECT_EQ(CodeOf([&] { dev.GetShutdownEnable(nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.SetWakeOnCommunication(2); }), -9953);
}

template <class F>
class Protocol45FunctionIds : public ::testing::Test {};
TYPED_TEST_SUITE(Protocol45FunctionIds, Protocol45Families);

// Function code 1559 has an id only from version 4 on. The later classes answer it with 90 and
// keep version 3's answers for the other codes.
TYPED_TEST(Protocol45FunctionIds, TheWirelessFunctionFromVersionFourOn) {
    using V3 = typename TypeParam::V3;
    V3 v3(0, ConnectInfo{}, nullptr);
    typename TypeParam::V4 v4(0, ConnectInfo{}, nullptr);
    typename TypeParam::V5 v5(0, ConnectInfo{}, nullptr);
    // The 7 is a marker: a refused code must leave the caller's variable as it was.
    std::uint16_t id = 7;
    EXPECT_FALSE(v3.ConvertFunctionCodeToFuncId(1559, &id));
    EXPECT_EQ(id, 7);
    // Both devices are called through the version-3 type, so the newer answer has to be reached
    // from a base pointer as well.
    for (V3* d : {static_cast<V3*>(&v4), static_cast<V3*>(&v5)}) {
        ASSERT_TRUE(d->ConvertFunctionCodeToFuncId(1559, &id));
        EXPECT_EQ(id, 90);
        // The two start out unequal, so the comparison below cannot pass with neither of them
        // written.
        std::uint16_t own = 0, base = 1;
        ASSERT_TRUE(d->ConvertFunctionCodeToFuncId(1216, &own));
        ASSERT_TRUE(v3.ConvertFunctionCodeToFuncId(1216, &base));
        EXPECT_EQ(own, base) << "every other code as version 3 has it";
        EXPECT_FALSE(d->ConvertFunctionCodeToFuncId(1079, &id)) << "listed, but without a row";
    }
}

template <class F>
class Protocol5DeviceColors : public velto::test::OfflineProtocol5Colors<typename F::V5> {};
TYPED_TEST_SUITE(Protocol5DeviceColors, Protocol45Families);

// The values go from the host copy to the map and back. Only the first three of the 39 travel, so
// the rest, 5.0 when set, must come back as zero.
TYPED_TEST(Protocol5DeviceColors, SaveThenLoadReturnsTheConditionsAndFirstValues) {
    auto& dev = this->dev;
    // Measuring mode 2 uses both data types, so the save needs types 1 and 2, each with both
    // display conditions.
    this->Header(2);
    for (int type : {1, 2}) {
        dev.SetTargetDataColor(type, 0, &this->first_, this->Values(10.0 * type).data());
        dev.SetTargetDataColor(type, 1, &this->second_, this->Values(20.0 * type).data());
    }
    // The setter derives the attribute from the colour space of the condition: space 2 gives
    // attribute 2. The load later turns the attribute back into the space.
    EXPECT_EQ(dev.TargetProperty.data_attr, 2);
    dev.SaveTargetColorData(12);
    // The digits in the key are display condition 1, target 12 and data number 0, which is data
    // type 1. Illuminant 23 is written as 22 because the first condition's codes start at
    // illuminant 1.
    EXPECT_EQ(dev.OfflineMap.at("STV_4_DispCondIll1120-"), "22");
    EXPECT_EQ(dev.OfflineMap.at("STV_4_DispCondObs1120-"), "1");
    // The second condition's codes start at illuminant 0, so here the code equals the number.
    EXPECT_EQ(dev.OfflineMap.at("STV_4_DispCondIll2121-"), "0");
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData1120-"), "10@-10@300");
    // Display condition 2 of data type 2 was set with 20.0 * 2, hence 40.
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData2121-"), "40@-40@300");

    // Emptied first, so that what is found afterwards can only have come from the load.
    for (auto& store : dev.NerroCache.ColorData) store.clear();
    dev.LoadTargetColorData(12);
    for (int type : {1, 2}) {
        // The outer index is the display condition and the key is the data type.
        const ColorRecord& back = dev.NerroCache.ColorData[0].at(type);
        EXPECT_EQ(back.cond.obs, 1);
        EXPECT_EQ(back.cond.illl, 23);
        EXPECT_EQ(back.cond.colorSpace, 2);
        EXPECT_EQ(back.values[0], 10.0 * type);
        EXPECT_EQ(back.values[2], 300.0);
        for (std::size_t i = 3; i < 39; ++i) EXPECT_EQ(back.values[i], 0.0) << i;
        EXPECT_EQ(dev.NerroCache.ColorData[1].at(type).cond.illl, 0);
        EXPECT_EQ(dev.NerroCache.ColorData32[1].at(type).values[0], static_cast<float>(20.0 * type))
            << "the single-precision copy too";
    }
}

// A save sends several commands, and a refusal halfway would leave a target partly written. The
// map is therefore compared after each refusal, while the cache is filled step by step.
TYPED_TEST(Protocol5DeviceColors, EveryDataNumberIsCheckedBeforeTheFirstIsSent) {
    auto& dev = this->dev;
    const auto one = this->Values(1.0);
    this->Header(2);
    dev.SetTargetDataColor(1, 0, &this->first_, one.data());
    dev.SetTargetDataColor(1, 1, &this->second_, one.data());
    const auto before = this->Map();
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(4); }), -9953) << "data type 2 missing";
    EXPECT_EQ(this->Map(), before) << "the SCI command was not sent either";
    // Type 2 now has its first condition but not its second, so the gap lies in the last data
    // number to be sent.
    dev.SetTargetDataColor(2, 0, &this->first_, one.data());
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(4); }), -9953) << "the second condition of type 2 missing";
    EXPECT_EQ(this->Map(), before) << "the first data number was not sent either";
    dev.SetTargetDataColor(2, 1, &this->second_, one.data());
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(1101); }), -9992);
    // Cut down to 16 bits this number would be 4, a valid target, and the save would overwrite it.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(65536 + 4); }), -9992) << "checked before narrowing";
    EXPECT_EQ(this->Map(), before);

    // The new header clears the attribute, so it is set again below. That leaves the target number
    // as the only ground for a refusal, both in the save and in the load.
    this->Header(0);
    dev.TargetProperty.data_attr = 2;
    for (int target : {0, 1101}) {
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(target); }), -9992) << target;
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(target); }), -9992) << target;
    }
    EXPECT_EQ(this->Map(), before);
}

TYPED_TEST(Protocol5DeviceColors, TheLoadRefusesAnAttributeWithoutAColourSpace) {
    auto& dev = this->dev;
    this->Header(0);
    // Neither 0 nor 5 stands for a colour space. The load gives -9952 and stores nothing.
    for (std::int32_t attr : {0, 5}) {
        dev.TargetProperty.data_attr = attr;
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(5); }), -9952) << attr;
        EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
    }
}

TYPED_TEST(Protocol5DeviceColors, TheLoadStoresOnlyTheDataNumbersTheHeaderUses) {
    auto& dev = this->dev;
    // The keys are for target 5: the last digit is the data number and the digit before the 5 is
    // the display condition.
    dev.OfflineMap["STV_4_InputData150-"] = "1@2@3";
    dev.OfflineMap["STV_4_InputData151-"] = "4@5@6";
    dev.OfflineMap["STV_4_DispCondIll150-"] = "22";
    dev.OfflineMap["STV_4_DispCondIll151-"] = "0";
    dev.OfflineMap["STV_4_DispCondIll251-"] = "23";
    const struct {
        std::int32_t scie, uv;
        std::vector<std::int32_t> keys;
    } cases[] = {{0, 0, {1}}, {1, 0, {2}}, {2, 0, {1, 2}}, {0, 7, {5, 6}}, {1, 7, {5, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scie " << c.scie << " uv " << c.uv);
        this->Header(c.scie, c.uv);
        dev.TargetProperty.data_attr = 1;
        // Both conditions are emptied for every case, otherwise keys of the case before would be
        // counted too.
        dev.NerroCache.ColorData[0].clear();
        dev.NerroCache.ColorData[1].clear();
        dev.LoadTargetColorData(5);
        std::vector<std::int32_t> keys;
        for (const auto& [key, record] : dev.NerroCache.ColorData[0]) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        // Attribute 1 stands for colour space 0.
        EXPECT_EQ(dev.NerroCache.ColorData[0].begin()->second.cond.colorSpace, 0);
    }
    // The cache still holds the last case, so the keys here are 5 and 6.
    EXPECT_EQ(dev.NerroCache.ColorData[0].at(5).cond.illl, 23) << "code 22 is illuminant 23";
    EXPECT_EQ(dev.NerroCache.ColorData[1].at(6).cond.illl, 23);
    EXPECT_EQ(dev.NerroCache.ColorData[0].at(6).values[2], 6.0);

    // Code 22 is the last of the first condition, being illuminant 23. Code 23 is valid only for
    // the second condition.
    dev.OfflineMap["STV_4_DispCondIll150-"] = "23";
    dev.NerroCache.ColorData[0].clear();
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(5); }), -9992) << "beyond the first condition's codes";
    EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
    dev.TargetProperty.data_attr = 0;
    // The illuminant is made valid again, so that only the attribute can cause the refusal.
    dev.OfflineMap["STV_4_DispCondIll150-"] = "0";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(5); }), -9952) << "a spectral attribute has no colour space";
    EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
}

// Each call has one wrong argument. The null data case goes through the single-precision setter,
// which must refuse in the same way.
TYPED_TEST(Protocol5DeviceColors, SetterChecksInOrder) {
    auto& dev = this->dev;
    const auto data = this->Values(1.0);
    const VeltoColorCond space3{0, 1, 3};
    const VeltoColorCond obs2{2, 1, 0};
    this->Header(2, 0);
    const struct {
        const char* what;
        int expected;
        std::function<void()> call;
    } cases[] = {
        {"null condition", -9992, [&] { dev.SetTargetDataColor(1, 0, nullptr, data.data()); }},
        {"null data", -9992, [&] { dev.SetTargetDataColor32(1, 0, &this->first_, nullptr); }},
        {"type 3", -9953, [&] { dev.SetTargetDataColor(3, 0, &this->first_, data.data()); }},
        {"condition 2", -9992, [&] { dev.SetTargetDataColor(1, 2, &this->first_, data.data()); }},
        {"condition -1", -9992, [&] { dev.SetTargetDataColor(1, -1, &this->first_, data.data()); }},
        {"observer 2", -9953, [&] { dev.SetTargetDataColor(1, 0, &obs2, data.data()); }},
        {"colour space 3", -9953, [&] { dev.SetTargetDataColor(1, 0, &space3, data.data()); }},
    };
    for (const auto& c : cases) EXPECT_EQ(CodeOf(c.call), c.expected) << c.what;
    // A refused call leaves no trace: no record in the cache, and the attribute, which a
    // successful call sets from the colour space, is still 0.
    EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
    EXPECT_EQ(dev.TargetProperty.data_attr, 0);
    // With the header marked as not held, even a call with good arguments is refused.
    dev.TargetPropertyFilled = false;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &this->first_, data.data()); }), -9953) << "no header held";
}

// ------------------------------------------------------------------- online

template <class F>
class Protocol45DeviceOnline : public velto::test::OnlineProtocol45<F> {};
// Each test below starts its instrument with a number of its own, the first argument of Start, and
// so on a loopback address of its own.
TYPED_TEST_SUITE(Protocol45DeviceOnline, Protocol45Families);

TYPED_TEST(Protocol45DeviceOnline, DisconnectSendsTheShutdownOnlyWithWakeOnAndTheSwitchOn) {
    using SentList = typename TestFixture::SentList;
    this->Start(0, 4);
    auto& fake = *this->fake_;
    auto& v4 = *this->v4_;
    EXPECT_EQ(this->V5(), nullptr) << "version 4 is a " << TypeParam::kV4Class;
    // The instrument reports wake-on as off. The disconnect asks for it after ending remote mode
    // and then sends no shutdown order.
    fake.OnCommand("DEVG", 23, Fields().U16(0));
    v4.Disconnect();
    EXPECT_EQ(this->Sent(), (SentList{this->Command("COMS_1", Fields().U16(0)), this->Command("DEVG_23", Fields())}));

    fake.OnCommand("DEVG", 23, Fields().U16(1));
    this->MarkSent();
    v4.Disconnect();
    EXPECT_EQ(this->SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(this->log_.Count("Shutdown"), 1);

    // The shutdown switch is kept on the host: the wake-on query is still sent, and only the order
    // after it falls away.
    v4.SetShutdownEnable(0);
    this->MarkSent();
    v4.Disconnect();
    EXPECT_EQ(this->SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"})) << "the switch is off";
}

TYPED_TEST(Protocol45DeviceOnline, DisconnectWithWakeOnButTheSwitchOff) {
    using SentList = typename TestFixture::SentList;
    this->Start(7, 4);
    auto& v4 = *this->v4_;
    this->fake_->OnCommand("DEVG", 23, Fields().U16(1));
    // Nothing is marked between this call and the comparison, so the exact list below also shows
    // that setting the switch sends no command.
    v4.SetShutdownEnable(0);
    v4.Disconnect();
    EXPECT_EQ(this->Sent(), (SentList{this->Command("COMS_1", Fields().U16(0)), this->Command("DEVG_23", Fields())}))
        << "remote mode off and the wake-on query, no shutdown order";
    EXPECT_FALSE(this->log_.Has("Shutdown"));

    // The switch and the wake-on state are looked at anew in each disconnect, so turning the
    // switch on again brings the order back.
    v4.SetShutdownEnable(1);
    this->MarkSent();
    v4.Disconnect();
    EXPECT_EQ(this->SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(this->log_.Count("Shutdown"), 1);
}

// The remote-mode command is given 2000 ms, not the link's default of
// 10000 ms (read back from the link; Halvo34Online waits it in real time):
// when both of the link's attempts time out, the disconnect ends before any
// other command.
TYPED_TEST(Protocol45DeviceOnline, TheRemoteModeCommandWaitsTwoSecondsAndAFailureEndsTheDisconnect) {
    // Created before the connect, so the connect's own COMS_1 is recorded as well and makes the
    // third entry counted below.
    velto::test::ExchangeTimeouts timeouts;
    this->Start(8, 4);
    this->fake_->OnCommand("DEVG", 23, Fields().U16(1));
    this->MarkSent();
    // Two silent replies use up both attempts of the link. With only one, the second attempt would
    // succeed and the disconnect would go on.
    this->fake_->Inject(FakeInstrument::Fault::NoReply, 2);
    // The cap shortens the real wait to 300 ms. The recorded value is still the 2000 ms that the
    // command asked for.
    timeouts.Cap(300);
    EXPECT_EQ(CodeOf([&] { this->v4_->Disconnect(); }), VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(this->SentCodes(), (std::vector<std::string>{"COMS_1", "COMS_1"}));
    EXPECT_EQ(timeouts.All().back(), (std::pair<std::string, int>{"COMS_1", 2000}));
    EXPECT_EQ(timeouts.For("COMS_1").size(), 3u) << "the connect's, then the disconnect's two attempts";
    EXPECT_FALSE(this->log_.Has("Shutdown"));
}

TYPED_TEST(Protocol45DeviceOnline, OperationModeOneTravelsAsZeroAndEveryOtherAsOne) {
    using SentList = typename TestFixture::SentList;
    this->Start(1, 4);
    // Mode 1 appears twice, with other modes before and after it, so the result must depend on the
    // value and not on a change of mode. Mode 0 travels as 1, and negative or large numbers are
    // not refused.
    for (int mode : {1, 0, 2, -5, 1, 5}) this->v4_->SetOperationMode(mode);
    SentList modes;
    // A mode change also exchanges other commands, so only the mode command itself is kept for the
    // comparison.
    for (const auto& s : this->Sent())
        if (s.first == "COMS_5") modes.push_back(s);
    const auto zero = this->Command("COMS_5", Fields().U16(0));
    const auto one = this->Command("COMS_5", Fields().U16(1));
    EXPECT_EQ(modes, (SentList{zero, one, one, one, zero, one}));
}

// The mode change is given its own 35000 ms, not the link's default (read
// back from the link; Halvo4WirelessOnline waits a late reply in real time).
TYPED_TEST(Protocol45DeviceOnline, SetWirelessWaitsLongerThanTheLinkDefault) {
    using SentList = typename TestFixture::SentList;
    // Must exist before the exchange it is to record. The single entry expected below also shows
    // that the command was sent once.
    velto::test::ExchangeTimeouts timeouts;
    this->Start(2, 4);
    this->fake_->OnCommand("LANS", 0, Fields());
    this->v4_->SetWireless(6);
    EXPECT_EQ(this->Sent(), (SentList{this->Command("LANS_0", Fields().U8(6))}));
    EXPECT_EQ(timeouts.For("LANS_0"), std::vector<int>{35000});
}

TYPED_TEST(Protocol45DeviceOnline, DisplayConditionsOfVersionFive) {
    using SentList = typename TestFixture::SentList;
    this->Start(5, 5);
    auto v5 = this->V5();
    ASSERT_NE(v5, nullptr);
    auto& fake = *this->fake_;
    // One command carries the observers of both conditions and another the illuminants. Setting
    // one condition therefore means reading both pairs first and sending the other half back
    // unchanged.
    fake.OnCommand("OCNS", 3, Fields());
    fake.OnCommand("OCNS", 4, Fields());
    // The pair not set is sent back as it was read.
    for (const auto& [obs2, ill2] : {std::pair{0, 0}, {1, 23}}) {
        SCOPED_TRACE(testing::Message() << "second pair " << obs2 << " " << ill2);
        fake.OnCommand("OCNG", 3, Fields().U16(0).U16(obs2));
        fake.OnCommand("OCNG", 4, Fields().U16(5).U16(ill2));
        this->MarkSent();
        // Sets condition 0 to observer 1 and illuminant 23. The illuminant goes out as code 22,
        // while the second pair's codes, for example 1 and 23, are returned as they came.
        v5->SetObserverAndIlluminant(0, 1, 23);
        EXPECT_EQ(this->Sent(), (SentList{this->Command("OCNG_3", Fields()), this->Command("OCNG_4", Fields()),
                                          this->Command("OCNS_3", Fields().U16(1).U16(obs2)),
                                          this->Command("OCNS_4", Fields().U16(22).U16(ill2))}));
    }
    // Now the second condition is set. Its illuminant 0 is allowed and travels as 0, and the first
    // condition's code 0 is returned as read.
    fake.OnCommand("OCNG", 4, Fields().U16(0).U16(7));  // illuminants 1 and 7
    this->MarkSent();
    v5->SetObserverAndIlluminant(1, 0, 0);
    EXPECT_EQ(this->Sent().back(), this->Command("OCNS_4", Fields().U16(0).U16(0)));

    // Refused with nothing set: a condition number beyond 1 before anything
    // is exchanged; an observer or illuminant the same way by a Jekra, once
    // both pairs are read by a Lodrix.
    const std::vector<std::string> nothing, read = {"OCNG_3", "OCNG_4"};
    // The members are condition number, observer and illuminant. Illuminant 0 is refused for the
    // first condition only, 24 for both, observer 2 is refused, and so is condition number 2.
    for (const auto& c : {std::tuple{0, 0, 0}, {0, 0, 24}, {1, 2, 1}, {2, 0, 1}, {1, 0, 24}}) {
        // (Plain copies: the lambda below captures them.)
        const int num = std::get<0>(c), obs = std::get<1>(c), ill = std::get<2>(c);
        this->MarkSent();
        EXPECT_EQ(CodeOf([&] { v5->SetObserverAndIlluminant(num, obs, ill); }), -9953) << num << obs << ill;
        EXPECT_EQ(this->SentCodes(), num <= 1 && TypeParam::kReadsDisplayConditionsFirst ? read : nothing)
            << num << obs << ill;
    }

    int32_t ills[2] = {-1, -1};
    // Two different codes for the same illuminant: 22 in the first place and 23 in the second both
    // mean 23.
    fake.OnCommand("OCNG", 4, Fields().U16(22).U16(23));
    v5->GetDispCondIll(ills);
    EXPECT_EQ(ills[0], 23);
    EXPECT_EQ(ills[1], 23);
    ills[0] = ills[1] = -1;
    fake.OnCommand("OCNG", 4, Fields().U16(23).U16(0));
    EXPECT_EQ(CodeOf([&] { v5->GetDispCondIll(ills); }), -9952) << "no first illuminant has code 23";
    EXPECT_EQ(ills[0], -1) << "nothing written";
    // Here the first code is good and the second is not. Both are converted before either is
    // stored, so the caller never sees half a pair.
    fake.OnCommand("OCNG", 4, Fields().U16(0).U16(24));
    EXPECT_EQ(CodeOf([&] { v5->GetDispCondIll(ills); }), -9952);
    EXPECT_EQ(ills[0], -1) << "nothing written when the second fails";
    EXPECT_EQ(ills[1], -1);
    EXPECT_EQ(CodeOf([&] { v5->GetDispCondIll(nullptr); }), -9992);
}

TYPED_TEST(Protocol45DeviceOnline, VersionFiveResultStepsAndColourRequests) {
    using SentList = typename TestFixture::SentList;
    this->Start(6, 5);
    auto v5 = this->V5();
    ASSERT_NE(v5, nullptr);
    // The reply gives the measuring mode, the two observers and the two illuminants in that order.
    // Code 23 in the first illuminant's place has no match.
    this->fake_->OnCommand("JOBG", 3, Fields().U16(2).U16(1).U16(0).U16(23).U16(0).Zeros(14));
    this->fake_->OnCommand("JOBG", 5, Fields().U8(1).U8(1).U8(1).U8(1));
    VeltoJobStepResult r{};
    r.ill1 = -1;
    // Unlike the display-condition read, this one fills the result member by member, so what came
    // before the bad code stays written when it throws.
    EXPECT_EQ(CodeOf([&] { v5->GetJobStepForResult(1, 2, &r); }), -9952) << "code 23 for the first illuminant";
    EXPECT_EQ(r.meas_scie, 2);
    EXPECT_EQ(r.obs1, 1);
    EXPECT_EQ(r.obs2, 0);
    EXPECT_EQ(r.ill1, -1) << "three members written";

    // For each condition the reply has observer and illuminant, followed by three values for the
    // first condition and three for the second. The second condition's values therefore start at
    // 4.
    this->fake_->OnCommand("STVG", 4,
                           Fields().U16(0).U16(22).U16(1).U16(23).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6));
    // Mode 2 uses both data types, so the load sends two requests for target 9, with data numbers
    // 0 and 1.
    v5->TargetProperty.meas_scie = 2;
    v5->TargetProperty.data_attr = 1;
    this->MarkSent();
    v5->LoadTargetColorData(9);
    EXPECT_EQ(this->Sent(),
              (SentList{this->Command("STVG_4", Fields().U16(9).U16(0)), this->Command("STVG_4", Fields().U16(9).U16(1))}));
    EXPECT_EQ(v5->NerroCache.ColorData[0].at(1).cond.illl, 23);
    EXPECT_EQ(v5->NerroCache.ColorData[1].at(2).values[0], 4.0);
}

TYPED_TEST(Protocol45DeviceOnline, VersionFiveRequestsOnlyTheColourDataTheHeaderUses) {
    using SentList = typename TestFixture::SentList;
    this->Start(9, 5);
    // The load is called through the version-4 type on a version-5 device, and must still make the
    // version-5 requests.
    auto& v4 = *this->v4_;
    this->fake_->OnCommand("STVG", 4,
                           Fields().U16(0).U16(22).U16(1).U16(23).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6));
    v4.TargetProperty.meas_scie = 1;
    v4.TargetProperty.meas_uv = 0;
    v4.TargetProperty.data_attr = 1;
    v4.LoadTargetColorData(9);
    // Mode 1 without UV needs data type 2 alone, so only data number 1 is requested and it is
    // stored under key 2.
    EXPECT_EQ(this->Sent(), (SentList{this->Command("STVG_4", Fields().U16(9).U16(1))}));
    EXPECT_EQ(v4.NerroCache.ColorData[1].at(2).cond.illl, 23);
    EXPECT_EQ(v4.NerroCache.ColorData[1].at(2).values[0], 4.0);

    // UV setting 7 needs both data numbers although the measuring mode is still 1: the UV setting
    // takes precedence.
    v4.TargetProperty.meas_uv = 7;
    this->MarkSent();
    v4.LoadTargetColorData(9);
    EXPECT_EQ(this->Sent(),
              (SentList{this->Command("STVG_4", Fields().U16(9).U16(0)), this->Command("STVG_4", Fields().U16(9).U16(1))}));
}

}  // namespace
