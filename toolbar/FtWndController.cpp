#include "FtWndController.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CBoardToolsLauncher.h"
#include "CAppLauncher.h"
#include "CFileManipulator.h"
#include "CIPCClient.h"
#include "CFloatingToolWnd.h"
#include "ExclusiveTempFile.h"
#include "PathHelpers.h"
#include "WindowMessages.h"
#include "ZmlDndDropEvent.h"
#include "ZmlStateGroupView.h"
#include "IScreenLayout.h"
#include "DockableWnd.h"
#include "SDImage.h"
#include "SettingsStore.h"
#include "SubBar.h"
#include "TabWnd.h"
#include "TextConversion.h"
#include "UserConfigFile.h"
#include "ToolbarSettings.h"
#include "ZmlAnnotationModel.h"
#include "ZmlButtonModel.h"
#include "ZmlCommand.h"
#include "ZmlDocumentModel.h"
#include "ZmlPanelView.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarCustomizationDialogView.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"
#include "ZmlWidgetStyle.h"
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
const CAtlString FtWndController::NO_TOOL_XML = L"<no_tool />";
const CAtlString FtWndController::COLLAPSE_KEY = L"collapse";
const CAtlString FtWndController::COLLAPSE_VALUE = L"value";
const int FtWndController::SNAP_DISTANCE = 9;
const CAtlString FtWndController::CUSTOMIZATION_DIALOG_RESOURCE = L":CustomizationDialog.xml";
const CAtlString FtWndController::CUSTOMIZATION_DIALOG_ID = L"ToolCustDiag";

