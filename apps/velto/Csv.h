// CSV, one row a reading: the sample number, its name, the time (ISO 8601)
// and the three colour values; gloss where measured; a column for each
// measuring condition ("area", "specular", "uv", "uv_filter", "mode");
// "averaged" for averaged readings; "simulated"; against a reference the
// standard's name ("reference"), the "condition", the equation's "factors"
// where given and the "tolerance", the
// total headed by the equation's name ("dE00"), its weighted terms
// ("dL'/kLSL", ...), "dL*", "da*", "db*", "dC*", "dH*" and with a
// tolerance "verdict" (PASS or FAIL) and "over"; the "unit"; one column a
// wavelength headed by its value in nm. Then the columns added since,
// after the wavelengths so that every earlier column keeps its place: the
// "illuminant" and "observer" the colour values are computed under, the
// instrument ("port", "model", "serial") and the origin ("originator",
// "created") where known.
#pragma once

#include <string>
#include <string_view>

#include "ReadingWriter.h"

namespace velto::cli {

class CsvWriter : public ReadingWriter {
public:
    CsvWriter(const Series& series, Output& out);
    void add(const Reading& r) override;
    void flush() override { out_.flush(); }

private:
    // A text cell of the row (repaired), after its comma.
    void cell(std::string_view text, std::string_view field, int sample);

    const Series& series_;
    Output& out_;
    std::string line_;
    std::size_t rows_ = 0;
    TextRepair repair_;
};

// A text cell: bare unless it holds a comma, a quote or a line break (RFC
// 4180); a text that a spreadsheet would take for a formula (it starts
// with =, +, -, @ or a tab) after an apostrophe, which makes it text there
// (as does a text that starts with an apostrophe before one of those, or
// before another apostrophe, so that the reader gives every text back).
void AppendCsvCell(std::string& out, std::string_view text);

ReadingFile ReadCsv(const std::string& path, std::string_view text);

}  // namespace velto::cli
