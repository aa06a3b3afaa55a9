#include "CSettingsOrient.h"

CSettingsOrient::CSettingsOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
