#include "IntroPage.h"
#include "WizardPictures.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <array>

#include "CBoardHelper.h"
#include "CBoardProperty.h"
#include "CBoardToolsLauncher.h"
#include "CHAL.h"
#include "CZBDiagUtils.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "IZBConnection.h"
#include "WinTime.h"

IntroPage* g_pIP = nullptr;

namespace IntroPageFile {

constexpr int kProgressMax = 5;
constexpr int kFirstRoutedModel = 64;
constexpr int kTechSupportPage = 7;
constexpr int kHardwareNotFoundPage = 1;
constexpr unsigned char kModelWithVideoToUsb = 157;

// The first page of each model's product, for the models 64 to 168.
std::array<int, 105> RoutingTable()
{
    std::array<int, 105> table;
    table.fill(kTechSupportPage);
    const struct {
        int model, page;
    } routes[] = {{143, 12}, {144, 14}, {150, 8},  {153, 22}, {155, 14}, {156, 22},
                  {157, 22}, {165, 22}, {166, 34}, {167, 28}, {168, 22}};
    for (const auto& route : routes)
        table[static_cast<size_t>(route.model - kFirstRoutedModel)] = route.page;
    return table;
}

int PageOfModel(unsigned char model)
{
    static const std::array<int, 105> table = RoutingTable();
    const unsigned char index = static_cast<unsigned char>(model - kFirstRoutedModel);
    return index < table.size() ? table[index] : kTechSupportPage;
}

QPixmap Picture(const QString& path, int width, int height)
{
    return QIcon(path).pixmap(width, height, QIcon::Normal, QIcon::Off);
}

}  // namespace IntroPageFile

IntroPage::IntroPage(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    EnsureWizardPictures();
    g_pIP = this;
    setTitle(tr("Introduction"));
    setPixmap(QtWizard::WatermarkPixmap, QPixmap(":/Resources/GenericSide.png"));
    initUI();
    setLayout(m_pGrid);
}

IntroPage::~IntroPage()
{
    delete m_pTimer;
    if (g_pIP == this)
        g_pIP = nullptr;
}

void IntroPage::initUI()
{
    m_pGrid = new QGridLayout;
    m_pWelcomeLabel = new QLabel(tr("<b>Welcome to the ZENTA Connection Wizard</b>"), this);
    m_pWelcomeLabel->setWordWrap(true);
    m_pScanningLabel = new QLabel(tr("Scanning your system..."), this);
    m_pServiceLabel = new QLabel(tr("ZENTA Board Service") + QString(31, ' '), this);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel2 = new QLabel(this);
    m_pTextLabel2->hide();
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setRange(0, IntroPageFile::kProgressMax);
    m_pProgressBar->setValue(0);
    QLabel* boardIcon = new QLabel(this);
    boardIcon->setPixmap(IntroPageFile::Picture(":/Resources/BoardIcon.png", 20, 20));

    m_pGrid->addWidget(m_pWelcomeLabel, 0, 0, 1, 4);
    m_pGrid->addWidget(m_pScanningLabel, 1, 0, 1, 4);
    m_pGrid->addWidget(m_pProgressBar, 2, 0, 1, 4);
    m_pGrid->addWidget(boardIcon, 3, 0);
    m_pGrid->addWidget(m_pServiceLabel, 3, 1, Qt::AlignLeft);
    m_pGrid->addWidget(m_pTextLabel, 4, 1, 1, 2);
    registerField("mProgressBar*", m_pProgressBar, "value", SIGNAL(valueChanged(int)));

    createConnectedBoardTableWidget();
    m_pGrid->setRowMinimumHeight(5, 3 * m_pBoardTable->rowHeight(0));
}

void IntroPage::createConnectedBoardTableWidget()
{
    m_pBoardTable = new QTableView(this);
    m_pBoardTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pBoardTable->setShowGrid(false);
    m_pBoardTable->horizontalHeader()->hide();
    // The style's least section width would widen the picture columns.
    m_pBoardTable->horizontalHeader()->setMinimumSectionSize(1);
    m_pBoardTable->verticalHeader()->hide();
    m_pBoardModel = new QStandardItemModel(1, 3, this);
    m_pBoardTable->setModel(m_pBoardModel);
    m_pSelectionModel = new QItemSelectionModel(m_pBoardModel, this);
    m_pBoardTable->setSelectionModel(m_pSelectionModel);
    m_pBoardTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pBoardTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pBoardTable->setColumnWidth(0, 25);
    m_pBoardTable->setColumnWidth(1, 400);
    m_pBoardTable->setColumnWidth(2, 25);
    m_pBoardTable->setMinimumSize(455, 120);
    m_pBoardTable->setMaximumSize(455, 120);
    // Shown once the scan lists the boards.
    m_pBoardTable->hide();
}

