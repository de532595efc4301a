// A simulated Halvo connected offline through the exported C functions for
// one test (port "Halvo_1", protocol version 1, unless a derived fixture
// names another version's port, "Halvo_2" and so on), as an application connects it, with the offline
// map read and written the way an application does; the library goes back
// online afterwards (the switch is process-wide).  It also holds what the
// per-family tests share: capability reads, a polled measurement, the latest
// data and the check of default map entries.  Uses the public header only,
// so the interface tests can share it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "velto/instrument.hpp"

namespace velto::test {

// One entry an instrument's default map is expected to hold.
struct MapEntry {
    const char* key;
    const char* value;
};

// Every listed key is in the map with the listed value.
inline void ExpectMapEntries(const std::map<std::string, std::string>& map, std::initializer_list<MapEntry> entries) {
    for (const auto& e : entries) {
        const auto it = map.find(e.key);
        if (it == map.end()) {
            ADD_FAILURE() << "missing " << e.key;
            continue;
        }
        EXPECT_EQ(it->second, e.value) << e.key;
    }
}

// The keys of `map` that do not begin with `prefix`, in order: what two
// models' maps are compared by when one holds further keys of that kind.
inline std::vector<std::string> KeysWithout(const std::map<std::string, std::string>& map, const std::string& prefix) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        if (entry.first.rfind(prefix, 0) != 0) keys.push_back(entry.first);
    return keys;
}

class HalvoApiTest : public ::testing::Test {
protected:
    explicit HalvoApiTest(std::string portName = "Halvo_1") : portName_(std::move(portName)) {}

    void SetUp() override {
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
        VeltoPortInfo port{};
        ASSERT_LT(portName_.size(), sizeof port.port_name);
        std::strcpy(port.port_name, portName_.c_str());
        ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
        ASSERT_GE(no, 0);
    }
    // Disconnects and connects the simulated model given instead ("Brask_1").
    void Become(const std::string& model) {
        ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        no = -1;
        VeltoPortInfo port{};
        ASSERT_LT(model.size(), sizeof port.port_name);
        std::strcpy(port.port_name, model.c_str());
        ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK) << model;
        portName_ = model;
    }
    // The simulated model connected now ("Halvo_1", or what Become named).
    const std::string& ConnectedModel() const { return portName_; }
    void TearDown() override {
        if (no >= 0) {
            EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        }
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    }

    // Every entry of the simulated instrument's map, as the enumeration
    // hands it out.
    std::map<std::string, std::string> Map() {
        std::map<std::string, std::string> out;
        EXPECT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
        VeltoOfflineMapEntry e{};
        while (VeltoSDK_GetOfflineMapEach(no, &e) == VELTO_RET_OK)
            out[std::string(e.Key, ::strnlen(e.Key, sizeof e.Key))] =
                std::string(e.Value, ::strnlen(e.Value, sizeof e.Value));
        return out;
    }
    // The value under key, "<absent>" when the map has none.
    std::string MapValue(const std::string& key) {
        const auto map = Map();
        const auto it = map.find(key);
        return it == map.end() ? "<absent>" : it->second;
    }
    void SetMapValue(const std::string& key, const std::string& value) {
        VeltoOfflineMapEntry e{};
        std::strncpy(e.Key, key.c_str(), sizeof e.Key - 1);
        std::strncpy(e.Value, value.c_str(), sizeof e.Value - 1);
        ASSERT_EQ(VeltoSDK_SetOfflineMapEach(no, &e), VELTO_RET_OK);
    }
    // The list of one capability query; the query answers expected.
    std::vector<int> Capability(int (*query)(int32_t, VeltoCapability*), int expected = VELTO_RET_OK) {
        VeltoCapability cap{};
        EXPECT_EQ(query(no, &cap), expected);
        return std::vector<int>(cap.list, cap.list + cap.cap_size);
    }
    // The same, with the record's type handed out in kind.
    std::vector<int> Capability(int (*query)(int32_t, VeltoCapability*), int* kind) {
        VeltoCapability cap{};
        EXPECT_EQ(query(no, &cap), VELTO_RET_OK);
        *kind = cap.cap_type;
        return std::vector<int>(cap.list, cap.list + cap.cap_size);
    }
    // The calibration status (VeltoCalibrationStatus) the instrument reports.
    int Status() {
        int32_t status = -1;
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
        return status;
    }
    // Calibrates as the calibration status asks, as every client does
    // (velto::detail::calibrate_as_the_status_asks: the zero and the white
    // calibration, then each one the state asks for, gloss or user, where
    // the model's defaults switched it on); each call must succeed.
    void Calibrate() {
        const velto::detail::CalibrationEnd end = velto::detail::calibrate_as_the_status_asks(no);
        ASSERT_LE(end.code, VELTO_RET_WARNING) << end.function;
    }
    // The status of a fresh simulated instrument: white calibration missing,
    // or user calibration missing where its user calibration is switched on
    // (a default a family built on another's model may change).
    int FreshStatus() {
        int32_t on = 0;
        return VeltoSDK_GetUserCalibrationEnable(no, &on) == VELTO_RET_OK && on != 0
                   ? VELTO_CALIBRATION_STATUS_USER_MISSING
                   : VELTO_CALIBRATION_STATUS_WHITE_MISSING;
    }
    // Switches the user calibration off where the model has the switch: the
    // claims of the white calibration's states hold with it off.
    void SwitchUserCalibrationOff() {
        const int ret = VeltoSDK_SetUserCalibrationEnable(no, 0);
        ASSERT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_NOT_SUPPORTED) << ret;
    }
    // Starts a measurement and polls it: the simulator has it done at once.
    void MeasureAndPoll() {
        ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
        int32_t poll = -1;
        ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &poll), VELTO_RET_OK);
        ASSERT_EQ(poll, 0);
    }
    // The 39 values of data type type in the loaded latest data.
    std::vector<double> LatestSpec(int type) {
        std::vector<double> out(39, -1.0);
        EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, type, out.data()), VELTO_RET_OK) << type;
        return out;
    }
    // Every entry as "key=value" lines, to compare before and after.
    std::string Snapshot() {
        std::string all;
        for (const auto& [key, value] : Map()) all += key + '=' + value + '\n';
        return all;
    }

    int no = -1;

private:
    std::string portName_;
};

}  // namespace velto::test
