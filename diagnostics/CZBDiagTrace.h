#pragma once
// The contact trace: a full-screen window on the active board's display that takes over the
// boards' contacts (capture mode, the default) or listens to them beside the desktop (monitor
// mode, M switches) and draws each touch as red markers joined by lines in the board's current
// tool colour and width. Drawing goes into an off-screen picture in board units; each contact
// repaints only the window rectangle it changed.
//
// Contacts without a picture yet (before the first resize) are dropped. A move or lift of a
// pointer with no stored point starts a new stroke at that point as a down does: the tool is
// read, a marker drawn, no line. A full-scale
// extent of 0 or less reported by the service counts as 4096.
//
// Keys: Delete and C clear, R switches the markers, M switches capture and monitoring; Escape,
// Return and Enter close. Closing releases capture and monitoring; the window deletes itself.
//
// Threads: GUI thread only (the event sink emits the contact signals there).

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QImage;
class QPainter;
class CZBDiagWorkbench;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDKWnd;

class CZBDiagTrace : public QDialog {
    Q_OBJECT

public:
    // The marker size in window pixels.
    static constexpr double PT_SIZE = 6.0;

    // workbench: not owned. Without its basic wrapper, board-settings wrapper or event sink the
    // window gets no title, keys, contact connections or position and never draws.
    CZBDiagTrace(CZBDiagWorkbench* workbench, QWidget* parent);
    // Releases capture and monitoring when still held (while the workbench lives).
    ~CZBDiagTrace() override;
    CZBDiagTrace(const CZBDiagTrace&) = delete;
    CZBDiagTrace& operator=(const CZBDiagTrace&) = delete;

    // What the window holds, for a look from outside.
    int boardNumber() const { return m_boardNumber; }
    bool isCaptureMode() const { return m_captureMode; }
    bool isCapturing() const { return m_sdkWindow != nullptr; }
    bool isMonitoring() const { return m_monitoring; }
    bool isDrawingMarkers() const { return m_drawMarkers; }
    // Null before the first resize.
    const QImage* picture() const { return m_picture; }
    // The last drawn point of each pointer with a stroke under way, in board units.
    QMap<int, QPoint> lastPoints() const { return m_lastPoints; }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    int markerHalfWidth() const { return m_markerHalfWidth; }
    int markerHalfHeight() const { return m_markerHalfHeight; }
    // The width of the markers' pen in board units: at least one pixel.
    int markerPenWidth() const;
    // The board's full-scale area: origin and extent of each axis.
    QRect fullScaleArea() const { return QRect(m_xOrigin, m_yOrigin, m_xExtent, m_yExtent); }

public Q_SLOTS:
    // Whitens the picture and repaints at once; the stored points stay.
    void clear();
    // Markers on or off, for those drawn from now on.
    void toggleDrawRects();
    // Capture to monitoring or back.
    void toggleContactCapture();

private Q_SLOTS:
    // x, y in board units; z is not used.
    void processXYNonProjectedDown(int x, int y, int z, int pointerId);
    void processXYNonProjectedMove(int x, int y, int z, int pointerId);
    void processXYNonProjectedUp(int x, int y, int z, int pointerId);
    void processXYDownRaw(int x, int y, int z, int pointerId);
    void processXYMoveRaw(int x, int y, int z, int pointerId);
    void processXYUpRaw(int x, int y, int z, int pointerId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A marker at the point, stored as the pointer's last point; its rectangle, grown by twice
    // the pen width, in board units.
    QRect drawPoint(QPainter& painter, const QPoint& point, int pointerId);
    // A line from the pointer's last point with markers at both ends; their rectangles' union.
    QRect drawLine(QPainter& painter, const QPoint& point, int pointerId);
    // The segment of a move or lift drawn into the picture; the rectangle it changed.
    QRect segmentTo(const QPoint& point, int pointerId);
    // The board's current tool colour and width, for the stroke that begins.
    void readTool();
    // Board units to window pixels, each product truncated toward zero.
    void scale(QRect& r) const;
    // The painter's set-up of every contact: board units onto the picture.
    void setUpPainter(QPainter& painter) const;
    // Repaints the window rectangle of a rectangle in board units.
    void repaintBoardRect(const QRect& boardRect);
    void CaptureContacts();
    void UnCaptureContacts();
    void MonitorContacts();
    void UnMonitorContacts();
    void ConfigureContacts();
    // Whether the workbench's SDK objects can still be used.
    bool sdkAlive() const;

    QPointer<CZBDiagWorkbench> m_workbench;  // not owned; null once it is gone
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    CZBSDK2* m_sdk = nullptr;
    CZBSDK2Advanced* m_sdkAdvanced = nullptr;
    CZBSDKWnd* m_sdkWindow = nullptr;  // owned; only while contacts are captured
    QObject* m_sink = nullptr;
    int m_boardNumber = 0;
    bool m_firstResize = true;
    bool m_captureMode = true;
    bool m_monitoring = false;
    QImage* m_picture = nullptr;  // owned; the window's size, RGB32
    QMap<int, QPoint> m_lastPoints;
    QColor m_toolColour = QColor(0, 0, 0);
    int m_toolWidth = 1;
    double m_xScale = 0;
    double m_yScale = 0;
    int m_markerHalfWidth = 0;
    int m_markerHalfHeight = 0;
    bool m_drawMarkers = true;
    int m_xOrigin = 0;
    int m_xExtent = 4096;
    int m_yOrigin = 0;
    int m_yExtent = 4096;
};
