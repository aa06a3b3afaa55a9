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
