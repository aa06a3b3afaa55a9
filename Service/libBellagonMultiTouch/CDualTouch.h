#pragma once
// The dual-camera tracking engine: each frame turns the targets that cameras 0 and 1 saw into at
// most two tracked touches, one camera touch record per output slot. Positions inside are in
// normalised display coordinates (x 0..aspect, y 0..1; x exactly 0 means none), distances in
// board units, times in 32-bit tick milliseconds. Not thread-safe: its owner serialises calls.

#include <deque>
#include <queue>
#include <utility>
#include <vector>

#include "CBaseTouch.h"
#include "MultiTouchTypes.h"

namespace mt {

typedef CartesianPair PositionPair;

class CDualTouch : public CBaseTouch {
public:
    explicit CDualTouch(unsigned int cameras);
    ~CDualTouch() override;

    // -1 (nothing changed) when observations does not hold one list per camera; else makes
    // queues two long, runs the frame on cameras 0 and 1 and returns 0.
    int NextFrame(std::vector<std::queue<CTouch>>& queues, const Observations& observations,
                  bool penTipDown) override;
    // Pulls the parameters and restarts every tracking state but the pair history.
    void Initialize() override;

    // Signed change from reference to current in degrees, wrapped into [-180, 180], for two angles
    // that each lie in [-180, 180]; computed in single precision. Reads no engine state.
    static float CalculateAngleChange(float current, float reference);

    // The frame's steps, public for tests of each.
    int dualTouch(std::vector<std::queue<CTouch>>& queues, const TargetList& targets0, const TargetList& targets1,
                  bool penTipDown);
    void DemergeBigTarget(numerics::NRmatrix<double>& camera0, numerics::NRmatrix<double>& camera1,
                          const TargetList& targets0, const TargetList& targets1);
    void CalTouchPosition(std::vector<cartesian>& candidates, numerics::NRvector<double>& first0,
                          numerics::NRvector<double>& second0, numerics::NRvector<double>& first1,
                          numerics::NRvector<double>& second1, std::vector<double>& centre0,
                          std::vector<double>& centre1, const numerics::NRmatrix<double>& camera0,
                          const numerics::NRmatrix<double>& camera1);
    void GenerateOutputPos(std::vector<double>& slot0, std::vector<double>& slot1, int touchCase,
                           const std::vector<cartesian>& candidates);
    void DataFilter(int touchCase, const std::vector<cartesian>& candidates, const std::vector<double>& slot0,
                    const std::vector<double>& slot1);
    void CreatTouches(std::vector<std::queue<CTouch>>& queues, std::vector<double>& slot0, std::vector<double>& slot1,
                      int touchCase);

    // Tracking state between frames (tests read and seed it).
    int m_nPrevTouchCase = 0;
    int m_nFirstTouchCase = 0;
    int m_nTouchFrames = 0;
    int m_nTwoTouchFrames = 0;
    int m_nOneTouchFrames = 0;
    int m_nHoldMissFrames = 0;
    cartesian m_ptHold;
    cartesian m_ptTap;
    cartesian m_ptOutputA, m_ptOutputB;
    cartesian m_ptPrevOutputA, m_ptPrevOutputB;
    cartesian m_ptAnchor;
    cartesian m_ptPrevAnchor;
    cartesian m_ptPairMid;
    bool m_bHoldTap = false;
    int m_nAnchorCandidate = 0;
    int m_nSingleSlot = 0;
    double m_dPrevAngle = 0.0;
    double m_dStartAngle = 0.0;
    int m_nRotating = 0;
    int m_nAnchored = 0;
    int m_nFarCorner = 0;
    int m_nOutputHold = 0;
    int m_nOutputHoldFrames = 0;
    cartesian m_ptHeldOutputA, m_ptHeldOutputB;
    std::deque<PositionPair> m_qPairHistory;
    bool m_bHistoryStroke = false;
    bool m_bReplay = false;
    bool m_bSkipSample = false;
    int m_nAnchorLost = 0;
    bool m_bFirstTap = true;
    cartesian m_ptTapDown;
    unsigned int m_dwTapTick = 0;
    bool m_bTapSnap = true;
    double m_dRotation = 0.0;
    cartesian m_ptHoldPairMid;
    unsigned int m_dwHoldPairTick = 0;
    int m_nHoldTapFrames = 0;
    bool m_bPairTracking = false;
    double m_dPairSpread = 0.0;
    int m_nPairChoice = 0;
    int m_nPairDrift = 0;
    unsigned int m_dwPairTick = 0;
    int m_nHoldView = 0;
    bool m_bHoldReplay = false;
    bool m_bHoldViewChanged = false;
    double m_dTwist = 0.0;
    bool m_bPenMode = false;
    std::vector<double> m_vPrevSlot0, m_vPrevSlot1;
    std::vector<double> m_vSlot0, m_vSlot1;

private:
    // One frame's shared values.
    struct Frame {
        int touchCase = 0;
        int n0 = 0;
        int n1 = 0;
        unsigned int now = 0;
        std::vector<cartesian> candidates;
    };

    double Dist(const cartesian& p, const cartesian& q) const;
    cartesian Normalised(const cartesian& grid) const;
    cartesian Tri(double u0, double u1) const;
    double Corrected(int camera, double u) const;
    void CorrectInPlace(int camera, numerics::NRvector<double>& edges) const;
    const cartesian& AnchorReference() const;
    void AnchorPair(const std::vector<cartesian>& c, cartesian& a, cartesian& b) const;

    void IntakeAndCount(Frame& frame, const TargetList& targets0, const TargetList& targets1, bool penTipDown);
    void CountFrame(Frame& frame, bool penTipDown);
    void EndContact();
    // The pair's turn, spread and hold-pair measures back to zero.
    void ResetPairMeasures();
    void Triangulate(Frame& frame);
    void SnapDoubleTap(Frame& frame);
    void SetFirstAnchor(Frame& frame);
    void CheckAnchorLoss(const Frame& frame);
    void PairWithAnchor(const Frame& frame);
    void WatchSimultaneousPair(const Frame& frame);
    void TrackPairAngle(const Frame& frame);
    void HoldSingleTouch(Frame& frame);
    void HoldTwoTouches(const Frame& frame);
    void ControlReplay(const Frame& frame);
    void KeepSlots(std::vector<std::queue<CTouch>>& queues);
    void SingleOutput(std::vector<double>& slot0, std::vector<double>& slot1, int touchCase,
                      const std::vector<cartesian>& candidates);
    void PairOutput(std::vector<double>& slot0, std::vector<double>& slot1, const cartesian& a, const cartesian& b);
    void Emit(std::queue<CTouch>& queue, cartesian p) const;
    void TrimKeepSecond();
    void TrimKeepFirst();
    void TrimPairHistory();

    // Per-frame work storage, kept to spare allocations.
    numerics::NRmatrix<double> m_camera0, m_camera1;
    numerics::NRvector<double> m_edgeA, m_edgeB, m_edgeC, m_edgeD;
    std::vector<double> m_centre0, m_centre1;
    Frame m_frame;
};

} // namespace mt