namespace {

constexpr int kRaiseIntervalMs = 1000;
constexpr int kCollapseScope = 1;

// The commands of every mode.
const wchar_t kCustomizeToolbar[] = L"customize toolbar";
const wchar_t kResize[] = L"resize";
const wchar_t kRemoveTool[] = L"remove tool";
const wchar_t kStopCustomizeToolbar[] = L"stop customize toolbar";
const wchar_t kStartWindowMove[] = L"start window move";
const wchar_t kStopWindowMove[] = L"stop window move";
const wchar_t kCollapseCommand[] = L"collapse";
const wchar_t kExpandCommand[] = L"expand";
const wchar_t kRestoreDefaultToolset[] = L"restore default toolset";
const wchar_t kAddTool[] = L"add tool";
// The tool commands.
const wchar_t kNoTool[] = L"notool";
const wchar_t kLaunchPrefix[] = L"launch";
const wchar_t kRightClick[] = L"mouse rightclick tool";
const wchar_t kRightClickCancel[] = L"mouse rightclick tool cancel";
const wchar_t kUndo[] = L"undo";

// The target of the click trigger a dropped tool gets for its new bar.
const wchar_t kToolbarTarget[] = L"com.korvix.hoverdeck";
// The right-click state group and its first face.
const wchar_t kRightClickGroup[] = L"RightMouseClick";
const wchar_t kRightClickFirstState[] = L"state.1";
// The marker: its window class and the messages it takes from the toolbar.
const wchar_t kMarkerClass[] = L"MarkerUniqueClass";
const wchar_t kMarkerClearRestore[] = L"MARKER_CLEAR_RESTORE";
const wchar_t kConfigure[] = L"UM_FT_CONFIGURE";
// The customisation dialog's title, translated.
const char kCustomizationDialogTitle[] = "Customize Hoverdeck";

// Tool strings, each followed by the source mark.
const wchar_t kSourceMark[] = L"<meta source=\"Hoverdeck\" />";
const struct {
    const wchar_t* id;
    const wchar_t* tool;
} kEraserTools[] = {
    {L"Button.EraserLarge", L"<eraser_tool stroke-width=\"100\" auto-size=\"0\"/>"},
    {L"Button.EraserMedium", L"<eraser_tool stroke-width=\"50\" auto-size=\"0\"/>"},
    {L"Button.EraserSmall", L"<eraser_tool stroke-width=\"20\" auto-size=\"0\"/>"},
};

// The board model of the ZB270 (low 8 bits of the model number).
constexpr unsigned char kZB270Model = 159;
// Mouse states: the next contact a right click; the normal mouse.
constexpr ZBSDK_MOUSE_STATE kRightClickArmed = ZBSDK_MOUSE_STATE(2);
constexpr ZBSDK_MOUSE_STATE kNormalMouse = ZBSDK_MOUSE_STATE(7);

// The programs of the launch commands, compared exactly.
const struct {
    const wchar_t* command;
    void (*start)(CBoardToolsLauncher&);
} kLaunchCommands[] = {
    {L"launch Keyboard", [](CBoardToolsLauncher& l) { l.StartKeyboard(CAtlString(), false); }},
    {L"launch Quillon", [](CBoardToolsLauncher& l) { l.StartQuillon(1, false, CAtlString()); }},
    {L"launch Welcome Center", [](CBoardToolsLauncher& l) { l.StartWelcomeCenter(false); }},
    {L"launch Magnifier", [](CBoardToolsLauncher& l) { l.StartMagnifier(false); }},
    {L"launch Screen Shade", [](CBoardToolsLauncher& l) { l.StartScreenShade(true); }},
    {L"launch Spotlight", [](CBoardToolsLauncher& l) { l.StartSpotlight(false); }},
    {L"launch Pointer Tool", [](CBoardToolsLauncher& l) { l.StartPointerTool(false, false); }},
    {L"launch Calculator", [](CBoardToolsLauncher&) { CAppLauncher::OpenCalculator(); }},
    {L"launch Snapshot", [](CBoardToolsLauncher& l) { l.StartSnapshot(false, nullptr); }},
    {L"launch Area Capture", [](CBoardToolsLauncher& l) { l.StartSnapshot(false, L"-area"); }},
    {L"launch Full Screen Capture", [](CBoardToolsLauncher& l) { l.StartSnapshot(false, L"-screen"); }},
    {L"launch Freehand Capture", [](CBoardToolsLauncher& l) { l.StartSnapshot(false, L"-freehand"); }},
};

// The command the customisation dialog closes on.
boost::shared_ptr<ZmlTrigger> DialogCloseTrigger()
{
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetCommand(ZmlCommand::csDialogClose);
    return trigger;
}

// The category of a dropped tool's id: the text after its first "."; the whole id without one,
// or when it begins with one.
CAtlString CategoryOfToolId(const CAtlString& id)
{
    const int dot = id.Find(L".");
    return dot > 0 ? id.Mid(dot + 1) : id;
}

QRect ScreenOf(const QWidget* window)
{
    return ScreenLayoutSeam::Current().ScreenGeometryOf(window);
}

// Where the window must stand, wanted at `at`, to lie on the screens.
QPoint OnScreen(const QWidget* window, const QPoint& at)
{
    QPoint kept;
    HandleWindowBoundaries(window, at.x(), at.y(), kept.rx(), kept.ry());
    return kept;
}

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
    m_subBar = boost::make_shared<SubBar>(this);
    m_userDocumentPath = UserConfigFilePath(USER_DOCUMENT_FILE_NAME);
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
    delete m_tabWindow;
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
    if (!document)
        return;
    m_tabWindow = new TabWnd(this);
    if (!BuildWindows(document))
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

void FtWndController::BuildTabWindowView()
{
    const auto model = WindowModel(TAB_WINDOW_ID);
    if (!m_tabWindow || !model)
        return;
    auto view = boost::make_shared<ZmlWindowView>();
    view->Initialize(model, ViewController(), m_tabWindow);
    static_cast<ZmlQtWidget*>(m_tabWindow)->Initialize(boost::static_pointer_cast<ZmlWidgetView>(view));
}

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
    const QRect screen = ScreenOf(HasTab() ? static_cast<QWidget*>(m_tabWindow) : m_toolWindow);
    m_toolWindow->move(screen.left(), screen.top() + (screen.height() - m_toolWindow->height()) / 2);
}

