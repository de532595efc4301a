// The table of the formats, and what the tool asks of it: a format by
// name, by a file's extension and by a file's beginning, and its writer.
#include "Formats.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "BatchingWriter.h"
#include "Cgats.h"
#include "Csv.h"
#include "ConditionNames.h"
#include "Cxf.h"
#include "Errors.h"
#include "JsonLines.h"
#include "ReadingWriter.h"
#include "TextFormat.h"

namespace velto::cli {

namespace {

template <class Writer>
std::unique_ptr<ReadingWriter> Writes(const Series& series, Output& out) {
    return std::make_unique<Writer>(series, out);
}

// One line a format, in the order of Format's values.
// clang-format off
constexpr FormatEntry kFormats[] = {
    // format       name     title         extensions       alsoIn ending   begins     holds                read           write                    terminal house quotesSpacedNames
    {Format::text,  "text",  "",           "",              "txt", "text",  "",        "",                  nullptr,       Writes<TextWriter>,      true,  false, false},
    {Format::csv,   "csv",   "",           "csv",           "",    "csv",   "sample,", "",                  ReadCsv,       Writes<CsvWriter>,       false, false, false},
    {Format::json,  "json",  "JSON Lines", "json jsonl",    "",    "jsonl", "{",       "",                  ReadJsonLines, Writes<JsonLinesWriter>, false, false, false},
    {Format::cgats, "cgats", "CGATS",      "cgats txt ti3", "",    "cgats", "",        "BEGIN_DATA_FORMAT", ReadCgats,     Writes<CgatsWriter>,     false, true,  true},
    {Format::cxf,   "cxf",   "CxF3",       "cxf",           "",    "cxf",   "<",       "",                  ReadCxf,       Writes<CxfWriter>,       false, false, false},
};
// clang-format on

constexpr bool InTheOrderOfTheValues() {
    for (std::size_t i = 0; i < std::size(kFormats); ++i)
        if (static_cast<std::size_t>(kFormats[i].format) != i) return false;
    return true;
}
static_assert(InTheOrderOfTheValues(), "kFormats holds one line a Format value, in their order");
static_assert(std::count_if(std::begin(kFormats), std::end(kFormats), [](const FormatEntry& f) { return f.house; }) == 1,
              "one format is the house format");

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The words of a list between spaces.
std::vector<std::string_view> Words(std::string_view list) {
    std::vector<std::string_view> words;
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t to = std::min(list.find(' ', from), list.size());
        if (to > from) words.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return words;
}

bool Holds(std::string_view list, std::string_view word) {
    const std::vector<std::string_view> words = Words(list);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// ".cgats, .txt or .ti3 (CGATS)"
std::string ExtensionsText(const FormatEntry& f) {
    const std::vector<std::string_view> extensions = Words(f.extensions);
    std::string text;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (i > 0) text += i + 1 == extensions.size() ? " or " : ", ";
        text += "." + std::string(extensions[i]);
    }
    if (!f.title.empty()) text += " (" + std::string(f.title) + ")";
    return text;
}

// What velto writes, for the message on a FILE of another extension: the
// house format first, then the other files, then the formats that no
// extension chooses.
std::string WrittenFiles() {
    std::string text = ExtensionsText(EntryOf(HouseFormat()));
    for (const FormatEntry& f : kFormats)
        if (!f.house && !f.extensions.empty()) text += ", " + ExtensionsText(f);
    for (const FormatEntry& f : kFormats)
        if (f.extensions.empty())
            text += ", or " + std::string(f.name) + " with --format " + std::string(f.name);
    return text;
}

}  // namespace

const FormatEntry& EntryOf(Format f) { return kFormats[static_cast<std::size_t>(f)]; }

Format HouseFormat() {
    return std::find_if(std::begin(kFormats), std::end(kFormats), [](const FormatEntry& f) { return f.house; })->format;
}

std::string_view FormatName(Format f) { return EntryOf(f).name; }

std::optional<Format> FormatByName(std::string_view name) {
    for (const FormatEntry& f : kFormats) {
        const std::string_view n = f.name;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return a == Lower(b); }))
            return f.format;
    }
    return std::nullopt;
}

