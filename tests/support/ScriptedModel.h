// The scripted instrument as any simulated model, and a record of what the
// calling thread sends, offline and online, for the tests that hold every
// model's exchanges to what they should be (the wire trace, the refusals'
// guards).  Header-only, over the library's watch on the exchanges
// (Instrument/Connection/ExchangeWatch.h): for the test programs linked
// with the layers (test_Core).
//
//   const ExchangeRecorder recorder;            // the watch, for the test
//   ScriptedModel instrument("Quibra_1", 1);    // online: connect to PortName()
//   int code = 0;
//   const std::vector<std::string> sent = SentDuring([&] { return VeltoSDK_X(no); }, code);
//
// The scripted instrument answers every command from the command's own
// reply fields (the watch hands it the host's command before it is sent):
// each number the mode's value (0 or 1) brought into the field's range,
// each text empty or "1", but for what an instrument always knows of itself
// (kFacts: its identity, its camera's ids and positions; its measurement,
// condition motor and start-up at rest, so that every poll ends; no trigger
// request pending, so that no worker measures while a test does not hold
// the instrument).  A scripted camera with those ids shows the marking of
// area 2 (the area that measures under either measurement type), so that a
// camera model online finds its camera and a mask in its picture.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "VeltoSDK.h"
#include "Instrument/CameraSupport/FinderPixels.h"
#include "Instrument/Connection/ExchangeWatch.h"
#include "Sensor/InstrumentCommand.h"
#include "support/FakeInstrument.h"
#include "support/ScriptedCamera.h"

namespace velto::test {

namespace scripted_model_detail {

// The camera the instrument names.
inline constexpr const char* kHubId = "HUB1";
inline constexpr const char* kCameraId = "1a2b3c4d";

// A field the instrument answers alike in every mode, by its name.
struct Fact {
    const char* field;
    std::vector<double> values;  // one, or one an element
};
inline const std::vector<Fact>& Facts() {
    static const std::vector<Fact> facts = {
        {"ProtocolType", {0}},
        {"MeasStatus", {0}},
        {"Motor_Control_Area", {0}},
        {"ModuleStartupStatus", {0}},
        {"TriggerRequest", {0}},
        {"MaskMarkingPosX", {250, 445, 250, 45}},
        {"MaskMarkingPosY", {65, 245, 430, 245}},
        {"ImageCorrectionPosX", {100, 380, 100, 380}},
        {"ImageCorrectionPosY", {100, 100, 380, 380}},
    };
    return facts;
}

// What the instrument answers: the mode (-1 while none is scripted), the
// model, and each command's reply as the watch built it; every command the
// watch saw while one is scripted, any thread's.
struct State {
    std::mutex mutex;
    int mode = -1;
    std::string product;
    int version = 1;
    std::map<std::pair<std::uint32_t, std::int32_t>, std::vector<std::uint8_t>> replies;
    std::vector<std::string> watched;
};
inline State& TheState() {
    static State state;
    return state;
}

// The commands the calling thread sends while SentDuring records.
inline thread_local std::vector<std::string>* t_sent = nullptr;
// Whether t_sent's commands carry a digest of what they send.
inline thread_local bool t_payloads = false;

// "#" and six hex digits of the 32-bit FNV-1a of a command's payload, or
// nothing for a command that sends no field: enough to tell one payload
// from another in a record, short enough to read.
inline std::string PayloadDigest(const std::vector<std::uint8_t>& payload) {
    if (payload.empty()) return {};
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t b : payload) h = (h ^ b) * 16777619u;
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(h & 0xffffffu));
    return text;
}

