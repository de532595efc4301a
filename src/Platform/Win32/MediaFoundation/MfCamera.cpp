/*
 * Captures pictures from cameras through Media Foundation and delivers them as 32-bit pixels. The
 * backend lists the video sources, finds one again by its device path and wraps it in a stream.
 * SetFormat picks among the types Caps gathered, and both are refused once Connect has made the
 * source reader. Run asks the reader for one sample; from then on the reader's callback passes
 * each result to the stream, which keeps the newest sample and asks for the next. CopyCurrentFrame
 * converts the kept sample on demand, and Stop takes everything down for good. Backend and streams
 * share the list of running sources.
 */
#include "Platform/Win32/MediaFoundation/MfCamera.h"

#include <objbase.h>
#include <strmif.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "Logging/Logger.h"
#include "Platform/Camera/CameraLookup.h"
#include "Platform/Camera/YuvToRgb.h"
#include "Platform/Win32/MediaFoundation/MfCameraCalls.h"

namespace velto::camera::mf {

// The media sources of the running streams by device path, so that a
// property call reaches a camera its own stream holds open.
struct RunningSources {
    std::mutex mutex;
    std::vector<std::pair<std::string, IMFMediaSource*>> sources;  // no references: each stream removes its own

    void Add(const std::string& path, IMFMediaSource* source) {
        std::lock_guard<std::mutex> lock(mutex);
        sources.emplace_back(path, source);
    }
    // A stream must call this before it gives up its source, since the list holds a bare pointer
    // that Find would otherwise use after its release.
    void Remove(IMFMediaSource* source) {
        std::lock_guard<std::mutex> lock(mutex);
        sources.erase(std::remove_if(sources.begin(), sources.end(), [&](const auto& s) { return s.second == source; }),
                      sources.end());
    }
    // One reference to the running source of `path`, or nullptr.
    IMFMediaSource* Find(const std::string& path) {
        // The reference is taken under the same mutex that Remove needs, so the listing stream
        // still holds the source when AddRef runs, and the caller's reference keeps it alive after
        // the stream lets go.
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& s : sources)
            if (s.first == path) {
                s.second->AddRef();
                return s.second;
            }
        return nullptr;
    }
};

namespace {

// The longest Stop waits for the reader to confirm a flush; after that it goes on without the
// confirmation.
constexpr auto kFlushWait = std::chrono::milliseconds(2000);
constexpr DWORD kVideoStream = static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM);

