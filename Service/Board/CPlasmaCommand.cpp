#include "CPlasmaCommand.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <iterator>
#include <vector>

#include "CBoardRouter.h"
#include "CBoardToolsLauncher.h"
#include "CGlobals.h"
#include "CKeyboard.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "CurrentUserUtilities.h"
#include "DesktopWindows.h"
#include "LegacyWindowMessages.h"
#include "OnlineHelp.h"
#include "ServiceLog.h"
#include "ToolXML.h"
#include "WindowMessages.h"

using namespace PlasmaCommandTables;
using namespace ZENTABoardPrivate;

namespace {

// Board command indexes that the code below names.
enum BoardCommand : int {
    kRightMouse = 0,
    kKeyboard = 1,
    kOrient = 2,
    kPortSettings = 3,
    kToolSettings = 4,
    kCaptureToLesson = 5,
    kSettingsProgram = 6,
    kLessonProgram = 7,
    kRecorder = 8,
    kVideoPlayer = 9,
    kSpotlight = 10,
    kScreenShade = 11,
    kPointer = 12,
    kCalculator = 13,
    kMagnifier = 14,
    kHelp = 15,
    kToolbar = 16,
    kMiddleMouse = 17,
    kHover = 18,
    kPrintScreen = 19,
    kCapture = 20,
    kAreaCapture = 21,
    kUndo = 22,
    kF1Help = 23,
    kPageUp = 24,
    kPageDown = 25,
    kNextPage = 26,
    kPrevPage = 27,
    kReturnHome = 28,
    kScrollNav = 29,
    kMuteAll = 30,
    kVorkelAction = 31,
};

// The router's setting change that toggles every display's mute.
constexpr int kMuteSettingChange = 56;

// One key of a key sequence: the key, the key whose scan code goes with it (0: scan 0), press or
// release.
struct KeyStep {
    unsigned short key;
    unsigned short scanOf;
    bool release;
};

// Flags of the device layer's key event.
constexpr unsigned long kKeyPress = 0;
constexpr unsigned long kKeyRelease = 2;

// Left arrow: the scan code of the previous-page sequence's second key.
constexpr unsigned short kLeftKey = 37;

bool KeySequence(int command, std::vector<KeyStep>* steps)
{
    switch (command) {
    case kPrintScreen: *steps = {{0x21, 0x21, false}, {80, 80, false}, {80, 80, true}, {0x21, 0x21, true}}; return true;
    case kF1Help: *steps = {{114, 114, false}, {114, 114, true}}; return true;
    case kPageUp: *steps = {{33, 0, false}}; return true;
    case kPageDown: *steps = {{34, 0, false}}; return true;
    case kNextPage: *steps = {{18, 18, false}, {20, 20, false}, {20, 20, true}, {18, 18, true}}; return true;
    case kPrevPage:
        *steps = {{18, 18, false}, {18, kLeftKey, false}, {18, kLeftKey, true}, {18, 18, true}};
        return true;
    case kReturnHome: *steps = {{18, 18, false}, {16, 16, false}, {16, 16, true}, {18, 18, true}}; return true;
    default: return false;
    }
}

// The next click becomes `mode`, or none when it is `mode` already.
void ToggleNextClick(NEXTMOUSECLICK mode)
{
    if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
        mouse->SetNextMouseClick(mouse->GetNextMouseClick() != mode ? mode : NEXT_CLICK_NOT_SET);
}

void ReportTool(CZENTABoard* board, unsigned short tool, int source, int penIndex)
{
    theApp_G.m_boardRouter.HandleToolChange(board, tool, tool, source, false, penIndex, true, TM_UNKNOWN, false);
}

// The program file the text names: an executable file at that path (with a '/'), or one found on
// PATH (without); empty when it names none.
QString ProgramPath(const CAtlString& text)
{
    const QString name = text;
    if (name.isEmpty())
        return QString();
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

}  // namespace

// --- display commands ---

DisplayControlCmd::DisplayControlCmd(CZENTABoard* board, const CAtlString& command, int index)
    : CPlasmaCommand(board, command), m_nDisplayCommand(index)
{
    m_bRecurring = index == kVolumeUp || index == kVolumeDown;
}

bool DisplayControlCmd::IsCommand(const CAtlString* command, int* index)
{
    const int found = Find(kDisplayCommands, std::size(kDisplayCommands), *command);
    if (found < 0)
        return false;
    *index = found;
    return true;
}

void DisplayControlCmd::Execute(int)
{
    if (m_pBoard && m_nDisplayCommand != 0)
        m_pBoard->PostDisplayCommand(static_cast<unsigned int>(m_nDisplayCommand), 0);
}

// --- board commands ---

CPlasmaControllerCommand::CPlasmaControllerCommand(CZENTABoard* board, const CAtlString& command, int index)
    : CPlasmaCommand(board, command),
      m_nBoardCommand(index),
      m_uVorkelActionMsg(RegisterWindowMessage(L"KORVIX Vorkel Action Triggered 4535"))
{
}

bool CPlasmaControllerCommand::IsCommand(const CAtlString* command, int* index)
{
    const int found = Find(kBoardCommands, std::size(kBoardCommands), *command);
    if (found < 0)
        return false;
    *index = found;
    return true;
}

void CPlasmaControllerCommand::RunKeySequence()
{
    std::vector<KeyStep> steps;
    if (!KeySequence(m_nBoardCommand, &steps))
        return;
    CKeyboard keyboard;
    for (const KeyStep& step : steps) {
        const unsigned short scan = step.scanOf ? static_cast<unsigned short>(MapVirtualKey(step.scanOf, 0)) : 0;
        keyboard.SystemKeyboardEvent(step.key, scan, step.release ? kKeyRelease : kKeyPress);
    }
}

void CPlasmaControllerCommand::Execute(int)
{
    const HWND legacy = theApp_G.m_oldWndSDK.GetDIDAV50Wnd();
    if (!legacy || m_nBoardCommand < 0 || m_nBoardCommand >= 32)
        return;
    CBoardToolsLauncher& launcher = theApp_G.m_toolsLauncher;
    const int board = m_pBoard ? m_pBoard->GetBoardNumber() : 0;
    switch (m_nBoardCommand) {
    case kRightMouse:
        if (m_pBoard) {
            m_pBoard->SetCurrentTool(0);
            ReportTool(m_pBoard, m_pBoard->GetCurrentTool(), 0, 0);
        }
        PostMessage(legacy, kToggleRightClick, 0, 0);
        break;
    case kKeyboard:
        if (launcher.IsKeyboardInstalled())
            PostMessage(legacy, kShowKeyboard, 0, 0);
        else
            ZBDEBUGLOG(ZBLOG_SERVICE, L"Command strip: \"BA_KEYBOARD\" pressed, but the on-screen keyboard is not "
                                      L"installed; nothing started.");
        break;
    case kOrient: PostMessage(legacy, kStartOrient, 0, 0); break;
    case kPortSettings: PostMessage(legacy, kStartPortSettings, 0, 0); break;
    case kToolSettings: PostMessage(legacy, kStartToolSettings, 1, 0x10001); break;
    case kCaptureToLesson: PostMessage(legacy, kCaptureBoardToLesson, static_cast<UINT>(board), 0); break;
    case kSettingsProgram: launcher.StartTunewell(0, 0, false, false, CAtlString()); break;
    case kLessonProgram: PostMessage(legacy, kStartLessonProgram, 0, 0); break;
    case kRecorder: launcher.StartRecorder(false); break;
    case kVideoPlayer: launcher.StartVideoPlayer(false, CAtlString()); break;
    case kSpotlight: launcher.StartSpotlight(false); break;
    case kScreenShade: launcher.StartScreenShade(false); break;
    case kPointer: launcher.StartPointerTool(false, false); break;
    case kCalculator: launcher.StartCalculator(false); break;
    case kMagnifier: launcher.StartMagnifier(false); break;
    case kHelp: DisplayHelp(CAtlString(), 0, 0, CAtlString()); break;
    case kToolbar: PostMessage(legacy, kStartToolbar, 0, 0); break;
    case kMiddleMouse:
    case kScrollNav: ToggleNextClick(MIDDLE_MOUSE_CLICK); break;
    case kHover: ToggleNextClick(FLOAT_MOUSE_CLICK); break;
    case kCapture: launcher.StartSnapshot(false, nullptr); break;
    case kAreaCapture: launcher.StartSnapshot(true, L"-area"); break;
    case kUndo: break;
    case kMuteAll:
        ServiceSettings().FindAllSkyquillsAndAutoToggleMute(board);
        theApp_G.m_boardRouter.HandleSettingChange(board, kMuteSettingChange, true);
        break;
    case kVorkelAction:
        if (HWND editor = FindWindow(L"QuillonUniqueClass"))
            PostMessage(editor, m_uVorkelActionMsg, 0, 0);
        break;
    default: RunKeySequence(); break;
    }
}

// --- tool commands ---

CPlasmaToolCommand::CPlasmaToolCommand(CZENTABoard* board, const CAtlString& command, const CAtlString& xml,
                                       const CAtlString& group, int tool)
    : CPlasmaCommand(board, command), m_nTool(tool), m_strGroup(group)
{
    m_strXMLProperties = xml;
}

bool CPlasmaToolCommand::IsCommand(const CAtlString* command, int* index)
{
    for (const ToolName& entry : kToolCommands) {
        if (*command == entry.name) {
            *index = entry.tool;
            return true;
        }
    }
    return false;
}

void CPlasmaToolCommand::Execute(int button)
{
    if (!m_pBoard)
        return;
    m_pBoard->SetCurrentTool(static_cast<unsigned short>(m_nTool));
    CAtlString xml;
    if (button != -1) {
        CAtlString key;
        key.Format(L"Button%d_XMLProperties", button);
        xml = ServiceSettings().LoadBoardString(m_pBoard->GetBoardNumber(), key, CAtlString(), m_strGroup);
    }
    const unsigned char model = m_pBoard->GetModelNumber();
    const int penIndex = model == 152 || model == 154 ? 1 : 0;
    const bool colouredPen = m_nTool >= 2 && m_nTool <= 5;
    if ((m_nTool == 1 && xml.IsEmpty()) || colouredPen)
        ReportTool(m_pBoard, m_pBoard->GetCurrentTool(), 0, penIndex);
    else
        ApplyXMLTool(xml, penIndex);
}

void CPlasmaToolCommand::ApplyXMLTool(const CAtlString& xml, int penIndex)
{
    int type = 0;
    GetToolTypeFromXML(xml.GetString(), type);
    m_pBoard->SetToolForContact(penIndex, static_cast<unsigned int>(type), 3, TM_UNKNOWN);
    ServiceSettings().SetToolXML(m_pBoard->GetBoardNumber(), type, xml);
    ReportTool(m_pBoard, static_cast<unsigned short>(type), 3, penIndex);
}

// --- anything else ---

void CPlasmaLaunchCommand::Execute(int)
{
    CurrentUserUtilities user;
    if (m_strCommand.Find(L"http://") >= 0) {
        user.OpenURLAsCurrentUser(m_strCommand.GetString());
        return;
    }
    const QString program = ProgramPath(m_strCommand);
    if (program.isEmpty()) {
        ZBDEBUGLOG(ZBLOG_SERVICE, L"Command strip: \"%s\" names no program; nothing started.",
                   m_strCommand.GetString());
        return;
    }
    CAtlString path;
    path = program;
    user.LaunchAppAsCurrentUser(path.GetString(), L"");
}
