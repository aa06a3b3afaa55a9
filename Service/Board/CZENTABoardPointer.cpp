// The board's single-pointer road: preprocessing, positions, contact down and up, axes, correction
// into display coordinates and the contact-id slots of the three contact handlers.

#include <cmath>
#include <cstdlib>

#include "CGlobals.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "GuardedText.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"

namespace {

constexpr long kStabMax = 4095;
constexpr int kConstantContactCount = 500;
constexpr int kConstantContactNear = 5;
constexpr unsigned char kModelKavio = 0x8B;
constexpr unsigned int kMaxContactId = 2;
// A muted board's bubbles: what was touched, and at most one position bubble in this time.
constexpr int kMuteBubblePosition = ZBSDK_BUBBLE_MUTED_CONTACT;
constexpr int kMuteBubbleTool = ZBSDK_BUBBLE_MUTED_TOOL;
constexpr int kMuteBubbleButton = ZBSDK_BUBBLE_MUTED_BUTTON;
constexpr uint64_t kMuteBubbleIntervalMs = 1000;
// The right-click bubble's kind for a muted slate stylus.
constexpr int kSlateStylusMutedBubble = 3;
// Contacts wake the display at most this often.
constexpr uint64_t kDisplayWakeIntervalMs = 10000;
// Board tests: each position reported (and still handled, calibrated or not), the place kept for
// the contact up, and the message every position of another test becomes.
constexpr int kTestEachPosition = 15;
constexpr int kTestPositionMsg = 61;
constexpr int kTestOrientation = 39;

bool KeepsPlaceForContactUp(int test)
{
    return test == 36 || test == 37 || test == 72 || test == 73;
}

int PackedPoint(long x, long y)
{
    return static_cast<int>((static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) & 0xFFFF));
}

// A decimal number in text, or 0.
int DecimalOf(const CAtlString& text)
{
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

}  // namespace

// --- settings snapshot -------------------------------------------------------------------------

std::shared_ptr<const CZENTABoard::PointerSettingsSnapshot> CZENTABoard::ReadPointerSettings()
{
    CServiceSettings& s = ServiceSettings();
    const int board = m_nBoardNumber;
    auto snapshot = std::make_shared<PointerSettingsSnapshot>();
    snapshot->projected = s.GetBoardIsProjected(board);
    snapshot->swapAxis = s.GetBoardIsSwapAxis(board);
    snapshot->swapHorizontal = s.GetBoardIsSwapHorizontal(board);
    snapshot->swapVertical = s.GetBoardIsSwapVertical(board);
    snapshot->orientCorrection = s.GetBoardOrientPointCorrectionEnabled(board);
    snapshot->tiled = s.GetBoardIsTiledModeOn(board);
    snapshot->tiledDisplays = s.GetBoardTiledModeDisplaysCount(board);
    snapshot->displayRect = s.GetBoardDisplayRectangle(board, 0);
    for (int tile = 0; tile < snapshot->tiledDisplays; ++tile) {
        snapshot->tileRects.push_back(s.GetBoardDisplayRectangle(board, tile));
        snapshot->tileOriented.push_back(s.GetBoardDisplayIsOriented(board, tile));
    }
    snapshot->doubleClickZone = s.GetBoardDoubleClickZoneSize(board);
    snapshot->doubleClickAssist = s.GetBoardIsDoubleClickAssistOn(board);
    snapshot->killProjectedEvents = s.GetKillProjectedEvents(board);
    snapshot->mouseGestures = s.GetBoardGestureRecognition(board);
    snapshot->muted = s.GetBoardMute(board);
    snapshot->fullScale = s.GetBoardFullScaleCalData(board);
    snapshot->identity.productId = s.GetBoardUSBProductID(board);
    const CAtlString serial = s.GetBoardUSBSerialNumber(board);
    snapshot->identity.serialNumber = serial.IsEmpty() ? board : DecimalOf(serial);
    snapshot->identity.displayName = DecimalOf(s.GetBoardDisplayName(board, 0));
    snapshot->modelNumber = GetModelNumber();
    snapshot->draviumRK640 = s.GetBoardIsDraviumRK640(board);
    return snapshot;
}