// One COM reference, released with the holder.
template <typename T>
class Ref {
public:
    Ref() = default;
    // Takes over a reference the caller already owns, without AddRef. A pointer that somebody else
    // keeps must come in through Share, or it is released once too often.
    explicit Ref(T* adopted) : p_(adopted) {}
    static Ref Share(T* p) {
        if (p != nullptr) p->AddRef();
        return Ref(p);
    }
    Ref(const Ref& other) : p_(other.p_) {
        if (p_ != nullptr) p_->AddRef();
    }
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // The argument is a copy or a moved holder, so after the swap the old reference is released
    // when it goes out of scope; assigning a holder to itself works too.
    Ref& operator=(Ref other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~Ref() { Reset(); }

    void Reset() {
        // The member is cleared before Release, so code that Release runs does not find the old
        // pointer here.
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    // Gives up the reference without releasing it (the process is ending).
    void Leak() { p_ = nullptr; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For a call that hands out a new reference.
    T** Put() {
        // A reference still held is released first, as the call overwrites the pointer. A holder
        // passed to a call that fails has therefore lost what it held before.
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

private:
    T* p_ = nullptr;
};

// COM on the calling thread for one call: the multithreaded apartment, or
// the single-threaded one the thread has already entered.
class ComScope {
public:
    ComScope() {
        const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // S_FALSE (the thread had already entered this apartment) counts as a success that needs
        // its own CoUninitialize. RPC_E_CHANGED_MODE entered nothing, so COM is usable but there
        // is nothing to undo.
        undo_ = hr == S_OK || hr == S_FALSE;
        ok_ = undo_ || hr == RPC_E_CHANGED_MODE;
    }
    ~ComScope() {
        if (undo_) ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool ok() const { return ok_; }

private:
    bool undo_ = false;
    bool ok_ = false;
};

// Media Foundation started for as long as the holder lives.
class MfStarted {
public:
    explicit MfStarted(const MfCalls* calls)
        : calls_(calls), started_(calls != nullptr && SUCCEEDED(calls->startup(MF_VERSION, MFSTARTUP_LITE))) {}
    ~MfStarted() {
        // Startup and shutdown are counted by Media Foundation, so this undoes just the holder's
        // own start. It is skipped when the process is ending.
        if (started_ && !ProcessEnding()) calls_->shutdown();
    }
    MfStarted(const MfStarted&) = delete;
    MfStarted& operator=(const MfStarted&) = delete;
    bool ok() const { return started_; }

private:
    const MfCalls* calls_;
    bool started_;
};

// What every call of the backend holds: COM, then Media Foundation.
class Entry {
public:
    // Without COM, Media Foundation gets a null table and stays unstarted, so ok() alone covers
    // both. calls() may be used only after ok() gave true, because the table can be null.
    explicit Entry(MfLoader& loader) : calls_(loader.Calls()), mf_(com_.ok() ? calls_ : nullptr) {}
    bool ok() const { return mf_.ok(); }
    const MfCalls& calls() const { return *calls_; }

private:
    // The order of these members matters: mf_ is built from the two above it, and destruction runs
    // backwards, so Media Foundation shuts down before COM is left. Callers declare their Entry
    // before any Ref for the same reason: the references go first.
    ComScope com_;
    const MfCalls* calls_;
    MfStarted mf_;
};

std::string NarrowAnsi(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length includes the terminator: 0 is a failed conversion and 1 an empty text. "abc"
    // gives 4, is converted into 4 characters and loses the last one below.
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.pop_back();
    return narrow;
}

// The video capture sources of the host, in the system's order.
std::vector<Ref<IMFActivate>> DeviceSources(const MfCalls& calls) {
    Ref<IMFAttributes> attributes;
    if (FAILED(calls.createAttributes(attributes.Put(), 1)) || !attributes ||
        FAILED(attributes->SetGUID(MF_DEVSOURCE_ATTRIBUTE_SOURCE_TYPE, MF_DEVSOURCE_ATTRIBUTE_SOURCE_TYPE_VIDCAP_GUID)))
        return {};
    IMFActivate** array = nullptr;
    UINT32 count = 0;
    if (FAILED(calls.enumDeviceSources(attributes.get(), &array, &count)) || array == nullptr) return {};
    std::vector<Ref<IMFActivate>> sources;
    for (UINT32 i = 0; i < count; ++i)
        if (array[i] != nullptr) sources.emplace_back(array[i]);
    ::CoTaskMemFree(array);
    return sources;
}

// The source's device path; empty when it has none.
std::string SymbolicLink(IMFActivate* source) {
    wchar_t* link = nullptr;
    UINT32 length = 0;
    if (FAILED(source->GetAllocatedString(MF_DEVSOURCE_ATTRIBUTE_SOURCE_TYPE_VIDCAP_SYMBOLIC_LINK, &link, &length)) ||
        link == nullptr)
        return {};
    std::string path = NarrowAnsi(link);
    ::CoTaskMemFree(link);
    return path;
}

// The enumerated source of a device path, activated as a media source.
bool ActivateByPath(const MfCalls& calls, const std::string& path, Ref<IMFActivate>& activate,
                    Ref<IMFMediaSource>& source) {
    // SymbolicLink gives an empty text for a source without a path, so an empty path would match
    // such a source.
    if (path.empty()) return false;
    for (Ref<IMFActivate>& candidate : DeviceSources(calls)) {
        // The whole narrowed text must match, so the path has to come from SymbolicLink as well,
        // as the one in a VideoInput does.
        if (SymbolicLink(candidate.get()) != path) continue;
        // A match that cannot be activated ends the search. `activate` is set only on success, so
        // a caller can tell by it whether there is something to shut down.
        if (FAILED(candidate->ActivateObject(IID_IMFMediaSource, source.PutVoid())) || !source) return false;
        activate = std::move(candidate);
        return true;
    }
    return false;
}

// The low and high halves of a packed attribute (frame size, frame rate).
bool PackedPair(IMFAttributes* attributes, const GUID& key, UINT32& high, UINT32& low) {
    UINT64 packed = 0;
    if (FAILED(attributes->GetUINT64(key, &packed))) return false;
    // A frame size of 640x480 is stored as 640 * 2^32 + 480, which gives high 640 and low 480. For
    // a frame rate the numerator is the high half. When the attribute is missing, both outputs
    // keep their values.
    high = static_cast<UINT32>(packed >> 32);
    low = static_cast<UINT32>(packed);
    return true;
}

// The four-character code of a subtype built on one; 0 for any other.
std::uint32_t SubtypeFourCc(const GUID& subtype) {
    GUID base = subtype;
    // Subtypes of this family differ only in Data1, so with that field made equal the rest of the
    // GUID tells whether the subtype belongs to it. For MFVideoFormat_YUY2 the result is the code
    // "YUY2".
    base.Data1 = MFVideoFormat_Base.Data1;
    return IsEqualGUID(base, MFVideoFormat_Base) ? subtype.Data1 : 0;
}

CaptureCaps CapsOf(IMFMediaType* type) {
    GUID subtype{};
    UINT32 width = 0, height = 0, numerator = 0, denominator = 0;
    if (FAILED(type->GetGUID(MF_MT_SUBTYPE, &subtype)) || !PackedPair(type, MF_MT_FRAME_SIZE, width, height))
        return {};
    // The frame rate may be missing: its result is ignored and both numbers then stay 0. A type
    // without a subtype or frame size gives empty caps instead.
    PackedPair(type, MF_MT_FRAME_RATE, numerator, denominator);
    return DecodedCaptureCaps(SubtypeFourCc(subtype), width, height, numerator, denominator);
}

// The property call on a media source; false when the source lacks the
// interface or refuses the value.
bool ApplyProperty(IMFMediaSource* source, CameraProperty property, std::uint32_t value) {
    // The unsigned value carries signed settings: 4294967291 arrives at the driver as -5.
    const long v = static_cast<long>(value);
    if (property == CameraProperty::Exposure) {
        Ref<IAMCameraControl> control;
        return SUCCEEDED(source->QueryInterface(IID_IAMCameraControl, control.PutVoid())) && control &&
               SUCCEEDED(control->Set(6, v, CameraControl_Flags_Manual));
    }
    Ref<IAMVideoProcAmp> amp;
    // Whatever is neither Exposure nor Gain ends up as white balance, so a new CameraProperty
    // needs its own case here.
    const long which = property == CameraProperty::Gain ? VideoProcAmp_Gain : VideoProcAmp_WhiteBalance;
    return SUCCEEDED(source->QueryInterface(IID_IAMVideoProcAmp, amp.PutVoid())) && amp &&
           SUCCEEDED(amp->Set(which, v, VideoProcAmp_Flags_Manual));
}

// Stream and callback refer to each other. The stream owns a counted reference to the callback,
// while the callback has only a plain pointer back, so no cycle keeps them alive.
class MfStream;

// The source reader's callback.  It reaches its stream only while attached;
// Stop detaches it first, under its mutex, so a late call finds nothing.
class ReaderCallback final : public IMFSourceReaderCallback {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMFSourceReaderCallback)) {
            *object = static_cast<IMFSourceReaderCallback*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references_); }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is read once, from the decrement itself. After it another thread may drop the
        // last reference, so no member may be touched unless this call reached 0.
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    STDMETHODIMP OnReadSample(HRESULT status, DWORD, DWORD flags, LONGLONG, IMFSample* sample) override;
    STDMETHODIMP OnFlush(DWORD) override {
        // This runs also when no stream is attached, as Stop detaches before it flushes and then
        // waits for just this signal.
        std::lock_guard<std::mutex> lock(mutex_);
        flushed_ = true;
        flushDone_.notify_all();
        return S_OK;
    }
    STDMETHODIMP OnEvent(DWORD, IMFMediaEvent*) override { return S_OK; }

    void Attach(MfStream* stream, std::function<void()> onFrame) {
        std::lock_guard<std::mutex> lock(mutex_);
        stream_ = stream;
        onFrame_ = std::move(onFrame);
    }
    // Waits for an OnReadSample in progress, as that holds the mutex throughout; once this
    // returns, the stream and onFrame are not called again. Whoever calls Stop must therefore not
    // hold a lock that onFrame needs.
    void Detach() {
        std::lock_guard<std::mutex> lock(mutex_);
        stream_ = nullptr;
        onFrame_ = nullptr;
        // Cleared before Stop asks for the flush. Clearing it afterwards could wipe out a
        // confirmation that had already come, and WaitFlush would sit out its full time.
        flushed_ = false;
    }
    void WaitFlush() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The flag is tested before waiting, so a flush confirmed earlier returns at once.
        flushDone_.wait_for(lock, kFlushWait, [this] { return flushed_; });
    }

private:
    // Private, so that only Release can delete the object, even while the reader still holds a
    // reference.
    ~ReaderCallback() = default;

    // Starts at 1 for the creator; Connect adopts that reference into a Ref without adding
    // another.
    std::atomic<long> references_{1};
    std::mutex mutex_;
    std::condition_variable flushDone_;
    bool flushed_ = false;
    MfStream* stream_ = nullptr;
    std::function<void()> onFrame_;
};

class MfStream final : public CaptureStream {
public:
    MfStream(MfLoader& loader, std::shared_ptr<RunningSources> running, Ref<IMFActivate> activate,
             Ref<IMFMediaSource> source, std::string path)
        : loader_(loader),
          life_(std::make_unique<MfStarted>(loader.Calls())),
          running_(std::move(running)),
          activate_(std::move(activate)),
          source_(std::move(source)),
          path_(std::move(path)) {}
    ~MfStream() override {
        // Stop releases the Media Foundation objects, so that life_ can shut the library down
        // after them. If Stop was already called, it does nothing here.
        Stop();
        life_.reset();
    }