void FtWndController::PlaceBesideTab(const QPoint& tabPlace)
{
    m_tabWindow->move(tabPlace);
    m_toolWindow->move(tabPlace.x() - m_toolWindow->width(),
                       tabPlace.y() - (m_toolWindow->height() - m_tabWindow->height()) / 2);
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
    if (!m_toolWindow || !m_tabWindow)
        return;
    const auto document = ReadDocument(DefaultToolsetPath());
    if (!document)
        return;
    // The new views move both windows to the shipped document's places.
    const QPoint tabPlace = m_tabWindow->pos();
    if (!BuildWindows(document))
        return;
    PlaceBesideTab(tabPlace);
    Flip(IsLeftHalf());
    if (m_toolbarView)
        m_toolbarView->customizing = true;
    SelectCursorTool();
}

void FtWndController::CloseWindow()
{
    if (m_toolWindow)
        m_toolWindow->close();
    if (m_tabWindow)
        m_tabWindow->close();
    CloseSubBar();
    SaveDocument();
}

void FtWndController::SaveDocument()
{
    // A document that never read holds nothing worth a file, and would hide the default next time.
    if (!m_document || m_document->Objects()->empty())
        return;
    SaveDocumentMakingFolder(*m_document, m_userDocumentPath);
}

void FtWndController::CloseSubBar()
{
    m_subBar->SaveUserContextBars();
    m_subBar->close();
}

void FtWndController::OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                const boost::shared_ptr<ZmlEvent>& event)
{
    if (!trigger)
        return;
    OnCommandOfEveryMode(sender, trigger, event);
    if (!CustomizationDialogShown()) {
        OnToolCommand(sender, trigger);
        return;
    }
    // No tool stays checked while the toolbar is customised.
    if (auto* toggle = dynamic_cast<ZmlToggleButtonView*>(sender))
        toggle->SetChecked(false);
}

void FtWndController::OnCommandOfEveryMode(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                                           const boost::shared_ptr<ZmlEvent>& event)
{
    if (trigger->CompareCommand(kCustomizeToolbar))
        StartCustomization();
    if (trigger->CompareCommand(kResize))
        FitToolWindow();
    if (trigger->CompareCommand(kRemoveTool))
        RemoveTool(sender);
    if (trigger->CompareCommand(kStopCustomizeToolbar))
        StopCustomization();
    if (trigger->CompareCommand(kStartWindowMove)) {
        if (m_subBar->isVisible())
            m_subBar->hide();
        if (m_tabWindow)
            m_tabWindow->MoveMode(true);
    }
    if (trigger->CompareCommand(kStopWindowMove) && m_tabWindow)
        m_tabWindow->MoveMode(false);
    if (trigger->CompareCommand(kCollapseCommand))
        Collapse();
    if (trigger->CompareCommand(kExpandCommand))
        Expand(nullptr);
    if (trigger->CompareCommand(kRestoreDefaultToolset)) {
        RestoreDefaultToolset();
        m_subBar->RestoreUserContextBarDocument();
    }
    if (trigger->CompareCommand(kAddTool))
        AddTool(event);
}

void FtWndController::OnToolCommand(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger)
{
    const CAtlString command = trigger->GetCommand();
    // A tool dragged off the toolbar, or onto it again, took its view with it.
    if (!IsToolbarView(m_selectedTool))
        m_selectedTool = nullptr;
    // Where a context bar opens: right of the toolbar, level with the raising view.
    int x = 0;
    int y = 0;
    if (m_toolWindow) {
        x = m_toolWindow->x() + m_toolWindow->width();
        y = m_toolWindow->y() + (sender ? static_cast<int>(sender->GetViewY()) : 0);
    }
    if (trigger->CompareCommand(kNoTool)) {
        SwitchToNoTool();
        CheckTab();
    }
    if (sender && sender == static_cast<ZmlWidgetView*>(m_selectedTool)) {
        if (m_subBar->isVisible())
            m_subBar->hide();
        else if (m_subBar->HasContextBar(sender->GetWidgetModel()))
            m_subBar->LoadBar(command, x, y);
        m_selectedTool->SetChecked(true);
        CheckTab();
    } else if (SubBar::IsContextBarCompatible(command)) {
        m_subBar->LoadBar(command, x, y);
        if (m_selectedTool && static_cast<ZmlWidgetView*>(m_selectedTool) != sender)
            m_selectedTool->SetChecked(false);
        m_selectedTool = dynamic_cast<ZmlToggleButtonView*>(sender);
        CheckTab();
    }
    if (command.Find(kLaunchPrefix) == 0)
        ProcessLaunchCommand(command);
    if (trigger->CompareCommand(kRightClick)) {
        m_subBar->hide();
        m_sdkAdvanced->ZBSDKSetMouseState(kRightClickArmed);
    }
    if (trigger->CompareCommand(kRightClickCancel)) {
        m_subBar->hide();
        m_sdkAdvanced->ZBSDKSetMouseState(kNormalMouse);
    }
    if (trigger->CompareCommand(kUndo))
        CIPCClient::PostMessage(FindWindow(kMarkerClass), RegisterIPCMessage(kMarkerClearRestore), nullptr, 0);
}

