#include "ZB6PenTray.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "CZBSDK2BoardSettings.h"
#include "TestPageSupport.h"

ZB6PenTray::ZB6PenTray(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("ZENTA Board 350 Series Pen Tray"));
    initUI();
}

void ZB6PenTray::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(tr("<b>Check your pen tray connection</b>"), this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/PenTrayConnection.png"), QSize(200, 300));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, 30));
    layout->addWidget(m_pPicture);
    setLayout(layout);
}

int ZB6PenTray::nextId() const
{
    const int board = m_pBoardHelper->m_selectedBoardNumber;
    if (m_pBoardHelper->m_pSDKBoardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT, board) == 0)
        return 7;
    // No re-check ran on this path: the new-hardware page shows the board whose tray answered.
    m_pBoardHelper->m_newBoardNumber = board;
    return 6;
}
