// A scripted Media Foundation for the camera backend's tests (Windows only):
// a call table whose device sources, media sources and source readers are
// small fakes, built on the system's own attribute, media-type, descriptor
// and sample objects, and whose device tree answers the parent lookups.
//
//   ScriptedMediaFoundation mf;
//   mf.AddDevice(L"\\\\?\\usb#vid_046d&pid_0825&mi_00#6&cam1&0&0000#{...}\\global", {Mjpg(640, 480, 30, 1)});
//   mf.SetParent(L"USB\\vid_046d&pid_0825&mi_00\\6&cam1&0&0000", L"USB\\VID_046D&PID_0825\\X");
//   MfLoader loader(mf.Calls());
//   MfCameraBackend backend(loader);
//
// A stream's reader keeps the read requests it was given; Deliver answers
// one of them on the calling thread, as the system's work queue would.
#pragma once
#ifdef _WIN32

#include <windows.h>
#include <cfgmgr32.h>
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <strmif.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Win32/MediaFoundation/MfCameraCalls.h"

namespace velto::test {

// Answers the camera backend's system calls from a test's list of devices and parent ids, and
// notes what was asked in one Record. Calls() builds the call table: enumeration hands out
// Activate objects, activation makes a Source, and a Reader reports the format of the last
// activated Source. Read requests are only counted; Deliver uses one up and calls the reader's
// callback. The fakes share the script's state through plain references, guarded by one mutex, so
// the script must outlive the fakes and the copies of its call table.
struct MfFormat {
    GUID subtype;
    UINT32 width, height;
    UINT32 rateNumerator, rateDenominator;  // frames per second
};
inline MfFormat Mjpg(UINT32 w, UINT32 h, UINT32 num, UINT32 den) { return {MFVideoFormat_MJPG, w, h, num, den}; }

// Reference counting for the fakes; each answers its own interfaces.
template <typename Interface>
class Fake : public Interface {
public:
    // A fake starts with one reference, which belongs to whoever wrote new. Handing a fresh object
    // straight to a caller therefore needs no AddRef, while keeping a second pointer to it does.
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references_); }
    STDMETHODIMP_(ULONG) Release() override {
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

protected:
    // The destructor is protected so that Release is the way a fake dies; a stack object or a
    // delete from outside does not compile.
    virtual ~Fake() = default;
    // The accepted ids are passed as pointers and compared by the fold below; IUnknown is accepted
    // without being listed. The same Interface pointer serves each listed id, so a class may list
    // only its own interface and that interface's bases, as Source does with
    // IMFMediaEventGenerator, the base of IMFMediaSource.
    template <typename... Iids>
    HRESULT Answer(REFIID iid, void** object, Iids... iids) {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // The output is already null here, so a refused query leaves the caller a null pointer and
        // no reference.
        if (!IsEqualIID(iid, IID_IUnknown) && !(IsEqualIID(iid, *iids) || ...)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }

private:
    std::atomic<long> references_{1};
};

// The public switches are plain fields read at the moment of the call they affect, so a test can
// change one between two calls. A changed stride, for example, shows the next time the reader's
// current media type is asked for.
class ScriptedMediaFoundation {
public:
    struct PropertyCall {
        bool cameraControl;  // IAMCameraControl, else IAMVideoProcAmp
        long property, value, flags;
    };
    // What the script was asked, for the tests to compare.
    struct Record {
        int startups = 0, shutdowns = 0;
        int activations = 0, objectShutdowns = 0, sourceShutdowns = 0;
        // pendingReads is a level, not a total: ReadSample raises it, Deliver lowers it by one and
        // Flush sets it to 0. The other counters here only grow.
        int readers = 0, pendingReads = 0, flushes = 0;
        UINT32 videoProcessing = 0;
        // Refused subtypes are listed too, in the order asked. With refuseRgb32 set, a backend
        // that tries RGB32 and then YUY2 leaves both here.
        std::vector<GUID> outputsAsked;
        std::vector<std::wstring> locatedIds;
        std::vector<PropertyCall> properties;
    };
    // The reader's answers.
    bool refuseRgb32 = false;   // only YUY2 is produced
    // When set, creation returns E_FAIL before the callback is fetched, and Record::readers does
    // not count the attempt.
    bool readerFails = false;   // the reader cannot be created
    // When false, the reader's media type carries no MF_MT_DEFAULT_STRIDE, so the code under test
    // has to find the stride another way. The table's getStrideForBitmapInfoHeader goes to the
    // system's real function.
    bool stateDefaultStride = true;
    LONG defaultStride = 0;     // 0: width times bytes per pixel

    ScriptedMediaFoundation() = default;
    // Gives up the script's own references to the last source and the last callback. Readers must
    // be gone before this, because a Reader's destructor locks the script's mutex.
    ~ScriptedMediaFoundation() {
        if (sourceRef_) sourceRef_->Release();
        if (held_) held_->Release();
    }
    ScriptedMediaFoundation(const ScriptedMediaFoundation&) = delete;
    ScriptedMediaFoundation& operator=(const ScriptedMediaFoundation&) = delete;

    // Neither this nor SetParent takes the mutex, so the devices and parents belong in place
    // before another thread uses the calls. The order of adding is the order of enumeration.
    void AddDevice(std::wstring link, std::vector<MfFormat> formats) {
        devices_.push_back({std::move(link), std::move(formats)});
    }
    void SetParent(std::wstring child, std::wstring parent) { parents_[child] = std::move(parent); }

    // Returns a copy taken under the mutex, so the caller's values stand still while the backend
    // goes on; ask again to see later counts.
    Record record() {
        std::lock_guard<std::mutex> lock(mutex_);
        return record_;
    }
    // The frame size and rate numerator of the source's current media type
    // (what SetFormat chose; the first type before).
    bool CurrentFormat(UINT32& width, UINT32& height, UINT32* rate = nullptr);
    // Answers one pending read with a sample (or a status and flags).
    bool Deliver(IMFSample* sample, HRESULT status = S_OK, DWORD flags = 0);
    // Calls the last reader's callback with a sample even after the reader
    // is gone: a late answer of the system.
    void CallLate(IMFSample* sample) {
        if (held_) held_->OnReadSample(S_OK, 0, 0, 0, sample);
    }

    velto::camera::mf::MfCalls Calls();

private:
    class Activate;
    class Source;
    class Reader;
    template <typename Interface>
    class Control;
    // The formats become the stream's media types in this order, so the first one is what
    // CurrentFormat reports until a type is selected.
    struct Device {
        std::wstring link;
        std::vector<MfFormat> formats;
    };

    std::vector<Device> devices_;
    std::map<std::wstring, std::wstring> parents_;
    std::vector<std::wstring> nodes_;  // DEVINST n - 1 is nodes_[n - 1]
    // Not recursive. The callbacks are called with it released, because OnReadSample may well ask
    // for the next sample, and ReadSample locks it again.
    std::mutex mutex_;
    Record record_;
    // Typed pointer to the same object as sourceRef_, needed to reach FrameSize. It carries no
    // reference of its own, so the two must change together.
    Source* source_ = nullptr;  // the last activated, kept alive by reference
    // Borrowed from the current reader, which owns the reference; its destructor sets this to
    // null, and Deliver then returns false. held_ has its own reference and stays usable after
    // that.
    IMFSourceReaderCallback* callback_ = nullptr;
    IUnknown* sourceRef_ = nullptr;
    IMFSourceReaderCallback* held_ = nullptr;  // the script's reference to the last callback

    friend class Activate;
    friend class Source;
    friend class Reader;
};

// --- the fakes ---------------------------------------------------------------

template <typename Interface>
class ScriptedMediaFoundation::Control final : public Fake<Interface> {
public:
    // The flag must agree with the Interface argument: it decides which interface id
    // QueryInterface accepts and how Set labels its entries in the record.
    Control(ScriptedMediaFoundation& mf, bool camera) : mf_(mf), camera_(camera) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        return this->Answer(iid, object, camera_ ? &IID_IAMCameraControl : &IID_IAMVideoProcAmp);
    }
    STDMETHODIMP GetRange(long, long*, long*, long*, long*, long*) override { return E_NOTIMPL; }
    STDMETHODIMP Set(long property, long value, long flags) override {
        std::lock_guard<std::mutex> lock(mf_.mutex_);
        mf_.record_.properties.push_back({camera_, property, value, flags});
        return S_OK;
    }
    STDMETHODIMP Get(long, long*, long*) override { return E_NOTIMPL; }

private:
    ScriptedMediaFoundation& mf_;
    bool camera_;
};

