#include "Beamora40PowerCheck.h"

#include <QGridLayout>
#include <QLabel>

#include "TestPageSupport.h"

Beamora40PowerCheck::Beamora40PowerCheck(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Projector lamp power"));
    initUI();
    setLayout(m_pLayout);
}

void Beamora40PowerCheck::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(tr("<b>Ensure that the projector lamp is on.</b>"), this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/Beamora40VideoImage.png"), QSize(300, 235));
    m_pLayout = TestPageSupport::InstructionGrid(m_pInstruction, m_pPicture);
}

int Beamora40PowerCheck::nextId() const
{
    return 3;
}
