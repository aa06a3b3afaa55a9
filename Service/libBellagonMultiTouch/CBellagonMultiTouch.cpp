#include "CBellagonMultiTouch.h"

namespace {

// Sees no contacts: both queues stay empty.
class CNoContactTracker : public IBellagonTracker {
public:
    int Step(const BellagonCameraView&, const BellagonCameraView&, bool, std::vector<std::queue<CTouch>>&) override
    {
        return 0;
    }
};

class CSystemTrackerFactory : public IBellagonTrackerFactory {
public:
    std::unique_ptr<IBellagonTracker> Build(const BellagonTrackerSetup&) override
    {
        return std::make_unique<CNoContactTracker>();
    }
};

}  // namespace

IBellagonTrackerFactory& SystemBellagonTrackerFactory()
{
    static CSystemTrackerFactory system;
    return system;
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

int CBellagonMultiTouch::Initialize()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return InitializeLocked();
}

bool CBellagonMultiTouch::IsInitialized() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bInitialized;
}

int CBellagonMultiTouch::ReInitialize()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return ReInitializeLocked();
}

int CBellagonMultiTouch::InitializeLocked()
{
    m_bInitialized = true;
    m_pTracker.reset();
    if (!RegistrationMatches())
        return -1;
    try {
        m_pTracker = BellagonTrackerSeam::Current().Build(m_setup);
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
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_pTracker || frame.size() != m_setup.cameraCount || frame.size() < 2)
        return -1;
    touches.assign(2, std::queue<CTouch>());
    try {
        return m_pTracker->Step(frame[0], frame[1], penTipDown, touches);
    } catch (...) {
        return -2;
    }
}

template <typename Value>
void CBellagonMultiTouch::SetForCamera(std::vector<Value> BellagonTrackerSetup::*field, unsigned int camera,
                                       const Value& value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (camera >= m_setup.cameraCount)
        return;
    (m_setup.*field)[camera] = value;
    ReInitializeLocked();
}

void CBellagonMultiTouch::SetBoardSize(float width, float height)
{
    std::lock_guard<std::mutex> lock(m_lock);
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
    std::lock_guard<std::mutex> lock(m_lock);
    m_setup.displayAspectRatio = ratio;
    ReInitializeLocked();
}

void CBellagonMultiTouch::SetDisplayRegistrationVector(std::vector<_MTPOINT>& points, _MTRECT& rectangle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_setup.displayPoints = points;
    m_setup.displayRectangle = rectangle;
    ReInitializeLocked();
}
