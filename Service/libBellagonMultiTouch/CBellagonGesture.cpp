#include "CBellagonGesture.h"

#include "CBellagonGestureRecognizer.h"

namespace BellagonGestureNs {

struct DefaultCamera {
    double focal[2];
    double principal[2];
    double undistortion[3];
    double extrinsic[2][3];
};

const DefaultCamera kDefaultCameras[2] = {
    {{432.844, 432.844},
     {397.02, 235.104},
     {0.350254, 0.183465, 0.0643302},
     {{0.128094, 0.00154, 2.488988}, {0.000155, -0.000089, 0.417856}}},
    {{438.504, 438.504},
     {369.031, 245.336},
     {0.347623, 0.187303, 0.0686125},
     {{0.007733, -0.070038, 287.247053}, {-0.000158, -0.000087, 1.053912}}},
};

numerics::VecDoub ToNr(const std::vector<double>& values)
{
    return numerics::VecDoub(static_cast<int>(values.size()), values.data());
}

// A physical size that cannot divide takes the fallback.
float UsableSize(float size, float fallback)
{
    return size > 0.0f ? size : fallback;
}

}  // namespace BellagonGestureNs

using namespace BellagonGestureNs;

CBellagonGesture::CBellagonGesture() : m_vFocalLength(2), m_vPrincipalPoint(2), m_vUndistCoeff(2) {}

CBellagonGesture::~CBellagonGesture() = default;

void CBellagonGesture::Initialize(IZentaGesture* sink, IBoardAxis* board, int outputWidth, int outputHeight,
                                  float physicalWidth, float physicalHeight, float aspectRatio)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    m_pSink = sink;
    m_pBoard = board;
    m_nOutputWidth = outputWidth;
    m_nOutputHeight = outputHeight;
    m_fPhysicalWidth = UsableSize(physicalWidth, kFallbackPhysicalWidth);
    m_fPhysicalHeight = UsableSize(physicalHeight, kFallbackPhysicalHeight);
    m_pRecognizer.reset(new CBellagonGestureRecognizer(this));
    m_pTouchInfo.reset(new TouchInfo());
    SetDefaultCameraModel();
    m_pTouchInfo->SetBoardParameters(double(m_fPhysicalWidth), double(m_fPhysicalHeight));
    m_pTouchInfo->SetScaleFactorAndAspectRatio(double(aspectRatio), kDisplayScale, kDisplayScale);
}

void CBellagonGesture::SetDefaultCameraModel()
{
    for (int k = 0; k < 2; ++k) {
        const DefaultCamera& camera = kDefaultCameras[k];
        m_vFocalLength[k].assign(camera.focal, camera.focal + 2);
        m_vPrincipalPoint[k].assign(camera.principal, camera.principal + 2);
        m_vUndistCoeff[k].assign(camera.undistortion, camera.undistortion + 3);
        SetCamIntrinsicParameters(k, m_vFocalLength[k], m_vPrincipalPoint[k], m_vUndistCoeff[k]);
        numerics::MatDoub extrinsic(2, 3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                extrinsic[r][c] = camera.extrinsic[r][c];
        m_pTouchInfo->SetCamExtrinsicParameters(k, extrinsic);
    }
}

bool CBellagonGesture::IsInitialized() const
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    return m_pRecognizer && m_pTouchInfo;
}

bool CBellagonGesture::ProcessFrameCheckForGestures(const TouchInfo::Observations& frame)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    if (!m_pRecognizer || !m_pTouchInfo)
        return true;
    m_frameCopy = frame;
    _GESTTOUCH touch = m_pTouchInfo->GetTouchDataForGestureRecognition(m_frameCopy);
    return m_pRecognizer->CheckForGestures(touch);
}

bool CBellagonGesture::StoreCameraVector(std::vector<std::vector<double>>& store, int camera,
                                         const std::vector<double>& values)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    if (!m_pTouchInfo || !ValidCamera(camera))
        return false;
    store[camera] = values;
    SetCamIntrinsicParameters(camera, m_vFocalLength[camera], m_vPrincipalPoint[camera], m_vUndistCoeff[camera]);
    return true;
}

bool CBellagonGesture::SetCamFocalLength(int camera, const std::vector<double>& values)
{
    return StoreCameraVector(m_vFocalLength, camera, values);
}

bool CBellagonGesture::SetCamPrincipalPoint(int camera, const std::vector<double>& values)
{
    return StoreCameraVector(m_vPrincipalPoint, camera, values);
}

bool CBellagonGesture::SetCamUndistCoeff(int camera, const std::vector<double>& values)
{
    return StoreCameraVector(m_vUndistCoeff, camera, values);
}

