#pragma once
// The normal-view mode's engine: pairs like the normal mode and, for every pair it forms, paints
// the pair's two frames into two colour stripes (one per camera, 640 × 20 pixels, blue, green,
// red, row stride 1920 bytes) with the tracker's findings drawn as boxes. Pending image captures
// are served with both stripes (640 × 40).
//
// Threads: frames arrive on the board's capture thread, which also paints the stripes and reads
// them for the viewer (GetRGBStripe). Captures are requested from other threads and meet this
// engine only in OnCaptureImageIfNeeded, under m_csEngine.

#include <QObject>
#include <memory>
#include <vector>

#include "CNormalImPEngineBase.h"

class CAnnotationImPEngine : public CNormalImPEngineBase {
    Q_OBJECT
public:
    // Box kinds; other values draw nothing.
    enum ANNOTATION_BOX {
        ANNOTATION_BOX_MOTION = 1,  // outline, green: the extent of motion
        ANNOTATION_BOX_WINDOW = 2,  // outline, blue: the predicted search window
        ANNOTATION_BOX_TARGET = 5,  // solid, red: the pen
    };

    static constexpr unsigned kStripeWidth = 640;
    static constexpr unsigned kStripeRows = 20;
    static constexpr unsigned kStripeStride = kStripeWidth * 3;
    static constexpr unsigned kStripeBytes = kStripeStride * kStripeRows;

    explicit CAnnotationImPEngine(ICorvexSettingsReader* settings = nullptr);
    ~CAnnotationImPEngine() override;

    // Tracking, SOF pairing, reporting, painting and capture service. Returns 0.
    HRESULT SOFEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                unsigned char* pixels, unsigned short width, unsigned short height) override;
    // Tracking, DFSH pairing and painting. Returns 0.
    HRESULT DFSHEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                 unsigned char* pixels, unsigned short width, unsigned short height) override;

    // The camera's stripe (kStripeBytes) for camera 0 or 1, null for any other.
    unsigned char* GetRGBStripe(unsigned char camera);

    // Outlines the target's columns from top to bottom row in `stripe` (kinds 1 and 2 only);
    // nothing for an invalid target. Pixels outside the stripe are never written.
    void DrawOpenBox(ANNOTATION_BOX kind, const CTarget* target, unsigned char* stripe, unsigned top,
                     unsigned bottom);
    // Fills the box (kind 5 only), as DrawOpenBox.
    void DrawSolidBox(ANNOTATION_BOX kind, const CTarget* target, unsigned char* stripe, unsigned top,
                      unsigned bottom);

    // Serves a pending capture, under m_csEngine: with stripes (two pointers), a new 640 × 40
    // image of stripe 0 then stripe 1; without, the caller is woken with no image (its capture
    // fails). A request already served is left alone.
    void OnCaptureImageIfNeeded(unsigned char** stripes);

protected:
    // A queued frame: a copy of the first kStripeRows rows of kStripeWidth columns of the frame the
    // synchronising filter handed in (the camera refills that buffer as soon as the call returns),
    // what the frame lacks black; null when no pixels came. The copy is one of m_FrameCopies.
    struct QueuedFrame {
        unsigned char* pucPixels;
    };
    static constexpr unsigned kFrameCopyBytes = kStripeWidth * kStripeRows;

    void QueueFrame(unsigned char camera, const unsigned char* pixels, unsigned short width, unsigned short height);
    // Removes the camera's first `count` frames (as many as it has, at most), their copies kept for
    // later frames.
    void DropFrames(unsigned char camera, unsigned count);
    void EmptyFrameQueues();
    void ClearStripes();
    void ServeCapture();
    // The frame's first 20 rows of 640 columns as grey, then boxes 1, 2 and 5 of the camera's
    // current targets. Rows or columns the frame does not have stay black.
    void PaintStripe(unsigned char camera, const QueuedFrame& frame);
    void OnSOFPairFormed(unsigned char paired, float column) override;
    void OnDFSHTargetQueued(unsigned char camera, const unsigned char* pixels, unsigned short width,
                            unsigned short height) override;
    void OnDFSHFrameWithoutTarget() override;
    void OnDFSHFramesMissed() override;
    void OnDFSHPairFormed(unsigned char reference, unsigned char paired) override;
    void OnDFSHReferenceChosen() override;
    void OnOldestTargetDropped(unsigned char camera) override;

    CAtlArray<QueuedFrame> m_Frames[2];               // entry k belongs to m_Targets[camera][k]
    unsigned char m_ucRGBStripe[2][kStripeBytes] = {};
    // Every frame copy made, owned; at most as many as both frame queues ever hold at once.
    std::vector<std::unique_ptr<unsigned char[]>> m_FrameCopies;
    std::vector<unsigned char*> m_FreeFrameCopies;    // copies no queued frame uses
};

// The annotation engine that reports an all-zero result before every frame.
class CCaptureAnnotationImPEngine : public CAnnotationImPEngine {
    Q_OBJECT
public:
    explicit CCaptureAnnotationImPEngine(ICorvexSettingsReader* settings = nullptr);
    ~CCaptureAnnotationImPEngine() override;

    HRESULT SOFEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                unsigned char* pixels, unsigned short width, unsigned short height) override;
    HRESULT DFSHEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                 unsigned char* pixels, unsigned short width, unsigned short height) override;
};
