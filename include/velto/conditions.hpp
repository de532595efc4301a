// velto/conditions.hpp: what a model offers of the measurement and display
// conditions (part of velto/velto.hpp), and the view that reads and sets
// them: Instrument::settings().
#ifndef VELTO_CONDITIONS_HPP
#define VELTO_CONDITIONS_HPP

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include <VeltoSDK.h>

#include "codes.hpp"
#include "connection.hpp"
#include "errors.hpp"

#include "detail/calls.hpp"

namespace velto {

// Lowest and highest accepted number of a setting.
struct Bounds {
    int lowest = 0;
    int highest = 0;
};

// What the connected model offers, from its capability queries
// (VeltoSDK_GetCapabilityOf...); the camera from VeltoSDK_GetCameraId, which
// the camera models answer. An empty set or an empty optional: the model
// does not offer the setting.
struct Capabilities {
    std::set<Area> areas;
    std::set<Mode> modes;
    std::set<Specular> specular;
    std::set<Uv> uv;
    std::optional<Bounds> uv_filter;
    std::set<Observer> observers;             // of the display conditions
    std::set<Illuminant> illuminants;         // of the first display condition
    std::set<Illuminant> second_illuminants;  // of the second (none included)
    std::set<ColorSpace> color_spaces;        // of the instrument's display
    std::set<Equation> equations;             // of the instrument's display
    std::optional<Bounds> targets;            // stored-target numbers
    std::optional<Bounds> samples;            // stored-sample numbers
    std::set<ToleranceItem> tolerance_items;  // of the tolerance tables
    bool camera = false;                      // a finder camera (the images)
    // A mode with gloss is offered (the model measures gloss: data type 0).
    [[nodiscard]] bool gloss() const { return modes.count(Mode::color_and_gloss) != 0 || modes.count(Mode::gloss) != 0; }
};

// An observer and illuminant pair, as one display condition holds it.
struct ObserverAndIlluminant {
    Observer observer = Observer::ten_degree;
    Illuminant illuminant = Illuminant::d65;
};

// The measurement and display conditions of an instrument
// (Instrument::settings()). Each getter returns the current code, each
// setter takes a code of the model's list (Capabilities). Both throw the
// Error of their C function: errc::not_supported for a model without the
// setting, errc::bad_param for a code outside its list,
// errc::condition_conflict for one the other conditions exclude. A view of
// its Instrument: once that has ended, every member throws
// Error(errc::connection_error, "velto::Settings").
class Settings : private detail::View {
public:
    [[nodiscard]] Area area() const { return get<Area>(VeltoSDK_GetMeasurementArea, "VeltoSDK_GetMeasurementArea"); }
    void set_area(Area area) { set_condition(VeltoSDK_SetMeasurementArea, "VeltoSDK_SetMeasurementArea", area); }
    [[nodiscard]] Mode mode() const { return get<Mode>(VeltoSDK_GetMeasurementMode, "VeltoSDK_GetMeasurementMode"); }
    void set_mode(Mode mode) { set_condition(VeltoSDK_SetMeasurementMode, "VeltoSDK_SetMeasurementMode", mode); }
    [[nodiscard]] Specular specular() const { return get<Specular>(VeltoSDK_GetSpecularComponent, "VeltoSDK_GetSpecularComponent"); }
    void set_specular(Specular specular) {
        set_condition(VeltoSDK_SetSpecularComponent, "VeltoSDK_SetSpecularComponent", specular);
    }
    [[nodiscard]] Uv uv() const { return get<Uv>(VeltoSDK_GetUv, "VeltoSDK_GetUv"); }
    void set_uv(Uv uv) { set_condition(VeltoSDK_SetUv, "VeltoSDK_SetUv", uv); }
    [[nodiscard]] UvFilter uv_filter() const { return get<UvFilter>(VeltoSDK_GetUvFilter, "VeltoSDK_GetUvFilter"); }
    void set_uv_filter(UvFilter filter) { set_condition(VeltoSDK_SetUvFilter, "VeltoSDK_SetUvFilter", filter); }
    // The observer and illuminant of a display condition (0 the first, 1 the
    // second). Throws the Error of VeltoSDK_GetObserverAndIlluminant
    // (errc::not_supported for a model without display conditions).
    [[nodiscard]] ObserverAndIlluminant observer_and_illuminant(int condition = 0) const {
        int obs = 0;
        int ill = 0;
        VELTO_HPP_CALL(VeltoSDK_GetObserverAndIlluminant, number_, condition, &obs, &ill);
        return {static_cast<Observer>(obs), static_cast<Illuminant>(ill)};
    }
    // Throws the Error of VeltoSDK_SetObserverAndIlluminant (errc::bad_param
    // for a pair the model refuses).
    void set_observer_and_illuminant(ObserverAndIlluminant pair, int condition = 0) {
        VELTO_HPP_CALL(VeltoSDK_SetObserverAndIlluminant, number_, condition, static_cast<int>(pair.observer),
                       static_cast<int>(pair.illuminant));
    }
    // The colour space and the equation of the instrument's own display;
    // each throws the Error of its C function.
    [[nodiscard]] ColorSpace color_space() const { return get<ColorSpace>(VeltoSDK_GetColorSpace, "VeltoSDK_GetColorSpace"); }
    void set_color_space(ColorSpace space) { VELTO_HPP_CALL(VeltoSDK_SetColorSpace, number_, static_cast<int>(space)); }
    [[nodiscard]] Equation equation() const { return get<Equation>(VeltoSDK_GetEquation, "VeltoSDK_GetEquation"); }
    void set_equation(Equation equation) { VELTO_HPP_CALL(VeltoSDK_SetEquation, number_, static_cast<int>(equation)); }

