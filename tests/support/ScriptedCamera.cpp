/*
 * Stands in for a real camera by letting a test feed frames, faults and property results through
 * one shared state. A stream opened here runs a delivery thread that takes frames from the queue
 * or the standing picture, stores each as the current frame and calls the frame callback, from
 * which a capture can copy it. The test's calls and the delivery thread meet on one mutex and one
 * condition variable, and the pushing calls block until delivery is counted. A stream needs
 * SetFormat before Connect, and Run before frames can be pushed.
 */
#include "support/ScriptedCamera.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace velto::test {

using camera::CaptureCaps;
using camera::CaptureStream;
using camera::VideoInput;

// Shared by the camera object and its streams through a shared_ptr, so a stream can outlive the
// camera. The mutex guards every field. One condition variable serves all waits, so a change is
// announced with notify_all and each waiter checks its own condition again.
struct ScriptedCamera::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<VideoInput> inputs;
    std::vector<CaptureCaps> caps{{true, 640, 480, 333333}};
    std::map<Fault, int> faults;
    bool propertyResult = true;
    std::vector<PropertyCall> properties;
    std::vector<std::size_t> formatsSet;
    int opens = 0;
    // The running stream's delivery queue.
    bool streaming = false;
    bool stopRequested = false;
    // Lets a waiting PushFrame or ShowPicture tell its own stream from one started later, since
    // the delivery counters restart with each run.
    std::uint64_t runs = 0;  // streams started so far
    std::int32_t connectedWidth = 0;
    std::deque<std::vector<std::uint32_t>> queue;
    std::uint64_t pushed = 0;
    std::uint64_t delivered = 0;
    std::function<void()> lastCallback;
    // The standing picture (top row first), its generation (0: none) and the
    // generation the running stream holds.
    std::vector<std::uint32_t> standing;
    std::uint64_t standingGeneration = 0;
    std::uint64_t standingShown = 0;
    // The copy gate.
    bool copiesHeld = false;
    int copyPermits = 0;
    int copiesWaiting = 0;

    // Consumes a pending fault.
    bool Take(Fault fault) {
        // Takes the mutex itself, which is not recursive, so a caller must not hold it already.
        std::lock_guard<std::mutex> lock(mutex);
        auto it = faults.find(fault);
        if (it == faults.end() || it->second == 0) return false;
        --it->second;
        return true;
    }
};

namespace {

// A picture given top row first in delivery order (lowest row first), by
// rows of `width` words.
std::vector<std::uint32_t> DeliveryOrder(const std::vector<std::uint32_t>& topRowFirst, std::int32_t width) {
    // A zero width would also keep the loop below from ever ending, as `end` would not shrink.
    if (width <= 0) return {};
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<std::uint32_t> frame;
    frame.reserve(topRowFirst.size());
    // Copies whole rows from the end: 12 words at width 4 go out as words 8-11, 4-7, 0-3. Counting
    // from the end means that words short of a full row are left out at the front.
    for (std::size_t end = topRowFirst.size(); end >= w; end -= w)
        frame.insert(frame.end(), topRowFirst.begin() + static_cast<std::ptrdiff_t>(end - w),
                     topRowFirst.begin() + static_cast<std::ptrdiff_t>(end));
    return frame;
}

class ScriptedStream final : public CaptureStream {
public:
    explicit ScriptedStream(std::shared_ptr<ScriptedCamera::State> state) : state_(std::move(state)) {}
    // The delivery thread uses this object's members, so it must be joined before they go.
    ~ScriptedStream() override { Stop(); }

