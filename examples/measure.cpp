// Simulates a Halvo, calibrates it, measures twice and prints the first
// reading's L*a*b* (D65, 10-degree observer) and its dE00 against the
// second. For a real instrument: velto::connect("COM3") or "IP192.168.1.20".
// The simulator starts each reading from another reference curve, so the
// dE00 (some 26) is no repeatability; simulate("Halvo_1",
// {velto::OutputMode::fixed, true}) gives readings of one lot instead.
#include <cstdio>

#include <velto/velto.hpp>

int main() try {
    using namespace velto;
    Instrument halvo = simulate("Halvo_1");
    halvo.calibrate();
    const Measurement first = halvo.measure();
    const Measurement second = halvo.measure();
    const Color lab = first.color(ColorSpace::lab, Observer::ten_degree, Illuminant::d65);
    const Difference d = color_difference(second, first, Equation::de00, Observer::ten_degree, Illuminant::d65);
    std::printf("L* = %.2f  a* = %.2f  b* = %.2f\n", lab[0], lab[1], lab[2]);
    std::printf("dE00 of a second reading: %.2f\n", d.total);
    return 0;
} catch (const velto::Error& e) {  // a refused call: its C function and code
    std::fprintf(stderr, "%s (%s)\n", e.what(), velto::code_name(e.value()));
    return 1;
}