std::string FormatNames(std::string_view last) {
    std::string names;
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (i > 0) names += i + 1 == std::size(kFormats) ? last : ", ";
        names += kFormats[i].name;
    }
    return names;
}

std::string FormatChoices() {
    std::string choices;
    for (const FormatEntry& f : kFormats) {
        if (!choices.empty()) choices += '|';
        choices += f.name;
    }
    return choices;
}

std::optional<std::string> FileExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = Lower(c);
    return ext;
}

namespace {

// The format an extension chooses; nullptr for none.
const FormatEntry* ChosenBy(const std::optional<std::string>& ext) {
    if (ext)
        for (const FormatEntry& f : kFormats)
            if (Holds(f.extensions, *ext)) return &f;
    return nullptr;
}

}  // namespace

std::optional<Format> FormatOfFile(const std::string& path) {
    if (const FormatEntry* f = ChosenBy(FileExtension(path))) return f->format;
    return std::nullopt;
}

Format ChooseFormat(const std::optional<Format>& given, const std::string& output) {
    const std::optional<std::string> ext = output.empty() ? std::nullopt : FileExtension(output);
    const FormatEntry* byName = ChosenBy(ext);
    // (A .txt file is CGATS unless --format text says it is the text
    // format; the extension as written, all in lower or all in upper case.)
    const std::string written = ext ? output.substr(output.size() - ext->size()) : std::string();
    std::string upper = ext.value_or("");
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const bool heldAnyway = given && ext && (written == *ext || written == upper) && Holds(EntryOf(*given).alsoIn, *ext);
    if (given && byName && *given != byName->format && !heldAnyway)
        throw UsageError("--format " + std::string(FormatName(*given)) + " contradicts -o " + output + " (a " +
                         std::string(byName->name) + " file by its extension): give a FILE that ends in ." +
                         std::string(EntryOf(*given).ending) + ", or leave out --format");
    if (given) return *given;
    if (byName) return byName->format;
    if (ext) throw UsageError("-o " + output + ": velto does not write ." + written + " files; it writes " + WrittenFiles());
    return Format::text;
}

namespace {
// Whether the text holds the word in any case of its ASCII letters.
bool HoldsInAnyCase(std::string_view text, std::string_view word) {
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        at = text.find_first_of(std::string{static_cast<char>(std::tolower(static_cast<unsigned char>(word[0]))),
                                            static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])))},
                                at);
        if (at == std::string_view::npos || at + word.size() > text.size()) return false;
        if (SameLetters(text.substr(at, word.size()), word)) return true;
    }
    return false;
}
}  // namespace

const FormatEntry& FormatOfText(std::string_view text, const std::string& path) {
    // (A beginning in any case: a spreadsheet heads its first column
    // "Sample".)
    for (const FormatEntry& f : kFormats)
        if (f.read != nullptr && !f.begins.empty() && SameLetters(text.substr(0, f.begins.size()), f.begins)) return f;
    for (const FormatEntry& f : kFormats)
        if (f.read != nullptr && !f.holds.empty() && HoldsInAnyCase(text, f.holds)) return f;
    if (const FormatEntry* f = ChosenBy(FileExtension(path)); f != nullptr && f->read != nullptr) return *f;
    return EntryOf(HouseFormat());
}

std::unique_ptr<ReadingWriter> MakeWriter(Format format, const Series& series, Output& out) {
    // (A header that cannot be written leaves the file empty.)
    try {
        return std::make_unique<BatchingWriter>(EntryOf(format).write(series, out), out.seekable());
    } catch (const FileError& e) {
        if (out.seekable()) throw CutBack(e, 0);
        throw;
    }
}

}  // namespace velto::cli
