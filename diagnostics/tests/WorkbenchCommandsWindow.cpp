#include "WorkbenchCommandsWindow.h"

WorkbenchCommandsWindow::WorkbenchCommandsWindow() = default;

WorkbenchCommandsWindow::~WorkbenchCommandsWindow() = default;

bool WorkbenchCommandsWindow::saveLogFileAs(QString fileName)
{
    savedNames.append(fileName);
    return saveAnswer;
}