QLabel* IntroPage::PictureLabel(const QString& path)
{
    QLabel* label = new QLabel(this);
    label->setPixmap(IntroPageFile::Picture(path, 20, 20));
    m_scanLabels.append(label);
    return label;
}

void IntroPage::ExecutePage()
{
    RefreshUI();
    m_scanStep = 0;
    delete m_pTimer;
    m_pTimer = new QTimer;
    connect(m_pTimer, SIGNAL(timeout()), this, SLOT(OnTimer()));
    m_pTimer->start(m_scanPeriodMs);
}

void IntroPage::RefreshUI()
{
    m_pTextLabel->clear();
    m_pTextLabel2->clear();
    m_pTextLabel2->hide();
    SetProgress(0);
    m_pGrid->removeWidget(m_pBoardTable);
    m_pBoardTable->hide();
    // The pictures of the last scan go; each scan shows its own outcome.
    qDeleteAll(m_scanLabels);
    m_scanLabels.clear();
    // A new scan routes by its own outcome, not by the last one's failed service check.
    m_serviceFailed = false;
}

void IntroPage::OnTimer()
{
    switch (m_scanStep) {
    case 0:
        m_scanStep = SystemScan() ? 1 : 3;
        break;
    case 1:
        CheckHardwareStatus();
        m_scanStep = 2;
        break;
    case 2:
        DisplayConnectedHardware();
        m_scanStep = 3;
        break;
    default:
        if (m_pTimer)
            m_pTimer->stop();
        break;
    }
}

bool IntroPage::CheckForSDKConnection()
{
    bool available = m_pBoardHelper->m_pSDKAdvanced->ZBSDKIsConnected();
    if (!available) {
        CBoardToolsLauncher launcher;
        CZBDiagUtils::reportNotStarted(launcher.StartBoardService(false), "board service", launcher);
        Sleep(static_cast<DWORD>(m_serviceStartWaitMs));
        available = launcher.FindBoardServiceWindow() != nullptr;
    }
    SetProgress(2);
    return available;
}

bool IntroPage::SystemScan()
{
    QLabel* status = new QLabel(this);
    m_scanLabels.append(status);
    if (CheckForSDKConnection()) {
        status->setPixmap(IntroPageFile::Picture(":/Resources/statusOK.png", 20, 20));
        m_pGrid->addWidget(status, 3, 3);
        Sleep(static_cast<DWORD>(m_stepWaitMs));
        m_pGrid->addWidget(PictureLabel(":/Resources/Touch-based.png"), 4, 0);
        m_pTextLabel->setText(tr("Hardware... looking for ZENTA products"));
        m_pGrid->removeWidget(m_pTextLabel);
        m_pGrid->addWidget(m_pTextLabel, 4, 1, 1, 2);
        return true;
    }
    status->setPixmap(IntroPageFile::Picture(":/Resources/statusBad.png", 20, 20));
    m_pGrid->addWidget(status, 3, 3);
    Sleep(static_cast<DWORD>(m_stepWaitMs));
    m_pTextLabel->setText(tr("The ZENTA Board Service did not start."));
    m_pGrid->removeWidget(m_pTextLabel);
    m_pGrid->addWidget(m_pTextLabel, 4, 0, 1, 3);
    m_pTextLabel2->setText(tr("Contact ZENTA Technical Support.\n\nPress Next for details."));
    m_pGrid->removeWidget(m_pTextLabel2);
    m_pGrid->addWidget(m_pTextLabel2, 5, 0, 1, 3);
    m_pTextLabel2->show();
    m_serviceFailed = true;
    Q_EMIT completeChanged();
    return false;
}

void IntroPage::CheckHardwareStatus()
{
    m_pBoardHelper->rebuildBoardLists();
}

