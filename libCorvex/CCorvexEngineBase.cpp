#include "CCorvexEngineBase.h"

#include <cstring>

#include "CCorvexManager.h"
#include "CTriangulation.h"
#include "WinEvent.h"

namespace corvexenginebase {

const wchar_t kEngineSource[] = L"libCorvex/release/CorvexEngine";
const unsigned long kThresholdLogLine = 63;
const int kLeastThreshold = 20;
const int kGreatestThreshold = 60;
const int kDefaultThreshold = 40;

// The setting when within 20..60, else the default.
int ThresholdOf(int setting)
{
    return static_cast<unsigned int>(setting - kLeastThreshold) >
                   static_cast<unsigned int>(kGreatestThreshold - kLeastThreshold)
               ? kDefaultThreshold
               : setting;
}

}  // namespace corvexenginebase

CCorvexEngineBase::CCorvexEngineBase(ICorvexSettingsReader* settings)
{
    using namespace corvexenginebase;
    for (int i = 0; i < 2; ++i)
        m_pCameraParameters[i] = new CCorvexCameraParameters();
    const int setting = settings ? settings->GetBoardIntSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD) : 0;
    m_nThreshold = ThresholdOf(setting);
    CCorvexManager::GetLogProducer()->SendLog(kEngineSource, kThresholdLogLine, 1, L"Threshold: %d", m_nThreshold);
    m_pCallBack = nullptr;
}

CCorvexEngineBase::~CCorvexEngineBase()
{
    for (int i = 0; i < 2; ++i)
        delete m_pCameraParameters[i];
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
    (void)camera, (void)width, (void)height;
    if (image)
        *image = nullptr;
    return E_FAIL;
}

void CCorvexEngineBase::receiveImage(QImage image)
{
    Q_EMIT sendImage(image);
}

void CCorvexEngineBase::GetPredictedTargetSize(float x, float y, float* sizes, float* distances) const
{
    (void)x, (void)y, (void)sizes, (void)distances;
}

bool CCorvexEngineBase::TargetValidation(CTarget** targets, float x, float y)
{
    (void)targets, (void)x, (void)y;
    return false;
}

bool CCorvexEngineBase::GetDevicePoints(const float* columns, float* undistorted, float& x, float& y) const
{
    (void)columns, (void)undistorted, (void)x, (void)y;
    return false;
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
    (void)first, (void)firstBytes, (void)second, (void)secondBytes, (void)width, (void)height, (void)camera;
    return false;
}
