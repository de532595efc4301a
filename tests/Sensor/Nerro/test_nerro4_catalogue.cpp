// The 37 Nerro protocol-4 classes against their table: code, variant, field
// counts, payload sizes and the secret mark of the PIN and pass-key
// classes; the field ranges that matter at the edges; and the wire image of
// the infrastructure setting.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Nerro/Nerro4Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using CommandCatalogue::Make;
using CommandCatalogue::Row;

// Compares the protocol-4 classes with a table, then looks closer at chosen fields and at one
// complete request. A row gives the fields sent, the fields returned, the bytes sent and the bytes
// returned, and the sizes count the four variant bytes. LANG_4 and LANS_4 show the sums: the write
// sends 8 fields in 126 bytes, while the read sends the one-byte InfraNo (5 bytes) and gets 7
// fields back in 125. The table feeds both catalogue helpers; the other tests build their own
// commands, so no state passes between tests.
const std::vector<Row> kRows = {
    SECRET(Nerro_4_BLTG_0, 0, 1, 4, 12),
    ROW(Nerro_4_BLTG_1, 0, 1, 4, 16),
    SECRET(Nerro_4_BLTG_2, 0, 1, 4, 12),
    ROW(Nerro_4_BLTG_3, 0, 1, 4, 16),
    SECRET(Nerro_4_BLTG_4, 0, 1, 4, 12),
    SECRET(Nerro_4_BLTS_0, 1, 0, 12, 4),
    ROW(Nerro_4_BLTS_1, 1, 0, 16, 4),
    SECRET(Nerro_4_BLTS_2, 1, 0, 12, 4),
    ROW(Nerro_4_BLTS_3, 1, 0, 16, 4),
    SECRET(Nerro_4_BLTS_4, 1, 0, 12, 4),
    ROW(Nerro_4_COMS_1, 1, 0, 6, 4),
    ROW(Nerro_4_COMS_5, 1, 0, 6, 4),
    ROW(Nerro_4_DEVG_23, 0, 1, 4, 6),
    ROW(Nerro_4_DEVS_23, 1, 0, 6, 4),
    ROW(Nerro_4_DEVS_25, 0, 0, 4, 4),
    ROW(Nerro_4_LANG_0, 0, 1, 4, 5),
    ROW(Nerro_4_LANG_1, 0, 1, 4, 8),
    SECRET(Nerro_4_LANG_2, 0, 4, 4, 84),
    ROW(Nerro_4_LANG_3, 0, 5, 4, 43),
    SECRET(Nerro_4_LANG_4, 1, 7, 5, 125),
    ROW(Nerro_4_LANG_5, 0, 3, 4, 7),
    ROW(Nerro_4_LANG_6, 0, 3, 4, 10),
    ROW(Nerro_4_LANG_7, 0, 1, 4, 5),
    ROW(Nerro_4_LANS_0, 1, 0, 5, 4),
    ROW(Nerro_4_LANS_1, 1, 0, 8, 4),
    SECRET(Nerro_4_LANS_2, 4, 0, 84, 4),
    ROW(Nerro_4_LANS_3, 5, 0, 43, 4),
    SECRET(Nerro_4_LANS_4, 8, 0, 126, 4),
    ROW(Nerro_4_LANS_5, 3, 0, 7, 4),
    ROW(Nerro_4_LANS_7, 1, 0, 5, 4),
    ROW(Nerro_4_dset_18, 1, 0, 6, 4),
    ROW(Nerro_4_lang_0, 1, 1, 6, 4 + 1024),
    ROW(Nerro_4_lang_2, 0, 1, 4, 6),
    ROW(Nerro_4_lang_4, 0, 1, 4, 5),
    ROW(Nerro_4_lang_5, 1, 6, 5, 26),
    ROW(Nerro_4_lans_0, 1, 0, 4 + 1024, 4),
    ROW(Nerro_4_lans_2, 1, 0, 6, 4),
};

TEST(Nerro4Catalogue, EveryClassMatchesItsRow) {
    CommandCatalogue::ExpectIndexIsTheRegistry(kRows, {"Sensor/Nerro/Nerro4"});
    CommandCatalogue::CheckRows(kRows, "Nerro_4_");
}

