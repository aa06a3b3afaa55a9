#include "CSelectBoardPage.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimerEvent>

#include "CBoardDisplayWidget.h"
#include "CBoardList.h"
#include "CZentaBoard.h"
#include "SignalWiring.h"

namespace {
const int kSelectPageHighlightMs = 1500;
}

void Ui_CSelectBoardPageClass::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CSelectBoardPageClass"));
    page->resize(550, 484);
    hboxLayout = new QHBoxLayout(page);
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(11, 11, 11, 11);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    viewBoardFrame = new QFrame(page);
    viewBoardFrame->setObjectName(QStringLiteral("viewBoardFrame"));
    viewBoardFrame->setFrameShape(QFrame::StyledPanel);
    viewBoardFrame->setFrameShadow(QFrame::Raised);
    hboxLayout->addWidget(viewBoardFrame);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CSelectBoardPageClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QApplication::translate("CSelectBoardPageClass", "CSelectBoardPage"));
}

CSelectBoardPage::CSelectBoardPage(boost::shared_ptr<CBoardList> boards, QWidget* parent) : CPage(parent)
{
    m_nResourceID = 100;
    init(boards);
    fillChildrenList(boards);
    m_nTouchedBoard = -1;
}

void CSelectBoardPage::init(boost::shared_ptr<CBoardList> boards)
{
    ui.setupUi(this);
    m_boardDisplay = new CBoardDisplayWidget(boards, this);
    zbsettings::Wire(m_boardDisplay, SIGNAL(LaunchSettingsPage( UINT, int )), this,
                     SLOT(boardSelected( UINT, int )));
    zbsettings::Wire(m_boardDisplay, SIGNAL(LaunchWizard()), this, SLOT(onLaunchWizard()));
    QScrollArea* scrollArea = new QScrollArea(this);
    scrollArea->setGeometry(1, 0, width() - 1, height());
    scrollArea->setBackgroundRole(QPalette::Base);
    scrollArea->setFrameStyle(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidget(m_boardDisplay);
}

void CSelectBoardPage::fillChildrenList(boost::shared_ptr<CBoardList> boards)
{
    m_children.clear();
    if (!m_bServiceConnected)
        return;
    const int count = boards ? boards->count() : -1;
    if (count < 2)
        return;
    for (int i = 0; i < count; ++i) {
        boost::shared_ptr<CZentaBoard> board = boards->objectAtIndex(i);
        if (board)
            m_children.append(100 + board->getBoardNumber());
    }
}

void CSelectBoardPage::SetBoardList(boost::shared_ptr<CBoardList> boards)
{
    m_boardDisplay->SetBoardList(boards);
    fillChildrenList(boards);
}

void CSelectBoardPage::SetServiceConnection(bool connected)
{
    m_bServiceConnected = connected;
    m_boardDisplay->SetServiceConnection(connected);
}

void CSelectBoardPage::Update()
{
    m_boardDisplay->update();
    repaint();
}

void CSelectBoardPage::BoardTouched(int boardNumber)
{
    if (m_nTouchedBoard >= 0)
        HighlightBoard(m_nTouchedBoard, false);
    m_nTouchedBoard = boardNumber;
    if (boardNumber < 0)
        return;
    if (m_nTimerID)
        killTimer(m_nTimerID);
    m_nTimerID = startTimer(kSelectPageHighlightMs);
    HighlightBoard(boardNumber, true);
}

void CSelectBoardPage::HighlightBoard(int boardNumber, bool on)
{
    if (m_boardDisplay)
        m_boardDisplay->HighlightBoard(boardNumber, on);
}

void CSelectBoardPage::timerEvent(QTimerEvent* event)
{
    killTimer(event->timerId());
    if (event->timerId() == m_nTimerID)
        m_nTimerID = 0;
    HighlightBoard(m_nTouchedBoard, false);
    m_nTouchedBoard = -1;
}

void CSelectBoardPage::boardSelected(UINT boardID, int settingsPageIndex)
{
    Q_EMIT LaunchSettingsPage(boardID, settingsPageIndex);
}

void CSelectBoardPage::onLaunchWizard()
{
    Q_EMIT CustomizeControlSelected(11, 0, 0);
}
