#pragma once
// The diagnostics program's action catalogue: one QAction per command, created with the main
// window as parent; the workbench places, wires, enables and re-icons them.
//
// Threads: GUI thread only.

#include <QObject>

class QAction;
class QActionGroup;
class CZBDiagWorkbench;

class CZBDiagActions : public QObject {
    Q_OBJECT

public:
    explicit CZBDiagActions(CZBDiagWorkbench* workbench);

    // Service group: Start and Stop of the board service.
    QAction* startAction() const { return m_startAction; }
    QAction* stopAction() const { return m_stopAction; }
    // Messages group: the processed-data entry, checkable.
    QAction* processedDataAction() const { return m_processedDataAction; }
    // The tool-bar indicators of the lifted pen-tray tool; icons set by the workbench.
    QAction* toolbarEraserAction() const { return m_toolbarEraserAction; }
    QAction* toolbarBlackPenAction() const { return m_toolbarBlackPenAction; }
    QAction* toolbarBluePenAction() const { return m_toolbarBluePenAction; }
    QAction* toolbarRedPenAction() const { return m_toolbarRedPenAction; }
    QAction* toolbarGreenPenAction() const { return m_toolbarGreenPenAction; }

private:
    QAction* indicator(const char* text);

    QActionGroup* m_serviceGroup;
    QAction* m_startAction;
    QAction* m_stopAction;
    QAction* m_processedDataAction;
    QAction* m_toolbarEraserAction;
    QAction* m_toolbarBlackPenAction;
    QAction* m_toolbarBluePenAction;
    QAction* m_toolbarRedPenAction;
    QAction* m_toolbarGreenPenAction;
};