void FtWndController::AddTool(const boost::shared_ptr<ZmlEvent>& event)
{
    const auto drop = boost::dynamic_pointer_cast<ZmlDndDropEvent>(event);
    if (!m_toolbarView || !drop)
        return;
    const auto tool = boost::dynamic_pointer_cast<ZmlButtonModel>(drop->DropSourcePtr());
    if (!tool)
        return;
    const CAtlString category = CategoryOfToolId(tool->GetId());
    if (m_subBar->IsRecycledBar(tool)) {
        m_subBar->RestoreRecycledBar(tool);
    } else if (!m_subBar->HasContextBar(tool) && SubBar::IsContextBarCompatible(category)) {
        // A category without a template gives no bar, and the tool no click to open one.
        const CAtlString bar = m_subBar->CreateNewBar(category);
        if (!bar.IsEmpty())
            tool->AddTrigger(TRIGGER_BUTTON_CLICK, kToolbarTarget, bar);
    }
    m_toolbarView->InsertModelAt(drop->GetX(), drop->GetY(), tool);
}

void FtWndController::RemoveTool(ZmlWidgetView* sender)
{
    if (auto* toolbar = dynamic_cast<ZmlToolbarView*>(sender)) {
        const CAtlString dragged = toolbar->GetOldDragSource();
        if (!dragged.IsEmpty())
            if (const auto tool = boost::dynamic_pointer_cast<ZmlWidgetModel>(
                    ZmlObjectModel::CreateZmlObject(MakeUTF8StringFromUnicodeString(dragged))))
                m_subBar->RecycleContextBar(tool);
    }
    FitToolWindow();
}

void FtWndController::FitToolWindow()
{
    if (m_toolWindow)
        m_toolWindow->AdjustWindowSize();
    if (m_tabWindow)
        m_tabWindow->CenterSelf();
}

bool FtWndController::IsToolbarView(const ZmlWidgetView* view) const
{
    if (!view || !m_toolbarView)
        return false;
    std::vector<boost::shared_ptr<ZmlWidgetViewVector>> pending{m_toolbarView->WidgetViews(),
                                                                m_toolbarView->GetOverflowItems()};
    while (!pending.empty()) {
        const auto views = pending.back();
        pending.pop_back();
        if (!views)
            continue;
        for (const auto& child : *views) {
            if (child.get() == view)
                return true;
            if (const auto panel = boost::dynamic_pointer_cast<ZmlPanelView>(child))
                pending.push_back(panel->WidgetViews());
        }
    }
    return false;
}

bool FtWndController::CustomizationDialogShown() const
{
    // The view's flag stays set once shown; the window tells whether the user closed it.
    return m_customizationDialog && m_customizationDialog->GetVisible() &&
           static_cast<const ZmlPopupWindow&>(*m_customizationDialog).isVisible();
}

void FtWndController::SwitchToNoTool()
{
    if (!m_sdkAdvanced)
        return;
    SendXmlToolToZBSDK(NO_TOOL_XML);
    if (m_subBar->isVisible())
        m_subBar->hide();
    SelectCursorTool();
}

