#include "CZBSettingWidget.h"

#include <algorithm>
#include <iterator>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "Artwork.h"
#include "CBoardToolsLauncher.h"
#include "CComPortDlg.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Test.h"

namespace setting_widget {

constexpr int kTableWidth = 255;
constexpr int kSerialPortsWidth = 110;
constexpr int kGroupWidth = 245;
constexpr int kOrientWidth = 80;
constexpr int kColumnWidths[] = {25, 200, 25};
constexpr int kColumns = 3;
// The room around the controls of the fixed-size groups (their frames keep some of their own),
// so that the longest texts fit; a little more beside the status sentence, which scrolls.
constexpr int kGroupMargin = 1;
constexpr int kSentenceSideMargin = 4;
constexpr int kLastStatus = 14;
constexpr int kCalibrationNeededStatus = 11;
constexpr int kNoBoardsStatus = 12;
constexpr int kServiceNotRunningStatus = 14;

constexpr unsigned char kCameraBarModel = 144;
// The models whose projection mode the user may switch.
constexpr unsigned char kSwitchableModeModels[] = {128, 129, 130, 133, 143, 146, 152};
constexpr unsigned char kNoOrientModel = 166;
constexpr unsigned char kTableModel = 68;
// Boards that a test command returns to their normal mode before orientation.
constexpr unsigned char kNormalModeModels[] = {152, 154};
constexpr int kNormalModeCommand = 38;
constexpr int kNormalModeValue = 4;
constexpr int kStandardOrientation = 0;
constexpr int kNonProjectedOrientation = 8;

void Tighten(QLayout& layout, int sideMargin = 0)
{
    layout.setContentsMargins(sideMargin, kGroupMargin, sideMargin, kGroupMargin);
    layout.setSpacing(kGroupMargin);
}

template <size_t N>
bool OneOf(unsigned char model, const unsigned char (&models)[N])
{
    for (unsigned char m : models)
        if (m == model)
            return true;
    return false;
}

}  // namespace setting_widget

using namespace setting_widget;

CZBSettingWidget::CZBSettingWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent),
      m_parent(parent),
      m_workbench(workbench),
      m_boardSettings(workbench->ZBSDK2BoardSettings()),
      m_advanced(workbench->ZBSDK2Advanced()),
      m_utils(workbench->diagUtils())
{
    fillStatusTexts();
    createLayout();
    // Until the first refresh the controls offer what an empty table allows.
    updateBoardMode();
    m_orientButton->setEnabled(false);

    connect(m_table, &QTableView::doubleClicked, this, &CZBSettingWidget::ignoreDoubleClick);
    connect(m_selectionModel, &QItemSelectionModel::currentRowChanged, this,
            &CZBSettingWidget::updateBoardSelection);
    connect(m_orientButton, &QPushButton::clicked, this, &CZBSettingWidget::runOrient);
    connect(m_projectedButton, &QRadioButton::clicked, this, &CZBSettingWidget::changeProjectedMode);
    connect(m_nonProjectedButton, &QRadioButton::clicked, this, &CZBSettingWidget::changeProjectedMode);
    connect(m_connectButton, &QPushButton::clicked, this, &CZBSettingWidget::launchComPortDlg);
    connect(m_disconnectButton, &QPushButton::clicked, this, &CZBSettingWidget::removeComPort);
}

CZBSettingWidget::~CZBSettingWidget() = default;

void CZBSettingWidget::fillStatusTexts()
{
    m_statusTexts = QStringList{
        tr("This ZENTA Board interactive whiteboard is working properly."),
        tr("This ZENTA Board interactive whiteboard is not currently active."),
        tr("The port for this device is in use by another application."),
        tr("The port for this device could not be found. "),
        tr("This ZENTA Board is upplugged or not available."),
        tr("No data is being received on this port."),
        tr("Analyzing incoming data to determine if it is a ZENTA Board interactive whiteboard."),
        tr("Data is being received, but communication to the interactive whiteboard is not working correctly. "
           "The LEDs will not function properly."),
        tr("This ZENTA Board interactive whiteboard is disabled. "),
        tr("ZENTA Board interactive whiteboard not connected to ZENTA USB Adapter."),
        tr("The status for this interactive whiteboard could not be determined."),
        tr("The ZENTA Board needs initial calibration."),
        tr("No ZENTA Boards are connected. "),
        tr("This ZENTA Board interactive whiteboard has limited functionality."),
        tr("The ZENTA Board service is not running."),
    };
    m_largeCameraStatusTexts = m_statusTexts;
    m_largeCameraStatusTexts[kCalibrationNeededStatus] = tr("Please calibrate the interactive screen.");
    m_cameraBarStatusTexts = m_statusTexts;
    m_cameraBarStatusTexts[kCalibrationNeededStatus] =
        tr("Please calibrate the ZENTA Board interactive display frame.");
}

