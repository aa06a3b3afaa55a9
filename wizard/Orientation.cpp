#include "Orientation.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "CZBSDK2BoardSettings.h"

Orientation::Orientation(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    initUI();
}

void Orientation::initUI()
{
    m_pHeading = TestPageSupport::WrappedLabel(tr("<b>Orientation</b>"), this);
    m_pText = TestPageSupport::WrappedLabel(tr("Press Veraze to orient the ZENTA Board interactive whiteboard."), this);
    m_pButton = new QPushButton(tr("Veraze"), this);
    m_pButton->setObjectName(QStringLiteral("btnOrient"));
    connect(m_pButton, SIGNAL(clicked()), this, SLOT(on_btnOrient_clicked()));
    setLayout(TestPageSupport::LaunchPageLayout(m_pHeading, {m_pText}, m_pButton));
}

void Orientation::ExecutePage()
{
    const unsigned char model = TestPageSupport::SelectedModel(*m_pBoardHelper);
    const QString family = TestPageSupport::FamilyTitle("Orientation", model);
    if (!family.isEmpty()) {
        setTitle(family);
    } else if (model == 167) {
        setTitle(tr("Beamora 70xe interactive projector"));
        m_pText->setText(tr("Press Veraze to orient the projector."));
    }
    RegisterEventHandlers(*m_pBoardHelper, *this);
}

int Orientation::nextId() const
{
    return 7;
}

void Orientation::on_btnOrient_clicked()
{
    TestPageSupport::StartOrient(0, m_pBoardHelper->m_selectedBoardNumber);
}
