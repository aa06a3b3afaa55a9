#include "SelectComPort.h"
#include "WizardPictures.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "CBoardHelper.h"
#include "CBoardProperty.h"
#include "CHAL.h"
#include "CZBDiagUtils.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "SerialPortList.h"
#include "WinTime.h"
#include "ZBSDKString.h"

namespace selectcomport {

constexpr int kLabelWidth = 300;
constexpr int kLabelHeight = 19;
constexpr int kNewHardwarePage = 6;
constexpr int kSupportPage = 7;

QLabel* InstructionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setMaximumWidth(kLabelWidth);
    // A wrapped label in a group box gets no more height than its layout asks for: the height
    // of the text wrapped at its width.
    label->setMinimumSize(kLabelWidth, std::max(kLabelHeight, label->heightForWidth(kLabelWidth)));
    return label;
}

int AddBoardOnPort(CBoardHelper* helper, const QString& port)
{
    const CAtlString path = CZBDiagUtils::convertQString2AtlString(port);
    return helper->m_pSDKBoardSettings->ZBSDKAddBoardOnComPortW(static_cast<const wchar_t*>(path));
}

}  // namespace selectcomport

QStringList SelectComPort::m_serialPortsList;

SelectComPort::SelectComPort(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_helper(helper)
{
    EnsureWizardPictures();
    setTitle(tr("Select COM Port"));
    setPixmap(QtWizard::WatermarkPixmap, QPixmap(":/Resources/GenericSide.png"));
    m_serialPortsList.clear();
    getAllSerialPortsList();
    initUI();
    setLayout(m_layout);
    connect(m_selectButton, &QPushButton::clicked, this, &SelectComPort::addOneComPort);
    connect(m_detectButton, &QPushButton::clicked, this, &SelectComPort::runAutoDetecting);
}

void SelectComPort::getAllSerialPortsList()
{
    if (m_helper && m_helper->m_pHAL)
        AppendSerialPorts(m_helper->m_pHAL->m_pEnumerator, m_serialPortsList);
}

void SelectComPort::setSerialPortsList(QStringList list)
{
    m_serialPortsList = list;
}

void SelectComPort::initUI()
{
    using namespace selectcomport;
    m_layout = new QVBoxLayout;

    m_autoGroup = new QGroupBox(tr("Automatic"), this);
    m_autoLayout = new QVBoxLayout(m_autoGroup);
    m_autoLabel = InstructionLabel(tr("Initiate automatic ZENTA hardware detection on local ports."), m_autoGroup);
    m_detectButton = new QPushButton(tr("Detect ZENTA Hardware"), m_autoGroup);
    m_detectRow = new QHBoxLayout;
    m_detectRow->addStretch();
    m_detectRow->addWidget(m_detectButton);
    m_autoLayout->addWidget(m_autoLabel);
    m_autoLayout->addLayout(m_detectRow);

    m_manualGroup = new QGroupBox(tr("Manual"), this);
    m_manualLayout = new QVBoxLayout(m_manualGroup);
    m_manualLabel = InstructionLabel(
        tr("Select the serial communication port from the list or enter the name if it does not appear in the list."),
        m_manualGroup);
    m_portBox = new QComboBox(m_manualGroup);
    m_portBox->setEditable(true);
    m_portBox->installEventFilter(this);
    m_serialPortsList.sort();
    m_portBox->addItems(m_serialPortsList);
    m_selectButton = new QPushButton(tr("Select"), m_manualGroup);
    m_manualRow = new QHBoxLayout;
    m_manualRow->addWidget(m_portBox);
    m_manualRow->addStretch();
    m_manualRow->addWidget(m_selectButton);
    m_manualLayout->addWidget(m_manualLabel);
    m_manualLayout->addLayout(m_manualRow);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, m_serialPortsList.size());
    m_resultLabel = new QLabel(this);
    // A long device path still shows whole.
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setMinimumHeight(2 * m_resultLabel->fontMetrics().lineSpacing());
    // The wizard fixes its height when the page is entered: the room of the progress and the
    // result is kept while they are hidden, so showing them squeezes nothing.
    for (QWidget* widget : {static_cast<QWidget*>(m_progressBar), static_cast<QWidget*>(m_resultLabel)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        widget->hide();
    }

    m_layout->addWidget(m_autoGroup);
    m_layout->addWidget(m_manualGroup);
    m_layout->addWidget(m_progressBar);
    m_layout->addWidget(m_resultLabel);
}

bool SelectComPort::eventFilter(QObject* watched, QEvent* event)
{
    // The box gives the key to its line edit, which takes the typed name as an item and leaves
    // the key to the box's parents: the wizard would press its default button.
    if (watched == m_portBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_portBox->event(event);
            // Handled here: a key left ignored would still go on to the box's parents.
            event->accept();
            return true;
        }
    }
    return QtWizardPage::eventFilter(watched, event);
}