void CZBSettingWidget::createLayout()
{
    m_layout = new QHBoxLayout(this);

    m_table = new QTableView(this);
    m_table->setFixedSize(kTableWidth, m_stripHeight);
    m_model = new QStandardItemModel(2, kColumns, this);
    m_table->setModel(m_model);
    m_selectionModel = new QItemSelectionModel(m_model, this);
    m_table->setSelectionModel(m_selectionModel);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The style's least section width may exceed the icon columns' width.
    m_table->horizontalHeader()->setMinimumSectionSize(
        *std::min_element(std::begin(kColumnWidths), std::end(kColumnWidths)));
    for (int column = 0; column < kColumns; ++column)
        m_table->setColumnWidth(column, kColumnWidths[column]);
    // The selected row looks the same while the table has no focus.
    QPalette palette = m_table->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    m_table->setPalette(palette);
    m_layout->addWidget(m_table);

    m_serialPortsGroup = new QGroupBox(tr("Serial Ports"), this);
    m_serialPortsGroup->setFixedSize(kSerialPortsWidth, m_stripHeight);
    m_serialPortsLayout = new QVBoxLayout(m_serialPortsGroup);
    Tighten(*m_serialPortsLayout);
    m_connectButton = new QPushButton(tr("Connect..."), m_serialPortsGroup);
    m_disconnectButton = new QPushButton(tr("Disconnect"), m_serialPortsGroup);
    m_serialPortsLayout->addWidget(m_connectButton);
    m_serialPortsLayout->addWidget(m_disconnectButton);
    m_layout->addWidget(m_serialPortsGroup);

    m_statusGroup = new QGroupBox(tr("Status"), this);
    m_statusGroup->setFixedSize(kGroupWidth, m_stripHeight);
    auto* statusLayout = new QVBoxLayout(m_statusGroup);
    Tighten(*statusLayout, kSentenceSideMargin);
    // The longest sentences need more lines than the group has: they scroll.
    auto* statusScroll = new QScrollArea(m_statusGroup);
    statusScroll->setFrameShape(QFrame::NoFrame);
    statusScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statusScroll->setWidgetResizable(true);
    statusScroll->viewport()->setAutoFillBackground(false);
    m_statusLabel = new QLabel(m_statusTexts[kServiceNotRunningStatus]);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setAutoFillBackground(false);
    statusScroll->setWidget(m_statusLabel);
    statusLayout->addWidget(statusScroll);
    m_layout->addWidget(m_statusGroup);

    m_modeGroup = new QGroupBox(tr("Mode"), this);
    m_modeGroup->setFixedSize(kGroupWidth, m_stripHeight);
    auto* modeLayout = new QVBoxLayout(m_modeGroup);
    Tighten(*modeLayout);
    m_projectedButton = new QRadioButton(tr("Projected (Mouse Mode)"), m_modeGroup);
    m_nonProjectedButton = new QRadioButton(tr("Non-Projected (Whiteboard Mode)"), m_modeGroup);
    modeLayout->addWidget(m_projectedButton);
    modeLayout->addWidget(m_nonProjectedButton);
    m_layout->addWidget(m_modeGroup);

    m_orientButton = new QPushButton(tr("Veraze"), this);
    m_orientButton->setFixedSize(kOrientWidth, m_stripHeight);
    m_orientButton->setAutoDefault(false);
    m_orientButton->setDefault(false);
    m_layout->addWidget(m_orientButton);
    m_layout->addStretch(1);

    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumSize(sizeHint());
}

