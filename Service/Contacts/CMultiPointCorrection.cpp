#include "CMultiPointCorrection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CContactHandler.h"
#include "CGlobals.h"
#include "CZENTABoard.h"

CMultiPointCorrection::CMultiPointCorrection(CZENTABoard& board, int boardNumber, unsigned char model)
    : m_board(board), m_nBoard(boardNumber), m_nModel(model)
{
    SetUp(model);
}

void CMultiPointCorrection::SetUp(unsigned char model)
{
    m_nModel = model;
    const tagRECT rect = theApp_G.m_serviceSettings.GetBoardDisplayRectangle(m_nBoard, 0);
    m_fScaleX = float(rect.right - rect.left) / 4096.0f;
    m_fScaleY = float(rect.bottom - rect.top) / 4096.0f;
}

bool CMultiPointCorrection::NeedsDefaultCorrection() const
{
    return m_nModel == 143 || m_nModel == 152 || m_nModel == 154;
}

bool CMultiPointCorrection::CorrectRawPt(CFPoint& raw, CFPoint& calibrated, CFPoint& display, CFPoint& displaySecond)
{
    const tagPOINT r = {static_cast<LONG>(raw.x), static_cast<LONG>(raw.y)};
    tagPOINT c = {0, 0};
    tagPOINT d = {0, 0};
    int index = 0;
    if (!m_board.CorrectRawPoint(r, &c, &d, &index)) {
        if (m_board.IsOriented(0))
            return false;
        c = r;
        if (NeedsDefaultCorrection())
            DoDefaultCorrection(r, &c);
        d = c;
        c.x = std::clamp<LONG>(c.x, 0, kBoardMax);
        c.y = std::clamp<LONG>(c.y, 0, kBoardMax);
    }
    tagPOINT e = c;
    m_board.StabCoord2DisplayCoord(&e, index);
    m_board.StabCoord2DisplayCoord(&d, index);
    calibrated = CFPoint(float(c.x), float(c.y));
    display = CFPoint(float(e.x), float(e.y));
    displaySecond = CFPoint(float(d.x), float(d.y));
    return true;
}

void CMultiPointCorrection::ScalePointData(float& a, float& b, float& width, float& height, float& angle, float&,
                                           float& lengthA, float& lengthB) const
{
    const float sx = m_fScaleX;
    const float sy = m_fScaleY;
    a *= sx;
    b *= sy;
    width *= sx;
    height *= sy;
    const double theta = double(angle) * M_PI / 180.0;
    const double c = std::cos(theta);
    if (std::fabs(c) > std::numeric_limits<double>::epsilon()) {
        lengthA = float((double(lengthA) * c * sx) / c);
        lengthB = float((double(lengthB) * c * sx) / c);
    } else {
        const double s = std::sin(theta);
        lengthA = float((double(lengthA) * s * sy) / s);
        lengthB = float((double(lengthB) * s * sy) / s);
    }
}
