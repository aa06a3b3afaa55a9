#include "SystemTestPage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace system_test_page {

constexpr int kErrorReply = 129;
constexpr unsigned char kErrorQuery = 0x81;
constexpr unsigned char kReset = 0x83;

bool IsBack(int status)
{
    return status == 0 || status == 11 || status == 13;
}

}  // namespace system_test_page

SystemTestPage::SystemTestPage(CBoardHelper* helper, QWidget* parent, const char* context)
    : QtWizardPage(parent), m_pBoardHelper(helper), m_context(context)
{
    TestPageSupport::DressPage(*this, QString());
    m_pErrorsTimer = new QTimer(this);
    m_pErrorsTimer->setSingleShot(true);
    connect(m_pErrorsTimer, SIGNAL(timeout()), this, SLOT(OnRunErrorsTimer()));
    m_pResetTimer = new QTimer(this);
    connect(m_pResetTimer, SIGNAL(timeout()), this, SLOT(OnRunResetTimer()));
    m_nResetPolls = 0;
    initUI();
    setLayout(m_pMainLayout);
    connect(m_pTestButton, SIGNAL(clicked()), this, SLOT(runErrors()));
    connect(m_pResetButton, SIGNAL(clicked()), this, SLOT(runReset()));
    connect(this, SIGNAL(CheckErrors(QByteArray, int)), this, SLOT(OnCheckErrors(QByteArray, int)));
}

void SystemTestPage::initUI()
{
    m_pMainLayout = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    m_pTitleLabel = new QLabel(Text("<b>System test</b>"));
    m_pTitleLabel->setWordWrap(true);
    m_pTestButton = new QPushButton(Text("Test"));
    m_pResetButton = new QPushButton(Text("Reset"));
    m_pResetButton->setEnabled(false);
    row->addWidget(m_pTitleLabel);
    row->addWidget(m_pTestButton);
    row->addWidget(m_pResetButton);
    m_pResultView = new QTextEdit;
    m_pResultView->setReadOnly(true);
    m_pMainLayout->addLayout(row);
    m_pMainLayout->addWidget(m_pResultView);
}

void SystemTestPage::cleanupPage()
{
    QtWizardPage::cleanupPage();
}

bool SystemTestPage::validatePage()
{
    return true;
}

int SystemTestPage::SelectedBoard() const
{
    return m_pBoardHelper->m_selectedBoardNumber;
}

void SystemTestPage::Append(const QString& line)
{
    m_pResultView->append(line);
}

QString SystemTestPage::Text(const char* source) const
{
    return QCoreApplication::translate(m_context, source);
}

void SystemTestPage::RegisterPage()
{
    RegisterEventHandlers(*m_pBoardHelper, *this);
}

void SystemTestPage::ResetPage()
{
    m_pResultView->clear();
    m_pTestButton->setEnabled(true);
    m_pResetButton->setEnabled(false);
    ClearFlags();
    m_nResetPolls = 0;
}

void SystemTestPage::SendCommand(unsigned char command, unsigned char last)
{
    unsigned char type = 0;
    // A board without a device type gets nothing: a query then ends by its time-out.
    if (!DeviceType(type))
        return;
    unsigned char bytes[4] = {command, type, 0x00, last};
    m_pBoardHelper->m_pSDKTest->ZBSDKSendRawDataToController(SelectedBoard(), 0, bytes, 4);
}

void SystemTestPage::RequestReplies(bool send)
{
    unsigned char type = 0;
    if (send ? !DeviceType(type) : !m_bRepliesRequested)
        return;
    m_bRepliesRequested = send;
    m_pBoardHelper->m_pSDKDiag->ZBSDKRequestRawData(SelectedBoard(), system_test_page::kErrorReply, send);
}

void SystemTestPage::runErrors()
{
    ClearFlags();
    m_pTestButton->setEnabled(false);
    m_pResetButton->setEnabled(false);
    m_pResultView->clear();
    Append(Text("Testing..."));
    m_pErrorsTimer->start(m_nErrorsTimeoutMs);
    RequestReplies(true);
    SendCommand(system_test_page::kErrorQuery, 0xFF);
}

void SystemTestPage::OnRawDataFromController(int board, int rawId, unsigned char* data, int length)
{
    (void)board;
    if (rawId != system_test_page::kErrorReply || !data || length < 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(data), length);
    Q_EMIT CheckErrors(bytes, length);
}

void SystemTestPage::EndQuery(const QString& verdict)
{
    m_pErrorsTimer->stop();
    if (verdict.isEmpty()) {
        Append(Text("<b>No errors found.</b>"));
        m_pTestButton->setEnabled(true);
    } else {
        Append(verdict);
        m_pResetButton->setEnabled(true);
        m_pTestButton->setEnabled(true);
    }
    RequestReplies(false);
}

void SystemTestPage::runReset()
{
    m_pTestButton->setEnabled(false);
    m_pResetButton->setEnabled(false);
    m_pResultView->clear();
    Append(Text("Resetting..."));
    SendCommand(system_test_page::kReset, 0x01);
    m_nResetPolls = 0;
    m_pResetTimer->start(m_nResetPollMs);
}

void SystemTestPage::OnRunResetTimer()
{
    if (system_test_page::IsBack(m_pBoardHelper->m_pSDKAdvanced->ZBSDKGetBoardStatus(SelectedBoard()))) {
        m_pResetTimer->stop();
        m_pTestButton->setEnabled(true);
        m_pResetButton->setEnabled(true);
        Append(Text("<b>Reset successful.</b>"));
        return;
    }
    if (++m_nResetPolls >= kResetPollsGivenUp) {
        m_pResetTimer->stop();
        Append(Text("<b>Unable to reset.</b>"));
        m_pTestButton->setEnabled(true);
        m_pResetButton->setEnabled(true);
    }
}