std::shared_ptr<const CZENTABoard::PointerSettingsSnapshot> CZENTABoard::PointerSettings() const
{
    return std::atomic_load(&m_pointerSettings);
}

bool CZENTABoard::InitPointerRoad()
{
    m_strPointerPortName = OwnCopy(ServiceSettings().GetBoardFriendlyPortName(m_nBoardNumber));
    std::atomic_store(&m_pointerSettings, ReadPointerSettings());
    UpdateTiledMode();
    return true;
}

void CZENTABoard::LoadFilterSettings()
{
    ReloadPointerSettings();
    if (IsRunning() && !GetStopEvent().IsSet()) {
        m_bFilterSettingsPending.store(true);
        m_dataThreadWork.Set();
        return;
    }
    LoadHandlerFilterSettings();
}

void CZENTABoard::ReloadPointerSettings()
{
    std::atomic_store(&m_pointerSettings, ReadPointerSettings());
}

void CZENTABoard::ApplyPendingFilterSettings()
{
    if (m_bFilterSettingsPending.exchange(false))
        LoadHandlerFilterSettings();
}

void CZENTABoard::LoadHandlerFilterSettings()
{
    for (unsigned short i = 0; i <= kMaxContactId; ++i)
        GetContactHandler(i)->LoadFilterSettings();
}

// --- handlers and slots --------------------------------------------------------------------------

CContactHandler* CZENTABoard::GetContactHandler(unsigned short i)
{
    switch (i) {
    case 0:
        return &m_contactHandler0;
    case 1:
        return &m_contactHandler1;
    default:
        return &m_contactHandler2;
    }
}

bool CZENTABoard::HasMouseDown(unsigned short i)
{
    return i <= kMaxContactId && GetContactHandler(i)->HasMouseDown();
}

tagPOINT CZENTABoard::GetLastDisplayPoint(unsigned short i)
{
    return i <= kMaxContactId ? GetContactHandler(i)->GetLastDisplayPoint() : tagPOINT{0, 0};
}

int CZENTABoard::MapContactID(unsigned short contactId)
{
    unsigned short& slot = m_contactSlots[contactId];
    if (slot == 0) {
        const unsigned short partner = contactId == 0 ? m_contactSlots[2] : m_contactSlots[0];
        slot = partner == 1 ? 2 : 1;
    }
    return slot - 1;
}

void CZENTABoard::EndHandlerOfSlot(int slot)
{
    if (m_contactSlots[slot] != 0)
        GetContactHandler(static_cast<unsigned short>(m_contactSlots[slot] - 1))->HandleLostContact();
}

void CZENTABoard::HandleLostContact(unsigned short contactId)
{
    if (contactId == 0) {
        if (m_bPendingLostContact) {
            EndHandlerOfSlot(2);
            m_contactSlots[2] = 0;
            m_bPendingLostContact = false;
        }
        EndHandlerOfSlot(0);
        m_contactSlots[0] = 0;
    } else if (contactId == 2 && m_contactSlots[2] != 0) {
        m_bPendingLostContact = true;
    }
}

void CZENTABoard::CheckSpikeFilter()
{
    for (unsigned short i = 0; i <= kMaxContactId; ++i)
        GetContactHandler(i)->CheckSpikeFilter();
}

void CZENTABoard::OnPointerContactDown()
{
    theApp_G.m_boardRouter.MakeBoardCurrent(this);
    if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
        mouse->SetInjectorIdentity(PointerSettings()->identity);
}

void CZENTABoard::ClearPointerRoadState()
{
    m_contactSlots[0] = m_contactSlots[1] = m_contactSlots[2] = 0;
    m_bDisplayWoken = false;
    m_ptLastTestXY = {0, 0};
    {
        std::lock_guard<std::mutex> guard(m_toolLock);
        m_pointerTools.clear();
        m_nCurrentToolSource = 0;
        m_eCurrentToolMode = TM_UNKNOWN;
        m_dwCurrentToolTime = 0;
        m_nLastToolContactIndex = 0;
        m_nLastSource1Tool = 0;
        m_nLastSoftwareTool = 0;
        m_dwLastSoftwareToolTime = 0;
        m_nLastPenTrayTool = 0;
        m_dwLastPenTrayToolTime = 0;
    }
    std::lock_guard<std::mutex> guard(m_correctionLock);
    m_bOriented = false;
    m_bTiledMode = false;
}

