// One header of the C++ interface first and alone in a translation unit:
// VELTO_HEADER names it ("velto/errors.hpp"), and the tests compile the unit
// for every header, in every language version and with every compiler the
// interface serves, with warnings as errors. The header must bring all it
// uses. Below, each part the unit holds (the header's own, and those of the
// headers it includes) is used, so that the compilers see the bodies of its
// inline functions and templates as an application's use makes them.
#include VELTO_HEADER

// (After the header: it must not need anything included here.)
#include <sstream>

#if defined(VELTO_HPP_CALL) || defined(VELTO_HPP_OFFERED)
#error "the interface's call macros leak out of its headers"
#endif

#ifdef VELTO_ERRORS_HPP
// As in the functions below, the results are added into one return value: each is then used, and
// no warning for a dropped result or unused variable can fail the build.
int UseErrors(int code) {
    try {
        return velto::check(code, "VeltoSDK_GetWarning");
    } catch (const velto::Error& e) {
        // The code is compared once with a standard condition and once with the interface's own
        // enum, so both conversions have to compile from this header alone.
        const std::error_code c = e.code();
        return (c == std::errc::timed_out ? 1 : 0) + (c == velto::errc::busy ? 2 : 0) +
               static_cast<int>(e.detail().size()) + (velto::code_name(e.value()) != nullptr ? 1 : 0) +
               static_cast<int>(velto::error_category().message(code).size()) + e.function()[0];
    }
}
#endif

#ifdef VELTO_CODES_HPP
int UseCodes() {
    // Scoped enums do not turn into numbers by themselves, hence the casts.
    return static_cast<int>(velto::multi_angle(1, 2)) + static_cast<int>(velto::Illuminant::d65) +
           static_cast<int>(velto::ToleranceItem::de00) + static_cast<int>(velto::WarningBit::bit_30 != velto::WarningBit::bit_0);
}
#endif

#ifdef VELTO_NAMES_HPP
std::size_t UseNames() {
    // One stream takes several enum types in a row, so each operator<< must be found and must
    // return the stream. The last value is made from a number, not from a named enumerator.
    std::ostringstream out;
    out << velto::Uv::full << velto::DataType::sci << velto::WarningBit::bit_30 << velto::errc::busy
        << velto::Area::automatic << velto::ToleranceItem::de00 << velto::OutputMode::fixed
        << velto::CalibrationStatus::calibrated << static_cast<velto::Illuminant>(14);
    // from_string needs its enum named, as a string argument cannot tell the compiler which type
    // is wanted. Its result is used as a condition, since a text may match no name.
    return out.str().size() + velto::to_string(velto::Mode::color).size() +
           (velto::from_string<velto::Equation>("dE00") ? 1u : 0u) +
           (velto::from_string<velto::Area>("automatic") ? 1u : 0u) + velto::all_of<velto::Illuminant>().size() +
           velto::warning_bits(3).size() + velto::describe_warnings(1).size() +
           velto::not_calibrated_detail(velto::CalibrationStatus::white_missing).size() +
           velto::warnings_of(5).size();
}
#endif

#ifdef VELTO_VALUES_HPP
double UseValues(const velto::Info& info, const velto::Difference& d) {
    const velto::Range range{360, 740, 10};
    // A const object without an initialiser compiles only if its type sets its own defaults, so
    // this line also holds Color to that. The same goes for ObserverAndIlluminant below.
    const velto::Color color;
    const velto::Factors factors{2.0, 1.0, 1.0};
    // The hue and the protocol version may be absent, so each is read with a fallback of zero.
    return range.count() + (range != info.wavelengths ? 1 : 0) + color[0] + d.total + factors[0] +
           d.hue.value_or(0.0) + info.firmware.major + info.protocol_version.value_or(0);
}
#endif

#ifdef VELTO_CONDITIONS_HPP
std::size_t UseConditions(const velto::Capabilities& caps) {
    const velto::ObserverAndIlluminant pair;
    // targets is tested before highest is read through it, as an instrument may have none.
    return caps.areas.size() + (caps.gloss() ? 1u : 0u) +
           (caps.targets ? static_cast<std::size_t>(caps.targets->highest) : 0u) +
           static_cast<std::size_t>(pair.illuminant) + caps.tolerance_items.size();
}
#endif

#ifdef VELTO_IMAGES_HPP
std::size_t UseImages(const velto::Image& image, velto::Offset offset) {
    return image.rgb.size() + static_cast<std::size_t>(image.width) + (offset == velto::Offset{} ? 1u : 0u);
}
#endif

