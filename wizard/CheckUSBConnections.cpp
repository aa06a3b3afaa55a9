#include "CheckUSBConnections.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "TestPageSupport.h"

CheckUSBConnections::CheckUSBConnections(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Reset your cable connection."));
    initUI();
}

void CheckUSBConnections::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Unplug the USB cable at the computer, wait three seconds, and then reconnect it.</b>"), this);
    m_pPicture = TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/LaptopUSB.png"), QSize(300, 300));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, 50));
    layout->addWidget(m_pPicture);
    setLayout(layout);
}

int CheckUSBConnections::nextId() const
{
    if (CheckForNewHardware())
        return 6;
    return m_pBoardHelper->m_chosenModel == 153 ? 24 : 7;
}

bool CheckUSBConnections::CheckForNewHardware() const
{
    return TestPageSupport::CheckForNewHardware(*m_pBoardHelper);
}
