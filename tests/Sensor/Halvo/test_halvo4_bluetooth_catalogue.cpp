// The ten Halvo protocol-4 Bluetooth classes against their index: code,
// variant, the one byte-string field with its length and offline key, the
// payload sizes and the secret mark of the PIN classes; and the wire image
// of a filled command.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo4Commands.h"
#include "support/CommandCatalogue.h"

namespace halvo4_bluetooth_catalogue {

struct Row {
    const char* name;
    std::function<std::unique_ptr<InstrumentCommand>()> make;
    const char* code;
    int variant;
    bool sets;
    std::size_t length;
    const char* key;
    bool secret;
};

#define BLT(CLS, CODE, VARIANT, SETS, LENGTH, KEY, SECRET) \
    Row{#CLS, [] { return std::unique_ptr<InstrumentCommand>(new CLS); }, CODE, VARIANT, SETS, LENGTH, KEY, SECRET}

const std::vector<Row> kRows = {
    BLT(Halvo_4_BLTG_0, "BLTG", 0, false, 8, "BLT_0_BluetoothPIN", true),
    BLT(Halvo_4_BLTG_1, "BLTG", 1, false, 12, "BLT_1_PrinterAddress", false),
    BLT(Halvo_4_BLTG_2, "BLTG", 2, false, 8, "BLT_2_PrinterPIN", true),
    BLT(Halvo_4_BLTG_3, "BLTG", 3, false, 12, "BLT_3_ScannerAddress", false),
    BLT(Halvo_4_BLTG_4, "BLTG", 4, false, 8, "BLT_4_ScannerPIN", true),
    BLT(Halvo_4_BLTS_0, "BLTS", 0, true, 8, "BLT_0_BluetoothPIN", true),
    BLT(Halvo_4_BLTS_1, "BLTS", 1, true, 12, "BLT_1_PrinterAddress", false),
    BLT(Halvo_4_BLTS_2, "BLTS", 2, true, 8, "BLT_2_PrinterPIN", true),
    BLT(Halvo_4_BLTS_3, "BLTS", 3, true, 12, "BLT_3_ScannerAddress", false),
    BLT(Halvo_4_BLTS_4, "BLTS", 4, true, 8, "BLT_4_ScannerPIN", true),
};
#undef BLT

TEST(Halvo4BluetoothCatalogue, EveryClassMatchesItsRow) {
    CommandCatalogue::ExpectIndexIsTheRegistry(kRows, {"Sensor/Halvo/Halvo4Bluetooth"});
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto cmd = row.make();
        EXPECT_EQ(CommandCodeToString(cmd->GetCode()), row.code);
        EXPECT_EQ(cmd->GetVariant(), row.variant);
        EXPECT_EQ(cmd->IsSecret(), row.secret);
        const auto block = cmd->GetIdBlock();
        const auto& fields = row.sets ? block->SendParams() : block->RecvParams();
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_TRUE((row.sets ? block->RecvParams() : block->SendParams()).empty());
        EXPECT_EQ(fields[0]->Kind(), ParamKind::Bytes);
        EXPECT_EQ(fields[0]->GetSize(), row.length);
        EXPECT_EQ(cmd->KeyOf(*fields[0]), row.key);
        const auto payload = cmd->MakeSendPayload();
        EXPECT_EQ(payload.size(), row.sets ? 4 + row.length : 4u);
        for (std::size_t i = 4; i < payload.size(); ++i) EXPECT_EQ(payload[i], 0) << "byte " << i;
    }
}

TEST(Halvo4BluetoothCatalogue, AFilledSetterSendsItsVariantAndBytes) {
    Halvo_4_BLTS_3 address;
    const std::string text = "0123456789AB";
    std::memcpy(address.ScannerAddress->bytes.data(), text.data(), 12);
    const auto payload = address.MakeSendPayload();
    std::vector<std::uint8_t> expected{3, 0, 0, 0};
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(payload, expected);

    Halvo_4_BLTG_4 pin;
    const std::vector<std::uint8_t> reply{4, 0, 0, 0, '1', '2', '3', '4', 0, 0, 0, 0};
    ASSERT_TRUE(pin.parse(pin.GetCode(), InstrumentStatus{}, reply));
    EXPECT_EQ(pin.ScannerPIN->bytes, (std::vector<std::uint8_t>{'1', '2', '3', '4', 0, 0, 0, 0}));
}

}  // namespace halvo4_bluetooth_catalogue
