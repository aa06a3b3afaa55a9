#include "CPencilDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "CPencilDiagnosticWidget.h"
#include "CPencilUserIOModeWidget.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace pencil_dlg {

constexpr unsigned char kPencilCommand = 0xAB;
constexpr int kPencilKind = 171;
constexpr int kMessageKind = 64;
constexpr unsigned char kReceiverState = 1;
constexpr unsigned char kReportMode = 2;
constexpr unsigned char kPencilStatus = 0;
constexpr unsigned char kLeftSensor = 0x02;
constexpr unsigned char kRightSensor = 0x01;
constexpr unsigned char kReportToHost = 0x02;
constexpr unsigned char kSecondMode = 0x01;

bool IsPencilDevice(unsigned char type)
{
    return type == 98 || type == 3;
}

}  // namespace pencil_dlg

CPencilDlg::CPencilDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_boardNumber(workbench->getActiveBoardNumber()), m_workbench(workbench),
      m_sdkTest(workbench->ZBSDK2Test())
{
    m_messageText =
        tr("To view the Pencil's diagnostic messages in this box, remove the battery holder, and then reinsert it.");
    setPenReportMode(true, false);
    m_handler = m_workbench->ZBSDK2HandlerImp();
    if (m_handler)
        connect(m_handler, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
                SLOT(processDataFromController(int, unsigned char*, int)));

    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    initUI();
    setWindowTitle(tr("Pencil"));
    setMinimumWidth(sizeHint().width());
    setFixedHeight(sizeHint().height());
    setAttribute(Qt::WA_DeleteOnClose);

    m_leftSensorBtn->setEnabled(false);
    m_rightSensorBtn->setEnabled(false);
    queryIRReceiverState();

    connect(m_okButton, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_leftSensorBtn, SIGNAL(clicked()), this, SLOT(leftSensorBtnClicked()));
    connect(m_rightSensorBtn, SIGNAL(clicked()), this, SLOT(rightSensorBtnClicked()));
}

CPencilDlg::~CPencilDlg()
{
    setPenReportMode(false, true);
    setIRReceiverState(true, true);
}

void CPencilDlg::initUI()
{
    m_mainLayout = new QVBoxLayout(this);

    m_tabWidget = new QTabWidget;
    m_tabWidget->setUsesScrollButtons(true);
    m_diagnosticWidget = new CPencilDiagnosticWidget(this, nullptr);
    m_tabWidget->addTab(m_diagnosticWidget, tr("Status"));
    m_userIOWidget = new CPencilUserIOModeWidget(this, m_messageText, nullptr);
    m_tabWidget->addTab(m_userIOWidget, tr("Diagnostic Messages"));
    m_mainLayout->addWidget(m_tabWidget);

    m_sensorGroup = new QGroupBox(tr("Pencil Sensors"));
    m_sensorLayout = new QHBoxLayout(m_sensorGroup);
    m_leftSensorBtn = new QPushButton(tr(" Left\n Sensor\n "));
    m_leftSensorBtn->setCheckable(true);
    m_leftSensorBtn->setFixedSize(80, 72);
    m_leftSensorBtn->setToolTip(tr("Left Sensor Status"));
    m_sensorLayout->addWidget(m_leftSensorBtn);
    m_blankLabel = new QLabel(" ");
    m_blankLabel->setMinimumSize(80, 72);
    m_sensorLayout->addWidget(m_blankLabel);
    m_rightSensorBtn = new QPushButton(tr("Right\n Sensor\n "));
    m_rightSensorBtn->setCheckable(true);
    m_rightSensorBtn->setFixedSize(80, 72);
    m_rightSensorBtn->setToolTip(tr("Right Sensor Status"));
    m_sensorLayout->addWidget(m_rightSensorBtn);
    m_mainLayout->addWidget(m_sensorGroup);

    m_mainLayout->addItem(new QSpacerItem(40, 10));

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal);
    m_okButton = m_buttonBox->addButton(QDialogButtonBox::Ok);
    m_mainLayout->addWidget(m_buttonBox);
}

unsigned char CPencilDlg::deviceType() const
{
    CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings();
    if (settings && settings->ZBSDKGetBoardModelNumber(m_workbench->getActiveBoardNumber()) == 155)
        return 98;
    return 3;
}

