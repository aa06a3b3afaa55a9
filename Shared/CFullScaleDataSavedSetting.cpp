#include "CFullScaleDataSavedSetting.h"

CFullScaleDataSavedSetting::CFullScaleDataSavedSetting(const tagFULLSCALECALDATA& value)
    : m_xOffset(value.XOffset), m_yOffset(value.YOffset), m_xSize(value.XSize), m_ySize(value.YSize)
{
}

CFullScaleDataSavedSetting::CFullScaleDataSavedSetting(ISaveBoardSetting* store, const CAtlString& xOffsetKey,
                                                       const CAtlString& yOffsetKey, const CAtlString& xSizeKey,
                                                       const CAtlString& ySizeKey,
                                                       const tagFULLSCALECALDATA& defaultValue)
    : m_xOffset(store, xOffsetKey, defaultValue.XOffset),
      m_yOffset(store, yOffsetKey, defaultValue.YOffset),
      m_xSize(store, xSizeKey, defaultValue.XSize),
      m_ySize(store, ySizeKey, defaultValue.YSize)
{
}

tagFULLSCALECALDATA CFullScaleDataSavedSetting::Get() const
{
    return tagFULLSCALECALDATA{m_xOffset, m_yOffset, m_xSize, m_ySize};
}

void CFullScaleDataSavedSetting::Set(const tagFULLSCALECALDATA& value)
{
    m_xOffset.Set(value.XOffset);
    m_yOffset.Set(value.YOffset);
    m_xSize.Set(value.XSize);
    m_ySize.Set(value.YSize);
}

CFullScaleDataSavedSetting& CFullScaleDataSavedSetting::operator=(const CFullScaleDataSavedSetting& other)
{
    Set(other.Get());
    return *this;
}

void CFullScaleDataSavedSetting::Read(int board)
{
    ReadParts(board, m_xOffset, m_yOffset, m_xSize, m_ySize);
}

void CFullScaleDataSavedSetting::Write(int board)
{
    WriteParts(board, m_xOffset, m_yOffset, m_xSize, m_ySize);
}
