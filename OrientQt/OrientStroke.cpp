#include "OrientStroke.h"

#include <cstdlib>

namespace {
// A stroke that never moved starts with this many steady moves.
constexpr int kSteadyAtDown = 4;
// A stroke counts with more steady moves than this.
constexpr int kSteadyNeeded = 3;
}  // namespace

COrientStroke::COrientStroke() : m_nSteadyCount(0), m_nStableRange(25), m_nReferenceX(0), m_nReferenceY(0), m_nBoard(0)
{
}

void COrientStroke::MouseDown(int board, int x, int y)
{
    m_nReferenceX = x;
    m_nReferenceY = y;
    m_nBoard = board;
    m_nSteadyCount = kSteadyAtDown;
}

bool COrientStroke::MouseMove(int board, int x, int y)
{
    if (board != m_nBoard)
        return false;
    if (std::abs(x - m_nReferenceX) < m_nStableRange && std::abs(y - m_nReferenceY) < m_nStableRange) {
        ++m_nSteadyCount;
        return true;
    }
    m_nReferenceX = x;
    m_nReferenceY = y;
    m_nSteadyCount = 0;
    return false;
}

bool COrientStroke::MouseUp(int board, int /*x*/, int /*y*/)
{
    return board == m_nBoard && m_nSteadyCount > kSteadyNeeded;
}

void COrientStroke::SetStablePointRange(int range)
{
    m_nStableRange = range;
}