    // What the model offers (no exchange with the instrument but the camera
    // identifier's read on a camera model). Throws the Error of a
    // capability query that fails otherwise than with errc::not_supported.
    [[nodiscard]] Capabilities capabilities() const {
        Capabilities c;
        VeltoCapability cap;
        const auto codes = [&cap](auto& set) {
            using E = typename std::decay_t<decltype(set)>::value_type;
            for (int i = 0; i < cap.cap_size && i < 100; ++i) set.insert(static_cast<E>(cap.list[i]));
        };
        const auto bounds = [&cap]() { return Bounds{cap.list[0], cap.list[1]}; };
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfMeasArea, number_, &cap)) codes(c.areas);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfMeasMode, number_, &cap)) codes(c.modes);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfSpecularComponent, number_, &cap)) codes(c.specular);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfUv, number_, &cap)) codes(c.uv);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfUvFilter, number_, &cap)) c.uv_filter = bounds();
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfObserver, number_, 0, &cap)) codes(c.observers);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfIlluminant, number_, 0, &cap)) codes(c.illuminants);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfIlluminant, number_, 1, &cap)) codes(c.second_illuminants);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfColorSpace, number_, &cap)) codes(c.color_spaces);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfEquation, number_, &cap)) codes(c.equations);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfTarget, number_, &cap)) c.targets = bounds();
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfSample, number_, &cap)) c.samples = bounds();
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfToleranceItem, number_, &cap)) codes(c.tolerance_items);
        // (A camera model's worker or camera may keep it busy: still a camera.)
        char id[32];
        const int camera = velto_hpp_scope("VeltoSDK_GetCameraId").result(VeltoSDK_GetCameraId(number_, id));
        c.camera =
            camera == VELTO_RET_BUSY || camera == VELTO_RET_CAMERA_ERROR || offered(camera, "VeltoSDK_GetCameraId");
        return c;
    }

private:
    friend class Instrument;
    Settings(int number, const std::shared_ptr<detail::Connection>& connection) noexcept
        : View(number, connection, "velto::Settings") {}

    // A measurement condition: the next reading asks for every data type.
    template <class E>
    void set_condition(int (*function)(std::int32_t, std::int32_t), const char* name, E value) {
        const int ret = velto_hpp_scope(name).result(function(number_, static_cast<std::int32_t>(value)), name);
        if (ret > VELTO_RET_WARNING) refused_condition(ret, name, static_cast<std::int32_t>(value));
        changed(live().get());
    }
    // A refused measurement condition: the value, and the values the model
    // takes (its capability list), whichever code the model refused it with.
    [[noreturn]] void refused_condition(int ret, const char* setter, std::int32_t value) const {
        struct Setting {
            const char* setter;
            int (*capability)(std::int32_t, VeltoCapability*);
            const char* what;
        };
        static constexpr Setting kSettings[] = {
            {"VeltoSDK_SetMeasurementArea", VeltoSDK_GetCapabilityOfMeasArea, "area"},
            {"VeltoSDK_SetMeasurementMode", VeltoSDK_GetCapabilityOfMeasMode, "measurement mode"},
            {"VeltoSDK_SetSpecularComponent", VeltoSDK_GetCapabilityOfSpecularComponent, "specular component"},
            {"VeltoSDK_SetUv", VeltoSDK_GetCapabilityOfUv, "UV setting"},
            {"VeltoSDK_SetUvFilter", VeltoSDK_GetCapabilityOfUvFilter, "UV filter"},
        };
        if (ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NOT_SUPPORTED)
            for (const Setting& s : kSettings) {
                if (std::strcmp(s.setter, setter) != 0) continue;
                VeltoCapability cap;
                const int offered = velto_hpp_scope(setter).peek(s.capability(number_, &cap));
                const std::string head = std::string(s.what) + " " + std::to_string(value);
                if (offered == VELTO_RET_NOT_SUPPORTED)
                    detail::fail(ret, setter, head + ": this model has no " + s.what + " setting");
                if (offered != VELTO_RET_OK) break;
                if (ret == VELTO_RET_NOT_SUPPORTED)
                    detail::fail(ret, setter, head + ": the " + s.what + " cannot be set on this model (it is read only)");
                std::string accepted;
                if (cap.cap_type == VELTO_CAPABILITY_RANGE) {
                    accepted = std::to_string(cap.list[0]) + " to " + std::to_string(cap.list[1]);
                } else {
                    for (int i = 0; i < cap.cap_size && i < 100; ++i)
                        accepted += (i == 0 ? "" : ", ") + std::to_string(cap.list[i]);
                }
                detail::fail(ret, setter, head + " is not one this model takes; it takes " + accepted);
            }
        detail::fail(ret, setter);
    }
    template <class E>
    E get(int (*function)(std::int32_t, std::int32_t*), const char* name) const {
        std::int32_t value = 0;
        velto_hpp_scope(name).check(function(number_, &value), name);
        return static_cast<E>(value);
    }
};

}  // namespace velto

#include "detail/calls_end.hpp"

#endif  // VELTO_CONDITIONS_HPP
