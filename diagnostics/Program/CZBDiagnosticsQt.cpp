#include "CZBDiagnosticsQt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>

#include <mutex>

#include "Artwork.h"
#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"
#include "SettingsStore.h"
#include "ZBDiagnosticsNames.h"
#include "ZBSDKString.h"

// Outside every namespace, where the resource compiler puts its function.
static void RegisterDiagnosticsProgramPictures()
{
    Q_INIT_RESOURCE(ZBDiagnosticsProgram);
}

namespace diagnostics_main_window {

// The first fill shows at most the log's last this many bytes.
constexpr qint64 kFirstFillBytes = 102400;
// The user scope of the settings store.
constexpr int kUserScope = 1;
const QPoint kDefaultPosition(0, 22);
const QSize kDefaultSize(980, 600);
// Screens narrower than this get the small window.
constexpr int kNarrowScreenWidth = 1000;
const QSize kNarrowMinimumSize(400, 300);

QString SettingsKey(const char* valueName)
{
    return ZBDIAG_SETTINGS + QLatin1String(valueName);
}

qint64 FirstFillStart(qint64 size)
{
    return size > kFirstFillBytes ? size - kFirstFillBytes : 0;
}

// Corrects a saved position that no screen shows, one coordinate at a time against the saved
// window size, inside `area` (screen 0's available area).
QPoint CorrectedPosition(QPoint position, const QSize& size, const QRect& area)
{
    if (position.x() < 0)
        position.setX(0);
    else if (position.x() > size.width())
        position.setX(area.right() - size.width());
    if (position.y() < 0)
        position.setY(0);
    else if (position.y() > size.height())
        position.setY(area.bottom() - size.height());
    return position;
}

}  // namespace diagnostics_main_window

using namespace diagnostics_main_window;

CZBDiagnosticsQt::CZBDiagnosticsQt() : QMainWindow(nullptr)
{
    QCoreApplication::setOrganizationName(ORGANIZATIONNAME);
    QCoreApplication::setApplicationName(MAINAPPLICATIONNAME);
    static std::once_flag pictures;
    std::call_once(pictures, RegisterDiagnosticsProgramPictures);
    setWindowIcon(artwork::Icon(QStringLiteral(":/imgs/Diagnostics.png")));
    setWindowTitle(tr("ZENTA Diagnostics"));
    init();
    restoreWindowGeometry();
}

CZBDiagnosticsQt::~CZBDiagnosticsQt()
{
    m_updateTimer->stop();
    delete m_updateTimer;
    delete m_secondTimer;
    delete m_logFile;
    delete m_workbench;
}

void CZBDiagnosticsQt::init()
{
    m_logPathKnown = false;
    m_lastSize = 0;
    m_readEnd = 0;
    m_logFile = nullptr;
    m_workbench = new CZBDiagWorkbench(this);
    m_logView = m_workbench->logEditor();
    m_utils = m_workbench->diagUtils();
    setMenuBar(m_workbench->diagMenuBar());
    addToolBar(m_workbench->diagToolBar());
    setStatusBar(m_workbench->diagStatusBar());
    setCentralWidget(m_workbench->centralWidget());
    const QString path = getLogFilePath();
    if (!path.isEmpty()) {
        m_logPathKnown = true;
        m_logFilePath = path;
        displayZBLogFile();
    }
    setTimer();
}

void CZBDiagnosticsQt::setTimer()
{
    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &CZBDiagnosticsQt::updateZBDiag);
    m_updateTimer->start(CZBDiagTiming::period(CZBDiagTiming::MainWindowUpdate));
    m_secondTimer = new QTimer(this);
    connect(m_secondTimer, &QTimer::timeout, this, &CZBDiagnosticsQt::checkForSDKConnection);
    m_secondTimer->start(CZBDiagTiming::period(CZBDiagTiming::SdkConnectionCheck));
}

void CZBDiagnosticsQt::restoreWindowGeometry()
{
    const std::unique_ptr<SettingsStore> settings = CreateQSettingsObject(kUserScope);
    QPoint position = settings->value(SettingsKey("/Position"), kDefaultPosition).toPoint();
    const QSize size = settings->value(SettingsKey("/Size"), kDefaultSize).toSize();
    const QDesktopWidget* desktop = QApplication::desktop();
    bool visible = false;
    for (int screen = 0; screen < desktop->screenCount() && !visible; ++screen)
        visible = desktop->availableGeometry(screen).contains(position);
    if (!visible)
        position = CorrectedPosition(position, size, desktop->availableGeometry(0));
    if (desktop->availableGeometry(this).width() < kNarrowScreenWidth) {
        setMinimumSize(kNarrowMinimumSize);
        move(kDefaultPosition);
    } else {
        resize(size);
        move(position);
    }
}

