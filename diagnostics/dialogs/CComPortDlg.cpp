#include "CComPortDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CHAL.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "SerialPortList.h"

QStringList CComPortDlg::m_serialPortsList;

CComPortDlg::CComPortDlg(CZBDiagWorkbench* workbench, CZBSettingWidget* settingWidget)
    : QDialog(nullptr), m_hal(std::make_unique<CHAL>()), m_workbench(workbench), m_settingWidget(settingWidget)
{
    m_serialPortsList.clear();
    getAllSerialPortsList();
    initUI();
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Select COM Port"));
    m_boardSettings = m_workbench ? m_workbench->ZBSDK2BoardSettings() : nullptr;
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_selectButton, &QPushButton::clicked, this, &CComPortDlg::addOneComPort);
}

CComPortDlg::~CComPortDlg() = default;

void CComPortDlg::getAllSerialPortsList()
{
    AppendSerialPorts(m_hal->m_pEnumerator, m_serialPortsList);
}

void CComPortDlg::initUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_groupBox = new QGroupBox(QStringLiteral("Manual"), this);
    m_groupLayout = new QVBoxLayout(m_groupBox);
    m_instructionLabel = new QLabel(
        tr("Select the serial communication port from the list or enter the name if it does not appear in the list."),
        m_groupBox);
    m_instructionLabel->setMaximumWidth(300);
    m_instructionLabel->setWordWrap(true);
    m_groupLayout->addWidget(m_instructionLabel);

    m_rowLayout = new QHBoxLayout();
    m_portComboBox = new QComboBox(m_groupBox);
    QStringList sorted = m_serialPortsList;
    sorted.sort();
    m_portComboBox->addItems(sorted);
    m_portComboBox->setEditable(true);
    m_rowLayout->addWidget(m_portComboBox);
    m_rowLayout->addStretch();
    m_groupLayout->addLayout(m_rowLayout);
    m_mainLayout->addWidget(m_groupBox);

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_selectButton = m_buttonBox->addButton(tr("Select"), QDialogButtonBox::ActionRole);
    m_cancelButton = m_buttonBox->addButton(QDialogButtonBox::Cancel);
    m_mainLayout->addWidget(m_buttonBox);
    if (m_serialPortsList.isEmpty())
        m_selectButton->setEnabled(false);
    else
        m_selectButton->setDefault(true);
}

void CComPortDlg::addOneComPort()
{
    const QString port = m_portComboBox->itemText(m_portComboBox->currentIndex());
    if (!port.isEmpty() && m_boardSettings) {
        const CAtlString name = CZBDiagUtils::convertQString2AtlString(port);
        m_boardSettings->ZBSDKAddBoardOnComPortW(name.GetString());
    }
    close();
}
