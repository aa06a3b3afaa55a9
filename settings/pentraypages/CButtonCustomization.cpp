#include "CButtonCustomization.h"

#include <QComboBox>
#include <QVariant>

#include "CCustomizeButtonsController.h"
#include "CIconStripTool.h"
#include "CZentaBoard.h"

CModalBoardPage::CModalBoardPage(int resourceID, QWidget* parent) : CPage(parent)
{
    m_nResourceID = resourceID;
    m_bModal = true;
}

CButtonCustomization::CButtonCustomization(QWidget* parent, int resourceID)
    : CModalBoardPage(resourceID, parent), m_controller(new CCustomizeButtonsController)
{
    init();
}

CButtonCustomization::~CButtonCustomization() = default;

void CButtonCustomization::SetBoard(boost::shared_ptr<CZentaBoard> board)
{
    m_board = board;
    if (m_controller)
        m_controller->SetBoard(board);
    init();
}

void CButtonCustomization::init()
{
    if (!m_controller)
        return;
    m_controller->InitializeComboBoxMap();
    initializeLists();
}

void CButtonCustomization::clearComboBox(QComboBox* box)
{
    for (int i = box->count(); i > 0; --i)
        box->removeItem(i - 1);
}

void CButtonCustomization::initializeComboBox(QComboBox* box)
{
    if (!box)
        return;
    clearComboBox(box);
    if (!m_controller)
        return;
    const boost::shared_ptr<CAtlArray<CAtlString>> titles = m_controller->GetActionTitleList();
    for (unsigned i = 0; i < titles->GetCount(); ++i)
        box->addItem(QString((*titles)[i]), QVariant());
}

void CButtonCustomization::selectCurrentItem(ZBSDK_BUTTON_ACTION action, QComboBox* box)
{
    if (!box)
        return;
    const int index = m_controller ? m_controller->GetIndexOfItem(action) : -1;
    if (index >= 0)
        box->setCurrentIndex(index);
}

ZBSDK_BUTTON_ACTION CButtonCustomization::getCurrentSelection(QComboBox* box)
{
    if (!box || !m_controller)
        return ZBSDK_BUTTON_ACTION(-1);
    return m_controller->GetActionAtIndex(box->currentIndex());
}