// --- preprocessing -------------------------------------------------------------------------------

bool CZENTABoard::HandleBoardMute(long x, long y)
{
    if (!PointerSettings()->muted)
        return false;
    const uint64_t now = DeviceClockSeam::Current().NowMs();
    if (m_bMuteBubbleSent && now - m_lastMuteBubbleMs < kMuteBubbleIntervalMs)
        return true;
    m_bMuteBubbleSent = true;
    m_lastMuteBubbleMs = now;
    // Where the touch lands on the display, as the mouse would see it.
    ChangeBoardAxis(&x, &y);
    tagPOINT calibrated = {static_cast<LONG>(x), static_cast<LONG>(y)};
    tagPOINT display = calibrated;
    int tile = 0;
    CorrectRawPoint(calibrated, &calibrated, &display, &tile);
    StabCoord2DisplayCoord(&calibrated, tile);
    ZBDEBUGLOG(ZBLOG_SDK, L"%s:  Send mute bubble notification (%d, %d).", PortNameForLog(),
               static_cast<int>(calibrated.x), static_cast<int>(calibrated.y));
    SendMuteBubble(kMuteBubblePosition, calibrated.x, calibrated.y);
    // A slate's stylus also shows the clients its own notice.
    if (m_bIsWirelessSlate)
        if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
            server->SendRightClickBubble(m_nBoardNumber, kSlateStylusMutedBubble);
    return true;
}

void CZENTABoard::SendMuteBubble(int type, long x, long y)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendBubbleNotification(m_nBoardNumber, static_cast<ZBSDK_BUBBLE_NOTIFICATION_TYPE>(type),
                                       static_cast<int>(x), static_cast<int>(y));
}

bool CZENTABoard::ContactsCapturedWhole()
{
    return m_capturedWhole.load();
}

bool CZENTABoard::PreprocessXY(unsigned char code, long x, long y)
{
    // A muted board takes every position itself; then the command strips and the serial switch.
    if (HandleBoardMute(x, y))
        return true;
    return !ContactsCapturedWhole() && PreprocessStripsAndSwitch(code, x, y);
}

bool CZENTABoard::PreprocessMultiTouchXY(std::vector<CContactPoint>& contacts)
{
    if (contacts.empty()) {
        // Every contact ended, a strip contact too.
        m_commandStrips.IsStripContactUp();
        return false;
    }
    const CContactPoint& first = contacts.front();
    if (HandleBoardMute(static_cast<long>(first.X()), static_cast<long>(first.Y())))
        return true;
    if (ContactsCapturedWhole())
        return false;
    float x = first.X();
    float y = first.Y();
    ChangeBoardAxis(x, y);
    return m_commandStrips.IsStripXY(static_cast<long>(x), static_cast<long>(y)) != 0;
}

bool CZENTABoard::PreprocessTool(unsigned long tool)
{
    if (!PointerSettings()->muted)
        return false;
    if (tool != 0)
        SendMuteBubble(kMuteBubbleTool, 0, 0);
    return true;
}

bool CZENTABoard::PreprocessButton(unsigned long button)
{
    if (!PointerSettings()->muted)
        return false;
    if (button != 0)
        SendMuteBubble(kMuteBubbleButton, 0, 0);
    return true;
}

// --- positions -----------------------------------------------------------------------------------

bool CZENTABoard::CheckForConstantContact(long x, long y)
{
    if (std::labs(x - m_nConstantX) < kConstantContactNear && std::labs(y - m_nConstantY) < kConstantContactNear) {
        if (++m_nConstantCount > kConstantContactCount) {
            m_nConstantCount = 0;
            return true;
        }
        return false;
    }
    m_nConstantX = x;
    m_nConstantY = y;
    m_nConstantCount = 0;
    return false;
}

