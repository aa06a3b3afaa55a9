#pragma once
// The receiving side of inter-program messages. The callbacks run on the receiving process's
// incoming-message queue thread; they answer nothing (a blocking sender only learns that the
// callback has returned).

#include "WinDefs.h"

class IIPCEventInterface {
public:
    virtual ~IIPCEventInterface() = default;
    // A message without arguments.
    virtual void OnIPCMessageReceived(UINT message) { (void)message; }
    // A message with `count` (1 or more) arguments, in the order they were sent.
    virtual void OnIPCMessageReceived(UINT message, int* arguments, int count)
    {
        (void)message;
        (void)arguments;
        (void)count;
    }
};
