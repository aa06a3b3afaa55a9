#include "Beamora40PenCheck.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "TestPageSupport.h"

Beamora40PenCheck::Beamora40PenCheck(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Pen"));
    initUI();
    setLayout(m_pLayout);
}

void Beamora40PenCheck::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(tr("<b>Ensure that the pen is charged and on.</b>"), this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/Beamora40PenGreenLED.png"), QSize(300, 120));
    m_pWaitInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Point the pen at the projected image, and then wait for the pen's status lights to change. "
           "This might take up to 60 seconds.</b>"),
        this);
    m_pGreenLight = new QRadioButton(tr("The pen has a flashing green light"));
    m_pAmberLight = new QRadioButton(tr("The pen has a flashing amber light"));
    m_pOtherLights = new QRadioButton(tr("The pen has different status light conditions."));
    m_pGreenLight->setChecked(true);
    m_pAnswerGroup = new QButtonGroup(this);
    m_pAnswerGroup->setExclusive(true);
    m_pAnswerGroup->addButton(m_pGreenLight, GreenLight);
    m_pAnswerGroup->addButton(m_pAmberLight, AmberLight);
    m_pAnswerGroup->addButton(m_pOtherLights, OtherLights);

    m_pLayout = TestPageSupport::InstructionGrid(m_pInstruction, m_pPicture);
    m_pLayout->addWidget(m_pWaitInstruction, 4, 0, 1, 4);
    m_pLayout->addWidget(m_pGreenLight, 5, 1, 1, 3);
    m_pLayout->addWidget(m_pAmberLight, 6, 1, 1, 3);
    m_pLayout->addWidget(m_pOtherLights, 7, 1, 1, 3);
}

int Beamora40PenCheck::nextId() const
{
    switch (m_pAnswerGroup->checkedId()) {
    case AmberLight:
        return 37;
    case OtherLights:
        return 38;
    default:
        return 7;
    }
}
