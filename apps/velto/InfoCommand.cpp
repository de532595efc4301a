// velto info PORT: the instrument's identity and what the model offers.
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "Commands.h"
#include "Conditions.h"
#include "Session.h"

namespace velto::cli {

namespace {

// The codes by the names measure's options take (--area, --mode, ...),
// and where an option takes a code by its number, the header's name for
// it after the number ("3 (alternate colour)").
template <class E>
std::string Codes(const std::set<E>& values) {
    std::string list;
    for (E v : values) {
        std::string name = NameOf(v);
        const std::string_view header = velto::to_string(v);
        if (name == std::to_string(static_cast<int>(v)) && !header.empty() && header != name)
            name += " (" + std::string(header) + ")";
        list += (list.empty() ? "" : ", ") + name;
    }
    return list.empty() ? "none" : list;
}

std::string BoundsText(const std::optional<velto::Bounds>& b) {
    if (!b) return "none";
    return std::to_string(b->lowest) + " to " + std::to_string(b->highest);
}

void Line(std::string& out, const char* label, const std::string& value) {
    std::string l = label;
    l += ':';
    l.resize(std::max<std::size_t>(l.size() + 1, 20), ' ');
    out += l + value + '\n';
}

}  // namespace

Command AddInfoCommand(CLI::App& velto, const GlobalOptions& global) {
    auto port = std::make_shared<std::string>();
    Command c;
    c.app = velto.add_subcommand("info", "prints the instrument's identity and what the model offers");
    c.app->add_option("PORT", *port, "the instrument's port, or a simulated model")->required();
    c.port = port.get();
    c.run = [port, &global] {
        Session session(*port, global);
        velto::Instrument& instrument = session.instrument();
        const velto::Info& info = session.info();
        const velto::Capabilities caps = instrument.capabilities();
        std::string out;
        Line(out, "port", *port + (session.simulated() ? " (simulated)" : ""));
        Line(out, "product", info.product);
        Line(out, "serial number", std::to_string(info.serial_number));
        Line(out, "firmware", std::to_string(info.firmware.major) + "." + std::to_string(info.firmware.minor) + "." +
                                  std::to_string(info.firmware.free));
        Line(out, "protocol version", info.protocol_version ? std::to_string(*info.protocol_version) : "not known");
        Line(out, "wavelengths",
             std::to_string(info.wavelengths.start) + " to " + std::to_string(info.wavelengths.end) + " nm, " +
                 std::to_string(info.wavelengths.count()) + " values at " + std::to_string(info.wavelengths.step) +
                 "-nm steps");
        Line(out, "calibration", std::string(velto::to_string(instrument.calibration_status())));
        out += "offers:\n";
        Line(out, "  areas", Codes(caps.areas));
        Line(out, "  modes", Codes(caps.modes));
        Line(out, "  geometries", Codes(caps.specular));
        Line(out, "  UV settings", Codes(caps.uv));
        if (caps.uv_filter) Line(out, "  UV filter", BoundsText(caps.uv_filter));
        Line(out, "  gloss", caps.gloss() ? "yes" : "no");
        std::string targets = BoundsText(caps.targets);
        if (caps.targets) {
            const std::string refusal = TargetSaveRefusal(instrument, *port);
            targets += refusal.empty() ? " (target save stores one from a measured file)"
                                       : " (target save cannot store one from a measured file: multi-angle targets)";
        }
        Line(out, "  targets", targets);
        Line(out, "  samples", BoundsText(caps.samples));
        Line(out, "  camera", caps.camera ? "yes" : "no");
        std::cout << out;
        session.close();
        return 0;
    };
    return c;
}

}  // namespace velto::cli
