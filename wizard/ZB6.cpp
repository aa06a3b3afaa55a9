#include "ZB6.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "CBoardHelper.h"
#include "CZBSDK2BoardSettings.h"
#include "TestPageSupport.h"

ZB6::ZB6(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("ZENTA Board 350 Series"));
    initUI();
}

void ZB6::initUI()
{
    m_pHeading = TestPageSupport::WrappedLabel(tr("<b>Pen Tray</b>"), this);
    m_pLayout = new QGridLayout;
    m_pLayout->addWidget(m_pHeading, 0, 0, 1, 2);
    setLayout(m_pLayout);
}

void ZB6::ExecutePage()
{
    m_penTray = m_pBoardHelper->m_pSDKBoardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT,
                                                                             m_pBoardHelper->m_selectedBoardNumber);
    RemoveResultRows();
    m_detected = m_penTray != 0;
    m_pStatus = new QLabel(m_detected ? tr("Detected") : tr("Not detected"), this);
    const QString result = m_detected ? tr("<b>Hardware is detected properly</b>")
                                      : tr("<b>Does your ZENTA product have a connected pen tray?</b>");
    m_pResult = TestPageSupport::WrappedLabel(result, this);
    m_pLayout->addWidget(m_pStatus, 1, 0, 1, 2);
    m_pLayout->addWidget(m_pResult, 2, 0, 1, 2);
    if (!m_detected) {
        m_pYes = new QRadioButton(tr("Yes"), this);
        m_pYes->setChecked(true);
        m_pNo = new QRadioButton(tr("No"), this);
        m_pLayout->addWidget(m_pYes, 3, 0);
        m_pLayout->addWidget(m_pNo, 3, 1);
    }
}

void ZB6::RemoveResultRows()
{
    // A deleted widget leaves its layout.
    for (QWidget* row : {static_cast<QWidget*>(m_pStatus), static_cast<QWidget*>(m_pResult),
                         static_cast<QWidget*>(m_pYes), static_cast<QWidget*>(m_pNo)})
        delete row;
    m_pStatus = nullptr;
    m_pResult = nullptr;
    m_pYes = nullptr;
    m_pNo = nullptr;
}

int ZB6::nextId() const
{
    return !m_detected && m_pYes && m_pYes->isChecked() ? 13 : 7;
}