    std::vector<CaptureCaps> Caps(std::int32_t width, std::int32_t height, bool& ok) override;
    bool SetFormat(std::size_t index) override;
    bool Connect(std::int32_t& width, std::int32_t& height, std::int32_t& sampleSize) override;
    bool Run(std::function<void()> onFrame) override;
    bool CopyCurrentFrame(void* dst, std::int32_t& bytes) override;
    void Stop() override;

    // A result of the reader (under the callback's mutex, while attached):
    // keeps the sample and asks for the next one; an error, the end of the
    // stream or a change of its type ends it.  False when it ended.
    bool Take(HRESULT status, DWORD flags, IMFSample* sample);
    // With an asynchronous reader the output pointers must be null, and the result comes later
    // through OnReadSample. Run makes the first request and each Take the next, so one request is
    // pending at a time.
    bool ReadNext() { return SUCCEEDED(reader_->ReadSample(kVideoStream, 0, nullptr, nullptr, nullptr, nullptr)); }
    void End() {
        std::lock_guard<std::mutex> lock(frameMutex_);
        ended_ = true;
        sample_.Reset();
    }

private:
    bool CopyLocked(void* dst, std::int32_t& bytes);
    void ReleaseAll();

    MfLoader& loader_;
    std::unique_ptr<MfStarted> life_;  // Media Foundation kept started while the stream lives
    std::shared_ptr<RunningSources> running_;
    Ref<IMFActivate> activate_;
    Ref<IMFMediaSource> source_;
    std::string path_;
    // Keeps repeated calls of Caps from logging the missing format again.
    bool reportedNoMjpg_ = false;
    Ref<IMFMediaTypeHandler> handler_;
    // Parallel to the caps that Caps returned: SetFormat uses the same index, so a type that could
    // not be read keeps its place as an empty holder.
    std::vector<Ref<IMFMediaType>> types_;
    Ref<ReaderCallback> callback_;
    Ref<IMFSourceReader> reader_;
    GUID output_{};
    std::int32_t width_ = 0, height_ = 0;
    LONG stride_ = 0;  // bytes from one row to the next below it in a locked contiguous buffer
    // Set by Run and cleared by Stop only. A stream that ended by an error still counts as
    // running, so Run refuses it and Stop still flushes and unlists it.
    bool running_now_ = false;
    std::mutex frameMutex_;  // guards the held sample and the end flag
    Ref<IMFSample> sample_;
    bool ended_ = false;
};

STDMETHODIMP ReaderCallback::OnReadSample(HRESULT status, DWORD, DWORD flags, LONGLONG, IMFSample* sample) {
    // The reader calls on threads of its own, so COM is entered here for the work below, onFrame
    // included.
    ComScope com;
    std::lock_guard<std::mutex> lock(mutex_);
    if (stream_ == nullptr) return S_OK;
    // onFrame runs with the callback's mutex held: calling Stop from it would block on that mutex
    // forever. CopyCurrentFrame may be called, since Take has released frameMutex_ by now. A
    // result without a sample is not announced.
    if (stream_->Take(status, flags, sample) && sample != nullptr && onFrame_) onFrame_();
    return S_OK;
}

bool MfStream::Take(HRESULT status, DWORD flags, IMFSample* sample) {
    const DWORD kEnds = static_cast<DWORD>(MF_SOURCE_READERF_ERROR) | MF_SOURCE_READERF_ENDOFSTREAM |
                        MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED;
    // A changed type counts as an end because the size, stride and subtype stored by Connect would
    // no longer fit the samples.
    if (FAILED(status) || (flags & kEnds) != 0) {
        End();
        return false;
    }
    if (sample != nullptr) {
        std::lock_guard<std::mutex> lock(frameMutex_);
        // The reader's sample is valid only during the callback unless referenced, hence Share.
        // The assignment releases the previous sample, so a picture nobody copied is dropped.
        sample_ = Ref<IMFSample>::Share(sample);
    }
    // The result may be null without an end flag, a gap in the stream; the next sample must still
    // be requested, or the chain of callbacks stops.
    if (ReadNext()) return true;
    End();
    return false;
}

std::vector<CaptureCaps> MfStream::Caps(std::int32_t, std::int32_t, bool& ok) {
    ok = false;
    Entry entry(loader_);
    // With a reader present the types must stay as they are, so both Caps and SetFormat refuse
    // from Connect on.
    if (!entry.ok() || !source_ || reader_) return {};
    handler_.Reset();
    types_.clear();
    Ref<IMFPresentationDescriptor> presentation;
    DWORD streams = 0;
    if (FAILED(source_->CreatePresentationDescriptor(presentation.Put())) || !presentation ||
        FAILED(presentation->GetStreamDescriptorCount(&streams)))
        return {};
    // The first stream whose major type is video wins; handler_ being set ends the loop.
    for (DWORD i = 0; i < streams && !handler_; ++i) {
        BOOL selected = FALSE;
        Ref<IMFStreamDescriptor> descriptor;
        Ref<IMFMediaTypeHandler> handler;
        GUID major{};
        if (SUCCEEDED(presentation->GetStreamDescriptorByIndex(i, &selected, descriptor.Put())) && descriptor &&
            SUCCEEDED(descriptor->GetMediaTypeHandler(handler.Put())) && handler &&
            SUCCEEDED(handler->GetMajorType(&major)) && IsEqualGUID(major, MFMediaType_Video))
            handler_ = std::move(handler);
    }
    DWORD count = 0;
    if (!handler_ || FAILED(handler_->GetMediaTypeCount(&count))) return {};
    std::vector<CaptureCaps> caps;
    for (DWORD i = 0; i < count; ++i) {
        Ref<IMFMediaType> type;
        if (FAILED(handler_->GetMediaTypeByIndex(i, type.Put()))) type.Reset();
        caps.push_back(type ? CapsOf(type.get()) : CaptureCaps{});
        types_.push_back(std::move(type));
    }
    // An empty list is reported too. The call still succeeds, and the caller sees from rgb32 which
    // entries can be used.
    if (!reportedNoMjpg_ && std::none_of(caps.begin(), caps.end(), [](const CaptureCaps& c) { return c.rgb32; })) {
        reportedNoMjpg_ = true;
        VLOG(LOG_ERROR, "MfStream::Caps", "%s: no MJPG format: only MJPG cameras are supported on Windows",
             path_.c_str());
    }
    ok = true;
    return caps;
}

bool MfStream::SetFormat(std::size_t index) {
    Entry entry(loader_);
    return entry.ok() && handler_ && !reader_ && index < types_.size() && types_[index] &&
           SUCCEEDED(handler_->SetCurrentMediaType(types_[index].get()));
}

bool MfStream::Connect(std::int32_t& width, std::int32_t& height, std::int32_t& sampleSize) {
    Entry entry(loader_);
    if (!entry.ok() || !source_ || reader_) return false;
    const MfCalls& calls = entry.calls();
    callback_ = Ref<ReaderCallback>(new ReaderCallback);
    Ref<IMFAttributes> attributes;
    // The callback attribute makes the reader asynchronous and has to be given at creation. Video
    // processing lets the reader convert the camera's decoded format to RGB32.
    if (FAILED(calls.createAttributes(attributes.Put(), 2)) || !attributes ||
        FAILED(attributes->SetUnknown(MF_SOURCE_READER_ASYNC_CALLBACK, callback_.get())) ||
        FAILED(attributes->SetUINT32(MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING, TRUE)) ||
        FAILED(calls.createSourceReaderFromMediaSource(source_.get(), attributes.get(), reader_.Put())) || !reader_) {
        reader_.Reset();
        return false;
    }
    bool set = false;
    // RGB32 is tried first, as it needs only reordering in CopyLocked; YUY2 is the fallback,
    // converted there. The first one accepted is kept.
    for (const GUID& subtype : {MFVideoFormat_RGB32, MFVideoFormat_YUY2}) {
        Ref<IMFMediaType> type;
        if (SUCCEEDED(calls.createMediaType(type.Put())) && type &&
            SUCCEEDED(type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video)) &&
            SUCCEEDED(type->SetGUID(MF_MT_SUBTYPE, subtype)) &&
            SUCCEEDED(reader_->SetCurrentMediaType(kVideoStream, nullptr, type.get()))) {
            set = true;
            break;
        }
    }
    Ref<IMFMediaType> current;
    UINT32 w = 0, h = 0;
    if (!set || FAILED(reader_->GetCurrentMediaType(kVideoStream, current.Put())) || !current ||
        FAILED(current->GetGUID(MF_MT_SUBTYPE, &output_)) || !PackedPair(current.get(), MF_MT_FRAME_SIZE, w, h) ||
        w == 0 || h == 0 || w > INT32_MAX / 4 / h ||
        !(IsEqualGUID(output_, MFVideoFormat_RGB32) || IsEqualGUID(output_, MFVideoFormat_YUY2))) {
        reader_.Reset();
        return false;
    }
    UINT32 stride = 0;
    LONG computed = 0;
    if (SUCCEEDED(current->GetUINT32(MF_MT_DEFAULT_STRIDE, &stride)))
        stride_ = static_cast<LONG>(stride);
    else if (SUCCEEDED(calls.getStrideForBitmapInfoHeader(output_.Data1, w, &computed)))
        stride_ = computed;
    else
        stride_ = static_cast<LONG>(w * (IsEqualGUID(output_, MFVideoFormat_RGB32) ? 4 : 2));
    width_ = static_cast<std::int32_t>(w);
    height_ = static_cast<std::int32_t>(h);
    width = width_;
    height = height_;
    // The size of the delivered picture, 4 bytes a pixel whatever the reader supplies: 1920x1080
    // gives 8294400, also for YUY2.
    sampleSize = 4 * width_ * height_;
    return true;
}