TEST(Nerro4Catalogue, FieldNamesAndDeclaredRanges) {
    struct Expect {
        std::unique_ptr<InstrumentCommand> cmd;
        std::size_t index;
        const char* name;
        double lo, hi;
    };
    // A plain array lets the move-only elements be built in place; a std::vector filled from a
    // braced list would have to copy them, which unique_ptr forbids.
    const Expect fields[] = {
        {Make<Nerro_4_LANS_0>()(), 0, "LanEnable", 0, 6},
        {Make<Nerro_4_LANS_1>()(), 0, "LanPort", 1024, 49151},
        {Make<Nerro_4_LANS_3>()(), 0, "ControlChannel", 0, 14},
        {Make<Nerro_4_LANS_3>()(), 1, "BeaconInterval", 100, 1000},
        {Make<Nerro_4_LANS_3>()(), 2, "DTIMperiod", 1, 255},
        {Make<Nerro_4_LANG_4>()(), 0, "InfraNo", 1, 4},
        {Make<Nerro_4_LANS_4>()(), 2, "SecurityTypeI", 0, 2},
        {Make<Nerro_4_LANS_7>()(), 0, "BluetoothPowerLevel", 1, 14},
        {Make<Nerro_4_dset_18>()(), 0, "TestValue", -1000, 1000},
        {Make<Nerro_4_lang_0>()(), 0, "TestDataNo", 0, 255},
        {Make<Nerro_4_lang_5>()(), 0, "LogNo", 0, 9},
        {Make<Nerro_4_DEVS_23>()(), 0, "WakeOnModeOnOff", 0, 1},
    };
    for (const Expect& e : fields) {
        SCOPED_TRACE(e.name);
        const Param& p = e.cmd->ParamAt(e.index);
        EXPECT_STREQ(p.Name(), e.name);
        // Stops here if no range was declared, since min and max would then mean nothing. Being
        // fatal, it also ends the test before the remaining entries.
        ASSERT_TRUE(p.Range().set);
        EXPECT_EQ(p.Range().min, e.lo);
        EXPECT_EQ(p.Range().max, e.hi);
    }
    Nerro_4_lang_4 header;
    EXPECT_STREQ(header.ParamAt(0).Name(), "LogHeader");
    Nerro_4_lang_5 log;
    const char* logNames[] = {"LogNo", "LogValue1", "LogValue2", "LogValue3", "LogMemo1", "LogValue4", "LogMemo2"};
    // The index counts sent fields before returned ones: LogNo is the one sent, and the six names
    // after it belong to the reply.
    for (std::size_t i = 0; i < std::size(logNames); ++i) EXPECT_STREQ(log.ParamAt(i).Name(), logNames[i]);
    EXPECT_EQ(log.MakeSendPayload(), (std::vector<std::uint8_t>{5, 0, 0, 0, 0})) << "a fresh LogNo of 0";
    Nerro_4_COMS_5 mode;
    EXPECT_FALSE(mode.ParamAt(0).Range().set) << "any operation mode value is stored";
}

TEST(Nerro4Catalogue, InfrastructureSettingWireImage) {
    Nerro_4_LANS_4 c;
    c.SetCheckedScalar(0, 2, 1, 4);
    c.SetCheckedScalar(1, 1, 0, 1);
    c.SetCheckedScalar(2, 2, 0, 2);
    c.Ssid->SetText("Net");
    // The passkey holds at most 63 characters, so 64 is refused and 63 fills the field to its last
    // byte.
    EXPECT_THROW(c.Passkey->SetText(std::string(64, 'k')), VeltoSensorCommandArgumentException);
    c.Passkey->SetText(std::string(63, 'k'));
    const auto payload = c.MakeSendPayload();
    // Fatal, because the checks below index up to byte 125.
    ASSERT_EQ(payload.size(), 126u);
    EXPECT_EQ(std::vector<std::uint8_t>(payload.begin(), payload.begin() + 7),
              (std::vector<std::uint8_t>{4, 0, 0, 0, 2, 1, 2}));
    // The SSID starts at byte 31 and the passkey at byte 63, which leaves 32 bytes for the name.
    // Sixty-three passkey characters then end at 125, the last byte.
    EXPECT_EQ(payload[31], 'N');
    EXPECT_EQ(payload[34], 0) << "zeros after the SSID";
    EXPECT_EQ(payload[63], 'k');
    EXPECT_EQ(payload[125], 'k');
}

}  // namespace