QString CZBDiagnosticsQt::getLogFilePath()
{
    CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag();
    if (!diag)
        return QString();
    CZBSDKStringT<wchar_t> text;
    diag->ZBSDKGetLogFilePathW(text);
    return CZBDiagUtils::convertZBSDKStringW2QString(text);
}

QString CZBDiagnosticsQt::readLogFrom(qint64 position)
{
    m_logFile->seek(position);
    QByteArray bytes = m_logFile->readAll();
    // What was read, not the size taken before: lines the service appends meanwhile are read
    // once, at the next tick. A last line still being written waits for that tick too, unless
    // the file stood still since the last read.
    const qint64 end = position + bytes.size();
    const bool growing = end != m_readEnd;
    m_readEnd = end;
    if (growing && !bytes.endsWith('\n'))
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    m_lastSize = position + bytes.size();
    bytes.replace("\r", "");
    QTextStream stream(bytes);
    stream.setCodec("UTF-8");
    return stream.readAll().trimmed();
}

void CZBDiagnosticsQt::appendToView(const QString& text)
{
    // Nothing read yet but half a line: no empty paragraph.
    if (!text.isEmpty())
        m_logView->append(text);
}

bool CZBDiagnosticsQt::displayZBLogFile()
{
    if (!m_logFile)
        m_logFile = new QFile(m_logFilePath);
    if (!m_logFile->open(QIODevice::ReadOnly))
        return false;
    appendToView(readLogFrom(FirstFillStart(m_logFile->size())));
    QScrollBar* bar = m_logView->verticalScrollBar();
    if (bar->value() < bar->maximum() || bar->value() < bar->pageStep())
        bar->setValue(bar->pageStep());
    m_logFile->close();
    return true;
}

void CZBDiagnosticsQt::updateLogWindow()
{
    if (!m_logFile || !m_logFile->open(QIODevice::ReadOnly))
        return;
    const qint64 size = m_logFile->size();
    if (size == m_lastSize) {
        m_logFile->close();
        return;
    }
    qint64 from = m_lastSize;
    if (size < m_lastSize) {
        m_logView->clear();
        from = FirstFillStart(size);
    }
    appendToView(readLogFrom(from));
    QScrollBar* bar = m_logView->verticalScrollBar();
    bar->setValue(bar->maximum());
    m_logFile->close();
}

void CZBDiagnosticsQt::updateZBDiag()
{
    if (!m_logPathKnown) {
        const QString path = getLogFilePath();
        if (!path.isEmpty()) {
            m_logPathKnown = true;
            m_logFilePath = path;
            delete m_logFile;
            m_logFile = new QFile(m_logFilePath);
        }
    } else if (m_logFile && !m_logFile->isOpen()) {
        updateLogWindow();
    }
    m_workbench->checkZBService();
}

void CZBDiagnosticsQt::checkForSDKConnection()
{
    m_secondTimer->stop();
}

bool CZBDiagnosticsQt::saveLogFileAs(QString fileName)
{
    if (!m_logPathKnown || !QFile::exists(m_logFilePath)) {
        QMessageBox::warning(this, tr("Application"), tr("The original log file doesn't exist."), QMessageBox::Ok);
        return true;
    }
    // Saving the log onto itself keeps it: removing the target first would delete the log.
    const QFileInfo log(m_logFilePath);
    const QFileInfo target(fileName);
    if (target.exists() && target.canonicalFilePath() == log.canonicalFilePath())
        return true;
    if (QFile::exists(fileName))
        QFile::remove(fileName);
    return QFile::copy(m_logFilePath, fileName);
}

void CZBDiagnosticsQt::closeEvent(QCloseEvent* event)
{
    {
        const std::unique_ptr<SettingsStore> settings = CreateQSettingsObject(kUserScope);
        settings->setValue(SettingsKey("/Position"), pos());
        settings->setValue(SettingsKey("/Size"), size());
    }
    if (m_workbench->traceFlag() != 1 &&
        QMessageBox::warning(this, tr("ZBDiagnostics"), tr("Would you like all FLAG settings set back to normal?"),
                             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        m_workbench->setTraceFlags(1);
    event->accept();
}

void CZBDiagnosticsQt::showEvent(QShowEvent* event)
{
    event->accept();
}

void CZBDiagnosticsQt::hideEvent(QHideEvent* event)
{
    event->accept();
}
