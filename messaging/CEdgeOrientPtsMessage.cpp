#include "CEdgeOrientPtsMessage.h"

#include "CContentReader.h"
#include "CSerializer.h"

namespace {

// Floats a set carries: rows x columns when both are above 0.
uint64_t CarriedFloats(const CEdgeOrientPoints::PointSet& set)
{
    if (set.m_rowCount < 1 || set.m_columnCount < 1)
        return 0;
    return static_cast<uint64_t>(set.m_rowCount) * static_cast<uint64_t>(set.m_columnCount);
}

void WriteSet(char** c, const CEdgeOrientPoints::PointSet& set)
{
    CSerializer::SerializeInt(c, set.m_rowCount);
    CSerializer::SerializeInt(c, set.m_columnCount);
    if (!CarriedFloats(set))
        return;
    for (int row = 0; row < set.m_rowCount; ++row) {
        const float* values = set.m_ppRows ? set.m_ppRows[row] : nullptr;
        for (int column = 0; column < set.m_columnCount; ++column)
            CSerializer::SerializeFloat(c, values ? values[column] : 0.0f);
    }
}

bool ReadSet(CContentReader& reader, CEdgeOrientPoints::PointSet& set)
{
    if (!reader.ReadInt(set.m_rowCount) || !reader.ReadInt(set.m_columnCount))
        return false;
    const uint64_t floats = CarriedFloats(set);
    if (!floats)
        return true;
    if (!reader.Fits(static_cast<int64_t>(floats), CSerializer::GetFloatSize()))
        return false;
    set.m_ppRows = new float*[set.m_rowCount]();
    for (int row = 0; row < set.m_rowCount; ++row) {
        set.m_ppRows[row] = new float[set.m_columnCount];
        for (int column = 0; column < set.m_columnCount; ++column)
            reader.ReadFloat(set.m_ppRows[row][column]);
    }
    return true;
}

}  // namespace

CEdgeOrientPtsMessage::CEdgeOrientPtsMessage(int id, int board, const CEdgeOrientPoints* points)
    : CAsyncMessageBase(id), m_boardNumber(board)
{
    m_points.CopyPoints(points);
    m_points.m_ownsArrays = true;
}

void CEdgeOrientPtsMessage::Create(CSmartPointer<MessageIntf>* out, int id, int board,
                                   const CEdgeOrientPoints* points)
{
    *out = new CEdgeOrientPtsMessage(id, board, points);
}

void CEdgeOrientPtsMessage::GetEdgeOrientData(int* board, CEdgeOrientPoints* points)
{
    if (board)
        *board = m_boardNumber;
    if (!points || points == &m_points)
        return;
    if (points->m_ownsArrays)
        points->Clear();
    for (int edge = 0; edge < CEdgeOrientPoints::EDGE_COUNT; ++edge)
        points->m_sets[edge] = m_points.m_sets[edge];
    for (int i = 0; i < 4; ++i)
        points->m_values[i] = m_points.m_values[i];
    points->m_ownsArrays = false;
}

unsigned long CEdgeOrientPtsMessage::GetContentSize()
{
    uint64_t floats = 0;
    for (const CEdgeOrientPoints::PointSet& set : m_points.m_sets)
        floats += CarriedFloats(set);
    return CSerializer::GetIntSize() + CEdgeOrientPoints::EDGE_COUNT * 2 * CSerializer::GetIntSize() +
           4 * CSerializer::GetFloatSize() + static_cast<unsigned long>(floats) * CSerializer::GetFloatSize();
}

void CEdgeOrientPtsMessage::SerializeContent(char** cursor)
{
    CSerializer::SerializeInt(cursor, m_boardNumber);
    for (const CEdgeOrientPoints::PointSet& set : m_points.m_sets)
        WriteSet(cursor, set);
    for (float value : m_points.m_values)
        CSerializer::SerializeFloat(cursor, value);
}

bool CEdgeOrientPtsMessage::DeserializeContent(char** cursor)
{
    m_points.Clear();
    CContentReader reader(cursor, GetContentEnd());
    if (!reader.ReadInt(m_boardNumber))
        return false;
    for (CEdgeOrientPoints::PointSet& set : m_points.m_sets)
        if (!ReadSet(reader, set))
            return false;
    for (float& value : m_points.m_values)
        if (!reader.ReadFloat(value))
            return false;
    return true;
}