void FtWndController::UpdateToolbarButtons(ZmlWidgetView* keep)
{
    if (!m_toolbarView)
        return;
    for (const auto& child : *m_toolbarView->WidgetViews())
        if (auto* toggle = dynamic_cast<ZmlToggleButtonView*>(child.get()))
            if (child.get() != keep)
                toggle->SetChecked(false);
}

void FtWndController::ProcessLaunchCommand(const CAtlString& command)
{
    for (const auto& row : kLaunchCommands)
        if (command == row.command) {
            CBoardToolsLauncher launcher;
            row.start(launcher);
            return;
        }
}

void FtWndController::CancelRightClick()
{
    if (!m_toolbarView)
        return;
    if (const auto group = boost::dynamic_pointer_cast<ZmlStateGroupView>(m_toolbarView->GetSubViewWithId(kRightClickGroup)))
        group->SetState(CAtlString(kRightClickFirstState));
}

void FtWndController::ShowWindow(bool show)
{
    // The toolbar has windows only when its document was read.
    if (!m_toolWindow || !m_tabWindow || !m_mainView)
        return;
    if (show) {
        m_toolWindow->show();
        if (HasTab())
            m_tabWindow->show();
        if (m_subBarHidden) {
            m_subBarHidden = false;
            m_subBar->show();
        }
        unsigned long status = 0;
        if (GetPreferenceInt(ToolbarSettingsNames(), kCollapseScope, COLLAPSE_KEY, COLLAPSE_VALUE, 0, status) != 0)
            Collapse();
        m_raiseTimer->start(kRaiseIntervalMs);
    } else {
        m_raiseTimer->stop();
        m_toolWindow->hide();
        m_tabWindow->hide();
        if (m_subBar->isVisible()) {
            m_subBarHidden = true;
            m_subBar->hide();
        }
    }
}

void FtWndController::Collapse()
{
    WritePreferenceInt(ToolbarSettingsNames(), kCollapseScope, COLLAPSE_KEY, COLLAPSE_VALUE, 1);
    if (m_toolWindow)
        m_toolWindow->hide();
    m_subBar->hide();
    if (!m_tabWindow)
        return;
    const QRect screen = ScreenOf(m_tabWindow);
    const int x = IsLeftHalf() ? screen.left() : screen.right() - m_tabWindow->width();
    m_tabWindow->move(x, m_tabWindow->y());
    m_tabWindow->UpdateCollapseButton(true);
}

void FtWndController::Expand(QPoint* position)
{
    if (!m_toolWindow || !m_tabWindow)
        return;
    WritePreferenceInt(ToolbarSettingsNames(), kCollapseScope, COLLAPSE_KEY, COLLAPSE_VALUE, 0);
    m_tabWindow->UpdateCollapseButton(false);
    const QPoint at = position ? *position : m_tabWindow->pos();
    const int shift = position ? 0 : m_toolWindow->width();
    const bool left = IsLeftHalf();
    m_tabWindow->move(left ? at.x() + shift : at.x() - shift, at.y());
    m_toolWindow->show();
    int x = m_tabWindow->geometry().right() + 1;
    if (left)
        x = position ? at.x() - m_toolWindow->width() : at.x();
    m_toolWindow->move(x, at.y() + (m_tabWindow->height() - m_toolWindow->height()) / 2);
}

void FtWndController::OnTabMove(int dx, int dy)
{
    QPoint moved(dx, dy);
    if (m_tabWindow && m_tabWindow->isVisible()) {
        const QRect tab = m_tabWindow->geometry();
        QPoint place = OnScreen(m_tabWindow, tab.topLeft() + moved);
        moved = place - tab.topLeft();
        // The edges are tested at the tab's place before this step.
        const QRect screen = ScreenOf(m_tabWindow);
        bool collapsed = false;
        if (std::abs(screen.left() - tab.left()) <= SNAP_DISTANCE) {
            if (!IsCollapsed()) {
                Collapse();
                collapsed = true;
            } else {
                place.setX(screen.left());
            }
        }
        if (screen.right() - tab.right() <= SNAP_DISTANCE) {
            if (!IsCollapsed()) {
                Collapse();
                collapsed = true;
            } else {
                place.setX(screen.right() - tab.width());
            }
        }
        if (!collapsed)
            m_tabWindow->move(place);
        if (!IsCollapsed())
            m_toolWindow->move(m_toolWindow->pos() + moved);
    }
    if (m_subBar->isVisible())
        m_subBar->move(m_subBar->pos() + moved);
}

