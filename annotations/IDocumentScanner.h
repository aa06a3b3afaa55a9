#pragma once
#include <boost/shared_ptr.hpp>

#include "Unknwn.h"

class SDImage;

// The camera. Only the placeholder scanner exists here; a host driving a real camera puts its
// own object in g_pGlobalDocumentScanner before camera annotations draw.
class IDocumentScanner {
public:
    virtual IDocumentScanner* GetInstance() = 0;
    // The annotation passes a null device id.
    virtual IDocumentScanner* GetInstance(GUID* device) = 0;
    virtual bool IsCameraAttached() = 0;
    // The current frame into the picture.
    virtual bool GrabImage(boost::shared_ptr<SDImage>& picture) = 0;
    virtual HRESULT ZoomIn() = 0;
    virtual HRESULT ZoomOut() = 0;
    virtual HRESULT FocusIn() = 0;
    virtual HRESULT FocusOut() = 0;
    virtual HRESULT AutoFocus() = 0;
    virtual HRESULT BrightnessUp() = 0;
    virtual HRESULT BrightnessDown() = 0;
    virtual void* GetCamera() = 0;
    virtual ~IDocumentScanner() = default;
};

// The camera the annotations use; the placeholder scanner until a host sets its own.
extern IDocumentScanner* g_pGlobalDocumentScanner;
