// The writing policy over a format's writer (ReadingWriter.h). A reading
// that comes 20 ms or more after the last write goes out at once, on the
// tool's own thread. Readings that come sooner are kept as copies in slots
// that are reused (a burst allocates nothing) until 128 of them have come,
// and that batch goes to a writer thread, which makes their text in one
// tight loop and writes it while the tool takes the next readings; the
// thread starts with the first such batch, so a series at an instrument's
// pace never has one. A reading's rows (its SCI and its SCE one) go out in
// one write: a batch ends after a reading's last row, never between two of
// its rows. flush() and finish() return when everything given is written;
// a failure of the writes comes back from the next call, its message
// saying how many whole readings the file holds (the format's writer cuts
// the file back to them).
#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Errors.h"
#include "ReadingWriter.h"

namespace velto::cli {

// A failure to write a file, which its writer cut back to its last whole
// reading: the message says how many readings it holds.
FileError CutBack(const FileError& e, std::size_t readings);

class BatchingWriter : public ReadingWriter {
public:
    // `file`: the output is a file, which a failed write leaves cut back to
    // its whole readings (CutBack).
    BatchingWriter(std::unique_ptr<ReadingWriter> format, bool file);
    ~BatchingWriter() override;
    void add(const Reading& r) override;
    void flush() override;
    void finish() override;

private:
    // Hands the waiting readings over: to the thread in a burst, else
    // written here (after what the thread still writes).
    void handOver(bool burst);
    // Waits until the thread has written what it took; its failure is
    // thrown here.
    void await();
    void work();
    // Gives the format its rows and writes them (finishes it where last);
    // `readings` is the count of whole readings given once they are
    // written.
    void write(const std::vector<Reading>& rows, std::size_t count, std::size_t readings, bool last);

    std::unique_ptr<ReadingWriter> format_;
    bool file_;
    std::vector<Reading> filling_;  // this thread's slots
    std::size_t filled_ = 0;
    std::size_t readings_ = 0;  // the whole readings given so far
    std::size_t written_ = 0;   // the whole readings written (by either thread, never both at once)
    std::chrono::steady_clock::time_point last_{};

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Reading> writing_;  // the writer thread's slots (while busy_)
    std::size_t toWrite_ = 0;
    std::size_t readingsToWrite_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
};

}  // namespace velto::cli
