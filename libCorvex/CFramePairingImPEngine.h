#pragma once
// The normal mode's engine: every strip frame is tracked, the cameras' targets paired, and each
// board point (or, once per two frames without a pen, an all-zero result) goes to the board's
// callback. Threads as CNormalImPEngineBase: everything on the board's capture thread.

#include <QObject>

#include "CNormalImPEngineBase.h"

class CFramePairingImPEngine : public CNormalImPEngineBase {
    Q_OBJECT
public:
    explicit CFramePairingImPEngine(ICorvexSettingsReader* settings = nullptr);
    ~CFramePairingImPEngine() override;

    // Tracking plus SOF pairing: the reference camera is chosen afresh for every stroke, and the
    // paired camera's column is carried forward to each reference frame's time. Returns 0.
    HRESULT SOFEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                unsigned char* pixels, unsigned short width, unsigned short height) override;
    // Tracking plus DFSH pairing (reference 0, paired 1, in an alternating sequence). Returns 0.
    HRESULT DFSHEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                 unsigned char* pixels, unsigned short width, unsigned short height) override;
};
