// The library's entry point on Windows.  It initialises nothing: COM must
// not be started under the loader lock, would cover only the loading thread
// and would fix an application thread's apartment; the camera backend
// initialises COM per call instead.  At the process's exit it marks the
// process as ending, so that the camera streams still running release
// nothing and wait for no thread (the others are gone by then).  As the DLL
// detaches (FreeLibrary or the process's exit, before the DLL's static
// objects are destroyed) it says so to the thread services, which start no
// thread from then on (the registry's end closes its instruments in this
// thread) and, at the process's exit, wait for none of the threads the exit
// has stopped.
#include <windows.h>

#include <atomic>

#include "Base/SystemThread.h"
#include "Platform/Win32/MediaFoundation/MfCamera.h"

namespace {

std::atomic<bool> ending{false};

}  // namespace

namespace velto::camera::mf {

bool ProcessEnding() { return ending.load(std::memory_order_acquire); }

}  // namespace velto::camera::mf

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH) velto::os::NoteDetaching(reserved != nullptr);
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr) ending.store(true, std::memory_order_release);
    return TRUE;
}
