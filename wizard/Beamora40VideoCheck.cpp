#include "Beamora40VideoCheck.h"

#include <QGridLayout>
#include <QLabel>

#include "TestPageSupport.h"

Beamora40VideoCheck::Beamora40VideoCheck(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Video signal"));
    initUI();
    setLayout(m_pLayout);
}

void Beamora40VideoCheck::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Ensure that the projector is synced with the video signal from the connected computer.</b>"), this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/Beamora40Video.png"), QSize(300, 235));
    m_pLayout = TestPageSupport::InstructionGrid(m_pInstruction, m_pPicture);
}

int Beamora40VideoCheck::nextId() const
{
    return 36;
}
