// The router's overlay check for the marker program's ink layer, and the events and questions
// it passes to every board.

#include "CBoardRouter.h"

#include <vector>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "DesktopWindows.h"
#include "IDeviceClock.h"
#include "ScreenSaver.h"
#include "ZBrdSDK.h"

namespace {

constexpr uint64_t kIdleCheckMs = 10000;
constexpr int kEventScreenSaverRunning = 1;
constexpr int kEventScreenSaverNotRunning = 2;

// The display rectangles of a board: its one rectangle, or every oriented tile's in tiled mode.
std::vector<_BOARD_RECT> BoardRects(int board, bool singleRect)
{
    CServiceSettings& s = ServiceSettings();
    if (singleRect)
        return {{s.GetBoardDisplayRectangleIgnoreTiledMode(board), kSingleDisplayIndex}};
    CAtlArray<_BOARD_RECT> rects;
    s.GetBoardDisplayRectangles(board, rects);
    std::vector<_BOARD_RECT> found;
    for (unsigned i = 0; i < rects.GetCount(); ++i)
        found.push_back(rects[i]);
    return found;
}

}  // namespace

template <typename Visit>
void CBoardRouter::ForEachBoardOnline(Visit visit)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = ServiceSettings();
    for (int board = 1; board <= settings.GetBoardCount(); ++board)
        if (CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board))
            visit(board, object);
}

// --- decisions ---

bool CBoardRouter::DoesWndOverlapAcetate(ZBHeedraWindow* window, const tagRECT* area)
{
    if (!window)
        return false;
    ZBrdSDKLockAppData lock(SdkRegistry());
    ZBHeedraApp* marker = SdkRegistry().HeedraAppList().GetMarkerApp();
    tagRECT own{};
    if (!marker || !GetWindowRect_ZBSDKWnd(window->GetRegWindow(), &own))
        return false;
    bool overlaps = false;
    for (ZBHeedraWindow* other = marker->GetHeedraWindowList().First(); other && other != window;
         other = other->Next()) {
        tagRECT rect{};
        tagRECT common{};
        if (!GetWindowRect_ZBSDKWnd(other->GetRegWindow(), &rect) || !IntersectRect(&common, &rect, &own))
            continue;
        tagRECT inArea{};
        if (!area || IntersectRect(&inArea, &common, area))
            overlaps = true;
    }
    return overlaps;
}

_AcetateAction CBoardRouter::ShouldAcetateComeUpOnRect(const tagRECT* area)
{
    ZBrdSDKLockAppData lock(SdkRegistry());
    if (!SdkRegistry().HeedraAppList().GetMarkerApp())
        return ACETATE_STAYS_DOWN;
    ZBHeedraWindow* active = nullptr;
    if (!SdkRegistry().HaveTask(CZBSDKWnd(), area, &active, false) || !active)
        return ACETATE_COMES_UP;
    return DoesWndOverlapAcetate(active, area) ? ACETATE_OVERLAPPED : ACETATE_STAYS_DOWN;
}

void CBoardRouter::ShouldAcetateComeUp(CZENTABoard* board, CShouldAcetateComeUpList& list, bool singleRect)
{
    if (!board) {
        list.Add(CShouldAcetateComeUpList::kNoBoardTile, ShouldAcetateComeUpOnRect(nullptr));
        return;
    }
    const int number = board->GetBoardNumber();
    if (!ServiceSettings().GetBoardIsProjected(number))
        return;
    for (const _BOARD_RECT& rect : BoardRects(number, singleRect))
        list.Add(rect.displayIndex, ShouldAcetateComeUpOnRect(&rect.rect));
}

// --- the overlay check ---

void CBoardRouter::BringUpAcetateForBoard(CZENTABoard* board)
{
    CShouldAcetateComeUpList list;
    ShouldAcetateComeUp(board, list, false);
    if (list.CountAction(ACETATE_STAYS_DOWN) == static_cast<int>(list.Decisions().size()))
        return;
    CZENTABoard* sendFor = board ? board : m_pCurrentBoard.load();
    SdkRegistry().SendBringUpAcetateOnTiles(sendFor ? sendFor->GetBoardNumber() : 1, list);
}

