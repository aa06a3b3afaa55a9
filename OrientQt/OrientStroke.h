#pragma once
// Whether one pen contact was held steady enough to count as a point: a stroke counts when it
// never moved, or when it ended with at least four moves in a row inside the stable range of the
// place where it last settled. GUI thread only.

class COrientStroke {
public:
    COrientStroke();

    // Starts a stroke at (x, y) on the board; it counts as steady until it moves.
    void MouseDown(int board, int x, int y);
    // False for another board's contact. True, one more steady move, when both deviations from the
    // reference point are below the stable range; otherwise the stroke settles anew at (x, y).
    bool MouseMove(int board, int x, int y);
    // Whether the stroke of the board counts.
    bool MouseUp(int board, int x, int y);
    void SetStablePointRange(int range);

private:
    int m_nSteadyCount;
    int m_nStableRange;
    int m_nReferenceX;
    int m_nReferenceY;
    int m_nBoard;
};