bool CBellagonGesture::SetCamIntrinsicParameters(int camera, const std::vector<double>& focal,
                                                 const std::vector<double>& principal,
                                                 const std::vector<double>& undistortion)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    if (!m_pTouchInfo || !ValidCamera(camera))
        return false;
    m_pTouchInfo->SetCamIntrinsicParameters(camera, ToNr(focal), ToNr(principal), ToNr(undistortion));
    return true;
}

bool CBellagonGesture::SetCamExtrinsicParameters(int camera, const std::vector<std::vector<double>>& rows)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    if (!m_pTouchInfo || !ValidCamera(camera) || rows.empty())
        return false;
    const int columns = static_cast<int>(rows.front().size());
    numerics::MatDoub matrix(static_cast<int>(rows.size()), columns, 0.0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns && c < static_cast<int>(rows[r].size()); ++c)
            matrix[static_cast<int>(r)][c] = rows[r][static_cast<size_t>(c)];
    m_pTouchInfo->SetCamExtrinsicParameters(camera, matrix);
    return true;
}

bool CBellagonGesture::SetBoardParameters(double width, double height)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    if (!m_pTouchInfo)
        return false;
    m_pTouchInfo->SetBoardParameters(width, height);
    return true;
}

bool CBellagonGesture::SetAspectRatio(double ratio)
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    if (m_pTouchInfo)
        m_pTouchInfo->SetScaleFactorAndAspectRatio(ratio, kDisplayScale, kDisplayScale);
    return true;
}

CBellagonGesture::CameraParameters CBellagonGesture::GetCameraParameters(int camera) const
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    CameraParameters parameters;
    if (!ValidCamera(camera))
        return parameters;
    parameters.focalLength = m_vFocalLength[camera];
    parameters.principalPoint = m_vPrincipalPoint[camera];
    parameters.undistortion = m_vUndistCoeff[camera];
    if (m_pTouchInfo) {
        const numerics::MatDoub& matrix = m_pTouchInfo->ProjectionMatrix(camera);
        for (int r = 0; r < matrix.nrows(); ++r)
            parameters.extrinsic.emplace_back(matrix[r], matrix[r] + matrix.ncols());
    }
    return parameters;
}

double CBellagonGesture::GetAspectRatio() const
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    return m_pTouchInfo ? m_pTouchInfo->AspectRatio() : 1.0;
}

TouchInfo CBellagonGesture::GetTouchInfoCopy() const
{
    std::lock_guard<std::recursive_mutex> guard(m_csLock);
    return m_pTouchInfo ? *m_pTouchInfo : TouchInfo();
}

bool CBellagonGesture::ToOutput(_GESTURE_EVENT& event)
{
    if (!m_pSink)
        return false;
    float x = event.ptSource.X();
    float y = event.ptSource.Y();
    x = float(m_nOutputWidth) * x / m_fPhysicalWidth;
    y = float(m_nOutputHeight) * y / m_fPhysicalHeight;
    if (m_pBoard) {
        const bool reversed = ChangeBoardAxisReversesTurns(x, y);
        if (reversed && event.fAngle != 0.0f)
            event.fAngle = -event.fAngle;
    }
    event.ptContact = ContactPointAt(event.ptContact, x, y);
    return true;
}

bool CBellagonGesture::ChangeBoardAxisReversesTurns(float& x, float& y) const
{
    // Each swap or mirror reverses the sense of a turn: two unit steps from the position, mapped
    // with it, show whether the orientation flipped.
    float xRight = x + 1.0f, yRight = y;
    float xDown = x, yDown = y + 1.0f;
    m_pBoard->ChangeBoardAxis(x, y);
    m_pBoard->ChangeBoardAxis(xRight, yRight);
    m_pBoard->ChangeBoardAxis(xDown, yDown);
    return (xRight - x) * (yDown - y) - (yRight - y) * (xDown - x) < 0.0f;
}

int CBellagonGesture::GestureBegin(_GESTURE_EVENT& event)
{
    return ToOutput(event) ? m_pSink->GestureBegin(event) : 1;
}

int CBellagonGesture::GestureMove(_GESTURE_EVENT& event)
{
    return ToOutput(event) ? m_pSink->GestureMove(event) : 1;
}

int CBellagonGesture::GestureEnd(_GESTURE_EVENT& event)
{
    return ToOutput(event) ? m_pSink->GestureEnd(event) : 1;
}

void CBellagonGesture::SetThresholds(float threshold)
{
    if (m_pSink)
        m_pSink->SetThresholds(threshold);
}
