/*
 * Turns a series and its readings into terminal text, each piece built whole in one string and
 * then handed to the Output in a single append. Constructing a TextWriter already writes the
 * heading, so it stands before the first reading that add() sends after it. The writer keeps the
 * Series and the Output by reference: both must outlive it, and add() consults the Series again
 * for the component names and the reference's equation.
 */
#include "TextFormat.h"

#include "Differences.h"
#include "Numbers.h"

namespace velto::cli {

void AppendColorText(std::string& out, const std::array<std::string, 3>& names, const std::array<double, 3>& v) {
    for (std::size_t i = 0; i < 3; ++i) {
        out += "  ";
        out += names[i];
        out += ' ';
        AppendFixed(out, v[i]);
    }
}

void AppendSpectrumText(std::string& out, const Spectrum& s) {
    constexpr std::size_t kPerRow = 8;
    // An empty spectrum skips the loop and leaves just the line break.
    for (std::size_t i = 0; i < s.values.size(); ++i) {
        if (i % kPerRow == 0) {
            std::string label = std::to_string(s.wavelength(i));
            out += i == 0 ? "  " : "\n  ";
            // The label is set right in five columns: "400" gets two spaces. The sizes are
            // unsigned, so without the clamp a longer label would wrap the subtraction round to a
            // huge count.
            out.append(5 - std::min<std::size_t>(5, label.size()), ' ');
            out += label;
            out += " nm";
        }
        std::string value;
        AppendFixed(value, s.values[i]);
        out.append(10 - std::min<std::size_t>(10, value.size()), ' ');
        out += value;
    }
    out += '\n';
}

TextWriter::TextWriter(const Series& series, Output& out) : series_(series), out_(out) {
    std::string h = series.port + ": " + series.model + ", serial " + series.serial + "; " + series.illuminant + ", " +
                    std::to_string(series.observer) + "-degree observer; spectra in % reflectance\n";
    // A single, unaveraged reading without conditions gets no conditions line at all.
    if (!series.conditions.empty() || series.averaged > 1) {
        std::string conditions;
        for (const auto& [name, value] : series.conditions) conditions += (conditions.empty() ? "" : ", ") + name + " " + value;
        if (series.averaged > 1)
            conditions += (conditions.empty() ? "" : ", ") + std::string("each the average of ") +
                          std::to_string(series.averaged) + " readings";
        h += "conditions: " + conditions + "\n";
    }
    if (const auto& ref = series.reference) {
        h += "against " + ref->name + " (" + ref->file + "): " + ref->equation +
             (ref->factors.empty() ? "" : " " + ref->factors) + ", " + ref->condition +
             (ref->tolerance.empty() ? "" : "; tolerance " + ref->tolerance) + "\n";
    }
    out_.append(h);
}

void TextWriter::add(const Reading& r) {
    std::string t = "sample " + std::to_string(r.sample) + "  " + r.name +
                    (r.component.empty() ? "" : " (" + r.component + ")") + "  " + r.time + "\n";
    AppendColorText(t, series_.components, r.color);
    t += '\n';
    if (r.gloss) {
        t += "  gloss ";
        AppendFixed(t, *r.gloss);
        t += '\n';
    }
    // The verdict needs both: the check holds the numbers, the reference names the equation.
    if (series_.reference && r.check) t += "  " + CheckText(series_.reference->equation, *r.check) + '\n';
    AppendSpectrumText(t, r.spectrum);
    out_.append(t);
}

}  // namespace velto::cli
