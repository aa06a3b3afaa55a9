#include "CCorvexEngineBase.h"

#include <cmath>
#include <cstring>

#include "CCorvexManager.h"
#include "CImPData.h"
#include "CTriangulation.h"
#include "WinEvent.h"

namespace corvexenginebase {

const wchar_t kEngineSource[] = L"libCorvex/release/CorvexEngine";
const unsigned long kThresholdLogLine = 63;
const int kLeastThreshold = 20;
const int kGreatestThreshold = 60;
const int kDefaultThreshold = 40;
const long double kBoardLimit = 4095.0L;
const float kLastColumn = 639.0f;
const long double kLeastDistance = 0.000001L;
const long double kSizeExponent = -0.5755L;
const long double kSizeScale = 9.8149L;

// The setting when within 20..60, else the default.
int ThresholdOf(int setting)
{
    return static_cast<unsigned int>(setting) - static_cast<unsigned int>(kLeastThreshold) >
                   static_cast<unsigned int>(kGreatestThreshold - kLeastThreshold)
               ? kDefaultThreshold
               : setting;
}

}  // namespace corvexenginebase

CCorvexEngineBase::CCorvexEngineBase(ICorvexSettingsReader* settings)
{
    using namespace corvexenginebase;
    for (int i = 0; i < 2; ++i) {
        m_pImPData[i] = new CImPData();
        m_pCameraParameters[i] = new CCorvexCameraParameters();
    }
    const int setting = settings ? settings->GetBoardIntSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD) : 0;
    m_nThreshold = ThresholdOf(setting);
    CCorvexManager::GetLogProducer()->SendLog(kEngineSource, kThresholdLogLine, 1, L"Threshold: %d", m_nThreshold);
    m_pCallBack = nullptr;
}

CCorvexEngineBase::~CCorvexEngineBase()
{
    for (int i = 0; i < 2; ++i) {
        delete m_pImPData[i];
        delete m_pCameraParameters[i];
    }
}

HRESULT CCorvexEngineBase::EngineProcessing(unsigned char**, unsigned short*, unsigned short*)
{
    return S_OK;
}

HRESULT CCorvexEngineBase::EngineProcessing(long, unsigned char, unsigned long long, unsigned char*, unsigned short,
                                            unsigned short)
{
    return S_OK;
}

HRESULT CCorvexEngineBase::SOFEngineProcessing(long, unsigned char, unsigned long long, unsigned char*,
                                               unsigned short, unsigned short)
{
    return S_OK;
}

void CCorvexEngineBase::ResetImageProcessingState(unsigned char, unsigned short, unsigned short,
                                                  CCorvexBoard::OPERATING_MODE)
{
}

bool CCorvexEngineBase::ResetImageProcessingState(unsigned char, unsigned short, unsigned short,
                                                  const CCorvexCameraParameters&)
{
    return true;
}

HRESULT CCorvexEngineBase::SetCroppingWindow(unsigned short*, unsigned short*, unsigned short*, unsigned short*)
{
    return E_NOTIMPL;
}

HRESULT CCorvexEngineBase::CaptureImage(unsigned char camera, unsigned short& width, unsigned short& height,
                                        unsigned char** image)
{
    if (!image)
        return E_POINTER;
    *image = nullptr;
    std::lock_guard<std::mutex> turn(m_captureCallers);
    tagCAPTURE_IMAGE_DATA request;
    request.ucCamera = camera;
    request.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!request.hEvent)
        return E_FAIL;
    {
        CCriticalSectionProtectScope scope(&m_csEngine);
        m_pCaptureRequest = &request;
    }
    WaitForSingleObject(request.hEvent, kCaptureTimeOutMs);
    {
        // Withdrawn under the lock: a frame served after this never reaches the dead request.
        // One served between the time-out and here still counts.
        CCriticalSectionProtectScope scope(&m_csEngine);
        m_pCaptureRequest = nullptr;
    }
    CloseHandle(request.hEvent);
    if (!request.pucImage)
        return E_FAIL;
    *image = request.pucImage;
    width = request.usWidth;
    height = request.usHeight;
    return S_OK;
}

void CCorvexEngineBase::receiveImage(QImage image)
{
    Q_EMIT sendImage(image);
}

