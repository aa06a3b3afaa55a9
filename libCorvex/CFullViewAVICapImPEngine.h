#pragma once
// Raw frame pairs: every pair goes to the callback as full raw data. Runs on the capture thread.

#include "CFullImPEngineBase.h"

class CFullViewAVICapImPEngine : public CFullImPEngineBase {
    Q_OBJECT

public:
    using CFullImPEngineBase::CFullImPEngineBase;
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override;
};
