// What the reference comments say of the stored records and counters, on the
// simulated models through the exported functions: deleting targets (an
// empty number, protection, the Wexo firmware without the protection check),
// the target header's input attribute and spectrum ranges, the target a
// sample relates to, the 31 values of the user calibration, the usage
// counters each model keeps, and the operation modes the wireless models
// take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace stored_records_offline {

bool IsWexo(const std::string& model) { return model.rfind("Wexo", 0) == 0; }

class StoredRecords : public HalvoApiTest {
protected:
    // A target header every model takes (Wexo: light type 2, angle 1).
    VeltoTargetProperty TargetHeader(const std::string& model) const {
        VeltoTargetProperty h{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(h.date, date, sizeof date);
        h.meas_mode = 1;
        h.warning_level = 30;
        if (IsWexo(model)) {
            h.meas_ldirection = 4;
            h.meas_angle = 1;
        }
        std::strcpy(h.name, "T");
        return h;
    }
};

TEST_F(StoredRecords, DeletingATargetThatHoldsNothingAndAProtectedOne) {
    for (const char* model : {"Halvo_1", "Nerro_3", "Brask_1", "Wexo_1", "Wexo_2", "Wexo_3"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const int empty = IsWexo(model) ? VELTO_RET_BAD_PARAM : VELTO_RET_OK;
        EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 5), empty);
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 5), empty) << "nothing stored, protected";
        ASSERT_NO_FATAL_FAILURE(SetMapValue("STV_2_InputAttr5", "0"));  // target 5 stored
        EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 5), VELTO_RET_DATA_PROTECTED);
        EXPECT_EQ(MapValue("STV_2_InputAttr5"), "0");
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 0), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 5), VELTO_RET_OK);
        EXPECT_EQ(MapValue("STV_2_InputAttr5"), "<absent>");
    }
}

// The simulated Wexo 1 plays firmware older than the protection check of the
// deletion of all targets: its minor version decides, not the model.
TEST_F(StoredRecords, DeletingAllProtectedTargetsFollowsTheWexoFirmwareVersion) {
    struct Case {
        const char* model;
        const char* minor;  // nullptr: the simulator's own
        int code;
    };
    const Case cases[] = {{"Wexo_1", nullptr, VELTO_RET_OK}, {"Wexo_1", "10", VELTO_RET_DATA_PROTECTED},
                          {"Wexo_2", nullptr, VELTO_RET_DATA_PROTECTED}, {"Wexo_2", "9", VELTO_RET_OK},
                          {"Wexo_3", nullptr, VELTO_RET_DATA_PROTECTED}, {"Halvo_1", nullptr, VELTO_RET_DATA_PROTECTED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << " minor " << (c.minor ? c.minor : "own"));
        ASSERT_NO_FATAL_FAILURE(Become(c.model));
        if (c.minor) {
            ASSERT_NO_FATAL_FAILURE(SetMapValue("INI_4_VerMinor", c.minor));
        }
        ASSERT_NO_FATAL_FAILURE(SetMapValue("STV_2_InputAttr7", "0"));
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_DeleteAllTargetData(no), c.code);
        EXPECT_EQ(MapValue("STV_2_InputAttr7"), c.code == VELTO_RET_OK ? "<absent>" : "0");
    }
}

TEST_F(StoredRecords, TargetHeadersAndSpectraTakeTheirModelsRanges) {
    for (const char* model : {"Halvo_1", "Nerro_3", "Brask_1", "Tavik_1", "Wexo_1", "Wexo_2", "Wexo_3"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        const VeltoTargetProperty header = TargetHeader(model);
        for (int attr = 0; attr <= 7; ++attr) {
            VeltoTargetProperty h = header;
            h.data_attr = attr;
            EXPECT_EQ(VeltoSDK_SetTargetProperty(no, &h), attr == 0 || !IsWexo(model) ? VELTO_RET_OK : VELTO_RET_BAD_PARAM)
                << "data_attr " << attr;
        }
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &header), VELTO_RET_OK);
        if (IsWexo(model)) continue;
        const bool brask = std::string(model) == "Brask_1" || std::string(model) == "Tavik_1";
        struct Value {
            double v;
            bool taken;
        };
        const Value values[] = {{-10.5, false}, {-10.0, brask},  {0.0, true},   {250.0, true},
                                {250.5, !brask}, {300.0, !brask}, {300.5, false}};
        for (const Value& value : values) {
            const std::vector<double> spectrum(39, value.v);
            EXPECT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), value.taken ? VELTO_RET_OK : VELTO_RET_BAD_PARAM)
                << value.v;
        }
    }
}

