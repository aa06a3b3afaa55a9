// Frames and contact states of the multi-point handler: filtering, state tracking, resend,
// restart and end, and the records of the contacts.

#include "CMultiPointContactHandler.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"

namespace {

// The first point of the frame with the id, or end.
CMultiPointContactHandler::Frame::iterator FindId(CMultiPointContactHandler::Frame& frame, int id)
{
    return std::find_if(frame.begin(), frame.end(), [id](const CContactPoint& p) { return p.Id() == id; });
}

}  // namespace

CMultiPointContactHandler::CMultiPointContactHandler(int boardNumber, CZENTABoard& board)
    : m_nBoardNumber(boardNumber),
      m_board(board),
      m_correction(board, boardNumber, 0),
      m_clock([] { return static_cast<unsigned long>(GetTickCount()); })
{
    m_pZentaGesture.reset(new CZentaGesture(theApp_G.m_mouseHandler, this, boardNumber));
    WireGestureChain();
}

CMultiPointContactHandler::~CMultiPointContactHandler()
{
    StopGestureRecognition();
}

void CMultiPointContactHandler::StopGestureRecognition()
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    m_pGestureDetectionLayer.reset();
}

void CMultiPointContactHandler::WireGestureChain()
{
    CServiceSettings& settings = ServiceSettings();
    IBoardPropertiesAndCallbacks* board = &m_board;
    float physicalWidth = kDefaultPhysicalWidth;
    float physicalHeight = kDefaultPhysicalHeight;
    settings.GetBoardPhysicalSize(m_nBoardNumber, physicalWidth, physicalHeight);
    float aspectRatio = settings.GetBoardBellagonAspectRatio(m_nBoardNumber);
    if (aspectRatio == 0.0f)
        aspectRatio = kDefaultAspectRatio;

    m_mouseAssist.Initialize(m_pZentaGesture.get(), m_nBoardNumber);
    m_gestureHitTest.Initialize(&m_mouseAssist, m_nBoardNumber, board, this);
    m_singlePointRecognizer.Initialize(&m_gestureHitTest);
    m_coordConverter.Initialize(&m_singlePointRecognizer, &m_correction);
    m_smoothingFilter.Initialize(&m_coordConverter);
    m_smoothingFilter.SetFilterParams(settings.GetBoardMultiTouchSmoothingFilterVelWeight(m_nBoardNumber),
                                      settings.GetBoardMultiTouchSmoothingFilterFullFilter(m_nBoardNumber),
                                      settings.GetBoardMultiTouchSmoothingFilterVelScale(m_nBoardNumber));
    m_deadZoneFilter.Initialize(&m_smoothingFilter);
    m_deadZoneFilter.SetFilterParams(float(settings.GetBoardMultiTouchDeadZone(m_nBoardNumber)),
                                     unsigned(settings.GetBoardMultiTouchDeadZoneTimeout(m_nBoardNumber)));
    m_bellagonGesture.Initialize(&m_deadZoneFilter, board, kGestureOutputRange, kGestureOutputRange, physicalWidth,
                                 physicalHeight, aspectRatio);
    const tagRECT display = settings.GetBoardDisplayRectangle(m_nBoardNumber, 0);
    m_pGestureDetectionLayer.reset(new CGestureDetectionLayer(&m_gestureHitTest, m_nBoardNumber));
    m_pGestureDetectionLayer->Initialize(physicalWidth, physicalHeight, int(display.right - display.left),
                                         int(display.bottom - display.top));
}

void CMultiPointContactHandler::EnableTouchHold(bool on)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    if (m_pGestureDetectionLayer)
        m_pGestureDetectionLayer->EnableTouchHold(on);
}

void CMultiPointContactHandler::EnableMouseGesture(bool on)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    if (m_pGestureDetectionLayer)
        m_pGestureDetectionLayer->EnableMouseGesture(on);
}

// --- camera parameters ---

void CMultiPointContactHandler::OnCameraPrinciplePoint(unsigned char camera, float x, float y)
{
    m_bellagonGesture.SetCamPrincipalPoint(camera, {double(x), double(y)});
}

void CMultiPointContactHandler::OnCameraFocalLength(unsigned char camera, float length)
{
    m_bellagonGesture.SetCamFocalLength(camera, {double(length), double(length)});
}

void CMultiPointContactHandler::OnCameraUndistortionCoefficients(unsigned char camera, float k1, float k2, float k3)
{
    m_bellagonGesture.SetCamUndistCoeff(camera, {double(k1), double(k2), double(k3)});
}

void CMultiPointContactHandler::OnBellagonProjectionMatrix(int camera, const std::vector<std::vector<double>>& matrix)
{
    m_bellagonGesture.SetCamExtrinsicParameters(camera, matrix);
}