// The fields a command sends, as the wire trace's payload list names them:
// "Name=value" each in wire order, space-separated; a list's elements
// comma-separated, a run of one value written once with "*n" after it
// ("0*39"); a byte string as quoted text where nothing but zeros follows its
// first zero (a quote, a backslash or a byte outside printable ASCII as
// "\xNN"), else as a list of its bytes.
class SentFieldsWriter final : public VisitorByKind<SentFieldsWriter> {
public:
    explicit SentFieldsWriter(std::string& out) : out_(out) {}
    template <class T>
    void Scalar(Param_t<T>& p) {
        out_ += NumberText(p.value);
    }
    template <class T>
    void List(ParamArray_t<T>& p) {
        Elements(p.values);
    }
    void Text(Param_ucharstr& p) {
        std::size_t end = 0;
        while (end < p.bytes.size() && p.bytes[end] != 0) ++end;
        bool zerosAfter = true;
        for (std::size_t i = end; i < p.bytes.size(); ++i) zerosAfter = zerosAfter && p.bytes[i] == 0;
        if (!zerosAfter) {
            Elements(p.bytes);
            return;
        }
        out_ += '"';
        for (std::size_t i = 0; i < end; ++i) {
            const unsigned char c = p.bytes[i];
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                out_ += static_cast<char>(c);
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out_ += hex;
            }
        }
        out_ += '"';
    }

private:
    template <class T>
    static std::string NumberText(T value) {
        char text[40];
        if constexpr (std::is_floating_point_v<T>) {
            std::snprintf(text, sizeof text, std::is_same_v<T, float> ? "%.9g" : "%.17g", static_cast<double>(value));
            return text;
        } else {
            return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
        }
    }
    template <class T>
    void Elements(const std::vector<T>& values) {
        for (std::size_t i = 0; i < values.size();) {
            std::size_t n = 1;
            while (i + n < values.size() && values[i + n] == values[i]) ++n;
            out_ += (i == 0 ? "" : ",") + NumberText(values[i]) + (n > 1 ? "*" + std::to_string(n) : "");
            i += n;
        }
    }
    std::string& out_;
};
inline std::string SentFieldsText(const IdBlock& block) {
    std::string out;
    SentFieldsWriter writer(out);
    for (const auto& p : block.SendParams()) {
        out += (out.empty() ? "" : " ") + std::string(p->Name()) + "=";
        p->Accept(writer);
    }
    return out;
}

// The payloads recorded while SentWithPayloadsDuring is given a list: each
// command's tag and digest ("MEAS_0#741d64") with its fields' text; a
// digest that two payloads of one command share is kept with both, " | "
// between them (a collision the trace could not tell apart).
using PayloadFields = std::map<std::string, std::string>;
inline thread_local PayloadFields* t_fields = nullptr;

// Appends a command's reply fields as the instrument gives them.
class ReplyWriter final : public VisitorByKind<ReplyWriter> {
public:
    ReplyWriter(std::vector<std::uint8_t>& out, const State& state) : out_(out), state_(state) {}
    template <class T>
    void Scalar(Param_t<T>& p) {
        Numbers<T>(p, 1);
    }
    template <class T>
    void List(ParamArray_t<T>& p) {
        Numbers<T>(p, p.Count());
    }
    void Text(Param_ucharstr& p) {
        const std::string_view name = p.Name();
        const std::string text = name == "ProductName" ? state_.product
                                 : name == "CameraID"  ? kHubId
                                 : name == "CameraID_Ex" ? kCameraId
                                 : state_.mode == 0 ? ""
                                                    : "1";
        for (std::size_t i = 0; i < p.bytes.size(); ++i)
            out_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }

private:
    // Element i of the field: its fact, else the mode's value in its range.
    double Value(const Param& p, std::uint32_t i) const {
        if (std::strcmp(p.Name(), "IDMapVer") == 0) return state_.version;
        for (const Fact& f : Facts())
            if (std::strcmp(p.Name(), f.field) == 0) return f.values[i < f.values.size() ? i : 0];
        const SimRange& r = p.Range();
        double v = state_.mode;
        if (r.set && v < r.min) v = r.min;
        if (r.set && v > r.max) v = r.max;
        return v;
    }
    template <class T>
    void Numbers(const Param& p, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const T v = static_cast<T>(Value(p, i));
            std::uint8_t bytes[sizeof(T)];
            std::memcpy(bytes, &v, sizeof(T));
            out_.insert(out_.end(), bytes, bytes + sizeof(T));
        }
    }
    std::vector<std::uint8_t>& out_;
    const State& state_;
};