void CCorvexEngineBase::GetPredictedTargetSize(float x, float y, float* sizes, float* distances) const
{
    using namespace corvexenginebase;
    long double X = static_cast<long double>(x) / kBoardLimit;
    const long double row = static_cast<long double>(y) / kBoardLimit;
    long double Y2 = row * row;
    const long double d0 = std::sqrt(X * X + Y2);
    X = static_cast<float>(X);
    Y2 = static_cast<float>(Y2);
    const long double d1 = std::sqrt((1.0L - X) * (1.0L - X) + Y2);
    const long double d[2] = {d0, d1};
    for (int i = 0; i < 2; ++i) {
        distances[i] = static_cast<float>(d[i]);
        sizes[i] = d[i] < kLeastDistance ? 0.0f
                                         : static_cast<float>(std::pow(d[i], kSizeExponent) * kSizeScale + 0.5L);
    }
}

bool CCorvexEngineBase::TargetValidation(CTarget** targets, float x, float y)
{
    using namespace corvexenginebase;
    if (!targets || !targets[0] || !targets[1])
        return false;
    float sizes[2] = {}, distances[2] = {};
    GetPredictedTargetSize(x, y, sizes, distances);
    for (int i = 0; i < 2; ++i) {
        CTarget& target = *targets[i];
        target.m_fPredictedSize = sizes[i];
        target.m_fDistance = distances[i];
        if (target.m_fRight - target.m_fLeft > 2.0f * sizes[i])
            target = CTarget();
        const float middle = (target.m_fLeft + target.m_fRight) * 0.5f;
        float low = middle - 0.5f * sizes[i];
        float high = middle + 0.5f * sizes[i];
        if (low < 0.0f)
            low = 0.0f;
        if (high > kLastColumn)
            high = kLastColumn;
        CTarget window = target;
        window.m_fLeft = low;
        window.m_fRight = high;
        m_pImPData[i]->m_stWindowTarget = window;
    }
    return targets[0]->m_bValid && targets[1]->m_bValid;
}

bool CCorvexEngineBase::GetDevicePoints(const float* columns, float* undistorted, float& x, float& y) const
{
    // A column that is not a number gives no point, whatever the lens does with it.
    if (!columns || !undistorted || !std::isfinite(columns[0]) || !std::isfinite(columns[1]))
        return false;
    float matrices[2][6] = {};
    for (int i = 0; i < 2; ++i) {
        float lens[7] = {};
        m_pCameraParameters[i]->GetLensParameters(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5], lens[6]);
        const float k[3] = {lens[4], lens[5], lens[6]};
        // Without focal length the caller's column stands; a lens that maps the column to no
        // finite column gives no point, rather than one from the caller's stand-in.
        if (!CTriangulation::Undistortion(columns[i], lens[2], lens[0], k, undistorted[i]) && lens[0] != 0.0f)
            return false;
        m_pCameraParameters[i]->GetCalibrationMatrix(matrices[i]);
    }
    return CTriangulation::Triangulate(matrices[0], matrices[1], undistorted[0], undistorted[1], x, y);
}

int CCorvexEngineBase::PendingCaptureCamera()
{
    CCriticalSectionProtectScope scope(&m_csEngine);
    return m_pCaptureRequest ? m_pCaptureRequest->ucCamera : -1;
}

bool CCorvexEngineBase::ServeCaptureRequest(const unsigned char* first, size_t firstBytes, const unsigned char* second,
                                            size_t secondBytes, unsigned short width, unsigned short height,
                                            int camera)
{
    CCriticalSectionProtectScope scope(&m_csEngine);
    tagCAPTURE_IMAGE_DATA* request = m_pCaptureRequest;
    if (!request || request->pucImage || (camera >= 0 && request->ucCamera != camera))
        return false;
    const size_t firstPart = first ? firstBytes : 0;
    const size_t secondPart = second ? secondBytes : 0;
    unsigned char* image = new unsigned char[firstPart + secondPart];
    if (firstPart)
        std::memcpy(image, first, firstPart);
    if (secondPart)
        std::memcpy(image + firstPart, second, secondPart);
    request->pucImage = image;
    request->usWidth = width;
    request->usHeight = height;
    SetEvent(request->hEvent);
    return true;
}
