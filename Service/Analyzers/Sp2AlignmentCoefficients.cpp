// The coefficients of the hardware alignment: one projective map per grid cell, from the raw
// corners of the cell to their expected screen positions.

#include <cmath>
#include <limits>

#include "CSerialProtocol2StreamAnalyzer.h"
#include "Homography.h"
#include "Sp2Floats.h"
#include "Sp2Log.h"

namespace {

numerics::Point2 Raw(const tagCORRECTINFO& point)
{
    return {static_cast<double>(point.rx), static_cast<double>(point.ry)};
}

numerics::Point2 Expected(const tagCORRECTINFO& point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

}  // namespace

bool CSerialProtocol2StreamAnalyzer::CalculateAllAlignmentCoefficients()
{
    const std::vector<tagCORRECTINFO> points = TransferPoints();
    int cells = 0;
    int height = 0;
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        cells = m_nCellCount;
        height = IsManufacturingMode() ? 2 : m_nGridHeight;
    }
    std::vector<double> coefficients(static_cast<size_t>(9 * std::max(cells, 0)), 0.0);
    bool ok = cells > 0 && height > 1;
    for (int cell = 0; ok && cell < cells; ++cell) {
        // The manufacturing points are ordered like a 2 × 2 grid.
        const int first = cell + cell / (height - 1);
        const int corners[4] = {first, first + 1, first + height, first + height + 1};
        std::array<numerics::Point2, 4> from;
        std::array<numerics::Point2, 4> to;
        for (int k = 0; k < 4; ++k) {
            if (corners[k] >= static_cast<int>(points.size())) {
                ok = false;
                break;
            }
            from[static_cast<size_t>(k)] = Raw(points[static_cast<size_t>(corners[k])]);
            to[static_cast<size_t>(k)] = Expected(points[static_cast<size_t>(corners[k])]);
        }
        if (!ok)
            break;
        const numerics::CellHomography fit = numerics::fitCellHomography(from, to, kAlignmentMaxCornerError);
        if (fit.status != numerics::HomographyStatus::Ok) {
            const CAtlString reason(numerics::describe(fit.status));
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Alignment cell %d: %s (corner error %f).", GetFriendlyPortName().GetString(),
                    cell, reason.GetString(), fit.worstError);
            ok = false;
            break;
        }
        for (size_t i = 0; i < 9; ++i) {
            ok = ok && sp2floats::FitsSingle(fit.h[i]);
            coefficients[static_cast<size_t>(9 * cell) + i] = fit.h[i];
        }
    }
    CCriticalSectionProtectScope guard(&m_csAlignment);
    if (ok)
        m_Coefficients = coefficients;
    else
        m_Coefficients.clear();
    return ok;
}

std::vector<double> CSerialProtocol2StreamAnalyzer::GetAlignmentCoefficients()
{
    CCriticalSectionProtectScope guard(&m_csAlignment);
    return m_Coefficients;
}
