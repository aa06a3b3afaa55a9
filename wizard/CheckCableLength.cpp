#include "CheckCableLength.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "TestPageSupport.h"

namespace CheckCableLengthPage {

struct Cabling {
    const char* picture;
    QSize bound;
    int gap;
};

// The cabling picture of the product chosen.
Cabling CablingFor(unsigned char model, bool zidConnected)
{
    if (model == 167)
        return zidConnected ? Cabling{":/Resources/MaxCablingBeamora60_ZID.png", QSize(360, 300), 10}
                            : Cabling{":/Resources/MaxCablingBeamora60.png", QSize(400, 300), 40};
    if (model == 166)
        return {":/Resources/MaxCablingYF55.png", QSize(360, 360), 50};
    return {":/Resources/350seriesLess5.png", QSize(360, 360), 50};
}

}  // namespace CheckCableLengthPage

CheckCableLength::CheckCableLength(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Check the length of the cable."));
    initUI();
}

void CheckCableLength::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Check that your cable is not longer than the recommended maximum length.</b>"), this);
    m_pPicture = TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/350seriesLess5.png"), QSize(360, 360));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, 50));
    layout->addWidget(m_pPicture);
    setLayout(layout);
}

void CheckCableLength::ExecutePage()
{
    // The labels are the page's children and outlive their layout.
    delete layout();
    const CheckCableLengthPage::Cabling cabling =
        CheckCableLengthPage::CablingFor(m_pBoardHelper->m_chosenModel, m_pBoardHelper->m_zidConnected);
    TestPageSupport::ShowPicture(*m_pPicture, QString::fromLatin1(cabling.picture), cabling.bound);
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_pInstruction);
    layout->addItem(TestPageSupport::FixedSpacer(30, cabling.gap));
    layout->addWidget(m_pPicture);
    setLayout(layout);
}

int CheckCableLength::nextId() const
{
    return CheckForNewHardware() ? 6 : 5;
}

bool CheckCableLength::CheckForNewHardware() const
{
    return TestPageSupport::CheckForNewHardware(*m_pBoardHelper);
}
