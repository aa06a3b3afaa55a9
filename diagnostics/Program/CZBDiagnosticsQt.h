#pragma once
// The diagnostics program's main window: owns the workbench and shows its menu bar, tool bar,
// status bar and central widget as its own; follows the board service's log file in the
// workbench's log view (its last 102400 bytes at first, then whatever is appended); remembers
// its position and size in the program's settings; on closing offers to set the service's trace
// flags back to normal (1).
//
// Log view states: waiting for the log path (asked of the service at every update tick until it
// answers), then following the file (opened, read from the last size on and closed at every
// tick). Ticks come from the update timer (CZBDiagTiming::MainWindowUpdate); a second timer
// (CZBDiagTiming::SdkConnectionCheck) stops itself at its first tick.
//
// Threads: GUI thread only. getLogFilePath() blocks that thread until the service answers or the
// SDK's time limit passes.

#include <QMainWindow>
#include <QString>
#include <QtGlobal>

class QCloseEvent;
class QFile;
class QHideEvent;
class QShowEvent;
class QTextEdit;
class QTimer;
class CZBDiagUtils;
class CZBDiagWorkbench;

class CZBDiagnosticsQt : public QMainWindow {
    Q_OBJECT

public:
    // Names the Qt application's organisation and application, sets the window's icon and
    // title, builds the workbench (which finds the service), shows the log when the service
    // names its file, starts both timers and restores the saved geometry.
    CZBDiagnosticsQt();
    // Stops the update timer, then deletes both timers, the log file and the workbench.
    ~CZBDiagnosticsQt() override;
    CZBDiagnosticsQt(const CZBDiagnosticsQt&) = delete;
    CZBDiagnosticsQt& operator=(const CZBDiagnosticsQt&) = delete;

    CZBDiagWorkbench* workbench() const { return m_workbench; }

    // Copies the service's log file to fileName, replacing a file of that name. Without a known
    // or existing log file: a warning box ("Application", "The original log file doesn't
    // exist.") and true, nothing written. Else the copy's result. Invokable by name, so that the
    // workbench's "Save as..." command reaches it through its main-window pointer.
    Q_INVOKABLE bool saveLogFileAs(QString fileName);
    // The service's log file path; empty while the service does not answer.
    QString getLogFilePath();
    // The first fill: the file's last 102400 bytes (all of a smaller file), trimmed, as one
    // block. False when the file cannot be opened (the next tick tries again).
    bool displayZBLogFile();
    // A later update: what was appended since the last read; a file that shrank (cleared or
    // replaced) empties the view and fills it again as the first fill does. Scrolls to the end.
    void updateLogWindow();

public Q_SLOTS:
    // The update tick: asks for the log path while unknown, else follows the file; then lets
    // the workbench notice a lost service.
    void updateZBDiag();
    // Stops the second timer.
    void checkForSDKConnection();

protected:
    // Saves position and size; asks to set the trace flags back to 1 unless they are 1.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void init();
    void setTimer();
    void restoreWindowGeometry();
    // Seeks the open log file's stream as the first fill does and reads to the end, trimmed,
    // without carriage returns; a last line without its end while the file grows is left unread.
    QString readLogFrom(qint64 position);
    // Appends the text read as a paragraph of its own; nothing for no text.
    void appendToView(const QString& text);

    CZBDiagWorkbench* m_workbench = nullptr;
    CZBDiagUtils* m_utils = nullptr;  // the workbench's
    QTextEdit* m_logView = nullptr;   // the workbench's
    QTimer* m_updateTimer = nullptr;
    QTimer* m_secondTimer = nullptr;
    bool m_logPathKnown = false;
    QString m_logFilePath;
    QFile* m_logFile = nullptr;
    qint64 m_lastSize = 0;  // the log shown up to here
    qint64 m_readEnd = 0;   // the log read up to here, a line still being written included
};
