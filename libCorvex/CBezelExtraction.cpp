#include "CBezelExtraction.h"

#include <cstring>
#include <limits>
#include <memory>

namespace bezelextraction {

const int kStripRows = CImPData::kMaxBezelRows;
const int kHalfRows = kStripRows / 2;

int16_t ClampedRow(double row)
{
    if (!(row < std::numeric_limits<int16_t>::max()))
        return std::numeric_limits<int16_t>::max();
    if (!(row > std::numeric_limits<int16_t>::min()))
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(row);  // toward zero
}

// Writes mid-line entries one after another, never past the 640 entries.
class MidLineWriter {
public:
    MidLineWriter(int16_t* entries, unsigned short first) : m_entries(entries), m_next(first) {}
    void Put(int16_t row)
    {
        if (m_next < CImPData::kMaxWidth)
            m_entries[m_next++] = row;
    }

private:
    int16_t* m_entries;
    unsigned m_next;
};

// The columns [start, end) that lie inside an image of `width` columns.
void ColumnRange(const CImPData& data, unsigned& start, unsigned& end)
{
    unsigned short first = 0, last = 0;
    data.GetBezelColumn(first, last);
    end = last < data.m_usWidth ? last : data.m_usWidth;
    start = first < end ? first : end;
}

}  // namespace bezelextraction

bool CBezelExtraction::BuildStripMidLine(CImPData* data, CCorvexCameraParameters* parameters)
{
    using namespace bezelextraction;
    if (!data || !parameters)
        return false;
    unsigned short count = 0;
    unsigned short* columnsOut = nullptr;
    unsigned short* rowsOut = nullptr;
    parameters->GetBezelPoints(count, &columnsOut, &rowsOut);
    const std::unique_ptr<unsigned short[]> columns(columnsOut), rows(rowsOut);
    if (count == 0 || !columns || !rows)
        return false;

    unsigned short start = 0, end = 0;
    data->GetBezelColumn(start, end);
    MidLineWriter out(data->m_sStripMidLine, start);
    const unsigned short* A = columns.get();
    const unsigned short* B = rows.get();
    for (unsigned c = start; c < A[0]; ++c)
        out.Put(ClampedRow(B[0]));
    for (unsigned i = 0; i + 1 < count; ++i) {
        if (A[i + 1] <= A[i])
            continue;
        const double slope = (static_cast<double>(B[i + 1]) - B[i]) / (A[i + 1] - A[i]);
        for (unsigned c = A[i]; c < A[i + 1]; ++c)
            out.Put(ClampedRow(B[i] + (c - A[i]) * slope + 0.5));
    }
    for (unsigned c = A[count - 1]; c < end; ++c)
        out.Put(ClampedRow(B[count - 1]));
    return true;
}

void CBezelExtraction::StripTranslation(CImPData* data, const unsigned char* frame, unsigned short rows)
{
    using namespace bezelextraction;
    if (!data || !frame)
        return;
    const int width = data->m_usWidth;
    std::memset(data->m_ucBezelStrip, 0, sizeof data->m_ucBezelStrip);
    unsigned start = 0, end = 0;
    ColumnRange(*data, start, end);
    for (unsigned c = start; c < end; ++c) {
        const int m = data->m_sStripMidLine[c];
        int source = 0, first = 0;
        if (m > kHalfRows)
            source = m - 1 - kHalfRows;
        else
            first = kHalfRows - m;
        int last = kStripRows;
        if (rows < kHalfRows + m)
            last = kStripRows - m - kHalfRows + rows;
        if (last > kStripRows)
            last = kStripRows;
        for (int r = first; r < last && source < rows; ++r, ++source)
            data->m_ucBezelStrip[r * width + c] = frame[static_cast<size_t>(source) * width + c];
    }
}

void CBezelExtraction::DownsamplingImage(CImPData* data)
{
    using namespace bezelextraction;
    if (!data || !data->m_pucImage)
        return;
    const unsigned width = data->m_usWidth;
    const unsigned height = data->m_usHeight < CImPData::kDownsampleRows ? data->m_usHeight : CImPData::kDownsampleRows;
    unsigned start = 0, end = 0;
    ColumnRange(*data, start, end);
    for (unsigned r = 0; r < height; ++r) {
        const unsigned stripRow = data->m_usDownsampleRows[r];
        if (stripRow >= kStripRows)
            continue;
        for (unsigned c = start; c < end; ++c)
            data->m_pucImage[r * width + c] = data->m_ucBezelStrip[stripRow * width + c];
    }
}
