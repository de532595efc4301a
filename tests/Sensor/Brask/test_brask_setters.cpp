// Range-checked stores of the Brask protocol-1 request fields: the named
// setters and their tables (index codes, key flags, factor lists, spectra,
// count lists, identifiers), the declared ranges the device and the
// offline responders write with; edges accepted, values just outside
// refused (full values before narrowing), the field unchanged after a
// refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/Brask/Brask1CustomIndex.h"
#include "Sensor/Brask/Brask1Jobs.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// Entry k of CustomIndexSetters writes field k of CDPS_0 and nothing else;
// entry i of JobResultIndexSetters writes field 7 + i of JOBS_3.  Both
// store -44 and 32 and refuse -45, 33 and 65492 (-44 only after
// narrowing to 16 bits), the field keeping its value.
TEST(BraskSetters, IndexSetterTablesWriteTheirFieldsWithinMinus44To32) {
    const struct {
        const char* label;
        Maker make;
        const BraskIndexSetter* table;
        std::size_t entries, firstField;
    } tables[] = {
        {"CustomIndexSetters", Make<Brask_1_CDPS_0>(), CustomIndexSetters, 14, 0},
        {"JobResultIndexSetters", Make<Brask_1_JOBS_3>(), JobResultIndexSetters, 7, 7},
    };
    EXPECT_EQ(std::size(CustomIndexSetters), 14u);
    EXPECT_EQ(std::size(JobResultIndexSetters), 7u);
    for (const auto& t : tables) {
        for (std::size_t k = 0; k < t.entries; ++k) {
            SCOPED_TRACE(std::string(t.label) + " entry " + std::to_string(k));
            const auto cmd = t.make();
            const std::size_t field = t.firstField + k;
            const BraskIndexSetter set = t.table[k];
            EXPECT_EQ(cmd->ParamAt(field).Name(), "Custom" + std::to_string(k + 1));
            CheckBounds(*cmd, [&](InstrumentCommand& c, double v) { (c.*set)(static_cast<std::int64_t>(v)); },
                        field, cmd->ParamAt(field).Name(), -44, 32, -45, 33, 8);
            ExpectRefused([&] { ((*cmd).*set)(65492); }, "65492");
            EXPECT_EQ(ScalarValue(cmd->ParamAt(field)), 32);
            for (std::size_t other = 0; other < cmd->ParamCount(); ++other)
                if (other != field && cmd->ParamAt(other).Kind() != ParamKind::Bytes)
                    EXPECT_EQ(ScalarValue(cmd->ParamAt(other)), 0) << cmd->ParamAt(other).Name();
        }
    }
}

}  // namespace
