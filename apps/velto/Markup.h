// The text and the SVG elements of the markup velto writes: CxF3 files and
// SVG charts (XML 1.0) and HTML pages (their charts inline).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto::cli {

// Text as character data or as a double-quoted attribute value, in XML 1.0
// and in HTML alike: &, <, >, " and ' as entities; tab, line feed and
// carriage return as spaces (what an attribute's value turns them into
// anyway); what neither XML 1.0 nor HTML allows in any form as U+FFFD (the
// replacement character): bytes that are not UTF-8 (surrogates among
// them), the other C0 controls, DEL, the C1 controls (U+0085 among them)
// and the noncharacters (U+FFFE, U+FFFF, ...).
//
// AppendMarkupText is for text that a page shows: a text that holds
// bidirectional controls is isolated (U+2068 ... U+2069, its own isolates
// closed before the end), so that they reorder nothing after it.
// AppendDataText keeps the text's own characters (a CxF3 file's names).
void AppendMarkupText(std::string& out, std::string_view text);
void AppendDataText(std::string& out, std::string_view text);
// The characters AppendMarkupText shows, without its entities: for text
// that another syntax quotes (a CSS string), the same replacements and the
// same isolation.
void AppendShownText(std::string& out, std::string_view text);
// The same, isolated whatever it holds (U+2068 ... U+2069): a name joined
// with other text in a syntax that has no isolating element of its own.
void AppendIsolatedText(std::string& out, std::string_view text);

// The text with each byte that is not part of a UTF-8 character (an
// encoded surrogate, an overlong form, a stray byte) as U+FFFD; false when
// it was valid UTF-8 already (and is left as it is).
bool ReplaceInvalidUtf8(std::string& text);

// The same, and each control character but tab, line feed and carriage
// return (the other C0 controls, DEL, the C1 controls) as U+FFFD as well.
bool ReplaceControls(std::string& text);

// The code point c (up to U+10FFFF) in UTF-8 bytes; a surrogate gives the
// three bytes that ReplaceInvalidUtf8 takes for no character.
void AppendUtf8(std::string& out, char32_t c);

// The text cut to at most `most` bytes, ending in U+2026 where it is cut
// (never inside a UTF-8 character, nor between a letter and its combining
// marks); a shorter text as it is.
std::string Shortened(std::string_view text, std::size_t most);

// The same, cut inside: its first bytes, U+2026 and its last `end` bytes
// (or fewer, to fit), so that the ends of names that differ there stay
// apart.
std::string ShortenedInside(std::string_view text, std::size_t most, std::size_t end);

// The same with a window kept around byte `at` as well (its head, U+2026,
// the bytes around `at`, U+2026, its tail): names that differ only in the
// middle, at `at`, stay apart. As ShortenedInside where its head or tail
// shows `at` already.
std::string ShortenedAround(std::string_view text, std::size_t most, std::size_t end, std::size_t at);

// Whether the text holds a character of a right-to-left script (Hebrew,
// Arabic, ...): a name that the page isolates for its direction.
bool HoldsRightToLeft(std::string_view text);

// The columns a terminal gives the text: one a character, none for a
// combining mark, joiner or direction control, two for the wide
// characters of East Asian scripts (and emoji); "Grün" is four, whatever
// its bytes.
std::size_t TerminalWidth(std::string_view text);

// The text cut, ending in U+2026, where a sans-serif face could set it wider
// than `ems` em (the widths taken at least as wide as DejaVu Sans and
// Helvetica set them, any other character beyond ASCII a full em, a
// combining mark, joiner or direction control none; never cut between a
// letter and its marks): a label that
// must end before a chart's edge, whatever letters it holds.
std::string ShortenedToEms(std::string_view text, double ems);

// The text in at most `lines` lines of at most `ems` em each (widths as
// ShortenedToEms takes them): broken at a space where one is near enough,
// else inside a word, the last line shortened inside (its head, U+2026 and
// its last 24 bytes, fewer only where they are wider than the line) where
// the rest does not fit, so that names that differ at their ends stay
// apart. Where `keep` is a byte of the text that the shortened last line
// would leave out (the byte where the name parts from another it would
// print like), the rest takes one line more: from a little before that
// byte (after U+2026), then the tail.
std::vector<std::string> FittedLines(std::string_view text, double ems, std::size_t lines,
                                     std::size_t keep = std::string_view::npos);

// A coordinate or length of a chart: one decimal.
void AppendSvgNumber(std::string& out, double v);

// An SVG element written into `out` as it is built: "<name", then its
// attributes in the order given, then one ending.
class SvgElement {
public:
    SvgElement(std::string& out, std::string_view name);
    // ` attribute="v"`, v as AppendSvgNumber writes it.
    SvgElement& number(std::string_view attribute, double v);
    // ` attribute="text"`, the text escaped.
    SvgElement& text(std::string_view attribute, std::string_view value);
    // Attributes written as they stand (` fill="none" stroke="#000"`).
    SvgElement& raw(std::string_view attributes);
    // "/>" and a line feed.
    void end();
    // The content (escaped) and the end tag.
    void content(std::string_view text);
    // A <title> (the tooltip, escaped) as the content.
    void title(std::string_view tooltip);

private:
    // ` name="` written, for the value to follow.
    std::string& attribute(std::string_view name);
    // `before`, the text escaped, `after` and the element's name closing.
    void enclose(std::string_view before, std::string_view text, std::string_view after);

    std::string& out_;
    std::string_view name_;
};

// A line from (x1, y1) to (x2, y2).
void SvgLine(std::string& out, double x1, double y1, double x2, double y2, std::string_view stroke);
// A text anchored ("start", "middle", "end") at (x, y), with more
// attributes as they stand.
void SvgText(std::string& out, double x, double y, std::string_view anchor, std::string_view text,
             std::string_view attributes = {});
// The start of a chart, `width` by `height` in its own units (sized to
// them where `sized`, else to the page), with the font and a white ground;
// `className` empty for none. The chart ends with "</svg>\n".
void SvgStart(std::string& out, double width, double height, bool sized, int fontSize, std::string_view className);

}  // namespace velto::cli
