#include "CErrorsDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Test.h"

namespace errors_dialog {

constexpr unsigned char kErrorQuery = 0x81;
constexpr unsigned char kErrorClear = 0xF5;
constexpr unsigned char kCurrentErrors = 0xFF;
constexpr unsigned char kHistory[3] = {0xFE, 0xFF, 0xFF};
constexpr unsigned char kClearHistory = 0x1D;
constexpr unsigned char kModel155 = 155;
constexpr unsigned char kModel155Device = 0x62;
constexpr unsigned char kOtherDevice = 0x03;

}  // namespace errors_dialog

CErrorsDlg::CErrorsDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint),
      m_workbench(workbench),
      m_board(workbench->getActiveBoardNumber()),
      m_sdkTest(workbench->ZBSDK2Test()),
      m_sdkBoardSettings(workbench->ZBSDK2BoardSettings()),
      m_traceWasOff(!workbench->isProcessedData())
{
    auto* layout = new QVBoxLayout(this);
    m_currentBtn = new QRadioButton(tr("View current errors"), this);
    m_currentBtn->setChecked(true);
    m_historyBtn = new QRadioButton(tr("View error event history"), this);
    layout->addWidget(m_currentBtn);
    layout->addWidget(m_historyBtn);
    auto* clearRow = new QHBoxLayout;
    clearRow->addSpacing(25);
    m_clearBtn = new QPushButton(tr("Clear error event history"), this);
    clearRow->addWidget(m_clearBtn);
    layout->addLayout(clearRow);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    m_getBtn = new QPushButton(tr("Get"), this);
    m_getBtn->setDefault(true);
    m_closeBtn = new QPushButton(tr("Close"), this);
    buttons->addWidget(m_getBtn);
    buttons->addWidget(m_closeBtn);
    layout->addLayout(buttons);

    setWindowTitle(tr("Errors"));
    setFixedSize(300, 150);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_getBtn, &QPushButton::clicked, this, &CErrorsDlg::sendCmd);
    connect(m_closeBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_historyBtn, &QRadioButton::toggled, this, &CErrorsDlg::updateSpinBox);
    connect(m_clearBtn, &QPushButton::clicked, this, &CErrorsDlg::sendClearHistoryCmd);
}

CErrorsDlg::~CErrorsDlg()
{
    if (m_traceWasOff)
        m_workbench->clearProcessedData();
}

unsigned char CErrorsDlg::deviceByte() const
{
    using namespace errors_dialog;
    if (m_sdkBoardSettings && m_sdkBoardSettings->ZBSDKGetBoardModelNumber(m_workbench->getActiveBoardNumber()) ==
                                  kModel155)
        return kModel155Device;
    return kOtherDevice;
}

void CErrorsDlg::sendCmd()
{
    using namespace errors_dialog;
    unsigned char bytes[6] = {kErrorQuery, deviceByte(), 0x00};
    int count = 3;
    if (m_currentBtn->isChecked()) {
        bytes[count++] = kCurrentErrors;
    } else if (m_historyBtn->isChecked()) {
        for (unsigned char byte : kHistory)
            bytes[count++] = byte;
    } else {
        return;
    }
    m_workbench->setProcessedData();
    sendRaw(bytes, count);
}

void CErrorsDlg::sendClearHistoryCmd()
{
    using namespace errors_dialog;
    unsigned char bytes[4] = {kErrorClear, deviceByte(), 0x00, kClearHistory};
    sendRaw(bytes, 4);
}

void CErrorsDlg::updateSpinBox(bool) {}

void CErrorsDlg::sendRaw(unsigned char* bytes, int count)
{
    if (m_sdkTest)
        m_sdkTest->ZBSDKSendRawDataToController(m_board, 0, bytes, count);
}
