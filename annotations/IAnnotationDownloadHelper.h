#pragma once
// The host object that downloads the content of download annotations; nothing here supplies one.
#include "CComPtr.h"
#include "WinDefs.h"

class IAnnotation4Base;

class IAnnotationDownloadHelper {
public:
    virtual ~IAnnotationDownloadHelper() = default;
    virtual HRESULT ConfirmAnnotationDelete(long annotationId) = 0;
    virtual HRESULT PerformAnnotationDelete(CComPtr<IAnnotation4Base> a) = 0;
    virtual HRESULT ConfirmCancellation(CComPtr<IAnnotation4Base> a) = 0;
    virtual HRESULT HandleRedo(CComPtr<IAnnotation4Base> a) = 0;
    virtual HRESULT ConfirmCancellationForPage(CComPtr<IAnnotation4Base> a) = 0;
};

// How many annotations hold one download.
class CAnnotationDownloadRefCounter {
public:
    virtual ~CAnnotationDownloadRefCounter() = default;
    int count = 0;
};

// The registry index of the tag; 0xFFFFFFFF when it is not registered.
unsigned long FindDownloadIndexForTag(long tag);
