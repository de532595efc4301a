// Where a subcommand's readings go: standard output or a new file. A file
// also takes writes at earlier positions, so that a writer can patch a
// count it wrote before.
//
// What is appended waits until flush(), which writes it in one go; when
// the readings are written is the writers' choice (BatchingWriter.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velto::cli {

class Output {
public:
    // Standard output (not seekable).
    Output();
    // A new file; an existing one only with force (else UsageError), a
    // file that cannot be made gives FileError.
    Output(const std::string& path, bool force);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool seekable() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }

    void append(std::string_view text) { pending_ += text; }
    // Writes what waits.
    void flush();
    // Writes what waits and closes the file (standard output: flushes it);
    // FileError when either fails, so that no output is lost unseen. The
    // destructor of an Output not closed (a run that failed before its
    // end) writes and closes without a word.
    void close();
    // Overwrites at an earlier position of a file (seekable only), at once,
    // after what waits; the end moves when the text reaches past it.
    void writeAt(std::uint64_t position, std::string_view text);
    // Cuts a file (seekable only) at an earlier position, after what waits.
    void truncate(std::uint64_t position);

private:
    std::string name_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string pending_;
};

// Refuses (UsageError) two outputs of one run on the same file, also
// through another spelling of its path or a link: each pair is the option
// and its path ("" for an output not asked for).
void RefuseSameOutput(const std::vector<std::pair<std::string, std::string>>& outputs);

// Refuses (UsageError) an output on a file the run reads, also through
// another spelling of its path or a link, with --force too: each pair is
// the option (for an input, what reads it: "--reference", "the saved state
// of Nerro_3") and its path ("" for one not asked for).
void RefuseOutputOverInput(const std::vector<std::pair<std::string, std::string>>& outputs,
                           const std::vector<std::pair<std::string, std::string>>& inputs);

// A whole file's bytes; nothing when it does not exist, FileError when it
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace velto::cli