void CZENTABoard::OnXYMessage(unsigned int contactId, long x, long y, long z)
{
    ++m_nProcessedPoints;
    const int test = m_nCurrentTest.load();
    if (test != 0) {
        const int packed = PackedPoint(x, y);
        if (test == kTestEachPosition || test == kTestPositionMsg)
            OnBoardTestMsg(test, packed);
        else if (KeepsPlaceForContactUp(test))
            m_ptLastTestXY = {static_cast<LONG>(x), static_cast<LONG>(y)};
        if (test != kTestOrientation) {
            OnBoardTestMsg(kTestPositionMsg, packed);
            return;
        }
    }
    if (contactId > kMaxContactId) {
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Contact id %u has no handler; position dropped.", PortNameForLog(),
                   contactId);
        return;
    }
    const auto settings = PointerSettings();
    if (test == kTestOrientation && settings->orientCorrection) {
        tagPOINT calibrated;
        tagPOINT display;
        if (CorrectRawPoint({static_cast<LONG>(x), static_cast<LONG>(y)}, &calibrated, &display, nullptr)) {
            x = calibrated.x;
            y = calibrated.y;
        }
    }
    ChangeBoardAxis(&x, &y);
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  DATA IN (X,Y,CID) - (%d, %d, %d).", PortNameForLog(), static_cast<int>(x),
               static_cast<int>(y), static_cast<int>(contactId));
    if (m_bPendingLostContact) {
        if (contactId == 0) {
            // Raw points: a second pointer kept off the mouse has no display point of its own.
            const tagPOINT p0 =
                m_contactSlots[0] ? GetContactHandler(m_contactSlots[0] - 1)->GetRawPoint() : tagPOINT{0, 0};
            const tagPOINT p2 =
                m_contactSlots[2] ? GetContactHandler(m_contactSlots[2] - 1)->GetRawPoint() : tagPOINT{0, 0};
            auto distance = [x, y](tagPOINT p) {
                return std::hypot(static_cast<double>(p.x - x), static_cast<double>(p.y - y));
            };
            if (m_contactSlots[2] != 0 && distance(p2) < distance(p0)) {
                EndHandlerOfSlot(0);
                m_contactSlots[0] = m_contactSlots[2];
            } else {
                EndHandlerOfSlot(2);
            }
            m_contactSlots[2] = 0;
        } else if (contactId == 2) {
            EndHandlerOfSlot(2);
            m_contactSlots[2] = 0;
        }
        m_bPendingLostContact = false;
    }
    if (settings->modelNumber != kModelKavio && CheckForConstantContact(x, y))
        ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: Constant contact detected at %d,%d.", PortNameForLog(), static_cast<int>(x),
                   static_cast<int>(y));
    m_pStickyFingerFilter->OnXYMessage(contactId, x, y, 0);
    m_nLastContactId = contactId;
    GetContactHandler(static_cast<unsigned short>(MapContactID(static_cast<unsigned short>(contactId))))
        ->HandleXY(x, y, z);
    WakeDisplayForContact();
}

void CZENTABoard::WakeDisplayForContact()
{
    const uint64_t now = DeviceClockSeam::Current().NowMs();
    if (m_bDisplayWoken && now - m_lastDisplayWakeMs <= kDisplayWakeIntervalMs)
        return;
    m_bDisplayWoken = true;
    m_lastDisplayWakeMs = now;
    OnDisplaySleep(true);
}

void CZENTABoard::OnXYHover(long x, long y, short contactIndex, bool flag)
{
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  HOVER DATA IN (X,Y) - (%d, %d).", PortNameForLog(), static_cast<int>(x),
               static_cast<int>(y));
    if (contactIndex < 0 || contactIndex > static_cast<short>(kMaxContactId))
        return;
    ChangeBoardAxis(&x, &y);
    GetContactHandler(static_cast<unsigned short>(contactIndex))->HandleHoverXY(x, y, flag);
}

void CZENTABoard::OnXYRight(long x, long y)
{
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  RIGHT MOUSE DATA IN (X,Y) - (%d, %d).", PortNameForLog(), static_cast<int>(x),
               static_cast<int>(y));
    HandleButtonXY(ZENTABoardPrivate::RIGHT_MOUSE_CLICK, x, y);
}

void CZENTABoard::OnXYMiddle(long x, long y)
{
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  MIDDLE MOUSE DATA IN (X,Y) - (%d, %d).", PortNameForLog(), static_cast<int>(x),
               static_cast<int>(y));
    HandleButtonXY(ZENTABoardPrivate::MIDDLE_MOUSE_CLICK, x, y);
}

