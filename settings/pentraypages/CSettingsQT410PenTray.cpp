#include "CSettingsQT410PenTray.h"

CSettingsQT410PenTray::CSettingsQT410PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