bool MfStream::Run(std::function<void()> onFrame) {
    Entry entry(loader_);
    if (!entry.ok() || !reader_ || running_now_) return false;
    {
        std::lock_guard<std::mutex> lock(frameMutex_);
        ended_ = false;
    }
    // Attached before the first request, because its result can arrive on another thread before
    // ReadNext returns and would be ignored, ending the chain. A refused request takes both steps
    // back.
    callback_->Attach(this, std::move(onFrame));
    running_->Add(path_, source_.get());
    if (!ReadNext()) {
        callback_->Detach();
        running_->Remove(source_.get());
        return false;
    }
    running_now_ = true;
    return true;
}

bool MfStream::CopyCurrentFrame(void* dst, std::int32_t& bytes) {
    Entry entry(loader_);
    if (!entry.ok()) return false;
    // Held through the conversion, so the sample cannot be replaced midway; a new result waits in
    // Take meanwhile. The sample stays held, so a second call can copy the same picture again.
    std::lock_guard<std::mutex> lock(frameMutex_);
    return CopyLocked(dst, bytes);
}

bool MfStream::CopyLocked(void* dst, std::int32_t& bytes) {
    if (ended_ || !sample_ || bytes < 0 || width_ <= 0) return false;
    Ref<IMFMediaBuffer> buffer;
    if (FAILED(sample_->GetBufferByIndex(0, buffer.Put())) || !buffer) return false;
    // A short buffer gets whole rows only. For 640x480 and 1000000 bytes that is 1000000 / 2560 =
    // 390 rows, read from row 90 down, and `bytes` becomes 998400. A buffer smaller than one row
    // succeeds with 0 bytes.
    const std::int32_t rows = std::min<std::int32_t>(height_, bytes / (4 * width_));
    const bool rgb = IsEqualGUID(output_, MFVideoFormat_RGB32);
    // The lowest `rows` rows of the picture, given its top row and pitch.
    const auto convert = [&](const BYTE* topRow, std::ptrdiff_t pitch) {
        const BYTE* first = topRow + pitch * (height_ - rows);
        auto* words = static_cast<std::uint32_t*>(dst);
        if (rgb)
            Rgb32ToDeliveryOrder(first, pitch, width_, rows, words);
        else
            YuyvToRgb32Frame(first, pitch, width_, rows, words);
    };
    Ref<IMF2DBuffer> planar;
    if (SUCCEEDED(buffer->QueryInterface(IID_IMF2DBuffer, planar.PutVoid())) && planar) {
        BYTE* top = nullptr;
        LONG pitch = 0;
        // Lock2D gives the top row and a signed pitch, so a picture stored upside down needs no
        // extra handling on this path.
        if (FAILED(planar->Lock2D(&top, &pitch))) return false;
        convert(top, pitch);
        planar->Unlock2D();
    } else {
        BYTE* data = nullptr;
        DWORD capacity = 0, length = 0;
        if (FAILED(buffer->Lock(&data, &capacity, &length))) return false;
        const std::int64_t pitch = stride_;
        // The bytes the picture needs: full strides for all rows but the last, which needs only
        // its pixels. For 640x480 YUY2 with stride 1280 that is 1280 * 479 + 1280 = 614400. A
        // shorter buffer is refused unread.
        const std::int64_t span = (pitch < 0 ? -pitch : pitch) * (height_ - 1) + (rgb ? 4 : 2) * width_;
        const bool whole = pitch != 0 && static_cast<std::int64_t>(length) >= span;
        // A negative stride: the picture is stored bottom row first.
        if (whole) convert(pitch < 0 ? data + (-pitch) * (height_ - 1) : data, static_cast<std::ptrdiff_t>(pitch));
        // Unlocked before the result is looked at, so that a refused buffer is not left locked.
        buffer->Unlock();
        if (!whole) return false;
    }
    bytes = rows * width_ * 4;
    return true;
}

