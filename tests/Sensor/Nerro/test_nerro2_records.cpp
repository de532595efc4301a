// The Nerro protocol-2 target, sample and custom-index classes: their field
// counts and wire sizes, fresh payloads, the UV and custom-code bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Errors/VeltoException.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

TEST(Nerro2Records, EveryClassMatchesItsLayout) {
    // A write is longer than the matching reply by the field that the read sends. STVG_2 sends one
    // 2-byte field after the variant, so STVS_2 has 17 + 1 = 18 fields and 69 + 2 = 71 bytes.
    CheckRows({ROW(Nerro_2_STVG_2, 1, 17, 6, 69), WRITE(Nerro_2_STVS_2, 18, 71), ROW(Nerro_2_STVG_8, 1, 1, 6, 6),
               WRITE(Nerro_2_STVS_8, 2, 8), WRITE(Nerro_2_VALS_10, 17, 67), ROW(Nerro_2_VALG_12, 1, 3, 6, 42),
               WRITE(Nerro_2_VALS_12, 4, 44), ROW(Nerro_2_VALG_100, 1, 3, 6, 320), WRITE(Nerro_2_VALS_100, 4, 322),
               READ(Nerro_2_CDPG_0, 14, 32), WRITE(Nerro_2_CDPS_0, 14, 32)},
              "Nerro_2_");
}

// Builds the 4-byte variant followed by count zero bytes, so count leaves the variant out: (2, 67)
// gives the 71 bytes of STVS_2. Only the low byte of the variant is filled in, which limits it to
// 0 to 255.
Bytes ZerosAfterVariant(int variant, std::size_t count) {
    Bytes b(4 + count, 0);
    b[0] = static_cast<std::uint8_t>(variant);
    return b;
}

TEST(Nerro2Records, FreshWritesAreZeroBytesAfterTheVariant) {
    CheckWireCases({
        {"STVS_2", Built<Nerro_2_STVS_2>([](auto&) {}), ZerosAfterVariant(2, 67)},
        {"VALS_100", Built<Nerro_2_VALS_100>([](auto&) {}), ZerosAfterVariant(100, 318)},
        {"VALS_12", Built<Nerro_2_VALS_12>([](auto&) {}), ZerosAfterVariant(12, 40)},
        {"CDPS_0", Built<Nerro_2_CDPS_0>([](auto&) {}), ZerosAfterVariant(0, 28)},
        {"VALS_10", Built<Nerro_2_VALS_10>([](auto&) {}), ZerosAfterVariant(10, 63)},
    });
}

TEST(Nerro2Records, ReadAndWriteLayoutsAgree) {
    Nerro_2_STVG_2 targetGet;
    Nerro_2_STVS_2 targetSet;
    ExpectFieldsAgree(targetGet, targetSet);
    Nerro_2_VALG_10 sampleGet;
    Nerro_2_VALS_10 sampleSet;
    ExpectFieldsAgree(sampleGet, sampleSet);
    Nerro_2_CDPG_0 customGet;
    Nerro_2_CDPS_0 customSet;
    ExpectFieldsAgree(customGet, customSet);
}

TEST(Nerro2Records, UvCodesStopAtTwoAndCustomCodesSpanMinus34To31) {
    Nerro_2_STVS_2 header;
    // Storing 2 first gives the field a value other than its initial one, so a refusal that reset
    // the field would be noticed as well as one that stored the 3.
    SetDeclared(header, 13, 2);
    EXPECT_EQ(header.MeasCondUV->value, 2);
    ExpectRefused([&] { SetDeclared(header, 13, 3); }, "UV 3");
    EXPECT_EQ(header.MeasCondUV->value, 2);
    Nerro_2_VALS_10 sample;
    EXPECT_EQ(sample.MeasCondUV->Range().max, 2.0);
    EXPECT_EQ(sample.LinkTargetNo->Range().min, 1.0);
    EXPECT_EQ(sample.LinkTargetNo->Range().max, 1000.0);

    Nerro_2_CDPS_0 custom;
    // Positions 0 and 13 are the first and last of the fourteen codes. They are set by position
    // and read back by name, which also checks that the two agree.
    SetDeclared(custom, 0, -34);
    SetDeclared(custom, 13, 31);
    EXPECT_EQ(custom.Custom1->value, -34);
    EXPECT_EQ(custom.Custom14->value, 31);
    ExpectRefused([&] { SetDeclared(custom, 0, -35); }, "-35");
    ExpectRefused([&] { SetDeclared(custom, 13, 32); }, "32");
    EXPECT_EQ(custom.Custom14->value, 31);
    // Each code takes two bytes after the variant, so Custom14 starts at 4 + 13 * 2 = 30. The -34
    // becomes 0xFFDE, low byte first, while 31 leaves its high byte zero. Comparing the whole
    // payload also shows that the refused -35 and 32 did not reach it.
    Bytes expected = ZerosAfterVariant(0, 28);
    expected[4] = 0xDE;  // -34
    expected[5] = 0xFF;
    expected[30] = 31;
    EXPECT_EQ(custom.MakeSendPayload(), expected);
}

}  // namespace
