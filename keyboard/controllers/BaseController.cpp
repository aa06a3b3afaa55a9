#include "BaseController.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>

#include "CAppLauncher.h"
#include "CBoardToolsLauncher.h"
#include "CIPCClient.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CommandButton.h"
#include "DrawToolModel.h"
#include "ExclusiveTempFile.h"
#include "LayoutModel.h"
#include "OnlineHelp.h"
#include "PointerToolModel.h"
#include "StateToolModel.h"
#include "StringManager.h"
#include "ToolView.h"
#include "WinFile.h"
#include "WindowMessages.h"

namespace {

const wchar_t kMarkerWindowClass[] = L"MarkerUniqueClass";
const wchar_t kPointerWindowClass[] = L"ZENTA_POINTER_WINDOW";
const wchar_t kBoardToolsWindowClass[] = L"ZENTABoardToolsUniqueClass";
const wchar_t kScreenCapture[] = L"Screen Capture";
const wchar_t kHoverdeck[] = L"Hoverdeck";
const wchar_t kNoPenTray[] = L"-nopentray";

// Colours of the pointer numbers, 0x00BBGGRR.
const unsigned long kPointerColours[] = {0x66FFFF, 0xFF6666, 0x000099, 0xF0F0F0, 0x336699,
                                         0x333333, 0x99FF99, 0x3399FF, 0x660066};
const unsigned long kDefaultPointerColour = 0xF0F0F0;

const struct {
    int id;
    const char* text;
} kSharedStrings[] = {
    {910, "OK"},
    {911, "Cancel"},
    {105, "More..."},
    {918, "Customize Toolbar View"},
    {919, "Button Size"},
    {920, "Small icons"},
    {939, "Medium icons"},
    {921, "Large icons"},
    {922, "Exit"},
    {930, "To enable this feature, connect a ZENTA Board unit or a ZENTA Dravium lectern to your computer."},
    {512, "Help"},
    {940, "Rotate"},
};

bool PostToClass(const wchar_t* windowClass, UINT message, int* arguments, int count)
{
    return CIPCClient::PostMessage(FindWindowClassID(windowClass), message, arguments, count);
}

void PostConfigure(int wParam)
{
    int arguments[2] = {wParam, 0};
    PostToClass(kMarkerWindowClass, RegisterIPCMessage(L"UM_FT_CONFIGURE"), arguments, 2);
}

unsigned long PointerColourOf(CToolView* view)
{
    auto* model = view ? dynamic_cast<CPointerToolModel*>(view->m_toolModel) : nullptr;
    return model ? PointerColourOfNumber(model->m_pointerNum) : kDefaultPointerColour;
}

int GeneralStart(CBoardToolsLauncher& launcher, const wchar_t* name, const wchar_t* argument)
{
    return launcher.StartApplication(nullptr, name, argument, SW_SHOWNORMAL, true, nullptr, false, false);
}

}  // namespace

unsigned long PointerColourOfNumber(long long number)
{
    if (number < 0 || number > 8)
        return kDefaultPointerColour;
    return kPointerColours[number];
}

CBaseController::CBaseController() : m_stringManager(new CStringManager)
{
    PopulateSharedString();
}

CBaseController::~CBaseController()
{
    delete m_stringManager;
    m_stringManager = nullptr;
}

void CBaseController::PopulateSharedString()
{
    for (const auto& row : kSharedStrings)
        AddString(row.id, CAtlString(QCoreApplication::translate("QObject", row.text)));
}

void CBaseController::AddString(int id, CAtlString text)
{
    if (m_stringManager)
        m_stringManager->AddString(id, text);
}

CAtlString CBaseController::LoadStringFromID(int id)
{
    return m_stringManager ? m_stringManager->GetString(id) : CAtlString(L"");
}

