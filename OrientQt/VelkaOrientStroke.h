#pragma once
// One corner touch of the bezel: the samples of a contact summed while they stay within 24 device
// units (in x and in y) of where the steady part began; a sample farther away starts the sum again
// there. The touch counts when its release makes more than 100 samples. Plain value; GUI thread.

class CVelkaOrientStroke {
public:
    static constexpr int kSteadyRange = 24;
    // The sample count at which the user may lift the finger.
    static constexpr int kSteadySamples = 100;

    // Starts the sum at (x, y).
    void MouseDown(int board, int x, int y);
    // Sums the sample, or starts again there when it lies outside the steady range. True when this
    // sample is the hundredth of the sum.
    bool MouseMove(int board, int x, int y);
    // Sums the release; true when the sum then holds more than 100 samples.
    bool MouseUp(int board, int x, int y);
    // The mean of the summed samples (integer division); (0, 0) before any.
    void GetAvgPt(int& x, int& y) const;

private:
    void restart(int x, int y);

    int m_nSumX = 0;
    int m_nSumY = 0;
    int m_nCount = 0;
    int m_nBoard = 0;
    int m_nAnchorX = 0;
    int m_nAnchorY = 0;
};
