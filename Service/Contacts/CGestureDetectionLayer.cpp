#include "CGestureDetectionLayer.h"

#include <cmath>

#include <boost/make_shared.hpp>

#include "CBoardGestureObject.h"
#include "CGSFClone.h"
#include "CGSFDrag.h"
#include "CGSFTap.h"
#include "CGSFTapHold.h"
#include "CGestureProperties.h"
#include "CGlobals.h"
#include "CZBSDKContactList.h"
#include "ServiceLog.h"

namespace {

bool IsBegin(GSIDs::GSID state)
{
    return state == GSIDs::GSID_BEGIN || state == GSIDs::GSID_SELECTED;
}

GSPoint2 GestureData(IGesture& gesture)
{
    const CGestureProperties* properties = gesture.GetProperties();
    return properties ? properties->GetData() : GSPoint2();
}

// An event of `type` at `at`, named by the gesture's pointer id.
_GESTURE_EVENT EventAt(_GESTURE_TYPE type, const GSPoint2& at, int pointerId)
{
    _GESTURE_EVENT event;
    event.ptContact = ContactPointAtXY(at.x, at.y, pointerId);
    event.eType = type;
    return event;
}

_GESTURE_EVENT_EX EventExAt(const _GESTURE_EVENT& event, const GSPoint2& first, const GSPoint2& second)
{
    _GESTURE_EVENT_EX extended;
    static_cast<_GESTURE_EVENT&>(extended) = event;
    extended.ptFirst = ContactPointAtXY(first.x, first.y);
    extended.ptSecond = ContactPointAtXY(second.x, second.y);
    return extended;
}

using TwoPoints = CGestureDetectionLayer::TwoPoints;

template <typename T>
bool QueryTwoPoints(IGesture* gesture, const char* name, TwoPoints& out)
{
    T* part = QueryGesture<T>(gesture, name);
    if (!part)
        return false;
    out.pointerId = part->GetPointerId();
    out.first = part->GetPoint1();
    out.second = part->GetPoint2();
    return true;
}

}  // namespace

CGestureDetectionLayer::CGestureDetectionLayer(IZentaGesture* next, int board)
    : m_pNext(next),
      m_nBoard(board),
      m_bGesturesEnabled(theApp_G.m_serviceSettings.GetBoardGestureRecognition(board)),
      m_bTouchHoldEnabled(theApp_G.m_serviceSettings.GetTouchHold() != 0)
{
}

CGestureDetectionLayer::~CGestureDetectionLayer()
{
    TerminateGestureDetectionLayer();
}

void CGestureDetectionLayer::TerminateGestureDetectionLayer()
{
    if (m_controller) {
        m_controller->SetGestureModel(nullptr);
        m_controller.reset();
    }
    m_gestureObject.reset();
}

void CGestureDetectionLayer::Initialize(float physicalWidth, float physicalHeight, int displayWidth,
                                        int displayHeight)
{
    m_fPhysicalWidth = physicalWidth;
    m_fPhysicalHeight = physicalHeight;
    m_nDisplayWidth = displayWidth;
    m_nDisplayHeight = displayHeight;
    InitGestureController();
    InitSingleGSPageGestureObject();
}

void CGestureDetectionLayer::InitGestureController()
{
    m_controller.reset(IGestureController::Create());
    if (!m_controller)
        return;
    m_controller->SetMultiInputMode(true);
    m_controller->RemoveRedundantFrames(true);
    m_controller->SetGestureModel(this);
    m_controller->SetPostProcessVelocityTimeInterval(m_nVelocityInterval);
}