void CMultiPointContactHandler::OnBellagonAspectRatio(double ratio)
{
    m_bellagonGesture.SetAspectRatio(ratio);
}

void CMultiPointContactHandler::ReadRouteSettings()
{
    CServiceSettings& settings = ServiceSettings();
    const unsigned char model = m_board.GetModelNumber();
    m_settings.model = model;
    m_settings.projected = settings.GetBoardIsProjected(m_nBoardNumber);
    m_settings.killProjectedEvents = settings.GetKillProjectedEvents(m_nBoardNumber);
    m_settings.doubleClickZone = settings.GetBoardDoubleClickZoneSize(m_nBoardNumber);
    m_settings.doubleClickAssist = settings.GetBoardIsDoubleClickAssistOn(m_nBoardNumber);
    m_settings.fullScale = settings.GetBoardFullScaleCalData(m_nBoardNumber);
    ReadGestureSettings();
    m_correction.SetUp(model);
    m_bFiltersEnabled = CContactFilters::GetFilterCount(m_nBoardNumber, model) != 0;
    m_bResendWhileSpikeFiltered.store(CContactFilters::EnableAnalogResistSpikeFilter(m_nBoardNumber, model));
    m_strPortName = m_board.GetFriendlyPortName();
    m_bSettingsRead = true;
}

void CMultiPointContactHandler::ReadGestureSettings()
{
    CServiceSettings& settings = ServiceSettings();
    const unsigned char model = m_settings.model;
    const bool multiPointer = (model == 152 || model == 154) &&
                              settings.GetMultiPointerModeSetting(static_cast<unsigned short>(m_nBoardNumber));
    m_settings.doGesture = settings.GetBoardGestureRecognition(m_nBoardNumber);
    m_settings.gesturesOn = (m_settings.doGesture || settings.GetTouchHold() != 0) && !multiPointer;
    // The service-wide touch-and-hold switch reaches the layer here, on the data thread.
    if (m_pGestureDetectionLayer)
        m_pGestureDetectionLayer->EnableTouchHold(settings.GetTouchHold() != 0);
}

void CMultiPointContactHandler::Log(unsigned char level, const wchar_t* format, int value) const
{
    ZBDEBUGLOG(level, format, m_strPortName.GetString(), value);
}

void CMultiPointContactHandler::Log(unsigned char level, const wchar_t* format, int value, unsigned int second) const
{
    ZBDEBUGLOG(level, format, m_strPortName.GetString(), value, second);
}

// --- one list ---

void CMultiPointContactHandler::HandleContacts(const Frame& points, const CameraFrame* cameraFrame)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    if (!m_bSettingsRead)
        ReadRouteSettings();
    m_dwLastContactsTime = m_clock();
    if (cameraFrame) {
        if (!m_pLastCameraFrame)
            m_pLastCameraFrame.reset(new CameraFrame);
        if (m_pLastCameraFrame.get() != cameraFrame)
            *m_pLastCameraFrame = *cameraFrame;
    } else {
        m_pLastCameraFrame.reset();
    }
    // The routing steps may empty the observations; they work on a copy of their own.
    CameraFrame* camera = nullptr;
    if (cameraFrame) {
        m_routeCamera = *cameraFrame;
        camera = &m_routeCamera;
    }
    FilterPoints(points, m_frames);
    for (Frame& frame : m_frames) {
        UpdateContactStates(frame);
        HandleContactCapture(frame, camera);
        if (m_settings.projected)
            HandleProjContacts(frame, camera);
        else
            HandleNonprojContacts(frame);
    }
}

// --- filters and frames ---

boost::shared_ptr<CContactFilters> CMultiPointContactHandler::TakeFilterSet(int id, unsigned long serial)
{
    FilterEntry& entry = m_contactFilters[id];
    entry.serial = serial;
    if (!entry.filters) {
        if (!m_spareContactFilters.empty()) {
            entry.filters = m_spareContactFilters.front();
            m_spareContactFilters.pop_front();
        } else {
            entry.filters.reset(new CContactFilters(m_nBoardNumber, m_settings.model));
        }
    }
    return entry.filters;
}

