#include "Beamora60SystemTest.h"

#include <algorithm>
#include <iterator>

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace beamora60_system_test {

constexpr int kErrorReply = 129;
constexpr unsigned char kErrorQuery = 0x81;
constexpr unsigned char kReset = 0x83;
constexpr unsigned char kDeviceType = 0x68;

enum Flag { kContactSupport, kOrient, kCalibrate, kRoomLight, kPressReset, kPowerCycle };

struct Code {
    const char* text;
    Flag flag;
};

#define B60_T(text) QT_TRANSLATE_NOOP("Beamora60SystemTest", text)
const Code kCodes[] = {
    {B60_T("The touch camera did not respond."), kPowerCycle},
    {B60_T("The touch camera responded incorrectly."), kPowerCycle},
    {B60_T("The touch camera did not produce frames."), kPressReset},
    {B60_T("Internal touch system error."), kPressReset},
    {B60_T("USB connection failure."), kContactSupport},
    {B60_T("Flash memory failure."), kPressReset},
    {B60_T("Touch camera memory failure."), kContactSupport},
    {B60_T("The touch camera temperature sensor did not respond."), kContactSupport},
    {B60_T("The DSP board temperature sensor did not respond."), kContactSupport},
    {B60_T("Touch system core function failed."), kPressReset},
    {B60_T("Touch system internal error."), kPressReset},
    {B60_T("Failed to allocate memory for automatic orientation."), kPressReset},
    {B60_T("DSP failed to communicate with the projector."), kPowerCycle},
    {B60_T("The light curtain appears incorrectly aligned."), kCalibrate},
    {B60_T("The light curtain appears dimmer than expected."), kCalibrate},
    {B60_T("The room light is too bright for correct operation."), kRoomLight},
    {B60_T("The touch camera is not pointing at the display."), kOrient},
};
#undef B60_T

}  // namespace beamora60_system_test

