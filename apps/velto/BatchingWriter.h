// The writing policy over a format's writer (ReadingWriter.h). A reading
// that comes 20 ms or more after the last write goes out at once, on the
// tool's own thread. Readings that come sooner are kept as copies in slots
// that are reused (a burst allocates nothing) until 128 of them have come,
// and that batch goes to a writer thread, which makes their text in one
// tight loop and writes it while the tool takes the next readings; the
// thread starts with the first such batch, so a series at an instrument's
// pace never has one. flush() and finish() return when everything given is
// written; a failure of the writes comes back from the next call.
#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ReadingWriter.h"

namespace velto::cli {

class BatchingWriter : public ReadingWriter {
public:
    explicit BatchingWriter(std::unique_ptr<ReadingWriter> format);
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

    std::unique_ptr<ReadingWriter> format_;
    std::vector<Reading> filling_;  // this thread's slots
    std::size_t filled_ = 0;
    std::chrono::steady_clock::time_point last_{};

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Reading> writing_;  // the writer thread's slots (while busy_)
    std::size_t toWrite_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
};

}  // namespace velto::cli
