// What the opening of the reference says of refused calls, tested on every
// simulated model through the exported functions: a refused call leaves the
// instrument's settings as they were.  Every setter that takes integers
// alone is given values far outside every range, in each of its integer
// arguments; the simulated instrument's whole map is compared before and
// after.  The only writes before a refusal are the mask detection of
// VeltoSDK_SetMeasurementArea on the models that detect masks (an absent
// entry written as the 0 it reads as); the only setters that take such values are the ones whose comments
// say so (the wireless models' local operation mode, Wexo's angle bits).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_refusals_offline {

// The setters whose comments say they take any such value.
bool TakesAnyValue(std::string_view function, const std::string& model) {
    if (function == "VeltoSDK_SetMeasurementAngle") return ListNames("Wexo", model);  // the higher bits are ignored
    if (function == "VeltoSDK_SetOperationMode")                                   // every value but 1 is local
        return ListNames("Halvo_4+ Nerro_4+ Lodrix_4+ Jekra_4+ Dorvo_3+ Wexo_3+ Brask Tavik", model);
    return false;
}

// Setters outside the instrument's settings: the simulator's own switches.
bool Simulator(std::string_view function) {
    return function == "VeltoSDK_SetWarning" || function == "VeltoSDK_SetErrorCode";
}

class RefusedCalls : public HalvoApiTest {};

TEST_F(RefusedCalls, ARefusedIntegerSetterLeavesTheSettingsAsTheyWere) {
    int setters = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const InstrumentFunction& f : kInstrumentFunctions) {
            const std::string_view name = f.name;
            const std::string_view kinds = f.parameters;
            if (name.rfind("VeltoSDK_Set", 0) != 0 || Simulator(name)) continue;
            if (kinds != "i" && kinds != "ii") continue;
            if (model == AllSimulatedModels().front()) ++setters;
            for (int position = 0; position < static_cast<int>(kinds.size()); ++position) {
                for (double value : {-12345.0, 70000.0}) {
                    SCOPED_TRACE(::testing::Message() << model << " " << name << " argument " << position << " = "
                                                      << value);
                    const std::map<std::string, std::string> before = Map();
                    const int rc = f.callWith(no, {{position, value}});
                    if (rc == VELTO_RET_OK || rc == VELTO_RET_WARNING) {
                        EXPECT_TRUE(TakesAnyValue(name, model)) << "taken: " << rc;
                        continue;
                    }
                    std::map<std::string, std::string> after = Map();
                    if (name == "VeltoSDK_SetMeasurementArea" && ListNames("Rilko Sultor Quibra Ulvex Vardix", model) &&
                        !before.count("MCN_24_MeasCondDetectMask")) {
                        EXPECT_EQ(after["MCN_24_MeasCondDetectMask"], "0");
                        after.erase("MCN_24_MeasCondDetectMask");
                    }
                    EXPECT_EQ(after, before) << "refused with " << rc;
                }
            }
        }
    }
    EXPECT_GT(setters, 50) << "the integer setters of the table";
}

}  // namespace reference_claims_refusals_offline
}  // namespace velto::test