    std::vector<CaptureCaps> Caps(std::int32_t, std::int32_t, bool& ok) override {
        ok = !state_->Take(ScriptedCamera::Fault::Caps);
        if (!ok) return {};
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->caps;
    }
    bool SetFormat(std::size_t index) override {
        if (state_->Take(ScriptedCamera::Fault::SetFormat)) return false;
        std::lock_guard<std::mutex> lock(state_->mutex);
        // An index past the list is refused and leaves no entry in formatsSet.
        if (index >= state_->caps.size()) return false;
        state_->formatsSet.push_back(index);
        format_ = state_->caps[index];
        return true;
    }
    bool Connect(std::int32_t& width, std::int32_t& height, std::int32_t& sampleSize) override {
        if (state_->Take(ScriptedCamera::Fault::Connect) || format_.width <= 0) return false;
        width = format_.width;
        height = format_.height;
        // Four bytes a pixel: 640 x 480 gives 1228800.
        sampleSize = format_.width * format_.height * 4;
        return true;
    }
    bool Run(std::function<void()> onFrame) override {
        std::unique_lock<std::mutex> lock(state_->mutex);
        // `streaming` belongs to the shared state, so a second stream of the same camera is
        // refused while one runs.
        if (state_->streaming || thread_.joinable()) return false;
        state_->streaming = true;
        state_->stopRequested = false;
        ++state_->runs;
        state_->connectedWidth = format_.width;
        state_->queue.clear();
        state_->pushed = state_->delivered = 0;
        // Generations count from 1, so zero makes a standing picture new to this stream, even if
        // an earlier stream showed it.
        state_->standingShown = 0;
        state_->lastCallback = onFrame;
        // The mutex is still held here, so the new thread cannot look at the state until the wait
        // below releases it. With a standing picture, the callback has run on that thread before
        // Run returns.
        thread_ = std::thread([this, onFrame = std::move(onFrame)] { Deliver(onFrame); });
        state_->changed.notify_all();
        // The standing picture is the stream's first frame.
        state_->changed.wait(lock, [&] {
            return state_->standingGeneration == 0 || state_->standingShown == state_->standingGeneration;
        });
        return true;
    }
    bool CopyCurrentFrame(void* dst, std::int32_t& bytes) override {
        // The gate comes before the faults and the frame lock: a fault injected while a copy is
        // held still applies to it, and delivery can go on replacing the frame meanwhile.
        PassCopyGate();
        if (state_->Take(ScriptedCamera::Fault::Copy)) return false;
        const bool shortFrame = state_->Take(ScriptedCamera::Fault::ShortFrame);
        std::lock_guard<std::mutex> lock(frameMutex_);
        if (frame_.empty() || bytes < 0) return false;
        // `bytes` comes in as the room in dst and goes out as the bytes copied. A 4 x 3 frame has
        // 48 bytes: with room enough 48 are copied, or 44 as a short frame; with room for 40, it
        // is 40 either way.
        std::size_t n = std::min(frame_.size() * 4, static_cast<std::size_t>(bytes));
        if (shortFrame) n = std::min(n, frame_.size() * 4 - 4);
        std::memcpy(dst, frame_.data(), n);
        bytes = static_cast<std::int32_t>(n);
        return true;
    }
    void Stop() override {
        // Makes a second Stop, or one before Run, do nothing. Stop must not be called from the
        // frame callback, where the thread would join itself.
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->stopRequested = true;
        }
        // The lock is released before the join, because the delivery thread needs it to see the
        // request and leave.
        state_->changed.notify_all();
        thread_.join();
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->streaming = false;
        state_->queue.clear();
        state_->changed.notify_all();
    }

private:
    // Pushed frames first; with a standing picture, the picture when it is
    // new, else its announcement every couple of milliseconds.
    void Deliver(const std::function<void()>& onFrame) {
        using namespace std::chrono_literals;
        std::unique_lock<std::mutex> lock(state_->mutex);
        for (;;) {
            const auto newPicture = [&] {
                return state_->standingGeneration != 0 && state_->standingShown != state_->standingGeneration;
            };
            const auto work = [&] { return state_->stopRequested || !state_->queue.empty() || newPicture(); };
            if (state_->standingGeneration != 0) {
                // A timeout with no work falls through with nothing to store, so the callback runs
                // again over the unchanged frame.
                state_->changed.wait_for(lock, 2ms, work);
            } else {
                state_->changed.wait(lock, work);
            }
            // Checked before the queue, so frames still waiting at a stop are not delivered.
            if (state_->stopRequested) return;
            std::vector<std::uint32_t> next;
            bool pushed = false;
            std::uint64_t generation = 0;
            if (!state_->queue.empty()) {
                next = std::move(state_->queue.front());
                state_->queue.pop_front();
                pushed = true;
            } else if (newPicture()) {
                generation = state_->standingGeneration;
                next = DeliveryOrder(state_->standing, format_.width);
            }
            // The callback may copy the frame, which takes both the state mutex and the frame
            // mutex, so neither may be held while it runs.
            lock.unlock();
            if (pushed || generation != 0) {
                std::lock_guard<std::mutex> frameLock(frameMutex_);
                frame_ = std::move(next);
            }
            onFrame();
            lock.lock();
            // Counted after the callback returns, which is what PushFrame waits for.
            if (pushed) ++state_->delivered;
            // Records the generation taken above, not the present one, so a picture set during the
            // callback still counts as new.
            if (generation != 0) state_->standingShown = generation;
            state_->changed.notify_all();
        }
    }

    void PassCopyGate() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        if (!state_->copiesHeld) return;
        ++state_->copiesWaiting;
        state_->changed.notify_all();
        // With two copies waiting, ReleaseCopies(1) wakes both; the first to get the lock uses the
        // permit and the other waits on. An opened gate uses no permits.
        state_->changed.wait(lock, [&] { return !state_->copiesHeld || state_->copyPermits > 0; });
        if (state_->copiesHeld) --state_->copyPermits;
        --state_->copiesWaiting;
        state_->changed.notify_all();
    }

    std::shared_ptr<ScriptedCamera::State> state_;
    CaptureCaps format_;
    std::thread thread_;
    // Guards frame_ between the delivery thread and a copying thread. It is not held together with
    // the state mutex, so the two have no lock order to keep.
    std::mutex frameMutex_;
    std::vector<std::uint32_t> frame_;
};

}  // namespace

