#include "VelkaOrientStroke.h"

#include <cstdlib>

void CVelkaOrientStroke::restart(int x, int y)
{
    m_nAnchorX = x;
    m_nAnchorY = y;
    m_nSumX = x;
    m_nSumY = y;
    m_nCount = 1;
}

void CVelkaOrientStroke::MouseDown(int board, int x, int y)
{
    m_nBoard = board;
    restart(x, y);
}

bool CVelkaOrientStroke::MouseMove(int, int x, int y)
{
    if (std::abs(x - m_nAnchorX) > kSteadyRange || std::abs(y - m_nAnchorY) > kSteadyRange) {
        restart(x, y);
    } else {
        m_nSumX += x;
        m_nSumY += y;
        ++m_nCount;
    }
    return m_nCount == kSteadySamples;
}

bool CVelkaOrientStroke::MouseUp(int, int x, int y)
{
    m_nSumX += x;
    m_nSumY += y;
    ++m_nCount;
    return m_nCount > kSteadySamples;
}

void CVelkaOrientStroke::GetAvgPt(int& x, int& y) const
{
    x = m_nCount ? m_nSumX / m_nCount : 0;
    y = m_nCount ? m_nSumY / m_nCount : 0;
}
