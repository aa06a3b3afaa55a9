#pragma once
// The Bluetooth slate removal thread: about once a second it checks whether the slates found
// earlier are still connected and reports at most one that is gone to the removal callback.
// It ends at the stop event, after at most the check in progress.

#include "CDeviceNotifier.h"

class CBtRemovalNotifier : public CDeviceNotifier {
public:
    CBtRemovalNotifier(CZBEnumerator* enumerator, ConnectionCallback arrival, ConnectionCallback removal)
        : CDeviceNotifier(enumerator, arrival, removal)
    {
    }
    ~CBtRemovalNotifier() override;

    int Run() override;
};
