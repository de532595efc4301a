// The Nerro protocol-1 handlers of user calibration data, stored samples
// and job steps over a simulated map, shown with command classes of other
// families of the same field layout where the handlers serve them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineJobs.h"
#include "Offline/Nerro/NerroOfflineSamples.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Commands of other families with the Nerro layouts.
class Other_UDTS_3 : public InstrumentCommand {
public:
    Other_UDTS_3() : InstrumentCommand("UDTS", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    A<double> UserCalData = SendArray<double>("UserCalData", 39, Sim(50, 150));
};
class Other_VALG_12 : public InstrumentCommand {
public:
    Other_VALG_12() : InstrumentCommand("VALG", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Recv, 5100)
};
class Other_JOBS_3 : public InstrumentCommand {
public:
    Other_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    VELTO_JOB_RESULT_FIELDS(Send, -32, 29)
};

class NerroSampleHandlers : public ::testing::Test {
protected:
    void SetUp() override { BuildOfflineMap_NerroDevice(sim, map); }
    OfflineMap map;
    TestMeasurement sim;
};

TEST_F(NerroSampleHandlers, UserCalibrationDataByAreaAndDataType) {
    Nerro_1_UDTG_3 get;
    get.MeasCondArea->value = 1;
    Offline_UDTG_3_Nerro1(map, get);  // nothing stored: the zeros stay
    EXPECT_EQ(get.UserCalData->values, std::vector<double>(39, 0.0));

    map["MCN_2_MeasCondArea"] = "0";
    map["STS_8_MesCalStatus0_"] = "1";
    Other_UDTS_3 set;
    set.MeasCondArea->value = 1;
    set.UserCalData->values.assign(39, 75.125);
    set.UserCalData->values[0] = 50.0;
    set.UserCalData->values[38] = 150.0;
    Offline_UDTS_3_Nerro1(map, set);
    const std::string& stored = map.at("UDT_3_UserCalData1-0");
    EXPECT_EQ(stored.substr(0, 22), "50.000000@75.125000@75");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '@'), 38);
    // The current area's user calibration (area 0, not the command's 1).
    EXPECT_EQ(map.at("STS_8_MesCalStatus0_"), "0");

    Offline_UDTG_3_Nerro1(map, get);
    EXPECT_EQ(get.UserCalData->values, set.UserCalData->values);
    Nerro_1_UDTG_3 other;
    other.DataType->value = 1;  // area 0, data type 1: another record
    Offline_UDTG_3_Nerro1(map, other);
    EXPECT_EQ(other.UserCalData->values, std::vector<double>(39, 0.0));

    for (const std::string& bad : {stored.substr(0, stored.rfind('@')), "49.999" + stored.substr(stored.find('@')),
                                  stored + "@100", std::string("x") + stored.substr(stored.find('@'))}) {
        map["UDT_3_UserCalData1-0"] = bad;
        Nerro_1_UDTG_3 again;
        again.MeasCondArea->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_UDTG_3_Nerro1(map, again); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
        EXPECT_EQ(again.UserCalData->values, std::vector<double>(39, 0.0)) << "nothing taken from " << bad;
    }
}

