// VeltoSDK_GetSimulatedModel through the shared library: for each port name
// the model it writes is the model an offline connect of that name then
// really makes (the instrument's identity, its map's protocol version and
// keys equal those of a connect of the model's own name), and a name of no
// model gives 10 from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "VeltoSDK.h"
#include "velto/velto.hpp"

namespace simulated_model {

// A port record holding `name`: NUL-padded, or all 32 bytes without a NUL.
VeltoPortInfo Port(const std::string& name) {
    VeltoPortInfo port{};
    std::memcpy(port.port_name, name.data(), std::min(name.size(), sizeof port.port_name));
    return port;
}

// What a connected simulated instrument is: its reported name and grid,
// the protocol version its map holds and the keys of its map.
struct Made {
    std::string product;
    int values = 0;
    std::string version;
    std::set<std::string> keys;
    bool operator==(const Made& o) const {
        return product == o.product && values == o.values && version == o.version && keys == o.keys;
    }
};

// Connects the port offline: the connect's code, and what it made.
int ConnectOffline(const VeltoPortInfo& port, Made* made) {
    int number = -1;
    int ret;
    {
        const std::lock_guard<std::mutex> lock(velto::offline_mode_mutex());
        VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
        ret = VeltoSDK_Connect(&port, &number);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    }
    if (ret > VELTO_RET_WARNING) {
        EXPECT_EQ(number, -1);
        return ret;
    }
    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(number, &info), VELTO_RET_OK);
    made->product = std::string(info.InstrumentName, ::strnlen(info.InstrumentName, sizeof info.InstrumentName));
    made->values = info.DataSize;
    EXPECT_EQ(VeltoSDK_BeginOfflineMap(number), VELTO_RET_OK);
    VeltoOfflineMapEntry entry{};
    while (VeltoSDK_GetOfflineMapEach(number, &entry) == VELTO_RET_OK) {
        made->keys.insert(entry.Key);
        if (std::string(entry.Key) == "INI_9_IDMapVer") made->version = entry.Value;
    }
    EXPECT_EQ(VeltoSDK_Disconnect(number), VELTO_RET_OK);
    return ret;
}

