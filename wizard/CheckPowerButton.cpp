#include "CheckPowerButton.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "TestPageSupport.h"

CheckPowerButton::CheckPowerButton(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("The interactive whiteboard isn't responding to touch."));
    initUI();
}

void CheckPowerButton::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>If the Power button and the Ready light are both off, disconnect and then connect the power cable, and "
           "then wait until the Power button and the Ready light are both on.</b>"),
        this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/Power_Buttons_Off.png"), QSize(200, 200));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    layout->addWidget(m_pPicture);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    setLayout(layout);
}

int CheckPowerButton::nextId() const
{
    return CheckForNewHardware() ? 6 : 25;
}

bool CheckPowerButton::CheckForNewHardware() const
{
    return TestPageSupport::CheckForNewHardware(*m_pBoardHelper);
}
