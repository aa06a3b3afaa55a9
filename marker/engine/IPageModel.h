#pragma once
// What the layers read of a page: its annotations in drawing order.
#include "CComPtr.h"

class IAnnotation4Base;

class IPageModel {
public:
    virtual ~IPageModel() = default;
    virtual unsigned GetForegroundAnnotationCount() = 0;
    // A new reference; empty at or past the count.
    virtual CComPtr<IAnnotation4Base> GetForegroundAnnotationByIndex(unsigned index) = 0;
    // The first annotation with the object id; empty when none has it.
    virtual CComPtr<IAnnotation4Base> GetForegroundAnnotationByID(unsigned long id) = 0;
};