int SelectComPort::nextId() const
{
    return m_helper->m_newBoardNumber > 0 ? selectcomport::kNewHardwarePage : selectcomport::kSupportPage;
}

void SelectComPort::CheckForNewHardware()
{
    CBoardHelper& h = *m_helper;
    // A page that handles the service's events in this thread leaves them queued while the page
    // waits: the board list they carry is taken in first.
    h.m_pSDK->ZBSDKProcessData();
    h.m_newBoardNumber = 0;
    const int count = h.m_pSDK->ZBSDKGetBoardCount();
    const int remembered = h.m_presentBoardCount;
    h.m_presentBoardCount = 0;

    if (count == h.m_boardCount) {
        for (int board = 1; board <= count; ++board) {
            const ZB_BOARD_STATUS status = h.m_pSDKAdvanced->ZBSDKGetBoardStatus(board);
            // A board beyond the snapshot counts as changed.
            const bool changed = board > h.m_boardStatusList.size() || status != h.m_boardStatusList.at(board - 1);
            if (changed && CBoardHelper::isBoardPresent(status)) {
                ++h.m_presentBoardCount;
                h.m_newBoardNumber = board;
            }
        }
        return;
    }

    h.m_newBoardNumber = count;
    qDeleteAll(h.m_boardPropertyList);
    h.m_boardPropertyList.clear();
    // The snapshot of the intro page stays at the front of the status list.
    for (int board = 1; board <= count; ++board) {
        const ZB_BOARD_STATUS status = h.m_pSDKAdvanced->ZBSDKGetBoardStatus(board);
        h.m_boardStatusList.append(status);
        if (CBoardHelper::isBoardPresent(status)) {
            h.m_boardPropertyList.append(new CBoardProperty(board, h.m_pSDK, h.m_pSDKAdvanced, h.m_pSDKBoardSettings,
                                                            h.m_pSDKDiag, h.m_pSDKTest));
            ++h.m_presentBoardCount;
        }
    }
    if (h.m_presentBoardCount == remembered)
        h.m_newBoardNumber = 0;
}

bool SelectComPort::isPortNameMatched(int board, QString port)
{
    CZBSDKStringT<wchar_t> name;
    m_helper->m_pSDKBoardSettings->ZBSDKGetBoardFriendlyPortNameW(board, name);
    return CZBDiagUtils::convertZBSDKStringW2QString(name).contains(port, Qt::CaseSensitive);
}

void SelectComPort::showResult(const QString& text)
{
    m_resultLabel->setText(text);
    m_progressBar->hide();
    m_resultLabel->show();
    repaint();
}

void SelectComPort::addOneComPort()
{
    const QString port = m_portBox->itemText(m_portBox->currentIndex());
    selectcomport::AddBoardOnPort(m_helper, port);
    Sleep(m_manualWaitMs);
    CheckForNewHardware();
    if (m_helper->m_newBoardNumber < 1)
        showResult(tr("%1 is receiving no data.").arg(port));
    else
        showResult(tr("%1 successfully added.").arg(port));
}

void SelectComPort::runAutoDetecting()
{
    if (m_serialPortsList.isEmpty())
        return;
    setSerialPortsList(QStringList(m_serialPortsList));
    startDetectSerialPorts();
}

void SelectComPort::startDetectSerialPorts()
{
    m_progressBar->reset();
    m_resultLabel->clear();
    m_progressBar->show();
    m_resultLabel->show();
    repaint();
    m_addAnswers.clear();
    detectingSerialPorts();
}

void SelectComPort::detectingSerialPorts()
{
    int done = 0;
    for (const QString& port : QStringList(m_serialPortsList)) {
        m_addAnswers.append(selectcomport::AddBoardOnPort(m_helper, port));
        Sleep(m_detectWaitMs);
        CheckForNewHardware();
        const int board = m_helper->m_newBoardNumber;
        if (board > 0 && isPortNameMatched(board, port))
            m_resultLabel->setText(tr("%1 successfully added.").arg(port));
        else
            m_resultLabel->setText(tr("No data is being received on %1.").arg(port));
        m_progressBar->setValue(++done);
        repaint();
    }
    for (int board : m_addAnswers) {
        if (board <= 0)
            continue;
        const ZB_BOARD_STATUS status = m_helper->m_pSDKAdvanced->ZBSDKGetBoardStatus(board);
        if (status != ZB_BOARD_OPEN && status != ZB_BOARD_ANALYZING_DATA) {
            m_helper->m_pSDKBoardSettings->ZBSDKSetBoardStatus(board, ZB_BOARD_DISABLED);
            Sleep(m_disableWaitMs);
        }
    }
}
