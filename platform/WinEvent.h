#pragma once
// Win32 events, waits, handle closing and critical sections.
// An event is an eventfd whose counter is not 0 while the event is set; any number of threads
// may wait on it while others set or reset it, and a set wakes the waiters directly.

#include <pthread.h>

#include "WinDefs.h"

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

// A new unnamed event, set at once when initialState; null when no pipe can be made.
// security and name are ignored.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, const wchar_t* name);
// Sets the event; setting a set event changes nothing. FALSE for an invalid handle.
BOOL SetEvent(HANDLE event);
// Clears the event. FALSE for an invalid handle.
BOOL ResetEvent(HANDLE event);
// Waits until the handle is signalled (WAIT_OBJECT_0), ms pass (WAIT_TIMEOUT; INFINITE waits
// without limit) or the wait fails (WAIT_FAILED, also for an invalid handle). A manual-reset
// event stays set; an auto-reset event wakes one waiter and is cleared by it. File handles are
// always signalled.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// Closes the handle's descriptors and frees it. FALSE for an invalid handle or when closing a
// file fails.
BOOL CloseHandle(HANDLE handle);

// Critical sections are recursive mutexes: the owning thread may enter again, and leaves as
// often as it entered.
typedef pthread_mutex_t CRITICAL_SECTION;
typedef pthread_mutex_t* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
// TRUE when entered without waiting.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);
