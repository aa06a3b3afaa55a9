#include "Beamora40OSDCheck.h"

#include <QGridLayout>
#include <QLabel>

#include "TestPageSupport.h"

Beamora40OSDCheck::Beamora40OSDCheck(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Interactivity"));
    initUI();
    setLayout(m_pLayout);
}

void Beamora40OSDCheck::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Ensure that the Interactive function is on in the on-screen display menu.</b>"), this);
    m_pPicture = TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/Beamora40OSD.png"), QSize(300, 235));
    m_pLayout = TestPageSupport::InstructionGrid(m_pInstruction, m_pPicture);
}

int Beamora40OSDCheck::nextId() const
{
    return 7;
}
