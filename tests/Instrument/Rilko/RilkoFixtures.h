// The Rilko device fixtures: a simulated Rilko as an offline connect leaves
// it (before its connect-time checks), with the device clock fixed and the
// time zone chosen for one test, and the helpers that store calibration
// dates and read the Rilko warning bits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/Rilko/RilkoDevice2.h"
#include "Offline/OfflineSeams.h"
#include "support/ZoneScope.h"

namespace velto::test {

// The device and simulator clocks fixed at a UTC date for one scope.
class FixedClock {
public:
    explicit FixedClock(const VeltoDateTime& utc) { Set(utc); }
    ~FixedClock() {
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void Set(const VeltoDateTime& utc) {
        const std::time_t t = FromUtcDate(utc);
        DeviceClock::Fix(t);
        OfflineClock::Fix(t);
    }
};

// A simulated Rilko of the class given (RilkoDevice or RilkoDevice2).
template <class Device>
class OfflineRilkoDeviceTest : public OfflineDeviceTest<Device> {
protected:
    // A calibration done by the simulator, its date then replaced by `date`
    // (the instrument's UTC date, the year counted from 2000).
    template <class DateCommand>
    void Calibrate(int (TestMeasurement::*calibrate)(OfflineMap&), const VeltoDateTime& date,
                   void (*record)(OfflineMap&, const DateCommand&)) {
        (this->dev.Simulator.*calibrate)(this->dev.OfflineMap);
        DateCommand stamp;
        stamp.Year->value = static_cast<std::uint8_t>(date.year - 2000);
        stamp.Month->value = static_cast<std::uint8_t>(date.month);
        stamp.Date->value = static_cast<std::uint8_t>(date.day);
        stamp.Hour->value = static_cast<std::uint8_t>(date.hour);
        stamp.Minute->value = static_cast<std::uint8_t>(date.minute);
        stamp.Second->value = static_cast<std::uint8_t>(date.second);
        record(this->dev.OfflineMap, stamp);
    }
    void CalibrateWhite(const VeltoDateTime& date) {
        Calibrate(&TestMeasurement::PerformWhiteCalibration, date, &Offline_STSS_7<Rilko_1_STSS_7>);
    }
    void CalibrateGloss(const VeltoDateTime& date) {
        Calibrate(&TestMeasurement::PerformGlossCalibration, date, &Offline_STSS_9<Rilko_1_STSS_9>);
    }
    // The Rilko bits of both warning words; fails when they differ.
    std::int32_t RilkoBits() {
        const std::int32_t mask = kRilkoWarnCalibrationInterval | kRilkoWarnAnnualDueSoon | kRilkoWarnAnnualOverdue;
        const std::int32_t word = this->dev.WarningWord.load() & mask;
        EXPECT_EQ(word, this->dev.HeldWarningWord.load() & mask) << "the bits act on both words";
        return word;
    }
};
using OfflineRilkoTest = OfflineRilkoDeviceTest<RilkoDevice>;

inline VeltoDateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return {y, mo, d, h, mi, s}; }

}  // namespace velto::test
