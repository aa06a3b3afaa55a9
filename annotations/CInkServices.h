#pragma once
// Handwriting recognition. This platform's recogniser recognises nothing.
#include "CAtlArray.h"
#include "CAtlString.h"
#include "SDTypes.h"
#include "WinDefs.h"

class IZENTAInkRecognizer {
public:
    virtual ~IZENTAInkRecognizer() = default;
    virtual HRESULT OpenSession(bool, bool) = 0;
    virtual HRESULT AddStroke(const CAtlArray<PointF>& stroke) = 0;
    virtual HRESULT GetAnswers(CAtlArray<CAtlString>& answers) = 0;
    virtual HRESULT CloseSession() = 0;
    virtual bool IsInkRecognitionSupported() = 0;
    virtual bool IsInkRecognitionEnabled() = 0;
};

class CInkServices : public IZENTAInkRecognizer {
public:
    HRESULT OpenSession(bool, bool) override { return E_FAIL; }
    HRESULT AddStroke(const CAtlArray<PointF>&) override { return E_FAIL; }
    HRESULT GetAnswers(CAtlArray<CAtlString>&) override { return S_OK; }
    HRESULT CloseSession() override { return S_OK; }
    bool IsInkRecognitionSupported() override { return false; }
    bool IsInkRecognitionEnabled() override { return false; }
};

// A new recogniser owned by the caller; the argument is ignored.
IZENTAInkRecognizer* CreateMultiLanguageInkRecognizer(bool);
