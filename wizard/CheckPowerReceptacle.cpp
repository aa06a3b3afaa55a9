#include "CheckPowerReceptacle.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "TestPageSupport.h"

CheckPowerReceptacle::CheckPowerReceptacle(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("The interactive whiteboard isn't responding to touch."));
    initUI();
}

void CheckPowerReceptacle::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Ensure that the power cable is connected to the correct receptacle on the back of the pen tray.</b>"),
        this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/PellionPowerReceptacle.png"), QSize(200, 200));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    layout->addWidget(m_pPicture);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    setLayout(layout);
}

int CheckPowerReceptacle::nextId() const
{
    return CheckForNewHardware() ? 6 : 7;
}

bool CheckPowerReceptacle::CheckForNewHardware() const
{
    return TestPageSupport::CheckForNewHardware(*m_pBoardHelper);
}
