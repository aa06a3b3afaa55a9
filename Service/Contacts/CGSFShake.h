#pragma once
// The shake: a drag that also watches for a quick back-and-forth movement. It records a turn point
// at each reversal and, once enough turns came within its time limit (on its own timer), looks at
// them along their principal axes; a longest segment that is large against the covered area is a
// shake, which ends the gesture at once. Runs on the thread that drives its recogniser.

#include <list>

#include "CGSFDrag.h"
#include "CGestureThread.h"

// Row order: a b / c d.
struct Matrix2D {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
};

class CShakePath {
public:
    // Resets the statistics to the single point `p`.
    void Begin(const CGSVector2& p);
    // Appends a turn point; keeps the sample covariance and the longest segment.
    void AddTurnPoint(const CGSVector2& p);
    void Clear();

    Matrix2D m_covariance;
    int32_t m_count = 0;
    float m_meanX = 0;
    float m_meanY = 0;
    std::list<CGSVector2> m_turnPoints;
    std::list<CGSVector2> m_steps;
    float m_maxSegment = 0;
    float m_lastCos = 100.0f;
    float m_lastCosFar = 100.0f;
};

namespace PCA {
// Each point relative to the points' mean, along the matrix's two eigenvectors (larger eigenvalue
// first). A matrix without off-diagonal entries has the axes (1, 0) and (0, 1), larger variance
// first.
std::list<CGSVector2> GetTransformedPoints(std::list<CGSVector2> points, const Matrix2D& matrix);
}  // namespace PCA

class IGSShake : public virtual IGSFDrag {
public:
    virtual bool IsShakeDetected() const = 0;
    virtual void SetTimeLimit(float seconds) = 0;
    virtual void SetShakeNum(int turns) = 0;
};

class CGSFShake : public CGSFDrag, public virtual IGSShake {
public:
    bool IsShakeDetected() const override { return m_shakeDetected; }
    void SetTimeLimit(float seconds) override { m_timeLimit = seconds; }
    void SetShakeNum(int turns) override { m_shakeNum = turns; }
    const CShakePath& GetPath() const { return m_path; }

    void* queryInterface(const char* name) override;
    void OnBegin(IStateInfo& info, int index) override;
    void OnBegin(IStateInfo& info) override { OnBegin(info, -1); }
    void OnMove(IStateInfo& info, GSPoint2& move) override;
    void OnEnd(IStateInfo& info) override;

private:
    bool IsTurn(IStateInfo& info);
    bool ShakeTest() const;

    bool m_shakeDetected = false;
    CGSTimer m_timer;
    CShakePath m_path;
    float m_timeLimit = 5.0f;
    int32_t m_shakeNum = 9;
    float m_ratioThreshold = 0.01f;
};