// The target a sample relates to: its numbers by model, 0 (no target)
// where the header takes it, -1 nowhere.
TEST_F(StoredRecords, ASampleRelatesToATargetOfItsModelsRange) {
    struct Range {
        const char* model;
        int lowest;
        int highest;
    };
    const Range ranges[] = {
        {"Halvo_1", 1, 2500}, {"Halvo_2", 1, 2500},  {"Halvo_3", 0, 2600},  {"Halvo_4", 0, 2600},
        {"Nerro_1", 1, 1000}, {"Nerro_2", 1, 1000},  {"Nerro_3", 0, 1100},  {"Nerro_4", 0, 1100},
        {"Nerro_5", 0, 1100}, {"Lodrix_1", 1, 1000}, {"Lodrix_2", 1, 1000}, {"Lodrix_3", 0, 1100},
        {"Lodrix_4", 0, 1100}, {"Lodrix_5", 0, 1100}, {"Jekra_1", 1, 1000}, {"Jekra_2", 1, 1000},
        {"Jekra_3", 0, 1100}, {"Jekra_4", 0, 1100},  {"Jekra_5", 0, 1100},  {"Wexo_1", 1, 200},
        {"Wexo_2", 1, 200},   {"Wexo_3", 1, 200},    {"Dorvo_1", 1, 1000},  {"Dorvo_2", 1, 1000},
        {"Dorvo_3", 1, 1000}, {"Brask_1", 0, 1100},  {"Tavik_1", 0, 1100}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.model);
        ASSERT_NO_FATAL_FAILURE(Become(r.model));
        const std::string model = r.model;
        VeltoSampleProperty h{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(h.date, date, sizeof date);
        std::strcpy(h.name, "S");
        // Halvo and Nerro measure gloss in mode 0, the others have 1 and 3.
        h.meas_mode = model.rfind("Halvo", 0) == 0 || model.rfind("Nerro", 0) == 0 ? 0 : 1;
        // Fields the header does not keep: -1.
        h.meas_type = -1;
        h.meas_angle = -1;
        if (IsWexo(model)) {
            h.meas_angle = 1;
            h.meas_ldirection = 7;
        }
        for (const int target : {r.lowest - 1, r.lowest, r.highest, r.highest + 1, -1}) {
            h.relation_target = target;
            const bool taken = target >= r.lowest && target <= r.highest;
            EXPECT_EQ(VeltoSDK_SetSampleProperty(no, &h), taken ? VELTO_RET_OK : VELTO_RET_BAD_PARAM) << target;
        }
    }
    // A sample without a target is saved and read back so.
    ASSERT_NO_FATAL_FAILURE(Become("Nerro_3"));
    VeltoSampleProperty h{};
    const int date[6] = {2030, 4, 5, 6, 7, 8};
    std::memcpy(h.date, date, sizeof date);
    std::strcpy(h.name, "S");
    ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), VELTO_RET_OK);
    const std::vector<double> values(39, 20.0);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 0, values.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, values.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo4"), "0");
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 4), VELTO_RET_OK);
    VeltoSampleProperty back{};
    back.relation_target = 77;
    ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.relation_target, 0);
}

TEST_F(StoredRecords, UserCalibrationDataOfThirtyOneValuesLeaveTheRestOfTheArray) {
    for (const char* model : {"Halvo_1", "Nerro_3", "Jekra_1", "Brask_1", "Tavik_1", "Ulvex_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const std::string m = model;
        const std::size_t written = m == "Jekra_1" || m == "Brask_1" || m == "Tavik_1" ? 31 : 39;
        std::vector<double> values(39, 777.0);
        char id[16] = {};
        ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 0, id, values.data()), VELTO_RET_OK);
        EXPECT_EQ(static_cast<std::size_t>(std::count(values.begin(), values.end(), 777.0)), 39 - written);
        EXPECT_NE(values[written - 1], 777.0);
    }
}

