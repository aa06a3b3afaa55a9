#pragma once
// Manual-reset event that can be waited on together with sockets and device files.

#include "CSEventBase.h"
#include "PollableEvent.h"

class CWaitEvent : public CSEventBase {
public:
    // Creates the event, set when `initiallySet`. Throws CSystemException with the system
    // error number when its eventfd cannot be made.
    explicit CWaitEvent(bool initiallySet);
    ~CWaitEvent() override;

    // Sets the event; setting a set event changes nothing. Any thread may call these three; a
    // Set wakes the threads that wait on the event directly.
    virtual void Set();
    virtual void Reset();
    virtual bool IsSet();

private:
    PollableEvent m_event;  // Set, Reset and IsSet are each one system call
    tagLINUX_EVENT_HANDLE m_handle;
};
