#include "CCorvexView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

#include "CBoardServiceStop.h"
#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"
#include "CFullViewDlg.h"
#include "CSavePicDlg.h"
#include "W510ViewPictures.h"

#include <usb.h>

#include <cstdio>

namespace {

CCorvexView::ManagerFactory& Factory()
{
    static CCorvexView::ManagerFactory factory;
    return factory;
}

CFilterGraphData::CViewWindow WindowOf(const QRect& rect)
{
    CFilterGraphData::CViewWindow window;
    window.left = static_cast<uint16_t>(rect.left());
    window.top = static_cast<uint16_t>(rect.top());
    window.right = static_cast<uint16_t>(rect.right() + 1);
    window.bottom = static_cast<uint16_t>(rect.bottom() + 1);
    return window;
}

QHBoxLayout* IndentedRow(QWidget* first, QWidget* second = nullptr, bool stretch = false)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(first);
    if (second)
        row->addWidget(second);
    if (stretch)
        row->addStretch();
    return row;
}

}  // namespace

CCorvexView::CCorvexView(const wchar_t* devicePath, QWidget* parent, Qt::WindowFlags flags, int stopWaitMs)
    : QMainWindow(parent, flags), m_pDevicePath(devicePath), m_nStopWaitMs(stopWaitMs), m_nCaptureTickMs(CSavePicDlg::kTickMs)
{
    InitW510ViewPictures();
    initUI();
    setWindowTitle(tr("W510View - ZENTA Diagnostics"));
    setWindowIcon(QIcon(":/imgs/Diagnostics.png"));
    connect(m_pLeftButton, SIGNAL(clicked()), this, SLOT(clickLeftCamFullViewBtn()));
    connect(m_pRightButton, SIGNAL(clicked()), this, SLOT(clickRightCamFullViewBtn()));
    connect(m_pCaptureButton, SIGNAL(clicked()), this, SLOT(savePicture()));
    connect(m_pCloseButton, SIGNAL(clicked()), this, SLOT(close()));
    connectCorvex();
}

CCorvexView::~CCorvexView()
{
    if (m_pBoard) {
        m_pBoard->Stop();
        if (m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW)) {
            m_pBoard->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
            m_pBoard->SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
        }
        disconnectEngine();
    }
    Deallocate();
    m_service.reset();
}

