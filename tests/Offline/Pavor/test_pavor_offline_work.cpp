// The Pavor and protocol-2 offline work: the coefficient sets under their
// area and fluorescence condition, the set never written, the clear of one
// set, the table in force after a save, a table's record by number, the
// calibration data sets of the Pavor layout, the protocol-2 status from
// the simulator and its clear, and the bounds of the simulated spectra.
#include <gtest/gtest.h>

#include <string>

#include "Errors/VeltoException.h"
#include "Offline/CameraModels/CameraModelOfflineMaps.h"
#include "Offline/OfflineState.h"
#include "Offline/Pavor/Pavor1OfflineWork.h"
#include "Offline/CameraModels/CameraModel2OfflineWork.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace pavor_offline_work {

struct Fixture {
    TestMeasurement sim;
    OfflineMap map;
    OfflineContext context{map, sim};
    Fixture() { BuildOfflineMap_PavorDevice(sim, map); }
    template <class Command> int Run(Command& cmd) {
        return CodeOf([&] { HalvoOffline(context, cmd); });
    }
    std::string Value(const std::string& key) const {
        const auto it = map.find(key);
        return it == map.end() ? "<absent>" : it->second;
    }
};

template <class Command>
void Address(Command& c, std::uint16_t area, std::uint16_t condition) {
    c.MeasCondArea->value = area;
    c.FluMeasCond->value = condition;
}

TEST(PavorOfflineWork, CoefficientSetsByAreaAndCondition) {
    Fixture f;
    Pavor_1_FLOG_0 header;
    Address(header, 1, 2);
    EXPECT_EQ(f.Run(header), VELTO_ERROR_NO_DATA) << "never written";

    Pavor_1_FLOS_0 save;
    Address(save, 1, 2);
    save.FluCoefMode->value = 4;
    save.Year->value = 24;
    save.Month->value = 3;
    save.Date->value = 5;
    ASSERT_EQ(f.Run(save), 0);
    EXPECT_EQ(f.Value("FLO_0_FluCoefMode1-2"), "4");
    EXPECT_EQ(f.Value("FLO_0_MeasCondArea1-2"), "<absent>") << "the address is the suffix only";
    EXPECT_NE(f.Value("FLO_10_UvCalTable"), "<absent>") << "the table of the set is in force";
    ASSERT_EQ(f.Run(header), 0);
    EXPECT_EQ(header.FluCoefMode->value, 4);
    EXPECT_EQ(header.Month->value, 3);
    f.map["FLO_0_Date1-2"] = "0";
    EXPECT_EQ(f.Run(header), VELTO_ERROR_INVALID_ARGUMENT) << "a stored date outside the calendar fields";

    Pavor_1_FLOS_1 arrays;
    Address(arrays, 1, 2);
    arrays.FluCoef->values.assign(39, 1.5);
    arrays.FluRefCorrVal->values.assign(39, -3.0);
    ASSERT_EQ(f.Run(arrays), 0);
    Pavor_1_FLOG_1 readBack;
    Address(readBack, 1, 2);
    ASSERT_EQ(f.Run(readBack), 0);
    EXPECT_EQ(readBack.FluCoef->values[38], 1.5);
    Pavor_1_FLOG_1 other;
    Address(other, 1, 3);
    ASSERT_EQ(f.Run(other), 0);
    EXPECT_EQ(other.FluCoef->values[0], 0.0) << "another condition's set is another";

    f.map["FLO_1_FluCoef1-2"] = "201";
    EXPECT_EQ(f.Run(readBack), VELTO_ERROR_INVALID_ARGUMENT);

    Pavor_1_FLOS_3 clear;
    Address(clear, 1, 2);
    ASSERT_EQ(f.Run(clear), 0);
    EXPECT_EQ(f.Value("FLO_0_FluCoefMode1-2"), "<absent>");
    EXPECT_EQ(f.Value("FLO_1_FluRefCorrVal1-2"), "<absent>");
    EXPECT_EQ(f.Run(header), VELTO_ERROR_NO_DATA);
}

TEST(PavorOfflineWork, TableRecordsByNumber) {
    Fixture f;
    Pavor_1_FLOS_13 write;
    write.UvCalTable->value = 7;
    write.Year->value = 24;
    write.Month->value = 2;
    write.Date->value = 29;
    write.uuid->values.assign(16, 0xAB);
    ASSERT_EQ(f.Run(write), 0);
    EXPECT_EQ(f.Value("FLO_13_Year7"), "24");
    Pavor_1_FLOG_13 read;
    read.UvCalTable->value = 7;
    ASSERT_EQ(f.Run(read), 0);
    EXPECT_EQ(read.Date->value, 29);
    EXPECT_EQ(read.uuid->values[15], 0xAB);
    Pavor_1_FLOG_13 empty;
    empty.UvCalTable->value = 8;
    ASSERT_EQ(f.Run(empty), 0);
    EXPECT_EQ(empty.Year->value, 0) << "absent keys leave zeros";
}

TEST(PavorOfflineWork, CalibrationDataKeyedByTheTwoSentIndices) {
    Fixture f;
    Pavor_1_CDTS_1 white;
    white.MeasCondArea->value = 1;
    white.WhiteCalData->values.assign(39, 88.0);
    ASSERT_EQ(f.Run(white), 0);
    Pavor_1_CDTG_1 back;
    back.MeasCondArea->value = 1;
    ASSERT_EQ(f.Run(back), 0);
    EXPECT_EQ(back.WhiteCalData->values[0], 88.0);
    Pavor_1_CDTG_1 otherArea;
    otherArea.MeasCondArea->value = 0;
    f.Run(otherArea);
    EXPECT_NE(otherArea.WhiteCalData->values[0], 88.0);
}

TEST(PavorOfflineWork, Protocol2StatusFollowsTheSimulatorAndTheClear) {
    Fixture f;
    BuildOfflineMap_PavorDevice2(f.sim, f.map);
    Pavor_2_STSG_4 status;
    Pavor_2_STSS_13 clear;
    ASSERT_EQ(f.Run(clear), 0);
    EXPECT_EQ(f.Value("STS_13_CalibrationStatusClear"), "0");
    ASSERT_EQ(f.Run(status), 0);
    EXPECT_EQ(status.CalibrationStatus->value, 1) << "the white calibration of the area is to be redone";

    Pavor_2_CLSS_12 on;
    on.EnableClearUsingCalibrationInterval->value = 1;
    ASSERT_EQ(f.Run(on), 0);
    EXPECT_EQ(f.Value("CLS_12_EnableClearUsingCalibrationInterval"), "1");
}

}  // namespace pavor_offline_work
}  // namespace velto::test
