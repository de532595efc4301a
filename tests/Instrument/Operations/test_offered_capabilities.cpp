// A model's capability lists leave out the values whose function its rows
// refuse: a mode with gloss on a model without the gloss calibration (a
// family built on Nerro that refuses it keeps Nerro's class, which fills the
// modes 0 to 3 in), the user calibration switched on on a model without the
// user calibration, and nothing on a model that offers them or that the
// table does not know; the setter of such a value refuses it there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Instrument/Operations/OfferedCapabilities.h"

namespace offered_capabilities {
namespace {

using velto::offered::ModelOf;

// (Read element by element through the packed record: a pointer into it
// need not be aligned.)
std::vector<int> List(const CapabilityList& c) {
    std::vector<int> out;
    for (std::int32_t i = 0; i < c.cap_size; ++i) out.push_back(std::int32_t{c.list[i]});
    return out;
}

TEST(OfferedCapabilities, AModelListsNoValueWhoseFunctionItRefuses) {
    const struct {
        const char* what;
        velto::offered::Model model;
        std::vector<int> modes;
        std::vector<int> user;
    } cases[] = {
        {"offers the gloss and the user calibration", ModelOf("Nerro", 5), {0, 1, 2, 3}, {0, 1}},
        {"refuses the gloss calibration", ModelOf("Quibra", 2), {1, 3}, {0, 1}},
        {"refuses both", ModelOf("Wexo", 3), {1, 3}, {0}},
        {"a product the table does not know", ModelOf("ZzNoSuchProduct", 1), {0, 1, 2, 3}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapabilityList records[kCapabilityCount] = {};
        SetCapabilityList(&records[CAP_MEAS_MODE], 0, 1, 2, 3, kCapEnd);
        SetCapabilityList(&records[CAP_SPECULAR_COMPONENT], 0, 1, 2, kCapEnd);
        SetCapabilityList(&records[CAP_USER_CALIBRATION], 0, 1, kCapEnd);
        velto::offered::LeaveOutWhatTheModelRefuses(records, c.model);
        EXPECT_EQ(List(records[CAP_MEAS_MODE]), c.modes);
        const std::int32_t behind = records[CAP_MEAS_MODE].list[c.modes.size()];  // (a packed record's)
        EXPECT_EQ(behind, 0) << "the entry behind the list is cleared";
        EXPECT_EQ(List(records[CAP_USER_CALIBRATION]), c.user);
        EXPECT_EQ(List(records[CAP_SPECULAR_COMPONENT]), (std::vector<int>{0, 1, 2})) << "a list no value of needs it";
    }
}

// The setter of each value leading into a state refuses it where its list
// leaves it out: the entry a value is refused by names the state and the
// calibration the model lacks; a value of a state the model leaves, a
// setter of no such value and a product the table does not know have none.
TEST(OfferedCapabilities, ASetterRefusesTheValuesItsModelsListLeavesOut) {
    using velto::offered::SetsValuesNeedingFunctions;
    using velto::offered::ValueItCannotLeave;
    const struct {
        const char* what;
        velto::offered::Model model;
        const char* setter;
        std::int32_t value;
        const char* needs;  // the calibration it lacks, or null: taken
    } cases[] = {
        {"colour and gloss, with the gloss calibration", ModelOf("Nerro", 5), "SetMeasurementMode", 0, nullptr},
        {"colour and gloss, without it", ModelOf("Lodrix", 5), "SetMeasurementMode", 0, "PerformGlossCalibration"},
        {"gloss alone, without it", ModelOf("Lodrix", 5), "SetMeasurementMode", 2, "PerformGlossCalibration"},
        {"colour alone, without it", ModelOf("Lodrix", 5), "SetMeasurementMode", 1, nullptr},
        {"user calibration on, with it", ModelOf("Vardix", 0), "SetUserCalibrationEnable", 1, nullptr},
        {"user calibration on, without it", ModelOf("Wexo", 3), "SetUserCalibrationEnable", 1,
         "PerformUserCalibration"},
        {"user calibration off, without it", ModelOf("Wexo", 3), "SetUserCalibrationEnable", 0, nullptr},
        {"a setter of no such value", ModelOf("Wexo", 3), "SetUv", 1, nullptr},
        {"a product the table does not know", ModelOf("ZzNoSuchProduct", 1), "SetUserCalibrationEnable", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const velto::offered::ValueNeedingFunction* need = ValueItCannotLeave(c.setter, c.value, c.model);
        ASSERT_EQ(need != nullptr, c.needs != nullptr);
        if (need == nullptr) continue;
        EXPECT_EQ(velto::offered::kRows[need->row].function, c.needs);
        EXPECT_EQ(need->setter, c.setter);
        // The same entry the capability filter leaves the value out by.
        CapabilityList records[kCapabilityCount] = {};
        SetCapabilityList(&records[need->list], c.value, kCapEnd);
        velto::offered::LeaveOutWhatTheModelRefuses(records, c.model);
        const std::int32_t size = records[need->list].cap_size;  // (a packed record's: copied, not bound)
        EXPECT_EQ(size, 0) << need->query << " leaves it out";
    }
    EXPECT_TRUE(SetsValuesNeedingFunctions("SetMeasurementMode"));
    EXPECT_TRUE(SetsValuesNeedingFunctions("SetUserCalibrationEnable"));
    EXPECT_FALSE(SetsValuesNeedingFunctions("SetUv"));
    EXPECT_FALSE(SetsValuesNeedingFunctions("GetCapabilityOfMeasMode"));
}

}  // namespace
}  // namespace offered_capabilities
