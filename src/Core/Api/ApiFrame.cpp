#include "Core/Api/ApiFrame.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <iterator>
#include <vector>

#include "Base/SystemThread.h"

namespace velto::api {

OutLine::OutLine(const char* name) : name_(name) {
    buffer_[0] = 0;
    Text("[");
    Text(name);
    Text("]");
}

void OutLine::Append(const char* text, std::size_t length) {
    const std::size_t room = sizeof buffer_ - 1 - length_;
    if (length > room) length = room;
    std::memcpy(buffer_ + length_, text, length);
    length_ += length;
    buffer_[length_] = 0;
}

OutLine& OutLine::Text(const char* text) {
    if (text != nullptr) Append(text, std::strlen(text));
    return *this;
}

OutLine& OutLine::Format(const char* format, ...) {
    char item[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(item, sizeof item, format, args);
    va_end(args);
    if (n > 0) Append(item, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof item - 1));
    return *this;
}

OutLine& OutLine::Int(long long value) { return Format("%lld", value); }
OutLine& OutLine::Double(double value) { return Format("%lf", value); }

OutLine& OutLine::Ints(const std::int32_t* values, std::size_t count) {
    for (std::size_t i = 0; values != nullptr && i < count; ++i) Format(i == 0 ? "%d" : ",%d", values[i]);
    return *this;
}

OutLine& OutLine::Doubles(const double* values, std::size_t count) {
    for (std::size_t i = 0; values != nullptr && i < count; ++i) Format(i == 0 ? "%lf" : ",%lf", values[i]);
    return *this;
}

OutLine& OutLine::Floats(const float* values, std::size_t count) {
    for (std::size_t i = 0; values != nullptr && i < count; ++i)
        Format(i == 0 ? "%lf" : ",%lf", static_cast<double>(values[i]));
    return *this;
}

OutLine& OutLine::Field(const char* field, std::size_t size) {
    if (field != nullptr) Append(field, ::strnlen(field, size));
    return *this;
}

void LogOutLine(const OutLine& line, int sourceLine) {
    LogPrint("SDK", LOG_INFO, kApiFile, sourceLine, line.Name(), "%s", line.c_str());
}

int Exit(const FrameSpec& spec, int line, int code, bool fiveBlanks) noexcept {
    if (LogCheckLevel(LOG_INFO))
        LogPrint("SDK", LOG_INFO, kApiFile, line, spec.name, fiveBlanks ? "[%s]     ret=%d" : "[%s]   ret=%d",
                 spec.name, code);
    return code;
}

namespace {
struct Hold {
    int instrumentNo;
    // Empty once a connect of this thread put a new connection at the
    // number (SupersedeHolds): the hold is then only a mark that the
    // thread's matching unlock ends.
    std::shared_ptr<VeltoDevice> device;
    VeltoDevice::CallLock call;  // released before the device reference
};
// This thread's holds, innermost last.  Every call reads only a plain
// pointer to them, set once the thread first holds an instrument, so a
// thread that never holds one never makes the list.  A thread that ends
// holding an instrument lets it go (on POSIX, through the thread's end of
// the platform layer; on Windows a thread must let go of what it holds
// before it ends, and its list is kept).  No thread-local object with a
// destructor: glibc would keep the library loaded past a dlclose while one
// is pending, with its connections.  The main thread's list is never
// ended: its holds last through the process's exit handlers.
thread_local std::vector<Hold>* tHolds = nullptr;
void EndHold(std::vector<Hold>& holds, std::vector<Hold>::reverse_iterator hold);
void EndThreadsHolds(void* list) {
    auto* holds = static_cast<std::vector<Hold>*>(list);
    while (!holds->empty()) EndHold(*holds, holds->rbegin());
    tHolds = nullptr;
    delete holds;
}
const velto::os::ThreadEnd g_holdsEnd(&EndThreadsHolds);
std::vector<Hold>& HoldsToTake() {
    if (tHolds == nullptr) {
        tHolds = new std::vector<Hold>();
        g_holdsEnd.Set(tHolds);
    }
    return *tHolds;
}
// fork(): the holds the forking thread had are the parent's (the registry's
// child keeps none of the parent's connections): the child's copy of the
// thread lets go of them without touching their locks, which stay taken
// there, so its calls on those numbers find the child's registry (100).
void ForgetHoldsInChild() {
    if (tHolds == nullptr || tHolds->empty()) return;
    // Kept, never unlocked nor freed: the parent's devices and their locks.
    static std::vector<Hold>* parents = nullptr;
    if (parents == nullptr) parents = new std::vector<Hold>();
    for (Hold& hold : *tHolds) parents->push_back(std::move(hold));
    tHolds->clear();
}
struct ForkHandler {
    ForkHandler() { velto::os::OnFork(nullptr, nullptr, &ForgetHoldsInChild); }
};
const ForkHandler g_forkHandler;
Hold* InnermostHold(int instrumentNo) {
    if (tHolds == nullptr) return nullptr;
    for (auto it = tHolds->rbegin(); it != tHolds->rend(); ++it)
        if (it->instrumentNo == instrumentNo && it->device) return &*it;
    return nullptr;
}
// Lets go of a hold's device; the thread's last hold of it clears the
// device's note of its holder first, while the lock is still held.  The
// lock is released before the reference goes, which may be the device's
// last.
void LetGoOfDevice(const std::vector<Hold>& holds, Hold& hold) {
    if (!hold.device) return;
    const bool last =
        std::count_if(holds.begin(), holds.end(), [&](const Hold& h) { return h.device == hold.device; }) == 1;
    if (last) hold.device->NoteHolder(false);
    hold.call.unlock();
    hold.device.reset();
}
// Ends one hold of this thread.
void EndHold(std::vector<Hold>& holds, std::vector<Hold>::reverse_iterator hold) {
    LetGoOfDevice(holds, *hold);
    holds.erase(std::next(hold).base());
}
}  // namespace

std::shared_ptr<VeltoDevice> DeviceForCall(int instrumentNo) {
    if (const Hold* hold = InnermostHold(instrumentNo)) return hold->device;
    return VeltoCollection::Instance().GetDevice(instrumentNo);
}

int HoldDevice(int instrumentNo, std::int32_t* connectionId) {
    std::int32_t id = 0;
    std::shared_ptr<VeltoDevice> device = VeltoCollection::Instance().GetDevice(instrumentNo, &id);
    if (const Hold* held = InnermostHold(instrumentNo)) {
        // Held already: the same device, whatever the number holds now.
        if (held->device != device) id = 0;
        device = held->device;
    }
    if (!device) return VELTO_RET_CONNECTION_ERROR;
    VeltoDevice::CallLock call = device->EnterCall();
    if (!call.owns_lock()) return VELTO_RET_CONNECTION_ERROR;
    // Disconnected while this thread waited for its turn: not held.
    std::int32_t now = 0;
    if (VeltoCollection::Instance().GetDevice(instrumentNo, &now) != device || now != id || id == 0)
        return VELTO_RET_CONNECTION_ERROR;
    device->NoteHolder(true);
    HoldsToTake().push_back(Hold{instrumentNo, std::move(device), std::move(call)});
    if (connectionId != nullptr) *connectionId = id;
    return VELTO_RET_OK;
}

void SupersedeHolds(int instrumentNo) {
    if (tHolds == nullptr) return;
    for (Hold& hold : *tHolds)
        if (hold.instrumentNo == instrumentNo) LetGoOfDevice(*tHolds, hold);
}

int ReleaseDevice(int instrumentNo) {
    if (tHolds == nullptr) return VELTO_RET_BAD_PARAM;
    std::vector<Hold>& holds = *tHolds;
    for (auto it = holds.rbegin(); it != holds.rend(); ++it) {
        if (it->instrumentNo != instrumentNo) continue;
        EndHold(holds, it);
        return VELTO_RET_OK;
    }
    return VELTO_RET_BAD_PARAM;
}

int CurrentExceptionCode() noexcept {
    try {
        throw;
    } catch (const VeltoException& e) {
        return ReturnCodeFromExceptionCode(e.GetCode());
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

}  // namespace velto::api
