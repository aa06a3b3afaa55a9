#pragma once
// The service's Qt application object (GUI mode: it needs an X display) with its idle timer.

#include <QApplication>
#include <QBasicTimer>

#include "CIdleTick.h"

class CMyApplication : public QApplication {
    Q_OBJECT
public:
    static constexpr int kIdleIntervalMs = 100;

    // The idle timer is not started yet.
    CMyApplication(int& argc, char** argv);

    // Starts the idle timer with a 100 ms interval.
    void CreateIdleTask();

public Q_SLOTS:
    // The desktop's size changed: tells the legacy window of the new geometry of `screen`.
    void OnResized(int screen);

protected:
    // Every timer event that reaches the application object runs an idle tick.
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_idleTimer;
    CIdleTick m_idleTick;
};

// The one application object, made by main and never deleted.
extern CMyApplication* pMyApp_G;
