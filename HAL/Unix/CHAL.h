#pragma once
// The root of the device layer in a process: it owns the one mouse injector, the keyboard and
// the device enumerator. Its members are set at construction and only read afterwards, from any
// thread.

#include "IKeyboard.h"
#include "IMouse.h"
#include "IZBEnumerator.h"

class ILogProducer;

class CHAL {
public:
    // Creates the mouse, the keyboard and the enumerator, in this order. The mouse performs its
    // requests on the constructing thread's Qt event loop.
    CHAL();
    // Deletes the mouse, then the keyboard, then the enumerator.
    virtual ~CHAL();
    CHAL(const CHAL&) = delete;
    CHAL& operator=(const CHAL&) = delete;

    // The device layer's log producer.
    static ILogProducer* GetLogProducer();

    IMouse* m_pMouse;
    IKeyboard* m_pKeyboard;
    IZBEnumerator* m_pEnumerator;
};
