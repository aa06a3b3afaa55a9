#include "FtWndController.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

#include <boost/make_shared.hpp>

#include <cstdio>

#include "CFileManipulator.h"
#include "CFloatingToolWnd.h"
#include "ExclusiveTempFile.h"
#include "SDImage.h"
#include "TextConversion.h"
#include "ZmlDocumentModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarCustomizationDialogView.h"
#include "ZmlToolbarView.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

const CAtlString FtWndController::DEFAULT_DOCUMENT_NAME = L"HoverdeckDefault";
const CAtlString FtWndController::DOCUMENT_EXTENSION = L".xml";
const CAtlString FtWndController::EMBEDDED_CACHE_NAME = L"ZmlFile-cache";
const CAtlString FtWndController::USER_DOCUMENT_FILE_NAME = L"Hoverdeck.xml";
const CAtlString FtWndController::TOOL_WINDOW_TITLE = L"Hoverdeck";
const CAtlString FtWndController::TOOL_WINDOW_ICON = L":205";
const CAtlString FtWndController::TAB_WINDOW_ID = L"Window.tab";
const CAtlString FtWndController::MAIN_WINDOW_ID = L"main";
const CAtlString FtWndController::TOOLBAR_ID = L"PanelButtons";
const CAtlString FtWndController::MOUSE_TOOL_ID = L"Button.mouse";

namespace {

constexpr int kRaiseIntervalMs = 1000;

// Copies the resource into a file made exclusively under the name the temporary-file helper
// gives; false, with no file left, when anything fails.
bool WriteResourceToNewTempFile(const QString& resource, const CAtlString& name, const CAtlString& extension,
                                CZentaFilePath& path)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    FILE* file = CreateExclusiveTempFile(extension, name, path);
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), file) == size_t(bytes.size());
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    CFileManipulator::DeleteFile(path);
    return false;
}

}  // namespace

FtWndController::FtWndController(CHoverdeckController* owner) : QWidget(nullptr), m_owner(owner)
{
    m_sdkAdvanced = new CZBSDK2Advanced(&m_sdk);
    connect(this, &FtWndController::ZBSDKProcessDataSignal, this, &FtWndController::ZBSDKProcessDataSlot,
            Qt::AutoConnection);
    m_sdk.SetEventHandler(this);
    m_sdkAdvanced->SetEventHandler(this);
    m_sdkBoardSettings = new CZBSDK2BoardSettings(&m_sdk);
    m_userDocumentPath = CZentaFilePath(QString2AtlString(QDir::homePath() + "/.config/" +
                                                          QCoreApplication::organizationName() + "/" +
                                                          AtlString2QString(USER_DOCUMENT_FILE_NAME)));
    m_document = boost::make_shared<ZmlDocumentModel>();
    m_raiseTimer = new QTimer(this);
    connect(m_raiseTimer, &QTimer::timeout, this, &FtWndController::RaiseWindow);
}

FtWndController::~FtWndController()
{
    // The core outlives this object when other wrappers share it.
    m_sdk.SetEventHandler(nullptr);
    m_sdkAdvanced->SetEventHandler(nullptr);
    delete m_sdkBoardSettings;
    m_raiseTimer->stop();
    delete m_raiseTimer;
    delete m_sdkAdvanced;
    delete m_toolWindow;
    if (!m_defaultDocumentPath.IsEmptyPath() && m_defaultDocumentPath.FileExists())
        CFileManipulator::DeleteFile(m_defaultDocumentPath);
}

void FtWndController::ZmlInitialize()
{
    m_toolWindow = new CFloatingToolWnd();
    m_toolWindow->setWindowTitle(AtlString2QString(TOOL_WINDOW_TITLE));
    m_toolWindow->setWindowIcon(QIcon());

    bool fromDefault = false;
    const auto document = ReadToolbarDocument(fromDefault);
    if (!document || !BuildWindows(document))
        return;
    Flip(IsLeftHalf());
    if (fromDefault)
        PlaceAtScreenEdge();
    m_toolWindow->setWindowIcon(QIcon(AtlString2QString(TOOL_WINDOW_ICON)));
    SelectCursorTool();
}

boost::shared_ptr<ZmlDocumentModel> FtWndController::ReadToolbarDocument(bool& fromDefault)
{
    fromDefault = false;
    if (auto user = ReadDocument(m_userDocumentPath))
        return user;
    fromDefault = true;
    return ReadDocument(DefaultToolsetPath());
}

boost::shared_ptr<ZmlDocumentModel> FtWndController::ReadDocument(const CZentaFilePath& path)
{
    if (path.IsEmptyPath() || !path.FileExists())
        return {};
    auto document = boost::make_shared<ZmlDocumentModel>();
    if (!document->InitializeFromFile(path))
        return {};
    return document;
}

boost::shared_ptr<ZmlWindowModel> FtWndController::WindowModel(const CAtlString& id) const
{
    return boost::dynamic_pointer_cast<ZmlWindowModel>(m_document->GetWidgetWithId(id));
}

bool FtWndController::BuildWindows(const boost::shared_ptr<ZmlDocumentModel>& document)
{
    m_document = document;
    BuildTabWindowView();
    return BuildMainView();
}

void FtWndController::BuildTabWindowView() {}

