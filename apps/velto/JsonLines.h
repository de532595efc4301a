// JSON Lines, one object a reading: sample, name, time, port, model,
// serial, observer, illuminant, space, color (the three values by name),
// gloss where measured, the measuring conditions by name ("area", ...),
// "averaged" for averaged readings, against a reference "difference"
// (reference, equation, factors, condition, total, terms by label, dL*,
// da*, db*, dC*, dH*, tolerance and verdict), then wavelengths and
// spectrum.
#pragma once

#include <string>
#include <string_view>

#include "ReadingWriter.h"

namespace velto::cli {

class JsonLinesWriter : public ReadingWriter {
public:
    JsonLinesWriter(const Series& series, Output& out);
    void add(const Reading& r) override;
    void flush() override { out_.flush(); }

private:
    const Series& series_;
    Output& out_;
    std::string wavelengths_;  // the same array on every line, made once
};

ReadingFile ReadJsonLines(const std::string& path, std::string_view text);

}  // namespace velto::cli