void CGestureDetectionLayer::InitSingleGSPageGestureObject()
{
    if (!m_controller)
        return;
    auto object = boost::make_shared<CBoardGestureObject>();
    object->SetGestureBounds(GSPoint2(0, 0), GSPoint2(float(m_nDisplayWidth), float(m_nDisplayHeight)));
    m_gestureObject = object;
    IGestureRecognizer* recognizer = GetRecognizer();
    if (!recognizer)
        return;
    recognizer->SetContactLock(IGestureRecognizer::CONTACT_LOCK_PERSISTENT);
    recognizer->ResetNonSelectedGesturesInSingleMode(true);
    recognizer->SetObjectNotify(false);
    recognizer->SetSingleGestureMode(true);
    if (m_bGesturesEnabled)
        AddMouseGestures(recognizer);
    if (m_bTouchHoldEnabled)
        AddTapNHoldGesture(recognizer, kHoldTimeMs);
    AddTapGesture(recognizer, kTapTimeMs);
}

IGestureRecognizer* CGestureDetectionLayer::GetRecognizer() const
{
    return m_gestureObject ? IGestureRecognizer::Get(m_gestureObject.get()) : nullptr;
}

void CGestureDetectionLayer::AddMouseGestures(IGestureRecognizer* recognizer)
{
    AddZoomOrScaleGesture(recognizer);
    AddCloneGesture(recognizer);
    AddRotateGesture(recognizer);
    AddPanOrDragGesture(recognizer, 1, 2, false);
    AddTwoTapGesture(recognizer, kTwoTapTapMs, kTwoTapTouchMs, kTwoTapDistance);
}

namespace {

// Adds the base gesture with a contact range and a blend coefficient of 0.5; null when none came.
IGesture* AddRanged(IGestureRecognizer* recognizer, BaseGestureType type, int minimum, int maximum)
{
    IGesture* gesture = recognizer->AddBaseGesture(type);
    if (!gesture)
        return nullptr;
    IGestureProperties* properties = IGestureRecognizer::CreateGestureProperties(gesture);
    IGestureProperties::ContactRange range;
    range.minimum = minimum;
    range.maximum = maximum;
    properties->SetContactsRange(range);
    properties->SetBlendCoef(0.5f);
    return gesture;
}

}  // namespace

void CGestureDetectionLayer::AddZoomOrScaleGesture(IGestureRecognizer* recognizer)
{
    AddRanged(recognizer, GS_ZOOM_OR_SCALE, 2, 2);
}

void CGestureDetectionLayer::AddCloneGesture(IGestureRecognizer* recognizer)
{
    AddRanged(recognizer, GS_CLONE, 1, 2);
}

void CGestureDetectionLayer::AddRotateGesture(IGestureRecognizer* recognizer)
{
    AddRanged(recognizer, GS_ROTATE, 2, 2);
}

void CGestureDetectionLayer::AddPanOrDragGesture(IGestureRecognizer* recognizer, int minimum, int maximum,
                                                 bool postProcess)
{
    IGesture* gesture = AddRanged(recognizer, GS_DRAG, minimum, maximum);
    if (!gesture)
        return;
    IGestureProperties* properties = IGestureRecognizer::CreateGestureProperties(gesture);
    properties->SetPostProcessEnable(postProcess);
    if (postProcess)
        properties->SetPostProcessFriction(m_fPanFriction);
}

void CGestureDetectionLayer::AddTapNHoldGesture(IGestureRecognizer* recognizer, int holdTime)
{
    IGesture* gesture = recognizer->AddBaseGesture(GS_TAP_HOLD);
    if (auto* hold = QueryGesture<IGSFTapHold>(gesture, "IGSFTapHold"))
        hold->SetHoldTime(holdTime);
}

void CGestureDetectionLayer::AddTapGesture(IGestureRecognizer* recognizer, int tapTime)
{
    IGesture* gesture = recognizer->AddBaseGesture(GS_TAP);
    auto* tap = QueryGesture<IGSFTap>(gesture, "IGSFTap");
    if (!tap)
        return;
    const int zone = theApp_G.m_serviceSettings.GetBoardDoubleClickZoneSize(m_nBoard);
    tap->SetTapTime(tapTime);
    tap->SetWTapEnable(false, 500);
    tap->SetWTapArea(zone == 0 ? kDefaultWideTapArea : zone);
}

