// The camera models' offline work: what each responder accepts and refuses
// of a stored value, the keys the recorders write, and that a refused value
// leaves its field and the later keys alone.  The commands whose rows are
// plain map reads and writes (the finder centre, the marking points and
// correction corners) or take the shared traceability handlers go through
// the work itself, as the sender runs it, so that what is tested is what
// the row applies to the class's ranges; the named handlers are called.
#include <gtest/gtest.h>

#include <string>

#include "Errors/VeltoException.h"
#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/Pavor/Pavor1OfflineWork.h"
#include "Offline/Rilko/Rilko1OfflineWork.h"
#include "Sensor/Pavor/Pavor1Commands.h"
#include "Sensor/Rilko/RilkoCommands.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace camera_model_handlers {

constexpr int kRefused = VELTO_ERROR_INVALID_ARGUMENT;

struct TextCase {
    const char* text;
    int code;        // 0: accepted
    long expected;   // the field's value afterwards
};

// A command's offline work on a map of its own, as the sender runs it.
template <class Command>
void Work(OfflineMap& map, Command& command) {
    TestMeasurement sim;
    HalvoOfflineContext context{map, sim};
    HalvoOffline(context, command);
}

TEST(CameraModelHandlers, FinderCentreTakesTheClassRange) {
    const TextCase rilko[] = {{"50", 0, 50}, {"-50", 0, -50}, {"51", kRefused, 0}, {"-51", kRefused, 0},
                              {"abc", kRefused, 0}};
    for (const TextCase& t : rilko) {
        OfflineMap map{{"CAI_5_CameraPosX", t.text}, {"CAI_5_CameraPosY", "7"}};
        Rilko_1_CAIG_5 reply;
        EXPECT_EQ(CodeOf([&] { Work(map, reply); }), t.code) << t.text;
        EXPECT_EQ(reply.CameraPosX->value, t.expected) << t.text;
        EXPECT_EQ(reply.CameraPosY->value, t.code == 0 ? 7 : 0) << "Y is read only after X: " << t.text;
    }
    // "241" is the byte 0xF1, read as signed -15, and accepted; "240" is
    // -16, beyond the limit; "497" is no byte.
    const TextCase pavor[] = {{"15", 0, 15},         {"-15", 0, -15},       {"16", kRefused, 0},
                              {"241", 0, -15},       {"240", kRefused, 0},  {"255", 0, -1},
                              {"497", kRefused, 0},  {"-129", kRefused, 0}};
    for (const TextCase& t : pavor) {
        OfflineMap map{{"CAI_5_CameraPosX", t.text}};
        Pavor_1_CAIG_5 reply;
        EXPECT_EQ(CodeOf([&] { Work(map, reply); }), t.code) << t.text;
        EXPECT_EQ(reply.CameraPosX->value, t.expected) << t.text;
    }
    Rilko_1_CAIG_5 none;  // absent keys leave the reply at 0
    OfflineMap empty;
    Work(empty, none);
    EXPECT_EQ(none.CameraPosX->value + none.CameraPosY->value, 0);
}

TEST(CameraModelHandlers, PositionListsAreTakenWholeOrNotAtAll) {
    struct ListCase {
        const char* x;
        int code;
    };
    for (const ListCase& t : {ListCase{"500@500@500@500", 0}, ListCase{"1@2@3@501", kRefused},
                              ListCase{"1@2@3", kRefused}, ListCase{"1@2@3@4@5", kRefused},
                              ListCase{"1@-1@3@4", kRefused}}) {
        OfflineMap map{{"CAI_7_ImageCorrectionPosX", t.x}, {"CAI_7_ImageCorrectionPosY", "9@8@7@6"}};
        Rilko_1_CAIG_7 reply;
        EXPECT_EQ(CodeOf([&] { Work(map, reply); }), t.code) << t.x;
        const std::uint16_t x0 = t.code == 0 ? 500 : 0;
        EXPECT_EQ(reply.ImageCorrectionPosX->values, (std::vector<std::uint16_t>{x0, x0, x0, x0})) << t.x;
        EXPECT_EQ(reply.ImageCorrectionPosY->values[0], t.code == 0 ? 9 : 0) << t.x;
    }
    OfflineMap map;
    Rilko_1_CAIS_6 marks;
    marks.MaskMarkingPosX->values = {250, 445, 250, 45};
    marks.MaskMarkingPosY->values = {65, 245, 430, 245};
    Work(map, marks);
    EXPECT_EQ(map.at("CAI_6_MaskMarkingPosX"), "250@445@250@45");
    EXPECT_EQ(map.at("CAI_6_MaskMarkingPosY"), "65@245@430@245");
    Rilko_1_CAIG_6 back;
    Work(map, back);
    EXPECT_EQ(back.MaskMarkingPosX->values, marks.MaskMarkingPosX->values);
}

