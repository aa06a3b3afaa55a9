#include "CCorvexCameraParameters.h"

#include <algorithm>

CCorvexCameraParameters::CCorvexCameraParameters() = default;

CCorvexCameraParameters::~CCorvexCameraParameters() = default;

CCorvexCameraParameters::CCorvexCameraParameters(const CCorvexCameraParameters& other)
{
    *this = other;
}

CCorvexCameraParameters& CCorvexCameraParameters::operator=(const CCorvexCameraParameters& other)
{
    if (&other == this)
        return *this;
    SetCameraID(other.m_ucCameraID);
    SetSerialNumber(other.m_strSerialNumber);
    SetPartNumber(other.m_ulPartNumber);
    {
        CCriticalSectionProtectScope scope(&m_csParameters);
        CopyLensParameters(other);
    }
    {
        CCriticalSectionProtectScope scope(&m_csParameters);
        std::copy(other.m_fCalibrationMatrix, other.m_fCalibrationMatrix + kCalibrationMatrixSize,
                  m_fCalibrationMatrix);
        m_bMatrixSet = other.m_bMatrixSet;
    }
    {
        CCriticalSectionProtectScope scope(&m_csParameters);
        m_pusBezelX = other.m_pusBezelX;
        m_pusBezelY = other.m_pusBezelY;
    }
    SetStartRow(other.m_usStartRow);
    SetGainValue(other.m_usGain);
    SetExposureValue(other.m_usExposure);
    SetFrameRate(other.m_ucFrameRate);
    SetVideoSubtype(other.m_ucVideoSubtype);
    return *this;
}

void CCorvexCameraParameters::SetCameraID(unsigned char id)
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    m_ucCameraID = id;
}

unsigned char CCorvexCameraParameters::GetCameraID() const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    return m_ucCameraID;
}

void CCorvexCameraParameters::SetSerialNumber(const wchar_t* serial)
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    m_strSerialNumber = serial ? CAtlString(serial) : CAtlString();
}

const CAtlString& CCorvexCameraParameters::GetSerialNumber() const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    return m_strSerialNumber;
}

void CCorvexCameraParameters::SetPartNumber(unsigned int partNumber)
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    m_ulPartNumber = partNumber;
}

unsigned int CCorvexCameraParameters::GetPartNumber() const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    return m_ulPartNumber;
}

void CCorvexCameraParameters::SetLensParameters(float l1, float l2, float l3, float l4, float l5, float l6,
                                                float l7)
{
    const float values[kLensParameterCount] = {l1, l2, l3, l4, l5, l6, l7};
    SetLensParameters(values);
}

void CCorvexCameraParameters::SetLensParameters(const float* parameters)
{
    if (!parameters)
        return;
    CCriticalSectionProtectScope scope(&m_csParameters);
    std::copy(parameters, parameters + kLensParameterCount, m_fLensParameters);
    m_bLensSet = true;
}

bool CCorvexCameraParameters::GetLensParameters(float& l1, float& l2, float& l3, float& l4, float& l5,
                                                float& l6, float& l7) const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    if (!m_bLensSet)
        return false;
    float* out[kLensParameterCount] = {&l1, &l2, &l3, &l4, &l5, &l6, &l7};
    for (int i = 0; i < kLensParameterCount; ++i)
        *out[i] = m_fLensParameters[i];
    return true;
}

void CCorvexCameraParameters::CopyLensParameters(const CCorvexCameraParameters& other)
{
    std::copy(other.m_fLensParameters, other.m_fLensParameters + kLensParameterCount, m_fLensParameters);
    m_bLensSet = other.m_bLensSet;
}

bool CCorvexCameraParameters::HasLensParameters() const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    return m_bLensSet;
}

void CCorvexCameraParameters::SetCalibrationMatrix(const float* matrix)
{
    if (!matrix)
        return;
    CCriticalSectionProtectScope scope(&m_csParameters);
    std::copy(matrix, matrix + kCalibrationMatrixSize, m_fCalibrationMatrix);
    m_bMatrixSet = true;
}

bool CCorvexCameraParameters::GetCalibrationMatrix(float* matrix) const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    if (!m_bMatrixSet || !matrix)
        return false;
    std::copy(m_fCalibrationMatrix, m_fCalibrationMatrix + kCalibrationMatrixSize, matrix);
    return true;
}

bool CCorvexCameraParameters::HasCalibrationMatrix() const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    return m_bMatrixSet;
}

void CCorvexCameraParameters::SetBezelPoints(unsigned short count, const unsigned short* columns,
                                             const unsigned short* rows)
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    m_pusBezelX.clear();
    m_pusBezelY.clear();
    if (count == 0 || !columns || !rows)
        return;
    m_pusBezelX.assign(columns, columns + count);
    m_pusBezelY.assign(rows, rows + count);
}

void CCorvexCameraParameters::GetBezelPoints(unsigned short& count, unsigned short** columns,
                                             unsigned short** rows) const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    count = static_cast<unsigned short>(m_pusBezelX.size());
    if (count == 0 || !columns || !rows)
        return;
    *columns = new unsigned short[count];
    *rows = new unsigned short[count];
    std::copy(m_pusBezelX.begin(), m_pusBezelX.end(), *columns);
    std::copy(m_pusBezelY.begin(), m_pusBezelY.end(), *rows);
}

unsigned short CCorvexCameraParameters::GetBezelPointCount() const
{
    CCriticalSectionProtectScope scope(&m_csParameters);
    return static_cast<unsigned short>(m_pusBezelX.size());
}

#define CORVEX_PARAMETER_ACCESSORS(Set, Get, Type, member)                                                  \
    void CCorvexCameraParameters::Set(Type value)                                                      \
    {                                                                                                  \
        CCriticalSectionProtectScope scope(&m_csParameters);                                          \
        member = value;                                                                                \
    }                                                                                                  \
    Type CCorvexCameraParameters::Get() const                                                          \
    {                                                                                                  \
        CCriticalSectionProtectScope scope(&m_csParameters);                                          \
        return member;                                                                                 \
    }

CORVEX_PARAMETER_ACCESSORS(SetStartRow, GetStartRow, unsigned short, m_usStartRow)
CORVEX_PARAMETER_ACCESSORS(SetGainValue, GetGainValue, unsigned short, m_usGain)
CORVEX_PARAMETER_ACCESSORS(SetExposureValue, GetExposureValue, unsigned short, m_usExposure)
CORVEX_PARAMETER_ACCESSORS(SetFrameRate, GetFrameRate, unsigned char, m_ucFrameRate)
CORVEX_PARAMETER_ACCESSORS(SetVideoSubtype, GetVideoSubtype, unsigned char, m_ucVideoSubtype)

#undef CORVEX_PARAMETER_ACCESSORS
