// The C recipe of docs/use-from-your-project.md for storing a reading as a
// spectral target, run as written on a simulated Nerro 3: the header the
// recipe fills is taken, the target reads back with its name, conditions
// and both spectra.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "VeltoSDK.h"

namespace {

// (As the docs write it.)
int store_target(int no, int32_t n, const char* name) {
    // The recipe runs in three stages: fill the header, read the latest reading while holding the
    // lock, then write the target and save it under n. It returns 1 only if each required call
    // succeeded, otherwise 0.
    VeltoTargetProperty header;
    double sci[39], sce[39];
    int32_t uv = VELTO_UV_SETTING_FULL;
    time_t now = time(NULL);
    struct tm* t = localtime(&now);
    int ok;

    // Fields not assigned below stay zero. strncpy adds no terminator to a name of 30 or more
    // characters, so the bytes after those 30 rely on this too.
    memset(&header, 0, sizeof header);
    strncpy(header.name, name, 30);
    // struct tm counts years from 1900 and months from 0, so May 2024 arrives as 124 and 4 and is
    // stored as 2024 and 5.
    header.date[0] = t->tm_year + 1900;
    header.date[1] = t->tm_mon + 1;
    header.date[2] = t->tm_mday;
    header.date[3] = t->tm_hour;
    header.date[4] = t->tm_min;
    header.date[5] = t->tm_sec;
    header.meas_mode = VELTO_MODE_COLOR;
    header.meas_scie = VELTO_SPECULAR_SCI_SCE;
    header.data_attr = 0;
    // Nothing is held yet if the lock is refused, so this is the one exit that skips the unlock.
    if (VeltoSDK_LockInstrument(no, NULL) != VELTO_RET_OK) return 0;
    // The measurement type is optional: a code above 1 falls back to type 0 and does not fail the
    // recipe.
    if (VeltoSDK_GetMeasurementType(no, &header.meas_type) > 1) header.meas_type = 0;
    // The chain stops at the first code above 1, which may leave sci and sce unfilled; ok is then
    // 0 and keeps them from being sent.
    ok = VeltoSDK_GetMeasurementArea(no, &header.meas_area) <= 1 && VeltoSDK_GetUv(no, &uv) <= 1 &&
         VeltoSDK_GetLatestDataSpec(no, VELTO_DATA_SCI, sci) <= 1 &&
         VeltoSDK_GetLatestDataSpec(no, VELTO_DATA_SCE, sce) <= 1;
    // Any setting other than CUT is stored as FULL.
    header.meas_uv = uv == VELTO_UV_SETTING_CUT ? VELTO_UV_SETTING_CUT : VELTO_UV_SETTING_FULL;
    // The order matters: clear the working target, set its header, add both spectra, save last. A
    // failed step skips the rest, so an incomplete target is not saved under n.
    ok = ok && VeltoSDK_ClearTargetInfo(no) <= 1 && VeltoSDK_SetTargetProperty(no, &header) <= 1 &&
         VeltoSDK_SetTargetData(no, VELTO_DATA_SCI, sci) <= 1 && VeltoSDK_SetTargetData(no, VELTO_DATA_SCE, sce) <= 1 &&
         VeltoSDK_SaveTargetInfo(no, n) <= 1;
    // Reached on success and failure alike; its own result does not change ok.
    VeltoSDK_UnlockInstrument(no);
    return ok;
}

// The docs' road to a reading: zero and white calibration (gloss where the
// status asks for it), one measurement polled to its end, its data loaded.
void CalibrateMeasureAndLoad(int no) {
    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_LE(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_WARNING);
    ASSERT_LE(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_WARNING);
    int32_t status = 0;
    ASSERT_LE(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_WARNING);
    if (status == VELTO_CALIBRATION_STATUS_GLOSS_MISSING) {
        ASSERT_LE(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_WARNING);
    }
    ASSERT_LE(VeltoSDK_PerformMeasurement(no), VELTO_RET_WARNING);
    // Starting as running makes the loop poll at least once; a failed poll leaves the helper and
    // so ends the loop.
    int32_t running = VELTO_MEASUREMENT_RUNNING;
    while (running != VELTO_MEASUREMENT_IDLE) ASSERT_LE(VeltoSDK_PollingMeasurement(no, &running), VELTO_RET_WARNING);
    ASSERT_LE(VeltoSDK_LoadLatestData(no), VELTO_RET_WARNING);
}

TEST(TargetRecipe, TheDocsCRecipeStoresAReadingAsASpectralTarget) {
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Nerro_3");
    // Offline mode is chosen before Connect, when no instrument number exists yet, and set back
    // once connected.
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    ASSERT_LE(VeltoSDK_SetSpecularComponent(no, VELTO_SPECULAR_SCI_SCE), VELTO_RET_WARNING);
    ASSERT_NO_FATAL_FAILURE(CalibrateMeasureAndLoad(no));
    // A separate copy of the reading, taken before the recipe runs, to compare with the stored
    // target.
    double sci[39], sce[39];
    ASSERT_LE(VeltoSDK_GetLatestDataSpec(no, VELTO_DATA_SCI, sci), VELTO_RET_WARNING);
    ASSERT_LE(VeltoSDK_GetLatestDataSpec(no, VELTO_DATA_SCE, sce), VELTO_RET_WARNING);

    // The recipe answers 1 for success, not a VELTO_RET code.
    ASSERT_EQ(store_target(no, 5, "Standard 5"), 1);

    // Emptying the working target first means the values checked below must come from the load of
    // target 5.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_LE(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_WARNING);
    VeltoTargetProperty back{};
    ASSERT_LE(VeltoSDK_GetTargetProperty(no, &back), VELTO_RET_WARNING);
    EXPECT_STREQ(back.name, "Standard 5");
    EXPECT_EQ(back.meas_mode, VELTO_MODE_COLOR);
    EXPECT_EQ(back.meas_scie, VELTO_SPECULAR_SCI_SCE);
    EXPECT_EQ(back.data_attr, 0);
    // The recipe uses the current time, so only a lower bound is checked; a year left without the
    // 1900 would fail it.
    EXPECT_GE(back.date[0], 2000);
    double readSci[39], readSce[39];
    ASSERT_LE(VeltoSDK_GetTargetData(no, VELTO_DATA_SCI, readSci), VELTO_RET_WARNING);
    ASSERT_LE(VeltoSDK_GetTargetData(no, VELTO_DATA_SCE, readSce), VELTO_RET_WARNING);
    // The first 31 of the 39 elements are compared, with 0.01 allowed for each: 45.237 read back
    // as 45.24 passes.
    for (int i = 0; i < 31; ++i) {
        EXPECT_NEAR(readSci[i], sci[i], 0.01) << i;
        EXPECT_NEAR(readSce[i], sce[i], 0.01) << i;
    }
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// The recipe's one-spectrum form (a reading of SCI or SCE alone), as the
// docs write it: meas_scie names the component, its one spectrum is stored
// under its data type, and the target reads back so.
int store_one_spectrum_target(int no, int32_t n, const char* name, int32_t specular, int32_t type) {
    VeltoTargetProperty header;
    double spectrum[39];
    int32_t uv = VELTO_UV_SETTING_FULL;
    int ok;

    memset(&header, 0, sizeof header);
    strncpy(header.name, name, 30);
    // A fixed date, 1 January 2026; the hour, minute and second stay 0 from the memset.
    header.date[0] = 2026;
    header.date[1] = header.date[2] = 1;
    header.meas_mode = VELTO_MODE_COLOR;
    // The caller must pass a matching specular and type, as nothing here compares them.
    header.meas_scie = specular;
    header.data_attr = 0;
    if (VeltoSDK_LockInstrument(no, NULL) != VELTO_RET_OK) return 0;
    if (VeltoSDK_GetMeasurementType(no, &header.meas_type) > 1) header.meas_type = 0;
    ok = VeltoSDK_GetMeasurementArea(no, &header.meas_area) <= 1 && VeltoSDK_GetUv(no, &uv) <= 1 &&
         VeltoSDK_GetLatestDataSpec(no, type, spectrum) <= 1;
    header.meas_uv = uv == VELTO_UV_SETTING_CUT ? VELTO_UV_SETTING_CUT : VELTO_UV_SETTING_FULL;
    // As in store_target, the save comes last and is skipped after any failure.
    ok = ok && VeltoSDK_ClearTargetInfo(no) <= 1 && VeltoSDK_SetTargetProperty(no, &header) <= 1 &&
         VeltoSDK_SetTargetData(no, type, spectrum) <= 1 && VeltoSDK_SaveTargetInfo(no, n) <= 1;
    VeltoSDK_UnlockInstrument(no);
    return ok;
}

TEST(TargetRecipe, TheOneSpectrumFormStoresAReadingOfOneComponent) {
    // Each pair ties a specular setting to the data type its spectrum is read and stored under.
    const struct {
        int32_t specular, type;
    } cases[] = {{VELTO_SPECULAR_SCI, VELTO_DATA_SCI}, {VELTO_SPECULAR_SCE, VELTO_DATA_SCE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.specular);
        VeltoPortInfo port{};
        std::strcpy(port.port_name, "Nerro_3");
        int no = -1;
        // ConnectEx takes the mode as an argument, so no mode has to be set before and restored
        // after.
        ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &no, nullptr), VELTO_RET_OK);
        ASSERT_LE(VeltoSDK_SetSpecularComponent(no, c.specular), VELTO_RET_WARNING);
        ASSERT_NO_FATAL_FAILURE(CalibrateMeasureAndLoad(no));
        double measured[39];
        ASSERT_LE(VeltoSDK_GetLatestDataSpec(no, c.type, measured), VELTO_RET_WARNING);

        ASSERT_EQ(store_one_spectrum_target(no, 6, "One spectrum", c.specular, c.type), 1);

        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_LE(VeltoSDK_LoadTargetInfo(no, 6), VELTO_RET_WARNING);
        VeltoTargetProperty back{};
        ASSERT_LE(VeltoSDK_GetTargetProperty(no, &back), VELTO_RET_WARNING);
        EXPECT_STREQ(back.name, "One spectrum");
        EXPECT_EQ(back.meas_scie, c.specular);
        double read[39];
        ASSERT_LE(VeltoSDK_GetTargetData(no, c.type, read), VELTO_RET_WARNING);
        for (int i = 0; i < 31; ++i) EXPECT_NEAR(read[i], measured[i], 0.01) << i;
        // Each pass closes its own connection, so the next component starts with a new one.
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

}  // namespace
