#include "Beamora40VideoImageCheck.h"

#include <QGridLayout>
#include <QLabel>

#include "TestPageSupport.h"

Beamora40VideoImageCheck::Beamora40VideoImageCheck(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Video image"));
    initUI();
    setLayout(m_pLayout);
}

void Beamora40VideoImageCheck::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(tr("<b>Ensure that the projector is projecting an image. The Power "
                                                      "light should be green and the Service light should be off.</b>"),
        this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/Beamora40VideoImage.png"), QSize(300, 235));
    m_pLayout = TestPageSupport::InstructionGrid(m_pInstruction, m_pPicture);
}

int Beamora40VideoImageCheck::nextId() const
{
    return 35;
}
