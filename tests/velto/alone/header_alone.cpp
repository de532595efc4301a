// velto.hpp alone in a translation unit, compiled (not run) by the tests in
// every language version and with every compiler the interface serves, with
// warnings as errors. The function below calls every part of the interface,
// so that the compilers see each inline function's body in use.
#include "velto/velto.hpp"

#include <sstream>

// Results are folded into sum and returned, so the locals count as used; an unused variable could
// stop a build that treats warnings as errors. The total itself has no meaning.
double UseEveryPart(const char* port) {
    // port must not be null. "COM3" goes to connect() and "Halvo_1" to simulate(); an empty string
    // has only its terminator at [0] and goes to simulate(). Both branches have to give types the
    // conditional can unite.
    velto::Instrument instrument = port[0] == 'C' ? velto::connect(port) : velto::simulate(port);
    // Move construction here and move assignment on the next line are separate functions, so both
    // are called. The connection ends up in instrument again, and other is not used after that.
    velto::Instrument other = std::move(instrument);
    instrument = std::move(other);
    const velto::Info info = instrument.info();
    double sum = info.serial_number + info.firmware.major + info.wavelengths.count();
    if (instrument.calibration_status() != velto::CalibrationStatus::calibrated) instrument.calibrate();
    instrument.calibrate_zero();
    instrument.calibrate_white();
    instrument.calibrate_gloss();
    instrument.calibrate_user();
    const velto::Measurement m = instrument.measure(std::chrono::milliseconds(500));
    for (velto::DataType type : m.types()) sum += m.spectrum(type)[0];
    // Gloss may be absent, and value_or then adds 0.0; back() needs at least one wavelength.
    sum += m.gloss().value_or(0.0) + m.wavelengths().back() + (m.has(velto::DataType::sce) ? 1 : 0);
    // The cast keeps the size_t to double conversion explicit, as an implicit one can draw a
    // warning.
    sum += (m.has_warning() ? 1 : 0) + m.warning() + static_cast<double>(m.warnings().size());
    const velto::Color lab = m.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
    sum += m.color(velto::ColorSpace::lch, velto::Observer::two_degree, velto::Illuminant::c,
                   velto::multi_angle(1, 2))[2];
    const velto::Measurement made(m.spectrum(), m.range());
    const velto::Difference d = velto::color_difference(m, made, velto::Equation::cmc, velto::Observer::two_degree,
                                                        velto::Illuminant::a, velto::Factors{2.0, 1.0, 1.0});
    sum += lab[0] + d.total + d.lightness.value_or(0.0) + d.red_green.value_or(0.0);
    sum += velto::cielab_difference(lab, lab).dh + velto::cielab_difference(lab.values, lab.values).dc;
    // The last argument is a DataType where the call before it gave Factors, so the same position
    // is compiled with both.
    sum += velto::color_difference(m, made, velto::Equation::de00, velto::Observer::ten_degree,
                                   velto::Illuminant::d65, velto::DataType::sce)
               .total;
    sum += velto::color(m.spectrum(), m.range(), velto::ColorSpace::xyz, velto::Observer::ten_degree,
                        velto::Illuminant::f11)[1];
    // Bound by reference because the pointer and span calls below look straight into this storage.
    // The pointer forms get a count of spectra (1), and the range tells how many values each one
    // has.
    const std::vector<double>& block = m.spectrum();
    std::vector<std::int32_t> rows;
    sum += velto::color(block.data(), 1, m.range(), velto::ColorSpace::lab, velto::Observer::ten_degree,
                        velto::Illuminant::d65, &rows)[0][0];
    sum += velto::color_difference(block.data(), block.data(), 1, m.range(), velto::Equation::de00,
                                   velto::Observer::ten_degree, velto::Illuminant::d65)[0].total;
    // The array length has to agree with the range used below: (740 - 360) / 10 + 1 = 39 values
    // for each of the two spectra.
    const std::vector<std::array<double, 39>> stack(2);
    sum += static_cast<double>(velto::color(stack, velto::Range{360, 740, 10}, velto::ColorSpace::xyz,
                                            velto::Observer::two_degree, velto::Illuminant::a, &rows)
                                   .size());
    // std::nullopt fills the optional place before &rows, which can't be reached without giving
    // it.
    sum += static_cast<double>(velto::color_difference(stack, stack, velto::Range{360, 740, 10},
                                                       velto::Equation::de_ab, velto::Observer::two_degree,
                                                       velto::Illuminant::a, std::nullopt, &rows)
                                   .size());
#if __cplusplus >= 202002L
    // std::span exists from C++20 on, hence the guard. No count of spectra is passed here, since a
    // span carries its own size.
    sum += velto::color(std::span<const double>(block), m.range(), velto::ColorSpace::lab,
                        velto::Observer::ten_degree, velto::Illuminant::d65)[0][1];
    sum += velto::color_difference(std::span<const double>(block), std::span<const double>(block), m.range(),
                                   velto::Equation::de00, velto::Observer::ten_degree, velto::Illuminant::d65)[0]
               .total;
#endif

    // Each setter gets what its getter returned, so this stops compiling if the two types drift
    // apart.
    instrument.set_area(instrument.area());
    instrument.set_mode(instrument.mode());
    instrument.set_specular(instrument.specular());
    instrument.set_uv(instrument.uv());
    // Braces turn an integer into an enum value from C++17 on, if the enum has a fixed underlying
    // type.
    instrument.set_uv_filter(velto::UvFilter{400});
    sum += static_cast<int>(instrument.uv_filter());
    instrument.set_observer_and_illuminant(instrument.observer_and_illuminant(1), 1);
    instrument.set_color_space(instrument.color_space());
    instrument.set_equation(instrument.equation());
    instrument.rescan_data_types();
    const velto::Capabilities caps = instrument.capabilities();
    sum += static_cast<double>(caps.areas.size() + caps.illuminants.size()) + (caps.gloss() ? 1 : 0) +
           (caps.camera ? 1 : 0);
    if (caps.targets) sum += caps.targets->highest;

    for (int n : instrument.targets()) {
        const velto::Target t = instrument.target(n);
        sum += static_cast<double>(t.name.size() + t.colors.size()) + (t.measurement ? 1 : 0);
    }
    // Target 1 is stored first, then its tolerances are read, extended and written back, and it is
    // erased last.
    instrument.save_target(1, "Name", m);
    std::vector<velto::Tolerance> tolerances = instrument.target_tolerances(1);
    // The braces name no type, so the order and number of Tolerance's members matter: std::nullopt
    // must land on the fourth.
    tolerances.push_back({velto::ToleranceItem::de00, 0, 0, std::nullopt, 100});
    instrument.set_target_tolerances(1, tolerances);
    instrument.erase_target(1);
    for (int n : instrument.samples()) {
        const velto::Sample s = instrument.sample(n);
        sum += static_cast<double>(s.name.size()) + s.target + s.date[0] + s.measurement.range().count();
    }
    instrument.save_sample(1, "Sample", m, 2);
    instrument.erase_sample(1);
    instrument.cancel_measurement();
    sum += static_cast<double>(caps.tolerance_items.size());

    // The finder is switched on before its image is asked for; asking with it off is an error case
    // in the parity client.
    instrument.set_finder(true);
    const velto::Image finder = instrument.finder_image();
    const velto::Image kept = instrument.measurement_image();
    sum += finder.rgb[0] + kept.width;
    const velto::Offset centre = instrument.finder_center();
    // Braces refuse narrowing, so the type of x must hold the result of centre.x + 1 without loss.
    instrument.set_finder_center({centre.x + 1, centre.y});

    velto::Simulator simulator = instrument.simulator();
    std::map<std::string, std::string> map = simulator.map();
    simulator.set_map(map);
    simulator.set("Key", "Value");
    sum += static_cast<double>(simulator.get("Key").value_or("").size() + simulator.size());
    simulator.set_output_mode(velto::OutputMode::fixed, false);
    simulator.set_warning(0);
    simulator.fail_next(0);
    sum += instrument.warning() + static_cast<double>(velto::version().minor);
    sum += static_cast<double>(velto::simulated_models().size() + velto::to_string(velto::Illuminant::d65).size() +
                               velto::all_of<velto::Equation>().size());
    sum += velto::from_string<velto::ColorSpace>("Lab") ? 1 : 0;
    sum += static_cast<double>(velto::to_string(velto::Area::automatic).size() +
                               velto::to_string(velto::Mode::alternate_color).size() +
                               velto::to_string(velto::Uv::adjusted_index_3).size() +
                               velto::to_string(velto::DataType::uv_cut_sce).size() +
                               velto::to_string(velto::ToleranceItem::de94_special).size() +
                               velto::warnings_of(instrument.warning()).size());
    std::ostringstream out;
    out << velto::Uv::full << velto::DataType::sci << velto::WarningBit::bit_30 << velto::errc::busy
        << velto::OutputMode::fixed << velto::UvFilter::none << velto::CalibrationStatus::not_calibrated
        << velto::Specular::sce << static_cast<velto::DataType>(7);
    // count() is cast to size_t before the addition, since mixing signed and unsigned operands can
    // draw a warning.
    sum += static_cast<double>(out.str().size() + static_cast<std::size_t>(velto::Range{}.count()));
    // number() gives the number the C functions take, so C calls can be mixed with the object's;
    // check() takes their return code and the function's name.
    sum += velto::check(VeltoSDK_CancelMeasurement(instrument.number()), "VeltoSDK_CancelMeasurement");
    // Only disconnect() is covered: an error from a call above leaves the function, and so does an
    // exception here that is not a velto::Error.
    try {
        instrument.disconnect();
    } catch (const velto::Error& e) {
        const std::error_code code = e.code();
        sum += code == velto::errc::not_supported ? 1 : 0;
        // Comparing with std::errc goes through the error category's mapping to portable
        // conditions, a different path from the comparison with velto::errc above.
        sum += code == std::errc::timed_out ? 1 : 0;
        sum += velto::code_name(e.value())[0] + e.function()[0];
    }
    // release() runs while instrument still exists; the destructors of the locals follow once the
    // result is computed.
    return sum + instrument.release();
}
