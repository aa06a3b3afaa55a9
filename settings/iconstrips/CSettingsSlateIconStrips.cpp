#include "CSettingsSlateIconStrips.h"

CSettingsSlateIconStrips::CSettingsSlateIconStrips(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
