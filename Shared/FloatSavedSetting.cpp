#include "FloatSavedSetting.h"

int FloatSavedSetting::ToFixedPoint(float value)
{
    return saved_setting_detail::TruncateToInt(static_cast<double>(value) * 256.0);
}

float FloatSavedSetting::FromFixedPoint(int stored)
{
    return static_cast<float>(stored / 256.0);
}

void FloatSavedSetting::Read(unsigned short board)
{
    if (BeginRead())
        m_value = FromFixedPoint(m_pStore->LoadBoardInt(board, m_strKey, ToFixedPoint(m_default), m_strSubsection));
}

void FloatSavedSetting::Write(unsigned short board)
{
    if (ShouldWrite())
        EndWrite(m_pStore->SaveBoardInt(board, m_strKey, ToFixedPoint(m_value), m_strSubsection));
}
