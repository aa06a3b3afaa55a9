#include "CCorvexBoard.h"

#include <algorithm>

int CCorvexBoard::JudgeCamera(unsigned char index)
{
    ICorvexCamera* camera = nullptr;
    if (FAILED(GetCamera(index, &camera)) || !camera)
        return OPERATING_MODE_NONE;
    const CCorvexCameraParameters& parameters = camera->GetCameraParameters();
    if (!parameters.HasLensParameters())
        return OPERATING_MODE_NONE;
    if (!parameters.HasCalibrationMatrix() || parameters.GetBezelPointCount() == 0)
        return OPERATING_MODE_CALIBRATION;
    return OPERATING_MODE_TOUCH;
}

int CCorvexBoard::CheckOperatingMode()
{
    const int mode = std::min(JudgeCamera(0), JudgeCamera(1));
    m_mode.store(mode);
    return mode;
}
