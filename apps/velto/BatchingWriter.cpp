/*
 * Rows gather in filling_, and add() decides at the end of a reading whether to write them here or
 * pass them to the writer thread. The two threads share format_ and written_ without a lock around
 * the write itself: busy_ marks whose turn it is, and this thread calls await() before it touches
 * either. Failures on the writer thread are parked in failure_ and rethrown by await().
 */
#include "BatchingWriter.h"

namespace velto::cli {

namespace {
constexpr std::chrono::milliseconds kWindow{20};
// Counted in rows, so 64 readings of SCI and SCE rows fill a batch.
constexpr std::size_t kBatch = 128;

// A row that begins a reading whose next row follows: the SCI row of an
// SCI+SCE reading, which comes first.
bool BeginsReading(const Reading& r) { return r.component == "SCI"; }
}  // namespace

FileError CutBack(const FileError& e, std::size_t readings) {
    if (readings == 0) return FileError(e, "; the file is cut back to hold no reading");
    return FileError(e, "; the file is cut back to its first " +
                            (readings == 1 ? std::string("whole reading") : std::to_string(readings) + " whole readings"));
}

BatchingWriter::BatchingWriter(std::unique_ptr<ReadingWriter> format, bool file)
    : format_(std::move(format)), file_(file) {}

BatchingWriter::~BatchingWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BatchingWriter::add(const Reading& r) {
    if (filled_ == filling_.size()) filling_.emplace_back();
    filling_[filled_++] = r;
    // (A reading's rows go out together: none is handed over alone.)
    if (BeginsReading(r)) return;
    ++readings_;
    // A reading 5 ms after the last hand-over stays in its slot; one 25 ms after takes the kept
    // rows out with it.
    if (std::chrono::steady_clock::now() - last_ >= kWindow) {
        handOver(false);
    } else if (filled_ >= kBatch) {
        handOver(true);
    }
}

void BatchingWriter::await() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    // The exchange empties failure_, so one failure is thrown once.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BatchingWriter::handOver(bool burst) {
    if (thread_.joinable()) await();
    if (burst) {
        if (!thread_.joinable()) thread_ = std::thread(&BatchingWriter::work, this);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The swap copies no rows, and gives this thread the slots of the batch already
            // written.
            std::swap(filling_, writing_);
            toWrite_ = filled_;
            readingsToWrite_ = readings_;
            busy_ = true;
        }
        changed_.notify_all();
    } else {
        write(filling_, filled_, readings_, false);
    }
    filled_ = 0;
    last_ = std::chrono::steady_clock::now();
}

void BatchingWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stop_; });
        // busy_ is tested before stop_ counts, so a batch handed over just before destruction is
        // still written.
        if (!busy_) return;
        // Unlocked, so that handing over and waiting never block on the mutex for a whole write.
        lock.unlock();
        std::exception_ptr failure;
        try {
            write(writing_, toWrite_, readingsToWrite_, false);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        busy_ = false;
        changed_.notify_all();
    }
}

void BatchingWriter::flush() {
    handOver(false);
}

void BatchingWriter::finish() {
    if (thread_.joinable()) await();
    // (A reading cut short, its first row alone, is written as it is.)
    if (filled_ > 0 && BeginsReading(filling_[filled_ - 1])) ++readings_;
    write(filling_, filled_, readings_, true);
    filled_ = 0;
}

void BatchingWriter::write(const std::vector<Reading>& rows, std::size_t count, std::size_t readings, bool last) {
    try {
        for (std::size_t i = 0; i < count; ++i) format_->add(rows[i]);
        if (last) format_->finish();
        else format_->flush();
    } catch (const FileError& e) {
        if (file_) throw CutBack(e, written_);
        throw;
    }
    // Reached only when the write succeeded; readings is a running total, not the batch's own
    // count.
    written_ = readings;
}

}  // namespace velto::cli
