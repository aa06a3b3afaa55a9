#include "CorvexCableLength.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "TestPageSupport.h"

CorvexCableLength::CorvexCableLength(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Check the length of the cable."));
    initUI();
}

void CorvexCableLength::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>The cable connecting your ZENTA product to your computer must be shorter than 16' 4 3/4\" (5.0 m).</b>"),
        this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/CorvexCableLength.png"), QSize(300, 300));
    m_pNote = TestPageSupport::WrappedLabel(tr("<b>Note:</b> If you connect your ZENTA product to your laptop, connect "
                                               "your laptop to a power outlet. Do not operate your laptop in battery "
                                               "mode."),
                                            this);
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    layout->addWidget(m_pPicture);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    layout->addWidget(m_pNote);
    setLayout(layout);
}

int CorvexCableLength::nextId() const
{
    return CheckForNewHardware() ? 6 : 11;
}

bool CorvexCableLength::CheckForNewHardware() const
{
    return TestPageSupport::CheckForNewHardware(*m_pBoardHelper);
}
