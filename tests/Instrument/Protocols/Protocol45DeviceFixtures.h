// The device fixtures of the protocol-4 and -5 instruments, shared by the
// Jekra and Lodrix families: a family description (its classes, product
// name and the loopback net its scripted instruments take), a simulated
// version-4 or -5 device with its map as a std::map, a version-5 colour
// target held in the cache, and a scripted instrument of the family over
// loopback TCP.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice5.h"
#include "Instrument/Lodrix/LodrixDevice5.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace velto::test {

// A scripted instrument of a family stands on 127.0.<kNet>.<kFirstHost + n>,
// n a number of the test's own.  kReadsDisplayConditionsFirst: a display
// condition the class refuses is refused only after both pairs are read.
struct JekraFamily {
    using V3 = JekraDevice3;
    using V4 = JekraDevice4;
    using V5 = JekraDevice5;
    static constexpr const char* kProduct = "Jekra";
    static constexpr const char* kV4Class = "JekraDevice4";
    static constexpr int kNet = 72;
    static constexpr int kFirstHost = 1;
    static constexpr bool kReadsDisplayConditionsFirst = false;
};
struct LodrixFamily {
    using V3 = LodrixDevice3;
    using V4 = LodrixDevice4;
    using V5 = LodrixDevice5;
    static constexpr const char* kProduct = "Lodrix";
    static constexpr const char* kV4Class = "LodrixDevice4";
    static constexpr int kNet = 63;
    static constexpr int kFirstHost = 20;
    static constexpr bool kReadsDisplayConditionsFirst = true;
};
// The families as the parameters of typed tests, which CTest names after
// the type (Protocol4DeviceOffline.Test<velto::test::JekraFamily>): they take
// no name generator (tests/CMakeLists.txt says why).
using Protocol45Families = ::testing::Types<JekraFamily, LodrixFamily>;

// A simulated device of the class given, its map readable as a whole.
template <class Device>
class OfflineProtocol45 : public OfflineDeviceTest<Device> {
protected:
    std::map<std::string, std::string> Map() const { return {this->dev.OfflineMap.begin(), this->dev.OfflineMap.end()}; }
};

// A colour target of version 5 held in the cache: header mode 1 with the
// components given, and the conditions of both display conditions' entries.
template <class Device>
class OfflineProtocol5Colors : public OfflineProtocol45<Device> {
protected:
    void Header(std::int32_t scie, std::int32_t uv = 0) {
        this->dev.TargetProperty = {};
        this->dev.TargetProperty.meas_mode = 1;
        this->dev.TargetProperty.meas_scie = scie;
        this->dev.TargetProperty.meas_uv = uv;
        this->dev.TargetPropertyFilled = true;
    }
    static std::array<double, 39> Values(double first) {
        std::array<double, 39> v{};
        v.fill(5.0);
        v[0] = first;
        v[1] = -first;
        v[2] = 300.0;
        return v;
    }
    const VeltoColorCond first_{1, 23, 2};
    const VeltoColorCond second_{0, 0, 2};
};

// A scripted instrument of the family, connected as a version-4 or -5
// device, with the shutdown, wake-on, operation-mode and screen-direction
// commands answered.
template <class F>
class OnlineProtocol45 : public ScriptedHalvoTest<> {
protected:
    using SentList = std::vector<std::pair<std::string, Bytes>>;

    // An instrument of ID-map version `version` on 127.0.<net>.<first + n>.
    void Start(int n, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(F::kNet, F::kFirstHost + n));
        ScriptConnect(version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text(F::kProduct, 32).I32(840).I32(1024).I32(1000));
        fake_->OnCommand("MCNG", 4, Fields().U16(1));  // the measurement mode a Lodrix connect reads
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        v4_ = std::dynamic_pointer_cast<typename F::V4>(dev_);
        ASSERT_NE(v4_, nullptr);
        fake_->OnCommand("DEVS", 25, Fields());
        fake_->OnCommand("DEVS", 23, Fields());
        fake_->OnCommand("COMS", 5, Fields());
        fake_->OnCommand("DEVG", 9, Fields().U16(0));  // the screen direction a mode change reads
    }
    std::shared_ptr<typename F::V5> V5() const { return std::dynamic_pointer_cast<typename F::V5>(dev_); }
    static std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

    LogCapture log_{LOG_DEBUG};
    std::shared_ptr<typename F::V4> v4_;
};

}  // namespace velto::test