void IntroPage::DisplayConnectedHardware()
{
    CBoardHelper& helper = *m_pBoardHelper;
    if (m_pBoardModel->rowCount() > 1)
        m_pBoardModel->removeRows(0, m_pBoardModel->rowCount() - 1);
    m_pTextLabel->setText(helper.m_presentBoardCount < 1 ? tr("No ZENTA products found") : tr("ZENTA products found:"));
    SetProgress(3);

    bool listedVideoToUsbModel = false;
    int row = 0;
    for (CBoardProperty* property : helper.m_boardPropertyList) {
        if (!CBoardHelper::isBoardPresent(property->boardStatus()))
            continue;
        const unsigned char model = property->getBoardQCModel();
        const QString picture = CBoardHelper::boardPicture(model, property->boardIsProjected());
        m_pBoardModel->insertRow(row);
        if (!picture.isEmpty()) {
            m_pBoardModel->setData(m_pBoardModel->index(row, 0), QIcon(picture), Qt::DecorationRole);
            property->setIcon(picture);
        }
        const QString name = property->getBoardProductName();
        m_pBoardModel->setData(m_pBoardModel->index(row, 1), name.isEmpty() ? property->getBoardPortName() : name,
                               Qt::DisplayRole);
        m_pBoardModel->setData(m_pBoardModel->index(row, 2), QIcon(":/Resources/statusOK.png"), Qt::DecorationRole);
        if (model == IntroPageFile::kModelWithVideoToUsb)
            listedVideoToUsbModel = true;
        ++row;
    }
    const int last = m_pBoardModel->rowCount() - 1;
    m_pBoardModel->setData(m_pBoardModel->index(last, 0), QVariant(), Qt::DecorationRole);
    m_pBoardModel->setData(m_pBoardModel->index(last, 1), tr("My ZENTA product is not listed"), Qt::DisplayRole);
    m_pBoardModel->setData(m_pBoardModel->index(last, 2), QIcon(":/Resources/statusQuestion.png"), Qt::DecorationRole);

    m_pSelectionModel->clear();
    if (!listedVideoToUsbModel) {
        helper.m_pHAL->m_pEnumerator->EnumerateZBConnections(&IntroPage::ZBAddedProcedure);
        m_pSelectionModel->setCurrentIndex(m_pBoardModel->index(last, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_pGrid->addWidget(m_pBoardTable, 5, 1, helper.m_presentBoardCount + 1, 3);
    m_pBoardTable->show();
    SetProgress(IntroPageFile::kProgressMax);
    QApplication::processEvents();
    Q_EMIT completeChanged();
}

void IntroPage::SetProgress(int value)
{
    m_pProgressBar->setValue(value);
}

bool IntroPage::isComplete() const
{
    return m_pProgressBar->value() == m_pProgressBar->maximum() || m_serviceFailed;
}

int IntroPage::nextId() const
{
    CBoardHelper& helper = *m_pBoardHelper;
    helper.m_selectedBoardNumber = 0;
    if (m_serviceFailed)
        return IntroPageFile::kTechSupportPage;
    const int row = m_pSelectionModel->currentIndex().row();
    if (row == helper.m_presentBoardCount)
        return IntroPageFile::kHardwareNotFoundPage;
    if (row < 0)
        return IntroPageFile::kTechSupportPage;
    int present = -1;
    for (int i = 0; i < helper.m_boardStatusList.size(); ++i) {
        if (CBoardHelper::isBoardPresent(helper.m_boardStatusList.at(i)) && ++present == row) {
            helper.m_selectedBoardNumber = i + 1;
            break;
        }
    }
    if (helper.m_selectedBoardNumber == 0)
        return IntroPageFile::kTechSupportPage;
    const unsigned char model = static_cast<unsigned char>(
        helper.m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(helper.m_selectedBoardNumber) & 0xFF);
    return IntroPageFile::PageOfModel(model);
}

bool IntroPage::CheckZBConnectionForTunewell(IZBConnection* connection)
{
    if (connection->Open() != 0)
        return false;
    if (connection->GetProductFamily() == ZB_FAMILY_PROTOCOL2) {
        const uint16_t product = connection->GetUSBProductID();
        if (product == 0x59 || product == 0x5C) {
            Q_EMIT anICPconnected(true);
            return true;
        }
        if (product == 0x5D) {
            Q_EMIT anTessalyZIDConnected(true);
            return true;
        }
    }
    connection->Close();
    return false;
}

bool IntroPage::ZBAddedProcedure(IZBConnection* connection)
{
    // The enumerator's slate search reports later, from a thread of its own (at times after the
    // application has gone): the pages are reached from the GUI thread only.
    const QCoreApplication* application = QCoreApplication::instance();
    const bool guiThread = application && QThread::currentThread() == application->thread();
    if (guiThread && g_pIP)
        g_pIP->CheckZBConnectionForTunewell(connection);
    // The test is all the page wants of a device: it gives it back at once.
    if (connection->IsOpen())
        connection->Close();
    delete connection;
    return true;
}
