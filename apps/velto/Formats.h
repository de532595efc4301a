// The formats of readings' files, each one entry of the table in
// Formats.cpp: its name, the extensions that choose it, how a file in it
// begins, its reader and its writer. measure, compare, target and plot
// reach a format only through these functions, so that a new format is its
// own files and one line of that table (and its value below).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Reading.h"

namespace velto::cli {

class Output;
class ReadingWriter;

// In the order of the table (and of the names in messages).
enum class Format { text, csv, json, cgats, cxf };

struct FormatEntry {
    Format format;
    // --format's name ("cgats").
    std::string_view name;
    // What the list of the files velto writes calls it ("CGATS"; "" where
    // the extension says it).
    std::string_view title;
    // The extensions by which -o FILE chooses it, lower case, without the
    // dot, between spaces ("cgats txt ti3").
    std::string_view extensions;
    // Extensions that choose another format, yet may hold this one where
    // --format names it (the text format in a .txt file).
    std::string_view alsoIn;
    // The extension a FILE that contradicts --format is told to end in.
    std::string_view ending;
    // How a file in it begins (after white space); "" where its first
    // characters do not tell it.
    std::string_view begins;
    // A word a file in it holds wherever its beginning does not tell it
    // (CGATS's BEGIN_DATA_FORMAT); "" for none.
    std::string_view holds;
    // Its reader; nullptr for a format velto writes only.
    ReadingFile (*read)(const std::string& path, std::string_view text);
    std::unique_ptr<ReadingWriter> (*write)(const Series& series, Output& out);
    // The terminal's text, not a file format: measure's checks and
    // statistics go beside it on standard output.
    bool terminal;
    // velto's own file format: what target export writes by default, the
    // first of the extensions velto names, and the format of a file whose
    // beginning no other format claims.
    bool house;
    // Quotes a name that holds white space, which other programs read in
    // part only: measure warns of such a name.
    bool quotesSpacedNames;
};

const FormatEntry& EntryOf(Format f);
// The writer of the format's readings, as its entry makes it
// (ReadingWriter.h says how it writes).
std::unique_ptr<ReadingWriter> MakeWriter(Format format, const Series& series, Output& out);
// velto's own file format (CGATS).
Format HouseFormat();

// "text", "csv", "json", "cgats", "cxf".
std::string_view FormatName(Format f);
// The format of that name ("cgats"), in any case; nothing for another.
std::optional<Format> FormatByName(std::string_view name);
// The names, for messages: "text, csv, json, cgats, cxf"; with `last`
// " or " before the last one, "text, csv, json, cgats or cxf".
std::string FormatNames(std::string_view last = ", ");
// The names as an option's choices: "text|csv|json|cgats|cxf".
std::string FormatChoices();

// A file name's extension after its last dot, in lower case: "" for a
// name that ends in a dot, nothing for one without a dot (a dot in a
// folder's name does not count).
std::optional<std::string> FileExtension(const std::string& path);
// The format a file name's extension says: .cgats, .txt and .ti3 CGATS,
// .csv CSV, .json and .jsonl JSON Lines, .cxf CxF3; nothing for another
// one.
std::optional<Format> FormatOfFile(const std::string& path);
// The format of a run: --format where given, else the output file's
// extension, else text. UsageError when --format contradicts the
// extension, or the extension is none that velto writes.
Format ChooseFormat(const std::optional<Format>& given, const std::string& output);
// The format of a file's text (from its first character that is not
// white space) by its beginning; where no format's beginning matches, the
// format whose word the text holds, else the one its name's extension
// chooses (where velto reads it), else the house format. So a refusal
// speaks the words of the format the file is in.
const FormatEntry& FormatOfText(std::string_view text, const std::string& path);

}  // namespace velto::cli