void CGestureDetectionLayer::AddTwoTapGesture(IGestureRecognizer* recognizer, int tapTime, int touchTime,
                                              int distance)
{
    IGesture* gesture = recognizer->AddBaseGesture(GS_TWO_TAP);
    auto* twoTap = QueryGesture<IGSTwoTap>(gesture, "IGSTwoTap");
    if (!twoTap)
        return;
    twoTap->SetTapTime(tapTime);
    twoTap->SetTouchTime(touchTime);
    twoTap->SetTouchDistance(distance);
}

void CGestureDetectionLayer::EnableTouchHold(bool on)
{
    std::lock_guard<std::mutex> guard(m_gestureSetLock);
    IGestureRecognizer* recognizer = GetRecognizer();
    if (on == m_bTouchHoldEnabled || !recognizer)
        return;
    if (on) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Add TapNHold");
        AddTapNHoldGesture(recognizer, kHoldTimeMs);
    } else {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Remove TapNHold");
        recognizer->RemoveGesture(GS_TAP_HOLD);
    }
    m_bTouchHoldEnabled = on;
}

void CGestureDetectionLayer::EnableMouseGesture(bool on)
{
    std::lock_guard<std::mutex> guard(m_gestureSetLock);
    IGestureRecognizer* recognizer = GetRecognizer();
    if (on == m_bGesturesEnabled || !recognizer)
        return;
    if (on) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Add Zoom, Rotate, PanOrDrg, TwoTap");
        AddMouseGestures(recognizer);
    } else {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Remove Zoom, Rotate, PanOrDrg, TwoTap");
        for (BaseGestureType type : {GS_ZOOM_OR_SCALE, GS_CLONE, GS_ROTATE, GS_DRAG, GS_TWO_TAP})
            recognizer->RemoveGesture(type);
    }
    m_bGesturesEnabled = on;
}

int CGestureDetectionLayer::CheckForGestures(CZBSDKContactList& list)
{
    if (list.GetCount() > 0)
        ForwardContactToGestureLib(list);
    return 0;
}

void CGestureDetectionLayer::ForwardContactToGestureLib(CZBSDKContactList& list)
{
    if (!m_controller)
        return;
    IGestureInputStream& stream = m_controller->GetCurrentInputStream();
    IGestureController::ConvertZBSDKContactListToInputStream(list, stream, m_nBoard);
    m_controller->OnZBMultiPointContact(stream);
}

void CGestureDetectionLayer::OnGestureUpdateRecognizers(IGestureInputStream& stream)
{
    if (!m_controller || !m_gestureObject)
        return;
    std::lock_guard<std::mutex> guard(m_gestureSetLock);
    TriggerGestureRecognition(stream, GetRecognizer());
}

bool CGestureDetectionLayer::TriggerGestureRecognition(IGestureInputStream& stream, IGestureRecognizer* recognizer)
{
    if (!recognizer)
        return false;
    return OnRecognizerOutput(recognizer->UpdateState(stream));
}

bool CGestureDetectionLayer::OnRecognizerOutput(const IGestureOutputStream& output)
{
    // Every handler runs, in this order.
    bool found = HandleZoomOrScale(output, GS_ZOOM_OR_SCALE, L"Zoom");
    found = HandleZoomOrScale(output, GS_CLONE, L"Clone") || found;
    found = HandlePanOrDrag(output, true) || found;
    found = HandleRotate(output) || found;
    found = HandleTapHold(output) || found;
    found = HandleTap(output) || found;
    found = HandleTwoTap(output) || found;
    return found;
}

void CGestureDetectionLayer::OnGestureRecognizerEvent(const IGestureOutputStream& stream)
{
    if (!m_controller)
        return;
    const IGestureOutputStream::CallerID caller = stream.GetCallerID();
    if (caller == IGestureOutputStream::CALLER_POST_PROCESSOR || caller == IGestureOutputStream::CALLER_REDIRECT)
        HandlePanOrDrag(stream, false);
}

void CGestureDetectionLayer::Send(int (IZentaGesture::*operation)(_GESTURE_EVENT&), const _GESTURE_EVENT& event)
{
    if (!m_pNext)
        return;
    _GESTURE_EVENT copy = event;
    (m_pNext->*operation)(copy);
}

