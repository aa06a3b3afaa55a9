#include "CSettingsZBRPenTray.h"

CSettingsZBRPenTray::CSettingsZBRPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
