#pragma once
// Maps a raw board position to the display's 0..4095 space through the grid of orientation
// points, surrounded by one extrapolated ring of cells.
//
// Layout: orientation records come x-major (index = x index × grid height + y index), as the
// orientation program writes them; the grid's "rows" run along x and its "columns" along y, so
// cell index = row × columns + column is the same order. No lock: the board replaces a corrector
// only between packets of its data thread.

#include "BoardTypes.h"
#include "WinGeometry.h"

class CCorrector {
public:
    static constexpr int kMaxCells = 20;
    static constexpr int kMaxValue = 4095;

    CCorrector() = default;
    virtual ~CCorrector() = default;

    // rows × columns points (rows along x); more than 18 of either empties the corrector.
    void SetCorrectInfo(int rows, int columns, const tagCORRECTINFO* points);
    // True and the display point when raw lies in the grid. unclipped (when given) gets the point
    // before clamping; with rejectOutside a point outside 0..4095 gives false.
    bool CorrectRawPoint(tagPOINT raw, tagPOINT* display, tagPOINT* unclipped, bool rejectOutside) const;

    // First cell of the quadrangle around node that holds raw, or -1.
    int SelectRawQuadToUse(int node, tagPOINT raw) const;
    // Pseudo-angle of to seen from from, in [0, 4).
    static float CalculateAngle(tagPOINT from, tagPOINT to);
    // lo <= a <= hi, wrapping when hi < lo.
    static bool Between(float a, float lo, float hi);

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    bool IsEmpty() const { return m_nRows == 0 || m_nColumns == 0; }
    // The cells, row-major; valid up to rows × columns.
    const tagCORRECTINFO* GetCells() const { return m_cells; }

private:
    tagCORRECTINFO& Cell(int row, int column) { return m_cells[row * m_nColumns + column]; }
    int NearestNode(tagPOINT raw) const;
    bool MapInQuad(int first, tagPOINT raw, float* s, float* t) const;

    int m_nRows = 0;
    int m_nColumns = 0;
    tagCORRECTINFO m_cells[kMaxCells * kMaxCells] = {};
};
