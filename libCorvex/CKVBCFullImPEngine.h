#pragma once
// The advanced calibration type: the infrared-pen finder tracks several targets per camera and
// both cameras' configurations go to the callback while the board calibrates (an empty record in
// the default mode). Runs on the capture thread.

#include "CFullImPEngineBase.h"

class CKVBCFullImPEngine : public CFullImPEngineBase {
    Q_OBJECT

public:
    using CFullImPEngineBase::CFullImPEngineBase;
    // Default mode: an empty record. Calibration mode: the finder runs when both frames carry a
    // time stamp; the configurations are reported in any case, then their dead targets removed.
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override;
    // As above, but the frames are first copied into the configurations' current images and no
    // time stamp is stored. The first argument is not used.
    using CFullImPEngineBase::EngineProcessing;
    HRESULT EngineProcessing(long unused, unsigned char** images, unsigned short* widths, unsigned short* heights);
    // One camera's frame, upside down into its configuration, through the finder's debug form.
    // E_FAIL for null pixels.
    HRESULT EngineProcessing(unsigned char camera, long frameNumber, unsigned char* pixels, unsigned short width,
                             unsigned short height);

private:
    // Both pair forms; `copyFrames` makes it the copying form, which stores no time stamp.
    HRESULT ProcessPair(unsigned char** images, unsigned short* widths, unsigned short* heights, bool copyFrames);
};