class ScriptedMediaFoundation::Source final : public Fake<IMFMediaSource> {
public:
    Source(ScriptedMediaFoundation& mf, const Device& device) : mf_(mf) {
        std::vector<IMFMediaType*> types;
        for (const MfFormat& f : device.formats) {
            IMFMediaType* type = nullptr;
            MFCreateMediaType(&type);
            type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
            type->SetGUID(MF_MT_SUBTYPE, f.subtype);
            // Media Foundation packs the size into one 64-bit value, width in the upper half: 640
            // x 480 is stored as 640 << 32 | 480. The frame rate below is packed the same way,
            // numerator above denominator.
            type->SetUINT64(MF_MT_FRAME_SIZE, static_cast<UINT64>(f.width) << 32 | f.height);
            type->SetUINT64(MF_MT_FRAME_RATE, static_cast<UINT64>(f.rateNumerator) << 32 | f.rateDenominator);
            types.push_back(type);
        }
        MFCreateStreamDescriptor(0, static_cast<DWORD>(types.size()), types.data(), &stream_);
        // The stream descriptor holds its own references to the types by now, so the ones from
        // MFCreateMediaType are given back.
        for (IMFMediaType* t : types) t->Release();
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        // The control interfaces live on separate objects, and each query makes a new one whose
        // first reference goes to the caller. Nothing is lost between queries, since the values
        // set are kept in the script's record and not in the Control.
        if (object != nullptr && (IsEqualIID(iid, IID_IAMCameraControl) || IsEqualIID(iid, IID_IAMVideoProcAmp))) {
            const bool camera = IsEqualIID(iid, IID_IAMCameraControl);
            *object = camera ? static_cast<IUnknown*>(new Control<IAMCameraControl>(mf_, true))
                             : static_cast<IUnknown*>(new Control<IAMVideoProcAmp>(mf_, false));
            return S_OK;
        }
        return Answer(iid, object, &IID_IMFMediaSource, &IID_IMFMediaEventGenerator);
    }
    STDMETHODIMP GetEvent(DWORD, IMFMediaEvent**) override { return E_NOTIMPL; }
    STDMETHODIMP BeginGetEvent(IMFAsyncCallback*, IUnknown*) override { return E_NOTIMPL; }
    STDMETHODIMP EndGetEvent(IMFAsyncResult*, IMFMediaEvent**) override { return E_NOTIMPL; }
    STDMETHODIMP QueueEvent(MediaEventType, REFGUID, HRESULT, const PROPVARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCharacteristics(DWORD* c) override {
        *c = MFMEDIASOURCE_IS_LIVE;
        return S_OK;
    }
    // Each descriptor is built around the same stream_. A media type selected through one of them
    // is therefore visible to FrameSize, and so to the reader and the test.
    STDMETHODIMP CreatePresentationDescriptor(IMFPresentationDescriptor** pd) override {
        return MFCreatePresentationDescriptor(1, &stream_, pd);
    }
    STDMETHODIMP Start(IMFPresentationDescriptor*, const GUID*, const PROPVARIANT*) override { return S_OK; }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP Pause() override { return S_OK; }
    // Only counts. The source keeps answering afterwards, so a test can still ask for the chosen
    // format once the backend has shut it down.
    STDMETHODIMP Shutdown() override {
        std::lock_guard<std::mutex> lock(mf_.mutex_);
        ++mf_.record_.sourceShutdowns;
        return S_OK;
    }
    // The frame size of the current media type, else of the first.
    bool FrameSize(UINT32& w, UINT32& h, UINT32* rate) {
        IMFMediaTypeHandler* handler = nullptr;
        IMFMediaType* type = nullptr;
        // GetCurrentMediaType fails while no type has been selected, and the first listed type is
        // used instead. The short-circuits leave type or handler null after a failure, hence the
        // checks before the releases.
        bool ok = SUCCEEDED(stream_->GetMediaTypeHandler(&handler)) &&
                  (SUCCEEDED(handler->GetCurrentMediaType(&type)) || SUCCEEDED(handler->GetMediaTypeByIndex(0, &type)));
        UINT64 size = 0;
        UINT64 frames = 0;
        ok = ok && SUCCEEDED(type->GetUINT64(MF_MT_FRAME_SIZE, &size)) &&
             SUCCEEDED(type->GetUINT64(MF_MT_FRAME_RATE, &frames));
        // Undoes the packing: for 640 << 32 | 480 the shift gives 640 and the narrowing cast keeps
        // the low half, 480. After a failure both come out as 0. The rate is the numerator alone,
        // so 30000/1001 is reported as 30000.
        w = static_cast<UINT32>(size >> 32);
        h = static_cast<UINT32>(size);
        if (rate) *rate = static_cast<UINT32>(frames >> 32);
        if (type) type->Release();
        if (handler) handler->Release();
        return ok;
    }

private:
    ~Source() override {
        if (stream_) stream_->Release();
    }
    ScriptedMediaFoundation& mf_;
    IMFStreamDescriptor* stream_ = nullptr;
};

class ScriptedMediaFoundation::Activate final : public Fake<IMFActivate> {
public:
    // Keeps its own copy of the device, so the object does not depend on the script's device list
    // after enumeration. The symbolic link goes into a real attribute store, to which the
    // IMFAttributes methods below forward.
    Activate(ScriptedMediaFoundation& mf, const Device& device) : mf_(mf), device_(device) {
        MFCreateAttributes(&a_, 1);
        a_->SetString(MF_DEVSOURCE_ATTRIBUTE_SOURCE_TYPE_VIDCAP_SYMBOLIC_LINK, device.link.c_str());
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        return Answer(iid, object, &IID_IMFActivate, &IID_IMFAttributes);
    }
    STDMETHODIMP ActivateObject(REFIID iid, void** object) override {
        // Each activation makes a new Source. Its first reference becomes the script's own, and
        // QueryInterface adds the caller's, so the caller's last Release does not destroy it.
        auto* source = new Source(mf_, device_);
        const HRESULT hr = source->QueryInterface(iid, object);
        {
            std::lock_guard<std::mutex> lock(mf_.mutex_);
            ++mf_.record_.activations;
            // Releasing the previous source under the lock cannot deadlock, because its destructor
            // releases only the stream descriptor and does not touch the mutex.
            if (mf_.sourceRef_) mf_.sourceRef_->Release();
            mf_.source_ = source;
            mf_.sourceRef_ = source;  // the script's own reference
        }
        return hr;
    }
    STDMETHODIMP ShutdownObject() override {
        std::lock_guard<std::mutex> lock(mf_.mutex_);
        ++mf_.record_.objectShutdowns;
        return S_OK;
    }
    STDMETHODIMP DetachObject() override { return S_OK; }