void CPencilDlg::SendSetIrPenStatus(unsigned char subCommand, unsigned char* first, unsigned char* second)
{
    unsigned char packet[6] = {pencil_dlg::kPencilCommand, deviceType(), 0x00, subCommand, 0, 0};
    int length = 4;
    if (first)
        packet[length++] = *first;
    if (second)
        packet[length++] = *second;
    if (m_sdkTest)
        m_sdkTest->ZBSDKSendRawDataToController(m_boardNumber, 0, packet, length);
}

void CPencilDlg::queryIRReceiverState()
{
    SendSetIrPenStatus(pencil_dlg::kReceiverState, nullptr, nullptr);
}

void CPencilDlg::setIRReceiverState(bool left, bool right)
{
    unsigned char state = (left ? pencil_dlg::kLeftSensor : 0) | (right ? pencil_dlg::kRightSensor : 0);
    SendSetIrPenStatus(pencil_dlg::kReceiverState, &state, nullptr);
}

void CPencilDlg::setPenReportMode(bool reportToHost, bool secondFlag)
{
    if (CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag())
        diag->ZBSDKRequestRawData(m_boardNumber, pencil_dlg::kPencilKind, reportToHost);
    unsigned char mode = (reportToHost ? pencil_dlg::kReportToHost : 0) | (secondFlag ? pencil_dlg::kSecondMode : 0);
    SendSetIrPenStatus(pencil_dlg::kReportMode, &mode, nullptr);
}

void CPencilDlg::leftSensorBtnClicked()
{
    m_leftSensorBtn->setEnabled(false);
    m_leftSensorBtn->setText(tr(" Left\n Sensor\n "));
    setIRReceiverState(m_leftSensorBtn->isChecked(), m_rightSensorBtn->isChecked());
}

void CPencilDlg::rightSensorBtnClicked()
{
    m_rightSensorBtn->setEnabled(false);
    m_rightSensorBtn->setText(tr("Right\n Sensor\n "));
    setIRReceiverState(m_leftSensorBtn->isChecked(), m_rightSensorBtn->isChecked());
}

void CPencilDlg::processDataFromController(int nMessage, unsigned char* pBuff, int nLen)
{
    using namespace pencil_dlg;
    if (!pBuff || nLen < 1)
        return;
    if (nMessage == kMessageKind) {
        if (pBuff[0] == 3)
            showMessage(pBuff, nLen);
        return;
    }
    // Bytes 0 and 2 say what a pencil reply is; one too short for them says nothing.
    if (nMessage != kPencilKind || nLen < 3 || !IsPencilDevice(pBuff[0]))
        return;
    switch (pBuff[2]) {
    case kReceiverState:
        if (nLen >= 4)
            showReceiverState(pBuff[3]);
        break;
    case kReportMode:
        if (nLen >= 4 && (pBuff[3] & 0x03) != kReportToHost)
            setPenReportMode(true, false);
        break;
    case kPencilStatus:
        showPencilStatus(pBuff, nLen);
        break;
    default:
        break;
    }
}

void CPencilDlg::showReceiverState(unsigned char state)
{
    const bool left = state & pencil_dlg::kLeftSensor;
    const bool right = state & pencil_dlg::kRightSensor;
    m_leftSensorBtn->setEnabled(true);
    m_rightSensorBtn->setEnabled(true);
    m_leftSensorBtn->setChecked(left);
    m_leftSensorBtn->setText(left ? tr(" Left\n Sensor\n Enabled") : tr(" Left\n Sensor\n Disabled"));
    m_rightSensorBtn->setChecked(right);
    m_rightSensorBtn->setText(right ? tr("Right\n Sensor\n Enabled") : tr("Right\n Sensor\n Disabled"));
}

void CPencilDlg::showMessage(unsigned char const* pBuff, int nLen)
{
    if (nLen < 2)
        return;
    // The count is trusted only as far as the bytes received reach.
    const int count = std::min<int>(pBuff[1], nLen - 2);
    QString text;
    for (int i = 0; i < count; ++i) {
        const unsigned char c = pBuff[2 + i];
        if (c == 10 || c == 13 || c > 31)
            text.append(QChar::fromLatin1(static_cast<char>(c)));
    }
    m_messageText = text;
    m_userIOWidget->textEdit()->setPlainText(text);
    m_userIOWidget->clearButton()->setEnabled(true);
}

void CPencilDlg::showPencilStatus(unsigned char const* pBuff, int nLen)
{
    if (nLen <= 4)
        return;
    const unsigned char id = pBuff[3] & 0x7F;
    m_diagnosticWidget->addPencil(id, true);
    m_diagnosticWidget->setPencilStatus(id, pBuff[4] & 0x7F, (pBuff[4] & 0x80) != 0);
}
