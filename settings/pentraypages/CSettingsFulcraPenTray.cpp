#include "CSettingsFulcraPenTray.h"

CSettingsFulcraPenTray::CSettingsFulcraPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
