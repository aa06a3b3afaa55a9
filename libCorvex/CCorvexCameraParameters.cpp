#include "CCorvexCameraParameters.h"

#include <algorithm>

void CCorvexCameraParameters::SetCalibrationMatrix(const float* matrix)
{
    if (!matrix)
        return;
    std::copy(matrix, matrix + kCalibrationMatrixSize, m_calibration);
    m_hasCalibration = true;
}

bool CCorvexCameraParameters::GetCalibrationMatrix(float* matrix) const
{
    if (!m_hasCalibration || !matrix)
        return false;
    std::copy(m_calibration, m_calibration + kCalibrationMatrixSize, matrix);
    return true;
}

void CCorvexCameraParameters::SetBezelPoints(unsigned short count, const unsigned short* columns,
                                             const unsigned short* rows)
{
    m_bezelColumns.clear();
    m_bezelRows.clear();
    if (!columns || !rows)
        return;
    m_bezelColumns.assign(columns, columns + count);
    m_bezelRows.assign(rows, rows + count);
}

void CCorvexCameraParameters::GetBezelPoints(unsigned short& count, unsigned short** columns,
                                             unsigned short** rows) const
{
    count = GetBezelPointCount();
    if (!columns || !rows)
        return;
    *columns = nullptr;
    *rows = nullptr;
    if (count == 0)
        return;
    *columns = new unsigned short[count];
    *rows = new unsigned short[count];
    std::copy(m_bezelColumns.begin(), m_bezelColumns.end(), *columns);
    std::copy(m_bezelRows.begin(), m_bezelRows.end(), *rows);
}

void CCorvexCameraParameters::SetLensParameters(const float* parameters)
{
    if (!parameters)
        return;
    std::copy(parameters, parameters + kLensParameterCount, m_lens);
    m_hasLens = true;
}

bool CCorvexCameraParameters::GetLensParameters(float& p1, float& p2, float& p3, float& p4, float& p5,
                                                float& p6, float& p7) const
{
    if (!m_hasLens)
        return false;
    p1 = m_lens[0];
    p2 = m_lens[1];
    p3 = m_lens[2];
    p4 = m_lens[3];
    p5 = m_lens[4];
    p6 = m_lens[5];
    p7 = m_lens[6];
    return true;
}
