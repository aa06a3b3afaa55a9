#include "Beamora60FirstTimeSetup.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardHelper.h"

Beamora60FirstTimeSetup::Beamora60FirstTimeSetup(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    initUI();
}

void Beamora60FirstTimeSetup::initUI()
{
    m_pHeading = TestPageSupport::WrappedLabel(tr("<b>Orientation</b>"), this);
    m_pText = TestPageSupport::WrappedLabel(tr("Press Veraze to orient the projector."), this);
    m_pButton = new QPushButton(tr("Veraze"), this);
    m_pButton->setObjectName(QStringLiteral("btnFirstTimeSetup"));
    connect(m_pButton, SIGNAL(clicked()), this, SLOT(on_btnFirstTimeSetup_clicked()));
    setLayout(TestPageSupport::LaunchPageLayout(m_pHeading, {m_pText}, m_pButton));
}

void Beamora60FirstTimeSetup::ExecutePage()
{
    setTitle(tr("Beamora 70xe interactive projector"));
}

int Beamora60FirstTimeSetup::nextId() const
{
    return 7;
}

void Beamora60FirstTimeSetup::on_btnFirstTimeSetup_clicked()
{
    TestPageSupport::StartOrient(19, m_pBoardHelper->m_selectedBoardNumber);
}
