// The formats of measure's readings, and the interface their writers share:
// each reading reaches the output as it comes (within 20 ms in a fast
// burst: Output), and the output is valid in its format after every write.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Output.h"
#include "Reading.h"

namespace velto::cli {

enum class Format { text, csv, json, cgats };

// "text", "csv", "json", "cgats".
std::string_view FormatName(Format f);

class ReadingWriter {
public:
    virtual ~ReadingWriter() = default;
    virtual void add(const Reading& r) = 0;
    // Writes what waits (before the tool waits between readings).
    virtual void flush() = 0;
    // After the last reading (also after an interrupt or a failed reading):
    // everything written, and what a writer holds back for an output it
    // cannot patch.
    virtual void finish() { flush(); }
};

std::unique_ptr<ReadingWriter> MakeWriter(Format format, const Series& series, Output& out);

// Reads a file of readings, telling its format by its first line: CGATS
// (this tool's, other CGATS.17 spot files, ArgyllCMS .ti3), JSON Lines or
// this tool's CSV. A file that cannot be read gives FileError with the
// line.
ReadingFile ReadReadingFile(const std::string& path);

// The spectral grid that a file's spectra must lie on: 10-nm steps inside
// the colour engine's 360 to 780 nm; FileError (with the line, 0 for
// none) that says which rule the grid breaks.
void CheckSpectralGrid(const std::string& path, std::size_t line, int start, int step, std::size_t count);

}  // namespace velto::cli
