// The Nerro protocol-2 job-step classes: their field counts and wire sizes,
// a fresh operation step, the signed item codes of a result reply and the
// protocol-2 bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Sensor/Nerro/Nerro2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

TEST(Nerro2Jobs, EveryClassMatchesItsLayout) {
    // Each write carries the fields its read sends plus those the reply returns, with the 4-byte
    // variant counted once. For JOBG_2 and JOBS_2 that is 2 + 10 = 12 fields and 8 + 148 - 4 = 152
    // bytes.
    CheckRows({ROW(Nerro_2_JOBG_2, 2, 10, 8, 148), WRITE(Nerro_2_JOBS_2, 12, 152), ROW(Nerro_2_JOBG_3, 2, 12, 8, 28),
               WRITE(Nerro_2_JOBS_3, 14, 32), ROW(Nerro_2_JOBG_5, 2, 4, 8, 8), WRITE(Nerro_2_JOBS_5, 6, 12)},
              "Nerro_2_");
}

TEST(Nerro2Jobs, FreshOperationStepIsZeroBytesAfterTheVariant) {
    // Zero is expected even for DispCondTargetNo, whose declared minimum is 1: a fresh field is
    // sent as it stands.
    Bytes expected(152, 0);
    expected[0] = 2;
    CheckWireCases({{"JOBS_2", Built<Nerro_2_JOBS_2>([](auto&) {}), expected}});
}

TEST(Nerro2Jobs, ResultReplyItemCodesAreSigned) {
    Nerro_2_JOBG_3 reply;
    Bytes p(28, 0);
    p[0] = 3;
    // Low byte first, these two bytes form 0xFFDE, which is 65502 unsigned and 65502 - 65536 = -34
    // signed. Custom7 lies six 2-byte items further on, at 14 + 12 = 26.
    p[14] = 0xDE;  // Custom1 = 0xFFDE
    p[15] = 0xFF;
    p[26] = 31;  // Custom7
    ASSERT_TRUE(reply.parse(reply.GetCode(), kOk, p));
    EXPECT_EQ(reply.Custom1->value, -34);
    EXPECT_EQ(reply.Custom7->value, 31);
}

TEST(Nerro2Jobs, ProtocolTwoBounds) {
    Nerro_2_JOBS_2 op;
    EXPECT_EQ(op.MeasCondUV->Range().max, 2.0);
    EXPECT_EQ(op.DispCondTargetNo->Range().min, 1.0);
    EXPECT_EQ(op.DispCondTargetNo->Range().max, 1000.0);
    Nerro_2_JOBS_3 result;
    EXPECT_EQ(result.Custom1->Range().min, -34.0);
    EXPECT_EQ(result.Custom7->Range().max, 31.0);
    // The flags take one byte each. Setting enable_mes and enable_end marks bytes 8 and 11, the
    // latter being the last byte of the payload.
    Nerro_2_JOBS_5 flags;
    flags.enable_mes->value = 1;
    flags.enable_end->value = 1;
    Bytes expected(12, 0);
    expected[0] = 5;
    expected[8] = 1;
    expected[11] = 1;
    EXPECT_EQ(flags.MakeSendPayload(), expected);
}

}  // namespace
