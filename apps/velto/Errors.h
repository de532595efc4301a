// The tool's exit statuses and the two errors of its own; a refusal of the
// library arrives as velto::Error and main turns it into status 3.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include <velto/errors.hpp>

namespace velto::cli {

enum ExitStatus : int {
    kExitDone = 0,
    kExitOutOfTolerance = 1,  // a comparison failed its tolerance
    kExitUsage = 2,           // a wrong command line, or a file that cannot be read or written
    kExitRefused = 3,         // the library refused
    kExitInterrupted = 130,   // Ctrl-C came (Interrupt.h), whenever in the run
};

// A wrong command line (status 2); the text says what to change.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be read or written (status 2): "FILE:LINE: what", or
// "FILE: what" when no line applies (line 0).
class FileError : public std::runtime_error {
public:
    FileError(const std::string& file, std::size_t line, const std::string& what)
        : std::runtime_error(Message(file, line, what)), line_(line), text_(what) {}
    // The error with more words after its message.
    FileError(const FileError& e, const std::string& more)
        : std::runtime_error(e.what() + more), line_(e.line_), text_(e.text_ + more) {}
    // Its line (0 for none) and what it says after the file and the line.
    std::size_t line() const { return line_; }
    const std::string& text() const { return text_; }

private:
    std::size_t line_;
    std::string text_;

    static std::string Message(const std::string& file, std::size_t line, const std::string& what) {
        std::string m = file;
        if (line > 0) {
            m += ':';
            m += std::to_string(line);
        }
        m += ": ";
        m += what;
        return m;
    }
};

// The refusals velto goes past by design where it says so at the call:
// the instrument answered, and refused one item (the model does not offer
// it, 30; or it refuses the value or the stored data: 25, 45, 46, 170,
// 190). Every other code (a link that closed, failed or went silent: 10,
// 100, 210; an instrument's own error) ends the command at that call, so
// that no later call waits out a time-out of its own.
inline bool RefusesTheItem(const velto::Error& e) {
    switch (e.value()) {
    case velto::errc::bad_param:
    case velto::errc::not_supported:
    case velto::errc::no_data:
    case velto::errc::data_protected:
    case velto::errc::condition_conflict:
    case velto::errc::unexpected_value: return true;
    default: return false;
    }
}
// The same, for the model's lack of the function or value alone (30): an
// optional query.
inline bool NotOffered(const velto::Error& e) { return e.value() == velto::errc::not_supported; }

}  // namespace velto::cli
