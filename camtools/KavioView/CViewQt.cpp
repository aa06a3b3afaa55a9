#include "CViewQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

#include "CImageFrame.h"
#include "CImageViewer.h"
#include "CPellionImageViewer.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "OnlineHelp.h"

// The window's pictures are compiled into this library, which a program links statically.
static void InitKavioViewPictures() {
    Q_INIT_RESOURCE(KavioView);
}

namespace {

bool IsPellionModel(unsigned char model) {
    return model == 153 || model == 157 || model == 165 || model == 168;
}

const char* const kPellionCameraNames[4] = {
    QT_TRANSLATE_NOOP("CViewQt", "Camera 0 (bottom left)"), QT_TRANSLATE_NOOP("CViewQt", "Camera 1 (top left)"),
    QT_TRANSLATE_NOOP("CViewQt", "Camera 2 (top right)"), QT_TRANSLATE_NOOP("CViewQt", "Camera 3 (bottom right)")};
const char* const kCameraNames[4] = {QT_TRANSLATE_NOOP("CViewQt", "Camera 0"), QT_TRANSLATE_NOOP("CViewQt", "Camera 1"),
                                     QT_TRANSLATE_NOOP("CViewQt", "Camera 2"), QT_TRANSLATE_NOOP("CViewQt", "Camera 3")};

}  // namespace

CViewQt::CViewQt(int board, const QString& fileName, CZBSDK2* sdk, CZBSDK2Advanced* advanced, bool autosave,
                 QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_pSdk(sdk), m_pAdvanced(advanced), m_nBoard(board), m_bAutosave(autosave) {
    m_DefaultFile = autosave ? QFileInfo(fileName) : QFileInfo(QDir::home(), fileName);
    if (m_DefaultFile.suffix().isEmpty())
        m_DefaultFile = QFileInfo(m_DefaultFile.filePath() + tr(".bmp"));

    InitKavioViewPictures();
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("KavioView - ZENTA Diagnostics"));
    setWindowIcon(QIcon(QStringLiteral(":/imgs/Diagnostics.png")));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_ucModel = CZBSDK2BoardSettings(sdk).ZBSDKGetBoardModelNumber(board);
    if (IsPellion())
        m_pViewer = new CPellionImageViewer(board, sdk, advanced, this);
    else
        m_pViewer = new CImageViewer(board, sdk, advanced, this);

    auto* central = new QWidget(this);
    auto* mainLayout = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    m_pFrame = new CImageFrame(central, m_pViewer);
    BuildToolBar();
    BuildCameraBoxes(column);
    column->addStretch();
    row->addLayout(column);
    row->addWidget(m_pFrame);
    mainLayout->addLayout(row);
    mainLayout->addWidget(BuildSamplePane());
    setCentralWidget(central);

    connect(m_pViewer, &CImageViewer::stopped, this, &CViewQt::onStopped);
    if (auto* pellion = qobject_cast<CPellionImageViewer*>(m_pViewer))
        connect(pellion, &CPellionImageViewer::UpdateSampleImage, this, &CViewQt::OnUpdateSampleImage);
    connect(this, &CViewQt::messageReceived, this, &CViewQt::processMessage, Qt::QueuedConnection);
}

CViewQt::~CViewQt() {
    if (m_pSdk)
        m_pSdk->SetEventHandler(nullptr);
    delete m_pFrame;
    m_pFrame = nullptr;
    delete m_pViewer;
    m_pViewer = nullptr;
}

bool CViewQt::IsPellion() const {
    return IsPellionModel(m_ucModel);
}

