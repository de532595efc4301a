// The interface the writers of measure's readings share (the formats
// themselves are Formats.h's, which lists each format's writer: a format's
// unit includes this header, never the table that lists it).
//
// MakeWriter's writer (Formats.h) passes each reading on as it comes, and its output is
// valid in its format after every write: a reading reaches the output at
// once when the last write is 20 ms old or more (an instrument takes a
// second or so a reading: each is written as it is taken). Readings that
// come sooner go out in batches of 128, or at flush(), in one write each: a
// burst of simulated readings (microseconds each) costs one write per batch,
// not one a reading (BatchingWriter.h). The tool flushes before it waits
// between readings and at the end of a series, also after an interrupt or a
// failed reading.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Output.h"
#include "Reading.h"

namespace velto::cli {

// A measuring condition as the files name it: its name in CSV and JSON
// ("area") and its CGATS keyword ("MEASUREMENT_AREA").
struct ConditionField {
    const char* name;
    const char* keyword;
};
inline constexpr ConditionField kConditionFields[] = {{"area", "MEASUREMENT_AREA"},
                                                      {"specular", "SPECULAR_COMPONENT"},
                                                      {"uv", "UV_SETTING"},
                                                      {"uv_filter", "UV_FILTER"},
                                                      {"mode", "MEASUREMENT_MODE"}};
// The CGATS keyword of a condition's name ("area" -> "MEASUREMENT_AREA").
std::string_view ConditionKeyword(std::string_view name);
// A condition's value as the series states it ("area" -> "0"); empty
// where it does not.
std::string ConditionOf(const Series& s, std::string_view name);

// What reading a file repaired, scaled or left out: a warning on standard
// error ("velto: FILE:LINE: warning: TEXT", the line left out where it is
// 0) and a note the report warns of (Series::readNotes).
void NoteRead(ReadingFile& file, std::size_t line, const std::string& text);
// The same of one reading read (its line, and the reading itself:
// Reading::index).
void NoteRead(ReadingFile& file, const Reading& reading, const std::string& text);

// What one reading of the series states of its instrument and origin by
// name ("port", "model", "serial", "readings": "simulated" or
// "measured"): its own record's (Reading::origin) where it states its
// own, else the series'; empty where neither states it.
std::string OriginOf(const Series& s, const Reading& r, std::string_view name);
// The reading is the simulator's (OriginOf's "readings").
bool Simulated(const Series& s, const Reading& r);

// Where readings of reflectance factors (the unit of their format or
// their file, brought to percent) reach a factor of 10 (1000 %), they were
// written in percent: the reading of the highest value and what a refusal
// says of it after naming it ("a reflectance factor of 85 at 550 nm
// (`unit`): the file's spectra seem written in percent"); nothing where no
// value reaches it.
struct PercentAsFactors {
    const Reading* reading;
    std::string text;
};
std::optional<PercentAsFactors> FindPercentAsFactors(const std::vector<Reading>& readings, std::string_view unit);

// The SCI and SCE readings of a file whose records state each its own
// specular component (a CGATS field, a CxF3 object's specification, a
// CSV or JSON Lines condition): each such reading's component taken from
// its record, as the file's pairs are (its name without the component a
// writer appended, "m-3_SCE"), and the file's readings of both
// components. A file of single readings of either component is read so
// where it is compared with a standard of both, and the components are
// then its readings' groups.
void TakeStatedComponents(ReadingFile& file);

// The samples that one file's readings (or one series') are: the SCI and
// the SCE reading of one sample (one sample number) count once, as the
// report, compare and the plots count them.
std::size_t SampleCount(const std::vector<const Reading*>& readings);
std::size_t SampleCount(const std::vector<Reading>& readings);

class ReadingWriter {
public:
    virtual ~ReadingWriter() = default;
    // (A format's own writer keeps the reading until flush().)
    virtual void add(const Reading& r) = 0;
    // Writes what waits.
    virtual void flush() = 0;
    // After the last reading (also after an interrupt or a failed reading):
    // everything written, and what a writer holds back for an output it
    // cannot patch.
    virtual void finish() { flush(); }
};

// The texts a writer of CGATS or CSV puts in its file, which other
// programs read: control characters (but tab, line feed and carriage
// return, which the formats make spaces) and bytes that are not UTF-8 as
// U+FFFD. A text repaired or shortened is named in a warning on standard
// error with the file, its line and the field; after ten, the rest are
// counted at the end.
class TextRepair {
public:
    explicit TextRepair(std::string file) : file_(std::move(file)) {}
    ~TextRepair();
    TextRepair(const TextRepair&) = delete;
    TextRepair& operator=(const TextRepair&) = delete;
    // The text as it is written (a view of it, or of a copy kept until the
    // next call); the field of a sample's row ("name" of sample 3) or of
    // the header.
    std::string_view operator()(std::string_view text, std::size_t line, std::string_view field,
                                std::optional<int> sample = std::nullopt);
    // "velto: FILE:LINE: warning: " and the text, within the warnings' count.
    void warn(std::size_t line, const std::string& text);

private:
    std::string file_;
    std::string repaired_;
    std::size_t warnings_ = 0;
};

// Reads a file of readings, telling its format by its beginning (else by
// its name's extension, FormatOfText): CGATS (this tool's, other CGATS.17
// spot files, ArgyllCMS .ti3 and .sp), JSON Lines, this tool's CSV or
// CxF3, in UTF-8, UTF-16 or the 8-bit encoding an XML declaration names.
// Spectra of another grid come back on the 10-nm wavelengths they span:
// the values there where samples lie on them, else their Sprague
// interpolation, a ten just beyond an end the end's value (a line on
// standard error says it, SpectraText). Reflectance comes back in percent
// (a file of factors scaled, said in a note). Texts come back as valid
// UTF-8 (a byte that is not as U+FFFD, with a warning that names the
// field, and a note); a reflectance beyond 10000 % either side of zero is
// refused. A file that cannot be read gives FileError with the line.
ReadingFile ReadReadingFile(const std::string& path);

// How a series' spectra reached the engine's 10-nm grid, as the report
// and standard error say it: the file's wavelengths and step, how its
// values were taken (as they are, one in n, interpolated), and which end
// values the engine repeats to 360 and 780 nm ("385 to 725 nm at 10-nm
// steps, interpolated (Sprague) at the tens of nm from 390 to 720 nm; the
// ends repeated: the value at 385 nm for 360 to 380 nm, that at 725 nm for
// 730 to 780 nm").
std::string SpectraText(const Series& series);

// The specular component a row names: "SCI" or "SCE"; FileError (with the
// line) for another text.
std::string ComponentOf(const std::string& text, const std::string& path, std::size_t line);

// Says on standard error that a file ends inside a row (the line given),
// as a kill or a power cut during a write leaves it: the row is left out,
// the readings before it are read.
void WarnOfCutRow(const std::string& path, std::size_t line, std::size_t readings);

// The spectral grid that a file's spectra must lie on: two values or more
// at 10-nm steps, or at 1, 2 or 5 nm, whose 10-nm wavelengths lie inside
// the colour engine's 360 to 780 nm; FileError (with the line, 0 for none)
// that says which rule the grid breaks, naming the file's step and its
// first and last wavelength. The wavelengths as a file writes them (387.5
// nm): a grid of wavelengths that are not whole nm is refused in the same
// words ("the spectra are at 7.5-nm steps from 380 to 725 nm; ...").
void CheckSpectralGrid(const std::string& path, std::size_t line, int start, int step, std::size_t count);
void CheckSpectralGrid(const std::string& path, std::size_t line, double start, double step, std::size_t count);
// What the refusal of a grid that is not evenly spaced adds, in every
// format: "velto reads spectra at evenly spaced wavelengths, at 10-nm
// steps or at 1, 2 or 5 nm".
extern const std::string kReadsEvenGrid;
// A wavelength as a file writes it, in nm: a whole number (ParseInt's) or
// one with decimals (387.5); nothing for another text or one outside 0 to
// kMaxWavelength.
std::optional<double> ParseWavelength(std::string_view text);

// The colour a file records in a space (velto's name of it: "Lab", "LCh",
// "HunterLab", "Yxy", "XYZ", in any case) as Reading::recorded: its
// lightness (L*, Hunter's L, Y); nothing for another space.
std::optional<Reading::Recorded> RecordedOf(std::string_view space, const std::array<double, 3>& values);

}  // namespace velto::cli