void CZENTABoard::HandleButtonXY(int button, long x, long y)
{
    if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
        mouse->SetNextMouseClick(static_cast<ZENTABoardPrivate::NEXTMOUSECLICK>(button));
    ChangeBoardAxis(&x, &y);
    // Through contact 0's slot, so that the contact up ends this contact.
    m_nLastContactId = 0;
    GetContactHandler(static_cast<unsigned short>(MapContactID(0)))->HandleXY(x, y, 0);
}

void CZENTABoard::OnXYFullScale()
{
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  DATA IN FULLSCALE (X,Y) - (%d, %d).", PortNameForLog(),
               static_cast<int>(GetFullScaleX()), static_cast<int>(GetFullScaleY()));
}

void CZENTABoard::OnContactDown()
{
    m_dwContactDownTime = TickCountMS();
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Contact Down.", PortNameForLog());
    SwitchContactDown();
    m_pStickyFingerFilter->IncreamentContactDownCounter();
}

void CZENTABoard::OnContactUp()
{
    const unsigned long duration = TickCountMS() - m_dwContactDownTime;
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Contact Up. Duration %d min %d s %d ms. Processed:%d points",
               PortNameForLog(), static_cast<int>(duration / 60000), static_cast<int>(duration / 1000 % 60),
               static_cast<int>(duration % 1000), static_cast<int>(m_nProcessedPoints));
    m_nProcessedPoints = 0;
    const int test = m_nCurrentTest.load();
    if (KeepsPlaceForContactUp(test))
        OnBoardTestMsg(test, PackedPoint(m_ptLastTestXY.x, m_ptLastTestXY.y));
    // A camera bar's contacts end by its lost-contact report.
    if (IsCameraContact() || TakeContactUp())
        return;
    // Drag assist may hold the up; otherwise the contact ends at once.
    if (!m_pStickyFingerFilter->HoldContactUp(m_bPendingLostContact, m_contactSlots[0], m_contactSlots[2])) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Calling function HoldContactUp() is failed. The filter couldn't take into action");
        HandleLostContact(0);
    }
}

CStickyFingerFilter::HeldUp CZENTABoard::ExchangeHeldUp(const CStickyFingerFilter::HeldUp& held)
{
    const CStickyFingerFilter::HeldUp previous = {m_bPendingLostContact, m_contactSlots[0], m_contactSlots[2]};
    m_bPendingLostContact = held.pendingLostContact;
    m_contactSlots[0] = held.slot0;
    m_contactSlots[2] = held.slot2;
    return previous;
}

unsigned long CZENTABoard::DragAssistWaitMs(unsigned long idleMs)
{
    const uint64_t deadline = m_pStickyFingerFilter->Deadline();
    if (deadline == 0)
        return idleMs;
    const uint64_t now = DeviceClockSeam::Current().NowMs();
    return deadline <= now ? 0 : static_cast<unsigned long>(std::min<uint64_t>(deadline - now, idleMs));
}

bool CZENTABoard::PlayDueHeldUp()
{
    if (!m_pStickyFingerFilter->IsUpHeld())
        return false;
    m_pStickyFingerFilter->OnDeadline(DeviceClockSeam::Current().NowMs());
    return true;
}

// --- axes and correction -------------------------------------------------------------------------

void CZENTABoard::ChangeBoardAxis(float& x, float& y)
{
    const auto s = PointerSettings();
    if (s->swapAxis)
        std::swap(x, y);
    if (s->swapHorizontal)
        x = kStabMax - x;
    if (s->swapVertical)
        y = kStabMax - y;
}

void CZENTABoard::ChangeBoardAxis(long* x, long* y)
{
    float fx = static_cast<float>(*x);
    float fy = static_cast<float>(*y);
    ChangeBoardAxis(fx, fy);
    *x = static_cast<long>(fx);
    *y = static_cast<long>(fy);
}

bool CZENTABoard::IsOriented(int displayIndex)
{
    std::lock_guard<std::mutex> guard(m_correctionLock);
    if (!m_bTiledMode)
        return m_bOriented;
    const auto s = PointerSettings();
    return displayIndex >= 0 && displayIndex < static_cast<int>(s->tileOriented.size()) &&
           s->tileOriented[displayIndex];
}