void CViewQt::BuildToolBar() {
    QToolBar* bar = new QToolBar(this);
    bar->setOrientation(Qt::Horizontal);
    bar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, bar);
    m_pZoom = bar->addAction(tr("2x"));
    m_pZoom->setCheckable(true);
    connect(m_pZoom, &QAction::toggled, m_pFrame, &CImageFrame::OnZoom);
    m_pUpdate = bar->addAction(tr("Update"));
    connect(m_pUpdate, &QAction::triggered, this, &CViewQt::UpdateImage);
    m_pSave = bar->addAction(tr("Save image"));
    connect(m_pSave, &QAction::triggered, this, &CViewQt::SaveImage);
    m_pSave->setEnabled(false);
    QAction* help = bar->addAction(tr("Help"));
    connect(help, &QAction::triggered, this, &CViewQt::showHelp);
    QAction* closeAction = bar->addAction(tr("Close"));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    if (m_pViewer->CameraMask() == 0) {
        m_pZoom->setEnabled(false);
        m_pUpdate->setEnabled(false);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void CViewQt::BuildCameraBoxes(QVBoxLayout* column) {
    using Slot = void (CViewQt::*)();
    const Slot slots[4] = {&CViewQt::OnCamera0, &CViewQt::OnCamera1, &CViewQt::OnCamera2, &CViewQt::OnCamera3};
    const char* const* names = IsPellion() ? kPellionCameraNames : kCameraNames;
    for (int c = 0; c < 4; ++c) {
        if (!(m_pViewer->CameraMask() & (1 << c)))
            continue;
        m_pCameras[c] = new QCheckBox(tr(names[c]), this);
        connect(m_pCameras[c], &QCheckBox::toggled, this, slots[c]);
        column->addWidget(m_pCameras[c]);
        m_pCameras[c]->click();
    }
}

QFrame* CViewQt::BuildSamplePane() {
    m_pSamplePane = new QFrame(this);
    m_pSamplePane->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* pane = new QVBoxLayout(m_pSamplePane);
    pane->addWidget(new QLabel(tr("<b>Example of normal image</b>"), m_pSamplePane));
    pane->addSpacing(10);
    auto* row = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    for (const char* name : kPellionCameraNames)
        names->addWidget(new QLabel(tr(name), m_pSamplePane));
    row->addLayout(names);
    m_pSamplePicture = new QLabel(m_pSamplePane);
    m_pSamplePicture->setScaledContents(true);
    QPixmap black(m_pFrame->size());
    black.fill(Qt::black);
    m_pSamplePicture->setPixmap(black);
    m_pSamplePicture->setFixedSize(m_pFrame->size());
    row->addWidget(m_pSamplePicture);
    pane->addLayout(row);
    m_pSamplePane->setVisible(IsPellion());
    return m_pSamplePane;
}

bool CViewQt::OnMessageReceived() {
    Q_EMIT messageReceived();
    return true;
}

void CViewQt::processMessage() {
    if (m_pSdk)
        m_pSdk->ZBSDKProcessData();
}

void CViewQt::OnCamera(int iCamera) {
    m_pViewer->SetSelectedCameras(m_pViewer->SelectedCameras() ^ iCamera);
    m_pUpdate->setEnabled(m_pViewer->SelectedCameras() != 0);
}

void CViewQt::OnCamera0() { OnCamera(1); }
void CViewQt::OnCamera1() { OnCamera(2); }
void CViewQt::OnCamera2() { OnCamera(4); }
void CViewQt::OnCamera3() { OnCamera(8); }

void CViewQt::EnableControls(bool enable) {
    m_pSave->setEnabled(enable);
    m_pUpdate->setEnabled(enable);
    for (QCheckBox* box : m_pCameras)
        if (box)
            box->setEnabled(enable);
}

void CViewQt::UpdateImage() {
    if (m_pSdk)
        m_pSdk->SetEventHandler(static_cast<CZBSDK2EventHandler*>(this));
    EnableControls(false);
    if (m_bAutosave)
        m_pViewer->start();
    else
        QTimer::singleShot(m_nUpdateDelayMs, m_pViewer, &CImageViewer::start);
}

void CViewQt::onStopped(bool) {
    if (m_pSdk)
        m_pSdk->SetEventHandler(nullptr);
    EnableControls(true);
    if (!m_bAutosave)
        return;
    if (const QImage* image = m_pViewer->Image())
        image->save(m_DefaultFile.filePath(), m_DefaultFile.suffix().toLatin1().constData());
    QCoreApplication::exit(1);
}

void CViewQt::SaveImage() {
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Save file..."), m_DefaultFile.filePath(),
                                                        tr("Image file (*.bmp *.png)"));
    if (chosen.isEmpty())
        return;
    const QImage* image = m_pViewer->Image();
    if (image && image->save(chosen, m_DefaultFile.suffix().toLatin1().constData()))
        return;
    QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Failed to save file \"%1\".").arg(chosen),
                    QMessageBox::NoButton, this);
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

void CViewQt::WriteImage() {
    m_bAutosave = true;
    m_pUpdate->trigger();
}

void CViewQt::OnUpdateSampleImage(unsigned short, unsigned short) {
    const QIcon sample(QStringLiteral(":/imgs/pellioncamerasgood.png"));
    m_pSamplePicture->setPixmap(sample.pixmap(m_pFrame->size()));
    repaint();
}

QString CViewQt::HelpTopic() const {
    return IsPellion() ? QStringLiteral("ZBX520Images.htm") : QStringLiteral("KavioImages.htm");
}

void CViewQt::showHelp() {
    DisplayHelp(CAtlString(HelpTopic().toUtf8().constData()), 0, 0, CAtlString(""));
}

void CViewQt::closeEvent(QCloseEvent* event) {
    m_pViewer->stop();
    QMainWindow::closeEvent(event);
}
