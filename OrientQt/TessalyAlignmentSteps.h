#pragma once
// The alignment wizard's steps: tracing a pattern box by box (with and without the depth check),
// the knob-turn calculation after each tracing pattern, the preset knob instructions, the curtain
// detection checks and the instruction and error screens. Stage numbers named as next stages:
// 1 to 3 the first attempts and calculation, 4 and 5 the partial pattern, 6 to 8 the full
// pattern, depth correction and its calculation, 9 and 10 the error stages, 11 the end.
// GUI thread only.

#include "TessalyAlignment.h"
#include "TessalyAlignmentUtilities.h"

// Ticks off its boxes point by point; the point after the last box completes it. Entered again,
// it traces all its boxes anew; the depth points are kept.
class CTracePatternStep : public CStep {
public:
    // `picture`: the background's resource name.
    CTracePatternStep(const QList<QRect>& boxes, const QString& picture);

    void Execute() override;
    // Fills and returns the first box still to trace that holds (x, y); width 0 for none.
    QRect AddPoint(int x, int y, float sx, float sy) override;
    void AddDepthPoint(int x, int y, double depth) override;
    // Runs as the step completes; nothing here.
    virtual void SetAdequateDepthPoints(float sx, float sy);
};

// Clears the adequate-depth flag when a traced box got no depth point.
class CTracePatternWithDepthStep : public CTracePatternStep {
public:
    using CTracePatternStep::CTracePatternStep;
    void SetAdequateDepthPoints(float sx, float sy) override;
};

// The plane of the depth points gathered since the last calculation turned into knob instructions
// (pattern A); iterations above 6 end in the mounting error. The board size comes from the
// projector before the first calculation.
class CCalculateKnobTurns : public CEndStopStep {
public:
    CCalculateKnobTurns();

    void Execute() override;
    // Runs the plane fit on the depth points (and empties them); true with usable turns.
    bool CalculateAlignment();
    // The turns of one fit into knob information: false (knobs zeroed) beyond 12 roll turns or 3
    // tilt turns.
    bool SetCalculatedTurns(double tilt, double left, double right, const QVector<double>& plane);
    // Rounding, bias, tilt limit and end stops; true when the stage completed with new turns.
    virtual bool CalculateAlignmentAdjustments();
    void RoundAndBiasKnobTurns(int bias);
    void RoundFullTurnsOrTicks();
    void DisplayProceed();
    // Sum of the magnitudes of every knob's turns and ticks, in turns.
    double TotalAdjustment() const;

    void SetBoardSizeDiag(double inches) { m_boardSizeDiag = inches; }
    void SetBoardHeight(double inches) { m_boardHeight = inches; }
    void SetBoardWidth(double inches) { m_boardWidth = inches; }
    // The generator of the fit's random draws (seeded from the clock at construction).
    void SetRandomSource(const nr_c304namespace::RandomSource& random) { m_random = random; }

protected:
    // Execute with the stage to trace again when the fit finds nothing.
    void ExecuteRetracingAt(int stage);
    // Tilt limit, end stops and stage completion, the common end of every adjustment.
    bool FinishAdjustments();
    void ZeroKnobTurns();

private:
    double m_boardSizeDiag = 0.0;
    double m_boardHeight = 0.0;
    double m_boardWidth = 0.0;
    nr_c304namespace::RandomSource m_random;
};

// After the partial pattern: large corrections trace it again, the others go on to the full one.
class CCalculateKnobTurnsPatternB : public CCalculateKnobTurns {
public:
    void Execute() override;
    bool CalculateAlignmentAdjustments() override;
};

// After the full pattern: a small enough correction ends the alignment.
class CCalculateKnobTurnsPatternC : public CCalculateKnobTurns {
public:
    void Execute() override;
    bool CalculateAlignmentAdjustments() override;
};

// The preset knob instructions: set at each Execute (no solution, no plane) and checked against
// the end stops; they complete their stage.
class CNoLightCurtainSolution1 : public CEndStopStep {
public:
    CNoLightCurtainSolution1();
    void Execute() override;
};

class CNoLightCurtainSolution2 : public CEndStopStep {
public:
    CNoLightCurtainSolution2();
    void Execute() override;
};

// The fourth execution shows the mounting error.
class CNoLightCurtainSolution3 : public CEndStopStep {
public:
    CNoLightCurtainSolution3();
    void Execute() override;

private:
    int m_executions = 0;
};

// Raises the target depth by 1.75 mm and turns both roll knobs a turn clockwise.
class CShowDepthCorrection : public CEndStopStep {
public:
    CShowDepthCorrection();
    void Execute() override;
};

// Depth points present: on to the calculation (stage 3); else the stage goes on.
class CDetectCurtainPatternA : public CStep {
public:
    void Execute() override;
};

// Depth points present: on to the calculation (stage 5); else the stage goes on.
class CDetectCurtainPatternB : public CStep {
public:
    void Execute() override;
};

// Adequate depth: the calculation (8); some depth points: the depth correction (7); none: the
// no-light-curtain error.
class CDetectCurtainPatternC : public CStep {
public:
    void Execute() override;
};

class CMeasureBezel : public CStep {
public:
    CMeasureBezel();
};

class CPrepareLightCurtain : public CStep {
public:
    CPrepareLightCurtain();
    // The picture's four labels.
    void DrawMessages(QPainter& painter, QRect screen) override;
};

class CToolInstructions : public CStep {
public:
    CToolInstructions();
    // The picture's seven labels and the two instructions, word-wrapped.
    void DrawMessages(QPainter& painter, QRect screen) override;
};

class CLightCurtainDetectionErrorStep : public CStep {
public:
    CLightCurtainDetectionErrorStep();
};

// The checklist of what keeps the projector from seeing the curtain.
class CLightCurtainErrorResolutionStep : public CStep {
public:
    CLightCurtainErrorResolutionStep();
    void Execute() override;
};

// The advice for a knob at its end stop: a wall spacer to remove or add, or the mounting.
class CEndStopErrorStep : public CStep {
public:
    CEndStopErrorStep();
    void Execute() override;
};

class CAlignmentDone : public CStep {};
