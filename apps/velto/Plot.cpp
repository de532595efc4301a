#include "Plot.h"

#include <algorithm>
#include <cmath>

#include "Numbers.h"

namespace velto::cli {

namespace {

constexpr double kWidth = 800, kHeight = 500;
constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 60;
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Num(double v) {
    std::string s;
    AppendFixed(s, v, 1);
    return s;
}

}  // namespace

std::string SvgPlot(const std::vector<Reading>& readings, const std::string& title) {
    // The axes: the readings' wavelengths, and reflectance from 0 to the
    // next multiple of 20 % above the highest value (100 % at least).
    int first = 360, last = 740;
    double top = 100;
    if (!readings.empty()) {
        first = readings.front().spectrum.start;
        last = readings.front().spectrum.end();
        for (const Reading& r : readings) {
            first = std::min(first, r.spectrum.start);
            last = std::max(last, r.spectrum.end());
            for (double v : r.spectrum.values) top = std::max(top, std::ceil(v / 20) * 20);
        }
    }
    if (last <= first) last = first + 10;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto x = [&](double nm) { return kLeft + (nm - first) / (last - first) * plotW; };
    auto y = [&](double percent) { return kTop + plotH - percent / top * plotH; };

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Num(kWidth) + "\" height=\"" + Num(kHeight) + "\" viewBox=\"0 0 " + Num(kWidth) + " " +
                      Num(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Num(kWidth / 2) + "\" y=\"24\" text-anchor=\"middle\" font-size=\"14\">" + Escaped(title) +
           "</text>\n";
    // Grid and ticks: every 50 nm, every 20 %.
    for (int nm = (first + 49) / 50 * 50; nm <= last; nm += 50) {
        svg += "<line x1=\"" + Num(x(nm)) + "\" y1=\"" + Num(kTop) + "\" x2=\"" + Num(x(nm)) + "\" y2=\"" +
               Num(kTop + plotH) + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Num(x(nm)) + "\" y=\"" + Num(kTop + plotH + 18) + "\" text-anchor=\"middle\">" +
               std::to_string(nm) + "</text>\n";
    }
    for (double p = 0; p <= top; p += 20) {
        svg += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(y(p)) + "\" x2=\"" + Num(kLeft + plotW) + "\" y2=\"" +
               Num(y(p)) + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Num(kLeft - 8) + "\" y=\"" + Num(y(p) + 4) + "\" text-anchor=\"end\">" + Num(p) +
               "</text>\n";
    }
    svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(plotW) + "\" height=\"" +
           Num(plotH) + "\" fill=\"none\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + Num(kLeft + plotW / 2) + "\" y=\"" + Num(kHeight - 16) +
           "\" text-anchor=\"middle\">Wavelength (nm)</text>\n";
    svg += "<text transform=\"translate(18 " + Num(kTop + plotH / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">Reflectance (%)</text>\n";
    // One line a reading, the first ten named in the corner.
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const Reading& r = readings[i];
        const char* colour = kColours[i % std::size(kColours)];
        svg += "<polyline fill=\"none\" stroke=\"";
        svg += colour;
        svg += "\" stroke-width=\"1.5\" points=\"";
        for (std::size_t k = 0; k < r.spectrum.values.size(); ++k) {
            if (k) svg += ' ';
            svg += Num(x(r.spectrum.wavelength(k))) + "," + Num(y(r.spectrum.values[k]));
        }
        svg += "\"><title>" + Escaped(r.name) + "</title></polyline>\n";
        if (i < std::size(kColours)) {
            const double ly = kTop + 16 + 16 * static_cast<double>(i);
            svg += "<text x=\"" + Num(kLeft + plotW - 8) + "\" y=\"" + Num(ly) + "\" text-anchor=\"end\" fill=\"" +
                   colour + "\">" + Escaped(r.name) + "</text>\n";
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace velto::cli
