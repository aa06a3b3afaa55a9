#include "CSettingsSlatePenTray.h"

CSettingsSlatePenTray::CSettingsSlatePenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