void CBaseController::StartApplication(int commandId)
{
    CBoardToolsLauncher launcher;
    switch (commandId) {
    case 100:
        GeneralStart(launcher, kScreenCapture, L"-area");
        break;
    case 101:
        launcher.StartSnapshot(false, nullptr);
        break;
    case 102:
        GeneralStart(launcher, kScreenCapture, L"-screen");
        break;
    case 103:
        GeneralStart(launcher, kScreenCapture, L"-window");
        break;
    case 110:
        DoClearRestore();
        break;
    case 117:
        GeneralStart(launcher, kScreenCapture, L"-freeHand");
        break;
    case 126:
    case 413:
        if (m_customDlg) {
            if (QWidget* parent = m_customDlg->parentWidget())
                parent->hide();
            OnCustomDlgOpen(nullptr);
            m_customDlg->show();
        }
        break;
    case 127:
        CustomizeCurrentTool();
        break;
    case 129:
    case 406:
        CloseWindow();
        break;
    case 200:
        launcher.StartKeyboard(CAtlString(), false);
        break;
    case 201:
        launcher.StartQuillon(1, false, CAtlString());
        break;
    case 202:
        launcher.StartSpotlight(false);
        break;
    case 205:
        if (IsForgenBoardConnected())
            GeneralStart(launcher, kHoverdeck, kNoPenTray);
        else
            launcher.StartHoverdeck(CAtlString(), CAtlString(), false);
        break;
    case 206:
        PostToClass(kBoardToolsWindowClass, WM_COMMAND, nullptr, 0);
        break;
    case 207:
        launcher.StartTunewell(0, 0, false, false, CAtlString());
        break;
    case 208:
        launcher.StartMagnifier(false);
        break;
    case 209:
        CAppLauncher::OpenCalculator();
        break;
    case 210:
        launcher.StartScreenShade(true);
        break;
    case 212:
        OnPointerToolClick(nullptr);
        break;
    case 411:
        launcher.StartOrient(L"0", L"0", true);
        break;
    case 512:
        DisplayHelp(CAtlString(), 0, 0, CAtlString());
        break;
    case 709:
        OnLockSkyquillButtonClick();
        break;
    case 936:
        GeneralStart(launcher, kHoverdeck, kNoPenTray);
        break;
    default:
        break;
    }
}

void CBaseController::OnCommandButton(CCommandButton* button)
{
    if (!button)
        return;
    OnCommand(button->GetCommandID(), CAtlString(button->GetProgramPath()));
}

void CBaseController::OnCommand(int commandId, const CAtlString& commandLine)
{
    if (commandId == 199)
        StartCommandLine(commandLine);
    else
        StartApplication(commandId);
}

bool CBaseController::StartCommandLine(const CAtlString& commandLine)
{
    const QString text = commandLine;
    if (QFileInfo(text).isFile())
        return QProcess::startDetached(text, QStringList());
    QStringList words = QProcess::splitCommand(text);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

void CBaseController::DoClearRestore()
{
    PostToClass(kMarkerWindowClass, RegisterIPCMessage(L"MARKER_CLEAR_RESTORE"), nullptr, 0);
}

void CBaseController::OnPointerToolClick(CToolView* view)
{
    const unsigned long colour = PointerColourOf(view);
    int arguments[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                        static_cast<int>((colour >> 16) & 0xFF)};
    if (!PostToClass(kPointerWindowClass, WM_COMMAND, arguments, 3)) {
        CBoardToolsLauncher launcher;
        launcher.StartPointerTool(colour, false, false);
    }
}

void CBaseController::OnAnnotToolClick(CToolView* view)
{
    if (m_currentMouseStateToolView)
        OnStateToolClick(m_currentMouseStateToolView);
    CToolView* const released = m_currentAnnotToolView;
    if (released)
        PressView(released, false);
    // Clicking the selected tool, or no tool, returns to the default tool.
    CToolView* const chosen = (view && view != released) ? view : m_defaultToolView;
    m_currentAnnotToolView = chosen;
    if (!chosen)
        return;
    PressView(chosen, true);
    SendToolModelToService(dynamic_cast<CDrawToolModel*>(chosen->m_toolModel));
}

void CBaseController::OnAnnotToolDblClick(CToolView* view)
{
    if (m_currentAnnotToolView)
        PressView(m_currentAnnotToolView, false);
    m_currentAnnotToolView = view;
    if (view)
        PressView(view, true);
}

void CBaseController::CustomizeCurrentTool()
{
    if (m_currentAnnotToolView)
        OnAnnotToolDblClick(m_currentAnnotToolView);
}

void CBaseController::OnNoTool(int)
{
    if (!m_defaultToolView)
        return;
    if (m_currentAnnotToolView)
        PressView(m_currentAnnotToolView, false);
    m_currentAnnotToolView = m_defaultToolView;
    PressView(m_defaultToolView, true);
}

void CBaseController::ToggleStateView(CToolView* view, bool on)
{
    PressView(view, on);
    // The state buttons' slot; other views have none.
    auto* object = dynamic_cast<QObject*>(view);
    if (object && object->metaObject()->indexOfSlot("OnButtonToggle(bool)") >= 0)
        QMetaObject::invokeMethod(object, "OnButtonToggle", Qt::DirectConnection, Q_ARG(bool, on));
}

void CBaseController::OnStateToolClick(CToolView* view)
{
    auto* model = view ? dynamic_cast<CStateToolModel*>(view->m_toolModel) : nullptr;
    if (!model || model->m_toolID < 107 || model->m_toolID > 109)
        return;
    if (m_currentMouseStateToolView) {
        ToggleStateView(m_currentMouseStateToolView, false);
        if (m_currentMouseStateToolView == view) {
            m_currentMouseStateToolView = nullptr;
            return;
        }
    }
    m_currentMouseStateToolView = view;
    ToggleStateView(view, true);
    SendMouseState(static_cast<unsigned>(model->m_toolID));
}

void CBaseController::OnMouseStateChange(ZBSDK_MOUSE_STATE state)
{
    if (state != ZBSDK_MOUSE_STATE_UNKNOWN || !m_currentMouseStateToolView)
        return;
    ToggleStateView(m_currentMouseStateToolView, false);
    m_currentMouseStateToolView = nullptr;
}

void CBaseController::OnCustomDlgOpen(QWidget*)
{
    if (!m_customDlgNotify)
        return;
    if (++m_openCustomDlgCount == 1)
        PostConfigure(1);
}

void CBaseController::OnCustomDlgClose(QWidget*)
{
    if (!m_customDlgNotify)
        return;
    if (--m_openCustomDlgCount == 0)
        PostConfigure(0);
    if (m_openCustomDlgCount < 0)
        m_openCustomDlgCount = 0;
}

bool CBaseController::IsForgenBoardConnected()
{
    if (!m_sdk || !m_sdkAdvanced || !m_sdkBoardSettings)
        return false;
    const int count = m_sdk->ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board) {
        if (m_sdkAdvanced->ZBSDKGetBoardStatus(board) == 0 && m_sdkBoardSettings->ZBSDKIsBoardOrvane(board) &&
            m_sdkBoardSettings->ZBSDKGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING(41), board) == 0)
            return true;
    }
    return false;
}

