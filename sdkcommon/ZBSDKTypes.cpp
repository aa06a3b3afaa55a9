#include "ZBSDKTypes.h"

#include <algorithm>

int ZBSDKOrientPointCount(int rows, int columns)
{
    const long long product = static_cast<long long>(rows) * columns;
    if (product < 1)
        return 0;
    return static_cast<int>(std::min<long long>(product, ZBSDK_MAX_ORIENT_POINTS));
}

void ZBSDKCopyDisplayName(wchar_t (&name)[ZBSDK_DISPLAY_NAME_LENGTH], const wchar_t* text)
{
    int n = 0;
    if (text)
        for (; n < ZBSDK_DISPLAY_NAME_LENGTH - 1 && text[n]; ++n)
            name[n] = text[n];
    std::fill(name + n, name + ZBSDK_DISPLAY_NAME_LENGTH, L'\0');
}

ZBSDK_DISPLAY_INFO_W::ZBSDK_DISPLAY_INFO_W(int board, int display) : m_boardNumber(board), m_displayNumber(display)
{
}

ZBSDK_DISPLAY_INFO_W::ZBSDK_DISPLAY_INFO_W(int board, int top, int left, int bottom, int right, int display,
                                           const wchar_t* name, int horizontalCount, int verticalCount,
                                           const tagZBSDK_ORIENT_PTS* points)
    : m_boardNumber(board),
      m_top(top),
      m_left(left),
      m_bottom(bottom),
      m_right(right),
      m_displayNumber(display),
      m_horizontalCount(horizontalCount),
      m_verticalCount(verticalCount)
{
    ZBSDKCopyDisplayName(m_displayName, name);
    if (points)
        std::copy_n(points, ZBSDKOrientPointCount(horizontalCount, verticalCount), m_points);
}

ZBSDK_DISPLAY_INFO_W& ZBSDK_DISPLAY_INFO_W::operator=(const ZBSDK_DISPLAY_INFO_W& other)
{
    if (this == &other)
        return *this;
    m_boardNumber = other.m_boardNumber;
    m_top = other.m_top;
    m_left = other.m_left;
    m_bottom = other.m_bottom;
    m_right = other.m_right;
    m_displayNumber = other.m_displayNumber;
    ZBSDKCopyDisplayName(m_displayName, other.m_displayName);
    m_horizontalCount = other.m_horizontalCount;
    m_verticalCount = other.m_verticalCount;
    std::copy_n(other.m_points, ZBSDK_MAX_ORIENT_POINTS, m_points);
    return *this;
}

void ZBSDK_DISPLAY_INFO_W::GetDisplayInfoParametersW(int& board, int& top, int& left, int& bottom, int& right,
                                                     int& display, wchar_t* name, int& horizontalCount,
                                                     int& verticalCount, tagZBSDK_ORIENT_PTS* points) const
{
    board = m_boardNumber;
    top = m_top;
    left = m_left;
    bottom = m_bottom;
    right = m_right;
    display = m_displayNumber;
    GetDisplayNameW(name);
    horizontalCount = m_horizontalCount;
    verticalCount = m_verticalCount;
    if (points)
        std::copy_n(m_points, ZBSDK_MAX_ORIENT_POINTS, points);
}

void ZBSDK_DISPLAY_INFO_W::GetDisplayNameW(wchar_t* name) const
{
    if (!name)
        return;
    int n = 0;
    for (; n < ZBSDK_DISPLAY_NAME_LENGTH - 1 && m_displayName[n]; ++n)
        name[n] = m_displayName[n];
    name[n] = L'\0';
}

CEdgeOrientPoints::~CEdgeOrientPoints()
{
    if (m_ownsArrays)
        Clear();
}

void CEdgeOrientPoints::Clear()
{
    for (PointSet& set : m_sets) {
        if (set.m_ppRows) {
            for (int row = 0; row < set.m_rowCount; ++row)
                delete[] set.m_ppRows[row];
            delete[] set.m_ppRows;
        }
        set.m_ppRows = nullptr;
    }
}

void CEdgeOrientPoints::CopyPoints(const CEdgeOrientPoints* source)
{
    if (!source || source == this)
        return;
    if (m_ownsArrays)
        Clear();
    for (int edge = 0; edge < EDGE_COUNT; ++edge) {
        const PointSet& from = source->m_sets[edge];
        PointSet& to = m_sets[edge];
        to.m_rowCount = from.m_rowCount;
        to.m_columnCount = from.m_columnCount;
        to.m_ppRows = nullptr;
        if (!from.m_ppRows || from.m_rowCount < 1 || from.m_columnCount < 1)
            continue;
        to.m_ppRows = new float*[from.m_rowCount];
        for (int row = 0; row < from.m_rowCount; ++row) {
            to.m_ppRows[row] = new float[from.m_columnCount]();
            if (from.m_ppRows[row])
                std::copy_n(from.m_ppRows[row], from.m_columnCount, to.m_ppRows[row]);
        }
    }
    std::copy_n(source->m_values, 4, m_values);
    m_ownsArrays = true;
}
