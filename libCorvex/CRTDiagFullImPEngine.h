#pragma once
// Diagnostic data: in any mode the infrared-pen finder on each frame pair, both cameras'
// configurations to the callback as full-mode diagnostic data. Runs on the capture thread.

#include "CFullImPEngineBase.h"

class CRTDiagFullImPEngine : public CFullImPEngineBase {
    Q_OBJECT

public:
    using CFullImPEngineBase::CFullImPEngineBase;
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override;
};
