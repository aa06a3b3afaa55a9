#pragma once
// Smooths pointer positions: each new position yields three points that trail it.
class CMovingExpAverageFilter {
public:
    void StartFilter(float x, float y);
    CMovingExpAverageFilter& MoveFilter(float x, float y);
    CMovingExpAverageFilter& EndFilter(float x, float y);

    float s0, s1, s2;
    float t0, t1, t2;
    float ox0, ox1, ox2;
    float oy0, oy1, oy2;
};
