#pragma once
// The geometry that turns two cameras' pen columns into a board point: lens undistortion of one
// observed column, and the intersection of the two cameras' lines of sight. Pure functions; any
// thread.

class CTriangulation {
public:
    // The observed column u with the lens model removed: principal point c, focal length f and
    // the radial coefficients k[0..2]. False (out untouched) when f is 0 or an input is not
    // finite.
    static bool Undistortion(float u, float c, float f, const float* k, float& out);

    // The board point (X, Y) seen at column u0 by the camera of projection P0 and at u1 by the
    // camera of P1; each projection maps (X, Y) to (p0 X + p1 Y + p2) / (p3 X + p4 Y + p5).
    // True when the point is finite and inside 0..4095 (then X, Y are written); false for a null
    // matrix, near-parallel lines or a point outside, leaving X and Y untouched.
    static bool Triangulate(const float* P0, const float* P1, float u0, float u1, float& X, float& Y);
};
