#pragma once
// Manual-reset event that can be waited on together with sockets and device files.

#include "CSEventBase.h"
#include "PipeEvent.h"

class CWaitEvent : public CSEventBase {
public:
    // Creates the event, set when `initiallySet`. Throws CSystemException with the system
    // error number when its pipe cannot be made.
    explicit CWaitEvent(bool initiallySet);
    ~CWaitEvent() override;

    // Sets the event; setting a set event changes nothing. Any thread may call these three.
    virtual void Set();
    virtual void Reset();
    virtual bool IsSet();

private:
    PipeEvent m_pipe;  // Set, Reset and IsSet are each one atomic step
    tagLINUX_EVENT_HANDLE m_handle;
};
