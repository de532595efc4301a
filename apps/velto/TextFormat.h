// The text format: a reading as a person reads it on a terminal, its colour
// values by name and its spectrum in rows of eight wavelengths.
#pragma once

#include <string>

#include "ReadingWriter.h"

namespace velto::cli {

class TextWriter : public ReadingWriter {
public:
    TextWriter(const Series& series, Output& out);
    void add(const Reading& r) override;
    void flush() override { out_.flush(); }

private:
    const Series& series_;
    Output& out_;
};

// "  L* 52.1234  a* -1.2345  b* 4.5678"
void AppendColorText(std::string& out, const std::array<std::string, 3>& names, const std::array<double, 3>& v);
// Rows of eight values, each row led by its first wavelength.
void AppendSpectrumText(std::string& out, const Spectrum& s);

}  // namespace velto::cli