// installed_ is declared after state_, so the state exists before the camera is installed and
// outlasts the installation.
ScriptedCamera::ScriptedCamera() : state_(std::make_shared<State>()), installed_(*this) {}

// A capture still blocked at the gate would otherwise have nobody left to let it through.
ScriptedCamera::~ScriptedCamera() { OpenCopies(); }

void ScriptedCamera::AddInput(const std::string& grandparentInstanceId, const std::string& cameraToken,
                              const std::string& devicePath) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->inputs.push_back({state_->inputs.size(), grandparentInstanceId, cameraToken, devicePath});
}

void ScriptedCamera::SetCaps(std::vector<CaptureCaps> caps) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->caps = std::move(caps);
}

void ScriptedCamera::SetPropertyResult(bool ok) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->propertyResult = ok;
}

void ScriptedCamera::Inject(Fault fault) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Faults add up: injecting the same one twice fails the next two uses.
    ++state_->faults[fault];
}

// Must not be called from the frame callback, as it would wait for a delivery that its own thread
// has to make.
bool ScriptedCamera::PushFrame(std::vector<std::uint32_t> frame) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    if (!state_->streaming || state_->stopRequested) return false;
    state_->queue.push_back(std::move(frame));
    const std::uint64_t mine = ++state_->pushed;
    const std::uint64_t run = state_->runs;
    state_->changed.notify_all();
    // The frame's own stream: one started after a stop counts afresh.
    const auto sameRun = [&] { return state_->runs == run && state_->streaming && !state_->stopRequested; };
    state_->changed.wait(lock, [&] { return state_->delivered >= mine || !sameRun(); });
    // The run is compared too, because a later stream's count could reach `mine` with other
    // frames.
    return state_->runs == run && state_->delivered >= mine;
}

bool ScriptedCamera::PushPicture(const std::vector<std::uint32_t>& topRowFirst) {
    std::int32_t width = 0;
    {
        // The width is read in a scope of its own because PushFrame locks the same mutex.
        std::lock_guard<std::mutex> lock(state_->mutex);
        width = state_->connectedWidth;
    }
    if (width <= 0) return false;
    return PushFrame(DeliveryOrder(topRowFirst, width));
}

// Without a running stream this returns at once, and the next Run delivers the picture.
void ScriptedCamera::ShowPicture(std::vector<std::uint32_t> topRowFirst) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->standing = std::move(topRowFirst);
    const std::uint64_t mine = ++state_->standingGeneration;
    const std::uint64_t run = state_->runs;
    state_->changed.notify_all();
    state_->changed.wait(lock, [&] {
        return !state_->streaming || state_->stopRequested || state_->runs != run || state_->standingShown >= mine;
    });
}

void ScriptedCamera::HoldCopies() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->copiesHeld = true;
    // Drops permits left from before, so that copies after this call wait for a new release.
    state_->copyPermits = 0;
}

void ScriptedCamera::ReleaseCopies(int count) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->copyPermits += count;
    state_->changed.notify_all();
}

void ScriptedCamera::OpenCopies() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->copiesHeld = false;
    state_->changed.notify_all();
}

int ScriptedCamera::WaitingCopies() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->copiesWaiting;
}

void ScriptedCamera::CallStaleCallback() {
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // Copied out and called without the lock, on the caller's thread, since the callback may
        // come back into the stream and lock the state.
        callback = state_->lastCallback;
    }
    if (callback) callback();
}

bool ScriptedCamera::Streaming() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->streaming;
}

int ScriptedCamera::Opens() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->opens;
}

std::vector<std::size_t> ScriptedCamera::FormatsSet() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->formatsSet;
}

std::vector<ScriptedCamera::PropertyCall> ScriptedCamera::Properties() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->properties;
}

std::vector<VideoInput> ScriptedCamera::EnumerateVideoInputs() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->inputs;
}

std::unique_ptr<CaptureStream> ScriptedCamera::Open(const VideoInput&) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        ++state_->opens;
    }
    return std::make_unique<ScriptedStream>(state_);
}

bool ScriptedCamera::SetProperty(const VideoInput& input, camera::CameraProperty property, std::uint32_t value) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // The call is recorded even where the scripted result is a refusal.
    state_->properties.push_back({input.devicePath, property, value});
    return state_->propertyResult;
}

}  // namespace velto::test
