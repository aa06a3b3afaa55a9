#pragma once
// Front end of the camera multi-touch engine: keeps the lens data, projection matrices and
// registration of each camera and the display, builds a tracker from them, and runs one tracking
// step per frame of camera observations. The tracker itself sits behind a seam
// (BellagonTrackerSeam) so tests can script it.
//
// Threads: every operation takes the engine's lock, so set-up calls may come from any thread
// while the board's data thread runs NextFrame.

#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <utility>
#include <vector>

#include "CHalSeam.h"
#include "CTouch.h"

// A display registration point and the display rectangle, in display coordinates.
struct _MTPOINT {
    int32_t x = 0;
    int32_t y = 0;
};
struct _MTRECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// One camera's (left, right) target edges, in sensor columns.
typedef std::vector<std::pair<double, double>> BellagonCameraView;

// What a tracker is built from.
struct BellagonTrackerSetup {
    unsigned int cameraCount = 0;
    float boardWidth = 0.0f;
    float boardHeight = 0.0f;
    double displayAspectRatio = 0.0;
    std::vector<_MTPOINT> displayPoints;
    _MTRECT displayRectangle;
    // Per camera.
    std::vector<std::vector<double>> focalLength;
    std::vector<std::vector<double>> principalPoint;
    std::vector<std::vector<double>> distortion;
    std::vector<std::vector<double>> undistortion;
    std::vector<std::vector<std::vector<double>>> projection;
    std::vector<std::vector<std::vector<std::pair<double, double>>>> registration;
};

// One tracking step per frame. Step fills touches[0] and touches[1] (contacts 0 and 1) and
// returns the step's result; it may throw.
class IBellagonTracker {
public:
    virtual ~IBellagonTracker() = default;
    virtual int Step(const BellagonCameraView& camera0, const BellagonCameraView& camera1, bool penTipDown,
                     std::vector<std::queue<CTouch>>& touches) = 0;
};

// Builds trackers; Build may throw.
class IBellagonTrackerFactory {
public:
    virtual ~IBellagonTrackerFactory() = default;
    virtual std::unique_ptr<IBellagonTracker> Build(const BellagonTrackerSetup& setup) = 0;
};

// The system's factory: builds a tracker that sees no contacts.
IBellagonTrackerFactory& SystemBellagonTrackerFactory();

// The factory engines use when they (re)build their tracker.
typedef CHalSeam<IBellagonTrackerFactory, &SystemBellagonTrackerFactory> BellagonTrackerSeam;

class CBellagonMultiTouch {
public:
    // No tracker, not initialised, board 111.0 by 64.0, one empty entry per camera.
    explicit CBellagonMultiTouch(unsigned int cameraCount);
    ~CBellagonMultiTouch();
    CBellagonMultiTouch(const CBellagonMultiTouch&) = delete;
    CBellagonMultiTouch& operator=(const CBellagonMultiTouch&) = delete;

    // Marks the engine initialised (whatever the result) and rebuilds the tracker: -1 when a
    // camera's registration does not match the display registration, -2 when building throws,
    // else 0.
    int Initialize();
    bool IsInitialized() const;
    // -1 before Initialize, else Initialize's result.
    int ReInitialize();

    // -1 without a tracker or for a frame with another camera count; -2 when the step throws;
    // else the step's result. `touches` becomes exactly two queues whenever a step runs.
    int NextFrame(std::vector<std::queue<CTouch>>& touches,
                  const std::vector<std::vector<std::pair<double, double>>>& frame, bool penTipDown);

    // Each stores its values, then re-initialises. A camera at or past the count changes nothing.
    void SetBoardSize(float width, float height);
    void SetCameraFocalLength(unsigned int camera, std::vector<double>& values);
    void SetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values);
    void SetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values);
    void SetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values);
    void SetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& matrix);
    void SetCameraRegistrationVector(unsigned int camera, std::vector<std::vector<std::pair<double, double>>>& lists);
    void SetDisplayAspectRatio(double& ratio);
    void SetDisplayRegistrationVector(std::vector<_MTPOINT>& points, _MTRECT& rectangle);

    unsigned int CameraCount() const { return m_setup.cameraCount; }

private:
    int InitializeLocked();
    int ReInitializeLocked();
    bool RegistrationMatches() const;
    template <typename Value>
    void SetForCamera(std::vector<Value> BellagonTrackerSetup::*field, unsigned int camera, const Value& value);

    mutable std::mutex m_lock;
    // Guarded by m_lock.
    BellagonTrackerSetup m_setup;
    bool m_bInitialized = false;
    std::unique_ptr<IBellagonTracker> m_pTracker;
};
