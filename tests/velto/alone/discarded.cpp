// Calls whose result must not be dropped, one a line marked "dropped":
// compiled once without them (the unit must compile cleanly) and once with
// VELTO_DISCARD, where the compiler must report each of those lines
// (check_nodiscard.sh).
#include "velto/velto.hpp"

void DropEach(velto::Instrument& instrument, const velto::Measurement& m) {
    (void)instrument;
    (void)m;
#ifdef VELTO_DISCARD
    velto::simulate("Halvo_1");  // dropped: connects and disconnects at once
    velto::simulate("Halvo_1", {velto::OutputMode::fixed, false});  // dropped
    velto::connect("COM1");      // dropped
    instrument.measure();        // dropped
    m.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);  // dropped
    velto::color_difference(m, m, velto::Equation::de00, velto::Observer::ten_degree,      // dropped
                            velto::Illuminant::d65);
    instrument.info();                  // dropped
    instrument.capabilities();          // dropped
    instrument.release();               // dropped: the number neither kept nor disconnected
    instrument.target_tolerances(1);    // dropped
    instrument.samples();               // dropped
    instrument.sample(1);               // dropped
    instrument.finder_center();         // dropped
    instrument.simulator().map();       // dropped
    velto::to_string(velto::Uv::full);  // dropped
    m.range().count();                  // dropped
    m.spectrum(velto::DataType::sce);   // dropped
    m.has_warning();                    // dropped
    velto::cielab_difference(m.color(velto::ColorSpace::lab, velto::Observer::ten_degree,  // dropped
                                     velto::Illuminant::d65),
                             m.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65));
    const std::vector<std::array<double, 39>> block(2);
    const double* first = block.front().data();
    const velto::Range range{360, 740, 10};
    const auto lab = velto::ColorSpace::lab;
    const auto ten = velto::Observer::ten_degree;
    const auto d65 = velto::Illuminant::d65;
    const auto de00 = velto::Equation::de00;
    velto::color(block, range, lab, ten, d65);                                   // dropped
    velto::color(first, block.size(), range, lab, ten, d65);                     // dropped
    velto::color_difference(block, block, range, de00, ten, d65);                // dropped
    velto::color_difference(first, first, block.size(), range, de00, ten, d65);  // dropped
#endif
}