int CBaseController::OutputToFile(CLayoutModel* model)
{
    if (!model)
        model = m_activeLayoutModel;
    if (m_layoutFilePath.IsEmptyPath() || !model)
        return 1;
    FILE* file = _tfopen(m_layoutFilePath.GetFilePathString(), L"w");
    if (!file)
        return 1;
    model->Serialize(file);
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    return (std::fclose(file) == 0 && written) ? 0 : 1;
}

bool CBaseController::LoadDefaultZMLFile(CAtlString defaultPath)
{
    const QString target = m_layoutFilePath.GetFilePathString();
    // The folder first, so that a fresh account keeps its copy where it belongs.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile probe(target);
    if (!probe.open(QIODevice::WriteOnly)) {
        CZentaFilePath fallback;
        FILE* made = CreateExclusiveTempFile(L".zml", L"temp", fallback);
        if (made)
            std::fclose(made);
        m_layoutFilePath = fallback;
    }
    probe.close();

    QFile source(defaultPath);
    if (!source.exists() || !source.open(QIODevice::ReadOnly))
        return true;
    QFile copy(QString(m_layoutFilePath.GetFilePathString()));
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd())
        copy.write(source.readLine(1024));
    return true;
}

void CBaseController::OnButtonClick(CButtonBase*) {}

void CBaseController::OnCollapseView() {}

void CBaseController::OnLockSkyquillButtonClick() {}

void CBaseController::KeyButtonUp(CKeyButton*) {}

void CBaseController::OnKeyButtonFocusIn() {}

void CBaseController::SetIsKeyboardModifierUsed(bool) {}

void CBaseController::OnHoldKeyButtonChange(QMouseEvent*, CKeyButton*) {}

void CBaseController::CloseWindow() {}

void CBaseController::UpdateMenuItems(CAtlArray<QAction*, CElementTraits<QAction*>>*) {}

void CBaseController::OnBoardStatusChange() {}

void CBaseController::OnRightClickBubble(int, int) {}

void CBaseController::OnSkyquillMute(int, bool) {}

void CBaseController::OnBoardMute(int, bool) {}

void CBaseController::OnBubbleNotification(int, _ZBSDK_BUBBLE_NOTIFICATION_TYPE, int, int) {}

void CBaseController::OnRotateOrientation() {}