#ifdef VELTO_COLOUR_HPP
// The spectrum has to fit the range below: 360 to 740 by 10 is (740 - 360) / 10 + 1 = 39 values.
double UseColour(const std::vector<double>& spectrum) {
    const velto::Range range{360, 740, 10};
    const velto::Measurement m(spectrum, range);
    const velto::Color lab = m.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
    const velto::CielabDifference c = velto::cielab_difference(lab, lab);
    // The overload for the bare values, beside the one for Color above.
    const velto::CielabDifference v = velto::cielab_difference(lab.values, lab.values);
    double sum = c.dl + c.da + c.db + c.dc + c.dh + v.dh + lab[0] + m.wavelengths().back();
    sum += velto::color(spectrum, range, velto::ColorSpace::xyz, velto::Observer::two_degree, velto::Illuminant::a)[1];
    sum += velto::color_difference(m, m, velto::Equation::cmc, velto::Observer::two_degree, velto::Illuminant::a,
                                   velto::Factors{2.0, 1.0, 1.0})
               .total;
    // Two spectra of 39 values, one after the other in memory: the form for whole blocks, which
    // returns one result for each row.
    const std::vector<std::array<double, 39>> stack(2);
    std::vector<std::int32_t> rows;
    sum += static_cast<double>(velto::color(stack, range, velto::ColorSpace::lab, velto::Observer::ten_degree,
                                            velto::Illuminant::d65, &rows)
                                   .size());
    sum += static_cast<double>(velto::color_difference(stack, stack, range, velto::Equation::de00,
                                                       velto::Observer::ten_degree, velto::Illuminant::d65)
                                   .size());
    // The pointer form with a count of 1 still returns a list, hence two indices: the first row,
    // then its first value. The single spectrum above needs only one.
    sum += velto::color(spectrum.data(), 1, range, velto::ColorSpace::lab, velto::Observer::ten_degree,
                        velto::Illuminant::d65)[0][0];
#if __cplusplus >= 202002L
    // std::span exists from C++20 on, so older language versions must not see this call.
    sum += velto::color(std::span<const double>(spectrum), range, velto::ColorSpace::lab,
                        velto::Observer::ten_degree, velto::Illuminant::d65)[0][1];
#endif
    return sum;
}
#endif

#ifdef VELTO_TARGETS_HPP
std::size_t UseTargets(const velto::Target& target, const velto::Sample& sample) {
    // Compared with a default one below, so that the type's comparison is compiled too.
    const velto::Tolerance tolerance{velto::ToleranceItem::dl, 0, 1, -20, 20};
    return target.colors.size() + (target.measurement ? 1u : 0u) + sample.name.size() +
           (tolerance != velto::Tolerance{} ? 1u : 0u) + sample.measurement.types().size() +
           static_cast<std::size_t>(sample.date[0]);
}
#endif

#ifdef VELTO_CONNECTION_HPP
bool UseConnection() {
    // Held until the function returns, so the mutex must be usable with the standard lock.
    std::lock_guard<std::mutex> lock(velto::offline_mode_mutex());
    // A width of 3 leaves the literal's terminating zero outside the field, so the text has to end
    // at the width.
    return velto::detail::field_text("abc", 3).size() == 3;
}
#endif

#ifdef VELTO_SIMULATOR_HPP
std::size_t UseSimulator(velto::Simulator& simulator) {
    simulator.set("Key", "Value");
    // Gives the simulator its own map back, which uses both directions in one line.
    simulator.set_map(simulator.map());
    simulator.set_output_mode(velto::OutputMode::fixed, true);
    simulator.set_warning(0);
    simulator.fail_next(0);
    simulator.press_trigger();
    const std::optional<velto::SimulatedName> name = velto::simulated_name("Halvo_1");
    // name is tested before exact is read, since a name need not be found.
    return simulator.size() + simulator.get("Key").value_or("").size() + velto::simulated_models().size() +
           (name && name->exact ? 1u : 0u) + static_cast<std::size_t>(velto::kSimulatedProducts[0].newest);
}
#endif

#ifdef VELTO_INSTRUMENT_HPP
double UseInstrument(const char* port) {
    // The first letter chooses at run time, so both ways to an Instrument are compiled: \"COM1\"
    // goes to connect and \"Halvo_1\" to simulate.
    velto::Instrument instrument = port[0] == 'C' ? velto::connect(port) : velto::simulate(port, {});
    // The parameter has no name because it is not used, and a named one could draw a warning.
    instrument.calibrate([](velto::Calibration) {});
    const velto::Measurement m = instrument.measure();
    instrument.set_area(instrument.area());
    instrument.set_uv_filter(instrument.uv_filter());
    double sum = m.spectrum()[0] + instrument.info().serial_number +
                 static_cast<double>(instrument.capabilities().uv.size() + instrument.targets().size());
    instrument.save_target(1, "Name", m);
    sum += static_cast<double>(instrument.target(1).name.size() + instrument.target_tolerances(1).size() +
                               instrument.finder_image().rgb.size());
    sum += instrument.finder_center().x + static_cast<double>(instrument.simulator().size());
    // release() comes last because it gives the connection up to the caller as a number; the calls
    // above still need the instrument to hold it.
    return sum + velto::version().major + instrument.release();
}
#endif
