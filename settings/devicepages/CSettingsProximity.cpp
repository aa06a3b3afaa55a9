#include "CSettingsProximity.h"

#include "SettingsGroups.h"

CSettingsProximity::CSettingsProximity(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}

void CSettingsProximity::SetDefaultSettings(tag_PROXIMITY_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings proximity"));
}
