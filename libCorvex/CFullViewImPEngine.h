#pragma once
// The full view: each frame pair only serves a pending image capture of camera 0 or 1. Frames
// arrive on the capture thread; captures come from the viewer's thread.

#include "CFullImPEngineBase.h"

class CFullViewImPEngine : public CFullImPEngineBase {
    Q_OBJECT

public:
    using CFullImPEngineBase::CFullImPEngineBase;
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override;

private:
    // Serves a pending capture of camera 0 or 1 with a copy of its frame.
    void OnCaptureImageIfNeeded(unsigned short* widths, unsigned short* heights, unsigned char** images);
};
