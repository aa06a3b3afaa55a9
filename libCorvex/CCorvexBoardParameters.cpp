#include "CCorvexBoardParameters.h"

#include <algorithm>

#include "CCorvexBoard.h"

// The parameter records of both cameras, when the board has both.
class CCorvexBoardParameters::CCameraPair {
public:
    explicit CCameraPair(CCorvexBoard* board)
    {
        for (unsigned char i = 0; i < 2; ++i) {
            ICorvexCamera* camera = nullptr;
            if (!board || FAILED(board->GetCamera(i, &camera)) || !camera)
                return;
            m_records[i] = &camera->GetCameraParameters();
        }
        m_complete = true;
    }

    bool Complete() const { return m_complete; }
    CCorvexCameraParameters& operator[](int i) const { return *m_records[i]; }

private:
    CCorvexCameraParameters* m_records[2] = {nullptr, nullptr};
    bool m_complete = false;
};

CCorvexBoardParameters::CCorvexBoardParameters(CCorvexBoard* board) : m_pBoard(board) {}

CCorvexBoardParameters::~CCorvexBoardParameters() = default;

unsigned short CCorvexBoardParameters::ExposureStep(unsigned short exposure)
{
    if (exposure >= 60)
        return 60;
    if (exposure >= 5)
        return static_cast<unsigned short>(exposure - exposure % 5);
    return kDefaultExposure;
}

unsigned short CCorvexBoardParameters::FrameRateStep(unsigned short rate)
{
    if (rate >= 60 || rate < 30)
        return 60;
    return static_cast<unsigned short>(rate - rate % 10);
}

void CCorvexBoardParameters::SetVideoSubtype(VIDEO_SUBTYPE subtype)
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return;
    for (int i = 0; i < 2; ++i)
        cameras[i].SetVideoSubtype(static_cast<unsigned char>(subtype));
}

CCorvexBoardParameters::VIDEO_SUBTYPE CCorvexBoardParameters::GetVideoSubtype()
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return VIDEO_SUBTYPE_YUY2;
    const unsigned char lower = std::min(cameras[0].GetVideoSubtype(), cameras[1].GetVideoSubtype());
    return lower == VIDEO_SUBTYPE_MJPG ? VIDEO_SUBTYPE_MJPG : VIDEO_SUBTYPE_YUY2;
}

void CCorvexBoardParameters::SetGain(unsigned short /*gain*/)
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return;
    for (int i = 0; i < 2; ++i)
        cameras[i].SetGainValue(kGain);
}

unsigned short CCorvexBoardParameters::GetGain()
{
    return kGain;
}

void CCorvexBoardParameters::SetExposure(unsigned short exposure)
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return;
    for (int i = 0; i < 2; ++i)
        cameras[i].SetExposureValue(ExposureStep(exposure));
}

unsigned short CCorvexBoardParameters::GetExposure()
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return kDefaultExposure;
    const unsigned short lower = std::min(cameras[0].GetExposureValue(), cameras[1].GetExposureValue());
    return ExposureStep(static_cast<unsigned char>(lower));
}

void CCorvexBoardParameters::SetFrameRate(unsigned short rate)
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return;
    for (int i = 0; i < 2; ++i)
        cameras[i].SetFrameRate(static_cast<unsigned char>(FrameRateStep(rate)));
}

unsigned short CCorvexBoardParameters::GetFrameRate()
{
    CCriticalSectionProtectScope scope(&m_csBoardParameters);
    CCameraPair cameras(m_pBoard);
    if (!cameras.Complete())
        return kDefaultFrameRate;
    return FrameRateStep(std::min(cameras[0].GetFrameRate(), cameras[1].GetFrameRate()));
}