void CGestureDetectionLayer::SendEx(int (IZentaGesture::*operation)(_GESTURE_EVENT_EX&),
                                    const _GESTURE_EVENT_EX& event)
{
    if (!m_pNext)
        return;
    _GESTURE_EVENT_EX copy = event;
    (m_pNext->*operation)(copy);
}

bool CGestureDetectionLayer::HandleZoomOrScale(const IGestureOutputStream& stream, int id, const wchar_t* name)
{
    IGesture* gesture = stream[id];
    TwoPoints points;
    const bool known = id == GS_CLONE ? QueryTwoPoints<IGSFClone>(gesture, "IGSFClone", points)
                                      : QueryTwoPoints<IGSFZoomOrScale>(gesture, "IGSFZoomOrScale", points);
    if (!known)
        return false;
    SendTwoContactGesture(stream, *gesture, points, GEST_TWOFINGERSCALE, name, m_zoomOffsets, m_dZoomThreshold,
                          [](_GESTURE_EVENT& event, double change) { event.fScale = float(change); });
    return true;
}

bool CGestureDetectionLayer::HandleRotate(const IGestureOutputStream& stream)
{
    IGesture* gesture = stream[GS_ROTATE];
    TwoPoints points;
    if (!QueryTwoPoints<IGSFRotate>(gesture, "IGSFRotate", points))
        return false;
    SendTwoContactGesture(stream, *gesture, points, GEST_TWOFINGERROTATE, L"Rotate", m_rotateOffsets,
                          m_dRotateThreshold, [](_GESTURE_EVENT& event, double change) {
                              event.fAngle = float(change * kRadiansToChainDegrees);
                          });
    return true;
}

template <typename SetChange>
void CGestureDetectionLayer::SendTwoContactGesture(const IGestureOutputStream& stream, IGesture& gesture,
                                                   const TwoPoints& points, _GESTURE_TYPE type, const wchar_t* name,
                                                   std::map<int, double>& offsets, double threshold,
                                                   SetChange setChange)
{
    _GESTURE_EVENT event = EventAt(type, stream.GetAvgCenter(), points.pointerId);
    const double data = GestureData(gesture).x;
    const GSIDs::GSID state = stream.GetStateID();
    if (IsBegin(state)) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s begin", name);
        Send(&IZentaGesture::GestureBegin, event);
        SendEx(&IZentaGesture::GestureBeginEx, EventExAt(event, points.first, points.second));
        offsets[points.pointerId] = data;
    } else if (state == GSIDs::GSID_MOVE) {
        auto offset = offsets.find(points.pointerId);
        if (offset == offsets.end()) {
            offsets[points.pointerId] = data;
        } else if (std::fabs(offset->second += data) >= threshold) {
            setChange(event, offset->second);
            Send(&IZentaGesture::GestureMove, event);
            SendEx(&IZentaGesture::GestureMoveEx, EventExAt(event, points.first, points.second));
            offset->second = 0.0;
        }
    } else if (state == GSIDs::GSID_END) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"%s end", name);
        Send(&IZentaGesture::GestureEnd, event);
        SendEx(&IZentaGesture::GestureEndEx, EventExAt(event, points.first, points.second));
        offsets.erase(points.pointerId);
    }
}

