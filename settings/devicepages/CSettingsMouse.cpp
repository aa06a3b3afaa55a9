#include "CSettingsMouse.h"

CSettingsMouse::CSettingsMouse(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