CZBDiagBoardProperty* CZBSettingWidget::selectedBoard() const
{
    return m_selectedRow >= 0 && m_selectedRow < m_boards.size() ? m_boards[m_selectedRow] : nullptr;
}

unsigned char CZBSettingWidget::selectedModel() const
{
    const CZBDiagBoardProperty* board = selectedBoard();
    return board ? board->getBoardQCModel() : 0;
}

QString CZBSettingWidget::modeIconName(const CZBDiagBoardProperty& board)
{
    if (board.boardIsProjected())
        return board.boardIsWorking() ? QStringLiteral(":/imgs/Projected.png")
                                      : QStringLiteral(":/imgs/ProjectedError.png");
    return board.boardIsWorking() ? QStringLiteral(":/imgs/NonProjected.png")
                                  : QStringLiteral(":/imgs/NonProjectedError.png");
}

void CZBSettingWidget::updateListForTableWidget()
{
    // The old records may be gone already: removing the rows moves the current row, and a
    // selection slot reaching them then would read freed records.
    m_boards.clear();
    m_model->removeRows(0, m_model->rowCount());
    m_boards = m_workbench->getConnectedBoardPropertyList();
    m_boardCount = m_boards.size();
    if (!m_workbench->isServiceRunning() || m_boardCount == 0) {
        updateStatusAndModeGroups();
        return;
    }

    m_selectedRow = 0;
    for (int row = 0; row < m_boardCount; ++row) {
        const CZBDiagBoardProperty& board = *m_boards[row];
        m_model->insertRow(row);
        m_model->setItem(row, 0,
                         new QStandardItem(artwork::Icon(board.boardIsUsb() ? QStringLiteral(":/imgs/Usb.png")
                                                                            : QStringLiteral(":/imgs/SerialPort.png")),
                                           QString()));
        m_model->setItem(row, 1, new QStandardItem(board.getBoardPortName()));
        m_model->setItem(row, 2, new QStandardItem(artwork::Icon(modeIconName(board)), QString()));
    }

    // Selecting does not move the current row, so the selection slot stays quiet.
    const QItemSelection row(m_model->index(m_selectedRow, 0), m_model->index(m_selectedRow, kColumns - 1));
    m_selectionModel->select(row, QItemSelectionModel::SelectCurrent);
    m_selectedBoardNumber = m_boards[m_selectedRow]->boardNumber();
    updateStatusAndModeGroups();
}

void CZBSettingWidget::updateIconForTableWidget()
{
    m_boards = m_workbench->getConnectedBoardPropertyList();
    m_boardCount = m_boards.size();
    if (m_workbench->isServiceRunning() && m_boardCount != 0) {
        const int rows = std::min(m_model->rowCount(), m_boardCount);
        for (int row = 0; row < rows; ++row)
            m_model->setItem(row, 2, new QStandardItem(artwork::Icon(modeIconName(*m_boards[row])), QString()));
    }
    updateStatusAndModeGroups();
}

void CZBSettingWidget::updateBoardSelection(QModelIndex current, QModelIndex previous)
{
    if (m_boards.isEmpty())
        return;
    const int row = current.isValid() ? current.row() : previous.row();
    if (row < 0 || row >= m_boards.size())
        return;
    m_selectedRow = row;
    m_selectedBoardNumber = m_boards[row]->boardNumber();
    updateStatusAndModeGroups();
}

void CZBSettingWidget::ignoreDoubleClick(const QModelIndex&) {}

void CZBSettingWidget::updateStatusAndModeGroups()
{
    m_workbench->setActiveBoardNumber(m_selectedBoardNumber);
    m_workbench->updateMenuBar();
    updateBoardStatus();
    updateBoardMode();
    m_orientButton->setEnabled(m_workbench->isServiceRunning() && m_boardCount != 0 &&
                               selectedModel() != kNoOrientModel);
}

void CZBSettingWidget::updateBoardStatus()
{
    if (!m_workbench->isServiceRunning()) {
        m_statusLabel->setText(m_statusTexts[kServiceNotRunningStatus]);
        return;
    }
    if (m_boardCount == 0) {
        m_statusLabel->setText(m_statusTexts[kNoBoardsStatus]);
        return;
    }
    const CZBDiagBoardProperty* board = selectedBoard();
    m_statusLabel->setText(getBoardStatusMessage(board ? board->boardStatus() : ZB_BOARD_STATUS(-1)));
}

