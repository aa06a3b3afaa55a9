#pragma once
// Turns a camera-bar board's per-frame touch data into gesture events: a one-finger point with
// double tap, a two-finger tap, two-finger scale, rotate and pan, the swipe of one large blob and
// the swipe of several fingers. Positions, distances and areas are in board units, angles in
// degrees, times in the recogniser's 32-bit millisecond ticks (GestureGetTickCount).
//
// Each event is a fresh _GESTURE_EVENT: the recogniser sets its type, its ptSource (the gesture
// position), where stated its ptDelta (a displacement), and its angle and scale (0.0 and 1.0
// unless it computes them); the front end writes ptContact. A frame is dropped whole when its
// count is negative, a position its handler reads is not a finite number within kMaxCoordinate,
// a touch it acts on (the one touch, the two fingers, the centroid of several) has no position,
// or a single touch's area is not finite; garbage in fields its handler does not read is ignored.
//
// Threads: no lock. Its one caller, the front end, calls CheckForGestures with its own lock held;
// every event reaches the sink synchronously from inside that call.
//
// The frame dispatch, points, taps and endings live in CBellagonGestureRecognizer.cpp, the
// two-finger tracking, classification and movement in CBellagonGestureRecognizerTwoFinger.cpp,
// the large-blob gestures in CBellagonGestureRecognizerBlob.cpp.

#include <cstdint>

#include "GestureEvents.h"
#include "GestureTouchTypes.h"

// The recogniser's clock: milliseconds of the device clock seam, 32 bits, wrapping.
uint32_t GestureGetTickCount();

class CBellagonGestureRecognizer {
public:
    // Magnitude above which a frame's coordinate counts as garbage.
    static constexpr double kMaxCoordinate = 1.0e6;

    // Stores the sink (not owned, may be null), initialises the state, then calls the sink's
    // SetThresholds(0.6).
    explicit CBellagonGestureRecognizer(IZentaGesture* sink);
    // Emits nothing.
    virtual ~CBellagonGestureRecognizer();

    CBellagonGestureRecognizer(const CBellagonGestureRecognizer&) = delete;
    CBellagonGestureRecognizer& operator=(const CBellagonGestureRecognizer&) = delete;

    // Sets every field but the sink to its initial value.
    void InitializeAllVariables();

    // One frame. The result goes back to the front end's caller, which ignores it.
    bool CheckForGestures(_GESTTOUCH& touch);

    // Frame handlers, by what the frame holds.
    bool RecogGesturesWithNoTouch();
    bool RecogGesturesWithOneTouch(_GESTTOUCH touch);
    bool RecogGesturesWithTwoTouches(_GESTTOUCH touch);
    bool RecogGesturesWithLargeBlobTouches(_GESTTOUCH touch);

    // Ends the active gesture (End when one is active) and resets the gesture state.
    void ReleaseGesture();
    // Emits End of the active type (even of GEST_NONE) and clears the type and the
    // classification; the tracking state stays.
    void SoftReleaseGesture();

    // Distance of two points: squares summed in double, root taken in float.
    float GetDistance(_POINTD a, _POINTD b);
    // a - b wrapped once into [-180, 180].
    float CalculateAngleChange(float a, float b);

    // The active gesture type.
    _GESTURE_TYPE GetGestureType() const { return m_nGestureType; }

protected:
    enum class EventKind { Begin, Move, End };

    static constexpr double kLargeBlobArea = 50.0;   // a single touch this large is a blob
    static constexpr uint32_t kTwoFingerHold = 200;  // other touches wait this long after two fingers
    static constexpr double kPanFollow = 2.0;        // a pan continues within this on each axis

    // Builds one event and hands it to the sink; nothing without a sink. `delta` null leaves
    // ptDelta empty.
    void SendEvent(EventKind kind, _GESTURE_TYPE type, const _POINTD& position, const _POINTD* delta = nullptr,
                   float angle = 0.0f, float scale = 1.0f);

