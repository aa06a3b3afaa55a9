#include "CSettingsRK315PenTray.h"

CSettingsRK315PenTray::CSettingsRK315PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
