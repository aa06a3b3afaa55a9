#pragma once
// The record of the last injected mouse event that other processes on the machine may read: a
// 16-byte shared-memory segment "/#ZENTABoardService.LastMouseEventInfo", native byte order.
// Writers take no lock; readers accept torn values.

#include <atomic>
#include <cstdint>
#include <string>

struct LastMouseEventInfo {
    uint32_t size;       // 16
    int32_t pointerId;   // of the last button down or move
    int32_t inputType;   // tool mode of the last button down or move
    uint32_t timeStamp;  // tick count (ms) of the last button down, up or move
};
static_assert(sizeof(LastMouseEventInfo) == 16, "the record is 16 bytes");

// The process's one view of the record. Init attaches it once (the first call wins); a segment
// that cannot be used leaves the record off, logged once. The setters write only while attached.
class LastMouseEventInfoSharedMem {
public:
    static const char kName[];

    // The service's record; keyed on the settings root instead of "/" when the settings store is
    // redirected (ZENTA_SETTINGS_ROOT).
    static void Init();
    // Another name (tests); ignored once a record was set up.
    static void Init(const std::string& name);
    // Detaches and removes the segment this process created; call when no thread writes any more
    // (the end of the service).
    static void Release();
    static bool IsAttached();

    static void SetPointerId(int32_t id);
    static void SetInputType(int32_t type);
    static void SetTimeStamp(uint32_t time);
};