Beamora60SystemTest::Beamora60SystemTest(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    ClearFlags();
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

void Beamora60SystemTest::initUI()
{
    m_pMainLayout = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    m_pTitleLabel = new QLabel(tr("<b>System test</b>"));
    m_pTitleLabel->setWordWrap(true);
    m_pTestButton = new QPushButton(tr("Test"));
    m_pResetButton = new QPushButton(tr("Reset"));
    m_pResetButton->setEnabled(false);
    row->addWidget(m_pTitleLabel);
    row->addWidget(m_pTestButton);
    row->addWidget(m_pResetButton);
    m_pResultView = new QTextEdit;
    m_pResultView->setReadOnly(true);
    m_pMainLayout->addLayout(row);
    m_pMainLayout->addWidget(m_pResultView);
}

void Beamora60SystemTest::ClearFlags()
{
    m_bContactSupport = false;
    m_bOrient = false;
    m_bCalibrate = false;
    m_bRoomLight = false;
    m_bPressReset = false;
    m_bPowerCycle = false;
}

void Beamora60SystemTest::cleanupPage()
{
    QtWizardPage::cleanupPage();
}

bool Beamora60SystemTest::validatePage()
{
    return true;
}

int Beamora60SystemTest::nextId() const
{
    if (m_bOrient)
        return 26;
    return m_bCalibrate ? 31 : 7;
}

void Beamora60SystemTest::ExecutePage()
{
    RegisterEventHandlers(*m_pBoardHelper, *this);
    setTitle(tr("Beamora 70xe interactive projector"));
    m_pResultView->clear();
    m_pTestButton->setEnabled(true);
    m_pResetButton->setEnabled(false);
    ClearFlags();
    m_nResetPolls = 0;
}

void Beamora60SystemTest::SendCommand(unsigned char command, unsigned char last)
{
    unsigned char bytes[4] = {command, beamora60_system_test::kDeviceType, 0x00, last};
    m_pBoardHelper->m_pSDKTest->ZBSDKSendRawDataToController(m_pBoardHelper->m_selectedBoardNumber, 0, bytes, 4);
}

void Beamora60SystemTest::RequestReplies(bool send)
{
    m_pBoardHelper->m_pSDKDiag->ZBSDKRequestRawData(m_pBoardHelper->m_selectedBoardNumber,
                                                    beamora60_system_test::kErrorReply, send);
}

void Beamora60SystemTest::runErrors()
{
    ClearFlags();
    m_pTestButton->setEnabled(false);
    m_pResetButton->setEnabled(false);
    m_pResultView->clear();
    m_pResultView->append(tr("Testing..."));
    m_pErrorsTimer->start(m_nErrorsTimeoutMs);
    RequestReplies(true);
    SendCommand(beamora60_system_test::kErrorQuery, 0xFF);
}

void Beamora60SystemTest::OnRawDataFromController(int board, int rawId, unsigned char* data, int length)
{
    (void)board;
    if (rawId != beamora60_system_test::kErrorReply || !data || length < 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(data), length);
    Q_EMIT CheckErrors(bytes, length);
}

void Beamora60SystemTest::OnCheckErrors(QByteArray byteArr, int nLen)
{
    const int length = std::min(nLen, static_cast<int>(byteArr.size()));
    for (int at = 2; at < length; at += 2) {
        const unsigned short code = static_cast<unsigned char>(byteArr[at]);
        const unsigned char type = static_cast<unsigned char>(byteArr[0]);
        const unsigned char id = static_cast<unsigned char>(byteArr[1]);
        SetSolutionFlag(code, type, id);
        m_pResultView->append(tr("Error ID: 0x%1").arg(QString::number(code, 16)));
        m_pResultView->append(tr("Error description: %1 \n").arg(GetBeamora60ErrorString(code, type, id)));
    }
    RunErrorsTestDone();
}

void Beamora60SystemTest::OnRunErrorsTimer()
{
    m_bPressReset = true;
    RunErrorsTestDone();
}

void Beamora60SystemTest::RunErrorsTestDone()
{
    m_pErrorsTimer->stop();
    QString verdict;
    if (m_bOrient)
        verdict = tr("<b>Solution: Press Next to go to the orientation page.</b>");
    else if (m_bCalibrate)
        verdict = tr("<b>Solution: Press Next to go to the calibration page.</b>");
    else if (m_bPressReset)
        verdict = tr("<b>Solution: Press Reset.</b>");
    else if (m_bRoomLight)
        verdict = tr("<b>Solution: Close any open blinds or curtains and turn off any incandescent lights.</b>");
    else if (m_bPowerCycle)
        verdict = tr("<b>Solution: Turn the system off and then on. If the issue persists, contact Technical "
                     "Support.</b>");
    else if (m_bContactSupport)
        verdict = tr("<b>Solution: Contact technical support and provide the error information above.</b>");
    if (verdict.isEmpty()) {
        m_pResultView->append(tr("<b>No errors found.</b>"));
        m_pTestButton->setEnabled(true);
    } else {
        m_pResultView->append(verdict);
        m_pResetButton->setEnabled(true);
        m_pTestButton->setEnabled(true);
    }
    RequestReplies(false);
}

void Beamora60SystemTest::runReset()
{
    m_pTestButton->setEnabled(false);
    m_pResetButton->setEnabled(false);
    m_pResultView->clear();
    m_pResultView->append(tr("Resetting..."));
    SendCommand(beamora60_system_test::kReset, 0x01);
    m_nResetPolls = 0;
    m_pResetTimer->start(m_nResetPollMs);
}

void Beamora60SystemTest::OnRunResetTimer()
{
    const int status = m_pBoardHelper->m_pSDKAdvanced->ZBSDKGetBoardStatus(m_pBoardHelper->m_selectedBoardNumber);
    if (status == 0 || status == 11 || status == 13) {
        m_pResetTimer->stop();
        m_pTestButton->setEnabled(true);
        m_pResetButton->setEnabled(true);
        m_pResultView->append(tr("<b>Reset successful.</b>"));
        return;
    }
    if (++m_nResetPolls >= kResetPollsGivenUp) {
        m_pResetTimer->stop();
        m_pResultView->append(tr("<b>Unable to reset.</b>"));
        m_pTestButton->setEnabled(true);
        m_pResetButton->setEnabled(true);
    }
}

QString Beamora60SystemTest::GetBeamora60ErrorString(unsigned short code, unsigned char deviceType,
                                                     unsigned char deviceId)
{
    (void)deviceType;
    (void)deviceId;
    return code < std::size(beamora60_system_test::kCodes) ? tr(beamora60_system_test::kCodes[code].text) : QString();
}

void Beamora60SystemTest::SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId)
{
    using namespace beamora60_system_test;
    (void)deviceType;
    (void)deviceId;
    const Flag flag = code < std::size(kCodes) ? kCodes[code].flag : kContactSupport;
    switch (flag) {
    case kContactSupport: m_bContactSupport = true; break;
    case kOrient: m_bOrient = true; break;
    case kCalibrate: m_bCalibrate = true; break;
    case kRoomLight: m_bRoomLight = true; break;
    case kPressReset: m_bPressReset = true; break;
    case kPowerCycle: m_bPowerCycle = true; break;
    }
}