void MfStream::Stop() {
    if (ProcessEnding()) {
        // The reader's threads are gone and may have held any lock: nothing
        // is released, nothing waited for.
        sample_.Leak();
        callback_.Leak();
        reader_.Leak();
        handler_.Leak();
        for (Ref<IMFMediaType>& type : types_) type.Leak();
        source_.Leak();
        activate_.Leak();
        return;
    }
    // Nothing left to stop, as after an earlier Stop. The source does not come back, so a stopped
    // stream cannot be connected again; a new one must be opened.
    if (!source_ && !activate_) return;
    ComScope com;
    // Comes before the flush: no further sample is taken or requested, and onFrame is over before
    // anything it uses is released.
    if (callback_) callback_->Detach();
    if (running_now_) {
        running_->Remove(source_.get());
        // Flush only starts the work; OnFlush reports its end. If it is refused, no confirmation
        // will come, so there is no wait.
        if (SUCCEEDED(reader_->Flush(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS)))) callback_->WaitFlush();
        running_now_ = false;
    }
    // Releases the held sample before the reader and the source that it came from.
    End();
    ReleaseAll();
}

void MfStream::ReleaseAll() {
    reader_.Reset();
    callback_.Reset();
    types_.clear();
    handler_.Reset();
    // Releasing alone does not end a media source, it must be shut down explicitly. The reader,
    // which uses it, is gone by then; a property call may still hold a reference of its own.
    if (source_) source_->Shutdown();
    source_.Reset();
    if (activate_) activate_->ShutdownObject();
    activate_.Reset();
}

}  // namespace

