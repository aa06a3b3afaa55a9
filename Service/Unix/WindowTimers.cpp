#include "WindowTimers.h"

#include <memory>
#include <mutex>

namespace {

constexpr uintptr_t kTimerWindows = 1000;

// The timer objects by window handle, made on the first SetTimer of a window and kept for the life
// of the process; the table and the objects' slot bookkeeping are guarded by the lock.
std::mutex timerTableLock_G;
std::unique_ptr<CMyObject> pTimerObject_G[kTimerWindows];

// Ids of windowless timers, unique for the process.
unsigned int nextWindowlessId_G = 0;

}  // namespace

unsigned int SetTimer(HWND window, unsigned int id, unsigned int milliseconds, TIMERPROC callback)
{
    const auto index = reinterpret_cast<uintptr_t>(window);
    if (index >= kTimerWindows)
        return 0;
    std::lock_guard<std::mutex> lock(timerTableLock_G);
    std::unique_ptr<CMyObject>& object = pTimerObject_G[index];
    if (!object)
        object = std::make_unique<CMyObject>(window, callback);
    if (window)
        return object->StartTimer(id, milliseconds, true);
    return object->StartTimer(++nextWindowlessId_G, milliseconds, false);
}

bool KillTimer(HWND window, unsigned int timerId)
{
    const auto index = reinterpret_cast<uintptr_t>(window);
    if (index >= kTimerWindows)
        return false;
    std::lock_guard<std::mutex> lock(timerTableLock_G);
    const std::unique_ptr<CMyObject>& object = pTimerObject_G[index];
    return object && object->StopTimer(timerId);
}
