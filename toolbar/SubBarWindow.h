#pragma once
// The window of the context sub-bar, without its bars yet: a frameless window on top and outside
// the window manager that the toolbar controller shows, hides and moves along with the tab.
// GUI thread only.

#include <QWidget>

class SubBarWindow : public QWidget {
public:
    SubBarWindow() : QWidget(nullptr)
    {
        setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    }
};
