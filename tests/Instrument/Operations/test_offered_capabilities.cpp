// A model's capability lists leave out the values whose function its rows
// refuse: a mode with gloss on a model without the gloss calibration (a
// family built on Nerro that refuses it keeps Nerro's class, which fills the
// modes 0 to 3 in), the user calibration switched on on a model without the
// user calibration, and nothing on a model that offers them or that the
// table does not know.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Instrument/Operations/OfferedCapabilities.h"

namespace offered_capabilities {
namespace {

using velto::offered::ModelOf;

std::vector<int> List(const CapabilityList& c) { return std::vector<int>(c.list, c.list + c.cap_size); }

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

}  // namespace
}  // namespace offered_capabilities
