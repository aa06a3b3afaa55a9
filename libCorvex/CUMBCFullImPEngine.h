#pragma once
// The standard calibration type: the bezel pen finder on each frame pair, and each camera's pen
// row and column to the callback while the board calibrates (an empty record in the default
// mode). Frame pairs arrive on the capture thread; the cropping window comes from the board's
// caller, which blocks until the next calibration pair has been processed.

#include <atomic>

#include "CBezelPTFinding.h"
#include "CFullImPEngineBase.h"
#include "CSCriticalSection.h"
#include "WinEvent.h"

class CUMBCFullImPEngine : public CFullImPEngineBase {
    Q_OBJECT

public:
    // Both windows (0, 0, 640, 256); the frame event not signalled.
    explicit CUMBCFullImPEngine(ICorvexSettingsReader* settings = nullptr);
    // Releases a caller still waiting in SetCroppingWindow, then closes the event.
    ~CUMBCFullImPEngine() override;

    // Null arguments: E_POINTER. Default mode: an empty record. Calibration mode: the pen finder
    // under the window lock, the pen rows and columns (all 0 unless both cameras see the pen),
    // the frame event signalled, then the record.
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override;

    // Waits until a frame pair has been processed in the calibration mode, then stores both
    // windows (index = camera) and resets the event; 0. The wait is bounded in steps: it also
    // ends, storing nothing, when the engine goes away or no frame pair at all arrives for
    // kIdleLimitMs (capture stopped). Never call it on the capture thread.
    HRESULT SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                              unsigned short* height) override;

    tagCROP_WINDOW_DATA GetCroppingWindow(unsigned char camera);
    // Callers blocked in SetCroppingWindow now.
    int WaitingCallers() const { return m_nWaiters.load(); }

    static constexpr unsigned kWaitStepMs = 50;
    static constexpr unsigned kIdleLimitMs = 3000;

private:
    tagCROP_WINDOW_DATA m_CropWindow[2];
    CSCriticalSection m_csCropWindow;  // guards m_CropWindow and a calibration pair's processing
    HANDLE m_hFrameProcessed = nullptr;
    std::atomic<bool> m_bClosing{false};
    std::atomic<int> m_nWaiters{0};
    std::atomic<unsigned long long> m_ullPairsSeen{0};  // every pair that reached EngineProcessing
};