void CCorvexView::initUI()
{
    auto* central = new QFrame;
    central->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* inner = new QFrame;
    inner->setFrameStyle(QFrame::Box | QFrame::Raised);

    m_pStripLabel = new QLabel;
    m_pStripLabel->setFixedSize(640, 40);
    m_pLeftButton = new QPushButton(tr("Left Camera Full View"));
    m_pRightButton = new QPushButton(tr("Right Camera Full View"));
    m_pAnnotationsCheck = new QCheckBox(tr("Turn on Annotations"));
    m_pAnnotationsCheck->setChecked(true);

    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(new QLabel(tr("Cameras")));
    innerLayout->addItem(new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    innerLayout->addLayout(IndentedRow(m_pStripLabel));
    innerLayout->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    innerLayout->addLayout(IndentedRow(m_pLeftButton, m_pRightButton, true));
    innerLayout->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    innerLayout->addLayout(IndentedRow(m_pAnnotationsCheck));

    m_pButtonBox = new QDialogButtonBox(Qt::Horizontal);
    m_pCaptureButton = m_pButtonBox->addButton(tr("Image Capture"), QDialogButtonBox::ActionRole);
    m_pCloseButton = m_pButtonBox->addButton(QDialogButtonBox::Close);

    auto* outer = new QVBoxLayout(central);
    outer->addWidget(inner);
    outer->addItem(new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    outer->addWidget(m_pButtonBox);
    central->setFixedSize(central->sizeHint());

    for (QPushButton* button : {m_pLeftButton, m_pRightButton, m_pCaptureButton, m_pCloseButton})
        button->setEnabled(false);

    m_pStatusBar = new QStatusBar;
    setCentralWidget(central);
    setStatusBar(m_pStatusBar);
}

void CCorvexView::connectCorvex()
{
    m_pStatusBar->showMessage(tr("Stopping the ZENTA Board Service."));
    m_service.reset(new CBoardServiceStop([this] { QThread::msleep(static_cast<unsigned long>(m_nStopWaitMs)); }));
    m_service->setStartFailureReport([](const CAtlString& path) {
        const QString where = path;
        const QByteArray line = "W510View: cannot start the board service: " +
                                (where.isEmpty() ? QByteArray("not available on this platform")
                                                 : where.toLocal8Bit() + " is missing or not executable") +
                                "\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    });

    bool opened = false;
    try {
        opened = initCorvex();
    } catch (long code) {
        CCorvexManager::SendErrorLog(L"CCorvexView.cpp", __LINE__, 1, code, L"The camera engine failed.");
    } catch (...) {
        CCorvexManager::SendErrorLog(L"CCorvexView.cpp", __LINE__, 1, E_FAIL, L"The camera engine failed.");
    }
    if (opened) {
        m_pLeftButton->setEnabled(true);
        m_pRightButton->setEnabled(true);
        m_pCaptureButton->setEnabled(m_pBoard && m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW));
        m_pStatusBar->showMessage(tr("Ready."));
    } else {
        m_pLeftButton->setEnabled(false);
        m_pRightButton->setEnabled(false);
        m_pCaptureButton->setEnabled(false);
        QMessageBox::warning(this, tr("WARNING"), tr("W510 View failed to get video stream."), QMessageBox::Ok);
        m_pBoard = nullptr;
        Deallocate();
    }
    m_pCloseButton->setEnabled(true);
}

bool CCorvexView::initCorvex()
{
    usb_init();
    m_pManager = Factory() ? Factory()() : new CCorvexManager;
    const QByteArray id = m_pDevicePath ? QString::fromWCharArray(m_pDevicePath).toUtf8() : QByteArray();
    if (m_pManager->CreateBoard(id.constData()) != 0) {
        m_pStatusBar->showMessage(tr("Failed to enumerate boards."));
        return false;
    }
    m_pBoard = m_pManager->GetBoard(id.constData());
    if (!m_pBoard) {
        m_pStatusBar->showMessage(tr("Failed to get correct board."));
        return false;
    }

    CFilterGraphData description;
    description.SetStripeWindow(WindowOf(m_pStripLabel->geometry()));
    description.SetParentWindowHandle(reinterpret_cast<HWND>(m_pStripLabel->winId()));
    description.SetFilterMode(static_cast<CFilterGraphData::FILTER_MODE>(CFilterGraphData::FILTER_MODE_STRIPE |
                                                                         CFilterGraphData::FILTER_MODE_RENDER));
    m_pBoard->CheckOperatingMode();
    if (!m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL))
        return true;

    m_pBoard->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    m_pBoard->SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
    m_graphs.Add(description);
    m_graphs.Add(description);
    if (m_pBoard->Start(this, CCorvexBoard::OPERATING_MODE_NORMAL_VIEW, m_graphs, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW) < 0)
        return false;
    connectEngine();
    return true;
}

void CCorvexView::SetManagerFactory(ManagerFactory factory)
{
    Factory() = std::move(factory);
}

void CCorvexView::Deallocate()
{
    delete m_pManager;
    m_pManager = nullptr;
}

void CCorvexView::connectEngine()
{
    if (CCorvexEngineBase* engine = m_pBoard->GetImPEngine())
        connect(engine, SIGNAL(sendImage(QImage)), this, SLOT(receiveImage(QImage)));
}

void CCorvexView::disconnectEngine()
{
    if (CCorvexEngineBase* engine = m_pBoard->GetImPEngine())
        disconnect(engine, SIGNAL(sendImage(QImage)), this, SLOT(receiveImage(QImage)));
}

void CCorvexView::receiveImage(QImage image)
{
    m_pStripLabel->setPixmap(QPixmap::fromImage(image));
}

void CCorvexView::clickLeftCamFullViewBtn()
{
    fullView(0, tr("Left Camera"));
}

void CCorvexView::clickRightCamFullViewBtn()
{
    fullView(1, tr("Right Camera"));
}

void CCorvexView::fullView(unsigned char camera, const QString& title)
{
    if (!m_pBoard)
        return;
    m_pBoard->Stop();
    disconnectEngine();
    auto* dialog = new CFullViewDlg(title, camera, m_pBoard, this);
    dialog->exec();
    if (m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW) &&
        m_pBoard->Start(this, CCorvexBoard::OPERATING_MODE_NORMAL_VIEW, m_graphs, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW) >= 0)
        connectEngine();
}

void CCorvexView::savePicture()
{
    auto* dialog = new CSavePicDlg(2, m_pBoard, m_pButtonBox, m_nCaptureTickMs);
    dialog->showFullScreen();
}