    // IMFAttributes, by the system's attribute store.
    STDMETHODIMP GetItem(REFGUID k, PROPVARIANT* v) override { return a_->GetItem(k, v); }
    STDMETHODIMP GetItemType(REFGUID k, MF_ATTRIBUTE_TYPE* t) override { return a_->GetItemType(k, t); }
    STDMETHODIMP CompareItem(REFGUID k, REFPROPVARIANT v, BOOL* r) override { return a_->CompareItem(k, v, r); }
    STDMETHODIMP Compare(IMFAttributes* o, MF_ATTRIBUTES_MATCH_TYPE m, BOOL* r) override { return a_->Compare(o, m, r); }
    STDMETHODIMP GetUINT32(REFGUID k, UINT32* v) override { return a_->GetUINT32(k, v); }
    STDMETHODIMP GetUINT64(REFGUID k, UINT64* v) override { return a_->GetUINT64(k, v); }
    STDMETHODIMP GetDouble(REFGUID k, double* v) override { return a_->GetDouble(k, v); }
    STDMETHODIMP GetGUID(REFGUID k, GUID* v) override { return a_->GetGUID(k, v); }
    STDMETHODIMP GetStringLength(REFGUID k, UINT32* n) override { return a_->GetStringLength(k, n); }
    STDMETHODIMP GetString(REFGUID k, LPWSTR v, UINT32 s, UINT32* n) override { return a_->GetString(k, v, s, n); }
    STDMETHODIMP GetAllocatedString(REFGUID k, LPWSTR* v, UINT32* n) override { return a_->GetAllocatedString(k, v, n); }
    STDMETHODIMP GetBlobSize(REFGUID k, UINT32* n) override { return a_->GetBlobSize(k, n); }
    STDMETHODIMP GetBlob(REFGUID k, UINT8* b, UINT32 s, UINT32* n) override { return a_->GetBlob(k, b, s, n); }
    STDMETHODIMP GetAllocatedBlob(REFGUID k, UINT8** b, UINT32* n) override { return a_->GetAllocatedBlob(k, b, n); }
    STDMETHODIMP GetUnknown(REFGUID k, REFIID i, LPVOID* v) override { return a_->GetUnknown(k, i, v); }
    STDMETHODIMP SetItem(REFGUID k, REFPROPVARIANT v) override { return a_->SetItem(k, v); }
    STDMETHODIMP DeleteItem(REFGUID k) override { return a_->DeleteItem(k); }
    STDMETHODIMP DeleteAllItems() override { return a_->DeleteAllItems(); }
    STDMETHODIMP SetUINT32(REFGUID k, UINT32 v) override { return a_->SetUINT32(k, v); }
    STDMETHODIMP SetUINT64(REFGUID k, UINT64 v) override { return a_->SetUINT64(k, v); }
    STDMETHODIMP SetDouble(REFGUID k, double v) override { return a_->SetDouble(k, v); }
    STDMETHODIMP SetGUID(REFGUID k, REFGUID v) override { return a_->SetGUID(k, v); }
    STDMETHODIMP SetString(REFGUID k, LPCWSTR v) override { return a_->SetString(k, v); }
    STDMETHODIMP SetBlob(REFGUID k, const UINT8* b, UINT32 s) override { return a_->SetBlob(k, b, s); }
    STDMETHODIMP SetUnknown(REFGUID k, IUnknown* u) override { return a_->SetUnknown(k, u); }
    STDMETHODIMP LockStore() override { return a_->LockStore(); }
    STDMETHODIMP UnlockStore() override { return a_->UnlockStore(); }
    STDMETHODIMP GetCount(UINT32* n) override { return a_->GetCount(n); }
    STDMETHODIMP GetItemByIndex(UINT32 i, GUID* k, PROPVARIANT* v) override { return a_->GetItemByIndex(i, k, v); }
    STDMETHODIMP CopyAllItems(IMFAttributes* d) override { return a_->CopyAllItems(d); }

private:
    ~Activate() override { a_->Release(); }
    ScriptedMediaFoundation& mf_;
    Device device_;
    IMFAttributes* a_ = nullptr;
};

class ScriptedMediaFoundation::Reader final : public Fake<IMFSourceReader> {
public:
    // Takes over the caller's reference to the callback without an AddRef; the destructor releases
    // it.
    Reader(ScriptedMediaFoundation& mf, IMFSourceReaderCallback* callback) : mf_(mf), callback_(callback) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        return Answer(iid, object, &IID_IMFSourceReader);
    }
    STDMETHODIMP GetStreamSelection(DWORD, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetStreamSelection(DWORD, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetNativeMediaType(DWORD, DWORD, IMFMediaType**) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurrentMediaType(DWORD stream, IMFMediaType** type) override {
        UINT32 w = 0, h = 0;
        // CurrentFormat locks the mutex itself, so this method must not hold it here.
        if (stream != static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM) || !mf_.CurrentFormat(w, h))
            return MF_E_INVALIDSTREAMNUMBER;
        MFCreateMediaType(type);
        (*type)->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
        (*type)->SetGUID(MF_MT_SUBTYPE, output_);
        (*type)->SetUINT64(MF_MT_FRAME_SIZE, static_cast<UINT64>(w) << 32 | h);
        if (mf_.stateDefaultStride) {
            // Four bytes per pixel for RGB32, otherwise two: a width of 640 gives 2560 or 1280. A
            // non-zero defaultStride replaces this, and a negative one keeps its bits in the cast
            // to UINT32, the form in which the attribute stores a signed stride.
            const LONG natural = static_cast<LONG>(w) * (IsEqualGUID(output_, MFVideoFormat_RGB32) ? 4 : 2);
            (*type)->SetUINT32(MF_MT_DEFAULT_STRIDE, static_cast<UINT32>(mf_.defaultStride ? mf_.defaultStride : natural));
        }
        return S_OK;
    }
    STDMETHODIMP SetCurrentMediaType(DWORD stream, DWORD*, IMFMediaType* type) override {
        GUID subtype{};
        type->GetGUID(MF_MT_SUBTYPE, &subtype);
        std::lock_guard<std::mutex> lock(mf_.mutex_);
        // Noted before the check, so that refused requests are recorded as well. A refusal leaves
        // output_ at the type accepted before it.
        mf_.record_.outputsAsked.push_back(subtype);
        const bool rgb = IsEqualGUID(subtype, MFVideoFormat_RGB32);
        if (stream != static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM) || (rgb && mf_.refuseRgb32) ||
            !(rgb || IsEqualGUID(subtype, MFVideoFormat_YUY2)))
            return MF_E_INVALIDMEDIATYPE;
        output_ = subtype;
        return S_OK;
    }
    STDMETHODIMP SetCurrentPosition(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP ReadSample(DWORD stream, DWORD, DWORD* index, DWORD* flags, LONGLONG* time, IMFSample** sample) override {
        // Asynchronous mode: the answers come through the callback.
        if (stream != static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM) || index || flags || time || sample)
            return E_INVALIDARG;
        std::lock_guard<std::mutex> lock(mf_.mutex_);
        ++mf_.record_.pendingReads;
        return S_OK;
    }
    STDMETHODIMP Flush(DWORD stream) override {
        {
            std::lock_guard<std::mutex> lock(mf_.mutex_);
            ++mf_.record_.flushes;
            // The requests are dropped first, so Deliver finds nothing to answer unless OnFlush or
            // later code asks again. OnFlush then runs on the calling thread, before Flush
            // returns.
            mf_.record_.pendingReads = 0;
        }
        callback_->OnFlush(stream);
        return S_OK;
    }
    STDMETHODIMP GetServiceForStream(DWORD, REFGUID, REFIID, LPVOID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPresentationAttribute(DWORD, REFGUID, PROPVARIANT*) override { return E_NOTIMPL; }

private:
    ~Reader() override {
        std::lock_guard<std::mutex> lock(mf_.mutex_);
        // Another reader may have been created since; its callback must stay in place, so the
        // pointer is cleared only if it is still this reader's.
        if (mf_.callback_ == callback_) mf_.callback_ = nullptr;
        callback_->Release();
    }
    ScriptedMediaFoundation& mf_;
    IMFSourceReaderCallback* callback_;
    GUID output_ = GUID_NULL;
};

inline bool ScriptedMediaFoundation::CurrentFormat(UINT32& width, UINT32& height, UINT32* rate) {
    Source* source = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The lock covers only the pointer; the format is read from the stream descriptor after it
        // is released. Before the first activation the pointer is null and the result is false.
        source = source_;
    }
    return source != nullptr && source->FrameSize(width, height, rate);
}