TEST_F(NerroSampleHandlers, SavedCountAndItsLimit) {
    Nerro_1_VALG_1 count;
    Offline_VALG_1_Nerro1(map, count);
    EXPECT_EQ(count.SavedCount->value, 0);
    EXPECT_EQ(count.SavedCountLimit->value, 5100);
    for (int n : {1, 2, 4}) map["VAL_10_LinkTargetNo" + std::to_string(n)] = "1";
    Offline_VALG_1_Nerro1(map, count);
    EXPECT_EQ(count.SavedCount->value, 2);
    map["VAL_1_SavedCountLimit"] = "5000";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_1_Nerro1(map, count); }), VELTO_ERROR_INVALID_ARGUMENT);
    map.erase("VAL_1_SavedCountLimit");
    EXPECT_EQ(CodeOf([&] { Offline_VALG_1_Nerro1(map, count); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(map.count("VAL_1_SavedCountLimit"), 1u);  // the lenient read created it empty
}

TEST_F(NerroSampleHandlers, HeadersAndSpectraOfStoredSamplesOnly) {
    Nerro_1_VALG_10 header;
    header.SampleNo->value = 12;
    header.Month->value = 9;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Nerro1(map, header); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(header.Month->value, 9);

    Nerro_1_VALS_100 data;
    data.SampleNo->value = 12;
    data.Ref1->values.assign(39, 300.0f);
    data.Gloss->value = 12.5f;
    Offline_VALS_100_Nerro1(map, data);
    EXPECT_EQ(map.count("VAL_100_Ref112"), 1u);
    EXPECT_EQ(map.at("VAL_100_Gloss12"), "12.5");
    EXPECT_EQ(map.count("VAL_100_SampleNo12"), 0u);
    Nerro_1_VALG_100 spectra;
    spectra.SampleNo->value = 12;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Nerro1(map, spectra); }), VELTO_ERROR_NO_DATA);

    Nerro_1_VALS_10 stored;
    stored.SampleNo->value = 12;
    stored.Month->value = 1;
    stored.Date->value = 1;
    stored.LinkTargetNo->value = 3;
    Offline_VALS_10_Dorvo1(map, stored);
    int headerKeys = 0;
    for (const auto& entry : map) headerKeys += entry.first.rfind("VAL_10_", 0) == 0;
    EXPECT_EQ(headerKeys, 16);
    Offline_VALG_100_Nerro1(map, spectra);
    EXPECT_EQ(spectra.Ref1->values, data.Ref1->values);
    EXPECT_EQ(spectra.Gloss->value, 12.5f);

    map["VAL_100_Ref112"] = "300.5" + map["VAL_100_Ref112"].substr(3);
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Nerro1(map, spectra); }), VELTO_ERROR_INVALID_ARGUMENT);

    const std::string longName(31, 'n');
    const struct {
        const char* key;
        const char* value;
        int code;
    } rows[] = {
        {"VAL_10_DataName12", longName.c_str(), VELTO_ERROR_INVALID_ARGUMENT},
        {"VAL_10_DataInfo12", "255", 0},
        {"VAL_10_Year12", "255", 0},
        {"VAL_10_DiagnosisInfo12", "64", VELTO_ERROR_INVALID_ARGUMENT},
        {"VAL_10_LinkTargetNo12", "0", VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& row : rows) {
        const std::string old = map[row.key];
        map[row.key] = row.value;
        Nerro_1_VALG_10 read;
        read.SampleNo->value = 12;
        EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Nerro1(map, read); }), row.code) << row.key;
        map[row.key] = old;
    }
    map["VAL_10_DataName12"] = "Short";
    header.DataName->SetText("An older and longer name");
    Offline_VALG_10_Nerro1(map, header);
    EXPECT_EQ(header.DataName->bytes, std::vector<std::uint8_t>({'S', 'h', 'o', 'r', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NerroSampleHandlers, AJobLinkOrTheInstrumentsNoLinkStatus) {
    Other_VALG_12 link;
    link.SampleNo->value = 4;
    link.StepNum->value = 7;
    EXPECT_NE(CodeOf([&] { Offline_VALG_12(map, link); }), 0);
    EXPECT_EQ(std::string(link.GetStatus().category, 3), "ER2");
    EXPECT_EQ(static_cast<std::uint32_t>(link.GetStatus().number), 0x100000u);
    EXPECT_EQ(link.StepNum->value, 7);

    Nerro_1_VALS_12 set;
    set.SampleNo->value = 4;
    set.StepNum->value = 0;
    set.JobName->SetText("J");
    set.JobID->values.assign(16, 9);
    Offline_VALS_12(map, set);
    Nerro_1_VALG_12 get;
    get.SampleNo->value = 4;
    get.StepNum->value = 7;
    Offline_VALG_12_Nerro1(map, get);
    EXPECT_EQ(get.StepNum->value, 0);
    EXPECT_EQ(get.JobID->values, set.JobID->values);
    map["VAL_12_StepNum4"] = "20";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_12_Nerro1(map, get); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(NerroSampleHandlers, StepsOfBothKindsUnderTheirStepKeys) {
    Nerro_1_JOBS_2 op;
    op.JobNum->value = 1;
    op.StepNum->value = 12;
    op.ImageNum->value = 3;
    op.MeasCondAutoAve->value = 1;
    op.MeasCondManuAve->value = 1;
    op.DispCondTargetNo->value = 1;
    op.Comment->SetText("ABC");
    Offline_JOBS_2_Nerro1(map, op);
    EXPECT_EQ(map.at("JOB_2_ImageNum1-12"), "3");
    EXPECT_EQ(map.at("JOB_1_StepType1-12"), "0");
    EXPECT_EQ(map.at("JOB_2_Comment1-12"), std::string("ABC") + std::string(97, '\0'));
    EXPECT_EQ(map.count("JOB_2_JobNum1-12"), 0u);
    op.StepNum->value = 1;
    op.ImageNum->value = 4;
    Offline_JOBS_2_Nerro1(map, op);
    EXPECT_EQ(map.at("JOB_2_ImageNum1-1"), "4");
    EXPECT_EQ(map.at("JOB_2_ImageNum1-12"), "3");

    Nerro_1_JOBG_2 read;
    read.JobNum->value = 1;
    read.StepNum->value = 12;
    Offline_JOBG_2_Nerro1(map, read);
    EXPECT_EQ(read.ImageNum->value, 3);
    map["JOB_2_Comment1-12"] = std::string(101, 'c');
    EXPECT_EQ(CodeOf([&] { Offline_JOBG_2_Nerro1(map, read); }), VELTO_ERROR_INVALID_ARGUMENT);
    map["JOB_2_Comment1-12"] = std::string(100, 'c');
    Offline_JOBG_2_Nerro1(map, read);
    EXPECT_EQ(read.Comment->bytes, std::vector<std::uint8_t>(100, 'c'));

    Other_JOBS_3 result;
    result.JobNum->value = 1;
    result.StepNum->value = 12;
    result.Custom1->value = -32;
    Offline_JOBS_3(map, result);
    EXPECT_EQ(map.at("JOB_1_StepType1-12"), "1");
    EXPECT_EQ(map.at("JOB_3_Custom11-12"), "-32");
    Nerro_1_JOBG_3 back;
    back.JobNum->value = 1;
    back.StepNum->value = 12;
    Offline_JOBG_3_Nerro1(map, back);
    EXPECT_EQ(back.Custom1->value, -32);
}

}  // namespace
