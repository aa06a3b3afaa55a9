#include "CorvexPen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "WizardPictures.h"

CorvexPen::CorvexPen(CBoardHelper* helper) : QtWizardPage(nullptr), m_pBoardHelper(helper)
{
    EnsureWizardPictures();
    TestPageSupport::DressPage(*this, tr("ZENTA Board W510 Series Pen"));
    initUI();
    setLayout(m_pMainLayout);
}

void CorvexPen::initUI()
{
    m_pMainLayout = new QVBoxLayout;
    auto* heading = new QLabel(tr("<b>To test the pen</b>"));
    heading->setWordWrap(true);
    auto* picture = new QLabel;
    TestPageSupport::ShowPicture(*picture, QStringLiteral(":/Resources/PenTest.png"), QSize(200, 80));
    m_pMainLayout->addWidget(heading);
    m_pMainLayout->addSpacing(20);
    m_pMainLayout->addWidget(picture);
    m_pMainLayout->addSpacing(40);
    m_pMainLayout->addWidget(new QLabel(tr("Push the pen tip with your finger.")));
    m_pMainLayout->addSpacing(40);
    m_pMainLayout->addWidget(new QLabel(tr("If the pen's light does not flash, replace the pen's battery.")));
}

int CorvexPen::nextId() const
{
    return 7;
}
