#include "CBtRemovalNotifier.h"

#include "FamilyProcedures.h"
#include "ILogProducer.h"

namespace {

const wchar_t kLogFile[] = L"HAL/Unix/CBtRemovalNotifier";
constexpr unsigned long kCheckIntervalMs = 1000;

}  // namespace

CBtRemovalNotifier::~CBtRemovalNotifier()
{
    Stop();
    Join();
}

int CBtRemovalNotifier::Run()
{
    tagLINUX_EVENT_HANDLE* stopEvent = GetStopEvent().GetNativeEvent();
    int result = WAIT_TIMEOUT_RESULT;
    while ((result = WaitForEvents(&stopEvent, 1, kCheckIntervalMs)) == WAIT_TIMEOUT_RESULT)
        CheckSkyquillDevicesRemoved(m_pfnRemoval);
    // A failed wait ends the thread rather than checking without pause.
    if (result == WAIT_FAILED_RESULT)
        halLogProducer_G.SendLog(kLogFile, __LINE__, 1, L"Bluetooth removal check ends: wait failed");
    return 0;
}
