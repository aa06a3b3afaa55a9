#include "CButtonCustomization.h"

#include "CIconStripTool.h"
#include "CZentaBoard.h"

CModalBoardPage::CModalBoardPage(int resourceID, QWidget* parent) : CPage(parent)
{
    m_nResourceID = resourceID;
    m_bModal = true;
}

CButtonCustomization::CButtonCustomization(QWidget* parent, int resourceID) : CModalBoardPage(resourceID, parent)
{
}

void CustomizeEraserDialog::SetBoard(boost::shared_ptr<CZentaBoard> board, boost::shared_ptr<CIconStripTool> tool)
{
    m_board = board;
    m_tool = tool;
}
