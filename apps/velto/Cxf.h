// CxF3 files (ISO 17972-1, the Color Exchange Format): each reading an
// Object with its name, its time, its ReflectanceSpectrum (reflectance
// factors from 0 to 1 on the file's wavelength range) and its CIELab; the
// ColorSpecificationCollection says the range, the observer and the
// illuminant. ArgyllCMS's cxf2ti3 and the colour programs of print
// workflows read them; the reader takes them back as standards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ReadingWriter.h"

namespace velto::cli {

// Writes the objects as readings come. A file is patched in place at each
// flush(): the new objects go over the closing part (the end of the object
// collection, the colour specifications and the closing tags), which
// follows them again in the same write, so the file is a whole document
// after each flush. Standard output gets the whole document at finish().
class CxfWriter : public ReadingWriter {
public:
    CxfWriter(const Series& series, Output& out);
    void add(const Reading& r) override;
    void flush() override;
    void finish() override;

private:
    std::string head() const;
    std::string tail() const;
    // An object of a reading, with its SCE reading where it has one.
    void appendObject(const Reading& r, const Reading* second);
    void appendValues(const Reading& r);

    const Series& series_;
    Output& out_;
    std::uint64_t tailAt_ = 0;  // where the closing part starts
    std::string objects_;       // the objects not yet written
    std::size_t count_ = 0;
    std::optional<Reading> pending_;  // an SCI reading waiting for its SCE one
    bool finished_ = false;
};

// The readings of a CxF3 document: every Object with a ReflectanceSpectrum,
// in document order. FileError with the line for what it cannot take.
ReadingFile ReadCxf(const std::string& path, std::string_view text);

}  // namespace velto::cli
