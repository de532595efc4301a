// velto/conditions.hpp: what a model offers of the measurement and display
// conditions (part of velto/velto.hpp); Instrument's members read and set
// them.
#ifndef VELTO_CONDITIONS_HPP
#define VELTO_CONDITIONS_HPP

#include <optional>
#include <set>

#include "codes.hpp"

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

}  // namespace velto

#endif  // VELTO_CONDITIONS_HPP
