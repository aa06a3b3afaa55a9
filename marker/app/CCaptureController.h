#pragma once
// The capture of the inked screen for the lesson program Quillon. A capture photographs X screen
// 0 whole (the ink layer is on it), writes the photograph as a PNG file ("QLKTemp", ".png") and
// an image annotation of it as a gallery item package ("CaptureTemp", ".galleryitem"), both new
// owner-only files of the private temporary folder that nothing deletes, and puts the package's
// URL on the clipboard marked "application/marker-screen-capture". Then Quillon is told to paste
// it: a running Quillon gets "UM_BOARE_MARKER_PASTE" with the integer 1 a second later (when it
// has gone by then, the problem message comes a further second later); otherwise Quillon is
// started with "--capture" and the thread blocks for the start wait (FixedWait).
//
// A capture whose grab, PNG file or package fails stops with a line on standard error: no capture
// file left, the clipboard as it was, nothing started or posted.
//
// The delays are single-shot QTimers named kNotifyTimerName and kAlertTimerName, children of the
// view, so they end with the controller; each is deleted once it fired.
//
// Threads: GUI thread only.

#include <QObject>
#include <QPointer>

#include "CBoardToolsLauncher.h"
#include "CPoint.h"

class CCaptureView;
class QTimer;
class QWidget;

class CCaptureController : public QObject {
    Q_OBJECT

public:
    static const char kClipboardFormat[];
    static const wchar_t kQuillonClass[];
    static const wchar_t kPasteMessage[];
    static const char kNotifyTimerName[];
    static const char kAlertTimerName[];
    // The delay of the paste message and of the problem message after it.
    static constexpr int kNotifyDelayMs = 1000;
    // How long the thread blocks after Quillon was started.
    static constexpr unsigned long kStartWaitMs = 4000;

    // The view is made with `parent` as its parent.
    explicit CCaptureController(QWidget* parent);
    ~CCaptureController() override;
    CCaptureController(const CCaptureController&) = delete;
    CCaptureController& operator=(const CCaptureController&) = delete;

    // The whole capture; the point is not used.
    void CaptureScreen(CPoint point);
    void InnerCaptureScreen(CPoint point);
    // Grab, files and clipboard; true when all were made. False without a view.
    bool CaptureScreenToGalleryItem(CPoint point);
    // Whether a process of this user has "quillon" in its command name.
    bool IsQuillonRunning();
    // Starts Quillon with "--capture", minimised, unless it runs; true when it runs or was started.
    // False without a view.
    bool StartQuillon();

public Q_SLOTS:
    // Posts the paste message to a running Quillon and returns whether it was written; otherwise
    // arms the problem message and returns false. False without a view.
    bool NotifyQuillonOfCapture();

private:
    // A started single-shot timer of kNotifyDelayMs, a child of the view named `name`, that
    // deletes itself once it fired.
    QTimer* StartDelay(const char* name);

    CBoardToolsLauncher m_launcher;
    // Owned; a view that its parent took down with itself is not deleted again.
    QPointer<CCaptureView> m_pView;
};
