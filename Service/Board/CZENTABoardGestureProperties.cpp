// The board's side of its gesture chain: the camera parameters its analyser reports reach the
// multi-point handler's camera gesture stage, and the gesture switches reach the handlers. The
// board is the chain's IBoardPropertiesAndCallbacks through the correction, tool and axis
// operations it has for its own road.

#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"

void CZENTABoard::OnCameraPrinciplePoint(unsigned char camera, float x, float y)
{
    m_pMultiPointHandler->OnCameraPrinciplePoint(camera, x, y);
}

void CZENTABoard::OnCameraFocalLength(unsigned char camera, float length)
{
    m_pMultiPointHandler->OnCameraFocalLength(camera, length);
}

void CZENTABoard::OnCameraUndistortionCoefficients(unsigned char camera, float k1, float k2, float k3)
{
    m_pMultiPointHandler->OnCameraUndistortionCoefficients(camera, k1, k2, k3);
}

void CZENTABoard::OnBellagonProjectionMatrix(int camera, std::vector<std::vector<double>>& matrix)
{
    m_pMultiPointHandler->OnBellagonProjectionMatrix(camera, matrix);
}

void CZENTABoard::OnSetTouchHold(int, int enable)
{
    CContactHandler::EnableTouchHold(enable != 0);
    m_pMultiPointHandler->EnableTouchHold(enable != 0);
}

void CZENTABoard::SetMouseGestures(bool on)
{
    m_pMultiPointHandler->EnableMouseGesture(on);
}
