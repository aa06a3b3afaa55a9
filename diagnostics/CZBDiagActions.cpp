#include "CZBDiagActions.h"

#include <QAction>
#include <QActionGroup>

#include "CZBDiagWorkbench.h"

CZBDiagActions::CZBDiagActions(CZBDiagWorkbench* workbench) : QObject(workbench)
{
    QWidget* window = workbench->mainWindow();
    m_serviceGroup = new QActionGroup(this);
    m_startAction = new QAction(tr("Start"), window);
    m_startAction->setStatusTip(tr("Start ZENTA Board Service"));
    m_serviceGroup->addAction(m_startAction);
    m_stopAction = new QAction(tr("Stop"), window);
    m_stopAction->setStatusTip(tr("Stop ZENTA Board Service"));
    m_serviceGroup->addAction(m_stopAction);
    m_processedDataAction = new QAction(tr("Show Processed Data"), window);
    m_processedDataAction->setStatusTip(tr("Show processed data messages"));
    m_processedDataAction->setCheckable(true);
    m_toolbarEraserAction = indicator("Eraser Indicator");
    m_toolbarBlackPenAction = indicator("Black Pen Indicator");
    m_toolbarBluePenAction = indicator("Blue Pen Indicator");
    m_toolbarRedPenAction = indicator("Red Pen Indicator");
    m_toolbarGreenPenAction = indicator("Green Pen Indicator");
}

QAction* CZBDiagActions::indicator(const char* text)
{
    auto* action = new QAction(tr(text), static_cast<CZBDiagWorkbench*>(parent())->mainWindow());
    action->setStatusTip(tr(text));
    action->setCheckable(false);
    return action;
}
