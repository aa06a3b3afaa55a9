#pragma once
// Annotations whose picture changes by itself ask their holder for redraws through a sink.
#include "WinDefs.h"

class IRedrawAdvise {
public:
    virtual ~IRedrawAdvise() = default;
    // The holder is asked to redraw the annotation numbered `cookie`.
    virtual void RequestRedraw(unsigned long cookie) = 0;
};

class IAnnotation4ActiveContent {
public:
    virtual ~IAnnotation4ActiveContent() = default;
    // The sink is not owned; null unregisters it.
    virtual HRESULT RegisterRedrawAdvise(IRedrawAdvise* sink) = 0;
};
