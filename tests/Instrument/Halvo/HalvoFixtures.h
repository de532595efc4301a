// The two Halvo device fixtures of the device tests: a simulated Halvo
// connected offline, and a scripted instrument over loopback TCP (or a
// pseudo-terminal) that answers the connect sequence of a Halvo of a given
// protocol version (ID-map version 1 unless the test names another).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice.h"
#include "support/FakeInstrument.h"

namespace velto::test {

// A connected simulated device of a Halvo-based class (HalvoDevice unless
// named), as the registry leaves it after an offline connect.
template <class Device>
class OfflineDeviceTest : public ::testing::Test {
protected:
    OfflineDeviceTest() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        dev.Connect();
    }
    std::string& Key(const std::string& k) { return dev.OfflineMap[k]; }
    bool Has(const std::string& k) const { return dev.OfflineMap.count(k) != 0; }

    Device dev;
};
using OfflineHalvoTest = OfflineDeviceTest<HalvoDevice>;

// A scripted instrument and the link to it.  StartTcp / StartSerial bring
// the instrument up, ScriptConnect answers the Halvo connect sequence
// (product "Halvo", serial 12345678, the ID-map version given, 1 by default,
// 400-700 nm in 10 nm steps), ConnectHalvo runs the device core's connect and the device's own;
// Sent lists what the instrument received since the last MarkSent.
template <class Base = ::testing::Test>
class ScriptedHalvoTest : public Base {
protected:
    using Bytes = std::vector<std::uint8_t>;

    // On 127.0.<net>.<host>: every test takes an address of its own.
    void StartTcp(int net, int host) {
        fake_ = std::make_unique<FakeInstrument>(
            FakeInstrument::Tcp("127.0." + std::to_string(net) + "." + std::to_string(host), 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
    }
    void StartSerial(int number) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Serial(number));
        ASSERT_TRUE(fake_->Ready());
    }
    void ScriptConnect(std::uint16_t idMapVersion = 1) {
        idMapVersion_ = idMapVersion;
        ScriptHalvoConnect(*fake_, idMapVersion);
    }
    void OpenLink() {
        link_ = std::make_shared<CCommunication>();
        ASSERT_EQ(link_->Open(fake_->PortName()), 0);
    }
    // Opens the link, selects the device class from the connect sequence's
    // answers and connects the device; what follows counts as sent.
    void ConnectHalvo() {
        OpenLink();
        ConnectInfo info;
        VeltoDevice::Connect(link_, &info);
        dev_ = std::dynamic_pointer_cast<HalvoDevice>(VeltoDevice::CreateDevice(0, info, link_));
        ASSERT_NE(dev_, nullptr) << "no Halvo device class for product Halvo, version " << idMapVersion_;
        dev_->Connect();
        MarkSent();
    }

    // The connect script of ID-map version `version` answering as `product`
    // (a model that shares the Halvo's connect sequence).
    void ScriptConnectAs(const char* product, std::uint16_t version) {
        ScriptConnect(version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text(product, 32).I32(840).I32(1024).I32(1000));
    }
    // Connects as ConnectHalvo does; fails unless the registry made a
    // `Device`, which `device` then holds.
    template <class Device>
    void ConnectAs(std::shared_ptr<Device>& device) {
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        device = std::dynamic_pointer_cast<Device>(dev_);
        ASSERT_NE(device, nullptr) << "version " << idMapVersion_ << " makes no device of the class expected";
    }

    // The instrument's error reply: status "ER2 " with the error number given.
    static FakeInstrument::Reply Error(std::uint32_t number) {
        FakeInstrument::Reply r;
        r.status = "ER2 ";
        r.statusNumber = number;
        return r;
    }

    void MarkSent() { first_ = fake_->RequestCount(); }
    std::vector<FakeInstrument::Request> SentRequests() const { return SentRequests(first_); }
    std::vector<FakeInstrument::Request> SentRequests(std::size_t from) const {
        const auto all = fake_->Requests();
        return std::vector<FakeInstrument::Request>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())),
                                                    all.end());
    }
    static std::string Name(const FakeInstrument::Request& r) { return r.codeText + "_" + std::to_string(r.variant); }
    // "CODE_variant" and fields of every command since the mark.
    std::vector<std::pair<std::string, Bytes>> Sent() const { return Sent(first_); }
    // The same from request number from (0: everything, the connect too).
    std::vector<std::pair<std::string, Bytes>> Sent(std::size_t from) const {
        std::vector<std::pair<std::string, Bytes>> out;
        for (const auto& r : SentRequests(from)) out.emplace_back(Name(r), r.Fields());
        return out;
    }
    std::vector<std::string> SentCodes() const {
        std::vector<std::string> out;
        for (const auto& r : SentRequests()) out.push_back(Name(r));
        return out;
    }

    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    std::shared_ptr<CCommunication> link_;
    std::shared_ptr<HalvoDevice> dev_;
    std::size_t first_ = 0;
    std::uint16_t idMapVersion_ = 1;
};

}  // namespace velto::test
