#pragma once
// Front end of the camera multi-touch engine: keeps the lens data, projection matrices and
// registration of each camera and the display, builds the tracking engine from them (re-built on
// every change), and runs one tracking step per frame of camera observations. The engine is built
// through a seam (BellagonTrackerSeam) so tests can script it; the system's builds the real one.
//
// Threads: every operation takes the front end's recursive lock, so set-up calls may come from
// any thread while the board's data thread runs NextFrame. The getters are for the engine, which
// calls them inside Initialize under that lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <utility>
#include <vector>

#include "CHalSeam.h"
#include "CDualTouch.h"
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

// Where the engine pulls its parameters from; fills its arguments, built-in defaults for what is
// not set.
class IMultiTouchEvents {
public:
    virtual ~IMultiTouchEvents() = default;
    virtual void GetDisplayAspectRatio(double& ratio) = 0;
    virtual void GetDisplayRegistrationVector(std::vector<_MTPOINT>& points, _MTRECT& rect) = 0;
    virtual void GetCameraFocalLength(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraRegistrationVector(unsigned int camera,
                                             std::vector<std::vector<std::pair<double, double>>>& lists) = 0;
    virtual void GetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& rows) = 0;
    virtual void GetBoardSize(float& width, float& height) = 0;
};

namespace mt {

// The dual-camera engine with its getters still to be supplied.
class CMultiTouch : public CDualTouch {
public:
    explicit CMultiTouch(unsigned int cameras) : CDualTouch(cameras) {}
    ~CMultiTouch() override = default;
    void Initialize() override { CDualTouch::Initialize(); }
};

} // namespace mt

// The engine whose getters ask an IMultiTouchEvents (not owned) and pass its answers on.
class CMultiTouchEventHandler : public mt::CMultiTouch {
public:
    CMultiTouchEventHandler(int cameras, IMultiTouchEvents* events)
        : mt::CMultiTouch(static_cast<unsigned int>(cameras)), m_pEvents(events)
    {
    }
    void GetDisplayAspectRatio(double& ratio) override { m_pEvents->GetDisplayAspectRatio(ratio); }
    // Points become (x, y) pairs of doubles, the rectangle is copied field by field.
    void GetDisplayRegistrationVector(std::vector<std::pair<double, double>>& points, mt::_RECT& rect) override;
    void GetCameraFocalLength(unsigned int camera, std::vector<double>& values) override
    {
        m_pEvents->GetCameraFocalLength(camera, values);
    }
    void GetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values) override
    {
        m_pEvents->GetCameraPrinciplePoint(camera, values);
    }
    void GetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values) override
    {
        m_pEvents->GetCameraDistortionCoefficients(camera, values);
    }
    void GetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values) override
    {
        m_pEvents->GetCameraUndistortionCoefficients(camera, values);
    }
    void GetCameraRegistrationVector(unsigned int camera,
                                     std::vector<std::vector<std::pair<double, double>>>& lists) override
    {
        m_pEvents->GetCameraRegistrationVector(camera, lists);
    }
    void GetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& rows) override
    {
        m_pEvents->GetCameraProjectionMatrices(camera, rows);
    }
    void GetBoardSize(float& width, float& height) override { m_pEvents->GetBoardSize(width, height); }

private:
    IMultiTouchEvents* m_pEvents;
};

// One tracking step per frame: one target list per camera; fills the output queues (one per
// output slot) and returns the step's result. May throw.
class IBellagonTracker {
public:
    virtual ~IBellagonTracker() = default;
    virtual int NextFrame(std::vector<std::queue<CTouch>>& touches,
                          const std::vector<std::vector<std::pair<double, double>>>& observations,
                          bool penTipDown) = 0;
};

// Builds and initialises trackers from the stored parameters; the engine pulls them through
// `events`, which outlives the tracker. Build may throw.
class IBellagonTrackerFactory {
public:
    virtual ~IBellagonTrackerFactory() = default;
    virtual std::unique_ptr<IBellagonTracker> Build(const BellagonTrackerSetup& setup, IMultiTouchEvents& events) = 0;
};

// The system's factory: builds and initialises a CMultiTouchEventHandler.
IBellagonTrackerFactory& SystemBellagonTrackerFactory();

// The factory engines use when they (re)build their tracker.
typedef CHalSeam<IBellagonTrackerFactory, &SystemBellagonTrackerFactory> BellagonTrackerSeam;

class CBellagonMultiTouch : public IMultiTouchEvents {
public:
    // No tracker, not initialised, board 111.0 by 64.0, one empty entry per camera.
    explicit CBellagonMultiTouch(unsigned int cameraCount);
    ~CBellagonMultiTouch() override;
    CBellagonMultiTouch(const CBellagonMultiTouch&) = delete;
    CBellagonMultiTouch& operator=(const CBellagonMultiTouch&) = delete;

    // Marks the engine initialised (whatever the result) and rebuilds the tracker: -1 without
    // cameras or when a camera's registration does not match the display registration, -2 when
    // building throws, else 0.
    int Initialize();
    bool IsInitialized() const;
    // -1 before Initialize, else Initialize's result.
    int ReInitialize();

    // -1 without a tracker or for a frame with another camera count; -2 when the step throws;
    // else the step's result. Targets whose edges are not finite are dropped first.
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

    // What the engine pulls: the stored values, or the built-in defaults for empty ones. A camera
    // at or past the count leaves the output as it was.
    void GetDisplayAspectRatio(double& ratio) override;
    void GetDisplayRegistrationVector(std::vector<_MTPOINT>& points, _MTRECT& rect) override;
    void GetCameraFocalLength(unsigned int camera, std::vector<double>& values) override;
    void GetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values) override;
    void GetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values) override;
    void GetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values) override;
    void GetCameraRegistrationVector(unsigned int camera,
                                     std::vector<std::vector<std::pair<double, double>>>& lists) override;
    void GetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& rows) override;
    void GetBoardSize(float& width, float& height) override;

private:
    int InitializeLocked();
    int ReInitializeLocked();
    bool RegistrationMatches() const;
    template <typename Value>
    void SetForCamera(std::vector<Value> BellagonTrackerSetup::*field, unsigned int camera, const Value& value);
    void GetCameraValues(const std::vector<std::vector<double>>& stored, unsigned int camera,
                         const std::vector<double> (&defaults)[2], std::vector<double>& values) const;

    mutable std::recursive_mutex m_lock;
    // Targets of a frame with non-finite edges, filtered (kept to spare allocations).
    std::vector<std::vector<std::pair<double, double>>> m_finiteFrame;
    // Guarded by m_lock.
    BellagonTrackerSetup m_setup;
    bool m_bInitialized = false;
    std::unique_ptr<IBellagonTracker> m_pTracker;
};
