#include "Beamora60Calibration.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardHelper.h"

Beamora60Calibration::Beamora60Calibration(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    initUI();
}

void Beamora60Calibration::initUI()
{
    m_pHeading = TestPageSupport::WrappedLabel(tr("<b>Touch Detection</b>"), this);
    m_pText = TestPageSupport::WrappedLabel(tr("Press Touch Detection to optimize the light curtain."), this);
    m_pButton = new QPushButton(tr("Touch Detection"), this);
    m_pButton->setObjectName(QStringLiteral("btnCalibration"));
    connect(m_pButton, SIGNAL(clicked()), this, SLOT(on_btnCalibration_clicked()));
    setLayout(TestPageSupport::LaunchPageLayout(m_pHeading, {m_pText}, m_pButton));
}

void Beamora60Calibration::ExecutePage()
{
    setTitle(tr("Beamora 70xe interactive projector"));
}

int Beamora60Calibration::nextId() const
{
    return 7;
}

void Beamora60Calibration::on_btnCalibration_clicked()
{
    TestPageSupport::StartOrient(20, m_pBoardHelper->m_selectedBoardNumber);
}
