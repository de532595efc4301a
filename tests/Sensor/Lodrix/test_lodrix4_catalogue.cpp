// The 37 Lodrix protocol-4 classes against their table: code, variant, field
// counts, payload sizes and the secret mark of the PIN and pass-key classes;
// the Lodrix field names; the setter bounds at their edges; and the wire
// images of a short PIN, the shutdown order, the ad-hoc setting and the test
// value.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Lodrix/Lodrix4Commands.h"
#include "support/CommandCatalogue.h"
#include "support/ExceptionCode.h"
#include "support/CatalogueRows.h"

namespace {

using CommandCatalogue::Make;
using CommandCatalogue::Row;
using Bytes = std::vector<std::uint8_t>;
using velto::test::CodeOf;

const std::vector<Row> kRows = {
    SECRET(Lodrix_4_BLTG_0, 0, 1, 4, 12),
    ROW(Lodrix_4_BLTG_1, 0, 1, 4, 16),
    SECRET(Lodrix_4_BLTG_2, 0, 1, 4, 12),
    ROW(Lodrix_4_BLTG_3, 0, 1, 4, 16),
    SECRET(Lodrix_4_BLTG_4, 0, 1, 4, 12),
    SECRET(Lodrix_4_BLTS_0, 1, 0, 12, 4),
    ROW(Lodrix_4_BLTS_1, 1, 0, 16, 4),
    SECRET(Lodrix_4_BLTS_2, 1, 0, 12, 4),
    ROW(Lodrix_4_BLTS_3, 1, 0, 16, 4),
    SECRET(Lodrix_4_BLTS_4, 1, 0, 12, 4),
    ROW(Lodrix_4_COMS_1, 1, 0, 6, 4),
    ROW(Lodrix_4_COMS_5, 1, 0, 6, 4),
    ROW(Lodrix_4_DEVG_23, 0, 1, 4, 6),
    ROW(Lodrix_4_DEVS_23, 1, 0, 6, 4),
    ROW(Lodrix_4_DEVS_25, 0, 0, 4, 4),
    ROW(Lodrix_4_LANG_0, 0, 1, 4, 5),
    ROW(Lodrix_4_LANG_1, 0, 1, 4, 8),
    SECRET(Lodrix_4_LANG_2, 0, 4, 4, 84),
    ROW(Lodrix_4_LANG_3, 0, 5, 4, 43),
    SECRET(Lodrix_4_LANG_4, 1, 7, 5, 125),
    ROW(Lodrix_4_LANG_5, 0, 3, 4, 7),
    ROW(Lodrix_4_LANG_6, 0, 3, 4, 10),
    ROW(Lodrix_4_LANG_7, 0, 1, 4, 5),
    ROW(Lodrix_4_LANS_0, 1, 0, 5, 4),
    ROW(Lodrix_4_LANS_1, 1, 0, 8, 4),
    SECRET(Lodrix_4_LANS_2, 4, 0, 84, 4),
    ROW(Lodrix_4_LANS_3, 5, 0, 43, 4),
    SECRET(Lodrix_4_LANS_4, 8, 0, 126, 4),
    ROW(Lodrix_4_LANS_5, 3, 0, 7, 4),
    ROW(Lodrix_4_LANS_7, 1, 0, 5, 4),
    ROW(Lodrix_4_dset_18, 1, 0, 6, 4),
    ROW(Lodrix_4_lang_0, 1, 1, 6, 1028),
    ROW(Lodrix_4_lang_2, 0, 1, 4, 6),
    ROW(Lodrix_4_lang_4, 0, 1, 4, 5),
    ROW(Lodrix_4_lang_5, 1, 6, 5, 26),
    ROW(Lodrix_4_lans_0, 1, 0, 1028, 4),
    ROW(Lodrix_4_lans_2, 1, 0, 6, 4),
};

TEST(Lodrix4Catalogue, EveryClassMatchesItsRow) {
    CommandCatalogue::ExpectIndexIsTheRegistry(kRows, {"Sensor/Lodrix/Lodrix4"});
    CommandCatalogue::CheckRows(kRows, "Lodrix_4_");
}

TEST(Lodrix4Catalogue, TheLodrixFieldNames) {
    const struct {
        std::unique_ptr<InstrumentCommand> cmd;
        std::vector<const char*> names;
    } classes[] = {
        {Make<Lodrix_4_LANG_4>()(), {"SettingNo", "DHCP", "SecurityTypeI", "IpAddress", "SubnetMask",
                                     "DefaultGateway", "Ssid", "Passkey"}},
        {Make<Lodrix_4_lang_0>()(), {"Request", "TestData"}},
        {Make<Lodrix_4_lans_2>()(), {"Rssi"}},
        {Make<Lodrix_4_lang_4>()(), {"LogValue0"}},
        {Make<Lodrix_4_lang_5>()(),
         {"LogNo", "LogValue1", "LogValue2", "LogValue3", "MemoBytes1", "LogValue4", "MemoBytes2"}},
        {Make<Lodrix_4_BLTS_0>()(), {"BluetoothPIN"}},
        {Make<Lodrix_4_BLTG_3>()(), {"ScannerAddress"}},
        {Make<Lodrix_4_COMS_5>()(), {"OperationMode"}},
    };
    for (const auto& c : classes) {
        for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_STREQ(c.cmd->ParamAt(i).Name(), c.names[i]);
    }
}

// Each scalar setter at the edges of its bound: the values outside are
// refused with -9992 and leave the field as it was.
TEST(Lodrix4Catalogue, SetterBoundsAtTheirEdges) {
    const struct {
        std::unique_ptr<InstrumentCommand> cmd;
        std::size_t index;
        double lo, hi;
    } fields[] = {
        {Make<Lodrix_4_LANS_0>()(), 0, 0, 6},         {Make<Lodrix_4_LANS_1>()(), 0, 1024, 49151},
        {Make<Lodrix_4_LANS_2>()(), 2, 0, 1},         {Make<Lodrix_4_LANS_3>()(), 0, 0, 14},
        {Make<Lodrix_4_LANS_3>()(), 1, 100, 1000},    {Make<Lodrix_4_LANS_3>()(), 2, 1, 255},
        {Make<Lodrix_4_LANS_3>()(), 4, 0, 255},       {Make<Lodrix_4_LANG_4>()(), 0, 1, 4},
        {Make<Lodrix_4_LANS_4>()(), 1, 0, 1},         {Make<Lodrix_4_LANS_4>()(), 2, 0, 2},
        {Make<Lodrix_4_LANS_5>()(), 0, 0, 2},         {Make<Lodrix_4_LANS_5>()(), 1, 0, 2},
        {Make<Lodrix_4_LANS_5>()(), 2, 0, 20},        {Make<Lodrix_4_LANS_7>()(), 0, 1, 14},
        {Make<Lodrix_4_dset_18>()(), 0, -1000, 1000}, {Make<Lodrix_4_lang_0>()(), 0, 0, 255},
        {Make<Lodrix_4_lang_5>()(), 0, 0, 9},         {Make<Lodrix_4_DEVS_23>()(), 0, 0, 1},
        {Make<Lodrix_4_DEVG_23>()(), 0, 0, 1},        {Make<Lodrix_4_COMS_5>()(), 0, 0, 1},
    };
    for (const auto& f : fields) {
        const Param& p = f.cmd->ParamAt(f.index);
        SCOPED_TRACE(std::string(p.Name()) + " of " + CommandCodeToString(f.cmd->GetCode()));
        ASSERT_TRUE(p.Range().set);
        EXPECT_EQ(p.Range().min, f.lo);
        EXPECT_EQ(p.Range().max, f.hi);
        f.cmd->SetCheckedScalar(f.index, f.lo, p.Range().min, p.Range().max);
        f.cmd->SetCheckedScalar(f.index, f.hi, p.Range().min, p.Range().max);
        const Bytes before = f.cmd->MakeSendPayload();
        for (double out : {f.lo - 1, f.hi + 1})
            EXPECT_EQ(CodeOf([&] { f.cmd->SetCheckedScalar(f.index, out, p.Range().min, p.Range().max); }), -9992)
                << out;
        EXPECT_EQ(f.cmd->MakeSendPayload(), before) << "the refused value is not stored";
    }
    Lodrix_4_COMS_1 remote;
    EXPECT_FALSE(remote.ParamAt(0).Range().set) << "the remote mode takes any 16-bit value";
}

TEST(Lodrix4Catalogue, WireImages) {
    Lodrix_4_BLTS_0 pin;
    pin.BluetoothPIN->SetText("4821");
    EXPECT_EQ(pin.MakeSendPayload(), (Bytes{0, 0, 0, 0, '4', '8', '2', '1', 0, 0, 0, 0}));
    EXPECT_EQ(CodeOf([&] { pin.BluetoothPIN->SetText("123456789"); }), -9992);
    EXPECT_EQ(pin.MakeSendPayload().size(), 12u);
    EXPECT_EQ(pin.MakeSendPayload()[4], '4') << "a refused PIN leaves the earlier one";

    EXPECT_EQ(Lodrix_4_DEVS_25().MakeSendPayload(), (Bytes{0x19, 0, 0, 0}));

    Lodrix_4_LANS_2 adhoc;
    adhoc.SetCheckedArray(0, {192, 168, 0, 10}, 0, 255);
    adhoc.SetCheckedArray(1, {255, 255, 255, 0}, 0, 255);
    adhoc.SetCheckedScalar(2, 1, 0, 1);
    adhoc.Passkey->SetText("k3yW0rd!");
    Bytes expected{2, 0, 0, 0, 0xC0, 0, 0xA8, 0, 0, 0, 0x0A, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 1};
    for (char ch : std::string("k3yW0rd!")) expected.push_back(static_cast<std::uint8_t>(ch));
    expected.resize(84, 0);
    EXPECT_EQ(adhoc.MakeSendPayload(), expected);

    Lodrix_4_dset_18 value;
    value.SetCheckedScalar(0, -1000, -1000, 1000);
    EXPECT_EQ(value.MakeSendPayload(), (Bytes{18, 0, 0, 0, 0x18, 0xFC}));
    value.SetCheckedScalar(0, 1000, -1000, 1000);
    EXPECT_EQ(value.MakeSendPayload(), (Bytes{18, 0, 0, 0, 0xE8, 0x03}));

    Lodrix_4_LANG_4 infra;
    infra.SetCheckedScalar(0, 3, 1, 4);
    EXPECT_EQ(infra.MakeSendPayload(), (Bytes{4, 0, 0, 0, 3})) << "the setting number goes with the read";
    EXPECT_EQ(Lodrix_4_lans_2().MakeSendPayload(), (Bytes{2, 0, 0, 0, 0, 0}));
}

}  // namespace