inline bool ScriptedMediaFoundation::Deliver(IMFSample* sample, HRESULT status, DWORD flags) {
    IMFSourceReaderCallback* callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With two reads pending, two calls succeed and a third returns false, unless the callback
        // has asked for more in between. A false return means the callback was not called.
        if (record_.pendingReads == 0 || callback_ == nullptr) return false;
        --record_.pendingReads;
        callback = callback_;
        // This reference keeps the callback alive during the call below, even if the reader is
        // released meanwhile, for instance from within the callback.
        callback->AddRef();
    }
    callback->OnReadSample(status, 0, flags, 0, sample);
    callback->Release();
    return true;
}

inline velto::camera::mf::MfCalls ScriptedMediaFoundation::Calls() {
    velto::camera::mf::MfCalls calls;
    calls.startup = [this](ULONG, DWORD) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++record_.startups;
        return S_OK;
    };
    calls.shutdown = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        ++record_.shutdowns;
        return S_OK;
    };
    calls.createAttributes = [](IMFAttributes** a, UINT32 n) { return MFCreateAttributes(a, n); };
    calls.createMediaType = [](IMFMediaType** t) { return MFCreateMediaType(t); };
    calls.getStrideForBitmapInfoHeader = [](DWORD format, DWORD width, LONG* stride) {
        return MFGetStrideForBitmapInfoHeader(format, width, stride);
    };
    calls.enumDeviceSources = [this](IMFAttributes* attributes, IMFActivate*** sources, UINT32* count) {
        GUID type{};
        // As with the system's function, the caller must name the source type; anything but video
        // capture is refused, and the outputs are left untouched.
        if (FAILED(attributes->GetGUID(MF_DEVSOURCE_ATTRIBUTE_SOURCE_TYPE, &type)) ||
            !IsEqualGUID(type, MF_DEVSOURCE_ATTRIBUTE_SOURCE_TYPE_VIDCAP_GUID))
            return E_INVALIDARG;
        *count = static_cast<UINT32>(devices_.size());
        *sources = static_cast<IMFActivate**>(CoTaskMemAlloc(sizeof(IMFActivate*) * (devices_.size() + 1)));
        // The caller owns the array, to be freed with CoTaskMemFree, and one reference to each
        // entry. The extra element in the allocation keeps its size above zero when there are no
        // devices.
        for (std::size_t i = 0; i < devices_.size(); ++i) (*sources)[i] = new Activate(*this, devices_[i]);
        return S_OK;
    };
    calls.createSourceReaderFromMediaSource = [this](IMFMediaSource*, IMFAttributes* attributes,
                                                     IMFSourceReader** reader) {
        // GetUnknown returns the callback with a reference added, and that reference passes to the
        // Reader. The media source argument is ignored: the reader reports the last activated
        // source.
        IMFSourceReaderCallback* callback = nullptr;
        if (readerFails ||
            FAILED(attributes->GetUnknown(MF_SOURCE_READER_ASYNC_CALLBACK, IID_IMFSourceReaderCallback,
                                          reinterpret_cast<void**>(&callback))))
            return E_FAIL;
        std::lock_guard<std::mutex> lock(mutex_);
        attributes->GetUINT32(MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING, &record_.videoProcessing);
        ++record_.readers;
        callback_ = callback;
        // If the same callback is used again, releasing the old reference first does not destroy
        // it, since the one from GetUnknown is still held.
        if (held_) held_->Release();
        held_ = callback;
        held_->AddRef();
        *reader = new Reader(*this, callback);
        return S_OK;
    };
    calls.locateDevNode = [this](DEVINST* node, const wchar_t* id, ULONG flags) {
        std::lock_guard<std::mutex> lock(mutex_);
        record_.locatedIds.push_back(id);
        // An id is known if it appears as a child or as a parent, so a test can walk up the tree
        // one level at a time. The comparison is exact, including upper and lower case.
        if (flags != 0 || (parents_.count(id) == 0 && std::none_of(parents_.begin(), parents_.end(), [&](const auto& p) {
                                                       return p.second == id;
                                                   })))
            return static_cast<CONFIGRET>(CR_NO_SUCH_DEVNODE);
        // Each successful lookup adds an entry, even for an id seen before: asking twice for one
        // id gives nodes 1 and 2, both with the same parent. Node 0 is never handed out.
        nodes_.push_back(id);
        *node = static_cast<DEVINST>(nodes_.size());
        return static_cast<CONFIGRET>(CR_SUCCESS);
    };
    calls.getDevNodeProperty = [this](DEVINST node, const DEVPROPKEY* key, DEVPROPTYPE* type, BYTE* buffer,
                                      ULONG* size, ULONG) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Checks the request strictly: a node handed out earlier, a key whose pid is 8 and a
        // buffer of exactly 2048 bytes. The key's fmtid is not compared.
        if (node == 0 || node > nodes_.size() || key->pid != 8 || *size != 2048) return static_cast<CONFIGRET>(CR_FAILURE);
        const auto parent = parents_.find(nodes_[node - 1]);
        // The topmost id in a chain was set only as a parent, so it can be located but has no
        // parent of its own; this status ends the walk.
        if (parent == parents_.end()) return static_cast<CONFIGRET>(CR_NO_SUCH_VALUE);
        // The size is in bytes and includes the terminating null: a parent id of 23 characters
        // takes 24 * 2 = 48 bytes. At 1024 characters it would need 2050 and no longer fit.
        const ULONG bytes = static_cast<ULONG>((parent->second.size() + 1) * sizeof(wchar_t));
        if (bytes > *size) return static_cast<CONFIGRET>(CR_BUFFER_SMALL);
        std::memcpy(buffer, parent->second.c_str(), bytes);
        *size = bytes;
        *type = DEVPROP_TYPE_STRING;
        return static_cast<CONFIGRET>(CR_SUCCESS);
    };
    return calls;
}

}  // namespace velto::test

#endif
