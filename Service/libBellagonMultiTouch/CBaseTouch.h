#pragma once
// Base of the dual-camera tracking engine: the camera, display and board parameters that the
// engine pulls through its getters in Initialize. Not thread-safe: its owner serialises every call.

#include <queue>
#include <utility>
#include <vector>

#include "CTouch.h"
#include "NrContainers.h"

namespace mt {

// Display rectangle: left, top, right, bottom.
struct _RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

typedef std::vector<std::pair<double, double>> TargetList;
typedef std::vector<TargetList> Observations;

class CBaseTouch {
public:
    // Per camera: focal length of 1 zero, principal point of 2, both coefficient vectors of 3,
    // a 2x3 zero projection and one empty registration list; camera flip on.
    explicit CBaseTouch(unsigned int cameras);
    CBaseTouch(const CBaseTouch&) = delete;
    CBaseTouch& operator=(const CBaseTouch&) = delete;

    virtual void GetDisplayAspectRatio(double& ratio) = 0;
    virtual void GetDisplayRegistrationVector(std::vector<std::pair<double, double>>& points, _RECT& rect) = 0;
    virtual void GetCameraFocalLength(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraPrinciplePoint(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraDistortionCoefficients(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraUndistortionCoefficients(unsigned int camera, std::vector<double>& values) = 0;
    virtual void GetCameraRegistrationVector(unsigned int camera,
                                             std::vector<std::vector<std::pair<double, double>>>& lists) = 0;
    // One frame: one target list per camera; queues receive one record per output slot.
    virtual int NextFrame(std::vector<std::queue<CTouch>>& queues, const Observations& observations,
                          bool penTipDown) = 0;
    virtual void GetCameraProjectionMatrices(unsigned int camera, std::vector<std::vector<double>>& rows) = 0;
    virtual void GetBoardSize(float& width, float& height) = 0;
    virtual ~CBaseTouch();
    // Pulls every parameter through the getters.
    virtual void Initialize();
    // -1 with the flip flag set, else +1.
    virtual int GetCameraFlip();

    // Read-only views of the pulled parameters.
    const std::vector<numerics::NRvector<double>>& FocalLength() const { return m_vFocalLength; }
    const std::vector<numerics::NRvector<double>>& PrincipalPoint() const { return m_vPrincipalPoint; }
    const std::vector<numerics::NRvector<double>>& UndistortionCoefficients() const
    {
        return m_vUndistortionCoefficients;
    }
    const std::vector<numerics::NRvector<double>>& DistortionCoefficients() const { return m_vDistortionCoefficients; }
    const std::vector<numerics::NRmatrix<double>>& ProjectionMatrix() const { return m_vProjectionMatrix; }
    const std::vector<std::vector<std::vector<std::pair<double, double>>>>& CameraRegistration() const
    {
        return m_vCameraRegistration;
    }
    const std::vector<std::pair<double, double>>& DisplayRegistration() const { return m_vDisplayRegistration; }
    const _RECT& DisplayRect() const { return m_rcDisplay; }
    double AspectRatio() const { return m_dAspectRatio; }
    float BoardWidth() const { return m_fBoardWidth; }
    float BoardHeight() const { return m_fBoardHeight; }

protected:
    unsigned int m_nCameras;
    std::vector<numerics::NRvector<double>> m_vFocalLength;
    std::vector<numerics::NRvector<double>> m_vPrincipalPoint;
    std::vector<numerics::NRvector<double>> m_vUndistortionCoefficients;
    std::vector<numerics::NRvector<double>> m_vDistortionCoefficients;
    _RECT m_rcDisplay;
    double m_dAspectRatio = 0.0;
    // Ten times the board size as set.
    float m_fBoardWidth = 0.0f;
    float m_fBoardHeight = 0.0f;
    std::vector<std::pair<double, double>> m_vDisplayRegistration;
    std::vector<std::vector<std::vector<std::pair<double, double>>>> m_vCameraRegistration;
    std::vector<numerics::NRmatrix<double>> m_vProjectionMatrix;
    bool m_bCameraFlip = true;
};

} // namespace mt