void CBoardRouter::OnTimer()
{
    CServiceSettings& settings = ServiceSettings();
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CZENTABoard* toolBoard = nullptr;
    unsigned short tool = 0;
    {
        CCriticalSectionProtectScope toolLock(&m_csTool);
        toolBoard = m_pToolBoard;
        tool = m_nCurrentTool;
    }
    if (tool != 0 || SdkRegistry().HeedraAppList().IsMarkerTransparent()) {
        BringUpAcetateForBoard(toolBoard);
        if (settings.GetBoardToolsLinked())
            ForEachBoardOnline([&](int number, CZENTABoard* object) {
                if (object != toolBoard && settings.GetBoardStatus(number) == BOARD_STATUS_OPEN)
                    BringUpAcetateForBoard(object);
            });
    }
    // A registered window over another board that has a tool takes that board's overlay down.
    ForEachBoardOnline([&](int number, CZENTABoard* object) {
        if (object == toolBoard || object->GetTool() == 0)
            return;
        CShouldAcetateComeUpList list;
        ShouldAcetateComeUp(object, list, false);
        list.KeepOnlyAction(ACETATE_OVERLAPPED);
        if (!list.IsEmpty())
            SdkRegistry().SendBringUpAcetateOnTiles(number, list);
    });
    SdkRegistry().CheckRegisteredWindows();
    SdkRegistry().CheckActiveAppChanges();
    const uint64_t now = DeviceClockSeam::Current().NowMs();
    if (now - m_lastIdleCheckMs < kIdleCheckMs)
        return;
    if (!settings.GetIsNetmeetingSleepEnabled() && !IsInRGBInputMode())
        StampMouseActivity();
    m_lastIdleCheckMs = now;
    EventNotify(0);
}

// --- events and questions ---

void CBoardRouter::EventNotify(int event)
{
    if (event == 0)
        event = IsScreenSaverRunning() ? kEventScreenSaverRunning : kEventScreenSaverNotRunning;
    ForEachBoardOnline([event](int, CZENTABoard* object) { object->EventNotify(event); });
}

void CBoardRouter::ClearHeedraWindow(const CZBSDKWnd& window)
{
    ForEachBoardOnline([&window](int, CZENTABoard* object) { object->ClearHeedraWindow(window); });
}

void CBoardRouter::SetQBarPowerState(bool on)
{
    CServiceSettings& settings = ServiceSettings();
    ForEachBoardOnline([&](int number, CZENTABoard* object) {
        if (settings.GetBoardIsProjected(number))
            object->SendSetQBarPowerState(on ? 1 : 0);
    });
}

bool CBoardRouter::IsPentrayInactive(unsigned short board)
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = ServiceSettings();
    if (board != 0)
        return board <= settings.GetBoardCount() && settings.GetBoardCZENTABoardPtr(board) &&
               settings.GetBoardCZENTABoardPtr(board)->IsPentrayInactive();
    for (int number = 1; number <= settings.GetBoardCount(); ++number)
        if (CZENTABoard* object = settings.GetBoardCZENTABoardPtr(number))
            return object->IsPentrayInactive();
    return false;
}

bool CBoardRouter::IsInRGBInputMode()
{
    bool all = true;
    ForEachBoardOnline([&all](int, CZENTABoard* object) { all = all && object->IsInRGBInputMode(); });
    return all;
}

void CBoardRouter::OverlayOnToolChange(CZENTABoard* board, unsigned short tool)
{
    if (tool == 0)
        return;
    CShouldAcetateComeUpList list;
    {
        // Keeps the board listed while its rectangles are read.
        CCriticalSectionProtectScope lock(&m_csBoardObjects);
        ShouldAcetateComeUp(board, list, false);
    }
    if (list.CountAction(ACETATE_COMES_UP) > 0)
        SdkRegistry().SetScreenCapture(true);
    // Only this board's overlay is decided on the data thread; the linked boards, the windows and
    // the rest of the check are left to the main thread's once-a-second timer.
    if (list.CountAction(ACETATE_STAYS_DOWN) == static_cast<int>(list.Decisions().size()))
        return;
    CZENTABoard* sendFor = board ? board : m_pCurrentBoard.load();
    SdkRegistry().SendBringUpAcetateOnTiles(sendFor ? sendFor->GetBoardNumber() : 1, list);
}
