#include "PellionXT.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "TestPageSupport.h"

PellionXT::PellionXT(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this,
                               tr("Cat 5 to USB Extender for the ZENTA Board 520 Series Interactive Whiteboard"));
    initUI();
}

void PellionXT::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Disconnect the USB cable from the computer, connect the extender to the interactive whiteboard, wait "
           "three seconds, and then connect the extender's USB plug to the computer.</b>"),
        this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/ExtenderConnectionWithBoard.png"),
                                      QSize(180, 260));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addWidget(m_pPicture, 0, Qt::AlignHCenter);
    setLayout(layout);
}

int PellionXT::nextId() const
{
    return CheckForNewHardware() ? 6 : 7;
}

bool PellionXT::CheckForNewHardware() const
{
    return TestPageSupport::CheckForNewHardware(*m_pBoardHelper);
}
