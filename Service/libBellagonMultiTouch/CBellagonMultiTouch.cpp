#include "CBellagonMultiTouch.h"

#include <algorithm>
#include <cmath>

namespace {

// The engine behind the seam.
class CEngineTracker : public IBellagonTracker {
public:
    CEngineTracker(unsigned int cameras, IMultiTouchEvents& events)
        : m_engine(static_cast<int>(cameras), &events)
    {
        m_engine.Initialize();
    }
    int NextFrame(std::vector<std::queue<CTouch>>& touches,
                  const std::vector<std::vector<std::pair<double, double>>>& observations, bool penTipDown) override
    {
        return m_engine.NextFrame(touches, observations, penTipDown);
    }

private:
    CMultiTouchEventHandler m_engine;
};

class CSystemTrackerFactory : public IBellagonTrackerFactory {
public:
    std::unique_ptr<IBellagonTracker> Build(const BellagonTrackerSetup& setup, IMultiTouchEvents& events) override
    {
        return std::make_unique<CEngineTracker>(setup.cameraCount, events);
    }
};

constexpr double kDefaultAspectRatio = 1.78;
const std::vector<double> kDefaultFocalLength[2] = {{432.844, 432.844}, {438.504, 438.504}};
const std::vector<double> kDefaultPrincipalPoint[2] = {{397.02, 235.104}, {369.031, 245.336}};
const std::vector<double> kDefaultDistortion[2] = {{-0.350254, 0.184569, -0.0658778},
                                                   {-0.347623, 0.175223, -0.0518141}};
const std::vector<double> kDefaultUndistortion[2] = {{0.350254, 0.183465, 0.0643302},
                                                     {0.347623, 0.187303, 0.0686125}};
const std::vector<std::vector<double>> kDefaultProjection[2] = {
    {{0.126105, 0.004711, -15.092572}, {0.000159, -8.2e-05, 0.393423}},
    {{-0.011718, 0.06673, -263.914882}, {0.000148, 8.6e-05, -1.03039}}};
const double kDefaultRegistration[2][15] = {
    {58.09, 224.73, 365.9, 455.35, 504.22, 120.52, 329.52, 472.23, 541.79, 595.66, 244.74, 566.51, 674.02, 715.47,
     733.76},
    {265.03, 313.21, 398.09, 530.73, 713.06, 168.94, 221.53, 282.42, 430.54, 656.61, 43.27, 53.98, 94.59, 209.68,
     493.95}};

bool FiniteTargets(const std::vector<std::pair<double, double>>& targets)
{
    for (const auto& target : targets)
        if (!std::isfinite(target.first) || !std::isfinite(target.second))
            return false;
    return true;
}

}  // namespace

IBellagonTrackerFactory& SystemBellagonTrackerFactory()
{
    static CSystemTrackerFactory system;
    return system;
}

void CMultiTouchEventHandler::GetDisplayRegistrationVector(std::vector<std::pair<double, double>>& points,
                                                           mt::_RECT& rect)
{
    std::vector<_MTPOINT> source;
    _MTRECT sourceRect;
    m_pEvents->GetDisplayRegistrationVector(source, sourceRect);
    rect.left = sourceRect.left;
    rect.top = sourceRect.top;
    rect.right = sourceRect.right;
    rect.bottom = sourceRect.bottom;
    points.clear();
    points.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        points[i] = {static_cast<double>(source[i].x), static_cast<double>(source[i].y)};
}

CBellagonMultiTouch::CBellagonMultiTouch(unsigned int cameraCount)
{
    m_setup.cameraCount = cameraCount;
    m_setup.boardWidth = 111.0f;
    m_setup.boardHeight = 64.0f;
    m_setup.focalLength.resize(cameraCount);
    m_setup.principalPoint.resize(cameraCount);
    m_setup.distortion.resize(cameraCount);
    m_setup.undistortion.resize(cameraCount);
    m_setup.projection.resize(cameraCount);
    m_setup.registration.resize(cameraCount);
}

CBellagonMultiTouch::~CBellagonMultiTouch() = default;

void CBellagonMultiTouch::GetDisplayAspectRatio(double& ratio)
{
    ratio = m_setup.displayAspectRatio == 0.0 ? kDefaultAspectRatio : m_setup.displayAspectRatio;
}

void CBellagonMultiTouch::GetDisplayRegistrationVector(std::vector<_MTPOINT>& points, _MTRECT& rect)
{
    if (!m_setup.displayPoints.empty()) {
        points = m_setup.displayPoints;
        rect = m_setup.displayRectangle;
        return;
    }
    points.clear();
    for (int32_t y : {160, 2048, 3936})
        for (int32_t x : {128, 1088, 2048, 3008, 3968})
            points.push_back(_MTPOINT{x, y});
    rect = _MTRECT{0, 0, 4095, 4095};
}

void CBellagonMultiTouch::GetCameraValues(const std::vector<std::vector<double>>& stored, unsigned int camera,
                                          const std::vector<double> (&defaults)[2], std::vector<double>& values) const
{
    if (camera >= m_setup.cameraCount)
        return;
    values = stored[camera].empty() ? defaults[camera == 0 ? 0 : 1] : stored[camera];
}

void CBellagonMultiTouch::GetCameraFocalLength(unsigned int camera, std::vector<double>& values)
{
    GetCameraValues(m_setup.focalLength, camera, kDefaultFocalLength, values);
}