bool CZENTABoard::CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex)
{
    const auto s = PointerSettings();
    std::lock_guard<std::mutex> guard(m_correctionLock);
    if (m_bTiledMode) {
        for (int tile = 0; tile < s->tiledDisplays && tile < static_cast<int>(m_correctors.size()); ++tile) {
            if (!s->tileOriented[tile])
                continue;
            if (m_correctors[tile].CorrectRawPoint(raw, calibrated, display, false)) {
                if (displayIndex)
                    *displayIndex = tile;
                return true;
            }
        }
        return false;
    }
    if (s->orientCorrection)
        return m_bOriented && !m_correctors.empty() && m_correctors[0].CorrectRawPoint(raw, calibrated, display, false);
    *calibrated = raw;
    *display = raw;
    return true;
}

void CZENTABoard::StabCoord2DisplayCoord(tagPOINT* point, int displayIndex)
{
    const auto s = PointerSettings();
    tagRECT rect = s->displayRect;
    if (s->tiled && displayIndex >= 0 && displayIndex < static_cast<int>(s->tileRects.size()))
        rect = s->tileRects[displayIndex];
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    point->x = static_cast<LONG>((static_cast<int32_t>(point->x) * width) >> 12) + rect.left;
    point->y = static_cast<LONG>((static_cast<int32_t>(point->y) * height) >> 12) + rect.top;
}

bool CZENTABoard::Raw2CalibAndDisplay(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, tagPOINT* display2)
{
    int tile = 0;
    const bool tiled = PointerSettings()->tiled;
    if (CorrectRawPoint(raw, calibrated, display2, &tile)) {
        m_bLastPointInTile = true;
    } else {
        if (tiled) {
            const int state = GetContactHandler(static_cast<unsigned short>(MapContactID(m_nLastContactId)))
                                  ->GetContactState();
            if (state == CContactHandler::kMove) {
                if (!m_bLastPointInTile && IsOriented(tile))
                    return false;
                m_bLastPointInTile = false;
            } else if (state == CContactHandler::kDown) {
                return false;
            }
        } else if (IsOriented(tile)) {
            return false;
        }
        if (CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(PointerSettings()->modelNumber)) {
            // Camera multi-touch positions come in the stabilised range already.
            *calibrated = raw;
            *display2 = raw;
        } else {
            DoDefaultCorrection(raw, calibrated);
            // Default-corrected points stay in the stabilised range; the unclipped one keeps the overshoot.
            *display2 = *calibrated;
            calibrated->x = std::min<LONG>(calibrated->x, kStabMax);
            calibrated->y = std::min<LONG>(calibrated->y, kStabMax);
        }
    }
    *display = *calibrated;
    if (tiled) {
        if (!m_bLastPointInTile) {
            *display = m_ptLastTileDisplay;
            *display2 = m_ptLastTileDisplay2;
            tile = m_nLastTile;
        } else {
            m_ptLastTileDisplay = *display;
            m_ptLastTileDisplay2 = *display2;
            m_nLastTile = tile;
        }
        const int state =
            GetContactHandler(static_cast<unsigned short>(MapContactID(m_nLastContactId)))->GetContactState();
        if (state == CContactHandler::kUp)
            m_bLastPointInTile = false;
    }
    StabCoord2DisplayCoord(display, tile);
    StabCoord2DisplayCoord(display2, tile);
    return true;
}

void CZENTABoard::UpdateTiledMode()
{
    {
        std::lock_guard<std::mutex> guard(m_correctionLock);
        m_bTiledMode = ServiceSettings().GetBoardIsTiledModeOn(m_nBoardNumber);
    }
    LoadOrientData();
}

