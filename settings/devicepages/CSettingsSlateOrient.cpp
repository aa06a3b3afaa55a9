#include "CSettingsSlateOrient.h"

CSettingsSlateOrient::CSettingsSlateOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