bool FtWndController::BuildMainView()
{
    const auto model = WindowModel(MAIN_WINDOW_ID);
    if (!model)
        return false;
    m_selectedTool = nullptr;
    auto view = boost::make_shared<ZmlWindowView>();
    view->Initialize(model, ViewController(), m_toolWindow);
    m_mainView = view;
    m_toolWindow->Initialize(boost::static_pointer_cast<ZmlWidgetView>(view));
    m_toolWindow->AdjustWindowSize();
    m_toolbarView = boost::dynamic_pointer_cast<ZmlToolbarView>(view->GetSubViewWithId(TOOLBAR_ID));
    return true;
}

void FtWndController::PlaceAtScreenEdge()
{
    const QRect screen = QApplication::desktop()->screenGeometry(m_toolWindow);
    m_toolWindow->move(screen.left(), screen.top() + (screen.height() - m_toolWindow->height()) / 2);
}

void FtWndController::PlaceBesideTab(const QPoint& place)
{
    m_toolWindow->move(place);
}

CZentaFilePath FtWndController::DefaultToolsetPath()
{
    if (m_defaultDocumentPath.IsEmptyPath())
        m_defaultDocumentPath = UnpackEmbeddedFile(DEFAULT_DOCUMENT_NAME, DOCUMENT_EXTENSION);
    return m_defaultDocumentPath;
}

CZentaFilePath FtWndController::UnpackEmbeddedFile(const CAtlString& name, const CAtlString& extension)
{
    CZentaFilePath path;
    if (WriteResourceToNewTempFile(":" + AtlString2QString(name + extension), name, extension, path))
        return path;
    return CZentaFilePath::CreateTempFileName(extension, name);
}

boost::shared_ptr<ZmlDocumentModel> FtWndController::OpenEmbeddedZmlDocument(const CAtlString& resourcePath)
{
    CZentaFilePath copy;
    if (!WriteResourceToNewTempFile(AtlString2QString(resourcePath), EMBEDDED_CACHE_NAME, DOCUMENT_EXTENSION, copy))
        return {};
    auto document = ReadDocument(copy);
    CFileManipulator::DeleteFile(copy);
    return document;
}

boost::shared_ptr<SDImage> FtWndController::GetImageResource(const CAtlString& name)
{
    // The pictures are drawings whatever their names say: the reader goes by the content.
    QImageReader reader(":" + AtlString2QString(name));
    reader.setDecideFormatFromContent(true);
    return boost::make_shared<SDImage>(QPixmap::fromImage(reader.read()));
}

CAtlString FtWndController::GetStringForAlias(const CAtlString& alias)
{
    const QByteArray utf8 = AtlString2QString(alias).toUtf8();
    return QString2AtlString(QObject::tr(utf8.constData()));
}

void FtWndController::RestoreDefaultToolset()
{
    if (!m_toolWindow)
        return;
    const auto document = ReadDocument(DefaultToolsetPath());
    if (!document)
        return;
    // The new main view moves the window to the shipped document's place.
    const QPoint place = m_toolWindow->pos();
    if (!BuildWindows(document))
        return;
    PlaceBesideTab(place);
    Flip(IsLeftHalf());
    if (m_toolbarView)
        m_toolbarView->customizing = true;
    SelectCursorTool();
}

void FtWndController::CloseWindow()
{
    if (m_toolWindow)
        m_toolWindow->close();
    CloseSubBar();
    // A document that never read holds nothing worth a file, and would hide the default next time.
    if (!m_document || m_document->Objects()->empty())
        return;
    QDir().mkpath(QFileInfo(AtlString2QString(m_userDocumentPath.GetFilePathString())).absolutePath());
    m_document->SaveToFile(m_userDocumentPath);
}

void FtWndController::CloseSubBar() {}

void FtWndController::ShowWindow(bool show)
{
    // The toolbar has windows only when its document was read.
    if (!m_toolWindow || !m_mainView)
        return;
    if (show) {
        m_toolWindow->show();
        m_raiseTimer->start(kRaiseIntervalMs);
    } else {
        m_raiseTimer->stop();
        m_toolWindow->hide();
    }
}

void FtWndController::SelectCursorTool()
{
    if (!m_toolbarView)
        return;
    for (const auto& child : *m_toolbarView->WidgetViews()) {
        auto* toggle = dynamic_cast<ZmlToggleButtonView*>(child.get());
        if (!toggle)
            continue;
        toggle->SetChecked(false);
        if (toggle->GetId() == MOUSE_TOOL_ID) {
            toggle->SetChecked(true);
            m_selectedTool = toggle;
        }
    }
}

void FtWndController::Flip(bool left)
{
    (void)left;
}

bool FtWndController::IsLeftHalf() const
{
    return true;
}

void FtWndController::StartCustomization() {}

void FtWndController::CancelCustomization() {}

void FtWndController::Expand(QPoint* position)
{
    (void)position;
}

void FtWndController::ZBSDKProcessDataSlot()
{
    m_sdk.ZBSDKProcessData();
}

void FtWndController::RaiseWindow() {}

boost::shared_ptr<ZmlController> FtWndController::ViewController()
{
    return boost::shared_ptr<ZmlController>(boost::shared_ptr<ZmlController>(), static_cast<ZmlController*>(this));
}