void CMultiPointContactHandler::FilterPoints(const Frame& points, std::list<Frame>& frames)
{
    // One frame of the points; the frames of the last list are reused.
    if (frames.empty())
        frames.emplace_back();
    frames.erase(std::next(frames.begin()), frames.end());
    frames.front() = points;
    if (!m_bFiltersEnabled)
        return;
    // Sets are kept in place; a set not marked with this list's serial belongs to an ended contact.
    const unsigned long serial = ++m_nFilterSerial;
    Frame& first = frames.front();
    for (const CContactPoint& p : points) {
        const int id = p.Id();
        const boost::shared_ptr<CContactFilters> set = TakeFilterSet(id, serial);
        m_filterOut.clear();
        if (!set->FilterPt(p, m_filterOut) || m_filterOut.empty()) {
            // The contact is absent from this call's frames.
            for (Frame& frame : frames) {
                auto at = FindId(frame, id);
                if (at != frame.end())
                    frame.erase(at);
            }
            continue;
        }
        auto at = FindId(first, id);
        if (at != first.end())
            *at = m_filterOut.front();
        AddPointsToFrames(m_filterOut, frames, false);
    }
    for (auto entry = m_contactFilters.begin(); entry != m_contactFilters.end();) {
        if (entry->second.serial == serial) {
            ++entry;
            continue;
        }
        m_filterOut.clear();
        if (entry->second.filters->EndFilter(m_filterOut) && !m_filterOut.empty()) {
            frames.front().push_back(m_filterOut.front());
            AddPointsToFrames(m_filterOut, frames, true);
        }
        m_spareContactFilters.push_back(entry->second.filters);
        entry = m_contactFilters.erase(entry);
    }
}

void CMultiPointContactHandler::AddPointsToFrames(const Frame& out, std::list<Frame>& frames, bool ending)
{
    auto frame = frames.begin();
    for (size_t k = 1; k < out.size(); ++k) {
        ++frame;
        if (frame == frames.end())
            frame = frames.insert(frames.end(), frames.back());
        auto at = FindId(*frame, out[k].Id());
        if (at != frame->end())
            *at = out[k];
    }
    if (ending)
        while (frames.size() <= out.size())
            frames.push_back(frames.back());
    const CContactPoint& last = out.back();
    size_t index = 0;
    for (Frame& later : frames) {
        if (index++ < out.size())
            continue;
        auto at = FindId(later, last.Id());
        if (at == later.end())
            continue;
        if (ending)
            later.erase(at);
        else
            *at = last;
    }
}

// --- states ---

void CMultiPointContactHandler::UpdateFrameState(bool empty)
{
    ZBSDK_CONTACT_STATE& state = m_eFrameState;
    if (!empty)
        state = IsLive(state) ? ZBSDK_CONTACT_MOVE : ZBSDK_CONTACT_DOWN;
    else
        state = IsLive(state) ? ZBSDK_CONTACT_UP : ZBSDK_CONTACT_NONE;
}

void CMultiPointContactHandler::UpdateContactStates(Frame& frame)
{
    UpdateFrameState(frame.empty());
    // Records are updated in place; a record not marked with this frame's serial is absent.
    const unsigned long serial = ++m_nFrameSerial;
    for (const CContactPoint& p : frame) {
        const int id = p.Id();
        CContactStateData& record = m_contacts[id];
        record.m_nFrameSerial = serial;
        record.m_rawPoint = p;
        switch (record.m_eState) {
        case ZBSDK_CONTACT_DOWN:
            record.m_eState = ZBSDK_CONTACT_MOVE;
            break;
        case ZBSDK_CONTACT_MOVE:
            if (++m_nMoveFrameCount >= kMoveFramesPerActivity) {
                m_nMoveFrameCount = 0;
                StampMouseActivity();
            }
            break;
        case ZBSDK_CONTACT_UP:
            record.m_wnd.Empty();
            record.m_dwProcess = 0;
            record.m_eState = ZBSDK_CONTACT_DOWN;
            m_gestureHitTest.SetContactIndex(id);
            Log(ZBLOG_PROCESSED_DATA, L"%s:  Contact Down (%d).", id);
            break;
        default:
            record.m_eState = ZBSDK_CONTACT_DOWN;
            m_gestureHitTest.SetContactIndex(id);
            Log(ZBLOG_PROCESSED_DATA, L"%s:  Contact Down (%d).", id);
            break;
        }
    }
    for (auto record = m_contacts.begin(); record != m_contacts.end();) {
        CContactStateData& data = record->second;
        if (data.m_nFrameSerial == serial) {
            ++record;
        } else if (IsLive(data.m_eState)) {
            data.m_eState = ZBSDK_CONTACT_UP;
            m_gestureHitTest.SetContactIndex(1);
            Log(ZBLOG_PROCESSED_DATA, L"%s:  Contact Up (%d).", record->first);
            frame.push_back(data.m_rawPoint);
            ++record;
        } else {
            Log(ZBLOG_PROCESSED_DATA, L"%s:  Contact None (%d).", record->first);
            record = m_contacts.erase(record);
        }
    }
}

