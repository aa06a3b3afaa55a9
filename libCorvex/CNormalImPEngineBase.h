#pragma once
// The strip modes' engine: each camera's frames arrive one at a time, each with its own time
// stamp. Every frame is tracked on its own (the strip pen tracker), its target queued per
// camera; targets of the two cameras that belong to the same moment are then paired into a
// board point. Two pairing schemes: SOF chooses a reference camera and carries the other
// camera's column forward to the reference frame's time; DFSH pairs one frame of the paired
// camera with the two reference frames around it in an alternating camera sequence.
//
// Threads: the entry points, the reset and the pairing run on the board's capture thread (the
// reset before capture starts); nothing here is locked except the image-processing library,
// which every entry into it takes through CImPLibraryLock().

#include <QObject>

#include "CAtlArray.h"
#include "CCorvexEngineBase.h"
#include "CTarget.h"

class CNormalImPEngineBase : public CCorvexEngineBase {
    Q_OBJECT
public:
    // `settings` (not kept) gives the difference threshold, as for every engine.
    explicit CNormalImPEngineBase(ICorvexSettingsReader* settings = nullptr);
    ~CNormalImPEngineBase() override;

    using CCorvexEngineBase::EngineProcessing;
    using CCorvexEngineBase::ResetImageProcessingState;

    // Prepares camera's strip state for strips of `width` × `height` and takes a copy of the
    // camera's parameters; the bezel column range comes from the bezel points. False when the
    // strip mid-line cannot be built (no bezel points, unusable size).
    bool ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                   const CCorvexCameraParameters& parameters) override;

    // Tracks the pen in one strip frame of `camera`; the outcome is the camera's m_stTarget,
    // stamped with `timeStamp` (µs). No pixels, or a frame narrower than the strip, gives no
    // target and is not tracked. Returns 0.
    HRESULT EngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                             unsigned char* pixels, unsigned short width, unsigned short height) override;
    // The pairing entries; here they do nothing and return 0.
    HRESULT SOFEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                unsigned char* pixels, unsigned short width, unsigned short height) override;
    virtual HRESULT DFSHEngineProcessing(long frameNumber, unsigned char camera, unsigned long long timeStamp,
                                         unsigned char* pixels, unsigned short width, unsigned short height);

    // Board point of the first two queued targets of both cameras into `record` (0, 0 unless all
    // four are valid and validation keeps the pair); returns the paired camera's column carried
    // forward to the time of the reference camera's second target. (0, 0) and 0 as well when a
    // queue holds fewer than two or the cameras are not 0 and 1.
    float SOFColumnAdjustment(unsigned char reference, unsigned char paired, CCallBackData* record);
    // The mean of the board points of the paired camera's first target with each of the first two
    // reference targets into `record`; (0, 0) unless both pairs hold, and when the reference queue
    // holds fewer than two or the paired queue none.
    void DFSHColumnAdjustment(unsigned char reference, unsigned char paired, CCallBackData* record);

    // True when the cameras of `sequence` strictly alternate (always for at most one entry).
    static bool FrameSequenceHunting(const CAtlArray<unsigned char>& sequence);
    // True when `sequence` alternates starting with `camera`; false for an empty one.
    static bool IfLastSequenceIsGoodSequence(const CAtlArray<unsigned char>& sequence, unsigned char camera);

    // Test hooks of the pairing logic: do nothing, return 0.
    int SOFTestPairingLogic(const char* script);
    int DGFSHTestPairingLogic(const char* script);

    // Board points at or below this in X or Y are not reported.
    static constexpr float kMinimumReportedCoordinate = 0.01f;
    // A camera's queue keeps at most this many targets (pairing needs two or three); the DFSH
    // camera sequence at most this many entries.
    static constexpr unsigned kMaxQueuedTargets = 64;
    static constexpr unsigned kMaxFrameSequence = 64;

