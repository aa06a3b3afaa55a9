#include "PellionConnectionType.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "TestPageSupport.h"

PellionConnectionType::PellionConnectionType(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("ZENTA Board 520 Series Interactive Whiteboard"));
    initUI();
}

void PellionConnectionType::initUI()
{
    m_pQuestion = TestPageSupport::WrappedLabel(tr("<b>What type of connection are you using?</b>"), this);
    // Siblings, so the two buttons exclude each other.
    m_pUsb = new QRadioButton(tr("USB connection"), this);
    m_pUsb->setChecked(true);
    m_pExtender = new QRadioButton(tr("ZBX520 LNK4-RM"), this);
    m_pUsbPicture = TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/CableUSB.png"), QSize(100, 100));
    m_pExtenderPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/CableExtender.png"), QSize(90, 90));
    QGridLayout* layout = new QGridLayout;
    layout->addWidget(m_pQuestion, 0, 0, 1, 2);
    layout->addWidget(m_pUsb, 1, 0);
    layout->addWidget(m_pExtender, 1, 1);
    layout->addWidget(m_pUsbPicture, 2, 0);
    layout->addWidget(m_pExtenderPicture, 2, 1);
    setLayout(layout);
}

int PellionConnectionType::nextId() const
{
    return m_pUsb->isChecked() ? 3 : 19;
}