// The usage counters: the function codes of the models that list them are
// exactly the listed ones but 1079 and 1206; the other ids by example, and
// where their refusal comes.
TEST_F(StoredRecords, EachModelKeepsItsOwnCounters) {
    for (const char* model : {"Halvo_3", "Halvo_4", "Nerro_1", "Nerro_5", "Lodrix_1", "Lodrix_4", "Jekra_2",
                              "Jekra_5", "Dorvo_1", "Dorvo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        std::vector<int> listed = Capability(VeltoSDK_GetCapabilityOfFunction);
        listed.erase(std::remove_if(listed.begin(), listed.end(), [](int code) { return code == 1079 || code == 1206; }),
                     listed.end());
        std::sort(listed.begin(), listed.end());
        std::vector<int> kept;
        for (int id = 1000; id <= 1600; ++id) {
            int value = 0;
            if (VeltoSDK_GetMetrics(no, id, &value) == VELTO_RET_OK) kept.push_back(id);
        }
        EXPECT_EQ(kept, listed);
    }
    struct Id {
        const char* model;
        int id;
        bool kept;
    };
    const Id ids[] = {{"Nerro_3", 121, true},   {"Nerro_3", 122, true},  {"Nerro_3", 123, false}, {"Nerro_1", 121, false},
                      {"Rilko_1", 123, true},   {"Vardix_1", 207, true}, {"Vardix_1", 209, true}, {"Vardix_1", 123, false},
                      {"Halvo_1", 1556, true},  {"Halvo_1", 1555, false}, {"Halvo_2", 1555, true}, {"Wexo_1", 411, true},
                      {"Wexo_1", 1000, false},  {"Brask_1", 412, true},  {"Tavik_1", 412, false}, {"Ulvex_1", 1116, true},
                      {"Quibra_1", 1115, true}, {"Pavor_1", 1101, false}};
    for (const Id& c : ids) {
        SCOPED_TRACE(::testing::Message() << c.model << " " << c.id);
        ASSERT_NO_FATAL_FAILURE(Become(c.model));
        int value = 0;
        if (!c.kept) {
            EXPECT_EQ(VeltoSDK_GetMetrics(no, c.id, &value), VELTO_RET_BAD_PARAM);
            EXPECT_EQ(VeltoSDK_SetMetrics(no, c.id, 42), VELTO_RET_BAD_PARAM);
            // Where the refusal comes: an injected error waits for the next
            // exchange.  Vardix reads the counter group of an id up to 500
            // before it refuses an id the group lacks; the others refuse
            // before anything is sent.  (Rilko and Quibra are left out: their
            // worker exchanges too.)
            ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
            if (std::string(c.model) == "Vardix_1") {
                EXPECT_EQ(VeltoSDK_SetMetrics(no, c.id, 42), VELTO_RET_TIMEOUT);
            } else {
                EXPECT_EQ(VeltoSDK_SetMetrics(no, c.id, 42), VELTO_RET_BAD_PARAM);
                EXPECT_EQ(VeltoSDK_GetMetrics(no, 1, &value), VELTO_RET_TIMEOUT);
            }
            ASSERT_EQ(VeltoSDK_SetErrorCode(no, 0), VELTO_RET_OK);
            continue;
        }
        ASSERT_EQ(VeltoSDK_SetMetrics(no, c.id, 42), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetMetrics(no, c.id, &value), VELTO_RET_OK);
        EXPECT_EQ(value, 42);
    }
}

TEST_F(StoredRecords, TheWirelessModelsTakeEveryOperationModeButOneAsLocal) {
    for (const char* model : {"Halvo_4", "Nerro_4", "Lodrix_5", "Jekra_4", "Dorvo_3", "Wexo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, 7), VELTO_RET_OK);
        EXPECT_EQ(MapValue("COM_5_OperationMode"), "1");
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
        EXPECT_EQ(MapValue("COM_5_OperationMode"), "0");
    }
    for (const char* model : {"Halvo_3", "Nerro_3", "Lodrix_3", "Jekra_3", "Dorvo_2", "Wexo_2"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        EXPECT_EQ(VeltoSDK_SetOperationMode(no, 7), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(VeltoSDK_SetOperationMode(no, -1), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(VeltoSDK_SetOperationMode(no, 0), VELTO_RET_OK);
    }
}

}  // namespace stored_records_offline
}  // namespace velto::test
