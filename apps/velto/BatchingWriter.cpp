#include "BatchingWriter.h"

namespace velto::cli {

namespace {
constexpr std::chrono::milliseconds kWindow{20};
constexpr std::size_t kBatch = 128;
}  // namespace

BatchingWriter::BatchingWriter(std::unique_ptr<ReadingWriter> format) : format_(std::move(format)) {}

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
    if (std::chrono::steady_clock::now() - last_ >= kWindow) {
        handOver(false);
    } else if (filled_ >= kBatch) {
        handOver(true);
    }
}

void BatchingWriter::await() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BatchingWriter::handOver(bool burst) {
    if (thread_.joinable()) await();
    if (burst) {
        if (!thread_.joinable()) thread_ = std::thread(&BatchingWriter::work, this);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            std::swap(filling_, writing_);
            toWrite_ = filled_;
            busy_ = true;
        }
        changed_.notify_all();
    } else {
        for (std::size_t i = 0; i < filled_; ++i) format_->add(filling_[i]);
        format_->flush();
    }
    filled_ = 0;
    last_ = std::chrono::steady_clock::now();
}

void BatchingWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stop_; });
        if (!busy_) return;
        lock.unlock();
        std::exception_ptr failure;
        try {
            for (std::size_t i = 0; i < toWrite_; ++i) format_->add(writing_[i]);
            format_->flush();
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
    for (std::size_t i = 0; i < filled_; ++i) format_->add(filling_[i]);
    filled_ = 0;
    format_->finish();
}

}  // namespace velto::cli
