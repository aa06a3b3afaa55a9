#include "CSettingsPodiumPenTray.h"

CSettingsPodiumPenTray::CSettingsPodiumPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
