// The Nerro device fixtures: the Halvo fixtures with the Nerro class and a
// scripted instrument that answers the connect sequence as a Nerro of
// protocol version 1 (its other answers as the Halvo script gives them).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice.h"

namespace velto::test {

using OfflineNerroTest = OfflineDeviceTest<NerroDevice>;

// The latest data ScriptLatestData answers for UV condition uv: the first
// spectrum (SCI, or Ref1) from 10 + 100 uv, the second (SCE, or Ref2) from
// 50 + 100 uv, in steps of 0.5, 39 values each, and the gloss 80 + uv.
inline float FirstSpectrumOf(int uv, int i) {
    return 10.0f + 100.0f * static_cast<float>(uv) + 0.5f * static_cast<float>(i);
}
inline float SecondSpectrumOf(int uv, int i) {
    return 50.0f + 100.0f * static_cast<float>(uv) + 0.5f * static_cast<float>(i);
}
inline float GlossOf(int uv) { return 80.0f + static_cast<float>(uv); }

// `Device` is the device class the connect must make: NerroDevice, or the
// class of the protocol version the test scripts.
template <class Base = ::testing::Test, class Device = NerroDevice>
class ScriptedNerroTest : public ScriptedHalvoTest<Base> {
protected:
    // The Halvo connect script of ID-map version `version` with the Nerro
    // product name.
    void ScriptNerroConnect(std::uint16_t version = 1) { this->ScriptConnectAs("Nerro", version); }
    // On 127.0.<net>.<host>: the Nerro connect script of `version`, the
    // communication setting (COMG 3) and measuring condition 4 answering 0.
    void StartNerro(int net, int host, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(this->StartTcp(net, host));
        ScriptNerroConnect(version);
        this->fake_->OnCommand("COMG", 3, Fields().U16(0));
        this->fake_->OnCommand("MCNG", 4, Fields().U16(0));
    }
    // Connects the device; fails unless the registry made a `Device`.
    void ConnectNerro() { this->ConnectAs(nerro_); }
    // The instrument's UV setting (MCNG 19) answers `code`.
    void SetUvReply(std::uint16_t code) { this->fake_->OnCommand("MCNG", 19, Fields().U16(code)); }
    // Answers the latest-data read (MSCG 100) with the data of the UV
    // condition its first field names (-1 when it has fewer than two);
    // zeroSpectra_ and zeroGloss_ turn those parts into zeros.
    void ScriptLatestData() {
        this->fake_->OnCommand("MSCG", 100, [this](const FakeInstrument::Request& r) -> FakeInstrument::Reply {
            const auto fields = r.Fields();
            const int uv = fields.size() >= 2 ? fields[0] : -1;
            Fields reply;
            for (int i = 0; i < 39; ++i) reply.F32(zeroSpectra_ ? 0.0f : FirstSpectrumOf(uv, i));
            for (int i = 0; i < 39; ++i) reply.F32(zeroSpectra_ ? 0.0f : SecondSpectrumOf(uv, i));
            reply.F32(zeroGloss_ ? 0.0f : GlossOf(uv));
            return reply;
        });
    }
    // The MeasCondUV of every latest-data read (MSCG_100) sent since the mark.
    std::vector<int> LatestRequests() const {
        std::vector<int> out;
        for (const auto& [name, fields] : this->Sent())
            if (name == "MSCG_100") out.push_back(fields.at(0));
        return out;
    }

    // The colour-difference factors a tolerance read (STVG or LMTG 101)
    // answers: 2, then seven 1s.
    static Fields ToleranceFactorsReply() {
        Fields factors;
        for (float x : {2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}) factors.F32(x);
        return factors;
    }
    // The whiteness and tint table (STVG or LMTG 112) of the data type the
    // request names: WIG, TintG, WIG_2, TintG_2 with upper limit
    // 100 * (k + 1) + 10 * type, lower limit -5.
    static FakeInstrument::Reply WhitenessReply(const FakeInstrument::Request& r) {
        const auto fields = r.Fields();
        const int type = fields[fields.size() - 2];
        Fields reply;
        for (int k = 0; k < 4; ++k) reply.U8(1).U16(static_cast<std::uint16_t>(100 * (k + 1) + 10 * type)).U8(1).I16(-5);
        return FakeInstrument::Reply(reply);
    }
    // A stored spectral target "Grey": its header (STVG 2 and, with
    // `traceability`, the same header then six zero traceability bytes as
    // STVG 80), warning level 40 and data of 20s with gloss 70.
    void ScriptGreyTarget(bool traceability) {
        Fields header;
        header.U8(24).U8(5).U8(6).U8(7).U8(8).U8(9).Text("Grey", 30);
        header.Bytes(std::vector<std::uint8_t>(5, 0));
        header.U8(0).U8(0).U8(0).U8(2).U8(0);
        header.Bytes(std::vector<std::uint8_t>(16, 0x31)).U8(0).U8(0).U8(0);
        this->fake_->OnCommand("STVG", 2, header);
        if (traceability) {
            header.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
            this->fake_->OnCommand("STVG", 80, header);
        }
        this->fake_->OnCommand("STVG", 8, Fields().U16(40));
        Fields data;
        for (int i = 0; i < 78; ++i) data.F32(20.0f);
        data.F32(70.0f);
        this->fake_->OnCommand("STVG", 100, data);
    }

    std::shared_ptr<Device> nerro_;
    bool zeroSpectra_ = false;
    bool zeroGloss_ = false;
};

}  // namespace velto::test
