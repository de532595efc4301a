// A scripted protocol-1 Wexo over loopback TCP: the transport, the request
// log and the device core's connect come from the scripted-instrument
// fixture of the device tests; this adds the Wexo answers of the connect
// sequence (product "Wexo", serial 12345678, ID-map version 1, 400-700 nm in
// 10 nm steps, 31 values) and the connected WexoDevice.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "support/FakeInstrument.h"

namespace velto::test {

// One tolerance item's reply fields: UpperEnable, UpperValue, LowerEnable,
// LowerValue.
inline Fields ToleranceItemReply(std::int32_t ue, std::uint16_t uv, std::int32_t le, std::uint16_t lv) {
    return Fields().I32(ue).U16(uv).I32(le).U16(lv);
}

// A tolerance table reply of `count` items: the listed ones (by position
// 0..count-1), the others {0, 1, 0, 0}.
inline Fields ToleranceTableReply(int count, const std::map<int, Fields>& items = {}) {
    Fields f;
    for (int i = 0; i < count; ++i) {
        const auto it = items.find(i);
        f.Bytes(it == items.end() ? ToleranceItemReply(0, 1, 0, 0).bytes() : it->second.bytes());
    }
    return f;
}

// A stored target's header reply (STVG 2): the date (year, 5 June, 07:08:09),
// name "Gold", groups, type, mode, geometry, identifier, data info,
// diagnosis info and input attribute.
inline Fields WexoTargetHeaderReply(std::uint8_t year) {
    return Fields()
        .U8(year).U8(5).U8(6).U8(7).U8(8).U8(9)
        .Text("Gold", 16)
        .U8(1).U8(2).U8(0).U8(0).U8(0)
        .I32(0).I32(0).I32(63)
        .Zeros(16)
        .U8(0x08).U8(0).I32(0);
}

template <class Base = ::testing::Test>
class ScriptedWexoTest : public ScriptedHalvoTest<Base> {
protected:
    using ScriptedHalvoTest<Base>::fake_;
    using ScriptedHalvoTest<Base>::link_;

    void ScriptWexoConnect() {
        FakeInstrument& f = *fake_;
        f.OnCommand("LANG", 8, Fields().U8(0));
        f.OnCommand("INIG", 0, Fields().U32(12345678).Text("Wexo", 32).U32(840).U32(1024).U32(1000));
        f.OnCommand("INIG", 9, Fields().U16(1));
        f.OnCommand("COMS", 1, Fields());
        f.OnCommand("GEOG", 1, Fields().U16(400).U16(700).U8(10).U8(31));
    }
    // Opens the link, selects the device class from the connect sequence's
    // answers and connects the device; what follows counts as sent.
    void ConnectWexo() {
        this->OpenLink();
        ConnectInfo info;
        VeltoDevice::Connect(link_, &info);
        wexo_ = std::dynamic_pointer_cast<WexoDevice>(VeltoDevice::CreateDevice(0, info, link_));
        ASSERT_NE(wexo_, nullptr) << "no Wexo device class for product Wexo, version 1";
        wexo_->Connect();
        this->MarkSent();
    }

    std::shared_ptr<WexoDevice> wexo_;
};

}  // namespace velto::test
