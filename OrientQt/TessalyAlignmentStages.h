#pragma once
// The alignment wizard's twelve stages, each built with its steps from the screen rectangle:
// the three attempts to find the curtain on the partial pattern (0 to 2), its calculation (3), the
// partial pattern and its calculation (4, 5), the full pattern with depth checks, the depth
// correction and its calculation (6 to 8), the two error stages (9, 10) and the end (11).
// GUI thread only.

#include "TessalyAlignment.h"

#include <QString>

// The background of trace pattern `pattern` (1 to 9) for the aspect ratio's string.
QString TracePatternPicture(int pattern, const QString& aspectRatio);
// The boxes of trace pattern `pattern` (1 to 9) on the screen; empty for another number.
QList<QRect> TracePatternBoxes(int pattern, QRect screen);

// Traces of patterns 1 to 4: the top edge in three parts and the vertical centre line.
class CTracePartialCoverage : public CStage {
public:
    explicit CTracePartialCoverage(QRect screen);
};

// Depth traces of patterns 5, 2, 6, 8, 7 and 9: the two upper corners, the top middle, the two
// diagonals from the centre and the bottom edge.
class CTraceFullCoverage : public CStage {
public:
    explicit CTraceFullCoverage(QRect screen);
};

class CTraceAAttempt1 : public CTracePartialCoverage {
public:
    explicit CTraceAAttempt1(QRect screen);
};

class CTraceAAttempt2 : public CTracePartialCoverage {
public:
    explicit CTraceAAttempt2(QRect screen);
};

class CTraceAAttempt3 : public CTracePartialCoverage {
public:
    explicit CTraceAAttempt3(QRect screen);
};

class CTraceB : public CTracePartialCoverage {
public:
    explicit CTraceB(QRect screen);
};

class CTraceC : public CTraceFullCoverage {
public:
    explicit CTraceC(QRect screen);
};

class CAlgoPatternA : public CStage {
public:
    explicit CAlgoPatternA(QRect screen);
};

class CAlgoPatternB : public CStage {
public:
    explicit CAlgoPatternB(QRect screen);
};

class CAlgoPatternC : public CStage {
public:
    explicit CAlgoPatternC(QRect screen);
};

class CIncreaseTargetDepth : public CStage {
public:
    explicit CIncreaseTargetDepth(QRect screen);
};

class CStageLightCurtainError : public CStage {
public:
    explicit CStageLightCurtainError(QRect screen);
};

class CStageEndStopError : public CStage {
public:
    explicit CStageEndStopError(QRect screen);
};

// Entering it finishes the alignment.
class CStageDone : public CStage {
public:
    explicit CStageDone(QRect screen);
    bool IsAlignmentFinished() override;
};
