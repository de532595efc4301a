// CGATS.17 files in the layout of exported spot readings: the keywords
// ORIGINATOR, CREATED, INSTRUMENTATION, ILLUMINATION_NAME, OBSERVER_ANGLE,
// then velto's own, declared: MEASUREMENT_PORT, COLOR_SPACE, the measuring
// conditions (MEASUREMENT_AREA, SPECULAR_COMPONENT, UV_SETTING, UV_FILTER,
// MEASUREMENT_MODE), AVERAGED_READINGS, and against a reference
// REFERENCE_NAME, REFERENCE_FILE, DIFFERENCE_EQUATION, DIFFERENCE_FACTORS,
// DIFFERENCE_CONDITION and TOLERANCE. The fields: SAMPLE_ID, SAMPLE_NAME,
// XYZ_X/Y/Z, LAB_L/A/B, the series' space where it is another (LCH_L/C/H,
// HUNTER_L/A/B, XYY_CAPY/X/Y), MEASUREMENT_TIME, GLOSS where measured,
// against a reference the total (DE00, ...), the equation's weighted terms
// (DE00_L, DE00_C, DE00_H, ...), DL, DA, DB, DC, DH and with a tolerance
// PASS_FAIL; and last one field nm<λ> a wavelength (reflectance in
// percent). A name is one bare token or a quoted string ("" for a quote
// inside). The reader also takes ArgyllCMS .ti3 files (SPEC_<λ> fields).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ReadingWriter.h"

namespace velto::cli {

// Writes the table as readings come. A file is patched in place at each
// flush(): the new rows go over END_DATA, which follows them again in the
// same write, then NUMBER_OF_SETS (padded to a fixed width) is rewritten,
// so the file is whole after each flush. Standard output, which cannot be
// patched, gets the whole table at finish().
class CgatsWriter : public ReadingWriter {
public:
    CgatsWriter(const Series& series, Output& out);
    void add(const Reading& r) override;
    void flush() override;
    void finish() override;

private:
    // The header up to BEGIN_DATA, with a count of none (countAt_ set).
    std::string header();
    // A text field of a row (repaired; quoted where it is not one plain
    // token).
    void appendText(std::string_view text, std::string_view field, int sample);

    const Series& series_;
    Output& out_;
    std::vector<std::string> fieldNames_;  // before the spectrum's
    bool space_ = false;                   // the series' space has fields of its own
    std::size_t fields_ = 0;
    std::size_t sets_ = 0;
    std::size_t writtenSets_ = 0;  // the sets the file holds
    std::uint64_t countAt_ = 0;    // where the count's digits start
    std::uint64_t endDataAt_ = 0;  // where END_DATA starts
    std::string rows_;               // the rows not yet written
    std::string name_;               // a row's name, as written
    std::string head_;               // the header (standard output: written at finish())
    std::size_t firstRowLine_ = 0;   // the line of the first data set
    TextRepair repair_;
    std::vector<std::string> held_;  // standard output: the rows before rows_
    bool finished_ = false;
};

ReadingFile ReadCgats(const std::string& path, std::string_view text);

}  // namespace velto::cli