protected:
    static unsigned char OtherCamera(unsigned char camera) { return camera == 0 ? 1 : 0; }
    static bool IsReportable(const CCallBackData& record);
    // Whether the cameras are 0 and 1 in some order and their queues hold that many targets.
    bool HoldsPair(unsigned char reference, unsigned char paired, unsigned references, unsigned pairs) const;
    // Empties an array and keeps its storage for the next frames.
    template <typename E>
    static void EmptyQueue(CAtlArray<E>& queue)
    {
        queue.RemoveAt(0, queue.GetCount());
    }

    // The camera's m_stTarget stamped with the frame's time, appended to its queue.
    CTarget QueueCurrentTarget(unsigned char camera, unsigned long long timeStamp);
    // Appends to the camera's queue; a full queue first loses its oldest target.
    void AppendTarget(unsigned char camera, const CTarget& target);
    // Called when a full queue lost its oldest target.
    virtual void OnOldestTargetDropped(unsigned char camera) { (void)camera; }
    // SOF: with no reference camera yet and both queues holding two or more targets, chooses the
    // reference and drops the reference targets before the one closest in time to the paired
    // camera's first; returns how many were dropped (0 also when nothing was chosen).
    unsigned ChooseSOFReferenceCamera(unsigned char camera);
    // SOF: one pair of the queues' heads into `record` (board point set on both cameras' current
    // targets, reported when it counts); returns the paired camera's adjusted column.
    float PairSOFHeads(CCallBackData& record);
    // SOF: pairs the queues' heads while both hold two or more targets, each pair as PairSOFHeads
    // followed by OnSOFPairFormed.
    void PairSOFQueues();
    // Called after each SOF pair with the paired camera and its adjusted column.
    virtual void OnSOFPairFormed(unsigned char paired, float column)
    {
        (void)paired;
        (void)column;
    }
    // DFSH for one frame of camera 0 or 1: tracking, the camera sequence, queueing, then every pair
    // the queues hold. What an engine adds comes in through the DFSH hooks below.
    void DFSHStep(long frameNumber, unsigned char camera, unsigned long long timeStamp, unsigned char* pixels,
                  unsigned short width, unsigned short height);
    // DFSH hooks: the frame's target was appended to the camera's queue; the frame had no valid
    // target; two or more frames were missed while no pair can be formed (the missed frames are
    // forgotten after the call; by default an all-zero result is reported); a pair was formed.
    virtual void OnDFSHTargetQueued(unsigned char camera, const unsigned char* pixels, unsigned short width,
                                    unsigned short height)
    {
        (void)camera;
        (void)pixels;
        (void)width;
        (void)height;
    }
    virtual void OnDFSHFrameWithoutTarget() {}
    virtual void OnDFSHFramesMissed() { ReportEmptyResult(); }
    virtual void OnDFSHPairFormed(unsigned char reference, unsigned char paired)
    {
        (void)reference;
        (void)paired;
    }
    // DFSH steps before pairing: the camera sequence is tracked and locked.
    void TrackFrameSequence(unsigned char camera);
    // DFSH: queues the frame's target or records the miss; true when T was appended.
    bool QueueDFSHTarget(long frameNumber, unsigned char camera, const CTarget& target);
    // DFSH: whether a pair can be formed from the queues now.
    bool CanPairDFSH() const;
    // DFSH: one pair of the queues' heads into `record`, as PairSOFHeads.
    void PairDFSHHeads(CCallBackData& record);
    // Called once when DFSH first sets reference 0 and paired 1.
    virtual void OnDFSHReferenceChosen() {}
    // The board point of two targets from their columns (GetDevicePoints) into x, y, which stay as
    // given when triangulation fails; whether TargetValidation keeps it.
    bool ValidatedBoardPoint(unsigned char reference, CTarget& referenceTarget, float referenceColumn,
                             unsigned char paired, CTarget& pairedTarget, float pairedColumn, float& x, float& y);
    // After a pair's record is made: the queues' heads go, both cameras' current targets take the
    // record's board point, and the record is reported when it counts.
    void FinishPair(CCallBackData& record);
    // An all-zero result to the callback, when one is set.
    void ReportEmptyResult();
    void ReportResult(CCallBackData& record);

    unsigned char m_ucReferenceCamera = 0xFF;  // 0xFF: none chosen yet
    unsigned char m_ucPairedCamera = 0xFF;
    CAtlArray<CTarget> m_Targets[2];           // per camera, arrival order, waiting to be paired
    CAtlArray<int> m_MissedFrames;             // frame numbers of frames without a valid target
    unsigned char m_bLost = 0;                 // DFSH state
    unsigned char m_bHunting = 0;
    unsigned char m_bLocked = 0;
    CAtlArray<unsigned char> m_FrameSequence;  // DFSH: cameras of recent frames
};
