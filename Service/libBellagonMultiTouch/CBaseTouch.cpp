#include "CBaseTouch.h"

#include <algorithm>

namespace mt {

namespace {

void CopyInto(numerics::NRvector<double>& to, const std::vector<double>& from)
{
    to.resize(static_cast<int>(from.size()));
    std::copy(from.begin(), from.end(), to.data());
}

} // namespace

CBaseTouch::CBaseTouch(unsigned int cameras)
    : m_nCameras(cameras),
      m_vFocalLength(cameras, numerics::NRvector<double>(1, 0.0)),
      m_vPrincipalPoint(cameras, numerics::NRvector<double>(2, 0.0)),
      m_vUndistortionCoefficients(cameras, numerics::NRvector<double>(3, 0.0)),
      m_vDistortionCoefficients(cameras, numerics::NRvector<double>(3, 0.0)),
      m_vCameraRegistration(cameras, std::vector<std::vector<std::pair<double, double>>>(1)),
      m_vProjectionMatrix(cameras, numerics::NRmatrix<double>(2, 3, 0.0))
{
}

CBaseTouch::~CBaseTouch() = default;

int CBaseTouch::GetCameraFlip()
{
    return m_bCameraFlip ? -1 : 1;
}

void CBaseTouch::Initialize()
{
    // Shared across cameras: a getter that leaves one alone leaves the previous camera's values.
    std::vector<double> focal(2, 0.0);
    std::vector<double> principal(2, 0.0);
    std::vector<double> distortion(3, 0.0);
    std::vector<double> undistortion(3, 0.0);
    for (unsigned int i = 0; i < m_nCameras; ++i) {
        GetCameraFocalLength(i, focal);
        GetCameraPrinciplePoint(i, principal);
        GetCameraDistortionCoefficients(i, distortion);
        GetCameraUndistortionCoefficients(i, undistortion);
        GetCameraRegistrationVector(i, m_vCameraRegistration[i]);

        numerics::NRvector<double>& f = m_vFocalLength[i];
        f.resize(std::max(f.size(), 1));
        if (focal.size() >= 2 && focal[1] != 0.0)
            f[0] = (focal[0] + focal[1]) / 2.0;
        else
            f[0] = focal.empty() ? 0.0 : focal[0];
        CopyInto(m_vUndistortionCoefficients[i], undistortion);
        CopyInto(m_vDistortionCoefficients[i], distortion);
        CopyInto(m_vPrincipalPoint[i], principal);

        std::vector<std::vector<double>> table(2, std::vector<double>(3, 0.0));
        GetCameraProjectionMatrices(i, table);
        numerics::NRmatrix<double> matrix(2, 3, 0.0);
        for (int r = 0; r < 2 && r < static_cast<int>(table.size()); ++r)
            for (int c = 0; c < 3 && c < static_cast<int>(table[r].size()); ++c)
                matrix[r][c] = table[r][c];
        const size_t entry = i == 0 ? 0 : 1;
        if (entry < m_vProjectionMatrix.size())
            m_vProjectionMatrix[entry] = matrix;
    }
    GetBoardSize(m_fBoardWidth, m_fBoardHeight);
    m_fBoardWidth *= 10.0f;
    m_fBoardHeight *= 10.0f;
    GetDisplayAspectRatio(m_dAspectRatio);
    GetDisplayRegistrationVector(m_vDisplayRegistration, m_rcDisplay);
}

} // namespace mt
