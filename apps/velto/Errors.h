// The tool's exit statuses and the two errors of its own; a refusal of the
// library arrives as velto::Error and main turns it into status 3.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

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
        : std::runtime_error(Message(file, line, what)) {}
    // The error with more words after its message.
    FileError(const FileError& e, const std::string& more) : std::runtime_error(e.what() + more) {}

private:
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

}  // namespace velto::cli