bool CGestureDetectionLayer::HandlePanOrDrag(const IGestureOutputStream& stream, bool send)
{
    IGesture* gesture = stream[GS_DRAG];
    auto* drag = QueryGesture<IGSFDrag>(gesture, "IGSFDrag");
    if (!drag)
        return false;
    const int pointerId = drag->GetPointerId();
    const _GESTURE_TYPE type = drag->GetNumContactForInitialPt() == 1 ? GEST_POINT : GEST_TWOFINGERPAN;
    const GSPoint2 dragPoint = drag->GetDragPoint();
    const GSIDs::GSID state = stream.GetStateID();
    if (IsBegin(state)) {
        const GSPoint2 initial = drag->GetInitialPoint();
        if (send) {
            ZBDEBUGLOG(ZBLOG_DEBUG, L"Pan begin");
            Send(&IZentaGesture::GestureBegin, EventAt(type, initial, pointerId));
        }
        m_panOffsets[pointerId] = PanDragOffset{dragPoint.x - initial.x, dragPoint.y - initial.y};
    } else if (state == GSIDs::GSID_MOVE || state == GSIDs::GSID_POST_PROCESS) {
        const GSPoint2 data = GestureData(*gesture);
        auto offset = m_panOffsets.find(pointerId);
        if (offset == m_panOffsets.end()) {
            m_panOffsets[pointerId] = PanDragOffset{data.x, data.y};
            return true;
        }
        offset->second.x += data.x;
        offset->second.y += data.y;
        if (std::fabs(offset->second.x) >= m_dPanThreshold || std::fabs(offset->second.y) >= m_dPanThreshold) {
            if (send) {
                _GESTURE_EVENT event = EventAt(type, dragPoint, pointerId);
                event.ptDelta = ContactPointAtXY(HorizontalToCm(data.x), VerticalToCm(data.y));
                Send(&IZentaGesture::GestureMove, event);
            }
            offset->second = PanDragOffset();
        }
    } else if (state == GSIDs::GSID_END) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"Pan end");
        if (send)
            Send(&IZentaGesture::GestureEnd, EventAt(type, dragPoint, pointerId));
        m_panOffsets.erase(pointerId);
    }
    return true;
}

bool CGestureDetectionLayer::HandleTapHold(const IGestureOutputStream& stream)
{
    IGesture* gesture = stream[GS_TAP_HOLD];
    auto* hold = QueryGesture<IGSFTapHold>(gesture, "IGSFTapHold");
    const CGestureProperties* properties = gesture ? gesture->GetProperties() : nullptr;
    if (!hold || !properties || properties->GetRecognizedState() != GSIDs::GSID_BEGIN)
        return false;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"TapNHold begin");
    const _GESTURE_EVENT event = EventAt(GEST_TWOFINGERTAP, stream.GetAvgCenter(), hold->GetPointerId());
    Send(&IZentaGesture::GestureBegin, event);
    Send(&IZentaGesture::GestureEnd, event);
    return true;
}

bool CGestureDetectionLayer::HandleTap(const IGestureOutputStream& stream)
{
    auto* tap = QueryGesture<IGSFTap>(stream[GS_TAP], "IGSFTap");
    if (!tap)
        return false;
    const bool wide = tap->IsWTapDetected();
    ZBDEBUGLOG(ZBLOG_DEBUG, wide ? L"WTap triggered" : L"Tap triggered");
    const _GESTURE_EVENT event =
        EventAt(wide ? GEST_TWOFINGERTAP : GEST_POINT, stream.GetAvgCenter(), tap->GetPointerId());
    Send(&IZentaGesture::GestureBegin, event);
    Send(&IZentaGesture::GestureEnd, event);
    return true;
}

bool CGestureDetectionLayer::HandleTwoTap(const IGestureOutputStream& stream)
{
    auto* twoTap = QueryGesture<IGSTwoTap>(stream[GS_TWO_TAP], "IGSTwoTap");
    if (!twoTap)
        return false;
    ZBDEBUGLOG(ZBLOG_DEBUG, L"TwoTap triggered");
    const _GESTURE_EVENT event = EventAt(GEST_TWOFINGERTAP, stream.GetAvgCenter(), twoTap->GetPointerId());
    Send(&IZentaGesture::GestureBegin, event);
    Send(&IZentaGesture::GestureMove, event);
    Send(&IZentaGesture::GestureEnd, event);
    return true;
}

float CGestureDetectionLayer::HorizontalToCm(float v) const
{
    return m_nDisplayWidth > 0 ? m_fPhysicalWidth * v / float(m_nDisplayWidth) : 0.0f;
}

float CGestureDetectionLayer::VerticalToCm(float v) const
{
    return m_nDisplayHeight > 0 ? m_fPhysicalHeight * v / float(m_nDisplayHeight) : 0.0f;
}
