// Camera observations of the camera boards: each frame goes through the tracking engine, its
// touches wait per contact until the pen tip switch logic has decided pen or finger, and the
// waiting touches are reported frame by frame with their observations. Also the Pellion target
// records for the camera viewer. Data thread only.

#include <algorithm>
#include <memory>

#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "CZBSDKCameraTargetList.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"


namespace {

constexpr double kViewerExtent = 4095.0;
constexpr int kPellionTargetCameras = 4;
// Frames kept while nothing drains them (a stream that never leaves its start); the oldest go.
constexpr size_t kMaxSensorFrames = 512;

CameraObservations NoObservations()
{
    return CameraObservations(2);
}

// The two lines of sight from each camera to the bounding box of a touch with a position.
BellagonViewerTriangles ViewerTriangles(const CTouch& touch)
{
    const double x = touch.X();
    const double y = kViewerExtent - touch.Y();
    const double w = touch.WidthAt(0) / 2;
    const double h = touch.WidthAt(1) / 2;
    return BellagonViewerTriangles{{0.0, 0.0, x + w, y - h, x - w, y + h},
                                   {kViewerExtent, 0.0, x + w, y + h, x - w, y - h}};
}

// One point with id 1 whose measures are the means of the points'.
CContactPoint MeanPoint(const std::vector<CContactPoint>& points)
{
    float sums[CContactPoint::kMeasureCount] = {};
    for (const CContactPoint& point : points)
        for (int n = 0; n < CContactPoint::kMeasureCount; ++n)
            sums[n] += point.Measure(n + 1);
    const float count = static_cast<float>(points.size());
    for (float& sum : sums)
        sum /= count;
    return CContactPoint(TickCountMS(), 1, sums[0], sums[1], sums[2], sums[3], sums[4], sums[5], sums[6], sums[7],
                         sums[8], sums[9]);
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::ProcessCameraData(CameraObservations& observations)
{
    UpdateSensorState(observations);
    std::vector<std::queue<CTouch>> touches;
    const int result = m_BellagonMultiTouch.NextFrame(touches, observations, m_nPenTipSwitchDownCount > 0);
    m_nPenTipSwitchDownCount = 0;
    if (result == -2) {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Exception thrown by multitouch tracking.", GetFriendlyPortName().GetString());
        touches.assign(2, std::queue<CTouch>());
        for (std::queue<CTouch>& queue : touches)
            queue.push(CTouch());
    }
    if (touches.empty()) {
        EndBellagonContact(0);
        EndBellagonContact(1);
    } else {
        std::vector<BellagonViewerTriangles> triangles;
        QueueEngineTouches(touches, triangles);
        const unsigned char count = static_cast<unsigned char>(triangles.size());
        for (unsigned char k = 0; k < count; ++k) {
            const double* a = triangles[k].first;
            const double* b = triangles[k].second;
            SendBellagonTrianglesToViewer(0, count, k, 1, a[0], a[1], a[2], a[3], a[4], a[5]);
            SendBellagonTrianglesToViewer(1, count, k, 1, b[0], b[1], b[2], b[3], b[4], b[5]);
        }
    }
    m_SensorFrames.push_back(observations);
    if (m_SensorFrames.size() > kMaxSensorFrames)
        m_SensorFrames.pop_front();
    ProcessWaitingTouches();
}

void CSerialProtocol2StreamAnalyzer::UpdateSensorState(const CameraObservations& observations)
{
    int seeing = 0;
    for (const auto& camera : observations)
        seeing += !camera.empty();
    const wchar_t* port = GetFriendlyPortName().GetString();
    if (seeing == 2) {
        if (m_nSensorStartTick == 0) {
            m_nSensorStartTick = TickCountMS();
            m_nSensorState = kSensorStarted;
            m_nCatchUpCount = 0;
            m_SensorFrames.clear();
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Camera sensor data has started.", port);
        } else {
            MatchPenTipSwitchToCameraSensorData(false);
        }
    } else if (seeing == 0) {
        if (m_nSensorStartTick != 0 && m_nSensorState == kSensorStarted) {
            DoToolOperatingModeChangeForBellagonPenButtonStatus(0, 0, false);
            m_nSensorState = kSensorReported;
            m_nCatchUpCount = static_cast<int32_t>(m_SensorFrames.size()) + 1;
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Camera sensor data matched to finger.", port);
        } else if (m_nSensorStartTick != 0) {
            m_nSensorStartTick = 0;
            m_nSensorState = kSensorIdle;
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Camera sensor data has stopped.", port);
        } else if (m_nSensorState == kSensorIgnored || m_nSensorState == kSensorReported) {
            m_nSensorState = kSensorIdle;
        }
    } else if (m_nSensorState == kSensorIdle) {
        m_nSensorState = kSensorIgnored;
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Camera sensor data from one camera, ignoring.", port);
    }
}

void CSerialProtocol2StreamAnalyzer::QueueEngineTouches(std::vector<std::queue<CTouch>>& touches,
                                                        std::vector<BellagonViewerTriangles>& triangles)
{
    const int contacts = static_cast<int>(std::min<size_t>(touches.size(), 2));
    for (int i = 0; i < contacts; ++i) {
        if (touches[i].empty()) {
            EndBellagonContact(i);
            continue;
        }
        const CTouch touch = touches[i].front();
        touches[i].pop();
        m_WaitingTouches[i].push_back(touch);
        if (touch.HasPosition()) {
            CBellagonMultiTouchContactState& state = m_BellagonContactState[i];
            if (state.firstSeenTick == 0) {
                state.firstSeenTick = TickCountMS();
                state.state = kContactQueuing;
            }
            MatchPenTipSwitchToContact();
            SP2_LOG(ZBLOG_CONTACTS, L"%s:  Device data packet 3 - touches, contact %d, xy %f, %f",
                    GetFriendlyPortName().GetString(), i, touch.X(), touch.Y());
            if (touch.VertexListCount() == 2)
                triangles.push_back(ViewerTriangles(touch));
        } else {
            if (m_nSensorState != kSensorIdle)
                SP2_LOG(ZBLOG_CONTACTS, L"%s:  Device data packet 3 - touches, contact %d, xy empty",
                        GetFriendlyPortName().GetString(), i);
            EndBellagonContact(i);
        }
    }
}

size_t CSerialProtocol2StreamAnalyzer::TakeWaitingTouch(int contact, int frame, std::vector<CContactPoint>& contacts)
{
    std::deque<CTouch>& waiting = m_WaitingTouches[contact];
    if (waiting.empty())
        return 0;
    const wchar_t* port = GetFriendlyPortName().GetString();
    switch (m_BellagonContactState[contact].state) {
    case kContactReporting: {
        const CTouch touch = waiting.front();
        waiting.pop_front();
        if (!touch.HasPosition()) {
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Process waiting touches, reporting contact but no contacts %d", port, contact);
            return waiting.size();
        }
        const int id = contact + 1;
        // The engine's outputs span 0..4097; contacts stay on the 0..4095 grid.
        const float x = static_cast<float>(std::clamp(touch.X(), 0.0, 4095.0));
        const float y = static_cast<float>(std::clamp(touch.Y(), 0.0, 4095.0));
        const CContactPoint point(TickCountMS(), id, x, y,
                                  static_cast<float>(touch.VelocityAt(0)), static_cast<float>(touch.VelocityAt(1)),
                                  static_cast<float>(touch.WidthAt(0)), static_cast<float>(touch.WidthAt(1)), 0.0f,
                                  0.0f, 0.0f, 0.0f);
        for (auto it = contacts.begin(); it != contacts.end(); ++it)
            if (it->Id() == id) {
                contacts.erase(it);
                break;
            }
        contacts.push_back(point);
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Process waiting touches, reporting contact %d for frame %d", port, contact, frame);
        return waiting.size();
    }
    case kContactIgnoring:
        waiting.pop_front();
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Process waiting touches, ignoring contact %d", port, contact);
        return waiting.size();
    case kContactQueuing:
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Process waiting touches, queuing contact %d", port, contact);
        return 0;
    default:
        waiting.pop_front();
        return waiting.size();
    }
}

bool CSerialProtocol2StreamAnalyzer::ContactsChanged(const std::vector<CContactPoint>& contacts, bool previous[2])
{
    bool changed = false;
    for (const CContactPoint& point : contacts) {
        const int k = point.Id() - 1;
        if (k < 0 || k > 1)
            continue;
        if (!previous[k])
            changed = true;
        else
            previous[k] = false;
    }
    if (!changed)
        changed = previous[0] || previous[1];
    if (changed)
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Found state change in frame we want to skip.", GetFriendlyPortName().GetString());
    return changed;
}

void CSerialProtocol2StreamAnalyzer::ProcessWaitingTouches()
{
    const wchar_t* port = GetFriendlyPortName().GetString();
    if (!theApp_G.m_oldWndSDK.ProcessContactEvents()) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Waiting to process frames", port);
        return;
    }
    const int board = GetBoardNumber();
    std::vector<CContactPoint> contacts;
    size_t remaining = 0;
    int frame = 0;
    bool previous[2] = {false, false};
    CameraObservations current = NoObservations();
    for (int i = 0; i < 2;) {
        remaining += TakeWaitingTouch(i, frame, contacts);
        if (i == 0) {
            i = 1;
            continue;
        }
        const bool useSensorData = m_nSensorState != kSensorStarted;
        if (useSensorData && !m_SensorFrames.empty()) {
            current = std::move(m_SensorFrames.front());
            m_SensorFrames.pop_front();
            if (m_nSensorState == kSensorIgnored)
                current = NoObservations();
            else if (!m_SensorFrames.empty())
                SP2_LOG(ZBLOG_DEBUG, L"%s:  Reporting sensor data, queue size %d", port, int(m_SensorFrames.size()));
        }
        CameraObservations none = NoObservations();
        CameraObservations* observations = useSensorData ? &current : &none;
        if (PreprocessMultiTouchXY(contacts)) {
            contacts.clear();
            observations = &none;
        }
        if (!ServiceSettings().GetBoardReportMultipleTouches(board) && contacts.size() >= 2)
            contacts.assign(1, MeanPoint(contacts));
        const bool report = frame % 2 == 0 || m_nCatchUpCount != 0 || ContactsChanged(contacts, previous);
        previous[0] = previous[1] = false;
        for (const CContactPoint& point : contacts)
            if (point.Id() >= 1 && point.Id() <= 2)
                previous[point.Id() - 1] = true;
        if (report)
            OnXYMessageList(contacts, observations);
        else
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Skipping frame %d", port, frame);
        const bool more = remaining != 0 || (useSensorData && !m_SensorFrames.empty());
        if (more && frame == 0 && m_nCatchUpCount == 0) {
            i = 0;
            remaining = 0;
        } else {
            i = 2;
        }
        ++frame;
        if (m_nCatchUpCount > 0)
            --m_nCatchUpCount;
    }
}

void CSerialProtocol2StreamAnalyzer::SendPellionTrianglesToViewer(CameraTargets& targets)
{
    if (targets.size() != kPellionTargetCameras) {
        SP2_LOG(ZBLOG_DEBUG, L"Number of camera (%d) is unexpected during tracking.", int(targets.size()));
        return;
    }
    std::unique_ptr<CZBSDKCameraTargetList[]> lists(new CZBSDKCameraTargetList[kPellionTargetCameras]);
    for (int c = 0; c < kPellionTargetCameras; ++c) {
        for (size_t j = 0; j < targets[c].size(); ++j) {
            CZBSDKCameraTarget target;
            target.m_index = static_cast<int32_t>(j);
            target.m_firstPosition = static_cast<float>(targets[c][j].tan1 * 16384.0);
            target.m_secondPosition = static_cast<float>(targets[c][j].tan2 * 16384.0);
            target.m_value = targets[c][j].valid;
            lists[c].Add(target);
        }
    }
    OnArbxTrackerEx(kPellionTargetCameras, lists.get());
}
