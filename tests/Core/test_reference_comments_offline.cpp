// What three reference comments say a call sends, held to what the library
// sends on the simulated models (the exchange watch records each command):
//   - VeltoSDK_SaveDefaultInfo on Nerro, Lodrix, Jekra, Dorvo, Brask and
//     Tavik: a table never loaded or set is not sent; VeltoSDK_LoadDefaultInfo
//     marks every table, so the save after it sends them all with nothing
//     set, and so does every later save (a save clears no mark);
//   - VeltoSDK_SetMeasurementType on Quibra, Pavor and Vardix, which do not
//     offer it: 118 after the busy check's motor read while the condition
//     motor moves, 30 after that read once it stops;
//   - VeltoSDK_SetPowerSaving and VeltoSDK_GetCapabilityOfPowerSaving: one
//     number, the range the query gives is what the setter takes and sends
//     as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/NoMotorWaits.h"
#include "support/OfferedModels.h"
#include "support/ScriptedModel.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_comments_offline {

// The default tolerance tables' writes among `sent`: the items of both
// observer and illuminant conditions (LMTS_102, or LMTS_122 from protocol
// 3 on) and Nerro's and Lodrix's 112 further items (LMTS_112), one command
// a data type each.
std::vector<std::string> Tables(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& tag : sent)
        if (tag == "LMTS_102" || tag == "LMTS_122" || tag == "LMTS_112") out.push_back(tag);
    return out;
}

class ReferenceComments : public HalvoApiTest {
protected:
    const velto::test::NoMotorWaits noMotorWaits_;
    std::vector<std::string> Sent(int (*call)(int32_t), int expected = VELTO_RET_OK) {
        int code = 0;
        std::vector<std::string> sent = SentDuring([&] { return call(no); }, code);
        EXPECT_EQ(code, expected);
        return sent;
    }
    const ExchangeRecorder recorder_;
};

TEST_F(ReferenceComments, ALoadMarksEveryDefaultTableAndEverySaveAfterItSendsThemAll) {
    int models = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames("Nerro Lodrix Jekra Dorvo Brask Tavik", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ++models;
        const std::vector<std::string> unloaded = Sent(VeltoSDK_SaveDefaultInfo);
        EXPECT_TRUE(Tables(unloaded).empty()) << "a table never loaded or set is sent";
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
        const std::vector<std::string> first = Sent(VeltoSDK_SaveDefaultInfo);
        EXPECT_GE(Tables(first).size(), 2u) << "both data types' tables, nothing changed in them";
        EXPECT_EQ(Tables(first).size() % 2, 0u) << "each table for both data types";
        EXPECT_EQ(Sent(VeltoSDK_SaveDefaultInfo), first) << "a save clears no mark: the next one sends the same";
    }
    EXPECT_GE(models, 15);
}

TEST_F(ReferenceComments, AModelWithoutTheTypeSetterAnswers118WhileTheMotorMovesAnd30OnceItStops) {
    // As many models as the offered table's clause guards (a family built
    // on one of them among them).
    int models = 0, guarded = 0;
    for (const std::string& model : AllSimulatedModels())
        guarded += GuardBefore30("SetMeasurementType", model) == velto::offered::Guard::BusyCheck;
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames("Quibra Pavor Vardix", model)) continue;
        ASSERT_FALSE(Offers("SetMeasurementType", model)) << model;
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ++models;
        for (const int type : {0, 1, 2}) {
            SCOPED_TRACE(model + ", type " + std::to_string(type));
            int code = 0;
            SetMapValue("STS_10_Motor_Control_Area", "1");
            std::vector<std::string> sent = SentDuring([&] { return VeltoSDK_SetMeasurementType(no, type); }, code);
            EXPECT_EQ(code, VELTO_RET_MECHANISM_BUSY) << "while the motor moves";
            EXPECT_EQ(sent, std::vector<std::string>{"STSG_10"});
            SetMapValue("STS_10_Motor_Control_Area", "0");
            sent = SentDuring([&] { return VeltoSDK_SetMeasurementType(no, type); }, code);
            EXPECT_EQ(code, VELTO_RET_NOT_SUPPORTED) << "once it stops";
            EXPECT_EQ(sent, std::vector<std::string>{"STSG_10"});
        }
    }
    EXPECT_EQ(models, guarded) << "the models of the comment are those the clause guards";
    EXPECT_GT(models, 0);
}

TEST_F(ReferenceComments, ThePowerSavingRangeIsTheSettersNumberSentAsItIs) {
    int models = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!Offers("SetPowerSaving", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ++models;
        VeltoCapability cap{};
        ASSERT_EQ(VeltoSDK_GetCapabilityOfPowerSaving(no, &cap), VELTO_RET_OK);
        ASSERT_EQ(cap.cap_type, 2);
        ASSERT_EQ(cap.cap_size, 2);
        for (const int value : {cap.list[0], cap.list[1], 7}) {
            ASSERT_EQ(VeltoSDK_SetPowerSaving(no, value), VELTO_RET_OK) << value;
            EXPECT_EQ(MapValue("BAT_1_AutoPowerOff"), std::to_string(value)) << "sent as it is";
            int32_t back = -1;
            ASSERT_EQ(VeltoSDK_GetPowerSaving(no, &back), VELTO_RET_OK);
            EXPECT_EQ(back, value);
        }
        EXPECT_EQ(VeltoSDK_SetPowerSaving(no, cap.list[1] + 1), VELTO_RET_BAD_PARAM) << "past the range";
    }
    EXPECT_GE(models, 15);
}

}  // namespace reference_comments_offline
}  // namespace velto::test