TEST(SimulatedModel, TheModelTheConnectOfTheNameMakes) {
    // The newest class of a product, which a name without a version of its
    // own makes.
    const std::string halvo = "Halvo_" + std::to_string(VELTO_SIMULATED_HALVO);
    const std::string wexo = "Wexo_" + std::to_string(VELTO_SIMULATED_WEXO);
    const std::string rilko = "Rilko_" + std::to_string(VELTO_SIMULATED_RILKO);
    const std::string sultor = "Sultor_" + std::to_string(VELTO_SIMULATED_SULTOR);
    struct Row {
        std::string name;
        const char* model;  // nullptr: no simulated model
        const char* product;
        int version;
        int modelVersion;
        bool exact;
        const char* reported;  // the product the connected instrument reports
    };
    const Row rows[] = {
        {"Halvo_1", "Halvo_1", "Halvo", 1, 1, true, "Halvo"},
        {"Halvo_3", "Halvo_3", "Halvo", 3, 3, true, "Halvo"},
        {"Halvo_4", "Halvo_4", "Halvo", 4, 4, true, "Halvo"},
        {"Halvo", halvo.c_str(), "Halvo", 0, VELTO_SIMULATED_HALVO, false, "Halvo"},
        {"Halvo_", halvo.c_str(), "Halvo", 0, VELTO_SIMULATED_HALVO, false, "Halvo"},
        {"Halvo_0", halvo.c_str(), "Halvo", 0, VELTO_SIMULATED_HALVO, false, "Halvo"},
        {"Halvo_7", halvo.c_str(), "Halvo", 7, VELTO_SIMULATED_HALVO, false, "Halvo"},
        {"Halvo_x", halvo.c_str(), "Halvo", 0, VELTO_SIMULATED_HALVO, false, "Halvo"},
        {"Halvo_65537", "Halvo_1", "Halvo", 1, 1, false, "Halvo"},
        {"Halvo_65538", "Halvo_2", "Halvo", 2, 2, false, "Halvo"},
        {"Halvo_01", "Halvo_1", "Halvo", 1, 1, false, "Halvo"},
        {"Halvo_2x", "Halvo_2", "Halvo", 2, 2, false, "Halvo"},
        {"Halvo_2_1", "Halvo_2", "Halvo", 2, 2, false, "Halvo"},
        {"Nerro_5", "Nerro_5", "Nerro", 5, 5, true, "Nerro"},
        {"Dorvo_2", "Dorvo_2", "Dorvo", 2, 2, true, "Dorvo"},
        {"Wexo_9", wexo.c_str(), "Wexo", 9, VELTO_SIMULATED_WEXO, false, "Wexo"},
        {"Sultor_2", "Sultor_2", "Sultor", 2, 2, true, "Rilko"},
        {"Sultor_1", "Sultor_1", "Sultor", 1, 1, true, "Rilko"},
        {"Sultor", sultor.c_str(), "Sultor", 0, VELTO_SIMULATED_SULTOR, false, "Rilko"},
        {"Rilko_5", rilko.c_str(), "Rilko", 5, VELTO_SIMULATED_RILKO, false, "Rilko"},
        {"Brask", "Brask", "Brask", 0, 0, true, "Brask"},
        {"Brask_1", "Brask", "Brask", 1, 0, true, "Brask"},
        {"Brask_7", "Brask", "Brask", 7, 0, true, "Brask"},
        {"Brask_01", "Brask", "Brask", 1, 0, false, "Brask"},
        {"Brask_0", "Brask", "Brask", 0, 0, true, "Brask"},
        {"Brask_65535", "Brask", "Brask", 65535, 0, true, "Brask"},
        {"Brask_65536", "Brask", "Brask", 0, 0, false, "Brask"},
        {"Brask_70000", "Brask", "Brask", 4464, 0, false, "Brask"},
        {"Brask_x", "Brask", "Brask", 0, 0, false, "Brask"},
        {"Vardix_2", "Vardix", "Vardix", 2, 0, true, "Vardix"},
        // 32 characters: both read the first 31, so the last digit is not
        // part of the version ("Halvo_" and 25 zeros read as version 0).
        {"Halvo_" + std::string(25, '0') + "2", halvo.c_str(), "Halvo", 0, VELTO_SIMULATED_HALVO, false, "Halvo"},
        {"Halvo_2" + std::string(25, 'x'), "Halvo_2", "Halvo", 2, 2, false, "Halvo"},
        {"Brask" + std::string(27, '_'), "Brask", "Brask", 0, 0, false, "Brask"},
        {"halvo_1", nullptr, "", 0, 0, false, ""},
        {"HALVO", nullptr, "", 0, 0, false, ""},
        {"Halvo1", nullptr, "", 0, 0, false, ""},
        {"unknown", nullptr, "", 0, 0, false, ""},
        {"Zorbo_1", nullptr, "", 0, 0, false, ""},
        {"_1", nullptr, "", 0, 0, false, ""},
        {"", nullptr, "", 0, 0, false, ""},
        {"COM1", nullptr, "", 0, 0, false, ""},
        {std::string(32, 'H'), nullptr, "", 0, 0, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("port name '" + row.name + "'");
        const VeltoPortInfo port = Port(row.name);
        VeltoSimulatedModel read;
        std::memset(&read, 0x5A, sizeof read);
        const int ret = VeltoSDK_GetSimulatedModel(&port, &read);
        Made made;
        const int connected = ConnectOffline(port, &made);
        if (row.model == nullptr) {
            EXPECT_EQ(ret, VELTO_RET_NO_DEVICE);
            EXPECT_EQ(connected, VELTO_RET_NO_DEVICE) << "the connect makes no model either";
            const VeltoSimulatedModel zero{};
            EXPECT_EQ(std::memcmp(&read, &zero, sizeof read), 0) << "zero-filled";
            continue;
        }
        ASSERT_EQ(ret, VELTO_RET_OK);
        EXPECT_STREQ(read.model, row.model);
        EXPECT_STREQ(read.product, row.product);
        EXPECT_EQ(read.version, row.version);
        EXPECT_EQ(read.model_version, row.modelVersion);
        EXPECT_EQ(read.exact, row.exact ? 1 : 0);

        // The connect of the name makes that model: the same instrument as
        // a connect of the model's own name, of the version written.
        ASSERT_LE(connected, VELTO_RET_WARNING);
        Made own;
        ASSERT_LE(ConnectOffline(Port(read.model), &own), VELTO_RET_WARNING) << read.model;
        EXPECT_TRUE(made == own) << "the connect made another model than " << read.model << ": version "
                                 << made.version << ", " << made.keys.size() << " keys";
        EXPECT_EQ(made.product, row.reported);
        if (read.model_version > 0) {
            EXPECT_EQ(made.version, std::to_string(read.model_version));
        }
    }
}

// Every simulated model's own name says that model, of the version whose
// class its connect makes.
TEST(SimulatedModel, EveryModelsOwnNameSaysIt) {
    for (const std::string& model : velto::simulated_models()) {
        SCOPED_TRACE(model);
        const VeltoPortInfo port = Port(model);
        VeltoSimulatedModel read{};
        ASSERT_EQ(VeltoSDK_GetSimulatedModel(&port, &read), VELTO_RET_OK);
        EXPECT_EQ(read.model, model);
        EXPECT_EQ(read.exact, 1);
        Made made;
        ASSERT_LE(ConnectOffline(port, &made), VELTO_RET_WARNING);
        if (read.model_version > 0) {
            EXPECT_EQ(made.version, std::to_string(read.model_version));
        }
    }
}

TEST(SimulatedModel, NullArgumentsAreRefused) {
    const VeltoPortInfo port = Port("Halvo_1");
    VeltoSimulatedModel read{};
    EXPECT_EQ(VeltoSDK_GetSimulatedModel(nullptr, &read), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetSimulatedModel(&port, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetSimulatedModel(nullptr, nullptr), VELTO_RET_BAD_PARAM);
}

}  // namespace simulated_model
