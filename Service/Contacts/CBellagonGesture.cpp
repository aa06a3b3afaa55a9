#include "CBellagonGesture.h"

#include "IBoardPropertiesAndCallbacks.h"

void CBellagonGesture::Initialize(IZentaGesture* next, IBoardPropertiesAndCallbacks* board, int cameraWidth,
                                  int cameraHeight, float /*physicalWidth*/, float /*physicalHeight*/,
                                  float aspectRatio)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pNext = next;
    m_pBoard = board;
    // A size of 0 would divide by zero: such a side keeps the board's range.
    m_fSourceWidth = cameraWidth > 0 ? float(cameraWidth) : kBoardRange;
    m_fSourceHeight = cameraHeight > 0 ? float(cameraHeight) : kBoardRange;
    m_dAspectRatio = aspectRatio;
    m_bInitialized = true;
}

bool CBellagonGesture::IsInitialized() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bInitialized;
}

int CBellagonGesture::ProcessFrameCheckForGestures(const CameraObservations& /*frame*/)
{
    return 0;
}

template <typename Store>
bool CBellagonGesture::StoreParameter(Store store)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_bInitialized)
        return false;
    store();
    return true;
}

bool CBellagonGesture::SetCamFocalLength(int camera, const std::vector<double>& values)
{
    return StoreParameter([&] { m_cameras[camera].focalLength = values; });
}

bool CBellagonGesture::SetCamPrincipalPoint(int camera, const std::vector<double>& values)
{
    return StoreParameter([&] { m_cameras[camera].principalPoint = values; });
}

bool CBellagonGesture::SetCamUndistCoeff(int camera, const std::vector<double>& values)
{
    return StoreParameter([&] { m_cameras[camera].undistortion = values; });
}

bool CBellagonGesture::SetCamExtrinsicParameters(int camera, const std::vector<std::vector<double>>& rows)
{
    return StoreParameter([&] { m_cameras[camera].extrinsic = rows; });
}

bool CBellagonGesture::SetAspectRatio(double ratio)
{
    return StoreParameter([&] { m_dAspectRatio = ratio; });
}

CBellagonGesture::CameraParameters CBellagonGesture::GetCameraParameters(int camera) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_cameras.find(camera);
    return found == m_cameras.end() ? CameraParameters() : found->second;
}

double CBellagonGesture::GetAspectRatio() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_dAspectRatio;
}

bool CBellagonGesture::ToBoard(_GESTURE_EVENT& event)
{
    float width = kBoardRange;
    float height = kBoardRange;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_pNext)
            return false;
        width = m_fSourceWidth;
        height = m_fSourceHeight;
    }
    float x = event.ptSource.X() * kBoardRange / width;
    float y = event.ptSource.Y() * kBoardRange / height;
    if (m_pBoard)
        m_pBoard->ChangeBoardAxis(x, y);
    event.ptContact = ContactPointAt(event.ptContact, x, y);
    return true;
}

int CBellagonGesture::GestureBegin(_GESTURE_EVENT& event)
{
    return ToBoard(event) ? m_pNext->GestureBegin(event) : 1;
}

int CBellagonGesture::GestureMove(_GESTURE_EVENT& event)
{
    return ToBoard(event) ? m_pNext->GestureMove(event) : 1;
}

int CBellagonGesture::GestureEnd(_GESTURE_EVENT& event)
{
    return ToBoard(event) ? m_pNext->GestureEnd(event) : 1;
}
