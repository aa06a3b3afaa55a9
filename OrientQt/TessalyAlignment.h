#pragma once
// The light-curtain alignment wizard's model: the knob record handed from step to step, the step
// and stage bases and the two bases of the knob steps with their end-stop logic. A stage is an
// ordered list of steps; a step is one screen. Knob units: whole turns plus ticks of 1/16 turn,
// positive clockwise; an end stop is -1, 0 or +1 per knob. GUI thread only.

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>
#include <QVector3D>

class QPainter;

// The knob state of the wizard. The default value has every count zero and no target depth;
// the running wizard starts from the dialog's value (target depth 6.0, adequate depth set).
struct CKnobInfo {
    int leftTurns = 0;
    int leftTicks = 0;
    int tiltTurns = 0;
    int tiltTicks = 0;
    int rightTurns = 0;
    int rightTicks = 0;
    int leftEndStop = 0;   // +1 stopped turning clockwise, -1 counter-clockwise
    int tiltEndStop = 0;
    int rightEndStop = 0;
    double targetDepth = 0.0;  // mm, the calculation's depth correction
    bool adequateDepth = false;
    bool solutionFlag = false;
    QVector<double> planeCoefficients;
};

// The resource name of the wizard's picture `name` (":/Images/TessalyAlignment/" + name).
QString AlignmentPictureName(const QString& name);
// The picture of the wizard named `name` in its resource folder.
QPixmap AlignmentPicture(const QString& name);

class CStep {
public:
    CStep();
    virtual ~CStep();
    CStep(const CStep&) = delete;
    CStep& operator=(const CStep&) = delete;

    // Runs when the step becomes current.
    virtual void Execute();
    // A tool point in pixels with the device-to-pixel scale; the rectangle to repaint (width 0
    // for none).
    virtual QRect AddPoint(int x, int y, float sx, float sy);
    // A depth report in device units.
    virtual void AddDepthPoint(int x, int y, double depth);
    // Draws message i at (width / 7, height / 2 + 40 i).
    virtual void DrawMessages(QPainter& painter, QRect screen);

    // A picture named by SetBackgroundPicture is drawn at the first call.
    QPixmap GetBackground() const;
    void SetBackground(const QPixmap& background);
    QList<QRect> GetBoundingBoxes() const { return m_boundingBoxes; }
    void SetBoundingBoxes(const QList<QRect>& boxes) { m_boundingBoxes = boxes; }
    QList<QRect> GetFilledBoundingBoxes() const { return m_filledBoundingBoxes; }
    QList<QVector3D> GetDepthPoints() const { return m_depthPoints; }
    void SetDepthPoints(const QList<QVector3D>& points) { m_depthPoints = points; }
    CKnobInfo GetKnobInfo() const { return m_knobInfo; }
    void SetKnobInfo(const CKnobInfo& knobs) { m_knobInfo = knobs; }
    int GetIterations() const { return m_iterations; }
    void SetIterations(int iterations) { m_iterations = iterations; }
    QList<QString> GetMessages() const { return m_messages; }
    bool GetErrorOccured() const { return m_errorOccurred; }
    bool IsStepComplete() const { return m_stepComplete; }
    bool IsStageComplete() const { return m_stageComplete; }
    // The stage to go to when this step ends its stage; negative when none was set.
    int GetNextStage() const { return m_nextStage; }

    // The three error screens; each completes the stage and names the stage that follows.
    void ShowBoardMountingError();  // then 11 (the end)
    void ShowNoLightCurtainError(); // then 9
    void ShowEndStopError();        // then 10

protected:
    // The resource `picture` becomes the background, drawn when it is first asked for: a wizard
    // holds dozens of full-screen pictures and shows few of them.
    void SetBackgroundPicture(const QString& picture);
    // The picture becomes the background, the messages the failure line and `message`.
    void ShowErrorState(const QString& picture, const QString& message);
    // The translated text in the context of the step classes.
    static QString Text(const char* text);
    // The advice to check the projector's and the board's mounting.
    static QString MountingMessage();

    mutable QPixmap m_background;
    mutable QString m_backgroundPicture;  // still to be drawn into m_background
    QList<QRect> m_boundingBoxes;        // still to be traced
    QList<QRect> m_filledBoundingBoxes;  // traced
    QList<QVector3D> m_depthPoints;      // x, y in device units, z the depth
    QList<QString> m_messages;
    CKnobInfo m_knobInfo;
    int m_iterations = 0;
    int m_nextStage = -1;
    bool m_stepComplete = false;
    bool m_stageComplete = false;
    bool m_errorOccurred = false;
};

class CStage {
public:
    explicit CStage(QRect screen);
    virtual ~CStage();  // deletes the steps
    CStage(const CStage&) = delete;
    CStage& operator=(const CStage&) = delete;

    virtual bool IsAlignmentFinished();

    QList<CStep*> GetListSteps() const { return m_steps; }
    // Hands the current step the three values.
    void Initialize(const QList<QVector3D>& depthPoints, const CKnobInfo& knobs, int iterations);
    // Null when the index is outside the list.
    CStep* CurrentStep() const;
    // Rewinds to the first step.
    CStep* FirstStep();
    // Moves to the next step, handing it the data and running it; false when the stage has ended
    // (last step, or the current step completed the stage).
    bool NextStep();
    // Gives the step after the current one the current step's depth points, iterations and knobs.
    void CopyStepData();
    // The current step's next stage; negative without a current step.
    int GetNextStage() const;

protected:
    QList<CStep*> m_steps;
    QRect m_screen;
    int m_currentStep = 0;
};

class CKnobTurnStep : public CStep {
public:
    // Sets the six counts, the solution flag and the plane; end stops and depths stay.
    void SetKnobTurnInfo(int leftTurns, int leftTicks, int tiltTurns, int tiltTicks, int rightTurns,
                         int rightTicks, bool solutionFlag, const QVector<double>& planeCoefficients);
    // Each knob with an end stop s backs off four ticks from it: 0 turns, -4 s ticks.
    void AdjustKnobTurnsForEndStops();
};

class CEndStopStep : public CKnobTurnStep {
public:
    // True when no knob's new rotation (turns + ticks / 16, toward zero) runs into its end stop;
    // clears the end stop of a knob that now turns away from it. All three are evaluated.
    bool ValidateEndStopsWithNewTurns();
    static bool ValidateEndStopsWithNewTurns(int rotations, int& endStop);
    // False when a knob reported (non-zero) already has an end stop.
    bool ValidateEndStopsWithUserData(int left, int tilt, int right) const;

    // The user reports the knob at its end stop: it is recorded in the direction of the knob's
    // instruction and the instruction backs off; a second report is the end-stop error.
    void OnSetLeftKnobEndStop();
    void OnSetTiltKnobEndStop();
    void OnSetRightKnobEndStop();

protected:
    // A preset instruction (no solution, no plane): the end-stop error when it runs into an end
    // stop, else backed off from the recorded ones.
    void SetPresetTurns(int leftTurns, int leftTicks, int tiltTurns, int tiltTicks, int rightTurns,
                        int rightTicks);

private:
    void SetEndStop(int direction, int& endStop, bool valid);
};
