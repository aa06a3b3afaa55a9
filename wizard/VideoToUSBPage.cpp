#include "VideoToUSBPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardHelper.h"

VideoToUSBPage::VideoToUSBPage(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    initUI();
}

void VideoToUSBPage::initUI()
{
    m_pHeading = TestPageSupport::WrappedLabel(tr("<b>Touch input Settings</b>"), this);
    m_pText = TestPageSupport::WrappedLabel(tr("You're unable to receive touch input on this computer with the current "
                                               "interactive display configuration."),
                                            this);
    m_pSecondText = TestPageSupport::WrappedLabel(tr("Press Touch Input Settings to change the configuration."), this);
    m_pButton = new QPushButton(tr("Touch Input Settings"), this);
    m_pButton->setObjectName(QStringLiteral("btnVideoToUSB"));
    connect(m_pButton, SIGNAL(clicked()), this, SLOT(on_btnVideoToUSB_clicked()));
    setLayout(TestPageSupport::LaunchPageLayout(m_pHeading, {m_pText, m_pSecondText}, m_pButton));
}

void VideoToUSBPage::ExecutePage()
{
    setTitle(tr("ZENTA Board interactive display"));
    RegisterEventHandlers(*m_pBoardHelper, *this);
}

int VideoToUSBPage::nextId() const
{
    return 7;
}

void VideoToUSBPage::on_btnVideoToUSB_clicked()
{
    TestPageSupport::StartVideoToUSB();
}
