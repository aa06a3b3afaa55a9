#include "CSettingsPenTray.h"

#include "SettingsGroups.h"

CSettingsPenTray::CSettingsPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}

void CSettingsPenTray::AdjustControlsForNoBoard()
{
    Record(QStringLiteral("AdjustControlsForNoBoard"));
}