void CBellagonMultiTouch::GetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values)
{
    GetCameraValues(m_setup.principalPoint, camera, kDefaultPrincipalPoint, values);
}

void CBellagonMultiTouch::GetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values)
{
    GetCameraValues(m_setup.distortion, camera, kDefaultDistortion, values);
}

void CBellagonMultiTouch::GetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values)
{
    GetCameraValues(m_setup.undistortion, camera, kDefaultUndistortion, values);
}

void CBellagonMultiTouch::GetCameraRegistrationVector(unsigned int camera,
                                                      std::vector<std::vector<std::pair<double, double>>>& lists)
{
    if (camera >= m_setup.cameraCount)
        return;
    if (!m_setup.registration[camera].empty()) {
        lists = m_setup.registration[camera];
        return;
    }
    lists.clear();
    lists.resize(1);
    for (double v : kDefaultRegistration[camera == 0 ? 0 : 1])
        lists[0].emplace_back(v, v);
}

void CBellagonMultiTouch::GetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& rows)
{
    if (camera >= m_setup.cameraCount)
        return;
    rows = m_setup.projection[camera].empty() ? kDefaultProjection[camera == 0 ? 0 : 1] : m_setup.projection[camera];
}

void CBellagonMultiTouch::GetBoardSize(float& width, float& height)
{
    width = m_setup.boardWidth;
    height = m_setup.boardHeight;
}

int CBellagonMultiTouch::Initialize()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return InitializeLocked();
}

bool CBellagonMultiTouch::IsInitialized() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_bInitialized;
}

int CBellagonMultiTouch::ReInitialize()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return ReInitializeLocked();
}

int CBellagonMultiTouch::InitializeLocked()
{
    m_bInitialized = true;
    m_pTracker.reset();
    if (!RegistrationMatches())
        return -1;
    try {
        m_pTracker = BellagonTrackerSeam::Current().Build(m_setup, *this);
    } catch (...) {
        m_pTracker.reset();
        return -2;
    }
    return 0;
}

int CBellagonMultiTouch::ReInitializeLocked()
{
    return m_bInitialized ? InitializeLocked() : -1;
}

bool CBellagonMultiTouch::RegistrationMatches() const
{
    if (m_setup.registration.empty())
        return false;
    const size_t displayPoints = m_setup.displayPoints.size();
    for (const auto& lists : m_setup.registration) {
        const size_t points = lists.empty() ? 0 : lists.front().size();
        if (points != displayPoints)
            return false;
    }
    return true;
}

int CBellagonMultiTouch::NextFrame(std::vector<std::queue<CTouch>>& touches,
                                   const std::vector<std::vector<std::pair<double, double>>>& frame, bool penTipDown)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_pTracker || frame.size() != m_setup.cameraCount || frame.size() < 2)
        return -1;
    const std::vector<std::vector<std::pair<double, double>>>* observations = &frame;
    if (!std::all_of(frame.begin(), frame.end(), FiniteTargets)) {
        m_finiteFrame.resize(frame.size());
        for (size_t k = 0; k < frame.size(); ++k) {
            m_finiteFrame[k].clear();
            for (const auto& target : frame[k])
                if (std::isfinite(target.first) && std::isfinite(target.second))
                    m_finiteFrame[k].push_back(target);
        }
        observations = &m_finiteFrame;
    }
    try {
        return m_pTracker->NextFrame(touches, *observations, penTipDown);
    } catch (...) {
        return -2;
    }
}

template <typename Value>
void CBellagonMultiTouch::SetForCamera(std::vector<Value> BellagonTrackerSetup::*field, unsigned int camera,
                                       const Value& value)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (camera >= m_setup.cameraCount)
        return;
    (m_setup.*field)[camera] = value;
    ReInitializeLocked();
}

void CBellagonMultiTouch::SetBoardSize(float width, float height)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_setup.boardWidth = width;
    m_setup.boardHeight = height;
    ReInitializeLocked();
}

void CBellagonMultiTouch::SetCameraFocalLength(unsigned int camera, std::vector<double>& values)
{
    SetForCamera(&BellagonTrackerSetup::focalLength, camera, values);
}

void CBellagonMultiTouch::SetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values)
{
    SetForCamera(&BellagonTrackerSetup::principalPoint, camera, values);
}

void CBellagonMultiTouch::SetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values)
{
    SetForCamera(&BellagonTrackerSetup::distortion, camera, values);
}

void CBellagonMultiTouch::SetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values)
{
    SetForCamera(&BellagonTrackerSetup::undistortion, camera, values);
}

void CBellagonMultiTouch::SetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& matrix)
{
    SetForCamera(&BellagonTrackerSetup::projection, camera, matrix);
}

void CBellagonMultiTouch::SetCameraRegistrationVector(unsigned int camera,
                                                      std::vector<std::vector<std::pair<double, double>>>& lists)
{
    SetForCamera(&BellagonTrackerSetup::registration, camera, lists);
}

void CBellagonMultiTouch::SetDisplayAspectRatio(double& ratio)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_setup.displayAspectRatio = ratio;
    ReInitializeLocked();
}

void CBellagonMultiTouch::SetDisplayRegistrationVector(std::vector<_MTPOINT>& points, _MTRECT& rectangle)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_setup.displayPoints = points;
    m_setup.displayRectangle = rectangle;
    ReInitializeLocked();
}