inline void Watch(const InstrumentCommand& command) {
    const std::int32_t variant = command.GetVariant();
    const std::string tag = CommandCodeToString(command.GetCode()) + "_" + std::to_string(variant);
    if (t_sent != nullptr && !t_payloads) t_sent->push_back(tag);
    if (t_sent != nullptr && t_payloads) {
        const std::string key = tag + PayloadDigest(command.GetIdBlock()->SerializeSendParams());
        t_sent->push_back(key);
        if (t_fields != nullptr && key.size() > tag.size()) {
            const std::string fields = SentFieldsText(*command.GetIdBlock());
            const auto [it, added] = t_fields->emplace(key, fields);
            if (!added && it->second != fields && it->second.find(fields) == std::string::npos)
                it->second += " | " + fields;
        }
    }
    State& state = TheState();
    const std::lock_guard<std::mutex> guard(state.mutex);
    if (state.mode < 0) return;
    state.watched.push_back(tag);
    std::vector<std::uint8_t> reply(4);
    std::memcpy(reply.data(), &variant, 4);
    ReplyWriter writer(reply, state);
    for (const auto& p : command.GetIdBlock()->RecvParams()) p->Accept(writer);
    state.replies[{command.GetCode(), variant}] = std::move(reply);
}

// The picture the camera shows: the reference window (green 200) and area
// 2's marking (green 150 from a little behind its start at row 65 on,
// across the columns the detection scans), the finder's square at columns
// 80 to 559 of the picture, turned.
inline std::vector<std::uint32_t> MarkedPicture() {
    auto finder = NewFinderBuffer();
    finder->fill(0);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) (*finder)[y * kFinderSide + x] = 200 << 8;
    for (int y = 55; y <= 74; ++y)
        for (int x = 200; x <= 280; ++x) (*finder)[y * kFinderSide + x] = 150 << 8;
    std::vector<std::uint32_t> picture(640 * 480, 0);
    for (int r = 0; r < kFinderSide; ++r)
        for (int c = 0; c < kFinderSide; ++c) picture[c * 640 + (559 - r)] = (*finder)[r * kFinderSide + c];
    return picture;
}

}  // namespace scripted_model_detail

// The watch on the exchanges for the test's scope: what SentDuring records
// and the scripted instrument answers from.
class ExchangeRecorder {
public:
    ExchangeRecorder() { SetExchangeWatch(&scripted_model_detail::Watch); }
    ~ExchangeRecorder() { SetExchangeWatch(nullptr); }
    ExchangeRecorder(const ExchangeRecorder&) = delete;
    ExchangeRecorder& operator=(const ExchangeRecorder&) = delete;
};

// The commands the calling thread sent during call() ("MCNG_1", in order),
// its return code in `code`; a worker's are not among them.
template <class Call>
std::vector<std::string> SentDuring(Call&& call, int& code) {
    std::vector<std::string> sent;
    scripted_model_detail::t_sent = &sent;
    code = call();
    scripted_model_detail::t_sent = nullptr;
    return sent;
}
// The same, each command with the digest of its payload after it
// ("MCNS_3#1f2e3d"; a command without fields as it is), and where `fields`
// is given each digest's fields added to it (SentFieldsText).
using scripted_model_detail::PayloadFields;
template <class Call>
std::vector<std::string> SentWithPayloadsDuring(Call&& call, int& code, PayloadFields* fields = nullptr) {
    scripted_model_detail::t_payloads = true;
    scripted_model_detail::t_fields = fields;
    std::vector<std::string> sent = SentDuring(std::forward<Call>(call), code);
    scripted_model_detail::t_fields = nullptr;
    scripted_model_detail::t_payloads = false;
    return sent;
}

