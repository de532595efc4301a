// Metric ids outside every counter group (1 to 500) and every function code
// (1000 and above, each model's own), on every simulated model through the
// exported functions: VeltoSDK_GetMetrics and VeltoSDK_SetMetrics refuse
// them with 25 before anything is sent (the exchange watch records no
// command), the getter's output and the simulated map stay as they were.
// The ids below 1 once went to the measurement group on the camera models,
// which read it before the refusal.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ScriptedModel.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace metric_ids_offline {

// The ids: negative ones, zero, and ids above every group and every
// function code; 66536 and 67087 are 1000 and 1551 (function codes of
// most models) taken modulo 65536, as a cast to the instrument's 16-bit
// function number would take them.
const struct {
    int id;
    const char* what;
} kOutsideIds[] = {
    {INT_MIN, "the lowest int"}, {-100, "a negative id"}, {-1, "minus one"}, {0, "zero"},
    {66536, "1000 + 65536"},     {67087, "1551 + 65536"},  {1000000, "a million"}, {INT_MAX, "the highest int"},
};

class MetricIds : public HalvoApiTest {
protected:
    const ExchangeRecorder recorder_;
};

TEST_F(MetricIds, AnIdOutsideTheGroupsAndTheFunctionCodesIsRefusedBeforeAnythingIsSent) {
    int models = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ++models;
        const std::string before = Snapshot();
        for (const auto& c : kOutsideIds) {
            SCOPED_TRACE(model + ", id " + std::to_string(c.id) + " (" + c.what + ")");
            int32_t value = -7;
            int code = 0;
            std::vector<std::string> sent = SentDuring([&] { return VeltoSDK_GetMetrics(no, c.id, &value); }, code);
            EXPECT_EQ(code, VELTO_RET_BAD_PARAM) << "GetMetrics";
            EXPECT_TRUE(sent.empty()) << "GetMetrics sent " << sent.front();
            EXPECT_EQ(value, -7) << "GetMetrics wrote its output";
            for (const int count : {0, 5}) {
                sent = SentDuring([&] { return VeltoSDK_SetMetrics(no, c.id, count); }, code);
                EXPECT_EQ(code, VELTO_RET_BAD_PARAM) << "SetMetrics to " << count;
                EXPECT_TRUE(sent.empty()) << "SetMetrics to " << count << " sent " << sent.front();
            }
        }
        EXPECT_EQ(Snapshot(), before) << model << ": the simulated instrument changed";
        // A kept counter still answers (the refusals above are the ids').
        int32_t value = -7;
        EXPECT_EQ(VeltoSDK_GetMetrics(no, 1, &value), VELTO_RET_OK) << model;
    }
    EXPECT_EQ(models, static_cast<int>(AllSimulatedModels().size()));
    EXPECT_GE(models, 37);
}

}  // namespace metric_ids_offline
}  // namespace velto::test
