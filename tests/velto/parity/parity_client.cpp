// The C++ side of the parity test of the three clients: runs one case
// through velto.hpp and prints what it gave, one "key<TAB>value" a line, for
// python/tests/test_parity.py to hold against veltosdk and the velto tool.
//
//   parity_client names KIND NAME...      each name's value, or "refused"
//                                         (KIND: equation, space, illuminant,
//                                         observer, output)
//   parity_client table-names TABLE [NAME...]
//                                         every named value of the enum of a
//                                         generated table and its name; with
//                                         names, each name's value or "refused"
//   parity_client calibrate MODEL         calibrate(); the status after it
//   parity_client target MODEL            a fixed reading stored as target 1;
//                                         the header read back
//   parity_client target-spectrum MODEL S the spectrum S ("start:v,v,...")
//                                         stored as target 1; the map after
//   parity_client difference EQUATION A B the difference of the spectra A and
//                                         B ("start:v,v,..."), on the part of
//                                         the grid they share
//   parity_client cielab A B              the CIELAB components of A against
//                                         B: two L*a*b* ("L,a,b"), or two
//                                         spectra ("start:v,v,...") whose
//                                         L*a*b* (D65, 10 degrees) are taken
//                                         on the part of the grid they share
//   parity_client error CASE              the code, function and detail of a
//                                         mistake (see kErrors)
//   parity_client measure PORT            one reading of the instrument at
//                                         PORT (connected online): its
//                                         spectrum and gloss
#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