// The scripted instrument as a model ("Quibra_1"; one class for every
// version: "Brask_1") in a mode (0 or 1), on a loopback address and an
// ephemeral port that the links made meanwhile take (WirelessLimitsScope),
// with the scripted camera; one at a time.
class ScriptedModel {
public:
    ScriptedModel(const std::string& model, int mode)
        : fake_(FakeInstrument::Tcp("127.0.209.1", 0)), limits_(WirelessLimitsScope::Quick(fake_.Port())) {
        cameras_.AddInput(std::string("USB\\VID_0451&PID_8027\\") + scripted_model_detail::kHubId,
                          scripted_model_detail::kCameraId);
        cameras_.ShowPicture(scripted_model_detail::MarkedPicture());
        scripted_model_detail::State& state = scripted_model_detail::TheState();
        {
            const std::lock_guard<std::mutex> guard(state.mutex);
            const std::size_t cut = model.find('_');
            state.mode = mode;
            state.product = model.substr(0, cut);
            state.version = cut == std::string::npos ? 1 : std::atoi(model.c_str() + cut + 1);
            state.replies.clear();
            state.watched.clear();
        }
        fake_.OnAnyCommand([&state](const FakeInstrument::Request& request) {
            const std::lock_guard<std::mutex> guard(state.mutex);
            FakeInstrument::Reply reply;
            const auto it = state.replies.find({request.code, request.variant});
            if (it != state.replies.end()) reply.payload = it->second;
            return reply;
        });
    }
    ~ScriptedModel() {
        scripted_model_detail::State& state = scripted_model_detail::TheState();
        const std::lock_guard<std::mutex> guard(state.mutex);
        state.mode = -1;
    }
    ScriptedModel(const ScriptedModel&) = delete;
    ScriptedModel& operator=(const ScriptedModel&) = delete;

    ::testing::AssertionResult Ready() const { return fake_.Ready(); }
    std::string PortName() const { return fake_.PortName(); }
    // Connects the instrument once it is ready (its number to `no`) and holds
    // it for the calling thread (VeltoSDK_LockInstrument), so that no
    // worker's exchange comes between the test's calls.
    ::testing::AssertionResult ConnectHeld(std::int32_t& no) const {
        if (::testing::AssertionResult ready = Ready(); !ready) return ready;
        VeltoPortInfo port{};
        std::strncpy(port.port_name, PortName().c_str(), sizeof port.port_name - 1);
        if (const int ret = VeltoSDK_Connect(&port, &no); ret > VELTO_RET_WARNING)
            return ::testing::AssertionFailure() << "the connect returned " << ret;
        std::int32_t id = 0;
        if (const int ret = VeltoSDK_LockInstrument(no, &id); ret != VELTO_RET_OK)
            return ::testing::AssertionFailure() << "the lock returned " << ret;
        return ::testing::AssertionSuccess();
    }
    FakeInstrument& Fake() { return fake_; }
    // Every command the watch saw since the instrument was scripted.
    std::vector<std::string> Watched() const {
        scripted_model_detail::State& state = scripted_model_detail::TheState();
        const std::lock_guard<std::mutex> guard(state.mutex);
        return state.watched;
    }

private:
    ScriptedCamera cameras_;
    FakeInstrument fake_;
    WirelessLimitsScope limits_;
};

// Whether a command only reads: its code a get ("MCNG", "CAIG", "STSG", or
// a family's lower-case "cget"), never a set, a measurement or a
// calibration.
inline bool OnlyReads(std::string_view tag) { return tag.size() >= 4 && (tag[3] == 'G' || tag.substr(1, 3) == "get"); }

}  // namespace velto::test
