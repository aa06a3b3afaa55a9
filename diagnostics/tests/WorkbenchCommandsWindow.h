#pragma once
// A main window standing in for the program's in the workbench command tests: its part in saving
// the log records the names it is given and answers as told.

#include <QMainWindow>
#include <QStringList>

class WorkbenchCommandsWindow : public QMainWindow {
    Q_OBJECT
public:
    WorkbenchCommandsWindow();
    ~WorkbenchCommandsWindow() override;

    // Reached by name, as the program's main window is.
    Q_INVOKABLE bool saveLogFileAs(QString fileName);

    QStringList savedNames;
    bool saveAnswer = true;
};
