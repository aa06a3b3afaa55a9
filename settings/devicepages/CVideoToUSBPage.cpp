#include "CVideoToUSBPage.h"

CVideoToUSBPage::CVideoToUSBPage(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CLeastTab(board, title, parent)
{
}
