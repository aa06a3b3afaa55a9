#pragma once
// The tracker window's drawing area: takes the board's tracker data from the SDK, keeps for each
// camera a table of current and of previous lines (slots 0-255 kind 0, 256-511 kind 1), and
// paints incrementally: new lines in their pen, replaced ones again in the background colour.
// GUI thread only; lines reach the tables as posted CTrackerEvents.

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

#include "CZBSDKWnd.h"
#include "ZBSDKEventHandlers.h"

class CTrackerEvent;
class CTrackerLine;
class CTrackerQt;
class CZBSDK2Diag;

class CTrackerFrame : public QWidget, public CZBSDK2EventHandler, public CZBSDK2AdvancedEventHandler {
    Q_OBJECT
public:
    static constexpr int kSlots = 512;
    static constexpr int kMaxCameras = 4;

    // `owner` may be null (then the frame attaches nothing); board 0 means no board.
    CTrackerFrame(CTrackerQt* owner, int board, int cameras, QWidget* parent);
    ~CTrackerFrame() override;

    void OnKavioAspectRatioAndDeltaAngles(double aspect, double second, double, double, double) override;
    virtual void KavioTrackerData(int board, int camera, int sequence, int kind, int index, int state, short angle);
    void OnKavioTrackerData(int board, unsigned char b, unsigned char hi, unsigned char lo) override;
    void OnKavioTrackerDataEx(int board, int cameras, CZBSDKCameraTargetList* lists) override;
    bool OnMessageReceived() override;
    virtual void trackerEvent(CTrackerEvent* e);

    int Board() const { return m_board; }
    int Cameras() const { return m_cameras; }
    double AspectRatio() const { return m_aspectRatio; }
    double SecondCalibration() const { return m_second; }
    QColor Background() const { return m_background; }
    bool CalibrationRunning() const { return m_calibrateTimer.isActive(); }
    int AspectAnswers() const { return m_aspectAnswers; }
    // The line in a slot of the current or the previous table; null when empty.
    CTrackerLine* CurrentLine(int camera, int slot) const;
    CTrackerLine* PreviousLine(int camera, int slot) const;
    // Timer periods (tests shorten them).
    int m_touchPeriodMs = 1000;
    int m_calibratePeriodMs = 3000;

Q_SIGNALS:
    void messageReceived();

public Q_SLOTS:
    virtual void onCalibrateTimer();
    void onTouchTimer();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Family set-up after the frame's own (first resize, with a board).
    virtual void InitFamily() {}
    // Posts a line to this frame.
    void Post(CTrackerEvent* e);
    // Posts the line's event at once: rolling over on a new non-zero sequence, repainting on
    // sequence 0; the sequence becomes the last one.
    void PostAtOnce(CTrackerLine* line, int kind, int index, int camera, int sequence, int& lastSequence);
    void StopCalibrationSoon();
    CTrackerQt* Owner() const { return m_owner; }
    CZBSDK2Diag* Diag() const { return m_diag.get(); }

    using Table = std::array<std::array<CTrackerLine*, kSlots>, kMaxCameras>;

    CTrackerQt* m_owner;
    int m_board;
    double m_aspectRatio = 1.35;
    double m_second = 1.0;
    QTimer m_calibrateTimer;
    Table m_current{};
    Table m_previous{};
    int m_cameras;
    std::unique_ptr<CZBSDK2Diag> m_diag;
    std::unique_ptr<CZBSDKWnd> m_window;
    double m_horizontalScale = 1.0;
    double m_verticalScale = 1.0;
    int m_aspectAnswers = 0;
    QColor m_background{255, 255, 255};
    bool m_fillBackground = true;
    int m_horizontalOrigin = 0;
    int m_horizontalSize = 4096;
    int m_verticalOrigin = 0;
    int m_verticalSize = 4096;
    QTimer m_touchTimer;

private:
    void Init();
    // Moves a painted line to the previous table, deletes an unpainted one.
    void Retire(int camera, int slot);
    // Whether either table holds a line.
    bool HoldsLines() const;
    bool m_initialised = false;
    bool m_cursorHidden = false;
    bool m_trackerOn = false;
};
