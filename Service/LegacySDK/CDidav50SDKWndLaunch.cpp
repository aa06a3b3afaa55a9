// Programs the legacy window starts through the tools launcher.
#include "CDidav50SDKWnd.h"

#include <utility>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "LegacyWindowMessages.h"
#include "MonotonicClock.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"

namespace {

const wchar_t kDefaultProfile[] = L"Default Profile";
constexpr unsigned int kProfileNameString = 25;
constexpr int kSettingsToolsPage = 4;
constexpr int kSettingsPortPage = 1;
constexpr int kLessonShow = 1;

CBoardToolsLauncher& Launcher()
{
    return theApp_G.m_toolsLauncher;
}

}  // namespace

void CDidav50SDKWnd::SetClock(std::function<uint64_t()> clock)
{
    m_clock = std::move(clock);
}

bool CDidav50SDKWnd::MayStart(std::optional<uint64_t>& lastStart)
{
    const uint64_t now = m_clock ? m_clock() : MonotonicClock::Milliseconds();
    if (lastStart && now - *lastStart < START_INTERVAL_MS)
        return false;
    lastStart = now;
    return true;
}

bool CDidav50SDKWnd::HandleLaunchMessage(unsigned int message, long* result)
{
    switch (message) {
    case kStartOrient:
        *result = OnOrient();
        return true;
    case kStartToolSettings:
        *result = OnToolConfigure();
        return true;
    case kStartPortSettings:
        *result = OnPortConfigure();
        return true;
    case kCaptureBoardToLesson:
        OnQuillonCapture();
        *result = 0;
        return true;
    case kShowKeyboard:
        *result = OnKeyboard();
        return true;
    case kStartLessonProgram:
        *result = OnQuillon();
        return true;
    case kStartToolbar:
        *result = OnHoverdeck();
        return true;
    default:
        return false;
    }
}

long CDidav50SDKWnd::OnOrient()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnOrient");
    CAtlString mode = L"0";
    CAtlString board = L"0";
    {
        CBoardRouter& router = theApp_G.m_boardRouter;
        CCriticalSectionProtectScope lock(&router.GetBoardObjectCS());
        if (CZENTABoard* current = router.FindCurrentBoard()) {
            const int number = current->GetBoardNumber();
            mode = theApp_G.m_serviceSettings.GetBoardIsProjected(number) ? L"0" : L"8";
            board.Format(L"%d", number);
        }
    }
    return Launcher().StartOrient(mode, board, false);
}

long CDidav50SDKWnd::OnToolConfigure()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnToolConfigure");
    return Launcher().StartTunewell(kSettingsToolsPage, 0, false, false, CAtlString());
}

long CDidav50SDKWnd::OnPortConfigure()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnPortConfigure");
    return Launcher().StartTunewell(kSettingsPortPage, 0, false, false, CAtlString());
}

long CDidav50SDKWnd::OnKeyboard()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnKeyboard");
    if (!MayStart(m_lastKeyboardStart))
        return 0;
    return Launcher().StartKeyboard(CAtlString(), false);
}

long CDidav50SDKWnd::OnQuillon()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQuillon");
    return Launcher().StartQuillon(kLessonShow, false, CAtlString());
}

long CDidav50SDKWnd::OnHoverdeck()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnHoverdeck");
    CAtlString name = MyLoadString(kProfileNameString);
    if (name.IsEmpty())
        name = kDefaultProfile;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const CAtlString profile = settings.GetDefaultProfileFile(name);
    const CAtlString toolbar = settings.GetDefaultToolbar(profile);
    return Launcher().StartHoverdeck(profile, toolbar, false);
}

long CDidav50SDKWnd::OnQuillonCapture()
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQuillonCapture");
    if (!MayStart(m_lastCaptureStart))
        return 0;
    return Launcher().StartSnapshot(false, nullptr);
}
