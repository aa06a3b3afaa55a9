#pragma once
// Panel of the display tool bar device: switches, inputs, volume, brightness and contrast of the projector or display attached to a board.
//
// Threads: GUI thread only.

#include <QWidget>

class QPushButton;
class CZBDiagWorkbench;

class CZBQuintrelWidget : public QWidget {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBQuintrelWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // The board that the display tool bar requests address.
    void setCurrentBoardNumber(int board) { m_boardNumber = board; }
    int currentBoardNumber() const { return m_boardNumber; }

protected:
    CZBDiagWorkbench* m_workbench;
    int m_boardNumber = 0;
};
