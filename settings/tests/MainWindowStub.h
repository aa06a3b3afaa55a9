#pragma once
// A main window for the tabs that call it: counts the table orientation starts it is asked for.

#include <QWidget>

namespace main_window_stub {

class MainWindowStub : public QWidget {
    Q_OBJECT
public:
    int tableOrientStarts = 0;

public Q_SLOTS:
    bool launchTableOrient()
    {
        ++tableOrientStarts;
        return false;
    }
};

}  // namespace main_window_stub