    // Merge and split bookkeeping of a frame.
    void SetMergedTargetStatus(const _GESTTOUCH& touch);
    // Whether the positions the frame's handler reads are finite and within kMaxCoordinate.
    bool IsUsableFrame(const _GESTTOUCH& touch) const;

    // Two-finger tracking.
    void CalculateTotalChanges(_POINTD centre, float pairAngle, float pivotAngle, float distance);
    // Zeroes the four sums CalculateTotalChanges adds to.
    void ResetTotalChanges();
    // Zeroes the last frame's four changes and their sums.
    void ResetChanges();
    // Classification: false when a gesture began, true while undecided.
    bool FindTwoFingerGestureTypes(_POINTD centre, _POINTD* candidates, float distance);
    // An active two-finger gesture: true when it was soft-released.
    bool AnalyzeTwoFingerGestureMovement(_POINTD centre, float pivotAngle, float distance);

    // Steps of two-finger tracking and classification.
    // The tap check: a second finger landing close to the right of the one already down.
    bool IsTwoFingerTapStart(const _GESTTOUCH& touch, int count, float distance);
    // The staying finger's candidate and pivot angle: while merged, in steady frames, at a split.
    void ChoosePivotWhileMerged(const _GESTTOUCH& touch, const float* angles, float& pivotAngle, int& pivotIndex);
    void ChoosePivotSteady(const float* angles, const float* distances, int nearest, float& pivotAngle,
                           int& pivotIndex);
    void ChoosePivotAtSplit(const float* angles, const float* distances, int nearest, float tolerance,
                            float distance, float& pivotAngle, int& pivotIndex);
    bool TrackActiveTwoFingerGesture(_POINTD centre, float pairAngle, float pivotAngle, float distance,
                                     uint32_t now);
    void StartTwoFingerTracking(const _GESTTOUCH& touch, int count, _POINTD centre, float pairAngle,
                                float pivotAngle, int pivotIndex, float distance, bool pivotStarts,
                                _POINTD pivotStart);
    void TakeTwoFingerReference(const _GESTTOUCH& touch, int count, _POINTD centre, float pairAngle,
                                float pivotAngle, float distance, uint32_t now);
    // Remembers this frame's distance, pair angle, centre and (in pivot mode) pivot angle.
    void KeepTwoFingerFrame(_POINTD centre, float pairAngle, float pivotAngle, float distance);
    // Both fingers travelled the same way, spread unchanged, none stayed where it started.
    bool IsParallelMove(const _POINTD* candidates, float spread, float turn, float travel);
    void BeginTwoFingerGesture(_GESTURE_TYPE type, _POINTD centre);
    // Move of the active type at the centre, its delta the centre's movement in this frame.
    void EmitTwoFingerMove(_POINTD centre, float angle, float scale);

    // Large blobs: one blob of area 50.0 or more, or several touches / large targets.
    bool RecogSingleLargeBlob(const _GESTTOUCH& touch);
    bool RecogSeveralTouches(const _GESTTOUCH& touch);
    // Shared hold of both: true (and the frame is held back) while two fingers were undecided
    // within 200 ms of the last two-finger frame with significant motion.
    bool HoldForUndecidedTwoFingers(uint32_t now);
    // Whether now is within kTwoFingerHold of the last two-finger frame.
    bool WithinTwoFingerHold(uint32_t now) const;
    // A pan Move to p, delta from the last position, when p is within kPanFollow of it on both axes.
    void ContinuePan(const _POINTD& p);
    // The two-finger tap begins at the tap position; the tap candidate and classification end.
    void BeginTwoFingerTap();
    // ReleaseGesture keeping the pivot across it.
    void ReleaseGestureKeepingPivot();
    // Returns the fields ReleaseGesture resets ("R" below) to their initial values.
    void ResetReleasedState();

