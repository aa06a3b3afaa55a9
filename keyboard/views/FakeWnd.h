#pragma once
// The stand-in of a minimised tool window: an empty frameless window that sits minimised in the
// taskbar while the tool window is hidden, and brings the tool window back when the user
// restores it. Its timers run on the GUI thread.

#include <QWidget>

class CZENTAToolWindow;

class CFakeWnd : public QWidget {
    Q_OBJECT
public:
    // Steps of the minimise, in milliseconds after the call.
    static constexpr int kShowNormalDelay = 0;
    static constexpr int kMinimizeDelay = 20;
    static constexpr int kHideToolDelay = 40;
    // Steps of the restore: the tool window shows, then the stand-in hides.
    static constexpr int kShowToolDelay = 0;
    static constexpr int kHideSelfDelay = 20;

    // Top level and frameless; the tool window is not owned.
    explicit CFakeWnd(CZENTAToolWindow* toolWindow);

    // Takes the tool window's size and position, shows normally, minimises, then hides the
    // tool window.
    void DoMinimizeFakeWindow();

    CZENTAToolWindow* m_toolWindow;

Q_SIGNALS:
    void closed();

protected:
    // Close: emits closed(), not handled. Window-state change: handled while not normal; once
    // normal with the tool window hidden, brings it back. Every other event gets no widget
    // handling: only what QObject does with it (deferred calls, timers, deletion).
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