QString CZBSettingWidget::getBoardStatusMessage(ZB_BOARD_STATUS status) const
{
    if (status < 0 || status > kLastStatus)
        return m_statusTexts[kServiceNotRunningStatus];
    const unsigned char model = selectedModel();
    if (model == kCameraBarModel)
        return m_cameraBarStatusTexts[status];
    if (CZBDiagBoardProperty::isLargeCameraBoardModel(model))
        return m_largeCameraStatusTexts[status];
    return m_statusTexts[status];
}

void CZBSettingWidget::updateBoardMode()
{
    const bool running = m_workbench->isServiceRunning();
    // Boards on serial lines are added here, so the button follows the service alone.
    m_connectButton->setEnabled(running);
    if (!running || m_boardCount == 0) {
        // The radio group refuses to uncheck its checked button.
        m_projectedButton->setChecked(false);
        m_nonProjectedButton->setChecked(false);
        m_projectedButton->setEnabled(false);
        m_nonProjectedButton->setEnabled(false);
        m_disconnectButton->setEnabled(false);
        return;
    }

    const CZBDiagBoardProperty* board = selectedBoard();
    if (board && OneOf(board->getBoardQCModel(), kSwitchableModeModels)) {
        m_projectedButton->setEnabled(true);
        m_nonProjectedButton->setEnabled(true);
        (board->boardIsProjected() ? m_projectedButton : m_nonProjectedButton)->setChecked(true);
    } else {
        m_projectedButton->setChecked(true);
        m_projectedButton->setEnabled(false);
        m_nonProjectedButton->setEnabled(false);
    }
    m_disconnectButton->setEnabled(board && !board->boardIsUsb());
}

void CZBSettingWidget::changeProjectedMode()
{
    const CZBDiagBoardProperty* board = selectedBoard();
    if (m_selectedBoardNumber < 1 || !board)
        return;
    if (m_projectedButton->isChecked() && !board->boardIsProjected()) {
        m_boardSettings->ZBSDKSetBoardIsProjected(m_selectedBoardNumber, true);
        return;
    }
    if (!m_nonProjectedButton->isChecked() || !board->boardIsProjected())
        return;
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        m_parent, tr("ZBDiagnostics"),
        tr("Are you sure you want to switch to Non-Projected mode? \n\nIn this mode, you'll lose the ability to "
           "control your computer by touching the interactive whiteboard. If you switch to Non-Projected mode, use "
           "ZENTA Quillon software to capture your notes."),
        QMessageBox::No | QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        m_boardSettings->ZBSDKSetBoardIsProjected(m_selectedBoardNumber, false);
    else
        m_projectedButton->setChecked(true);
}

void CZBSettingWidget::runOrient()
{
    const int board = m_selectedBoardNumber;
    if (board < 1)
        return;
    const unsigned char model = m_boardSettings->ZBSDKGetBoardModelNumber(board);
    if (m_boardSettings->ZBSDKIsBoardOrvane(board) || OneOf(model, kNormalModeModels))
        m_workbench->ZBSDK2Test()->ZBSDKBoardTestCommand(board, kNormalModeCommand, kNormalModeValue);
    if (model == kTableModel) {
        launchTableOrient();
        return;
    }
    const CZBDiagBoardProperty* record = selectedBoard();
    const int type = record && record->boardIsProjected() ? kStandardOrientation : kNonProjectedOrientation;
    m_utils->launchOrientApp(type, board, false, false, -1);
}

bool CZBSettingWidget::launchTableOrient()
{
    CBoardToolsLauncher launcher;
    return CZBDiagUtils::reportNotStarted(launcher.StartTableOrient(false), "table orientation", launcher) == 0;
}

void CZBSettingWidget::launchComPortDlg()
{
    // The dialog adds the board on the port the user picks and deletes itself when closed.
    m_comPortDlg = new CComPortDlg(m_workbench, this);
    m_comPortDlg->exec();
}

void CZBSettingWidget::removeComPort()
{
    if (m_selectedBoardNumber > 0)
        m_boardSettings->ZBSDKSetBoardStatus(m_selectedBoardNumber, ZB_BOARD_DISABLED);
}