TEST(CameraModelHandlers, CalibrationDataLivesUnderThreeIndices) {
    OfflineMap map;
    TestMeasurement sim;
    sim.Initialize(map, true, true, true, false);
    sim.PerformWhiteCalibration(map);
    bool white = false, user = false, gloss = false;
    ReadOfflineCalStatus(map, white, user, gloss);
    ASSERT_TRUE(white);

    Rilko_1_CDTS_1 set;
    set.MeasCondType->value = 0;
    set.MeasCondArea->value = 2;
    set.DataType->value = 1;
    for (int i = 0; i < 39; ++i) set.WhiteCalData->values[i] = 50.0 + 100.0 * i / 38 + 0.0000004;
    Offline_CDTS_1_Rilko1(map, set);
    ASSERT_EQ(map.count("CDT_1_WhiteCalData02-1-"), 1u);
    EXPECT_EQ(map.count("CDT_1_MeasCondArea02-1-"), 0u);
    white = false;
    ReadOfflineCalStatus(map, white, user, gloss);
    EXPECT_FALSE(white) << "storing the data marks the calibration not done";

    Rilko_1_CDTG_1 back;
    back.MeasCondType->value = 0;
    back.MeasCondArea->value = 2;
    back.DataType->value = 1;
    Offline_CDTG_1_Rilko1(map, back);
    for (int i = 0; i < 39; ++i) EXPECT_NEAR(back.WhiteCalData->values[i], set.WhiteCalData->values[i], 5e-7) << i;

    // Both bounds included: 38 values of 50 and one last value.
    for (const TextCase& t : {TextCase{"150", 0, 0}, TextCase{"49.999999", kRefused, 0}}) {
        OfflineMap m{{"UDT_3_UserCalData10-0-", Repeat("50.000000", 38) + "@" + t.text}};
        Rilko_1_UDTG_3 user3;
        user3.MeasCondType->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_UDTG_3_Rilko1(m, user3); }), t.code) << t.text;
    }
    for (int count : {38, 40}) {
        OfflineMap m{{"UDT_3_UserCalData10-0-", Repeat("100", count)}};
        Rilko_1_UDTG_3 user3;
        user3.MeasCondType->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_UDTG_3_Rilko1(m, user3); }), kRefused) << count;
        EXPECT_EQ(user3.UserCalData->values[0], 0.0);
    }
}

TEST(CameraModelHandlers, TraceabilityRecordsCarryNoRecordNumber) {
    OfflineMap map;
    Rilko_1_CDTS_23 set;
    set.Year->value = 24;
    set.Montth->value = 2;
    set.Date->value = 29;
    set.uuid->values[15] = 9;
    Work(map, set);
    EXPECT_EQ(map.at("CDT_23_Montth"), "2");
    EXPECT_EQ(map.at("CDT_23_uuid"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@9");
    EXPECT_EQ(map.count("CDT_23_Montth0"), 0u);
    Rilko_1_CDTG_23 back;
    Work(map, back);
    EXPECT_EQ(back.Date->value, 29);

    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"UDT_13_Montth", "13"}, Case{"UDT_13_Montth", "0"}, Case{"UDT_13_Year", "300"},
                          Case{"UDT_13_Second", "60"}, Case{"UDT_13_uuid", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15"}}) {
        OfflineMap m{{c.key, c.value}, {"UDT_13_Hour", "5"}};
        Rilko_1_UDTG_13 user;
        EXPECT_EQ(CodeOf([&] { Work(m, user); }), kRefused) << c.key << "=" << c.value;
    }
}

TEST(CameraModelHandlers, CalibrationDatesGoUnderTheCurrentArea) {
    const auto stamp = [](auto& c) {
        c.Year->value = 24;
        c.Month->value = 5;
        c.Second->value = 7;
    };
    OfflineMap map{{"MCN_2_MeasCondArea", "2"}};
    Rilko_1_STSS_7 white;
    stamp(white);
    Offline_STSS_7(map, white);
    EXPECT_EQ(map.at("STS_7_Year2_"), "24");
    EXPECT_EQ(map.at("STS_7_Second2_"), "7");

    OfflineMap noArea;
    Rilko_1_STSS_9 gloss;
    stamp(gloss);
    Offline_STSS_9(noArea, gloss);
    EXPECT_EQ(noArea.at("STS_9_Month0_"), "5");

    OfflineMap first, second;
    Rilko_1_STSS_6 zero1, zero0;
    stamp(zero1);
    stamp(zero0);
    zero1.CalibrationType->value = 1;
    Offline_STSS_6(first, zero1);
    Offline_STSS_6(second, zero0);
    EXPECT_EQ(first, second) << "the calibration type is not stored";
    EXPECT_EQ(first.size(), 6u);
}

}  // namespace camera_model_handlers
}  // namespace velto::test
