#pragma once
#include "IDocumentScanner.h"

// Reports no camera.
class FakeDocumentScanner : public IDocumentScanner {
public:
    IDocumentScanner* GetInstance() override { return nullptr; }
    IDocumentScanner* GetInstance(GUID*) override { return nullptr; }
    bool IsCameraAttached() override { return false; }
    bool GrabImage(boost::shared_ptr<SDImage>&) override { return false; }
    HRESULT ZoomIn() override { return S_OK; }
    HRESULT ZoomOut() override { return S_OK; }
    HRESULT FocusIn() override { return S_OK; }
    HRESULT FocusOut() override { return S_OK; }
    HRESULT AutoFocus() override { return S_OK; }
    HRESULT BrightnessUp() override { return S_OK; }
    HRESULT BrightnessDown() override { return S_OK; }
    void* GetCamera() override { return nullptr; }
};

extern FakeDocumentScanner* g_pGlobalFakeDocumentScanner;
