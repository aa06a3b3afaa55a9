#include "CSettingsOutput.h"

CSettingsOutput::CSettingsOutput(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
