#include "BellagonPencilPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "WizardPictures.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace bellagon_pencil_page {

constexpr int kRawPenCommand = 0xAB;
constexpr int kPenStatus = 0;
constexpr int kReportBytes = 5;
constexpr unsigned char kModel155 = 155;
constexpr unsigned char kModeByte155 = 0x62;
constexpr unsigned char kModeByteOthers = 0x03;
constexpr unsigned char kModeOn = 0x03;
constexpr unsigned char kModeOff = 0x01;
const char kBatteryPicture[] = ":/Resources/pencil_battery2.png";

}  // namespace bellagon_pencil_page

bool ParseBellagonPenReport(int rawId, const unsigned char* data, int length, BellagonPenReport& report)
{
    using namespace bellagon_pencil_page;
    if (rawId != kRawPenCommand || !data || length < kReportBytes || data[2] != kPenStatus)
        return false;
    report.colour = data[3] & 0x7F;
    report.lowBattery = (data[4] & 0x80) != 0;
    report.end = data[4] & 0x0F;
    return true;
}

BellagonPencilPage::BellagonPencilPage(CBoardHelper* helper, QWidget* parent, const QString& title, const Look& look)
    : QtWizardPage(parent), m_pBoardHelper(helper), m_look(look)
{
    TestPageSupport::DressPage(*this, title);
    EnsureWizardPictures();
    initUI();
}

void BellagonPencilPage::initUI()
{
    auto* layout = new QVBoxLayout;
    m_pTitleLabel = TestPageSupport::WrappedLabel(m_look.heading);
    m_pInstructionLabel = TestPageSupport::WrappedLabel(m_look.instruction);
    m_pPictureLabel = new QLabel;
    layout->addWidget(m_pTitleLabel);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    layout->addWidget(m_pInstructionLabel);
    layout->addItem(TestPageSupport::FixedSpacer(30, 10));
    layout->addWidget(m_pPictureLabel);
    ShowPicture(m_look.testPicture);
    connect(this, &BellagonPencilPage::DoneTest, this, &BellagonPencilPage::OnDoneTest);
    setLayout(layout);
}

void BellagonPencilPage::ExecutePage()
{
    RegisterEventHandlers(*m_pBoardHelper, *this);
    m_pInstructionLabel->setText(m_look.instruction);
    ShowPicture(m_look.testPicture);
    ResetForVisit();
    EnableRawPenReports();
}

bool BellagonPencilPage::validatePage()
{
    DisableRawPenReports();
    return true;
}

void BellagonPencilPage::cleanupPage()
{
    DisableRawPenReports();
    QtWizardPage::cleanupPage();
}

void BellagonPencilPage::ResetForVisit()
{
    m_bWrongEnd = false;
}

void BellagonPencilPage::EnableRawPenReports()
{
    SendRawPenMode(true);
}

void BellagonPencilPage::DisableRawPenReports()
{
    SendRawPenMode(false);
}

void BellagonPencilPage::SendRawPenMode(bool on)
{
    using namespace bellagon_pencil_page;
    const int board = m_pBoardHelper->m_selectedBoardNumber;
    m_pBoardHelper->m_pSDKDiag->ZBSDKRequestRawData(board, kRawPenCommand, on);
    const unsigned char model = m_pBoardHelper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(board);
    unsigned char bytes[] = {static_cast<unsigned char>(kRawPenCommand),
                             model == kModel155 ? kModeByte155 : kModeByteOthers, 0x00, 0x02, on ? kModeOn : kModeOff};
    m_pBoardHelper->m_pSDKTest->ZBSDKSendRawDataToController(board, 0, bytes, sizeof bytes);
}

void BellagonPencilPage::OnRawDataFromController(int, int rawId, unsigned char* data, int length)
{
    BellagonPenReport report;
    if (!ParseBellagonPenReport(rawId, data, length, report))
        return;
    m_nBatteryState = report.lowBattery ? 0 : 1;
    const int wrongEnd = m_look.resultEnd == kPenEnd ? kEraserEnd : kPenEnd;
    if (report.end == m_look.resultEnd) {
        m_strResult = ResultSentence(report.colour, report.lowBattery);
        Q_EMIT DoneTest();
    } else if (report.end == wrongEnd) {
        m_bWrongEnd = true;
        Q_EMIT DoneTest();
    }
}

void BellagonPencilPage::OnDoneTest()
{
    if (m_bWrongEnd) {
        m_pInstructionLabel->setText(m_look.wrongEndSentence);
        ShowPicture(m_look.failPicture);
        m_bWrongEnd = false;
        return;
    }
    m_pInstructionLabel->setText(m_strResult);
    if (m_nBatteryState == 1)
        ShowPicture(m_look.passPicture);
    else if (m_nBatteryState == 0)
        ShowPicture(QString::fromLatin1(bellagon_pencil_page::kBatteryPicture));
}

void BellagonPencilPage::ShowPicture(const QString& picture)
{
    TestPageSupport::ShowPicture(*m_pPictureLabel, picture, QSize(m_nIconSize, m_nIconSize));
}
