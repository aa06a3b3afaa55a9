#include "CSettingsHardware.h"

CSettingsHardware::CSettingsHardware(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
