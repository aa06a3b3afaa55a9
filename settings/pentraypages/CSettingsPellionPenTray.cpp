#include "CSettingsPellionPenTray.h"

CSettingsPellionPenTray::CSettingsPellionPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
