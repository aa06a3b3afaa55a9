#include "CZBSettingWidget.h"

#include "CZBDiagWorkbench.h"

CZBSettingWidget::CZBSettingWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent),
      m_parent(parent),
      m_workbench(workbench),
      m_boardSettings(workbench->ZBSDK2BoardSettings()),
      m_advanced(workbench->ZBSDK2Advanced()),
      m_utils(workbench->diagUtils())
{
}

CZBSettingWidget::~CZBSettingWidget() = default;

void CZBSettingWidget::updateListForTableWidget() {}
void CZBSettingWidget::updateIconForTableWidget() {}
void CZBSettingWidget::updateBoardSelection(QModelIndex, QModelIndex) {}
void CZBSettingWidget::ignoreDoubleClick(const QModelIndex&) {}
void CZBSettingWidget::runOrient() {}
void CZBSettingWidget::changeProjectedMode() {}
void CZBSettingWidget::launchComPortDlg() {}
void CZBSettingWidget::removeComPort() {}
void CZBSettingWidget::createLayout() {}
void CZBSettingWidget::fillStatusTexts() {}
void CZBSettingWidget::updateStatusAndModeGroups() {}
void CZBSettingWidget::updateBoardStatus() {}
void CZBSettingWidget::updateBoardMode() {}
QString CZBSettingWidget::getBoardStatusMessage(ZB_BOARD_STATUS) const { return QString(); }
bool CZBSettingWidget::launchTableOrient() { return false; }
CZBDiagBoardProperty* CZBSettingWidget::selectedBoard() const { return nullptr; }
unsigned char CZBSettingWidget::selectedModel() const { return 0; }
QString CZBSettingWidget::modeIconName(const CZBDiagBoardProperty&) { return QString(); }
