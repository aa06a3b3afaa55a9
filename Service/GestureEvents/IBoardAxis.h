#pragma once
// The one thing the camera gesture front end needs of a board: its axis settings applied to a
// position. The board object implements it; calls come on the thread that delivers the frame.

class IBoardAxis {
public:
    virtual ~IBoardAxis() = default;
    // Swaps and mirrors a point of the 0..4095 range by the board's axis settings: swap axes
    // first, then x := 4095 - x when mirrored horizontally, y := 4095 - y when vertically.
    virtual void ChangeBoardAxis(float& x, float& y) = 0;
};
