#include "CBtRemovalNotifier.h"

#include <algorithm>

#include "BluetoothDiscovery.h"
#include "FamilyProcedures.h"
#include "HalLogProducer.h"

namespace {

const wchar_t kBtRemovalLog[] = L"HAL/Unix/CBtRemovalNotifier";

}  // namespace

CBtRemovalNotifier::~CBtRemovalNotifier()
{
    Stop();
    Join();
}

int CBtRemovalNotifier::Run()
{
    CWaitEvent& listed = BluetoothSlateListedEvent();
    tagLINUX_EVENT_HANDLE* handles[] = {GetStopEvent().GetNativeEvent(), listed.GetNativeEvent()};
    unsigned long pauseMs = CHECK_INTERVAL_MS;
    int result = WAIT_TIMEOUT_RESULT;
    for (;;) {
        // Reset before looking, so that a slate listed meanwhile wakes the wait.
        listed.Reset();
        if (!AnyBluetoothSlateListed()) {
            result = WaitForEvents(handles, 2, WAIT_INFINITE);
            if (result != 1)
                break;
            pauseMs = CHECK_INTERVAL_MS;
            continue;
        }
        if ((result = WaitForEvents(handles, 1, pauseMs)) != WAIT_TIMEOUT_RESULT)
            break;
        pauseMs = CheckSkyquillDevicesRemoved(m_pfnRemoval) ? CHECK_INTERVAL_MS
                                                             : std::min(pauseMs * 2, MAX_CHECK_INTERVAL_MS);
    }
    // A failed wait ends the thread rather than checking without pause.
    if (result == WAIT_FAILED_RESULT)
        halLogProducer_G.SendLog(kBtRemovalLog, __LINE__, 1, L"Bluetooth removal check ends: wait failed");
    return 0;
}