void CZENTABoard::LoadOrientData()
{
    CServiceSettings& s = ServiceSettings();
    const int board = m_nBoardNumber;
    tagCORRECTINFO points[80];
    std::unique_lock<std::mutex> guard(m_correctionLock);
    if (m_bTiledMode) {
        const int count = s.GetBoardTiledModeDisplaysCount(board);
        if (count < 1)
            ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: tiled mode is on without tiled displays (count %d): touches are not mapped",
                       m_strFriendlyPortName.GetString(), count);
        m_correctors.clear();
        if (count >= 1)
            m_correctors.resize(count);
        for (int tile = 0; tile < count; ++tile) {
            if (!s.GetBoardDisplayIsOriented(board, tile))
                continue;
            int width = 0;
            int height = 0;
            if (s.GetBoardOrientationPoints(board, &width, &height, points, tile))
                m_correctors[tile].SetCorrectInfo(width, height, points);
        }
        return;
    }
    int width = 0;
    int height = 0;
    m_bOriented = s.GetBoardOrientationPoints(board, &width, &height, points, 0) && width > 0 && height > 0;
    if (!m_bOriented)
        return;
    if (m_correctors.empty())
        m_correctors.resize(1);
    m_correctors[0].SetCorrectInfo(width, height, points);
    guard.unlock();
    // The tracker of a wall of overlapped boards follows the new orientation.
    AddToPointerMap();
}

// --- contacts over a window switched between SDK and mouse delivery ------------------------------

namespace {
// Whether handler `slot` is the pointer id's (any for -1).
bool SlotChosen(int pointerId, unsigned short slot)
{
    return pointerId == -1 || ((pointerId >> 8) & 0xFF) == slot;
}
}  // namespace

void CZENTABoard::CheckContactHandlersForSwitchToSDK(const CZBSDKWnd& window, int pointerId)
{
    for (unsigned short slot = 0; slot <= kMaxContactId; ++slot)
        if (SlotChosen(pointerId, slot))
            GetContactHandler(slot)->SwitchContactToSDK(window);
    GetMultiPointContactHandler().SwitchContactsToSDK(window);
}

void CZENTABoard::CheckContactHandlersForSwitchToMouse(const CZBSDKWnd& window, int pointerId)
{
    for (unsigned short slot = 0; slot <= kMaxContactId; ++slot)
        if (SlotChosen(pointerId, slot))
            GetContactHandler(slot)->SwitchContactToMouse(window);
    GetMultiPointContactHandler().SwitchContactsToMouse(window);
}

void CZENTABoard::RequestContactHandlerSwitch(const CZBSDKWnd& window, int pointerId, bool toSdk)
{
    QueueContactWork({toSdk ? PendingContactWork::kSwitchToSdk : PendingContactWork::kSwitchToMouse, window, pointerId});
}

void CZENTABoard::ClearHeedraWindow(const CZBSDKWnd& window)
{
    if (!window.IsEmpty())
        QueueContactWork({PendingContactWork::kForgetWindow, window, -1});
}

void CZENTABoard::ForgetHeedraWindow(const CZBSDKWnd& window)
{
    for (unsigned short slot = 0; slot <= kMaxContactId; ++slot) {
        CContactHandler* handler = GetContactHandler(slot);
        if (handler->GetLastHeedraWindow() != window)
            continue;
        if (handler->HasMouseDown())
            handler->HandleLostContact();
        handler->SetLastHeedraWindow(CZBSDKWnd());
    }
}

void CZENTABoard::QueueContactWork(const PendingContactWork& work)
{
    // While the data thread stops, work it will not take is dropped: done here, it could meet the
    // stopping thread's locks in the opposite order.
    if (!IsRunning()) {
        DoContactWork(work);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_pendingContactWorkLock);
        m_pendingContactWork.push_back(work);
    }
    m_dataThreadWork.Set();
}

void CZENTABoard::ApplyPendingContactWork()
{
    std::vector<PendingContactWork> pending;
    {
        std::lock_guard<std::mutex> guard(m_pendingContactWorkLock);
        pending.swap(m_pendingContactWork);
    }
    for (const PendingContactWork& work : pending)
        DoContactWork(work);
}

void CZENTABoard::DoContactWork(const PendingContactWork& work)
{
    switch (work.kind) {
    case PendingContactWork::kSwitchToSdk:
        CheckContactHandlersForSwitchToSDK(work.window, work.pointerId);
        break;
    case PendingContactWork::kSwitchToMouse:
        CheckContactHandlersForSwitchToMouse(work.window, work.pointerId);
        break;
    case PendingContactWork::kForgetWindow:
        ForgetHeedraWindow(work.window);
        break;
    }
}
