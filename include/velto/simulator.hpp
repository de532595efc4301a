// velto/simulator.hpp: the simulated models and a simulated instrument's
// state, its offline map (part of velto/velto.hpp); velto::simulate()
// connects one, Instrument::simulator() gives the view.
#ifndef VELTO_SIMULATOR_HPP
#define VELTO_SIMULATOR_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <VeltoSDK.h>

#include "codes.hpp"
#include "connection.hpp"
#include "errors.hpp"
#include "tables.hpp"

#include "detail/calls.hpp"

namespace velto {

// A product of the simulator: its name, its newest protocol version (0: one
// class serves every version) and the product whose classes serve it when
// they are another's (a simulated Sultor reports the product Rilko).
using SimulatedProduct = tables::SimulatedProduct;
inline constexpr const auto& kSimulatedProducts = tables::kSimulatedProducts;

// The port names of every simulated model: "<product>_<version>" for each
// protocol version with a class of its own, the product alone where one
// class serves every version ("Brask").
[[nodiscard]] inline std::vector<std::string> simulated_models() {
    std::vector<std::string> names;
    for (const SimulatedProduct& p : kSimulatedProducts) {
        if (p.newest == 0) names.emplace_back(p.product);
        for (int v = 1; v <= p.newest; ++v) names.push_back(std::string(p.product) + "_" + std::to_string(v));
    }
    return names;
}

// What a name connects when simulated, as the library reads it
// (VeltoSDK_GetSimulatedModel): the product before the first "_" (in its
// case), the protocol version from the digits right after it (none: 0),
// and the model whose class serves that version (the newest where the
// product has no class of that version: "Halvo_9" and "Halvo_l" connect a
// Halvo 4).
struct SimulatedName {
    std::string product;  // "Halvo"
    int version = 0;      // as the library reads it: "Halvo_l" 0, "Halvo_9" 9
    std::string model;    // the simulated model it connects: "Halvo_4"
    // False when the library reads the name as another model ("Halvo_9",
    // "Halvo_l", "Halvo"), which a client says to its user.
    bool exact = false;
};
// How the library reads a simulated model's name, or nothing for a name
// of no simulated product and for one that no connect takes (longer than
// 31 bytes, or holding a NUL). Throws std::bad_alloc only.
[[nodiscard]] inline std::optional<SimulatedName> simulated_name(std::string_view name) {
    VeltoPortInfo port{};
    if (name.size() >= sizeof port.port_name || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::memcpy(port.port_name, name.data(), name.size());
    VeltoSimulatedModel read{};
    if (velto_hpp_scope("VeltoSDK_GetSimulatedModel").result(VeltoSDK_GetSimulatedModel(&port, &read),
                                                             "VeltoSDK_GetSimulatedModel") != VELTO_RET_OK)
        return std::nullopt;
    return SimulatedName{detail::field_text(read.product, sizeof read.product), read.version,
                         detail::field_text(read.model, sizeof read.model), read.exact != 0};
}

// The simulated instrument's state, a key/value map (the offline map):
// read and written whole or one entry at a time. A view of an Instrument
// made by velto::simulate(): once that Instrument has ended (destroyed,
// or assigned another), every member throws
// Error(errc::connection_error, "velto::Simulator"); after its
// disconnect() the C functions answer that code. A read of the map is a
// series of calls that share the instrument's enumeration: one thread at a
// time.
class Simulator {
public:
    // The whole map, in key order. Throws the Error of
    // VeltoSDK_BeginOfflineMap or VeltoSDK_GetOfflineMapEach.
    [[nodiscard]] std::map<std::string, std::string> map() const {
        const std::shared_ptr<detail::Connection> held = live();
        std::map<std::string, std::string> entries;
        VELTO_HPP_CALL(VeltoSDK_BeginOfflineMap, number_);
        VeltoOfflineMapEntry entry;
        for (;;) {
            const int ret = velto_hpp_scope("VeltoSDK_GetOfflineMapEach")
                                .result(VeltoSDK_GetOfflineMapEach(number_, &entry));
            if (ret == VELTO_RET_NO_DATA) break;
            detail::check(ret, "VeltoSDK_GetOfflineMapEach");
            entries.emplace_hint(entries.end(), detail::field_text(entry.Key, sizeof entry.Key),
                                 detail::field_text(entry.Value, sizeof entry.Value));
        }
        return entries;
    }
    // Writes every entry of `entries` (keys and values of at most 199
    // characters, else std::invalid_argument before anything is written).
    // Throws the Error of VeltoSDK_SetOfflineMapEach; the entries before the
    // refused one stay written.
    void set_map(const std::map<std::string, std::string>& entries) {
        VeltoOfflineMapEntry entry;
        for (const auto& kv : entries) fill(entry, kv.first, kv.second);
        for (const auto& kv : entries) set(kv.first, kv.second);
    }
    // One entry: the value of a key, or nothing when the map lacks it.
    // Throws as map() does.
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_BeginOfflineMap, number_);
        VeltoOfflineMapEntry entry;
        for (;;) {
            const int ret = velto_hpp_scope("VeltoSDK_GetOfflineMapEach")
                                .result(VeltoSDK_GetOfflineMapEach(number_, &entry));
            if (ret == VELTO_RET_NO_DATA) return std::nullopt;
            detail::check(ret, "VeltoSDK_GetOfflineMapEach");
            if (key == entry.Key) return detail::field_text(entry.Value, sizeof entry.Value);
        }
    }
    // Writes one entry, adding the key when it is new (key and value of at
    // most 199 bytes, else std::invalid_argument). Throws the Error of
    // VeltoSDK_SetOfflineMapEach.
    void set(std::string_view key, std::string_view value) {
        const std::shared_ptr<detail::Connection> held = live();
        VeltoOfflineMapEntry entry;
        fill(entry, key, value);
        VELTO_HPP_CALL(VeltoSDK_SetOfflineMapEach, number_, &entry);
        held->skipped.store(0, std::memory_order_relaxed);
    }
    // The number of entries. Throws the Error of VeltoSDK_GetOfflineMapCount.
    [[nodiscard]] std::size_t size() const {
        const std::shared_ptr<detail::Connection> held = live();
        int count = 0;
        VELTO_HPP_CALL(VeltoSDK_GetOfflineMapCount, number_, &count);
        return static_cast<std::size_t>(count);
    }
    // Chooses the readings: varying or fixed curves, with or without a
    // small random factor on each. Throws the Error of
    // VeltoSDK_SetOfflineOutputMode.
    void set_output_mode(OutputMode mode, bool variation) {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_SetOfflineOutputMode, number_, static_cast<unsigned>(mode), variation ? 1u : 0u);
        held->skipped.store(0, std::memory_order_relaxed);
    }
    // Replaces the instrument's warning word (bits in the instrument's form;
    // Instrument::warning() reads them translated; 0 clears it). Throws the
    // Error of VeltoSDK_SetWarning.
    void set_warning(std::uint32_t instrument_bits) {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_SetWarning, number_, static_cast<int>(instrument_bits));
    }
    // Makes the next command the simulator answers fail once with the
    // library's internal error code (e.g. -9974: the call returns 130; 0
    // removes a pending one). The codes of a lost link test a program's
    // reconnect path, at once where a real link takes its time-outs:
    // -9986 Error(errc::timeout), -9989 Error(errc::connection_error),
    // -9990 Error(errc::no_device). Throws the Error of
    // VeltoSDK_SetErrorCode.
    void fail_next(int internal_code) {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_SetErrorCode, number_, internal_code);
    }
    // The instrument's button, simulated: the simulator measures, and its
    // trigger-data flag ("COM_3_DataStatus") reads 1 until
    // Instrument::triggered_measurement() has read the reading. A model
    // whose flag is kept elsewhere throws Error(errc::not_supported).
    void press_trigger() {
        const std::shared_ptr<detail::Connection> held = live();
        // The start and its flag as one step: no other thread's call between.
        const detail::Hold hold(held.get(), "velto::Simulator::press_trigger");
        VELTO_HPP_CALL(VeltoSDK_PerformMeasurement, number_);
        std::int32_t status = VELTO_MEASUREMENT_RUNNING;
        while (status != VELTO_MEASUREMENT_IDLE) VELTO_HPP_CALL(VeltoSDK_PollingMeasurement, number_, &status);
        set(kTriggerDataKey, "1");
        std::int32_t data = 0;
        VELTO_HPP_CALL(VeltoSDK_IsTriggerData, number_, &data);
        if (data != 1) {
            set(kTriggerDataKey, "0");
            detail::fail(VELTO_RET_NOT_SUPPORTED, "velto::Simulator::press_trigger");
        }
    }

private:
    friend class Instrument;
    static constexpr const char* kTriggerDataKey = "COM_3_DataStatus";
    Simulator(int number, const std::shared_ptr<detail::Connection>& connection) noexcept
        : number_(number), connection_(connection) {}
    // The connection while its Instrument lives, held for the call.
    std::shared_ptr<detail::Connection> live() const {
        std::shared_ptr<detail::Connection> held = connection_.lock();
        if (!held) detail::fail(VELTO_RET_CONNECTION_ERROR, "velto::Simulator");
        return held;
    }
    // The calls of VELTO_HPP_CALL counted for the Instrument (each member
    // holds the connection alive meanwhile).
    detail::CallScope velto_hpp_scope(const char* function) const { return detail::CallScope(live().get(), function); }
    static void fill(VeltoOfflineMapEntry& entry, std::string_view key, std::string_view value) {
        detail::copy_text(key, entry.Key, sizeof entry.Key, "offline map key");
        detail::copy_text(value, entry.Value, sizeof entry.Value, "offline map value");
    }
    int number_;
    std::weak_ptr<detail::Connection> connection_;
};

}  // namespace velto

#include "detail/calls_end.hpp"

#endif  // VELTO_SIMULATOR_HPP