void FtWndController::CheckMainBarBoundaries()
{
    if (IsCollapsed())
        return;
    const QRect screen = ScreenOf(m_toolWindow);
    if (m_toolWindow->x() < screen.left())
        OnTabMove(screen.left() - m_toolWindow->x(), 0);
    if (!IsCollapsed() && m_toolWindow->geometry().right() > screen.right())
        OnTabMove(screen.right() - m_toolWindow->geometry().right(), 0);
}

void FtWndController::CheckTab()
{
    if (!m_tabWindow || !m_toolWindow)
        return;
    m_tabWindow->CenterSelf();
    const QRect sub = m_subBar->geometry();
    const int x = m_tabWindow->x();
    const int above = sub.top() - m_tabWindow->height();
    const int below = sub.bottom() + 1;
    // The side of the sub-bar the tab was put on, when it was.
    std::optional<bool> putAbove;
    if (m_subBar->isVisible() && sub.intersects(m_tabWindow->geometry())) {
        // Above when the sub-bar's middle lies below the toolbar's.
        putAbove = (sub.top() - m_toolWindow->y()) + sub.height() / 2 > m_toolWindow->height() / 2;
        m_tabWindow->move(x, *putAbove ? above : below);
    }
    QPoint place = OnScreen(m_tabWindow, m_tabWindow->pos());
    if (place != m_tabWindow->pos() && putAbove)
        place = OnScreen(m_tabWindow, QPoint(x, *putAbove ? below : above));
    m_tabWindow->move(place);
    if (m_subBar->isVisible() && m_subBar->geometry().intersects(m_tabWindow->geometry())) {
        const int aside = IsLeftHalf() ? m_tabWindow->width() : -m_tabWindow->width();
        m_subBar->move(sub.x() + aside, sub.y());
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
    if (!HasTab() || !m_toolWindow)
        return;
    const QRect tab = m_tabWindow->geometry();
    m_toolWindow->move(left ? tab.left() - m_toolWindow->width() : tab.right() + 1, m_toolWindow->y());
    if (m_mainView && m_mainView->GetWidgetModel())
        m_mainView->GetWidgetModel()->SetStyle(left ? ZmlWidgetStyle::EMBERON_FLOATING_TOOLBAR
                                                    : ZmlWidgetStyle::EMBERON_FLOATING_TOOLBAR_RIGHT);
    m_toolWindow->UpdateMask();
}

bool FtWndController::IsLeftHalf() const
{
    return m_tabWindow ? m_tabWindow->IsLeftHalf() : true;
}

bool FtWndController::HasTab() const
{
    return m_tabWindow && m_tabWindow->GetRootView();
}

bool FtWndController::IsCollapsed() const
{
    return !m_toolWindow || !m_toolWindow->isVisible();
}

void FtWndController::StartCustomization()
{
    // A new dialog each time; the earlier one, and its window, go.
    m_customizationDialog = boost::make_shared<ZmlToolbarCustomizationDialogView>();
    SwitchToNoTool();
    UpdateToolbarButtons(nullptr);
    if (m_subBar->isVisible())
        m_subBar->hide();
    if (m_toolbarView)
        m_toolbarView->customizing = true;
    const auto document = OpenEmbeddedZmlDocument(CUSTOMIZATION_DIALOG_RESOURCE);
    const auto model = document ? boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(
                                      document->GetWidgetWithId(CUSTOMIZATION_DIALOG_ID))
                                : boost::shared_ptr<ZmlToolbarCustomizationDialogModel>();
    if (!model)
        return;
    m_customizationDialog->Initialize(model, ViewController(), nullptr);
    ZmlPopupWindow& window = *m_customizationDialog;
    window.setWindowTitle(QObject::tr(kCustomizationDialogTitle));
    window.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // Escape closes the dialog as its own close command does.
    const boost::weak_ptr<ZmlToolbarCustomizationDialogView> dialog = m_customizationDialog;
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &window), &QShortcut::activated, &window, [dialog] {
        if (const auto shown = dialog.lock())
            shown->OnInternalTrigger(nullptr, DialogCloseTrigger(), boost::shared_ptr<ZmlEvent>());
    });
    // New flags take effect on the next show.
    window.hide();
    window.show();
    TellMarkerCustomizing(true);
}

