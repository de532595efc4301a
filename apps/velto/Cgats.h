// CGATS.17 files in the layout of exported spot readings: the keywords
// ORIGINATOR, CREATED, INSTRUMENTATION, ILLUMINATION_NAME, OBSERVER_ANGLE and
// MEASUREMENT_PORT, the fields SAMPLE_ID, SAMPLE_NAME, XYZ_X/Y/Z, LAB_L/A/B,
// MEASUREMENT_TIME and one field nm<λ> a wavelength (reflectance in percent,
// last). The reader also takes ArgyllCMS .ti3 files (SPEC_<λ> fields).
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
    std::string header(std::size_t sets) const;

    const Series& series_;
    Output& out_;
    std::size_t fields_ = 0;
    std::size_t sets_ = 0;
    std::uint64_t countAt_ = 0;    // where the count's digits start
    std::uint64_t endDataAt_ = 0;  // where END_DATA starts
    std::string rows_;               // the rows not yet written
    std::vector<std::string> held_;  // standard output: the rows before rows_
    bool finished_ = false;
};

ReadingFile ReadCgats(const std::string& path, std::string_view text);

}  // namespace velto::cli
