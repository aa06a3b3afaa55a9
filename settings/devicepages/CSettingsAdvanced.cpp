#include "CSettingsAdvanced.h"

CSettingsAdvanced::CSettingsAdvanced(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
