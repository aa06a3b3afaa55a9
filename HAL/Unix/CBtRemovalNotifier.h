#pragma once
// The Bluetooth slate removal thread: while slates found earlier are listed, about once a second
// it checks whether they are still connected and reports at most one that is gone to the removal
// callback. With no slate listed it waits until one is; while the adapters' connection lists
// cannot be read it checks less and less often (up to once a minute). It ends at the stop event,
// after at most the check in progress.

#include "CDeviceNotifier.h"

class CBtRemovalNotifier : public CDeviceNotifier {
public:
    static constexpr unsigned long CHECK_INTERVAL_MS = 1000;
    static constexpr unsigned long MAX_CHECK_INTERVAL_MS = 60000;

    CBtRemovalNotifier(CZBEnumerator* enumerator, ConnectionCallback arrival, ConnectionCallback removal)
        : CDeviceNotifier(enumerator, arrival, removal)
    {
        SetThreadName("bt-removal");
    }
    ~CBtRemovalNotifier() override;

    int Run() override;
};
