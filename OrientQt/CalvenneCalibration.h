#pragma once
// The touch frame's calibration. The frame calibrates in its controller, which the service runs;
// this mode only shows the controller's own four targets, starts the run through the service,
// polls its status, moves the target on when the controller reports another point and lets the
// user cancel. The fixed points are asked for while each dialog is built; without them no dialog
// is built and the run ends as a run without dialogs does.
//
// Threads: the GUI thread, except OnFPCalibrationPointQuery, which the SDK client calls on its
// own thread while no dialog is shown (no basic handler is registered then): it writes the fixed
// points under m_pointsLock, which the GUI thread takes to read them. Once a dialog is shown, its
// handlers replace the run's and every event reaches the run on the GUI thread.

#include <QRect>
#include <QTimer>

#include <mutex>

#include "cobase.h"
#include "coenginetypes.h"
#include "ZBSDKEventHandlers.h"

class CCalvenneCalibrationDlg;

class CCalvenneCalibration : public CCOBase, public CZBSDK2BoardSettingsEventHandler {
    Q_OBJECT

public:
    static constexpr int kFixedPoints = 4;
    static constexpr int kStatusPollMs = 100;
    // The wait for the fixed points: this many waits of kPointWaitMs.
    static constexpr int kPointWaits = 10;
    static constexpr unsigned long kPointWaitMs = 200;

    // The type is not used. Makes itself the board-settings handler of the process.
    CCalvenneCalibration(int board, int model, ORIENT_TYPE type, CO_PRECISION precision);
    ~CCalvenneCalibration() override;

    // Asks for the fixed points and waits for them (the GUI thread waits); a dialog built from
    // them, or null when none came in time.
    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override;
    // The base's layout, with no dialog offering another display.
    void doXinerama() override;

    // The dialog is on the screen: the controller's calibration starts.
    void ViewDisplayed();
    // Asks the service to cancel; the dialog stays until the service reports it.
    void CancelCalibration(int board);

    // The service's reports, from the dialog in front (GUI thread).
    void FPCalibrationStarted(int board);
    void FPCalibrationFinished(int board);
    void FPCalibrationCanceled(int board);
    // Status 0 is ignored; the first point index is only kept; each later change moves the target.
    void FPCalibrationStatus(int board, int status, int pointIndex);
    void FPCalibrationPointQuery(int board, int count, int index, float x, float y);

    // One fixed point (index from 1); the fourth also gives the count and completes the set.
    // Indexes outside 1 to 4 are ignored. Any thread.
    void OnFPCalibrationPointQuery(int board, int count, int index, float x, float y) override;

    CCalvenneCalibrationDlg* getCurrentView() const;
    // The current dialog's next target.
    void onCalibrationPoint();

    bool cancelledByUser() const { return m_bCancelledByUser; }
    // The point index the last status report gave; 0 before the first.
    int lastPointIndex() const { return m_nLastPointIndex; }
    QTimer& statusTimer() { return m_statusTimer; }

public Q_SLOTS:
    void queryStatus();

private:
    struct FixedPoints {
        float points[kFixedPoints][2] = {};
        bool received = false;
        int count = 0;
    };
    FixedPoints fixedPoints() const;

    QTimer m_statusTimer;
    mutable std::mutex m_pointsLock;  // guards m_points
    FixedPoints m_points;
    // Set when a wait ran out: the run builds no further dialog.
    bool m_bPointsMissed = false;
    int m_nLastPointIndex = 0;
    bool m_bCancelledByUser = false;
};