MfCameraBackend::MfCameraBackend(MfLoader& loader)
    : loader_(loader), running_(std::make_shared<RunningSources>()) {}

MfCameraBackend::~MfCameraBackend() = default;

std::vector<VideoInput> MfCameraBackend::EnumerateVideoInputs() {
    Entry entry(loader_);
    if (!entry.ok()) return {};
    const MfCalls& calls = entry.calls();
    // Lets the lookup climb the device tree, one parent for each call, to the instance that
    // GrandparentInstanceId reports.
    const auto parentOf = [&calls](const std::string& id) { return DevNodeParent(calls, id); };
    std::vector<VideoInput> inputs;
    std::uintptr_t position = 0;
    for (const Ref<IMFActivate>& source : DeviceSources(calls)) {
        const std::string path = SymbolicLink(source.get());
        // Counted before the skip, so positions match the enumeration: if the second of three
        // sources has no path, the others get 0 and 2.
        ++position;
        if (path.empty()) continue;  // cannot be found again
        inputs.push_back({position - 1, GrandparentInstanceId(InstanceIdFromDevicePath(path), parentOf),
                          CameraIdFromDevicePath(path), path});
    }
    return inputs;
}

std::unique_ptr<CaptureStream> MfCameraBackend::Open(const VideoInput& input) {
    Entry entry(loader_);
    Ref<IMFActivate> activate;
    Ref<IMFMediaSource> source;
    if (!entry.ok() || !ActivateByPath(entry.calls(), input.devicePath, activate, source)) return nullptr;
    // The stream shares ownership of the list and can outlive the backend, but it only refers to
    // the loader, which must outlive it. It starts Media Foundation for itself while this call's
    // Entry still holds it started.
    return std::make_unique<MfStream>(loader_, running_, std::move(activate), std::move(source), input.devicePath);
}

bool MfCameraBackend::SetProperty(const VideoInput& input, CameraProperty property, std::uint32_t value) {
    Entry entry(loader_);
    if (!entry.ok()) return false;
    // A camera that is already streaming is reached through its own source, without activating it
    // a second time. Find's reference is adopted here and released on return.
    Ref<IMFMediaSource> source(running_->Find(input.devicePath));
    Ref<IMFActivate> activate;
    if (!source && !ActivateByPath(entry.calls(), input.devicePath, activate, source)) return false;
    const bool ok = ApplyProperty(source.get(), property, value);
    // Set only when this call activated the camera itself. A running stream's source must not be
    // shut down here, as that would end its capture.
    if (activate) {
        source->Shutdown();
        activate->ShutdownObject();
    }
    return ok;
}

CameraBackend& SystemMfBackend() {
    // Built on first use and shared by all callers, so SetProperty finds the streams opened
    // through it in one common list.
    static MfCameraBackend backend(SystemMfLoader());
    return backend;
}

}  // namespace velto::camera::mf