// --- resend, restart, end ---

CMultiPointContactHandler::Frame CMultiPointContactHandler::LivePoints() const
{
    Frame live;
    for (const auto& contact : m_contacts)
        if (IsLive(contact.second.m_eState))
            live.push_back(contact.second.m_rawPoint);
    return live;
}

bool CMultiPointContactHandler::ResendAllContacts(unsigned long minimumGap)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    // Tick counts wrap at 32 bits.
    if (static_cast<uint32_t>(m_clock() - m_dwLastContactsTime) < minimumGap)
        return false;
    const Frame live = LivePoints();
    if (live.empty())
        return false;
    HandleContacts(live, m_pLastCameraFrame.get());
    return true;
}

void CMultiPointContactHandler::EndContacts(const Frame& kept)
{
    if (m_pLastCameraFrame) {
        const CameraFrame noObservations(2);
        HandleContacts(kept, &noObservations);
    } else {
        HandleContacts(kept, nullptr);
    }
}

void CMultiPointContactHandler::RestartAllContacts()
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    const Frame live = LivePoints();
    if (live.empty())
        return;
    const bool camera = m_pLastCameraFrame != nullptr;
    const CameraFrame kept = camera ? *m_pLastCameraFrame : CameraFrame();
    EndContacts(Frame());
    HandleContacts(live, camera ? &kept : nullptr);
}

void CMultiPointContactHandler::EndAllContacts()
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    EndContacts(Frame());
}

bool CMultiPointContactHandler::EndContact(int id, unsigned long tool)
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    bool found = false;
    Frame others;
    if (m_bGestureFrameMode) {
        found = tool != 0;
    } else {
        for (const auto& contact : m_contacts) {
            if (!IsLive(contact.second.m_eState))
                continue;
            if (contact.first == id)
                found = true;
            else
                others.push_back(contact.second.m_rawPoint);
        }
    }
    if (found)
        EndContacts(others);
    return found;
}

void CMultiPointContactHandler::ReloadFilterSettings()
{
    CCriticalSectionProtectScope lock(&m_csContacts);
    m_spareContactFilters.clear();
    m_contactFilters.clear();
    ReadRouteSettings();
}

// --- records ---

ZBSDK_CONTACT_STATE CMultiPointContactHandler::GetContactState(int id) const
{
    auto found = m_contacts.find(id);
    return found == m_contacts.end() ? ZBSDK_CONTACT_NONE : found->second.m_eState;
}

CZBSDKWnd CMultiPointContactHandler::GetContactWindow(int id) const
{
    auto found = m_contacts.find(id);
    return found == m_contacts.end() ? CZBSDKWnd() : found->second.m_wnd;
}

void CMultiPointContactHandler::SetContactWindow(int id, CZBSDKWnd wnd)
{
    m_contacts[id].m_wnd = wnd;
}

unsigned int CMultiPointContactHandler::GetContactProcess(int id) const
{
    auto found = m_contacts.find(id);
    return found == m_contacts.end() ? 0 : found->second.m_dwProcess;
}

void CMultiPointContactHandler::SetContactProcess(int id, unsigned int process)
{
    m_contacts[id].m_dwProcess = process;
}

bool CMultiPointContactHandler::GetRawContactPoint(int id, float& x, float& y) const
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    x = found->second.m_rawPoint.X();
    y = found->second.m_rawPoint.Y();
    return true;
}

bool CMultiPointContactHandler::GetContactPoint(int id, float& x, float& y) const
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    x = found->second.m_fX;
    y = found->second.m_fY;
    return true;
}

bool CMultiPointContactHandler::SetContactPoint(int id, float x, float y)
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    found->second.m_fX = x;
    found->second.m_fY = y;
    return true;
}

bool CMultiPointContactHandler::GetCorrectedRawContactPoint(int id, float& x, float& y) const
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    x = found->second.m_fCorrectedRawX;
    y = found->second.m_fCorrectedRawY;
    return true;
}

bool CMultiPointContactHandler::SetCorrectedRawContactPoint(int id, float x, float y)
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    found->second.m_fCorrectedRawX = x;
    found->second.m_fCorrectedRawY = y;
    return true;
}

bool CMultiPointContactHandler::GetContactCapture(int id, int& app) const
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    app = found->second.m_nCaptureApp;
    return true;
}

bool CMultiPointContactHandler::SetContactCapture(int id, int app)
{
    auto found = m_contacts.find(id);
    if (found == m_contacts.end())
        return false;
    found->second.m_nCaptureApp = app;
    return true;
}

ZBrdSDK& CMultiPointContactHandler::Registry() const
{
    return theApp_G.m_oldWndSDK;
}