    // State, in this order; "R" marks what ReleaseGesture resets.
    IZentaGesture* m_pSink = nullptr;                 // receives every event
    _POINTD m_ptLast;                                 // R last position of the gesture
    _POINTD m_ptStart[4];                             //   candidates when the two-finger reference was taken
    bool m_bStartMerged = false;                      //   targets merged when m_ptStart was taken
    _GESTURE_TYPE m_nGestureType = GEST_NONE;         // R the active gesture
    bool m_bClassifying = false;                      // R two fingers down, type undecided
    bool m_bTouchDown = false;                        // R a single touch seen since the last release
    uint32_t m_dwReferenceTime = 0;                   // R last refresh of the two-finger reference
    uint32_t m_dwLastTwoTouchTime = 0;                // R last two-finger tracking frame; 0 none
    _POINTD m_ptStartCentre;                          // R two-finger start centre; blob / centroid start
    float m_fPrevDistance = -1.0f;                    // R finger distance, previous frame
    float m_fPrevAngle = -1.0f;                       // R pair angle, previous frame; -1.0 none
    _POINTD m_ptPrevCentre;                           // R two-finger centre, previous frame
    float m_fDistanceChange = 0.0f;                   // R per-frame changes
    float m_fAngleChange = 0.0f;                      // R
    float m_fCentreMove = 0.0f;                       // R
    float m_fTotalDistanceChange = 0.0f;              // R sums since the last reference refresh
    float m_fTotalAngleChange = 0.0f;                 // R
    float m_fTotalCentreMove = 0.0f;                  // R
    bool m_bTapCandidate = false;                     // R a two-finger tap may be under way
    _POINTD m_ptTap;                                  // R first finger of that tap
    int32_t m_nCountBeforeSingle = 0;                 //   touch count before the current single-touch run
    uint32_t m_dwTouchDownTime = 0;                   // R first frame of a single touch; 0 none
    uint32_t m_dwMultiDownTime = 0;                   // R first frame of several touches; 0 none
    uint32_t m_dwBlobDownTime = 0;                    // R first frame of one large blob; 0 none
    bool m_bMergeSeen = false;                        //   targets merged or split during two-touch tracking
    bool m_bMerged = false;                           //   targets merged in this frame
    bool m_bJustSplit = false;                        //   merged last frame, two touches now
    bool m_bJustMerged = false;                       //   merged in this frame
    int32_t m_nPrevCount = 0;                         //   nTouchCount of the previous frame
    bool m_bPivotMode = false;                        // R one finger stays, the other turns around it
    _POINTD m_ptPivot;                                // R the staying finger
    float m_fPrevPivotAngle = -1.0f;                  // R pivot angle, previous frame; -1.0 none
    float m_fPivotChange = 0.0f;                      // R
    float m_fTotalPivotChange = 0.0f;                 // R
    float m_fSwipeDisplacement = 0.0f;                //   horizontal travel of a swipe from its start
    bool m_bMoved = false;                            // R a Move was emitted for the one-touch or blob gesture
    bool m_bReferenceTaken = false;                   // R
    bool m_bSignificantMotion = false;                // R
    int32_t m_nTwoTouchFrames = 0;                    // R
    bool m_bWidePivotTolerance = false;               // R the staying finger may drift 10 instead of 5
    int32_t m_nPivotIndex = -1;                       // R candidate of the staying finger; -1 none
    _POINTD m_ptFirstTap;                             //   first tap of a possible double tap
    bool m_bDoubleTapWindowClosed = true;             //   no first tap waits for a second
    uint32_t m_dwFirstTapTime = 0;                    //   first tap's press, then its release
    int32_t m_nAlternativePair = 0;                   //   alternative pair (1, 2) giving the merged pivot angle
    bool m_bTargetOrderSwapped = false;               //   bTargetOrderSwapped of this frame
    bool m_bAlternativePairInUse = false;             //
    float m_fPrevPivotChange = 0.0f;                  //
    int32_t m_nSameSignCount = 0;                     //
    int32_t m_nSplitNearestIndex = -1;                // R nearest candidate at the last split
    bool m_bPivotSwitched = false;                    // R
    bool m_bTwoTouchFrame = false;                    //   previous frame had two touches, not large
    int32_t m_nSplitState = 0;                        // R 0 none, 1 split seen, 2 split confirmed
    bool m_bAlternativePairLost = false;              // R
};