namespace {

template <class E>
void PrintNames(int argc, char** argv) {
    for (int i = 3; i < argc; ++i) {
        const std::optional<E> v = velto::from_string<E>(argv[i]);
        std::cout << argv[i] << '\t' << (v ? std::to_string(static_cast<long long>(*v)) : "refused") << '\n';
    }
}

// Every named value of E: its number and the name it prints.
template <class E>
void PrintAllNames() {
    for (E v : velto::all_of<E>()) std::cout << static_cast<long long>(v) << '\t' << velto::to_string(v) << '\n';
}

// The enums by the name of their table in the generated tables.
template <class Print>
bool ByTable(const std::string& table, Print print) {
    if (table == "observer") print(velto::Observer{});
    else if (table == "illuminant") print(velto::Illuminant{});
    else if (table == "color_space") print(velto::ColorSpace{});
    else if (table == "equation") print(velto::Equation{});
    else if (table == "area") print(velto::Area{});
    else if (table == "mode") print(velto::Mode{});
    else if (table == "specular") print(velto::Specular{});
    else if (table == "uv") print(velto::Uv{});
    else if (table == "uv_filter") print(velto::UvFilter{});
    else if (table == "calibration_status") print(velto::CalibrationStatus{});
    else if (table == "output_mode") print(velto::OutputMode{});
    else if (table == "data_type") print(velto::DataType{});
    else if (table == "warning_bit") print(velto::WarningBit{});
    else if (table == "tolerance_item") print(velto::ToleranceItem{});
    else return false;
    return true;
}

std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// "400:1,2,3" -> a reading of those values from 400 nm.
velto::Measurement Spectrum(const std::string& text) {
    const std::size_t colon = text.find(':');
    const int start = std::stoi(text.substr(0, colon));
    std::vector<double> values;
    std::stringstream list(text.substr(colon + 1));
    for (std::string v; std::getline(list, v, ',');) values.push_back(std::stod(v));
    return velto::Measurement(values, {start, start + 10 * (static_cast<int>(values.size()) - 1), 10});
}

// "50,3,4" -> those L*, a*, b*.
std::array<double, 3> Lab(const std::string& text) {
    std::array<double, 3> lab{};
    std::stringstream list(text);
    std::string v;
    for (double& value : lab) {
        std::getline(list, v, ',');
        value = std::stod(v);
    }
    return lab;
}

// The L*a*b* of two spectra on the wavelengths they share, as the velto
// tool takes them.
std::pair<velto::Color, velto::Color> SharedLab(const velto::Measurement& a, const velto::Measurement& b) {
    const int start = std::max(a.range().start, b.range().start);
    const int end = std::min(a.range().end, b.range().end);
    const auto lab = [start, end](const velto::Measurement& m) {
        const auto from = m.spectrum().begin() + (start - m.range().start) / 10;
        return velto::color(std::vector<double>(from, from + (end - start) / 10 + 1), {start, end, 10},
                            velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
    };
    return {lab(a), lab(b)};
}

struct ErrorCase {
    const char* name;
    std::function<void()> call;
};
const ErrorCase kErrors[] = {
    {"unknown-model", [] { (void)velto::simulate("halvo_1"); }},
    {"model-as-port", [] { (void)velto::connect("Halvo_1"); }},
    {"not-calibrated", [] { (void)velto::simulate("Halvo_1").measure(); }},
    {"target-out-of-range",
     [] {
         velto::Instrument halvo = velto::simulate("Halvo_1");
         halvo.erase_target(70000);
     }},
    {"closed",
     [] {
         velto::Instrument halvo = velto::simulate("Halvo_1");
         halvo.disconnect();
         halvo.calibrate();
     }},
    {"read-only-area", [] { velto::simulate("Brask").set_area(velto::Area::area_0); }},
    {"area-out-of-list", [] { velto::simulate("Pavor_1").set_area(velto::Area::area_4); }},
    {"target-without-stores",
     [] {
         velto::Instrument rilko = velto::simulate("Rilko_1");
         rilko.save_target(1, "standard",
                           velto::Measurement(std::vector<double>(static_cast<std::size_t>(rilko.range().count()), 40.0),
                                              rilko.range()));
     }},
    {"finder-off",
     [] {
         velto::Instrument rilko = velto::simulate("Rilko_1");
         rilko.set_finder(false);
         (void)rilko.finder_image();
     }},
    {"serial-number-zero", [] { (void)velto::connect("COM0"); }},
    {"device-path", [] { (void)velto::connect("/dev/ttyUSB0"); }},
    {"host-not-resolved", [] { (void)velto::connect("IPno such host"); }},
#if !defined(_WIN32)
    // (The test's run leaves no VeltoSDK_ variable to the program.)
    {"serial-spelled-variable",
     [] {
         ::setenv("VeltoSDK_COM151", "/dev/velto-151-line-none", 1);
         ::setenv("VeltoSDK_COM0151", "/dev/velto-151-other-none", 1);
         (void)velto::connect("COM0151");
     }},
#endif
    {"black-spectrum",
     [] {
         (void)velto::color(std::vector<double>(39, 0.0), {360, 740, 10}, velto::ColorSpace::lab,
                            velto::Observer::ten_degree, velto::Illuminant::d65);
     }},
};

int Run(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "names" && argc > 2) {
        const std::string kind = argv[2];
        if (kind == "equation") PrintNames<velto::Equation>(argc, argv);
        else if (kind == "space") PrintNames<velto::ColorSpace>(argc, argv);
        else if (kind == "illuminant") PrintNames<velto::Illuminant>(argc, argv);
        else if (kind == "observer") PrintNames<velto::Observer>(argc, argv);
        else if (kind == "output") PrintNames<velto::OutputMode>(argc, argv);
        else return 2;
        return 0;
    }
    if (what == "table-names" && argc > 2) {
        const bool known = ByTable(argv[2], [&](auto e) {
            if (argc == 3) PrintAllNames<decltype(e)>();
            else PrintNames<decltype(e)>(argc, argv);
        });
        return known ? 0 : 2;
    }
    if (what == "calibrate" && argc == 3) {
        velto::Instrument instrument = velto::simulate(argv[2]);
        instrument.calibrate();
        std::cout << "status\t" << static_cast<int>(instrument.calibration_status()) << '\n';
        return 0;
    }
    if (what == "target" && argc == 3) {
        velto::Instrument instrument = velto::simulate(argv[2], {velto::OutputMode::fixed, false});
        instrument.calibrate();
        instrument.save_target(1, "parity", instrument.measure());
        ::VeltoTargetPropertyAll h{};
        if (VeltoSDK_LoadTargetInfo(instrument.number(), 1) != 0 ||
            VeltoSDK_GetTargetPropertyAll(instrument.number(), &h) != 0)
            return 3;
        std::cout << "name\t" << h.name << "\nmeas_type\t" << h.meas_type << "\nmeas_mode\t" << h.meas_mode
                  << "\nmeas_area\t" << h.meas_area << "\nmeas_angle\t" << h.meas_angle << "\nmeas_ldirection\t"
                  << h.meas_ldirection << "\nmeas_scie\t" << h.meas_scie << "\nmeas_uv\t" << h.meas_uv
                  << "\ndata_attr\t" << h.data_attr << "\ntypes\t";
        const velto::Target t = instrument.target(1);
        for (velto::DataType type : t.measurement->types()) std::cout << static_cast<int>(type) << ' ';
        std::cout << "\ngloss\t" << (t.measurement->gloss() ? Number(*t.measurement->gloss()) : "none") << '\n';
        return 0;
    }
    if (what == "target-spectrum" && argc == 4) {
        velto::Instrument instrument = velto::simulate(argv[2]);
        try {
            instrument.save_target(1, "parity", Spectrum(argv[3]));
        } catch (const velto::Error& e) {  // (the multi-angle model takes no reading of one spectrum)
            std::cout << "error\t" << e.function() << ' ' << e.code().value() << '\n';
            return 0;
        }
        for (const auto& [key, value] : instrument.simulator().map()) std::cout << "map:" << key << '\t' << value << '\n';
        return 0;
    }
    if (what == "measure" && argc == 3) {
        velto::Instrument instrument = velto::connect(argv[2]);
        const velto::Measurement m = instrument.measure();
        std::cout << "spectrum\t";
        for (double v : m.spectrum()) std::cout << Number(v) << ' ';
        std::cout << "\ngloss\t" << (m.gloss() ? Number(*m.gloss()) : "none") << '\n';
        return 0;
    }
    if (what == "difference" && argc == 5) {
        const std::optional<velto::Equation> equation = velto::from_string<velto::Equation>(argv[2]);
        if (!equation) return 2;
        const velto::Difference d = velto::color_difference(Spectrum(argv[3]), Spectrum(argv[4]), *equation,
                                                            velto::Observer::ten_degree, velto::Illuminant::d65);
        std::cout << "total\t" << Number(d.total) << '\n';
        for (const auto& [name, term] : {std::pair{"lightness", d.lightness}, std::pair{"chroma", d.chroma},
                                         std::pair{"hue", d.hue}, std::pair{"red_green", d.red_green},
                                         std::pair{"yellow_blue", d.yellow_blue}})
            if (term) std::cout << name << '\t' << Number(*term) << '\n';
        return 0;
    }
    if (what == "cielab" && argc == 4) {
        velto::CielabDifference d;
        if (std::string(argv[2]).find(':') != std::string::npos) {
            const auto [sample, standard] = SharedLab(Spectrum(argv[2]), Spectrum(argv[3]));
            d = velto::cielab_difference(sample, standard);
        } else {
            d = velto::cielab_difference(Lab(argv[2]), Lab(argv[3]));
        }
        std::cout << "dL*\t" << Number(d.dl) << "\nda*\t" << Number(d.da) << "\ndb*\t" << Number(d.db) << "\ndC*\t"
                  << Number(d.dc) << "\ndH*\t" << Number(d.dh) << '\n';
        return 0;
    }
    if (what == "error" && argc == 3) {
        for (const ErrorCase& c : kErrors) {
            if (c.name != std::string(argv[2])) continue;
            try {
                c.call();
            } catch (const velto::Error& e) {
                std::cout << "code\t" << e.code().value() << "\nfunction\t" << e.function() << "\ndetail\t"
                          << e.detail() << '\n';
                return 0;
            }
            return 4;
        }
    }
    std::cerr << "parity_client: names|calibrate|target|difference|cielab|error, see the source\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "parity_client: " << e.what() << '\n';
        return 5;
    }
}