void FtWndController::CancelCustomization()
{
    if (m_customizationDialog)
        static_cast<ZmlPopupWindow&>(*m_customizationDialog).close();
    if (m_toolbarView)
        m_toolbarView->customizing = false;
    m_subBar->CloseInkEditor();
    // The marker hides its layers while told 1; a cancel that left it so would keep them hidden.
    if (m_markerToldCustomizing)
        TellMarkerCustomizing(false);
}

void FtWndController::StopCustomization()
{
    if (m_toolbarView)
        m_toolbarView->customizing = false;
    TellMarkerCustomizing(false);
    SaveDocument();
    m_subBar->SaveUserContextBars();
}

void FtWndController::TellMarkerCustomizing(bool customizing)
{
    m_markerToldCustomizing = customizing;
    PostConfigureToMarker(customizing ? 1 : 0);
}

void FtWndController::PostConfigureToMarker(int configuring)
{
    PostMessage(FindWindow(kMarkerClass), RegisterIPCMessage(kConfigure), configuring, 0);
}

void FtWndController::SendButtonXmlToZBSDK(const boost::shared_ptr<ZmlWidgetModel>& model)
{
    const auto button = boost::dynamic_pointer_cast<ZmlButtonModel>(model);
    if (!button)
        return;
    for (const auto& eraser : kEraserTools)
        if (button->GetId() == eraser.id) {
            SendXmlToolToZBSDK(eraser.tool);
            return;
        }
    if (const auto sample = boost::dynamic_pointer_cast<ZmlAnnotationModel>(button->GetWidgetWithId(SubBar::SAMPLE_ID)))
        SendXmlToolToZBSDK(MakeWideStringFromUTF8String(sample->GetAnnotationXml()));
}

void FtWndController::SendXmlToolToZBSDK(const CAtlString& xml)
{
    if (!m_connected)
        OnZBSDKBoardStatusChange();
    if (!m_connected)
        return;
    const CAtlString tool = xml + kSourceMark;
    m_sdkAdvanced->ZBSDKSetToolXMLW(tool.GetString());
}

void FtWndController::OnZBSDKBoardStatusChange()
{
    if (m_sdk.ZBSDKIsABoardConnected()) {
        if (!m_connected) {
            if (m_toolWindow)
                m_toolWindow->SetupZBSDK();
            if (m_tabWindow)
                m_tabWindow->SetupZBSDK();
            m_subBar->SetupZBSDK();
        }
        m_connected = true;
    } else {
        m_connected = false;
        if (!m_sdkAdvanced)
            return;
        m_connected = m_sdkAdvanced->ZBSDKIsConnected();
    }
    if (!m_sdkAdvanced)
        return;
    for (int board = 1; board <= m_sdk.ZBSDKGetBoardCount(); ++board)
        if (m_sdkAdvanced->ZBSDKGetBoardStatus(board) == ZB_BOARD_OPEN &&
            m_sdkBoardSettings->ZBSDKGetBoardModelNumber(board) == kZB270Model)
            m_zb270 = true;
}

void FtWndController::OnMouseStateChange(ZBSDK_MOUSE_STATE state)
{
    if (state == kNormalMouse)
        CancelRightClick();
}

bool FtWndController::OnMessageReceived()
{
    Q_EMIT ZBSDKProcessDataSignal();
    return true;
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
